/*
 * Runs the search results screen against a fake HTTP backend, so that the request it sends and its
 * reading of the JSON answer are checked together. The tests register the endpoint's answer before
 * they open the screen, because opening it starts the first search. They then wait for loading to
 * end before they read the hits or the error, since answers come back through the event loop.
 */
#include "kit_test_support.h"

#include "api/api_fixture.h"
#include "app/kit/list_screen.h"
#include "app/pages/search/search_results_screen.h"
#include "app/widgets/corvanta_box.h"

#include <QJsonArray>

namespace {
class SearchBackendTest : public ApiFixture {
protected:
    // The cookie is stored before the client restarts, so that the restarted client finds it in
    // place.
    void SetUp() override {
        ApiFixture::SetUp();
        CorvantaModalRoute::setAnimationsEnabled(false);
        withStoredCookie();
        restartClient();
    }
    // The id is sent as a string, so the screen has to turn "12" into the number 12 that the scan
    // test expects.
    static QJsonObject hitJson(const QString& title, int id, const QString& type = "Produit") {
        return QJsonObject{{"type", type}, {"title", title}, {"entity", "product"}, {"id", QString::number(id)}, {"sale_price", "4,50"}};
    }
    static FakeResponse answer(const QList<QJsonObject>& hits, const QString& symbol = {}) {
        QJsonArray arr;
        for (const auto& h : hits) arr.append(h);
        return FakeResponse::json(QJsonObject{{"success", true}, {"results", arr}, {"currency_symbol", symbol}});
    }
};
} // namespace

TEST_F(SearchBackendTest, ScanSearchSendsQueryScanAndLimit) {
    KitWindow win(1280, 720);
    backend.on("GET", "/api/global-search.php", answer({hitJson("Espresso", 12)}, "₺"));
    // The spaces around the code must be trimmed: the request carries 4006381333931 alone.
    SearchResultsScreen::open(win.page, "  4006381333931 ", true, QString("Code-barres"), std::nullopt);
    auto* page = win.window->findChild<SearchResultsScreen*>();
    ASSERT_NE(page, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), 8000);
    ASSERT_EQ(backend.countOf("/api/global-search.php"), 1);
    const RecordedRequest r = backend.requestsTo("/api/global-search.php").first();
    EXPECT_EQ(r.queryValue("q"), "4006381333931");
    EXPECT_EQ(r.queryValue("scan"), "1");
    EXPECT_EQ(r.queryValue("limit"), "20");
    EXPECT_EQ(r.header("accept"), "application/json");
    ASSERT_EQ(page->hits().size(), 1);
    EXPECT_EQ(page->hits()[0].id, 12);
    EXPECT_EQ(page->currencySymbol(), "₺");
    ASSERT_EQ(page->list()->model()->count(), 1);
    EXPECT_TRUE(page->list()->model()->cardAt(0).trailing.endsWith("₺"));
    saveScreenshot(win.window.get(), "search_results_1280x720");
}

TEST_F(SearchBackendTest, TypedSearchHasNoScanParameterAndSlowAnswersLose) {
    KitWindow win(800, 600);
    backend.on("GET", "/api/global-search.php", [&](const RecordedRequest& r) {
        // Only "milk" is held back, by 600 ms, so the older search is answered after the newer
        // one.
        if (r.queryValue("q") == "milk") return answer({hitJson("Milk", 1)}).after(600);
        return answer({hitJson("Bread", 2)});
    });
    SearchResultsScreen::open(win.page, "milk", false);
    auto* page = win.window->findChild<SearchResultsScreen*>();
    page->runSearch("bread", false);
    // Both requests must have reached the backend before the first is read; first() is then the
    // "milk" one.
    QTRY_VERIFY_WITH_TIMEOUT(backend.countOf("/api/global-search.php") == 2, 8000);
    EXPECT_FALSE(backend.requestsTo("/api/global-search.php").first().query.hasQueryItem("scan"));
    EXPECT_EQ(backend.requestsTo("/api/global-search.php").first().queryValue("limit"), "15");
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), 8000);
    QTest::qWait(900); // the slow first answer arrives meanwhile
    ASSERT_EQ(page->hits().size(), 1);
    EXPECT_EQ(page->hits()[0].title, "Bread");
}

TEST_F(SearchBackendTest, ServerRefusalShowsItsError) {
    KitWindow win(800, 600);
    // The refusal lies in the body's success flag, and its error text must reach the user
    // unchanged.
    backend.on("GET", "/api/global-search.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Quota dépassé"}}));
    SearchResultsScreen::open(win.page, "milk", false);
    auto* page = win.window->findChild<SearchResultsScreen*>();
    QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), 8000);
    EXPECT_EQ(page->errorText(), QString("Quota dépassé"));
    EXPECT_NE(page->findChild<QWidget*>("resultsRetry"), nullptr);
}
