#pragma once

// The C interface between the host program and the application library
// (data/app.so). The library exports one symbol, corvanta_engine_api, which
// returns a table of functions. Texts are UTF-8 and are only borrowed for the
// duration of a call: each side copies what it keeps, and nothing is freed
// across the boundary.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define CORVANTA_ENGINE_ABI_VERSION 2
#define CORVANTA_ENGINE_ENTRY "corvanta_engine_api"

typedef struct CorvantaEngine CorvantaEngine;
// One per plug-in name, owned by the engine; valid until the engine is destroyed.
typedef struct CorvantaRegistrar CorvantaRegistrar;

typedef void (*CorvantaFrameCallback)(void* user);

// What the engine is started from: the three paths inside the "data" folder
// and the entry-point arguments (the command line less the program path).
typedef struct CorvantaProject {
    const char* assetsPath;
    const char* icuDataPath;
    const char* appLibraryPath;
    int argc;
    const char* const* argv;
} CorvantaProject;

// A message of the top-level window, offered to the engine before the host
// handles it. On Windows: the HWND and the WM_* message with its parameters.
// Under Qt: the top-level QWidget*, the QEvent::Type, and the QEvent* in lparam.
typedef struct CorvantaWindowMessage {
    void* window;
    unsigned int message;
    uintptr_t wparam;
    intptr_t lparam;
} CorvantaWindowMessage;

// A call from the application on a channel. argumentsJson is {"arguments": value}.
// The handler answers later, exactly once, with sendReply and the same replyId.
typedef void (*CorvantaChannelHandler)(void* user, const char* method, const char* argumentsJson,
                                       uint64_t replyId);

typedef struct CorvantaEngineApi {
    int abiVersion;
    // After the host opened a console of its own: re-attach the engine's
    // standard streams to it.
    void (*resyncOutputStreams)(void);
    // Width and height of the view in physical pixels. Null when the engine
    // or its view cannot be made.
    CorvantaEngine* (*create)(const CorvantaProject* project, int width, int height);
    // The view's native window: a QWidget* under Qt, an HWND on Windows.
    void* (*view)(CorvantaEngine* engine);
    CorvantaRegistrar* (*registrarForPlugin)(CorvantaEngine* engine, const char* pluginName);
    // Installs (or, with a null handler, removes) the handler of a named channel.
    void (*setChannelHandler)(CorvantaRegistrar* registrar, const char* channel, CorvantaChannelHandler handler,
                              void* user);
    // replyJson: {"result": value}, {"error": {"code", "message", "details"}}
    // or {"notImplemented": true}. Unknown or already answered ids are ignored.
    void (*sendReply)(CorvantaRegistrar* registrar, uint64_t replyId, const char* replyJson);
    // Runs once, on the UI thread, when the engine next presents a frame.
    void (*setNextFrameCallback)(CorvantaEngine* engine, CorvantaFrameCallback callback, void* user);
    void (*forceRedraw)(CorvantaEngine* engine);
    // Returns 1 and sets *result when the engine handled the message, else 0.
    int (*handleTopLevelMessage)(CorvantaEngine* engine, const CorvantaWindowMessage* message, intptr_t* result);
    void (*reloadSystemFonts)(CorvantaEngine* engine);
    // Shuts the engine down with its view and registrars.
    void (*destroy)(CorvantaEngine* engine);
} CorvantaEngineApi;

typedef const CorvantaEngineApi* (*CorvantaEngineEntry)(void);

#ifdef __cplusplus
}
#endif
