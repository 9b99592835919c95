// What a keyboard user who listens to a screen reader meets going round the
// sign-in with Tab: every stop says what it is, and the round comes back.
#include "app/auth/auth_welcome_screen.h"
#include "app/theme/accessible_names.h"
#include "core/locale/locale_controller.h"
#include "support/test_environment.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
TEST(TabStops, EveryStopOfTheSignInSaysWhatItIs) {
    resetTestEnvironment();
    // Each width lays the sign-in out its own way (the carousel, the header's
    // language button), and each language names the stops anew.
    const struct {
        QSize size;
        const char* language;
    } cases[] = {{{1280, 720}, "en_US"}, {{800, 600}, "fr_FR"}, {{400, 720}, "tr_TR"}, {{1280, 720}, "tr_TR"}, {{800, 600}, "en_US"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(c.size.width()).arg(c.size.height()).arg(c.language).toStdString());
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.language), false);
        QWidget window;
        window.resize(c.size);
        auto* welcome = new AuthWelcomeScreen;
        welcome->setParent(&window);
        welcome->setGeometry(window.rect());
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::qWait(100);

        QStringList unnamed;
        QList<QWidget*> stops;
        for (int i = 0; i < 80; ++i) {
            QWidget* from = QApplication::focusWidget();
            QTest::keyClick(from ? from : &window, Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now) continue;
            if (!stops.isEmpty() && now == stops.first()) break; // round the chain
            if (stops.contains(now)) continue;
            stops << now;
            if (spokenAccessibleName(now).trimmed().isEmpty())
                unnamed << QStringLiteral("%1 (%2)").arg(now->objectName(), QString::fromLatin1(now->metaObject()->className()));
        }
        EXPECT_GE(stops.size(), 3) << "e-mail, password and the sign-in button at least";
        EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(u", ").toStdString();
    }
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
}
} // namespace
