/*
 * Default wiring between the printing code and the backend's API classes. Each operation is a
 * replaceable std::function, and the asynchronous ones pass on the receiver and move the callback
 * into the API call. One shared instance holds them, so a function replaced there changes what
 * every later user of that instance gets.
 */
#include "services/printing/printing_backend.h"

#include "services/api/api_service.h"
#include "services/api/enterprise_settings_api.h"
#include "services/api/invoices_api.h"
#include "services/api/pos_api.h"
#include "services/printing/receipt_documents_api.h"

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
        PosApi::resolvePosHardwareSettings(receiver, std::move(done));
    };
    b.fetchCurrentPosHardwareSettings = [](QObject* receiver, Done<std::optional<PosHardwareSettings>> done) {
        EnterpriseSettingsApi::fetchEnterpriseSettingsWithError(
            receiver, [done = std::move(done)](FetchResult<EnterpriseSettingsData> settings) {
                // A failed fetch and an answer without hardware settings both end as nothing, and
                // the cached settings stay as they were.
                const auto hardware = settings.data ? settings.data->posHardwareSettingsJson() : std::nullopt;
                if (!hardware) return done(std::nullopt);
                const PosHardwareSettings read = PosHardwareSettings::fromJson(*hardware);
                // Cached before done runs, so a callback that reads the cache finds the values it
                // was just given.
                PosApi::setCachedPosHardwareSettings(read);
                done(read);
            });
    };
    b.invoicePdfUrl = [](qint64 id) { return InvoicesApi::invoicePdfUrl(id); };
    b.apiBaseUrl = [] {
        QString base = ApiService::baseUrl().trimmed();
        if (base.endsWith(u'/')) base.chop(1);
        return base;
    };
    b.employeeId = [] { return ApiService::instance().employeeId; };
    return b;
}

PrintingBackend& PrintingBackend::instance() {
    // Built on the first call and handed out by reference; resetForTesting assigns over this same
    // object, so references already taken stay valid.
    static PrintingBackend backend = defaults();
    return backend;
}

void PrintingBackend::resetForTesting() { instance() = defaults(); }
