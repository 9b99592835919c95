/*
 * Tops up the demo enterprise with numbered test rows until each requested total is reached. The
 * entry point at the end looks up the enterprise, then runs the steps of one seeder inside a
 * single write transaction. Products, customers and sales each count the rows that already bear
 * their mark and carry on from the next number, while invoices and journal entries are derived
 * from the seeded sales read back from the store. Products must come before sales, and sales
 * before invoices. A step that fails leaves its reason in the seeder's shared error text and stops
 * the run.
 */
#include "bench_seed.h"

#include "database.h"
#include "demo_seed.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QSqlError>

namespace {

// Seeded rows are recognisable by these, so a later start counts them.
const QString kBenchSkuPrefix = QStringLiteral("BEN-");
// Customers have no number column to carry a prefix, so the exact company text marks them instead.
const QString kBenchCustomerCompany = QStringLiteral("Client de test");
const QString kBenchSalePrefix = QStringLiteral("BEN-VTE-");
const QString kBenchInvoicePrefix = QStringLiteral("BEN-FAC-");

// Each row must have been selected with its id column: a row without one would give 0.
QList<qint64> benchSeedIds(const QJsonArray& rows) {
    QList<qint64> out;
    for (const QJsonValue& v : rows) out << v.toObject().value("id").toInteger();
    return out;
}

// EAN-13 in the in-store range (first digit 2), check digit included.
QString benchSeedBarcode(qint64 n) {
    // Padding n to 11 digits gives 12 with the leading 2. For n = 1 that is 200000000001: the
    // weights 1 and 3 alternate from the left, the sum is 2 + 3 = 5 and the check digit 10 - 5 =
    // 5. The last modulo turns 10 into 0 when the sum is a multiple of ten.
    const QString twelve = QStringLiteral("2%1").arg(n, 11, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i) sum += twelve[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    return twelve + QString::number((10 - sum % 10) % 10);
}

// The steps share one scope and one error text. Each returns false as soon as an insert fails and
// undoes nothing itself, so it must run inside the caller's transaction.
struct BenchSeeder {
    Database& db;
    TenantScope scope;
    QString error;

    // Returns false so that a step can record its reason and leave in one statement.
    bool fail(const QString& what) {
        error = what;
        return false;
    }

    bool products(int wanted) {
        // Numbering resumes at have + 1, which relies on the seeded rows being numbered from 1
        // without gaps. With 200 present and 500 wanted, 201 to 500 are added; when enough exist
        // the loop does not run, and nothing is removed.
        const qint64 have = scope.count(QStringLiteral("products"), QStringLiteral("sku LIKE ?"), {kBenchSkuPrefix + u'%'});
        const QList<qint64> shops = scope.allowedShops();
        const QList<qint64> categories = benchSeedIds(scope.select(QStringLiteral("categories"), {}, {}, QStringLiteral("id")));
        const QList<qint64> brands = benchSeedIds(scope.select(QStringLiteral("brands"), {}, {}, QStringLiteral("id")));
        auto product = scope.bulkInsert(QStringLiteral("products"),
                                        {"category_id", "brand_id", "name", "sku", "barcode", "sale_price",
                                         "purchase_price", "stock_min", "stock_max", "created_at"});
        // Stock rows belong to a product just inserted through the scope.
        QSqlQuery stock = db.prepare(QStringLiteral("INSERT INTO product_stock (product_id, shop_id, quantity) VALUES (?, ?, ?)"));
        const QString created = QDateTime::currentDateTime().addDays(-30).toString(Qt::ISODate);
        for (qint64 n = have + 1; n <= wanted; ++n) {
            // Derived from n, so the same number gets the same price in every run, from 0.50 to
            // 50.49. For n = 1 it is 0.5 + 0.37 = 0.87, and the purchase price is 55 % of it
            // rounded to the cent, 0.48.
            const double price = 0.5 + static_cast<double>((n * 37) % 5000) / 100.0;
            // Categories and brands are dealt out in rotation, or left null when the enterprise
            // has none, which also avoids a modulo by zero. The minimum stock cycles through 0 to
            // 9.
            const qint64 id = product.add(
                {categories.isEmpty() ? QVariant() : QVariant(categories[n % categories.size()]),
                 brands.isEmpty() ? QVariant() : QVariant(brands[n % brands.size()]),
                 QStringLiteral("Article de test %1").arg(n, 6, 10, QLatin1Char('0')),
                 kBenchSkuPrefix + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')), benchSeedBarcode(n), price,
                 qRound64(price * 55) / 100.0, static_cast<int>(n % 10), 100, created});
            if (id < 0) return fail(QStringLiteral("a product insert failed"));
            for (qint64 shop : shops) {
                // Values bind by position, in the order of the INSERT's columns. Quantities run
                // from 0 to 59, so some shops start with none: product 1 in shop 2 gets (7 + 2) %
                // 60 = 9.
                stock.addBindValue(id);
                stock.addBindValue(shop);
                stock.addBindValue(static_cast<double>((n * 7 + shop) % 60));
                if (!stock.exec()) return fail(stock.lastError().text());
            }
        }
        return true;
    }

    bool customers(int wanted) {
        const qint64 have = scope.count(QStringLiteral("customers"), QStringLiteral("company = ?"), {kBenchCustomerCompany});
        auto customer = scope.bulkInsert(QStringLiteral("customers"), {"first_name", "last_name", "company", "phone",
                                                                       "email", "city", "created_at"});
        const QString created = QDateTime::currentDateTime().addDays(-60).toString(Qt::ISODate);
        for (qint64 n = have + 1; n <= wanted; ++n) {
            // The padded number serves as last name and ends the phone number, and it is part of
            // the e-mail, which keeps seeded customers distinct.
            const QString num = QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
            if (customer.add({QStringLiteral("Client"), num, kBenchCustomerCompany, QStringLiteral("+33 7 00 %1").arg(num),
                              QStringLiteral("client.%1@example.test").arg(num), QStringLiteral("Paris"), created}) < 0)
                return fail(QStringLiteral("a customer insert failed"));
        }
        return true;
    }

    // Writes each sale with its lines and one payment. It does not touch product_stock itself, so
    // the seeded quantities are not lowered here.
    bool sales(int wanted) {
        const qint64 have = scope.count(QStringLiteral("sales"), QStringLiteral("number LIKE ?"), {kBenchSalePrefix + u'%'});
        // Leaves before the whole catalogue is loaded, and before a shop or an employee is
        // required.
        if (have >= wanted) return true;
        const QList<qint64> shops = scope.allowedShops();
        // The order by id makes the choice of products by index below repeatable for an unchanged
        // catalogue.
        const QJsonArray products = scope.select(QStringLiteral("products"), {}, {}, QStringLiteral("id, name, sale_price"),
                                                 QStringLiteral("ORDER BY id"));
        const QList<qint64> employees = benchSeedIds(scope.select(QStringLiteral("employees"), {}, {}, QStringLiteral("id")));
        // All three lists are indexed modulo their size below, so an empty one would divide by
        // zero.
        if (shops.isEmpty() || products.isEmpty() || employees.isEmpty())
            return fail(QStringLiteral("sales need a shop, a product and an employee"));
        auto sale = scope.bulkInsert(QStringLiteral("sales"),
                                     {"shop_id", "employee_id", "number", "subtotal", "tax_amount", "total", "amount_paid",
                                      "payment_method", "payment_status", "status", "created_at"});
        QSqlQuery item = db.prepare(QStringLiteral("INSERT INTO sale_items (sale_id, product_id, product_name, quantity, "
                                                   "unit_price, tax_rate, line_total) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        QSqlQuery payment =
            db.prepare(QStringLiteral("INSERT INTO sale_payments (sale_id, method, amount, created_at) VALUES (?, ?, ?, ?)"));
        // Read once, so that all dates count back from the same instant: the last sale is 60
        // seconds old, the one before it 371. The modulo keeps them within 365 days and a minute.
        const QDateTime now = QDateTime::currentDateTime();
        for (qint64 n = have + 1; n <= wanted; ++n) {
            // Spread over the last year, older first.
            const QString when = now.addSecs(-((wanted - n) * 311 % (365 * 86400)) - 60).toString(Qt::ISODate);
            const int lines = 1 + static_cast<int>(n % 3);
            // Lines are worked out first because the sale row needs their total, and written later
            // because they need the sale's id.
            QList<QVariantList> items;
            double total = 0;
            for (int l = 0; l < lines; ++l) {
                const QJsonObject p = products[(n * 13 + l * 7) % products.size()].toObject();
                const double qty = 1 + (n + l) % 3;
                // Rounded to the cent per line, so that the sale's total is the sum of the amounts
                // stored on its lines.
                const double lineTotal = qRound64(p.value("sale_price").toDouble() * qty * 100) / 100.0;
                total += lineTotal;
                items << QVariantList{p.value("id").toInteger(), p.value("name").toString(), qty,
                                      p.value("sale_price").toDouble(), 20.0, lineTotal};
            }
            // Adding doubles can leave a tiny remainder, so the sum is rounded to the cent again.
            total = qRound64(total * 100) / 100.0;
            // Prices include the 20 % tax put on each line. A total of 12.00 holds 12 - 12 / 1.2 =
            // 2.00 of tax, and the subtotal is what remains, 10.00.
            const double tax = qRound64((total - total / 1.2) * 100) / 100.0;
            const QString method = n % 2 ? QStringLiteral("cash") : QStringLiteral("card");
            const qint64 id = sale.add({shops[n % shops.size()], employees[n % employees.size()],
                                        kBenchSalePrefix + QStringLiteral("%1").arg(n, 7, 10, QLatin1Char('0')),
                                        total - tax, tax, total, total, method, QStringLiteral("paid"),
                                        QStringLiteral("completed"), when});
            if (id < 0) return fail(QStringLiteral("a sale insert failed"));
            for (const QVariantList& values : items) {
                // The sale's id comes first, then the values in the order they were collected,
                // which must match the columns of the INSERT.
                item.addBindValue(id);
                for (const QVariant& v : values) item.addBindValue(v);
                if (!item.exec()) return fail(item.lastError().text());
            }
            // One payment covers the full total, with the sale's own method and time, in keeping
            // with its paid status.
            payment.addBindValue(id);
            payment.addBindValue(method);
            payment.addBindValue(total);
            payment.addBindValue(when);
            if (!payment.exec()) return fail(payment.lastError().text());
        }
        return true;
    }

    // One paid invoice and one journal entry for each seeded sale, so that the
    // invoices and the activity journal are as large as the sales.
    bool invoicesAndJournal() {
        // No columns means that the table does not exist in this store; its rows are then skipped.
        const bool invoices = !db.columnsOf(QStringLiteral("invoices")).isEmpty();
        const bool journal = !db.columnsOf(QStringLiteral("activity_journal")).isEmpty();
        if (!invoices && !journal) return true;
        const qint64 haveInvoices =
            invoices ? scope.count(QStringLiteral("invoices"), QStringLiteral("invoice_number LIKE ?"), {kBenchInvoicePrefix + u'%'}) : 0;
        // Entries are recognised by their description, which holds the sale's number.
        const qint64 haveEntries =
            journal ? scope.count(QStringLiteral("activity_journal"), QStringLiteral("model_type = 'sale' AND description LIKE ?"),
                                  {kBenchSalePrefix + u'%'})
                    : 0;
        const QJsonArray seeded = scope.select(QStringLiteral("sales"), QStringLiteral("number LIKE ?"), {kBenchSalePrefix + u'%'},
                                               QStringLiteral("id, shop_id, employee_id, number, subtotal, tax_amount, total, created_at"),
                                               QStringLiteral("ORDER BY id"));
        auto invoice = scope.bulkInsert(QStringLiteral("invoices"),
                                        {"shop_id", "sale_id", "invoice_number", "type", "status", "payment_status", "issue_date",
                                         "due_date", "subtotal", "tax_total", "total", "amount_paid", "created_at"});
        auto entry = scope.bulkInsert(QStringLiteral("activity_journal"),
                                      {"src", "act", "success", "employee_id", "model_type", "model_id", "description", "created_at"});
        // Sales are walked by position, and invoices and entries catch up separately. With 100
        // sales, 60 invoices and 100 entries, positions 60 to 99 get an invoice, numbered from 61,
        // and no entry. This relies on earlier runs having followed the same id order.
        for (qsizetype n = 0; n < seeded.size(); ++n) {
            const QJsonObject sale = seeded[n].toObject();
            // An ISO text, whose first ten characters are the date used for both issue and due
            // date.
            const QString when = sale.value("created_at").toString();
            if (invoices && n >= haveInvoices &&
                invoice.add({sale.value("shop_id").toInteger(), sale.value("id").toInteger(),
                             kBenchInvoicePrefix + QStringLiteral("%1").arg(n + 1, 7, 10, QLatin1Char('0')), QStringLiteral("invoice"),
                             QStringLiteral("paid"), QStringLiteral("paid"), when.left(10), when.left(10), sale.value("subtotal").toDouble(),
                             sale.value("tax_amount").toDouble(), sale.value("total").toDouble(), sale.value("total").toDouble(), when}) < 0)
                return fail(QStringLiteral("an invoice insert failed"));
            if (journal && n >= haveEntries &&
                entry.add({QStringLiteral("activity"), QStringLiteral("create"), 1, sale.value("employee_id").toInteger(),
                           QStringLiteral("sale"), QString::number(sale.value("id").toInteger()), sale.value("number").toString(), when}) < 0)
                return fail(QStringLiteral("a journal insert failed"));
        }
        return true;
    }
};

} // namespace

bool seedBenchmarkData(Database& db, const BenchSeedCounts& counts, QString* error) {
    const qint64 enterprise =
        db.scalar(QStringLiteral("SELECT enterprise_id FROM employees WHERE email = ?"), {QString::fromLatin1(demo::kManagerEmail)})
            .toLongLong();
    // A missing employee gives an invalid value, which converts to 0.
    if (enterprise <= 0) {
        if (error) *error = QStringLiteral("the demo enterprise is missing");
        return false;
    }
    BenchSeeder s{db, TenantScope::forEnterprise(db, enterprise), {}};
    WriteTransaction write(db);
    // Products first: the sales pick their lines among them.
    if (!s.products(counts.products) || !s.customers(counts.customers) || !s.sales(counts.sales) || !s.invoicesAndJournal() ||
        !write.commit()) {
        // The conditions stop at the first failure, so the commit is reached only after every step
        // succeeded. A failed step has set its reason; an empty text therefore points to the
        // commit.
        if (error) *error = s.error.isEmpty() ? QStringLiteral("the commit failed") : s.error;
        return false;
    }
    return true;
}
