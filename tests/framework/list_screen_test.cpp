// The framework list page driven through a scripted fetch: what it shows in
// each state, what each page request carries, and which answers it applies.
#include "app/kit/card_delegate.h"
#include "app/kit/chip.h"
#include "app/kit/list_screen.h"
#include "app/theme/lucide_icons.h"
#include "support/list_helpers.h"
#include "ui_kit/kit_test_support.h"
#include "app/theme/corvanta_roles.h"
#include "support/language_texts.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {
// The id and the number in the name match for rows built by `ScriptedFetch::answer`, so a test can
// check either one against the position a row was given.
struct FwTestRow {
    qint64 id = 0;
    QString name;
};

// Holds every page request until the test answers it.
struct ScriptedFetch {
    struct Call {
        ListQuery query;
        // The callback is kept rather than run, so a request stays open until a test calls it, and
        // requests can be answered in any order.
        PageDone<FwTestRow> done;
    };
    // In the order asked: index 0 is the first request of the list, and each reload, next page or
    // changed search adds one at the end.
    QList<Call> calls;
    // Row numbers start at offset + 1, so answer(1, 3, std::nullopt, 10) delivers "Row 11" to "Row
    // 13". With `more` unset the answer doesn't say whether rows follow, and the list has to judge
    // by the row count against its page size. `i` must be a request already recorded.
    void answer(int i, int rows, std::optional<bool> more = std::nullopt, int offset = 0) {
        PageResult<FwTestRow> r;
        for (int k = 0; k < rows; ++k) r.rows << FwTestRow{offset + k + 1, QStringLiteral("Row %1").arg(offset + k + 1)};
        r.hasMore = more;
        calls[i].done(r);
    }
    void fail(int i, const QString& text) { calls[i].done(PageResult<FwTestRow>::failure(text)); }
};

class ListScreenTest : public KitTest {
protected:
    // The first request is already recorded when this returns, so tests can answer call 0 straight
    // away. The page size is 10: ten rows count as a full page, fewer as a short one.
    std::unique_ptr<ListScreen<FwTestRow>> make(bool searchOnType = true, QList<FilterSpec> filters = {}, bool grid = false, int minTile = 0) {
        ListScreen<FwTestRow>::Setup s;
        s.grid = grid;
        s.gridMinTile = minTile;
        s.name = QStringLiteral("fw");
        s.title = testTr3(u"Things", u"Choses", u"Şeyler");
        s.search = testTr3(u"Search", u"Rechercher", u"Ara");
        s.searchOnType = searchOnType;
        s.filters = std::move(filters);
        s.emptyTitle = testTr3(u"Nothing", u"Rien", u"Hiç");
        s.pageSize = 10;
        // Nothing is answered here, which holds the list in its loading state until the test calls
        // answer or fail.
        s.fetch = [this](const ListQuery& q, QObject*, PageDone<FwTestRow> done) { fetch.calls << ScriptedFetch::Call{q, done}; };
        s.card = [](const FwTestRow& r) { return RowCard{r.name, QStringLiteral("#%1").arg(r.id)}; };
        s.id = [](const FwTestRow& r) { return r.id; };
        s.open = [this](ListScreenBase*, const FwTestRow& r) { opened << r.id; };
        auto list = std::make_unique<ListScreen<FwTestRow>>(std::move(s));
        // Sized before it is shown so that the first layout is fixed; the paging test counts on
        // ten rows not fitting in this height.
        list->resize(800, 600);
        list->show();
        return list;
    }
    // The page on display is told by object name, which is the setup's name plus a suffix, such as
    // "fwSpinner" or "fwError".
    static QWidget* shown(ListScreenBase* list) { return list->findChild<QStackedWidget*>()->currentWidget(); }
    // Shared by all lists a test builds with make(), so a second list adds its requests after
    // those of the first.
    ScriptedFetch fetch;
    QList<qint64> opened;
};
} // namespace

