// Printable reports: "rapports-report" answers a PDF, "rapports-report-html"
// the same report as an HTML page. Two types with the tenant's real figures:
// the register sessions ("pos_sessions") and the sales per day
// ("sales_summary"), for a period and a shop, within the caller's enterprise
// and the shops the caller may see.
#include "backend_context.h"
#include "pos_shared.h"
#include "tenant_scope.h"

#include <QDate>
#include <QJsonArray>

namespace {

struct ReportRow {
    QStringList cells;
    QStringList detail; // extra lines under the row (text form only)
};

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
    QString where;
    QVariantList binds;
    QString from;
    QString to;
};

std::optional<ReportScope> reportScope(TenantScope& scope, const ApiRequest& req, const QString& dateColumn,
                                       const QString& shopColumn) {
    ReportScope s;
    const auto text = [&](const char* key) { return req.queryValue(QString::fromLatin1(key)).trimmed(); };
    if (const QDate from = QDate::fromString(text("date_from"), Qt::ISODate); from.isValid()) {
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
    if (const qint64 shop = wire::integer(text("shop_id")); shop > 0) {
        if (!allowed.contains(shop)) return std::nullopt;
        s.where += QStringLiteral(" AND %1 = ?").arg(shopColumn);
        s.binds << shop;
    } else {
        QStringList ids;
        for (qint64 id : allowed) ids << QString::number(id);
        s.where += QStringLiteral(" AND %1 IN (%2)").arg(shopColumn, ids.isEmpty() ? QStringLiteral("0") : ids.join(u','));
    }
    return s;
}

QString reportMoney(double v, const QString& symbol) {
    return QString::number(v, 'f', 2).replace(u'.', u',') + u' ' + symbol;
}

std::optional<ReportTable> sessionsReport(BackendContext& ctx, const Identity& who, const ApiRequest& req) {
    TenantScope scope(ctx.db, who);
    auto s = reportScope(scope, req, QStringLiteral("ps.opened_at"), QStringLiteral("ps.shop_id"));
    if (!s) return std::nullopt;
    // Without the reports right an employee reviews only the sessions of their own till.
    if (!who.can(QStringLiteral("reports.view"))) {
        s->where += QStringLiteral(" AND ps.employee_id = ?");
        s->binds << who.userId;
    }
    const QString symbol = pos::currencySymbol(ctx, who.enterpriseId);
    ReportTable t;
    t.title = QStringLiteral("Sessions de caisse");
    t.headers = {QStringLiteral("Session"), QStringLiteral("Boutique"), QStringLiteral("Caissier"), QStringLiteral("Statut"),
                 QStringLiteral("Ouverture"), QStringLiteral("Fond"), QStringLiteral("Ventes"), QStringLiteral("Écart")};
    double total = 0;
    const QJsonArray ids = scope.rows(QStringLiteral("SELECT ps.id FROM pos_sessions ps WHERE ps.enterprise_id = {tenant}") +
                                          s->where + QStringLiteral(" ORDER BY ps.opened_at DESC, ps.id DESC"),
                                      s->binds);
    for (const QJsonValue& v : ids) {
        const auto r = pos::sessionRecord(ctx, who.enterpriseId, v.toObject().value("id").toInteger());
        if (!r) continue;
        const bool open = r->value("status").toString() == u"open";
        total += r->value("total_sales").toDouble();
        ReportRow row;
        row.cells = {QStringLiteral("#%1").arg(r->value("id").toInteger()), r->value("shop_name").toString(),
                     r->value("employee_name").toString(), open ? QStringLiteral("ouverte") : QStringLiteral("clôturée"),
                     r->value("opened_at").toString().replace(u'T', u' '), reportMoney(r->value("opening_cash").toDouble(), symbol),
                     QStringLiteral("%1 (%2)").arg(reportMoney(r->value("total_sales").toDouble(), symbol))
                         .arg(r->value("total_sales_count").toInteger()),
                     open ? QStringLiteral("—") : reportMoney(r->value("cash_difference").toDouble(), symbol)};
        if (!open)
            row.detail << QStringLiteral("Clôture %1  attendu %2  compté %3")
                              .arg(r->value("closed_at").toString().replace(u'T', u' '),
                                   reportMoney(r->value("expected_cash").toDouble(), symbol),
                                   reportMoney(r->value("closing_cash").toDouble(), symbol));
        t.rows << row;
    }
    t.summary = QStringLiteral("%1 session(s), ventes %2").arg(t.rows.size()).arg(reportMoney(total, symbol));
    t.period = QStringLiteral("Période : %1 - %2").arg(s->from.isEmpty() ? QStringLiteral("…") : s->from,
                                                     s->to.isEmpty() ? QStringLiteral("…") : s->to);
    return t;
}

std::optional<ReportTable> salesReport(BackendContext& ctx, const Identity& who, const ApiRequest& req) {
    if (!who.can(QStringLiteral("reports.view")) && !who.can(QStringLiteral("sales.view"))) return std::nullopt;
    TenantScope scope(ctx.db, who);
    const auto s = reportScope(scope, req, QStringLiteral("s.created_at"), QStringLiteral("s.shop_id"));
    if (!s) return std::nullopt;
    const QString symbol = pos::currencySymbol(ctx, who.enterpriseId);
    ReportTable t;
    t.title = QStringLiteral("Ventes par jour");
    t.headers = {QStringLiteral("Jour"), QStringLiteral("Ventes"), QStringLiteral("HT"), QStringLiteral("TVA"),
                 QStringLiteral("TTC"), QStringLiteral("Encaissé")};
    const QJsonArray days = scope.rows(
        QStringLiteral("SELECT date(s.created_at) AS day, COUNT(*) AS n, SUM(s.subtotal) AS ht, SUM(s.tax_amount) AS tva, "
                       "SUM(s.total) AS ttc, SUM(s.amount_paid) AS paid FROM sales s WHERE s.enterprise_id = {tenant} "
                       "AND s.status = 'completed'") +
            s->where + QStringLiteral(" GROUP BY date(s.created_at) ORDER BY day DESC"),
        s->binds);
    double total = 0;
    qint64 count = 0;
    for (const QJsonValue& v : days) {
        const QJsonObject d = v.toObject();
        total += d.value("ttc").toDouble();
        count += d.value("n").toInteger();
        t.rows << ReportRow{{d.value("day").toString(), QString::number(d.value("n").toInteger()),
                             reportMoney(d.value("ht").toDouble(), symbol), reportMoney(d.value("tva").toDouble(), symbol),
                             reportMoney(d.value("ttc").toDouble(), symbol), reportMoney(d.value("paid").toDouble(), symbol)},
                            {}};
    }
    t.summary = QStringLiteral("%1 vente(s), total %2").arg(count).arg(reportMoney(total, symbol));
    t.period = QStringLiteral("Période : %1 - %2").arg(s->from.isEmpty() ? QStringLiteral("…") : s->from,
                                                     s->to.isEmpty() ? QStringLiteral("…") : s->to);
    return t;
}

// A plain A4 PDF of text lines, in the standard Helvetica font (Latin-1).
QByteArray reportTextPdf(const QStringList& lines) {
    const int perPage = 58;
    QList<QByteArray> objects; // numbered from 1
    objects << "<< /Type /Catalog /Pages 2 0 R >>" << QByteArray() // pages, filled below
            << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    QByteArray kids;
    int pages = 0;
    for (int first = 0; first < qMax<qsizetype>(1, lines.size()); first += perPage) {
        QByteArray content = "BT /F1 10 Tf 14 TL 40 800 Td\n";
        for (int i = first; i < qMin<qsizetype>(lines.size(), first + perPage); ++i) {
            QByteArray text;
            for (const QChar c : lines[i]) text += c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?';
            text.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
            content += "(" + text + ") Tj T*\n";
        }
        content += "ET";
        objects << "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
        const int contentId = static_cast<int>(objects.size());
        objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                       QByteArray::number(contentId) + " 0 R >>";
        kids += QByteArray::number(objects.size()) + " 0 R ";
        ++pages;
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids.trimmed() + "] /Count " + QByteArray::number(pages) + " >>";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (int i = 0; i < objects.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype o : offsets) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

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
    QString h = QStringLiteral(
                    "<!DOCTYPE html><html lang=\"fr\"><head><meta charset=\"UTF-8\"><title>%1</title><style>"
                    "body{font-family:Helvetica,Arial,sans-serif;color:#0f172a;font-size:12px;}h1{font-size:18px;margin:0;}"
                    ".muted{color:#64748b;}table{width:100%;border-collapse:collapse;margin-top:12px;}"
                    "th{text-align:left;border-bottom:2px solid #4f46e5;color:#4f46e5;}td{border-bottom:1px solid #e2e8f0;padding:4px 2px;}"
                    ".total{font-weight:700;margin-top:12px;}</style></head><body><div class=\"page\">"
                    "<p class=\"muted\">%2</p><h1>%1</h1><p class=\"muted\">%3</p><table><thead><tr>")
                    .arg(t.title.toHtmlEscaped(), t.enterprise.toHtmlEscaped(), t.period.toHtmlEscaped());
    for (const QString& c : t.headers) h += QStringLiteral("<th>%1</th>").arg(c.toHtmlEscaped());
    h += QStringLiteral("</tr></thead><tbody>");
    for (const ReportRow& r : t.rows) {
        h += QStringLiteral("<tr>");
        for (const QString& c : r.cells) h += QStringLiteral("<td>%1</td>").arg(c.toHtmlEscaped());
        h += QStringLiteral("</tr>");
        for (const QString& d : r.detail)
            h += QStringLiteral("<tr><td></td><td class=\"muted\" colspan=\"%1\">%2</td></tr>")
                     .arg(t.headers.size() - 1)
                     .arg(d.toHtmlEscaped());
    }
    if (t.rows.isEmpty())
        h += QStringLiteral("<tr><td colspan=\"%1\" class=\"muted\">Aucune donnée pour cette période</td></tr>").arg(t.headers.size());
    h += QStringLiteral("</tbody></table><p class=\"total\">%1</p></div></body></html>").arg(t.summary.toHtmlEscaped());
    return h.toUtf8();
}

std::optional<ReportTable> buildReport(BackendContext& ctx, const Identity& who, const ApiRequest& req, ApiReply* failure) {
    const QString type = req.queryValue(QStringLiteral("type"));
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
    t->enterprise = ctx.db.scalar(QStringLiteral("SELECT name FROM enterprises WHERE id = ?"), {who.enterpriseId}).toString();
    return t;
}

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

void registerReportsRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("rapports-report"), pdfReport);
    ctx.route(QStringLiteral("rapports-report-html"), htmlReport);
}
