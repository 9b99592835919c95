/*
 * Runs the printing and sharing services against a scripted HTTP backend and a scripted
 * PrintPlatform, then checks the result values, the PDF bytes, the job names and the file paths
 * that come out. Each test of the Documents fixture sets the backend's and the platform's answers
 * first, starts an asynchronous service call, and spins the event loop until its callback fires.
 * The services are process-wide instances, so the fixture resets them before a test and the tests
 * put back the hooks they replace. Generated PDFs are read back through their page box or through
 * the pdf_text helpers. The Save dialog tests stand outside the fixture and check the start
 * folder, partly by scanning the program's sources.
 */
#include "app/theme/lucide_icons.h"
#include "services/printing/receipt_settings_cache.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/print_share_actions.h"
#include "app/widgets/printing/system_print_dialogs.h"
#include "core/locale/locale_controller.h"
#include "services/platform/platform_channels.h"
#include "services/printing/a4_printer_service.h"
#include "services/printing/document_share_service.h"
#include "services/printing/print_platform.h"
#include "services/printing/printing_backend.h"
#include "services/printing/receipt_print_service.h"
#include "services/printing/thermal_printer_service.h"
#include "support/fake_backend.h"
#include "support/pdf_text.h"
#include "support/test_environment.h"

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The system facilities, scripted: each answer is what the user or the
// system would have done.
class FakePrintPlatform : public PrintPlatform {
public:
    // When false, printHtml fails before it makes a job, while PDF bytes bound for a reachable
    // network printer still go out.
    bool available = true;
    // Three outcomes: true ends as ok, false as a cancel (the user closed the dialog), and nullopt
    // as a failure.
    std::optional<bool> printAnswer = true;
    // With false the document goes on to shareFile; with nullopt it ends up as a print job
    // instead.
    std::optional<bool> shareAnswer = false;
    // True turns a share into a cancel, false into ok.
    std::optional<bool> sheetDismissed = false;
    struct Job {
        QString name;
        QByteArray pdf;
        ReceiptPageFormat page;
    };
    // Grows for the whole test and is never cleared, so the tests look at last() or compare sizes.
    QList<Job> jobs;
    QStringList sharedPaths;
    QStringList subjects;

    bool isPrintingAvailable() const override { return available; }
    // The answer is copied when the call is made, so a test may change printAnswer afterwards
    // without touching a pending job. The zero timer delivers it from the event loop, so the
    // caller has returned before done runs, as with a real dialog.
    void printPdf(const QString& jobName, const QByteArray& pdf, const ReceiptPageFormat& page, Answer done) override {
        jobs.append({jobName, pdf, page});
        QTimer::singleShot(0, [done, a = printAnswer] { done(a); });
    }
    void sharePdf(const QByteArray&, const QString&, Answer done) override {
        QTimer::singleShot(0, [done, a = shareAnswer] { done(a); });
    }
    // The path is recorded before the answer is given, so a share that is then dismissed still
    // leaves its path and subject for the test to check.
    void shareFile(const QString& path, const QString&, const QString& subject, const QString&, Answer done) override {
        sharedPaths.append(path);
        subjects.append(subject);
        QTimer::singleShot(0, [done, a = sheetDismissed] { done(a); });
    }
};

// Plays the network printer: a TCP listener on the loopback address that keeps whatever is sent to
// it.
class LoopbackSink : public QObject {
public:
    LoopbackSink() {
        // Port 0 lets the system pick a free port, which the test reads back with serverPort().
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // Empties the queue of waiting connections; nextPendingConnection() returns null once
            // none is left, which ends the loop.
            while (QTcpSocket* s = server.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s] { received += s->readAll(); });
                connect(s, &QTcpSocket::disconnected, this, [this, s] {
                    ++closed;
                    s->deleteLater();
                });
            }
        });
    }
    QTcpServer server;
    // Bytes of all connections run together here, so a second print appends to the first and an
    // exact comparison has to come before it.
    QByteArray received;
    int closed = 0;
};

// Binds a port the system says is free, then lets it go when probe is destroyed on return. Nothing
// listens there any more, so a connection is refused and the unreachable-printer paths can be
// tested.
int closedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Has a PDF header and end marker but no page, which is enough for the paths that pass bytes along
// unchanged and are compared byte for byte.
const QByteArray kPdf = "%PDF-1.4\n1 0 obj<<>>endobj\ntrailer<<>>\n%%EOF\n";

// The page box of the first page, in points.
QSizeF mediaBox(const QByteArray& pdf) {
    // Matches only boxes whose origin is 0 0. Latin-1 turns each byte into one character, so
    // binary streams elsewhere in the file do no harm to the search.
    static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
    const auto m = box.match(QString::fromLatin1(pdf));
    // With no match the result is QSizeF(), whose sides are -1, so a check against an expected
    // width fails instead of passing by chance.
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

using pdf_text::heightOf;
const auto pdfWords = pdf_text::words;

// Gives each test a running backend, a fresh fake platform, reset printer services and an empty
// share folder. Tests that need the real system facilities replace the fake themselves.
class Documents : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        ASSERT_TRUE(backend.start());
        // The backend's address exists only after start(), so it is exported here, ahead of the
        // service resets below.
        qputenv("CORVANTA_API_BASE_URL", backend.baseUrl().toString().toUtf8());
        PrintingBackend::resetForTesting();
        auto fake = std::make_unique<FakePrintPlatform>();
        // A borrowed pointer: ownership moves to PrintPlatform just after. A test that calls
        // setForTesting(nullptr) must not use platform from then on.
        platform = fake.get();
        PrintPlatform::setForTesting(std::move(fake));
        ThermalPrinterService::instance().resetForTesting();
        A4PrinterService::instance().resetForTesting();
        clearCachedReceiptSettings();
        // Shared PDFs land in a temporary folder that is removed with the fixture, so file names
        // from one test cannot meet those of another.
        DocumentShareService::setShareDirectoryForTesting(shareDir.path());
    }
    void TearDown() override {
        PrintPlatform::setForTesting(nullptr);
        qunsetenv("CORVANTA_API_BASE_URL");
    }
    // Turns a callback API into a return value. R must be named by the caller, since it cannot be
    // deduced from start. The receiver and the slot for the result live on this stack frame, so
    // both last exactly as long as the wait. After 15 seconds without an answer the test is marked
    // failed and R{} is returned, so the caller carries on with a default value.
    template <class R, class F>
    R await(F start) {
        std::optional<R> r;
        QObject receiver;
        start(&receiver, [&](R x) { r = x; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 15000));
        return r.value_or(R{});
    }
    ReceiptPrintResult printSale(qint64 id) {
        return await<ReceiptPrintResult>([&](QObject* rc, auto cb) { ReceiptPrintService::instance().printSaleReceipt(id, "Ticket 1", rc, cb); });
    }

    FakeBackend backend;
    FakePrintPlatform* platform = nullptr;
    QTemporaryDir shareDir;
};

