// Point-of-sale writes: the register session (current, open, close), posting
// and holding sales, the held sales, the quick customer, the live cart shared
// by the devices of one register session, and the sale receipt in HTML.
#include "backend_context.h"
#include "money_rules.h"
#include "pos_shared.h"
#include "routes/customer_search.h"
#include "sale_figures.h"
#include "tenant_scope.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlQuery>

namespace pos {

// Local time as ISO text without offset or milliseconds, such as 2031-05-03T14:07:09. Two writes
// in the same second get the same text, so a sort by time needs the row id to break the tie, as
// the list of held sales does.
QString nowText() { return QDateTime::currentDateTime().toString(Qt::ISODate); }

// The shop test behind opening and closing a session, posting a sale and reaching a live cart. It
// asks TenantScope anew on each call and keeps no result here.
bool isAssignedTo(BackendContext& ctx, const Identity& who, qint64 shopId) {
    return TenantScope(ctx.db, who).allowsShop(shopId);
}

// Returns 0 when the employee has no shop. postSale relies on that: it takes this value for a held
// sale sent without a shop, then refuses a shop id that is not above 0.
qint64 firstAssignedShop(BackendContext& ctx, const Identity& who) {
    const QList<qint64> shops = TenantScope(ctx.db, who).allowedShops();
    return shops.isEmpty() ? 0 : shops.first();
}

// The LEFT JOIN still returns a row when the enterprise has no default currency; the symbol is
// then NULL, reads as an empty string and gives way to the euro sign.
QString currencySymbol(BackendContext& ctx, qint64 enterpriseId) {
    const QString s = ctx.db.scalar(QStringLiteral("SELECT c.symbol FROM enterprises e LEFT JOIN currencies c ON "
                                                   "c.id = e.default_currency_id WHERE e.id = ?"),
                                    {enterpriseId})
                          .toString();
    return s.isEmpty() ? QStringLiteral("€") : s;
}

// Builds the session as the till shows it: the stored row, plus totals computed from the sales,
// payments and returns at each read. It is empty when the id is not one of the enterprise's
// sessions; the inner join on shops also drops a session whose shop row is gone.
std::optional<QJsonObject> sessionRecord(BackendContext& ctx, qint64 enterpriseId, qint64 sessionId) {
    TenantScope scope = TenantScope::forEnterprise(ctx.db, enterpriseId);
    auto row = scope.row(QStringLiteral("SELECT ps.id, ps.shop_id, sh.name AS shop_name, ps.employee_id, "
                                         "e.first_name || ' ' || e.last_name AS employee_name, ps.status, ps.opening_cash, "
                                         "ps.closing_cash, ps.expected_cash, ps.cash_difference, ps.notes, ps.opened_at, "
                                         "ps.closed_at FROM pos_sessions ps JOIN shops sh ON sh.id = ps.shop_id "
                                         "LEFT JOIN employees e ON e.id = ps.employee_id AND e.enterprise_id = ps.enterprise_id "
                                         "WHERE ps.id = ? AND ps.enterprise_id = {tenant}"),
                          {sessionId});
    if (!row) return std::nullopt;
    // An aggregate without GROUP BY yields one row even when the session has no sales, and
    // COALESCE turns the NULL sum into 0, so a fresh session reads as 0 sales and a total of 0.
    const auto sums = scope.row(QStringLiteral("SELECT COUNT(*) AS n, COALESCE(SUM(%1), 0) AS total FROM sales s WHERE "
                                               "s.pos_session_id = ? AND s.enterprise_id = {tenant} AND %2")
                                    .arg(salefigures::net(), salefigures::counted()),
                                {sessionId});
    // Cash the session's sales put in the drawer: the cash payments, net of
    // the change given back; a sale refunded since brought its cash all the same.
    const double cashNet = scope.scalar(QStringLiteral("SELECT COALESCE(SUM(p.amount), 0) FROM sale_payments p JOIN sales s ON "
                                                       "s.id = p.sale_id WHERE s.pos_session_id = ? AND s.enterprise_id = {tenant} "
                                                       "AND (%1 OR s.status = 'refunded') AND p.method = 'cash'").arg(salefigures::counted()),
                                        {sessionId})
                               .toDouble();
    // What left the drawer: the refunds paid in cash while it was open.
    const double cashRefunds = scope.scalar(QStringLiteral("SELECT COALESCE(SUM(COALESCE(refund_amount, total_amount)), 0) FROM sale_returns WHERE "
                                                           "pos_session_id = ? AND enterprise_id = {tenant} AND refund_method = 'cash'"),
                                            {sessionId})
                                   .toDouble();
    // The drawer's expected content is the opening cash plus net cash sales minus cash refunds.
    // Opened with 100, 250 of net cash payments and 30 refunded in cash give 100 + 250 - 30 = 320.
    // Card payments count in total_sales but not here.
    const double opening = row->value("opening_cash").toDouble();
    const double total = money(sums ? sums->value("total").toDouble() : 0);
    const bool open = row->value("status").toString() == u"open";
    row->insert("total_sales", total);
    row->insert("ca_total_computed", total);
    row->insert("total_sales_count", sums ? sums->value("n").toInteger() : 0);
    row->insert("cash_sales_net", money(cashNet));
    row->insert("cash_refunds", money(cashRefunds));
    row->insert("expected_cash_now", money(opening + cashNet - cashRefunds));
    // While the session is open, the stored expected_cash is replaced by the live figure. Once
    // closed, the column keeps what closeSession wrote, so it stays the amount the count was
    // compared with, while expected_cash_now is still recomputed.
    if (open) row->insert("expected_cash", money(opening + cashNet - cashRefunds));
    row->insert("scope_label", row->value("shop_name"));
    row->insert("is_off_shop", false);
    return row;
}

} // namespace pos

