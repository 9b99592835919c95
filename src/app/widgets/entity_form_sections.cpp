/*
 * Builds the parts of an entry form: a labelled field around a line edit, a section heading, and a
 * card that opens and closes. The field watches its line edit through an event filter and redraws
 * its box when focus or the enabled state changes. The card reports heading clicks through a
 * callback and changes only when setExpanded is called, which shows or hides the child at once and
 * animates just the chevron.
 */
#include "app/widgets/entity_form_sections.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/layout_builders.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTransform>
#include <QVariantAnimation>

EntityInputDecoration entityInputDecoration(const QString& label, const QString& hint, char32_t icon) {
    return EntityInputDecoration{label, hint, icon};
}

// Takes over the caller's line edit: it becomes a child of the box and is deleted with this field.
// Its own frame, background and border are switched off, so the outline seen is the box's, which
// restyle chooses.
EntityDecoratedField::EntityDecoratedField(QLineEdit* edit, const EntityInputDecoration& d, QWidget* parent)
    : QWidget(parent), edit_(edit) {
    auto* label = new CorvantaText(d.label, corvantaBodyFont(12, QFont::DemiBold), CorvantaColors::color(CorvantaColors::slate));
    label->setObjectName(QStringLiteral("entityFieldLabel"));
    box_ = new CorvantaBox;
    edit_->setParent(box_);
    edit_->setFrame(false);
    edit_->setPlaceholderText(d.hint);
    edit_->setStyleSheet(QStringLiteral("QLineEdit, QLineEdit:focus, QLineEdit:disabled { background: transparent; border: none; "
                                        "padding: 12px 0px; font-size: 14px; color: #0F172A; }"));
    auto* row = rowLayout({}, 10, {14, 0, 14, 0});
    // A zero icon leaves prefix_ null, which is what hasPrefixIcon reports, and the edit then
    // starts at the row's left margin.
    if (d.icon) {
        prefix_ = corvantaIcon(d.icon, 20, CorvantaColors::color(CorvantaColors::slateLight));
        prefix_->setObjectName(QStringLiteral("entityFieldPrefix"));
        row->addWidget(prefix_);
    }
    row->addWidget(edit_, 1);
    box_->setLayout(row);
    edit_->installEventFilter(this);
    setLayout(columnLayout({label, layoutSpace(6), box_}));
    restyle();
}

bool EntityDecoratedField::eventFilter(QObject* o, QEvent* e) {
    // The edit's state has already changed when these events arrive, so restyle can read it
    // directly. The event is passed on, as the edit still has to handle it.
    if (o == edit_ && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut || e->type() == QEvent::EnabledChange))
        restyle();
    return QWidget::eventFilter(o, e);
}

// The first match wins: disabled, focused, error, plain. A field marked with "error" therefore
// shows the 2 px indigo border while it has focus, and the 1 px danger border once focus leaves
// it.
void EntityDecoratedField::restyle() {
    CorvantaDecoration d = CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::pageBackground), CorvantaKitRadii::field);
    if (!edit_->isEnabled()) d.withBorder(corvantaAlpha(CorvantaColors::line, 0.6), 1);
    else if (edit_->hasFocus()) d.withBorder(CorvantaColors::color(CorvantaColors::indigo), 2);
    else if (edit_->property("error").toBool()) d.withBorder(CorvantaColors::color(CorvantaColors::danger), 1);
    else d.withBorder(CorvantaColors::color(CorvantaColors::line), 1);
    box_->setDecoration(d);
}

EntityFormSectionHeader::EntityFormSectionHeader(const QString& title, const QString& subtitle, char32_t icon, QWidget* parent)
    : QWidget(parent), hasSubtitle_(!subtitle.isEmpty()) {
    setObjectName(QStringLiteral("entitySectionHeader"));
    auto* t = new CorvantaText(title, corvantaTitleFont(14, QFont::ExtraBold), CorvantaColors::color(CorvantaColors::ink));
    auto* col = columnLayout({t});
    if (hasSubtitle_) col->addWidget(new CorvantaText(subtitle, corvantaBodyFont(11), CorvantaColors::color(CorvantaColors::slate)));
    // The icon is aligned to the top so that it stays beside the title when a subtitle makes the
    // column taller.
    setLayout(rowLayout({layoutItem(corvantaIcon(icon, 18, CorvantaColors::color(CorvantaColors::indigo)), 0, Qt::AlignTop),
                         layoutItem(layoutHost(col), 1)},
                        8, {0, 8, 0, 12}));
}

