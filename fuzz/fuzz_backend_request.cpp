// The test backend's reading of a request over any bytes: the query, the
// headers, the cookie and the JSON body, and every reader a route applies to
// what they hold (the tolerant wire readers and the strict number reader).
// Input: a request line "GET /api/x.php?<query>", header lines, an empty
// line, then the body, as the server hands the parts over.
#include "checked_number.h"
#include "fuzz_input.h"
#include "http_types.h"

#include <QUrlQuery>

namespace {
void readValue(const QJsonValue& v, int depth) {
    if (depth > 32) return;
    (void)wire::integer(v, 7);
    (void)wire::number(v, 7.5);
    (void)wire::checkedNumber(v, 1);
    (void)wire::flag(v, true);
    (void)wire::text(v);
    (void)wire::readNumber(v);
    (void)wire::readNumber(v, wire::NumberRange::wholeBetween(0, 100));
    (void)wire::readNumber(v, wire::NumberRange::between(-0.5, 0.5));
    (void)wire::readInteger(v, 1, qint64(1) << 53);
    (void)wire::readInteger(v, -(qint64(1) << 53), 0);
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) readValue(it.value(), depth + 1);
    } else if (v.isArray()) {
        for (const QJsonValue& item : v.toArray()) readValue(item, depth + 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    ApiRequest req;
    const qsizetype headEnd = bytes.indexOf("\n\n");
    const QByteArray head = headEnd < 0 ? bytes : bytes.left(headEnd);
    req.body = headEnd < 0 ? QByteArray() : bytes.mid(headEnd + 2);
    const QList<QByteArray> lines = head.split('\n');
    const QByteArray requestLine = lines.value(0);
    const qsizetype space = requestLine.indexOf(' ');
    req.method = space < 0 ? requestLine : requestLine.left(space);
    const QByteArray target = space < 0 ? QByteArray() : requestLine.mid(space + 1);
    const qsizetype mark = target.indexOf('?');
    req.file = QString::fromUtf8(mark < 0 ? target : target.left(mark));
    req.query = QUrlQuery(QString::fromUtf8(mark < 0 ? QByteArray() : target.mid(mark + 1)));
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) req.headers.insert(lines[i].left(colon).toLower(), lines[i].mid(colon + 1).trimmed());
    }

    for (const auto& item : req.query.queryItems(QUrl::FullyEncoded)) {
        const QString value = req.queryValue(item.first);
        (void)req.hasQuery(item.first);
        readValue(QJsonValue(value), 0);
    }
    for (auto it = req.headers.cbegin(); it != req.headers.cend(); ++it) {
        (void)wire::readCount(it.value(), qint64(1) << 40);
        (void)req.header(it.key());
    }
    (void)req.cookie(QStringLiteral("PHPSESSID"));
    (void)req.cookie(QString::fromUtf8(req.header("x-cookie-name")));
    if (req.bodyIsValidJson()) readValue(req.json(), 0);
    (void)req.json();
    return 0;
}
