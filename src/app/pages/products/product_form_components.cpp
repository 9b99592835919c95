/*
 * Provides the building blocks of the product form: labels, buttons, a step indicator, text
 * fields, toggle tiles and cards with a header. The parts report input through callbacks given at
 * creation, and the owner decides what happens next: a tapped step, tile or section header does
 * not change its own state. The stepper is redrawn by restyle(), which its setters call, while the
 * collapsible section and the highlight card are plain functions that take a finished child widget
 * and place it in a new card.
 */
#include "app/pages/products/product_form_components.h"

#include "app/kit/chip.h"
#include "app/kit/kit_card.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {
// Qt style sheets read an eight-digit colour as alpha first, which is what HexArgb writes; the
// alpha part is left out for opaque colours.
QString pfCss(QColor c) { return c.name(c.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb); }
QColor pfRole(QRgb role) { return CorvantaRole::color(role); }
// An icon of 0 means no icon and gives an empty text instead of a null character.
QString pfIconText(char32_t icon) { return icon ? QString::fromUcs4(&icon, 1) : QString(); }
// The colour is passed by value, so the caller's own colour keeps its alpha.
QColor pfTint(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}
} // namespace

QLabel* productFormLabel(const QString& text, int pixelSize, QFont::Weight weight, QColor color, QWidget* parent) {
    QLabel* l = kitLabel(text, corvantaBodyFont(pixelSize, weight), color, parent);
    l->setWordWrap(true);
    return l;
}

