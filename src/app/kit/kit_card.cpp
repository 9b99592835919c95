/*
 * Paints the kit's cards, glyph tiles and icon buttons, and builds the labels, gradient box and
 * link tile used beside them. Cards, glyph tiles and icon buttons hold their look in members and
 * draw it in paintEvent, so a card setter that changes a colour or width must also ask for a
 * repaint. The card and the link tile both receive taps through CorvantaTapBox::clicked and run a
 * function handed to them, if it is not empty. The link tile is put together from child widgets in
 * a layout, and reads its texts again when the language changes.
 */
#include "app/kit/kit_card.h"
#include "app/kit/link_tile.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/layout_builders.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

KitCard::KitCard(QWidget* parent, int radius)
    : CorvantaTapBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), radius)
                         .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1),
                     parent),
      radius_(radius) {
    // A card starts plain; setOnTap switches tapping on.
    setTapEnabled(false);
    // Connected once, and tap_ is looked up at click time, so setOnTap can replace the function
    // repeatedly without piling up connections.
    connect(this, &CorvantaTapBox::clicked, this, [this] {
        if (tap_) tap_();
    });
}

// Both edges are replaced on each call: giving only a top colour also removes a left stripe set
// earlier.
void KitCard::setAccent(std::optional<QColor> top, std::optional<QColor> left) {
    top_ = top;
    left_ = left;
    update();
}

void KitCard::setOutline(QColor color, double width) {
    outline_ = color;
    outlineWidth_ = width;
    update();
}

void KitCard::setOnTap(std::function<void()> tap) {
    tap_ = std::move(tap);
    // Tests the member, because the parameter has been moved from and no longer tells whether a
    // function was given.
    setTapEnabled(bool(tap_));
}

void KitCard::paintEvent(QPaintEvent* e) {
    // The base goes first, so the stripes and the outline land on top of its surface.
    CorvantaTapBox::paintEvent(e);
    if (!top_ && !left_ && outlineWidth_ <= 0) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in, a 1 px pen centred on the path fills whole pixels: at the left edge it
    // covers 0 to 1.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(r, radius_, radius_);
    // The stripes are plain rectangles; the clip is what makes them follow the rounded corners.
    p.setClipPath(path);
    if (top_) p.fillRect(QRectF(r.left(), r.top(), r.width(), accentWidth), *top_);
    if (left_) p.fillRect(QRectF(r.left(), r.top(), accentWidth, r.height()), *left_);
    // The clip has to go before the border is drawn, or the outer half of its stroke would be cut
    // off.
    p.setClipping(false);
    if (top_ || left_) {
        // The stripes run under the card's border, as on the cards without one.
        p.setPen(QPen(decoration().border, decoration().borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    if (outlineWidth_ > 0) {
        // The pen is centred on its line, so the rectangle moves in by half the width: a 2 px
        // outline is inset by 1 and covers 0 to 2, inside the widget. Drawn last, it covers the
        // stripes and the border where they meet.
        const double h = outlineWidth_ / 2;
        p.setPen(QPen(outline_, outlineWidth_));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(h, h, -h, -h), radius_, radius_);
    }
}

KitIconTile::KitIconTile(char32_t icon, QColor color, QColor background, int size, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color), background_(background) {
    setFixedSize(size, size);
}

void KitIconTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (background_.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(background_);
        p.drawRoundedRect(QRectF(rect()), width() * 0.3, width() * 0.3);
    }
    // 55 % of the side, rounded down, but at least 8: a 44 px tile gets a 24 px glyph, while a 12
    // px tile would get 6 and is raised to 8.
    const int glyph = std::max(8, static_cast<int>(width() * 0.55));
    paintCorvantaIcon(p, QRectF(rect()), icon_, glyph, color_);
}

KitIconButton::KitIconButton(char32_t icon, int glyphSize, QColor color, int size, QColor background, int radius,
                             QWidget* parent)
    : QToolButton(parent), icon_(icon), glyphSize_(glyphSize), radius_(radius), color_(color), background_(background) {
    // The glyph stays the button's text, for what reads buttons by their text.
    setText(lucideGlyph(icon));
    setFont(corvantaIconFont(glyphSize));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(size, size);
    setFocusPolicy(Qt::StrongFocus);
    setProperty("glyph", uint(icon));
    corvantaTrackKeyboardFocus(this);
    // The hover fill of corvantaIconButton.
    hover_ = background.alpha() > 0 ? background.darker(106) : CorvantaColors::color(CorvantaKitColors::mist);
    // A translucent fill grows more opaque under the pointer instead of darker: an alpha of 0.2
    // becomes 0.3, and 0.95 stops at 1. Opaque fills keep the darker shade set above, and fully
    // transparent ones the mist colour.
    if (background.alpha() > 0 && background.alpha() < 255) {
        hover_ = background;
        hover_.setAlphaF(std::min(1.0f, background.alphaF() + 0.1f));
    }
}

// QToolButton's own painting is not called, so the text set in the constructor is not drawn a
// second time under the glyph.
void KitIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A disabled button keeps its resting fill even with the pointer over it.
    const QColor fill = underMouse() && isEnabled() ? hover_ : background_;
    if (fill.alpha() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(rect()), radius_, radius_);
    }
    if (property("kbfocus").toBool()) {
        p.setPen(QPen(CorvantaColors::withOpacity(CorvantaColors::indigo, 0.6), 2));
        p.setBrush(Qt::NoBrush);
        // Moved in by 1, half the pen, the ring stays inside the button; the radius shrinks by the
        // same 1 to run parallel to the fill's corners, and stops at 0 for square buttons.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), std::max(0, radius_ - 1), std::max(0, radius_ - 1));
    }
    paintCorvantaIcon(p, QRectF(rect()), icon_, glyphSize_, color_);
}

