/*
 * Puts together a list page (header, figures, search field, filter chips, rows) and keeps it in
 * step with a paged loader. A change of text or filters updates appliedSearch_ or filters_ and
 * goes through refilter, which either narrows the rows held or drops them and reloads. The
 * controller then calls the fetch closure, the answer comes back through deliverPage, and
 * refreshState picks which block of the stack shows. Nothing loads before start has handed over
 * the model. Layout is a second loop: size and state changes book one deferred fitPage, which
 * decides whether the header scrolls away above the rows.
 */
#include "app/kit/list_screen.h"

#include "app/kit/card_delegate.h"
#include "app/kit/grid_shape.h"
#include "app/kit/figure_tile.h"
#include "app/kit/hero.h"
#include "app/kit/page_stack.h"
#include "app/kit/side_scroll.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {
using R = CorvantaRole;
// The timer restarts on each text change when searchOnType is set, so the query goes out once
// typing has paused this long.
constexpr int kListSearchDebounceMs = 300;
// The rows (or cards) a short window still shows once the header has scrolled away.
constexpr int kRowsInView = 5;

// One shared object, made on first use. Callers ask it for text() each time they fill a label, so
// a change of language needs no new object.
const Tr3& listRetryText() {
    static const Tr3 t = Tr3("ListScreen", "Réessayer");
    return t;
}
const Tr3& listDefaultError() {
    static const Tr3 t = Tr3("ListScreen", "Impossible de charger la liste.");
    return t;
}

// A state block of the stack, centred in it: made in the stack, so its
// parts are styled once, where they show.
QWidget* listCentred(QStackedWidget* stack, std::initializer_list<LayoutItem> items) {
    return layoutHost(columnLayout(items, 0, {24, 40, 24, 40}), stack);
}
} // namespace

