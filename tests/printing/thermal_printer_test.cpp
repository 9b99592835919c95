#include "escpos_test_util.h"
#include "printing/print_fakes.h"
#include "core/locale/locale_controller.h"
#include "core/prefs/preferences.h"
#include "services/api/api_service.h"
#include "services/api/pos_api.h"
#include "services/printing/escpos_receipt_builder.h"
#include "services/printing/printing_backend.h"
#include "services/printing/thermal_printer_service.h"
#include "support/test_environment.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A listening socket that never accepts, with its queue already full, so a
// further connection attempt gets no answer.
class SilentPrinter {
public:
    // The address is zeroed, so bind gets port 0 and the kernel picks a free one; getsockname then
    // reads back which port that was.
    SilentPrinter() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 0);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        // The backlog is 0, yet the kernel may still queue a connection or so. Four clients are
        // more than it holds, so the queue is full by the time the code under test tries to
        // connect.
        for (int i = 0; i < 4; ++i) {
            auto* s = new QTcpSocket();
            s->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
            fillers_.append(s);
        }
        // Turns the event loop so the fillers' connection attempts are under way before the port
        // is used.
        QTest::qWait(100);
    }
    ~SilentPrinter() {
        qDeleteAll(fillers_);
        ::close(fd_);
    }
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
    QList<QTcpSocket*> fillers_;
};

// A scripted link: tests set its fields to choose outcomes and read back what was recorded. Its
// answers come through timers, so a callback never runs inside the call that asked for it, and a
// test must turn the event loop to see one.
class FakeLink : public BluetoothPrinterLink {
public:
    bool isConnected() const override { return connected; }
    // The last address stays in the field after a disconnect, but it is reported only while the
    // link is up.
    QString connectedAddress() const override { return connected ? address : QString(); }
    // The state changes at once and only the answer is delayed. The result is captured at the
    // call, so changing connectOk afterwards does not alter an answer already on its way.
    void connectTo(const QString& a, std::function<void(bool)> done) override {
        connects.append(a);
        connected = connectOk;
        address = a;
        QTimer::singleShot(0, [done, ok = connectOk] { done(ok); });
    }
    void disconnectLink() override {
        ++disconnects;
        connected = false;
    }
    // The chunk is recorded on entry together with the address linked at that moment, so the lists
    // show the order of the calls, not of the answers. A caller that did not wait for an answer
    // would show up as chunks out of order.
    void write(const QByteArray& chunk, std::function<void(bool)> done) override {
        writes.append(chunk);
        writeAddresses.append(address);
        QTimer::singleShot(writeDelayMs, [done] { done(true); });
    }
    void pairedDevices(std::function<void(QList<ThermalPrinterDevice>)> done) override {
        QTimer::singleShot(0, [done, d = paired] { done(d); });
    }
    void requestPermission(std::function<void(bool)> done) override {
        QTimer::singleShot(0, [done, p = permission] { done(p); });
    }
    // Starts disconnected, with connecting and permission both granted; a test changes only what
    // it needs to fail.
    bool connected = false, connectOk = true, permission = true;
    int disconnects = 0, writeDelayMs = 0;
    QString address;
    QStringList connects, writeAddresses;
    QList<QByteArray> writes;
    QList<ThermalPrinterDevice> paired;
};

class ThermalPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        resetTestEnvironment();
        PrintingBackend::resetForTesting();
        // Employee 0 stores its configuration under the bare key, with no number appended.
        PrintingBackend::instance().employeeId = [] { return qint64(0); };
        PrintingBackend::instance().fetchAuthenticatedBytes = nullptr;
        PrintingBackend::instance().fetchCurrentPosHardwareSettings = nullptr; // the till's own copy decides
        auto& s = ThermalPrinterService::instance();
        s.resetForTesting();
        auto fake = std::make_unique<FakeLink>();
        // The service takes ownership of the fake; this plain pointer only borrows it, and is
        // valid as long as the service keeps that link.
        link = fake.get();
        s.setBluetoothLinkForTesting(std::move(fake));
        s.setBluetoothDelaysForTesting(0, 0);
    }
    // Leaves the paper width at its default of 80 mm, which is why the expected bytes in the
    // network tests are built for 80.
    void useNetwork(int port, const QString& host = "127.0.0.1") {
        ThermalPrinterConfig c;
        c.mode = ThermalPrinterMode::network;
        c.networkHost = host;
        c.networkPort = port;
        ThermalPrinterService::instance().saveConfig(c);
    }
    void useBluetooth(const QString& address, int paper = 58) {
        ThermalPrinterConfig c;
        c.mode = ThermalPrinterMode::bluetooth;
        c.bluetooth = ThermalPrinterDevice{"XP-58", address};
        c.paperWidthMm = paper;
        ThermalPrinterService::instance().saveConfig(c);
    }
    // Makes the asynchronous print look like a plain call by turning the event loop until the
    // callback has stored a result. After 15 seconds without one the test is marked failed, and a
    // "no answer" failure is returned so the caller can go on comparing.
    ReceiptPrintResult print(const QString& html) {
        std::optional<ReceiptPrintResult> r;
        QObject receiver;
        ThermalPrinterService::instance().printHtml(html, &receiver, [&](ReceiptPrintResult x) { r = x; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 15000));
        return r.value_or(ReceiptPrintResult::failure("no answer"));
    }
    FakeLink* link = nullptr;
};

} // namespace

TEST_F(ThermalPrinter, ConfigJsonAndDefaults) {
    ThermalPrinterConfig c;
    c.mode = ThermalPrinterMode::bluetooth;
    c.bluetooth = ThermalPrinterDevice{"P", "AA:BB"};
    c.networkHost = "10.0.0.9";
    c.networkPort = 9101;
    c.paperWidthMm = 58;
    // The network fields survive the round trip even though the mode is Bluetooth: settings of the
    // mode not in use are kept.
    EXPECT_EQ(ThermalPrinterConfig::fromJson(c.toJson()), c);
    EXPECT_EQ(QJsonDocument(ThermalPrinterConfig{}.toJson()).toJson(QJsonDocument::Compact),
              R"({"bluetooth":null,"mode":"system","network_host":"","network_port":9100,"paper_width_mm":80})");
    // A port or width stored as text is a wrong type: the whole configuration falls back.
    EXPECT_FALSE(ThermalPrinterConfig::fromJson(QJsonObject{{"mode", "network"}, {"network_port", "9100"}}));
    EXPECT_FALSE(ThermalPrinterConfig::fromJson(QJsonObject{{"paper_width_mm", "58"}}));
    // The mode is matched with its case. An unknown word falls back to system without rejecting
    // the rest, unlike a wrong type.
    EXPECT_EQ(ThermalPrinterConfig::fromJson(QJsonObject{{"mode", "Network"}})->mode, ThermalPrinterMode::system);
    // A fractional port is cut, not rounded: 9100.7 gives 9100, where rounding would give 9101.
    EXPECT_EQ(ThermalPrinterConfig::fromJson(QJsonObject{{"network_port", 9100.7}})->networkPort, 9100);
    // A stored configuration without port or width: the printers' usual port and 80 mm.
    const auto stored = ThermalPrinterConfig::fromJson(QJsonObject{{"mode", "network"}, {"network_host", "10.0.0.9"}});
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->networkPort, 9100);
    EXPECT_EQ(stored->paperWidthMm, 80);
    // Derived values.
    ThermalPrinterConfig blank;
    // Choosing a mode is not enough: a printer without an address, or a host made only of spaces,
    // does not count as a receipt printer.
    blank.mode = ThermalPrinterMode::bluetooth;
    blank.bluetooth = ThermalPrinterDevice{"P", ""};
    EXPECT_FALSE(blank.usesEscPos());
    blank.mode = ThermalPrinterMode::network;
    blank.networkHost = "   ";
    EXPECT_FALSE(blank.usesEscPos());

    // Unreadable stored text loads as the defaults instead of failing.
    Preferences::instance().setString(ThermalPrinterConfig::bareKey(), "{not json");
    EXPECT_EQ(ThermalPrinterConfig::load(), ThermalPrinterConfig{});
}

