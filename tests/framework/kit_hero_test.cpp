// The kit's hero: from a page of 520 px its actions stand at the right of its
// texts, below they wrap under them and the overline goes, the page's width
// deciding (not the card's, inside the page's margins); an action runs once a
// press; the texts follow the language and a new title replaces the old one
// in place.
#include "app/kit/hero.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "support/screenshot.h"
#include "ui_kit/kit_test_support.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct HeroPage {
    KitWindow w;
    KitHero* hero = nullptr;
    int journal = 0, markAll = 0;
    explicit HeroPage(int width) : w(width, 400) {
        KitHero::Setup h;
        h.name = QStringLiteral("test");
        h.overline = Tr3::untranslated(u"CORVANTA");
        h.title = Tr3::untranslated(u"Centre d'alertes");
        h.line = Tr3::untranslated(u"Ruptures, seuils et péremptions.");
        h.gradient = CorvantaGradient::of({CorvantaPalette::amber500, CorvantaPalette::rose500});
        h.actions = {{QStringLiteral("testJournal"), Tr3::untranslated(u"Journal"), LucideIcons::history, false, [this] { ++journal; }},
                     {QStringLiteral("testMarkAll"), Tr3::untranslated(u"Tout vu"), LucideIcons::checkCheck, true, [this] { ++markAll; }}};
        hero = new KitHero(std::move(h), w.page);
        // The card inside the page's margins: narrower than the page.
        auto* col = new QVBoxLayout(w.page);
        col->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl, CorvantaSpace::lg);
        col->addWidget(hero);
        col->addStretch(1);
        w.settle();
    }
    QRect at(const QString& name) const {
        auto* widget = w.page->findChild<QWidget*>(name);
        return widget ? QRect(widget->mapTo(w.page, QPoint()), widget->size()) : QRect();
    }
};
} // namespace

TEST_F(KitTest, AHeroPutsItsActionsBesideItsTextsFromA520PixelPageAndWrapsThemUnder) {
    struct Case {
        int page;
        bool compact;
    } cases[] = {{1280, false}, {800, false}, {520, false}, {519, true}, {360, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        HeroPage p(c.page);
        ASSERT_EQ(p.w.page->width(), c.page);
        if (c.page == 520) EXPECT_LT(p.hero->width(), KitHero::compactBelow) << "the card is narrower: the page decides";
        EXPECT_EQ(p.hero->isCompact(), c.compact);
        EXPECT_EQ(p.w.page->findChild<QWidget*>("testHeroOverline")->isVisible(), !c.compact);
        const QRect texts = p.at("testHeroTexts"), buttons = p.at("testHeroButtons");
        if (c.compact) {
            EXPECT_GT(buttons.top(), texts.bottom()) << "the actions under the texts";
        } else {
            EXPECT_GT(buttons.left(), texts.left() + texts.width() / 2) << "the actions at the right";
            EXPECT_LT(buttons.top(), texts.bottom()) << "beside the texts, not under them";
        }
        const QRect card = p.at("testHero");
        for (const char* name : {"testJournal", "testMarkAll"}) {
            EXPECT_TRUE(card.contains(p.at(QLatin1String(name)))) << name << " inside the card";
            EXPECT_FALSE(p.at(QLatin1String(name)).intersects(texts)) << name << " clear of the texts";
        }
        if (c.page == 1280 || c.page == 360) saveScreenshot(p.w.window.get(), QStringLiteral("kit_hero_%1").arg(c.page));
    }
    // The page narrowed and widened again: the arrangement follows it.
    HeroPage p(1280);
    p.w.window->resize(400, 400);
    p.w.page->resize(400, 400);
    p.w.settle();
    EXPECT_TRUE(p.hero->isCompact());
    p.w.page->resize(900, 400);
    p.w.settle();
    EXPECT_FALSE(p.hero->isCompact());
    EXPECT_TRUE(p.w.page->findChild<QWidget*>("testHeroOverline")->isVisible());
}

TEST_F(KitTest, AHeroRunsAnActionOnceAPressAndItsTextsFollowTheLanguage) {
    HeroPage p(800);
    clickWidget(p.hero->action(QStringLiteral("testMarkAll")));
    EXPECT_EQ(p.markAll, 1);
    EXPECT_EQ(p.journal, 0);
    clickWidget(p.hero->action(QStringLiteral("testJournal")));
    EXPECT_EQ(p.journal, 1);
    EXPECT_EQ(p.hero->action(QStringLiteral("none")), nullptr);

    // A language change shows each text and caption again in the new language.
    QString language = QStringLiteral("fr");
    KitHero::Setup h;
    h.name = QStringLiteral("lang");
    h.title = Tr3::computed([&] { return language == u"fr" ? QStringLiteral("Ventes") : QStringLiteral("Sales"); });
    h.actions = {{QStringLiteral("langPos"), Tr3::computed([&] { return language == u"fr" ? QStringLiteral("Caisse") : QStringLiteral("Till"); }),
                  LucideIcons::shoppingCart, false, {}}};
    KitHero hero(std::move(h), nullptr);
    auto* title = hero.findChild<CorvantaText*>("langHeroTitle");
    EXPECT_EQ(title->text(), "Ventes");
    EXPECT_FALSE(hero.findChild<QWidget*>("langHeroLine")->isVisibleTo(&hero)) << "no line, none shown";
    EXPECT_EQ(hero.findChild<QWidget*>("langHeroOverline"), nullptr);
    language = QStringLiteral("en");
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(&hero, &change);
    EXPECT_EQ(title->text(), "Sales");
    EXPECT_EQ(hero.action(QStringLiteral("langPos"))->text(), "Till");

    // A new title takes the old one's place: the same card, the same text widget.
    hero.setTexts(Tr3::untranslated(u"Vente 12"), Tr3::untranslated(u"Payée"));
    EXPECT_EQ(hero.findChild<CorvantaText*>("langHeroTitle"), title);
    EXPECT_EQ(title->text(), "Vente 12");
    EXPECT_EQ(hero.findChild<CorvantaText*>("langHeroLine")->text(), "Payée");
    EXPECT_TRUE(hero.findChild<QWidget*>("langHeroLine")->isVisibleTo(&hero));
}
