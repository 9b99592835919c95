#pragma once

// A test backend in-process: the routes of registerAllRoutes over a fresh
// data folder with the demo data, and sessions made directly: the owners of
// both enterprises and employees whose role grants exactly the given rights.
#include "backend_context.h"
#include "demo_seed.h"
#include "resource_engine.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <functional>
#include <sqlite3.h>

struct ContractReply {
    int status = 0;
    QJsonObject json;
    QJsonObject data() const { return json.value("data").toObject(); }
    QJsonArray list() const { return json.value("data").toArray(); }
};

class ContractBackend {
public:
    ContractBackend() {
        ctx.config.dataDir = dir.path();
        ctx.config.passwordIterations = 1000;
        ctx.config.demoPassword = QStringLiteral("contract-password");
        ctx.config.operatorPassword = QStringLiteral("contract-operator");
        registerAllRoutes(ctx);
        QString error;
        const QString store = dir.filePath(QStringLiteral("backend.sqlite"));
        // Seeding the demo takes most of a contract test's time: the first
        // backend of the process seeds it and keeps a copy, the others start
        // from that copy (the same rows, opened as a restarted backend opens
        // its store: nothing kept in memory).
        const QString seeded = seededCopy();
        if (!seeded.isEmpty() && QFile::exists(seeded) && QFile::copy(seeded, store)) {
            QFile(store).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            ready = ctx.db.open(store, &error) && createResourceTables(ctx.db, &error) && ctx.db.migrate(&error);
        } else {
            ready = ctx.db.open(store, &error) && createResourceTables(ctx.db, &error) && ctx.db.migrate(&error) &&
                    seedDemoData(ctx.db, ctx.config, &error);
            if (ready && !seeded.isEmpty()) ready = saveTo(seeded);
        }
        if (!ready) {
            failure = error.isEmpty() ? failure : error;
            return;
        }
        ownEnterprise = enterpriseOf(QString::fromLatin1(demo::kOwnerEmail));
        otherEnterprise = enterpriseOf(QString::fromLatin1(demo::kSecondOwnerEmail));
        ownOwner = sessionOf(QString::fromLatin1(demo::kOwnerEmail));
        otherOwner = sessionOf(QString::fromLatin1(demo::kSecondOwnerEmail));
    }
    ~ContractBackend() { ctx.db.close(); }

    // Where the process keeps its seeded demo store (empty: none can be kept).
    static QString seededCopy() {
        static QTemporaryDir kept(QDir::tempPath() + QStringLiteral("/corvanta-seeded-XXXXXX"));
        return kept.isValid() ? kept.filePath(QStringLiteral("seeded.sqlite")) : QString();
    }

    // The store opened again on a new connection, as a restarted backend opens
    // it: nothing kept in memory (figures, SQLite's page cache, its statements).
    bool reopen() {
        ctx.db.close();
        ctx.db = Database();
        QString error;
        ready = ctx.db.open(dir.filePath(QStringLiteral("backend.sqlite")), &error) && createResourceTables(ctx.db, &error) &&
                ctx.db.migrate(&error);
        if (!ready) failure = error;
        return ready;
    }

    // The store as it stands, copied to `file` (the connection is closed for
    // the copy, so the file holds every write), and the store put back to such
    // a copy: a suite seeds once and gives each of its tests the same rows.
    bool saveTo(const QString& file) {
        ctx.db.close();
        QFile::remove(file);
        const bool copied = QFile::copy(dir.filePath(QStringLiteral("backend.sqlite")), file);
        return reopen() && copied;
    }
    bool restoreFrom(const QString& file) {
        ctx.db.close();
        const QString store = dir.filePath(QStringLiteral("backend.sqlite"));
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(store + QLatin1String(suffix));
        if (!QFile::copy(file, store)) {
            failure = QStringLiteral("cannot copy ") + file;
            return ready = false;
        }
        QFile(store).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return reopen();
    }

    qint64 enterpriseOf(const QString& email) {
        return ctx.db.scalar(QStringLiteral("SELECT enterprise_id FROM employees WHERE email = ?"), {email}).toLongLong();
    }
    QString sessionOf(const QString& email) {
        const qint64 id = ctx.db.scalar(QStringLiteral("SELECT id FROM employees WHERE email = ?"), {email}).toLongLong();
        return ctx.sessions.startSession(QString::fromLatin1(kEmployeeKind), id, enterpriseOf(email), QStringLiteral("contract"));
    }
    // An employee of the demo enterprise whose role grants exactly `rights`.
    QString sessionWithRights(const QStringList& rights) {
        const QString slug = QStringLiteral("contract-%1").arg(++roles_);
        QJsonObject granted;
        for (const QString& r : rights) granted.insert(r, true);
        const qint64 role = ctx.db.insert(QStringLiteral("INSERT INTO roles (enterprise_id, slug, name, permissions) VALUES (?, ?, ?, ?)"),
                                          {ownEnterprise, slug, slug, QString::fromUtf8(QJsonDocument(granted).toJson(QJsonDocument::Compact))});
        const qint64 employee = ctx.db.insert(
            QStringLiteral("INSERT INTO employees (enterprise_id, role_id, first_name, last_name, email, password_hash) "
                           "VALUES (?, ?, 'Contrat', ?, ?, 'x')"),
            {ownEnterprise, role, slug, slug + QStringLiteral("@contract.test")});
        return ctx.sessions.startSession(QString::fromLatin1(kEmployeeKind), employee, ownEnterprise, QStringLiteral("contract"));
    }

