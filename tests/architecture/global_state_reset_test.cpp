// The harness's one reset: a test may set any process-wide slot, the next one
// starts from the program's start state.
#include "support/test_environment.h"

#include "app/app_service_hooks.h"
#include "app/auth/partners_carousel.h"
#include "app/auth/signup_screen.h"
#include "app/lifecycle/app_review_service.h"
#include "app/lifecycle/app_update_screen.h"
#include "app/lifecycle/desktop_install_prompt_service.h"
#include "app/navigation/app_shell.h"
#include "app/pages/help/help_screen.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/pages/pos/pos_sheet_calls.h"
#include "app/pages/profile/companion_install_profile_section.h"
#include "app/pages/profile/delete_account_screen.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/corvanta_notification_detail_sheet.h"
#include "core/platform/optional_module.h"
#include "services/api/api_service.h"
#include "services/notifications/desktop_notifier.h"
#include "services/platform/platform_channels.h"
#include "services/pos/pos_cart_sync_service.h"
#include "services/printing/print_platform.h"
#include "services/printing/printing_backend.h"
#include "superadmin/registry/platform_console_hooks.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A slot holding a function: set to a marker of its own type, then the reset
// must have put something else (the start value) back.
struct Slot {
    // Labels a failure and is the key by which the last loop finds the one entry it must skip.
    const char* name;
    std::function<void()> set;
    // Must be true after set() and false after the reset. A function slot answers by the type of
    // the stored callable, a value slot by its difference from the start value.
    std::function<bool()> holdsMarker;
};

// std::function objects cannot be compared with each other, so the check asks for the type of the
// stored callable. Each lambda expression has a closure type of its own and target() gives a
// pointer for exactly that type, so a start value that behaves like the marker is still told
// apart.
template <class F>
Slot functionSlot(const char* name, F& slot) {
    // One generic lambda fits the different signatures: it takes any arguments and returns a
    // value-initialized result, such as false for bool. A slot's result type must be void or
    // constructible without arguments.
    auto marker = [](auto&&...) -> decltype(auto) { return typename F::result_type(); };
    return {name, [&slot, marker] { slot = marker; },
            [&slot, marker] { return slot.template target<decltype(marker)>() != nullptr; }};
}

// T is deduced from the slot and the marker, so both must have exactly the same type. The marker
// must also differ from the current value: with a start delay of 1, a marker of 1 would fail the
// check after set().
template <class T>
Slot valueSlot(const char* name, T& slot, T marker) {
    // The start value is whatever the slot holds now, so the table must be built before anything
    // is set. Comparing with this copy and not with the marker means that a reset leaving some
    // third value fails too.
    auto start = std::make_shared<T>(slot);
    return {name, [&slot, marker] { slot = marker; }, [&slot, start] { return !(slot == *start); }};
}

} // namespace