// Every part is made under the widget it shows in: under the application's
// style sheet a built tree moved to another parent is styled again, widget by
// widget, which cost a section's first frame more than its building.
ListScreenBase::ListScreenBase(const Config& config, QWidget* parent)
    : QWidget(parent), config_(config), controller_(new PagedListController(config.pageSize, config.loadMoreWithin, this)) {
    setObjectName(config_.name + QStringLiteral("Screen"));
    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(0, 0, 0, 0);
    outer_->setSpacing(0);
    // Comes first for two reasons: the bar lands above the page in outer_, and buildHeader looks
    // at refresh_ to learn whether the bar already holds the refresh button.
    buildBackBar();
    // Everything under the back bar is one page that scrolls up and down when
    // the window is too short for its header and enough rows (see fitPage).
    // The area takes its content while it is still empty.
    pageArea_ = new QScrollArea(this);
    pageArea_->setObjectName(config_.name + QStringLiteral("Page"));
    pageArea_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's size but not below its own minimum height. That is what
    // fitPage relies on: raising the stack's minimum height makes the page taller than the window,
    // and so able to scroll.
    pageArea_->setWidgetResizable(true);
    pageArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageContent_ = new QWidget(pageArea_->viewport());
    pageContent_->setObjectName(config_.name + QStringLiteral("PageContent"));
    column_ = new QVBoxLayout(pageContent_);
    column_->setContentsMargins(CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl, 0);
    column_->setSpacing(CorvantaSpace::md);
    pageArea_->setWidget(pageContent_);
    // The page's backdrop shows through, as it did under the column alone.
    pageArea_->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget turns this property on for the widget it takes, so it has to be
    // switched off after that call. The figures' strip below needs the same order.
    pageContent_->setAutoFillBackground(false);
    outer_->addWidget(pageArea_, 1);
    QWidget* const content = pageContent_;

    buildHeader();
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    // F5 acts while the focus is in this screen or one of its children, so two lists in one window
    // do not both reload.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, &ListScreenBase::reload);

    auto* kpiArea = new KitSideScroll(content);
    kpiStrip_ = new QWidget(kpiArea->viewport());
    kpiStrip_->setObjectName(config_.name + QStringLiteral("Kpis"));
    kpiRow_ = new QHBoxLayout(kpiStrip_);
    kpiRow_->setContentsMargins(0, 0, 0, 0);
    kpiRow_->setSpacing(10);
    kpiArea->setWidget(kpiStrip_);
    kpiStrip_->setAutoFillBackground(false);
    kpiStrip_->hide();
    kpiArea->hide();
    column_->addWidget(kpiArea);
    kpiArea_ = kpiArea;
    // With a grid configured the figures have two homes, the strip and this wrapping grid, and
    // placeKpis shows the one that suits the width. Both start hidden because there are no figures
    // yet.
    if (config_.kpiGrid) {
        kpiGrid_ = new QWidget(content);
        kpiGrid_->setObjectName(config_.name + QStringLiteral("KpiGrid"));
        kpiGrid_->setAutoFillBackground(false);
        new AdaptiveSwitchLayout(AdaptiveSwitchLayout::Mode::wrapGrid, config_.kpiGrid->minTile, config_.kpiGrid->gap,
                                 config_.kpiGrid->gap, kpiGrid_);
        kpiGrid_->hide();
        column_->addWidget(kpiGrid_);
    }
    // The place under the header and the figures, taken before the search row is added.
    // addTopWidget inserts here and moves the mark on.
    topInsert_ = column_->count();

    if (!config_.search.isEmpty() || !config_.filters.isEmpty()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(CorvantaSpace::sm);
        if (!config_.search.isEmpty()) {
            search_ = new QLineEdit(content);
            search_->setObjectName(config_.name + QStringLiteral("Search"));
            search_->setClearButtonEnabled(true);
            search_->setFont(CorvantaType::font(TypeStyle::body));
            search_->setStyleSheet(CorvantaStyle::searchField());
            debounce_ = new QTimer(this);
            debounce_->setSingleShot(true);
            debounce_->setInterval(kListSearchDebounceMs);
            // Compares trimmed text with the query already applied, so adding a space at the end,
            // or typing a letter and removing it within the pause, asks nothing.
            connect(debounce_, &QTimer::timeout, this, [this] {
                if (searchText() != appliedSearch_) runSearch();
            });
            // Without wholeList and searchOnType, typed text waits for Return; emptying the field
            // is the one edit that acts by itself, and only if a search was applied. Text set
            // through setSearchText does not come here, since signals are blocked there.
            connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) {
                if (config_.wholeList) runSearch(); // nothing to ask: the rows held are filtered at once
                else if (config_.searchOnType) debounce_->start();
                else if (t.isEmpty() && !appliedSearch_.isEmpty()) runSearch(); // the clear button
            });
            connect(search_, &QLineEdit::returnPressed, this, [this] {
                // Return runs the search at once, even for unchanged text, so a pause still being
                // timed has nothing left to ask.
                debounce_->stop();
                runSearch();
            });
            row->addWidget(search_, 1);
        }
        // Chips are changed in place and need no sheet. The button is made when at least one
        // filter is not a chip, or when the screen brings its own opener.
        bool sheetFilters = false;
        for (const FilterSpec& f : config_.filters) sheetFilters = sheetFilters || !f.chips;
        if (sheetFilters || config_.openFilters) {
            filtersButton_ = new CorvantaButton({}, CorvantaButton::Look::outlined, R::color(R::accent), content);
            filtersButton_->setObjectName(config_.name + QStringLiteral("Filters"));
            filtersButton_->setLeadingIcon(LucideIcons::slidersHorizontal, 16);
            connect(filtersButton_, &QPushButton::clicked, this, &ListScreenBase::openFilters);
            row->addWidget(filtersButton_);
        }
        // With no field to take the spare width, the stretch keeps the button at the right.
        if (!search_) row->addStretch(1);
        if (search_ && config_.searchAloneBelow > 0) {
            // Empty while the field stands in the row: the column gives it no room.
            searchLine_ = new QHBoxLayout;
            column_->addLayout(searchLine_);
        }
        column_->addLayout(row);
        searchRow_ = row;
    }
    // Made even when there are no filters: addBelowSearchWidget finds its place by this bar, and
    // setFilterValues and deliverPage write to it without a null check.
    chips_ = new FilterChipBar(config_.name, config_.filters, content);
    connect(chips_, &FilterChipBar::valuesChanged, this, [this](const FilterValues& v) {
        filters_ = v;
        refilter();
    });
    column_->addWidget(chips_);

    listHeaderRow_ = new QWidget(content);
    listHeader_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary), listHeaderRow_);
    count_ = new CorvantaText({}, CorvantaType::font(TypeStyle::label), R::color(R::textMuted), listHeaderRow_);
    count_->setObjectName(config_.name + QStringLiteral("Count"));
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    count_->setMinimumWidth(48);
    listHeaderRow_->setLayout(rowLayout({layoutItem(listHeader_, 1), count_}));
    listHeaderRow_->setVisible(!config_.listHeader.isEmpty());
    column_->addWidget(listHeaderRow_);

    // The state stack: built once, switched by the controller's state.
    stack_ = new QStackedWidget(content);
    spinner_ = listCentred(stack_, {layoutItem(new CorvantaProgressRing(36, 3, R::color(R::accent)), 0, Qt::AlignCenter), layoutStretch()});
    spinner_->setObjectName(config_.name + QStringLiteral("Spinner"));
    empty_ = new QWidget(stack_);
    empty_->setObjectName(config_.name + QStringLiteral("Empty"));
    emptyTitle_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title3), R::color(R::textPrimary), empty_);
    emptyTitle_->setAlignment(Qt::AlignHCenter);
    emptyText_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), R::color(R::textMuted), empty_);
    emptyText_->setAlignment(Qt::AlignHCenter);
    emptyText_->setObjectName(config_.name + QStringLiteral("EmptyText"));
    auto* emptyIcon = new CorvantaBox(CorvantaDecoration::filled(R::color(R::surfaceSunken), 40), empty_);
    emptyIcon->setFixedSize(80, 80);
    emptyIcon->setLayout(columnLayout({layoutItem(corvantaIcon(config_.emptyIcon ? config_.emptyIcon : LucideIcons::search, 40,
                                                               R::color(R::textSubtle), emptyIcon),
                                                  0, Qt::AlignCenter)}));
    auto* emptyColumn = columnLayout({layoutItem(emptyIcon, 0, Qt::AlignHCenter), layoutSpace(CorvantaSpace::lg), emptyTitle_,
                                      layoutSpace(CorvantaSpace::xs), emptyText_},
                                     0, {24, 40, 24, 40});
    // The action goes in before the closing stretch, so it sits right under the text. Its label is
    // filled in by retranslate, as for the other buttons made here with an empty text.
    if (config_.emptyAction) {
        emptyAction_ = guardedActionButton(&Config::emptyAction, QStringLiteral("EmptyAction"), 16, empty_);
        emptyColumn->addSpacing(CorvantaSpace::lg);
        emptyColumn->addWidget(emptyAction_, 0, Qt::AlignHCenter);
    }
    // Has to stay the last item of the column: addEmptyWidget counts back from the end and inserts
    // in front of it.
    emptyColumn->addStretch(1);
    empty_->setLayout(emptyColumn);
    errorText_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), R::color(R::textMuted));
    errorText_->setObjectName(config_.name + QStringLiteral("ErrorText"));
    errorText_->setAlignment(Qt::AlignHCenter);
    retry_ = new CorvantaButton({}, CorvantaButton::Look::filled, R::color(R::accent));
    retry_->setObjectName(config_.name + QStringLiteral("Retry"));
    retry_->setLeadingIcon(LucideIcons::refreshCw, 16);
    connect(retry_, &QPushButton::clicked, this, [this] { controller_->retry(); });
    error_ = listCentred(stack_, {layoutItem(corvantaIcon(LucideIcons::circleAlert, 44, R::color(R::statusDangerFg)), 0, Qt::AlignHCenter),
                                  layoutSpace(CorvantaSpace::md), errorText_, layoutSpace(CorvantaSpace::lg),
                                  layoutItem(retry_, 0, Qt::AlignHCenter), layoutStretch()});
    error_->setObjectName(config_.name + QStringLiteral("Error"));

    listPage_ = new QWidget(stack_);
    listPage_->setObjectName(config_.name + QStringLiteral("ListPage"));
    view_ = new KitListView(listPage_);
    view_->setObjectName(config_.name + QStringLiteral("List"));
    footer_ = new QWidget(listPage_);
    footerSpinner_ = new CorvantaProgressRing(22, 2, R::color(R::accent), footer_);
    footerRetry_ = new CorvantaButton({}, CorvantaButton::Look::ghost, R::color(R::accent), footer_);
    footerRetry_->setObjectName(config_.name + QStringLiteral("MoreRetry"));
    connect(footerRetry_, &QPushButton::clicked, this, [this] { controller_->retry(); });
    footer_->setLayout(rowLayout({layoutStretch(), footerSpinner_, footerRetry_, layoutStretch()}, 0, {0, 8, 0, 8}));
    footer_->hide();
    // A failed reload or page of the rows shown: said above them, with Retry.
    reloadError_ = new CorvantaBox(CorvantaDecoration::filled(R::color(R::statusDangerBg), CorvantaShape::control), listPage_);
    reloadError_->setObjectName(config_.name + QStringLiteral("ReloadError"));
    reloadErrorText_ = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), R::color(R::statusDangerFg), reloadError_);
    reloadErrorText_->setObjectName(config_.name + QStringLiteral("ReloadErrorText"));
    reloadErrorText_->setMaxLines(3);
    reloadRetry_ = new CorvantaButton({}, CorvantaButton::Look::tonal, R::color(R::statusDangerFg), reloadError_);
    reloadRetry_->setObjectName(config_.name + QStringLiteral("ReloadRetry"));
    reloadRetry_->setLeadingIcon(LucideIcons::refreshCw, 16);
    connect(reloadRetry_, &QPushButton::clicked, this, [this] { controller_->retry(); });
    reloadError_->setLayout(rowLayout({corvantaIcon(LucideIcons::circleAlert, 18, R::color(R::statusDangerFg), reloadError_),
                                       layoutItem(reloadErrorText_, 1, Qt::AlignVCenter), reloadRetry_},
                                      CorvantaSpace::md, {CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::sm, CorvantaSpace::sm}));
    reloadError_->hide();
    listPage_->setLayout(columnLayout({reloadError_, layoutItem(view_, 1), footer_}, CorvantaSpace::sm));
    if (config_.floating) {
        // Over the rows, bottom right; the list page keeps a strip free under
        // its rows for it, so it never covers the last one.
        floating_ = guardedActionButton(&Config::floating, QStringLiteral("Fab"), 18, this);
        // fitPage reads this margin back and adds it to the height the rows need, so the strip for
        // the button does not eat into the rows meant to stay in view.
        listPage_->layout()->setContentsMargins(0, 0, 0, floating_->sizeHint().height() + CorvantaSpace::xl);
    }
    for (QWidget* w : {spinner_, empty_, error_, listPage_}) stack_->addWidget(w);
    column_->addWidget(stack_, 1);

    // Four objects are watched because the events arrive at different ones: resizes at the page's
    // viewport, layout requests at the content, the wheel at the rows' viewport and keys at the
    // view itself.
    pageArea_->viewport()->installEventFilter(this);
    pageContent_->installEventFilter(this);
    view_->viewport()->installEventFilter(this);
    view_->installEventFilter(this);
    // Rows scrolled by any means (keys, the bar, a program, the next page)
    // are in full view: the header has gone up.
    const auto rowsInFullView = [this] {
        // Strictly above the minimum: rows standing at their top leave the page where it is, so
        // the header is not pushed away just because a range changed.
        if (fullPage_ && view_->verticalScrollBar()->value() > view_->verticalScrollBar()->minimum())
            pageArea_->verticalScrollBar()->setValue(pageArea_->verticalScrollBar()->maximum());
    };
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, rowsInFullView);
    // Also when the page became able to scroll after the rows had moved.
    connect(pageArea_->verticalScrollBar(), &QScrollBar::rangeChanged, this, rowsInFullView);

    controller_->attachScrollArea(view_);
    connect(controller_, &PagedListController::stateChanged, this, &ListScreenBase::refreshState);
    connect(view_, &KitListView::rowOpened, this, [this](int row) { openRow(row); });
    connect(view_, &KitListView::actionTriggered, this, [this](int row, const QString& key) { triggerAction(row, key); });
    // The query is read when a page is asked for, from the applied text and not from the field.
    // Text typed but not yet run is therefore left out, and page 2 asks the same question as page
    // 1.
    controller_->setFetch([this](const PagedListController::PageRequest& r) {
        ListQuery q;
        q.page = r.page;
        q.pageSize = r.pageSize;
        q.withFilterOptions = r.withFilterOptions;
        q.text = appliedSearch_;
        q.filters = filters_;
        fetchPage(r, q);
    });
    // Most labels and buttons above were made without text; this call fills them, builds the hero
    // if there is one and places the floating button.
    retranslate();
}

