#pragma once

#include "app/registry/app_sections.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class AppShell;
class QStackedLayout;
class QVBoxLayout;

// The root screen of a signed-in employee: owns the current section, prepares
// the permissions, shows the session banners and hands the shell the page.
class AppHomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit AppHomeScreen(QWidget* parent = nullptr);
    ~AppHomeScreen() override;

    AppSection currentSection() const { return section_; }
    bool ready() const { return ready_; }
    std::optional<qint64> pendingSale() const { return pendingSale_; }
    AppShell* shell() const { return shell_; }
    QWidget* currentPage() const { return page_; }

    void selectSection(AppSection section);
    void resumePendingSaleAtPos(qint64 saleId);
    void handleLogout();
    void endImpersonation();
    // The point of sale calls this once it has resumed the pending sale.
    void clearPendingSale() { pendingSale_.reset(); }

signals:
    void becameReady();
    // The root decides where to go: the welcome screen, or back to the console.
    void signedOut();
    void impersonationEnded(const QString& message);
    void sectionChanged(AppSection section);

protected:
    void changeEvent(QEvent* e) override;

private:
    void initPermissions();
    void finishStartUp();
    void setSection(AppSection section);
    void showSection();
    QWidget* buildSection(AppSection section);
    void rebuildBanners();

    AppSection section_ = AppSection::dashboard;
    bool ready_ = false;
    std::optional<qint64> pendingSale_;
    QPointer<QWidget> dashboardPage_;
    QPointer<QWidget> page_;
    QStackedLayout* stack_;
    QWidget* waiting_;
    QWidget* readyPage_ = nullptr;
    QVBoxLayout* readyColumn_ = nullptr;
    QWidget* supportBanner_ = nullptr;
    QWidget* assignmentBanner_ = nullptr;
    AppShell* shell_ = nullptr;
    bool loggingOut_ = false;
};
