// The one reset of process-wide state between tests: every singleton, hook
// and test seam a test may set goes back to what it held when the test
// program had started. The harness runs it before every test (see main);
// fixtures may run it again in their SetUp.
#include "support/test_environment.h"

#include "app/app_service_hooks.h"
#include "app/auth/partners_carousel.h"
#include "app/auth/signup_screen.h"
#include "app/corvanta_splash_screen.h"
#include "app/kit/picture.h"
#include "app/lifecycle/app_review_service.h"
#include "app/lifecycle/app_update_screen.h"
#include "app/lifecycle/desktop_install_prompt_service.h"
#include "app/navigation/app_shell.h"
#include "app/pages/help/help_screen.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/pages/invoicing/invoice_detail_screen.h"
#include "app/pages/notifications/push_notification_service.h"
#include "app/pages/pos/pos_screen.h"
#include "app/pages/pos/pos_sheet_calls.h"
#include "app/pages/pos/sheets/pos_sale_success_sheet.h"
#include "app/pages/products/product_form_screen.h"
#include "app/pages/profile/companion_install_profile_section.h"
#include "app/pages/profile/delete_account_screen.h"
#include "app/pages/sales/sale_detail_screen.h"
#include "app/pages/search/search_results_screen.h"
#include "app/registry/screen_registry.h"
#include "app/session_gate.h"
#include "app/widgets/corvanta_notification_detail_sheet.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "core/config/env_config.h"
#include "core/locale/locale_controller.h"
#include "core/platform/optional_module.h"
#include "core/prefs/preferences.h"
#include "main.h"
#include "services/api/api_service.h"
#include "services/api/portal_api.h"
#include "services/notifications/desktop_notification_poll_service.h"
#include "services/notifications/desktop_notifier.h"
#include "services/platform/platform_channels.h"
#include "services/pos/pos_cart_sync_service.h"
#include "services/printing/a4_printer_service.h"
#include "services/printing/document_share_service.h"
#include "services/printing/local_document.h"
#include "services/printing/print_platform.h"
#include "services/printing/printing_backend.h"
#include "services/printing/thermal_printer_service.h"
#include "services/secure_session_storage.h"
#include "superadmin/registry/platform_console_hooks.h"
#include "superadmin/pages/platform_invoice_pdf_viewer.h"
#include "superadmin/services/platform_impersonation_api.h"

#include <functional>
#include <vector>

namespace {

// Slots that are plain values: their start value, put back by the reset.
std::vector<std::function<void()>>& restorers() {
    // Filled by keepStartState() and replayed by resetTestEnvironment(); being a local static, it
    // is built on first use.
    static std::vector<std::function<void()>> list;
    return list;
}

template <class T>
void keep(T& slot) {
    // Holds the slot by reference and its present value by copy. The slot must therefore outlive
    // the list, as a static or a singleton's member does; a local variable would leave a dangling
    // reference. If a delay is 500 when kept and a test sets it to 0, the reset assigns 500 again.
    restorers().push_back([&slot, start = slot] { slot = start; });
}

} // namespace

// Must run before any test changes a slot, because whatever a slot holds now counts as its start
// value. Until it has run, the list is empty and resetTestEnvironment() puts none of these slots
// back.
void keepStartState() {
    // Keeps a second call from listing each slot twice. Such a call also takes the values of that
    // moment as the new start state.
    restorers().clear();
    // The point of sale's sheets and screens it opens but does not own.
    keep(PosSheetCalls::paymentSheet());
    // keep() takes a non-const reference, so an accessor used here must hand out the slot itself;
    // one that returned a copy would not compile.
    keep(PosSheetCalls::successSheet());
    keep(PosSheetCalls::quantitySheet());
    keep(PosSheetCalls::quickCustomerSheet());
    keep(PosSheetCalls::batchScan());
    keep(PosSheetCalls::scanModeChoice());
    keep(PosSheetCalls::openRegisterSheet());
    keep(PosSheetCalls::closeRegisterSheet());
    keep(PosSheetCalls::receiptViewer());
    keep(PosSheetCalls::thermalPrinterSettings());
    keep(PosSheetCalls::a4PrinterSettings());
    // Openers and pickers the screens call instead of the system.
    keep(SignupScreen::logoPicker());
    keep(SignupScreen::urlOpener());
    keep(PartnersCarousel::urlOpener());
    keep(CompanionInstallProfileSection::urlOpener());
    keep(DeleteAccountScreen::toWelcome());
    keep(AppUpdateScreen::urlOpener());
    keep(HelpScreen::urlOpener());
    keep(CorvantaTutorial::platform());
    // Kept as one value, so everything assigned with it is put back together and needs no line of
    // its own.
    keep(NotificationSheetServices::instance());
    keep(DesktopNotifier::trayMessage());
    keep(PrintDialogs::instance());
    // Timings.
    keep(AppShell::badgeRefreshIntervalMs());
    keep(PosCartSyncService::pollIntervalMs());
    keep(PosCartSyncService::pushDelayMs());
    // The life-cycle prompts' clocks, delays and switches.
    AppReviewService& review = AppReviewService::instance();
    // Single fields are kept here, not the whole service; the rest of its state is left to
    // resetRunForTesting().
    keep(review.now);
    keep(review.openUrl);
    keep(review.launchDelayMs);
    keep(review.actionDelayMs);
    keep(review.autoPromptsEnabled);
    DesktopInstallPromptService& install = DesktopInstallPromptService::instance();
    keep(install.today);
    keep(install.urlOpener);
    keep(install.launchDelayMs);
    keep(install.launchPromptEnabled);
}

