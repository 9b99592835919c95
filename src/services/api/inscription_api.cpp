/*
 * Fetches the sign-up choice lists, checks whether values are still free, and posts the
 * registration. Each request goes through ApiService without the cookie, and a helper turns the
 * raw response into a result record before the caller's callback runs. The lists require status
 * 200, whereas the checks and the submit read the JSON body whatever the status, so a refusal can
 * carry the backend's own message. Callbacks are called without a test for emptiness, so callers
 * must pass a real function.
 */
#include "services/api/inscription_api.h"

#include "core/locale/locale_controller.h"
#include "services/api/api_read.h"
#include "services/api/api_request.h"
#include "services/api/api_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace {

// An identifier as the sign-up lists send it: a whole number, or a decimal
// with nothing after the point (3.0 is 3); anything else gives 0.
qint64 inscriptionId(const QJsonValue& value) {
    if (value.isDouble()) {
        const double d = value.toDouble();
        // The bound lies just under 2^53 (about 9.007e15), below which a double holds every whole
        // number exactly, so the cast loses nothing. 3.5 fails the floor test and gives 0.
        if (std::isfinite(d) && std::floor(d) == d && std::fabs(d) < 9.0e15) return static_cast<qint64>(d);
        return 0;
    }
    // What wholeNumber cannot read becomes 0, an id that inscriptionList leaves out.
    return ApiRead::wholeNumber(value).value_or(0);
}

ApiCall inscriptionCall(const QString& endpoint, ApiQuery query = {}) {
    // Shared by the lists and the checks; submit builds its own POST and leaves acceptJson as it
    // is.
    ApiCall call = ApiCall::get(endpoint, std::move(query)).withoutCookie();
    call.acceptJson = false;
    return call;
}

// The list answer: status 200 and a JSON list of objects; a non-list is an
// empty list, an element that is not an object fails the whole call.
template <class Record>
FetchResult<QList<Record>> inscriptionList(const ApiResponse& r, const QString& refused) {
    if (r.transportFailed) return FetchResult<QList<Record>>::failure(ApiTexts::connectionImpossible());
    // The caller's text for this list is used for a refused status only; a lost connection and
    // unreadable JSON have their own texts.
    if (r.status != 200) return FetchResult<QList<Record>>::failure(refused);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(r.bytes, &error);
    if (error.error != QJsonParseError::NoError) return FetchResult<QList<Record>>::failure(ApiTexts::invalidResponse());
    QList<Record> out;
    // An answer such as {"error":"x"} therefore counts as a successful read with no choices.
    if (!doc.isArray()) return out;
    for (const QJsonValue& v : doc.array()) {
        if (!v.isObject()) return FetchResult<QList<Record>>::failure(ApiTexts::invalidResponse());
        Record rec = Record::fromJson(v.toObject());
        // A record without a usable id is skipped silently, while an element of the wrong type
        // fails the list. Ids 3, 0 and 3.5 leave one record, the first.
        if (rec.id > 0) out.append(std::move(rec));
    }
    return out;
}

// The answer as a JSON object, JSON null counting as an empty one; none when
// the answer is not readable.
std::optional<QJsonObject> inscriptionAnswer(const ApiResponse& r) {
    if (r.transportFailed) return std::nullopt;
    const QByteArray trimmed = r.bytes.trimmed();
    // QJsonDocument accepts only an object or an array at the top level, so a bare null has to be
    // caught before parsing, where it would be an error.
    if (trimmed == "null") return QJsonObject{};
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(trimmed, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    return doc.object();
}

// Separates "not checked" from "not available". An unreadable answer sets failed, while a JSON
// null passes as an empty object and gives available false, failed false and no message.
InscriptionCheckResult inscriptionCheck(const ApiResponse& r) {
    InscriptionCheckResult out;
    const auto answer = inscriptionAnswer(r);
    if (!answer) {
        out.failed = true;
        out.message = ApiTexts::connectionImpossible();
        return out;
    }
    out.available = ApiRead::isTrue(answer->value(QStringLiteral("available")));
    out.message = ApiRead::text(*answer, QStringLiteral("message"));
    // "error" is only a fallback; when both members hold text, "message" is shown.
    if (!out.message) out.message = ApiRead::text(*answer, QStringLiteral("error"));
    return out;
}

} // namespace

InscriptionCurrency InscriptionCurrency::fromJson(const QJsonObject& json) {
    InscriptionCurrency c;
    c.id = inscriptionId(json.value(QStringLiteral("id")));
    c.code = ApiRead::textOr(json, QStringLiteral("code"));
    c.name = ApiRead::textOr(json, QStringLiteral("name"));
    c.symbol = ApiRead::text(json, QStringLiteral("symbol"));
    const QJsonValue d = json.value(QStringLiteral("is_default"));
    // Accepts the number 1, true and the text "1"; any other value, the text "true" included,
    // leaves the currency as not the default.
    c.isDefault = (d.isDouble() && d.toDouble() == 1.0) || ApiRead::isTrue(d) || (d.isString() && d.toString() == u"1");
    return c;
}

QString InscriptionCurrency::label() const {
    // A symbol made only of spaces counts as none, so the label never starts with a stray blank.
    const QString s = symbol.value_or(QString()).trimmed();
    const QString tail = name + QStringLiteral(" (") + code + u')';
    return s.isEmpty() ? tail : s + u' ' + tail;
}

