#pragma once

// A product's barcode and QR code as two cards. Each card prefers the picture
// the backend generated and falls back to drawing the code from its text.
// The texts are French in every interface language.

#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QVBoxLayout;

class ProductCodesHelper {
public:
    ProductCodesHelper() = delete;

    // A stored code that refers to a picture: "storage/…", "http(s)://…" or a
    // picture file name (.png, .jpg, .jpeg, .webp, .gif), compared in lower case.
    static bool isAssetImagePath(const QString& text);
    // The trimmed reference when the stored QR code is a picture, else none.
    static std::optional<QString> qrImageUrl(const std::optional<QString>& qrCode);
    // What the QR view draws: the stored data, nothing for a picture
    // reference, or {"name":…,"sku":…} for a product without a QR code.
    static QString qrDataForRender(const std::optional<QString>& qrCode, const QString& name,
                                   const std::optional<QString>& sku);
};

// The drawing rules of the barcode card, apart from the widgets.
class ProductBarcodeSymbol {
public:
    ProductBarcodeSymbol() = delete;
    enum class Type { ean13, code128 };
    // 12 or 13 digits once every non-digit is removed: EAN-13; else Code 128.
    static Type typeOf(const QString& text);
    // The bars of the text (cut to 80 characters) in its symbology, one flag a
    // module; none when the text cannot be encoded.
    static std::optional<QList<bool>> bars(const QString& text);
};

// What the display shows: the product's codes, and its name and SKU for the
// QR data of a product without a QR code.
struct ProductCodes {
    std::optional<QString> barcode;
    std::optional<QString> qrCode; // a picture reference or the QR data itself
    std::optional<QString> barcodeImageUrl;
    QString name;
    std::optional<QString> sku;
    bool compact = false; // drawn alike either way
    bool operator==(const ProductCodes&) const = default;
};

class ProductCodesDisplay : public QWidget {
    Q_OBJECT
public:
    using Codes = ProductCodes;
    explicit ProductCodesDisplay(const Codes& codes = {}, QWidget* parent = nullptr);
    void setCodes(const Codes& codes);
    const Codes& codes() const { return codes_; }

    // What is shown, for tests and callers.
    bool showsEmptyState() const;
    bool showsBarcodeCard() const;
    bool showsQrCard() const;

private:
    void rebuild();
    Codes codes_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
};
