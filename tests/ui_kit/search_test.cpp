/*
 * Drives the search bar and the results screen without a server. A query or scan reported by the
 * bar goes through the screen registry or the scan flow to the results screen, which hands its
 * search to a replaceable runner. The scripted runner keeps each completion callback, so a test
 * decides when answers come and in what order. The runner, the route table, the locale and the
 * permissions are shared by the whole process, so a test sets them before the step that reads
 * them.
 */
#include "app/registry/screen_registry.h"
#include "kit_test_support.h"

#include "app/navigation/scan_camera_screen.h"
#include "app/navigation/scan_flow.h"
#include "app/navigation/scan_record_openers.h"
#include "app/kit/list_screen.h"
#include "app/pages/search/search_results_screen.h"
#include "app/theme/corvanta_tokens.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/corvanta_search_bar.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "core/locale/locale_controller.h"
#include "services/api/api_service.h"

#include "support/list_helpers.h"

#include <QLineEdit>

namespace {
// A scripted search: records the calls and answers when the test says so.
struct ScriptedSearch {
    // One search as the runner received it. The callback takes an answer or an error text; with
    // neither, the screen shows its own "Search unavailable".
    struct Call {
        QString query;
        bool scan;
        int limit;
        std::function<void(std::optional<SearchAnswerView>, std::optional<QString>)> done;
    };
    QList<Call> calls;
    ScriptedSearch() {
        // The runner captures this, so it must not be called once this object is gone. Declare a
        // ScriptedSearch before the first search of a test.
        SearchResultsScreen::setRunnerForTesting([this](const QString& q, bool scan, int limit, QObject*,
                                                        std::function<void(std::optional<SearchAnswerView>, std::optional<QString>)> done) {
            // Nothing is answered here: the screen stays in its loading state until the test calls
            // done.
            calls << Call{q, scan, limit, std::move(done)};
        });
    }
    // An empty function replaces the runner, so that no later search reaches the destroyed call
    // list.
    ~ScriptedSearch() { SearchResultsScreen::setRunnerForTesting({}); }
};

// No price and a price of 0 are different inputs here: the first leaves the optional empty, the
// second fills it.
SearchHitView hit(const QString& type, const QString& title, const QString& entity, int id, std::optional<double> price = {}) {
    SearchHitView h;
    h.type = type;
    h.title = title;
    h.entity = entity;
    h.id = id;
    h.subtitle = "SKU 1001";
    h.salePrice = price;
    return h;
}

SearchAnswerView answer(QList<SearchHitView> hits, bool scan = false, std::optional<QString> currency = {}) {
    SearchAnswerView a;
    a.hits = std::move(hits);
    a.scan = scan;
    a.currencySymbol = currency;
    return a;
}
// The bar wired as the shell wires it: a reported query opens the results
// route, a reported scan runs the scan flow's search.
CorvantaSearchBar* searchBarOpeningResults(QWidget* parent) {
    // The route has to exist before the bar can report a query, because the handler below opens it
    // by name.
    installSearchResultsRoute();
    auto* bar = new CorvantaSearchBar(false, true, parent);
    // The bar is also the context object of both connections, so they end with it and the captured
    // pointer is not used afterwards.
    QObject::connect(bar, &CorvantaSearchBar::searchRequested, bar,
                     [bar](const QString& q, bool scan, const std::optional<QString>& label, const std::optional<QString>& raw) {
                         ScreenRegistry::open(bar, Routes::globalSearch, SearchRequest{q, scan, label, raw});
                     });
    QObject::connect(bar, &CorvantaSearchBar::scanRequested, bar, [bar](ScanCaptureMode mode) { ScanFlow::searchByScan(bar, mode); });
    return bar;
}
} // namespace

TEST_F(KitTest, SearchBarRefusesShortTextAndOpensResults) {
    KitWindow win(1280, 720);
    ScriptedSearch search;
    auto* bar = searchBarOpeningResults(win.page);
    bar->setGeometry(20, 20, 700, 140);
    bar->show();
    win.settle();
    QLineEdit* field = bar->field();
    field->setFocus();
    EXPECT_TRUE(bar->isFocusedLook());
    // Blanks alone count as no input: Return neither searches nor shows a message. One letter, as
    // in " a " below, is refused with a message, because the length is taken after trimming.
    QTest::keyClicks(field, "   ");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(win.window->findChild<SearchResultsScreen*>(), nullptr);
    EXPECT_EQ(snackText(win.page), "");
    field->setText(" a ");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(snackText(win.page), "Saisissez au moins 2 caractères");
    EXPECT_TRUE(search.calls.isEmpty());
    // Trimmed, " ab " has exactly the two characters needed, so it is the shortest text that
    // passes.
    field->setText(" ab ");
    clickWidget(bar->findChild<QWidget*>("searchGo"));
    auto* page = win.window->findChild<SearchResultsScreen*>();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(search.calls.size(), 1);
    EXPECT_EQ(search.calls[0].query, "ab");
    EXPECT_FALSE(search.calls[0].scan);
    EXPECT_EQ(search.calls[0].limit, 15);
    EXPECT_EQ(field->text(), " ab "); // the bar keeps its text
}

