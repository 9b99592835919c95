#pragma once

// The result of an update check: the installed version and build, whether it
// is current, where updates come from, and the store listing.
//
// Object names: appUpdateScreen, appUpdateClose, appUpdateTitle, appUpdateVersion,
// appUpdateSource, appUpdatePrimary, appUpdateDismiss, appUpdateFailedBanner.

#include "app/lifecycle/app_update_service.h"
#include "app/registry/prompt_routes.h"
#include "app/registry/screen_registry.h"

#include <QUrl>
#include <QWidget>
#include <functional>

namespace LifecycleRoutes {
using Routes::appUpdate;
} // namespace LifecycleRoutes

class AppUpdateScreen : public QWidget {
    Q_OBJECT
public:
    explicit AppUpdateScreen(AppUpdateCheckResult result, QWidget* parent = nullptr);
    // Runs the check, then pushes the page with its result.
    static void open(QWidget* from, std::function<void()> closed = {});
    static QString sourceLabel(AppUpdateSource source);
    // Opens an address in the system browser; tests replace it.
    static std::function<bool(const QUrl&)>& urlOpener();

private:
    void build();
    void onPrimary();
    AppUpdateCheckResult result_;
    bool busy_ = false;
    QWidget* content_ = nullptr;
};
