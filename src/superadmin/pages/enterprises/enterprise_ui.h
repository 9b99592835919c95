#pragma once

// What the enterprise pages share: texts read from records, a console list
// answer as a page of the kit's list and the one "is read" rule of alerts.

#include "app/kit/filters.h"
#include "app/kit/list_screen.h"
#include "services/api/api_read.h"
#include "superadmin/services/platform_api_client.h"

#include <QJsonObject>
#include <functional>

inline QString entUiText(const QJsonObject& o, const char* key, const QString& fallback = {}) {
    const auto t = ApiRead::text(o.value(QLatin1String(key)));
    return t ? *t : fallback;
}
inline bool entUiPresent(const QJsonValue& v) { return !v.isUndefined() && !v.isNull(); }

// An alert is read when is_read is 1, "1" or true; 0, "0", false or absent is unread.
inline bool enterpriseAlertIsRead(const QJsonValue& isRead) {
    if (isRead.isBool()) return isRead.toBool();
    if (isRead.isDouble()) return isRead.toDouble() == 1.0;
    if (isRead.isString()) return isRead.toString().trimmed() == u"1" || isRead.toString().trimmed().compare(u"true", Qt::CaseInsensitive) == 0;
    return false;
}

// A console list answer (items, pagination, filters) as page `page` of the kit's list;
// `stats` gets the answer's counters with page 1.
template <class Result>
PageResult<QJsonObject> entUiPage(const PlatformRead<Result>& r, int page, const std::function<void(const QJsonObject&)>& stats = {}) {
    if (!r.ok()) return PageResult<QJsonObject>::failure(r.error.value_or(QStringLiteral("Erreur")));
    if (stats && page == 1) stats(r.data->stats);
    PageResult<QJsonObject> out;
    out.rows = r.data->items;
    const qint64 pages = parseInt(r.data->pagination.value(QStringLiteral("total_pages")));
    out.hasMore = page < (pages > 0 ? pages : 1);
    out.options = r.data->filters;
    return out;
}
