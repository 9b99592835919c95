#pragma once

#include <QDateTime>

class Database;

// The backend's time: real time plus an offset that tests move (POST
// /__test/clock with --enable-faults), kept in the database so that a restart
// keeps it. The scheduler's jobs fall due by it and sessions, sign-in codes and
// remember tokens expire by it, so that a test moves time instead of waiting.
// Outside tests the offset stays 0 and this is the real time.
class BackendClock {
public:
    explicit BackendClock(Database& db) : db_(db) {}

    QDateTime now() const;
    qint64 nowSeconds() const; // seconds since the epoch
    void advance(qint64 seconds);

private:
    // Read from the store on each use: an in-process test reopens the store
    // under the context, and the read is one row by its key.
    qint64 offsetSeconds() const;

    Database& db_;
};
