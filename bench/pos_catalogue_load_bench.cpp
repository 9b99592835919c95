// The till's whole catalogue from the test backend (its own process, seeded
// with that many products), cut where its time goes:
//   - wire: a bare socket asks for pos-data and drops what comes: the time to
//     the answer's first byte (the backend's queries before its first piece),
//     to its last (its JSON writing and the transfer, overlapped) and the
//     bytes on the wire, plain and with "Accept-Encoding: gzip";
//   - client transport: the same through Qt's network stack as the client
//     sends it (and inflates it), bytes dropped;
//   - decode: the answer's bytes, all there, read into the catalogue (the
//     parse and the model build of posDecodeAnswer: this thread finds the
//     products, the reader's workers decode them);
//   - fetch: PosApi::fetchPosData from the call to the PosData handed to the
//     UI thread, with the UI thread's longest stall meanwhile.
//
//   build-bench/bin/bench_pos_catalogue_load [sizes...] [--rounds R]
//   (default 10000 100000, 5 rounds; medians, worst in brackets)
//   build-bench/bin/bench_pos_catalogue_load --answer FILE [--rounds R]
//   decodes a saved answer only, with no backend (to profile the decode)
#include "bench_backend.h"
#include "bench_support.h"

#include "services/api/api_service.h"
#include "services/api/pos_api.h"
#include "services/pos/pos_catalogue.h"
#include "services/secure_session_storage.h"
#include "core/prefs/preferences.h"

#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTextStream>
#include <optional>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

struct CatalogueLoadTimes {
    double firstByteMs = -1;
    double lastByteMs = -1;
    qint64 bytes = 0;
};

QString figure(const std::vector<double>& v) {
    return QStringLiteral("%1 ms (%2)").arg(benchMedian(v), 0, 'f', 1).arg(benchWorst(v), 0, 'f', 1);
}

// The request written by hand; the answer's bytes counted as they arrive
// (its head and chunk lines included) until the chunked body's last chunk.
CatalogueLoadTimes overSocket(quint16 port, const QString& cookie, bool gzip) {
    CatalogueLoadTimes t;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000)) return t;
    QByteArray request = "GET /api/pos-data.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nCookie: " +
                         cookie.toUtf8() + "\r\n";
    if (gzip) request += "Accept-Encoding: gzip\r\n";
    request += "Connection: close\r\n\r\n";
    const auto start = BenchClock::now();
    socket.write(request);
    QByteArray tail;
    for (;;) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(30000)) break;
        const QByteArray piece = socket.readAll();
        if (piece.isEmpty()) continue;
        if (t.firstByteMs < 0) t.firstByteMs = benchMsSince(start);
        t.bytes += piece.size();
        tail = (tail + piece).right(16);
        if (tail.endsWith("\r\n0\r\n\r\n")) break;
    }
    t.lastByteMs = benchMsSince(start);
    return t;
}

// Through Qt's network stack as the client's requests go (it asks for a
// compressed answer and inflates it itself); the bytes dropped.
CatalogueLoadTimes overQt(QNetworkAccessManager& nam, quint16 port, const QString& cookie, QByteArray* keep = nullptr) {
    CatalogueLoadTimes t;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/pos-data.php").arg(port)));
    request.setRawHeader("Cookie", cookie.toUtf8());
    request.setRawHeader("Content-Type", "application/json");
    const auto start = BenchClock::now();
    QNetworkReply* reply = nam.get(request);
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray piece = reply->readAll();
        if (t.firstByteMs < 0) t.firstByteMs = benchMsSince(start);
        t.bytes += piece.size();
        if (keep) *keep += piece;
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    t.lastByteMs = benchMsSince(start);
    reply->deleteLater();
    return t;
}

bool signIn() {
    ApiService::resetForTesting();
    SecureSessionStorage::instance().resetForTesting();
    std::optional<bool> done;
    ApiService::instance().login(QStringLiteral("manager@demo.corvanta.test"), QStringLiteral("demo-corvanta"), {}, nullptr,
                                 [&](const ApiLoginResult&) { done = ApiService::instance().hasSessionCookie(); });
    benchWaitUntil([&] { return done.has_value(); }, 30000);
    return done.value_or(false);
}