ListScreenBase::~ListScreenBase() = default;

void ListScreenBase::buildBackBar() {
    if (!config_.backBar) return;
    // Above the page: it stays while the page scrolls.
    backBar_ = new QWidget(this);
    backBar_->setObjectName(config_.name + QStringLiteral("BackBar"));
    auto* back = new CorvantaButton({}, CorvantaButton::Look::ghost, R::color(R::textPrimary), backBar_);
    back->setObjectName(config_.name + QStringLiteral("Back"));
    back->setLeadingIcon(LucideIcons::arrowLeft, 20);
    connect(back, &QPushButton::clicked, this, [this] { PageStack::pop(PageStack::pushedPageOf(this)); });
    back_ = back;
    back->hide(); // until the page shows pushed
    // Having the button here makes buildHeader reuse it instead of adding a second one to the
    // header. Its name, icon and click are set there too.
    refresh_ = new CorvantaButton({}, CorvantaButton::Look::ghost, R::color(R::accent), backBar_);
    backBar_->setLayout(rowLayout({back, layoutStretch(), refresh_}, 0, {CorvantaSpace::xl, CorvantaSpace::lg, CorvantaSpace::xl, 0}));
    outer_->addWidget(backBar_);
}

void ListScreenBase::buildHeader() {
    // Without a header the title, subtitle, create button and hero slot are not made, and
    // retranslate and refreshHero test for that. A refresh button in the back bar still has to be
    // wired here, as this path returns before the shared code below.
    if (!config_.showHeader) {
        if (refresh_) {
            refresh_->setObjectName(config_.name + QStringLiteral("Refresh"));
            refresh_->setLeadingIcon(LucideIcons::refreshCw, 18);
            connect(refresh_, &QPushButton::clicked, this, &ListScreenBase::reload);
        }
        return;
    }
    auto* head = new QHBoxLayout;
    head->setSpacing(CorvantaSpace::sm);
    // The slot stays empty at this point. The hero itself is built by refreshHero, on the first
    // retranslate.
    if (config_.hero) {
        heroSlot_ = new QVBoxLayout;
        heroSlot_->setContentsMargins(0, 0, 0, 0);
        head->addLayout(heroSlot_, 1);
    } else {
        title_ = new CorvantaText({}, CorvantaType::font(TypeStyle::title1), R::color(R::textPrimary), pageContent_);
        title_->setObjectName(config_.name + QStringLiteral("Title"));
        subtitle_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), R::color(R::textMuted), pageContent_);
        head->addLayout(columnLayout({title_, subtitle_}, 2), 1);
    }
    if (!refresh_) {
        refresh_ = new CorvantaButton({}, CorvantaButton::Look::ghost, R::color(R::accent), pageContent_);
        head->addWidget(refresh_, 0, Qt::AlignTop);
    }
    refresh_->setObjectName(config_.name + QStringLiteral("Refresh"));
    refresh_->setLeadingIcon(LucideIcons::refreshCw, 18);
    connect(refresh_, &QPushButton::clicked, this, &ListScreenBase::reload);
    if (config_.create) {
        create_ = guardedActionButton(&Config::create, QStringLiteral("Create"), 18, pageContent_);
        head->addWidget(create_, 0, Qt::AlignTop);
    }
    column_->addLayout(head);
}