TEST_F(ThermalPrinter, ConfigIsKeptPerEmployeeAndCopiedOnce) {
    ThermalPrinterConfig shared;
    shared.mode = ThermalPrinterMode::network;
    shared.networkHost = "printer.local";
    ThermalPrinterConfig::save(shared); // employee 0: the bare key
    EXPECT_TRUE(Preferences::instance().getString("corvanta_thermal_printer_v1").has_value());

    // Employee 7 has nothing stored yet, so the first load takes the shared configuration and
    // writes it under the employee's own key, as the same text.
    PrintingBackend::instance().employeeId = [] { return qint64(7); };
    EXPECT_EQ(ThermalPrinterConfig::currentKey(), "corvanta_thermal_printer_v1_7");
    EXPECT_EQ(ThermalPrinterConfig::load(), shared);
    EXPECT_EQ(Preferences::instance().getString("corvanta_thermal_printer_v1_7"),
              Preferences::instance().getString("corvanta_thermal_printer_v1"));
    // Once the employee has a copy, the two go separate ways: the next load returns mine.local
    // rather than copying again, and employee 0 still reads printer.local.
    ThermalPrinterConfig mine = shared;
    mine.networkHost = "mine.local";
    ThermalPrinterConfig::save(mine);
    EXPECT_EQ(ThermalPrinterConfig::load().networkHost, "mine.local");
    PrintingBackend::instance().employeeId = [] { return qint64(0); };
    EXPECT_EQ(ThermalPrinterConfig::load().networkHost, "printer.local");
}

TEST_F(ThermalPrinter, TestTicketReachesALoopbackPrinterByteForByte) {
    LoopbackReceiptPrinter printer;
    useNetwork(printer.port());
    // The ticket carries the current time to the minute. If the minute turns between this build
    // and the print, say from 10:59 to 11:00, the bytes match the build made afterwards instead,
    // so either is accepted.
    const QByteArray before = *EscPosReceiptBuilder::build(ThermalPrinterService::testTicketHtml(), 80);
    std::optional<ReceiptPrintResult> r;
    QObject receiver;
    ThermalPrinterService::instance().testPrint(&receiver, [&](ReceiptPrintResult x) { r = x; });
    EXPECT_FALSE(r.has_value()) << "the print answers later, never inside the call";
    // Waits for the connection to close as well as for the answer, so that the bytes compared
    // below are the complete ticket.
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.has_value() && printer.closed == 1; }, 10000));
    const QByteArray after = *EscPosReceiptBuilder::build(ThermalPrinterService::testTicketHtml(), 80);
    EXPECT_EQ(*r, ReceiptPrintResult::ok());
    EXPECT_TRUE(printer.received == before || printer.received == after) << hexDump(printer.received.left(80));
    // The centre layout of the test ticket.
    const QByteArray& b = printer.received;
    // "QTÉ" as the French header says it (É is C9 on Windows-1252).
    for (const char* piece : {"Corvanta", "Test imprimante thermique", "Document", "TEST-001", "ARTICLE TEST", "QT\xC9",
                              "100,00", "- Corvanta -"})
        EXPECT_TRUE(b.contains(piece)) << piece;
    EXPECT_FALSE(b.contains("Impression ESC/POS OK"));
}

// The test ticket's date reads day/month/year with the time, as every date the
// program shows, whatever the interface language.
TEST_F(ThermalPrinter, TestTicketDateReadsDayMonthYearInEveryLanguage) {
    const QRegularExpression row(QStringLiteral("<span>Date</span><span>([^<]*)</span>"));
    for (const char* language : {"fr_FR", "en_US", "tr_TR"}) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(language), false);
        // The ticket drops the seconds: one made at 10:15:59 reads back as 10:15:00, already 59
        // seconds off. The 120 seconds allowed below cover that and a minute turning during the
        // call.
        const QDateTime before = QDateTime::currentDateTime();
        const QRegularExpressionMatch m = row.match(ThermalPrinterService::testTicketHtml());
        ASSERT_TRUE(m.hasMatch()) << language;
        const QDateTime at = QDateTime::fromString(m.captured(1), QStringLiteral("dd/MM/yyyy HH:mm"));
        ASSERT_TRUE(at.isValid()) << language << " " << m.captured(1).toStdString();
        EXPECT_LE(std::abs(at.secsTo(before)), 120) << language << " " << m.captured(1).toStdString();
    }
    // The language belongs to a process-wide instance, so it is put back for the tests that
    // follow.
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
}

