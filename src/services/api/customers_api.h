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

// Customers, debts, loyalty, click-and-collect orders and marketing campaigns.

struct CustomersFilters {
    QString q;
    QString status;     // "", "active", "inactive"
    QString hasCredit;  // "", "1", "0"
    QString hasBalance; // "", "1" (the debtors list)

    ApiQuery toQuery() const;
    // hasBalance is kept: the debtors list never changes it.
    CustomersFilters copyWith(std::optional<QString> q, std::optional<QString> status = std::nullopt,
                              std::optional<QString> hasCredit = std::nullopt) const;
    bool operator==(const CustomersFilters&) const = default;
};

struct CustomersStats {
    qint64 total = 0;
    qint64 active = 0;
    qint64 withCredit = 0;
    double balanceTotal = 0;
    static CustomersStats fromJson(const QJsonObject& json);
};

struct CustomersMeta {
    QList<QJsonObject> shops;
    QList<QJsonObject> countries;
    static CustomersMeta fromJson(const QJsonObject& json);
};

struct CustomersListResult {
    QString currencySymbol = QStringLiteral("€");
    CustomersStats stats;
    QList<QJsonObject> customers;
    ApiPage pagination;
    std::optional<CustomersMeta> meta;
    static CustomersListResult fromJson(const QJsonObject& json);
};

struct CustomerDetailResult {
    QString currencySymbol = QStringLiteral("€");
    QJsonObject customer;
    QList<QJsonObject> sales;
    QList<QJsonObject> balanceHistory;
    static CustomerDetailResult fromJson(const QJsonObject& json);
};

struct LoyaltyResult {
    std::optional<QString> error;
    std::optional<QJsonObject> program;
    QList<QJsonObject> transactions;
};

struct CustomerOrdersResult {
    std::optional<QString> currency;
    std::optional<QList<QJsonObject>> data;
    std::optional<QString> error;
};

struct CustomerOrderStatusResult {
    std::optional<QString> error;
    bool success = false;
};

struct MarketingCampaignsResult {
    std::optional<QString> error;
    QList<QJsonObject> items;
};

class CustomersApi {
public:
    static constexpr int defaultPageSize = 20;

    // ---- Customers
    static void fetchCustomersListWithError(const CustomersFilters& filters, int page, QObject* receiver,
                                            std::function<void(FetchResult<CustomersListResult>)> done,
                                            int perPage = defaultPageSize, bool withMeta = false);
    // The customers a picker offers for the typed text (a short page in name
    // order), asked of the screen's own endpoint ("sales", "invoices"), which
    // answers data.customers; none on failure.
    static void searchCustomersVia(const QString& endpoint, const QString& typed, QObject* receiver,
                                   std::function<void(std::optional<QList<QJsonObject>>)> done);
    static void fetchCustomerDetail(qint64 customerId, QObject* receiver,
                                    std::function<void(std::optional<CustomerDetailResult>)> done);
    // A creation unless id is 1 or more; "action" is always set here.
    static void saveCustomer(std::optional<qint64> id, const QJsonObject& fields, QObject* receiver,
                             std::function<void(ApiActionResult)> done);
    // A money write (services/api/idempotent_write.h): `key` is the submit's
    // own, kept by the sheet across retries; without one, a fresh key.
    static void recordCustomerPayment(qint64 customerId, const QString& note, double amount, QObject* receiver,
                                      std::function<void(ApiActionResult)> done, MoneyWriteKey key = {});
    // The detail screen presents it as a deactivation; the backend keeps the history.
    static void deleteCustomer(qint64 customerId, QObject* receiver, std::function<void(ApiActionResult)> done);
    // Sets the customer's portal password.
    static void customerPortalAction(qint64 customerId, const QString& password, QObject* receiver,
                                     std::function<void(ApiActionResult)> done);

    // ---- Loyalty
    static void fetchLoyaltyWithError(QObject* receiver, std::function<void(LoyaltyResult)> done);
    // Sent with the key's Idempotency-Key: the backend adds what it is sent, so a retry after a lost answer
    // must not add it twice.
    static void adjustLoyaltyPoints(qint64 customerId, qint64 points, const QString& description, QObject* receiver,
                                    std::function<void(ApiActionResult)> done, MoneyWriteKey key = {});
    static void saveLoyaltyProgram(const QString& name, double pointsPerCurrency, double currencyValuePerPoint,
                                   QObject* receiver, std::function<void(ApiActionResult)> done);

    // ---- Click-and-collect orders
    static void fetchCustomerOrdersWithError(const QString& search, const std::optional<QString>& status,
                                             QObject* receiver, std::function<void(CustomerOrdersResult)> done);
    static void updateCustomerOrderStatus(qint64 orderId, const QString& status, QObject* receiver,
                                          std::function<void(CustomerOrderStatusResult)> done);

    // ---- Marketing campaigns ("email" or "sms")
    static void fetchMarketingCampaignsWithError(QObject* receiver, std::function<void(MarketingCampaignsResult)> done);
    static void createMarketingCampaign(const QString& name, const QString& type, const QString& content,
                                        const QString& subject, QObject* receiver,
                                        std::function<void(ApiActionResult)> done);
    static void marketingCampaignAction(qint64 campaignId, QObject* receiver, std::function<void(ApiActionResult)> done);

private:
    static void loyaltyPost(const QJsonObject& body, QObject* receiver, std::function<void(ApiActionResult)> done);
    static void marketingPost(const QJsonObject& body, QObject* receiver, std::function<void(ApiActionResult)> done);
};
