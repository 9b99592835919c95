/*
 * Reads and writes the receipt layout, the enterprise tax settings and a shop's own tax settings
 * as JSON. The three readers share the small helpers, which settle what a missing or malformed
 * value means: most display flags default to on, and an unusable tax rate id becomes no id.
 * Writers send an unset tax rate as an explicit null, while optional parts of the tax records are
 * left out when unset.
 */
#include "models/receipt_settings.h"

#include "core/json/api_read.h"

#include <algorithm>

#include <limits>

namespace {
bool receiptFlag(const QJsonValue& v) { return ApiRead::flag(v, false); }
std::optional<qint64> receiptInteger(const QJsonValue& v) { return ApiRead::wholeNumber(v); }
QString receiptText(const QJsonValue& v) { return ApiRead::text(v).value_or(QString()); }
} // namespace

ReceiptOutputFormat receiptOutputFormatFromString(const QString& text) {
    // Only "a4", in either case and with outer spaces allowed, selects A4; empty or unknown text
    // means thermal.
    return text.trimmed().compare(QLatin1String("a4"), Qt::CaseInsensitive) == 0 ? ReceiptOutputFormat::a4
                                                                                 : ReceiptOutputFormat::thermal;
}

QString receiptOutputFormatToString(ReceiptOutputFormat format) {
    return format == ReceiptOutputFormat::a4 ? QStringLiteral("a4") : QStringLiteral("thermal");
}

namespace {
// Absent: true. Present: the tolerant flag reading, so a "1" sent as text
// stays on instead of being switched off by the next save.
bool flagOrTrue(const QJsonObject& json, const QString& key) {
    return json.contains(key) ? receiptFlag(json.value(key)) : true;
}

// Gives an id only for a whole number from 1 to the largest int. Null, blank text, 0 and -3 all
// mean no rate, while 7 gives 7.
std::optional<int> readTaxRateId(const QJsonValue& v) {
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    if (v.isString() && v.toString().trimmed().isEmpty()) return std::nullopt;
    const auto id = receiptInteger(v);
    // The upper bound has to be tested on the 64-bit value, before the cast below could change it.
    if (!id || *id < 1 || *id > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*id);
}

// Keeps the key in the output with null, so "no rate" is stated and not merely missing.
QJsonValue idOrNull(const std::optional<int>& id) { return id ? QJsonValue(*id) : QJsonValue(QJsonValue::Null); }
} // namespace

ReceiptSettings ReceiptSettings::fromJson(const QJsonValue& json) {
    // Anything but an object, null included, gives default settings; an object goes to the
    // overload below, which fills each field.
    return json.isObject() ? fromJson(json.toObject()) : ReceiptSettings{};
}

ReceiptSettings ReceiptSettings::fromJson(const QJsonObject& json) {
    ReceiptSettings s;
    s.format = receiptOutputFormatFromString(receiptText(json.value(QStringLiteral("format"))));
    const auto width = receiptInteger(json.value(QStringLiteral("width_mm")));
    // Widths are held between 58 and 80: 50 becomes 58, 70 stays 70 and 100 becomes 80. With no
    // readable number the width is 80.
    s.widthMm = width ? static_cast<int>(std::clamp<qint64>(*width, 58, 80)) : 80;
    // The three texts are kept untrimmed, so deliberate spaces and line breaks in them survive a
    // read and a save.
    s.footerMessage = receiptText(json.value(QStringLiteral("footer_message")));
    s.signatureText = receiptText(json.value(QStringLiteral("signature_text")));
    s.qrCaption = receiptText(json.value(QStringLiteral("qr_caption")));
    s.showLogo = flagOrTrue(json, QStringLiteral("show_logo"));
    s.showQr = flagOrTrue(json, QStringLiteral("show_qr"));
    s.showTaxNumber = flagOrTrue(json, QStringLiteral("show_tax_number"));
    s.showPhone = flagOrTrue(json, QStringLiteral("show_phone"));
    s.showEmail = flagOrTrue(json, QStringLiteral("show_email"));
    s.showWebsite = flagOrTrue(json, QStringLiteral("show_website"));
    s.showLegalName = flagOrTrue(json, QStringLiteral("show_legal_name"));
    return s;
}

