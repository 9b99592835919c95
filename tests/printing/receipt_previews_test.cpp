// The receipt previews: which texts are receipts, the preview HTML, the
// card's sizing, the two fetches of a sale's receipt and the settings preview's
// quiet period.
#include "pos_sheets/pos_sheets_support.h"

#include "app/widgets/preview_web_view_controller.h"
#include "app/widgets/printing/receipt_html_preview.h"
#include "app/widgets/printing/receipt_rich_text_view.h"
#include "printing/receipt_qr_check.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "services/printing/receipt_preview_html.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/printing/thermal_printer_service.h"
#include "support/fake_backend.h"
#include "support/web_view_helpers.h"
#include "printing/print_fakes.h"
#include "support/gtest_qtry.h"

#include <QElapsedTimer>
#include <QStackedWidget>

namespace {

// Passes the receipt check through its doctype and the double-quoted receipt class. It carries no
// format mark, so the tests below expect the thermal layout for it.
const QString kPreviewThermalReceipt = QStringLiteral(
    "<!DOCTYPE html><html><head><title>T</title></head><body><div class=\"receipt\"><div class=\"title\">Shop</div>"
    "<div class=\"row\"><span>TOTAL</span><span>16,50 €</span></div></div></body></html>");
// The meta tag is what marks this receipt as A4, while the double-quoted page class makes it pass
// the receipt check.
const QString kPreviewA4Receipt = QStringLiteral(
    "<!DOCTYPE html><html><head><meta name=\"corvanta-receipt-format\" content=\"a4\"></head><body>"
    "<div class=\"page\">Facture</div></body></html>");

// Gives the tests a local HTTP server behind the API address. A test that needs finer control over
// the answer's timing replaces the fetch hook in PrintingBackend instead.
class ReceiptPreviews : public PosSheetsTest {
protected:
    // The server has to run before its address can go into the environment, so the start is
    // asserted first; if it fails, the set-up stops there and the test body does not run. The
    // resets come last, so that each test begins without cached settings.
    void SetUp() override {
        PosSheetsTest::SetUp();
        ASSERT_TRUE(backend.start());
        qputenv("CORVANTA_API_BASE_URL", backend.baseUrl().toString().toUtf8());
        PrintingBackend::resetForTesting();
        clearCachedReceiptSettings();
    }
    // The load timeout and the environment variable belong to the process, not to the fixture, so
    // they are undone here or the next test would inherit them. The base class is torn down last,
    // the reverse of the set-up.
    void TearDown() override {
        ThermalReceiptPreview::setLoadTimeoutForTesting(std::nullopt);
        qunsetenv("CORVANTA_API_BASE_URL");
        PosSheetsTest::TearDown();
    }
    // GoogleTest builds a new fixture for each test, so the request counts and lists read below
    // start from nothing.
    FakeBackend backend;
};

} // namespace

