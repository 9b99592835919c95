/*
 * Turns what the cashier types, chooses and scans into the cart's shared `state`, and answers what
 * the screen may show or pay from it. A typed discount goes through typeDiscount, which leaves in
 * `state` the accepted value or 0; `pricing` then reads `state` for subtotals and totals, and
 * checkoutRefusal judges the discount again before payment. A customer's name is sought in the
 * loaded list first, then in `knownCustomer`, which outlives a change of that list. newSale and
 * saleRecorded clear `state` together with the typed text and line errors held beside it.
 */
#include "services/pos/pos_till.h"

#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

namespace {
// Half a cent: a fixed discount equal to the subtotal, as typed, is not above it.
constexpr double kCent = 0.005;

// Null, missing, array and object values all give an empty text, so customerName can move on to
// its next choice.
QString customerText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble() || v.isBool()) return v.toVariant().toString();
    return {};
}

// Translated at each call, so the wording follows the translator installed at that moment.
QString invalidNumber() { return QCoreApplication::translate("PosScreen", "Saisissez un nombre valide, ex. 12,50"); }
QString percentageRange() { return QCoreApplication::translate("PosCheckout", "Une remise en pourcentage va de 0 à 100 %"); }
} // namespace

QString PosTill::fixedAboveSubtotalText() {
    return QCoreApplication::translate("PosTill", "Une remise fixe ne peut pas dépasser le sous-total");
}

QString PosTill::customerName(const QJsonObject& c) {
    QString name = customerText(c.value(u"name")).trimmed();
    // The outer trim handles a missing half: no first name and "Diallo" gives " Diallo", then
    // "Diallo". With both missing, the lone space trims to empty and the id is used.
    if (name.isEmpty())
        name = (customerText(c.value(u"first_name")) + QLatin1Char(' ') + customerText(c.value(u"last_name"))).trimmed();
    if (!name.isEmpty()) return name;
    return QCoreApplication::translate("PosQuickCustomerSheet", "Client #") +
           QString::number(ProductsParse::integer(c.value(u"id")));
}

// ---- Discount

void PosTill::chooseDiscountType(const QString& type) {
    state.discountType = type.isEmpty() ? QStringLiteral("none") : type;
    if (state.discountType == u"none") {
        state.discountValue = 0;
        discount = {};
        return;
    }
    // The value typed stays and is judged for its new type: 150 read as an
    // amount is refused as a percentage.
    if (discount.text.isEmpty() && state.discountValue != 0)
        discount.text = QString::number(state.discountValue, 'g', 12);
    // A value held without text, such as 12.5, has just been written out as "12.5"; typeDiscount
    // would read an empty field as 0 and drop it.
    typeDiscount(discount.text);
}

void PosTill::typeDiscount(const QString& text) {
    discount.text = text;
    discount.error.clear();
    if (state.discountType == u"none") {
        state.discountValue = 0;
        return;
    }
    // An empty field is a discount of 0, not an error; only the parser can leave `typed` without a
    // value.
    const std::optional<double> typed =
        text.trimmed().isEmpty() ? std::optional<double>(0) : PosCart::parseTypedNumber(text);
    // This test comes first so the later ones can read `*typed`. The bounds are inclusive: 100 %
    // passes and 100.5 does not; on a subtotal of 20.00, a fixed 20.00 passes and 20.01 does not.
    if (!typed || *typed < 0) discount.error = invalidNumber();
    else if (state.discountType == u"percentage" && *typed > 100) discount.error = percentageRange();
    else if (state.discountType == u"fixed" && *typed > pricing.subtotal(state) + kCent) discount.error = fixedAboveSubtotalText();
    // What is refused applies nothing: not the value typed before it.
    state.discountValue = discount.refused() ? 0 : *typed;
}

// ---- Checkout

QString PosTill::checkoutRefusal() const {
    if (state.discountType == u"none") return {};
    // Asked before the range checks: a refused text has already set the value to 0, which would
    // pass them.
    if (discount.refused()) return discount.error;
    // A fixed 30 accepted on a subtotal of 50 is still 30 once lines are removed down to 20, and
    // is refused here.
    if (state.discountType == u"fixed" && state.discountValue > pricing.subtotal(state) + kCent)
        return fixedAboveSubtotalText();
    if (state.discountType == u"percentage" && (state.discountValue < 0 || state.discountValue > 100)) return percentageRange();
    return {};
}

PosCheckoutSummary PosTill::checkoutSummary(const QList<QJsonObject>& loadedCustomers) const {
    PosCheckoutSummary s;
    // Computed once, so subtotal, discount and total describe the same cart.
    const PosPricing::Totals t = pricing.totals(state);
    s.subtotal = t.subtotal;
    s.discount = state.discountType == u"none" ? 0 : t.discount;
    s.discountType = state.discountType;
    s.discountValue = state.discountValue;
    s.total = t.total;
    s.allowCredit = state.selectedCustomerId.has_value();
    s.customerId = state.selectedCustomerId;
    s.customerLabel = customerLabel(loadedCustomers);
    return s;
}

// ---- Customer

