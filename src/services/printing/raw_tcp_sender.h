#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

// A printer's address as the user types it: an IPv4 address in four decimal
// parts ("192.168.1.50"), an IPv6 address, or a host name ("imprimante-caisse",
// "printer.local"). "000134", "192.168.1" or "10.0.0.300" are none of these
// (the system would read them as some other address).
bool isPrinterHostAddress(const QString& text);

namespace detail {

// Sends bytes to host:port over a fresh TCP connection and closes it; calls
// back true once every byte was handed to the peer and the connection closed,
// false on a refused connection, the connect time-out, a write error or a
// peer that stops reading. Never blocks the UI thread.
void sendRawTcp(const QString& host, int port, const QByteArray& bytes, int connectTimeoutMs, int writeTimeoutMs,
                QObject* receiver, std::function<void(bool)> done);

} // namespace detail
