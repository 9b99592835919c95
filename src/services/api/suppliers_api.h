/*
 * Declares the supplier calls and the values that go into and come out of them. A request carries
 * filters and paging, the fromJson builders make results from the answers, and the static methods
 * deliver these through a callback instead of returning them. Supplier, purchase and invoice rows
 * stay raw JSON objects, so their readers look up the keys themselves.
 */
#pragma once

#include "services/api/api_page.h"
#include "services/api/api_service.h"
#include "services/api/idempotent_write.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct SuppliersFilters {
    QString q;
    QString status;   // any value is sent, "all" included
    QString hasEmail; // "1" with, "0" without, empty for all
    QString hasPhone;

    // q, status, has_email, has_phone when not empty; nothing is trimmed.
    ApiQuery toQuery() const;
    // Compares all four filters as held, so two values that differ only in a trailing space count
    // as different.
    bool operator==(const SuppliersFilters&) const = default;
};

struct SuppliersStats {
    qint64 total = 0;
    qint64 active = 0;
    qint64 withContact = 0;
    double totalPurchases = 0;

    static SuppliersStats fromJson(const QJsonObject& json);
};

struct SuppliersListResult {
    // The same fallback as in fromJson, so a result that was never parsed also shows a currency.
    QString currencySymbol = QStringLiteral("€");
    SuppliersStats stats;
    QList<QJsonObject> suppliers;
    ApiPage pagination;

    static SuppliersListResult fromJson(const QJsonObject& data);
};

// The supplier form's options.
struct SuppliersFormMeta {
    QList<QJsonObject> countries;
    QList<QJsonObject> currencies;

    static SuppliersFormMeta fromJson(const QJsonObject& json);
};

// From fetchSuppliersFormMeta exactly one of the two is set: a failure has an error and no meta, a
// success has meta and no error.
struct SuppliersFormMetaResult {
    std::optional<QString> error;
    std::optional<SuppliersFormMeta> meta;
};

struct SupplierDetailResult {
    QString currencySymbol = QStringLiteral("€");
    // An empty object when the answer carried no supplier; test for that before showing fields.
    QJsonObject supplier;
    QList<QJsonObject> purchases;
    QJsonObject purchaseStats;

    static SupplierDetailResult fromJson(const QJsonObject& data);
};

struct SupplierInvoicesResult {
    // Unlike the list and the detail, there is no euro fallback here: unset means the answer named
    // no currency.
    std::optional<QString> currency;
    // No value is taken as a failure, and the fetch then makes sure that error is set. An empty
    // list is a valid answer.
    std::optional<QList<QJsonObject>> data;
    std::optional<QString> error;
    std::optional<QJsonObject> stats;
};

// The recording of a supplier invoice or payment.
struct SupplierRecordResult {
    std::optional<QString> error;
    // Can be unset even when success is true, if the answer gave no id.
    std::optional<qint64> id;
    bool success = false;
};

struct SuppliersListRequest {
    SuppliersFilters filters;
    int page = 1;
    int perPage = 20;
    bool withMeta = false; // "meta=1" beside the page: the list's filter options
};

class SuppliersApi {
public:
    // Every method is static, so there is nothing to construct.
    SuppliersApi() = delete;

    static void fetchSuppliersListWithError(const SuppliersListRequest& request, QObject* receiver,
                                            std::function<void(FetchResult<SuppliersListResult>)> done);
    static void fetchSupplierDetailWithError(qint64 id, QObject* receiver,
                                             std::function<void(FetchResult<SupplierDetailResult>)> done);
    static void fetchSuppliersFormMeta(QObject* receiver, std::function<void(SuppliersFormMetaResult)> done);
    // An id above 0 updates.
    static void saveSupplier(std::optional<qint64> id, const QJsonObject& payload, QObject* receiver,
                             std::function<void(ApiActionResult)> done);
    // The result comes without a message, even on success; the caller supplies its own wording.
    static void deleteSupplier(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done);
    // Reads the first page only. An empty q or status is left out just as an absent one is.
    static void fetchSupplierInvoicesWithError(QObject* receiver, std::function<void(SupplierInvoicesResult)> done,
                                               const std::optional<QString>& q = std::nullopt,
                                               const std::optional<QString>& status = std::nullopt);
    // Money writes (services/api/idempotent_write.h): `key` is the submit's
    // own, kept by the sheet across retries; without one, a fresh key.
    static void saveSupplierInvoice(const QJsonObject& payload, QObject* receiver,
                                    std::function<void(SupplierRecordResult)> done, MoneyWriteKey key = {});
    static void saveSupplierPayment(const QJsonObject& payload, QObject* receiver,
                                    std::function<void(SupplierRecordResult)> done, MoneyWriteKey key = {});
};
