#pragma once

// The charts of the dashboard, reports, back office and console, drawn with
// QPainter: a line chart (a filled area under the line, a dot per point, at
// most eight labels along the axis) and a bar chart (one rounded bar per
// value, labels cut to their slot). With no values they show their empty text.
//
//   auto* trend = new KitLineChart(days, totals, CorvantaRole::accent, 140, Tr3::same(u"Aucune donnée"));
//   auto* shops = new KitBarChart(names, totals, CorvantaRole::accent, 180, Tr3::same(u"Aucune donnée sur la période"));

#include "app/kit/tr3.h"

#include <QList>
#include <QRgb>
#include <QStringList>
#include <QWidget>

class KitLineChart : public QWidget {
    Q_OBJECT
public:
    KitLineChart(QStringList labels, QList<double> values, QRgb color, int height, Tr3 emptyText, QWidget* parent = nullptr);
    void setData(QStringList labels, QList<double> values);
    const QStringList& labels() const { return labels_; }
    const QList<double>& values() const { return values_; }
    // Where point i is drawn in a chart of this size (tests, tooltips).
    static QPointF pointAt(const QRectF& plot, const QList<double>& values, int i);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList labels_;
    QList<double> values_;
    QRgb color_;
    Tr3 empty_;
};

class KitBarChart : public QWidget {
    Q_OBJECT
public:
    KitBarChart(QStringList labels, QList<double> values, QRgb color, int height, Tr3 emptyText, QWidget* parent = nullptr);
    void setData(QStringList labels, QList<double> values);
    const QStringList& labels() const { return labels_; }
    const QList<double>& values() const { return values_; }
    // The bar of value i in a plot of this size (negative values draw no bar).
    static QRectF barAt(const QRectF& plot, const QList<double>& values, int i);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QStringList labels_;
    QList<double> values_;
    QRgb color_;
    Tr3 empty_;
};
