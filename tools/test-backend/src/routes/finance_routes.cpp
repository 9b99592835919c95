// The finance set-up of an enterprise: numbering sequences, exchange rates,
// payment reconciliation lines, connections to outside shops and payment
// services, and supplier payments (which lower the balance of the invoice
// they settle). Each is a declared resource; the module screens post their
// operations with an "action" key, dispatched here.
#include "backend_context.h"
#include "money_rules.h"
#include "demo_data.h"
#include "demo_data_files.h"
#include "pos_shared.h"
#include "resource_engine.h"
#include "secrets.h"
#include "tenant_scope.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace {

using Col = ResourceColumn;

// Reading needs kFinanceRight and changes need kFinanceManageRight. The specs below declare both,
// and financeCaller checks the manage right again for the actions that write through TenantScope
// without going through the resource.
const QString kFinanceRight = QStringLiteral("accounting.view");
const QString kFinanceManageRight = QStringLiteral("accounting.manage");

// Shared by the reconciliation and supplier payment resources, whose rows have amounts but no
// currency column. The enterprise's symbol is therefore put once on the answer, beside the rows.
void financeCurrencyExtras(ResourceContext& rc, QJsonObject& answer) {
    answer.insert("currency_symbol", pos::currencySymbol(rc.ctx, rc.scope.enterpriseId()));
}

// A request of the same resource under another method and body.
ApiRequest financeRequestAs(const ApiRequest& req, const QByteArray& method, const QJsonObject& body) {
    // A fresh request, so that the body is read anew (a copy would keep the parsed one).
    ApiRequest out;
    // File, query, headers and peer are carried over, so the resource sees the same target and the
    // same caller as the first request; just the method and the body differ.
    out.file = req.file;
    out.query = req.query;
    out.headers = req.headers;
    out.peer = req.peer;
    out.method = method;
    out.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return out;
}

// The caller of an action with the resource's manage right, or the failure to answer.
std::optional<Identity> financeCaller(BackendContext& ctx, const ApiRequest& req, ApiReply* failure) {
    // An empty result means the caller was refused and the reply to send is already in failure.
    // Each route here returns it at once, before it opens a TenantScope on the caller.
    return ctx.requireEmployee(req, failure, kFinanceManageRight);
}

// Both the status and the "success" flag in the body must agree. A body that is not a JSON object
// reads as an empty one, so it counts as a failure and no follow-up write is made on it.
bool financeReplySucceeded(const ApiReply& reply) {
    return reply.status < 400 && QJsonDocument::fromJson(reply.body).object().value("success").toBool();
}

// ------------------------------------------------------------- invoice templates

QString financeTemplateTypeLabel(const QString& type) {
    // A type outside these three, an empty one included, is shown as an invoice.
    // financeSequenceTypeLabel differs here: it gives back the unknown type as it stands.
    if (type == u"quote") return QStringLiteral("Devis");
    if (type == u"delivery_note") return QStringLiteral("Bon de livraison");
    if (type == u"credit_note") return QStringLiteral("Avoir");
    return QStringLiteral("Facture");
}

// The templates of the invoices' own table, with their design.
ResourceSpec invoiceTemplatesResource() {
    ResourceSpec s;
    s.file = QStringLiteral("invoice-templates");
    s.table = QStringLiteral("invoice_templates");
    s.viewRight = kFinanceRight;
    s.alsoViewRights = {QStringLiteral("invoices.view")};
    s.manageRight = kFinanceManageRight;
    s.columns = {Col::text("name", 120).isRequired().labelled("nom"), Col::text("type", 30),
                 Col::text("footer_text", 500), Col::text("logo_url", 500), Col::flag("is_default", false),
                 Col::text("html_content", 200000), Col::text("css_content", 100000)};
    // The default template comes first, then the names regardless of the case of ASCII letters.
    // The id at the end keeps the order stable between equal names.
    s.sorts = {{"name", "t.is_default DESC, t.name COLLATE NOCASE, t.id"}};
    s.search = {QStringLiteral("name")};
    s.maxPerPage = 200;
    s.defaultPerPage = 200;
    // Runs on rows going out, not on what is stored. The two design texts can be long, so a GET
    // without an "id" drops them; a GET with one, and the answers to writes, keep them.
    s.present = [](ResourceContext& rc, QJsonObject row) {
        row.insert("type_label", financeTemplateTypeLabel(row.value("type").toString()));
        // The list leaves the designs out; the detail holds them.
        if (!rc.request.hasQuery(QStringLiteral("id")) && rc.request.method == "GET") {
            row.remove("html_content");
            row.remove("css_content");
        }
        return row;
    };
    s.texts = {"Modèle introuvable", "Modèle créé", "Modèle mis à jour", "Modèle supprimé",
               "Suppression impossible : des documents utilisent ce modèle", "Un modèle porte déjà ce nom"};
    return s;
}

// "create", "update", "set_default" and "clear_default"; one default at most.
ApiReply invoiceTemplatesRoute(const ResourceSpec& declared, BackendContext& ctx, const ApiRequest& req) {
    // The action stays empty for another method, an unreadable body or a missing key. Such
    // requests go to the resource untouched, so plain REST calls keep working and a bad body gets
    // the resource's own answer.
    const QString action = req.method == "POST" && req.bodyIsValidJson() ? req.json().value("action").toString() : QString();
    if (action.isEmpty()) return handleResource(declared, ctx, req);
    ApiReply failure;
    const auto who = financeCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    // The scope fills in {tenant} with the enterprise it was opened for, which is why no value is
    // bound for it. Templates of other enterprises keep their default.
    const auto clearDefaults = [&] { scope.run(QStringLiteral("UPDATE invoice_templates SET is_default = 0 WHERE enterprise_id = {tenant}")); };
    if (action == u"clear_default") {
        clearDefaults();
        return ApiReply::ok({}, QStringLiteral("Modèle système rétabli"));
    }
    if (action == u"set_default") {
        const qint64 id = wire::integer(req.json().value("id"));
        // The template is looked up before any default is cleared. In the other order, an unknown
        // id would answer "not found" and still leave the enterprise without its default.
        if (!scope.find(QStringLiteral("invoice_templates"), id, QStringLiteral("id"))) return replies::notFound(QStringLiteral("Modèle introuvable"));
        clearDefaults();
        scope.update(QStringLiteral("invoice_templates"), id, {{"is_default", 1}});
        return ApiReply::ok({{"id", id}}, QStringLiteral("Modèle utilisé partout"));
    }
    if (action != u"create" && action != u"update") return replies::invalid(QStringLiteral("Action inconnue"));
    QJsonObject body = req.json();
    body.remove("action");
    // The body goes on without its "action" key and under the method the resource expects, so that
    // the declared columns, checks and messages apply just as for a direct POST or PUT.
    ApiReply reply = handleResource(declared, ctx, financeRequestAs(req, action == u"create" ? "POST" : "PUT", body));
    // The other templates lose their default once the write has succeeded, so a refused create or
    // update leaves the current default in place. A body without is_default, or with it off, does
    // not touch them.
    if (financeReplySucceeded(reply) && wire::flag(body.value("is_default"))) {
        // The id is taken from the reply because a create has none in its body. The statement
        // below spares that row and clears the others.
        const qint64 id = QJsonDocument::fromJson(reply.body).object().value("data").toObject().value("id").toInteger();
        scope.run(QStringLiteral("UPDATE invoice_templates SET is_default = 0 WHERE enterprise_id = {tenant} AND id <> ?"), {id});
    }
    return reply;
}

