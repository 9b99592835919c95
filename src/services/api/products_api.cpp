/*
 * Talks to the backend's product endpoints and turns their JSON answers into typed results for
 * list, detail, save, delete and history requests. A list request flows from filters to query,
 * through the session-aware send, then through a series of checks on the raw body before the JSON
 * readers build the result. The other operations hand a call and a small reader or callback to
 * ApiService, which runs them and delivers to the receiver. Both ways of saving a product share
 * one sender, so their outcomes are worded alike. No state is kept between calls: each request
 * carries its own callback.
 */
#include "services/api/products_api.h"

#include "services/api/catalog_api_support.h"
#include "services/products/products_parse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

namespace {
// List, detail, next SKU, save and delete share this endpoint; the verb, the query and the body
// tell them apart.
const QString kProducts = QStringLiteral("products.php");
// Also given when a body that starts like JSON cannot be parsed or read, not just when the
// transport fails.
const QString kConnectionFailed = QStringLiteral("Connexion impossible. Vérifiez l'URL API et le serveur.");

// QJsonObject::value() gives undefined for a missing key, so this treats a missing key and an
// explicit null alike. An empty text, 0 and false count as present.
bool isAbsent(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }

// "parent_id" / "shop_id" as an id: numbers and whole-number texts (PHP's
// database drivers often send ids as texts).
std::optional<qint64> idOf(const QJsonObject& o, const char* key) { return detail::optionalId(o.value(QLatin1String(key))); }
} // namespace

// Unset filters are left out rather than sent empty. With q "vis" and shop 3 on an otherwise
// default filter, the query holds q=vis, sort=name and shop_id=3. The sort is non-empty by
// default, so it goes out unless a caller clears it.
ApiQuery ProductsFilters::toQuery() const {
    ApiQuery query;
    if (!q.isEmpty()) query.add(QStringLiteral("q"), q);
    query.addId(QStringLiteral("category_id"), categoryId);
    query.addId(QStringLiteral("brand_id"), brandId);
    if (!type.isEmpty()) query.add(QStringLiteral("type"), type);
    if (!stock.isEmpty()) query.add(QStringLiteral("stock"), stock);
    if (!sort.isEmpty()) query.add(QStringLiteral("sort"), sort);
    query.addId(QStringLiteral("shop_id"), shopId);
    return query;
}

ProductsStats ProductsStats::fromJson(const QJsonObject& json) {
    ProductsStats s;
    s.totalProducts = parseInt(json.value(u"total_products"));
    s.totalStockUnits = parseInt(json.value(u"total_stock_units"));
    // An amount rather than a count, hence the decimal reader where the other figures are read as
    // integers.
    s.stockValueSale = ProductsParse::decimal(json.value(u"stock_value_sale"));
    s.outOfStockCount = parseInt(json.value(u"out_of_stock_count"));
    s.lowStockCount = parseInt(json.value(u"low_stock_count"));
    s.expiredCount = parseInt(json.value(u"expired_count"));
    s.expirySoonCount = parseInt(json.value(u"expiry_soon_count"));
    return s;
}

ProductsFilterMeta ProductsFilterMeta::fromJson(const QJsonObject& json) {
    ProductsFilterMeta m;
    m.categories = ApiRead::objectList(json, QStringLiteral("categories"));
    m.brands = ApiRead::objectList(json, QStringLiteral("brands"));
    m.suppliers = ApiRead::objectList(json, QStringLiteral("suppliers"));
    m.units = ApiRead::objectList(json, QStringLiteral("units"));
    m.taxRates = ApiRead::objectList(json, QStringLiteral("tax_rates"));
    m.shops = ApiRead::objectList(json, QStringLiteral("shops"));
    m.warehouses = ApiRead::objectList(json, QStringLiteral("warehouses"));
    m.defaultShopId = detail::optionalId(json.value(u"default_shop_id"));
    m.stockAllowedShopIds = detail::positiveIds(json.value(u"stock_allowed_shop_ids"));
    // Both flags read as granted when the key is missing, matching the member defaults, so an
    // answer that omits them does not take rights away.
    m.stockManageAllShops = ApiRead::trueOrAbsent(json, QStringLiteral("stock_manage_all_shops"));
    m.stockCanGlobal = ApiRead::trueOrAbsent(json, QStringLiteral("stock_can_global"));
    return m;
}

