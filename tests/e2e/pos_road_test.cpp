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
#include "services/secure_session_storage.h"
#include "app/pages/pos/pos_scan_helper.h"
#include "support/backend_harness.h"
#include "support/test_environment.h"

#include <QAbstractButton>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include "services/pos/pos_cart_sync_service.h"
#include "services/products/products_parse.h"
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include "support/child_process.h"
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrlQuery>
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
    // A cashier signs in, opens the register and scans the water and the juice.
    void openTillAndScanWaterAndJuice() {
        startApp();
        signIn(demo_accounts::kCashier, demo_accounts::kPassword);
        goToPos();
        openRegister("0");
        scan(kSeededWaterCode);
        scan(kSeededJuiceCode);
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
    openTillAndScanWaterAndJuice();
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

namespace {
// Session secrets in files of a folder, each written whole before it
// replaces the last: two processes share them and a killed one leaves its
// last write, as the system keyring would.
class FolderSecretBackend : public SecretBackend {
public:
    explicit FolderSecretBackend(QString dir) : dir_(std::move(dir)) {}
    void read(const QString& key, std::function<void(Status, QString)> done) override {
        QFile f(path(key));
        if (!f.open(QIODevice::ReadOnly)) return done(Status::notFound, {});
        done(Status::ok, QString::fromUtf8(f.readAll()));
    }
    void write(const QString& key, const QString& value, std::function<void(Status)> done) override {
        QSaveFile f(path(key));
        const bool ok = f.open(QIODevice::WriteOnly) && f.write(value.toUtf8()) >= 0 && f.commit();
        done(ok ? Status::ok : Status::failed);
    }
    void remove(const QString& key, std::function<void(Status)> done) override {
        QFile::remove(path(key));
        done(Status::ok);
    }
    bool persistent() const override { return true; }

private:
    QString path(const QString& key) const { return dir_ + u'/' + QString::fromLatin1(key.toUtf8().toHex()); }
    QString dir_;
};

// Between a till in another process and the backend: passes every byte on,
// and once a sale has gone through whole to the backend, kills the till
// (SIGKILL) before the backend's answer can reach it.
class SaleKillingProxy {
public:
    SaleKillingProxy(quint16 backendPort, QProcess* till) : backendPort_(backendPort), till_(till) {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* client = server_.nextPendingConnection()) {
                auto* upstream = new QTcpSocket(client);
                upstream->connectToHost(QHostAddress::LocalHost, backendPort_);
                auto sent = std::make_shared<QByteArray>();
                QObject::connect(client, &QTcpSocket::readyRead, client, [this, client, upstream, sent] {
                    const QByteArray bytes = client->readAll();
                    *sent += bytes;
                    upstream->write(bytes);
                    if (!killed_ && holdsWholeSale(*sent)) {
                        upstream->waitForBytesWritten(3000);
                        killed_ = true;
                        till_->kill();
                    }
                });
                QObject::connect(upstream, &QTcpSocket::readyRead, upstream, [this, client, upstream] {
                    const QByteArray answer = upstream->readAll();
                    if (!killed_) client->write(answer);
                });
                QObject::connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    bool killed() const { return killed_; }

private:
    // A POST of a sale, headers and body, is in what the till sent.
    static bool holdsWholeSale(const QByteArray& sent) {
        const qsizetype at = sent.lastIndexOf("POST /api/pos-sales.php");
        if (at < 0) return false;
        const qsizetype headEnd = sent.indexOf("\r\n\r\n", at);
        if (headEnd < 0) return false;
        qsizetype length = 0;
        for (const QByteArray& line : sent.mid(at, headEnd - at).split('\n'))
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        return sent.size() >= headEnd + 4 + length;
    }
    QTcpServer server_;
    quint16 backendPort_;
    QProcess* till_;
    bool killed_ = false;
};

const char* const kCrashFolderVariable = "CORVANTA_POS_CRASH_FOLDER";
const char* const kCrashProxyVariable = "CORVANTA_POS_CRASH_PROXY";

double seededStock(BackendClient& client, const QString& cookie, const QString& code) {
    const HttpReply data = client.get(QStringLiteral("pos-data"), {}, cookie);
    for (const QJsonValue& p : data.data().value("products").toArray())
        if (p.toObject().value("barcode").toString() == code) return p.toObject().value("stock").toDouble();
    return -1;
}
} // namespace

// The till of the next test, in a process of its own: signs in, opens the
// register, scans and pays in cash; it is killed while the sale is answered.
TEST_F(PosRoadTest, DISABLED_TillKilledWhileItsSaleIsAnswered) {
    const QString folder = qEnvironmentVariable(kCrashFolderVariable);
    if (folder.isEmpty()) GTEST_SKIP() << "started by TillKilledWhileItsSaleIsAnsweredNeverSellsTwice";
    SecureSessionStorage::instance().setBackendForTesting(std::make_unique<FolderSecretBackend>(folder));
    Preferences::instance().resetForTesting(folder + QStringLiteral("/prefs"));
    qputenv("CORVANTA_API_BASE_URL", "http://127.0.0.1:" + qgetenv(kCrashProxyVariable));
    openTillAndScanWaterAndJuice();
    click("posCheckout");
    ASSERT_NE(waitFor<QWidget>("posPaymentSheet"), nullptr);
    click("payMethod_cash");
    auto* amount = waitFor<QLineEdit>("paymentAmount");
    ASSERT_NE(amount, nullptr);
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, "20");
    click("confirmPayment");
    // The kill comes while the sale is answered; this process never sees the answer.
    (void)QTest::qWaitFor([] { return false; }, 30000);
    FAIL() << "the till was not killed";
}

// A till killed (SIGKILL) while the backend answers its sale, then started
// again over the same session store: the sale it finds is the recorded one,
// never posted again, and the stock is taken once.
TEST_F(PosRoadTest, TillKilledWhileItsSaleIsAnsweredNeverSellsTwice) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    BackendClient client(backend.port());
    const QString cookie = client.login(demo_accounts::kCashier, demo_accounts::kPassword).sessionCookie();
    ASSERT_FALSE(cookie.isEmpty());
    const double waterBefore = seededStock(client, cookie, kSeededWaterCode);
    const double juiceBefore = seededStock(client, cookie, kSeededJuiceCode);
    ASSERT_GT(waterBefore, 0);

    QProcess till;
    child_process::endsWithTheTest(till);
    SaleKillingProxy proxy(backend.port(), &till);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kCrashFolderVariable), folder.path());
    env.insert(QString::fromLatin1(kCrashProxyVariable), QString::number(proxy.port()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    till.setProcessEnvironment(env);
    till.setProcessChannelMode(QProcess::MergedChannels);
    till.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_also_run_disabled_tests"),
                QStringLiteral("--gtest_filter=PosRoadTest.DISABLED_TillKilledWhileItsSaleIsAnswered")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return till.state() == QProcess::NotRunning; }, 90000)) << till.readAll().toStdString();
    ASSERT_TRUE(proxy.killed()) << till.readAll().toStdString();
    EXPECT_EQ(till.exitStatus(), QProcess::CrashExit);

    // The kept cart still waits on the sale it sent.
    SecureSessionStorage::instance().setBackendForTesting(std::make_unique<FolderSecretBackend>(folder.path()));
    std::optional<QString> keptText;
    bool read = false;
    SecureSessionStorage::instance().posCartJson(nullptr, [&](std::optional<QString> t) {
        keptText = t;
        read = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return read; }, 5000));
    ASSERT_TRUE(keptText);
    const QString reference = QJsonDocument::fromJson(keptText->toUtf8()).object().value("saleReference").toString();
    ASSERT_FALSE(reference.isEmpty()) << keptText->toStdString();

    // The till again, over the same store and preferences: it asks for that sale before anything else.
    Preferences::instance().resetForTesting(folder.path() + QStringLiteral("/prefs"));
    startApp();
    ASSERT_NE(waitForHome(), nullptr);
    goToPos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->lastSale().has_value(); }, 15000))
        << "lines in the cart: " << pos->cartState().cart.size();
    EXPECT_TRUE(pos->cartState().cart.isEmpty());
    EXPECT_TRUE(pos->cartState().saleReference.isEmpty());

    // The backend holds the one sale of that reference, and took its stock once.
    const HttpReply recorded = client.get(QStringLiteral("pos-sales"), QUrlQuery{{"reference", reference}}, cookie);
    ASSERT_TRUE(recorded.success()) << recorded.body.toStdString();
    EXPECT_EQ(recorded.data().value("sale_number").toString(), pos->lastSale()->value("sale_number").toString());
    EXPECT_EQ(seededStock(client, cookie, kSeededWaterCode), waterBefore - 1);
    EXPECT_EQ(seededStock(client, cookie, kSeededJuiceCode), juiceBefore - 1);
    // And the till's cards say so.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        const int water = PosScanHelper::findExactIndex(pos->posData()->products, kSeededWaterCode);
        return water >= 0 && pos->posData()->products.record(water).stock == waterBefore - 1;
    }, 10000));
}

