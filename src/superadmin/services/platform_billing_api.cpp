/*
 * Provides the billing areas of the console: subscriptions, plans, payments, invoices and promo
 * codes. Each area class turns its arguments into a query or an action body and hands it to a
 * transport with a builder for the record. Subscriptions and plans go through the local
 * billingOwnRead and billingOwnWrite, which word their failures differently and handle refusals
 * themselves. The other three use the shared platformRead and platformWrite. Both routes take the
 * session cookie from PlatformApiClient before sending, and both drop the result if the receiver
 * has died.
 */
#include "superadmin/services/platform_billing_api.h"

#include <QJsonDocument>
#include <QPointer>

namespace {

// ---- The own transport of the subscriptions and plans classes.

struct BillingOwnTexts {
    // Shown when no session cookie is stored; the request is then not sent.
    QString noSession;
    QString refused;       // an answer without success and without error
    // When true, the server's `debug_message` is added in brackets to the error of a refused
    // answer.
    bool debugMessage = false;
};

// Reads an envelope and builds a T from its "data", like platformRead but with texts chosen by the
// caller. An answer that never came, is not a JSON object or does not fit the builder gives the
// same "Connexion impossible"; a refusal gives the server's own reason. `done` is called without a
// null test, so callers must pass a real function.
template <class T>
void billingOwnRead(const QString& url, const BillingOwnTexts& texts, std::function<T(const QJsonObject&)> build,
                    QObject* receiver, std::function<void(PlatformRead<T>)> done) {
    // `had` tells "no receiver was given" from "the receiver was destroyed", as the QPointer is
    // null in both cases. It is tested at delivery time, after the cookie and the network steps.
    auto deliver = [g = QPointer<QObject>(receiver), had = receiver != nullptr, done = std::move(done)](PlatformRead<T> r) {
        if (had && !g) return;
        done(std::move(r));
    };
    PlatformApiClient::instance().cookieHeader(nullptr, [url, texts, build, deliver](std::optional<QString> cookie) {
        if (!cookie) return deliver({std::nullopt, texts.noSession});
        ApiCall call = ApiCall::absolute(url);
        call.acceptJson = true;
        ApiService::instance().send(call, nullptr, [texts, build, deliver](const ApiResponse& r) {
            PlatformRead<T> out;
            // A transport failure is folded into "no object" here, so one test below covers both.
            const auto answer = r.transportFailed ? std::nullopt : r.jsonObject();
            if (!answer) {
                out.error = QStringLiteral("Connexion impossible");
                return deliver(std::move(out));
            }
            if (ApiRead::isTrue(answer->value(u"success"))) {
                try {
                    // A missing or null "data" reaches the builder as an empty object; another
                    // kind of value throws and lands in the catch below.
                    out.data.emplace(build(detail::platformEnvelopeData(*answer)));
                } catch (const std::exception&) {
                    // Keeps data empty whichever step threw, so ok() is false whenever an error is
                    // set.
                    out.data.reset();
                    out.error = QStringLiteral("Connexion impossible");
                }
                return deliver(std::move(out));
            }
            // The server's text wins, and the caller's `refused` text stands in when there is
            // none. With debug on, error "Refus" and debug_message "x" give "Refus (x)".
            QString error = ApiRead::text(answer->value(u"error")).value_or(texts.refused);
            if (texts.debugMessage) {
                const auto debug = ApiRead::nonEmptyText(answer->value(u"debug_message"));
                if (debug) error += QStringLiteral(" (%1)").arg(*debug);
            }
            out.error = error;
            deliver(std::move(out));
        });
    });
}

// Posts an action body and reports the answer as it stands. Unlike platformWrite, which turns a
// refusal into a bare failure, a refusal here keeps the server's message, error and whole
// envelope, so a caller can still read its other fields.
void billingOwnWrite(const QString& url, const QJsonObject& body, QObject* receiver, PlatformActionDone done) {
    auto deliver = [g = QPointer<QObject>(receiver), had = receiver != nullptr, done = std::move(done)](ApiActionResult r) {
        if (had && !g) return;
        done(std::move(r));
    };
    PlatformApiClient::instance().cookieHeader(nullptr, [url, body, deliver](std::optional<QString> cookie) {
        if (!cookie) return deliver(ApiActionResult::failure(ApiTexts::sessionExpired()));
        ApiCall call = ApiCall::absolute(url);
        call.verb = "POST";
        call.body = body;
        call.acceptJson = true;
        call.header("Content-Type", "application/json");
        ApiService::instance().send(call, nullptr, [deliver](const ApiResponse& r) {
            const auto answer = r.transportFailed ? std::nullopt : r.jsonObject();
            // A failed transport and an answer that is not a JSON object share the network error
            // text.
            if (!answer) return deliver(ApiActionResult::failure(ApiTexts::networkError()));
            ApiActionResult result;
            result.success = ApiRead::isTrue(answer->value(u"success"));
            result.message = ApiRead::text(answer->value(u"message"));
            result.error = ApiRead::text(answer->value(u"error"));
            // The whole envelope is kept, not just its "data", whether the write succeeded or not.
            result.data = *answer;
            deliver(std::move(result));
        });
    });
}

// Common write of payments, invoices and promo codes through the shared transport. On success the
// result holds the whole envelope; a refusal carries the error text without data.
void billingWholeAnswerWrite(const QString& path, const QString& action, const PlatformActionArgs& args,
                             QObject* receiver, PlatformActionDone done) {
    platformWrite(platformUri(path), platformActionBody(action, args), ActionData::wholeAnswer, receiver, std::move(done));
}

} // namespace

