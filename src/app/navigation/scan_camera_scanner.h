#pragma once

#include "app/widgets/scan_capture_mode.h"

#include <QObject>
#include <functional>

class CameraFeed;
class QWidget;

// The platform's camera barcode and QR-code scanner, behind a small interface
// so a real one can be installed where the platform has it.
class CameraScannerController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The camera view, or the scanner's own error display when it cannot run.
    virtual QWidget* createView(QWidget* parent) = 0;
    virtual void toggleTorch(std::function<void()> done) = 0;
    virtual bool isAvailable() const = 0;

signals:
    // One capture per detection.
    void detected(const QList<ScannedCode>& codes);
};

using CameraScannerFactory =
    std::function<CameraScannerController*(const QList<ScanCodeFormat>& formats, bool noDuplicates, QObject* parent)>;

// The installed scanner; without one, a scanner that reports that there is no
// camera (no camera module, or no camera on the machine).
CameraScannerController* createCameraScanner(const QList<ScanCodeFormat>& formats, bool noDuplicates, QObject* parent);
void setCameraScannerFactory(CameraScannerFactory factory);
// The scanner over a camera feed (the camera module's, or a test's), which
// it owns through the feed's widget.
CameraScannerController* createCameraScannerOnFeed(CameraFeed* feed, const QList<ScanCodeFormat>& formats, bool noDuplicates,
                                                   QObject* parent);
