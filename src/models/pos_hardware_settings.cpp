/*
 * Converts the scanner and cash drawer settings between JSON and typed structs, and decides
 * whether a payment opens the drawer. Reading is tolerant: a value of the wrong shape or an
 * unknown word becomes a default instead of an error. Writing uses the same keys and words that
 * reading accepts, so the two directions have to change together. The top-level record only
 * delegates to its two parts.
 */
#include "models/pos_hardware_settings.h"

#include "core/json/api_read.h"

#include <algorithm>

namespace {
bool readFlag(const QJsonValue& v) { return ApiRead::flag(v, false); }
std::optional<qint64> readInteger(const QJsonValue& v) { return ApiRead::wholeNumber(v); }
// Unreadable text becomes an empty string, which the enum parsers below turn into their default.
QString readText(const QJsonValue& v) { return ApiRead::text(v).value_or(QString()); }
} // namespace

namespace {
QString norm(const QString& text) { return text.trimmed().toLower(); }

// `absent` serves a missing key only. A key that is present, even with null, goes through readFlag
// and its false fallback.
bool flagOr(const QJsonObject& json, const QString& key, bool absent) {
    return json.contains(key) ? readFlag(json.value(key)) : absent;
}
} // namespace

PosScannerInputMode posScannerInputModeFromString(const QString& text) {
    const QString t = norm(text);
    if (t == QLatin1String("camera")) return PosScannerInputMode::camera;
    if (t == QLatin1String("hid")) return PosScannerInputMode::hid;
    // Unknown or empty text accepts both inputs, so a bad value does not shut out a scanner. " HID
    // " still matches, since norm() trims and lowercases.
    return PosScannerInputMode::both;
}

QString posScannerInputModeToString(PosScannerInputMode mode) {
    switch (mode) {
    case PosScannerInputMode::camera: return QStringLiteral("camera");
    case PosScannerInputMode::hid: return QStringLiteral("hid");
    // Leaving the switch here gives a value outside the enum a valid word too, and without a
    // default label compilers can warn about an unhandled new enumerator.
    case PosScannerInputMode::both: break;
    }
    return QStringLiteral("both");
}

PosScannerSymbology posScannerSymbologyFromString(const QString& text) {
    const QString t = norm(text);
    if (t == QLatin1String("qr")) return PosScannerSymbology::qr;
    if (t == QLatin1String("barcode")) return PosScannerSymbology::barcode;
    return PosScannerSymbology::both;
}

QString posScannerSymbologyToString(PosScannerSymbology symbology) {
    switch (symbology) {
    case PosScannerSymbology::qr: return QStringLiteral("qr");
    case PosScannerSymbology::barcode: return QStringLiteral("barcode");
    case PosScannerSymbology::both: break;
    }
    return QStringLiteral("both");
}

PosCashDrawerOpenOn posCashDrawerOpenOnFromString(const QString& text) {
    const QString t = norm(text);
    if (t == QLatin1String("never")) return PosCashDrawerOpenOn::never;
    if (t == QLatin1String("every_sale")) return PosCashDrawerOpenOn::everySale;
    // Anything but the two other words means cash sales only, the same default as the struct's.
    return PosCashDrawerOpenOn::cashSale;
}

QString posCashDrawerOpenOnToString(PosCashDrawerOpenOn openOn) {
    switch (openOn) {
    case PosCashDrawerOpenOn::never: return QStringLiteral("never");
    case PosCashDrawerOpenOn::everySale: return QStringLiteral("every_sale");
    case PosCashDrawerOpenOn::cashSale: break;
    }
    return QStringLiteral("cash_sale");
}

PosScannerSettings PosScannerSettings::fromJson(const QJsonValue& value) {
    PosScannerSettings s;
    // A missing or non-object section keeps the struct's defaults, so callers need no check of
    // their own.
    if (!value.isObject()) return s;
    const QJsonObject json = value.toObject();
    s.inputMode = posScannerInputModeFromString(readText(json.value(QStringLiteral("input_mode"))));
    s.symbology = posScannerSymbologyFromString(readText(json.value(QStringLiteral("symbology"))));
    s.autoAddToCart = flagOr(json, QStringLiteral("auto_add_to_cart"), true);
    s.focusSearchOnScan = flagOr(json, QStringLiteral("focus_search_on_scan"), true);
    return s;
}

