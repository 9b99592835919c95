// The dashboard and the report count what is owed from the invoicing tables,
// and expenses once their table exists, and keep working before it does.
#include "test_backend/contract_backend.h"

#include <QDate>
#include <gtest/gtest.h>

TEST(FiguresLaterTables, OwedInvoicesAndExpensesCountOnceTheirTablesExist) {
    ContractBackend backend;
    ASSERT_TRUE(backend.ready) << backend.failure.toStdString();
    const QString manager = backend.sessionOf(QStringLiteral("manager@demo.corvanta.test"));
    const qint64 demo = backend.enterpriseOf(QStringLiteral("manager@demo.corvanta.test"));
    const qint64 second = backend.enterpriseOf(QStringLiteral("owner@second.corvanta.test"));
    Database& db = backend.ctx.db;
    const auto unpaid = [&] {
        const ContractReply reply = backend.call("GET", QStringLiteral("dashboard"), {}, manager);
        EXPECT_EQ(reply.status, 200);
        return reply.data().value("kpis").toObject().value("nb_factures_impayees").toInt();
    };
    const int before = unpaid();
    const ContractReply reportBefore = backend.call("GET", QStringLiteral("rapports"), {}, manager);
    ASSERT_EQ(reportBefore.status, 200);
    EXPECT_DOUBLE_EQ(reportBefore.data().value("stats").toObject().value("expenses").toDouble(), 0) << "no expenses table yet";

    // Only a sent invoice of this tenant is owed: not a quote, not a paid one, not another tenant's.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const double billedBefore = db.scalar(QStringLiteral("SELECT COALESCE(SUM(total), 0) FROM invoices WHERE enterprise_id = ? AND "
                                                         "status NOT IN ('cancelled', 'draft') AND type IN ('invoice', 'recurring') "
                                                         "AND created_at >= ?"),
                                          {demo, today}).toDouble();
    for (const QVariantList& row : {QVariantList{demo, 1, "T-FAC-1", "invoice", "sent", 120.0, 20.0, today, today},
                                    QVariantList{demo, 1, "T-FAC-2", "invoice", "paid", 50.0, 50.0, today, today},
                                    QVariantList{demo, 1, "T-DEV-1", "quote", "sent", 80.0, 0.0, today, today},
                                    QVariantList{second, 3, "T-FAC-9", "invoice", "sent", 999.0, 0.0, today, today}})
        ASSERT_GT(db.insert(QStringLiteral("INSERT INTO invoices (enterprise_id, shop_id, invoice_number, type, status, total, amount_paid, "
                                           "due_date, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                            row),
                  0);
    EXPECT_EQ(unpaid(), before + 1);

    ASSERT_TRUE(db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS expenses (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, "
                                      "category TEXT, amount REAL, expense_date TEXT, description TEXT)")));
    ASSERT_TRUE(db.run(QStringLiteral("DELETE FROM expenses")));
    ASSERT_GT(db.insert(QStringLiteral("INSERT INTO expenses (enterprise_id, shop_id, category, amount, expense_date, description) VALUES (?, ?, ?, ?, ?, ?)"),
                        {demo, 1, "Loyer", 300.0, today, "Décembre"}),
              0);

    const ContractReply report = backend.call("GET", QStringLiteral("rapports"), {{"date_from", today}}, manager);
    ASSERT_EQ(report.status, 200);
    const QJsonObject stats = report.data().value("stats").toObject();
    EXPECT_DOUBLE_EQ(stats.value("expenses").toDouble(), 300);
    EXPECT_DOUBLE_EQ(stats.value("invoices").toDouble(), billedBefore + 170);
    ASSERT_EQ(report.data().value("latest_expenses").toArray().size(), 1);
    EXPECT_EQ(report.data().value("latest_expenses").toArray().first().toObject().value("category").toString(), "Loyer");
    for (const char* type : {"invoices_status", "expenses_monthly"}) {
        const ContractReply chart = backend.call("GET", QStringLiteral("rapports-charts"), {{"type", type}}, manager);
        EXPECT_EQ(chart.status, 200) << type;
        EXPECT_FALSE(chart.json.value("datasets").toArray().first().toObject().value("data").toArray().isEmpty()) << type;
    }
}
