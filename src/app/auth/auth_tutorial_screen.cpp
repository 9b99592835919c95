#include "app/auth/auth_tutorial_screen.h"

#include "app/kit/page_stack.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/auth_form_controls.h"
#include "app/widgets/corvanta_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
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
        path.addRoundedRect(QRectF(rect()), 22, 22);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, CorvantaColors::color(CorvantaColors::indigo));
        g.setColorAt(0.65, CorvantaColors::color(CorvantaKitColors::violet));
        g.setColorAt(1, CorvantaColors::color(CorvantaKitColors::sky));
        p.fillPath(path, g);
        p.setClipPath(path);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 26));
        p.drawEllipse(QPointF(width() - 40, 10), 90, 90);
        p.drawEllipse(QPointF(width() - 150, height() + 30), 60, 60);
    }
};

} // namespace

AuthTutorialScreen::AuthTutorialScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("authTutorialScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorvantaColors::color(CorvantaColors::pageBackground));
    setPalette(pal);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    auto* bar = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), 0), this);
    bar->setFixedHeight(CorvantaAuthMetrics::appBarHeight);
    auto* br = new QHBoxLayout(bar);
    br->setContentsMargins(8, 0, 16, 0);
    br->setSpacing(8);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 20, CorvantaColors::color(CorvantaColors::ink), 40,
                                    Qt::transparent, 12, bar);
    back->setObjectName(QStringLiteral("tutorialBack"));
    appBarTitle_ = new QLabel(bar);
    appBarTitle_->setFont(corvantaTitleFont(19, QFont::ExtraBold));
    appBarTitle_->setStyleSheet(QStringLiteral("color: #0F172A;"));
    br->addWidget(back);
    br->addWidget(appBarTitle_, 1);
    root->addWidget(bar);
    auto* line = new QWidget(this);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #E2E8F0;"));
    root->addWidget(line);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    auto* page = new QWidget;
    auto* pr = new QHBoxLayout(page);
    pr->setContentsMargins(16, 20, 16, 28);
    auto* column = new QWidget(page);
    column->setMaximumWidth(720);
    pr->addStretch(1);
    pr->addWidget(column, 100, Qt::AlignTop);
    pr->addStretch(1);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* banner = new GradientBanner(column);
    auto* bl = new QHBoxLayout(banner);
    bl->setContentsMargins(20, 20, 20, 20);
    bl->setSpacing(16);
    auto* tile = new QLabel(banner);
    tile->setFixedSize(52, 52);
    tile->setAlignment(Qt::AlignCenter);
    tile->setFont(corvantaIconFont(24));
    tile->setText(lucideGlyph(LucideIcons::graduationCap));
    tile->setStyleSheet(QStringLiteral("QLabel { background: rgba(255,255,255,0.2); color: white; border-radius: 16px; }"));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(6);
    bannerTitle_ = new QLabel(banner);
    bannerTitle_->setFont(corvantaTitleFont(22, QFont::ExtraBold));
    bannerTitle_->setStyleSheet(QStringLiteral("color: white;"));
    bannerTitle_->setWordWrap(true);
    bannerText_ = authLabel({}, 14, QFont::Medium, Qt::white, banner);
    texts->addWidget(bannerTitle_);
    texts->addWidget(bannerText_);
    bl->addWidget(tile, 0, Qt::AlignTop);
    bl->addLayout(texts, 1);
    col->addWidget(banner);
    col->addSpacing(16);

    // The tutorial video card, the same one the help, support, settings and profile pages show.
    auto* card = new TutorialVideoSection(Tr3("AuthTutorialScreen", "Prise en main : POS, produits, stock et paramètres."),
                                          false, column);
    col->addWidget(card);
    col->addStretch(1);
    scroll->setWidget(page);
    root->addWidget(scroll, 1);

    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    retranslate();
}

AuthTutorialScreen* AuthTutorialScreen::open(QWidget* context, std::function<void()> onClosed) {
    auto* screen = new AuthTutorialScreen;
    PageStack::push(context, screen, std::move(onClosed));
    return screen;
}

void AuthTutorialScreen::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

void AuthTutorialScreen::retranslate() {
    appBarTitle_->setText(QCoreApplication::translate("AuthTutorialScreen", "Tutoriel"));
    bannerTitle_->setText(QCoreApplication::translate("AuthTutorialScreen", "Vidéo tutoriel Corvanta"));
    bannerText_->setText(QCoreApplication::translate("AuthTutorialScreen", "Découvrez Corvanta en quelques minutes : POS, produits, stock et paramètres."));
}