QList<QJsonObject> ProductsFilterMeta::rootCategories() const {
    QList<QJsonObject> out;
    for (const QJsonObject& c : categories) {
        const QJsonValue parent = c.value(u"parent_id");
        // The three tests cover the forms a missing parent can take: no key or null, "", and 0 or
        // "0". A parent id that cannot be read gives none, which does not equal 0, so that
        // category is not listed as a root.
        const bool root = isAbsent(parent) || (parent.isString() && parent.toString().isEmpty()) ||
                          idOf(c, "parent_id") == 0;
        if (root) out << c;
    }
    return out;
}

// Direct children only, in the order received; deeper levels need a further call per child.
// Passing 0 does not replace rootCategories(), because a category with a null or missing parent
// has no id to compare and is skipped.
QList<QJsonObject> ProductsFilterMeta::subcategoriesOf(qint64 categoryId) const {
    QList<QJsonObject> out;
    for (const QJsonObject& c : categories)
        if (idOf(c, "parent_id") == categoryId) out << c;
    return out;
}

QList<QJsonObject> ProductsFilterMeta::warehousesForShop(qint64 shopId) const {
    QList<QJsonObject> out;
    // Without this test, a call with no real shop would still return the shared warehouses.
    if (shopId < 1) return out;
    // A null or missing shop_id marks a warehouse as shared. For shop 3, warehouses with shop_id
    // null, "3" and 4 give the first two.
    for (const QJsonObject& w : warehouses)
        if (isAbsent(w.value(u"shop_id")) || idOf(w, "shop_id") == shopId) out << w;
    return out;
}

