#include "app/pages/purchasing/suppliers_labels.h"

#include "l10n/app_localizations.h"
#include "services/products/products_parse.h"

bool SuppliersLabels::isActive(const QJsonObject& s) {
    const QJsonValue deleted = s.value(u"deleted_at");
    if (deleted.isString() && !deleted.toString().isEmpty()) return false;
    if (deleted.isDouble()) return false;
    if (!s.contains(u"is_active")) return true;
    return ProductsParse::flag(s.value(u"is_active"));
}

QString SuppliersLabels::statusLabel(const AppLocalizations& l, const QJsonObject& s) {
    return isActive(s) ? l.pick(u"Active", u"Actif", u"Aktif") : l.pick(u"Inactive", u"Inactif", u"Etkin değil");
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
    return {{QString(), l.pick(u"All", u"Tous", u"Hepsi")},
            {QStringLiteral("1"), l.pick(u"With email", u"Avec email", u"E-posta ile")},
            {QStringLiteral("0"), l.pick(u"Without email", u"Sans email", u"E-posta olmadan")}};
}

QList<QPair<QString, QString>> SuppliersLabels::phoneOptions(const AppLocalizations& l) {
    return {{QString(), l.pick(u"All", u"Tous", u"Hepsi")},
            {QStringLiteral("1"), l.pick(u"With phone", u"Avec téléphone", u"Telefon ile")},
            {QStringLiteral("0"), l.pick(u"Without phone", u"Sans téléphone", u"Telefon olmadan")}};
}
