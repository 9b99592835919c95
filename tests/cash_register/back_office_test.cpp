// The register back office and its session sheet against a fake backend:
// what goes over the wire and what the page shows.
#include "register_fixture.h"

#include "app/kit/list_screen.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/printing/report_viewer_screen.h"
#include "app/pages/cash_register/cash_register_screen.h"
#include "app/theme/corvanta_tokens.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "support/list_helpers.h"

#include <QFile>
#include <QPushButton>
#include <QToolButton>

namespace {
// The answer mixes number styles: sessions_closed is a text, and one chart total has a decimal
// comma. The second shop has no name and the second report type no label, so the page's fallbacks
// can be checked, a dash for the shop and the type's id for the report.
const char* kOverview = R"({"currency_symbol":"€",
    "stats":{"sessions_open":1,"sessions_closed":"4","total_sales":1234.5,"total_sales_count":12,
             "opening_cash_sum":500,"cash_difference_sum":-2.5,"cash_difference_positive":1,"cash_difference_negative":2},
    "per_shop":[{"shop_name":"Centre","sessions_count":3,"open_count":1,"total_sales":800,"cash_difference_sum":-2.5},
                {"sessions_count":"2","open_count":0,"total_sales":434.5,"cash_difference_sum":0}],
    "chart_days":[{"date":"2024-03-04","total_sales":300},{"date":"2024-03-05","total_sales":"934,5"}],
    "open_sessions":[{"id":7,"shop_name":"Centre","employee_name":"Awa","opened_at":"2024-03-05 08:00:00","total_sales":45.5}],
    "pdf_types":[{"id":"pos_sessions","label":"Sessions de caisse"},{"id":"pos_daily"}]})";
// One id is a number and the other a text. Choosing Nord has to send shop_id=4 all the same.
const char* kMeta = R"({"shops":[{"id":3,"name":"Centre"},{"id":"4","name":"Nord"}]})";

// The shop list goes in only on request, so a test can give an overview answer with or without it.
QJsonObject overviewData(bool withMeta) {
    QJsonObject data = jsonOf(kOverview);
    if (withMeta) data["meta"] = jsonOf(kMeta);
    return data;
}

// The number of pages is stated independently of the rows sent. Rows repeat in a cycle of three,
// so each page looks the same and ids come back on later pages; a count of 0 gives an empty list.
QJsonObject listData(int pages, int count = 3, int page = 1) {
    QJsonArray items;
    // The first row is open and has the number 1 as its off-shop mark. The second is closed, with
    // a text id and the boolean true. The third has an unreadable id, an unknown status, a comma
    // in its total, and neither shop nor employee.
    const char* rows[] = {
        R"({"id":7,"status":"open","shop_name":"Centre","employee_name":"Awa","opened_at":"2024-03-05 08:00:00","total_sales":45.5,"is_off_shop":1})",
        R"({"id":"8","status":"closed","scope_label":"Hors boutique","employee_name":"Ben","opened_at":"2024-03-04 08:00:00",
            "closed_at":"2024-03-04 18:30:00","total_sales":300,"cash_difference":0,"is_off_shop":true})",
        R"({"id":"abc","status":"weird","opened_at":"2024-03-03 08:00:00","total_sales":"12,5"})",
    };
    for (int i = 0; i < count; ++i) items.append(jsonOf(rows[i % 3]));
    return QJsonObject{{"items", items}, {"pagination", QJsonObject{{"pages", pages}, {"page", page}}}};
}

// The five sales each exercise another form of the line under a sale. expected_cash_now is 0
// although 100 was in the drawer and 45.5 came in, so the sheet has to work out the expected cash
// itself.
const char* kOpenDetail = R"({"session":{"id":7,"status":"open","shop_name":"Centre","shop_id":"3","employee_name":"Awa",
        "opened_at":"2024-03-05 08:00:00","opening_cash":100,"cash_sales_net":45.5,"expected_cash_now":0,
        "total_sales":45.5,"total_sales_count":1},
    "sales":[{"id":501,"sale_number":"V-1","sold_at":"2024-03-05 09:12:00","total":45.5,"amount_paid":50,"change_amount":4.5,"cash_net":45.5},
             {"id":502,"sold_at":"2024-03-05 10:00:00","total":20,"cash_net":20},
             {"id":503,"sale_number":"V-3","total":12,"is_off_shop":true,"change_amount":3},
             {"id":504,"sale_number":"V-4","total":30,"change_amount":5,"cash_net":0},
             {"id":505,"sale_number":"V-5","total":30,"cash_net":25}],
    "sales_summary":{"total":137.5,"cash":65.5,"card":12,"off_shop_count":1}})";
} // namespace

