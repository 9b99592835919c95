/*
 * Paints the sign-in controls with QPainter: card, error box, text field, buttons and logo.
 * Shadows and glows are stacks of translucent rounded paths, drawn in room that the widgets add
 * around the visible shape, so margins and painted rectangles have to agree. Setters store their
 * state and ask for a repaint, and paintEvent() reads that state afresh. In ModernAuthField the
 * look is worked out from error and focus each time, and restyle() carries it to the icon tile and
 * the painted box.
 */
#include "app/widgets/auth/auth_form_controls.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/bundled_png.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

// Runs along the top edge of rect, so its height plays no part. The stops lie at rect's own
// coordinates: pass it in the painter's coordinates, and at full width even when only a part gets
// filled.
QLinearGradient authBrandGradient(const QRectF& rect) {
    QLinearGradient g(rect.topLeft(), rect.topRight());
    g.setColorAt(0, CorvantaColors::color(CorvantaColors::indigo));
    g.setColorAt(1, CorvantaColors::color(CorvantaKitColors::violet));
    return g;
}

// Every measure is a fraction of s, the shorter side, and the mark is centred, so a rectangle that
// isn't square keeps empty room along its longer side. The caller's painter state is restored at
// the end.
void paintCorvantaLogoMark(QPainter& p, const QRectF& sq) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(sq.width(), sq.height());
    const QRectF box(sq.center().x() - s / 2, sq.center().y() - s / 2, s, s);
    QLinearGradient g(box.topLeft(), box.bottomRight());
    g.setColorAt(0, CorvantaColors::color(CorvantaColors::indigo));
    g.setColorAt(0.6, CorvantaColors::color(CorvantaKitColors::violet));
    g.setColorAt(1, CorvantaColors::color(CorvantaKitColors::sky));
    // An open ring (the C), with a chevron pointing into its opening: a
    // counter with a sale moving through it.
    const double stroke = s * 0.17;
    // The arc is stroked along its centre line, so half the stroke is added to the 6% margin. For
    // s = 100 the stroke is 17, the inset 8.5 + 6 = 14.5, and the ring's outer edge stays 6 from
    // the box.
    const QRectF ring = box.adjusted(stroke / 2 + s * 0.06, stroke / 2 + s * 0.06, -stroke / 2 - s * 0.06,
                                     -stroke / 2 - s * 0.06);
    QPen pen(QBrush(g), stroke, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. This one
    // runs from 40 to 320 degrees and leaves an opening of 80 degrees centred on the right; the
    // round caps reach a little into it.
    p.drawArc(ring, 40 * 16, 280 * 16);
    QPainterPath chevron;
    const QPointF c = box.center();
    chevron.moveTo(c.x() - s * 0.10, c.y() - s * 0.15);
    chevron.lineTo(c.x() + s * 0.08, c.y());
    chevron.lineTo(c.x() - s * 0.10, c.y() + s * 0.15);
    p.setPen(QPen(QBrush(g), s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(g));
    // A dot in the opening: for s = 100 its centre is at x = 84 with a radius of 7.5, so it ends
    // 8.5 before the box's right edge.
    p.drawEllipse(QPointF(box.right() - s * 0.16, c.y()), s * 0.075, s * 0.075);
    p.restore();
}

QPixmap corvantaLogoPixmap(int size, std::optional<QColor> tint) {
    const qreal dpr = 2.0;
    const QPixmap src = QPixmap::fromImage(bundledPng(QStringLiteral(":/images/logo.png")));
    // A size of 40 gives 80 by 80 real pixels. The ratio is set only after painting, so the
    // painter works in raw pixels and target has to be scaled by dpr too.
    QPixmap out(QSize(size, size) * dpr);
    out.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is changed and returned.
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF target(0, 0, size * dpr, size * dpr);
        // A null image falls back to the mark drawn in code, so the result is not left blank.
        if (!src.isNull()) p.drawPixmap(target, src, QRectF(src.rect()));
        else paintCorvantaLogoMark(p, target);
        if (tint) {
            // SourceIn keeps the alpha already painted and replaces the colour, so the tint takes
            // the logo's shape, soft edges included.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(target, *tint);
        }
    }
    out.setDevicePixelRatio(dpr);
    return out;
}

