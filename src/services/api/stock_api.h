#pragma once

#include "services/api/api_page.h"
#include "services/api/api_service.h"
#include "services/api/idempotent_write.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The filter of the stock list and of the inventory report.
struct StockFilters {
    QString q; // sent as held
    qint64 categoryId = 0;
    qint64 brandId = 0;
    QString stock;
    qint64 shopId = 0;

    // q, category_id, brand_id, stock, shop_id when set.
    ApiQuery toQuery() const;
    bool operator==(const StockFilters&) const = default;
};

struct StockStats {
    qint64 totalProducts = 0;
    double totalStock = 0;
    qint64 lowStock = 0;
    qint64 outStock = 0;
    qint64 expirySoonCount = 0;
    qint64 expiredCount = 0;

    static StockStats fromJson(const QJsonObject& json);
};

struct StockMeta {
    QList<QJsonObject> categories;
    QList<QJsonObject> brands;
    QList<QJsonObject> shops;
    std::optional<qint64> defaultShopId;
    bool stockManageAllShops = true; // absent, true, 1 or "1"
    QList<qint64> stockAllowedShopIds;

    static StockMeta fromJson(const QJsonObject& json);
};

// Read from the answer's "data".
struct StockListResult {
    QString currencySymbol = QStringLiteral("€");
    StockStats stats;
    QList<QJsonObject> items;
    ApiPage pagination;
    std::optional<StockMeta> meta;

    static StockListResult fromJson(const QJsonObject& data);
};

struct ExpiryAlertLogsResult {
    std::optional<QString> error;
    QList<QJsonObject> items;
    QJsonObject stats;
    qint64 total = 0;
};

struct StockAdjustmentReasonsResult {
    std::optional<QString> error;
    QList<QJsonObject> reasons; // {"id", "name", "affects_cost"}
};

struct StockListRequest {
    StockFilters filters;
    bool inventory = false;
    int page = 1;
    bool withMeta = false;
};

struct StockAdjustment {
    qint64 productId = 0;
    QString mode; // "set", "add" or "remove"
    double value = 0;
    QString reason; // sent even when empty
    std::optional<qint64> shopId;
    std::optional<qint64> adjustmentReasonId;
};

class StockApi {
public:
    StockApi() = delete;

    // 20 lines a page.
    static void fetchStockListWithError(const StockListRequest& request, QObject* receiver,
                                        std::function<void(FetchResult<StockListResult>)> done);
    // Download it with ApiService::fetchAuthenticatedBytes.
    static QString stockInventoryPdfUrl(const StockFilters& filters);
    // Sent with the key's Idempotency-Key: a retry after a lost answer adjusts once.
    static void adjustStock(const StockAdjustment& adjustment, QObject* receiver,
                            std::function<void(ApiActionResult)> done, MoneyWriteKey key = {});
    static void fetchStockAdjustmentReasons(QObject* receiver, std::function<void(StockAdjustmentReasonsResult)> done);
    // The first 40 entries; an empty event type asks for all types.
    static void fetchExpiryAlertLogsWithError(const QString& eventType, QObject* receiver,
                                              std::function<void(ExpiryAlertLogsResult)> done);
};
