// The tenant scope on its own: what one enterprise's scope can reach of a
// store that holds two enterprises.
#include "database.h"
#include "tenant_scope.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class TenantScopeTest : public ::testing::Test {
protected:
    void SetUp() override {
        QString error;
        ASSERT_TRUE(db.open(dir.filePath(QStringLiteral("scope.sqlite")), &error)) << error.toStdString();
        for (const char* sql : {
                 "CREATE TABLE enterprises (id INTEGER PRIMARY KEY, name TEXT)",
                 "CREATE TABLE shops (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, name TEXT, is_active INTEGER NOT NULL DEFAULT 1)",
                 "CREATE TABLE employee_shops (employee_id INTEGER, shop_id INTEGER)",
                 "CREATE TABLE notes (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, text TEXT)",
                 "CREATE TABLE countries (id INTEGER PRIMARY KEY, name TEXT)",
                 "INSERT INTO enterprises (id, name) VALUES (1, 'one'), (2, 'two')",
                 "INSERT INTO shops (id, enterprise_id, name, is_active) VALUES (1, 1, 'a', 1), (2, 1, 'b', 1), (3, 1, 'closed', 0), (4, 2, 'other', 1)",
                 // Employee 7 of the first enterprise works in shops 1 and 3; a stray row points at the other's shop 4.
                 "INSERT INTO employee_shops VALUES (7, 1), (7, 3), (7, 4)",
                 "INSERT INTO notes (id, enterprise_id, text) VALUES (1, 1, 'mine'), (2, 2, 'theirs')",
             })
            ASSERT_TRUE(db.run(QString::fromLatin1(sql))) << sql;
        who.kind = QStringLiteral("employee");
        who.userId = 7;
        who.enterpriseId = 1;
    }
    void TearDown() override { db.close(); }
    QString noteOf(qint64 id) { return db.scalar(QStringLiteral("SELECT text FROM notes WHERE id = ?"), {id}).toString(); }

    QTemporaryDir dir;
    Database db;
    Identity who;
};

TEST_F(TenantScopeTest, ReadsAndWritesStayInTheEnterprise) {
    TenantScope scope(db, who);
    EXPECT_EQ(scope.select(QStringLiteral("notes")).size(), 1);
    EXPECT_EQ(scope.count(QStringLiteral("notes"), QStringLiteral("text = ?"), {QStringLiteral("theirs")}), 0);
    EXPECT_FALSE(scope.find(QStringLiteral("notes"), 2).has_value());
    EXPECT_TRUE(scope.find(QStringLiteral("notes"), 1).has_value());

    struct OwnCase { qint64 id; bool owned; };
    for (const OwnCase& c : {OwnCase{1, true}, OwnCase{2, false}, OwnCase{0, false}, OwnCase{-1, false}, OwnCase{99, false}})
        EXPECT_EQ(scope.owns(QStringLiteral("notes"), c.id), c.owned) << c.id;

    // The body's enterprise and id never win.
    const qint64 made = scope.insert(QStringLiteral("notes"), {{"text", "new"}, {"enterprise_id", 2}, {"id", 2}});
    ASSERT_GT(made, 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT enterprise_id FROM notes WHERE id = ?"), {made}).toLongLong(), 1);

    EXPECT_FALSE(scope.update(QStringLiteral("notes"), 2, {{"text", "taken"}}));
    EXPECT_FALSE(scope.remove(QStringLiteral("notes"), 2));
    EXPECT_EQ(noteOf(2), QStringLiteral("theirs"));
    EXPECT_TRUE(scope.update(QStringLiteral("notes"), 1, {{"text", "edited"}, {"enterprise_id", 2}}));
    EXPECT_EQ(noteOf(1), QStringLiteral("edited"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT enterprise_id FROM notes WHERE id = 1")).toLongLong(), 1);
    EXPECT_TRUE(scope.remove(QStringLiteral("notes"), made));
    EXPECT_FALSE(scope.remove(QStringLiteral("notes"), made));
}

TEST_F(TenantScopeTest, StatementsWithoutTheEnterpriseAreRefused) {
    TenantScope scope(db, who);
    // A joined read must say where the enterprise goes.
    EXPECT_TRUE(scope.rows(QStringLiteral("SELECT * FROM notes")).isEmpty());
    EXPECT_FALSE(scope.run(QStringLiteral("UPDATE notes SET text = 'all'")));
    EXPECT_EQ(scope.change(QStringLiteral("DELETE FROM notes")), -1);
    EXPECT_EQ(noteOf(2), QStringLiteral("theirs"));
    EXPECT_EQ(scope.rows(QStringLiteral("SELECT text FROM notes WHERE enterprise_id = {tenant}")).size(), 1);
    EXPECT_EQ(scope.change(QStringLiteral("UPDATE notes SET text = 'x' WHERE enterprise_id = {tenant}")), 1);
    // A table without enterprise_id is not a tenant's: the scope will not touch it.
    EXPECT_TRUE(scope.select(QStringLiteral("countries")).isEmpty());
    EXPECT_EQ(scope.insert(QStringLiteral("countries"), {{"name", "x"}}), -1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM countries")).toLongLong(), 0);
    // A scope without an enterprise reaches nothing.
    Identity nobody = who;
    nobody.enterpriseId = 0;
    EXPECT_TRUE(TenantScope(db, nobody).select(QStringLiteral("notes")).isEmpty());
}

TEST_F(TenantScopeTest, AllowedShopsAreTheActiveAssignedOnesOfTheEnterprise) {
    TenantScope scope(db, who);
    EXPECT_EQ(scope.allowedShops(), (QList<qint64>{1}));
    EXPECT_TRUE(scope.allowsShop(1));
    for (qint64 shop : {2, 3, 4, 0}) EXPECT_FALSE(scope.allowsShop(shop)) << shop;
    // Seeding scopes see every active shop of their enterprise.
    EXPECT_EQ(TenantScope::forEnterprise(db, 1).allowedShops(), (QList<qint64>{1, 2}));
    EXPECT_EQ(TenantScope::forEnterprise(db, 2).allowedShops(), (QList<qint64>{4}));
}

// A write endpoint runs in one transaction and a handler may open its own
// inside it: the inner one is a savepoint of the outer.
TEST_F(TenantScopeTest, TransactionsNestAsSavepoints) {
    const auto notes = [this] { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM notes")).toLongLong(); };
    struct NestCase { bool innerCommits; bool outerCommits; qint64 want; };
    for (const NestCase& c : {NestCase{true, true, 4}, NestCase{false, true, 3}, NestCase{true, false, 2}, NestCase{false, false, 2}}) {
        db.run(QStringLiteral("DELETE FROM notes WHERE id > 2"));
        ASSERT_TRUE(db.transaction());
        db.run(QStringLiteral("INSERT INTO notes (enterprise_id, text) VALUES (1, 'outer')"));
        {
            WriteTransaction inner(db);
            db.run(QStringLiteral("INSERT INTO notes (enterprise_id, text) VALUES (1, 'inner')"));
            if (c.innerCommits) EXPECT_TRUE(inner.commit());
        } // an inner transaction not committed rolls back here
        EXPECT_TRUE(db.inTransaction());
        if (c.outerCommits) EXPECT_TRUE(db.commit());
        else db.rollback();
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(notes(), c.want) << c.innerCommits << c.outerCommits;
    }
    EXPECT_FALSE(db.commit()); // nothing open
}

} // namespace
