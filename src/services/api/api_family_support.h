#pragma once

// Small pieces that several backend families build their requests and read
// their answers with alike.

#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace detail {

// A save creates when it has no known id (none or below 1) and updates that
// id otherwise.
inline bool isUpdate(std::optional<qint64> id) { return id && *id >= 1; }

// The body of a save: the fields with "action" set to the create or update
// word and, for an update, the "id". Both override same-named fields.
inline QJsonObject saveBody(std::optional<qint64> id, QJsonObject fields = {},
                            const QString& createAction = QStringLiteral("create"),
                            const QString& updateAction = QStringLiteral("update")) {
    const bool update = isUpdate(id);
    fields.insert(QStringLiteral("action"), update ? updateAction : createAction);
    if (update) fields.insert(QStringLiteral("id"), *id);
    return fields;
}

// One page of a filtered list: page, per_page, meta when asked, then the
// filters, in that order.
inline ApiQuery pageQuery(int page, int perPage, bool withMeta, const ApiQuery& filters) {
    ApiQuery query;
    query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), perPage);
    query.addOption(QStringLiteral("meta"), withMeta).append(filters);
    return query;
}

// The objects listed under a key of an answer's data.
inline QList<QJsonObject> list(const QJsonObject& data, const char* key) {
    return ApiRead::objectList(data, QString::fromLatin1(key));
}
// The object under a key of an answer's data; none when absent or null.
inline std::optional<QJsonObject> map(const QJsonObject& data, const char* key) {
    return ApiRead::object(data, QString::fromLatin1(key));
}

// A GET whose data the parser reads; a refused answer without its own text
// is still a failure, not an empty result.
template <class R, class Parse>
void read(const QString& endpoint, ApiQuery query, Parse parse, QObject* receiver, std::function<void(R)> done) {
    ApiService::instance().shortFetch<R>(
        ApiCall::get(endpoint, std::move(query)),
        [parse = std::move(parse)](const QJsonObject& answer) { return parse(ApiRead::data(answer)); }, receiver,
        std::move(done), ApiTexts::genericError());
}

} // namespace detail
