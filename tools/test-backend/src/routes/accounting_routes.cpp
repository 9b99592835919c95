// The enterprise's books: the chart of accounts, journal entries with their
// lines (an entry is stored only when it balances), the period's figures, the
// trial balance from posted lines, printable reports, and the expenses.
#include "backend_context.h"
#include "money_rules.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "pos_shared.h"
#include "report_pdf.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace {

// Tables and indexes behind the routes below. A journal line points to its entry through entry_id
// and to its account through account_id, and the entry keeps copies of both totals, so lists need
// not sum the lines. The SQL declares no foreign keys and no CHECK constraints, so ownership,
// permitted type names and the balance of an entry hold only because the code tests them before
// inserting. Amounts are REAL, which is why balances are compared in whole cents. Each index
// follows the table it covers, and that order must stay.
const char* const kAccountingSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS accounting_accounts (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, code TEXT NOT NULL, name TEXT NOT NULL,
        type TEXT NOT NULL, subtype TEXT, parent_id INTEGER, is_active INTEGER NOT NULL DEFAULT 1,
        is_system INTEGER NOT NULL DEFAULT 0, created_at TEXT))",
    R"(CREATE UNIQUE INDEX IF NOT EXISTS accounting_accounts_code ON accounting_accounts (enterprise_id, code COLLATE NOCASE))",
    R"(CREATE TABLE IF NOT EXISTS journal_entries (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, entry_number TEXT NOT NULL,
        entry_date TEXT NOT NULL, journal_type TEXT NOT NULL, description TEXT, status TEXT NOT NULL,
        reference_type TEXT, reference_id INTEGER, total_debit REAL NOT NULL DEFAULT 0,
        total_credit REAL NOT NULL DEFAULT 0, currency_id INTEGER, employee_id INTEGER, created_at TEXT))",
    R"(CREATE INDEX IF NOT EXISTS journal_entries_date ON journal_entries (enterprise_id, entry_date))",
    R"(CREATE TABLE IF NOT EXISTS journal_lines (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, entry_id INTEGER NOT NULL, account_id INTEGER NOT NULL,
        debit REAL NOT NULL DEFAULT 0, credit REAL NOT NULL DEFAULT 0, description TEXT))",
    R"(CREATE INDEX IF NOT EXISTS journal_lines_entry ON journal_lines (entry_id))",
    R"(CREATE TABLE IF NOT EXISTS expenses (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, category TEXT NOT NULL,
        amount REAL NOT NULL, expense_date TEXT NOT NULL, description TEXT, receipt_url TEXT, currency_id INTEGER,
        employee_id INTEGER, created_at TEXT))",
    R"(CREATE INDEX IF NOT EXISTS expenses_date ON expenses (enterprise_id, expense_date))",
};

// The type column accepts any text, so this list is what limits the accounts saved through the
// route. The type also decides the sign of a balance in accountingTrialBalance, where asset and
// expense are counted from the debit side. A new type would fall on the credit side unless that
// test is extended too.
const QStringList& accountingAccountTypes() {
    static const QStringList t = {"asset", "liability", "equity", "revenue", "expense"};
    return t;
}
// Serves two purposes: accountingSaveEntry refuses a journal outside the list, while
// accountingPeriod merely ignores an unknown one as a filter. The comparison is case-sensitive, so
// "Sales" is not accepted for "sales".
const QStringList& accountingJournalTypes() {
    static const QStringList t = {"sales", "purchases", "expenses", "bank", "general", "opening"};
    return t;
}
// Only "posted" entries reach the trial balance. Drafts and cancelled entries are stored and
// listed like the others, and they still count when the next entry number is worked out.
const QStringList& accountingStatuses() {
    static const QStringList t = {"draft", "posted", "cancelled"};
    return t;
}

// Qt's ISO parsing also takes a date followed by a time, so the length test is what limits the
// text to exactly ten characters. "2024-05-31" passes, "2024-05-31T10:00" does not. The callers
// compare the text directly with a ten-character prefix of the column.
bool accountingValidDate(const QString& text) { return QDate::fromString(text, Qt::ISODate).isValid() && text.size() == 10; }

// Shops the caller may see, as SQL of the code's own ("1,2"): rows without a
// shop belong to the whole enterprise.
QString accountingShopList(TenantScope& scope) {
    // Only formatted integers and commas end up in the text, because callers splice it into their
    // SQL instead of binding it. Keep request text out of this list.
    QStringList ids;
    for (qint64 id : scope.allowedShops()) ids << QString::number(id);
    // With no permitted shop the result is "0", so the IN list is never empty. Shop ids are
    // treated as positive throughout this file, so such a caller is left with the rows that have
    // no shop.
    return ids.isEmpty() ? QStringLiteral("0") : ids.join(u',');
}

// The period, shop, journal and status of a request as a WHERE tail over `alias`.
struct AccountingPeriod {
    // Each fragment starts with " AND", so this text can only follow a WHERE clause that already
    // has a condition. Empty when no filter applies.
    QString where;
    // Values for the question marks in where, in the same order. A query that adds its own
    // placeholders after the tail, such as LIMIT and OFFSET, must append their values after these.
    QVariantList binds;
};
// Builds the filter shared by the dashboard, the trial balance and the reports. The column names
// are spliced into the SQL and must be constants of the code, while request values are bound. With
// entryFilters set, the tail refers to the alias je, so the query must name journal_entries that
// way.
AccountingPeriod accountingPeriod(TenantScope& scope, const ApiRequest& req, const QString& dateColumn, const QString& shopColumn,
                                  bool entryFilters) {
    AccountingPeriod p;
    const QString from = req.queryValue(QStringLiteral("date_from")).trimmed();
    const QString to = req.queryValue(QStringLiteral("date_to")).trimmed();
    // A missing or malformed bound is left out instead of refused, which leaves the period open on
    // that side.
    if (accountingValidDate(from)) {
        p.where += QStringLiteral(" AND substr(%1, 1, 10) >= ?").arg(dateColumn);
        p.binds << from;
    }
    if (accountingValidDate(to)) {
        // Both bounds are inclusive. Cutting the column to ten characters matters for timestamps:
        // as text, "2024-05-31 18:20" sorts after "2024-05-31", so without substr the last day's
        // sales would drop out.
        p.where += QStringLiteral(" AND substr(%1, 1, 10) <= ?").arg(dateColumn);
        p.binds << to;
    }
    // An empty column name means the table is not filtered by shop, and then the shop_id parameter
    // is ignored as well.
    if (!shopColumn.isEmpty()) {
        p.where += QStringLiteral(" AND (%1 IS NULL OR %1 IN (%2))").arg(shopColumn, accountingShopList(scope));
        const qint64 shop = wire::integer(req.queryValue(QStringLiteral("shop_id")));
        // The requested shop narrows the visible set and cannot widen it, since both conditions
        // must hold. With shops 1 and 2 permitted, shop_id=7 yields nothing, and shop_id=2 yields
        // shop 2 alone, without the enterprise-wide rows whose shop is NULL.
        if (shop > 0) {
            p.where += QStringLiteral(" AND %1 = ?").arg(shopColumn);
            p.binds << shop;
        }
    }
    // Left off where the query has no je alias, or where it fixes the status itself. An unknown
    // journal or status is ignored, so the list then shows all of them.
    if (entryFilters) {
        const QString journal = req.queryValue(QStringLiteral("journal_type"));
        if (accountingJournalTypes().contains(journal)) {
            p.where += QStringLiteral(" AND je.journal_type = ?");
            p.binds << journal;
        }
        const QString status = req.queryValue(QStringLiteral("status"));
        if (accountingStatuses().contains(status)) {
            p.where += QStringLiteral(" AND je.status = ?");
            p.binds << status;
        }
    }
    return p;
}