namespace {

using pos::money;

// The smallest quantity a sale line may have.
constexpr double kMinSaleQuantity = 0.001;

// The session of the request's employee, open in the shop when one is given.
ApiReply currentSession(BackendContext& ctx, const Identity& who, const ApiRequest& req) {
    // The condition and its binds grow together: the shop test is appended last, so its value must
    // be appended last too. Without a shop_id the employee's open session in whichever shop is
    // taken.
    QString where = QStringLiteral("employee_id = ? AND status = 'open'");
    QVariantList binds{who.userId};
    const qint64 shopId = wire::integer(req.queryValue(QStringLiteral("shop_id")));
    if (shopId > 0) {
        where += QStringLiteral(" AND shop_id = ?");
        binds << shopId;
    }
    // An employee may have a session open in several shops, since openSession looks for an
    // existing one per shop. The highest id, the latest opened, is the one answered.
    const QJsonArray open = TenantScope(ctx.db, who).select(QStringLiteral("pos_sessions"), where, binds, QStringLiteral("id"),
                                                            QStringLiteral("ORDER BY id DESC LIMIT 1"));
    const qint64 id = open.isEmpty() ? 0 : open.first().toObject().value("id").toInteger();
    // No open session is a normal state for a till, so the answer is a success with null data and
    // not an error.
    if (id <= 0) return ApiReply::okWith({{"data", QJsonValue::Null}});
    return ApiReply::ok(*pos::sessionRecord(ctx, who.enterpriseId, id));
}

// Opens a session, or answers the one this cashier already has open in the shop. The shop and the
// cashier's right to it are settled before the amount is looked at, and nothing is written until
// those checks pass.
ApiReply openSession(BackendContext& ctx, const Identity& who, const QJsonObject& body) {
    const qint64 shopId = wire::integer(body.value("shop_id"));
    if (shopId <= 0) return replies::invalid(QStringLiteral("Boutique requise"));
    if (!pos::isAssignedTo(ctx, who, shopId)) return replies::forbidden();
    money::Check check;
    const auto openingCash = check.amount(body.value("opening_cash"), QStringLiteral("opening_cash"), 0.0);
    // The optional amount may be read only after this test: a refused opening_cash leaves its
    // reason in check, which words the reply.
    if (!check.ok()) return check.refusal();
    const double opening = *openingCash;
    // One open session per cashier and shop: a second open (a double tap)
    // answers the session already open instead of starting another.
    TenantScope scope(ctx.db, who);
    const QJsonArray open = scope.select(QStringLiteral("pos_sessions"), QStringLiteral("shop_id = ? AND employee_id = ? AND status = 'open'"),
                                         {shopId, who.userId}, QStringLiteral("id"));
    // A repeat does not change the session: the opening_cash sent with it is dropped, and the
    // record returned shows the amount of the first opening.
    const qint64 existing = open.isEmpty() ? 0 : open.first().toObject().value("id").toInteger();
    if (existing > 0)
        return ApiReply::ok(*pos::sessionRecord(ctx, who.enterpriseId, existing), QStringLiteral("Caisse déjà ouverte"));
    const qint64 id = scope.insert(QStringLiteral("pos_sessions"), {{"shop_id", shopId}, {"employee_id", who.userId},
                                                                    {"status", "open"}, {"opening_cash", money(opening)},
                                                                    {"opened_at", pos::nowText()}});
    if (id <= 0) return ApiReply::fail(500, QStringLiteral("Ouverture de caisse impossible"));
    return ApiReply::ok(*pos::sessionRecord(ctx, who.enterpriseId, id), QStringLiteral("Caisse ouverte"));
}

// Closes a session against the cash counted by the cashier. The record is read first, because it
// gives the shop for the access test, the status for the repeat test and the expected cash for the
// difference.
ApiReply closeSession(BackendContext& ctx, const Identity& who, const QJsonObject& body) {
    const qint64 id = wire::integer(body.value("session_id"));
    const auto session = pos::sessionRecord(ctx, who.enterpriseId, id);
    if (!session) return replies::notFound(QStringLiteral("Session de caisse introuvable"));
    // The test is on the shop, not on who opened the session: a colleague assigned to the same
    // shop may close it. The quiet answer to a repeated close further down is kept for the
    // session's own cashier.
    if (!pos::isAssignedTo(ctx, who, session->value("shop_id").toInteger())) return replies::forbidden();
    money::Check check;
    const auto countedCash = check.amount(body.value("closing_cash"), QStringLiteral("closing_cash"), 0.0);
    if (!check.ok()) return check.refusal();
    const double counted = *countedCash;
    // A close sent again after its answer was lost finds the session closed
    // as it asked: it is told so, not that the close failed.
    if (session->value("status").toString() != u"open" && session->value("employee_id").toInteger() == who.userId &&
        std::abs(session->value("closing_cash").toDouble() - counted) < money::kCent)
        return ApiReply::ok(*session, QStringLiteral("Caisse déjà clôturée"));
    // This is the figure worked out by sessionRecord. The difference stored is counted minus
    // expected, so 318 counted against 320 expected gives -2: negative means the drawer is short,
    // positive that it holds too much.
    const double expected = session->value("expected_cash_now").toDouble();
    // The status test in the update keeps two closes from both succeeding.
    TenantScope scope(ctx.db, who);
    // The session row and its live cart change in one transaction. A return before commit leaves
    // both as they were, so no cart is cleared for a session that stayed open.
    WriteTransaction write(ctx.db);
    const qint64 closed = scope.change(QStringLiteral("UPDATE pos_sessions SET status = 'closed', closing_cash = ?, expected_cash = ?, "
                                                      "cash_difference = ?, notes = ?, closed_at = ? WHERE id = ? AND "
                                                      "enterprise_id = {tenant} AND status = 'open'"),
                                       {money(counted), expected, money(counted - expected),
                                        wire::text(body.value("notes")).trimmed(), pos::nowText(), id});
    // A negative result is a failed statement. Zero means the statement ran but found no open
    // session with this id, which is a conflict and not a server error, hence the two separate
    // answers.
    if (closed < 0) return ApiReply::fail(500, QStringLiteral("Clôture impossible"));
    if (closed != 1) return ApiReply::fail(409, QStringLiteral("Cette session de caisse est déjà clôturée"));
    // The live cart of a closed session is of no further use.
    scope.run(QStringLiteral("UPDATE pos_live_carts SET cart = NULL, version = version + 1, updated_at = ? WHERE session_id = ? "
                             "AND enterprise_id = {tenant}"),
              {pos::nowText(), id});
    if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Clôture impossible"));
    // The record is read again after the commit, so the reply shows the stored closing time,
    // difference and status and not the values read before the close.
    return ApiReply::ok(*pos::sessionRecord(ctx, who.enterpriseId, id), QStringLiteral("Caisse clôturée"));
}

// GET reads the current session, POST opens one and PUT closes one. The pos.access check comes
// before the method is looked at, so a caller without it gets that refusal even for a method the
// route does not serve.
ApiReply posSessions(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("pos.access"));
    if (!who) return failure;
    if (req.method == "GET") return currentSession(ctx, *who, req);
    if (req.method == "POST") return openSession(ctx, *who, req.json());
    if (req.method == "PUT") return closeSession(ctx, *who, req.json());
    return replies::methodNotAllowed();
}

// ---- Sales

QJsonObject heldSale(BackendContext& ctx, const QJsonObject& sale) {
    // Works on a copy of the sale row and adds its lines to it. The lines come back by id, the
    // order in which postSale inserted them, so a resumed cart shows its lines in the order they
    // were held.
    QJsonObject o = sale;
    o.insert("items", ctx.db.rows(QStringLiteral("SELECT product_id, variant_id, product_name, quantity, unit_price, "
                                                 "discount_percent, discount_amount, line_total FROM sale_items WHERE "
                                                 "sale_id = ? ORDER BY id"),
                                  {sale.value("id").toInteger()}));
    return o;
}

