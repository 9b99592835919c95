#pragma once

#include <QJsonValue>
#include <QtGlobal>

// Tolerant reading of the backend's loosely typed JSON values. Every screen
// that reads a number or a flag from an answer goes through these; none of
// them fails: an unreadable value gives 0 or false.
class ProductsParse {
public:
    ProductsParse() = delete;

    // None, booleans, lists and maps give 0; a text is read after every ","
    // becomes "."; texts that are not finite numbers ("nan", "inf") give 0.
    static double decimal(const QJsonValue& value);
    // Like decimal, then truncated toward zero; an integer text is read exactly.
    static qint64 integer(const QJsonValue& value);
    // Identifiers: an integer text or a number truncated; a decimal text gives 0.
    static qint64 id(const QJsonValue& value);
    // True for true, the number 1 (after truncation) and the texts "1"/"true"
    // in any case with blanks around them.
    static bool flag(const QJsonValue& value);
};
