#pragma once

// The program's own prompts (the rating prompt, the companion app's install
// prompt) never open over work in progress: a sale being scanned, a sheet or
// dialog already up. A screen with such work says so while it lives; a
// prompt due meanwhile waits until the work is done.

#include <QPointer>
#include <QWidget>
#include <functional>

class LifecyclePromptGate {
public:
    // While `owner` lives, `busy` answering true holds every prompt back.
    static void holdWhile(QObject* owner, std::function<bool()> busy);
    // Whether a prompt over `context`'s window must wait now.
    static bool mustWait(const QWidget* context);
    // Runs `show` once nothing holds the prompt back, looking again every
    // `retryMs`; never when `context` has gone meanwhile.
    static void showWhenFree(QWidget* context, std::function<void()> show);

    // How long a held prompt waits before it looks again (tests shorten it).
    static inline int retryMs = 15000;
};
