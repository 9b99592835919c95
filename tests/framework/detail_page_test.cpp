// The detail page's body follows the page's width: the grid's columns change
// at 500 px, and the body's column never stays wider than the page.
#include "app/kit/detail_page.h"
#include "app/widgets/corvanta_box.h"
#include "core/locale/locale_controller.h"
#include "ui_kit/kit_test_support.h"

#include <QVBoxLayout>

namespace {
std::unique_ptr<DetailPage<int>> detailPageWithGrid() {
    DetailPage<int>::Setup s;
    s.name = QStringLiteral("sized");
    s.load = [](QObject*, std::function<void(std::optional<int>)> done) { done(7); };
    s.title = [](const int&) { return QStringLiteral("Record"); };
    s.build = [](DetailBody& body, const int&, DetailPage<int>*) {
        body.grid({{Tr3::untranslated(u"A"), "1"}, {Tr3::untranslated(u"B"), "2"}, {Tr3::untranslated(u"C"), "3"}});
    };
    return std::make_unique<DetailPage<int>>(std::move(s));
}
} // namespace

TEST_F(KitTest, DetailBodyFollowsThePageWidthShownOrHidden) {
    auto page = detailPageWithGrid();
    auto columns = [&] { return page->findChild<QWidget*>("detailGrid")->property("columns").toInt(); };
    auto fitsThePage = [&] { return page->findChild<QWidget*>("sizedColumn")->width() <= page->width() - 32; };
    struct Step {
        int width;
        bool hiddenWhileResized;
        int columns;
    };
    for (const Step& step : {Step{900, false, 2}, Step{620, false, 2}, Step{420, false, 1}, Step{880, false, 2},
                             Step{560, true, 2}, Step{380, true, 1}}) {
        SCOPED_TRACE(step.width);
        if (step.hiddenWhileResized) page->hide();
        page->resize(step.width, 700);
        page->show();
        QApplication::processEvents();
        EXPECT_EQ(columns(), step.columns);
        EXPECT_TRUE(fitsThePage());
    }
}

TEST_F(KitTest, DetailTabsBuildEachPageOnFirstShowAndKeepTheChoiceAcrossAReload) {
    QMap<QString, int> builds;
    DetailPage<int>::Setup s;
    s.name = QStringLiteral("tabbed");
    s.load = [](QObject*, std::function<void(std::optional<int>)> done) { done(1); };
    s.title = [](const int&) { return QStringLiteral("Boutique"); };
    s.build = [&builds](DetailBody& body, const int&, DetailPage<int>*) {
        QList<DetailTab> tabs;
        for (const char* key : {"overview", "stock", "team"}) {
            tabs << DetailTab{QLatin1String(key), Tr3::untranslated(key == QLatin1String("team") ? u"RH & Équipe" : u"Onglet"), 0,
                              [&builds, key](DetailBody& tab) {
                                  ++builds[QLatin1String(key)];
                                  tab.section(Tr3::untranslated(u"Infos"), {{Tr3::untranslated(u"Clé"), QLatin1String(key)}});
                              }};
        }
        body.tabs(QStringLiteral("shop"), tabs);
    };
    auto page = std::make_unique<DetailPage<int>>(std::move(s));
    page->resize(900, 700);
    page->show();
    QApplication::processEvents();
    auto pageOf = [&](const char* key) { return page->findChild<QWidget*>(QStringLiteral("shopTabPage_") + key); };
    EXPECT_EQ(builds.value("overview"), 1);
    EXPECT_EQ(builds.value("stock"), 0) << "a tab not yet shown is not built";
    EXPECT_EQ(builds.value("team"), 0);

    auto* team = page->findChild<CorvantaButton*>("shopTab_team");
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->caption(), "RH & Équipe");
    clickWidget(team);
    EXPECT_EQ(builds.value("team"), 1);
    EXPECT_TRUE(pageOf("team")->isVisible());
    EXPECT_FALSE(pageOf("overview")->isVisible());
    clickWidget(page->findChild<QPushButton*>("shopTab_overview"));
    clickWidget(team);
    EXPECT_EQ(builds.value("team"), 1) << "a tab shown again is not built again";
    EXPECT_EQ(builds.value("overview"), 1);

    // The keyboard: Left from "team" chooses "stock".
    auto* bar = page->findChild<QWidget*>("shopTabs");
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(builds.value("stock"), 1);
    EXPECT_TRUE(pageOf("stock")->isVisible());

    // A reload builds the body anew on the tab chosen, and only that one.
    builds.clear();
    page->reload();
    QApplication::processEvents();
    EXPECT_EQ(builds.value("stock"), 1);
    EXPECT_EQ(builds.value("overview"), 0);
    EXPECT_TRUE(pageOf("stock")->isVisible());
}

// A section's "label : value" line follows the language's punctuation: French
// puts a space before the colon, English and Turkish do not.
TEST_F(KitTest, DetailSectionLinesWriteTheColonTheLanguagesWay) {
    const struct {
        const char* code;
        const char* line;
    } cases[] = {{"fr_FR", "SKU : AB-1"}, {"en_US", "SKU: AB-1"}, {"tr_TR", "SKU: AB-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.code), false);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        DetailBody body(column, 600);
        QWidget* card = body.section(Tr3::untranslated(u"Infos"), {{Tr3::untranslated(u"SKU"), QStringLiteral("AB-1")}});
        ASSERT_NE(card, nullptr);
        auto* line = card->findChild<CorvantaText*>(QStringLiteral("detailLine0"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString::fromUtf8(c.line));
    }
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
}