// The first call builds the hero from the config, and later calls update it in place. Without a
// hero slot it does nothing.
void ListScreenBase::refreshHero() {
    if (!heroSlot_) return;
    // Only the title and the line change from here on. The overline, actions and colours stay
    // those of the first build.
    if (hero_) return hero_->setTexts(config_.title, config_.subtitle);
    KitHero::Setup h;
    h.name = config_.name;
    h.title = config_.title;
    h.line = config_.subtitle;
    h.overline = config_.heroOverline;
    h.actions = config_.heroActions;
    // An empty list keeps the gradient that the setup starts with; otherwise the given colours
    // replace it entirely.
    if (!config_.heroColors.isEmpty()) {
        h.gradient.colors.clear();
        for (QRgb c : config_.heroColors) h.gradient.colors << QColor::fromRgba(c);
    }
    hero_ = new KitHero(std::move(h), pageContent_);
    heroSlot_->addWidget(hero_);
}

// Equal texts return early. Otherwise the new ones are stored in the config and retranslate is
// run, because the title also reaches the hero and the name a screen reader gives the rows.
void ListScreenBase::setTitle(const Tr3& title, const Tr3& subtitle) {
    if (config_.title == title && config_.subtitle == subtitle) return;
    config_.title = title;
    config_.subtitle = subtitle;
    retranslate();
}

void ListScreenBase::setStats(const QList<ListKpi>& stats) { setKpis(stats); }

// The flag is one of two conditions, so the button is not shown or hidden directly: refreshState
// combines the flag with the page in view.
void ListScreenBase::setFloatingHidden(bool hidden) {
    floatingHidden_ = hidden;
    refreshState();
}

// Moves the search field between its own line and the row of buttons. With searchAloneBelow at
// 600, a width of 599 puts it alone on the line above and 600 puts it back in the row.
void ListScreenBase::placeSearch() {
    if (!searchLine_) return;
    const bool alone = width() < config_.searchAloneBelow;
    // Only a crossing of the width goes on. Without this test each resize would insert another
    // stretch, or take the item at index 0, which may be the field itself.
    if (alone == searchAlone_) return;
    searchAlone_ = alone;
    if (alone) {
        searchRow_->removeWidget(search_);
        searchLine_->addWidget(search_);
        searchRow_->insertStretch(0, 1); // the buttons at the right
        return;
    }
    searchLine_->removeWidget(search_);
    // Index 0 is the stretch inserted when the field left the row. takeAt hands over ownership, so
    // it is deleted here, and the field then takes index 0 again with its stretch of 1.
    delete searchRow_->takeAt(0);
    searchRow_->insertWidget(0, search_, 1);
}

// The button is a child of the screen but in no layout, so its size and place are worked out by
// hand on each resize, show and change of texts. With a width of 1000, an inset of 24 and a button
// 140 wide, x is 836; below floatingLeftBelow it is the inset, 24.
void ListScreenBase::placeFloating() {
    if (!floating_) return;
    floating_->adjustSize();
    const int inset = CorvantaSpace::pagePadding(width());
    const bool left = width() < config_.floatingLeftBelow;
    floating_->move(left ? inset : width() - inset - floating_->width(), height() - CorvantaSpace::lgPlus - floating_->height());
    floating_->raise();
}

// Takes a pointer to a member of Config rather than the action itself, so a click reads what
// config_ holds at that moment. The optional must hold a value when this is called, because the
// icon is read without a test; the callers check first.
CorvantaButton* ListScreenBase::guardedActionButton(std::optional<Create> Config::*action, const QString& suffix, int iconSize,
                                                    QWidget* parent) {
    auto* b = new CorvantaButton({}, CorvantaButton::Look::filled, R::color(R::accent), parent);
    b->setObjectName(config_.name + suffix);
    if ((config_.*action)->icon) b->setLeadingIcon((config_.*action)->icon, iconSize);
    connect(b, &QPushButton::clicked, this, [this, action] {
        // The create guard: nothing while a sheet is already open over the window.
        if (CorvantaModalRoute::topmost(window())) return;
        // Tested again at the click: the optional may have been emptied since the button was made,
        // and run may be an empty function, which would throw if called.
        if ((config_.*action) && (config_.*action)->run) (config_.*action)->run(this);
    });
    return b;
}

// Connects the model and makes the first load. Text put in with setSearchText and filters set
// before this call are kept and go out with that load, so a screen can open on a ready query.
// Until then reload, requery and refilter return without doing anything.
void ListScreenBase::start(RecordListModelBase* model) {
    model_ = model;
    view_->setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &ListScreenBase::refreshCount);
    connect(model, &QAbstractItemModel::rowsInserted, this, &ListScreenBase::refreshCount);
    appliedSearch_ = searchText();
    reload();
}

int ListScreenBase::rowCount() const { return model_ ? model_->count() : 0; }

// Spaces at the ends do not count, so a field holding only spaces means no search.
QString ListScreenBase::searchText() const { return search_ ? search_->text().trimmed() : QString(); }

// Changes the field silently: with signals blocked neither a query nor the typing pause starts.
// search calls this and then runs the query once itself.
void ListScreenBase::setSearchText(const QString& text) {
    if (!search_) return;
    const QSignalBlocker block(search_);
    search_->setText(text);
}

