/*
 * Draws the console's charts with QPainter: a titled card, a donut, a wrapping legend and a
 * segment bar with rows. Free functions turn values and colour tokens into arcs, legend texts and
 * compact French numbers, and the widgets paint from those results. Values, labels and colours are
 * parallel lists matched by index; a missing colour falls back to the default token and a missing
 * label to empty text. A sum that is not above zero means "no data" throughout, which also keeps
 * the share divisions away from zero.
 */
#include "superadmin/widgets/platform_charts.h"

#include "app/theme/console_palette.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "superadmin/widgets/platform_status.h"

#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <cmath>

namespace {
constexpr int platformDonutStroke = 22;

// An empty list sums to 0. Callers test !(sum > 0) rather than sum <= 0 so that a NaN sum also
// counts as no data.
double platformChartSum(const QList<double>& values) {
    double s = 0;
    for (double v : values) s += v;
    return s;
}

QColor platformTokenAt(const QStringList& colors, int i) {
    return platformChartColorFromToken(i < colors.size() ? colors.at(i) : platformChartDefaultToken);
}
} // namespace

// Tries an exact "#" plus six hex digits, then the first three digit groups found anywhere, then
// falls back to violet. "rgb(12, 34, 300)" gives 12, 34, 255 because each part is capped; "#fff"
// matches neither pattern and becomes violet. A fourth number, such as an alpha, is ignored.
QColor platformChartColorFromToken(const QString& token) {
    const QString t = token.trimmed();
    static const QRegularExpression hex(QStringLiteral("^#([0-9a-fA-F]{6})$"));
    if (const auto m = hex.match(t); m.hasMatch()) return QColor(QStringLiteral("#") + m.captured(1));
    static const QRegularExpression three(QStringLiteral("(\\d+)\\D+(\\d+)\\D+(\\d+)"));
    if (const auto m = three.match(t); m.hasMatch())
        return QColor(std::min(255, m.captured(1).toInt()), std::min(255, m.captured(2).toInt()),
                      std::min(255, m.captured(3).toInt()));
    return QColor::fromRgba(CorvantaConsolePalette::violet);
}

// Angles are in degrees, measured clockwise from the top. Values 1, 0, 3 sum to 4 and give two
// arcs, 0 to 90 and 90 to 360, coloured by tokens 0 and 2.
QList<PlatformDonutArc> platformDonutArcs(const QList<double>& values, const QStringList& colors) {
    QList<PlatformDonutArc> arcs;
    const double sum = platformChartSum(values);
    if (!(sum > 0)) return arcs;
    double start = 0;
    for (int i = 0; i < values.size(); ++i) {
        const double sweep = values.at(i) / sum * 360.0;
        // Skipped values leave start alone, so no gap appears, and the colour still follows the
        // original index.
        if (!(sweep > 0)) continue;
        arcs.append({start, sweep, platformTokenAt(colors, i)});
        start += sweep;
    }
    return arcs;
}

// The pen is centred on the radius, so half the stroke is taken off along with a 4 pixel margin. A
// width of 180 gives 90 - 4 - 11 = 75, with the outer edge of the ring at 86.
double platformDonutRadius(double width) { return width / 2 - 4 - platformDonutStroke / 2.0; }

QList<PlatformLegendEntry> platformLegendEntries(const QStringList& labels, const QList<double>& values,
                                                 const QStringList& colors) {
    QList<PlatformLegendEntry> out;
    const double sum = platformChartSum(values);
    if (!(sum > 0)) return out;
    for (int i = 0; i < values.size(); ++i) {
        // Halves round up and each share is rounded alone, so the total may miss 100: three equal
        // values read 33% each. Unlike the donut, the legend keeps zero values, as 0%.
        const long long share = static_cast<long long>(std::floor(values.at(i) / sum * 100.0 + 0.5));
        const QString label = i < labels.size() ? labels.at(i) : QString();
        out.append({QStringLiteral("%1 (%2%)").arg(label).arg(share), platformTokenAt(colors, i)});
    }
    return out;
}

