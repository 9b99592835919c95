/*
 * Provides the basic controls that other widgets are built from: a painted box with a shadow, a
 * clickable version of it, a push button with a busy state, a wrapping text widget and small
 * factory functions. Boxes draw through paintCorvantaDecoration(), which is also used to draw the
 * shape their shadow is made from. The button turns its state into one style sheet in restyle(),
 * and keyboard focus reaches style sheets through the "kbfocus" property. The text widget wraps
 * its own lines and caches the result, so any change to its text, font or line settings has to
 * clear that cache before the layout is asked for a new size.
 */
#include "app/widgets/corvanta_box.h"

#include "app/kit/tr3.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_theme.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/cached_drop_shadow.h"
#include "app/widgets/corvanta_progress_ring.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QGraphicsDropShadowEffect>
#include <QStyle>
#include <QKeyEvent>
#include <QLabel>
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QToolButton>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

// Without one of the two straight directions the gradient runs from the top left to the bottom
// right corner. Colours without a stop of their own are spaced evenly by index: three colours and
// no stops give 0, 0.5 and 1. A single colour sits at 0, which avoids dividing by n - 1.
QLinearGradient CorvantaGradient::brushFor(const QRectF& r) const {
    QPointF a = r.topLeft(), b = r.bottomRight();
    if (direction == Direction::leftToRight) b = QPointF(r.right(), r.top());
    if (direction == Direction::topToBottom) b = QPointF(r.left(), r.bottom());
    QLinearGradient g(a, b);
    const int n = int(colors.size());
    for (int i = 0; i < n; ++i) {
        const double at = i < stops.size() ? stops[i] : (n == 1 ? 0.0 : double(i) / (n - 1));
        g.setColorAt(at, colors[i]);
    }
    return g;
}

// fromRgba() keeps the alpha byte of each colour, which the QColor(QRgb) constructor would ignore.
// No stops are set, so brushFor() spaces the colours evenly.
CorvantaGradient CorvantaGradient::of(std::initializer_list<QRgb> argb, Direction d) {
    CorvantaGradient g;
    for (QRgb c : argb) g.colors << QColor::fromRgba(c);
    g.direction = d;
    return g;
}

CorvantaGradient CorvantaGradient::indigo() {
    return of({CorvantaColors::indigo, CorvantaKitColors::indigoSoft, CorvantaKitColors::violet});
}

