#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

// How the enterprise's receipts are laid out: a thermal ticket or an A4 page.
enum class ReceiptOutputFormat { thermal, a4 };

ReceiptOutputFormat receiptOutputFormatFromString(const QString& text);
QString receiptOutputFormatToString(ReceiptOutputFormat format);

// The enterprise's "receipt_settings".
struct ReceiptSettings {
    ReceiptOutputFormat format = ReceiptOutputFormat::thermal;
    int widthMm = 80;
    QString footerMessage;
    QString signatureText;
    QString qrCaption;
    bool showLogo = true;
    bool showQr = true;
    bool showTaxNumber = true;
    bool showPhone = true;
    bool showEmail = true;
    bool showWebsite = true;
    bool showLegalName = true;

    static ReceiptSettings fromJson(const QJsonObject& json);
    static ReceiptSettings fromJson(const QJsonValue& json); // null or not an object: the defaults
    QJsonObject toJson() const;

    bool operator==(const ReceiptSettings&) const = default;
};

// The enterprise's "tax_settings".
struct TaxSettings {
    bool enabled = true;
    std::optional<int> defaultTaxRateId;
    bool pricesIncludeTax = true;
    bool showTaxOnReceipt = true;
    bool showTaxBreakdown = true;

    static TaxSettings fromJson(const QJsonValue& json);
    // "shop_overrides" is written only when a list is given.
    QJsonObject toJson(const std::optional<QJsonArray>& shopOverrides = std::nullopt) const;

    bool operator==(const TaxSettings&) const = default;
};

// A shop's own tax choice; an absent `enabled` follows the enterprise.
struct ShopTaxSettings {
    std::optional<bool> enabled;
    std::optional<int> defaultTaxRateId;

    static ShopTaxSettings fromJson(const QJsonValue& json);
    QJsonObject toJson() const;

    bool operator==(const ShopTaxSettings&) const = default;
};
