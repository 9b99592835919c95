/*
 * Turns the raw answer to a write into an ApiActionResult, ruling out an empty body, then a body
 * that is no object, then broken JSON, before it reads the envelope.
 */
#include "services/api/api_action_result.h"

#include "services/api/api_read.h"

ApiActionResult ApiActionResult::fromResponse(const ApiResponse& response,
                                              const std::optional<QString>& successMessage) {
    const QString trimmed = response.trimmedBody();
    if (trimmed.isEmpty()) return failure(ApiTexts::emptyServerResponse(response.status));
    // An HTML page sent with status 200 gives the invalid-answer text; with 502, the text for that
    // status.
    if (!trimmed.startsWith(u'{'))
        return failure(response.status < 400 ? ApiTexts::invalidServerResponse()
                                             : ApiTexts::serverErrorStatus(response.status));
    const auto answer = response.jsonObject();
    // Opens like an object but does not parse, as when the body was cut short.
    if (!answer) return failure(ApiTexts::networkError());
    ApiActionResult r;
    r.success = ApiRead::isTrue(answer->value(QStringLiteral("success")));
    r.message = r.success && successMessage ? successMessage : ApiRead::text(answer->value(QStringLiteral("message")));
    r.error = ApiRead::text(answer->value(QStringLiteral("error")));
    r.data = mapData(answer->value(QStringLiteral("data")));
    return r;
}

std::optional<QJsonObject> ApiActionResult::mapData(const QJsonValue& value) {
    if (value.isObject()) return value.toObject();
    return std::nullopt;
}
