/*
 * Carries goods receipts, put-away lists, reorder suggestions and production-order status between
 * the screens and the backend. Reads go through detail::read with a parser that fills a result
 * struct from the answer's data and leaves its error field alone. Writes are JSON bodies told
 * apart by an "action" entry and sent through envelopePost, except the production-order status,
 * which goes through ResourceApi. The class cannot be instantiated and keeps nothing between
 * calls.
 */
#include "services/api/logistics_api.h"

#include "services/api/api_family_support.h"
#include "services/api/catalog_api_support.h"
#include "services/api/resource_api.h"

namespace {
// One endpoint answers three kinds of receipt read, chosen by the query: none for the list, "id"
// for one receipt, "purchase_order_id" for the lines still to receive.
const QString kGrn = QStringLiteral("grn.php");
const QString kPutaway = QStringLiteral("putaway.php");
const QString kReorder = QStringLiteral("stock-reorder.php");

// Builds a query of a single pair, with the number written as text: "id" and 7 give id=7. The id
// is added whatever its value, zero included.
ApiQuery idQuery(const char* key, qint64 id) { return {{QString::fromLatin1(key), QString::number(id)}}; }

using detail::list;
using detail::map;
using detail::read;

// Envelope writes with both JSON headers; the answer's data is kept.
void envelopePost(const QString& endpoint, const QJsonObject& body, QObject* receiver,
                  std::function<void(ApiActionResult)> done) {
    ApiService::instance().envelopeWrite(ApiCall::post(endpoint, body).headers(true, true), receiver, std::move(done));
}
} // namespace

void LogisticsApi::fetchGrnListWithError(QObject* receiver, std::function<void(GrnListResult)> done) {
    read<GrnListResult>(
        kGrn, {},
        [](const QJsonObject& data) {
            GrnListResult r;
            r.items = list(data, "items");
            return r;
        },
        receiver, std::move(done));
}

// The receipt and its put-away list are optional maps, so a receipt without a put-away list is
// still a normal result; test putaway before using it.
void LogisticsApi::fetchGrnDetail(qint64 id, QObject* receiver, std::function<void(GrnDetailResult)> done) {
    read<GrnDetailResult>(
        kGrn, idQuery("id", id),
        [](const QJsonObject& data) {
            GrnDetailResult r;
            r.grn = map(data, "grn");
            r.items = list(data, "items");
            r.putaway = map(data, "putaway");
            return r;
        },
        receiver, std::move(done));
}

// Gathers what the receipt form needs in one read: the open lines, the order they belong to and
// the warehouses to choose from.
void LogisticsApi::fetchGrnEligible(qint64 purchaseOrderId, QObject* receiver,
                                    std::function<void(GrnEligibleResult)> done) {
    read<GrnEligibleResult>(
        kGrn, idQuery("purchase_order_id", purchaseOrderId),
        [](const QJsonObject& data) {
            GrnEligibleResult r;
            r.items = list(data, "items");
            r.purchaseOrder = map(data, "purchase_order");
            r.warehouses = list(data, "warehouses");
            return r;
        },
        receiver, std::move(done));
}

// Common way out for the receipt writes; the body must already hold its "action", since nothing is
// added here.
void LogisticsApi::grnPost(const QJsonObject& body, QObject* receiver, std::function<void(ApiActionResult)> done) {
    envelopePost(kGrn, body, receiver, std::move(done));
}

void LogisticsApi::createGrn(const QJsonArray& items, qint64 purchaseOrderId, QObject* receiver,
                             std::function<void(ApiActionResult)> done, std::optional<qint64> warehouseId) {
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("create")},
                     {QStringLiteral("purchase_order_id"), purchaseOrderId},
                     {QStringLiteral("items"), items}};
    // Without a warehouse, or with 0 or a negative id, the key is left out of the body instead of
    // being sent as zero.
    if (warehouseId && *warehouseId > 0) body.insert(QStringLiteral("warehouse_id"), *warehouseId);
    grnPost(body, receiver, std::move(done));
}

void LogisticsApi::completeGrn(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done) {
    grnPost({{QStringLiteral("action"), QStringLiteral("complete")}, {QStringLiteral("id"), id}}, receiver,
            std::move(done));
}

