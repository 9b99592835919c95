/*
 * Builds the sheet that creates or edits a customer and turns its fields back into the request
 * body. form() fills a FormSpec from the stored record, or from defaults when there is none, and
 * open() hands that spec to FormSheet. On submit, payload() walks one fixed key list, so the body
 * has the same keys whether or not a field was built, and falls back on the stored record for what
 * the form could not offer. The validators and payload() share the same text readers, so a number
 * accepted on its field is read the same way for the body.
 */
#include "app/pages/customers/customer_form_sheet.h"

#include "app/pages/customers/customers_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/entity_form_sections.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace {

// payload() sends exactly these keys and picks the conversion by name. A key it does not single
// out goes as text, so a new number, id or switch also needs its own branch there.
const char* const kCustomerPayloadKeys[] = {"first_name", "last_name", "phone", "email", "code", "address", "city",
                                            "postal_code", "tax_number", "notes", "credit_limit", "loyalty_points",
                                            "customer_group", "loyalty_card_qr", "birth_date", "shop_id", "country_id",
                                            "is_active", "portal_enabled"};

// A missing key, a null and a value that ApiRead::text() cannot turn into text all come back
// empty, so callers cannot tell them apart.
QString customerFormText(const QJsonObject& c, const char* key) {
    const QJsonValue v = c.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// The first choice carries JSON null, the same value customerFormStoredId() gives when there is no
// link, so a customer without a country or shop starts on the dash. Names are data and are shown
// untranslated.
QList<SelectChoice> customerFormChoices(const QList<QJsonObject>& entries) {
    QList<SelectChoice> out{{QJsonValue(QJsonValue::Null), Tr3("CustomerFormSheet", "—")}};
    for (const QJsonObject& e : entries)
        out << SelectChoice{QJsonValue(ProductsParse::id(e.value(u"id"))), Tr3::untranslated(customerFormText(e, "name"))};
    return out;
}

// An id below 1 counts as no link. payload() sends 0 for no link, so a 0 that comes back in a
// record selects the dash again.
QJsonValue customerFormStoredId(const QJsonObject& c, const char* key) {
    const QJsonValue v = c.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return QJsonValue(QJsonValue::Null);
    const qint64 id = ProductsParse::id(v);
    return id > 0 ? QJsonValue(id) : QJsonValue(QJsonValue::Null);
}

// The null of the dash choice, like anything else that is not a number, becomes 0 in the body.
qint64 customerFormIdValue(const QJsonValue& v) { return v.isDouble() ? ProductsParse::id(v) : 0; }

} // namespace

