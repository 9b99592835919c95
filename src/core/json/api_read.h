#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

// Tolerant reading of backend answers. This is the one implementation of the
// number, id, flag and text readers: every record parser of the client uses
// these, none keeps a private copy.

// Lenient integer: an integer unchanged, any other number cut towards zero, a
// text holding an optional sign and decimal digits read as that number; every
// other value (none, bool, list, object, a text that does not read) gives 0.
qint64 parseInt(const QJsonValue& value);

// Lenient decimal: a number as a double; in a text every "," becomes "." and
// the text, blanks around it ignored, is read as a decimal; else 0.
double parseDouble(const QJsonValue& value);

// Thrown by a reader when an answer does not have the shape a record needs
// ("the reading fails"). The request patterns catch it and turn it into the
// pattern's failure text; it never leaves the client.
class ApiReadError : public std::runtime_error {
public:
    explicit ApiReadError(const QString& what) : std::runtime_error(what.toStdString()) {}
};

class ApiRead {
public:
    // The text form of a value: a text unchanged, a number as its digits
    // (42, 4.5), a bool as true/false, a list or object as compact JSON;
    // absent and null give none.
    static std::optional<QString> text(const QJsonValue& value);
    static std::optional<QString> text(const QJsonObject& object, const QString& key) {
        return text(object.value(key));
    }
    // Text with default: the text form, or the default when absent or null.
    static QString textOr(const QJsonObject& object, const QString& key, const QString& fallback = {});
    // The text form when it is not empty, else none.
    static std::optional<QString> nonEmptyText(const QJsonValue& value);

    // A whole number read from the value's text form: 42 and "42" give 42;
    // 4.5, "4.5", "x" and absent give none.
    static std::optional<qint64> wholeNumber(const QJsonValue& value);

    // Only the JSON value true.
    static bool isTrue(const QJsonValue& value) { return value.isBool() && value.toBool(); }
    // Tolerant flag for settings and records: true, a non-zero number, and the
    // texts "1", "true", "yes", "on" (any case) are true. Never for access rights.
    static bool flag(const QJsonValue& value, bool fallback = false);
    // True-or-absent flag: absent or null give true, else only the boolean true.
    static bool trueOrAbsent(const QJsonObject& object, const QString& key);

    // Strict number: absent or null give the default, a number is cut towards
    // zero, anything else fails the reading.
    static qint64 strictInt(const QJsonObject& object, const QString& key, qint64 fallback = 0);
    static double strictDouble(const QJsonObject& object, const QString& key, double fallback = 0);

    // Object: absent or null give none; an object is taken; an empty list is
    // how PHP writes an empty map and gives an empty object; anything else fails.
    static std::optional<QJsonObject> object(const QJsonObject& object, const QString& key);
    static QJsonObject objectOrEmpty(const QJsonObject& object, const QString& key) {
        return ApiRead::object(object, key).value_or(QJsonObject{});
    }
    // Object list: absent or null give an empty list; a list whose elements are
    // all objects is taken; anything else fails.
    static QList<QJsonObject> objectList(const QJsonObject& object, const QString& key);
    // A list of texts (each element's text form, null elements dropped);
    // absent or null give an empty list, a non-list fails.
    static QStringList textList(const QJsonObject& object, const QString& key);

    // The envelope's "data" as an object: absent or null give an empty object,
    // a non-object fails the reading.
    static QJsonObject data(const QJsonObject& answer) { return objectOrEmpty(answer, QStringLiteral("data")); }
    // The envelope's "data" as an object, or none when absent or null.
    static std::optional<QJsonObject> dataOrNone(const QJsonObject& answer) {
        return object(answer, QStringLiteral("data"));
    }
};
