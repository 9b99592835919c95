/*
 * Turns the JSON embedded in the program into the catalogue, customers and sales of one
 * enterprise. Each loader picks that enterprise's part of a data file and inserts parents before
 * children, keeping new ids in maps under the file's own keys so that later rows can point to
 * earlier ones. Sales find their products, customers and employees in the tables by SKU or e-mail,
 * so those rows have to be there first. A loader stops at the first failure it detects, describes
 * it in *error and returns false. It opens no transaction itself, so undoing the rows already
 * inserted is left to the caller.
 */
#include "demo_data.h"

#include "demo_data_files.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Text that does not parse, or an enterprise key the file lacks, gives an empty object. The loops
// over it then run zero times, so an enterprise without data loads successfully with no rows.
QJsonObject demoDataArea(const char* area, const QString& enterpriseKey) {
    return QJsonDocument::fromJson(QByteArray(demoDataFile(area))).object().value(enterpriseKey).toObject();
}

// A key absent from the map reads as 0, which becomes a null QVariant: the column is then stored
// as NULL instead of pointing to a row 0.
QVariant demoDataId(const QHash<QString, qint64>& ids, const QJsonValue& key) {
    const qint64 id = ids.value(key.toString());
    return id > 0 ? QVariant(id) : QVariant();
}

// A demo product's picture, drawn by the media route when first asked; none without one.
QVariant demoPicture(const QJsonObject& area, qint64 enterpriseId, const QJsonValue& sku) {
    // The SKU is looked up in the area's "pictures" object to get the file name. Enterprise 3 with
    // the name "tea" gives storage/uploads/e3/demo-product-tea.png.
    const QString name = area.value("pictures").toObject().value(sku.toString()).toString();
    if (name.isEmpty()) return QVariant();
    return QStringLiteral("storage/uploads/e%1/demo-product-%2.png").arg(enterpriseId).arg(name);
}

// Always returns false, so a loader can record the reason and leave in one return statement. A
// null error is allowed.
bool demoDataFailed(QString* error, const QString& what) {
    if (error) *error = what;
    return false;
}

} // namespace

