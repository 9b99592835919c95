/*
 * Shows the sign-in page and fits it to the window. AuthWelcomeScreen keeps eight parts, among
 * them the brand row, the hero, the server banner and the sign-in card, and moves them between
 * frames: arrange() parks them in stash_, buildFrame() makes new scroll panes, placeParts() fills
 * their columns and updateSizes() scales the hero. In the two-pane arrangement the parts around
 * the card are built one per event loop turn after the first paint. The card's busyChanged signal
 * pauses the moving parts while a sign-in runs. The parts with translated text refresh it
 * themselves on a language change.
 */
#include "app/auth/auth_welcome_screen.h"

#include "app/auth/signup_screen.h"

#include "app/auth/auth_glass_card.h"
#include "app/auth/auth_tutorial_screen.h"
#include "app/auth/partners_carousel.h"
#include "app/kit/kit_card.h"
#include "app/kit/scroll_column.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_auth_background.h"
#include "app/widgets/adaptive/adaptive_page_shell.h"
#include "app/widgets/adaptive/adaptive_split_layout.h"
#include "app/widgets/auth/auth_form_controls.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/locale_dropdown.h"
#include "core/config/env_config.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <QCoreApplication>

namespace detail {
// Text drawn in the brand gradient, wrapped, with a line height and letter spacing.
class WelcomeGradientTitle : public QWidget {
public:
    explicit WelcomeGradientTitle(QWidget* parent) : QWidget(parent) {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        setObjectName(QStringLiteral("heroTitle"));
    }
    // Another text can wrap into another number of lines, so the layout has to ask for the height
    // again as well as repaint.
    void setText(const QString& t) {
        text_ = t;
        updateGeometry();
        update();
    }
    QString text() const { return text_; }
    // font_ serves both lines(), which measures, and paintEvent(), which draws, so the two agree
    // on where lines break. The letter spacing is set again here because the font is made anew.
    void setPixelSize(int px) {
        font_ = corvantaTitleFont(px, QFont::ExtraBold);
        font_.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
        setFont(font_);
        updateGeometry();
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    // Line count times line step, rounded up, plus 2 px of slack. With a 32 px font the step is
    // 35.84, so two lines give 71.68, then 72, then 74. An empty text has no lines and gives 2.
    int heightForWidth(int w) const override { return int(std::ceil(lines(w).size() * lineStep())) + 2; }
    QSize sizeHint() const override { return {320, heightForWidth(320)}; }
    QSize minimumSizeHint() const override { return {120, heightForWidth(120)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const QStringList ls = lines(width());
        QLinearGradient g(0, 0, width(), height());
        g.setColorAt(0, CorvantaRole::color(CorvantaRole::accent));
        g.setColorAt(0.55, CorvantaRole::color(CorvantaRole::accentAlt));
        g.setColorAt(1, CorvantaRole::color(CorvantaRole::consoleGradientSky));
        // drawText() paints with the pen, so the gradient goes in as the pen's brush. It spans the
        // whole widget, so the colours run on from one line to the next instead of starting over.
        p.setPen(QPen(QBrush(g), 1));
        p.setFont(font_);
        const QFontMetricsF fm(font_);
        const double step = lineStep();
        for (int i = 0; i < ls.size(); ++i) {
            // drawText() at a point takes the baseline, not the top. Half of the space left in the
            // line step goes above the glyphs, and the ascent leads from there down to the
            // baseline.
            const double y = i * step + (step - fm.height()) / 2 + fm.ascent();
            p.drawText(QPointF(0, y), ls[i]);
        }
    }

private:
    // QFont::pixelSize() is -1 for a font sized in points; the lower bound of 1 keeps the step
    // positive even then.
    double lineStep() const { return std::max<double>(font_.pixelSize() * 1.12, 1.0); }
    // Splits the text the way it will be drawn; both the height and the painting go through here.
    // Breaks fall between words, so a single word wider than the widget stays whole and runs over
    // the edge.
    QStringList lines(int width) const {
        QStringList out;
        if (text_.isEmpty() || width <= 0) return out;
        QTextLayout layout(text_, font_);
        QTextOption o;
        o.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(o);
        layout.beginLayout();
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            // The width has to be set before the line's start and length are read, as it decides
            // where the line ends. trimmed() then drops the space left at the break.
            line.setLineWidth(width);
            out << text_.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        return out;
    }
    QString text_;
    // The starting font lacks the tighter letter spacing, which setPixelSize() adds.
    QFont font_ = corvantaTitleFont(CorvantaFontSize::title1, QFont::ExtraBold);
};

// The hero's picture in place of a vector animation: a sales dashboard with
// live bars, a receipt and a confirmation badge, drifting gently while shown.
class WelcomeHeroIllustration : public QWidget {
public:
    explicit WelcomeHeroIllustration(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("heroIllustration"));
        // About 30 frames a second. With 0.035 added to the phase each time, a full swing of
        // sin(phase_) takes some 180 ticks, or close to six seconds. The timer is not started
        // here: showEvent() does that, so a picture that is not on screen costs nothing.
        timer_.setInterval(33);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            phase_ += 0.035;
            update();
        });
    }
    bool isAnimating() const { return timer_.isActive(); }
    // Still while a sign-in is under way (see PartnersCarousel::setHeld).
    void setHeld(bool held) {
        // The flag is stored even when the picture is hidden, so that showEvent() does not start
        // the timer during a hold. Released while hidden, the picture waits for its next showing.
        // phase_ is left alone, so the motion goes on from where it stopped.
        held_ = held;
        if (held) timer_.stop();
        else if (isVisible()) timer_.start();
    }

protected:
    void showEvent(QShowEvent*) override {
        if (!held_) timer_.start();
    }
    void hideEvent(QHideEvent*) override { timer_.stop(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        QPainterPath bg;
        bg.addRoundedRect(r, 20, 20);
        QLinearGradient bgG(r.topLeft(), r.bottomRight());
        bgG.setColorAt(0, CorvantaRole::color(CorvantaRole::accentSoft));
        bgG.setColorAt(1, CorvantaRole::color(CorvantaRole::statusInfoBg));
        p.fillPath(bg, bgG);
        // The orbs reach past the card's edges and are cut at its rounded outline. The clip stays
        // in force for the rest of the painting and is not moved by the translate and scale below.
        p.setClipPath(bg);
        // Soft orbs.
        p.setPen(Qt::NoPen);
        p.setBrush(CorvantaColors::withOpacity(CorvantaRole::accentAlt, 0.10));
        p.drawEllipse(QPointF(r.right() - r.width() * 0.12, r.top() + r.height() * 0.18), r.height() * 0.42, r.height() * 0.42);
        p.setBrush(CorvantaColors::withOpacity(CorvantaRole::consoleGradientSky, 0.10));
        p.drawEllipse(QPointF(r.left() + r.width() * 0.1, r.bottom()), r.height() * 0.38, r.height() * 0.38);

        // The scene is drawn in a fixed space of 300 by 190 units, scaled by the smaller ratio to
        // fit and then centred. In a widget of 220 by 240 px, r is 218 by 238, the scale is about
        // 0.73 and the scene takes 218 by 138 px, with the background filling the rest.
        const double s = std::min(r.width() / 300.0, r.height() / 190.0);
        const double w = 300 * s, h = 190 * s;
        p.translate(r.center().x() - w / 2, r.center().y() - h / 2);
        p.scale(s, s);
        // Two swings out of step, of 3 and 4 units. The dashboard takes half of the first, the
        // badge takes it reversed and the receipt takes the second, so the three do not move as
        // one block.
        const double bob = std::sin(phase_) * 3;
        const double bob2 = std::sin(phase_ + 1.7) * 4;

        // Dashboard card.
        const QRectF dash(18, 22 + bob * 0.5, 188, 146);
        shadowed(p, dash, 16);
        p.setBrush(CorvantaRole::color(CorvantaRole::borderSubtle));
        p.drawRoundedRect(QRectF(dash.left() + 14, dash.top() + 14, 64, 7), 3.5, 3.5);
        p.setBrush(CorvantaRole::color(CorvantaRole::surfaceSunken));
        p.drawRoundedRect(QRectF(dash.left() + 14, dash.top() + 27, 40, 6), 3, 3);
        // Figure.
        p.setPen(CorvantaRole::color(CorvantaRole::textPrimary));
        QFont fig = corvantaTitleFont(CorvantaFontSize::headline, QFont::ExtraBold);
        p.setFont(fig);
        p.drawText(QPointF(dash.left() + 120, dash.top() + 30), QStringLiteral("+24%"));
        p.setPen(Qt::NoPen);
        // Bars.
        const double baseY = dash.bottom() - 16;
        for (int i = 0; i < 7; ++i) {
            // amp swings between 0.2 and 0.9, and the shift of 0.9 per bar makes a wave run along
            // the row. The last factor grows from 0.6 to 0.96, so bars further right tend to be
            // taller. The height stays between about 29 units (first bar, lowest) and 70 (last
            // bar, highest), well inside the card's 146.
            const double amp = 0.55 + 0.35 * std::sin(phase_ * 1.4 + i * 0.9);
            const double bh = 22 + 56 * amp * (0.6 + i * 0.06);
            const QRectF bar(dash.left() + 16 + i * 24, baseY - bh, 14, bh);
            QLinearGradient bg2(bar.topLeft(), bar.bottomLeft());
            bg2.setColorAt(0, CorvantaRole::color(i == 5 ? CorvantaRole::accentAlt : CorvantaRole::accent));
            bg2.setColorAt(1, CorvantaColors::withOpacity(CorvantaRole::accent, 0.35));
            p.setBrush(bg2);
            p.drawRoundedRect(bar, 4, 4);
        }
        // Trend line.
        QPainterPath line;
        for (int i = 0; i < 7; ++i) {
            const double amp = 0.55 + 0.35 * std::sin(phase_ * 1.4 + i * 0.9);
            // Repeats the height formula of the bars, and the two must be changed together or the
            // line comes away from them. Each point sits over the middle of its bar (16 + 7 = 23
            // units in) and 10 units above its top.
            const QPointF pt(dash.left() + 23 + i * 24, baseY - (22 + 56 * amp * (0.6 + i * 0.06)) - 10);
            if (i == 0) line.moveTo(pt);
            else line.lineTo(pt);
        }
        p.setPen(QPen(CorvantaRole::color(CorvantaRole::consoleGradientSky), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(line);
        p.setPen(Qt::NoPen);

        // Receipt.
        const QRectF rec(196, 40 + bob2, 84, 112);
        shadowed(p, rec, 14);
        p.setBrush(CorvantaRole::color(CorvantaRole::catalogueEmerald));
        p.drawEllipse(QPointF(rec.center().x(), rec.top() + 22), 11, 11);
        p.setPen(QPen(CorvantaRole::color(CorvantaRole::textOnAccent), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(rec.center().x() - 5, rec.top() + 22);
        tick.lineTo(rec.center().x() - 1, rec.top() + 26);
        tick.lineTo(rec.center().x() + 6, rec.top() + 18);
        p.drawPath(tick);
        p.setPen(Qt::NoPen);
        p.setBrush(CorvantaRole::color(CorvantaRole::borderSubtle));
        // Even rows are 60 units wide and odd ones 44, like lines of print. The last one ends at
        // 44 + 33 + 5 = 82 units from the top, clear of the bar below, which starts at 92.
        for (int i = 0; i < 4; ++i)
            p.drawRoundedRect(QRectF(rec.left() + 12, rec.top() + 44 + i * 11, i % 2 ? 44 : 60, 5), 2.5, 2.5);
        p.setBrush(CorvantaRole::color(CorvantaRole::accent));
        p.drawRoundedRect(QRectF(rec.left() + 12, rec.bottom() - 20, 60, 8), 4, 4);

        // Secure badge.
        const double pulse = 0.5 + 0.5 * std::sin(phase_ * 2);
        const QPointF badge(200, 24 - bob);
        p.setBrush(CorvantaColors::withOpacity(CorvantaRole::accent, 0.12 + 0.10 * pulse));
        p.drawEllipse(badge, 18 + 3 * pulse, 18 + 3 * pulse);
        QLinearGradient bgd(badge - QPointF(14, 14), badge + QPointF(14, 14));
        bgd.setColorAt(0, CorvantaRole::color(CorvantaRole::accent));
        bgd.setColorAt(1, CorvantaRole::color(CorvantaRole::accentAlt));
        p.setBrush(bgd);
        p.drawEllipse(badge, 14, 14);
        p.setPen(CorvantaRole::color(CorvantaRole::textOnAccent));
        // The shield is a character of the icon font, so this font must be set before the text is
        // drawn.
        p.setFont(corvantaIconFont(14));
        p.drawText(QRectF(badge.x() - 14, badge.y() - 14, 28, 28), Qt::AlignCenter, lucideGlyph(LucideIcons::shieldCheck));
    }

private:
    // Fakes a soft shadow with four faint layers: the first is 3 units narrower on each side and
    // 1.5 lower, the last has the full width and lies 6 lower. Where they overlap the tint adds
    // up, so it fades outwards. The card's own surface then covers the middle. The painter is left
    // without a pen, which the shapes drawn next count on.
    static void shadowed(QPainter& p, const QRectF& r, double rad) {
        p.setPen(Qt::NoPen);
        for (int i = 1; i <= 4; ++i) {
            p.setBrush(CorvantaColors::withOpacity(CorvantaRole::accent, 0.04));
            p.drawRoundedRect(r.adjusted(4 - i, i * 1.5, i - 4, i * 1.5), rad, rad);
        }
        p.setBrush(CorvantaRole::color(CorvantaRole::surfaceCard));
        p.drawRoundedRect(r, rad, rad);
    }
    QTimer timer_;
    double phase_ = 0;
    bool held_ = false;
};
} // namespace detail

namespace {
// A glyph in a role's colour on a light tint of it.
KitIconTile* iconTile(char32_t glyph, int box, QRgb role, double tintOpacity, QWidget* parent) {
    // The tint is the role's own colour at low opacity, so glyph and background match for
    // whichever role is passed.
    auto* t = new KitIconTile(glyph, CorvantaRole::color(role), CorvantaColors::withOpacity(role, tintOpacity), box, parent);
    t->setFixedSize(box, box);
    return t;
}

// ---------------------------------------------------------------- brand header

class BrandHeader : public QWidget {
public:
    explicit BrandHeader(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("authBrandHeader"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(CorvantaSpace::mdPlus);
        auto* tile = new LogoTile(this);
        auto* names = new QVBoxLayout;
        names->setSpacing(CorvantaSpace::xxs);
        auto* nameRow = new QHBoxLayout;
        nameRow->setSpacing(CorvantaSpace::sm);
        auto* name = kitLabel(QStringLiteral("Corvanta"), corvantaTitleFont(CorvantaFontSize::heroTitle, QFont::ExtraBold),
                              CorvantaRole::color(CorvantaRole::textPrimary), this);
        nameRow->addWidget(name);
        nameRow->addWidget(new ProBadge(this), 0, Qt::AlignVCenter);
        nameRow->addStretch(1);
        tagline_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold),
                            CorvantaRole::color(CorvantaRole::textMuted), this);
        tagline_->setObjectName(QStringLiteral("authTagline"));
        tagline_->setWordWrap(true);
        names->addLayout(nameRow);
        names->addWidget(tagline_);
        row->addWidget(tile, 0, Qt::AlignTop);
        row->addLayout(names, 1);
        picker_ = new LocaleDropdown(this);
        picker_->setObjectName(QStringLiteral("localeDropdown"));
        row->addWidget(picker_, 0, Qt::AlignVCenter);
        // Both layouts are kept because place() moves the picker from one to the other.
        row_ = row;
        names_ = names;
        retranslate();
    }
    bool isNarrow() const { return narrow_; }
    QWidget* picker() const { return picker_; }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange) retranslate();
        QWidget::changeEvent(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        place();
    }
    void showEvent(QShowEvent* e) override {
        QWidget::showEvent(e);
        place();
    }

private:
    // On very narrow windows the picker goes under the tagline, so the row never
    // needs more than the window has.
    void place() {
        // Runs on each resize and showing, but moves the picker just when the 400 px limit is
        // crossed. narrow_ starts as false, which matches the constructor putting the picker in
        // the row; change one and the other must follow.
        const bool narrow = AdaptiveMetrics::of(this).width < 400;
        if (narrow == narrow_) return;
        narrow_ = narrow;
        // Taken out of both layouts without asking which one holds it, since removing a widget
        // that a layout does not have does nothing.
        row_->removeWidget(picker_);
        names_->removeWidget(picker_);
        if (narrow) {
            names_->addSpacing(0);
            names_->addWidget(picker_, 0, Qt::AlignLeft);
        } else {
            row_->addWidget(picker_, 0, Qt::AlignVCenter);
        }
    }
    class LogoTile : public QWidget {
    public:
        explicit LogoTile(QWidget* parent) : QWidget(parent) {
            // The extra 4 and 6 px are room for the shadow. The tile starts at (2, 1), and its
            // lowest shadow layer ends 1 + 4.8 = 5.8 px beyond the tile's own height, just within
            // the 6. A deeper shadow needs a larger widget or it is cut off.
            setFixedSize(CorvantaAuthMetrics::logoTile + 4, CorvantaAuthMetrics::logoTile + 6);
            logo_ = corvantaLogoPixmap(32, CorvantaRole::color(CorvantaRole::textOnAccent));
        }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            const QRectF r(2, 1, CorvantaAuthMetrics::logoTile, CorvantaAuthMetrics::logoTile);
            for (int i = 1; i <= 4; ++i) {
                QPainterPath s;
                s.addRoundedRect(r.adjusted(5 - i, i * 1.2, i - 5, i * 1.2), 16, 16);
                p.fillPath(s, CorvantaColors::withOpacity(CorvantaRole::accent, 0.07));
            }
            QPainterPath path;
            path.addRoundedRect(r, 16, 16);
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0, CorvantaRole::color(CorvantaRole::accent));
            g.setColorAt(1, CorvantaRole::color(CorvantaRole::accentAlt));
            p.fillPath(path, g);
            // The offset of 16 is half of the 32 px asked for in the constructor, which centres
            // the logo; the two numbers go together.
            p.drawPixmap(QPointF(r.center().x() - 16, r.center().y() - 16), logo_);
        }

    private:
        QPixmap logo_;
    };
    class ProBadge : public QWidget {
    public:
        explicit ProBadge(QWidget* parent) : QWidget(parent) { setFixedSize(36, 20); }

    protected:
        void paintEvent(QPaintEvent*) override {
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(QRectF(rect()), 7, 7);
            p.fillPath(path, authBrandGradient(QRectF(rect())));
            p.setPen(CorvantaRole::color(CorvantaRole::textOnAccent));
            QFont f = corvantaTitleFont(CorvantaFontSize::overline, QFont::ExtraBold);
            f.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
            p.setFont(f);
            p.drawText(rect(), Qt::AlignCenter, QStringLiteral("PRO"));
        }
    };
    void retranslate() {
        tagline_->setText(QCoreApplication::translate("AuthWelcomeScreen", "ERP · POS · Pilotage SaaS"));
    }
    QLabel* tagline_;
    LocaleDropdown* picker_;
    QHBoxLayout* row_;
    QVBoxLayout* names_;
    bool narrow_ = false;
};

// ---------------------------------------------------------------- trust chips

class TrustChipsRow : public QWidget {
public:
    explicit TrustChipsRow(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("authTrustChips"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(CorvantaSpace::sm);
        // The order here fixes the order of labels_, and retranslate() writes its texts by index,
        // so a chip that is added or moved needs the same change there.
        const struct {
            char32_t icon;
            QRgb color;
        } chips[3] = {{LucideIcons::shieldCheck, CorvantaRole::accent},
                      {LucideIcons::zap, CorvantaRole::consoleGradientSky},
                      {LucideIcons::monitorSmartphone, CorvantaRole::catalogueEmerald}};
        for (const auto& c : chips) {
            AuthSurface::Style st;
            st.radius = 16;
            st.fill = CorvantaRole::color(CorvantaRole::surfaceCard);
            st.padding = {CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::smPlus};
            st.border = CorvantaColors::withOpacity(CorvantaRole::borderSubtle, 0.9);
            auto* chip = new AuthSurface(st, this);
            chip->body()->setSpacing(CorvantaSpace::s);
            chip->body()->addWidget(iconTile(c.icon, 32, c.color, 0.12, chip), 0, Qt::AlignHCenter);
            auto* label = kitLabel({}, corvantaBodyFont(CorvantaFontSize::micro, QFont::Bold),
                                   CorvantaRole::color(CorvantaRole::textBody), chip);
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            chip->body()->addWidget(label);
            labels_ << label;
            // An equal stretch gives the chips the same share of the row, whatever the length of
            // their translated texts.
            row->addWidget(chip, 1);
        }
        retranslate();
    }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange) retranslate();
        QWidget::changeEvent(e);
    }

private:
    void retranslate() {
        labels_[0]->setText(QCoreApplication::translate("AuthWelcomeScreen", "Sécurisé"));
        labels_[1]->setText(QCoreApplication::translate("AuthWelcomeScreen", "Temps réel"));
        labels_[2]->setText(QCoreApplication::translate("AuthWelcomeScreen", "Desktop & Mobile"));
    }
    QList<QLabel*> labels_;
};