// Walks clockwise from the top edge, one line and one quarter arc per corner; the negative sweep
// is what turns an arc clockwise in Qt.
QPainterPath corvantaRoundedPath(const QRectF& r, const CorvantaCorners& c) {
    QPainterPath path;
    // Half the shorter side is the largest radius that fits. On a box of 100 by 20 a radius of 18
    // becomes 10, so an oversized radius gives a pill shape.
    const double maxR = std::min(r.width(), r.height()) / 2;
    const double tl = std::min(c.topLeft, maxR), tr = std::min(c.topRight, maxR);
    const double br = std::min(c.bottomRight, maxR), bl = std::min(c.bottomLeft, maxR);
    path.moveTo(r.left() + tl, r.top());
    path.lineTo(r.right() - tr, r.top());
    // With no radius the line before has already reached the corner, so the arc is skipped. The
    // other corners work the same way.
    if (tr > 0) path.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(r.right(), r.bottom() - br);
    if (br > 0) path.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(r.left() + bl, r.bottom());
    if (bl > 0) path.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(r.left(), r.top() + tl);
    if (tl > 0) path.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

// The painter comes back as it was given, so callers may go on drawing with their own pen and
// brush. A gradient takes the place of the plain fill when both are set.
void paintCorvantaDecoration(QPainter& p, const QRectF& rect, const CorvantaDecoration& d) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the path moves in by half the border width. With a border
    // of 2 it lies 1 pixel inside and the outer edge of the line ends exactly on rect.
    const double inset = d.borderWidth > 0 ? d.borderWidth / 2 : 0;
    const QRectF r = rect.adjusted(inset, inset, -inset, -inset);
    const QPainterPath path = corvantaRoundedPath(r, d.corners);
    if (d.gradient) p.fillPath(path, d.gradient->brushFor(r));
    else if (d.fill.alpha() > 0) p.fillPath(path, d.fill);
    if (d.borderWidth > 0 && d.border.alpha() > 0) {
        p.setPen(QPen(d.border, d.borderWidth));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
    p.restore();
}

CorvantaBox::CorvantaBox(const CorvantaDecoration& decoration, QWidget* parent) : QWidget(parent) {
    // The background comes from paintEvent() alone, not from a style sheet.
    setAttribute(Qt::WA_StyledBackground, false);
    setDecoration(decoration);
}

void CorvantaBox::setDecoration(const CorvantaDecoration& decoration) {
    decoration_ = decoration;
    applyShadow();
    update();
}

// Brings the graphics effect in line with decoration_. An effect already in place is reused and
// just gets new values; a missing or fully transparent shadow removes it.
void CorvantaBox::applyShadow() {
    auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(graphicsEffect());
    if (!decoration_.shadow || decoration_.shadow->color.alpha() == 0) {
        // QWidget deletes the effect it held, so the pointer must not be used after this.
        if (effect) setGraphicsEffect(nullptr);
        return;
    }
    if (!effect) {
        effect = new CachedDropShadowEffect(this);
        // The widget owns the effect from here on.
        setGraphicsEffect(effect);
    }
    effect->setColor(decoration_.shadow->color);
    effect->setBlurRadius(decoration_.shadow->blur);
    effect->setOffset(decoration_.shadow->offset);
    // An opaque fill covers the whole shape, so the box's alpha is its
    // decoration's: the shadow comes from that and the content is not painted
    // into a picture first on every repaint.
    auto* cached = qobject_cast<CachedDropShadowEffect*>(effect);
    // A plain drop shadow set from elsewhere has no shape to give; it keeps the colour, blur and
    // offset set above.
    if (!cached) return;
    // One see-through gradient colour is enough to rule the shortcut out, because the content
    // would then show in the box's alpha.
    const bool opaque = decoration_.gradient
                            ? std::all_of(decoration_.gradient->colors.cbegin(), decoration_.gradient->colors.cend(),
                                          [](const QColor& c) { return c.alpha() == 255; })
                            : decoration_.fill.alpha() == 255;
    if (!opaque) {
        // Clears a shape left by an earlier opaque decoration, which would no longer match this
        // one.
        cached->setShape({}, {});
        return;
    }
    CorvantaDecoration shape;
    // Only the alpha of the shape matters for a shadow, so black stands in for the real fill or
    // gradient.
    shape.fill = Qt::black;
    shape.corners = decoration_.corners;
    shape.borderWidth = decoration_.borderWidth;
    shape.border = QColor(0, 0, 0, decoration_.border.alpha()); // its outer half lies outside the fill
    // The key holds the values the shape is drawn from: four radii, border width and border alpha.
    // Anything new that changes the outline has to be added here as well.
    QByteArray key;
    const CorvantaCorners& c = shape.corners;
    for (const double v : {c.topLeft, c.topRight, c.bottomRight, c.bottomLeft, shape.borderWidth, double(shape.border.alpha())})
        CachedDropShadowEffect::addToKey(key, v);
    // The lambda holds its own copy of the shape, so a later change to decoration_ cannot alter
    // it.
    cached->setShape(key, [shape](QPainter& p, const QRectF& r) { paintCorvantaDecoration(p, r, shape); });
}

void CorvantaBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintCorvantaDecoration(p, rect(), decoration_);
}

