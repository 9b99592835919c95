/*
 * Does the arithmetic of a point-of-sale cart and converts it between its JSON forms. Lines stay
 * JSON objects throughout: they are built from a product, a held sale, a saved record or a remote
 * payload, priced by PosPricing, and written out as a stored record or a sale request. The amounts
 * follow one chain: line bases add up to the subtotal, the cart discount comes off it, and tax is
 * taken on what remains of each line. PosPricing's const methods fill shared memories of decoded
 * products, tax rates and the last totals, so calls on one object must not run in parallel.
 */
#include "services/pos/pos_cart.h"

#include "services/products/products_parse.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <QCoreApplication>

namespace {
const QString kProductId = QStringLiteral("product_id");
const QString kVariantId = QStringLiteral("variant_id");
const QString kQuantity = QStringLiteral("quantity");
const QString kUnitPrice = QStringLiteral("unit_price");
const QString kDiscountAmount = QStringLiteral("discount_amount");
const QString kDiscountPercent = QStringLiteral("discount_percent");
const QString kCostPrice = QStringLiteral("cost_price");
const QString kMinSalePrice = QStringLiteral("min_sale_price");
const QString kTrackStock = QStringLiteral("track_stock");

// An id that is not set is written as null, so its key is still present in the record.
QJsonValue optionalInt(const std::optional<qint64>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

// A JSON number as a double; a number sent as text is read too, other values are absent.
std::optional<double> numberOrNone(const QJsonValue& v) {
    if (v.isDouble()) return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        // A decimal comma is accepted: "12,5" gives 12.5. "1,234.5" would become "1.234.5", which
        // does not parse and so counts as absent.
        const double d = v.toString().trimmed().replace(u',', u'.').toDouble(&ok);
        if (ok && std::isfinite(d)) return d;
    }
    return std::nullopt;
}
double numberOr(const QJsonValue& v, double fallback) { return numberOrNone(v).value_or(fallback); }
QJsonValue minPriceValue(const QJsonObject& product) {
    // Null stands for "no minimum", which minAllowedPrice answers with the cost price.
    const auto m = numberOrNone(product.value(kMinSalePrice));
    return m ? QJsonValue(*m) : QJsonValue(QJsonValue::Null);
}
std::optional<qint64> variantOf(const QJsonValue& v) {
    // Only a missing or null value means no variant. Any other value gives what readInt makes of
    // it, even 0, which findLine treats the same as none.
    if (v.isUndefined() || v.isNull()) return std::nullopt;
    return PosCart::readInt(v);
}
QString textOf(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    // Fifteen significant digits without trailing zeros: 12.0 becomes "12" and 0.1 stays "0.1".
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}
} // namespace

// ---- State

QJsonObject PosCartState::toStoredJson() const {
    // PosCartStoredText::write depends on "cart" being the first key in sorted order. A new key
    // that sorts before it would end the reuse of line texts there.
    QJsonArray lines;
    for (const auto& l : cart) lines.append(l);
    return QJsonObject{
        {QStringLiteral("cart"), lines},
        {QStringLiteral("discountType"), discountType},
        {QStringLiteral("discountValue"), discountValue},
        {QStringLiteral("selectedCustomerId"), optionalInt(selectedCustomerId)},
        {QStringLiteral("resumedSaleId"), optionalInt(resumedSaleId)},
        {QStringLiteral("selectedShopId"), optionalInt(selectedShopId)},
        {QStringLiteral("promoCode"), promoCode},
        {QStringLiteral("loyaltyRedeemPoints"), loyaltyRedeemPoints},
        {QStringLiteral("saleType"), saleType()},
        {QStringLiteral("prescriptionId"), optionalInt(prescriptionId)},
        {QStringLiteral("saleReference"), saleReference},
        {QStringLiteral("saleReferenceDigest"), saleReferenceDigest},
        {QStringLiteral("liveSessionId"), optionalInt(liveSessionId)},
        {QStringLiteral("liveVersion"), liveVersion},
        {QStringLiteral("unpushedChange"), unpushedChange},
    };
}

