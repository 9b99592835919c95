// A streamed answer compressed as the backend sends it to a client that takes
// gzip: runs deflated apart still make one member, whatever the pieces.
#include "http_gzip.h"

#include <QByteArray>
#include <algorithm>
#include <optional>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// The member inflated; none when it is not one whole gzip member ending the bytes.
std::optional<QByteArray> gunzip(const QByteArray& packed) {
    z_stream zs{};
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK) return std::nullopt;
    QByteArray text;
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    zs.avail_in = uInt(packed.size());
    int r = Z_OK;
    while (r == Z_OK) {
        char out[65536];
        zs.next_out = reinterpret_cast<Bytef*>(out);
        zs.avail_out = sizeof out;
        r = inflate(&zs, Z_NO_FLUSH);
        text.append(out, qsizetype(sizeof out - zs.avail_out));
    }
    const bool whole = r == Z_STREAM_END && zs.avail_in == 0;
    inflateEnd(&zs);
    return whole ? std::optional(text) : std::nullopt;
}

} // namespace

TEST(HttpGzip, AcceptEncodingValues) {
    const struct {
        const char* value;
        bool gzip;
    } cases[] = {
        {"gzip", true},           {"gzip, deflate, br", true}, {"deflate, GZIP", true}, {"br;q=1.0, gzip;q=0.5", true},
        {"*", true},              {"gzip;q=0", false},         {"gzip; q=0.0", false}, {"identity", false},
        {"", false},              {"deflate, br", false},      {"x-gzip", false},      {"*;q=0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(http_gzip::accepts(c.value), c.gzip) << c.value;
}

TEST(HttpGzip, PiecesOfAnySizeMakeOneMemberOfTheWholeText) {
    // Text over several runs, given in uneven pieces, some tiny and one larger than a run.
    QByteArray text;
    for (int i = 0; i < 40000; ++i) text += "{\"id\":" + QByteArray::number(i) + ",\"name\":\"Café n°" + QByteArray::number(i * 7919 % 10007) + "\"},";
    ASSERT_GT(text.size(), 3 * http_gzip::PieceStream::kRunBytes);
    const qsizetype sizes[] = {1, 7, 300 * 1024, 3, 64 * 1024, 1024 * 1024, 13};
    QByteArray packed;
    int pieces = 0;
    {
        http_gzip::PieceStream stream([&](QByteArrayView piece) {
            packed += piece;
            ++pieces;
        });
        qsizetype at = 0;
        for (int i = 0; at < text.size(); ++i) {
            const qsizetype n = std::min(sizes[i % std::size(sizes)], text.size() - at);
            stream.write(QByteArrayView(text).sliced(at, n));
            at += n;
        }
        stream.finish();
    }
    EXPECT_GT(pieces, 3) << "one piece per run";
    EXPECT_LT(packed.size(), text.size() / 3);
    const auto back = gunzip(packed);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == text);

    // Nothing written: still one valid, empty member.
    EXPECT_EQ(gunzip(http_gzip::compress({})).value_or("not gzip"), QByteArray());
    EXPECT_EQ(gunzip(http_gzip::compress("{\"success\":true}")).value_or(QByteArray()), QByteArray("{\"success\":true}"));
}