TEST_F(KitTest, SearchBarScanChipSearchesTheScannedCode) {
    KitWindow win(1280, 720);
    ScriptedSearch search;
    auto* bar = searchBarOpeningResults(win.page);
    bar->setGeometry(20, 20, 700, 140);
    bar->show();
    saveScreenshot(bar, "search_bar_700");
    clickWidget(bar->findChild<QWidget*>("quickScanQr"));
    auto* camera = win.window->findChild<ScanCameraScreen*>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->mode(), ScanCaptureMode::qr);
    // The code is handed straight to the camera screen, with no camera involved. It holds a link,
    // and the search uses only its sku value, AB-1, while the banner keeps the whole link.
    camera->onDetect({ScannedCode{QString("https://x.test/p?sku=AB-1"), ScanCodeFormat::qrCode}});
    win.settle();
    auto* page = win.window->findChild<SearchResultsScreen*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->lastQuery(), "AB-1");
    EXPECT_EQ(page->findChild<CorvantaText*>("resultsScanPillText")->text(), "QR code");
    EXPECT_EQ(page->rawBannerText(), "https://x.test/p?sku=AB-1");
    // A scan asks for 20 hits, where a typed search asks for 15.
    EXPECT_EQ(search.calls.last().limit, 20);
    EXPECT_TRUE(search.calls.last().scan);
}

