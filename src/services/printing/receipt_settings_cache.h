#pragma once

// The receipt settings the client holds for the signed-in enterprise, and how
// they are fetched. The records themselves (models/receipt_settings.h) stay
// plain.

#include "models/receipt_settings.h"

#include <QJsonObject>
#include <QObject>
#include <functional>
#include <optional>

// The process-wide receipt-settings cache. It is tenant data: sign-out and a
// change of identity clear it.
std::optional<ReceiptSettings> cachedReceiptSettings();
void setCachedReceiptSettings(const std::optional<ReceiptSettings>& settings);
void clearCachedReceiptSettings();

// Where the enterprise settings come from: calls back with the settings data,
// or nothing on any failure. Set by the backend client at start-up.
using EnterpriseSettingsFetcher =
    std::function<void(QObject* context, std::function<void(std::optional<QJsonObject>)> done)>;
// Nullptr restores the standard read of the enterprise settings.
void setEnterpriseSettingsFetcher(EnterpriseSettingsFetcher fetcher);
const EnterpriseSettingsFetcher& enterpriseSettingsFetcher();

// The cached settings unless forceRefresh; else the enterprise settings'
// "receipt_settings" (then cached); failing that the last cached value, else
// the defaults (not cached). Never fails. `done` runs only while context lives.
void resolveReceiptSettings(QObject* context, std::function<void(ReceiptSettings)> done, bool forceRefresh = false);
