#pragma once

// The arithmetic of the business charts, apart from their painting so that it
// can be checked without a screen: bar heights, line points, segment shares,
// the colour tokens the backend sends with a series, and the period total.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <optional>

// The indigo drawn for a missing or unreadable token.
inline constexpr QRgb chartDefaultColor = 0xFF4F46E5;
inline const QString chartDefaultToken = QStringLiteral("rgb(79,70,229)");

// "#RRGGBB", or any text holding three comma-separated integers ("rgb(79,70,229)",
// "rgba(10, 20, 30, 0.5)": the alpha is ignored, each integer keeps its low 8
// bits). Anything else gives the indigo.
QColor chartColorFromToken(const QString& token);
// The token of position i, the indigo's when the list is shorter.
QColor chartColorAt(const QStringList& tokens, int i);

// The sum of the values as compact money ("12 340 €"); none without values or
// for a sum of zero or less.
std::optional<QString> chartSumLabel(const QList<double>& values, const QString& currency);

namespace ChartGeometry {
// Below the bars: a 6-pixel gap and the label.
inline constexpr double barLabelBand = 28;
inline constexpr double barMinHeight = 4;
inline constexpr double barGap = 2; // each side of a bar
inline constexpr double lineLabelBand = 24;

// The largest value, 1 when it is zero or less.
double scaleOf(const QList<double>& values);
// Bar i's height in a chart `height` high: value ÷ scale × (height − 28),
// kept between 4 and height − 28.
double barHeight(const QList<double>& values, int i, double height);
// Bar i's rectangle in a chart of this size (bars share the width, 2 px each side).
QRectF barRect(const QList<double>& values, int i, double width, double height);
// Point i of a line chart on a w × h canvas: x = i × w ÷ (n − 1),
// y = (h − 24) − value ÷ scale × (h − 32). Fewer than two values draw no line.
QPointF linePoint(const QList<double>& values, int i, double w, double h);
// 100 × value ÷ total rounded half up; empty when the total is zero or less.
QList<int> segmentPercents(const QList<double>& values);
// value ÷ total kept within 0..1.
double segmentFraction(const QList<double>& values, int i);
} // namespace ChartGeometry