// ------------------------------------------------------------- sequences

QString financeSequenceTypeLabel(const QString& type) {
    if (type == u"invoice") return QStringLiteral("Facture");
    if (type == u"quote") return QStringLiteral("Devis");
    if (type == u"credit_note") return QStringLiteral("Avoir");
    if (type == u"delivery_note") return QStringLiteral("Bon de livraison");
    if (type == u"receipt") return QStringLiteral("Reçu");
    return type;
}

// One numbering sequence per row, for a document type and optionally one shop. current_number is
// the number before the next one: both the preview and the check below count from it, and 0 means
// that the next is 1.
ResourceSpec invoiceSequencesResource() {
    ResourceSpec s;
    s.file = QStringLiteral("invoice-sequences");
    s.table = QStringLiteral("invoice_sequences");
    s.viewRight = kFinanceRight;
    s.manageRight = kFinanceManageRight;
    s.columns = {Col::text("type", 30).isRequired().labelled("type"), Col::text("prefix", 20).labelled("préfixe"),
                 Col::integer("current_number").defaultsTo("0").labelled("numéro courant"), Col::integer("padding").within(1, 10).defaultsTo("5"),
                 Col::reference("shop_id", "shops").labelled("boutique"), Col::flag("reset_yearly", false)};
    // The subquery compares the enterprise as well as the id, so the name of a shop from another
    // enterprise cannot appear. A sequence without a shop gets a null name.
    s.computed = {{"shop_name", "(SELECT sh.name FROM shops sh WHERE sh.id = t.shop_id AND sh.enterprise_id = t.enterprise_id)"}};
    // The shops a sequence may belong to: the caller's own.
    s.meta = [](ResourceContext& rc, const ResourceListQuery&) {
        QJsonArray shops;
        // Shop by shop, the name is read through the scope; an allowed id whose row is not found
        // is left out of the choices instead of giving an empty entry.
        for (qint64 id : rc.scope.allowedShops())
            if (auto shop = rc.scope.find(QStringLiteral("shops"), id, QStringLiteral("id, name"))) shops.append(*shop);
        return QJsonObject{{"shops", shops}};
    };
    s.sorts = {{"type", "t.type, t.shop_id, t.id"}};
    s.search = {QStringLiteral("prefix"), QStringLiteral("type")};
    s.maxPerPage = 200;
    s.defaultPerPage = 200;
    s.present = [](ResourceContext&, QJsonObject row) {
        const QString type = row.value("type").toString();
        row.insert("type_label", financeSequenceTypeLabel(type));
        // The preview is the prefix followed by the next number, filled with zeros on the left up
        // to the padding. With prefix "FA-", current number 41 and padding 5 it reads "FA-00042".
        // A number longer than the padding is not cut: 123456 stays whole. Nothing is reserved or
        // counted up by showing it.
        const qint64 next = row.value("current_number").toInteger() + 1;
        row.insert("next_preview", row.value("prefix").toString() + QString::number(next).rightJustified(int(row.value("padding").toInteger(5)), u'0'));
        return row;
    };
    s.validate = [](ResourceContext&, const QJsonObject& body, std::optional<qint64>, QVariantMap& values) -> QString {
        // The raw body is checked, not the converted values, because it still tells a number from
        // a text. 7 and 7.0 pass; 7.5, -1, null and the text "7" are refused. An absent key is
        // accepted, so that an update may leave the number alone.
        if (body.contains("current_number")) {
            const QJsonValue v = body.value("current_number");
            const double n = v.toDouble(-1);
            if (!v.isDouble() || n < 0 || std::floor(n) != n) return QStringLiteral("Le numéro courant doit être un entier positif ou nul");
        }
        // A padding that converts to 0, such as null or a text without digits, falls under this
        // refusal too. The upper bound of 10 is the same as in the column's declaration.
        if (values.contains("padding") && (values.value("padding").toLongLong() < 1 || values.value("padding").toLongLong() > 10))
            return QStringLiteral("Longueur de numéro invalide");
        return {};
    };
    s.texts = {"Séquence introuvable", "Séquence créée", "Séquence mise à jour", "Séquence supprimée",
               "Suppression impossible", "Une séquence existe déjà pour ce type et cette boutique"};
    return s;
}

// "upsert": the sequence of the type (and shop) is updated, or created when there is none.
ApiReply invoiceSequencesRoute(const ResourceSpec& declared, BackendContext& ctx, const ApiRequest& req) {
    // Whatever is not a POST with the "upsert" action belongs to the resource, including an
    // ordinary create, which does not look for an existing sequence here.
    if (req.method != "POST" || !req.bodyIsValidJson() || req.json().value("action").toString() != u"upsert") return handleResource(declared, ctx, req);
    ApiReply failure;
    const auto who = financeCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    QJsonObject body = req.json();
    body.remove("action");
    const qint64 shop = wire::integer(body.value("shop_id"));
    // The search needs two forms, since in SQL "shop_id = NULL" matches no row. A shop that is not
    // above zero means the sequence without a shop, which is a different one from each shop's own
    // sequence of the same type.
    const QJsonArray found = scope.select(QStringLiteral("invoice_sequences"),
                                          shop > 0 ? QStringLiteral("type = ? AND shop_id = ?") : QStringLiteral("type = ? AND shop_id IS NULL"),
                                          shop > 0 ? QVariantList{body.value("type").toString(), shop} : QVariantList{body.value("type").toString()},
                                          QStringLiteral("id"));
    if (found.isEmpty()) return handleResource(declared, ctx, financeRequestAs(req, "POST", body));
    // The id found in the table replaces one the client may have sent, so the update lands on the
    // sequence of this type and shop.
    body.insert("id", found.first().toObject().value("id"));
    return handleResource(declared, ctx, financeRequestAs(req, "PUT", body));
}