// A receipt needs two things at once: a document opening and a receipt or page class in double
// quotes.
TEST(ReceiptPreviewHtml, TellsReceiptsFromOtherTexts) {
    struct Case {
        const char* html;
        bool valid;
    };
    // Each refused row lacks at least one of the two. The server dump does contain an html tag but
    // no class, and the lower-case doctype shows that the opening is matched by case. The first
    // accepted row shows that blanks around the document do no harm.
    const Case cases[] = {
        {"", false},
        {"   ", false},
        {"<pre>receipt <html> failed</pre>", false},               // a server dump
        {"<!doctype html><div class=\"receipt\">x</div>", false},  // lower-case doctype, no <html
        {"<html><body><p>Hello</p></body></html>", false},          // neither receipt nor page
        {"<html><div class='page'>x</div></html>", false},          // the page class in single quotes
        {"<div class=\"receipt\">x</div>", false},                  // not a whole document
        {"  <!DOCTYPE html><div class=\"receipt\">x</div>  ", true},
        {"<html><div class=\"page\">x</div></html>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(isValidReceiptHtml(QString::fromUtf8(c.html)), c.valid);
    }
    // A missing text is refused like an empty one, so callers can pass on an optional answer
    // without testing it first.
    EXPECT_FALSE(isValidReceiptHtml(std::nullopt));
}

// A receipt shown away from its server has nothing to resolve a leading slash against, so such
// addresses get the server's base put in front.
TEST(ReceiptPreviewHtml, MakesRootRelativeAssetsAbsolute) {
    struct Case {
        const char* html;
        const char* base;
        const char* expected;
    };
    // The first row has two slashes at the end of its base and must still give one before
    // "u/logo.png". In the second the attribute name comes out in lower case but keeps its single
    // quotes. The third changes href and src in the same text.
    const Case cases[] = {
        {"<img src=\"/u/logo.png\">", "https://api.example.com//", "<img src=\"https://api.example.com/u/logo.png\">"},
        {"<img SRC='/u/a.png'>", "https://h", "<img src='https://h/u/a.png'>"},
        {"<link href=\"/c.css\"><img src=\"/a.png\">", "http://h/", "<link href=\"http://h/c.css\"><img src=\"http://h/a.png\">"},
        // A network-path reference only takes the scheme.
        {"<img src=\"//cdn.example.org/x.png\">", "https://h/base", "<img src=\"https://cdn.example.org/x.png\">"},
        // Left alone: absolute, relative, data, unquoted, mixed quotes, a lone slash.
        {"<img src=\"https://o/x.png\"><img src=\"a/b.png\"><img src=\"data:image/png;base64,AA\">", "https://h",
         "<img src=\"https://o/x.png\"><img src=\"a/b.png\"><img src=\"data:image/png;base64,AA\">"},
        {"<img src=/u/a.png><img src=\"/u/b.png'><img src=\"/\">", "https://h",
         "<img src=/u/a.png><img src=\"/u/b.png'><img src=\"/\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.html);
        EXPECT_EQ(resolveReceiptAssetUrls(QString::fromUtf8(c.html), QString::fromUtf8(c.base)), QString::fromUtf8(c.expected));
    }
}

// The preview block goes to one of three places: inside an existing head, inside a head made for
// it, or in front of the whole text. The three are told apart by the exact start and end of the
// result.
TEST(ReceiptPreviewHtml, PutsThePreviewStylesInTheHeadOrInFront) {
    // A fragment has neither head nor html tag, so the block is put before it. With no width
    // passed the limit is 302, written with one decimal.
    const QString plain = enhanceReceiptHtmlForMobilePreview("<div class=\"receipt\">x</div>", {});
    EXPECT_TRUE(plain.startsWith("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1.0, maximum-scale=1.0, "
                                 "user-scalable=no\">\n<style id=\"corvanta-receipt-preview\">@media screen { html, body {"));
    EXPECT_TRUE(plain.contains("max-width: 302.0px; margin: 0 auto;"));
    EXPECT_TRUE(plain.contains("background: #ffffff !important; overflow: visible !important; -webkit-text-size-adjust: 100%;"));
    EXPECT_TRUE(plain.endsWith("</style>\n<div class=\"receipt\">x</div>"));

    // The block follows the opening head tag directly, ahead of the title. The width passed in
    // replaces the default, and its half pixel survives.
    const QString withHead = enhanceReceiptHtmlForMobilePreview("<html><head><title>t</title></head></html>", {}, 280.5);
    EXPECT_TRUE(withHead.startsWith("<html><head><meta name=\"viewport\""));
    EXPECT_TRUE(withHead.contains("max-width: 280.5px"));
    // With an html tag but no head, a head is created around the block and closed before the body
    // begins.
    const QString withHtml = enhanceReceiptHtmlForMobilePreview("<html><body>x</body></html>", {});
    EXPECT_TRUE(withHtml.startsWith("<html><head><meta name=\"viewport\""));
    EXPECT_TRUE(withHtml.contains("</style>\n</head><body>x</body></html>"));
    // An html tag with attributes and no bare head: the block goes in front.
    const QString attributed = enhanceReceiptHtmlForMobilePreview("<html lang=\"fr\"><HEAD></HEAD></html>", {});
    EXPECT_TRUE(attributed.startsWith("<meta name=\"viewport\""));

    // The format is read from the HTML itself: no width is passed, yet the limit becomes 860
    // rather than 302, and the A4 styles with their grey page come along.
    const QString a4 = enhanceReceiptHtmlForMobilePreview(kPreviewA4Receipt, "https://h/");
    EXPECT_TRUE(a4.contains("max-width: 860.0px"));
    EXPECT_TRUE(a4.contains(".no-print { display: none !important; }"));
    EXPECT_TRUE(a4.contains("background: #f1f5f9 !important"));
}

// Sizing is a pure calculation from its arguments, so it can be checked without a window. An empty
// parent width or height means that side is unbounded.
TEST(ReceiptPreviewSizing, FitsTheCardToTheReceiptAndItsParent) {
    struct Case {
        const char* name;
        bool a4;
        std::optional<int> w, h;
        double content;
        bool compact, fill;
        std::optional<double> maxWidth;
        QSize card;
    };
    // Outside compact mode the height is the content plus 32, so 320 gives 352, and 2000 gives
    // 2032, cut to the parent's 500. Compact mode adds 12, so 450 gives 462; 20 gives 32, which
    // the floor lifts to 200, and for A4 100 gives 112, lifted to 520. The thermal width is 302
    // but stays at 260 even in a parent of 200. A4 takes 860 or the limit passed, whichever is
    // smaller, and filling takes the parent's whole 1200 by 700.
    const Case cases[] = {
        {"thermal in a wide parent", false, 1000, 900, 320, false, false, {}, {302, 352}},
        {"thermal in a narrow parent", false, 200, 900, 320, false, false, {}, {260, 352}},
        {"A4 unbounded", true, {}, {}, 320, false, false, {}, {860, 352}},
        {"A4 limited", true, 1200, 900, 320, false, false, 700.0, {700, 352}},
        {"A4 filling", true, 1200, 700, 2000, false, true, {}, {1200, 700}},
        {"tall content capped by the parent", false, 400, 500, 2000, false, false, {}, {302, 500}},
        {"compact grows with the content", false, 400, 600, 450, true, false, {}, {302, 462}},
        {"compact up to the available height", false, 400, 600, 2000, true, false, {}, {302, 600}},
        {"compact never below 200", false, 400, 600, 20, true, false, {}, {302, 200}},
        {"compact A4 at least 520 wanted", true, 900, 1000, 100, true, false, {}, {860, 520}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = ThermalReceiptPreview::sizeFor(c.a4, c.w, c.h, c.content, c.compact, c.fill, c.maxWidth);
        EXPECT_EQ(s.card, c.card);
    }
    // The two compact cases differ in their answer: A4 reports scrolling even though its 100 of
    // content is far below the card's 520, while the short thermal receipt does not.
    EXPECT_TRUE(ThermalReceiptPreview::sizeFor(true, 900, 1000, 100, true, false, {}).scrolls);
    EXPECT_FALSE(ThermalReceiptPreview::sizeFor(false, 400, 600, 100, true, false, {}).scrolls);
}

TEST_F(ReceiptPreviews, FetchesTheReceiptTwiceWhenTheFirstAnswerIsNoReceipt) {
    useOptionalModules();
    // A language other than English makes the lang parameter checked below meaningful.
    setLanguage("tr");
    // Arrival times as the server sees them, in milliseconds; their difference is the pause
    // between the two attempts.
    QList<qint64> at;
    QElapsedTimer clock;
    clock.start();
    int calls = 0;
    // The first answer is a well-formed page without a receipt class, so it arrives correctly and
    // is still refused. The second call returns the real receipt.
    backend.on("GET", "/api/pos-receipt.php", [&](const RecordedRequest&) {
        at << clock.elapsed();
        return ++calls == 1 ? FakeResponse::raw("<html><body>Erreur</body></html>", "text/html; charset=utf-8")
                            : FakeResponse::raw(kPreviewThermalReceipt.toUtf8(), "text/html; charset=utf-8");
    });
    SheetWindow win(800, 700);
    // The page is the parent and deletes the preview, so it needs no delete here. The initial HTML
    // is left out, which forces a fetch.
    auto* preview = new ThermalReceiptPreview({5, false, std::nullopt}, win.page);
    preview->setGeometry(0, 0, 800, 700);
    preview->show();
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isLoading(), 20000);
    EXPECT_FALSE(preview->hasFailed());
    // Asserted rather than expected, because the next lines index both entries.
    ASSERT_EQ(at.size(), 2);
    // The lower bound proves that the second attempt waits instead of following at once. The upper
    // one is wide, to leave room for a slow machine.
    EXPECT_GE(at[1] - at[0], 440);
    EXPECT_LT(at[1] - at[0], 3000);
    const auto requests = backend.requestsTo("/api/pos-receipt.php");
    EXPECT_EQ(requests[0].queryValue("sale_id"), "5");
    EXPECT_EQ(requests[0].queryValue("lang"), "tr");
    // Exactly the two parameters checked above: anything else added to the address would fail
    // here.
    EXPECT_EQ(requests[0].query.queryItems().size(), 2);
    EXPECT_EQ(requests[0].header("Accept"), "text/html");
    EXPECT_EQ(preview->loadedHtml(), kPreviewThermalReceipt);
    // A thermal receipt needs no web engine, even where there is one.
    EXPECT_EQ(preview->findChild<PreviewWebViewController*>(), nullptr);
    EXPECT_TRUE(preview->showsRichText());
    EXPECT_TRUE(preview->findChild<ReceiptRichTextView*>()->toPlainText().contains("TOTAL"));
    EXPECT_FALSE(preview->findChild<QWidget*>("thermalReceiptLoading")->isVisible());
    // The card is 2 pixels wider than the paper. This test sets no paper, and the expected one is
    // 80 mm.
    EXPECT_EQ(preview->cardSize().width(), ReceiptRichTextView::paperWidthPx(80) + 2);
    // The height is the content plus 32, held between 280 and the preview's own 700: content of
    // 200 would give 280, and 400 would give 432. Both sides are read again on each try, since the
    // content's height may still change while the text is laid out.
    QTRY_VERIFY(preview->cardSize().height() == std::clamp(int(preview->contentHeight()) + 32, 280, 700));
    // The card reaches its size after the short animation.
    QTRY_COMPARE(preview->findChild<QWidget*>("thermalReceiptCard")->size(), preview->cardSize());
    EXPECT_FALSE(saveScreenshot(win.window.get(), "receipt_preview_thermal").isEmpty());
}

TEST_F(ReceiptPreviews, ShowsTheFailureWithRetryWhenNoReceiptComes) {
    // One fixed answer for each request, so the second attempt fails like the first.
    backend.on("GET", "/api/pos-receipt.php", FakeResponse::raw("<pre>receipt crashed</pre>", "text/html; charset=utf-8"));
    SheetWindow win(800, 700);
    auto* preview = new ThermalReceiptPreview({7, false, std::nullopt}, win.page);
    preview->resize(800, 700);
    preview->show();
    QTRY_VERIFY_WITH_TIMEOUT(preview->hasFailed(), 8000);
    // A load gives up after two attempts, so the failure must come with exactly two requests.
    EXPECT_EQ(backend.countOf("/api/pos-receipt.php"), 2);
    auto* failure = preview->findChild<QWidget*>("thermalReceiptFailure");
    EXPECT_TRUE(failure->isVisible());

    // Retry with a receipt now available: a new load, which shows the
    // receipt in rich text where there is no web view.
    backend.on("GET", "/api/pos-receipt.php", FakeResponse::raw(kPreviewA4Receipt.toUtf8(), "text/html; charset=utf-8"));
    // The first answer of the new load is already a receipt, so no second attempt follows and the
    // total becomes 2 + 1 = 3.
    clickOn(preview->findChild<QWidget*>("thermalReceiptRetry"));
    // The count is part of the condition so that the wait cannot end before the retry has reached
    // the server.
    QTRY_VERIFY_WITH_TIMEOUT(backend.countOf("/api/pos-receipt.php") == 3 && !preview->isLoading(), 8000);
    EXPECT_FALSE(preview->hasFailed());
    EXPECT_FALSE(failure->isVisible());
    EXPECT_TRUE(preview->showsRichText());
    EXPECT_EQ(preview->loadedHtml(), kPreviewA4Receipt);
    EXPECT_EQ(preview->cardSize().width(), 800 > 860 ? 860 : 800); // A4 from the HTML: the parent's width
}

TEST_F(ReceiptPreviews, UsesAValidInitialHtmlWithoutAsking) {
    SheetWindow win(800, 700);
    // The sale is given together with its HTML, as by a caller that already has the receipt.
    auto* preview = new ThermalReceiptPreview({9, true, kPreviewThermalReceipt}, win.page);
    preview->resize(400, 600);
    preview->show();
    QTRY_VERIFY(!preview->isLoading());
    // Counts requests to all addresses, so a fetch of anything else would show up here too.
    EXPECT_EQ(backend.requests().size(), 0);
    EXPECT_EQ(preview->effectiveHtml(), kPreviewThermalReceipt);
    // The same HTML again changes nothing; another sale loads anew.
    const int g = preview->generation();
    preview->setSale(9, kPreviewThermalReceipt);
    win.settle();
    EXPECT_EQ(preview->generation(), g);
    // The HTML is the same as before, so the changed sale number alone must cause the new load.
    preview->setSale(10, kPreviewThermalReceipt);
    QTRY_COMPARE(preview->generation(), g + 1);
}

TEST_F(ReceiptPreviews, ALoadThatNeverAnswersEndsInTheFailureAndLateAnswersAreDropped) {
    // Short enough for a test to wait for. The value is static, shared by all previews, and
    // TearDown puts it back.
    ThermalReceiptPreview::setLoadTimeoutForTesting(300);
    int pending = 0;
    std::function<void(std::optional<QString>)> late;
    // Keeps the callback and does not call it, which stands for a server that stays silent. Each
    // new call overwrites the kept callback.
    PrintingBackend::instance().fetchReceiptHtml = [&](qint64, QObject*, auto done) {
        ++pending;
        late = done;
    };
    SheetWindow win(800, 700);
    auto* preview = new ThermalReceiptPreview({3, false, std::nullopt}, win.page);
    preview->resize(400, 600);
    preview->show();
    QTRY_VERIFY(preview->hasFailed());
    // A timeout ends the load as a whole: no second attempt follows, unlike after an answer that
    // is no receipt.
    EXPECT_EQ(pending, 1);
    // The answer of the load that timed out changes nothing.
    late(kPreviewThermalReceipt);
    win.settle();
    EXPECT_TRUE(preview->hasFailed());
    // The late answer was a valid receipt, so an empty result shows that it was dropped for its
    // lateness and not for its content.
    EXPECT_EQ(preview->loadedHtml(), std::nullopt);
    // Retry: a new generation; the old callback can no longer touch it.
    auto stale = late;
    clickOn(preview->findChild<QWidget*>("thermalReceiptRetry"));
    // The second call has now replaced the kept callback, which is why the old one was copied
    // before the click.
    QTRY_COMPARE(pending, 2);
    stale(QStringLiteral("<html><div class=\"receipt\">stale</div></html>"));
    win.settle();
    // Still loading means that the old callback neither finished the new load nor made it fail.
    EXPECT_TRUE(preview->isLoading());
    // The callback of the current load is accepted, and its HTML is the one that stays, not the
    // stale one.
    late(kPreviewThermalReceipt);
    QTRY_VERIFY(!preview->isLoading());
    EXPECT_EQ(preview->loadedHtml(), kPreviewThermalReceipt);
}

// The label looks at the HTML first and falls back on the cached settings when there is none.
TEST_F(ReceiptPreviews, FormatLabelFollowsTheHtmlAndTheCachedSettings) {
    ReceiptSettings s;
    s.widthMm = 58;
    setCachedReceiptSettings(s);
    EXPECT_EQ(ThermalReceiptFormatLabel::textFor(std::nullopt), "Thermal format 58 mm");
    // The cache still says thermal with 58 mm here, so the A4 mark in the HTML has to win over it.
    EXPECT_EQ(ThermalReceiptFormatLabel::textFor(kPreviewA4Receipt), "A4 format");
    setLanguage("fr");
    EXPECT_EQ(ThermalReceiptFormatLabel::textFor(std::nullopt), "Format thermique 58 mm");
    // Without HTML the cached format decides. The width stays at 58 in the settings but no longer
    // appears in the label.
    s.format = ReceiptOutputFormat::a4;
    setCachedReceiptSettings(s);
    EXPECT_EQ(ThermalReceiptFormatLabel::textFor(std::nullopt), "Format A4");
}

TEST_F(ReceiptPreviews, SettingsPreviewLoadsOnceAfterAQuietPeriod) {
    useOptionalModules();
    int calls = 0;
    // The loader reads this at each call and hands a copy to the delayed answer, so a change made
    // below affects the next load and not one already under way.
    QString answer = kPreviewThermalReceipt;
    // Answers from the event loop instead of inside the call, as a network reply would. With the
    // receiver as the timer's context, nothing is called once that object is gone.
    auto loader = [&](QObject* receiver, std::function<void(std::optional<QString>)> done) {
        ++calls;
        QTimer::singleShot(0, receiver, [done, answer] { done(answer); });
    };
    SheetWindow win(800, 900);
    // The second argument is the value whose change asks for a new load, the third the wanted
    // height, and the fourth says whether the layout is A4.
    auto* preview = new ReceiptHtmlPreview(loader, 0, 420, false, win.page);
    preview->resize(420, 800);
    preview->show();
    // Before any measurement: a spinner in a body of 280 + 16.
    EXPECT_EQ(preview->bodyHeight(), 296);
    EXPECT_TRUE(preview->findChild<QWidget*>("receiptHtmlPreviewSpinner")->isVisible());
    // The first load needs no change to start it; the counts below build on this one.
    QTRY_COMPARE(calls, 1);
    // A thermal layout in rich text, on the paper's width: no web engine.
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isLoading(), 20000);
    EXPECT_FALSE(preview->hasFailed());
    EXPECT_EQ(preview->findChild<QWidget*>("previewWebView"), nullptr);
    ASSERT_NE(preview->findChild<ReceiptRichTextView*>(), nullptr);
    EXPECT_TRUE(preview->findChild<ReceiptRichTextView*>()->isVisible());

    // Three changes in a burst: one load; a new height alone: none.
    preview->configure(1, 420, false);
    QTest::qWait(100);
    preview->configure(2, 420, false);
    QTest::qWait(100);
    preview->configure(3, 420, false);
    QTRY_COMPARE(calls, 2);
    // Waits past another full quiet period, because a surplus load would come late and a check
    // made at once would miss it.
    QTest::qWait(ReceiptHtmlPreview::kQuietMs + 100);
    EXPECT_EQ(calls, 2);
    // The value stays at 3 and only the height moves from 420 to 500, which needs a new layout but
    // no new HTML.
    preview->configure(3, 500, false);
    QTest::qWait(ReceiptHtmlPreview::kQuietMs + 100);
    EXPECT_EQ(calls, 2);

    // A server dump fails; switching to A4 reloads and turns the card light.
    answer = "<pre>receipt failed</pre>";
    preview->configure(4, 420, false);
    QTRY_VERIFY(preview->hasFailed());
    EXPECT_TRUE(preview->findChild<QWidget*>("receiptHtmlPreviewFailure")->isVisible());
    EXPECT_TRUE(preview->findChild<QWidget*>("receiptHtmlPreviewCard")->property("dark").toBool());
    answer = kPreviewA4Receipt;
    // The value stays at 4, so the A4 flag is what triggers this load. It is the fourth: the first
    // one, the burst, the dump and this. The dump therefore cost a single call, without a second
    // attempt.
    preview->configure(4, 820, true);
    QTRY_COMPARE(calls, 4);
    // The process's first web engine starts here: seconds on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isLoading() && !preview->hasFailed(), 30000);
    EXPECT_FALSE(preview->findChild<QWidget*>("receiptHtmlPreviewCard")->property("dark").toBool());
    EXPECT_GE(preview->bodyHeight(), 520);
    // A4 keeps a wanted height of 820 but cuts 1200 to 860. A thermal body stops at the wanted 420
    // although its content is 600, and does not shrink below 220 for content of 100.
    EXPECT_EQ(ReceiptHtmlPreview::bodyHeightFor(true, 820, std::nullopt), 820);
    EXPECT_EQ(ReceiptHtmlPreview::bodyHeightFor(true, 1200, std::nullopt), 860);
    EXPECT_EQ(ReceiptHtmlPreview::bodyHeightFor(false, 420, 600), 420);
    EXPECT_EQ(ReceiptHtmlPreview::bodyHeightFor(false, 420, 100), 220);
}

// Without the web-view module every receipt still shows: in rich text, on
// the width of the paper the receipt printer takes, with its QR code, and an
// A4 page in the settings preview too; the format label names that paper.
TEST_F(ReceiptPreviews, WithoutTheWebViewEveryReceiptShowsInRichTextOnItsPaper) {
    const QString withQr = QStringLiteral(
        "<!DOCTYPE html><html><body><div class=\"receipt\"><div class=\"title\">Shop</div>"
        "<div class=\"row\"><span>Ticket</span><span>VTE-2026-000123</span></div>"
        "<div class=\"qr-caption\">Scannez</div><div class=\"qr-number\">VTE-2026-000123</div></div></body></html>");
    for (int paper : {58, 80}) {
        SCOPED_TRACE(paper);
        // Writes to the printer configuration, which outlives the window; the default is saved
        // again after the loop.
        setReceiptPrinterPaper(paper);
        // No settings are cached in this test, so the width in the label has to come from the
        // printer's paper.
        EXPECT_EQ(ThermalReceiptFormatLabel::textFor(withQr), QStringLiteral("Thermal format %1 mm").arg(paper));
        SheetWindow win(1280, 720);
        auto* preview = new ThermalReceiptPreview({4, false, withQr}, win.page);
        preview->setGeometry(0, 0, 1280, 720);
        preview->show();
        QTRY_VERIFY(!preview->isLoading());
        EXPECT_FALSE(preview->hasFailed());
        auto* view = preview->findChild<ReceiptRichTextView*>();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(preview->cardSize().width(), ReceiptRichTextView::paperWidthPx(paper) + 2);
        // The text wraps at the paper's width itself, 2 pixels less than the card around it.
        EXPECT_EQ(view->lineWrapColumnOrWidth(), ReceiptRichTextView::paperWidthPx(paper));
        // The whole number, never cut at the column, and its QR drawn.
        EXPECT_TRUE(view->toPlainText().contains("VTE-2026-000123"));
        EXPECT_TRUE(drawsReceiptQr(view)) << "the QR code";
        // A card lower than its content would cut off the end of the receipt, where the QR code
        // sits.
        EXPECT_GE(preview->cardSize().height(), view->contentHeight());
        QTRY_COMPARE(preview->findChild<QWidget*>("thermalReceiptCard")->size(), preview->cardSize());
        EXPECT_FALSE(saveScreenshot(win.window.get(), QStringLiteral("receipt_preview_rich_text_%1mm").arg(paper)).isEmpty());
    }
    // Puts the default printer configuration back, so that the 80 mm of the last pass does not
    // reach later tests.
    ThermalPrinterService::instance().saveConfig(ThermalPrinterConfig{});

    auto loader = [](QObject* receiver, std::function<void(std::optional<QString>)> done) {
        QTimer::singleShot(0, receiver, [done] { done(kPreviewA4Receipt); });
    };
    SheetWindow win(900, 900);
    // Starts in A4 straight away, so the page has to show without a thermal layout before it.
    auto* settingsPreview = new ReceiptHtmlPreview(loader, 0, 820, true, win.page);
    settingsPreview->resize(860, 860);
    settingsPreview->show();
    QTRY_VERIFY(!settingsPreview->isLoading());
    EXPECT_FALSE(settingsPreview->hasFailed());
    auto* page = settingsPreview->findChild<ReceiptRichTextView*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(page->toPlainText().contains("Facture"));
    // The failure panel exists from the start and is merely hidden, so its visibility is checked
    // and not its presence.
    EXPECT_FALSE(settingsPreview->findChild<QWidget*>("receiptHtmlPreviewFailure")->isVisible());
}
