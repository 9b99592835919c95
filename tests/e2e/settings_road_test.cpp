// The company settings end to end, against the local test backend in its own
// process: the demo manager changes the receipt footer, points the receipt
// printer at the loopback, enables the cash drawer and tests it, then sells
// one product in cash and finds the new footer in the printed bytes.
#include "e2e/e2e_fixture.h"

#include "app/pages/pos/pos_screen.h"
#include "app/pages/settings/settings_screen.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/pos_api.h"
#include "services/printing/thermal_printer_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A receipt printer on the loopback; every connection's bytes, in order.
class SettingsRoadPrinter {
public:
    // The handlers run in the test's own event loop, while it waits, so the fields need no lock.
    SettingsRoadPrinter() {
        // Port 0 lets the system choose a free port, which port() then reports.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // One signal can stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                jobs.append(QByteArray());
                // The handlers keep the index, not a reference, because the list may move its
                // entries when it grows. Entries are only appended, so the index stays right.
                const int job = jobs.size() - 1;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, job] { jobs[job] += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s, job] {
                    // The last bytes are taken before closed is raised, so whoever sees the count
                    // go up finds that job complete.
                    jobs[job] += s->readAll();
                    ++closed;
                    s->deleteLater();
                });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    // One entry per connection, in the order they came; a connection that sends nothing leaves an
    // empty entry.
    QList<QByteArray> jobs;
    int closed = 0;

private:
    // Declared last and so destroyed first, while the fields that the socket handlers write to
    // still exist.
    QTcpServer server_;
};

// The printer service is one instance for the whole process, so its settings are reset before and
// after the test and do not reach other tests. TearDown also runs when the test has failed.
// Sign-in is left to the test body, which starts its printer first.
class SettingsRoadTest : public E2eFixture {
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
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // click() on a disabled button does nothing and reports nothing, so the button must
            // become enabled first, for example after a save that is still running.
            ASSERT_TRUE(QTest::qWaitFor([b] { return b->isEnabled(); }, 10000)) << name.toStdString();
            b->click();
            return;
        }
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Looked up on each call and null while the page is not built, so the waits test the pointer
    // before using it.
    SettingsScreen* settings() const { return app->findChild<SettingsScreen*>(); }
};

} // namespace