void ListScreenBase::search(const QString& text) {
    setSearchText(text);
    runSearch();
}

// Stored in the config as well as shown, because retranslate and refreshState write the label
// again from there.
void ListScreenBase::setEmptyText(const Tr3& text) {
    config_.emptyText = text;
    emptyText_->setText(text.text());
    emptyText_->setVisible(!text.isEmpty());
}

void ListScreenBase::setEmptyTitle(const Tr3& title) {
    config_.emptyTitle = title;
    emptyTitle_->setText(title.text());
}

void ListScreenBase::addEmptyWidget(QWidget* widget) {
    auto* box = static_cast<QVBoxLayout*>(empty_->layout());
    // The last item is the stretch, and both inserts go just before it. With six items, the
    // spacing goes in at 5 and pushes the stretch to 6; the count is now 7, so the widget goes in
    // at 6, between the spacing and the stretch.
    box->insertSpacing(box->count() - 1, CorvantaSpace::md);
    box->insertWidget(box->count() - 1, widget, 0, Qt::AlignHCenter);
}

// Turns the field's text into the applied query. Later pages and reloads keep using that text
// until this runs again.
void ListScreenBase::runSearch() {
    appliedSearch_ = searchText();
    refilter();
}

// A list held whole is filtered on the spot; no answer from the controller follows, so the state
// and the rowsShown signal are seen to here. Other lists have to ask again, through requery.
void ListScreenBase::refilter() {
    if (!config_.wholeList) return requery();
    if (!model_) return;
    applyLocalFilter();
    refreshState();
    emit rowsShown();
}

// Differs from reload in what shows meanwhile: with the rows dropped refreshState falls back to
// the spinner, or to the error block if the load fails, whereas a plain reload leaves the rows up.
void ListScreenBase::requery() {
    if (!model_) return;
    // The rows held answer the previous query: never shown as this one's answer.
    dropRows();
    reload();
}

void ListScreenBase::dropRows() {
    if (model_) model_->clear();
}

void ListScreenBase::reload() {
    if (!model_) return;
    controller_->reload();
}

// Returns a callback for a sheet to call when it closes. The guarded pointer lets it be called
// after the screen is gone, and both no value and false leave the list as it is.
std::function<void(std::optional<bool>)> ListScreenBase::reloadWhenSaved() {
    return [self = QPointer<ListScreenBase>(this)](std::optional<bool> saved) {
        if (self && saved && *saved) self->reload();
    };
}

// The values replace the whole set, not just the keys they name, and the list is filtered again
// even if they equal the old ones.
void ListScreenBase::setFilterValues(const FilterValues& values) {
    filters_ = values;
    chips_->setValues(values);
    // Lit by the values set, whichever sheet chose them; a screen holding
    // filters of its own besides tells it again after.
    setFiltersActive(!values.isEmpty());
    refilter();
}

void ListScreenBase::setListHeader(const Tr3& header) {
    config_.listHeader = header;
    listHeader_->setText(header.text());
    listHeaderRow_->setVisible(!header.isEmpty());
}

// Widgets added this way stand in the order of the calls: with the mark at 3, the first goes in at
// 3 and the next at 4. Other inserts are made further down, so the mark stays valid.
void ListScreenBase::addTopWidget(QWidget* widget) { column_->insertWidget(topInsert_++, widget); }

QPushButton* ListScreenBase::filtersButton() const { return filtersButton_; }

void ListScreenBase::setFiltersActive(bool active) {
    filtersActive_ = active;
    if (filtersButton_) filtersButton_->setLook(active ? CorvantaButton::Look::tonal : CorvantaButton::Look::outlined);
}

// The bar's index is looked up on each call. Each new widget goes directly above the chips, hence
// below those added earlier.
void ListScreenBase::addBelowSearchWidget(QWidget* widget) { column_->insertWidget(column_->indexOf(chips_), widget); }

void ListScreenBase::addSearchRowWidget(QWidget* widget) {
    if (searchRow_) searchRow_->addWidget(widget);
    else addBelowSearchWidget(widget);
}

// A screen's own opener replaces the shared sheet entirely. The shared sheet starts from the
// current values and from the options the last applied answer brought.
void ListScreenBase::openFilters() {
    if (config_.openFilters) {
        config_.openFilters(this);
        return;
    }
    FiltersSheet::open(this, config_.name, config_.filters, filters_, filterOptions_,
                       [self = QPointer<ListScreenBase>(this)](std::optional<FilterValues> v) {
                           // No value means the sheet was left without a choice, so the filters
                           // stay. An empty set is a choice and clears them.
                           if (self && v) self->setFilterValues(*v);
                       },
                       config_.filtersSubtitle, config_.filtersTitle, config_.filtersWideApply);
}

// The way in for the answer to a fetch. Rows, figures and filter options are changed only inside
// the closure given to the controller, so the controller decides whether this answer still counts,
// and the signals are sent only if it was applied.
void ListScreenBase::deliverPage(const PagedListController::PageRequest& request, const std::optional<QString>& error,
                                 int count, std::optional<bool> hasMore, const std::function<void()>& apply,
                                 const std::optional<QList<ListKpi>>& kpis, const std::optional<QJsonObject>& options) {
    PagedListController::PageAnswer answer;
    // Three cases: no value is success, a message is shown as it stands, and an empty message
    // means a failure without words, which gets the config's loadError or, if that is empty too,
    // the general sentence.
    if (error) answer.error = error->isEmpty() ? (config_.loadError.isEmpty() ? listDefaultError() : config_.loadError).text() : *error;
    answer.itemCount = count;
    answer.hasMore = hasMore;
    const bool applied = controller_->deliver(request, answer, [&] {
        if (apply) apply();
        // No value leaves the figures as they were; an empty list removes them.
        if (kpis) setKpis(*kpis);
        if (options) {
            filterOptions_ = *options;
            chips_->setFilterOptions(filterOptions_);
        }
    });
    // Pages count from 1. For the first page firstPageShown comes before rowsShown, so a listener
    // to both can rely on that order.
    if (applied && request.page == 1) emit firstPageShown();
    if (applied) emit rowsShown();
}

