#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>

namespace detail {

// Sends bytes to host:port over a fresh TCP connection and closes it; calls
// back true once every byte was handed to the peer and the connection closed,
// false on a refused connection, the connect time-out, a write error or a
// peer that stops reading. Never blocks the UI thread.
void sendRawTcp(const QString& host, int port, const QByteArray& bytes, int connectTimeoutMs, int writeTimeoutMs,
                QObject* receiver, std::function<void(bool)> done);

} // namespace detail