// Shortens to three significant digits with a scale word: 45600 is 45.6 thousands and reads "45,6
// k"; 1234567 reads "1,23 M".
QString platformCompactFrench(double value) {
    struct Scale {
        double factor;
        const char16_t* word;
    };
    // Must stay largest first, since the loop takes the first factor that fits.
    static const Scale scales[] = {{1e12, u"Bn"}, {1e9, u"Md"}, {1e6, u"M"}, {1e3, u"k"}};
    auto digits = [](double v) {
        // At most three significant digits, no trailing zeros, a comma for the decimal mark.
        const int whole = v >= 100 ? 3 : v >= 10 ? 2 : 1;
        QString t = QString::number(v, 'f', std::max(0, 3 - whole));
        // Zeros are trimmed only after a decimal point, so "100" stays whole while "1.50" becomes
        // "1,5" and "2.00" becomes "2".
        if (t.contains(u'.')) {
            while (t.endsWith(u'0')) t.chop(1);
            if (t.endsWith(u'.')) t.chop(1);
        }
        return t.replace(u'.', u',');
    };
    const double a = std::fabs(value);
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    for (const Scale& s : scales) {
        if (a >= s.factor) {
            // Rounding may carry into the next scale (999 950 reads 1 M).
            double scaled = a / s.factor;
            const int whole = scaled >= 100 ? 3 : scaled >= 10 ? 2 : 1;
            const double p = std::pow(10.0, 3 - whole);
            scaled = std::round(scaled * p) / p;
            // The recursion restores the sign because scaled comes from the absolute value. The
            // largest scale has nowhere to carry to, so 1e15 reads "1000 Bn".
            if (scaled >= 1000 && s.factor < 1e12) return platformCompactFrench(value < 0 ? -scaled * s.factor : scaled * s.factor);
            // The no-break space keeps the number and its word on one line.
            return sign + digits(scaled) + QChar(0x00A0) + QString::fromUtf16(s.word);
        }
    }
    const int whole = a >= 100 ? 3 : a >= 10 ? 2 : 1;
    const double p = std::pow(10.0, 3 - whole);
    const double r = std::round(a * p) / p;
    // The same carry for values below a thousand: 999.6 rounds to 1000 and comes back as "1 k".
    if (r >= 1000) return platformCompactFrench(value < 0 ? -r : r);
    return sign + digits(r);
}

// ---------------------------------------------------------------- card

PlatformChartCard::PlatformChartCard(const QString& title, const QString& subtitle, QWidget* content, QWidget* trailing,
                                     QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, false);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpace::cardSide, CorvantaSpace::cardSide, CorvantaSpace::cardSide, CorvantaSpace::cardSide);
    col->setSpacing(CorvantaSpace::lg);
    // Created without a parent; addLayout below gives it to the column, and the widgets placed in
    // it become children of the card.
    auto* header = new QHBoxLayout;
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xs);
    auto* t = new QLabel(title, this);
    t->setObjectName(QStringLiteral("platformChartTitle"));
    t->setFont(corvantaTitleFont(CorvantaFontSize::lead, QFont::ExtraBold));
    auto* s = new QLabel(subtitle, this);
    s->setFont(corvantaBodyFont(CorvantaFontSize::overline));
    s->setStyleSheet(CorvantaStyle::themed(QStringLiteral("color: @textMuted;")));
    texts->addWidget(t);
    texts->addWidget(s);
    header->addLayout(texts, 1);
    // trailing and content may both be null. When given, the layouts reparent them, so the card
    // then owns them.
    if (trailing) header->addWidget(trailing, 0, Qt::AlignTop);
    col->addLayout(header);
    if (content) col->addWidget(content);
}

void PlatformChartCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The larger bottom inset leaves room for the shadow, which is the same shape moved down by 2.
    // At a height of 100 the card ends at 97.5 and the shadow at 99.5, inside the widget.
    const QRectF r = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(CorvantaRole::consoleCardShadow)); // the soft tinted shadow
    p.drawRoundedRect(r.translated(0, 2), 22, 22);
    p.setBrush(QColor(CorvantaPalette::white));
    p.setPen(QPen(QColor::fromRgba(CorvantaRole::borderSubtle), 1));
    p.drawRoundedRect(r, 22, 22);
}

