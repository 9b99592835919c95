// The home dashboard ("dashboard"), the reports screen's figures and charts
// ("rapports", "rapports-charts") and the printable reports: "rapports-report" answers a PDF, "rapports-report-html"
// the same report as an HTML page. Two types with the tenant's real figures:
// the register sessions ("pos_sessions") and the sales per day
// ("sales_summary"), for a period and a shop, within the caller's enterprise
// and the shops the caller may see.
#include "backend_context.h"
#include "list_figures.h"
#include "place_figures.h"
#include "pos_shared.h"
#include "alert_figures.h"
#include "sale_figures.h"
#include "report_pdf.h"
#include "tenant_scope.h"

#include <QDate>
#include <algorithm>
#include <QJsonArray>

namespace {

// One line of a report, already formatted as text. The cells must stand in the same order and
// number as the table's headers, because the HTML page lays them out by position.
struct ReportRow {
    QStringList cells;
    // The PDF prints these as lines indented by four spaces, the HTML page as muted rows below the
    // row they belong to.
    QStringList detail; // extra lines under the row (text form only)
};

// The form both report types are brought to, so that one PDF writer and one HTML writer serve them
// all. The report builders fill everything except the enterprise name, which buildReport adds at
// the end.
struct ReportTable {
    QString title;
    QString period;
    QString enterprise;
    QStringList headers;
    QList<ReportRow> rows;
    QString summary;
};

// The period and shop of the request, limited to the shops the caller may see.
struct ReportScope {
    // A run of conditions that each start with " AND ", to be appended to a WHERE that already
    // holds a condition. The values in binds follow the order of its question marks, so both must
    // be extended together.
    QString where;
    QVariantList binds;
    // The dates as they were understood, in ISO form, for the period line of the report. They stay
    // empty when the request gives no valid date on that side.
    QString from;
    QString to;
};

// Turns date_from, date_to and shop_id into SQL conditions. The column names are spliced into the
// text, so they must be constants of the code and never request input. With date_from=2024-03-01
// and shop_id=5 the sessions report gets " AND date(ps.opened_at) >= ? AND ps.shop_id = ?" with
// the binds "2024-03-01" and 5. The result is empty only when the shop asked for is not among the
// caller's shops.
std::optional<ReportScope> reportScope(TenantScope& scope, const ApiRequest& req, const QString& dateColumn,
                                       const QString& shopColumn) {
    ReportScope s;
    const auto text = [&](const char* key) { return req.queryValue(QString::fromLatin1(key)).trimmed(); };
    if (const QDate from = QDate::fromString(text("date_from"), Qt::ISODate); from.isValid()) {
        // date() drops the time of day, so both bounds include their whole day. A date that does
        // not parse adds no condition and leaves that side of the period open.
        s.where += QStringLiteral(" AND date(%1) >= ?").arg(dateColumn);
        s.binds << from.toString(Qt::ISODate);
        s.from = from.toString(Qt::ISODate);
    }
    if (const QDate to = QDate::fromString(text("date_to"), Qt::ISODate); to.isValid()) {
        s.where += QStringLiteral(" AND date(%1) <= ?").arg(dateColumn);
        s.binds << to.toString(Qt::ISODate);
        s.to = to.toString(Qt::ISODate);
    }
    const QList<qint64> allowed = scope.allowedShops();
    // Without a shop_id above 0 the report covers every shop the caller may see, through the list
    // below. A shop that is not allowed ends the whole request instead of giving an empty report.
    if (const qint64 shop = wire::integer(text("shop_id")); shop > 0) {
        if (!allowed.contains(shop)) return std::nullopt;
        s.where += QStringLiteral(" AND %1 = ?").arg(shopColumn);
        s.binds << shop;
    } else {
        QStringList ids;
        for (qint64 id : allowed) ids << QString::number(id);
        // The ids are integers, so they can go into the text directly. With no allowed shop the
        // list becomes (0), which keeps the condition in force instead of opening the query to all
        // shops.
        s.where += QStringLiteral(" AND %1 IN (%2)").arg(shopColumn, ids.isEmpty() ? QStringLiteral("0") : ids.join(u','));
    }
    return s;
}

// The report's language (the `lang` query: "en", "tr", else "fr"), for its
// texts and its amounts' decimal sign.
thread_local QString reportLang = QStringLiteral("fr");
// Picks the text by reportLang, which buildReport sets before any table is built. The variable is
// per thread and keeps its last value, so code that reaches this by another path gets the language
// of the previous report on that thread.
QString L(const char* fr, const char* en, const char* tr) {
    return QString::fromUtf8(reportLang == u"en" ? en : reportLang == u"tr" ? tr : fr);
}

// Two decimals and no grouping of thousands: 1234.5 becomes "1234,50 €" in French or Turkish and
// "1234.50 €" in English. The result is for display only and is not parsed back.
QString reportMoney(double v, const QString& symbol) {
    QString n = QString::number(v, 'f', 2);
    if (reportLang != u"en") n.replace(u'.', u',');
    return n + u' ' + symbol;
}

// An open side shows as an ellipsis, so a request with only date_from=2024-03-01 reads "Period:
// 2024-03-01 - …" in English.
QString reportPeriod(const ReportScope& s) {
    return L("Période : %1 - %2", "Period: %1 - %2", "Dönem: %1 - %2")
        .arg(s.from.isEmpty() ? QStringLiteral("…") : s.from, s.to.isEmpty() ? QStringLiteral("…") : s.to);
}

// Reads the ids of the matching sessions first, then each session's full record through
// pos::sessionRecord, which supplies the sales and cash figures instead of SQL written here. An
// empty result means that the shop was refused; a period without sessions still gives a table,
// with no rows.
std::optional<ReportTable> sessionsReport(BackendContext& ctx, const Identity& who, const ApiRequest& req) {
    TenantScope scope(ctx.db, who);
    auto s = reportScope(scope, req, QStringLiteral("ps.opened_at"), QStringLiteral("ps.shop_id"));
    if (!s) return std::nullopt;
    // Without the reports right an employee reviews only the sessions of their own till.
    if (!who.can(QStringLiteral("reports.view"))) {
        // Appended after the period and shop conditions, with its bind also last, so that the
        // question marks and the values stay in step.
        s->where += QStringLiteral(" AND ps.employee_id = ?");
        s->binds << who.userId;
    }
    const QString symbol = pos::currencySymbol(ctx, who.enterpriseId);
    ReportTable t;
    t.title = L("Sessions de caisse", "Register sessions", "Kasa oturumları");
    // Eight headers, matched by position with the eight cells built for each session below. A
    // column added here needs its cell at the same place.
    t.headers = {L("Session", "Session", "Oturum"), L("Boutique", "Shop", "Mağaza"), L("Caissier", "Cashier", "Kasiyer"),
                 L("Statut", "Status", "Durum"), L("Ouverture", "Opened", "Açılış"), L("Fond", "Float", "Kasa avansı"),
                 L("Ventes", "Sales", "Satışlar"), L("Écart", "Difference", "Fark")};
    double total = 0;
    // Newest session first; the id settles the order of sessions opened at the same moment.
    const QJsonArray ids = scope.rows(QStringLiteral("SELECT ps.id FROM pos_sessions ps WHERE ps.enterprise_id = {tenant}") +
                                          s->where + QStringLiteral(" ORDER BY ps.opened_at DESC, ps.id DESC"),
                                      s->binds);
    for (const QJsonValue& v : ids) {
        const auto r = pos::sessionRecord(ctx, who.enterpriseId, v.toObject().value("id").toInteger());
        // A session whose record cannot be read is skipped before anything is added, so it counts
        // neither in the total nor in the number of sessions of the summary.
        if (!r) continue;
        const bool open = r->value("status").toString() == u"open";
        // Open sessions add their sales too, so the summary's amount is the sum of the sales
        // column as it is shown.
        total += r->value("total_sales").toDouble();
        ReportRow row;
        // The sales cell joins amount and count, such as "120,00 € (4)". An open session shows a
        // dash for the difference, and the T of the ISO time becomes a space for reading.
        row.cells = {QStringLiteral("#%1").arg(r->value("id").toInteger()), r->value("shop_name").toString(),
                     r->value("employee_name").toString(), open ? L("ouverte", "open", "açık") : L("clôturée", "closed", "kapalı"),
                     r->value("opened_at").toString().replace(u'T', u' '), reportMoney(r->value("opening_cash").toDouble(), symbol),
                     QStringLiteral("%1 (%2)").arg(reportMoney(r->value("total_sales").toDouble(), symbol))
                         .arg(r->value("total_sales_count").toInteger()),
                     open ? QStringLiteral("—") : reportMoney(r->value("cash_difference").toDouble(), symbol)};
        // Only a closed session has a closing time and a counted amount to set against the
        // expected one, so an open session gets no detail line.
        if (!open)
            row.detail << L("Clôture %1  attendu %2  compté %3", "Closed %1  expected %2  counted %3",
                            "Kapanış %1  beklenen %2  sayılan %3")
                              .arg(r->value("closed_at").toString().replace(u'T', u' '),
                                   reportMoney(r->value("expected_cash").toDouble(), symbol),
                                   reportMoney(r->value("closing_cash").toDouble(), symbol));
        t.rows << row;
    }
    t.summary = L("%1 session(s), ventes %2", "%1 session(s), sales %2", "%1 oturum, satışlar %2")
                    .arg(t.rows.size())
                    .arg(reportMoney(total, symbol));
    t.period = reportPeriod(*s);
    return t;
}

// Either of the two rights is enough here. Lacking both and asking for a shop that is not allowed
// both give an empty result, which buildReport answers as forbidden.
std::optional<ReportTable> salesReport(BackendContext& ctx, const Identity& who, const ApiRequest& req) {
    if (!who.can(QStringLiteral("reports.view")) && !who.can(QStringLiteral("sales.view"))) return std::nullopt;
    TenantScope scope(ctx.db, who);
    const auto s = reportScope(scope, req, QStringLiteral("s.created_at"), QStringLiteral("s.shop_id"));
    if (!s) return std::nullopt;
    const QString symbol = pos::currencySymbol(ctx, who.enterpriseId);
    ReportTable t;
    t.title = L("Ventes par jour", "Sales by day", "Günlük satışlar");
    t.headers = {L("Jour", "Day", "Gün"), L("Ventes", "Sales", "Satışlar"), L("HT", "Excl. tax", "KDV hariç"),
                 L("TVA", "VAT", "KDV"), L("TTC", "Incl. tax", "KDV dahil"), L("Encaissé", "Collected", "Tahsil edilen")};
    // One row per day that has completed sales; days without any are absent rather than shown as
    // zero. The sums are those recorded on the sales themselves, and returns are not read here.
    // The scope's conditions follow the status test, which is why they may start with AND.
    const QJsonArray days = scope.rows(
        QStringLiteral("SELECT date(s.created_at) AS day, COUNT(*) AS n, SUM(s.subtotal) AS ht, SUM(s.tax_amount) AS tva, "
                       "SUM(s.total) AS ttc, SUM(s.amount_paid) AS paid FROM sales s WHERE s.enterprise_id = {tenant} "
                       "AND s.status = 'completed'") +
            s->where + QStringLiteral(" GROUP BY date(s.created_at) ORDER BY day DESC"),
        s->binds);
    // The summary is added up from the day rows instead of being queried again, so it always
    // agrees with the table printed above it.
    double total = 0;
    qint64 count = 0;
    for (const QJsonValue& v : days) {
        const QJsonObject d = v.toObject();
        total += d.value("ttc").toDouble();
        count += d.value("n").toInteger();
        // The six cells follow the six headers. The empty braces at the end are the detail, which
        // this report does not use.
        t.rows << ReportRow{{d.value("day").toString(), QString::number(d.value("n").toInteger()),
                             reportMoney(d.value("ht").toDouble(), symbol), reportMoney(d.value("tva").toDouble(), symbol),
                             reportMoney(d.value("ttc").toDouble(), symbol), reportMoney(d.value("paid").toDouble(), symbol)},
                            {}};
    }
    t.summary = L("%1 vente(s), total %2", "%1 sale(s), total %2", "%1 satış, toplam %2").arg(count).arg(reportMoney(total, symbol));
    t.period = reportPeriod(*s);
    return t;
}

// Writes the enterprise, title and period, a blank line, the rows, another blank line and the
// summary. The cells are joined by two spaces without column alignment, and the headers appear
// only in the HTML form. Splitting into pages is left to reportTextPdf.
QByteArray reportPdf(const ReportTable& t) {
    QStringList lines{t.enterprise, t.title, t.period, QString()};
    for (const ReportRow& r : t.rows) {
        lines << r.cells.join(QStringLiteral("  "));
        for (const QString& d : r.detail) lines << QStringLiteral("    ") + d;
    }
    lines << QString() << t.summary;
    return reportTextPdf(lines);
}

QByteArray reportHtml(const ReportTable& t) {
    // The texts are all given to a single arg call, which replaces the markers in one pass, so a
    // name that itself contains "%2" is not expanded again. The 100% in the style stays as it is
    // because no digit follows the sign. Title, enterprise and period are escaped because names
    // may hold characters such as < or &.
    QString h = QStringLiteral(
                    "<!DOCTYPE html><html lang=\"%4\"><head><meta charset=\"UTF-8\"><title>%1</title><style>"
                    "body{font-family:Helvetica,Arial,sans-serif;color:#0f172a;font-size:12px;}h1{font-size:18px;margin:0;}"
                    ".muted{color:#64748b;}table{width:100%;border-collapse:collapse;margin-top:12px;}"
                    "th{text-align:left;border-bottom:2px solid #4f46e5;color:#4f46e5;}td{border-bottom:1px solid #e2e8f0;padding:4px 2px;}"
                    ".total{font-weight:700;margin-top:12px;}</style></head><body><div class=\"page\">"
                    "<p class=\"muted\">%2</p><h1>%1</h1><p class=\"muted\">%3</p><table><thead><tr>")
                    .arg(t.title.toHtmlEscaped(), t.enterprise.toHtmlEscaped(), t.period.toHtmlEscaped(), reportLang);
    for (const QString& c : t.headers) h += QStringLiteral("<th>%1</th>").arg(c.toHtmlEscaped());
    h += QStringLiteral("</tr></thead><tbody>");
    for (const ReportRow& r : t.rows) {
        h += QStringLiteral("<tr>");
        for (const QString& c : r.cells) h += QStringLiteral("<td>%1</td>").arg(c.toHtmlEscaped());
        h += QStringLiteral("</tr>");
        // The first cell stays empty so that the detail sits under the second column, and the
        // other cell spans the rest: with the eight session headers it spans 7.
        for (const QString& d : r.detail)
            h += QStringLiteral("<tr><td></td><td class=\"muted\" colspan=\"%1\">%2</td></tr>")
                     .arg(t.headers.size() - 1)
                     .arg(d.toHtmlEscaped());
    }
    // With no rows the table keeps its headers and shows one cell across all columns, so the page
    // does not look cut short.
    if (t.rows.isEmpty())
        h += QStringLiteral("<tr><td colspan=\"%1\" class=\"muted\">%2</td></tr>")
                 .arg(t.headers.size())
                 .arg(L("Aucune donnée pour cette période", "No data for this period", "Bu dönem için veri yok"));
    h += QStringLiteral("</tbody></table><p class=\"total\">%1</p></div></body></html>").arg(t.summary.toHtmlEscaped());
    return h.toUtf8();
}

// Chooses the builder by the type query and completes its table. When the result is empty,
// *failure holds the reply to send: not found for an unknown type, forbidden for a builder's
// refusal. On success *failure is left alone.
std::optional<ReportTable> buildReport(BackendContext& ctx, const Identity& who, const ApiRequest& req, ApiReply* failure) {
    const QString type = req.queryValue(QStringLiteral("type"));
    // Must come before the builders run, since titles, headers, amounts and the period are turned
    // into text while the table is being built.
    reportLang = documentLanguage(req.queryValue(QStringLiteral("lang")));
    std::optional<ReportTable> t;
    if (type == u"pos_sessions") t = sessionsReport(ctx, who, req);
    else if (type == u"sales_summary") t = salesReport(ctx, who, req);
    else {
        *failure = replies::notFound(QStringLiteral("Rapport inconnu"));
        return std::nullopt;
    }
    if (!t) {
        *failure = replies::forbidden();
        return std::nullopt;
    }
    // Common to both types, so it is read once here, by the enterprise of the signed-in employee
    // and not by anything in the request.
    t->enterprise = ctx.db.scalar(QStringLiteral("SELECT name FROM enterprises WHERE id = ?"), {who.enterpriseId}).toString();
    return t;
}

// The employee is checked before the method, so a caller without access gets that failure whatever
// method was used. The right asked for here only opens the route; the builders then apply the
// narrower rights on reports, sales and own sessions.
ApiReply pdfReport(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("pos.access"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    const auto t = buildReport(ctx, *who, req, &failure);
    if (!t) return failure;
    ApiReply reply;
    reply.contentType = "application/pdf";
    reply.body = reportPdf(*t);
    return reply;
}

// Takes the same checks and the same table as the PDF route and differs only in the writer and the
// content type, so both forms of a report show the same figures. A change of access in one belongs
// in the other as well.
ApiReply htmlReport(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("pos.access"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    const auto t = buildReport(ctx, *who, req, &failure);
    if (!t) return failure;
    ApiReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = reportHtml(*t);
    return reply;
}

} // namespace

// ---------------------------------------------------------------- figures
// The dashboard, the report's figures and its charts, computed from the
// enterprise's own tables. Tables that arrive with later work (invoices,
// expenses) are read only once they exist.
namespace {

// Asks SQLite's own schema table. Only real tables count, so a view of the same name gives false.
bool figuresTableExists(BackendContext& ctx, const QString& table) {
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
               .toLongLong() > 0;
}

bool figuresHasColumn(BackendContext& ctx, const QString& table, const QString& column) {
    return ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = ?"), {table, column})
               .toLongLong() > 0;
}

// The caller's shops as the inside of an IN (...) list, such as "3,7". Without any shop it gives
// "0", for the same reason as in reportScope.
QString figuresShopList(TenantScope& scope) {
    QStringList ids;
    for (qint64 id : scope.allowedShops()) ids << QString::number(id);
    return ids.isEmpty() ? QStringLiteral("0") : ids.join(u',');
}

// Runs a query that yields one value. It goes through the TenantScope, so the SQL carries {tenant}
// where the enterprise belongs; a null value reads as 0.
double figuresNumber(TenantScope& scope, const QString& sql, const QVariantList& binds = {}) {
    return scope.scalar(sql, binds).toDouble();
}

// The form yyyy-MM-dd sorts as text in date order, which lets it serve as a bound for stored ISO
// times and as the key of a day's bucket.
QString figuresDay(const QDate& d) { return d.toString(Qt::ISODate); }

// An invoice's number column, whichever name the invoices table gives it.
QString figuresInvoiceNumberColumn(BackendContext& ctx) {
    // The result is an SQL expression, not a value: the query that uses it must name the invoices
    // table i. With neither column present, the id written as text stands in for the number.
    if (figuresHasColumn(ctx, QStringLiteral("invoices"), QStringLiteral("invoice_number"))) return QStringLiteral("i.invoice_number");
    if (figuresHasColumn(ctx, QStringLiteral("invoices"), QStringLiteral("number"))) return QStringLiteral("i.number");
    return QStringLiteral("CAST(i.id AS TEXT)");
}

// Quotes, credit notes and delivery notes share the invoices table: only invoices count.
QString figuresInvoiceTypeFilter(BackendContext& ctx) {
    // Without a type column there is nothing to tell the kinds apart, so the filter is empty. Like
    // the number column, it needs the alias i in the query.
    return figuresHasColumn(ctx, QStringLiteral("invoices"), QStringLiteral("type")) ? QStringLiteral(" AND i.type = 'invoice'") : QString();
}

// The change in percent, rounded to one decimal. From 120 to 150 it gives 25, from 300 to 100 it
// gives -66.7. With a base of 0 or less there is no meaningful percentage, so the answer is null
// and not 0.
QJsonValue figuresPercent(double now, double before) {
    if (before <= 0) return QJsonValue(QJsonValue::Null);
    return qRound64((now - before) / before * 1000) / 10.0;
}

// Gathers the whole home screen in one reply. Sales figures come from per-day totals read once,
// lists come from short limited queries, and the costlier counts are kept by the database until
// one of their tables is written. All periods start from today's date; the request brings no dates
// of its own.
ApiReply dashboardRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("dashboard.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    // Used both inside the SQL and in the key of the kept stock figures, so two employees with
    // different shops do not get each other's result.
    const QString shops = figuresShopList(scope);
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    const QDate prevStart = monthStart.addMonths(-1);
    const QString counted = QStringLiteral("WHERE s.enterprise_id = {tenant} AND %1 AND s.shop_id IN (%2)")
                                .arg(salefigures::counted(), shops);
    // Days as ranges of the ISO times ("from" up to the day after "to"), so
    // that the sales' date index finds them instead of a scan of every sale.
    const QString inDays = QStringLiteral(" AND s.created_at >= ? AND s.created_at < ?");
    // Takes the last day inclusively and returns the day after as the open upper bound. For
    // 2024-03-31 the bounds are "2024-03-31" and "2024-04-01", so a sale at 23:59 on the 31st is
    // counted and one at midnight is not.
    const auto days = [](const QDate& from, const QDate& to) { return QVariantList{figuresDay(from), figuresDay(to.addDays(1))}; };
    // The counted sales of each day from the earliest day any figure reads,
    // kept by the sales' triggers: a range's totals add a few days' rows, where
    // summing the sales themselves read every sale of two months each time.
    // Whole millionths, so a range's sum is exact whichever days it groups.
    const QDate firstDay = std::min(prevStart, today.addDays(-6));
    const QList<CountedSalesDay> byDay = countedSalesByDay(scope, scope.allowedShops(), firstDay, today);
    // Adds up the days between the two dates, both included. Days missing from byDay add nothing,
    // so a range without sales gives zeros.
    const auto ofDays = [&](const QDate& from, const QDate& to) {
        CountedSalesDay sum;
        for (const CountedSalesDay& d : byDay)
            if (d.day >= from && d.day <= to) {
                sum.count += d.count;
                sum.totalMicro += d.totalMicro;
            }
        return sum;
    };
    // The sales' totals, less what their returns refunded summed apart: the
    // returns are few, and looking them up for each sale was most of the
    // dashboard's time.
    auto revenue = [&](const QDate& from, const QDate& to) {
        // The whole-number sum is divided only at the end, so 12340000 becomes 12.34. The refunds
        // are picked by the day of the sale, through the same range condition, so a refund lowers
        // the day on which the goods were sold.
        return double(ofDays(from, to).totalMicro) / 1e6 -
               figuresNumber(scope, salefigures::refundsSummed() + counted + inDays, days(from, to));
    };
    // The number of sales is not reduced by refunds, unlike the revenue.
    auto salesCount = [&](const QDate& from, const QDate& to) { return ofDays(from, to).count; };
    const double caJour = revenue(today, today);
    const double caHier = revenue(today.addDays(-1), today.addDays(-1));
    // From the first of the month up to and including today.
    const double caMois = revenue(monthStart, today);
    // The whole previous month.
    const double caPrev = revenue(prevStart, prevStart.addMonths(1).addDays(-1));
    // Goes by the day of the payment and not of the sale, so money received this month for an
    // older sale is included. SQLite keeps the table order of a CROSS JOIN, which is what makes
    // the payments come first.
    const double collected = figuresNumber(
        // The month's payments first (their date index), each joined to its sale:
        // from the sales' side the planner would walk every sale of the enterprise.
        scope, QStringLiteral("SELECT COALESCE(SUM(p.amount), 0) FROM sale_payments p CROSS JOIN sales s ON s.id = p.sale_id "
                              "WHERE s.enterprise_id = {tenant} AND %1 AND s.shop_id IN (%2) "
                              "AND p.created_at >= ? AND p.created_at < ?")
                   .arg(salefigures::counted(), shops),
        days(monthStart, today));
    // Only positive balances are debts; leaving the others out stops one customer's credit from
    // hiding what another owes. Customers are counted for the whole enterprise, not per shop.
    const double outstanding = figuresNumber(
        scope, QStringLiteral("SELECT COALESCE(SUM(balance), 0) FROM customers WHERE enterprise_id = {tenant} AND balance > 0"));
    const qint64 debtors = qint64(
        figuresNumber(scope, QStringLiteral("SELECT COUNT(*) FROM customers WHERE enterprise_id = {tenant} AND balance > 0")));

    QJsonArray recentSales;
    // The left join keeps a sale in the list even if its shop row is missing; its shop name is
    // then null. The id settles the order of sales with the same time.
    for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT s.id, s.number AS sale_number, sh.name AS shop_name, %1 AS total, "
                                                         "s.status, s.created_at FROM sales s LEFT JOIN shops sh ON sh.id = s.shop_id "
                                                         "WHERE s.enterprise_id = {tenant} AND %2 "
                                                         "AND s.shop_id IN (%3) ORDER BY s.created_at DESC, s.id DESC LIMIT 8")
                                              .arg(salefigures::net(), salefigures::counted(), shops)))
        recentSales.append(v);
    QJsonArray recentActivity;
    // Needs both the right and the table. Otherwise the list stays empty and the reply keeps the
    // same shape.
    if (who->can(QStringLiteral("activity.view")) && figuresTableExists(ctx, QStringLiteral("activity_journal")))
        recentActivity = scope.rows(QStringLiteral("SELECT id, src, act, first_name, last_name, email, created_at FROM activity_journal "
                                                   "WHERE enterprise_id = {tenant} ORDER BY created_at DESC, id DESC LIMIT 8"));
    // The stock alerts read every product's stock: kept until the catalogue or
    // its stock is written, so that opening the dashboard costs its indexed reads.
    const bool everyShop = countsEveryShop(scope, scope.allowedShops());
    // The key holds the enterprise and the shop list because the result depends on both. The
    // second list names the tables whose writes end the kept result: a query added to this
    // function must have its tables named there, or the dashboard would go on showing old figures.
    const QJsonObject stockFigures = ctx.db.figures(
        Database::figuresKey({QStringLiteral("dashboard-stock"), QString::number(scope.enterpriseId()), shops}),
        {QStringLiteral("products"), QStringLiteral("product_stock"), QStringLiteral("customers"), QStringLiteral("shops")}, [&] {
            // Over every shop the products at or under their minimum are kept in
            // the list's order; over some shops their stock there is summed.
            const QJsonArray alerts =
                everyShop ? scope.rows(QStringLiteral("SELECT p.id, p.name, p.sku, st.quantity AS qty, p.stock_min FROM product_alert_state st "
                                                      "JOIN products p ON p.id = st.product_id WHERE st.enterprise_id = {tenant} AND st.short = 1 "
                                                      "ORDER BY st.quantity ASC, st.name LIMIT 10"))
                          : scope.rows(QStringLiteral("SELECT p.id, p.name, p.sku, %1 AS qty, p.stock_min FROM products p WHERE "
                                                      "p.enterprise_id = {tenant} AND p.is_active = 1 AND %1 <= p.stock_min "
                                                      "ORDER BY qty ASC, p.name LIMIT 10")
                                           .arg(QStringLiteral("(SELECT COALESCE(SUM(ps.quantity), 0) FROM product_stock ps WHERE "
                                                               "ps.product_id = p.id AND ps.shop_id IN (%1))")
                                                    .arg(shops)));
            // The active products and the customers as the lists keep them.
            return QJsonObject{{"alerts", alerts},
                               {"products", placeFigures(scope, 0).products},
                               {"customers", customerListFigures(scope).value("total").toInteger()}};
        });
    const QJsonArray stockAlerts = stockFigures.value("alerts").toArray();
    // Lots that still hold stock and expire on or before the limit. There is no lower bound, so
    // lots already past their date are listed too, first in the order. A lot without an expiry
    // date does not match, since comparing null is never true.
    const QString expiryWhere = QStringLiteral("FROM product_lots l JOIN products p ON p.id = l.product_id AND p.enterprise_id = {tenant} "
                                               "WHERE l.enterprise_id = {tenant} AND l.quantity > 0 AND l.shop_id IN (%1) "
                                               "AND l.expiry_date <= ?")
                                    .arg(shops);
    // Thirty days ahead, the last day included: on 10 May 2024 the limit is 2024-06-09.
    const QString expiryLimit = figuresDay(today.addDays(30));
    const QJsonArray expiryAlerts = scope.rows(QStringLiteral("SELECT l.id, l.product_id, p.name AS product_name, l.lot_number, "
                                                              "l.expiry_date ") +
                                                   expiryWhere + QStringLiteral(" ORDER BY l.expiry_date LIMIT 10"),
                                               {expiryLimit});
    // The largest debts first, and the id for equal ones so that the list does not change order
    // between two calls.
    const QJsonArray customerDebts = scope.rows(QStringLiteral("SELECT id, first_name, last_name, phone, balance FROM customers "
                                                               "WHERE enterprise_id = {tenant} AND balance > 0 "
                                                               "ORDER BY balance DESC, id LIMIT 8"));
    // Both stay empty or zero while the invoices table does not exist.
    QJsonArray overdue;
    qint64 unpaidInvoices = 0;
    if (figuresTableExists(ctx, QStringLiteral("invoices"))) {
        // Shared by the count and the list, so both follow the same rule. The margin of 0.009
        // ignores the tiny remainders of floating-point subtraction while a single missing cent
        // still counts: 100.00 less 99.99 leaves about 0.01 and passes.
        const QString open = QStringLiteral("FROM invoices i WHERE i.enterprise_id = {tenant} AND i.status NOT IN "
                                            "('paid', 'cancelled', 'draft') AND i.total - i.amount_paid > 0.009") +
                             figuresInvoiceTypeFilter(ctx);
        // The key has no shop list because the condition covers the invoices of the whole
        // enterprise, so the count is the same for each of its employees.
        unpaidInvoices = ctx.db
                             .figures(Database::figuresKey({QStringLiteral("dashboard-unpaid"), QString::number(scope.enterpriseId())}),
                                      {QStringLiteral("invoices")},
                                      [&] { return QJsonObject{{"count", qint64(figuresNumber(scope, QStringLiteral("SELECT COUNT(*) ") + open))}}; })
                             .value("count")
                             .toInteger();
        // SQLite sorts nulls first in ascending order. The leading term is 0 for a dated invoice
        // and 1 for one without a due date, which sends the undated ones to the end.
        overdue = scope.rows(QStringLiteral("SELECT i.id, %1 AS invoice_number, i.due_date, i.total, i.status ").arg(figuresInvoiceNumberColumn(ctx)) +
                             open + QStringLiteral(" ORDER BY i.due_date IS NULL, i.due_date, i.id LIMIT 8"));
    }
    // Counted, not listed, and kept until the catalogue, its stock, lots or
    // acknowledgements are written (or the day changes: lots expire).
    const qint64 totalAlerts =
        ctx.db
            .figures(Database::figuresKey({QStringLiteral("dashboard-alerts"), QString::number(scope.enterpriseId()), figuresDay(today)}),
                     {QStringLiteral("products"), QStringLiteral("product_stock"), QStringLiteral("product_lots"),
                      QStringLiteral("alert_acks"), QStringLiteral("shops"), QStringLiteral("categories"), QStringLiteral("brands")},
                     [&] {
                         // Low and out of stock as kept; the lots by today's date.
                         EnterpriseAlertsQuery lots;
                         // Asks for the expiry alerts alone and only for their number, so that no
                         // list of lots is built for a figure.
                         lots.type = QStringLiteral("expiry");
                         lots.countOnly = true;
                         const qint64 expiring = enterpriseAlerts(scope, lots).value("stats").toObject().value("expiry").toInteger();
                         // The sum is null when the enterprise has no row of counts; COALESCE then
                         // makes it 0.
                         const qint64 stock = qint64(figuresNumber(
                             scope, QStringLiteral("SELECT COALESCE(SUM(low_count + out_count), 0) FROM enterprise_alert_counts "
                                                   "WHERE enterprise_id = {tenant}")));
                         return QJsonObject{{"total", stock + expiring}};
                     })
            .value("total")
            .toInteger();
    QJsonArray trend;
    // Seven points from six days ago to today, oldest first. A day without sales still gets its
    // point with 0, so the chart has no gaps.
    for (int back = 6; back >= 0; --back) {
        const QDate d = today.addDays(-back);
        trend.append(QJsonObject{{"date", figuresDay(d)}, {"ca", revenue(d, d)}, {"label", d.toString(QStringLiteral("dd/MM"))}});
    }
    // The keys are what the dashboard's client reads, so they cannot be renamed here alone.
    // Yesterday's revenue is not sent itself and serves only for the day's percentage. Both
    // percentages are null when the earlier period brought nothing.
    const QJsonObject kpis{
        {"ca_jour", caJour},
        {"ventes_jour", salesCount(today, today)},
        {"ca_mois", caMois},
        {"ventes_mois", salesCount(monthStart, today)},
        {"ca_mois_precedent", caPrev},
        {"encaissements_mois", collected},
        {"encours_clients", outstanding},
        {"nb_clients_dette", debtors},
        {"nb_produits", stockFigures.value("products").toInteger()},
        {"nb_clients", stockFigures.value("customers").toInteger()},
        {"nb_boutiques", qint64(figuresNumber(scope, QStringLiteral("SELECT COUNT(*) FROM shops WHERE enterprise_id = {tenant} AND is_active = 1")))},
        {"nb_employes", qint64(figuresNumber(scope, QStringLiteral("SELECT COUNT(*) FROM employees WHERE enterprise_id = {tenant} AND is_active = 1")))},
        {"nb_factures_impayees", unpaidInvoices},
        {"evolution_ca_jour_pct", figuresPercent(caJour, caHier)},
        {"evolution_ca_mois_pct", figuresPercent(caMois, caPrev)},
    };
    return ApiReply::ok({{"currency_symbol", pos::currencySymbol(ctx, who->enterpriseId)},
                         {"kpis", kpis},
                         // The count the alerts screen shows, from the same place.
                         {"total_alertes", totalAlerts},
                         {"recent_sales", recentSales},
                         {"recent_activity", recentActivity},
                         {"stock_alerts", stockAlerts},
                         {"expiry_alerts", expiryAlerts},
                         {"overdue_invoices", overdue},
                         {"customer_debts", customerDebts},
                         {"ca_trend_7d", trend}});
}

