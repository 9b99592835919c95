#pragma once

// Everything the product form holds, apart from its widgets: the values of
// the five steps, the rows of variants, bundle items, quantity tiers and lots,
// the stock access of the signed-in user, and the rules that fill the form
// from a product, derive the stock view and build the save body.

#include "app/pages/products/products_validator.h"
#include "services/api/products_api.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

struct ProductFormVariantRow {
    std::optional<qint64> id;
    QString name;
    QString sku;
    QString barcode;
    QString salePrice;
    QString costPrice;
    QString stockQty = QStringLiteral("0");
    QString attributesLabel;
};

struct ProductFormBundleRow {
    std::optional<qint64> id;
    std::optional<qint64> productId;
    std::optional<QString> productName;
    QString quantity = QStringLiteral("1");
};

struct ProductFormQtyPriceRow {
    std::optional<qint64> id;
    QString minQty = QStringLiteral("1");
    QString maxQty;
    QString price;
};

struct ProductFormLotRow {
    std::optional<qint64> id;
    QString lotNumber;
    std::optional<QDate> expiryDate;
    QString quantity = QStringLiteral("0");
};

// A picture stored on the product (url, id) or picked in the form (data URI).
struct ProductFormImage {
    std::optional<QString> altText;
    std::optional<qint64> id;
    QString url;
    QString data;
};

class ProductFormState {
public:
    static constexpr int maxNewImages = 8;
    static constexpr qint64 maxImageBytes = 2097152;

    explicit ProductFormState(std::optional<qint64> productId = std::nullopt);

    // ---- identity and referentials
    std::optional<qint64> productId;
    bool isEdit() const { return productId && *productId >= 1; }
    std::optional<ProductsFilterMeta> meta;
    QString currency;

    // ---- Informations
    QString name, sku, shortDescription, description;
    QString type = QStringLiteral("simple");
    std::optional<qint64> categoryId, subcategoryId, brandId, supplierId, unitId, taxRateId;
    bool isActive = true;
    QString sortOrder = QStringLiteral("0");
    QString notes;
    QList<ProductFormVariantRow> variants;
    QList<ProductFormBundleRow> bundleItems;

    // ---- Prices
    QString salePrice, costPrice, minSalePrice, wholesalePrice;
    QList<ProductFormQtyPriceRow> qtyPrices;

    // ---- Stock
    QString stockMin = QStringLiteral("0");
    QString stockMax;
    QString stockQty = QStringLiteral("0");
    QString expiryAlertDays = QStringLiteral("30");
    bool trackStock = true;
    bool alertStock = true;
    bool trackLot = false;
    QString lotNumber, lotQty;
    std::optional<QDate> lotExpiryDate;
    QList<ProductFormLotRow> lots;
    QString stockMode = QStringLiteral("default_shop");
    QList<qint64> shopStockOrder;         // shop ids in the order their fields were made
    QHash<qint64, QString> shopStock;     // shelf quantity per shop
    QHash<qint64, QString> warehouseStock; // quantity per warehouse
    // A stock line without shop that the per-shop view shows beside the shop
    // lines, so a save keeps it instead of dropping it.
    std::optional<QString> globalStockBesideShops;
    QSet<qint64> stockShopIds;
    bool stockManageAllShops = true;
    bool stockCanGlobal = true;

    // ---- Images and codes
    QList<ProductFormImage> newImages;
    QList<ProductFormImage> existingImages;
    std::optional<QString> barcodeImageUrl;
    QString barcode, qrCode;
    std::optional<QString> storedQrCode;
    std::optional<QString> prefillSource;

    // ---- filling
    void fillFromMap(const QJsonObject& product);
    void loadExistingImages(const QJsonObject& product);
    // The user's stock rights from the meta, or without one from the
    // "boutiques.manage" permission alone; then the mode is clamped.
    void applyStockShopAccess();
    void initShopStockControllers();
    void clampStockModeForAccess();
    void applyStockFromProduct(const QJsonObject& product);
    QSet<qint64> allShopIds() const;
    bool canEditShopStock(std::optional<qint64> shopId) const;
    QList<QJsonObject> warehousesForShop(qint64 shopId) const;
    bool usesDecimalStock() const;
    // Adds the first rows a type needs (one variant, one bundle item).
    void setType(const QString& newType);
    // Turning lots on tracks stock and proposes a lot number.
    void setTrackLot(bool on, qint64 nowMs);

    // ---- validation
    ProductsValidator::Message validateStepIndex(int index) const;

    // ---- codes and prefill
    QString barcodeValueSuggestion(qint64 nowMs) const;
    QString qrDataSuggestion() const;
    std::optional<qint64> matchBrandId(const QString& brandName) const;
    void applyPrefill(const QJsonObject& prefill);

    // ---- the save body: a JSON object, keys in the wire order, decimals written with a point.
    QByteArray buildPayload() const;

    // "Étape 2 / 5"… helpers for the margin card: (sale − cost) / sale × 100, none without a sale price above 0.
    static std::optional<double> marginPercent(const QString& saleText, const QString& costText);
    // "25.0 % · +25,00 €" and "25%" (the line and the badge), none without a sale price.
    struct MarginTexts {
        QString line;
        QString badge;
    };
    static std::optional<MarginTexts> marginTexts(const QString& saleText, const QString& costText,
                                                  const QString& currency);
    // 12 -> "12", 12.5 -> "12.5", none -> "".
    static QString fmtDecimalField(const QJsonValue& value);
};

// The suppliers the form offers: the active ones, and the product's own even
// when it has been deactivated since.
QList<QJsonObject> productFormOfferedSuppliers(const QList<QJsonObject>& suppliers, std::optional<qint64> current);