// Asks SQLite's own catalogue, so a query on a table that this file does not create can be skipped
// when the table is absent.
bool accountingTableExists(BackendContext& ctx, const QString& table) {
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {table}).toLongLong() > 0;
}

// Choices for the forms: the permitted shops, the currencies, the active employees and the default
// currency. Both the dashboard and the expense list add it only on meta=1, so ordinary page
// changes do not pay for these queries.
QJsonObject accountingMeta(BackendContext& ctx, TenantScope& scope) {
    QJsonArray shops;
    // One lookup for each permitted id. An id with no matching shop row in the enterprise is left
    // out instead of appearing as an empty entry.
    for (qint64 id : scope.allowedShops())
        if (auto s = scope.find(QStringLiteral("shops"), id, QStringLiteral("id, name"))) shops.append(*s);
    QJsonArray currencies;
    // The currency table is read straight from the database and not through the scope, because the
    // query has no enterprise condition: every enterprise gets the same list.
    const auto rows = ctx.db.rows(QStringLiteral("SELECT id, code, symbol FROM currencies ORDER BY id"));
    for (const QJsonValue& v : rows) currencies.append(v);
    const qint64 defaultCurrency =
        ctx.db.scalar(QStringLiteral("SELECT default_currency_id FROM enterprises WHERE id = ?"), {scope.enterpriseId()}).toLongLong();
    return {{"shops", shops},
            {"currencies", currencies},
            {"employees", scope.select(QStringLiteral("employees"), QStringLiteral("is_active = 1"), {},
                                       QStringLiteral("id, first_name, last_name"), QStringLiteral("ORDER BY first_name, last_name"))},
            {"default_currency_id", defaultCurrency}};
}

// For queries that return a single amount. The callers wrap SUM in COALESCE because SUM over no
// rows is NULL in SQL, and the result passes through pos::money so that sums of REAL values do not
// show drift in their last digits.
double accountingSum(TenantScope& scope, const QString& sql, const QVariantList& binds) { return pos::money(scope.scalar(sql, binds).toDouble()); }

// Posted lines per account, over the period: debit − credit for assets and
// expenses, credit − debit for the others.
QJsonArray accountingTrialBalance(TenantScope& scope, const AccountingPeriod& period) {
    // The inner joins leave out accounts without a posted line in the period, so the result is not
    // the full chart of accounts. The status condition is part of the query, so callers should not
    // add a status filter of their own. The period tail goes before GROUP BY and so selects lines
    // before they are summed.
    const QString sql = QStringLiteral(
        "SELECT a.id, a.code, a.name, a.type, COALESCE(SUM(l.debit), 0) AS total_debit, COALESCE(SUM(l.credit), 0) AS total_credit "
        "FROM accounting_accounts a JOIN journal_lines l ON l.account_id = a.id AND l.enterprise_id = a.enterprise_id "
        "JOIN journal_entries je ON je.id = l.entry_id AND je.enterprise_id = a.enterprise_id AND je.status = 'posted' "
        "WHERE a.enterprise_id = {tenant}") + period.where + QStringLiteral(" GROUP BY a.id ORDER BY a.code");
    QJsonArray out;
    for (const QJsonValue& v : scope.rows(sql, period.binds)) {
        QJsonObject r = v.toObject();
        // The totals are rounded before they are subtracted, so the balance agrees with the two
        // figures shown beside it.
        const double d = pos::money(r.value("total_debit").toDouble()), c = pos::money(r.value("total_credit").toDouble());
        const QString type = r.value("type").toString();
        r.insert("total_debit", d);
        r.insert("total_credit", c);
        // The sign follows the account type, so a normal balance is positive. An asset with 120
        // debit and 20 credit gives 100, and a revenue account with 20 debit and 120 credit gives
        // 100 too. A negative figure means the account stands on its unusual side.
        r.insert("balance", pos::money(type == u"asset" || type == u"expense" ? d - c : c - d));
        out.append(r);
    }
    return out;
}