// Tests act on the screen through show(), the tabs and clicks, then check two sides: the requests
// the fake backend recorded, through calls() and queryOf(), and the widgets, found by objectName.
// SetUp installs one handler that answers by the action in the query; a test needing other answers
// registers its own on the same path.
class BackOfficeTest : public RegisterTest {
protected:
    // Holds the window whose page is the screen's parent, so screen must not be used after w is
    // reset or replaced.
    std::unique_ptr<KitWindow> w;
    CashRegisterScreen* screen = nullptr;
    int openPosCalls = 0;
    // Read when a request arrives, not when the handler is installed, so a test can flip it
    // between two reloads.
    bool metaInAnswers = true;

    void SetUp() override {
        RegisterTest::SetUp();
        backend.on("GET", "/api/pos-cash-register.php", [this](const RecordedRequest& r) {
            const QString action = r.queryValue("action");
            // The shop list comes back only if the request asked for it and the test allows it.
            if (action == "overview") return okData(overviewData(metaInAnswers && r.queryValue("meta") == "1"));
            if (action == "list") return okData(listData(3, 3, r.queryValue("page").toInt()));
            if (action == "detail") return okData(jsonOf(kOpenDetail));
            // An unknown action is refused, so a misspelt one shows up as an error rather than as
            // an empty page.
            return FakeResponse::json(jsonOf(R"({"success":false})"), 400);
        });
    }
    void TearDown() override {
        // The window goes first, so no screen is left working while the base fixture takes its own
        // parts down.
        w.reset();
        RegisterTest::TearDown();
    }
    // Can be called several times in a test: each call replaces the window and its screen, and
    // waits for a new first overview. Pointers to widgets of the former window are dead
    // afterwards.
    void show(int width = 1280, int height = 720) {
        w = std::make_unique<KitWindow>(width, height);
        screen = new CashRegisterScreen([this] { ++openPosCalls; }, w->page);
        screen->setGeometry(0, 0, width, height);
        screen->show();
        waitOverview();
    }
    void waitOverview() {
        // During a reload the former overview is still there, so isLoading is what holds the wait;
        // this counts on reload() raising it at once. A failed ASSERT here leaves only this
        // helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([this] { return screen->overview().has_value() && !screen->isLoading(); }, 8000));
        settle();
    }
    // The requests come in the order they were received, so a count taken before an action is the
    // index of the first request after it.
    QList<RecordedRequest> calls(const QString& action) const {
        return requestsWith("/api/pos-cash-register.php", "action", action);
    }
    QString queryOf(const RecordedRequest& r) const { return r.query.toString(QUrl::FullyDecoded); }
    template <typename T = QWidget>
    T* find(const QString& name) const {
        return w->find<T>(name);
    }
    // Until the history holds every page it will load by itself.
    void waitHistory() {
        using S = PagedListController::State;
        // Empty and error end the wait at once, while ready counts only when no further page is to
        // come. A state left from an earlier load can satisfy this immediately, so tests that
        // reload a filled history first wait for a new list request.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                QApplication::processEvents();
                auto* list = screen->history();
                if (!list) return false;
                const S st = list->controller()->state();
                return st == S::empty || st == S::error || (st == S::ready && !list->controller()->hasMore());
            },
            8000));
        settle();
    }
    QListView* historyView() const { return screen->history()->view(); }
    // Reads the card from the model, so rows outside the visible part can be checked too. Rows
    // count on across pages.
    RowCard historyCard(int row) const { return screen->history()->model()->cardAt(row); }
};

TEST_F(BackOfficeTest, MetaIsAskedUntilAnAnswerCarriesIt) {
    metaInAnswers = false;
    show();
    ASSERT_EQ(calls("overview").size(), 1);
    EXPECT_EQ(queryOf(calls("overview")[0]), "action=overview&meta=1");
    screen->reload();
    waitOverview();
    // The second answer has already come without the shop list. The third request therefore still
    // asks for it and gets it, and the fourth is the first to leave meta=1 out.
    metaInAnswers = true;
    EXPECT_EQ(queryOf(calls("overview")[1]), "action=overview&meta=1");
    screen->reload();
    waitOverview();
    screen->reload();
    waitOverview();
    ASSERT_EQ(calls("overview").size(), 4);
    EXPECT_EQ(queryOf(calls("overview")[2]), "action=overview&meta=1");
    EXPECT_EQ(queryOf(calls("overview")[3]), "action=overview");
    EXPECT_EQ(calls("overview")[0].header("cookie"), "PHPSESSID=sess1");
}

