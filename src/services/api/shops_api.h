#pragma once

// Shops: the paged list with its counters and filter choices, one shop's
// detail, the shop charts, the shop writes, and the shops report address.

#include "services/api/api_page.h"
#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct ShopsFilters {
    QString q;                             // sent as held
    QString status = QStringLiteral("all"); // "active", "inactive", "maintenance"
    QString type = QStringLiteral("all");   // "boutique", "entrepot", "both"

    ApiQuery toQuery() const;
};

struct ShopsStats {
    qint64 total = 0;
    qint64 active = 0;
    qint64 maintenance = 0;
    qint64 defaultCount = 0;

    static ShopsStats fromJson(const QJsonObject& json);
};

struct ShopsMeta {
    QList<QJsonObject> countries;
    QList<QJsonObject> shopTypes;

    static ShopsMeta fromJson(const QJsonObject& json);
};

struct ShopsListResult {
    QList<QJsonObject> shops;
    ShopsStats stats;
    ApiPage pagination;
    QList<QJsonObject> pdfTypes;
    std::optional<ShopsMeta> meta;

    static ShopsListResult fromJson(const QJsonObject& data);
};

struct ShopDetailKpis {
    double sales = 0;
    qint64 salesCount = 0;
    double stockValuation = 0;
    qint64 employees = 0;
    qint64 productsCount = 0;
    qint64 stockUnits = 0;

    static ShopDetailKpis fromJson(const QJsonObject& json);
};

struct ShopDetailResult {
    QString currencySymbol = QStringLiteral("€");
    QJsonObject shop;
    ShopDetailKpis kpis;
    QList<QJsonObject> recentSales;
    QList<QJsonObject> employees;
    QList<QJsonObject> lowStock;
    QList<QJsonObject> stockProducts;
    QList<QJsonObject> warehouses;

    static ShopDetailResult fromJson(const QJsonObject& data);
};

// The shop form's fields (texts trimmed by the form). Flags travel as 1 and 0.
struct ShopSaveFields {
    std::optional<qint64> id; // none or below 1: a new shop
    QString name;
    QString code;
    QString type; // "boutique", "entrepot" or "both"
    QString address;
    QString city;
    QString postalCode;
    QString phone;
    QString email;
    bool isDefault = false;
    bool isActive = true;
    std::optional<qint64> countryId;
    std::optional<bool> maintenanceMode; // none when creating
    QString maintenanceReason;
    QString settings; // the advanced settings as JSON text, "" when none

    QJsonObject toJson() const;
};

class ShopsApi {
public:
    using ActionDone = std::function<void(ApiActionResult)>;

    struct ListOptions {
        ShopsFilters filters;
        int page = 1;
        int perPage = 12;
        bool withMeta = false;
    };

    static void fetchShopsListWithError(const ListOptions& options, QObject* receiver,
                                        std::function<void(FetchResult<ShopsListResult>)> done);
    static void fetchShopDetailWithError(qint64 id, QObject* receiver,
                                         std::function<void(FetchResult<ShopDetailResult>)> done);
    // type: "sales_by_shop", "sales_count_by_shop", "stock_by_shop", "employees_by_shop".
    static void fetchBoutiquesChart(const QString& type, QObject* receiver,
                                    std::function<void(std::optional<ReportChartData>)> done);
    static void saveShop(const ShopSaveFields& fields, QObject* receiver, ActionDone done);
    static void deleteShop(qint64 id, QObject* receiver, ActionDone done);
    static void setShopDefault(qint64 id, QObject* receiver, ActionDone done);
    static void setShopMaintenance(qint64 id, bool on, const QString& reason, QObject* receiver, ActionDone done);
    // The document needs the session: download it with ApiService::fetchAuthenticatedBytes.
    static QString boutiquesPdfUrl(const QString& type);

private:
    static void shopAction(const QJsonObject& body, QObject* receiver, ActionDone done);
};