// ------------------------------------------------------------- exchange rates

bool financeCurrencyExists(BackendContext& ctx, qint64 id) {
    // The currencies table is read without an enterprise, as it is shared by all of them. An id of
    // zero or less is refused before the query, which also covers values that did not convert.
    return id > 0 && ctx.db.scalar(QStringLiteral("SELECT COUNT(*) FROM currencies WHERE id = ?"), {id}).toLongLong() > 0;
}

ResourceSpec exchangeRatesResource() {
    ResourceSpec s;
    s.file = QStringLiteral("exchange-rates");
    s.table = QStringLiteral("exchange_rates");
    s.viewRight = kFinanceRight;
    s.manageRight = kFinanceManageRight;
    // The two currencies are declared as plain integers, so it is the validate step below that
    // makes sure they exist. A rate says how many units of the target one unit of the source is
    // worth, as convert multiplies by it.
    s.columns = {Col::integer("from_currency_id").isRequired().labelled("devise source"),
                 Col::integer("to_currency_id").isRequired().labelled("devise cible"), Col::number("rate").within(1e-9, 1e12).isRequired().labelled("taux"),
                 Col::date("effective_date").labelled("date"), Col::text("source", 40)};
    s.sorts = {{"recent", "t.effective_date DESC, t.id DESC"}};
    s.search = {QStringLiteral("source")};
    s.maxPerPage = 500;
    s.defaultPerPage = 500;
    s.present = [](ResourceContext& rc, QJsonObject row) {
        // Both sides go through the same code: "from" reads from_currency_id and gives from_code
        // and from_symbol, "to" does the same with its own keys. When the currency row is gone the
        // two keys are left out, so a reader must allow for their absence.
        for (const char* side : {"from", "to"}) {
            const auto c = rc.ctx.db.rows(QStringLiteral("SELECT code, symbol FROM currencies WHERE id = ?"),
                                          {row.value(QStringLiteral("%1_currency_id").arg(QLatin1String(side))).toInteger()});
            if (!c.isEmpty()) {
                row.insert(QStringLiteral("%1_code").arg(QLatin1String(side)), c.first().toObject().value("code"));
                row.insert(QStringLiteral("%1_symbol").arg(QLatin1String(side)), c.first().toObject().value("symbol"));
            }
        }
        return row;
    };
    s.meta = [](ResourceContext& rc, const ResourceListQuery&) {
        QJsonArray currencies;
        for (const QJsonValue& v : rc.ctx.db.rows(QStringLiteral("SELECT id, code, symbol, name FROM currencies ORDER BY id"))) currencies.append(v);
        return QJsonObject{{"currencies", currencies}};
    };
    s.extras = [](ResourceContext& rc, QJsonObject& answer) {
        // The screens read the currencies with every list, asked for or not.
        if (!answer.contains("meta")) {
            QJsonArray currencies;
            for (const QJsonValue& v : rc.ctx.db.rows(QStringLiteral("SELECT id, code, symbol, name FROM currencies ORDER BY id"))) currencies.append(v);
            answer.insert("meta", QJsonObject{{"currencies", currencies}});
        }
    };
    s.validate = [](ResourceContext& rc, const QJsonObject&, std::optional<qint64> id, QVariantMap& values) -> QString {
        // Just the keys being written are checked, so an update that changes the rate alone does
        // not have to send the currencies again.
        for (const char* key : {"from_currency_id", "to_currency_id"})
            if (values.contains(QLatin1String(key)) && !financeCurrencyExists(rc.ctx, values.value(QLatin1String(key)).toLongLong()))
                return QStringLiteral("Devise inconnue");
        // Written as "not above zero" so that a value that is not a number is refused along with
        // zero and negative ones. A zero rate must not be stored, because convert uses 0 to mean
        // that no rate was found.
        if (values.contains("rate") && !(values.value("rate").toDouble() > 0)) return QStringLiteral("Le taux doit être positif");
        // No id means a creation. A new rate without a date takes today's, in the server's local
        // time; an update does not get this default, so correcting an old rate does not move it to
        // today.
        if (!id && (!values.contains("effective_date") || values.value("effective_date").isNull()))
            values.insert("effective_date", QDate::currentDate().toString(Qt::ISODate));
        return {};
    };
    ResourceAction convert;
    // The conversion reads its currencies and amount from the query string and writes nothing. It
    // tries three sources in turn: the same currency, the direct rate, then the opposite rate
    // turned round.
    convert.trigger = QStringLiteral("convert");
    convert.run = [](ResourceContext& rc) -> ApiReply {
        const qint64 from = wire::integer(QJsonValue(rc.request.queryValue(QStringLiteral("from_currency_id"))));
        const qint64 to = wire::integer(QJsonValue(rc.request.queryValue(QStringLiteral("to_currency_id"))));
        const auto amount = wire::checkedNumber(QJsonValue(rc.request.queryValue(QStringLiteral("amount")).toDouble()));
        if (!financeCurrencyExists(rc.ctx, from) || !financeCurrencyExists(rc.ctx, to)) return replies::invalid(QStringLiteral("Devise inconnue"));
        if (!amount) return replies::invalid(QStringLiteral("Montant invalide"));
        // A currency converted to itself needs no stored rate. From here on 0 means "not found
        // yet", and each of the next steps runs just while that holds.
        double rate = from == to ? 1.0 : 0.0;
        if (rate == 0) {
            // Of several rates for the pair, the one with the latest effective_date wins, and the
            // highest id among those of the same day, so a second entry on one day takes the place
            // of the first.
            const QJsonArray direct = rc.scope.select(QStringLiteral("exchange_rates"), QStringLiteral("from_currency_id = ? AND to_currency_id = ?"),
                                                      {from, to}, QStringLiteral("rate"), QStringLiteral("ORDER BY effective_date DESC, id DESC LIMIT 1"));
            if (!direct.isEmpty()) rate = direct.first().toObject().value("rate").toDouble();
        }
        if (rate == 0) {
            // The ids are bound the other way round here. If a rate of 4 is stored from A to B and
            // 10 B are converted to A, the rate is 1 / 4 = 0.25 and the result 2.5. The test for a
            // rate above zero keeps the division from running on 0.
            const QJsonArray inverse = rc.scope.select(QStringLiteral("exchange_rates"), QStringLiteral("from_currency_id = ? AND to_currency_id = ?"),
                                                       {to, from}, QStringLiteral("rate"), QStringLiteral("ORDER BY effective_date DESC, id DESC LIMIT 1"));
            if (!inverse.isEmpty() && inverse.first().toObject().value("rate").toDouble() > 0) rate = 1.0 / inverse.first().toObject().value("rate").toDouble();
        }
        if (rate == 0) return replies::invalid(QStringLiteral("Aucun taux pour cette paire de devises"));
        // The result is rounded to four decimals while the rate is returned as it was used: 10 at
        // a rate of 0.333333 gives 3.33333, answered as 3.3333.
        return ApiReply::ok({{"converted", std::round(*amount * rate * 10000) / 10000}, {"rate", rate}, {"amount", *amount}});
    };
    s.actions = {convert};
    s.texts = {"Taux introuvable", "Taux enregistré", "Taux mis à jour", "Taux supprimé", "Suppression impossible", "Ce taux existe déjà"};
    return s;
}

