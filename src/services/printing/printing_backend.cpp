#include "services/printing/printing_backend.h"

#include "services/api/api_service.h"
#include "services/printing/receipt_documents_api.h"

#include <QPointer>
#include <QTimer>

namespace {
std::optional<PosHardwareSettings>& hardwareSlot() {
    static std::optional<PosHardwareSettings> slot;
    // Tenant data: it goes with the signed-in user.
    static const int registration = ApiService::registerTenantCacheClear([] { slot.reset(); });
    (void)registration;
    return slot;
}

template <class T>
void later(QObject* receiver, std::function<void(T)> done, T value) {
    QTimer::singleShot(0, receiver, [done = std::move(done), value = std::move(value)] {
        if (done) done(value);
    });
}
} // namespace

std::optional<PosHardwareSettings> cachedPrintingHardwareSettings() { return hardwareSlot(); }
void setCachedPrintingHardwareSettings(const std::optional<PosHardwareSettings>& settings) { hardwareSlot() = settings; }

PrintingBackend PrintingBackend::defaults() {
    PrintingBackend b;
    b.fetchAuthenticatedBytes = [](const QString& url, QObject* receiver, Done<std::optional<QByteArray>> done) {
        ApiService::instance().fetchAuthenticatedBytes(url, receiver, std::move(done));
    };
    b.fetchReceiptHtml = [](qint64 saleId, QObject* receiver, Done<std::optional<QString>> done) {
        ReceiptDocumentsApi::fetchReceiptHtml(saleId, receiver, std::move(done));
    };
    b.resolveReceiptSettings = [](QObject* receiver, Done<ReceiptSettings> done) {
        ::resolveReceiptSettings(receiver, std::move(done));
    };
    b.resolvePosHardwareSettings = [](QObject* receiver, Done<PosHardwareSettings> done) {
        if (hardwareSlot()) return later(receiver, std::move(done), *hardwareSlot());
        // The enterprise settings' "pos_hardware_settings"; the defaults (not kept) when they fail.
        enterpriseSettingsFetcher()(receiver, [done](std::optional<QJsonObject> data) {
            const QJsonValue v = data ? data->value(QStringLiteral("pos_hardware_settings")) : QJsonValue();
            if (v.isObject()) {
                const PosHardwareSettings s = PosHardwareSettings::fromJson(v);
                hardwareSlot() = s;
                return done(s);
            }
            done(PosHardwareSettings{});
        });
    };
    b.invoicePdfUrl = [](qint64 id) { return ReceiptDocumentsApi::invoicePdfUrl(id); };
    b.apiBaseUrl = [] {
        QString base = ApiService::baseUrl().trimmed();
        if (base.endsWith(u'/')) base.chop(1);
        return base;
    };
    b.employeeId = [] { return ApiService::instance().employeeId; };
    return b;
}

PrintingBackend& PrintingBackend::instance() {
    static PrintingBackend backend = defaults();
    return backend;
}

void PrintingBackend::resetForTesting() { instance() = defaults(); }