// Answers the accounting page in one call. The journal page is always present, the figures and
// short lists come only with page 1, and the trial balance and the form choices are added on
// request. A client that turns pages must therefore keep the figures it received with the first
// one.
ApiReply accountingDashboard(BackendContext& ctx, const ApiRequest& req, const Identity& who) {
    TenantScope scope(ctx.db, who);
    // Used for both the count and the page of entries, so that the pagination matches the rows.
    // This is the one dashboard filter that takes journal_type and status into account.
    const AccountingPeriod entries = accountingPeriod(scope, req, QStringLiteral("je.entry_date"), QStringLiteral("je.shop_id"), true);
    // The lower limit of 1 also protects the division that computes the page count. The upper
    // limit caps how much one request can fetch.
    const qint64 perPage = std::clamp<qint64>(wire::integer(req.queryValue(QStringLiteral("per_page")), 20), 1, 100);
    const qint64 total = scope.scalar(QStringLiteral("SELECT COUNT(*) FROM journal_entries je WHERE je.enterprise_id = {tenant}") + entries.where,
                                      entries.binds).toLongLong();
    // Division rounded up: 41 entries at 20 a page give (41 + 19) / 20 = 3 pages. An empty journal
    // still reports one page.
    const qint64 pages = std::max<qint64>(1, (total + perPage - 1) / perPage);
    // The page is not lowered to the last existing one, so a page past the end returns an empty
    // list. The cap keeps the offset below 100 million even with 100 rows a page.
    const qint64 page = std::clamp<qint64>(wire::integer(req.queryValue(QStringLiteral("page")), 1), 1, 1000000);
    QVariantList pageBinds = entries.binds;
    // LIMIT and OFFSET come last in the SQL, so their values go after the filter's. Page 3 with 20
    // rows a page skips (3 - 1) * 20 = 40 entries.
    pageBinds << perPage << (page - 1) * perPage;
    const QJsonArray journal = scope.rows(
        QStringLiteral("SELECT je.id, je.entry_number, je.entry_date, je.journal_type, je.description, je.status, je.reference_type, "
                       "je.reference_id, je.total_debit, je.total_credit, je.shop_id FROM journal_entries je WHERE je.enterprise_id = {tenant}") +
            entries.where + QStringLiteral(" ORDER BY je.entry_date DESC, je.id DESC LIMIT ? OFFSET ?"),
        pageBinds);
    QJsonObject data{{"currency_symbol", pos::currencySymbol(ctx, who.enterpriseId)},
                     {"journal_entries", journal},
                     {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total}, {"total_pages", pages}}}};
    const bool firstPage = page == 1;
    if (firstPage) {
        // The period is rebuilt for each source because each table has its own date column and
        // alias. Sales carry a timestamp in created_at, which accountingPeriod reduces to the day.
        const AccountingPeriod sales = accountingPeriod(scope, req, QStringLiteral("s.created_at"), QStringLiteral("s.shop_id"), false);
        const QString sold = QStringLiteral(" FROM sales s WHERE s.enterprise_id = {tenant} AND s.status = 'completed'") + sales.where;
        const double salesTotal = accountingSum(scope, QStringLiteral("SELECT COALESCE(SUM(s.total), 0)") + sold, sales.binds);
        // MIN with two arguments works within one row in SQLite, so each sale is capped before the
        // sum. For a total of 80 and 100 paid, 80 counts as collected; for 30 paid, it is 30.
        const double collected = accountingSum(scope, QStringLiteral("SELECT COALESCE(SUM(MIN(s.amount_paid, s.total)), 0)") + sold, sales.binds);
        // The counterpart of the collected sum: a total of 80 with 30 paid leaves 50, and an
        // overpaid sale leaves 0 instead of reducing what other customers owe. For each sale the
        // two parts add up to its total.
        const double remaining = accountingSum(scope, QStringLiteral("SELECT COALESCE(SUM(MAX(s.total - s.amount_paid, 0)), 0)") + sold, sales.binds);
        const AccountingPeriod spent = accountingPeriod(scope, req, QStringLiteral("e.expense_date"), QStringLiteral("e.shop_id"), false);
        const QString spentFrom = QStringLiteral(" FROM expenses e WHERE e.enterprise_id = {tenant}") + spent.where;
        const double expensesTotal = accountingSum(scope, QStringLiteral("SELECT COALESCE(SUM(e.amount), 0)") + spentFrom, spent.binds);
        // These defaults stand when the supplier_payments table is absent, so the answer keeps the
        // same fields either way.
        double supplierPaid = 0;
        QJsonArray supplierPayments;
        if (accountingTableExists(ctx, QStringLiteral("supplier_payments"))) {
            // The empty shop column leaves only the dates as a filter, so these payments cover the
            // whole enterprise even when the request names a shop.
            const AccountingPeriod paid = accountingPeriod(scope, req, QStringLiteral("sp.payment_date"), QString(), false);
            const QString paidFrom = QStringLiteral(" FROM supplier_payments sp WHERE sp.enterprise_id = {tenant}") + paid.where;
            supplierPaid = accountingSum(scope, QStringLiteral("SELECT COALESCE(SUM(sp.amount), 0)") + paidFrom, paid.binds);
            // The list stops at the 50 latest payments, while the sum above covers the whole
            // period. The two need not agree.
            supplierPayments = scope.rows(
                QStringLiteral("SELECT sp.id, sp.amount, sp.payment_date, (SELECT su.name FROM suppliers su WHERE su.id = sp.supplier_id "
                               "AND su.enterprise_id = sp.enterprise_id) AS supplier_name") +
                    paidFrom + QStringLiteral(" ORDER BY sp.payment_date DESC, sp.id DESC LIMIT 50"),
                paid.binds);
        }
        // Customer debt is the position at this moment: neither the period nor the shop of the
        // request applies. Customers with a zero or negative balance are excluded, so credit held
        // by one does not offset the debt of another.
        const double debtTotal =
            accountingSum(scope, QStringLiteral("SELECT COALESCE(SUM(balance), 0) FROM customers WHERE enterprise_id = {tenant} AND balance > 0"), {});
        const qint64 debtors =
            scope.scalar(QStringLiteral("SELECT COUNT(*) FROM customers WHERE enterprise_id = {tenant} AND balance > 0")).toLongLong();
        // net compares what was sold with the expenses, while net_cash starts from what was
        // collected and also takes off supplier payments. With sales of 1000, 800 collected, 150
        // of expenses and 200 paid to suppliers, net is 850 and net_cash is 450.
        data.insert("stats", QJsonObject{{"sales", salesTotal},
                                         {"expenses", expensesTotal},
                                         {"supplier_payments", supplierPaid},
                                         {"net", pos::money(salesTotal - expensesTotal)},
                                         {"sales_collected", collected},
                                         {"sales_remaining", remaining},
                                         {"customer_debt_total", debtTotal},
                                         {"customers_in_debt", debtors},
                                         {"net_cash", pos::money(collected - expensesTotal - supplierPaid)}});
        // Reuses the clause and binds of the expense total, so both select the same rows, but the
        // list shows at most the 100 latest.
        data.insert("expenses", scope.rows(QStringLiteral("SELECT e.id, e.category, e.amount, e.expense_date, e.description") + spentFrom +
                                               QStringLiteral(" ORDER BY e.expense_date DESC, e.id DESC LIMIT 100"),
                                           spent.binds));
        data.insert("supplier_payments", supplierPayments);
        data.insert("customer_balances",
                    scope.rows(QStringLiteral("SELECT id, first_name, last_name, balance FROM customers WHERE enterprise_id = {tenant} "
                                              "AND balance > 0 ORDER BY balance DESC, id LIMIT 50")));
        data.insert("accounts", scope.select(QStringLiteral("accounting_accounts"), {}, {},
                                             QStringLiteral("id, code, name, type, subtype, parent_id, is_active, is_system"),
                                             QStringLiteral("ORDER BY code COLLATE NOCASE")));
    }
    // Stands outside the first-page block, so it can be requested with any page.
    if (req.queryValue(QStringLiteral("trial_balance")) == u"1") {
        // The entry filters are off here: status=draft combined with the fixed posted condition
        // would leave nothing. The dates and the shop still apply.
        const AccountingPeriod tb = accountingPeriod(scope, req, QStringLiteral("je.entry_date"), QStringLiteral("je.shop_id"), false);
        data.insert("trial_balance", accountingTrialBalance(scope, tb));
    }
    if (req.queryValue(QStringLiteral("meta")) == u"1") data.insert("meta", accountingMeta(ctx, scope));
    return ApiReply::ok(data);
}

