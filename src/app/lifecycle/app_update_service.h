#pragma once

// The one source of update information, and the gate every start passes.
// This desktop build has no store to ask: the check sends nothing and reports
// the installed version as current.

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

enum class AppUpdateSource { none, googlePlay, appStore };

struct AppUpdateCheckResult {
    QString currentVersion;
    qint64 currentBuildNumber = 0;
    bool upToDate = true;
    QString storeUrl;
    AppUpdateSource source = AppUpdateSource::none;
    std::optional<QString> message;
};

class AppUpdateService {
public:
    static AppUpdateService& instance();
    // Completes on the event loop; sends no request and writes nothing.
    void checkForUpdate(QObject* receiver, std::function<void(AppUpdateCheckResult)> done) const;
    // The result for this version and build text (a build text that is not a whole number gives 0).
    static AppUpdateCheckResult resultFor(const QString& version, const QString& buildText);
    // The store listing address (a deployment setting).
    static QString storeUrl();
    static inline const QString desktopMessage = QStringLiteral("Mises à jour store non applicables sur Desktop.");

private:
    AppUpdateService() = default;
};

// Shows its child (the session gate) from the first frame on and runs the
// update check after that frame and whenever the application comes back to
// the foreground; the result changes nothing on screen.
class AppUpdateGate : public QWidget {
    Q_OBJECT
public:
    explicit AppUpdateGate(QWidget* child, QWidget* parent = nullptr);
    QWidget* child() const { return child_; }
    int checksRun() const { return checks_; }

private:
    void runCheck();
    QWidget* child_;
    int checks_ = 0;
};
