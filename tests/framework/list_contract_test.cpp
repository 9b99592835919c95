// The contract every registered list screen keeps, run against the fake
// backend: the first request, empty, error and Retry, the next page near the
// end, a stale answer dropped, the search timing, the create guard; a whole
// list: one load, search and filters on the rows held, the latest load only;
// and the kit's whole-list pieces for JSON records.
#include "api/api_fixture.h"
#include "app/app_routes.h"
#include "app/kit/card_delegate.h"
#include "app/kit/chip.h"
#include "app/kit/figure_tile.h"
#include "app/kit/hero.h"
#include "app/kit/list_screen.h"
#include "app/kit/sheet_frame.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "framework/contract_support.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"
#include "ui_kit/guarantee_support.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>

namespace {
// Runs without a fixture, when the suite is given its parameters and again in the coverage test.
// The names come from the registry itself, so a newly registered list joins these tests by itself.
// The registry is emptied afterwards, so that SetUp() can register the screens afresh for its own
// test.
QStringList contractListNames() {
    AppRoutes::registerTenantScreens();
    const QStringList names = ScreenRegistry::listScreenNames();
    ScreenRegistry::resetForTesting();
    return names;
}

// One fixture serves one test on one registered list. The handler installed in SetUp() captures
// this and reads the fields below whenever it builds an answer, so a test steers the backend by
// assigning total, failing or tag between two requests, without installing another handler.
class ListContract : public ApiFixture, public ::testing::WithParamInterface<QString> {
protected:
    // The handlers are installed before the screen is made, because a list can send its first load
    // from its constructor, as ALoadTicketTellsTheLatestLoadsAnswer shows. Until the end of this
    // method list is null, which is why the handler tests it before asking for its config.
    void SetUp() override {
        ApiFixture::SetUp();
        CorvantaModalRoute::setAnimationsEnabled(false);
        withStoredCookie();
        restartClient();
        AppRoutes::registerTenantScreens();
        // A name with no entry would give a default wire with an empty path. The fatal assertion
        // ends SetUp() here, and GoogleTest then leaves the test body out but still calls
        // TearDown().
        ASSERT_TRUE(contractListWires().contains(GetParam())) << "no wire description for " << GetParam().toStdString();
        wire = contractListWires().value(GetParam());
        backend.on("GET", wire.path, [this](const RecordedRequest& r) {
            // A missing or unreadable number converts to 0, so a request without page counts as
            // page 1 and one without per_page as 20 rows. With page=2 and per_page=20 the answer
            // is built for the second twenty.
            const int page = qMax(1, r.queryValue("page").toInt());
            const int perPage = r.queryValue("per_page").toInt() > 0 ? r.queryValue("per_page").toInt() : 20;
            // Tested before the delays below, so a failing backend fails at once on this path. The
            // reads in wire.also have handlers of their own and keep succeeding.
            if (failing) return FakeResponse::json({{"success", false}, {"error", "Serveur indisponible"}}, 500);
            // A read that is no page (the choices a creation offers) while the choices load slowly.
            if (slowChoices && !r.query.hasQueryItem("page") && !(list && list->config().wholeList) && !wire.oneAnswer)
                return FakeResponse::json(wire.answer(1, 20, total, {})).after(400);
            // A whole list gets its total as the page size too: with total 12, one answer holds 12
            // rows. The body is built now, with the present total and tag, even when it is
            // delivered late, so a later change to those fields cannot alter an answer already on
            // its way.
            if (list && list->config().wholeList) {
                FakeResponse whole = FakeResponse::json(wire.answer(1, total, total, tag));
                // The counter drops at each load. Set to 1, it delays the next load (1 > 0) and
                // lets the one after it through at once (0 > 0 is false). It then goes below zero,
                // which still means no delay, until a test assigns it again.
                return slowLoads-- > 0 ? whole.after(600) : whole;
            }
            // The search text is handed to the wire description along with the page. The other
            // filters of a request are not looked at here, so any filter value gets the same rows.
            FakeResponse answer = FakeResponse::json(wire.answer(page, perPage, total, r.queryValue("q")));
            if (slowSearch.isEmpty() || r.queryValue("q") != slowSearch) return answer;
            return answer.after(600);
        });
        // Further paths the screen reads, each with a fixed answer. The answer is copied into its
        // lambda, because the iterator is gone by the time a request comes.
        for (auto it = wire.also.cbegin(); it != wire.also.cend(); ++it)
            backend.on("GET", it.key(), [this, answer = it.value()](const RecordedRequest&) {
                return slowChoices ? FakeResponse::json(answer).after(400) : FakeResponse::json(answer);
            });
        window = std::make_unique<QWidget>();
        window->resize(1000, 700);
        // A list, or a page dressing one.
        screen = ScreenRegistry::makeListScreen(GetParam());
        // The registered screen may be the list itself or a page holding it. From here on, screen
        // is what gets placed in the window, while list is what the tests question; the two
        // pointers can be equal.
        list = qobject_cast<ListScreenBase*>(screen);
        if (!list && screen) list = screen->findChild<ListScreenBase*>();
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override {
        // The window goes first, taking with it the screen that show() placed inside, so the
        // widgets are destroyed before the base fixture is taken down.
        window.reset();
        CorvantaModalRoute::setAnimationsEnabled(true);
        ApiFixture::TearDown();
    }
    // Can be called again after a resize, and has to be: the window has no layout, so the screen
    // keeps its old geometry until it is set here. On a repeated call setParent() finds the same
    // parent and does nothing.
    void show() {
        screen->setParent(window.get());
        screen->setGeometry(window->rect());
        window->show();
        (void)QTest::qWaitForWindowExposed(window.get());
    }
    // Runs the event loop until the controller reports no load, and returns false after 8 seconds.
    // The condition is tested before waiting, so with no load begun it returns at once; a request
    // expected later, after a typing pause for instance, needs a wait of its own.
    bool idle() { return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000); }
    // The list's path can also serve the choices of a creation, which carry no page parameter and
    // are left out here. Whole lists and one-answer lists send no page to tell by, so for them
    // each request on the path counts.
    QList<RecordedRequest> pageRequests() const {
        QList<RecordedRequest> out;
        for (const auto& r : backend.requestsTo(wire.path))
            if (r.query.hasQueryItem("page") || list->config().wholeList || wire.oneAnswer) out << r;
        return out;
    }
    // There are three kinds of list: paged, whole, and those whose wire has oneAnswer set. The
    // last kind is neither paged() nor whole(), so a test that skips whole lists still runs for
    // it.
    bool paged() const { return !list->config().wholeList && !wire.oneAnswer; }
    bool whole() const { return list->config().wholeList; }
    // Child widgets are found by the list's name plus a suffix, such as "Retry" or "Empty". The
    // result is null when the list has no such part, and many tests use that to skip.
    QWidget* named(const QString& suffix) const { return list->findChild<QWidget*>(list->name() + suffix); }