// Builds the state's record with extra's keys added, but serialises only the lines that changed
// since the last call. The rest of the record is written around an empty cart, then split inside
// its brackets to take the kept line texts. With lines A and B, {"cart":[],"x":1} becomes
// {"cart":[A,B],"x":1}. The object must therefore follow one cart from call to call to gain
// anything; another cart still gives a correct text, at full cost.
QByteArray PosCartStoredText::write(const PosCartState& state, const QJsonObject& extra) {
    PosCartState head = state;
    head.cart.clear();
    QJsonObject record = head.toStoredJson();
    // An extra key replaces the state's key of the same name. Extra keys have to sort after
    // "cart": otherwise the opening looked for below is not found and the state is written alone,
    // without extra.
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it) record.insert(it.key(), it.value());
    QByteArray text = QJsonDocument(record).toJson(QJsonDocument::Compact);
    // Keys are written sorted and "cart" sorts first: the lines go in its empty array.
    static const QByteArray emptyLines = QByteArrayLiteral("{\"cart\":[]");
    if (!text.startsWith(emptyLines)) return QJsonDocument(state.toStoredJson()).toJson(QJsonDocument::Compact);
    std::vector<Line> next;
    next.reserve(static_cast<size_t>(state.cart.size()));
    qsizetype size = text.size();
    // Walks the kept lines beside the new ones. With A, B, C kept and A, C now, C differs from B
    // but equals the line after it, so j skips B and C's text is reused. A line changed in place
    // is serialised while j stays, and the next line then skips the outdated one. A kept line is
    // moved out as j passes it, so j must never go back.
    size_t j = 0;
    for (const QJsonObject& line : state.cart) {
        // The line kept at this place, or the one after it (the line before was removed).
        if (j + 1 < lines_.size() && !(lines_[j].line == line) && lines_[j + 1].line == line) ++j;
        if (j < lines_.size() && lines_[j].line == line) next.push_back(std::move(lines_[j++]));
        else next.push_back({line, QJsonDocument(line).toJson(QJsonDocument::Compact)});
        size += next.back().text.size() + 1;
    }
    lines_ = std::move(next);
    QByteArray out;
    out.reserve(size);
    // The opening has 10 characters; the first 9 end with "[", and the tail appended last starts
    // at the "]" left over.
    out.append(text.constData(), emptyLines.size() - 1);
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0) out.append(',');
        out.append(lines_[i].text);
    }
    out.append(text.constData() + emptyLines.size() - 1, text.size() - emptyLines.size() + 1);
    return out;
}

// Clears what belongs to the finished sale, including its reference, so that the next one gets its
// own. The selected customer and shop, isWholesale, prescriptionId and the live session fields
// stay; a caller that wants them gone has to clear them itself.
void PosCartState::resetAfterSale() {
    cart.clear();
    discountType = QStringLiteral("none");
    discountValue = 0;
    resumedSaleId.reset();
    promoCode.clear();
    loyaltyRedeemPoints = 0;
    saleReference.clear();
    saleReferenceDigest.clear();
}

// Gives the SHA-256 of the sale's content as 64 hex digits. Each line becomes an array of parsed
// figures in a fixed order, so keys outside that list, such as a name or an image, do not count,
// while the order of the lines does.
QString PosCartState::contentDigest() const {
    // What is sold, not how the line is kept: a restored line carries more keys.
    QJsonArray lines;
    for (const auto& l : cart)
        lines.append(QJsonArray{ProductsParse::id(l.value(kProductId)), ProductsParse::id(l.value(kVariantId)),
                                ProductsParse::decimal(l.value(kQuantity)), ProductsParse::decimal(l.value(kUnitPrice)),
                                ProductsParse::decimal(l.value(kDiscountPercent)),
                                ProductsParse::decimal(l.value(kDiscountAmount))});
    // The promo code, loyalty points, sale type and prescription are not part of the content:
    // changing one of them alone keeps the digest and, with it, the sale reference.
    const QJsonObject content{
        {QStringLiteral("cart"), lines},
        {QStringLiteral("discountType"), discountType},
        {QStringLiteral("discountValue"), discountValue},
        {QStringLiteral("customer"), optionalInt(selectedCustomerId)},
        {QStringLiteral("shop"), optionalInt(selectedShopId)},
        {QStringLiteral("resumed"), optionalInt(resumedSaleId)},
    };
    return QString::fromLatin1(
        QCryptographicHash::hash(QJsonDocument(content).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256)
            .toHex());
}

// Gives the same reference for as long as the cart's content stays the same, so asking again about
// an unchanged sale does not make a second one. An edit changes the digest, and the next call then
// asks make for a new reference. Both fields are in the stored record and come back through
// applyStored, so the pairing also holds across a restart.
QString PosCartState::ensureSaleReference(const std::function<QString()>& make) {
    const QString digest = contentDigest();
    if (saleReference.isEmpty() || saleReferenceDigest != digest) {
        saleReference = make();
        saleReferenceDigest = digest;
    }
    return saleReference;
}

// ---- Pricing

PosPricing::PosPricing(QList<QJsonObject> products, TaxSettings tax, QList<QJsonObject> taxRates, bool taxDataLoaded)
    : PosPricing(PosProductList::fromObjects(products), tax, std::move(taxRates), taxDataLoaded) {}

// The decoded products sit behind a shared pointer, so copies that share it decode a product once
// between them.
PosPricing::PosPricing(PosProductList products, TaxSettings tax, QList<QJsonObject> taxRates, bool taxDataLoaded)
    : products_(std::move(products)), tax_(tax), taxRates_(std::move(taxRates)), loaded_(taxDataLoaded),
      decoded_(std::make_shared<std::unordered_map<qint64, QJsonObject>>()) {}