TEST_F(BackOfficeTest, FirstLoadShowsSpinnerThenErrorWithRetry) {
    useLanguage("en_US");
    // The first answer is a refusal held back for 300 ms, so the spinner is still up when it is
    // checked. The second one serves the retry.
    backend.onSequence("GET", "/api/pos-cash-register.php",
                       {FakeResponse::json(jsonOf(R"({"success":false})")).after(300), okData(overviewData(true))});
    // Built by hand rather than with show(), which would wait for an overview that the first
    // answer does not give.
    w = std::make_unique<KitWindow>(1280, 720);
    screen = new CashRegisterScreen({}, w->page);
    screen->setGeometry(0, 0, 1280, 720);
    screen->show();
    settle();
    EXPECT_TRUE(find("cashSpinner")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("cashErrorView") && find("cashErrorView")->isVisible(); }, 8000));
    // The client core words a refusal without text itself ("Server error"),
    // so the screen's own fallback only stands in for an error-less failure.
    EXPECT_EQ(shown(find("cashErrorMessage")), "Server error");
    saveScreenshot(w->window.get(), "cash_register_error_1280x720");
    clickWidget(find("cashRetry"));
    waitOverview();
    EXPECT_TRUE(find("cashHero")->isVisible());
}

TEST_F(BackOfficeTest, ErrorTextOfTheBackendAndAFailedReloadKeepsTheOverview) {
    backend.onSequence("GET", "/api/pos-cash-register.php",
                       {okData(overviewData(true)), FakeResponse::json(jsonOf(R"({"success":false,"error":"Accès refusé"})"))});
    show();
    screen->reload();
    // The overview from the first load is still held, so only the loading flag tells that the
    // refused reload is over.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    settle();
    // On a first failure the error view takes the page. Here there is something to show, so the
    // view is not even made and the hero stays.
    EXPECT_EQ(find("cashErrorView"), nullptr);
    EXPECT_TRUE(find("cashHero")->isVisible());
}

TEST_F(BackOfficeTest, HeroShowsTheStatsInFrenchDigitsInEveryLanguage) {
    useLanguage("en_US");
    show();
    // The French thousands separator is a special space that depends on the locale data, so it is
    // taken from QLocale instead of being typed in.
    const QString g = QLocale(QLocale::French).groupSeparator();
    EXPECT_EQ(shown(find("cashHeroAmount")), "1" + g + "234,50 €");
    // The interface is English but the amounts keep the French form. The 4 comes from a text in
    // the answer, the 12 from a number.
    EXPECT_EQ(shown(find("cashHeroLine")), "Session revenue · 12 sales · 4 closed");
    EXPECT_EQ(shown(named(find("heroChipOpen"), "chipValue")), "1");
    EXPECT_EQ(shown(named(find("heroChipPositive"), "chipValue")), "1");
    EXPECT_EQ(shown(named(find("heroChipNegative"), "chipValue")), "2");
    EXPECT_EQ(shown(named(find("statVariance"), "statValue")), "-2,50 €");
    // The sign decides the colour as well: -2.5 is drawn in the negative tone.
    EXPECT_EQ(named<CorvantaText>(find("statVariance"), "statValue")->color(), QColor::fromRgba(CorvantaRegisterColors::negative));
    EXPECT_EQ(shown(named(find("openSession0"), "tileSubtitle")), "Awa · since 05/03/2024 08:00");
    clickWidget(find("cashOpenPos"));
    EXPECT_EQ(openPosCalls, 1);
}

TEST_F(BackOfficeTest, HeroChipsShareARowFrom640) {
    // One pixel on each side of the limit. Below 640 the chips move into a scroller of their own,
    // with a fixed height and chip width.
    for (auto [width, scrolls] : {std::pair{639, true}, std::pair{640, false}}) {
        SCOPED_TRACE(width);
        show(width, 700);
        EXPECT_EQ(find("heroChips")->property("scrolls").toBool(), scrolls);
        EXPECT_EQ(find("heroChipsScroll") != nullptr, scrolls);
        if (scrolls) {
            EXPECT_EQ(find("heroChipsScroll")->height(), 54);
            EXPECT_EQ(find("heroChipOpen")->width(), 148);
        }
    }
}