TEST_F(ListScreenTest, FirstRequestIsPageOneWithOptionsThenNextPageWithout) {
    auto list = make();
    // An ASSERT, because the lines below index calls[0] and must not run if the request was never
    // made.
    ASSERT_EQ(fetch.calls.size(), 1);
    EXPECT_EQ(fetch.calls[0].query.page, 1);
    EXPECT_EQ(fetch.calls[0].query.pageSize, 10);
    EXPECT_TRUE(fetch.calls[0].query.withFilterOptions);
    EXPECT_EQ(shown(list.get())->objectName(), "fwSpinner");
    fetch.answer(0, 10);
    // Lets layout and queued work run first; otherwise the check for no second request could pass
    // merely because nothing had happened yet.
    QApplication::processEvents();
    ASSERT_EQ(list->rowCount(), 10);
    EXPECT_EQ(fetch.calls.size(), 1) << "the end of the list is not in sight yet";
    list->view()->scrollToBottom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetch.calls.size() == 2; }, 2000));
    EXPECT_EQ(fetch.calls[1].query.page, 2);
    EXPECT_FALSE(fetch.calls[1].query.withFilterOptions);
    // Three rows against a page size of 10, with `more` unset: the list grows to 10 + 3 = 13 and
    // has to conclude by itself that it is complete.
    fetch.answer(1, 3, std::nullopt, 10);
    EXPECT_EQ(list->rowCount(), 13);
    EXPECT_EQ(rowTitles(list->view()).last(), "Row 13");
    QApplication::processEvents();
    EXPECT_EQ(fetch.calls.size(), 2); // a short page ends the list
}

TEST_F(ListScreenTest, FailedFirstLoadShowsErrorWithRetryNeverTheEmptyText) {
    auto list = make();
    fetch.fail(0, QStringLiteral("Erreur réseau"));
    EXPECT_EQ(shown(list.get())->objectName(), "fwError");
    EXPECT_EQ(list->findChild<CorvantaText*>("fwErrorText")->text(), "Erreur réseau");
    clickWidget(list->findChild<QPushButton*>("fwRetry"));
    ASSERT_EQ(fetch.calls.size(), 2);
    EXPECT_EQ(fetch.calls[1].query.page, 1);
    // A successful answer with no rows leads to the empty page, while the failure before it led to
    // the error page.
    fetch.answer(1, 0);
    EXPECT_EQ(shown(list.get())->objectName(), "fwEmpty");
}

TEST_F(ListScreenTest, FailedReloadKeepsTheRowsShown) {
    auto list = make();
    fetch.answer(0, 4, false);
    list->reload();
    EXPECT_EQ(shown(list.get())->objectName(), "fwListPage") << "rows stay while reloading";
    fetch.fail(1, QStringLiteral("x"));
    EXPECT_EQ(list->rowCount(), 4);
    EXPECT_NE(shown(list.get())->objectName(), "fwError");
}

TEST_F(ListScreenTest, StaleAnswerAfterAFilterChangeIsDropped) {
    // Only "active" is given as an option; the "all" chip clicked further down is added by the
    // list itself.
    auto list = make(true, {FilterSpec::choice("status", testTr3(u"Status", u"Statut", u"Durum"),
                                               {{"active", testTr3(u"Active", u"Actifs", u"Aktif")}})});
    clickWidget(list->findChild<KitChip*>("fwChip_active"));
    // The chip sends its request at once, although call 0 is still open. That leaves two requests
    // in flight for the answers below.
    ASSERT_EQ(fetch.calls.size(), 2);
    EXPECT_EQ(fetch.calls[1].query.value("status"), "active");
    EXPECT_EQ(fetch.calls[1].query.toApiQuery().items().last(), (QPair<QString, QString>{"status", "active"}));
    // The two answers differ in size, 2 rows and 7, so the row count alone tells which one was
    // applied.
    fetch.answer(1, 2, false);
    fetch.answer(0, 7, false); // the first request answers last
    EXPECT_EQ(list->rowCount(), 2);
    clickWidget(list->findChild<KitChip*>("fwChip_all"));
    EXPECT_FALSE(fetch.calls[2].query.filters.has("status")) << "\"all\" is no filter";
}

