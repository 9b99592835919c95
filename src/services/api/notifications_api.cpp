/*
 * Fetches and acknowledges notifications and stock alerts, and keeps the unread count shared
 * through ApiService in step with the backend. A list fetch overwrites that count, marking one
 * notification lowers it and marking all clears it. These three calls name ApiService itself as
 * receiver and wrap the caller's callback in notificationsWhileAlive, so the count is updated even
 * if the screen closes first. The chart and alert calls do not touch the count and use the
 * caller's receiver directly.
 */
#include "services/api/notifications_api.h"

#include <QJsonArray>
#include <QPointer>

namespace {
const QString kNotifications = QStringLiteral("notifications-crud");

// The answer is applied to the client even when the asking screen has gone;
// only the report back needs the receiver.
template <class T>
std::function<void(T)> notificationsWhileAlive(QObject* receiver, std::function<void(T)> done) {
    // A QPointer turns null when its object is destroyed, but it is also null if no receiver was
    // given. The had flag separates the two: a caller without a receiver still gets its report,
    // while one whose receiver is gone does not.
    return [guard = QPointer<QObject>(receiver), had = receiver != nullptr, done = std::move(done)](T value) {
        if (had && !guard) return;
        done(std::move(value));
    };
}
} // namespace

// ---------------------------------------------------------------- records

NotificationsListData NotificationsListData::fromJson(const QJsonObject& data) {
    // The fallbacks make an incomplete answer read as a single page with nothing unread.
    NotificationsListData d;
    d.items = ApiRead::objectList(data, QStringLiteral("items"));
    d.unread = ApiRead::wholeNumber(data.value(u"unread")).value_or(0);
    d.totalPages = ApiRead::wholeNumber(data.value(u"total_pages")).value_or(1);
    return d;
}

ApiQuery AlertsFilters::toQuery() const {
    ApiQuery query;
    if (!q.isEmpty()) query.add(QStringLiteral("q"), q);
    query.addText(QStringLiteral("type"), type)
        .addId(QStringLiteral("category_id"), categoryId)
        .addId(QStringLiteral("brand_id"), brandId)
        .addId(QStringLiteral("shop_id"), shopId);
    // A 90-day period is left out of the query, which relies on the backend taking a missing
    // "days" as 90. A period of 30 is sent as days=30.
    if (days != 90) query.add(QStringLiteral("days"), days);
    return query;
}

AlertsStats AlertsStats::fromJson(const QJsonObject& json) {
    // Filled by position: low, out, expiry must follow the field order of AlertsStats. All three
    // are counts, so a different order would mix them up without a compile error.
    return {parseInt(json.value(u"low")), parseInt(json.value(u"out")), parseInt(json.value(u"expiry"))};
}

AlertsMeta AlertsMeta::fromJson(const QJsonObject& json) {
    // Also filled by position, with three lists of the same type, so the order has to match the
    // fields of AlertsMeta.
    return {ApiRead::objectList(json, QStringLiteral("categories")), ApiRead::objectList(json, QStringLiteral("brands")),
            ApiRead::objectList(json, QStringLiteral("shops"))};
}

// Reads its keys from the top level of the answer, not from under "data", so it must be given the
// whole answer.
AlertsListResult AlertsListResult::fromJson(const QJsonObject& answer) {
    AlertsListResult r;
    r.stats = AlertsStats::fromJson(ApiRead::objectOrEmpty(answer, QStringLiteral("stats")));
    r.low = ApiRead::objectList(answer, QStringLiteral("low"));
    r.out = ApiRead::objectList(answer, QStringLiteral("out"));
    r.expiry = ApiRead::objectList(answer, QStringLiteral("expiry"));
    if (const auto meta = ApiRead::object(answer, QStringLiteral("meta"))) r.meta = AlertsMeta::fromJson(*meta);
    return r;
}

// ---------------------------------------------------------------- notifications

void NotificationsApi::fetchNotificationsWithError(int page, const QString& status, QObject* receiver,
                                                   std::function<void(FetchResult<NotificationsListData>)> done) {
    ApiQuery q;
    q.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
    // The inventory sync option is on for page 1 only, so loading further pages does not ask for
    // it again.
    q.addOption(QStringLiteral("sync_inventory"), page == 1).addText(QStringLiteral("status"), status);
    ApiService& api = ApiService::instance();
    api.shortFetch<FetchResult<NotificationsListData>>(
        ApiCall::get(kNotifications, q),
        [](const QJsonObject& answer) {
            NotificationsListData d = NotificationsListData::fromJson(ApiRead::data(answer));
            // Set while the answer is being parsed, hence before the callback runs: a screen that
            // reads the count there sees the new value. An answer without "unread" sets it to 0.
            ApiService::instance().unreadNotificationCount = static_cast<int>(d.unread);
            return d;
        },
        &api, notificationsWhileAlive(receiver, std::move(done)), ApiTexts::genericError());
}

