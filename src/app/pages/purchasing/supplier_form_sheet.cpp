/*
 * Builds the supplier form, opens it and turns what was entered into the request body. open()
 * first fetches the country and currency lists, then form() describes the fields, filled from an
 * existing supplier or left at their defaults. On submit, the closure stored in the form passes
 * the entered values through payload() and hands the result to SuppliersApi::saveSupplier. The
 * field names in form() and the keys in payload() have to match, since they are the only link
 * between the two.
 */
#include "app/pages/purchasing/supplier_form_sheet.h"

#include "app/kit/form_sheet.h"
#include "app/pages/purchasing/suppliers_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"

#include <QPointer>

namespace {

// Reads one field of the supplier as text for a form field, empty for a new supplier and for a
// missing or null value. ApiRead::text comes in because a field such as the phone may not be a
// JSON string, and QJsonValue::toString() would turn a number into an empty string.
QJsonValue supplierFormText(const std::optional<QJsonObject>& s, const char* key) {
    if (!s) return QString();
    const QJsonValue v = s->value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return QString();
    return ApiRead::text(v).value_or(QString());
}

// Gives the id a select starts on. A missing supplier or an id below 1 becomes JSON null, which is
// also the value of the first choice in both selects, so that "none" choice is the one it matches.
QJsonValue supplierFormId(const std::optional<QJsonObject>& s, const char* key) {
    if (!s) return QJsonValue(QJsonValue::Null);
    const qint64 id = parseInt(s->value(QLatin1String(key)));
    return id >= 1 ? QJsonValue(id) : QJsonValue(QJsonValue::Null);
}

} // namespace

// Builds the body from a fixed list of keys rather than copying the input, so a new field in
// form() reaches the backend only when its name is added here too. Text is trimmed, and a missing
// text field goes out as an empty string.
QJsonObject SupplierFormSheet::payload(const QJsonObject& v) {
    QJsonObject out;
    for (const char* key : {"name", "code", "contact_name", "phone", "email", "address", "city", "postal_code", "tax_number", "notes"})
        out.insert(QLatin1String(key), v.value(QLatin1String(key)).toString().trimmed());
    bool ok = false;
    // Going through QVariant accepts the term both as a JSON number and as typed text: 45 and " 45
    // " both give 45. An empty or unreadable entry such as "abc" leaves ok false and falls back to
    // 30, while an entered 0 is kept.
    const qint64 terms = v.value(u"payment_terms").toVariant().toString().trimmed().toLongLong(&ok);
    out.insert(QStringLiteral("payment_terms"), ok ? terms : 30);
    // An id that is not above 0, as when the null choice is selected, leaves its key out of the
    // body instead of sending null.
    for (const char* key : {"country_id", "currency_id"}) {
        const qint64 id = parseInt(v.value(QLatin1String(key)));
        if (id > 0) out.insert(QLatin1String(key), id);
    }
    // The switch goes out as the number 1 or 0, not as a JSON boolean.
    out.insert(QStringLiteral("is_active"), ApiRead::flag(v.value(u"is_active")) ? 1 : 0);
    return out;
}

