#pragma once

// Counts events per key in a sliding window: the caps on e-mailed codes and
// on look-ups that say whether an address is known.
#include <QHash>
#include <QList>
#include <QString>

class RateWindow {
public:
    RateWindow(int limit, qint64 windowSeconds) : limit_(limit), window_(windowSeconds) {}

    // Counts one event for the key and says yes, or says no (and counts
    // nothing) when the key already had `limit` events in the window.
    bool take(const QString& key, qint64 now) {
        // Many keys (guessed addresses) must not grow the table without end.
        if (times_.size() > 10000)
            times_.removeIf([&](const auto& it) { return it.value().isEmpty() || now - it.value().last() > window_; });
        QList<qint64>& times = times_[key];
        times.removeIf([&](qint64 t) { return now - t > window_; });
        if (times.size() >= limit_) return false;
        times.append(now);
        return true;
    }
    // Seconds until the key may take again; 0 when it may now.
    qint64 waitFor(const QString& key, qint64 now) const {
        QList<qint64> times = times_.value(key);
        // Events that left the window no longer count (take() drops them only when it runs).
        times.removeIf([&](qint64 t) { return now - t > window_; });
        if (times.size() < limit_) return 0;
        return qMax<qint64>(1, times.first() + window_ - now + 1);
    }
    qint64 windowSeconds() const { return window_; }

private:
    int limit_;
    qint64 window_;
    QHash<QString, QList<qint64>> times_;
};
