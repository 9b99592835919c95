// The test backend's list pages and dashboard at a given size, in-process
// (no HTTP: the routes as the server runs them). For each size the demo
// enterprise is seeded with that many products, customers and sales (and the
// sales' invoices and journal entries). Then for every list:
//   - the first opening: the store opened again on a new connection, as a
//     restarted backend has it (no figures kept in memory, SQLite's caches
//     and statements cold), and the list's first page asked once;
//   - the first page and the second page 100 times each (p50, p99), as a user
//     opening a list again and scrolling it;
//   - the first page again after one stock row is written (as after a sale);
//   - a search's first page, for words matching few rows and none;
// and the dashboard the same way: its first opening on a new connection, then
// 20 more (p50, p99).
// With --http each request goes over loopback HTTP to the server as the
// backend runs it (its HTTP layer and threads), read by a network client in
// the same process: the figures a client sees, its own reading included.
//
// With --dashboard only the dashboard is timed, and once more after a sale's
// rows are written (its stock and the sale), as a manager opens it between sales.
//
//   bench_backend_lists [sizes...] [--http] [--dashboard]     (default 1000 10000 100000)
#include "backend_server.h"
#include "bench_seed.h"
#include "test_backend/contract_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextStream>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

double msOf(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

QString figure(double ms, int width, int decimals = 2) { return QString::number(ms, 'f', decimals).rightJustified(width); }

// A GET over HTTP, waited for; its status.
int httpGet(QNetworkAccessManager& nam, quint16 port, const QString& file, const QUrlQuery& query, const QString& session) {
    QUrl url(QStringLiteral("http://127.0.0.1:%1/api/%2.php").arg(port).arg(file));
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setRawHeader("Cookie", "PHPSESSID=" + session.toLatin1());
    const std::unique_ptr<QNetworkReply> reply(nam.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();
    reply->readAll();
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

void runSize(int n, bool http, bool dashboardOnly) {
    ContractBackend b;
    if (!b.ready) {
        out() << "backend failed: " << b.failure << Qt::endl;
        return;
    }
    std::unique_ptr<BackendServer> server;
    QNetworkAccessManager nam;
    quint16 port = 0;
    if (http) {
        server = std::make_unique<BackendServer>(b.ctx, false);
        port = server->listen(0);
    }
    const auto get = [&](const QString& file, const QUrlQuery& query) {
        if (http) httpGet(nam, port, file, query, b.ownOwner);
        else b.call("GET", file, query, b.ownOwner);
    };
    QString error;
    const double seedMs = msOf([&] {
        if (!seedBenchmarkData(b.ctx.db, BenchSeedCounts{n, n, n}, &error)) out() << "seeding failed: " << error << Qt::endl;
    });
    out() << "== " << n << " products, customers and sales (seeded in " << qRound(seedMs) << " ms)" << (http ? ", over HTTP" : "")
          << Qt::endl;
    out() << "  list        first opening   page 1 p50    p99   page 2 p50    p99   page 1 after a stock write (ms)" << Qt::endl;
    const auto reopen = [&] {
        if (!b.reopen()) out() << "reopening failed: " << b.failure << Qt::endl;
    };
    const auto times = [&](int count, const std::function<void()>& work) {
        std::vector<double> v;
        for (int i = 0; i < count; ++i) v.push_back(msOf(work));
        return v;
    };
    for (const char* file : {"stock", "products", "customers", "sales", "invoices"}) {
        if (dashboardOnly) break;
        const QString f = QString::fromLatin1(file);
        const auto page = [&](const char* number) {
            return [&, number] { get(f, QUrlQuery{{"page", number}, {"stats", "1"}}); };
        };
        reopen();
        const double cold = msOf(page("1"));
        const std::vector<double> first = times(100, page("1"));
        const std::vector<double> next = times(100, page("2"));
        b.ctx.db.run(QStringLiteral("UPDATE product_stock SET quantity = quantity + 1 WHERE rowid = (SELECT MIN(rowid) FROM product_stock)"));
        const double afterWrite = msOf(page("1"));
        out() << "  " << f.leftJustified(12) << figure(cold, 13, 1) << figure(percentile(first, 0.5), 13) << figure(percentile(first, 0.99), 7)
              << figure(percentile(next, 0.5), 13) << figure(percentile(next, 0.99), 7) << figure(afterWrite, 12, 1) << Qt::endl;
    }
    // A search typed in a list: its first page (and its count) for a word that
    // matches few rows, one with an accent, and one that matches none, so that
    // every row's text is compared (goal: as a page costs).
    out() << "  search, page 1 (ms: p50 / p99 of 20)      \"cafe\"          \"Démo\"          \"zqxw\"" << Qt::endl;
    for (const char* file : {"stock", "products", "customers", "sales", "invoices"}) {
        if (dashboardOnly) break;
        const QString f = QString::fromLatin1(file);
        out() << "  " << f.leftJustified(36);
        for (const QString& word : {QStringLiteral("cafe"), QStringLiteral("D\u00e9mo"), QStringLiteral("zqxw")}) {
            const std::vector<double> v = times(20, [&] { get(f, QUrlQuery{{"page", "1"}, {"q", word}}); });
            out() << figure(percentile(v, 0.5), 8) << " /" << figure(percentile(v, 0.99), 7);
        }
        out() << Qt::endl;
    }
    reopen();
    const double cold = msOf([&] { get(QStringLiteral("dashboard"), {}); });
    const std::vector<double> warm = times(20, [&] { get(QStringLiteral("dashboard"), {}); });
    out() << "  dashboard: first opening " << QString::number(cold, 'f', 1) << " ms, then p50 " << QString::number(percentile(warm, 0.5), 'f', 2)
          << " ms, p99 " << QString::number(percentile(warm, 0.99), 'f', 2) << " ms" << Qt::endl;
    if (!dashboardOnly) return;
    // A sale between two openings writes its stock and its row: what the
    // dashboard keeps over those tables is computed again.
    std::vector<double> afterSale;
    for (int i = 0; i < 20; ++i) {
        b.ctx.db.run(QStringLiteral("UPDATE product_stock SET quantity = quantity + 1 WHERE rowid = (SELECT MIN(rowid) FROM product_stock)"));
        b.ctx.db.run(QStringLiteral("UPDATE sales SET total = total + 1 WHERE id = (SELECT MAX(id) FROM sales)"));
        afterSale.push_back(msOf([&] { get(QStringLiteral("dashboard"), {}); }));
    }
    out() << "  dashboard after a sale: p50 " << QString::number(percentile(afterSale, 0.5), 'f', 2) << " ms, p99 "
          << QString::number(percentile(afterSale, 0.99), 'f', 2) << " ms" << Qt::endl;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (const QString& a : app.arguments().mid(1))
        if (a.toInt() > 0) sizes << a.toInt();
    if (sizes.isEmpty()) sizes = {1000, 10000, 100000};
    const bool http = app.arguments().contains(QStringLiteral("--http"));
    // The server's line per request would be most of what is printed.
    if (http) QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
    const bool dashboardOnly = app.arguments().contains(QStringLiteral("--dashboard"));
    for (int n : sizes) runSize(n, http, dashboardOnly);
    return 0;
}
