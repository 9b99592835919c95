/*
 * Drives the thermal and A4 printer settings sheets the way a cashier would: each test opens a
 * sheet in a window, clicks and types into widgets found by object name, then checks the snack
 * text, whether the sheet is still open and the JSON left in the preferences. The services behind
 * the sheets are singletons, so the fixtures reset them around each test and set the employee id
 * to 42, which the preference keys end with. Bluetooth and the system print dialog are replaced by
 * fakes, while network printing goes over real loopback sockets. Answers mostly arrive through the
 * event loop, so outcomes are waited for, not read at once. The last test checks the address rule
 * on its own.
 */
#include "services/printing/raw_tcp_sender.h"
#include "pos_sheets/pos_sheets_support.h"

#include "app/theme/corvanta_fonts.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/printing/a4_printer_settings_sheet.h"
#include "app/widgets/printing/thermal_printer_settings_sheet.h"
#include "services/printing/print_platform.h"
#include "core/prefs/preferences.h"
#include "core/locale/locale_controller.h"
#include "services/printing/thermal_printer_service.h"

#include <QFontMetrics>
#include <QJsonDocument>
#include <QSlider>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A receipt printer on loopback that keeps every byte it receives.
class SheetLoopbackPrinter : public QObject {
public:
    SheetLoopbackPrinter() {
        // Port 0 lets the system pick a free port; port() then tells the test which one to
        // configure.
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                // Bytes from successive connections are appended to one buffer with nothing
                // between them.
                connect(s, &QTcpSocket::readyRead, this, [this, s] { received += s->readAll(); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    int port() const { return server_.serverPort(); }
    QByteArray received;

private:
    QTcpServer server_;
};

// A Bluetooth link that does not connect or write: both report false. Only the permission and the
// paired list can be set by a test, and the answers come on a later turn of the event loop, so the
// sheet has to cope with waiting.
class SheetFakeLink : public BluetoothPrinterLink {
public:
    bool isConnected() const override { return false; }
    QString connectedAddress() const override { return {}; }
    void connectTo(const QString&, std::function<void(bool)> done) override {
        QTimer::singleShot(0, [done] { done(false); });
    }
    void disconnectLink() override {}
    void write(const QByteArray&, std::function<void(bool)> done) override {
        QTimer::singleShot(0, [done] { done(false); });
    }
    void pairedDevices(std::function<void(QList<ThermalPrinterDevice>)> done) override {
        // The list is copied when the scan asks for it, so a test must fill `paired` before it
        // clicks Scan.
        QTimer::singleShot(0, [done, d = paired] { done(d); });
    }
    void requestPermission(std::function<void(bool)> done) override {
        QTimer::singleShot(0, [done, p = permission] { done(p); });
    }
    bool permission = true;
    QList<ThermalPrinterDevice> paired;
};

class ThermalPrinterSheet : public PosSheetsTest {
protected:
    void SetUp() override {
        PosSheetsTest::SetUp();
        PrintingBackend::resetForTesting();
        // Must follow the backend reset and agree with the key read in stored(), which ends in 42;
        // with another id the tests would look under the wrong key.
        PrintingBackend::instance().employeeId = [] { return qint64(42); };
        auto& s = ThermalPrinterService::instance();
        s.resetForTesting();
        auto fake = std::make_unique<SheetFakeLink>();
        // Taken before the move, because the service owns the link afterwards. Tests use this
        // pointer to set permission and paired devices.
        link = fake.get();
        s.setBluetoothLinkForTesting(std::move(fake));
        // No Bluetooth pauses, so the tests don't wait for real hardware timings.
        s.setBluetoothDelaysForTesting(0, 0);
        s.setNetworkTimeoutsForTesting(2000, 4000);
    }
    void TearDown() override {
        ThermalPrinterService::instance().resetForTesting();
        PosSheetsTest::TearDown();
    }
    static QJsonObject stored() {
        // Reads the raw preference instead of going through the config class, so the key and the
        // field names are tested too. A missing entry gives an empty object, which is what the
        // refusal tests look for.
        const auto text = Preferences::instance().getString("corvanta_thermal_printer_v1_42");
        return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
    }
    static void storeConfig(const ThermalPrinterConfig& c) { ThermalPrinterConfig::save(c); }
    static void click(QWidget* w) {
        // ASSERT_NE returns from this helper only. The calling test goes on after a missing
        // widget, with the failure recorded.
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        // Runs what the click has queued, but once only; slower results such as a sent ticket
        // still need a QTRY wait in the test.
        QApplication::processEvents();
    }
    static void setText(QLineEdit* edit, const QString& text) {
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
    }
    SheetFakeLink* link = nullptr;
};

TEST_F(ThermalPrinterSheet, OpensOnTheDefaultsWithoutAStoredPrinter) {
    SheetWindow win(1280, 720);
    ThermalPrinterSettingsSheet::open(win.page);
    win.settle();
    auto* sheet = win.find<ThermalPrinterSettingsSheet>("thermalPrinterSheet");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->workingConfig().mode, ThermalPrinterMode::system);
    EXPECT_TRUE(win.find("thermalModeSystem")->property("selected").toBool());
    EXPECT_EQ(win.find<QLineEdit>("thermalPort")->text(), "9100");
    EXPECT_EQ(win.find<QLineEdit>("thermalHost")->text(), "");
    EXPECT_EQ(win.find<CorvantaText>("thermalPaperText")->text(), "Paper: 80 mm");
    // The thermal sheet offers no test button in system mode, unlike the A4 sheet, which shows one
    // there.
    EXPECT_FALSE(win.find("thermalTest")->isVisible());
    EXPECT_TRUE(win.find("thermalSystemCard")->isVisible());
    EXPECT_FALSE(win.find("thermalNetworkCard")->isVisible());
}

TEST_F(ThermalPrinterSheet, SavesTheNetworkPrinterForTheEmployeeAndCloses) {
    struct PortCase {
        QString typed;
        int saved;
    };
    // Blanks around the port are dropped, and text that is no number falls back to 9100 instead of
    // blocking the save.
    for (const PortCase& c : {PortCase{"9100", 9100}, PortCase{" 9101 ", 9101}, PortCase{"abc", 9100}}) {
        SCOPED_TRACE(c.typed.toStdString());
        // Both the stored entry and the service's state must go, or the printer saved by the
        // previous round would be what this sheet opens on.
        Preferences::instance().remove("corvanta_thermal_printer_v1_42");
        ThermalPrinterService::instance().resetForTesting();
        SheetWindow win(1280, 720);
        ThermalPrinterSettingsSheet::open(win.page);
        win.settle();
        click(win.find("thermalModeNetwork"));
        EXPECT_TRUE(win.find("thermalNetworkCard")->isVisible());
        setText(win.find<QLineEdit>("thermalHost"), " 192.168.1.50 ");
        setText(win.find<QLineEdit>("thermalPort"), c.typed);
        win.find<QSlider>("thermalPaper")->setValue(58);
        // The label follows the slider at once, before anything is saved.
        EXPECT_EQ(win.find<CorvantaText>("thermalPaperText")->text(), "Paper: 58 mm");
        click(win.find("thermalSave"));
        win.settle();
        // The whole object is compared, so an extra, missing or renamed field fails too. Bluetooth
        // is written as null when no device was chosen, and the host is stored without its blanks.
        const QJsonObject expected = QJsonDocument::fromJson(
            QStringLiteral(R"({"mode":"network","bluetooth":null,"network_host":"192.168.1.50","network_port":%1,)"
                           R"("paper_width_mm":58})")
                .arg(c.saved)
                .toUtf8()).object();
        EXPECT_EQ(stored(), expected);
        EXPECT_EQ(win.top(), nullptr) << "the sheet closes after saving";
        EXPECT_EQ(win.snack(), "Printer saved");
    }
}

TEST_F(ThermalPrinterSheet, RefusesAnIncompleteChoiceAndSavesNothing) {
    struct RefusalCase {
        const char* mode;
        QString host;
        QString refusal; // empty: saved
    };
    // The first row gives a valid host but no device, so a filled network field doesn't make up
    // for a missing Bluetooth choice. The system row needs neither and is saved.
    const RefusalCase cases[] = {
        {"thermalModeBluetooth", "10.0.0.1", "Select a printer from the list after scanning"},
        {"thermalModeNetwork", "   ", "Enter the WiFi printer IP address"},
        // Not an address (the system would read "000134" as 0.0.0.92), not a host name.
        {"thermalModeNetwork", "000134", "Invalid IP address or host name"},
        {"thermalModeNetwork", "192.168.1", "Invalid IP address or host name"},
        {"thermalModeNetwork", "10.0.0.300", "Invalid IP address or host name"},
        {"thermalModeNetwork", "imprimante caisse", "Invalid IP address or host name"},
        {"thermalModeSystem", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Preferences::instance().remove("corvanta_thermal_printer_v1_42");
        ThermalPrinterService::instance().resetForTesting();
        SheetWindow win(800, 600);
        ThermalPrinterSettingsSheet::open(win.page);
        win.settle();
        click(win.find(c.mode));
        setText(win.find<QLineEdit>("thermalHost"), c.host);
        // No row is refused because of this port: the messages are about the device or the host,
        // and the system row is saved with it.
        setText(win.find<QLineEdit>("thermalPort"), "x");
        click(win.find("thermalSave"));
        win.settle();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(stored().value("mode").toString(), "system");
            EXPECT_EQ(stored().value("network_host").toString(), c.host.trimmed());
            EXPECT_EQ(win.top(), nullptr);
        } else {
            // A refusal must leave the preferences untouched and the sheet open, so the user can
            // correct the entry.
            EXPECT_TRUE(stored().isEmpty());
            EXPECT_NE(win.top(), nullptr);
            EXPECT_EQ(win.snack(), c.refusal);
        }
    }
}

TEST_F(ThermalPrinterSheet, AChosenDeviceIsSavedAtOnceAndSurvivesAClose) {
    link->paired = {{"XP-58 Kitchen", "AA:BB:CC:00:11:22"}, {"MTP-80", "AA:BB:CC:00:11:33"}};
    SheetWindow win(1280, 720);
    ThermalPrinterSettingsSheet::open(win.page);
    win.settle();
    click(win.find("thermalModeBluetooth"));
    EXPECT_NE(win.find("thermalDevicesEmpty"), nullptr);
    EXPECT_FALSE(win.find("thermalTest")->isVisible());
    click(win.find("thermalScan"));
    // The fake answers through the event loop, so the rows appear some time after the click. The
    // wait is for row 1, the second device if the rows count from 0.
    QTRY_VERIFY_WITH_TIMEOUT(win.find("thermalDevice1") != nullptr, 5000);
    QWidget* mtp = nullptr;
    // Picks the row by its accessible name, so the test does not depend on the order in which the
    // devices are listed.
    for (auto* row : win.top()->findChildren<CorvantaTapBox*>())
        if (row->objectName().startsWith("thermalDevice") && row->accessibleName() == "MTP-80") mtp = row;
    click(mtp);
    win.settle();
    // Save has not been pressed: choosing the row is enough to store both the mode and the
    // address, and it also makes the test button appear.
    EXPECT_EQ(stored().value("mode").toString(), "bluetooth");
    EXPECT_EQ(stored().value("bluetooth").toObject().value("address").toString(), "AA:BB:CC:00:11:33");
    EXPECT_TRUE(win.find("thermalTest")->isVisible());
    EXPECT_NE(win.top(), nullptr) << "a device choice keeps the sheet open";
    click(win.find("thermalHeaderClose"));
    win.settle();
    EXPECT_EQ(win.top(), nullptr);
    // Loaded afresh from the preferences, so closing by the header button has not undone the
    // choice.
    EXPECT_EQ(ThermalPrinterConfig::load().bluetooth->name, "MTP-80");
}

TEST_F(ThermalPrinterSheet, ABluetoothTestWithoutPermissionSaysSoAfterSaving) {
    link->permission = false;
    ThermalPrinterConfig c;
    c.mode = ThermalPrinterMode::bluetooth;
    c.bluetooth = ThermalPrinterDevice{"XP-58", "AA:BB"};
    storeConfig(c);
    SheetWindow win(1280, 720);
    ThermalPrinterSettingsSheet::open(win.page);
    win.settle();
    // This change is not saved by hand. That 60 is stored further down shows that the test button
    // saves the form before it asks for permission.
    win.find<QSlider>("thermalPaper")->setValue(60);
    click(win.find("thermalTest"));
    QTRY_COMPARE_WITH_TIMEOUT(win.snack(), QString("Allow Bluetooth in the computer's settings, then scan again."), 5000);
    EXPECT_EQ(stored().value("paper_width_mm").toInt(), 60);
    // A failed test must give the button back, or the user could not retry after allowing
    // Bluetooth.
    EXPECT_TRUE(win.find("thermalTest")->isEnabled());
}

TEST_F(ThermalPrinterSheet, TheTestTicketReachesTheNetworkPrinterAndEndsWithTheCut) {
    SheetLoopbackPrinter printer;
    ThermalPrinterConfig c;
    c.mode = ThermalPrinterMode::network;
    c.networkHost = "127.0.0.1";
    c.networkPort = printer.port();
    // An odd width on purpose: the slider moves in steps of 2 mm, so rounding on opening or
    // testing would turn 79 into 78 or 80.
    c.paperWidthMm = 79;
    storeConfig(c);
    SheetWindow win(1280, 720);
    ThermalPrinterSettingsSheet::open(win.page);
    win.settle();
    // A stored width off the 2 mm stops is shown as it is.
    EXPECT_EQ(win.find<CorvantaText>("thermalPaperText")->text(), "Paper: 79 mm");
    ASSERT_TRUE(win.find("thermalTest")->isVisible());
    click(win.find("thermalTest"));
    // Checked straight after the click, before waiting for the outcome, since the button is given
    // back once the sending ends.
    EXPECT_FALSE(win.find("thermalTest")->isEnabled()) << "busy while the ticket is sent";
    QTRY_COMPARE_WITH_TIMEOUT(win.snack(), QString("Test receipt sent to the printer"), 10000);
    // The last bytes may still be on their way when the sender reports success.
    QTRY_VERIFY_WITH_TIMEOUT(printer.received.endsWith(QByteArray::fromHex("0A0A0A0A0A1D5630")), 5000);
    EXPECT_NE(win.top(), nullptr) << "the test keeps the sheet open";
    // The test has saved the form, and the width went through unrounded.
    EXPECT_EQ(stored().value("paper_width_mm").toInt(), 79);

    // A printer that has gone: the failure text, the button usable again.
    const int port = printer.port();
    // Listening on a free port and closing it again gives a port number that nobody answers on, so
    // the connection fails without a made-up number that might be in use.
    QTcpServer gone;
    ASSERT_TRUE(gone.listen(QHostAddress::LocalHost, 0));
    const int deadPort = gone.serverPort();
    gone.close();
    ASSERT_NE(deadPort, port);
    setText(win.find<QLineEdit>("thermalPort"), QString::number(deadPort));
    click(win.find("thermalTest"));
    // Both conditions are needed: the success text of the first ticket may still be showing, and
    // the button alone does not tell which message is up.
    QTRY_VERIFY_WITH_TIMEOUT(win.find("thermalTest")->isEnabled() && win.snack() != "Test receipt sent to the printer",
                             10000);
    EXPECT_FALSE(win.snack().isEmpty());
    // The new port is stored although the ticket failed, because saving comes before sending.
    EXPECT_EQ(stored().value("network_port").toInt(), deadPort);
}

TEST_F(ThermalPrinterSheet, Screenshots) {
    ThermalPrinterConfig c;
    c.mode = ThermalPrinterMode::network;
    c.networkHost = "192.168.1.50";
    storeConfig(c);
    struct ShotSize {
        int w, h;
        const char* name;
    };
    // A wide, a small and a phone-narrow window, each with its own sheet, so the layout can be
    // looked at in all three. An empty result from saveScreenshot counts as a failure.
    for (const auto& s : {ShotSize{1280, 720, "thermal_printer_sheet_1280x720"}, ShotSize{800, 600, "thermal_printer_sheet_800x600"},
                          ShotSize{400, 720, "thermal_printer_sheet_400"}}) {
        SheetWindow win(s.w, s.h);
        ThermalPrinterSettingsSheet::open(win.page);
        win.settle();
        EXPECT_FALSE(saveScreenshot(win.window.get(), s.name).isEmpty());
    }
}

// The sheets speak of the computer the till runs on, not of phones, in every language.
TEST_F(ThermalPrinterSheet, BothSheetsSpeakOfTheComputerInEveryLanguage) {
    // Matched as case-sensitive parts of the text, so "iOS" is also found inside a longer word.
    const QStringList phoneWords{"iOS", "iPhone", "Android", "AirPrint", "Réglages", "popup"};
    for (const char* lang : {"fr", "en", "tr"}) {
        SCOPED_TRACE(lang);
        LocaleController::instance().setFromApiCode(lang, false);
        for (bool a4 : {false, true}) {
            SheetWindow win(1280, 720);
            if (a4) A4PrinterSettingsSheet::open(win.page);
            else ThermalPrinterSettingsSheet::open(win.page);
            win.settle();
            QStringList texts;
            for (auto* t : win.window->findChildren<CorvantaText*>()) texts << t->text();
            // With no texts at all the word checks below would pass without having tested
            // anything.
            ASSERT_FALSE(texts.isEmpty());
            // The texts are joined with a bar so that the end of one and the start of the next
            // can't form a listed word.
            for (const QString& w : phoneWords)
                EXPECT_FALSE(texts.join(u'|').contains(w)) << w.toStdString() << " in " << texts.join(u'|').toStdString();
        }
    }
    // The locale is shared by the process, and the other tests compare English messages.
    LocaleController::instance().setFromApiCode("en", false);
}

// The system print dialog, answering as told.
class SheetPrintPlatform : public PrintPlatform {
public:
    bool isPrintingAvailable() const override { return true; }
    void printPdf(const QString&, const QByteArray& pdf, const ReceiptPageFormat&, Answer done) override {
        // Keeps the document itself, so a test can check both that the dialog was used and what it
        // was given.
        printed.append(pdf);
        // The answer is copied at the time of the call, so a test must set it before it clicks the
        // test button.
        QTimer::singleShot(0, [done, a = answer] { done(a); });
    }
    void sharePdf(const QByteArray&, const QString&, Answer done) override { done(false); }
    void shareFile(const QString&, const QString&, const QString&, const QString&, Answer dismissed) override {
        dismissed(true);
    }
    // True means printed, false dismissed by the user, and nullopt that the dialog failed.
    std::optional<bool> answer = true;
    QList<QByteArray> printed;
};

class A4PrinterSheet : public PosSheetsTest {
protected:
    void SetUp() override {
        PosSheetsTest::SetUp();
        PrintingBackend::resetForTesting();
        // Set after the backend reset, for the same reason as in the thermal fixture: stored()
        // reads the A4 key that ends in 42.
        PrintingBackend::instance().employeeId = [] { return qint64(42); };
        A4PrinterService::instance().resetForTesting();
        A4PrinterService::instance().setNetworkTimeoutsForTesting(2000, 4000);
        auto fake = std::make_unique<SheetPrintPlatform>();
        // PrintPlatform owns the fake after the move; this pointer is for use inside the test and
        // not after TearDown has replaced the fake.
        platform = fake.get();
        PrintPlatform::setForTesting(std::move(fake));
    }
    void TearDown() override {
        PrintPlatform::setForTesting(nullptr);
        A4PrinterService::instance().resetForTesting();
        PosSheetsTest::TearDown();
    }
    static QJsonObject stored() {
        // A separate key from the thermal printer's, so the two settings don't overwrite each
        // other. An absent entry reads as an empty object.
        const auto text = Preferences::instance().getString("corvanta_a4_printer_v1_42");
        return text ? QJsonDocument::fromJson(text->toUtf8()).object() : QJsonObject();
    }
    static void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    }
    SheetPrintPlatform* platform = nullptr;
};

TEST_F(A4PrinterSheet, OpensOnTheSystemModeWithTheTestButton) {
    SheetWindow win(1280, 720);
    A4PrinterSettingsSheet::open(win.page);
    win.settle();
    EXPECT_TRUE(win.find("a4ModeSystem")->property("selected").toBool());
    EXPECT_EQ(win.find<QLineEdit>("a4Port")->text(), "9100");
    EXPECT_EQ(win.find<QLineEdit>("a4Host")->text(), "");
    EXPECT_EQ(win.find<QLineEdit>("a4Name")->text(), "");
    EXPECT_TRUE(win.find("a4Test")->isVisible());
    EXPECT_TRUE(win.find("a4SystemCard")->isVisible());
}

TEST_F(A4PrinterSheet, SavesWhatWasTypedEvenAfterSwitchingBackToSystem) {
    struct A4SaveCase {
        const char* finalMode;
        QString host, port, name;
        QString refusal;          // empty: saved and closed
        QJsonObject expected;     // the stored fields checked
    };
    // The second row types a host and then goes back to system: the host is kept, "abc" becomes
    // port 9100 and a blank name is stored as an empty label. The third and fourth are refused for
    // the host, whatever the port and name say.
    const A4SaveCase cases[] = {
        {"a4ModeNetwork", " 10.0.0.7 ", " 9101 ", "  Bureau  ", "",
         {{"mode", "network"}, {"network_host", "10.0.0.7"}, {"network_port", 9101}, {"label", "Bureau"}}},
        {"a4ModeSystem", "10.0.0.7", "abc", "   ", "",
         {{"mode", "system"}, {"network_host", "10.0.0.7"}, {"network_port", 9100}, {"label", ""}}},
        {"a4ModeNetwork", "  ", "9100", "HP", "Enter the WiFi printer IP address", {}},
        {"a4ModeNetwork", "000134", "9100", "HP", "Invalid IP address or host name", {}},
        {"a4ModeNetwork", " printer-2.local ", "9100", "HP", "",
         {{"mode", "network"}, {"network_host", "printer-2.local"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.host.toStdString() + "/" + c.finalMode);
        Preferences::instance().remove("corvanta_a4_printer_v1_42");
        A4PrinterService::instance().resetForTesting();
        SheetWindow win(800, 600);
        A4PrinterSettingsSheet::open(win.page);
        win.settle();
        // The fields are filled while network is selected, and the mode to be saved is clicked
        // afterwards, so the test sees whether switching loses what was typed.
        click(win.find("a4ModeNetwork"));
        win.find<QLineEdit>("a4Host")->setText(c.host);
        win.find<QLineEdit>("a4Port")->setText(c.port);
        win.find<QLineEdit>("a4Name")->setText(c.name);
        click(win.find(c.finalMode));
        click(win.find("a4Save"));
        win.settle();
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(stored().isEmpty());
            EXPECT_EQ(win.snack(), c.refusal);
            EXPECT_NE(win.top(), nullptr);
            continue;
        }
        // Compares the fields listed in the row and no others; further fields in the stored object
        // don't fail the test.
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(stored().value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(win.top(), nullptr);
        EXPECT_EQ(win.snack(), "Printer saved");
    }
}

TEST_F(A4PrinterSheet, TheTestSavesFirstAndReportsItsOutcome) {
    struct A4TestCase {
        std::optional<bool> dialogAnswer;
        QString snack;
    };
    // The system dialog printed, was dismissed (nothing said), or failed.
    const A4TestCase cases[] = {
        {true, "Test receipt sent to the printer"},
        {false, ""},
        {std::nullopt, ""},
    };
    for (const auto& c : cases) {
        Preferences::instance().remove("corvanta_a4_printer_v1_42");
        A4PrinterService::instance().resetForTesting();
        // Set before the click, since the fake copies its answer when printPdf is called. The list
        // is cleared so that the count of 1 below belongs to this round.
        platform->answer = c.dialogAnswer;
        platform->printed.clear();
        SheetWindow win(1280, 720);
        A4PrinterSettingsSheet::open(win.page);
        win.settle();
        win.find<QLineEdit>("a4Name")->setText("Office");
        click(win.find("a4Test"));
        // Read without waiting for the dialog's answer: the form has to be stored before the
        // outcome is known, so even a dismissed or failed print keeps it.
        EXPECT_EQ(stored().value("mode").toString(), "system");
        EXPECT_EQ(stored().value("label").toString(), "Office");
        QTRY_VERIFY_WITH_TIMEOUT(win.find("a4Test")->isEnabled(), 10000);
        // An ASSERT, because first() on the next line needs an entry.
        ASSERT_EQ(platform->printed.size(), 1);
        EXPECT_TRUE(looksLikePdf(platform->printed.first()));
        // A dismissed dialog must leave the snack empty. For a failure the exact wording is left
        // open and only its presence is checked.
        if (c.dialogAnswer.has_value()) EXPECT_EQ(win.snack(), c.snack);
        else EXPECT_FALSE(win.snack().isEmpty()) << "a failed dialog says so";
        EXPECT_NE(win.top(), nullptr);
    }
}

TEST_F(A4PrinterSheet, TheNetworkTestSendsThePdfToThePrinter) {
    SheetLoopbackPrinter printer;
    SheetWindow win(1280, 720);
    A4PrinterSettingsSheet::open(win.page);
    win.settle();
    click(win.find("a4ModeNetwork"));
    win.find<QLineEdit>("a4Host")->setText("127.0.0.1");
    win.find<QLineEdit>("a4Port")->setText(QString::number(printer.port()));
    click(win.find("a4Test"));
    QTRY_COMPARE_WITH_TIMEOUT(win.snack(), QString("Test receipt sent to the printer"), 10000);
    // The sender may report success before the loopback side has read the data, so this waits on
    // its own. The stream starts with the PDF signature: the document goes out as it is, with no
    // printer commands ahead of it.
    QTRY_VERIFY_WITH_TIMEOUT(printer.received.startsWith("%PDF"), 5000);
    // In network mode the system dialog must not be used as well, or the page would come out
    // twice.
    EXPECT_TRUE(platform->printed.isEmpty());
}

TEST_F(A4PrinterSheet, Screenshots) {
    A4PrinterConfig c;
    c.mode = A4PrinterMode::network;
    c.networkHost = "192.168.1.60";
    c.label = "Bureau";
    // Stored before the sheets open, so the pictures show filled-in network fields.
    A4PrinterConfig::save(c);
    struct A4ShotSize {
        int w, h;
        const char* name;
    };
    for (const auto& s : {A4ShotSize{1280, 720, "a4_printer_sheet_1280x720"}, A4ShotSize{800, 600, "a4_printer_sheet_800x600"},
                          A4ShotSize{400, 720, "a4_printer_sheet_400"}}) {
        SheetWindow win(s.w, s.h);
        A4PrinterSettingsSheet::open(win.page);
        win.settle();
        EXPECT_FALSE(saveScreenshot(win.window.get(), s.name).isEmpty());
    }
}

} // namespace

// Guards the layout of the network card: address and port on one row, with neither the port number
// nor its label squeezed.
TEST_F(ThermalPrinterSheet, TheNetworkPortFieldShowsItsWholeLabelAndPortBesideTheAddress) {
    ThermalPrinterConfig c;
    c.mode = ThermalPrinterMode::network;
    storeConfig(c);
    SheetWindow win(1280, 720);
    ThermalPrinterSettingsSheet::open(win.page);
    win.settle();
    auto* port = win.find<QLineEdit>("thermalPort");
    auto* host = win.find<QLineEdit>("thermalHost");
    ASSERT_NE(port, nullptr);
    ASSERT_TRUE(port->isVisible());
    // Side by side, and wide enough for "9100" whole.
    EXPECT_EQ(port->mapTo(win.window.get(), QPoint()).y(), host->mapTo(win.window.get(), QPoint()).y());
    // Measured with the field's own font plus 8 pixels for its margins, so the check holds
    // whatever font is in use.
    EXPECT_GE(port->width(), port->fontMetrics().horizontalAdvance(QStringLiteral("9100")) + 8);
    // Its label stays on one line.
    auto* label = port->parentWidget()->parentWidget()->findChild<CorvantaText*>();
    ASSERT_NE(label, nullptr);
    // Less than two line heights means one line: with a line of 18 pixels, a wrapped label would
    // need 36 and fail.
    EXPECT_LT(label->height(), QFontMetrics(corvantaBodyFont(13, QFont::DemiBold)).height() * 2);
    saveScreenshot(win.window.get(), "thermal_printer_sheet_network_1280x720");
}

// What the address field takes: addresses and host names, nothing the
// system would read as some other address.
TEST(PrinterAddress, AddressesAndHostNamesOnly) {
    // Blanks around the address are allowed, as are IPv6 in short form, hyphens inside a name and
    // a final dot.
    for (const char* good : {"192.168.1.50", " 10.0.0.7 ", "127.0.0.1", "localhost", "printer.local", "imprimante-caisse",
                             "epson-tm20.shop.example", "fe80::1", "::1", "2001:db8::42", "printer.local."})
        EXPECT_TRUE(isPrinterHostAddress(QString::fromLatin1(good))) << good;
    // Digits and dots alone must form a full four-part address with parts up to 255, so "134" and
    // "192.168.1" don't pass as host names. A scheme, a port, an underscore, an empty label or a
    // hyphen at either end is refused too.
    for (const char* bad : {"", "   ", "000134", "134", "192.168.1", "192.168.1.256", "1.2.3.4.5", "10.0.0.300", "-printer",
                            "printer-", "imprimante caisse", "printer_1", "a..b", "http://10.0.0.1", "10.0.0.1:9100", "::g"})
        EXPECT_FALSE(isPrinterHostAddress(QString::fromLatin1(bad))) << bad;
}
