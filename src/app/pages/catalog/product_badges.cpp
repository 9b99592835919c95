#include "app/pages/catalog/product_badges.h"
#include "app/theme/corvanta_roles.h"

#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/products/product_labels.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QLocale>
#include <cmath>

namespace {
constexpr QRgb kBadgeRed = CorvantaPalette::red500;
constexpr QRgb kBadgeAmberText = CorvantaPalette::amber700;
constexpr QRgb kBadgeAmber = CorvantaPalette::amber500;
constexpr QRgb kBadgeGreen = CorvantaPalette::emerald500;
constexpr QRgb kBadgeIndigo = CorvantaPalette::indigo600;

QRgb productBadgeAlpha(QRgb c, double opacity) { return qRgba(qRed(c), qGreen(c), qBlue(c), int(std::lround(opacity * 255))); }
} // namespace

QString ProductBadges::stockQuantityText(const QJsonObject& product) {
    return ProductsFormat::qty(QJsonValue(ProductsFormat::stockQtyOf(product)));
}

ProductBadge ProductBadges::stock(const QJsonObject& product) {
    const AppLocalizations& l = AppLocalizations::current();
    ProductBadge b;
    if (!ProductsParse::flag(product.value(QLatin1String("track_stock")))) {
        b.text = l.pick(u"Not tracked", u"Non suivi", u"Takip edilmedi");
    } else if (ProductsFormat::isOutOfStock(product)) {
        b.text = l.pick(u"Out of stock", u"Rupture", u"Stokta yok");
    } else if (ProductsFormat::isLowStock(product)) {
        b.text = l.pick(u"Low stock", u"Stock bas", u"Düşük stok");
    } else {
        b.text = stockQuantityText(product) + l.pick(u" in stock", u" en stock", u" stokta");
    }
    if (ProductsFormat::isOutOfStock(product)) {
        b.foreground = kBadgeRed;
        b.background = productBadgeAlpha(kBadgeRed, 0.12);
    } else if (ProductsFormat::isLowStock(product)) {
        b.foreground = kBadgeAmberText;
        b.background = productBadgeAlpha(kBadgeAmber, 0.15);
    } else {
        b.foreground = kBadgeGreen;
        b.background = productBadgeAlpha(kBadgeGreen, 0.12);
    }
    return b;
}

ProductBadge ProductBadges::expiry(const QJsonObject& item) {
    if (!ProductsFormat::hasExpiryAlert(item)) return {};
    ProductBadge b;
    b.text = ProductsLabels::expiryStatusLabel(AppLocalizations::current(), item);
    if (b.text.isEmpty()) return {};
    if (ProductsFormat::isExpired(item)) {
        b.foreground = kBadgeRed;
        b.background = productBadgeAlpha(kBadgeRed, 0.12);
        b.border = productBadgeAlpha(kBadgeRed, 0.35);
    } else {
        b.foreground = kBadgeAmberText;
        b.background = CorvantaPalette::amber50;
        b.border = CorvantaPalette::amber200;
    }
    return b;
}

QString ProductsListTexts::stockValue(double amount, const QString& currencySymbol) {
    // Grouped the French way whatever the interface language.
    const QLocale fr(QLocale::French, QLocale::France);
    QString n = fr.toString(double(std::llround(amount)), 'f', 0);
    n.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
    return n + u' ' + ProductsFormat::resolveSymbol(currencySymbol);
}

