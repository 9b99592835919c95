/*
 * Keeps stock figures per shop ready to read, through SQLite triggers built here as text. A write
 * to products or product_stock fires a place_state trigger, which rebuilds that product's rows in
 * product_place_state; those deletes and inserts fire the place_figures triggers, which add to or
 * take from one row of sums per enterprise and shop. Shop 0 stands for all shops together.
 * preparePlaceFigures() sets up the tables and triggers and has to run before placeFigures() can
 * read.
 */
#include "place_figures.h"

#include "routes/stock_store.h"

#include <QStringList>
#include <utility>

namespace {

// The state rows of the products `which` selects (over "p"): every shop
// together, then each shop they have stock rows in.
QStringList placeStateInserts(const QString& which) {
    const QString into = QStringLiteral(
        "INSERT INTO product_place_state (product_id, shop_id, enterprise_id, active, quantity, stock_min, sale_price) ");
    // A product with 3 in shop 1 and 2 in shop 2 gives quantities 5 at shop 0, 3 at shop 1 and 2
    // at shop 2. The shop_id > 0 filter keeps a stock row with shop 0 from clashing with the
    // total's key, though it still counts in the total. A product without stock gets a zero row at
    // shop 0.
    return {into + QStringLiteral("SELECT p.id, 0, p.enterprise_id, p.is_active = 1, COALESCE((SELECT SUM(ps.quantity) FROM product_stock ps "
                                  "WHERE ps.product_id = p.id), 0), COALESCE(p.stock_min, 0), COALESCE(p.sale_price, 0) FROM products p "
                                  "WHERE %1")
                        .arg(which),
            into + QStringLiteral("SELECT p.id, ps.shop_id, p.enterprise_id, p.is_active = 1, COALESCE(SUM(ps.quantity), 0), "
                                  "COALESCE(p.stock_min, 0), COALESCE(p.sale_price, 0) FROM products p JOIN product_stock ps ON "
                                  "ps.product_id = p.id WHERE %1 AND ps.shop_id > 0 GROUP BY p.id, ps.shop_id")
                        .arg(which)};
}

// A product's rows, refreshed whole: dropped, then read again from its row and
// its stock. The delete and the inserts move place_figures through their own
// triggers, so the sums never depend on what the rows held before.
QString placeStateRefresh(const QString& product) {
    // product is SQL such as NEW.id. After a product is deleted the inserts find no row in
    // products, so only the delete takes effect.
    return QStringLiteral("DELETE FROM product_place_state WHERE product_id = %1; %2; ")
        .arg(product, placeStateInserts(QStringLiteral("p.id = ") + product).join(QStringLiteral("; ")));
}

// name, table, event, the products the written row refreshes.
const char* const kPlaceStateTriggers[][4] = {
    {"stock_insert", "product_stock", "INSERT", "NEW.product_id"},
    {"stock_update", "product_stock", "UPDATE OF product_id, shop_id, quantity", "OLD.product_id NEW.product_id"},
    {"stock_delete", "product_stock", "DELETE", "OLD.product_id"},
    {"product_insert", "products", "INSERT", "NEW.id"},
    {"product_update", "products", "UPDATE OF id, enterprise_id, is_active, stock_min, sale_price", "OLD.id NEW.id"},
    {"product_delete", "products", "DELETE", "OLD.id"},
};

// What one state row adds to its place's sums, as "column = column ± value"
// pairs. Quantities and values are summed in millionths as whole numbers: a
// row taken out takes away exactly what it brought, however often stock moves.
QString placeSums(const QString& row, char sign) {
    // Seventeen digits read back as the same double. The margin becomes part of the trigger text,
    // so a store that already has the triggers keeps the old margin when kStockMargin changes.
    const QString margin = QString::number(kStockMargin, 'g', 17);
    const QString q = row + QStringLiteral(".quantity"), min = row + QStringLiteral(".stock_min");
    // An active row with quantity 2.5, price 4 and minimum 3 brings products 1, quantity_micro
    // 2500000, value_micro 10000000, positive 1 and low 1.
    const std::pair<const char*, QString> terms[] = {
        {"products", QStringLiteral("1")},
        {"quantity_micro", QStringLiteral("CAST(round(%1 * 1000000) AS INTEGER)").arg(q)},
        {"value_micro", QStringLiteral("CAST(round(%1 * %2.sale_price * 1000000) AS INTEGER)").arg(q, row)},
        {"positive", QStringLiteral("(%1 > 0)").arg(q)},
        {"low", QStringLiteral("(%1 > 0 AND %1 <= %2)").arg(q, min)},
        {"above_margin", QStringLiteral("(%1 > %2)").arg(q, margin)},
        {"low_margin", QStringLiteral("(%1 > %3 AND %1 <= %2 + %3)").arg(q, min, margin)},
    };
    QStringList parts;
    // SQLite comparisons yield 0 or 1, so an inactive product's row adds and takes zero in every
    // column.
    for (const auto& [column, value] : terms)
        parts << QStringLiteral("%1 = %1 %2 (%3.active = 1) * %4").arg(QLatin1String(column), QString(QLatin1Char(sign)), row, value);
    return parts.join(QStringLiteral(", "));
}

QString placeAdd(const QString& row) {
    return QStringLiteral("INSERT INTO place_figures (enterprise_id, shop_id) SELECT %1.enterprise_id, %1.shop_id WHERE NOT EXISTS "
                          "(SELECT 1 FROM place_figures f WHERE f.enterprise_id = %1.enterprise_id AND f.shop_id = %1.shop_id); "
                          "UPDATE place_figures SET %2 WHERE enterprise_id = %1.enterprise_id AND shop_id = %1.shop_id; ")
        .arg(row, placeSums(row, '+'));
}

// Uses the terms of placeAdd() with the sign turned, on the OLD values, which is what makes the
// two cancel out. The place's row stays, at zero, after its last product leaves.
QString placeTake(const QString& row) {
    return QStringLiteral("UPDATE place_figures SET %2 WHERE enterprise_id = %1.enterprise_id AND shop_id = %1.shop_id; ")
        .arg(row, placeSums(row, '-'));
}

} // namespace

