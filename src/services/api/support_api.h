#pragma once

// Support tickets with the service's staff: the list with its counters, one
// ticket with its messages, the ticket writes, and the report address.

#include "services/api/api_page.h"
#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Statuses "open", "in_progress", "waiting", "resolved", "closed";
// priorities "low", "medium", "high", "urgent".
struct SupportFilters {
    QString q;
    QString status = QStringLiteral("all");
    QString priority = QStringLiteral("all");

    ApiQuery toQuery() const;
};

struct SupportStats {
    qint64 total = 0;
    qint64 open = 0;
    qint64 inProgress = 0;
    qint64 resolved = 0;
    qint64 urgent = 0;

    static SupportStats fromJson(const std::optional<QJsonObject>& json);
};

struct SupportListResult {
    SupportStats stats;
    ApiPage pagination;
    QList<QJsonObject> tickets;

    // The whole answer: "stats", "pagination" and "tickets" stand beside "success".
    static SupportListResult fromJson(const QJsonObject& answer);
};

struct SupportTicketDetail {
    QJsonObject ticket;
    QList<QJsonObject> messages; // in the answer's order

    static SupportTicketDetail fromJson(const QJsonObject& answer);
};

class SupportApi {
public:
    using ActionDone = std::function<void(ApiActionResult)>;
    static constexpr int perPage = 12;

    // page: the first page is 1.
    static void fetchSupportListWithError(const SupportFilters& filters, int page, QObject* receiver,
                                          std::function<void(FetchResult<SupportListResult>)> done);
    static void fetchSupportList(const SupportFilters& filters, int page, QObject* receiver,
                                 std::function<void(std::optional<SupportListResult>)> done);
    static void fetchSupportTicketWithError(qint64 id, QObject* receiver,
                                            std::function<void(FetchResult<SupportTicketDetail>)> done);
    // Reports "Ticket créé" when the ticket was created.
    static void supportCreateTicket(const QString& subject, const QString& message, const QString& priority,
                                    QObject* receiver, ActionDone done);
    static void supportUpdateTicket(qint64 id, const QString& subject, const QString& priority, QObject* receiver,
                                    ActionDone done);
    static void supportSetTicketStatus(qint64 id, const QString& status, QObject* receiver, ActionDone done);
    static void supportSendMessage(qint64 id, const QString& message, QObject* receiver, ActionDone done);
    // type: "tickets" or "messages". The document needs the session: download
    // it with ApiService::fetchAuthenticatedBytes.
    static QString supportReportUrl(const QString& type);

    static inline const QString ticketCreatedText = QStringLiteral("Ticket créé");

private:
    static void supportCrud(const QJsonObject& body, QObject* receiver, ActionDone done,
                            std::optional<QString> successMessage = std::nullopt);
};
