// The point of sale end to end, against the local test backend in its own
// process: a cashier signs in, opens the register, scans two products, takes
// cash with change and prints the receipt on a network thermal printer; and a
// client restarted in the middle of a sale finds its cart again.
#include "e2e/e2e_fixture.h"

#include "app/app_home_screen.h"
#include "app/pages/pos/pos_screen.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "core/prefs/preferences.h"
#include "main.h"
#include "services/api/api_service.h"
#include "services/pos/pos_cart.h"
#include "services/printing/thermal_printer_service.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// Seeded catalogue codes (EAN-13 with check digit): "Eau minérale 1,5 L" at
// 0.90 and "Jus d'orange 1 L" at 2.40.
const QString kSeededWaterCode = QStringLiteral("3760001000016");
const QString kSeededJuiceCode = QStringLiteral("3760001000023");

// A receipt printer on the loopback: keeps every byte of every connection.
class LoopbackPrinter {
public:
    LoopbackPrinter() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { bytes_ += s->readAll(); });
                QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                    bytes_ += s->readAll();
                    ++closed_;
                    s->deleteLater();
                });
            }
        });
    }
    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    const QByteArray& bytes() const { return bytes_; }
    int closedConnections() const { return closed_; }

private:
    QTcpServer server_;
    QByteArray bytes_;
    int closed_ = 0;
};

double amountIn(const QString& text) {
    // "€ 16.70", "16,70 €": the digits with the decimal separator.
    QString n;
    for (QChar ch : text)
        if (ch.isDigit()) n += ch;
        else if (ch == u',' || ch == u'.') n += u'.';
    return n.toDouble();
}

class PosRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        ThermalPrinterService::instance().resetForTesting();
    }
    void TearDown() override {
        ThermalPrinterService::instance().resetForTesting();
        E2eFixture::TearDown();
    }
    void signIn(const QString& email, const QString& password) {
        submitCredentials(email, password);
        ASSERT_NE(waitForHome(), nullptr);
    }
    void click(const QString& name) {
        auto* w = waitFor<QWidget>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // The point of sale, loaded (its search field shows once the data came).
    void goToPos() {
        click("navTile_pos");
        pos = nullptr;
        QTest::qWaitFor([&] { return (pos = app->findChild<PosScreen*>()) && pos->isVisible(); }, 10000);
        ASSERT_NE(pos, nullptr);
        ASSERT_NE(waitFor<QLineEdit>("posSearchField"), nullptr);
    }
    void openRegister(const QString& openingCash) {
        click("posOpenRegister");
        auto* amount = waitFor<QLineEdit>("registerOpeningAmount");
        ASSERT_NE(amount, nullptr);
        amount->selectAll();
        QTest::keyClicks(amount, openingCash);
        click("registerOpenSubmit");
        // The sheet goes and the header offers to close the register instead.
        ASSERT_NE(waitFor<QWidget>("posCloseRegister"), nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("posOpenRegisterSheet") == nullptr; }, 5000));
    }
    // Types the code into the search field as a keyboard-wedge scanner does.
    void scan(const QString& code) {
        auto* field = waitFor<QLineEdit>("posSearchField");
        ASSERT_NE(field, nullptr);
        const double before = unitsInCart();
        field->setFocus();
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return unitsInCart() == before + 1; }, 8000)) << code.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->text().isEmpty(); }, 3000));
    }
    double unitsInCart() const {
        double units = 0;
        for (const QJsonObject& line : pos->cartState().cart) units += line.value(u"quantity").toDouble();
        return units;
    }
    QStringList cartNames() const {
        QStringList names;
        for (const QJsonObject& line : pos->cartState().cart) names << line.value(u"product_name").toString();
        return names;
    }
    void useNetworkPrinter(quint16 port) {
        ThermalPrinterConfig config;
        config.mode = ThermalPrinterMode::network;
        config.networkHost = QStringLiteral("127.0.0.1");
        config.networkPort = port;
        // The shared key: the signed-in employee's copy is taken from it.
        Preferences::instance().setString(ThermalPrinterConfig::bareKey(),
                                          QString::fromUtf8(QJsonDocument(config.toJson()).toJson(QJsonDocument::Compact)));
    }

    PosScreen* pos = nullptr;
};
} // namespace

