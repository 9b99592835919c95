/*
 * Fetches and saves accounting, expense and commission data through ApiService, and builds the
 * address of the accounting report. A fetch assembles a query, and its decoder unwraps the
 * answer's data object and fills a result record from it. Journal entries and expenses are saved
 * through IdempotentWrite with a key from the caller and get a fixed success text when the backend
 * sends none; the other writes go straight to actionWrite. No state is kept between calls, so
 * filters, page and key come from the caller each time.
 */
#include "services/api/accounting_api.h"

#include "services/api/api_family_support.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/idempotent_write.h"

namespace {
// The saves keep the answer's "data" object.
WriteOptions keepData() {
    // Only the data choice is changed; the other options keep their defaults.
    WriteOptions options;
    options.data = ActionData::dataObject;
    return options;
}

const QString kAccounting = QStringLiteral("accounting");
const QString kExpenses = QStringLiteral("expenses");
const QString kCommissions = QStringLiteral("commissions");
} // namespace

// Shared by the dashboard and the report address, so a report opened with the same filters covers
// the same selection as the screen. Empty texts are left out, which means no restriction. Dates
// are passed on as given: neither their format nor their order is checked here.
ApiQuery AccountingFilters::toQuery() const {
    ApiQuery query;
    if (!dateFrom.isEmpty()) query.add(QStringLiteral("date_from"), dateFrom);
    if (!dateTo.isEmpty()) query.add(QStringLiteral("date_to"), dateTo);
    query.addId(QStringLiteral("shop_id"), shopId);
    if (!journalType.isEmpty()) query.add(QStringLiteral("journal_type"), journalType);
    if (!status.isEmpty()) query.add(QStringLiteral("status"), status);
    return query;
}

// Amounts are read as floating-point numbers and the count of customers in debt as a whole number.
// The figures are taken from the backend as they are: net, for example, is not recomputed from
// sales and expenses, so it must not be assumed to match such a sum.
AccountingStats AccountingStats::fromJson(const QJsonObject& json) {
    AccountingStats stats;
    stats.sales = parseDouble(json.value(u"sales"));
    stats.expenses = parseDouble(json.value(u"expenses"));
    stats.supplierPayments = parseDouble(json.value(u"supplier_payments"));
    stats.net = parseDouble(json.value(u"net"));
    stats.salesCollected = parseDouble(json.value(u"sales_collected"));
    stats.salesRemaining = parseDouble(json.value(u"sales_remaining"));
    stats.customerDebtTotal = parseDouble(json.value(u"customer_debt_total"));
    stats.customersInDebt = parseInt(json.value(u"customers_in_debt"));
    stats.netCash = parseDouble(json.value(u"net_cash"));
    return stats;
}

// The choices for the forms and filters, shared by the dashboard and the expenses list. Shops,
// currencies and employees stay raw JSON objects, so their members are read by whoever shows them.
AccountingMeta AccountingMeta::fromJson(const QJsonObject& json) {
    AccountingMeta meta;
    meta.shops = ApiRead::objectList(json, QStringLiteral("shops"));
    meta.currencies = ApiRead::objectList(json, QStringLiteral("currencies"));
    meta.employees = ApiRead::objectList(json, QStringLiteral("employees"));
    meta.defaultCurrencyId = parseInt(json.value(u"default_currency_id"));
    return meta;
}

