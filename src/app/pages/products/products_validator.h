#pragma once

// The product form's rules for its first three steps. Each check answers the
// first failing rule's message, in the interface language, or none.

#include <QDate>
#include <QString>
#include <optional>

class ProductsValidator {
public:
    ProductsValidator() = delete;
    using Message = std::optional<QString>;

    // "Champ obligatoire" for a blank text.
    static Message required(const QString& text);
    // A blank text passes unless required; else it must be a decimal ("," or ".") of 0 or more.
    static Message minNum(const QString& text, bool requiredField = false);

    static Message validateStep1(const QString& name, const QString& shortDescription, const QString& sku);
    static Message validateStep2(const QString& costPrice, const QString& minSalePrice, const QString& salePrice,
                                 const QString& wholesalePrice);

    struct StockInputs {
        int bundleItemsWithProduct = 0;
        int lotRows = 0;
        QString alertDays;
        QString stockQty;
        std::optional<QDate> lotExpiryDate;
        QString lotNumber;
        QString type;
        QString stockMax;
        QString stockMin;
        bool trackLot = false;
        int namedVariants = 0;
    };
    static Message validateStep3(const StockInputs& in);
    // A variable product needs a named variant; checked where the variants are
    // edited (the first step) and again before the stock step.
    static Message validateVariants(const QString& type, int namedVariants);

    // A decimal text as the form reads it: "," as the decimal mark, blanks around ignored.
    static std::optional<double> parseDecimal(const QString& text);
    // A whole-number text, blanks around ignored.
    static std::optional<qint64> parseWhole(const QString& text);
};
