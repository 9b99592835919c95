// The detail page's body follows the page's width: the grid's columns change
// at 500 px, and the body's column never stays wider than the page.
#include "app/kit/detail_page.h"
#include "app/kit/record_page.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "core/locale/locale_controller.h"
#include "ui_kit/kit_test_support.h"

#include <utility>

#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace {
// The load answers inside the call itself, so the record is there as soon as the page asks for it.
// The record's value, 7, is ignored by both the title and the build.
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

// One page goes through all six widths, so each step starts from the layout the step before it
// left: 620 to 420 must drop a column and 420 to 880 must win it back. From 880 to 560 both
// layouts have two columns, so there only the width check could reveal a resize that was missed.
TEST_F(KitTest, DetailBodyFollowsThePageWidthShownOrHidden) {
    auto page = detailPageWithGrid();
    // The grid is looked up at each call, so one rebuilt by a resize is still the one read. A
    // missing "columns" property would read as 0, which matches no step.
    auto columns = [&] { return page->findChild<QWidget*>("detailGrid")->property("columns").toInt(); };
    // At a page width of 420 px, for example, the column may be at most 388 px wide.
    auto fitsThePage = [&] { return page->findChild<QWidget*>("sizedColumn")->width() <= page->width() - 32; };
    struct Step {
        int width;
        bool hiddenWhileResized;
        int columns;
    };
    for (const Step& step : {Step{900, false, 2}, Step{620, false, 2}, Step{420, false, 1}, Step{880, false, 2},
                             Step{560, true, 2}, Step{380, true, 1}}) {
        SCOPED_TRACE(step.width);
        // Qt holds back the resize event of a hidden widget until it is shown again, so these
        // steps take another path than a resize in plain view.
        if (step.hiddenWhileResized) page->hide();
        page->resize(step.width, 700);
        page->show();
        // Layout requests are posted, not run at once; without this turn of the event loop the
        // checks could read the geometry of the step before.
        QApplication::processEvents();
        EXPECT_EQ(columns(), step.columns);
        EXPECT_TRUE(fitsThePage());
    }
}

TEST_F(KitTest, DetailTabsBuildEachPageOnFirstShowAndKeepTheChoiceAcrossAReload) {
    // The build lambdas hold this map by reference, so it is declared before the page and outlives
    // it.
    QMap<QString, int> builds;
    DetailPage<int>::Setup s;
    s.name = QStringLiteral("tabbed");
    s.load = [](QObject*, std::function<void(std::optional<int>)> done) { done(1); };
    s.title = [](const int&) { return QStringLiteral("Boutique"); };
    s.build = [&builds](DetailBody& body, const int&, DetailPage<int>*) {
        QList<DetailTab> tabs;
        for (const char* key : {"overview", "stock", "team"}) {
            // The lambda copies the pointer `key`, not the loop variable, and the pointer leads to
            // a string literal, so it stays valid when a tab is built long after this loop has
            // ended.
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
    // The lookup runs at each call because a reload builds the body anew: a tab page found before
    // it must not be used after it.
    auto pageOf = [&](const char* key) { return page->findChild<QWidget*>(QStringLiteral("shopTabPage_") + key); };
    EXPECT_EQ(builds.value("overview"), 1);
    EXPECT_EQ(builds.value("stock"), 0) << "a tab not yet shown is not built";
    EXPECT_EQ(builds.value("team"), 0);

    auto* team = page->findChild<CorvantaButton*>("shopTab_team");
    ASSERT_NE(team, nullptr);
    // A single & in a Qt button's text marks a shortcut letter and is not drawn, so this label
    // shows whether the caption keeps its ampersand.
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
    // "stock" sits between the other two tabs and has not been shown so far, so this key press is
    // also its first build: its count goes from 0 to 1.
    QTest::keyClick(bar, Qt::Key_Left);
    EXPECT_EQ(builds.value("stock"), 1);
    EXPECT_TRUE(pageOf("stock")->isVisible());

    // A reload builds the body anew on the tab chosen, and only that one.
    builds.clear();
    page->reload();
    QApplication::processEvents();
    EXPECT_EQ(builds.value("stock"), 1);
    // The counts were cleared just before the reload and value() gives 0 for a missing key, so 0
    // here means "overview" was not built again, although it is the first tab.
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
        // The language is set before the body is built, and each case builds a new host, so the
        // line is composed in that language from the start; no language change event is involved.
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.code), false);
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        // A body needs no DetailPage around it: a layout to fill and a width are enough to test a
        // section alone.
        DetailBody body(column, 600);
        QWidget* card = body.section(Tr3::untranslated(u"Infos"), {{Tr3::untranslated(u"SKU"), QStringLiteral("AB-1")}});
        ASSERT_NE(card, nullptr);
        auto* line = card->findChild<CorvantaText*>(QStringLiteral("detailLine0"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->text(), QString::fromUtf8(c.line));
    }
    // The controller is one shared instance, so its language outlives the test; without this line
    // the loop would leave it in Turkish.
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
}

