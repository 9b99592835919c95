/*
 * Declares the purchases calls and the records they exchange with the backend. A caller fills a
 * PurchasesListRequest or PurchaseOrderFields, calls a static method of PurchasesApi with a
 * receiver and a callback, and gets the parsed result or the outcome of the write through that
 * callback. Rows, purchases and items stay raw JSON objects, while statistics and paging are
 * typed.
 */
#pragma once

#include "services/api/api_page.h"
#include "services/api/api_service.h"
#include "services/api/idempotent_write.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct PurchasesFilters {
    QString q;
    QString status; // "all" is not sent
    qint64 supplierId = 0;
    qint64 shopId = 0;
    qint64 employeeId = 0;
    QString dateFrom; // "yyyy-MM-dd"
    QString dateTo;
    // Kept as text so that empty can mean no bound: "0" is sent as a real minimum, which a plain
    // number at 0 could not express.
    QString minTotal;
    QString maxTotal;

    ApiQuery toQuery() const;
    // Defaulted, so it compares all the fields, and a filter added later is compared without
    // further code.
    bool operator==(const PurchasesFilters&) const = default;
};

struct PurchasesStats {
    double totalAmount = 0;
    double avgAmount = 0;
    qint64 totalCount = 0;
    qint64 draft = 0;
    qint64 sent = 0;
    qint64 partial = 0;
    qint64 received = 0;
    qint64 cancelled = 0;

    static PurchasesStats fromJson(const QJsonObject& json);
};

// The list's filter options.
struct PurchasesMeta {
    QList<QJsonObject> suppliers;
    QList<QJsonObject> shops;
    QList<QJsonObject> employees;

    static PurchasesMeta fromJson(const QJsonObject& json);
};

struct PurchasesListResult {
    QString currencySymbol = QStringLiteral("€");
    PurchasesStats stats;
    ApiPage pagination;
    QList<QJsonObject> purchases; // "id", "order_number", "supplier_name", "status", ...
    // Stays empty when the answer has no options, as when the request leaves withMeta off.
    std::optional<PurchasesMeta> meta;

    static PurchasesListResult fromJson(const QJsonObject& json);
};

struct PurchaseDetailResult {
    QString currencySymbol = QStringLiteral("€");
    QJsonObject purchase;
    QList<QJsonObject> items;

    static PurchaseDetailResult fromJson(const QJsonObject& json);
};

// The defaults ask for the first page of 20 rows without options. Set withMeta for the load that
// must fill PurchasesListResult::meta.
struct PurchasesListRequest {
    PurchasesFilters filters;
    int page = 1;
    int perPage = 20;
    bool withMeta = false;
};

// An empty expectedDate or notes is left out of the body, while orderDate, items and supplierId
// are sent in any case.
struct PurchaseOrderFields {
    QString expectedDate;
    QJsonArray items; // the caller's lines, sent unchanged
    QString notes;
    QString orderDate;
    std::optional<qint64> shopId;
    qint64 supplierId = 0;
};

class PurchasesApi {
public:
    // There is nothing to construct: the methods are static and go through the shared ApiService.
    PurchasesApi() = delete;

    // The callback gets a FetchResult, which carries the error text beside the data.
    static void fetchPurchasesListWithError(const PurchasesListRequest& request, QObject* receiver,
                                            std::function<void(FetchResult<PurchasesListResult>)> done);
    // The following pages: 20 a page, no options; none on any failure.
    static void fetchPurchasesList(const PurchasesFilters& filters, int page, QObject* receiver,
                                   std::function<void(std::optional<PurchasesListResult>)> done);
    static void fetchPurchaseDetail(qint64 id, QObject* receiver,
                                    std::function<void(std::optional<PurchaseDetailResult>)> done);
    // Sent with the key's Idempotency-Key: a retry after a lost answer creates one order.
    static void createPurchaseOrder(const PurchaseOrderFields& fields, QObject* receiver,
                                    std::function<void(ApiActionResult)> done, MoneyWriteKey key = {});
    // "sent", "partial", "received".
    static void updatePurchaseOrderStatus(qint64 id, const QString& status, QObject* receiver,
                                          std::function<void(ApiActionResult)> done);
    static void cancelPurchaseOrder(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done);
};
