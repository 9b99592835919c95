/*
 * Shifts the system clock by an offset kept in one database row, which is read again for each time
 * asked.
 */
#include "backend_clock.h"

#include "database.h"

qint64 BackendClock::offsetSeconds() const {
    return db_.scalar(QStringLiteral("SELECT offset_seconds FROM backend_clock WHERE id = 1")).toLongLong();
}

QDateTime BackendClock::now() const { return QDateTime::currentDateTime().addSecs(offsetSeconds()); }

qint64 BackendClock::nowSeconds() const { return QDateTime::currentSecsSinceEpoch() + offsetSeconds(); }

void BackendClock::advance(qint64 seconds) {
    // Calls add up: advancing by 60 and then by 30 moves the offset by 90.
    db_.run(QStringLiteral("INSERT INTO backend_clock (id, offset_seconds) VALUES (1, ?) "
                           "ON CONFLICT(id) DO UPDATE SET offset_seconds = offset_seconds + excluded.offset_seconds"),
            {seconds});
}
