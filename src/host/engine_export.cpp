// The only exported symbol of app.so.
#include "app_engine.h"
#include "host/engine_api.h"

#include <QWidget>

namespace {

CorvantaEngine* create(const char* dataDir, int argc, const char* const* argv, int width, int height) {
    try {
        return reinterpret_cast<CorvantaEngine*>(AppEngine::create(dataDir, argc, argv, width, height));
    } catch (...) {
        return nullptr;
    }
}

void* view(CorvantaEngine* engine) {
    return engine ? static_cast<QWidget*>(reinterpret_cast<AppEngine*>(engine)->view()) : nullptr;
}

void setNextFrameCallback(CorvantaEngine* engine, CorvantaFrameCallback callback, void* user) {
    if (engine) reinterpret_cast<AppEngine*>(engine)->setNextFrameCallback([callback, user] { callback(user); });
}

void destroy(CorvantaEngine* engine) { delete reinterpret_cast<AppEngine*>(engine); }

const CorvantaEngineApi kApi{CORVANTA_ENGINE_ABI_VERSION, &create, &view, &setNextFrameCallback, &destroy};

} // namespace

extern "C" __attribute__((visibility("default"))) const CorvantaEngineApi* corvanta_engine_api(void) { return &kApi; }
