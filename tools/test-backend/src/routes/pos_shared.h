#pragma once

// Helpers shared by the point-of-sale and cash-register routes.
#include "backend_context.h"

#include <QJsonObject>
#include <QString>
#include <cmath>
#include <optional>

namespace pos {

// Rounded to cents. Beyond what cents can count in 64 bits there is nothing to
// round, and converting would be undefined: such a value is left as it is
// (the routes refuse amounts that large anyway).
inline double money(double v) { return std::isfinite(v) && std::abs(v) < 1e15 ? qRound64(v * 100) / 100.0 : v; }

QString nowText();
bool isAssignedTo(BackendContext& ctx, const Identity& who, qint64 shopId);
qint64 firstAssignedShop(BackendContext& ctx, const Identity& who);
QString currencySymbol(BackendContext& ctx, qint64 enterpriseId);

// One register session as the point of sale and the back office read it:
// the stored figures plus the totals of its completed sales.
std::optional<QJsonObject> sessionRecord(BackendContext& ctx, qint64 enterpriseId, qint64 sessionId);

// The answer of the sale recorded under a till's Idempotency-Key, as its post
// was answered, or none.
std::optional<ApiReply> saleAnswerForKey(BackendContext& ctx, qint64 enterpriseId, const QString& key, qint64 userId);

} // namespace pos
