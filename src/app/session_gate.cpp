#include "app/session_gate.h"

#include "app/app_routes.h"
#include "app/app_service_hooks.h"
#include "app/corvanta_splash_screen.h"
#include "app/theme/corvanta_fonts.h"
#include "app/widgets/adaptive/adaptive_auth_background.h"
#include "services/api/api_service.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

// What the start-up session check decided; off unless asked for
// (QT_LOGGING_RULES="corvanta.session.info=true"), never with a secret.
Q_LOGGING_CATEGORY(lcSessionGate, "corvanta.session", QtWarningMsg)

namespace {
constexpr int kRetryDelayMs = 400;
int& retryDelay() {
    static int ms = kRetryDelayMs;
    return ms;
}
} // namespace

SessionGate::SessionGate(QWidget* parent) : QWidget(parent), stack_(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("sessionGate"));
    stack_->setContentsMargins(0, 0, 0, 0);
    splash_ = new CorvantaSplashScreen(this);
    stack_->addWidget(splash_);
    // The stored session is read from the keyring (its libraries load on the
    // first read): only once the splash is on screen, so the first frame never
    // waits for it and a signed-in user sees the splash, never the sign-in page.
    splash_->installEventFilter(this);
}

bool SessionGate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Paint) {
        // Once the frame is out: noted for the start-up benches (start to the
        // sign-in card or the home painted), and what waited for the page
        // (the notice that the session cannot be kept) may come.
        page_->removeEventFilter(this);
        const bool home = signedIn_;
        QTimer::singleShot(0, this, [this, home] {
            qCInfo(lcSessionGate) << (home ? "first frame: home shown" : "first frame: sign-in shown");
            pageShown_ = true;
            emit pageShownChanged();
        });
    }
    if (watched == splash_ && event->type() == QEvent::Paint && !checkStarted_) {
        checkStarted_ = true;
        splash_->removeEventFilter(this);
        QTimer::singleShot(0, this, &SessionGate::startCheck);
    }
    return QWidget::eventFilter(watched, event);
}

void SessionGate::startCheck() {
    // The welcome screen's backdrop is drawn meanwhile on another thread, at
    // the size the welcome screen will have here; not before the splash's
    // frame is out, whose fills would wait behind its painting threads.
    AdaptiveAuthBackground::prepare(size(), devicePixelRatioF(), this);
    // Once, for the life of the gate: a language change redraws but never re-checks.
    ApiService::instance().checkSession(this, [this](bool ok) { onAnswer(ok); });
}

QWidget* SessionGate::current() const { return stack_->currentWidget(); }

void SessionGate::onAnswer(bool signedIn) {
    answered_ = true;
    qCInfo(lcSessionGate) << (signedIn ? "session check: signed in" : "session check: signed out");
    // The bundled fonts are registered on another thread from the first frame
    // on; the pages need them. The welcome screen waits for them itself once
    // its frame (which lays no text out) is built.
    if (signedIn) {
        registerCorvantaFonts();
        AdaptiveAuthBackground::dropPrepared();
    }
    QWidget* next = signedIn ? AppRoutes::signedInHome() : AppRoutes::welcomeScreen(this);
    QWidget* splash = stack_->currentWidget();
    page_ = next;
    signedIn_ = signedIn;
    next->installEventFilter(this);
    stack_->addWidget(next);
    stack_->setCurrentWidget(next);
    if (splash) {
        stack_->removeWidget(splash);
        splash->deleteLater();
    }
}

int SessionPersistenceScope::retryDelayMs() { return retryDelay(); }
void SessionPersistenceScope::setRetryDelayForTesting(std::optional<int> ms) { retryDelay() = ms.value_or(kRetryDelayMs); }

SessionPersistenceScope::SessionPersistenceScope(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    setObjectName(QStringLiteral("sessionScope"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (child) box->addWidget(child);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &SessionPersistenceScope::onApplicationState);
    QTimer::singleShot(0, this, [this] { AppServiceHooks::run(AppServiceHooks::liveAlertsSync(), this, {}); });
}

void SessionPersistenceScope::onApplicationState(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive: renewSession(); break;
    case Qt::ApplicationInactive:
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        AppServiceHooks::run(AppServiceHooks::liveAlertsSyncOnLeave(), this, {});
        break;
    }
}

void SessionPersistenceScope::renewSession() {
    auto afterSuccess = [this] {
        AppServiceHooks::run(AppServiceHooks::syncPushToken(), this, [this] {
            AppServiceHooks::run(AppServiceHooks::liveAlertsSync(), this, [this] { emit renewalFinished(true); });
        });
    };
    ApiService::instance().refreshPermissions(this, [this, afterSuccess](bool ok) {
        if (ok) {
            afterSuccess();
            return;
        }
        QTimer::singleShot(retryDelay(), this, [this, afterSuccess] {
            ApiService::instance().refreshPermissions(this, [this, afterSuccess](bool ok2) {
                if (ok2) {
                    afterSuccess();
                    return;
                }
                // Bound to this scope: a scope removed meanwhile is never called back.
                ApiService::instance().logout(this, [this] {
                    emit renewalFinished(false);
                    AppRoutes::replaceStack(this, AppRoutes::welcomeScreen());
                });
            });
        });
    });
}
