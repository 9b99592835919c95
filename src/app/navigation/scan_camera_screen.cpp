/*
 * Shows the camera picture under a shade, an aiming frame, a top bar and a hint, and ends with one
 * code or none. open() builds the page inside a route and listens for its finished signal.
 * Captures reach onDetect(), which picks the first usable code, while the close button gives no
 * value; both end in finish(), which emits only once.
 */
#include "app/navigation/scan_camera_screen.h"

#include "app/navigation/scan_camera_scanner.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/layout_builders.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

namespace {
// Side of the aiming square; the camera error text, at most 220 wide, has to fit inside it.
constexpr int kFrame = 260;

// The shade and the aiming frame, above the camera view and below the controls.
class ScanShade : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient shade(0, 0, 0, height());
        // Dark at both ends, behind the white controls, and clear in the middle: at a height of
        // 800 the picture is unshaded from 176 to 624.
        shade.setColorAt(0, QColor(0, 0, 0, int(0.65 * 255)));
        shade.setColorAt(0.22, QColor(0, 0, 0, 0));
        shade.setColorAt(0.78, QColor(0, 0, 0, 0));
        shade.setColorAt(1, QColor(0, 0, 0, int(0.55 * 255)));
        p.fillRect(rect(), shade);
        const QRectF frame((width() - kFrame) / 2.0, (height() - kFrame) / 2.0, kFrame, kFrame);
        p.setPen(QPen(corvantaAlpha(CorvantaKitColors::white, 0.85), 2));
        p.setBrush(Qt::NoBrush);
        // The 2-wide pen is centred on its path, so moving the path in by 1 keeps the line inside
        // the square.
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 24, 24);
    }
};

QToolButton* topButton(char32_t icon, const QString& name) {
    // Circles of white at 15 % with a white glyph.
    auto* b = corvantaIconButton(icon, 22, Qt::white, 44, corvantaAlpha(CorvantaKitColors::white, 0.15), 22);
    b->setObjectName(name);
    return b;
}
} // namespace

ScanCameraScreen::ScanCameraScreen(ScanCaptureMode mode, QWidget* parent) : QWidget(parent), mode_(mode) {
    setObjectName(QStringLiteral("scanCameraScreen"));
    // The palette's black is painted only with auto-fill on; it shows wherever the camera view
    // draws nothing.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    // `true` asks the scanner to leave out repeated captures.
    controller_ = createCameraScanner(scanFormatsFor(mode), true, this);
    connect(controller_, &CameraScannerController::detected, this, &ScanCameraScreen::onDetect);
    view_ = controller_->createView(this);
    // Siblings stack in creation order: view, shade, then bar and hint. The two lower layers fill
    // the page and take no mouse input.
    view_->setAttribute(Qt::WA_TransparentForMouseEvents);
    shade_ = new ScanShade(this);
    shade_->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* close = topButton(LucideIcons::x, QStringLiteral("scanClose"));
    connect(close, &QToolButton::clicked, this, [this] { finish(std::nullopt); });
    torchButton_ = topButton(LucideIcons::flashlightOff, QStringLiteral("scanTorch"));
    connect(torchButton_, &QToolButton::clicked, this, [this] {
        // The callback holds a guarded pointer instead of `this`: a scanner that answers late
        // finds the page gone and changes nothing.
        QPointer<ScanCameraScreen> self(this);
        controller_->toggleTorch([self] {
            if (!self) return;
            self->torch_ = !self->torch_;
            self->torchButton_->setText(lucideGlyph(self->torch_ ? LucideIcons::flashlight : LucideIcons::flashlightOff));
        });
    });
    auto* title = new CorvantaText(mode == ScanCaptureMode::barcode ? QCoreApplication::translate("ScanCameraScreen", "Code-barres") : QCoreApplication::translate("ScanCameraScreen", "QR code"),
                                   corvantaTitleFont(18, QFont::ExtraBold), Qt::white);
    title->setObjectName(QStringLiteral("scanTitle"));
    auto* line = new CorvantaText(QCoreApplication::translate("ScanCameraScreen", "Placez le code dans le cadre"), corvantaBodyFont(12),
                                  corvantaAlpha(CorvantaKitColors::white, 0.8));
    topBar_ = layoutHost(rowLayout({close, layoutItem(layoutHost(columnLayout({title, line}, 2)), 1, Qt::AlignVCenter), torchButton_}, 12),
                         this);

    const bool barcode = mode == ScanCaptureMode::barcode;
    auto* hintCard = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(CorvantaColors::ink, 0.72), 18)
                                         .withBorder(corvantaAlpha(CorvantaKitColors::white, 0.12), 1),
                                     this);
    auto* hintText = new CorvantaText(barcode ? QCoreApplication::translate("ScanCameraScreen", "Codes EAN / 128 / UPC — recherche produit immédiate")
                                              : QCoreApplication::translate("ScanCameraScreen", "Détection QR — résultats Corvanta en direct"),
                                      corvantaBodyFont(13, QFont::DemiBold), Qt::white);
    hintText->setObjectName(QStringLiteral("scanHint"));
    hintCard->setLayout(rowLayout({corvantaIcon(barcode ? LucideIcons::scanBarcode : LucideIcons::qrCode, 22, Qt::white),
                                   layoutItem(hintText, 1, Qt::AlignVCenter)},
                                  12, {16, 14, 16, 14}));
    hint_ = hintCard;
}