    ListWire wire;
    int total = 3;
    bool failing = false;
    // The search text whose answer comes 600 ms late; left empty, no search is delayed.
    QString slowSearch;
    bool slowChoices = false; // the reads a creation makes first answer late
    QString tag;       // whole lists: the rows' names
    int slowLoads = 0; // whole lists: this many next loads answer late
    // Owns the screen once show() has made it a child; screen and list below are plain pointers
    // into that tree.
    std::unique_ptr<QWidget> window;
    QWidget* screen = nullptr;
    ListScreenBase* list = nullptr;
};
} // namespace

TEST_P(ListContract, FirstRequestIsPageOneWithThePageSizeAndTheFilterOptions) {
    if (!paged()) GTEST_SKIP() << "not paged";
    show();
    ASSERT_TRUE(idle());
    ASSERT_FALSE(pageRequests().isEmpty());
    const auto first = pageRequests().first();
    EXPECT_EQ(first.queryValue("page"), "1");
    EXPECT_EQ(first.queryValue("per_page"), QString::number(list->config().pageSize));
    // An empty optionsParam marks a list that asks for no filter options with its rows, so there
    // is nothing to expect.
    if (!wire.optionsParam.isEmpty()) EXPECT_EQ(first.queryValue(wire.optionsParam), "1");
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_NE(named("List"), nullptr);
}

TEST_P(ListContract, EmptyIsEmptyAndAFailedFirstLoadIsAnErrorWithRetry) {
    total = 0;
    show();
    ASSERT_TRUE(idle());
    EXPECT_TRUE(named("Empty")->isVisible());
    EXPECT_FALSE(named("Error")->isVisible());
    failing = true;
    // Nothing is held at this point, so the failed reload has no rows to keep and must swap the
    // empty block for the error block.
    list->reload();
    ASSERT_TRUE(idle());
    EXPECT_TRUE(named("Error")->isVisible()) << "a failure is never shown as an empty list";
    EXPECT_FALSE(named("Empty")->isVisible());
    failing = false;
    total = 2;
    const int before = int(pageRequests().size());
    QTest::mouseClick(named("Retry"), Qt::LeftButton);
    ASSERT_TRUE(idle());
    // Exactly one request for one press: a Retry that asked twice would fail here even though the
    // rows came out right.
    ASSERT_EQ(pageRequests().size(), before + 1);
    if (paged()) EXPECT_EQ(pageRequests().last().queryValue("page"), "1");
    // The expected count goes through wire.shown(), because the rows on screen need not equal the
    // records sent.
    EXPECT_EQ(list->rowCount(), wire.shown(2));
}

// Two failures in a row are compared. A reload of the same query leaves true rows on screen, so
// they stay with a notice above them; after a change of query the held rows would answer another
// question, so they must go and the full error takes their place.
TEST_P(ListContract, AFailedReloadKeepsTheRowsOnlyForTheSameQueryAndSaysSo) {
    if (whole()) GTEST_SKIP() << "a whole list";
    show();
    ASSERT_TRUE(idle());
    ASSERT_EQ(list->rowCount(), wire.shown(3));
    failing = true;
    list->reload();
    ASSERT_TRUE(idle());
    EXPECT_EQ(list->rowCount(), wire.shown(3)) << "the same query: its rows stay";
    ASSERT_NE(named("ReloadError"), nullptr);
    EXPECT_TRUE(named("ReloadError")->isVisible()) << "and the failure is said above them";
    EXPECT_TRUE(named("ReloadRetry")->isVisible());

    // A new query that fails: its error, never the previous query's rows.
    auto* search = qobject_cast<QLineEdit*>(named("Search"));
    if (search) {
        search->setText("other");
        QTest::keyClick(search, Qt::Key_Return);
    } else if (!list->config().filters.isEmpty()) {
        FilterValues v;
        // The value need not be a real choice: the handler ignores filters, and it fails here
        // anyway. What matters is that the filter values differ from before.
        v.set(list->config().filters.first().key, QStringLiteral("x"));
        list->setFilterValues(v);
    } else {
        // With neither a search field nor filters, refilter() stands for the change of query.
        list->refilter();
    }
    ASSERT_TRUE(idle());
    EXPECT_EQ(list->rowCount(), 0);
    EXPECT_TRUE(named("Error")->isVisible());
    EXPECT_FALSE(named("ReloadError")->isVisible());

    failing = false;
    QTest::mouseClick(named("Retry"), Qt::LeftButton);
    ASSERT_TRUE(idle());
    EXPECT_GT(list->rowCount(), 0);
    EXPECT_FALSE(named("ReloadError")->isVisible());
}

// With a page size of 20 and 45 records, the first load shows 20 rows, and scrolling to the bottom
// must bring page 2. The options came with the first page, so the second request leaves their
// parameter out.
TEST_P(ListContract, TheNextPageLoadsNearTheEndWithoutTheOptions) {
    if (!paged()) GTEST_SKIP() << "a whole list";
    total = 45;
    show();
    ASSERT_TRUE(idle());
    const int size = list->config().pageSize;
    ASSERT_EQ(list->rowCount(), qMin(total, size));
    list->view()->scrollToBottom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() > size; }, 8000));
    const auto second = pageRequests().last();
    EXPECT_EQ(second.queryValue("page"), "2");
    if (!wire.optionsParam.isEmpty()) EXPECT_FALSE(second.query.hasQueryItem(wire.optionsParam));
}

TEST_P(ListContract, AStaleAnswerIsDroppedAfterTheQueryChanged) {
    if (!paged()) GTEST_SKIP() << "a whole list";
    show();
    ASSERT_TRUE(idle());
    auto* search = qobject_cast<QLineEdit*>(named("Search"));
    if (!search) GTEST_SKIP() << "no search field";
    // Both searches are sent one after the other with no wait between: "old" is answered after 600
    // ms, "new" at once. The answers therefore arrive in the reverse order of the requests.
    slowSearch = "old";
    search->setText("old");
    QTest::keyClick(search, Qt::Key_Return);
    search->setText("new");
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000));
    // Longer than the 600 ms delay, so an answer wrongly accepted would have replaced the rows
    // before the check; the first title would then no longer start with "new".
    QTest::qWait(800); // the slow answer to "old" arrives meanwhile
    ASSERT_GT(list->rowCount(), 0);
    EXPECT_TRUE(rowTitles(list->view()).first().startsWith("new")) << rowTitles(list->view()).join(", ").toStdString();
}

TEST_P(ListContract, SearchWaitsForTypingToPauseOrForEnter) {
    if (whole()) GTEST_SKIP() << "a whole list";
    show();
    ASSERT_TRUE(idle());
    auto* search = qobject_cast<QLineEdit*>(named("Search"));
    if (!search) GTEST_SKIP() << "no search field";
    const int before = int(pageRequests().size());
    QTest::keyClicks(search, "ab");
    EXPECT_EQ(pageRequests().size(), before) << "nothing is sent while typing";
    // Two kinds of search are covered. With searchOnType a pause in typing sends one request for
    // both letters; without it 400 ms of silence must send nothing, and Enter does.
    if (list->config().searchOnType) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageRequests().size() == before + 1; }, 2000));
    } else {
        QTest::qWait(400);
        EXPECT_EQ(pageRequests().size(), before);
        QTest::keyClick(search, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pageRequests().size() == before + 1; }, 2000));
    }
    EXPECT_EQ(pageRequests().last().queryValue("q"), "ab");
    if (paged()) EXPECT_EQ(pageRequests().last().queryValue("page"), "1");
}

