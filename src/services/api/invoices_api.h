#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

#include "services/api/api_action_result.h"
#include "services/api/api_page.h"
#include "services/api/api_request.h"
#include "services/api/fetch_result.h"
#include "services/api/idempotent_write.h"

#include <QObject>
#include <functional>

// Customer invoicing: invoices, quotes, credit notes, delivery notes and
// recurring documents, told apart by their type.

struct InvoicesFilters {
    QString q;
    QString type;
    QString status;
    QString paymentStatus;
    qint64 customerId = 0;
    QString customerName; // shown by the picker and the chip; never sent
    QString dateFrom;
    QString dateTo;
    QString minTotal;
    QString maxTotal;

    ApiQuery toQuery() const;
    bool operator==(const InvoicesFilters&) const = default;
};

struct InvoicesStats {
    double totalAmount = 0;
    double avgAmount = 0;
    qint64 invoiceCount = 0;
    qint64 quoteCount = 0;
    qint64 creditCount = 0;
    qint64 overdueCount = 0;
    static InvoicesStats fromJson(const QJsonObject& json);
};

// The form's customer is searched as the user types (CustomersApi::searchCustomersVia).
struct InvoicesMeta {
    QList<QJsonObject> shops;
    QList<QJsonObject> currencies;
    QList<QJsonObject> templates;
    QList<QJsonObject> products;
    QList<QJsonObject> sales;
    qint64 defaultCurrencyId = 0;
    static InvoicesMeta fromJson(const QJsonObject& json);
};

struct InvoicesListResult {
    QString currencySymbol = QStringLiteral("€");
    InvoicesStats stats;
    QList<QJsonObject> invoices;
    ApiPage pagination;
    std::optional<InvoicesMeta> meta;
    static InvoicesListResult fromJson(const QJsonObject& json);
};

struct InvoiceDetailResult {
    QString currencySymbol = QStringLiteral("€");
    QJsonObject invoice;
    QList<QJsonObject> items;
    QList<QJsonObject> payments;
    static InvoiceDetailResult fromJson(const QJsonObject& json);
};

class InvoicesApi {
public:
    static constexpr int pageSize = 20;

    static void fetchInvoicesListWithError(const InvoicesFilters& filters, int page, bool withMeta, QObject* receiver,
                                           std::function<void(FetchResult<InvoicesListResult>)> done);
    static void fetchInvoiceDetail(qint64 invoiceId, QObject* receiver,
                                   std::function<void(std::optional<InvoiceDetailResult>)> done);
    // A creation unless id is given and at least 1. A creation and a payment
    // are money writes (services/api/idempotent_write.h): `key` is the
    // submit's own, kept by the sheet across retries; without one, a fresh key.
    static void saveInvoice(std::optional<qint64> id, const QJsonObject& fields, QObject* receiver,
                            std::function<void(ApiActionResult)> done, MoneyWriteKey key = {});
    static void recordInvoicePayment(qint64 invoiceId, double amount, const QString& paymentMethod,
                                     const QString& note, QObject* receiver, std::function<void(ApiActionResult)> done,
                                     MoneyWriteKey key = {});
    // Cancels the document.
    static void deleteInvoice(qint64 invoiceId, QObject* receiver, std::function<void(ApiActionResult)> done);
    static void generateInvoicesFromSales(const QList<qint64>& saleIds, QObject* receiver,
                                          std::function<void(ApiActionResult)> done);

    // Document addresses; they need the session, so callers download them with
    // ApiService::fetchAuthenticatedBytes rather than handing them to a browser.
    static QString invoicePdfUrl(qint64 invoiceId);
    static QString invoiceReceiptUrl(qint64 invoiceId);
};
