// The codes cards: symbology, check digits, the QR data and what is shown.
#include "app/pages/products/product_codes_display.h"

#include "support/screenshot.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <gtest/gtest.h>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

namespace {
QList<bool> productCodesRow(ZXing::BarcodeFormat format, const QString& text) {
    const auto m = ZXing::MultiFormatWriter(format).setMargin(0).encode(text.toStdWString(), 0, 1);
    QList<bool> out;
    for (int x = 0; x < m.width(); ++x) out << m.get(x, 0);
    return out;
}
} // namespace

TEST(ProductCodesHelperTest, AssetPathsAreTellTaleByPrefixOrPictureExtension) {
    const struct {
        const char* text;
        bool asset;
    } cases[] = {
        {"storage/qr/12.png", true}, {"  STORAGE/x", true}, {"https://cdn.example/q", true},
        {"HTTP://a/b", true},        {"photo.JPEG", true},  {"code.webp ", true},
        {"anim.gif", true},          {"{\"name\":\"A\"}", false}, {"   ", false},
        {"", false},                 {"pngfile", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ProductCodesHelper::isAssetImagePath(c.text), c.asset) << c.text;
    EXPECT_EQ(ProductCodesHelper::qrImageUrl(QString(" storage/qr/1.png ")), QString("storage/qr/1.png"));
    EXPECT_EQ(ProductCodesHelper::qrImageUrl(QString("plain data")), std::nullopt);
    EXPECT_EQ(ProductCodesHelper::qrImageUrl(std::nullopt), std::nullopt);
}

TEST(ProductCodesHelperTest, QrDataIsTheStoredTextOrTheProductsNameAndSkuAsCompactJson) {
    EXPECT_EQ(ProductCodesHelper::qrDataForRender(QString("  hello "), "X", QString("S")), "hello");
    EXPECT_EQ(ProductCodesHelper::qrDataForRender(QString("storage/qr/12.png"), "X", std::nullopt), "");
    EXPECT_EQ(ProductCodesHelper::qrDataForRender(std::nullopt, "Tea", std::nullopt), "{\"name\":\"Tea\",\"sku\":\"\"}");
    EXPECT_EQ(ProductCodesHelper::qrDataForRender(QString("  "), "Tea", QString("T-1")),
              "{\"name\":\"Tea\",\"sku\":\"T-1\"}");
    // Quotes and backslashes are escaped, and the text reads back as the same object.
    const QString odd = ProductCodesHelper::qrDataForRender(std::nullopt, "A \"b\" \\ c", std::nullopt);
    EXPECT_EQ(QJsonDocument::fromJson(odd.toUtf8()).object().value("name").toString(), "A \"b\" \\ c");
    EXPECT_FALSE(odd.contains(' ' + QString("\"sku\"")));
    EXPECT_EQ(ProductCodesHelper::qrDataForRender(std::nullopt, "", QString("S")), "");
}

TEST(ProductBarcodeSymbolTest, SymbologyAndCheckDigitsFollowTheDigitCount) {
    using T = ProductBarcodeSymbol::Type;
    EXPECT_EQ(ProductBarcodeSymbol::typeOf("590123412345"), T::ean13);
    EXPECT_EQ(ProductBarcodeSymbol::typeOf("5901-2341-2345"), T::ean13);
    EXPECT_EQ(ProductBarcodeSymbol::typeOf("ABC-123"), T::code128);
    EXPECT_EQ(ProductBarcodeSymbol::typeOf(QString(20, '1')), T::code128);

    // Twelve digits get the check digit 7: the same bars as the full code.
    const auto twelve = ProductBarcodeSymbol::bars("590123412345");
    ASSERT_TRUE(twelve);
    EXPECT_EQ(*twelve, productCodesRow(ZXing::BarcodeFormat::EAN13, "5901234123457"));
    EXPECT_EQ(twelve->size(), 95);
    EXPECT_TRUE(ProductBarcodeSymbol::bars("5901234123457"));
    EXPECT_FALSE(ProductBarcodeSymbol::bars("5901234123458")); // wrong check digit
    EXPECT_FALSE(ProductBarcodeSymbol::bars("5901-2341-2345")); // dashes cannot go in EAN-13
    EXPECT_FALSE(ProductBarcodeSymbol::bars("   "));
    const auto code128 = ProductBarcodeSymbol::bars("ABC-123");
    ASSERT_TRUE(code128);
    EXPECT_EQ(*code128, productCodesRow(ZXing::BarcodeFormat::Code128, "ABC-123"));
    // A long text: the bars of its first 80 characters.
    const QString longText = QString("X").repeated(100);
    EXPECT_EQ(*ProductBarcodeSymbol::bars(longText), productCodesRow(ZXing::BarcodeFormat::Code128, longText.left(80)));
}

TEST(ProductCodesDisplayTest, ShowsTheCardsItHasDataForAndTheFullBarcodeText) {
    ProductCodesDisplay empty({std::nullopt, std::nullopt, std::nullopt, "", std::nullopt});
    EXPECT_TRUE(empty.showsEmptyState());
    EXPECT_FALSE(empty.showsBarcodeCard());
    EXPECT_FALSE(empty.showsQrCard());

    const QString longCode = QString("A").repeated(100);
    ProductCodesDisplay both({longCode, std::nullopt, std::nullopt, "Tea", QString("T-1")});
    both.resize(420, 600);
    EXPECT_FALSE(both.showsEmptyState());
    EXPECT_TRUE(both.showsBarcodeCard());
    EXPECT_TRUE(both.showsQrCard());
    EXPECT_EQ(both.findChild<QLabel*>("productBarcodeValue")->text(), longCode);
    EXPECT_TRUE(both.findChild<QWidget*>("productBarcodeBars"));
    EXPECT_TRUE(both.findChild<QWidget*>("productQrCaption"));
    saveScreenshot(&both, "product_codes_display");

    // A code that cannot be encoded shows its text in place of bars; a QR
    // picture reference shows no caption.
    both.setCodes({QString("5901234123458"), QString("storage/qr/12.png"), std::nullopt, "Tea", std::nullopt});
    EXPECT_FALSE(both.findChild<QWidget*>("productBarcodeBars"));
    EXPECT_EQ(both.findChild<QLabel*>("productBarcodeFallback")->text(), "5901234123458");
    EXPECT_FALSE(both.findChild<QWidget*>("productQrCaption"));

    // Only a barcode picture (on a host that is not the backend's): the drawn
    // barcode stands in, with an empty text under it.
    both.setCodes({std::nullopt, std::nullopt, QString("https://elsewhere.example/b.png"), "", std::nullopt});
    EXPECT_TRUE(both.showsBarcodeCard());
    EXPECT_FALSE(both.showsQrCard());
    EXPECT_TRUE(both.findChild<QWidget*>("productBarcodeDash"));
    EXPECT_EQ(both.findChild<QLabel*>("productBarcodeValue")->text(), "");
}
