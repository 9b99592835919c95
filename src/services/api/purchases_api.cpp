/*
 * Turns purchase requests into calls to two endpoints, one for reads and one for writes, and turns
 * the JSON answers into typed records. A read builds an ApiQuery and hands it to ApiService with a
 * parser; the parser unwraps the answer through payloadOf, then the fromJson functions fill the
 * result from the outside in. A write puts its fields in a JSON body and reports an
 * ApiActionResult. Creating an order goes through IdempotentWrite, while a status change and a
 * cancellation use the plain action write. No state is kept here between calls.
 */
#include "services/api/purchases_api.h"

#include "services/api/catalog_api_support.h"
#include "services/products/products_parse.h"

namespace {
const QString kPurchases = QStringLiteral("purchases.php");
const QString kPurchasesCrud = QStringLiteral("purchases-crud.php");

// An empty text leaves its key out of the query altogether, so the backend never gets a filter
// name with nothing after it. The key must be Latin-1.
void addIfSet(ApiQuery& query, const char* key, const QString& value) {
    if (!value.isEmpty()) query.add(QString::fromLatin1(key), value);
}

// The answer's "data", or the whole answer when it has none.
QJsonObject payloadOf(const QJsonObject& answer) {
    return ApiRead::object(answer, QStringLiteral("data")).value_or(answer);
}
} // namespace

ApiQuery PurchasesFilters::toQuery() const {
    ApiQuery query;
    addIfSet(query, "q", q);
    // "all" is a choice of the screen, not a status to match: both "all" and an empty text send no
    // status, while "draft" sends status=draft.
    if (status != u"all") addIfSet(query, "status", status);
    query.addId(QStringLiteral("supplier_id"), supplierId);
    query.addId(QStringLiteral("shop_id"), shopId);
    query.addId(QStringLiteral("employee_id"), employeeId);
    addIfSet(query, "date_from", dateFrom);
    addIfSet(query, "date_to", dateTo);
    addIfSet(query, "min_total", minTotal);
    addIfSet(query, "max_total", maxTotal);
    return query;
}

PurchasesStats PurchasesStats::fromJson(const QJsonObject& json) {
    PurchasesStats s;
    s.totalAmount = ProductsParse::decimal(json.value(u"total_amount"));
    s.avgAmount = ProductsParse::decimal(json.value(u"avg_amount"));
    s.totalCount = parseInt(json.value(u"total_count"));
    s.draft = parseInt(json.value(u"draft"));
    s.sent = parseInt(json.value(u"sent"));
    s.partial = parseInt(json.value(u"partial"));
    s.received = parseInt(json.value(u"received"));
    s.cancelled = parseInt(json.value(u"cancelled"));
    return s;
}

PurchasesMeta PurchasesMeta::fromJson(const QJsonObject& json) {
    // The braces fill PurchasesMeta in the order its fields are declared. All three lists have the
    // same type, so a swapped pair would still compile and show shops as suppliers.
    return {ApiRead::objectList(json, QStringLiteral("suppliers")), ApiRead::objectList(json, QStringLiteral("shops")),
            ApiRead::objectList(json, QStringLiteral("employees"))};
}

