// The report PDF sheet and the report viewer against a scripted backend:
// the report requests, the PDF shown in pages, the HTML converted when the
// PDF address answers something else, errors with Retry, print and share.
#include "pos_sheets/pos_sheets_support.h"
#include "printing/print_fakes.h"

#include "app/widgets/printing/report_pdf_sheet.h"
#include "app/widgets/printing/report_viewer_screen.h"
#include "core/platform/optional_module.h"
#include "services/api/api_service.h"
#include "services/printing/a4_printer_service.h"
#include "services/printing/document_share_service.h"
#include "services/printing/local_document.h"
#include "support/fake_backend.h"
#include "support/gtest_qtry.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QPdfDocument>
#include <QPdfView>
#include <QScreen>
#include <QTemporaryDir>

namespace {

// Serves both as the body of the HTML report address and as the source of samplePdf(), so one
// constant feeds the two ways a report can arrive. The euro sign makes it UTF-8 text: it has to be
// decoded with fromUtf8 or sent with its charset.
const QByteArray kReportPage = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><div class=\"page\">"
                               "<h1>Sessions de caisse</h1><table><tr><td>#1</td><td>Boutique Centre</td><td>125,00 €</td></tr>"
                               "</table></div></body></html>";

// Whether the page view shows dark pixels (text) on its page.
bool reportPageHasInk(QPdfView* view) {
    // A null view counts as no ink, so a polling caller keeps waiting instead of crashing.
    if (!view) return false;
    const QImage shot = view->grab().toImage();
    int ink = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (qGray(shot.pixel(x, y)) < 50) ++ink;
    // Needs more than 20 pixels with a gray value under 50, so a few stray dark dots do not pass
    // for text. An empty grab counts 0 and gives false.
    return ink > 20;
}

// Fixture that puts a local backend, a recording print platform and a temporary share folder in
// place before a test opens its window. The services reached here are process-wide, which is why
// SetUp resets the printing ones and TearDown takes the platform and the address away again.
class ReportScreens : public PosSheetsTest {
protected:
    void SetUp() override {
        PosSheetsTest::SetUp();
        // A fatal failure here ends SetUp, and googletest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(backend.start());
        // The address is taken after start(), once the backend is running, and before a test opens
        // a screen that sends requests.
        qputenv("CORVANTA_API_BASE_URL", backend.baseUrl().toString().toUtf8());
        PrintingBackend::resetForTesting();
        A4PrinterService::instance().resetForTesting();
        auto fake = std::make_unique<RecordingPrintPlatform>();
        // Keep the raw pointer before the move: ownership passes to PrintPlatform on the next line
        // and `fake` is empty afterwards.
        platform = fake.get();
        PrintPlatform::setForTesting(std::move(fake));
        // Shared files land in this test's own folder, which lets the share test check the path;
        // QTemporaryDir deletes the folder with the fixture.
        DocumentShareService::setShareDirectoryForTesting(dir.path());
    }
    void TearDown() override {
        PrintPlatform::setForTesting(nullptr);
        qunsetenv("CORVANTA_API_BASE_URL");
        PosSheetsTest::TearDown();
    }
    // Decoded in full so that tests can compare the query with plain text, parameter order
    // included.
    static QString queryOf(const RecordedRequest& r) { return r.query.toString(QUrl::FullyDecoded); }
    // Looks the screen up by object name and type. It gives null when no viewer is open, and the
    // window keeps ownership of the result.
    ReportViewerScreen* viewerIn(SheetWindow& win) { return win.window->findChild<ReportViewerScreen*>("reportViewerScreen"); }
    // A real PDF, as the backend would send one.
    static QByteArray samplePdf() { return renderHtmlToPdf(QString::fromUtf8(kReportPage), a4PageFormat(), {}).value(); }

