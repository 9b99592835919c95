#include "demo_data.h"

#include "demo_data_files.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QJsonObject demoDataArea(const char* area, const QString& enterpriseKey) {
    return QJsonDocument::fromJson(QByteArray(demoDataFile(area))).object().value(enterpriseKey).toObject();
}

QVariant demoDataId(const QHash<QString, qint64>& ids, const QJsonValue& key) {
    const qint64 id = ids.value(key.toString());
    return id > 0 ? QVariant(id) : QVariant();
}

bool demoDataFailed(QString* error, const QString& what) {
    if (error) *error = what;
    return false;
}

} // namespace

bool loadDemoCatalogue(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                       const QHash<QString, qint64>& shopsByCode, QList<qint64>* productIds, QString* error) {
    const QJsonObject area = demoDataArea("catalogue", enterpriseKey);
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    QHash<QString, qint64> categories;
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
    const QString created = QDateTime::currentDateTime().addDays(-60).toString(Qt::ISODate);
    for (const QJsonValue& v : area.value("products").toArray()) {
        const QJsonObject p = v.toObject();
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
                                        {"created_at", created}});
        if (id < 0) return demoDataFailed(error, QStringLiteral("demo product ") + p.value("sku").toString());
        bySku.insert(p.value("sku").toString(), id);
        if (productIds) productIds->append(id);
        const QJsonObject stock = p.value("stock").toObject();
        for (auto it = stock.begin(); it != stock.end(); ++it) {
            // The stock table hangs off the product just made in this enterprise.
            const qint64 shop = shopsByCode.value(it.key());
            if (shop <= 0 || !db.run(QStringLiteral("INSERT INTO product_stock (product_id, shop_id, quantity) VALUES (?, ?, ?)"),
                                     {id, shop, it.value().toDouble()}))
                return demoDataFailed(error, QStringLiteral("demo stock of ") + p.value("sku").toString());
        }
    }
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