CorvantaTapBox::CorvantaTapBox(const CorvantaDecoration& decoration, QWidget* parent)
    : CorvantaBox(decoration, parent), tint_(CorvantaColors::color(CorvantaColors::ink)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

// Off means no feedback, no focus and no clicked(), while the decoration is painted as before. The
// widget itself stays enabled, so its children still work.
void CorvantaTapBox::setTapEnabled(bool enabled) {
    tapEnabled_ = enabled;
    setFocusPolicy(enabled ? Qt::StrongFocus : Qt::NoFocus);
    setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
}

// The tint and the focus ring go on top of the decoration but under any child widgets, which Qt
// paints after their parent.
void CorvantaTapBox::paintEvent(QPaintEvent* e) {
    CorvantaBox::paintEvent(e);
    if (!tapEnabled_) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = corvantaRoundedPath(QRectF(rect()), decoration().corners);
    if (pressed_ || hovered_) {
        QColor c = tint_;
        // Pressed wins over hovered: 8% of the tint against 3.5%.
        c.setAlphaF(pressed_ ? 0.08f : 0.035f);
        p.fillPath(path, c);
    }
    if (hasFocus() && keyboardFocus_) {
        // Keyboard users need to see where they are.
        p.setPen(QPen(corvantaAlpha(CorvantaColors::indigo, 0.6), 2));
        p.setBrush(Qt::NoBrush);
        // The pen is 2 wide, so moving the path in by 1 keeps the whole ring inside the widget.
        p.drawPath(corvantaRoundedPath(QRectF(rect()).adjusted(1, 1, -1, -1), decoration().corners));
    }
}

void CorvantaTapBox::mousePressEvent(QMouseEvent* e) {
    // The base handler ignores the event, so a press this box does not want goes on to its parent.
    if (!tapEnabled_ || e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
    pressed_ = true;
    update();
    e->accept();
}

// Counts as a click only if the press began here and the pointer is still inside, so dragging off
// the box before letting go cancels it.
void CorvantaTapBox::mouseReleaseEvent(QMouseEvent* e) {
    if (!tapEnabled_ || !pressed_) return QWidget::mouseReleaseEvent(e);
    pressed_ = false;
    update();
    e->accept();
    // Emitted last, after the state is reset and the event accepted, so nothing here touches the
    // box once a slot has run.
    if (rect().contains(e->position().toPoint())) emit clicked();
}

// Gives the keyboard the same signal as the mouse; other keys go to the base class.
void CorvantaTapBox::keyPressEvent(QKeyEvent* e) {
    if (tapEnabled_ && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        e->accept();
        emit clicked();
        return;
    }
    QWidget::keyPressEvent(e);
}

void CorvantaTapBox::enterEvent(QEnterEvent*) { hovered_ = true; update(); }
// Also drops a press in progress, so a release that comes later no longer counts as a click.
void CorvantaTapBox::leaveEvent(QEvent*) { hovered_ = false; pressed_ = false; update(); }
void CorvantaTapBox::focusInEvent(QFocusEvent* e) {
    // Only focus gained by Tab, Shift+Tab or a shortcut shows the ring; a mouse click focuses the
    // box without one.
    keyboardFocus_ = e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason ||
                     e->reason() == Qt::ShortcutFocusReason;
    update();
}
// keyboardFocus_ keeps its value; the ring goes away because paintEvent() also checks hasFocus().
// The repaint is what removes it from the screen.
void CorvantaTapBox::focusOutEvent(QFocusEvent*) { update(); }

// ---------------------------------------------------------------- button

namespace {
// Event filter that records in the "kbfocus" property whether focus came from the keyboard, so a
// style sheet can tell it from a mouse click, which :focus cannot do. It also lets Enter press a
// button.
class KeyboardFocusTracker : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        // The cast is unchecked, so the filter must only be installed on widgets;
        // corvantaTrackKeyboardFocus() ensures this by its parameter type.
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::FocusIn) {
            const auto r = static_cast<QFocusEvent*>(e)->reason();
            setKeyboard(w, r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason);
        } else if (e->type() == QEvent::FocusOut) {
            setKeyboard(w, false);
        } else if (e->type() == QEvent::KeyPress) {
            // Enter presses a focused button as Space does, in a dialog or not
            // (Qt's buttons take Enter only as a dialog's default).
            auto* key = static_cast<QKeyEvent*>(e);
            // Null for widgets that are not buttons; their Enter key then passes through
            // untouched.
            auto* button = qobject_cast<QAbstractButton*>(w);
            // Enter on the number pad carries KeypadModifier, so that bit is masked out. With
            // Ctrl, Shift or Alt held the key is left to others.
            if (button && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // Holding the key down clicks once: the repeats are swallowed by the return below
                // without a further click.
                if (!key->isAutoRepeat() && button->isEnabled()) button->click();
                return true;
            }
        }
        return false;
    }
    static void setKeyboard(QWidget* w, bool on) {
        // Polishing again is costly, so it is done only on a real change. A property that was
        // never set reads as false.
        if (w->property("kbfocus").toBool() == on) return;
        w->setProperty("kbfocus", on);
        // Qt does not evaluate property selectors again when a property changes; the unpolish and
        // polish pair forces it. Without it the focus border would not follow the property.
        w->style()->unpolish(w);
        w->style()->polish(w);
        w->update();
    }
};
} // namespace