// The rows on screen (rowCount) and the rows loaded (heldCount) are separate here. Search narrows
// the first and leaves the second alone, which is how clearing the field brings back all 12 rows
// without a request.
TEST_P(ListContract, AWholeListLoadsOnceAndSearchesTheRowsHeld) {
    if (!whole()) GTEST_SKIP() << "not a whole list";
    total = 12;
    show();
    ASSERT_TRUE(idle());
    ASSERT_EQ(pageRequests().size(), 1);
    EXPECT_EQ(list->rowCount(), 12);
    EXPECT_NE(named("List"), nullptr);
    auto* search = qobject_cast<QLineEdit*>(named("Search"));
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, "row 1");
    // Checked with no wait after the last key, since filtering is local and immediate. Of the 12
    // titles "Row 1" to "Row 12", those containing "row 1" in any case are 1, 10, 11 and 12.
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Row 1", "Row 10", "Row 11", "Row 12"})) << "filtered at each edit";
    search->setText("zzz");
    EXPECT_TRUE(named("Empty")->isVisible()) << "none passes: the empty block";
    EXPECT_EQ(list->heldCount(), 12);
    search->clear();
    EXPECT_EQ(list->rowCount(), 12);
    // Gives a search request sent after a typing pause the time to show up before the requests are
    // counted again.
    QTest::qWait(400);
    EXPECT_EQ(pageRequests().size(), 1) << "searching asks nothing";
    failing = true;
    list->reload();
    ASSERT_TRUE(idle());
    EXPECT_EQ(list->rowCount(), 12) << "a failed reload keeps the rows held";
    EXPECT_FALSE(named("Error")->isVisible());
}

TEST_P(ListContract, AWholeListShowsOnlyItsLatestLoad) {
    if (!whole()) GTEST_SKIP() << "not a whole list";
    show();
    ASSERT_TRUE(idle());
    slowLoads = 1;
    tag = "old";
    total = 5;
    list->reload();
    // The second request must have reached the backend before tag and total change, for its answer
    // is built from them on arrival. That makes the late answer five "old" rows and leaves the
    // next load, no longer slowed, with two "new" ones.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageRequests().size() == 2; }, 5000));
    tag = "new";
    total = 2;
    list->reload();
    ASSERT_TRUE(idle());
    // The late answer takes 600 ms, so after 800 ms it has had its chance to overwrite the two
    // newer rows.
    QTest::qWait(800); // the slow older answer arrives meanwhile
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"new 1", "new 2"}));
}

TEST_P(ListContract, TheCreateActionOpensOneSheetAtATime) {
    show();
    ASSERT_TRUE(idle());
    auto* create = qobject_cast<QPushButton*>(named("Create"));
    if (!create) GTEST_SKIP() << "no create action";
    // No event is processed between the two presses, so the guard must already hold when the first
    // click returns, not just once a sheet is on screen.
    create->click();
    create->click();
    QApplication::processEvents();
    // A create that reads its choices first opens its sheet once they are in.
    QTRY_VERIFY_WITH_TIMEOUT(!CorvantaModalRoute::openRoutes(window.get()).isEmpty(), 5000);
    // A second sheet may need a few turns of the event loop to appear; counting right after the
    // first one opened could miss it.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(CorvantaModalRoute::openRoutes(window.get()).size(), 1);
}

// A creation that reads its choices before its sheet: a second press while
// they load opens no second sheet.
TEST_P(ListContract, TheCreateActionOpensOneSheetAtATimeWhileItsChoicesLoad) {
    // Delays choice reads by 400 ms. On the list's own path this holds for paged lists; a whole or
    // one-answer list cannot have its loads told from its choices there, so for those just the
    // paths in wire.also are slowed.
    slowChoices = true;
    show();
    ASSERT_TRUE(idle());
    auto* create = qobject_cast<QPushButton*>(named("Create"));
    if (!create || !create->isVisible()) GTEST_SKIP() << "no create action";
    // The reads that are no page: the choices.
    const auto choiceReads = [&] {
        // Loads of a whole list carry no page either and are counted too. The count therefore
        // means something only as a difference from the value taken just before the presses.
        int n = 0;
        for (const auto& r : backend.requestsTo(wire.path)) n += r.query.hasQueryItem("page") ? 0 : 1;
        for (auto it = wire.also.cbegin(); it != wire.also.cend(); ++it) n += backend.countOf(it.key());
        return n;
    };
    const int before = choiceReads();
    create->click();
    // This press falls into the time when the choices are being read and no sheet exists yet, so
    // an open sheet cannot be what stops it.
    create->click();
    QTRY_VERIFY_WITH_TIMEOUT(!CorvantaModalRoute::openRoutes(window.get()).isEmpty(), 5000);
    // A second read means a second sheet once it is answered.
    if (choiceReads() - before > 1) (void)QTest::qWaitFor([&] { return CorvantaModalRoute::openRoutes(window.get()).size() > 1; }, 2000);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(CorvantaModalRoute::openRoutes(window.get()).size(), 1);
}

TEST_P(ListContract, AWheelTurnOverAnUnfocusedFieldChangesNoChoice) {
    show();
    ASSERT_TRUE(idle());
    // The present index is noted beside each drop-down before any wheel turn. Those with a single
    // entry are left out, as a turn could not change them whatever the guard does.
    QList<QPair<QComboBox*, int>> combos;
    for (auto* c : screen->findChildren<QComboBox*>())
        if (c->isVisible() && !c->hasFocus() && c->count() > 1) combos << qMakePair(c, c->currentIndex());
    for (auto* spin : screen->findChildren<QAbstractSpinBox*>())
        if (spin->isVisible() && !spin->hasFocus()) wheelTurn(spin, 1);
    for (const auto& [c, index] : combos) {
        wheelTurn(c, -1);
        wheelTurn(c, 1);
        EXPECT_EQ(c->currentIndex(), index) << c->objectName().toStdString();
    }
    // A filter changed by the wheel would make the list ask again, which shows as a load in
    // progress. For the number fields turned above, this is the check that applies.
    EXPECT_FALSE(list->controller()->isLoading()) << "nothing asked again";
}

TEST_P(ListContract, TheFiltersSheetsApplyCanBeReachedAt800x600) {
    window->resize(800, 600);
    show();
    ASSERT_TRUE(idle());
    auto* filters = qobject_cast<QPushButton*>(named("Filters"));
    if (!filters || !filters->isVisible()) GTEST_SKIP() << "no filters sheet";
    filters->click();
    QApplication::processEvents();
    CorvantaModalRoute* route = CorvantaModalRoute::topmost(window.get());
    ASSERT_NE(route, nullptr);
    QPushButton* apply = nullptr;
    // Screens end the button's name in one of two ways, so both are accepted.
    for (auto* b : route->findChildren<QPushButton*>())
        if (b->objectName().endsWith("FiltersApply") || b->objectName().endsWith("FilterApply")) apply = b;
    ASSERT_NE(apply, nullptr) << "the sheet's primary action";
    EXPECT_TRUE(reachable(apply, window.get()));
}

