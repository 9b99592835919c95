/*
 * Turns stock filter keys and stock status keys, two separate sets, into translated labels, with a
 * fallback text for a key outside the set.
 */
#include "app/pages/stock/stock_labels.h"

#include "l10n/app_localizations.h"
#include <QCoreApplication>

// An unknown key reads as "Tous", the same label as no filter.
QString StockLabels::stockFilterLabel(const AppLocalizations& l, const QString& key) {
    if (key == u"low") return QCoreApplication::translate("StockLabels", "Sous seuil");
    if (key == u"out") return QCoreApplication::translate("StockLabels", "Rupture");
    if (key == u"expiry") return QCoreApplication::translate("StockLabels", "DLC proche");
    if (key == u"expired") return QCoreApplication::translate("StockLabels", "Périmés");
    return QCoreApplication::translate("StockLabels", "Tous");
}

// Knows no expiry keys: "expired" gives the dash here but "Périmés" above.
QString StockLabels::status(const AppLocalizations& l, const QString& key) {
    if (key == u"out") return QCoreApplication::translate("StockLabels", "Rupture");
    if (key == u"low") return QCoreApplication::translate("StockLabels", "Bas");
    if (key == u"ok") return QCoreApplication::translate("StockLabels", "OK");
    return QStringLiteral("—");
}
