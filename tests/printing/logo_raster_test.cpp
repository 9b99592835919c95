/*
 * Checks the path a shop logo takes from receipt HTML to printer bytes: finding the image address,
 * resolving it against the API base, flattening and scaling the picture, then encoding it into the
 * ESC/POS stream. The small helpers are tested directly, the rest through
 * EscPosReceiptBuilder::fromHtml with a fake downloader that counts its calls. Those counts are
 * how the tests tell a cached logo from a fresh download. The raster cache is shared by the whole
 * process, so the tests that look at it clear it first.
 */
#include "escpos_test_util.h"
#include "services/api/api_service.h"
#include "services/printing/escpos_receipt_builder.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using detail::extractLogoSrc;
using detail::flattenOnWhite;
using detail::resizeLogo;
using detail::resolveAssetUrl;

namespace {
// Encodes in memory, so a test body holds real PNG bytes, alpha included, and passes through the
// same decoding as a download.
QByteArray png(const QImage& image) {
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    image.save(&b, "PNG");
    return out;
}

// Answers every URL with the given bytes and counts the downloads.
struct FakeFetcher {
    QByteArray body;
    int calls = 0;
    QStringList urls;
    // The returned function keeps a pointer to this object, so the FakeFetcher must outlive the
    // build that uses it.
    ReceiptByteFetcher fetcher() {
        return [this](const QUrl& url, QObject*, std::function<void(std::optional<QByteArray>)> done) {
            ++calls;
            urls.append(url.toString());
            // Answers from the event loop, as a real download would, with a copy of the body taken
            // at call time. An empty body stands for a failed download and arrives as nullopt.
            QTimer::singleShot(0, [done, b = body] { done(b.isEmpty() ? std::nullopt : std::optional<QByteArray>(b)); });
        };
    }
};

std::optional<QByteArray> buildWithFetcher(const QString& html, int paper, FakeFetcher& f) {
    // Two layers: the outer optional stays empty until the callback has run, the inner one is the
    // builder's own answer and may be nullopt.
    std::optional<std::optional<QByteArray>> out;
    QObject ctx;
    EscPosReceiptBuilder::fromHtml(html, "https://api.example.test/", f.fetcher(), paper, &ctx,
                                   [&](std::optional<QByteArray> b) { out = b; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return out.has_value(); }, 2000));
    // A timeout also ends as nullopt, but the expectation above has then already failed the test.
    return out.value_or(std::nullopt);
}
} // namespace

