#pragma once

#include "app/widgets/scan_capture_mode.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// Camera scan to the matching page: a sale the code designates, or the global
// search results for the code (both through the registry's routes).
class ScanFlow {
public:
    // The whole flow from the page of `context`; onDone runs when it has ended.
    static void start(QWidget* context, std::function<void()> onDone = {});
    // Opens the camera page in a mode; the scanned text, or no value.
    static void scanWithMode(QWidget* context, ScanCaptureMode mode, std::function<void(std::optional<QString>)> onResult);
    // The search bar's scan: the camera in `mode`, then the search results for
    // the code cut out of the scanned text.
    static void searchByScan(QWidget* context, ScanCaptureMode mode);
    // What the flow does with a scanned text (after the camera page).
    static void handleScannedText(QWidget* context, ScanCaptureMode mode, const QString& scanned,
                                  std::function<void()> onDone = {});
};
