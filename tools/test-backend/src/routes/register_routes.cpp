// Cash-register back office (overview, paged session list, one session with
// its sales) and the sale receipt in HTML.
#include "backend_context.h"
#include "pos_shared.h"
#include "sale_figures.h"
#include "tenant_scope.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

using pos::money;

// The text and its values grow together: each question mark added to where needs its value
// appended to binds at that moment, because they are matched by position. The tenant mark takes no
// entry in binds. Queries using this filter must name pos_sessions ps.
struct Filter {
    QString where = QStringLiteral(" WHERE ps.enterprise_id = {tenant}");
    QVariantList binds;
};

// Builds the one filter that overview and list share, so their figures and their rows cover the
// same sessions for the same parameters. A parameter that is blank or unreadable adds no condition
// rather than failing the request.
Filter sessionFilter(const Identity& who, const ApiRequest& req) {
    Filter f;
    // Without the reports right an employee reviews only the sessions of their own till.
    if (!who.can(QStringLiteral("reports.view"))) {
        f.where += QStringLiteral(" AND ps.employee_id = ?");
        f.binds << who.userId;
    }
    // Trimming here makes a parameter of nothing but spaces count as absent in the checks below.
    const auto text = [&](const char* key) { return req.queryValue(QString::fromLatin1(key)).trimmed(); };
    // Only a valid ISO date narrows the search. It is bound as text in the form 2024-03-31 so that
    // it compares with what date() returns.
    if (const QDate from = QDate::fromString(text("date_from"), Qt::ISODate); from.isValid()) {
        f.where += QStringLiteral(" AND date(ps.opened_at) >= ?");
        f.binds << from.toString(Qt::ISODate);
    }
    // The last day is included whole, because date() drops the time: with date_to 2024-03-31, a
    // session opened that day at 18:30 still matches.
    if (const QDate to = QDate::fromString(text("date_to"), Qt::ISODate); to.isValid()) {
        f.where += QStringLiteral(" AND date(ps.opened_at) <= ?");
        f.binds << to.toString(Qt::ISODate);
    }
    // Shop ids start above zero here, so zero or a negative number means all shops.
    if (const qint64 shop = wire::integer(text("shop_id")); shop > 0) {
        f.where += QStringLiteral(" AND ps.shop_id = ?");
        f.binds << shop;
    }
    // The status is bound as given, without a list of accepted values; one that no session carries
    // simply gives an empty result.
    if (const QString status = text("status"); !status.isEmpty()) {
        f.where += QStringLiteral(" AND ps.status = ?");
        f.binds << status;
    }
    return f;
}

// Works in two steps: the query finds and orders the ids, then pos::sessionRecord builds each full
// record. An id that yields no record is skipped, so the result can be shorter than the rows
// found. The tail goes after ORDER BY, and extra holds the values for its question marks.
QList<QJsonObject> sessions(BackendContext& ctx, const Identity& who, const Filter& f, const QString& tail = {},
                            const QVariantList& extra = {}) {
    QList<QJsonObject> out;
    // The id settles ties between sessions opened at the same moment, which keeps the order fixed
    // from one page to the next. The filter's values come before extra because its question marks
    // come first in the SQL.
    for (const QJsonValue& v : TenantScope(ctx.db, who).rows(QStringLiteral("SELECT ps.id FROM pos_sessions ps") + f.where +
                                                                 QStringLiteral(" ORDER BY ps.opened_at DESC, ps.id DESC") + tail,
                                                             f.binds + extra))
        if (auto s = pos::sessionRecord(ctx, who.enterpriseId, v.toObject().value("id").toInteger())) out << *s;
    return out;
}

