/*
 * Turns a shop record into the specification of a creation or edit form, and the submitted values
 * back into the fields of one save call. open() builds the specification with form() and hands it
 * to FormSheet. On submit, the closure stored in it runs fields(), then calls ShopsApi::saveShop,
 * or reports a failure when fields() yields nothing. The settings pass through a pair of functions
 * sharing one parser: settingsText() lays out the stored value for the field, settingsPayload()
 * checks what comes back.
 */
#include "app/pages/org/shop_form_sheet.h"

#include "app/pages/org/shops_labels.h"
#include "app/theme/lucide_icons.h"
#include "services/api/api_read.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Gives a text field its starting value. No shop, a missing key, null and a value that does not
// read as text all become an empty string, so the field is handed a string in each case.
QJsonValue shopFormText(const std::optional<QJsonObject>& shop, const char* key) {
    if (!shop) return QString();
    const QJsonValue v = shop->value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return QString();
    return ApiRead::text(v).value_or(QString());
}

// JSON of any kind: a lone value is read inside a one-element list.
std::optional<QJsonValue> shopFormParse(const QString& text) {
    QJsonParseError err;
    // The added brackets let a lone value such as 12 or "a" be read, since a JSON document's top
    // level is taken here as a list.
    const QJsonDocument doc = QJsonDocument::fromJson((QStringLiteral("[") + text + QStringLiteral("]")).toUtf8(), &err);
    // The size test refuses what the brackets would otherwise let through: empty text reads as an
    // empty list, and "1,2" as a list of two.
    if (err.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) return std::nullopt;
    return doc.array().first();
}

QString shopFormIndented(const QJsonValue& v) {
    QByteArray bytes;
    if (v.isObject()) bytes = QJsonDocument(v.toObject()).toJson(QJsonDocument::Indented);
    else if (v.isArray()) bytes = QJsonDocument(v.toArray()).toJson(QJsonDocument::Indented);
    else return {};
    // Qt indents by four spaces: halve the leading run of each line.
    QStringList lines = QString::fromUtf8(bytes).trimmed().split(u'\n');
    // A line break inside a JSON string is written as an escape, so each line here starts with
    // real indentation. A run of 8 spaces becomes 4, and the text after it is kept.
    for (QString& line : lines) {
        int n = 0;
        while (n < line.size() && line.at(n) == u' ') ++n;
        line = QString(n / 2, u' ') + line.mid(n);
    }
    return lines.join(u'\n');
}

} // namespace

// Settings may be stored as JSON or as a string holding JSON, and both end in the same layout. A
// number, a boolean or null gives an empty field.
QString ShopFormSheet::settingsText(const QJsonValue& settings) {
    if (settings.isObject() || settings.isArray()) return shopFormIndented(settings);
    if (!settings.isString() || settings.toString().trimmed().isEmpty()) return {};
    const QString text = settings.toString();
    const auto parsed = shopFormParse(text.trimmed());
    // Only an object or a list is laid out again. A string holding 12, or one that is not JSON,
    // falls through and is shown with its own outer spaces.
    if (parsed && (parsed->isObject() || parsed->isArray())) return shopFormIndented(*parsed);
    return text;
}

// The two empty-looking results differ: an empty string means no settings and is accepted, while
// nullopt means unreadable text and makes the validator complain.
std::optional<QString> ShopFormSheet::settingsPayload(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QString();
    // The parse is only a test. The typed text itself is returned, so its key order, spacing and
    // number spelling survive.
    if (!shopFormParse(t)) return std::nullopt;
    return t;
}

