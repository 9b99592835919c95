// Customer documents of the signed-in enterprise: invoices, quotes, credit
// notes, delivery notes and recurring documents with their lines and
// payments, the invoices made from point-of-sale sales, and each document as
// a PDF and as a receipt page. Reads need "invoices.view", every write
// "invoices.manage". Documents tied to a shop are shown only for the caller's
// shops. Amounts are kept to the cent and the totals are computed here from
// the lines, so a stored total always agrees with them; a sale is invoiced at
// most once (one live invoice per sale, enforced by a unique index).
#include "backend_context.h"
#include "money_rules.h"
#include "list_figures.h"
#include "routes/report_pdf.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "scheduler.h"
#include "pos_shared.h"
#include "routes/customer_search.h"
#include "search_folding.h"
#include "sale_figures.h"
#include "resource_engine.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cmath>

namespace {

// The route registration runs these statements in the order listed, so a table has to stand before
// the indexes built on it. Each one says IF NOT EXISTS and can be run again on a database that
// already has it. Amounts are REAL columns, while the code below adds and compares them as whole
// cents.
const char* const kInvoicesSchema[] = {
    R"(CREATE TABLE IF NOT EXISTS invoice_templates (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, name TEXT NOT NULL, type TEXT,
        is_default INTEGER NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS invoices (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, shop_id INTEGER, customer_id INTEGER,
        sale_id INTEGER, currency_id INTEGER, template_id INTEGER, invoice_number TEXT NOT NULL,
        type TEXT NOT NULL DEFAULT 'invoice', status TEXT NOT NULL DEFAULT 'draft',
        payment_status TEXT NOT NULL DEFAULT 'unpaid', recurrence TEXT NOT NULL DEFAULT 'none',
        issue_date TEXT, due_date TEXT, next_invoice_date TEXT, subtotal REAL NOT NULL DEFAULT 0,
        discount_total REAL NOT NULL DEFAULT 0, tax_total REAL NOT NULL DEFAULT 0, total REAL NOT NULL DEFAULT 0,
        amount_paid REAL NOT NULL DEFAULT 0, notes TEXT, terms TEXT, qr_code TEXT, digital_signature TEXT,
        created_at TEXT NOT NULL, updated_at TEXT))",
    R"(CREATE TABLE IF NOT EXISTS invoice_lines (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, invoice_id INTEGER NOT NULL, product_id INTEGER,
        description TEXT NOT NULL, quantity REAL NOT NULL, unit_price REAL NOT NULL, tax_rate REAL NOT NULL DEFAULT 0,
        tax_amount REAL NOT NULL DEFAULT 0, total REAL NOT NULL DEFAULT 0))",
    R"(CREATE TABLE IF NOT EXISTS invoice_payments (
        id INTEGER PRIMARY KEY, enterprise_id INTEGER NOT NULL, invoice_id INTEGER NOT NULL, employee_id INTEGER,
        amount REAL NOT NULL, payment_method TEXT NOT NULL, note TEXT, paid_at TEXT NOT NULL))",
    R"(CREATE UNIQUE INDEX IF NOT EXISTS idx_invoices_number ON invoices(enterprise_id, invoice_number))",
    // One live invoice per sale: a cancelled one frees the sale again.
    R"(CREATE UNIQUE INDEX IF NOT EXISTS idx_invoices_sale ON invoices(enterprise_id, sale_id)
        WHERE sale_id IS NOT NULL AND type = 'invoice' AND status <> 'cancelled')",
    R"(CREATE INDEX IF NOT EXISTS idx_invoice_lines_invoice ON invoice_lines(invoice_id))",
    R"(CREATE INDEX IF NOT EXISTS idx_invoice_payments_invoice ON invoice_payments(invoice_id))",
};

// These four lists serve twice: they check the values of a create or update body, and they limit
// the filters of the list. The words also stand as literals in the SQL, among them the unique
// index on sales, so a renamed value has to change there too.
const QStringList kInvoiceTypes = {"invoice", "quote", "delivery_note", "credit_note", "recurring"};
const QStringList kInvoiceStatuses = {"draft", "sent", "viewed", "paid", "partial", "overdue", "cancelled"};
const QStringList kInvoicePaymentStatuses = {"unpaid", "partial", "paid"};
const QStringList kInvoiceRecurrences = {"none", "daily", "weekly", "monthly", "yearly"};

// Local time in ISO form without an offset, such as 2024-03-05T14:30:00. Its first ten characters
// are the date, and texts of this form sort by time.
QString invoicesNow() { return QDateTime::currentDateTime().toString(Qt::ISODate); }

// Rounds to the nearest cent instead of cutting: 19.99 * 100 comes out just under 1999 in floating
// point, and a plain cast would give 1998. Sums and comparisons of amounts go through this, since
// two doubles that print alike may still differ.
qint64 invoiceCents(double v) { return std::llround(v * 100.0); }
double invoiceMoney(qint64 cents) { return double(cents) / 100.0; }

// The prefix keeps a separate number series for each kind of document. A type that matches none of
// the tests falls through to the invoice series.
QString invoicePrefix(const QString& type) {
    if (type == u"quote") return QStringLiteral("DEV");
    if (type == u"credit_note") return QStringLiteral("AV");
    if (type == u"delivery_note") return QStringLiteral("BL");
    if (type == u"recurring") return QStringLiteral("REC");
    return QStringLiteral("FAC");
}

// "<prefix>-<year>-<0001>": one above the highest number of that prefix and year.
QString invoiceNextNumber(TenantScope& scope, const QString& type) {
    // For an invoice in 2024 the head is "FAC-2024-", nine characters, so "FAC-2024-0007" leaves
    // "0007", read as 7, and the next number is "FAC-2024-0008". A new year starts again at 0001
    // because its head matches no stored number yet.
    const QString head = QStringLiteral("%1-%2-").arg(invoicePrefix(type)).arg(QDate::currentDate().year());
    qint64 last = 0;
    // The highest number is found by value and not by text, so 10000 follows 9999 although it is a
    // digit longer. A hand-typed ending that is not a number reads as 0 and does not disturb the
    // series. Cancelled documents are read as well, so their numbers are not given out again.
    for (const QJsonValue& v : scope.select(QStringLiteral("invoices"), QStringLiteral("invoice_number LIKE ?"), {head + u'%'},
                                            QStringLiteral("invoice_number")))
        last = qMax(last, v.toObject().value("invoice_number").toString().mid(head.size()).toLongLong());
    return head + QStringLiteral("%1").arg(last + 1, 4, 10, QLatin1Char('0'));
}

// Whether a document tied to a shop may be shown to the caller.
bool invoiceShopVisible(TenantScope& scope, const QJsonValue& shopId) {
    // A document without a shop belongs to the whole enterprise and passes for each of its
    // callers. This must stay in step with invoiceShopCondition, or the list would show documents
    // that cannot be opened.
    return shopId.isNull() || shopId.isUndefined() || scope.allowsShop(shopId.toInteger());
}

// The same rule as invoiceShopVisible, written as SQL for a query that names the table "i". With
// no allowed shop the list becomes "IN (0)", which keeps the SQL valid and leaves just the
// documents without a shop.
QString invoiceShopCondition(TenantScope& scope) {
    QStringList ids;
    for (qint64 s : scope.allowedShops()) ids << QString::number(s);
    return QStringLiteral("(i.shop_id IS NULL OR i.shop_id IN (%1))").arg(ids.isEmpty() ? QStringLiteral("0") : ids.join(u','));
}

// Left joins keep a document whose customer, shop, sale or currency is absent. The joins also
// compare the enterprise, so an id from another one brings no name with it; currencies are shared
// and have no such test. There is no WHERE here: the caller must add one that limits the
// enterprise.
const char* const kInvoiceSelect =
    "SELECT i.*, TRIM(COALESCE(c.first_name, '') || ' ' || COALESCE(c.last_name, '')) AS customer_name, "
    "c.phone AS customer_phone, c.email AS customer_email, sh.name AS shop_name, s.number AS sale_number, "
    "cur.symbol AS currency_symbol, cur.code AS currency_code "
    "FROM invoices i LEFT JOIN customers c ON c.id = i.customer_id AND c.enterprise_id = i.enterprise_id "
    "LEFT JOIN shops sh ON sh.id = i.shop_id AND sh.enterprise_id = i.enterprise_id "
    "LEFT JOIN sales s ON s.id = i.sale_id AND s.enterprise_id = i.enterprise_id "
    "LEFT JOIN currencies cur ON cur.id = i.currency_id ";

// A document as the client reads it: the balance due never below zero.
QJsonObject invoiceRecord(QJsonObject row, const QString& fallbackSymbol) {
    // The subtraction is done in cents to keep floating-point dust out of the balance: 120.00 less
    // 50.00 is 12000 - 5000 = 7000, shown as 70.00. When more was paid than the total, the floor
    // gives 0.
    const qint64 balance = qMax<qint64>(0, invoiceCents(row.value("total").toDouble()) - invoiceCents(row.value("amount_paid").toDouble()));
    row.insert("balance_due", invoiceMoney(balance));
    // The same number is given under two names, "invoice_number" and "number".
    row.insert("number", row.value("invoice_number"));
    // The query builds the name by trimming two joined parts, which gives an empty text when there
    // is no customer. It becomes null here so the client can tell that there is none.
    if (row.value("customer_name").toString().isEmpty()) row.insert("customer_name", QJsonValue::Null);
    if (row.value("currency_symbol").toString().isEmpty()) row.insert("currency_symbol", fallbackSymbol);
    row.remove("enterprise_id");
    return row;
}

// The caller and the scope built from that caller travel together, so a handler cannot combine one
// person's rights with the data of another.
struct InvoicesCall {
    Identity who;
    TenantScope scope;
};

