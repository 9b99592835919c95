#pragma once

// What a shown tree breaks of the theme's styling: every field and scroll bar
// wears the theme's rules as the weakest of its sheets (so the focus, error
// and disabled borders reach it unless a sheet of its own or above says
// otherwise), and a widget the rules do not name, with no sheet of its own or
// above, is drawn by the plain style, never by the style-sheet style.
#include "app/theme/field_styling.h"

#include <QStringList>
#include <QStyle>
#include <QWidget>

inline bool drawnByStyleSheetStyle(const QWidget* w) { return qstrcmp(w->style()->metaObject()->className(), "QStyleSheetStyle") == 0; }

inline QStringList themeStylingFaults(QWidget* root) {
    QStringList out;
    QList<QWidget*> tree = root->findChildren<QWidget*>();
    tree.prepend(root);
    for (QWidget* w : tree) {
        // A sheet above written by the program, and one above at all (a
        // field's inner parts are under the sheet the field wears).
        bool sheetAbove = false;
        bool wornAbove = false;
        for (const QObject* o = w->parent(); o; o = o->parent()) {
            if (!o->isWidgetType()) continue;
            const auto* up = static_cast<const QWidget*>(o);
            sheetAbove = sheetAbove || !ownStyleSheet(up).isEmpty();
            wornAbove = wornAbove || !up->styleSheet().isEmpty();
        }
        const bool sheetOwn = !ownStyleSheet(w).isEmpty();
        const QString name = QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
        if (styledByFieldRules(w)) {
            if (!w->testAttribute(Qt::WA_WState_Polished)) continue; // dressed when polished
            if (!w->styleSheet().startsWith(themeRulesFor(w)) || !drawnByStyleSheetStyle(w))
                out << name + QStringLiteral(": does not wear the theme's field rules first");
            else if (!sheetAbove && !sheetOwn && w->styleSheet() != themeRulesFor(w))
                out << name + QStringLiteral(": wears more than the theme's rules with no sheet of its own or above");
        } else if (!wornAbove && !sheetOwn && drawnByStyleSheetStyle(w)) {
            out << name + QStringLiteral(": drawn by the style-sheet style though no rule names it");
        }
    }
    return out;
}