// The purchase orders of the period: their lines priced, cancelled ones left out.
QString figuresPurchasesFrom(const ReportScope& s) {
    // The tail of a query: the caller puts its own SELECT in front and must pass the binds of the
    // same scope. It fixes the alias po, on which figuresPurchaseTotal also relies.
    return QStringLiteral("FROM purchase_orders po WHERE po.enterprise_id = {tenant} AND po.status <> 'cancelled'") + s.where;
}
// An order's amount is worked out from its lines each time: 3 at 4.50 and 2 at 10 give 33.50. An
// order without lines counts as 0. It is a subquery tied to the outer row, so it works only where
// the purchase orders are named po.
const QString figuresPurchaseTotal = QStringLiteral("(SELECT COALESCE(SUM(i.quantity * i.unit_price), 0) FROM purchase_order_items i "
                                             "WHERE i.purchase_order_id = po.id AND i.enterprise_id = po.enterprise_id)");

// Expenses, when the table exists: the period and shop of the report.
struct FiguresExpenseColumns {
    // While this is false the other two fields keep their defaults and no query may read the
    // expenses table.
    bool present = false;
    // An SQL expression with the alias e already in it, used for filtering, sorting and the
    // monthly buckets alike.
    QString date = QStringLiteral("e.expense_date");
    bool hasShop = false;
};
// Looks at the table as it is on each call, so the reports fit whichever columns it has. Without
// an amount column there is nothing to add up, and the table is treated as absent. Without
// expense_date, the time of creation stands in for it.
FiguresExpenseColumns figuresExpenseColumns(BackendContext& ctx) {
    FiguresExpenseColumns c;
    c.present = figuresTableExists(ctx, QStringLiteral("expenses")) && figuresHasColumn(ctx, QStringLiteral("expenses"), QStringLiteral("amount"));
    if (!c.present) return c;
    if (!figuresHasColumn(ctx, QStringLiteral("expenses"), QStringLiteral("expense_date"))) c.date = QStringLiteral("e.created_at");
    c.hasShop = figuresHasColumn(ctx, QStringLiteral("expenses"), QStringLiteral("shop_id"));
    return c;
}

