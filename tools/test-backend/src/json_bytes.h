#pragma once

#include <QByteArray>
#include <QStringView>
#include <QVariant>

// JSON written straight into bytes, for answers too large to build as
// QJsonObjects first (a catalogue of 100,000 products). The values read the
// same as QJsonDocument's: strings escaped, doubles shortest round-trip,
// SQL values mapped as Database::toJson maps them.
namespace json_bytes {

void appendString(QByteArray& out, QStringView text);
// The same for text already in UTF-8 (as SQLite holds it).
void appendUtf8String(QByteArray& out, const char* utf8, qsizetype size);
void appendInteger(QByteArray& out, qint64 value);
void appendDouble(QByteArray& out, double value); // null when not finite
void appendSqlValue(QByteArray& out, const QVariant& value);

// An object or array written member by member; the separators are its own.
class Members {
public:
    explicit Members(QByteArray& out) : out_(out) {}
    // `"key":` (after a comma from the second member on); the value follows.
    QByteArray& key(QStringView name) {
        next();
        appendString(out_, name);
        out_ += ':';
        return out_;
    }
    // An array element's separator; the value follows.
    QByteArray& element() {
        next();
        return out_;
    }

private:
    void next() {
        if (any_) out_ += ',';
        any_ = true;
    }
    QByteArray& out_;
    bool any_ = false;
};

} // namespace json_bytes
