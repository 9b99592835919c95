#pragma once

#include "services/api/api_page.h"
#include "services/api/api_request.h"
#include "services/api/fetch_result.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Sales history: the filtered, paged list of recorded sales with its
// statistics and filter options, and the detail of one sale.

struct SalesFilters {
    QString q;
    QString status;
    QString paymentStatus;
    qint64 shopId = 0;
    qint64 customerId = 0;
    QString customerName; // shown by the picker; never sent
    qint64 employeeId = 0;
    QString paymentMethod;
    QString dateFrom; // yyyy-MM-dd
    QString dateTo;
    QString minTotal; // as typed; sent as a number (see totalQueryValue)
    QString maxTotal;
    QString source;

    // In field order: texts when not empty (sent untrimmed), ids when above 0;
    // the totals only when they read as numbers.
    ApiQuery toQuery() const;
    // A typed total as a number text ("12,5" and "12.5" give "12.5"); none for
    // a blank or unreadable text, which then filters nothing.
    static std::optional<QString> totalQueryValue(const QString& typed);
    bool operator==(const SalesFilters&) const = default;
};

// Options of the shop, seller and customer filters.
struct SalesFilterMeta {
    QList<QJsonObject> shops;
    QList<QJsonObject> employees;
    static SalesFilterMeta fromJson(const QJsonObject& json);
};

struct SalesStats {
    qint64 totalSales = 0;
    double totalAmount = 0;
    double avgAmount = 0;
    qint64 completedCount = 0;
    qint64 pendingCount = 0;
    qint64 cancelledCount = 0;
    qint64 paidCount = 0;
    qint64 partialCount = 0;
    qint64 unpaidCount = 0;
    static SalesStats fromJson(const QJsonObject& json);
};

struct SalesListResult {
    QString currencySymbol = QStringLiteral("€");
    QList<QJsonObject> sales;
    SalesStats stats;
    ApiPage pagination;
    std::optional<SalesFilterMeta> meta; // none unless asked for and sent
    static SalesListResult fromJson(const QJsonObject& data);
};

struct SalesDetailResult {
    QString currencySymbol = QStringLiteral("€");
    QJsonObject sale;
    QList<QJsonObject> items;
    QList<QJsonObject> payments;
    std::optional<QJsonObject> receipt;
    static SalesDetailResult fromJson(const QJsonObject& data);
};

class SalesApi {
public:
    static constexpr int pageSize = 20;

    // None on any failure; the screen shows its own message.
    static void fetchSalesList(const SalesFilters& filters, int page, bool withMeta, QObject* receiver,
                               std::function<void(std::optional<SalesListResult>)> done);
    static void fetchSaleDetail(qint64 saleId, QObject* receiver,
                                std::function<void(std::optional<SalesDetailResult>)> done);

};