// Runs the classes' own resets first and puts the kept slots back last. A new singleton or seam
// needs a line here, or one in keepStartState() if it is a plain value, or its changes leak into
// the next test. connectClientTo() calls this as well, so a test must set its seams after
// connecting, or they are lost.
void resetTestEnvironment() {
    // Counts up so that each reset in this process gets a preferences location of its own: the
    // first call uses "prefs-1", the second "prefs-2". Nothing written under an earlier number is
    // read again.
    static int generation = 0;
    Preferences::instance().resetForTesting(testPreferencesDirectory() + QStringLiteral("/prefs-") +
                                            QString::number(++generation));
    LocaleController::instance().resetForTesting();
    // A fresh backend client over an empty session store.
    ApiService::resetForTesting();
    PortalApi::resetForTesting();
    SecureSessionStorage::instance().resetForTesting();
    // Every test seam of screens (sections, routes, lists, forms) in one place.
    ScreenRegistry::resetForTesting();
    AppServiceHooks::resetForTesting();
    PlatformScreens::resetForTesting();
    PlatformConsoleHooks::resetForTesting();
    PlatformImpersonationApi::instance().resetForTesting();
    PlatformChannels::instance().resetForTesting();
    OptionalModule::setEnabledForTesting(false);
    OptionalModule::setDirectoryForTesting(std::nullopt);
    EnvConfig::setIniDirectoryForTesting({});
    // Notifications and the live cart.
    PushNotificationService::instance().resetForTesting();
    DesktopNotificationPollService::instance().resetForTesting();
    DesktopNotifier::install(nullptr);
    // The poll interval and push delay of this service are kept slots, put back by the loop at the
    // end.
    PosCartSyncService::instance().resetForTesting();
    // Printing.
    PrintingBackend::resetForTesting();
    PrintPlatform::setForTesting(nullptr);
    ThermalPrinterService::instance().resetForTesting();
    A4PrinterService::instance().resetForTesting();
    DocumentShareService::setShareDirectoryForTesting({});
    setLocalDocumentOpenerForTesting({});
    ThermalReceiptPreview::setLoadTimeoutForTesting(std::nullopt);
    // Screens' own seams.
    KitImagePicker::setForTesting({});
    // These seams are set through functions and expose no slot that keep() could record, so they
    // are handed an empty value instead of a saved one.
    SaleDetailScreen::setUrlOpenerForTesting({});
    InvoiceDetailScreen::setSaveAsPickerForTesting({});
    SearchResultsScreen::setRunnerForTesting({});
    ProductFormScreen::setClockForTesting({});
    ProductFormScreen::setFilesPickerForTesting({});
    PosScreen::forgetKeptCatalogueForTesting();
    PosSaleSuccessSheet::setReceiptViewerOpener({});
    PlatformInvoicePdfViewer::setSaveTargetForTesting({});
    SessionPersistenceScope::setRetryDelayForTesting(std::nullopt);
    CorvantaSplashScreen::setLogoPathForTesting({});
    CorvantaApp::resetSessionNoticeForTesting();
    AppReviewService::instance().resetRunForTesting();
    DesktopInstallPromptService::instance().resetRunForTesting();
    // Comes last so that the recorded start value wins wherever a reset above has touched the same
    // slot. The list is not emptied and the saved values are only copied from, so the reset can be
    // repeated before every test.
    for (const auto& restore : restorers()) restore();
}
