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
    // Seeded once; each test starts from a copy of the seeded store, since a
    // plan depends on what earlier tests wrote (the invoices they took away,
    // the triggers one drops), whatever order the tests run in.
    static void SetUpTestSuite() {
        fresh = false;
        b = new ContractBackend;
        if (!b->ready) return;
        QString error;
        seeded = seedBenchmarkData(b->ctx.db, BenchSeedCounts{10000, 10000, 10000}, &error);
        if (!seeded) b->failure = error;
        seeded = seeded && b->saveTo(seededStore());
    }
    static void TearDownTestSuite() {
        delete b; // its folder, the seeded copy with it
        b = nullptr;
    }
    static QString seededStore() { return b->dir.filePath(QStringLiteral("seeded.sqlite")); }
    void SetUp() override {
        ASSERT_TRUE(b && b->ready && seeded) << (b ? b->failure.toStdString() : std::string());
        if (fresh) ASSERT_TRUE(b->restoreFrom(seededStore())) << b->failure.toStdString();
        fresh = true; // the first test gets the store as seeded
    }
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
    static bool fresh;
};
ContractBackend* ListPlanTest::b = nullptr;
bool ListPlanTest::seeded = false;
bool ListPlanTest::fresh = false;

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

// A search that matches a few rows reads them by id from the folded texts'
// index and sorts them: walking the list's order would compare every row of
// the company before a page of them is found (all of them when none is).
TEST_F(ListPlanTest, ASearchThatMatchesFewRowsReadsThemById) {
    const auto text = [](const char* sql) { return b->ctx.db.scalar(QString::fromLatin1(sql), {b->ownEnterprise}).toString(); };
    const QString sale = text("SELECT number FROM sales WHERE enterprise_id = ? ORDER BY id LIMIT 1 OFFSET 4321");
    const QString invoice = text("SELECT invoice_number FROM invoices WHERE enterprise_id = ? ORDER BY id LIMIT 1 OFFSET 321");
    const QString buyer = text("SELECT c.first_name || ' ' || c.last_name FROM sales s JOIN customers c ON c.id = s.customer_id "
                               "WHERE s.enterprise_id = ? ORDER BY s.id LIMIT 1 OFFSET 77");
    const QString cashier = text("SELECT e.first_name || ' ' || e.last_name FROM sales s JOIN employees e ON e.id = s.employee_id "
                                 "WHERE s.enterprise_id = ? ORDER BY s.id LIMIT 1");
    ASSERT_FALSE(sale.isEmpty());
    ASSERT_FALSE(invoice.isEmpty());
    const struct {
        const char* file;
        const char* table;
        QString typed;
    } cases[] = {
        {"sales", "sales", sale.right(7)}, {"sales", "sales", QStringLiteral("zqxw")}, {"sales", "sales", buyer},
        {"sales", "sales", cashier},       {"invoices", "invoices", invoice.right(6)}, {"invoices", "invoices", QStringLiteral("zqxw")},
    };
    for (const auto& c : cases) {
        if (c.typed.isEmpty()) continue; // a seed without customers or cashiers on its sales
        const std::string label = std::string(c.file) + "?q=" + c.typed.toStdString();
        ContractReply reply;
        const auto page = pageRead(statementsOf(QString::fromLatin1(c.file), QUrlQuery{{"q", c.typed}}, &reply), QString::fromLatin1(c.table));
        ASSERT_TRUE(page) << label;
        const QStringList plan = planOf(*page);
        // The list's own rows are found by their id; only the few employees may be read whole.
        const QString alias = QString::fromLatin1(c.table).left(1);
        bool byId = false;
        for (const QString& step : plan) {
            if (step.startsWith(QStringLiteral("SEARCH %1 ").arg(alias))) byId = step.contains(QLatin1String("rowid=?"));
            if (step.startsWith(QLatin1String("SCAN ")) && !step.contains(QLatin1String("VIRTUAL TABLE")))
                EXPECT_TRUE(step.startsWith(QLatin1String("SCAN employees"))) << label << ": " << step.toStdString();
            // Nor is any other table walked by the company alone.
            if (step.startsWith(QLatin1String("SEARCH ")) && step.endsWith(QLatin1String("(enterprise_id=?)")))
                ADD_FAILURE() << label << ": " << step.toStdString();
        }
        EXPECT_TRUE(byId) << label << "\n  plan: " << plan.join(QStringLiteral(" | ")).toStdString();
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

// The stock and products lists' first opening after a write costs what the
// next does: their figures over the whole catalogue are kept as stock is
// written, and the lots near or past their date are read by date.
TEST_F(ListPlanTest, TheStockAndProductsFiguresAreReadWithoutWalkingTheCatalogue) {
    Database& db = b->ctx.db;
    const QString shop =
        db.scalar(QStringLiteral("SELECT MIN(id) FROM shops WHERE enterprise_id = ?"), {b->ownEnterprise}).toString();
    const QList<QPair<const char*, QList<QPair<QString, QString>>>> cases = {
        {"stock", {}},
        {"stock", {{"shop_id", shop}}},
        {"products", {{"stats", "1"}}},
        {"products", {{"stats", "1"}, {"shop_id", shop}}},
    };
    // A step over a catalogue table; outside a page's read it may only look rows
    // up by their product or a lot's date, never walk the enterprise's catalogue.
    static const QRegularExpression catalogueStep(
        QStringLiteral("^(SCAN|SEARCH) (t|p|l|o|ps|pq|products|product_stock|product_lots|product_quantities|product_variants)( |$)"));
    static const QRegularExpression keyed(QStringLiteral("\\((rowid|id|product_id)=\\?|expiry_date[<>]"));
    for (const auto& [file, items] : cases) {
        QUrlQuery query;
        for (const auto& [k, v] : items) query.addQueryItem(k, v);
        const std::string label = std::string(file) + "?" + query.toString().toStdString();
        // A write first: nothing kept from an earlier request answers.
        ASSERT_TRUE(db.run(QStringLiteral("UPDATE products SET stock_min = stock_min WHERE id = (SELECT MIN(id) FROM products WHERE enterprise_id = ?)"),
                           {b->ownEnterprise}));
        for (const Statement& st : statementsOf(QString::fromLatin1(file), query)) {
            if (st.sql.contains(QLatin1String("LIMIT ? OFFSET ?"))) continue; // the page: checked above
            std::string walks;
            for (const QString& step : planOf(st))
                if (catalogueStep.match(step).hasMatch() && (step.startsWith(QLatin1String("SCAN")) || !keyed.match(step).hasMatch()))
                    walks += step.toStdString() + "; ";
            EXPECT_EQ(walks, "") << label << ": " << st.sql.left(240).toStdString();
        }
    }
}

// The first opening of the customers, sales and invoices lists reads their
// figures from the kept sums: no statement but the page's own walks the
// enterprise's rows (the overdue documents are counted among the unsettled
// ones, through their index).
TEST_F(ListPlanTest, TheFirstOpeningOfTheLargeListsDoesNotCountTheirTables) {
    Database& db = b->ctx.db;
    static const QRegularExpression largeStep(QStringLiteral("^(SCAN|SEARCH) (c|s|i|customers|sales|invoices)( |$)"));
    // A search by the enterprise alone, or by a range after it, walks its rows.
    static const QRegularExpression walk(QStringLiteral("\\(enterprise_id=\\?\\)|\\(enterprise_id=\\? AND [^)]*[<>]"));
    for (const char* file : {"customers", "sales", "invoices"}) {
        // A write first: nothing kept from an earlier request answers.
        ASSERT_TRUE(db.run(QStringLiteral("UPDATE %1 SET enterprise_id = enterprise_id WHERE id = (SELECT MIN(id) FROM %1)").arg(QLatin1String(file))));
        for (const Statement& st : statementsOf(QString::fromLatin1(file), QUrlQuery{{"page", "1"}})) {
            if (st.sql.contains(QLatin1String("LIMIT ? OFFSET ?"))) continue; // the page: checked above
            std::string walks;
            for (const QString& step : planOf(st))
                if (largeStep.match(step).hasMatch() && !step.contains(QLatin1String("idx_invoices_unsettled")) &&
                    (step.startsWith(QLatin1String("SCAN")) || walk.match(step).hasMatch()))
                    walks += step.toStdString() + "; ";
            EXPECT_EQ(walks, "") << file << ": " << st.sql.left(240).toStdString();
        }
    }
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

// The invoice form's offer: the hundred newest counted sales of the
// enterprise that no live invoice holds, read through an index that leaves
// the invoiced ones out, so that a store whose sales are all invoiced does
// not walk them on every opening.
TEST_F(ListPlanTest, TheInvoiceFormOffersSalesThroughTheIndexOfTheUninvoicedOnes) {
    const QList<Statement> run = statementsOf(QStringLiteral("invoices"), QUrlQuery{{"meta", "1"}});
    std::optional<Statement> offer;
    for (const Statement& st : run)
        if (st.sql.contains(QLatin1String("FROM sales s")) && st.sql.contains(QLatin1String("LIMIT 100"))) offer = st;
    ASSERT_TRUE(offer) << "no read of the sales to offer";
    const QStringList plan = planOf(*offer);
    const std::string shown = plan.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(faultsOf(plan), "") << shown;
    // The sales are searched through a partial index that holds no invoiced sale.
    static const QRegularExpression salesStep(QStringLiteral("^SEARCH s USING (?:COVERING )?INDEX (\\w+)"));
    QString index;
    for (const QString& step : plan)
        if (const auto m = salesStep.match(step); m.hasMatch()) index = m.captured(1);
    ASSERT_FALSE(index.isEmpty()) << shown;
    const QString definition =
        b->ctx.db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"), {index}).toString();
    EXPECT_TRUE(definition.contains(QLatin1String("WHERE invoiced = 0"))) << definition.toStdString();
}

// The offer as it was defined before the kept flag: every counted sale of the
// enterprise without a live invoice of its own enterprise, newest first.
QList<qint64> listPlanOfferedBefore(Database& db, qint64 enterprise) {
    QList<qint64> ids;
    QSqlQuery q = db.exec(QStringLiteral(
                              "SELECT s.id FROM sales s WHERE s.enterprise_id = ? AND s.status IN ('completed', 'partially_refunded') "
                              "AND NOT EXISTS (SELECT 1 FROM invoices i WHERE i.enterprise_id = s.enterprise_id AND i.sale_id = s.id "
                              "AND i.type = 'invoice' AND i.status <> 'cancelled') ORDER BY s.created_at DESC, s.id DESC LIMIT 100"),
                          {enterprise});
    while (q.next()) ids << q.value(0).toLongLong();
    return ids;
}

TEST_F(ListPlanTest, TheInvoiceFormOffersTheSalesItOfferedBeforeAsInvoicesAreWritten) {
    Database& db = b->ctx.db;
    const auto offered = [&] {
        QList<qint64> ids;
        const ContractReply r = b->call("GET", QStringLiteral("invoices"), QUrlQuery{{"meta", "1"}}, b->ownOwner);
        for (const QJsonValue& v : r.data().value("meta").toObject().value("sales").toArray()) ids << v.toObject().value("id").toInteger();
        return ids;
    };
    int numbers = 0;
    const auto invoice = [&](qint64 enterprise, qint64 sale, const char* type, const char* status) {
        return db.insert(QStringLiteral("INSERT INTO invoices (enterprise_id, sale_id, invoice_number, type, status, created_at) "
                                        "VALUES (?, ?, ?, ?, ?, '2026-01-01T00:00:00')"),
                         {enterprise, sale, QStringLiteral("PLAN-OFFER-%1").arg(++numbers), QString::fromLatin1(type),
                          QString::fromLatin1(status)});
    };
    const qint64 own = b->ownEnterprise;
    const auto newestSeeded = [&](int n) {
        QList<qint64> ids;
        QSqlQuery q = db.exec(QStringLiteral("SELECT id FROM sales WHERE enterprise_id = ? AND status = 'completed' "
                                             "ORDER BY created_at DESC, id DESC LIMIT ?"),
                              {own, n});
        while (q.next()) ids << q.value(0).toLongLong();
        return ids;
    };
    // Make room among the offered ones: the invoices of the 150 newest sales go.
    const QList<qint64> newest = newestSeeded(150);
    ASSERT_EQ(newest.size(), 150);
    for (qint64 sale : newest)
        db.run(QStringLiteral("DELETE FROM invoices WHERE enterprise_id = ? AND sale_id = ?"), {own, sale});
    ASSERT_EQ(offered(), listPlanOfferedBefore(db, own));
    ASSERT_EQ(offered().size(), 100) << "at most a hundred";
    const qint64 a = offered().at(0), c = offered().at(1), d = offered().at(2), e = offered().at(3);

    struct Step {
        const char* what;
        std::function<void()> write;
        QList<QPair<qint64, bool>> expected; // sale, offered
    };
    qint64 held = 0, moved = 0;
    const QList<Step> steps = {
        {"a live invoice holds a", [&] { held = invoice(own, a, "invoice", "sent"); }, {{a, false}}},
        {"its cancellation frees a", [&] { db.run(QStringLiteral("UPDATE invoices SET status = 'cancelled' WHERE id = ?"), {held}); },
         {{a, true}}},
        {"reopened, it holds a again", [&] { db.run(QStringLiteral("UPDATE invoices SET status = 'paid' WHERE id = ?"), {held}); },
         {{a, false}}},
        {"deleted, it frees a", [&] { db.run(QStringLiteral("DELETE FROM invoices WHERE id = ?"), {held}); }, {{a, true}}},
        {"a quote does not hold c", [&] { invoice(own, c, "quote", "sent"); }, {{c, true}}},
        {"another enterprise's invoice does not hold c", [&] { invoice(b->otherEnterprise, c, "invoice", "sent"); }, {{c, true}}},
        {"a draft invoice holds d", [&] { moved = invoice(own, d, "invoice", "draft"); }, {{d, false}}},
        {"moved to e, it frees d and holds e",
         [&] { db.run(QStringLiteral("UPDATE invoices SET sale_id = ? WHERE id = ?"), {e, moved}); }, {{d, true}, {e, false}}},
        {"turned into a quote, it frees e", [&] { db.run(QStringLiteral("UPDATE invoices SET type = 'quote' WHERE id = ?"), {moved}); },
         {{e, true}}},
        {"a store made before the flag is filled once",
         [&] {
             invoice(own, a, "invoice", "sent");
             for (const char* t : {"insert", "update", "delete"})
                 db.run(QStringLiteral("DROP TRIGGER sale_invoiced_%1").arg(QLatin1String(t)));
             db.run(QStringLiteral("UPDATE sales SET invoiced = 0"));
             QString error;
             ASSERT_TRUE(db.prepareListReads(&error)) << error.toStdString();
         },
         {{a, false}, {d, true}}},
    };
    for (const Step& step : steps) {
        step.write();
        const QList<qint64> now = offered();
        EXPECT_EQ(now, listPlanOfferedBefore(db, own)) << step.what;
        for (const auto& [sale, shown] : step.expected) EXPECT_EQ(now.contains(sale), shown) << step.what << ": sale " << sale;
        // The kept flag agrees with the invoices for every sale, else the index leaves some out or walks them.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sales s WHERE s.invoiced IS NOT (EXISTS (SELECT 1 FROM invoices i "
                                           "WHERE i.enterprise_id = s.enterprise_id AND i.sale_id = s.id AND i.type = 'invoice' "
                                           "AND i.status <> 'cancelled'))"))
                      .toLongLong(),
                  0)
            << step.what;
    }
}