// Null means that the list has no such id. The pointer leads into the shared map, so it must not
// be kept past forgetDecoded.
const QJsonObject* PosPricing::product(qint64 id) const {
    // The first of equal ids is the one found; its map is decoded once, when first asked for.
    if (!decoded_) return nullptr;
    const auto known = decoded_->find(id);
    // The refreshed stock is written into the map's own object, so pointers handed out earlier
    // show it too.
    if (known != decoded_->end()) {
        // A sale here may have taken from its stock since it was decoded.
        if (const int index = products_.indexOfId(id); index >= 0 && products_.stockMoved(index))
            known->second.insert(QStringLiteral("stock"), products_.record(index).stock);
        return &known->second;
    }
    const int index = products_.indexOfId(id);
    if (index < 0) return nullptr;
    // An unordered_map does not move its elements when it grows, so pointers to products decoded
    // before stay valid after this insertion.
    return &decoded_->emplace(id, products_.at(index)).first->second;
}

void PosPricing::forgetDecoded() {
    if (decoded_) decoded_->clear();
}

// Picks the price by rank: a matching quantity tier, then the variant's own price, then the
// wholesale price if asked for and positive, then the sale price. With tiers 1 to 9 at 10 and from
// 10 without an upper limit at 8, a quantity of 12 costs 8 each and a quantity of 5 costs 10. A
// quantity of 9.5 fits neither tier and falls through to the next rank.
double PosPricing::resolveUnitPrice(const QJsonObject& product, std::optional<qint64> variantId, double quantity,
                                    bool wholesale) const {
    const QJsonArray tiers = product.value(u"quantity_prices").toArray();
    // Read from the end, so the later of two tiers that both fit wins.
    for (qsizetype i = tiers.size() - 1; i >= 0; --i) {
        const QJsonObject tier = tiers.at(i).toObject();
        const QJsonValue tierVariant = tier.value(u"variant_id");
        // A tier without a variant applies to every variant; one with a variant needs exactly that
        // one, and is passed over for the bare product.
        if (!tierVariant.isUndefined() && !tierVariant.isNull()) {
            if (!variantId || PosCart::readInt(tierVariant) != *variantId) continue;
        }
        const double minQ = ProductsParse::decimal(tier.value(u"min_quantity"));
        const double maxQ = ProductsParse::decimal(tier.value(u"max_quantity"));
        // A maximum of zero or less means no upper limit. Both bounds are inclusive.
        if (quantity >= minQ && (maxQ <= 0 || maxQ >= quantity)) return ProductsParse::decimal(tier.value(u"price"));
    }
    if (const auto own = variantOwnPrice(product, variantId)) return *own;
    if (wholesale) {
        const double w = ProductsParse::decimal(product.value(u"wholesale_price"));
        if (w > 0) return w;
    }
    return numberOr(product.value(u"sale_price"), 0);
}

std::optional<double> PosPricing::variantOwnPrice(const QJsonObject& product, std::optional<qint64> variantId) {
    if (!variantId) return std::nullopt;
    for (const auto& v : product.value(u"variants").toArray()) {
        const QJsonObject variant = v.toObject();
        if (PosCart::readInt(variant.value(u"id")) != *variantId) continue;
        const auto price = numberOrNone(variant.value(u"sale_price"));
        // The first variant with this id decides. A missing, zero or negative price means that it
        // has none of its own, and callers go on to the product's prices.
        return price && *price > 0 ? price : std::nullopt;
    }
    return std::nullopt;
}

// The price before quantity tiers and wholesale are considered; resolveUnitPrice is the one that
// applies those.
double PosPricing::listedUnitPrice(const QJsonObject& product, std::optional<qint64> variantId) {
    return variantOwnPrice(product, variantId).value_or(numberOr(product.value(u"sale_price"), 0));
}

// Tries the configured rate, then the first one flagged as default, then the first in the list. A
// configured id that is no longer among the rates falls through to the flag instead of giving 0;
// an empty list or tax data not yet loaded gives 0.
double PosPricing::defaultTaxRate() const {
    if (!loaded_) return 0;
    if (tax_.defaultTaxRateId) {
        for (const auto& r : taxRates_)
            if (PosCart::readInt(r.value(u"id")) == *tax_.defaultTaxRateId) return ProductsParse::decimal(r.value(u"rate"));
    }
    for (const auto& r : taxRates_) {
        const QJsonValue d = r.value(u"is_default");
        if ((d.isBool() && d.toBool()) || (d.isDouble() && d.toDouble() == 1)) return ProductsParse::decimal(r.value(u"rate"));
    }
    return taxRates_.isEmpty() ? 0 : ProductsParse::decimal(taxRates_.first().value(u"rate"));
}

double PosPricing::lineBase(const QJsonObject& line) {
    return ProductsParse::decimal(line.value(kQuantity)) * line.value(kUnitPrice).toDouble() -
           line.value(kDiscountAmount).toDouble();
}

