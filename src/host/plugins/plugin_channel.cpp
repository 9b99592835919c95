/*
 * Turns raw channel calls, which carry a method name, JSON text and a reply id, into calls of a
 * MethodHandler, and turns its answer back into JSON. Each call gets one shared State, which sends
 * at most one message over the registrar's link. The reply can outlive the handler call, so a
 * plug-in may keep a copy and answer later from a signal.
 */
#include "host/plugins/plugin_channel.h"

#include <QJsonDocument>
#include <QJsonObject>

struct MethodReply::State {
    // Shared ownership keeps the link object alive for a late answer.
    std::shared_ptr<const PluginRegistrar::Link> link;
    std::uint64_t replyId = 0;
    bool answered = false;

    void send(const QJsonObject& reply) {
        if (answered) return;
        // Set before sending, so that a second answer made during sendReply() is already ignored.
        answered = true;
        link->sendReply(replyId, QJsonDocument(reply).toJson(QJsonDocument::Compact).toStdString());
    }
    ~State() {
        if (!answered)
            send(QJsonObject{{"error", QJsonObject{{"code", "dropped"}, {"message", "The call was not answered"}}}});
    }
};

MethodReply::MethodReply(std::shared_ptr<const PluginRegistrar::Link> link, std::uint64_t replyId)
    : state_(std::make_shared<State>()) {
    state_->link = std::move(link);
    state_->replyId = replyId;
}

void MethodReply::success(const QJsonValue& value) const { state_->send(QJsonObject{{"result", value}}); }

void MethodReply::error(const QString& code, const QString& message, const QJsonValue& details) const {
    state_->send(QJsonObject{{"error", QJsonObject{{"code", code}, {"message", message}, {"details", details}}}});
}

void MethodReply::notImplemented() const { state_->send(QJsonObject{{"notImplemented", true}}); }

bool MethodReply::answered() const { return state_->answered; }

void setMethodHandler(PluginRegistrar& registrar, const char* channel, MethodHandler handler) {
    // An empty handler clears the channel instead of installing a wrapper that would throw on each
    // call.
    if (!handler) {
        registrar.setChannelHandler(channel, nullptr);
        return;
    }
    auto link = registrar.link();
    registrar.setChannelHandler(channel, [link, handler = std::move(handler)](const std::string& method,
                                                                                const std::string& argumentsJson,
                                                                                std::uint64_t replyId) {
        MethodReply reply(link, replyId);
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromStdString(argumentsJson));
        // The handler sees only the value under "arguments". Text that is not a JSON object gives
        // a null value, which stringArgument() reads as having no keys.
        const QJsonValue arguments = doc.isObject() ? doc.object().value(QStringLiteral("arguments")) : QJsonValue();
        // Exceptions stop here and become a "failed" error. If the handler had already answered
        // before it threw, that first answer stands.
        try {
            handler(QString::fromStdString(method), arguments, reply);
        } catch (const std::exception& e) {
            reply.error(QStringLiteral("failed"), QString::fromLocal8Bit(e.what()));
        } catch (...) {
            reply.error(QStringLiteral("failed"), QStringLiteral("The plug-in failed"));
        }
    });
}

// A missing key and a value of another type both give an empty string: {"name": 5} reads like {}.
// Callers cannot tell these from a real empty string.
QString stringArgument(const QJsonValue& arguments, const char* key) {
    return arguments.toObject().value(QLatin1String(key)).toString();
}
