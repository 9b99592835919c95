/*
 * Routes a method call to the handler registered under a channel's name and brings one answer back
 * through the event loop. invoke wraps the caller's callback in a reply that lets the first answer
 * through, whether it comes from the handler, from an exception or from the lack of a handler.
 * ChannelReply is that three-way answer and can be turned into JSON and back.
 */
#include "services/platform/platform_channels.h"

#include <QJsonValue>
#include <QPointer>
#include <memory>

ChannelReply ChannelReply::success(const QVariant& value) {
    ChannelReply r;
    r.status = Status::success;
    r.value = value;
    return r;
}

ChannelReply ChannelReply::error(const QString& code, const QString& message, const QVariant& details) {
    ChannelReply r;
    r.status = Status::error;
    r.errorCode = code;
    r.errorMessage = message;
    r.errorDetails = details;
    return r;
}

// A default-built reply already has this status.
ChannelReply ChannelReply::notImplemented() { return ChannelReply(); }

QJsonObject ChannelReply::toJson() const {
    switch (status) {
    case Status::success:
        return QJsonObject{{"result", QJsonValue::fromVariant(value)}};
    case Status::error:
        return QJsonObject{{"error", QJsonObject{{"code", errorCode},
                                                 {"message", errorMessage},
                                                 {"details", QJsonValue::fromVariant(errorDetails)}}}};
    case Status::notImplemented:
        break;
    }
    return QJsonObject{{"notImplemented", true}};
}

ChannelReply ChannelReply::fromJson(const QJsonObject& json) {
    // The key's presence decides, not its value: {"result": null} is a success without a value.
    if (json.contains(QLatin1String("result"))) return success(json.value(QLatin1String("result")).toVariant());
    if (json.value(QLatin1String("error")).isObject()) {
        const QJsonObject e = json.value(QLatin1String("error")).toObject();
        return error(e.value(QLatin1String("code")).toString(), e.value(QLatin1String("message")).toString(),
                     e.value(QLatin1String("details")).toVariant());
    }
    // A false "notImplemented" falls through and reads as an invalid reply.
    if (json.value(QLatin1String("notImplemented")).toBool()) return notImplemented();
    return error(QStringLiteral("invalidReply"), QStringLiteral("The service sent an answer that cannot be read"));
}

PlatformChannels& PlatformChannels::instance() {
    static PlatformChannels channels;
    return channels;
}

void PlatformChannels::setHandler(const QString& channel, Handler handler) {
    if (!handler) {
        // Removal gives up the channel's place in the order, so a later install puts it at the
        // end; replacing a handler keeps the place.
        handlers_.erase(channel);
        order_.removeAll(channel);
        return;
    }
    if (!handlers_.count(channel)) order_.append(channel);
    handlers_[channel] = std::move(handler);
}

bool PlatformChannels::hasHandler(const QString& channel) const { return handlers_.count(channel) != 0; }

QStringList PlatformChannels::channels() const { return order_; }

void PlatformChannels::invoke(const QString& channel, const QString& method, const QVariant& arguments,
                              QObject* context, std::function<void(const ChannelReply&)> callback) {
    QPointer<QObject> target = context ? context : this;
    // Tells a context that has been destroyed from a call that gave none and uses this object as
    // the target.
    const bool hadContext = context != nullptr;
    // Handlers may copy the reply; the shared flag makes all copies count as one.
    auto answered = std::make_shared<bool>(false);
    Reply reply = [target, hadContext, answered, callback = std::move(callback)](const ChannelReply& r) {
        if (*answered) return;
        *answered = true;
        // This covers a context gone before the answer; Qt itself drops the queued call if the
        // context is destroyed after this point.
        if (!callback || (hadContext && !target)) return;
        // Always later, so a caller never sees its answer inside its own call.
        QMetaObject::invokeMethod(target.data(), [callback, r] { callback(r); }, Qt::QueuedConnection);
    };
    const auto it = handlers_.find(channel);
    if (it == handlers_.end()) {
        reply(ChannelReply::notImplemented());
        return;
    }
    const Handler handler = it->second; // the handler may replace itself
    try {
        handler(method, arguments, reply);
    } catch (...) {
        // If the handler had answered before it threw, the flag is set and this error goes
        // nowhere.
        reply(ChannelReply::error(QStringLiteral("failed"), QStringLiteral("The service failed")));
    }
}

void PlatformChannels::resetForTesting() {
    handlers_.clear();
    order_.clear();
}