void corvantaTrackKeyboardFocus(QWidget* button) {
    button->setProperty("kbfocus", false);
    // The filter is a child of the widget and is deleted with it.
    button->installEventFilter(new KeyboardFocusTracker(button));
}

namespace {
// Writes the alpha as a fraction with three decimals, so opaque white becomes
// rgba(255,255,255,1.000).
QString css(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF(), 0, 'f', 3);
}
} // namespace

// Qt buttons read a single & as the mark of a shortcut letter and draw && as one &. "A & B"
// therefore has to be passed on as "A && B".
QString corvantaLiteralText(const QString& text) {
    QString out = text;
    out.replace(u'&', QStringLiteral("&&"));
    return out;
}

// The button keeps the caption twice: as given in caption_, and escaped in QPushButton. The call
// to setMetrics() at the end applies the first style, so look_ and color_ must be set by then.
CorvantaButton::CorvantaButton(const QString& text, Look look, QColor color, QWidget* parent)
    : QPushButton(corvantaLiteralText(text), parent), caption_(text), look_(look), color_(color) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    corvantaTrackKeyboardFocus(this);
    setMetrics(46, 14);
}

// During the spinner the new caption is only remembered; setBusy(false) shows it.
void CorvantaButton::setText(const QString& text) {
    caption_ = text;
    if (!busy_) QPushButton::setText(corvantaLiteralText(text));
}

void CorvantaButton::setLook(Look look) {
    if (look == look_) return;
    look_ = look;
    restyle();
}

void CorvantaButton::setMetrics(int height, int radius, int fontSize, QFont::Weight weight) {
    height_ = height;
    radius_ = radius;
    setFont(corvantaBodyFont(fontSize, weight));
    setMinimumHeight(height);
    restyle();
}

// A code point of 0 removes the icon. While busy the icon is stored but not shown until restyle()
// runs again at the end.
void CorvantaButton::setLeadingIcon(char32_t codePoint, int size) {
    icon_ = codePoint;
    iconSize_ = size;
    restyle();
}

