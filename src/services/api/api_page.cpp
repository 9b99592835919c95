/*
 * Builds the pagination record from either a full page count or a bare "has_more" flag.
 */
#include "services/api/api_page.h"

#include "services/api/api_read.h"

ApiPage ApiPage::fromJson(const QJsonObject& json) {
    ApiPage p;
    if (json.contains(u"page")) p.page = qMax<qint64>(1, parseInt(json.value(u"page")));
    // Read after "page", so it wins when both are present.
    if (json.contains(u"current_page")) p.page = qMax<qint64>(1, parseInt(json.value(u"current_page")));
    if (json.contains(u"per_page")) p.perPage = parseInt(json.value(u"per_page"));
    p.total = parseInt(json.value(u"total"));
    p.totalPages = qMax<qint64>(1, parseInt(json.value(u"total_pages")));
    return p;
}

ApiPage ApiPage::fromMoreFlag(const QJsonObject& json) {
    ApiPage p;
    if (json.contains(u"page")) p.page = qMax<qint64>(1, parseInt(json.value(u"page")));
    // Page 3 with the flag set gives 4 pages, so hasMore() holds; without it, 3.
    p.totalPages = p.page + (ApiRead::flag(json.value(u"has_more")) ? 1 : 0);
    return p;
}
