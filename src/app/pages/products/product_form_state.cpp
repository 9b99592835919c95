/*
 * Holds what the user enters in the product form, mostly as plain text, and converts it both ways:
 * fillFromMap reads a product's JSON in, buildPayload writes the body to send. Stock rests on
 * state that several methods share: applyStockShopAccess sets the rights, initShopStockControllers
 * makes an entry per shop and warehouse, and applyStockFromProduct spreads stored lines over those
 * entries. Set the rights before filling in a product, because the stock mode is chosen and
 * clamped against them. Numbers typed by the user stay text until they are validated, shown as a
 * margin or sent.
 */
#include "app/pages/products/product_form_state.h"

#include "app/pages/products/product_codes_display.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"
#include "services/products/products_unit_helper.h"
#include "services/values/money.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>
#include <nlohmann/json.hpp>

using OrderedJson = nlohmann::ordered_json;

namespace {
// A missing key reads as undefined, which isNull() does not report, so both tests are needed.
bool formAbsent(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }

// The text form of a value, or none for absent and null.
std::optional<QString> formText(const QJsonObject& o, const char* key) {
    return ApiRead::text(o.value(QLatin1String(key)));
}
QString formTextOr(const QJsonObject& o, const char* key, const QString& fallback) {
    return formText(o, key).value_or(fallback);
}

// Zero and negative ids count as no link, so jId later sends null for them instead of 0.
std::optional<qint64> formNullableId(const QJsonValue& v) {
    if (formAbsent(v)) return std::nullopt;
    const qint64 id = ProductsParse::id(v);
    return id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// "id" of a row: a positive whole number given as a number or a text.
std::optional<qint64> formRowId(const QJsonObject& o) {
    const auto whole = ApiRead::wholeNumber(o.value(u"id"));
    return whole && *whole > 0 ? whole : std::nullopt;
}

// The maps of a list value; anything that is not a list gives none, entries that are not maps are skipped.
QList<QJsonObject> formMaps(const QJsonValue& v) {
    QList<QJsonObject> out;
    if (!v.isArray()) return out;
    for (const QJsonValue& e : v.toArray())
        if (e.isObject()) out << e.toObject();
    return out;
}

// Only the first ten characters are read, so "2025-03-09T10:00:00" gives 9 March 2025. Blank or
// unreadable text gives no date.
std::optional<QDate> formDate(const QJsonValue& v) {
    const QString t = ApiRead::text(v).value_or(QString()).trimmed();
    if (t.isEmpty()) return std::nullopt;
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid()) return std::nullopt;
    return d;
}

// toStdString gives UTF-8, the encoding the JSON library expects in its strings.
OrderedJson jText(const QString& s) { return s.toStdString(); }
OrderedJson jTrimmedOrNull(const QString& s) {
    const QString t = s.trimmed();
    return t.isEmpty() ? OrderedJson(nullptr) : jText(t);
}
OrderedJson jId(const std::optional<qint64>& id) { return id ? OrderedJson(*id) : OrderedJson(nullptr); }

// The fallback stands in for text that cannot be parsed; a typed 0 is a value and stays 0.
double formDecimal(const QString& text, double fallback) {
    return ProductsValidator::parseDecimal(text).value_or(fallback);
}
qint64 formWhole(const QString& text, qint64 fallback) { return ProductsValidator::parseWhole(text).value_or(fallback); }
// Blank and unreadable text both end as null, so a caller cannot tell them apart from the result.
OrderedJson jWholeOrNull(const QString& text) {
    if (text.trimmed().isEmpty()) return nullptr;
    const auto w = ProductsValidator::parseWhole(text);
    return w ? OrderedJson(*w) : OrderedJson(nullptr);
}
// A stored quantity: a whole number as an integer, a loaded decimal (3.5)
// kept as it is rather than sent as 0, blank as 0.
OrderedJson jStoredQuantity(const QString& text) {
    if (const auto w = ProductsValidator::parseWhole(text)) return *w;
    const double q = ProductsUnitHelper::parseQuantity(text);
    // A quantity with nothing after the point goes out as an integer: 3.0 equals its truncation
    // and becomes 3, while 3.5 differs from 3 and stays a double.
    if (q == std::trunc(q)) return static_cast<qint64>(q);
    return q;
}
// Pads month and day to two digits and the year to four, so 9 March 2025 gives 2025-03-09, which
// formDate can read back.
QString formIsoDate(const QDate& d) {
    return QStringLiteral("%1-%2-%3")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'));
}

// The id key is written only for a row that was read with one; a row added in the form goes out
// without it. The other row writers below do the same. Unnamed rows never get here, since
// buildPayload skips them.
OrderedJson variantJson(const ProductFormVariantRow& r) {
    OrderedJson o = OrderedJson::object();
    if (r.id && *r.id > 0) o["id"] = *r.id;
    o["name"] = jText(r.name.trimmed());
    o["sku"] = jTrimmedOrNull(r.sku);
    o["barcode"] = jTrimmedOrNull(r.barcode);
    o["sale_price"] = formDecimal(r.salePrice, 0);
    o["cost_price"] = formDecimal(r.costPrice, 0);
    o["stock_quantity"] = jStoredQuantity(r.stockQty);
    // A blank label leaves the attributes key out altogether, rather than sending it as null or as
    // an empty text.
    const QString label = r.attributesLabel.trimmed();
    if (!label.isEmpty()) o["attributes"] = OrderedJson{{"label", jText(label)}};
    return o;
}

// buildPayload passes only rows with a chosen product, so the 0 for product_id is just a fallback.
// An unreadable quantity counts as 1.
OrderedJson bundleJson(const ProductFormBundleRow& r) {
    OrderedJson o = OrderedJson::object();
    if (r.id && *r.id > 0) o["id"] = *r.id;
    o["product_id"] = r.productId.value_or(0);
    o["quantity"] = formDecimal(r.quantity, 1);
    return o;
}

// An unreadable lower bound becomes 1, while a blank upper bound stays null instead of turning
// into a limit of 0. buildPayload passes only rows whose price is above zero.
OrderedJson tierJson(const ProductFormQtyPriceRow& r) {
    OrderedJson o = OrderedJson::object();
    if (r.id && *r.id > 0) o["id"] = *r.id;
    o["min_quantity"] = formWhole(r.minQty, 1);
    o["max_quantity"] = jWholeOrNull(r.maxQty);
    o["price"] = formDecimal(r.price, 0);
    return o;
}

// The quantity goes through jStoredQuantity, so a lot loaded with 3.5 is sent back as 3.5. A lot
// without a date sends null for it.
OrderedJson lotJson(const ProductFormLotRow& r) {
    OrderedJson o = OrderedJson::object();
    if (r.id && *r.id > 0) o["id"] = *r.id;
    o["lot_number"] = jText(r.lotNumber.trimmed());
    o["expiry_date"] = r.expiryDate ? jText(formIsoDate(*r.expiryDate)) : OrderedJson(nullptr);
    o["quantity"] = jStoredQuantity(r.quantity);
    return o;
}

// A line without a shop carries a null shop_id, which is how applyStockFromProduct recognises
// global stock when it reads lines back.
OrderedJson payloadStockLine(std::optional<qint64> shopId, double quantity) {
    OrderedJson o = OrderedJson::object();
    o["shop_id"] = jId(shopId);
    o["quantity"] = quantity;
    return o;
}

// Dumping a lone string gives it quoted and escaped, ready to be placed in JSON text built by
// hand: a"b becomes "a\"b". The replace handler keeps invalid UTF-8 from throwing.
QString formJsonString(const QString& s) {
    return QString::fromStdString(OrderedJson(s.toStdString()).dump(-1, ' ', false, OrderedJson::error_handler_t::replace));
}
} // namespace

