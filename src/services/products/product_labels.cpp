#include "services/products/product_labels.h"

#include "l10n/app_localizations.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QJsonValue>

QString ProductsLabels::typeLabel(const AppLocalizations& l, const QString& type) {
    if (type == u"variable") return l.pick(u"Variable", u"Variable", u"Değişken");
    if (type == u"weighed") return l.pick(u"Weighed", u"Pondéré", u"Tartılmış");
    if (type == u"dimension") return l.pick(u"Dimension", u"Dimension", u"Boyut");
    if (type == u"bundle") return l.pick(u"Bundle", u"Pack", u"Paket");
    if (type == u"service") return l.pick(u"Service", u"Service", u"Hizmet");
    return l.pick(u"Simple", u"Simple", u"Basit");
}

QString ProductsLabels::sortLabel(const AppLocalizations& l, const QString& sort) {
    if (sort == u"price_asc") return l.pick(u"Price ↑", u"Prix ↑", u"Fiyat ↑");
    if (sort == u"price_desc") return l.pick(u"Price ↓", u"Prix ↓", u"Fiyat ↓");
    if (sort == u"stock_asc") return l.pick(u"Stock ↑", u"Stock ↑", u"Stok ↑");
    if (sort == u"stock_desc") return l.pick(u"Stock ↓", u"Stock ↓", u"Stok ↓");
    if (sort == u"sku") return l.pick(u"SKU", u"SKU", u"Stok Kodu");
    return l.pick(u"Name", u"Nom", u"İsim");
}

QString ProductsLabels::stockFilterLabel(const AppLocalizations& l, const QString& stock) {
    if (stock == u"out") return l.pick(u"Out of stock", u"Rupture", u"Stokta yok");
    if (stock == u"low") return l.pick(u"Low stock", u"Stock bas", u"Düşük stok");
    if (stock == u"ok") return l.pick(u"In stock", u"En stock", u"Stokta var");
    if (stock == u"expiry") return l.pick(u"Expiry", u"Péremption", u"Son kullanma tarihi");
    if (stock == u"expired") return l.pick(u"Expired", u"Périmés", u"Süresi dolmuş");
    return l.pick(u"All", u"Tous", u"Hepsi");
}

QString ProductsLabels::stockStatusLabel(const AppLocalizations& l, const QJsonObject& product) {
    // Works on the whole stock, unlike the badge colour predicates, which
    // allow for fractional stock.
    if (!ProductsParse::flag(product.value(QLatin1String("track_stock"))))
        return l.pick(u"Not tracked", u"Non suivi", u"Takip edilmedi");
    const qint64 n = ProductsFormat::stockOf(product);
    if (n < 1) return l.pick(u"Out of stock", u"Rupture", u"Stokta yok");
    const qint64 m = ProductsParse::integer(product.value(QLatin1String("stock_min")));
    if (ProductsParse::flag(product.value(QLatin1String("alert_stock"))) && m >= 1 && n <= m)
        return l.pick(u"Low stock", u"Stock bas", u"Düşük stok");
    return QString::number(n) + l.pick(u" in stock", u" en stock", u" stokta");
}

QString ProductsLabels::expiryStatusLabel(const AppLocalizations& l, const QJsonObject& item) {
    const QJsonValue status = item.value(QLatin1String("expiry_status"));
    // Only texts can equal the two states; other kinds fall to "no badge".
    const QString s = status.isString() ? status.toString() : QString();
    if (s == u"expired") return l.pick(u"Expired", u"Périmé", u"Süresi dolmuş");
    if (s != u"soon") return {};
    const qint64 d = ProductsParse::integer(item.value(QLatin1String("days_until_expiry")));
    if (d < 0) return l.pick(u"Expiry", u"Péremption", u"Son kullanma tarihi");
    return l.pick(u"BBD D", u"DLC J", u"BBD D") + QString::number(d);
}