// Runs in the order categories, brands, products with their stock, then lots, because each step
// reads ids gathered by the ones before. Ids are appended to *productIds, which is not cleared
// first; null is accepted when the caller has no use for them.
bool loadDemoCatalogue(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                       const QHash<QString, qint64>& shopsByCode, QList<qint64>* productIds, QString* error) {
    const QJsonObject area = demoDataArea("catalogue", enterpriseKey);
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    QHash<QString, qint64> categories;
    // The map holds only the categories inserted so far, so a parent has to come before its
    // children in the file. A child listed first would get a NULL parent.
    for (const QJsonValue& v : area.value("categories").toArray()) {
        const QJsonObject c = v.toObject();
        const qint64 id = scope.insert(QStringLiteral("categories"),
                                       {{"name", c.value("name").toString()}, {"parent_id", demoDataId(categories, c.value("parent"))}});
        if (id < 0) return demoDataFailed(error, QStringLiteral("demo category ") + c.value("name").toString());
        categories.insert(c.value("key").toString(), id);
    }
    QHash<QString, qint64> brands;
    for (const QJsonValue& v : area.value("brands").toArray()) {
        const QJsonObject b = v.toObject();
        const qint64 id = scope.insert(QStringLiteral("brands"), {{"name", b.value("name").toString()}});
        if (id < 0) return demoDataFailed(error, QStringLiteral("demo brand ") + b.value("name").toString());
        brands.insert(b.value("key").toString(), id);
    }
    QHash<QString, qint64> bySku;
    // Taken once before the loop, so all products share the same creation time, 60 days before the
    // load.
    const QString created = QDateTime::currentDateTime().addDays(-60).toString(Qt::ISODate);
    for (const QJsonValue& v : area.value("products").toArray()) {
        const QJsonObject p = v.toObject();
        // A category or brand key that matches nothing leaves the column NULL and the product is
        // still inserted; the same goes for a product without a picture.
        const qint64 id = scope.insert(QStringLiteral("products"),
                                       {{"category_id", demoDataId(categories, p.value("category"))},
                                        {"brand_id", demoDataId(brands, p.value("brand"))},
                                        {"name", p.value("name").toString()},
                                        {"sku", p.value("sku").toString()},
                                        {"barcode", p.value("barcode").toString()},
                                        {"sale_price", p.value("sale_price").toDouble()},
                                        {"purchase_price", p.value("purchase_price").toDouble()},
                                        {"stock_min", p.value("stock_min").toInt()},
                                        {"stock_max", p.value("stock_max").toInt()},
                                        {"image_url", demoPicture(area, enterpriseId, p.value("sku"))},
                                        {"created_at", created}});
        if (id < 0) return demoDataFailed(error, QStringLiteral("demo product ") + p.value("sku").toString());
        bySku.insert(p.value("sku").toString(), id);
        if (productIds) productIds->append(id);
        const QJsonObject stock = p.value("stock").toObject();
        for (auto it = stock.begin(); it != stock.end(); ++it) {
            // The stock table hangs off the product just made in this enterprise.
            const qint64 shop = shopsByCode.value(it.key());
            // An unknown shop code reads as 0 and fails the whole load before any insert is tried,
            // so a mistyped code in the data file is reported with the product's SKU.
            if (shop <= 0 || !db.run(QStringLiteral("INSERT INTO product_stock (product_id, shop_id, quantity) VALUES (?, ?, ?)"),
                                     {id, shop, it.value().toDouble()}))
                return demoDataFailed(error, QStringLiteral("demo stock of ") + p.value("sku").toString());
        }
    }
    // Expiry is counted from today, so a lot set to expire in 5 days does so whatever day the
    // store is seeded; a negative number gives a lot already expired.
    for (const QJsonValue& v : area.value("lots").toArray()) {
        const QJsonObject l = v.toObject();
        const qint64 id = scope.insert(
            QStringLiteral("product_lots"),
            {{"product_id", bySku.value(l.value("product").toString())},
             {"shop_id", shopsByCode.value(l.value("shop").toString())},
             {"lot_number", l.value("lot_number").toString()},
             {"expiry_date", QDate::currentDate().addDays(l.value("expires_in_days").toInt()).toString(Qt::ISODate)},
             {"quantity", l.value("quantity").toDouble()}});
        if (id < 0) return demoDataFailed(error, QStringLiteral("demo lot ") + l.value("lot_number").toString());
    }
    return true;
}

// The members of each customer object become column names as they stand, so the data file may only
// use columns of the customers table. A created_at in the file is replaced by createdAt.
bool loadDemoCustomers(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QString& createdAt,
                       QList<qint64>* customerIds, QString* error) {
    const QJsonArray customers =
        QJsonDocument::fromJson(QByteArray(demoDataFile("customers"))).object().value(enterpriseKey).toArray();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    for (const QJsonValue& v : customers) {
        QVariantMap values = v.toObject().toVariantMap();
        values.insert(QStringLiteral("created_at"), createdAt);
        const qint64 id = scope.insert(QStringLiteral("customers"), values);
        if (id < 0) return demoDataFailed(error, QStringLiteral("demo customer ") + values.value("email").toString());
        if (customerIds) customerIds->append(id);
    }
    return true;
}

namespace {
// Returns 0 both for an empty value, without asking the database, and when no row matches. The
// column name is joined into the condition, so it has to be a literal from the code; only the
// value is bound.
qint64 demoDataIdBy(TenantScope& scope, const QString& table, const QString& column, const QJsonValue& value) {
    if (value.toString().isEmpty()) return 0;
    const QJsonArray found = scope.select(table, column + QStringLiteral(" = ?"), {value.toString()}, QStringLiteral("id"));
    return found.isEmpty() ? 0 : found.first().toObject().value("id").toInteger();
}
} // namespace