// A discount the field refuses, typed as a cashier types it, applies nothing
// and holds "Encaisser": the backend records no sale, takes no stock and
// expects no cash for it; corrected, the sale records the discount shown.
TEST_F(PosRoadTest, ARefusedDiscountRecordsNothing) {
    openTillAndScanWaterAndJuice();
    BackendClient records(backend.port());
    const QString cookie = ApiService::instance().cookie().value_or(QString());
    const auto session = [&] { return records.get(QStringLiteral("pos-sessions"), {{"shop_id", "1"}}, cookie).data(); };
    const double cashBefore = session().value("expected_cash").toDouble();
    const double fullTotal = pos->pricing().total(pos->cartState());

    pos->setCartExtrasExpanded(true);
    pos->setDiscountType(QStringLiteral("percentage"));
    auto* field = waitFor<QLineEdit>("posDiscountValue");
    ASSERT_NE(field, nullptr);
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 3000));
    for (const QChar key : QStringLiteral("100,01")) {
        QTest::keyClick(field, key.toLatin1());
        QTest::qWait(120); // a person's pace, never a scanner's burst
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->text() == QStringLiteral("100,01"); }, 3000));
    EXPECT_DOUBLE_EQ(pos->cartState().discountValue, 0);
    EXPECT_DOUBLE_EQ(pos->pricing().total(pos->cartState()), fullTotal);
    auto* checkout = waitFor<QAbstractButton>("posCheckout");
    ASSERT_NE(checkout, nullptr);
    EXPECT_FALSE(checkout->isEnabled());
    pos->openPaymentFlow();
    QTest::qWait(300);
    EXPECT_EQ(app->findChild<QWidget*>("posPaymentSheet"), nullptr);
    EXPECT_NEAR(session().value("expected_cash").toDouble(), cashBefore, 0.001);

    // Corrected to 10 %: the sheet shows the discount, the sale records it.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    for (const QChar key : QStringLiteral("10")) {
        QTest::keyClick(field, key.toLatin1());
        QTest::qWait(120);
    }
    // The till holds a typed key back a moment (it may start a scan), and a
    // busy machine can end the wait above before it lets it through: the
    // checkout, free again once the field was emptied, is read with "10" in.
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->text() == QStringLiteral("10") && checkout->isEnabled(); }, 3000));
    const double discounted = pos->pricing().total(pos->cartState());
    EXPECT_NEAR(discounted, fullTotal * 0.9, 0.011);
    click("posCheckout");
    ASSERT_NE(waitFor<QWidget>("posPaymentSheet"), nullptr);
    ASSERT_NE(waitFor<CorvantaText>("paymentDiscount"), nullptr);
    click("payMethod_cash");
    click("confirmPayment");
    ASSERT_NE(waitFor<QWidget>("posSaleSuccessSheet", 15000), nullptr);
    EXPECT_NEAR(session().value("expected_cash").toDouble(), cashBefore + discounted, 0.011);
}

