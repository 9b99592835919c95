#pragma once

// The configuration key sheet (one key: created, or its value, description
// and group edited; an entry set in the server's .env is only read) and the
// group sheet (every key of one group saved in one request; the mail group
// can send a test e-mail). A masked secret left untouched is never written
// back: the key sheet sends it empty and the group sheet leaves it out.

#include "services/api/api_action_result.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
struct FormSpec;

class ConfigFormSheet {
public:
    ConfigFormSheet() = delete;
    // Completes with true after a successful save, no value when closed.
    static void open(QWidget* context, const QJsonObject& filters, const std::optional<QJsonObject>& entry,
                     std::function<void(std::optional<bool>)> done);
    // The form of a key that is not set by .env; `context` (may be null) gets the saved text.
    static FormSpec form(QWidget* context, const QJsonObject& filters, const std::optional<QJsonObject>& entry);
    // A new key: trimmed, lower-cased, each character outside a-z, 0-9 and "_" made "_".
    static QString normalizedKey(const QString& typed);
    // The body of the save: "create" with the key, or "update" (the id goes beside it).
    static QJsonObject fields(bool creating, const QString& key, const QString& value, const QString& description,
                              const QString& group);
};

class ConfigGroupSheet {
public:
    ConfigGroupSheet() = delete;
    static void open(QWidget* context, const QString& group, const QString& label,
                     std::function<void(std::optional<bool>)> done);
    // "values" of the bulk update: every field by key in order, leaving out the
    // keys set by .env and the secrets whose field still holds the mask.
    static QJsonObject values(const QList<QJsonObject>& items, const QList<QPair<QString, QString>>& fields);
    // The success text: the message or "Enregistré", and " (N ignoré(s) via .env)".
    static QString savedText(const ApiActionResult& r);
};
