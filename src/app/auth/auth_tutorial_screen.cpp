/*
 * Builds the tutorial page as one column: a top bar with a back button, a thin rule, then a
 * centred scrolling area holding a gradient banner and the video card. open() makes the page and
 * hands it to PageStack, and the back button pops it again. The constructor creates its three
 * labels empty and calls retranslate() at the end to fill them; changeEvent() calls it again when
 * the language changes.
 */
#include "app/auth/auth_tutorial_screen.h"

#include "app/kit/kit_card.h"
#include "app/kit/page_stack.h"
#include "app/kit/scroll_column.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
class GradientBanner : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), CorvantaShape::hero, CorvantaShape::hero);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, CorvantaRole::color(CorvantaRole::consoleGradientFrom));
        g.setColorAt(0.65, CorvantaRole::color(CorvantaRole::accentAlt));
        g.setColorAt(1, CorvantaRole::color(CorvantaRole::consoleGradientSky));
        p.fillPath(path, g);
        // The clip cuts both circles at the rounded outline, which they overrun. The first has its
        // centre 10 px below the top and a radius of 90, so it reaches 80 px above the banner; the
        // second has its centre 30 px under the bottom and a radius of 60, so just its upper 30 px
        // show.
        p.setClipPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(CorvantaColors::withOpacity(CorvantaRole::textOnAccent, 0.1));
        p.drawEllipse(QPointF(width() - 40, 10), 90, 90);
        p.drawEllipse(QPointF(width() - 150, height() + 30), 60, 60);
    }
};

} // namespace

AuthTutorialScreen::AuthTutorialScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("authTutorialScreen"));
    setAutoFillBackground(true);
    // With autoFillBackground on, this palette's Window colour fills the page. setPalette() sends
    // a PaletteChange event to changeEvent() before the labels exist, so the type check there must
    // stay.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorvantaRole::color(CorvantaRole::surfacePage));
    setPalette(pal);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* bar = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), 0), this);
    bar->setFixedHeight(CorvantaAuthMetrics::appBarHeight);
    auto* br = new QHBoxLayout(bar);
    br->setContentsMargins(CorvantaSpace::sm, 0, CorvantaSpace::lg, 0);
    br->setSpacing(CorvantaSpace::sm);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, CorvantaRole::color(CorvantaRole::textPrimary), 40,
                                    Qt::transparent, 12, bar);
    back->setObjectName(QStringLiteral("tutorialBack"));
    appBarTitle_ = kitLabel({}, corvantaTitleFont(CorvantaFontSize::figureStrong, QFont::ExtraBold),
                            CorvantaRole::color(CorvantaRole::textPrimary), bar);
    br->addWidget(back);
    br->addWidget(appBarTitle_, 1);
    root->addWidget(bar);
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    line->setStyleSheet(CorvantaStyle::themed(QStringLiteral("background: @borderSubtle;")));
    root->addWidget(line);

    auto* column = new QWidget;
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* banner = new GradientBanner(column);
    auto* bl = new QHBoxLayout(banner);
    bl->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
    bl->setSpacing(CorvantaSpace::lg);
    const QColor onAccent = CorvantaRole::color(CorvantaRole::textOnAccent);
    auto* tile = new KitIconTile(LucideIcons::graduationCap, onAccent,
                                 CorvantaColors::withOpacity(CorvantaRole::textOnAccent, 0.2), 52, banner);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(CorvantaSpace::s);
    bannerTitle_ = kitLabel({}, corvantaTitleFont(CorvantaFontSize::heroFigure, QFont::ExtraBold), onAccent, banner);
    bannerTitle_->setWordWrap(true);
    bannerText_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::body, QFont::Medium), onAccent, banner);
    bannerText_->setWordWrap(true);
    texts->addWidget(bannerTitle_);
    texts->addWidget(bannerText_);
    bl->addWidget(tile, 0, Qt::AlignTop);
    bl->addLayout(texts, 1);
    col->addWidget(banner);
    col->addSpacing(CorvantaSpace::lg);

    // The tutorial video card, the same one the help, support, settings and profile pages show.
    auto* card = new TutorialVideoSection(Tr3("AuthTutorialScreen", "Prise en main : POS, produits, stock et paramètres."),
                                          false, column);
    col->addWidget(card);
    col->addStretch(1);
    root->addWidget(KitScrollColumn::centred(column, 720, {CorvantaSpace::lg, CorvantaSpace::lgPlus, CorvantaSpace::lg,
                                                           CorvantaSpace::xl}, this),
                    1);

    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    // Comes after the labels are made, because it writes through all three pointers and they have
    // no initial value.
    retranslate();
}

// The page is made without a parent and goes to PageStack::push() together with onClosed, which is
// moved from and must not be used here afterwards. The default, an empty function, is passed on
// like any other.
AuthTutorialScreen* AuthTutorialScreen::open(QWidget* context, std::function<void()> onClosed) {
    auto* screen = new AuthTutorialScreen;
    PageStack::push(context, screen, std::move(onClosed));
    return screen;
}

void AuthTutorialScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

// Covers the three labels made in the constructor. The video card is not touched: it got its
// sentence there as a Tr3. A new plain label on this page needs its text set here, or it stays as
// it was when the language changes.
void AuthTutorialScreen::retranslate() {
    appBarTitle_->setText(QCoreApplication::translate("AuthTutorialScreen", "Tutoriel"));
    bannerTitle_->setText(QCoreApplication::translate("AuthTutorialScreen", "Vidéo tutoriel Corvanta"));
    bannerText_->setText(QCoreApplication::translate("AuthTutorialScreen", "Découvrez Corvanta en quelques minutes : POS, produits, stock et paramètres."));
}