// The colour goes through the palette, not a style sheet. Wrapping is on, so a caller that needs a
// single line turns it off, as ModernAuthField does for its caption. weight is a QFont::Weight
// value.
QLabel* authLabel(const QString& text, int pixelSize, int weight, QColor color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(corvantaBodyFont(pixelSize, QFont::Weight(weight)));
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setWordWrap(true);
    return l;
}

// ---------------------------------------------------------------- AuthSurface

AuthSurface::AuthSurface(const Style& style, QWidget* parent) : QWidget(parent), style_(style) {
    body_ = new QVBoxLayout(this);
    body_->setSpacing(0);
    // setStyle() works on body_, so the layout has to exist by now.
    setStyle(style);
}

void AuthSurface::setStyle(const Style& style) {
    style_ = style;
    // Strip and shadow room are added to the caller's padding, which keeps the children on the
    // card. With padding 20 and a shadow but no strip, the top margin is 22 and the bottom one 30.
    // The 2 at the top must match the one in cardRect().
    const int strip = style_.strip ? CorvantaAuthMetrics::strip : 0;
    const int top = style_.shadow ? 2 : 0, bottom = style_.shadow ? shadowMargin() : 0;
    body_->setContentsMargins(style_.padding.left(), style_.padding.top() + strip + top, style_.padding.right(),
                              style_.padding.bottom() + bottom);
    update();
}

QRectF AuthSurface::cardRect() const {
    // The shadow falls below the card only, so the card lines up with its neighbours.
    if (!style_.shadow) return QRectF(rect());
    return QRectF(rect()).adjusted(0, 2, 0, -shadowMargin());
}

void AuthSurface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = cardRect();
    const double rad = style_.radius;
    if (style_.shadow) {
        for (int i = 1; i <= 6; ++i) {
            QPainterPath sp;
            // Each pass is wider and lower than the one before, and the low alphas add up where
            // passes overlap, so the shadow fades outwards. At i = 6 it is inset by 4 and drops
            // 8.4, within the 10 that shadowMargin() keeps free.
            const double inset = 10 - i;
            sp.addRoundedRect(r.adjusted(inset, i * 1.4, -inset, i * 1.4), rad, rad);
            p.fillPath(sp, QColor(79, 70, 229, 9));
        }
    }
    QPainterPath path;
    path.addRoundedRect(r, rad, rad);
    p.fillPath(path, style_.fill);
    if (style_.strip) {
        p.save();
        // The strip is a plain rectangle; the clip cuts its top corners to the card's radius.
        p.setClipPath(path);
        p.fillRect(QRectF(r.left(), r.top(), r.width(), CorvantaAuthMetrics::strip), authBrandGradient(r));
        p.restore();
    }
    if (style_.border.alpha()) {
        p.setPen(QPen(style_.border, 1));
        p.drawPath(path.translated(0, 0));
    }
}

// ---------------------------------------------------------------- AuthErrorBox

AuthErrorBox::AuthErrorBox(const QString& labelObjectName, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(8);
    auto* icon = corvantaIcon(LucideIcons::circleAlert, 16, CorvantaColors::color(CorvantaAuthColors::errorText), this);
    label_ = authLabel({}, 13, QFont::DemiBold, CorvantaColors::color(CorvantaAuthColors::errorText), this);
    label_->setObjectName(labelObjectName);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(label_, 1);
    hide();
}

void AuthErrorBox::setMessage(const std::optional<QString>& message) {
    label_->setText(message.value_or(QString()));
    // Absent and empty are treated alike: the label is cleared and the box hides, which also gives
    // up its place in a parent layout.
    setVisible(message && !message->isEmpty());
}

QString AuthErrorBox::message() const { return label_->text(); }

void AuthErrorBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    // Moved in by half a pixel, the 1 px border falls on whole pixels and isn't cut at the
    // widget's edge.
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.fillPath(path, CorvantaColors::color(CorvantaAuthColors::errorFill));
    p.setPen(QPen(CorvantaColors::color(CorvantaAuthColors::errorBorder), 1));
    p.drawPath(path);
}

// ---------------------------------------------------------------- ModernAuthField

namespace {
constexpr int kGlow = 5; // room under the box for the focus glow

// Paints the frame behind the icon tile and the input. It keeps no look of its own but asks the
// field at each paint, so a new look shows once restyle() has called update() on it.
class AuthFieldBox : public QWidget {
public:
    AuthFieldBox(ModernAuthField* field, QWidget* parent) : QWidget(parent), field_(field) {
        setFixedHeight(52 + kGlow);
        setCursor(Qt::IBeamCursor);
    }

protected:
    // The whole box is the field: a click around the text line (its lower
    // part, beside the icon) puts the caret in it, where typing goes.
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && field_->edit()->isEnabled()) {
            field_->edit()->setFocus(Qt::MouseFocusReason);
            // The caret goes to the end with nothing selected, so typing appends and doesn't
            // replace the text.
            field_->edit()->end(false);
            e->accept();
            return;
        }
        QWidget::mousePressEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto look = field_->look();
        // Leaves 1 px around for the border and kGlow below: in the 57 px high widget the box
        // spans y 1 to 51.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1 - kGlow);
        const double rad = CorvantaAuthMetrics::fieldRadius;
        if (look == ModernAuthField::Look::focused) {
            for (int i = 1; i <= 4; ++i) {
                QPainterPath g;
                // Each ring grows by i and sits 2 px lower. At i = 4 its bottom is 51 + 6 = 57,
                // exactly the widget's height, so a larger glow needs a larger kGlow.
                g.addRoundedRect(r.adjusted(-i, -i + 2, i, i + 2), rad + i, rad + i);
                p.fillPath(g, QColor(79, 70, 229, 12));
            }
        }
        QPainterPath path;
        path.addRoundedRect(r, rad, rad);
        p.fillPath(path, look == ModernAuthField::Look::normal ? CorvantaColors::color(CorvantaAuthColors::fieldFill)
                                                               : CorvantaColors::color(CorvantaColors::surface));
        QColor border;
        double w = 1.5;
        switch (look) {
        case ModernAuthField::Look::error: border = CorvantaColors::color(CorvantaAuthColors::errorText); break;
        case ModernAuthField::Look::focused: border = CorvantaColors::color(CorvantaColors::indigo); break;
        case ModernAuthField::Look::normal:
            border = CorvantaColors::color(CorvantaColors::line);
            w = 1;
            break;
        }
        p.setPen(QPen(border, w));
        p.drawPath(path);
    }

private:
    ModernAuthField* field_;
};

// Translated at each call, so refreshHint() gets the text of the current language.
QString sampleWorkEmail() {
    return QCoreApplication::translate("AuthFormControls", "prenom.nom@entreprise.fr");
}
} // namespace