// ---------------------------------------------------------------- tappable cards

class TapCard : public CorvantaTapBox {
public:
    // decoration() is static because it is called for the base class's argument, before this
    // object is constructed.
    explicit TapCard(QWidget* parent) : CorvantaTapBox(decoration(), parent) {
        setCursor(Qt::PointingHandCursor);
        // Strong focus lets the card be reached with Tab as well as by a click;
        // placeTutorialInTabOrder() relies on this for the tutorial link.
        setFocusPolicy(Qt::StrongFocus);
        setTintColor(CorvantaColors::withOpacity(CorvantaRole::accent, 0.06));
    }
    static CorvantaDecoration decoration() {
        auto d = CorvantaDecoration::filled(CorvantaColors::withOpacity(CorvantaRole::surfaceCard, 0.92), 18);
        d.withBorder(CorvantaColors::withOpacity(CorvantaRole::borderSubtle, 0.9), 1);
        return d;
    }
};

class TutorialLink : public TapCard {
public:
    explicit TutorialLink(QWidget* parent) : TapCard(parent) {
        setObjectName(QStringLiteral("authTutorialLink"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
        row->setSpacing(CorvantaSpace::md);
        row->addWidget(iconTile(LucideIcons::circlePlay, 36, CorvantaRole::accent, 0.10, this));
        label_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::body, QFont::Bold), CorvantaRole::color(CorvantaRole::textPrimary),
                          this);
        label_->setWordWrap(true);
        row->addWidget(label_, 1);
        row->addWidget(corvantaIcon(LucideIcons::chevronRight, 18, CorvantaRole::color(CorvantaRole::textSubtle), this));
        retranslate();
        connect(this, &CorvantaTapBox::clicked, this, [this] { AuthTutorialScreen::open(this); });
    }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange) retranslate();
        QWidget::changeEvent(e);
    }

