/*
 * Paints a series as rounded bars in equal slots across the widget's width. Each paint finds the
 * largest value, turns every value into a height through barHeight(), and stacks label row, gap,
 * bar and value text from the bottom up. The values decide how many bars there are; labels and the
 * highlight are matched to them by index, and a bar without a label is still drawn.
 */
#include "app/kit/trend_bars.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

KitTrendBars::KitTrendBars(QStringList labels, QList<double> values, int highlighted, std::function<QString(double)> valueText,
                           QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), values_(std::move(values)), highlighted_(highlighted),
      valueText_(std::move(valueText)) {
    setFixedHeight(CorvantaChartMetrics::trendBarsHeight);
}

// The scale guard avoids a division by zero when no value is above 0. With a scale of 200, a value
// of 50 gets a quarter of trendBarMax, or trendBarMin if that is larger; zero and negative values
// get trendBarMin.
double KitTrendBars::barHeight(double value, double scale) {
    if (scale <= 0) scale = 1;
    return std::clamp(value / scale * CorvantaChartMetrics::trendBarMax, double(CorvantaChartMetrics::trendBarMin),
                      double(CorvantaChartMetrics::trendBarMax));
}

void KitTrendBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int n = int(values_.size());
    // Must come before the slot width, which divides by n.
    if (n == 0) return;
    double scale = 0;
    for (double v : values_) scale = std::max(scale, v);
    const double slot = double(width()) / n;
    const int labelH = CorvantaChartMetrics::trendLabelHeight;
    const int inset = CorvantaChartMetrics::trendBarInset;
    const QColor accent = CorvantaRole::color(CorvantaRole::accent);
    const QColor accentMid = CorvantaRole::color(CorvantaRole::chartAccentMid);
    const QColor accentEnd = CorvantaRole::color(CorvantaRole::chartAccentEnd);
    const QColor muted = CorvantaRole::color(CorvantaRole::textMuted);
    p.setFont(corvantaBodyFont(CorvantaFontSize::micro, QFont::Medium));
    for (int i = 0; i < n; ++i) {
        const double value = values_[i];
        const bool stands = i == highlighted_;
        const QRectF labelBox(slot * i + inset, height() - labelH, slot - 2 * inset, labelH);
        p.setPen(stands ? accent : muted);
        const QString label = i < labels_.size() ? labels_[i] : QString();
        p.drawText(labelBox, Qt::AlignCenter, p.fontMetrics().elidedText(label, Qt::ElideRight, int(labelBox.width())));
        const double h = barHeight(value, scale);
        // The bottom edge is the same for every bar and only the top moves with h. In a width of
        // 700 with 7 values, the bar at index 2 spans 200 to 300, less the inset on each side.
        const QRectF bar(slot * i + inset, height() - labelH - CorvantaChartMetrics::trendLabelGap - h, slot - 2 * inset, h);
        QLinearGradient g;
        if (stands) {
            g = QLinearGradient(bar.topLeft(), bar.bottomRight());
            g.setColorAt(0, accent);
            g.setColorAt(0.5, accentMid);
            g.setColorAt(1, accentEnd);
        } else {
            g = QLinearGradient(bar.bottomLeft(), bar.topLeft());
            QColor a = accent, b = accentEnd;
            a.setAlphaF(CorvantaChartMetrics::trendFaintFrom);
            b.setAlphaF(CorvantaChartMetrics::trendFaintTo);
            g.setColorAt(0, a);
            g.setColorAt(1, b);
        }
        QPainterPath path;
        path.addRoundedRect(bar, CorvantaChartMetrics::trendBarRadius, CorvantaChartMetrics::trendBarRadius);
        p.fillPath(path, g);
        // A zero or negative value keeps its sliver but gets no text. The text box takes the whole
        // slot, so it may be wider than the bar.
        if (value > 0 && valueText_) {
            p.setPen(muted);
            p.drawText(QRectF(slot * i, bar.top() - labelH, slot, labelH - CorvantaChartMetrics::trendLabelGap / 2),
                       Qt::AlignCenter, valueText_(value));
        }
    }
}
