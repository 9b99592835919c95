// The receipt viewer: its title and format, the look that follows the
// receipt once it arrives, one print per press, share, and the browser that
// gets a local copy of the receipt.
#include "pos_sheets/pos_sheets_support.h"
#include "printing/print_fakes.h"

#include "app/pages/pos/pos_sheet_calls.h"
#include "app/registry/screen_registry.h"
#include "app/pages/printing/printing_pages.h"
#include "app/widgets/printing/printing_backdrop.h"
#include "app/widgets/printing/receipt_viewer_screen.h"
#include "app/widgets/printing/receipt_rich_text_view.h"
#include "printing/receipt_qr_check.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "services/printing/document_share_service.h"
#include "services/printing/local_document.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/printing/thermal_printer_service.h"
#include "support/gtest_qtry.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The logo has an address that starts at the server's root. The browser test relies on this to see
// it made absolute in the saved copy.
const QString kViewerThermal = QStringLiteral(
    "<!DOCTYPE html><html><body><div class=\"receipt\"><img src=\"/uploads/logo.png\"><p>Ticket V-1</p>"
    "<div class=\"row\"><span>TOTAL</span><span>12,00</span></div></div></body></html>");
// Carries the A4 mark in its meta tag, so the viewer can learn the format from the receipt while
// the settings still say thermal.
const QString kViewerA4 = QStringLiteral(
    "<!DOCTYPE html><html><head><meta name=\"corvanta-receipt-format\" content=\"a4\"></head>"
    "<body><div class=\"page\">Facture V-1</div></body></html>");

// Replaces every outside contact the viewer tests use (receipt, settings, download, printer,
// opener) with fakes that record the call and answer from the members below. A test sets those
// members before the action that reads them.
class ReceiptViewer : public PosSheetsTest {
protected:
    // The shared services are reset first and receive their fakes afterwards, so that each test
    // starts from the same state with its own fakes in place.
    void SetUp() override {
        PosSheetsTest::SetUp();
        PrintingBackend::resetForTesting();
        clearCachedReceiptSettings();
        ThermalPrinterService::instance().resetForTesting();
        auto fake = std::make_unique<RecordingPrintPlatform>();
        // The raw pointer is taken before the move below, since the unique_ptr is empty after it.
        // It may be used until TearDown removes the platform.
        platform = fake.get();
        PrintPlatform::setForTesting(std::move(fake));
        // A temporary directory per test, which QTemporaryDir deletes with its contents when the
        // fixture goes.
        DocumentShareService::setShareDirectoryForTesting(dir.path());
        auto& b = PrintingBackend::instance();
        // Used to build addresses. The fetches themselves are replaced below, so no request goes
        // to this host.
        b.apiBaseUrl = [] { return QStringLiteral("https://api.example.com"); };
        // Either keeps the answer for the test to release or gives it on the next turn of the
        // event loop. Both read the receipt member when they run and not when they are asked, so
        // the value at that moment counts.
        b.fetchReceiptHtml = [this](qint64 id, QObject* rx, PrintingBackend::Done<std::optional<QString>> done) {
            fetchedIds << id;
            if (holdAnswer) {
                heldAnswers << [this, done] { done(receipt); };
                return;
            }
            QTimer::singleShot(0, rx, [this, done] { done(receipt); });
        };
        // Fills the cache before reporting back, so that code reading the cached settings from the
        // callback finds the new ones.
        b.resolveReceiptSettings = [this](QObject* rx, PrintingBackend::Done<ReceiptSettings> done) {
            QTimer::singleShot(0, rx, [this, done] {
                setCachedReceiptSettings(settings);
                done(settings);
            });
        };
        // Records the address asked for. Unless a test sets the download, the answer is empty,
        // which stands for a failed one.
        b.fetchAuthenticatedBytes = [this](const QString& url, QObject* rx, PrintingBackend::Done<std::optional<QByteArray>> done) {
            downloads << url;
            QTimer::singleShot(0, rx, [this, done] { done(download); });
        };
        // Takes the place of the system's viewer, so no real browser starts. The returned flag
        // lets a test play a system that cannot open the file.
        setLocalDocumentOpenerForTesting([this](const QString& path) {
            opened << path;
            return openSucceeds;
        });
    }
    // The opener captures this fixture, so it has to be removed before the fixture is destroyed.
    // Removing the platform also ends the use of the raw pointer to it.
    void TearDown() override {
        setLocalDocumentOpenerForTesting(nullptr);
        PrintPlatform::setForTesting(nullptr);
        PosSheetsTest::TearDown();
    }
    // Opens sale 5 and lets the window settle, so that the screen can be found by name. The result
    // is null if it did not open, which is why callers that go on to use it assert it first.
    ReceiptViewerScreen* openViewer(SheetWindow& win, std::optional<QString> number = QStringLiteral("V-1")) {
        ReceiptViewerScreen::open(win.page, 5, number);
        win.settle();
        return win.window->findChild<ReceiptViewerScreen*>("receiptViewerScreen");
    }
    // A missing label gives an empty text, so the comparison fails with a readable message instead
    // of crashing on a null pointer.
    static QString textOf(QWidget* root, const char* name) {
        auto* t = root->findChild<CorvantaText*>(QString::fromLatin1(name));
        return t ? t->text() : QString();
    }

