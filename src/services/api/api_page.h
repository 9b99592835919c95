#pragma once

#include <QJsonObject>
#include <QtGlobal>

// The one pagination record of the backend's list answers ("pagination":
// {"page", "per_page", "total", "total_pages"}), read once with the tolerant
// readers. The families' list results hold one of these.
struct ApiPage {
    qint64 page = 1;
    qint64 perPage = 20;
    qint64 total = 0;
    qint64 totalPages = 1; // never below 1

    // Another page follows this one.
    bool hasMore() const { return page < totalPages; }
    // Missing parts keep their defaults; a page count below 1 reads as 1.
    static ApiPage fromJson(const QJsonObject& json);
    // An answer that only says whether another page follows ("page",
    // "has_more" read as a flag): the page count is this page, or the next.
    static ApiPage fromMoreFlag(const QJsonObject& json);
};
