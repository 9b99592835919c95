#pragma once

// What the till's units share: a few helpers of the point-of-sale screen,
// used only by src/app/pages/pos/pos_screen*.cpp and pos_cart_view.cpp.

#include "app/pages/pos/pos_checkout.h"
#include "app/theme/corvanta_tokens.h"

#include <QColor>
#include <QJsonValue>
#include <QPointer>
#include <QString>

class PosScreen;

namespace PosScreenParts {
// Long enough for the till's first frames, well before a cashier rings up.
inline constexpr int kLoadReceiptModulesAfterMs = 400;

inline QColor col(QRgb v) { return CorvantaColors::color(v); }
inline QString asText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    return {};
}
QString inputStyle();
// The screen whose scan action the shell holds.
QPointer<PosScreen>& scanOwner();
} // namespace PosScreenParts