bool KitIconButton::event(QEvent* e) {
    // The fill follows the pointer in and out.
    if (e->type() == QEvent::Enter || e->type() == QEvent::Leave) update();
    return QToolButton::event(e);
}

CorvantaBox* kitGradientBox(int radius, bool sky, QWidget* parent) {
    using R = CorvantaRole;
    CorvantaDecoration d;
    d.corners = CorvantaCorners::all(radius);
    d.gradient = sky ? CorvantaGradient::of({R::accent, R::accentMid, R::consoleGradientSky})
                     : CorvantaGradient::of({R::accent, R::accentAlt});
    return new CorvantaBox(d, parent);
}

QLabel* kitLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    // Keeps Qt from guessing the format: text that looks like markup is shown as typed.
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    return l;
}

QLabel* kitMarkupLabel(const QString& html, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::RichText);
    l->setText(html);
    return l;
}

QFont kitIconTextFont(int pixelSize, QFont::Weight weight) {
    QFont f = corvantaBodyFont(pixelSize, weight);
    // Qt takes a character from the first family that has it, so words come from the body font and
    // glyphs it lacks from the icon font.
    f.setFamilies({f.family(), corvantaIconFamily()});
    return f;
}

// ---------------------------------------------------------------- link tile
// KitLinkTile (link_tile.h) lives beside the card pieces it is made of.

namespace {
constexpr int kLinkBadge = 40;
constexpr int kLinkBadgeGlyph = 20;
constexpr int kLinkDarkGlyph = 22;
constexpr int kLinkChevron = 18;
} // namespace

// The setup is moved into setup_, so everything below reads the member and not the parameter. The
// base starts with an empty decoration, which is replaced once the look is known.
KitLinkTile::KitLinkTile(Setup setup, std::function<void()> open, QWidget* parent)
    : CorvantaTapBox({}, parent), setup_(std::move(setup)) {
    using R = CorvantaRole;
    setObjectName(setup_.name);
    setCursor(Qt::PointingHandCursor);
    const bool dark = setup_.look == Look::dark;
    setDecoration(dark ? CorvantaDecoration::filled(R::color(R::textPrimary), CorvantaShape::card)
                             .withGradient(CorvantaGradient::of({R::textPrimary, R::textBody}, CorvantaGradient::Direction::leftToRight))
                       : CorvantaDecoration::filled(corvantaAlpha(R::accent, 0.08), CorvantaKitRadii::collapsible));
    QWidget* lead = nullptr;
    if (dark) {
        lead = corvantaIcon(setup_.icon, kLinkDarkGlyph, R::color(R::textOnAccent), this);
    } else {
        auto* badge = new CorvantaBox(CorvantaDecoration::filled(R::color(R::accent), CorvantaKitRadii::pill).withGradient(CorvantaGradient::indigo()), this);
        badge->setFixedSize(kLinkBadge, kLinkBadge);
        // The 20 px glyph is centred in the 40 px badge, leaving 10 px on each side.
        attachLayout(badge, columnLayout({layoutItem(corvantaIcon(setup_.icon, kLinkBadgeGlyph, R::color(R::textOnAccent), badge), 0, Qt::AlignCenter)}));
        lead = badge;
    }
    title_ = new CorvantaText(setup_.title.text(), CorvantaType::font(TypeStyle::bodyStrong), R::color(dark ? R::textOnAccent : R::textPrimary), this);
    title_->setObjectName(setup_.name + QStringLiteral("Title"));
    line_ = new CorvantaText(setup_.line.text(), CorvantaType::font(TypeStyle::caption), R::color(dark ? R::textSubtle : R::textMuted), this);
    line_->setObjectName(setup_.name + QStringLiteral("Line"));
    const QMargins padding = dark ? QMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md)
                                  : QMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus);
    // The text column alone has a stretch, so it takes the spare width and pushes the chevron to
    // the right edge.
    attachLayout(this, rowLayout({lead, LayoutItem(columnLayout({title_, line_}, CorvantaSpace::xxs), 1),
                                  corvantaIcon(LucideIcons::chevronRight, kLinkChevron, R::color(dark ? R::textOnAccent : R::textMuted), this)},
                                 CorvantaSpace::md, padding));
    connect(this, &CorvantaTapBox::clicked, this, [open = std::move(open)] {
        if (open) open();
    });
}

void KitLinkTile::changeEvent(QEvent* e) {
    CorvantaTapBox::changeEvent(e);
    if (e->type() == QEvent::LanguageChange) {
        // setup_ keeps the Tr3 values rather than finished strings, which is why the texts can be
        // asked for again here.
        title_->setText(setup_.title.text());
        line_->setText(setup_.line.text());
    }
}
