/*
 * Drives a paged list and the view of its loading state. reload(), loadMore() and retry() set a
 * loading state and then send a request through the fetch callback; the screen brings the answer
 * to deliver(), which updates the counters and settles the state. Scrolling and fresh answers lead
 * to checkScroll(), which may ask for the next page. The state view listens to stateChanged and
 * shows the matching block.
 */
#include "app/widgets/paged_list_controller.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QTimer>

PagedListController::PagedListController(int pageSize, int threshold, QObject* parent)
    : QObject(parent), pageSize_(pageSize), threshold_(threshold) {}

// Setting the same state again emits nothing. The new value is stored before the signal, so a slot
// that calls state() already sees it.
void PagedListController::setState(State s) {
    if (s == state_) return;
    state_ = s;
    emit stateChanged(s);
}

void PagedListController::request(int page) {
    // Recorded before the callback runs, so an answer delivered from inside fetch_ itself is
    // already recognised by deliver().
    pendingPage_ = page;
    PageRequest r{page, pageSize_, page == 1, generation_};
    if (fetch_) fetch_(r);
}

void PagedListController::reload() {
    // Raising the generation first makes every request still under way stale. Two reloads in a row
    // send generations 1 and 2, and an answer to 1 is then dropped even though it is also for page
    // 1. The page and item counts stay as they were until the new first page is accepted.
    ++generation_;
    error_.clear();
    setState(State::loadingFirst);
    request(1);
}

void PagedListController::loadMore() {
    // After a failed further page only retry() goes on, so repeated calls from here cannot hammer
    // the backend. With no page loaded yet, the first one has to come from reload().
    if (isLoading() || !hasMore_ || state_ == State::errorMore || loadedPages_ == 0) return;
    setState(State::loadingMore);
    request(loadedPages_ + 1);
}

// A failed further page is asked for again in the same generation, keeping the rows already
// loaded. From any other state this is a full reload from page 1.
void PagedListController::retry() {
    if (state_ == State::errorMore) {
        setState(State::loadingMore);
        request(loadedPages_ + 1);
        return;
    }
    reload();
}

bool PagedListController::deliver(const PageRequest& request, const PageAnswer& answer, const std::function<void()>& apply) {
    // An answer must match the current generation and the awaited page, and a load must be in
    // progress. The last test also refuses a second answer to a request that has already been
    // settled.
    if (request.generation != generation_ || request.page != pendingPage_ || !isLoading()) return false; // stale
    if (answer.error) {
        error_ = *answer.error;
        // A failed first page shows the error, never an empty list that looks like data.
        setState(request.page == 1 ? State::error : State::errorMore);
        return false;
    }
    // The rows go in before the state changes, so listeners to stateChanged find the list already
    // filled.
    if (apply) apply();
    loadedPages_ = request.page;
    // Page 1 restarts the count, later pages add to it. With a page size of 20, a first page of 20
    // items gives 20 and more to come; a second page of 7 gives 27 and the end. An explicit
    // hasMore in the answer overrides that guess.
    loadedCount_ = request.page == 1 ? answer.itemCount : loadedCount_ + answer.itemCount;
    hasMore_ = answer.hasMore.value_or(answer.itemCount >= pageSize_);
    setState(loadedCount_ == 0 ? State::empty : State::ready);
    // A short first page may not fill the view: keep going while near the end.
    QTimer::singleShot(0, this, &PagedListController::checkScroll);
    return true;
}

void PagedListController::attachScrollArea(QAbstractScrollArea* area) {
    area_ = area;
    if (!area) return;
    QScrollBar* bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &PagedListController::checkScroll);
    // The user's own scrolling near the end (wheel, keys, the bar) asks again for a
    // page that failed; a layout change alone does not, so a lasting failure never loops.
    connect(bar, &QScrollBar::actionTriggered, this, [this, bar] {
        if (state_ != State::errorMore) return; // only a page that had already failed
        // Qt emits actionTriggered before the bar takes its new value, so the distance is read one
        // turn later. The state is tested again because it may have changed meanwhile.
        QTimer::singleShot(0, this, [this, bar] {
            if (state_ == State::errorMore && bar->maximum() - bar->value() <= threshold_) retry();
        });
    });
    // New rows or a resized view change the maximum without moving the value, so valueChanged
    // alone would miss them.
    connect(bar, &QScrollBar::rangeChanged, this, &PagedListController::checkScroll);
}

