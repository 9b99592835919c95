// The document, Bluetooth, barcode and keyring modules loaded as the program
// loads them: from their files in data/plugins, on first use, with the
// fallback and a warning when a file is missing.
#include "app/kit/qr_code.h"
#include "app/navigation/scan_camera_reader.h"
#include "app/pages/products/product_codes_display.h"
#include "app/widgets/printing/pdf_pages.h"
#include "app/widgets/printing/system_print_dialogs.h"
#include "core/platform/optional_module.h"
#include "core/platform/session_bus.h"
#include "core/prefs/preferences.h"
#include "services/printing/print_platform.h"
#include "services/printing/thermal_printer_service.h"
#include "services/secure_session_storage.h"
#include "support/await.h"
#include "support/gtest_qtry.h"
#include "support/test_environment.h"

#include <QFile>
#include <QLocalServer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

QStringList& moduleWarnings() {
    static QStringList w;
    return w;
}

void recordModuleWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) moduleWarnings() << text;
}

// Warnings said while it lives.
struct ModuleWarningLog {
    ModuleWarningLog() {
        moduleWarnings().clear();
        previous = qInstallMessageHandler(recordModuleWarning);
    }
    ~ModuleWarningLog() { qInstallMessageHandler(previous); }
    bool contains(const QString& part) const { return count(part) > 0; }
    int count(const QString& part) const {
        int n = 0;
        for (const QString& w : moduleWarnings())
            if (w.contains(part)) ++n;
        return n;
    }
    QtMessageHandler previous;
};

const char* const kLoadedModules[] = {OptionalModule::documents, OptionalModule::bluetoothPrinters, OptionalModule::barcodes};

std::optional<bool> bluetoothConnectResult(BluetoothPrinterLink& link, const QString& address) {
    std::optional<bool> result;
    link.connectTo(address, [&](bool ok) { result = ok; });
    (void)QTest::qWaitFor([&] { return result.has_value(); }, 5000);
    return result;
}

} // namespace

TEST(ModulesTest, EachModuleIsLoadedFromItsFileOnItsFirstUse) {
    OptionalModule::setDirectoryForTesting(QStringLiteral(CORVANTA_BIN_DIR "/data/plugins"));
    for (const char* m : kLoadedModules) EXPECT_FALSE(OptionalModule::isLoaded(m)) << m;

    // Barcodes: a QR code drawn and read back, and a product's bars.
    const QImage qr = KitQrCode::render(QStringLiteral("https://corvanta.test/r/Ünïcode-42"));
    ASSERT_FALSE(qr.isNull());
    EXPECT_TRUE(OptionalModule::isLoaded(OptionalModule::barcodes));
    CameraCodeReader reader({ScanCodeFormat::qrCode}, false);
    const QList<ScannedCode> codes = reader.read(qr);
    ASSERT_EQ(codes.size(), 1);
    EXPECT_EQ(codes[0].rawValue, QStringLiteral("https://corvanta.test/r/Ünïcode-42"));
    EXPECT_EQ(codes[0].format, ScanCodeFormat::qrCode);
    // EAN-13: 95 modules, starting and ending with the guard bars.
    const auto bars = ProductBarcodeSymbol::bars(QStringLiteral("4006381333931"));
    ASSERT_TRUE(bars.has_value());
    ASSERT_EQ(bars->size(), 95);
    EXPECT_EQ(bars->mid(0, 3), (QList<bool>{true, false, true}));

    // Documents: a two-page PDF shown in pages.
    EXPECT_FALSE(OptionalModule::isLoaded(OptionalModule::documents));
    const auto pdf = renderHtmlToPdf(QStringLiteral("<p>one</p><p style=\"page-break-before: always\">two</p>"),
                                     a4PageFormat(), {});
    ASSERT_TRUE(pdf.has_value());
    PdfPagesView* shown = createPdfPages({});
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(OptionalModule::isLoaded(OptionalModule::documents));
    // The widget is the view: deleting it releases everything.
    std::unique_ptr<QWidget> view(shown->widget());
    shown->load(*pdf);
    QTRY_VERIFY_WITH_TIMEOUT(shown->status() == PdfPagesView::Status::ready, 5000);
    EXPECT_EQ(shown->pageCount(), 2);
    EXPECT_NEAR(shown->pagePointSize(0).width(), 595, 2);

    // Bluetooth: a link that refuses what is not an address.
    auto link = createSystemBluetoothPrinterLink();
    EXPECT_TRUE(OptionalModule::isLoaded(OptionalModule::bluetoothPrinters));
    EXPECT_FALSE(link->isConnected());
    EXPECT_EQ(bluetoothConnectResult(*link, QStringLiteral("not an address")), false);
}