// Shared start of both held-sale queries; it ends in a space and has no WHERE, so the caller must
// append its condition directly. COALESCE is needed because joining text with NULL gives NULL in
// SQL; a sale without a customer thus gets an empty name.
const QString kHeldColumns = QStringLiteral(
    "SELECT s.id, s.number AS sale_number, s.total, s.shop_id, s.customer_id, "
    "TRIM(COALESCE(c.first_name, '') || ' ' || COALESCE(c.last_name, '')) AS customer_name, s.discount_type, "
    "s.discount_value, s.created_at FROM sales s LEFT JOIN customers c ON c.id = s.customer_id AND "
    "c.enterprise_id = s.enterprise_id ");

// Held sales of the shops the employee works in.
ApiReply readHeld(BackendContext& ctx, const Identity& who, const ApiRequest& req) {
    TenantScope tenant(ctx.db, who);
    // The one ? here is the employee's id, so it must come first in the binds of both queries
    // below, before the sale id of the second.
    const QString scope = QStringLiteral("WHERE s.enterprise_id = {tenant} AND s.status = 'pending' AND s.shop_id IN (SELECT shop_id "
                                         "FROM employee_shops WHERE employee_id = ?)");
    // pending=1 asks for the whole list, newest first. Any other request is taken as a question
    // about one sale named by id.
    if (req.queryValue(QStringLiteral("pending")) == u"1") {
        QJsonArray list;
        for (const QJsonValue& v : tenant.rows(kHeldColumns + scope + QStringLiteral(" ORDER BY s.created_at DESC, s.id DESC"),
                                               {who.userId}))
            list.append(heldSale(ctx, v.toObject()));
        return ApiReply::okWith({{"data", list}});
    }
    // The same shop and status conditions apply to a single sale. One completed on another device
    // meanwhile no longer matches, and so gets the same answer as an unknown id.
    const auto sale = tenant.row(kHeldColumns + scope + QStringLiteral(" AND s.id = ?"),
                                 {who.userId, wire::integer(req.queryValue(QStringLiteral("id")))});
    if (!sale) return replies::notFound(QStringLiteral("Vente introuvable ou déjà finalisée"));
    return ApiReply::ok(heldSale(ctx, *sale));
}

// The next "VTE-<year>-<000001>" of the enterprise, counted in its own row
// (started once from the highest number of the year), so that it costs the
// same at the millionth sale as at the first. Runs inside the sale's
// transaction: a refused sale gives its number back.
QString nextSaleNumber(BackendContext& ctx, qint64 enterpriseId) {
    // The year is part of the counter's key. The first sale of a new year finds no row for its
    // prefix, starts one at 0 and gets number 000001, with nothing to reset by hand.
    const QString prefix = QStringLiteral("VTE-%1-").arg(QDate::currentDate().year());
    const QVariantList key{enterpriseId, prefix};
    // An invalid value means that no counter row exists yet for this enterprise and year. A
    // counter that stands at 0 is still a valid value and does not start the scan again.
    if (!ctx.db.scalar(QStringLiteral("SELECT last FROM sale_number_counters WHERE enterprise_id = ? AND prefix = ?"), key)
             .isValid()) {
        // Numbers of the year sort between the prefix and the prefix with its
        // last "-" raised to "."; the number index serves the range.
        QString upper = prefix;
        // In ASCII "." directly follows "-", so the range from "VTE-2031-" up to but not including
        // "VTE-2031." holds exactly the numbers that begin with that prefix.
        upper.back() = u'.';
        // The highest number is found by value, because as text "1000000" sorts before "999999". A
        // suffix that is not a number converts to 0 and so does not affect the maximum.
        qint64 last = 0;
        for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT number FROM sales WHERE enterprise_id = ? AND "
                                                              "number >= ? AND number < ?"),
                                               {enterpriseId, prefix, upper}))
            last = qMax(last, v.toObject().value("number").toString().mid(prefix.size()).toLongLong());
        ctx.db.run(QStringLiteral("INSERT INTO sale_number_counters (enterprise_id, prefix, last) VALUES (?, ?, ?)"),
                   {enterpriseId, prefix, last});
    }
    // The counter is raised first and read afterwards, so it holds the last number tried. From 41
    // it goes to 42 and gives 000042; if a sale already has that number, the next turn tries 43.
    for (;;) {
        ctx.db.run(QStringLiteral("UPDATE sale_number_counters SET last = last + 1 WHERE enterprise_id = ? AND prefix = ?"), key);
        const qint64 n =
            ctx.db.scalar(QStringLiteral("SELECT last FROM sale_number_counters WHERE enterprise_id = ? AND prefix = ?"), key)
                .toLongLong();
        // Pads to at least six digits. A larger count is written in full, so 1000000 takes seven
        // digits and is not cut.
        const QString number = prefix + QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
        // A number written by another road (imported data) is stepped over.
        if (ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM sales WHERE enterprise_id = ? AND number = ?"),
                          {enterpriseId, number})
                .toLongLong() == 0)
            return number;
    }
}

// A sale as the till reads it after posting: the same for the first answer
// and for every repeat of the same reference.
std::optional<QJsonObject> postedSale(BackendContext& ctx, qint64 enterpriseId, qint64 saleId) {
    // In the table amount_paid is what was settled towards the total and amount_tendered is what
    // the customer handed over. The till knows the second as amount_paid, so the columns are
    // renamed on the way out.
    auto row = ctx.db.row(QStringLiteral("SELECT id, number AS sale_number, status, subtotal, discount_amount, tax_amount, total, "
                                         "amount_tendered, amount_paid AS settled, change_amount, payment_status, payment_method, "
                                         "shop_id, pos_session_id, created_at FROM sales WHERE id = ? AND enterprise_id = ?"),
                          {saleId, enterpriseId});
    if (!row) return std::nullopt;
    const double total = row->value("total").toDouble();
    // take() removes the settled figure from the reply while reading it. For a total of 47.50 paid
    // with a 50 note, the row holds 47.50 settled and 50 tendered: the reply says amount_paid 50
    // and remaining_due 0. A credit sale of 80 with 30 paid says remaining_due 50.
    const double settled = row->take("settled").toDouble();
    row->insert("amount_paid", row->take("amount_tendered"));
    row->insert("remaining_due", money(total - settled));
    return row;
}

// The wording follows the status stored now, not what the request asked for: the key of a sale
// that was held and has since been completed is answered as a recorded sale.
ApiReply postedSaleReply(BackendContext& ctx, qint64 enterpriseId, qint64 saleId) {
    const auto sale = postedSale(ctx, enterpriseId, saleId);
    if (!sale) return replies::notFound(QStringLiteral("Vente introuvable"));
    return ApiReply::ok(*sale, sale->value("status").toString() == u"pending" ? QStringLiteral("Vente mise en attente")
                                                                              : QStringLiteral("Vente enregistrée"));
}

// The key a till sends with a sale: letters, digits and "-", "_", ".", ":".
bool plausibleSaleKey(const QString& key) {
    // The pattern is built once and reused by later calls. Its lower bound of one character
    // refuses an empty key; postSale therefore tests for an empty key first, since there it means
    // that no key was sent.
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9_.:-]{1,128}$"));
    return shape.match(key).hasMatch();
}

