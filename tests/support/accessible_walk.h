#pragma once

// What a screen reader finds walking a screen's accessible tree (as it reads
// it through AT-SPI): the controls it reaches without a name that says
// something, and those whose role misstates what they do.
#include "app/theme/accessible_names.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>

namespace accessible_walk {
struct Heard {
    QStringList unnamed, wrongRole;
    QStringList unnamedDialogs; // a sheet or dialog announced without a name
    QStringList unstated;       // a choice that does not say whether it is the chosen one
    QList<QWidget*> reached;    // every control heard, in the tree's order
};

// Client is what AT-SPI announces as "filler".
inline bool fillerRole(QAccessible::Role r) {
    return r == QAccessible::Client || r == QAccessible::NoRole;
}

inline bool controlRole(QAccessible::Role r) {
    switch (r) {
    case QAccessible::Button: case QAccessible::ButtonMenu: case QAccessible::ButtonDropDown: case QAccessible::CheckBox:
    case QAccessible::RadioButton: case QAccessible::ComboBox: case QAccessible::EditableText: case QAccessible::SpinBox:
    case QAccessible::Slider: case QAccessible::PageTab: case QAccessible::Link: case QAccessible::MenuItem:
    case QAccessible::List: case QAccessible::Table: case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

inline bool isField(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QComboBox*>(w);
}

// A checkable button of an exclusive group, or a chip of a filter (one value at a time).
inline bool isExclusiveChoice(const QWidget* w) {
    if (w->inherits("KitChip")) return w->property("filterKey").isValid();
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    return b && b->isCheckable() && (b->autoExclusive() || (b->group() && b->group()->exclusive()));
}

// A tile or button its screen marks as chosen or not (a shop, a payment method).
inline bool isMarkedChoice(const QWidget* w) {
    return !w->inherits("KitChip") && w->property("selected").isValid() &&
           (w->inherits("CorvantaTapBox") || qobject_cast<const QAbstractButton*>(w)) && w->focusPolicy() != Qt::NoFocus;
}

inline void listen(QAccessibleInterface* iface, Heard& heard) {
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface* child = iface->child(i);
        if (!child || !child->isValid() || child->state().invisible) continue;
        auto* w = qobject_cast<QWidget*>(child->object());
        const QAccessible::Role role = child->role();
        if (w && role == QAccessible::Dialog && child->text(QAccessible::Name).trimmed().isEmpty())
            heard.unnamedDialogs << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
        // A link or an action chip opens something: it has no chosen state to tell.
        if (w && (isExclusiveChoice(w) || isMarkedChoice(w) || (w->inherits("KitChip") && w->property("choice").toBool())) &&
            !(child->state().checkable || child->state().selectable))
            heard.unstated << QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
        const bool tapBox = w && w->inherits("CorvantaTapBox") && w->focusPolicy() != Qt::NoFocus;
        // A scroll area Tab stops on is a control too: a screen reader says its name when it lands there.
        const bool tabStop = w && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isEnabled();
        const bool control = w && (needsAccessibleName(w) || tapBox || (controlRole(role) && !qobject_cast<QAbstractScrollArea*>(w)) ||
                                   qobject_cast<QAbstractItemView*>(w) || (qobject_cast<QAbstractScrollArea*>(w) && tabStop));
        if (control) {
            heard.reached << w;
            const QString what = QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
            const QString name = child->text(QAccessible::Name).trimmed();
            const bool glyph = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_PrivateUse || c.isSurrogate(); });
            const bool says = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetterOrNumber(); });
            const bool words = std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); });
            if (!says || glyph || (isField(w) && !words)) heard.unnamed << what;
            if (fillerRole(role) || (isExclusiveChoice(w) && role != QAccessible::RadioButton))
                heard.wrongRole << QStringLiteral("%1: role %2").arg(what).arg(int(role));
        }
        // An item view's children are its model's items, named by their data.
        if (!qobject_cast<QAbstractItemView*>(w)) listen(child, heard);
    }
}

inline Heard heardIn(QWidget* root) {
    Heard heard;
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(root)) listen(iface, heard);
    return heard;
}
} // namespace accessible_walk
