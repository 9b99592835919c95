// The list page's chrome: the hero, the figure strip the screen feeds, the
// floating primary action, the pushed page's back and refresh bar, and one
// chip row per chip filter; and the filters sheet on the sheet frame.
#include "app/kit/card_delegate.h"
#include "app/kit/chip.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/sheet_frame.h"
#include "app/theme/lucide_icons.h"
#include "support/language_texts.h"
#include "app/widgets/corvanta_box.h"
#include "ui_kit/kit_test_support.h"

#include <QCheckBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>

namespace {
// Drives a list screen of made-up rows through its optional parts: hero, figure strip, floating
// button, back bar, chip rows and filters sheet. The fetch never answers by itself: it records the
// query and parks the callback, and the test delivers a result or a failure when it chooses. This
// lets a test look at the screen before, between and after answers. Widgets are found by object
// names built on the screen's name, "chrome", so changing that name breaks the lookups.
struct ChromeRow {
    qint64 id = 0;
    QString name;
};

class ListChromeTest : public KitTest {
protected:
    // Gives the smallest working configuration, which each test extends before building the list.
    // The fetch captures the fixture, so a list must not fetch after the fixture is gone.
    ListScreen<ChromeRow>::Setup setup() {
        ListScreen<ChromeRow>::Setup s;
        s.name = QStringLiteral("chrome");
        s.title = testTr3(u"Receipts", u"Réceptions", u"Girişler");
        s.subtitle = testTr3(u"Goods in", u"Marchandises reçues", u"Gelen mallar");
        s.search = testTr3(u"Search", u"Rechercher", u"Ara");
        s.pageSize = 10;
        // The query and its callback are stored together, but only the callback is removed when
        // answered.
        s.fetch = [this](const ListQuery& q, QObject*, PageDone<ChromeRow> done) {
            queries << q;
            pending << done;
        };
        s.card = [](const ChromeRow& r) { return RowCard{r.name, QStringLiteral("#%1").arg(r.id)}; };
        s.id = [](const ChromeRow& r) { return r.id; };
        return s;
    }
    // Shows the list at once, because the isVisible() checks need a shown window; the caller owns
    // the result.
    std::unique_ptr<ListScreen<ChromeRow>> make(ListScreen<ChromeRow>::Setup s, QSize size = {800, 600}) {
        auto list = std::make_unique<ListScreen<ChromeRow>>(std::move(s));
        list->resize(size);
        list->show();
        return list;
    }
    // Answers the oldest waiting fetch, so one must be pending. Rows are numbered from 1:
    // answer(3) gives ids 1 to 3, "Row 1" to "Row 3". It reports that no more rows follow, so the
    // list has no next page to ask for. Events are processed before returning so that the tests
    // see the updated widgets.
    void answer(int rows, std::optional<QJsonObject> options = std::nullopt) {
        PageResult<ChromeRow> r;
        for (int k = 0; k < rows; ++k) r.rows << ChromeRow{k + 1, QStringLiteral("Row %1").arg(k + 1)};
        r.hasMore = false;
        r.options = std::move(options);
        pending.takeFirst()(r);
        QApplication::processEvents();
    }
    // Fails the oldest waiting fetch; like an answer, it uses up one pending callback.
    void fail() {
        pending.takeFirst()(PageResult<ChromeRow>::failure(QStringLiteral("down")));
        QApplication::processEvents();
    }
    // Without a name it collects the texts of all CorvantaText descendants, otherwise only of
    // those with that object name.
    static QStringList texts(const QWidget* in, const QString& name = {}) {
        QStringList out;
        for (auto* t : in->findChildren<CorvantaText*>(name)) out << t->text();
        return out;
    }
    template <class W = QWidget>
    static W* named(QWidget* in, const QString& name) {
        // Gives null when no descendant has both the name and the type, which the tests also use
        // to prove that a part was not built.
        return in->findChild<W*>(name);
    }
    // Grows with each fetch and is never emptied, so its size counts the requests made so far, the
    // first load included.
    QList<ListQuery> queries;
    QList<PageDone<ChromeRow>> pending;
};
} // namespace