// ----------------------------------------------------- payment reconciliations

QString financeReconciliationTypeLabel(const QString& type) {
    // Any type other than sale and supplier is shown as a bank line, which is also the default of
    // the column.
    if (type == u"sale") return QStringLiteral("Vente");
    if (type == u"supplier") return QStringLiteral("Fournisseur");
    return QStringLiteral("Banque");
}

ResourceSpec paymentReconciliationsResource() {
    ResourceSpec s;
    s.file = QStringLiteral("payment-reconciliations");
    s.table = QStringLiteral("payment_reconciliations");
    s.viewRight = kFinanceRight;
    s.manageRight = kFinanceManageRight;
    // The status and the two matched columns are read-only for the resource, so a create or update
    // cannot mark a line as matched; the "match" action writes them straight through the scope.
    // Defaults are written as SQL literals, which is why the text has its own quotes.
    s.columns = {Col::text("type", 20).defaultsTo("'bank'").labelled("type"), Col::number("amount").isRequired().labelled("montant"),
                 Col::text("external_reference", 120), Col::text("status", 20).defaultsTo("'pending'").isReadOnly(),
                 Col::text("matched_reference", 120).isReadOnly(), Col::text("matched_at", 30).isReadOnly()};
    s.sorts = {{"recent", "t.id DESC"}};
    s.search = {QStringLiteral("external_reference")};
    s.maxPerPage = 500;
    s.defaultPerPage = 500;
    s.extras = financeCurrencyExtras;
    s.present = [](ResourceContext&, QJsonObject row) {
        const QString status = row.value("status").toString();
        row.insert("status_label", status == u"matched" ? QStringLiteral("Rapproché") : QStringLiteral("En attente"));
        row.insert("type_label", financeReconciliationTypeLabel(row.value("type").toString()));
        return row;
    };
    s.texts = {"Ligne introuvable", "Ligne créée", "Ligne mise à jour", "Supprimé", "Suppression impossible", "Cette ligne existe déjà"};
    return s;
}

// "match": a pending line is matched against a document of the same amount
// (a completed sale, a supplier payment); without one it needs "force".
ApiReply paymentReconciliationsRoute(const ResourceSpec& declared, BackendContext& ctx, const ApiRequest& req) {
    if (req.method != "POST" || !req.bodyIsValidJson() || req.json().value("action").toString() != u"match") return handleResource(declared, ctx, req);
    ApiReply failure;
    const auto who = financeCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    const qint64 id = wire::integer(req.json().value("id"));
    const auto line = scope.find(QStringLiteral("payment_reconciliations"), id);
    if (!line) return replies::notFound(QStringLiteral("Ligne introuvable"));
    // A line is matched once. Running the search again could replace its reference by another
    // document, as the search does not leave out the line itself but would skip the sale it
    // already holds.
    if (line->value("status").toString() == u"matched") return replies::invalid(QStringLiteral("Ligne déjà rapprochée"));
    const double amount = line->value("amount").toDouble();
    const QString type = line->value("type").toString();
    QString reference;
    // Takes the newest completed sale whose total is within half a cent of the amount, since the
    // values are floating point: for 120.00 a total of 120.004 fits and 120.01 does not. Sales
    // that another line already refers to are left out. The IS NOT NULL inside matters: one null
    // in a NOT IN list would make the condition fail for every sale.
    const auto matchSale = [&] {
        const auto sale = scope.row(QStringLiteral("SELECT s.number FROM sales s WHERE s.enterprise_id = {tenant} AND s.status = 'completed' "
                                                   "AND ABS(s.total - ?) < 0.005 AND s.number NOT IN (SELECT r.matched_reference FROM "
                                                   "payment_reconciliations r WHERE r.enterprise_id = {tenant} AND r.matched_reference IS NOT NULL) "
                                                   "ORDER BY s.created_at DESC LIMIT 1"),
                                    {amount});
        if (sale) reference = sale->value("number").toString();
    };
    // The sign of the line is dropped, so a debit of -250 finds a payment of 250, whereas sales
    // are compared with the sign kept. The reference is built from the payment's id, as "PAY-17"
    // for id 17.
    const auto matchSupplier = [&] {
        const auto payment = scope.row(QStringLiteral("SELECT sp.id FROM supplier_payments sp WHERE sp.enterprise_id = {tenant} "
                                                      "AND ABS(sp.amount - ?) < 0.005 ORDER BY sp.payment_date DESC LIMIT 1"),
                                       {std::abs(amount)});
        if (payment) reference = QStringLiteral("PAY-%1").arg(payment->value("id").toInteger());
    };
    // A bank line may be either kind, so sales are tried first and supplier payments just when no
    // sale fits. A type other than these three finds nothing and needs "force".
    if (type == u"sale" || type == u"bank") matchSale();
    if (reference.isEmpty() && (type == u"supplier" || type == u"bank")) matchSupplier();
    // Forcing does not skip the search: a document that fits is still recorded. It only allows a
    // line to be closed when none was found.
    const bool forced = wire::flag(req.json().value("force"));
    if (reference.isEmpty() && !forced)
        return replies::invalid(QStringLiteral("Aucune pièce correspondante trouvée. Renvoyez avec force=true pour rapprocher manuellement."));
    // A line matched by hand keeps a null reference in the table, not an empty text, while the
    // answer gives an empty string. The message is chosen on the same test.
    scope.update(QStringLiteral("payment_reconciliations"), id,
                 {{"status", "matched"}, {"matched_reference", reference.isEmpty() ? QVariant() : QVariant(reference)}, {"matched_at", pos::nowText()}});
    return ApiReply::ok({{"id", id}, {"matched_reference", reference}},
                        reference.isEmpty() ? QStringLiteral("Rapproché manuellement") : QStringLiteral("Rapproché avec ") + reference);
}

// ------------------------------------------------------------- integrations

