#pragma once

// Holds back an opener's result while a sheet's write is still on its way.
//
// A sheet whose user may close it while its request runs (the frame's
// Options::idleGate) closes at once; the opener hears of the close only once
// that request has been answered or has failed, so that what it reads next
// (the record the request may have changed) is what the backend holds.
//
//   auto* gate = new SheetIdleGate(context);            // lives with the opener
//   Sheet::open<bool>(context, kind, [gate](CorvantaModalRoute* route) {
//       SheetFrame::Options o{...};
//       o.idleGate = gate;                               // runBusy() marks the gate
//       return new SheetFrame(o, route);
//   }, gate->hold<bool>(onResult));
//
// The request of the work run under the frame's busy guard answers to a
// receiver that outlives the frame (the gate itself); its callback checks
// the frame is still there before touching it.
// The gate removes itself once it delivered the result.

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

class SheetIdleGate : public QObject {
    Q_OBJECT
public:
    explicit SheetIdleGate(QObject* owner) : QObject(owner) {}

    void runStarted() { ++running_; }
    void runEnded();
    bool isRunning() const { return running_ > 0; }

    // Runs `deliver` at once when no run is on its way, else when the last one ends; then the gate goes.
    void release(std::function<void()> deliver);

    // The route's result handler that passes the result to onResult through release().
    template <typename T>
    std::function<void(std::optional<T>)> hold(std::function<void(std::optional<T>)> onResult) {
        QPointer<SheetIdleGate> self(this);
        return [self, onResult = std::move(onResult)](std::optional<T> result) mutable {
            if (!self) return;
            self->release([onResult = std::move(onResult), result = std::move(result)]() mutable {
                if (onResult) onResult(std::move(result));
            });
        };
    }

private:
    void deliver();
    int running_ = 0;
    std::function<void()> pending_;
    bool released_ = false;
    bool delivered_ = false;
};