// Both samples carry class="receipt", and pages without it are refused as tickets further down.
// The format meta tag in the second is what sends it to the A4 path instead of the receipt
// printer.
const char* kThermalReceipt = R"(<div class="receipt"><div class="center title">Shop</div><table><tr><td>A</td></tr></table></div>)";
const char* kA4Receipt = R"(<html><head><meta name="corvanta-receipt-format" content="a4"></head><body><div class="receipt">Facture</div></body></html>)";

} // namespace

TEST_F(Documents, HtmlBecomesPdfOnTheRightPage) {
    const auto a4 = renderHtmlToPdf("<h1>Rapport</h1><p>x</p>", a4PageFormat(), backend.baseUrl().toString());
    ASSERT_TRUE(a4);
    EXPECT_TRUE(looksLikePdf(*a4));
    const QSizeF box = mediaBox(*a4);
    // A4 is 210 x 297 mm; at 72 points to 25.4 mm that is 595.28 x 841.89. The tolerance of 0.6
    // accepts a writer that rounds to whole points, 595 x 842.
    EXPECT_NEAR(box.width(), 595.28, 0.6);
    EXPECT_NEAR(box.height(), 841.89, 0.6);
    const auto ticket = renderHtmlToPdf(kThermalReceipt, thermalReceiptPrintFormat(58, 180), {});
    ASSERT_TRUE(ticket);
    EXPECT_NEAR(mediaBox(*ticket).width(), 58 * kPointsPerMm, 0.6);
    // A roll's page is as tall as its receipt, not the height asked for.
    EXPECT_LT(mediaBox(*ticket).height(), 60 * kPointsPerMm);
    // The lower bound is needed as well: a page box that was not found has height -1 and would
    // pass the check above.
    EXPECT_GT(mediaBox(*ticket).height(), 10 * kPointsPerMm);
    // Remote images are never fetched while laying out.
    EXPECT_TRUE(renderHtmlToPdf(QStringLiteral("<img src=\"%1/api/track.png\">").arg(backend.baseUrl().toString()), a4PageFormat(), {}));
    // The image address points at this test's own backend, so a request made during layout would
    // have been counted here.
    EXPECT_EQ(backend.countOf("/api/track.png"), 0);
    // A header cut short is refused, and so is one that appears after other text: the marker has
    // to be at the very start.
    EXPECT_FALSE(looksLikePdf("%PD"));
    EXPECT_FALSE(looksLikePdf("<html>%PDF"));
}

TEST_F(Documents, A4PdfBytesGoToTheNetworkPrinterOrTheDialog) {
    auto& a4 = A4PrinterService::instance();
    auto printPdf = [&](const QByteArray& pdf) {
        return await<ReceiptPrintResult>([&](QObject* rc, auto cb) { a4.printPdfBytes(pdf, "Doc", rc, cb); });
    };
    // Empty bytes and an HTML page get different messages, and both are turned away before a job
    // reaches the platform.
    EXPECT_EQ(printPdf({}), ReceiptPrintResult::failure("Document PDF vide"));
    EXPECT_EQ(printPdf("<html>login</html>"), ReceiptPrintResult::failure("Le fichier reçu n'est pas un PDF valide"));
    EXPECT_TRUE(platform->jobs.isEmpty());

    LoopbackSink sink;
    A4PrinterConfig c;
    c.mode = A4PrinterMode::network;
    c.networkHost = "127.0.0.1";
    c.networkPort = sink.server.serverPort();
    // The saved configuration stays in force for the calls that follow, until the next saveConfig.
    a4.saveConfig(c);
    EXPECT_EQ(printPdf(kPdf), ReceiptPrintResult::ok());
    // The print may report ok before the sink has handled its last signals, so the comparison
    // waits until the connection has closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sink.closed == 1; }, 5000));
    EXPECT_EQ(sink.received, kPdf);
    EXPECT_TRUE(platform->jobs.isEmpty());

    // Printing unavailable: the network printer is still reached, printHtml fails first.
    platform->available = false;
    EXPECT_EQ(printPdf(kPdf), ReceiptPrintResult::ok());
    EXPECT_EQ(await<ReceiptPrintResult>([&](QObject* rc, auto cb) { a4.printHtml("<p>x</p>", "Doc", rc, cb); }),
              ReceiptPrintResult::failure("Impression non disponible sur cet appareil"));
    platform->available = true;

    // Unreachable: the dialog opens instead; dismissing it is a cancel, not a failure.
    c.networkPort = closedPort();
    a4.saveConfig(c);
    platform->printAnswer = false;
    EXPECT_EQ(printPdf(kPdf), ReceiptPrintResult::cancel());
    // The earlier network prints left the list empty, so this single job can only come from the
    // fallback.
    ASSERT_EQ(platform->jobs.size(), 1);
    EXPECT_EQ(platform->jobs[0].pdf, kPdf);
    EXPECT_EQ(platform->jobs[0].page, a4PageFormat());
    // No answer at all, unlike the false above: this one is reported as an error instead of a
    // cancel.
    platform->printAnswer = std::nullopt;
    EXPECT_EQ(printPdf(kPdf), ReceiptPrintResult::failure("Erreur lors de l'impression A4"));

    // The test page is an A4 PDF with its job name.
    a4.saveConfig(A4PrinterConfig{});
    // Needed because the previous step left nullopt here, which would make the test page fail.
    platform->printAnswer = true;
    EXPECT_EQ(await<ReceiptPrintResult>([&](QObject* rc, auto cb) { a4.testPrint(rc, cb); }), ReceiptPrintResult::ok());
    EXPECT_EQ(platform->jobs.last().name, "Test A4 Corvanta");
    EXPECT_TRUE(looksLikePdf(platform->jobs.last().pdf));

    // The port is a string instead of a number, and fromJson gives back no configuration.
    EXPECT_FALSE(A4PrinterConfig::fromJson(QJsonObject{{"network_port", "9100"}}));
    // c holds a network mode, a host and a port, so the round trip covers values that differ from
    // an untouched configuration.
    EXPECT_EQ(A4PrinterConfig::fromJson(c.toJson()), c);
}