// On refusal the result is empty and `failure` holds the reply to send. The permission is checked
// before the body, so a caller without rights gets that refusal even when the JSON is broken.
std::optional<InvoicesCall> invoicesCaller(BackendContext& ctx, const ApiRequest& req, ApiReply* failure, bool write) {
    auto who = ctx.requireEmployee(req, failure, write ? QStringLiteral("invoices.manage") : QStringLiteral("invoices.view"));
    if (!who) return std::nullopt;
    if (write && !req.bodyIsValidJson()) {
        *failure = replies::badJson();
        return std::nullopt;
    }
    return InvoicesCall{*who, TenantScope(ctx.db, *who)};
}

// ---------------------------------------------------------------- list

// A decimal bound typed by a user ("12,5"); none when it is not a number.
std::optional<double> invoiceBound(const QString& text) {
    // "12,5" becomes "12.5" and reads as 12.5, whereas "1,234.5" becomes "1.234.5" and is no
    // number. The finite test is needed because Qt also reads "inf" and "nan" as doubles. An empty
    // result makes the list leave that bound out.
    bool ok = false;
    const double v = QString(text).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// The form's customer is searched as the user types (customer_search), so
// the meta carries no customer list.
QJsonObject invoicesMeta(BackendContext& ctx, TenantScope& scope) {
    // The shops are read for the whole enterprise and then cut down to those the caller may use,
    // so the form does not offer a shop that invoiceReadInput would refuse.
    QJsonArray shops;
    for (const QJsonValue& v : scope.select(QStringLiteral("shops"), {}, {}, QStringLiteral("id, name"), QStringLiteral("ORDER BY id")))
        if (scope.allowsShop(v.toObject().value("id").toInteger())) shops.append(v);
    // Currencies carry no enterprise, so they are read straight from the database and not through
    // the scope.
    const QJsonArray currencies = ctx.db.rows(QStringLiteral("SELECT id, code, symbol FROM currencies ORDER BY id"));
    const QJsonArray templates =
        scope.select(QStringLiteral("invoice_templates"), {}, {}, QStringLiteral("id, name, type, is_default"), QStringLiteral("ORDER BY id"));
    // A product's rate: its own tax rate, else the enterprise's default one.
    const QJsonArray products = scope.rows(QStringLiteral(
        "SELECT p.id, p.name, p.sale_price AS selling_price, p.sale_price AS price, "
        "COALESCE((SELECT r.rate FROM product_details d JOIN tax_rates r ON r.id = d.tax_rate_id "
        "AND r.enterprise_id = d.enterprise_id WHERE d.product_id = p.id AND d.enterprise_id = p.enterprise_id), "
        "(SELECT r.rate FROM tax_rates r JOIN enterprises e ON e.id = r.enterprise_id WHERE r.enterprise_id = p.enterprise_id "
        "AND r.id = json_extract(e.tax_settings, '$.default_tax_rate_id')), 0) AS tax_rate "
        "FROM products p WHERE p.enterprise_id = {tenant} ORDER BY p.name COLLATE NOCASE LIMIT 200"));
    // Completed sales of the caller's shops that no live invoice holds yet, newest first,
    // read through the index of the sales not invoiced (kept by the store). The shops
    // are chosen before the limit, so an employee of one shop is offered that shop's
    // sales even when other shops sold a hundred more since; the "+" keeps SQLite on
    // the index of the uninvoiced sales (it gives the order) instead of one on shop_id.
    QStringList shopIds;
    // The ids are written into the SQL as digits taken from integers. With no shop left the list
    // becomes "0", because an empty fallback would hide the intent and leave the condition to
    // chance.
    for (qint64 shop : scope.allowedShops())
        if (shop > 0) shopIds << QString::number(shop);
    // The invoiced flag narrows the rows quickly, and NOT EXISTS then checks against the invoices
    // themselves with the same condition as the unique index on sales. The amount and the
    // completed test come from the shared sale expressions, also used when the invoices are
    // generated, so what is offered agrees with what is accepted.
    const QJsonArray sales = scope.rows(QStringLiteral(
        "SELECT s.id, s.number AS sale_number, %1 AS total, s.status, s.shop_id, s.created_at, "
        "NULLIF(TRIM(COALESCE(c.first_name, '') || ' ' || COALESCE(c.last_name, '')), '') AS customer_name "
        "FROM sales s LEFT JOIN customers c ON c.id = s.customer_id AND c.enterprise_id = s.enterprise_id "
        "WHERE s.enterprise_id = {tenant} AND s.invoiced = 0 AND %2 AND +s.shop_id IN (%3) AND NOT EXISTS (SELECT 1 FROM invoices i "
        "WHERE i.enterprise_id = s.enterprise_id AND i.sale_id = s.id AND i.type = 'invoice' AND i.status <> 'cancelled') "
        "ORDER BY s.created_at DESC, s.id DESC LIMIT 100")
                                            .arg(salefigures::net(), salefigures::counted(),
                                                 shopIds.isEmpty() ? QStringLiteral("0") : shopIds.join(u',')));
    // An enterprise without a default currency gives 0 here, since a null converts to 0; the
    // client receives 0 and not null.
    const qint64 defaultCurrency =
        ctx.db.scalar(QStringLiteral("SELECT default_currency_id FROM enterprises WHERE id = ?"), {scope.enterpriseId()}).toLongLong();
    return {{"shops", shops}, {"currencies", currencies}, {"templates", templates},
            {"products", products},   {"sales", sales}, {"default_currency_id", defaultCurrency}};
}

ApiReply invoicesList(BackendContext& ctx, const ApiRequest& req, TenantScope& scope) {
    // The first two entries have fixed places. Entry 0 is the enterprise test, which a search
    // replaces below, and a list of exactly two entries later means that no filter was given. A
    // new standing condition added here has to adjust both uses.
    QStringList where{QStringLiteral("i.enterprise_id = {tenant}"), invoiceShopCondition(scope)};
    QVariantList binds;
    const QString q = req.queryValue("q").trimmed();
    if (!q.isEmpty()) {
        // The typed text is looked up in two places, the document numbers and the customer names,
        // and a document found by either one matches. The UNION drops the double when both find
        // it.
        const FoldedSearch number = foldedSearch("invoice_numbers", q);
        const FoldedSearch name = foldedSearch("customer_names", q);
        // One set of ids, each part read through its own index.
        where << QStringLiteral("i.id IN (") + number.rows +
                     QStringLiteral(" UNION SELECT i2.id FROM invoices i2 JOIN customers c2 ON c2.id = i2.customer_id AND "
                                    "c2.enterprise_id = i2.enterprise_id WHERE i2.enterprise_id = {tenant} AND ") +
                     name.in(QStringLiteral("c2.id")) + u')';
        // Values are bound by position, so they are added in the order of their placeholders: the
        // number part stands before the name part in the condition above.
        binds << number.bind << name.bind;
        // The company's index would walk all its documents; the ids found are
        // read one by one instead (the company still checked on each).
        where[0] = QStringLiteral("+i.enterprise_id = {tenant}");
    }
    // An absent filter adds nothing. The column name comes from the calls below and the typed
    // value is bound, so the text of the condition does not depend on the request.
    const auto equals = [&](const char* param, const char* column, const QStringList& allowed) {
        const QString v = req.queryValue(QString::fromLatin1(param));
        if (v.isEmpty()) return;
        // An unknown value matches nothing rather than everything.
        where << QStringLiteral("%1 = ?").arg(QLatin1String(column));
        // A value outside the list is swapped for one that no document holds. It is still bound,
        // which keeps the number of values equal to the number of placeholders.
        binds << (allowed.contains(v) ? v : QStringLiteral("\x01"));
    };
    equals("type", "i.type", kInvoiceTypes);
    equals("status", "i.status", kInvoiceStatuses);
    equals("payment_status", "i.payment_status", kInvoicePaymentStatuses);
    // A customer id that is absent or reads as zero or less leaves the list unfiltered.
    const qint64 customer = wire::integer(QJsonValue(req.queryValue("customer_id")));
    if (customer > 0) {
        where << QStringLiteral("i.customer_id = ?");
        binds << customer;
    }
    const QDate from = QDate::fromString(req.queryValue("date_from"), Qt::ISODate);
    // An unreadable date is ignored and does not refuse the request. Both bounds include their own
    // day, and comparing the first ten characters as text works because ISO dates sort the same
    // way as the days they name.
    if (from.isValid()) {
        where << QStringLiteral("substr(i.issue_date, 1, 10) >= ?");
        binds << from.toString(Qt::ISODate);
    }
    const QDate to = QDate::fromString(req.queryValue("date_to"), Qt::ISODate);
    if (to.isValid()) {
        where << QStringLiteral("substr(i.issue_date, 1, 10) <= ?");
        binds << to.toString(Qt::ISODate);
    }
    // The bounds are compared with the stored total and include it: a minimum of 12,5 keeps a
    // document of exactly 12.50. Text that is no number drops the bound.
    if (const auto min = invoiceBound(req.queryValue("min_total"))) {
        where << QStringLiteral("i.total >= ?");
        binds << *min;
    }
    if (const auto max = invoiceBound(req.queryValue("max_total"))) {
        where << QStringLiteral("i.total <= ?");
        binds << *max;
    }
    // The customer join is on an id, so it adds no second row for a document and the counts and
    // sums over it stay right.
    const QString from_ = QStringLiteral(" FROM invoices i LEFT JOIN customers c ON c.id = i.customer_id AND c.enterprise_id = i.enterprise_id");
    const QString whereText = QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));

    // The page holds 20 documents unless asked otherwise, and between 1 and 100. The page number
    // is held to a million, so the offset computed from both stays below 100 million and cannot
    // overflow.
    const qint64 perPage = wire::bounded(1, wire::integer(QJsonValue(req.queryValue("per_page")), 20), 100);
    const qint64 page = wire::bounded(1, wire::integer(QJsonValue(req.queryValue("page")), 1), 1000000);
    // The date is part of the key of the kept figures because the overdue count depends on it:
    // without it, yesterday's count would still be served after midnight.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The count and the figures over every matching document: kept between
    // pages until an invoice or a customer is written.
    const QJsonObject figures = ctx.db.figures(
        Database::figuresKey({QStringLiteral("invoices"), QString::number(scope.enterpriseId()), whereText, today}, binds),
        {QStringLiteral("invoices"), QStringLiteral("customers")}, [&] {
            // Every document the caller sees: the kept figures, whatever their number.
            if (where.size() == 2) return invoiceListFigures(scope, scope.allowedShops(), today);
            // Cancelled documents and quotes are counted as matches but stay out of the amounts.
            // Their CASE yields null, which AVG skips: invoices of 100 and 200 beside a quote of
            // 600 average 150. A document due today is not overdue yet, as the date must be before
            // today. `today` is bound first because its placeholder stands in the SELECT part,
            // ahead of the filters.
            QJsonObject stats = scope.row(
                QStringLiteral("SELECT COUNT(*) AS matched, "
                               "COALESCE(SUM(CASE WHEN i.status <> 'cancelled' AND i.type <> 'quote' THEN i.total END), 0) AS total_amount, "
                               "COALESCE(AVG(CASE WHEN i.status <> 'cancelled' AND i.type <> 'quote' THEN i.total END), 0) AS avg_amount, "
                               "COUNT(CASE WHEN i.type = 'invoice' THEN 1 END) AS invoice_count, "
                               "COUNT(CASE WHEN i.type = 'quote' THEN 1 END) AS quote_count, "
                               "COUNT(CASE WHEN i.type = 'credit_note' THEN 1 END) AS credit_count, "
                               "COUNT(CASE WHEN i.status <> 'cancelled' AND i.type IN ('invoice', 'recurring') AND i.total > i.amount_paid "
                               "AND (i.status = 'overdue' OR (i.due_date IS NOT NULL AND i.due_date <> '' AND substr(i.due_date, 1, 10) < ?)) "
                               "THEN 1 END) AS overdue_count") +
                    from_ + whereText,
                QVariantList{today} + binds)
                                    .value_or(QJsonObject());
            return stats;
        });
    // The count covers the matches of all pages, and also helps choose how the page is sorted
    // below.
    const qint64 total = figures.value("matched").toInteger();
    const QString symbol = pos::currencySymbol(ctx, scope.enterpriseId());

    QJsonArray invoices;
    // The "+" before the date keeps SQLite from using an index for the order, so it sorts the
    // matches found; without it, it may walk the date index. Both orders give the same rows. The
    // id settles documents of the same day, which would otherwise be free to move between pages
    // and appear twice or not at all.
    const QJsonArray rows = scope.rows(QString::fromLatin1(kInvoiceSelect) + whereText +
                                           (sortTheMatches(!q.isEmpty(), total)
                                                ? QStringLiteral(" ORDER BY +i.issue_date DESC, i.id DESC LIMIT ? OFFSET ?")
                                                : QStringLiteral(" ORDER BY i.issue_date DESC, i.id DESC LIMIT ? OFFSET ?")),
                                       binds + QVariantList{perPage, (page - 1) * perPage});
    for (const QJsonValue& v : rows) invoices.append(invoiceRecord(v.toObject(), symbol));

    // A copy is changed, so the figures kept between pages are left as they were computed.
    // "matched" is taken out because the pagination already carries it as the total.
    QJsonObject statsJson = figures;
    statsJson.remove("matched");
    // The sums and the average come from floating-point columns and are brought back to cents: an
    // average of 3.3333 is sent as 3.33.
    statsJson.insert("total_amount", invoiceMoney(invoiceCents(statsJson.value("total_amount").toDouble())));
    statsJson.insert("avg_amount", invoiceMoney(invoiceCents(statsJson.value("avg_amount").toDouble())));

    // The page count rounds up: 41 documents at 20 a page give (41 + 19) / 20 = 3. An empty list
    // still reports one page.
    QJsonObject data{{"invoices", invoices},
                     {"currency_symbol", symbol},
                     {"stats", statsJson},
                     {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total},
                                                {"total_pages", qMax<qint64>(1, (total + perPage - 1) / perPage)}}}};
    // The form's choices take several more queries, so the client has to ask for them, and page
    // changes can do without.
    if (req.queryValue("meta") == u"1") data.insert("meta", invoicesMeta(ctx, scope));
    return ApiReply::ok(data);
}

