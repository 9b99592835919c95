/*
 * Builds the whole splash in the constructor: a logo and a progress ring, centred by equal
 * stretches above and below, over a background filled at each paint. The logo path is one static
 * shared by the whole process and read once per splash, so a path set later does not change a
 * splash already built. When that path gives no pixmap, an icon-font glyph takes the logo's place
 * and fallback_ records it.
 */
#include "app/corvanta_splash_screen.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/bundled_png.h"
#include "app/widgets/corvanta_progress_ring.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
// Drawn at the splash's size (kLogoHeight): the first frame scales nothing.
QString defaultLogoPath() { return QStringLiteral(":/images/logo-96.png"); }
// Returns a reference so that the setter writes to the same string the getter reads; the default
// is filled in on the first call.
QString& logoPathRef() {
    static QString path = defaultLogoPath();
    return path;
}
constexpr int kLogoHeight = 96;
constexpr int kGlyphSize = 72;
constexpr double kGlyphOpacity = 0.85;
constexpr int kSplashGap = 28;
constexpr int kRingSize = 28;
constexpr double kRingStroke = 2.5;
} // namespace

QString CorvantaSplashScreen::logoPath() { return logoPathRef(); }
void CorvantaSplashScreen::setLogoPathForTesting(const QString& path) {
    logoPathRef() = path.isEmpty() ? defaultLogoPath() : path;
}

CorvantaSplashScreen::CorvantaSplashScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("splashScreen"));
    auto* column = new QVBoxLayout(this);
    column->addStretch(1);

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("splashLogo"));
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap pixmap = QPixmap::fromImage(bundledPng(logoPath()));
    if (!pixmap.isNull()) {
        // An image 96 pixels high is used untouched; one of 192 is halved, its width following in
        // proportion.
        logo->setPixmap(pixmap.height() == kLogoHeight ? pixmap
                                                       : pixmap.scaledToHeight(kLogoHeight, Qt::SmoothTransformation));
    } else {
        fallback_ = true;
        registerCorvantaFonts();
        logo->setFont(corvantaIconFont(kGlyphSize));
        logo->setText(lucideGlyph(LucideIcons::store));
        QPalette pal = logo->palette();
        pal.setColor(QPalette::WindowText, CorvantaColors::color(CorvantaColors::indigo));
        logo->setPalette(pal);
        // The effect belongs to the label, so only the glyph is faded and the ring keeps its full
        // colour.
        auto* fade = new QGraphicsOpacityEffect(logo);
        fade->setOpacity(kGlyphOpacity);
        logo->setGraphicsEffect(fade);
    }
    column->addWidget(logo, 0, Qt::AlignHCenter);
    column->addSpacing(kSplashGap);
    auto* ring = new CorvantaProgressRing(kRingSize, kRingStroke, CorvantaColors::color(CorvantaColors::indigo), this);
    ring->setObjectName(QStringLiteral("splashProgress"));
    column->addWidget(ring, 0, Qt::AlignHCenter);
    column->addStretch(1);
}

void CorvantaSplashScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), CorvantaColors::color(CorvantaColors::splashBackground));
}
