#pragma once

// A short series as painted bars (the last days' takings, say): under each bar
// its label, above a bar with a value that value's text; one bar (today) may
// stand out in the accent gradient while the others are a faint tint of it.
// Bars scale to the largest value, never lower than a sliver so a quiet day
// still shows.
//
//   auto* bars = new KitTrendBars(labels, totals, todayIndex, [](double v) { return money(v); });
//
// Object name: set by the caller.

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class KitTrendBars : public QWidget {
    Q_OBJECT
public:
    // `highlighted`: the index of the bar that stands out, or -1.
    KitTrendBars(QStringList labels, QList<double> values, int highlighted, std::function<QString(double)> valueText,
                 QWidget* parent = nullptr);
    // The height of a bar of `value` when the largest is `scale` (a scale of 0 or less counts as 1).
    static double barHeight(double value, double scale);
    const QList<double>& values() const { return values_; }
    const QStringList& labels() const { return labels_; }
    int highlighted() const { return highlighted_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList labels_;
    QList<double> values_;
    int highlighted_;
    std::function<QString(double)> valueText_;
};
