#include "backend_context.h"

#include "routes/platform_support_policy.h"
#include "tenant_scope.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

bool answerRefuses(const ApiReply& reply) {
    if (reply.status >= 400) return true;
    if (!reply.contentType.startsWith("application/json")) return false;
    const QJsonObject o = QJsonDocument::fromJson(reply.body).object();
    return o.contains(u"success") && !o.value(u"success").toBool();
}

// What a write whose statements or commit failed answers: nothing of it is kept.
// A disk that refused any of its statements is the cause, whatever failed
// after it (a statement that needed the refused row fails for that reason).
ApiReply notStored(Database& db, bool diskRefused = false) {
    if (diskRefused || db.lastFailureWasStorage())
        return ApiReply::fail(503, QStringLiteral("Espace de stockage du serveur insuffisant : rien n'a été enregistré. Réessayez plus tard."));
    return ApiReply::fail(500, QStringLiteral("Enregistrement impossible : rien n'a été enregistré"));
}

// The key a client sends with a money write so that a retry never writes it
// twice: letters, digits and "-", "_", ".", ":", at most 128.
bool plausibleIdempotencyKey(const QString& key) {
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_.:-]{1,128}$"));
    return shape.match(key).hasMatch();
}

// Which write a key was first used for: the method, the file and the body's action.
QString idempotencyRoute(const ApiRequest& request) {
    QString action = request.json().value("action").toString();
    if (action.isEmpty()) action = request.queryValue(QStringLiteral("action"));
    return QString::fromLatin1(request.method) + u' ' + request.file + (action.isEmpty() ? QString() : u' ' + action);
}

struct KeyedWrite {
    qint64 enterpriseId = 0;
    qint64 userId = 0;
    QString key;
    QString route;
};

// Runs one write (or the answer of a write whose slow part is done) in one
// transaction: kept whole when it succeeds, undone when it is refused or
// when the store could not keep one of its statements, so that no answer of
// success is given for what is not stored and no refusal leaves half a
// record. (A statement that fails for another reason is the route's to read:
// some try and go on, such as a deletion walking every table.)
ApiReply settleWrite(BackendContext& ctx, const ApiRequest& request, const std::optional<Identity>& before,
                     const std::optional<KeyedWrite>& keyed, const std::function<ApiReply()>& work) {
    Database& db = ctx.db;
    const qint64 failedBefore = db.failedWrites();
    db.takeKeepThroughRefusal();
    std::optional<Database::Transaction> write(std::in_place, db);
    ApiReply reply = work();
    if (reply.deferred) {
        // What was written before the slow part is kept; its answer is settled in turn.
        if (db.failedWrites() != failedBefore) return notStored(db, true);
        if (!write->commit()) return notStored(db);
        const auto next = reply.deferred;
        BackendContext* c = &ctx;
        return ApiReply::later(next->work, [c, request, before, keyed, next](const QVariant& result) {
            return settleWrite(*c, request, before, keyed, [&] { return next->then(result); });
        });
    }
    // A refusal that follows a write the disk refused may be that failure
    // misread ("stock insufficient" for an update that did not run): the
    // answer says what happened.
    if (db.failedWrites() != failedBefore) return notStored(db, true);
    if (answerRefuses(reply)) {
        if (!db.takeKeepThroughRefusal()) write->rollback();
        else if (!write->commit()) return notStored(db);
        // A refusal is journalled on its own (a failed sign-in), never with half a write.
        Database::Transaction journal(db);
        reply = journalAfterWrite(ctx, request, before, std::move(reply));
        journal.commit();
        return reply;
    }
    if (keyed) {
        const QByteArray body = reply.wholeBody(db);
        if (!db.run(QStringLiteral("INSERT INTO idempotency_keys (enterprise_id, user_id, key, route, status, body, created_at) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {keyed->enterpriseId, keyed->userId, keyed->key, keyed->route, reply.status, QString::fromUtf8(body),
                     QDateTime::currentDateTime().toString(Qt::ISODate)}))
            return notStored(db);
    }
    reply = journalAfterWrite(ctx, request, before, std::move(reply));
    if (db.failedWrites() != failedBefore) return notStored(db, true);
    if (!write->commit()) return notStored(db);
    return reply;
}

} // namespace

std::optional<QJsonObject> storedIdempotentAnswer(BackendContext& ctx, qint64 enterpriseId, const QString& key) {
    return ctx.db.row(QStringLiteral("SELECT route, status, body, user_id FROM idempotency_keys WHERE enterprise_id = ? AND key = ?"),
                      {enterpriseId, key});
}