// A receipt prints on the code page that holds its letters: a Turkish one on
// PC857 (table 13), a French one on Windows-1252 (table 16) as it always did,
// byte for byte on the wire.
TEST_F(ThermalPrinter, ReceiptsPrintOnTheCodePageOfTheirLetters) {
    const QString turkish = QString::fromUtf8(
        "<div class=\"receipt\"><div class=\"title\">Şeker Dükkânı</div>"
        "<div class=\"row\"><span>Fiş</span><span>S-1</span></div>"
        "<div class=\"row\"><span>Müşteri</span><span>İlkay Ağaoğlu</span></div>"
        "<div class=\"total-box\"><div class=\"row\"><strong>TOPLAM</strong><strong>12,50 ₺</strong></div></div></div>");
    const QString french = QString::fromUtf8(
        "<div class=\"receipt\"><div class=\"title\">Primeur du Marché</div>"
        "<div class=\"row\"><span>Reçu</span><span>12,50 €</span></div>"
        "<div class=\"total-box\"><div class=\"row\"><strong>TOTAL</strong><strong>12,50 €</strong></div></div></div>");
    struct Case {
        const char* name;
        QString html;
        const EscPosCodePage& page;
        QList<QByteArray> pieces;
    };
    // In the expected pieces, quoted parts are plain text and the rest are hex bytes. 1B 40 resets
    // the printer and 1B 74 selects the table, 0D being 13 and 10 being 16. On PC857, 9E is Ş, 81
    // is ü and A7 is ğ; on Windows-1252, E9 is é and 80 is the euro sign. 1B 24 sets the
    // horizontal position, here for the right-hand text of a row.
    const Case cases[] = {
        {"Turkish", turkish, EscPosCodePage::cp857(),
         {hexBytes("1B 40 1B 74 0D"), hexBytes("9E 'eker D' 81 'kk' 83 'n' 8D 0A"), hexBytes("'Fi' 9F 1B 24"),
          hexBytes("'M' 81 9F 'teri' 1B 24"), hexBytes("98 'lkay A' A7 'ao' A7 'lu' 0A")}},
        {"French", french, EscPosCodePage::cp1252(),
         {hexBytes("1B 40 1B 74 10"), hexBytes("'Primeur du March' E9 0A"), hexBytes("'Re' E7 'u' 1B 24"), hexBytes("'12,50 ' 80 0A")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackReceiptPrinter printer;
        useNetwork(printer.port());
        EXPECT_EQ(print(c.html), ReceiptPrintResult::ok());
        ASSERT_TRUE(QTest::qWaitFor([&] { return printer.closed == 1; }, 10000));
        // The print was given only the HTML, while this build is told the page outright. Equal
        // bytes therefore show that the service picked the page from the letters by itself.
        EXPECT_BYTES(printer.received, *EscPosReceiptBuilder::build(c.html, 80, {}, c.page));
        for (const QByteArray& piece : c.pieces) EXPECT_TRUE(printer.received.contains(piece)) << hexDump(piece);
    }
}

TEST_F(ThermalPrinter, DrawerPulseBytesOverTcp) {
    // 7 stands for a pin that is neither of the two a drawer uses; it must give the same bytes as
    // pin 2.
    for (int pin : {2, 5, 7}) {
        LoopbackReceiptPrinter printer;
        useNetwork(printer.port());
        std::optional<bool> sent;
        QObject receiver;
        ThermalPrinterService::instance().openCashDrawer(pin, &receiver, [&](bool ok) { sent = ok; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return sent.has_value() && printer.closed == 1; }, 10000));
        EXPECT_TRUE(*sent);
        // After the reset, 1B 70 pulses the drawer. The next byte is the connector as an ASCII
        // digit, 31 ('1') for pin 5 and 30 ('0') otherwise, and the last two are the pulse's on
        // and off times.
        EXPECT_BYTES(printer.received, hexBytes(pin == 5 ? "1B 40 1B 70 31 33 30" : "1B 40 1B 70 30 33 30"));
    }
}

TEST_F(ThermalPrinter, RefusedAndSilentPrintersFail) {
    // Listening on port 0 yields a free port, and closing the server again leaves a port on which
    // nothing listens, so the connection is refused at once.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const int closedPort = probe.serverPort();
    probe.close();
    useNetwork(closedPort);
    // The message names the port the printer is set on.
    EXPECT_EQ(print("<div class=\"title\">x</div>"),
              ReceiptPrintResult::failure(QStringLiteral("Imprimante réseau injoignable. Vérifiez l'IP et le port %1.").arg(closedPort)));

    SilentPrinter silent;
    useNetwork(silent.port());
    // Shortens the waits so an unanswered connection fails quickly. The clock starts after the
    // silent printer is set up, so its own 100 ms pause is not counted in the 5 seconds allowed.
    ThermalPrinterService::instance().setNetworkTimeoutsForTesting(300, 1000);
    QElapsedTimer t;
    t.start();
    LocaleController::instance().setFromApiCode("en_US", false);
    EXPECT_EQ(print("<div class=\"title\">x</div>"),
              ReceiptPrintResult::failure(QStringLiteral("Network printer unreachable. Check the IP and port %1.").arg(silent.port())));
    EXPECT_LT(t.elapsed(), 5000);

    // The default configuration uses the system mode, so a direct print has no receipt printer to
    // go to and fails with a message in the interface language, Turkish here.
    ThermalPrinterService::instance().saveConfig(ThermalPrinterConfig{});
    LocaleController::instance().setFromApiCode("tr_TR", false);
    EXPECT_EQ(print("x"), ReceiptPrintResult::failure("Termal yazıcı yapılandırılmadı"));
}

TEST_F(ThermalPrinter, BluetoothWritesChunksToTheConfiguredPrinterOnly) {
    useBluetooth("AA:AA");
    // Linked to another device: that link is closed and the configured one opened.
    link->connected = true;
    link->address = "BB:BB";
    std::optional<bool> sent;
    QObject receiver;
    // 20,000 bytes go out in pieces of at most 8192: 8192 + 8192 = 16,384, which leaves 3616 for
    // the third.
    ThermalPrinterService::instance().sendEscPosBytes(QByteArray(20'000, 'x'), &receiver, [&](bool ok) { sent = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent.has_value(); }, 5000));
    EXPECT_TRUE(*sent);
    EXPECT_EQ(link->connects, QStringList{"AA:AA"});
    ASSERT_EQ(link->writes.size(), 3);
    EXPECT_EQ(link->writes[0].size(), 8192);
    EXPECT_EQ(link->writes[1].size(), 8192);
    EXPECT_EQ(link->writes[2].size(), 3616);
    EXPECT_EQ(link->writeAddresses, QStringList({"AA:AA", "AA:AA", "AA:AA"}));
}

TEST_F(ThermalPrinter, TwoBluetoothPrintsNeverInterleave) {
    useBluetooth("AA:AA");
    // The delay keeps the first job waiting on its chunks while the second is already queued, the
    // moment at which the two could mix.
    link->writeDelayMs = 5;
    int done = 0;
    QObject receiver;
    ThermalPrinterService::instance().sendEscPosBytes(QByteArray(10'000, 'a'), &receiver, [&](bool) { ++done; });
    ThermalPrinterService::instance().sendEscPosBytes(QByteArray(10'000, 'b'), &receiver, [&](bool) { ++done; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done == 2; }, 5000));
    // Each job of 10,000 bytes makes two chunks, 8192 and 1808. Both chunks of the first job must
    // come before either of the second, since mixed chunks would garble both receipts.
    ASSERT_EQ(link->writes.size(), 4);
    EXPECT_EQ(link->writes[0].at(0), 'a');
    EXPECT_EQ(link->writes[1].at(0), 'a');
    EXPECT_EQ(link->writes[2].at(0), 'b');
    EXPECT_EQ(link->writes[3].at(0), 'b');
    EXPECT_EQ(link->connects.size(), 1) << "the open link is reused";
}

TEST_F(ThermalPrinter, BluetoothFailureMessageAndScan) {
    useBluetooth("AA:AA");
    link->connectOk = false;
    // The interface is English, yet the text expected below is French: this message does not
    // follow the language, unlike the network one.
    LocaleController::instance().setFromApiCode("en_US", false);
    EXPECT_EQ(print("<div class=\"title\">x</div>"),
              ReceiptPrintResult::failure(
                  "Connexion Bluetooth échouée. Vérifiez l'appairage Windows et relancez un ticket test."));

    // Alpha has no address and is left out, the spaces around Caisse and 44 are trimmed, and the
    // nameless device is listed as Imprimante. The order is not plain alphabetical: Caisse and Zed
    // XP-58 come ahead of Imprimante and JBL Speaker, with each pair sorted by name.
    link->paired = {{"JBL Speaker", "11"}, {"", "22"}, {"Zed XP-58", "33"}, {"Alpha", ""}, {"  Caisse ", " 44 "}};
    std::optional<ThermalPrinterScanResult> scan;
    QObject receiver;
    ThermalPrinterService::instance().scanBluetoothPrinters(&receiver, [&](ThermalPrinterScanResult r) { scan = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.has_value(); }, 2000));
    EXPECT_EQ(scan->devices, (QList<ThermalPrinterDevice>{{"Caisse", "44"}, {"Zed XP-58", "33"}, {"Imprimante", "22"},
                                                          {"JBL Speaker", "11"}}));
    EXPECT_FALSE(scan->message);

    link->permission = false;
    // Cleared so that the wait below ends on the second answer and not on the one left from the
    // first scan.
    scan.reset();
    ThermalPrinterService::instance().scanBluetoothPrinters(&receiver, [&](ThermalPrinterScanResult r) { scan = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return scan.has_value(); }, 2000));
    // The fake still has paired devices, so the empty list comes from the refused permission
    // alone.
    EXPECT_TRUE(scan->devices.isEmpty());
    EXPECT_EQ(scan->message, "Activez le Bluetooth Windows et autorisez Corvanta.");
}

TEST_F(ThermalPrinter, CashDrawerRules) {
    // Opens the drawer and waits for the answer. No answer within 10 seconds marks the test failed
    // and counts as not opened.
    auto open = [](const std::optional<PosHardwareSettings>& s) {
        std::optional<bool> r;
        QObject receiver;
        CashDrawerService::instance().openDrawer(s, &receiver, [&](bool ok) { r = ok; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 10000));
        return r.value_or(false);
    };
    LoopbackReceiptPrinter printer;
    useNetwork(printer.port());
    PosHardwareSettings s;
    EXPECT_FALSE(open(s)) << "drawer disabled";
    // Gives a stray connection time to arrive; without turning the event loop, the check below
    // would pass even if one had been made.
    QTest::qWait(50);
    EXPECT_TRUE(printer.received.isEmpty()) << "the printer is not touched";
    s.cashDrawer.enabled = true;
    s.cashDrawer.drawerPin = 7; // anything but 5 drives pin 2
    EXPECT_TRUE(open(s));
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.closed == 1; }, 5000));
    EXPECT_BYTES(printer.received, hexBytes("1B 40 1B 70 30 33 30"));

    // No settings given: the enterprise's hardware settings as the backend client holds them.
    PosHardwareSettings five;
    five.cashDrawer.enabled = true;
    five.cashDrawer.drawerPin = 5;
    // The fixture removed the hook that fetches these settings, so this cached copy is what a call
    // without settings finds.
    PosApi::setCachedPosHardwareSettings(five);
    // The bytes pile up across connections, so they are cleared before the next pulse. The count
    // of closed connections is not, which is why the wait below expects 2.
    printer.received.clear();
    EXPECT_TRUE(open(std::nullopt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return printer.closed == 2; }, 5000));
    EXPECT_BYTES(printer.received, hexBytes("1B 40 1B 70 31 33 30"));
    // The cached copy outlives the test, so it is emptied again.
    PosApi::setCachedPosHardwareSettings(std::nullopt);

    // No receipt printer: nothing to pulse.
    ThermalPrinterService::instance().saveConfig(ThermalPrinterConfig{});
    // The drawer is still enabled in these settings; the refusal comes only from the missing
    // receipt printer.
    EXPECT_FALSE(open(s));

    // After a sale: only a cash payment opens the drawer under "cash_sale".
    useNetwork(printer.port());
    std::optional<bool> r;
    QObject receiver;
    // The drawer is enabled and the printer reachable, so the payment method decides. The callback
    // must still answer, with false, when the drawer stays shut.
    CashDrawerService::instance().openIfConfigured("card", s, &receiver, [&](bool ok) { r = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return r.has_value(); }, 2000));
    EXPECT_FALSE(*r);
}