ProductFormState::ProductFormState(std::optional<qint64> id) : productId(id), currency(Money::symbol()) {}

// Whole values lose their decimals and others keep up to 15 significant digits, which hides binary
// rounding noise: 1500.0 shows as 1500, 12.50 as 12.5. The 1e15 limit keeps the cast to qint64
// within range and exact.
QString ProductFormState::fmtDecimalField(const QJsonValue& value) {
    if (formAbsent(value)) return {};
    const double v = ProductsParse::decimal(value);
    if (v == std::trunc(v) && std::fabs(v) < 1e15) return QString::number(static_cast<qint64>(v));
    return QString::number(v, 'g', 15);
}

// ---------------------------------------------------------------- filling

void ProductFormState::fillFromMap(const QJsonObject& p) {
    // Most fields are overwritten, and a missing key resets them to blank or to their default. The
    // optional prices, stock_max and the notes behave differently: when the product does not carry
    // them, they keep the value they had before the call.
    name = formTextOr(p, "name", {});
    sku = formTextOr(p, "sku", {});
    shortDescription = formTextOr(p, "short_description", {});
    description = formTextOr(p, "description", {});
    salePrice = fmtDecimalField(p.value(u"sale_price"));
    costPrice = fmtDecimalField(p.value(u"cost_price"));
    if (!formAbsent(p.value(u"min_sale_price"))) minSalePrice = fmtDecimalField(p.value(u"min_sale_price"));
    if (!formAbsent(p.value(u"wholesale_price"))) wholesalePrice = fmtDecimalField(p.value(u"wholesale_price"));
    stockMin = formTextOr(p, "stock_min", QStringLiteral("0"));
    if (!formAbsent(p.value(u"stock_max"))) stockMax = *formText(p, "stock_max");
    barcode = formTextOr(p, "barcode", {});
    barcodeImageUrl = formText(p, "barcode_image_url");
    storedQrCode = formText(p, "qr_code");
    // storedQrCode keeps the code exactly as read, for saving. The editable field shows it only
    // when it is not an image path, because such a path is no code text to display.
    qrCode = storedQrCode && !ProductCodesHelper::isAssetImagePath(*storedQrCode) ? *storedQrCode : QString();
    expiryAlertDays = formTextOr(p, "expiry_alert_days", QStringLiteral("30"));
    type = formTextOr(p, "type", QStringLiteral("simple"));
    categoryId = formNullableId(p.value(u"category_id"));
    subcategoryId = formNullableId(p.value(u"subcategory_id"));
    brandId = formNullableId(p.value(u"brand_id"));
    supplierId = formNullableId(p.value(u"supplier_id"));
    unitId = formNullableId(p.value(u"unit_id"));
    taxRateId = formNullableId(p.value(u"tax_rate_id"));
    // A detail that does not carry a switch leaves it as it was, so a later
    // save does not turn it off.
    if (!formAbsent(p.value(u"track_stock"))) trackStock = ProductsParse::flag(p.value(u"track_stock"));
    if (!formAbsent(p.value(u"alert_stock"))) alertStock = ProductsParse::flag(p.value(u"alert_stock"));
    if (!formAbsent(p.value(u"track_lot"))) trackLot = ProductsParse::flag(p.value(u"track_lot"));
    // Unlike the switches above, a missing is_active does not keep the former value: the product
    // counts as active.
    isActive = formAbsent(p.value(u"is_active")) ? true : ProductsParse::flag(p.value(u"is_active"));
    sortOrder = formTextOr(p, "sort_order", QStringLiteral("0"));
    const QJsonValue metadata = p.value(u"metadata");
    // Notes may come as an object with a "notes" key or as plain text. buildPayload writes the
    // object form in either case.
    if (metadata.isObject() && !formAbsent(metadata.toObject().value(u"notes")))
        notes = *ApiRead::text(metadata.toObject().value(u"notes"));
    else if (metadata.isString() && !metadata.toString().trimmed().isEmpty())
        notes = metadata.toString();

    // Each row list is emptied before it is read, so filling the form again after a refresh does
    // not double the rows.
    variants.clear();
    for (const QJsonObject& v : formMaps(p.value(u"variants"))) {
        ProductFormVariantRow r;
        r.id = formRowId(v);
        r.name = formTextOr(v, "name", {});
        r.sku = formTextOr(v, "sku", {});
        r.barcode = formTextOr(v, "barcode", {});
        r.salePrice = formTextOr(v, "sale_price", {});
        r.costPrice = formTextOr(v, "cost_price", {});
        r.stockQty = formTextOr(v, "stock_quantity", QStringLiteral("0"));
        const QJsonValue attrs = v.value(u"attributes");
        if (attrs.isObject() && !formAbsent(attrs.toObject().value(u"label")))
            r.attributesLabel = *ApiRead::text(attrs.toObject().value(u"label"));
        else if (attrs.isString())
            r.attributesLabel = attrs.toString().trimmed();
        variants << r;
    }
    qtyPrices.clear();
    for (const QJsonObject& t : formMaps(p.value(u"quantity_prices"))) {
        ProductFormQtyPriceRow r;
        r.id = formRowId(t);
        r.minQty = formTextOr(t, "min_quantity", QStringLiteral("1"));
        r.maxQty = formTextOr(t, "max_quantity", {});
        r.price = formTextOr(t, "price", {});
        qtyPrices << r;
    }
    bundleItems.clear();
    for (const QJsonObject& b : formMaps(p.value(u"bundle_items"))) {
        ProductFormBundleRow r;
        r.id = formRowId(b);
        r.quantity = formTextOr(b, "quantity", QStringLiteral("1"));
        // A row without a usable product id stays in the list but has no productId, so validation
        // does not count it and buildPayload does not send it.
        const auto pid = ApiRead::wholeNumber(b.value(u"product_id"));
        if (pid && *pid > 0) r.productId = pid;
        r.productName = formText(b, "product_name");
        // The SKU stands in as the label when the row has no product name.
        if (!r.productName) r.productName = formText(b, "product_sku");
        bundleItems << r;
    }
    lots.clear();
    for (const QJsonObject& l : formMaps(p.value(u"lots"))) {
        ProductFormLotRow r;
        const qint64 id = ProductsParse::id(l.value(u"id"));
        if (id > 0) r.id = id;
        r.lotNumber = formTextOr(l, "lot_number", {});
        r.expiryDate = formDate(l.value(u"expiry_date"));
        r.quantity = formTextOr(l, "quantity", QStringLiteral("0"));
        lots << r;
    }
    // The first lot is copied into the single-lot fields, because the stock step is validated on
    // those. A lot number already present is left alone, along with its date and quantity.
    if (!lots.isEmpty() && lotNumber.isEmpty()) {
        lotNumber = lots.first().lotNumber;
        lotExpiryDate = lots.first().expiryDate;
        lotQty = lots.first().quantity;
    }
    loadExistingImages(p);
    applyStockFromProduct(p);
}

