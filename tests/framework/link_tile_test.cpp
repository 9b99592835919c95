// The link tile: the whole tile opens its screen, by mouse or keyboard, in
// either look; its texts follow the interface language.
#include "app/kit/link_tile.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "support/language_texts.h"
#include "ui_kit/kit_test_support.h"

#include <QVBoxLayout>

// Builds the tile in each look, presses it in three ways and counts the openings, then switches
// the language and reads its texts again. The count is checked once after the three presses, so a
// press that opens nothing or opens twice breaks the total.
TEST_F(KitTest, ALinkTileOpensFromAnywhereOnItAndFollowsTheLanguage) {
    using R = CorvantaRole;
    for (const KitLinkTile::Look look : {KitLinkTile::Look::tinted, KitLinkTile::Look::dark}) {
        SCOPED_TRACE(int(look));
        KitWindow w(800, 600);
        int opened = 0;
        auto* tile = new KitLinkTile({QStringLiteral("hubReview"), LucideIcons::star, testTr3(u"Rate the app", u"Noter l'app", u"Uygulamayı derecelendirin"),
                                      testTr3(u"Store reviews", u"Avis des stores", u"Mağaza yorumları"), look},
                                     [&] { ++opened; });
        auto* col = new QVBoxLayout(w.page);
        col->addWidget(tile);
        col->addStretch();
        w.settle();
        auto* title = tile->findChild<CorvantaText*>(QStringLiteral("hubReviewTitle"));
        auto* line = tile->findChild<CorvantaText*>(QStringLiteral("hubReviewLine"));
        ASSERT_TRUE(title && line);
        EXPECT_EQ(title->color(), R::color(look == KitLinkTile::Look::dark ? R::textOnAccent : R::textPrimary));
        // One press lands 4 px from the right edge and one at the middle of the second text; Space
        // then makes the third opening.
        QTest::mouseClick(tile, Qt::LeftButton, {}, QPoint(tile->width() - 4, tile->height() / 2));
        QTest::mouseClick(tile, Qt::LeftButton, {}, line->mapTo(tile, line->rect().center()));
        tile->setFocus(Qt::TabFocusReason);
        QTest::keyClick(tile, Qt::Key_Space);
        EXPECT_EQ(opened, 3);
        LocaleController::instance().setFromApiCode(QStringLiteral("tr_TR"), false);
        // The event is sent to the tile by hand, and the same text widgets must then show the
        // Turkish wording.
        QEvent change(QEvent::LanguageChange);
        QApplication::sendEvent(tile, &change);
        EXPECT_EQ(title->text(), "Uygulamayı derecelendirin");
        EXPECT_EQ(line->text(), "Mağaza yorumları");
        // The language outlives this pass of the loop, so it is set to French before the next look
        // is built.
        LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
        saveScreenshot(w.window.get(), QStringLiteral("kit_link_tile_%1").arg(look == KitLinkTile::Look::dark ? "dark" : "tinted"));
    }
}