// Reset and Apply share the sheet's button row 12 px apart: halves, or a third
// and two thirds where the list asks for the wide Apply.
TEST_P(ListContract, TheFiltersSheetsResetAndApplyShareTheirRowAsTheListAsks) {
    show();
    ASSERT_TRUE(idle());
    auto* filters = qobject_cast<QPushButton*>(named("Filters"));
    // With openFilters set, the list opens a filters sheet of its own, and the kit's proportions
    // do not apply to it.
    if (!filters || !filters->isVisible() || list->config().openFilters) GTEST_SKIP() << "no kit filters sheet";
    filters->click();
    QApplication::processEvents();
    CorvantaModalRoute* route = CorvantaModalRoute::topmost(window.get());
    ASSERT_NE(route, nullptr);
    auto* frame = route->findChild<SheetFrame*>(list->name() + "FiltersSheet");
    QWidget* apply = frame ? frame->submitButton() : nullptr;
    QWidget* reset = frame ? frame->cancelButton() : nullptr;
    if (!apply || !reset || apply->objectName() != list->name() + "FiltersApply") GTEST_SKIP() << "a sheet of the screen's own";
    // The gap between the buttons is not part of this sum. If the two add up to 300 px, Apply must
    // be about 150 px wide, or 200 px with filtersWideApply; the 2 px tolerance absorbs rounding.
    const int row = apply->width() + reset->width();
    const double wanted = list->config().filtersWideApply ? 2.0 / 3 : 0.5;
    EXPECT_NEAR(apply->width(), row * wanted, 2) << "reset " << reset->width() << ", apply " << apply->width();
    EXPECT_EQ(apply->x() - (reset->x() + reset->width()), CorvantaSpace::md);
}

// The creation sheet focuses its first field on opening: the user did not
// click into it, so a wheel turn over it, as over any other, scrolls. Each
// field is given the focus the way the sheet gives it before its turn.
TEST_P(ListContract, AWheelTurnInTheCreationSheetChangesNoChoice) {
    show();
    ASSERT_TRUE(idle());
    // Focus exists only in the active window.
    QApplication::setActiveWindow(window.get());
    auto* create = qobject_cast<QPushButton*>(named("Create"));
    if (!create || !create->isVisible()) GTEST_SKIP() << "no create action";
    create->click();
    (void)QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(window.get()) != nullptr; }, 3000);
    CorvantaModalRoute* route = CorvantaModalRoute::topmost(window.get());
    if (!route) GTEST_SKIP() << "no sheet";
    // Its choices read: no spinner turns any more.
    (void)QTest::qWaitFor([&] {
        for (const auto* ring : route->findChildren<CorvantaProgressRing*>())
            if (ring->isVisible()) return false;
        return true;
    }, 3000);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    // Counts the fields really turned, so that a sheet with none is reported as skipped and not as
    // passed.
    int turned = 0;
    for (auto* c : route->findChildren<QComboBox*>()) {
        if (!c->isVisible() || c->count() < 2) continue;
        const int index = c->currentIndex();
        // Focus given with this reason stands for the sheet's own focusing, as opposed to a click
        // by the user. Without focus the test would repeat the unfocused case of
        // AWheelTurnOverAnUnfocusedFieldChangesNoChoice.
        c->setFocus(Qt::PopupFocusReason);
        // Towards a next entry there is (down: the next one).
        wheelTurn(c, index + 1 < c->count() ? -1 : 1);
        ++turned;
        EXPECT_EQ(c->currentIndex(), index) << c->objectName().toStdString();
    }
    for (auto* spin : route->findChildren<QAbstractSpinBox*>()) {
        if (!spin->isVisible()) continue;
        // The text is compared because QAbstractSpinBox has no value() shared by its integer,
        // decimal and date variants.
        const QString text = spin->text();
        spin->setFocus(Qt::PopupFocusReason);
        wheelTurn(spin, 1);
        ++turned;
        EXPECT_EQ(spin->text(), text) << spin->objectName().toStdString();
    }
    if (!turned) GTEST_SKIP() << "no drop-down nor number field in its sheet";
}

// Every date field of the sheets a list opens (its creation, its filters)
// shows the day picked in it.
TEST_P(ListContract, ADatePickedInTheListsSheetsIsShown) {
    show();
    ASSERT_TRUE(idle());
    int dates = 0;
    // The same steps serve both sheets. A list lacking one of the buttons, or showing none, goes
    // on to the next opener.
    for (const char* opener : {"Create", "Filters"}) {
        auto* button = qobject_cast<QPushButton*>(named(QLatin1String(opener)));
        if (!button || !button->isVisible()) continue;
        button->click();
        (void)QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(window.get()) != nullptr; }, 3000);
        CorvantaModalRoute* route = CorvantaModalRoute::topmost(window.get());
        if (!route) continue;
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
        for (CorvantaDateField* field : route->findChildren<CorvantaDateField*>()) {
            if (!field->isVisible()) continue;
            ++dates;
            // Returns the day chosen in the picker; an empty string means that no picker came up,
            // which is a failure and not a reason to skip.
            const QString picked = pickDate(field);
            ASSERT_FALSE(picked.isEmpty()) << opener << " " << field->objectName().toStdString() << ": no picker";
            EXPECT_EQ(field->shownText(), corvantaDateDisplay(picked, QString())) << opener << " " << field->objectName().toStdString();
        }
        // The sheet has to be gone before the next opener is pressed, otherwise topmost() could
        // hand back this one and its fields would be tested twice.
        route->closeWithoutValue();
        QTRY_VERIFY_WITH_TIMEOUT(CorvantaModalRoute::openRoutes(window.get()).isEmpty(), 3000);
    }
    if (!dates) GTEST_SKIP() << "no date field in its sheets";
}

