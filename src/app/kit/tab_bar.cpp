#include "app/kit/tab_bar.h"

#include "app/kit/bring_into_view.h"
#include "app/kit/kit_motion.h"
#include "app/kit/side_scroll.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVariantAnimation>
#include <cmath>

namespace {
using R = CorvantaRole;
constexpr int kPillHeight = 40;
constexpr int kPillIcon = 16;
constexpr int kPillSlideMs = 220;
// The chips' and the list's rows.
constexpr int kChipHeight = 36;
constexpr int kListRowHeight = 40;
constexpr int kTabIcon = 16;

// The chosen pill's gradient, under the pills; the bar moves it.
class KitPillHighlight : public QWidget {
public:
    explicit KitPillHighlight(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(CorvantaGradient::indigo().brushFor(r));
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
};

// One tab of the pills look: an icon and a text centred in a pill, white
// where the gradient lies under it, grey elsewhere.
class KitPillTab : public QPushButton {
public:
    KitPillTab(const QString& text, char32_t icon, const QWidget* highlight) : icon_(icon), highlight_(highlight) {
        setLabel(text);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(kPillHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFont(CorvantaType::font(TypeStyle::label));
    }
    void setLabel(const QString& text) {
        label_ = text;
        setText(corvantaLiteralText(text));
        updateGeometry();
        update();
    }
    void setSelected(bool) { update(); }
    QSize sizeHint() const override {
        const int w = fontMetrics().horizontalAdvance(label_) + (icon_ ? kPillIcon + CorvantaSpace::sm : 0) + 2 * CorvantaSpace::lg;
        return {w, kPillHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // How much of this pill the gradient covers: 1 once it has arrived.
        double covered = 0;
        if (highlight_ && highlight_->isVisible() && width() > 0)
            covered = qBound(0.0, double(highlight_->geometry().intersected(geometry()).width()) / width(), 1.0);
        const QColor off = R::color(R::textMuted), on = R::color(R::textOnAccent);
        const QColor ink = QColor::fromRgbF(off.redF() + (on.redF() - off.redF()) * covered,
                                            off.greenF() + (on.greenF() - off.greenF()) * covered,
                                            off.blueF() + (on.blueF() - off.blueF()) * covered);
        QFont f = font();
        f.setWeight(covered > 0.5 ? QFont::Bold : QFont::DemiBold);
        const QFontMetrics fm(f);
        const int iconW = icon_ ? kPillIcon + CorvantaSpace::sm : 0;
        const int textW = fm.horizontalAdvance(label_);
        int x = (width() - iconW - textW) / 2;
        p.setPen(ink);
        if (icon_) {
            p.setFont(corvantaIconFont(kPillIcon));
            p.drawText(QRect(x, 0, kPillIcon, height()), Qt::AlignCenter, lucideGlyph(icon_));
            x += iconW;
        }
        p.setFont(f);
        p.drawText(QRect(x, 0, textW + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    }

private:
    QString label_;
    char32_t icon_;
    const QWidget* highlight_;
};
} // namespace

KitTabBar::KitTabBar(const QString& name, QList<KitTab> tabs, QWidget* parent, Look look)
    : QWidget(parent), tabs_(std::move(tabs)), name_(name), look_(look) {
    setObjectName(name + QStringLiteral("Tabs"));
    setFocusPolicy(Qt::StrongFocus);
    // The buttons are made in the strip, which a scroll takes once the bar is
    // polished where it shows: a scroll area polishes its bars as it is made,
    // so one made with a bar built apart would be styled again once placed.
    auto* strip = new QWidget(this);
    row_ = new QBoxLayout(QBoxLayout::LeftToRight, strip);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(CorvantaSpace::xs);
    auto* column = new QHBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    placeStrip();
    addButtons();
    fitScroll();
    if (!tabs_.isEmpty()) setCurrent(0);
}

// The strip's scroll for the look: the chips and the list are exactly as tall
// as their tabs (plus the scroll bar while one shows), the tonal tabs and the
// pills keep the pills' height.
void KitTabBar::placeStrip() {
    if (!testAttribute(Qt::WA_WState_Polished)) return;
    QWidget* strip = row_->parentWidget();
    const bool own = look_ == Look::chips || look_ == Look::list;
    if (!scroll_ || own != bool(dynamic_cast<KitSideScroll*>(scroll_))) {
        if (scroll_) {
            scroll_->takeWidget();
            delete scroll_;
        }
        scroll_ = own ? new KitSideScroll(this) : new QScrollArea(this);
        // The bar is the one stop; its strip scrolls to the current tab.
        scroll_->setFocusPolicy(Qt::NoFocus);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(true);
        scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll_->viewport()->setAutoFillBackground(false);
        // Never narrower than its chips: the row scrolls instead of cutting them short.
        strip->setSizePolicy(look_ == Look::chips ? QSizePolicy::Minimum : QSizePolicy::Preferred, QSizePolicy::Preferred);
        scroll_->setWidget(strip);
        layout()->addWidget(scroll_);
    }
}

void KitTabBar::fitScroll() {
    placeStrip();
    const bool list = look_ == Look::list;
    row_->setDirection(list ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    row_->setSpacing(list ? CorvantaSpace::xxs : look_ == Look::chips ? CorvantaSpace::sm : CorvantaSpace::xs);
    // The list's rows lie in the card the bar paints.
    layout()->setContentsMargins(list ? QMargins(CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm) : QMargins());
    if (list) {
        setFixedWidth(listWidth);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }
    measure();
}

void KitTabBar::measure() {
    // Measuring polishes the tabs: with no scroll yet the bar is not polished
    // where it shows, and they would be styled there and again once placed.
    if (!scroll_) return;
    if (look_ == Look::chips || look_ == Look::list) static_cast<KitSideScroll*>(scroll_)->fit();
    else scroll_->setFixedHeight(qMax(row_->parentWidget()->sizeHint().height(), kPillHeight) + CorvantaSpace::sm);
}

bool KitTabBar::event(QEvent* e) {
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish && !scroll_) {
        // Placed: the strip, still unstyled, goes into its scroll.
        placeStrip();
        measure();
        if (look_ == Look::chips && current_ >= 0) kitBringIntoViewOnceLaidOut(buttons_[current_], scroll_);
    }
    return done;
}

void KitTabBar::addButtons() {
    if (look_ == Look::pills && !highlight_) {
        highlight_ = new KitPillHighlight(row_->parentWidget());
        highlight_->setObjectName(name_ + QStringLiteral("TabHighlight"));
        highlight_->lower();
        slide_ = new QVariantAnimation(this);
        slide_->setDuration(kPillSlideMs);
        slide_->setEasingCurve(QEasingCurve::OutCubic);
        slide_->setStartValue(0.0);
        slide_->setEndValue(1.0);
        connect(slide_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { placeHighlight(v.toDouble()); });
        connect(slide_, &QVariantAnimation::finished, this, [this] { placeHighlight(1); });
    }
    for (int i = 0; i < tabs_.size(); ++i) {
        QPushButton* b = nullptr;
        if (look_ == Look::pills) {
            b = new KitPillTab(tabs_[i].label.text(), tabs_[i].icon, highlight_);
            // The gradient follows its pill when the bar is laid out again.
            b->installEventFilter(this);
        } else if (look_ == Look::chips || look_ == Look::list) {
            b = new QPushButton(corvantaLiteralText(tabs_[i].label.text()), row_->parentWidget());
            b->setCursor(Qt::PointingHandCursor);
            b->setIconSize(QSize(kTabIcon, kTabIcon));
            b->setFixedHeight(look_ == Look::chips ? kChipHeight : kListRowHeight);
            if (look_ == Look::list) b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        } else {
            auto* c = new CorvantaButton(tabs_[i].label.text(), CorvantaButton::Look::ghost, R::color(R::accent), row_->parentWidget());
            if (tabs_[i].icon) c->setLeadingIcon(tabs_[i].icon, 16);
            c->setMetrics(38, CorvantaShape::control, 14, QFont::DemiBold);
            b = c;
        }
        b->setObjectName(name_ + QStringLiteral("Tab_") + tabs_[i].key);
        b->setFocusPolicy(Qt::NoFocus); // the bar takes the focus; arrows move between tabs
        connect(b, &QPushButton::clicked, this, [this, i] { setCurrent(i); });
        // Pills share the bar equally; tonal tabs are as wide as their texts.
        row_->addWidget(b, look_ == Look::pills ? 1 : 0);
        buttons_ << b;
    }
    if (look_ == Look::tonal || look_ == Look::chips) row_->addStretch(1);
}

void KitTabBar::setLook(Look look) {
    if (look == look_) return;
    look_ = look;
    while (QLayoutItem* item = row_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    buttons_.clear();
    placeStrip(); // a scroll of the new look's kind takes the strip while it is empty
    addButtons();
    fitScroll();
    restyle();
    moveHighlight(false);
    if (look_ == Look::chips && current_ >= 0 && scroll_) kitBringIntoViewOnceLaidOut(buttons_[current_], scroll_);
}

QString KitTabBar::currentKey() const { return current_ >= 0 && current_ < tabs_.size() ? tabs_[current_].key : QString(); }

void KitTabBar::setCurrent(int index) {
    if (index < 0 || index >= tabs_.size() || index == current_) return;
    const bool had = current_ >= 0;
    current_ = index;
    restyle();
    moveHighlight(had);
    // The chosen chip stays in sight on a narrow window.
    if (look_ == Look::chips && scroll_) kitBringIntoViewOnceLaidOut(buttons_[current_], scroll_);
    emit currentChanged(index);
}

void KitTabBar::moveHighlight(bool animated) {
    if (!highlight_) return;
    const bool pills = look_ == Look::pills && current_ >= 0 && current_ < buttons_.size();
    highlight_->setVisible(pills);
    if (!pills) return;
    slide_->stop();
    if (animated && KitMotion::enabled() && isVisible()) {
        // From wherever the gradient is now, also halfway through an earlier slide.
        slideFrom_ = highlight_->geometry();
        slide_->start();
    } else {
        placeHighlight(1);
    }
}

void KitTabBar::placeHighlight(double progress) {
    if (!highlight_ || current_ < 0 || current_ >= buttons_.size()) return;
    const QRect to = buttons_[current_]->geometry();
    const auto mix = [progress](int a, int b) { return int(std::lround(a + (b - a) * progress)); };
    const QRect from = progress >= 1 || slideFrom_.isEmpty() ? to : slideFrom_;
    highlight_->setGeometry(QRect(QPoint(mix(from.left(), to.left()), mix(from.top(), to.top())),
                                  QSize(mix(from.width(), to.width()), mix(from.height(), to.height()))));
    for (QPushButton* b : buttons_) b->update();
}

bool KitTabBar::eventFilter(QObject* watched, QEvent* e) {
    if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && highlight_ && slide_->state() != QAbstractAnimation::Running &&
        current_ >= 0 && current_ < buttons_.size() && watched == buttons_[current_])
        placeHighlight(1);
    return QWidget::eventFilter(watched, e);
}

void KitTabBar::restyle() {
    for (int i = 0; i < buttons_.size(); ++i) {
        if (auto* c = qobject_cast<CorvantaButton*>(buttons_[i])) c->setLook(i == current_ ? CorvantaButton::Look::tonal : CorvantaButton::Look::ghost);
        else if (look_ == Look::pills) static_cast<KitPillTab*>(buttons_[i])->setSelected(i == current_);
        else styleTab(i);
        buttons_[i]->setProperty("selected", i == current_);
        buttons_[i]->setAccessibleName(tabs_[i].label.text());
    }
}

void KitTabBar::styleTab(int i) {
    QPushButton* b = buttons_[i];
    const bool on = i == current_;
    const bool chips = look_ == Look::chips;
    QColor ink, fill, border, hover;
    QFont::Weight weight;
    if (chips) {
        ink = R::color(on ? R::textOnAccent : R::textBody);
        fill = R::color(on ? R::accent : R::surfaceCard);
        border = on ? fill : R::color(R::borderSubtle);
        hover = on ? fill : R::color(R::surfaceHover);
        weight = QFont::Bold;
    } else {
        ink = R::color(on ? R::accent : R::textBody);
        fill = on ? corvantaAlpha(R::accent, 0.10) : QColor(Qt::transparent);
        border = QColor(Qt::transparent); // a border of the tint would darken its edge
        hover = on ? fill : R::color(R::surfaceHover);
        weight = on ? QFont::ExtraBold : QFont::Medium;
    }
    b->setFont(corvantaBodyFont(CorvantaFontSize::body, weight));
    b->setIcon(tabs_[i].icon ? corvantaButtonIcon(tabs_[i].icon, kTabIcon, ink) : QIcon());
    const int radius = chips ? kChipHeight / 2 : CorvantaKitRadii::chip;
    const QString sheet = QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: %4px; font-weight: %5; "
                                    "padding: 0px %6px; text-align: %7; }"
                                    "QPushButton:hover { background: %8; }")
                         .arg(R::css(fill.rgba()), R::css(ink.rgba()), R::css(border.rgba()))
                         .arg(radius)
                         .arg(int(weight)) // Qt's weights are the style sheet's
                         .arg(chips ? CorvantaSpace::mdPlus : CorvantaSpace::md)
                         .arg(chips ? QStringLiteral("center") : QStringLiteral("left"))
                         .arg(R::css(hover.rgba()));
    // The same sheet again would still style the tab anew: only a tab whose look changed is.
    if (b->styleSheet() != sheet) b->setStyleSheet(sheet);
}

void KitTabBar::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (look_ != Look::list) return;
    // The list's card.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(R::color(R::borderSubtle), 1));
    p.setBrush(R::color(R::surfaceCard));
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(r, CorvantaShape::card, CorvantaShape::card);
}

void KitTabBar::keyPressEvent(QKeyEvent* e) {
    const bool list = look_ == Look::list;
    const int back = list ? Qt::Key_Up : Qt::Key_Left, forth = list ? Qt::Key_Down : Qt::Key_Right;
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right || e->key() == back || e->key() == forth) {
        const bool next = e->key() == forth || e->key() == Qt::Key_Right;
        setCurrent(qBound(0, current_ + (next ? 1 : -1), int(tabs_.size()) - 1));
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void KitTabBar::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        for (int i = 0; i < buttons_.size(); ++i) {
            if (auto* c = qobject_cast<CorvantaButton*>(buttons_[i])) c->setText(tabs_[i].label.text());
            else if (look_ == Look::pills) static_cast<KitPillTab*>(buttons_[i])->setLabel(tabs_[i].label.text());
            else buttons_[i]->setText(corvantaLiteralText(tabs_[i].label.text()));
        }
    QWidget::changeEvent(e);
}
