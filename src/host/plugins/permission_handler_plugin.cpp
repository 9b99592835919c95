// Permission handler: the desktop asks for no run-time permissions, so the
// permissions the application knows are granted; a name nobody knows is denied.
#include "host/native_plugins.h"
#include "host/plugins/plugin_channel.h"
#include "services/platform/platform_channel_names.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace {

// The match is exact and case-sensitive: "camera" is granted, "Camera" and an empty name are
// denied.
QString statusOf(const QString& permission) {
    // Built once, on the first call. A permission the application starts to use must be added
    // here, or it is reported as denied.
    static const QSet<QString> granted{
        QStringLiteral("notification"),  QStringLiteral("storage"),      QStringLiteral("photos"),
        QStringLiteral("camera"),        QStringLiteral("microphone"),   QStringLiteral("bluetooth"),
        QStringLiteral("bluetoothScan"), QStringLiteral("bluetoothConnect"), QStringLiteral("location"),
        QStringLiteral("locationWhenInUse"),
    };
    return granted.contains(permission) ? QStringLiteral("granted") : QStringLiteral("denied");
}

} // namespace

void registerPermissionHandlerPlugin(PluginRegistrar& registrar) {
    setMethodHandler(registrar, PlatformChannelNames::permissionHandler,
                     [](const QString& method, const QJsonValue& arguments, const MethodReply& reply) {
                         if (method == QLatin1String("checkPermissionStatus")) {
                             // A missing or non-string "permission" arrives as an empty string and
                             // so gives "denied", not an error.
                             reply.success(statusOf(stringArgument(arguments, "permission")));
                         } else if (method == QLatin1String("requestPermissions")) {
                             QJsonObject statuses;
                             const QJsonArray asked = arguments.toObject().value(QLatin1String("permissions")).toArray();
                             // The answer is keyed by name, so duplicates collapse: ["camera",
                             // "camera", "contacts"] gives {"camera": "granted", "contacts":
                             // "denied"}. An empty or missing list gives an empty object.
                             for (const QJsonValue& p : asked) statuses.insert(p.toString(), statusOf(p.toString()));
                             reply.success(statuses);
                         } else if (method == QLatin1String("shouldShowRequestRationale") ||
                                    method == QLatin1String("openAppSettings")) {
                             // There is no refusal to explain and no settings page is opened here,
                             // so both methods answer false.
                             reply.success(false);
                         } else {
                             reply.notImplemented();
                         }
                     });
}
