// The test backend's list pages and dashboard at a given size, in-process
// (no HTTP: the routes as the server runs them). For each size the demo
// enterprise is seeded with that many products, customers and sales (and the
// sales' invoices and journal entries), then for every list: the first page
// with its figures computed afresh, and the second page 100 times (p50, p99),
// as a user opening a list and scrolling it, then the first page again after
// one stock row is written; and the dashboard's answer.
//
//   bench_backend_lists [sizes...]     (default 1000 10000 100000)
#include "bench_seed.h"
#include "test_backend/contract_backend.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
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

void runSize(int n) {
    ContractBackend b;
    if (!b.ready) {
        out() << "backend failed: " << b.failure << Qt::endl;
        return;
    }
    QString error;
    const double seedMs = msOf([&] {
        if (!seedBenchmarkData(b.ctx.db, BenchSeedCounts{n, n, n}, &error)) out() << "seeding failed: " << error << Qt::endl;
    });
    out() << "== " << n << " products, customers and sales (seeded in " << qRound(seedMs) << " ms)" << Qt::endl;
    out() << "  list        first page (ms)   page 2 p50   p99 (ms)   first page after a stock write (ms)" << Qt::endl;
    for (const char* file : {"stock", "products", "customers", "sales", "invoices"}) {
        const QString f = QString::fromLatin1(file);
        const double first = msOf([&] { b.call("GET", f, QUrlQuery{{"page", "1"}, {"stats", "1"}}, b.ownOwner); });
        std::vector<double> next;
        for (int i = 0; i < 100; ++i)
            next.push_back(msOf([&] { b.call("GET", f, QUrlQuery{{"page", "2"}, {"stats", "1"}}, b.ownOwner); }));
        // As after a sale: one stock row written, then the list opened again.
        b.ctx.db.run(QStringLiteral("UPDATE product_stock SET quantity = quantity + 1 WHERE rowid = (SELECT MIN(rowid) FROM product_stock)"));
        const double afterWrite = msOf([&] { b.call("GET", f, QUrlQuery{{"page", "1"}, {"stats", "1"}}, b.ownOwner); });
        out() << "  " << f.leftJustified(12) << QString::number(first, 'f', 1).rightJustified(15) << "   "
              << QString::number(percentile(next, 0.5), 'f', 2).rightJustified(10) << "   "
              << QString::number(percentile(next, 0.99), 'f', 2).rightJustified(8) << "   "
              << QString::number(afterWrite, 'f', 1).rightJustified(10) << Qt::endl;
    }
    const double cold = msOf([&] { b.call("GET", QStringLiteral("dashboard"), {}, b.ownOwner); });
    std::vector<double> warm;
    for (int i = 0; i < 20; ++i) warm.push_back(msOf([&] { b.call("GET", QStringLiteral("dashboard"), {}, b.ownOwner); }));
    out() << "  dashboard: first " << QString::number(cold, 'f', 1) << " ms, then p50 " << QString::number(percentile(warm, 0.5), 'f', 2)
          << " ms, p99 " << QString::number(percentile(warm, 0.99), 'f', 2) << " ms" << Qt::endl;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<int> sizes;
    for (const QString& a : app.arguments().mid(1))
        if (a.toInt() > 0) sizes << a.toInt();
    if (sizes.isEmpty()) sizes = {1000, 10000, 100000};
    for (int n : sizes) runSize(n);
    return 0;
}