private:
    void retranslate() {
        label_->setText(QCoreApplication::translate("AuthWelcomeScreen", "Voir le tutoriel vidéo"));
    }
    QLabel* label_;
};

class SignupFooter : public TapCard {
public:
    explicit SignupFooter(QWidget* parent) : TapCard(parent) {
        setObjectName(QStringLiteral("authSignupFooter"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::mdPlus, CorvantaSpace::mdPlus, CorvantaSpace::mdPlus);
        row->setSpacing(CorvantaSpace::s);
        // One centred line of prompt and action; it wraps on narrow windows.
        text_ = new QLabel(this);
        text_->setObjectName(QStringLiteral("authSignupText"));
        text_->setFont(corvantaBodyFont(CorvantaFontSize::body, QFont::Medium));
        text_->setWordWrap(true);
        text_->setAlignment(Qt::AlignCenter);
        text_->setTextFormat(Qt::RichText);
        // Mouse events pass through the label to the card beneath, whose clicked signal opens the
        // sign-up page, so a click on the words counts like one beside them.
        text_->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text_, 1);
        retranslate();
        connect(this, &CorvantaTapBox::clicked, this, [this] {
            // The opener is looked up at each click, so one that is assigned later is used at
            // once. An empty function makes the click do nothing.
            if (auto& open = AuthWelcomeScreen::signupOpener()) open(this);
        });
    }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange) retranslate();
        QWidget::changeEvent(e);
    }

