#pragma once

#include "services/pos/pos_cart.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// The rules of the checkout the till applies before anything is posted, and
// the words it says when the backend refuses a sale.
namespace PosCheckout {
// The discount field's own rules are the till model's (PosTill).
QString invalidNumberText();
// What the discount takes off the cart, said under its field ("" when nothing).
QString discountTakenText(const PosCartState& state, const PosPricing& pricing, const QString& currencySymbol);
// The backend's refusal of a sale as a sentence: a refusal naming one of the
// sale's fields says which part of the cart to correct.
QString saleRefusalText(const QJsonObject& answer);
} // namespace PosCheckout
