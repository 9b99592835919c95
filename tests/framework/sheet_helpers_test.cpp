// The body pieces take their look from the theme's roles, clearing a layout
// takes its widgets out of the tree at once (a rebuild never finds the old
// ones by name) even from the slot of one of them, and each snack wears its tone.
#include "app/kit/sheet_helpers.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "support/screenshot.h"
#include "ui_kit/guarantee_support.h"
#include "ui_kit/kit_test_support.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QApplication>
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

// The question runs its answer only on the confirming button, and never for a
// page that closed while it was asked.
TEST(SheetParts, AQuestionRunsItsAnswerOnlyWhenConfirmedAndItsPageLives) {
    struct Case {
        const char* name;
        const char* press;    // the button pressed, or nullptr to dismiss
        bool closePageFirst;
        bool ran;
    };
    const Case cases[] = {
        {"confirmed", "confirmButton", false, true},
        {"cancelled", "cancelButton", false, false},
        {"dismissed", nullptr, false, false},
        {"page closed before the answer", "confirmButton", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(640, 480);
        window.show();
        auto* page = new QWidget(&window);
        page->show();
        bool ran = false;
        askToConfirm(page, {QStringLiteral("Supprimer ?"), QStringLiteral("Définitivement."), QStringLiteral("Supprimer"), {}, true},
                     [&ran] { ran = true; });
        QPushButton* button = nullptr;
        QTRY_VERIFY((button = window.findChild<QPushButton*>(QStringLiteral("confirmButton"))) != nullptr);
        EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("dialogMessage")) != nullptr, true);
        if (c.closePageFirst) delete page;
        if (c.press) {
            window.findChild<QPushButton*>(QString::fromLatin1(c.press))->click();
        } else {
            auto* dialog = window.findChild<QWidget*>(QStringLiteral("corvantaModernDialog"));
            ASSERT_NE(dialog, nullptr);
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
        QTest::qWait(50);
        QCoreApplication::processEvents();
        EXPECT_EQ(ran, c.ran);
    }
}

// A question with or without its message: every text whole, no block over another, at both window sizes.
TEST(SheetParts, AQuestionShowsItsTitleAndButtonsWholeWithOrWithoutAMessage) {
    CorvantaModalRoute::setAnimationsEnabled(false);
    for (const QString& message : {QString(), QStringLiteral("Le brouillon sera perdu.")}) {
        for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2").arg(message.isEmpty() ? QStringLiteral("no message") : message).arg(size.width()).toStdString());
            QWidget window;
            window.resize(size);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            askToConfirm(&window, {QStringLiteral("Supprimer cette remise accordée au client fidèle ?"), message, QStringLiteral("Supprimer"), {}, true}, [] {});
            for (int i = 0; i < 4; ++i) QApplication::processEvents();
            CorvantaModalRoute* route = CorvantaModalRoute::topmost(&window);
            ASSERT_NE(route, nullptr);
            saveScreenshot(&window, QStringLiteral("kit_confirm_%1_%2x%3").arg(message.isEmpty() ? "bare" : "message").arg(size.width()).arg(size.height()));
            EXPECT_EQ(layoutFaults(route), QStringList()) << layoutFaults(route).join("\n").toStdString();
            for (QPushButton* b : route->findChildren<QPushButton*>())
                if (b->isVisible()) EXPECT_TRUE(reachable(b, &window)) << b->text().toStdString();
            route->closeWithoutValue();
            QApplication::processEvents();
        }
    }
    CorvantaModalRoute::setAnimationsEnabled(true);
}

// One question per opener, by either door into it: asked again while it is
// open (a second press of its button), the open one comes forward and no
// second one stacks up, so a "yes" runs the deed once; once answered, the
// next press asks again. Another opener, or another question, asks its own.
TEST(SheetParts, AQuestionAskedAgainWhileOpenBringsTheOpenOneForward) {
    CorvantaModalRoute::setAnimationsEnabled(false);
    const QString title = QStringLiteral("Supprimer ?");
    struct Door {
        const char* name;
        std::function<void(QWidget*, const QString&, int*)> ask; // counts the deeds run
    };
    const Door doors[] = {
        {"askToConfirm",
         [](QWidget* from, const QString& t, int* done) {
             askToConfirm(from, {t, QStringLiteral("Définitivement."), QStringLiteral("Supprimer"), {}, true}, [done] { ++*done; });
         }},
        {"showCorvantaConfirmDialog",
         [](QWidget* from, const QString& t, int* done) {
             showCorvantaConfirmDialog(from, t, QStringLiteral("Supprimer"), [done](std::optional<bool> yes) {
                 if (yes.value_or(false)) ++*done;
             });
         }},
    };
    for (const Door& door : doors) {
        SCOPED_TRACE(door.name);
        QWidget window;
        window.resize(800, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        auto* page = new QWidget(&window);
        auto* other = new QWidget(&window);
        int deeds = 0;
        door.ask(page, title, &deeds);
        CorvantaModalRoute* first = CorvantaModalRoute::topmost(&window);
        ASSERT_NE(first, nullptr);
        // Something else of the window takes the focus, then the opener is pressed twice more.
        other->setFocusPolicy(Qt::StrongFocus);
        other->setFocus();
        door.ask(page, title, &deeds);
        door.ask(page, title, &deeds);
        QApplication::processEvents();
        EXPECT_EQ(CorvantaModalRoute::openRoutes(&window).size(), 1);
        EXPECT_EQ(CorvantaModalRoute::topmost(&window), first);
        EXPECT_TRUE(window.focusWidget() && first->isAncestorOf(window.focusWidget()));
        first->findChild<QPushButton*>(QStringLiteral("confirmButton"))->click();
        QApplication::processEvents();
        EXPECT_EQ(deeds, 1) << "one yes, one deed";
        EXPECT_TRUE(CorvantaModalRoute::openRoutes(&window).isEmpty());
        // Answered: the next press asks again.
        door.ask(page, title, &deeds);
        ASSERT_EQ(CorvantaModalRoute::openRoutes(&window).size(), 1);
        EXPECT_NE(CorvantaModalRoute::topmost(&window), first);
        // Another opener, another question: each their own.
        door.ask(other, title, &deeds);
        door.ask(page, QStringLiteral("Archiver ?"), &deeds);
        EXPECT_EQ(CorvantaModalRoute::openRoutes(&window).size(), 3);
        for (CorvantaModalRoute* r : CorvantaModalRoute::openRoutes(&window)) r->closeWithoutValue();
        QApplication::processEvents();
        EXPECT_EQ(deeds, 1);
    }
    CorvantaModalRoute::setAnimationsEnabled(true);
}