private:
    void retranslate() {
        // The prompt and the link are two messages; one space joins them in every language.
        const QString prompt = QCoreApplication::translate("AuthWelcomeScreen", "Pas encore de compte ?");
        const QString action = QCoreApplication::translate("AuthWelcomeScreen", "Créer un compte");
        // The label shows rich text, so the translated strings are escaped first. All five values
        // go into one arg() call, which fills them in a single pass: a percent sign in a
        // translation is not taken for a placeholder.
        text_->setText(QStringLiteral("<span style=\"color:%1\">%2</span> "
                                      "<span style=\"color:%3; font-weight:800\">%4</span>"
                                      "<span style=\"color:%3; font-family:lucide\">&nbsp;&nbsp;%5</span>")
                           .arg(CorvantaRole::css(CorvantaRole::textMuted), prompt.toHtmlEscaped(),
                                CorvantaRole::css(CorvantaRole::accent), action.toHtmlEscaped(),
                                lucideGlyph(LucideIcons::arrowRight)));
    }
    QLabel* text_;
};

// ---------------------------------------------------------------- server banner

class ApiHintBanner : public QWidget {
public:
    explicit ApiHintBanner(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("authApiBanner"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(CorvantaSpace::mdPlus, CorvantaSpace::smPlus, CorvantaSpace::mdPlus, CorvantaSpace::smPlus);
        row->setSpacing(CorvantaSpace::md);
        icon_ = new QLabel(this);
        icon_->setFixedSize(34, 34);
        icon_->setAlignment(Qt::AlignCenter);
        icon_->setFont(corvantaIconFont(17));
        auto* texts = new QVBoxLayout;
        texts->setSpacing(CorvantaSpace::xxs);
        title_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::label, QFont::Bold), CorvantaRole::color(CorvantaRole::textPrimary),
                          this);
        title_->setWordWrap(true);
        title_->setObjectName(QStringLiteral("authApiBannerTitle"));
        url_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption, QFont::Medium), CorvantaRole::color(CorvantaRole::textMuted),
                        this);
        url_->setObjectName(QStringLiteral("authApiBannerUrl"));
        // Lets the user select the address with the mouse and copy it.
        url_->setTextInteractionFlags(Qt::TextSelectableByMouse);
        url_->setWordWrap(true);
        texts->addWidget(title_);
        texts->addWidget(url_);
        row->addWidget(icon_, 0, Qt::AlignTop);
        row->addLayout(texts, 1);
        refresh();
    }
    bool isOnline() const { return online_; }
    // Reads the configured address afresh at construction, at each showing and on a language
    // change, so a server changed while the page was hidden shows when it comes back. online_ is
    // set first because the texts, the colours and paintEvent() depend on it.
    void refresh() {
        const QString url = EnvConfig::apiBaseUrl();
        online_ = AuthWelcomeScreen::isOnlineServer(url);
        title_->setText(online_ ? QCoreApplication::translate("AuthWelcomeScreen", "Serveur Corvanta en ligne — même API que l'app mobile")
                                : QCoreApplication::translate("AuthWelcomeScreen", "Serveur de développement"));
        url_->setText(url);
        const QRgb text = online_ ? CorvantaRole::statusSuccessFg : CorvantaRole::statusInfoFg;
        QPalette pal = title_->palette();
        pal.setColor(QPalette::WindowText, CorvantaRole::color(text));
        title_->setPalette(pal);
        icon_->setText(lucideGlyph(online_ ? LucideIcons::cloudCheck : LucideIcons::serverCog));
        icon_->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 10px; }")
                                 .arg(CorvantaRole::css(CorvantaColors::withOpacity(text, 0.12).rgba()), CorvantaRole::css(text)));
        // The frame and background are painted by this widget from online_. Changing the labels
        // does not repaint them, so this has to be asked for.
        update();
    }

