/*
 * Sends a write under a key and, when the answer is lost, finds out what became of it before
 * reporting. Control runs from send to read when an answer arrives, or from send to resolveLost,
 * which calls lookup and either reads the stored answer or reports a failure. The key is shared
 * between the caller and the write under way, so dropping it here also clears the caller's copy.
 * It is dropped only once an answer is in hand, live or stored; the other outcomes leave it for
 * the retry.
 */
#include "services/api/idempotent_write.h"

#include "services/api/api_read.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QTimer>
#include <QUuid>

namespace {
const QString kLookupEndpoint = QStringLiteral("idempotency");
} // namespace

QString MoneyWriteKey::current() {
    // Writing through the shared pointer gives every copy of this MoneyWriteKey the same new
    // value.
    if (key_->isEmpty()) *key_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return *key_;
}

QString IdempotentWrite::notRecordedText() {
    return QCoreApplication::translate("IdempotentWrite", "La connexion a été perdue : rien n'a été enregistré. Vous pouvez réessayer.");
}

QString IdempotentWrite::unknownOutcomeText() {
    return QCoreApplication::translate("IdempotentWrite", "La connexion a été perdue avant la réponse du serveur : l'opération a peut-être été enregistrée. "
        "Réessayez quand le serveur répond : elle ne sera pas enregistrée deux fois.");
}

ApiActionResult IdempotentWrite::read(const ApiResponse& r, Reading reading, const WriteOptions& options) {
    // As ApiService's write patterns read an answer that arrived.
    const auto answer = r.jsonObject();
    const bool action = reading == Reading::action;
    // Only the action reading insists on a JSON object; an envelope without one returns what
    // fromResponse made of the response, with no data filled in here.
    if (action && !answer) return ApiActionResult::failure(ApiTexts::networkError());
    ApiActionResult result = ApiActionResult::fromResponse(r, options.successMessage);
    if (!answer) return result;
    switch (options.data) {
    case ActionData::wholeAnswer:
        if (action || r.beginsWithBrace()) result.data = *answer;
        break;
    case ActionData::dataObject:
        if (!action) break;
        try {
            result.data = ApiRead::object(*answer, QStringLiteral("data"));
        } catch (const ApiReadError&) {
            // When the read of "data" throws, the whole result is replaced, even if fromResponse
            // had reported success.
            return ApiActionResult::failure(ApiTexts::networkError());
        }
        break;
    case ActionData::none:
        if (action) result.data.reset();
        break;
    }
    return result;
}

void IdempotentWrite::send(ApiCall call, MoneyWriteKey key, Reading reading, WriteOptions options, QObject* receiver,
                           std::function<void(ApiActionResult)> done) {
    // The had flag tells a receiver that was null from the start, where done still runs, from one
    // destroyed meanwhile, where it must not.
    auto deliver = [g = QPointer<QObject>(receiver), had = receiver != nullptr,
                    done = std::move(done)](ApiActionResult r) {
        if (had && !g) return;
        if (done) done(std::move(r));
    };
    ApiService& api = ApiService::instance();
    // ApiService itself is the receiver, not the caller's object, so the key is still settled when
    // the sheet closes before the answer comes; deliver alone checks the caller.
    api.loadCookie(&api, [&api, call = std::move(call), key, reading, options, deliver]() mutable {
        // Tested before the key is used, so a write refused for lack of a session makes no key.
        if (options.sessionTest && !api.hasSessionCookie())
            return deliver(ApiActionResult::failure(ApiTexts::sessionExpired()));
        // A plain copy of the key text is kept for the lookup, which must ask about the key that
        // was sent.
        const QString value = key.current();
        call.header("Idempotency-Key", value.toUtf8());
        if (call.timeoutMs <= 0) call.timeout(writeTimeoutMs);
        api.send(call, &api, [key, value, reading, options, deliver](const ApiResponse& r) mutable {
            // An answer cut on the way (its JSON begun, never finished) is as lost
            // as no answer: the write may have been recorded.
            const bool cut = !r.transportFailed && r.beginsWithBrace() && !r.jsonObject();
            if (r.transportFailed || cut) return resolveLost(value, reading, options, lookups, key, deliver);
            // Answered: whatever it says, the next submit is a new write.
            key.drop();
            deliver(read(r, reading, options));
        });
    });
}

void IdempotentWrite::resolveLost(const QString& key, Reading reading, WriteOptions options, int lookupsLeft,
                                  MoneyWriteKey held, std::function<void(ApiActionResult)> deliver) {
    ApiService& api = ApiService::instance();
    lookup(key, &api, [=, &api](Lookup found) mutable {
        if (found && *found) {
            // The stored answer is rebuilt as a response so that read treats it like a live one.
            // Its compact JSON starts with a brace, which the envelope reading tests before
            // filling in the data.
            ApiResponse stored;
            stored.transportFailed = false;
            stored.status = (*found)->status;
            stored.bytes = QJsonDocument((*found)->body).toJson(QJsonDocument::Compact);
            stored.contentType = "application/json; charset=utf-8";
            held.drop();
            return deliver(read(stored, reading, options));
        }
        if (found) return deliver(ApiActionResult::failure(notRecordedText()));
        // With lookups at 3, the calls run with 3, 2 and 1 left, pausing lookupRetryMs between
        // them; the last one falls through to the unknown outcome.
        if (lookupsLeft > 1) {
            // The backend may be starting again: ask once more a little later.
            QTimer::singleShot(lookupRetryMs, &api, [=] {
                resolveLost(key, reading, options, lookupsLeft - 1, held, deliver);
            });
            return;
        }
        deliver(ApiActionResult::failure(unknownOutcomeText()));
    });
}

void IdempotentWrite::lookup(const QString& key, QObject* receiver, std::function<void(Lookup)> done) {
    ApiCall call = ApiCall::get(kLookupEndpoint, ApiQuery().add(QStringLiteral("key"), key));
    call.timeout(writeTimeoutMs);
    ApiService::instance().nullableFetch<std::optional<StoredAnswer>>(
        std::move(call),
        [](const QJsonObject& answer) -> Lookup {
            if (!ApiRead::isTrue(answer.value(u"success"))) throw ApiReadError(QStringLiteral("success"));
            const QJsonObject data = ApiRead::data(answer);
            const QJsonValue found = data.value(u"found");
            if (!found.isBool()) throw ApiReadError(QStringLiteral("found"));
            // Asked and answered: nothing stored.
            if (!found.toBool()) return Lookup(std::in_place, std::nullopt);
            const QJsonValue body = data.value(u"body");
            const int status = int(parseInt(data.value(u"status")));
            // A malformed answer throws rather than counting as nothing stored, which would
            // wrongly tell the user that no write was recorded.
            if (!body.isObject() || status < 100) throw ApiReadError(QStringLiteral("body"));
            return Lookup(std::in_place, StoredAnswer{status, body.toObject()});
        },
        receiver,
        [done = std::move(done)](Lookup value) {
            if (done) done(std::move(value));
        },
        NullableVariant::quiet);
}
