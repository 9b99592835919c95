#pragma once

// The frame of every console section: app bar (menu, product name, section
// title, bell), the search bar that opens the global search, the section's
// page, the bottom bar, and the slide-in drawer with every section. One layout
// for every window size; the shell holds no section: every choice goes back
// through onSelect.

#include "superadmin/registry/platform_sections.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QVBoxLayout;
class PlatformDrawer;

// Pure measures of the shell.
int platformDrawerWidth(int windowWidth);
int platformSearchMargin(int windowWidth);
QString platformBadgeText(int count); // "" for 0, the number up to 99, then "99+"

class PlatformShell : public QWidget {
    Q_OBJECT
public:
    PlatformShell(PlatformSection section, QWidget* child, PlatformSelect onSelect,
                  std::function<void()> onNotifications, std::function<void()> onLogout, QWidget* parent = nullptr);

    // The home's rebuild with a new section and its page.
    void setContent(PlatformSection section, QWidget* child);
    // Where a section's page is to be built: the shell itself, which shows it
    // where it was made once setContent places it. A page made elsewhere is
    // moved in, which styles its whole tree a second time under the
    // application's style sheet.
    QWidget* pageParent() { return this; }

    PlatformSection section() const { return section_; }
    QWidget* child() const { return child_; }
    std::optional<int> bottomIndex() const { return bottomIndex_; }
    QString title() const;
    QString badgeText() const;
    PlatformDrawer* drawer() const { return drawer_; }

    void openDrawer();
    void handleBottomNav(int index);
    void openSearch();

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void syncBottomIndex(PlatformSection section);
    void refreshBottomNav();
    void refreshTitle();
    void refreshBadge(int count);

    PlatformSection section_;
    QPointer<QWidget> child_;
    PlatformSelect onSelect_;
    std::function<void()> onNotifications_;
    std::function<void()> onLogout_;
    std::optional<int> bottomIndex_;
    QVBoxLayout* column_ = nullptr;
    QWidget* searchRow_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* badge_ = nullptr;
    QList<QToolButton*> bottomButtons_;
    QPointer<PlatformDrawer> drawer_;
};

// The drawer over the content: header, the grouped sections, profile and sign-out.
class PlatformDrawer : public QWidget {
    Q_OBJECT
public:
    PlatformDrawer(PlatformSection section, PlatformSelect onSelect, std::function<void()> onLogout, QWidget* host);
    int panelWidth() const;
    void close();
    // The drawer open on this window, if any (closing ones left out).
    static PlatformDrawer* openIn(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void select(PlatformSection section);
    QWidget* panel_;
    PlatformSelect onSelect_;
    // The shell that opened the drawer: the drawer lives on the window, above
    // the home, and must never call into a home that has gone.
    QPointer<QWidget> host_;
    bool closing_ = false;
};
