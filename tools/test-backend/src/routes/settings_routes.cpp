// The enterprise's settings: one read with the form's choice lists, and one
// write per kind of setting (general fields, security policy, receipt, tax,
// point-of-sale hardware, tax rates); plus the receipt preview.
#include "backend_context.h"
#include "tenant_scope.h"
#include "media_store.h"
#include "demo_data.h"
#include "demo_data_files.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

// NULL, empty or unreadable text gives an empty object, so an enterprise that has saved nothing
// needs no special case in the callers.
QJsonObject storedSettingsObject(const QJsonValue& text) {
    return QJsonDocument::fromJson(text.toString().toUtf8()).object();
}

// The counterpart of storedSettingsObject: the text form in which the settings columns are
// written.
QString compact(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// Highest rate first, with the id settling ties so that equal rates keep a steady order.
// taxRateAction calls this after its commit, so its answer shows the list as stored.
QJsonArray taxRates(BackendContext& ctx, qint64 enterpriseId) {
    QJsonArray out;
    for (const QJsonValue& v : TenantScope::forEnterprise(ctx.db, enterpriseId)
                                   .select(QStringLiteral("tax_rates"), {}, {}, QStringLiteral("id, name, rate, type, is_default"),
                                           QStringLiteral("ORDER BY rate DESC, id"))) {
        QJsonObject o = v.toObject();
        o.insert("is_default", o.value("is_default").toInteger() == 1);
        // Every stored rate is the enterprise's own: it may be edited and deleted.
        o.insert("is_custom", true);
        o.insert("source", QStringLiteral("enterprise"));
        out.append(o);
    }
    return out;
}

// Serves both directions: on reading it fills the gaps, and on saving it cuts the client's object
// down to these six flags. A flag left out of a save is therefore stored as its default and does
// not keep its earlier value.
QJsonObject securityPolicy(const QJsonObject& stored) {
    // Missing flags read as the safe defaults: codes and alerts on, authenticator optional.
    QJsonObject p;
    for (const char* key : {"login_otp_required", "email_change_otp_required", "password_change_otp_required",
                            "login_alert_email", "mfa_available"})
        p.insert(key, wire::flag(stored.value(key), true));
    p.insert("mfa_required", wire::flag(stored.value("mfa_required"), false));
    return p;
}

// Gathers what the settings form needs in one object, including its choice lists. receiptPreview
// uses it as well, for the name, contact lines and currency symbol. If the enterprise row is
// missing the object is empty.
QJsonObject settingsData(BackendContext& ctx, const Identity& who) {
    // The LEFT JOIN keeps an enterprise that has no currency yet; its code and symbol are then
    // null instead of the whole row being lost.
    const auto e = ctx.db.row(QStringLiteral(
                                  "SELECT e.*, c.code AS currency_code, c.symbol AS currency_symbol FROM enterprises e "
                                  "LEFT JOIN currencies c ON c.id = e.default_currency_id WHERE e.id = ?"),
                              {who.enterpriseId});
    if (!e) return {};
    QJsonObject data;
    // The query reads every column of the enterprise, but only the keys named in this function are
    // copied out. A column added to the table is not sent until it is listed here.
    for (const char* key : {"name", "legal_name", "email", "phone", "website", "address", "city", "postal_code",
                            "tax_number", "registration_number", "country_id", "default_currency_id", "sector",
                            "timezone", "locale", "currency_code", "currency_symbol"})
        data.insert(key, e->value(key));
    data.insert("id", who.enterpriseId);
    // A missing logo is sent as an empty string, whereas the fields above pass a NULL on as it is.
    data.insert("logo_url", e->value("logo_url").isNull() ? QJsonValue(QString()) : e->value("logo_url"));
    data.insert("can_manage_security", who.canManageRoles);
    // The policy goes only to those who may change it.
    if (who.canManageRoles)
        data.insert("security_policy", securityPolicy(storedSettingsObject(e->value("security_policy"))));
    data.insert("receipt_settings", storedSettingsObject(e->value("receipt_settings")));
    data.insert("tax_settings", storedSettingsObject(e->value("tax_settings")));
    data.insert("pos_hardware_settings", storedSettingsObject(e->value("pos_hardware_settings")));
    data.insert("tax_rates", taxRates(ctx, who.enterpriseId));

    QJsonArray shopsTax;
    // Reading the shops and the counts through the scope limits them to this enterprise.
    TenantScope scope(ctx.db, who);
    for (const QJsonValue& v : scope.select(QStringLiteral("shops"), {}, {}, QStringLiteral("id, name, tax_enabled, default_tax_rate_id"),
                                            QStringLiteral("ORDER BY id"))) {
        // The shop's tax columns are regrouped under one tax object. A null default_tax_rate_id
        // means that the shop has no rate of its own set.
        const QJsonObject s = v.toObject();
        shopsTax.append(QJsonObject{{"id", s.value("id")},
                                    {"name", s.value("name")},
                                    {"tax", QJsonObject{{"enabled", s.value("tax_enabled").toInteger() == 1},
                                                        {"default_tax_rate_id", s.value("default_tax_rate_id")}}}});
    }
    data.insert("shops_tax", shopsTax);

    QJsonArray sectors;
    for (const QJsonValue& v :
         ctx.db.rows(QStringLiteral("SELECT key, label FROM sectors ORDER BY position")))
        sectors.append(v);
    // These are the tables saveGeneral checks ids and keys against, so a choice offered in the
    // form is one that the save accepts.
    data.insert("meta", QJsonObject{
                            {"countries", ctx.db.rows(QStringLiteral("SELECT id, name, code FROM countries ORDER BY name"))},
                            {"currencies", ctx.db.rows(QStringLiteral("SELECT id, code, symbol, name FROM currencies "
                                                                      "ORDER BY id"))},
                            {"sectors", sectors},
                            {"timezones", ctx.db.rows(QStringLiteral("SELECT value, label FROM timezones "
                                                                     "ORDER BY position"))},
                        });
    const auto count = [&](const char* table) { return scope.count(QString::fromLatin1(table)); };
    data.insert("stats", QJsonObject{{"shops", count("shops")},
                                     {"employees", count("employees")},
                                     {"products", count("products")},
                                     {"customers", count("customers")}});
    return data;
}

// sql must be a COUNT query with a single placeholder. The callers pass literals, and the value
// from the request is bound and does not become part of the statement.
bool existsIn(BackendContext& ctx, const char* sql, const QVariant& value) {
    return ctx.db.scalar(QString::fromLatin1(sql), {value}).toLongLong() > 0;
}

// Saves only the keys present in the body, so a client may send a single field. sets and binds
// grow in step, one placeholder to one value, and the row is updated once at the end; a field that
// is refused leaves the function before the row has been touched.
ApiReply saveGeneral(BackendContext& ctx, const Identity& who, const QJsonObject& body) {
    static const QStringList texts = {"name",    "legal_name", "email",      "phone",     "website",
                                      "address", "city",       "postal_code", "tax_number", "registration_number"};
    QStringList sets;
    QVariantList binds;
    for (const QString& key : texts) {
        if (!body.contains(key)) continue;
        const QJsonValue v = body.value(key);
        // toString() turns a number or an object into an empty string, which would blank the
        // column without a word, so such values are refused. A null is let through and clears the
        // field.
        if (!v.isNull() && !v.isString()) return replies::invalid(QStringLiteral("Champ invalide : %1").arg(key));
        const QString value = v.toString().trimmed();
        // Leaving the name out is fine, but sending it empty, blank or null is not: this is the
        // one text that cannot be cleared.
        if (key == u"name" && value.isEmpty()) return replies::invalid(QStringLiteral("Le nom de l'entreprise est requis"));
        if (value.size() > 255) return replies::invalid(QStringLiteral("Champ trop long : %1").arg(key));
        sets << key + QStringLiteral(" = ?");
        // An emptied field is stored as NULL and not as an empty string.
        binds << (value.isEmpty() ? QVariant() : QVariant(value));
    }
    if (body.contains("locale")) {
        const QString locale = wire::text(body.value("locale"));
        if (locale != u"fr_FR" && locale != u"en_US" && locale != u"tr_TR")
            return replies::invalid(QStringLiteral("Langue inconnue"));
        sets << QStringLiteral("locale = ?");
        binds << locale;
    }
    // Columns that hold the id of a row in another table, each with the query that proves the id
    // exists before it is stored.
    const struct { const char* key; const char* check; } refs[] = {
        {"country_id", "SELECT COUNT(*) FROM countries WHERE id = ?"},
        {"default_currency_id", "SELECT COUNT(*) FROM currencies WHERE id = ?"},
    };
    for (const auto& ref : refs) {
        if (!body.contains(ref.key)) continue;
        const QJsonValue v = body.value(ref.key);
        if (v.isNull() || wire::text(v).isEmpty()) {
            // The country may be cleared and is then stored as NULL; the currency may be changed
            // but not removed.
            if (QLatin1String(ref.key) == QLatin1String("default_currency_id"))
                return replies::invalid(QStringLiteral("La devise est requise"));
            sets << QString::fromLatin1(ref.key) + QStringLiteral(" = ?");
            binds << QVariant();
            continue;
        }
        const qint64 id = wire::integer(v);
        if (!existsIn(ctx, ref.check, id)) return replies::invalid(QStringLiteral("Valeur inconnue : %1").arg(QLatin1String(ref.key)));
        sets << QString::fromLatin1(ref.key) + QStringLiteral(" = ?");
        binds << id;
    }
    if (body.contains("sector")) {
        const QString sector = wire::text(body.value("sector"));
        if (!existsIn(ctx, "SELECT COUNT(*) FROM sectors WHERE key = ?", sector))
            return replies::invalid(QStringLiteral("Secteur inconnu"));
        sets << QStringLiteral("sector = ?");
        binds << sector;
    }
    if (body.contains("timezone")) {
        const QString zone = wire::text(body.value("timezone"));
        if (!existsIn(ctx, "SELECT COUNT(*) FROM timezones WHERE value = ?", zone))
            return replies::invalid(QStringLiteral("Fuseau horaire inconnu"));
        sets << QStringLiteral("timezone = ?");
        binds << zone;
    }
    QString logoPath;
    // A null logo counts as not sent and leaves the stored one alone. The picture comes last,
    // after the other fields have passed, so a request refused for one of them does not leave a
    // file behind.
    if (body.contains("logo_base64") && !body.value("logo_base64").isNull()) {
        QString error;
        logoPath = storeUploadedPicture(ctx, who.enterpriseId, QStringLiteral("logo"), wire::text(body.value("logo_base64")), &error);
        // An empty path is the sign of failure, and error then holds the text for the client.
        if (logoPath.isEmpty()) return replies::invalid(error);
        sets << QStringLiteral("logo_url = ?");
        binds << logoPath;
    }
    // Without this test a body with no known key would build an UPDATE with nothing after SET,
    // which is not valid SQL.
    if (sets.isEmpty()) return replies::invalid(QStringLiteral("Aucun paramètre à enregistrer"));
    // Belongs to the id in the WHERE clause. Placeholders are filled by position, so it has to
    // follow all the values of the SET list.
    binds << who.enterpriseId;
    // Column names come from the fixed lists above, never from the request.
    if (!ctx.db.run(QStringLiteral("UPDATE enterprises SET %1 WHERE id = ?").arg(sets.join(u", ")), binds))
        return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    QJsonObject answer{{"message", QStringLiteral("Paramètres enregistrés")}};
    // Sent only when this request stored a new logo, so that the client can show it without
    // reading the settings again.
    if (!logoPath.isEmpty()) answer.insert("logo_url", logoPath);
    return ApiReply::okWith(answer);
}

// Replaces the whole column: nothing of the earlier object is merged in, so value must be
// complete. The column name becomes part of the statement, so callers must pass a literal, as
// settings() does.
ApiReply saveJsonColumn(BackendContext& ctx, const Identity& who, const char* column, const QJsonObject& value,
                        const QString& message) {
    if (!ctx.db.run(QStringLiteral("UPDATE enterprises SET %1 = ? WHERE id = ?").arg(QLatin1String(column)),
                    {compact(value), who.enterpriseId}))
        return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return ApiReply::okWith({{"message", message}});
}

// Builds a new object from the known keys, so the result holds each of them whatever the client
// sent, and drops the rest. Saving and preview both go through it and thus apply the same limits.
QJsonObject normalisedReceipt(const QJsonObject& in) {
    QJsonObject out;
    const QString format = wire::text(in.value("format")).trimmed().toLower();
    // Any format other than a4 becomes thermal, a missing one included.
    out.insert("format", format == u"a4" ? QStringLiteral("a4") : QStringLiteral("thermal"));
    // Kept between 58 and 80: a width of 40 becomes 58, one of 100 becomes 80, and a missing one
    // reads as 80.
    out.insert("width_mm", wire::bounded(58, wire::integer(in.value("width_mm"), 80), 80));
    // Text over 500 characters is cut here without an error, unlike the general fields, where a
    // text that is too long is refused.
    for (const char* key : {"footer_message", "signature_text", "qr_caption"})
        out.insert(key, wire::text(in.value(key)).left(500));
    for (const char* key : {"show_logo", "show_qr", "show_tax_number", "show_phone", "show_email", "show_website",
                            "show_legal_name"})
        out.insert(key, wire::flag(in.value(key), true));
    return out;
}

// Checks the default rate and every shop override first and opens the transaction only then, so a
// refused request has changed nothing.
ApiReply saveTax(BackendContext& ctx, const Identity& who, const QJsonObject& in) {
    QJsonObject out;
    for (const char* key : {"enabled", "prices_include_tax", "show_tax_on_receipt", "show_tax_breakdown"})
        out.insert(key, wire::flag(in.value(key), true));
    TenantScope scope(ctx.db, who);
    // A rate that belongs to another enterprise is answered as unknown, just like one that does
    // not exist.
    const auto rateOfEnterprise = [&](qint64 id) { return scope.owns(QStringLiteral("tax_rates"), id); };
    const qint64 defaultRate = wire::integer(in.value("default_tax_rate_id"));
    if (defaultRate > 0 && !rateOfEnterprise(defaultRate)) return replies::invalid(QStringLiteral("Taux de taxe inconnu"));
    // An id that is not positive stands for no default rate and is stored as null.
    out.insert("default_tax_rate_id", defaultRate > 0 ? QJsonValue(defaultRate) : QJsonValue(QJsonValue::Null));

    struct Override { qint64 shop; bool enabled; qint64 rate; };
    // Holds the overrides until all have passed. If the second of three names an unknown shop, the
    // first has not been written either.
    QList<Override> overrides;
    for (const QJsonValue& v : in.value("shop_overrides").toArray()) {
        const QJsonObject o = v.toObject();
        // An override that leaves enabled out counts as switched on.
        const Override ov{wire::integer(o.value("shop_id")), wire::flag(o.value("enabled"), true),
                          wire::integer(o.value("default_tax_rate_id"))};
        const bool shopOk = scope.owns(QStringLiteral("shops"), ov.shop);
        if (!shopOk) return replies::invalid(QStringLiteral("Boutique inconnue"));
        if (ov.rate > 0 && !rateOfEnterprise(ov.rate)) return replies::invalid(QStringLiteral("Taux de taxe inconnu"));
        overrides << ov;
    }
    // The shop rows and the enterprise's own settings belong to one save, so they share a
    // transaction, and the answer rests on its commit.
    WriteTransaction write(ctx.db);
    for (const Override& ov : overrides)
        scope.update(QStringLiteral("shops"), ov.shop,
                     {{"tax_enabled", ov.enabled ? 1 : 0}, {"default_tax_rate_id", ov.rate > 0 ? QVariant(ov.rate) : QVariant()}});
    // The overrides are not part of this JSON: they live in the shops table, where settingsData
    // reads them back for shops_tax.
    ctx.db.run(QStringLiteral("UPDATE enterprises SET tax_settings = ? WHERE id = ?"), {compact(out), who.enterpriseId});
    if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    return ApiReply::okWith({{"message", QStringLiteral("Paramètres de taxe enregistrés")}});
}

// Creates, changes or deletes one tax rate and answers with the full list afterwards, so the
// client need not read it again.
ApiReply taxRateAction(BackendContext& ctx, const Identity& who, const QJsonObject& in) {
    const QString action = wire::text(in.value("action"));
    const qint64 id = wire::integer(in.value("id"));
    const qint64 eid = who.enterpriseId;
    TenantScope scope(ctx.db, who);
    // Looked up within the enterprise, so updating or deleting a rate of another one ends in the
    // not-found answer.
    const bool exists = scope.owns(QStringLiteral("tax_rates"), id);
    if ((action == u"update" || action == u"delete") && !exists) return replies::notFound(QStringLiteral("Taux introuvable"));
    if (action == u"delete") {
        WriteTransaction write(ctx.db);
        // Shops that use the rate are set to no rate before it is removed, in the same
        // transaction, so that no shop is left pointing at an id that is gone.
        scope.run(QStringLiteral("UPDATE shops SET default_tax_rate_id = NULL WHERE default_tax_rate_id = ? AND "
                                 "enterprise_id = {tenant}"),
                  {id});
        scope.remove(QStringLiteral("tax_rates"), id);
        if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Suppression impossible"));
        return ApiReply::okWith({{"message", QStringLiteral("Taux supprimé")}, {"tax_rates", taxRates(ctx, eid)}});
    }
    if (action != u"create" && action != u"update") return replies::invalid(QStringLiteral("Action inconnue"));

    // The stored row supplies whatever the client left out, so an update may send the new rate
    // alone and keep the name, type and default flag.
    const auto current = exists ? scope.find(QStringLiteral("tax_rates"), id, QStringLiteral("name, rate, type, is_default"))
                                : std::optional<QJsonObject>();
    const QString name = in.contains("name") ? wire::text(in.value("name")).trimmed()
                                             : (current ? current->value("name").toString() : QString());
    // -1 marks a rate that is missing or not a number. The range test below refuses it, so such
    // input cannot slip through as a rate of 0, which is a valid value.
    const double rate = in.contains("rate") ? wire::number(in.value("rate"), -1)
                                            : (current ? current->value("rate").toDouble() : -1);
    const QString type = in.contains("type") ? wire::text(in.value("type"))
                                             : (current ? current->value("type").toString() : QStringLiteral("vat"));
    const bool isDefault = in.contains("is_default") ? wire::flag(in.value("is_default"))
                                                     : (current && current->value("is_default").toInteger() == 1);
    if (name.isEmpty() || name.size() > 100) return replies::invalid(QStringLiteral("Le nom du taux est requis"));
    // Both ends are allowed: 0 and 100 pass, while 100.5 is refused.
    if (rate < 0 || rate > 100) return replies::invalid(QStringLiteral("Le taux doit être compris entre 0 et 100"));
    if (type != u"vat" && type != u"sales" && type != u"other") return replies::invalid(QStringLiteral("Type de taxe inconnu"));

    WriteTransaction write(ctx.db);
    // The flag is cleared on all the enterprise's rates before it is set on this one, which leaves
    // a single default. Saving a rate that is not the default leaves the others alone.
    if (isDefault) scope.run(QStringLiteral("UPDATE tax_rates SET is_default = 0 WHERE enterprise_id = {tenant}"));
    // An update answers with the id it was given; a create replaces it with the id of the new row.
    qint64 rateId = id;
    if (action == u"create")
        rateId = scope.insert(QStringLiteral("tax_rates"), {{"name", name}, {"rate", rate}, {"type", type}, {"is_default", isDefault ? 1 : 0}});
    else
        scope.update(QStringLiteral("tax_rates"), id, {{"name", name}, {"rate", rate}, {"type", type}, {"is_default", isDefault ? 1 : 0}});
    if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
    QJsonObject saved{{"id", rateId}, {"name", name}, {"rate", rate}, {"type", type}, {"is_default", isDefault}};
    return ApiReply::okWith({{"message", action == u"create" ? QStringLiteral("Taux ajouté") : QStringLiteral("Taux modifié")},
                             {"tax_rates", taxRates(ctx, eid)},
                             {"tax_rate", saved}});
}

// One handler for the read and for all the writes. The first section key found in the body, in the
// order of the tests below, decides what is saved: a body with both receipt_settings and
// tax_settings saves the receipt only. A body with none of these keys is taken as general fields.
ApiReply settings(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    // Every employee reads the settings (the client's session check needs
    // them); only those who may open the settings write them.
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method == "GET") return ApiReply::ok(settingsData(ctx, *who));
    if (req.method != "POST") return replies::methodNotAllowed();
    if (!who->can(QStringLiteral("settings.view"))) return replies::forbidden();

    const QJsonObject body = req.json();
    // Copies a section only when it is a JSON object. For null, text or an array it returns false
    // and leaves out untouched, and the caller answers with its own message.
    const auto objectOf = [&](const char* key, QJsonObject* out) {
        if (!body.value(key).isObject()) return false;
        *out = body.value(key).toObject();
        return true;
    };
    QJsonObject part;
    if (body.contains("security_policy")) {
        // settings.view is not enough for the policy. The same flag decides in settingsData
        // whether the policy is sent at all.
        if (!who->canManageRoles) return replies::forbidden();
        if (!objectOf("security_policy", &part)) return replies::invalid(QStringLiteral("Politique de sécurité invalide"));
        return saveJsonColumn(ctx, *who, "security_policy", securityPolicy(part),
                              QStringLiteral("Politique de sécurité enregistrée"));
    }
    if (body.contains("receipt_settings")) {
        if (!objectOf("receipt_settings", &part)) return replies::invalid(QStringLiteral("Paramètres de ticket invalides"));
        return saveJsonColumn(ctx, *who, "receipt_settings", normalisedReceipt(part),
                              QStringLiteral("Paramètres de ticket enregistrés"));
    }
    if (body.contains("tax_settings")) {
        if (!objectOf("tax_settings", &part)) return replies::invalid(QStringLiteral("Paramètres de taxe invalides"));
        return saveTax(ctx, *who, part);
    }
    if (body.contains("pos_hardware_settings")) {
        // Either device may be left out, but one that is sent must be an object; a null scanner,
        // for instance, is refused.
        if (!objectOf("pos_hardware_settings", &part) ||
            (part.contains("scanner") && !part.value("scanner").isObject()) ||
            (part.contains("cash_drawer") && !part.value("cash_drawer").isObject()))
            return replies::invalid(QStringLiteral("Paramètres matériels invalides"));
        // Keeps the two known devices and drops other keys. The column is replaced as a whole, so
        // sending only the scanner removes a stored cash_drawer.
        QJsonObject kept;
        for (const char* key : {"scanner", "cash_drawer"})
            if (part.contains(key)) kept.insert(key, part.value(key));
        return saveJsonColumn(ctx, *who, "pos_hardware_settings", kept,
                              QStringLiteral("Paramètres matériels enregistrés"));
    }
    if (body.contains("tax_rate_action")) {
        if (!objectOf("tax_rate_action", &part)) return replies::invalid(QStringLiteral("Action invalide"));
        return taxRateAction(ctx, *who, part);
    }
    return saveGeneral(ctx, *who, body);
}