void LogisticsApi::fetchPutawayListWithError(QObject* receiver, std::function<void(PutawayListResult)> done) {
    read<PutawayListResult>(
        kPutaway, {},
        [](const QJsonObject& data) {
            PutawayListResult r;
            r.items = list(data, "items");
            return r;
        },
        receiver, std::move(done));
}

// Bins, lines, the list's own record and its progress come from the same answer, so they describe
// the same moment. Reading them separately could mix two states.
void LogisticsApi::fetchPutawayDetail(qint64 id, QObject* receiver, std::function<void(PutawayDetailResult)> done) {
    read<PutawayDetailResult>(
        kPutaway, idQuery("id", id),
        [](const QJsonObject& data) {
            PutawayDetailResult r;
            r.bins = list(data, "bins");
            r.items = list(data, "items");
            r.list = map(data, "list");
            r.progress = map(data, "progress");
            return r;
        },
        receiver, std::move(done));
}

// The two optional ids have the same type, and the destination bin comes before the item. Swapped
// arguments would still compile and would put each id under the other's key.
void LogisticsApi::putawayAction(const QString& action, std::optional<qint64> destinationBinId,
                                 std::optional<qint64> itemId, qint64 id, QObject* receiver,
                                 std::function<void(ApiActionResult)> done) {
    QJsonObject body{{QStringLiteral("action"), action}, {QStringLiteral("id"), id}};
    // Both ids are sent whenever they are given, even as 0, unlike the warehouse of createGrn;
    // pass std::nullopt to leave one out.
    if (itemId) body.insert(QStringLiteral("item_id"), *itemId);
    if (destinationBinId) body.insert(QStringLiteral("destination_bin_id"), *destinationBinId);
    envelopePost(kPutaway, body, receiver, std::move(done));
}

void LogisticsApi::fetchStockReorderWithError(qint64 shopId, const QString& status, QObject* receiver,
                                              std::function<void(StockReorderResult)> done) {
    ApiQuery query;
    query.addId(QStringLiteral("shop_id"), shopId);
    query.add(QStringLiteral("status"), status);
    read<StockReorderResult>(
        kReorder, query,
        [shopId](const QJsonObject& data) {
            StockReorderResult r;
            r.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), QStringLiteral("€"));
            r.items = list(data, "items");
            // Falls back to the requested shop: asked for shop 3, an answer without shop_id still
            // gives 3.
            r.shopId = detail::wholeOr(data.value(u"shop_id"), shopId);
            return r;
        },
        receiver, std::move(done));
}

// The two optional ids follow different rules: id is sent whenever it is given, shopId only when
// it is above zero. A "refresh" with shop 0 therefore sends the action alone.
void LogisticsApi::stockReorderAction(const QString& action, QObject* receiver,
                                      std::function<void(ApiActionResult)> done, std::optional<qint64> id,
                                      std::optional<qint64> shopId) {
    QJsonObject body{{QStringLiteral("action"), action}};
    if (id) body.insert(QStringLiteral("id"), *id);
    if (shopId && *shopId > 0) body.insert(QStringLiteral("shop_id"), *shopId);
    envelopePost(kReorder, body, receiver, std::move(done));
}

// Repacks the ResourcePostResult into this API's own type, so callers do not depend on
// ResourceApi.
void LogisticsApi::updateManufacturingOrderStatus(qint64 id, const QString& status, QObject* receiver,
                                                  std::function<void(ManufacturingOrderStatusResult)> done) {
    ResourceApi::postResourceCall(
        ApiCall::post(QStringLiteral("manufacturing-orders.php"),
                      {{QStringLiteral("action"), QStringLiteral("update_status")},
                       {QStringLiteral("id"), id},
                       {QStringLiteral("status"), status}})
            .headers(true, true),
        true, receiver, [done = std::move(done)](ResourcePostResult r) {
            // The values are matched by position to data, error, message and success. Error and
            // message are both optional texts, so reordering the struct's fields would swap them
            // without a compile error.
            done(ManufacturingOrderStatusResult{std::move(r.data), std::move(r.error), std::move(r.message),
                                                r.success});
        });
}
