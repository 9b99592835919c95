/*
 * Shows a card with a tutorial picture and a button, and opens the video outside the application.
 * A click on either one runs play(), which has CorvantaTutorial open the watch address, or the
 * embed address as a fallback, through two replaceable functions. The addresses are read from the
 * configuration at each call, with built-in defaults. The widgets are first made without text:
 * retranslate() fills them at the end of construction and again on a language change.
 */
#include "app/pages/help/tutorial_video_section.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "core/config/env_config.h"

#include <QDesktopServices>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QCoreApplication>

namespace {

// The dark picture with its play button and caption: the thumbnail comes from
// the video site, which this client does not load from, so the placeholder
// stands in for it.
class TutorialThumbnail : public CorvantaTapBox {
public:
    TutorialThumbnail(int height, QWidget* parent)
        : CorvantaTapBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::slate900), 14), parent) {
        setFixedHeight(height);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    // Written by retranslate() and read by paintEvent(). It is a plain field, so a new value shows
    // only after an update().
    QString caption;

protected:
    void paintEvent(QPaintEvent* e) override {
        CorvantaTapBox::paintEvent(e);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The shade grows from alpha 20 at the top to 140 at the bottom, where the white caption
        // is drawn. It uses the same 14-pixel corners as the box below it.
        QLinearGradient shade(rect().topLeft(), rect().bottomLeft());
        shade.setColorAt(0, CorvantaPalette::withAlpha(CorvantaPalette::black, 20));
        shade.setColorAt(1, CorvantaPalette::withAlpha(CorvantaPalette::black, 140));
        p.fillPath(corvantaRoundedPath(rect(), CorvantaCorners::all(14)), shade);
        p.setPen(CorvantaPalette::withAlpha(CorvantaPalette::white, 40));
        p.setFont(corvantaIconFont(72));
        // Taking 30 pixels off the bottom moves the centre of the text area up by 15, so the icon
        // sits a little above the play button painted over it.
        p.drawText(rect().adjusted(0, 0, 0, -30), Qt::AlignCenter, QString::fromUcs4(&LucideIcons::film, 1));
        const QPointF c = rect().center();
        p.setPen(Qt::NoPen);
        p.setBrush(CorvantaPalette::color(CorvantaPalette::materialRed600));
        p.drawEllipse(c, 32, 32);
        p.setBrush(CorvantaPalette::color(CorvantaPalette::white));
        // The triangle runs from 9 pixels left of the centre to 14 right, and 13 up and down. Its
        // farthest corners are about 16 pixels out, inside the circle of radius 32.
        const QPolygonF arrow{{c.x() - 9, c.y() - 13}, {c.x() - 9, c.y() + 13}, {c.x() + 14, c.y()}};
        p.drawPolygon(arrow);
        // The pen was switched off for the shapes, and text is drawn with the pen: without this
        // line the caption would not appear.
        p.setPen(CorvantaPalette::color(CorvantaPalette::white));
        p.setFont(corvantaBodyFont(CorvantaFontSize::label, QFont::Bold));
        p.drawText(rect().adjusted(12, 0, -12, -12), Qt::AlignHCenter | Qt::AlignBottom, caption);
    }
};

} // namespace