protected:
    void showEvent(QShowEvent* e) override {
        refresh();
        QWidget::showEvent(e);
    }
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange) refresh();
        QWidget::changeEvent(e);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half pixel inset puts the 1 px border on pixel centres and wholly inside the widget.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        p.fillPath(path, CorvantaRole::color(online_ ? CorvantaRole::statusSuccessBg : CorvantaRole::statusInfoBg));
        p.setPen(QPen(CorvantaColors::color(online_ ? CorvantaAuthColors::successBorder : CorvantaAuthColors::infoBorder), 1));
        p.drawPath(path);
    }

private:
    QLabel* icon_;
    QLabel* title_;
    QLabel* url_;
    bool online_ = false;
};
} // namespace

// ---------------------------------------------------------------- hero panel

class AuthHeroPanel : public AuthSurface {
public:
    // Passes the hold on to the illustration, the one moving thing in the panel.
    void setAnimationHeld(bool held) { illustration_->setHeld(held); }
    explicit AuthHeroPanel(QWidget* parent) : AuthSurface(style(), parent) {
        setObjectName(QStringLiteral("authHeroPanel"));
        // Made in the holder the first configure() lays out, so that none is
        // moved (and styled again) to get there.
        holder_ = new QWidget(this);
        illustration_ = new detail::WelcomeHeroIllustration(holder_);
        title_ = new detail::WelcomeGradientTitle(holder_);
        subtitle_ = new CorvantaText({}, corvantaBodyFont(CorvantaFontSize::headline, QFont::Medium),
                                     CorvantaRole::color(CorvantaRole::textMuted), holder_);
        subtitle_->setObjectName(QStringLiteral("heroSubtitle"));
        subtitle_->setLineHeight(1.5);
        retranslate();
    }
    // Static for the same reason as TapCard::decoration(): its result is an argument to the base
    // constructor.
    static Style style() {
        Style s;
        s.fill = CorvantaColors::withOpacity(CorvantaRole::surfaceCard, 0.78);
        s.border = CorvantaColors::withOpacity(CorvantaRole::surfaceCard, 0.95);
        s.radius = CorvantaAuthMetrics::heroRadius;
        s.strip = true;
        s.padding = {CorvantaSpace::cardSide, CorvantaSpace::cardSide, CorvantaSpace::cardSide, CorvantaSpace::lgPlus};
        return s;
    }
    // metrics absent: the compact list, sized by the window width.
    void configure(std::optional<AdaptiveMetrics> metrics, bool sideBySide, double windowWidth) {
        // First picks the picture height, title size and gap, then rebuilds the layout if any
        // input to it changed. These starting values give way to one of the two branches below: by
        // breakpoint when metrics are given, by window width when not.
        double anim = 156, gap = 0;
        int title = 27;
        if (metrics) {
            switch (metrics->breakpoint) {
            case AdaptiveBreakpoint::compact: anim = 156, title = 27, gap = 0; break;
            case AdaptiveBreakpoint::medium: anim = 180, title = 28, gap = 20; break;
            case AdaptiveBreakpoint::expanded: anim = 240, title = 32, gap = 32; break;
            case AdaptiveBreakpoint::wide: anim = 280, title = 36, gap = 40; break;
            case AdaptiveBreakpoint::ultraWide: anim = 300, title = 38, gap = 48; break;
            }
            // From 960 px the picture goes beside the text even if the caller did not ask for it;
            // arrangementNow() uses the same limit for the two panes.
            sideBySide = sideBySide || metrics->width >= 960;
        } else {
            // A window of 350 px gets a picture 130 px high and a title of 25 px; at 390 px they
            // are 156 and 27.
            anim = windowWidth >= 360 ? 156 : 130;
            title = windowWidth >= 380 ? 27 : windowWidth >= 340 ? 25 : 23;
        }
        // Joins every value the layout below depends on, including the form column's width, from
        // which the picture's width comes. A new input to the layout must be added here too, or a
        // change in it goes unnoticed.
        const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                                .arg(sideBySide)
                                .arg(anim)
                                .arg(title)
                                .arg(gap)
                                .arg(metrics ? int(metrics->authFormColumnWidth()) : 0);
        // Resizing the window leads here over and over through updateSizes(), so an unchanged key
        // stops before anything is torn down.
        if (holder_->layout() && key == key_) return;
        key_ = key;
        sideBySide_ = sideBySide;
        animHeight_ = int(anim);
        titleSize_ = title;
        title_->setPixelSize(title);
        QWidget* holder = holder_;
        const bool first = !holder->layout();
        if (!first) {
            // Another arrangement: a holder of its own, as a layout cannot be changed into another.
            holder = new QWidget(this);
            // The three are moved to the new holder before the old one is deleted, because a
            // widget deletes its children with it.
            illustration_->setParent(holder);
            title_->setParent(holder);
            subtitle_->setParent(holder);
            body()->removeWidget(holder_);
            delete holder_;
            holder_ = holder;
        }
        if (sideBySide) {
            const double authCol = metrics ? metrics->authFormColumnWidth() : 400;
            // Just over half of the form column, kept between 200 and 320 px: a column of 400
            // gives 220, one of 300 would give 165 and is raised to 200.
            const int w = int(std::clamp(authCol * 0.55, 200.0, 320.0));
            illustration_->setFixedSize(w, animHeight_);
            auto* row = new QHBoxLayout(holder);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(int(gap));
            row->addWidget(illustration_, 0, Qt::AlignVCenter);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(0);
            texts->addStretch(1);
            texts->addWidget(title_);
            texts->addSpacing(CorvantaSpace::lg);
            texts->addWidget(subtitle_);
            texts->addStretch(1);
            row->addLayout(texts, 1);
        } else {
            // Undoes the fixed width that the side by side layout may have set, so that the
            // picture fills the column again. Without these two lines it would keep its old width
            // after the switch.
            illustration_->setMinimumWidth(0);
            illustration_->setMaximumWidth(QWIDGETSIZE_MAX);
            illustration_->setFixedHeight(animHeight_);
            auto* col = new QVBoxLayout(holder);
            col->setContentsMargins(0, 0, 0, 0);
            col->setSpacing(0);
            col->addWidget(illustration_);
            col->addSpacing(CorvantaSpace::lg);
            col->addWidget(title_);
            col->addSpacing(CorvantaSpace::mdPlus);
            col->addWidget(subtitle_);
        }
        // setParent() hides a widget, so after a move to a new holder each has to be shown again.
        illustration_->show();
        title_->show();
        subtitle_->show();
        body()->addWidget(holder);
    }
    int animationHeight() const { return animHeight_; }
    int titleSize() const { return titleSize_; }
    bool isSideBySide() const { return sideBySide_; }

protected:
    void changeEvent(QEvent* e) override {
        if (e->type() == QEvent::LanguageChange) retranslate();
        QWidget::changeEvent(e);
    }

private:
    void retranslate() {
        title_->setText(QCoreApplication::translate("AuthWelcomeScreen", "Connectez-vous à votre espace"));
        subtitle_->setText(QCoreApplication::translate("AuthWelcomeScreen", "Ventes, stocks et boutiques en temps réel — synchronisé avec le web."));
    }
    detail::WelcomeHeroIllustration* illustration_;
    detail::WelcomeGradientTitle* title_;
    CorvantaText* subtitle_;
    QWidget* holder_;
    // The key of the layout now in place, as made in configure(); empty until the first call.
    QString key_;
    int animHeight_ = 156;
    int titleSize_ = 27;
    bool sideBySide_ = false;
};