// The suite covers the TEST_P bodies further down as well, since GoogleTest combines tests and
// parameters at registration whatever their order in the source. The list name becomes part of the
// test name, so it may hold only ASCII letters, digits and underscores, and must be unique.
INSTANTIATE_TEST_SUITE_P(RegisteredLists, ListContract, ::testing::ValuesIn(contractListNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

// SetUp() refuses a list without a wire too, but separately in each test. This check uses EXPECT
// so that one run names all the lists that lack a description.
TEST(ListContractCoverage, EveryRegisteredListHasAWireDescription) {
    for (const QString& name : contractListNames()) EXPECT_TRUE(contractListWires().contains(name)) << name.toStdString();
}

TEST_P(ListContract, AGridListLaysItsCardsInColumnsByWidthAndTheKeysFollowThem) {
    if (!list->config().grid) GTEST_SKIP() << "one card a line";
    total = 7;
    auto* view = list->view();
    // A row's top edge in the viewport's coordinates. Equal tops mean cards on one line, which is
    // how the columns are verified below.
    auto top = [&](int row) { return view->visualRect(view->model()->index(row, 0)).top(); };
    for (const auto& [width, columns] : {std::pair{1320, 3}, std::pair{1000, 2}, std::pair{800, 1}}) {
        SCOPED_TRACE(width);
        window->resize(width, 720);
        show();
        ASSERT_TRUE(idle());
        ASSERT_GE(list->rowCount(), 4);
        // The page of the list may be narrower than the window (a hero beside it): its own width decides.
        const int expected = list->columnsFor(list->width());
        QTRY_COMPARE(view->columns(), expected);
        // The cards of a section: those after its heading.
        const QList<int> heads = wire.headRows ? wire.headRows(total) : QList<int>{};
        // Skips the headings at the start: with headings at rows 0 and 4 the first card is row 1.
        // A wire without headRows has none, so the first card is row 0.
        int first = 0;
        while (heads.contains(first)) ++first;
        // Waits for the layout to follow the resize: the card one full line further on must lie
        // lower than the first one.
        QTRY_VERIFY(top(first + expected) > top(first));
        for (int c = 1; c < expected; ++c) EXPECT_EQ(top(first + c), top(first));
        if (width == 800 && list->config().gridMinTile <= 0) EXPECT_EQ(expected, columns);
        // A heading has its line to itself, above its section.
        for (int h : heads) {
            const QRect head = view->visualRect(view->model()->index(h, 0));
            for (int r = 0; r < view->model()->rowCount(); ++r) {
                if (r == h) continue;
                const QRect other = view->visualRect(view->model()->index(r, 0));
                // Two vertical spans overlap when each begins before the other ends. No other row
                // may share a heading's span, or a card would stand beside the heading.
                EXPECT_FALSE(other.top() < head.bottom() && head.top() < other.bottom())
                    << "row " << r << " shares the line of the heading " << h;
            }
            // Left out when another heading follows directly, as there is no card below this one
            // to compare with.
            if (h + 1 < view->model()->rowCount() && !heads.contains(h + 1))
                EXPECT_GT(top(h + 1), head.bottom()) << "the section under its heading";
        }
    }
    window->resize(1320, 720);
    show();
    QTRY_COMPARE(view->columns(), list->columnsFor(list->width()));
    const int n = view->columns();
    const QList<int> heads = wire.headRows ? wire.headRows(total) : QList<int>{};
    int first = 0;
    while (heads.contains(first)) ++first;
    view->setFocus();
    view->setCurrentIndex(view->model()->index(first, 0));
    // Down moves by a whole line of cards, not to the next index: with three columns and the first
    // card at row 1, the current row becomes 4.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), first + n) << "Down goes to the card under";
}

TEST_P(ListContract, AFloatingActionNeverCoversTheLastRowAndABackBarRefreshes) {
    auto* fab = named("Fab");
    auto* bar = named("BackBar");
    if (!fab && !bar) GTEST_SKIP() << "no floating action nor back bar";
    total = 30;
    for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        show();
        ASSERT_TRUE(idle());
        // A screen with just a back bar has no button to measure; its refresh is checked after the
        // loop.
        if (!fab) continue;
        ASSERT_TRUE(fab->isVisible());
        auto* view = list->view();
        QApplication::processEvents(); // the page laid out for its new size
        view->scrollToBottom();
        QApplication::processEvents();
        // The button and the last row live in different widgets, so both rectangles are brought to
        // window coordinates before they are compared.
        const QRect fabRect(fab->mapTo(window.get(), QPoint(0, 0)), fab->size());
        EXPECT_TRUE(window->rect().contains(fabRect));
        const QRect last = view->visualRect(view->model()->index(view->model()->rowCount() - 1, 0))
                               .translated(view->viewport()->mapTo(window.get(), QPoint(0, 0)));
        // Needed for the failure message alone: it tells how far the surrounding page and the rows
        // had scrolled, with -1 where the list has no such page.
        auto* page = list->findChild<QScrollArea*>(list->name() + "Page");
        EXPECT_LE(last.bottom(), fabRect.top())
            << "the last row scrolls clear of the button; page " << (page ? page->verticalScrollBar()->value() : -1) << "/"
            << (page ? page->verticalScrollBar()->maximum() : -1) << ", rows " << view->verticalScrollBar()->value() << "/"
            << view->verticalScrollBar()->maximum() << ", view " << view->height() << " at " << view->mapTo(window.get(), QPoint(0, 0)).y();
    }
    if (!bar) return;
    // Counts all reads of the path, with or without a page, and later asks for more rather than
    // for exactly one more.
    const int before = int(backend.requestsTo(wire.path).size());
    QTest::mouseClick(named("Refresh"), Qt::LeftButton);
    ASSERT_TRUE(idle());
    EXPECT_GT(int(backend.requestsTo(wire.path).size()), before) << "refresh asks again";
}

// The kit's whole list of JSON records: its answer, its key, its local search,
// and the ticket that tells a fetch's answer from that of a later load.
TEST(WholeListKit, SearchesTheChosenTextsOfARecordOnly) {
    const QJsonObject r{{"number", "GRN-0042"}, {"supplier", "Fleurs & Co"}, {"qty", 17}, {"note", QJsonValue()}, {"hidden", "secret"}};
    const QStringList keys{"number", "supplier", "qty", "note", "missing"};
    struct Case {
        const char* query;
        bool numbersToo;
        bool found;
    };
    for (const Case& c : {Case{"", false, true}, Case{"  grn-0042 ", false, true}, Case{"FLEURS", false, true},
                          Case{"0042 fleurs", false, true}, Case{"17", false, false}, Case{"17", true, true},
                          Case{"null", true, false}, Case{"secret", true, false}, Case{"zzz", true, false}}) {
        SCOPED_TRACE(std::string(c.query) + (c.numbersToo ? " with numbers" : ""));
        EXPECT_EQ(WholeList::matches(r, keys, c.query, c.numbersToo), c.found);
    }
    // The texts follow the order of the keys passed, not that of the object, where number would
    // sort before supplier.
    EXPECT_EQ(WholeList::searchText(r, {"supplier", "number"}), "fleurs & co grn-0042");
}

// An absent error means success; a present one means failure, even when its text is empty. The
// fallback replaces an empty message and never a real one, so "Boom" stays and "" becomes
// "Fallback".
TEST(WholeListKit, AnAnswerIsItsRowsOrItsErrorAndARecordIsKeyedByItsId) {
    const QList<QJsonObject> rows{{{"id", 7}}, {{"id", "12"}}, {{"name", "no id"}}, {{"id", 4.5}}};
    const auto ok = WholeList::answer(std::nullopt, rows);
    EXPECT_FALSE(ok.error.has_value());
    EXPECT_EQ(ok.rows.size(), 4);
    const auto failed = WholeList::answer(std::optional<QString>("Boom"), rows, "Fallback");
    EXPECT_EQ(failed.error, "Boom");
    EXPECT_TRUE(failed.rows.isEmpty()) << "a failure never carries rows";
    EXPECT_EQ(WholeList::answer(std::optional<QString>(""), rows, "Fallback").error, "Fallback");
    EXPECT_EQ(WholeList::answer(std::optional<QString>(""), rows).error, "") << "no fallback: still a failure";
    QList<qint64> ids;
    for (const QJsonObject& o : rows) ids << WholeList::recordId(o);
    // A numeric id and a numeric string both give the number. A missing id and the fractional 4.5
    // both give 0, so 0 stands for no usable id and does not tell two records apart.
    EXPECT_EQ(ids, (QList<qint64>{7, 12, 0, 0}));
}

// Plays the backend by hand: the fetch function stores each load's ticket and its callback
// unanswered, so the test can answer the loads in whichever order it likes.
TEST(WholeListKit, ALoadTicketTellsTheLatestLoadsAnswer) {
    std::vector<std::pair<ListScreenBase::LoadTicket, PageDone<QJsonObject>>> asked;
    auto s = WholeList::pushedPage("ticket", Tr3::untranslated(u"Tickets"), {}, {}, Tr3::untranslated(u"Search"), 0);
    // The ticket is taken from the receiver inside the fetch, while that load is the current one.
    // Taken later, it would stand for a newer load.
    s.fetch = [&](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) { asked.emplace_back(ListScreenBase::LoadTicket(rx), done); };
    s.card = [](const QJsonObject& o) {
        RowCard c;
        c.title = o.value("name").toString();
        return c;
    };
    auto list = std::make_unique<ListScreen<QJsonObject>>(std::move(s));
    EXPECT_TRUE(list->config().wholeList && list->config().hero && list->config().backBar);
    // The list was never shown, so this first fetch comes from its construction.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].first.isLatest());
    list->reload();
    ASSERT_EQ(asked.size(), 2u);
    // The ticket goes out of date as soon as the reload is asked, before either load has been
    // answered.
    EXPECT_FALSE(asked[0].first.isLatest()) << "a reload came since";
    EXPECT_TRUE(asked[1].first.isLatest());
    asked[1].second(WholeList::answer(std::nullopt, QList<QJsonObject>{{{"id", 1}, {"name", "Alpha"}}, {{"id", 2}, {"name", "Beta"}}}));
    EXPECT_TRUE(asked[1].first.isLatest()) << "its own answer is still the latest";
    EXPECT_EQ(list->heldCount(), 2);
    // The first load is answered last. Accepting it would replace Alpha and Beta with the single
    // row Old.
    asked[0].second(WholeList::answer(std::nullopt, QList<QJsonObject>{{{"id", 9}, {"name", "Old"}}}));
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Alpha", "Beta"})) << "the older answer is dropped";
    // The ticket outlives the list and must still be safe to question, since an answer can arrive
    // after its screen was closed.
    list.reset();
    EXPECT_FALSE(asked[1].first.isLatest()) << "a list gone has no latest load";
}

TEST_P(ListContract, RetryOfAFailedLaterPageAsksThatPageAndAddsItsRowsOnce) {
    if (!paged()) GTEST_SKIP() << "a whole list";
    const int size = list->config().pageSize;
    // Two full pages and a remainder: with a page size of 20 that is 45 records, so page 2 is full
    // and a third page remains.
    total = 2 * size + 5;
    show();
    ASSERT_TRUE(idle());
    ASSERT_EQ(list->rowCount(), size);
    failing = true;
    list->view()->scrollToBottom();
    // The state tells a failed later page from a failed first load: the first page's rows are
    // still held, and the error belongs to what should follow them.
    QTRY_COMPARE_WITH_TIMEOUT(list->controller()->state(), PagedListController::State::errorMore, 8000);
    EXPECT_EQ(pageRequests().last().queryValue("page"), "2");
    ASSERT_TRUE(named("ReloadRetry")->isVisible()) << "the failed page is said above the rows";
    failing = false;
    const int before = int(pageRequests().size());
    QTest::mouseClick(named("ReloadRetry"), Qt::LeftButton);
    // At least two pages, not exactly two: the view is near its end, so the third page may load by
    // itself right after the second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() >= 2 * size; }, 8000)) << list->rowCount();
    ASSERT_TRUE(idle());
    ASSERT_GT(pageRequests().size(), before);
    // Indexing with the count taken before the press picks the first request that followed it. The
    // last request may already be the one for page 3.
    EXPECT_EQ(pageRequests()[before].queryValue("page"), "2") << "the failed page is asked again, not the first";
    const QStringList titles = rowTitles(list->view());
    // Putting the titles in a set drops repeats, so equal sizes prove that the retried page was
    // not added twice.
    EXPECT_EQ(QSet<QString>(titles.begin(), titles.end()).size(), titles.size()) << "no row twice: " << titles.join(", ").toStdString();
    EXPECT_FALSE(named("ReloadError")->isVisible());
}

TEST_P(ListContract, AChipChangeShowsTheNewChipsRowsOrItsErrorNeverTheOldRows) {
    show();
    ASSERT_TRUE(idle());
    ASSERT_EQ(list->rowCount(), wire.shown(3));
    KitChip* other = nullptr;
    // Takes the first chip a user could press that would change something; a selected one might
    // ask nothing.
    for (KitChip* c : screen->findChildren<KitChip*>())
        if (c->isVisible() && c->isEnabled() && !c->isSelected()) {
            other = c;
            break;
        }
    if (!other) GTEST_SKIP() << "no chip to change";
    const int before = int(pageRequests().size());
    failing = true;
    QTest::mouseClick(other, Qt::LeftButton);
    ASSERT_TRUE(idle());
    QApplication::processEvents();
    // No new request means the chip filters rows already held. The failing backend was never
    // asked, so there is no error to look for and the test ends here.
    if (pageRequests().size() == before) {
        SUCCEED() << "the chip chose among the rows held";
        return;
    }
    EXPECT_EQ(list->rowCount(), 0) << other->objectName().toStdString() << ": the previous chip's rows stay: "
                                   << rowTitles(list->view()).join(", ").toStdString();
    EXPECT_TRUE(named("Error")->isVisible()) << "the new chip's failure is said";
    failing = false;
    QTest::mouseClick(named("Retry"), Qt::LeftButton);
    ASSERT_TRUE(idle());
    EXPECT_GT(list->rowCount(), 0);
}

namespace {
// A wheel turn over a point of the window, as the window system sends it: to
// what is shown there, nothing scrolled into view first.
void wheelAt(QWidget* window, QPoint inWindow, int notches) {
    QWidget* target = window->childAt(inWindow);
    if (!target) target = window;
    const QPointF local = target->mapFrom(window, inWindow);
    QWheelEvent e(local, target->mapToGlobal(local), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Marks the event as coming from the window system. It then goes through notify(), because
    // sendEvent() would clear that mark. A turn the target ignores travels on to its parents, so
    // an outer page can scroll in place of the rows.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(target, &e);
    QApplication::processEvents();
}

// The part of a widget the user sees in the window: clipped by every area it scrolls in.
QRect seenPart(QWidget* w, QWidget* window) {
    QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
    r &= window->rect();
    for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto* area = qobject_cast<QAbstractScrollArea*>(p)) r &= QRect(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size());
    return r;
}

// Rows (or cards) wholly in view.
int rowsInView(KitListView* view, QWidget* window) {
    const QRect seen = seenPart(view->viewport(), window);
    int n = 0;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QRect rect = view->visualRect(view->model()->index(r, 0)).translated(view->viewport()->mapTo(window, QPoint(0, 0)));
        if (!rect.isEmpty() && seen.contains(rect)) ++n;
    }
    return n;
}
} // namespace

