/*
 * Draws the report charts with QPainter and frames them in a titled card. Each chart keeps its
 * labels and values as parallel lists. setData() replaces them and requests a repaint, and
 * paintEvent() works everything out again from the lists and the current widget size, with the
 * bar, point and percentage maths left to ChartGeometry. A chart with nothing to show draws its
 * empty text instead. The card keeps its texts as Tr3 and puts them into its labels through
 * retranslate(), which the setters and a language change both go through.
 */
#include "app/widgets/charts/report_chart_widgets.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
using ChartRole = CorvantaRole;
// Stored with its alpha byte, so it must be read through QColor::fromRgba().
constexpr QRgb chartTrack = 0xFFE2E8F0;
// Adds up to 32 pixels. SegmentBreakdownChart::paintEvent() repeats the parts as offsets (text 18
// high, bar at y + 24, 8 high), so a change here has to be made there too.
constexpr int segmentRowHeight = 18 + 6 + 8; // text row, gap, bar
// Lies only between rows: row i starts at i * 42, and the last row has no gap after it.
constexpr int segmentRowGap = 10;

// With the icon, the text is no longer centred in r. The 28 pixel icon box starts 30 above the
// centre and the 20 pixel text band starts at the centre, which leaves 2 pixels between them.
void chartPaintEmpty(QPainter& p, const QRect& r, const QString& text, bool withIcon) {
    p.setPen(ChartRole::color(ChartRole::textSubtle));
    if (withIcon) {
        paintCorvantaIcon(p, QRectF(r.center().x() - 14, r.center().y() - 30, 28, 28), LucideIcons::chartColumn, 24,
                          ChartRole::color(ChartRole::textSubtle));
        p.setFont(CorvantaType::font(TypeStyle::label));
        p.drawText(QRectF(r.left(), r.center().y(), r.width(), 20), Qt::AlignCenter, text);
        return;
    }
    p.setFont(CorvantaType::font(TypeStyle::label));
    p.drawText(r, Qt::AlignCenter, text);
}
} // namespace

// ---------------------------------------------------------------- bars

SimpleBarChart::SimpleBarChart(QStringList labels, QList<double> values, QStringList colors, int height, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), values_(std::move(values)), colors_(std::move(colors)) {
    setObjectName(QStringLiteral("simpleBarChart"));
    // The height is fixed here and setData() leaves it alone, so the number of bars changes only
    // their width. Requests under 32 pixels are raised to 32.
    setFixedHeight(std::max(32, height));
    setMinimumWidth(60);
}

// The three lists are matched by index. A label list shorter than the values is fine: the missing
// captions are painted as empty strings.
void SimpleBarChart::setData(QStringList labels, QList<double> values, QStringList colors) {
    labels_ = std::move(labels);
    values_ = std::move(values);
    colors_ = std::move(colors);
    update();
}

void SimpleBarChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaving here also keeps n above zero for the division that gives the slot width.
    if (values_.isEmpty()) return chartPaintEmpty(p, rect(), emptyText_.text(), true);
    const double w = width();
    const double h = height();
    const int n = int(values_.size());
    // Each value gets an equal share of the width: 5 values on 300 pixels give slots of 60, with
    // captions elided at 58.
    const double slot = w / n;
    p.setFont(CorvantaType::font(TypeStyle::overline));
    for (int i = 0; i < n; ++i) {
        const QRectF bar = ChartGeometry::barRect(values_, i, w, h);
        QPainterPath path;
        // Half the shorter side caps the radius, so a bar 4 pixels high gets a radius of 2 instead
        // of 6.
        const double radius = std::min(6.0, std::min(bar.width(), bar.height()) / 2);
        path.addRoundedRect(bar, radius, radius);
        // Only the top corners are rounded: square off the bottom half.
        path.addRect(QRectF(bar.left(), bar.center().y(), bar.width(), bar.height() / 2));
        // The rounded shape and the rectangle overlap in the lower half. The default odd-even rule
        // would cut that overlap out as a hole; the winding rule keeps it filled, and it must be
        // set before simplified() merges the two outlines.
        path.setFillRule(Qt::WindingFill);
        p.fillPath(path.simplified(), chartColorAt(colors_, i));
        p.setPen(ChartRole::color(ChartRole::textSubtle));
        // The caption uses the band kept free under the bars, starting 6 pixels below its top
        // edge.
        const QRectF labelBox(slot * i, h - ChartGeometry::barLabelBand + 6, slot, ChartGeometry::barLabelBand - 6);
        p.drawText(labelBox, Qt::AlignHCenter | Qt::AlignTop,
                   p.fontMetrics().elidedText(labels_.value(i), Qt::ElideRight, std::max(0, int(slot) - 2)));
    }
}