// Limits the expenses to the report's period and, where the table allows it, to the shop. An empty
// result means, as in reportScope, that the shop asked for is not allowed.
std::optional<ReportScope> figuresExpenseScope(TenantScope& scope, const ApiRequest& req, const FiguresExpenseColumns& c) {
    if (c.hasShop) return reportScope(scope, req, c.date, QStringLiteral("e.shop_id"));
    // Without a shop column the expenses belong to the whole enterprise.
    auto s = reportScope(scope, req, c.date, QStringLiteral("0"));
    // The constant 0 takes the place of the shop column, so reportScope still checks the caller's
    // right to the shop. What it then writes, " AND 0 = ?" or " AND 0 IN (...)", has no meaning
    // for expenses and is cut off below.
    if (!s) return s;
    // The shop condition is the last one reportScope adds, so cutting from here removes it alone
    // and keeps the dates. With a different order there, this cut would take a date condition away
    // as well.
    const qsizetype cut = s->where.indexOf(QStringLiteral(" AND 0"));
    if (cut >= 0) {
        s->where = s->where.left(cut);
        // Only the form for a single shop binds a value, and it is the last one. It must go with
        // its question mark; the list form has its ids in the text and leaves nothing to remove.
        if (wire::integer(req.queryValue(QStringLiteral("shop_id"))) > 0) s->binds.removeLast();
    }
    return s;
}

