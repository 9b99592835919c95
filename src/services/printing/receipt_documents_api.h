#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The server-rendered sale receipt and the document language of every
// document address.
class ReceiptDocumentsApi {
public:
    // "tr", "en" or "fr", from the interface language.
    static QString receiptLangCode();
    // <base>/api/pos-receipt.php?sale_id=<id>&lang=<code>
    static QString receiptUrl(qint64 saleId);
    // The receipt HTML, trimmed, or nothing: an error status, an empty body, a
    // "<pre>" dump, an answer that is not a receipt, a failure or the 20 s time-out.
    static void fetchReceiptHtml(qint64 saleId, QObject* receiver, std::function<void(std::optional<QString>)> done);
    // The acceptance rule of fetchReceiptHtml applied to a body.
    static std::optional<QString> acceptReceiptBody(const QString& body);

    static constexpr int kReceiptTimeoutMs = 20'000;
};
