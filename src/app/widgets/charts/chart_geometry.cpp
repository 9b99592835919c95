/*
 * Turns series values and colour tokens into pixels, shares, colours and a total label, as pure
 * functions without shared state. Bars and line points are both measured against scaleOf(), while
 * the segment functions divide by the sum.
 */
#include "app/widgets/charts/chart_geometry.h"

#include "services/products/products_format.h"

#include <QRectF>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <numeric>

QColor chartColorFromToken(const QString& token) {
    if (token.startsWith(u'#')) {
        const QString rest = QString(token).remove(u'#');
        if (rest.size() == 6) {
            bool ok = false;
            // The alpha byte is added by hand because fromRgba keeps it: without it the six digits
            // would give a fully transparent colour.
            const uint rgb = rest.toUInt(&ok, 16);
            // A six-long rest that is not hexadecimal falls back to the indigo.
            return ok ? QColor::fromRgba(0xFF000000u | rgb) : QColor::fromRgba(chartDefaultColor);
        }
    }
    // Also reached by a # token whose rest is not six characters long.
    static const QRegularExpression triple(QStringLiteral("(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)"));
    const QRegularExpressionMatch m = triple.match(token);
    if (m.hasMatch()) {
        // Long digit runs keep their low 8 bits, as an integer overflow would not.
        auto low8 = [](const QString& digits) {
            // Nine digits are enough: 10^9 is a multiple of 256, so the digits dropped cannot
            // affect the low 8 bits, and the rest cannot overflow. 300 gives 44.
            const QString tail = digits.right(9);
            return int(tail.toULongLong() & 0xFF);
        };
        return QColor(low8(m.captured(1)), low8(m.captured(2)), low8(m.captured(3)));
    }
    return QColor::fromRgba(chartDefaultColor);
}

QColor chartColorAt(const QStringList& tokens, int i) {
    return chartColorFromToken(i >= 0 && i < tokens.size() ? tokens.at(i) : chartDefaultToken);
}

std::optional<QString> chartSumLabel(const QList<double>& values, const QString& currency) {
    if (values.isEmpty()) return std::nullopt;
    const double sum = std::accumulate(values.begin(), values.end(), 0.0);
    // Written as a negation so that a NaN sum gives no label either.
    if (!(sum > 0)) return std::nullopt;
    return ProductsFormat::moneyCompact(sum, currency);
}

namespace ChartGeometry {

double scaleOf(const QList<double>& values) {
    if (values.isEmpty()) return 1;
    const double top = *std::max_element(values.begin(), values.end());
    // Never zero or negative, so callers can divide by it.
    return top > 0 ? top : 1;
}

double barHeight(const QList<double>& values, int i, double height) {
    const double area = std::max(0.0, height - barLabelBand);
    const double h = values.value(i) / scaleOf(values) * area;
    // The lower bound shrinks with the area, as clamp needs its bounds in order. At height 128 the
    // area is 100, and 50 out of a top of 100 gives 50; at height 30 every bar is 2 high.
    return std::clamp(h, std::min(barMinHeight, area), area);
}

QRectF barRect(const QList<double>& values, int i, double width, double height) {
    const int n = int(values.size());
    if (n == 0) return {};
    const double slot = width / n;
    const double h = barHeight(values, i, height);
    const double base = height - barLabelBand;
    return {slot * i + barGap, base - h, std::max(0.0, slot - 2 * barGap), h};
}

QPointF linePoint(const QList<double>& values, int i, double w, double h) {
    const int n = int(values.size());
    const double x = n > 1 ? i * w / (n - 1) : 0;
    // At h = 132 a zero lies at y = 108 and the largest value at 108 - 100 = 8, leaving 8 pixels
    // free above the line.
    const double y = (h - lineLabelBand) - values.value(i) / scaleOf(values) * (h - 32);
    return {x, y};
}

QList<int> segmentPercents(const QList<double>& values) {
    const double total = std::accumulate(values.begin(), values.end(), 0.0);
    QList<int> out;
    if (!(total > 0)) return out;
    // Each share is rounded by itself, so the list need not add up to 100: three equal values give
    // 33, 33, 33.
    for (double v : values) out << int(std::floor(100 * v / total + 0.5));
    return out;
}

double segmentFraction(const QList<double>& values, int i) {
    const double total = std::accumulate(values.begin(), values.end(), 0.0);
    if (!(total > 0)) return 0;
    // The clamp matters when signs are mixed: 5 and -1 total 4, and 5 / 4 is cut to 1.
    return std::clamp(values.value(i) / total, 0.0, 1.0);
}

} // namespace ChartGeometry