// The one way the handlers below reach a single document. A document of another enterprise, of a
// shop closed to the caller, or that does not exist gives the same empty result, so the reply does
// not tell them apart. The row comes back in the client's form, with the balance added and the
// enterprise id removed.
std::optional<QJsonObject> invoiceFind(BackendContext& ctx, TenantScope& scope, qint64 id) {
    if (id <= 0) return std::nullopt;
    auto row = scope.row(QString::fromLatin1(kInvoiceSelect) + QStringLiteral(" WHERE i.enterprise_id = {tenant} AND i.id = ?"), {id});
    if (!row || !invoiceShopVisible(scope, row->value("shop_id"))) return std::nullopt;
    return invoiceRecord(*row, pos::currencySymbol(ctx, scope.enterpriseId()));
}

ApiReply invoiceDetail(BackendContext& ctx, TenantScope& scope, qint64 id) {
    const auto invoice = invoiceFind(ctx, scope, id);
    if (!invoice) return replies::notFound(QStringLiteral("Document introuvable"));
    // Reading by id gives the lines in the order they were saved. The description is sent a second
    // time as the product name, so a line shows the text kept on the document even if the product
    // is renamed later.
    const QJsonArray items = scope.select(QStringLiteral("invoice_lines"), QStringLiteral("invoice_id = ?"), {id},
                                          QStringLiteral("id, product_id, description, description AS product_name, quantity, "
                                                         "unit_price, tax_rate, tax_amount, total"),
                                          QStringLiteral("ORDER BY id"));
    // Payments are listed by the time they were taken, and by id when two share the same second.
    const QJsonArray payments = scope.select(QStringLiteral("invoice_payments"), QStringLiteral("invoice_id = ?"), {id},
                                             QStringLiteral("id, amount, payment_method, note, paid_at"), QStringLiteral("ORDER BY paid_at, id"));
    return ApiReply::ok({{"invoice", *invoice},
                         {"items", items},
                         {"payments", payments},
                         {"currency_symbol", invoice->value("currency_symbol")}});
}

// ---------------------------------------------------------------- writes

struct InvoiceLine {
    // Null for a line that names no product of the catalogue, which is why this is not a plain
    // integer.
    QVariant productId;
    QString description;
    double quantity = 0;
    double unitPrice = 0;
    double taxRate = 0;
    // The tax is what remains due after the document's discount is spread, while the total below
    // is the line before tax and before that discount. Both stay 0 until invoiceComputeTotals or
    // invoiceFromSale fills them.
    qint64 taxCents = 0;
    qint64 totalCents = 0;
};

// All four are cents, and for a document with lines the total is subtotal - discount + tax. The
// order of the fields matters, since invoiceReadInput fills them by position.
struct InvoiceTotals {
    qint64 subtotal = 0, discount = 0, tax = 0, total = 0;
};

// The lines' amounts and the document's totals, to the cent: the discount is
// spread over the lines by amount and each line's tax is taken on what remains.
InvoiceTotals invoiceComputeTotals(QList<InvoiceLine>& lines, qint64 discountCents) {
    InvoiceTotals t;
    t.discount = discountCents;
    for (InvoiceLine& l : lines) {
        // Each line is rounded before it is added, so the subtotal equals the sum of the line
        // totals the customer sees. Adding first and rounding once could differ by a cent.
        l.totalCents = invoiceCents(l.quantity * l.unitPrice);
        t.subtotal += l.totalCents;
    }
    // Lines of 60.00 and 40.00 at 20 % with a discount of 10.00: the shares are 600 and 400 cents,
    // the taxes 20 % of 5400 and of 3600, so 1080 and 720. The total is 10000 - 1000 + 1800 =
    // 10800, or 108.00.
    qint64 spread = 0;
    for (int i = 0; i < lines.size(); ++i) {
        InvoiceLine& l = lines[i];
        // The share stays 0 when the lines cancel out, as with 10.00 and -10.00, because it would
        // otherwise be divided by a subtotal of zero. For three lines of 10.00 and a discount of
        // 1.00 the shares are 33, 33 and 34 cents.
        qint64 share = 0;
        if (t.subtotal != 0) {
            // The last line takes what the rounding left, so the shares add up to the discount.
            share = i + 1 == lines.size() ? discountCents - spread
                                          : std::llround(double(discountCents) * double(l.totalCents) / double(t.subtotal));
        }
        spread += share;
        l.taxCents = std::llround(double(l.totalCents - share) * l.taxRate / 100.0);
        t.tax += l.taxCents;
    }
    // The discount is subtracted once here; the shares above serve to lower the tax and are not
    // written into the line totals.
    t.total = t.subtotal - t.discount + t.tax;
    return t;
}

// Reads and checks a create or update body. `current` is the stored row on update.
struct InvoiceInput {
    // Column names and the values to write, handed as they are to the insert or update. A field
    // the body did not mention is absent on an update, which differs from a null value that clears
    // the column.
    QVariantMap values;
    std::optional<QList<InvoiceLine>> lines; // none: an update that keeps the stored lines
};

// Names the offending field beside the message, so the form can point at it.
ApiReply invoiceInvalid(const QString& error, const QString& field) {
    return ApiReply::fail(422, error, {{"field", field}});
}