    RecordingPrintPlatform* platform = nullptr;
    QTemporaryDir dir;
    // The answer to each receipt fetch; it may be changed while the viewer is open.
    std::optional<QString> receipt = kViewerThermal;
    ReceiptSettings settings;
    std::optional<QByteArray> download;
    // Holds the receipt's answer until the test releases it, so "before the
    // receipt arrives" does not depend on how busy the machine is.
    bool holdAnswer = false;
    QList<std::function<void()>> heldAnswers;
    bool openSucceeds = true;
    // Call records of the fakes, in order: sale numbers fetched, addresses downloaded and paths
    // opened.
    QList<qint64> fetchedIds;
    QStringList downloads;
    QStringList opened;
};

} // namespace

// Needs no window or backend, so it runs without the fixture and chooses its language itself.
TEST(ReceiptViewerTitle, NamesTheSaleOrSaysSaleReceipt) {
    LocaleController::instance().setFromApiCode("en", false);
    // Only a missing number selects the general title. A number that is present but empty still
    // counts as one and gives "Receipt " with its trailing space.
    EXPECT_EQ(ReceiptViewerScreen::titleFor(std::nullopt), "Sale receipt");
    EXPECT_EQ(ReceiptViewerScreen::titleFor(QString()), "Receipt ");
    EXPECT_EQ(ReceiptViewerScreen::titleFor(QStringLiteral("V-12")), "Receipt V-12");
    LocaleController::instance().setFromApiCode("fr", false);
    EXPECT_EQ(ReceiptViewerScreen::titleFor(QStringLiteral("V-12")), "Ticket V-12");
    EXPECT_EQ(ReceiptViewerScreen::titleFor(std::nullopt), "Reçu vente");
    LocaleController::instance().setFromApiCode("tr", false);
    EXPECT_EQ(ReceiptViewerScreen::titleFor(std::nullopt), "Satış fişi");
}

TEST_F(ReceiptViewer, ThermalSettingsGiveTheDarkLookAndTheirWidth) {
    // Set before the viewer opens, because the settings fake hands out this member when asked.
    settings.widthMm = 58;
    SheetWindow win(1280, 720);
    auto* viewer = openViewer(win);
    ASSERT_NE(viewer, nullptr);
    QTRY_VERIFY(viewer->prefetchedHtml().has_value());
    EXPECT_EQ(textOf(viewer, "receiptViewerTitle"), "Receipt V-1");
    // Waits, because the settings arrive through the event loop separately from the receipt.
    QTRY_COMPARE(textOf(viewer, "receiptViewerFormat"), QStringLiteral("Thermal format 58 mm"));
    EXPECT_FALSE(viewer->isA4());
    auto* area = viewer->findChild<PrintingBackdrop*>("receiptViewerArea");
    EXPECT_TRUE(area->isRuled());
    EXPECT_EQ(area->fill(), QColor(PrintingBackdrop::kDarkPage));
    // The receipt in its strip, the 58 mm paper's width, laid out in rich
    // text as it prints, whole: the card as tall as the receipt.
    auto* preview = viewer->findChild<ThermalReceiptPreview*>();
    QTRY_VERIFY(!preview->isLoading());
    EXPECT_TRUE(preview->showsRichText());
    EXPECT_EQ(preview->cardSize().width(), ReceiptRichTextView::paperWidthPx(58) + 2);
    auto* paper = preview->findChild<ReceiptRichTextView*>();
    ASSERT_NE(paper, nullptr);
    EXPECT_GE(preview->cardSize().height(), paper->contentHeight());
    // In a window of 1280 the receipt keeps to a strip of at most 420 instead of filling the area.
    EXPECT_LE(preview->width(), 420);
    // Checks that the right sale was asked for, and leaves open how often.
    EXPECT_EQ(fetchedIds.first(), 5);
    QTRY_COMPARE(preview->findChild<QWidget*>("thermalReceiptCard")->size(), preview->cardSize());
    EXPECT_FALSE(saveScreenshot(win.window.get(), "receipt_viewer_thermal_1280x720").isEmpty());
    // Below the expanded width the strip may take the whole width, within the margins.
    SheetWindow narrow(800, 600);
    auto* small = openViewer(narrow);
    auto* smallPreview = small->findChild<ThermalReceiptPreview*>();
    QTRY_VERIFY(!smallPreview->isLoading());
    // Margins of 28 on both sides leave 800 - 56 = 744, well over the 420 allowed in the wide
    // window.
    EXPECT_EQ(smallPreview->width(), 800 - 2 * 28);
    QTRY_COMPARE(smallPreview->findChild<QWidget*>("thermalReceiptCard")->size(), smallPreview->cardSize());
    EXPECT_FALSE(saveScreenshot(narrow.window.get(), "receipt_viewer_thermal_800x600").isEmpty());
}