TEST_F(Documents, SaleReceiptFetchAndPrintPaths) {
    // Registering the same method and path again replaces the earlier answer; the steps below rely
    // on this to change what the server says.
    backend.on("GET", "/api/pos-receipt.php", FakeResponse::raw(kThermalReceipt, "text/html"));
    // No receipt printer: the system dialog on a receipt-sized page.
    EXPECT_EQ(printSale(5), ReceiptPrintResult::ok());
    // Shows the sale id, the interface language and the accepted type going out with the request,
    // the language being French until the test changes it.
    const RecordedRequest r = backend.last();
    EXPECT_EQ(r.queryValue("sale_id"), "5");
    EXPECT_EQ(r.queryValue("lang"), "fr");
    EXPECT_EQ(r.header("accept"), "text/html");
    ASSERT_EQ(platform->jobs.size(), 1);
    EXPECT_EQ(platform->jobs[0].name, "Ticket 1");
    // The tolerance is tiny because this is the computed page format, not a size read back from a
    // written PDF. With no cached receipt settings the width comes out as 80 mm.
    EXPECT_NEAR(platform->jobs[0].page.sizePt.width(), 80 * kPointsPerMm, 1e-6);

    // A receipt printer that cannot be reached: its failure, naming its port,
    // and no system dialog opened in its place.
    ThermalPrinterConfig t;
    t.mode = ThermalPrinterMode::network;
    t.networkHost = "127.0.0.1";
    t.networkPort = closedPort();
    ThermalPrinterService::instance().saveConfig(t);
    // The port differs from run to run, so the expected message is built from the configured one.
    EXPECT_EQ(printSale(5),
              ReceiptPrintResult::failure(QStringLiteral("Imprimante réseau injoignable. Vérifiez l'IP et le port %1.").arg(t.networkPort)));
    EXPECT_EQ(platform->jobs.size(), 1) << "no system print dialog";

    // An A4 receipt goes to the A4 path whatever the receipt printer.
    backend.on("GET", "/api/pos-receipt.php", FakeResponse::raw(kA4Receipt, "text/html"));
    platform->printAnswer = true;
    // The receipt printer with the closed port is still configured, so an ok here shows it was not
    // asked.
    EXPECT_EQ(printSale(6), ReceiptPrintResult::ok());
    EXPECT_EQ(platform->jobs.last().page, a4PageFormat());

    // A missing or non-receipt answer is reported before any printer is touched.
    const int jobs = static_cast<int>(platform->jobs.size());
    // A login page, a page that has the word receipt but not the receipt markup, and a proper
    // receipt sent with status 403. Together they show that both the body and the status are
    // judged.
    for (const FakeResponse& answer : {FakeResponse::raw("<html><form>Connexion</form></html>", "text/html"),
                                       FakeResponse::raw("<pre>receipt error</pre>", "text/html"),
                                       FakeResponse::raw(kThermalReceipt, "text/html", 403)}) {
        backend.on("GET", "/api/pos-receipt.php", answer);
        EXPECT_EQ(printSale(7), ReceiptPrintResult::failure("Impossible de charger le ticket"));
    }
    EXPECT_EQ(platform->jobs.size(), jobs);

    // The regional code is cut down to "tr" in the request, and the error text changes language
    // with it.
    LocaleController::instance().setFromApiCode("tr_TR", false);
    // The backend still gives the 403 answer left by the loop, so this print fails too; only the
    // request it sent matters here, and the result is checked on the repeat below.
    printSale(8);
    EXPECT_EQ(backend.last().queryValue("lang"), "tr");
    EXPECT_EQ(printSale(8), ReceiptPrintResult::failure("Fiş yüklenemedi"));
}

TEST_F(Documents, InvoiceAndReportPdfs) {
    backend.on("GET", "/api/invoice-pdf.php", FakeResponse::raw("<html>Session expirée</html>", "text/html"));
    auto printInvoice = [&] {
        return await<ReceiptPrintResult>([&](QObject* rc, auto cb) { ReceiptPrintService::instance().printInvoiceReceipt(3, "Facture", rc, cb); });
    };
    EXPECT_EQ(printInvoice(), ReceiptPrintResult::failure("Impossible de charger le PDF facture"));
    EXPECT_TRUE(platform->jobs.isEmpty());
    backend.on("GET", "/api/invoice-pdf.php", FakeResponse::raw(kPdf, "application/pdf"));
    // The real PDF goes to the dialog untouched, as the byte comparison below confirms.
    EXPECT_EQ(printInvoice(), ReceiptPrintResult::ok());
    EXPECT_EQ(backend.last().queryValue("invoice_id"), "3");
    EXPECT_EQ(platform->jobs.last().pdf, kPdf);

    // A report address answering HTML: the report HTML becomes an A4 PDF.
    backend.on("GET", "/api/report.php", FakeResponse::raw("<html>not a pdf</html>", "text/html"));
    // Holds the report's address and its HTML; the HTML is used when the address does not deliver
    // a PDF.
    ReportPdfSource source{backend.baseUrl().toString() + "/api/report.php", QString("<h1>Ventes</h1>"), {}};
    const auto pdf = await<std::optional<QByteArray>>(
        [&](QObject* rc, auto cb) { DocumentPrintService::instance().resolveReportPdfBytes(source, rc, cb); });
    ASSERT_TRUE(pdf);
    EXPECT_NEAR(mediaBox(*pdf).width(), 595.28, 0.6);
    // The address still answers HTML, so with the report's own HTML gone nothing printable is left
    // and the print fails.
    source.html.reset();
    EXPECT_EQ(await<ReceiptPrintResult>([&](QObject* rc, auto cb) { DocumentPrintService::instance().printReport(source, "R", rc, cb); }),
              ReceiptPrintResult::failure("Impossible de charger le rapport"));
}