TEST(GlobalStateReset, EverySlotATestSetsIsBackToItsStartValue) {
    // The table keeps references to members of these objects and reads through them after the
    // reset, so the reset has to restore them in place, not replace them.
    AppReviewService& review = AppReviewService::instance();
    DesktopInstallPromptService& install = DesktopInstallPromptService::instance();
    PlatformConsoleHooks& console = PlatformConsoleHooks::instance();
    NotificationSheetServices& sheet = NotificationSheetServices::instance();
    PrintingBackend& printing = PrintingBackend::instance();
    const std::vector<Slot> table = {
        functionSlot("PosSheetCalls::paymentSheet", PosSheetCalls::paymentSheet()),
        functionSlot("PosSheetCalls::successSheet", PosSheetCalls::successSheet()),
        functionSlot("PosSheetCalls::quantitySheet", PosSheetCalls::quantitySheet()),
        functionSlot("PosSheetCalls::quickCustomerSheet", PosSheetCalls::quickCustomerSheet()),
        functionSlot("PosSheetCalls::batchScan", PosSheetCalls::batchScan()),
        functionSlot("PosSheetCalls::scanModeChoice", PosSheetCalls::scanModeChoice()),
        functionSlot("PosSheetCalls::openRegisterSheet", PosSheetCalls::openRegisterSheet()),
        functionSlot("PosSheetCalls::closeRegisterSheet", PosSheetCalls::closeRegisterSheet()),
        functionSlot("PosSheetCalls::receiptViewer", PosSheetCalls::receiptViewer()),
        functionSlot("PosSheetCalls::thermalPrinterSettings", PosSheetCalls::thermalPrinterSettings()),
        functionSlot("PosSheetCalls::a4PrinterSettings", PosSheetCalls::a4PrinterSettings()),
        functionSlot("AppServiceHooks::syncPushToken", AppServiceHooks::syncPushToken()),
        functionSlot("AppServiceHooks::liveAlertsSync", AppServiceHooks::liveAlertsSync()),
        functionSlot("AppServiceHooks::liveAlertsSyncOnLeave", AppServiceHooks::liveAlertsSyncOnLeave()),
        functionSlot("AppServiceHooks::recordAppLaunch", AppServiceHooks::recordAppLaunch()),
        functionSlot("AppServiceHooks::consumePendingOpen", AppServiceHooks::consumePendingOpen()),
        functionSlot("AppServiceHooks::scheduleInstallPrompt", AppServiceHooks::scheduleInstallPrompt()),
        functionSlot("AppServiceHooks::scheduleReviewPrompt", AppServiceHooks::scheduleReviewPrompt()),
        functionSlot("PlatformConsoleHooks::unreadCount", console.unreadCount),
        functionSlot("PlatformConsoleHooks::openNotifications", console.openNotifications),
        functionSlot("PlatformConsoleHooks::takePendingOpenData", console.takePendingOpenData),
        functionSlot("PlatformConsoleHooks::openSupportTicket", console.openSupportTicket),
        functionSlot("NotificationSheetServices::navigate", sheet.navigate),
        functionSlot("NotificationSheetServices::loadImage", sheet.loadImage),
        functionSlot("PrintingBackend::fetchReceiptHtml", printing.fetchReceiptHtml),
        functionSlot("PrintingBackend::employeeId", printing.employeeId),
        functionSlot("PrintDialogs::print", PrintDialogs::instance().print),
        functionSlot("DesktopNotifier::trayMessage", DesktopNotifier::trayMessage()),
        functionSlot("SignupScreen::logoPicker", SignupScreen::logoPicker()),
        functionSlot("SignupScreen::urlOpener", SignupScreen::urlOpener()),
        functionSlot("PartnersCarousel::urlOpener", PartnersCarousel::urlOpener()),
        functionSlot("CompanionInstallProfileSection::urlOpener", CompanionInstallProfileSection::urlOpener()),
        functionSlot("DeleteAccountScreen::toWelcome", DeleteAccountScreen::toWelcome()),
        functionSlot("AppUpdateScreen::urlOpener", AppUpdateScreen::urlOpener()),
        functionSlot("HelpScreen::urlOpener", HelpScreen::urlOpener()),
        functionSlot("CorvantaTutorial::openExternal", CorvantaTutorial::platform().openExternal),
        functionSlot("AppReviewService::now", review.now),
        functionSlot("AppReviewService::openUrl", review.openUrl),
        functionSlot("DesktopInstallPromptService::today", install.today),
        functionSlot("DesktopInstallPromptService::urlOpener", install.urlOpener),
        valueSlot("AppReviewService::launchDelayMs", review.launchDelayMs, 1),
        valueSlot("AppReviewService::autoPromptsEnabled", review.autoPromptsEnabled, !review.autoPromptsEnabled),
        valueSlot("DesktopInstallPromptService::launchDelayMs", install.launchDelayMs, 1),
        valueSlot("DesktopInstallPromptService::launchPromptEnabled", install.launchPromptEnabled,
                  !install.launchPromptEnabled),
        valueSlot("AppShell::badgeRefreshIntervalMs", AppShell::badgeRefreshIntervalMs(), 1),
        valueSlot("PosCartSyncService::pollIntervalMs", PosCartSyncService::pollIntervalMs(), 1),
        valueSlot("PosCartSyncService::pushDelayMs", PosCartSyncService::pushDelayMs(), 1),
        valueSlot("ApiService::currencySymbol", ApiService::instance().currencySymbol, QStringLiteral("¤")),
    };
    for (const Slot& s : table) s.set();
    // Without this, a slot that was never changed would pass the check after the reset and prove
    // nothing.
    for (const Slot& s : table) ASSERT_TRUE(s.holdsMarker()) << s.name << " was not set";
    // These are set through functions and not through a slot reference, so they get checks of
    // their own after the reset.
    ScreenRegistry::route(Routes::help, ScreenRegistry::Handler<NoArg>([](QWidget*, const NoArg&, RouteDone) {}));
    ScreenRegistry::standIn([](AppSection) { return new QWidget; });
    OptionalModule::setEnabledForTesting(true);
    OptionalModule::setDirectoryForTesting(QStringLiteral("/nowhere"));

    resetTestEnvironment();

    // The singletons' own state is read through them again (the client is a new one).
    EXPECT_NE(ApiService::instance().currencySymbol, QStringLiteral("¤"));
    for (const Slot& s : table) {
        // This entry still refers to a member of the client from before the reset, so it must not
        // be called. The names are compared as text because == on two char pointers compares
        // addresses; a renamed table entry must be renamed here too.
        if (QLatin1String(s.name) == QLatin1String("ApiService::currencySymbol")) continue;
        EXPECT_FALSE(s.holdsMarker()) << s.name << " kept what the last test set";
    }
    EXPECT_FALSE(ScreenRegistry::has(Routes::help));
    EXPECT_EQ(ScreenRegistry::sectionPage(AppSection::brands, {}), nullptr);
    EXPECT_FALSE(OptionalModule::isEnabled());
    EXPECT_NE(OptionalModule::directory(), QStringLiteral("/nowhere"));
}

// The harness runs the reset before each test: what the first sets, the second never sees.
TEST(GlobalStateReset, TheHarnessResetsBeforeEveryTest_1_Sets) {
    // Nothing is put back at the end of this test: the leftovers are what the next one looks for.
    PosSheetCalls::paymentSheet() = [](QWidget*, const PosCheckoutSummary&, const QString&,
                                       std::function<void(std::optional<PosCheckoutPayment>)>) {};
    // Drops its callback without calling it, which lets the next test tell this hook from the
    // start value.
    AppServiceHooks::recordAppLaunch() = [](QObject*, AppServiceHooks::Done) {};
    ScreenRegistry::route(Routes::help, ScreenRegistry::Handler<NoArg>([](QWidget*, const NoArg&, RouteDone) {}));
}

// Relies on GoogleTest running a suite's tests in the order they are defined. Run alone it can
// still pass, but then it shows nothing about the reset.
TEST(GlobalStateReset, TheHarnessResetsBeforeEveryTest_2_Sees) {
    // The start value here is an empty function, which converts to false.
    EXPECT_FALSE(PosSheetCalls::paymentSheet());
    EXPECT_FALSE(ScreenRegistry::has(Routes::help));
    // The hook is back to its "completes at once" start value, not the last test's.
    bool done = false;
    // The flag is read right after the call with no event loop in between, so the start value has
    // to call back before run() returns.
    AppServiceHooks::run(AppServiceHooks::recordAppLaunch(), nullptr, [&] { done = true; });
    EXPECT_TRUE(done);
}