void ListScreenBase::setKpis(const QList<ListKpi>& kpis) {
    // Kept so that retranslate can show the same figures again in another language.
    kpis_ = kpis;
    if (config_.kpiGrid) {
        // Kept and updated as in the strip; new ones join the tiles where they stand.
        QList<KitFigureTile*> tiles = kpiTiles();
        while (tiles.size() > kpis.size()) delete tiles.takeLast();
        // Going from three figures to five makes two tiles, and going back deletes the last two;
        // the others are refilled in place. After both loops there is one tile per figure, which
        // the indexed loop below needs.
        while (tiles.size() < kpis.size()) {
            auto* t = new KitFigureTile({QStringLiteral("listKpi"), 0, {12, 10, 12, 10}, false}, kpiStrip_);
            t->setFixedHeight(config_.kpiGrid->tileHeight);
            placeKpiTile(t, kpisInGrid_);
            tiles << t;
        }
        for (int i = 0; i < kpis.size(); ++i) tiles[i]->show(kpis[i]);
        placeKpis();
        return;
    }
    // The strip's chips are kept and updated; only a different count adds or removes some.
    KitFigureTile::showFigures(kpiRow_, kpiStrip_, {QStringLiteral("listKpi"), 160, {12, 10, 12, 10}, false}, kpis);
    kpiStrip_->setVisible(!kpis.isEmpty());
    kpiArea_->setVisible(!kpis.isEmpty());
}

// Gathers the tiles of the strip, then those of the grid. placeKpis moves them all together, so
// one of the two is empty and the result is in the order of the figures. Without a grid the second
// layout is null and is skipped.
QList<KitFigureTile*> ListScreenBase::kpiTiles() const {
    QList<KitFigureTile*> tiles;
    for (QLayout* l : {static_cast<QLayout*>(kpiRow_), kpiGrid_ ? kpiGrid_->layout() : nullptr})
        for (int i = 0; l && i < l->count(); ++i)
            if (auto* t = dynamic_cast<KitFigureTile*>(l->itemAt(i)->widget())) tiles << t;
    return tiles;
}

// The strip fixes the width, which sets both the minimum and the maximum, so a tile moving to the
// grid has to have both undone or it would keep the strip's width.
void ListScreenBase::placeKpiTile(KitFigureTile* tile, bool grid) {
    if (grid) {
        tile->setMinimumWidth(0);
        tile->setMaximumWidth(QWIDGETSIZE_MAX);
        kpiGrid_->layout()->addWidget(tile);
    } else {
        tile->setFixedWidth(config_.kpiGrid->stripTile);
        kpiRow_->addWidget(tile);
    }
    // A widget added to a parent already on screen, or moved to another parent, stays hidden until
    // it is shown.
    tile->setVisible(true);
}

// With fromWidth at 900, a width of 899 gives the strip and 900 the grid. Visibility is set on
// each call, since the number of figures may have changed without a crossing.
void ListScreenBase::placeKpis() {
    if (!config_.kpiGrid) return;
    const KpiGrid& g = *config_.kpiGrid;
    const bool grid = width() >= g.fromWidth;
    const QList<KitFigureTile*> tiles = kpiTiles();
    kpiRow_->setSpacing(g.stripGap);
    if (grid != kpisInGrid_) {
        // Only crossing the width moves the tiles, in order.
        kpisInGrid_ = grid;
        // All the tiles leave before any is placed, so they join the new layout in their old
        // order. removeWidget ignores a widget its layout does not hold, so there is no need to
        // know where each one stood.
        for (KitFigureTile* t : tiles) {
            kpiRow_->removeWidget(t);
            kpiGrid_->layout()->removeWidget(t);
        }
        for (KitFigureTile* t : tiles) placeKpiTile(t, grid);
    }
    kpiStrip_->setVisible(!grid && !tiles.isEmpty());
    kpiArea_->setVisible(!grid && !tiles.isEmpty());
    kpiGrid_->setVisible(grid && !tiles.isEmpty());
}

void ListScreenBase::refreshCount() { count_->setText(config_.countText ? config_.countText() : QString::number(rowCount())); }

// Sets what shows from the controller's state and from whether rows are held. Rows on screen
// outlive a reload or a failed one: the spinner and the error block take the page only when there
// are none.
void ListScreenBase::refreshState() {
    using S = PagedListController::State;
    const S s = controller_->state();
    const bool held = rowCount() > 0;
    QWidget* page = listPage_;
    switch (s) {
    case S::idle:
    case S::loadingFirst: page = held ? listPage_ : spinner_; break;
    case S::error: page = held ? listPage_ : error_; break;
    case S::empty: page = empty_; break;
    case S::ready: page = config_.wholeList && !held ? empty_ : listPage_; break; // none of the rows held passes
    case S::loadingMore:
    case S::errorMore: page = listPage_; break;
    }
    if (config_.wholeList) {
        // "Nothing yet" (with its action) or "nothing passes".
        const bool none = s == S::empty;
        // With wholeList, an empty answer shows emptyText and the action. Rows that were loaded
        // but all filtered out show noMatchText without the action, or emptyText if no such text
        // is set.
        const Tr3& text = none || config_.noMatchText.isEmpty() ? config_.emptyText : config_.noMatchText;
        emptyText_->setText(text.text());
        emptyText_->setVisible(!text.isEmpty());
        if (emptyAction_) emptyAction_->setVisible(none);
    }
    errorText_->setText(controller_->errorText());
    reloadErrorText_->setText(controller_->errorText());
    // Needed where the rows stay up after a failure, since the full error block is not shown then.
    // The same message is written to both places.
    reloadError_->setVisible(page == listPage_ && (s == S::error || s == S::errorMore));
    stack_->setCurrentWidget(page);
    // fitPage depends on which page is current, so a fit is booked after the switch.
    scheduleFit();
    footer_->setVisible(s == S::loadingMore);
    footerSpinner_->setVisible(s == S::loadingMore);
    footerRetry_->setVisible(false);
    if (floating_) {
        // Shown over a list that answered; not over the first spinner nor a failed first load.
        floating_->setVisible(!floatingHidden_ && (page == listPage_ || page == empty_));
        floating_->raise();
    }
}

