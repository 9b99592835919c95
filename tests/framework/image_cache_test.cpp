// The shared picture cache downloads with the session from the backend's own
// host only, once per address.
#include "api/api_fixture.h"
#include "app/kit/image_cache.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>

namespace {
// The one test here drives the process-wide KitImageCache against the fixture's fake backend and
// judges it by the requests the backend counted. A first pixmap() call returns null and starts the
// download, the ready signal tells when the picture is there, and later calls return it. The
// instance outlives a single test, so it is emptied before the first call.
class ImageCacheTest : public ApiFixture {};

// The PNG is encoded in memory. save() is told the format because a buffer has no file name to
// take it from.
QByteArray imageCachePng() {
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}
} // namespace

TEST_F(ImageCacheTest, DownloadsOnceWithTheSessionAndNeverFromAnotherHost) {
    withStoredCookie("PHPSESSID=pic");
    restartClient();
    KitImageCache::instance().clear();
    backend.on("GET", "/api/media.php", FakeResponse::raw(imageCachePng(), "image/png"));
    const QString url = base() + "/api/media.php?path=storage/uploads/logo.png";
    // The spy exists before the first pixmap() call, so the signal cannot fire unseen.
    QSignalSpy ready(&KitImageCache::instance(), &KitImageCache::ready);
    EXPECT_EQ(KitImageCache::instance().pixmap(url), nullptr);
    EXPECT_EQ(KitImageCache::instance().pixmap(url), nullptr) << "still under way: no second download";
    ASSERT_TRUE(ready.wait(5000));
    ASSERT_NE(KitImageCache::instance().pixmap(url), nullptr);
    EXPECT_EQ(KitImageCache::instance().pixmap(url)->width(), 4);
    ASSERT_EQ(backend.countOf("/api/media.php"), 1);
    EXPECT_TRUE(backend.requestsTo("/api/media.php")[0].header("cookie").contains("PHPSESSID=pic"));

    // Another host: a placeholder for good, nothing sent anywhere.
    const QString foreign = QStringLiteral("http://pictures.example.test/logo.png");
    EXPECT_EQ(KitImageCache::instance().pixmap(foreign), nullptr);
    EXPECT_TRUE(KitImageCache::instance().hasFailed(foreign));
    // Sign-out clears tenant pictures.
    ApiService::instance().clearTenantCaches();
    EXPECT_EQ(KitImageCache::instance().pixmap(url), nullptr);
}