TEST_F(BackOfficeTest, HistoryPagesAndFiltersGiveTheQueries) {
    show();
    EXPECT_TRUE(calls("list").isEmpty()) << "the history loads only once shown";
    screen->setCurrentTab(CashRegisterScreen::historyTab);
    waitHistory();
    // Short pages leave the view unfilled: the next page follows until the last one, never beyond.
    ASSERT_EQ(calls("list").size(), 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(queryOf(calls("list")[page - 1]), QStringLiteral("action=list&page=%1&per_page=20").arg(page));
    // The page number follows the last page loaded, and nine sessions are three pages of three
    // rows.
    EXPECT_EQ(screen->page(), 3);
    EXPECT_EQ(screen->sessions().size(), 9);
    EXPECT_TRUE(historyView()->isVisible());

    // Filters: today as the start, the shop "Nord" (id sent as text) and closed sessions.
    clickWidget(find("historyFiltersButton"));
    settle();
    ASSERT_NE(find("cashFilter_date_from"), nullptr);
    clickWidget(named(find("cashFilter_date_from"), "dateFieldBox"));
    settle();
    clickWidget(find("confirmDate"));
    settle();
    // The chosen day is read back from the field rather than taken from the clock, so the expected
    // queries also hold around midnight. The check below makes sure it has the form the query
    // uses.
    const QString picked = find<CorvantaDateField>("cashFilter_date_from")->value();
    ASSERT_TRUE(QDate::fromString(picked, "yyyy-MM-dd").isValid());
    clickWidget(named(find("cashFilter_shop_id"), "selectFieldBox"));
    settle();
    // The second shop of kMeta, Nord. In the status field the same option name stands for closed,
    // and selectOption1 for open.
    clickWidget(find("selectOption2"));
    settle();
    clickWidget(named(find("cashFilter_status"), "selectFieldBox"));
    settle();
    clickWidget(find("selectOption2"));
    settle();
    // Counted just before applying, so it indexes the first overview request that carries the
    // filters.
    const int overviews = calls("overview").size();
    clickWidget(find("cashFiltersApply"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls("list").size() >= 4; }, 8000));
    waitHistory();
    // No meta=1 here, as the shop list came with the first answer. The list request below carries
    // the same filters and starts again at page 1.
    EXPECT_EQ(queryOf(calls("overview")[overviews]), "action=overview&date_from=" + picked + "&shop_id=4&status=closed");
    EXPECT_EQ(queryOf(calls("list")[3]), "action=list&page=1&per_page=20&date_from=" + picked + "&shop_id=4&status=closed");
    // The sheet opens again on the chosen values.
    clickWidget(find("cashFiltersButton"));
    settle();
    EXPECT_EQ(shown(named(find("cashFilter_status"), "selectFieldText")), "Fermées");
    // Closing without a value applies nothing, so looking at the sheet sends no new filters.
    w->top()->closeWithoutValue();
    settle();
}

TEST_F(BackOfficeTest, FiltersAppliedOnTheOverviewReloadTheOverviewOnly) {
    show();
    // The history is loaded once before it is hidden. This way the test shows that a filled but
    // hidden list stays quiet, not merely one that was never opened.
    screen->setCurrentTab(CashRegisterScreen::historyTab);
    waitHistory();
    screen->setCurrentTab(CashRegisterScreen::overviewTab);
    settle();
    clickWidget(find("cashFiltersButton"));
    settle();
    clickWidget(named(find("cashFilter_status"), "selectFieldBox"));
    settle();
    clickWidget(find("selectOption1"));
    settle();
    const int overviews = calls("overview").size();
    const int lists = calls("list").size();
    clickWidget(find("cashFiltersApply"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls("overview").size() == overviews + 1; }, 8000));
    waitOverview();
    EXPECT_EQ(queryOf(calls("overview").last()), "action=overview&status=open");
    EXPECT_EQ(calls("list").size(), lists) << "a hidden history sends nothing";
    // Shown again, the history follows the new filters.
    screen->setCurrentTab(CashRegisterScreen::historyTab);
    waitHistory();
    // More than one request may follow, since short pages pull in the next one. The first of them,
    // at index lists, is the one that has to carry the filter and page 1.
    ASSERT_GT(calls("list").size(), lists);
    EXPECT_EQ(queryOf(calls("list")[lists]), "action=list&page=1&per_page=20&status=open");
}

TEST_F(BackOfficeTest, HistoryRows) {
    useLanguage("en_US");
    show();
    screen->setCurrentTab(CashRegisterScreen::historyTab);
    waitHistory();
    struct Case {
        int row;
        const char* title;
        const char* subtitle;
        const char* trailing;
        const char* status;
        bool chevron;
    };
    // Row 1 shows its variance even at 0,00 because the answer carries one; rows without a
    // cash_difference have no such part. Row 2 lives on fallbacks: the word Shop, a dash for the
    // employee, 12,50 € read from "12,5", no status label, and no chevron since its id cannot be
    // opened.
    const Case cases[] = {
        // 1 is not the boolean true: no off-shop pill.
        {0, "Centre", "Awa · 05/03/2024 08:00 → In progress", "45,50 €", "Open", true},
        {1, "Hors boutique", "Ben · 04/03/2024 08:00 → 04/03/2024 18:30 · Variance: 0,00 €", "300,00 €", "Off-shop", true},
        {2, "Shop", "— · 03/03/2024 08:00 → In progress", "12,50 €", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const RowCard card = historyCard(c.row);
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(card.subtitle, c.subtitle);
        EXPECT_EQ(card.trailing, c.trailing);
        EXPECT_EQ(card.status.label, c.status);
        EXPECT_EQ(card.chevron, c.chevron);
    }
    EXPECT_EQ(historyCard(1).status.tone, Tone::warning);
    // A row without a readable id opens nothing.
    clickRow(historyView(), 2);
    settle();
    EXPECT_EQ(find("cashRegisterSessionSheet"), nullptr);

    // Takes over from the handler of SetUp: the overview still answers as before, but the list has
    // no rows and no pages.
    backend.on("GET", "/api/pos-cash-register.php", [](const RecordedRequest& r) {
        return r.queryValue("action") == "list" ? okData(listData(0, 0)) : okData(overviewData(true));
    });
    // The history is still ready from the load above, so waitHistory alone could return before the
    // reload has begun. Waiting for the count to pass this number comes first.
    const int lists = calls("list").size();
    screen->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls("list").size() > lists; }, 8000));
    waitHistory();
    EXPECT_TRUE(find("historyEmpty")->isVisible());
    EXPECT_EQ(shown(find("historyEmpty")->findChildren<CorvantaText*>().value(0)), "No sessions in this period");
}

