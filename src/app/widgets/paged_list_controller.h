#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QAbstractScrollArea;

// Pages through a backend list: first page 1, a fixed page size, the filter
// options asked with the first page, the next page when the scroll comes
// within the threshold of the end. Every request carries a generation; an
// answer of an older generation (a reload or a new filter came since) is
// dropped, so only the latest request's answer is applied.
class PagedListController : public QObject {
    Q_OBJECT
public:
    enum class State { idle, loadingFirst, ready, loadingMore, empty, error, errorMore };

    struct PageRequest {
        int page = 1;
        int pageSize = 20;
        bool withFilterOptions = false; // true for the first page
        int generation = 0;
    };
    struct PageAnswer {
        std::optional<QString> error;   // a failed read
        int itemCount = 0;              // items in this page
        std::optional<bool> hasMore;    // none: a full page means there may be more
    };
    using Fetch = std::function<void(const PageRequest& request)>;

    explicit PagedListController(int pageSize, int threshold = 200, QObject* parent = nullptr);
    void setFetch(Fetch fetch) { fetch_ = std::move(fetch); }

    // Starts again at page 1 (first load, pull to refresh, a new filter).
    void reload();
    // The next page, when there is one and nothing is loading.
    void loadMore();
    // Repeats the load that failed.
    void retry();
    // The screen hands over an answer; `apply` (which adds the page's items,
    // or replaces them on page 1) runs only when the answer is the latest
    // one. Returns whether it was applied.
    bool deliver(const PageRequest& request, const PageAnswer& answer, const std::function<void()>& apply = {});
    // Loads more when the scroll area comes within the threshold of its end.
    void attachScrollArea(QAbstractScrollArea* area);

    State state() const { return state_; }
    bool isLoading() const { return state_ == State::loadingFirst || state_ == State::loadingMore; }
    bool hasMore() const { return hasMore_; }
    int loadedPages() const { return loadedPages_; }
    int loadedCount() const { return loadedCount_; }
    int generation() const { return generation_; }
    int pageSize() const { return pageSize_; }
    int threshold() const { return threshold_; }
    QString errorText() const { return error_; }

signals:
    void stateChanged(PagedListController::State state);

private:
    void request(int page);
    void setState(State s);
    void checkScroll();
    Fetch fetch_;
    int pageSize_;
    int threshold_;
    int generation_ = 0;
    int loadedPages_ = 0;
    int loadedCount_ = 0;
    int pendingPage_ = 0;
    bool hasMore_ = false;
    QString error_;
    State state_ = State::idle;
    QPointer<QAbstractScrollArea> area_;
};

// What a list shows around its rows: a spinner while the first page loads,
// an empty block, an error with a retry button, or a footer spinner.
class PagedListStateView : public QWidget {
    Q_OBJECT
public:
    PagedListStateView(PagedListController* controller, char32_t emptyIcon, const QString& emptyMessage,
                       const QString& retryLabel, QWidget* parent = nullptr);
    void setEmptyMessage(const QString& message);

private:
    void refresh();
    PagedListController* controller_;
    QWidget* spinner_;
    QWidget* empty_;
    QWidget* error_;
    class CorvantaText* errorText_;
    class CorvantaText* emptyText_;
    QWidget* footer_;
};
