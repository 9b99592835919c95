#include "app/pages/settings/settings_labels.h"

#include "l10n/app_localizations.h"

QString SettingsLabels::sector(const AppLocalizations& l, const QString& code) {
    if (code.isEmpty()) return QStringLiteral("—");
    if (code == u"retail") return l.pick(u"Retail", u"Commerce détail", u"Perakende");
    if (code == u"pharmacy") return l.pick(u"Pharmacy", u"Pharmacie", u"Eczane");
    if (code == u"service") return l.pick(u"Services", u"Services", u"Hizmetler");
    if (code == u"restaurant") return l.pick(u"Restaurant", u"Restauration", u"Restoran");
    if (code == u"wholesale") return l.pick(u"Wholesale", u"Gros / VPC", u"Toptan satış");
    if (code == u"manufacturing") return l.pick(u"Manufacturing", u"Industrie", u"İmalat");
    if (code == u"other") return l.pick(u"Other", u"Autre", u"Diğer");
    return code;
}

QString SettingsLabels::sector(const QString& code) { return sector(AppLocalizations::current(), code); }
