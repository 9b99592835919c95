#pragma once

// "Mes notifications": what this device's notification service filed for the
// signed-in operator, newest first. A tap marks the entry read and follows
// its payload through the console's push routing; "Tout lire" marks all.
// Reads and writes the local inbox only: a whole list, loaded at once.

#include "app/kit/list_screen.h"
#include "superadmin/registry/platform_sections.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>

class QPushButton;

class PlatformNotificationsScreen : public QWidget {
    Q_OBJECT
public:
    // Pushes the page over `from`; `closed` runs once it has been left.
    static void open(QWidget* from, PlatformSelect onSelect, std::function<void()> closed);
    explicit PlatformNotificationsScreen(PlatformSelect onSelect, QWidget* parent = nullptr);

    void load();
    void markAllRead();
    void openItem(const QJsonObject& entry);
    const QList<QJsonObject>& items() const { return list_->heldRows(); }
    ListScreen<QJsonObject>* list() const { return list_; }
    static bool isUnread(const QJsonObject& entry);
    static char32_t iconFor(const QJsonObject& entry);
    static RowCard card(const QJsonObject& entry);
    // "dd/MM/yyyy HH:mm" in local time; empty when absent; an unreadable text as stored.
    static QString formatDate(const QJsonValue& value);

private:
    void showMarkAll();
    PlatformSelect onSelect_;
    ListScreen<QJsonObject>* list_;
    QPushButton* markAll_;
};
