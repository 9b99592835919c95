#include "app/navigation/scan_camera_scanner.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"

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

// No camera scanner on this platform: the view is the error display and no
// code is ever reported.
class UnavailableCameraScanner : public CameraScannerController {
public:
    using CameraScannerController::CameraScannerController;
    QWidget* createView(QWidget* parent) override {
        auto* view = new QWidget(parent);
        view->setObjectName(QStringLiteral("scannerErrorDisplay"));
        auto* text = new CorvantaText(AppLocalizations::text(u"No camera scanner is available on this device.",
                                                             u"Aucun scanner caméra n'est disponible sur cet appareil.",
                                                             u"Bu cihazda kamera tarayıcı yok."),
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
    void toggleTorch(std::function<void()> done) override {
        if (done) done();
    }
    bool isAvailable() const override { return false; }
};
} // namespace

CameraScannerController* createCameraScanner(const QList<ScanCodeFormat>& formats, bool noDuplicates, QObject* parent) {
    if (factory()) {
        if (CameraScannerController* c = factory()(formats, noDuplicates, parent)) return c;
    }
    return new UnavailableCameraScanner(parent);
}

void setCameraScannerFactory(CameraScannerFactory f) { factory() = std::move(f); }
