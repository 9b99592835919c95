#pragma once

// The contract between the application and the Bluetooth plug-in
// (src/plugins/bluetooth), which alone links Qt Bluetooth. Only Qt types and
// plain callbacks cross it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtPlugin>
#include <functional>

struct BluetoothPeer {
    QString name;
    QString address; // hardware address
};

// A serial (RFCOMM) link to one paired printer at a time. Every callback is
// called once, on the thread that made the call.
class BluetoothSerialLink {
public:
    virtual ~BluetoothSerialLink() = default;
    virtual bool isConnected() const = 0;
    virtual QString connectedAddress() const = 0;
    virtual void connectTo(const QString& address, std::function<void(bool)> done) = 0;
    virtual void disconnectLink() = 0;
    // done(true) once the whole chunk was written.
    virtual void write(const QByteArray& chunk, std::function<void(bool)> done) = 0;
    // The devices already paired with this machine.
    virtual void pairedDevices(std::function<void(QList<BluetoothPeer>)> done) = 0;
    // Whether Bluetooth is present and on.
    virtual void requestPermission(std::function<void(bool)> done) = 0;
};

class BluetoothPrinters {
public:
    virtual ~BluetoothPrinters() = default;
    // A new link, owned by the caller.
    virtual BluetoothSerialLink* createLink() = 0;
};

#define BluetoothPrinters_iid "org.corvanta.BluetoothPrinters/1"
Q_DECLARE_INTERFACE(BluetoothPrinters, BluetoothPrinters_iid)