TEST(ModulesTest, AMissingModuleGivesTheFallbackAndSaysSo) {
    QTemporaryDir empty;
    OptionalModule::setDirectoryForTesting(empty.path());
    ModuleWarningLog log;

    EXPECT_TRUE(KitQrCode::render(QStringLiteral("https://corvanta.test")).isNull());
    EXPECT_FALSE(ProductBarcodeSymbol::bars(QStringLiteral("4006381333931")).has_value());
    CameraCodeReader reader({ScanCodeFormat::qrCode}, false);
    EXPECT_TRUE(reader.read(QImage(64, 64, QImage::Format_RGB32)).isEmpty());
    EXPECT_EQ(createPdfPages({}), nullptr);
    EXPECT_FALSE(pdfPagesUnavailableText().isEmpty());

    auto link = createSystemBluetoothPrinterLink();
    EXPECT_EQ(bluetoothConnectResult(*link, QStringLiteral("00:11:22:33:44:55")), false);
    std::optional<QList<ThermalPrinterDevice>> devices;
    link->pairedDevices([&](QList<ThermalPrinterDevice> d) { devices = d; });
    QTRY_VERIFY(devices.has_value());
    EXPECT_TRUE(devices->isEmpty());

    // Printing through the system's dialog fails as a failed facility does.
    installSystemPrintDialogs();
    const auto pdf = renderHtmlToPdf(QStringLiteral("<p>Reçu</p>"), a4PageFormat(), {});
    ASSERT_TRUE(pdf.has_value());
    std::optional<std::optional<bool>> printed;
    PrintDialogs::instance().print(QStringLiteral("Reçu"), *pdf, a4PageFormat().pageLayout(),
                                   [&](std::optional<bool> answer) { printed = answer; });
    QTRY_VERIFY(printed.has_value());
    EXPECT_EQ(*printed, std::nullopt);
    for (const char* m : kLoadedModules) {
        EXPECT_FALSE(OptionalModule::isLoaded(m)) << m;
        EXPECT_TRUE(log.contains(QStringLiteral("module %1 is missing").arg(QLatin1String(m)))) << m;
    }
}