void runSize(const QString& dataDir, int n, int rounds) {
    BenchTestBackend backend(dataDir, n);
    if (!backend.port) return;
    qputenv("CORVANTA_API_BASE_URL", "http://127.0.0.1:" + QByteArray::number(backend.port));
    if (!signIn()) {
        out() << "signing in failed at " << n << Qt::endl;
        return;
    }
    const QString cookie = ApiService::instance().cookie().value_or(QString());
    out() << "== " << n << " products (" << backend.seedLine << "), " << rounds << " rounds: medians, worst in brackets"
          << Qt::endl;
    QNetworkAccessManager nam;
    QByteArray answer;
    overQt(nam, backend.port, cookie, &answer); // warms the backend's caches; keeps one answer for the decode
    for (const bool gzip : {false, true}) {
        std::vector<double> first, last;
        qint64 bytes = 0;
        for (int r = 0; r < rounds; ++r) {
            const CatalogueLoadTimes t = overSocket(backend.port, cookie, gzip);
            first.push_back(t.firstByteMs);
            last.push_back(t.lastByteMs);
            bytes = t.bytes;
        }
        out() << "  wire" << (gzip ? ", gzip asked " : ", plain      ") << " first byte " << figure(first) << ", last byte "
              << figure(last) << ", " << QString::number(bytes / 1e6, 'f', 1) << " MB on the wire" << Qt::endl;
    }
    {
        std::vector<double> first, last;
        for (int r = 0; r < rounds; ++r) {
            const CatalogueLoadTimes t = overQt(nam, backend.port, cookie);
            first.push_back(t.firstByteMs);
            last.push_back(t.lastByteMs);
        }
        out() << "  Qt's network stack, inflating on this thread: first byte " << figure(first) << ", last byte " << figure(last) << ", "
              << QString::number(answer.size() / 1e6, 'f', 1) << " MB of JSON" << Qt::endl;
    }
    {
        std::vector<double> ms;
        for (int r = 0; r < rounds; ++r) {
            const auto start = BenchClock::now();
            const auto parts = posDecodeAnswer(answer, 0, {});
            ms.push_back(benchMsSince(start));
            if (!parts || !parts->products || parts->products->size() == 0) out() << "  the answer did not decode" << Qt::endl;
        }
        out() << "  decode, all bytes there  " << figure(ms) << Qt::endl;
    }
    {
        std::vector<double> ms, firstRows, stalls;
        for (int r = 0; r < rounds; ++r) {
            BenchStallMeter stall;
            std::optional<PosData> data;
            bool done = false;
            double firstMs = -1;
            stall.start();
            const auto start = BenchClock::now();
            PosApi::fetchPosData(std::nullopt, nullptr, [&](std::optional<PosData> d) {
                data = std::move(d);
                done = true;
            }, [&](const PosProductList&) {
                if (firstMs < 0) firstMs = benchMsSince(start);
            });
            benchWaitUntil([&] { return done; }, 60000);
            ms.push_back(benchMsSince(start));
            firstRows.push_back(firstMs);
            stall.stop();
            stalls.push_back(stall.longest);
            if (!data || data->products.size() == 0) out() << "  the fetch failed" << Qt::endl;
            data.reset();
        }
        out() << "  fetchPosData (the till's read; goal of the tap to the whole catalogue searchable: <= 1.0 s)  first rows " << figure(firstRows) << ", whole catalogue " << figure(ms)
              << "; longest UI stall " << figure(stalls) << " (goal: <= 16.7 ms)" << Qt::endl;
    }
}

// A saved answer decoded on this thread, the way the till reads it: fed in
// pieces as they arrive.
int decodeSaved(const QString& path, int rounds) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return 1;
    const QByteArray answer = f.readAll();
    std::vector<double> ms, kept;
    for (int r = 0; r < rounds; ++r) {
        malloc_trim(0);
        const double before = benchMemoryMiB("VmRSS:");
        const auto start = BenchClock::now();
        std::optional<PosAnswerParts> parts;
        {
            PosAnswerReader reader(0, {});
            constexpr qsizetype kPiece = qsizetype(1) << 20;
            for (qsizetype at = 0; at < answer.size(); at += kPiece) reader.feed(answer.mid(at, kPiece));
            parts = reader.finish();
        }
        ms.push_back(benchMsSince(start));
        if (!parts || !parts->products || parts->products->size() == 0) {
            out() << "  the answer did not decode" << Qt::endl;
            return 1;
        }
        malloc_trim(0);
        kept.push_back(benchMemoryMiB("VmRSS:") - before);
    }
    out() << "decode of " << QString::number(answer.size() / 1e6, 'f', 1) << " MB in pieces: " << figure(ms)
          << "; the catalogue holds " << QString::number(benchMedian(kept), 'f', 1) << " MiB resident" << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    BenchApp app(argc, argv);
    QList<int> sizes;
    int rounds = 5;
    QString dataDir, answerFile;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size()) rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--data") && i + 1 < args.size()) dataDir = args[++i];
        else if (args[i] == QLatin1String("--answer") && i + 1 < args.size()) answerFile = args[++i];
        else if (args[i].toInt() > 0) sizes << args[i].toInt();
    }
    if (!answerFile.isEmpty()) return decodeSaved(answerFile, rounds);
    if (sizes.isEmpty()) sizes = {10000, 100000};
    std::sort(sizes.begin(), sizes.end());
    QTemporaryDir prefs, data;
    Preferences::instance().resetForTesting(prefs.path());
    SecureSessionStorage::instance().useInMemoryStoreForTesting();
    // --data keeps the seeded stores between runs (seeding 100,000 takes a
    // while), one folder per size.
    for (int n : sizes) {
        const QString dir = (dataDir.isEmpty() ? data.path() : dataDir) + QStringLiteral("/%1").arg(n);
        QDir().mkpath(dir);
        runSize(dir, n, rounds);
    }
    return 0;
}
