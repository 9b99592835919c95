// Every list of the test backend reads its page through an index that gives
// its order and filters: with 10,000 rows, SQLite neither scans the table nor
// sorts it for a page, and the page after the first does not count it again.
#include "bench_seed.h"
#include "test_backend/contract_backend.h"

#include <QRegularExpression>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

struct Statement {
    QString sql;
    QVariantList binds;
};

class ListPlanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        b = new ContractBackend;
        if (!b->ready) return;
        QString error;
        seeded = seedBenchmarkData(b->ctx.db, BenchSeedCounts{10000, 10000, 10000}, &error);
        if (!seeded) b->failure = error;
    }
    static void TearDownTestSuite() {
        delete b;
        b = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(b && b->ready && seeded) << (b ? b->failure.toStdString() : std::string()); }
    void TearDown() override { b->ctx.db.observeStatements({}); }

    // The statements one list call runs.
    QList<Statement> statementsOf(const QString& file, const QUrlQuery& query, ContractReply* reply = nullptr) {
        QList<Statement> seen;
        b->ctx.db.observeStatements([&](const QString& sql, const QVariantList& binds) { seen.append({sql, binds}); });
        const ContractReply r = b->call("GET", file, query, b->ownOwner);
        b->ctx.db.observeStatements({});
        EXPECT_EQ(r.status, 200) << file.toStdString();
        if (reply) *reply = r;
        return seen;
    }
    // How SQLite reads a statement: one line per step.
    static QStringList planOf(const Statement& s) {
        QStringList steps;
        QSqlQuery q = b->ctx.db.exec(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.binds);
        while (q.next()) steps << q.value(q.record().indexOf(QStringLiteral("detail"))).toString();
        return steps;
    }
    // The page's read: the statement with LIMIT over the table.
    static std::optional<Statement> pageRead(const QList<Statement>& all, const QString& table) {
        const QRegularExpression from(QStringLiteral("\\bFROM %1\\b").arg(table));
        for (const Statement& s : all)
            if (s.sql.contains(QLatin1String("LIMIT ? OFFSET ?")) && from.match(s.sql).hasMatch()) return s;
        return std::nullopt;
    }
    // No step walks a whole table, none sorts in a temporary tree.
    static std::string faultsOf(const QStringList& plan) {
        std::string faults;
        for (const QString& step : plan) {
            // "SCAN t USING INDEX i" walks the whole index: a full scan too.
            const bool fullScan = step.startsWith(QLatin1String("SCAN ")) && !step.startsWith(QLatin1String("SCAN CONSTANT"));
            if (fullScan || step.contains(QLatin1String("TEMP B-TREE"))) faults += step.toStdString() + "; ";
        }
        return faults;
    }

    static ContractBackend* b;
    static bool seeded;
};
ContractBackend* ListPlanTest::b = nullptr;
bool ListPlanTest::seeded = false;

struct ListCase {
    const char* file;
    const char* table; // the table the page is read from
    QList<QPair<QString, QString>> query;
};