void PosTill::rememberCustomer(const QList<QJsonObject>& customers, std::optional<qint64> id) {
    if (!id || *id <= 0) return;
    // When no record matches, the one already known stays; when several do, the last wins.
    for (const auto& c : customers)
        if (ProductsParse::id(c.value(u"id")) == *id) knownCustomer = c;
}

QList<QJsonObject> PosTill::knownCustomers(const QList<QJsonObject>& loaded) const {
    QList<QJsonObject> out = loaded;
    if (!knownCustomer) return out;
    const qint64 id = ProductsParse::id(knownCustomer->value(u"id"));
    // A loaded record takes precedence over the remembered one with the same id, so the customer
    // is not listed twice.
    const bool listed = std::any_of(out.cbegin(), out.cend(),
                                    [id](const QJsonObject& c) { return ProductsParse::id(c.value(u"id")) == id; });
    if (!listed) out.append(*knownCustomer);
    return out;
}

std::optional<QString> PosTill::customerLabel(const QList<QJsonObject>& loaded) const {
    if (!state.selectedCustomerId || *state.selectedCustomerId <= 0) return std::nullopt;
    const qint64 id = *state.selectedCustomerId;
    for (const auto& c : knownCustomers(loaded))
        if (ProductsParse::id(c.value(u"id")) == id) return customerName(c);
    // A record holding only the id makes customerName fall through to its numbered label: id 42
    // gives "Client #42".
    return customerName({{QStringLiteral("id"), id}});
}

void PosTill::adoptStoredCustomer(const QJsonObject& stored) {
    const QJsonObject c = stored.value(u"customer").toObject();
    // `selectedCustomerId` must be restored before this call, or the stored record is ignored.
    if (state.selectedCustomerId && ProductsParse::id(c.value(u"id")) == *state.selectedCustomerId) knownCustomer = c;
}

// Empty both when no customer is chosen and when the record is already at hand; otherwise the id
// to read, whose record then goes to customerRead.
std::optional<qint64> PosTill::customerToName(const QList<QJsonObject>& loaded) const {
    if (!state.selectedCustomerId || *state.selectedCustomerId <= 0) return std::nullopt;
    const qint64 id = *state.selectedCustomerId;
    for (const auto& c : knownCustomers(loaded))
        if (ProductsParse::id(c.value(u"id")) == id) return std::nullopt;
    return id;
}

bool PosTill::customerRead(const QJsonObject& customer) {
    const qint64 id = ProductsParse::id(customer.value(u"id"));
    // The choice may have changed while the record was being read; a late answer for another
    // customer, or with none chosen, leaves the known record as it was.
    if (id <= 0 || state.selectedCustomerId != id) return false;
    knownCustomer = customer;
    return true;
}

QString PosTill::extrasSummary(const QList<QJsonObject>& loaded) const {
    QStringList parts;
    // A customer the program never loaded (a cart brought back) still counts.
    if (const auto name = customerLabel(loaded)) parts << *name;
    // The type alone counts here, even while the value is 0 because the typed text was refused.
    if (state.discountType == u"percentage") parts << QCoreApplication::translate("PosScreen", "Remise %");
    else if (state.discountType == u"fixed") parts << QCoreApplication::translate("PosScreen", "Remise fixe");
    if (state.isWholesale) parts << QCoreApplication::translate("PosScreen", "Gros");
    if (!state.promoCode.trimmed().isEmpty()) parts << QCoreApplication::translate("PosScreen", "Promo");
    if (state.loyaltyRedeemPoints > 0) parts << QCoreApplication::translate("PosScreen", "Fidélité");
    if (state.prescriptionId && *state.prescriptionId > 0) parts << QCoreApplication::translate("PosScreen", "Ordonnance");
    if (parts.isEmpty()) return QCoreApplication::translate("PosScreen", "Client, remise, promo, fidélité…");
    return parts.join(QStringLiteral(" · "));
}

// ---- Codes scanned before the catalogue is in

void PosTill::scanBeforeCatalogue(const QString& code) {
    // Blank codes are dropped; repeated ones are kept, so an article scanned twice stays twice in
    // the queue.
    if (!code.trimmed().isEmpty()) waitingScans.append(code);
}

// ---- Sale boundaries

void PosTill::newSale() {
    state.cart.clear();
    // A new sale is never taken for the previous one, even with the same lines.
    state.saleReference.clear();
    state.saleReferenceDigest.clear();
    state.discountType = QStringLiteral("none");
    state.discountValue = 0;
    // The text goes too: chooseDiscountType would otherwise judge it again when a type is picked
    // for the next sale.
    discount = {};
    state.resumedSaleId.reset();
    state.selectedCustomerId.reset();
    // The points to redeem belong to the customer that was just cleared.
    state.loyaltyRedeemPoints = 0;
    // Errors are kept by line number, so an old one would show under whichever new line took that
    // number.
    priceErrors.clear();
    pricing.forgetDecoded();
}

// `knownCustomer` is left alone, so a customer still chosen keeps their name.
void PosTill::saleRecorded() {
    state.resetAfterSale();
    discount = {};
    priceErrors.clear();
    pricing.forgetDecoded();
}