// A failed first load of the history is an error with Retry, never "no sessions".
TEST_F(BackOfficeTest, FailedHistoryShowsTheErrorWithRetry) {
    useLanguage("en_US");
    // Captured by reference, so flipping it later makes the same handler answer properly for the
    // retry.
    bool listFails = true;
    backend.on("GET", "/api/pos-cash-register.php", [&](const RecordedRequest& r) {
        if (r.queryValue("action") != "list") return okData(overviewData(true));
        if (listFails) return FakeResponse::json(jsonOf(R"({"success":false,"error":"Base indisponible"})"));
        return okData(listData(1, 3, 1));
    });
    show();
    screen->setCurrentTab(CashRegisterScreen::historyTab);
    waitHistory();
    EXPECT_TRUE(find("historyError")->isVisible());
    EXPECT_FALSE(find("historyEmpty")->isVisible());
    EXPECT_EQ(shown(find("historyErrorText")), "Base indisponible");
    saveScreenshot(w->window.get(), "cash_register_history_error_1280x720");
    listFails = false;
    clickWidget(find("historyRetry"));
    waitHistory();
    EXPECT_TRUE(historyView()->isVisible());
    EXPECT_EQ(rowTitles(historyView()), (QStringList{"Centre", "Hors boutique", "Shop"}));
}

TEST_F(BackOfficeTest, ShopsTabAndGridColumns) {
    // The grid goes from one column to two at 900, where the chart also grows from 160 to 180. At
    // 1280 there are three columns and the chart stays at 180.
    for (auto [width, columns, chart] : {std::tuple{899, 1, 160}, std::tuple{900, 2, 180}, std::tuple{1280, 3, 180}}) {
        SCOPED_TRACE(width);
        show(width, 700);
        screen->setCurrentTab(CashRegisterScreen::shopsTab);
        settle();
        EXPECT_EQ(find("cashShopChart")->height(), chart);
        QWidget* first = find("shopCard0");
        QWidget* second = find("shopCard1");
        ASSERT_TRUE(first && second);
        // Two cards lie at the same height exactly when the grid has more than one column.
        EXPECT_EQ(first->y() == second->y(), columns > 1);
        // The count was sent as the text "2". The wording is French because this test sets no
        // language.
        EXPECT_EQ(shown(named(second, "shopSummary")), "2 sessions · 0 ouvertes");
        EXPECT_EQ(shown(named(first, "shopVariance")), "Écart -2,50 €");
        EXPECT_EQ(shown(named(second, "shopName")), "—");
    }
}

TEST_F(BackOfficeTest, SessionSheetFromAHistoryTileReloadsOnClose) {
    useLanguage("en_US");
    show();
    screen->setCurrentTab(CashRegisterScreen::historyTab);
    waitHistory();
    const int overviews = calls("overview").size();
    const int lists = calls("list").size();
    // Pages hold three rows here, so index 4 is 3 + 1: the closed session, whose id is the text
    // "8" and goes into the detail request.
    clickRow(historyView(), 4); // the second row of page 2
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("sessionBody") != nullptr; }, 8000));
    EXPECT_EQ(queryOf(calls("detail").last()), "action=detail&id=8");
    saveScreenshot(w->window.get(), "cash_register_session_1280x720");
    clickWidget(find("sessionSheetClose"));
    // Closing the sheet reloads both the overview and the list. The overview sends exactly one
    // request, while the list may already have gone on to its next pages, hence the looser
    // comparison.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls("overview").size() == overviews + 1 && calls("list").size() > lists; }, 8000));
    waitHistory();
    EXPECT_EQ(queryOf(calls("list")[lists]), "action=list&page=1&per_page=20");
}