TEST_F(SettingsRoadTest, FooterAndDrawerSetInTheSettingsReachTheReceiptPrinter) {
    SettingsRoadPrinter printer;
    startApp();
    submitCredentials(demo_accounts::kManager, demo_accounts::kPassword);
    ASSERT_NE(waitForHome(), nullptr);
    click("navTile_settings");
    // The page exists before its data does. The fields are edited only once the record is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings() && settings()->hasRecord(); }, 15000));

    // The receipt footer, saved.
    click("settingsTab_6");
    auto* footer = waitFor<QLineEdit>("settings_footer_message");
    ASSERT_NE(footer, nullptr);
    // The text is plain ASCII and unlike other receipt text, so the same bytes can be searched for
    // in the print job at the end.
    footer->setText(QStringLiteral("Merci E2E Corvanta"));
    click("settingsReceiptSave");
    // Both are needed: a message shows that the save has answered, and the flag shows that it went
    // well. On failure the message itself is printed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings()->statusSuccess() && settings()->statusMessage(); }, 10000))
        << settings()->statusMessage().value_or("").toStdString();

    // The receipt printer on the loopback, from the panel's printer button.
    click("settingsReceiptThermalPrinter");
    ASSERT_NE(waitFor<QWidget>("thermalPrinterSheet"), nullptr);
    click("thermalModeNetwork");
    auto* host = waitFor<QLineEdit>("thermalHost");
    auto* port = waitFor<QLineEdit>("thermalPort");
    ASSERT_TRUE(host && port);
    host->setText("127.0.0.1");
    // The port differs from run to run, so it is read from the printer that is already listening.
    port->setText(QString::number(printer.port()));
    click("thermalSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("thermalPrinterSheet") == nullptr; }, 5000));

    // The drawer, enabled and saved, then tested.
    click("settingsTab_5");
    auto* enable = waitFor<QCheckBox>("settingsHw_enabled");
    ASSERT_NE(enable, nullptr);
    // The click below toggles the box. If the drawer were already on, it would be switched off, so
    // the starting state is checked first.
    ASSERT_FALSE(enable->isChecked()) << "the demo drawer starts off";
    enable->click();
    // This is the page's own edited copy. The wait after the save looks at the copy PosApi holds,
    // which may still be absent and is tested for that first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return settings()->hardwareSettings().cashDrawer.enabled; }, 5000));
    click("settingsHwSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return PosApi::cachedPosHardwareSettings() && PosApi::cachedPosHardwareSettings()->cashDrawer.enabled; },
                                10000))
        << settings()->statusMessage().value_or("").toStdString();
    EXPECT_TRUE(settings()->statusSuccess());
    click("settingsHwTestOpen");
    // Waits for a closed connection, not just an open one, so that the comparison below sees the
    // whole job. If none comes, the snack bar's text explains why.
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.closed >= 1; }, 20000))
        << (CorvantaSnackBar::current(settings()) ? CorvantaSnackBar::current(settings())->text().toStdString() : std::string());
    EXPECT_EQ(printer.jobs.first(), QByteArray::fromHex("1B401B70303330"));

    // One product sold in cash at the point of sale, its receipt printed.
    click("navTile_pos");
    ASSERT_NE(waitFor<QLineEdit>("posSearchField"), nullptr);
    // The close button tells whether a register is already open. The short limit keeps the usual
    // wait from being spent when it is not, and the register is then opened with 50.
    if (waitFor<QWidget>("posCloseRegister", 1500) == nullptr) {
        click("posOpenRegister");
        auto* amount = waitFor<QLineEdit>("registerOpeningAmount");
        ASSERT_NE(amount, nullptr);
        amount->selectAll();
        QTest::keyClicks(amount, "50");
        click("registerOpenSubmit");
        ASSERT_NE(waitFor<QWidget>("posCloseRegister"), nullptr);
    }
    auto* field = waitFor<QLineEdit>("posSearchField");
    ASSERT_NE(field, nullptr);
    // A widget has the focus only in an active window, so this must hold before hasFocus() can
    // become true below.
    ASSERT_TRUE(QTest::qWaitForWindowActive(app)) << "the settings page leaves the window with the keyboard";
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 3000)) << "focus: "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
    QTest::keyClicks(field, QStringLiteral("3760001000016"));
    QTest::keyClick(field, Qt::Key_Return);
    auto* pos = app->findChild<PosScreen*>();
    ASSERT_NE(pos, nullptr);
    // The product is looked up after Return, so the cart is polled until it has its one line;
    // checkout must not start on an empty one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->cartState().cart.size() == 1; }, 10000));
    click("posCheckout");
    ASSERT_NE(waitFor<QWidget>("posPaymentSheet"), nullptr);
    click("payMethod_cash");
    click("confirmPayment");
    ASSERT_NE(waitFor<QWidget>("posSaleSuccessSheet", 15000), nullptr);
    // Used only in the failure message, to show whether any job arrived after the print button.
    const int before = printer.closed;
    click("successPrint");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Every job is searched on each try, because the receipt's place in the list is not fixed.
        // Bytes of one connection are joined, so a footer split over two reads is still found.
        for (const QByteArray& job : printer.jobs)
            if (job.contains("Merci E2E Corvanta")) return true;
        return false;
    }, 20000)) << "jobs: " << printer.jobs.size() << " closed: " << printer.closed << " before print: " << before;
    // The cash sale opened the drawer as set.
    bool pulsed = false;
    // Starts at 1 because job 0 is the drawer test, which holds these bytes already and would make
    // the check pass without a sale. Only the last five of its seven bytes are searched for,
    // anywhere in a job, since a receipt has other content around them.
    for (int i = 1; i < printer.jobs.size(); ++i) pulsed = pulsed || printer.jobs[i].contains(QByteArray::fromHex("1B70303330"));
    EXPECT_TRUE(pulsed);
}
