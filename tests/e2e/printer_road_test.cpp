// The receipt printer set up end to end, against the local test backend in
// its own process: the demo manager opens a register, sets a network printer
// on the loopback from the point of sale and prints the test ticket.
#include "e2e/e2e_fixture.h"

#include "app/pages/pos/pos_screen.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/prefs/preferences.h"
#include "services/printing/thermal_printer_service.h"
#include "support/backend_harness.h"

#include <QLineEdit>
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
    RoadLoopbackPrinter printer;
    startApp();
    submitCredentials(demo_accounts::kManager, demo_accounts::kPassword);
    ASSERT_NE(waitForHome(), nullptr);
    click("navTile_pos");
    ASSERT_NE(waitFor<QLineEdit>("posSearchField"), nullptr);
    if (app->findChild<QWidget*>("posCloseRegister") == nullptr) {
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
}