// Rebuilds the whole style sheet and the icon from look_, color_, the metrics and busy_. A setter
// that changes one of these has to call it, or the button keeps its old look.
void CorvantaButton::restyle() {
    QColor bg, fg, border, hover, pressed;
    const QColor white = CorvantaColors::color(CorvantaKitColors::white);
    switch (look_) {
    case Look::filled:
        bg = color_;
        fg = white;
        border = color_;
        hover = color_.darker(108);
        pressed = color_.darker(118);
        break;
    case Look::outlined:
        bg = white;
        fg = color_;
        border = CorvantaColors::color(CorvantaColors::line);
        hover = CorvantaColors::color(CorvantaColors::pageBackground);
        pressed = CorvantaColors::color(CorvantaKitColors::mist);
        break;
    case Look::tonal:
        bg = color_;
        bg.setAlphaF(0.10f);
        fg = color_;
        // The border has the same tint as the fill, so all looks keep a 1 pixel border and the
        // same size.
        border = bg;
        hover = color_;
        hover.setAlphaF(0.16f);
        pressed = color_;
        pressed.setAlphaF(0.22f);
        break;
    case Look::ghost:
        bg = Qt::transparent;
        fg = color_;
        border = Qt::transparent;
        hover = CorvantaColors::withOpacity(CorvantaColors::ink, 0.05);
        pressed = CorvantaColors::withOpacity(CorvantaColors::ink, 0.09);
        break;
    }
    QColor disabledBg = bg;
    // A busy button is disabled as well, so this colour is what the spinner sits on. It stays at
    // 85% while busy and fades to 45% when merely disabled.
    if (look_ == Look::filled) disabledBg.setAlphaF(busy_ ? 0.85f : 0.45f);
    const QColor focus = look_ == Look::filled ? color_.darker(135) : CorvantaColors::color(CorvantaColors::indigo);
    // The rules have equal weight, so the later one wins: pressed must follow hover, and disabled
    // stays last to override both. Each arg() call fills the lowest markers still open, so the
    // chain has to keep the order of the numbers. A height of 46 gives a content height of 44, as
    // the 1 pixel border adds 2.
    setStyleSheet(QStringLiteral(
                      "QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; "
                      "padding: 0px 16px; min-height: %5px; max-height: %5px; }"
                      "QPushButton:hover { background: %6; }"
                      "QPushButton:pressed { background: %7; }"
                      "QPushButton[kbfocus=\"true\"] { border: 2px solid %8; }"
                      "QPushButton:disabled { background: %9; color: %10; }")
                      .arg(css(bg), css(fg), css(border))
                      .arg(radius_)
                      .arg(height_ - 2)
                      .arg(css(hover), css(pressed), css(focus), css(disabledBg))
                      .arg(css(look_ == Look::filled ? white : CorvantaColors::color(CorvantaColors::slateLight))));
    // The icon is drawn in the text colour of the current look, so it is made again on each
    // restyle.
    if (icon_ && !busy_) {
        setIcon(corvantaButtonIcon(icon_, iconSize_, fg));
        setIconSize(QSize(iconSize_, iconSize_));
    } else {
        setIcon(QIcon());
    }
}

void CorvantaButton::setBusy(bool busy) {
    // The caption to restore is the last one set (QPushButton::setText is not
    // virtual): a caption set before or during the spinner is not lost.
    // A caption set through QPushButton::setText bypasses setText above.
    if (!busy_ && !text().isEmpty() && text() != corvantaLiteralText(caption_)) caption_ = text();
    if (busy == busy_) {
        // Called again while busy, this clears any caption that was put back through
        // QPushButton::setText in the meantime.
        if (busy_) QPushButton::setText(QString());
        return;
    }
    busy_ = busy;
    if (busy) {
        // The ring is created on first use, then hidden and shown again. It is a child of the
        // button and is deleted with it.
        if (!ring_) {
            const QColor c = look_ == Look::filled ? CorvantaColors::color(CorvantaKitColors::white) : color_;
            ring_ = new CorvantaProgressRing(22, 2, c, this);
            ring_->setObjectName(QStringLiteral("busySpinner"));
        }
        QPushButton::setText(QString());
        // Centres the ring: on a button of 160 by 46 the 22 pixel ring goes to 69, 12.
        // resizeEvent() repeats this, as the button may get its size later.
        ring_->move((width() - ring_->width()) / 2, (height() - ring_->height()) / 2);
        ring_->show();
    } else {
        if (ring_) ring_->hide();
        QPushButton::setText(corvantaLiteralText(caption_));
    }
    // Leaving the busy state always enables the button; a caller that wants it disabled has to say
    // so afterwards.
    setEnabled(!busy);
    restyle();
}

void CorvantaButton::resizeEvent(QResizeEvent* e) {
    QPushButton::resizeEvent(e);
    if (ring_) ring_->move((width() - ring_->width()) / 2, (height() - ring_->height()) / 2);
}

// ---------------------------------------------------------------- text