QJsonObject PosScannerSettings::toJson() const {
    return QJsonObject{
        {QStringLiteral("input_mode"), posScannerInputModeToString(inputMode)},
        {QStringLiteral("symbology"), posScannerSymbologyToString(symbology)},
        {QStringLiteral("auto_add_to_cart"), autoAddToCart},
        {QStringLiteral("focus_search_on_scan"), focusSearchOnScan},
    };
}

PosCashDrawerSettings PosCashDrawerSettings::fromJson(const QJsonValue& value) {
    PosCashDrawerSettings s;
    if (!value.isObject()) return s;
    const QJsonObject json = value.toObject();
    s.enabled = flagOr(json, QStringLiteral("enabled"), false);
    s.openOn = posCashDrawerOpenOnFromString(readText(json.value(QStringLiteral("open_on"))));
    const auto pin = readInteger(json.value(QStringLiteral("drawer_pin")));
    // Only 5 selects pin 5; a missing, unreadable or different number, such as 3, gives 2.
    s.drawerPin = pin && *pin == 5 ? 5 : 2;
    const auto port = readInteger(json.value(QStringLiteral("network_port")));
    // Clamping in 64 bits comes before the narrowing to int, so a huge number cannot wrap. 0
    // becomes 1, 70000 becomes 65535, and no readable number gives 9100.
    s.networkPort = port ? static_cast<int>(std::clamp<qint64>(*port, 1, 65535)) : 9100;
    s.networkHost = readText(json.value(QStringLiteral("network_host"))).trimmed();
    return s;
}

// The fields are public and may be set without fromJson, so the pin is forced to 2 or 5 and the
// host trimmed again here. The port is written as it stands.
QJsonObject PosCashDrawerSettings::toJson() const {
    return QJsonObject{
        {QStringLiteral("enabled"), enabled},
        {QStringLiteral("open_on"), posCashDrawerOpenOnToString(openOn)},
        {QStringLiteral("drawer_pin"), drawerPin == 5 ? 5 : 2},
        {QStringLiteral("network_host"), networkHost.trimmed()},
        {QStringLiteral("network_port"), networkPort},
    };
}

bool PosCashDrawerSettings::shouldOpenForPayment(const QString& paymentMethod) const {
    // The switch on the whole feature comes first: a disabled drawer stays shut even with
    // everySale.
    if (!enabled) return false;
    switch (openOn) {
    case PosCashDrawerOpenOn::never: return false;
    case PosCashDrawerOpenOn::everySale: return true;
    case PosCashDrawerOpenOn::cashSale: break;
    }
    const QString m = norm(paymentMethod);
    // Reached for cashSale only. The method is compared trimmed and lowercased, so " Cash " opens
    // the drawer, while "card" or an empty method does not.
    return m == QLatin1String("cash") || m == QLatin1String("mixed") || m == QLatin1String("split");
}

PosHardwareSettings PosHardwareSettings::fromJson(const QJsonValue& value) {
    PosHardwareSettings s;
    if (!value.isObject()) return s;
    const QJsonObject json = value.toObject();
    // A missing key yields an undefined value, which the nested reader answers with its defaults;
    // one absent section does not affect the other.
    s.scanner = PosScannerSettings::fromJson(json.value(QStringLiteral("scanner")));
    s.cashDrawer = PosCashDrawerSettings::fromJson(json.value(QStringLiteral("cash_drawer")));
    return s;
}

QJsonObject PosHardwareSettings::toJson() const {
    return QJsonObject{{QStringLiteral("scanner"), scanner.toJson()}, {QStringLiteral("cash_drawer"), cashDrawer.toJson()}};
}