// ---------------------------------------------------------------- line

SimpleLineChart::SimpleLineChart(QStringList labels, QList<double> values, QColor color, int height, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), values_(std::move(values)), color_(std::move(color)) {
    setObjectName(QStringLiteral("simpleLineChart"));
    setFixedHeight(std::max(32, height));
    setMinimumWidth(60);
}

void SimpleLineChart::setData(QStringList labels, QList<double> values) {
    labels_ = std::move(labels);
    values_ = std::move(values);
    update();
}

// Paints from back to front: captions, shaded area, line, then dots, so that the dots cover the
// joints of the line.
void SimpleLineChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (values_.isEmpty()) return chartPaintEmpty(p, rect(), emptyText_.text(), false);
    const double w = width();
    const double h = height();
    const int n = int(values_.size());
    p.setFont(CorvantaType::font(TypeStyle::overline));
    p.setPen(ChartRole::color(ChartRole::textSubtle));
    // The captions are spread by their own number and not by the number of values, so fewer labels
    // than points still fill the whole width.
    if (!labels_.isEmpty()) {
        const double slot = w / labels_.size();
        for (int i = 0; i < labels_.size(); ++i)
            p.drawText(QRectF(slot * i, h - ChartGeometry::lineLabelBand, slot, ChartGeometry::lineLabelBand),
                       Qt::AlignCenter, p.fontMetrics().elidedText(labels_.at(i), Qt::ElideRight, std::max(0, int(slot) - 2)));
    }
    // A single value gives no line to draw, so the chart then shows just its captions.
    if (n < 2) return;
    const double baseline = h - ChartGeometry::lineLabelBand;
    QPainterPath line(ChartGeometry::linePoint(values_, 0, w, h));
    for (int i = 1; i < n; ++i) line.lineTo(ChartGeometry::linePoint(values_, i, w, h));
    QPainterPath area;
    // The outline starts and ends on the baseline at the two widget edges, so the shading closes
    // down to the caption band whatever the height of the first and last points.
    area.moveTo(0, baseline);
    for (int i = 0; i < n; ++i) area.lineTo(ChartGeometry::linePoint(values_, i, w, h));
    area.lineTo(w, baseline);
    area.closeSubpath();
    // The gradient spans the whole widget and not the area's own height, so a given y has the same
    // shade for any data. Opacity falls from 25% at the top to 2% at the bottom, about 13.5% half
    // way.
    QLinearGradient shade(0, 0, 0, h);
    QColor top = color_, bottom = color_;
    top.setAlphaF(0.25f);
    bottom.setAlphaF(0.02f);
    shade.setColorAt(0, top);
    shade.setColorAt(1, bottom);
    p.fillPath(area, shade);
    QPen pen(color_, 2.5);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
    // The outline pen must be off here, or each dot would grow by half the 2.5 pixel line width.
    p.setPen(Qt::NoPen);
    p.setBrush(color_);
    for (int i = 0; i < n; ++i) p.drawEllipse(ChartGeometry::linePoint(values_, i, w, h), 3, 3);
}

// ---------------------------------------------------------------- segments