TEST_F(BackOfficeTest, SessionSheetShowsTheSessionFigures) {
    useLanguage("en_US");
    show();
    clickWidget(find("openSession0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("sessionBody") != nullptr; }, 8000));
    settle();
    auto tile = [&](const char* name) { return shown(named(find(name), "detailRowValue")); };
    EXPECT_EQ(shown(find("sessionScope")), "Centre");
    EXPECT_EQ(shown(named(find("sessionStatusPill"), "pillLabel")), "Register open");
    EXPECT_EQ(find("sessionOffShopPill"), nullptr);
    EXPECT_EQ(shown(find("sessionAmount")), "45,50 €");
    EXPECT_EQ(shown(find("sessionRevenueLine")), "Session revenue · 1 sale");
    EXPECT_EQ(tile("sessionTile_closing"), "In progress");
    EXPECT_EQ(tile("sessionTile_opening"), "05/03/2024 · 08:00");
    EXPECT_EQ(tile("sessionTile_netCash"), "45,50 €");
    EXPECT_EQ(tile("sessionTile_expected"), "145,50 €") << "opening plus net cash when expected_cash_now is 0";
    // No cash_difference in the answer, so the sheet shows no variance tile at all, rather than
    // one with 0.
    EXPECT_EQ(find("sessionTile_variance"), nullptr);
    EXPECT_EQ(shown(named(find("sessionOffShopSales"), "bannerText")), "1 off-shop sale in this session");
    // The total comes with the summary and matches the five sales: 45.5 + 20 + 12 + 30 + 30 =
    // 137.5.
    EXPECT_EQ(shown(named(find("sessionKpiTotal"), "kpiValue")), "137,50 €");
    // Change was given, so the line spells out what was received, the change and what stayed: 50 -
    // 4.50 = 45.50.
    EXPECT_EQ(find("sessionSale0")->property("extra").toString(), "Received 50,00 € · Change 4,50 € · Net register 45,50 €");
    // Without a sale number the id stands in, after a hash sign. The sale gave no change and its
    // net cash equals its total, so the line below stays empty.
    EXPECT_EQ(shown(named(find("sessionSale1"), "saleNumber")), "#502");
    EXPECT_EQ(find("sessionSale1")->property("extra").toString(), "");
    // An off-shop sale shows only this note, although the sale also has change of 3.
    EXPECT_EQ(find("sessionSale2")->property("extra").toString(), "Global products");
    // Change of 5 but no amount_paid, so received reads 0,00. A cash_net of 0 counts as not given,
    // and the total of 30 takes its place.
    EXPECT_EQ(find("sessionSale3")->property("extra").toString(), "Received 0,00 € · Change 5,00 € · Net register 30,00 €");
    // No change here, but net cash of 25 differs from the total of 30, and that alone is enough
    // for a line.
    EXPECT_EQ(find("sessionSale4")->property("extra").toString(), "Net cash 25,00 €");
    EXPECT_NE(find("sessionExport"), nullptr);
    // Once the sheet has come in, for review.
    CorvantaModalRoute* route = w->top();
    ASSERT_NE(route, nullptr);
    // The sheet moves in after opening, so the picture waits until the panel has reached its
    // target place.
    QTRY_VERIFY_WITH_TIMEOUT(route->panel()->geometry() == route->panelTargetGeometry(w->window->size()), 3000);
    saveScreenshot(w->window.get(), "cash_register_session_figures_1280x720");
}

TEST_F(BackOfficeTest, ClosedSessionDetailCases) {
    useLanguage("en_US");
    struct Case {
        const char* name;
        const char* session;
        const char* summary;
        bool netCash;
        const char* variance;
        QRgb varianceColor;
        const char* banner; // nullptr: none
        bool offShop;       // the scope row in the warning tone, with the off-shop note under it
    };
    // In the first case cash_sales_net is 0, which leaves the net cash tile out, and two off-shop
    // sales bring the banner. In the second, "OPEN" is not the status "open", so the session
    // counts as closed, the text "10" still gives a net cash tile, and an empty summary gives no
    // banner.
    const Case cases[] = {
        {"shortage", R"({"id":9,"status":"closed","shop_name":"Nord","opened_at":"2024-03-05","closed_at":"2024-03-05 19:00:00",
            "opening_cash":100,"cash_sales_net":0,"expected_cash":100,"closing_cash":97.5,"cash_difference":-2.5,"notes":"  "})",
         R"({"off_shop_count":2})", false, "-2,50 €", CorvantaRegisterColors::negative, "2 off-shop sales in this session", false},
        {"balanced, status in capitals", R"({"id":9,"status":"OPEN","opening_cash":100,"cash_sales_net":"10","cash_difference":0,
            "is_off_shop":true})",
         R"({})", true, "0,00 €", CorvantaRegisterColors::openAccent, nullptr, true},
    };
    show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round installs its own handler, which changes only the detail answer. The sheet is
        // opened from the same overview tile each time, so what it shows comes from that answer
        // and not from the tile.
        backend.on("GET", "/api/pos-cash-register.php", [&](const RecordedRequest& r) {
            if (r.queryValue("action") != "detail") return okData(overviewData(true));
            return okData(QJsonObject{{"session", jsonOf(c.session)}, {"sales", QJsonArray()}, {"sales_summary", jsonOf(c.summary)}});
        });
        clickWidget(find("openSession0"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("sessionBody") != nullptr; }, 8000));
        settle();
        // Expected for both cases, including the one whose status is written in capitals.
        EXPECT_EQ(shown(named(find("sessionStatusPill"), "pillLabel")), "Session closed");
        EXPECT_EQ(find("sessionTile_netCash") != nullptr, c.netCash);
        auto* variance = named<CorvantaText>(find("sessionTile_variance"), "detailRowValue");
        ASSERT_NE(variance, nullptr);
        EXPECT_EQ(variance->text(), c.variance);
        EXPECT_EQ(variance->color(), QColor::fromRgba(c.varianceColor));
        if (c.banner) EXPECT_EQ(shown(named(find("sessionOffShopSales"), "bannerText")), c.banner);
        else EXPECT_EQ(find("sessionOffShopSales"), nullptr);
        EXPECT_NE(find("sessionEmptySales"), nullptr);
        EXPECT_EQ(find("sessionTile_scope")->property("highlight").toBool(), c.offShop);
        EXPECT_EQ(find("sessionOffShopInfo") != nullptr, c.offShop);
        clickWidget(find("sessionSheetClose"));
        // Closing the sheet starts an overview reload; letting it finish gives the next round a
        // settled page.
        waitOverview();
    }
}