void PagedListController::checkScroll() {
    if (!area_ || state_ != State::ready || !hasMore_) return;
    QScrollBar* bar = area_->verticalScrollBar();
    // With a maximum of 1000 and a threshold of 200, a value of 800 loads and 799 does not. When
    // all rows fit, maximum and value are both 0, so the next page is asked for at once.
    if (bar->maximum() - bar->value() <= threshold_) loadMore();
}

// ---------------------------------------------------------------- state view

PagedListStateView::PagedListStateView(PagedListController* controller, char32_t emptyIcon, const QString& emptyMessage,
                                       const QString& retryLabel, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("pagedListState"));
    const QColor indigo = CorvantaColors::color(CorvantaColors::indigo);
    spinner_ = layoutHost(columnLayout({layoutItem(new CorvantaProgressRing(36, 3, indigo), 0, Qt::AlignCenter)}, 0, {0, 48, 0, 48}));
    auto* circle = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaKitColors::mist), 40));
    circle->setFixedSize(80, 80);
    circle->setLayout(columnLayout({layoutItem(corvantaIcon(emptyIcon, 40, CorvantaColors::color(CorvantaColors::slateLight)), 0,
                                               Qt::AlignCenter)}));
    emptyText_ = new CorvantaText(emptyMessage, corvantaBodyFont(14), CorvantaColors::color(CorvantaColors::slate));
    emptyText_->setAlignment(Qt::AlignHCenter);
    empty_ = layoutHost(columnLayout({layoutItem(circle, 0, Qt::AlignHCenter), layoutSpace(16), emptyText_}, 0, {24, 48, 24, 48}));
    empty_->setObjectName(QStringLiteral("pagedListEmpty"));
    errorText_ = new CorvantaText({}, corvantaBodyFont(14), CorvantaColors::color(CorvantaColors::slate));
    errorText_->setObjectName(QStringLiteral("pagedListErrorText"));
    errorText_->setAlignment(Qt::AlignHCenter);
    auto* retry = new CorvantaButton(retryLabel, CorvantaButton::Look::filled, indigo);
    retry->setObjectName(QStringLiteral("pagedListRetry"));
    retry->setLeadingIcon(LucideIcons::refreshCw, 16);
    // Goes straight to the controller, which decides between repeating one page and reloading.
    connect(retry, &QPushButton::clicked, controller, &PagedListController::retry);
    error_ = layoutHost(columnLayout({layoutItem(corvantaIcon(LucideIcons::circleAlert, 44, CorvantaColors::color(CorvantaColors::danger)), 0,
                                                 Qt::AlignHCenter),
                                      layoutSpace(12), errorText_, layoutSpace(16), layoutItem(retry, 0, Qt::AlignHCenter)},
                                     0, {24, 40, 24, 40}));
    error_->setObjectName(QStringLiteral("pagedListError"));
    footer_ = layoutHost(columnLayout({layoutItem(new CorvantaProgressRing(22, 2, indigo), 0, Qt::AlignCenter)}, 0, {0, 16, 0, 16}));
    setLayout(columnLayout({spinner_, empty_, error_, footer_}));
    connect(controller, &PagedListController::stateChanged, this, &PagedListStateView::refresh);
    // The signal only reports changes, so the state the controller is already in has to be read
    // once here.
    refresh();
}

void PagedListStateView::setEmptyMessage(const QString& message) { emptyText_->setText(message); }

// At most one block is visible; idle and ready hide all four. One error block serves both a failed
// first page and a failed later one.
void PagedListStateView::refresh() {
    using S = PagedListController::State;
    const S s = controller_->state();
    spinner_->setVisible(s == S::loadingFirst);
    empty_->setVisible(s == S::empty);
    error_->setVisible(s == S::error || s == S::errorMore);
    footer_->setVisible(s == S::loadingMore);
    errorText_->setText(controller_->errorText());
}
