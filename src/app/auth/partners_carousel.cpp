/*
 * Shows a strip of partner cards that scrolls by itself and can be dragged, wheeled or tapped.
 * PartnersCarousel owns the scroll offset and the two timers. PartnerStrip keeps no scroll
 * position of its own: it reads offset() to paint and to find the card under a point, and turns
 * pointer input into beginDrag(), dragTo() and endMovement() calls on its owner. The offset is
 * written in jumpTo(), which also requests the repaint. Scrolling begins through showEvent() and
 * initLoop(); after that paused_, held_ and visibility decide whether the tick timer runs. Logos
 * are decoded on a worker thread and become pixmaps during painting.
 */
#include "app/auth/partners_carousel.h"

#include "app/kit/kit_card.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/bundled_png.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QUrl>
#include <QVariantAnimation>
#include <QVBoxLayout>
#include <QThreadPool>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <QCoreApplication>

// Translated at each call, so a repaint after a language change picks up the new text. The context
// has to match the one in the QT_TRANSLATE_NOOP marks below, or the lookup falls back to the
// French source.
QString PartnerInfo::category() const { return QCoreApplication::translate("PartnersCarousel", categorySource); }

// Built on the first call and kept until the program exits, so references to its entries can be
// held across events.
const QList<PartnerInfo>& partnerList() {
    static const QList<PartnerInfo> list = [] {
        auto p = [](const char* name, const char* category, const char* slug) {
            // One slug yields both the logo's resource path and the link, so changing it also
            // means renaming the image. Slugs are read as Latin-1, while names go through
            // fromUtf8() to keep their accents.
            return PartnerInfo{QString::fromUtf8(name), category, QStringLiteral(":/images/partner_%1.png").arg(QLatin1String(slug)),
                               QStringLiteral("https://corvanta.com/partenaires/%1").arg(QLatin1String(slug))};
        };
        // The marks expose the labels to the translation tools without translating them here,
        // which would freeze the language of the first call in the static list.
        return QList<PartnerInfo>{
            p("Medika", QT_TRANSLATE_NOOP("PartnersCarousel", "Pharmacie"), "medika"),
            p("Alba", QT_TRANSLATE_NOOP("PartnersCarousel", "Boulangerie"), "alba"),
            p("Kora", QT_TRANSLATE_NOOP("PartnersCarousel", "Supérette"), "kora"),
            p("Noé Mode", QT_TRANSLATE_NOOP("PartnersCarousel", "Mode"), "noe-mode"),
            p("Sahel Vue", QT_TRANSLATE_NOOP("PartnersCarousel", "Opticien"), "sahel-vue"),
            p("Baobab", QT_TRANSLATE_NOOP("PartnersCarousel", "Café"), "baobab"),
            p("TechPoint", QT_TRANSLATE_NOOP("PartnersCarousel", "High-tech"), "techpoint"),
            p("Lunaflor", QT_TRANSLATE_NOOP("PartnersCarousel", "Fleuriste"), "lunaflor"),
            p("Teranga", QT_TRANSLATE_NOOP("PartnersCarousel", "Grossiste"), "teranga"),
            p("Indigo", QT_TRANSLATE_NOOP("PartnersCarousel", "Beauté"), "indigo"),
        };
    }();
    return list;
}

namespace {
constexpr double kInset = 12;
// kCard + kGap is the pitch from one card to the next. contentWidth() in the header spells the
// same layout out in numbers, so the two have to change together.
constexpr double kCard = CorvantaAuthMetrics::partnerCardWidth;
constexpr double kGap = CorvantaAuthMetrics::partnerGap;
// Room around the panel for its painted shadow: the widget's fixed height adds the vertical
// margins and cardRect() takes them off again.
constexpr int kShadowX = 0, kShadowTop = 1, kShadowBottom = 8;
} // namespace