// An empty result means the body was accepted; otherwise it is the refusal to send. `in` may be
// partly filled after a refusal and must then be dropped. Nothing is written here, so invoiceSave
// can still refuse afterwards. An update is judged on the document as it will stand, with the
// stored values standing in for those not sent.
std::optional<ApiReply> invoiceReadInput(BackendContext& ctx, TenantScope& scope, const QJsonObject& body,
                                         const std::optional<QJsonObject>& current, InvoiceInput& in) {
    // A missing field takes the default on creation. On an update it is left out, so a client that
    // sends one field does not reset the others.
    const auto choice = [&](const char* key, const QStringList& allowed, const QString& fallback) -> std::optional<ApiReply> {
        const QString k = QString::fromLatin1(key);
        if (!body.contains(k)) {
            if (!current) in.values.insert(k, fallback);
            return std::nullopt;
        }
        const QString v = wire::text(body.value(k));
        if (!allowed.contains(v)) return invoiceInvalid(QStringLiteral("Valeur inconnue : ") + k, k);
        in.values.insert(k, v);
        return std::nullopt;
    };
    // The four checks have all run by the time the loop starts, as the list is built first; the
    // loop then returns the first refusal in this order.
    for (auto r : {choice("type", kInvoiceTypes, "invoice"), choice("status", kInvoiceStatuses, "draft"),
                   choice("payment_status", kInvoicePaymentStatuses, "unpaid"), choice("recurrence", kInvoiceRecurrences, "none")})
        if (r) return r;
    // A field left out keeps its value, while null, zero or a negative id clears the link. An id
    // that is given must exist and belong to the enterprise, and a shop must also be one the
    // caller may use, or a document could be moved out of the caller's own view.
    const auto reference = [&](const char* key, const QString& table, bool shop) -> std::optional<ApiReply> {
        const QString k = QString::fromLatin1(key);
        if (!body.contains(k)) return std::nullopt;
        const qint64 id = wire::integer(body.value(k));
        if (id <= 0) {
            in.values.insert(k, QVariant());
            return std::nullopt;
        }
        // Currencies belong to no enterprise, so the ownership test does not apply and their
        // existence is checked directly.
        const bool ok = table == u"currencies"
                            ? ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM currencies WHERE id = ?"), {id}).toLongLong() > 0
                            : scope.owns(table, id) && (!shop || scope.allowsShop(id));
        if (!ok) return invoiceInvalid(QStringLiteral("Référence inconnue : ") + k, k);
        in.values.insert(k, id);
        return std::nullopt;
    };
    for (auto r : {reference("customer_id", "customers", false), reference("shop_id", "shops", true),
                   reference("sale_id", "sales", false), reference("currency_id", "currencies", false),
                   reference("template_id", "invoice_templates", false)})
        if (r) return r;
    money::Check check;
    // Three outcomes: a field left out changes nothing, an empty date is stored as null, and a
    // date that is refused ends the check. The invalid QDate marks the empty one.
    for (const char* key : {"issue_date", "due_date", "next_invoice_date"}) {
        const QString k = QString::fromLatin1(key);
        if (!body.contains(k)) continue;
        const auto d = check.date(body.value(k), k, false);
        if (!d) return check.refusal();
        in.values.insert(k, d->isValid() ? QVariant(d->toString(Qt::ISODate)) : QVariant());
    }
    // A due date comes on or after the issue date, as they stand once saved.
    const auto dateOf = [&](const char* key) {
        const QString k = QString::fromLatin1(key);
        const QVariant v = in.values.contains(k) ? in.values.value(k) : (current ? current->value(k).toVariant() : QVariant());
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    };
    // A new document without an issue date is measured against today, the date invoiceSave will
    // give it. On an update the stored date counts, even if it is empty.
    const QDate issued = dateOf("issue_date").isValid() || current ? dateOf("issue_date") : QDate::currentDate();
    if (!check.notBefore(dateOf("due_date"), issued, QStringLiteral("due_date"),
                         QStringLiteral("L'échéance ne peut pas précéder la date d'émission")))
        return check.refusal();
    // The texts are trimmed before they are measured, and one sent empty is stored empty, which
    // lets the user erase it.
    for (const char* key : {"notes", "terms", "qr_code", "digital_signature"}) {
        const QString k = QString::fromLatin1(key);
        if (!body.contains(k)) continue;
        const QString v = wire::text(body.value(k)).trimmed();
        if (v.size() > 4000) return invoiceInvalid(QStringLiteral("Texte trop long : ") + k, k);
        in.values.insert(k, v);
    }
    if (body.contains("invoice_number")) {
        const QString number = wire::text(body.value("invoice_number")).trimmed();
        if (number.size() > 60) return invoiceInvalid(QStringLiteral("Numéro trop long"), QStringLiteral("invoice_number"));
        // An empty number is left out: a new document then gets the next one of its series, and an
        // existing document keeps its own.
        if (!number.isEmpty()) in.values.insert("invoice_number", number);
    }
    // Returns cents. A field left out keeps the stored amount, and an empty result means the value
    // sent was refused, which each caller turns into its own message.
    const auto amount = [&](const char* key, qint64 stored) -> std::optional<qint64> {
        const QString k = QString::fromLatin1(key);
        if (!body.contains(k)) return stored;
        const auto v = check.amount(body.value(k), k, -money::kAmountLimit, 0.0);
        if (!v) return std::nullopt;
        return invoiceCents(*v);
    };
    // A new document has nothing stored, so its amounts start from 0.
    const auto storedCents = [&](const char* key) { return current ? invoiceCents(current->value(QString::fromLatin1(key)).toDouble()) : 0; };
    const auto discount = amount("discount_total", storedCents("discount_total"));
    if (!discount) return invoiceInvalid(QStringLiteral("Remise invalide"), QStringLiteral("discount_total"));
    // Three cases follow from this field. Left out, the stored lines stay; an array replaces them;
    // an empty array removes them, and the totals are then taken from the typed amounts.
    if (body.contains("items")) {
        if (!body.value("items").isArray()) return invoiceInvalid(QStringLiteral("Lignes invalides"), QStringLiteral("items"));
        QList<InvoiceLine> lines;
        for (const QJsonValue& v : body.value("items").toArray()) {
            const QJsonObject o = v.toObject();
            InvoiceLine l;
            // Zero or a missing product makes a free line. A product that is named must belong to
            // the enterprise, and one unknown product refuses the whole document.
            const qint64 product = wire::integer(o.value("product_id"));
            if (product > 0) {
                if (!scope.owns(QStringLiteral("products"), product)) return invoiceInvalid(QStringLiteral("Produit inconnu"), QStringLiteral("items"));
                l.productId = product;
            }
            l.description = wire::text(o.value("description")).trimmed();
            // The column does not accept null and the line is printed with its text, so a blank
            // description gets a general word.
            if (l.description.isEmpty()) l.description = QStringLiteral("Article");
            const auto q = check.quantity(o.value("quantity"), QStringLiteral("items.quantity"), -money::kQuantityLimit, 1.0);
            const auto p = check.price(o.value("unit_price"), QStringLiteral("items.unit_price"), -money::kAmountLimit, 0.0);
            // Quantity and price are read without a further test a few lines down, so a refusal by
            // the checker has to leave here first.
            if (!check.ok()) return check.refusal();
            const auto r = wire::checkedNumber(o.value("tax_rate"));
            // The rate is a percentage and both ends are accepted: 0 for an untaxed line, 100 as
            // the ceiling.
            if (!r || *r < 0 || *r > 100) return invoiceInvalid(QStringLiteral("Ligne invalide"), QStringLiteral("items"));
            l.quantity = *q;
            l.unitPrice = *p;
            l.taxRate = *r;
            lines << l;
        }
        in.lines = lines;
    }
    // With lines the totals are the lines'; without, the amounts typed by hand.
    QList<InvoiceLine> lines = in.lines.value_or(QList<InvoiceLine>{});
    bool hasLines = in.lines ? !in.lines->isEmpty() : false;
    // An update without lines still needs the stored ones: changing just the discount moves the
    // tax on each line, and with it the total. They are read by id, the order in which they were
    // saved, so the last line is again the one that takes the rounding.
    if (!in.lines && current) {
        for (const QJsonValue& v : scope.select(QStringLiteral("invoice_lines"), QStringLiteral("invoice_id = ?"),
                                                {current->value("id").toInteger()}, QStringLiteral("*"), QStringLiteral("ORDER BY id"))) {
            const QJsonObject o = v.toObject();
            // Five of the seven fields are set by position. The two cent amounts start at 0 and
            // are computed just below, so reordering the struct would break this silently.
            lines << InvoiceLine{o.value("product_id").toVariant(), o.value("description").toString(), o.value("quantity").toDouble(),
                                 o.value("unit_price").toDouble(), o.value("tax_rate").toDouble()};
        }
        hasLines = !lines.isEmpty();
    }
    InvoiceTotals totals;
    if (hasLines) {
        // With lines present, a subtotal, tax or total sent in the body is not read; only the
        // discount is taken from it. A client therefore cannot store a total that its lines do not
        // give.
        totals = invoiceComputeTotals(lines, *discount);
        // The computed copies go back into the input because invoiceStoreLines writes their cent
        // amounts; the list read from the body still holds zeros there.
        if (in.lines) in.lines = lines;
    } else {
        // Without lines each amount is the one sent, or the stored one on an update. With 100.00,
        // a discount of 10.00, tax of 18.00 and no total sent, the total becomes 108.00.
        const auto subtotal = amount("subtotal", storedCents("subtotal"));
        const auto tax = amount("tax_total", storedCents("tax_total"));
        if (!subtotal) return invoiceInvalid(QStringLiteral("Sous-total invalide"), QStringLiteral("subtotal"));
        if (!tax) return invoiceInvalid(QStringLiteral("Taxes invalides"), QStringLiteral("tax_total"));
        // Amounts typed by hand: the total as sent, else the one they give.
        const auto total = body.contains("total") ? amount("total", 0) : std::optional<qint64>(*subtotal - *discount + *tax);
        if (!total) return invoiceInvalid(QStringLiteral("Total invalide"), QStringLiteral("total"));
        totals = {*subtotal, *discount, *tax, *total};
    }
    // A discount larger than the lines and their tax is caught here: 150.00 off an untaxed 100.00
    // would give -50.00. A total of exactly zero is accepted.
    if (totals.total < 0) return invoiceInvalid(QStringLiteral("Total invalide"), QStringLiteral("total"));
    // The amounts were limited one at a time, but many lines together, or a large quantity times a
    // large price, can pass the limit. The sum is therefore checked as well.
    if (!check.require(double(totals.total) / 100.0 <= money::kAmountLimit, QStringLiteral("total"),
                       QStringLiteral("Total invalide : trop élevé")))
        return check.refusal();
    // The four amounts are written on an update too, even when the body names none, since a change
    // to one of them or to the lines can move the others.
    in.values.insert("subtotal", invoiceMoney(totals.subtotal));
    in.values.insert("discount_total", invoiceMoney(totals.discount));
    in.values.insert("tax_total", invoiceMoney(totals.tax));
    in.values.insert("total", invoiceMoney(totals.total));
    return std::nullopt;
}

