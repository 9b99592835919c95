/*
 * Holds one optional receipt-settings value for the whole process and answers requests for it from
 * that slot, from a replaceable fetcher, or from the defaults. A successful fetch in
 * resolveReceiptSettings writes the slot that later calls read. Slot and fetcher are
 * function-local statics, so they are built on first use and do not depend on static
 * initialization order.
 */
#include "services/printing/receipt_settings_cache.h"

#include "services/api/api_service.h"
#include "services/api/enterprise_settings_api.h"

#include <QPointer>
#include <QTimer>

namespace {
std::optional<ReceiptSettings>& cacheSlot() {
    static std::optional<ReceiptSettings> slot;
    // Tenant data: the next user of the workstation never sees it.
    static const int registration = ApiService::registerTenantCacheClear([] { slot.reset(); });
    (void)registration;
    return slot;
}
// The enterprise settings as the settings endpoints read them.
void fetchEnterpriseSettingsData(QObject* context, std::function<void(std::optional<QJsonObject>)> done) {
    // A failed result and a success without data both come out as nullopt, so the caller has one
    // failure path.
    EnterpriseSettingsApi::fetchEnterpriseSettingsWithError(context, [done](FetchResult<EnterpriseSettingsData> r) {
        done(r.ok() && r.data ? std::optional<QJsonObject>(r.data->settings) : std::nullopt);
    });
}

EnterpriseSettingsFetcher& fetcherSlot() {
    static EnterpriseSettingsFetcher slot = fetchEnterpriseSettingsData;
    return slot;
}
} // namespace

std::optional<ReceiptSettings> cachedReceiptSettings() { return cacheSlot(); }
void setCachedReceiptSettings(const std::optional<ReceiptSettings>& settings) { cacheSlot() = settings; }
void clearCachedReceiptSettings() { cacheSlot().reset(); }
void setEnterpriseSettingsFetcher(EnterpriseSettingsFetcher fetcher) {
    fetcherSlot() = fetcher ? std::move(fetcher) : EnterpriseSettingsFetcher(fetchEnterpriseSettingsData);
}
const EnterpriseSettingsFetcher& enterpriseSettingsFetcher() { return fetcherSlot(); }

void resolveReceiptSettings(QObject* context, std::function<void(ReceiptSettings)> done, bool forceRefresh) {
    QPointer<QObject> guard(context);
    // A null context counts as a dead one: done is then not called.
    auto finish = [guard, done](const ReceiptSettings& s) {
        if (guard && done) done(s);
    };
    if (!forceRefresh && cacheSlot()) {
        // Copied before the timer is queued, so clearing the slot in the meantime does not change
        // this answer.
        const ReceiptSettings cached = *cacheSlot();
        QTimer::singleShot(0, context, [finish, cached] { finish(cached); });
        return;
    }
    if (!fetcherSlot()) {
        const ReceiptSettings fallback = cacheSlot().value_or(ReceiptSettings{});
        QTimer::singleShot(0, context, [finish, fallback] { finish(fallback); });
        return;
    }
    fetcherSlot()(context, [finish](std::optional<QJsonObject> data) {
        if (data && data->value(QStringLiteral("receipt_settings")).isObject()) {
            const ReceiptSettings s = ReceiptSettings::fromJson(data->value(QStringLiteral("receipt_settings")).toObject());
            cacheSlot() = s;
            finish(s);
            return;
        }
        // Also reached when the key is missing or is not an object. The slot is read only now, so
        // a value stored during the fetch is used.
        finish(cacheSlot().value_or(ReceiptSettings{}));
    });
}
