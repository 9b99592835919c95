/*
 * Translates the backend's accounting codes into labels and colours with stateless functions. The
 * code tables are built again on each call, so their texts follow the language in force at that
 * moment. Label functions search a table through accountingLabelLookup, whereas colour functions
 * compare codes themselves, so a new code has to be added in both places to get a colour of its
 * own.
 */
#include "app/pages/accounting/accounting_labels.h"
#include "app/theme/corvanta_roles.h"
#include <QCoreApplication>

namespace {
// The tables hold three to six rows, so a plain scan is enough; the first match wins.
QString accountingLabelLookup(const AccountingLabels::Pairs& pairs, const std::optional<QString>& code) {
    if (!code) return QStringLiteral("—");
    for (const auto& p : pairs)
        if (p.first == *code) return p.second;
    // Showing the raw code keeps a value this table does not list visible on screen.
    return *code;
}
} // namespace

Tr3 AccountingLabels::inEveryLanguage(const std::function<QString(const AppLocalizations&)>& label) {
    // The closure keeps its own copy of label and may run much later, so whatever label captures
    // must still be alive then; capture by value.
    return Tr3::computed([label] { return label(AppLocalizations::current()); });
}

AccountingLabels::Pairs AccountingLabels::accountTypes(const AppLocalizations& l) {
    // The row order is the order of the choices in the account form's type list.
    return {{QStringLiteral("asset"), QCoreApplication::translate("AccountingLabels", "Actif")},
            {QStringLiteral("liability"), QCoreApplication::translate("AccountingLabels", "Passif")},
            {QStringLiteral("equity"), QCoreApplication::translate("AccountingLabels", "Capitaux", "Equity")},
            {QStringLiteral("revenue"), QCoreApplication::translate("AccountingLabels", "Produit")},
            {QStringLiteral("expense"), QCoreApplication::translate("AccountingLabels", "Charge")}};
}

AccountingLabels::Pairs AccountingLabels::journalTypes(const AppLocalizations& l) {
    return {{QStringLiteral("sales"), QCoreApplication::translate("AccountingLabels", "Ventes")},
            {QStringLiteral("purchases"), QCoreApplication::translate("AccountingLabels", "Achats")},
            {QStringLiteral("expenses"), QCoreApplication::translate("AccountingLabels", "Dépenses")},
            {QStringLiteral("bank"), QCoreApplication::translate("AccountingLabels", "Banque")},
            {QStringLiteral("general"), QCoreApplication::translate("AccountingLabels", "Général")},
            {QStringLiteral("opening"), QCoreApplication::translate("AccountingLabels", "Ouverture")}};
}

AccountingLabels::Pairs AccountingLabels::entryStatuses(const AppLocalizations& l) {
    // This row must stay first, because statusLabel drops it by position. Its empty code is also
    // what the filter sheet returns for "no status chosen".
    return {{QString(), QCoreApplication::translate("AccountingLabels", "Tous")},
            {QStringLiteral("draft"), QCoreApplication::translate("AccountingLabels", "Brouillon")},
            {QStringLiteral("posted"), QCoreApplication::translate("AccountingLabels", "Comptabilisé")},
            {QStringLiteral("cancelled"), QCoreApplication::translate("AccountingLabels", "Annulé")}};
}

QString AccountingLabels::accountTypeLabel(const AppLocalizations& l, const std::optional<QString>& code) {
    return accountingLabelLookup(accountTypes(l), code);
}

QString AccountingLabels::journalTypeLabel(const AppLocalizations& l, const std::optional<QString>& code) {
    return accountingLabelLookup(journalTypes(l), code);
}

QString AccountingLabels::statusLabel(const AppLocalizations& l, const std::optional<QString>& code) {
    // mid(1) leaves out the "All" row. An empty code therefore matches nothing and comes back
    // empty, while an absent one reads "—".
    return accountingLabelLookup(entryStatuses(l).mid(1), code);
}

QRgb AccountingLabels::accountTypeColor(const std::optional<QString>& code) {
    // An absent code becomes an empty string, matches no branch and ends in the neutral slate.
    const QString c = code.value_or(QString());
    if (c == u"asset") return CorvantaPalette::indigo500;
    if (c == u"liability") return CorvantaPalette::amber500;
    if (c == u"equity") return CorvantaPalette::violet500;
    if (c == u"revenue") return CorvantaPalette::emerald500;
    if (c == u"expense") return CorvantaPalette::red500;
    return CorvantaPalette::slate500;
}

QRgb AccountingLabels::journalColor(const std::optional<QString>& code) {
    const QString c = code.value_or(QString());
    if (c == u"sales") return CorvantaPalette::emerald500;
    if (c == u"purchases") return CorvantaPalette::amber500;
    if (c == u"expenses") return CorvantaPalette::red500;
    if (c == u"bank") return CorvantaPalette::sky500;
    if (c == u"opening") return CorvantaPalette::violet500;
    // "general" has no branch of its own: it shares this colour with unknown and absent codes.
    return CorvantaPalette::indigo600;
}

QString AccountingLabels::accountLabel(const QJsonObject& account) {
    // Reads a part as text even when it is a number. Code 601 with name "Achats" gives "601 —
    // Achats"; without a code the trimming leaves "— Achats", and without either part just "—".
    const auto part = [&](const char* key) {
        const QJsonValue v = account.value(QLatin1String(key));
        if (v.isString()) return v.toString();
        if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
        return QString();
    };
    return (part("code") + QStringLiteral(" — ") + part("name")).trimmed();
}