// Returns one entry with its lines. The entry is looked up with the enterprise as a condition, so
// an id that belongs to another enterprise gets the same answer as an id that does not exist.
ApiReply accountingEntryDetail(BackendContext& ctx, const Identity& who, qint64 id) {
    TenantScope scope(ctx.db, who);
    // The names come from subqueries instead of joins, so an entry without a shop or employee is
    // still returned, with NULL in their place. Each subquery repeats the enterprise condition.
    const auto entry = scope.row(
        QStringLiteral("SELECT je.*, (SELECT TRIM(e.first_name || ' ' || e.last_name) FROM employees e WHERE e.id = je.employee_id "
                       "AND e.enterprise_id = je.enterprise_id) AS employee_name, (SELECT s.name FROM shops s WHERE s.id = je.shop_id "
                       "AND s.enterprise_id = je.enterprise_id) AS shop_name FROM journal_entries je WHERE je.enterprise_id = {tenant} AND je.id = ?"),
        {id});
    if (!entry) return replies::notFound(QStringLiteral("Écriture introuvable"));
    QJsonObject e = *entry;
    // Optional fields are dropped when they are null, so a client sees an absent key. Other
    // columns of je.* stay in the answer even when null, shop_id among them.
    for (const char* key : {"employee_name", "shop_name", "reference_type", "reference_id"})
        if (e.value(QLatin1String(key)).isNull()) e.remove(QLatin1String(key));
    // The LEFT JOIN keeps a line whose account cannot be found, with null code and name, so the
    // lines shown still add up to the totals of the entry. Ordering by id gives the order in which
    // they were entered.
    const QJsonArray lines = scope.rows(
        QStringLiteral("SELECT l.id, l.account_id, l.debit, l.credit, l.description, a.code AS account_code, a.name AS account_name "
                       "FROM journal_lines l LEFT JOIN accounting_accounts a ON a.id = l.account_id AND a.enterprise_id = l.enterprise_id "
                       "WHERE l.enterprise_id = {tenant} AND l.entry_id = ? ORDER BY l.id"),
        {id});
    return ApiReply::ok({{"currency_symbol", pos::currencySymbol(ctx, who.enterpriseId)}, {"entry", e}, {"lines", lines}});
}

// Rounds to the nearest cent instead of cutting off: 19.99 * 100 can come out slightly below 1999
// in binary, and truncation would then lose a cent. Whole cents make sums exact, so balances can
// be tested with plain equality.
qint64 accountingCents(double v) { return qRound64(v * 100); }