// Describes the whole sheet without opening it. The presence of a supplier picks the edit or
// create wording and the starting values; an empty meta simply leaves out the two selects.
FormSpec SupplierFormSheet::form(const std::optional<QJsonObject>& supplier, const SuppliersFormMeta& meta) {
    const bool editing = supplier.has_value();
    FormSpec f;
    f.name = QStringLiteral("supplierForm");
    f.title = (editing ? Tr3("SupplierFormSheet", "Modifier le fournisseur") : Tr3("SupplierFormSheet", "Nouveau fournisseur"));
    f.subtitle = Tr3("SupplierFormSheet", "Tous les champs BD : identité, contact, adresse, fiscal, conditions");
    f.icon = LucideIcons::truck;
    f.accent = CorvantaPalette::indigo600;
    f.submitLabel = (editing ? Tr3("SupplierFormSheet", "Enregistrer") : Tr3("SupplierFormSheet", "Créer le fournisseur"));
    f.failureText = Tr3("SupplierFormSheet", "Erreur");
    f.advancedTitle = Tr3("SupplierFormSheet", "Conditions & notes");
    f.advancedSubtitle = Tr3("SupplierFormSheet", "Fiscal, délais, devise, remarques");
    // When contact_name is empty, SuppliersLabels::contact falls back to contact_person. The field
    // is still named contact_name, so a contact shown that way is saved under contact_name.
    QJsonValue contact = supplierFormText(supplier, "contact_name");
    if (contact.toString().isEmpty() && supplier) contact = SuppliersLabels::contact(*supplier);
    QJsonValue terms = supplier ? supplier->value(u"payment_terms") : QJsonValue();
    // A new supplier, a null or absent term and an unreadable one all start at "30", the same
    // default payload() uses for an empty entry.
    terms = terms.isNull() || terms.isUndefined() ? QJsonValue(QStringLiteral("30")) : QJsonValue(ApiRead::text(terms).value_or(QStringLiteral("30")));
    f.fields = {FieldSpec::text(QStringLiteral("name"), Tr3("SupplierFormSheet", "Nom *"), Tr3("SupplierFormSheet", "Raison sociale"))
                    .require(Tr3("SupplierFormSheet", "Le nom est obligatoire"))
                    .max(200)
                    .from(supplierFormText(supplier, "name")),
                FieldSpec::text(QStringLiteral("code"), Tr3("SupplierFormSheet", "Code référence")).max(50).from(supplierFormText(supplier, "code")),
                // One reading of the flag for the list, the detail and this switch.
                FieldSpec::toggle(QStringLiteral("is_active"), Tr3("SupplierFormSheet", "Fournisseur actif")).from(!supplier || SuppliersLabels::isActive(*supplier)),
                FieldSpec::text(QStringLiteral("contact_name"), Tr3("SupplierFormSheet", "Personne contact")).max(100).from(contact),
                FieldSpec::text(QStringLiteral("phone"), Tr3("SupplierFormSheet", "Téléphone")).from(supplierFormText(supplier, "phone")),
                // Sent as typed: only the name is checked here.
                FieldSpec::text(QStringLiteral("email"), Tr3("SupplierFormSheet", "Email")).from(supplierFormText(supplier, "email")),
                FieldSpec::multiline(QStringLiteral("address"), Tr3("SupplierFormSheet", "Adresse")).from(supplierFormText(supplier, "address")),
                FieldSpec::text(QStringLiteral("city"), Tr3("SupplierFormSheet", "Ville")).from(supplierFormText(supplier, "city")),
                FieldSpec::text(QStringLiteral("postal_code"), Tr3("SupplierFormSheet", "Code postal")).from(supplierFormText(supplier, "postal_code"))};
    // The select exists only if there is something to choose from, and it is appended here so that
    // it follows the postal code.
    if (!meta.countries.isEmpty()) {
        QList<SelectChoice> choices{{QJsonValue(QJsonValue::Null), Tr3("SupplierFormSheet", "— Aucun —")}};
        for (const QJsonObject& c : meta.countries)
            choices << SelectChoice{parseInt(c.value(u"id")), Tr3::untranslated(ApiRead::text(c.value(u"name")).value_or(QString()))};
        f.fields << FieldSpec::select(QStringLiteral("country_id"), Tr3("SupplierFormSheet", "Pays"), choices, Tr3("SupplierFormSheet", "Sélectionner…"))
                        .from(supplierFormId(supplier, "country_id"));
    }
    f.fields << FieldSpec::text(QStringLiteral("tax_number"), Tr3("SupplierFormSheet", "N° TVA / fiscal")).from(supplierFormText(supplier, "tax_number")).inAdvanced()
             << FieldSpec::text(QStringLiteral("payment_terms"), Tr3("SupplierFormSheet", "Délai paiement (jours)"), Tr3("SupplierFormSheet", "30")).from(terms).asNumber(true).inAdvanced();
    if (!meta.currencies.isEmpty()) {
        QList<SelectChoice> choices{{QJsonValue(QJsonValue::Null), Tr3("SupplierFormSheet", "Par défaut entreprise")}};
        for (const QJsonObject& c : meta.currencies) {
            // The code stands in for a missing symbol, so a choice reads "Euro (€)" or, without a
            // symbol, "Euro (EUR)".
            QString symbol = ApiRead::text(c.value(u"symbol")).value_or(QString());
            if (symbol.isEmpty()) symbol = ApiRead::text(c.value(u"code")).value_or(QString());
            choices << SelectChoice{parseInt(c.value(u"id")),
                                    Tr3::untranslated(ApiRead::text(c.value(u"name")).value_or(QString()) + QStringLiteral(" (") + symbol + u')')};
        }
        f.fields << FieldSpec::select(QStringLiteral("currency_id"), Tr3("SupplierFormSheet", "Devise"), choices, Tr3("SupplierFormSheet", "Sélectionner…"))
                        .from(supplierFormId(supplier, "currency_id"))
                        .inAdvanced();
    }
    f.fields << FieldSpec::multiline(QStringLiteral("notes"), Tr3("SupplierFormSheet", "Notes internes")).from(supplierFormText(supplier, "notes")).inAdvanced();
    // Only the id is kept for the submit closure. An id below 1 is passed to saveSupplier as no id
    // at all, just like a new supplier.
    const qint64 id = supplier ? parseInt(supplier->value(u"id")) : 0;
    f.submit = [id](const FormValues& v, QObject* rx, FormSpec::Done done) {
        SuppliersApi::saveSupplier(id >= 1 ? std::optional<qint64>(id) : std::nullopt, payload(v.body()), rx, std::move(done));
    };
    return f;
}

void SupplierFormSheet::open(QWidget* context, const std::optional<QJsonObject>& supplier, std::function<void(std::optional<bool>)> done) {
    // The fetch answers later, when the widget may already be gone. The guarded pointer then reads
    // null and the sheet is not opened; done is not called in that case.
    QPointer<QWidget> self(context);
    SuppliersApi::fetchSuppliersFormMeta(context, [self, supplier, done = std::move(done)](SuppliersFormMetaResult r) {
        if (!self) return;
        FormSheet::open(self, form(supplier, r.meta.value_or(SuppliersFormMeta{})), done);
    });
}
