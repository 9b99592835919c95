#pragma once

#include "models/pos_hardware_settings.h"
#include "services/printing/escpos_receipt_builder.h"
#include "services/printing/receipt_print_result.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

enum class ThermalPrinterMode { system, bluetooth, network };

QString thermalPrinterModeToString(ThermalPrinterMode mode);

struct ThermalPrinterDevice {
    QString name;
    QString address; // Bluetooth hardware address
    bool operator==(const ThermalPrinterDevice&) const = default;
};

// How this workstation reaches its receipt printer, kept per signed-in employee.
struct ThermalPrinterConfig {
    ThermalPrinterMode mode = ThermalPrinterMode::system;
    std::optional<ThermalPrinterDevice> bluetooth;
    QString networkHost;
    int networkPort = 9100;
    int paperWidthMm = 80;

    bool isBluetooth() const { return mode == ThermalPrinterMode::bluetooth && bluetooth && !bluetooth->address.isEmpty(); }
    bool isNetwork() const { return mode == ThermalPrinterMode::network && !networkHost.trimmed().isEmpty(); }
    bool usesEscPos() const { return isBluetooth() || isNetwork(); }

    // A value of the wrong type anywhere gives nothing (the caller uses the defaults).
    static std::optional<ThermalPrinterConfig> fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    static QString bareKey() { return QStringLiteral("corvanta_thermal_printer_v1"); }
    // The bare key, with "_" and the employee id when one is signed in.
    static QString currentKey();
    static ThermalPrinterConfig load();
    static bool save(const ThermalPrinterConfig& config);

    bool operator==(const ThermalPrinterConfig&) const = default;
};

// The paper a thermal receipt comes out on, in mm: the receipt printer's own
// (58 or 80) when one is reached over the network or Bluetooth, else the width
// of the receipt settings (the system dialog's receipt page), held to 58..80.
int thermalReceiptPaperWidthMm();

struct ThermalPrinterScanResult {
    QList<ThermalPrinterDevice> devices;
    std::optional<QString> message;
};

// The Bluetooth serial link to a paired printer. The real one uses RFCOMM;
// tests give a fake.
class BluetoothPrinterLink {
public:
    virtual ~BluetoothPrinterLink() = default;
    virtual bool isConnected() const = 0;
    virtual QString connectedAddress() const = 0;
    virtual void connectTo(const QString& address, std::function<void(bool)> done) = 0;
    virtual void disconnectLink() = 0;
    // done(true) once the chunk was written.
    virtual void write(const QByteArray& chunk, std::function<void(bool)> done) = 0;
    virtual void pairedDevices(std::function<void(QList<ThermalPrinterDevice>)> done) = 0;
    virtual void requestPermission(std::function<void(bool)> done) = 0;
};

std::unique_ptr<BluetoothPrinterLink> createSystemBluetoothPrinterLink();

class ThermalPrinterService : public QObject {
    Q_OBJECT
public:
    static ThermalPrinterService& instance();

    using PrintDone = std::function<void(ReceiptPrintResult)>;
    using BoolDone = std::function<void(bool)>;

    ThermalPrinterConfig config() const { return config_; }
    void loadConfig();
    void saveConfig(const ThermalPrinterConfig& config);
    bool hasConfiguredPrinter();

    // Callbacks run later, on the UI thread, only while receiver lives.
    void printHtml(const QString& html, QObject* receiver, PrintDone done);
    void testPrint(QObject* receiver, PrintDone done);
    void openCashDrawer(int pin, QObject* receiver, BoolDone done);
    void scanBluetoothPrinters(QObject* receiver, std::function<void(ThermalPrinterScanResult)> done);
    void ensureBluetoothReady(QObject* receiver, BoolDone done);
    void connectBluetooth(const ThermalPrinterDevice& device, QObject* receiver, BoolDone done);
    // Sends an ESC/POS stream through the configured transport.
    void sendEscPosBytes(const QByteArray& bytes, QObject* receiver, BoolDone done);

    static QString testTicketHtml();
    static bool nameLooksLikePrinter(const QString& name);

    static constexpr int kNetworkConnectTimeoutMs = 8000;
    static constexpr int kNetworkWriteTimeoutMs = 45'000;
    static constexpr int kBluetoothChunkBytes = 8192;
    static constexpr int kBluetoothChunkTimeoutMs = 45'000;

    // Test seams.
    void setBluetoothLinkForTesting(std::unique_ptr<BluetoothPrinterLink> link);
    void setNetworkTimeoutsForTesting(int connectMs, int writeMs);
    void setBluetoothDelaysForTesting(int beforeConnectMs, int afterConnectMs);
    void resetForTesting();

private:
    ThermalPrinterService();
    BluetoothPrinterLink& link();
    void sendViaNetwork(const QByteArray& bytes, QObject* receiver, BoolDone done);
    void enqueueBluetooth(const QByteArray& bytes, const ThermalPrinterDevice& device, QObject* receiver, BoolDone done);
    void runNextBluetoothJob();
    void writeChunks(std::shared_ptr<QByteArray> bytes, qsizetype offset, BoolDone done);
    void safeDisconnect();

    struct BluetoothJob {
        QByteArray bytes;
        ThermalPrinterDevice device;
        QPointer<QObject> receiver;
        bool hadReceiver = false;
        BoolDone done;
    };

    ThermalPrinterConfig config_;
    std::unique_ptr<BluetoothPrinterLink> link_;
    // Kept for every receipt: its buffers stay allocated between prints.
    EscPosReceiptBuilder receiptBuilder_;
    std::optional<QString> connectedAddress_;
    std::deque<BluetoothJob> bluetoothQueue_;
    bool bluetoothBusy_ = false;
    int connectTimeoutMs_ = kNetworkConnectTimeoutMs;
    int writeTimeoutMs_ = kNetworkWriteTimeoutMs;
    int beforeConnectMs_ = 400;
    int afterConnectMs_ = 800;
};

// The cash drawer, pulsed through the receipt printer.
class CashDrawerService {
public:
    static CashDrawerService& instance();
    // After a sale: opens when the hardware settings say so for this payment.
    void openIfConfigured(const QString& paymentMethod, const PosHardwareSettings& settings, QObject* receiver,
                          std::function<void(bool)> done);
    // Settings absent: the enterprise's, as the backend client resolves them.
    void openDrawer(const std::optional<PosHardwareSettings>& settings, QObject* receiver,
                    std::function<void(bool)> done);
};