// Purchase orders without a shop belong to every shop of the enterprise.
std::optional<ReportScope> figuresPurchaseScope(TenantScope& scope, const ApiRequest& req) {
    // An order without a shop reads as shop 0, and one without an order date is placed by its time
    // of creation.
    auto s = reportScope(scope, req, QStringLiteral("COALESCE(po.order_date, po.created_at)"), QStringLiteral("COALESCE(po.shop_id, 0)"));
    if (!s) return s;
    // When no single shop is asked for, 0 joins the list: IN (3,7) becomes IN (0,3,7), which lets
    // in the orders without a shop. The text searched for must match what reportScope writes for
    // this column to the letter, otherwise the replacement does nothing and those orders drop out.
    if (wire::integer(req.queryValue(QStringLiteral("shop_id"))) <= 0)
        s->where.replace(QStringLiteral("COALESCE(po.shop_id, 0) IN ("), QStringLiteral("COALESCE(po.shop_id, 0) IN (0,"));
    return s;
}

// Answers the reports screen. Each group of figures has its own scope from the same request,
// because the date and shop columns differ from table to table, and each query must be run with
// the binds of the scope whose conditions it contains.
ApiReply rapportsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("reports.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    const auto sales = reportScope(scope, req, QStringLiteral("s.created_at"), QStringLiteral("s.shop_id"));
    const auto purchases = figuresPurchaseScope(scope, req);
    if (!sales || !purchases) return replies::forbidden();
    // Shared by the sales sums and the list of latest sales, so that they cover the same sales.
    // Each use needs the binds of the sales scope.
    const QString sold = QStringLiteral("FROM sales s WHERE s.enterprise_id = {tenant} AND ") + salefigures::counted() + sales->where;
    const auto stat = [&](const QString& sql, const QVariantList& binds) { return figuresNumber(scope, sql, binds); };
    // Sums the net expression of salefigures, the one the charts and the dashboard's list of sales
    // also use.
    const double salesTotal = stat(QStringLiteral("SELECT COALESCE(SUM(%1), 0) ").arg(salefigures::net()) + sold, sales->binds);
    // With two arguments MIN compares within the row. A sale of 18 paid with 20 counts 18, so
    // money beyond the price does not make up for another sale's debt.
    const double collected = stat(QStringLiteral("SELECT COALESCE(SUM(MIN(s.amount_paid, s.total)), 0) ") + sold, sales->binds);
    // The counterpart, held at 0 for each sale: 50 with 30 paid leaves 20, while the sale of 18
    // paid with 20 leaves 0.
    const double remaining = stat(QStringLiteral("SELECT COALESCE(SUM(MAX(s.total - s.amount_paid, 0)), 0) ") + sold, sales->binds);
    // The cost uses the purchase price the product has now, not the one on the day of sale, so
    // changing a price also changes the margin of past periods. A sold line whose product is gone,
    // or has no purchase price, costs 0.
    const double cost = stat(QStringLiteral("SELECT COALESCE(SUM(si.quantity * COALESCE(p.purchase_price, 0)), 0) FROM sale_items si "
                                            "JOIN sales s ON s.id = si.sale_id LEFT JOIN products p ON p.id = si.product_id "
                                            "WHERE s.enterprise_id = {tenant} AND s.status = 'completed'") +
                                 sales->where,
                             sales->binds);
    const double purchasesTotal = stat(QStringLiteral("SELECT COALESCE(SUM(") + figuresPurchaseTotal + QStringLiteral("), 0) ") +
                                           figuresPurchasesFrom(*purchases),
                                       purchases->binds);
    const FiguresExpenseColumns ec = figuresExpenseColumns(ctx);
    double expensesTotal = 0;
    QJsonArray latestExpenses;
    if (ec.present) {
        // If the scope is refused or the table is absent, the total stays 0 and the list empty,
        // and the rest of the report is still answered.
        if (const auto es = figuresExpenseScope(scope, req, ec)) {
            const QString from = QStringLiteral("FROM expenses e WHERE e.enterprise_id = {tenant}") + es->where;
            expensesTotal = stat(QStringLiteral("SELECT COALESCE(SUM(e.amount), 0) ") + from, es->binds);
            // A column the table lacks is replaced by the word NULL, so each expense in the reply
            // has the same fields whatever the table looks like.
            const QString category = figuresHasColumn(ctx, QStringLiteral("expenses"), QStringLiteral("category"))
                                         ? QStringLiteral("e.category") : QStringLiteral("NULL");
            const QString description = figuresHasColumn(ctx, QStringLiteral("expenses"), QStringLiteral("description"))
                                            ? QStringLiteral("e.description") : QStringLiteral("NULL");
            latestExpenses = scope.rows(QStringLiteral("SELECT e.id, %1 AS category, e.amount, %2 AS expense_date, %3 AS description ")
                                                .arg(category, ec.date, description) +
                                            from + QStringLiteral(" ORDER BY %1 DESC, e.id DESC LIMIT 10").arg(ec.date),
                                        es->binds);
        }
    }
    double invoicesTotal = 0;
    if (figuresTableExists(ctx, QStringLiteral("invoices"))) {
        // Invoices are filtered by their time of creation, not by their due date, and drafts and
        // cancelled ones are left out.
        if (const auto is = reportScope(scope, req, QStringLiteral("i.created_at"), QStringLiteral("i.shop_id")))
            invoicesTotal = stat(QStringLiteral("SELECT COALESCE(SUM(i.total), 0) FROM invoices i WHERE i.enterprise_id = {tenant} "
                                                "AND i.status NOT IN ('cancelled', 'draft')") +
                                     figuresInvoiceTypeFilter(ctx) + is->where,
                                 is->binds);
    }
    // The stock as it is now, whatever the period asked for: 4 pieces bought at 2.50 add 10.
    // Quantities below zero are ignored so that they do not lower the value. The shop condition
    // and its bind hang on the same test and must change together.
    const double stockValue = stat(QStringLiteral("SELECT COALESCE(SUM(ps.quantity * COALESCE(p.purchase_price, 0)), 0) FROM product_stock ps "
                                                  "JOIN products p ON p.id = ps.product_id WHERE p.enterprise_id = {tenant} "
                                                  "AND ps.quantity > 0 AND ps.shop_id IN (%1)")
                                       .arg(figuresShopList(scope)) +
                                       (wire::integer(req.queryValue(QStringLiteral("shop_id"))) > 0 ? QStringLiteral(" AND ps.shop_id = ?") : QString()),
                                   wire::integer(req.queryValue(QStringLiteral("shop_id"))) > 0
                                       ? QVariantList{wire::integer(req.queryValue(QStringLiteral("shop_id")))} : QVariantList{});
    // Customer debt, too, is today's state for the whole enterprise and follows neither the period
    // nor the shop.
    const double debtTotal = stat(QStringLiteral("SELECT COALESCE(SUM(balance), 0) FROM customers WHERE enterprise_id = {tenant} AND balance > 0"), {});
    const qint64 debtors = qint64(stat(QStringLiteral("SELECT COUNT(*) FROM customers WHERE enterprise_id = {tenant} AND balance > 0"), {}));
    // gross takes off the cost of what was sold, net the purchases and expenses of the period, and
    // net_cash does as net but starts from the money collected. With sales 1000, cost 600,
    // purchases 700, expenses 100 and 900 collected, gross is 400, net 200 and net_cash 100.
    const QJsonObject stats{{"sales", salesTotal},
                            {"purchases", purchasesTotal},
                            {"expenses", expensesTotal},
                            {"invoices", invoicesTotal},
                            {"gross", salesTotal - cost},
                            {"stock_valuation", stockValue},
                            {"net", salesTotal - purchasesTotal - expensesTotal},
                            {"sales_collected", collected},
                            {"sales_remaining", remaining},
                            {"customer_debt_total", debtTotal},
                            {"customers_in_debt", debtors},
                            {"net_cash", collected - purchasesTotal - expensesTotal}};
    // The ids under pdf_types are the types buildReport accepts, so a new printable report has to
    // be added in both places.
    QJsonObject data{
        {"currency_symbol", pos::currencySymbol(ctx, who->enterpriseId)},
        {"stats", stats},
        {"latest_sales", scope.rows(QStringLiteral("SELECT s.id, s.number AS sale_number, s.total, s.created_at AS sold_at, "
                                                   "s.payment_status ") +
                                        sold + QStringLiteral(" ORDER BY s.created_at DESC, s.id DESC LIMIT 10"),
                                    sales->binds)},
        {"latest_purchases", scope.rows(QStringLiteral("SELECT po.id, po.order_number, ") + figuresPurchaseTotal +
                                            QStringLiteral(" AS total, COALESCE(po.order_date, substr(po.created_at, 1, 10)) AS order_date, "
                                                           "po.status ") +
                                            figuresPurchasesFrom(*purchases) + QStringLiteral(" ORDER BY order_date DESC, po.id DESC LIMIT 10"),
                                        purchases->binds)},
        {"latest_expenses", latestExpenses},
        {"customer_balances", scope.rows(QStringLiteral("SELECT id, first_name, last_name, balance FROM customers "
                                                        "WHERE enterprise_id = {tenant} AND balance > 0 ORDER BY balance DESC, id LIMIT 20"))},
        {"pdf_types", QJsonArray{QJsonObject{{"id", "sales_summary"}, {"label", "Ventes par jour"}},
                                 QJsonObject{{"id", "pos_sessions"}, {"label", "Sessions de caisse"}}}},
    };
    // The shop list is sent only on request, for the screen's shop filter. It holds the caller's
    // allowed shops, and an id whose row cannot be found is left out.
    if (req.queryValue(QStringLiteral("meta")) == u"1") {
        QJsonArray shops;
        for (qint64 id : scope.allowedShops())
            if (const auto shop = scope.find(QStringLiteral("shops"), id, QStringLiteral("id, name"))) shops.append(*shop);
        data.insert("meta", QJsonObject{{"shops", shops}});
    }
    return ApiReply::ok(data);
}

