// The dashboard and the report count invoices and expenses from their tables,
// whoever creates them: only the enterprise's own invoices (not its quotes),
// and only once the tables exist.
#include "test_backend/contract_backend.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {
QString figuresTestDay(int offset = 0) { return QDate::currentDate().addDays(offset).toString(Qt::ISODate); }
} // namespace

TEST(FiguresLaterTables, InvoicesAndExpensesCountFromTheirTables) {
    ContractBackend backend;
    ASSERT_TRUE(backend.ready) << backend.failure.toStdString();
    const QString manager = backend.sessionOf(QStringLiteral("manager@demo.corvanta.test"));
    const qint64 demo = backend.enterpriseOf(QStringLiteral("manager@demo.corvanta.test"));
    const qint64 second = backend.enterpriseOf(QStringLiteral("owner@second.corvanta.test"));
    Database& db = backend.ctx.db;
    // The tables as their own routes declare them, or a minimal form when those have not landed.
    ASSERT_TRUE(db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS invoices (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, "
                                      "customer_id INTEGER, invoice_number TEXT, type TEXT NOT NULL DEFAULT 'invoice', status TEXT, total REAL, "
                                      "amount_paid REAL, due_date TEXT, created_at TEXT)")));
    ASSERT_TRUE(db.run(QStringLiteral("CREATE TABLE IF NOT EXISTS expenses (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, "
                                      "category TEXT, amount REAL, expense_date TEXT, description TEXT)")));
    const QString today = figuresTestDay();
    const auto kpi = [&](const char* key) {
        return backend.call("GET", QStringLiteral("dashboard"), {}, manager).data().value("kpis").toObject().value(QLatin1String(key)).toDouble();
    };
    const auto stat = [&](const char* key) {
        return backend.call("GET", QStringLiteral("rapports"), {{"date_from", today}}, manager).data().value("stats").toObject().value(QLatin1String(key)).toDouble();
    };
    const double unpaidBefore = kpi("nb_factures_impayees"), invoicedBefore = stat("invoices"), expensesBefore = stat("expenses");

    const QString insert = QStringLiteral("INSERT INTO invoices (enterprise_id, shop_id, invoice_number, type, status, total, amount_paid, due_date, "
                                          "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    for (const QVariantList& row : {QVariantList{demo, 1, "FAC-T1", "invoice", "sent", 120.0, 20.0, figuresTestDay(-400), today},
                                    QVariantList{demo, 1, "FAC-T2", "invoice", "paid", 50.0, 50.0, today, today},
                                    QVariantList{demo, 1, "DEV-T3", "quote", "sent", 70.0, 0.0, today, today},
                                    QVariantList{second, 3, "FAC-T9", "invoice", "sent", 999.0, 0.0, today, today}})
        ASSERT_GT(db.insert(insert, row), 0);
    ASSERT_GT(db.insert(QStringLiteral("INSERT INTO expenses (enterprise_id, shop_id, category, amount, expense_date, description) VALUES (?, ?, ?, ?, ?, ?)"),
                        {demo, 1, "Loyer", 300.0, today, "Décembre"}),
              0);

    const ContractReply after = backend.call("GET", QStringLiteral("dashboard"), {}, manager);
    ASSERT_EQ(after.status, 200);
    EXPECT_EQ(after.data().value("kpis").toObject().value("nb_factures_impayees").toDouble(), unpaidBefore + 1);
    // The oldest due date heads the list.
    const QJsonArray overdue = after.data().value("overdue_invoices").toArray();
    ASSERT_FALSE(overdue.isEmpty());
    EXPECT_EQ(overdue.first().toObject().value("invoice_number").toString(), "FAC-T1");

    EXPECT_DOUBLE_EQ(stat("invoices"), invoicedBefore + 170);
    EXPECT_DOUBLE_EQ(stat("expenses"), expensesBefore + 300);
    bool rent = false;
    for (const QJsonValue& v : backend.call("GET", QStringLiteral("rapports"), {{"date_from", today}}, manager).data().value("latest_expenses").toArray())
        rent = rent || v.toObject().value("category").toString() == u"Loyer";
    EXPECT_TRUE(rent);
    for (const char* type : {"invoices_status", "expenses_monthly"}) {
        const ContractReply chart = backend.call("GET", QStringLiteral("rapports-charts"), {{"type", type}}, manager);
        EXPECT_EQ(chart.status, 200) << type;
        EXPECT_FALSE(chart.json.value("datasets").toArray().first().toObject().value("data").toArray().isEmpty()) << type;
    }
}