PurchasesListResult PurchasesListResult::fromJson(const QJsonObject& json) {
    PurchasesListResult r;
    r.currencySymbol = ApiRead::textOr(json, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    r.stats = PurchasesStats::fromJson(ApiRead::objectOrEmpty(json, QStringLiteral("stats")));
    // Without a "pagination" object the default ApiPage stays in place and the rows are still
    // read.
    if (const auto p = ApiRead::object(json, QStringLiteral("pagination"))) r.pagination = ApiPage::fromJson(*p);
    r.purchases = ApiRead::objectList(json, QStringLiteral("purchases"));
    // Left unset when the answer has no "meta", so that a caller can tell options that were not
    // sent from options that are empty.
    if (const auto m = ApiRead::object(json, QStringLiteral("meta"))) r.meta = PurchasesMeta::fromJson(*m);
    return r;
}

PurchaseDetailResult PurchaseDetailResult::fromJson(const QJsonObject& json) {
    PurchaseDetailResult r;
    r.currencySymbol = ApiRead::textOr(json, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    r.purchase = ApiRead::objectOrEmpty(json, QStringLiteral("purchase"));
    r.items = ApiRead::objectList(json, QStringLiteral("items"));
    return r;
}

void PurchasesApi::fetchPurchasesListWithError(const PurchasesListRequest& request, QObject* receiver,
                                               std::function<void(FetchResult<PurchasesListResult>)> done) {
    ApiQuery query;
    query.add(QStringLiteral("page"), request.page).add(QStringLiteral("per_page"), request.perPage);
    query.addOption(QStringLiteral("meta"), request.withMeta);
    // Page 2 with 20 a page and status "sent" gives page=2, per_page=20 and status=sent; each
    // filter that is not set adds nothing.
    query.append(request.filters.toQuery());
    ApiService::instance().envelopeFetch<FetchResult<PurchasesListResult>>(
        ApiCall::get(kPurchases, query),
        [](const QJsonObject& answer) { return PurchasesListResult::fromJson(payloadOf(answer)); }, receiver,
        std::move(done));
}

// Delegates to fetchPurchasesListWithError and passes on only the data. The error text is dropped
// here, so a screen that must show the reason calls the other method.
void PurchasesApi::fetchPurchasesList(const PurchasesFilters& filters, int page, QObject* receiver,
                                      std::function<void(std::optional<PurchasesListResult>)> done) {
    // Designated initialisers must follow the order of the fields in PurchasesListRequest; moving
    // a field there means moving it here.
    fetchPurchasesListWithError({.filters = filters, .page = page, .perPage = 20, .withMeta = false}, receiver,
                                [done = std::move(done)](FetchResult<PurchasesListResult> r) {
                                    done(std::move(r.data));
                                });
}

// Uses the same endpoint as the list, with "id" as the only parameter. The answer goes through
// payloadOf too, so the purchase may stand under "data" or at the top level.
void PurchasesApi::fetchPurchaseDetail(qint64 id, QObject* receiver,
                                       std::function<void(std::optional<PurchaseDetailResult>)> done) {
    ApiService::instance().nullableFetch<PurchaseDetailResult>(
        ApiCall::get(kPurchases, {{QStringLiteral("id"), QString::number(id)}}),
        [](const QJsonObject& answer) { return PurchaseDetailResult::fromJson(payloadOf(answer)); }, receiver,
        std::move(done), NullableVariant::statusTest);
}

void PurchasesApi::createPurchaseOrder(const PurchaseOrderFields& f, QObject* receiver,
                                       std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    // These fields are sent as given, even at their defaults, so the caller fills in the supplier,
    // the date and the lines first.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("create")},
                     {QStringLiteral("supplier_id"), f.supplierId},
                     {QStringLiteral("order_date"), f.orderDate},
                     {QStringLiteral("items"), f.items}};
    // No shop, 0 and a negative id all leave "shop_id" out; 7 sends shop_id 7.
    if (f.shopId && *f.shopId > 0) body.insert(QStringLiteral("shop_id"), *f.shopId);
    if (!f.expectedDate.isEmpty()) body.insert(QStringLiteral("expected_date"), f.expectedDate);
    if (!f.notes.isEmpty()) body.insert(QStringLiteral("notes"), f.notes);
    // The key goes with the request. A caller that repeats the same order passes the same key
    // again, since a new key stands for a new order.
    IdempotentWrite::send(ApiCall::post(kPurchasesCrud, body), std::move(key), IdempotentWrite::Reading::action, {}, receiver,
                          std::move(done));
}

// The status text is sent unchanged and is not compared with a list here, so the caller keeps to
// the values named in the header.
void PurchasesApi::updatePurchaseOrderStatus(qint64 id, const QString& status, QObject* receiver,
                                             std::function<void(ApiActionResult)> done) {
    ApiService::instance().actionWrite(ApiCall::post(kPurchasesCrud, {{QStringLiteral("action"), QStringLiteral("status")},
                                                                      {QStringLiteral("id"), id},
                                                                      {QStringLiteral("status"), status}}),
                                       receiver, std::move(done));
}

void PurchasesApi::cancelPurchaseOrder(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done) {
    // The id travels in the JSON body of the DELETE, not in the address.
    ApiService::instance().actionWrite(ApiCall::delWithBody(kPurchasesCrud, {{QStringLiteral("id"), id}}), receiver,
                                       std::move(done));
}