// A manual entry: stored only when every line names an active account of the
// enterprise, carries one positive side, and the sides balance to the cent.
ApiReply accountingSaveEntry(BackendContext& ctx, const Identity& who, const QJsonObject& body) {
    TenantScope scope(ctx.db, who);
    money::Check check;
    const auto day = check.date(body.value("entry_date"), QStringLiteral("entry_date"), true);
    // The date may only be dereferenced after this test, since a refused value leaves nothing to
    // read.
    if (!check.ok()) return check.refusal();
    const QString date = day->toString(Qt::ISODate);
    const QString journal = body.value("journal_type").toString(QStringLiteral("general"));
    if (!accountingJournalTypes().contains(journal)) return replies::invalid(QStringLiteral("Journal invalide"));
    const QString status = body.value("status").toString(QStringLiteral("posted"));
    if (!accountingStatuses().contains(status)) return replies::invalid(QStringLiteral("Statut invalide"));
    const QJsonArray lines = body.value("lines").toArray();
    // Each line carries a single side, so one line alone could never balance.
    if (lines.size() < 2) return replies::invalid(QStringLiteral("Au moins deux lignes sont requises"));
    // All lines are checked and summed before the first insert. A refusal in this loop therefore
    // leaves the books untouched.
    qint64 debitCents = 0, creditCents = 0;
    for (const QJsonValue& v : lines) {
        const QJsonObject l = v.toObject();
        const qint64 account = wire::integer(l.value("account_id"));
        if (!scope.owns(QStringLiteral("accounting_accounts"), account)) return replies::invalid(QStringLiteral("Compte inconnu"));
        const auto debit = check.amount(l.value("debit"), QStringLiteral("lines.debit"), 0.0, 0.0);
        const auto credit = check.amount(l.value("credit"), QStringLiteral("lines.credit"), 0.0, 0.0);
        if (!check.ok()) return check.refusal();
        const qint64 d = accountingCents(*debit), c = accountingCents(*credit);
        // Refuses a line with both sides filled as well as one with neither. The test uses rounded
        // cents, so a side that rounds to 0 counts as empty: debit 50 with credit 0 passes, 50
        // with 50 and 0 with 0 do not.
        if ((d > 0) == (c > 0)) return replies::invalid(QStringLiteral("Chaque ligne porte soit un débit, soit un crédit"));
        debitCents += d;
        creditCents += c;
    }
    // Exact equality works because these are integers. Debits of 0.10 and 0.20 against a credit of
    // 0.30 give 30 and 30, whereas the same sum in doubles would differ in the last digit.
    if (debitCents != creditCents) return replies::invalid(QStringLiteral("Écriture déséquilibrée : débit et crédit diffèrent"));
    // Zero stands for no shop and is stored as NULL, which makes the entry belong to the whole
    // enterprise. A positive id must be among the caller's permitted shops.
    qint64 shop = wire::integer(body.value("shop_id"));
    if (shop > 0 && !scope.allowsShop(shop)) return replies::invalid(QStringLiteral("Boutique inconnue"));
    const qint64 currency = wire::integer(body.value("currency_id"));
    if (currency > 0 && ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM currencies WHERE id = ?"), {currency}).toLongLong() == 0)
        return replies::invalid(QStringLiteral("Devise inconnue"));
    // The sequence counts the enterprise's entries whatever their status, year or shop, so it does
    // not restart in January. The year in the number is that of the entry date: with 41 entries
    // stored, one dated 2024-03-05 becomes JE-2024-00042. Five digits is a minimum width, so
    // 100000 is written in full.
    const qint64 seq = scope.scalar(QStringLiteral("SELECT COUNT(*) FROM journal_entries WHERE enterprise_id = {tenant}")).toLongLong() + 1;
    const QString number = QStringLiteral("JE-%1-%2").arg(date.left(4)).arg(seq, 5, 10, QLatin1Char('0'));
    // The header goes first because the lines need its id. Both totals come from the compared
    // cents, so they are equal in the stored row. The employee recorded is the signed-in user, not
    // a value from the body.
    const qint64 id = scope.insert(QStringLiteral("journal_entries"),
                                   {{"shop_id", shop > 0 ? QVariant(shop) : QVariant()},
                                    {"entry_number", number},
                                    {"entry_date", date},
                                    {"journal_type", journal},
                                    {"description", body.value("description").toString().trimmed().left(500)},
                                    {"status", status},
                                    {"total_debit", debitCents / 100.0},
                                    {"total_credit", creditCents / 100.0},
                                    {"currency_id", currency > 0 ? QVariant(currency) : QVariant()},
                                    {"employee_id", who.userId},
                                    {"created_at", pos::nowText()}});
    if (id <= 0) return replies::invalid(QStringLiteral("Écriture non enregistrée"));
    for (const QJsonValue& v : lines) {
        const QJsonObject l = v.toObject();
        // The amounts are read again from the body and go through the same rounding to cents as in
        // the checks, so fractions of a cent do not get into the lines.
        if (scope.insert(QStringLiteral("journal_lines"), {{"entry_id", id},
                                                           {"account_id", wire::integer(l.value("account_id"))},
                                                           {"debit", accountingCents(wire::number(l.value("debit"))) / 100.0},
                                                           {"credit", accountingCents(wire::number(l.value("credit"))) / 100.0},
                                                           {"description", l.value("description").toString().trimmed().left(255)}}) <= 0)
            return replies::invalid(QStringLiteral("Écriture non enregistrée"));
    }
    return ApiReply::ok({{"id", id}, {"entry_number", number}}, QStringLiteral("Écriture enregistrée"));
}

// Serves both creation and update, so the two share the same checks. On creation id stays 0, which
// no account has, and so the tests against the account itself have no effect.
ApiReply accountingSaveAccount(BackendContext& ctx, const Identity& who, const QJsonObject& body, bool update) {
    TenantScope scope(ctx.db, who);
    const qint64 id = update ? wire::integer(body.value("id")) : 0;
    std::optional<QJsonObject> old;
    if (update) {
        old = scope.find(QStringLiteral("accounting_accounts"), id);
        if (!old) return replies::notFound(QStringLiteral("Compte introuvable"));
        // System accounts are refused before the body is looked at. The flag is not among the
        // values written below, so this route can neither set nor clear it.
        if (wire::flag(old->value("is_system"))) return replies::invalid(QStringLiteral("Un compte système ne se modifie pas"));
    }
    const QString code = body.value("code").toString().trimmed(), name = body.value("name").toString().trimmed();
    if (code.isEmpty() || name.isEmpty()) return replies::invalid(QStringLiteral("Code et nom requis"));
    if (code.size() > 20 || name.size() > 120) return replies::invalid(QStringLiteral("Code ou nom trop long"));
    const QString type = body.value("type").toString();
    if (!accountingAccountTypes().contains(type)) return replies::invalid(QStringLiteral("Type de compte invalide"));
    // A parent is optional, and anything not positive is stored as NULL. A given parent must
    // belong to the enterprise and may not be the account itself.
    const qint64 parent = wire::integer(body.value("parent_id"));
    if (parent > 0 && (parent == id || !scope.owns(QStringLiteral("accounting_accounts"), parent)))
        return replies::invalid(QStringLiteral("Compte parent invalide"));
    // Codes are unique within an enterprise regardless of ASCII case, so "ca1" clashes with "CA1".
    // Excluding the account's own id lets an update keep its code. The unique index states the
    // same rule in the database; this check gives the caller a readable message.
    if (scope.count(QStringLiteral("accounting_accounts"), QStringLiteral("code = ? COLLATE NOCASE AND id <> ?"), {code, id}) > 0)
        return replies::invalid(QStringLiteral("Un compte porte déjà ce code"));
    // An update writes this whole set instead of merging it with the old row. A client has to send
    // back the fields it wants to keep: leaving out the parent, for example, clears it.
    const QVariantMap values{{"code", code},
                             {"name", name},
                             {"type", type},
                             {"subtype", body.value("subtype").toString().trimmed().left(60)},
                             {"parent_id", parent > 0 ? QVariant(parent) : QVariant()},
                             {"is_active", wire::flag(body.value("is_active"), true) ? 1 : 0}};
    if (update) {
        if (!scope.update(QStringLiteral("accounting_accounts"), id, values)) return replies::notFound(QStringLiteral("Compte introuvable"));
        return ApiReply::ok({{"id", id}}, QStringLiteral("Compte mis à jour"));
    }
    QVariantMap created = values;
    // Added only for new accounts, so an update leaves the original creation time alone.
    created.insert("created_at", pos::nowText());
    const qint64 newId = scope.insert(QStringLiteral("accounting_accounts"), created);
    if (newId <= 0) return replies::invalid(QStringLiteral("Compte non enregistré"));
    return ApiReply::ok({{"id", newId}}, QStringLiteral("Compte créé"));
}

// Reading and writing share one route. Viewing rights are needed for every method, and the writing
// right is tested only after the method, so a writer needs both.
ApiReply accountingRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("accounting.view"));
    if (!who) return failure;
    if (req.method == "GET") {
        // The mere presence of id selects the detail view, so an empty or unreadable id does not
        // fall back to the dashboard.
        if (req.hasQuery(QStringLiteral("id"))) return accountingEntryDetail(ctx, *who, wire::integer(req.queryValue(QStringLiteral("id"))));
        return accountingDashboard(ctx, req, *who);
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    // Writing in the books is a right of its own.
    if (!who->can(QStringLiteral("accounting.manage"))) return replies::forbidden();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject body = req.json();
    // The action comes from the JSON body, so the body has to be parsed before a handler can be
    // chosen. A missing action becomes an empty string and ends in the refusal below.
    const QString action = body.value("action").toString();
    if (action == u"journal") return accountingSaveEntry(ctx, *who, body);
    if (action == u"account_create") return accountingSaveAccount(ctx, *who, body, false);
    if (action == u"account_update") return accountingSaveAccount(ctx, *who, body, true);
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// Two decimals, no thousands separator, symbol last: 1234.5 with "EUR" gives "1234.50 EUR".
QString accountingMoneyText(double v, const QString& symbol) { return QString::number(v, 'f', 2) + u' ' + symbol; }

// Printable reports, downloaded with the session like every other answer.
ApiReply accountingReportRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("accounting.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    const QString type = req.queryValue(QStringLiteral("type"));
    // The euro sign is written as the letters EUR in the report. Other symbols are passed on as
    // they are.
    const QString symbol = pos::currencySymbol(ctx, who->enterpriseId) == u"€" ? QStringLiteral("EUR") : pos::currencySymbol(ctx, who->enterpriseId);
    QStringList lines;
    // Without date_from and with date_to=2024-05-31 the line reads "Période : début — 2024-05-31".
    // Both values go into a single arg call, which fills the places at once, so a "%2" inside the
    // first value is not taken for a placeholder.
    const QString period = QStringLiteral("Période : %1 — %2")
                               .arg(req.queryValue(QStringLiteral("date_from")).isEmpty() ? QStringLiteral("début") : req.queryValue(QStringLiteral("date_from")),
                                    req.queryValue(QStringLiteral("date_to")).isEmpty() ? QStringLiteral("aujourd'hui") : req.queryValue(QStringLiteral("date_to")));
    if (type == u"journal") {
        // The journal and status filters apply here, so drafts and cancelled entries are printed
        // unless the request names a status. Rows run from oldest to newest, and the limit keeps
        // the first 500 of the period.
        const AccountingPeriod p = accountingPeriod(scope, req, QStringLiteral("je.entry_date"), QStringLiteral("je.shop_id"), true);
        lines << QStringLiteral("Journal comptable") << period << QString();
        for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT je.entry_number, je.entry_date, je.journal_type, je.total_debit, je.description "
                                                             "FROM journal_entries je WHERE je.enterprise_id = {tenant}") +
                                                  p.where + QStringLiteral(" ORDER BY je.entry_date, je.id LIMIT 500"),
                                              p.binds)) {
            const QJsonObject r = v.toObject();
            // One arg call with five strings matters here, because descriptions are free text:
            // with chained calls, a "%1" typed by a user would be filled by a later value. The
            // debit total alone is enough, as an entry is stored only when both sides agree.
            lines << QStringLiteral("%1  %2  %3  %4  %5").arg(r.value("entry_date").toString(), r.value("entry_number").toString(),
                                                             r.value("journal_type").toString(),
                                                             accountingMoneyText(r.value("total_debit").toDouble(), symbol),
                                                             r.value("description").toString().left(40));
        }
    } else if (type == u"trial_balance") {
        // Entry filters are off for the same reason as on the dashboard: the query already fixes
        // the status to posted.
        const AccountingPeriod p = accountingPeriod(scope, req, QStringLiteral("je.entry_date"), QStringLiteral("je.shop_id"), false);
        lines << QStringLiteral("Balance des comptes") << period << QString();
        for (const QJsonValue& v : accountingTrialBalance(scope, p)) {
            const QJsonObject r = v.toObject();
            lines << QStringLiteral("%1  %2  D %3  C %4  Solde %5").arg(r.value("code").toString(), r.value("name").toString().left(30),
                                                                       accountingMoneyText(r.value("total_debit").toDouble(), symbol),
                                                                       accountingMoneyText(r.value("total_credit").toDouble(), symbol),
                                                                       accountingMoneyText(r.value("balance").toDouble(), symbol));
        }
    } else if (type == u"expenses") {
        const AccountingPeriod p = accountingPeriod(scope, req, QStringLiteral("e.expense_date"), QStringLiteral("e.shop_id"), false);
        lines << QStringLiteral("Dépenses") << period << QString();
        double total = 0;
        for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT e.expense_date, e.category, e.amount, e.description FROM expenses e "
                                                             "WHERE e.enterprise_id = {tenant}") +
                                                  p.where + QStringLiteral(" ORDER BY e.expense_date, e.id LIMIT 500"),
                                              p.binds)) {
            const QJsonObject r = v.toObject();
            // Adds up the rows as they are printed, at most 500. Rounding happens once, after the
            // loop, and not at every step.
            total += r.value("amount").toDouble();
            lines << QStringLiteral("%1  %2  %3  %4").arg(r.value("expense_date").toString(), r.value("category").toString(),
                                                         accountingMoneyText(r.value("amount").toDouble(), symbol),
                                                         r.value("description").toString().left(40));
        }
        lines << QString() << QStringLiteral("Total : %1").arg(accountingMoneyText(pos::money(total), symbol));
    } else {
        return replies::invalid(QStringLiteral("Type de rapport inconnu"));
    }
    ApiReply reply;
    reply.contentType = "application/pdf";
    reply.body = reportTextPdf(lines);
    // Only the three type names handled above get this far, so the file name is one of those
    // words, such as journal.pdf, and no free text from the request enters the header. "inline"
    // lets a browser display the document.
    reply.withHeader("Content-Disposition", QByteArray("inline; filename=\"") + type.toLatin1() + ".pdf\"");
    return reply;
}