std::optional<ShopSaveFields> ShopFormSheet::fields(const QJsonObject& v, const std::optional<QJsonObject>& shop, bool countryShown) {
    ShopSaveFields f;
    if (shop) {
        const qint64 id = ShopsLabels::id(*shop);
        // Stops an edit whose record has no positive id, before any field is read.
        if (id < 1) return std::nullopt;
        f.id = id;
        // Read for edits alone, because form() adds the maintenance fields only then. A new shop
        // keeps the initial value of ShopSaveFields.
        f.maintenanceMode = v.value(u"maintenance_mode").toBool();
    }
    f.name = v.value(u"name").toString().trimmed();
    f.code = v.value(u"code").toString().trimmed();
    f.type = v.value(u"type").toString();
    if (f.type.isEmpty()) f.type = QStringLiteral("boutique");
    f.address = v.value(u"address").toString().trimmed();
    f.city = v.value(u"city").toString().trimmed();
    f.postalCode = v.value(u"postal_code").toString().trimmed();
    f.phone = v.value(u"phone").toString().trimmed();
    f.email = v.value(u"email").toString().trimmed();
    f.isDefault = ApiRead::flag(v.value(u"is_default"));
    f.isActive = ApiRead::flag(v.value(u"is_active"));
    // Without a country list the shop's own country travels unchanged.
    const qint64 country = countryShown ? parseInt(v.value(u"country_id")) : (shop ? parseInt(shop->value(u"country_id")) : 0);
    // With neither a country list nor a shop the value is 0, and countryId stays unset by this
    // method.
    if (country >= 1) f.countryId = country;
    // A creation form has no such field; the absent value reads as an empty string.
    f.maintenanceReason = v.value(u"maintenance_reason").toString().trimmed();
    // Text that settingsPayload() refuses would become an empty string here, which is why the
    // field's validator applies the same test.
    f.settings = settingsPayload(v.value(u"settings").toString()).value_or(QString());
    return f;
}

