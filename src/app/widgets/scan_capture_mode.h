#pragma once

#include <QList>
#include <QString>
#include <optional>

enum class ScanCaptureMode { qr, barcode };

// The code formats a camera scanner reports.
enum class ScanCodeFormat { qrCode, ean13, ean8, code128, code39, upcA, upcE, codabar, other };

// The formats each mode accepts, in order.
QList<ScanCodeFormat> scanFormatsFor(ScanCaptureMode mode);

// One code of a capture: its raw text (possibly none) and its format.
struct ScannedCode {
    std::optional<QString> rawValue;
    ScanCodeFormat format = ScanCodeFormat::other;
};