// The strip itself: the cards are painted at the current offset, so the
// fractional steps of the automatic scroll stay smooth; only the cards in
// view are drawn.
class PartnerStrip : public QWidget {
public:
    explicit PartnerStrip(PartnersCarousel* owner) : QWidget(owner), owner_(owner) {
        setObjectName(QStringLiteral("partnersStrip"));
        setFixedHeight(CorvantaAuthMetrics::partnerStripHeight + kShadowTop + kShadowBottom);
        setCursor(Qt::OpenHandCursor);
        setMouseTracking(false);
        // The pressed look eases in and out (scale over 120 ms, colours over 180 ms).
        press_.setDuration(180);
        // One linear run from 0 to 1 drives both the shrinking and the colours; paintCard()
        // derives the shorter scale phase from it.
        press_.setStartValue(0.0);
        press_.setEndValue(1.0);
        QObject::connect(&press_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            pressT_ = v.toDouble();
            update();
        });
        // The logos are decoded on a worker from here on: decoded in the first
        // paint they cost the sign-in card's frame some 0.3 ms each.
        QStringList paths;
        for (const PartnerInfo& partner : partnerList()) paths << partner.logo;
        // Held by a shared_ptr because the thread pool takes a copyable function and a
        // packaged_task can only be moved. The task owns a copy of the paths and does not touch
        // this widget.
        auto decode = std::make_shared<std::packaged_task<QHash<QString, QImage>()>>([paths] {
            QHash<QString, QImage> images;
            for (const QString& path : paths) images.insert(path, bundledPng(path));
            return images;
        });
        // Shared because get() on a plain future works once, while logoFor() calls it for each
        // logo it has not cached yet.
        decoded_ = decode->get_future().share();
        QThreadPool::globalInstance()->start([decode] { (*decode)(); });
    }
    // Blocks until the worker has finished, so destroying the strip early can take as long as the
    // remaining decoding.
    ~PartnerStrip() override { decoded_.wait(); }
    QRectF cardRect() const { return QRectF(rect()).adjusted(kShadowX, kShadowTop, -kShadowX, -kShadowBottom); }
    double visibleWidth() const { return cardRect().width(); }
    // The partner card under a point, or -1.
    int itemAt(QPointF pos) const {
        const QRectF c = cardRect();
        if (!c.contains(pos)) return -1;
        const double x = pos.x() - c.left() + owner_->offset() - kInset;
        // Left of the first card. Without this test int() would truncate a small negative quotient
        // to 0 and report card 0.
        if (x < 0) return -1;
        // With cards 148 wide and gaps of 12 the pitch is 160: x = 330 gives card 2 with 10 left
        // over, a hit; x = 310 gives card 1 with 150 left over, which is beyond 148 and so in the
        // gap.
        const int i = int(x / (kCard + kGap));
        // 20 is the ten partners shown twice. The painting loop and contentWidth() rely on the
        // same count, so a longer list means changing it in these places too.
        if (i >= 20 || x - i * (kCard + kGap) > kCard) return -1;
        return i;
    }
    // The reverse of itemAt(): where card i lies at the current offset. The rectangle may be
    // wholly outside the strip.
    QRectF itemRect(int i) const {
        const QRectF c = cardRect();
        return QRectF(c.left() + kInset + i * (kCard + kGap) - owner_->offset(), c.top() + kInset, kCard,
                      c.height() - 2 * kInset);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF c = cardRect();
        const double rad = CorvantaAuthMetrics::partnerRadius;
        // Four faint layers add up to a soft shadow. They are inset by 9 to 6 pixels at the sides
        // and shifted down by 1.3 to 5.2, which fits in the 8 pixels kept below the panel.
        for (int i = 1; i <= 4; ++i) {
            QPainterPath s;
            s.addRoundedRect(c.adjusted(10 - i, i * 1.3, i - 10, i * 1.3), rad, rad);
            p.fillPath(s, CorvantaColors::withOpacity(CorvantaRole::textPrimary, 0.024));
        }
        QPainterPath shape;
        shape.addRoundedRect(c, rad, rad);
        const QRgb surface = CorvantaRole::surfaceCard;
        p.fillPath(shape, CorvantaRole::color(surface));
        p.save();
        p.setClipPath(shape);
        const auto& list = partnerList();
        for (int i = 0; i < 20; ++i) {
            const QRectF r = itemRect(i);
            if (r.right() < c.left() || r.left() > c.right()) continue;
            // pressT_ rises for the pressed card and falls for the one let go; the other cards are
            // drawn at rest.
            const double t = i == pressed_ ? pressT_ : (i == released_ ? pressT_ : 0.0);
            paintCard(p, r, list[i % list.size()], t);
        }
        // Edge fades: white at the edges, clear towards the centre; they take no input.
        const double f = CorvantaAuthMetrics::edgeFade;
        QLinearGradient left(c.left(), 0, c.left() + f, 0);
        left.setColorAt(0, CorvantaColors::withOpacity(surface, 0.95));
        left.setColorAt(1, CorvantaColors::withOpacity(surface, 0));
        p.fillRect(QRectF(c.left(), c.top(), f, c.height()), left);
        // Runs from the right edge inwards, so stop 0 is the opaque end on both sides.
        QLinearGradient right(c.right(), 0, c.right() - f, 0);
        right.setColorAt(0, CorvantaColors::withOpacity(surface, 0.95));
        right.setColorAt(1, CorvantaColors::withOpacity(surface, 0));
        p.fillRect(QRectF(c.right() - f, c.top(), f, c.height()), right);
        p.restore();
        // Drawn after restore(), since the clip would cut off the outer half of the line.
        p.setPen(QPen(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
        p.drawPath(shape);
    }

    // Linear blend of the four channels: t = 0 gives a, t = 1 gives b. Alpha is blended too
    // because the card colours are translucent.
    static QColor mix(QColor a, QColor b, double t) {
        return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                                a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
    }
    void paintCard(QPainter& p, QRectF r, const PartnerInfo& partner, double t) {
        // The arrow changes colour at the halfway point instead of blending.
        const bool pressed = t > 0.5;
        p.save();
        if (t > 0) {
            // The factor 1.5 ends the scaling at t = 2/3, which is 120 of the 180 ms. At t = 0.5
            // the card is at 1 - 0.04 * 0.75 = 0.97 of its size, and it stops at 0.96.
            const double scale = 1.0 - 0.04 * std::min(1.0, t * 1.5);
            const QPointF ctr = r.center();
            // Scaling happens around the card's centre; without the two translations the card
            // would also slide towards the widget's origin.
            p.translate(ctr);
            p.scale(scale, scale);
            p.translate(-ctr);
        }
        QPainterPath path;
        const double rad = CorvantaAuthMetrics::partnerCardRadius;
        // Half a pixel in, so the one-pixel border falls on whole pixels and stays inside r.
        path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), rad, rad);
        p.fillPath(path, mix(CorvantaColors::withOpacity(CorvantaAuthColors::partnerCardFill, 0.90),
                             CorvantaColors::withOpacity(CorvantaRole::accent, 0.08), t));
        p.setPen(QPen(mix(CorvantaColors::withOpacity(CorvantaRole::borderSubtle, 0.80),
                          CorvantaColors::withOpacity(CorvantaRole::accent, 0.35), t),
                      1));
        p.drawPath(path);
        const QRectF logo(r.left() + 10, r.center().y() - 20, 40, 40);
        // The reference points into logos_ and holds until another path is inserted, which does
        // not happen while this card is drawn.
        const QPixmap& px = logoFor(partner.logo);
        QPainterPath lp;
        lp.addRoundedRect(logo, 10, 10);
        if (!px.isNull()) {
            p.save();
            p.setClipPath(lp);
            p.drawPixmap(logo.toRect(), px);
            p.restore();
        } else {
            p.fillPath(lp, CorvantaRole::color(CorvantaRole::borderSubtle));
            p.setPen(CorvantaRole::color(CorvantaRole::textSubtle));
            p.setFont(corvantaIconFont(18));
            p.drawText(logo, Qt::AlignCenter, lucideGlyph(LucideIcons::store));
        }
        // On a card 148 wide the text starts at 10 + 40 + 8 = 58 and stops 20 before the right
        // edge, leaving 70 for the name and the category. The arrow's box begins 18 from that
        // edge.
        const double tx = logo.right() + 8, tw = r.right() - 20 - tx;
        const QFont nameFont = corvantaBodyFont(CorvantaFontSize::caption, QFont::Bold);
        const QFont catFont = corvantaBodyFont(CorvantaFontSize::micro, QFont::Medium);
        p.setFont(nameFont);
        p.setPen(CorvantaRole::color(CorvantaRole::textPrimary));
        p.drawText(QRectF(tx, r.center().y() - 17, tw, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(nameFont).elidedText(partner.name, Qt::ElideRight, int(tw)));
        p.setFont(catFont);
        p.setPen(CorvantaRole::color(CorvantaRole::textMuted));
        p.drawText(QRectF(tx, r.center().y() + 1, tw, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(catFont).elidedText(partner.category(), Qt::ElideRight, int(tw)));
        p.setFont(corvantaIconFont(12));
        p.setPen(CorvantaRole::color(pressed ? CorvantaRole::accent : CorvantaRole::textSubtle));
        p.drawText(QRectF(r.right() - 18, r.top(), 12, r.height()), Qt::AlignCenter, lucideGlyph(LucideIcons::arrowUpRight));
        p.restore();
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
        pressPos_ = e->position();
        // Drag positions are computed from this starting offset and not added up move by move, so
        // clamping at an end does not shift the strip against the pointer.
        pressOffset_ = owner_->offset();
        dragging_ = false;
        pressed_ = itemAt(e->position());
        // Both indexes read pressT_, so a card still easing back would light up again along with
        // the new one if it were not dropped here.
        released_ = -1;
        animatePress(true);
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton)) return;
        const double dx = e->position().x() - pressPos_.x();
        // Up to 4 pixels of movement still count as a tap. Beyond that the press becomes a drag,
        // the card eases back and automatic scrolling pauses.
        if (!dragging_ && std::abs(dx) > 4) {
            dragging_ = true;
            released_ = pressed_;
            pressed_ = -1;
            animatePress(false);
            setCursor(Qt::ClosedHandCursor);
            owner_->beginDrag();
        }
        // Pressed at x = 200 with offset 900 and moved to 170, dx is -30 and the offset becomes
        // 930: the cards follow the pointer to the left.
        if (dragging_) owner_->dragTo(pressOffset_ - dx);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton) return;
        // Saved because pressed_ is cleared before the tap is judged. After a drag it is already
        // -1.
        const int tapped = pressed_;
        released_ = pressed_;
        pressed_ = -1;
        animatePress(false);
        if (dragging_) {
            dragging_ = false;
            setCursor(Qt::OpenHandCursor);
            owner_->endMovement();
            return;
        }
        // The release must hit the card that was pressed; letting go over a gap or another card
        // opens nothing.
        if (tapped >= 0 && tapped == itemAt(e->position())) {
            const auto& list = partnerList();
            owner_->openPartner(list[tapped % list.size()]);
        }
    }
    void wheelEvent(QWheelEvent* e) override {
        // Trackpads scroll the strip sideways; the vertical wheel belongs to the page.
        const int dx = e->pixelDelta().x() ? e->pixelDelta().x() : e->angleDelta().x() / 2;
        // Ignoring the event passes it on to the parent, which is how a purely vertical wheel
        // scrolls the page.
        if (dx == 0) return e->ignore();
        // Each wheel event is a complete small drag, so it pauses the automatic scroll and
        // restarts the resume delay.
        owner_->beginDrag();
        owner_->dragTo(owner_->offset() - dx);
        owner_->endMovement();
        e->accept();
    }