void ProductFormState::loadExistingImages(const QJsonObject& p) {
    existingImages.clear();
    const QJsonValue images = p.value(u"images");
    // A list of images settles the matter even when it is empty: primary_image_url is read only
    // when "images" is not a list. Entries without a url are skipped.
    if (images.isArray()) {
        for (const QJsonObject& m : formMaps(images)) {
            const QString url = formTextOr(m, "url", {}).trimmed();
            if (url.isEmpty()) continue;
            ProductFormImage img;
            img.url = url;
            img.id = formRowId(m);
            img.altText = formText(m, "alt_text");
            existingImages << img;
        }
        return;
    }
    const QString primary = formTextOr(p, "primary_image_url", {}).trimmed();
    if (!primary.isEmpty()) existingImages << ProductFormImage{std::nullopt, std::nullopt, primary, {}};
}

// ---------------------------------------------------------------- stock

QSet<qint64> ProductFormState::allShopIds() const {
    // Without a meta this is empty, so a user whose rights come from the permission alone is
    // covered by stockManageAllShops and not by this set.
    QSet<qint64> ids;
    if (!meta) return ids;
    for (const QJsonObject& s : meta->shops)
        if (const qint64 id = ProductsParse::id(s.value(u"id")); id > 0) ids.insert(id);
    return ids;
}