SegmentBreakdownChart::SegmentBreakdownChart(QStringList labels, QList<double> values, QStringList colors, QWidget* parent)
    : QWidget(parent), labels_(std::move(labels)), values_(std::move(values)), colors_(std::move(colors)) {
    setObjectName(QStringLiteral("segmentBreakdownChart"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height follows the number of rows, so it is set again whenever the values change.
    // sizeHint() reads values_, which the initialiser list has already filled.
    setFixedHeight(sizeHint().height());
}

void SegmentBreakdownChart::setData(QStringList labels, QList<double> values, QStringList colors) {
    labels_ = std::move(labels);
    values_ = std::move(values);
    colors_ = std::move(colors);
    // Must come after values_ is replaced, because sizeHint() counts the new rows.
    setFixedHeight(sizeHint().height());
    update();
}

// The decision is left to segmentPercents(), so values that are present but total zero count as
// empty too. sizeHint() and paintEvent() both ask here and so agree on which layout is in use.
bool SegmentBreakdownChart::isEmptyState() const { return ChartGeometry::segmentPercents(values_).isEmpty(); }

QStringList SegmentBreakdownChart::shareTexts() const {
    QStringList out;
    for (int pct : ChartGeometry::segmentPercents(values_)) out << QString::number(pct) + u'%';
    return out;
}

// Four segments need 4 * 32 + 3 * 10 = 158 pixels; the empty state needs 40 for its one line of
// text.
QSize SegmentBreakdownChart::sizeHint() const {
    if (isEmptyState()) return {200, 40};
    const int n = int(values_.size());
    return {200, n * segmentRowHeight + (n - 1) * segmentRowGap};
}

void SegmentBreakdownChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isEmptyState()) {
        // Without values the text is grey; with a total of zero it keeps the plain text colour.
        p.setPen(values_.isEmpty() ? ChartRole::color(ChartRole::textSubtle) : ChartRole::color(ChartRole::textPrimary));
        p.setFont(CorvantaType::font(TypeStyle::label));
        p.drawText(rect(), Qt::AlignCenter, emptyText_.text());
        return;
    }
    const QStringList shares = shareTexts();
    const double w = width();
    for (int i = 0; i < values_.size(); ++i) {
        const double y = i * (segmentRowHeight + segmentRowGap);
        const QColor color = chartColorAt(colors_, i);
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        // A 10 pixel dot placed 4 down is centred in the 18 pixel text row.
        p.drawEllipse(QRectF(0, y + 4, 10, 10));
        p.setFont(CorvantaType::font(TypeStyle::bodyStrong));
        // Measured after the bold font is set, since fontMetrics() follows the painter's current
        // font. The 4 extra pixels keep the text clear of its box edge.
        const int shareW = p.fontMetrics().horizontalAdvance(shares.value(i)) + 4;
        p.setPen(ChartRole::color(ChartRole::textPrimary));
        p.drawText(QRectF(w - shareW, y, shareW, 18), Qt::AlignRight | Qt::AlignVCenter, shares.value(i));
        p.setFont(CorvantaType::font(TypeStyle::label));
        p.setPen(ChartRole::color(ChartRole::textBody));
        // The label gets what the dot and the share leave over: with a width of 300 and a share of
        // 40 that is 300 - 18 - 40 - 8 = 234. The floor of zero stops a very narrow widget from
        // giving a negative width.
        const QRectF labelBox(18, y, std::max(0.0, w - 18 - shareW - 8), 18);
        p.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter,
                   p.fontMetrics().elidedText(labels_.value(i), Qt::ElideRight, int(labelBox.width())));
        const QRectF track(0, y + 24, w, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(chartTrack));
        p.drawRoundedRect(track, 4, 4);
        const double fill = ChartGeometry::segmentFraction(values_, i);
        // A zero share leaves the bare track. Any other share is drawn at least 8 pixels wide,
        // twice the corner radius, so 1% of 300 pixels becomes a round dot of 8 and not a sliver
        // of 3.
        if (fill > 0) {
            p.setBrush(color);
            p.drawRoundedRect(QRectF(0, y + 24, std::max(8.0, w * fill), 8), 4, 4);
        }
    }
}

// ---------------------------------------------------------------- card