QString financeConnectorLabel(const QString& type) {
    // Built on the first call and kept for the later ones. A type that is not in the list gets the
    // same label as "custom".
    static const QList<QPair<QString, QString>> labels = {{"shopify", "Shopify"}, {"woocommerce", "WooCommerce"}, {"stripe", "Stripe"},
                                                          {"paytr", "PayTR"},     {"orange_money", "Orange Money"}, {"wave", "Wave"},
                                                          {"custom", "Personnalisé"}};
    for (const auto& l : labels)
        if (l.first == type) return l.second;
    return QStringLiteral("Personnalisé");
}

ResourceSpec integrationsResource() {
    ResourceSpec s;
    s.file = QStringLiteral("integrations");
    s.table = QStringLiteral("integrations");
    s.viewRight = kFinanceRight;
    s.manageRight = kFinanceManageRight;
    // Credentials are kept as digests with a hint of their last characters:
    // never returned, never stored in clear.
    s.columns = {Col::text("type", 30).isRequired().labelled("type"), Col::text("name", 120).labelled("nom"),
                 Col::text("store_url", 300).labelled("adresse"), Col::text("api_url", 300), Col::text("webhook_url", 300),
                 Col::text("credentials_digest", 2000).isReadOnly(), Col::text("credential_keys", 300).isReadOnly(),
                 Col::flag("is_active", true), Col::text("status", 30).defaultsTo("'configured'").isReadOnly(),
                 Col::text("last_sync_at", 30).isReadOnly(), Col::text("last_test_at", 30).isReadOnly()};
    // Connectors are grouped by type and, within a type, stay in the order they were created.
    s.sorts = {{"name", "t.type, t.id"}};
    s.search = {QStringLiteral("name"), QStringLiteral("type")};
    s.maxPerPage = 200;
    s.defaultPerPage = 200;
    // Prepares a connector for the client: its filled addresses are gathered under "settings", the
    // same map that create and update accept, and the digests are replaced by a yes or no.
    // has_credentials must be worked out before credentials_digest is removed, or it would be
    // false for every row.
    s.present = [](ResourceContext&, QJsonObject row) {
        QJsonObject settings;
        for (const char* key : {"store_url", "api_url", "webhook_url"}) {
            const QString v = row.value(QLatin1String(key)).toString();
            if (!v.isEmpty()) settings.insert(QLatin1String(key), v);
        }
        row.insert("settings", settings);
        row.insert("type_label", financeConnectorLabel(row.value("type").toString()));
        row.insert("has_credentials", !row.value("credentials_digest").toString().isEmpty());
        // The key names are stored as one text joined by commas: "key,secret" becomes a list of
        // two. Skipping empty parts makes a connector without credentials give an empty list and
        // not a list with one empty name.
        row.insert("credential_keys", QJsonArray::fromStringList(row.value("credential_keys").toString().split(u',', Qt::SkipEmptyParts)));
        row.remove("credentials_digest");
        if (row.value("last_sync_at").isNull()) row.remove("last_sync_at");
        return row;
    };
    s.texts = {"Connecteur introuvable", "Connecteur enregistré", "Connecteur mis à jour", "Supprimée", "Suppression impossible",
               "Ce connecteur existe déjà"};
    return s;
}

// The credentials of a body as one digest per key; only the key names are kept readable.
void financeStoreCredentials(TenantScope& scope, qint64 id, const QJsonObject& credentials) {
    // Works on a row that already exists, so it must run after the insert. An absent or empty map
    // changes nothing, which lets an update leave the stored credentials as they are.
    if (id <= 0 || credentials.isEmpty()) return;
    QStringList keys, digests;
    for (auto it = credentials.begin(); it != credentials.end(); ++it) {
        // A value that is not a string reads as empty here and is passed over like a blank one, so
        // a form field left empty does not produce the digest of an empty text.
        const QString value = it.value().toString().trimmed();
        if (value.isEmpty()) continue;
        // The key is cut to the same 40 characters in both lists, so that the readable names agree
        // with those in front of the digests.
        keys << it.key().left(40);
        digests << it.key().left(40) + u'=' + secrets::digest(value);
    }
    // The new set replaces the stored one as a whole; keys that are not sent this time are not
    // merged in. When no value was usable the row is not written at all.
    if (!keys.isEmpty()) scope.update(QStringLiteral("integrations"), id, {{"credentials_digest", digests.join(u';')}, {"credential_keys", keys.join(u',')}});
}

// A connection test without calling out: what a connector of the type needs is there.
QJsonObject financeConnectorTest(TenantScope& scope, qint64 id) {
    const auto row = scope.find(QStringLiteral("integrations"), id);
    if (!row) return {{"ok", false}, {"message", "Connecteur introuvable"}};
    const QString type = row->value("type").toString();
    // Which parts are needed depends on the type. A shopify or woocommerce connector needs
    // credentials and store_url, a custom one needs just its webhook_url, and the others need
    // credentials and no address.
    const bool hasSecret = !row->value("credentials_digest").toString().isEmpty();
    const bool needsUrl = type == u"shopify" || type == u"woocommerce" || type == u"custom";
    const QString url = type == u"custom" ? row->value("webhook_url").toString() : row->value("store_url").toString();
    const bool ok = (hasSecret || type == u"custom") && (!needsUrl || !url.isEmpty());
    // The time and the outcome are written for a failed test too, so the status goes to "error"
    // even when the route then answers with a refusal.
    scope.update(QStringLiteral("integrations"), id, {{"last_test_at", pos::nowText()}, {"status", ok ? "connected" : "error"}});
    return {{"ok", ok}, {"message", ok ? QStringLiteral("Connexion vérifiée") : QStringLiteral("Identifiants ou adresse manquants")}};
}

