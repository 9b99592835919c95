/*
 * Carries support tickets between the application and the backend. The reads build a query and
 * parse the whole answer, because the ticket data stands at its top level and not under "data".
 * Each write builds a small body whose "action" names the operation and passes it to supportCrud,
 * the one place that sends them. Results arrive through the callbacks, and nothing is kept between
 * calls.
 */
#include "services/api/support_api.h"

ApiQuery SupportFilters::toQuery() const {
    ApiQuery query;
    // Only q is tested for emptiness here; status and priority are handed to addText as they are,
    // "all" included.
    if (!q.isEmpty()) query.add(QStringLiteral("q"), q);
    query.addText(QStringLiteral("status"), status).addText(QStringLiteral("priority"), priority);
    return query;
}

SupportStats SupportStats::fromJson(const std::optional<QJsonObject>& json) {
    SupportStats s;
    // An answer without stats gives zero counters, so the tickets beside them can still be shown.
    if (!json) return s;
    s.total = parseInt(json->value(u"total"));
    s.open = parseInt(json->value(u"open"));
    s.inProgress = parseInt(json->value(u"in_progress"));
    s.resolved = parseInt(json->value(u"resolved"));
    s.urgent = parseInt(json->value(u"urgent"));
    return s;
}

SupportListResult SupportListResult::fromJson(const QJsonObject& answer) {
    SupportListResult r;
    r.stats = SupportStats::fromJson(ApiRead::object(answer, QStringLiteral("stats")));
    // Without a pagination object the default ApiPage stays in place and the tickets are read all
    // the same.
    if (const auto pagination = ApiRead::object(answer, QStringLiteral("pagination"))) r.pagination = ApiPage::fromJson(*pagination);
    r.tickets = ApiRead::objectList(answer, QStringLiteral("tickets"));
    return r;
}

// A missing ticket is read as an empty object, so callers check that it has content before relying
// on its fields.
SupportTicketDetail SupportTicketDetail::fromJson(const QJsonObject& answer) {
    SupportTicketDetail d;
    d.ticket = ApiRead::objectOrEmpty(answer, QStringLiteral("ticket"));
    d.messages = ApiRead::objectList(answer, QStringLiteral("messages"));
    return d;
}

void SupportApi::fetchSupportListWithError(const SupportFilters& filters, int page, QObject* receiver,
                                           std::function<void(FetchResult<SupportListResult>)> done) {
    ApiQuery query = filters.toQuery();
    // The page size is the class's fixed perPage, not a parameter: at 12 a page, page 3 holds
    // tickets 25 to 36. The pagination read from the answer rests on the same size.
    query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
    ApiService::instance().envelopeFetch<FetchResult<SupportListResult>>(
        ApiCall::get(QStringLiteral("support"), query),
        [](const QJsonObject& answer) { return SupportListResult::fromJson(answer); }, receiver, std::move(done));
}

// The list fetch for callers that need no reason for a failure: only the data is passed on and the
// error text is dropped. Use fetchSupportListWithError where the user must be told why.
void SupportApi::fetchSupportList(const SupportFilters& filters, int page, QObject* receiver,
                                  std::function<void(std::optional<SupportListResult>)> done) {
    fetchSupportListWithError(filters, page, receiver,
                              [done = std::move(done)](FetchResult<SupportListResult> r) { done(std::move(r.data)); });
}

void SupportApi::fetchSupportTicketWithError(qint64 id, QObject* receiver,
                                             std::function<void(FetchResult<SupportTicketDetail>)> done) {
    // Asks the same "support" resource as the list; the id parameter is what makes it a request
    // for one ticket with its messages.
    ApiService::instance().envelopeFetch<FetchResult<SupportTicketDetail>>(
        ApiCall::get(QStringLiteral("support"), ApiQuery{}.add(QStringLiteral("id"), id)),
        [](const QJsonObject& answer) { return SupportTicketDetail::fromJson(answer); }, receiver, std::move(done),
        EnvelopeVariant::shortExceptionText | EnvelopeVariant::noObjectTest);
}

// The common path of all ticket writes. The body must already hold "action", since nothing is
// added to it here. Without a successMessage the option stays unset, as for updates, status
// changes and messages.
void SupportApi::supportCrud(const QJsonObject& body, QObject* receiver, ActionDone done,
                             std::optional<QString> successMessage) {
    // No session test: without a cookie the backend decides.
    ApiService::instance().actionWrite(
        ApiCall::post(QStringLiteral("support-crud"), body), receiver, std::move(done),
        {.successMessage = std::move(successMessage), .data = ActionData::dataObject, .sessionTest = false});
}

void SupportApi::supportCreateTicket(const QString& subject, const QString& message, const QString& priority,
                                     QObject* receiver, ActionDone done) {
    // The only action that passes a success text. No id is sent, as the ticket does not exist yet.
    supportCrud({{QStringLiteral("action"), QStringLiteral("create")},
                 {QStringLiteral("subject"), subject},
                 {QStringLiteral("message"), message},
                 {QStringLiteral("priority"), priority}},
                receiver, std::move(done), ticketCreatedText);
}

// Changes the subject and the priority together, and both are sent each time, so pass the current
// value of the one that should stay. The status has its own action.
void SupportApi::supportUpdateTicket(qint64 id, const QString& subject, const QString& priority, QObject* receiver,
                                     ActionDone done) {
    supportCrud({{QStringLiteral("action"), QStringLiteral("update")},
                 {QStringLiteral("id"), id},
                 {QStringLiteral("subject"), subject},
                 {QStringLiteral("priority"), priority}},
                receiver, std::move(done));
}

void SupportApi::supportSetTicketStatus(qint64 id, const QString& status, QObject* receiver, ActionDone done) {
    // "status" is both the action's name and the field with the new value: closing ticket 7 sends
    // action "status", id 7, status "closed".
    supportCrud({{QStringLiteral("action"), QStringLiteral("status")}, {QStringLiteral("id"), id}, {QStringLiteral("status"), status}},
                receiver, std::move(done));
}

void SupportApi::supportSendMessage(qint64 id, const QString& message, QObject* receiver, ActionDone done) {
    // As with the status, "message" names the action and also the field that holds the text. The
    // id is the ticket's, not a message's.
    supportCrud({{QStringLiteral("action"), QStringLiteral("message")}, {QStringLiteral("id"), id}, {QStringLiteral("message"), message}},
                receiver, std::move(done));
}

QString SupportApi::supportReportUrl(const QString& type) {
    // Only builds the address; no request is sent here.
    return ApiService::documentAddress(QStringLiteral("support-report"), ApiQuery{{QStringLiteral("type"), type}});
}