ReportChartCard::ReportChartCard(Tr3 title, QWidget* chart, QRgb accent, char32_t icon, QWidget* parent)
    : QFrame(parent), title_(std::move(title)), accent_(accent), chart_(chart) {
    // Only a default name; the style rule below matches the class, so renaming the card does not
    // lose its look.
    setObjectName(QStringLiteral("reportChartCard"));
    QColor border = QColor::fromRgba(accent);
    border.setAlphaF(0.12f);
    // Styled by class: callers rename the card.
    setAttribute(Qt::WA_StyledBackground);
    // HexArgb keeps the 12% alpha in the colour text; the plain name() would drop it and give a
    // solid border.
    setStyleSheet(QStringLiteral("ReportChartCard{background:#FFFFFF;border:1px solid %1;border-radius:18px;}")
                      .arg(border.name(QColor::HexArgb)));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    QColor shade = QColor::fromRgba(accent);
    shade.setAlphaF(0.08f);
    shadow->setColor(shade);
    shadow->setBlurRadius(18);
    shadow->setOffset(0, 6);
    // The card takes ownership of the effect.
    setGraphicsEffect(shadow);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(16);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    // A zero code point means no badge, and the title then starts at the left margin.
    if (icon) {
        auto* badge = new QLabel(lucideGlyph(icon));
        badge->setObjectName(QStringLiteral("chartCardIcon"));
        badge->setFixedSize(36, 36);
        badge->setAlignment(Qt::AlignCenter);
        badge->setFont(corvantaIconFont(18));
        QColor a = QColor::fromRgba(accent), b = QColor::fromRgba(accent);
        a.setAlphaF(0.20f);
        b.setAlphaF(0.06f);
        badge->setStyleSheet(QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %1,stop:1 %2);"
                                            "border-radius:10px;color:%3;border:none;")
                                 .arg(a.name(QColor::HexArgb), b.name(QColor::HexArgb), QColor::fromRgba(accent).name()));
        header->addWidget(badge, 0, Qt::AlignTop);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    titleLabel_ = new QLabel;
    titleLabel_->setObjectName(QStringLiteral("chartCardTitle"));
    titleLabel_->setFont(corvantaTitleFont(16, QFont::ExtraBold));
    titleLabel_->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(ChartRole::css(ChartRole::textPrimary)));
    titleLabel_->setWordWrap(true);
    subtitleLabel_ = new QLabel;
    subtitleLabel_->setObjectName(QStringLiteral("chartCardSubtitle"));
    subtitleLabel_->setFont(CorvantaType::font(TypeStyle::caption));
    subtitleLabel_->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(ChartRole::css(ChartRole::textMuted)));
    subtitleLabel_->hide();
    texts->addWidget(titleLabel_);
    texts->addWidget(subtitleLabel_);
    // The stretch of 1 gives the texts all the spare width, which pushes the trailing column to
    // the right edge.
    header->addLayout(texts, 1);
    trailingColumn_ = new QWidget;
    trailingColumn_->setObjectName(QStringLiteral("chartCardTrailing"));
    auto* trailing = new QVBoxLayout(trailingColumn_);
    trailing->setContentsMargins(0, 0, 0, 0);
    trailing->setSpacing(2);
    trailingCaption_ = new QLabel;
    trailingCaption_->setAlignment(Qt::AlignRight);
    trailingCaption_->setFont(CorvantaType::font(TypeStyle::caption));
    trailingCaption_->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(ChartRole::css(ChartRole::textMuted)));
    trailingFigure_ = new QLabel;
    trailingFigure_->setObjectName(QStringLiteral("chartCardTotal"));
    trailingFigure_->setAlignment(Qt::AlignRight);
    trailingFigure_->setFont(corvantaTitleFont(14, QFont::ExtraBold));
    trailingFigure_->setStyleSheet(QStringLiteral("color:%1;border:none;").arg(QColor::fromRgba(accent).name()));
    trailing->addWidget(trailingCaption_);
    trailing->addWidget(trailingFigure_);
    trailingColumn_->hide();
    header->addWidget(trailingColumn_, 0, Qt::AlignTop);
    column->addLayout(header);
    // The layout makes the chart a child of the card, so the card deletes it. A null chart gives a
    // card with just its header.
    if (chart_) column->addWidget(chart_);
    // Runs last because it touches all the labels and may show them. They were created without a
    // parent and get one when the header joins the column; showing one before that would open it
    // as a window of its own.
    retranslate();
}

void ReportChartCard::setSubtitle(Tr3 subtitle) {
    subtitle_ = std::move(subtitle);
    retranslate();
}

// The label can be translated again later, but the value is kept as finished text. Passing no
// value hides the whole column, label included.
void ReportChartCard::setTrailing(Tr3 label, std::optional<QString> value) {
    trailingLabel_ = std::move(label);
    trailingValue_ = std::move(value);
    retranslate();
}

// Follows what is on screen: a label stored without a value is reported as empty.
QString ReportChartCard::trailingLabelText() const { return trailingValue_ ? trailingLabel_.text() : QString(); }

void ReportChartCard::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QFrame::changeEvent(e);
}

// The one place that sets both texts and visibility, so the setters just store and call it. An
// empty subtitle or caption is hidden and not left blank, which also frees the spacing it would
// take.
void ReportChartCard::retranslate() {
    titleLabel_->setText(title_.text());
    subtitleLabel_->setText(subtitle_.text());
    subtitleLabel_->setVisible(!subtitle_.isEmpty());
    trailingColumn_->setVisible(trailingValue_.has_value());
    trailingFigure_->setText(trailingValue_.value_or(QString()));
    trailingCaption_->setText(trailingLabel_.text());
    trailingCaption_->setVisible(!trailingLabel_.isEmpty());
}
