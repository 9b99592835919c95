#pragma once

// What changed in a tenant's catalogue since a till read it: every write to
// a product, its stock, its variants or its lots moves the product to the
// next version of one store-wide clock, whatever route or job wrote it
// (triggers, so no writer can forget). A till keeps the version its copy was
// read at and asks for the products past it, not the whole catalogue again.
#include "backend_context.h"

#include <QJsonArray>
#include <QString>
#include <QStringList>

namespace pos_catalogue_changes {

inline QStringList schema() {
    // The product a row of `table` belongs to, and its tenant, as SQL over NEW or OLD.
    struct Source {
        const char* table;
        const char* product;    // column holding the product's id
        bool hasEnterprise;     // the row names its tenant itself
    };
    static const Source sources[] = {{"products", "id", true},
                                     {"product_stock", "product_id", false},
                                     {"product_variants", "product_id", true},
                                     {"product_lots", "product_id", true}};
    QStringList out{
        QStringLiteral("CREATE TABLE IF NOT EXISTS pos_catalogue_clock (id INTEGER PRIMARY KEY CHECK (id = 1), "
                       "version INTEGER NOT NULL)"),
        QStringLiteral("INSERT OR IGNORE INTO pos_catalogue_clock (id, version) VALUES (1, 0)"),
        QStringLiteral("CREATE TABLE IF NOT EXISTS pos_product_changes (product_id INTEGER PRIMARY KEY, "
                       "enterprise_id INTEGER NOT NULL, version INTEGER NOT NULL)"),
        QStringLiteral("CREATE INDEX IF NOT EXISTS idx_pos_product_changes_version ON pos_product_changes(enterprise_id, version)"),
    };
    for (const Source& s : sources) {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"}) {
            const QString row = QLatin1String(qstrcmp(event, "DELETE") == 0 ? "OLD" : "NEW");
            const QString product = row + u'.' + QLatin1String(s.product);
            const QString enterprise = s.hasEnterprise ? row + QStringLiteral(".enterprise_id")
                                                       : QStringLiteral("(SELECT enterprise_id FROM products WHERE id = %1)").arg(product);
            out << QStringLiteral("CREATE TRIGGER IF NOT EXISTS pos_changes_%1_%2 AFTER %3 ON %1 BEGIN "
                                  "UPDATE pos_catalogue_clock SET version = version + 1 WHERE id = 1; "
                                  "INSERT INTO pos_product_changes (product_id, enterprise_id, version) VALUES "
                                  "(%4, COALESCE(%5, 0), (SELECT version FROM pos_catalogue_clock WHERE id = 1)) "
                                  "ON CONFLICT(product_id) DO UPDATE SET enterprise_id = excluded.enterprise_id, "
                                  "version = excluded.version; END")
                       .arg(QLatin1String(s.table), QString::fromLatin1(event).toLower(), QLatin1String(event), product, enterprise);
        }
    }
    return out;
}

// The clock now: a copy read at this version holds every change up to it.
inline qint64 version(BackendContext& ctx) {
    return ctx.db.scalar(QStringLiteral("SELECT version FROM pos_catalogue_clock WHERE id = 1")).toLongLong();
}

// The condition "the product p changed after version ?" (binds: tenant, version).
inline QString changedAfter(const QString& productColumn) {
    return QStringLiteral("%1 IN (SELECT product_id FROM pos_product_changes WHERE enterprise_id = ? AND version > ?)")
        .arg(productColumn);
}

// The products that changed after `since` and are no longer sold (deactivated or deleted).
inline QJsonArray goneSince(BackendContext& ctx, qint64 enterprise, qint64 since) {
    QJsonArray ids;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT c.product_id FROM pos_product_changes c LEFT JOIN products p ON "
                                                          "p.id = c.product_id AND p.enterprise_id = c.enterprise_id AND "
                                                          "p.is_active = 1 WHERE c.enterprise_id = ? AND c.version > ? AND "
                                                          "p.id IS NULL ORDER BY c.product_id"),
                                           {enterprise, since}))
        ids.append(v.toObject().value("product_id"));
    return ids;
}

} // namespace pos_catalogue_changes
