#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// A sale's timestamp as the screens show it.
class SalesFormat {
public:
    SalesFormat() = delete;
    // "dd/MM/yyyy · HH:mm" in local time; "—" for nothing; a text that does not
    // read comes back as it is, cut to 16 characters.
    static QString dateTime(const QString& text);
    // The returns list's "dd/MM/yyyy HH:mm", or the text unchanged when it does not read.
    static QString shortDateTime(const QString& text);
    // An ISO 8601 date or date-time: "yyyy-MM-dd" (hyphens optional), then "T"
    // or a space and hours, optional minutes, seconds and fraction (colons
    // optional), then "Z" or an offset (+HH, +HHmm, +HH:mm). Without a zone it
    // is a local time; with one it is that moment, given in local time.
    static std::optional<QDateTime> parseIso(const QString& text);
};