TEST_F(ReceiptViewer, TurnsA4WhenTheHtmlArrives) {
    receipt = kViewerA4;
    // Without the hold the receipt could arrive while the window settles, and the thermal look
    // before it could not be checked.
    holdAnswer = true;
    SheetWindow win(800, 600);
    auto* viewer = openViewer(win, std::nullopt);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(textOf(viewer, "receiptViewerTitle"), "Sale receipt");
    EXPECT_FALSE(viewer->isA4()); // the settings say thermal until the receipt is known
    // The viewer must have asked before there is an answer to release.
    QTRY_VERIFY(!heldAnswers.isEmpty());
    // Cleared before the answers run, so that a fetch started by one of them is answered normally
    // and not held in turn.
    holdAnswer = false;
    // The exchange empties the list before the first answer runs. An answer that added to the list
    // would otherwise change it during the loop.
    for (const auto& answer : std::exchange(heldAnswers, {})) answer();
    QTRY_VERIFY(viewer->isA4());
    // The label changes together with the look: the settings still say thermal, so this text has
    // to come from the receipt.
    EXPECT_EQ(textOf(viewer, "receiptViewerFormat"), "A4 format");
    auto* area = viewer->findChild<PrintingBackdrop*>("receiptViewerArea");
    EXPECT_FALSE(area->isRuled());
    auto* preview = viewer->findChild<ThermalReceiptPreview*>();
    // No web view in this test: the receipt in rich text, never a failure.
    QTRY_VERIFY(!preview->isLoading());
    EXPECT_FALSE(preview->hasFailed());
    EXPECT_TRUE(preview->showsRichText());
    EXPECT_EQ(preview->effectiveHtml(), kViewerA4);
    QTRY_COMPARE(preview->findChild<QWidget*>("thermalReceiptCard")->size(), preview->cardSize());
    EXPECT_FALSE(saveScreenshot(win.window.get(), "receipt_viewer_a4_800x600").isEmpty());
    SheetWindow wide(1280, 720);
    auto* big = openViewer(wide);
    QTRY_VERIFY(big->isA4());
    auto* bigPreview = big->findChild<ThermalReceiptPreview*>();
    QTRY_VERIFY(!bigPreview->isLoading());
    // A wide window gives the page its full 860 and no more, although 1280 is available.
    EXPECT_EQ(bigPreview->width(), 860);
    QTRY_COMPARE(bigPreview->findChild<QWidget*>("thermalReceiptCard")->size(), bigPreview->cardSize());
    EXPECT_FALSE(saveScreenshot(wide.window.get(), "receipt_viewer_a4_1280x720").isEmpty());
}

