#pragma once

// PlatformApiClient: the operator console's one channel to the operator
// endpoints ("/api/platform-<area>.php"). Every answer, whatever went wrong,
// becomes either the decoded envelope or one French error text; nothing is
// thrown and nothing signs the operator out.
//
// How a console area is written
// -----------------------------
// One class per area (PlatformEnterprisesApi, PlatformHelpApi...), reached by
// its static instance(), each operation one call of the helpers below:
//
//   void PlatformHelpApi::fetchDetail(qint64 id, QObject* rx, std::function<void(PlatformRead<PlatformHelpArticle>)> done) {
//       platformRead<PlatformHelpArticle>(platformUri(kPath, ApiQuery{}.add("id", id)),
//                                         &PlatformHelpArticle::fromJson, rx, std::move(done));
//   }
//   void PlatformHelpApi::postAction(const QString& action, PlatformActionArgs args, QObject* rx, ActionDone done) {
//       platformWrite(platformUri(kPath), platformActionBody(action, args), ActionData::wholeAnswer, rx, std::move(done));
//   }
//
// Reads hand the record built from the envelope's "data" (an empty object when
// absent); a "data" or a part of the wrong kind gives "Données invalides (...)".
// Writes give ApiActionResult; a failure carries its reason in `error`.
// Results arrive later, on the UI thread, only while the receiver lives.

#include "services/api/api_action_result.h"
#include "services/api/api_read.h"
#include "services/api/api_request.h"
#include "services/api/api_service.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// One transport answer: exactly one of the two is present.
struct PlatformTransportResult {
    std::optional<QString> error;
    std::optional<QJsonObject> json;
};

// One read: the area's record, or the error text.
template <class T>
struct PlatformRead {
    std::optional<T> data;
    std::optional<QString> error;
    bool ok() const { return data.has_value(); }
};

using PlatformActionDone = std::function<void(ApiActionResult)>;

class PlatformApiClient {
public:
    static PlatformApiClient& instance();

    static QString baseUrl(); // the configured base URL, normalised
    // The stored session cookie when present and not empty, else none.
    void cookieHeader(QObject* receiver, std::function<void(std::optional<QString>)> done);

    void get(const QString& url, QObject* receiver, std::function<void(PlatformTransportResult)> done);
    void post(const QString& url, const QJsonObject& body, QObject* receiver,
              std::function<void(PlatformTransportResult)> done);

    // Reading an answer: pure, for the transport and its tests.
    static PlatformTransportResult parseResponse(int status, const QString& body);
    static std::optional<QJsonObject> decodeJsonObject(const QString& body);
    static QString stripBom(const QString& text);
    // Trims Unicode white space and byte-order marks at both ends.
    static QString trimBody(const QString& text);
    // The error of a request that got no HTTP answer.
    static QString transportFailureText(const QString& clientError);
    // The host named by the HTML-page error: the service's own server.
    static QString serviceHost();

private:
    PlatformApiClient() = default;
    void send(const QByteArray& verb, const QString& url, const std::optional<QJsonObject>& body, QObject* receiver,
              std::function<void(PlatformTransportResult)> done);
};

// ---- Helpers of the per-area classes.

// baseUrl + path, with the query when it has items (form-encoded, in order).
QString platformUri(const QString& path, const ApiQuery& query = {});

// Adds a filter only when its text is not empty ("all" is sent as it is).
inline ApiQuery& platformAddText(ApiQuery& query, const QString& key, const QString& value) {
    return value.isEmpty() ? query : query.add(key, value);
}

// What a write's body carries besides the action.
struct PlatformActionArgs {
    std::optional<QJsonValue> id; // a number or a text, as the caller gives it
    QJsonObject fields;
};
// "action", then "id" when given, then the fields. A field never replaces the
// action, nor an id the caller gave: a form's values cannot redirect a write.
QJsonObject platformActionBody(const QString& action, const PlatformActionArgs& args = {});

// The text reading "Données invalides (<what>)".
QString platformInvalidDataText(const QString& what);

namespace detail {
void platformReadEnvelope(const QString& url, QObject* receiver,
                          std::function<void(std::optional<QJsonObject> answer, std::optional<QString> error)> done);
// The envelope's "data": an empty object when absent or null; anything but an object fails.
QJsonObject platformEnvelopeData(const QJsonObject& answer);
}

// A read whose record is built from the envelope's "data" (empty object when absent or null).
template <class T>
void platformRead(const QString& url, std::function<T(const QJsonObject& data)> build, QObject* receiver,
                  std::function<void(PlatformRead<T>)> done) {
    detail::platformReadEnvelope(url, receiver, [build = std::move(build), done = std::move(done)](
                                                    std::optional<QJsonObject> answer, std::optional<QString> error) {
        PlatformRead<T> r;
        if (!answer) {
            r.error = error;
            return done(std::move(r));
        }
        try {
            r.data.emplace(build(detail::platformEnvelopeData(*answer)));
        } catch (const std::exception& e) {
            r.data.reset();
            r.error = platformInvalidDataText(QString::fromUtf8(e.what()));
        }
        done(std::move(r));
    });
}

// A read whose record is built from the whole answer (areas whose answer may lack "data").
template <class T>
void platformReadAnswer(const QString& url, std::function<T(const QJsonObject& answer)> build, QObject* receiver,
                        std::function<void(PlatformRead<T>)> done) {
    detail::platformReadEnvelope(url, receiver, [build = std::move(build), done = std::move(done)](
                                                    std::optional<QJsonObject> answer, std::optional<QString> error) {
        PlatformRead<T> r;
        if (!answer) {
            r.error = error;
            return done(std::move(r));
        }
        try {
            r.data.emplace(build(*answer));
        } catch (const std::exception& e) {
            r.data.reset();
            r.error = platformInvalidDataText(QString::fromUtf8(e.what()));
        }
        done(std::move(r));
    });
}

// A write through the transport; `data` says what the result keeps
// (none, the envelope's "data" when it is an object, or the whole envelope).
void platformWrite(const QString& url, const QJsonObject& body, ActionData data, QObject* receiver,
                   PlatformActionDone done);

// ---- The one record shape of the lists: rows and their side objects.
struct PlatformListResult {
    QList<QJsonObject> items;
    QJsonObject pagination;
    QJsonObject stats;
    QJsonObject filters;
    // Missing parts are empty; a part of the wrong kind fails the reading.
    static PlatformListResult fromJson(const QJsonObject& data);
};
