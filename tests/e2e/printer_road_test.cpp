// The receipt printer set up end to end, against the local test backend in
// its own process: the demo manager opens a register, sets a network printer
// on the loopback from the point of sale and prints the test ticket, sells a
// product and reads its receipt in the viewer, then previews the register
// sessions report from the back office. A cash sale with the drawer on pulses
// it through that printer, the receipt prints and says so, and a printer that
// stopped is named with its own port, with no system print dialog in between.
#include "e2e/e2e_fixture.h"

#include "app/pages/pos/pos_screen.h"
#include "app/widgets/printing/receipt_rich_text_view.h"
#include "app/widgets/printing/receipt_viewer_screen.h"
#include "app/widgets/printing/report_viewer_screen.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "app/widgets/preview_web_view_controller.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/printing/print_platform.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "core/prefs/preferences.h"
#include "services/printing/thermal_printer_service.h"
#include "support/web_view_helpers.h"
#include "support/backend_harness.h"

#include <QLineEdit>
#include <QPdfView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A receipt printer on the loopback: the bytes of each connection, apart.
class WirePrinter {
public:
    WirePrinter() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                const qsizetype job = jobs.size();
                jobs.append(QByteArray());
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, job] { jobs[job] += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, job] {
                    jobs[job] += s->readAll();
                    ++closed;
                    s->deleteLater();
                });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    void stop() { server_.close(); }
    // The jobs that hold these bytes.
    int jobsWith(const QByteArray& bytes) const {
        int n = 0;
        for (const QByteArray& j : jobs) n += j.contains(bytes) ? 1 : 0;
        return n;
    }
    // Every byte received, in the order the jobs came.
    QByteArray bytes() const { return jobs.join(); }
    QList<QByteArray> jobs;
    int closed = 0;

private:
    QTcpServer server_;
};

const QByteArray kPulsePin2 = QByteArray::fromHex("1B40" "1B70303330");

class PrinterRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        ThermalPrinterService::instance().resetForTesting();
    }
    void TearDown() override {
        PrintDialogs::instance().print = nullptr;
        ThermalPrinterService::instance().resetForTesting();
        E2eFixture::TearDown();
    }
    void click(const QString& name) {
        auto* w = waitFor<QWidget>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // The enterprise's drawer, as the company settings save it.
    void setDrawer(const QString& openOn) {
        BackendClient owner(backend.port());
        const QString cookie = owner.login(demo_accounts::kManager, demo_accounts::kPassword, "back-office").sessionCookie();
        const QJsonObject drawer{{"enabled", true}, {"open_on", openOn}, {"drawer_pin", 2}};
        const HttpReply saved = owner.post(QStringLiteral("parametres-entreprise"),
                                           QJsonObject{{"pos_hardware_settings", QJsonObject{{"cash_drawer", drawer}}}}, cookie);
        ASSERT_TRUE(saved.success()) << saved.body.toStdString();
    }
    // Signs the manager in and opens the till, with a 58 mm network printer
    // on this loopback port when one is given.
    void openTill(std::optional<quint16> printerPort) {
        startApp();
        submitCredentials(demo_accounts::kManager, demo_accounts::kPassword);
        ASSERT_NE(waitForHome(), nullptr);
        if (printerPort) {
            ThermalPrinterConfig printer;
            printer.mode = ThermalPrinterMode::network;
            printer.networkHost = QStringLiteral("127.0.0.1");
            printer.networkPort = *printerPort;
            printer.paperWidthMm = 58;
            ThermalPrinterService::instance().saveConfig(printer);
        }
        click("navTile_pos");
        ASSERT_NE(waitFor<QLineEdit>("posSearchField"), nullptr);
        if (waitFor<QWidget>("posCloseRegister", 1500) == nullptr) {
            click("posOpenRegister");
            auto* amount = waitFor<QLineEdit>("registerOpeningAmount");
            ASSERT_NE(amount, nullptr);
            amount->selectAll();
            QTest::keyClicks(amount, "50");
            click("registerOpenSubmit");
            ASSERT_NE(waitFor<QWidget>("posCloseRegister"), nullptr);
        }
    }
    // The drawer pulses that reach the printer with a card sale under this rule.
    int cardSalePulses(const char* openOn) {
        WirePrinter printer;
        setDrawer(QString::fromLatin1(openOn));
        openTill(printer.port());
        sell(QStringLiteral("card"));
        // The drawer's job starts with the sale, before the receipt is asked
        // for: once the receipt's job is in, a pulse would be too.
        click("successPrint");
        const bool printed = QTest::qWaitFor([&] { return printer.jobsWith(QByteArray::fromHex("1D5630")) == 1 && printer.closed == printer.jobs.size(); }, 15000);
        EXPECT_TRUE(printed);
        return printer.jobsWith(kPulsePin2);
    }
    void sell(const QString& method) {
        auto* field = waitFor<QLineEdit>("posSearchField");
        ASSERT_NE(field, nullptr);
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("3760001000016"));
        QTest::keyClick(field, Qt::Key_Return);
        auto* pos = app->findChild<PosScreen*>();
        ASSERT_NE(pos, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pos->cartState().cart.size() == 1; }, 10000));
        click("posCheckout");
        ASSERT_NE(waitFor<QWidget>("posPaymentSheet"), nullptr);
        click("payMethod_" + method);
        click("confirmPayment");
        ASSERT_NE(waitFor<QWidget>("posSaleSuccessSheet", 15000), nullptr);
    }
};

} // namespace

