/*
 * Lists the notifications kept in the local inbox and lets the operator open one or mark them all
 * read. The inbox is the source of truth: actions write to it first and then reload the list,
 * which reads it again. Each time the list shows its rows, the "Tout lire" button is shown or
 * hidden to match. Opening an entry hands its payload to the console's navigation together with
 * the section callback given at construction.
 */
#include "superadmin/pages/platform_notifications_screen.h"

#include "app/kit/page_stack.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "services/notifications/push_notification_inbox.h"
#include "superadmin/registry/platform_push_navigation.h"
#include "superadmin/pages/operations/platform_page_support.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// Only the JSON number 1 means read. A missing field, 0, true or the string "1" all count as
// unread.
bool PlatformNotificationsScreen::isUnread(const QJsonObject& entry) {
    const QJsonValue v = entry.value(QLatin1String("is_read"));
    return !(v.isDouble() && v.toDouble() == 1);
}

// "ui_type" is consulted only when "type" is empty, not when it is unknown: type "ticket" with
// ui_type "urgent" gives the bell, not the siren.
char32_t PlatformNotificationsScreen::iconFor(const QJsonObject& entry) {
    const QJsonObject data = entry.value(QLatin1String("data")).toObject();
    QString kind = platformText(data, "type");
    if (kind.isEmpty()) kind = platformText(data, "ui_type");
    if (kind == u"alert" || kind == u"urgent") return LucideIcons::siren;
    if (kind == u"warning") return LucideIcons::triangleAlert;
    if (kind == u"system") return LucideIcons::shieldAlert;
    return LucideIcons::bell;
}

// "2024-05-01T10:00:00Z" reads "01/05/2024 12:00" on a device two hours ahead of UTC. A text
// without an offset is taken as local time already and keeps its hour.
QString PlatformNotificationsScreen::formatDate(const QJsonValue& value) {
    const QString text = platformValueText(value);
    if (text.isEmpty()) return {};
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid()) dt = QDateTime::fromString(text, Qt::ISODate);
    return dt.isValid() ? dt.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : text;
}

// Message and date are added only when present, so a missing one leaves no blank line in the
// subtitle. An unread entry is marked twice, by the dot after its title and by the emphasis.
RowCard PlatformNotificationsScreen::card(const QJsonObject& entry) {
    RowCard c;
    const bool unread = isUnread(entry);
    c.title = platformText(entry, "title", QStringLiteral("Corvanta")) + (unread ? QStringLiteral("  ●") : QString());
    QStringList lines;
    if (const QString message = platformText(entry, "message"); !message.isEmpty()) lines << message;
    if (const QString date = formatDate(entry.value(QLatin1String("received_at"))); !date.isEmpty()) lines << date;
    c.subtitle = lines.join(u'\n');
    c.icon = iconFor(entry);
    c.emphasised = unread;
    return c;
}

void PlatformNotificationsScreen::open(QWidget* from, PlatformSelect onSelect, std::function<void()> closed) {
    PageStack::push(from, new PlatformNotificationsScreen(std::move(onSelect)), std::move(closed));
}

PlatformNotificationsScreen::PlatformNotificationsScreen(PlatformSelect onSelect, QWidget* parent)
    : QWidget(parent), onSelect_(std::move(onSelect)) {
    setObjectName(QStringLiteral("platformNotificationsScreen"));
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("platformInbox");
    s.title = Tr3::untranslated(u"Mes notifications");
    s.wholeList = true;
    s.emptyIcon = LucideIcons::bellOff;
    s.emptyTitle = Tr3::untranslated(u"Aucune notification reçue");
    s.emptyText = Tr3::untranslated(u"Les push reçues sur cet appareil (tickets support, alertes…) apparaîtront ici.");
    s.emptyAction = ListScreenBase::Create{Tr3::untranslated(u"Voir les alertes plateforme"), LucideIcons::siren, [this](ListScreenBase*) {
                                               // The callback may be empty, in which case the
                                               // button does nothing.
                                               if (onSelect_) onSelect_(PlatformSection::adminAlerts);
                                           }};
    // The inbox is local: read on the next turn so the spinner shows like any other load.
    s.fetch = [](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        // Tying the timer to rx cancels the read if that object is destroyed before the next turn.
        QTimer::singleShot(0, rx, [done] {
            PageResult<QJsonObject> r;
            r.rows = PushNotificationInbox::list();
            done(std::move(r));
        });
    };
    s.card = &PlatformNotificationsScreen::card;
    s.open = [this](ListScreenBase*, const QJsonObject& entry) { openItem(entry); };
    // The setup is moved into the list, so everything in s has to be filled in before this point.
    list_ = new ListScreen<QJsonObject>(std::move(s));

    auto* bar = new QWidget(list_);
    bar->setObjectName(QStringLiteral("platformInboxBar"));
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(0, 0, 0, 0);
    auto* back = corvantaIconButton(LucideIcons::arrowLeft, 18, CorvantaRole::color(CorvantaRole::textPrimary), 36,
                                    CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::control, bar);
    back->setObjectName(QStringLiteral("platformInboxBack"));
    connect(back, &QToolButton::clicked, this, [this] { PageStack::pop(this); });
    markAll_ = platformButton(QStringLiteral("Tout lire"), false, bar);
    markAll_->setObjectName(QStringLiteral("platformInboxMarkAll"));
    // Hidden until the first rows are shown, since nothing is yet known to be unread.
    markAll_->hide();
    connect(markAll_, &QPushButton::clicked, this, &PlatformNotificationsScreen::markAllRead);
    bl->addWidget(back);
    bl->addStretch(1);
    bl->addWidget(markAll_);
    list_->addTopWidget(bar);
    connect(list_, &ListScreenBase::rowsShown, this, &PlatformNotificationsScreen::showMarkAll);

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
}

// Looks at the rows the list holds, which is the whole inbox because the list is set up as
// wholeList. An empty inbox hides the button.
void PlatformNotificationsScreen::showMarkAll() {
    bool anyUnread = false;
    for (const QJsonObject& e : items()) anyUnread = anyUnread || isUnread(e);
    markAll_->setVisible(anyUnread);
}

void PlatformNotificationsScreen::load() { list_->reload(); }

// The inbox is updated before the reload, as the list would otherwise read the old states back.
void PlatformNotificationsScreen::markAllRead() {
    PushNotificationInbox::markAllRead();
    load();
}

// Marks the entry read, then follows its payload. An entry without an id cannot be marked but is
// still followed.
void PlatformNotificationsScreen::openItem(const QJsonObject& entry) {
    const QString id = platformText(entry, "id");
    if (!id.isEmpty()) PushNotificationInbox::markRead(id);
    const QJsonObject data = entry.value(QLatin1String("data")).toObject();
    // Navigation may remove this page before its callback runs, so the callback checks the pointer
    // first.
    QPointer<PlatformNotificationsScreen> self(this);
    // With no payload there is nowhere to go, but the list must still reload to drop the unread
    // mark.
    if (data.isEmpty()) return load();
    // The result is ignored: the entry was marked read above, so the list reloads whether or not
    // navigation succeeded.
    navigateFromPlatformPush(this, data, onSelect_, [self](bool) {
        if (self) self->load();
    });
}
