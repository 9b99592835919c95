#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>

// The backend's SQLite store. Every statement is prepared with bound values;
// no outside text is ever pasted into SQL.
class Database {
public:
    bool open(const QString& filePath, QString* error);
    // The same file opened once more, for reading only, by the calling thread
    // (a connection belongs to the thread that opened it): a long read runs
    // there beside the server's own connection, which goes on answering.
    bool openToRead(const QString& filePath, QString* error);
    void close();
    // The file the store is open on; empty when it is closed or held in memory.
    QString filePath() const;

    // Creates the tables when missing. Returns false on an SQL failure.
    bool migrate(QString* error);
    // Statements an area's routes add to the schema (CREATE ... IF NOT EXISTS),
    // run by migrate after the built-in ones; registered before the store opens.
    static QStringList& areaSchema();
    bool isEmpty();

    // Runs one statement with positional bound values. Failures are logged and
    // leave the returned query inactive.
    QSqlQuery exec(const QString& sql, const QVariantList& binds = {});
    // The same for a large result read once in order: its rows are not cached.
    QSqlQuery execForwardOnly(const QString& sql, const QVariantList& binds = {});
    bool run(const QString& sql, const QVariantList& binds = {});
    // Writes a power cut may lose without harm (a session's idle clock, demo
    // rows added again when their mark is lost with them), made while reading:
    // while one lives, a transaction that starts is committed without waiting
    // for the disk (a crash of the process still keeps it; the next write that
    // waits takes it along). Inside a transaction it changes nothing.
    class WithoutDiskWait {
    public:
        explicit WithoutDiskWait(Database& db) : db_(db), active_(!db.inTransaction()) {
            if (active_) db_.run(QStringLiteral("PRAGMA synchronous = NORMAL"));
        }
        ~WithoutDiskWait() {
            if (active_) db_.run(QStringLiteral("PRAGMA synchronous = FULL"));
        }
        WithoutDiskWait(const WithoutDiskWait&) = delete;
        WithoutDiskWait& operator=(const WithoutDiskWait&) = delete;

    private:
        Database& db_;
        bool active_;
    };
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
    // Routes use Transaction below rather than these.
    bool transaction();
    bool commit();
    void rollback();
    bool inTransaction() const { return depth_ > 0; }
    // Runs `work` in one transaction: kept when it returns true, undone when it
    // returns false or the commit fails. What `work` said, and the commit's outcome.
    bool transaction(const std::function<bool()>& work);

    // One write in one transaction (a savepoint inside another): commit()
    // keeps it, anything else (rollback(), an early return, an exception)
    // leaves every table as it was.
    class Transaction {
    public:
        explicit Transaction(Database& db) : db_(db), open_(db.transaction()) {}
        ~Transaction() { rollback(); }
        bool commit() {
            if (!open_) return false;
            open_ = false;
            return db_.commit();
        }
        void rollback() {
            if (!open_) return;
            open_ = false;
            db_.rollback();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        Database& db_;
        bool open_;
    };

    // Statements that failed since the store was opened, those of them the
    // store could not keep (a full disk, an I/O error: an answer of success
    // must not follow one), and whether the last failure was of that kind.
    qint64 failedStatements() const { return failed_; }
    qint64 failedWrites() const { return failedWrites_; }
    bool lastFailureWasStorage() const { return storageFailure_; }
    // Writes made while answering a refusal that must stay all the same (a
    // wrong code counts against its attempts): the request's transaction is
    // committed rather than undone. Read and cleared by the request path.
    void keepThroughRefusal() { lasting_ = true; }
    bool takeKeepThroughRefusal() { return std::exchange(lasting_, false); }

    // Test seam, a disk that fills up: after `writesLeft` more writes
    // succeed, every write statement and commit fails as SQLite does on a
    // full disk; with `lasting` false only that one write fails. -1 ends it.
    void simulateFullDisk(int writesLeft, bool lasting = true);

    // How many times the given tables were written (insert, update or delete)
    // since the store was created: triggers keep one counter per table.
    qint64 versionOf(const QStringList& tables);
    // Figures a list computes over a whole table (counts, sums), kept until one
    // of the tables they read is written again: the next pages of the same list
    // cost what their rows cost, whatever the table's size.
    // `key` names the list, its tenant and its filters.
    QJsonObject figures(const QString& key, const QStringList& tables, const std::function<QJsonObject()>& compute);
    // A figures key: the parts and the bound values, joined unambiguously.
    static QString figuresKey(QStringList parts, const QVariantList& binds = {});
    // The indexes the list pages and their figures are read through, and the
    // counters; run by migrate once every table exists.
    bool prepareListReads(QString* error);

    // Test seam: every statement run, with its bound values, so that a test can
    // ask SQLite how it reads a list's page (EXPLAIN QUERY PLAN).
    using StatementObserver = std::function<void(const QString& sql, const QVariantList& binds)>;
    void observeStatements(StatementObserver observer) { observer_ = std::move(observer); }

    static QJsonValue toJson(const QVariant& value);
    // The driver's own connection (a "sqlite3*"), for the few reads too large
    // to go through QVariants.
    QVariant nativeHandle() const;

private:
    struct Figures {
        qint64 version = -1;
        QJsonObject figures;
    };
    QHash<QString, Figures> figures_;
    StatementObserver observer_;
    QString connectionName_;
    QSqlDatabase db_;
    int depth_ = 0;
    qint64 failed_ = 0;
    qint64 failedWrites_ = 0;
    bool storageFailure_ = false;
    bool lasting_ = false;
    int writesBeforeFull_ = -1;
    bool fullLasting_ = false;
    bool diskFull_ = false;
    // Whether the statement is refused by the simulated full disk.
    bool refusedByFullDisk(const QString& sql);
    bool openConnection(const QString& filePath, QString* error);
    // Reads (rows, row, scalar) run statements prepared once per text and
    // kept (reset) between runs: parsing a statement cost more than many reads.
    QSqlQuery readPrepared(const QString& sql, const QVariantList& binds);
    void keepPrepared(const QString& sql, QSqlQuery&& q);
    static constexpr qsizetype kPreparedKept = 256;
    QHash<QString, QSqlQuery> prepared_;
    void noteFailure(const QSqlError& error);
};