namespace {
using Store = SecureSessionStorage;
const QString kTestService = QStringLiteral("Corvanta module tests");

std::optional<QString> readSecret(const QString& key) {
    return awaitForReceiver<std::optional<QString>>(
               [&](QObject* r, auto done) { Store::instance().read(key, r, std::move(done)); })
        .value_or(std::nullopt);
}

bool writeSecret(const QString& key, const QString& value) {
    return awaitForReceiver<bool>([&](QObject* r, auto done) { Store::instance().write(key, value, r, std::move(done)); })
        .value_or(false);
}

// Back to the in-memory store of the other tests, whatever happened.
struct KeyringStoreForTest {
    KeyringStoreForTest() { Store::instance().useKeyringForTesting(kTestService); }
    ~KeyringStoreForTest() { Store::instance().useInMemoryStoreForTesting(); }
};

// The session bus's variables as a desktop session sets them, put back as they were.
struct SessionBusEnvironment {
    SessionBusEnvironment(const QByteArray& address, const QByteArray& runtimeDir)
        : address_(qgetenv("DBUS_SESSION_BUS_ADDRESS")), hadAddress_(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS")),
          runtime_(qgetenv("XDG_RUNTIME_DIR")), hadRuntime_(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        set("DBUS_SESSION_BUS_ADDRESS", address);
        set("XDG_RUNTIME_DIR", runtimeDir);
    }
    ~SessionBusEnvironment() {
        set("DBUS_SESSION_BUS_ADDRESS", hadAddress_ ? std::optional(address_) : std::nullopt);
        set("XDG_RUNTIME_DIR", hadRuntime_ ? std::optional(runtime_) : std::nullopt);
    }

private:
    static void set(const char* name, const std::optional<QByteArray>& value) {
        if (value && !value->isEmpty()) qputenv(name, *value);
        else qunsetenv(name);
    }
    QByteArray address_;
    bool hadAddress_;
    QByteArray runtime_;
    bool hadRuntime_;
};

// A session bus address, the session's own or one where no bus answers: the
// keyring module is asked either way.
struct SomeSessionBus {
    QTemporaryDir runtime;
    SessionBusEnvironment env{qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
                                  ? "unix:path=" + runtime.filePath(QStringLiteral("no-bus")).toUtf8()
                                  : qgetenv("DBUS_SESSION_BUS_ADDRESS"),
                              qgetenv("XDG_RUNTIME_DIR")};
};
} // namespace

TEST(ModulesTest, TheKeyringIsReachedOnlyThroughASessionBusThatRuns) {
    QTemporaryDir runtime;
    const QByteArray folder = runtime.path().toUtf8();
    QTemporaryDir withSocket;
    QLocalServer bus;
    ASSERT_TRUE(bus.listen(withSocket.filePath(QStringLiteral("bus"))));
    QTemporaryDir withFile;
    QFile plain(withFile.filePath(QStringLiteral("bus")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct {
        const char* what;
        QByteArray address, runtimeDir;
        bool reachable;
    } cases[] = {
        {"the session's address", "unix:path=/run/user/1000/bus", folder, true},
        {"the bus socket of a systemd session", {}, withSocket.path().toUtf8(), true},
        {"a file that is no socket", {}, withFile.path().toUtf8(), false},
        {"a runtime folder without a bus", {}, folder, false},
        {"neither", {}, {}, false},
    };
    for (const auto& c : cases) {
        SessionBusEnvironment env(c.address, c.runtimeDir);
        EXPECT_EQ(sessionBusReachable(), c.reachable) << c.what;
    }
}

// A desktop without a session bus: the keyring libraries are never loaded
// (they would launch a bus of their own before failing, on the way to the
// sign-in card), and the session lasts for the process as without a keyring.
TEST(ModulesTest, WithoutASessionBusTheKeyringModuleIsNotLoadedAndTheSessionLastsForTheProcess) {
    // A folder of its own, so a module loaded by another test counts for nothing.
    QTemporaryDir plugins;
    ASSERT_TRUE(QFile::copy(QStringLiteral(CORVANTA_BIN_DIR "/data/plugins/corvanta_keyring.so"),
                            plugins.filePath(QStringLiteral("corvanta_keyring.so"))));
    OptionalModule::setDirectoryForTesting(plugins.path());
    QTemporaryDir runtime;
    SessionBusEnvironment noBus({}, runtime.path().toUtf8());
    KeyringStoreForTest keyringStore;
    QSignalSpy told(&Store::instance(), &Store::sessionPersistenceUnavailable);

    EXPECT_EQ(readSecret(Store::apiRememberTokenKey), std::nullopt);
    EXPECT_TRUE(writeSecret(Store::apiCookieKey, QStringLiteral("PHPSESSID=no-bus")));
    EXPECT_EQ(readSecret(Store::apiCookieKey), QStringLiteral("PHPSESSID=no-bus"));
    EXPECT_FALSE(Store::instance().isPersistent());
    EXPECT_EQ(told.count(), 1);
    EXPECT_FALSE(OptionalModule::isLoaded(OptionalModule::keyring));
    // Nothing noted as absent from a keyring nobody asked.
    EXPECT_FALSE(Preferences::instance().contains(Store::absentKeysKey));
}

TEST(ModulesTest, TheKeyringModuleIsLoadedOnTheSessionStoresFirstOperation) {
    OptionalModule::setDirectoryForTesting(QStringLiteral(CORVANTA_BIN_DIR "/data/plugins"));
    SomeSessionBus bus;
    KeyringStoreForTest keyringStore;
    EXPECT_FALSE(OptionalModule::isLoaded(OptionalModule::keyring));
    // A read of an entry no one writes: harmless on a machine with a keyring,
    // and none without one.
    EXPECT_EQ(readSecret(QStringLiteral("never_written")), std::nullopt);
    EXPECT_TRUE(OptionalModule::isLoaded(OptionalModule::keyring));
}

TEST(ModulesTest, WithoutTheKeyringModuleTheSessionLastsForTheProcessAndTheUserIsToldOnce) {
    QTemporaryDir empty;
    OptionalModule::setDirectoryForTesting(empty.path());
    SomeSessionBus bus;
    ModuleWarningLog log;
    KeyringStoreForTest keyringStore;
    QSignalSpy told(&Store::instance(), &Store::sessionPersistenceUnavailable);

    EXPECT_TRUE(writeSecret(Store::apiCookieKey, QStringLiteral("PHPSESSID=no-module")));
    EXPECT_TRUE(writeSecret(Store::apiRememberTokenKey, QStringLiteral("tok-no-module")));
    EXPECT_EQ(readSecret(Store::apiCookieKey), QStringLiteral("PHPSESSID=no-module"));
    EXPECT_EQ(readSecret(Store::apiRememberTokenKey), QStringLiteral("tok-no-module"));
    EXPECT_FALSE(Store::instance().isPersistent());
    EXPECT_EQ(told.count(), 1);
    EXPECT_EQ(log.count(QStringLiteral("module corvanta_keyring is missing")), 1);
    EXPECT_FALSE(OptionalModule::isLoaded(OptionalModule::keyring));
    // Never a plain-text copy.
    QFile prefs(Preferences::instance().filePath());
    const QByteArray written = prefs.open(QIODevice::ReadOnly) ? prefs.readAll() : QByteArray();
    EXPECT_FALSE(written.contains("tok-no-module"));
    EXPECT_FALSE(written.contains("PHPSESSID=no-module"));
}
