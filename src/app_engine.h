#pragma once

#include "host/engine_api.h"
#include "services/platform/platform_channels.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QWidget;
class CorvantaApp;

// The application side of the host's engine interface: owns the root view,
// reports when a frame has been produced, and connects the host's plug-ins
// to the application's platform channels.
class AppEngine : public QObject {
    Q_OBJECT
public:
    struct Registrar {
        AppEngine* engine = nullptr;
        QString pluginName;
        QStringList channels;
    };

    // Null when no QApplication runs or the view cannot be made.
    static AppEngine* create(const CorvantaProject& project, int width, int height);
    ~AppEngine() override;

    QWidget* view() const;
    QString assetsPath() const { return assetsPath_; }
    QStringList arguments() const { return arguments_; }

    Registrar* registrarForPlugin(const QString& pluginName);
    void setChannelHandler(Registrar* registrar, const QString& channel, CorvantaChannelHandler handler, void* user);
    void sendReply(std::uint64_t replyId, const QByteArray& replyJson);

    void setNextFrameCallback(std::function<void()> callback);
    void forceRedraw();
    bool handleTopLevelMessage(const CorvantaWindowMessage& message, std::intptr_t* result);
    void reloadSystemFonts();

private:
    AppEngine() = default;
    void produceFrame();

    QString assetsPath_;
    QStringList arguments_;
    QPointer<CorvantaApp> root_;
    std::function<void()> frameCallback_;
    bool frameScheduled_ = false;
    std::map<QString, std::unique_ptr<Registrar>> registrars_;
    QStringList installedChannels_;
    std::map<std::uint64_t, PlatformChannels::Reply> pendingReplies_;
    std::uint64_t nextReplyId_ = 1;
};

// The table data/app.so exports.
const CorvantaEngineApi* appEngineApi();