// Copies the rights out of the meta as it is now, so a meta that arrives or changes later needs
// another call. The clamp at the end moves the form out of a stock mode that the new rights no
// longer allow.
void ProductFormState::applyStockShopAccess() {
    if (meta) {
        stockManageAllShops = meta->stockManageAllShops;
        stockCanGlobal = meta->stockCanGlobal;
        if (stockManageAllShops) {
            stockShopIds = allShopIds();
        } else {
            stockShopIds.clear();
            for (qint64 id : meta->stockAllowedShopIds)
                if (id > 0) stockShopIds.insert(id);
        }
    } else {
        // Without a meta only the permission grants stock rights: a role's
        // name proves nothing.
        const bool manage = ApiService::instance().hasPermission(QStringLiteral("boutiques.manage"));
        stockManageAllShops = manage;
        stockCanGlobal = manage;
        stockShopIds = manage ? allShopIds() : QSet<qint64>{};
    }
    clampStockModeForAccess();
}

// Adds only the entries that are missing, so a second call with a newer meta keeps the amounts
// already there. shopStockOrder records the shops in the order they were added, and buildPayload
// follows it.
void ProductFormState::initShopStockControllers() {
    if (meta) {
        for (const QJsonObject& s : meta->shops) {
            const qint64 id = ProductsParse::id(s.value(u"id"));
            if (id <= 0 || shopStock.contains(id)) continue;
            shopStock.insert(id, QStringLiteral("0"));
            shopStockOrder << id;
        }
        for (const QJsonObject& w : meta->warehouses) {
            const qint64 id = ProductsParse::id(w.value(u"id"));
            if (id > 0 && !warehouseStock.contains(id)) warehouseStock.insert(id, QStringLiteral("0"));
        }
        // One shop selects the default-shop mode. Several shops select the per-shop mode for a new
        // product only; an edit keeps its mode here, since applyStockFromProduct picks it from the
        // stored lines.
        if (meta->shops.size() == 1) stockMode = QStringLiteral("default_shop");
        else if (meta->shops.size() > 1 && !isEdit()) stockMode = QStringLiteral("per_shop");
    }
    clampStockModeForAccess();
}

// Everything that is not permitted falls back to per_shop, the mode in which each shop is checked
// on its own. Users who manage all shops are never moved.
void ProductFormState::clampStockModeForAccess() {
    if (stockManageAllShops) return;
    if (stockMode == u"all_shops") stockMode = QStringLiteral("per_shop");
    if (stockMode == u"global" && !stockCanGlobal) stockMode = QStringLiteral("per_shop");
    if (stockMode == u"default_shop") {
        const auto def = meta ? meta->defaultShopId : std::nullopt;
        if (!def || *def < 1 || !stockShopIds.contains(*def)) stockMode = QStringLiteral("per_shop");
    }
    // A user limited to one shop gets the per-shop mode whatever was chosen before, even when that
    // shop is the default one or global stock is allowed.
    if (stockShopIds.size() == 1) stockMode = QStringLiteral("per_shop");
}

