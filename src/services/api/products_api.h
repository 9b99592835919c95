#pragma once

#include "services/api/api_page.h"
#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The product list filter. A default filter is the whole list sorted by name.
struct ProductsFilters {
    QString q; // sent as held, not trimmed
    qint64 categoryId = 0;
    qint64 brandId = 0;
    QString type;  // "simple", "variable", "weighed", "dimension", "bundle", "service"
    QString stock; // "out", "low", "ok", "expiry", "expired"; empty for all
    QString sort = QStringLiteral("name");
    qint64 shopId = 0;

    // q, category_id, brand_id, type, stock, sort, shop_id: texts when not
    // empty, ids when above 0.
    ApiQuery toQuery() const;
    bool operator==(const ProductsFilters&) const = default;
};

// Figures of the whole filtered list.
struct ProductsStats {
    qint64 totalProducts = 0;
    qint64 totalStockUnits = 0;
    double stockValueSale = 0;
    qint64 outOfStockCount = 0;
    qint64 lowStockCount = 0;
    qint64 expiredCount = 0;
    qint64 expirySoonCount = 0;

    static ProductsStats fromJson(const QJsonObject& json);
};

// The filter options and referentials sent with the first page.
struct ProductsFilterMeta {
    QList<QJsonObject> categories;
    QList<QJsonObject> brands;
    QList<QJsonObject> suppliers;
    QList<QJsonObject> units;
    QList<QJsonObject> taxRates;
    QList<QJsonObject> shops;
    QList<QJsonObject> warehouses;
    std::optional<qint64> defaultShopId;
    QList<qint64> stockAllowedShopIds; // only ids above 0, in order
    // Access scope: absent means granted, else only the boolean true.
    bool stockManageAllShops = true;
    bool stockCanGlobal = true;

    static ProductsFilterMeta fromJson(const QJsonObject& json);

    // Categories without a parent (absent, null, empty text or id 0).
    QList<QJsonObject> rootCategories() const;
    QList<QJsonObject> subcategoriesOf(qint64 categoryId) const;
    // Warehouses of the shop plus those shared by all shops; none for shop < 1.
    QList<QJsonObject> warehousesForShop(qint64 shopId) const;
};

// A product list answer, read from the whole answer.
struct ProductsListResult {
    QString currencySymbol = QStringLiteral("€");
    QList<QJsonObject> data;
    ApiPage pagination;
    ProductsStats stats;
    std::optional<ProductsFilterMeta> meta;

    static ProductsListResult fromJson(const QJsonObject& answer);
};

// A product's history.
struct ProductActivitiesResult {
    QJsonObject product;
    QJsonObject stats;
    QList<QJsonObject> events;

    static ProductActivitiesResult fromJson(const QJsonObject& data);
};

struct ProductsListRequest {
    ProductsFilters filters;
    int page = 1;
    int perPage = 20;
    bool withMeta = false;
    bool withStats = true;
};

class ProductsApi {
public:
    ProductsApi() = delete;

    // Any failure gives none; screens show their own empty or error state.
    static void fetchProductsList(const ProductsListRequest& request, QObject* receiver,
                                  std::function<void(std::optional<ProductsListResult>)> done);
    // Always the first page.
    static void fetchProductsListWithError(const ProductsListRequest& request, QObject* receiver,
                                           std::function<void(FetchResult<ProductsListResult>)> done);
    // {"product": the product, "currency": the symbol}, or none.
    static void fetchProductDetailRaw(qint64 id, QObject* receiver,
                                      std::function<void(std::optional<QJsonObject>)> done);
    static void fetchNextProductSku(QObject* receiver, std::function<void(std::optional<QString>)> done);
    // An id of 1 or more updates (PUT), else creates (POST).
    static void saveProduct(std::optional<qint64> id, const QJsonObject& payload, QObject* receiver,
                            std::function<void(ApiActionResult)> done);
    // The same with a body whose bytes the caller wrote (a JSON object, keys in
    // order); an update gets "id" appended as its last key.
    static void saveProductEncoded(std::optional<qint64> id, const QByteArray& encodedObject, QObject* receiver,
                                   std::function<void(ApiActionResult)> done);
    static void deleteProduct(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done);
    static void fetchProductActivitiesWithError(qint64 productId, QObject* receiver,
                                                std::function<void(FetchResult<ProductActivitiesResult>)> done,
                                                int limit = 300);

private:
    static void fetchProductsListRaw(const ProductsListRequest& request, QObject* receiver,
                                     std::function<void(FetchResult<ProductsListResult>)> done);
};