TEST_F(Documents, SharingNamesFilesAndChecksPdfs) {
    struct Name {
        const char* in;
        const char* out;
    };
    // Each forbidden character or space becomes its own underscore: in "01: total" the colon and
    // the space give "01__total". Leading dots are dropped, so "../../etc/passwd" becomes
    // "_.._etc_passwd", while dots further in stay. A name with nothing left, such as "..",
    // becomes "document".
    for (const Name& n : QList<Name>{{"Ventes 2024/01: total*?", "Ventes_2024_01__total__"},
                                     {"../../etc/passwd", "_.._etc_passwd"},
                                     {"a\tb\n\"c\"|<d>", "a_b__c___d_"},
                                     {"..", "document"},
                                     {"", "document"}})
        EXPECT_EQ(DocumentShareService::safeFilename(n.in), n.out) << n.in;

    auto& share = DocumentShareService::instance();
    backend.on("GET", "/api/pos-receipt.php", FakeResponse::raw(kThermalReceipt, "text/html"));
    // With no sale number given, the id 12 takes its place in both the file name and the subject.
    const auto r = await<DocumentShareResult>([&](QObject* rc, auto cb) { share.shareSaleReceipt(12, std::nullopt, {}, rc, cb); });
    EXPECT_EQ(r, DocumentShareResult::ok());
    ASSERT_EQ(platform->sharedPaths.size(), 1);
    EXPECT_EQ(platform->sharedPaths[0], shareDir.path() + "/Ticket_12.pdf");
    EXPECT_EQ(platform->subjects[0], "Ticket de vente 12");
    // Reads the file back from disk, since the fake platform is handed only a path and never opens
    // it.
    QFile written(platform->sharedPaths[0]);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    EXPECT_TRUE(looksLikePdf(bytes));
    // 80 mm is about 226.8 points, far from the 595 of an A4 page.
    EXPECT_NEAR(mediaBox(bytes).width(), 80 * kPointsPerMm, 0.6) << "a narrow page for a thermal receipt";

    // A sale number from the server cannot leave the share folder.
    EXPECT_EQ(await<DocumentShareResult>([&](QObject* rc, auto cb) { share.shareSaleReceipt(12, QString("../../x"), {}, rc, cb); }),
              DocumentShareResult::ok());
    // The slashes turn into underscores, which leaves one plain file name. The dots stay because
    // the "Ticket_" prefix means they no longer lead.
    EXPECT_EQ(platform->sharedPaths.last(), shareDir.path() + "/Ticket_.._.._x.pdf");

    // Invoice PDFs: an HTML page or an error status never becomes a file.
    backend.on("GET", "/api/invoice-pdf.php", FakeResponse::raw("<html>login</html>", "text/html"));
    EXPECT_EQ(await<DocumentShareResult>([&](QObject* rc, auto cb) { share.shareInvoicePdf(4, " ", {}, rc, cb); }),
              DocumentShareResult::failure("Le fichier reçu n'est pas un PDF valide"));
    // The body is a valid PDF this time, so the different message shows that the status alone is
    // enough to refuse it.
    backend.on("GET", "/api/invoice-pdf.php", FakeResponse::raw(kPdf, "application/pdf", 500));
    EXPECT_EQ(await<DocumentShareResult>([&](QObject* rc, auto cb) { share.shareInvoicePdf(4, "F-1", {}, rc, cb); }),
              DocumentShareResult::failure("Impossible de télécharger le PDF"));
    backend.on("GET", "/api/invoice-pdf.php", FakeResponse::raw(kPdf, "application/pdf"));
    platform->sheetDismissed = true;
    EXPECT_EQ(await<DocumentShareResult>([&](QObject* rc, auto cb) { share.shareInvoicePdf(4, " ", {}, rc, cb); }),
              DocumentShareResult::cancel());
    // A number made only of a space counts as missing, so the invoice id 4 names the file.
    EXPECT_EQ(platform->sharedPaths.last(), shareDir.path() + "/Facture_4.pdf");
    EXPECT_EQ(await<DocumentShareResult>([&](QObject* rc, auto cb) {
                  // The name already ends in .PDF, and no second extension is added despite the
                  // capitals.
                  share.sharePdfFromUrl(backend.baseUrl().toString() + "/api/invoice-pdf.php", "Doc.PDF", {}, "S", "T", rc, cb);
              }),
              DocumentShareResult::cancel());
    EXPECT_EQ(platform->sharedPaths.last(), shareDir.path() + "/Doc.PDF");

    // No share facility at all: the print dialog is the last resort.
    platform->shareAnswer = std::nullopt;
    // sheetDismissed is still true and would have produced a cancel, so this ok comes from
    // printAnswer by way of the print dialog.
    EXPECT_EQ(await<DocumentShareResult>([&](QObject* rc, auto cb) { share.shareInvoicePdf(4, "F-1", {}, rc, cb); }),
              DocumentShareResult::ok());
    // The job takes the file's name without its extension.
    EXPECT_EQ(platform->jobs.last().name, "Facture_F-1");

    // Reports keep their title as the subject.
    platform->shareAnswer = false;
    platform->sheetDismissed = false;
    // The address is empty, so the report's HTML is the only source for this PDF.
    ReportPdfSource source{QString(), QString("<h1>R</h1>"), {}};
    EXPECT_EQ(await<DocumentShareResult>([&](QObject* rc, auto cb) { share.shareReport(source, {}, "Ventes 01/2024: caisse", rc, cb); }),
              DocumentShareResult::ok());
    // With no file name given, the title supplies it: the space, the slash, the colon and the
    // second space each become an underscore. The subject below keeps the title as written.
    EXPECT_EQ(platform->sharedPaths.last(), shareDir.path() + "/Ventes_01_2024__caisse.pdf");
    EXPECT_EQ(platform->subjects.last(), "Ventes 01/2024: caisse");
}