TEST_F(ListScreenTest, SearchWaitsForTypingToPauseAndEnterSearchesAtOnce) {
    auto list = make();
    fetch.answer(0, 1, false);
    auto* search = list->findChild<QLineEdit*>("fwSearch");
    QTest::keyClicks(search, "ab");
    // Checked before the event loop gets to wait, so a request here could only come directly from
    // a keystroke.
    EXPECT_EQ(fetch.calls.size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetch.calls.size() == 2; }, 2000));
    EXPECT_EQ(fetch.calls[1].query.text, "ab");
    EXPECT_EQ(fetch.calls[1].query.page, 1);
    QTest::keyClicks(search, "c");
    // Enter follows the "c" without a pause, and the request must be there on the next line
    // without waiting, carrying the whole text and not just the new letter.
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(fetch.calls.size(), 3);
    EXPECT_EQ(fetch.calls[2].query.text, "abc");
}

TEST_F(ListScreenTest, EnterOnlySearchSendsNothingWhileTypingAndClearingReloads) {
    auto list = make(false);
    fetch.answer(0, 1, false);
    auto* search = list->findChild<QLineEdit*>("fwSearch");
    QTest::keyClicks(search, "  shoe ");
    // Runs the event loop for a while, so that a delayed search would have the chance to show
    // itself.
    QTest::qWait(400);
    EXPECT_EQ(fetch.calls.size(), 1);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_EQ(fetch.calls.size(), 2);
    // The spaces typed around the word are trimmed before the request is sent.
    EXPECT_EQ(fetch.calls[1].query.text, "shoe");
    // Emptying the field counts as a search of its own: the unfiltered rows are requested without
    // Enter.
    search->clear();
    ASSERT_EQ(fetch.calls.size(), 3);
    EXPECT_EQ(fetch.calls[2].query.text, "");
}

