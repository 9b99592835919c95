// Customers of the enterprise: the list with its statistics and filter
// options, one customer with sales and balance history, create, update,
// deactivation (DELETE keeps the history and sets "deleted_at"), debt
// payments, the loyalty programme and point adjustments, the portal
// password, and the click-and-collect orders moved one step at a time.
// Every table is reached through the caller's TenantScope.
#include "backend_context.h"
#include "money_rules.h"
#include "list_figures.h"
#include "demo_data_files.h"
#include "pos_shared.h"
#include "secrets.h"
#include "search_folding.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>

namespace {

// Enough to read, to record a payment and to move an order to its next step. The manage right is
// asked for on top of it before the other changes in customersRoute and loyaltyRoute, and
// customerPortalRoute asks for that one from the start.
const QString kCustomersView = QStringLiteral("customers.view");
const QString kCustomersManage = QStringLiteral("customers.manage");

// Who may act, or the failure to answer.
std::optional<Identity> customersCaller(BackendContext& ctx, const ApiRequest& req, ApiReply* failure, const QString& right) {
    // An empty result means the refusal is already in *failure, and the routes hand it back as it
    // stands.
    return ctx.requireEmployee(req, failure, right);
}

// The LEFT JOIN keeps the enterprise's row when it has no default currency. The symbol is then
// NULL, reads as empty text and falls back to the euro sign.
QString customersSymbol(TenantScope& scope) {
    const QString s = scope.scalar(QStringLiteral("SELECT c.symbol FROM enterprises e LEFT JOIN currencies c ON c.id = e.default_currency_id "
                                                  "WHERE e.id = {tenant}"))
                          .toString();
    return s.isEmpty() ? QStringLiteral("€") : s;
}

// Turns typed text into a "contains" pattern whose wildcards count as plain characters. It works
// only with a LIKE that says ESCAPE '\'.
QString customersLike(const QString& text) {
    QString t = text;
    // The backslash goes first: done last, it would double the backslashes just put before % and
    // _. Typed 10%_a gives 10\%\_a here, and %10\%\_a% once wrapped.
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    return u'%' + t + u'%';
}

// ---------------------------------------------------------------- demo extras

// The demo customers' balance history, loyalty movements and orders, added
// once per enterprise the first time its customers are asked for.
void customersDemoExtras(BackendContext& ctx, TenantScope& scope) {
    const qint64 e = scope.enterpriseId();
    // One mark per enterprise decides, not the presence of rows, so demo rows deleted later do not
    // come back. On later requests this count is all the function costs.
    if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM customers_demo_marks WHERE enterprise_id = ?"), {e}).toLongLong() > 0) return;
    // Lost with their mark on a power cut, they are added again at the next opening.
    Database::WithoutDiskWait demo(ctx.db);
    // The mark and the rows it stands for share this transaction and are kept by the single commit
    // at the end, so a mark is not saved without its rows.
    WriteTransaction write(ctx.db);
    ctx.db.run(QStringLiteral("INSERT INTO customers_demo_marks (enterprise_id) VALUES (?)"), {e});
    // A programme the enterprise already has is left as it is.
    if (scope.count(QStringLiteral("loyalty_programs")) == 0)
        scope.insert(QStringLiteral("loyalty_programs"), {{"name", QStringLiteral("Programme fidélité")}, {"points_per_currency", 1.0},
                                                          {"currency_value_per_point", 0.01}, {"updated_at", pos::nowText()}});
    // Absent or unreadable demo data gives an empty object, so the three loops below run zero
    // times and the mark is still saved.
    const QJsonObject extras = QJsonDocument::fromJson(QByteArray(demoDataFile("customers"))).object().value("extras").toObject();
    // The demo data names its customers by e-mail because ids differ from one enterprise to
    // another. Zero means no such customer here, and the loops then skip the entry.
    const auto customerOf = [&](const QJsonValue& email) -> qint64 {
        const QJsonArray found = scope.select(QStringLiteral("customers"), QStringLiteral("email = ?"), {email.toString()}, QStringLiteral("id"));
        return found.isEmpty() ? 0 : found.first().toObject().value("id").toInteger();
    };
    // Dates are counted back from today so the demo looks recent whenever it is added. Year first
    // with fixed widths, the text sorts in time order, which the ORDER BY created_at clauses below
    // rely on.
    const auto ago = [](int days) { return QDateTime::currentDateTime().addDays(-days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); };
    // Only history rows are written. balance_after is taken from the demo data and the customer's
    // own balance is not touched, so the two agree only if the data does.
    for (const QJsonValue& v : extras.value("history").toArray()) {
        const QJsonObject h = v.toObject();
        if (const qint64 c = customerOf(h.value("customer")); c > 0)
            scope.insert(QStringLiteral("customer_balance_history"),
                         {{"customer_id", c}, {"type", h.value("type").toString()}, {"amount", h.value("amount").toDouble()},
                          {"balance_after", h.value("balance_after").toDouble()}, {"description", h.value("description").toString()},
                          {"created_at", ago(h.value("days_ago").toInt())}});
    }
    // As with the balance, the movements are added without changing the customers' loyalty_points.
    for (const QJsonValue& v : extras.value("loyalty").toArray()) {
        const QJsonObject m = v.toObject();
        if (const qint64 c = customerOf(m.value("customer")); c > 0)
            scope.insert(QStringLiteral("loyalty_movements"), {{"customer_id", c}, {"type", m.value("type").toString()},
                                                               {"points", m.value("points").toInteger()},
                                                               {"description", m.value("description").toString()},
                                                               {"created_at", ago(m.value("days_ago").toInt())}});
    }
    for (const QJsonValue& v : extras.value("orders").toArray()) {
        const QJsonObject o = v.toObject();
        const qint64 c = customerOf(o.value("customer"));
        // portal_orders.customer_id is NOT NULL, so an order without its customer cannot be
        // stored.
        if (c <= 0) continue;
        const QVariant shop = scope.scalar(QStringLiteral("SELECT id FROM shops WHERE enterprise_id = {tenant} AND code = ?"), {o.value("shop").toString()});
        scope.insert(QStringLiteral("portal_orders"), {{"customer_id", c}, {"order_number", o.value("number").toString()},
                                                       {"status", o.value("status").toString()}, {"status_label", o.value("status_label").toString()},
                                                       {"shop_id", shop}, {"total", o.value("total").toDouble()},
                                                       {"created_at", ago(o.value("days_ago").toInt())}});
    }
    write.commit();
}

// ---------------------------------------------------------------- customers

const char* const kCustomerColumns =
    "c.id, c.enterprise_id, c.first_name, c.last_name, c.company, c.phone, c.email, c.code, c.address, c.city, c.postal_code, "
    "c.tax_number, c.notes, c.balance, c.credit_limit, c.loyalty_points, c.customer_group, c.loyalty_card_qr, c.birth_date, "
    "c.shop_id, c.country_id, c.is_active, c.portal_enabled, c.deleted_at, c.created_at, s.name AS shop_name, "
    "(SELECT COUNT(*) FROM portal_accounts a WHERE a.customer_id = c.id AND a.enterprise_id = c.enterprise_id) AS portal_has_password";
// Goes with kCustomerColumns, which uses its aliases c and s. It ends inside the WHERE so callers
// can append " AND ..." conditions. Deactivated customers are not filtered out here, and a shop of
// another enterprise gives no name rather than dropping the customer.
const char* const kCustomerFrom =
    " FROM customers c LEFT JOIN shops s ON s.id = c.shop_id AND s.enterprise_id = c.enterprise_id WHERE c.enterprise_id = {tenant}";

// SQLite has no boolean type: two of these come as 0 or 1 and portal_has_password as a count of
// accounts. They leave as JSON true or false, and a NULL or absent value reads as false.
QJsonObject customersPresent(QJsonObject c) {
    for (const char* key : {"is_active", "portal_enabled", "portal_has_password"}) c.insert(key, c.value(key).toInteger() > 0);
    return c;
}

// Builds one WHERE text with its binds in the same order, then uses the pair twice: for the
// figures over all matches and for the page of rows. A new filter must add its condition and its
// bind together, or later values land on the wrong placeholder.
ApiReply customersList(BackendContext& ctx, const ApiRequest& req, TenantScope& scope) {
    QString where;
    QVariantList binds;
    const QString q = req.queryValue(QStringLiteral("q")).trimmed();
    if (!q.isEmpty()) {
        const FoldedSearch found = foldedSearch("customers", q);
        where += QStringLiteral(" AND ") + found.in(QStringLiteral("c.id"));
        binds << found.bind;
    }
    // Active needs both signs, inactive needs just one, because a customer can be switched off
    // through an update of is_active without getting a deleted_at. Another value of status adds no
    // condition.
    const QString status = req.queryValue(QStringLiteral("status"));
    if (status == u"active") where += QStringLiteral(" AND c.deleted_at IS NULL AND c.is_active = 1");
    else if (status == u"inactive") where += QStringLiteral(" AND (c.deleted_at IS NOT NULL OR c.is_active = 0)");
    const QString credit = req.queryValue(QStringLiteral("has_credit"));
    if (credit == u"1") where += QStringLiteral(" AND c.credit_limit > 0");
    else if (credit == u"0") where += QStringLiteral(" AND c.credit_limit <= 0");
    // The small margin keeps a rounding residue such as 0.0000001 from showing as a debt. Only "1"
    // filters; "0" is not the opposite here, unlike has_credit.
    if (req.queryValue(QStringLiteral("has_balance")) == u"1") where += QStringLiteral(" AND c.balance > 0.000001");

    // The upper bounds also keep the offset small: at most 999999 * 100 = 99999900 rows.
    const qint64 page = wire::bounded(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("page"))), 1), 1000000);
    const qint64 perPage = wire::bounded(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("per_page"))), 20), 100);
    // Shared by the figures and the page so both describe the same customers. The figures' key
    // takes the where text and the binds as well as the enterprise, since two searches can have
    // the same SQL and differ only in the word bound to it.
    const QString from = QString::fromLatin1(kCustomerFrom) + where;
    // Over every matching customer: kept between pages until a customer is written.
    const QJsonObject stats = ctx.db.figures(Database::figuresKey({QStringLiteral("customers"), QString::number(scope.enterpriseId()), where}, binds),
                                             {QStringLiteral("customers")}, [&] {
        // Every customer: the kept figures, whatever their number.
        if (where.isEmpty()) return customerListFigures(scope);
        // SUM over no rows is NULL, hence the COALESCE around each sum. The balance total adds
        // debts only: balances of 50 and -20 give 50, not 30, so money owed to one customer does
        // not hide what another owes.
        return scope.row(QStringLiteral("SELECT COUNT(*) AS total, "
                                                "COALESCE(SUM(CASE WHEN c.deleted_at IS NULL AND c.is_active = 1 THEN 1 ELSE 0 END), 0) AS active, "
                                                "COALESCE(SUM(CASE WHEN c.credit_limit > 0 THEN 1 ELSE 0 END), 0) AS with_credit, "
                                                "COALESCE(SUM(CASE WHEN c.balance > 0 THEN c.balance ELSE 0 END), 0) AS balance_total") +
                                     from,
                                 binds)
            .value_or(QJsonObject{});
    });
    // The pagination below uses this same count, so there is no second COUNT query for the page.
    const qint64 total = stats.value("total").toInteger();
    QJsonArray customers;
    // With has_balance the largest debts come first, otherwise names in order without regard to
    // ASCII case. The id at the end settles ties, without which customers with equal names could
    // be repeated or missed between two pages.
    const QString order = req.queryValue(QStringLiteral("has_balance")) == u"1" ? QStringLiteral(" ORDER BY c.balance DESC, c.id")
                                                                                : QStringLiteral(" ORDER BY c.last_name COLLATE NOCASE, c.first_name COLLATE NOCASE, c.id");
    // LIMIT and OFFSET are the last placeholders, so their values follow the filters' binds. Page
    // 3 at 20 a page skips 40 rows.
    for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT ") + QString::fromLatin1(kCustomerColumns) + from + order +
                                              QStringLiteral(" LIMIT ? OFFSET ?"),
                                          binds + QVariantList{perPage, (page - 1) * perPage}))
        customers.append(customersPresent(v.toObject()));
    // The balance total is rounded to the cent to drop the noise of adding doubles: 10.239999
    // becomes 1024 / 100 = 10.24. The page count rounds up, so 41 customers at 20 a page give (41
    // + 19) / 20 = 3, and an empty list still has one page.
    QJsonObject data{{"customers", customers},
                     {"currency_symbol", customersSymbol(scope)},
                     {"stats", QJsonObject{{"total", total}, {"active", stats.value("active").toInteger()},
                                           {"with_credit", stats.value("with_credit").toInteger()},
                                           {"balance_total", qRound64(stats.value("balance_total").toDouble() * 100) / 100.0}}},
                     {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total},
                                                {"total_pages", qMax<qint64>(1, (total + perPage - 1) / perPage)}}}};
    // The choices for the form's lists are sent only when asked for, which spares two queries on
    // the other pages. Countries belong to no enterprise, so they are read from the database
    // directly and not through the scope.
    if (req.queryValue(QStringLiteral("meta")) == u"1")
        data.insert("meta", QJsonObject{{"shops", scope.select(QStringLiteral("shops"), {}, {}, QStringLiteral("id, name"), QStringLiteral("ORDER BY name"))},
                                        {"countries", ctx.db.rows(QStringLiteral("SELECT id, name FROM countries ORDER BY name"))}});
    return ApiReply::ok(data);
}