// Writes the texts again from the config. It serves as the first fill in the constructor too, so
// parts that depend on the config are tested before use.
void ListScreenBase::retranslate() {
    if (title_) title_->setText(config_.title.text());
    // The rows' view is named by the list's title for a screen reader.
    if (view_) view_->setAccessibleName(config_.title.text());
    if (subtitle_) {
        subtitle_->setText(config_.subtitle.text());
        subtitle_->setVisible(!config_.subtitle.isEmpty());
    }
    if (refresh_) refresh_->setToolTip(Tr3("ListScreen", "Actualiser (F5)").text());
    if (create_ && config_.create) create_->setText(config_.create->label.text());
    if (floating_ && config_.floating) {
        floating_->setText(config_.floating->label.text());
        // Another label gives the button another width, and its place is measured from its right
        // edge.
        placeFloating();
    }
    if (back_) back_->setToolTip(Tr3("ListScreen", "Retour").text());
    refreshHero();
    if (search_) search_->setPlaceholderText(config_.search.text());
    if (filtersButton_) filtersButton_->setText(Tr3("ListScreen", "Filtres").text());
    listHeader_->setText(config_.listHeader.text());
    emptyTitle_->setText(config_.emptyTitle.text());
    emptyText_->setText(config_.emptyText.text());
    emptyText_->setVisible(!config_.emptyText.isEmpty());
    if (emptyAction_ && config_.emptyAction) emptyAction_->setText(config_.emptyAction->label.text());
    retry_->setText(listRetryText().text());
    reloadRetry_->setText(listRetryText().text());
    footerRetry_->setText(listRetryText().text());
    const QList<KitFigureTile*> tiles = kpiTiles();
    // Tiles and figures are matched by index; the shorter of the two lists ends the loop.
    for (int i = 0; i < tiles.size() && i < kpis_.size(); ++i) tiles[i]->show(kpis_[i]);
}

// 899 gives one column, 900 to 1279 two, and 1280 or more three.
int ListScreenBase::gridColumnsFor(int width) { return width >= 1280 ? 3 : width >= 900 ? 2 : 1; }

// With a least tile width of 300, a width of 1000 and side margins of 20 each, 960 / 300 gives 3
// columns. A window narrower than one tile still gets 1.
int ListScreenBase::columnsFor(int width) const {
    if (config_.gridMinTile <= 0) return gridColumnsFor(width);
    const QMargins side = column_->contentsMargins();
    return std::max(1, (width - side.left() - side.right()) / config_.gridMinTile);
}

void ListScreenBase::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (config_.grid) view_->setColumns(columnsFor(width()));
    if (config_.grid && config_.gridAspect) KitGridAspect::set(view_, config_.gridAspect(width()));
    placeSearch();
    placeKpis();
    placeFloating();
    scheduleFit();
}

// Many requests in one pass of the event loop become one fit, run once the pending events are
// done. The flag is cleared before fitPage so that a change made by the fit can book another; this
// settles because fitPage changes the height only when it differs.
void ListScreenBase::scheduleFit() {
    if (fitPending_) return;
    fitPending_ = true;
    QTimer::singleShot(0, this, [this] {
        fitPending_ = false;
        fitPage();
    });
}

// While the rows show and the window leaves them less than five rows (or
// cards) under the header, the rows get the whole window's height and the
// header scrolls away above them; else the header stays and only the rows
// scroll. The rows stay the one list view, so long lists and paging near the
// end are those of the view.
void ListScreenBase::fitPage() {
    const int viewportHeight = pageArea_->viewport()->height();
    // Applies layout changes still waiting, so that the stack's top, read next, is the header's
    // present height.
    pageContent_->layout()->activate();
    const int top = stack_->geometry().top();
    const bool rowsShown = stack_->currentWidget() == listPage_;
    const QMargins pageMargins = listPage_->layout()->contentsMargins();
    // One line more: the first and last in view may be cut by the scroll.
    const int need = qMax(rowsHeight(kRowsInView + qMax(1, view_->columns())), headedGridHeight()) + pageMargins.top() +
                     pageMargins.bottom();
    // Say the viewport is 700 high and the stack starts at 260: 440 is left. Six rows of 80 need
    // 480, so the stack gets a minimum of 700, the page becomes 960 high, and scrolling it by 260
    // takes the header out of view.
    const bool full = rowsShown && viewportHeight - top < need;
    const int minimum = full ? viewportHeight : 0;
    fullPage_ = full;
    // Done only on a change. Each new minimum causes a layout request, which books another fit, so
    // setting it every time would keep the fits going.
    if (stack_->minimumHeight() != minimum) {
        stack_->setMinimumHeight(minimum);
        // The page's range follows at once (the area measures its content
        // again when told it resizes it), so rows already scrolled come into
        // full view now.
        pageContent_->layout()->activate();
        pageArea_->setWidgetResizable(true);
    }
    if (full && view_->verticalScrollBar()->value() > view_->verticalScrollBar()->minimum())
        pageArea_->verticalScrollBar()->setValue(pageArea_->verticalScrollBar()->maximum());
    // The rows carry their own scroll bar; a page that scrolls for another
    // reason (an empty block taller than the room left) shows the page's.
    const auto policy = full ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded;
    if (pageArea_->verticalScrollBarPolicy() != policy) pageArea_->setVerticalScrollBarPolicy(policy);
}

// The height the first `cards` cards take in the view, with the lines of
// their grid and the headings between them, from the cards' own sizes.
int ListScreenBase::rowsHeight(int cards) const {
    const int columns = qMax(1, view_->columns());
    // A list view puts its spacing on both sides of an item, and the size hint does not include
    // it.
    const int gap = 2 * view_->spacing();
    const int rows = model_ ? model_->rowCount() : 0;
    // With no rows to measure, the height of an empty card stands in. The division keeps whole
    // lines: 6 cards in one column make six, 8 cards in three columns make two.
    if (rows == 0) return cards / columns * (CardDelegate::rowHeight(RowCard{}) + gap);
    // line is the tallest card of the line being filled, inLine the cards in it, and counted the
    // cards so far; headings take up height but are not counted.
    int height = 0, line = 0, inLine = 0, counted = 0;
    for (int r = 0; r < rows && counted < cards; ++r) {
        const QModelIndex index = model_->index(r, 0);
        const int h = view_->sizeHintForIndex(index).height() + gap;
        if (index.data(RecordListModelBase::CardRole).value<RowCard>().wholeLine) {
            // A heading ends the line before it, full or not. In two columns with cards of 100 and
            // a heading of 40, three cards, the heading and one more card make 100 + (100 + 40) +
            // 100 = 340.
            height += line + h;
            line = inLine = 0;
            continue;
        }
        line = qMax(line, h);
        ++counted;
        if (++inLine == columns) {
            height += line;
            line = inLine = 0;
        }
    }
    // Adds the last line when it was left unfinished; after a full one line is 0.
    return height + line;
}

