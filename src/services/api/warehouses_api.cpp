/*
 * Turns calls about warehouses, bins, stock transfers and stock counts into requests to three
 * backend endpoints, and their answers into result structs. Reads go through detail::read, each
 * with a small function that picks its fields out of the answer's data. Plain writes build a JSON
 * body and pass it to the post helper of their endpoint, which hands it to
 * ApiService::actionWrite. The three calls that create a stock movement skip those helpers and go
 * through IdempotentWrite::send, so that they carry the caller's key. Nothing is remembered
 * between calls: receiver and callback travel with each request.
 */
#include "services/api/warehouses_api.h"

#include "services/api/api_family_support.h"
#include "services/api/catalog_api_support.h"

namespace {
// Each endpoint serves reads and writes alike. Warehouses and their bins share the first one, so a
// write there is told apart by the "action" in its body.
const QString kWarehouses = QStringLiteral("warehouses.php");
const QString kTransfers = QStringLiteral("stock-transfers.php");
const QString kCounts = QStringLiteral("stock-counts.php");

// A list and a single record are read from the same endpoint: the id in the query is what asks for
// the record.
ApiQuery idQuery(qint64 id) { return {{QStringLiteral("id"), QString::number(id)}}; }
// The lists of transfers and counts are read from page 1 only; their fetch methods take no page
// number.
ApiQuery firstPage() { return {{QStringLiteral("page"), QStringLiteral("1")}}; }

using detail::list;
using detail::map;
using detail::read;

// Leaves an empty text out of the body, so the backend gets no such field rather than an empty
// one. Notes of "" add nothing, notes of "fragile" add "notes": "fragile".
void insertText(QJsonObject& body, const char* key, const QString& text) {
    if (!text.isEmpty()) body.insert(QString::fromLatin1(key), text);
}
// Leaves out an id that is unset, zero or negative, so 0 can stand for "none" in a caller. A plain
// qint64 is accepted too, as it converts to the optional: 0 adds nothing, 7 adds the field with 7.
void insertPositive(QJsonObject& body, const char* key, std::optional<qint64> id) {
    if (id && *id > 0) body.insert(QString::fromLatin1(key), *id);
}
} // namespace

// ---------------------------------------------------------------- reads

void WarehousesApi::fetchWarehousesWithError(QObject* receiver, std::function<void(WarehousesResult)> done) {
    // The empty query asks for the list without an id. The function below fills only the data
    // fields and leaves error unset, so the struct it returns is that of a successful read.
    read<WarehousesResult>(
        kWarehouses, {},
        [](const QJsonObject& data) {
            WarehousesResult r;
            r.items = list(data, "items");
            r.shops = list(data, "shops");
            return r;
        },
        receiver, std::move(done));
}

void WarehousesApi::fetchWarehouseDetail(qint64 id, QObject* receiver,
                                         std::function<void(WarehouseDetailResult)> done) {
    // The warehouse, its bins and its stock lines come in one answer, so the three belong to the
    // same moment and need no second request.
    read<WarehouseDetailResult>(
        kWarehouses, idQuery(id),
        [](const QJsonObject& data) {
            WarehouseDetailResult r;
            r.bins = list(data, "bins");
            r.stockLines = list(data, "stock_lines");
            r.warehouse = map(data, "warehouse");
            return r;
        },
        receiver, std::move(done));
}

void WarehousesApi::fetchStockTransfersWithError(QObject* receiver, std::function<void(StockTransfersResult)> done) {
    read<StockTransfersResult>(
        kTransfers, firstPage(),
        [](const QJsonObject& data) {
            StockTransfersResult r;
            r.items = list(data, "items");
            // The fallbacks 1 for page, 0 for total and 1 for total_pages are the struct's own
            // defaults. Keep the two in step, so that an answer without paging reads the same as a
            // result never filled.
            r.page = detail::wholeOr(data.value(u"page"), 1);
            r.shops = list(data, "shops");
            r.total = detail::wholeOr(data.value(u"total"), 0);
            r.totalPages = detail::pageCount(detail::wholeOr(data.value(u"total_pages"), 1));
            r.warehouses = list(data, "warehouses");
            return r;
        },
        receiver, std::move(done));
}

void WarehousesApi::fetchStockTransferDetail(qint64 id, QObject* receiver,
                                             std::function<void(StockTransferDetailResult)> done) {
    // The same endpoint as the list above, but here "items" holds what belongs to the one
    // transfer, not the transfers themselves.
    read<StockTransferDetailResult>(
        kTransfers, idQuery(id),
        [](const QJsonObject& data) {
            StockTransferDetailResult r;
            r.items = list(data, "items");
            r.transfer = map(data, "transfer");
            return r;
        },
        receiver, std::move(done));
}