private:
    // Runs press_ towards 1 or back towards 0; the valueChanged handler set in the constructor
    // copies the value to pressT_ and repaints.
    void animatePress(bool down) {
        press_.stop();
        press_.setDirection(down ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
        press_.setCurrentTime(down ? int(pressT_ * 180) : int(pressT_ * 180));
        press_.start();
    }
    const QPixmap& logoFor(const QString& path) {
        auto it = logos_.find(path);
        if (it == logos_.end()) {
            // get() waits if the worker is still busy, so a very early first paint can block here.
            const QHash<QString, QImage>& decoded = decoded_.get();
            const auto image = decoded.constFind(path);
            // QPixmap belongs to the GUI thread, which is why the worker delivers QImage and the
            // conversion happens here. A null result is cached as well, so a missing logo is not
            // looked up at every paint.
            it = logos_.insert(path, QPixmap::fromImage(image != decoded.constEnd() ? *image : bundledPng(path)));
        }
        return *it;
    }
    PartnersCarousel* owner_;
    QHash<QString, QPixmap> logos_;
    std::shared_future<QHash<QString, QImage>> decoded_;
    QPointF pressPos_;
    double pressOffset_ = 0;
    bool dragging_ = false;
    int pressed_ = -1;
    int released_ = -1; // the card easing back after a release
    QVariantAnimation press_;
    double pressT_ = 0;
};