CorvantaTutorial::Platform& CorvantaTutorial::platform() {
    // Made at the first call and handed out by reference, so a replaced function stays in place
    // for later calls. The default canOpen looks only at the address itself and does not ask the
    // system.
    static Platform p{[](const QUrl& url) { return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http"); },
                      [](const QUrl& url) { return QDesktopServices::openUrl(url); }};
    return p;
}

QUrl CorvantaTutorial::watchUrl() {
    return QUrl(EnvConfig::read(QStringLiteral("TUTORIAL_VIDEO_URL")).value_or(QStringLiteral("https://www.youtube.com/watch?v=corvanta-tour")));
}

QUrl CorvantaTutorial::embedUrl() {
    return QUrl(EnvConfig::read(QStringLiteral("TUTORIAL_VIDEO_EMBED_URL")).value_or(QStringLiteral("https://www.youtube.com/embed/corvanta-tour")));
}

bool CorvantaTutorial::openVideo() {
    QUrl url = watchUrl();
    // An empty canOpen counts as a refusal. With the default one, a watch address with the scheme
    // ftp is refused and the embed address takes its place, without a check of its own.
    if (!(platform().canOpen && platform().canOpen(url))) url = embedUrl();
    // Calling an empty std::function would throw, so an empty openExternal gives false, which
    // play() reports as a failure.
    return platform().openExternal && platform().openExternal(url);
}

TutorialVideoSection::TutorialVideoSection(const Tr3& subtitle, bool compact, QWidget* parent)
    : QWidget(parent), subtitle_(subtitle), compact_(compact) {
    setObjectName(QStringLiteral("tutorialVideoSection"));
    auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 20)
                                     .withBorder(QColor::fromRgba(CorvantaColors::line), 1)
                                     .withShadow(CorvantaPalette::withAlpha(CorvantaPalette::slate900, 18), 16, 4),
                                 this);
    auto* tile = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(CorvantaColors::indigo, 0.12), 12), card);
    tile->setFixedSize(40, 40);
    attachLayout(tile, columnLayout({layoutItem(corvantaIcon(LucideIcons::circlePlay, 20, QColor::fromRgba(CorvantaColors::indigo), tile), 0, Qt::AlignCenter)}));
    label_ = new CorvantaText({}, corvantaBodyFont(CorvantaFontSize::overline, QFont::Bold), QColor::fromRgba(CorvantaColors::indigo), card);
    title_ = new CorvantaText({}, corvantaTitleFont(compact ? CorvantaFontSize::headline : CorvantaFontSize::title3), QColor::fromRgba(CorvantaColors::ink), card);
    auto* texts = columnLayout({label_, title_}, 2);
    // The compact form leaves subtitleText_ null, which retranslate() tests before using it.
    if (!compact) {
        subtitleText_ = new CorvantaText({}, corvantaBodyFont(CorvantaFontSize::caption), QColor::fromRgba(CorvantaColors::slate), card);
        texts->addWidget(subtitleText_);
    }
    auto* thumb = new TutorialThumbnail(compact ? 180 : 200, card);
    thumb->setObjectName(QStringLiteral("tutorialVideoThumbnail"));
    watch_ = new CorvantaButton({}, CorvantaButton::Look::filled, QColor::fromRgba(CorvantaColors::indigo), card);
    watch_->setObjectName(QStringLiteral("tutorialVideoWatch"));
    watch_->setLeadingIcon(LucideIcons::play);
    watch_->setMetrics(46, 14);
    const int m = compact ? 14 : 16;
    attachLayout(card, columnLayout({rowLayout({layoutItem(tile, 0, Qt::AlignTop), LayoutItem(texts, 1)}, 12), thumb, watch_}, 12,
                                    {m, m, m, m}));
    attachLayout(this, columnLayout({card}));
    connect(thumb, &CorvantaTapBox::clicked, this, [this] { play(); });
    connect(watch_, &QPushButton::clicked, this, [this] { play(); });
    // Must be set before retranslate(), which writes the caption through this pointer.
    thumb_ = thumb;
    retranslate();
}

void TutorialVideoSection::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

// Needs label_, title_, thumb_ and watch_ to be set: the class gives them no initial value. The
// cast below holds because the constructor puts nothing but a TutorialThumbnail in thumb_.
void TutorialVideoSection::retranslate() {
    label_->setText(QCoreApplication::translate("TutorialVideoSection", "TUTORIEL"));
    title_->setText(QCoreApplication::translate("TutorialVideoSection", "Vidéo tutoriel Corvanta"));
    if (subtitleText_) subtitleText_->setText(subtitle_.text());
    const QString caption = QCoreApplication::translate("TutorialVideoSection", "Appuyez pour lire sur YouTube");
    // The thumbnail paints its caption: a screen reader hears it through the name.
    static_cast<TutorialThumbnail*>(thumb_)->caption = caption;
    thumb_->setAccessibleName(caption);
    thumb_->update();
    watch_->setText(QCoreApplication::translate("TutorialVideoSection", "Lire le tutoriel"));
}

void TutorialVideoSection::play() {
    if (CorvantaTutorial::openVideo()) return;
    CorvantaSnackBar::show(this, QCoreApplication::translate("TutorialVideoSection", "Impossible d'ouvrir la vidéo tutoriel"));
}