TEST(ReceiptLogo, FindingAndResolvingTheAddress) {
    const QList<QPair<QString, std::optional<QString>>> cases{
        {R"(<img class="shop-logo" src=" https://cdn.test/l.png ">)", "https://cdn.test/l.png"},
        {R"(<img src='/storage/logo.png' class='logo'>)", "/storage/logo.png"},
        {R"(<img class="logo" src="data:image/png;base64,AAAA">)", std::nullopt},
        {R"(<img class="logo" src="/images/logo.png">)", std::nullopt},
        {R"(<img class="photo" src="https://x/p.png">)", std::nullopt},
        {R"(<img class="logo" src="/api/media.php?f=1">)", "/api/media.php?f=1"},
        // The class-first image is rejected; the src-first one is tried next.
        {R"(<img class="logo" src="data:x"><img src="https://x/b.png" class="logo">)", "https://x/b.png"},
    };
    // The rows show the rules: the address is trimmed, either attribute order and either quote
    // works, and data: addresses, /images/logo.png and images without a logo class give nothing.
    for (const auto& [html, src] : cases) EXPECT_EQ(extractLogoSrc(html), src) << html.toStdString();

    EXPECT_EQ(resolveAssetUrl("https://a/b.png", "https://api/"), "https://a/b.png");
    // An address without a scheme gets https, and the API base plays no part in it.
    EXPECT_EQ(resolveAssetUrl("//cdn/b.png", "https://api"), "https://cdn/b.png");
    // Slashes at the join collapse to one, whether the base ends in none, one or two.
    EXPECT_EQ(resolveAssetUrl("/storage/b.png", "https://api//"), "https://api/storage/b.png");
    EXPECT_EQ(resolveAssetUrl("storage/b.png", "https://api/"), "https://api/storage/b.png");
}

TEST(ReceiptLogo, FlattenAndResize) {
    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setPixel(0, 0, qRgba(0, 0, 0, 255));
    const QImage flat = flattenOnWhite(clear);
    EXPECT_EQ(flat.format(), QImage::Format_RGB888);
    // Qt::transparent is black with alpha 0, so merely dropping the alpha channel would print this
    // pixel black; it has to be blended onto white.
    EXPECT_EQ(flat.pixel(1, 1), qRgb(255, 255, 255));
    EXPECT_EQ(flat.pixel(0, 0), qRgb(0, 0, 0));

    struct Case {
        QSize in;
        int paper;
        QSize out;
    };
    // The sizes imply a box of 340 x 220 at 80 mm and 260 x 180 at 58 mm, with the aspect ratio
    // kept and no enlarging: 200 x 400 at 80 mm is bound by height, 220 / 400 = 0.55, so 110 wide.
    // In the last row 2 * 0.34 would be under one dot, yet a height of 2 is expected.
    for (const Case& c : QList<Case>{{{1000, 500}, 80, {340, 170}}, {{200, 400}, 80, {110, 220}}, {{300, 100}, 80, {300, 100}},
                                     {{1000, 500}, 58, {260, 130}}, {{200, 400}, 58, {90, 180}}, {{1000, 2}, 80, {340, 2}}}) {
        QImage img(c.in, QImage::Format_RGB888);
        img.fill(Qt::white);
        EXPECT_EQ(resizeLogo(img, c.paper).size(), c.out) << c.in.width() << "x" << c.in.height() << " @" << c.paper;
    }
}

TEST(ReceiptLogo, TinyLogoThroughTheRasterPathAndTheCache) {
    // An entry left by another test would throw off both the download count and the cache size
    // below.
    EscPosReceiptBuilder::clearLogoRasterCache();
    // 8 x 2 logo: left half black, the rest transparent (prints white).
    QImage logo(8, 2, QImage::Format_ARGB32);
    logo.fill(Qt::transparent);
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 2; ++y) logo.setPixel(x, y, qRgba(0, 0, 0, 255));
    FakeFetcher f;
    f.body = png(logo);
    const QString html = R"(<img class="logo" src="/storage/l.png"><div class="title">Shop</div>)";
    const auto bytes = buildWithFetcher(html, 80, f);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(f.urls, QStringList{"https://api.example.test/storage/l.png"});
    // After the blank line: centred, line spacing 0, one 24-dot band of 8 columns, default spacing, feed 1.
    QString columns;
    // Each column is three bytes, top dot in the highest bit. The logo is two dots high, so a
    // black column is 1100 0000 = C0 followed by two empty bytes.
    for (int x = 0; x < 8; ++x) columns += x < 4 ? " C0 00 00" : " 00 00 00";
    const QByteArray expected = hexBytes("1B 40 1B 74 10 1B 24 00 00 1C 2E 1B 74 10 0A 1B 61 31 1C 2E 1B 74 10 1B 33 00 1B 2A 21 08 00" +
                                         columns + " 0A 1B 32 1B 64 01");
    EXPECT_BYTES(bytes->left(expected.size()), expected);
    // The centred title right after needs no justification command: the printer is already centred.
    EXPECT_TRUE(bytes->mid(expected.size()).startsWith(hexBytes("1B 24 00 00 1B 45 01 1D 21 01 1C 2E 1B 74 10 'Shop'")));

    // The second print uses the cache; the other paper profile converts again.
    EXPECT_EQ(buildWithFetcher(html, 80, f), bytes);
    EXPECT_EQ(f.calls, 1);
    buildWithFetcher(html, 58, f);
    EXPECT_EQ(f.calls, 2);
    EXPECT_EQ(EscPosReceiptBuilder::logoRasterCacheSize(), 2);
    // Clearing the tenant caches must reach the raster cache as well, since both paper profiles
    // hold this shop's picture.
    ApiService::instance().clearTenantCaches();
    EXPECT_EQ(EscPosReceiptBuilder::logoRasterCacheSize(), 0) << "the next user never sees this shop's logo";

    // The raster form, as the image fallback encodes it.
    const QByteArray raster = EscPosCommandBuilder(80).rasterImage(flattenOnWhite(logo));
    // After the 1D 76 30 00 header come the width in bytes (01 00) and the height in dots (02 00),
    // then one byte per row: four black dots and four white are 1111 0000 = F0.
    EXPECT_BYTES(raster, hexBytes("1B 61 31 1C 2E 1B 74 10 1D 76 30 00 01 00 02 00 F0 F0"));
}

TEST(ReceiptLogo, UnusableLogosAreLeftOut) {
    EscPosReceiptBuilder::clearLogoRasterCache();
    const QString html = R"(<img class="logo" src="https://x/l.png"><div class="title">Shop</div>)";
    // The reference is the same HTML built without a fetcher, so a refused logo must leave no
    // trace in the bytes, not even a blank band.
    const QByteArray plain = *EscPosReceiptBuilder::build(html, 80);
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::black);
    for (const QByteArray& body : {QByteArray("<html>login</html>"), png(one), QByteArray(), QByteArray(3 * 1024 * 1024, 'x')}) {
        FakeFetcher f;
        f.body = body;
        EXPECT_EQ(buildWithFetcher(html, 80, f), plain);
        // All bodies share one address, so if a failure were remembered, the next round would
        // count 0 downloads here.
        EXPECT_EQ(f.calls, 1);
    }
    EXPECT_EQ(EscPosReceiptBuilder::logoRasterCacheSize(), 0) << "failures are not cached";
}