TEST_P(ListContract, AShortWindowShowsFiveRowsOnceTheWheelTookTheHeaderAway) {
    total = 30;
    for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        show();
        ASSERT_TRUE(idle());
        QApplication::processEvents();
        auto* view = list->view();
        ASSERT_TRUE(view->isVisible());
        // The wheel over the top of the rows in view, as a user turns it to see more.
        // It turns until nothing moves any more: a page that arrives while it
        // turns makes the list longer, and a grid's cards seen half-way down
        // depend on where the turning stopped, not on the layout under test.
        const auto scrolled = [&] {
            // The values of all scroll bars in the window, the page's and the rows' alike. Two
            // equal readings around a turn mean that nothing moved anywhere.
            QList<int> at;
            for (QScrollBar* bar : window->findChildren<QScrollBar*>()) at << bar->value();
            return at;
        };
        for (int i = 0; i < 120; ++i) {
            // Worked out anew at each turn, since the rows move up the window while the header
            // scrolls away. The pointer stays 20 px below their visible top, or half-way down when
            // less than 40 px of them shows.
            const QRect seen = seenPart(view->viewport(), window.get());
            ASSERT_FALSE(seen.isEmpty()) << "the rows are out of view";
            const QList<int> before = scrolled();
            wheelAt(window.get(), seen.topLeft() + QPoint(seen.width() / 2, qMin(20, seen.height() / 2)), -1);
            ASSERT_TRUE(idle());
            QApplication::processEvents();
            // At least 21 turns are made before a still window ends the loop, and 120 at most.
            if (i >= 20 && scrolled() == before) break;
        }
        const auto rects = [&] {
            QStringList out;
            for (int r = 0; r < qMin(8, view->model()->rowCount()); ++r) {
                const QRect rect = view->visualRect(view->model()->index(r, 0));
                out << QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
            }
            return out.join(" | ").toStdString();
        };
        saveScreenshot(window.get(), QStringLiteral("contract_%1_scrolled_%2x%3").arg(GetParam()).arg(size.width()).arg(size.height()));
        // A list with fewer than five rows needs to show just those it has.
        EXPECT_GE(rowsInView(view, window.get()), qMin(5, list->rowCount()))
            << "rows in a band " << seenPart(view->viewport(), window.get()).height() << " px tall: " << rects();
        // Back to the top: the header shows again.
        for (int i = 0; i < 80; ++i) {
            const QRect seen = seenPart(view->viewport(), window.get());
            wheelAt(window.get(), seen.topLeft() + QPoint(seen.width() / 2, qMin(20, seen.height() / 2)), 1);
        }
        EXPECT_EQ(view->verticalScrollBar()->value(), 0);
        // Blocks the list lacks are null and skipped. Equal heights mean that no part of the block
        // is clipped by the window or by a scroll area.
        for (QWidget* head : {named("Hero"), named("Title"), named("Search")})
            if (head && head->isVisible()) EXPECT_EQ(seenPart(head, window.get()).height(), head->height()) << faultName(head).toStdString();
    }
}

