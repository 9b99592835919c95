// URL launcher: web pages in the browser, e-mail addresses in the mail client
// and telephone numbers in the dialler. Other schemes (file:, custom handlers)
// are refused: a URL that came from outside must not open local files or run
// programs through the desktop's handlers.
#include "host/native_plugins.h"
#include "host/plugins/plugin_channel.h"
#include "services/platform/platform_channel_names.h"

#include <QDesktopServices>
#include <QUrl>

namespace {

bool launchable(const QUrl& url) {
    if (!url.isValid() || url.isRelative()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto") || scheme == QLatin1String("tel")) return !url.path().isEmpty();
    return false;
}

} // namespace

void registerUrlLauncherPlugin(PluginRegistrar& registrar) {
    setMethodHandler(registrar, PlatformChannelNames::urlLauncher,
                     [](const QString& method, const QJsonValue& arguments, const MethodReply& reply) {
                         const QUrl url(stringArgument(arguments, "url"), QUrl::StrictMode);
                         if (method == QLatin1String("canLaunch")) {
                             reply.success(launchable(url));
                         } else if (method == QLatin1String("launch")) {
                             reply.success(launchable(url) && QDesktopServices::openUrl(url));
                         } else {
                             reply.notImplemented();
                         }
                     });
}