CorvantaText::CorvantaText(const QString& text, const QFont& font, QColor color, QWidget* parent)
    : QWidget(parent), text_(text), font_(font), color_(color) {
    // Read by the accessible names of the control the text sits in.
    setProperty("text", text_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy sp = sizePolicy();
    // Without this flag layouts would not call heightForWidth(), and wrapped text would get the
    // height of its size hint.
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
}

void CorvantaText::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // The cache goes first: updateGeometry() makes layouts ask for sizes again, and those must not
    // come from the old text.
    forgetLayout();
    setProperty("text", text_);
    updateGeometry();
    update();
}
// Colour does not affect wrapping, so the cached lines stay valid and a repaint is enough. The
// same holds for the alignment.
void CorvantaText::setColor(QColor c) { color_ = c; update(); }
void CorvantaText::setTextFont(const QFont& f) { font_ = f; forgetLayout(); updateGeometry(); update(); }
void CorvantaText::setMaxLines(int lines) { maxLines_ = lines; forgetLayout(); updateGeometry(); update(); }
void CorvantaText::setLineHeight(double factor) { lineHeight_ = factor; forgetLayout(); updateGeometry(); update(); }
void CorvantaText::setAlignment(Qt::Alignment a) { align_ = a; update(); }

// Negative values mark the widest paragraph and the line step as not yet measured; both are worked
// out again on the next request.
void CorvantaText::forgetLayout() {
    for (LaidAt& l : laidCache_) l = LaidAt{};
    widest_ = -1;
    lineStep_ = -1;
}

// Sizing and painting ask for several widths in turn, so the latest results are kept and the
// oldest slot is overwritten first. The reference stays good only until its slot is reused or
// forgetLayout() runs, so take a copy to hold on to the lines.
const CorvantaText::Laid& CorvantaText::laidAt(int width) const {
    for (const LaidAt& l : laidCache_)
        if (l.width == width) return l.laid;
    LaidAt& slot = laidCache_[static_cast<size_t>(laidNext_)];
    laidNext_ = (laidNext_ + 1) % static_cast<int>(laidCache_.size());
    slot.width = width;
    slot.laid = layoutFor(width);
    return slot.laid;
}

double CorvantaText::lineStep() const {
    if (lineStep_ >= 0) return lineStep_;
    const QFontMetricsF fm(font_);
    // A factor of zero or less means the font's natural line height.
    if (lineHeight_ <= 0) return lineStep_ = std::ceil(fm.height());
    // pixelSize() is -1 for a font set in points; those are converted at 96 dpi, so 12 points give
    // 16 pixels.
    const double px = font_.pixelSize() > 0 ? font_.pixelSize() : font_.pointSizeF() * 4 / 3;
    // A 14 pixel font with a factor of 1.5 gives 21. A small factor cannot go below 90% of the
    // font height, which limits how far lines overlap.
    return lineStep_ = std::ceil(std::max(px * lineHeight_, fm.height() * 0.9));
}

// Each paragraph between line breaks is wrapped by a QTextLayout of its own, and the pieces are
// collected as plain strings. Empty text gives no lines at all, which the callers have to allow
// for.
CorvantaText::Laid CorvantaText::layoutFor(int width) const {
    Laid out;
    if (text_.isEmpty()) return out;
    const QFontMetricsF fm(font_);
    const double w = std::max(1, width);
    const QStringList paragraphs = text_.split(u'\n');
    for (int pi = 0; pi < paragraphs.size(); ++pi) {
        const QString para = paragraphs[pi];
        QTextLayout tl(para, font_);
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        tl.setTextOption(opt);
        tl.beginLayout();
        QList<QPair<int, int>> ranges;
        for (;;) {
            QTextLine line = tl.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(w);
            ranges << qMakePair(line.textStart(), line.textLength());
        }
        tl.endLayout();
        // A paragraph that yields no line still counts as an empty one, so blank lines keep their
        // height.
        if (ranges.isEmpty()) ranges << qMakePair(0, 0);
        for (int i = 0; i < ranges.size(); ++i) {
            // Reached when one more line is allowed. It takes the rest of this paragraph and all
            // later ones, joined by spaces, and is cut with an ellipsis if too long. With a limit
            // of 1, "a" and "b" on two lines are shown as "a b" and count as elided only if that
            // does not fit. A limit of 0 means no limit.
            if (maxLines_ > 0 && out.lines.size() == maxLines_ - 1) {
                QString rest = para.mid(ranges[i].first);
                for (int pj = pi + 1; pj < paragraphs.size(); ++pj) rest += u' ' + paragraphs[pj];
                const QString shown = fm.elidedText(rest.trimmed(), Qt::ElideRight, w);
                out.elided = shown != rest.trimmed();
                out.lines << shown;
                return out;
            }
            // The space at a wrap point belongs to the line before it; left in, it would push
            // centred and right-aligned lines off their place.
            out.lines << para.mid(ranges[i].first, ranges[i].second).trimmed();
        }
    }
    return out;
}