TEST_P(ListContract, NoBlockOverlapsAnotherAndNoTextIsCutAt1280x720And800x600) {
    for (int rows : {3, 0}) {
        total = rows;
        for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
            SCOPED_TRACE(QStringLiteral("%1 rows at %2x%3").arg(rows).arg(size.width()).arg(size.height()).toStdString());
            window->resize(size);
            show();
            // The first load may have been answered with an earlier total, so the rows are asked
            // again for the count under test, both 3 and 0.
            list->reload();
            ASSERT_TRUE(idle());
            QApplication::processEvents();
            saveScreenshot(window.get(), QStringLiteral("contract_%1_%2rows_%3x%4").arg(GetParam()).arg(rows).arg(size.width()).arg(size.height()));
            EXPECT_EQ(layoutFaults(screen), QStringList()) << layoutFaults(screen).join("\n").toStdString();
        }
    }
}

// Filters are chosen and reset through the widgets a user would press, because each list offers
// its own kinds of choice. The button's look must follow the applied filters, not the opening of
// the sheet.
TEST_P(ListContract, TheFiltersButtonIsLitWhileAChosenFilterAppliesAndPlainOnceReset) {
    show();
    ASSERT_TRUE(idle());
    auto* button = qobject_cast<CorvantaButton*>(named("Filters"));
    if (!button || !button->isVisible()) GTEST_SKIP() << "no filters sheet";
    const auto settle = [] {
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    };
    const auto openSheet = [&] {
        button->click();
        settle();
        return CorvantaModalRoute::topmost(window.get());
    };
    // Clicks the first visible button whose name ends in one of the suffixes and reports whether
    // there was one.
    const auto press = [&](CorvantaModalRoute* route, QStringList suffixes) {
        for (auto* b : route->findChildren<QPushButton*>())
            for (const QString& suffix : suffixes)
                if (b->objectName().endsWith(suffix) && b->isVisible()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    settle();
                    return true;
                }
        return false;
    };
    CorvantaModalRoute* sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    // The first choice the sheet offers: a chip, another entry of a drop-down, a box to tick.
    bool chose = false;
    // Four kinds of control are tried in turn. The flag chose stops all later ones, so a single
    // choice is made even though the loops run to their end.
    for (KitChip* c : sheet->findChildren<KitChip*>())
        if (!chose && c->isVisible() && c->isEnabled() && !c->isSelected()) {
            QTest::mouseClick(c, Qt::LeftButton);
            chose = true;
        }
    for (CorvantaSelectFieldBase* f : sheet->findChildren<CorvantaSelectFieldBase*>()) {
        if (chose || !f->isVisible()) continue;
        QTest::mouseClick(f->box(), Qt::LeftButton);
        settle();
        // The choices open as a route above the filters sheet. If the topmost route is still the
        // sheet, nothing opened and there is nothing to pick or close.
        CorvantaModalRoute* choices = CorvantaModalRoute::topmost(window.get());
        QWidget* option = choices && choices != sheet ? choices->findChild<QWidget*>("selectOption1") : nullptr;
        if (option) {
            QTest::mouseClick(option, Qt::LeftButton, {}, option->rect().center());
            chose = true;
        } else if (choices && choices != sheet) {
            // Without a second option the choices are closed again, otherwise they would cover the
            // next field to try.
            choices->closeWithoutValue();
        }
        settle();
    }
    for (QPushButton* b : sheet->findChildren<QPushButton*>())
        if (!chose && b->isVisible() && b->isCheckable() && !b->isChecked()) {
            b->click();
            chose = true;
        }
    for (QCheckBox* box : sheet->findChildren<QCheckBox*>())
        if (!chose && box->isVisible()) {
            box->click();
            chose = true;
        }
    ASSERT_TRUE(chose) << "nothing to choose in the filters sheet";
    settle();
    ASSERT_TRUE(press(sheet, {"FiltersApply", "FilterApply"}));
    ASSERT_TRUE(idle());
    EXPECT_EQ(button->look(), CorvantaButton::Look::tonal) << "lit while a filter applies";

    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(press(sheet, {"FiltersReset", "FilterReset"}));
    settle();
    // On some screens Reset closes the sheet, on others it stays open until Apply is pressed.
    // Whether a button was found does not matter here, so the result is ignored.
    if (CorvantaModalRoute* still = CorvantaModalRoute::topmost(window.get())) press(still, {"FiltersApply", "FilterApply"});
    ASSERT_TRUE(idle());
    EXPECT_EQ(button->look(), CorvantaButton::Look::outlined) << "plain once reset";
}

