#include "main.h"

#include "app/session_gate.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_theme.h"
#include "core/locale/locale_controller.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/api/enterprise_settings_api.h"

#include <QApplication>
#include <QPointer>

namespace {
QPointer<CorvantaApp>& current() {
    static QPointer<CorvantaApp> app;
    return app;
}
} // namespace

CorvantaApp::CorvantaApp(HomeFactory home, QWidget* parent) : Navigator(parent) {
    setObjectName(QStringLiteral("corvantaApp"));
    setWindowTitle(title());
    current() = this;
    replaceAll(home ? home(this) : new SessionGate(this));
    connect(&LocaleController::instance(), &LocaleController::localeChanged, this, &CorvantaApp::onLocaleChanged);
}

CorvantaApp* CorvantaApp::instance() { return current(); }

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
    // The receipt settings are read from the enterprise settings.
    setEnterpriseSettingsFetcher(EnterpriseSettingsApi::enterpriseSettingsFetcher());
    registerCorvantaFonts();
    applyCorvantaTheme(*app, buildCorvantaTheme());
    return new CorvantaApp({}, parent);
}
