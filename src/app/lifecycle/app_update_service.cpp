/*
 * Answers update checks from the application's own version alone, and runs one after start and at
 * each return to the foreground. checkForUpdate() builds the result at once through resultFor()
 * but delivers it from the event loop, so a caller does not get its callback before the call has
 * returned. AppUpdateGate only counts its checks and drops their results.
 */
#include "app/lifecycle/app_update_service.h"

#include "core/config/env_config.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

AppUpdateService& AppUpdateService::instance() {
    static AppUpdateService service;
    return service;
}

QString AppUpdateService::storeUrl() {
    // The Google Play listing: the same setting the companion-app invitation opens.
    return EnvConfig::read(QStringLiteral("COMPANION_GOOGLE_PLAY_URL"))
        .value_or(QStringLiteral("https://play.google.com/store/apps/details?id=com.corvanta.mobile"));
}

AppUpdateCheckResult AppUpdateService::resultFor(const QString& version, const QString& buildText) {
    AppUpdateCheckResult r;
    r.currentVersion = version;
    bool ok = false;
    // Surrounding blanks are ignored, so " 12 " gives 12, while an empty text or "7b" fails and
    // ends as 0.
    const qint64 build = buildText.trimmed().toLongLong(&ok);
    r.currentBuildNumber = ok ? build : 0;
    r.upToDate = true;
    r.storeUrl = storeUrl();
    r.source = AppUpdateSource::none;
    r.message = desktopMessage;
    return r;
}

void AppUpdateService::checkForUpdate(QObject* receiver, std::function<void(AppUpdateCheckResult)> done) const {
    // The package information is the application's own version; its build number is the patch part.
    const QString version = QCoreApplication::applicationVersion().isEmpty() ? QStringLiteral("1.0.0") : QCoreApplication::applicationVersion();
    // "1.4.7" gives "7" and so build 7; "1.4" has no third part, which gives an empty text and
    // build 0.
    const QString build = version.section(u'.', 2, 2);
    // The receiver is the timer's context: once it is destroyed, done is dropped.
    QTimer::singleShot(0, receiver, [done = std::move(done), r = resultFor(version, build)] { done(r); });
}

AppUpdateGate::AppUpdateGate(QWidget* child, QWidget* parent) : QWidget(parent), child_(child) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the gate the child's parent, so the gate deletes it.
    layout->addWidget(child);
    // After the first frame, then on every return to the foreground.
    QTimer::singleShot(0, this, [this] { runCheck(); });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
            if (s == Qt::ApplicationActive) runCheck();
        });
}

void AppUpdateGate::runCheck() {
    ++checks_;
    AppUpdateService::instance().checkForUpdate(this, [](AppUpdateCheckResult) {});
}
