/*
 * Decides whether a product is sold in decimal quantities, by which step its quantity moves and
 * which unit text it shows. typeUsesDecimals holds the one list of decimal types; the product and
 * unit tests read their fields as text and ask it, and quantityStep builds on the product test.
 */
#include "services/products/products_unit_helper.h"

#include "services/api/api_read.h"
#include "services/products/products_parse.h"

#include <QJsonValue>

namespace {
// The text form of a value; null and absent count as nothing.
QString textOf(const QJsonValue& v) { return ApiRead::text(v).value_or(QString()); }
} // namespace

bool ProductsUnitHelper::typeUsesDecimals(const QString& type) {
    static const QStringList kDecimalTypes = {
        QStringLiteral("weighed"), QStringLiteral("dimension"), QStringLiteral("kilo"), QStringLiteral("gram"),
        QStringLiteral("litre"),   QStringLiteral("meter"),     QStringLiteral("m2"),   QStringLiteral("m3"),
    };
    // Blanks and case are dropped first, so " Kilo " matches "kilo"; an empty type matches
    // nothing.
    return kDecimalTypes.contains(type.trimmed().toLower());
}

bool ProductsUnitHelper::productUsesDecimalQuantity(const QJsonObject& product) {
    // One matching field is enough: type "simple" with unit_type "kilo" allows decimals.
    return typeUsesDecimals(textOf(product.value(QLatin1String("type")))) ||
           typeUsesDecimals(textOf(product.value(QLatin1String("unit_type"))));
}

bool ProductsUnitHelper::unitMapUsesDecimals(const QJsonObject& unit) {
    return typeUsesDecimals(textOf(unit.value(QLatin1String("type"))));
}

double ProductsUnitHelper::quantityStep(const QJsonObject& product) {
    if (!productUsesDecimalQuantity(product)) return 1.0;
    // Grams are on the decimal list but still move by whole units; a kilo product moves by 0.001,
    // which is one gram.
    return textOf(product.value(QLatin1String("unit_type"))) == u"gram" ? 1.0 : 0.001;
}

QString ProductsUnitHelper::unitLabel(const QJsonObject& product) {
    return unitLabel(product.value(QLatin1String("unit_symbol")), product.value(QLatin1String("unit_name")));
}

QString ProductsUnitHelper::unitLabel(const QJsonValue& unitSymbol, const QJsonValue& unitName) {
    const QString symbol = textOf(unitSymbol).trimmed();
    // Tested after trimming, so a symbol made only of blanks gives way to the name.
    if (!symbol.isEmpty()) return symbol;
    const QString name = textOf(unitName).trimmed();
    if (!name.isEmpty()) return name;
    return QStringLiteral("u");
}

double ProductsUnitHelper::parseQuantity(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    if (t.isEmpty()) return 0.0;
    return ProductsParse::decimal(QJsonValue(t));
}
