#include "app/pages/search/search_results_screen.h"

#include <QObject>
#include <QTimer>

namespace detail {
GlobalSearchRunner globalSearchRunner() {
    // The backend client's global search is not part of this build yet: the
    // page shows its error block with a retry.
    return [](const QString&, bool, int, QObject* receiver,
              std::function<void(std::optional<SearchAnswerView>, std::optional<QString>)> done) {
        QTimer::singleShot(0, receiver, [done] { done(std::nullopt, std::nullopt); });
    };
}
} // namespace detail