double PosPricing::taxRateOf(qint64 productId) const {
    // Read out of the product's record once: a long cart's totals read it for every line.
    if (const auto known = taxRateOf_.find(productId); known != taxRateOf_.end()) return known->second;
    const QJsonObject* p = product(productId);
    // Starts from the default, which also serves a product that is not in the list. A product's
    // own tax_rate replaces it whenever present, so an explicit 0 means untaxed and not "use the
    // default".
    double rate = defaultTaxRate();
    if (p) {
        const QJsonValue r = p->value(u"tax_rate");
        if (!r.isUndefined() && !r.isNull()) rate = ProductsParse::decimal(r);
    }
    // The default is remembered like any other rate, and forgetDecoded does not clear this memory.
    taxRateOf_.emplace(productId, rate);
    return rate;
}

double PosPricing::lineTaxOnBase(const QJsonObject& line, double base) const {
    if (!loaded_ || !tax_.enabled) return 0;
    const double rate = taxRateOf(PosCart::readInt(line.value(kProductId)));
    if (rate <= 0 || base <= 0) return 0;
    // At a rate of 20, a base of 120 that includes tax holds 120 - 120 / 1.2 = 20 of it, while a
    // base of 120 without tax gets 24 on top.
    return tax_.pricesIncludeTax ? base - base / (1 + rate / 100) : base * rate / 100;
}

// Stock left for a product once the cart's lines are taken off, leaving out the line at skipIndex
// so that an edited line does not compete with itself. With a stock of 10 and lines of 3 and 4,
// skipping the second gives 7. All variants draw on the product's one figure, and the result can
// be negative. 999999 stands for no limit, for an unknown product or one whose stock is not
// tracked.
double PosPricing::availableStock(const QList<QJsonObject>& cart, qint64 productId, int skipIndex) const {
    const QJsonObject* p = product(productId);
    if (!p || !ProductsParse::flag(p->value(kTrackStock))) return 999999;
    double left = ProductsParse::decimal(p->value(u"stock"));
    for (int i = 0; i < cart.size(); ++i) {
        if (i == skipIndex) continue;
        if (PosCart::readInt(cart[i].value(kProductId)) == productId) left -= ProductsParse::decimal(cart[i].value(kQuantity));
    }
    return left;
}

// Gives for each line what availableStock gives with that line skipped, but parses the cart once
// instead of once per line. With a stock of 10 and lines of 3 and 4 of one product, the first line
// gets 6 and the second 7.
QVector<double> PosPricing::availableStockOfLines(const QList<QJsonObject>& cart) const {
    const int n = static_cast<int>(cart.size());
    QVector<qint64> ids(n);
    QVector<double> quantities(n);
    // The lines of each product, in cart order: a line's figure subtracts the
    // others of its product in the order availableStock does, to the same last bit.
    QHash<qint64, QVector<int>> linesOf;
    for (int i = 0; i < n; ++i) {
        ids[i] = PosCart::readInt(cart[i].value(kProductId));
        quantities[i] = ProductsParse::decimal(cart[i].value(kQuantity));
        linesOf[ids[i]].append(i);
    }
    QVector<double> out(n);
    for (int i = 0; i < n; ++i) {
        const QJsonObject* p = product(ids[i]);
        if (!p || !ProductsParse::flag(p->value(kTrackStock))) {
            out[i] = 999999;
            continue;
        }
        double left = ProductsParse::decimal(p->value(u"stock"));
        for (const int k : std::as_const(linesOf[ids[i]]))
            if (k != i) left -= quantities[k];
        out[i] = left;
    }
    return out;
}

double PosPricing::subtotal(const PosCartState& s) const { return totals(s).subtotal; }

double PosPricing::discountTotal(const PosCartState& s) const { return totals(s).discount; }

// On a subtotal of 200, a percentage of 10 takes off 20. A fixed 50 on a subtotal of 30 takes off
// only 30, so the total stops at zero. Types other than these two, "none" included, give no
// discount.
double PosPricing::discountOn(const PosCartState& s, double sub) {
    if (sub <= 0 || s.discountValue <= 0) return 0;
    // A percentage above 100 would make the total negative: it is capped.
    if (s.discountType == u"percentage") return sub * std::min(s.discountValue, 100.0) / 100;
    if (s.discountType == u"fixed") return std::min(s.discountValue, sub);
    return 0;
}

double PosPricing::taxTotal(const PosCartState& s) const { return totals(s).tax; }

double PosPricing::taxOn(const PosCartState& s, double sub, double discount) const {
    if (!loaded_ || !tax_.enabled) return 0;
    // The cart discount lowers every line's taxable amount in proportion, so a
    // cart brought to zero carries no tax.
    const double factor = sub > 0 ? (sub - discount) / sub : 1.0;
    // With lines of 60 and 40 and a discount of 10, the factor is 0.9 and tax is taken on 54 and
    // 36. A subtotal of zero or less leaves the factor at 1, which avoids the division by zero.
    // Rates can differ by product, so the discount has to be spread before the tax is worked out.
    double sum = 0;
    for (const auto& l : s.cart) sum += lineTaxOnBase(l, lineBase(l) * factor);
    return sum;
}

