#include "list_figures.h"

#include "routes/sale_figures.h"

#include <QJsonArray>
#include <QStringList>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// One kept sum: its column and what one row brings, over the row "%1" (NEW,
// OLD, or the source table's alias when filling).
struct KeptSum {
    const char* column;
    const char* value;
};

// A figures table over a source table: a row per key, each column the sum of
// its value over the source rows of that key. Keys are never NULL (a missing
// shop is -1): they make the primary key.
struct KeptFigures {
    const char* table;
    const char* source;
    const char* watched; // the source's columns an update must change to move the sums
    QList<KeptSum> keys;
    QList<KeptSum> sums;
};

// Millionths of an amount, as a whole number.
#define MICRO(x) "CAST(round(" x " * 1000000) AS INTEGER)"

const KeptFigures kCustomerFigures{
    "customer_figures",
    "customers",
    "enterprise_id, deleted_at, is_active, credit_limit, balance",
    {{"enterprise_id", "%1.enterprise_id"}},
    {{"total", "1"},
     {"active", "%1.deleted_at IS NULL AND %1.is_active = 1"},
     {"with_credit", "%1.credit_limit > 0"},
     {"balance_micro", "CASE WHEN %1.balance > 0 THEN " MICRO("%1.balance") " ELSE 0 END"}},
};

const KeptFigures kSaleFigures{
    "sale_figures",
    "sales",
    "enterprise_id, shop_id, total, status, payment_status",
    {{"enterprise_id", "%1.enterprise_id"}, {"shop_id", "IFNULL(%1.shop_id, -1)"}},
    {{"sales", "1"},
     {"totals", "%1.total IS NOT NULL"},
     {"total_micro", MICRO("%1.total")},
     {"completed", "%1.status = 'completed'"},
     {"pending", "%1.status = 'pending'"},
     {"cancelled", "%1.status = 'cancelled'"},
     {"paid", "%1.payment_status = 'paid'"},
     {"partial", "%1.payment_status = 'partial'"},
     {"unpaid", "%1.payment_status = 'unpaid'"}},
};

// What the sales list's revenue sums: the sales that count in the figures
// (neither held nor cancelled nor wholly refunded), before their returns.
const KeptFigures kCountedSaleFigures{
    "sale_counted_figures",
    "sales",
    "enterprise_id, shop_id, total, status",
    {{"enterprise_id", "%1.enterprise_id"}, {"shop_id", "IFNULL(%1.shop_id, -1)"}},
    {{"counted_micro", "CASE WHEN %1.status IN ('completed', 'partially_refunded') THEN " MICRO("%1.total") " END"}},
};

// The counted sales of each day, before their returns: what the dashboard's
// revenue, its trend and its counts add up over a few days' rows instead of
// every sale of the month. The day is the sale's ISO date as a number
// (20261218), the day its time's range query finds it in.
const KeptFigures kSaleDayFigures{
    "sale_day_figures",
    "sales",
    "enterprise_id, shop_id, total, status, created_at",
    {{"enterprise_id", "%1.enterprise_id"},
     {"shop_id", "IFNULL(%1.shop_id, -1)"},
     {"day", "CAST(replace(substr(%1.created_at, 1, 10), '-', '') AS INTEGER)"}},
    {{"counted", "%1.status IN ('completed', 'partially_refunded')"},
     {"counted_micro", "CASE WHEN %1.status IN ('completed', 'partially_refunded') THEN " MICRO("%1.total") " END"}},
};

// What the invoices list sums: the documents neither cancelled nor quotes.
#define INVOICE_COUNTED "%1.status <> 'cancelled' AND %1.type <> 'quote'"
const KeptFigures kInvoiceFigures{
    "invoice_figures",
    "invoices",
    "enterprise_id, shop_id, type, status, total",
    {{"enterprise_id", "%1.enterprise_id"}, {"shop_id", "IFNULL(%1.shop_id, -1)"}},
    {{"matched", "1"},
     {"counted", INVOICE_COUNTED " AND %1.total IS NOT NULL"},
     {"amount_micro", "CASE WHEN " INVOICE_COUNTED " THEN " MICRO("%1.total") " END"},
     {"invoice_count", "%1.type = 'invoice'"},
     {"quote_count", "%1.type = 'quote'"},
     {"credit_count", "%1.type = 'credit_note'"}},
};

// The documents the overdue count looks at, in the terms the count repeats so
// that SQLite reads them through this index alone.
const char* const kUnsettledInvoices =
    "i.status <> 'cancelled' AND i.type IN ('invoice', 'recurring') AND i.total > i.amount_paid";

// An expression over the row `row` (a constant names none).
QString over(const char* expression, const QString& row) {
    const QString e = QString::fromLatin1(expression);
    return e.contains(QLatin1String("%1")) ? e.arg(row) : e;
}

// A value of one row, never NULL (a sum with NULL would stay NULL).
QString rowValue(const KeptSum& s, const QString& row) { return QStringLiteral("IFNULL((%1), 0)").arg(over(s.value, row)); }