ModernAuthField::ModernAuthField(const QString& label, char32_t icon, QWidget* parent) : QWidget(parent), icon_(icon) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    label_ = authLabel(label, 12, QFont::Bold, CorvantaColors::color(CorvantaKitColors::slateDark), this);
    label_->setWordWrap(false);
    col->addWidget(label_);
    col->addSpacing(8);

    box_ = new AuthFieldBox(this, this);
    auto* row = new QHBoxLayout(box_);
    // The same 1 above and 1 + kGlow below as the painted box, which centres tile and input in the
    // frame and not in the taller widget.
    row->setContentsMargins(8, 1, 10, 1 + kGlow);
    row->setSpacing(10);
    iconTile_ = new QLabel(box_);
    iconTile_->setFixedSize(36, 36);
    iconTile_->setAlignment(Qt::AlignCenter);
    iconTile_->setFont(corvantaIconFont(17));
    edit_ = new QLineEdit(box_);
    edit_->setFrame(false);
    edit_->setFont(corvantaBodyFont(15, QFont::Medium));
    edit_->installEventFilter(this);
    row->addWidget(iconTile_, 0, Qt::AlignVCenter);
    row->addWidget(edit_, 1);
    col->addWidget(box_);

    errorRow_ = new QWidget(this);
    auto* er = new QHBoxLayout(errorRow_);
    // The glow room already parts this row from the box, so only 6 - 5 + 2 = 3 is added above it.
    er->setContentsMargins(2, 6 - kGlow + 2, 0, 0);
    er->setSpacing(6);
    er->addWidget(corvantaIcon(LucideIcons::circleAlert, 14, CorvantaColors::color(CorvantaAuthColors::errorText), errorRow_),
                  0, Qt::AlignTop);
    errorLabel_ = authLabel({}, 12, QFont::DemiBold, CorvantaColors::color(CorvantaAuthColors::errorText), errorRow_);
    er->addWidget(errorLabel_, 1);
    col->addWidget(errorRow_);
    errorRow_->hide();
    // These two touch the input, the tile and the box, so they run after all three are built.
    refreshHint();
    restyle();
}

void ModernAuthField::setLabel(const QString& label) { label_->setText(label); }

void ModernAuthField::setErrorText(const std::optional<QString>& error) {
    // Stored first, because showsError() and, through look(), restyle() read it.
    error_ = error;
    errorLabel_->setText(error.value_or(QString()));
    errorRow_->setVisible(showsError());
    restyle();
}

// The hint changes along, since hidden and plain inputs show different samples. The toggle is
// optional; it shows what a click would do, so the eye appears while the text is hidden.
void ModernAuthField::setObscured(bool obscured) {
    obscured_ = obscured;
    edit_->setEchoMode(obscured ? QLineEdit::Password : QLineEdit::Normal);
    refreshHint();
    if (toggle_) {
        toggle_->setText(lucideGlyph(obscured ? LucideIcons::eye : LucideIcons::eyeOff));
        toggle_->setToolTip(obscured ? QCoreApplication::translate("AuthFormControls", "Afficher")
                                     : QCoreApplication::translate("AuthFormControls", "Masquer"));
    }
}

QToolButton* ModernAuthField::addVisibilityToggle(const QString& objectName) {
    toggle_ = new QToolButton(box_);
    toggle_->setObjectName(objectName);
    toggle_->setCursor(Qt::PointingHandCursor);
    toggle_->setAutoRaise(true);
    // The button takes no focus, so a click on it leaves the caret in the input.
    toggle_->setFocusPolicy(Qt::NoFocus);
    toggle_->setFont(corvantaIconFont(18));
    toggle_->setFixedSize(34, 34);
    toggle_->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 10px; color: #64748B; "
                                          "background: transparent; } QToolButton:hover { background: #EEF2FF; "
                                          "color: #4F46E5; }"));
    // Relies on the box's layout being the QHBoxLayout made in the constructor; the button lands
    // after the input.
    static_cast<QHBoxLayout*>(box_->layout())->addWidget(toggle_, 0, Qt::AlignVCenter);
    connect(toggle_, &QToolButton::clicked, this, [this] { setObscured(!obscured_); });
    // Called with the unchanged value to give the new button its glyph and tooltip.
    setObscured(obscured_);
    return toggle_;
}

void ModernAuthField::refreshHint() {
    edit_->setPlaceholderText(obscured_ ? QStringLiteral("••••••••") : sampleWorkEmail());
}

ModernAuthField::Look ModernAuthField::look() const {
    // An error outranks focus: a focused field with an error gets the red border and no glow.
    if (showsError()) return Look::error;
    if (edit_->hasFocus()) return Look::focused;
    return Look::normal;
}

