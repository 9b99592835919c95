#include "app/pages/stock/logistics_labels.h"

#include "l10n/app_localizations.h"

QString LogisticsLabels::grnStatus(const AppLocalizations& l, const QString& s) {
    if (s == u"draft") return l.pick(u"Draft", u"Brouillon", u"Taslak");
    if (s == u"verified") return l.pick(u"Verified", u"Vérifié", u"Doğrulandı");
    if (s == u"discrepancy") return l.pick(u"Discrepancy", u"Écart", u"Tutarsızlık");
    if (s == u"completed") return l.pick(u"Validated", u"Validé", u"Doğrulandı");
    return s;
}

QString LogisticsLabels::putawayStatus(const AppLocalizations& l, const QString& s) {
    if (s == u"pending") return l.pick(u"Pending", u"À faire", u"Bekliyor");
    if (s == u"in_progress") return l.pick(u"In progress", u"En cours", u"Devam ediyor");
    if (s == u"completed") return l.pick(u"Completed", u"Terminée", u"Tamamlandı");
    if (s == u"cancelled") return l.pick(u"Cancelled", u"Annulée", u"İptal");
    return s;
}

QString LogisticsLabels::countStatus(const AppLocalizations& l, const QString& s) {
    if (s == u"in_progress") return l.pick(u"In progress", u"En cours", u"Devam ediyor");
    if (s == u"completed") return l.pick(u"Closed", u"Clôturé", u"Kapalı");
    if (s == u"cancelled") return l.pick(u"Cancelled", u"Annulé", u"İptal edildi");
    return s;
}

QString LogisticsLabels::countType(const AppLocalizations& l, const std::optional<QString>& type) {
    if (type && *type == u"cycle") return l.pick(u"Cycle count", u"Inventaire tournant", u"Döngü sayısı");
    return l.pick(u"Full inventory", u"Inventaire complet", u"Tam envanter");
}

QString LogisticsLabels::transferStatus(const AppLocalizations& l, const QString& s) {
    if (s == u"pending") return l.pick(u"Pending", u"En attente", u"Beklemede");
    if (s == u"in_transit") return l.pick(u"In transit", u"En transit", u"Transit halinde");
    if (s == u"received") return l.pick(u"Received", u"Reçu", u"Alındı");
    if (s == u"cancelled") return l.pick(u"Cancelled", u"Annulé", u"İptal edildi");
    return s;
}