QLabel* productFormIcon(char32_t icon, int size, QColor color, QWidget* parent) {
    QLabel* l = kitLabel(pfIconText(icon), corvantaIconFont(size), color, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QPushButton* productFormButton(const QString& objectName, const QString& text, char32_t icon, bool filled,
                               QColor color, QWidget* parent) {
    // The kit's button: filled in the colour, or outlined with the colour's text.
    auto* b = new CorvantaButton(text, filled ? CorvantaButton::Look::filled : CorvantaButton::Look::outlined, color, parent);
    b->setObjectName(objectName);
    b->setMetrics(40, CorvantaShape::control, CorvantaFontSize::body, QFont::DemiBold);
    if (icon) b->setLeadingIcon(icon, 16);
    return b;
}

// ---------------------------------------------------------------- stepper

ProductFormStepper::ProductFormStepper(const QStringList& titles, std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), titles_(titles) {
    setObjectName(QStringLiteral("productFormStepper"));
    // Each title gets a cell with a circle above a caption, and the progress bar runs below the
    // whole row. The buttons are created blank; restyle() at the end gives them text, size and
    // colours.
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::sm, CorvantaSpace::lg, CorvantaSpace::sm);
    col->setSpacing(CorvantaSpace::sm);
    auto* row = new QHBoxLayout;
    row->setSpacing(CorvantaSpace::xs);
    // The number of cells is settled here. circles_ and labels_ are filled side by side, so index
    // i means the same step in both.
    for (int i = 0; i < titles_.size(); ++i) {
        auto* cell = new QVBoxLayout;
        cell->setSpacing(CorvantaSpace::xs);
        auto* circle = new QPushButton(this);
        circle->setObjectName(QStringLiteral("productFormStep%1").arg(i));
        circle->setCursor(Qt::PointingHandCursor);
        auto* label = new QPushButton(this);
        label->setObjectName(QStringLiteral("productFormStepTitle%1").arg(i));
        label->setFlat(true);
        label->setCursor(Qt::PointingHandCursor);
        // Circle and caption both report the zero-based index. The tap does not move the stepper:
        // the owner answers with setCurrent(), and can refuse by not calling it. onTap is called
        // without a test, so it must not be empty.
        connect(circle, &QPushButton::clicked, this, [onTap, i] { onTap(i); });
        connect(label, &QPushButton::clicked, this, [onTap, i] { onTap(i); });
        cell->addWidget(circle, 0, Qt::AlignHCenter);
        cell->addWidget(label, 0, Qt::AlignHCenter);
        row->addLayout(cell, 1);
        circles_ << circle;
        labels_ << label;
    }
    col->addLayout(row);
    bar_ = new QProgressBar(this);
    bar_->setObjectName(QStringLiteral("productFormProgress"));
    // Thousandths rather than a count of steps, so that the animation has values in between to
    // pass through.
    bar_->setRange(0, 1000);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(4);
    bar_->setStyleSheet(QStringLiteral("QProgressBar { background: %1; border: none; border-radius: 2px; }"
                                       " QProgressBar::chunk { background: %2; border-radius: 2px; }")
                            .arg(pfCss(pfRole(CorvantaRole::borderSubtle)), pfCss(pfRole(CorvantaRole::accent))));
    col->addWidget(bar_);
    restyle();
}

void ProductFormStepper::setCurrent(int step) {
    // Setting the same step again would otherwise restyle everything and start another animation.
    if (step == current_) return;
    current_ = step;
    restyle();
}

// Puts new texts on the existing cells without adding or removing one. The list should be as long
// as the first: a cell without a title goes blank, while progress() divides by the new length.
void ProductFormStepper::setTitles(const QStringList& titles) {
    titles_ = titles;
    restyle();
}

int ProductFormStepper::progress() const {
    // The current step counts as reached, so four steps give 250 on the first and 1000 on the
    // last. Multiplying before the integer division keeps the fraction: the first of three steps
    // gives 333, not 0. No titles give 0.
    return titles_.isEmpty() ? 0 : (current_ + 1) * 1000 / static_cast<int>(titles_.size());
}

// Brings the cells and the bar in line with current_ and titles_. Steps before the current one
// show a check mark on the accent colour, the current one is larger with a pale ring, and later
// ones show their number in muted colours.
void ProductFormStepper::restyle() {
    const QColor accent = pfRole(CorvantaRole::accent);
    for (int i = 0; i < circles_.size(); ++i) {
        const bool done = i < current_;
        const bool active = i == current_;
        // Half of this is the corner radius in the style sheet below, which turns the square
        // button into a circle: 17 for 34 px, 14 for 28 px. Changing the size elsewhere would
        // break the round shape.
        const int d = active ? 34 : 28;
        QPushButton* c = circles_[i];
        c->setFixedSize(d, d);
        // The check mark is a glyph of the icon font, so font and text have to switch together; a
        // number needs the body font.
        c->setFont(done ? corvantaIconFont(14) : corvantaBodyFont(CorvantaFontSize::label, QFont::Bold));
        c->setText(done ? pfIconText(LucideIcons::check) : QString::number(i + 1));
        // A done step shows only a check mark: its title names it.
        c->setToolTip(i < titles_.size() ? titles_[i] : QString());
        // The first arg() fills background and text colour together, then come radius and border.
        // The ring is the accent at an alpha of 70, written as an eight-digit colour by pfCss.
        c->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: %3px; border: %4; }")
                             .arg(done || active ? pfCss(accent) : pfCss(pfRole(CorvantaRole::surfaceSunken)),
                                  done || active ? QStringLiteral("white") : pfCss(pfRole(CorvantaRole::textMuted)))
                             .arg(d / 2)
                             .arg(active ? QStringLiteral("3px solid %1").arg(pfCss(pfTint(accent, 70)))
                                         : QStringLiteral("none")));
        QPushButton* l = labels_[i];
        l->setText(i < titles_.size() ? titles_[i] : QString());
        l->setFont(corvantaBodyFont(CorvantaFontSize::overline, active ? QFont::Bold : QFont::Normal));
        l->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
                             .arg(active ? pfCss(accent) : pfCss(pfRole(CorvantaRole::textMuted))));
    }
    // The bar owns the animation in case it is destroyed midway; otherwise the animation deletes
    // itself when it stops.
    auto* anim = new QPropertyAnimation(bar_, "value", bar_);
    anim->setDuration(400);
    anim->setEasingCurve(QEasingCurve::OutCubic);
    // Must be read before the setValue() at the end, or start and end would be equal and nothing
    // would move.
    anim->setStartValue(bar_->value());
    anim->setEndValue(progress());
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    bar_->setValue(progress()); // the end value at once for readers; the animation redraws the way there
}