// Whether the sale of a reference was recorded: the till asks after a lost answer.
ApiReply saleByReference(BackendContext& ctx, const Identity& who, const ApiRequest& req) {
    const QString key = req.queryValue(QStringLiteral("reference"));
    if (!plausibleSaleKey(key)) return replies::invalid(QStringLiteral("Référence de vente invalide"));
    // The search is limited to the employee who sent the sale, as in the replay by key: a
    // reference used by a colleague reads as not recorded.
    QString sql = QStringLiteral("SELECT id FROM sales WHERE enterprise_id = ? AND idempotency_key = ? AND employee_id = ?");
    QVariantList binds{who.enterpriseId, key, who.userId};
    if (const qint64 session = wire::integer(req.queryValue(QStringLiteral("pos_session_id"))); session > 0) {
        // A held sale belongs to no session yet.
        sql += QStringLiteral(" AND (pos_session_id = ? OR pos_session_id IS NULL)");
        // The session is bound last because its condition was added at the end of the statement.
        binds << session;
    }
    const QVariant id = ctx.db.scalar(sql, binds);
    const auto sale = id.isValid() ? postedSale(ctx, who.enterpriseId, id.toLongLong()) : std::nullopt;
    // A reference that matches no sale is answered with success and null data. The till can so
    // tell a sale that was not recorded from a malformed reference, which is refused above.
    return ApiReply::okWith({{"data", sale ? QJsonValue(*sale) : QJsonValue(QJsonValue::Null)}});
}

// One cart line after its checks, filled by postSale before the transaction opens. It is then used
// twice: to take the goods from stock and to write the sale_items row.
struct SaleLine {
    qint64 productId = 0;
    // Null when the line has no variant. That choice decides which stock is reduced, the product's
    // in the shop or the variant's own, and is stored as NULL in the line.
    QVariant variantId;
    QString name;
    double quantity = 0;
    double unitPrice = 0;
    // Applied only when discountAmount is 0; both are stored with the line, whichever was used.
    double discountPercent = 0;
    double discountAmount = 0;
    // The line's price after its own discount, before the discount on the whole sale.
    double total = 0;
};

// How the enterprise charges tax. With included set, prices already contain the tax and it is only
// worked out; otherwise it is added to the total. The starting values, with a rate of 0, produce
// no tax.
struct TaxRule {
    bool enabled = true;
    bool included = true;
    double rate = 0; // percent
};

TaxRule taxRule(BackendContext& ctx, qint64 enterpriseId) {
    TaxRule rule;
    // Settings that are absent or not valid JSON parse to an empty object, so each value below
    // falls back to its default: tax enabled and included in the prices.
    const QJsonObject settings = QJsonDocument::fromJson(
        ctx.db.scalar(QStringLiteral("SELECT tax_settings FROM enterprises WHERE id = ?"), {enterpriseId}).toString().toUtf8()).object();
    rule.enabled = settings.value("enabled").toBool(true);
    rule.included = settings.value("prices_include_tax").toBool(true);
    const qint64 defaultId = wire::integer(settings.value("default_tax_rate_id"));
    TenantScope scope = TenantScope::forEnterprise(ctx.db, enterpriseId);
    // The rate named in the settings comes first. If it is not found among the enterprise's rates,
    // the one marked as default is taken, or failing that the lowest id. With no rates at all the
    // rate is 0.
    QJsonArray rate = scope.select(QStringLiteral("tax_rates"), QStringLiteral("id = ?"), {defaultId}, QStringLiteral("rate"));
    if (rate.isEmpty())
        rate = scope.select(QStringLiteral("tax_rates"), {}, {}, QStringLiteral("rate"), QStringLiteral("ORDER BY is_default DESC, id LIMIT 1"));
    rule.rate = rate.isEmpty() ? 0.0 : rate.first().toObject().value("rate").toDouble();
    return rule;
}

// A refused sale: its transaction (still open) undoes what was written.
ApiReply refuse(BackendContext&, int status, const QString& error) { return ApiReply::fail(status, error); }

