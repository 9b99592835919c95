/*
 * Maps a business sector code to display text; the one-argument form hands the current
 * localizations to the two-argument one, which does the matching.
 */
#include "app/pages/settings/settings_labels.h"

#include "l10n/app_localizations.h"
#include <QCoreApplication>

// The French literals are also the lookup keys for translation, so rewording one here detaches it
// from its existing translations. Comparison is case-sensitive: "Retail" comes back as "Retail".
QString SettingsLabels::sector(const AppLocalizations& l, const QString& code) {
    if (code.isEmpty()) return QStringLiteral("—");
    if (code == u"retail") return QCoreApplication::translate("SettingsLabels", "Commerce détail");
    if (code == u"pharmacy") return QCoreApplication::translate("SettingsLabels", "Pharmacie");
    if (code == u"service") return QCoreApplication::translate("SettingsLabels", "Services");
    if (code == u"restaurant") return QCoreApplication::translate("SettingsLabels", "Restauration");
    if (code == u"wholesale") return QCoreApplication::translate("SettingsLabels", "Gros / VPC");
    if (code == u"manufacturing") return QCoreApplication::translate("SettingsLabels", "Industrie");
    if (code == u"other") return QCoreApplication::translate("SettingsLabels", "Autre");
    return code;
}

QString SettingsLabels::sector(const QString& code) { return sector(AppLocalizations::current(), code); }
