#pragma once

// The chart set of the application: every business chart (reports, dashboard,
// shops, employees, cash register, notifications, console) is drawn from these.
// The widgets keep no state but their data; geometry is in chart_geometry.h.
//
//   auto* card = new ReportChartCard(Tr3("ReportsScreen", "CA"), new SimpleLineChart(labels, values, green, 160),
//                                    green, LucideIcons::trendingUp);
//   card->setTrailing(Tr3(), chartSumLabel(values, symbol));

#include "app/kit/tr3.h"
#include "app/widgets/charts/chart_geometry.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <optional>

// Vertical bars on a common baseline, one colour token per bar.
class SimpleBarChart : public QWidget {
    Q_OBJECT
public:
    SimpleBarChart(QStringList labels, QList<double> values, QStringList colors, int height, QWidget* parent = nullptr);
    void setData(QStringList labels, QList<double> values, QStringList colors);
    const QList<double>& values() const { return values_; }
    const QStringList& labels() const { return labels_; }
    // Whether the empty text is shown.
    bool isEmptyState() const { return values_.isEmpty(); }
    // The text without values; French in every language unless a caller says otherwise.
    void setEmptyText(Tr3 text) { emptyText_ = std::move(text); }
    QString emptyText() const { return emptyText_.text(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList labels_;
    QList<double> values_;
    QStringList colors_;
    Tr3 emptyText_ = Tr3("ReportChartWidgets", "Aucune donnée sur la période");
};

// A line over a shaded area, one dot per value, a row of labels below.
class SimpleLineChart : public QWidget {
    Q_OBJECT
public:
    SimpleLineChart(QStringList labels, QList<double> values, QColor color, int height, QWidget* parent = nullptr);
    void setData(QStringList labels, QList<double> values);
    void setColor(const QColor& color) { color_ = color; }
    const QList<double>& values() const { return values_; }
    bool isEmptyState() const { return values_.isEmpty(); }
    void setEmptyText(Tr3 text) { emptyText_ = std::move(text); }
    QString emptyText() const { return emptyText_.text(); }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList labels_;
    QList<double> values_;
    QColor color_;
    Tr3 emptyText_ = Tr3("ReportChartWidgets", "Aucune donnée");
};

// One row per segment: a dot, the label, the share in percent and a bar.
class SegmentBreakdownChart : public QWidget {
    Q_OBJECT
public:
    SegmentBreakdownChart(QStringList labels, QList<double> values, QStringList colors, QWidget* parent = nullptr);
    void setData(QStringList labels, QList<double> values, QStringList colors);
    // The texts of the share column ("13%"), empty in the empty state.
    QStringList shareTexts() const;
    bool isEmptyState() const;
    QSize sizeHint() const override;
    Tr3 emptyText_ = Tr3("ReportChartWidgets", "Aucune donnée");

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList labels_;
    QList<double> values_;
    QStringList colors_;
};

// A white card framing a chart: optional icon badge, title, subtitle and a
// figure at the top right tinted with the accent.
class ReportChartCard : public QFrame {
    Q_OBJECT
public:
    ReportChartCard(Tr3 title, QWidget* chart, QRgb accent, char32_t icon = 0, QWidget* parent = nullptr);
    void setSubtitle(Tr3 subtitle);
    // The trailing column exists only with a value.
    void setTrailing(Tr3 label, std::optional<QString> value);
    QWidget* chart() const { return chart_; }
    std::optional<QString> trailingValue() const { return trailingValue_; }
    QString trailingLabelText() const;

protected:
    void changeEvent(QEvent* e) override;

private:
    void retranslate();
    Tr3 title_;
    Tr3 subtitle_;
    Tr3 trailingLabel_;
    std::optional<QString> trailingValue_;
    QRgb accent_;
    QWidget* chart_;
    class QLabel* titleLabel_;
    class QLabel* subtitleLabel_;
    class QLabel* trailingCaption_;
    class QLabel* trailingFigure_;
    QWidget* trailingColumn_;
};