// Tables come before triggers, and products and product_stock must already exist for the triggers
// on them. The first failing statement ends the run with false; what was created before it is not
// undone here.
bool preparePlaceFigures(QSqlQuery& q, bool fill) {
    const QString statements[] = {
        QStringLiteral("CREATE TABLE IF NOT EXISTS product_place_state (product_id INTEGER NOT NULL, shop_id INTEGER NOT NULL, "
                       "enterprise_id INTEGER NOT NULL, active INTEGER NOT NULL, quantity REAL NOT NULL, stock_min REAL NOT NULL, "
                       "sale_price REAL NOT NULL, PRIMARY KEY (product_id, shop_id)) WITHOUT ROWID"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS place_figures (enterprise_id INTEGER NOT NULL, shop_id INTEGER NOT NULL, "
                       "products INTEGER NOT NULL DEFAULT 0, quantity_micro INTEGER NOT NULL DEFAULT 0, value_micro INTEGER NOT NULL DEFAULT 0, "
                       "positive INTEGER NOT NULL DEFAULT 0, low INTEGER NOT NULL DEFAULT 0, above_margin INTEGER NOT NULL DEFAULT 0, "
                       "low_margin INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (enterprise_id, shop_id)) WITHOUT ROWID"),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS place_figures_insert AFTER INSERT ON product_place_state BEGIN %1END")
            .arg(placeAdd(QStringLiteral("NEW"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS place_figures_delete AFTER DELETE ON product_place_state BEGIN %1END")
            .arg(placeTake(QStringLiteral("OLD"))),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS place_figures_update AFTER UPDATE ON product_place_state BEGIN %1%2END")
            .arg(placeTake(QStringLiteral("OLD")), placeAdd(QStringLiteral("NEW"))),
    };
    for (const QString& statement : statements)
        if (!q.exec(statement)) return false;
    // An update refreshes both the OLD and the NEW product, since a stock row can move from one to
    // the other. The columns after UPDATE OF must cover those placeStateInserts() reads, or a
    // change to a column left out would leave the figures stale.
    for (const auto& [name, table, event, products] : kPlaceStateTriggers) {
        QString body;
        for (const QString& product : QString::fromLatin1(products).split(u' ')) body += placeStateRefresh(product);
        if (!q.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS place_state_%1 AFTER %2 ON %3 BEGIN %4END")
                        .arg(QLatin1String(name), QLatin1String(event), QLatin1String(table), body)))
            return false;
    }
    // The fill relies on the insert trigger made above to build the sums. It needs
    // product_place_state empty: a second fill over the same products hits the primary key and
    // returns false.
    if (!fill) return true;
    // A store made before the tables: every product once.
    for (const QString& insert : placeStateInserts(QStringLiteral("1")))
        if (!q.exec(insert)) return false;
    return true;
}

PlaceFigures placeFigures(TenantScope& scope, qint64 shopId) {
    PlaceFigures f;
    const auto read = [&](qint64 shop) {
        return scope.row(QStringLiteral("SELECT products, quantity_micro, value_micro, positive, low, above_margin, low_margin "
                                        "FROM place_figures WHERE enterprise_id = {tenant} AND shop_id = ?"),
                         {shop});
    };
    // Every product is counted at shop 0; a shop only holds the products it has stock rows for.
    if (const auto all = read(0)) f.products = all->value("products").toInteger();
    // A shop id of zero or below reads the totals of all shops. A place without a row leaves the
    // fields as PlaceFigures sets them.
    if (const auto at = read(std::max<qint64>(0, shopId))) {
        f.quantity = double(at->value("quantity_micro").toInteger()) / 1e6;
        f.saleValue = double(at->value("value_micro").toInteger()) / 1e6;
        f.positive = at->value("positive").toInteger();
        f.low = at->value("low").toInteger();
        f.aboveMargin = at->value("above_margin").toInteger();
        f.lowWithinMargin = at->value("low_margin").toInteger();
    }
    return f;
}