// A record page loads behind the detail page's states (spinner, the answer's
// error with Retry, the latest answer only) while its chrome, built once,
// keeps what the user typed across reloads; the figures, the count and the
// floating action follow the record held.
TEST_F(KitTest, RecordPageLoadsBehindTheDetailStatesAndKeepsItsChromeAcrossReloads) {
    // Answers are kept here instead of given, so the test decides when each load ends and in which
    // order. A text means failure and nullopt success, the reverse of DetailPage<int>, whose
    // nullopt is the failed load.
    QList<std::function<void(std::optional<QString>)>> pending;
    int searches = 0;
    auto* content = new QWidget;
    content->setObjectName("lines");
    RecordPage::Setup s;
    s.name = QStringLiteral("count");
    s.fallbackTitle = Tr3::untranslated(u"Inventaire");
    s.loadError = Tr3::untranslated(u"Introuvable");
    s.heroTitle = Tr3::untranslated(u"Inventaire");
    s.search = Tr3::untranslated(u"Rechercher");
    s.onSearch = [&searches] { ++searches; };
    s.sectionTitle = Tr3::untranslated(u"Lignes");
    s.floating = RecordPage::Floating{Tr3::untranslated(u"Ajouter"), 0, [] {}};
    s.content = content;
    s.load = [&pending](QObject*, std::function<void(std::optional<QString>)> done) { pending << std::move(done); };
    RecordPage page(std::move(s));
    page.resize(900, 700);
    page.show();
    QApplication::processEvents();
    // False covers both a widget that is hidden and one that does not exist, so a check for false
    // does not tell the two apart.
    auto visible = [&](const char* name) {
        auto* w = page.findChild<QWidget*>(QString::fromLatin1(name));
        return w && w->isVisible();
    };
    auto* fab = page.findChild<QWidget*>("countFab");
    ASSERT_NE(fab, nullptr);
    ASSERT_EQ(pending.size(), 1);
    EXPECT_TRUE(visible("countSpinner"));
    EXPECT_FALSE(fab->isVisible()) << "no action before a record is held";

    // A failed load shows the answer's text with Retry, never the chrome.
    pending.takeFirst()(QStringLiteral("Serveur indisponible"));
    QApplication::processEvents();
    EXPECT_TRUE(visible("countError"));
    EXPECT_EQ(page.errorText(), "Serveur indisponible");
    EXPECT_FALSE(visible("countSearch"));
    EXPECT_FALSE(fab->isVisible());
    clickWidget(page.findChild<QPushButton*>("countRetry"));
    // The first request was taken out of the list when it was answered, so the one found here is
    // the request Retry made.
    ASSERT_EQ(pending.size(), 1);
    // Title, figures and count are set while the load still runs and the error has just been on
    // screen; they must be in place once the success below brings up the chrome.
    page.setHero(Tr3::untranslated(u"INV-7"), Tr3::untranslated(u"Centre"));
    page.setFigures({{Tr3::untranslated(u"Lignes"), "3", 0, CorvantaRole::accent}, {Tr3::untranslated(u"Écarts"), "1", 0, CorvantaRole::markWarning}});
    page.setCount(3);
    pending.takeFirst()(std::nullopt);
    QApplication::processEvents();
    EXPECT_TRUE(visible("countSearch"));
    EXPECT_TRUE(visible("lines"));
    EXPECT_TRUE(fab->isVisible());
    EXPECT_EQ(page.findChild<CorvantaText*>("countTitle")->text(), "INV-7");
    EXPECT_EQ(page.findChild<CorvantaText*>("countCount")->text(), "3");
    QStringList values;
    // The search stays inside the figures block and goes by the object name the values share, so
    // labels such as "Lignes" are left out and the order of the figures is checked too.
    for (auto* v : page.findChild<QWidget*>("countFigures")->findChildren<CorvantaText*>("recordFigureValue")) values << v->text();
    EXPECT_EQ(values, (QStringList{"3", "1"}));

    auto* search = page.findChild<QLineEdit*>("countSearch");
    search->setFocus();
    QTest::keyClicks(search, "ab");
    EXPECT_EQ(searches, 2) << "each edit searches the lines held";

    // Two reloads: the first answer, late, is dropped; a failure of the latest
    // after a record was held shows the error; the typed search survives.
    QTest::keyClick(&page, Qt::Key_F5);
    clickWidget(page.findChild<QWidget*>("countAction_refresh"));
    ASSERT_EQ(pending.size(), 2);
    // The list keeps the order of asking, so `late` belongs to F5. The refresh button's success is
    // delivered first and F5's failure after it, which would put the error over the record if the
    // page took answers as they came.
    auto late = pending.takeFirst();
    pending.takeFirst()(std::nullopt);
    late(QStringLiteral("trop tard"));
    QApplication::processEvents();
    EXPECT_TRUE(visible("countSearch")) << "a stale failure never replaces the record shown";
    EXPECT_EQ(page.searchText(), "ab");
    // Comparing pointers proves that it is the same widget; a rebuilt field with its text copied
    // over would pass the check on the text but lose the caret and focus.
    EXPECT_EQ(page.findChild<QLineEdit*>("countSearch"), search) << "the chrome is kept, not built again";
    page.setFloatingHidden(true);
    EXPECT_FALSE(fab->isVisible());
    // An empty list hides the figures block but leaves the widget in place, which is why it can
    // still be found here.
    page.setFigures({});
    EXPECT_FALSE(page.findChild<QWidget*>("countFigures")->isVisible());
}

