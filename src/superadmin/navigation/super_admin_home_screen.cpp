#include "superadmin/navigation/super_admin_home_screen.h"

#include "app/kit/page_stack.h"
#include "app/kit/tr3.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "services/api/api_service.h"
#include "services/notifications/push_notification_inbox.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/registry/platform_push_navigation.h"
#include "superadmin/navigation/platform_shell.h"
#include "superadmin/navigation/platform_placeholder_page.h"
#include "superadmin/services/platform_impersonation_api.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The console whose French the kit's texts follow: the last one built.
const SuperAdminHomeScreen* kitFrenchOwner = nullptr;
} // namespace

SuperAdminHomeScreen::SuperAdminHomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("consoleHome"));
    // The console is French, the kit's own texts in it too.
    kitFrenchOwner = this;
    Tr3::setKitTextsInFrench(true);
    // Back from a support session: the section the operator left for it.
    if (const auto back = PlatformImpersonationApi::instance().takeReturnSection();
        back && *back >= 0 && *back < platformSectionCount)
        section_ = static_cast<PlatformSection>(*back);
    PlatformImpersonationApi::instance().noteConsoleSection(static_cast<int>(section_));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    // The shell first, so the first page is built in it.
    shell_ = new PlatformShell(
        section_, nullptr,
        [self = QPointer<SuperAdminHomeScreen>(this)](PlatformSection s) {
            if (self) self->selectSection(s);
        },
        [self = QPointer<SuperAdminHomeScreen>(this)] {
            if (self) self->openNotifications();
        },
        [self = QPointer<SuperAdminHomeScreen>(this)] {
            if (self) self->handleLogout();
        },
        this);
    col->addWidget(shell_);
    page_ = buildSection(section_);
    shell_->setContent(section_, page_);
    // The bell follows the inbox: a notification filed by the poll raises it at once.
    connect(&PushNotificationInbox::counter(), &PushNotificationInboxCounter::unreadCountChanged, this,
            [] { PlatformInboxBadge::instance().refresh(); });
}

void SuperAdminHomeScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (started_) return;
    started_ = true;
    // The device was registered by the session check; the badge is recounted here.
    PlatformInboxBadge::instance().refresh();
    QTimer::singleShot(0, this, [this] { consumePendingPush(); });
}

void SuperAdminHomeScreen::consumePendingPush() {
    const auto& take = PlatformConsoleHooks::instance().takePendingOpenData;
    if (!take) return;
    const std::optional<QJsonObject> payload = take();
    if (!payload) return;
    navigateFromPlatformPush(this, *payload, [this](PlatformSection s) { selectSection(s); },
                             [self = QPointer<SuperAdminHomeScreen>(this)](bool) {
                                 if (self) PlatformInboxBadge::instance().refresh();
                             });
}

void SuperAdminHomeScreen::selectSection(PlatformSection section) {
    // The same section again keeps its page and its state; once signing out,
    // no page is built for a session that is ending.
    if (loggingOut_ || (section == section_ && page_)) return;
    section_ = section;
    PlatformImpersonationApi::instance().noteConsoleSection(static_cast<int>(section));
    page_ = buildSection(section);
    shell_->setContent(section, page_);
    emit sectionChanged(section);
}

SuperAdminHomeScreen::~SuperAdminHomeScreen() {
    // A console built since keeps its French.
    if (kitFrenchOwner != this) return;
    kitFrenchOwner = nullptr;
    Tr3::setKitTextsInFrench(false);
}

QWidget* SuperAdminHomeScreen::buildSection(PlatformSection section) {
    // The settings page follows the interface language, the kit's texts on it too.
    Tr3::setKitTextsInFrench(section != PlatformSection::platformConfig);
    PlatformSectionContext ctx;
    ctx.home = this;
    ctx.onSelect = [self = QPointer<SuperAdminHomeScreen>(this)](PlatformSection s) {
        if (self) self->selectSection(s);
    };
    ctx.onLogout = [self = QPointer<SuperAdminHomeScreen>(this)] {
        if (self) self->handleLogout();
    };
    ctx.parent = shell_->pageParent();
    if (QWidget* page = PlatformScreens::sectionPage(section, ctx)) return page;
    return new PlatformPlaceholderPage(section, ctx.parent);
}

void SuperAdminHomeScreen::openNotifications() {
    auto closed = [] { PlatformInboxBadge::instance().refresh(); };
    auto onSelect = [self = QPointer<SuperAdminHomeScreen>(this)](PlatformSection s) {
        if (self) self->selectSection(s);
    };
    const auto& open = PlatformConsoleHooks::instance().openNotifications;
    if (open) open(this, onSelect, closed);
}

void SuperAdminHomeScreen::handleLogout() {
    if (loggingOut_) return;
    confirmCorvantaLogout(this, [self = QPointer<SuperAdminHomeScreen>(this)](bool confirmed) {
        if (!confirmed || !self || self->loggingOut_) return;
        self->loggingOut_ = true;
        ApiService::instance().logout(self, [self] {
            if (!self) return;
            // The drawer stood beneath the confirmation: it closes with the home.
            if (auto* drawer = PlatformDrawer::openIn(self)) drawer->close();
            Tr3::setKitTextsInFrench(false);
            emit self->signedOut();
        });
    });
}
