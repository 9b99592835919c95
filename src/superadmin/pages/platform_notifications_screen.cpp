#include "superadmin/pages/platform_notifications_screen.h"

#include "app/kit/page_stack.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "services/notifications/push_notification_inbox.h"
#include "superadmin/registry/platform_push_navigation.h"
#include "superadmin/pages/operations/platform_page_support.h"
#include "superadmin/widgets/platform_widgets.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
class InboxTile : public QWidget {
public:
    InboxTile(const QJsonObject& entry, std::function<void()> tap, QWidget* parent) : QWidget(parent), tap_(std::move(tap)) {
        const bool unread = PlatformNotificationsScreen::isUnread(entry);
        setObjectName(QStringLiteral("platformInboxTile_") + platformText(entry, "id"));
        setAttribute(Qt::WA_StyledBackground);
        setCursor(Qt::PointingHandCursor);
        setStyleSheet(unread ? QStringLiteral("QWidget#%1{background:white;border:1px solid #4F46E5;border-radius:14px}").arg(objectName())
                             : QStringLiteral("QWidget#%1{background:rgba(255,255,255,217);border:1px solid #E2E8F0;border-radius:14px}").arg(objectName()));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 10, 12, 10);
        row->setSpacing(12);
        const QColor tone = unread ? QColor(0xFF4F46E5) : QColor(0xFF94A3B8);
        row->addWidget(new PlatformIconTile(PlatformNotificationsScreen::iconFor(entry), tone, unread ? QColor(0x1F4F46E5) : QColor(0xFFF1F5F9), 38, this),
                       0, Qt::AlignTop);
        auto* col = new QVBoxLayout;
        col->setSpacing(3);
        auto* title = new QLabel(platformText(entry, "title", QStringLiteral("Corvanta")) + (unread ? QStringLiteral("  ●") : QString()), this);
        title->setObjectName(QStringLiteral("platformInboxTitle"));
        title->setStyleSheet(QStringLiteral("font-weight:800;color:#0F172A"));
        col->addWidget(title);
        const QString message = platformText(entry, "message");
        if (!message.isEmpty()) {
            auto* m = new QLabel(message, this);
            m->setWordWrap(true);
            m->setMaximumHeight(m->fontMetrics().lineSpacing() * 3 + 4);
            m->setStyleSheet(QStringLiteral("color:#334155"));
            col->addWidget(m);
        }
        const QString date = PlatformNotificationsScreen::formatDate(entry.value(QLatin1String("received_at")));
        if (!date.isEmpty()) {
            auto* d = new QLabel(date, this);
            d->setObjectName(QStringLiteral("platformInboxDate"));
            d->setStyleSheet(QStringLiteral("color:#94A3B8;font-size:11px"));
            col->addWidget(d);
        }
        row->addLayout(col, 1);
        auto* chevron = new QLabel(QStringLiteral("›"), this);
        chevron->setStyleSheet(QStringLiteral("color:#94A3B8;font-size:20px"));
        row->addWidget(chevron);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (tap_ && rect().contains(e->position().toPoint())) tap_();
    }

private:
    std::function<void()> tap_;
};
} // namespace

bool PlatformNotificationsScreen::isUnread(const QJsonObject& entry) {
    const QJsonValue v = entry.value(QLatin1String("is_read"));
    return !(v.isDouble() && v.toDouble() == 1);
}

char32_t PlatformNotificationsScreen::iconFor(const QJsonObject& entry) {
    const QJsonObject data = entry.value(QLatin1String("data")).toObject();
    QString kind = platformText(data, "type");
    if (kind.isEmpty()) kind = platformText(data, "ui_type");
    if (kind == u"alert" || kind == u"urgent") return LucideIcons::siren;
    if (kind == u"warning") return LucideIcons::triangleAlert;
    if (kind == u"system") return LucideIcons::shieldAlert;
    return LucideIcons::bell;
}

QString PlatformNotificationsScreen::formatDate(const QJsonValue& value) {
    const QString text = platformValueText(value);
    if (text.isEmpty()) return {};
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
    return dt.isValid() ? dt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : text;
}

void PlatformNotificationsScreen::open(QWidget* from, PlatformSelect onSelect, std::function<void()> closed) {
    PageStack::push(from, new PlatformNotificationsScreen(std::move(onSelect)), std::move(closed));
}

