#pragma once

// How the printing services hand results back to their callers.

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <functional>

namespace PrintCallbacks {

// The callback, run only while its receiver lives; with no receiver given it
// always runs.
template <class T>
std::function<void(T)> guarded(QObject* receiver, std::function<void(T)> done) {
    QPointer<QObject> guard(receiver);
    const bool had = receiver != nullptr;
    return [guard, had, done](T value) {
        if ((!had || guard) && done) done(std::move(value));
    };
}

// Reports on the next turn of the event loop, so an answer known at once
// still arrives after the call has returned.
template <class T>
void later(QObject* context, std::function<void(T)> done, T value) {
    QTimer::singleShot(0, context, [done, value] { done(value); });
}

} // namespace PrintCallbacks