TEST_F(ListChromeTest, TheHeroCarriesTheTitlesAndTheScreenFeedsTheFigureStrip) {
    auto s = setup();
    s.hero = true;
    auto list = make(std::move(s));
    auto* hero = named(list.get(), "chromeHero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(named(list.get(), "chromeTitle"), nullptr) << "the hero replaces the plain title";
    // Only the first two texts are compared, title before subtitle, so other texts may follow them
    // in the hero.
    EXPECT_EQ(texts(hero).mid(0, 2), (QStringList{inLanguage("Receipts", "Réceptions", "Girişler"), inLanguage("Goods in", "Marchandises reçues", "Gelen mallar")}));
    EXPECT_NE(named(list.get(), "chromeRefresh"), nullptr);

    auto* strip = named(list.get(), "chromeKpis");
    ASSERT_NE(strip, nullptr);
    // The strip exists from the start but stays hidden until it is given figures.
    EXPECT_FALSE(strip->isVisible());
    answer(3);
    list->setStats({ListKpi{testTr3(u"Open", u"Ouvertes", u"Açık"), QStringLiteral("2"), LucideIcons::clock},
                    ListKpi{testTr3(u"Done", u"Terminées", u"Biten"), QStringLiteral("1"), LucideIcons::check}});
    QApplication::processEvents();
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(texts(strip, "listKpiValue"), (QStringList{"2", "1"}));
    // New figures update the tiles in place; none hides the strip.
    list->setStats({ListKpi{testTr3(u"Open", u"Ouvertes", u"Açık"), QStringLiteral("5"), LucideIcons::clock}});
    QApplication::processEvents();
    EXPECT_EQ(texts(strip, "listKpiValue"), (QStringList{"5"}));
    list->setStats({});
    QApplication::processEvents();
    EXPECT_FALSE(strip->isVisible());

    list->setTitle(testTr3(u"Receipt 12", u"Réception 12", u"Giriş 12"), {});
    QApplication::processEvents();
    // The hero is looked up again because the old pointer need not survive a title change.
    hero = named(list.get(), "chromeHero");
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(texts(hero).contains(inLanguage("Receipt 12", "Réception 12", "Giriş 12")));
}

TEST_F(ListChromeTest, TheFloatingActionShowsOverAnAnsweredListNeverCoversTheLastRowAndRunsOnce) {
    int runs = 0;
    auto s = setup();
    s.floating = ListScreenBase::Create{testTr3(u"New", u"Nouvelle", u"Yeni"), LucideIcons::plus, [&](ListScreenBase*) { ++runs; }};
    auto list = make(std::move(s));
    auto* fab = named<QPushButton>(list.get(), "chromeFab");
    ASSERT_NE(fab, nullptr);
    EXPECT_FALSE(fab->isVisible()) << "not over the first spinner";
    fail();
    EXPECT_FALSE(fab->isVisible()) << "not over a failed first load";
    // Retry must start a new fetch: the failed one has left the queue, and the answer below needs
    // a waiting callback.
    clickWidget(named(list.get(), "chromeRetry"));
    answer(30);
    ASSERT_TRUE(fab->isVisible());
    for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        list->resize(size);
        QApplication::processEvents();
        // The button and the last row are both brought into the list's coordinates, as
        // visualRect() counts from the viewport's corner.
        const QRect fabRect(fab->mapTo(list.get(), QPoint(0, 0)), fab->size());
        EXPECT_TRUE(list->rect().contains(fabRect)) << size.width();
        // Scrolled to the end, the last row ends above the button.
        list->view()->scrollToBottom();
        QApplication::processEvents();
        const QModelIndex last = list->view()->model()->index(list->rowCount() - 1, 0);
        const QRect lastRect = list->view()->visualRect(last).translated(list->view()->viewport()->mapTo(list.get(), QPoint(0, 0)));
        EXPECT_LE(lastRect.bottom(), fabRect.top()) << size.width();
    }
    clickWidget(fab);
    EXPECT_EQ(runs, 1);
    // Hiding and showing act at once: no events are processed before the checks.
    list->setFloatingHidden(true);
    EXPECT_FALSE(fab->isVisible());
    list->setFloatingHidden(false);
    EXPECT_TRUE(fab->isVisible());
    // An empty answer still offers it: the first record is created from there.
    list->reload();
    answer(0);
    EXPECT_TRUE(fab->isVisible());
}

