/*
 * Delivers a released result once, as soon as no run is counted.
 */
#include "app/kit/sheet_idle_gate.h"

void SheetIdleGate::runEnded() {
    if (running_ > 0) --running_;
    if (!running_ && released_ && !delivered_) deliver();
}

void SheetIdleGate::release(std::function<void()> deliver) {
    if (released_) return;
    released_ = true;
    pending_ = std::move(deliver);
    if (!running_) this->deliver();
}

void SheetIdleGate::deliver() {
    auto done = std::move(pending_);
    pending_ = nullptr;
    // Set before the callback runs, so a runEnded() from inside it cannot deliver again.
    delivered_ = true;
    deleteLater();
    if (done) done();
}
