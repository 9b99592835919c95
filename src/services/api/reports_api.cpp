/*
 * Fetches the figures, charts and printable reports, and turns each way a request can fail into a
 * text or an empty result for the screen. The home dashboard, the charts and the HTML report run
 * their own chain: load the cookie, send the call, then test the answer step by step, leaving at
 * the first test that fails. The reports dashboard leaves that work to ApiService::envelopeFetch.
 * The fromJson functions only map JSON to records, and ReportsFilters::toQuery supplies the same
 * period and shop to figures, charts and documents. Callbacks are copied into the nested lambdas
 * because the answers come after the calling function has returned.
 */
#include "services/api/reports_api.h"

#include <QRegularExpression>

namespace {
// A body that is the backend's sign-in page instead of JSON.
bool isSignInPage(const QString& body) {
    // Lowered first so that "<HTML" matches as well as "<html".
    const QString lower = body.toLower();
    return lower.contains(u"connexion.php") || lower.contains(u"<html");
}

// The dashboard's strict read: like envelopeFetch(strictRead), except that a
// body that is not an object is told apart by its status and content.
void dashboardRead(QObject* receiver, std::function<void(FetchResult<DashboardData>)> done) {
    // Holds its own copy of the callback, so the failure paths and the success path can each call
    // it.
    auto fail = [done](const QString& text) { done(FetchResult<DashboardData>::failure(text)); };
    ApiService::instance().loadCookie(receiver, [receiver, done, fail] {
        // Tested only inside the loadCookie callback: before that, a stored cookie might not be
        // loaded yet and a signed-in user would be told to sign in again.
        if (!ApiService::instance().hasSessionCookie()) return fail(ApiTexts::sessionExpiredRelogin());
        ApiService::instance().send(ApiCall::get(QStringLiteral("dashboard")), receiver, [done, fail](const ApiResponse& r) {
            if (r.transportFailed) return fail(ApiTexts::connectionImpossible());
            // The order of these tests picks the message. A 401 means an expired session whatever
            // the body says; a sign-in page sent with status 200 means an invalid session; other
            // text, such as a plain error line with status 500, is an invalid answer.
            if (!r.beginsWithBrace()) {
                if (r.status == 401) return fail(ApiTexts::sessionExpiredRelogin());
                if (isSignInPage(r.trimmedBody())) return fail(ApiTexts::sessionInvalidRelogin());
                return fail(ReportsApi::invalidServerAnswerText);
            }
            // A body that begins with a brace but does not parse, for instance one cut off on the
            // way, is reported as a connection problem and not as an invalid answer.
            const auto answer = r.jsonObject();
            if (!answer) return fail(ApiTexts::connectionImpossible());
            // The body decides, not the HTTP status: without a true "success" the backend's own
            // error text is shown, or a general one when it sent none.
            if (!ApiRead::isTrue(answer->value(u"success")))
                return fail(ApiRead::text(answer->value(u"error")).value_or(ApiTexts::serverError()));
            // Declared outside the try so that the callback runs after it. An ApiReadError thrown
            // by the callback itself is then not mistaken for an unreadable answer, and the
            // callback is not called a second time.
            std::optional<DashboardData> data;
            try {
                data = DashboardData::fromJson(ApiRead::data(*answer));
            } catch (const ApiReadError&) {
                return fail(ApiTexts::connectionImpossible());
            }
            done(std::move(*data));
        });
    });
}

// A change in percent: a number, or a text that reads as one.
std::optional<double> percent(const QJsonObject& kpis, const QString& key) {
    // A value that is missing or cannot be read gives none rather than 0, so a screen can tell
    // "unknown" from "no change".
    const QJsonValue v = kpis.value(key);
    if (v.isDouble()) return v.toDouble();
    if (v.isString()) {
        QString t = v.toString();
        t.replace(u',', u'.');
        bool ok = false;
        const double d = t.trimmed().toDouble(&ok);
        if (ok) return d;
    }
    return std::nullopt;
}
} // namespace

// ---------------------------------------------------------------- records

std::optional<double> DashboardData::evolutionCaJourPct() const {
    return percent(kpis, QStringLiteral("evolution_ca_jour_pct"));
}

std::optional<double> DashboardData::evolutionCaMoisPct() const {
    return percent(kpis, QStringLiteral("evolution_ca_mois_pct"));
}

