#include "app/registry/screen_registry.h"
#include "kit_test_support.h"

#include "app/navigation/scan_camera_screen.h"
#include "app/navigation/scan_flow.h"
#include "app/navigation/scan_query_helper.h"
#include "app/navigation/scan_record_openers.h"
#include "app/pages/search/search_results_screen.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "core/locale/locale_controller.h"
#include "services/api/api_service.h"

#include <QLineEdit>
#include <QToolButton>

TEST_F(KitTest, DocumentCodesTable) {
    using Doc = std::optional<CorvantaDocumentScan>;
    // A bare receipt number carries no id, so its document is expected with id 0.
    auto sale = [](int id, std::optional<QString> n) { return Doc(CorvantaDocumentScan{"sale", id, n}); };
    auto invoice = [](int id, std::optional<QString> n) { return Doc(CorvantaDocumentScan{"invoice", id, n}); };
    // In JSON, "t" takes precedence over "type" unless it is null: an empty "t" still hides
    // "type":"sale" and yields no document. The id may be a string ("9" gives 9) or a fraction
    // (7.9 gives 7), but 0 makes no document.
    struct Case {
        const char* text;
        Doc doc;
        // The query is filled even where no document is recognised. {"t":"order","id":5} searches
        // for 5, and a blank "sku" gives way to "barcode". In a link, sku, q and sale_id are used,
        // q before sale_id, with %20 and + decoded to spaces; a link with none of them is searched
        // as it stands.
        const char* query;
    } cases[] = {
        {"", std::nullopt, ""},
        {"   \n ", std::nullopt, ""},
        {" \nV-20260105-42\r\n ", sale(0, QString("V-20260105-42")), "V-20260105-42"},
        {"v-20260105-7", sale(0, QString("v-20260105-7")), "v-20260105-7"},
        {"V-2026010-42", std::nullopt, "V-2026010-42"},   // seven digits
        {"V-20260105-", std::nullopt, "V-20260105-"},     // no digit after the hyphen
        {"XV-20260105-42", std::nullopt, "XV-20260105-42"},
        {R"({"t":"sale","id":42,"n":"V-20260105-42"})", sale(42, QString("V-20260105-42")), "V-20260105-42"},
        {R"({"type":"INVOICE","invoice_id":"9"})", invoice(9, std::nullopt), "9"},
        {R"({"t":"corvanta_sale","sale_id":7.9})", sale(7, std::nullopt), "7"},
        {R"({"t":null,"type":"sale","id":3})", sale(3, std::nullopt), "3"},
        {R"({"t":"","type":"sale","id":3})", std::nullopt, "3"},
        {R"({"t":"sale","id":0,"n":"V-20260105-1"})", std::nullopt, "0"},
        {R"({"t":"order","id":5})", std::nullopt, "5"},
        {R"({"sku":"  ","barcode":"3017620422003"})", std::nullopt, "3017620422003"},
        {R"({"name":" Espresso ","n":"x"})", std::nullopt, "Espresso"},
        {"{not json}", std::nullopt, "{not json}"},
        {"/p?sku=%20AB%20C%20", std::nullopt, "AB C"},
        {"https://x.test/s?q=milk&sale_id=4", std::nullopt, "milk"},
        {"https://x.test/s?sale_id=4", std::nullopt, "4"},
        {"https://x.test/s?ref=4", std::nullopt, "https://x.test/s?ref=4"},
        {"https://x.test/p/12", std::nullopt, "https://x.test/p/12"},
        {"https://x.test/s?q=two+words", std::nullopt, "two words"},
        {"3017620422003", std::nullopt, "3017620422003"},
        // A document with a blank number still searches for something: its id.
        {R"({"t":"sale","id":15,"n":"  "})", sale(15, QString("  ")), "15"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(ScanQueryHelper::parseCorvantaDocument(text), c.doc) << c.text;
        EXPECT_EQ(ScanQueryHelper::fromScannedValue(text), QString::fromUtf8(c.query)) << c.text;
    }
}

TEST_F(KitTest, CameraPageAcceptsOnlyTheModesFormatsOnce) {
    ScanCameraScreen page(ScanCaptureMode::barcode);
    QList<std::optional<QString>> results;
    QObject::connect(&page, &ScanCameraScreen::finished, [&](std::optional<QString> c) { results << c; });
    // A QR code is ignored in barcode mode and does not use up the single result.
    page.onDetect({ScannedCode{QString("https://qr"), ScanCodeFormat::qrCode}});
    EXPECT_TRUE(results.isEmpty());
    // Within one batch the blank code is passed over and the next one is taken, trimmed of its
    // spaces.
    page.onDetect({ScannedCode{QString("  "), ScanCodeFormat::ean13}, ScannedCode{QString(" 4006381333931 "), ScanCodeFormat::ean13}});
    // A valid code arriving after the first result must not be reported again.
    page.onDetect({ScannedCode{QString("5901234123457"), ScanCodeFormat::ean13}});
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0], QString("4006381333931"));
}