// A page with nothing to load shows at once with no refresh to offer, and a
// section count appears only once the page counts something.
TEST_F(KitTest, RecordPageWithNothingToLoadOffersNoRefreshAndNoCountUntilCounted) {
    RecordPage::Setup s;
    s.name = QStringLiteral("soon");
    s.heroTitle = Tr3::untranslated(u"Bientôt");
    s.sectionTitle = Tr3::untranslated(u"Modules");
    s.content = new QWidget;
    RecordPage page(std::move(s));
    page.resize(900, 700);
    page.show();
    // No load is set, so no answer can make the record held; the page has to reach that state by
    // itself, and the check polls while the event loop runs.
    QTRY_VERIFY(page.hasRecord());
    EXPECT_EQ(page.findChild<QWidget*>("soonAction_refresh"), nullptr);
    auto* count = page.findChild<CorvantaText*>("soonCount");
    ASSERT_NE(count, nullptr);
    EXPECT_FALSE(count->isVisible()) << "no \"0\" over a section with nothing counted";
    // Zero is a real count, different from never having counted: the label was hidden until this
    // call and must now show "0".
    page.setCount(0);
    EXPECT_TRUE(count->isVisible());
    EXPECT_EQ(count->text(), "0");
}

// The bar's title follows a change of the interface language like the page's
// own texts, without a reload.
TEST_F(KitTest, RecordPageBarTitleFollowsTheLanguage) {
    RecordPage::Setup s;
    s.name = QStringLiteral("lang");
    // The text depends on the language at the moment it is computed: "en" gives "Help" and any
    // other code "Aide".
    s.heroTitle = Tr3::computed([] { return LocaleController::instance().languageCode() == QStringLiteral("en") ? QStringLiteral("Help") : QStringLiteral("Aide"); });
    s.content = new QWidget;
    QWidget window;
    window.resize(900, 700);
    auto* page = new RecordPage(std::move(s), &window);
    window.show();
    auto* title = page->findChild<CorvantaText*>("langTitle");
    ASSERT_NE(title, nullptr);
    QTRY_COMPARE(title->text(), QStringLiteral("Aide"));
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    QEvent change(QEvent::LanguageChange);
    // QWidget passes a LanguageChange event on to its children, so sending it to the window is
    // enough to reach the page and its bar.
    QCoreApplication::sendEvent(&window, &change);
    QTRY_COMPARE(title->text(), QStringLiteral("Help"));
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
}

