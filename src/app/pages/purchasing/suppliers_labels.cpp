/*
 * Derives what is shown about a supplier from its raw JSON record: active state, name, contact and
 * initials, plus the choices of the email and phone filters. The functions keep no state. The
 * supplier form uses isActive() and contact() too, so a change to either also affects what that
 * form starts with.
 */
#include "app/pages/purchasing/suppliers_labels.h"

#include "app/pages/customers/customers_labels.h"
#include "l10n/app_localizations.h"
#include "services/products/products_parse.h"
#include <QCoreApplication>

// A deletion mark wins over the flag: a non-empty string or any number in deleted_at makes the
// supplier inactive even if is_active is 1. A record without is_active counts as active.
bool SuppliersLabels::isActive(const QJsonObject& s) {
    const QJsonValue deleted = s.value(u"deleted_at");
    if (deleted.isString() && !deleted.toString().isEmpty()) return false;
    if (deleted.isDouble()) return false;
    if (!s.contains(u"is_active")) return true;
    return ProductsParse::flag(s.value(u"is_active"));
}

QString SuppliersLabels::statusLabel(const AppLocalizations& l, const QJsonObject& s) {
    return isActive(s) ? QCoreApplication::translate("SuppliersLabels", "Actif") : QCoreApplication::translate("SuppliersLabels", "Inactif");
}

QString SuppliersLabels::displayName(const AppLocalizations&, const QJsonObject& s) {
    const QString name = s.value(u"name").toString().trimmed();
    return name.isEmpty() ? QStringLiteral("—") : name;
}

// Prefers contact_name and falls back to contact_person; a name made only of spaces counts as
// empty.
QString SuppliersLabels::contact(const QJsonObject& s) {
    const QString name = s.value(u"contact_name").toString().trimmed();
    if (!name.isEmpty()) return name;
    return s.value(u"contact_person").toString().trimmed();
}

// Expects the result of displayName(): its dash for a missing name becomes "?", so both have to
// use the same character.
QString SuppliersLabels::initials(const QString& displayName) {
    return displayName == u"—" ? QStringLiteral("?") : CustomersLabels::initials(displayName);
}

namespace {
// Puts an "all" entry with an empty value ahead of the table, giving for example "", "1", "0".
QList<QPair<QString, QString>> suppliersPairs(const QList<FilterOption>& table) {
    QList<QPair<QString, QString>> out{{QString(), SuppliersLabels::allLabel().text()}};
    for (const FilterOption& o : table) out.append({o.value, o.label.text()});
    return out;
}
} // namespace

Tr3 SuppliersLabels::allLabel() { return Tr3("SuppliersLabels", "Tous"); }

QList<FilterOption> SuppliersLabels::emailFilterOptions() {
    return {{QStringLiteral("1"), Tr3("SuppliersLabels", "Avec email")}, {QStringLiteral("0"), Tr3("SuppliersLabels", "Sans email")}};
}

QList<FilterOption> SuppliersLabels::phoneFilterOptions() {
    return {{QStringLiteral("1"), Tr3("SuppliersLabels", "Avec téléphone")}, {QStringLiteral("0"), Tr3("SuppliersLabels", "Sans téléphone")}};
}

QList<QPair<QString, QString>> SuppliersLabels::emailOptions(const AppLocalizations&) { return suppliersPairs(emailFilterOptions()); }

QList<QPair<QString, QString>> SuppliersLabels::phoneOptions(const AppLocalizations&) { return suppliersPairs(phoneFilterOptions()); }
