/*
 * Ties database access to one enterprise, by two routes. Methods that take a table name check that
 * the table has an enterprise_id column and write the condition into the SQL themselves. Methods
 * that take whole statements require the {tenant} mark and put the scope's id in its place. A
 * refusal shows as an empty result, 0, false or -1, so callers cannot tell it from "nothing found"
 * except where -1 is returned.
 */
#include "tenant_scope.h"

#include <QDebug>
#include <QHash>
#include <QSqlError>

namespace {
const QString kTenantScopeMark = QStringLiteral("{tenant}");
const QString kTenantScopeEnterpriseColumn = QStringLiteral("enterprise_id");

// The parentheses keep an OR inside the tenant condition: without them "a = 1 OR b = 2" would also
// match rows of other enterprises where b is 2. The enterprise placeholder comes first, so callers
// put its value ahead of their own binds.
QString tenantScopeWhere(const QString& where) {
    return where.isEmpty() ? QStringLiteral(" WHERE enterprise_id = ?")
                           : QStringLiteral(" WHERE enterprise_id = ? AND (") + where + u')';
}
} // namespace

// With an identity, allowedShops is limited to the employee's own shops; a scope built from an id
// alone sees all active shops of the enterprise.
TenantScope::TenantScope(Database& db, const Identity& who)
    : db_(db), who_(who), hasIdentity_(true), enterpriseId_(who.enterpriseId) {}

TenantScope::TenantScope(Database& db, qint64 enterpriseId) : db_(db), enterpriseId_(enterpriseId) {}

TenantScope TenantScope::forEnterprise(Database& db, qint64 enterpriseId) { return TenantScope(db, enterpriseId); }

bool TenantScope::isTenantTable(Database& db, const QString& table) {
    // Only positive answers are kept: a table created later is looked at again.
    static thread_local QHash<QString, bool> known; // per thread: no lock, no race
    // value() gives false for a table not yet in the hash, which then falls through to the column
    // check.
    if (known.value(table)) return true;
    const bool tenant = db.columnsOf(table).contains(kTenantScopeEnterpriseColumn);
    if (tenant) known.insert(table, true);
    return tenant;
}

bool TenantScope::tenantTable(const QString& table) {
    if (isTenantTable(db_, table)) return true;
    qWarning().noquote() << "TenantScope: refused, not a tenant table:" << table;
    return false;
}

// Writing the number into the text, instead of binding it, leaves the caller's "?" positions
// unchanged wherever the mark stands and however often. For enterprise 7, "s.enterprise_id =
// {tenant}" becomes "s.enterprise_id = 7".
QString TenantScope::scoped(QString sql) const {
    // The enterprise id is the scope's own integer, never outside text.
    return sql.replace(kTenantScopeMark, QString::number(enterpriseId_));
}

// Table, columns, where and tail become part of the SQL text, so they must come from code; values
// from a request belong in binds. The tail follows the condition, for instance "ORDER BY id LIMIT
// 10".
QJsonArray TenantScope::select(const QString& table, const QString& where, const QVariantList& binds,
                               const QString& columns, const QString& tail) {
    if (enterpriseId_ <= 0 || !tenantTable(table)) return {};
    return db_.rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table + tenantScopeWhere(where) +
                        (tail.isEmpty() ? QString() : u' ' + tail),
                    QVariantList{enterpriseId_} + binds);
}

// A row of another enterprise gives the same empty answer as an id that does not exist.
std::optional<QJsonObject> TenantScope::find(const QString& table, qint64 id, const QString& columns) {
    if (id <= 0) return std::nullopt;
    const QJsonArray all = select(table, QStringLiteral("id = ?"), {id}, columns);
    if (all.isEmpty()) return std::nullopt;
    return all.first().toObject();
}

qint64 TenantScope::count(const QString& table, const QString& where, const QVariantList& binds) {
    if (enterpriseId_ <= 0 || !tenantTable(table)) return 0;
    return db_.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + tenantScopeWhere(where),
                      QVariantList{enterpriseId_} + binds)
        .toLongLong();
}

// The mark is only looked for, not understood: the caller has to place it so that it really limits
// the rows, in joins as well.
QJsonArray TenantScope::rows(const QString& sql, const QVariantList& binds) {
    if (enterpriseId_ <= 0 || !sql.contains(kTenantScopeMark)) {
        qWarning().noquote() << "TenantScope: refused, no {tenant} in" << sql.simplified();
        return {};
    }
    return db_.rows(scoped(sql), binds);
}

std::optional<QJsonObject> TenantScope::row(const QString& sql, const QVariantList& binds) {
    const QJsonArray all = rows(sql, binds);
    if (all.isEmpty()) return std::nullopt;
    return all.first().toObject();
}

QVariant TenantScope::scalar(const QString& sql, const QVariantList& binds) {
    if (enterpriseId_ <= 0 || !sql.contains(kTenantScopeMark)) {
        qWarning().noquote() << "TenantScope: refused, no {tenant} in" << sql.simplified();
        return {};
    }
    return db_.scalar(scoped(sql), binds);
}

bool TenantScope::run(const QString& sql, const QVariantList& binds) {
    if (enterpriseId_ <= 0 || !sql.contains(kTenantScopeMark)) {
        qWarning().noquote() << "TenantScope: refused, no {tenant} in" << sql.simplified();
        return false;
    }
    return db_.run(scoped(sql), binds);
}