// The enterprise's texts and those of the request pass through here before they go into the
// preview page. The format needs no escaping, since normalisedReceipt yields only a4 or thermal.
QString escapeHtml(const QString& s) { return s.toHtmlEscaped(); }

// A preview of the receipt layout with sample lines, for settings not yet saved.
ApiReply receiptPreview(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method != "POST") return replies::methodNotAllowed();
    // The same clean-up as for a save, so the preview shows the settings as they would be stored.
    // With receipt_settings missing, the defaults are shown.
    const QJsonObject r = normalisedReceipt(req.json().value("receipt_settings").toObject());
    // Only the receipt settings come from the request; the name, contact lines and currency symbol
    // are the stored ones.
    const QJsonObject e = settingsData(ctx, *who);
    const QString lang = req.queryValue(QStringLiteral("lang"));
    const bool en = lang == u"en", tr = lang == u"tr";
    // The word for the total is the one text that follows lang; the sample lines keep their French
    // wording.
    const QString total = en ? QStringLiteral("Total") : tr ? QStringLiteral("Toplam") : QStringLiteral("Total");
    const QString thanks = escapeHtml(r.value("footer_message").toString());
    const QString symbol = escapeHtml(e.value("currency_symbol").toString());
    QString html;
    html += QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>receipt</title></head><body>");
    // A4 has a fixed width of 190 mm and ignores width_mm; a thermal receipt takes the bounded
    // width.
    html += QStringLiteral("<div class=\"page receipt receipt-%1\" style=\"width:%2mm\">")
                .arg(r.value("format").toString())
                .arg(r.value("format").toString() == u"a4" ? 190 : r.value("width_mm").toInt());
    html += QStringLiteral("<h1>%1</h1>").arg(escapeHtml(e.value("name").toString()));
    if (r.value("show_legal_name").toBool())
        html += QStringLiteral("<p>%1</p>").arg(escapeHtml(e.value("legal_name").toString()));
    if (r.value("show_phone").toBool()) html += QStringLiteral("<p>%1</p>").arg(escapeHtml(e.value("phone").toString()));
    if (r.value("show_email").toBool()) html += QStringLiteral("<p>%1</p>").arg(escapeHtml(e.value("email").toString()));
    if (r.value("show_website").toBool())
        html += QStringLiteral("<p>%1</p>").arg(escapeHtml(e.value("website").toString()));
    if (r.value("show_tax_number").toBool())
        html += QStringLiteral("<p>%1</p>").arg(escapeHtml(e.value("tax_number").toString()));
    // The two-argument arg() fills both markers in one pass, so a percent sign followed by a digit
    // in the symbol is not taken for a marker. The sample adds up: 1,80 and 4,95 make 6,75.
    html += QStringLiteral("<table><tr><td>Eau minérale 1,5 L × 2</td><td>1,80 %1</td></tr>"
                           "<tr><td>Café moulu 250 g</td><td>4,95 %1</td></tr>"
                           "<tr><th>%2</th><th>6,75 %1</th></tr></table>")
                .arg(symbol, total);
    // A text mark with the caption stands where the QR code would be.
    if (r.value("show_qr").toBool())
        html += QStringLiteral("<p class=\"qr\">[QR] %1</p>").arg(escapeHtml(r.value("qr_caption").toString()));
    // Already escaped above, so it must not be escaped a second time here.
    if (!thanks.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(thanks);
    const QString signature = r.value("signature_text").toString();
    if (!signature.isEmpty()) html += QStringLiteral("<p>%1</p>").arg(escapeHtml(signature));
    html += QStringLiteral("</div></body></html>");
    ApiReply reply;
    reply.contentType = "text/html; charset=utf-8";
    reply.body = html.toUtf8();
    return reply;
}