TEST_F(KitTest, SearchBarClosedModeSheetDoesNothing) {
    KitWindow win(800, 600);
    auto* bar = searchBarOpeningResults(win.page);
    bar->setGeometry(10, 10, 600, 140);
    bar->show();
    // The pill opens a sheet to choose the scan mode. Escape is sent to whatever has the focus, so
    // the sheet must be up first, hence the check on top().
    clickWidget(bar->findChild<QWidget*>("scanPill"));
    ASSERT_NE(win.top(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    win.settle();
    EXPECT_EQ(win.window->findChild<ScanCameraScreen*>(), nullptr);
}

TEST_F(KitTest, ResultsShowOnlyTheLatestSearchsAnswer) {
    KitWindow win(1280, 720);
    ScriptedSearch search;
    SearchResultsScreen::open(win.page, "milk", false);
    auto* page = win.window->findChild<SearchResultsScreen*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isLoading());
    page->runSearch("bread", false);
    // calls[0] is "milk" and calls[1] is "bread". The new search does not take back the earlier
    // one, so the screen itself has to ignore the late answer.
    ASSERT_EQ(search.calls.size(), 2);
    // The newer answer first, then the slow earlier one: the earlier is dropped.
    search.calls[1].done(answer({hit("Produit", "Bread", "product", 2)}), std::nullopt);
    search.calls[0].done(answer({hit("Produit", "Milk", "product", 1)}), std::nullopt);
    ASSERT_EQ(page->hits().size(), 1);
    EXPECT_EQ(page->hits()[0].title, "Bread");
    // The rows and the count are checked besides hits(), since a stale answer could also leave its
    // mark there.
    EXPECT_EQ(rowTitles(page->list()->view()), QStringList{"Bread"});
    EXPECT_EQ(page->findChild<CorvantaText*>("resultsCount")->text(), "1");
}

TEST_F(KitTest, ResultsBlankQuerySendsNothingAndErrorsRetryWithTheScanFlag) {
    KitWindow win(1280, 720);
    ScriptedSearch search;
    // The locale is set before the screens open, as the texts below are expected in English.
    LocaleController::instance().setFromApiCode("en_US", false);
    SearchResultsScreen::open(win.page, "   ", false);
    auto* blank = win.window->findChild<SearchResultsScreen*>();
    EXPECT_TRUE(search.calls.isEmpty());
    EXPECT_FALSE(blank->isLoading());
    EXPECT_EQ(blank->findChild<CorvantaText*>("resultsEmptyText")->text(), "No match for “”.");
    // The blank page must be gone before the next one opens, or findChild() could return it again.
    CorvantaPageRoute::of(blank)->closePage();
    win.settle();

    SearchResultsScreen::open(win.page, "4006381333931", true, QString("Barcode"), std::nullopt);
    auto* page = win.window->findChild<SearchResultsScreen*>();
    ASSERT_EQ(search.calls.size(), 1);
    EXPECT_EQ(search.calls[0].limit, 20);
    search.calls[0].done(std::nullopt, QString("Connexion impossible. Vérifiez le serveur."));
    EXPECT_EQ(page->errorText(), QString("Connexion impossible. Vérifiez le serveur."));
    saveScreenshot(win.window.get(), "search_results_error_en_1280");
    // Retry repeats the failed search as it was: still a scan, so the limit is 20 and not 15.
    clickWidget(page->findChild<QWidget*>("resultsRetry"));
    ASSERT_EQ(search.calls.size(), 2);
    EXPECT_TRUE(search.calls[1].scan);
    EXPECT_EQ(search.calls[1].limit, 20);
    search.calls[1].done(std::nullopt, std::nullopt);
    EXPECT_EQ(page->errorText(), QString("Search unavailable"));
}

TEST_F(KitTest, ResultsHighlightScanTurnsOffOnTypedSearchAndBannerStays) {
    KitWindow win(800, 600);
    ScriptedSearch search;
    // At 81 characters the code is one longer than the banner shows, so 80 remain, followed by an
    // ellipsis.
    const QString raw(81, QChar('x'));
    SearchResultsScreen::open(win.page, "V-20260105-3", true, QString("Ticket vente"), raw);
    auto* page = win.window->findChild<SearchResultsScreen*>();
    EXPECT_EQ(page->rawBannerText(), QString(80, QChar('x')) + "…");
    // The answer does not mark itself as a scan, yet its first row is emphasised: the flag given
    // at opening is enough. The sale's price of 0 is there to show that no amount is printed for
    // it.
    search.calls[0].done(answer({hit("Vente", "V-20260105-3", "sale", 3, 0), hit("Client", "Ana", "customer", 8)}, false, QString("TL")),
                         std::nullopt);
    auto* model = page->list()->model();
    ASSERT_EQ(model->count(), 2);
    EXPECT_TRUE(model->cardAt(0).emphasised);
    EXPECT_FALSE(model->cardAt(1).emphasised);
    EXPECT_EQ(model->cardAt(0).trailing, ""); // price 0 shows none
    EXPECT_EQ(model->cardAt(0).status.label, "Vente");
    EXPECT_EQ(model->cardAt(0).status.tone, Tone::success);
    saveScreenshot(win.window.get(), "search_results_scan_800x600");
    // A typed search turns the scan flag off but keeps the raw-code banner.
    auto* field = page->findChild<QLineEdit*>("resultsSearch");
    field->setText("ana");
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(search.calls.size(), 2);
    EXPECT_FALSE(search.calls[1].scan);
    EXPECT_EQ(search.calls[1].limit, 15);
    // isVisibleTo() asks whether the widget would show if the page did, so the result does not
    // depend on the state of the window around it.
    EXPECT_FALSE(page->findChild<QWidget*>("resultsScanPill")->isVisibleTo(page));
    EXPECT_TRUE(page->findChild<QWidget*>("rawCodeBanner")->isVisibleTo(page));
    // An answer that marks itself a scan turns the flag back on, with the opening label.
    search.calls[1].done(answer({hit("Client", "Ana", "customer", 8)}, true), std::nullopt);
    EXPECT_TRUE(page->scanFlag());
    EXPECT_TRUE(page->findChild<QWidget*>("resultsScanPill")->isVisibleTo(page));
    EXPECT_EQ(page->findChild<CorvantaText*>("resultsScanPillText")->text(), "Ticket vente");
    EXPECT_EQ(page->currencySymbol(), ApiService::instance().currencySymbol); // empty symbol keeps the enterprise's
}

TEST_F(KitTest, ResultsOpenHitsByEntityAndPermission) {
    KitWindow win(1280, 720);
    ScriptedSearch search;
    QList<int> products;
    // This handler takes the place of the product page and only notes the id it was asked to open.
    // It holds a reference to the local list, so the route is removed before the test ends.
    ScreenRegistry::route(Routes::productDetail,
                          ScreenRegistry::Handler<qint64>([&](QWidget*, const qint64& id, RouteDone) { products << int(id); }));
    ApiService::instance().permissions.insert("products.view", true);
    SearchResultsScreen::open(win.page, "x", false);
    auto* page = win.window->findChild<SearchResultsScreen*>();
    // A click on the row opens the hit behind it.
    search.calls[0].done(answer({hit("Produit", "Milk", "product", 5)}), std::nullopt);
    clickRow(page->list()->view(), 0);
    EXPECT_EQ(products, QList<int>{5});
    // From here on openHit() is called directly, which tries hits that the list does not contain.
    page->openHit(hit("Produit", "Milk", "product", 6));
    EXPECT_EQ(products, (QList<int>{5, 6}));
    // Three refusals follow, each with its own message: an entity with no mobile page, a product
    // whose id is 0, and a product the role may not see. None of them reaches the handler, so the
    // list still has two ids at the end.
    page->openHit(hit("Fournisseur", "Acme", "supplier", 7));
    EXPECT_EQ(snackText(page), "Fournisseur — ouverture mobile à venir");
    page->openHit(hit("Produit", "Ghost", "product", 0));
    EXPECT_EQ(snackText(page), "Élément non ouvrable sur mobile");
    ApiService::instance().permissions.clear();
    page->openHit(hit("Produit", "Milk", "product", 5));
    EXPECT_EQ(products.size(), 2);
    EXPECT_EQ(snackText(page), "Accès non autorisé pour votre rôle");
    ScreenRegistry::unroute(Routes::productDetail);
    // A type without a tone of its own falls back to neutral.
    EXPECT_EQ(SearchResultsScreen::toneForType("Autre"), Tone::neutral);
    EXPECT_EQ(SearchResultsScreen::toneForType("Vente"), Tone::success);
}