double PosPricing::total(const PosCartState& s) const { return totals(s).total; }

PosPricing::Totals PosPricing::totals(const PosCartState& s) const {
    TotalsOf& last = lastTotals_;
    // Comparing addresses replaces comparing lines, and it works because last holds its own copy
    // of the list. That copy shares the buffer, so an edit of s.cart must detach to a new address,
    // and the old address cannot be reused while the copy lives. Without the copy, an edit in
    // place would go unnoticed.
    if (last.known && last.cart.constData() == s.cart.constData() && last.cart.size() == s.cart.size() &&
        last.discountType == s.discountType && last.discountValue == s.discountValue)
        return last.totals;
    last = {s.cart, s.discountType, s.discountValue, computeTotals(s), true};
    return last.totals;
}

PosPricing::Totals PosPricing::computeTotals(const PosCartState& s) const {
    // Each figure needs the one before it. With a subtotal of 100, a discount of 10 and a rate of
    // 20, prices without tax give 18 of tax and a total of 108. Prices that include tax give 15 of
    // tax and a total of 90, because the tax is already inside and must not be added again.
    Totals t;
    for (const auto& l : s.cart) t.subtotal += lineBase(l);
    t.discount = discountOn(s, t.subtotal);
    t.tax = taxOn(s, t.subtotal, t.discount);
    t.total = t.subtotal - t.discount;
    if (loaded_ && tax_.enabled && !tax_.pricesIncludeTax) t.total += t.tax;
    return t;
}

// The higher of cost and minimum price: a cost of 8 with a minimum of 10 gives 10, with a minimum
// of 6 it gives 8. A line with neither has a floor of 0.
double PosPricing::minAllowedPrice(const QJsonObject& line) {
    const double c = numberOr(line.value(kCostPrice), 0);
    const auto m = numberOrNone(line.value(kMinSalePrice));
    return (m && *m > 0 && *m > c) ? *m : c;
}

// ---- Helpers