// The hero's overline when asked for; a floating button that a narrow page
// puts at the bottom left, a wider one at the bottom right.
TEST_F(ListChromeTest, TheHeroTakesAnOverlineAndTheFloatingActionMovesLeftOnANarrowPage) {
    auto s = setup();
    s.hero = true;
    s.heroOverline = Tr3::untranslated(u"CORVANTA");
    s.floating = ListScreenBase::Create{testTr3(u"New", u"Nouveau", u"Yeni"), LucideIcons::plus, [](ListScreenBase*) {}};
    // The limit is exclusive: 519 puts the button at the left, 520 still at the right.
    s.floatingLeftBelow = 520;
    auto list = make(std::move(s));
    answer(3);
    EXPECT_EQ(texts(named(list.get(), "chromeHero"), "chromeHeroOverline"), QStringList{"CORVANTA"});
    auto* fab = named<QPushButton>(list.get(), "chromeFab");
    ASSERT_TRUE(fab && fab->isVisible());
    // The widths cross the limit downwards and back up, so the button must also return to the
    // right.
    for (const int width : {800, 519, 400, 520}) {
        SCOPED_TRACE(width);
        list->resize(width, 600);
        QApplication::processEvents();
        // QRect::right() is the last pixel inside, hence the extra 1: with an inset of 16 on an
        // 800 px page it would be 783.
        const int inset = CorvantaSpace::pagePadding(width);
        if (width < 520) EXPECT_EQ(fab->x(), inset);
        else EXPECT_EQ(fab->geometry().right(), width - inset - 1);
    }
    auto plain = setup();
    plain.floating = ListScreenBase::Create{testTr3(u"New", u"Nouveau", u"Yeni"), LucideIcons::plus, [](ListScreenBase*) {}};
    // This page is narrower than 520 but sets no limit, so the button stays at the right.
    auto other = make(std::move(plain), {400, 600});
    // Both lists share the fixture's queue; the first was already answered, so this reply goes to
    // the second.
    answer(1);
    auto* right = named<QPushButton>(other.get(), "chromeFab");
    EXPECT_EQ(right->geometry().right(), 400 - CorvantaSpace::pagePadding(400) - 1) << "at the right unless asked";
}

// A list's own buttons stand on its hero, read in the interface language, and
// run what the list gave them.
TEST_F(ListChromeTest, TheHerosButtonsAreTheListsAndRunWhatItGave) {
    auto s = setup();
    s.hero = true;
    int runs = 0;
    s.heroActions = {{QStringLiteral("chromeProgramme"), testTr3(u"Programme", u"Programme", u"Program"),
                      LucideIcons::gift, false, [&runs] { ++runs; }}};
    auto list = make(std::move(s));
    answer(1);
    auto* hero = named(list.get(), "chromeHero");
    ASSERT_NE(hero, nullptr);
    auto* button = hero->findChild<QPushButton*>("chromeProgramme");
    ASSERT_TRUE(button && button->isVisible());
    // The English and French captions are the same word, so the plain literal holds in either
    // language.
    EXPECT_EQ(button->text(), "Programme");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(runs, 1);
    auto plain = setup();
    plain.hero = true;
    auto other = make(std::move(plain));
    answer(1);
    EXPECT_TRUE(named(other.get(), "chromeHero")->findChildren<QPushButton*>().isEmpty()) << "no buttons unless given";
}

// Asked for, a narrow page gives the search field a line of its own and puts
// the buttons of its row under it at the right; a wider one keeps one row.
TEST_F(ListChromeTest, OnANarrowPageTheSearchTakesALineAboveItsButtons) {
    auto s = setup();
    s.filters = {FilterSpec::choice(QStringLiteral("state"), testTr3(u"State", u"État", u"Durum"),
                                    {FilterOption{QStringLiteral("open"), testTr3(u"Open", u"Ouvert", u"Açık")}}, false)};
    s.searchAloneBelow = 520;
    auto list = make(std::move(s));
    answer(2);
    auto* search = named(list.get(), "chromeSearch");
    auto* filters = named(list.get(), "chromeFilters");
    ASSERT_TRUE(search && filters);
    // 519 and 520 test both sides of the limit, and the return to 400 shows that the row can be
    // split again after being joined.
    for (const int width : {800, 400, 519, 520, 400}) {
        SCOPED_TRACE(width);
        list->resize(width, 600);
        QApplication::processEvents();
        // The field and the button are measured in the list's coordinates, so they compare
        // directly whatever their parents are.
        const QRect field(search->mapTo(list.get(), QPoint(0, 0)), search->size());
        const QRect button(filters->mapTo(list.get(), QPoint(0, 0)), filters->size());
        if (width < 520) {
            EXPECT_LE(field.bottom(), button.top()) << "the field above the button";
            // The line may lose at most the two page margins, which a field sharing its row with
            // the button would exceed.
            EXPECT_GE(field.width(), width - 2 * CorvantaSpace::xl) << "the whole line";
            EXPECT_EQ(button.right(), field.right()) << "the button at the right";
        } else {
            EXPECT_EQ(field.center().y(), button.center().y()) << "one row";
            EXPECT_LT(field.right(), button.left());
        }
    }
}