QString CorvantaText::shownText() const { return laidAt(width()).lines.join(u'\n'); }
bool CorvantaText::isElided() const { return laidAt(width()).elided; }

int CorvantaText::heightForWidth(int w) const {
    // Empty text still takes the height of one line.
    const int n = std::max<int>(1, int(laidAt(w).lines.size()));
    return int(std::ceil(n * lineStep()));
}

// Asks for the widest paragraph unwrapped, up to 640 pixels or the maximum width. The height is
// then computed for that capped width, so a text 900 wide is sized as wrapped at 640. The extra
// pixel keeps rounding from wrapping a text that just fits.
QSize CorvantaText::sizeHint() const {
    if (widest_ < 0) {
        const QFontMetricsF fm(font_);
        widest_ = 0;
        for (const QString& para : text_.split(u'\n')) widest_ = std::max(widest_, fm.horizontalAdvance(para));
    }
    const int w = int(std::ceil(std::min({widest_ + 1, 640.0, double(maximumWidth())})));
    return {w, heightForWidth(w)};
}

// Lets a layout squeeze the text to a few letters and one line, but never asks for more than a
// short text needs.
QSize CorvantaText::minimumSizeHint() const {
    const QFontMetricsF fm(font_);
    return {int(std::min(fm.horizontalAdvance(QStringLiteral("Www\u2026")), sizeHint().width() + 0.0)), int(lineStep())};
}

void CorvantaText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font_);
    p.setPen(color_);
    // Copied on purpose, as laidAt() returns a reference into a cache slot that may be reused.
    const Laid laid = laidAt(width());
    const double step = lineStep();
    const QFontMetricsF fm(font_);
    const double total = laid.lines.size() * step;
    double y = 0;
    if (align_ & Qt::AlignVCenter) y = (height() - total) / 2;
    for (const QString& line : laid.lines) {
        const double lw = fm.horizontalAdvance(line);
        double x = 0;
        if (align_ & Qt::AlignHCenter) x = (width() - lw) / 2;
        else if (align_ & Qt::AlignRight) x = width() - lw;
        // drawText() takes the baseline, so the font's height is first centred in the line step.
        // With a step of 21, a height of 17 and an ascent of 13 the baseline lies 15 below y.
        const double baseline = y + (step - fm.height()) / 2 + fm.ascent();
        p.drawText(QPointF(x, baseline), line);
        y += step;
    }
}

// ---------------------------------------------------------------- helpers

QColor corvantaAlpha(QRgb argb, double opacity) { return CorvantaColors::withOpacity(argb, opacity); }

// Can be called again on the same label to change its icon. The colour goes through the palette,
// so a style sheet that sets a text colour would override it.
void setCorvantaIcon(QLabel* label, char32_t codePoint, int size, QColor color) {
    label->setFont(corvantaIconFont(size));
    label->setText(lucideGlyph(codePoint));
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(size + 2, size + 2);
    // Stores the code point as a number, so the icon can be identified without reading the label's
    // text.
    label->setProperty("glyph", uint(codePoint));
}

QLabel* corvantaIcon(char32_t codePoint, int size, QColor color, QWidget* parent) {
    auto* l = new QLabel(parent);
    setCorvantaIcon(l, codePoint, size, color);
    // Clicks pass through to the widget underneath, so an icon inside a tap box does not block it.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// The bar keeps its size and the stretches on both sides centre it, however wide the row becomes.
// Half the height as radius gives it round ends.
QWidget* corvantaDragHandle(int width, int height, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("dragHandle"));
    row->setFixedHeight(height);
    auto* bar = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::line), height / 2.0), row);
    bar->setFixedSize(width, height);
    auto* lay = new QHBoxLayout(row);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addStretch();
    lay->addWidget(bar);
    lay->addStretch();
    return row;
}

