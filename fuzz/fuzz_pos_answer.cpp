// The point-of-sale answer decoder over any bytes: the catalogue it builds is
// then searched and read as the screen does. The same bytes are also taken
// as a compressed answer, inflated in pieces as they would arrive.
#include "fuzz_input.h"
#include "services/api/api_gzip_inflater.h"
#include "services/pos/pos_catalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = fuzzBytes(data, size);
    {
        ApiGzipInflater inflater;
        PosAnswerReader reader(4, {});
        for (qsizetype at = 0; at < bytes.size(); at += 97)
            if (!inflater.feed(bytes.mid(at, 97), [&reader](const QByteArray& text) { reader.feed(text); })) break;
        if (inflater.complete()) (void)reader.finish();
    }
    int early = 0;
    const auto parts = posDecodeAnswer(bytes, 4, [&early](const PosProductList& rows) { early += rows.size(); });
    if (!parts || !parts->products) return 0;
    const PosProductList& list = *parts->products;
    for (int i = 0; i < list.size() && i < 64; ++i) {
        (void)list.record(i);
        const QJsonObject product = list.at(i);
        (void)list.indexOfId(product.value(QStringLiteral("id")).toInteger());
    }
    // Lookups with texts taken from the input itself.
    const QString text = QString::fromUtf8(bytes.left(64));
    for (const QString& q : {text, text.trimmed().toLower(), QStringLiteral("1"), QString()}) {
        (void)list.findExact(q, q);
        (void)list.findFuzzy(q, q);
        (void)list.filter(q, std::nullopt);
        (void)list.filter(q, 1);
    }
    return 0;
}
