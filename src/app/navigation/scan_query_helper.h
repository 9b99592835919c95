#pragma once

#include <QString>
#include <optional>

// A sale or invoice designated by the code printed on the system's own
// receipts and invoices.
struct CorvantaDocumentScan {
    QString kind;                  // "sale" or "invoice"
    int id = 0;                    // > 0 when the code carries one; 0 for a bare sale number
    std::optional<QString> number; // as read
    bool operator==(const CorvantaDocumentScan&) const = default;
};

// What a scanned text means. Pure: no state, never throws.
class ScanQueryHelper {
public:
    static std::optional<CorvantaDocumentScan> parseCorvantaDocument(const QString& text);
    // The query to search for; empty only when the scanned text is blank.
    static QString fromScannedValue(const QString& text);
};
