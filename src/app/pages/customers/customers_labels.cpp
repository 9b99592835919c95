/*
 * Turns raw customer JSON into a display name, an active flag and initials, and supplies the
 * choices of the customer filters. Names and the deletion mark go through one reader that treats
 * null and missing alike. Each filter has a single table behind both its kit options and its plain
 * value and label pairs, so the two forms cannot differ.
 */
#include "app/pages/customers/customers_labels.h"

#include "l10n/app_localizations.h"
#include "services/api/api_read.h"

#include <cmath>

namespace {
QString customersValueText(const QJsonValue& v) {
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

const Tr3& customersAllLabel() {
    static const Tr3 t = Tr3("CustomersLabels", "Tous");
    return t;
}
const QList<FilterOption>& customersStatusTable() {
    static const QList<FilterOption> t{{QStringLiteral("active"), Tr3("CustomersLabels", "Actifs")},
                                       {QStringLiteral("inactive"), Tr3("CustomersLabels", "Inactifs")}};
    return t;
}
const QList<FilterOption>& customersCreditTable() {
    static const QList<FilterOption> t{{QStringLiteral("1"), Tr3("CustomersLabels", "Avec crédit")},
                                       {QStringLiteral("0"), Tr3("CustomersLabels", "Sans crédit")}};
    return t;
}
// Puts the "all" entry first, under an empty value. Labels become text at each call, not when the
// table is built.
QList<QPair<QString, QString>> customersPairs(const AppLocalizations& l10n, const QList<FilterOption>& table) {
    QList<QPair<QString, QString>> out{{QString(), customersAllLabel().text()}};
    for (const FilterOption& o : table) out.append({o.value, o.label.text()});
    return out;
}
} // namespace

// With one name missing, the joining space ends up at an edge and is trimmed off.
QString CustomersLabels::fullName(const QJsonObject& customer) {
    return (customersValueText(customer.value(u"first_name")) + u' ' + customersValueText(customer.value(u"last_name"))).trimmed();
}

bool CustomersLabels::isActive(const QJsonObject& customer) {
    const QJsonValue deleted = customer.value(u"deleted_at");
    // Tested first, so a deleted customer is inactive even when is_active is true.
    if (!customersValueText(deleted).isEmpty()) return false;
    const QJsonValue v = customer.value(u"is_active");
    if (v.isNull() || v.isUndefined()) return true;
    if (v.isBool()) return v.toBool();
    // 1.9 truncates to 1 and is active; 0.5 gives 0 and 2 stays 2, both inactive.
    if (v.isDouble()) return std::isfinite(v.toDouble()) && std::trunc(v.toDouble()) == 1.0;
    const QString t = v.isString() ? v.toString() : QString();
    return t == u"1" || t == u"true";
}

// "jean pierre martin" gives "JP". Skipping empty parts keeps word.at(0) valid when spaces are
// doubled.
QString CustomersLabels::initials(const QString& displayName) {
    QString out;
    for (const QString& word : displayName.split(u' ', Qt::SkipEmptyParts)) {
        out += word.at(0);
        if (out.size() == 2) break;
    }
    return out.isEmpty() ? QStringLiteral("?") : out.toUpper();
}

QList<QPair<QString, QString>> CustomersLabels::statusOptions(const AppLocalizations& l10n) {
    return customersPairs(l10n, customersStatusTable());
}
QList<QPair<QString, QString>> CustomersLabels::creditOptions(const AppLocalizations& l10n) {
    return customersPairs(l10n, customersCreditTable());
}
QList<FilterOption> CustomersLabels::statusFilterOptions() { return customersStatusTable(); }
QList<FilterOption> CustomersLabels::creditFilterOptions() { return customersCreditTable(); }
Tr3 CustomersLabels::allLabel() { return customersAllLabel(); }
