#pragma once

#include "services/api/api_service.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Goods receipts, put-away, reorder suggestions and production-order status.
// On failure the lists are empty and the maps none.
struct GrnListResult {
    std::optional<QString> error;
    QList<QJsonObject> items;
};

struct GrnDetailResult {
    std::optional<QString> error;
    std::optional<QJsonObject> grn;
    QList<QJsonObject> items;
    std::optional<QJsonObject> putaway; // the put-away list made from the receipt
};

struct GrnEligibleResult {
    std::optional<QString> error;
    QList<QJsonObject> items; // lines still to receive
    std::optional<QJsonObject> purchaseOrder;
    QList<QJsonObject> warehouses;
};

struct PutawayListResult {
    std::optional<QString> error;
    QList<QJsonObject> items;
};

struct PutawayDetailResult {
    QList<QJsonObject> bins;
    std::optional<QString> error;
    QList<QJsonObject> items;
    std::optional<QJsonObject> list;
    std::optional<QJsonObject> progress;
};

struct StockReorderResult {
    QString currencySymbol = QStringLiteral("€");
    std::optional<QString> error;
    QList<QJsonObject> items;
    qint64 shopId = 0; // the answer's shop, else the one asked for; 0 on failure
};

struct ManufacturingOrderStatusResult {
    std::optional<QJsonObject> data;
    std::optional<QString> error;
    std::optional<QString> message;
    bool success = false;
};

class LogisticsApi {
public:
    LogisticsApi() = delete;

    static void fetchGrnListWithError(QObject* receiver, std::function<void(GrnListResult)> done);
    static void fetchGrnDetail(qint64 id, QObject* receiver, std::function<void(GrnDetailResult)> done);
    static void fetchGrnEligible(qint64 purchaseOrderId, QObject* receiver,
                                 std::function<void(GrnEligibleResult)> done);
    static void createGrn(const QJsonArray& items, qint64 purchaseOrderId, QObject* receiver,
                          std::function<void(ApiActionResult)> done,
                          std::optional<qint64> warehouseId = std::nullopt);
    // The answer's data may hold "putaway_list_id".
    static void completeGrn(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done);

    static void fetchPutawayListWithError(QObject* receiver, std::function<void(PutawayListResult)> done);
    static void fetchPutawayDetail(qint64 id, QObject* receiver, std::function<void(PutawayDetailResult)> done);
    // "start", "put_item", "reassign_bin", "complete".
    static void putawayAction(const QString& action, std::optional<qint64> destinationBinId,
                              std::optional<qint64> itemId, qint64 id, QObject* receiver,
                              std::function<void(ApiActionResult)> done);

    // status is sent as given ("all" included).
    static void fetchStockReorderWithError(qint64 shopId, const QString& status, QObject* receiver,
                                           std::function<void(StockReorderResult)> done);
    // "refresh" with a shop, "accept" or "reject" with a suggestion id.
    static void stockReorderAction(const QString& action, QObject* receiver, std::function<void(ApiActionResult)> done,
                                   std::optional<qint64> id = std::nullopt,
                                   std::optional<qint64> shopId = std::nullopt);

    static void updateManufacturingOrderStatus(qint64 id, const QString& status, QObject* receiver,
                                               std::function<void(ManufacturingOrderStatusResult)> done);

private:
    static void grnPost(const QJsonObject& body, QObject* receiver, std::function<void(ApiActionResult)> done);
};