TEST_F(PosRoadTest, CashSaleWithChangeAndPrintedReceipt) {
    LoopbackPrinter printer;
    ASSERT_TRUE(printer.listening());
    useNetworkPrinter(printer.port());

    startApp();
    signIn(demo_accounts::kCashier, demo_accounts::kPassword);
    goToPos();

    ASSERT_NE(waitFor<QWidget>("posOpenRegister"), nullptr);
    openRegister("50");

    scan(kSeededWaterCode);
    scan(kSeededJuiceCode);
    EXPECT_EQ(cartNames(), (QStringList{QStringLiteral("Eau minérale 1,5 L"), QStringLiteral("Jus d'orange 1 L")}));
    ASSERT_NE(waitFor<QWidget>("posCartLine0"), nullptr);
    ASSERT_NE(waitFor<QWidget>("posCartLine1"), nullptr);

    // Pay cash with a 20 note: the sheet shows the change before confirming.
    click("posCheckout");
    ASSERT_NE(waitFor<QWidget>("posPaymentSheet"), nullptr);
    click("payMethod_cash");
    auto* totalLabel = waitFor<CorvantaText>("paymentTotal");
    ASSERT_NE(totalLabel, nullptr);
    // Shelf prices include the tax: 0.90 + 2.40.
    const double total = amountIn(totalLabel->text());
    EXPECT_NEAR(total, 3.30, 0.001) << totalLabel->text().toStdString();
    auto* amount = waitFor<QLineEdit>("paymentAmount");
    ASSERT_NE(amount, nullptr);
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, "20");
    auto* change = waitFor<CorvantaText>("changeValue");
    ASSERT_NE(change, nullptr);
    EXPECT_NEAR(amountIn(change->text()), 16.70, 0.001) << change->text().toStdString();
    click("confirmPayment");

    // The success sheet: number, total and change, and the cart emptied.
    ASSERT_NE(waitFor<QWidget>("posSaleSuccessSheet", 15000), nullptr);
    auto* number = waitFor<CorvantaText>("successSaleNumber");
    ASSERT_NE(number, nullptr);
    EXPECT_FALSE(number->text().trimmed().isEmpty());
    auto* successChange = waitFor<CorvantaText>("successChange");
    ASSERT_NE(successChange, nullptr);
    EXPECT_NEAR(amountIn(successChange->text()), 16.70, 0.001) << successChange->text().toStdString();
    EXPECT_TRUE(pos->cartState().cart.isEmpty());

    // Print: the receipt reaches the loopback printer as ESC/POS.
    click("successPrint");
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.closedConnections() >= 1; }, 20000))
        << "bytes so far: " << printer.bytes().size();
    const QByteArray& bytes = printer.bytes();
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.startsWith(QByteArray("\x1B\x40", 2))) << bytes.left(16).toHex().toStdString(); // initialise
    EXPECT_TRUE(bytes.contains(QByteArray("\x1D\x56", 2))); // paper cut
    // The sale number printed on the ticket: the last word of "Receipt no. <number>".
    const QString saleNumber = number->text().trimmed().section(u' ', -1);
    ASSERT_FALSE(saleNumber.isEmpty());
    EXPECT_TRUE(bytes.contains(saleNumber.toLatin1())) << saleNumber.toStdString() << "\n" << bytes.toStdString();
    // The lines of the sale, in the printer's code page (Windows-1252: "é" and "€" are one byte each).
    for (const QByteArray& line : {QByteArray("Eau min\xE9rale 1,5 L"), QByteArray("Jus d'orange 1 L"),
                                   QByteArray("3,30 \x80"), QByteArray("20,00 \x80"), QByteArray("16,70 \x80")})
        EXPECT_TRUE(bytes.contains(line)) << line.toHex().toStdString();
}

TEST_F(PosRoadTest, CartSurvivesARestartOfTheClient) {
    startApp();
    signIn(demo_accounts::kCashier, demo_accounts::kPassword);
    goToPos();
    openRegister("0");
    scan(kSeededWaterCode);
    scan(kSeededJuiceCode);
    scan(kSeededJuiceCode);
    // The client goes right after the last scan: each change to the cart is stored at once.
    delete app;
    app = nullptr;
    pos = nullptr;

    // A new process reads the same session store and preferences.
    ApiService::resetForTesting();
    startApp();
    ASSERT_NE(waitForHome(), nullptr);
    goToPos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->cartState().cart.size() == 2; }, 10000))
        << "lines after restart: " << pos->cartState().cart.size();
    EXPECT_EQ(cartNames(), (QStringList{QStringLiteral("Eau minérale 1,5 L"), QStringLiteral("Jus d'orange 1 L")}));
    EXPECT_EQ(pos->cartState().cart.at(1).value(u"quantity").toDouble(), 2.0);
    // The register is still open, so the cashier can go on scanning.
    ASSERT_NE(waitFor<QWidget>("posCloseRegister"), nullptr);
    scan(kSeededWaterCode);
}