// A page closed before any record was held takes its chrome and content with it.
TEST_F(KitTest, RecordPageClosedBeforeARecordLeavesNothingBehind) {
    // A QPointer turns null when its widget is destroyed. It lives outside the block below, so it
    // can be read after the page has gone.
    QPointer<QWidget> content = new QWidget;
    {
        RecordPage::Setup s;
        s.name = QStringLiteral("never");
        s.search = Tr3::untranslated(u"Rechercher");
        s.content = content;
        // This load can only answer with a failure, and the page is never shown, so no record can
        // be held when the page is destroyed.
        s.load = [](QObject*, std::function<void(std::optional<QString>)> done) { done(QStringLiteral("Introuvable")); };
        RecordPage page(std::move(s));
        EXPECT_FALSE(page.hasRecord());
    }
    EXPECT_TRUE(content.isNull());
}

TEST_F(KitTest, DetailBodyTakesTheRoomOfASidePanelThatGoes) {
    DetailPage<int>::Setup s;
    s.name = QStringLiteral("sided");
    s.load = [](QObject*, std::function<void(std::optional<int>)> done) { done(7); };
    s.title = [](const int&) { return QStringLiteral("Record"); };
    s.build = [](DetailBody& body, const int&, DetailPage<int>*) { body.heading(0, QStringLiteral("Body")); };
    s.maxWidth = 1600;
    // The panel stands from this page width on; the 899 px step below is one pixel short of it and
    // must have none.
    s.sideFrom = 900;
    s.sideWidth = [](int) { return 280; };
    s.side = [](const int&, DetailPage<int>*) {
        auto* side = new QWidget;
        side->setObjectName(QStringLiteral("sidedPanel"));
        return side;
    };
    DetailPage<int> page(std::move(s));
    auto column = [&] { return page.findChild<QWidget*>("sidedColumn")->width(); };
    page.show();
    // Wider, narrower, wider, then narrower than the panel's width: the column always takes what the panel leaves.
    for (const auto& [width, panel] : {std::pair{1280, true}, std::pair{899, false}, std::pair{1280, true}, std::pair{800, false}}) {
        SCOPED_TRACE(width);
        page.resize(width, 700);
        QApplication::processEvents();
        EXPECT_EQ(page.findChild<QWidget*>("sidedPanel") != nullptr, panel);
        // With the panel, 1280 px leaves 1280 - 280 - 32 = 968 px; without it, 899 px leaves 867.
        // A column stuck at its former width would be 101 px off, well beyond the tolerance of 24.
        const int room = width - (panel ? 280 : 0) - 32;
        // The result is not used: after a timeout the check below fails by itself and prints both
        // widths.
        QTest::qWaitFor([&] { return qAbs(column() - room) <= 24; }, 2000);
        EXPECT_LE(qAbs(column() - room), 24) << "column " << column() << ", room " << room;
    }
}

