/*
 * Builds the account form, opens it and sends what it holds. open turns away rows that editable
 * rejects, then gives FormSheet the spec made by form; on submission the spec's closure converts
 * the values with body and passes them to AccountingApi. The field keys tie the two ends together:
 * body reads back the names that form gives its fields, so both must change together.
 */
#include "app/pages/accounting/account_form_sheet.h"

#include "app/pages/accounting/accounting_labels.h"
#include "app/theme/lucide_icons.h"
#include "l10n/app_localizations.h"
#include "services/api/accounting_api.h"
#include "services/products/products_parse.h"
#include <QCoreApplication>

namespace {
const Tr3 kAccountFormRequired = Tr3("AccountFormSheet", "Code et nom requis");

// Accepts a string or a number, so a numeric code 601 fills the field as "601"; 15 significant
// digits keep long whole numbers out of exponent notation. Missing, null and other values give an
// empty text.
QString accountFormText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    return {};
}
} // namespace

bool AccountFormSheet::editable(const QJsonObject& account) {
    return ProductsParse::id(account.value(u"id")) >= 1 && !ProductsParse::flag(account.value(u"is_system"));
}

QJsonObject AccountFormSheet::body(const FormValues& v) {
    // Typed texts lose their outer spaces here; the type comes from a list of fixed codes and goes
    // as it is. The switch is sent as 1 or 0, not as a JSON boolean.
    QJsonObject body{{"code", v.text(QStringLiteral("code")).trimmed()},
                     {"name", v.text(QStringLiteral("name")).trimmed()},
                     {"type", v.text(QStringLiteral("type"))},
                     {"subtype", v.text(QStringLiteral("subtype")).trimmed()},
                     {"is_active", v.flag(QStringLiteral("is_active")) ? 1 : 0}};
    const qint64 parent = ProductsParse::id(v.value(QStringLiteral("parent_id")));
    if (parent >= 1) body.insert("parent_id", parent);
    return body;
}

FormSpec AccountFormSheet::form(const std::optional<QJsonObject>& account, const QList<QJsonObject>& accounts) {
    const QJsonObject a = account.value_or(QJsonObject{});
    // No id means creation: this optional goes unchanged to saveAccount, while the account itself
    // decides the title and the button text.
    const std::optional<qint64> id = account ? std::optional<qint64>(ProductsParse::id(a.value(u"id"))) : std::nullopt;
    FormSpec f;
    f.name = QStringLiteral("accountForm");
    f.title = (account ? Tr3("AccountFormSheet", "Modifier compte") : Tr3("AccountFormSheet", "Nouveau compte"));
    f.icon = LucideIcons::bookOpen;
    f.submitLabel = (account ? Tr3("AccountFormSheet", "Enregistrer") : Tr3("AccountFormSheet", "Créer"));
    f.failureText = Tr3("AccountFormSheet", "Erreur");

    QString type = accountFormText(a, "type");
    // A new account, or a row without a type, starts as an expense account.
    if (type.isEmpty()) type = QStringLiteral("expense");
    QList<SelectChoice> types;
    bool known = false;
    for (const auto& pair : AccountingLabels::accountTypes(AppLocalizations::current())) {
        // The label closure outlives this loop and the temporary list it walks, so it captures its
        // own copy of the code.
        const QString code = pair.first, c = pair.first;
        types << SelectChoice{code, AccountingLabels::inEveryLanguage([c](const AppLocalizations& l) { return AccountingLabels::accountTypeLabel(l, c); })};
        known = known || code == type;
    }
    // A type the sheet does not know goes back unchanged unless another is picked.
    if (!known) types << SelectChoice{type, Tr3::untranslated(type)};

    f.fields = {FieldSpec::text(QStringLiteral("code"), Tr3("AccountFormSheet", "Code *")).require(kAccountFormRequired).max(20).from(accountFormText(a, "code")),
                FieldSpec::text(QStringLiteral("name"), Tr3("AccountFormSheet", "Nom *")).require(kAccountFormRequired).max(120).from(accountFormText(a, "name")),
                FieldSpec::select(QStringLiteral("type"), Tr3("AccountFormSheet", "Type *"), types).from(type),
                FieldSpec::text(QStringLiteral("subtype"), Tr3("AccountFormSheet", "Sous-type")).max(60).from(accountFormText(a, "subtype"))};
    // With no accounts to choose from, the form has no parent field at all.
    if (!accounts.isEmpty()) {
        // JSON null is the value of "no parent"; the preselection below uses the same null, so the
        // two must stay alike.
        QList<SelectChoice> parents{SelectChoice{QJsonValue(QJsonValue::Null), Tr3("AccountFormSheet", "—")}};
        for (const QJsonObject& other : accounts) {
            const qint64 otherId = ProductsParse::id(other.value(u"id"));
            // An account cannot be its own parent, and a row without a usable id could not be sent
            // as one.
            if (otherId < 1 || (id && otherId == *id)) continue;
            parents << SelectChoice{otherId, Tr3::untranslated(AccountingLabels::accountLabel(other))};
        }
        // 0 stands for no parent: a null or absent parent_id selects "—", while 12 selects the
        // choice whose value is 12.
        const qint64 parent = a.value(u"parent_id").isNull() || a.value(u"parent_id").isUndefined() ? 0 : ProductsParse::id(a.value(u"parent_id"));
        f.fields << FieldSpec::select(QStringLiteral("parent_id"), Tr3("AccountFormSheet", "Compte parent"), parents)
                        .from(parent >= 1 ? QJsonValue(parent) : QJsonValue(QJsonValue::Null));
    }
    // An account that does not say whether it is active is an active one.
    const bool active = !a.contains(u"is_active") || a.value(u"is_active").isNull() || ProductsParse::flag(a.value(u"is_active"));
    f.fields << FieldSpec::toggle(QStringLiteral("is_active"), Tr3("AccountFormSheet", "Actif")).from(active);
    // Only the id is captured, by value, so the spec can be submitted long after form has
    // returned.
    f.submit = [id](const FormValues& v, QObject* rx, FormSpec::Done done) {
        AccountingApi::saveAccount(id, body(v), rx, [done](ApiActionResult r) {
            // A failure that comes without a text gets a general one, so the form has something to
            // show.
            if (!r.success && (!r.error || r.error->isEmpty())) r.error = QCoreApplication::translate("ApiTexts", "Erreur");
            done(r);
        });
    };
    return f;
}

void AccountFormSheet::open(QWidget* context, const std::optional<QJsonObject>& account, const QList<QJsonObject>& accounts,
                            std::function<void(std::optional<bool>)> done) {
    // A row without a usable id cannot be edited, and must not turn into a creation.
    if (account && !editable(*account)) return;
    // done is handed over only here; the early return above ends without calling it.
    FormSheet::open(context, form(account, accounts), std::move(done));
}