// ---------------------------------------------------------------- hero

QWidget* productFormStepHero(char32_t icon, const QString& title, const QString& subtitle, QColor color,
                             QWidget* parent) {
    auto* card = new KitCard(parent);
    card->setObjectName(QStringLiteral("productFormStepHero"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    row->setSpacing(CorvantaSpace::md);
    // Aligned to the top so that the tile stays beside the title when the subtitle wraps over
    // several lines.
    row->addWidget(new KitIconTile(icon, CorvantaPalette::color(CorvantaPalette::white), color, 44, card), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::xxs);
    auto* t = productFormLabel(title, CorvantaFontSize::title2, QFont::ExtraBold, pfRole(CorvantaRole::textPrimary), card);
    t->setObjectName(QStringLiteral("productFormStepHeroTitle"));
    texts->addWidget(t);
    texts->addWidget(productFormLabel(subtitle, CorvantaFontSize::label, QFont::Normal, pfRole(CorvantaRole::textMuted), card));
    row->addLayout(texts, 1);
    return card;
}

// ---------------------------------------------------------------- field

ProductModernField::ProductModernField(const QString& objectName, const QString& label, const QString& value,
                                       std::function<void(const QString&)> onEdited,
                                       const ProductFieldOptions& options, QWidget* parent)
    : QWidget(parent) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::xs);
    // The caption the kit's form fields draw; the control is named after it.
    col->addWidget(kitLabel(label, CorvantaType::font(TypeStyle::label),
                            pfRole(options.enabled ? CorvantaRole::textBody : CorvantaRole::textSubtle), this));
    // The theme's field frame, as every input; a read-only field only reads muted.
    const QString muted = options.enabled ? QString() : QStringLiteral("{ color: %1; }").arg(pfCss(pfRole(CorvantaRole::textSubtle)));
    // A field has either box_ or line_, and text() and setText() test line_ to tell which. The
    // multi-line branch returns early and does not look at the integer, decimal and icon options.
    if (options.lines > 1) {
        box_ = new QPlainTextEdit(this);
        // Tab moves on to the next field of the form instead of typing a tab character.
        box_->setTabChangesFocus(true);
        box_->setObjectName(objectName);
        box_->setAccessibleName(label);
        box_->setPlainText(value);
        box_->setPlaceholderText(options.hint);
        box_->setReadOnly(!options.enabled);
        // The lines asked for inside the theme's padding.
        box_->setFixedHeight(box_->fontMetrics().lineSpacing() * options.lines + 2 * (CorvantaFieldStyle::paddingV + 1));
        // The muted rule was built without a selector, so each branch puts its own widget class in
        // front.
        if (!muted.isEmpty()) box_->setStyleSheet(QStringLiteral("QPlainTextEdit ") + muted);
        const int max = options.maxLength;
        // Connected after the first setPlainText, so the starting value is not reported as an
        // edit.
        connect(box_, &QPlainTextEdit::textChanged, this, [this, onEdited, max] {
            // QPlainTextEdit has no maximum length of its own, so the text is cut after the
            // change. A limit of 0 or less means none.
            if (max > 0 && box_->toPlainText().size() > max) {
                // Typing stops at the limit.
                const QSignalBlocker block(box_);
                // The signal is blocked because this call would otherwise enter the same handler
                // again. With a limit of 200, a paste that brings the text to 250 characters keeps
                // the first 200.
                box_->setPlainText(box_->toPlainText().left(max));
                // Replacing the text sends the caret to the start, so it is put back at the end.
                box_->moveCursor(QTextCursor::End);
            }
            // The blocker's scope has ended by now, so an overlong entry still leads to one
            // report, carrying the shortened text.
            if (onEdited && !box_->signalsBlocked()) onEdited(box_->toPlainText());
        });
        col->addWidget(box_);
        return;
    }
    line_ = new QLineEdit(value, this);
    line_->setObjectName(objectName);
    line_->setAccessibleName(label);
    line_->setPlaceholderText(options.hint);
    line_->setReadOnly(!options.enabled);
    if (options.maxLength > 0) line_->setMaxLength(options.maxLength);
    // These patterns limit which characters can be typed, not whether the result is a number: an
    // empty field, a lone "-" and, for decimals, "1,,2" all pass. The reader of the text has to
    // parse and check it. If both options are set, integer wins.
    if (options.integer)
        line_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*-?\\d*\\s*")), line_));
    else if (options.decimal)
        line_->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\s*-?[\\d.,]*\\s*")), line_));
    if (options.icon) {
        QPixmap pm(18, 18);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paintCorvantaIcon(p, QRectF(0, 0, 18, 18), options.icon, 16, pfRole(CorvantaRole::textMuted));
        // The painter must let go of the pixmap before the icon is made from it.
        p.end();
        line_->addAction(QIcon(pm), QLineEdit::LeadingPosition);
    }
    if (!muted.isEmpty()) line_->setStyleSheet(QStringLiteral("QLineEdit ") + muted);
    // textEdited reports typing but not setText(), so the owner can fill the field without hearing
    // back its own value.
    if (onEdited) connect(line_, &QLineEdit::textEdited, this, [onEdited](const QString& t) { onEdited(t); });
    col->addWidget(line_);
}

