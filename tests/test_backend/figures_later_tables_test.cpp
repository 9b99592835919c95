// The dashboard and the report count invoices and expenses once their tables
// exist, whoever creates them, and keep working before they do.
#include "test_backend/contract_backend.h"

#include <QDate>
#include <gtest/gtest.h>

// Shows that tables created while the backend runs are taken into account on the next request. A
// manager's session asks for the dashboard without the tables; the test then creates and fills
// invoices and expenses in the backend's own database, and asks the dashboard, the report and two
// charts again. One invoice belongs to a second enterprise and must stay out of the manager's
// figures.
TEST(FiguresLaterTables, InvoicesAndExpensesCountOnceTheirTablesExist) {
    ContractBackend backend;
    ASSERT_TRUE(backend.ready) << backend.failure.toStdString();
    const QString manager = backend.sessionOf(QStringLiteral("manager@demo.corvanta.test"));
    const qint64 demo = backend.enterpriseOf(QStringLiteral("manager@demo.corvanta.test"));
    const qint64 second = backend.enterpriseOf(QStringLiteral("owner@second.corvanta.test"));
    ContractReply before = backend.call("GET", QStringLiteral("dashboard"), {}, manager);
    ASSERT_EQ(before.status, 200);
    EXPECT_EQ(before.data().value("kpis").toObject().value("nb_factures_impayees").toInt(), 0);

    Database& db = backend.ctx.db;
    ASSERT_TRUE(db.run(QStringLiteral("CREATE TABLE invoices (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, "
                                      "customer_id INTEGER, invoice_number TEXT, status TEXT, total REAL, amount_paid REAL, due_date TEXT, created_at TEXT)")));
    ASSERT_TRUE(db.run(QStringLiteral("CREATE TABLE expenses (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, "
                                      "category TEXT, amount REAL, expense_date TEXT, description TEXT)")));
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // FAC-1 has 120 - 20 = 100 left to pay and FAC-2 is settled, so one unpaid invoice is
    // expected. FAC-9 belongs to the second enterprise, and its 999 would stand out in a sum.
    for (const QVariantList& row : {QVariantList{demo, 1, "FAC-1", "sent", 120.0, 20.0, today, today}, QVariantList{demo, 1, "FAC-2", "paid", 50.0, 50.0, today, today},
                                    QVariantList{second, 3, "FAC-9", "sent", 999.0, 0.0, today, today}})
        ASSERT_GT(db.insert(QStringLiteral("INSERT INTO invoices (enterprise_id, shop_id, invoice_number, status, total, amount_paid, due_date, created_at) "
                                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                            row),
                  0);
    ASSERT_GT(db.insert(QStringLiteral("INSERT INTO expenses (enterprise_id, shop_id, category, amount, expense_date, description) VALUES (?, ?, ?, ?, ?, ?)"),
                        {demo, 1, "Loyer", 300.0, today, "Décembre"}),
              0);

    const ContractReply after = backend.call("GET", QStringLiteral("dashboard"), {}, manager);
    ASSERT_EQ(after.status, 200);
    EXPECT_EQ(after.data().value("kpis").toObject().value("nb_factures_impayees").toInt(), 1);
    const QJsonArray overdue = after.data().value("overdue_invoices").toArray();
    ASSERT_EQ(overdue.size(), 1);
    // FAC-1 falls due today, so an unpaid invoice is already listed on its due date.
    EXPECT_EQ(overdue.first().toObject().value("invoice_number").toString(), "FAC-1");

    const ContractReply report = backend.call("GET", QStringLiteral("rapports"), {{"date_from", today}}, manager);
    ASSERT_EQ(report.status, 200);
    const QJsonObject stats = report.data().value("stats").toObject();
    EXPECT_DOUBLE_EQ(stats.value("expenses").toDouble(), 300);
    // The report adds the full totals whatever was paid: 120 + 50 = 170, not the 100 still owed.
    EXPECT_DOUBLE_EQ(stats.value("invoices").toDouble(), 170);
    ASSERT_EQ(report.data().value("latest_expenses").toArray().size(), 1);
    EXPECT_EQ(report.data().value("latest_expenses").toArray().first().toObject().value("category").toString(), "Loyer");
    // One chart for each new table. Both are asked for without a period, and it is enough that the
    // first dataset has a point.
    for (const char* type : {"invoices_status", "expenses_monthly"}) {
        const ContractReply chart = backend.call("GET", QStringLiteral("rapports-charts"), {{"type", type}}, manager);
        EXPECT_EQ(chart.status, 200) << type;
        EXPECT_FALSE(chart.json.value("datasets").toArray().first().toObject().value("data").toArray().isEmpty()) << type;
    }
}