TEST_F(Documents, PrintAndShareFeedback) {
    QStringList shown;
    QList<int> durations;
    // Collects messages instead of showing them. The lambda refers to this test's local lists, so
    // it has to be removed before the test returns, which the last line does.
    setPrintFeedbackPresenter([&](QWidget*, const QString& text, int ms) {
        shown.append(text);
        durations.append(ms);
    });
    // Held by pointer so that the screen can be destroyed in the middle of a print further down.
    auto screen = std::make_unique<QWidget>();
    screen->resize(400, 300);
    screen->show();
    auto print = [&](QWidget* w) {
        std::optional<bool> printed;
        printSaleReceiptWithFeedback(w, 9, QString("V-9"), [&](bool ok) { printed = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return printed.has_value(); }, 15000));
        return printed.value_or(false);
    };
    backend.on("GET", "/api/pos-receipt.php", FakeResponse::raw(kThermalReceipt, "text/html"));
    EXPECT_TRUE(print(screen.get()));
    EXPECT_EQ(platform->jobs.last().name, "Ticket V-9");
    // Compares the whole list, so a second message for the same print would fail as well.
    EXPECT_EQ(shown, QStringList{"Ticket envoyé à l'imprimante"});

    platform->printAnswer = false;
    EXPECT_FALSE(print(screen.get()));
    EXPECT_EQ(shown.size(), 1) << "a dismissed dialog shows nothing";

    platform->available = false;
    LocaleController::instance().setFromApiCode("en_US", false);
    EXPECT_FALSE(print(screen.get()));
    // The text is now English because the language was switched just before; the error stays up
    // for 5000 ms.
    EXPECT_EQ(shown.last(), "Printing is not available on this device");
    EXPECT_EQ(durations.last(), 5000);

    // The screen goes away while printing: the flag comes back, nothing is shown.
    platform->available = true;
    platform->printAnswer = true;
    std::optional<bool> printed;
    // Only starts the print. The event loop has not run yet, so the screen is destroyed below
    // before the callback can arrive.
    printSaleReceiptWithFeedback(screen.get(), 9, std::nullopt, [&](bool ok) { printed = ok; });
    screen.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return printed.has_value(); }, 15000));
    EXPECT_TRUE(*printed);
    // The language is still English, and with no sale number the id 9 stands in the job name.
    EXPECT_EQ(platform->jobs.last().name, "Sale receipt 9");
    // The two messages are the first success and the unavailable notice; neither the dismissed
    // print nor this one added to them.
    EXPECT_EQ(shown.size(), 2);

    QWidget other;
    other.show();
    showDocumentShareFeedback(&other, DocumentShareResult::failure("detail"), "Could not share the document");
    showDocumentShareFeedback(&other, DocumentShareResult::failure(QString()), "x");
    showDocumentShareFeedback(&other, DocumentShareResult{false, false, std::nullopt}, "x");
    showDocumentShareFeedback(&other, DocumentShareResult::cancel(), "x");
    showDocumentShareFeedback(&other, DocumentShareResult::ok(), "x");
    // Five results give three messages. The first failure shows the caller's text and not its own
    // "detail", the ok shows that the dialog opened, and of the three results in between only one
    // shows its "x".
    EXPECT_EQ(shown.mid(2), QStringList({"Could not share the document", "x", "Share or save dialog opened"}));
    setPrintFeedbackPresenter(nullptr);
}

TEST_F(Documents, ShareButtonIsBusyUntilItsShareEnds) {
    int started = 0;
    // Holds the button's completion callback, so the test decides when the share ends.
    std::function<void(DocumentShareResult)> finish;
    QRect origin;
    QWidget screen;
    auto* button = new DocumentShareIconButton(
        [&](const QRect& o, std::function<void(DocumentShareResult)> done) {
            ++started;
            origin = o;
            finish = std::move(done);
        },
        "Partager", LucideIcons::share, 20, Qt::black, &screen);
    // Not laid out yet: the bottom centre of the screen.
    button->handleShare();
    // The button has no real geometry yet, but the share still gets a usable 48 x 48 anchor.
    EXPECT_EQ(origin.size(), QSize(48, 48));
    EXPECT_TRUE(button->isBusy());
    button->handleShare();
    EXPECT_EQ(started, 1) << "a second press while busy does nothing";
    // Calling the completion is what frees the button, whatever the outcome; without it each later
    // press would be ignored.
    finish(DocumentShareResult::cancel());
    EXPECT_FALSE(button->isBusy());

    screen.resize(200, 100);
    screen.show();
    // The click and the global position below mean something only once the window is really on the
    // screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&screen));
    // The click goes to the inner child that receives the mouse, found by its object name, and not
    // to handleShare() directly.
    auto* tool = screen.findChild<QWidget*>("documentShareButton");
    ASSERT_TRUE(tool);
    QTest::mouseClick(tool, Qt::LeftButton);
    EXPECT_EQ(started, 2);
    // Once laid out, the origin is the tool's own rectangle in global coordinates, where a share
    // sheet can be anchored.
    EXPECT_EQ(origin, QRect(tool->mapToGlobal(QPoint(0, 0)), tool->size()));
    finish(DocumentShareResult::ok());
    // The button reports the outcome itself, through a snack bar on the screen that holds it.
    auto* bar = CorvantaSnackBar::current(&screen);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->text(), "Partage ou enregistrement ouvert");
    EXPECT_EQ(bar->durationMs(), CorvantaSnackBar::standardDurationMs);
}