// ---------------------------------------------------------------- the page

std::function<void(QWidget*)>& AuthWelcomeScreen::signupOpener() {
    // A static local returned by reference: one opener for all instances, made on first use, which
    // a caller can replace by assigning to it.
    static std::function<void(QWidget*)> opener = [](QWidget* context) { SignupScreen::open(context); };
    return opener;
}

bool AuthWelcomeScreen::isOnlineServer(const QString& baseUrl) {
    // Goes by the address alone and contacts no server: the scheme must be https and the host that
    // of the default address. Port and path are not compared. The last check turns down an address
    // without a host, which would otherwise match a default that has none either.
    const QUrl url(baseUrl.trimmed());
    const QUrl own(EnvConfig::defaultApiBaseUrl());
    return url.isValid() && url.scheme().compare(QStringLiteral("https"), Qt::CaseInsensitive) == 0 &&
           url.host().compare(own.host(), Qt::CaseInsensitive) == 0 && !url.host().isEmpty();
}

AuthWelcomeScreen::AuthWelcomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("welcomeScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    host_ = new QWidget;
    auto* hostLayout = new QVBoxLayout(host_);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    hostLayout->setSpacing(0);
    root->addWidget(new AdaptiveAuthBackground(host_, this));
    // A hidden child of the page where parts wait when there is no pane for them. It keeps them
    // owned by the page and out of sight while arrange() swaps the frame.
    stash_ = new QWidget(this);
    stash_->hide();

    // Built in its place (the gate, at the window's size): the frame of the
    // arrangement first, then each part in the pane it shows in, so nothing
    // is moved and every part is styled once. Made elsewhere, the parts wait
    // aside and the first showing arranges them.
    if (parent) {
        resize(parent->size());
        buildFrame(arrangementNow());
    }
    // The parts lay text out in the bundled families: registered by now, or
    // being registered on another thread since the first frame, which the
    // frame's building above overlapped.
    registerCorvantaFonts();
    // Without a parent buildFrame() has not run, so there is no pane and the part starts in
    // stash_. The same fallback is used for the other parts.
    brand_ = new BrandHeader(brandPane_ ? brandPane_.data() : stash_);
    // In one column the parts around the card sit above and below it: built
    // with it, in reading order, so that nothing moves once the card is on
    // screen. Beside it they come in the turns after its first paint
    // (latePartsLater); made aside, once the first showing has arranged them.
    const bool oneColumn = parent && arrangement_ != Arrangement::split;
    // Stops short of the footer, which is built after the card further down. Qt's default tab
    // order follows the order of creation, so this keeps the footer behind the card's fields.
    if (oneColumn) buildLateParts(kFooterPart);
    banner_ = new ApiHintBanner(formPane_ ? formPane_.data() : stash_);
    card_ = new AuthGlassCard(formPane_ ? formPane_.data() : stash_);
    connect(card_, &AuthGlassCard::signedIn, this, &AuthWelcomeScreen::signedIn);
    // While the card waits on the service, only its own progress moves: the
    // page's animations would repaint much of the window every frame and
    // delay the answers' handling (and the page is about to be replaced).
    connect(card_, &AuthGlassCard::busyChanged, this, &AuthWelcomeScreen::holdAnimations);
    if (oneColumn) buildLateParts();
    if (parent) {
        // The order matters: configure() in updateSizes() and the gaps it adjusts in the compact
        // list need the parts to be in their columns. Beside the card there is no hero yet, and
        // updateSizes() returns at once.
        placeParts();
        updateSizes();
    } else {
        resize(1280, 720);
    }
}

bool AuthWelcomeScreen::event(QEvent* e) {
    // Just the first paint schedules the chain, and the flag is never cleared here; from then on
    // latePartsLater() schedules itself.
    if (e->type() == QEvent::Paint && !latePartsScheduled_) {
        latePartsScheduled_ = true;
        // After the frame that shows the card.
        QTimer::singleShot(0, this, &AuthWelcomeScreen::latePartsLater);
    }
    return QWidget::event(e);
}