// Works in three steps: make sure every shop and warehouse of the meta has an entry, set all
// amounts to 0, then fill in what the product carries. Without the reset, a shop with no stored
// line would go on showing its earlier amount.
void ProductFormState::applyStockFromProduct(const QJsonObject& p) {
    initShopStockControllers();
    for (auto it = shopStock.begin(); it != shopStock.end(); ++it) it.value() = QStringLiteral("0");
    for (auto it = warehouseStock.begin(); it != warehouseStock.end(); ++it) it.value() = QStringLiteral("0");
    stockQty = QStringLiteral("0");
    globalStockBesideShops.reset();

    const QList<QJsonObject> lines = formMaps(p.value(u"stock_by_shop"));
    if (!lines.isEmpty()) {
        QList<qint64> shopOrder;
        QHash<qint64, double> shops;
        std::optional<double> global;
        for (const QJsonObject& e : lines) {
            const double q = ProductsParse::decimal(e.value(u"quantity"));
            const QJsonValue wid = e.value(u"warehouse_id");
            // A line belongs to a warehouse when it is flagged so or has a positive warehouse_id,
            // as a number or as text. With shop_id 3, warehouse_id 7 and quantity 4, the 4 goes to
            // warehouse 7 and not to shop 3.
            const bool widPositive = (wid.isDouble() || wid.isString()) && ProductsParse::decimal(wid) > 0;
            if ((e.value(u"is_warehouse").isBool() && e.value(u"is_warehouse").toBool()) || widPositive) {
                const qint64 w = ProductsParse::id(wid);
                if (w < 1) continue;
                if (warehouseStock.contains(w)) warehouseStock[w] = fmtDecimalField(q);
                continue;
            }
            // This test has to follow the warehouse test, or a warehouse line without a shop would
            // be taken for global stock.
            if (formAbsent(e.value(u"shop_id"))) {
                global = q;
                continue;
            }
            const qint64 s = ProductsParse::id(e.value(u"shop_id"));
            if (s < 1) continue;
            // The hash has no fixed order, so shopOrder remembers the order of first appearance.
            // If a shop occurs twice, its last quantity wins.
            if (!shops.contains(s)) shopOrder << s;
            shops[s] = q;
        }
        const auto defaultShop = meta ? meta->defaultShopId : std::nullopt;
        // Equal amounts mean something only from two shops on: 5 and 5 count as the same, 5 and 3
        // do not, and a single shop never does.
        bool same = shops.size() >= 2;
        for (qint64 s : shopOrder) same = same && shops[s] == shops[shopOrder.first()];
        bool anyWarehouse = false;
        for (const QJsonObject& e : lines) {
            const QJsonValue wid = e.value(u"warehouse_id");
            if ((e.value(u"is_warehouse").isBool() && e.value(u"is_warehouse").toBool()) ||
                ((wid.isDouble() || wid.isString()) && ProductsParse::decimal(wid) > 0))
                anyWarehouse = true;
        }
        auto showPerShop = [&] {
            stockMode = QStringLiteral("per_shop");
            for (qint64 s : shopOrder) {
                if (!shopStock.contains(s)) {
                    // A shop the meta does not list still keeps its line on save.
                    shopStock.insert(s, {});
                    shopStockOrder << s;
                }
                shopStock[s] = fmtDecimalField(shops[s]);
            }
            // Global stock found next to shop lines has no place in the per-shop entries, so it is
            // kept aside and buildPayload sends it again.
            if (global) globalStockBesideShops = fmtDecimalField(*global);
        };
        // The simplest mode that can show every stored line is chosen. For a user managing all
        // shops, 5 in shop 1 and 5 in shop 2 give all_shops with 5. A global line of 2 beside them
        // rules that out: the mode becomes per_shop with 5 and 5, and 2 is kept aside. Warehouse
        // lines rule out all_shops too, because buildPayload sends no warehouses in that mode.
        if (global && shops.isEmpty()) {
            stockMode = QStringLiteral("global");
            stockQty = fmtDecimalField(*global);
        } else if (shops.size() == 1 && !global &&
                   (!meta || meta->shops.size() <= 1 || (defaultShop && *defaultShop == shopOrder.first()))) {
            // One line shows as the default shop's only when it is that shop:
            // any other shop keeps its line in the per-shop view.
            stockMode = QStringLiteral("default_shop");
            stockQty = fmtDecimalField(shops[shopOrder.first()]);
            // The shop's own entry gets the amount as well, so it is still there if the clamp
            // below turns default_shop into per_shop.
            if (shopStock.contains(shopOrder.first())) shopStock[shopOrder.first()] = stockQty;
        } else if (same && !global && !anyWarehouse && stockManageAllShops) {
            stockMode = QStringLiteral("all_shops");
            stockQty = fmtDecimalField(shops[shopOrder.first()]);
        } else if (!shops.isEmpty()) {
            showPerShop();
        }
    } else {
        // With no lines, the scope alone picks the mode and any unknown scope means the default
        // shop. A total of 0 or less leaves the "0" set above.
        const QString scope = formTextOr(p, "stock_scope", {});
        stockMode = scope == u"global"       ? QStringLiteral("global")
                    : scope == u"multi_shop" ? QStringLiteral("per_shop")
                                             : QStringLiteral("default_shop");
        const double q = ProductsParse::decimal(p.value(u"stock_quantity"));
        if (q > 0) stockQty = fmtDecimalField(q);
    }
    // The mode was picked mainly from the stored data, so it is checked against the user's rights
    // last.
    clampStockModeForAccess();
}

// No shop, or an id below 1, stands for global stock, which needs its own right.
bool ProductFormState::canEditShopStock(std::optional<qint64> shopId) const {
    if (stockManageAllShops) return true;
    if (!shopId || *shopId < 1) return stockCanGlobal;
    return stockShopIds.contains(*shopId);
}

QList<QJsonObject> ProductFormState::warehousesForShop(qint64 shopId) const {
    return meta ? meta->warehousesForShop(shopId) : QList<QJsonObject>{};
}

// Weighed and dimension products take decimals whatever their unit. For other types the unit's
// entry in the meta decides, and without a unit or a meta the answer is no.
bool ProductFormState::usesDecimalStock() const {
    if (type == u"weighed" || type == u"dimension") return true;
    if (!unitId || !meta) return false;
    for (const QJsonObject& u : meta->units)
        if (ProductsParse::id(u.value(u"id")) == *unitId) return ProductsUnitHelper::unitMapUsesDecimals(u);
    return false;
}

// The editor gets one blank row to start with. Rows of the type being left are kept, so switching
// back restores them; buildPayload sends only the rows that fit the current type.
void ProductFormState::setType(const QString& newType) {
    type = newType;
    if (type == u"variable" && variants.isEmpty()) variants << ProductFormVariantRow{};
    if (type == u"bundle" && bundleItems.isEmpty()) bundleItems << ProductFormBundleRow{};
}

// Lots need stock tracking, so switching them on switches that on too. A blank lot number is made
// from the clock: 1700000000000 gives LOT-1700000000000. Switching lots off changes neither the
// number nor stock tracking.
void ProductFormState::setTrackLot(bool on, qint64 nowMs) {
    trackLot = on;
    if (!on) return;
    trackStock = true;
    if (lotNumber.trimmed().isEmpty()) lotNumber = QStringLiteral("LOT-") + QString::number(nowMs);
}

// ---------------------------------------------------------------- validation