// create and update take "settings" and "credentials" maps; test, sync and
// toggle act on one connector. The test backend never calls out.
ApiReply integrationsRoute(const ResourceSpec& declared, BackendContext& ctx, const ApiRequest& req) {
    const QString action = req.method == "POST" && req.bodyIsValidJson() ? req.json().value("action").toString() : QString();
    if (action == u"create" || action == u"update") {
        QJsonObject body = req.json();
        body.remove("action");
        // The maps and the test flag are taken out of the body before it goes to the resource, as
        // they are not columns. They are kept here for the steps after the write, when the id is
        // known.
        const QJsonObject settings = body.value("settings").toObject();
        const QJsonObject credentials = body.value("credentials").toObject();
        const bool testNow = wire::flag(body.value("test_on_create"));
        for (const char* key : {"settings", "credentials", "test_on_create"}) body.remove(QLatin1String(key));
        // Addresses move from "settings" to the columns of the same name. On a create a missing
        // one becomes an empty text; on an update it is not sent, so the stored address stays.
        for (const char* key : {"store_url", "api_url", "webhook_url"})
            if (settings.contains(QLatin1String(key))) body.insert(QLatin1String(key), settings.value(QLatin1String(key)).toString().trimmed());
            else if (action == u"create") body.insert(QLatin1String(key), QString());
        ApiReply reply = handleResource(declared, ctx, financeRequestAs(req, action == u"create" ? "POST" : "PUT", body));
        // The resource answers with a reply and not with the caller, so the caller is identified
        // again to open a scope. A refused write ends here, before any credential is stored.
        const auto who = ctx.sessions.identify(req);
        if (!financeReplySucceeded(reply) || !who || !who->isEmployee()) return reply;
        TenantScope scope(ctx.db, *who);
        QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
        const qint64 id = answer.value("data").toObject().value("id").toInteger();
        // Must come before the test: financeConnectorTest reads the digests from the row, and a
        // new connector would otherwise be reported as lacking its credentials.
        financeStoreCredentials(scope, id, credentials);
        // The flag counts on an update as well as on a create. A failed test does not undo the
        // write: the reply still reports the connector as saved and carries the test's outcome
        // under connection_test.
        if (testNow) {
            QJsonObject data = answer.value("data").toObject();
            const QJsonObject test = financeConnectorTest(scope, id);
            data.insert("connection_test", test);
            answer.insert("data", data);
            answer.insert("message", QStringLiteral("Connecteur enregistré — ") + test.value("message").toString());
            return ApiReply::json(answer);
        }
        return reply;
    }
    // Requests without an action, and those with one unknown here, end up at the resource. Past
    // this line the request is a POST with a readable body, since otherwise the action would be
    // empty.
    if (action != u"test" && action != u"sync" && action != u"toggle") return handleResource(declared, ctx, req);
    ApiReply failure;
    const auto who = financeCaller(ctx, req, &failure);
    if (!who) return failure;
    TenantScope scope(ctx.db, *who);
    const qint64 id = wire::integer(req.json().value("id"));
    const auto row = scope.find(QStringLiteral("integrations"), id);
    if (!row) return replies::notFound(QStringLiteral("Connecteur introuvable"));
    if (action == u"toggle") {
        // The new state is derived from the stored one and not from the request, so sending the
        // same toggle twice brings the connector back to where it was.
        const bool active = !wire::flag(row->value("is_active"));
        scope.update(QStringLiteral("integrations"), id, {{"is_active", active ? 1 : 0}});
        return ApiReply::ok({{"id", id}, {"is_active", active}}, active ? QStringLiteral("Connecteur activé") : QStringLiteral("Connecteur désactivé"));
    }
    if (action == u"test") {
        const QJsonObject test = financeConnectorTest(scope, id);
        if (!test.value("ok").toBool()) return replies::invalid(test.value("message").toString());
        return ApiReply::ok({{"id", id}, {"connection_test", test}}, test.value("message").toString());
    }
    // Only a sync needs an active connector; it can be tested or switched on while inactive.
    if (!wire::flag(row->value("is_active"))) return replies::invalid(QStringLiteral("Connecteur désactivé"));
    const QString now = pos::nowText();
    // A sync records its time and nothing else, as no shop is contacted, and so the count of
    // synced items is 0.
    scope.update(QStringLiteral("integrations"), id, {{"last_sync_at", now}});
    return ApiReply::ok({{"id", id}, {"last_sync_at", now}, {"synced", 0}}, QStringLiteral("Synchronisation terminée"));
}

// ----------------------------------------------------------- supplier payments

ResourceSpec supplierPaymentsResource() {
    // Declares payments to suppliers, with or without an invoice. The resource checks and stores
    // the payment; the paid amount of the invoice is kept in step by supplierPaymentsRoute, so
    // code that writes payments through the resource alone would leave the invoice unchanged.
    ResourceSpec s;
    s.file = QStringLiteral("supplier-payments");
    s.table = QStringLiteral("supplier_payments");
    s.viewRight = kFinanceRight;
    s.alsoViewRights = {QStringLiteral("suppliers.view")};
    s.manageRight = kFinanceManageRight;
    s.columns = {Col::reference("supplier_id", "suppliers").isRequired().labelled("fournisseur"),
                 Col::reference("supplier_invoice_id", "supplier_invoices").labelled("facture"),
                 Col::number("amount").isRequired().labelled("montant"), Col::text("payment_method", 30).defaultsTo("'bank_transfer'"),
                 Col::date("payment_date").isRequired().labelled("date de paiement"), Col::text("reference", 120), Col::text("notes", 2000)};
    // Both names are looked up at reading time and within the same enterprise. A payment that is
    // not tied to an invoice has a null invoice_number, which present then removes from the row.
    s.computed = {{"supplier_name", "(SELECT su.name FROM suppliers su WHERE su.id = t.supplier_id AND su.enterprise_id = t.enterprise_id)"},
                  {"invoice_number", "(SELECT si.invoice_number FROM supplier_invoices si WHERE si.id = t.supplier_invoice_id "
                                     "AND si.enterprise_id = t.enterprise_id)"}};
    s.sorts = {{"recent", "t.payment_date DESC, t.id DESC"}};
    s.search = {QStringLiteral("reference"), QStringLiteral("notes")};
    s.maxPerPage = 500;
    s.defaultPerPage = 500;
    s.extras = financeCurrencyExtras;
    s.present = [](ResourceContext&, QJsonObject row) {
        if (row.value("invoice_number").isNull()) row.remove("invoice_number");
        return row;
    };
    // A payment settles at most what remains on its invoice, of the same supplier.
    s.validate = [](ResourceContext& rc, const QJsonObject&, std::optional<qint64> id, QVariantMap& values) -> QString {
        // What was paid, to whom and on which invoice stays: a wrong payment is deleted and recorded again.
        if (id) {
            for (const char* key : {"amount", "supplier_id", "supplier_invoice_id"})
                if (values.contains(QLatin1String(key))) return QStringLiteral("Un paiement ne se modifie pas : supprimez-le puis enregistrez-le à nouveau");
            return {};
        }
        const double amount = values.value("amount").toDouble();
        // Refuses zero, negative amounts and values that are not a number alike, as none of them
        // is above zero.
        if (!(amount > 0)) return QStringLiteral("Le montant doit être positif");
        const qint64 invoice = values.value("supplier_invoice_id").toLongLong();
        if (invoice > 0) {
            // Read through the scope, so an invoice of another enterprise counts as not found.
            const auto inv = rc.scope.find(QStringLiteral("supplier_invoices"), invoice, QStringLiteral("supplier_id, total, amount_paid, status"));
            if (!inv) return QStringLiteral("Facture introuvable");
            if (inv->value("supplier_id").toInteger() != values.value("supplier_id").toLongLong())
                return QStringLiteral("La facture n'est pas de ce fournisseur");
            if (inv->value("status").toString() == u"draft") return QStringLiteral("La facture est un brouillon");
            // The comparison is made in whole cents, so that the tail of a floating point
            // subtraction cannot refuse an exact payment. With a total of 100.10 and 60.05 paid,
            // 40.05 remain, or 4005 cents: a payment of 40.05 passes and one of 40.06 is refused.
            const double remaining = pos::money(inv->value("total").toDouble() - inv->value("amount_paid").toDouble());
            if (std::llround(amount * 100) > std::llround(remaining * 100))
                return QStringLiteral("Le paiement dépasse le reste dû de la facture (%1)").arg(QString::number(remaining, 'f', 2));
        }
        // The rounded amount is what gets stored. The route later reads the amount from the reply,
        // so the invoice is raised by the stored figure and not by the one that was typed.
        values.insert("amount", pos::money(amount));
        return {};
    };
    s.texts = {"Paiement introuvable", "Paiement enregistré", "Paiement mis à jour", "Paiement supprimé", "Suppression impossible",
               "Ce paiement existe déjà"};
    return s;
}

