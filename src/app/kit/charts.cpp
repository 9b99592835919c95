/*
 * Turns tones and colour tokens into the colour lists the chart widgets take, and keeps bar and
 * segment colours in step with their data. Each setData() here builds that list afresh, one entry
 * a value, from the stored tones and the chart's own colour. barColor() and segmentColor() answer
 * by the same rule, so a legend drawn from them matches the chart.
 */
#include "app/kit/charts.h"

#include "app/widgets/charts/chart_geometry.h"

#include <QRectF>

namespace {
// With two tones, index 1 gives the second tone, while index 2 or a negative index gives the
// chart's colour.
QRgb kitChartToneAt(const QList<QRgb>& tones, QRgb color, qsizetype i) { return i >= 0 && i < tones.size() ? tones[i] : color; }

// The chart set takes colour tokens: the tones as "#RRGGBB", the chart's colour past them.
QStringList kitChartColors(const QList<QRgb>& tones, QRgb color, qsizetype n) {
    QStringList out;
    out.reserve(n);
    for (qsizetype i = 0; i < n; ++i) out << QColor::fromRgb(kitChartToneAt(tones, color, i)).name();
    return out;
}
} // namespace

QList<QRgb> kitChartTones(const QStringList& tokens) {
    QList<QRgb> out;
    out.reserve(tokens.size());
    for (const QString& t : tokens) out << chartColorFromToken(t).rgb();
    return out;
}

KitLineChart::KitLineChart(QStringList labels, QList<double> values, QRgb color, int height, Tr3 emptyText, QWidget* parent)
    : SimpleLineChart(std::move(labels), std::move(values), QColor::fromRgba(color), height, parent) {
    setEmptyText(std::move(emptyText));
}

QPointF KitLineChart::pointAt(const QRectF& plot, const QList<double>& values, int i) {
    return plot.topLeft() + ChartGeometry::linePoint(values, i, plot.width(), plot.height());
}

// The values are copied, not moved: the same argument list reads their size, and C++ fixes no
// order between arguments.
KitBarChart::KitBarChart(QStringList labels, QList<double> values, QRgb color, int height, Tr3 emptyText, QWidget* parent)
    : SimpleBarChart(std::move(labels), values, kitChartColors({}, color, values.size()), height, parent), color_(color) {
    setEmptyText(std::move(emptyText));
}

void KitBarChart::setData(QStringList labels, QList<double> values) {
    const qsizetype n = values.size();
    SimpleBarChart::setData(std::move(labels), std::move(values), kitChartColors(tones_, color_, n));
}

void KitBarChart::setTones(QList<QRgb> tones) {
    tones_ = std::move(tones);
    // Sending the current series through setData() again rebuilds the colour list; storing the
    // tones alone would not recolour the bars.
    setData(labels(), values());
}

QColor KitBarChart::barColor(int i) const { return QColor::fromRgb(kitChartToneAt(tones_, color_, i)); }

QRectF KitBarChart::barAt(const QRectF& plot, const QList<double>& values, int i) {
    return ChartGeometry::barRect(values, i, plot.width(), plot.height()).translated(plot.topLeft());
}

KitSegmentChart::KitSegmentChart(QStringList labels, QList<double> values, QList<QRgb> tones, QRgb color, Tr3 emptyText, QWidget* parent)
    : SegmentBreakdownChart(std::move(labels), values, kitChartColors(tones, color, values.size()), parent), color_(color),
      tones_(std::move(tones)) {
    emptyText_ = std::move(emptyText);
}

void KitSegmentChart::setData(QStringList labels, QList<double> values, QList<QRgb> tones) {
    // Stored first, because the colour list below is built from tones_.
    tones_ = std::move(tones);
    const qsizetype n = values.size();
    SegmentBreakdownChart::setData(std::move(labels), std::move(values), kitChartColors(tones_, color_, n));
}

QColor KitSegmentChart::segmentColor(int i) const { return QColor::fromRgb(kitChartToneAt(tones_, color_, i)); }