// Records a sale, or holds it (status "pending"), in one transaction: the
// lines, the payments, the stock of the shop and the customer's debt either
// all change or none does. Completing a held sale turns that sale into the
// completed one, so a held sale is never recorded twice.
ApiReply postSale(BackendContext& ctx, const Identity& who, const QJsonObject& body, const QString& saleKey) {
    const qint64 eid = who.enterpriseId;
    // The same key from the same enterprise is the same sale: the first one
    // is answered again, never a second recorded.
    if (!saleKey.isEmpty()) {
        // The key is settled before the cart, the shop or the session is looked at. A repeat is
        // therefore answered with the recorded sale even if its session has been closed since.
        if (!plausibleSaleKey(saleKey)) return replies::invalid(QStringLiteral("Clé d'idempotence invalide"));
        const auto keyed = ctx.db.row(QStringLiteral("SELECT id, employee_id FROM sales WHERE enterprise_id = ? AND idempotency_key = ?"),
                                      {eid, saleKey});
        // Replayed only to the employee who sent the key.
        if (keyed && keyed->value("employee_id").toInteger() != who.userId)
            return ApiReply::fail(409, QStringLiteral("Cette clé d'idempotence a déjà servi pour une autre opération"));
        // The repeated body is not compared with the first one; the key alone decides, and the
        // reply comes from the stored sale.
        if (keyed) return postedSaleReply(ctx, eid, keyed->value("id").toInteger());
    }
    // Every amount and quantity must be a finite number of a sane size.
    // (The signs are checked below, with the line they belong to.)
    money::Check check;
    // Raised by the lambda below when a value is refused. The lambda then returns 0 so that
    // reading can go on, which means callers must test this flag before they use the numbers.
    bool badNumber = false;
    // The range reaches down to the negative limit so that a negative price or discount gets
    // through to the line check, which can name the product in its message. Quantities have a
    // limit of their own.
    const auto number = [&check, &badNumber](const QJsonValue& v, const char* field) {
        const QString name = QString::fromLatin1(field);
        const auto n = name == u"quantity" ? check.quantity(v, name, -money::kQuantityLimit, 0.0)
                                           : check.price(v, name, -money::kAmountLimit, 0.0);
        if (!n) badNumber = true;
        return n.value_or(0);
    };
    const auto numberRefusal = [&check] { return check.refusal(); };
    const bool hold = wire::flag(body.value("is_hold"));
    const bool credit = wire::flag(body.value("is_credit"));
    qint64 shopId = wire::integer(body.value("shop_id"));
    // A cart can be held without naming a shop and goes to the employee's first one. A sale being
    // completed must name its shop, because stock and session are checked against it.
    if (shopId <= 0 && hold) shopId = pos::firstAssignedShop(ctx, who);
    if (shopId <= 0) return replies::invalid(QStringLiteral("Choisissez une boutique"));
    if (!pos::isAssignedTo(ctx, who, shopId)) return replies::forbidden();

    // A value that is not an array reads as an empty one, so a malformed cart gets the same answer
    // as an empty cart.
    const QJsonArray items = body.value("items").toArray();
    if (items.isEmpty()) return replies::invalid(QStringLiteral("Le panier est vide"));
    QList<SaleLine> lines;
    double subtotal = 0;
    for (const QJsonValue& v : items) {
        const QJsonObject i = v.toObject();
        SaleLine l;
        l.productId = wire::integer(i.value("product_id"));
        l.quantity = number(i.value("quantity"), "quantity");
        l.unitPrice = number(i.value("unit_price"), "unit_price");
        l.discountPercent = number(i.value("discount_percent"), "discount_percent");
        l.discountAmount = number(i.value("discount_amount"), "discount_amount");
        if (badNumber) return numberRefusal();
        // The product is looked up among the enterprise's own, which refuses an id from another
        // tenant; its name serves for the error messages and as the fallback for the line.
        const auto product = TenantScope(ctx.db, who).find(QStringLiteral("products"), l.productId, QStringLiteral("name"));
        if (!product) return replies::invalid(QStringLiteral("Produit introuvable dans le panier"));
        if (const qint64 variant = wire::integer(i.value("variant_id")); variant > 0) {
            if (TenantScope(ctx.db, who).count(QStringLiteral("product_variants"), QStringLiteral("id = ? AND product_id = ?"),
                                               {variant, l.productId}) == 0)
                return ApiReply::fail(422, QStringLiteral("Variante introuvable : %1").arg(product->value("name").toString()),
                                      {{"field", "variant_id"}});
            l.variantId = variant;
        }
        // A quantity below a thousandth is no sale: it would be worth nothing and leave crumbs of stock.
        if (l.quantity < kMinSaleQuantity || l.unitPrice < 0 || l.discountAmount < 0 || l.discountPercent < 0 ||
            l.discountPercent > 100)
            return replies::invalid(QStringLiteral("Ligne de vente invalide : %1").arg(product->value("name").toString()));
        // The name sent by the till is kept on the line and the catalogue name only fills in for
        // an empty one. The sale thus keeps the wording used at the time, even if the product is
        // renamed later.
        l.name = wire::text(i.value("product_name")).trimmed();
        if (l.name.isEmpty()) l.name = product->value("name").toString();
        const double gross = l.quantity * l.unitPrice;
        if (gross > wire::kNumberLimit) return replies::invalid(QStringLiteral("Montant hors limites : %1").arg(l.name));
        // An amount takes precedence over a percentage. Three at 12 make 36: a discount amount of
        // 6 gives 30 whatever the percentage says, while 10 percent with no amount gives 36 * 0.9
        // = 32.40.
        l.total = money(l.discountAmount > 0 ? gross - l.discountAmount : gross * (1 - l.discountPercent / 100));
        if (l.total < 0) return replies::invalid(QStringLiteral("Remise supérieure au prix : %1").arg(l.name));
        // Adds the line totals as they are stored, not the raw products, so the subtotal agrees
        // with the lines of the sale.
        subtotal += l.total;
        lines << l;
    }
    subtotal = money(subtotal);

    const QString discountType = wire::text(body.value("discount_type")).isEmpty() ? QStringLiteral("none")
                                                                                   : wire::text(body.value("discount_type"));
    const double discountValue = number(body.value("discount_value"), "discount_value");
    if (badNumber) return numberRefusal();
    if (discountValue < 0)
        return ApiReply::fail(422, QStringLiteral("La remise ne peut pas être négative"), {{"field", "discount_value"}});
    // A percentage is 0 to 100: above, the goods would be given away (or paid
    // for by the shop), never silently capped. A fixed amount takes at most the subtotal.
    if (discountType == u"percentage" && discountValue > 100)
        return ApiReply::fail(422, QStringLiteral("Une remise en pourcentage ne peut pas dépasser 100 %"), {{"field", "discount_value"}});
    // On a subtotal of 80, 15 percent takes off 12, while a fixed 100 is held to 80 and brings the
    // total to 0, not below. Other discount types take nothing off.
    double discount = 0;
    if (discountType == u"percentage") discount = subtotal * discountValue / 100;
    else if (discountType == u"fixed") discount = qMin(discountValue, subtotal);
    discount = money(discount);
    const TaxRule tax = taxRule(ctx, eid);
    double total = subtotal - discount;
    double taxAmount = 0;
    if (tax.enabled && tax.rate > 0) {
        // Tax is worked out on the amount left after the discount. At 20 percent, 120 with tax
        // included holds 120 - 120 / 1.2 = 20 and stays 120; 100 without tax gains 20 and becomes
        // 120.
        taxAmount = tax.included ? total - total / (1 + tax.rate / 100) : total * tax.rate / 100;
        taxAmount = money(taxAmount);
        if (!tax.included) total += taxAmount;
    }
    total = money(total);

    // Stays null for a sale without a customer and is stored as NULL. A customer id that is given
    // must belong to the enterprise, or the sale is refused.
    QVariant customer;
    if (const qint64 c = wire::integer(body.value("customer_id")); c > 0) {
        if (!TenantScope(ctx.db, who).owns(QStringLiteral("customers"), c))
            return replies::invalid(QStringLiteral("Client introuvable"));
        customer = c;
    }
    // The unpaid part of a credit sale is added to a customer's balance, so there must be one to
    // carry it.
    if (credit && customer.isNull()) return replies::invalid(QStringLiteral("Client requis pour vente à crédit"));

    // Payments: the split list when given, else one payment of the method.
    const QString method = wire::text(body.value("payment_method")).isEmpty() ? QStringLiteral("cash")
                                                                              : wire::text(body.value("payment_method"));
    struct Payment { QString method; double amount; QString reference; };
    QList<Payment> payments;
    const QString reference = wire::text(body.value("payment_reference")).trimmed();
    // A payments list takes the place of amount_paid, which is then not read. An entry without a
    // method uses the sale's payment_method, itself cash when absent.
    if (const QJsonArray split = body.value("payments").toArray(); !split.isEmpty()) {
        for (const QJsonValue& v : split) {
            const QJsonObject p = v.toObject();
            const QString m = wire::text(p.value("method"));
            payments << Payment{m.isEmpty() ? method : m, number(p.value("amount"), "payments.amount"),
                                wire::text(p.value("reference")).trimmed()};
        }
    } else if (!hold) {
        payments << Payment{method, number(body.value("amount_paid"), "amount_paid"), reference};
    }
    if (badNumber) return numberRefusal();
    double tendered = 0;
    for (const Payment& p : payments) {
        if (p.amount < 0) return replies::invalid(QStringLiteral("Montant de paiement invalide"));
        tendered += p.amount;
    }
    // Negative entries have been refused by now, so the sum cannot hide one behind a larger
    // payment. The sum is checked against the limit as well, since several acceptable amounts can
    // exceed it together.
    tendered = money(tendered);
    if (!check.require(tendered <= money::kAmountLimit, QStringLiteral("amount_paid"), QStringLiteral("Montant de paiement invalide")))
        return check.refusal();
    // Only cash can be given back; a card or transfer pays at most what is due.
    double change = 0;
    if (!hold && tendered > total) {
        double cash = 0;
        for (const Payment& p : payments)
            if (p.method == u"cash") cash += p.amount;
        // Due 47.50, paid 30 by card and 20 in cash: 50 tendered, so min(20, 2.50) = 2.50 goes
        // back. With 50 by card alone there is no cash to return, the change is 0, and 50 still
        // exceeds the total, so the sale is refused.
        change = money(qMin(cash, tendered - total));
        if (tendered - change > total + 0.005)
            return replies::invalid(QStringLiteral("Le montant payé par carte dépasse le total"));
    }
    // What counts towards the total, without the change. A held sale settles nothing, whatever was
    // sent with it.
    const double settled = hold ? 0 : money(qMin(tendered, total));
    // Half a cent of tolerance keeps a binary rounding error in the doubles from refusing an exact
    // payment. A credit sale may be paid short, down to nothing.
    if (!hold && !credit && settled < total - 0.005)
        return replies::invalid(QStringLiteral("Montant insuffisant : %1 reçu pour %2 dû").arg(tendered, 0, 'f', 2).arg(total, 0, 'f', 2));
    // The order of the tests matters: a sale with a total of 0 settles 0 and must come out as
    // paid, so that comparison stands before the test for a partial payment.
    const QString paymentStatus = hold ? QStringLiteral("unpaid")
                                  : settled >= total - 0.005 ? QStringLiteral("paid")
                                  : settled > 0 ? QStringLiteral("partial")
                                                : QStringLiteral("unpaid");

    // The body's amounts and lines have been checked without writing anything. From here on, a
    // return without commit gives back the stock, the number and the rows written so far, so a new
    // step that writes belongs between this line and the commit.
    WriteTransaction write(ctx.db);
    QVariant sessionId;
    // A held sale touches neither the session nor the stock: its sessionId stays null and its
    // goods remain available to other sales until it is completed.
    if (!hold) {
        const qint64 sid = wire::integer(body.value("pos_session_id"));
        if (sid <= 0) return refuse(ctx, 409, QStringLiteral("Ouvrez la caisse avant d'encaisser"));
        // The session must be open and belong to the shop of the sale, since the stock is taken
        // from that shop and the cash is counted in that session.
        if (TenantScope(ctx.db, who).count(QStringLiteral("pos_sessions"), QStringLiteral("id = ? AND shop_id = ? AND status = 'open'"),
                                           {sid, shopId}) == 0)
            return refuse(ctx, 409, QStringLiteral("La caisse de cette boutique n'est pas ouverte"));
        sessionId = sid;
        // Lines are taken one after another, so a product listed twice is tested against what the
        // first line left. With 5 in stock and two lines of 3, the first leaves 2, the second is
        // refused and the rollback restores the 5. The margin of 0.0001 absorbs binary rounding of
        // fractional quantities.
        for (const SaleLine& l : lines) {
            // The stock test is part of the update, so two tills never sell the same last unit.
            // A variant sold takes from the variant's own stock.
            QSqlQuery q = l.variantId.isNull()
                              ? ctx.db.exec(QStringLiteral("UPDATE product_stock SET quantity = quantity - ? WHERE product_id = ? AND "
                                                           "shop_id = ? AND quantity >= ? - 0.0001"),
                                            {l.quantity, l.productId, shopId, l.quantity})
                              : ctx.db.exec(QStringLiteral("UPDATE product_variants SET stock_quantity = stock_quantity - ? WHERE id = ? AND "
                                                           "product_id = ? AND enterprise_id = ? AND stock_quantity >= ? - 0.0001"),
                                            {l.quantity, l.variantId, l.productId, eid, l.quantity});
            // No row changed means too little stock or no stock row at all, and a failed statement
            // lands here too. All three stop the sale with the same message.
            if (!q.isActive() || q.numRowsAffected() != 1)
                return refuse(ctx, 409, QStringLiteral("Stock insuffisant : %1").arg(l.name));
            // The shop's stock is the sum of its movements: the sale is one of them.
            if (l.variantId.isNull() &&
                ctx.db.insert(QStringLiteral("INSERT INTO stock_movements (enterprise_id, product_id, shop_id, quantity, type, reference, "
                                             "employee_id, created_at) VALUES (?, ?, ?, ?, 'sale', ?, ?, ?)"),
                              {eid, l.productId, shopId, -l.quantity, saleKey.isEmpty() ? QVariant() : QVariant(saleKey), who.userId,
                               pos::nowText()}) <= 0)
                return refuse(ctx, 500, QStringLiteral("Enregistrement de la vente impossible"));
        }
    }

    // Taken once, so the sale and its payments carry exactly the same time.
    const QString now = pos::nowText();
    const QString status = hold ? QStringLiteral("pending") : QStringLiteral("completed");
    qint64 saleId = 0;
    QString saleNumber;
    // A sale without a key stores NULL and not an empty text. In the update of a held sale, NULL
    // also lets COALESCE keep the key the sale was held with.
    const QVariant keyValue = saleKey.isEmpty() ? QVariant() : QVariant(saleKey);
    // With resumed_sale_id the held row is updated in place and keeps its id and number, so no new
    // number is drawn. This holds too when the cart is put on hold again.
    if (const qint64 resumed = wire::integer(body.value("resumed_sale_id")); resumed > 0) {
        const auto held = TenantScope(ctx.db, who).row(QStringLiteral("SELECT number FROM sales WHERE id = ? AND enterprise_id = {tenant} "
                                                                      "AND status = 'pending'"),
                                                       {resumed});
        if (!held) return refuse(ctx, 409, QStringLiteral("Vente introuvable ou déjà finalisée"));
        // Conditional on still being held: of two devices completing it, one wins.
        QSqlQuery q = ctx.db.exec(QStringLiteral("UPDATE sales SET shop_id = ?, customer_id = ?, employee_id = ?, subtotal = ?, "
                                                 "tax_amount = ?, total = ?, amount_paid = ?, amount_tendered = ?, change_amount = ?, "
                                                 "payment_method = ?, payment_reference = ?, payment_status = ?, status = ?, "
                                                 "pos_session_id = ?, discount_type = ?, discount_value = ?, discount_amount = ?, "
                                                 "created_at = ?, idempotency_key = COALESCE(?, idempotency_key) "
                                                 "WHERE id = ? AND enterprise_id = ? AND status = 'pending'"),
                                  {shopId, customer, who.userId, subtotal, taxAmount, total, settled, tendered, change, method,
                                   reference.isEmpty() ? QVariant() : QVariant(reference), paymentStatus, status, sessionId,
                                   discountType, discountValue, discount, now, keyValue, resumed, eid});
        if (!q.isActive() || q.numRowsAffected() != 1)
            return refuse(ctx, 409, QStringLiteral("Vente introuvable ou déjà finalisée"));
        // The cart sent now replaces the held one completely. Old lines and payments are removed
        // first, or they would be added to the new ones inserted below.
        ctx.db.run(QStringLiteral("DELETE FROM sale_items WHERE sale_id = ?"), {resumed});
        ctx.db.run(QStringLiteral("DELETE FROM sale_payments WHERE sale_id = ?"), {resumed});
        saleId = resumed;
        saleNumber = held->value("number").toString();
    } else {
        // Drawn only once the session and stock checks have passed, and within the transaction
        // that the comment on nextSaleNumber requires.
        saleNumber = nextSaleNumber(ctx, eid);
        saleId = ctx.db.insert(QStringLiteral("INSERT INTO sales (enterprise_id, shop_id, customer_id, employee_id, number, subtotal, "
                                              "tax_amount, total, amount_paid, amount_tendered, change_amount, payment_method, "
                                              "payment_reference, payment_status, status, source, pos_session_id, discount_type, "
                                              "discount_value, discount_amount, created_at, idempotency_key) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'pos', ?, ?, ?, ?, ?, ?)"),
                               {eid, shopId, customer, who.userId, saleNumber, subtotal, taxAmount, total, settled, tendered, change,
                                method, reference.isEmpty() ? QVariant() : QVariant(reference), paymentStatus, status, sessionId,
                                discountType, discountValue, discount, now, keyValue});
        if (saleId <= 0) return refuse(ctx, 500, QStringLiteral("Enregistrement de la vente impossible"));
    }
    // Cart order becomes id order, which heldSale uses to give the lines back. A failed insert
    // ends the whole sale, so it cannot be stored with lines missing.
    for (const SaleLine& l : lines)
        if (ctx.db.insert(QStringLiteral("INSERT INTO sale_items (sale_id, product_id, variant_id, product_name, quantity, unit_price, "
                                         "tax_rate, discount_percent, discount_amount, line_total) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {saleId, l.productId, l.variantId, l.name, l.quantity, l.unitPrice, tax.enabled ? tax.rate : 0.0,
                           l.discountPercent, l.discountAmount, l.total}) <= 0)
            return refuse(ctx, 500, QStringLiteral("Enregistrement de la vente impossible"));
    // Payments are kept net: the cash line holds what stays in the drawer.
    double changeLeft = change;
    // Change is taken off the cash payments in list order. For 18 due and cash entries of 20 and
    // 10, the change is 12: the first is stored as 8, the second as 10, and together they make the
    // 18 that sessionRecord later counts in the drawer.
    for (const Payment& p : payments) {
        double amount = p.amount;
        if (p.method == u"cash" && changeLeft > 0) {
            const double back = qMin(changeLeft, amount);
            amount -= back;
            changeLeft -= back;
        }
        // Skips a payment of 0 or one wholly given back as change. A credit sale with nothing paid
        // therefore has no payment row.
        if (amount <= 0) continue;
        if (ctx.db.insert(QStringLiteral("INSERT INTO sale_payments (sale_id, method, amount, reference, created_at) VALUES (?, ?, ?, ?, ?)"),
                          {saleId, p.method, money(amount), p.reference.isEmpty() ? QVariant() : QVariant(p.reference), now}) <= 0)
            return refuse(ctx, 500, QStringLiteral("Enregistrement de la vente impossible"));
    }
    // The part not paid becomes the customer's debt: 30 paid on 80 raises the balance by 50. A
    // held sale adds none, as it may still change or be dropped.
    if (!hold && settled < total && !customer.isNull())
        ctx.db.run(QStringLiteral("UPDATE customers SET balance = balance + ? WHERE id = ? AND enterprise_id = ?"),
                   {money(total - settled), customer, eid});
    if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement de la vente impossible"));
    return postedSaleReply(ctx, eid, saleId);
}

} // namespace

