#pragma once

// The page of every backend-paged list: a header (title, subtitle, primary
// action, refresh and F5), search (300 ms after typing, Enter at once; or
// Enter only), filter chips and a filters button, an optional KPI strip, and
// one state stack (spinner, empty with icon and text, error with Retry, the
// list) with a footer spinner while the next page loads. Rows are a
// KitListView over a RecordListModel painted by the one CardDelegate; the
// PagedListController pages it (page 1 first, fixed size, filter options
// with page 1, the next page near the end, stale answers dropped).
//
// Stable object names: <name>List, <name>Search, <name>Retry, <name>Create,
// <name>Refresh, <name>Filters, <name>Empty, <name>EmptyText, <name>Error, <name>ErrorText,
// <name>Spinner, <name>Count.
//
// Config::grid lays the cards in 1 to 3 columns by the page's width, or, with
// Config::gridMinTile, in as many columns as cards of that width fit.
//
// Page chrome, each piece optional:
// - Config::hero shows the title and subtitle on the kit's hero card
//   (KitHero, <name>Hero; Config::heroColors, else the accent's indigo to
//   violet) instead of the plain header row; refresh and the create button
//   stay beside it.
// - setStats() fills the figure strip (<name>Kpis) from the screen's own
//   figures (counts of the rows held, say); an answer's KPI figures fill the
//   same strip. An empty list hides it. Config::kpiGrid puts them in a grid
//   (<name>KpiGrid) from a page width on, in the strip below it.
// - Config::floating is the page's primary action as a floating button at
//   the bottom right over the rows (<name>Fab), shown only while the list is
//   neither loading its first page nor failed; like the create button it does
//   nothing while a sheet is open. The last row can always scroll clear of it.
//   Config::floatingLeftBelow moves it to the bottom left on a narrow page.
// - Config::backBar: the bar of a pushed page above everything, with back
//   (<name>Back, shown while the page is pushed through PageStack; it and
//   Escape close the page) and refresh (<name>Refresh, then not in the header).
// - Every chip filter (FilterSpec::chips) gets its own chip row, the options
//   of a fromMeta filter coming from the answer's filter options.
//
// A short window scrolls the whole page (<name>Page): while the rows show and
// the window leaves them less than five rows or cards under the header, they
// get the window's height and the header (hero, figures, search, chips)
// scrolls away above them; the wheel over the rows moves the header first,
// and rows scrolled by any means are in full view. Else the header stays and
// the rows scroll under it. A state block taller than the room left (the
// empty block with its button) scrolls with the page, never squeezed.
//
// A failed first load shows the error with Retry, never the empty text. A
// failed reload or next page of the same query keeps the rows and says so:
// the error and Retry above them (<name>ReloadError, <name>ReloadErrorText,
// <name>ReloadRetry). A new query (search, filter, a filter of the screen's
// own through refilter(), or one the backend applies through requery()) drops
// the rows of the previous one at once, so its answer, or its failure, is never
// shown over them. reload() is the same query again (refresh, after a write).
//
// Whole-list mode (Config::wholeList): one load returns every row; the search
// (applied at each edit) and the filters choose among the rows held, with no
// request. The empty block then tells "nothing yet" (emptyText and the
// optional emptyAction, <name>EmptyAction) from "nothing passes" (noMatchText).
// WholeList below holds what such a list of JSON records needs: its answer
// (rows or error), the record's key and a local search over chosen fields.
// A screen that acts on an answer beyond the rows (a record's page keeping
// its record) asks ListScreenBase::LoadTicket whether the answer is still
// that of the latest load.
//
//   ListScreen<BrandRow>::Setup s;
//   s.name = "brands";  s.title = Tr3("BrandsScreen", "Marques");
//   s.fetch = ...;  s.card = ...;  s.open = ...;
//   return new ListScreen<BrandRow>(std::move(s));

#include "app/kit/filters.h"
#include "app/kit/hero.h"
#include "app/kit/list_query.h"
#include "app/kit/record_list_model.h"
#include "app/kit/tr3.h"
#include "app/widgets/paged_list_controller.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaText;
class KitFigureTile;
class KitListView;
class QHBoxLayout;
class QPushButton;
class QScrollArea;
class QLineEdit;
class QStackedWidget;
class QTimer;
class QVBoxLayout;

