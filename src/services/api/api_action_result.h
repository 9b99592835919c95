#pragma once

#include "services/api/api_request.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// The outcome of every write.
struct ApiActionResult {
    bool success = false;
    std::optional<QString> message;
    std::optional<QString> error;
    std::optional<QJsonObject> data;

    static ApiActionResult failure(const QString& error) { return {false, std::nullopt, error, std::nullopt}; }

    // Reads an envelope answer. The success message is shown only for a write
    // that succeeded; a failure carries the backend's own message.
    static ApiActionResult fromResponse(const ApiResponse& response,
                                        const std::optional<QString>& successMessage = std::nullopt);
    // An object stays as it is; anything else gives none.
    static std::optional<QJsonObject> mapData(const QJsonValue& value);
};