QToolButton* corvantaIconButton(char32_t codePoint, int glyphSize, QColor color, int boxSize, QColor background,
                                int radius, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setText(lucideGlyph(codePoint));
    b->setFont(corvantaIconFont(glyphSize));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(boxSize, boxSize);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setProperty("glyph", uint(codePoint));
    corvantaTrackKeyboardFocus(b);
    // A solid background gets slightly darker on hover, and a fully transparent one turns to mist.
    QColor hover = background.alpha() > 0 ? background.darker(106) : CorvantaColors::color(CorvantaKitColors::mist);
    // A translucent background keeps its colour and gains 0.1 of opacity, so 0.3 becomes 0.4. The
    // cap at 1 matters for values above 0.9.
    if (background.alpha() > 0 && background.alpha() < 255) {
        hover = background;
        hover.setAlphaF(std::min(1.0f, background.alphaF() + 0.1f));
    }
    b->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; border-radius: %2px; background: %3; }"
                                    "QToolButton:hover { background: %4; }"
                                    "QToolButton[kbfocus=\"true\"] { border: 2px solid rgba(79,70,229,0.6); }")
                         .arg(css(color))
                         .arg(radius)
                         .arg(css(background), css(hover)));
    return b;
}

QToolButton* corvantaCloseButton(QWidget* parent) {
    // A radius of 18 on a box of 36 makes the hover area a circle.
    auto* b = corvantaIconButton(0xE1B2, 20, CorvantaColors::color(CorvantaColors::slateLight), 36, Qt::transparent, 18, parent);
    // The glyph says nothing to a screen reader: the tooltip names the button.
    b->setToolTip(Tr3("CorvantaBox", "Fermer").text());
    return b;
}

// Has no frame, border or background of its own, with or without focus, so the surrounding widget
// has to draw the field.
QLineEdit* corvantaBareLineEdit(const QString& placeholder, QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setPlaceholderText(placeholder);
    e->setFrame(false);
    e->setFont(corvantaBodyFont(14));
    e->setStyleSheet(QStringLiteral("QLineEdit, QLineEdit:focus { background: transparent; border: none; padding: 8px 0px; "
                                    "font-size: 14px; color: #0F172A; }"));
    return e;
}

// Makes the area transparent and gives it slim scroll bars. The vertical bar is 8 wide with a
// margin of 2, so its handle is 6 wide and the radius of 3 rounds its ends fully. The sheet
// replaces any the area had before and also applies to the widgets inside it.
void corvantaStyleScrollBars(QAbstractScrollArea* area) {
    // The #kitViewport rule below finds the viewport by this name, so it must not be renamed
    // later.
    area->viewport()->setObjectName(QStringLiteral("kitViewport"));
    // The areas inside (lists, side scrolls) are frameless too, but for a
    // form's multi-line fields, which keep the theme's box (the rule after).
    area->setStyleSheet(QStringLiteral(
        "QAbstractScrollArea { background: transparent; border: none; }") + corvantaMultiLineFieldStyleSheet() +
        QStringLiteral(
        "#kitViewport { background: transparent; }"
        "QScrollBar:vertical { width: 8px; background: transparent; margin: 4px 2px 4px 0px; }"
        "QScrollBar:horizontal { height: 8px; background: transparent; margin: 0px 4px 2px 4px; }"
        "QScrollBar::handle { background: rgba(15,23,42,0.18); border-radius: 3px; min-height: 28px; min-width: 28px; }"
        "QScrollBar::handle:hover { background: rgba(15,23,42,0.32); }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }"));
    // Otherwise the viewport would fill itself with its palette colour, and what lies behind the
    // area would not show through.
    area->viewport()->setAutoFillBackground(false);
}
