/*
 * Declares the filters, result records and static calls for accounting, expenses and commissions.
 * The network calls return nothing themselves: each takes a receiver and hands its outcome to the
 * done callback, while accountingReportUrl gives its address back directly. Reads deliver one of
 * the records here, mostly built by its fromJson, and writes deliver an ApiActionResult. List rows
 * stay raw QJsonObject values, so whoever shows a row looks up its keys. AccountingApi holds no
 * state between calls.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "services/api/api_action_result.h"
#include "services/api/api_page.h"
#include "services/api/api_request.h"
#include "services/api/fetch_result.h"
#include "services/api/idempotent_write.h"

#include <QObject>
#include <functional>

// Accounting (overview, journal, chart of accounts, PDF reports), expenses and
// commissions.

struct AccountingFilters {
    // Text rather than QDate, so a half-typed or impossible date can sit here; the struct itself
    // checks nothing.
    QString dateFrom; // yyyy-MM-dd, as typed
    QString dateTo;
    qint64 shopId = 0;
    QString journalType; // "", "sales", "purchases", "expenses", "bank", "general", "opening"
    QString status;      // "", "draft", "posted", "cancelled"

    // Values belong in the query unescaped: ApiQuery::encoded() escapes keys and values, and
    // escaping them earlier would turn "%" into "%25" twice over.
    ApiQuery toQuery() const;
    // Compares member by member, so a filter added later takes part by itself. Dates compare as
    // text: "2024-1-5" and "2024-01-05" differ.
    bool operator==(const AccountingFilters&) const = default;
};

// Amounts are binary doubles, so sums can be off in the last digits and should not be tested for
// exact equality. A record nobody filled shows zeros, just like one whose figures are really zero.
struct AccountingStats {
    double sales = 0;
    double expenses = 0;
    double supplierPayments = 0;
    double net = 0;
    double salesCollected = 0;
    double salesRemaining = 0;
    double customerDebtTotal = 0;
    qint64 customersInDebt = 0;
    double netCash = 0;
    static AccountingStats fromJson(const QJsonObject& json);
};

struct AccountingMeta {
    QList<QJsonObject> shops;
    QList<QJsonObject> currencies;
    QList<QJsonObject> employees;
    qint64 defaultCurrencyId = 0;
    static AccountingMeta fromJson(const QJsonObject& json);
};

struct AccountingDashboardResult {
    QString currencySymbol = QStringLiteral("€");
    AccountingStats stats;
    QList<QJsonObject> journalEntries;
    QList<QJsonObject> expenses;
    QList<QJsonObject> customerBalances;
    QList<QJsonObject> supplierPayments;
    QList<QJsonObject> accounts;
    QList<QJsonObject> trialBalance;
    // Until filled this is page 1 of 1, so hasMore() is false.
    ApiPage pagination;
    // The optional keeps "no meta" apart from a meta whose lists are empty; test it before
    // reading, since dereferencing an empty one is undefined.
    std::optional<AccountingMeta> meta;
    static AccountingDashboardResult fromJson(const QJsonObject& json);
};

struct JournalEntryDetailResult {
    QString currencySymbol = QStringLiteral("€");
    QJsonObject entry;
    QList<QJsonObject> lines;
    static JournalEntryDetailResult fromJson(const QJsonObject& json);
};

struct ExpensesStats {
    qint64 totalCount = 0;
    double monthTotal = 0;
    QList<QJsonObject> byCategory;
    static ExpensesStats fromJson(const QJsonObject& json);
};


struct ExpensesListResult {
    QStringList categories;
    QString currencySymbol = QStringLiteral("€");
    ExpensesStats stats;
    ApiPage pagination;
    QList<QJsonObject> items;
    std::optional<AccountingMeta> meta;
    static ExpensesListResult fromJson(const QJsonObject& json);
};

// Carries its own error because fetchCommissionsWithError delivers it without a FetchResult around
// it. Look at error first: an empty items list alone does not tell a failure from having no
// commissions.
struct CommissionsResult {
    QString currencySymbol = QStringLiteral("€");
    std::optional<QString> error;
    QList<QJsonObject> items;
    QJsonObject stats;
};

class AccountingApi {
public:
    // Equals the default of ApiPage::perPage, which stands when an answer omits "per_page";
    // changing only one makes the two disagree.
    static constexpr int pageSize = 20;

    // ---- Accounting
    static void fetchAccountingDashboardWithError(const AccountingFilters& filters, int page, bool trialBalance,
                                                  QObject* receiver,
                                                  std::function<void(FetchResult<AccountingDashboardResult>)> done,
                                                  bool withMeta = false);
    // An empty optional brings no reason with it, unlike the FetchResult of the dashboard call.
    static void fetchJournalEntryDetail(qint64 entryId, QObject* receiver,
                                        std::function<void(std::optional<JournalEntryDetailResult>)> done);
    // Sent with the key's Idempotency-Key: a retry after a lost answer records one entry.
    static void saveJournalEntry(const QJsonObject& entry, QObject* receiver,
                                 std::function<void(ApiActionResult)> done, MoneyWriteKey key = {});
    // An update when id is 1 or more, else a creation.
    static void saveAccount(std::optional<qint64> id, const QJsonObject& fields, QObject* receiver,
                            std::function<void(ApiActionResult)> done);
    // reportType: "journal", "trial_balance" or "expenses". The report needs the
    // session: callers download it with ApiService::fetchAuthenticatedBytes.
    static QString accountingReportUrl(const QString& reportType, const AccountingFilters& filters);

    // ---- Expenses
    static void fetchExpensesListWithError(const QString& category, int page, const QString& search,
                                           QObject* receiver, std::function<void(FetchResult<ExpensesListResult>)> done,
                                           bool withMeta = false);
    // Sent with the key's Idempotency-Key: a retry after a lost answer records one expense.
    static void saveExpense(const QJsonObject& expense, QObject* receiver, std::function<void(ApiActionResult)> done,
                            MoneyWriteKey key = {});
    static void deleteExpense(qint64 expenseId, QObject* receiver, std::function<void(ApiActionResult)> done);

    // ---- Commissions
    static void fetchCommissionsWithError(QObject* receiver, std::function<void(CommissionsResult)> done);
    static void markCommissionPaid(qint64 commissionId, QObject* receiver, std::function<void(ApiActionResult)> done);
};
