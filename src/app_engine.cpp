/*
 * Puts the application behind a table of plain C functions that a host can call. The functions at
 * the end check their pointers and forward to AppEngine, whose opaque handles are the engine and
 * its registrars. A host creates the engine, asks for a registrar per plug-in and installs channel
 * handlers through it. A channel call from the application is then stored under a number and
 * passed to the handler as JSON, and sendReply with that number completes it. Frames run
 * separately: forceRedraw queues one, and produceFrame calls the frame callback once.
 */
#include "app_engine.h"

#include "main.h"

#include <QApplication>
#include <QJsonDocument>
#include <iostream>

AppEngine* AppEngine::create(const CorvantaProject& project, int width, int height) {
    // The cast also rejects a plain QCoreApplication, because the view is a widget and widgets
    // need a QApplication.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    // A host that has already set an organization name keeps both of its names. This runs before
    // corvantaMain, so the names are in place when the application starts.
    if (QCoreApplication::organizationName().isEmpty()) {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvanta"));
        QCoreApplication::setApplicationName(QStringLiteral("Corvanta"));
    }
    // The private constructor rules out make_unique. The unique_ptr frees the half-built engine on
    // an early return or an exception.
    std::unique_ptr<AppEngine> engine(new AppEngine);
    engine->assetsPath_ = QString::fromUtf8(project.assetsPath ? project.assetsPath : "");
    // Handed to the application's entry point, which does not read them.
    for (int i = 0; i < project.argc; ++i)
        engine->arguments_ << QString::fromUtf8(project.argv && project.argv[i] ? project.argv[i] : "");
    engine->root_ = corvantaMain();
    if (!engine->root_) return nullptr;
    // The host passes physical pixels while Qt sizes widgets in logical ones: 1200 x 900 at a
    // ratio of 1.5 becomes 800 x 600. A zero or negative size leaves the view as it was made.
    if (width > 0 && height > 0) {
        const qreal ratio = engine->root_->devicePixelRatioF();
        engine->root_->resize(qRound(width / ratio), qRound(height / ratio));
    }
    return engine.release();
}

AppEngine::~AppEngine() {
    // The services go with the engine that connected them.
    for (const QString& channel : std::as_const(installedChannels_)) PlatformChannels::instance().setHandler(channel, {});
    // Replies still waiting are dropped without being called.
    pendingReplies_.clear();
    // root_ is a QPointer, so it is null if the view was already destroyed elsewhere, and the
    // delete then does nothing.
    delete root_.data();
}

QWidget* AppEngine::view() const { return root_.data(); }

// Asking twice for one name gives the same registrar. The engine owns it through a unique_ptr, so
// its address stays valid while others are added and ends with the engine.
AppEngine::Registrar* AppEngine::registrarForPlugin(const QString& pluginName) {
    auto& slot = registrars_[pluginName];
    if (!slot) {
        slot = std::make_unique<Registrar>();
        slot->engine = this;
        slot->pluginName = pluginName;
    }
    return slot.get();
}

// A null handler uninstalls the channel. Otherwise the channel is recorded once in each list,
// however often it is installed, and the engine's own list is what the destructor walks to
// disconnect.
void AppEngine::setChannelHandler(Registrar* registrar, const QString& channel, CorvantaChannelHandler handler,
                                  void* user) {
    if (!handler) {
        PlatformChannels::instance().setHandler(channel, {});
        installedChannels_.removeAll(channel);
        if (registrar) registrar->channels.removeAll(channel);
        return;
    }
    if (!installedChannels_.contains(channel)) installedChannels_.append(channel);
    if (registrar && !registrar->channels.contains(channel)) registrar->channels.append(channel);
    // The lambda is held by the PlatformChannels singleton and could be called after the engine is
    // gone, so it holds a guarded pointer instead of this.
    QPointer<AppEngine> self(this);
    PlatformChannels::instance().setHandler(
        channel, [self, handler, user](const QString& method, const QVariant& arguments,
                                       const PlatformChannels::Reply& reply) {
            if (!self) {
                reply(ChannelReply::error(QStringLiteral("unavailable"), QStringLiteral("The engine has shut down")));
                return;
            }
            const std::uint64_t id = self->nextReplyId_++;
            // The reply is stored before the handler runs, because the handler may call sendReply
            // before it returns. Numbers only count up from 1, so a late answer cannot hit a newer
            // call.
            self->pendingReplies_[id] = reply;
            const QByteArray methodUtf8 = method.toUtf8();
            // A JSON document needs an object or array at its root, so the arguments are wrapped:
            // a bare 5 travels as {"arguments":5}.
            const QByteArray json = QJsonDocument(QJsonObject{{"arguments", QJsonValue::fromVariant(arguments)}})
                                        .toJson(QJsonDocument::Compact);
            // Both text pointers refer to local byte arrays and end with this call; a handler that
            // answers later must copy what it needs.
            handler(user, methodUtf8.constData(), json.constData(), id);
        });
}

// An unknown or already answered number is ignored. The entry is copied out and erased before the
// reply runs, so each call is answered at most once and the reply may itself change the map. Text
// that is not a JSON object is treated as an empty object.
void AppEngine::sendReply(std::uint64_t replyId, const QByteArray& replyJson) {
    const auto it = pendingReplies_.find(replyId);
    if (it == pendingReplies_.end()) return;
    const PlatformChannels::Reply reply = it->second;
    pendingReplies_.erase(it);
    const QJsonDocument doc = QJsonDocument::fromJson(replyJson);
    reply(ChannelReply::fromJson(doc.isObject() ? doc.object() : QJsonObject()));
}