TEST_F(KitTest, CameraPageShowsTheScannersErrorDisplayAndClosesEmpty) {
    KitWindow win(800, 600);
    bool called = false;
    // Starts filled, so that the empty value at the end must come from the callback.
    std::optional<QString> got = QString("x");
    ScanCameraScreen::open(win.page, ScanCaptureMode::qr, [&](std::optional<QString> c) {
        called = true;
        got = c;
    });
    win.settle();
    auto* page = win.window->findChild<ScanCameraScreen*>();
    ASSERT_NE(page, nullptr);
    // The page opens with the scanner's error display here, yet its torch and close buttons must
    // still respond.
    EXPECT_NE(page->findChild<QWidget*>("scannerErrorDisplay"), nullptr);
    EXPECT_EQ(page->findChild<CorvantaText*>("scanTitle")->text(), "QR code");
    EXPECT_EQ(page->findChild<CorvantaText*>("scanHint")->text(), "Détection QR — résultats Corvanta en direct");
    saveScreenshot(win.window.get(), "scan_camera_800x600");
    clickWidget(page->findChild<QWidget*>("scanTorch"));
    EXPECT_TRUE(page->isTorchOn());
    clickWidget(page->findChild<QWidget*>("scanClose"));
    win.settle();
    EXPECT_TRUE(called);
    EXPECT_FALSE(got.has_value());
}

namespace {
// Records the search pages the flow opens instead of searching.
struct FlowFixture {
    // The window belongs to the fixture, so the pages opened in it go away with it and each test
    // block starts from an empty one.
    KitWindow win{1280, 720};
    QList<int> saleOpens;
    FlowFixture() {
        installSearchResultsRoute();
        // The runner drops its completion callback, so a results page stays waiting and its query
        // can be read without a backend.
        SearchResultsScreen::setRunnerForTesting(
            [](const QString&, bool, int, QObject*, std::function<void(std::optional<SearchAnswerView>, std::optional<QString>)>) {});
        // Records the id and reports the screen as closed at once, so a flow waiting for the sale
        // to close can go on.
        ScreenRegistry::route(Routes::saleDetail, ScreenRegistry::Handler<qint64>([this](QWidget*, const qint64& id, RouteDone closed) {
                                  saleOpens << int(id);
                                  if (closed) closed(std::nullopt);
                              }));
        ApiService::instance().permissions.insert("sales.view", true);
    }
    // The sale handler captures this fixture, so its route has to be removed before the fixture is
    // gone. The runner and the permissions are shared state as well and would leak into the next
    // block.
    ~FlowFixture() {
        SearchResultsScreen::setRunnerForTesting({});
        ScreenRegistry::unroute(Routes::saleDetail);
        ApiService::instance().permissions.clear();
    }
    SearchResultsScreen* results() const { return win.window->findChild<SearchResultsScreen*>(); }
};
} // namespace

