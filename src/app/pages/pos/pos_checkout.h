#pragma once

#include "services/pos/pos_cart.h"

#include <QJsonObject>
#include <QString>
#include <optional>

// What the cashier typed as the cart's discount, read and judged.
struct PosDiscountEntry {
    std::optional<double> value; // none: refused, the cart keeps its discount
    QString error;               // why it was refused
};

// The rules of the checkout the till applies before anything is posted, and
// the words it says when the backend refuses a sale.
namespace PosCheckout {
// An emptied field is no discount; an unreadable or negative text, or a
// percentage above 100, is refused.
PosDiscountEntry readDiscount(const QString& type, const QString& text);
// Whether a discount value fits its type (a percentage goes from 0 to 100).
bool discountFits(const QString& type, double value);
QString invalidNumberText();
QString percentageRangeText();
// What the discount takes off the cart, said under its field ("" when nothing).
QString discountTakenText(const PosCartState& state, const PosPricing& pricing, const QString& currencySymbol);
// The backend's refusal of a sale as a sentence: a refusal naming one of the
// sale's fields says which part of the cart to correct.
QString saleRefusalText(const QJsonObject& answer);
} // namespace PosCheckout
