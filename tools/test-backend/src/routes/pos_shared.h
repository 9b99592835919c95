#pragma once

// Helpers shared by the point-of-sale and cash-register routes.
#include "backend_context.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace pos {

inline double money(double v) { return qRound64(v * 100) / 100.0; }

QString nowText();
bool isAssignedTo(BackendContext& ctx, const Identity& who, qint64 shopId);
qint64 firstAssignedShop(BackendContext& ctx, const Identity& who);
QString currencySymbol(BackendContext& ctx, qint64 enterpriseId);

// One register session as the point of sale and the back office read it:
// the stored figures plus the totals of its completed sales.
std::optional<QJsonObject> sessionRecord(BackendContext& ctx, qint64 enterpriseId, qint64 sessionId);

} // namespace pos