TEST_F(PrinterRoadTest, TheManagerSetsANetworkPrinterAndPrintsTheTestTicket) {
    useOptionalModules();
    WirePrinter printer;
    openTill(std::nullopt);

    // Set up the printer: network mode, the loopback address and its port.
    click("posThermalChip");
    ASSERT_NE(waitFor<QWidget>("thermalPrinterSheet"), nullptr);
    click("thermalModeNetwork");
    auto* host = waitFor<QLineEdit>("thermalHost");
    auto* port = waitFor<QLineEdit>("thermalPort");
    ASSERT_TRUE(host && port);
    host->setText("127.0.0.1");
    port->setText(QString::number(printer.port()));
    click("thermalSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("thermalPrinterSheet") == nullptr; }, 5000));
    EXPECT_TRUE(ThermalPrinterConfig::load().isNetwork());

    // Opened again, the stored printer offers its test ticket.
    click("posThermalChip");
    auto* test = waitFor<QWidget>("thermalTest");
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return test->isVisible(); }, 3000));
    click("thermalTest");
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.closed >= 1; }, 20000)) << "bytes so far: " << printer.bytes().size();
    EXPECT_TRUE(printer.bytes().startsWith(QByteArray("\x1B\x40", 2))) << printer.bytes().left(16).toHex().toStdString();
    EXPECT_TRUE(printer.bytes().endsWith(QByteArray::fromHex("0A0A0A0A0A1D5630"))) << printer.bytes().right(16).toHex().toStdString();

    // The sheet goes; sell one product and read its receipt in the viewer.
    click("thermalHeaderClose");
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("thermalPrinterSheet") == nullptr; }, 5000));
    sell(QStringLiteral("cash"));
    click("successViewFull");
    auto* viewer = waitFor<ReceiptViewerScreen>("receiptViewerScreen");
    ASSERT_NE(viewer, nullptr);
    auto* preview = viewer->findChild<ThermalReceiptPreview*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->isLoading(); }, 20000));
    EXPECT_FALSE(preview->hasFailed());
    // The backend's receipt, laid out as it prints (no web engine for a ticket).
    auto* page = preview->findChild<ReceiptRichTextView*>();
    ASSERT_NE(page, nullptr);
    const QString shown = page->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Eau min"))) << shown.toStdString();
    EXPECT_GT(preview->contentHeight(), 0);
    click("receiptViewerBack");
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<ReceiptViewerScreen*>() == nullptr; }, 5000));

    // The back office: the sessions report, previewed in the app, first page drawn.
    click("navTile_cashRegister");
    click("cashPdfButton");
    click("reportPdfPreview0");
    auto* report = waitFor<ReportViewerScreen>("reportViewerScreen", 15000);
    ASSERT_NE(report, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return report->isReady(); }, 20000)) << report->errorText().value_or("").toStdString();
    EXPECT_TRUE(report->pdfBytes()->startsWith("%PDF"));
    EXPECT_TRUE(report->html()->contains(QStringLiteral("Sessions de caisse")));
    auto* pages = report->findChild<QPdfView*>("reportViewerPages");
    ASSERT_NE(pages, nullptr);
    const auto inked = [pages] {
        const QImage shot = pages->grab().toImage();
        int ink = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (qGray(shot.pixel(x, y)) < 50) ++ink;
        return ink > 20;
    };
    EXPECT_TRUE(QTest::qWaitFor(inked, 10000));
}

TEST_F(PrinterRoadTest, ACashSaleOpensTheDrawerAndTheReceiptPrintsAndSaysSo) {
    WirePrinter printer;
    openTill(printer.port());
    // The drawer is switched on while the till is open.
    setDrawer(QStringLiteral("cash_sale"));
    int dialogs = 0;
    PrintDialogs::instance().print = [&](const QString&, const QByteArray&, const QPageLayout&, auto done) {
        ++dialogs;
        done(false);
    };

    sell(QStringLiteral("cash"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.jobsWith(kPulsePin2) == 1 && printer.closed >= 1; }, 15000))
        << "jobs on the wire: " << printer.jobs.size();
    // The success sheet's receipt, laid out without a web engine.
    auto* preview = app->findChild<ThermalReceiptPreview*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->isLoading(); }, 15000));
    EXPECT_FALSE(preview->hasFailed());
    EXPECT_TRUE(preview->showsRichText());

    // The receipt prints on the 58 mm printer, and the cashier is told.
    const int before = printer.closed;
    click("successPrint");
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.closed > before; }, 15000));
    const QByteArray receipt = printer.jobs.last();
    EXPECT_TRUE(receipt.startsWith(QByteArray::fromHex("1B40")));
    EXPECT_TRUE(receipt.endsWith(QByteArray::fromHex("0A0A0A0A0A1D5630")));
    CorvantaSnackBar* said = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (said = CorvantaSnackBar::current(app)) != nullptr; }, 5000));
    EXPECT_EQ(said->text(), QStringLiteral("Ticket envoyé à l'imprimante"));
    EXPECT_EQ(printer.jobsWith(kPulsePin2), 1) << "printing a receipt opens no drawer";

    // The printer stops: the message names its own port, and no system dialog opens.
    const quint16 port = printer.port();
    printer.stop();
    click("successPrint");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        said = CorvantaSnackBar::current(app);
        return said && said->text().contains(QStringLiteral("injoignable"));
    }, 20000));
    EXPECT_TRUE(said->text().contains(QString::number(port))) << said->text().toStdString();
    EXPECT_FALSE(said->text().contains(QStringLiteral("9100"))) << said->text().toStdString();
    EXPECT_EQ(dialogs, 0);
}

// The drawer after a card sale: it opens under "every_sale", not under "cash_sale".
TEST_F(PrinterRoadTest, ACardSaleOpensTheDrawerUnderEverySale) { EXPECT_EQ(cardSalePulses("every_sale"), 1); }
TEST_F(PrinterRoadTest, ACardSaleLeavesTheDrawerShutUnderCashSale) { EXPECT_EQ(cardSalePulses("cash_sale"), 0); }