// Computes each sale's lines and amounts first, then inserts the sale, its lines and its payment,
// since the last two need the sale's id.
bool loadDemoSales(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QHash<QString, qint64>& shopsByCode,
                   const std::function<QString(int daysAgo)>& when, QString* error) {
    const QJsonArray sales = QJsonDocument::fromJson(QByteArray(demoDataFile("sales"))).object().value(enterpriseKey).toArray();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    for (const QJsonValue& v : sales) {
        const QJsonObject sale = v.toObject();
        const QString number = sale.value("number").toString();
        const QString at = when(sale.value("days_ago").toInt());
        double total = 0;
        QList<QVariantList> items;
        for (const QJsonValue& l : sale.value("lines").toArray()) {
            const QJsonArray line = l.toArray();
            // A line in the file is an array of SKU and quantity. Name and price are read from the
            // product row, so the sale agrees with the catalogue loaded before it.
            const QJsonArray found = scope.select(QStringLiteral("products"), QStringLiteral("sku = ?"), {line.at(0).toString()},
                                                  QStringLiteral("id, name, sale_price"));
            if (found.isEmpty()) return demoDataFailed(error, QStringLiteral("demo sale ") + number + QStringLiteral(": unknown SKU"));
            const QJsonObject p = found.first().toObject();
            const double qty = line.at(1).toDouble();
            const double price = p.value("sale_price").toDouble();
            // Rounded to the cent line by line, so the total is the sum of the amounts shown: 2.35
            // times 0.333 is 0.78255 and is stored as 0.78.
            const double lineTotal = qRound64(price * qty * 100) / 100.0;
            total += lineTotal;
            // The order follows the sale_items columns after sale_id, which is put in front once
            // the sale exists.
            items << QVariantList{p.value("id").toInteger(), p.value("name").toString(), qty, price, 20.0, lineTotal};
        }
        // Adding doubles can leave a tiny binary remainder; rounding again brings the total back
        // to whole cents before it is compared with the amount paid.
        total = qRound64(total * 100) / 100.0;
        const double paid = qRound64(total * sale.value("paid_share").toDouble(1.0) * 100) / 100.0;
        // Extracts the 20 % tax contained in the total: 10.00 / 1.2 is 8.33, so the tax is 1.67.
        // The subtotal is total minus tax, so the two add up to the total again. The 1.2 here and
        // the 20.0 on each line have to change together.
        const double tax = qRound64((total - total / 1.2) * 100) / 100.0;
        const qint64 customer = demoDataIdBy(scope, QStringLiteral("customers"), QStringLiteral("email"), sale.value("customer"));
        const QString method = sale.value("method").toString();
        // With a total of 24.00, a share of 1 pays 24.00 and reads "paid", 0.5 pays 12.00 and
        // reads "partial", and 0 reads "unpaid". A customer that is absent or not found is stored
        // as NULL.
        const qint64 id = scope.insert(
            QStringLiteral("sales"),
            {{"shop_id", shopsByCode.value(sale.value("shop").toString())},
             {"customer_id", customer > 0 ? QVariant(customer) : QVariant()},
             {"employee_id", demoDataIdBy(scope, QStringLiteral("employees"), QStringLiteral("email"), sale.value("employee"))},
             {"number", number}, {"subtotal", total - tax}, {"tax_amount", tax}, {"total", total}, {"amount_paid", paid},
             {"payment_method", method},
             {"payment_status", paid >= total ? QStringLiteral("paid") : paid > 0 ? QStringLiteral("partial") : QStringLiteral("unpaid")},
             {"status", sale.value("status").toString(QStringLiteral("completed"))},
             {"source", sale.value("source").toString(QStringLiteral("pos"))},
             {"created_at", at}});
        if (id < 0) return demoDataFailed(error, QStringLiteral("demo sale ") + number);
        // Lines and payment hang off the sale just made in this enterprise.
        for (QVariantList item : items) {
            // The loop variable is a copy, so the id goes in front of that copy and completes the
            // seven values the statement binds.
            item.prepend(id);
            if (db.insert(QStringLiteral("INSERT INTO sale_items (sale_id, product_id, product_name, quantity, unit_price, tax_rate, "
                                         "line_total) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                          item) < 0)
                return demoDataFailed(error, QStringLiteral("demo sale line of ") + number);
        }
        // A sale with nothing paid gets no payment row; its method is then kept on the sale alone.
        if (paid > 0 && db.insert(QStringLiteral("INSERT INTO sale_payments (sale_id, method, amount, created_at) VALUES (?, ?, ?, ?)"),
                                  {id, method, paid, at}) < 0)
            return demoDataFailed(error, QStringLiteral("demo payment of ") + number);
    }
    // Returns refer to sales, so they are loaded last, and their result becomes the result of the
    // whole load.
    return loadDemoSaleReturns(db, enterpriseId, enterpriseKey, error);
}