TEST_F(ListScreenTest, RowsOpenByClickAndByKeyboard) {
    auto list = make();
    fetch.answer(0, 3, false);
    QApplication::processEvents();
    clickRow(list->view(), 1);
    list->view()->setFocus();
    list->view()->setCurrentIndex(list->view()->model()->index(2, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QTest::keyClick(list->view(), Qt::Key_Space);
    // The click on index 1 opens id 2; Enter and Space on index 2 each open id 3.
    EXPECT_EQ(opened, (QList<qint64>{2, 3, 3}));
    // The accessible text joins the two texts of the card with a comma, so a screen reader gets
    // the same content as the eye.
    EXPECT_EQ(list->view()->model()->index(0, 0).data(Qt::AccessibleTextRole).toString(), "Row 1, #1");
}

namespace {
// A whole list over the scripted fetch: rows named "Row n", a chip filter on even ids.
std::unique_ptr<ListScreen<FwTestRow>> makeWholeList(ScriptedFetch& fetch, int* created, bool clearOnError = false) {
    ListScreen<FwTestRow>::Setup s;
    s.name = QStringLiteral("whole");
    s.search = Tr3::untranslated(u"Search");
    // Rows are fetched once and then narrowed in memory through `match`, instead of sending search
    // and filters with a new request.
    s.wholeList = true;
    s.clearOnError = clearOnError;
    s.filters = {FilterSpec::choice("parity", Tr3::untranslated(u"Parity"), {{"even", Tr3::untranslated(u"Even")}})};
    // Two texts for two cases: this one when no rows are held at all, `noMatchText` when rows are
    // held but none pass.
    s.emptyText = Tr3::untranslated(u"Nothing yet");
    s.noMatchText = Tr3::untranslated(u"No results");
    s.emptyAction = ListScreenBase::Create{Tr3::untranslated(u"Create"), 0, [created](ListScreenBase*) { ++*created; }};
    // Held by reference, as is the `created` pointer, so both must outlive the list. The tests
    // declare them before it for that reason.
    s.fetch = [&fetch](const ListQuery& q, QObject*, PageDone<FwTestRow> done) { fetch.calls << ScriptedFetch::Call{q, done}; };
    s.card = [](const FwTestRow& r) { return RowCard{r.name, {}}; };
    s.id = [](const FwTestRow& r) { return r.id; };
    // Both conditions must hold. An empty search text is contained in every name, and any parity
    // other than "even", including none set, lets all ids through.
    s.match = [](const FwTestRow& r, const QString& text, const FilterValues& f) {
        return r.name.contains(text, Qt::CaseInsensitive) && (f.value("parity") != u"even" || r.id % 2 == 0);
    };
    auto list = std::make_unique<ListScreen<FwTestRow>>(std::move(s));
    list->resize(800, 600);
    list->show();
    return list;
}
} // namespace

TEST_F(ListScreenTest, AWholeListFiltersTheRowsHeldAndTellsNoMatchFromNothingYet) {
    int created = 0;
    auto list = makeWholeList(fetch, &created);
    ASSERT_EQ(fetch.calls.size(), 1);
    fetch.answer(0, 25); // more than a page: a whole list never asks for another
    EXPECT_EQ(list->rowCount(), 25);
    EXPECT_FALSE(list->controller()->hasMore());
    FilterValues even;
    even.set("parity", "even");
    list->setFilterValues(even);
    list->search("1");
    // Of rows 1 to 25, the names containing "1" are 1, 10 to 19 and 21; the even ones among them
    // leave these five.
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Row 10", "Row 12", "Row 14", "Row 16", "Row 18"}));
    list->search("zzz");
    auto* emptyText = list->findChild<CorvantaText*>("wholeEmptyText");
    EXPECT_EQ(shown(list.get()), list->findChild<QWidget*>("wholeEmpty"));
    EXPECT_EQ(emptyText->text(), "No results");
    EXPECT_FALSE(list->findChild<QWidget*>("wholeEmptyAction")->isVisible()) << "nothing passes: no create button";
    // heldCount() counts the rows before matching, rowCount() those that pass, so the search hides
    // rows without dropping them.
    EXPECT_EQ(list->heldCount(), 25);
    EXPECT_EQ(fetch.calls.size(), 1) << "search and filters ask nothing";
    list->reload();
    // The filter and the search "zzz" are still set, yet with no rows held the text is "Nothing
    // yet": having no rows takes precedence over having no match.
    fetch.answer(1, 0);
    EXPECT_EQ(emptyText->text(), "Nothing yet");
    auto* action = qobject_cast<QPushButton*>(list->findChild<QWidget*>("wholeEmptyAction"));
    ASSERT_TRUE(action && action->isVisible());
    action->click();
    EXPECT_EQ(created, 1);
}

TEST_F(ListScreenTest, AWholeListOfARecordDropsItsRowsWhenALoadFails) {
    int created = 0;
    auto kept = makeWholeList(fetch, &created);
    fetch.answer(0, 3);
    kept->reload();
    fetch.fail(1, "Gone");
    EXPECT_EQ(kept->rowCount(), 3) << "a plain whole list keeps its rows";
    // Its own script, so the call indexes of the second list start at 0 again and don't mix with
    // those of the first.
    ScriptedFetch second;
    auto cleared = makeWholeList(second, &created, true);
    second.answer(0, 3);
    cleared->reload();
    cleared->reload(); // the first of the two answers late: it changes nothing
    // Call 1 belongs to the first reload, which the second has replaced. Its failure must not
    // clear the rows even though this list clears on error; only call 2 may.
    second.fail(1, "Late");
    EXPECT_EQ(cleared->rowCount(), 3);
    second.fail(2, "Gone");
    EXPECT_EQ(cleared->rowCount(), 0);
    EXPECT_EQ(cleared->heldCount(), 0);
    EXPECT_EQ(shown(cleared.get()), cleared->findChild<QWidget*>("wholeError"));
    EXPECT_EQ(cleared->findChild<CorvantaText*>("wholeErrorText")->text(), "Gone");
}

TEST_F(ListScreenTest, GridLaysTheCardsInOneToThreeColumnsByWidthAndTheKeysMoveAcrossThem) {
    auto list = make(true, {}, true);
    fetch.answer(0, 10, true);
    KitListView* view = list->view();
    // Gives the place of a card in viewport coordinates, read afresh on each call because every
    // resize moves the cards.
    auto rectOf = [&](int row) { return view->visualRect(view->model()->index(row, 0)); };
    struct Step {
        int width;
        int columns;
    };
    // The pairs 1280/1279 and 900/899 pin both sides of each breakpoint. 1000 has to stay last,
    // since the keyboard checks after the loop rely on two columns.
    for (const Step& step : {Step{1300, 3}, Step{1280, 3}, Step{1279, 2}, Step{900, 2}, Step{899, 1}, Step{1000, 2}}) {
        SCOPED_TRACE(step.width);
        list->resize(step.width, 700);
        QApplication::processEvents();
        // Retries while events run, as the new layout may settle only after the resize has been
        // processed.
        QTRY_COMPARE(view->columns(), step.columns);
        QTRY_VERIFY(rectOf(step.columns).top() > rectOf(0).top()); // the next line starts after `columns` cards
        for (int c = 1; c < step.columns; ++c) {
            EXPECT_EQ(rectOf(c).top(), rectOf(0).top()) << "card " << c << " stands beside the first";
            // QRect::right() is the last pixel inside the rectangle, so the next card may start at
            // right() + 1 at the earliest.
            EXPECT_GE(rectOf(c).left(), rectOf(c - 1).right() + 1) << "cards never overlap";
        }
        EXPECT_LE(rectOf(step.columns - 1).right(), view->viewport()->width()) << "the last column fits the page";
        if (step.columns == 1) EXPECT_GE(rectOf(0).width(), view->viewport()->width() - 2);
    }
    // Two columns at 1000: Right goes to the card beside, Down to the card under it, Enter opens it.
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, 0));
    // With two columns, Right goes from index 0 to 1 and Down adds a whole line, 1 + 2 = 3. That
    // card has id 4, the one Enter opens.
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_EQ(view->currentIndex().row(), 1);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->currentIndex().row(), 3);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(opened, QList<qint64>{4});
    // A click on a card of the second column opens that card; the next page still loads at the end.
    clickRow(view, 5);
    EXPECT_EQ(opened.last(), 6);
    view->scrollToBottom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fetch.calls.size() == 2; }, 2000));
    EXPECT_EQ(fetch.calls[1].query.page, 2);
    list->resize(1280, 720);
    QApplication::processEvents();
    saveScreenshot(list.get(), QStringLiteral("kit_list_grid_1280x720"));
}

