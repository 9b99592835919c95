// Whether a write sent with an Idempotency-Key was stored, and its answer:
// a client whose answer was lost asks before it says the write failed.
#include "backend_context.h"
#include "pos_shared.h"

#include <QJsonDocument>

namespace {

ApiReply idempotencyLookup(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    const QString key = req.queryValue(QStringLiteral("key")).trimmed();
    if (key.isEmpty() || key.size() > 128) return replies::invalid(QStringLiteral("Clé d'idempotence invalide"));
    const auto found = [](int status, const QByteArray& body) {
        return ApiReply::ok({{"found", true}, {"status", status}, {"body", QJsonDocument::fromJson(body).object()}});
    };
    // Only the sender of a key learns its answer: to anyone else it is unknown.
    if (const auto stored = storedIdempotentAnswer(ctx, who->enterpriseId, key)) {
        if (!answerIsForCaller(*stored, who->userId)) return ApiReply::ok({{"found", false}});
        return found(int(stored->value("status").toInteger()), stored->value("body").toString().toUtf8());
    }
    if (const auto sale = pos::saleAnswerForKey(ctx, who->enterpriseId, key, who->userId)) return found(sale->status, sale->body);
    return ApiReply::ok({{"found", false}});
}

} // namespace

void registerIdempotencyRoutes(BackendContext& ctx) { ctx.route(QStringLiteral("idempotency"), idempotencyLookup); }