// Reads the dashboard from the already unwrapped data object. The lists stay raw JSON, while
// stats, pagination and meta become records.
AccountingDashboardResult AccountingDashboardResult::fromJson(const QJsonObject& json) {
    AccountingDashboardResult result;
    result.currencySymbol = ApiRead::textOr(json, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    // An absent block is no error: the record keeps its initial values, so zero figures can also
    // mean that the backend sent no stats. The same holds for pagination and meta below.
    if (const auto stats = ApiRead::object(json, QStringLiteral("stats"))) result.stats = AccountingStats::fromJson(*stats);
    result.journalEntries = ApiRead::objectList(json, QStringLiteral("journal_entries"));
    result.expenses = ApiRead::objectList(json, QStringLiteral("expenses"));
    result.customerBalances = ApiRead::objectList(json, QStringLiteral("customer_balances"));
    result.supplierPayments = ApiRead::objectList(json, QStringLiteral("supplier_payments"));
    result.accounts = ApiRead::objectList(json, QStringLiteral("accounts"));
    result.trialBalance = ApiRead::objectList(json, QStringLiteral("trial_balance"));
    if (const auto pagination = ApiRead::object(json, QStringLiteral("pagination")))
        result.pagination = ApiPage::fromJson(*pagination);
    // The meta block is asked for through the fetch's withMeta argument. A page fetched without it
    // should not replace choices loaded earlier, because its meta holds only initial values.
    if (const auto meta = ApiRead::object(json, QStringLiteral("meta"))) result.meta = AccountingMeta::fromJson(*meta);
    return result;
}

JournalEntryDetailResult JournalEntryDetailResult::fromJson(const QJsonObject& json) {
    JournalEntryDetailResult result;
    result.currencySymbol = ApiRead::textOr(json, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    // A missing entry gives an empty object and the result is still returned, so the caller should
    // check the entry before showing it.
    result.entry = ApiRead::objectOrEmpty(json, QStringLiteral("entry"));
    result.lines = ApiRead::objectList(json, QStringLiteral("lines"));
    return result;
}

ExpensesStats ExpensesStats::fromJson(const QJsonObject& json) {
    ExpensesStats stats;
    stats.totalCount = parseInt(json.value(u"total_count"));
    stats.monthTotal = parseDouble(json.value(u"month_total"));
    stats.byCategory = ApiRead::objectList(json, QStringLiteral("by_category"));
    return stats;
}

ExpensesListResult ExpensesListResult::fromJson(const QJsonObject& json) {
    ExpensesListResult result;
    // Blank names are dropped, so the list can feed a category filter directly; in
    // fetchExpensesListWithError an empty category means no filter.
    for (const QString& category : ApiRead::textList(json, QStringLiteral("categories")))
        if (!category.isEmpty()) result.categories.append(category);
    result.currencySymbol = ApiRead::textOr(json, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    if (const auto stats = ApiRead::object(json, QStringLiteral("stats"))) result.stats = ExpensesStats::fromJson(*stats);
    if (const auto pagination = ApiRead::object(json, QStringLiteral("pagination")))
        result.pagination = ApiPage::fromJson(*pagination);
    result.items = ApiRead::objectList(json, QStringLiteral("items"));
    // The same record as on the dashboard, so both screens can use one set of choices.
    if (const auto meta = ApiRead::object(json, QStringLiteral("meta"))) result.meta = AccountingMeta::fromJson(*meta);
    return result;
}

// ---------------------------------------------------------------- accounting

void AccountingApi::fetchAccountingDashboardWithError(
    const AccountingFilters& filters, int page, bool trialBalance, QObject* receiver,
    std::function<void(FetchResult<AccountingDashboardResult>)> done, bool withMeta) {
    // Paging and options come first, then the filters are appended to the same query. Example:
    // page 2 with only the status set gives page=2, per_page and status, plus the two options; the
    // dates and the journal type are absent.
    ApiQuery query;
    query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), pageSize);
    query.addOption(QStringLiteral("meta"), withMeta).addOption(QStringLiteral("trial_balance"), trialBalance);
    query.append(filters.toQuery());
    ApiService::instance().envelopeFetch<FetchResult<AccountingDashboardResult>>(
        ApiCall::get(kAccounting, std::move(query)),
        [](const QJsonObject& answer) { return AccountingDashboardResult::fromJson(ApiRead::data(answer)); },
        receiver, std::move(done));
}

void AccountingApi::fetchJournalEntryDetail(qint64 entryId, QObject* receiver,
                                            std::function<void(std::optional<JournalEntryDetailResult>)> done) {
    // This fetch reports through an optional: the caller learns that there is no detail but gets
    // no error text, unlike the fetches that return a FetchResult.
    ApiService::instance().nullableFetch<JournalEntryDetailResult>(
        ApiCall::get(kAccounting, ApiQuery().add(QStringLiteral("id"), entryId)),
        [](const QJsonObject& answer) { return JournalEntryDetailResult::fromJson(ApiRead::data(answer)); },
        receiver, std::move(done));
}

namespace {
// The saves that fall back to a fixed text show it only when the write
// succeeded and the answer said nothing itself.
std::function<void(ApiActionResult)> withFallbackMessage(const QString& text, std::function<void(ApiActionResult)> done) {
    // Example: a success without a message gets the fixed text, a success with one keeps the
    // backend's words, and a failure passes through unchanged, so a failed save never claims to be
    // stored. This wrapper also accepts an empty done, for a caller that does not need the
    // outcome.
    return [text, done = std::move(done)](ApiActionResult result) {
        if (result.success && !result.message) result.message = text;
        if (done) done(std::move(result));
    };
}
} // namespace

void AccountingApi::saveJournalEntry(const QJsonObject& entry, QObject* receiver,
                                     std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    // Works on a copy because the caller's entry is const. The insert replaces an "action" the
    // entry may already hold, so the endpoint, which also takes the account saves, always gets
    // "journal" from here.
    QJsonObject body = entry;
    body.insert(QStringLiteral("action"), QStringLiteral("journal"));
    // The key is handed over with the call and belongs to the caller's save, so it has to be
    // chosen where a retry can be told from a new entry.
    IdempotentWrite::send(ApiCall::post(kAccounting, body), std::move(key), IdempotentWrite::Reading::action, keepData(),
                          receiver, withFallbackMessage(QStringLiteral("Écriture enregistrée"), std::move(done)));
}

void AccountingApi::saveAccount(std::optional<qint64> id, const QJsonObject& fields, QObject* receiver,
                                std::function<void(ApiActionResult)> done) {
    // One method serves both creating and updating: the body is built from the optional id and the
    // two action names, and posted to the same endpoint as the journal entries.
    const QJsonObject body =
        detail::saveBody(id, fields, QStringLiteral("account_create"), QStringLiteral("account_update"));
    ApiService::instance().actionWrite(ApiCall::post(kAccounting, body), receiver, std::move(done),
                                       keepData());
}

// Only builds the address and sends nothing, so it needs neither receiver nor callback. The report
// type goes in first and the filters follow under the same names as in the dashboard query.
QString AccountingApi::accountingReportUrl(const QString& reportType, const AccountingFilters& filters) {
    ApiQuery query{{QStringLiteral("type"), reportType}};
    query.append(filters.toQuery());
    return ApiService::documentAddress(QStringLiteral("accounting-report"), query);
}

// ---------------------------------------------------------------- expenses

void AccountingApi::fetchExpensesListWithError(const QString& category, int page, const QString& search,
                                               QObject* receiver,
                                               std::function<void(FetchResult<ExpensesListResult>)> done,
                                               bool withMeta) {
    ApiQuery query;
    query.add(QStringLiteral("page"), page).add(QStringLiteral("per_page"), pageSize);
    query.addOption(QStringLiteral("meta"), withMeta);
    if (!search.isEmpty()) query.add(QStringLiteral("q"), search);
    // "all" is the filter's own word for no restriction and is not sent as a category name.
    // Example: category "all" with search "taxi" sends q=taxi and no category, so the search runs
    // over every category.
    if (!category.isEmpty() && category != u"all") query.add(QStringLiteral("category"), category);
    ApiService::instance().envelopeFetch<FetchResult<ExpensesListResult>>(
        ApiCall::get(kExpenses, std::move(query)),
        [](const QJsonObject& answer) { return ExpensesListResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done), EnvelopeVariant::shortExceptionText | EnvelopeVariant::noObjectTest);
}

void AccountingApi::saveExpense(const QJsonObject& expense, QObject* receiver,
                                std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    // The expense is posted as given, with no action member, unlike a journal entry on the
    // accounting endpoint.
    IdempotentWrite::send(ApiCall::post(kExpenses, expense), std::move(key), IdempotentWrite::Reading::action, keepData(),
                          receiver, withFallbackMessage(QStringLiteral("Dépense enregistrée"), std::move(done)));
}

void AccountingApi::deleteExpense(qint64 expenseId, QObject* receiver, std::function<void(ApiActionResult)> done) {
    // The id travels in the query here, whereas markCommissionPaid posts it in the body.
    ApiService::instance().actionWrite(ApiCall::del(kExpenses, ApiQuery().add(QStringLiteral("id"), expenseId)),
                                       receiver, std::move(done));
}

// ---------------------------------------------------------------- commissions

void AccountingApi::fetchCommissionsWithError(QObject* receiver, std::function<void(CommissionsResult)> done) {
    // Takes no page or filter, so the backend decides how many commissions come back. The callback
    // gets a CommissionsResult directly, without a FetchResult around it.
    ApiService::instance().shortFetch<CommissionsResult>(
        ApiCall::get(kCommissions),
        [](const QJsonObject& answer) {
            // Unwrapped once and read three times. The stats stay a raw object here, unlike the
            // typed records of the dashboard and the expenses, so their keys are known only to the
            // code that shows them.
            const QJsonObject data = ApiRead::data(answer);
            CommissionsResult result;
            result.items = ApiRead::objectList(data, QStringLiteral("items"));
            result.stats = ApiRead::objectOrEmpty(data, QStringLiteral("stats"));
            result.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), QStringLiteral("€"));
            return result;
        },
        receiver, std::move(done));
}

void AccountingApi::markCommissionPaid(qint64 commissionId, QObject* receiver,
                                       std::function<void(ApiActionResult)> done) {
    // Only the id is sent, with no amount or date. The default write options apply and no fallback
    // text is added, so a success may arrive without a message.
    ApiService::instance().actionWrite(ApiCall::post(kCommissions, QJsonObject{{QStringLiteral("id"), commissionId}}),
                                       receiver, std::move(done));
}