QString ProductModernField::text() const { return line_ ? line_->text() : box_->toPlainText(); }

void ProductModernField::setText(const QString& text) {
    if (line_) {
        line_->setText(text); // textEdited is not sent for this
        return;
    }
    // textChanged, unlike textEdited, also fires for changes made by code, so it is blocked to
    // keep both kinds of field silent here. The length cut sits in that same handler and is
    // skipped too, so the caller has to keep to the limit.
    const QSignalBlocker block(box_);
    box_->setPlainText(text);
}

// ---------------------------------------------------------------- toggle tile

ProductToggleTile::ProductToggleTile(const QString& objectName, const QString& title, const QString& subtitle,
                                     bool value, std::function<void(bool)> onChanged, char32_t icon, QWidget* parent)
    : QWidget(parent), value_(value), onChanged_(std::move(onChanged)) {
    setObjectName(objectName);
    setCursor(Qt::PointingHandCursor);
    // The state given at creation decides icon colour, outline and check mark together, so the
    // three agree.
    const QColor tone = value ? pfRole(CorvantaRole::accent) : pfRole(CorvantaRole::textSubtle);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The kit's card, outlined in the accent while on; the tile takes the clicks.
    auto* card = new KitCard(this);
    if (value) card->setOutline(pfTint(tone, 120), 1);
    // This covers the card's children too, checkbox included. Mouse events therefore reach the
    // tile itself, and a click on the switch is reported once, not twice.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md);
    row->setSpacing(CorvantaSpace::md);
    row->addWidget(productFormIcon(icon, 20, tone, card));
    auto* texts = new QVBoxLayout;
    texts->addWidget(productFormLabel(title, CorvantaFontSize::body, QFont::Bold, pfRole(CorvantaRole::textPrimary), card));
    texts->addWidget(productFormLabel(subtitle, CorvantaFontSize::caption, QFont::Normal, pfRole(CorvantaRole::textMuted), card));
    row->addLayout(texts, 1);
    check_ = new QCheckBox(card);
    check_->setObjectName(objectName + QStringLiteral("Switch"));
    check_->setChecked(value);
    // The tile takes the mouse; the switch is what the keyboard and a screen reader toggle.
    connect(check_, &QCheckBox::clicked, this, [this](bool on) {
        // clicked comes from the user and not from setChecked(), and it carries the state after
        // the change, the same meaning as the value sent by mouseReleaseEvent.
        if (onChanged_) onChanged_(on);
    });
    row->addWidget(check_);
}

void ProductToggleTile::mouseReleaseEvent(QMouseEvent* e) {
    // Counts a click on release and inside the tile, so dragging off before letting go cancels it.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint())) return;
    // Sends the wanted state and leaves value_ as it is; showing the new state is up to the owner.
    // A tile that was off reports true.
    if (onChanged_) onChanged_(!value_);
}

// ---------------------------------------------------------------- collapsible and highlight