DashboardData DashboardData::fromJson(const QJsonObject& data) {
    DashboardData d;
    // The field's own default serves as the fallback, so the symbol is written only in the header.
    d.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), d.currencySymbol);
    d.kpis = ApiRead::objectOrEmpty(data, QStringLiteral("kpis"));
    // A count sent as text is still the count.
    d.totalAlertes = parseInt(data.value(u"total_alertes"));
    d.recentSales = ApiRead::objectList(data, QStringLiteral("recent_sales"));
    d.recentActivity = ApiRead::objectList(data, QStringLiteral("recent_activity"));
    d.stockAlerts = ApiRead::objectList(data, QStringLiteral("stock_alerts"));
    d.expiryAlerts = ApiRead::objectList(data, QStringLiteral("expiry_alerts"));
    d.overdueInvoices = ApiRead::objectList(data, QStringLiteral("overdue_invoices"));
    d.customerDebts = ApiRead::objectList(data, QStringLiteral("customer_debts"));
    d.caTrend7d = ApiRead::objectList(data, QStringLiteral("ca_trend_7d"));
    return d;
}

// A bound that is empty is left out, so a report can be open at one end or at both.
ApiQuery ReportsFilters::toQuery() const {
    ApiQuery q;
    if (!dateFrom.isEmpty()) q.add(QStringLiteral("date_from"), dateFrom);
    if (!dateTo.isEmpty()) q.add(QStringLiteral("date_to"), dateTo);
    q.addId(QStringLiteral("shop_id"), shopId);
    return q;
}

// Takes an optional so that an answer without "stats" gives zeros throughout instead of a failure.
ReportsStats ReportsStats::fromJson(const std::optional<QJsonObject>& json) {
    ReportsStats s;
    if (!json) return s;
    const QJsonObject& j = *json;
    s.sales = parseDouble(j.value(u"sales"));
    s.purchases = parseDouble(j.value(u"purchases"));
    s.expenses = parseDouble(j.value(u"expenses"));
    s.invoices = parseDouble(j.value(u"invoices"));
    s.gross = parseDouble(j.value(u"gross"));
    s.stockValuation = parseDouble(j.value(u"stock_valuation"));
    s.net = parseDouble(j.value(u"net"));
    s.salesCollected = parseDouble(j.value(u"sales_collected"));
    s.salesRemaining = parseDouble(j.value(u"sales_remaining"));
    s.customerDebtTotal = parseDouble(j.value(u"customer_debt_total"));
    s.customersInDebt = parseInt(j.value(u"customers_in_debt"));
    s.netCash = parseDouble(j.value(u"net_cash"));
    return s;
}

ReportsMeta ReportsMeta::fromJson(const std::optional<QJsonObject>& json) {
    ReportsMeta m;
    if (json) m.shops = ApiRead::objectList(*json, QStringLiteral("shops"));
    return m;
}

ReportsDashboardResult ReportsDashboardResult::fromJson(const QJsonObject& data) {
    ReportsDashboardResult r;
    r.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), r.currencySymbol);
    r.stats = ReportsStats::fromJson(ApiRead::object(data, QStringLiteral("stats")));
    r.latestSales = ApiRead::objectList(data, QStringLiteral("latest_sales"));
    r.latestPurchases = ApiRead::objectList(data, QStringLiteral("latest_purchases"));
    r.latestExpenses = ApiRead::objectList(data, QStringLiteral("latest_expenses"));
    r.customerBalances = ApiRead::objectList(data, QStringLiteral("customer_balances"));
    r.pdfTypes = ApiRead::objectList(data, QStringLiteral("pdf_types"));
    // Set only when the answer has "meta". ReportsMeta::fromJson accepts none as well, but calling
    // it without this test would make missing options look like an empty shop list.
    if (const auto meta = ApiRead::object(data, QStringLiteral("meta"))) r.meta = ReportsMeta::fromJson(meta);
    return r;
}

// ---------------------------------------------------------------- charts

void detail::fetchChart(const ApiCall& call, ChartRules rules, QObject* receiver,
                        std::function<void(std::optional<ReportChartData>)> done) {
    // Call, rules and callback are captured by value, since the caller's references are gone by
    // the time the cookie and the answer arrive.
    ApiService::instance().loadCookie(receiver, [call, rules, receiver, done] {
        if (!ApiService::instance().hasSessionCookie()) return done(std::nullopt);
        ApiService::instance().send(call, receiver, [rules, done](const ApiResponse& r) {
            if (r.transportFailed) return done(std::nullopt);
            if (rules == ChartRules::organisation && !r.beginsWithBrace()) return done(std::nullopt);
            const auto answer = r.jsonObject();
            if (!answer) return done(std::nullopt);
            const QJsonValue error = answer->value(u"error");
            // The two rules differ on values such as "" and false: under organisation either one
            // is a refusal, under reports neither is, and the chart is read as usual.
            const bool refused = rules == ChartRules::organisation
                                     ? !error.isUndefined() && !error.isNull()
                                     : ApiRead::nonEmptyText(error).has_value();
            // An empty chart, not none: the backend did answer, and callers rely on the
            // difference.
            if (refused) return done(ReportChartData{});
            try {
                done(ReportChartData::fromJson(*answer));
            } catch (const ApiReadError&) {
                done(std::nullopt);
            }
        });
    });
}

