#include "app/kit/tab_bar.h"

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

namespace {
using R = CorvantaRole;
constexpr int kPillHeight = 40;
constexpr int kPillIcon = 16;

// One tab of the pills look: an icon and a text centred in a pill.
class KitPillTab : public QPushButton {
public:
    KitPillTab(const QString& text, char32_t icon) : icon_(icon) {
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
    void setSelected(bool on) {
        selected_ = on;
        update();
    }
    QSize sizeHint() const override {
        const int w = fontMetrics().horizontalAdvance(label_) + (icon_ ? kPillIcon + CorvantaSpace::sm : 0) + 2 * CorvantaSpace::lg;
        return {w, kPillHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (selected_) {
            p.setPen(Qt::NoPen);
            p.setBrush(CorvantaGradient::indigo().brushFor(r));
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        }
        const QColor ink = selected_ ? R::color(R::textOnAccent) : R::color(R::textMuted);
        QFont f = font();
        f.setWeight(selected_ ? QFont::Bold : QFont::DemiBold);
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
    bool selected_ = false;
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
    for (int i = 0; i < tabs_.size(); ++i) {
        QPushButton* b = nullptr;
        if (look_ == Look::pills) {
            b = new KitPillTab(tabs_[i].label.text(), tabs_[i].icon);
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
}

QString KitTabBar::currentKey() const { return current_ >= 0 && current_ < tabs_.size() ? tabs_[current_].key : QString(); }

void KitTabBar::setCurrent(int index) {
    if (index < 0 || index >= tabs_.size() || index == current_) return;
    current_ = index;
    restyle();
    emit currentChanged(index);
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