class ListScreenBase : public QWidget {
    Q_OBJECT
public:
    struct Create {
        Tr3 label;
        char32_t icon = 0;
        std::function<void(ListScreenBase* list)> run;
    };
    // The figures from `fromWidth` (the page's width) on: tiles of equal width,
    // as many a line as `minTile` fits across the page's content, `gap` apart
    // both ways (<name>KpiGrid); below it one line that scrolls sideways, of
    // tiles `stripTile` wide and `stripGap` apart (<name>Kpis). Every tile is
    // `tileHeight` tall.
    struct KpiGrid {
        int fromWidth = 640;
        int minTile = 160;
        int gap = 10;
        int tileHeight = 72;
        int stripTile = 168;
        int stripGap = 8;
    };
    struct Config {
        QString name;            // object-name prefix
        Tr3 title;
        Tr3 subtitle;
        Tr3 search;              // the search hint; empty: no search field
        bool searchOnType = true; // false: only Enter and the clear button search
        // On a page narrower than this the search field takes a line of its own,
        // its row's buttons under it at the right (0: one row at every width).
        int searchAloneBelow = 0;
        QList<FilterSpec> filters;
        Tr3 filtersSubtitle;     // the filters sheet's line under its title
        Tr3 filtersTitle;        // the filters sheet's title (none: "Filtres")
        bool filtersWideApply = false; // the sheet's Apply two thirds of its button row, Reset one third
        std::optional<Create> create;
        char32_t emptyIcon = 0;
        Tr3 emptyTitle;
        Tr3 emptyText;
        Tr3 loadError;           // shown when a failed answer names no error
        Tr3 listHeader;          // a title above the rows with their count; empty: none
        int pageSize = 20;
        int loadMoreWithin = 200; // the next page loads when the scroll comes this near the end (px)
        bool showHeader = true;  // false: the page is embedded under another header
        // A filters sheet of the screen's own: the filters button shows and runs it
        // instead of the sheet generated from `filters`.
        std::function<void(ListScreenBase* list)> openFilters;
        // The text beside the list header (default: the rows held).
        std::function<QString()> countText;
        // One load returns the whole list; search and filters apply to the rows held.
        bool wholeList = false;
        Tr3 noMatchText;                 // wholeList: the empty text when rows are held but none passes
        std::optional<Create> emptyAction; // a button in the empty block while no row is held at all
        // A failed load drops the rows held, as a record's page does (the lines of a
        // record that may be gone); a paged list: a failed page 1 (rows of an earlier
        // search or filter are not left under the new one). Else a failed reload keeps them.
        bool clearOnError = false;
        // Cards in a grid by the page's width: 3 columns from 1280 px, 2 from
        // 900 px, one card a line below (off: always one a line).
        bool grid = false;
        // With grid: as many columns as cards at least this wide fit across the
        // rows' width (a wrap grid by its tile width) in place of the breakpoints.
        int gridMinTile = 0;
        // With grid: the cards' width over their height (KitGridAspect) for the
        // page's width; none: every card as tall as its lines.
        std::function<double(int width)> gridAspect;
        // The header as a hero card; its gradient (empty: the accent's indigo to violet).
        bool hero = false;
        QList<QRgb> heroColors;
        Tr3 heroOverline;        // the small capitals above the hero's title; empty: none
        // Buttons on the hero, beside its texts (under them on a compact page).
        QList<KitHero::Action> heroActions;
        // The primary action as a floating button over the rows.
        std::optional<Create> floating;
        // On a page narrower than this the floating button sits at the bottom
        // left rather than the bottom right (0: always at the right).
        int floatingLeftBelow = 0;
        // A pushed page's bar above the page: back (closes the page) and refresh.
        bool backBar = false;
        // The figures as a grid from a page width on, a strip below (none: a strip at every width).
        std::optional<KpiGrid> kpiGrid;
    };
    // The grid's columns for a page width.
    static int gridColumnsFor(int width);
    // This list's columns for its page width: by Config::gridMinTile when set, else the breakpoints.
    int columnsFor(int width) const;
    // Taken in a fetch from its receiver (the list): whether the answer, when
    // it comes, still answers the list's latest load (no reload, search or
    // filter came since, and the list still lives).
    class LoadTicket {
    public:
        explicit LoadTicket(QObject* receiver);
        bool isLatest() const;