// Answers a sale already recorded under a key, in the same form as posting it. An empty result
// means this employee has no sale with that key. It sits between two anonymous namespaces because
// it has to be visible outside this source, yet uses postedSaleReply from within.
std::optional<ApiReply> pos::saleAnswerForKey(BackendContext& ctx, qint64 enterpriseId, const QString& key, qint64 userId) {
    const QVariant id = ctx.db.scalar(QStringLiteral("SELECT id FROM sales WHERE enterprise_id = ? AND idempotency_key = ? AND employee_id = ?"),
                                      {enterpriseId, key, userId});
    if (!id.isValid()) return std::nullopt;
    return postedSaleReply(ctx, enterpriseId, id.toLongLong());
}

namespace {

// GET serves two questions: with a reference parameter, even an empty one, it looks up a posted
// sale; without it, it reads the held sales. The repeat key comes from a header, and a request
// without that header is recorded without replay by key.
ApiReply posSales(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("pos.access"));
    if (!who) return failure;
    if (req.method == "GET")
        return req.hasQuery(QStringLiteral("reference")) ? saleByReference(ctx, *who, req) : readHeld(ctx, *who, req);
    if (req.method == "POST")
        return postSale(ctx, *who, req.json(), QString::fromLatin1(req.header("idempotency-key")).trimmed());
    return replies::methodNotAllowed();
}

