#pragma once

#include "database.h"
#include "session_manager.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// The only way to reach the tables that hold one enterprise's data. Built from
// the session's identity (or, for seeding, from an enterprise id), it adds the
// enterprise to every read, sets it on every insert whatever the body says,
// and limits updates and deletes to the enterprise's own rows. Table and column
// names are the code's own, never a request's; values are always bound.
//
// Reference tables (countries, currencies...) and the session tables stay on
// the plain Database.
class TenantScope {
public:
    TenantScope(Database& db, const Identity& who);
    static TenantScope forEnterprise(Database& db, qint64 enterpriseId);

    qint64 enterpriseId() const { return enterpriseId_; }
    // The signed-in employee, or none for a seeding scope.
    const Identity* identity() const { return hasIdentity_ ? &who_ : nullptr; }
    Database& database() { return db_; }

    // Rows of a tenant table; `where` and `tail` (ORDER BY, LIMIT) are the
    // code's own SQL with "?" for the bound values.
    QJsonArray select(const QString& table, const QString& where = {}, const QVariantList& binds = {},
                      const QString& columns = QStringLiteral("*"), const QString& tail = {});
    std::optional<QJsonObject> find(const QString& table, qint64 id, const QString& columns = QStringLiteral("*"));
    qint64 count(const QString& table, const QString& where = {}, const QVariantList& binds = {});

    // Joined reads. The statement marks every place the enterprise goes with
    // {tenant}; a statement without the mark is refused (an empty answer and
    // a warning), so a join cannot silently forget the enterprise.
    QJsonArray rows(const QString& sql, const QVariantList& binds = {});
    std::optional<QJsonObject> row(const QString& sql, const QVariantList& binds = {});
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    bool run(const QString& sql, const QVariantList& binds = {});
    // A conditional write ("... AND status = 'open'"): the rows it changed, -1 on failure.
    qint64 change(const QString& sql, const QVariantList& binds = {});

    // The new row's id, or -1. enterprise_id always comes from the scope.
    qint64 insert(const QString& table, QVariantMap values);
    // False when no row of the enterprise has that id (the caller answers 404).
    bool update(const QString& table, qint64 id, QVariantMap values);
    bool remove(const QString& table, qint64 id);

    // Whether the id names a row of this enterprise in the table: checked for
    // every foreign id a body carries. Ids below 1 are never owned.
    bool owns(const QString& table, qint64 id);
    // The shops whose data the caller may see: the active ones the employee is
    // assigned to (every active shop of the enterprise for a seeding scope).
    QList<qint64> allowedShops();
    bool allowsShop(qint64 shopId);

    // A prepared insert for bulk loading: bind the listed columns in order;
    // enterprise_id is bound by the scope.
    class BulkInsert {
    public:
        qint64 add(const QVariantList& values); // the new id, or -1
    private:
        friend class TenantScope;
        BulkInsert(Database& db, const QString& sql, qint64 enterpriseId);
        QSqlQuery query_;
        qint64 enterpriseId_;
    };
    BulkInsert bulkInsert(const QString& table, const QStringList& columns);

    // Whether the table is one of a tenant's (it has an enterprise_id column).
    static bool isTenantTable(Database& db, const QString& table);

private:
    TenantScope(Database& db, qint64 enterpriseId);
    QString scoped(QString sql) const;
    bool tenantTable(const QString& table);

    Database& db_;
    Identity who_;
    bool hasIdentity_ = false;
    qint64 enterpriseId_ = 0;
    std::optional<QList<qint64>> shops_;
};

// The routes' name for the store's one transaction helper.
using WriteTransaction = Database::Transaction;
