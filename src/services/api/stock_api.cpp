/*
 * Builds the stock requests and reads their answers: the paged list, the inventory document's
 * address, adjustments, their reasons, and the expiry alert logs. The list and the document share
 * one filter query, so both describe the same selection. The list and the logs rely on
 * ApiService's fetch helpers, and an adjustment goes through IdempotentWrite with a key from the
 * caller. The adjustment reasons are checked by hand, step by step, before anything is reported.
 */
#include "services/api/stock_api.h"

#include "services/api/catalog_api_support.h"
#include "services/products/products_parse.h"

#include <QJsonArray>
#include <memory>

namespace {
// Undefined means the key is missing, null that it was sent empty; both count as absent. Values
// such as 0, false or "" do not.
bool stockValueAbsent(const QJsonValue& v) { return v.isUndefined() || v.isNull(); }
} // namespace

ApiQuery StockFilters::toQuery() const {
    ApiQuery query;
    // Empty texts are left out of the query, so an unset filter adds no "q" or "stock" parameter.
    if (!q.isEmpty()) query.add(QStringLiteral("q"), q);
    query.addId(QStringLiteral("category_id"), categoryId);
    query.addId(QStringLiteral("brand_id"), brandId);
    if (!stock.isEmpty()) query.add(QStringLiteral("stock"), stock);
    query.addId(QStringLiteral("shop_id"), shopId);
    return query;
}

StockStats StockStats::fromJson(const QJsonObject& json) {
    StockStats s;
    s.totalProducts = parseInt(json.value(u"total_products"));
    // Total stock is read as a decimal, unlike the counters around it, so a quantity such as 2.5
    // is not forced to a whole number.
    s.totalStock = ProductsParse::decimal(json.value(u"total_stock"));
    s.lowStock = parseInt(json.value(u"low_stock"));
    s.outStock = parseInt(json.value(u"out_stock"));
    s.expirySoonCount = parseInt(json.value(u"expiry_soon_count"));
    s.expiredCount = parseInt(json.value(u"expired_count"));
    return s;
}

StockMeta StockMeta::fromJson(const QJsonObject& json) {
    StockMeta m;
    m.categories = ApiRead::objectList(json, QStringLiteral("categories"));
    m.brands = ApiRead::objectList(json, QStringLiteral("brands"));
    m.shops = ApiRead::objectList(json, QStringLiteral("shops"));
    const QJsonValue shop = json.value(u"default_shop_id");
    // An absent or null shop leaves defaultShopId at its initial value; a 0 that was really sent
    // is still parsed and stored.
    if (!stockValueAbsent(shop)) m.defaultShopId = parseInt(shop);
    const QJsonValue all = json.value(u"stock_manage_all_shops");
    // A missing or null flag means all shops may be managed, so an answer that says nothing
    // restricts nothing. The number 1 and the text "1" are accepted beside what isTrue takes.
    m.stockManageAllShops = stockValueAbsent(all) || ApiRead::isTrue(all) || (all.isDouble() && all.toDouble() == 1.0) ||
                            (all.isString() && all.toString() == u"1");
    m.stockAllowedShopIds = detail::positiveIds(json.value(u"stock_allowed_shop_ids"));
    return m;
}

StockListResult StockListResult::fromJson(const QJsonObject& data) {
    StockListResult r;
    r.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    r.stats = StockStats::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("stats")));
    r.items = ApiRead::objectList(data, QStringLiteral("items"));
    // Without a pagination object the record keeps its default page; without a meta object, meta
    // is not filled.
    if (const auto pagination = ApiRead::object(data, QStringLiteral("pagination")))
        r.pagination = ApiPage::fromJson(*pagination);
    if (const auto meta = ApiRead::object(data, QStringLiteral("meta"))) r.meta = StockMeta::fromJson(*meta);
    return r;
}

void StockApi::fetchStockListWithError(const StockListRequest& request, QObject* receiver,
                                       std::function<void(FetchResult<StockListResult>)> done) {
    ApiQuery query;
    // The page size is fixed at 20, so callers choose the page only.
    query.add(QStringLiteral("page"), request.page).add(QStringLiteral("per_page"), 20);
    query.addOption(QStringLiteral("meta"), request.withMeta).addOption(QStringLiteral("inventory"), request.inventory);
    query.append(request.filters.toQuery());
    ApiService::instance().envelopeFetch<FetchResult<StockListResult>>(
        ApiCall::get(QStringLiteral("stock.php"), query),
        [](const QJsonObject& answer) { return StockListResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done));
}

