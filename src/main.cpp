#include "main.h"

#include "app/corvanta_splash_screen.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_theme.h"
#include "core/locale/locale_controller.h"

#include <QApplication>
#include <QPointer>
#include <QStackedLayout>

namespace {
QPointer<CorvantaApp>& current() {
    static QPointer<CorvantaApp> app;
    return app;
}
} // namespace

CorvantaApp::CorvantaApp(HomeFactory home, QWidget* parent) : QWidget(parent), stack_(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("corvantaApp"));
    setWindowTitle(title());
    stack_->setContentsMargins(0, 0, 0, 0);
    current() = this;
    replaceHome(home ? home(this) : new CorvantaSplashScreen(this));
    connect(&LocaleController::instance(), &LocaleController::localeChanged, this, &CorvantaApp::onLocaleChanged);
}

CorvantaApp* CorvantaApp::instance() { return current(); }

void CorvantaApp::replaceHome(QWidget* home) {
    if (home_ == home) return;
    QWidget* old = home_;
    home_ = home;
    stack_->addWidget(home);
    stack_->setCurrentWidget(home);
    if (old) {
        stack_->removeWidget(old);
        old->deleteLater();
    }
}

void CorvantaApp::onLocaleChanged() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        applyCorvantaTheme(*app, buildCorvantaTheme());
    const auto widgets = QApplication::allWidgets();
    for (QWidget* w : widgets) {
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
    registerCorvantaFonts();
    applyCorvantaTheme(*app, buildCorvantaTheme());
    return new CorvantaApp({}, parent);
}