TEST_F(ListChromeTest, APushedListGoesBackByItsButtonOrEscapeAndRefreshesFromItsBar) {
    auto s = setup();
    s.backBar = true;
    // Held by a raw pointer because the page stack disposes of it; the QPointer turns null once
    // the page is destroyed.
    auto* list = new ListScreen<ChromeRow>(std::move(s));
    QPointer<QWidget> alive(list);
    // The list is not shown yet, so isVisible() would be false in any case; isVisibleTo() tells
    // whether the button itself is hidden.
    EXPECT_EQ(named(list, "chromeBack")->isVisibleTo(list), false) << "not pushed yet: nowhere to go back to";
    PageStack::push(nullptr, list);
    QApplication::processEvents();
    auto* back = named(list, "chromeBack");
    ASSERT_TRUE(back->isVisible());
    // Refresh is in the bar, not twice.
    EXPECT_EQ(list->findChildren<QWidget*>("chromeRefresh").size(), 1);
    EXPECT_TRUE(named(list, "chromeBackBar")->isAncestorOf(named(list, "chromeRefresh")));
    answer(2);
    clickWidget(named(list, "chromeRefresh"));
    // One query from the first load and one from the button.
    EXPECT_EQ(queries.size(), 2) << "refresh asks again";
    answer(2);
    QTest::keyClick(list, Qt::Key_Escape);
    // Waits with the event loop running, as the page need not be gone when the key press returns.
    QTRY_VERIFY(alive.isNull());

    auto s2 = setup();
    s2.backBar = true;
    // This one is left while its first fetch is still waiting, so going back must not depend on an
    // answer.
    auto* second = new ListScreen<ChromeRow>(std::move(s2));
    QPointer<QWidget> secondAlive(second);
    PageStack::push(nullptr, second);
    QApplication::processEvents();
    clickWidget(named(second, "chromeBack"));
    QTRY_VERIFY(secondAlive.isNull());
}

TEST_F(ListChromeTest, EveryChipFilterHasItsRowAndAFilterOptionsRowFillsFromTheAnswer) {
    auto s = setup();
    // The choices come from the "shops" array of the answer's options, so before an answer only
    // the "All" chip exists.
    auto shop = FilterSpec::fromMeta("shop_id", testTr3(u"Shop", u"Boutique", u"Mağaza"), "shops");
    shop.chips = true;
    s.filters = {FilterSpec::choice("status", testTr3(u"Status", u"Statut", u"Durum"),
                                    {{"open", testTr3(u"Open", u"Ouvertes", u"Açık")}, {"done", testTr3(u"Done", u"Terminées", u"Biten")}}),
                 shop};
    auto list = make(std::move(s));
    ASSERT_NE(named(list.get(), "chromeChips_status"), nullptr);
    ASSERT_NE(named(list.get(), "chromeChips_shop_id"), nullptr);
    EXPECT_NE(named(list.get(), "chromeChip_shop_id_all"), nullptr);
    EXPECT_EQ(named(list.get(), "chromeChip_shop_id_3"), nullptr) << "no shop known before the answer";
    // isHidden() reads the row's own state, whatever its parents show.
    EXPECT_TRUE(named(list.get(), "chromeChips_shop_id")->isHidden()) << "\"All\" alone is no choice";
    EXPECT_FALSE(named(list.get(), "chromeChips_status")->isHidden());
    // The ids are JSON numbers but become text in the chip names and filter values: shop 3 gives
    // chromeChip_shop_id_3 and "3".
    answer(2, QJsonObject{{"shops", QJsonArray{QJsonObject{{"id", 3}, {"name", "Nord"}}, QJsonObject{{"id", 4}, {"name", "Sud"}}}}});
    EXPECT_FALSE(named(list.get(), "chromeChips_shop_id")->isHidden());
    auto* nord = named<KitChip>(list.get(), "chromeChip_shop_id_3");
    ASSERT_NE(nord, nullptr);
    EXPECT_EQ(nord->labelText(), "Nord");
    EXPECT_GE(named(list.get(), "chromeChips_shop_id")->height(), nord->sizeHint().height())
        << "a row built from the answer is as tall as its chips as styled";

    // Chips of the status filter are named by value alone, while those of the shop filter carry
    // the key as well.
    clickWidget(named(list.get(), "chromeChip_open"));
    // Each press must start exactly one fetch; stopping here on a wrong count also keeps last()
    // from reading an older query.
    ASSERT_EQ(queries.size(), 2);
    EXPECT_EQ(queries.last().filters.value("status"), "open");
    answer(1);
    clickWidget(named(list.get(), "chromeChip_shop_id_3"));
    ASSERT_EQ(queries.size(), 3);
    EXPECT_EQ(queries.last().filters.value("status"), "open") << "a row sets its own filter only";
    EXPECT_EQ(queries.last().filters.value("shop_id"), "3");
    answer(1);
    // The selection is checked after the answer, so a refresh of the rows must not lose it.
    EXPECT_TRUE(named<KitChip>(list.get(), "chromeChip_open")->isSelected());
    EXPECT_TRUE(named<KitChip>(list.get(), "chromeChip_shop_id_3")->isSelected());
    EXPECT_FALSE(named<KitChip>(list.get(), "chromeChip_shop_id_all")->isSelected());
    clickWidget(named(list.get(), "chromeChip_shop_id_all"));
    // "All" clears only the shop; the status chosen earlier is still sent.
    EXPECT_TRUE(queries.last().filters.value("shop_id").isEmpty());
    EXPECT_EQ(queries.last().filters.value("status"), "open");
}