// ---------------------------------------------------------------- donut

PlatformDonutChart::PlatformDonutChart(QList<double> values, QStringList colors, int size,
                                       std::optional<QString> centerValue, std::optional<QString> centerLabel,
                                       QWidget* parent)
    : QWidget(parent), values_(std::move(values)), colors_(std::move(colors)), centerValue_(std::move(centerValue)),
      centerLabel_(std::move(centerLabel)) {
    setFixedSize(size, size);
    // Painted text is not exposed to assistive tools, so the centre value or the no-data text is
    // repeated as the accessible name.
    setAccessibleName(isEmptyChart() ? QStringLiteral("Aucune donnée") : centerValue_.value_or(QString()));
}

bool PlatformDonutChart::isEmptyChart() const { return !(platformChartSum(values_) > 0); }

void PlatformDonutChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isEmptyChart()) {
        p.setFont(corvantaBodyFont(CorvantaFontSize::caption));
        p.setPen(CorvantaRole::color(CorvantaRole::textMuted));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Aucune donnée"));
        return;
    }
    const double radius = platformDonutRadius(width());
    const QPointF c(width() / 2.0, height() / 2.0);
    const QRectF ring(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
    for (const PlatformDonutArc& a : platformDonutArcs(values_, colors_)) {
        // Angles go to Qt in sixteenths of a degree, and a negative span runs clockwise. Start 0
        // becomes 1440, the top; start 90 with sweep 270 becomes 0 and -4320. Round caps reach
        // half a stroke past each end, so a later arc overlaps the one before it.
        p.setPen(QPen(a.color, platformDonutStroke, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles anticlockwise from three o'clock.
        p.drawArc(ring, static_cast<int>(std::lround((90.0 - a.startDegrees) * 16)),
                  -static_cast<int>(std::lround(a.sweepDegrees * 16)));
    }
    // With both texts the value moves up 14 and the label down 22; either one alone stays centred.
    // Shifting top and bottom equally moves the rectangle without resizing it.
    const bool both = centerValue_ && centerLabel_;
    if (centerValue_) {
        p.setFont(corvantaTitleFont(CorvantaFontSize::heroFigure, QFont::ExtraBold));
        p.setPen(CorvantaRole::color(CorvantaRole::textPrimary));
        p.drawText(QRectF(rect()).adjusted(0, both ? -14 : 0, 0, both ? -14 : 0), Qt::AlignCenter, *centerValue_);
    }
    if (centerLabel_) {
        p.setFont(corvantaBodyFont(CorvantaFontSize::overline));
        p.setPen(CorvantaRole::color(CorvantaRole::textMuted));
        p.drawText(QRectF(rect()).adjusted(0, both ? 22 : 0, 0, both ? 22 : 0), Qt::AlignCenter, *centerLabel_);
    }
}

// ---------------------------------------------------------------- legend

PlatformChartLegend::PlatformChartLegend(const QStringList& labels, const QList<double>& values,
                                         const QStringList& colors, QWidget* parent)
    : QWidget(parent), entries_(platformLegendEntries(labels, values, colors)) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth, and wrapped rows would not get
    // their height.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    QStringList all;
    for (const auto& e : entries_) all << e.text;
    setAccessibleName(all.join(QStringLiteral(", ")));
}

// Places entries left to right and wraps them. Both the height and the painting use it, so its
// font must stay the same as the one in paintEvent. With texts 90 wide, each entry takes 106: at
// width 240 two fit, ending at 224, and the third starts a new row.
QList<QRectF> PlatformChartLegend::layoutFor(int width) const {
    QList<QRectF> out;
    const QFontMetrics fm(corvantaBodyFont(CorvantaFontSize::overline, QFont::DemiBold));
    double x = 0, y = 0;
    // At least 10, the diameter of the dot.
    const double h = std::max(fm.height(), 10);
    for (const auto& e : entries_) {
        const double w = 16 + fm.horizontalAdvance(e.text);
        // The x > 0 test keeps an entry wider than the widget on its current row; otherwise it
        // would wrap and leave an empty row above.
        if (x > 0 && x + w > width) {
            x = 0;
            y += h + 8;
        }
        out.append(QRectF(x, y, w, h));
        x += w + 12;
    }
    return out;
}

int PlatformChartLegend::heightForWidth(int width) const {
    const auto rects = layoutFor(width);
    // Rows only move down and share one height, so the last rectangle has the lowest bottom edge.
    // Rounding up avoids cutting off a fraction of a pixel.
    return rects.isEmpty() ? 0 : static_cast<int>(std::ceil(rects.last().bottom()));
}

QSize PlatformChartLegend::sizeHint() const { return {240, heightForWidth(240)}; }

void PlatformChartLegend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(corvantaBodyFont(CorvantaFontSize::overline, QFont::DemiBold));
    const auto rects = layoutFor(width());
    // layoutFor returns one rectangle per entry in the same order, which is why one index serves
    // both lists.
    for (int i = 0; i < entries_.size(); ++i) {
        const QRectF r = rects.at(i);
        p.setPen(Qt::NoPen);
        p.setBrush(entries_.at(i).color);
        p.drawEllipse(QRectF(r.left(), r.center().y() - 5, 10, 10));
        p.setPen(QColor::fromRgba(CorvantaRole::textBody));
        p.drawText(r.adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, entries_.at(i).text);
    }
}