// The next of the parts around the card, in the pane it shows in.
QWidget* AuthWelcomeScreen::buildLatePart() {
    QWidget* lead = leadPane_ ? leadPane_.data() : stash_;
    // The counter goes up before the part is made, so after the call the part's index is
    // lateBuilt_ - 1. The case numbers are also the indexes into the two tables of placeLatePart()
    // and must stay in step with them. Past the last part the result is null.
    switch (lateBuilt_++) {
    case 0: return hero_ = new AuthHeroPanel(lead);
    case 1: return chips_ = new TrustChipsRow(lead);
    case 2: return tutorial_ = new TutorialLink(lead);
    case 3: return carousel_ = new PartnersCarousel(lead);
    case kFooterPart: return footer_ = new SignupFooter(formPane_ ? formPane_.data() : stash_);
    }
    return nullptr;
}

void AuthWelcomeScreen::buildLateParts(int upTo) {
    while (lateBuilt_ < upTo) buildLatePart();
    // The tutorial link may just have been built, and a part made while a sign-in is running has
    // to start out held. In the constructor's first call card_ is still null, which counts as not
    // busy.
    placeTutorialInTabOrder();
    holdAnimations(card_ && card_->isBusy());
}

// One part a turn, each built in the hero's column and laid out there under
// those above it, so that the card answers keys between them.
void AuthWelcomeScreen::latePartsLater() {
    // In one column they were built with the card (arrange()).
    if (lateBuilt_ >= kLateParts || arrangement_ != Arrangement::split || !leadPane_) return;
    // Reached just in the two-pane arrangement with parts still to build. If the window became
    // narrower between two turns, arrange() has already built the rest and the chain ends at the
    // check above.
    QWidget* part = buildLatePart();
    placeLatePart(lateBuilt_ - 1);
    // The hero has no inner layout until configure() has run, and updateSizes() skipped it as long
    // as it did not exist.
    if (part == hero_) updateSizes();
    if (part == tutorial_) placeTutorialInTabOrder();
    holdAnimations(card_->isBusy());
    // A child added to a window that is already on screen stays hidden until it is shown.
    part->show();
    // Queues the next part behind whatever input is waiting. The chain ends when lateBuilt_
    // reaches kLateParts.
    QTimer::singleShot(0, this, &AuthWelcomeScreen::latePartsLater);
}

// Beside the card: the hero's column from the top, each part after the gap
// above it, and the footer under the card, each over the stretch that ends
// its column.
void AuthWelcomeScreen::placeLatePart(int index) {
    // Indexed like the list of parts below; the first has nothing above it and so no gap.
    static constexpr int gapAbove[kLateParts] = {0, CorvantaSpace::lg, CorvantaSpace::mdPlus, CorvantaSpace::lgPlus,
                                                 CorvantaSpace::mdPlus};
    const QList<QWidget*> parts = {hero_, chips_, tutorial_, carousel_, footer_};
    auto* column = static_cast<QVBoxLayout*>((index == kFooterPart ? formPane_ : leadPane_)->layout());
    // count() - 1 is the place just before the closing stretch, which placeParts() must have added
    // already. A column holding the stretch alone becomes hero, stretch; the next part first adds
    // its gap and then itself, giving hero, gap, chips, stretch.
    if (index > 0) column->insertSpacing(column->count() - 1, gapAbove[index]);
    column->insertWidget(column->count() - 1, parts[index]);
}

// Made after the card, the tutorial link still comes right after the
// language button, as in the page's reading order.
void AuthWelcomeScreen::placeTutorialInTabOrder() {
    // Called again whenever parts are built, and does nothing until the link exists.
    if (tutorial_) QWidget::setTabOrder(static_cast<BrandHeader*>(brand_)->picker(), tutorial_);
}

void AuthWelcomeScreen::holdAnimations(bool held) {
    // Either part may not be built yet. One that comes later gets the current state from the
    // holdAnimations() call that follows its building.
    if (carousel_) carousel_->setHeld(held);
    if (hero_) hero_->setAnimationHeld(held);
}

void AuthWelcomeScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    arrange();
}

void AuthWelcomeScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    arrange();
}

AuthWelcomeScreen::Arrangement AuthWelcomeScreen::arrangementNow() const {
    const AdaptiveMetrics m = AdaptiveMetrics::of(this);
    // Compact is decided by the breakpoint, the other two by width: a window that is not compact
    // gets one column at 800 px and two panes from 960 px.
    return m.breakpoint == AdaptiveBreakpoint::compact ? Arrangement::compact
           : m.width < 960                              ? Arrangement::column
                                                        : Arrangement::split;
}

void AuthWelcomeScreen::arrange(bool force) {
    const AdaptiveMetrics m = AdaptiveMetrics::of(this);
    const Arrangement a = arrangementNow();
    // A new breakpoint rebuilds the frame even when the arrangement stays the same, because
    // placeParts() picks the gap under the brand row by breakpoint. With neither changed, a resize
    // goes straight to updateSizes().
    if (force || !arranged_ || a != arrangement_ || m.breakpoint != breakpoint_) {
        // Moving a part into the hidden stash_ takes the focus from a field inside it, so the
        // focused widget is noted before the move and given the focus again once the parts are in
        // place.
        QWidget* focused = QApplication::focusWidget();
        for (QWidget* w : parts())
            if (w) w->setParent(stash_);
        // The old frame goes after the parts have left it, as deleting it would delete them too.
        delete container_;
        buildFrame(a);
        // One column shows everything from the start, so any part still waiting for its turn is
        // built now. In two panes the rest is left to latePartsLater().
        if (a != Arrangement::split) buildLateParts();
        placeParts();
        if (focused && isAncestorOf(focused)) focused->setFocus();
    }
    updateSizes();
}

void AuthWelcomeScreen::updateSizes() {
    // Not there yet while the two-pane page is still being completed; latePartsLater() calls again
    // as soon as the hero is built.
    if (!hero_) return;
    const AdaptiveMetrics m = AdaptiveMetrics::of(this);
    if (arrangement_ == Arrangement::compact) {
        hero_->configure(std::nullopt, false, m.width);
        if (auto* compactColumn = leadPane_ ? leadPane_->layout() : nullptr) {
            const int side = m.width > 400 ? 24 : 18;
            compactColumn->setContentsMargins(side, 18, side, 28);
            // The two gaps exist only between placeParts() and the next buildFrame(). A 350 px
            // window gets side margins of 18 and gaps of 16 and 18; at 410 px these are 24, 22 and
            // 24.
            if (compactGaps_.size() == 2) {
                compactGaps_[0]->changeSize(0, m.width >= 360 ? 22 : 16, QSizePolicy::Minimum, QSizePolicy::Fixed);
                compactGaps_[1]->changeSize(0, m.width >= 360 ? 24 : 18, QSizePolicy::Minimum, QSizePolicy::Fixed);
                // A layout does not notice changeSize() on a spacer, so without this the old gaps
                // would stay.
                compactColumn->invalidate();
            }
        }
        return;
    }
    hero_->configure(m, arrangement_ == Arrangement::split, m.width);
}