// The stored lines are replaced as a whole, so their ids change at each save and nothing should
// hold on to them. The lines must have been computed beforehand, because the cent amounts are
// written as they stand.
void invoiceStoreLines(TenantScope& scope, qint64 invoiceId, const QList<InvoiceLine>& lines) {
    scope.run(QStringLiteral("DELETE FROM invoice_lines WHERE enterprise_id = {tenant} AND invoice_id = ?"), {invoiceId});
    for (const InvoiceLine& l : lines)
        scope.insert(QStringLiteral("invoice_lines"), {{"invoice_id", invoiceId},
                                                       {"product_id", l.productId},
                                                       {"description", l.description},
                                                       {"quantity", l.quantity},
                                                       {"unit_price", l.unitPrice},
                                                       {"tax_rate", l.taxRate},
                                                       {"tax_amount", invoiceMoney(l.taxCents)},
                                                       {"total", invoiceMoney(l.totalCents)}});
}

// The payment status the paid amount gives: the document's own status follows
// it unless the document is a draft, a quote or cancelled.
QString invoicePaymentStatusOf(qint64 totalCents, qint64 paidCents) {
    // For a total of 120.00, a payment of 120.00 gives "paid", 50.00 gives "partial" and nothing
    // gives "unpaid". The first test also asks for an amount above zero, so a document of 0.00
    // without a payment is "unpaid".
    if (paidCents > 0 && paidCents >= totalCents) return QStringLiteral("paid");
    return paidCents > 0 ? QStringLiteral("partial") : QStringLiteral("unpaid");
}

// The same condition as the unique index on sales, asked first so the user gets a clear message
// and not a failed insert. The excepted id keeps an invoice from clashing with itself on an
// update; 0 excepts none.
bool invoiceSaleTaken(TenantScope& scope, qint64 saleId, qint64 exceptInvoice) {
    return scope.count(QStringLiteral("invoices"), QStringLiteral("sale_id = ? AND type = 'invoice' AND status <> 'cancelled' AND id <> ?"),
                       {saleId, exceptInvoice}) > 0;
}

// Creates without an id and updates with one. The order is: find the document, check the body,
// check the sale and the number against the other documents, write the row, then its lines. The
// refusals come before the first write.
ApiReply invoiceSave(BackendContext& ctx, TenantScope& scope, const QJsonObject& body, std::optional<qint64> id) {
    std::optional<QJsonObject> current;
    if (id) {
        current = invoiceFind(ctx, scope, *id);
        if (!current) return replies::notFound(QStringLiteral("Document introuvable"));
        if (current->value("status").toString() == u"cancelled")
            return ApiReply::fail(409, QStringLiteral("Un document annulé ne peut plus être modifié"));
    }
    InvoiceInput in;
    if (auto refused = invoiceReadInput(ctx, scope, body, current, in)) return *refused;
    // Type, status and sale are taken as they will stand after the save: the new value, else the
    // stored one, else the default. A quote linked to an invoiced sale is thus refused when it is
    // turned into an invoice, even if the body does not mention the sale.
    const QString type = in.values.value("type", current ? current->value("type").toString() : QStringLiteral("invoice")).toString();
    const QString status = in.values.value("status", current ? current->value("status").toString() : QStringLiteral("draft")).toString();
    const QVariant sale = in.values.contains("sale_id") ? in.values.value("sale_id") : (current ? current->value("sale_id").toVariant() : QVariant());
    if (type == u"invoice" && status != u"cancelled" && !sale.isNull() && invoiceSaleTaken(scope, sale.toLongLong(), id.value_or(0)))
        return invoiceInvalid(QStringLiteral("Cette vente est déjà facturée"), QStringLiteral("sale_id"));
    // Numbers are unique within the enterprise, in whatever shop and even for cancelled documents,
    // as the unique index asks. The document's own id is left out so that it can be saved with its
    // number unchanged.
    if (in.values.contains("invoice_number") &&
        scope.count(QStringLiteral("invoices"), QStringLiteral("invoice_number = ? AND id <> ?"),
                    {in.values.value("invoice_number"), id.value_or(0)}) > 0)
        return invoiceInvalid(QStringLiteral("Ce numéro existe déjà"), QStringLiteral("invoice_number"));
    const qint64 totalCents = invoiceCents(in.values.value("total").toDouble());
    const QString now = invoicesNow();
    qint64 invoiceId = 0;
    if (!current) {
        // The number is drawn after the checks, from the final type, because the type decides the
        // prefix.
        if (!in.values.contains("invoice_number")) in.values.insert("invoice_number", invoiceNextNumber(scope, type));
        if (!in.values.contains("issue_date") || in.values.value("issue_date").isNull())
            in.values.insert("issue_date", QDate::currentDate().toString(Qt::ISODate));
        in.values.insert("created_at", now);
        // The paid amount starts at zero and is not read from the body; it grows through
        // invoicePayment, which also records each payment.
        in.values.insert("amount_paid", 0.0);
        invoiceId = scope.insert(QStringLiteral("invoices"), in.values);
        if (invoiceId <= 0) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    } else {
        invoiceId = *id;
        // The payment status follows what was paid once payments exist.
        const qint64 paid = invoiceCents(current->value("amount_paid").toDouble());
        // The computed status replaces the one sent in the body. A document of 100.00 fully paid
        // whose total is raised to 150.00 goes from "paid" to "partial".
        if (paid > 0) in.values.insert("payment_status", invoicePaymentStatusOf(totalCents, paid));
        in.values.insert("updated_at", now);
        if (!scope.update(QStringLiteral("invoices"), invoiceId, in.values)) return replies::notFound(QStringLiteral("Document introuvable"));
    }
    // The lines need the document's id, so they follow the row. When the body had none, the stored
    // ones are left untouched.
    if (in.lines) invoiceStoreLines(scope, invoiceId, *in.lines);
    // Read again so the reply carries the joined names and the balance. The document is sure to be
    // visible still, since a new shop was checked against the caller's shops.
    return ApiReply::ok(*invoiceFind(ctx, scope, invoiceId), current ? QStringLiteral("Document mis à jour") : QStringLiteral("Document créé"));
}

ApiReply invoicePayment(BackendContext& ctx, TenantScope& scope, const Identity& who, const QJsonObject& body) {
    // A missing id reads as no document, and the lookup also keeps out documents of shops closed
    // to the caller.
    const qint64 id = wire::integer(body.value("invoice_id"));
    const auto invoice = invoiceFind(ctx, scope, id);
    if (!invoice) return replies::notFound(QStringLiteral("Document introuvable"));
    if (invoice->value("status").toString() == u"cancelled")
        return ApiReply::fail(409, QStringLiteral("Un document annulé ne reçoit pas de paiement"));
    money::Check check;
    const auto amount = check.payment(body.value("amount"), QStringLiteral("amount"));
    // The amount is dereferenced in the next check, so a refused one has to leave first.
    if (!check.ok()) return check.refusal();
    // A document is paid at most what it is due: more would be money the
    // books hold for nothing (a credit note is the way to owe a customer).
    if (!check.paidAtMostDue(*amount, invoice->value("total").toDouble() - invoice->value("amount_paid").toDouble(),
                             QStringLiteral("amount")))
        return check.refusal();
    QString method = wire::text(body.value("payment_method")).trimmed();
    // A payment that names no method is booked as cash.
    if (method.isEmpty()) method = QStringLiteral("cash");
    if (method.size() > 40) return invoiceInvalid(QStringLiteral("Méthode invalide"), QStringLiteral("payment_method"));
    const qint64 amountCents = invoiceCents(*amount);
    const qint64 totalCents = invoiceCents(invoice->value("total").toDouble());
    // Booked against the stored paid amount in the same statement, so two
    // answers to the same state cannot both count.
    const qint64 paidBefore = invoiceCents(invoice->value("amount_paid").toDouble());
    // With 50.00 already paid on 120.00, a payment of 70.00 gives 5000 + 7000 = 12000 cents and
    // the document is "paid"; 20.00 would leave it "partial".
    const qint64 paidAfter = paidBefore + amountCents;
    const QString paymentStatus = invoicePaymentStatusOf(totalCents, paidAfter);
    const QString current = invoice->value("status").toString();
    // A quote takes the payment but keeps its own status; the payment status still changes.
    const bool follows = current != u"quote" && invoice->value("type").toString() != u"quote";
    const QString status = !follows ? current : (paymentStatus == u"paid" ? QStringLiteral("paid") : QStringLiteral("partial"));
    // The row changes only if its paid amount is still the one read above. The test compares whole
    // cents, because the stored REAL may not equal a recomputed double. Of two payments that both
    // read 50.00, the second finds another amount and changes nothing.
    const qint64 changed = scope.change(QStringLiteral("UPDATE invoices SET amount_paid = ?, payment_status = ?, status = ?, updated_at = ? "
                                                       "WHERE enterprise_id = {tenant} AND id = ? AND status <> 'cancelled' "
                                                       "AND CAST(ROUND(amount_paid * 100) AS INTEGER) = ?"),
                                        {invoiceMoney(paidAfter), paymentStatus, status, invoicesNow(), id, paidBefore});
    // No row changed means the document was paid or cancelled in between. The payment is not
    // recorded, as it may now exceed what is due.
    if (changed != 1) return ApiReply::fail(409, QStringLiteral("Le document a changé, rechargez-le"));
    // The record follows the successful update, so a refused payment leaves no trace in the
    // history. The note is cut at 500 characters and does not cause a refusal.
    scope.insert(QStringLiteral("invoice_payments"), {{"invoice_id", id},
                                                      {"employee_id", who.userId},
                                                      {"amount", invoiceMoney(amountCents)},
                                                      {"payment_method", method},
                                                      {"note", wire::text(body.value("note")).trimmed().left(500)},
                                                      {"paid_at", invoicesNow()}});
    return ApiReply::ok(*invoiceFind(ctx, scope, id), QStringLiteral("Paiement enregistré"));
}

