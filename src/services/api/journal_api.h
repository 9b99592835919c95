#pragma once

// The enterprise's activity journal: pages of entries (business activity and
// security events) with the day's counters, one entry's full record, and the
// journal's PDF address.

#include "services/api/api_page.h"
#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct ActivityJournalFilters {
    QString type = QStringLiteral("all"); // "activity", "security"
    QString action;                       // free search on the action
    QString dateFrom;                     // "yyyy-MM-dd"
    QString dateTo;

    ApiQuery toQuery() const;
};

struct ActivityJournalStats {
    qint64 today = 0;
    qint64 activity = 0;
    qint64 security = 0;
    qint64 failedAuth = 0;

    static ActivityJournalStats fromJson(const QJsonObject& json);
};

struct ActivityJournalListResult {
    ActivityJournalStats stats;
    QList<QJsonObject> logs;
    ApiPage pagination; // from "has_more" (ApiPage::fromMoreFlag)
    // Endless scrolling goes on only when "has_more" is exactly true: a text
    // or a number does not keep the journal asking for pages.
    bool hasMore = false;

    static ActivityJournalListResult fromJson(const QJsonObject& data);
};

class JournalApi {
public:
    static constexpr int perPage = 25;

    // withStats false leaves the day's counters out (the pages after the first).
    static void fetchActivityJournalWithError(const ActivityJournalFilters& filters, int page, bool withStats,
                                              QObject* receiver,
                                              std::function<void(FetchResult<ActivityJournalListResult>)> done);
    // src: the entry's "src". A success without "data" gives neither data nor
    // error: the screen then shows the entry from the list.
    static void fetchActivityJournalDetailWithError(qint64 id, const QString& src, QObject* receiver,
                                                    std::function<void(FetchResult<QJsonObject>)> done);
    // The document needs the session: download it with ApiService::fetchAuthenticatedBytes.
    static QString activityJournalPdfUrl(const ActivityJournalFilters& filters);
};
