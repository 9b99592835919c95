#include "app/kit/tab_bar.h"

#include "app/kit/kit_motion.h"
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

KitTabBar::KitTabBar(const QString& name, QList<KitTab> tabs, QWidget* parent)
    : QWidget(parent), tabs_(std::move(tabs)), name_(name) {
    setObjectName(name + QStringLiteral("Tabs"));
    setFocusPolicy(Qt::StrongFocus);
    auto* strip = new QWidget;
    row_ = new QHBoxLayout(strip);
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(CorvantaSpace::xs);
    addButtons();
    auto* scroll = new QScrollArea;
    // The bar is the one stop; its strip scrolls to the current tab.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(strip);
    scroll->setFixedHeight(qMax(strip->sizeHint().height(), kPillHeight) + CorvantaSpace::sm);
    auto* column = new QHBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);
    if (!tabs_.isEmpty()) setCurrent(0);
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
        } else {
            auto* c = new CorvantaButton(tabs_[i].label.text(), CorvantaButton::Look::ghost, R::color(R::accent));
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
    if (look_ == Look::tonal) row_->addStretch(1);
}

void KitTabBar::setLook(Look look) {
    if (look == look_) return;
    look_ = look;
    while (QLayoutItem* item = row_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    buttons_.clear();
    addButtons();
    restyle();
    moveHighlight(false);
}

QString KitTabBar::currentKey() const { return current_ >= 0 && current_ < tabs_.size() ? tabs_[current_].key : QString(); }

void KitTabBar::setCurrent(int index) {
    if (index < 0 || index >= tabs_.size() || index == current_) return;
    const bool had = current_ >= 0;
    current_ = index;
    restyle();
    moveHighlight(had);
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
        else static_cast<KitPillTab*>(buttons_[i])->setSelected(i == current_);
        buttons_[i]->setProperty("selected", i == current_);
        buttons_[i]->setAccessibleName(tabs_[i].label.text());
    }
}

void KitTabBar::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Left || e->key() == Qt::Key_Right) {
        setCurrent(qBound(0, current_ + (e->key() == Qt::Key_Right ? 1 : -1), int(tabs_.size()) - 1));
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void KitTabBar::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange)
        for (int i = 0; i < buttons_.size(); ++i) {
            if (auto* c = qobject_cast<CorvantaButton*>(buttons_[i])) c->setText(tabs_[i].label.text());
            else static_cast<KitPillTab*>(buttons_[i])->setLabel(tabs_[i].label.text());
        }
    QWidget::changeEvent(e);
}
