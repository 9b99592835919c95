#include "app/pages/stock/stock_labels.h"

#include "l10n/app_localizations.h"

QString StockLabels::stockFilterLabel(const AppLocalizations& l, const QString& key) {
    if (key == u"low") return l.pick(u"Below threshold", u"Sous seuil", u"Eşiğin altında");
    if (key == u"out") return l.pick(u"Out of stock", u"Rupture", u"Stokta yok");
    if (key == u"expiry") return l.pick(u"Expiry soon", u"DLC proche", u"Süresi yakında dolacak");
    if (key == u"expired") return l.pick(u"Expired", u"Périmés", u"Süresi dolmuş");
    return l.pick(u"All", u"Tous", u"Hepsi");
}

QString StockLabels::status(const AppLocalizations& l, const QString& key) {
    if (key == u"out") return l.pick(u"Out of stock", u"Rupture", u"Stokta yok");
    if (key == u"low") return l.pick(u"Low", u"Bas", u"Düşük");
    if (key == u"ok") return l.pick(u"OK", u"OK", u"tamam");
    return QStringLiteral("—");
}
