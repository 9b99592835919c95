#pragma once

// The C interface between the host program and the application library
// (data/app.so). The library exports one symbol, corvanta_engine_api, which
// returns a table of functions; nothing is freed across the boundary.

#ifdef __cplusplus
extern "C" {
#endif

#define CORVANTA_ENGINE_ABI_VERSION 1
#define CORVANTA_ENGINE_ENTRY "corvanta_engine_api"

typedef struct CorvantaEngine CorvantaEngine;
typedef void (*CorvantaFrameCallback)(void* user);

typedef struct CorvantaEngineApi {
    int abiVersion;
    // dataDir: the "data" folder beside the executable. argv: the program's
    // arguments less the program name, UTF-8. Width and height in physical pixels.
    CorvantaEngine* (*create)(const char* dataDir, int argc, const char* const* argv, int width, int height);
    // The view to embed, a QWidget*; null when it could not be made.
    void* (*view)(CorvantaEngine* engine);
    // Called once, on the UI thread, after the next frame has been produced.
    void (*setNextFrameCallback)(CorvantaEngine* engine, CorvantaFrameCallback callback, void* user);
    void (*destroy)(CorvantaEngine* engine);
} CorvantaEngineApi;

typedef const CorvantaEngineApi* (*CorvantaEngineEntry)(void);

#ifdef __cplusplus
}
#endif