TEST_F(ReceiptViewer, PrintsOncePerPressAndComesBackAfterAFailure) {
    // Keeps the first job unfinished, so the second press surely falls into the busy time.
    platform->holdPrints = true;
    SheetWindow win(1280, 720);
    auto* viewer = openViewer(win);
    auto* print = viewer->findChild<QWidget*>("receiptViewerPrint");
    clickOn(print);
    clickOn(print);
    // Two presses and one job: the press made while printing is ignored, not queued.
    QTRY_COMPARE(platform->jobs.size(), 1);
    EXPECT_TRUE(viewer->isPrinting());
    // The button shows the busy state too, and must be usable again once the job is released.
    EXPECT_FALSE(print->isEnabled());
    platform->release();
    QTRY_VERIFY(!viewer->isPrinting());
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(win.snack(), "Receipt sent to printer");

    // A failure ends the busy state too, with its text.
    platform->holdPrints = false;
    // The platform now refuses to print, so the viewer has to leave the busy state by the failure
    // path.
    platform->available = false;
    clickOn(print);
    QTRY_VERIFY(!viewer->isPrinting());
    EXPECT_EQ(win.snack(), "Printing is not available on this device");
    // Still the one job from before, so the failed press handed nothing to the printer.
    EXPECT_EQ(platform->jobs.size(), 1);
}

