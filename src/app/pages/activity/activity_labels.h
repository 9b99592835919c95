#pragma once

// What the journal's raw fields read as: the action's label, the source's
// label, colour and icon, and a one-line preview of an entry's details.

#include <QJsonObject>
#include <QRgb>
#include <QString>

class ActivityLabels {
public:
    ActivityLabels() = delete;
    // "—" for none; a known key in the interface language; else the key with spaces.
    static QString action(const QString& key);
    static QString source(const QString& source);
    static QRgb sourceColor(const QString& source);
    static char32_t iconFor(const QString& action, const QString& source);
    // The description, else a reading of "new_values"; empty when there is nothing.
    static QString detailsPreview(const QJsonObject& entry);
};