// Finds deactivated customers too, which lets them be opened, edited and switched back on. It
// serves as the existence check before an update or a deactivation, and again after a save to read
// back what was stored. An id of zero or less is answered without a query.
std::optional<QJsonObject> customersFind(TenantScope& scope, qint64 id) {
    if (id <= 0) return std::nullopt;
    auto row = scope.row(QStringLiteral("SELECT ") + QString::fromLatin1(kCustomerColumns) + QString::fromLatin1(kCustomerFrom) +
                             QStringLiteral(" AND c.id = ?"),
                         {id});
    if (!row) return std::nullopt;
    return customersPresent(*row);
}

// Sales and history are queried only after the customer is found in this enterprise. Both lists
// are newest first and capped, at 50 sales and 100 balance entries, with the id deciding between
// rows of the same moment.
ApiReply customersDetail(TenantScope& scope, qint64 id) {
    const auto c = customersFind(scope, id);
    if (!c) return replies::notFound(QStringLiteral("Client introuvable"));
    const QJsonArray sales = scope.rows(QStringLiteral("SELECT s.id, s.number AS sale_number, s.created_at AS sold_at, s.total, s.status, "
                                                       "s.payment_status FROM sales s WHERE s.enterprise_id = {tenant} AND s.customer_id = ? "
                                                       "ORDER BY s.created_at DESC, s.id DESC LIMIT 50"),
                                        {id});
    const QJsonArray history = scope.select(QStringLiteral("customer_balance_history"), QStringLiteral("customer_id = ?"), {id},
                                            QStringLiteral("id, type, amount, balance_after, description, created_at"),
                                            QStringLiteral("ORDER BY created_at DESC, id DESC LIMIT 100"));
    return ApiReply::ok({{"customer", *c}, {"sales", sales}, {"balance_history", history}, {"currency_symbol", customersSymbol(scope)}});
}