TEST_F(ReceiptViewer, TheBrowserGetsALocalCopyNeverTheAddress) {
    // What the authenticated download returns. The viewer fetches the receipt itself and opens a
    // file, so the browser needs no session of its own.
    download = kViewerThermal.toUtf8();
    SheetWindow win(1280, 720);
    auto* viewer = openViewer(win);
    clickOn(viewer->findChild<QWidget*>("receiptViewerBrowser"));
    QTRY_COMPARE(opened.size(), 1);
    ASSERT_EQ(downloads.size(), 1);
    // The end of the address is enough to show that the sale and the current language are asked
    // for.
    EXPECT_TRUE(downloads[0].endsWith("/api/pos-receipt.php?sale_id=5&lang=en")) << downloads[0].toStdString();
    // An absolute path without http shows that the opener received a file and not the server's
    // address.
    EXPECT_TRUE(QFileInfo(opened[0]).isAbsolute());
    EXPECT_FALSE(opened[0].startsWith("http"));
    QFile file(opened[0]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString saved = QString::fromUtf8(file.readAll());
    // The copy is opened from disk, where "/uploads/logo.png" would point at the local machine.
    // The logo therefore has to carry the server's base.
    EXPECT_TRUE(saved.contains("<img src=\"https://api.example.com/uploads/logo.png\">"));

    // A sign-in page in place of the receipt, or no viewer: the user is told.
    for (const auto& [body, ok] : {std::pair<QByteArray, bool>{"<html><form>login</form></html>", true},
                                   std::pair<QByteArray, bool>{kViewerThermal.toUtf8(), false}}) {
        download = body;
        openSucceeds = ok;
        const auto before = opened.size();
        clickOn(viewer->findChild<QWidget*>("receiptViewerBrowser"));
        QTRY_COMPARE(win.snack(), QStringLiteral("Unable to open receipt"));
        // Allows one attempt, since in the second case the opener is called and then refuses.
        EXPECT_LE(opened.size(), before + 1);
        // Both cases show the same text, so the bar is closed here; otherwise the second wait
        // could be met by the first message.
        if (auto* bar = CorvantaSnackBar::current(win.window.get())) bar->close();
        win.settle();
    }
}

TEST_F(ReceiptViewer, TheRouteAndThePointOfSaleHookOpenIt) {
    // Starts from an empty registry, so the route found below is the one just registered.
    ScreenRegistry::resetForTesting();
    registerPrintingPages();
    SheetWindow win(800, 600);
    // Asserted, because all the steps that follow need the opened screen.
    ASSERT_EQ(ScreenRegistry::open(win.page, Routes::receiptViewer, qint64(5)), RouteOutcome::opened);
    win.settle();
    EXPECT_NE(win.window->findChild<ReceiptViewerScreen*>("receiptViewerScreen"), nullptr);
    clickOn(win.window->findChild<QWidget*>("receiptViewerBack"));
    // Waits until the first viewer is gone, as both have the same object name and the search below
    // could otherwise find the old one.
    QTRY_VERIFY(win.window->findChild<ReceiptViewerScreen*>("receiptViewerScreen") == nullptr);
    bool closed = false;
    // The second way in, used by the point of sale: it passes the number for the title and a
    // callback for the viewer's closing.
    PosSheetCalls::receiptViewer()(win.page, 6, QStringLiteral("V-6"), [&] { closed = true; });
    win.settle();
    auto* viewer = win.window->findChild<ReceiptViewerScreen*>("receiptViewerScreen");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(textOf(viewer, "receiptViewerTitle"), "Receipt V-6");
    clickOn(viewer->findChild<QWidget*>("receiptViewerBack"));
    // The callback must come from closing the viewer, since the point of sale has no other sign of
    // it here.
    QTRY_VERIFY(closed);
    // Takes the registrations out again, so that other tests do not depend on this one having run.
    ScreenRegistry::resetForTesting();
}

// The full-screen receipt on the paper of the receipt printer, whole, with
// its QR code, whether or not the web-view module is there.
TEST_F(ReceiptViewer, ShowsTheWholeReceiptOnThePrintersPaper) {
    // Built to strain a narrow paper: accented letters, an item name too long for one line, three
    // columns, and the QR number at the very end, where a cut would show.
    receipt = QString::fromUtf8(
        "<!DOCTYPE html><html><body><div class=\"receipt\"><div class=\"title\">Primeur du Marché</div>"
        "<div class=\"row\"><span>Ticket</span><span>VTE-2026-000123</span></div>"
        "<div class=\"row\"><span>Date</span><span>16/12/2026 20:34</span></div>"
        "<table class=\"items\"><thead><tr><th>Article</th><th class=\"qty\">Qté</th><th class=\"total\">Total</th></tr></thead>"
        "<tbody><tr><td>Confiture artisanale abricot 370 g</td><td class=\"qty\">2</td><td class=\"total\">9,20 €</td></tr>"
        "<tr><td>Cafetière</td><td class=\"qty\">1</td><td class=\"total\">129,00 €</td></tr></tbody></table>"
        "<div class=\"total-box\"><div class=\"row\"><strong>TOTAL</strong><strong>138,20 €</strong></div></div>"
        "<div class=\"qr-caption\">Scannez pour retrouver votre ticket</div><div class=\"qr-number\">VTE-2026-000123</div>"
        "</div></body></html>");
    // The pass without modules has to come first, because nothing in the loop turns them off
    // again. With two papers and two window sizes this makes 2 x 2 x 2 = 8 combinations.
    for (bool module : {false, true}) {
        if (module) useOptionalModules();
        for (int paper : {58, 80}) {
            // Set before the window opens, so the viewer finds the paper already in the printer's
            // configuration.
            setReceiptPrinterPaper(paper);
            for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
                SCOPED_TRACE(QString("%1 mm %2x%3 %4").arg(paper).arg(size.width()).arg(size.height()).arg(module).toStdString());
                SheetWindow win(size.width(), size.height());
                auto* viewer = openViewer(win);
                ASSERT_NE(viewer, nullptr);
                // The settings member is the same in each pass, so a label that changes between 58
                // and 80 must follow the printer's paper.
                QTRY_COMPARE(textOf(viewer, "receiptViewerFormat"), QString("Thermal format %1 mm").arg(paper));
                auto* preview = viewer->findChild<ThermalReceiptPreview*>();
                QTRY_VERIFY(!preview->isLoading());
                EXPECT_TRUE(preview->showsRichText());
                EXPECT_EQ(preview->cardSize().width(), ReceiptRichTextView::paperWidthPx(paper) + 2);
                auto* paperView = preview->findChild<ReceiptRichTextView*>();
                ASSERT_NE(paperView, nullptr);
                // Lines wrapped by the layout add no break to the plain text, so the name is found
                // in one piece even where it is drawn over two lines.
                EXPECT_TRUE(paperView->toPlainText().contains("Confiture artisanale abricot 370 g"));
                // Looks the image up in the document and wants it square, at least 21 pixels wide,
                // and with both dark and light in it, so an empty picture would not pass.
                EXPECT_TRUE(drawsReceiptQr(paperView));
                // The card reaches its final size through an animation, so the wait keeps the
                // picture from being taken halfway.
                QTRY_COMPARE(preview->findChild<QWidget*>("thermalReceiptCard")->size(), preview->cardSize());
                // Paper, window size and module all go into the name, so that no combination
                // overwrites another's picture.
                EXPECT_FALSE(saveScreenshot(win.window.get(), QString("receipt_viewer_%1mm_%2x%3%4")
                                                                  .arg(paper).arg(size.width()).arg(size.height())
                                                                  .arg(module ? "_webview" : ""))
                                 .isEmpty());
            }
        }
    }
}