// ------------------------------------------------------------------ expenses

QString expensesMonthStart() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-01")); }

// Works with two selections: the filtered one feeds the items and the pagination, while the wider
// one, limited only by enterprise and visible shops, feeds the categories and the figures.
// Choosing a category or typing a search therefore does not change the figures or shrink the
// category menu.
ApiReply expensesList(BackendContext& ctx, const ApiRequest& req, const Identity& who) {
    TenantScope scope(ctx.db, who);
    QString where = QStringLiteral(" WHERE e.enterprise_id = {tenant} AND (e.shop_id IS NULL OR e.shop_id IN (%1))").arg(accountingShopList(scope));
    QVariantList binds;
    const QString category = req.queryValue(QStringLiteral("category")).trimmed();
    // The word "all" means no category filter, so an expense category with exactly that name could
    // not be selected alone.
    if (!category.isEmpty() && category != u"all") {
        where += QStringLiteral(" AND e.category = ?");
        binds << category;
    }
    const QString q = req.queryValue(QStringLiteral("q")).trimmed();
    if (!q.isEmpty()) {
        QString pattern = q;
        // Makes the LIKE wildcards ordinary characters, so a search for "10%" finds that text and
        // not everything beginning with 10. The backslash must be doubled first; done last, it
        // would also double the backslashes just placed before % and _.
        pattern.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
        where += QStringLiteral(" AND (e.category LIKE ? ESCAPE '\\' OR e.description LIKE ? ESCAPE '\\')");
        // The same pattern is bound twice, once for the category and once for the description.
        binds << u'%' + pattern + u'%' << u'%' + pattern + u'%';
    }
    // Shared by the count and the page, so both see the same filters and the same binds.
    const QString from = QStringLiteral(" FROM expenses e") + where;
    const qint64 perPage = std::clamp<qint64>(wire::integer(req.queryValue(QStringLiteral("per_page")), 20), 1, 100);
    const qint64 total = scope.scalar(QStringLiteral("SELECT COUNT(*)") + from, binds).toLongLong();
    // As in the journal, a page beyond the last returns no items, while the pagination still
    // reports the true total.
    const qint64 page = std::clamp<qint64>(wire::integer(req.queryValue(QStringLiteral("page")), 1), 1, 1000000);
    QVariantList pageBinds = binds;
    pageBinds << perPage << (page - 1) * perPage;
    const QJsonArray items = scope.rows(
        QStringLiteral("SELECT e.id, e.shop_id, e.category, e.amount, e.expense_date, e.description, e.receipt_url, e.currency_id, e.employee_id, "
                       "(SELECT s.name FROM shops s WHERE s.id = e.shop_id AND s.enterprise_id = e.enterprise_id) AS shop_name, "
                       "(SELECT TRIM(m.first_name || ' ' || m.last_name) FROM employees m WHERE m.id = e.employee_id "
                       "AND m.enterprise_id = e.enterprise_id) AS employee_name") +
            from + QStringLiteral(" ORDER BY e.expense_date DESC, e.id DESC LIMIT ? OFFSET ?"),
        pageBinds);
    const QString visible = QStringLiteral(" FROM expenses e WHERE e.enterprise_id = {tenant} AND (e.shop_id IS NULL OR e.shop_id IN (%1))")
                                .arg(accountingShopList(scope));
    // Adds one placeholder for the first day of the current month. Each query built on it must
    // therefore pass expensesMonthStart() as its only bind.
    const QString month = visible + QStringLiteral(" AND e.expense_date >= ?");
    QJsonArray categories;
    for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT DISTINCT e.category") + visible + QStringLiteral(" ORDER BY e.category")))
        categories.append(v.toObject().value("category"));
    // total_count covers all visible expenses, whereas the total in the pagination counts those
    // matching the filters. With 200 expenses and 12 in the chosen category, the answer holds 200
    // and 12.
    QJsonObject data{{"currency_symbol", pos::currencySymbol(ctx, who.enterpriseId)},
                     {"items", items},
                     {"categories", categories},
                     {"stats", QJsonObject{{"total_count", scope.scalar(QStringLiteral("SELECT COUNT(*)") + visible).toLongLong()},
                                           {"month_total", accountingSum(scope, QStringLiteral("SELECT COALESCE(SUM(e.amount), 0)") + month,
                                                                         {expensesMonthStart()})},
                                           {"by_category", scope.rows(QStringLiteral("SELECT e.category, ROUND(SUM(e.amount), 2) AS total") + month +
                                                                          QStringLiteral(" GROUP BY e.category ORDER BY total DESC"),
                                                                      {expensesMonthStart()})}}},
                     {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total},
                                                {"total_pages", std::max<qint64>(1, (total + perPage - 1) / perPage)}}}};
    if (req.queryValue(QStringLiteral("meta")) == u"1") data.insert("meta", accountingMeta(ctx, scope));
    return ApiReply::ok(data);
}