// The customer's columns from a body, checked; an error text for a 422.
QString customersRead(BackendContext& ctx, TenantScope& scope, const QJsonObject& b, bool create, QVariantMap& values) {
    // Each name is both the key in the body and the column written, with the longest text
    // accepted, in UTF-16 units after trimming. A body key outside this list and the blocks below
    // is ignored, so a balance sent by the caller has no effect.
    static const char* const texts[][2] = {{"first_name", "80"}, {"last_name", "80"}, {"phone", "40"}, {"email", "120"},
                                           {"code", "40"}, {"address", "255"}, {"city", "80"}, {"postal_code", "20"},
                                           {"tax_number", "40"}, {"notes", "2000"}, {"customer_group", "60"}, {"loyalty_card_qr", "120"},
                                           {"company", "120"}};
    for (const auto& t : texts) {
        const QString key = QLatin1String(t[0]);
        // An absent key stays out of values, so an update leaves that column alone. A key sent
        // empty does clear it, except for the two names checked below.
        if (!b.contains(key)) continue;
        const QString v = wire::text(b.value(key)).trimmed();
        if (v.size() > QString::fromLatin1(t[1]).toInt()) return QStringLiteral("« %1 » est trop long").arg(key);
        values.insert(key, v);
    }
    // A creation needs both names. An update refuses a name only if it was sent empty: a body with
    // just a phone passes, one with an empty first_name does not.
    for (const char* key : {"first_name", "last_name"}) {
        const bool missing = create ? values.value(QLatin1String(key)).toString().isEmpty()
                                    : values.contains(QLatin1String(key)) && values.value(QLatin1String(key)).toString().isEmpty();
        if (missing) return QStringLiteral("Prénom et nom requis");
    }
    // An empty address is accepted and clears the column. Otherwise the test is light: one @ with
    // something on both sides and no white space, so a@b passes and a@b@c does not.
    const QString email = values.value(QStringLiteral("email")).toString();
    if (!email.isEmpty() && !QRegularExpression(QStringLiteral("^[^@\\s]+@[^@\\s]+$")).match(email).hasMatch())
        return QStringLiteral("Adresse e-mail invalide");
    if (b.contains(QStringLiteral("credit_limit"))) {
        money::Check check;
        const auto limit = check.amount(b.value("credit_limit"), QStringLiteral("credit_limit"), 0.0, 0.0);
        if (!limit) return QStringLiteral("Plafond de crédit invalide");
        values.insert(QStringLiteral("credit_limit"), *limit);
    }
    // The number replaces the customer's total, whereas adjust_points in loyaltyRoute adds to it.
    // Comparing with the floor refuses fractions such as 12.5.
    if (b.contains(QStringLiteral("loyalty_points"))) {
        const auto points = wire::checkedNumber(b.value("loyalty_points"));
        if (!points || *points != std::floor(*points)) return QStringLiteral("Points de fidélité invalides");
        values.insert(QStringLiteral("loyalty_points"), qint64(*points));
    }
    // Empty text clears the date to NULL. Ten characters are kept, so 1990-05-12T00:00:00 is
    // stored as 1990-05-12, while a day that does not exist, such as 2023-02-30, is refused.
    if (b.contains(QStringLiteral("birth_date"))) {
        const QString d = wire::text(b.value("birth_date")).trimmed();
        if (d.isEmpty()) values.insert(QStringLiteral("birth_date"), QVariant());
        else if (!QDate::fromString(d.left(10), Qt::ISODate).isValid()) return QStringLiteral("Date de naissance invalide");
        else values.insert(QStringLiteral("birth_date"), d.left(10));
    }
    // Zero or less means no shop and is stored as NULL. A real id must belong to this enterprise,
    // otherwise a customer could be tied to another enterprise's shop.
    if (b.contains(QStringLiteral("shop_id"))) {
        const qint64 shop = wire::integer(b.value("shop_id"));
        if (shop > 0 && !scope.owns(QStringLiteral("shops"), shop)) return QStringLiteral("Boutique introuvable");
        values.insert(QStringLiteral("shop_id"), shop > 0 ? QVariant(shop) : QVariant());
    }
    // Same rule as the shop, but the countries are common to all enterprises, so existence is
    // enough.
    if (b.contains(QStringLiteral("country_id"))) {
        const qint64 country = wire::integer(b.value("country_id"));
        if (country > 0 && ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM countries WHERE id = ?"), {country}).toLongLong() == 0)
            return QStringLiteral("Pays introuvable");
        values.insert(QStringLiteral("country_id"), country > 0 ? QVariant(country) : QVariant());
    }
    // Stored as exactly 0 or 1 because the list compares with is_active = 1.
    if (b.contains(QStringLiteral("is_active"))) values.insert(QStringLiteral("is_active"), wire::flag(b.value("is_active")) ? 1 : 0);
    if (b.contains(QStringLiteral("portal_enabled"))) values.insert(QStringLiteral("portal_enabled"), wire::flag(b.value("portal_enabled")) ? 1 : 0);
    // Empty text means accepted. On an update values may still be empty, when the body holds none
    // of the known keys.
    return {};
}

// Both paths share customersRead, so nothing is written until the whole body has passed. Both
// answer with the row read back, which carries the joined shop name and whatever the table filled
// in by itself.
ApiReply customersSave(BackendContext& ctx, TenantScope& scope, const QJsonObject& b, bool create) {
    QVariantMap values;
    const QString error = customersRead(ctx, scope, b, create, values);
    if (!error.isEmpty()) return replies::invalid(error);
    if (create) {
        values.insert(QStringLiteral("created_at"), pos::nowText());
        values.remove(QStringLiteral("balance"));
        const qint64 id = scope.insert(QStringLiteral("customers"), values);
        if (id <= 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        return ApiReply::ok(customersFind(scope, id).value_or(QJsonObject{}), QStringLiteral("Client créé"));
    }
    const qint64 id = wire::integer(b.value("id"));
    // Checked before the update because a body without any known column skips the update below,
    // and an unknown id would then be answered as a success.
    if (!customersFind(scope, id)) return replies::notFound(QStringLiteral("Client introuvable"));
    // Switching a customer back on clears the deactivation.
    if (values.value(QStringLiteral("is_active")).toInt() == 1) values.insert(QStringLiteral("deleted_at"), QVariant());
    // With no column to write the update is skipped and the answer is the unchanged customer.
    if (!values.isEmpty() && !scope.update(QStringLiteral("customers"), id, values)) return replies::notFound(QStringLiteral("Client introuvable"));
    return ApiReply::ok(customersFind(scope, id).value_or(QJsonObject{}), QStringLiteral("Client mis à jour"));
}

// The debt goes down by the amount and the history says so, in one transaction.
ApiReply customersPayment(BackendContext& ctx, TenantScope& scope, const Identity& who, const QJsonObject& b) {
    // The id is not looked up first: the count of rows changed by the UPDATE tells whether the
    // customer exists in this enterprise.
    const qint64 id = wire::integer(b.value("customer_id"));
    // Checked once rounded to the cent: 0.001 is a payment of nothing. A
    // payment above the debt is taken: the rest is owed to the customer
    // (a balance below zero), within the bound of any one payment.
    money::Check check;
    const auto amount = check.payment(b.value("amount"), QStringLiteral("amount"));
    if (!check.ok()) return check.refusal();
    const double cents = *amount;
    // Covers the update, the reading of the new balance and the history row. Each refusal below
    // returns before the commit, so the balance and its history are kept together or not at all.
    WriteTransaction write(ctx.db);
    // The subtraction is done inside the UPDATE, on the balance as it stands then, so two payments
    // close together are both counted. A debt of 50.00 paid 12.35 leaves 37.65, and a debt of 10
    // paid 15 leaves -5. The ROUND keeps double arithmetic from leaving fractions of a cent.
    if (scope.change(QStringLiteral("UPDATE customers SET balance = ROUND(balance - ?, 2) WHERE id = ? AND enterprise_id = {tenant}"),
                     {cents, id}) != 1)
        return replies::notFound(QStringLiteral("Client introuvable"));
    // Read after the update and inside the same transaction, so the history records the balance
    // that this payment produced.
    const double after = scope.scalar(QStringLiteral("SELECT balance FROM customers WHERE id = ? AND enterprise_id = {tenant}"), {id}).toDouble();
    // A long note is cut to 255 characters rather than refused, unlike the customer's own texts.
    QString note = wire::text(b.value("note")).trimmed().left(255);
    if (note.isEmpty()) note = QStringLiteral("Paiement client");
    // The amount is recorded as a positive number; the type "payment" tells that it lowered the
    // debt. The commit is tried only once the history row is in, and a failure of either gives the
    // same 500.
    if (scope.insert(QStringLiteral("customer_balance_history"),
                     {{"customer_id", id}, {"type", QStringLiteral("payment")}, {"amount", cents}, {"balance_after", after},
                      {"description", note}, {"employee_id", who.userId}, {"created_at", pos::nowText()}}) <= 0 ||
        !write.commit())
        return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return ApiReply::ok({{"customer_id", id}, {"balance", after}}, QStringLiteral("Paiement enregistré"));
}

ApiReply customersRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = customersCaller(ctx, req, &failure, kCustomersView);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    // Done before the method is looked at, so even the first list an enterprise asks for already
    // shows the demo history and orders.
    customersDemoExtras(ctx, scope);
    if (req.method == "GET") {
        // The presence of id chooses the detail, not its value: an id of zero or less gives a 404,
        // not the list.
        if (req.hasQuery(QStringLiteral("id"))) return customersDetail(scope, wire::integer(QJsonValue(req.queryValue(QStringLiteral("id")))));
        return customersList(ctx, req, scope);
    }
    if (req.method == "DELETE") {
        if (!who->can(kCustomersManage)) return replies::forbidden();
        // An id in the query wins over one in the body, which is read only when the query has
        // none.
        const qint64 id = req.hasQuery(QStringLiteral("id")) ? wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))))
                                                             : wire::integer(req.json().value("id"));
        // Also finds a customer who is already deactivated; a repeated DELETE succeeds and moves
        // deleted_at to the new time.
        if (!customersFind(scope, id)) return replies::notFound(QStringLiteral("Client introuvable"));
        // A deactivation: sales and the balance history stay.
        scope.update(QStringLiteral("customers"), id, {{"deleted_at", pos::nowText()}, {"is_active", 0}});
        return ApiReply::okWith({{"message", QStringLiteral("Client désactivé")}});
    }
    if (req.method != "POST" && req.method != "PUT") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject b = req.json();
    const QString action = wire::text(b.value("action"));
    // Handled before the manage right is asked for, so the view right is enough to record a
    // payment. Moving this line below the next check would refuse payments to employees who have
    // only that right.
    if (action == u"payment") return customersPayment(ctx, scope, *who, b);
    if (!who->can(kCustomersManage)) return replies::forbidden();
    // The method decides only when the body gives no action: a PUT with the action "create"
    // creates a customer, and a POST with "update" updates one.
    if (action == u"create" || (action.isEmpty() && req.method == "POST")) return customersSave(ctx, scope, b, true);
    if (action == u"update" || (action.isEmpty() && req.method == "PUT")) return customersSave(ctx, scope, b, false);
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// ---------------------------------------------------------------- portal password