// Loads every session the filter lets through, without paging, and adds up all the figures in one
// pass. A wide date range therefore costs one record lookup per session.
ApiReply overview(BackendContext& ctx, const Identity& who, const ApiRequest& req) {
    const QList<QJsonObject> all = sessions(ctx, who, sessionFilter(who, req));
    qint64 open = 0, closed = 0, count = 0, positive = 0, negative = 0;
    double total = 0, opening = 0, difference = 0;
    QMap<QString, QJsonObject> perShop;
    QMap<QString, double> days;
    QJsonArray openSessions;
    for (const QJsonObject& s : all) {
        // Any status other than open counts as closed.
        const bool isOpen = s.value("status").toString() == u"open";
        (isOpen ? open : closed)++;
        total += s.value("total_sales").toDouble();
        count += s.value("total_sales_count").toInteger();
        opening += s.value("opening_cash").toDouble();
        const double diff = s.value("cash_difference").toDouble();
        // Sales and opening cash include open sessions, but the cash difference counts closed ones
        // only. The half-cent margin absorbs rounding in doubles: 0.004 is neither positive nor
        // negative, 0.01 is positive and -0.01 negative.
        if (!isOpen) {
            difference += diff;
            if (diff > 0.005) ++positive;
            if (diff < -0.005) ++negative;
        }
        // The reference points into the map, so the inserts below update the shop in place. A shop
        // met for the first time starts as an empty object, whose missing counters read as 0.
        QJsonObject& shop = perShop[s.value("shop_name").toString()];
        shop.insert("shop_id", s.value("shop_id"));
        shop.insert("shop_name", s.value("shop_name"));
        shop.insert("sessions_count", shop.value("sessions_count").toInteger() + 1);
        shop.insert("open_count", shop.value("open_count").toInteger() + (isOpen ? 1 : 0));
        shop.insert("total_sales", money(shop.value("total_sales").toDouble() + s.value("total_sales").toDouble()));
        // An open session adds 0, so that the shop sums follow the same rule as the overall
        // difference.
        shop.insert("cash_difference_sum", money(shop.value("cash_difference_sum").toDouble() + (isOpen ? 0 : diff)));
        // The first ten characters of the opening time are its date, which puts a session's whole
        // sales on the day it was opened, even if it ran past midnight.
        days[s.value("opened_at").toString().left(10)] += s.value("total_sales").toDouble();
        if (isOpen) openSessions.append(s);
    }
    QJsonArray shops, chart;
    // QMap iterates in key order, so shops come out sorted by name and, below, days from oldest to
    // newest. A day without sessions gets no chart entry.
    for (const QJsonObject& s : perShop) shops.append(s);
    for (auto it = days.cbegin(); it != days.cend(); ++it)
        chart.append(QJsonObject{{"date", it.key()}, {"total_sales", money(it.value())}});
    QJsonObject data{
        {"currency_symbol", pos::currencySymbol(ctx, who.enterpriseId)},
        {"stats", QJsonObject{{"sessions_open", open}, {"sessions_closed", closed}, {"total_sales", money(total)},
                              {"total_sales_count", count}, {"opening_cash_sum", money(opening)},
                              {"cash_difference_sum", money(difference)}, {"cash_difference_positive", positive},
                              {"cash_difference_negative", negative}}},
        {"per_shop", shops},
        {"chart_days", chart},
        {"open_sessions", openSessions},
        {"pdf_types", QJsonArray{QJsonObject{{"id", "pos_sessions"}, {"label", QStringLiteral("Sessions de caisse")}},
                                  QJsonObject{{"id", "sales_summary"}, {"label", QStringLiteral("Ventes par jour")}}}},
        {"privileged_view", who.can(QStringLiteral("reports.view"))},
    };
    // The shop list is sent only on request, and the session filter does not narrow it, so a
    // client can fill its shop selector while a shop is already chosen.
    if (req.queryValue(QStringLiteral("meta")) == u"1")
        data.insert("meta", QJsonObject{{"shops", TenantScope(ctx.db, who).select(QStringLiteral("shops"), {}, {},
                                                                                  QStringLiteral("id, name"), QStringLiteral("ORDER BY id"))}});
    return ApiReply::ok(data);
}