// Media files saved by the backend (logos), for the signed-in enterprise only.
ApiReply media(BackendContext& ctx, const ApiRequest& req) {
    ApiReply failure;
    const auto who = ctx.requireEmployee(req, &failure);
    if (!who) return failure;
    if (req.method != "GET") return replies::methodNotAllowed(); // read-only
    const QString path = req.queryValue(QStringLiteral("path"));
    // Accepts one file name with one extension, directly in an enterprise's upload folder. For
    // enterprise 7, storage/uploads/e7/logo_1.png matches, while storage/uploads/e7/../e8/a.png
    // does not, because the name part allows neither dots nor slashes.
    static const QRegularExpression safe(QStringLiteral("^storage/uploads/e(\\d+)/[A-Za-z0-9_-]+\\.[A-Za-z0-9]+$"));
    const auto m = safe.match(path);
    // The number in the path must be the enterprise of the session. Another enterprise's file gets
    // the same answer as a missing one, so the reply does not show that it exists.
    if (!m.hasMatch() || m.captured(1).toLongLong() != who->enterpriseId) return replies::notFound();
    QFile file(QDir(ctx.config.dataDir).filePath(path));
    if (!file.open(QIODevice::ReadOnly)) return replies::notFound();
    ApiReply reply;
    reply.body = file.readAll();
    // The type is worked out from both the file name and the bytes read, so the file has to be
    // read first.
    reply.contentType = QMimeDatabase().mimeTypeForFileNameAndData(path, reply.body).name().toLatin1();
    return reply;
}

} // namespace