namespace {
// The rounded hint beside the title. It takes over the label it is given, while the carousel keeps
// a pointer to it for changing the text.
class HintPill : public QWidget {
public:
    HintPill(QLabel* text, QWidget* parent) : QWidget(parent) {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(CorvantaSpace::sm, CorvantaSpace::xs, CorvantaSpace::smPlus, CorvantaSpace::xs);
        row->setSpacing(CorvantaSpace::xs);
        row->addWidget(corvantaIcon(LucideIcons::moveHorizontal, 12, CorvantaRole::color(CorvantaRole::textMuted), this));
        text->setParent(this);
        row->addWidget(text);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.fillPath(path, CorvantaRole::color(CorvantaRole::surfaceSunken));
    }
};
} // namespace

PartnersCarousel::PartnersCarousel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("partnersCarousel"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(CorvantaSpace::sm);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(CorvantaSpace::xs, 0, CorvantaSpace::xs, 0);
    header->setSpacing(CorvantaSpace::sm);
    auto* badge = new KitIconTile(LucideIcons::handshake, CorvantaRole::color(CorvantaRole::accent),
                                  CorvantaRole::color(CorvantaRole::accentSoft), 26, this);
    badge->setFixedSize(26, 26);
    title_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::body, QFont::ExtraBold),
                      CorvantaRole::color(CorvantaRole::textPrimary), this);
    title_->setObjectName(QStringLiteral("partnersTitle"));
    hint_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::overline, QFont::Bold), CorvantaRole::color(CorvantaRole::textMuted),
                     this);
    header->addWidget(badge);
    header->addWidget(title_, 1);
    header->addWidget(new HintPill(hint_, this));
    col->addLayout(header);
    strip_ = new PartnerStrip(this);
    col->addWidget(strip_);

    tick_.setInterval(CorvantaAuthMetrics::partnerTickMs);
    tick_.setTimerType(Qt::PreciseTimer);
    connect(&tick_, &QTimer::timeout, this, [this] {
        // Read at each tick because it depends on the strip's current width.
        const double h = halfExtent();
        if (!loopReady_ || paused_ || h <= 0) return;
        double next = offset_ + CorvantaAuthMetrics::partnerStep;
        // Usually endMovement() has already wrapped the offset at 1.85 h. This limit matters when
        // the strip has grown wider and h has shrunk below the current offset.
        if (next >= 2 * h) next -= h;
        jumpTo(next);
        // This also restarts resume_, so isResumePending() is true during normal scrolling as
        // well.
        endMovement();
    });
    resume_.setSingleShot(true);
    resume_.setInterval(CorvantaAuthMetrics::partnerResumeMs);
    connect(&resume_, &QTimer::timeout, this, [this] {
        paused_ = false;
        startAutoScroll();
    });
    // Comes last because it writes to the labels and repaints the strip, which must exist by then.
    retranslate();
}