ApiReply invoiceCancel(BackendContext& ctx, TenantScope& scope, qint64 id) {
    const auto invoice = invoiceFind(ctx, scope, id);
    if (!invoice) return replies::notFound(QStringLiteral("Document introuvable"));
    // The row stays with its lines, its payments and its number; only the status changes, which
    // also releases a linked sale through the condition of the unique index. The test on the
    // status makes a second cancellation change no row and answer 409.
    const qint64 changed = scope.change(QStringLiteral("UPDATE invoices SET status = 'cancelled', updated_at = ? "
                                                       "WHERE enterprise_id = {tenant} AND id = ? AND status <> 'cancelled'"),
                                        {invoicesNow(), id});
    if (changed != 1) return ApiReply::fail(409, QStringLiteral("Document déjà annulé"));
    return ApiReply::ok({{"id", id}}, QStringLiteral("Document annulé"));
}

ApiReply invoicesRoute(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    // The method decides the permission before anything is routed: GET needs the right to view,
    // and whatever else is sent needs the right to manage.
    auto call = invoicesCaller(ctx, req, &failure, req.method != "GET");
    if (!call) return failure;
    // A reference into `call`, which has to live until the handler returns.
    TenantScope& scope = call->scope;
    if (req.method == "GET") {
        // The parameters are tried in this order: one document, then the customer search, and the
        // list when neither is present.
        if (req.hasQuery("id")) return invoiceDetail(ctx, scope, wire::integer(QJsonValue(req.queryValue("id"))));
        if (req.hasQuery("customer_search")) return ApiReply::ok({{"customers", customerSearch(scope, req.queryValue("customer_search"))}});
        return invoicesList(ctx, req, scope);
    }
    if (req.method == "DELETE") {
        // The id is taken from the address first and from the body when the address has none.
        qint64 id = wire::integer(QJsonValue(req.queryValue("id")));
        if (id <= 0) id = wire::integer(req.json().value("id"));
        return invoiceCancel(ctx, scope, id);
    }
    if (req.method != "POST" && req.method != "PUT") return replies::methodNotAllowed();
    const QJsonObject body = req.json();
    const QString action = wire::text(body.value("action"));
    // Tested before the update, so a PUT with this action is also a payment.
    if (action == u"payment") return invoicePayment(ctx, scope, call->who, body);
    if (action == u"update" || req.method == "PUT") {
        const qint64 id = wire::integer(body.value("id"));
        // An update without an id is refused here; passed on, it would be taken for a creation.
        if (id <= 0) return replies::notFound(QStringLiteral("Document introuvable"));
        return invoiceSave(ctx, scope, body, id);
    }
    // A POST whose action is neither a payment nor an update creates a document.
    return invoiceSave(ctx, scope, body, std::nullopt);
}

// ---------------------------------------------------------------- from sales

// The invoice of one completed (or partly refunded) sale: its lines without tax, the tax that
// was in the prices, what the customer already paid.
qint64 invoiceFromSale(TenantScope& scope, const Identity* who, const QJsonObject& sale) {
    // The row handed in must hold id, number, shop, customer, total, amount paid, payment method
    // and creation time. The caller checks that the sale may be invoiced; here it is only
    // converted and written.
    const qint64 saleId = sale.value("id").toInteger();
    QList<InvoiceLine> lines;
    qint64 gross = 0;
    // What was returned of a line is not invoiced.
    for (const QJsonValue& v : scope.rows(QStringLiteral("SELECT si.product_id, si.product_name, si.quantity, si.tax_rate, si.line_total, "
                                                         "(SELECT COALESCE(SUM(ri.quantity), 0) FROM sale_return_items ri WHERE "
                                                         "ri.sale_item_id = si.id AND ri.enterprise_id = s.enterprise_id) AS qty_back, "
                                                         "(SELECT COALESCE(SUM(ri.line_total), 0) FROM sale_return_items ri WHERE "
                                                         "ri.sale_item_id = si.id AND ri.enterprise_id = s.enterprise_id) AS total_back "
                                                         "FROM sale_items si JOIN sales s ON s.id = si.sale_id "
                                                         "WHERE s.enterprise_id = {tenant} AND si.sale_id = ? ORDER BY si.id"),
                                          {saleId})) {
        const QJsonObject i = v.toObject();
        const double rate = i.value("tax_rate").toDouble();
        const double qty = i.value("quantity").toDouble() - i.value("qty_back").toDouble();
        // Quantities are doubles, so a line returned in full may leave a tiny remainder and not
        // exactly zero. The margin treats it as nothing left.
        if (qty <= 1e-6) continue;
        // What was returned is taken off the price with tax: 30.00 sold and 10.00 returned leaves
        // 2000 cents.
        const qint64 withTax = invoiceCents(i.value("line_total").toDouble() - i.value("total_back").toDouble());
        InvoiceLine l;
        l.productId = i.value("product_id").toVariant();
        l.description = i.value("product_name").toString();
        l.quantity = qty;
        l.taxRate = rate;
        // The sale's prices include the tax, so it is divided out: 10.00 at 20 % gives 1000 / 1.2
        // = 833 cents. The tax is the remainder, 167, and not a second rounding, so both parts add
        // up to the price paid.
        l.totalCents = std::llround(double(withTax) / (1.0 + rate / 100.0));
        l.taxCents = withTax - l.totalCents;
        // Derived from the rounded line total and left unrounded: 8.33 for 3 pieces is 2.7766...,
        // and rounding it would make quantity times price miss the line total.
        l.unitPrice = qty != 0 ? invoiceMoney(l.totalCents) / qty : 0;
        gross += withTax;
        lines << l;
    }
    qint64 subtotal = 0, tax = 0;
    for (const InvoiceLine& l : lines) {
        subtotal += l.totalCents;
        tax += l.taxCents;
    }
    const qint64 total = invoiceCents(sale.value("total").toDouble());
    // A reduction on the whole sale shows as lines worth more than its total. Lines of 30.00 with
    // tax, 25.00 + 5.00, against a sale of 27.00 give a discount of 3.00, and 25.00 - 3.00 + 5.00
    // is again 27.00.
    const qint64 discount = qMax<qint64>(0, gross - total);
    // Money received above the total is not carried over, so the invoice does not start out
    // overpaid.
    const qint64 paid = qMin(total, invoiceCents(sale.value("amount_paid").toDouble()));
    const QString paymentStatus = invoicePaymentStatusOf(total, paid);
    // The invoice bears the day of the sale, although its number is drawn from the series of the
    // current year.
    const QString date = sale.value("created_at").toString().left(10);
    const qint64 id = scope.insert(QStringLiteral("invoices"),
                                   {{"invoice_number", invoiceNextNumber(scope, QStringLiteral("invoice"))},
                                    {"type", "invoice"},
                                    {"status", paymentStatus == u"paid" ? QStringLiteral("paid") : QStringLiteral("sent")},
                                    {"payment_status", paymentStatus},
                                    {"shop_id", sale.value("shop_id").toVariant()},
                                    {"customer_id", sale.value("customer_id").toVariant()},
                                    {"sale_id", saleId},
                                    {"issue_date", date},
                                    {"subtotal", invoiceMoney(subtotal)},
                                    {"discount_total", invoiceMoney(discount)},
                                    {"tax_total", invoiceMoney(tax)},
                                    {"total", invoiceMoney(total)},
                                    {"amount_paid", invoiceMoney(paid)},
                                    {"notes", QStringLiteral("Facture de la vente ") + sale.value("number").toString()},
                                    {"created_at", invoicesNow()}});
    // Leaves before the lines and the payment are written, so they are not stored for an invoice
    // that does not exist.
    if (id <= 0) return id;
    invoiceStoreLines(scope, id, lines);
    // The till payment is copied into the history so that the recorded payments add up to the paid
    // amount. The employee is the one who makes the invoice, or null when no one is signed in, as
    // with the demo data.
    if (paid > 0)
        scope.insert(QStringLiteral("invoice_payments"), {{"invoice_id", id},
                                                          {"employee_id", who ? QVariant(who->userId) : QVariant()},
                                                          {"amount", invoiceMoney(paid)},
                                                          {"payment_method", sale.value("payment_method").toString()},
                                                          {"note", QStringLiteral("Encaissé en caisse")},
                                                          {"paid_at", sale.value("created_at").toString()}});
    return id;
}

