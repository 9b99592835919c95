#pragma once

#include "services/api/pos_api.h"
#include "services/pos/pos_cart.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The cart a till finds again after a restart, a crash or a power cut: the
// one kept in the session store, against the register session's live cart
// pulled at start, and the sale it may have been waiting on.
namespace PosCartRecovery {

enum class StartCart { kept, live };

// Which cart the till goes on with when the first pull of session `sessionId`
// brings a live cart of `liveVersion`. The kept one, when it waits on a sale
// sent without an answer (its reference must stay with it), when its last
// change never reached the live cart (a line scanned just before the crash),
// or when the live cart is no newer than the one it last matched in that
// session. The live one otherwise: another device changed the cart since, or
// the kept cart belongs to another session.
StartCart choose(const PosCartState& kept, qint64 sessionId, qint64 liveVersion);

// The kept cart holds a sale that was sent (its reference was kept before it
// left) and whose outcome is not known.
bool waitsOnSale(const PosCartState& kept);

// Asks the backend for the sale recorded under `reference`, up to `tries`
// times `retryMs` apart while it cannot answer. The answer as
// PosApi::findRecordedSale gives it: none when it could never be asked.
void lookUpSale(const QString& reference, std::optional<qint64> sessionId, int tries, int retryMs, QObject* receiver,
                std::function<void(PosApi::RecordedSaleLookup)> done);

} // namespace PosCartRecovery