ScanCameraScreen::~ScanCameraScreen() = default; // the controller is a child: released with the page

void ScanCameraScreen::open(QWidget* context, ScanCaptureMode mode, std::function<void(std::optional<QString>)> onResult) {
    // Shared by two callbacks: the finished signal fills it and the route's closing callback reads
    // it. It starts empty, so a page closed without a code hands the caller no value.
    auto result = std::make_shared<std::optional<QString>>();
    CorvantaPageRoute::push(
        context,
        [mode, result](CorvantaPageRoute* route) -> QWidget* {
            auto* screen = new ScanCameraScreen(mode);
            QObject::connect(screen, &ScanCameraScreen::finished, route, [route, result](std::optional<QString> code) {
                *result = std::move(code);
                // Closing comes after the result is stored, because the closing callback reads it.
                route->closePage();
            });
            return screen;
        },
        [result, onResult = std::move(onResult)] {
            if (onResult) onResult(*result);
        });
}

// Takes the first code that has text and a format of this page's mode. In QR mode, an EAN-13 code
// followed by a QR code holding " A1 " finishes with "A1". A capture without such a code leaves
// the page open for the next one.
void ScanCameraScreen::onDetect(const QList<ScannedCode>& codes) {
    if (handled_) return;
    const QList<ScanCodeFormat> accepted = scanFormatsFor(mode_);
    for (const ScannedCode& c : codes) {
        if (!c.rawValue || c.rawValue->trimmed().isEmpty()) continue;
        if (!accepted.contains(c.format)) continue;
        handled_ = true;
        finish(c.rawValue->trimmed());
        return;
    }
}

void ScanCameraScreen::finish(std::optional<QString> code) {
    // The first ending wins: a code detected after the close button was clicked is not emitted.
    if (finished_) return;
    finished_ = true;
    emit finished(std::move(code));
}

void ScanCameraScreen::resizeEvent(QResizeEvent*) {
    view_->setGeometry(rect());
    shade_->setGeometry(rect());
    const int top = 8; // no top safe inset on a desktop window
    // At least 44 high, the size of the round buttons.
    topBar_->setGeometry(8, top, width() - 16, std::max(44, topBar_->sizeHint().height()));
    const int hw = width() - 48;
    // The hint's height depends on its width, so the width is fixed first. In a 400 x 800 page it
    // is 352 wide; if that makes it 50 high, its top is at 722, which leaves 28 below.
    const int hh = layoutHeightFor(hint_->layout(), hw);
    hint_->setGeometry(24, height() - 28 - hh, hw, hh);
}

