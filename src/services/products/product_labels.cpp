/*
 * Turns catalogue codes and product maps into short translated texts. The type, sort and stock
 * filter functions compare a code with a fixed list and end in a default text, so an empty code
 * also gets a label. The two status functions read JSON fields through ProductsParse and
 * ProductsFormat, and their result depends on the order of their tests. Nothing is kept between
 * calls.
 */
#include "services/products/product_labels.h"

#include "l10n/app_localizations.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QJsonValue>
#include <QCoreApplication>

QString ProductsLabels::typeLabel(const AppLocalizations& l, const QString& type) {
    // Qt finds a translation by the context "ProductLabels" together with the source text.
    // Changing either one breaks the match with existing translation entries, and the source text
    // is then shown as it stands.
    if (type == u"variable") return QCoreApplication::translate("ProductLabels", "Variable");
    if (type == u"weighed") return QCoreApplication::translate("ProductLabels", "Pondéré");
    if (type == u"dimension") return QCoreApplication::translate("ProductLabels", "Dimension");
    if (type == u"bundle") return QCoreApplication::translate("ProductLabels", "Pack");
    if (type == u"service") return QCoreApplication::translate("ProductLabels", "Service");
    return QCoreApplication::translate("ProductLabels", "Simple");
}

QString ProductsLabels::sortLabel(const AppLocalizations& l, const QString& sort) {
    if (sort == u"price_asc") return QCoreApplication::translate("ProductLabels", "Prix ↑");
    if (sort == u"price_desc") return QCoreApplication::translate("ProductLabels", "Prix ↓");
    if (sort == u"stock_asc") return QCoreApplication::translate("ProductLabels", "Stock ↑");
    if (sort == u"stock_desc") return QCoreApplication::translate("ProductLabels", "Stock ↓");
    if (sort == u"sku") return QCoreApplication::translate("ProductLabels", "SKU");
    return QCoreApplication::translate("ProductLabels", "Nom");
}

QString ProductsLabels::stockFilterLabel(const AppLocalizations& l, const QString& stock) {
    if (stock == u"out") return QCoreApplication::translate("ProductLabels", "Rupture");
    if (stock == u"low") return QCoreApplication::translate("ProductLabels", "Stock bas");
    if (stock == u"ok") return QCoreApplication::translate("ProductLabels", "En stock");
    if (stock == u"expiry") return QCoreApplication::translate("ProductLabels", "Péremption");
    if (stock == u"expired") return QCoreApplication::translate("ProductLabels", "Périmés");
    return QCoreApplication::translate("ProductLabels", "Tous");
}

QString ProductsLabels::stockStatusLabel(const AppLocalizations& l, const QJsonObject& product) {
    // Works on the whole stock, unlike the badge colour predicates, which
    // allow for fractional stock.
    if (!ProductsParse::flag(product.value(QLatin1String("track_stock"))))
        return QCoreApplication::translate("ProductLabels", "Non suivi");
    // The fraction is cut off: 0.6 in stock gives 0 here and reads "Rupture", while
    // ProductsFormat::isOutOfStock answers false for the same 0.6.
    const qint64 n = ProductsFormat::stockOf(product);
    // Zero and negative stock end here, before the threshold is looked at, so "Stock bas" needs at
    // least one whole unit.
    if (n < 1) return QCoreApplication::translate("ProductLabels", "Rupture");
    const qint64 m = ProductsParse::integer(product.value(QLatin1String("stock_min")));
    // The threshold is inclusive and must be at least 1 after truncation: 5 in stock with a
    // minimum of 5 is low, 6 is not, and a minimum of 0 switches the alert off.
    if (ProductsParse::flag(product.value(QLatin1String("alert_stock"))) && m >= 1 && n <= m)
        return QCoreApplication::translate("ProductLabels", "Stock bas");
    // The translated part begins with its own space, which a translation has to keep: 12 gives "12
    // en stock".
    return QString::number(n) + QCoreApplication::translate("ProductLabels", " en stock");
}

QString ProductsLabels::expiryStatusLabel(const AppLocalizations& l, const QJsonObject& item) {
    const QJsonValue status = item.value(QLatin1String("expiry_status"));
    // Only texts can equal the two states; other kinds fall to "no badge".
    const QString s = status.isString() ? status.toString() : QString();
    if (s == u"expired") return QCoreApplication::translate("ProductLabels", "Périmé");
    if (s != u"soon") return {};
    const qint64 d = ProductsParse::integer(item.value(QLatin1String("days_until_expiry")));
    // A negative count cannot be shown as days left, so the text goes without a number; 3 gives
    // "DLC J3" and 0 gives "DLC J0".
    if (d < 0) return QCoreApplication::translate("ProductLabels", "Péremption");
    return QCoreApplication::translate("ProductLabels", "DLC J%1").arg(d);
}