ApiReply invoicesFromSalesRoute(BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "POST") return replies::methodNotAllowed();
    ApiReply failure;
    auto call = invoicesCaller(ctx, req, &failure, true);
    if (!call) return failure;
    TenantScope& scope = call->scope;
    const QJsonValue idsValue = req.json().value("sale_ids");
    if (!idsValue.isArray() || idsValue.toArray().isEmpty())
        return invoiceInvalid(QStringLiteral("Sélectionnez au moins une vente"), QStringLiteral("sale_ids"));
    // Every sale is checked before anything is written: one refused sale makes none.
    QList<QJsonObject> sales;
    // An id sent twice is handled once: 12, 12 and 15 make two invoices. Otherwise both copies
    // would pass the checks, as nothing is written until later, and the second insert would hit
    // the unique index.
    QSet<qint64> seen;
    for (const QJsonValue& v : idsValue.toArray()) {
        const qint64 id = wire::integer(v);
        if (seen.contains(id)) continue;
        seen.insert(id);
        // The total is the sale's net figure, as in the list offered to the form, and "counted"
        // says whether the sale is complete enough to be invoiced.
        const auto sale = scope.row(QStringLiteral("SELECT s.id, s.number, s.shop_id, s.customer_id, %1 AS total, s.amount_paid, "
                                                   "s.payment_method, s.status, s.created_at, %2 AS counted FROM sales s "
                                                   "WHERE s.enterprise_id = {tenant} AND s.id = ?")
                                        .arg(salefigures::net(), salefigures::counted()),
                                    {id});
        // A sale of a shop closed to the caller gets the same answer as one that does not exist.
        if (!sale || !scope.allowsShop(sale->value("shop_id").toInteger()))
            return replies::notFound(QStringLiteral("Vente introuvable"));
        if (sale->value("counted").toInteger() != 1)
            return ApiReply::fail(409, QStringLiteral("Vente non terminée : ") + sale->value("number").toString());
        if (invoiceSaleTaken(scope, id, 0))
            return ApiReply::fail(409, QStringLiteral("Vente déjà facturée : ") + sale->value("number").toString());
        sales << *sale;
    }
    // The second pass writes, over sales that have all been checked. The invoices are made in the
    // order of the ids sent, which is also the order of their numbers.
    QJsonArray created;
    for (const QJsonObject& sale : sales) {
        const qint64 id = invoiceFromSale(scope, &call->who, sale);
        if (id <= 0) return ApiReply::fail(409, QStringLiteral("Vente déjà facturée : ") + sale.value("number").toString());
        created.append(id);
    }
    return ApiReply::ok({{"invoice_ids", created}, {"count", created.size()}}, QStringLiteral("Facture(s) générée(s)"));
}

// ---------------------------------------------------------------- documents

// The document's lines in the language asked for ("fr", "en" or "tr").
QStringList invoiceDocumentLines(TenantScope& scope, const QJsonObject& invoice, const QString& lang) {
    // French is the fallback for a language other than "en" and "tr".
    const auto t = [&lang](const char* fr, const char* en, const char* tr) {
        return QString::fromUtf8(lang == u"en" ? en : lang == u"tr" ? tr : fr);
    };
    const QString symbol = invoice.value("currency_symbol").toString();
    // Two decimals whatever the value, so 12.5 prints as 12.50, followed by the symbol that
    // invoiceRecord has already filled in.
    const auto money = [&](const QJsonValue& v) { return QString::number(v.toDouble(), 'f', 2) + u' ' + symbol; };
    QStringList lines{t("Client : ", "Customer: ", "Müşteri: ") + invoice.value("customer_name").toString(),
                      t("Date : ", "Date: ", "Tarih: ") + invoice.value("issue_date").toString() +
                          (invoice.value("due_date").toString().isEmpty()
                               ? QString()
                               : QStringLiteral("   ") + t("Échéance : ", "Due: ", "Vade: ") + invoice.value("due_date").toString()),
                      QString()};
    for (const QJsonValue& v : scope.select(QStringLiteral("invoice_lines"), QStringLiteral("invoice_id = ?"),
                                            {invoice.value("id").toInteger()}, QStringLiteral("*"), QStringLiteral("ORDER BY id"))) {
        const QJsonObject l = v.toObject();
        // The six texts go in with a single call, so a description that itself contains "%1" is
        // printed as it is; chained calls would replace it. The percent sign after the rate stands
        // before a space and is not taken for a place.
        lines << QStringLiteral("%1   %2 x %3   %4 %5 %   %6")
                     .arg(l.value("description").toString(), QString::number(l.value("quantity").toDouble()),
                          money(l.value("unit_price")), t("TVA", "VAT", "KDV"), QString::number(l.value("tax_rate").toDouble()),
                          money(l.value("total")));
    }
    // These come from the stored document and are not added up again. The balance exists only on a
    // record that went through invoiceRecord, so the invoice must come from invoiceFind.
    lines << QString() << t("Sous-total : ", "Subtotal: ", "Ara toplam: ") + money(invoice.value("subtotal"))
          << t("Remise : ", "Discount: ", "İndirim: ") + money(invoice.value("discount_total"))
          << t("Taxes : ", "Taxes: ", "Vergiler: ") + money(invoice.value("tax_total"))
          << t("Total : ", "Total: ", "Toplam: ") + money(invoice.value("total"))
          << t("Payé : ", "Paid: ", "Ödenen: ") + money(invoice.value("amount_paid"))
          << t("Reste dû : ", "Balance due: ", "Kalan borç: ") + money(invoice.value("balance_due"));
    return lines;
}

QString invoiceHtmlEscape(const QString& t) { return t.toHtmlEscaped(); }

// The PDF and the receipt page share the access check, the lookup and the text lines, and part
// only at the format, so both show the same content.
ApiReply invoiceDocumentRoute(BackendContext& ctx, const ApiRequest& req, bool receipt) {
    if (req.method != "GET") return replies::methodNotAllowed();
    ApiReply failure;
    auto call = invoicesCaller(ctx, req, &failure, false);
    if (!call) return failure;
    const auto invoice = invoiceFind(ctx, call->scope, wire::integer(QJsonValue(req.queryValue("invoice_id"))));
    if (!invoice) return replies::notFound(QStringLiteral("Document introuvable"));
    const QString number = invoice->value("invoice_number").toString();
    const QString lang = documentLanguage(req.queryValue(QStringLiteral("lang")));
    const QStringList lines = invoiceDocumentLines(call->scope, *invoice, lang);
    ApiReply reply;
    if (!receipt) {
        reply.contentType = "application/pdf";
        reply.body = textPdf(number, lines);
        return reply;
    }
    // The number fills both places marked %1, the title and the heading.
    QString html = QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head><body><h1>%1</h1>")
                       .arg(invoiceHtmlEscape(number));
    // Names and descriptions are free text, so they are escaped; a "<" in one would otherwise be
    // read as markup and break the page.
    for (const QString& l : lines) html += QStringLiteral("<p>%1</p>").arg(invoiceHtmlEscape(l));
    html += QStringLiteral("</body></html>");
    reply.contentType = "text/html; charset=utf-8";
    reply.body = html.toUtf8();
    return reply;
}

} // namespace

// A recurring document issues an invoice on each date it falls due, the
// missed ones included, and moves its next date past today in the same write.
int issueDueRecurringDocuments(BackendContext& ctx, const QDateTime& now) {
    const QDate today = now.date();
    int issued = 0;
    for (const QJsonValue& v : ctx.db.rows(QStringLiteral(
             "SELECT * FROM invoices WHERE type = 'recurring' AND recurrence <> 'none' AND status <> 'cancelled' "
             "AND next_invoice_date IS NOT NULL AND date(next_invoice_date) <= ? ORDER BY id"),
                                           {today.toString(Qt::ISODate)})) {
        const QJsonObject src = v.toObject();
        // The query spans the enterprises, as no caller is involved. Each document gets the scope
        // of its own enterprise, which the numbering and the insert below depend on.
        TenantScope scope = TenantScope::forEnterprise(ctx.db, src.value("enterprise_id").toInteger());
        const QString every = src.value("recurrence").toString();
        const QDate issuedOn = QDate::fromString(src.value("issue_date").toString().left(10), Qt::ISODate);
        const QDate dueOn = QDate::fromString(src.value("due_date").toString().left(10), Qt::ISODate);
        // The number of days between issue and due date is carried over to the issued invoices:
        // issued on 1 March and due on 31 March gives 30. The value -1 stands for a missing date,
        // and the new invoice then has no due date.
        const qint64 termDays = issuedOn.isValid() && dueOn.isValid() ? issuedOn.daysTo(dueOn) : -1;
        QDate next = QDate::fromString(src.value("next_invoice_date").toString().left(10), Qt::ISODate);
        // A weekly document due on 1 June and run on 16 June issues invoices dated 1, 8 and 15
        // June and ends on 22 June. The guard stops at 400 invoices for one document in a run; a
        // longer backlog goes on at the next run, since the saved date is still in the past.
        for (int guard = 0; next.isValid() && next <= today && guard < 400; ++guard) {
            // The number is asked for again on each pass, as the previous insert has just used
            // one. The totals are copied from the model, which matches the lines copied below. The
            // sale is left out, so the unique index on sales does not apply.
            const qint64 id = scope.insert(
                QStringLiteral("invoices"),
                {{"invoice_number", invoiceNextNumber(scope, QStringLiteral("invoice"))},
                 {"type", "invoice"},
                 {"status", "sent"},
                 {"payment_status", "unpaid"},
                 {"shop_id", src.value("shop_id").toVariant()},
                 {"customer_id", src.value("customer_id").toVariant()},
                 {"currency_id", src.value("currency_id").toVariant()},
                 {"template_id", src.value("template_id").toVariant()},
                 {"issue_date", next.toString(Qt::ISODate)},
                 {"due_date", termDays >= 0 ? QVariant(next.addDays(termDays).toString(Qt::ISODate)) : QVariant()},
                 {"subtotal", src.value("subtotal").toVariant()},
                 {"discount_total", src.value("discount_total").toVariant()},
                 {"tax_total", src.value("tax_total").toVariant()},
                 {"total", src.value("total").toVariant()},
                 {"amount_paid", 0},
                 {"notes", src.value("notes").toVariant()},
                 {"terms", src.value("terms").toVariant()},
                 {"created_at", invoicesNow()}});
            if (id <= 0) return issued;
            // The lines are copied inside the database with their amounts, so nothing is computed
            // or rounded a second time.
            ctx.db.run(QStringLiteral("INSERT INTO invoice_lines (enterprise_id, invoice_id, product_id, description, quantity, unit_price, "
                                      "tax_rate, tax_amount, total) SELECT enterprise_id, ?, product_id, description, quantity, unit_price, "
                                      "tax_rate, tax_amount, total FROM invoice_lines WHERE invoice_id = ?"),
                       {id, src.value("id").toInteger()});
            ++issued;
            // Months are the last branch, after the daily, weekly and yearly ones; "none" was
            // already left out by the query. Each step moves the date forward, which is what ends
            // the loop.
            next = every == u"daily"    ? next.addDays(1)
                   : every == u"weekly" ? next.addDays(7)
                   : every == u"yearly" ? next.addYears(1)
                                        : next.addMonths(1);
        }
        // Written once after the loop with the first date not issued, so running the job again on
        // the same day finds nothing more to do.
        ctx.db.run(QStringLiteral("UPDATE invoices SET next_invoice_date = ?, updated_at = ? WHERE id = ?"),
                   {next.toString(Qt::ISODate), invoicesNow(), src.value("id").toInteger()});
    }
    return issued;
}

