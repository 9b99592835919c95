/*
 * Gives the rest of the program a typed way to read and change warehouses, bins, stock transfers
 * and stock counts. A fetch answers its callback with one result struct, holding either an error
 * text or the backend's objects, which are left as JSON for the caller to read. Writes take a
 * field struct or loose arguments and answer with an ApiActionResult. Those that create a stock
 * movement also take a MoneyWriteKey, and the others have none.
 */
#pragma once

#include "services/api/api_service.h"
#include "services/api/idempotent_write.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Reads of warehouses, transfers and counts: the backend's objects as they
// come. On failure the lists are empty, the maps none and the paging 1/0/1.
struct WarehousesResult {
    // Unset after a good read. Check it before the lists: an empty list with no error means there
    // is nothing to show, not that the read failed.
    std::optional<QString> error;
    QList<QJsonObject> items;
    QList<QJsonObject> shops;
};

struct WarehouseDetailResult {
    QList<QJsonObject> bins;
    std::optional<QString> error;
    QList<QJsonObject> stockLines;
    // Optional, so test it before use; the lists beside it give no sign of whether the record
    // itself came.
    std::optional<QJsonObject> warehouse;
};

struct StockTransfersResult {
    std::optional<QString> error;
    QList<QJsonObject> items;
    qint64 page = 1;
    QList<QJsonObject> shops;
    // The total the backend reports for the whole list, while items has only the page fetched, so
    // it can be larger than items.size().
    qint64 total = 0;
    qint64 totalPages = 1;
    QList<QJsonObject> warehouses;
};

struct StockTransferDetailResult {
    std::optional<QString> error;
    QList<QJsonObject> items;
    // The transfer itself, with its lines in items; both come from one answer.
    std::optional<QJsonObject> transfer;
};

struct StockCountsResult {
    std::optional<QString> error;
    QList<QJsonObject> items;
    QList<QJsonObject> shops;
    qint64 total = 0;
    qint64 totalPages = 1;
};

struct StockCountDetailResult {
    std::optional<QJsonObject> count;
    std::optional<QString> error;
    QList<QJsonObject> items;
};

// Shared by create and update. Name and type are sent even when empty, code and address only when
// they have text. An unset shopId is left out on create and sent as null on update.
struct WarehouseFields {
    QString address;
    QString code;
    QString name;
    std::optional<qint64> shopId;
    QString type;
};

// Set warehouseId before either bin call: it is sent as it stands, and the default 0 is not
// filtered out. Name and zone are left out when empty, code is not.
struct WarehouseBinFields {
    QString code;
    QString name;
    qint64 warehouseId = 0;
    QString zone;
};

// The shop ids are sent as they stand, so both must be set. A warehouse id that is unset, 0 or
// negative is left out of the request.
struct StockTransferFields {
    qint64 fromShopId = 0;
    std::optional<qint64> fromWarehouseId;
    QJsonArray items; // {"product_id", "quantity"} per line, sent unchanged
    QString notes;
    qint64 toShopId = 0;
    std::optional<qint64> toWarehouseId;
};

class WarehousesApi {
public:
    // Static calls only, with no object to create or keep alive.
    WarehousesApi() = delete;

    static void fetchWarehousesWithError(QObject* receiver, std::function<void(WarehousesResult)> done);
    static void fetchWarehouseDetail(qint64 id, QObject* receiver, std::function<void(WarehouseDetailResult)> done);
    // Takes no page number: it reads the first page, and totalPages tells whether there are more.
    static void fetchStockTransfersWithError(QObject* receiver, std::function<void(StockTransfersResult)> done);
    static void fetchStockTransferDetail(qint64 id, QObject* receiver,
                                         std::function<void(StockTransferDetailResult)> done);
    static void fetchStockCountsWithError(QObject* receiver, std::function<void(StockCountsResult)> done);
    static void fetchStockCountDetail(qint64 id, QObject* receiver, std::function<void(StockCountDetailResult)> done);

    static void createWarehouse(const WarehouseFields& fields, QObject* receiver,
                                std::function<void(ApiActionResult)> done);
    // Pass the current name, type, shop and active state along with what changed, as all four are
    // sent each time.
    static void updateWarehouse(qint64 id, const WarehouseFields& fields, bool isActive, QObject* receiver,
                                std::function<void(ApiActionResult)> done);
    static void createWarehouseBin(const WarehouseBinFields& fields, QObject* receiver,
                                   std::function<void(ApiActionResult)> done);
    static void updateWarehouseBin(qint64 id, const WarehouseBinFields& fields, bool isActive, QObject* receiver,
                                   std::function<void(ApiActionResult)> done);

    // A money write (services/api/idempotent_write.h): `key` is the submit's
    // own, kept by the sheet across retries; without one, a fresh key.
    static void createStockTransfer(const StockTransferFields& fields, QObject* receiver,
                                    std::function<void(ApiActionResult)> done, MoneyWriteKey key = {});
    // fromShopId 0: no source shop. Both move stock: money writes, as above.
    static void assignProductsToShop(qint64 fromShopId, const QJsonArray& items, const QString& notes,
                                     qint64 toShopId, QObject* receiver, std::function<void(ApiActionResult)> done,
                                     MoneyWriteKey key = {});
    // Both warehouses lie within the one shop; use createStockTransfer to move between shops.
    static void createStockInternalMove(std::optional<qint64> fromWarehouseId, const QJsonArray& items, qint64 shopId,
                                        std::optional<qint64> toWarehouseId, QObject* receiver,
                                        std::function<void(ApiActionResult)> done, MoneyWriteKey key = {});
    // "receive" or "cancel".
    static void stockTransferAction(const QString& action, qint64 id, QObject* receiver,
                                    std::function<void(ApiActionResult)> done);

    // Opens a count; its quantities follow through updateStockCountItems, and completeStockCount
    // ends it.
    static void createStockCount(const QString& countType, const QString& notes, std::optional<qint64> shopId,
                                 QObject* receiver, std::function<void(ApiActionResult)> done);
    // items: {"id", "counted_quantity"} per line.
    static void updateStockCountItems(qint64 id, const QJsonArray& items, QObject* receiver,
                                      std::function<void(ApiActionResult)> done);
    static void completeStockCount(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done);

private:
    // One helper per endpoint, for the writes that carry no key.
    static void warehousePost(const QJsonObject& body, QObject* receiver, std::function<void(ApiActionResult)> done);
    static void stockTransferPost(const QJsonObject& body, QObject* receiver,
                                  std::function<void(ApiActionResult)> done);
    static void stockCountPost(const QJsonObject& body, QObject* receiver, std::function<void(ApiActionResult)> done);
};