const QJsonArray figuresPalette = {"rgb(79,70,229)", "rgb(16,185,129)", "rgb(245,158,11)", "rgb(239,68,68)",
                                 "rgb(14,165,233)", "rgb(139,92,246)", "rgb(236,72,153)", "rgb(100,116,139)"};

// Wraps labels and values as one dataset; both arrays must have the same length and order. Without
// given colours the eight of the palette are used in turn, so the ninth value has the first colour
// again.
ApiReply figuresChartReply(const QJsonArray& labels, const QJsonArray& values, QJsonArray colors = {}) {
    if (colors.isEmpty())
        for (qsizetype i = 0; i < values.size(); ++i) colors.append(figuresPalette[i % figuresPalette.size()]);
    return ApiReply::okWith(
        {{"labels", labels}, {"datasets", QJsonArray{QJsonObject{{"data", values}, {"backgroundColor", colors}}}}});
}

// Totals per day or per month over `sql` ("... AS bucket, ... AS v ... GROUP BY bucket").
QHash<QString, double> figuresBuckets(TenantScope& scope, const QString& sql, const QVariantList& binds) {
    // The query must group by its bucket: if a bucket came twice, the later row would replace the
    // earlier one. Buckets without rows are absent, and the callers read those as 0.
    QHash<QString, double> out;
    for (const QJsonValue& v : scope.rows(sql, binds)) out.insert(v.toObject().value("bucket").toString(), v.toObject().value("v").toDouble());
    return out;
}

