#pragma once

// The root page of an operator's session: owns the current section (the
// dashboard at each opening), puts its page in the console shell and gives
// the shell and pages the section switch, the inbox and the sign-out.

#include "superadmin/registry/platform_sections.h"

#include <QPointer>
#include <QWidget>

class PlatformShell;

class SuperAdminHomeScreen : public QWidget {
    Q_OBJECT
public:
    explicit SuperAdminHomeScreen(QWidget* parent = nullptr);
    ~SuperAdminHomeScreen() override;

    PlatformSection currentSection() const { return section_; }
    PlatformShell* shell() const { return shell_; }
    QWidget* currentPage() const { return page_; }

    void selectSection(PlatformSection section);
    void openNotifications();
    void handleLogout();

signals:
    void sectionChanged(PlatformSection section);
    void signedOut();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* buildSection(PlatformSection section);
    void consumePendingPush();

    PlatformSection section_ = PlatformSection::dashboard;
    PlatformShell* shell_ = nullptr;
    QPointer<QWidget> page_;
    bool started_ = false;
    bool loggingOut_ = false;
};
