/*
 * Declares one request class per billing endpoint, together with the query values it accepts and
 * the result types it hands back. A caller takes the shared object from instance(), passes
 * arguments or a query struct, and gets the outcome through the done callback: a PlatformRead for
 * reads, a PlatformActionDone for writes. Subscriptions, payments, invoices and promo codes each
 * offer a list, a detail read and postAction; plans have a list and postAction but no detail read.
 * The classes hold no state of their own beyond a constant path, so they impose no order between
 * calls.
 */
#pragma once

// The billing back office: subscriptions and plans (each with a transport of
// its own and its own, shorter texts), licence payments, SaaS invoices and
// promo codes (over PlatformApiClient).

#include "superadmin/services/platform_api_client.h"

using PlatformSubscriptionsListResult = PlatformListResult;
using PlatformPaymentsListResult = PlatformListResult;
using PlatformInvoicesListResult = PlatformListResult;
using PlatformPromoCodesListResult = PlatformListResult;

// A type of its own, whereas the four aliases above name one and the same PlatformListResult, so
// overloads cannot tell those apart. The matching fetchList takes no page number.
struct PlatformPlansListResult {
    QList<QJsonObject> items;
    QJsonObject stats;
    // Takes the JSON object and returns the result by value, the same shape as the parsers that
    // the communication and config sources hand to platformRead. Keep that signature when adding a
    // result type.
    static PlatformPlansListResult fromJson(const QJsonObject& data);
};
struct PlatformSubscriptionDetailResult {
    QJsonObject subscription;
    QList<QJsonObject> history;
    static PlatformSubscriptionDetailResult fromJson(const QJsonObject& data);
};
struct PlatformPaymentDetailResult {
    QJsonObject payment;
    QList<QJsonObject> history;
    static PlatformPaymentDetailResult fromJson(const QJsonObject& data);
};
struct PlatformInvoiceDetailResult {
    QJsonObject invoice;
    static PlatformInvoiceDetailResult fromJson(const QJsonObject& data);
};
struct PlatformPromoDetailResult {
    QJsonObject promo;
    static PlatformPromoDetailResult fromJson(const QJsonObject& data);
};

// An aggregate, so brace initialisation follows field order: {2, "abc", "active"} sets page 2, q
// and status. The text fields share one type, so reordering them would silently shift such values.
struct PlatformSubscriptionsQuery {
    int page = 1;
    QString q, status, billingCycle;
    qint64 planId = 0;
    QString flag;
};

class PlatformSubscriptionsApi {
public:
    // inline lets the header define the string without duplicate symbols; all sources that include
    // it share one object.
    static inline const QString path = QStringLiteral("/api/platform-subscriptions.php");
    static PlatformSubscriptionsApi& instance();
    void fetchList(const PlatformSubscriptionsQuery& query, QObject* receiver,
                   std::function<void(PlatformRead<PlatformSubscriptionsListResult>)> done);
    void fetchDetail(qint64 id, QObject* receiver,
                     std::function<void(PlatformRead<PlatformSubscriptionDetailResult>)> done);
    // create, update, cancel, reactivate.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

private:
    // Private, so that code outside the class obtains the object from instance() instead of
    // building one.
    PlatformSubscriptionsApi() = default;
};

class PlatformSubscriptionPlansApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-subscription-plans.php");
    static PlatformSubscriptionPlansApi& instance();
    // includeInactive has no default, so each caller has to decide whether inactive plans are
    // asked for.
    void fetchList(bool includeInactive, const QString& q, QObject* receiver,
                   std::function<void(PlatformRead<PlatformPlansListResult>)> done);
    // create, update, delete, duplicate, toggle_active.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

private:
    PlatformSubscriptionPlansApi() = default;
};

// Here perPage comes second, before the texts: {1, 8, "abc"} means page 1, 8 per page, q "abc". An
// initialiser written for PlatformSubscriptionsQuery does not carry over.
struct PlatformPaymentsQuery {
    int page = 1;
    int perPage = 20; // the global search asks for 8
    QString q, status, paymentMethod;
};

class PlatformPaymentsApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-payments.php");
    static PlatformPaymentsApi& instance();
    void fetchList(const PlatformPaymentsQuery& query, QObject* receiver,
                   std::function<void(PlatformRead<PlatformPaymentsListResult>)> done);
    void fetchDetail(qint64 id, QObject* receiver, std::function<void(PlatformRead<PlatformPaymentDetailResult>)> done);
    // create, create_singpay, mark_completed, initiate_singpay, sync_status, mark_failed, mark_refunded.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

private:
    PlatformPaymentsApi() = default;
};

struct PlatformInvoicesQuery {
    int page = 1;
    int perPage = 20;
    QString q, status;
};

class PlatformInvoicesApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-invoices.php");
    static PlatformInvoicesApi& instance();
    void fetchList(const PlatformInvoicesQuery& query, QObject* receiver,
                   std::function<void(PlatformRead<PlatformInvoicesListResult>)> done);
    void fetchDetail(qint64 id, QObject* receiver, std::function<void(PlatformRead<PlatformInvoiceDetailResult>)> done);
    // create, send_email, mark_sent, mark_paid, mark_cancelled.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

private:
    PlatformInvoicesApi() = default;
};

class PlatformPromoCodesApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-promo-codes.php");
    static PlatformPromoCodesApi& instance();
    // q, type and flag are neighbouring strings, so swapping two of them still compiles; keep the
    // order.
    void fetchList(int page, const QString& q, const QString& type, const QString& flag, QObject* receiver,
                   std::function<void(PlatformRead<PlatformPromoCodesListResult>)> done);
    void fetchDetail(qint64 id, QObject* receiver, std::function<void(PlatformRead<PlatformPromoDetailResult>)> done);
    // create, update, toggle_active, duplicate, reset_usage, delete.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

private:
    PlatformPromoCodesApi() = default;
};
