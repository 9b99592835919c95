#pragma once

// Method calls on a plug-in's channel, with JSON arguments and one reply.

#include "host/embedded_engine.h"

#include <QJsonValue>
#include <QString>
#include <functional>
#include <memory>

// The answer to one call. Copies share one answer: the first of success,
// error or notImplemented is sent, later ones are ignored. A call that is
// never answered (its last copy goes away) is answered with the error
// "dropped", so the application never waits for ever.
class MethodReply {
public:
    MethodReply(std::shared_ptr<const PluginRegistrar::Link> link, std::uint64_t replyId);

    void success(const QJsonValue& value = QJsonValue::Null) const;
    void error(const QString& code, const QString& message, const QJsonValue& details = QJsonValue::Null) const;
    void notImplemented() const;
    bool answered() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

using MethodHandler = std::function<void(const QString& method, const QJsonValue& arguments, const MethodReply& reply)>;

void setMethodHandler(PluginRegistrar& registrar, const char* channel, MethodHandler handler);

// Arguments are a JSON object in every method of the native plug-ins.
QString stringArgument(const QJsonValue& arguments, const char* key);