// The starting state is set without a call to onToggle. The child is placed in a host widget
// inside the card, and that host is what gets shown or hidden, so the child's own visibility flag
// is left alone.
EntityFormCollapsible::EntityFormCollapsible(const QString& title, const QString& subtitle, bool expanded,
                                             std::function<void()> onToggle, QWidget* child, char32_t icon, QWidget* parent)
    : QWidget(parent), expanded_(expanded), turns_(expanded ? 0.5 : 0) {
    setObjectName(QStringLiteral("entityCollapsible"));
    CorvantaDecoration d = CorvantaDecoration::filled(Qt::white, CorvantaKitRadii::collapsible);
    d.withBorder(CorvantaColors::color(CorvantaColors::line), 1);
    auto* card = new CorvantaBox(d);
    heading_ = new CorvantaTapBox(CorvantaDecoration::filled(Qt::transparent, CorvantaKitRadii::collapsible));
    heading_->setObjectName(QStringLiteral("collapsibleHeading"));
    auto* t = new CorvantaText(title, corvantaBodyFont(13, QFont::Bold), CorvantaColors::color(CorvantaColors::ink));
    auto* s = new CorvantaText(subtitle, corvantaBodyFont(10), CorvantaColors::color(CorvantaColors::slate));
    chevron_ = corvantaIcon(0xE06D, 18, CorvantaColors::color(CorvantaColors::slateLight));
    heading_->setLayout(rowLayout({layoutItem(corvantaIcon(icon, 18, CorvantaColors::color(CorvantaColors::slate)), 0, Qt::AlignVCenter),
                                   layoutItem(layoutHost(columnLayout({t, s}, 2)), 1), layoutItem(chevron_, 0, Qt::AlignVCenter)},
                                  10, {14, 12, 14, 12}));
    connect(heading_, &CorvantaTapBox::clicked, this, [onToggle] {
        // An empty callback is allowed; the heading then does nothing when clicked.
        if (onToggle) onToggle();
    });
    childHost_ = layoutHost(columnLayout({child}, 0, {14, 0, 14, 14}));
    childHost_->setVisible(expanded);
    card->setLayout(columnLayout({heading_, childHost_}));
    setLayout(columnLayout({card}, 0, {0, 0, 0, 12}));

    turn_ = new QVariantAnimation(this);
    turn_->setDuration(CorvantaKitMetrics::focusAnimationMs);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        turns_ = v.toDouble();
        // Draw the glyph turned: a rotated pixmap of the label's glyph.
        const int size = 18;
        // Twice the pixels at a device pixel ratio of 2: 36 x 36 pixels shown as 18 x 18, in which
        // the drawing below is measured.
        QPixmap pm(size * 2, size * 2);
        pm.setDevicePixelRatio(2);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // Rotation turns about the origin, so the origin is moved to the glyph's centre at (9, 9)
        // and back again. A value of 0.5 turns gives 180 degrees, 0.25 gives 90.
        p.translate(size / 2.0, size / 2.0);
        p.rotate(turns_ * 360);
        p.translate(-size / 2.0, -size / 2.0);
        p.setFont(corvantaIconFont(size));
        p.setPen(CorvantaColors::color(CorvantaColors::slateLight));
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, lucideGlyph(0xE06D));
        // The painter must let go of the pixmap before the label takes it.
        p.end();
        chevron_->setPixmap(pm);
    });
    turn_->setStartValue(turns_);
    turn_->setEndValue(turns_);
    if (expanded) {
        turn_->setDuration(0);
        turn_->start();
        // setExpanded sets no duration of its own, so a zero left here would make every later turn
        // a jump.
        turn_->setDuration(CorvantaKitMetrics::focusAnimationMs);
    }
}

void EntityFormCollapsible::setExpanded(bool expanded) {
    // A repeated call with the same state leaves a turn in progress undisturbed.
    if (expanded == expanded_) return;
    expanded_ = expanded;
    // The child is hidden, not deleted, so its fields keep what was typed in them while the card
    // is closed.
    childHost_->setVisible(expanded);
    turn_->stop();
    // Starts from the angle reached so far, so a toggle in mid-turn doesn't jump: closing at 0.2
    // turns runs from 0.2 back to 0, not from 0.5.
    turn_->setStartValue(turns_);
    turn_->setEndValue(expanded ? 0.5 : 0.0);
    turn_->start();
}