PlatformNotificationsScreen::PlatformNotificationsScreen(PlatformSelect onSelect, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)) {
    setObjectName(QStringLiteral("platformNotificationsScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#platformNotificationsScreen{background:#F8FAFC}"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("platformInboxBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#platformInboxBar{background:white;border-bottom:1px solid #E2E8F0}"));
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(8, 8, 8, 8);
    auto* back = new QToolButton(bar);
    back->setObjectName(QStringLiteral("platformInboxBack"));
    back->setText(QStringLiteral("←"));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    auto* title = new QLabel(QStringLiteral("Mes notifications"), bar);
    title->setStyleSheet(QStringLiteral("font-size:17px;font-weight:800"));
    markAll_ = platformButton(QStringLiteral("Tout lire"), false, bar);
    markAll_->setObjectName(QStringLiteral("platformInboxMarkAll"));
    connect(markAll_, &QPushButton::clicked, this, &PlatformNotificationsScreen::markAllRead);
    auto* refresh = new QToolButton(bar);
    refresh->setObjectName(QStringLiteral("platformInboxRefresh"));
    refresh->setText(QStringLiteral("⟳"));
    refresh->setToolTip(QStringLiteral("Actualiser"));
    connect(refresh, &QToolButton::clicked, this, &PlatformNotificationsScreen::load);
    bl->addWidget(back);
    bl->addWidget(title, 1);
    bl->addWidget(markAll_);
    bl->addWidget(refresh);
    col->addWidget(bar);

    stack_ = new QStackedWidget(this);
    auto* spinner = new QWidget;
    auto* sl = new QVBoxLayout(spinner);
    sl->addWidget(new CorvantaProgressRing(30, 3, QColor(0xFF4F46E5), spinner), 0, Qt::AlignCenter);
    stack_->addWidget(spinner);
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("platformInboxEmpty"));
    auto* el = new QVBoxLayout(empty);
    el->addStretch(1);
    auto* icon = new PlatformIconTile(LucideIcons::bellOff, QColor(0xFF94A3B8), QColor(0xFFF1F5F9), 64, empty);
    el->addWidget(icon, 0, Qt::AlignCenter);
    auto* et = new QLabel(QStringLiteral("Aucune notification reçue"), empty);
    et->setStyleSheet(QStringLiteral("font-size:16px;font-weight:800"));
    auto* es = new QLabel(QStringLiteral("Les push reçues sur cet appareil (tickets support, alertes…) apparaîtront ici."), empty);
    es->setWordWrap(true);
    es->setAlignment(Qt::AlignCenter);
    es->setStyleSheet(QStringLiteral("color:#64748B"));
    auto* alerts = platformButton(QStringLiteral("Voir les alertes plateforme"), false, empty);
    alerts->setObjectName(QStringLiteral("platformInboxAlerts"));
    connect(alerts, &QPushButton::clicked, this, [this] {
        if (onSelect_) onSelect_(PlatformSection::adminAlerts);
    });
    el->addWidget(et, 0, Qt::AlignCenter);
    el->addWidget(es);
    el->addWidget(alerts, 0, Qt::AlignCenter);
    el->addStretch(2);
    stack_->addWidget(empty);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    listLayout_ = new QVBoxLayout(holder);
    listLayout_->setContentsMargins(16, 16, 16, 16);
    listLayout_->setSpacing(10);
    scroll->setWidget(holder);
    stack_->addWidget(scroll);
    col->addWidget(stack_, 1);
    load();
}

void PlatformNotificationsScreen::load() {
    loading_ = true;
    render();
    // The inbox is local: read on the next turn so the spinner shows like any other load.
    QPointer<PlatformNotificationsScreen> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        self->items_ = PushNotificationInbox::list();
        self->loading_ = false;
        self->render();
    });
}

void PlatformNotificationsScreen::render() {
    bool anyUnread = false;
    for (const QJsonObject& e : items_) anyUnread = anyUnread || isUnread(e);
    markAll_->setVisible(!loading_ && anyUnread);
    if (loading_) return stack_->setCurrentIndex(0);
    if (items_.isEmpty()) return stack_->setCurrentIndex(1);
    while (QLayoutItem* it = listLayout_->takeAt(0)) {
        if (it->widget()) it->widget()->deleteLater();
        delete it;
    }
    for (const QJsonObject& e : items_) listLayout_->addWidget(new InboxTile(e, [this, e] { openItem(e); }, nullptr));
    listLayout_->addStretch(1);
    stack_->setCurrentIndex(2);
}

void PlatformNotificationsScreen::markAllRead() {
    PushNotificationInbox::markAllRead();
    load();
}

void PlatformNotificationsScreen::openItem(const QJsonObject& entry) {
    const QString id = platformText(entry, "id");
    if (!id.isEmpty()) PushNotificationInbox::markRead(id);
    const QJsonObject data = entry.value(QLatin1String("data")).toObject();
    QPointer<PlatformNotificationsScreen> self(this);
    if (data.isEmpty()) return load();
    navigateFromPlatformPush(this, data, onSelect_, [self](bool) {
        if (self) self->load();
    });
}
