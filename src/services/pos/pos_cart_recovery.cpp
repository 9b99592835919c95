/*
 * Weighs the kept cart's own state and version against the pulled ones, and repeats a sale lookup
 * by timer until an answer comes or the tries run out.
 */
#include "services/pos/pos_cart_recovery.h"

#include <QPointer>
#include <QTimer>

namespace PosCartRecovery {

StartCart choose(const PosCartState& kept, qint64 sessionId, qint64 liveVersion) {
    if (waitsOnSale(kept) || kept.unpushedChange) return StartCart::kept;
    // With version 7 kept for this session, a pulled 7 leaves the kept cart and a pulled 8 takes
    // the live one.
    if (kept.liveSessionId && *kept.liveSessionId == sessionId && liveVersion <= kept.liveVersion) return StartCart::kept;
    return StartCart::live;
}

bool waitsOnSale(const PosCartState& kept) { return !kept.saleReference.isEmpty() && !kept.cart.isEmpty(); }

void lookUpSale(const QString& reference, std::optional<qint64> sessionId, int tries, int retryMs, QObject* receiver,
                std::function<void(PosApi::RecordedSaleLookup)> done) {
    QPointer<QObject> guard(receiver);
    PosApi::findRecordedSale(reference, sessionId, receiver,
                             [=](PosApi::RecordedSaleLookup found) {
                                 // `tries` counts this request too: 3 means at most three requests
                                 // and two waits.
                                 if (found || tries <= 1) return done(found);
                                 QTimer::singleShot(retryMs, receiver, [=] {
                                     if (guard) lookUpSale(reference, sessionId, tries - 1, retryMs, receiver, done);
                                 });
                             });
}

} // namespace PosCartRecovery