ProductsListResult ProductsListResult::fromJson(const QJsonObject& answer) {
    ProductsListResult r;
    r.currencySymbol = ApiRead::textOr(answer, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    r.data = ApiRead::objectList(answer, QStringLiteral("data"));
    r.pagination = ApiPage::fromJson(ApiRead::objectOrEmpty(answer, QStringLiteral("pagination")));
    r.stats = ProductsStats::fromJson(ApiRead::objectOrEmpty(answer, QStringLiteral("stats")));
    // Left as none when the answer has no "meta" object, so a caller can tell options that were
    // not sent from options that were sent empty.
    if (const auto meta = ApiRead::object(answer, QStringLiteral("meta"))) r.meta = ProductsFilterMeta::fromJson(*meta);
    return r;
}

// Takes the content of the answer's "data", whereas ProductsListResult reads the whole answer.
ProductActivitiesResult ProductActivitiesResult::fromJson(const QJsonObject& data) {
    ProductActivitiesResult r;
    r.product = ApiRead::objectOrEmpty(data, QStringLiteral("product"));
    r.stats = ApiRead::objectOrEmpty(data, QStringLiteral("stats"));
    r.events = ApiRead::objectList(data, QStringLiteral("events"));
    return r;
}

// ---------------------------------------------------------------- operations

void ProductsApi::fetchProductsListRaw(const ProductsListRequest& request, QObject* receiver,
                                       std::function<void(FetchResult<ProductsListResult>)> done) {
    using Result = FetchResult<ProductsListResult>;
    ApiQuery query;
    query.add(QStringLiteral("page"), request.page).add(QStringLiteral("per_page"), request.perPage);
    query.addOption(QStringLiteral("meta"), request.withMeta).addOption(QStringLiteral("stats"), request.withStats);
    query.append(request.filters.toQuery());
    // Both lambdas below need the callback. Sharing one moved copy lets either of them call it
    // without duplicating what it captured.
    auto d = std::make_shared<std::function<void(Result)>>(std::move(done));
    // The first lambda reports a missing session as a failure like the others, so the caller has a
    // single path to handle.
    detail::sendWithSession(
        ApiCall::get(kProducts, query).headers(true, true), true, receiver,
        [d] { (*d)(Result::failure(ApiTexts::sessionExpiredRelogin())); },
        [d](const ApiResponse& r) {
            // The checks run from the transport inwards, and the first that fails picks the
            // message. Each one returns after calling the callback, so it runs once per answer.
            if (r.transportFailed) return (*d)(Result::failure(kConnectionFailed));
            const QString body = r.trimmedBody();
            if (body.isEmpty()) return (*d)(Result::failure(QStringLiteral("Réponse vide du serveur.")));
            if (!body.startsWith(u'{')) {
                // A redirect or an HTML page in place of JSON is taken as a refused or expired
                // session. This has to come before parsing, which would reduce it to a generic
                // failure.
                if (r.status == 302 || body.contains(QLatin1String("<html")))
                    return (*d)(Result::failure(QStringLiteral("Session expirée ou accès refusé.")));
                return (*d)(Result::failure(QStringLiteral("Réponse invalide du serveur.")));
            }
            const auto answer = r.jsonObject();
            if (!answer) return (*d)(Result::failure(kConnectionFailed));
            // The backend's own error text is preferred; the generic server text stands in when
            // there is none to read.
            if (!ApiRead::isTrue(answer->value(u"success")))
                return (*d)(Result::failure(ApiRead::text(answer->value(u"error")).value_or(ApiTexts::serverError())));
            // An empty array passes and gives a successful result with no rows. A missing or
            // non-array "data" is a failure, so it is not mistaken for an empty list.
            if (!answer->value(u"data").isArray())
                return (*d)(Result::failure(QStringLiteral("Format de données produits invalide.")));
            Result result;
            // An exception while reading becomes a failure, so the caller still gets an answer.
            // The callback runs after the try block, so its own exceptions are not caught here.
            try {
                result = ProductsListResult::fromJson(*answer);
            } catch (const std::exception&) {
                result = Result::failure(kConnectionFailed);
            }
            (*d)(std::move(result));
        });
}

void ProductsApi::fetchProductsList(const ProductsListRequest& request, QObject* receiver,
                                    std::function<void(std::optional<ProductsListResult>)> done) {
    // Keeps only the data part of the result; the error text is dropped.
    fetchProductsListRaw(request, receiver,
                         [done = std::move(done)](FetchResult<ProductsListResult> r) { done(std::move(r.data)); });
}

void ProductsApi::fetchProductsListWithError(const ProductsListRequest& request, QObject* receiver,
                                             std::function<void(FetchResult<ProductsListResult>)> done) {
    // The request is copied because it arrives const. A request for page 4 goes out as page 1 with
    // its filters, page size and options unchanged.
    ProductsListRequest first = request;
    first.page = 1;
    fetchProductsListRaw(first, receiver, std::move(done));
}

void ProductsApi::fetchProductDetailRaw(qint64 id, QObject* receiver,
                                        std::function<void(std::optional<QJsonObject>)> done) {
    ApiService::instance().nullableFetch<QJsonObject>(
        ApiCall::get(kProducts, {{QStringLiteral("id"), QString::number(id)}}).headers(false, true),
        [](const QJsonObject& answer) -> std::optional<QJsonObject> {
            const QJsonValue data = answer.value(u"data");
            if (!data.isObject()) return std::nullopt;
            const QJsonObject product = data.toObject();
            // An empty product or one without an id is treated as not found, so a caller that gets
            // a value can count on an id being there.
            if (product.isEmpty() || isAbsent(product.value(u"id"))) return std::nullopt;
            const QJsonValue currency = answer.value(u"currency_symbol");
            // The currency sits beside the product in the answer, so the two are repacked
            // together. Only a missing or null currency becomes "€"; anything else is passed on as
            // received.
            return QJsonObject{{QStringLiteral("product"), product},
                               {QStringLiteral("currency"), isAbsent(currency) ? QJsonValue(QStringLiteral("€")) : currency}};
        },
        receiver, std::move(done), NullableVariant::quiet);
}

void ProductsApi::fetchNextProductSku(QObject* receiver, std::function<void(std::optional<QString>)> done) {
    ApiService::instance().nullableFetch<QString>(
        ApiCall::get(kProducts, {{QStringLiteral("next_sku"), QStringLiteral("1")}}).headers(false, true),
        [](const QJsonObject& answer) { return ApiRead::text(answer.value(u"sku")); }, receiver, std::move(done),
        NullableVariant::noSessionTest);
}

namespace {
// Needs the whole answer, because the test for a returned product looks for the "data" key inside
// it.
void sendProductSave(ApiCall call, QObject* receiver, std::function<void(ApiActionResult)> done) {
    ApiService::instance().actionWrite(
        std::move(call), receiver,
        [done = std::move(done)](ApiActionResult r) {
            // "Enregistré" only for a save that succeeded and returned the product.
            const bool saved = r.success && r.data && !isAbsent(r.data->value(u"data"));
            // Replaces whatever message came with the result: a save that failed or returned no
            // product ends with none. The success flag itself is not changed here.
            r.message = saved ? std::optional<QString>(QStringLiteral("Enregistré")) : std::nullopt;
            // The answer was kept only for the test above; callers get the outcome without the
            // product.
            r.data.reset();
            done(std::move(r));
        },
        detail::writeOptions(std::nullopt, ActionData::wholeAnswer, false));
}
} // namespace

void ProductsApi::saveProduct(std::optional<qint64> id, const QJsonObject& payload, QObject* receiver,
                              std::function<void(ApiActionResult)> done) {
    // None, 0 and negative ids all mean a new product.
    const bool update = id && *id >= 1;
    QJsonObject body = payload;
    // Inserting replaces an "id" already in the payload, so the argument wins on an update. On a
    // creation the payload goes out as given.
    if (update) body.insert(QStringLiteral("id"), *id);
    sendProductSave(update ? ApiCall::put(kProducts, body) : ApiCall::post(kProducts, body), receiver,
                    std::move(done));
}

void ProductsApi::saveProductEncoded(std::optional<qint64> id, const QByteArray& encodedObject, QObject* receiver,
                                     std::function<void(ApiActionResult)> done) {
    const bool update = id && *id >= 1;
    // Trimming makes the closing brace the last byte, which the chop below relies on. The caller
    // must pass a complete JSON object.
    QByteArray bytes = encodedObject.trimmed();
    if (update) {
        // Before the closing brace: ',"id":N', or '"id":N' in an empty object.
        bytes.chop(1);
        // With id 7, {"name":"A"} becomes {"name":"A","id":7}, while {} becomes {"id":7}. The trim
        // makes an object holding only spaces count as empty too, so no stray comma follows the
        // opening brace.
        if (bytes.trimmed() != "{") bytes += ',';
        bytes += "\"id\":" + QByteArray::number(*id) + '}';
    }
    // Parsed after the id is added, so the mirror carries it as well. QJsonObject sorts its keys,
    // so it cannot stand in for the caller's bytes where order matters; those travel separately in
    // encodedBody.
    const QJsonObject mirror = QJsonDocument::fromJson(bytes).object();
    ApiCall call = update ? ApiCall::put(kProducts, mirror) : ApiCall::post(kProducts, mirror);
    call.encodedBody = bytes;
    sendProductSave(std::move(call), receiver, std::move(done));
}

// The id travels in a JSON body rather than in the query. Unlike a save, the result reaches the
// caller without its message being rewritten.
void ProductsApi::deleteProduct(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done) {
    ApiService::instance().actionWrite(ApiCall::delWithBody(kProducts, {{QStringLiteral("id"), id}}), receiver,
                                       std::move(done), detail::writeOptions(std::nullopt, ActionData::none, false));
}

void ProductsApi::fetchProductActivitiesWithError(qint64 productId, QObject* receiver,
                                                  std::function<void(FetchResult<ProductActivitiesResult>)> done,
                                                  int limit) {
    using Result = FetchResult<ProductActivitiesResult>;
    ApiService::instance().shortFetch<Result>(
        ApiCall::get(QStringLiteral("product-activities.php"),
                     {{QStringLiteral("product_id"), QString::number(productId)},
                      {QStringLiteral("limit"), QString::number(limit)}}),
        [](const QJsonObject& answer) -> Result {
            // An answer without usable "data" is reported as invalid, so it is not confused with a
            // product that has no events.
            const auto data = ApiRead::dataOrNone(answer);
            if (!data) return Result::failure(ApiTexts::invalidResponse());
            return ProductActivitiesResult::fromJson(*data);
        },
        receiver, std::move(done), ApiTexts::genericError());
}