// Applies the hardware settings and the tax choice per shop to one demo enterprise. Its shops and
// tax rates must be stored already, since rates are found by name and shops through shopsByCode.
// On failure it returns false and writes the reason to error, which must not be null.
bool loadDemoSettings(Database& db, qint64 enterpriseId, const QString& enterpriseKey,
                      const QHash<QString, qint64>& shopsByCode, QString* error) {
    // A key that the demo data does not have gives an empty area; both parts below are then
    // skipped and the result is true.
    const QJsonObject area = QJsonDocument::fromJson(QByteArray(demoDataFile("settings"))).object().value(enterpriseKey).toObject();
    TenantScope scope = TenantScope::forEnterprise(db, enterpriseId);
    if (area.value("pos_hardware_settings").isObject() &&
        !db.run(QStringLiteral("UPDATE enterprises SET pos_hardware_settings = ? WHERE id = ?"),
                {compact(area.value("pos_hardware_settings").toObject()), enterpriseId})) {
        *error = QStringLiteral("demo hardware settings");
        return false;
    }
    for (const QJsonValue& v : area.value("shop_tax").toArray()) {
        const QJsonObject o = v.toObject();
        // An unknown code yields 0 from the hash, which the test below reports as an error instead
        // of updating a shop that does not exist.
        const qint64 shop = shopsByCode.value(o.value("shop").toString());
        const QJsonArray rate = scope.select(QStringLiteral("tax_rates"), QStringLiteral("name = ?"), {o.value("rate").toString()},
                                             QStringLiteral("id"));
        if (shop <= 0 || rate.isEmpty()) {
            *error = QStringLiteral("demo shop tax of ") + o.value("shop").toString();
            return false;
        }
        // A shop entry without enabled has its tax switched on.
        scope.update(QStringLiteral("shops"), shop,
                     {{"tax_enabled", o.value("enabled").toBool(true) ? 1 : 0},
                      {"default_tax_rate_id", rate.first().toObject().value("id").toInteger()}});
    }
    return true;
}

// Each of these handlers calls requireEmployee before it does anything else, so who may use a
// route is decided in the handler and not here.
void registerSettingsRoutes(BackendContext& ctx) {
    ctx.route(QStringLiteral("parametres-entreprise"), settings);
    ctx.route(QStringLiteral("receipt-preview"), receiptPreview);
    ctx.route(QStringLiteral("media"), media);
}
