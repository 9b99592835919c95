/*
 * Builds the receipt address, fetches the page and filters the answer. The fetch loads the cookie
 * first, then sends the request, and passes only an accepted body to the callback.
 */
#include "services/printing/receipt_documents_api.h"

#include "services/api/api_service.h"
#include "services/api/enterprise_settings_api.h"

#include <QPointer>

QString ReceiptDocumentsApi::receiptLangCode() { return EnterpriseSettingsApi::receiptLangCode(); }

QString ReceiptDocumentsApi::receiptUrl(qint64 saleId) {
    return ApiService::documentAddress(QStringLiteral("pos-receipt"),
                                       ApiQuery{}.add(QStringLiteral("sale_id"), saleId).add(QStringLiteral("lang"), receiptLangCode()));
}

std::optional<QString> ReceiptDocumentsApi::acceptReceiptBody(const QString& body) {
    const QString t = body.trimmed();
    // The "<pre>" test comes first, so a dump that mentions "receipt" is still refused. The
    // matches are case-sensitive.
    if (t.isEmpty() || t.startsWith(QLatin1String("<pre>"))) return std::nullopt;
    if (t.contains(QLatin1String("receipt")) || t.contains(QLatin1String("class=\"page\""))) return t;
    return std::nullopt;
}

void ReceiptDocumentsApi::fetchReceiptHtml(qint64 saleId, QObject* receiver,
                                           std::function<void(std::optional<QString>)> done) {
    // Checked again at each asynchronous step: once the receiver is gone, done is not called. A
    // null receiver gets no callback either.
    QPointer<QObject> guard(receiver);
    auto& api = ApiService::instance();
    api.loadCookie(&api, [saleId, guard, done] {
        if (!guard) return;
        // Built after the cookie step, so the address carries the language in force when the
        // request is sent.
        ApiCall call = ApiCall::absolute(receiptUrl(saleId));
        call.acceptJson = false;
        call.header("Accept", "text/html").timeout(kReceiptTimeoutMs);
        ApiService::instance().send(call, guard, [guard, done](const ApiResponse& r) {
            if (!guard) return;
            if (r.transportFailed || r.status >= 400) return done(std::nullopt);
            done(acceptReceiptBody(r.body()));
        });
    });
}
