#pragma once

#include "app/widgets/scan_capture_mode.h"

#include <functional>
#include <optional>

class QWidget;
class CorvantaModalRoute;

// The bottom sheet that asks for the capture mode: QR code or barcode.
class ScanChoiceSheet {
public:
    static CorvantaModalRoute* show(QWidget* context, std::function<void(std::optional<ScanCaptureMode>)> onResult);
};