    private:
        QPointer<ListScreenBase> list_;
        int generation_ = 0;
    };

    explicit ListScreenBase(const Config& config, QWidget* parent = nullptr);
    ~ListScreenBase() override;

    // Page 1 again with the current search and filters.
    void reload();
    // For a sheet's result: reloads when it completed with true.
    std::function<void(std::optional<bool>)> reloadWhenSaved();
    QString searchText() const;
    void setSearchText(const QString& text); // sets the field without searching
    const FilterValues& filterValues() const { return filters_; }
    void setFilterValues(const FilterValues& values); // and reloads
    const QJsonObject& filterOptions() const { return filterOptions_; }
    void setListHeader(const Tr3& header);
    // The header's (or hero's) title and subtitle from now on.
    void setTitle(const Tr3& title, const Tr3& subtitle);
    // The figure strip from the screen's own figures; empty hides it.
    void setStats(const QList<ListKpi>& stats);
    // Keeps the floating button hidden (no new record while one runs, say).
    void setFloatingHidden(bool hidden);
    // Sets the search field and searches for it at once.
    void search(const QString& text);
    // The empty block's text from now on (one naming the search, say).
    void setEmptyText(const Tr3& text);
    void setEmptyTitle(const Tr3& title);
    // A widget under the empty block's text (its buttons: reset the filters, create).
    void addEmptyWidget(QWidget* widget);
    // Whole-list mode: chooses again among the rows held (a filter of the
    // screen's own changed); a paged list drops the rows of the previous query
    // and loads page 1 of the new one.
    void refilter();
    // A query of the screen's own changed that the backend answers (a chip it
    // sends with the request): the rows of the previous query go at once and
    // the new one loads, a whole list as well as a paged one, so a failure
    // shows the error, never the previous query's rows.
    void requery();
    // Rows the last load returned (whole-list mode: before search and filters).
    virtual int heldCount() const { return controller_->loadedCount(); }
    // The parent the widgets given to addTopWidget, addBelowSearchWidget and
    // addSearchRowWidget are best made under: one made elsewhere and styled
    // is styled again when it is moved in.
    QWidget* partsParent() const { return pageContent_; }
    // A widget shown above the search row (a breadcrumb, a banner).
    void addTopWidget(QWidget* widget);
    // A widget shown under the search row, above the chips (shop choice, quick filters).
    void addBelowSearchWidget(QWidget* widget);
    // A widget at the right end of the search row (a mode toggle, the screen's own filters button).
    void addSearchRowWidget(QWidget* widget);
    QPushButton* filtersButton() const;
    // The filters button shows whether filters apply (tonal while they do).
    // setFilterValues sets it by the values it is given; a screen holding its
    // filters outside FilterValues tells it.
    void setFiltersActive(bool active);
    bool filtersActive() const { return filtersActive_; }
    void refreshCount();
    const Config& config() const { return config_; }
    KitListView* view() const { return view_; }
    PagedListController* controller() const { return controller_; }
    int rowCount() const;
    QString name() const { return config_.name; }

signals:
    // Page 1 was applied (a reload finished).
    void firstPageShown();
    // The rows shown changed (a load applied, or, whole-list, a new search or filter).
    void rowsShown();

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Called at the end of the derived constructor: builds the view on the model and starts the first load.
    void start(RecordListModelBase* model);
    virtual void fetchPage(const PagedListController::PageRequest& request, const ListQuery& query) = 0;
    virtual void openRow(int row) = 0;
    virtual void triggerAction(int row, const QString& key) = 0;
    virtual void retranslateRows() = 0;
    // Whole-list mode: shows those of the rows held that pass the search and filters.
    virtual void applyLocalFilter() {}
    // Forgets every row held (a new query is on its way).
    virtual void dropRows();
    // Hands a page to the controller; `apply` runs only for the latest answer.
    void deliverPage(const PagedListController::PageRequest& request, const std::optional<QString>& error, int count,
                     std::optional<bool> hasMore, const std::function<void()>& apply,
                     const std::optional<QList<ListKpi>>& kpis, const std::optional<QJsonObject>& options);

private:
    // A filled button running one of the config's actions, none while a sheet is open.
    CorvantaButton* guardedActionButton(std::optional<Create> Config::*action, const QString& suffix, int iconSize, QWidget* parent);
    void retranslate();
    void refreshState();
    void buildBackBar();
    void buildHeader();
    void refreshHero();
    void placeFloating();
    void placeSearch();
    void scheduleFit();
    void fitPage();
    int rowsHeight(int cards) const;
    int headedGridHeight() const;
    void setKpis(const QList<ListKpi>& kpis);
    // The figure tiles, in order, in the strip or the grid.
    QList<KitFigureTile*> kpiTiles() const;
    // Config::kpiGrid: the tiles into the grid or the strip by the page's width.
    void placeKpis();
    void placeKpiTile(KitFigureTile* tile, bool grid);
    void runSearch();
    void openFilters();
    Config config_;
    RecordListModelBase* model_ = nullptr;
    PagedListController* controller_;
    FilterValues filters_;
    QJsonObject filterOptions_;
    QString appliedSearch_;
    QList<ListKpi> kpis_;
    QVBoxLayout* outer_;
    QScrollArea* pageArea_ = nullptr;
    QWidget* pageContent_ = nullptr;
    bool fullPage_ = false;
    bool fitPending_ = false;
    QVBoxLayout* column_;
    int topInsert_ = 0;
    CorvantaText* title_ = nullptr;
    CorvantaText* subtitle_ = nullptr;
    CorvantaButton* create_ = nullptr;
    CorvantaButton* refresh_ = nullptr;
    QVBoxLayout* heroSlot_ = nullptr;
    KitHero* hero_ = nullptr;
    CorvantaButton* floating_ = nullptr;
    bool floatingHidden_ = false;
    QWidget* backBar_ = nullptr;
    QWidget* back_ = nullptr;
    QWidget* kpiStrip_ = nullptr;
    QHBoxLayout* kpiRow_ = nullptr;
    QWidget* kpiArea_ = nullptr;
    QWidget* kpiGrid_ = nullptr;
    bool kpisInGrid_ = false;
    QLineEdit* search_ = nullptr;
    QHBoxLayout* searchRow_ = nullptr;
    QHBoxLayout* searchLine_ = nullptr; // the search field's own line on a narrow page
    bool searchAlone_ = false;
    QTimer* debounce_ = nullptr;
    CorvantaButton* filtersButton_ = nullptr;
    bool filtersActive_ = false;
    FilterChipBar* chips_ = nullptr;
    QWidget* listHeaderRow_ = nullptr;
    CorvantaText* listHeader_ = nullptr;
    CorvantaText* count_ = nullptr;
    QStackedWidget* stack_;
    QWidget* spinner_;
    QWidget* empty_;
    CorvantaText* emptyTitle_;
    CorvantaText* emptyText_;
    QWidget* error_;
    CorvantaText* errorText_;
    CorvantaButton* retry_;
    CorvantaButton* emptyAction_ = nullptr;
    QWidget* listPage_;
    QWidget* reloadError_;
    CorvantaText* reloadErrorText_;
    CorvantaButton* reloadRetry_;
    KitListView* view_;
    QWidget* footer_;
    QWidget* footerSpinner_;
    CorvantaButton* footerRetry_;
};