// Plans come as rows and statistics, with no pagination to read. The braces fill the fields in the
// order they are declared, so reordering the struct means reordering this line, as in the detail
// records below.
PlatformPlansListResult PlatformPlansListResult::fromJson(const QJsonObject& d) {
    return {ApiRead::objectList(d, QStringLiteral("items")), ApiRead::objectOrEmpty(d, QStringLiteral("stats"))};
}
PlatformSubscriptionDetailResult PlatformSubscriptionDetailResult::fromJson(const QJsonObject& d) {
    return {ApiRead::objectOrEmpty(d, QStringLiteral("subscription")), ApiRead::objectList(d, QStringLiteral("history"))};
}
PlatformPaymentDetailResult PlatformPaymentDetailResult::fromJson(const QJsonObject& d) {
    return {ApiRead::objectOrEmpty(d, QStringLiteral("payment")), ApiRead::objectList(d, QStringLiteral("history"))};
}
PlatformInvoiceDetailResult PlatformInvoiceDetailResult::fromJson(const QJsonObject& d) {
    return {ApiRead::objectOrEmpty(d, QStringLiteral("invoice"))};
}
PlatformPromoDetailResult PlatformPromoDetailResult::fromJson(const QJsonObject& d) {
    return {ApiRead::objectOrEmpty(d, QStringLiteral("promo"))};
}

// ---------------------------------------------------------------- subscriptions

PlatformSubscriptionsApi& PlatformSubscriptionsApi::instance() {
    static PlatformSubscriptionsApi api;
    return api;
}

// Sends the page and the filters that are set. Page 2 with status "x", planId 0 and the other
// texts empty gives "page=2&per_page=20&status=x".
void PlatformSubscriptionsApi::fetchList(const PlatformSubscriptionsQuery& q, QObject* receiver,
                                         std::function<void(PlatformRead<PlatformSubscriptionsListResult>)> done) {
    ApiQuery query;
    // The page size is fixed here, whereas payments and invoices take theirs from the query
    // struct.
    query.add("page", q.page).add("per_page", 20);
    platformAddText(query, "q", q.q);
    platformAddText(query, "status", q.status);
    platformAddText(query, "billing_cycle", q.billingCycle);
    // Zero or a negative id means no plan filter; the parameter is then left out and not sent as
    // 0.
    if (q.planId > 0) query.add("plan_id", q.planId);
    platformAddText(query, "flag", q.flag);
    // T is written out so that the plain function pointer can convert to std::function; it could
    // not be deduced from the pointer. The last text flag makes this the one read that shows the
    // debug message.
    billingOwnRead<PlatformSubscriptionsListResult>(platformUri(path, query),
                                                    {ApiTexts::sessionExpiredRelogin(), ApiTexts::serverError(), true},
                                                    &PlatformListResult::fromJson, receiver, std::move(done));
}

// Uses other session and refusal texts than the list, and leaves the debug message out.
void PlatformSubscriptionsApi::fetchDetail(qint64 id, QObject* receiver,
                                           std::function<void(PlatformRead<PlatformSubscriptionDetailResult>)> done) {
    billingOwnRead<PlatformSubscriptionDetailResult>(platformUri(path, ApiQuery{}.add("id", id)),
                                                     {ApiTexts::sessionExpired(), ApiTexts::genericError(), false},
                                                     &PlatformSubscriptionDetailResult::fromJson, receiver,
                                                     std::move(done));
}

// The id and action in `args` and `action` are placed over same-named fields by
// platformActionBody, then the body goes through the local write, so refused answers keep their
// envelope.
void PlatformSubscriptionsApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                          PlatformActionDone done) {
    billingOwnWrite(platformUri(path), platformActionBody(action, args), receiver, std::move(done));
}

// ---------------------------------------------------------------- plans

PlatformSubscriptionPlansApi& PlatformSubscriptionPlansApi::instance() {
    static PlatformSubscriptionPlansApi api;
    return api;
}

// Fetches the plans in one request, without page parameters. With an empty search and
// includeInactive true the query is empty, and platformUri then adds no "?".
void PlatformSubscriptionPlansApi::fetchList(bool includeInactive, const QString& q, QObject* receiver,
                                             std::function<void(PlatformRead<PlatformPlansListResult>)> done) {
    ApiQuery query;
    platformAddText(query, "q", q);
    // The parameter is sent to exclude inactive plans; when they are wanted nothing is added and
    // the server's default applies.
    if (!includeInactive) query.add("include_inactive", "0");
    billingOwnRead<PlatformPlansListResult>(platformUri(path, query),
                                            {ApiTexts::sessionExpiredRelogin(), ApiTexts::serverError(), false},
                                            &PlatformPlansListResult::fromJson, receiver, std::move(done));
}