// Every list's hero is the kit's: its actions inside the card and clear of
// its texts, beside them from a 520 px page and under them below, at each
// width the texts whole.
TEST_P(ListContract, AHerosActionsStandBesideItsTextsFromA520PixelPageAndUnderThemBelow) {
    show();
    ASSERT_TRUE(idle());
    auto* hero = screen->findChild<KitHero*>();
    if (!hero) GTEST_SKIP() << "no hero";
    QWidget* texts = hero->findChild<QWidget*>(hero->objectName() + QStringLiteral("Texts"));
    QWidget* buttons = hero->findChild<QWidget*>(hero->objectName() + QStringLiteral("Buttons"));
    ASSERT_TRUE(texts && buttons);
    // Brings a nested widget's rectangle into the hero's coordinates, so that buttons and texts
    // with different parents can be compared.
    const auto in = [&](QWidget* w) { return QRect(w->mapTo(hero, QPoint()), w->size()); };
    // The widths 520 and 519 stand on either side of the limit for a list as wide as its window.
    // For a narrower list the check below goes by the list's own width.
    for (const int width : {1280, 800, 520, 519, 400}) {
        SCOPED_TRACE(width);
        window->resize(width, 720);
        // show() is not called again in this loop, so the screen has to be fitted to the resized
        // window by hand.
        screen->setGeometry(window->rect());
        QApplication::processEvents();
        QApplication::processEvents();
        const bool compact = hero->isCompact();
        EXPECT_EQ(compact, list->width() < KitHero::compactBelow) << "the page's width decides";
        for (auto* t : texts->findChildren<CorvantaText*>())
            if (t->isVisible()) EXPECT_FALSE(t->isElided()) << t->objectName().toStdString() << " cut: " << t->text().toStdString();
        for (auto* b : buttons->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            const QRect r = in(b);
            EXPECT_TRUE(hero->rect().contains(r)) << b->objectName().toStdString() << " inside the card";
            EXPECT_FALSE(r.intersects(in(texts))) << b->objectName().toStdString() << " clear of the texts";
            if (compact) EXPECT_GT(r.top(), in(texts).bottom()) << "under the texts";
            else EXPECT_LT(r.top(), in(texts).bottom()) << "beside the texts";
        }
    }
}

// The figures stand in one line that scrolls sideways, at every width; a list
// that asks for a grid (Config::kpiGrid) has them in that grid from its width
// on, tiles of equal width as many a line as fit, and in the strip below it.
TEST_P(ListContract, TheFiguresStandInAStripOrFromTheirWidthOnInTheGridTheListAsks) {
    bool seen = false;
    for (const int width : {1280, 800, 639}) {
        SCOPED_TRACE(width);
        window->resize(width, 720);
        show();
        list->reload();
        ASSERT_TRUE(idle());
        QApplication::processEvents();
        QList<KitFigureTile*> tiles;
        for (KitFigureTile* t : list->findChildren<KitFigureTile*>(QStringLiteral("listKpi")))
            if (t->isVisibleTo(window.get())) tiles << t;
        if (tiles.isEmpty()) continue;
        seen = true;
        const auto at = [&](int i) { return QRect(tiles[i]->mapTo(window.get(), QPoint()), tiles[i]->size()); };
        // findChildren() follows the object tree, not the screen. Sorting by line and then by left
        // edge makes index i the tile's place in reading order, which the sums below rely on.
        std::sort(tiles.begin(), tiles.end(), [&](KitFigureTile* a, KitFigureTile* b) {
            const QPoint pa = a->mapTo(window.get(), QPoint()), pb = b->mapTo(window.get(), QPoint());
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        const std::optional<ListScreenBase::KpiGrid> g = list->config().kpiGrid;
        QWidget* grid = named("KpiGrid");
        // Either the list asks for no grid, and then none may exist, or its page is narrower than
        // fromWidth and the grid is there but hidden. In both cases the tiles must sit in the
        // strip.
        if (!g || list->width() < g->fromWidth) {
            if (!g) EXPECT_EQ(grid, nullptr) << "no grid beside the strip";
            else EXPECT_FALSE(grid->isVisibleTo(window.get()));
            for (int i = 0; i < tiles.size(); ++i) {
                EXPECT_EQ(tiles[i]->parentWidget(), named("Kpis")) << i;
                EXPECT_EQ(at(i).top(), at(0).top()) << "tile " << i << " on the strip's one line";
                if (g) {
                    EXPECT_EQ(at(i).width(), g->stripTile) << i;
                    EXPECT_EQ(at(i).height(), g->tileHeight) << i;
                    // QRect::right() is the last pixel inside the tile, hence the extra 1. A tile
                    // from 0 and 100 px wide has its right at 99; with the next one at 112 the gap
                    // is 112 - 99 - 1 = 12.
                    if (i > 0) EXPECT_EQ(at(i).left() - at(i - 1).right() - 1, g->stripGap) << i;
                }
            }
            continue;
        }
        ASSERT_NE(grid, nullptr);
        EXPECT_FALSE(named("Kpis")->isVisibleTo(window.get())) << "the strip gives way to the grid";
        // As many tiles as the minimum width allows, at least one and never more than there are. A
        // 1000 px grid with a 300 px minimum gives 3 columns, but 2 when there are just two tiles.
        const int columns = qBound(1, grid->width() / g->minTile, int(tiles.size()));
        for (int i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tiles[i]->parentWidget(), grid);
            EXPECT_EQ(at(i).height(), g->tileHeight);
            EXPECT_NEAR(at(i).width(), at(0).width(), 1) << "tiles of equal width";
            const int line = i / columns, column = i % columns;
            EXPECT_EQ(at(i).top(), at(0).top() + line * (g->tileHeight + g->gap));
            if (column > 0) EXPECT_NEAR(at(i).left() - at(i - 1).right() - 1, g->gap, 1);
        }
        // Measured from the first tile to the last of the first line; the 1 px tolerance allows
        // for widths that do not divide evenly.
        EXPECT_NEAR(at(columns - 1).right() - at(0).left() + 1, grid->width(), 1) << "a line of tiles spans the grid";
    }
    if (!seen) GTEST_SKIP() << "no figures";
}