ProductsValidator::Message ProductFormState::validateStepIndex(int index) const {
    // Steps are counted from 0, and the first problem found is returned. Only variants with a name
    // are counted, since buildPayload drops the others. Steps 3 and 4 have nothing to check.
    switch (index) {
    case 0: {
        if (auto message = ProductsValidator::validateStep1(name, shortDescription, sku)) return message;
        int named = 0;
        for (const auto& v : variants)
            if (!v.name.trimmed().isEmpty()) ++named;
        return ProductsValidator::validateVariants(type, named);
    }
    case 1: return ProductsValidator::validateStep2(costPrice, minSalePrice, salePrice, wholesalePrice);
    case 2: {
        ProductsValidator::StockInputs in;
        for (const auto& b : bundleItems)
            if (b.productId) ++in.bundleItemsWithProduct;
        in.lotRows = static_cast<int>(lots.size());
        in.alertDays = expiryAlertDays;
        in.stockQty = stockQty;
        in.lotExpiryDate = lotExpiryDate;
        in.lotNumber = lotNumber;
        in.type = type;
        in.stockMax = stockMax;
        in.stockMin = stockMin;
        in.trackLot = trackLot;
        for (const auto& v : variants)
            if (!v.name.trimmed().isEmpty()) ++in.namedVariants;
        return ProductsValidator::validateStep3(in);
    }
    default: return std::nullopt;
    }
}

// ---------------------------------------------------------------- codes and prefill

QString ProductFormState::barcodeValueSuggestion(qint64 nowMs) const {
    // The SKU is used as it is when there is one. Otherwise the value is CV, up to ten plain
    // letters or digits of the name, a dash and the time in base 36: "Café noir 250g" at 1295
    // gives CVCAFNOIR250-ZZ. A name with no such characters gives PROD in their place.
    if (!sku.trimmed().isEmpty()) return sku.trimmed();
    static const QRegularExpression notAlnum(QStringLiteral("[^A-Za-z0-9]"));
    QString part = QString(name).remove(notAlnum).toUpper().left(10);
    if (part.isEmpty()) part = QStringLiteral("PROD");
    return QStringLiteral("CV") + part + u'-' + QString::number(nowMs, 36).toUpper();
}

// Builds the JSON text by hand, for example {"name":"Soap","sku":"S1","sale_price":"3"}; the price
// stays text as typed. All three values go in through one arg call, so a name containing "%2" is
// not replaced by the SKU, as it would be with chained calls.
QString ProductFormState::qrDataSuggestion() const {
    // The purchase price stays off the label: a QR code is read by anyone.
    QString out = QStringLiteral("{\"name\":%1,\"sku\":%2,\"sale_price\":%3")
                      .arg(formJsonString(name.trimmed()), formJsonString(sku.trimmed()),
                           formJsonString(salePrice.trimmed()));
    if (!shortDescription.trimmed().isEmpty())
        out += QStringLiteral(",\"description\":") + formJsonString(shortDescription.trimmed());
    return out + u'}';
}

// Looks for an equal name through the whole list before trying partial ones, so "Alpha" finds
// Alpha even when "Alpha Plus" is listed first. Case and outer spaces do not count.
std::optional<qint64> ProductFormState::matchBrandId(const QString& brandName) const {
    if (brandName.trimmed().isEmpty() || !meta) return std::nullopt;
    const QString key = brandName.trimmed().toLower();
    auto textOfBrand = [](const QJsonObject& b) { return formTextOr(b, "name", {}).trimmed().toLower(); };
    for (const QJsonObject& b : meta->brands)
        if (textOfBrand(b) == key) return ProductsParse::id(b.value(u"id"));
    for (const QJsonObject& b : meta->brands) {
        const QString t = textOfBrand(b);
        // A brand with a blank name must be skipped here, because every text contains the empty
        // text and it would match anything.
        if (t.contains(key) || (!t.isEmpty() && key.contains(t))) return ProductsParse::id(b.value(u"id"));
    }
    return std::nullopt;
}

// Only what the prefill carries is written over the form; a missing key or an unmatched brand
// leaves the field as it was. The descriptive texts are trimmed and skipped when blank, whereas
// the prices are copied as they come.
void ProductFormState::applyPrefill(const QJsonObject& prefill) {
    auto setTrimmed = [&](const char* key, QString& target) {
        const QString t = formTextOr(prefill, key, {}).trimmed();
        if (!t.isEmpty()) target = t;
    };
    setTrimmed("name", name);
    setTrimmed("sku", sku);
    setTrimmed("barcode", barcode);
    setTrimmed("short_description", shortDescription);
    setTrimmed("description", description);
    if (const auto v = formText(prefill, "sale_price")) salePrice = *v;
    if (const auto v = formText(prefill, "cost_price")) costPrice = *v;
    if (const auto brand = matchBrandId(formTextOr(prefill, "brand_name", {}))) brandId = brand;
}

// ---------------------------------------------------------------- margin

std::optional<double> ProductFormState::marginPercent(const QString& saleText, const QString& costText) {
    // The margin is a share of the sale price, not of the cost: 200 sold and 150 paid give 50 /
    // 200, or 25 %. Without a sale price above zero there is no result, which also avoids dividing
    // by zero. A blank cost counts as 0 and gives 100 %.
    const double sale = formDecimal(saleText, 0);
    if (!(sale > 0)) return std::nullopt;
    const double cost = formDecimal(costText, 0);
    return (sale - cost) / sale * 100.0;
}