// ---------------------------------------------------------------- operations

void ReportsApi::fetchDashboardWithError(QObject* receiver, std::function<void(FetchResult<DashboardData>)> done) {
    dashboardRead(receiver, std::move(done));
}

void ReportsApi::fetchReportsDashboardWithError(const ReportsFilters& filters, bool withMeta, QObject* receiver,
                                                std::function<void(FetchResult<ReportsDashboardResult>)> done) {
    ApiQuery q;
    q.addOption(QStringLiteral("meta"), withMeta).append(filters.toQuery());
    ApiService::instance().envelopeFetch<FetchResult<ReportsDashboardResult>>(
        ApiCall::get(QStringLiteral("rapports"), q),
        [](const QJsonObject& answer) { return ReportsDashboardResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done));
}

void ReportsApi::fetchReportChart(const QString& type, QObject* receiver,
                                  std::function<void(std::optional<ReportChartData>)> done) {
    // Default filters carry no dates and shop 0, so this asks for the chart without narrowing it.
    fetchReportChart(type, ReportsFilters{}, receiver, std::move(done));
}

void ReportsApi::fetchReportChart(const QString& type, const ReportsFilters& filters, QObject* receiver,
                                  std::function<void(std::optional<ReportChartData>)> done) {
    // The days and the limit are the same for each chart type. For "stock_status" the query holds
    // type=stock_status, days=30 and limit=10, followed by the filters that are set.
    ApiQuery q{{QStringLiteral("type"), type}, {QStringLiteral("days"), QStringLiteral("30")},
               {QStringLiteral("limit"), QStringLiteral("10")}};
    q.append(filters.toQuery());
    detail::fetchChart(ApiCall::get(QStringLiteral("rapports-charts"), q), detail::ChartRules::reports, receiver,
                       std::move(done));
}

void ReportsApi::fetchReportHtmlWithError(const QString& type, const ReportsFilters& filters, QObject* receiver,
                                          std::function<void(ReportHtmlResult)> done) {
    const ApiCall call = ApiCall::absolute(reportsHtmlUrl(type, filters));
    // A ReportHtmlResult carries either the page or an error text, not both; this builds the error
    // side.
    auto fail = [done](const QString& text) { done(ReportHtmlResult{std::nullopt, text}); };
    ApiService::instance().loadCookie(receiver, [call, receiver, done, fail] {
        // No session test: without a cookie the backend decides.
        ApiService::instance().send(call, receiver, [done, fail](const ApiResponse& r) {
            if (r.transportFailed) return fail(ApiTexts::networkError());
            const QString body = r.trimmedBody();
            if (body.isEmpty()) return fail(emptyAnswerText(r.status));
            // A body that starts with "<pre>" is an error message, and it is tested before the
            // status so that its text wins over the general one. "<pre>Type inconnu</pre>" with
            // status 500 shows "Type inconnu"; "<pre></pre>" has nothing to show and falls back to
            // the server error text.
            if (body.startsWith(u"<pre>")) {
                // Static, so the pattern is built once and not for each report.
                static const QRegularExpression preTags(QStringLiteral("</?pre>"));
                const QString text = QString(body).remove(preTags).trimmed();
                return fail(text.isEmpty() ? ApiTexts::serverError() : text);
            }
            if (r.status >= 400) return fail(ApiTexts::serverErrorStatus(r.status));
            // Searched anywhere in the body, because a doctype or a comment may stand before the
            // html tag.
            if (body.toLower().contains(u"<html")) return done(ReportHtmlResult{body, std::nullopt});
            fail(invalidServerAnswerText);
        });
    });
}

// Keeps the page and drops the error text; use fetchReportHtmlWithError where the reason must be
// shown.
void ReportsApi::fetchReportHtml(const QString& type, const ReportsFilters& filters, QObject* receiver,
                                 std::function<void(std::optional<QString>)> done) {
    fetchReportHtmlWithError(type, filters, receiver,
                             [done = std::move(done)](ReportHtmlResult r) { done(std::move(r.html)); });
}

// Also the address that fetchReportHtmlWithError loads, so a page opened by address and one
// fetched there have the same type, period and shop.
QString ReportsApi::reportsHtmlUrl(const QString& type, const ReportsFilters& filters) {
    ApiQuery q{{QStringLiteral("type"), type}};
    return ApiService::documentAddress(QStringLiteral("rapports-report-html"), q.append(filters.toQuery()));
}

// Builds the same query as reportsHtmlUrl and changes only the document name, which keeps the PDF
// in step with the HTML report.
QString ReportsApi::reportsPdfUrl(const QString& type, const ReportsFilters& filters) {
    ApiQuery q{{QStringLiteral("type"), type}};
    return ApiService::documentAddress(QStringLiteral("rapports-report"), q.append(filters.toQuery()));
}
