// The till's catalogue is a streamed answer that takes a second at a large
// size. Sent over HTTP while it is being made, other requests (a sale, a
// stock write) are answered at once rather than after it, and the catalogue
// still arrives whole with the bytes it has in-process, compressed or not.
// Here the stream is held after its products until the test lets it go (or a
// few seconds have passed), as a large catalogue holds it.
#include "backend_server.h"
#include "contract_backend.h"
#include "support/gtest_qtry.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSemaphore>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int kHeldMs = 8000;

class StreamedAnswer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(backend.ready) << backend.failure.toStdString();
        manager = backend.sessionOf(QString::fromLatin1(demo::kManagerEmail));
        // The real catalogue, held after the piece that holds its products while `hold` is on.
        const RouteHandler real = backend.ctx.routes.value(QStringLiteral("pos-data"));
        backend.ctx.routes.insert(QStringLiteral("pos-data"), [real, s = state](BackendContext& c, const ApiRequest& r) {
            ApiReply reply = real(c, r);
            const auto inner = reply.stream;
            if (!inner || !s->hold.exchange(false)) return reply;
            reply.stream = [inner, s](Database& db, const ApiReply::BodyWriter& write) {
                const std::shared_ptr<void> ended(nullptr, [s](void*) { s->ended.store(true); });
                int pieces = 0;
                inner(db, [&](QByteArrayView piece) {
                    write(piece);
                    if (++pieces == 2) {
                        s->held.store(true);
                        s->release.tryAcquire(1, kHeldMs);
                    }
                });
                s->madeWhole.store(true);
            };
            return reply;
        });
        server = std::make_unique<BackendServer>(backend.ctx, false);
        port = server->listen(0);
        ASSERT_NE(port, 0);
    }

    QNetworkRequest request(const QString& file, const QByteArray& encoding = {}) const {
        QNetworkRequest r(QUrl(QStringLiteral("http://127.0.0.1:%1/api/%2.php").arg(port).arg(file)));
        r.setRawHeader("Cookie", "PHPSESSID=" + manager.toLatin1());
        r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        if (!encoding.isEmpty()) r.setRawHeader("Accept-Encoding", encoding);
        return r;
    }
    // The catalogue's bytes as the route makes them in-process.
    QByteArray catalogueInProcess() {
        ApiRequest r;
        r.method = "GET";
        r.file = QStringLiteral("pos-data");
        r.headers.insert("cookie", "PHPSESSID=" + manager.toLatin1());
        return backend.ctx.routes.value(r.file)(backend.ctx, r).wholeBody(backend.ctx.db);
    }
    // The next catalogue asked for over HTTP is held.
    void holdTheNext() {
        state->held.store(false);
        state->ended.store(false);
        state->madeWhole.store(false);
        state->hold.store(true);
    }

    struct HoldState {
        std::atomic_bool hold{false};
        std::atomic_bool held{false};
        std::atomic_bool madeWhole{false};
        std::atomic_bool ended{false};
        QSemaphore release;
    };
    ContractBackend backend;
    QString manager;
    std::shared_ptr<HoldState> state = std::make_shared<HoldState>();
    std::unique_ptr<BackendServer> server;
    quint16 port = 0;
    QNetworkAccessManager nam;
};

TEST_F(StreamedAnswer, ARequestSentWhileTheCatalogueStreamsIsAnsweredBeforeItEnds) {
    const qint64 product = backend.call("GET", QStringLiteral("pos-data"), {}, manager).data().value("products")[0]["id"].toInteger();
    ASSERT_GT(product, 0);
    // Compressed (the network layer's own gzip, inflated on arrival) and not.
    for (const QByteArray encoding : {QByteArray(), QByteArray("identity")}) {
        SCOPED_TRACE(encoding.isEmpty() ? "gzip" : "identity");
        const QByteArray expected = catalogueInProcess();
        holdTheNext();
        std::unique_ptr<QNetworkReply> catalogue(nam.get(request(QStringLiteral("pos-data"), encoding)));
        QTRY_VERIFY_WITH_TIMEOUT(state->held.load(), 10000);
        // A write and a read, each on a connection of its own, while the catalogue is held.
        const QJsonObject adjust{{"product_id", product}, {"mode", "add"}, {"value", 1}, {"reason", ""}, {"shop_id", 1}};
        std::unique_ptr<QNetworkReply> write(nam.post(request(QStringLiteral("stock-adjust")), QJsonDocument(adjust).toJson()));
        std::unique_ptr<QNetworkReply> read(nam.get(request(QStringLiteral("auth-me"))));
        QTRY_VERIFY_WITH_TIMEOUT(write->isFinished() && read->isFinished(), kHeldMs + 4000);
        EXPECT_FALSE(catalogue->isFinished()) << "answered only once the catalogue had ended";
        EXPECT_FALSE(state->madeWhole.load());
        EXPECT_EQ(write->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << write->readAll().toStdString();
        EXPECT_EQ(read->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);

        state->release.release();
        QTRY_VERIFY_WITH_TIMEOUT(catalogue->isFinished(), 10000);
        EXPECT_EQ(catalogue->error(), QNetworkReply::NoError) << catalogue->errorString().toStdString();
        // Its reads were made before the write: the bytes are those of the store before it.
        const QByteArray body = catalogue->readAll();
        EXPECT_EQ(body.size(), expected.size());
        EXPECT_TRUE(body == expected);
    }
}

// A client that goes away while its catalogue is made stops it: the rest is
// not made for nobody, and the server goes on answering.
TEST_F(StreamedAnswer, AClientThatGoesAwayStopsItsStream) {
    holdTheNext();
    std::unique_ptr<QNetworkReply> catalogue(nam.get(request(QStringLiteral("pos-data"), "identity")));
    QTRY_VERIFY_WITH_TIMEOUT(state->held.load(), 10000);
    catalogue->abort();
    // Answered meanwhile; by then the server has seen the first connection close.
    std::unique_ptr<QNetworkReply> read(nam.get(request(QStringLiteral("auth-me"))));
    QTRY_VERIFY_WITH_TIMEOUT(read->isFinished(), 10000);
    EXPECT_EQ(read->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    state->release.release();
    QTRY_VERIFY_WITH_TIMEOUT(state->ended.load(), 10000);
    EXPECT_FALSE(state->madeWhole.load()) << "the rest was made for a client that had gone";
}

} // namespace