InscriptionCountry InscriptionCountry::fromJson(const QJsonObject& json) {
    InscriptionCountry c;
    // Follows the same id rule as currencies, so a country whose id cannot be read gets 0 and is
    // left out of the list.
    c.id = inscriptionId(json.value(QStringLiteral("id")));
    c.name = ApiRead::textOr(json, QStringLiteral("name"));
    c.code = ApiRead::text(json, QStringLiteral("code"));
    c.phoneCode = ApiRead::text(json, QStringLiteral("phone_code"));
    return c;
}

InscriptionApi& InscriptionApi::instance() {
    // Created at the first call and shared from then on; C++ guarantees that this initialization
    // runs once, even with several threads.
    static InscriptionApi api;
    return api;
}

void InscriptionApi::fetchCurrencies(QObject* receiver,
                                     std::function<void(FetchResult<QList<InscriptionCurrency>>)> done) {
    auto deliver = std::move(done);
    ApiService::instance().send(inscriptionCall(QStringLiteral("currencies")), receiver,
                                [deliver](const ApiResponse& r) {
                                    deliver(inscriptionList<InscriptionCurrency>(r, currenciesFailure()));
                                });
}

void InscriptionApi::fetchCountries(QObject* receiver,
                                    std::function<void(FetchResult<QList<InscriptionCountry>>)> done) {
    auto deliver = std::move(done);
    ApiService::instance().send(inscriptionCall(QStringLiteral("countries")), receiver,
                                [deliver](const ApiResponse& r) {
                                    deliver(inscriptionList<InscriptionCountry>(r, countriesFailure()));
                                });
}

void InscriptionApi::checkUnique(const QString& type, const QString& value, QObject* receiver,
                                 std::function<void(InscriptionCheckResult)> done) {
    auto deliver = std::move(done);
    ApiService::instance().send(
        inscriptionCall(QStringLiteral("check-unique"), ApiQuery{{QStringLiteral("type"), type},
                                                                 {QStringLiteral("value"), value.trimmed()}}),
        receiver, [deliver](const ApiResponse& r) { deliver(inscriptionCheck(r)); });
}

void InscriptionApi::checkEmail(const QString& email, QObject* receiver,
                                std::function<void(InscriptionCheckResult)> done) {
    auto deliver = std::move(done);
    // Lower case makes the check independent of how the user typed the capitals.
    ApiService::instance().send(
        inscriptionCall(QStringLiteral("check-email"), ApiQuery{{QStringLiteral("email"), email.trimmed().toLower()},
                                                                {QStringLiteral("type"), QStringLiteral("both")}}),
        receiver, [deliver](const ApiResponse& r) { deliver(inscriptionCheck(r)); });
}

// Picks the locale in order of preference: the one inside "entreprise", then the top-level one
// already present, then the application's current language. With "fr" at the top level and " en "
// in "entreprise", the inner text is trimmed to "en" and its normalized code replaces "fr". The
// inner member itself stays as it was.
QJsonObject InscriptionApi::withLocale(const QJsonObject& payload) {
    QJsonObject body = payload;
    const QJsonValue enterprise = body.value(QStringLiteral("entreprise"));
    if (enterprise.isObject()) {
        const QString locale =
            ApiRead::text(enterprise.toObject(), QStringLiteral("locale")).value_or(QString()).trimmed();
        // A blank inner locale is ignored, so it cannot erase a top-level one.
        if (!locale.isEmpty()) body.insert(QStringLiteral("locale"), LocaleController::normalizeApiCode(locale));
    }
    const QJsonValue current = body.value(QStringLiteral("locale"));
    // Must come after the step above, or the application's language would be filled in first for
    // nothing. Only a missing or null member is filled: an empty text at the top level is kept.
    if (current.isUndefined() || current.isNull())
        body.insert(QStringLiteral("locale"), LocaleController::instance().apiLocaleCode());
    return body;
}

void InscriptionApi::submit(const QJsonObject& payload, QObject* receiver,
                            std::function<void(InscriptionSubmitResult)> done) {
    auto deliver = std::move(done);
    ApiCall call = ApiCall::post(QStringLiteral("inscription"), withLocale(payload)).withoutCookie();
    ApiService::instance().send(call, receiver, [deliver](const ApiResponse& r) {
        InscriptionSubmitResult out;
        // Tested before inscriptionAnswer, which gives none for a lost connection and for an
        // unreadable body alike; the user gets a different text for each.
        if (r.transportFailed) {
            out.error = ApiTexts::connectionImpossible();
            deliver(out);
            return;
        }
        const auto answer = inscriptionAnswer(r);
        if (!answer) {
            out.error = ApiTexts::invalidServerResponse();
        } else if (ApiRead::isTrue(answer->value(QStringLiteral("success")))) {
            out.success = true;
            out.message = ApiRead::text(*answer, QStringLiteral("message"));
        } else {
            // Reached whenever "success" is not exactly true, including a JSON null answer, which
            // has no "error" member and so gets the fixed text.
            out.error = ApiRead::text(*answer, QStringLiteral("error"))
                            .value_or(QStringLiteral("Erreur lors de l'inscription"));
        }
        deliver(out);
    });
}
