// Bluetooth thermal printing: not available on this system yet; every call
// says so, and the application falls back to its other printers.
#include "host/native_plugins.h"
#include "host/plugins/plugin_channel.h"
#include "services/platform/platform_channel_names.h"

void registerBluetoothThermalPrintingPlugin(PluginRegistrar& registrar) {
    setMethodHandler(registrar, PlatformChannelNames::bluetoothThermalPrinting,
                     [](const QString& method, const QJsonValue&, const MethodReply& reply) {
                         if (method == QLatin1String("isAvailable") || method == QLatin1String("isEnabled")) {
                             reply.success(false);
                         } else {
                             reply.error(QStringLiteral("unavailable"),
                                         QStringLiteral("Bluetooth thermal printing is not available"));
                         }
                     });
}
