/*
 * Adds, changes, prices and removes the lines of the till's cart, which are JSON objects in
 * state.cart. Stock and prices come from pricing, and the messages for refused prices sit in
 * priceErrors, keyed by line index. A method reports through its outcome: `changed` is set when
 * the cart was altered, and a refusal carries the text to show and leaves the cart as it was.
 * Since the errors are keyed by position, whatever removes a line must also call dropLineError().
 */
#include "services/pos/pos_till.h"

#include "services/products/products_format.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <QCoreApplication>
#include <QJsonArray>

// The rules of the cart's lines: what may be added, how much of it, at what price.
namespace {
// Below this a quantity or a stock is nothing (a weighed product's rounding).
constexpr double kNothing = 0.0001;

// A missing variant and an explicit null mean the same, no variant; without this test either would
// be passed on as an id.
std::optional<qint64> lineVariant(const QJsonObject& line) {
    const QJsonValue v = line.value(u"variant_id");
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    return ProductsParse::id(v);
}

// The errors under the lines after the line at `index` went: those below it move up with their lines.
void dropLineError(QMap<int, QString>& errors, int index) {
    QMap<int, QString> kept;
    for (auto it = errors.cbegin(); it != errors.cend(); ++it)
        if (it.key() != index) kept.insert(it.key() > index ? it.key() - 1 : it.key(), it.value());
    errors = std::move(kept);
}
} // namespace

// The recall is tested first, so a recalled product that is also out of stock gets the recall
// message and is not marked as a stock refusal. An outcome without a refusal means the product may
// be added.
PosLineOutcome PosTill::refuseProduct(const QJsonObject& product) const {
    PosLineOutcome out;
    const qint64 id = ProductsParse::id(product.value(u"id"));
    out.product = id;
    if (ProductsParse::flag(product.value(u"is_recalled"))) {
        out.refusal = QCoreApplication::translate("PosScreen", "Produit rappelé — vente interdite");
        return out;
    }
    const bool tracked = ProductsParse::flag(product.value(u"track_stock"));
    // A bundle is not refused for its own stock here, even when it is tracked.
    if (tracked && product.value(u"type").toString() != u"bundle" &&
        pricing.availableStock(state.cart, id) <= kNothing) {
        out.refusal = QCoreApplication::translate("PosScreen", "Produit en rupture de stock");
        out.stockRefused = true;
    }
    return out;
}

// `quantity` counts only for a new line. If the product and variant are already in the cart,
// `step` is added instead: a line at 2 with a step of 1 goes to setQuantity() with 3.
PosLineOutcome PosTill::addProduct(const QJsonObject& product, std::optional<qint64> variantId, double quantity,
                                   double step) {
    const qint64 id = ProductsParse::id(product.value(u"id"));
    const int index = PosCart::findLine(state.cart, id, variantId);
    if (index >= 0) return setQuantity(index, ProductsParse::decimal(state.cart[index].value(u"quantity")) + step);
    PosLineOutcome out;
    out.product = id;
    if (quantity <= kNothing) return out; // nothing weighed: no line
    const double left = pricing.availableStock(state.cart, id);
    // A new line asking for more than is left is refused outright, whereas setQuantity() lowers
    // the amount. With 3 left, 5 is refused, while 3.00005 passes because the excess is under the
    // 0.0001 tolerance.
    if (ProductsParse::flag(product.value(u"track_stock")) && quantity > left + kNothing) {
        out.refusal = QCoreApplication::translate("PosScreen", "Stock insuffisant (%1 dispo)").arg(ProductsFormat::qty(left));
        out.stockRefused = true;
        return out;
    }
    const double price = pricing.resolveUnitPrice(product, variantId, quantity, state.isWholesale);
    state.cart.append(PosCart::newLine(product, variantId, quantity, price));
    out.changed = true;
    return out;
}

