#include "main.h"

#include "app/pages/notifications/push_notification_service.h"
#include "app/lifecycle/app_update_service.h"
#include "app/session_gate.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_theme.h"
#include "app/widgets/bundled_png.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "core/locale/locale_controller.h"
#include "services/printing/receipt_settings_cache.h"
#include "l10n/app_localizations.h"
#include "services/api/enterprise_settings_api.h"
#include "services/secure_session_storage.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace {
QPointer<CorvantaApp>& current() {
    static QPointer<CorvantaApp> app;
    return app;
}

// Once per process: the store falls back to memory for good.
bool& sessionNoticeGiven() {
    static bool given = false;
    return given;
}
} // namespace

CorvantaApp::CorvantaApp(HomeFactory home, QWidget* parent) : Navigator(parent) {
    setObjectName(QStringLiteral("corvantaApp"));
    setWindowTitle(title());
    current() = this;
    if (home) {
        replaceAll(home(this));
    } else {
        gate_ = new SessionGate;
        replaceAll(new AppUpdateGate(gate_, this));
        // The notice that the session cannot be kept waits for the page the
        // check leads to: shown over the splash, it was built and painted
        // before the sign-in card, and delayed it.
        connect(gate_, &SessionGate::pageShownChanged, this, &CorvantaApp::showSessionNoticeWhenVisible);
    }
    connect(&LocaleController::instance(), &LocaleController::localeChanged, this, &CorvantaApp::onLocaleChanged);
    connect(&SecureSessionStorage::instance(), &SecureSessionStorage::sessionPersistenceUnavailable, this, [this] {
        sessionNoticePending_ = !sessionNoticeGiven();
        showSessionNoticeWhenVisible();
    });
}

void CorvantaApp::showEvent(QShowEvent* event) {
    Navigator::showEvent(event);
    if (!firstShown_) {
        firstShown_ = true;
        // The work held for the first frame starts once the window is on
        // screen, not once it is shown: a window system that exposes the
        // window a moment later (X11) would otherwise paint it only after
        // the fonts are registered.
        QWindow* handle = window()->windowHandle();
        if (handle && !handle->isExposed()) {
            exposeWatched_ = handle;
            handle->installEventFilter(this);
        } else {
            onFirstFrame();
        }
    }
    // The store may give up on the keyring before the window is on screen.
    if (sessionNoticePending_) QTimer::singleShot(0, this, &CorvantaApp::showSessionNoticeWhenVisible);
}

bool CorvantaApp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == exposeWatched_ && event->type() == QEvent::Expose && exposeWatched_->isExposed()) {
        exposeWatched_->removeEventFilter(this);
        exposeWatched_ = nullptr;
        // Queued from the expose, the work runs after the paint it makes.
        onFirstFrame();
    }
    return Navigator::eventFilter(watched, event);
}

void CorvantaApp::onFirstFrame() {
    firstFrame_ = true;
    // The first screen (the splash) draws no text: the bundled fonts are
    // registered once it is on screen, on another thread (before the frame,
    // it slowed it), while the session is checked; the page built on the
    // answer waits for them.
    QTimer::singleShot(0, this, [] { registerCorvantaFontsAhead(); });
    if (afterFirstShown_) QTimer::singleShot(0, this, std::exchange(afterFirstShown_, nullptr));
}

void CorvantaApp::runAfterFirstShown(std::function<void()> work) {
    if (firstFrame_) QTimer::singleShot(0, this, std::move(work));
    else afterFirstShown_ = std::move(work);
}

void CorvantaApp::showSessionNoticeWhenVisible() {
    if (!sessionNoticePending_ || !isVisible() || sessionNoticeGiven()) return;
    if (gate_ && !gate_->pageShown()) return;
    sessionNoticePending_ = false;
    sessionNoticeGiven() = true;
    CorvantaSnackBar::Options options;
    options.durationMs = sessionNoticeDurationMs;
    CorvantaSnackBar::show(this, AppLocalizations::of(this).sessionNotKeptNotice(), options);
}

void CorvantaApp::resetSessionNoticeForTesting() { sessionNoticeGiven() = false; }

CorvantaApp* CorvantaApp::instance() { return current(); }

void CorvantaApp::onLocaleChanged() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        applyCorvantaTheme(*app, buildCorvantaTheme());
    // A window hands the event down to its children itself, reading each
    // widget's children only once that widget has re-translated: a page that
    // rebuilds its content on the change is never visited in its old shape.
    // A window closed by an earlier one's handler is skipped.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) windows << w;
    for (const QPointer<QWidget>& w : windows) {
        if (!w) continue;
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(w, &change);
    }
}

CorvantaApp* corvantaMain(QWidget* parent) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return nullptr;
    // QLocale carries the date and number data of the three languages, so
    // nothing has to be prepared for them.
    LocaleController::instance().load();
    // The receipt settings are read from the enterprise settings.
    setEnterpriseSettingsFetcher(EnterpriseSettingsApi::enterpriseSettingsFetcher());
    applyCorvantaTheme(*app, buildCorvantaTheme());
    // The window's and the tray's icon. Decoded here as the PNG it is: an
    // icon made from the file name asks every icon engine and image format
    // plug-in about it first, which cost the first frame some 3 ms.
    if (app->windowIcon().isNull())
        app->setWindowIcon(QIcon(QPixmap::fromImage(bundledPng(QStringLiteral(":/images/logo.png")))));
    // The hand-off of a clicked notification is ready for the first home; the
    // poller asks the backend, so it starts once the first frame is on screen
    // and the window never waits for it.
    PushNotificationService::installHooks();
    auto* root = new CorvantaApp({}, parent);
    root->runAfterFirstShown([] { PushNotificationService::instance().initialize({}); });
    return root;
}