QWidget* PartnersCarousel::strip() const { return strip_; }

// Zero when the strip is as wide as its content or wider; halfExtent() is then 0 too and the
// automatic scroll does not move.
double PartnersCarousel::maxExtent() const { return std::max(0.0, contentWidth() - strip_->visibleWidth()); }

void PartnersCarousel::retranslate() {
    title_->setText(QCoreApplication::translate("PartnersCarousel", "Écosystème partenaire"));
    hint_->setText(QCoreApplication::translate("PartnersCarousel", "Glissez"));
    strip_->update();
}

void PartnersCarousel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(e);
}

void PartnersCarousel::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The position and paused_ survive hiding. A strip hidden during a pause waits the full delay
    // again, as hideEvent() stopped resume_.
    if (loopReady_) {
        if (!paused_) startAutoScroll();
        else scheduleResumeAutoScroll();
        return;
    }
    initLoop();
}

void PartnersCarousel::hideEvent(QHideEvent* e) {
    // Nothing moves where nobody can see it.
    tick_.stop();
    resume_.stop();
    QWidget::hideEvent(e);
}

void PartnersCarousel::initLoop() {
    // One pending start is enough; showing the page repeatedly must not queue several.
    if (initPending_) return;
    initPending_ = true;
    // After the next frame, when the strip has its width.
    QTimer::singleShot(CorvantaAuthMetrics::partnerTickMs, this, [this] {
        initPending_ = false;
        // Hidden in the meantime: the next showEvent() starts over, as loopReady_ is still false.
        if (!isVisible()) return;
        const double h = halfExtent();
        // Tries again after another interval until there is something to scroll. initPending_ was
        // cleared above, otherwise the new call would return at once.
        if (strip_->width() <= 0 || h <= 0) return initLoop();
        // Starts in the middle of the range, leaving room to drag both ways.
        jumpTo(h);
        loopReady_ = true;
        startAutoScroll();
    });
}

