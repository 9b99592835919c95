#pragma once

#include <QString>
#include <optional>

// The outcome of every print: success, a dismissed system dialog, or a
// failure with the message shown to the user unchanged.
struct ReceiptPrintResult {
    bool success = false;
    bool cancelled = false;
    std::optional<QString> message;

    static ReceiptPrintResult ok() { return {true, false, std::nullopt}; }
    static ReceiptPrintResult cancel() { return {false, true, std::nullopt}; }
    static ReceiptPrintResult failure(const QString& message) { return {false, false, message}; }
    bool operator==(const ReceiptPrintResult&) const = default;
};
