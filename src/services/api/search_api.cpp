/*
 * Runs the global search and turns its answer into typed hits. A blank query is settled locally
 * after a session test; any other is trimmed, sent with the scan option and the limit, and read by
 * GlobalSearchResult::fromJson. A currency symbol found in the answer is applied to the whole
 * application before the callback runs, so the screen can already use it.
 */
#include "services/api/search_api.h"

#include <QJsonArray>
#include <QPointer>

GlobalSearchHit GlobalSearchHit::fromJson(const QJsonObject& json) {
    GlobalSearchHit h;
    h.type = ApiRead::textOr(json, QStringLiteral("type"));
    h.title = ApiRead::textOr(json, QStringLiteral("title"));
    h.subtitle = ApiRead::textOr(json, QStringLiteral("subtitle"));
    h.entity = ApiRead::text(json.value(u"entity"));
    h.id = parseInt(json.value(u"id"));
    h.meta = ApiRead::text(json.value(u"meta"));
    h.imageUrl = ApiRead::text(json.value(u"image_url"));
    // An absent or null price leaves salePrice none, so a hit without a price is not mistaken for
    // one that costs 0.
    const QJsonValue price = json.value(u"sale_price");
    if (!price.isUndefined() && !price.isNull()) h.salePrice = parseDouble(price);
    return h;
}

GlobalSearchResult GlobalSearchResult::fromJson(const QJsonObject& answer) {
    GlobalSearchResult r;
    r.scan = ApiRead::flag(answer.value(u"scan"));
    for (const QJsonObject& hit : ApiRead::objectList(answer, QStringLiteral("results")))
        r.results << GlobalSearchHit::fromJson(hit);
    r.currencySymbol = ApiRead::text(answer.value(u"currency_symbol"));
    r.currencyCode = ApiRead::text(answer.value(u"currency_code"));
    return r;
}

void SearchApi::fetchGlobalSearchWithError(const QString& query, bool scan, int limit, QObject* receiver,
                                           std::function<void(FetchResult<GlobalSearchResult>)> done) {
    ApiService& api = ApiService::instance();
    const QString q = query.trimmed();
    if (q.isEmpty()) {
        // The session test must wait for loadCookie to call back: asked earlier, it could report
        // no session simply because the cookie had not been loaded.
        api.loadCookie(receiver, [done] {
            if (!ApiService::instance().hasSessionCookie())
                return done(FetchResult<GlobalSearchResult>::failure(ApiTexts::sessionExpiredRelogin()));
            done(GlobalSearchResult{});
        });
        return;
    }
    ApiQuery params{{QStringLiteral("q"), q}};
    params.addOption(QStringLiteral("scan"), scan).add(QStringLiteral("limit"), limit);
    // The currency is applied even when the asking screen has gone meanwhile.
    api.envelopeFetch<FetchResult<GlobalSearchResult>>(
        ApiCall::get(QStringLiteral("global-search"), params),
        [](const QJsonObject& answer) {
            GlobalSearchResult r = GlobalSearchResult::fromJson(answer);
            // A blank symbol is ignored, so it cannot replace the currency in use; the code alone
            // is not enough to apply one.
            if (r.currencySymbol && !r.currencySymbol->trimmed().isEmpty())
                ApiService::instance().applyEnterpriseCurrency(r.currencyCode, r.currencySymbol);
            return r;
        },
        &api,
        [guard = QPointer<QObject>(receiver), had = receiver != nullptr,
         done = std::move(done)](FetchResult<GlobalSearchResult> r) {
            // The service itself is the receiver of this call, so the asking object has to be
            // checked by hand. One that was given and is now destroyed gets no callback; a null
            // receiver given from the start still does.
            if (had && !guard) return;
            done(std::move(r));
        });
}