// Kept apart from paused_: resume_ may run out during a hold and clear paused_, but
// startAutoScroll() refuses to tick until the hold ends.
void PartnersCarousel::setHeld(bool held) {
    if (held_ == held) return;
    held_ = held;
    if (held) {
        tick_.stop();
        return;
    }
    // If a user's pause is still running, resume_ starts the scroll later.
    if (loopReady_ && !paused_) startAutoScroll();
}

void PartnersCarousel::startAutoScroll() {
    if (!isVisible() || held_) return;
    tick_.start();
}

void PartnersCarousel::pauseAutoScroll() {
    paused_ = true;
    tick_.stop();
    // A delay left over from an earlier movement would otherwise restart the scroll in the middle
    // of a drag.
    resume_.stop();
}

void PartnersCarousel::scheduleResumeAutoScroll() {
    if (!isVisible()) return;
    resume_.start();
}

void PartnersCarousel::normalizeLoopPosition() {
    // Brings the offset back between 0.15 h and 1.85 h. For a strip 412 wide maxExtent() is 3212 -
    // 412 = 2800 and h is 1400, so the bounds are 210 and 2590: 50 becomes 1450 and 2600 becomes
    // 1200.
    const double h = halfExtent();
    if (h <= 0) return;
    double x = offset_;
    while (x < 0.15 * h) x += h;
    while (x > 1.85 * h) x -= h;
    if (std::abs(x - offset_) > 1) jumpTo(x);
}

void PartnersCarousel::jumpTo(double offset) {
    offset_ = offset;
    strip_->update();
}

void PartnersCarousel::beginDrag() { pauseAutoScroll(); }

// Stops at both ends without wrapping; the wrap waits for endMovement(), because the next move
// would undo it. std::clamp needs an upper bound of at least 0, which maxExtent() ensures.
void PartnersCarousel::dragTo(double offset) { jumpTo(std::clamp(offset, 0.0, maxExtent())); }

void PartnersCarousel::endMovement() {
    scheduleResumeAutoScroll();
    normalizeLoopPosition();
}

// Returns the opener itself, so assigning to it replaces it for all carousels in the process.
PartnersCarousel::UrlOpener& PartnersCarousel::urlOpener() {
    static UrlOpener opener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return opener;
}

void PartnersCarousel::openPartner(const PartnerInfo& partner) {
    // The opener may run foreign code that destroys this widget, so self is tested before
    // isVisible() is called.
    QPointer<PartnersCarousel> self(this);
    // An empty opener counts as a failure and leads to the message below.
    const bool opened = urlOpener() && urlOpener()(QUrl(partner.link));
    if (opened || !self || !isVisible()) return;
    CorvantaSnackBar::show(this, QCoreApplication::translate("PartnersCarousel", "Impossible d'ouvrir %1").arg(partner.name));
}