// Rows in a page column: as tall as the rows they show (not as the empty
// block hidden behind them), and the empty block as tall as itself.
TEST_F(KitTest, RecordRowsAreAsTallAsThePageTheyShow) {
    QWidget window;
    window.resize(600, 900);
    auto* column = new QVBoxLayout(&window);
    auto* rows = new RecordRows(QStringLiteral("fit"), [](const QJsonObject& o) {
        RowCard c;
        c.title = o.value(u"name").toString();
        return c;
    }, {}, LucideIcons::package);
    rows->setEmpty(QStringLiteral("Nothing here yet, add the first one"), QStringLiteral("Add"), [] {});
    column->addWidget(rows);
    // The stretch takes the spare height of the 900 px window, so the height of the rows is the
    // one they ask for and not what is left over.
    column->addStretch(1);
    window.show();
    auto* list = rows->findChild<QWidget*>(QStringLiteral("fitList"));
    auto* empty = rows->findChild<QWidget*>(QStringLiteral("fitEmpty"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(empty, nullptr);

    rows->setRecords({QJsonObject{{"id", 1}, {"name", "One"}}, QJsonObject{{"id", 2}, {"name", "Two"}}});
    QTRY_VERIFY(list->isVisible());
    QTRY_COMPARE(rows->height(), list->height());
    // The equality above would also hold if rows and list were both stretched to the height of the
    // empty block; this check rules that out.
    EXPECT_LT(list->height(), empty->sizeHint().height() + 2 * CorvantaSpace::xl);

    rows->setRecords({});
    QTRY_VERIFY(empty->isVisible());
    QTRY_COMPARE(rows->height(), empty->sizeHint().height() + 2 * CorvantaSpace::xl);

    // Going back to one row after the empty block was on screen checks that its height is given up
    // again.
    rows->setRecords({QJsonObject{{"id", 3}, {"name", "Three"}}});
    QTRY_COMPARE(rows->height(), list->height());
}

// The bar's action buttons tell what they do in the language shown, each time it changes.
TEST_F(KitTest, RecordPageActionTooltipsFollowTheLanguage) {
    RecordPage::Setup s;
    s.name = QStringLiteral("tip");
    s.load = [](QObject*, std::function<void(std::optional<QString>)> done) { done(std::nullopt); };
    s.content = new QWidget;
    QWidget window;
    window.resize(900, 700);
    new RecordPage(std::move(s), &window);
    window.show();
    auto* refresh = window.findChild<QWidget*>(QStringLiteral("tipAction_refresh"));
    ASSERT_NE(refresh, nullptr);
    const struct {
        const char* code;
        const char* tooltip;
    } kTipLanguages[] = {{"fr_FR", "Actualiser"}, {"en_US", "Refresh"}, {"tr_TR", "Yenile"}, {"fr_FR", "Actualiser"}};
    // French comes first and last, so the return to a language already shown is checked, and the
    // shared controller ends in French without a separate reset.
    for (const auto& c : kTipLanguages) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.code), false);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&window, &change);
        QTRY_COMPARE(refresh->toolTip(), QString::fromUtf8(c.tooltip));
    }
}

// A page whose body opens on its own header shows the bar, with its title, only
// beside a failed load's error: the title is never shown twice.
TEST_F(KitTest, APageWithItsOwnHeaderShowsTheBarOnlyWithTheError) {
    std::function<void(std::optional<int>)> pending;
    DetailPage<int>::Setup s;
    s.name = QStringLiteral("headed");
    s.fallbackTitle = Tr3::untranslated(u"Alertes péremption");
    s.showBack = false;
    s.barWithRecord = false;
    s.load = [&pending](QObject*, std::function<void(std::optional<int>)> done) { pending = std::move(done); };
    s.title = [](const int&) { return QStringLiteral("Alertes péremption"); };
    s.build = [](DetailBody& body, const int&, DetailPage<int>*) { body.hero(QStringLiteral("Alertes péremption")); };
    auto page = std::make_unique<DetailPage<int>>(std::move(s));
    page->resize(800, 600);
    page->show();
    QApplication::processEvents();
    auto* bar = page->findChild<QWidget*>("headedBar");
    ASSERT_NE(bar, nullptr);
    struct Step { const char* what; std::optional<int> answer; bool bar; };
    for (const Step& step : {Step{"a failed load", std::nullopt, true}, Step{"a record held", 7, false}}) {
        SCOPED_TRACE(step.what);
        EXPECT_FALSE(bar->isVisible()) << "nothing but the spinner while loading";
        ASSERT_TRUE(pending);
        // The slot is emptied before the answer is given, so finding it filled in the second step
        // proves that reload() asked again.
        auto done = std::exchange(pending, {});
        done(step.answer);
        QApplication::processEvents();
        EXPECT_EQ(bar->isVisible(), step.bar);
        if (step.bar) {
            EXPECT_EQ(page->findChild<CorvantaText*>("headedTitle")->text(), "Alertes péremption");
            // This reload starts the load that the second step answers with 7; the error and its
            // bar must be gone before that answer comes.
            page->reload();
            QApplication::processEvents();
        }
    }
    // The bar's title and the hero carry the same words. With the record held only the hero's may
    // be visible; a bar still showing would make the count 2.
    int titles = 0;
    for (CorvantaText* t : page->findChildren<CorvantaText*>())
        if (t->isVisible() && t->text() == u"Alertes péremption") ++titles;
    EXPECT_EQ(titles, 1);
}