// Runs the same filter twice, once to count and once to fetch a page, so that the total describes
// the very set being paged through.
ApiReply list(BackendContext& ctx, const Identity& who, const ApiRequest& req) {
    const Filter f = sessionFilter(who, req);
    const qint64 page = qMax<qint64>(1, wire::integer(req.queryValue(QStringLiteral("page")), 1));
    // The lower bound matters beyond the page size itself: perPage divides the total below and
    // must not be zero.
    const qint64 perPage = wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("per_page")), 20), 100);
    const qint64 total = TenantScope(ctx.db, who).scalar(QStringLiteral("SELECT COUNT(*) FROM pos_sessions ps") + f.where, f.binds).toLongLong();
    QJsonArray items;
    // The values follow the order of the tail, limit then offset. Page 3 with 20 a page gives
    // LIMIT 20 OFFSET 40.
    for (const QJsonObject& s : sessions(ctx, who, f, QStringLiteral(" LIMIT ? OFFSET ?"), {perPage, (page - 1) * perPage}))
        items.append(s);
    // The register back office pages by "pages"; "total_pages" is the name
    // every other list answer uses, kept for readers of that form.
    const qint64 pages = (total + perPage - 1) / perPage;
    // The page count is rounded up: 41 sessions at 20 a page give 60 / 20 = 3 pages. With no
    // sessions it is 0 while page stays at 1, and a page past the end returns empty items with the
    // same totals.
    return ApiReply::ok({{"items", items},
                         {"pagination", QJsonObject{{"total", total}, {"page", page}, {"per_page", perPage},
                                                    {"pages", pages}, {"total_pages", pages}}}});
}

ApiReply detail(BackendContext& ctx, const Identity& who, const ApiRequest& req) {
    const qint64 id = wire::integer(req.queryValue(QStringLiteral("id")));
    const auto session = pos::sessionRecord(ctx, who.enterpriseId, id);
    // The session is fetched by id without sessionFilter, so the own-sessions rule has to be
    // applied again here. A session of another employee gets the same answer as one that does not
    // exist.
    if (!session || (!who.can(QStringLiteral("reports.view")) && session->value("employee_id").toInteger() != who.userId))
        return replies::notFound(QStringLiteral("Session de caisse introuvable"));
    QJsonArray sales;
    double sum = 0, cash = 0, card = 0;
    // The payments are summed in subqueries rather than joined, so a sale stays one row however
    // many payments it has: 20 in cash and 30 by card give one row with cash_net 20 and card 30.
    // COALESCE turns a sale without payments into 0. The amount and the condition for counting a
    // sale come from salefigures.
    for (const QJsonValue& v : TenantScope(ctx.db, who).rows(QStringLiteral("SELECT s.id, s.number AS sale_number, s.created_at AS sold_at, %1 AS total, s.status, "
                                                          "s.amount_tendered AS amount_paid, s.change_amount, s.payment_method, "
                                                          "s.payment_status, (SELECT COALESCE(SUM(p.amount), 0) FROM sale_payments p "
                                                          "WHERE p.sale_id = s.id AND p.method = 'cash') AS cash_net, "
                                                          "(SELECT COALESCE(SUM(p.amount), 0) FROM sale_payments p WHERE "
                                                          "p.sale_id = s.id AND p.method = 'card') AS card FROM sales s WHERE "
                                                          "s.pos_session_id = ? AND s.enterprise_id = {tenant} AND %2 "
                                                          "ORDER BY s.created_at DESC, s.id DESC").arg(salefigures::net(), salefigures::counted()),
                                           {id})) {
        QJsonObject s = v.toObject();
        sum += s.value("total").toDouble();
        cash += s.value("cash_net").toDouble();
        card += s.value("card").toDouble();
        // The card amount is needed only for the sum above and is not sent with the individual
        // sale.
        s.remove("card");
        s.insert("is_off_shop", false);
        s.insert("scope_label", session->value("shop_name"));
        sales.append(s);
    }
    // Payments by other methods are part of total but of neither cash nor card, so those two need
    // not add up to it. The keys cash and cash_net carry the same figure, while cash_refunds is
    // taken from the session record.
    return ApiReply::ok({{"session", *session},
                         {"sales", sales},
                         {"sales_summary", QJsonObject{{"total", money(sum)}, {"cash", money(cash)}, {"card", money(card)},
                                                       {"cash_net", money(cash)}, {"cash_refunds", session->value("cash_refunds")},
                                                       {"off_shop_count", 0}}}});
}

