#pragma once

// Waiting for asynchronous operations in tests. The waiting loop is compiled
// once here; the templates below depend on the result type only, so a test
// file with a hundred awaited calls does not instantiate a hundred loops.
#include "support/backend_patience.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

// Runs the event loop until `done` holds or `timeoutMs` passes; says whether it held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs);

// The callback an awaited operation reports to, and where its value lands.
template <class T>
struct Awaited {
    std::shared_ptr<std::optional<T>> value = std::make_shared<std::optional<T>>();
    std::function<void(T)> callback() const {
        return [out = value](T v) { *out = std::move(v); };
    }
    bool wait(int timeoutMs) const {
        return waitUntil([out = value] { return out->has_value(); }, timeoutMs);
    }
};

// Waits for an asynchronous operation that reports through a callback.
template <class T, class Start>
std::optional<T> awaitResult(Start start, int timeoutMs = kBackendPatienceMs) {
    Awaited<T> a;
    start(a.callback());
    (void)a.wait(timeoutMs);
    return std::move(*a.value);
}

// Waits for an operation that reports completion without a value.
bool awaitDoneWith(const std::function<void(std::function<void()>)>& start, int timeoutMs = kBackendPatienceMs);

template <class Start>
bool awaitDone(Start start, int timeoutMs = kBackendPatienceMs) {
    return awaitDoneWith([&start](std::function<void()> done) { start(std::move(done)); }, timeoutMs);
}

// The same for a call that also takes the object its answer is tied to.
template <class T, class Start>
std::optional<T> awaitForReceiver(Start start, int timeoutMs = kBackendPatienceMs) {
    QObject receiver;
    return awaitResult<T>([&](std::function<void(T)> callback) { start(&receiver, std::move(callback)); }, timeoutMs);
}