TEST_F(Documents, SystemFacilitiesGoThroughTheHostChannels) {
    PrintPlatform::setForTesting(nullptr); // the system facilities
    auto& channels = PlatformChannels::instance();
    QVariantMap printArgs, shareArgs;
    QByteArray printedFile;
    // The handlers write to this test's locals by reference, so they must be gone before it
    // returns; resetForTesting at the end takes care of that.
    channels.setHandler(PlatformChannelNames::printing, [&](const QString& method, const QVariant& args, const PlatformChannels::Reply& reply) {
        ASSERT_EQ(method, "printPdf");
        printArgs = args.toMap();
        // The file is read inside the handler, before the reply, so the check does not depend on
        // it still being there afterwards.
        QFile f(printArgs.value("path").toString());
        if (f.open(QIODevice::ReadOnly)) printedFile = f.readAll();
        // A successful reply carrying false means the user closed the dialog, which the service
        // reports as a cancel.
        reply(ChannelReply::success(false));
    });
    channels.setHandler(PlatformChannelNames::share, [&](const QString& method, const QVariant& args, const PlatformChannels::Reply& reply) {
        ASSERT_EQ(method, "shareFiles");
        shareArgs = args.toMap();
        // The share channel answers with a word instead of a flag; "dismissed" becomes a cancel.
        reply(ChannelReply::success(QStringLiteral("dismissed")));
    });
    auto& a4 = A4PrinterService::instance();
    EXPECT_EQ(await<ReceiptPrintResult>([&](QObject* rc, auto cb) { a4.printPdfBytes(kPdf, "Facture F-1", rc, cb); }),
              ReceiptPrintResult::cancel());
    EXPECT_EQ(printArgs.value("name").toString(), "Facture F-1");
    EXPECT_EQ(printedFile, kPdf);

    backend.on("GET", "/api/invoice-pdf.php", FakeResponse::raw(kPdf, "application/pdf"));
    EXPECT_EQ(await<DocumentShareResult>([&](QObject* rc, auto cb) { DocumentShareService::instance().shareInvoicePdf(4, "F-1", {}, rc, cb); }),
              DocumentShareResult::cancel());
    EXPECT_EQ(shareArgs.value("paths").toStringList(), QStringList{shareDir.path() + "/Facture_F-1.pdf"});
    EXPECT_EQ(shareArgs.value("subject").toString(), "Facture F-1");

    channels.setHandler(PlatformChannelNames::share, [&](const QString&, const QVariant&, const PlatformChannels::Reply& reply) {
        // An error reply, unlike a dismissal. The printing handler is still in place and still
        // answers false, so the fallback prints nothing and the share's own failure is what comes
        // back.
        reply(ChannelReply::error("failed", "Cannot write"));
    });
    // The share failed with an error: the print dialog is the last resort.
    EXPECT_EQ(await<DocumentShareResult>([&](QObject* rc, auto cb) { DocumentShareService::instance().shareInvoicePdf(4, "F-1", {}, rc, cb); }),
              DocumentShareResult::failure("Erreur lors du partage"));
    // The earlier print was called "Facture F-1". The underscore, from the file name, shows that
    // the printing channel was called a second time.
    EXPECT_EQ(printArgs.value("name").toString(), "Facture_F-1");
    channels.resetForTesting();
}

// The PDFs the client makes print their text at the size a person reads:
// read back from the PDF itself, a 10 pt body line is at least 9 pt high and
// a heading is larger, on the A4 test page, a receipt shared as PDF (58 and
// 80 mm) and a receipt printed through the system dialog.
TEST_F(Documents, EveryPdfTheClientMakesHasReadableText) {
    const QString receipt = QStringLiteral(
        "<!DOCTYPE html><html><body><div class=\"receipt\"><div class=\"title\">Primeur du Marché</div>"
        "<div class=\"row\"><span>Ticket</span><span>VTE-2026-0042</span></div>"
        "<table class=\"items\"><tr><td>Pommes</td><td class=\"qty\">2</td><td class=\"total\">4,20 €</td></tr></table>"
        "<div class=\"qr-caption\">Scannez</div><div class=\"qr-number\">VTE-2026-0042</div></div></body></html>");
    // The charset matters here, because the accented text and the euro sign have to reach the PDF
    // intact.
    backend.on("GET", "/api/pos-receipt.php", FakeResponse::raw(receipt.toUtf8(), "text/html; charset=utf-8"));
    struct Made {
        const char* what;
        QByteArray pdf;
        // A plain ASCII word from the body text of that PDF, whose height stands for the body
        // size.
        const char* body;
    };
    QList<Made> made;
    auto& a4 = A4PrinterService::instance();
    EXPECT_EQ(await<ReceiptPrintResult>([&](QObject* rc, auto cb) { a4.testPrint(rc, cb); }), ReceiptPrintResult::ok());
    ASSERT_EQ(platform->jobs.size(), 1);
    made.append({"the A4 test page", platform->jobs.last().pdf, "Impression"});
    EXPECT_EQ(printSale(12), ReceiptPrintResult::ok());
    ASSERT_EQ(platform->jobs.size(), 2);
    made.append({"a receipt through the system dialog", platform->jobs.last().pdf, "Pommes"});
    // The cached receipt settings decide the width of a shared receipt, so each pass sets them
    // before sharing.
    for (int width : {58, 80}) {
        ReceiptSettings settings;
        settings.widthMm = width;
        setCachedReceiptSettings(settings);
        auto& share = DocumentShareService::instance();
        ASSERT_EQ(await<DocumentShareResult>([&](QObject* rc, auto cb) { share.shareSaleReceipt(12, std::nullopt, {}, rc, cb); }),
                  DocumentShareResult::ok());
        QFile written(platform->sharedPaths.last());
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // Both passes share sale 12 under the same arguments and so the same file name; the bytes
        // are taken now, before the next pass can write there.
        made.append({width == 58 ? "a 58 mm receipt shared" : "an 80 mm receipt shared", written.readAll(), "Pommes"});
    }
    for (const Made& m : made) {
        SCOPED_TRACE(m.what);
        const auto words = pdfWords(m.pdf);
        const double body = heightOf(words, QString::fromLatin1(m.body));
        EXPECT_GE(body, 9.0) << "body text " << body << " pt high";
        // The upper bound catches text scaled up by mistake, which the lower one would let
        // through.
        EXPECT_LE(body, 24.0);
    }
    // made[0] is the test page and made[1] the dialog receipt, so the order of the appends above
    // must be kept.
    EXPECT_GT(heightOf(pdfWords(made[0].pdf), "Corvanta"), heightOf(pdfWords(made[0].pdf), "Impression")) << "the title stands out";
    // The receipt's accents are in the PDF's text.
    EXPECT_GT(heightOf(pdfWords(made[1].pdf), QStringLiteral("Marché")), 0);
}