// Has to run after each change of error or focus. The tile takes its colours from a style sheet
// built here, while the box only needs a repaint to ask for the look again.
void ModernAuthField::restyle() {
    const Look l = look();
    QRgb tint = CorvantaKitColors::mist, glyph = CorvantaColors::slate;
    if (l == Look::error) {
        tint = CorvantaAuthColors::errorFill;
        glyph = CorvantaAuthColors::errorText;
    } else if (l == Look::focused) {
        tint = CorvantaKitColors::indigoMist;
        glyph = CorvantaColors::indigo;
    }
    iconTile_->setText(lucideGlyph(icon_));
    iconTile_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 11px; }")
                                 .arg(QColor::fromRgba(tint).name(), QColor::fromRgba(glyph).name()));
    edit_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: none; color: #0F172A; "
                                        "padding: 0px; lineedit-password-character: 8226; }"));
    box_->update();
}

bool ModernAuthField::eventFilter(QObject* watched, QEvent* event) {
    // Qt moves the focus before it sends these events, so look() already sees the new state. The
    // event isn't consumed, and the input handles it afterwards.
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) restyle();
    if (watched == edit_ && event->type() == QEvent::LanguageChange) refreshHint();
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- GradientButton

GradientButton::GradientButton(const QString& label, QWidget* parent)
    : QAbstractButton(parent), label_(label), height_(CorvantaAuthMetrics::buttonHeight) {
    setCursor(Qt::PointingHandCursor);
    // A click leaves the focus in the form, so it is still there when the request ends.
    setFocusPolicy(Qt::TabFocus);
    // The button is painted height_ tall; the 8 px below it hold the shadow.
    setFixedHeight(height_ + 8);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ring_ = new CorvantaProgressRing(CorvantaAuthMetrics::spinner, 2.5, Qt::white, this);
    ring_->hide();
    updateShadow();
}

void GradientButton::setLabel(const QString& label) {
    label_ = label;
    // The label is painted, not the button's text: a screen reader reads it here.
    setAccessibleName(label);
    update();
}

void GradientButton::setHeight(int h) {
    // Set before setFixedHeight(), as the resize that follows centres the ring by it.
    height_ = h;
    setFixedHeight(h + 8);
}

QSize GradientButton::sizeHint() const { return {240, height_ + 8}; }

// Ties the enabled state to busy: setBusy(false) enables the button whatever its state was before,
// so a caller that wants it disabled has to do that afterwards.
void GradientButton::setBusy(bool busy) {
    busy_ = busy;
    setEnabled(!busy);
    ring_->setVisible(busy);
    update();
}

void GradientButton::resizeEvent(QResizeEvent*) {
    const QSize s = ring_->sizeHint();
    // Centred in the painted part, not in the widget: with a height_ of 54 the middle is at 27,
    // not at 31.
    ring_->setGeometry((width() - s.width()) / 2, (height_ - s.height()) / 2, s.width(), s.height());
}

void GradientButton::changeEvent(QEvent* e) {
    // Shadow, fill and text colour all depend on the enabled state, so a change of it needs a
    // repaint.
    if (e->type() == QEvent::EnabledChange) updateShadow();
    QAbstractButton::changeEvent(e);
}

void GradientButton::updateShadow() { update(); }

void GradientButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, width(), height_);
    const double rad = CorvantaAuthMetrics::buttonRadius;
    QPainterPath path;
    path.addRoundedRect(r, rad, rad);
    const bool on = isEnabled();
    if (on) {
        // Two indigo shadows: a tight one and a wide soft one.
        for (int i = 1; i <= 5; ++i) {
            QPainterPath s;
            // The sides go from 3 px inside the button at i = 1 to 1 px outside at i = 5, and the
            // bottom drops from 1.2 to 6 px, within the 8 px kept below.
            s.addRoundedRect(r.adjusted(4 - i, 4 + i * 0.6, -4 + i, i * 1.2), rad + i, rad + i);
            p.fillPath(s, QColor(79, 70, 229, 16));
        }
        p.fillPath(path, authBrandGradient(r));
        if (isDown()) p.fillPath(path, QColor(255, 255, 255, 40));
        else if (underMouse()) p.fillPath(path, QColor(255, 255, 255, 18));
    } else {
        p.fillPath(path, CorvantaColors::color(CorvantaAuthColors::disabledButton));
    }
    if (hasFocus() && on) {
        p.setPen(QPen(QColor(255, 255, 255, 150), 1.5));
        p.drawPath(QPainterPath(path).translated(0, 0));
    }
    // The ring is a child widget and shows on top of the background painted so far, in place of
    // label and arrow.
    if (busy_) return;
    // The label followed by a small arrow, centred.
    const QFont f = corvantaBodyFont(15, QFont::Bold);
    const QFont iconFont = corvantaIconFont(17);
    const QFontMetricsF fm(f), im(iconFont);
    const QString arrow = lucideGlyph(LucideIcons::arrowRight);
    const double tw = fm.horizontalAdvance(label_), iw = im.horizontalAdvance(arrow), gap = 8;
    // Label, gap and arrow are centred as one block: at width 240, with a label of 100 and an
    // arrow of 17, x is 57.5 and the arrow starts at 165.5.
    const double x = (width() - tw - gap - iw) / 2;
    const QColor c = on ? QColor(Qt::white) : CorvantaColors::color(CorvantaColors::slate);
    p.setPen(c);
    p.setFont(f);
    p.drawText(QRectF(x, 0, tw + 1, height_), Qt::AlignVCenter | Qt::AlignLeft, label_);
    p.setFont(iconFont);
    p.drawText(QRectF(x + tw + gap, 0, iw + 1, height_), Qt::AlignVCenter | Qt::AlignLeft, arrow);
}

// ---------------------------------------------------------------- text buttons

namespace {
// An icon of 0 means none. Otherwise it takes 20 px, a 16 px cell and a 4 px gap; sizeHint() and
// paintEvent() must agree on that number and on the font, or the text no longer fits.
class AuthTextButton : public QAbstractButton {
public:
    AuthTextButton(const QString& text, char32_t icon, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(corvantaBodyFont(13, QFont::Bold));
        const int iw = icon_ ? 20 : 0;
        // A 60 px text with an icon asks for 60 + 20 + 16 = 96, which leaves 8 px on either side
        // when painted.
        return {fm.horizontalAdvance(text()) + iw + 16, 34};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = isEnabled() ? CorvantaColors::color(CorvantaColors::indigo)
                                     : CorvantaColors::color(CorvantaColors::slateLight);
        if (isEnabled() && (underMouse() || hasFocus())) {
            QPainterPath bg;
            bg.addRoundedRect(QRectF(rect()), 10, 10);
            p.fillPath(bg, CorvantaColors::withOpacity(CorvantaColors::indigo, isDown() ? 0.14 : 0.07));
        }
        const QFont f = corvantaBodyFont(13, QFont::Bold);
        const QFontMetricsF fm(f);
        const double tw = fm.horizontalAdvance(text());
        const double iw = icon_ ? 20 : 0;
        const double x = (width() - tw - iw) / 2;
        p.setPen(c);
        if (icon_) {
            p.setFont(corvantaIconFont(14));
            p.drawText(QRectF(x, 0, 16, height()), Qt::AlignCenter, lucideGlyph(icon_));
        }
        p.setFont(f);
        p.drawText(QRectF(x + iw, 0, tw + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    char32_t icon_;
};
} // namespace

// The button's class is local to this source file, so callers get it as a QAbstractButton and
// change its text through setAuthTextButtonText().
QAbstractButton* authTextButton(const QString& text, char32_t icon, const QString& objectName, QWidget* parent) {
    auto* b = new AuthTextButton(text, icon, parent);
    b->setObjectName(objectName);
    return b;
}

void setAuthTextButtonText(QAbstractButton* button, const QString& text) {
    button->setText(text);
    // sizeHint() measures the text, so a new text changes the width the layout has to grant.
    button->updateGeometry();
    button->update();
}
