#pragma once

// The enterprise settings resource: one read of every setting with the
// choice lists of the settings form, one write per kind of setting, the
// enterprise's tax rates, and the preview of unsaved receipt settings.
//
// The receipt, tax and point-of-sale hardware records are those of
// models/receipt_settings.h and models/pos_hardware_settings.h; a successful
// receipt or hardware save makes the saved record the cached one.

#include "models/pos_hardware_settings.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/api/account_api.h"
#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct EnterpriseSettingsMeta {
    QList<QJsonObject> countries;  // "id", "name"
    QList<QJsonObject> currencies; // "id", "code", "symbol", "name"
    QList<QJsonObject> sectors;    // "key", "label"
    QList<QJsonObject> timezones;  // "value", "label"

    static EnterpriseSettingsMeta fromJson(const QJsonObject& json);
};

struct EnterpriseSettingsData {
    QJsonObject settings; // every member of "data" but "meta" and "stats"
    EnterpriseSettingsMeta meta;

    // Throws ApiReadError when "meta", "stats" or a choice list has the wrong type.
    static EnterpriseSettingsData fromJson(const QJsonObject& data);

    QJsonValue value(const QString& key) const { return settings.value(key); }
    std::optional<QString> text(const QString& key) const { return ApiRead::text(settings.value(key)); }
    // A right: true only when the backend says exactly true.
    bool canManageSecurity() const { return ApiRead::isTrue(settings.value(u"can_manage_security")); }
    SecurityPolicy securityPolicy() const;
    // The raw objects for ReceiptSettings, TaxSettings and PosHardwareSettings
    // ::fromJson; none when the member is absent, null or not an object.
    std::optional<QJsonObject> receiptSettingsJson() const { return objectMember(QStringLiteral("receipt_settings")); }
    std::optional<QJsonObject> taxSettingsJson() const { return objectMember(QStringLiteral("tax_settings")); }
    std::optional<QJsonObject> posHardwareSettingsJson() const {
        return objectMember(QStringLiteral("pos_hardware_settings"));
    }
    // "id", "name", "rate", "type", "is_default"; objects only.
    QList<QJsonObject> taxRates() const { return objectListMember(QStringLiteral("tax_rates")); }
    // One per shop: "id", "name", "tax" {"enabled", "default_tax_rate_id"}.
    QList<QJsonObject> shopsTax() const { return objectListMember(QStringLiteral("shops_tax")); }

private:
    std::optional<QJsonObject> objectMember(const QString& key) const;
    QList<QJsonObject> objectListMember(const QString& key) const;
};

struct EnterpriseSettingsSaveResult {
    bool success = false;
    std::optional<QString> error;
    std::optional<QString> logoUrl;
    std::optional<QString> warning;
};

struct EnterpriseTaxRateActionResult {
    bool success = false;
    std::optional<QString> error;
    std::optional<QString> message;
    std::optional<QList<QJsonObject>> taxRates; // the rates after the action, when the answer lists them
    std::optional<QJsonObject> taxRate;         // the rate created or changed
};

// The named arguments of a tax-rate action; each is sent only when given.
struct EnterpriseTaxRateFields {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<double> rate; // percent
    std::optional<QString> type; // "vat", "sales" or "other"
    std::optional<bool> isDefault;
};

class EnterpriseSettingsApi {
public:
    using ActionDone = std::function<void(ApiActionResult)>;

    // A successful read refreshes the enterprise name, logo and currency of ApiService.
    static void fetchEnterpriseSettingsWithError(QObject* receiver,
                                                 std::function<void(FetchResult<EnterpriseSettingsData>)> done);
    // fields are posted unchanged (the whole general form, or {"locale": code} alone).
    static void saveEnterpriseSettings(const QJsonObject& fields, QObject* receiver,
                                       std::function<void(EnterpriseSettingsSaveResult)> done);
    // On success the saved settings become the cached receipt settings.
    static void saveEnterpriseReceiptSettings(const ReceiptSettings& settings, QObject* receiver, ActionDone done);
    // shopOverrides {"shop_id", "enabled", "default_tax_rate_id"}: one per shop with its own tax choice.
    static void saveEnterpriseTaxSettings(const TaxSettings& settings, const QList<QJsonObject>& shopOverrides,
                                          QObject* receiver, ActionDone done);
    // On success the saved settings become the cached hardware settings.
    static void saveEnterprisePosHardwareSettings(const PosHardwareSettings& settings, QObject* receiver,
                                                  ActionDone done);
    // action: "create", "update" or "delete".
    static void manageEnterpriseTaxRate(const QString& action, const EnterpriseTaxRateFields& fields,
                                        QObject* receiver, std::function<void(EnterpriseTaxRateActionResult)> done);
    // The receipt rendered as HTML for settings not saved yet, or none.
    static void fetchReceiptPreviewHtml(const ReceiptSettings& settings, QObject* receiver,
                                        std::function<void(std::optional<QString>)> done);
    // The same for settings already written as their JSON object.
    static void fetchReceiptPreviewHtml(const QJsonObject& receiptSettings, QObject* receiver,
                                        std::function<void(std::optional<QString>)> done);

    // The settings source of resolveReceiptSettings: install it at start-up
    // with setEnterpriseSettingsFetcher(EnterpriseSettingsApi::enterpriseSettingsFetcher()).
    static EnterpriseSettingsFetcher enterpriseSettingsFetcher();

    // The language of printed documents and receipt previews: "tr", "en" or "fr".
    static QString receiptLangCode();

    static constexpr int previewTimeoutMs = 20000;
};