// Checks the employee and the pos.access right first, then the HTTP method, then the action, so a
// caller without access gets that failure whatever was asked. The three handlers rely on this and
// receive an identity already established.
ApiReply cashRegister(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("pos.access"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    const QString action = req.queryValue(QStringLiteral("action"));
    if (action == u"overview") return overview(ctx, *who, req);
    if (action == u"list") return list(ctx, *who, req);
    if (action == u"detail") return detail(ctx, *who, req);
    return replies::invalid(QStringLiteral("Action inconnue"));
}

// ---- Receipt

QString amount(double v, const QString& symbol) {
    // Writes two decimals with a comma and no thousands separator, so 1234.5 becomes 1234,50. The
    // no-break space keeps the symbol on the same line as the figure. The result goes into the
    // HTML as it is, so the symbol must already be escaped.
    return QString::number(v, 'f', 2).replace(u'.', u',') + QChar(0x00A0) + symbol;
}

// Whole quantities lose their decimals and others get three: 2.0 gives 2, and 1.25 gives 1.250.
QString qtyText(double q) {
    return q == static_cast<qint64>(q) ? QString::number(static_cast<qint64>(q)) : QString::number(q, 'f', 3);
}

// The receipt of a completed sale, in the layout of the enterprise's receipt
// settings, with the class names the client's receipt printer reads.
ApiReply receipt(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    const qint64 eid = who->enterpriseId;
    // The shop is an inner join, so a sale needs one to be found, while the left joins keep a sale
    // that has no cashier or no customer. TRIM and COALESCE leave an empty customer name in that
    // case, which later drops the customer row.
    const auto sale = TenantScope(ctx.db, *who).row(QStringLiteral("SELECT s.id, s.number, s.subtotal, s.tax_amount, s.total, s.amount_paid, "
                                                "s.amount_tendered, s.change_amount, s.discount_amount, s.payment_method, "
                                                "s.status, s.created_at, sh.name AS shop_name, sh.address AS shop_address, "
                                                "sh.city AS shop_city, sh.phone AS shop_phone, e.first_name AS cashier, "
                                                "TRIM(COALESCE(c.first_name, '') || ' ' || COALESCE(c.last_name, '')) AS customer "
                                                "FROM sales s JOIN shops sh ON sh.id = s.shop_id "
                                                "LEFT JOIN employees e ON e.id = s.employee_id AND e.enterprise_id = s.enterprise_id "
                                                "LEFT JOIN customers c ON c.id = s.customer_id AND c.enterprise_id = s.enterprise_id "
                                                "WHERE s.id = ? AND s.enterprise_id = {tenant}"),
                                 {wire::integer(req.queryValue(QStringLiteral("sale_id")))});
    // Only the pending status is refused, with the same answer as an unknown id; a sale in any
    // other status gets its receipt.
    if (!sale || sale->value("status").toString() == u"pending") return replies::notFound(QStringLiteral("Vente introuvable"));
    const auto e = ctx.db.row(QStringLiteral("SELECT name, legal_name, phone, email, website, tax_number, receipt_settings, "
                                             "tax_settings FROM enterprises WHERE id = ?"),
                              {eid});
    // Both settings are JSON kept as text. Empty or unreadable text gives an empty object, and the
    // defaults then apply: a thermal ticket 80 mm wide, optional header lines off and tax rows on.
    const QJsonObject r = QJsonDocument::fromJson(e->value("receipt_settings").toString().toUtf8()).object();
    const QJsonObject taxes = QJsonDocument::fromJson(e->value("tax_settings").toString().toUtf8()).object();
    const QString lang = req.queryValue(QStringLiteral("lang"));
    // The comparison is exact, so every value other than en or tr, EN included, gives French.
    const bool en = lang == u"en", tr = lang == u"tr";
    // Takes the texts in the order French, English, Turkish. They are UTF-8 literals placed in the
    // HTML unescaped, so a new label must not contain markup characters.
    const auto t = [&](const char* fr, const char* enText, const char* trText) {
        return QString::fromUtf8(en ? enText : tr ? trText : fr);
    };
    const QString symbol = pos::currencySymbol(ctx, eid).toHtmlEscaped();
    const auto esc = [](const QJsonValue& v) { return v.toVariant().toString().toHtmlEscaped(); };
    // Anything but a4 prints as a ticket. The A4 layout is 190 mm wide; a ticket's width_mm is
    // held between 48 and 80, so 58 stays 58, 30 becomes 48 and 100 becomes 80.
    const bool a4 = r.value("format").toString() == u"a4";
    // Inserts both arguments untouched, so callers must escape stored text before passing it.
    const auto row = [](const QString& label, const QString& value) {
        return QStringLiteral("<div class=\"row\"><span>%1</span><span>%2</span></div>").arg(label, value);
    };

    // Shaped like the service's receipts: a format marker, a style sheet laying
    // each label/value row out as a flex line, a "receipt" ticket or an A4
    // "page" with its document badge.
    QString h = QStringLiteral("<!DOCTYPE html><html lang=\"%1\"><head><meta charset=\"utf-8\">"
                               "<meta name=\"corvanta-receipt-format\" content=\"%3\"><title>%2</title><style>"
                               "body{font-family:sans-serif;margin:0;color:#111}.%3-doc{width:%4mm;margin:0 auto;padding:4mm}"
                               ".center{text-align:center}.title{text-align:center;font-weight:700;font-size:1.2em}"
                               ".muted{color:#555}.row{display:flex;justify-content:space-between;gap:8px}"
                               ".grand{font-size:1.15em;border-top:1px dashed #999;padding-top:2px}"
                               "table.items{width:100%;border-collapse:collapse}.qty,.total{text-align:right}"
                               ".doc-badge{border:1px solid #333;border-radius:4px;padding:1px 6px}"
                               "</style></head><body>")
                    .arg(en ? QStringLiteral("en") : tr ? QStringLiteral("tr") : QStringLiteral("fr"), esc(sale->value("number")),
                         a4 ? QStringLiteral("a4") : QStringLiteral("thermal"))
                    .arg(a4 ? 190 : qBound(48, r.value("width_mm").toInt(80), 80));
    // Opens two nested elements that stay open until the last append. The inner class has to match
    // the one the style sheet above builds from the same format, or the width is lost.
    h += QStringLiteral("<div class=\"%1\" data-cv-layout=\"%2\"><div class=\"%3-doc\">")
             .arg(a4 ? QStringLiteral("page") : QStringLiteral("receipt"),
                  a4 ? QStringLiteral("a4_header") : QStringLiteral("ticket_center"),
                  a4 ? QStringLiteral("a4") : QStringLiteral("thermal"));
    h += QStringLiteral("<div class=\"title\">%1</div>").arg(esc(e->value("name")));
    if (a4) h += QStringLiteral("<div class=\"center\"><span class=\"doc-badge\">%1</span></div>").arg(esc(sale->value("number")));
    // The show_ switches read as false when absent, so each of these header lines appears only if
    // the settings turn it on.
    if (r.value("show_legal_name").toBool()) h += QStringLiteral("<div class=\"center muted\">%1</div>").arg(esc(e->value("legal_name")));
    h += QStringLiteral("<div class=\"center muted\">%1</div>").arg(esc(sale->value("shop_name")));
    // Trimming the joined text avoids a stray space when either part is missing, and leaves
    // nothing to print when both are.
    const QString address = (sale->value("shop_address").toString() + u' ' + sale->value("shop_city").toString()).trimmed();
    if (!address.isEmpty()) h += QStringLiteral("<div class=\"center muted\">%1</div>").arg(address.toHtmlEscaped());
    // The phone number is the shop's, while the email, website and tax number belong to the
    // enterprise.
    if (r.value("show_phone").toBool()) h += QStringLiteral("<div class=\"center muted\">%1</div>").arg(esc(sale->value("shop_phone")));
    if (r.value("show_email").toBool()) h += QStringLiteral("<div class=\"center muted\">%1</div>").arg(esc(e->value("email")));
    if (r.value("show_website").toBool()) h += QStringLiteral("<div class=\"center muted\">%1</div>").arg(esc(e->value("website")));
    if (r.value("show_tax_number").toBool())
        h += QStringLiteral("<div class=\"center muted\">%1 %2</div>").arg(t("N° TVA", "VAT no.", "Vergi no."), esc(e->value("tax_number")));
    // If the stored time cannot be parsed, the date row is still printed, with an empty value.
    const QDateTime when = QDateTime::fromString(sale->value("created_at").toString(), Qt::ISODate);
    h += QStringLiteral("<div class=\"meta\">%1</div>").arg(esc(sale->value("number")));
    h += row(t("Ticket", "Receipt", "Fiş"), esc(sale->value("number")));
    h += row(t("Date", "Date", "Tarih"), when.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    h += row(t("Caissier", "Cashier", "Kasiyer"), esc(sale->value("cashier")));
    if (!sale->value("customer").toString().isEmpty()) h += row(t("Client", "Customer", "Müşteri"), esc(sale->value("customer")));
    h += QStringLiteral("<table class=\"items\"><thead><tr><th>%1</th><th class=\"qty\">%2</th><th class=\"total\">%3</th>"
                        "</tr></thead><tbody>")
             .arg(t("Article", "Item", "Ürün"), t("Qté", "Qty", "Adet"), t("Total", "Total", "Toplam"));
    // The name is read from the sale line itself, not from a product table, and the lines keep the
    // order of their ids.
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral("SELECT product_name, quantity, line_total FROM sale_items WHERE sale_id = ? "
                                                          "ORDER BY id"),
                                           {sale->value("id").toInteger()})) {
        const QJsonObject i = v.toObject();
        h += QStringLiteral("<tr><td>%1</td><td class=\"qty\">%2</td><td class=\"total\">%3</td></tr>")
                 .arg(esc(i.value("product_name")), qtyText(i.value("quantity").toDouble()),
                      amount(i.value("line_total").toDouble(), symbol));
    }
    h += QStringLiteral("</tbody></table><div class=\"total-box\">");
    const double discount = sale->value("discount_amount").toDouble();
    if (discount > 0) h += row(t("Remise", "Discount", "İndirim"), QStringLiteral("-") + amount(discount, symbol));
    // Tax rows are on unless the settings turn them off, and are left out when there is no tax.
    // The total includes the tax, so the net is found by subtraction: 120 with 20 of tax shows
    // 100, then 20.
    if (taxes.value("show_tax_on_receipt").toBool(true) && sale->value("tax_amount").toDouble() > 0) {
        h += row(t("Sous-total HT", "Subtotal excl. tax", "Ara toplam (KDV hariç)"),
                 amount(sale->value("total").toDouble() - sale->value("tax_amount").toDouble(), symbol));
        h += row(t("TVA", "Tax", "KDV"), amount(sale->value("tax_amount").toDouble(), symbol));
    }
    h += QStringLiteral("<div class=\"row grand\"><strong>%1</strong><strong>%2</strong></div>")
             .arg(t("TOTAL", "TOTAL", "TOPLAM"), amount(sale->value("total").toDouble(), symbol));
    // This is the money handed over, a different column from amount_paid, which the amount due
    // below is worked out from.
    h += row(t("Reçu", "Received", "Alınan"), amount(sale->value("amount_tendered").toDouble(), symbol));
    // A split payment says how it was split, one method a row.
    const QJsonArray parts = ctx.db.rows(QStringLiteral("SELECT method, amount FROM sale_payments WHERE sale_id = ? ORDER BY id"),
                                         {sale->value("id").toInteger()});
    // A sale with a single payment gets no breakdown, since the received row already covers it.
    if (parts.size() > 1) {
        for (const QJsonValue& v : parts) {
            const QJsonObject p = v.toObject();
            const QString m = p.value("method").toString();
            // Cheques and customer accounts are each recognised under two spellings. A method not
            // listed is printed under its stored name, which is why only that branch needs
            // escaping.
            const QString label = m == u"cash"            ? t("Espèces", "Cash", "Nakit")
                                  : m == u"card"          ? t("Carte", "Card", "Kart")
                                  : m == u"mobile_money"  ? t("Mobile money", "Mobile money", "Mobil para")
                                  : m == u"bank_transfer" ? t("Virement", "Bank transfer", "Havale")
                                  : m == u"cheque" || m == u"check" ? t("Chèque", "Cheque", "Çek")
                                  : m == u"credit" || m == u"account" ? t("Compte client", "Customer account", "Müşteri hesabı")
                                                                      : m.toHtmlEscaped();
            h += row(QStringLiteral("  ") + label, amount(p.value("amount").toDouble(), symbol));
        }
    }
    if (sale->value("change_amount").toDouble() > 0)
        h += row(t("Rendu", "Change", "Para üstü"), amount(sale->value("change_amount").toDouble(), symbol));
    // A total of 50 with 30 paid shows 20 due. The half-cent margin stops a rounding remainder
    // from printing as a debt of 0,00 or 0,01, and an overpaid sale gives a negative figure and no
    // row.
    const double due = sale->value("total").toDouble() - sale->value("amount_paid").toDouble();
    if (due > 0.005) h += row(t("Reste dû", "Amount due", "Kalan borç"), amount(due, symbol));
    h += QStringLiteral("</div>");
    // Trimmed first, so a message of only spaces does not leave an empty block at the foot.
    if (const QString footer = r.value("footer_message").toString().trimmed(); !footer.isEmpty())
        h += QStringLiteral("<div class=\"foot\">%1</div>").arg(footer.toHtmlEscaped());
    if (const QString signature = r.value("signature_text").toString().trimmed(); !signature.isEmpty())
        h += QStringLiteral("<div class=\"signature\">%1</div>").arg(signature.toHtmlEscaped());
    if (r.value("show_qr").toBool()) {
        if (const QString caption = r.value("qr_caption").toString().trimmed(); !caption.isEmpty())
            h += QStringLiteral("<div class=\"qr-caption\">%1</div>").arg(caption.toHtmlEscaped());
        h += QStringLiteral("<div class=\"qr-number\">%1</div>").arg(esc(sale->value("number")));
    }
    // Closes the two elements opened at the start of the body; a wrapper added there needs its
    // closing tag here.
    h += QStringLiteral("</div></div></body></html>");
    ApiReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = h.toUtf8();
    return reply;
}


} // namespace

// The one function here visible outside, and so the way the handlers above become reachable. Both
// are stored under their route name and share the signature taking the context and the request.
void registerRegisterRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("pos-cash-register"), cashRegister);
    ctx.route(QStringLiteral("pos-receipt"), receipt);
}