std::optional<double> CustomerFormSheet::readCreditLimit(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return 0.0;
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A number outside the qint64 range is refused like letters are, not clamped.
std::optional<qint64> CustomerFormSheet::readPoints(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return 0;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

// Only the first ten characters are parsed, which drops a time part. An empty result means either
// that nothing is stored or that the stored text is unreadable, such as "17/05/1990"; payload()
// checks the raw text to separate the two.
QString CustomerFormSheet::birthDateOf(const QJsonValue& stored) {
    const QString t = stored.isString() ? stored.toString() : QString();
    if (t.isEmpty()) return {};
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(Qt::ISODate) : QString();
}

// Writes the shortest digits that read back as the same double, so the text shown in the field
// does not round the limit.
QString CustomerFormSheet::creditText(double value) {
    QString t = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Only a plain whole number gets the suffix: 1500 gives "1500", then "1500.0". A text like
    // "1e+20" stays as it is, since readCreditLimit() could not read "1e+20.0".
    if (!t.contains(u'.') && !t.contains(u'e') && !t.contains(u"inf") && !t.contains(u"nan")) t += QStringLiteral(".0");
    return t;
}

// stored is the record the form was opened with, empty for a creation. Only the birth date and the
// two ids consult it; the other keys come from the form values alone.
QJsonObject CustomerFormSheet::payload(const FormValues& v, const QJsonObject& stored) {
    QJsonObject out;
    for (const char* key : kCustomerPayloadKeys) {
        const QString k = QLatin1String(key);
        // An unreadable text would be sent as 0 here and for the points; the validators set in
        // form() refuse those same texts on their fields.
        if (k == u"credit_limit") out.insert(k, readCreditLimit(v.text(k)).value_or(0));
        else if (k == u"loyalty_points") out.insert(k, readPoints(v.text(k)).value_or(0));
        else if (k == u"birth_date") {
            QString date = v.value(k).isString() ? v.text(k) : QString();
            // A stored date the field could not show goes back as it was.
            const QString raw = customerFormText(stored, "birth_date");
            // With "17/05/1990" stored, the field starts empty and the raw text is sent again.
            // With "1990-05-17" stored, birthDateOf() is not empty, so an empty field means the
            // user cleared it and the empty text is sent.
            if (date.isEmpty() && !raw.isEmpty() && birthDateOf(stored.value(u"birth_date")).isEmpty()) date = raw;
            out.insert(k, date);
        } else if (k == u"shop_id" || k == u"country_id") {
            // Undefined is not the same as null here. Undefined means the form gave no value, as
            // when form() leaves out a select with no entries, and the stored id is kept; null is
            // the dash chosen by the user and is sent as 0.
            out.insert(k, v.value(k).isUndefined() ? customerFormIdValue(customerFormStoredId(stored, key))
                                                   : customerFormIdValue(v.value(k)));
        } else if (k == u"is_active" || k == u"portal_enabled") {
            out.insert(k, v.flag(k));
        } else {
            out.insert(k, v.text(k));
        }
    }
    return out;
}

namespace {
// A section header among the fields; it sends nothing.
FieldSpec customerFormSection(const char* key, const Tr3& title, char32_t icon) {
    // The factory outlives this call, so it copies title and icon. Its value is Undefined, and the
    // section keys are not in kCustomerPayloadKeys, so payload() never reads them.
    return FieldSpec::customField(QLatin1String(key), [title, icon](FormSheet*) {
        FormFieldEditor e;
        e.widget = new EntityFormSectionHeader(title.text(), QString(), icon);
        e.value = [] { return QJsonValue(QJsonValue::Undefined); };
        return e;
    });
}
} // namespace

FormSpec CustomerFormSheet::form(const CustomersMeta& meta, const std::optional<QJsonObject>& customer) {
    const bool editing = customer.has_value();
    const QJsonObject c = customer.value_or(QJsonObject{});
    // 0 stands for no usable id. It is normal for a creation, but in an edit it makes submit
    // refuse to save.
    const qint64 id = editing ? ProductsParse::id(c.value(u"id")) : 0;
    // Captures by reference, which holds only because it is called while form() runs. Do not keep
    // it in a field or in submit.
    const auto text = [&](const char* key) { return QJsonValue(editing ? customerFormText(c, key) : QString()); };

    FormSpec f;
    f.name = QStringLiteral("customerForm");
    f.title = editing ? Tr3("CustomerFormSheet", "Modifier le client")
                      : Tr3("CustomerFormSheet", "Nouveau client");
    f.icon = LucideIcons::userPlus;
    f.accent = CorvantaRole::accent;
    f.submitLabel = editing ? Tr3("CustomerFormSheet", "Enregistrer") : Tr3("CustomerFormSheet", "Créer le client");
    f.advancedTitle = Tr3("CustomerFormSheet", "Fidélité & crédit");
    f.advancedSubtitle = Tr3("CustomerFormSheet", "Plafond, points, groupe, QR carte");
    const Tr3 namesRequired = Tr3("CustomerFormSheet", "Prénom et nom requis");
    const Tr3 notANumber = Tr3("CustomerFormSheet", "Nombre invalide");
    const Tr3 notWhole = Tr3("CustomerFormSheet", "Nombre entier attendu");

    // The latest birth date allowed is the day form() runs; it does not move while the sheet stays
    // open.
    f.fields << customerFormSection("section_identity", Tr3("CustomerFormSheet", "Identité"), LucideIcons::user)
             << FieldSpec::text("first_name", Tr3("CustomerFormSheet", "Prénom *")).require(namesRequired).from(text("first_name"))
             << FieldSpec::text("last_name", Tr3("CustomerFormSheet", "Nom *")).require(namesRequired).from(text("last_name"))
             << FieldSpec::text("code", Tr3("CustomerFormSheet", "Code client")).from(text("code"))
             << FieldSpec::date("birth_date", Tr3("CustomerFormSheet", "Date de naissance"))
                    .between(QDate(1920, 1, 1), QDate::currentDate())
                    .from(QJsonValue(editing ? birthDateOf(c.value(u"birth_date")) : QString()))
             << customerFormSection("section_contact", Tr3("CustomerFormSheet", "Contact"), LucideIcons::phone)
             << FieldSpec::text("phone", Tr3("CustomerFormSheet", "Téléphone")).from(text("phone"))
             << FieldSpec::text("email", Tr3("CustomerFormSheet", "Email")).from(text("email"))
             << customerFormSection("section_address", Tr3("CustomerFormSheet", "Adresse"), LucideIcons::mapPin)
             << FieldSpec::multiline("address", Tr3("CustomerFormSheet", "Adresse")).from(text("address"))
             << FieldSpec::text("city", Tr3("CustomerFormSheet", "Ville")).from(text("city"))
             << FieldSpec::text("postal_code", Tr3("CustomerFormSheet", "Code postal")).from(text("postal_code")).besideThePrevious();
    // Without countries to offer, the select is left out rather than shown with the dash alone,
    // and payload() then keeps the stored country.
    if (!meta.countries.isEmpty())
        f.fields << FieldSpec::select("country_id", Tr3("CustomerFormSheet", "Pays"), customerFormChoices(meta.countries))
                        .from(customerFormStoredId(c, "country_id"));

    FieldSpec credit = FieldSpec::text("credit_limit", Tr3("CustomerFormSheet", "Plafond crédit"))
                           .from(QJsonValue(editing ? creditText(ProductsParse::decimal(c.value(u"credit_limit"))) : QStringLiteral("0")))
                           .inAdvanced();
    // Empty text passes, because readCreditLimit() reads it as 0. The optional is tested for
    // presence, not for its value, so a limit of 0 is valid too.
    credit.validate = [notANumber](const QJsonValue& v) -> std::optional<Tr3> {
        if (readCreditLimit(v.toString())) return std::nullopt;
        return notANumber;
    };
    FieldSpec points = FieldSpec::text("loyalty_points", Tr3("CustomerFormSheet", "Points fidélité"))
                           .from(QJsonValue(editing ? QString::number(ProductsParse::integer(c.value(u"loyalty_points"))) : QStringLiteral("0")))
                           .inAdvanced()
                           .besideThePrevious();
    points.validate = [notWhole](const QJsonValue& v) -> std::optional<Tr3> {
        if (readPoints(v.toString())) return std::nullopt;
        return notWhole;
    };
    f.fields << credit << points
             << FieldSpec::text("customer_group", Tr3("CustomerFormSheet", "Groupe client")).from(text("customer_group")).inAdvanced()
             << FieldSpec::text("loyalty_card_qr", Tr3("CustomerFormSheet", "QR carte fidélité"))
                    .from(text("loyalty_card_qr"))
                    .inAdvanced()
             << customerFormSection("section_tax", Tr3("CustomerFormSheet", "Fiscal & notes"), LucideIcons::fileText)
             << FieldSpec::text("tax_number", Tr3("CustomerFormSheet", "N° SIRET / N° TVA")).from(text("tax_number"))
             << FieldSpec::multiline("notes", Tr3("CustomerFormSheet", "Notes")).from(text("notes"));
    // Same rule as for the countries: no shops, no select, and the stored shop is sent back.
    if (!meta.shops.isEmpty())
        f.fields << FieldSpec::select("shop_id", Tr3("CustomerFormSheet", "Boutique"), customerFormChoices(meta.shops))
                        .from(customerFormStoredId(c, "shop_id"));
    // One reading of the active flag everywhere, so saving never switches a customer off by omission.
    f.fields << FieldSpec::toggle("is_active", Tr3("CustomerFormSheet", "Client actif"))
                    .from(QJsonValue(editing ? CustomersLabels::isActive(c) : true))
             << FieldSpec::toggle("portal_enabled", Tr3("CustomerFormSheet", "Portail client activé"))
                    .from(QJsonValue(editing && ProductsParse::flag(c.value(u"portal_enabled"))));

    f.failureText = Tr3("CustomerFormSheet", "Erreur");
    // Runs after form() has returned, so it captures by value. c is the record as it was when the
    // sheet was built, and payload() takes its fallbacks from it.
    f.submit = [editing, id, c](const FormValues& v, QObject* rx, FormSpec::Done done) {
        if (editing && id < 1) {
            // Saving it would make a second customer of the one being edited.
            done(ApiActionResult::failure(Tr3("CustomerFormSheet", "Ce client n'a pas d'identifiant : enregistrement impossible")
                                              .text()));
            return;
        }
        // The missing id is what marks a creation, so an edit may reach this call only with an id
        // of 1 or more.
        CustomersApi::saveCustomer(editing ? std::optional<qint64>(id) : std::nullopt, payload(v, c), rx, std::move(done));
    };
    return f;
}

CorvantaModalRoute* CustomerFormSheet::open(QWidget* context, const CustomersMeta& meta, const std::optional<QJsonObject>& customer,
                                            std::function<void(std::optional<bool>)> onResult) {
    return FormSheet::open(context, form(meta, customer), std::move(onResult));
}
