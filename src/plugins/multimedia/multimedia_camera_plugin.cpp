// The camera of the barcode scanner, over Qt Multimedia. Loaded by the
// application the first time a camera page opens.

#include "plugins/camera_feed.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMutex>
#include <QObject>
#include <QThreadPool>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <atomic>
#include <memory>

namespace {

// What the worker threads share with the view: the reader and the flag that
// keeps one frame in flight. It outlives the view while a frame is read.
struct FrameGate {
    QMutex mutex;
    std::function<void(const QImage&)> reader;
    std::atomic<bool> busy{false};
};

class CameraView : public QVideoWidget, public CameraFeed {
public:
    explicit CameraView(const QCameraDevice& device) : gate_(std::make_shared<FrameGate>()) {
        setObjectName(QStringLiteral("cameraFeedView"));
        setAspectRatioMode(Qt::KeepAspectRatioByExpanding);
        camera_ = new QCamera(device, this);
        camera_->setFocusMode(QCamera::FocusModeAuto);
        session_ = new QMediaCaptureSession(this);
        session_->setCamera(camera_);
        session_->setVideoOutput(this);
        QObject::connect(camera_, &QCamera::errorOccurred, this, [this](QCamera::Error, const QString& text) { error_ = text; });
        QObject::connect(videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) { offer(frame); });
    }
    ~CameraView() override {
        {
            QMutexLocker lock(&gate_->mutex);
            gate_->reader = nullptr;
        }
        camera_->stop();
    }

    QWidget* widget() override { return this; }
    void start() override { camera_->start(); }
    void stop() override { camera_->stop(); }
    bool isActive() const override { return camera_->isActive(); }
    bool hasTorch() const override { return camera_->isTorchModeSupported(QCamera::TorchOn); }
    void setTorch(bool on) override {
        if (hasTorch()) camera_->setTorchMode(on ? QCamera::TorchOn : QCamera::TorchOff);
    }
    void setFrameReader(std::function<void(const QImage&)> reader) override {
        QMutexLocker lock(&gate_->mutex);
        gate_->reader = std::move(reader);
    }
    QString errorText() const override { return error_; }

private:
    void offer(const QVideoFrame& frame) {
        if (!frame.isValid() || gate_->busy.exchange(true)) return;
        // Converting and reading a frame take longer than a frame lasts: both
        // run on a worker, and frames that arrive meanwhile are skipped.
        QThreadPool::globalInstance()->start([gate = gate_, frame] {
            const QImage image = frame.toImage();
            {
                QMutexLocker lock(&gate->mutex);
                if (gate->reader && !image.isNull()) gate->reader(image);
            }
            gate->busy = false;
        });
    }

    std::shared_ptr<FrameGate> gate_;
    QCamera* camera_ = nullptr;
    QMediaCaptureSession* session_ = nullptr;
    QString error_;
};

} // namespace

class MultimediaCameraPlugin : public QObject, public CameraFeedFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CameraFeedFactory_iid)
    Q_INTERFACES(CameraFeedFactory)
public:
    int cameraCount() override { return int(QMediaDevices::videoInputs().size()); }
    CameraFeed* createFeed() override {
        const QList<QCameraDevice> cameras = QMediaDevices::videoInputs();
        if (cameras.isEmpty()) return nullptr;
        return new CameraView(cameras.first());
    }
};

#include "multimedia_camera_plugin.moc"
