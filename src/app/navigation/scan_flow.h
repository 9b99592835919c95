#pragma once

#include "app/navigation/scan_capture_mode.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Camera scan to the matching page: a sale the code designates, or the global
// search results for the code.
class ScanFlow {
public:
    // The whole flow from the page of `context`; onDone runs when it has ended.
    static void start(QWidget* context, std::function<void()> onDone = {});
    // Opens the camera page in a mode; the scanned text, or no value.
    static void scanWithMode(QWidget* context, ScanCaptureMode mode, std::function<void(std::optional<QString>)> onResult);
    // What the flow does with a scanned text (after the camera page).
    static void handleScannedText(QWidget* context, ScanCaptureMode mode, const QString& scanned,
                                  std::function<void()> onDone = {});
};