TEST_F(ListChromeTest, TheFiltersSheetIsASheetFrameWhoseResetClearsAndWhoseCloseKeepsTheFilters) {
    auto s = setup();
    s.filters = {FilterSpec::toggle("low", testTr3(u"Low stock", u"Stock bas", u"Düşük stok"))};
    auto list = make(std::move(s));
    answer(2);
    // Opens the sheet through its button and looks for the frame in the topmost modal route,
    // giving null if either is missing. It is called anew for each opening, since a frame from a
    // closed sheet must not be reused.
    auto openSheet = [&]() -> SheetFrame* {
        clickWidget(named(list.get(), "chromeFilters"));
        CorvantaModalRoute* route = CorvantaModalRoute::topmost(list->window());
        return route ? route->findChild<SheetFrame*>("chromeFiltersSheet") : nullptr;
    };
    SheetFrame* frame = openSheet();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->findChild<QWidget*>("chromeFiltersSheetBody")->isAncestorOf(frame->findChild<QCheckBox*>("chromeFilter_low")));
    // Ticking the box is followed by Apply, and the two together cost a single fetch: the count
    // goes from 1 to 2.
    frame->findChild<QCheckBox*>("chromeFilter_low")->setChecked(true);
    clickWidget(frame->findChild<QWidget*>("chromeFiltersApply"));
    QTRY_VERIFY(!CorvantaModalRoute::topmost(list->window()));
    ASSERT_EQ(queries.size(), 2);
    // A ticked toggle is sent as "1"; after a reset its value is empty.
    EXPECT_EQ(queries.last().filters.value("low"), "1");
    answer(1);

    frame = openSheet();
    ASSERT_NE(frame, nullptr);
    clickWidget(frame->findChild<QWidget*>("chromeFiltersSheetClose"));
    QTRY_VERIFY(!CorvantaModalRoute::topmost(list->window()));
    EXPECT_EQ(queries.size(), 2) << "closing chooses nothing";
    EXPECT_EQ(list->filterValues().value("low"), "1");

    frame = openSheet();
    ASSERT_NE(frame, nullptr);
    // A reopened sheet starts from the filters in force, so the applied tick is still there.
    EXPECT_TRUE(frame->findChild<QCheckBox*>("chromeFilter_low")->isChecked());
    // Reset needs no Apply: it closes the sheet and fetches at once, the third query.
    clickWidget(frame->findChild<QWidget*>("chromeFiltersReset"));
    QTRY_VERIFY(!CorvantaModalRoute::topmost(list->window()));
    ASSERT_EQ(queries.size(), 3);
    EXPECT_TRUE(queries.last().filters.value("low").isEmpty());
}
