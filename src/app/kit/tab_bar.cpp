#include "app/kit/tab_bar.h"

#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>

KitTabBar::KitTabBar(const QString& name, QList<KitTab> tabs, QWidget* parent) : QWidget(parent), tabs_(std::move(tabs)) {
    using R = CorvantaRole;
    setObjectName(name + QStringLiteral("Tabs"));
    setFocusPolicy(Qt::StrongFocus);
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(CorvantaSpace::xs);
    for (int i = 0; i < tabs_.size(); ++i) {
        auto* b = new CorvantaButton(tabs_[i].label.text(), CorvantaButton::Look::ghost, R::color(R::accent));
        b->setObjectName(name + QStringLiteral("Tab_") + tabs_[i].key);
        if (tabs_[i].icon) b->setLeadingIcon(tabs_[i].icon, 16);
        b->setMetrics(38, CorvantaShape::control, 14, QFont::DemiBold);
        b->setFocusPolicy(Qt::NoFocus); // the bar takes the focus; arrows move between tabs
        connect(b, &QPushButton::clicked, this, [this, i] { setCurrent(i); });
        row->addWidget(b);
        buttons_ << b;
    }
    row->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(strip);
    scroll->setFixedHeight(strip->sizeHint().height() + CorvantaSpace::sm);
    auto* column = new QHBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);
    if (!tabs_.isEmpty()) setCurrent(0);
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
        buttons_[i]->setLook(i == current_ ? CorvantaButton::Look::tonal : CorvantaButton::Look::ghost);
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
        for (int i = 0; i < buttons_.size(); ++i) buttons_[i]->setText(tabs_[i].label.text());
    QWidget::changeEvent(e);
}