TEST_F(ListPlanTest, EveryListReadsItsPageThroughAnIndexInOrder) {
    const QList<ListCase> cases = {
        {"stock", "products", {}},
        {"stock", "products", {{"category_id", "1"}}},
        {"stock", "products", {{"stock", "low"}}},
        {"products", "products", {{"stats", "1"}}},
        {"products", "products", {{"category_id", "1"}}},
        {"customers", "customers", {}},
        {"customers", "customers", {{"has_balance", "1"}}},
        {"sales", "sales", {}},
        {"sales", "sales", {{"status", "completed"}}},
        {"invoices", "invoices", {}},
    };
    for (const ListCase& c : cases) {
        QUrlQuery query;
        for (const auto& [k, v] : c.query) query.addQueryItem(k, v);
        query.addQueryItem(QStringLiteral("page"), QStringLiteral("2"));
        const QString label = QString::fromLatin1(c.file) + u'?' + query.toString();
        const auto page = pageRead(statementsOf(QString::fromLatin1(c.file), query), QString::fromLatin1(c.table));
        ASSERT_TRUE(page) << "no paged read of " << c.table << " in " << label.toStdString();
        const QStringList plan = planOf(*page);
        EXPECT_EQ(faultsOf(plan), "") << label.toStdString() << "\n  plan: " << plan.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(ListPlanTest, TheNextPagesDoNotCountTheTableAgainUntilItIsWritten) {
    const QList<QPair<const char*, const char*>> lists{
        {"stock", "products"}, {"products", "products"}, {"customers", "customers"}, {"sales", "sales"}, {"invoices", "invoices"}};
    for (const auto& [file, table] : lists) {
        const QRegularExpression overTable(QStringLiteral("\\bFROM %1\\b").arg(QLatin1String(table)));
        QUrlQuery first{{"page", "1"}, {"stats", "1"}};
        ContractReply one;
        statementsOf(QString::fromLatin1(file), first, &one);
        QUrlQuery second{{"page", "2"}, {"stats", "1"}};
        ContractReply two;
        const QList<Statement> again = statementsOf(QString::fromLatin1(file), second, &two);
        // No read over the whole table: every one left is a page or a row's.
        for (const Statement& s : again)
            EXPECT_FALSE(s.sql.contains(QLatin1String("COUNT(*)")) && overTable.match(s.sql).hasMatch() &&
                         !s.sql.contains(QLatin1String("LIMIT")))
                << file << ": counted again: " << s.sql.left(160).toStdString();
        // The figures are the first page's.
        const auto figuresOf = [](const ContractReply& r) {
            QJsonObject d = r.json.value("data").isObject() ? r.data() : r.json;
            return QJsonObject{{"stats", d.value("stats")},
                               {"total", (d.contains("pagination") ? d : r.json).value("pagination").toObject().value("total")}};
        };
        EXPECT_EQ(figuresOf(one), figuresOf(two)) << file;
    }
    // A write: the next page counts again, and sees the new row.
    ContractReply before;
    statementsOf(QStringLiteral("customers"), QUrlQuery{{"page", "2"}}, &before);
    const ContractReply created = b->write("POST", QStringLiteral("customers"), {{"first_name", "Nouvelle"}, {"last_name", "Cliente"}},
                                           b->ownOwner);
    ASSERT_EQ(created.status, 200) << QJsonDocument(created.json).toJson().toStdString();
    ContractReply after;
    statementsOf(QStringLiteral("customers"), QUrlQuery{{"page", "2"}}, &after);
    EXPECT_EQ(after.data().value("pagination").toObject().value("total").toInteger(),
              before.data().value("pagination").toObject().value("total").toInteger() + 1);
}

TEST_F(ListPlanTest, TheDashboardReadsThroughIndexesOnly) {
    // Its first opening computes the catalogue-wide figures; the next reads only indexed ranges.
    statementsOf(QStringLiteral("dashboard"), {});
    const QList<Statement> run = statementsOf(QStringLiteral("dashboard"), {});
    for (const Statement& st : run) {
        if (st.sql.startsWith(QLatin1String("SELECT COALESCE(SUM(version)"))) continue;
        // No walk over a large table; the few rows a filter keeps may be sorted.
        static const QRegularExpression largeTable(
            QStringLiteral("^SCAN (s|p|c|i|l|sales|products|customers|invoices|product_lots|product_stock|activity_journal)( |$)"));
        std::string scans;
        for (const QString& step : planOf(st))
            if (largeTable.match(step).hasMatch()) scans += step.toStdString() + "; ";
        EXPECT_EQ(scans, "") << st.sql.left(200).toStdString();
    }
}

TEST_F(ListPlanTest, MetasCarryNoCustomersAndThePickersSearchAPageOfThem) {
    const ContractReply sales = b->call("GET", QStringLiteral("sales"), QUrlQuery{{"meta", "1"}}, b->ownOwner);
    ASSERT_EQ(sales.status, 200);
    EXPECT_FALSE(sales.data().value("meta").toObject().contains("customers"));
    const ContractReply invoices = b->call("GET", QStringLiteral("invoices"), QUrlQuery{{"meta", "1"}}, b->ownOwner);
    ASSERT_EQ(invoices.status, 200);
    EXPECT_FALSE(invoices.data().value("meta").toObject().contains("customers"));
    const ContractReply pos = b->call("GET", QStringLiteral("pos-data"), {}, b->ownOwner);
    ASSERT_EQ(pos.status, 200);
    EXPECT_FALSE(pos.data().contains("customers"));

    for (const char* file : {"sales", "invoices", "pos-customers"}) {
        ContractReply found;
        const QList<Statement> run = statementsOf(QString::fromLatin1(file), QUrlQuery{{"customer_search", "0001"}}, &found);
        const QJsonArray customers = found.data().value("customers").toArray();
        ASSERT_EQ(customers.size(), 20) << file << ": a page of them, never the table";
        for (const QJsonValue& v : customers)
            EXPECT_TRUE(v.toObject().value("name").toString().contains("0001")) << file;
        // In name order, through the index.
        for (const Statement& st : run)
            if (st.sql.contains(QLatin1String("FROM customers")))
                EXPECT_EQ(faultsOf(planOf(st)).find("TEMP B-TREE"), std::string::npos) << file;
        // Another enterprise finds none of them.
        const ContractReply other = b->call("GET", QString::fromLatin1(file), QUrlQuery{{"customer_search", "0001"}}, b->otherOwner);
        EXPECT_TRUE(other.data().value("customers").toArray().isEmpty()) << file;
    }
}

} // namespace