// Validates everything before the single insert, so a refused expense writes nothing. No journal
// entry is made here; expenses and the journal are separate records.
ApiReply expensesCreate(BackendContext& ctx, const Identity& who, const QJsonObject& body) {
    TenantScope scope(ctx.db, who);
    const QString category = body.value("category").toString().trimmed();
    // An overlong category gets the same message as an empty one.
    if (category.isEmpty() || category.size() > 80) return replies::invalid(QStringLiteral("Catégorie requise"));
    money::Check check;
    const auto amount = check.payment(body.value("amount"), QStringLiteral("amount"));
    const auto day = check.date(body.value("expense_date"), QStringLiteral("expense_date"), true);
    // Amount and date are both checked before this test, and neither may be dereferenced until it
    // has passed.
    if (!check.ok()) return check.refusal();
    const QString date = day->toString(Qt::ISODate);
    const qint64 shop = wire::integer(body.value("shop_id"));
    if (shop > 0 && !scope.allowsShop(shop)) return replies::invalid(QStringLiteral("Boutique inconnue"));
    const qint64 employee = wire::integer(body.value("employee_id"));
    // The expense may be recorded for a colleague, provided that employee belongs to the
    // enterprise. Without a positive id, the insert below uses the signed-in user.
    if (employee > 0 && !scope.owns(QStringLiteral("employees"), employee)) return replies::invalid(QStringLiteral("Employé inconnu"));
    const qint64 currency = wire::integer(body.value("currency_id"));
    if (currency > 0 && ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM currencies WHERE id = ?"), {currency}).toLongLong() == 0)
        return replies::invalid(QStringLiteral("Devise inconnue"));
    const qint64 id = scope.insert(QStringLiteral("expenses"), {{"shop_id", shop > 0 ? QVariant(shop) : QVariant()},
                                                                {"category", category},
                                                                {"amount", pos::money(*amount)},
                                                                {"expense_date", date},
                                                                {"description", body.value("description").toString().trimmed().left(500)},
                                                                {"receipt_url", body.value("receipt_url").toString().trimmed().left(500)},
                                                                {"currency_id", currency > 0 ? QVariant(currency) : QVariant()},
                                                                {"employee_id", employee > 0 ? employee : who.userId},
                                                                {"created_at", pos::nowText()}});
    if (id <= 0) return replies::invalid(QStringLiteral("Dépense non enregistrée"));
    return ApiReply::ok({{"id", id}}, QStringLiteral("Dépense enregistrée"));
}

// One right covers listing, creating and deleting. It is a different right from the accounting
// ones, so someone who may view the books is not thereby admitted here.
ApiReply expensesRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("expenses.manage"));
    if (!who) return failure;
    if (req.method == "GET") return expensesList(ctx, req, *who);
    if (req.method == "POST") {
        if (!req.bodyIsValidJson()) return replies::badJson();
        return expensesCreate(ctx, *who, req.json());
    }
    if (req.method == "DELETE") {
        TenantScope scope(ctx.db, *who);
        const qint64 id = wire::integer(req.queryValue(QStringLiteral("id")));
        const auto row = scope.find(QStringLiteral("expenses"), id, QStringLiteral("id, shop_id"));
        // An expense of a shop the caller may not see gets the same answer as a missing one, so
        // the reply does not reveal that it exists. An expense without a shop reads as 0 and
        // passes the shop test, in line with the list, where such rows are visible to everyone
        // holding the right.
        if (!row || (wire::integer(row->value("shop_id")) > 0 && !scope.allowsShop(wire::integer(row->value("shop_id")))))
            return replies::notFound(QStringLiteral("Dépense introuvable"));
        if (!scope.remove(QStringLiteral("expenses"), id)) return replies::notFound(QStringLiteral("Dépense introuvable"));
        return ApiReply::okWith({{"message", QStringLiteral("Dépense supprimée")}});
    }
    return replies::methodNotAllowed();
}

} // namespace