template <class Row>
class ListScreen : public ListScreenBase {
public:
    struct Setup : ListScreenBase::Config {
        std::function<void(const ListQuery& query, QObject* receiver, PageDone<Row> done)> fetch;
        std::function<RowCard(const Row&)> card;
        std::function<void(ListScreenBase* list, const Row& row)> open;
        // A card action's key ("edit", "delete", ...) on a row.
        std::function<void(ListScreenBase* list, const Row& row, const QString& key)> action;
        std::function<qint64(const Row&)> id;
        // Whole-list mode: whether a held row passes the search text and filters (none: every row).
        std::function<bool(const Row&, const QString& text, const FilterValues& filters)> match;
    };

    explicit ListScreen(Setup setup, QWidget* parent = nullptr)
        : ListScreenBase(setup, parent), setup_(std::move(setup)),
          model_(new RecordListModel<Row>(setup_.card, setup_.id, this)) {
        start(model_);
    }
    RecordListModel<Row>* model() const { return model_; }
    const Setup& setup() const { return setup_; }
    // Whole-list mode: every row of the last load, before search and filters.
    const QList<Row>& heldRows() const { return held_; }
    int heldCount() const override { return setup_.wholeList ? int(held_.size()) : ListScreenBase::heldCount(); }

protected:
    void fetchPage(const PagedListController::PageRequest& request, const ListQuery& query) override {
        if (!setup_.fetch) return;
        setup_.fetch(query, this, [this, request](PageResult<Row> r) {
            const bool whole = setup_.wholeList;
            if ((whole || request.page == 1) && r.error && setup_.clearOnError && request.generation == controller()->generation()) {
                held_.clear();
                model_->replace({});
            }
            deliverPage(request, r.error, int(r.rows.size()), whole ? std::optional<bool>(false) : r.hasMore,
                        [&] {
                            if (whole) {
                                held_ = std::move(r.rows);
                                showMatching();
                            } else if (request.page == 1) model_->replace(std::move(r.rows));
                            else model_->append(r.rows);
                        },
                        r.kpis, r.options);
        });
    }
    void applyLocalFilter() override {
        if (setup_.wholeList) showMatching();
    }
    void dropRows() override {
        held_.clear();
        ListScreenBase::dropRows();
    }
    void openRow(int row) override {
        if (setup_.open && row >= 0 && row < model_->count()) setup_.open(this, model_->rowAt(row));
    }
    void triggerAction(int row, const QString& key) override {
        if (setup_.action && row >= 0 && row < model_->count()) setup_.action(this, model_->rowAt(row), key);
    }
    void retranslateRows() override { model_->replace(model_->rows()); }

private:
    void showMatching() {
        if (!setup_.match) return model_->replace(held_);
        QList<Row> shown;
        const QString text = searchText();
        for (const Row& row : held_)
            if (setup_.match(row, text, filterValues())) shown << row;
        model_->replace(std::move(shown));
    }
    Setup setup_;
    RecordListModel<Row>* model_;
    QList<Row> held_;
};