QString keyMatch(const KeptFigures& f, const QString& row) {
    QStringList parts;
    for (const KeptSum& k : f.keys) parts << QStringLiteral("%1 = %2").arg(QLatin1String(k.column), over(k.value, row));
    return parts.join(QStringLiteral(" AND "));
}

QString moveSums(const KeptFigures& f, const QString& row, char sign) {
    QStringList parts;
    for (const KeptSum& s : f.sums)
        parts << QStringLiteral("%1 = %1 %2 %3").arg(QLatin1String(s.column), QString(QLatin1Char(sign)), rowValue(s, row));
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3; ").arg(QLatin1String(f.table), parts.join(QStringLiteral(", ")), keyMatch(f, row));
}

// The key's row made when missing, then the row's values added.
QString addRow(const KeptFigures& f, const QString& row) {
    QStringList columns, values;
    for (const KeptSum& k : f.keys) {
        columns << QLatin1String(k.column);
        values << over(k.value, row);
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM %1 WHERE %4); ")
               .arg(QLatin1String(f.table), columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), keyMatch(f, row)) +
           moveSums(f, row, '+');
}

bool prepare(Database& db, QSqlQuery& q, const KeptFigures& f) {
    const QString table = QString::fromLatin1(f.table), source = QString::fromLatin1(f.source);
    if (db.columnsOf(source).isEmpty()) return true; // an area not built in this program
    const bool created = db.columnsOf(table).isEmpty();
    QStringList columns, keys;
    for (const KeptSum& k : f.keys) {
        columns << QStringLiteral("%1 INTEGER NOT NULL").arg(QLatin1String(k.column));
        keys << QLatin1String(k.column);
    }
    for (const KeptSum& s : f.sums) columns << QStringLiteral("%1 INTEGER NOT NULL DEFAULT 0").arg(QLatin1String(s.column));
    const QString statements[] = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2, PRIMARY KEY (%3)) WITHOUT ROWID")
            .arg(table, columns.join(QStringLiteral(", ")), keys.join(QStringLiteral(", "))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_insert AFTER INSERT ON %2 BEGIN %3END").arg(table, source, addRow(f, QStringLiteral("NEW"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_delete AFTER DELETE ON %2 BEGIN %3END").arg(table, source, moveSums(f, QStringLiteral("OLD"), '-')),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1_update AFTER UPDATE OF %2 ON %3 BEGIN %4%5END")
            .arg(table, QLatin1String(f.watched), source, moveSums(f, QStringLiteral("OLD"), '-'), addRow(f, QStringLiteral("NEW"))),
    };
    for (const QString& statement : statements)
        if (!q.exec(statement)) return false;
    if (!created) return true;
    // A store made before the table: its rows so far, once.
    QStringList keyValues, sumColumns, sums;
    for (const KeptSum& k : f.keys) keyValues << over(k.value, QStringLiteral("r"));
    for (const KeptSum& s : f.sums) {
        sumColumns << QLatin1String(s.column);
        sums << QStringLiteral("SUM(%1)").arg(rowValue(s, QStringLiteral("r")));
    }
    return q.exec(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT %4, %5 FROM %6 r GROUP BY %4")
                      .arg(table, keys.join(QStringLiteral(", ")), sumColumns.join(QStringLiteral(", ")), keyValues.join(QStringLiteral(", ")),
                           sums.join(QStringLiteral(", ")), source));
}

// The figures rows of the scope's enterprise at `shops` (SQLite reads an
// empty list as matching nothing), summed; `extra` adds rows (the invoices
// without a shop).
QJsonObject shopSums(TenantScope& scope, const KeptFigures& f, const QString& shops, const QString& extra = {}) {
    QStringList sums;
    for (const KeptSum& s : f.sums) sums << QStringLiteral("COALESCE(SUM(%1), 0) AS %1").arg(QLatin1String(s.column));
    return scope.row(QStringLiteral("SELECT %1 FROM %2 WHERE enterprise_id = {tenant} AND (shop_id IN (%3)%4)")
                         .arg(sums.join(QStringLiteral(", ")), QLatin1String(f.table), shops, extra))
        .value_or(QJsonObject{});
}

QString idList(const QList<qint64>& ids) {
    QStringList out;
    for (qint64 id : ids) out << QString::number(id);
    return out.join(u',');
}

// The answer's counts, each read from its kept column: answer key, column.
QJsonObject countsOf(const QJsonObject& row, std::initializer_list<std::pair<const char*, const char*>> names) {
    QJsonObject out;
    for (const auto& [key, column] : names) out.insert(QLatin1String(key), row.value(QLatin1String(column)).toInteger());
    return out;
}

// An amount and its average as the list's SUM and AVG give them (no average over no rows).
void insertAmounts(QJsonObject& out, const QJsonObject& row, const char* micro, const char* counted) {
    const double amount = double(row.value(QLatin1String(micro)).toInteger()) / 1e6;
    const qint64 count = row.value(QLatin1String(counted)).toInteger();
    out.insert("total_amount", amount);
    out.insert("avg_amount", count > 0 ? amount / double(count) : 0.0);
}

} // namespace