    FakeBackend backend;
    // Not owned: usable from SetUp until TearDown replaces the platform.
    RecordingPrintPlatform* platform = nullptr;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ReportScreens, TheSheetAsksTheSessionReportWithItsFiltersOrNone) {
    backend.on("GET", "/api/rapports-report.php", FakeResponse::raw(samplePdf(), "application/pdf"));
    const QList<QJsonObject> types{{{"id", "pos_sessions"}, {"label", "Sessions de caisse"}}};
    struct Case {
        ReportsFilters filters;
        const char* query;
    };
    // The first case must send both dates and shop 3 after the type. With empty filters the three
    // parameters are left out altogether, not sent empty, so the query is just type=pos_sessions.
    const Case cases[] = {
        {{"2024-03-05", "2024-03-05", 3}, "type=pos_sessions&date_from=2024-03-05&date_to=2024-03-05&shop_id=3"},
        {{}, "type=pos_sessions"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        // Both records are emptied for each case; otherwise the second round would count the first
        // round's request and job, and the sizes of 1 would fail.
        backend.clearRequests();
        platform->jobs.clear();
        SheetWindow win(1280, 720);
        ReportPdfSheet::open(win.page, types, c.filters);
        win.settle();
        // The number at the end of the object name is the row index, so 0 is the first report
        // type.
        clickOn(win.find("reportPdfPrint0"));
        // Printing finishes later, after the PDF has come back. Waiting for the job first means
        // the request is already recorded when it is read below.
        QTRY_COMPARE(platform->jobs.size(), 1);
        const auto requests = backend.requestsTo("/api/rapports-report.php");
        // Fatal on purpose: requests[0] is read next. It also shows that one press asks the
        // backend once.
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(queryOf(requests[0]), c.query);
        // The job takes the label of the report type as its name, not its id.
        EXPECT_EQ(platform->jobs[0].name, "Sessions de caisse");
        EXPECT_TRUE(platform->jobs[0].pdf.startsWith("%PDF"));
        QTRY_COMPARE(win.snack(), QStringLiteral("Print started"));
        EXPECT_NE(win.find("reportPdfSheet"), nullptr); // print leaves the sheet open
    }
}

TEST_F(ReportScreens, TheSheetListsItsTypesAndPreviewClosesItFirst) {
    backend.on("GET", "/api/rapports-report-html.php", FakeResponse::raw(kReportPage, "text/html; charset=utf-8"));
    backend.on("GET", "/api/rapports-report.php", FakeResponse::raw(samplePdf(), "application/pdf"));
    SheetWindow win(800, 600);
    // Two incomplete types: the first has an id but no label, the second a label but no id. Row 0
    // then falls back to showing the id, and row 1 still gets a row and a working preview button.
    ReportPdfSheet::open(win.page, {QJsonObject{{"id", "sales_summary"}}, QJsonObject{{"label", "Sans type"}}});
    win.settle();
    EXPECT_EQ(win.find<CorvantaText>("reportPdfLabel0")->text(), "sales_summary");
    EXPECT_EQ(win.find<CorvantaText>("reportPdfLabel1")->text(), "Sans type");
    EXPECT_FALSE(saveScreenshot(win.window.get(), "report_pdf_sheet_800x600").isEmpty());
    clickOn(win.find("reportPdfPreview1"));
    // top() becomes null once the sheet has gone; the viewer is looked up after that.
    QTRY_VERIFY(win.top() == nullptr);
    auto* viewer = viewerIn(win);
    ASSERT_NE(viewer, nullptr);
    QTRY_VERIFY(!viewer->isLoading());
    // The second type has no id, so its parameter goes out with an empty value and the request is
    // still made. The empty filters add nothing.
    EXPECT_EQ(queryOf(backend.requestsTo("/api/rapports-report-html.php").last()), "type=");

    // An empty list: the header and the banner only.
    SheetWindow other(800, 600);
    ReportPdfSheet::open(other.page, {});
    other.settle();
    EXPECT_NE(other.find("reportPdfBanner"), nullptr);
    EXPECT_EQ(other.find("reportPdfRow0"), nullptr);
}

TEST_F(ReportScreens, ShowsThePdfPagesAtTheirWidth) {
    backend.on("GET", "/api/rapports-report-html.php", FakeResponse::raw(kReportPage, "text/html; charset=utf-8"));
    backend.on("GET", "/api/rapports-report.php", FakeResponse::raw(samplePdf(), "application/pdf"));
    // Two sizes at or above the 720 pixel limit and one a single pixel below it, so both page
    // width rules are reached in a real window.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{800, 600}, std::pair{719, 600}}) {
        SheetWindow win(w, h);
        ReportViewerScreen::open(win.page, {"2024-03-05", "2024-03-05", 3}, {}, "pos_sessions", "Sessions de caisse");
        win.settle();
        auto* viewer = viewerIn(win);
        ASSERT_NE(viewer, nullptr);
        QTRY_VERIFY(viewer->isReady());
        QTRY_COMPARE(viewer->pageCount(), 1);
        EXPECT_TRUE(viewer->findChild<QPdfView*>("reportViewerPages")->isVisible());
        // From 720 pixels the page has a fixed width of 680; below that it takes the window width
        // less 16, so 719 gives 703.
        const int expected = w >= 720 ? 680 : w - 16;
        EXPECT_EQ(viewer->pageWidth(), expected);
        // The pages are drawn at that width.
        auto* view = viewer->findChild<QPdfView*>("reportViewerPages");
        QPdfDocument* doc = view->document();
        // PDF sizes are in points of 1/72 inch, so this is the number of screen pixels per point
        // at zoom 1. At 96 dpi it is 1.333: an A4 page about 595 points wide takes some 794
        // pixels, and a zoom near 0.857 brings it to 680.
        const double perPoint = view->screen()->logicalDotsPerInch() / 72.0;
        EXPECT_NEAR(view->zoomFactor() * doc->pagePointSize(0).width() * perPoint, expected, 0.5);
        // The first page is drawn: dark text on the white page.
        auto* pages = viewer->findChild<QPdfView*>("reportViewerPages");
        // QPdfView renders its pages in the background, so the ink is polled for up to 8 seconds
        // instead of being checked once.
        QTRY_VERIFY_WITH_TIMEOUT(reportPageHasInk(pages), 8000);
        if (w != 719) EXPECT_FALSE(saveScreenshot(win.window.get(), QStringLiteral("report_viewer_%1x%2").arg(w).arg(h)).isEmpty());
    }
    // Checks the rule on its own at the limit. The page gets narrower when the window grows from
    // 719 to 720, from 703 to 680, and 400 gives 400 - 16 = 384.
    EXPECT_EQ(ReportViewerScreen::pageWidthFor(719), 703);
    EXPECT_EQ(ReportViewerScreen::pageWidthFor(720), 680);
    EXPECT_EQ(ReportViewerScreen::pageWidthFor(400), 384);
}

TEST_F(ReportScreens, WithoutThePdfModuleTheViewerSaysSoAndStillPrints) {
    // The program's way of finding the module, in a folder without it.
    QTemporaryDir empty;
    // Set before the viewer opens, so that its search for the module ends in the empty folder.
    OptionalModule::setDirectoryForTesting(empty.path());
    backend.on("GET", "/api/rapports-report-html.php", FakeResponse::raw(kReportPage, "text/html; charset=utf-8"));
    // samplePdf() runs while the module cannot be found and still has to yield a value: writing a
    // PDF must not depend on the module that displays one.
    backend.on("GET", "/api/rapports-report.php", FakeResponse::raw(samplePdf(), "application/pdf"));
    SheetWindow win(1280, 720);
    ReportViewerScreen::open(win.page, {}, {}, "pos_sessions", "Sessions");
    win.settle();
    auto* viewer = viewerIn(win);
    ASSERT_NE(viewer, nullptr);
    QTRY_VERIFY(!viewer->isLoading());
    EXPECT_EQ(viewer->errorText(), QStringLiteral("PDF preview is not available on this device."));
    EXPECT_TRUE(viewer->findChild<QWidget*>("reportViewerErrorView")->isVisible());
    // Without the module the page view does not exist at all, as opposed to being hidden behind
    // the error.
    EXPECT_EQ(viewer->findChild<QWidget*>("reportViewerPages"), nullptr);
    EXPECT_EQ(viewer->pageCount(), 0);
    // The downloaded bytes are kept although nothing can display them, and that is what the print
    // button works from.
    ASSERT_TRUE(viewer->pdfBytes().has_value());
    clickOn(viewer->findChild<QWidget*>("reportViewerPrint"));
    QTRY_COMPARE(platform->jobs.size(), 1);
    EXPECT_TRUE(platform->jobs[0].pdf.startsWith("%PDF"));
}

TEST_F(ReportScreens, BytesThatAreNoPdfGiveWayToTheConvertedHtml) {
    backend.on("GET", "/api/rapports-report-html.php", FakeResponse::raw(kReportPage, "text/html; charset=utf-8"));
    // The PDF address answers with a web page, whose bytes do not start with %PDF. The viewer has
    // to notice this from the answer and convert the HTML report instead.
    backend.on("GET", "/api/rapports-report.php", FakeResponse::raw("<html>Connexion requise</html>", "text/html"));
    SheetWindow win(1280, 720);
    ReportViewerScreen::open(win.page, {}, {}, "pos_sessions", "Sessions");
    win.settle();
    auto* viewer = viewerIn(win);
    QTRY_VERIFY(!viewer->isLoading());
    // Fatal because pdfBytes() is dereferenced next, which needs a value.
    ASSERT_TRUE(viewer->isReady());
    EXPECT_TRUE(viewer->pdfBytes()->startsWith("%PDF"));
    QTRY_COMPARE(viewer->pageCount(), 1);
    // html() holds the report page and not the text that came from the PDF address.
    EXPECT_EQ(viewer->html(), QString::fromUtf8(kReportPage));
}

TEST_F(ReportScreens, AServerDumpIsShownWithRetry) {
    // Neither source is usable: this body is an error dump and the PDF address answers 500. The
    // text inside the pre element, without its tags, becomes the error message.
    backend.on("GET", "/api/rapports-report-html.php", FakeResponse::raw("<pre>Fatal error: table missing</pre>", "text/html"));
    backend.on("GET", "/api/rapports-report.php", FakeResponse::raw("{}", "application/json", 500));
    SheetWindow win(800, 600);
    ReportViewerScreen::open(win.page, {}, {}, "pos_sessions", "Sessions");
    win.settle();
    auto* viewer = viewerIn(win);
    QTRY_VERIFY(!viewer->isLoading());
    EXPECT_EQ(viewer->errorText(), "Fatal error: table missing");
    EXPECT_EQ(viewer->findChild<CorvantaText*>("reportViewerError")->text(), "Fatal error: table missing");
    EXPECT_TRUE(viewer->findChild<QWidget*>("reportViewerErrorView")->isVisible());
    // Registering the address again changes its answer, and has to happen before Retry is pressed.
    // The PDF address still answers 500, so the retry succeeds through the converted HTML alone.
    backend.on("GET", "/api/rapports-report-html.php", FakeResponse::raw(kReportPage, "text/html; charset=utf-8"));
    clickOn(viewer->findChild<QWidget*>("reportViewerRetry"));
    QTRY_VERIFY(viewer->isReady());
    EXPECT_EQ(viewer->errorText(), std::nullopt);
}

TEST_F(ReportScreens, PrintAndShareFromTheViewer) {
    // The HTML answer is delayed so that the viewer is still loading during the checks that
    // follow.
    backend.on("GET", "/api/rapports-report-html.php", FakeResponse(FakeResponse::raw(kReportPage, "text/html; charset=utf-8")).after(300));
    backend.on("GET", "/api/rapports-report.php", FakeResponse::raw(samplePdf(), "application/pdf"));
    SheetWindow win(1280, 720);
    ReportViewerScreen::open(win.page, {}, {}, "pos_sessions", "Sessions de caisse");
    win.settle();
    auto* viewer = viewerIn(win);
    // While loading: the bottom share is off; the top share reports it could not share.
    EXPECT_TRUE(viewer->isLoading());
    EXPECT_FALSE(viewer->findChild<QWidget*>("reportViewerShare")->isEnabled());
    EXPECT_FALSE(viewer->findChild<QWidget*>("reportViewerPrint")->isEnabled());
    // Unlike the two bottom buttons, the top one reacts while loading, so the press has to end in
    // a message. The clickable part is a child of the named widget.
    clickOn(viewer->findChild<QWidget*>("reportViewerTopShare")->findChild<QWidget*>("documentShareButton"));
    QTRY_COMPARE(win.snack(), QStringLiteral("Could not share the document"));
    QTRY_VERIFY(viewer->isReady());

    // Two quick presses print twice.
    auto* print = viewer->findChild<QWidget*>("reportViewerPrint");
    // No waiting between the clicks: the second press must not be swallowed while the first job is
    // under way.
    clickOn(print);
    clickOn(print);
    QTRY_COMPARE(platform->jobs.size(), 2);
    QTRY_COMPARE(win.snack(), QStringLiteral("Print started"));

    clickOn(viewer->findChild<QWidget*>("reportViewerShare"));
    QTRY_VERIFY(!viewer->isSharing());
    // Exactly one path also shows that the failed share from the top button handed no file to the
    // platform.
    ASSERT_EQ(platform->sharedPaths.size(), 1);
    EXPECT_TRUE(QFileInfo(platform->sharedPaths[0]).fileName().endsWith(".pdf"));
    EXPECT_TRUE(platform->sharedPaths[0].startsWith(dir.path()));
}

TEST(LocalDocuments, NamesFromTheServerStayInTheirFolder) {
    // The name tries to climb two folders and mixes in a slash, a backslash, a colon and a star.
    // The file must still end up directly in corvanta-tests, under a name with no separator and no
    // leading dot.
    const auto path = saveTemporaryDocument("x", "corvanta-tests", "../../etc/pass\\wd:*.html");
    ASSERT_TRUE(path.has_value());
    const QFileInfo info(*path);
    EXPECT_TRUE(info.absolutePath().endsWith("corvanta-tests"));
    EXPECT_FALSE(info.fileName().contains('/'));
    EXPECT_FALSE(info.fileName().contains('\\'));
    EXPECT_FALSE(info.fileName().startsWith('.'));
    QFile::remove(*path);
}

TEST(LocalDocuments, DocumentsGoToAFolderOfTheUsersOwnAndOldOnesAreRemoved) {
    const auto first = saveTemporaryDocument("%PDF-1.4 old", "invoices", "FAC-1.pdf");
    ASSERT_TRUE(first.has_value());
    const QFileInfo file(*first);
    // Under the user's own cache folder, never straight in the shared
    // temporary folder (a home may itself lie inside that folder).
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    EXPECT_TRUE(file.absoluteFilePath().startsWith(cache + u'/')) << file.absoluteFilePath().toStdString();
    EXPECT_NE(file.absolutePath(), QStandardPaths::writableLocation(QStandardPaths::TempLocation)) << "never the shared temporary folder";
    // The two masks split the permission bits: what the owner must have, and what group and others
    // must not have.
    const QFileDevice::Permissions ownerRw = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // Masking with both sets and expecting just ownerRw checks two things at once: the owner can
    // read and write, and nobody else has a bit. The owner's execute bit is not looked at.
    EXPECT_EQ(file.permissions() & (ownerRw | others), ownerRw);
    // Climbs from the file's folder up to, but not including, "documents", checking each level on
    // the way. The isRoot() test ends the loop if no folder of that name is met.
    for (QDir dir = file.absoluteDir(); dir.dirName() != "documents" && !dir.isRoot(); dir.cdUp())
        EXPECT_EQ(QFileInfo(dir.absolutePath()).permissions() & others, QFileDevice::Permissions{}) << dir.absolutePath().toStdString();
    EXPECT_EQ(QFileInfo(file.absolutePath() + "/..").permissions() & others, QFileDevice::Permissions{}) << "documents root";
    // A document kept for more than a day goes with the next save; a recent one stays.
    QFile old(*first);
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    // setFileTime needs an open file, hence the open() above. Two days back is clearly past the
    // limit of one day.
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
    old.close();
    // Saving is what triggers the clean-up, so FAC-1 must be gone as soon as this call returns.
    const auto recent = saveTemporaryDocument("%PDF-1.4 recent", "invoices", "FAC-2.pdf");
    ASSERT_TRUE(recent.has_value());
    EXPECT_FALSE(QFile::exists(*first));
    // A second save runs the clean-up again, this time with FAC-2 only moments old, and must leave
    // it in place.
    const auto next = saveTemporaryDocument("%PDF-1.4 next", "invoices", "FAC-3.pdf");
    ASSERT_TRUE(next.has_value());
    EXPECT_TRUE(QFile::exists(*recent));
    // FAC-1 is already gone, so these two are what remains to be tidied from the user's real cache
    // folder.
    QFile::remove(*recent);
    QFile::remove(*next);
}