namespace {
// Builds a receipt of any length with rows named pain0, pain1 and so on. The total is a fixed
// marker, not a sum: 7,50 is right for three rows of 2,50 and stays the same for eighty.
QString rollReceipt(int items) {
    QString html = QStringLiteral("<div class=\"receipt\" style=\"width: 80mm\"><div class=\"center title\">Primeur du March\u00E9</div>"
                                  "<table class=\"items\">");
    for (int i = 0; i < items; ++i)
        html += QStringLiteral("<tr><td>pain%1</td><td class=\"qty\">1</td><td class=\"total\">2,50\u00A0\u20AC</td></tr>").arg(i);
    html += QStringLiteral("</table><div class=\"total-box\"><div class=\"row\"><strong>TOTAL</strong><strong>7,50\u00A0\u20AC</strong></div></div>"
                           "<div class=\"qr-block\"><div class=\"qr-caption\">Scannez</div><div class=\"qr-number\">T-77</div></div></div>");
    return html;
}
int pdfPages(const QByteArray& pdf) {
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    // pdfinfo reads the PDF from its standard input, named by "-". If no page count is found the
    // capture is empty and toInt() gives 0, so a comparison with one page fails.
    return pages.match(pdf_text::run(QStringLiteral("pdfinfo"), {QStringLiteral("-")}, pdf)).captured(1).toInt();
}
} // namespace

// A receipt shared as PDF, or printed through the system dialog, is text on
// the fewest pages it needs: one for a short receipt (its QR with it) and
// for a long one alike; through the dialog the receipt is drawn on the
// printer, not an image of a PDF page.
TEST_F(Documents, RollReceiptsAreTextOnOnePage) {
    // A short and a long receipt: with eighty rows a page of fixed ordinary height would break
    // into several.
    for (const int items : {3, 80}) {
        SCOPED_TRACE(items);
        const QString html = rollReceipt(items);
        const auto pdf = renderHtmlToPdf(html, receiptPageFormatFor(html, ReceiptSettings{}), {});
        ASSERT_TRUE(pdf);
        EXPECT_EQ(pdfPages(*pdf), 1);
        const QString text = pdf_text::text(*pdf);
        // The first row, the last row, the total and the number under the QR code cover the
        // receipt from top to bottom, so text cut off at either end is noticed.
        for (const QString& w : {QStringLiteral("pain0"), QStringLiteral("pain%1").arg(items - 1), QStringLiteral("7,50"),
                                 QStringLiteral("T-77")})
            EXPECT_TRUE(text.contains(w)) << w.toStdString() << "\n" << text.toStdString();
    }

    // The system print dialog (thermal printer in system mode): the page the
    // dialog prints is drawn by the receipt's own layout.
    PrintPlatform::setForTesting(nullptr);
    PlatformChannels::instance().resetForTesting();
    std::optional<QByteArray> printed;
    QPageLayout dialogPage;
    PrintDialogs& dialogs = PrintDialogs::instance();
    // PrintDialogs is shared by the whole process, so its hooks are kept here and put back as soon
    // as the print has ended, ahead of the assertions that could leave the test early.
    const auto keepPrint = dialogs.print;
    const auto keepPainted = dialogs.printPainted;
    int rasterised = 0;
    // The path that prints finished PDF bytes. It answers ok on purpose, so only the counter tells
    // that the wrong path was taken.
    dialogs.print = [&](const QString&, const QByteArray&, const QPageLayout&, std::function<void(std::optional<bool>)> done) {
        ++rasterised;
        done(true);
    };
    // Runs the painter on a PDF writer, so the text that was drawn can be read back. A painter
    // that reports false is passed on as no answer, which leaves printed empty.
    dialogs.printPainted = [&](const QString&, const QPageLayout& page, PrintPlatform::Painter paint,
                               std::function<void(std::optional<bool>)> done) {
        dialogPage = page;
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter printer(&buffer); // stands for the printer the user picked
            printer.setResolution(600);
            if (!paint(printer)) return done(std::nullopt);
        }
        // Copied after the writer's scope has ended, when it can add nothing more to the buffer.
        printed = out;
        done(true);
    };
    ReceiptSettings settings;
    const auto result = await<ReceiptPrintResult>([&](QObject* rc, auto cb) {
        ReceiptPrintService::instance().printHtml(rollReceipt(3), "Ticket", settings, rc, cb);
    });
    dialogs.print = keepPrint;
    dialogs.printPainted = keepPainted;
    EXPECT_EQ(result, ReceiptPrintResult::ok());
    EXPECT_EQ(rasterised, 0);
    ASSERT_TRUE(printed);
    EXPECT_EQ(pdfPages(*printed), 1);
    EXPECT_TRUE(pdf_text::text(*printed).contains("pain2")) << pdf_text::text(*printed).toStdString();
    // A three-row receipt stays under 120 mm, so an A4 page, 297 mm tall, would fail here.
    EXPECT_LT(dialogPage.fullRect(QPageLayout::Millimeter).height(), 120);
}

// The Save dialog opens in the documents folder, else in the home folder:
// never in the program's working directory.
TEST(SaveDialogFolder, DocumentsElseHome) {
    QTemporaryDir dir;
    const QString docs = dir.filePath("Documents"), home = dir.path();
    // The documents folder does not exist yet, so the second candidate wins; once it is created
    // below, the first one does.
    EXPECT_EQ(firstExistingFolder({docs, home}), home);
    QDir().mkpath(docs);
    EXPECT_EQ(firstExistingFolder({docs, home}), docs);
    EXPECT_TRUE(QFileInfo(defaultSaveFolder()).isDir());
}

