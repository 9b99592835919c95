// The receipt printer set up end to end, against the local test backend in
// its own process: the demo manager opens a register, sets a network printer
// on the loopback from the point of sale and prints the test ticket, sells a
// product and reads its receipt in the viewer, then previews the register
// sessions report from the back office.
#include "e2e/e2e_fixture.h"

#include "app/pages/pos/pos_screen.h"
#include "app/widgets/printing/receipt_viewer_screen.h"
#include "app/widgets/printing/report_viewer_screen.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "app/widgets/preview_web_view_controller.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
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

// A receipt printer on the loopback that keeps every byte it gets.
class RoadLoopbackPrinter {
public:
    RoadLoopbackPrinter() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { bytes += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    bytes += s->readAll();
                    ++closed;
                    s->deleteLater();
                });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    QByteArray bytes;
    int closed = 0;

private:
    QTcpServer server_;
};

class PrinterRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        ThermalPrinterService::instance().resetForTesting();
    }
    void TearDown() override {
        ThermalPrinterService::instance().resetForTesting();
        E2eFixture::TearDown();
    }
    void click(const QString& name) {
        auto* w = waitFor<QWidget>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
};

} // namespace

TEST_F(PrinterRoadTest, TheManagerSetsANetworkPrinterAndPrintsTheTestTicket) {
    useOptionalModules();
    RoadLoopbackPrinter printer;
    startApp();
    submitCredentials(demo_accounts::kManager, demo_accounts::kPassword);
    ASSERT_NE(waitForHome(), nullptr);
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.closed >= 1; }, 20000)) << "bytes so far: " << printer.bytes.size();
    EXPECT_TRUE(printer.bytes.startsWith(QByteArray("\x1B\x40", 2))) << printer.bytes.left(16).toHex().toStdString();
    EXPECT_TRUE(printer.bytes.endsWith(QByteArray::fromHex("0A0A0A0A0A1D5630"))) << printer.bytes.right(16).toHex().toStdString();

    // The sheet goes; sell one product and read its receipt in the viewer.
    click("thermalHeaderClose");
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("thermalPrinterSheet") == nullptr; }, 5000));
    auto* field = waitFor<QLineEdit>("posSearchField");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("3760001000016"));
    QTest::keyClick(field, Qt::Key_Return);
    auto* posScreen = app->findChild<PosScreen*>();
    ASSERT_NE(posScreen, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return posScreen->cartState().cart.size() == 1; }, 10000))
        << "field: " << field->text().toStdString();
    click("posCheckout");
    ASSERT_NE(waitFor<QWidget>("posPaymentSheet"), nullptr);
    click("payMethod_cash");
    click("confirmPayment");
    ASSERT_NE(waitFor<QWidget>("posSaleSuccessSheet", 15000), nullptr);
    click("successViewFull");
    auto* viewer = waitFor<ReceiptViewerScreen>("receiptViewerScreen");
    ASSERT_NE(viewer, nullptr);
    auto* preview = viewer->findChild<ThermalReceiptPreview*>();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !preview->isLoading(); }, 20000));
    EXPECT_FALSE(preview->hasFailed());
    // The backend's receipt, in the real web view.
    auto* page = preview->findChild<PreviewWebViewController*>();
    ASSERT_NE(page, nullptr);
    const QString shown = previewText(page);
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
