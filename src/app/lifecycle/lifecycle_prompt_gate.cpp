/*
 * Keeps a list of owners with their busy tests, and runs a prompt at once when nothing holds it
 * back or else asks again by timer until it can.
 */
#include "app/lifecycle/lifecycle_prompt_gate.h"

#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QTimer>
#include <vector>

namespace {
struct Holder {
    QPointer<QObject> owner;
    std::function<bool()> busy;
};
std::vector<Holder>& holders() {
    static std::vector<Holder> list;
    return list;
}
} // namespace

void LifecyclePromptGate::holdWhile(QObject* owner, std::function<bool()> busy) {
    if (!owner || !busy) return;
    holders().push_back({owner, std::move(busy)});
}

bool LifecyclePromptGate::mustWait(const QWidget* context) {
    auto& list = holders();
    // Entries of destroyed owners go first, so no busy test runs for an object that is gone.
    std::erase_if(list, [](const Holder& h) { return !h.owner; });
    for (const Holder& h : list)
        if (h.busy()) return true;
    // A sheet or dialog of the application's own is already up.
    return context && CorvantaModalRoute::topmost(context->window()) != nullptr;
}

void LifecyclePromptGate::showWhenFree(QWidget* context, std::function<void()> show) {
    QPointer<QWidget> guard(context);
    if (!guard) return;
    if (!mustWait(guard)) return show();
    // Waits at least 1 ms, so a retryMs of zero or less does not make the retries spin.
    QTimer::singleShot(qMax(1, retryMs), guard, [guard, show = std::move(show)]() mutable {
        if (guard) showWhenFree(guard, std::move(show));
    });
}