void WarehousesApi::fetchStockCountsWithError(QObject* receiver, std::function<void(StockCountsResult)> done) {
    read<StockCountsResult>(
        kCounts, firstPage(),
        [](const QJsonObject& data) {
            // This result has no page field, unlike that of the transfers, so the page in the
            // answer is not read.
            StockCountsResult r;
            r.items = list(data, "items");
            r.shops = list(data, "shops");
            r.total = detail::wholeOr(data.value(u"total"), 0);
            r.totalPages = detail::pageCount(detail::wholeOr(data.value(u"total_pages"), 1));
            return r;
        },
        receiver, std::move(done));
}

void WarehousesApi::fetchStockCountDetail(qint64 id, QObject* receiver,
                                          std::function<void(StockCountDetailResult)> done) {
    read<StockCountDetailResult>(
        kCounts, idQuery(id),
        [](const QJsonObject& data) {
            StockCountDetailResult r;
            r.count = map(data, "count");
            r.items = list(data, "items");
            return r;
        },
        receiver, std::move(done));
}

// ---------------------------------------------------------------- writes

void WarehousesApi::warehousePost(const QJsonObject& body, QObject* receiver,
                                  std::function<void(ApiActionResult)> done) {
    // No MoneyWriteKey goes with these writes, so a write sent again from here is a new request to
    // the backend.
    ApiService::instance().actionWrite(ApiCall::post(kWarehouses, body), receiver, std::move(done));
}

void WarehousesApi::stockTransferPost(const QJsonObject& body, QObject* receiver,
                                      std::function<void(ApiActionResult)> done) {
    // Only stockTransferAction comes through here. The calls that create movements on this
    // endpoint need a key and use IdempotentWrite::send instead.
    ApiService::instance().actionWrite(ApiCall::post(kTransfers, body), receiver, std::move(done));
}

void WarehousesApi::stockCountPost(const QJsonObject& body, QObject* receiver,
                                   std::function<void(ApiActionResult)> done) {
    ApiService::instance().actionWrite(ApiCall::post(kCounts, body), receiver, std::move(done));
}

void WarehousesApi::createWarehouse(const WarehouseFields& f, QObject* receiver,
                                    std::function<void(ApiActionResult)> done) {
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("create_warehouse")},
                     {QStringLiteral("name"), f.name},
                     {QStringLiteral("type"), f.type}};
    // An unset shop is left out when creating, whereas updateWarehouse sends it as null. The test
    // is for presence, not value, so a shopId that is set goes out as it is.
    if (f.shopId) body.insert(QStringLiteral("shop_id"), *f.shopId);
    insertText(body, "code", f.code);
    insertText(body, "address", f.address);
    warehousePost(body, receiver, std::move(done));
}

void WarehousesApi::updateWarehouse(qint64 id, const WarehouseFields& f, bool isActive, QObject* receiver,
                                    std::function<void(ApiActionResult)> done) {
    // Name, type, active state and shop are in the body on each update, whether changed or not. An
    // unset shopId is sent as an explicit null, so the backend can tell "no shop" from "shop not
    // mentioned". The active state goes as the number 1 or 0, not as a JSON boolean.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("update_warehouse")},
                     {QStringLiteral("id"), id},
                     {QStringLiteral("name"), f.name},
                     {QStringLiteral("type"), f.type},
                     {QStringLiteral("is_active"), isActive ? 1 : 0},
                     {QStringLiteral("shop_id"), f.shopId ? QJsonValue(*f.shopId) : QJsonValue(QJsonValue::Null)}};
    insertText(body, "code", f.code);
    insertText(body, "address", f.address);
    warehousePost(body, receiver, std::move(done));
}

void WarehousesApi::createWarehouseBin(const WarehouseBinFields& f, QObject* receiver,
                                       std::function<void(ApiActionResult)> done) {
    // A new bin starts with sort_order 0, as WarehouseBinFields has no order to offer.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("create_bin")},
                     {QStringLiteral("warehouse_id"), f.warehouseId},
                     {QStringLiteral("code"), f.code},
                     {QStringLiteral("sort_order"), 0}};
    insertText(body, "name", f.name);
    insertText(body, "zone", f.zone);
    warehousePost(body, receiver, std::move(done));
}

void WarehousesApi::updateWarehouseBin(qint64 id, const WarehouseBinFields& f, bool isActive, QObject* receiver,
                                       std::function<void(ApiActionResult)> done) {
    // The bin's own id and its warehouse's id both go out. No sort_order is sent, so this call
    // never asks for the order to change.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("update_bin")},
                     {QStringLiteral("warehouse_id"), f.warehouseId},
                     {QStringLiteral("id"), id},
                     {QStringLiteral("code"), f.code},
                     {QStringLiteral("is_active"), isActive ? 1 : 0}};
    insertText(body, "name", f.name);
    insertText(body, "zone", f.zone);
    warehousePost(body, receiver, std::move(done));
}