    // An employee of `enterprise` who is not its owner but holds every right
    // the owner's role grants, assigned to `shops` (none: no shop).
    QString deputyOf(qint64 enterprise, const QString& slug, const QList<qint64>& shops = {}) {
        const QVariant perms =
            ctx.db.scalar(QStringLiteral("SELECT permissions FROM roles WHERE enterprise_id = ? AND slug = 'owner'"), {enterprise});
        const qint64 role = ctx.db.insert(QStringLiteral("INSERT INTO roles (enterprise_id, slug, name, permissions) VALUES (?, ?, ?, ?)"),
                                          {enterprise, slug, slug, perms});
        const qint64 employee = ctx.db.insert(
            QStringLiteral("INSERT INTO employees (enterprise_id, role_id, first_name, last_name, email, password_hash) "
                           "VALUES (?, ?, 'Adjoint', ?, ?, 'x')"),
            {enterprise, role, slug, slug + QStringLiteral("@deputy.test")});
        for (const qint64 shop : shops)
            ctx.db.run(QStringLiteral("INSERT INTO employee_shops (employee_id, shop_id) VALUES (?, ?)"), {employee, shop});
        return ctx.sessions.startSession(QString::fromLatin1(kEmployeeKind), employee, enterprise, QStringLiteral("contract"));
    }

    ContractReply call(const QByteArray& method, const QString& file, const QUrlQuery& query, const QString& session,
                       const QByteArray& body = {}, const QHash<QByteArray, QByteArray>& headers = {}) {
        ApiRequest r;
        r.method = method;
        r.file = file;
        r.query = query;
        r.body = body;
        r.headers = headers;
        r.headers.insert("cookie", QByteArray("PHPSESSID=") + session.toLatin1());
        ApiReply reply = ctx.routes.value(file)(ctx, r);
        // Slow work (a password's hash) is done here, as the server's workers would.
        while (reply.deferred) reply = reply.deferred->then(reply.deferred->work());
        lastHeaders = reply.headers;
        return {reply.status, QJsonDocument::fromJson(reply.wholeBody(ctx.db)).object()};
    }
    // A declared resource that is not registered, called as its route would be.
    ContractReply callSpec(const ResourceSpec& spec, const QByteArray& method, const QUrlQuery& query, const QString& session,
                           const QJsonObject& body = {}) {
        ApiRequest r;
        r.method = method;
        r.file = spec.file;
        r.query = query;
        if (!body.isEmpty()) r.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
        r.headers.insert("cookie", QByteArray("PHPSESSID=") + session.toLatin1());
        const ApiReply reply = handleResource(spec, ctx, r);
        return {reply.status, QJsonDocument::fromJson(reply.wholeBody(ctx.db)).object()};
    }
    ContractReply write(const QByteArray& method, const QString& file, const QJsonObject& body, const QString& session,
                        const QUrlQuery& query = {}) {
        return call(method, file, query, session, QJsonDocument(body).toJson(QJsonDocument::Compact));
    }
    // A write sent with an Idempotency-Key.
    ContractReply keyed(const QString& key, const QByteArray& method, const QString& file, const QJsonObject& body,
                        const QString& session) {
        return call(method, file, {}, session, QJsonDocument(body).toJson(QJsonDocument::Compact), {{"idempotency-key", key.toLatin1()}});
    }
    // Every row of every table of the store: equal dumps, equal stores. (The
    // sessions' idle clock is left out: reading a page renews it.) Read with
    // SQLite's own calls: through QSqlQuery and a QVariant a value, the dumps
    // were most of the time of the suites that compare the store before and
    // after each refused write. Each value is its type and its bytes, so a
    // NULL, an empty text, 1 and '1' all differ.
    QString dump() {
        const QVariant handle = ctx.db.nativeHandle();
        if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return QStringLiteral("no connection");
        sqlite3* db = *static_cast<sqlite3* const*>(handle.constData());
        const auto rows = [db](const QByteArray& sql, const std::function<void(sqlite3_stmt*)>& each) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr) != SQLITE_OK) return false;
            while (sqlite3_step(stmt) == SQLITE_ROW) each(stmt);
            return sqlite3_finalize(stmt) == SQLITE_OK;
        };
        QByteArrayList names;
        rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name",
             [&](sqlite3_stmt* s) { names << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))); });
        QByteArray out;
        for (const QByteArray& name : names) {
            out += name + '\n';
            QList<int> kept;
            const bool read = rows("SELECT * FROM \"" + name + "\"", [&](sqlite3_stmt* s) {
                if (kept.isEmpty()) {
                    for (int i = 0; i < sqlite3_column_count(s); ++i) {
                        const char* column = sqlite3_column_name(s, i);
                        if (name != "sessions" || (qstrcmp(column, "last_seen_at") != 0 && qstrcmp(column, "expires_at") != 0)) kept << i;
                    }
                }
                for (const int i : kept) {
                    out += char('0' + sqlite3_column_type(s, i));
                    const char* bytes = static_cast<const char*>(sqlite3_column_blob(s, i));
                    out.append(bytes, sqlite3_column_bytes(s, i));
                    out += '\x1f';
                }
                out += '\n';
            });
            if (!read) out += QByteArray("unreadable: ") + sqlite3_errmsg(db) + '\n';
        }
        return QString::fromUtf8(out);
    }

    QTemporaryDir dir;
    BackendContext ctx;
    QList<QPair<QByteArray, QByteArray>> lastHeaders; // of the last call's answer
    bool ready = false;
    QString failure;
    qint64 ownEnterprise = 0;
    qint64 otherEnterprise = 0;
    QString ownOwner;
    QString otherOwner;

private:
    int roles_ = 0;
};
