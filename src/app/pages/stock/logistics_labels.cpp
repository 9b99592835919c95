/*
 * Maps status and type codes to French source texts that go through Qt's translation at each call.
 * Nothing is stored, so a page has to ask again after a language change to show the new wording.
 * Each kind of record has its own table, because the same code can read differently from one to
 * the next.
 */
#include "app/pages/stock/logistics_labels.h"

#include "l10n/app_localizations.h"
#include <QCoreApplication>

QString LogisticsLabels::grnStatus(const AppLocalizations& l, const QString& s) {
    if (s == u"draft") return QCoreApplication::translate("LogisticsLabels", "Brouillon");
    if (s == u"verified") return QCoreApplication::translate("LogisticsLabels", "Vérifié");
    if (s == u"discrepancy") return QCoreApplication::translate("LogisticsLabels", "Écart");
    // The code "completed" reads "Terminée" for a put-away list and "Clôturé" for a count, so the
    // tables can't be merged.
    if (s == u"completed") return QCoreApplication::translate("LogisticsLabels", "Validé");
    // A code in another letter case, such as "Draft", also ends up here and comes back
    // untranslated.
    return s;
}

QString LogisticsLabels::putawayStatus(const AppLocalizations& l, const QString& s) {
    if (s == u"pending") return QCoreApplication::translate("LogisticsLabels", "À faire");
    if (s == u"in_progress") return QCoreApplication::translate("LogisticsLabels", "En cours");
    if (s == u"completed") return QCoreApplication::translate("LogisticsLabels", "Terminée");
    if (s == u"cancelled") return QCoreApplication::translate("LogisticsLabels", "Annulée");
    return s;
}

QString LogisticsLabels::countStatus(const AppLocalizations& l, const QString& s) {
    if (s == u"in_progress") return QCoreApplication::translate("LogisticsLabels", "En cours");
    if (s == u"completed") return QCoreApplication::translate("LogisticsLabels", "Clôturé");
    if (s == u"cancelled") return QCoreApplication::translate("LogisticsLabels", "Annulé");
    return s;
}

QString LogisticsLabels::countType(const AppLocalizations& l, const std::optional<QString>& type) {
    // The optional is tested before it is read, since reading an empty one is undefined.
    if (type && *type == u"cycle") return QCoreApplication::translate("LogisticsLabels", "Inventaire tournant");
    return QCoreApplication::translate("LogisticsLabels", "Inventaire complet");
}

QString LogisticsLabels::transferStatus(const AppLocalizations& l, const QString& s) {
    if (s == u"pending") return QCoreApplication::translate("LogisticsLabels", "En attente");
    if (s == u"in_transit") return QCoreApplication::translate("LogisticsLabels", "En transit");
    if (s == u"received") return QCoreApplication::translate("LogisticsLabels", "Reçu");
    if (s == u"cancelled") return QCoreApplication::translate("LogisticsLabels", "Annulé");
    return s;
}
