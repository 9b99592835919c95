#include "services/printing/printing_backend.h"

#include "services/api/api_service.h"
#include "services/printing/escpos_receipt_builder.h"
#include "services/printing/receipt_documents_api.h"

#include <QPointer>
#include <QTimer>

namespace {
std::optional<PosHardwareSettings>& hardwareSlot() {
    static std::optional<PosHardwareSettings> slot;
    return slot;
}

// Tenant caches of this subsystem go with the signed-in user.
void registerTenantCaches() {
    static const bool registered = [] {
        ApiService::registerTenantCacheClear([] {
            hardwareSlot().reset();
            EscPosReceiptBuilder::clearLogoRasterCache();
        });
        return true;
    }();
    (void)registered;
}

template <class T>
void later(QObject* receiver, std::function<void(T)> done, T value) {
    QTimer::singleShot(0, receiver, [done = std::move(done), value = std::move(value)] {
        if (done) done(value);
    });
}
} // namespace

std::optional<PosHardwareSettings> cachedPrintingHardwareSettings() { return hardwareSlot(); }
void setCachedPrintingHardwareSettings(const std::optional<PosHardwareSettings>& settings) {
    registerTenantCaches();
    hardwareSlot() = settings;
}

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
        later(receiver, std::move(done), hardwareSlot().value_or(PosHardwareSettings{}));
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
    registerTenantCaches();
    static PrintingBackend backend = defaults();
    return backend;
}

void PrintingBackend::resetForTesting() { instance() = defaults(); }
