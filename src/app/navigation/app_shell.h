#pragma once

#include "app/navigation/app_drawer.h"
#include "app/registry/app_permissions.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QTimer;
class QVBoxLayout;
class QHBoxLayout;
class QVariantAnimation;

// The frame around every tenant page: app bar, unread badge and alerts banner,
// and the navigation (persistent sidebar from 960 px, else drawer and bottom
// bar). The shell never changes the section itself: it calls onSelect.
class AppShell : public QWidget {
    Q_OBJECT
public:
    using Action = std::function<void(QWidget* context, std::function<void()> done)>;

    AppShell(AppSection section, QWidget* child, SectionCallback onSelect, std::function<void()> onLogout,
             QWidget* parent = nullptr);
    ~AppShell() override;

    // The home's rebuild: a new section and its page.
    void setContent(AppSection section, QWidget* child);
    // Where the page of `section` is to be built: a frame of its own on a wide
    // window (kept hidden until setContent shows it), the body itself on a
    // narrow one. A page built there is shown where it was made; one made
    // elsewhere is moved in, which styles its whole tree a second time under
    // the application's style sheet.
    QWidget* pageParent(AppSection section);

    AppSection section() const { return section_; }
    QWidget* child() const { return child_; }
    int unreadCount() const { return unreadCount_; }
    std::optional<qint64> dismissedAlertsCount() const { return dismissedAlertsCount_; }
    bool sidebarExpanded() const { return sidebarExpanded_; }
    bool isExpandedLayout() const { return expandedLayout_; }
    bool alertsBannerShown() const;
    int bottomIndex() const { return bottomIndex_; }
    QList<AppBottomNavItem> bottomItems() const;

    void refreshUnreadBadge();
    void toggleSidebar();
    void dismissAlertsBanner();
    void openNotifications();
    void runScan();
    void handleBottomNav(int index);

    static QString badgeText(int count); // "" for 0, the number up to 99, "99+" above
    static QString alertsBannerText(int count);

    // The scan, notifications and help buttons open the registry's routes
    // (Routes::posScan while the point of sale shows, Routes::generalScan,
    // Routes::notifications, Routes::help).
    // Test seam: the badge refresh period (180 s).
    static int& badgeRefreshIntervalMs();

signals:
    void unreadCountChanged(int count);

protected:
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override;

private:
    void buildChrome();
    void applyLayoutMode(bool force = false);
    void placeChild();
    // The page left for another stays hidden where it is: taking it out of the
    // window would restyle its whole tree (the application's style sheet) just
    // before the home deletes it, or keeps it for its next visit (the
    // dashboard), which then shows in the same frame again.
    struct Parked {
        QPointer<QWidget> child;
        QPointer<QWidget> frame; // none: the page sat in the body itself
        bool fullWidth = false;
        QMetaObject::Connection gone;
    };
    void parkChild();
    Parked takeParked(QWidget* child);
    void refreshChrome();
    void loadBannerDismissState();
    void loadSidebarState();
    void setSidebarWidthAnimated(int width);
    void recomputeBottomIndex();

    AppSection section_;
    QPointer<QWidget> child_;
    SectionCallback onSelect_;
    std::function<void()> onLogout_;

    int bottomIndex_ = 0;
    int unreadCount_ = 0;
    std::optional<qint64> dismissedAlertsCount_;
    bool sidebarExpanded_ = true;
    bool expandedLayout_ = false;
    bool layoutKnown_ = false;

    QTimer* badgeTimer_ = nullptr;
    QHBoxLayout* row_ = nullptr;
    QWidget* sidebarBox_ = nullptr;
    CorvantaAppDrawerPanel* sidebar_ = nullptr;
    QVariantAnimation* sidebarAnim_ = nullptr;
    QVBoxLayout* mainColumn_ = nullptr;
    QWidget* banner_ = nullptr;
    QWidget* appBar_ = nullptr;
    QWidget* searchHost_ = nullptr;
    QWidget* bodyHost_ = nullptr;
    QVBoxLayout* bodyLayout_ = nullptr;
    QWidget* frame_ = nullptr;
    bool frameFullWidth_ = false;
    // The frame handed out by pageParent, until its page is set.
    QPointer<QWidget> prepared_;
    bool preparedFullWidth_ = false;
    std::vector<Parked> parked_;
    QWidget* bottomNav_ = nullptr;
};
