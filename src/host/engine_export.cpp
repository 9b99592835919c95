// The only exported symbol of app.so.
#include "app_engine.h"
#include "host/engine_api.h"

extern "C" __attribute__((visibility("default"))) const CorvantaEngineApi* corvanta_engine_api(void) {
    return appEngineApi();
}