// ---- Quick customer of the till

ApiReply posCustomers(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("pos.access"));
    if (!who) return failure;
    // The cashier's customer chooser searches as the cashier types.
    if (req.method == "GET") {
        TenantScope scope(ctx.db, *who);
        // The customer a kept cart names, by id: the till shows them by name.
        if (req.hasQuery(QStringLiteral("id"))) {
            // A customer marked as deleted is not returned, so a kept cart that still names one
            // gets the not-found answer.
            const QJsonArray found = scope.rows(QStringLiteral("SELECT c.id, c.first_name, c.last_name, TRIM(COALESCE(c.first_name, '') || ' ' || "
                                                               "COALESCE(c.last_name, '')) AS name, c.phone, c.email, c.credit_limit FROM "
                                                               "customers c WHERE c.enterprise_id = {tenant} AND c.id = ? AND c.deleted_at IS NULL"),
                                                {wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))))});
            if (found.isEmpty()) return replies::notFound(QStringLiteral("Client introuvable"));
            return ApiReply::ok({{"customer", found.first()}});
        }
        return ApiReply::ok({{"customers", customerSearch(scope, req.queryValue(QStringLiteral("customer_search")))}});
    }
    if (req.method != "POST") return replies::methodNotAllowed();
    const QJsonObject b = req.json();
    // A name is a text; absent or null it is empty, and one of the two is enough.
    for (const char* field : {"first_name", "last_name", "phone", "email"}) {
        // Checked on the raw JSON because toString() turns a number into an empty text: a phone
        // sent as a number would otherwise be lost without notice. Absent and null pass and are
        // read as empty.
        const QJsonValue v = b.value(QLatin1String(field));
        if (!v.isUndefined() && !v.isNull() && !v.isString())
            return ApiReply::fail(422, QStringLiteral("Valeur invalide pour « %1 » : un texte est attendu").arg(QLatin1String(field)),
                                  {{"field", QLatin1String(field)}});
    }
    const QString first = b.value("first_name").toString().trimmed(), last = b.value("last_name").toString().trimmed();
    if (first.isEmpty() && last.isEmpty())
        return ApiReply::fail(422, QStringLiteral("Nom du client requis : prénom ou nom"), {{"field", "first_name"}});
    // Measured after trimming, so surrounding spaces do not count towards the 100. The error names
    // the field that is too long.
    for (const auto& [field, value] : {std::pair{"first_name", first}, std::pair{"last_name", last}})
        if (value.size() > 100)
            return ApiReply::fail(422, QStringLiteral("« %1 » : 100 caractères au plus").arg(QLatin1String(field)), {{"field", QLatin1String(field)}});
    money::Check check;
    const auto creditLimit = check.amount(b.value("credit_limit"), QStringLiteral("credit_limit"), 0.0, 0.0);
    if (!check.ok()) return check.refusal();
    // Safe to read only because a refused value has already returned through check above.
    const double limit = *creditLimit;
    // The names are NOT NULL: an empty one is stored as an empty text. The
    // answer says what is stored, the credit limit with the rest.
    const qint64 id = ctx.db.insert(QStringLiteral("INSERT INTO customers (enterprise_id, first_name, last_name, phone, email, credit_limit, "
                                                   "created_at) VALUES (?, COALESCE(?, ''), COALESCE(?, ''), ?, ?, ?, ?)"),
                                    {who->enterpriseId, first, last, wire::text(b.value("phone")).trimmed(),
                                     wire::text(b.value("email")).trimmed(), limit, pos::nowText()});
    if (id <= 0) return ApiReply::fail(500, QStringLiteral("Erreur création client"));
    return ApiReply::ok({{"id", id}, {"first_name", first}, {"last_name", last}, {"phone", wire::text(b.value("phone")).trimmed()},
                         {"email", wire::text(b.value("email")).trimmed()}, {"credit_limit", limit}, {"balance", 0}},
                        QStringLiteral("Client créé"));
}

