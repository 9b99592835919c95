/*
 * Builds the shared parts of the point of sale's sheets: their presentation, a labelled input
 * field, a trailing text inside such a field, and the list of payment methods. posField joins its
 * own style rule with the one from posFieldPadding and returns the line edit, which a caller can
 * then hand to setPosFieldSuffix. The suffix label and the object that positions it are named
 * children of the edit, so a later call finds them again.
 */
#include "app/pages/pos/sheets/pos_sheet_support.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <cmath>

Sheet::Presentation posSheetPresentation(int maxWidth, bool dismissible) {
    return Sheet::Presentation{maxWidth, dismissible, 1.0};
}

QString posFieldPadding(const QString& focusColour) {
    // As the kit's search field: the focus ring thickens the border in place.
    return CorvantaStyle::themed(
        QStringLiteral("QLineEdit { padding: @space.smPlus @space.mdPlus; } QLineEdit:focus { border: 2px solid %1; }").arg(focusColour));
}

PosField posField(const QString& label, const QString& placeholder, const QString& objectName,
                  Qt::InputMethodHints hints, int fontSize, bool centred) {
    PosField f;
    f.label = new CorvantaText(label, corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), CorvantaColors::color(CorvantaColors::slate));
    f.label->setObjectName(objectName + QStringLiteral("Label"));
    f.edit = new QLineEdit;
    f.edit->setObjectName(objectName);
    f.edit->setPlaceholderText(placeholder);
    f.edit->setInputMethodHints(hints);
    // From a size of 20 up the field takes the extra-bold title font, below that the body font, so
    // the default of 15 gets the body font. The style sheet below sets size and weight again and
    // overrides setFont there, so both tests must keep the same limit.
    f.edit->setFont(fontSize >= 20 ? corvantaTitleFont(fontSize, QFont::ExtraBold) : corvantaBodyFont(fontSize));
    if (centred) f.edit->setAlignment(Qt::AlignCenter);
    const QString fill = QColor::fromRgba(CorvantaPosSheetColors::fieldFill).name();
    const QString line = QColor::fromRgba(CorvantaColors::line).name();
    const QString ink = QColor::fromRgba(CorvantaColors::ink).name();
    const QString accent = QColor::fromRgba(CorvantaColors::indigo).name();
    // arg() fills the lowest number still open, so the calls must keep this order: three colours
    // for %1 to %3, then radius, size and weight for %4 to %6.
    f.edit->setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 1px solid %2; border-radius: %4px; color: %3; "
                                         "font-size: %5px; font-weight: %6; }")
                              .arg(fill, line, ink)
                              .arg(CorvantaRadii::field)
                              .arg(fontSize)
                              .arg(fontSize >= 20 ? 800 : 400) +
                          posFieldPadding(accent));
    f.host = layoutHost(columnLayout({f.label, layoutSpace(6), f.edit}));
    return f;
}

void setPosFieldSuffix(QLineEdit* edit, const QString& suffix) {
    if (!edit) return;
    QLabel* tail = edit->findChild<QLabel*>(QStringLiteral("fieldSuffix"));
    if (!tail) {
        tail = new QLabel(edit);
        tail->setObjectName(QStringLiteral("fieldSuffix"));
        tail->setFont(corvantaTitleFont(CorvantaFontSize::lead, QFont::Bold));
        tail->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                .arg(QColor::fromRgba(CorvantaColors::slate).name()));
        // A click on the suffix falls through to the edit and places the caret.
        tail->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    tail->setText(suffix);
    tail->adjustSize();
    // Kept at the right edge as the field resizes.
    struct Placer : QObject {
        QLabel* tail;
        Placer(QLineEdit* e, QLabel* t) : QObject(e), tail(t) {}
        bool eventFilter(QObject* o, QEvent* ev) override {
            if (ev->type() == QEvent::Resize || ev->type() == QEvent::Show) {
                auto* e = static_cast<QWidget*>(o);
                // In a 300 px wide edit a 20 px tail starts at 264, which leaves 16 px to the
                // right edge.
                tail->move(e->width() - tail->width() - 16, (e->height() - tail->height()) / 2);
            }
            return false;
        }
    };
    // Placer has no Q_OBJECT, so it is looked up by object name. One per edit is enough, because
    // later calls reuse the same tail it points to.
    if (!edit->findChild<QObject*>(QStringLiteral("suffixPlacer"))) {
        auto* p = new Placer(edit, tail);
        p->setObjectName(QStringLiteral("suffixPlacer"));
        edit->installEventFilter(p);
    }
    // Typed text stops 8 px before the tail's width; this needs the size set by adjustSize above.
    edit->setTextMargins(0, 0, tail->width() + 8, 0);
}

// Built on the first call and kept until the program ends, so a caller may hold the reference.
const QList<PosPayMethod>& posPayMethods() {
    static const QList<PosPayMethod> methods{
        {QStringLiteral("cash"), LucideIcons::banknote, CorvantaPosSheetColors::cash},
        {QStringLiteral("card"), LucideIcons::creditCard, CorvantaPosSheetColors::card},
        {QStringLiteral("mobile_money"), LucideIcons::smartphone, CorvantaPosSheetColors::mobileMoney},
        {QStringLiteral("orange_money"), LucideIcons::smartphone, CorvantaPosSheetColors::orangeMoney},
        {QStringLiteral("bank_transfer"), LucideIcons::landmark, CorvantaPosSheetColors::bankTransfer},
        {QStringLiteral("check"), LucideIcons::fileCheck, CorvantaPosSheetColors::check},
    };
    return methods;
}