// ---------------------------------------------------------------- segment breakdown

PlatformSegmentBreakdown::PlatformSegmentBreakdown(QStringList labels, QList<double> values, QStringList colors,
                                                   QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), values_(std::move(values)), colors_(std::move(colors)) {
    // sizeHint reads values_, which the initialiser list has already filled.
    setMinimumHeight(sizeHint().height());
}

QSize PlatformSegmentBreakdown::sizeHint() const {
    // The 10 pixel bar and its gap take 22, then each value has a 24 pixel row: three values need
    // 94. These numbers must agree with the positions used in paintEvent.
    return {280, platformChartSum(values_) > 0 ? 22 + static_cast<int>(values_.size()) * 24 : 40};
}

void PlatformSegmentBreakdown::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double sum = platformChartSum(values_);
    if (!(sum > 0)) {
        p.setFont(corvantaBodyFont(CorvantaFontSize::caption));
        p.setPen(CorvantaRole::color(CorvantaRole::textMuted));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Aucune donnée"));
        return;
    }
    double x = 0;
    for (int i = 0; i < values_.size(); ++i) {
        if (!(values_.at(i) > 0)) continue;
        // Each segment takes its share of the full width: values 1 and 3 at width 200 give 50 and
        // 150.
        const double w = values_.at(i) / sum * width();
        p.fillRect(QRectF(x, 0, w, 10), platformTokenAt(colors_, i));
        x += w;
    }
    p.setFont(corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold));
    // Zero values have no segment but keep their row, matching the row count in sizeHint. The
    // third row starts at 22 + 2 * 24 = 70.
    for (int i = 0; i < values_.size(); ++i) {
        const QRectF row(0, 22 + i * 24, width(), 20);
        p.setPen(Qt::NoPen);
        p.setBrush(platformTokenAt(colors_, i));
        p.drawEllipse(QRectF(row.left(), row.center().y() - 5, 10, 10));
        p.setPen(QColor::fromRgba(CorvantaRole::textBody));
        p.drawText(row.adjusted(18, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, i < labels_.size() ? labels_.at(i) : QString());
        // Label and number share the row rectangle, aligned to opposite sides. The format gives up
        // to ten significant digits without trailing zeros, so 1250 stays "1250" while an
        // eleven-digit number switches to exponent form.
        p.drawText(row, Qt::AlignVCenter | Qt::AlignRight, QString::number(values_.at(i), 'g', 10));
    }
}