void registerInvoicesRoutes(BackendContext& ctx) {
    for (const char* statement : kInvoicesSchema) {
        const QString sql = QString::fromUtf8(statement);
        // The schema list is shared by the process, so a second registration must not add the same
        // statements again. Their order is kept, which leaves the tables before their indexes.
        if (!Database::areaSchema().contains(sql)) Database::areaSchema().append(sql);
    }
    ctx.route(QStringLiteral("invoices"), invoicesRoute);
    ctx.route(QStringLiteral("invoices-from-sales"), invoicesFromSalesRoute);
    // Both addresses use the same handler, and the flag chooses the PDF here and the receipt page
    // below.
    ctx.route(QStringLiteral("invoice-pdf"), [](BackendContext& c, const ApiRequest& r) { return invoiceDocumentRoute(c, r, false); });
    ctx.route(QStringLiteral("invoice-receipt"), [](BackendContext& c, const ApiRequest& r) { return invoiceDocumentRoute(c, r, true); });
}

// ------------------------------------------------------------------- demo data

bool loadDemoInvoices(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QHash<QString, qint64>& shopsByCode,
                      QString* error) {
    // Returns false so that a failed step can be reported and left in one statement; the message
    // is written only if the caller asked for one.
    const auto failed = [error](const QString& what) {
        if (error) *error = QStringLiteral("demo invoices: ") + what;
        return false;
    };
    // An enterprise without an entry in the demo file gives an empty object. The loops then have
    // nothing to do and the load succeeds.
    const QJsonObject area = QJsonDocument::fromJson(QByteArray(demoDataFile("invoices"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    QHash<QString, qint64> templates;
    for (const QJsonValue& v : area.value("templates").toArray()) {
        const QJsonObject t = v.toObject();
        const qint64 id = scope.insert(QStringLiteral("invoice_templates"),
                                       {{"name", t.value("name").toString()},
                                        {"type", t.value("type").isString() ? QVariant(t.value("type").toString()) : QVariant()},
                                        {"is_default", t.value("is_default").toBool() ? 1 : 0}});
        if (id <= 0) return failed(t.value("name").toString());
        // The file names templates by a key of its own, and the map turns it into the id the
        // database gave.
        templates.insert(t.value("key").toString(), id);
    }
    // Links are written in the file as a readable value, such as a product code or an e-mail, and
    // resolved here. A blank or unmatched value gives null, so the document is still created
    // without that link.
    const auto idBy = [&](const QString& table, const QString& column, const QJsonValue& value) -> QVariant {
        if (value.toString().isEmpty()) return QVariant();
        const QJsonArray found = scope.select(table, column + QStringLiteral(" = ?"), {value.toString()}, QStringLiteral("id"));
        return found.isEmpty() ? QVariant() : QVariant(found.first().toObject().value("id").toInteger());
    };
    // The file gives ages in days and not dates, so the demo documents stay recent whenever they
    // are loaded.
    const QDate today = QDate::currentDate();
    for (const QJsonValue& v : area.value("documents").toArray()) {
        const QJsonObject d = v.toObject();
        QList<InvoiceLine> lines;
        for (const QJsonValue& lv : d.value("lines").toArray()) {
            const QJsonObject l = lv.toObject();
            InvoiceLine line;
            line.productId = idBy(QStringLiteral("products"), QStringLiteral("sku"), l.value("sku"));
            line.description = l.value("description").toString();
            line.quantity = l.value("quantity").toDouble();
            line.unitPrice = l.value("unit_price").toDouble();
            line.taxRate = l.value("tax_rate").toDouble();
            lines << line;
        }
        // The same computation as for a document typed by a user, so the demo totals obey the same
        // rule. It also fills the cent amounts that invoiceStoreLines writes further down.
        const InvoiceTotals t = invoiceComputeTotals(lines, invoiceCents(d.value("discount").toDouble()));
        // The payments are added up first, because the paid amount and the payment status belong
        // to the document's row, written before the payments themselves.
        qint64 paid = 0;
        for (const QJsonValue& p : d.value("payments").toArray()) paid += invoiceCents(p.toObject().value("amount").toDouble());
        const QString type = d.value("type").toString();
        const QDate issued = today.addDays(-d.value("issued_days_ago").toInt());
        // A missing value means no due date, whereas 0 means due on the day of issue, so absence
        // is tested and not zero.
        const QJsonValue dueIn = d.value("due_in_days");
        const qint64 id = scope.insert(
            QStringLiteral("invoices"),
            {{"invoice_number", d.value("number").toString()},
             {"type", type},
             {"status", d.value("status").toString()},
             {"payment_status", invoicePaymentStatusOf(t.total, paid)},
             {"recurrence", d.value("recurrence").toString(QStringLiteral("none"))},
             {"shop_id", shopsByCode.contains(d.value("shop").toString()) ? QVariant(shopsByCode.value(d.value("shop").toString())) : QVariant()},
             {"customer_id", idBy(QStringLiteral("customers"), QStringLiteral("email"), d.value("customer"))},
             {"template_id", templates.contains(d.value("template").toString()) ? QVariant(templates.value(d.value("template").toString())) : QVariant()},
             {"issue_date", issued.toString(Qt::ISODate)},
             {"due_date", dueIn.isUndefined() ? QVariant() : QVariant(issued.addDays(dueIn.toInt()).toString(Qt::ISODate))},
             {"next_invoice_date", d.value("recurrence").toString(QStringLiteral("none")) == u"none"
                                       ? QVariant() : QVariant(issued.addMonths(1).toString(Qt::ISODate))},
             {"subtotal", invoiceMoney(t.subtotal)},
             {"discount_total", invoiceMoney(t.discount)},
             {"tax_total", invoiceMoney(t.tax)},
             {"total", invoiceMoney(t.total)},
             {"amount_paid", invoiceMoney(paid)},
             {"notes", d.value("notes").toString()},
             {"terms", d.value("terms").toString()},
             {"created_at", issued.startOfDay().addSecs(9 * 3600).toString(Qt::ISODate)}});
        if (id <= 0) return failed(d.value("number").toString());
        // The lines were computed above and can be written as soon as the document has an id.
        invoiceStoreLines(scope, id, lines);
        // Payments are dated from the issue day, so a value of 3 falls three days after the
        // invoice. They name no employee.
        for (const QJsonValue& pv : d.value("payments").toArray()) {
            const QJsonObject p = pv.toObject();
            scope.insert(QStringLiteral("invoice_payments"), {{"invoice_id", id},
                                                              {"amount", p.value("amount").toDouble()},
                                                              {"payment_method", p.value("method").toString()},
                                                              {"note", p.value("note").toString()},
                                                              {"paid_at", issued.addDays(p.value("days_after").toInt()).startOfDay()
                                                                              .addSecs(14 * 3600).toString(Qt::ISODate)}});
        }
    }
    // Sales of the demo data already invoiced: the others stay offered for generation.
    for (const QJsonValue& v : area.value("invoiced_sales").toArray()) {
        // The sales have to be loaded before this runs: a number that is not found stops the load
        // with an error, so a mistake in the file does not pass unnoticed.
        const auto sale = scope.row(QStringLiteral("SELECT id, number, shop_id, customer_id, total, amount_paid, payment_method, created_at "
                                                   "FROM sales WHERE enterprise_id = {tenant} AND number = ?"),
                                    {v.toString()});
        if (!sale) return failed(QStringLiteral("unknown sale ") + v.toString());
        // No employee is given, so the till payment is recorded without one.
        if (invoiceFromSale(scope, nullptr, *sale) <= 0)
            return failed(v.toString());
    }
    return true;
}