bool answerIsForCaller(const QJsonObject& stored, qint64 userId) {
    // A key stored before its sender was kept is nobody's to replay.
    return !stored.value("user_id").isNull() && stored.value("user_id").toInteger() == userId;
}

void BackendContext::route(const QString& file, RouteHandler handler) {
    handlers.insert(file, handler);
    routes.insert(file, [handler = std::move(handler), file](BackendContext& ctx, const ApiRequest& request) {
        if (request.method == "GET" || request.method == "HEAD") return handler(ctx, request);
        const auto before = ctx.sessions.identify(request);
        std::optional<KeyedWrite> keyed;
        const QString key = QString::fromLatin1(request.header("idempotency-key")).trimmed();
        // Sales keep their key on the sale itself (pos_routes.cpp).
        if (!key.isEmpty() && before && before->isEmployee() && file != u"pos-sales") {
            if (!plausibleIdempotencyKey(key)) return replies::invalid(QStringLiteral("Clé d'idempotence invalide"));
            keyed = KeyedWrite{before->enterpriseId, before->userId, key, idempotencyRoute(request)};
            if (const auto stored = storedIdempotentAnswer(ctx, before->enterpriseId, key)) {
                // The answer belongs to the employee who sent the key: another
                // one (a guessed or copied key) is told the key is taken.
                if (!answerIsForCaller(*stored, before->userId) || stored->value("route").toString() != keyed->route)
                    return ApiReply::fail(409, QStringLiteral("Cette clé d'idempotence a déjà servi pour une autre opération"));
                // The same write again: the first answer, nothing written a second time.
                ApiReply replay;
                replay.status = int(stored->value("status").toInteger());
                replay.body = stored->value("body").toString().toUtf8();
                return replay;
            }
        }
        return settleWrite(ctx, request, before, keyed, [&] { return handler(ctx, request); });
    });
}

std::optional<Identity> BackendContext::requireEmployee(const ApiRequest& request, ApiReply* failure,
                                                        const QString& permission) {
    auto identity = sessions.identify(request);
    if (!identity) {
        *failure = replies::notAuthenticated();
        return std::nullopt;
    }
    if (!identity->isEmployee() || (!permission.isEmpty() && !identity->can(permission))) {
        *failure = replies::forbidden();
        return std::nullopt;
    }
    return identity;
}

void registerAllRoutes(BackendContext& ctx) {
    registerSessionRoutes(ctx);
    registerSettingsRoutes(ctx);
    registerSearchRoutes(ctx);
    registerNotificationRoutes(ctx);
    registerCatalogueRoutes(ctx);
    registerProductEditorRoutes(ctx);
    registerAccountRoutes(ctx);
    registerSalesRoutes(ctx);
    registerPosRoutes(ctx);
    registerIdempotencyRoutes(ctx);
    registerRegisterRoutes(ctx);
    registerReportsRoutes(ctx);
    registerJournalRoutes(ctx);
    registerSignupRoutes(ctx);
    registerStockRoutes(ctx);
    registerLogisticsRoutes(ctx);
    registerPurchasesRoutes(ctx);
    registerPortalRoutes(ctx);
    registerCustomersRoutes(ctx);
    registerInvoicesRoutes(ctx);
    registerPlatformRoutes(ctx);
    registerSupportRoutes(ctx);
    registerSecurityRoutes(ctx);
    registerPlatformCommunicationRoutes(ctx);
    registerPlatformEnterprisesRoutes(ctx);
    registerPlatformBillingRoutes(ctx); // replaces the core's billing files: after it
    registerPlatformOperationsRoutes(ctx); // replaces the console core's placeholders: after it
    registerAccountingRoutes(ctx);
    registerFinanceRoutes(ctx);
    registerOrgRoutes(ctx);
    registerHrRoutes(ctx);
    registerSectorRoutes(ctx);
    registerPlatformTeamRoutes(ctx); // after the core: replaces its team and support-session routes
    registerPlatformTeamRoutes(ctx); // after the core: replaces its team and support-session routes
    registerPlatformEnterprisesRoutes(ctx);
    registerPlatformBillingRoutes(ctx); // replaces the core's billing files: after it
    registerPlatformOperationsRoutes(ctx); // replaces the console core's placeholders: after it
    registerProductHistoryRoutes(ctx); // wraps the products and media routes: after them
    guardSupportWrites(ctx); // last: support's list of writes stands before every route
}
