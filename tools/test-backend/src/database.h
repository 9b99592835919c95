#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

// The backend's SQLite store. Every statement is prepared with bound values;
// no outside text is ever pasted into SQL.
class Database {
public:
    bool open(const QString& filePath, QString* error);
    void close();

    // Creates the tables when missing. Returns false on an SQL failure.
    bool migrate(QString* error);
    bool isEmpty();

    // Runs one statement with positional bound values. Failures are logged and
    // leave the returned query inactive.
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {});
    // The same for a large result read once in order: its rows are not cached.
    QSqlQuery execForwardOnly(const QString& sql, const QVariantList& binds = {});
    bool run(const QString& sql, const QVariantList& binds = {});
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    // Every row as a JSON object keyed by column name.
    QJsonArray rows(const QString& sql, const QVariantList& binds = {});
    std::optional<QJsonObject> row(const QString& sql, const QVariantList& binds = {});
    qint64 insert(const QString& sql, const QVariantList& binds = {}); // the new row id, or -1
    // A statement prepared once, for loops that bind and run it many times.
    QSqlQuery prepare(const QString& sql);
    // The column names of a table, empty when it does not exist.
    QStringList columnsOf(const QString& table);

    // Transactions nest: inside one, transaction() opens a savepoint that
    // commit() releases and rollback() undoes, the outer one going on.
    bool transaction();
    bool commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }

    static QJsonValue toJson(const QVariant& value);
    // The driver's own connection (a "sqlite3*"), for the few reads too large
    // to go through QVariants.
    QVariant nativeHandle() const;

private:
    QString connectionName_;
    QSqlDatabase db_;
    int depth_ = 0;
};