// ---- Live cart

// The open session the request names, in a shop of the employee; else the failure.
std::optional<qint64> liveCartSession(BackendContext& ctx, const Identity& who, qint64 sessionId, ApiReply* failure) {
    // The session is looked up within the enterprise first, then its shop is tested, then its
    // status. The shop test admits colleagues as well as the employee who opened the session,
    // which is what lets several devices share one cart.
    const auto s = TenantScope(ctx.db, who).find(QStringLiteral("pos_sessions"), sessionId, QStringLiteral("shop_id, status"));
    if (!s) {
        *failure = replies::notFound(QStringLiteral("Session de caisse introuvable"));
        return std::nullopt;
    }
    if (!pos::isAssignedTo(ctx, who, s->value("shop_id").toInteger())) {
        *failure = replies::forbidden();
        return std::nullopt;
    }
    if (s->value("status").toString() != u"open") {
        *failure = ApiReply::fail(409, QStringLiteral("Cette session de caisse est clôturée"));
        return std::nullopt;
    }
    return sessionId;
}

// A session with no cart row and one whose cart was cleared both read as null; in neither case is
// a version returned.
QJsonValue liveCartData(BackendContext& ctx, qint64 sessionId) {
    const auto row = ctx.db.row(QStringLiteral("SELECT session_id, version, device_id, cart, updated_at FROM pos_live_carts WHERE "
                                               "session_id = ?"),
                                {sessionId});
    if (!row || row->value("cart").isNull()) return QJsonValue::Null;
    QJsonObject o = *row;
    // The cart is stored as text; parsing it here gives the devices a JSON object and not a string
    // with JSON inside.
    o.insert("cart", QJsonDocument::fromJson(row->value("cart").toString().toUtf8()).object());
    return o;
}

ApiReply posCartSync(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("pos.access"));
    if (!who) return failure;
    const QJsonObject body = req.json();
    // A GET names its session in the query string, the writing methods in the body. The checks
    // below then apply to both alike.
    const qint64 sessionId = req.method == "GET" ? wire::integer(req.queryValue(QStringLiteral("session_id")))
                                                 : wire::integer(body.value("session_id"));
    if (req.method != "GET" && req.method != "PUT" && req.method != "DELETE") return replies::methodNotAllowed();
    // Reads as well as writes need an open session, so a device still asking after the close is
    // told so and not shown an empty cart.
    if (!liveCartSession(ctx, *who, sessionId, &failure)) return failure;
    if (req.method == "GET") return ApiReply::okWith({{"data", liveCartData(ctx, sessionId)}});
    const QString now = pos::nowText();
    if (req.method == "DELETE") {
        // The version goes on counting, so a device that saw an earlier cart
        // still takes the next one pushed after the clear.
        ctx.db.run(QStringLiteral("UPDATE pos_live_carts SET cart = NULL, version = version + 1, updated_at = ? WHERE session_id = ?"),
                   {now, sessionId});
        return ApiReply::ok({}, QStringLiteral("Panier vidé"));
    }
    if (!body.value("cart").isObject()) return replies::invalid(QStringLiteral("Panier invalide"));
    // Only the outer shape is checked: whatever the object holds is stored as sent and given back
    // the same way, without being checked as a sale. postSale does that when the cart is posted.
    const QString cart = QString::fromUtf8(QJsonDocument(body.value("cart").toObject()).toJson(QJsonDocument::Compact));
    // The first push creates the row at version 1 and later ones raise it; the latest push wins,
    // with no comparison of versions. A cart at version 5 that is cleared goes to 6, and the next
    // push makes it 7.
    ctx.db.run(QStringLiteral("INSERT INTO pos_live_carts (session_id, enterprise_id, version, device_id, cart, updated_at) "
                              "VALUES (?, ?, 1, ?, ?, ?) ON CONFLICT(session_id) DO UPDATE SET version = version + 1, "
                              "device_id = excluded.device_id, cart = excluded.cart, updated_at = excluded.updated_at"),
               {sessionId, who->enterpriseId, wire::text(body.value("device_id")), cart, now});
    // The cart is read back so that the pushing device learns the version its push received.
    return ApiReply::ok(liveCartData(ctx, sessionId).toObject());
}

} // namespace

// Ties the four route names to their handlers. No method is given here, so each handler sorts out
// GET, POST, PUT or DELETE and refuses the rest itself.
void registerPosRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("pos-sessions"), posSessions);
    ctx.route(QStringLiteral("pos-sales"), posSales);
    ctx.route(QStringLiteral("pos-customers"), posCustomers);
    ctx.route(QStringLiteral("pos-cart-sync"), posCartSync);
}