FormSpec ShopFormSheet::form(const ShopsMeta& meta, const std::optional<QJsonObject>& shop) {
    const bool editing = shop.has_value();
    FormSpec f;
    f.name = QStringLiteral("shopForm");
    f.title = (editing ? Tr3("ShopFormSheet", "Modifier boutique") : Tr3("ShopFormSheet", "Nouvelle boutique"));
    f.icon = LucideIcons::store;
    f.submitLabel = Tr3("ShopFormSheet", "Enregistrer");
    f.failureText = Tr3("ShopFormSheet", "Erreur");
    f.advancedTitle = Tr3("ShopFormSheet", "Paramètres avancés");
    f.advancedSubtitle = Tr3("ShopFormSheet", "JSON settings (optionnel)");
    QList<SelectChoice> types;
    for (const QJsonObject& t : meta.shopTypes) {
        // A type whose id is absent, null or unreadable is offered under the id "boutique".
        const QString id = t.contains(u"id") && !t.value(u"id").isNull() ? ApiRead::text(t.value(u"id")).value_or(QStringLiteral("boutique"))
                                                                          : QStringLiteral("boutique");
        types << SelectChoice{id, Tr3::untranslated(ApiRead::text(t.value(u"label")).value_or(QString()))};
    }
    // Without types from the server, these three ids stand in; they are the ones
    // ShopsLabels::typeLabel() has names for.
    if (types.isEmpty())
        types = {{QStringLiteral("boutique"), Tr3("ShopFormSheet", "Boutique")},
                 {QStringLiteral("entrepot"), Tr3("ShopFormSheet", "Entrepôt")},
                 {QStringLiteral("both"), Tr3("ShopFormSheet", "Boutique + Entrepôt")}};
    QString type = shop ? shopFormText(shop, "type").toString() : QString();
    if (type.isEmpty()) type = QStringLiteral("boutique");
    f.fields = {FieldSpec::text(QStringLiteral("name"), Tr3("ShopFormSheet", "Nom *")).require(Tr3("ShopFormSheet", "Le nom est obligatoire")).max(150).from(shopFormText(shop, "name")),
                FieldSpec::text(QStringLiteral("code"), Tr3("ShopFormSheet", "Code")).max(50).from(shopFormText(shop, "code")),
                FieldSpec::select(QStringLiteral("type"), Tr3("ShopFormSheet", "Type"), types).from(type),
                FieldSpec::multiline(QStringLiteral("address"), Tr3("ShopFormSheet", "Adresse")).from(shopFormText(shop, "address")),
                FieldSpec::text(QStringLiteral("city"), Tr3("ShopFormSheet", "Ville")).from(shopFormText(shop, "city")),
                FieldSpec::text(QStringLiteral("postal_code"), Tr3("ShopFormSheet", "Code postal")).from(shopFormText(shop, "postal_code")),
                FieldSpec::text(QStringLiteral("phone"), Tr3("ShopFormSheet", "Téléphone")).from(shopFormText(shop, "phone")),
                FieldSpec::text(QStringLiteral("email"), Tr3("ShopFormSheet", "Email")).from(shopFormText(shop, "email"))};
    // Kept for the submit closure too: fields() must know whether country_id was part of the form.
    const bool countryShown = !meta.countries.isEmpty();
    if (countryShown) {
        QList<SelectChoice> countries{{QJsonValue(QJsonValue::Null), Tr3("ShopFormSheet", "—")}};
        for (const QJsonObject& c : meta.countries)
            countries << SelectChoice{parseInt(c.value(u"id")), Tr3::untranslated(ApiRead::text(c.value(u"name")).value_or(QString()))};
        // An id below 1 selects the null choice, shown as "—" at the head of the list.
        const qint64 country = shop ? parseInt(shop->value(u"country_id")) : 0;
        f.fields << FieldSpec::select(QStringLiteral("country_id"), Tr3("ShopFormSheet", "Pays"), countries, Tr3("ShopFormSheet", "—"))
                        .from(country >= 1 ? QJsonValue(country) : QJsonValue(QJsonValue::Null));
    }
    // A new shop starts as active and not default. The order of the tests matters, since the
    // record is read only when there is one.
    f.fields << FieldSpec::toggle(QStringLiteral("is_default"), Tr3("ShopFormSheet", "Boutique par défaut")).from(shop && ShopsLabels::flag(shop->value(u"is_default")))
             << FieldSpec::toggle(QStringLiteral("is_active"), Tr3("ShopFormSheet", "Active")).from(!shop || ShopsLabels::flag(shop->value(u"is_active")));
    if (editing)
        f.fields << FieldSpec::toggle(QStringLiteral("maintenance_mode"), Tr3("ShopFormSheet", "Mode maintenance — bloque l'accès à la boutique"))
                        .from(ShopsLabels::flag(shop->value(u"maintenance_mode")))
                 << FieldSpec::multiline(QStringLiteral("maintenance_reason"), Tr3("ShopFormSheet", "Motif maintenance")).from(shopFormText(shop, "maintenance_reason"));
    FieldSpec settings = FieldSpec::multiline(QStringLiteral("settings"), Tr3("ShopFormSheet", "Settings (JSON)"), Tr3("ShopFormSheet", "{}"))
                             .from(shop ? settingsText(shop->value(u"settings")) : QString())
                             .inAdvanced();
    // settingsPayload() trims for itself, both in the validator and in fields().
    settings.trim = false;
    settings.validate = [](const QJsonValue& v) -> std::optional<Tr3> {
        if (!settingsPayload(v.toString())) return Tr3("ShopFormSheet", "Paramètres JSON invalides");
        return std::nullopt;
    };
    f.fields << settings;
    f.changed = [](FormSheet* sheet, const QString& key) {
        Q_UNUSED(sheet);
        Q_UNUSED(key);
    };
    // The shop is captured by value because this closure runs after form() has returned.
    f.submit = [shop, countryShown](const FormValues& v, QObject* rx, FormSpec::Done done) {
        const auto fields = ShopFormSheet::fields(v.body(), shop, countryShown);
        if (!fields) return done(ApiActionResult::failure(QCoreApplication::translate("ShopFormSheet", "Boutique sans identifiant : modification impossible")));
        ShopsApi::saveShop(*fields, rx, std::move(done));
    };
    return f;
}

void ShopFormSheet::open(QWidget* context, const ShopsMeta& meta, const std::optional<QJsonObject>& shop,
                         std::function<void(std::optional<bool>)> done) {
    FormSheet::open(context, form(meta, shop), std::move(done));
}