// A whole list of JSON records (Config::wholeList).
namespace WholeList {
// The answer of its one load: the rows, or the error (a blank error text: `fallback`).
template <class Row>
PageResult<Row> answer(const std::optional<QString>& error, QList<Row> rows, const QString& fallback = {}) {
    PageResult<Row> page;
    if (error) page.error = error->isEmpty() && !fallback.isEmpty() ? fallback : *error;
    else page.rows = std::move(rows);
    return page;
}
// A record's key: its whole-number "id" (0 when it has none).
qint64 recordId(const QJsonObject& record);
// Such a list keyed by recordId, with the search hint (empty: none) and the
// empty block's icon; no header of its own.
ListScreen<QJsonObject>::Setup setup(const QString& name, const Tr3& searchHint, char32_t emptyIcon);
// The same as a pushed page: back bar, and the title and subtitle on a hero
// in `heroColors` (empty: the accent's indigo to violet).
ListScreen<QJsonObject>::Setup pushedPage(const QString& name, const Tr3& title, const Tr3& subtitle, QList<QRgb> heroColors,
                                          const Tr3& searchHint, char32_t emptyIcon);
// The text values among `keys` (numbers and missing values left out, unless
// numbersToo), joined by single spaces and lower-cased.
QString searchText(const QJsonObject& record, const QStringList& keys, bool numbersToo = false);
// Whether the trimmed, lower-cased query is empty or inside that text.
bool matches(const QJsonObject& record, const QStringList& keys, const QString& query, bool numbersToo = false);
} // namespace WholeList
