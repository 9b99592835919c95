#pragma once

// Where the console's section pages and neighbouring services are installed.
//
// A console area installs its page once, from registerConsoleScreens()
// (src/superadmin/platform_screens.cpp), the console's composition point:
//
//   PlatformScreens::section(PlatformSection::enterprises, [](const PlatformSectionContext& ctx) -> QWidget* {
//       return new EnterprisesScreen(ctx.parent);
//   });
//
// A section without a page shows PlatformPlaceholderPage. The notification
// inbox, its unread count, the pending tapped notification and the support
// ticket sheet are hooks that their own areas install; until then the bell
// counts 0, the bell opens nothing and no ticket sheet opens.

#include "superadmin/registry/platform_sections.h"

#include <QJsonObject>
#include <QObject>
#include <QWidget>
#include <functional>
#include <optional>

// What a section page may use of the console home.
struct PlatformSectionContext {
    QWidget* home = nullptr;
    PlatformSelect onSelect;        // switch the console's section
    std::function<void()> onLogout; // the sign-out with its confirmation
    // What the page is built in: the console shell. A page made without it is
    // moved there afterwards, and its whole tree styled a second time.
    QWidget* parent = nullptr;
};

class PlatformScreens {
public:
    using Factory = std::function<QWidget*(const PlatformSectionContext&)>;
    static void section(PlatformSection section, Factory factory);
    // The installed page, or none.
    static QWidget* sectionPage(PlatformSection section, const PlatformSectionContext& ctx);
    static bool hasSection(PlatformSection section);
    static void resetForTesting();
};

struct PlatformConsoleHooks {
    // Recounts the local inbox's unread entries.
    std::function<void(QObject* receiver, std::function<void(int)> done)> unreadCount;
    // Opens the inbox over `from`; `closed` runs when it is closed.
    std::function<void(QWidget* from, PlatformSelect onSelect, std::function<void()> closed)> openNotifications;
    // Takes (and clears) the payload of a notification tapped before the console showed.
    std::function<std::optional<QJsonObject>()> takePendingOpenData;
    // Opens the support ticket sheet; `closed` runs when it is closed.
    std::function<void(QWidget* from, qint64 ticketId, QJsonObject ticket, std::function<void()> closed)>
        openSupportTicket;

    static PlatformConsoleHooks& instance();
    static void resetForTesting();
};

// The bell's unread count, shared by every shell; recounted by refresh().
class PlatformInboxBadge : public QObject {
    Q_OBJECT
public:
    static PlatformInboxBadge& instance();
    int count() const { return count_; }
    void setCount(int count);
    void refresh();

signals:
    void changed(int count);

private:
    PlatformInboxBadge() = default;
    int count_ = 0;
};
