// The benchmark flags: extra products, customers and sales in the demo
// enterprise, topped up to the asked totals, never in the other enterprise.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// The zeros are also what a missing JSON field reads as, so a failed request shows up as a wrong
// count.
struct BenchSeedFigures {
    int products = 0;
    int sales = 0;
    int secondProducts = 0;
};

// Asks over HTTP as two accounts, since the totals each one sees are those of its own enterprise.
BenchSeedFigures benchSeedRead(quint16 port) {
    BackendClient c(port);
    const QString manager = c.login(kManager, kPassword).sessionCookie();
    const QString second = c.login(kSecondOwner, kPassword).sessionCookie();
    BenchSeedFigures f;
    // One product per page is enough: the total counts them all, whatever the page holds.
    f.products = c.get(QStringLiteral("products"), {{"per_page", "1"}}, manager).json.value("pagination").toObject().value("total").toInt();
    f.secondProducts = c.get(QStringLiteral("products"), {{"per_page", "1"}}, second).json.value("pagination").toObject().value("total").toInt();
    f.sales = c.get(QStringLiteral("sales"), {}, manager).data().value("stats").toObject().value("total_sales").toInt();
    return f;
}

TEST(BenchSeedTest, FlagsTopUpTheDemoEnterpriseOnly) {
    QTemporaryDir dir;
    const QStringList flags{QStringLiteral("--data-dir"), dir.path(), QStringLiteral("--password-iterations"),
                            QStringLiteral("1000"), QStringLiteral("--seed-products"), QStringLiteral("300"),
                            QStringLiteral("--seed-customers"), QStringLiteral("20"), QStringLiteral("--seed-sales"),
                            QStringLiteral("40")};
    {
        // Lives inside the braces so that it is gone before the next backend opens the same
        // folder.
        BackendProcess backend(flags);
        ASSERT_TRUE(backend.started()) << backend.output().toStdString();
        const BenchSeedFigures f = benchSeedRead(backend.port());
        // The demo holds 45 products of its own and the flag adds to them: 345 in all, and 30 + 40
        // = 70 sales.
        EXPECT_EQ(f.products, 45 + 300);
        EXPECT_EQ(f.sales, 30 + 40);
        EXPECT_EQ(f.secondProducts, 2);
        // A seeded product reads like any other: stock per shop, a barcode.
        BackendClient c(backend.port());
        const QString manager = c.login(kManager, kPassword).sessionCookie();
        const QJsonObject p = c.get(QStringLiteral("products"), {{"q", "BEN-000150"}}, manager)
                                  .json.value("data").toArray().first().toObject();
        EXPECT_EQ(p.value("stock_by_shop").toArray().size(), 2);
        EXPECT_EQ(p.value("barcode").toString().size(), 13);
    }
    // The same flags over the same folder seed nothing more; a larger count adds the difference.
    {
        BackendProcess again(flags);
        ASSERT_TRUE(again.started()) << again.output().toStdString();
        EXPECT_EQ(benchSeedRead(again.port()).products, 45 + 300);
    }
    QStringList more = flags;
    // The search compares whole arguments, so "300" finds the product count and not the "1000" of
    // the password iterations.
    more[more.indexOf(QStringLiteral("300"))] = QStringLiteral("310");
    BackendProcess larger(more);
    ASSERT_TRUE(larger.started()) << larger.output().toStdString();
    const BenchSeedFigures f = benchSeedRead(larger.port());
    // The folder already holds 300 seeded products, so 10 are added and the total goes from 345 to
    // 355. The sales flag is unchanged and so is its total.
    EXPECT_EQ(f.products, 45 + 310);
    EXPECT_EQ(f.sales, 30 + 40);
}

} // namespace
