// The body pieces take their look from the theme's roles, clearing a layout
// takes its widgets out of the tree at once (a rebuild never finds the old
// ones by name) even from the slot of one of them, and each snack wears its tone.
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "ui_kit/kit_test_support.h"

#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TEST(SheetParts, HeadingAndNoteWearTheirRoles) {
    auto* heading = sheetHeading(QStringLiteral("Contenu"));
    auto* note = sheetNote(QStringLiteral("Insérée dans le corps"));
    EXPECT_EQ(heading->color(), CorvantaRole::color(CorvantaRole::textPrimary));
    EXPECT_EQ(note->color(), CorvantaRole::color(CorvantaRole::textMuted));
    EXPECT_EQ(note->text(), QStringLiteral("Insérée dans le corps"));
    delete heading;
    delete note;
}

TEST(SheetParts, ClearingALayoutTakesItsWidgetsOutAtOnceEvenFromTheirOwnSlot) {
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* inner = new QHBoxLayout;
    auto* nested = new QPushButton(QStringLiteral("b"), &host);
    nested->setObjectName(QStringLiteral("nested"));
    inner->addWidget(nested);
    column->addLayout(inner);
    auto* button = new QPushButton(QStringLiteral("a"), &host);
    button->setObjectName(QStringLiteral("rebuild"));
    column->addWidget(button);
    QPointer<QPushButton> alive(button);
    QObject::connect(button, &QPushButton::clicked, &host, [column] { clearLayout(column); });
    button->click();
    EXPECT_EQ(host.findChild<QWidget*>(QStringLiteral("rebuild")), nullptr);
    EXPECT_EQ(host.findChild<QWidget*>(QStringLiteral("nested")), nullptr);
    EXPECT_EQ(column->count(), 0);
    EXPECT_FALSE(alive.isNull()) << "deleted later, not under its own slot";
    QTRY_VERIFY(alive.isNull());
}

TEST(SheetParts, EachSnackWearsItsTone) {
    QWidget window;
    window.resize(640, 480);
    window.show();
    Snack::failure(&window, QStringLiteral("Refusé"));
    ASSERT_NE(CorvantaSnackBar::current(&window), nullptr);
    EXPECT_EQ(CorvantaSnackBar::current(&window)->background(), CorvantaRole::color(CorvantaRole::snackError));
    Snack::success(&window, QStringLiteral("Envoyée"));
    EXPECT_EQ(CorvantaSnackBar::current(&window)->text(), QStringLiteral("Envoyée"));
    EXPECT_EQ(CorvantaSnackBar::current(&window)->background(), CorvantaRole::color(CorvantaRole::markSuccess));
    Snack::info(&window, QStringLiteral("Copié"));
    const QColor plain = CorvantaSnackBar::current(&window)->background();
    EXPECT_NE(plain, CorvantaRole::color(CorvantaRole::snackError)) << "the standard dark bar";
    EXPECT_NE(plain, CorvantaRole::color(CorvantaRole::markSuccess));
}
