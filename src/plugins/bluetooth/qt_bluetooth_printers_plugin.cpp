// Receipt printers over Bluetooth (RFCOMM), behind BluetoothPrinters.
#include "plugins/bluetooth_printers.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QBluetoothSocket>
#include <QBluetoothUuid>
#include <QObject>
#include <QTimer>

#include <memory>

namespace {

// RFCOMM to the printer's serial port profile.
class RfcommPrinterLink : public QObject, public BluetoothSerialLink {
public:
    // A socket that is still connecting counts as not connected, so write refuses chunks until the
    // connection stands.
    bool isConnected() const override {
        return socket_ && socket_->state() == QBluetoothSocket::SocketState::ConnectedState;
    }
    // address_ is set as soon as an attempt starts, so it is given out only while the socket is
    // connected.
    QString connectedAddress() const override { return isConnected() ? address_ : QString(); }

    // Drops the link held so far, then reports whichever comes first: connected, an error, a
    // disconnection or the 20-second limit.
    void connectTo(const QString& address, std::function<void(bool)> done) override {
        disconnectLink();
        const QBluetoothAddress target(address);
        // Answering through the event loop lets connectTo return before done runs, even when the
        // address cannot be parsed.
        if (target.isNull()) return QTimer::singleShot(0, this, [done] { done(false); });
        socket_ = new QBluetoothSocket(QBluetoothServiceInfo::RfcommProtocol, this);
        address_ = address;
        // Each connection below holds its own copy of settle; the flag is shared so that the first
        // outcome silences the others.
        auto settled = std::make_shared<bool>(false);
        auto settle = [settled, done](bool ok) {
            // The flag is set before done runs, so a signal raised from within done finds the
            // attempt already settled.
            if (*settled) return;
            *settled = true;
            done(ok);
        };
        connect(socket_, &QBluetoothSocket::connected, this, [settle] { settle(true); });
        connect(socket_, &QBluetoothSocket::errorOccurred, this, [settle](QBluetoothSocket::SocketError) { settle(false); });
        // A link lost after a successful connect lands here too and is ignored, since the attempt
        // is settled by then.
        connect(socket_, &QBluetoothSocket::disconnected, this, [settle] { settle(false); });
        // A printer that never answers must not leave the print waiting.
        QTimer::singleShot(20'000, this, [settle] { settle(false); });
        socket_->connectToService(target, QBluetoothUuid(QBluetoothUuid::ServiceClassUuid::SerialPort));
    }

    void disconnectLink() override {
        if (!socket_) return;
        // Handlers are cut before the abort, so signals it raises do not reach them.
        socket_->disconnect(this);
        socket_->abort();
        // This may run from a callback started by the socket's own signal, so the deletion waits
        // for the event loop.
        socket_->deleteLater();
        socket_ = nullptr;
        address_.clear();
    }

    // Success is counted from bytesWritten, not taken from the socket accepting the data: a chunk
    // of 1000 bytes reported as 600 and then 400 succeeds on the second signal.
    void write(const QByteArray& chunk, std::function<void(bool)> done) override {
        if (!isConnected()) return QTimer::singleShot(0, this, [done] { done(false); });
        // The count takes in every bytesWritten of the socket, so a chunk must be finished before
        // the next one is handed over.
        auto written = std::make_shared<qint64>(0);
        auto settled = std::make_shared<bool>(false);
        // settle needs the connections before they exist; it captures these holders, which are
        // filled in below.
        auto conn = std::make_shared<QMetaObject::Connection>();
        auto errConn = std::make_shared<QMetaObject::Connection>();
        auto settle = [settled, done, conn, errConn](bool ok) {
            if (*settled) return;
            *settled = true;
            // Both handlers go before done runs, because done may write the next chunk, whose
            // bytes must not be counted here.
            QObject::disconnect(*conn);
            QObject::disconnect(*errConn);
            done(ok);
        };
        *conn = connect(socket_, &QBluetoothSocket::bytesWritten, this, [written, size = chunk.size(), settle](qint64 n) {
            *written += n;
            if (*written >= size) settle(true);
        });
        *errConn = connect(socket_, &QBluetoothSocket::errorOccurred, this, [settle](QBluetoothSocket::SocketError) { settle(false); });
        // A chunk taken only in part is a failure at once, without waiting for a signal.
        if (socket_->write(chunk) != chunk.size()) settle(false);
    }

    void pairedDevices(std::function<void(QList<BluetoothPeer>)> done) override {
        // Qt lists devices through discovery; only those already paired are kept.
        auto* agent = new QBluetoothDeviceDiscoveryAgent(this);
        agent->setLowEnergyDiscoveryTimeout(5000);
        // A child of the agent, so it is deleted along with it and stays usable while finish reads
        // the pairing states.
        auto* local = new QBluetoothLocalDevice(agent);
        auto settled = std::make_shared<bool>(false);
        auto finish = [agent, local, done, settled] {
            if (*settled) return;
            *settled = true;
            QList<BluetoothPeer> out;
            for (const QBluetoothDeviceInfo& info : agent->discoveredDevices()) {
                if (local->pairingStatus(info.address()) == QBluetoothLocalDevice::Unpaired) continue;
                out.append({info.name(), info.address().toString()});
            }
            // finish runs inside the agent's own signal, so the agent must outlive this call.
            agent->deleteLater();
            done(out);
        };
        connect(agent, &QBluetoothDeviceDiscoveryAgent::finished, this, finish);
        connect(agent, &QBluetoothDeviceDiscoveryAgent::errorOccurred, this,
                [agent, done, settled](QBluetoothDeviceDiscoveryAgent::Error) {
                    if (*settled) return;
                    *settled = true;
                    agent->deleteLater();
                    // A failed search gives the same empty list as a machine without paired
                    // devices; the caller cannot tell them apart.
                    done({});
                });
        // RFCOMM runs over classic Bluetooth, so a low energy search would add nothing this link
        // can connect to.
        agent->start(QBluetoothDeviceDiscoveryAgent::ClassicMethod);
    }

    void requestPermission(std::function<void(bool)> done) override {
        // Granted on the desktop; Bluetooth must still be present and on.
        QBluetoothLocalDevice local;
        // isValid is false without an adapter. The state is taken now, though the answer is
        // delivered from the event loop.
        const bool ready = local.isValid() && local.hostMode() != QBluetoothLocalDevice::HostPoweredOff;
        QTimer::singleShot(0, this, [done, ready] { done(ready); });
    }

private:
    QBluetoothSocket* socket_ = nullptr;
    QString address_;
};

} // namespace

class QtBluetoothPrintersPlugin : public QObject, public BluetoothPrinters {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BluetoothPrinters_iid FILE "bluetooth.json")
    Q_INTERFACES(BluetoothPrinters)
public:
    // The link has no parent, so the caller must delete it; its socket is a child and goes with
    // it.
    BluetoothSerialLink* createLink() override { return new RfcommPrinterLink; }
};

#include "qt_bluetooth_printers_plugin.moc"