// Answers one chart per request, chosen by type. The scopes are built before the type is looked
// at, so a shop that is not allowed is refused for any chart.
ApiReply rapportsChartsRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure, QStringLiteral("reports.view"));
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed();
    TenantScope scope(ctx.db, *who);
    const QString type = req.queryValue(QStringLiteral("type"));
    // The limits also bound the work, since sales_daily makes one point per day: at least 1, at
    // most 366, and 30 when nothing is given.
    const int days = int(wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("days")), 30), 366));
    const int limit = int(wire::bounded(1, wire::integer(req.queryValue(QStringLiteral("limit")), 10), 50));
    const auto sales = reportScope(scope, req, QStringLiteral("s.created_at"), QStringLiteral("s.shop_id"));
    const auto purchases = figuresPurchaseScope(scope, req);
    if (!sales || !purchases) return replies::forbidden();
    const QString sold = QStringLiteral("FROM sales s WHERE s.enterprise_id = {tenant} AND ") + salefigures::counted() + sales->where;
    // The series end on the report's last day, or today.
    QDate end = QDate::fromString(req.queryValue(QStringLiteral("date_to")).trimmed(), Qt::ISODate);
    // A last day in the future is brought back to today, so the series does not end in a stretch
    // of empty days.
    if (!end.isValid() || end > QDate::currentDate()) end = QDate::currentDate();
    QStringList monthKeys;
    QJsonArray monthLabels;
    // Twelve months ending with that of the last day, oldest first. Counting back from the first
    // of the month avoids the shortening of dates: from 31 March 2024 the keys run from 2023-04 to
    // 2024-03, none skipped or doubled.
    for (int back = 11; back >= 0; --back) {
        const QDate m = QDate(end.year(), end.month(), 1).addMonths(-back);
        monthKeys << m.toString(QStringLiteral("yyyy-MM"));
        monthLabels.append(m.toString(QStringLiteral("MM/yy")));
    }
    // Walks the fixed list of months and not the buckets, so each chart has twelve points, a month
    // without data is 0, and buckets outside those months are ignored.
    auto monthly = [&](const QHash<QString, double>& b) {
        QJsonArray values;
        for (const QString& k : monthKeys) values.append(b.value(k));
        return figuresChartReply(monthLabels, values, QJsonArray{"rgb(79,70,229)"});
    };
    if (type == u"sales_daily") {
        // The first ten characters of the ISO time are the day in the same form as figuresDay
        // writes it. Both must agree, or the lookup below would find nothing and draw zeros.
        const auto b = figuresBuckets(scope, QStringLiteral("SELECT substr(s.created_at, 1, 10) AS bucket, SUM(%1) AS v ").arg(salefigures::net()) + sold +
                                               QStringLiteral(" GROUP BY bucket"),
                                    sales->binds);
        QJsonArray labels, values;
        // With 30 days ending on 2024-05-10 the first point is 2024-04-11. Days before the
        // request's date_from still get a point, with 0, because the scope has already filtered
        // out their sales.
        for (int back = days - 1; back >= 0; --back) {
            const QDate d = end.addDays(-back);
            labels.append(d.toString(QStringLiteral("dd/MM")));
            values.append(b.value(figuresDay(d)));
        }
        return figuresChartReply(labels, values, QJsonArray{"rgb(16,185,129)"});
    }
    // The first seven characters of the time give the month, such as "2024-03", in the form of
    // monthKeys.
    if (type == u"sales_monthly")
        return monthly(figuresBuckets(scope, QStringLiteral("SELECT substr(s.created_at, 1, 7) AS bucket, SUM(%1) AS v ").arg(salefigures::net()) + sold +
                                               QStringLiteral(" GROUP BY bucket"),
                                    sales->binds));
    // Uses the same date expression as the purchase scope, so an order falls in the month by which
    // it was filtered.
    if (type == u"purchases_monthly")
        return monthly(figuresBuckets(scope, QStringLiteral("SELECT substr(COALESCE(po.order_date, po.created_at), 1, 7) AS bucket, SUM(") +
                                               figuresPurchaseTotal + QStringLiteral(") AS v ") + figuresPurchasesFrom(*purchases) +
                                               QStringLiteral(" GROUP BY bucket"),
                                    purchases->binds));
    // Without an expenses table the map stays empty, and the chart shows twelve zeros instead of
    // an error.
    if (type == u"expenses_monthly") {
        const FiguresExpenseColumns ec = figuresExpenseColumns(ctx);
        QHash<QString, double> b;
        if (ec.present)
            if (const auto es = figuresExpenseScope(scope, req, ec))
                b = figuresBuckets(scope, QStringLiteral("SELECT substr(%1, 1, 7) AS bucket, SUM(e.amount) AS v FROM expenses e "
                                                       "WHERE e.enterprise_id = {tenant}").arg(ec.date) +
                                            es->where + QStringLiteral(" GROUP BY bucket"),
                                 es->binds);
        return monthly(b);
    }
    if (type == u"top_products_qty" || type == u"top_products_ca") {
        // The type only chooses between two fixed texts, by quantity or by amount; nothing from
        // the request enters the SQL here.
        const QString measure = type == u"top_products_qty" ? QStringLiteral("SUM(si.quantity)") : QStringLiteral("SUM(si.line_total)");
        QJsonArray labels, values;
        QVariantList binds = sales->binds;
        // The LIMIT has the last question mark of the query, so its value goes after those of the
        // scope. The binds are copied first because the scope is constant and other charts read
        // it.
        binds << limit;
        // Grouped by the name written on the sale line, without reading the products table. A
        // product sold under two names therefore shows as two entries, and one since deleted is
        // still listed.
        for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT si.product_name AS name, %1 AS v FROM sale_items si JOIN sales s "
                                                             "ON s.id = si.sale_id WHERE s.enterprise_id = {tenant} AND "
                                                             "s.status = 'completed'").arg(measure) +
                                                  sales->where + QStringLiteral(" GROUP BY si.product_name ORDER BY v DESC, name LIMIT ?"),
                                              binds)) {
            labels.append(v.toObject().value("name"));
            values.append(v.toObject().value("v"));
        }
        return figuresChartReply(labels, values);
    }
    if (type == u"payments_breakdown") {
        QJsonArray labels, values;
        // The period applies to the day of the sale, not of the payment. The dashboard's collected
        // figure goes by the day of payment, so the two can differ for the same dates.
        for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT p.method, SUM(p.amount) AS v FROM sale_payments p JOIN sales s "
                                                             "ON s.id = p.sale_id WHERE s.enterprise_id = {tenant} AND "
                                                             "s.status = 'completed'") +
                                                  sales->where + QStringLiteral(" GROUP BY p.method ORDER BY v DESC"),
                                              sales->binds)) {
            labels.append(v.toObject().value("method"));
            values.append(v.toObject().value("v"));
        }
        return figuresChartReply(labels, values);
    }
    if (type == u"invoices_status") {
        QJsonArray labels, values;
        // Counts the invoices in every status, drafts and cancelled ones included, since the
        // statuses are the subject of the chart. Without the table the chart is empty.
        if (figuresTableExists(ctx, QStringLiteral("invoices")))
            if (const auto is = reportScope(scope, req, QStringLiteral("i.created_at"), QStringLiteral("i.shop_id")))
                for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT i.status, COUNT(*) AS v FROM invoices i WHERE "
                                                                     "i.enterprise_id = {tenant}") +
                                                          figuresInvoiceTypeFilter(ctx) + is->where + QStringLiteral(" GROUP BY i.status ORDER BY v DESC"),
                                                      is->binds)) {
                    labels.append(v.toObject().value("status"));
                    values.append(v.toObject().value("v"));
                }
        return figuresChartReply(labels, values);
    }
    if (type == u"stock_status") {
        qint64 shop = wire::integer(req.queryValue(QStringLiteral("shop_id")));
        if (shop > 0 && !scope.allowsShop(shop)) return replies::forbidden();
        // The stock of one product in the chosen shop or over all the caller's shops. A product
        // without stock rows there gets 0 and so counts as out of stock. The shop is an integer by
        // now and goes into the text as a number.
        const QString qty = shop > 0 ? QStringLiteral("(SELECT COALESCE(SUM(ps.quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id "
                                                      "AND ps.shop_id = %1)").arg(shop)
                                     : QStringLiteral("(SELECT COALESCE(SUM(ps.quantity), 0) FROM product_stock ps WHERE ps.product_id = p.id "
                                                      "AND ps.shop_id IN (%1))").arg(figuresShopList(scope));
        // The inner query works out each active product's quantity once, and the outer one sorts
        // it into a class. With a minimum of 5, a stock of 6 is ok, 5 is low and 0 is out. An
        // enterprise without products gets zeros through COALESCE.
        const auto r = scope.row(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN q > stock_min THEN 1 ELSE 0 END), 0) AS ok, "
                                                "COALESCE(SUM(CASE WHEN q > 0 AND q <= stock_min THEN 1 ELSE 0 END), 0) AS low, "
                                                "COALESCE(SUM(CASE WHEN q <= 0 THEN 1 ELSE 0 END), 0) AS out FROM (SELECT %1 AS q, "
                                                "p.stock_min FROM products p WHERE p.enterprise_id = {tenant} AND p.is_active = 1)").arg(qty));
        const QJsonObject o = r.value_or(QJsonObject{});
        // Labels, values and colours are matched by position, so the three lists must keep the
        // same order.
        return figuresChartReply({"OK", "Stock bas", "Rupture"}, {o.value("ok"), o.value("low"), o.value("out")},
                          {"rgb(16,185,129)", "rgb(245,158,11)", "rgb(239,68,68)"});
    }
    return ApiReply::json({{"success", false}, {"error", QStringLiteral("Type de graphique inconnu")}}, 400);
}

} // namespace

// Ties the route names to the handlers, which are local to this source and reachable from
// elsewhere only through here. Each handler checks the employee's right and accepts only GET by
// itself, so a handler added to this list must do the same.
void registerReportsRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("rapports-report"), pdfReport);
    ctx.route(QStringLiteral("rapports-report-html"), htmlReport);
    ctx.route(QStringLiteral("dashboard"), dashboardRoute);
    ctx.route(QStringLiteral("rapports"), rapportsRoute);
    ctx.route(QStringLiteral("rapports-charts"), rapportsChartsRoute);
}

