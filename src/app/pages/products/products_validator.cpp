/*
 * Checks what was typed in the product form, answering the first broken rule as a translated
 * message, or no message at all. Texts go through two parsers, one for decimals and one for whole
 * numbers, and small field checks build on these. The step checks call the field checks first and
 * compare two fields only afterwards, so a comparison works on values already known to parse.
 * Nothing is stored between calls, so a step can be checked again at any time.
 */
#include "app/pages/products/products_validator.h"

#include <cmath>
#include <QCoreApplication>

namespace {
QString validatorRequired() { return QCoreApplication::translate("ProductsValidator", "Champ obligatoire"); }

// A threshold that must be a whole number of 0 or more: thresholds are stored
// as whole numbers, so 2.5 is refused rather than sent as 0 or null.
bool validatorNotWhole(const QString& text) {
    // Blank gives false here, leaving the choice between optional and required to minNum. "1e3"
    // shows why both checks are needed: it is a decimal of 1000 for minNum, yet it is refused here
    // because toLongLong takes digits only.
    const QString t = text.trimmed();
    return !t.isEmpty() && !ProductsValidator::parseWhole(t);
}
} // namespace

// Every comma becomes a point before the C-locale conversion, so "1,5" gives 1.5 and "1,000" gives
// 1, not a thousand. "1.234,5" turns into "1.234.5" and yields nothing.
std::optional<double> ProductsValidator::parseDecimal(const QString& text) {
    QString t = text.trimmed();
    t.replace(u',', u'.');
    if (t.isEmpty()) return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Blank text, "3.0" and a number beyond 64 bits all yield nothing. A minus sign is accepted, so
// "-4" gives -4 and callers need minNum to refuse it.
std::optional<qint64> ProductsValidator::parseWhole(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok) return std::nullopt;
    return v;
}

ProductsValidator::Message ProductsValidator::required(const QString& text) {
    if (text.trimmed().isEmpty()) return validatorRequired();
    return std::nullopt;
}

ProductsValidator::Message ProductsValidator::minNum(const QString& text, bool requiredField) {
    const QString t = text.trimmed();
    // The cast to Message gives both branches a common type; a plain QString and nullopt would not
    // compile together.
    if (t.isEmpty()) return requiredField ? Message(validatorRequired()) : std::nullopt;
    const auto v = parseDecimal(t);
    if (!v) return QCoreApplication::translate("ProductsValidator", "Nombre invalide");
    if (*v < 0) return QCoreApplication::translate("ProductsValidator", "Doit être ≥ 0");
    return std::nullopt;
}

// Lengths are taken from the untrimmed text in UTF-16 units: blanks around count, and an emoji
// outside the basic plane counts as two. A name of exactly 255 passes.
ProductsValidator::Message ProductsValidator::validateStep1(const QString& name, const QString& shortDescription,
                                                            const QString& sku) {
    if (required(name)) return QCoreApplication::translate("ProductsValidator", "Le nom du produit est obligatoire");
    if (name.size() > 255) return QCoreApplication::translate("ProductsValidator", "Maximum 255 caractères");
    if (sku.size() > 100) return QCoreApplication::translate("ProductsValidator", "Maximum 100 caractères");
    if (shortDescription.size() > 500) return QCoreApplication::translate("ProductsValidator", "Maximum 500 caractères");
    return std::nullopt;
}

// Only the presence of minNum's message matters here; its text is replaced by one that names the
// field. The sale price comes first, so it is reported first when several prices are wrong.
ProductsValidator::Message ProductsValidator::validateStep2(const QString& costPrice, const QString& minSalePrice,
                                                            const QString& salePrice, const QString& wholesalePrice) {
    if (minNum(salePrice, true)) return QCoreApplication::translate("ProductsValidator", "Le prix de vente est obligatoire et doit être ≥ 0");
    if (minNum(costPrice, true)) return QCoreApplication::translate("ProductsValidator", "Le prix d'achat est obligatoire et doit être ≥ 0");
    if (minNum(minSalePrice)) return QCoreApplication::translate("ProductsValidator", "Le prix minimum doit être ≥ 0");
    if (minNum(wholesalePrice)) return QCoreApplication::translate("ProductsValidator", "Le prix gros doit être ≥ 0");
    const double sale = parseDecimal(salePrice).value_or(0);
    // A blank minimum parses to nothing and skips the comparison. With a sale price of 10, a
    // minimum of 12 is refused and 10 passes. Cost and wholesale prices are not compared with the
    // sale price.
    if (const auto min = parseDecimal(minSalePrice); min && *min > sale)
        return QCoreApplication::translate("ProductsValidator", "Le prix minimum ne peut pas dépasser le prix de vente");
    return std::nullopt;
}

ProductsValidator::Message ProductsValidator::validateVariants(const QString& type, int namedVariants) {
    if (type == u"variable" && namedVariants == 0)
        return QCoreApplication::translate("ProductsValidator", "Ajoutez au moins une variante pour un produit variable");
    return std::nullopt;
}

ProductsValidator::Message ProductsValidator::validateStep3(const StockInputs& in) {
    if (minNum(in.stockMin) || validatorNotWhole(in.stockMin))
        return QCoreApplication::translate("ProductsValidator", "Le stock minimum doit être un nombre entier ≥ 0");
    if (minNum(in.stockMax) || validatorNotWhole(in.stockMax))
        return QCoreApplication::translate("ProductsValidator", "Le stock maximum doit être un nombre entier ≥ 0");
    // The initial stock has no whole-number check, so "2,5" passes here while it is refused for
    // the thresholds.
    if (minNum(in.stockQty)) return QCoreApplication::translate("ProductsValidator", "Le stock initial doit être ≥ 0");
    if (minNum(in.alertDays) || validatorNotWhole(in.alertDays))
        return QCoreApplication::translate("ProductsValidator", "Les jours d'alerte doivent être un nombre entier ≥ 0");
    // A blank minimum counts as 0. With a minimum of 10, a maximum of 5 is refused and 10 passes.
    const qint64 min = parseWhole(in.stockMin).value_or(0);
    if (const auto max = parseWhole(in.stockMax); !in.stockMax.trimmed().isEmpty() && max && *max < min)
        return QCoreApplication::translate("ProductsValidator", "Le stock maximum doit être ≥ stock minimum");
    if (in.trackLot) {
        const QString lot = in.lotNumber.trimmed();
        // Existing lot rows stand in for a typed number. With two rows and a blank number neither
        // lot rule applies, but a typed number needs its expiry date even then.
        if (in.lotRows == 0 && lot.isEmpty())
            return QCoreApplication::translate("ProductsValidator", "Le numéro de lot est obligatoire avec le suivi par lots");
        if (!lot.isEmpty() && !in.lotExpiryDate)
            return QCoreApplication::translate("ProductsValidator", "La date de péremption est obligatoire avec le suivi par lots");
    }
    if (auto variants = validateVariants(in.type, in.namedVariants)) return variants;
    if (in.type == u"bundle" && in.bundleItemsWithProduct == 0) return QCoreApplication::translate("ProductsValidator", "Ajoutez au moins un produit au pack");
    return std::nullopt;
}