namespace {
// A plain widget that acts as a button, so that it can hold a layout of labels, a badge and a
// chevron. It follows the tile's rule of a left-button release inside its bounds, and an empty
// callback simply makes it inert.
class PfTapHeader : public QWidget {
public:
    PfTapHeader(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    }

private:
    std::function<void()> onTap_;
};
} // namespace

QWidget* productFormCollapsibleSection(const QString& objectName, const QString& title, const QString& subtitle,
                                       bool expanded, std::function<void()> onToggle, QWidget* child, char32_t icon,
                                       QColor color, const std::optional<QString>& badge, QWidget* parent) {
    // The expanded flag sets the chevron and the child's visibility once, at creation. A tap calls
    // onToggle and changes nothing here, so the caller has to rebuild the section or update it to
    // show the other state.
    auto* card = new KitCard(parent);
    card->setObjectName(objectName);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md, CorvantaSpace::md);
    col->setSpacing(CorvantaSpace::md);
    auto* header = new PfTapHeader(std::move(onToggle), card);
    header->setObjectName(objectName + QStringLiteral("Header"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::md);
    // Widgets in the header must go in through this helper. It makes them let the mouse through,
    // so that a tap on the title, badge or chevron lands on the header and not on the part under
    // the pointer.
    auto add = [&](QWidget* w, int stretch = 0) {
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(w, stretch);
    };
    add(productFormIcon(icon, 20, color, header));
    auto* texts = new QWidget(header);
    auto* tl = new QVBoxLayout(texts);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(CorvantaSpace::xxs);
    tl->addWidget(productFormLabel(title, CorvantaFontSize::body, QFont::Bold, pfRole(CorvantaRole::textPrimary), texts));
    tl->addWidget(productFormLabel(subtitle, CorvantaFontSize::caption, QFont::Normal, pfRole(CorvantaRole::textMuted), texts));
    // The texts take the spare width, which pushes badge and chevron to the right edge.
    add(texts, 1);
    if (badge) {
        // A count in the kit's chip, shown selected in the section's colour; the header takes the tap.
        auto* pill = new KitChip(Tr3::untranslated(*badge), {}, color.rgba(), KitChip::Look::outline, header);
        pill->setObjectName(objectName + QStringLiteral("Badge"));
        pill->setSelected(true);
        pill->setTapEnabled(false);
        add(pill);
    }
    auto* chevron = productFormIcon(expanded ? LucideIcons::chevronUp : LucideIcons::chevronDown, 18,
                                    pfRole(CorvantaRole::textMuted), header);
    add(chevron);
    col->addWidget(header);
    if (child) {
        // The card becomes the child's owner. Changing the parent hides a widget, so the
        // visibility has to be set after this call, not before.
        child->setParent(card);
        child->setVisible(expanded);
        col->addWidget(child);
    }
    return card;
}

QWidget* productFormHighlightCard(const QString& title, const QString& subtitle, QWidget* child, char32_t icon,
                                  QColor color, QWidget* parent) {
    // The kit's card wearing the colour as its left stripe and outline.
    auto* card = new KitCard(parent);
    card->setAccent(std::nullopt, color);
    // The same colour serves at three strengths: full for the stripe and the icon, alpha 60 for
    // the outline and alpha 30 behind the icon.
    card->setOutline(pfTint(color, 60), 1);
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg);
    col->setSpacing(CorvantaSpace::md);
    auto* row = new QHBoxLayout;
    row->setSpacing(CorvantaSpace::md);
    row->addWidget(new KitIconTile(icon, color, pfTint(color, 30), 32, card));
    auto* texts = new QVBoxLayout;
    texts->addWidget(productFormLabel(title, CorvantaFontSize::headline, QFont::ExtraBold, pfRole(CorvantaRole::textPrimary), card));
    texts->addWidget(productFormLabel(subtitle, CorvantaFontSize::caption, QFont::Normal, pfRole(CorvantaRole::textMuted), card));
    row->addLayout(texts, 1);
    col->addLayout(row);
    if (child) {
        // As in the collapsible section, the card takes ownership of the child; a null child
        // leaves a card with just its heading.
        child->setParent(card);
        col->addWidget(child);
    }
    return card;
}
