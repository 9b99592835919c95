/*
 * Gives the printing code a Bluetooth printer link whether or not the optional Bluetooth module is
 * there. With the module, an adapter forwards each call to the module's serial link; without it, a
 * substitute answers each request with false or an empty list. Callers thus use one interface and
 * need no test for the module.
 */
#include "services/printing/thermal_printer_service.h"

#include "core/platform/optional_module.h"
#include "plugins/bluetooth_printers.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

// The printer link of the Bluetooth module.
class ModuleBluetoothPrinterLink : public BluetoothPrinterLink {
public:
    // Takes ownership of the link and deletes it with the adapter. It must not be null, since the
    // methods use it without a check.
    explicit ModuleBluetoothPrinterLink(BluetoothSerialLink* link) : link_(link) {}
    bool isConnected() const override { return link_->isConnected(); }
    QString connectedAddress() const override { return link_->connectedAddress(); }
    void connectTo(const QString& address, std::function<void(bool)> done) override {
        link_->connectTo(address, std::move(done));
    }
    void disconnectLink() override { link_->disconnectLink(); }
    void write(const QByteArray& chunk, std::function<void(bool)> done) override { link_->write(chunk, std::move(done)); }
    void pairedDevices(std::function<void(QList<ThermalPrinterDevice>)> done) override {
        // The module's peers are turned into the printing code's own device type, so callers need
        // not know the module's types. `done` is moved into the lambda to outlive this call.
        link_->pairedDevices([done = std::move(done)](const QList<BluetoothPeer>& peers) {
            QList<ThermalPrinterDevice> devices;
            for (const BluetoothPeer& p : peers) devices.append({p.name, p.address});
            done(devices);
        });
    }
    void requestPermission(std::function<void(bool)> done) override { link_->requestPermission(std::move(done)); }

private:
    std::unique_ptr<BluetoothSerialLink> link_;
};

// Without the Bluetooth module: no printer is ever reached, as on a machine
// without Bluetooth, and every answer still comes.
class UnavailableBluetoothPrinterLink : public BluetoothPrinterLink {
public:
    bool isConnected() const override { return false; }
    QString connectedAddress() const override { return {}; }
    void connectTo(const QString&, std::function<void(bool)> done) override { later([done] { done(false); }); }
    void disconnectLink() override {}
    void write(const QByteArray&, std::function<void(bool)> done) override { later([done] { done(false); }); }
    void pairedDevices(std::function<void(QList<ThermalPrinterDevice>)> done) override { later([done] { done({}); }); }
    void requestPermission(std::function<void(bool)> done) override { later([done] { done(false); }); }

private:
    // Answers come from the event loop, after the requesting call has returned, so a caller can
    // finish setting up its state first.
    static void later(std::function<void()> work) { QTimer::singleShot(0, QCoreApplication::instance(), std::move(work)); }
};

} // namespace

// The choice is made at each call; a link already handed out does not change when the module's
// availability does.
std::unique_ptr<BluetoothPrinterLink> createSystemBluetoothPrinterLink() {
    if (auto* printers = OptionalModule::as<BluetoothPrinters>(OptionalModule::bluetoothPrinters))
        return std::make_unique<ModuleBluetoothPrinterLink>(printers->createLink());
    return std::make_unique<UnavailableBluetoothPrinterLink>();
}
