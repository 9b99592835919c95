/*
 * Reads cash register data from one endpoint, where the "action" parameter picks the overview, the
 * session list or the detail of one session. Each fetch method builds its query and a small
 * parser, then passes both to registerFetch, which loads the cookie, sends the call and sorts out
 * failures. The parser therefore sees only answers marked as successful. Whatever happens to an
 * answer, it reaches the caller as one result object, with failures reported in its error field.
 */
#include "services/api/cash_register_api.h"

#include "services/api/api_read.h"
#include "services/api/api_service.h"

// Blank dates and status are left out rather than sent as empty parameters. The overview and the
// session list share this query, so a filter added here reaches both.
ApiQuery CashRegisterFilters::toQuery() const {
    ApiQuery query;
    if (!dateFrom.isEmpty()) query.add(QStringLiteral("date_from"), dateFrom);
    if (!dateTo.isEmpty()) query.add(QStringLiteral("date_to"), dateTo);
    query.addId(QStringLiteral("shop_id"), shopId);
    if (!status.isEmpty()) query.add(QStringLiteral("status"), status);
    return query;
}

// Counters are read leniently like the amounts: one counter sent as text must
// not blank the whole overview.
CashRegisterStats CashRegisterStats::fromJson(const QJsonObject& json) {
    CashRegisterStats stats;
    stats.sessionsOpen = parseInt(json.value(u"sessions_open"));
    stats.sessionsClosed = parseInt(json.value(u"sessions_closed"));
    stats.totalSales = parseDouble(json.value(u"total_sales"));
    stats.totalSalesCount = parseInt(json.value(u"total_sales_count"));
    stats.openingCashSum = parseDouble(json.value(u"opening_cash_sum"));
    stats.cashDifferenceSum = parseDouble(json.value(u"cash_difference_sum"));
    stats.cashDifferencePositive = parseInt(json.value(u"cash_difference_positive"));
    stats.cashDifferenceNegative = parseInt(json.value(u"cash_difference_negative"));
    return stats;
}

// Missing parts do not fail the overview: without a "stats" object the stats keep their defaults,
// and without a currency symbol the euro sign is used.
CashRegisterOverviewResult CashRegisterOverviewResult::fromJson(const QJsonObject& data) {
    CashRegisterOverviewResult result;
    result.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    if (const auto stats = ApiRead::object(data, QStringLiteral("stats")))
        result.stats = CashRegisterStats::fromJson(*stats);
    result.perShop = ApiRead::objectList(data, QStringLiteral("per_shop"));
    result.chartDays = ApiRead::objectList(data, QStringLiteral("chart_days"));
    result.openSessions = ApiRead::objectList(data, QStringLiteral("open_sessions"));
    result.pdfTypes = ApiRead::objectList(data, QStringLiteral("pdf_types"));
    if (const auto meta = ApiRead::object(data, QStringLiteral("meta"))) result.meta = ReportsMeta::fromJson(meta);
    return result;
}

namespace {
const QString kEndpoint = QStringLiteral("pos-cash-register");

// The register reads go out without a session test and with the cookie as
// their only header; a refusal without "error" gives refusedFallback, and any
// failure to send, decode or read gives "Erreur réseau".
template <class R, class Parse>
void registerFetch(ApiQuery query, Parse parse, std::optional<QString> refusedFallback, QObject* receiver,
                   std::function<void(R)> done) {
    // R needs a default constructor and an error member that takes an optional string. A failed
    // result carries the defaults of R in its other fields.
    const auto fail = [](std::optional<QString> error) {
        R r{};
        r.error = std::move(error);
        return r;
    };
    // The call is sent from inside the cookie callback, since its headers need the cookie loaded
    // first. Everything but the ApiService singleton is captured by value, because registerFetch
    // may have returned by the time either callback runs.
    ApiService& api = ApiService::instance();
    api.loadCookie(receiver, [=, &api, query = std::move(query)] {
        api.send(ApiCall::get(kEndpoint, query).headers(false, false), receiver, [=](const ApiResponse& response) {
            // A failed transport and a body that is not a JSON object end the same way. The HTTP
            // status is not looked at: a 500 whose body holds "success": false and an error text
            // still reports that text.
            const auto answer = response.transportFailed ? std::nullopt : response.jsonObject();
            if (!answer) return done(fail(ApiTexts::networkError()));
            // The server's own error text comes first. Without one, the overview reports the
            // server error text, while the session list and the detail pass no fallback and leave
            // error unset.
            if (!ApiRead::isTrue(answer->value(u"success"))) {
                const auto error = ApiRead::text(answer->value(u"error"));
                return done(fail(error ? error : refusedFallback));
            }
            // The parsed value is kept here so that done runs outside the try block. Called inside
            // it, an exception thrown by the caller's callback would be taken for a parse failure
            // and done would be called a second time.
            std::optional<R> result;
            try {
                result = parse(*answer);
            } catch (const std::exception&) {
                return done(fail(ApiTexts::networkError()));
            }
            done(std::move(*result));
        });
    });
}
} // namespace

void CashRegisterApi::fetchCashRegisterOverview(const CashRegisterFilters& filters, bool withMeta, QObject* receiver,
                                                std::function<void(CashRegisterOverviewFetch)> done) {
    ApiQuery query{{QStringLiteral("action"), QStringLiteral("overview")}};
    query.addOption(QStringLiteral("meta"), withMeta).append(filters.toQuery());
    registerFetch<CashRegisterOverviewFetch>(
        std::move(query),
        [](const QJsonObject& answer) {
            CashRegisterOverviewFetch fetch;
            // A successful answer without usable data is reported as an invalid response, so the
            // caller does not mistake it for an overview full of zeros.
            if (const auto data = ApiRead::dataOrNone(answer)) fetch.data = CashRegisterOverviewResult::fromJson(*data);
            else fetch.error = ApiTexts::invalidResponse();
            return fetch;
        },
        ApiTexts::serverError(), receiver, std::move(done));
}

void CashRegisterApi::fetchCashRegisterSessions(const CashRegisterFilters& filters, int page, QObject* receiver,
                                                std::function<void(CashRegisterSessionsResult)> done) {
    ApiQuery query{{QStringLiteral("action"), QStringLiteral("list")}};
    // The page number goes out as given, with no lower bound applied here, and the page size is
    // fixed by the class rather than chosen by the caller.
    query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), pageSize).append(filters.toQuery());
    registerFetch<CashRegisterSessionsResult>(
        std::move(query),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            CashRegisterSessionsResult result;
            result.items = ApiRead::objectList(data, QStringLiteral("items"));
            result.pagination = ApiRead::objectOrEmpty(data, QStringLiteral("pagination"));
            return result;
        },
        std::nullopt, receiver, std::move(done));
}

void CashRegisterApi::fetchCashRegisterDetail(qint64 sessionId, QObject* receiver,
                                              std::function<void(CashRegisterDetailResult)> done) {
    ApiQuery query{{QStringLiteral("action"), QStringLiteral("detail")}};
    query.add(QStringLiteral("id"), sessionId);
    registerFetch<CashRegisterDetailResult>(
        std::move(query),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            CashRegisterDetailResult result;
            // The session is read on its own terms, apart from its sales: if it is absent, the
            // sales and their summary are still filled in and no error is set here.
            result.session = ApiRead::object(data, QStringLiteral("session"));
            result.sales = ApiRead::objectList(data, QStringLiteral("sales"));
            result.salesSummary = ApiRead::objectOrEmpty(data, QStringLiteral("sales_summary"));
            return result;
        },
        std::nullopt, receiver, std::move(done));
}