ApiReply customerPortalRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    // The manage right is required at the door because setting a password is all this route does.
    const auto who = customersCaller(ctx, req, &failure, kCustomersManage);
    if (!who) return failure;
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject b = req.json();
    if (wire::text(b.value("action")) != u"set_password") return replies::invalid(QStringLiteral("Action inconnue"));
    TenantScope scope(ctx.db, *who);
    const qint64 id = wire::integer(b.value("customer_id"));
    // This check guards the write below, whose conflict rule looks at customer_id alone. Without
    // it, an id from another enterprise would have that customer's password replaced.
    if (!scope.owns(QStringLiteral("customers"), id)) return replies::notFound(QStringLiteral("Client introuvable"));
    const QString password = wire::text(b.value("password"));
    // Spaces at the ends do not count towards the six characters, but they stay in the password
    // that is hashed: "abc" with three spaces after it is refused, "abcdef" with one is hashed
    // with its space.
    if (password.trimmed().size() < 6) return replies::invalid(QStringLiteral("Mot de passe trop court (6 caractères minimum)"));
    // Copied into plain values because the two functions given to ApiReply::later run after this
    // one has moved on, when who, scope and the request may be gone. Only ctx is held by
    // reference, so it must outlive the pending reply.
    const qint64 enterprise = who->enterpriseId;
    const int iterations = ctx.config.passwordIterations;
    // Stored hashed only, as the portal sign-in checks it.
    return ApiReply::later([password, iterations] { return QVariant(secrets::hashPassword(password, iterations)); },
                           [&ctx, id, enterprise](const QVariant& hash) {
                               // customer_id is the primary key of portal_accounts, so a customer
                               // has one account: the first password creates it and later ones
                               // replace the hash.
                               ctx.db.run(QStringLiteral("INSERT INTO portal_accounts (customer_id, enterprise_id, password_hash) VALUES (?, ?, ?) "
                                                         "ON CONFLICT(customer_id) DO UPDATE SET password_hash = excluded.password_hash"),
                                          {id, enterprise, hash.toString()});
                               // Sessions opened with the former password end.
                               ctx.db.run(QStringLiteral("DELETE FROM portal_sessions WHERE customer_id = ? AND enterprise_id = ?"), {id, enterprise});
                               return ApiReply::okWith({{"message", QStringLiteral("Mot de passe portail enregistré")}});
                           });
}