// A cart brought back from the disk naming its customer by number only (kept
// by a program that did not store the record) shows the customer by name on
// the till and in the payment sheet's first lines, never "Client #…"; and
// goods received on the back-office computer are sold at the stock the shop
// has once the till is shown again, the till reading only what changed.
TEST_F(PosRoadTest, AKeptCustomerIsNamedAndGoodsReceivedElsewhereAreFresh) {
    openTillAndScanWaterAndJuice();
    BackendClient records(backend.port());
    const QString cookie = ApiService::instance().cookie().value_or(QString());
    const QJsonArray found =
        records.get(QStringLiteral("pos-customers"), {{"customer_search", "Durand"}}, cookie).data().value("customers").toArray();
    ASSERT_FALSE(found.isEmpty());
    const qint64 customer = found.first()["id"].toInteger();
    QJsonArray lines;
    for (const QJsonObject& line : pos->cartState().cart) lines.append(line);

    // The program stops; its kept cart holds the customer's number alone.
    delete app;
    app = nullptr;
    pos = nullptr;
    bool written = false;
    SecureSessionStorage::instance().savePosCartJson(
        QString::fromUtf8(QJsonDocument(QJsonObject{{"cart", lines}, {"selectedCustomerId", customer}}).toJson(QJsonDocument::Compact)),
        nullptr, [&](bool) { written = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return written; }, 5000));
    ApiService::resetForTesting();
    startApp();
    ASSERT_NE(waitForHome(), nullptr);
    goToPos();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->cartState().selectedCustomerId == customer; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->selectedCustomerLabel() == std::optional<QString>("Amélie Durand"); }, 10000))
        << pos->selectedCustomerLabel().value_or("none").toStdString();
    auto* shown = waitFor<QLabel>("posCartCustomer");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("Client : Amélie Durand"));
    click("posCheckout");
    auto* sheet = waitFor<QWidget>("posPaymentSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(textsOf(sheet).contains(QStringLiteral("Client : Amélie Durand"))) << textsOf(sheet).join(" | ").toStdString();
    CorvantaModalRoute::topmost(app)->dismiss();
    ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 5000));

    // Water received on the back-office computer (this client never sees the write).
    ASSERT_TRUE(pos->posData()->catalogueVersion.has_value());
    const qint64 versionShown = *pos->posData()->catalogueVersion;
    QStringList asked; // the till's reads of its catalogue from here on
    auto* client = ApiService::instance().findChild<QNetworkAccessManager*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(client, nullptr);
    QObject::connect(client, &QNetworkAccessManager::finished, app, [&](QNetworkReply* reply) {
        if (reply->url().path().endsWith("pos-data.php")) asked << reply->url().query();
    });
    BackendClient office(backend.port());
    const QString manager = office.login(demo_accounts::kManager, demo_accounts::kPassword).sessionCookie();
    const qint64 shop = ProductsParse::id(pos->registerSession()->value(u"shop_id"));
    const int water = pos->posData()->products.findExact(kSeededWaterCode, kSeededWaterCode);
    ASSERT_GE(water, 0);
    const qint64 waterId = pos->posData()->products.record(water).id;
    const double before = seededStock(records, cookie, kSeededWaterCode);
    ASSERT_EQ(office.post(QStringLiteral("stock-adjust"),
                          {{"product_id", waterId}, {"mode", "add"}, {"value", 7}, {"reason", ""}, {"shop_id", shop}}, manager)
                  .status,
              200);
    pos->hide();
    pos->show();
    const auto tillStock = [&] {
        const int i = pos->posData()->products.indexOfId(waterId);
        return i < 0 ? -1.0 : pos->posData()->products.record(i).stock;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return tillStock() == before + 7; }, 10000)) << tillStock() << " vs " << before + 7;
    EXPECT_EQ(tillStock(), seededStock(records, cookie, kSeededWaterCode));
    // Only what changed was read: the water, asked for since the version shown.
    ASSERT_FALSE(asked.isEmpty());
    for (const QString& query : asked) EXPECT_TRUE(query.contains(QStringLiteral("changed_since="))) << query.toStdString();
    EXPECT_TRUE(asked.first().contains(QStringLiteral("changed_since=%1").arg(versionShown))) << asked.first().toStdString();
    const QJsonObject changes =
        records.get(QStringLiteral("pos-data"), {{"changed_since", QString::number(versionShown)}, {"shop_id", QString::number(shop)}}, cookie)
            .data();
    ASSERT_EQ(changes.value("products").toArray().size(), 1);
    EXPECT_EQ(changes.value("products").toArray().first()["id"].toInteger(), waterId);
    EXPECT_EQ(pos->posData()->products.size(), records.get(QStringLiteral("pos-data"), {}, cookie).data().value("products").toArray().size());
}