TEST_F(ListScreenTest, AGridByTileWidthFitsAsManyColumnsAsCardsOfThatWidthAcrossTheRows) {
    auto list = make(true, {}, true, 300);
    fetch.answer(0, 10, true);
    KitListView* view = list->view();
    auto rectOf = [&](int row) { return view->visualRect(view->model()->index(row, 0)); };
    // The page's side margins come off the width before the tiles are counted.
    const int side = CorvantaSpace::xl * 2;
    struct Step {
        int width;
        int columns;
    };
    // One pixel less than 1200 + side or 600 + side costs a column, giving 3 instead of 4 and 1
    // instead of 2. The narrow 320 page still keeps one column.
    for (const Step& step : {Step{1280, 4}, Step{1200 + side - 1, 3}, Step{800, 2}, Step{600 + side, 2}, Step{600 + side - 1, 1}, Step{320, 1}}) {
        SCOPED_TRACE(step.width);
        list->resize(step.width, 600);
        QApplication::processEvents();
        QTRY_COMPARE(view->columns(), step.columns);
        // columnsFor() takes the full page width, margins included, and must agree with what the
        // view really laid out.
        EXPECT_EQ(list->columnsFor(step.width), step.columns);
        if (step.columns > 1) EXPECT_EQ(rectOf(step.columns - 1).top(), rectOf(0).top());
        QTRY_VERIFY(rectOf(step.columns).top() > rectOf(0).top());
    }
    // Without a tile width the breakpoints still decide.
    auto plain = make(true, {}, true);
    EXPECT_EQ(plain->columnsFor(1280), 3);
    EXPECT_EQ(plain->columnsFor(800), 1);
}
