#pragma once

// Small compositions of the shared readers and request patterns that the
// catalogue, stock and purchasing families use alike.

#include "services/api/api_service.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace detail {

// An identifier sent as a number or as a whole-number text; none when absent,
// null or unreadable.
inline std::optional<qint64> optionalId(const QJsonValue& v) {
    if (v.isDouble()) return parseInt(v);
    if (v.isString()) return ApiRead::wholeNumber(v);
    return std::nullopt;
}

// A list of identifiers: each element read as an id, only those above 0
// kept, in order. Anything but a list gives an empty list.
inline QList<qint64> positiveIds(const QJsonValue& v) {
    QList<qint64> out;
    if (!v.isArray()) return out;
    for (const QJsonValue& e : v.toArray())
        if (const auto id = optionalId(e); id && *id > 0) out << *id;
    return out;
}

// A whole number read from the value's text form, else the fallback.
inline qint64 wholeOr(const QJsonValue& v, qint64 fallback) { return ApiRead::wholeNumber(v).value_or(fallback); }

// A page count as the list screens use it: never below 1.
inline qint64 pageCount(qint64 pages) { return pages < 1 ? 1 : pages; }


// An optional object part: absent or null give none (PHP's [] an empty object).
inline std::optional<QJsonObject> optionalObject(const QJsonObject& json, const QString& key) {
    return ApiRead::object(json, key);
}

// Write options spelled out in full (designated initialisers that skip a
// member warn).
inline WriteOptions writeOptions(std::optional<QString> successMessage, ActionData data = ActionData::none,
                                 bool sessionTest = true) {
    WriteOptions o;
    o.successMessage = std::move(successMessage);
    o.data = data;
    o.sessionTest = sessionTest;
    return o;
}

// For operations whose answer no request pattern reads: loads the session,
// answers `missing` without sending when a session is required and absent,
// else sends the call and hands over the answer. Results reach only a living
// receiver.
inline void sendWithSession(const ApiCall& call, bool sessionTest, QObject* receiver, std::function<void()> missing,
                            std::function<void(const ApiResponse&)> answered) {
    auto& api = ApiService::instance();
    api.loadCookie(receiver, [&api, call, sessionTest, receiver, missing = std::move(missing),
                              answered = std::move(answered)] {
        if (sessionTest && !api.hasSessionCookie()) {
            missing();
            return;
        }
        api.send(call, receiver, answered);
    });
}

} // namespace detail
