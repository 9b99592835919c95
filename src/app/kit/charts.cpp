#include "app/kit/charts.h"

#include "app/theme/corvanta_roles.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {
using R = CorvantaRole;
QRectF chartPlotOf(const QRect& r) { return QRectF(r).adjusted(8, 8, -8, -22); }

void chartEmpty(QPainter& p, const QRect& r, const Tr3& text) {
    p.setPen(R::color(R::textSubtle));
    p.setFont(CorvantaType::font(TypeStyle::label));
    p.drawText(r, Qt::AlignCenter, text.text());
}
} // namespace

KitLineChart::KitLineChart(QStringList labels, QList<double> values, QRgb color, int height, Tr3 emptyText, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), values_(std::move(values)), color_(color), empty_(std::move(emptyText)) {
    setFixedHeight(height);
}

void KitLineChart::setData(QStringList labels, QList<double> values) {
    labels_ = std::move(labels);
    values_ = std::move(values);
    update();
}

QPointF KitLineChart::pointAt(const QRectF& r, const QList<double>& values, int i) {
    const double maxV = std::max(1e-9, *std::max_element(values.begin(), values.end()));
    const double minV = std::min(0.0, *std::min_element(values.begin(), values.end()));
    const int n = int(values.size());
    const double x = n == 1 ? r.center().x() : r.left() + r.width() * i / (n - 1);
    const double y = r.bottom() - (values[i] - minV) / (maxV - minV) * r.height();
    return {x, y};
}

void KitLineChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (values_.isEmpty()) return chartEmpty(p, rect(), empty_);
    const QRectF r = chartPlotOf(rect());
    const int n = int(values_.size());
    const QColor color = QColor::fromRgba(color_);
    p.setPen(QPen(R::color(R::borderSubtle), 1));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    QPainterPath path(pointAt(r, values_, 0));
    for (int i = 1; i < n; ++i) path.lineTo(pointAt(r, values_, i));
    QPainterPath fill = path;
    fill.lineTo(pointAt(r, values_, n - 1).x(), r.bottom());
    fill.lineTo(pointAt(r, values_, 0).x(), r.bottom());
    QColor soft = color;
    soft.setAlphaF(0.12f);
    p.fillPath(fill, soft);
    p.setPen(QPen(color, 2.5));
    p.drawPath(path);
    p.setBrush(color);
    for (int i = 0; i < n; ++i) p.drawEllipse(pointAt(r, values_, i), 2.5, 2.5);
    p.setPen(R::color(R::textSubtle));
    p.setFont(CorvantaType::font(TypeStyle::overline));
    const int step = std::max(1, n / 8);
    for (int i = 0; i < n; i += step) {
        const double x = std::clamp(pointAt(r, values_, i).x() - 24, 0.0, width() - 48.0);
        p.drawText(QRectF(x, r.bottom() + 4, 48, 16), Qt::AlignCenter, labels_.value(i));
    }
}

KitBarChart::KitBarChart(QStringList labels, QList<double> values, QRgb color, int height, Tr3 emptyText, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), values_(std::move(values)), color_(color), empty_(std::move(emptyText)) {
    setFixedHeight(height);
}

void KitBarChart::setData(QStringList labels, QList<double> values) {
    labels_ = std::move(labels);
    values_ = std::move(values);
    update();
}

QRectF KitBarChart::barAt(const QRectF& r, const QList<double>& values, int i) {
    const double maxV = std::max(1e-9, *std::max_element(values.begin(), values.end()));
    const int n = int(values.size());
    const double slot = r.width() / n;
    const double barW = std::min(48.0, slot * 0.6);
    const double h = std::max(0.0, values[i]) / maxV * r.height();
    return {r.left() + slot * i + (slot - barW) / 2, r.bottom() - h, barW, h};
}

void KitBarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (values_.isEmpty()) return chartEmpty(p, rect(), empty_);
    const QRectF r = chartPlotOf(rect());
    const int n = int(values_.size());
    const double slot = r.width() / n;
    p.setFont(CorvantaType::font(TypeStyle::overline));
    for (int i = 0; i < n; ++i) {
        QPainterPath path;
        path.addRoundedRect(barAt(r, values_, i), 6, 6);
        p.fillPath(path, QColor::fromRgba(color_));
        p.setPen(R::color(R::textMuted));
        p.drawText(QRectF(r.left() + slot * i, r.bottom() + 4, slot, 16), Qt::AlignCenter,
                   p.fontMetrics().elidedText(labels_.value(i), Qt::ElideRight, int(slot) - 4));
    }
}