std::optional<ProductFormState::MarginTexts> ProductFormState::marginTexts(const QString& saleText,
                                                                           const QString& costText,
                                                                           const QString& currency) {
    // The line shows one decimal and the gain as money, the badge a whole percentage: for 200 and
    // 150 they start from 25.0 and 25.
    const auto pct = marginPercent(saleText, costText);
    if (!pct) return std::nullopt;
    const double sale = formDecimal(saleText, 0);
    const double cost = formDecimal(costText, 0);
    MarginTexts t;
    t.line = QString::number(*pct, 'f', 1) + QStringLiteral(" % · +") + ProductsFormat::money(sale - cost, currency);
    t.badge = QString::number(*pct, 'f', 0) + u'%';
    return t;
}

// ---------------------------------------------------------------- payload

QByteArray ProductFormState::buildPayload() const {
    // Nothing is refused here: unreadable numbers quietly become their fallback, so the steps must
    // be validated before this is called. The ordered JSON type keeps the keys in the order they
    // are added.
    OrderedJson body = OrderedJson::object();
    body["name"] = jText(name.trimmed());
    body["sku"] = jTrimmedOrNull(sku);
    body["type"] = jText(type);
    body["short_description"] = jTrimmedOrNull(shortDescription);
    body["description"] = jTrimmedOrNull(description);
    body["category_id"] = jId(categoryId);
    body["subcategory_id"] = jId(subcategoryId);
    body["brand_id"] = jId(brandId);
    body["supplier_id"] = jId(supplierId);
    body["unit_id"] = jId(unitId);
    body["tax_rate_id"] = jId(taxRateId);
    body["sale_price"] = formDecimal(salePrice, 0);
    body["cost_price"] = formDecimal(costPrice, 0);
    // Blank gives null rather than 0, so a price that is not set stays distinct from a price of
    // zero.
    auto optionalPrice = [](const QString& text) -> OrderedJson {
        if (text.trimmed().isEmpty()) return nullptr;
        const auto v = ProductsValidator::parseDecimal(text);
        return v ? OrderedJson(*v) : OrderedJson(nullptr);
    };
    body["min_sale_price"] = optionalPrice(minSalePrice);
    body["wholesale_price"] = optionalPrice(wholesalePrice);
    body["stock_min"] = formWhole(stockMin, 0);
    body["stock_max"] = jWholeOrNull(stockMax);
    body["alert_stock"] = alertStock;
    body["track_stock"] = trackStock;
    body["track_lot"] = trackLot;
    body["expiry_alert_days"] = formWhole(expiryAlertDays, 30);
    body["barcode"] = jTrimmedOrNull(barcode);
    // A code read from the product goes back unchanged and takes precedence over the field. This
    // keeps an image path that fillFromMap hid from the field.
    body["qr_code"] = storedQrCode ? jText(*storedQrCode) : jTrimmedOrNull(qrCode);
    body["stock_mode"] = jText(stockMode);

    // ---- stock lines
    OrderedJson lines = OrderedJson::array();
    // Lives outside the lambda because it must last across shops: warehouse 7 with 4 units, listed
    // under shops 1 and 2, gives a single line with shop_id 1.
    QSet<qint64> warehousesSent;
    auto appendWarehouses = [&](qint64 shopId) {
        if (!canEditShopStock(shopId)) return;
        for (const QJsonObject& w : warehousesForShop(shopId)) {
            const qint64 wid = ProductsParse::id(w.value(u"id"));
            // A warehouse shared by every shop is listed under each: one line.
            if (wid < 1 || warehousesSent.contains(wid)) continue;
            const double q = ProductsUnitHelper::parseQuantity(warehouseStock.value(wid, QStringLiteral("0")));
            if (!(q > 0)) continue;
            warehousesSent.insert(wid);
            OrderedJson line = OrderedJson::object();
            line["shop_id"] = shopId;
            line["warehouse_id"] = wid;
            line["quantity"] = q;
            lines.push_back(line);
        }
    };
    const double qty = ProductsUnitHelper::parseQuantity(stockQty);
    const bool allowed = stockManageAllShops || stockCanGlobal;
    if (stockMode == u"global") {
        if (qty > 0 && allowed) lines.push_back(payloadStockLine(std::nullopt, qty));
    } else if (stockMode == u"all_shops") {
        // Every permitted shop gets the full quantity, not a share of it: 5 over three shops sends
        // three lines of 5. Without a meta no shop is known, so no line is made.
        if (meta)
            for (const QJsonObject& s : meta->shops) {
                const qint64 id = ProductsParse::integer(s.value(u"id"));
                if (id <= 0 || !(qty > 0) || (!stockManageAllShops && !stockShopIds.contains(id))) continue;
                lines.push_back(payloadStockLine(id, qty));
            }
    } else if (stockMode == u"default_shop") {
        const auto def = meta ? meta->defaultShopId : std::nullopt;
        // If the default shop is missing or may not be edited, the quantity goes out as global
        // stock, provided the user has that right; otherwise no line is made.
        if (def && *def >= 1 && canEditShopStock(*def)) {
            if (qty > 0) lines.push_back(payloadStockLine(*def, qty));
            // The shop's warehouses are sent with or without shelf stock.
            appendWarehouses(*def);
        } else if (qty > 0 && allowed) {
            lines.push_back(payloadStockLine(std::nullopt, qty));
        }
    } else {
        // Follows shopStockOrder and not the meta, because it also holds shops that were known
        // only from the product's stored lines. Shops outside the user's rights are passed over.
        for (qint64 id : shopStockOrder) {
            if (!stockManageAllShops && !stockShopIds.contains(id)) continue;
            const double q = ProductsUnitHelper::parseQuantity(shopStock.value(id));
            if (q > 0) lines.push_back(payloadStockLine(id, q));
            appendWarehouses(id);
        }
        if (globalStockBesideShops && canEditShopStock(std::nullopt)) {
            const double g = ProductsUnitHelper::parseQuantity(*globalStockBesideShops);
            if (g > 0) lines.push_back(payloadStockLine(std::nullopt, g));
        }
    }
    // Must be read before the move below, after which the contents of lines can no longer be
    // relied on.
    const bool noLines = lines.empty();
    body["shop_stocks"] = std::move(lines);
    // When a new product ends up with no stock line, the typed quantity is still sent here. With
    // 12 typed by a user who has neither a default shop nor global rights, it goes out as
    // initial_stock 12.
    if (!isEdit() && noLines) body["initial_stock"] = qty;
    // An edit always replaces the lines the user may set, so stock set to 0 is saved as 0.
    if (isEdit()) body["replace_stock"] = true;
    body["is_active"] = isActive;
    body["sort_order"] = formWhole(sortOrder, 0);
    if (!notes.trimmed().isEmpty()) body["metadata"] = OrderedJson{{"notes", jText(notes.trimmed())}};

    // An edit sends this list even when the type does not use it: a product changed from variable
    // to simple sends an empty one, not a missing key. The bundle items and quantity prices below
    // follow the same rule.
    if (type == u"variable" || isEdit()) {
        OrderedJson list = OrderedJson::array();
        if (type == u"variable")
            for (const auto& v : variants)
                if (!v.name.trimmed().isEmpty()) list.push_back(variantJson(v));
        body["variants"] = std::move(list);
    }
    if (type == u"bundle" || isEdit()) {
        OrderedJson list = OrderedJson::array();
        if (type == u"bundle")
            for (const auto& b : bundleItems)
                if (b.productId && *b.productId >= 1) list.push_back(bundleJson(b));
        body["bundle_items"] = std::move(list);
    }
    if (!qtyPrices.isEmpty() || isEdit()) {
        OrderedJson list = OrderedJson::array();
        for (const auto& t : qtyPrices)
            if (formDecimal(t.price, 0) > 0) list.push_back(tierJson(t));
        body["quantity_prices"] = std::move(list);
    }
    // A new product sends the single-lot fields as initial_lot, while an edit sends the loaded
    // rows as lots; the two keys never occur together.
    if (trackLot && !isEdit() && !lotNumber.trimmed().isEmpty()) {
        OrderedJson lot = OrderedJson::object();
        lot["lot_number"] = jText(lotNumber.trimmed());
        lot["expiry_date"] = lotExpiryDate ? jText(QStringLiteral("%1-%2-%3")
                                                       .arg(lotExpiryDate->year())
                                                       .arg(lotExpiryDate->month(), 2, 10, QLatin1Char('0'))
                                                       .arg(lotExpiryDate->day(), 2, 10, QLatin1Char('0')))
                                           : OrderedJson(nullptr);
        // With no lot quantity typed, the first lot takes the whole typed stock: a blank lot field
        // and a stock of 20 give a lot of 20.
        lot["quantity"] = ProductsUnitHelper::parseQuantity(lotQty.trimmed().isEmpty() ? stockQty : lotQty);
        body["initial_lot"] = std::move(lot);
    }
    if (trackLot && isEdit() && !lots.isEmpty()) {
        OrderedJson list = OrderedJson::array();
        for (const auto& l : lots)
            if (!l.lotNumber.trimmed().isEmpty()) list.push_back(lotJson(l));
        body["lots"] = std::move(list);
    }
    if (!newImages.isEmpty()) {
        OrderedJson list = OrderedJson::array();
        for (const auto& img : newImages) list.push_back(OrderedJson{{"data", jText(img.data)}});
        body["images"] = std::move(list);
    }
    // Names the stored images still in the form, so one the user removed is simply absent. The
    // list is sent even when empty. An image read from primary_image_url has no id and cannot
    // appear in it.
    if (isEdit()) {
        OrderedJson ids = OrderedJson::array();
        for (const auto& img : existingImages)
            if (img.id && *img.id >= 1) ids.push_back(*img.id);
        body["keep_image_ids"] = std::move(ids);
    }
    // Writes compact JSON. Invalid UTF-8 in a text is replaced instead of making dump throw and
    // losing the save.
    return QByteArray::fromStdString(body.dump(-1, ' ', false, OrderedJson::error_handler_t::replace));
}

// Keeps the order of the list, and a supplier without an is_active key counts as active. With
// suppliers 4 and 5 both inactive and 4 the current one, 4 is offered and 5 is not.
QList<QJsonObject> productFormOfferedSuppliers(const QList<QJsonObject>& suppliers, std::optional<qint64> current) {
    QList<QJsonObject> out;
    for (const QJsonObject& s : suppliers) {
        const bool active = !s.contains(u"is_active") || ApiRead::flag(s.value(u"is_active"), true);
        // A product already linked to a supplier that has since been
        // deactivated keeps it, so that saving does not drop the link.
        if (active || (current && ProductsParse::id(s.value(u"id")) == *current)) out << s;
    }
    return out;
}