// Adds this area's SQL to the shared schema list and binds the three route names to their
// handlers.
void registerAccountingRoutes(BackendContext& ctx) {
    for (const char* statement : kAccountingSchema) {
        const QString sql = QString::fromUtf8(statement);
        // The list outlives this call, so the test keeps repeated registration from adding the
        // same statement twice. Matching is by exact text. Appending in array order keeps each
        // table ahead of its indexes.
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    }
    ctx.route(QStringLiteral("accounting"), accountingRoute);
    ctx.route(QStringLiteral("accounting-report"), accountingReportRoute);
    ctx.route(QStringLiteral("expenses"), expensesRoute);
}

// ------------------------------------------------------------------- demo data

bool loadDemoAccounting(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QHash<QString, qint64>& shopsByCode,
                        QString* error) {
    // Always returns false, so a failing step can report and leave in one statement. The error
    // pointer may be null, and then only the result tells.
    const auto failed = [error](const QString& what) {
        if (error) *error = QStringLiteral("demo accounting: ") + what;
        return false;
    };
    // Unreadable JSON or an unknown enterprise key gives an empty object here. All loops then run
    // zero times and the function returns true without inserting accounts, entries or expenses.
    const QJsonObject area = QJsonDocument::fromJson(QByteArray(demoDataFile("accounting"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    // Maps each account code to its new row id. It fills up as accounts are inserted, so a parent
    // has to precede its children in the data; a parent that has not been seen yet is stored as
    // NULL.
    QHash<QString, qint64> accounts;
    for (const QJsonValue& v : area.value("accounts").toArray()) {
        const QJsonObject a = v.toObject();
        const qint64 id = scope.insert(QStringLiteral("accounting_accounts"),
                                       {{"code", a.value("code").toString()},
                                        {"name", a.value("name").toString()},
                                        {"type", a.value("type").toString()},
                                        {"subtype", a.value("subtype").toString()},
                                        {"parent_id", accounts.contains(a.value("parent").toString()) ? QVariant(accounts.value(a.value("parent").toString())) : QVariant()},
                                        {"is_active", a.value("is_active").toBool(true) ? 1 : 0},
                                        {"is_system", a.value("is_system").toBool() ? 1 : 0},
                                        {"created_at", pos::nowText()}});
        if (id <= 0) return failed(a.value("code").toString());
        accounts.insert(a.value("code").toString(), id);
    }
    // The demo rows are attributed to the employee with the lowest id, so the employees must be
    // loaded before this function runs.
    const qint64 employee = scope.scalar(QStringLiteral("SELECT MIN(id) FROM employees WHERE enterprise_id = {tenant}")).toLongLong();
    // Numbers start at 00001 in the format accountingSaveEntry uses. As that function counts the
    // stored entries, the first manual entry after 12 demo entries in an otherwise empty journal
    // gets 00013.
    int seq = 0;
    for (const QJsonValue& v : area.value("entries").toArray()) {
        const QJsonObject e = v.toObject();
        // Dates are relative to the day of loading, so the sample data looks recent whenever it is
        // loaded: days_ago 3 on 10 May gives 7 May.
        const QString date = QDate::currentDate().addDays(-e.value("days_ago").toInt()).toString(Qt::ISODate);
        const QJsonArray lines = e.value("lines").toArray();
        double debit = 0, credit = 0;
        for (const QJsonValue& l : lines) {
            debit += l.toObject().value("debit").toDouble();
            credit += l.toObject().value("credit").toDouble();
        }
        // The demo data must meet the same balance rule as manual entries. The sums are built in
        // doubles, so they are rounded to cents before being compared.
        if (accountingCents(debit) != accountingCents(credit)) return failed(QStringLiteral("unbalanced entry"));
        // An unknown or missing shop code yields 0, which is stored as NULL and makes the entry
        // enterprise-wide.
        const qint64 shop = shopsByCode.value(e.value("shop").toString());
        const qint64 id = scope.insert(QStringLiteral("journal_entries"),
                                       {{"shop_id", shop > 0 ? QVariant(shop) : QVariant()},
                                        {"entry_number", QStringLiteral("JE-%1-%2").arg(date.left(4)).arg(++seq, 5, 10, QLatin1Char('0'))},
                                        {"entry_date", date},
                                        {"journal_type", e.value("journal").toString()},
                                        {"description", e.value("description").toString()},
                                        {"status", e.value("status").toString(QStringLiteral("posted"))},
                                        {"reference_type", e.value("reference_type").isString() ? QVariant(e.value("reference_type").toString()) : QVariant()},
                                        {"reference_id", e.value("reference_id").isDouble() ? QVariant(e.value("reference_id").toInt()) : QVariant()},
                                        {"total_debit", pos::money(debit)},
                                        {"total_credit", pos::money(credit)},
                                        {"employee_id", employee},
                                        {"created_at", pos::nowText()}});
        if (id <= 0) return failed(e.value("description").toString());
        for (const QJsonValue& lv : lines) {
            const QJsonObject l = lv.toObject();
            if (scope.insert(QStringLiteral("journal_lines"), {{"entry_id", id},
                                                               {"account_id", accounts.value(l.value("account").toString())},
                                                               {"debit", l.value("debit").toDouble()},
                                                               {"credit", l.value("credit").toDouble()},
                                                               {"description", l.value("description").toString()}}) <= 0)
                return failed(QStringLiteral("entry line"));
        }
    }
    for (const QJsonValue& v : area.value("expenses").toArray()) {
        const QJsonObject x = v.toObject();
        // Taking the smaller of today's day and the wanted day also keeps the date out of the
        // future. With day 12 wanted, loading on the 3rd gives the 3rd and loading on the 20th
        // gives the 12th. Other expenses count back from today by days_ago.
        const QDate today = QDate::currentDate();
        // This month's expenses stay in this month whatever the day of the first start.
        const QDate date = x.value("this_month").toBool() ? QDate(today.year(), today.month(), std::min(today.day(), x.value("day").toInt(1)))
                                                          : today.addDays(-x.value("days_ago").toInt());
        const qint64 shop = shopsByCode.value(x.value("shop").toString());
        if (scope.insert(QStringLiteral("expenses"), {{"shop_id", shop > 0 ? QVariant(shop) : QVariant()},
                                                      {"category", x.value("category").toString()},
                                                      {"amount", x.value("amount").toDouble()},
                                                      {"expense_date", date.toString(Qt::ISODate)},
                                                      {"description", x.value("description").toString()},
                                                      {"employee_id", employee},
                                                      {"created_at", pos::nowText()}}) <= 0)
            return failed(x.value("category").toString());
    }
    return true;
}