QString StockApi::stockInventoryPdfUrl(const StockFilters& filters) {
    // No page or per_page is passed: the document's address carries the filters alone, whatever
    // page the list is showing.
    return ApiService::documentAddress(QStringLiteral("stock-inventory-report.php"), filters.toQuery());
}

void StockApi::adjustStock(const StockAdjustment& a, QObject* receiver, std::function<void(ApiActionResult)> done,
                           MoneyWriteKey key) {
    // Mode and value are passed on as held, with no check here.
    QJsonObject body{{QStringLiteral("product_id"), a.productId},
                     {QStringLiteral("mode"), a.mode},
                     {QStringLiteral("value"), a.value},
                     {QStringLiteral("reason"), a.reason}};
    // The shop is sent whenever one is set, even 0, while the reason id must also be above 0.
    if (a.shopId) body.insert(QStringLiteral("shop_id"), *a.shopId);
    if (a.adjustmentReasonId && *a.adjustmentReasonId > 0)
        body.insert(QStringLiteral("adjustment_reason_id"), *a.adjustmentReasonId);
    // The key is handed on untouched and none is created here, so the caller decides which
    // attempts count as the same write.
    IdempotentWrite::send(ApiCall::post(QStringLiteral("stock-adjust.php"), body), std::move(key), IdempotentWrite::Reading::action,
                          detail::writeOptions(QStringLiteral("Stock ajusté"), ActionData::none, false), receiver, std::move(done));
}

void StockApi::fetchStockAdjustmentReasons(QObject* receiver, std::function<void(StockAdjustmentReasonsResult)> done) {
    using Result = StockAdjustmentReasonsResult;
    // The failure helper and the answer handler both need the callback; the shared pointer lets
    // their copies use one function object.
    auto d = std::make_shared<std::function<void(Result)>>(std::move(done));
    auto fail = [d](std::optional<QString> error) {
        Result r;
        r.error = std::move(error);
        (*d)(std::move(r));
    };
    detail::sendWithSession(
        ApiCall::get(QStringLiteral("stock-adjust.php")).headers(false, false), false, receiver, [] {},
        [fail, d](const ApiResponse& r) {
            // A failed transport and a body that is not a JSON object end the same way, as a
            // network error.
            const auto answer = r.transportFailed ? std::nullopt : r.jsonObject();
            if (!answer) return fail(ApiTexts::networkError());
            // A refusal shows the backend's own text when there is one, and the generic text
            // otherwise.
            if (!ApiRead::isTrue(answer->value(u"success")))
                return fail(ApiRead::text(answer->value(u"error")).value_or(ApiTexts::genericError()));
            const QJsonValue data = answer->value(u"data");
            // Missing or null data, an object and an empty array are let through; PHP encodes an
            // empty array as []. Other shapes, such as [1] or a text, are reported as a network
            // error.
            if (!stockValueAbsent(data) && !data.isObject() && !(data.isArray() && data.toArray().isEmpty()))
                return fail(ApiTexts::networkError());
            Result result;
            // toObject gives an empty object for data that is not one, so missing, null or [] data
            // ends as a success with no reasons.
            const QJsonValue reasons = data.toObject().value(u"reasons");
            // Entries that are not objects are skipped: [{"id":1}, null, 5] gives one reason.
            if (reasons.isArray())
                for (const QJsonValue& e : reasons.toArray())
                    if (e.isObject()) result.reasons << e.toObject();
            (*d)(std::move(result));
        });
}

void StockApi::fetchExpiryAlertLogsWithError(const QString& eventType, QObject* receiver,
                                             std::function<void(ExpiryAlertLogsResult)> done) {
    // Only the first page of 40 entries is requested.
    ApiQuery query{{QStringLiteral("page"), QStringLiteral("1")}, {QStringLiteral("per_page"), QStringLiteral("40")}};
    // An empty event type leaves the parameter out, so no kind of event is singled out.
    if (!eventType.isEmpty()) query.add(QStringLiteral("event_type"), eventType);
    ApiService::instance().shortFetch<ExpiryAlertLogsResult>(
        ApiCall::get(QStringLiteral("expiry-alert-logs.php"), query),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            ExpiryAlertLogsResult r;
            r.items = ApiRead::objectList(data, QStringLiteral("items"));
            r.stats = ApiRead::objectOrEmpty(data, QStringLiteral("stats"));
            // The total is the backend's figure, not the length of items, and may exceed the
            // single page read here. The fallback is 0 even when items has entries.
            r.total = detail::wholeOr(data.value(u"total"), 0);
            return r;
        },
        receiver, std::move(done), ApiTexts::genericError());
}
