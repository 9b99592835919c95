/*
 * Reads the activity journal page by page, fetches one entry in full and builds the address of the
 * PDF. Both fetches call the same endpoint: the list sends paging and filters, the detail sends an
 * id and a source. Answers pass through ApiRead into the result types before the callback gets
 * them. The list and the PDF share one filter query, so a change to toQuery affects both.
 */
#include "services/api/journal_api.h"

namespace {
// A counter of the day, or its total when the backend sends no day count.
qint64 todayOrTotal(const QJsonObject& json, const QString& today, const QString& total) {
    // Only a missing or null count falls back; a zero is a real count. With activity_today 0 and
    // activity_total 40 the result is 0, and without activity_today it is 40.
    const QJsonValue v = json.value(today);
    return parseInt(v.isUndefined() || v.isNull() ? json.value(total) : v);
}
} // namespace

ApiQuery ActivityJournalFilters::toQuery() const {
    ApiQuery q;
    q.addText(QStringLiteral("type"), type);
    if (!action.isEmpty()) q.add(QStringLiteral("action"), action);
    if (!dateFrom.isEmpty()) q.add(QStringLiteral("date_from"), dateFrom);
    if (!dateTo.isEmpty()) q.add(QStringLiteral("date_to"), dateTo);
    return q;
}

ActivityJournalStats ActivityJournalStats::fromJson(const QJsonObject& json) {
    ActivityJournalStats s;
    s.today = parseInt(json.value(u"today"));
    s.activity = todayOrTotal(json, QStringLiteral("activity_today"), QStringLiteral("activity_total"));
    s.security = todayOrTotal(json, QStringLiteral("security_today"), QStringLiteral("security_total"));
    s.failedAuth = parseInt(json.value(u"failed_auth"));
    return s;
}

ActivityJournalListResult ActivityJournalListResult::fromJson(const QJsonObject& data) {
    ActivityJournalListResult r;
    r.stats = ActivityJournalStats::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("stats")));
    r.logs = ApiRead::objectList(data, QStringLiteral("logs"));
    // Without a "pagination" object this is empty, so hasMore below comes out false and scrolling
    // stops.
    const QJsonObject pagination = ApiRead::objectOrEmpty(data, QStringLiteral("pagination"));
    r.pagination = ApiPage::fromMoreFlag(pagination);
    r.hasMore = pagination.value(u"has_more").isBool() && pagination.value(u"has_more").toBool();
    return r;
}

void JournalApi::fetchActivityJournalWithError(const ActivityJournalFilters& filters, int page, bool withStats,
                                               QObject* receiver,
                                               std::function<void(FetchResult<ActivityJournalListResult>)> done) {
    ApiQuery q;
    q.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
    // The parameter is sent only to switch the counters off; when they are wanted, the query does
    // not mention them.
    if (!withStats) q.add(QStringLiteral("stats"), QStringLiteral("0"));
    q.append(filters.toQuery());
    ApiService::instance().envelopeFetch<FetchResult<ActivityJournalListResult>>(
        ApiCall::get(QStringLiteral("activity-journal"), q),
        [](const QJsonObject& answer) { return ActivityJournalListResult::fromJson(ApiRead::data(answer)); },
        receiver, std::move(done));
}

// The parser builds the FetchResult itself instead of returning bare data, which is what lets a
// successful answer without "data" leave both data and error unset.
void JournalApi::fetchActivityJournalDetailWithError(qint64 id, const QString& src, QObject* receiver,
                                                     std::function<void(FetchResult<QJsonObject>)> done) {
    ApiQuery q;
    q.add(QStringLiteral("id"), id).add(QStringLiteral("src"), src);
    ApiService::instance().envelopeFetch<FetchResult<QJsonObject>>(
        ApiCall::get(QStringLiteral("activity-journal"), q),
        [](const QJsonObject& answer) {
            FetchResult<QJsonObject> r;
            r.data = ApiRead::dataOrNone(answer);
            return r;
        },
        receiver, std::move(done), EnvelopeVariant::strictRead);
}

// Passes the filters alone, without the page and per_page that the list adds.
QString JournalApi::activityJournalPdfUrl(const ActivityJournalFilters& filters) {
    return ApiService::documentAddress(QStringLiteral("activity-journal-pdf"), filters.toQuery());
}