// ---------------------------------------------------------------- loyalty

ApiReply loyaltyRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = customersCaller(ctx, req, &failure, kCustomersView);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    customersDemoExtras(ctx, scope);
    if (req.method == "GET") {
        // The programme with the lowest id is the one in use; save_program picks its row in the
        // same way, so what is saved is what is shown here.
        const QJsonArray programs = scope.select(QStringLiteral("loyalty_programs"), {}, {},
                                                 QStringLiteral("id, name, points_per_currency, currency_value_per_point, updated_at"),
                                                 QStringLiteral("ORDER BY id LIMIT 1"));
        // The LEFT JOIN keeps movements without a matching customer, with a NULL customer_name,
        // since loyalty_movements.customer_id may be NULL.
        const QJsonArray moves = scope.rows(QStringLiteral("SELECT m.id, m.customer_id, c.first_name || ' ' || c.last_name AS customer_name, m.type, "
                                                           "m.points, m.description, m.created_at FROM loyalty_movements m LEFT JOIN customers c "
                                                           "ON c.id = m.customer_id AND c.enterprise_id = m.enterprise_id WHERE m.enterprise_id = {tenant} "
                                                           "ORDER BY m.created_at DESC, m.id DESC LIMIT 50"));
        QJsonObject data{{"transactions", moves}};
        // Without a programme the key is left out of the answer rather than sent as null.
        if (!programs.isEmpty()) data.insert("program", programs.first());
        return ApiReply::ok(data);
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    // The programme and the customers' points are the enterprise's to change.
    if (!who->can(kCustomersManage)) return replies::forbidden();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject b = req.json();
    const QString action = wire::text(b.value("action"));
    if (action == u"save_program") {
        const auto perCurrency = wire::checkedNumber(b.value("points_per_currency"), std::nan(""));
        const auto value = wire::checkedNumber(b.value("currency_value_per_point"), std::nan(""));
        // Written as !(x > 0) on purpose of NaN: each comparison with NaN is false, so this form
        // refuses it, while x <= 0 would let it through.
        if (!perCurrency || !value || !(*perCurrency > 0) || !(*value > 0))
            return replies::invalid(QStringLiteral("Les valeurs doivent être supérieures à 0"));
        QString name = wire::text(b.value("name")).trimmed().left(120);
        if (name.isEmpty()) name = QStringLiteral("Programme fidélité");
        const QVariantMap values{{"name", name}, {"points_per_currency", *perCurrency}, {"currency_value_per_point", *value},
                                 {"updated_at", pos::nowText()}};
        // Updates the first programme if there is one and inserts otherwise, so repeated saves do
        // not pile up rows. Amounts already earned are not recalculated.
        const QJsonArray existing = scope.select(QStringLiteral("loyalty_programs"), {}, {}, QStringLiteral("id"), QStringLiteral("ORDER BY id LIMIT 1"));
        const bool ok = existing.isEmpty() ? scope.insert(QStringLiteral("loyalty_programs"), values) > 0
                                           : scope.update(QStringLiteral("loyalty_programs"), existing.first().toObject().value("id").toInteger(), values);
        if (!ok) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        return ApiReply::okWith({{"message", QStringLiteral("Programme enregistré")}});
    }
    if (action == u"adjust_points") {
        const qint64 id = wire::integer(b.value("customer_id"));
        const auto points = wire::checkedNumber(b.value("points"), std::nan(""));
        // NaN differs from its own floor, so the fraction test refuses it too. Zero is refused
        // because it would record a movement that moves nothing; negative whole numbers are
        // accepted and take points away.
        if (!points || *points != std::floor(*points) || *points == 0) return replies::invalid(QStringLiteral("Nombre de points invalide"));
        const qint64 delta = qint64(*points);
        // The total and the movement that explains it are kept together, in the same way as a
        // payment and its balance history.
        WriteTransaction write(ctx.db);
        // Added in SQL to the current total, so two adjustments close together both count. One
        // changed row proves that the customer exists in this enterprise. No lower limit is set
        // here: a total of 10 adjusted by -30 becomes -20.
        if (scope.change(QStringLiteral("UPDATE customers SET loyalty_points = loyalty_points + ? WHERE id = ? AND enterprise_id = {tenant}"),
                         {delta, id}) != 1)
            return replies::notFound(QStringLiteral("Client introuvable"));
        QString description = wire::text(b.value("description")).trimmed().left(255);
        if (description.isEmpty()) description = QStringLiteral("Ajustement manuel");
        // points keeps its sign and the type follows it: 50 is stored as "earn", -30 as "adjust".
        if (scope.insert(QStringLiteral("loyalty_movements"), {{"customer_id", id}, {"type", delta > 0 ? QStringLiteral("earn") : QStringLiteral("adjust")},
                                                               {"points", delta}, {"description", description}, {"created_at", pos::nowText()}}) <= 0 ||
            !write.commit())
            return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        return ApiReply::okWith({{"message", QStringLiteral("Points mis à jour")}});
    }
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// ---------------------------------------------------------------- click-and-collect orders

const QList<QPair<QString, QString>>& customerOrderSteps() {
    // The order of this list is the rule: customerOrdersRoute allows a move from one entry to the
    // next and nothing else. The first text is the status stored and compared, the second the
    // label saved beside it. A step inserted here changes which moves are possible for orders
    // already in progress.
    static const QList<QPair<QString, QString>> steps{{"pending", "En attente"}, {"confirmed", "Confirmée"}, {"preparing", "En préparation"},
                                                      {"ready", "Prête à retirer"}, {"picked_up", "Retirée"}};
    return steps;
}

ApiReply customerOrdersRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = customersCaller(ctx, req, &failure, kCustomersView);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    customersDemoExtras(ctx, scope);
    // Orders of the shops the employee works in (or without a shop).
    QStringList shops;
    for (qint64 s : scope.allowedShops()) shops << QString::number(s);
    // Used by both the list and the status change, so an employee can move only the orders they
    // can see. The ids come from integers and can be joined straight into the SQL: shops 3 and 7
    // give IN (3,7). With no shop allowed, the 0 stands where no generated id is, which leaves the
    // orders without a shop.
    const QString shopCondition = QStringLiteral(" AND (o.shop_id IS NULL OR o.shop_id IN (%1))").arg(shops.isEmpty() ? QStringLiteral("0") : shops.join(u','));
    if (req.method == "GET") {
        QString where = QStringLiteral(" WHERE o.enterprise_id = {tenant}") + shopCondition;
        QVariantList binds;
        const QString q = req.queryValue(QStringLiteral("q")).trimmed();
        if (!q.isEmpty()) {
            where += QStringLiteral(" AND (o.order_number LIKE ? ESCAPE '\\' OR (c.first_name || ' ' || c.last_name) LIKE ? ESCAPE '\\')");
            // Bound twice because the pattern is compared with the order number and with the
            // customer's full name.
            binds << customersLike(q) << customersLike(q);
        }
        const QString status = req.queryValue(QStringLiteral("status")).trimmed();
        if (!status.isEmpty()) {
            where += QStringLiteral(" AND o.status = ?");
            // An exact match on the stored status, not on its label; an unknown status gives an
            // empty list, not an error.
            binds << status;
        }
        const qint64 page = wire::bounded(1, wire::integer(QJsonValue(req.queryValue(QStringLiteral("page"))), 1), 1000000);
        // Fifty orders a page, fixed: page 2 starts after 50 rows. No total is computed, so the
        // answer does not tell how many pages there are.
        const QJsonArray rows = scope.rows(QStringLiteral("SELECT o.id, o.order_number, o.status, o.status_label, o.total, o.created_at, "
                                                          "c.first_name || ' ' || c.last_name AS customer_name, s.name AS shop_name "
                                                          "FROM portal_orders o LEFT JOIN customers c ON c.id = o.customer_id AND c.enterprise_id = o.enterprise_id "
                                                          "LEFT JOIN shops s ON s.id = o.shop_id AND s.enterprise_id = o.enterprise_id") +
                                               where + QStringLiteral(" ORDER BY o.created_at DESC, o.id DESC LIMIT 50 OFFSET ?"),
                                           binds + QVariantList{(page - 1) * 50});
        return ApiReply::json({{"success", true}, {"data", rows}, {"currency_symbol", customersSymbol(scope)}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!req.bodyIsValidJson()) return replies::badJson();
    const QJsonObject b = req.json();
    if (wire::text(b.value("action")) != u"update_status") return replies::invalid(QStringLiteral("Action inconnue"));
    const qint64 id = wire::integer(b.value("id"));
    // The shop condition applies here as well: an order of a shop the employee does not work in is
    // answered like one that does not exist.
    const auto order = scope.row(QStringLiteral("SELECT o.status FROM portal_orders o WHERE o.enterprise_id = {tenant} AND o.id = ?") + shopCondition, {id});
    if (!order) return replies::notFound(QStringLiteral("Commande introuvable"));
    const QString wanted = wire::text(b.value("status"));
    const auto& steps = customerOrderSteps();
    // -1 means not found in the steps. The test below needs current < 0 by itself: with an unknown
    // stored status, current + 1 is 0 and a request for "pending" would otherwise pass as the next
    // step.
    int current = -1, next = -1;
    for (int i = 0; i < steps.size(); ++i) {
        // From "confirmed" (1) to "preparing" (2) passes; to "ready" (3), back to "pending" (0) or
        // to the same status does not. "picked_up" is last, so nothing follows it, and an unknown
        // wanted status stays at -1 and matches no step.
        if (steps[i].first == order->value("status").toString()) current = i;
        if (steps[i].first == wanted) next = i;
    }
    // Steps in order only: from one step to the one after it.
    if (current < 0 || next != current + 1)
        return ApiReply::fail(409, QStringLiteral("Étape impossible depuis le statut actuel"));
    // The status just read is repeated in the WHERE. If someone else moved the order in between,
    // no row changes and the answer is a 409, so a step is not taken twice. The label is written
    // together with the status to keep the two in agreement.
    if (scope.change(QStringLiteral("UPDATE portal_orders SET status = ?, status_label = ? WHERE id = ? AND status = ? AND enterprise_id = {tenant}"),
                     {wanted, steps[next].second, id, steps[current].first}) != 1)
        return ApiReply::fail(409, QStringLiteral("Étape impossible depuis le statut actuel"));
    return ApiReply::okWith({{"message", QStringLiteral("Statut mis à jour")}});
}

// IF NOT EXISTS lets these statements run again on a database that has the tables. It also means
// that a column added here does not reach a table that already exists; that needs a separate
// change. The index comes after the table it is built on.
const char* const kCustomersSchema[] = {
    "CREATE TABLE IF NOT EXISTS customer_balance_history (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), "
    "customer_id INTEGER NOT NULL REFERENCES customers(id), type TEXT NOT NULL, amount REAL NOT NULL, balance_after REAL, description TEXT, "
    "employee_id INTEGER, created_at TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS idx_customer_balance_history_customer ON customer_balance_history(enterprise_id, customer_id)",
    "CREATE TABLE IF NOT EXISTS loyalty_programs (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), "
    "name TEXT NOT NULL, points_per_currency REAL NOT NULL, currency_value_per_point REAL NOT NULL, updated_at TEXT)",
    "CREATE TABLE IF NOT EXISTS loyalty_movements (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), "
    "customer_id INTEGER REFERENCES customers(id), type TEXT NOT NULL, points INTEGER NOT NULL, description TEXT, created_at TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS customers_demo_marks (enterprise_id INTEGER PRIMARY KEY)",
    // The same tables as the portal's: staff and customers see the same orders and accounts.
    "CREATE TABLE IF NOT EXISTS portal_accounts (customer_id INTEGER PRIMARY KEY REFERENCES customers(id), "
    "enterprise_id INTEGER NOT NULL REFERENCES enterprises(id), password_hash TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS portal_sessions (id_digest TEXT PRIMARY KEY, customer_id INTEGER NOT NULL, "
    "enterprise_id INTEGER NOT NULL, expires_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS portal_orders (id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL "
    "REFERENCES enterprises(id), customer_id INTEGER NOT NULL REFERENCES customers(id), "
    "order_number TEXT NOT NULL, status TEXT NOT NULL, status_label TEXT, shop_id INTEGER REFERENCES shops(id), "
    "total REAL NOT NULL DEFAULT 0, created_at TEXT NOT NULL)",
};

} // namespace

// Puts the tables' SQL on the shared schema list and connects the four paths to their handlers. It
// runs no SQL itself.
void registerCustomersRoutes(BackendContext& ctx) {
    for (const char* sql : kCustomersSchema) {
        const QString s = QString::fromLatin1(sql);
        // The list is shared, so a statement already on it is not added again. The whole text is
        // compared: the same table written with one space more counts as another statement, and
        // then IF NOT EXISTS is what keeps the second one from failing.
        if (!Database::areaSchema().contains(s)) Database::areaSchema().append(s);
    }
    ctx.route(QStringLiteral("customers"), customersRoute);
    ctx.route(QStringLiteral("customer-portal"), customerPortalRoute);
    ctx.route(QStringLiteral("loyalty"), loyaltyRoute);
    ctx.route(QStringLiteral("customer-orders"), customerOrdersRoute);
}
