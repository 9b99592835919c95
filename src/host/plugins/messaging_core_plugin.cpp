// Messaging core: no messaging platform exists on the desktop, so there are
// no app options to initialise with.
#include "host/native_plugins.h"
#include "host/plugins/plugin_channel.h"
#include "services/platform/platform_channel_names.h"

#include <QJsonArray>

void registerMessagingCorePlugin(PluginRegistrar& registrar) {
    setMethodHandler(registrar, PlatformChannelNames::messagingCore,
                     [](const QString& method, const QJsonValue&, const MethodReply& reply) {
                         if (method == QLatin1String("initializeCore")) {
                             reply.success(QJsonArray()); // no configured apps
                         } else if (method == QLatin1String("initializeApp")) {
                             reply.error(QStringLiteral("unavailable"),
                                         QStringLiteral("No messaging platform is available on the desktop"));
                         } else {
                             reply.notImplemented();
                         }
                     });
}