// The invoice a payment settles follows it: created, its amount is paid; deleted, it is owed again.
ApiReply supplierPaymentsRoute(const ResourceSpec& declared, BackendContext& ctx, const ApiRequest& req) {
    // May be empty when nobody is signed in. The branches below then skip their own work and leave
    // it to the resource to answer.
    const auto who = ctx.sessions.identify(req);
    if (req.method == "DELETE" && who && who->isEmployee()) {
        TenantScope scope(ctx.db, *who);
        const qint64 id = wire::integer(QJsonValue(req.queryValue(QStringLiteral("id"))));
        // The payment must be read before it is deleted, as its invoice and amount are no longer
        // in the table afterwards. When it is not found the resource still gives the answer, and
        // no invoice is touched.
        const auto payment = scope.find(QStringLiteral("supplier_payments"), id, QStringLiteral("supplier_invoice_id, amount"));
        ApiReply reply = handleResource(declared, ctx, req);
        // The invoice is lowered just after a delete that succeeded, and just when the payment had
        // one. With 150.00 paid, deleting 40.05 leaves 109.95; the MAX keeps the result from going
        // below zero.
        if (payment && financeReplySucceeded(reply) && payment->value("supplier_invoice_id").toInteger() > 0)
            scope.run(QStringLiteral("UPDATE supplier_invoices SET amount_paid = MAX(0, ROUND(amount_paid - ?, 2)) WHERE enterprise_id = {tenant} AND id = ?"),
                      {payment->value("amount").toDouble(), payment->value("supplier_invoice_id").toInteger()});
        return reply;
    }
    // The screens' "update" action is turned away as a method that is not allowed. A PUT still
    // reaches the resource, whose validate step limits what may change.
    if (req.method == "POST" && req.bodyIsValidJson() && req.json().value("action").toString() == u"update") return replies::methodNotAllowed();
    // A supplier invoice is paid at most what it is still due.
    if (req.method == "POST" && who && who->isEmployee() && req.bodyIsValidJson()) {
        const qint64 invoice = wire::integer(req.json().value("supplier_invoice_id"));
        TenantScope scope(ctx.db, *who);
        // An invoice that is absent or not found leaves this empty, so the check is skipped and
        // the resource gives its own message for it.
        const auto owed = invoice > 0 ? scope.find(QStringLiteral("supplier_invoices"), invoice, QStringLiteral("amount, tax_amount, amount_paid"))
                                      : std::nullopt;
        if (owed) {
            // (An amount that does not read is the resource's to refuse, in its terms.)
            money::Check check;
            const auto amount = check.payment(req.json().value("amount"), QStringLiteral("amount"));
            // What is due is the net amount plus the tax, less what was paid: 100 + 18 - 50 leaves
            // 68. This runs ahead of the resource's own limit, which starts from the stored total,
            // so a payment has to pass both.
            if (amount &&
                !check.paidAtMostDue(*amount, owed->value("amount").toDouble() + owed->value("tax_amount").toDouble() -
                                                  owed->value("amount_paid").toDouble(),
                                     QStringLiteral("amount")))
                return check.refusal();
        }
    }
    ApiReply reply = handleResource(declared, ctx, req);
    // Runs after the payment is stored, so that a refused one does not count as paid. This is the
    // counterpart of the delete above: what is added here is taken off again there, both rounded
    // to two decimals.
    if (req.method == "POST" && who && who->isEmployee() && financeReplySucceeded(reply)) {
        // The reply describes the payment as recorded, with its amount rounded; a payment without
        // an invoice gives 0 here and changes nothing.
        const QJsonObject made = QJsonDocument::fromJson(reply.body).object().value("data").toObject();
        const qint64 invoice = made.value("supplier_invoice_id").toInteger();
        if (invoice > 0) {
            TenantScope scope(ctx.db, *who);
            scope.run(QStringLiteral("UPDATE supplier_invoices SET amount_paid = ROUND(amount_paid + ?, 2) WHERE enterprise_id = {tenant} AND id = ?"),
                      {made.value("amount").toDouble(), invoice});
        }
    }
    return reply;
}

} // namespace

// Each resource is registered from its spec, and four of the five also get a route under the same
// file name for their actions. Those routes pass on to handleResource what they do not treat
// themselves.
void registerFinanceRoutes(BackendContext& ctx) {
    const ResourceSpec templates = invoiceTemplatesResource();
    registerResource(ctx, templates);
    // The spec is captured by value because the local one is gone once this function returns,
    // while the route is called for later requests.
    ctx.route(templates.file, [templates](BackendContext& c, const ApiRequest& r) { return invoiceTemplatesRoute(templates, c, r); });
    const ResourceSpec sequences = invoiceSequencesResource();
    registerResource(ctx, sequences);
    ctx.route(sequences.file, [sequences](BackendContext& c, const ApiRequest& r) { return invoiceSequencesRoute(sequences, c, r); });
    // Exchange rates have no route of their own: their one extra operation, convert, is declared
    // as an action in the spec.
    registerResource(ctx, exchangeRatesResource());
    const ResourceSpec reconciliations = paymentReconciliationsResource();
    registerResource(ctx, reconciliations);
    ctx.route(reconciliations.file,
              [reconciliations](BackendContext& c, const ApiRequest& r) { return paymentReconciliationsRoute(reconciliations, c, r); });
    const ResourceSpec integrations = integrationsResource();
    registerResource(ctx, integrations);
    ctx.route(integrations.file, [integrations](BackendContext& c, const ApiRequest& r) { return integrationsRoute(integrations, c, r); });
    const ResourceSpec payments = supplierPaymentsResource();
    registerResource(ctx, payments);
    ctx.route(payments.file, [payments](BackendContext& c, const ApiRequest& r) { return supplierPaymentsRoute(payments, c, r); });
}

