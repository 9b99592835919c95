#include "app/pages/purchasing/suppliers_labels.h"

#include "l10n/app_localizations.h"
#include "services/products/products_parse.h"
#include <QCoreApplication>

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

QString SuppliersLabels::contact(const QJsonObject& s) {
    const QString name = s.value(u"contact_name").toString().trimmed();
    if (!name.isEmpty()) return name;
    return s.value(u"contact_person").toString().trimmed();
}

QList<QPair<QString, QString>> SuppliersLabels::emailOptions(const AppLocalizations& l) {
    return {{QString(), QCoreApplication::translate("SuppliersLabels", "Tous")},
            {QStringLiteral("1"), QCoreApplication::translate("SuppliersLabels", "Avec email")},
            {QStringLiteral("0"), QCoreApplication::translate("SuppliersLabels", "Sans email")}};
}

QList<QPair<QString, QString>> SuppliersLabels::phoneOptions(const AppLocalizations& l) {
    return {{QString(), QCoreApplication::translate("SuppliersLabels", "Tous")},
            {QStringLiteral("1"), QCoreApplication::translate("SuppliersLabels", "Avec téléphone")},
            {QStringLiteral("0"), QCoreApplication::translate("SuppliersLabels", "Sans téléphone")}};
}