QList<ProductsStatTile> ProductsListTexts::tiles(const ProductsStats& s, const QString& currencySymbol) {
    const AppLocalizations& l = AppLocalizations::current();
    QList<ProductsStatTile> out{
        {QStringLiteral("catalog"), l.pick(u"Catalog", u"Catalogue", u"Katalog"), QString::number(s.totalProducts),
         l.pick(u"active products", u"produits actifs", u"aktif ürünler"), kBadgeIndigo},
        {QStringLiteral("value"), l.pick(u"Stock value", u"Valeur stock", u"Stok değeri"), stockValue(s.stockValueSale, currencySymbol),
         QString::number(s.totalStockUnits) + l.pick(u" units", u" unités", u" birimleri"), kBadgeGreen},
        {QStringLiteral("out"), l.pick(u"Out of stock", u"Ruptures", u"Stokta yok"), QString::number(s.outOfStockCount),
         l.pick(u"to restock", u"à réapprovisionner", u"yeniden stoklamak"), kBadgeRed},
        {QStringLiteral("low"), l.pick(u"Low stock", u"Stock bas", u"Düşük stok"), QString::number(s.lowStockCount),
         l.pick(u"alert threshold", u"seuil d'alerte", u"uyarı eşiği"), kBadgeAmber},
    };
    if (s.expirySoonCount >= 1)
        out << ProductsStatTile{QStringLiteral("soon"), l.pick(u"Expiry", u"Péremption", u"Son kullanma tarihi"),
                                QString::number(s.expirySoonCount), l.pick(u"Expiry soon", u"DLC proche", u"Süresi yakında dolacak"),
                                kBadgeAmberText};
    if (s.expiredCount > 0)
        out << ProductsStatTile{QStringLiteral("expired"), l.pick(u"Expired", u"Périmés", u"Süresi dolmuş"),
                                QString::number(s.expiredCount), l.pick(u"expired lots", u"lots expirés", u"süresi dolmuş partiler"),
                                kBadgeRed};
    return out;
}

QString ProductsListTexts::countLabel(qint64 count) {
    const AppLocalizations& l = AppLocalizations::current();
    if (count == 1) return l.pick(u"1 product", u"1 produit", u"1 ürünü");
    return QString::number(count) + l.pick(u" products", u" produits", u" ürünleri");
}

QString ProductDetailTexts::shopQuantity(double q) {
    if (q == std::trunc(q)) return QString::number(qint64(q));
    return QString::number(q, 'f', 2);
}

int ProductDetailTexts::lotWindow(const QJsonObject& product) {
    const qint64 days = ProductsParse::integer(product.value(QLatin1String("expiry_alert_days")));
    return days > 0 ? int(days) : 30;
}

ProductLotRow ProductDetailTexts::lotRow(const QJsonObject& lot, int window, const QDate& today) {
    const AppLocalizations& l = AppLocalizations::current();
    ProductLotRow r;
    const QJsonValue number = lot.value(QLatin1String("lot_number"));
    r.title = number.isUndefined() || number.isNull() ? l.pick(u"Lot", u"Lot", u"Çok") : ApiRead::text(number).value_or(QString());
    QString expiry = ApiRead::text(lot.value(QLatin1String("expiry_date"))).value_or(QString());
    QDate date;
    if (!expiry.isEmpty()) {
        if (expiry.size() >= 10) expiry = expiry.left(10);
        date = QDate::fromString(expiry, Qt::ISODate);
    }
    if (date.isValid()) r.days = today.daysTo(date);
    const QJsonValue qv = lot.value(QLatin1String("quantity"));
    const QString qty = qv.isUndefined() || qv.isNull() ? QStringLiteral("0") : ApiRead::text(qv).value_or(QStringLiteral("0"));
    const QString shown = date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("—");
    r.line = l.pick(u"BBD ", u"DLC ", u"BBD ") + shown + l.pick(u" · Qty ", u" · Qté ", u" · Adet ") + qty;
    if (r.days) {
        const qint64 d = *r.days;
        if (d < 0) r.status = l.pick(u"Expired", u"Périmé", u"Süresi dolmuş");
        else if (d == 0) r.status = l.pick(u"Expires today", u"Expire aujourd'hui", u"Bugün sona eriyor");
        else r.status = l.pick(u"D-", u"J-", u"D-") + QString::number(d);
        r.tone = d < 0 ? ProductLotRow::Tone::expired : d <= window ? ProductLotRow::Tone::soon : ProductLotRow::Tone::neutral;
    }
    return r;
}

QString ProductDetailTexts::margin(double sale, double cost) {
    const double m = sale > 0 ? (sale - cost) / sale * 100.0 : 0.0;
    return QString::number(m, 'f', 1) + QStringLiteral(" %");
}
