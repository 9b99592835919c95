#pragma once

// The kit's names for two charts of the application's chart set
// (app/widgets/charts): a line chart and a bar chart in one colour, with an
// empty text in the three languages. They draw exactly as SimpleLineChart
// and SimpleBarChart do.
//
//   auto* trend = new KitLineChart(days, totals, CorvantaRole::accent, 140, Tr3("ReportsScreen", "Aucune donnée"));
//   auto* shops = new KitBarChart(names, totals, CorvantaRole::accent, 180, Tr3("ReportsScreen", "Aucune donnée sur la période"));

#include "app/kit/tr3.h"
#include "app/widgets/charts/report_chart_widgets.h"

#include <QList>
#include <QRgb>
#include <QStringList>

class KitLineChart : public SimpleLineChart {
    Q_OBJECT
public:
    KitLineChart(QStringList labels, QList<double> values, QRgb color, int height, Tr3 emptyText, QWidget* parent = nullptr);
    // Where point i is drawn in a plot of this size.
    static QPointF pointAt(const QRectF& plot, const QList<double>& values, int i);
};

class KitBarChart : public SimpleBarChart {
    Q_OBJECT
public:
    KitBarChart(QStringList labels, QList<double> values, QRgb color, int height, Tr3 emptyText, QWidget* parent = nullptr);
    void setData(QStringList labels, QList<double> values);
    // The bar of value i in a chart of this size.
    static QRectF barAt(const QRectF& plot, const QList<double>& values, int i);

private:
    QRgb color_;
};
