// Every tolerant reader of backend values over any JSON an answer can hold:
// none may crash, overflow or read out of bounds, whatever the value.
#include "fuzz_input.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"

#include <QJsonArray>

namespace {
void readValue(const QJsonValue& v, int depth);

// The strict readers refuse a value of the wrong type by throwing
// ApiReadError, which the decoding boundary catches: that is their answer.
template <class Read>
void tolerate(Read read) {
    try {
        (void)read();
    } catch (const ApiReadError&) {
    }
}

void readObject(const QJsonObject& o, int depth) {
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        tolerate([&] { return ApiRead::text(o, key); });
        tolerate([&] { return ApiRead::textOr(o, key, QStringLiteral("-")); });
        tolerate([&] { return ApiRead::trueOrAbsent(o, key); });
        tolerate([&] { return ApiRead::strictInt(o, key, 1); });
        tolerate([&] { return ApiRead::strictDouble(o, key, 1); });
        tolerate([&] { return ApiRead::object(o, key); });
        tolerate([&] { return ApiRead::objectList(o, key); });
        tolerate([&] { return ApiRead::textList(o, key); });
        readValue(it.value(), depth + 1);
    }
    tolerate([&] { return ApiRead::data(o); });
    tolerate([&] { return ApiRead::dataOrNone(o); });
}

void readValue(const QJsonValue& v, int depth) {
    if (depth > 32) return;
    (void)ApiRead::text(v);
    (void)ApiRead::nonEmptyText(v);
    (void)ApiRead::wholeNumber(v);
    (void)ApiRead::isTrue(v);
    (void)ApiRead::flag(v, true);
    (void)ProductsParse::decimal(v);
    (void)ProductsParse::integer(v);
    (void)ProductsParse::id(v);
    (void)ProductsParse::flag(v);
    if (v.isObject()) readObject(v.toObject(), depth);
    if (v.isArray())
        for (const QJsonValue& item : v.toArray()) readValue(item, depth + 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    const QJsonDocument doc = QJsonDocument::fromJson(bytes);
    if (doc.isObject()) readObject(doc.object(), 0);
    else if (doc.isArray()) readValue(doc.array(), 0);
    // A text value of any content, as a field would carry it.
    readValue(QJsonValue(QString::fromUtf8(bytes)), 0);
    return 0;
}