TEST_F(BackOfficeTest, SessionNotFoundAndRetry) {
    useLanguage("en_US");
    show();
    // The answers are handed out in order: first a detail without a session, then a full one for
    // the retry, and last an overview for a reload that may follow.
    backend.onSequence("GET", "/api/pos-cash-register.php",
                       {okData(QJsonObject{{"sales", QJsonArray()}}), okData(jsonOf(kOpenDetail)), okData(overviewData(false))});
    clickWidget(find("openSession0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("sessionError") != nullptr; }, 8000));
    EXPECT_EQ(shown(find("errorMessage")), "Session not found");
    // With no session there is nothing to print or export. The print button stays in place but
    // disabled, and works again after the retry.
    EXPECT_FALSE(find<QToolButton>("sessionSheetPrint")->isEnabled());
    // Without a status the pill falls back to closed, as only "open" counts as open.
    EXPECT_EQ(shown(named(find("sessionStatusPill"), "pillLabel")), "Session closed");
    EXPECT_EQ(find("sessionExport"), nullptr);
    clickWidget(find("sessionRetry"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("sessionBody") != nullptr; }, 8000));
    EXPECT_TRUE(find<QToolButton>("sessionSheetPrint")->isEnabled());
}

// The session export offers the day's session report of the session's shop;
// its preview asks the report with the session and shows it in the app.
TEST_F(BackOfficeTest, SessionExportAsksTheDayReportOfTheShop) {
    const QByteArray html = "<!DOCTYPE html><html><body><h1>Sessions de caisse</h1></body></html>";
    // The report is asked for on two paths, one giving its HTML and the other a finished PDF. Both
    // are recorded, so their queries can be compared below.
    backend.on("GET", "/api/rapports-report-html.php", FakeResponse::raw(html, "text/html; charset=utf-8"));
    backend.on("GET", "/api/rapports-report.php", FakeResponse::raw("%PDF-1.4\n%fake\n", "application/pdf"));
    show();
    clickWidget(find("openSession0"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("sessionExport") != nullptr; }, 8000));
    clickWidget(find("sessionExport"));
    settle();
    // The session sheet gives way to the report sheet; they are not stacked.
    EXPECT_EQ(find("cashRegisterSessionSheet"), nullptr);
    ASSERT_NE(find("reportPdfSheet"), nullptr);
    // The overview lists two report types, but from a session only the session report is offered,
    // so there is no second row.
    EXPECT_EQ(find("reportPdfRow1"), nullptr);
    EXPECT_EQ(shown(find("reportPdfLabel0")), "Sessions de caisse");
    clickWidget(find("reportPdfPreview0"));
    settle();
    // The preview closes the sheet first.
    EXPECT_TRUE(QTest::qWaitFor([&] { return find("reportPdfSheet") == nullptr; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/rapports-report.php") == 1; }, 8000));
    const RecordedRequest page = backend.requestsTo("/api/rapports-report-html.php").last();
    // Both dates are the day of opened_at, 2024-03-05, without its time. The shop comes from the
    // session itself, not from the page's filters, which are unset here.
    EXPECT_EQ(queryOf(page), "type=pos_sessions&date_from=2024-03-05&date_to=2024-03-05&shop_id=3");
    const RecordedRequest report = backend.requestsTo("/api/rapports-report.php").last();
    EXPECT_EQ(queryOf(report), "type=pos_sessions&date_from=2024-03-05&date_to=2024-03-05&shop_id=3");
    EXPECT_EQ(report.header("cookie"), "PHPSESSID=sess1");
    auto* viewer = w->window->findChild<ReportViewerScreen*>("reportViewerScreen");
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewer->isReady(); }, 8000));
    // The bytes are those of the fake endpoint, so the viewer shows the report as delivered and
    // not one converted from HTML.
    EXPECT_TRUE(viewer->pdfBytes()->startsWith("%PDF-1.4\n%fake"));
}

