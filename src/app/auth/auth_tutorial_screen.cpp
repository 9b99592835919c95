#include "app/auth/auth_tutorial_screen.h"

#include "app/kit/page_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/auth/auth_form_controls.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "core/config/env_config.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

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

// The video's picture: a painted thumbnail with a play button.
class VideoThumbnail : public QAbstractButton {
public:
    explicit VideoThumbnail(QWidget* parent) : QAbstractButton(parent) {
        setFixedHeight(200);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 18, 18);
        QLinearGradient g(rect().topLeft(), rect().bottomRight());
        g.setColorAt(0, QColor(0x1E, 0x1B, 0x4B));
        g.setColorAt(1, QColor(0x31, 0x2E, 0x81));
        p.fillPath(path, g);
        p.setClipPath(path);
        // A sketch of the application: a sidebar, cards and a chart.
        const QRectF screen = QRectF(rect()).adjusted(28, 24, -28, -24);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 20));
        p.drawRoundedRect(screen, 12, 12);
        p.setBrush(QColor(255, 255, 255, 30));
        p.drawRoundedRect(QRectF(screen.left() + 10, screen.top() + 10, 44, screen.height() - 20), 8, 8);
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(screen.left() + 66 + i * ((screen.width() - 80) / 3), screen.top() + 10,
                                     (screen.width() - 80) / 3 - 8, 34),
                              8, 8);
        QPainterPath chart;
        const double bx = screen.left() + 66, by = screen.bottom() - 14, bw = screen.width() - 80;
        chart.moveTo(bx, by - 20);
        const double ys[] = {26, 44, 36, 62, 54, 78, 70};
        for (int i = 0; i < 7; ++i) chart.lineTo(bx + bw * (i + 1) / 7.0, by - ys[i]);
        p.setPen(QPen(QColor(0x93, 0xC5, 0xFD), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(chart);
        const QPointF c = rect().center();
        const double rad = underMouse() ? 34 : 31;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 60));
        p.drawEllipse(c, rad + 10, rad + 10);
        p.setBrush(Qt::white);
        p.drawEllipse(c, rad, rad);
        QPainterPath tri;
        tri.moveTo(c.x() - 9, c.y() - 13);
        tri.lineTo(c.x() + 14, c.y());
        tri.lineTo(c.x() - 9, c.y() + 13);
        tri.closeSubpath();
        p.fillPath(tri, CorvantaColors::color(CorvantaColors::indigo));
    }
};
} // namespace

QString AuthTutorialScreen::tutorialVideoUrl() {
    if (auto configured = EnvConfig::read(QStringLiteral("TUTORIAL_VIDEO_URL"))) return *configured;
    return ApiService::baseUrl() + QStringLiteral("/tutoriel");
}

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

    // The tutorial video card.
    AuthSurface::Style cs;
    cs.radius = 22;
    cs.shadow = true;
    cs.padding = {16, 16, 16, 16};
    cs.border = CorvantaColors::color(CorvantaColors::line);
    auto* card = new AuthSurface(cs, column);
    card->setObjectName(QStringLiteral("tutorialVideoSection"));
    auto* cc = card->body();
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    auto* icon = new QLabel(card);
    icon->setFixedSize(40, 40);
    icon->setAlignment(Qt::AlignCenter);
    icon->setFont(corvantaIconFont(19));
    icon->setText(lucideGlyph(LucideIcons::circlePlay));
    icon->setStyleSheet(QStringLiteral("QLabel { background: #EEF2FF; color: #4F46E5; border-radius: 12px; }"));
    auto* ht = new QVBoxLayout;
    ht->setSpacing(2);
    videoTitle_ = new QLabel(card);
    videoTitle_->setFont(corvantaTitleFont(17, QFont::ExtraBold));
    videoTitle_->setStyleSheet(QStringLiteral("color: #0F172A;"));
    videoSubtitle_ = authLabel({}, 13, QFont::Medium, CorvantaColors::color(CorvantaColors::slate), card);
    ht->addWidget(videoTitle_);
    ht->addWidget(videoSubtitle_);
    head->addWidget(icon, 0, Qt::AlignTop);
    head->addLayout(ht, 1);
    cc->addLayout(head);
    cc->addSpacing(14);
    auto* thumb = new VideoThumbnail(card);
    thumb->setObjectName(QStringLiteral("tutorialPlay"));
    cc->addWidget(thumb);
    cc->addSpacing(10);
    playLabel_ = authLabel({}, 12, QFont::DemiBold, CorvantaColors::color(CorvantaColors::slate), card);
    playLabel_->setAlignment(Qt::AlignCenter);
    cc->addWidget(playLabel_);
    col->addWidget(card);
    col->addStretch(1);
    scroll->setWidget(page);
    root->addWidget(scroll, 1);

    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    connect(thumb, &QAbstractButton::clicked, this, [this] {
        if (QDesktopServices::openUrl(QUrl(tutorialVideoUrl()))) return;
        CorvantaSnackBar::show(this, AppLocalizations::text(u"Unable to open the tutorial video",
                                                            u"Impossible d'ouvrir la vidéo tutoriel",
                                                            u"Eğitim videosu açılamıyor"));
    });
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
    const auto& t = AppLocalizations::current();
    appBarTitle_->setText(t.pick(u"Tutorial", u"Tutoriel", u"öğretici"));
    bannerTitle_->setText(t.pick(u"Corvanta tutorial video", u"Vidéo tutoriel Corvanta", u"Corvanta eğitim videosu"));
    bannerText_->setText(t.pick(u"Get started in minutes: POS, products, stock and settings.",
                                u"Découvrez Corvanta en quelques minutes : POS, produits, stock et paramètres.",
                                u"Dakikalar içinde başlayın: POS, ürünler, stok ve ayarlar."));
    videoTitle_->setText(t.pick(u"Video tutorial", u"Tutoriel vidéo", u"Video eğitimi"));
    videoSubtitle_->setText(t.pick(u"Getting started: POS, products, inventory and settings.",
                                   u"Prise en main : POS, produits, stock et paramètres.",
                                   u"Başlarken: POS, ürünler, envanter ve ayarlar."));
    playLabel_->setText(t.pick(u"Opens in your browser", u"S'ouvre dans votre navigateur", u"Tarayıcınızda açılır"));
}