// Writes all the fields whatever their value, so a flag that is off is sent as false. That matters
// because a missing flag is read back as true.
QJsonObject ReceiptSettings::toJson() const {
    return QJsonObject{
        {QStringLiteral("format"), receiptOutputFormatToString(format)},
        {QStringLiteral("width_mm"), widthMm},
        {QStringLiteral("footer_message"), footerMessage},
        {QStringLiteral("signature_text"), signatureText},
        {QStringLiteral("qr_caption"), qrCaption},
        {QStringLiteral("show_logo"), showLogo},
        {QStringLiteral("show_qr"), showQr},
        {QStringLiteral("show_tax_number"), showTaxNumber},
        {QStringLiteral("show_phone"), showPhone},
        {QStringLiteral("show_email"), showEmail},
        {QStringLiteral("show_website"), showWebsite},
        {QStringLiteral("show_legal_name"), showLegalName},
    };
}

TaxSettings TaxSettings::fromJson(const QJsonValue& value) {
    TaxSettings t;
    // Without an object the member defaults stand; the flag rules below apply only once there is
    // an object to read.
    if (!value.isObject()) return t;
    const QJsonObject json = value.toObject();
    t.enabled = flagOrTrue(json, QStringLiteral("enabled"));
    t.defaultTaxRateId = readTaxRateId(json.value(QStringLiteral("default_tax_rate_id")));
    t.pricesIncludeTax = flagOrTrue(json, QStringLiteral("prices_include_tax"));
    t.showTaxOnReceipt = flagOrTrue(json, QStringLiteral("show_tax_on_receipt"));
    t.showTaxBreakdown = flagOrTrue(json, QStringLiteral("show_tax_breakdown"));
    return t;
}

// The shop overrides are not part of this struct, and fromJson does not read them; a caller that
// wants them sent has to pass them in.
QJsonObject TaxSettings::toJson(const std::optional<QJsonArray>& shopOverrides) const {
    QJsonObject o{
        {QStringLiteral("enabled"), enabled},
        {QStringLiteral("default_tax_rate_id"), idOrNull(defaultTaxRateId)},
        {QStringLiteral("prices_include_tax"), pricesIncludeTax},
        {QStringLiteral("show_tax_on_receipt"), showTaxOnReceipt},
        {QStringLiteral("show_tax_breakdown"), showTaxBreakdown},
    };
    // No argument leaves the key out, whereas an empty array is still written as an empty list.
    if (shopOverrides) o.insert(QStringLiteral("shop_overrides"), *shopOverrides);
    return o;
}

ShopTaxSettings ShopTaxSettings::fromJson(const QJsonValue& value) {
    ShopTaxSettings s;
    if (!value.isObject()) return s;
    const QJsonObject json = value.toObject();
    const QJsonValue enabled = json.value(QStringLiteral("enabled"));
    // Three states are kept apart: on, off and not set. Null and a missing key leave the member
    // untouched, so false is stored only when a value was really present.
    if (!enabled.isUndefined() && !enabled.isNull()) s.enabled = receiptFlag(enabled);
    s.defaultTaxRateId = readTaxRateId(json.value(QStringLiteral("default_tax_rate_id")));
    return s;
}

QJsonObject ShopTaxSettings::toJson() const {
    QJsonObject o{{QStringLiteral("default_tax_rate_id"), idOrNull(defaultTaxRateId)}};
    // An unset flag is omitted instead of being sent as false, so reading the result back leaves
    // it unset too; the rate id above is written in either case.
    if (enabled) o.insert(QStringLiteral("enabled"), *enabled);
    return o;
}
