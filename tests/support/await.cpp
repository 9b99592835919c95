/*
 * Runs Qt's event loop until a condition holds or time runs out; the shared flag outlives a late
 * completion callback.
 */
#include "support/await.h"

#include <QTest>

bool waitUntil(const std::function<bool()>& done, int timeoutMs) { return QTest::qWaitFor(done, timeoutMs); }

bool awaitDoneWith(const std::function<void(std::function<void()>)>& start, int timeoutMs) {
    auto finished = std::make_shared<bool>(false);
    start([finished] { *finished = true; });
    return waitUntil([finished] { return *finished; }, timeoutMs);
}