// An employee of one shop is offered that shop's sales even when the other
// shops sold more than a hundred since.
TEST_F(ListPlanTest, TheInvoiceFormOffersAnEmployeeTheSalesOfTheirShopWhateverTheOthersSold) {
    Database& db = b->ctx.db;
    const qint64 own = b->ownEnterprise;
    QList<qint64> newest;
    QSqlQuery q = db.exec(QStringLiteral("SELECT id FROM sales WHERE enterprise_id = ? AND status = 'completed' "
                                         "ORDER BY created_at DESC, id DESC LIMIT 120"),
                          {own});
    while (q.next()) newest << q.value(0).toLongLong();
    ASSERT_EQ(newest.size(), 120);
    for (qint64 sale : newest) db.run(QStringLiteral("DELETE FROM invoices WHERE enterprise_id = ? AND sale_id = ?"), {own, sale});
    const qint64 shop = db.insert(QStringLiteral("INSERT INTO shops (enterprise_id, name) VALUES (?, 'Quiet shop')"), {own});
    const qint64 sale = db.insert(QStringLiteral("INSERT INTO sales (enterprise_id, shop_id, number, total, payment_method, status, created_at) "
                                                 "VALUES (?, ?, 'QUIET-1', 12, 'cash', 'completed', '2020-01-01T09:00:00')"),
                                  {own, shop});
    const auto offeredTo = [&](const QString& session) {
        QList<qint64> ids;
        const ContractReply r = b->call("GET", QStringLiteral("invoices"), QUrlQuery{{"meta", "1"}}, session);
        EXPECT_EQ(r.status, 200);
        for (const QJsonValue& v : r.data().value("meta").toObject().value("sales").toArray()) ids << v.toObject().value("id").toInteger();
        return ids;
    };
    EXPECT_EQ(offeredTo(b->deputyOf(own, QStringLiteral("plan-quiet-shop"), {shop})), QList<qint64>{sale});
    // The owner's offer is the newest hundred of every shop, as before.
    const QList<qint64> owner = offeredTo(b->ownOwner);
    EXPECT_EQ(owner, listPlanOfferedBefore(db, own));
    EXPECT_FALSE(owner.contains(sale));
    // Nobody assigned to no shop is offered another shop's sales.
    EXPECT_TRUE(offeredTo(b->deputyOf(own, QStringLiteral("plan-no-shop"))).isEmpty());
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