// A grid whose headings stand across it: each heading takes a line of its
// own, so wherever the rows are scrolled five rows may need five lines, and
// one more that the scroll cuts. 0 for a plain list or a grid without headings.
int ListScreenBase::headedGridHeight() const {
    if (!model_ || view_->columns() < 2) return 0;
    constexpr int kRowsLooked = 200; // the tallest line among the first rows
    const int gap = 2 * view_->spacing();
    bool headed = false;
    int tallest = 0;
    for (int r = 0; r < qMin(model_->rowCount(), kRowsLooked); ++r) {
        const QModelIndex index = model_->index(r, 0);
        headed = headed || index.data(RecordListModelBase::CardRole).value<RowCard>().wholeLine;
        // Headings are measured along with the cards, so the height found is that of the tallest
        // line of either kind.
        tallest = qMax(tallest, view_->sizeHintForIndex(index).height() + gap);
    }
    // With a tallest line of 120 this asks for 6 * 120 = 720. fitPage takes the larger of this and
    // rowsHeight, so 0 leaves the decision to the other.
    return headed ? (kRowsInView + 1) * tallest : 0;
}

bool ListScreenBase::eventFilter(QObject* watched, QEvent* e) {
    // A resize changes the room there is, a layout request the room the header takes; either may
    // change the fit. The event itself is not held back.
    if ((watched == pageArea_->viewport() && e->type() == QEvent::Resize) || (watched == pageContent_ && e->type() == QEvent::LayoutRequest))
        scheduleFit();
    if (watched == view_->viewport() && e->type() == QEvent::Wheel && fullPage_) {
        // The wheel over the rows takes the header away first, and brings it
        // back once the rows are at their top.
        auto* wheel = static_cast<QWheelEvent*>(e);
        QScrollBar* page = pageArea_->verticalScrollBar();
        QScrollBar* rows = view_->verticalScrollBar();
        // Some devices report only pixels, so those are used when the angle is 0. Below zero
        // scrolls down. A purely sideways move gives 0, meets neither condition and goes on to the
        // view.
        const int dy = wheel->angleDelta().y() ? wheel->angleDelta().y() : wheel->pixelDelta().y();
        if ((dy < 0 && page->value() < page->maximum()) || (dy > 0 && rows->value() == rows->minimum() && page->value() > page->minimum())) {
            // The page's own bar handles the event, and returning true keeps the rows from moving
            // on the same turn. With a header 260 high the rows start to scroll once the page has
            // moved those 260.
            QCoreApplication::sendEvent(page, e);
            return true;
        }
    }
    if (watched == view_ && e->type() == QEvent::KeyPress && fullPage_) {
        // Moving through the rows with the keys: the rows in full view.
        QScrollBar* page = pageArea_->verticalScrollBar();
        // This runs before the view handles the key, and the event is passed on, so the selection
        // moves with the rows already in full view.
        page->setValue(page->maximum());
    }
    return QWidget::eventFilter(watched, e);
}

void ListScreenBase::keyPressEvent(QKeyEvent* e) {
    // Escape that no field took leaves a pushed page, as its back button does.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && back_ && back_->isVisible()) {
        e->accept();
        PageStack::pop(PageStack::pushedPageOf(this));
        return;
    }
    QWidget::keyPressEvent(e);
}

void ListScreenBase::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Pushed after it was built: the back button shows now.
    if (back_) back_->setVisible(PageStack::pushedPageOf(this) != nullptr);
    placeFloating();
}

void ListScreenBase::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) {
        // The order matters: retranslate writes emptyText to the label, and refreshState
        // afterwards puts back the wording for a search without matches where that applies.
        retranslate();
        if (model_) retranslateRows();
        refreshState();
    }
    QWidget::changeEvent(e);
}

// Notes the controller's generation when a load begins. A receiver that is null or not a list
// leaves list_ null, and such a ticket does not count as the latest.
ListScreenBase::LoadTicket::LoadTicket(QObject* receiver) : list_(qobject_cast<ListScreenBase*>(receiver)) {
    if (list_) generation_ = list_->controller()->generation();
}

// False once the controller has moved to another generation, so a late answer can be told from the
// current one.
bool ListScreenBase::LoadTicket::isLatest() const { return list_ && list_->controller()->generation() == generation_; }

// A missing id, or one that is not a whole number, becomes 0, so records without one share the
// same id.
qint64 WholeList::recordId(const QJsonObject& record) { return ApiRead::wholeNumber(record.value("id")).value_or(0); }

// The base for lists loaded whole and filtered on the spot. The header is off here; pushedPage
// starts from the same setup and turns it on again.
ListScreen<QJsonObject>::Setup WholeList::setup(const QString& name, const Tr3& searchHint, char32_t emptyIcon) {
    ListScreen<QJsonObject>::Setup s;
    s.name = name;
    s.showHeader = false;
    s.wholeList = true;
    s.search = searchHint;
    s.emptyIcon = emptyIcon;
    s.id = &WholeList::recordId;
    return s;
}

ListScreen<QJsonObject>::Setup WholeList::pushedPage(const QString& name, const Tr3& title, const Tr3& subtitle, QList<QRgb> heroColors,
                                                     const Tr3& searchHint, char32_t emptyIcon) {
    auto s = setup(name, searchHint, emptyIcon);
    s.showHeader = true;
    s.title = title;
    s.subtitle = subtitle;
    s.hero = true;
    // An empty list of colours is fine: refreshHero then keeps the hero's own gradient.
    s.heroColors = std::move(heroColors);
    s.backBar = true;
    return s;
}

// Joins the values of the given keys into one lower-case text. With numbersToo, a name "Anna Lee"
// and a number 12 give "anna lee 12". Missing keys, nulls, booleans and nested values add nothing.
QString WholeList::searchText(const QJsonObject& record, const QStringList& keys, bool numbersToo) {
    QStringList parts;
    for (const QString& key : keys) {
        const QJsonValue v = record.value(key);
        if (v.isString()) parts << v.toString();
        else if (numbersToo && v.isDouble()) parts << v.toVariant().toString();
    }
    return parts.join(u' ').toLower();
}

// An empty query lets each record through. Otherwise the query must occur as one piece: against
// "anna lee 12", "LEE 1" matches across two values, while "lee anna" does not.
bool WholeList::matches(const QJsonObject& record, const QStringList& keys, const QString& query, bool numbersToo) {
    const QString q = query.trimmed().toLower();
    return q.isEmpty() || searchText(record, keys, numbersToo).contains(q);
}