TEST_F(BackOfficeTest, HeroExportOffersTheOverviewTypesAndConvertsWhatIsNoPdf) {
    const QByteArray html = "<!DOCTYPE html><html><body><h1>Rapport du jour</h1></body></html>";
    backend.on("GET", "/api/rapports-report-html.php", FakeResponse::raw(html, "text/html; charset=utf-8"));
    // A successful answer, but a web page instead of a PDF, as when a session has run out. The
    // viewer has to go by the content.
    backend.on("GET", "/api/rapports-report.php", FakeResponse::raw("<html>Session expirée</html>", "text/html"));
    show();
    clickWidget(find("cashPdfButton"));
    settle();
    ASSERT_NE(find("reportPdfSheet"), nullptr);
    EXPECT_EQ(shown(find("reportPdfLabel0")), "Sessions de caisse");
    // This type has no label in the answer, so its id is shown.
    EXPECT_EQ(shown(find("reportPdfLabel1")), "pos_daily");
    clickWidget(find("reportPdfRow1"));
    settle();
    auto* viewer = w->window->findChild<ReportViewerScreen*>("reportViewerScreen");
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewer->isLoading(); }, 8000));
    // No filter is set on the page, so the type is the only thing sent, without dates or shop.
    EXPECT_EQ(queryOf(backend.requestsTo("/api/rapports-report.php")[0]), "type=pos_daily");
    // The sign-in page is no PDF: the report's HTML converted takes its place.
    ASSERT_TRUE(viewer->isReady());
    EXPECT_TRUE(viewer->pdfBytes()->startsWith("%PDF"));
    // The searched text stops before the accented letter, so the encoding of that letter plays no
    // part.
    EXPECT_FALSE(viewer->pdfBytes()->contains("Session expir"));
}

TEST_F(BackOfficeTest, Screenshots) {
    // One walk per size through the tabs, the session sheet and the filter sheet. Each sheet is
    // closed before the walk goes on, and the session picture waits for the loaded body.
    for (auto [wd, ht] : {std::pair{1280, 720}, std::pair{800, 600}}) {
        show(wd, ht);
        saveScreenshot(w->window.get(), QStringLiteral("cash_register_overview_%1x%2").arg(wd).arg(ht));
        screen->setCurrentTab(CashRegisterScreen::historyTab);
        waitHistory();
        saveScreenshot(w->window.get(), QStringLiteral("cash_register_history_%1x%2").arg(wd).arg(ht));
        screen->setCurrentTab(CashRegisterScreen::shopsTab);
        settle();
        saveScreenshot(w->window.get(), QStringLiteral("cash_register_shops_%1x%2").arg(wd).arg(ht));
        screen->setCurrentTab(CashRegisterScreen::overviewTab);
        settle();
        clickWidget(find("openSession0"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find("sessionBody") != nullptr; }, 8000));
        settle();
        saveScreenshot(w->window.get(), QStringLiteral("cash_register_session_%1x%2").arg(wd).arg(ht));
        clickWidget(find("sessionSheetClose"));
        settle();
        clickWidget(find("cashFiltersButton"));
        settle();
        saveScreenshot(w->window.get(), QStringLiteral("cash_register_filters_%1x%2").arg(wd).arg(ht));
        w->top()->closeWithoutValue();
        settle();
    }
}

// Quick reloads (F5, new filters) may answer out of order: only the latest
// request's answer reaches the page.
TEST_F(BackOfficeTest, OnlyTheLatestOverviewAnswerIsShown) {
    show();
    QJsonObject stale = overviewData(false);
    // QJsonObject hands out copies, so the changed stats have to be written back. The altered
    // total of 1 makes the late answer easy to tell from the right one.
    QJsonObject stats = stale["stats"].toObject();
    stats["total_sales"] = 1;
    stale["stats"] = stats;
    // The first reload is answered after 500 ms and the second at once, so the answers arrive in
    // the reverse order of the requests.
    backend.onSequence("GET", "/api/pos-cash-register.php", {okData(stale).after(500), okData(overviewData(false))});
    QTest::keyClick(screen, Qt::Key_F5);
    QTest::keyClick(screen, Qt::Key_F5);
    // One request from show() and one for each F5: the second key press is not swallowed while the
    // first reload is still under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls("overview").size() == 3; }, 8000));
    // The requests are all out by now, but the stale answer may not be back. 700 ms outlasts its
    // delay of 500, so the amount is read after it has arrived.
    QTest::qWait(700);
    settle();
    const QString g = QLocale(QLocale::French).groupSeparator();
    EXPECT_EQ(shown(find("cashHeroAmount")), "1" + g + "234,50 €");
    // The dropped answer must not leave the page in its loading state either.
    EXPECT_FALSE(screen->isLoading());
}
