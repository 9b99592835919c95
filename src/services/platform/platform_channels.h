#pragma once

// The application's way to the native services: named channels, each with
// methods that take arguments and answer once, later.
//
//   PlatformChannels::instance().invoke(PlatformChannelNames::urlLauncher, "launch",
//       QVariantMap{{"url", "https://example.com"}}, this, [](const ChannelReply& reply) {
//           if (!reply.ok() || !reply.value.toBool()) ...;
//       });

#include "services/platform/platform_channel_names.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <map>

struct ChannelReply {
    enum class Status { success, error, notImplemented };
    Status status = Status::notImplemented;
    QVariant value;
    QString errorCode;
    QString errorMessage;
    QVariant errorDetails;

    bool ok() const { return status == Status::success; }
    static ChannelReply success(const QVariant& value = {});
    static ChannelReply error(const QString& code, const QString& message, const QVariant& details = {});
    static ChannelReply notImplemented();

    // {"result": v}, {"error": {"code", "message", "details"}} or {"notImplemented": true}.
    QJsonObject toJson() const;
    // Anything else reads as an error "invalidReply".
    static ChannelReply fromJson(const QJsonObject& json);
};

class PlatformChannels : public QObject {
    Q_OBJECT
public:
    using Reply = std::function<void(const ChannelReply&)>;
    // A service's side of a channel. It calls reply exactly once; later calls are ignored.
    using Handler = std::function<void(const QString& method, const QVariant& arguments, const Reply& reply)>;

    static PlatformChannels& instance();

    // Installs the service behind a channel, replacing an earlier one; an
    // empty handler removes it. The host's engine installs the native
    // services here; tests install fakes on the same channel names.
    void setHandler(const QString& channel, Handler handler);
    bool hasHandler(const QString& channel) const;
    // Channels with a handler, in the order they were first installed.
    QStringList channels() const;

    // Calls a method. The callback runs once, on the UI thread, after this
    // call has returned, and not at all when context has been destroyed by
    // then. A channel without a service answers "not implemented".
    void invoke(const QString& channel, const QString& method, const QVariant& arguments, QObject* context,
                std::function<void(const ChannelReply&)> callback);

    void resetForTesting();

private:
    PlatformChannels() = default;
    std::map<QString, Handler> handlers_;
    QStringList order_;
};