// With 3 left and 5 asked, the line gets 3 and the outcome says changed, without a refusal; the
// caller has to read the line to learn the quantity it received. A quantity of zero or less
// removes the line.
PosLineOutcome PosTill::setQuantity(int index, double quantity) {
    PosLineOutcome out;
    if (index < 0 || index >= state.cart.size()) return out;
    QJsonObject line = state.cart[index];
    const qint64 id = ProductsParse::id(line.value(u"product_id"));
    out.product = id;
    // Quantities that amount to nothing skip the stock test, so a line can be removed even when no
    // stock is left.
    if (quantity > kNothing && line.value(u"track_stock").toBool()) {
        const double left = pricing.availableStock(state.cart, id, index);
        if (left <= kNothing) {
            out.refusal = QCoreApplication::translate("PosScreen", "Stock insuffisant");
            out.stockRefused = true;
            return out;
        }
        // More than is left: the line takes what is left.
        if (quantity > left + kNothing) quantity = left;
    }
    out.changed = true;
    if (quantity <= kNothing) {
        state.cart.removeAt(index);
        dropLineError(priceErrors, index);
        return out;
    }
    line.insert(QStringLiteral("quantity"), quantity);
    // The price is resolved again because it takes the quantity into account, and this replaces a
    // price typed on the line. A product that pricing does not know keeps the price it had.
    if (const QJsonObject* p = pricing.product(id))
        line.insert(QStringLiteral("unit_price"), pricing.resolveUnitPrice(*p, lineVariant(line), quantity, state.isWholesale));
    // `line` is a copy, so the edits reach the cart only here.
    state.cart[index] = line;
    return out;
}

PosLineOutcome PosTill::removeLine(int index) {
    PosLineOutcome out;
    if (index < 0 || index >= state.cart.size()) return out;
    out.product = ProductsParse::id(state.cart[index].value(u"product_id"));
    state.cart.removeAt(index);
    dropLineError(priceErrors, index);
    out.changed = true;
    return out;
}

// `price` is set only when the text is accepted, and callers test it to tell the two results
// apart. With a minimum of 8, a typed 7.5 is refused and 8 itself passes. `inSheet` changes only
// the wording of the message.
PosPriceCheck PosTill::judgeUnitPrice(const QJsonObject& line, const QString& text, const QString& currencySymbol,
                                      bool inSheet) {
    PosPriceCheck out;
    const std::optional<double> typed = PosCart::parseTypedNumber(text);
    if (!typed || *typed < 0) {
        out.refusal = QCoreApplication::translate("PosScreen", "Saisissez un nombre valide, ex. 12,50");
        return out;
    }
    const double min = PosPricing::minAllowedPrice(line);
    if (*typed < min) {
        out.refusal = (inSheet ? QCoreApplication::translate("PosScreen", "Prix minimum: ") : QCoreApplication::translate("PosScreen", "Prix min: ")) +
                      Money::text(min, Money::Style::grouped, currencySymbol);
        return out;
    }
    out.price = *typed;
    return out;
}

PosLineOutcome PosTill::typeUnitPrice(int index, const QString& text, const QString& currencySymbol) {
    PosLineOutcome out;
    if (index < 0 || index >= state.cart.size()) return out;
    out.product = ProductsParse::id(state.cart[index].value(u"product_id"));
    const PosPriceCheck check = judgeUnitPrice(state.cart[index], text, currencySymbol, false);
    if (!check.price) {
        // Kept under the line; the price it had stays.
        priceErrors.insert(index, check.refusal);
        out.refusal = check.refusal;
        return out;
    }
    // An accepted price clears the message left by an earlier refused one.
    priceErrors.remove(index);
    state.cart[index].insert(QStringLiteral("unit_price"), *check.price);
    out.changed = true;
    return out;
}

// Uses state.isWholesale as it stands, so a switch of price mode must be stored before this call.
// Typed prices are replaced too, and lines of unknown products are left untouched.
void PosTill::repriceLines() {
    for (auto& line : state.cart) {
        const QJsonObject* p = pricing.product(ProductsParse::id(line.value(u"product_id")));
        if (!p) continue;
        line.insert(QStringLiteral("unit_price"), pricing.resolveUnitPrice(*p, lineVariant(line),
                                                                         ProductsParse::decimal(line.value(u"quantity")),
                                                                         state.isWholesale));
    }
}