// There is one slot: a new callback replaces the waiting one. Setting it does not schedule a
// frame; that takes forceRedraw.
void AppEngine::setNextFrameCallback(std::function<void()> callback) { frameCallback_ = std::move(callback); }

// Requests made before the event loop runs produceFrame collapse into one frame. The call is
// queued, so the callback never runs inside forceRedraw.
void AppEngine::forceRedraw() {
    if (frameScheduled_ || !root_) return;
    frameScheduled_ = true;
    QMetaObject::invokeMethod(this, &AppEngine::produceFrame, Qt::QueuedConnection);
}

void AppEngine::produceFrame() {
    // Cleared first, so that a forceRedraw made during this frame queues another one.
    frameScheduled_ = false;
    if (!root_) return;
    root_->ensurePolished();
    if (root_->layout()) root_->layout()->activate();
    // Still hidden, the frame is ready once polished and laid out: the host
    // shows its window after this, and the window's first paint draws it.
    // Drawn off screen as well, it was painted twice before it was seen, and
    // the session check, which starts at the splash's first paint, started
    // before the window was on screen.
    if (root_->isVisible()) root_->repaint();
    // The slot is emptied before the call, which makes the callback one-shot and lets it register
    // its successor.
    if (auto cb = std::exchange(frameCallback_, nullptr)) cb();
}

bool AppEngine::handleTopLevelMessage(const CorvantaWindowMessage&, std::intptr_t*) {
    // The view is a child widget that gets its own input and paint events;
    // nothing of the top-level window needs the engine first.
    return false;
}

void AppEngine::reloadSystemFonts() {
    if (!root_) return;
    // Let every text lay itself out again with what the font database holds now.
    const auto widgets = root_->findChildren<QWidget*>();
    for (QWidget* w : widgets) w->updateGeometry();
    // findChildren does not return the root itself, so it is refreshed separately.
    root_->updateGeometry();
    root_->update();
}

// ---------------------------------------------------------------- C table

namespace {

AppEngine* engineOf(CorvantaEngine* engine) { return reinterpret_cast<AppEngine*>(engine); }
AppEngine::Registrar* registrarOf(CorvantaRegistrar* r) { return reinterpret_cast<AppEngine::Registrar*>(r); }

void resyncOutputStreams() { std::ios::sync_with_stdio(true); }

// Exceptions must not cross the C interface, so a throw while starting looks to the host like any
// other failure: null.
CorvantaEngine* create(const CorvantaProject* project, int width, int height) {
    if (!project) return nullptr;
    try {
        return reinterpret_cast<CorvantaEngine*>(AppEngine::create(*project, width, height));
    } catch (...) {
        return nullptr;
    }
}

// The void pointer carries a QWidget address and must be cast back to exactly that type.
void* view(CorvantaEngine* engine) { return engine ? static_cast<QWidget*>(engineOf(engine)->view()) : nullptr; }

CorvantaRegistrar* registrarForPlugin(CorvantaEngine* engine, const char* pluginName) {
    if (!engine || !pluginName) return nullptr;
    return reinterpret_cast<CorvantaRegistrar*>(engineOf(engine)->registrarForPlugin(QString::fromUtf8(pluginName)));
}

void setChannelHandler(CorvantaRegistrar* registrar, const char* channel, CorvantaChannelHandler handler, void* user) {
    if (!registrar || !channel) return;
    AppEngine::Registrar* r = registrarOf(registrar);
    r->engine->setChannelHandler(r, QString::fromUtf8(channel), handler, user);
}

// A null text still answers the call, as an empty object.
void sendReply(CorvantaRegistrar* registrar, std::uint64_t replyId, const char* replyJson) {
    if (!registrar) return;
    registrarOf(registrar)->engine->sendReply(replyId, QByteArray(replyJson ? replyJson : ""));
}

void setNextFrameCallback(CorvantaEngine* engine, CorvantaFrameCallback callback, void* user) {
    if (!engine) return;
    // A null callback must become an empty std::function. Wrapped in the lambda it would count as
    // set, and produceFrame would call through a null pointer.
    engineOf(engine)->setNextFrameCallback(callback ? std::function<void()>([callback, user] { callback(user); })
                                                    : std::function<void()>());
}

void forceRedraw(CorvantaEngine* engine) {
    if (engine) engineOf(engine)->forceRedraw();
}

int handleTopLevelMessage(CorvantaEngine* engine, const CorvantaWindowMessage* message, std::intptr_t* result) {
    if (!engine || !message || !result) return 0;
    return engineOf(engine)->handleTopLevelMessage(*message, result) ? 1 : 0;
}

void reloadSystemFonts(CorvantaEngine* engine) {
    if (engine) engineOf(engine)->reloadSystemFonts();
}

// Ends the view and every registrar handle obtained from this engine; null is accepted.
void destroy(CorvantaEngine* engine) { delete engineOf(engine); }

// The initialisers are positional, so their order must match the fields of CorvantaEngineApi.
const CorvantaEngineApi kApi{CORVANTA_ENGINE_ABI_VERSION, &resyncOutputStreams, &create, &view,
                             &registrarForPlugin,         &setChannelHandler,   &sendReply, &setNextFrameCallback,
                             &forceRedraw,                &handleTopLevelMessage, &reloadSystemFonts, &destroy};

} // namespace

const CorvantaEngineApi* appEngineApi() { return &kApi; }