TEST_F(KitTest, ScanFlowOpensSaleOrSearchByCode) {
    {
        // The code carries a usable id, 12, and the fixture has granted the sales permission, so
        // the sale opens directly.
        FlowFixture f;
        ScanFlow::handleScannedText(f.win.page, ScanCaptureMode::qr, R"({"t":"sale","id":12,"n":"V-20260105-12"})");
        EXPECT_EQ(f.saleOpens, QList<int>{12});
        EXPECT_EQ(f.results(), nullptr); // straight to the sale, no search
    }
    {
        FlowFixture f;
        // The label checked below is the English one, so the language is set before the page is
        // built.
        LocaleController::instance().setFromApiCode("en_US", false);
        // A bare number gives a sale document with id 0, which cannot be opened, so the flow
        // searches for the number instead.
        ScanFlow::handleScannedText(f.win.page, ScanCaptureMode::qr, " V-20260105-3 ");
        auto* r = f.results();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->lastQuery(), "V-20260105-3");
        EXPECT_EQ(r->findChild<CorvantaText*>("resultsScanPillText")->text(), "Sale receipt");
        EXPECT_EQ(r->rawBannerText(), "V-20260105-3");
    }
    {
        // An invoice goes to the search even with an id: its number becomes the query, while the
        // banner keeps the whole scanned JSON.
        FlowFixture f;
        const QString json = R"({"type":"invoice","id":9,"n":"F-2026-9"})";
        ScanFlow::handleScannedText(f.win.page, ScanCaptureMode::qr, json);
        auto* r = f.results();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->lastQuery(), "F-2026-9");
        EXPECT_EQ(r->rawBannerText(), json);
    }
    {
        FlowFixture f;
        ScanFlow::handleScannedText(f.win.page, ScanCaptureMode::barcode, "4006381333931");
        auto* r = f.results();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->lastQuery(), "4006381333931");
        EXPECT_EQ(r->rawBannerText(), ""); // the query is the scanned text
    }
    {
        FlowFixture f;
        ScanFlow::handleScannedText(f.win.page, ScanCaptureMode::qr, "https://x.test/p?sku=AB-1");
        auto* r = f.results();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->lastQuery(), "AB-1");
        // The query is just the sku, so the banner shows the full link it was taken from.
        EXPECT_EQ(r->rawBannerText(), "https://x.test/p?sku=AB-1");
    }
}

TEST_F(KitTest, ScanFlowChecksTheSalesPermission) {
    FlowFixture f;
    // Takes back the permission granted by the fixture. The refusal must not fall back to a
    // search: neither screen opens and the user gets a message.
    ApiService::instance().permissions.clear();
    ScanFlow::handleScannedText(f.win.page, ScanCaptureMode::qr, R"({"t":"sale","id":12})");
    EXPECT_TRUE(f.saleOpens.isEmpty());
    EXPECT_EQ(f.results(), nullptr);
    EXPECT_EQ(snackText(f.win.page), "Accès non autorisé pour votre rôle");
}

TEST_F(KitTest, ScanFlowWithoutASearchScreenSaysSoAndEnds) {
    // A bare window is used instead of the fixture, so no search route is installed. The flow must
    // still call its completion, or a caller waiting for it would hang.
    KitWindow win(800, 600);
    bool done = false;
    ScanFlow::handleScannedText(win.page, ScanCaptureMode::barcode, "4006381333931", [&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_EQ(snackText(win.page), "Bientôt disponible");
}

TEST_F(KitTest, ScanFlowStartEndsQuietlyWhenTheSheetIsClosed) {
    FlowFixture f;
    bool done = false;
    ScanFlow::start(f.win.page, [&] { done = true; });
    f.win.settle();
    ASSERT_NE(f.win.top(), nullptr);
    saveScreenshot(f.win.window.get(), "scan_choice_1280x720");
    clickWidget(f.win.find("scanChoiceClose"));
    f.win.settle();
    // Closing the choice sheet counts as an end of the flow: the completion runs, and neither a
    // page nor a message is left behind.
    EXPECT_TRUE(done);
    EXPECT_TRUE(CorvantaPageRoute::openPages(f.win.window.get()).isEmpty());
    EXPECT_EQ(snackText(f.win.page), "");
}

TEST_F(KitTest, ScanFlowChoiceOpensTheCameraInThatMode) {
    FlowFixture f;
    // Started without a completion callback, which the flow has to accept.
    ScanFlow::start(f.win.page);
    f.win.settle();
    clickWidget(f.win.find("scanChoiceBarcode"));
    f.win.settle();
    auto* page = f.win.window->findChild<ScanCameraScreen*>();
    ASSERT_NE(page, nullptr);
    // The button chosen on the sheet decides the camera's mode, and with it the formats it
    // accepts: the EAN-13 code below would not suit a QR page.
    EXPECT_EQ(page->mode(), ScanCaptureMode::barcode);
    // A scan reported by the camera lands on the results for that code.
    page->onDetect({ScannedCode{QString("4006381333931"), ScanCodeFormat::ean13}});
    f.win.settle();
    auto* r = f.results();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->lastQuery(), "4006381333931");
    // The results page must know that its query came from a scan and was not typed.
    EXPECT_TRUE(r->scanFlag());
}
