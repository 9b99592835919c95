/*
 * Reads a franchise network and its consolidated figures, and posts membership changes. The two
 * reads build a GET call and hand shortFetch a parse function that turns the answer's "data"
 * object into a result record, plus the generic error text for failures. The write posts to the
 * same "franchise" endpoint as the first read and goes through envelopeWrite instead. No state is
 * kept here between calls.
 */
#include "services/api/franchise_api.h"

namespace {
// Whether the member enterprises share one currency: only an explicit "no"
// (false, 0, "0", "false") means they do not.
bool sameCurrency(const QJsonValue& v) {
    // Missing and null share the default of FranchiseStatsResult::sameCurrency, so silence from
    // the backend does not block network totals.
    if (v.isUndefined() || v.isNull()) return true;
    return ApiRead::flag(v, true);
}
} // namespace

void FranchiseApi::fetchFranchiseWithError(QObject* receiver, std::function<void(FranchiseResult)> done) {
    ApiService::instance().shortFetch<FranchiseResult>(
        ApiCall::get(QStringLiteral("franchise")),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            FranchiseResult r;
            r.network = ApiRead::object(data, QStringLiteral("network"));
            r.members = ApiRead::objectList(data, QStringLiteral("members"));
            r.role = ApiRead::text(data.value(u"role"));
            // Ownership gates the network's management: true or 1 only.
            const QJsonValue owner = data.value(u"is_owner");
            // JSON numbers are read as doubles, hence the comparison with 1.0. The number 2 and
            // the text "1" both leave isOwner false.
            r.isOwner = ApiRead::isTrue(owner) || (owner.isDouble() && owner.toDouble() == 1.0);
            return r;
        },
        receiver, std::move(done), ApiTexts::genericError());
}

void FranchiseApi::fetchFranchiseStatsWithError(const QString& period, QObject* receiver,
                                                std::function<void(FranchiseStatsResult)> done) {
    ApiService::instance().shortFetch<FranchiseStatsResult>(
        ApiCall::get(QStringLiteral("franchise-stats"), {{QStringLiteral("period"), period}}),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            FranchiseStatsResult r;
            r.network = ApiRead::object(data, QStringLiteral("network"));
            r.members = ApiRead::objectList(data, QStringLiteral("members"));
            r.totals = ApiRead::objectOrEmpty(data, QStringLiteral("totals"));
            // This is the period object of the answer, not the period argument, which only goes
            // into the query.
            r.period = ApiRead::objectOrEmpty(data, QStringLiteral("period"));
            r.sameCurrency = sameCurrency(data.value(u"same_currency"));
            // The record's own default, "€", is still in place here and serves as the fallback.
            r.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), r.currencySymbol);
            return r;
        },
        receiver, std::move(done), ApiTexts::genericError());
}

void FranchiseApi::franchiseAction(const QString& action, const FranchiseActionFields& fields, QObject* receiver,
                                   std::function<void(ApiActionResult)> done) {
    QJsonObject body{{QStringLiteral("action"), action}};
    // Presence decides, not content: a name set to an empty text is still sent. Nothing here
    // matches fields to the action. For example, "remove_member" with only memberId 12 posts
    // {"action":"remove_member","member_id":12}.
    if (fields.name) body.insert(QStringLiteral("name"), *fields.name);
    if (fields.enterpriseEmail) body.insert(QStringLiteral("enterprise_email"), *fields.enterpriseEmail);
    if (fields.memberId) body.insert(QStringLiteral("member_id"), *fields.memberId);
    ApiService::instance().envelopeWrite(ApiCall::post(QStringLiteral("franchise"), body).withAccept(), receiver,
                                         std::move(done));
}