namespace PosCart {

// Reads a number as people type it, in French or English style: "1 234,50", "1.234,50" and
// "1,234.50" all give 1234.5. Text that cannot be read in one way gives none instead of a guess,
// so callers must tell none from 0.
std::optional<double> parseTypedNumber(const QString& text) {
    QString t;
    t.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace() && c != QChar(0x202F) && c != QChar(0x00A0)) t.append(c); // grouping spaces
    if (t.isEmpty()) return std::nullopt;
    // A single mark is always the decimal one: "1,234" reads as 1.234, not as a thousand.
    const qsizetype comma = t.lastIndexOf(u','), point = t.lastIndexOf(u'.');
    if (comma >= 0 && point >= 0) {
        // Both marks: the last one is the decimal mark, the other groups thousands.
        const QChar group = comma > point ? u'.' : u',';
        t.remove(group);
        t.replace(u',', u'.');
    } else if (comma >= 0) {
        t.replace(u',', u'.');
    }
    if (t.count(u'.') > 1) return std::nullopt; // "1,2,3": no reading is safe
    for (const QChar c : t)
        if (!c.isDigit() && c != u'.' && c != u'-' && c != u'+') return std::nullopt; // no "1e3", "inf", "0x10"
    bool ok = false;
    // A sign in the wrong place, as in "1-2", passes the character check and is refused here.
    const double d = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

qint64 readInt(const QJsonValue& v) { return ProductsParse::id(v); }
std::optional<qint64> readId(const QJsonValue& v) {
    const qint64 id = readInt(v);
    // Ids start at 1, so zero and negative figures read as no id.
    return id >= 1 ? std::optional<qint64>(id) : std::nullopt;
}

// Finds the first line with the same product and variant, or -1. No variant, a null one and 0 all
// compare equal, so a bare product matches its line however the absence was stored.
int findLine(const QList<QJsonObject>& cart, qint64 productId, std::optional<qint64> variantId) {
    const qint64 want = variantId.value_or(0);
    for (int i = 0; i < cart.size(); ++i) {
        const QJsonObject& l = cart[i];
        if (readInt(l.value(kProductId)) != productId) continue;
        const QJsonValue v = l.value(kVariantId);
        if ((v.isNull() || v.isUndefined() ? 0 : readInt(v)) == want) return i;
    }
    return -1;
}

// Copies the product's details into the line, which can then be shown and priced without looking
// the product up. A detail the product lacks leaves no key, because Qt removes a key when an
// undefined value is inserted. The caller works out the unit price, as with resolveUnitPrice, and
// the line discounts start at 0.
QJsonObject newLine(const QJsonObject& product, std::optional<qint64> variantId, double quantity, double unitPrice) {
    QJsonObject line;
    line.insert(kProductId, readInt(product.value(u"id")));
    line.insert(kVariantId, optionalInt(variantId));
    line.insert(QStringLiteral("product_name"), product.value(u"name"));
    line.insert(QStringLiteral("product_type"), product.value(u"type"));
    line.insert(QStringLiteral("image_url"), product.value(u"image_url"));
    line.insert(kQuantity, quantity);
    line.insert(kUnitPrice, unitPrice);
    line.insert(QStringLiteral("unit_symbol"), product.value(u"unit_symbol"));
    line.insert(QStringLiteral("unit_type"), product.value(u"unit_type"));
    line.insert(kCostPrice, numberOr(product.value(kCostPrice), 0));
    line.insert(kMinSalePrice, minPriceValue(product));
    line.insert(QStringLiteral("stock"), product.value(u"stock"));
    line.insert(kTrackStock, ProductsParse::flag(product.value(kTrackStock)));
    line.insert(kDiscountPercent, 0);
    line.insert(kDiscountAmount, 0);
    if (variantId) {
        for (const auto& v : product.value(u"variants").toArray()) {
            const QJsonObject variant = v.toObject();
            // A variant whose name is missing or is not text adds no variant_name to the line.
            if (readInt(variant.value(u"id")) == *variantId && variant.value(u"name").isString()) {
                line.insert(QStringLiteral("variant_name"), variant.value(u"name"));
                break;
            }
        }
    }
    return line;
}

// Builds the sale request from the cart and the cashier's arguments. Items carry only what
// identifies and prices them; cost, minimum price and stock stay behind. The shop and the resumed
// sale come from the arguments, not from the state's own fields, and the sale reference is not
// included.
QJsonObject salePayload(const PosCartState& s, const SaleArgs& a) {
    QJsonArray items;
    for (const auto& l : s.cart) {
        items.append(QJsonObject{
            {kProductId, l.value(kProductId)},
            {kVariantId, l.contains(kVariantId) ? l.value(kVariantId) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("product_name"), l.value(u"product_name")},
            {kQuantity, l.value(kQuantity)},
            {kUnitPrice, l.value(kUnitPrice)},
            {kDiscountPercent, numberOr(l.value(kDiscountPercent), 0)},
            {kDiscountAmount, numberOr(l.value(kDiscountAmount), 0)},
        });
    }
    QJsonObject p{
        {QStringLiteral("items"), items},
        {QStringLiteral("shop_id"), a.shopId},
        {QStringLiteral("pos_session_id"), optionalInt(a.sessionId)},
        {QStringLiteral("payment_method"), a.paymentMethod.isEmpty() ? QStringLiteral("cash") : a.paymentMethod},
        {QStringLiteral("amount_paid"), a.amountPaid},
        {QStringLiteral("payment_reference"), a.paymentReference ? QJsonValue(*a.paymentReference) : QJsonValue()},
        {QStringLiteral("is_hold"), a.isHold},
        {QStringLiteral("is_credit"), a.isCredit},
        {QStringLiteral("customer_id"), optionalInt(s.selectedCustomerId)},
        {QStringLiteral("discount_type"), s.discountType},
        {QStringLiteral("discount_value"), s.discountValue},
    };
    // From here on a key is added only when it says something: a blank promo code, zero points, an
    // empty payment list or a retail sale leaves its key out. The nullable keys above are sent as
    // null instead.
    if (!s.promoCode.trimmed().isEmpty()) p.insert(QStringLiteral("promo_code"), s.promoCode.trimmed());
    if (s.loyaltyRedeemPoints > 0) p.insert(QStringLiteral("loyalty_points_redeem"), s.loyaltyRedeemPoints);
    if (a.payments && !a.payments->isEmpty()) p.insert(QStringLiteral("payments"), *a.payments);
    if (s.isWholesale) p.insert(QStringLiteral("sale_type"), QStringLiteral("wholesale"));
    if (s.prescriptionId && *s.prescriptionId > 0) p.insert(QStringLiteral("prescription_id"), *s.prescriptionId);
    if (a.resumedSaleId) p.insert(QStringLiteral("resumed_sale_id"), *a.resumedSaleId);
    return p;
}

// Rebuilds a line from a held sale: quantity, price and discounts come from the item, while image,
// unit, cost and minimum price come from the product as it is now. Without a product the cost is 0
// and there is no minimum, so minAllowedPrice gives 0. A quantity that cannot be read becomes 1.
QJsonObject resumedLine(const QJsonObject& item, const QJsonObject* product) {
    const QJsonObject p = product ? *product : QJsonObject{};
    QString name = item.value(u"product_name").isString() ? item.value(u"product_name").toString() : QString();
    if (name.isEmpty()) name = textOf(p.value(u"name"));
    if (name.isEmpty()) name = QCoreApplication::translate("PosCart", "Article");
    QJsonObject line{
        {kProductId, readInt(item.value(kProductId))},
        {QStringLiteral("product_name"), name},
        {QStringLiteral("image_url"), p.value(u"image_url")},
        {kQuantity, numberOr(item.value(kQuantity), 1)},
        {QStringLiteral("unit_symbol"), p.value(u"unit_symbol")},
        {QStringLiteral("unit_type"), p.value(u"unit_type")},
        {kUnitPrice, numberOr(item.value(kUnitPrice), 0)},
        {kCostPrice, numberOr(p.value(kCostPrice), 0)},
        {kMinSalePrice, minPriceValue(p)},
        {kTrackStock, ProductsParse::flag(p.value(kTrackStock))},
        {kDiscountPercent, numberOr(item.value(kDiscountPercent), 0)},
        {kDiscountAmount, numberOr(item.value(kDiscountAmount), 0)},
    };
    // The held sale's variant stays with the line, or it would be completed as the bare product.
    const auto variant = variantOf(item.value(kVariantId));
    line.insert(kVariantId, optionalInt(variant));
    if (item.value(u"variant_name").isString()) line.insert(QStringLiteral("variant_name"), item.value(u"variant_name"));
    return line;
}

// Rebuilds lines from a saved cart against the current products. What was agreed, quantity, price
// and discounts, is kept as saved; cost, minimum price, tracking and stock follow the product.
// Entries that are no object or have no id of at least 1 are dropped, so the result can be shorter
// than the input.
QList<QJsonObject> restoredLines(const QJsonArray& saved, const PosPricing& pricing) {
    QList<QJsonObject> out;
    for (const auto& v : saved) {
        if (!v.isObject()) continue;
        const QJsonObject s = v.toObject();
        const qint64 id = readInt(s.value(kProductId));
        if (id < 1) continue;
        const QJsonObject* p = pricing.product(id);
        QJsonObject line;
        line.insert(kProductId, id);
        QJsonValue name = s.value(u"product_name");
        // The saved name wins and the product only fills a gap. The image goes the other way
        // round: the product's current one first, then the saved one.
        if (name.isUndefined() || name.isNull()) name = p ? p->value(u"name") : QJsonValue();
        line.insert(QStringLiteral("product_name"), name.isUndefined() ? QJsonValue() : name);
        QJsonValue img = p ? p->value(u"image_url") : QJsonValue();
        // Missing values end up as null, so these keys exist in every restored line.
        if (img.isUndefined() || img.isNull()) img = s.value(u"image_url");
        line.insert(QStringLiteral("image_url"), img.isUndefined() ? QJsonValue() : img);
        line.insert(kQuantity, ProductsParse::decimal(s.value(kQuantity)));
        line.insert(kUnitPrice, ProductsParse::decimal(s.value(kUnitPrice)));
        line.insert(kCostPrice, ProductsParse::decimal(p ? p->value(kCostPrice) : s.value(kCostPrice)));
        line.insert(kMinSalePrice, p ? minPriceValue(*p) : QJsonValue(QJsonValue::Null));
        // A product that is not in the list counts as tracked and has no minimum price, while its
        // saved cost is kept.
        line.insert(kTrackStock, p ? ProductsParse::flag(p->value(kTrackStock)) : true);
        line.insert(kDiscountPercent, ProductsParse::decimal(s.value(kDiscountPercent)));
        line.insert(kDiscountAmount, ProductsParse::decimal(s.value(kDiscountAmount)));
        line.insert(kVariantId, optionalInt(variantOf(s.value(kVariantId))));
        const QJsonValue vn = s.value(u"variant_name");
        line.insert(QStringLiteral("variant_name"), vn.isUndefined() ? QJsonValue() : vn);
        if (p) { // the grid and the stock text need these again
            line.insert(QStringLiteral("unit_symbol"), p->value(u"unit_symbol"));
            line.insert(QStringLiteral("unit_type"), p->value(u"unit_type"));
            line.insert(QStringLiteral("stock"), p->value(u"stock"));
        }
        out.append(line);
    }
    return out;
}

// Works like restoredLines but trusts the sender's shape less: a name may be a number, and an
// unknown product still gets a readable name from its id, such as "Produit #12". A value that is
// no array gives an empty list, which empties the cart in applyRemote.
QList<QJsonObject> remoteLines(const QJsonValue& cart, const PosPricing& pricing) {
    QList<QJsonObject> out;
    if (!cart.isArray()) return out;
    for (const auto& v : cart.toArray()) {
        if (!v.isObject()) continue;
        const QJsonObject r = v.toObject();
        const qint64 id = readInt(r.value(kProductId));
        if (id < 1) continue;
        const QJsonObject* p = pricing.product(id);
        QJsonObject line;
        line.insert(kProductId, id);
        line.insert(kVariantId, optionalInt(variantOf(r.value(kVariantId))));
        const QJsonValue vn = r.value(u"variant_name");
        line.insert(QStringLiteral("variant_name"), vn.isUndefined() ? QJsonValue() : vn);
        QString name = textOf(r.value(u"product_name"));
        if (name.isEmpty() && p) name = textOf(p->value(u"name"));
        if (name.isEmpty()) name = QStringLiteral("Produit #%1").arg(id);
        line.insert(QStringLiteral("product_name"), name);
        QJsonValue img = p ? p->value(u"image_url") : QJsonValue();
        if (img.isUndefined() || img.isNull()) img = r.value(u"image_url");
        line.insert(QStringLiteral("image_url"), img.isUndefined() ? QJsonValue() : img);
        line.insert(kQuantity, ProductsParse::decimal(r.value(kQuantity)));
        line.insert(kUnitPrice, ProductsParse::decimal(r.value(kUnitPrice)));
        line.insert(kCostPrice, ProductsParse::decimal(p ? p->value(kCostPrice) : r.value(kCostPrice)));
        line.insert(kDiscountPercent, ProductsParse::decimal(r.value(kDiscountPercent)));
        line.insert(kDiscountAmount, ProductsParse::decimal(r.value(kDiscountAmount)));
        bool tracked = true;
        if (p) {
            const QJsonValue t = p->value(kTrackStock);
            // A product that does not say whether it is tracked counts as tracked, the same as an
            // unknown product.
            tracked = t.isUndefined() || t.isNull() ? true : ProductsParse::flag(t);
            line.insert(kMinSalePrice, minPriceValue(*p));
            line.insert(QStringLiteral("unit_symbol"), p->value(u"unit_symbol"));
            line.insert(QStringLiteral("unit_type"), p->value(u"unit_type"));
            line.insert(QStringLiteral("stock"), p->value(u"stock"));
        }
        line.insert(kTrackStock, tracked);
        out.append(line);
    }
    return out;
}

// Overwrites the state with a saved record. Pricing should already hold the products, or the lines
// are rebuilt from their saved details alone. Fields not assigned here, such as promoCode and
// prescriptionId, keep what s had before the call.
void applyStored(PosCartState& s, const QJsonObject& stored, const PosPricing& pricing) {
    s.cart = restoredLines(stored.value(u"cart").toArray(), pricing);
    const QJsonValue dt = stored.value(u"discountType");
    s.discountType = dt.isUndefined() || dt.isNull() ? QStringLiteral("none") : textOf(dt);
    s.discountValue = numberOr(stored.value(u"discountValue"), 0);
    s.selectedCustomerId = readId(stored.value(u"selectedCustomerId"));
    // The upper bound lies just under the largest qint64, since casting a bigger double is
    // undefined. A fraction is cut off: 12.7 becomes 12.
    const QJsonValue rs = stored.value(u"resumedSaleId");
    // A stored figure no id can be (1e300) is no resumed sale, never cast.
    s.resumedSaleId = rs.isDouble() && rs.toDouble() >= 1 && rs.toDouble() < 9.2e18
                          ? std::optional<qint64>(static_cast<qint64>(rs.toDouble()))
                          : std::nullopt;
    // A record without a usable shop leaves the current selection alone.
    if (const auto shop = readId(stored.value(u"selectedShopId"))) s.selectedShopId = shop;
    s.saleReference = stored.value(u"saleReference").toString();
    s.saleReferenceDigest = stored.value(u"saleReferenceDigest").toString();
    s.liveSessionId = readId(stored.value(u"liveSessionId"));
    s.liveVersion = ProductsParse::integer(stored.value(u"liveVersion"));
    s.unpushedChange = stored.value(u"unpushedChange").toBool();
}

// Replaces the cart and the sale's settings with those of a remote payload. The sale reference is
// left as it is: if the new content differs, ensureSaleReference sees another digest and makes a
// new one. The live session fields are left to the caller.
void applyRemote(PosCartState& s, const QJsonObject& payload, const PosPricing& pricing) {
    auto idOrNone = [](const QJsonValue& v) -> std::optional<qint64> {
        if (v.isUndefined() || v.isNull()) return std::nullopt;
        return readId(v);
    };
    s.cart = remoteLines(payload.value(u"cart"), pricing);
    const QJsonValue dt = payload.value(u"discountType");
    s.discountType = dt.isUndefined() || dt.isNull() ? QStringLiteral("none") : textOf(dt);
    s.discountValue = ProductsParse::decimal(payload.value(u"discountValue"));
    s.selectedCustomerId = idOrNone(payload.value(u"selectedCustomerId"));
    s.resumedSaleId = idOrNone(payload.value(u"resumedSaleId"));
    const QJsonValue shop = payload.value(u"selectedShopId");
    // A missing or null shop keeps the current one, but a shop that is present and gives no valid
    // id clears the selection.
    if (!shop.isUndefined() && !shop.isNull()) s.selectedShopId = readId(shop);
    const QJsonValue promo = payload.value(u"promoCode");
    s.promoCode = promo.isUndefined() || promo.isNull() ? QString() : textOf(promo);
    s.loyaltyRedeemPoints = ProductsParse::integer(payload.value(u"loyaltyRedeemPoints"));
    const QJsonValue st = payload.value(u"saleType");
    // Only the exact text "wholesale" turns wholesale on; other values count as retail.
    s.isWholesale = (st.isUndefined() || st.isNull() ? QStringLiteral("retail") : textOf(st)) == u"wholesale";
    s.prescriptionId = idOrNone(payload.value(u"prescriptionId"));
}

} // namespace PosCart