// Tells 0, a statement that ran but matched no row, from -1, a refused or failed one. run() gives
// only success or failure.
qint64 TenantScope::change(const QString& sql, const QVariantList& binds) {
    if (enterpriseId_ <= 0 || !sql.contains(kTenantScopeMark)) {
        qWarning().noquote() << "TenantScope: refused, no {tenant} in" << sql.simplified();
        return -1;
    }
    QSqlQuery q = db_.exec(scoped(sql), binds);
    return q.isActive() ? q.numRowsAffected() : -1;
}

qint64 TenantScope::insert(const QString& table, QVariantMap values) {
    if (enterpriseId_ <= 0 || !tenantTable(table)) return -1;
    // Any id or enterprise_id the caller passed is discarded: the database assigns the first and
    // the scope sets the second.
    values.remove(QStringLiteral("id"));
    values.insert(kTenantScopeEnterpriseColumn, enterpriseId_);
    QStringList names;
    QStringList marks;
    QVariantList binds;
    // Names, marks and values are filled in one pass, so they stay in step. The map is sorted by
    // key: name and code give the columns code, enterprise_id, name.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        names << it.key();
        marks << QStringLiteral("?");
        binds << it.value();
    }
    return db_.insert(QStringLiteral("INSERT INTO ") + table + u'(' + names.join(u", ") + QStringLiteral(") VALUES (") +
                          marks.join(u", ") + u')',
                      binds);
}

bool TenantScope::update(const QString& table, qint64 id, QVariantMap values) {
    if (enterpriseId_ <= 0 || id <= 0 || !tenantTable(table)) return false;
    values.remove(QStringLiteral("id"));
    // A row can never be moved to another enterprise through an update.
    values.remove(kTenantScopeEnterpriseColumn);
    // With nothing left to set, an UPDATE would be invalid SQL, so the answer is whether the row
    // is there.
    if (values.isEmpty()) return owns(table, id);
    QStringList sets;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << it.key() + QStringLiteral(" = ?");
        binds << it.value();
    }
    // The binds follow the placeholders: the new values first, then the id and the enterprise.
    QSqlQuery q = db_.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u", ") +
                               QStringLiteral(" WHERE id = ? AND enterprise_id = ?"),
                           binds + QVariantList{id, enterpriseId_});
    return q.isActive() && q.numRowsAffected() > 0;
}

bool TenantScope::remove(const QString& table, qint64 id) {
    if (enterpriseId_ <= 0 || id <= 0 || !tenantTable(table)) return false;
    QSqlQuery q = db_.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE id = ? AND enterprise_id = ?"),
                           {id, enterpriseId_});
    return q.isActive() && q.numRowsAffected() > 0;
}

bool TenantScope::owns(const QString& table, qint64 id) {
    if (id <= 0) return false;
    return count(table, QStringLiteral("id = ?"), {id}) > 0;
}

QList<qint64> TenantScope::allowedShops() {
    // The list is read once per scope, and an empty one is remembered too. Shops assigned or
    // closed later show up only in a new scope.
    if (shops_) return *shops_;
    QList<qint64> out;
    const QJsonArray found =
        hasIdentity_ ? db_.rows(QStringLiteral("SELECT s.id FROM shops s JOIN employee_shops es ON es.shop_id = s.id "
                                               "WHERE es.employee_id = ? AND s.enterprise_id = ? AND s.is_active = 1 "
                                               "ORDER BY s.id"),
                                {who_.userId, enterpriseId_})
                     : db_.rows(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = ? AND is_active = 1 ORDER BY id"),
                                {enterpriseId_});
    for (const QJsonValue& v : found) out << v.toObject().value("id").toInteger();
    shops_ = out;
    return out;
}

bool TenantScope::allowsShop(qint64 shopId) { return shopId > 0 && allowedShops().contains(shopId); }

TenantScope::BulkInsert::BulkInsert(Database& db, const QString& sql, qint64 enterpriseId)
    : query_(db.prepare(sql)), enterpriseId_(enterpriseId) {}

// Values must come in the order of the columns given to bulkInsert, without the enterprise, which
// is bound first. Qt starts again at the first placeholder after exec(), so one prepared statement
// serves row after row.
qint64 TenantScope::BulkInsert::add(const QVariantList& values) {
    query_.addBindValue(enterpriseId_);
    for (const QVariant& v : values) query_.addBindValue(v);
    if (!query_.exec()) {
        qWarning().noquote() << "SQL failed:" << query_.lastError().text();
        return -1;
    }
    return query_.lastInsertId().toLongLong();
}

TenantScope::BulkInsert TenantScope::bulkInsert(const QString& table, const QStringList& columns) {
    // One mark more than the columns, for enterprise_id: two columns give "?, ?, ?". A refused
    // table leaves the SQL empty, so add() has no statement to run.
    QStringList marks(columns.size() + 1, QStringLiteral("?"));
    const QString sql = tenantTable(table)
                            ? QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (enterprise_id, ") +
                                  columns.join(u", ") + QStringLiteral(") VALUES (") + marks.join(u", ") + u')'
                            : QString();
    return BulkInsert(db_, sql, enterpriseId_);
}
