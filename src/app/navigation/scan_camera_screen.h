#pragma once

#include "app/widgets/scan_capture_mode.h"

#include <QWidget>
#include <functional>
#include <optional>

class CameraScannerController;
class QToolButton;

// The full-screen camera page: it closes with the first accepted code.
class ScanCameraScreen : public QWidget {
    Q_OBJECT
public:
    explicit ScanCameraScreen(ScanCaptureMode mode, QWidget* parent = nullptr);
    ~ScanCameraScreen() override;
    // Pushes the page; onResult receives the code, or no value when it was closed.
    static void open(QWidget* context, ScanCaptureMode mode, std::function<void(std::optional<QString>)> onResult);

    // One capture from the camera view.
    void onDetect(const QList<ScannedCode>& codes);
    bool isHandled() const { return handled_; }
    bool isTorchOn() const { return torch_; }
    ScanCaptureMode mode() const { return mode_; }

signals:
    void finished(std::optional<QString> code);

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void finish(std::optional<QString> code);
    ScanCaptureMode mode_;
    CameraScannerController* controller_;
    QWidget* view_;
    QWidget* shade_;
    QWidget* topBar_;
    QWidget* hint_;
    QToolButton* torchButton_;
    bool handled_ = false;
    bool torch_ = false;
    bool finished_ = false;
};
