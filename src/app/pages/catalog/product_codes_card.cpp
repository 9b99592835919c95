#include "app/pages/catalog/product_codes_card.h"

#include "app/pages/products/product_codes_display.h"

QWidget* productCodesCard(const QString& barcode, const QString& qrCode, const QString& name, const QString& sku) {
    ProductCodes codes;
    codes.barcode = barcode;
    codes.qrCode = qrCode;
    codes.name = name;
    codes.sku = sku;
    // The detail always draws the barcode from its text: no barcode picture.
    auto* display = new ProductCodesDisplay(codes);
    display->setObjectName(QStringLiteral("productCodes"));
    return display;
}
