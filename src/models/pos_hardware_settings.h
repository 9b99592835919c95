/*
 * Holds the point-of-sale hardware settings as plain value types: one struct for the scanner, one
 * for the cash drawer and one joining them. Each is read with fromJson, which starts from the
 * member defaults, and written back with toJson. The enums travel as words through the paired
 * converters.
 */
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

enum class PosScannerInputMode { camera, hid, both };
enum class PosScannerSymbology { qr, barcode, both };
// A new enumerator needs its word in both converters and a case in shouldOpenForPayment, or it is
// read and written as cashSale.
enum class PosCashDrawerOpenOn { never, cashSale, everySale };

PosScannerInputMode posScannerInputModeFromString(const QString& text);
QString posScannerInputModeToString(PosScannerInputMode mode);
PosScannerSymbology posScannerSymbologyFromString(const QString& text);
QString posScannerSymbologyToString(PosScannerSymbology symbology);
PosCashDrawerOpenOn posCashDrawerOpenOnFromString(const QString& text);
QString posCashDrawerOpenOnToString(PosCashDrawerOpenOn openOn);

struct PosScannerSettings {
    PosScannerInputMode inputMode = PosScannerInputMode::both;
    PosScannerSymbology symbology = PosScannerSymbology::both;
    bool autoAddToCart = true;
    bool focusSearchOnScan = true;

    static PosScannerSettings fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
    bool operator==(const PosScannerSettings&) const = default;
};

struct PosCashDrawerSettings {
    bool enabled = false;
    PosCashDrawerOpenOn openOn = PosCashDrawerOpenOn::cashSale;
    // Both fromJson and toJson turn any other number into 2.
    int drawerPin = 2; // 2 or 5
    QString networkHost;
    int networkPort = 9100;

    static PosCashDrawerSettings fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
    // Whether the drawer opens after a sale paid this way.
    bool shouldOpenForPayment(const QString& paymentMethod) const;
    // Compares field by field, so hosts differing only in case or outer spaces count as different.
    bool operator==(const PosCashDrawerSettings&) const = default;
};

// The enterprise's "pos_hardware_settings".
struct PosHardwareSettings {
    PosScannerSettings scanner;
    PosCashDrawerSettings cashDrawer;

    static PosHardwareSettings fromJson(const QJsonValue& json);
    QJsonObject toJson() const;
    bool operator==(const PosHardwareSettings&) const = default;
};
