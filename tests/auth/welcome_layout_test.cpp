// The welcome screen's arrangement by width, its banner, and how it looks.
#include "auth_fixture.h"

#include "app/auth/auth_glass_card.h"
#include "app/auth/partners_carousel.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QScrollArea>

class WelcomeLayoutTest : public AuthFixture {};

TEST_F(WelcomeLayoutTest, ScreenshotsInThreeLanguages) {
    for (QSize size : {QSize(1280, 720), QSize(800, 600), QSize(420, 820)}) {
        for (const char* lang : {"fr_FR", "en_US", "tr_TR"}) {
            auto* screen = openWelcome(size);
            switchLanguage(QString::fromLatin1(lang));
            settle(8);
            const QString name = QStringLiteral("welcome_%1x%2_%3")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(QString::fromLatin1(lang).left(2));
            EXPECT_FALSE(saveScreenshot(nav.get(), name).isEmpty());
            (void)screen;
            nav.reset();
        }
    }
}
