#pragma once

// The kit's names for three charts of the application's chart set
// (app/widgets/charts): a line chart, a bar chart and a segment breakdown,
// with an empty text in the three languages. They draw exactly as
// SimpleLineChart, SimpleBarChart and SegmentBreakdownChart do.
//
// The bars and segments are in the chart's colour unless given tones: one
// tone a bar (or segment), in order, each a theme role or a palette colour of
// the theme, opaque; bars past the tones keep the chart's colour. A series
// that brings its own colours (the backend's colour tokens) hands them over
// as tones with kitChartTones().
//
//   auto* trend = new KitLineChart(days, totals, CorvantaRole::accent, 140, Tr3("ReportsScreen", "Aucune donnée"));
//   auto* shops = new KitBarChart(names, totals, CorvantaRole::accent, 180, Tr3("ReportsScreen", "Aucune donnée sur la période"));
//   shops->setTones({CorvantaPalette::emerald500, CorvantaPalette::amber500});
//   auto* methods = new KitSegmentChart(names, totals, kitChartTones(series.colors), CorvantaRole::accent, Tr3("ReportsScreen", "Aucune donnée"));

#include "app/kit/tr3.h"
#include "app/widgets/charts/report_chart_widgets.h"

#include <QList>
#include <QRgb>
#include <QStringList>

// A series' colour tokens as tones, in order ("#RRGGBB", "rgb(…)"; an
// unreadable token gives the chart set's indigo, an alpha is dropped).
QList<QRgb> kitChartTones(const QStringList& tokens);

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
    // New values keep the tones.
    void setData(QStringList labels, QList<double> values);
    // One tone a bar, in order; empty: every bar in the chart's colour.
    void setTones(QList<QRgb> tones);
    const QList<QRgb>& tones() const { return tones_; }
    // The colour bar i is painted in.
    QColor barColor(int i) const;
    // The bar of value i in a chart of this size.
    static QRectF barAt(const QRectF& plot, const QList<double>& values, int i);

private:
    QRgb color_;
    QList<QRgb> tones_;
};

class KitSegmentChart : public SegmentBreakdownChart {
    Q_OBJECT
public:
    // `tones`: one a segment, in order; segments past them in `color`.
    KitSegmentChart(QStringList labels, QList<double> values, QList<QRgb> tones, QRgb color, Tr3 emptyText, QWidget* parent = nullptr);
    void setData(QStringList labels, QList<double> values, QList<QRgb> tones);
    const QList<QRgb>& tones() const { return tones_; }
    // The colour of segment i's dot and bar.
    QColor segmentColor(int i) const;

private:
    QRgb color_;
    QList<QRgb> tones_;
};