// An arrangement's frame, built in place: the scroll areas and panes the
// parts go in, each laid out in its column by placeParts().
void AuthWelcomeScreen::buildFrame(Arrangement a) {
    // The state is recorded first, since placeParts() and updateSizes() read it to know which
    // frame they are working on.
    arranged_ = true;
    arrangement_ = a;
    breakpoint_ = AdaptiveMetrics::of(this).breakpoint;
    // The spacers belong to the layout of the previous frame, so the pointers must not outlive it.
    compactGaps_.clear();
    if (a == Arrangement::compact) {
        auto* content = new QWidget;
        auto* scroll = new KitScrollColumn(content, host_);
        scroll->setObjectName(QStringLiteral("welcomeCompactList"));
        host_->layout()->addWidget(scroll);
        container_ = scroll;
        // All three panes are the same widget here, so the brand row scrolls away with the rest.
        brandPane_ = leadPane_ = formPane_ = content;
        // A layout made with a widget as its parent installs itself there, so it needs no
        // variable; placeParts() gets it back through layout().
        new QVBoxLayout(content);
        return;
    }
    auto* shell = new AdaptivePageShell(nullptr, std::nullopt, false, host_);
    shell->setObjectName(QStringLiteral("welcomePageShell"));
    auto* frame = new QWidget(shell);
    shell->adopt(frame);
    host_->layout()->addWidget(shell);
    container_ = shell;
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(0, CorvantaSpace::md, 0, 0);
    col->setSpacing(0);
    // The brand row goes into the frame itself, above the scroll area, and so stays put while the
    // content scrolls. This holds for one column and for two panes.
    brandPane_ = frame;
    if (a == Arrangement::column) {
        auto* content = new QWidget;
        auto* scroll = new KitScrollColumn(content, frame);
        scroll->setObjectName(QStringLiteral("welcomeColumn"));
        col->addWidget(scroll, 1);
        // One column holds both the hero's parts and the card, so the two panes are one widget.
        leadPane_ = formPane_ = content;
        new QVBoxLayout(content);
        return;
    }
    auto* split = new AdaptiveSplitLayout(std::nullopt, 1, frame);
    auto* left = new QWidget;
    auto* right = new QWidget;
    auto* leftScroll = new KitScrollColumn(left, split);
    leftScroll->setObjectName(QStringLiteral("welcomeLeftPane"));
    auto* rightScroll = new KitScrollColumn(right, split);
    rightScroll->setObjectName(QStringLiteral("welcomeFormPane"));
    split->setPanes(leftScroll, rightScroll);
    split->setObjectName(QStringLiteral("welcomeSplit"));
    split->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    col->addWidget(split, 1);
    // The left pane takes the hero's column and the right one the card, each in its own scroll
    // area.
    leadPane_ = left;
    formPane_ = right;
    new QVBoxLayout(left);
    new QVBoxLayout(right);
}

// The parts in the columns of the frame, in their order.
void AuthWelcomeScreen::placeParts() {
    // The cast is unchecked: it counts on buildFrame() having given each pane a QVBoxLayout.
    const auto column = [](QWidget* pane) { return static_cast<QVBoxLayout*>(pane->layout()); };
    if (arrangement_ == Arrangement::compact) {
        QVBoxLayout* col = column(leadPane_);
        col->setSpacing(0);
        auto* g1 = new QSpacerItem(0, 22, QSizePolicy::Minimum, QSizePolicy::Fixed);
        auto* g2 = new QSpacerItem(0, 24, QSizePolicy::Minimum, QSizePolicy::Fixed);
        // The layout owns the spacers once they are added; these pointers are kept so that
        // updateSizes() can resize them. The server banner has no place in this list and is hidden
        // at the end.
        compactGaps_ = {g1, g2};
        col->addWidget(brand_);
        col->addItem(g1);
        col->addWidget(hero_);
        col->addItem(g2);
        col->addWidget(chips_);
        col->addSpacing(CorvantaSpace::mdPlus);
        col->addWidget(tutorial_);
        col->addSpacing(CorvantaSpace::lgPlus);
        col->addWidget(card_);
        col->addSpacing(CorvantaSpace::lgPlus);
        col->addWidget(carousel_);
        col->addSpacing(CorvantaSpace::lg);
        col->addWidget(footer_);
        col->addStretch(1);
    } else {
        QVBoxLayout* frame = column(brandPane_);
        const bool medium = breakpoint_ == AdaptiveBreakpoint::medium;
        // Position 0, because buildFrame() has already put the scroll area or the split in this
        // column and the brand row belongs above it.
        frame->insertWidget(0, brand_);
        frame->insertSpacing(1, arrangement_ == Arrangement::column && medium ? CorvantaSpace::lgPlus : CorvantaSpace::xl);
        QVBoxLayout* lead = column(leadPane_);
        lead->setContentsMargins(0, 0, 0, CorvantaSpace::xl);
        lead->setSpacing(0);
        if (arrangement_ == Arrangement::column) {
            lead->addWidget(hero_);
            lead->addSpacing(CorvantaSpace::lg);
            lead->addWidget(chips_);
            lead->addSpacing(CorvantaSpace::mdPlus);
            lead->addWidget(tutorial_);
            lead->addSpacing(CorvantaSpace::mdPlus);
            lead->addWidget(banner_);
            lead->addSpacing(CorvantaSpace::mdPlus);
            lead->addWidget(card_);
            lead->addSpacing(CorvantaSpace::lgPlus);
            lead->addWidget(carousel_);
            lead->addSpacing(CorvantaSpace::lg);
            lead->addWidget(footer_);
            lead->addStretch(1);
        } else {
            // Has to come before the loop below, as placeLatePart() inserts in front of a column's
            // last item. The right column gets its stretch before the loop for the same reason.
            lead->addStretch(1);
            QVBoxLayout* form = column(formPane_);
            form->setContentsMargins(0, 0, 0, CorvantaSpace::xl);
            form->setSpacing(0);
            form->addWidget(banner_);
            form->addSpacing(CorvantaSpace::mdPlus);
            form->addWidget(card_);
            form->addStretch(1);
            // Places just the parts that exist: none when the page first opens in two panes, those
            // built so far when it is rearranged later.
            for (int i = 0; i < lateBuilt_; ++i) placeLatePart(i);
        }
    }
    // The move through stash_ hid the parts. The server banner is left out because its visibility
    // depends on the arrangement.
    for (QWidget* w : parts())
        if (w && w != banner_) w->show();
    banner_->setVisible(arrangement_ != Arrangement::compact);
}

QList<QWidget*> AuthWelcomeScreen::parts() const {
    // Entries can be null until the late parts are built, so callers check each one. A part
    // missing from this list would be deleted with the old frame in arrange().
    return {brand_, hero_, chips_, tutorial_, banner_, card_, carousel_, footer_};
}