bool prepareListFigures(Database& db, QSqlQuery& q) {
    for (const KeptFigures* f : {&kCustomerFigures, &kSaleFigures, &kCountedSaleFigures, &kSaleDayFigures, &kInvoiceFigures})
        if (!prepare(db, q, *f)) return false;
    if (db.columnsOf(QStringLiteral("invoices")).isEmpty()) return true;
    return q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_invoices_unsettled ON invoices(enterprise_id, shop_id, due_date) WHERE %1")
                      .arg(QString::fromLatin1(kUnsettledInvoices).remove(QStringLiteral("i."))));
}

QJsonObject customerListFigures(TenantScope& scope) {
    const QJsonObject row =
        scope.row(QStringLiteral("SELECT total, active, with_credit, balance_micro FROM customer_figures WHERE enterprise_id = {tenant}"))
            .value_or(QJsonObject{});
    QJsonObject out = countsOf(row, {{"total", "total"}, {"active", "active"}, {"with_credit", "with_credit"}});
    out.insert("balance_total", double(row.value("balance_micro").toInteger()) / 1e6);
    return out;
}

QJsonObject saleListFigures(TenantScope& scope, const QList<qint64>& shops) {
    const QJsonObject row = shopSums(scope, kSaleFigures, idList(shops));
    QJsonObject out = countsOf(row, {{"total_sales", "sales"}, {"completed_count", "completed"}, {"pending_count", "pending"},
                                     {"cancelled_count", "cancelled"}, {"paid_count", "paid"}, {"partial_count", "partial"},
                                     {"unpaid_count", "unpaid"}});
    insertAmounts(out, row, "total_micro", "totals");
    // The revenue: the counted sales net of their returns (the average stays over every status).
    const QString ids = idList(shops);
    const double counted = double(shopSums(scope, kCountedSaleFigures, ids).value("counted_micro").toInteger()) / 1e6;
    const double returned = scope.scalar(QStringLiteral("SELECT COALESCE(SUM(r.total_amount), 0) FROM sale_returns r JOIN sales s ON "
                                                        "s.id = r.sale_id AND s.enterprise_id = r.enterprise_id WHERE "
                                                        "r.enterprise_id = {tenant} AND s.shop_id IN (%1) AND %2")
                                             .arg(ids, salefigures::counted()))
                                .toDouble();
    out.insert("total_amount", std::round((counted - returned) * 100) / 100);
    return out;
}

QJsonObject invoiceListFigures(TenantScope& scope, const QList<qint64>& shops, const QString& today) {
    // The list's own shop condition names shop 0 when the caller has none.
    const QString ids = shops.isEmpty() ? QStringLiteral("0") : idList(shops);
    const QJsonObject row = shopSums(scope, kInvoiceFigures, ids, QStringLiteral(" OR shop_id = -1"));
    QJsonObject out = countsOf(row, {{"matched", "matched"}, {"invoice_count", "invoice_count"}, {"quote_count", "quote_count"},
                                     {"credit_count", "credit_count"}});
    insertAmounts(out, row, "amount_micro", "counted");
    // Overdue depends on the day: counted among the unsettled documents only.
    out.insert("overdue_count",
               scope.scalar(QStringLiteral("SELECT COUNT(*) FROM invoices i WHERE i.enterprise_id = {tenant} AND "
                                           "(i.shop_id IS NULL OR i.shop_id IN (%1)) AND %2 AND (i.status = 'overdue' OR "
                                           "(i.due_date IS NOT NULL AND i.due_date <> '' AND substr(i.due_date, 1, 10) < ?))")
                                .arg(ids, QLatin1String(kUnsettledInvoices)),
                            {today})
                   .toLongLong());
    return out;
}

QList<CountedSalesDay> countedSalesByDay(TenantScope& scope, const QList<qint64>& shops, const QDate& from, const QDate& to) {
    const auto dayNumber = [](const QDate& d) { return qint64(d.year()) * 10000 + d.month() * 100 + d.day(); };
    QList<CountedSalesDay> out;
    const QJsonArray rows = scope.rows(QStringLiteral("SELECT day, SUM(counted) AS counted, SUM(counted_micro) AS micro FROM sale_day_figures "
                                                      "WHERE enterprise_id = {tenant} AND shop_id IN (%1) AND day >= ? AND day <= ? "
                                                      "GROUP BY day ORDER BY day")
                                           .arg(shops.isEmpty() ? QStringLiteral("0") : idList(shops)),
                                       {dayNumber(from), dayNumber(to)});
    for (const QJsonValue& v : rows) {
        const QJsonObject r = v.toObject();
        const qint64 day = r.value("day").toInteger();
        out << CountedSalesDay{QDate(int(day / 10000), int(day / 100 % 100), int(day % 100)), r.value("counted").toInteger(),
                               r.value("micro").toInteger()};
    }
    return out;
}
