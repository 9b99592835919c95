#include "app/kit/charts.h"

#include "app/widgets/charts/chart_geometry.h"

#include <QRectF>

namespace {
QStringList kitChartColors(QRgb color, qsizetype n) { return QStringList(n, QColor::fromRgba(color).name()); }
} // namespace

KitLineChart::KitLineChart(QStringList labels, QList<double> values, QRgb color, int height, Tr3 emptyText, QWidget* parent)
    : SimpleLineChart(std::move(labels), std::move(values), QColor::fromRgba(color), height, parent) {
    setEmptyText(std::move(emptyText));
}

QPointF KitLineChart::pointAt(const QRectF& plot, const QList<double>& values, int i) {
    return plot.topLeft() + ChartGeometry::linePoint(values, i, plot.width(), plot.height());
}

KitBarChart::KitBarChart(QStringList labels, QList<double> values, QRgb color, int height, Tr3 emptyText, QWidget* parent)
    : SimpleBarChart(std::move(labels), values, kitChartColors(color, values.size()), height, parent), color_(color) {
    setEmptyText(std::move(emptyText));
}

void KitBarChart::setData(QStringList labels, QList<double> values) {
    const qsizetype n = values.size();
    SimpleBarChart::setData(std::move(labels), std::move(values), kitChartColors(color_, n));
}

QRectF KitBarChart::barAt(const QRectF& plot, const QList<double>& values, int i) {
    return ChartGeometry::barRect(values, i, plot.width(), plot.height()).translated(plot.topLeft());
}
