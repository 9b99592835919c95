#pragma once

// The rules of the company settings page that do not need a widget: reading
// ids, the tab count, the local copy after a save, the logo a user picked,
// the drawer port and the tax rate typed in a sheet.

#include "app/kit/picture.h"
#include "app/kit/tr3.h"
#include "services/api/enterprise_settings_api.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

class SettingsValues {
public:
    SettingsValues() = delete;

    // A whole number of the value's text; none for none, "", 12.5 or "abc".
    static std::optional<int> parseIntOrNull(const QJsonValue& value);
    // 7 panels, 8 with the security policy.
    static int tabCount(bool canManageSecurity) { return canManageSecurity ? 8 : 7; }
    // The record in use with the saved fields (all but "logo_base64") and,
    // when given, the stored logo.
    static EnterpriseSettingsData copyWithEnterpriseUpdates(const EnterpriseSettingsData& data, const QJsonObject& updates,
                                                           const std::optional<QString>& logoUrl);
    // A port typed for the cash drawer's network printer: a whole number from
    // 1 to 65535 (surrounding blanks allowed), else none.
    static std::optional<int> parsePort(const QString& text);
    // A tax rate typed in the rate sheet ("12,5" or "12.5"), 0 to 100, else none.
    static std::optional<double> parseTaxRate(const QString& text);
    // is_custom true or 1, else a source of exactly "enterprise".
    static bool isTaxRateCustom(const QJsonObject& rate);
    // "TVA (20 %) · reference"
    static QString taxRateLabel(const QJsonObject& rate);
    // The rate's id when it is a whole number of 1 or more.
    static std::optional<int> taxRateId(const QJsonObject& rate);
};

// The logo the user picked, ready to send: at most 800 pixels wide, PNG,
// JPEG or WebP by its bytes (never by its file name), at most 2 MB.
class SettingsLogo {
public:
    SettingsLogo() = delete;
    static constexpr qint64 maxBytes = 2097152;
    static constexpr int maxWidth = 800;
    static constexpr int jpegQuality = 85;

    struct Prepared {
        std::optional<QString> dataUri; // "data:image/png;base64,..."
        Tr3 error;                      // when refused
    };
    static Prepared prepare(const PickedImage& image);
    // "image/png", "image/jpeg" or "image/webp" by the first bytes; empty for anything else.
    static QString mimeBySignature(const QByteArray& bytes);
};
