/*
 * Turns product, lot and statistics data into the short texts and colours shown on the product
 * pages, without creating any widget. The functions keep no state and take what they need as
 * arguments, today's date for a lot included. Whether a product counts as out of stock, low or
 * expired is decided by ProductsFormat; the code here chooses the wording, the colours and the
 * number format.
 */
#include "app/pages/catalog/product_badges.h"
#include "app/theme/corvanta_roles.h"

#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/products/product_labels.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QLocale>
#include <cmath>
#include <QCoreApplication>

namespace {
// Amber comes in two shades: the darker one is for text, the lighter one for the tint behind it
// and for the tile accent.
constexpr QRgb kBadgeRed = CorvantaPalette::red500;
constexpr QRgb kBadgeAmberText = CorvantaPalette::amber700;
constexpr QRgb kBadgeAmber = CorvantaPalette::amber500;
constexpr QRgb kBadgeGreen = CorvantaPalette::emerald500;
constexpr QRgb kBadgeIndigo = CorvantaPalette::indigo600;

// Replaces the colour's alpha with the opacity scaled to 0-255 and rounded: 0.12 gives 30.6, so
// 31, and 0.35 gives 89.25, so 89.
QRgb productBadgeAlpha(QRgb c, double opacity) { return qRgba(qRed(c), qGreen(c), qBlue(c), int(std::lround(opacity * 255))); }
} // namespace

QString ProductBadges::stockQuantityText(const QJsonObject& product) {
    return ProductsFormat::qty(QJsonValue(ProductsFormat::stockQtyOf(product)));
}

ProductBadge ProductBadges::stock(const QJsonObject& product) {
    ProductBadge b;
    // Tracking is tested first, so an untracked product reads "Non suivi" whatever quantity it
    // carries. "Rupture" comes before "Stock bas", so a product that meets both tests reads
    // "Rupture".
    if (!ProductsParse::flag(product.value(QLatin1String("track_stock")))) {
        b.text = QCoreApplication::translate("ProductBadges", "Non suivi");
    } else if (ProductsFormat::isOutOfStock(product)) {
        b.text = QCoreApplication::translate("ProductBadges", "Rupture");
    } else if (ProductsFormat::isLowStock(product)) {
        b.text = QCoreApplication::translate("ProductBadges", "Stock bas");
    } else {
        b.text = stockQuantityText(product) + QCoreApplication::translate("ProductBadges", " en stock");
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

// Both early returns give a badge with no text, which isEmpty() reports, so callers can test for
// that before drawing. An alert without a label is dropped as well; it would otherwise be a
// coloured box with nothing in it.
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
        // What is left is an alert that has not yet expired. Its background and border are palette
        // colours used directly, while the expired badge uses see-through tints of red.
        b.foreground = kBadgeAmberText;
        b.background = CorvantaPalette::amber50;
        b.border = CorvantaPalette::amber200;
    }
    return b;
}

QString ProductsListTexts::stockValue(double amount, const QString& currencySymbol) {
    // Grouped the French way whatever the interface language.
    const QLocale fr(QLocale::French, QLocale::France);
    // llround rounds halves away from zero before the text is made: 1234567.5 becomes 1234568 and
    // reads "1 234 568".
    QString n = fr.toString(double(std::llround(amount)), 'f', 0);
    // French grouping uses a narrow or an ordinary no-break space, depending on the locale data.
    // Both become a plain space so the text is the same everywhere. The symbol is added afterwards
    // and is not touched by this.
    n.replace(QChar(0x202F), u' ').replace(QChar(0x00A0), u' ');
    return n + u' ' + ProductsFormat::resolveSymbol(currencySymbol);
}

QList<ProductsStatTile> ProductsListTexts::tiles(const ProductsStats& s, const QString& currencySymbol) {
    // The keys are fixed words while titles and captions go through translation, so code that
    // tells tiles apart has to use the key. The order of the list is the order of the tiles.
    QList<ProductsStatTile> out{
        {QStringLiteral("catalog"), QCoreApplication::translate("ProductBadges", "Catalogue"), QString::number(s.totalProducts),
         QCoreApplication::translate("ProductBadges", "produits actifs"), kBadgeIndigo},
        {QStringLiteral("value"), QCoreApplication::translate("ProductBadges", "Valeur stock"), stockValue(s.stockValueSale, currencySymbol),
         QString::number(s.totalStockUnits) + QCoreApplication::translate("ProductBadges", " unités"), kBadgeGreen},
        {QStringLiteral("out"), QCoreApplication::translate("ProductBadges", "Ruptures"), QString::number(s.outOfStockCount),
         QCoreApplication::translate("ProductBadges", "à réapprovisionner"), kBadgeRed},
        {QStringLiteral("low"), QCoreApplication::translate("ProductBadges", "Stock bas"), QString::number(s.lowStockCount),
         QCoreApplication::translate("ProductBadges", "seuil d'alerte"), kBadgeAmber},
    };
    // The two expiry tiles are independent: a catalogue can show either, both or neither, so the
    // list has four to six entries and the last one has no fixed meaning.
    if (s.expirySoonCount >= 1)
        out << ProductsStatTile{QStringLiteral("soon"), QCoreApplication::translate("ProductBadges", "Péremption"),
                                QString::number(s.expirySoonCount), QCoreApplication::translate("ProductBadges", "DLC proche"),
                                kBadgeAmberText};
    if (s.expiredCount > 0)
        out << ProductsStatTile{QStringLiteral("expired"), QCoreApplication::translate("ProductBadges", "Périmés"),
                                QString::number(s.expiredCount), QCoreApplication::translate("ProductBadges", "lots expirés"),
                                kBadgeRed};
    return out;
}