// Every Save dialog of the program starts in the documents folder, else in
// the home folder when there is none: the system Save dialog as it opens, and
// every other caller of a Save dialog in the sources takes the same start.
TEST(SaveDialogFolder, EverySaveDialogStartsInDocumentsElseHome) {
    QTemporaryDir home;
    // qgetenv gives a null array for a variable that is not set, which the restore below uses to
    // tell unset from empty.
    const QByteArray keepHome = qgetenv("HOME"), keepConfig = qgetenv("XDG_CONFIG_HOME");
    // Changes the environment of the whole process, so both variables are put back once the
    // dialogs have been checked.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(".config").toLocal8Bit()); // no user-dirs file: ~/Documents
    installSystemPrintDialogs();
    const auto dialogStart = [] {
        // The outer optional says that the callback came, the inner one whether a path was chosen;
        // a rejected dialog sets the outer one only.
        std::optional<std::optional<QString>> answered;
        PrintDialogs::instance().saveAs(QStringLiteral("Enregistrer"), QStringLiteral("Ticket.pdf"),
                                        [&](std::optional<QString> path) { answered = path; });
        QFileDialog* dialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            // saveAs hands back no dialog, so the visible one is looked for among the top-level
            // widgets until it appears.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible()) dialog = d;
            return dialog != nullptr;
        }, 4000));
        if (!dialog) return QString();
        const QString where = dialog->directory().absolutePath();
        dialog->reject();
        // The callback writes to a local variable, so the lambda waits for it before returning.
        EXPECT_TRUE(QTest::qWaitFor([&] { return answered.has_value(); }, 4000));
        return where;
    };
    const QString documents = QDir(home.path()).filePath("Documents");
    // The pass without the folder has to come first, since the second one creates it and leaves it
    // there.
    for (const bool hasDocuments : {false, true}) {
        SCOPED_TRACE(hasDocuments ? "with a documents folder" : "without a documents folder");
        if (hasDocuments) ASSERT_TRUE(QDir().mkpath(documents));
        const QString expected = hasDocuments ? documents : home.path();
        EXPECT_EQ(saveDialogStartPath("Facture.pdf"), QDir(expected).filePath("Facture.pdf"));
        EXPECT_EQ(dialogStart(), expected);
    }
    qputenv("HOME", keepHome);
    keepConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", keepConfig);

    // The sweep: each source that opens a Save dialog, and how it starts it:
    // the application's through saveDialogStartPath, the host's file and
    // share channels through the folder they remember (documents, else home).
    const QDir src(QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../../src")));
    // Paths are relative to the source folder, which is found from this test's own location, so
    // the sources must be on disk when the test runs. The map keeps its keys sorted, ready for the
    // comparison at the end.
    const QMap<QString, QString> callers{
        {QStringLiteral("app/widgets/printing/system_print_dialogs.cpp"), QStringLiteral("saveDialogStartPath(")},
        {QStringLiteral("app/pages/invoicing/invoice_detail_screen.cpp"), QStringLiteral("saveDialogStartPath(")},
        {QStringLiteral("superadmin/pages/platform_invoice_pdf_viewer.cpp"), QStringLiteral("saveDialogStartPath(")},
        {QStringLiteral("host/plugins/file_selector_plugin.cpp"), QStringLiteral("dialog_folders::follow(")},
        {QStringLiteral("host/plugins/share_plugin.cpp"), QStringLiteral("dialog_folders::follow(")}};
    QStringList found;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    // A text search, so a source that merely mentions one of these names in a comment counts as a
    // caller too.
    static const QRegularExpression opensSave(QStringLiteral("AcceptSave|getSaveFileName|getSaveFileUrl"));
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QString code = QString::fromUtf8(f.readAll());
        if (!code.contains(opensSave)) continue;
        const QString name = src.relativeFilePath(f.fileName());
        found << name;
        SCOPED_TRACE(name.toStdString());
        // A source missing from the list is still held to the saveDialogStartPath rule, and the
        // comparison at the end then reports it as unlisted.
        EXPECT_TRUE(code.contains(callers.value(name, QStringLiteral("saveDialogStartPath(")))) << "starts its Save dialog elsewhere";
        EXPECT_FALSE(code.contains(QStringLiteral("DocumentsLocation"))) << "reads the documents folder itself, with no fallback";
    }
    // The directory walk has no promised order, so the names are sorted to match the map's keys.
    found.sort();
    EXPECT_EQ(found, callers.keys()) << "a Save dialog caller was added or removed: list it here";
}

// Every letter a receipt prints is in the text a PDF reader extracts, in the
// body face and the bold one: no letter drawn by a glyph that names no
// character (the capital A and the space once were; the fonts' "fi", "fl",
// "ff" ligatures and their Turkish "i" are such glyphs too).
TEST_F(Documents, EveryLetterOfAReceiptIsInItsPdfText) {
    // Full alphabets find a missing letter, and the word lines bring in the fi, fl and ff pairs
    // that a font would join into one glyph.
    const QStringList lines{QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), QStringLiteral("abcdefghijklmnopqrstuvwxyz"),
                            QStringLiteral("0123456789 ,.:;-/()%+*#"),
                            QString::fromUtf8("ÀÂÄÁĂÇÉÈÊËÎÏÔÖÙÛÜŸŒÆ"), QString::fromUtf8("àâäáăçéèêëîïôöùûüÿœæ"),
                            QString::fromUtf8("ĞğİıŞşÇçÖöÜü €"), QString::fromUtf8("Ananas Abricot AAA 12,50 €"),
                            // Words of the three languages' receipts and invoices.
                            QString::fromUtf8("Article TOTAL À PAYER officiel soufflé affiché gaufre Facture"),
                            QString::fromUtf8("Office refill fluffy AMOUNT DUE Cashier Total"),
                            QString::fromUtf8("İADE fiş fiyatı ofis kılıf İndirim MÜŞTERİ TOPLAM Kalan borç Ödeme")};
    QString html = QStringLiteral("<div class=\"receipt\" style=\"width: 80mm\">");
    for (const QString& l : lines)
        html += QStringLiteral("<div class=\"center title\">%1</div><div>%1</div><div><strong>%1</strong></div>").arg(l.toHtmlEscaped());
    html += QStringLiteral("</div>");
    const auto pdf = renderHtmlToPdf(html, receiptPageFormatFor(html, ReceiptSettings{}), {});
    ASSERT_TRUE(pdf);
    // Spaces aside: the reader places them by the glyphs' positions.
    const auto bare = [](QString t) { return t.remove(QRegularExpression(QStringLiteral("\\s"))); };
    // Dropping the whitespace also joins lines that wrapped on the narrow page, so a long line can
    // still be counted whole.
    const QString read = pdf_text::text(*pdf);
    for (const QString& l : lines) {
        // Each line three times: the title face, the body and the bold body.
        EXPECT_EQ(bare(read).count(bare(l)), 3) << l.toStdString() << "\n" << read.toStdString();
    }
    // In the bundled faces, which hold those ligatures, not a fallback without them.
    const QStringList fonts = pdf_text::fonts(*pdf);
    // Without this check an empty font list would skip the loop below and pass unnoticed.
    ASSERT_FALSE(fonts.isEmpty());
    // Uses contains because PDF writers commonly put a subset tag in front of an embedded font's
    // name.
    for (const QString& f : fonts) EXPECT_TRUE(f.contains(QStringLiteral("PlusJakartaSans"))) << f.toStdString();
}