// Same route as the subscription writes: the result data is the full answer, even for a refusal.
void PlatformSubscriptionPlansApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                              PlatformActionDone done) {
    billingOwnWrite(platformUri(path), platformActionBody(action, args), receiver, std::move(done));
}

// ---------------------------------------------------------------- payments

PlatformPaymentsApi& PlatformPaymentsApi::instance() {
    static PlatformPaymentsApi api;
    return api;
}

// Goes through the shared platformRead, so failures carry the texts of
// PlatformApiClient::parseResponse, and data of the wrong kind is reported as "Données invalides"
// with its reason, where the two areas above say "Connexion impossible".
void PlatformPaymentsApi::fetchList(const PlatformPaymentsQuery& q, QObject* receiver,
                                    std::function<void(PlatformRead<PlatformPaymentsListResult>)> done) {
    ApiQuery query;
    // Both values are sent as the caller gave them; no range is applied here.
    query.add("page", q.page).add("per_page", q.perPage);
    platformAddText(query, "q", q.q);
    platformAddText(query, "status", q.status);
    platformAddText(query, "payment_method", q.paymentMethod);
    platformRead<PlatformPaymentsListResult>(platformUri(path, query), &PlatformListResult::fromJson, receiver,
                                             std::move(done));
}

// The record pairs the payment with its history, both taken from the envelope's "data".
void PlatformPaymentsApi::fetchDetail(qint64 id, QObject* receiver,
                                      std::function<void(PlatformRead<PlatformPaymentDetailResult>)> done) {
    platformRead<PlatformPaymentDetailResult>(platformUri(path, ApiQuery{}.add("id", id)),
                                              &PlatformPaymentDetailResult::fromJson, receiver, std::move(done));
}

// A refused payment action arrives as a failure with its error text alone, so callers must not
// look for the envelope in it.
void PlatformPaymentsApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                     PlatformActionDone done) {
    billingWholeAnswerWrite(path, action, args, receiver, std::move(done));
}

// ---------------------------------------------------------------- invoices

PlatformInvoicesApi& PlatformInvoicesApi::instance() {
    static PlatformInvoicesApi api;
    return api;
}

// Same paging as payments, but search and status are the only filters.
void PlatformInvoicesApi::fetchList(const PlatformInvoicesQuery& q, QObject* receiver,
                                    std::function<void(PlatformRead<PlatformInvoicesListResult>)> done) {
    ApiQuery query;
    query.add("page", q.page).add("per_page", q.perPage);
    platformAddText(query, "q", q.q);
    platformAddText(query, "status", q.status);
    platformRead<PlatformInvoicesListResult>(platformUri(path, query), &PlatformListResult::fromJson, receiver,
                                             std::move(done));
}

// The detail holds the invoice object alone, with no history list.
void PlatformInvoicesApi::fetchDetail(qint64 id, QObject* receiver,
                                      std::function<void(PlatformRead<PlatformInvoiceDetailResult>)> done) {
    platformRead<PlatformInvoiceDetailResult>(platformUri(path, ApiQuery{}.add("id", id)),
                                              &PlatformInvoiceDetailResult::fromJson, receiver, std::move(done));
}

void PlatformInvoicesApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                     PlatformActionDone done) {
    billingWholeAnswerWrite(path, action, args, receiver, std::move(done));
}

// ---------------------------------------------------------------- promo codes

PlatformPromoCodesApi& PlatformPromoCodesApi::instance() {
    static PlatformPromoCodesApi api;
    return api;
}

// The filters come as separate arguments and three of them are plain strings, so swapping `type`
// and `flag` at a call compiles and filters on the wrong parameter. Empty ones are left out of the
// URL.
void PlatformPromoCodesApi::fetchList(int page, const QString& q, const QString& type, const QString& flag,
                                      QObject* receiver,
                                      std::function<void(PlatformRead<PlatformPromoCodesListResult>)> done) {
    ApiQuery query;
    // Fixed page size, as for subscriptions: page 3 asks for the third group of 20.
    query.add("page", page).add("per_page", 20);
    platformAddText(query, "q", q);
    platformAddText(query, "type", type);
    platformAddText(query, "flag", flag);
    platformRead<PlatformPromoCodesListResult>(platformUri(path, query), &PlatformListResult::fromJson, receiver,
                                               std::move(done));
}

void PlatformPromoCodesApi::fetchDetail(qint64 id, QObject* receiver,
                                        std::function<void(PlatformRead<PlatformPromoDetailResult>)> done) {
    platformRead<PlatformPromoDetailResult>(platformUri(path, ApiQuery{}.add("id", id)),
                                            &PlatformPromoDetailResult::fromJson, receiver, std::move(done));
}

// Whole-answer write: on success, fields beside "data" in the envelope stay readable by the
// caller.
void PlatformPromoCodesApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                       PlatformActionDone done) {
    billingWholeAnswerWrite(path, action, args, receiver, std::move(done));
}