QString ProductsListTexts::countLabel(qint64 count) {
    if (count == 1) return QCoreApplication::translate("ProductBadges", "1 produit");
    return QString::number(count) + QCoreApplication::translate("ProductBadges", " produits");
}

// The test is on the exact value, not on the rounded one: 2.999 is not whole, so it reads "3.00"
// and not "3". QString::number ignores the locale and writes a point.
QString ProductDetailTexts::shopQuantity(double q) {
    if (q == std::trunc(q)) return QString::number(qint64(q));
    return QString::number(q, 'f', 2);
}

int ProductDetailTexts::lotWindow(const QJsonObject& product) {
    const qint64 days = ProductsParse::integer(product.value(QLatin1String("expiry_alert_days")));
    return days > 0 ? int(days) : 30;
}

// today comes from the caller, so rows built with the same date agree with each other. For
// "2026-03-01T00:00:00" and today 2026-02-09, the date part is 2026-03-01, days is 20 and the
// status "J-20". With a window of 30 the tone is soon, with 15 it is neutral.
ProductLotRow ProductDetailTexts::lotRow(const QJsonObject& lot, int window, const QDate& today) {
    ProductLotRow r;
    const QJsonValue number = lot.value(QLatin1String("lot_number"));
    // "Lot" stands in only for a missing or null number; an empty string is kept and leaves the
    // title empty.
    r.title = number.isUndefined() || number.isNull() ? QCoreApplication::translate("ProductBadges", "Lot") : ApiRead::text(number).value_or(QString());
    QString expiry = ApiRead::text(lot.value(QLatin1String("expiry_date"))).value_or(QString());
    QDate date;
    if (!expiry.isEmpty()) {
        // Keeps the date part of a longer timestamp, since the parser expects a date alone.
        if (expiry.size() >= 10) expiry = expiry.left(10);
        date = QDate::fromString(expiry, Qt::ISODate);
    }
    // days is set only for a readable date. Without one the row shows a dash, has no status and
    // keeps its neutral tone.
    if (date.isValid()) r.days = today.daysTo(date);
    const QJsonValue qv = lot.value(QLatin1String("quantity"));
    const QString qty = qv.isUndefined() || qv.isNull() ? QStringLiteral("0") : ApiRead::text(qv).value_or(QStringLiteral("0"));
    const QString shown = date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("—");
    r.line = QCoreApplication::translate("ProductBadges", "DLC ") + shown + QCoreApplication::translate("ProductBadges", " · Qté ") + qty;
    if (r.days) {
        const qint64 d = *r.days;
        if (d < 0) r.status = QCoreApplication::translate("ProductBadges", "Périmé");
        else if (d == 0) r.status = QCoreApplication::translate("ProductBadges", "Expire aujourd'hui");
        else r.status = QCoreApplication::translate("ProductBadges", "J-") + QString::number(d);
        // Below zero is tested first, so an expired lot is never affected by the window. The last
        // day of the window still counts as soon: with a window of 30, 30 days is soon and 31 is
        // neutral.
        r.tone = d < 0 ? ProductLotRow::Tone::expired : d <= window ? ProductLotRow::Tone::soon : ProductLotRow::Tone::neutral;
    }
    return r;
}

// The margin is a share of the sale price, not of the cost: sale 80 and cost 60 give 20 / 80, so
// "25.0 %". A cost of 90 gives "-12.5 %". The test on sale also keeps a zero price from being
// divided by.
QString ProductDetailTexts::margin(double sale, double cost) {
    const double m = sale > 0 ? (sale - cost) / sale * 100.0 : 0.0;
    return QString::number(m, 'f', 1) + QStringLiteral(" %");
}