// ------------------------------------------------------------------- demo data

bool loadDemoFinance(Database& db, qint64 enterpriseId, const QString& enterpriseKey, const QHash<QString, qint64>& shopsByCode,
                     QString* error) {
    // Gives false so that a step can fail in one return. The text is set only when the caller
    // passed a place for it. Rows inserted before the failure are not taken back here.
    const auto failed = [error](const QString& what) {
        if (error) *error = QStringLiteral("demo finance: ") + what;
        return false;
    };
    // An enterprise without an entry in the data gives an empty object. The loops below then have
    // nothing to do and the load still counts as a success.
    const QJsonObject area = QJsonDocument::fromJson(QByteArray(demoDataFile("accounting"))).object().value(enterpriseKey).toObject();
    // There is no signed-in caller while loading, so the scope is opened on the enterprise itself.
    // Inserts go straight to the tables, and the checks declared in the resources above do not run
    // on this data.
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    const QDate today = QDate::currentDate();
    // An unknown code gives 0, which the rates loop takes as a reason to skip the entry.
    const auto currency = [&](const QJsonValue& code) {
        return db.scalar(QStringLiteral("SELECT id FROM currencies WHERE code = ?"), {code.toString()}).toLongLong();
    };
    for (const QJsonValue& v : area.value("sequences").toArray()) {
        const QJsonObject s = v.toObject();
        // A sequence without a shop, or with a code that is not in the map, gets 0 here and is
        // stored with a null shop, the form the "upsert" action looks for when no shop is given.
        const qint64 shop = shopsByCode.value(s.value("shop").toString());
        if (scope.insert(QStringLiteral("invoice_sequences"), {{"type", s.value("type").toString()},
                                                               {"prefix", s.value("prefix").toString()},
                                                               {"current_number", s.value("current_number").toInt()},
                                                               {"padding", s.value("padding").toInt(5)},
                                                               {"shop_id", shop > 0 ? QVariant(shop) : QVariant()},
                                                               {"reset_yearly", s.value("reset_yearly").toBool() ? 1 : 0}}) <= 0)
            return failed(QStringLiteral("sequence"));
    }
    for (const QJsonValue& v : area.value("rates").toArray()) {
        const QJsonObject r = v.toObject();
        const qint64 from = currency(r.value("from")), to = currency(r.value("to"));
        if (from <= 0 || to <= 0) continue; // a currency this data folder does not list
        // Dates are given as an age in days, so the demo data stays recent whenever it is loaded:
        // 30 means thirty days before today, and a missing value means today.
        if (scope.insert(QStringLiteral("exchange_rates"), {{"from_currency_id", from},
                                                            {"to_currency_id", to},
                                                            {"rate", r.value("rate").toDouble()},
                                                            {"effective_date", today.addDays(-r.value("days_ago").toInt()).toString(Qt::ISODate)},
                                                            {"source", r.value("source").toString()}}) <= 0)
            return failed(QStringLiteral("rate"));
    }
    for (const QJsonValue& v : area.value("reconciliations").toArray()) {
        const QJsonObject r = v.toObject();
        // A line is pending unless the data says otherwise. The reference is null when it is not a
        // text, as matchSale expects of lines without a document.
        if (scope.insert(QStringLiteral("payment_reconciliations"), {{"type", r.value("type").toString()},
                                                                     {"amount", r.value("amount").toDouble()},
                                                                     {"external_reference", r.value("reference").toString()},
                                                                     {"status", r.value("status").toString(QStringLiteral("pending"))},
                                                                     {"matched_reference", r.value("matched_reference").isString()
                                                                                               ? QVariant(r.value("matched_reference").toString()) : QVariant()}}) <= 0)
            return failed(QStringLiteral("reconciliation"));
    }
    for (const QJsonValue& v : area.value("integrations").toArray()) {
        const QJsonObject r = v.toObject();
        const qint64 id = scope.insert(QStringLiteral("integrations"), {{"type", r.value("type").toString()},
                                                                        {"name", r.value("name").toString()},
                                                                        {"store_url", r.value("store_url").toString()},
                                                                        {"is_active", r.value("is_active").toBool(true) ? 1 : 0},
                                                                        {"status", r.value("status").toString(QStringLiteral("configured"))}});
        if (id <= 0) return failed(QStringLiteral("integration"));
        // The credentials go through the same function as those sent by a client, so the table
        // holds digests for demo connectors too. It needs the id, hence the separate step after
        // the insert.
        financeStoreCredentials(scope, id, r.value("credentials").toObject());
    }
    // Payments already made: they match what the demo invoices say was paid.
    for (const QJsonValue& v : area.value("supplier_payments").toArray()) {
        const QJsonObject p = v.toObject();
        // Suppliers and invoices are found by name and number, so they must be loaded before this
        // runs. An unknown supplier stops the load, with its name as the error; an unknown invoice
        // just leaves the payment without one.
        const QJsonArray supplier = scope.select(QStringLiteral("suppliers"), QStringLiteral("name = ?"), {p.value("supplier").toString()}, QStringLiteral("id"));
        if (supplier.isEmpty()) return failed(p.value("supplier").toString());
        // Left unset it is stored as null, meaning a payment that is not tied to an invoice.
        QVariant invoice;
        if (p.value("invoice").isString()) {
            const QJsonArray inv = scope.select(QStringLiteral("supplier_invoices"), QStringLiteral("invoice_number = ?"), {p.value("invoice").toString()},
                                                QStringLiteral("id"));
            if (!inv.isEmpty()) invoice = inv.first().toObject().value("id").toInteger();
        }
        // Inserted directly and not through supplierPaymentsRoute, so the paid amount of the
        // invoice is not raised. The invoices already include these payments, and going through
        // the route would count them twice.
        if (scope.insert(QStringLiteral("supplier_payments"), {{"supplier_id", supplier.first().toObject().value("id").toInteger()},
                                                               {"supplier_invoice_id", invoice},
                                                               {"amount", p.value("amount").toDouble()},
                                                               {"payment_method", p.value("method").toString(QStringLiteral("bank_transfer"))},
                                                               {"payment_date", today.addDays(-p.value("days_ago").toInt()).toString(Qt::ISODate)},
                                                               {"reference", p.value("reference").toString()},
                                                               {"notes", p.value("notes").toString()}}) <= 0)
            return failed(QStringLiteral("supplier payment"));
    }
    return true;
}