// Does by hand what the other calls leave to ApiService: load the cookie, test the session, send,
// then check the answer's shape. Each branch ends in either fail or done, so one response gives
// one report.
void NotificationsApi::fetchNotificationChart(const QString& type, QObject* receiver,
                                              std::function<void(NotificationChartResult)> done) {
    const ApiCall call = ApiCall::get(QStringLiteral("notifications-charts"), {{QStringLiteral("type"), type}});
    auto fail = [done](const QString& text) {
        NotificationChartResult r;
        r.error = text;
        done(r);
    };
    ApiService::instance().loadCookie(receiver, [call, receiver, done, fail] {
        // This test has to wait for loadCookie; made earlier, it could take a cookie not yet
        // loaded for an expired session.
        if (!ApiService::instance().hasSessionCookie()) return fail(ApiTexts::sessionExpired());
        ApiService::instance().send(call, receiver, [done, fail](const ApiResponse& r) {
            const auto answer = r.transportFailed ? std::nullopt : r.jsonObject();
            // A failed transport and a body that is not a JSON object are reported alike, as a
            // network error.
            if (!answer) return fail(ApiTexts::networkError());
            if (const auto error = ApiRead::nonEmptyText(answer->value(u"error"))) return fail(*error);
            NotificationChartResult out;
            const QJsonValue labels = answer->value(u"labels");
            // Missing or null labels are accepted and give a chart without labels; another type,
            // such as a text, counts as a broken answer.
            if (!labels.isUndefined() && !labels.isNull() && !labels.isArray()) return fail(ApiTexts::networkError());
            // A label that cannot be read as text is added as an empty one instead of being
            // skipped, so later labels keep their position against the values.
            for (const QJsonValue& l : labels.toArray()) out.labels << ApiRead::text(l).value_or(QString());
            const QJsonArray sets = answer->value(u"datasets").toArray();
            // Only the first dataset is charted. A missing or empty list leaves the values empty
            // and is not an error, but a first entry that is not an object is.
            if (!sets.isEmpty()) {
                if (!sets.first().isObject()) return fail(ApiTexts::networkError());
                for (const QJsonValue& v : sets.first().toObject().value(u"data").toArray())
                    out.values << parseDouble(ApiRead::text(v).value_or(QString()));
            }
            done(out);
        });
    });
}

void NotificationsApi::markNotificationRead(qint64 id, QObject* receiver, ActionDone done) {
    ApiService& api = ApiService::instance();
    api.actionWrite(ApiCall::post(kNotifications, {{QStringLiteral("action"), QStringLiteral("mark_read")},
                                                   {QStringLiteral("id"), id}}),
                    &api, [done = notificationsWhileAlive(receiver, std::move(done))](ApiActionResult r) {
                        // Drops any message on success and failure alike, so this caller learns
                        // the outcome from the success flag and error, not from the message.
                        r.message.reset();
                        ApiService& s = ApiService::instance();
                        // The test above zero keeps the count from going negative, for instance
                        // when it is already 0 and another notification is marked.
                        if (r.success && s.unreadNotificationCount > 0) --s.unreadNotificationCount;
                        done(std::move(r));
                    });
}

void NotificationsApi::markAllNotificationsRead(QObject* receiver, ActionDone done) {
    ApiService& api = ApiService::instance();
    api.actionWrite(ApiCall::post(kNotifications, {{QStringLiteral("action"), QStringLiteral("mark_all")}}), &api,
                    [done = notificationsWhileAlive(receiver, std::move(done))](ApiActionResult r) {
                        // A failure leaves the count as it was, since nothing is known to have
                        // been read.
                        if (r.success) ApiService::instance().unreadNotificationCount = 0;
                        done(std::move(r));
                    });
}

// ---------------------------------------------------------------- alerts

void NotificationsApi::fetchAlertsWithError(const AlertsFilters& filters, bool withMeta, QObject* receiver,
                                            std::function<void(FetchResult<AlertsListResult>)> done) {
    ApiQuery q;
    q.addOption(QStringLiteral("meta"), withMeta).append(filters.toQuery());
    ApiService::instance().envelopeFetch<FetchResult<AlertsListResult>>(
        ApiCall::get(QStringLiteral("alerts"), q).withContentType(),
        [](const QJsonObject& answer) { return AlertsListResult::fromJson(answer); }, receiver, std::move(done));
}

// The ids are independent and sent only when given, so the body may name a product, a lot, both or
// just the type.
void NotificationsApi::acknowledgeAlert(const QString& type, std::optional<qint64> productId,
                                        std::optional<qint64> lotId, QObject* receiver, ActionDone done) {
    QJsonObject body{{QStringLiteral("type"), type}};
    if (productId) body.insert(QStringLiteral("product_id"), *productId);
    if (lotId) body.insert(QStringLiteral("lot_id"), *lotId);
    // No session test: the backend decides. The saved text only follows a success.
    ApiService::instance().actionWrite(ApiCall::post(QStringLiteral("alert-ack"), body), receiver,
                                       [done = std::move(done)](ApiActionResult r) {
                                           if (!r.success) r.message.reset();
                                           done(std::move(r));
                                       },
                                       {.successMessage = alertSavedText, .sessionTest = false});
}

// Sends the type "all" with neither id, giving the body {"type": "all"}, and so shares the message
// handling of the single acknowledgement.
void NotificationsApi::acknowledgeAllAlerts(QObject* receiver, ActionDone done) {
    acknowledgeAlert(QStringLiteral("all"), std::nullopt, std::nullopt, receiver, std::move(done));
}
