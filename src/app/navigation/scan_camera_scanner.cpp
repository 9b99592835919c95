#include "app/navigation/scan_camera_scanner.h"

#include "app/navigation/scan_camera_reader.h"
#include "core/platform/optional_module.h"
#include "plugins/camera_feed.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QCoreApplication>

QList<ScanCodeFormat> scanFormatsFor(ScanCaptureMode mode) {
    if (mode == ScanCaptureMode::qr) return {ScanCodeFormat::qrCode};
    return {ScanCodeFormat::ean13, ScanCodeFormat::ean8, ScanCodeFormat::code128, ScanCodeFormat::code39,
            ScanCodeFormat::upcA,  ScanCodeFormat::upcE, ScanCodeFormat::codabar};
}

namespace {
CameraScannerFactory& factory() {
    static CameraScannerFactory f;
    return f;
}

// The scanner's error display, in place of the picture.
QWidget* scannerErrorDisplay(QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("scannerErrorDisplay"));
    auto* text = new CorvantaText(QCoreApplication::translate("ScanCameraScanner", "Aucun scanner caméra n'est disponible sur cet appareil."),
                                  corvantaBodyFont(14, QFont::DemiBold), corvantaAlpha(CorvantaKitColors::white, 0.85));
    text->setObjectName(QStringLiteral("scannerErrorText"));
    text->setAlignment(Qt::AlignHCenter);
    text->setMaximumWidth(220); // inside the aiming frame
    view->setLayout(columnLayout({layoutStretch(),
                                  layoutItem(corvantaIcon(LucideIcons::cameraOff, 40, corvantaAlpha(CorvantaKitColors::white, 0.7)),
                                             0, Qt::AlignHCenter),
                                  layoutSpace(12), layoutItem(text, 0, Qt::AlignHCenter), layoutStretch()},
                                 0, {48, 0, 48, 0}));
    return view;
}

// No camera scanner on this machine: the view is the error display and no
// code is ever reported.
class UnavailableCameraScanner : public CameraScannerController {
public:
    using CameraScannerController::CameraScannerController;
    QWidget* createView(QWidget* parent) override { return scannerErrorDisplay(parent); }
    void toggleTorch(std::function<void()> done) override {
        if (done) done();
    }
    bool isAvailable() const override { return false; }
};

// The first camera through the camera plug-in. The camera runs while its view
// is shown and the application is active: it stops when the page is hidden or
// the application goes to the background, and starts again on return.
class PluginCameraScanner : public CameraScannerController {
public:
    PluginCameraScanner(CameraFeed* feed, const QList<ScanCodeFormat>& formats, bool noDuplicates, QObject* parent)
        : CameraScannerController(parent), feed_(feed), reader_(new CameraCodeReader(formats, noDuplicates, this)) {
        view_ = feed->widget();
        connect(reader_, &CameraCodeReader::detected, this, &CameraScannerController::detected);
        feed_->setFrameReader([reader = reader_](const QImage& image) { reader->readOnThisThread(image); });
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            appState_ = state;
            follow();
        });
    }
    ~PluginCameraScanner() override {
        // The camera stops with its page; the view goes first: it waits for a
        // frame being read, then forgets the reader.
        if (view_ && running_) feed_->stop();
        delete view_.data();
    }
    QWidget* createView(QWidget* parent) override {
        if (!view_) return scannerErrorDisplay(parent);
        view_->setParent(parent);
        view_->installEventFilter(this);
        return view_;
    }
    void toggleTorch(std::function<void()> done) override {
        // A camera without a torch, or not running, ignores it.
        torch_ = !torch_;
        if (view_ && feed_->isActive()) feed_->setTorch(torch_);
        if (done) done();
    }
    bool isAvailable() const override { return true; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == view_ && (e->type() == QEvent::Show || e->type() == QEvent::Hide)) follow();
        return false;
    }

private:
    void follow() {
        if (!view_) return;
        const bool run = view_->isVisible() && appState_ == Qt::ApplicationActive;
        if (run == running_) return;
        running_ = run;
        if (run) {
            feed_->start();
            if (torch_) feed_->setTorch(true);
        } else {
            feed_->stop();
        }
    }

    CameraFeed* feed_;
    QPointer<QWidget> view_;
    CameraCodeReader* reader_;
    Qt::ApplicationState appState_ = QGuiApplication::applicationState();
    bool running_ = false;
    bool torch_ = false;
};
} // namespace

CameraScannerController* createCameraScanner(const QList<ScanCodeFormat>& formats, bool noDuplicates, QObject* parent) {
    if (factory()) {
        if (CameraScannerController* c = factory()(formats, noDuplicates, parent)) return c;
    }
    // The camera module is loaded only now, on the first camera page.
    if (auto* cameras = qobject_cast<CameraFeedFactory*>(OptionalModule::instance(OptionalModule::camera))) {
        if (CameraFeed* feed = cameras->createFeed()) return createCameraScannerOnFeed(feed, formats, noDuplicates, parent);
    }
    return new UnavailableCameraScanner(parent);
}

void setCameraScannerFactory(CameraScannerFactory f) { factory() = std::move(f); }

CameraScannerController* createCameraScannerOnFeed(CameraFeed* feed, const QList<ScanCodeFormat>& formats, bool noDuplicates,
                                                   QObject* parent) {
    return new PluginCameraScanner(feed, formats, noDuplicates, parent);
}
