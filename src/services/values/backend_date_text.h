#pragma once

// Dates and times as the backend sends them ("2024-03-05", "2024-03-05 09:05:00",
// "2024-03-05T01:00:00+02:00", "...Z"), written for the screen. A value without
// a zone is a local time and shown with the fields it gives; one with "Z" or an
// offset is shown in local time. A missing or empty value gives "—"; a text
// that is no date is shown unchanged.

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <optional>

class BackendDateText {
public:
    BackendDateText() = delete;
    // "dd/MM/yyyy".
    static QString day(const QJsonValue& value);
    // "dd/MM/yyyy HH:mm"; a date without a time reads as midnight.
    static QString dayTime(const QJsonValue& value);
    // The parsed local date and time, or none.
    static std::optional<QDateTime> parse(const QString& text);
};