void WarehousesApi::createStockTransfer(const StockTransferFields& f, QObject* receiver,
                                        std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    // This body has no "action", unlike the other two movements sent to the same endpoint; adding
    // one would make it a different request. The shop ids are sent as they stand, while a
    // warehouse is named only when its id is positive: from shop 3 to shop 5 with no warehouses
    // gives just the two shops, the items and any notes.
    QJsonObject body{{QStringLiteral("from_shop_id"), f.fromShopId},
                     {QStringLiteral("to_shop_id"), f.toShopId},
                     {QStringLiteral("items"), f.items}};
    insertPositive(body, "from_warehouse_id", f.fromWarehouseId);
    insertPositive(body, "to_warehouse_id", f.toWarehouseId);
    insertText(body, "notes", f.notes);
    // The key must be the one used by an earlier attempt at the same transfer, if there was one:
    // that is how the backend takes a repeat for the first write and does not move the stock
    // twice.
    IdempotentWrite::send(ApiCall::post(kTransfers, body), std::move(key), IdempotentWrite::Reading::action, {},
                          receiver, std::move(done));
}

void WarehousesApi::assignProductsToShop(qint64 fromShopId, const QJsonArray& items, const QString& notes,
                                         qint64 toShopId, QObject* receiver,
                                         std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    // The target shop is required and sent as given; the source is optional. With fromShopId 0 the
    // body has no "from_shop_id" at all, with 4 it has "from_shop_id": 4.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("assign")},
                     {QStringLiteral("to_shop_id"), toShopId},
                     {QStringLiteral("items"), items}};
    insertPositive(body, "from_shop_id", fromShopId);
    insertText(body, "notes", notes);
    IdempotentWrite::send(ApiCall::post(kTransfers, body), std::move(key), IdempotentWrite::Reading::action, {},
                          receiver, std::move(done));
}

void WarehousesApi::createStockInternalMove(std::optional<qint64> fromWarehouseId, const QJsonArray& items,
                                            qint64 shopId, std::optional<qint64> toWarehouseId, QObject* receiver,
                                            std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    // A move inside one shop, so there is a single shop_id and the two sides differ by warehouse.
    // A side whose warehouse is unset or not positive is left out of the body.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("internal_move")},
                     {QStringLiteral("shop_id"), shopId},
                     {QStringLiteral("items"), items}};
    insertPositive(body, "from_warehouse_id", fromWarehouseId);
    insertPositive(body, "to_warehouse_id", toWarehouseId);
    IdempotentWrite::send(ApiCall::post(kTransfers, body), std::move(key), IdempotentWrite::Reading::action, {},
                          receiver, std::move(done));
}

void WarehousesApi::stockTransferAction(const QString& action, qint64 id, QObject* receiver,
                                        std::function<void(ApiActionResult)> done) {
    // The action text goes into the body unchanged, so a caller must pass a word the backend
    // knows. It is sent without a key.
    stockTransferPost({{QStringLiteral("action"), action}, {QStringLiteral("id"), id}}, receiver, std::move(done));
}

void WarehousesApi::createStockCount(const QString& countType, const QString& notes, std::optional<qint64> shopId,
                                     QObject* receiver, std::function<void(ApiActionResult)> done) {
    // A count without a shop, whether unset or 0, goes out with no "shop_id". The answer comes
    // back as a plain action result, not as a StockCountDetailResult.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("create")}, {QStringLiteral("count_type"), countType}};
    insertPositive(body, "shop_id", shopId);
    insertText(body, "notes", notes);
    stockCountPost(body, receiver, std::move(done));
}

void WarehousesApi::updateStockCountItems(qint64 id, const QJsonArray& items, QObject* receiver,
                                          std::function<void(ApiActionResult)> done) {
    // Sends the given lines in one request and leaves the count open for more: completing it is a
    // separate request.
    stockCountPost({{QStringLiteral("action"), QStringLiteral("update_items")},
                    {QStringLiteral("id"), id},
                    {QStringLiteral("items"), items}},
                   receiver, std::move(done));
}

void WarehousesApi::completeStockCount(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done) {
    // Carries the id alone, no quantities. Whatever was counted has to be sent with
    // updateStockCountItems first.
    stockCountPost({{QStringLiteral("action"), QStringLiteral("complete")}, {QStringLiteral("id"), id}}, receiver,
                   std::move(done));
}
