/*
 * Builds the stock list page with its hero, figures, filter chips and row actions, and registers
 * the stock routes. The list asks for pages through a fetch callback; the page's state object adds
 * the filters, the search text and the default shop, sends the request, and on an answer updates
 * figures and chips before handing over the rows. Chips and the filters sheet write to the shared
 * filters, then make the list load again. The state must exist before the list is constructed,
 * because the first load starts inside that constructor.
 */
#include "app/pages/stock/stock_screen.h"

#include "app/kit/card_delegate.h"
#include "app/kit/hero.h"
#include "app/kit/list_screen.h"
#include "app/kit/chip.h"
#include "app/pages/stock/stock_transfers_screen.h"
#include "app/pages/stock/product_stock_transfer_sheet.h"
#include "app/pages/stock/stock_adjust_sheet.h"
#include "services/pos/pos_till_catalogue.h"
#include "app/pages/stock/stock_filters_sheet.h"
#include "app/pages/stock/stock_format.h"
#include "app/pages/stock/stock_inventory_screen.h"
#include "app/pages/stock/stock_labels.h"
#include "app/pages/stock/stock_logistics_screen.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"
#include "services/api/products_api.h"
#include "services/products/product_labels.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <QLabel>
#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <memory>

// Set by the stock hub when it lands: the logistics modules sheet and the
// full inventory page, opened from the hero.
namespace StockScreenOpeners {
// Each returns a reference to a settable slot: registerStockScreens assigns it, the hero's buttons
// read it.
std::function<void(QWidget*)>& logisticsSheet();
std::function<void(QWidget*, const StockFilters&)>& inventory();
} // namespace StockScreenOpeners

// The function's static is made on first use, so the slot is ready whatever the start-up order. It
// stays empty until assigned, and calling an empty std::function throws, hence the test before
// each call.
std::function<void(QWidget*)>& StockScreenOpeners::logisticsSheet() {
    static std::function<void(QWidget*)> f;
    return f;
}
std::function<void(QWidget*, const StockFilters&)>& StockScreenOpeners::inventory() {
    static std::function<void(QWidget*, const StockFilters&)> f;
    return f;
}

// Reads the fields the page needs often and keeps the whole line in map, from which the card takes
// SKU, barcode, category, brand, price and image.
StockRow StockRow::from(const QJsonObject& line) {
    StockRow r;
    r.id = ProductsParse::id(line.value(u"id"));
    r.name = line.value(u"name").toString();
    r.qty = ProductsParse::decimal(line.value(u"qty"));
    // A missing or null status counts as "ok". A value of another type than text becomes an empty
    // string, which shows as the neutral dash instead.
    const QJsonValue st = line.value(u"stock_status");
    r.status = st.isUndefined() || st.isNull() ? QStringLiteral("ok") : st.toString();
    r.map = line;
    return r;
}

// The shops this user may work on: the whole list with the manage-all right, otherwise those whose
// id is among the allowed ones. The backend's order is kept, which matters because
// stockWithDefaultShop falls back to the first. Without options yet, or without shops, the result
// is empty.
QList<QJsonObject> stockAccessibleShops(const std::optional<StockMeta>& meta) {
    if (!meta || meta->shops.isEmpty()) return {};
    if (meta->stockManageAllShops) return meta->shops;
    QList<QJsonObject> out;
    for (const QJsonObject& s : meta->shops)
        if (meta->stockAllowedShopIds.contains(ProductsParse::integer(s.value(u"id")))) out << s;
    return out;
}

// Fills in a shop when none is chosen. With accessible shops 3, 5 and 8 and a default of 5 the
// result is 5; with a default of 9, which is not among them, it is 3. A single accessible shop is
// taken as it is, and with none the shop stays 0.
StockFilters stockWithDefaultShop(const StockFilters& filters, const std::optional<StockMeta>& meta, bool allShops) {
    // A shop already chosen wins. Without the options there is nothing to choose from, and
    // allShops says that the 0 is the user's own choice and must not be replaced.
    if (filters.shopId != 0 || !meta || allShops) return filters;
    const QList<QJsonObject> shops = stockAccessibleShops(meta);
    StockFilters f = filters;
    if (shops.size() > 1) {
        f.shopId = ProductsParse::integer(shops.first().value(u"id"));
        if (meta->defaultShopId)
            for (const QJsonObject& s : shops)
                if (ProductsParse::integer(s.value(u"id")) == *meta->defaultShopId) f.shopId = *meta->defaultShopId;
    } else if (shops.size() == 1) {
        f.shopId = ProductsParse::integer(shops.first().value(u"id"));
    }
    return f;
}

// The name of the first entry with this id. An id not in the list is shown as its number, so a
// filter chip still has a text before the options arrive.
QString stockMetaName(const QList<QJsonObject>& list, qint64 id) {
    for (const QJsonObject& o : list)
        if (ProductsParse::integer(o.value(u"id")) == id) return o.value(u"name").toString();
    return QString::number(id);
}

QString stockLineCount(qint64 total) {
    if (total == 1) return Tr3("StockScreen", "1 ligne").text();
    return Tr3("StockScreen", "%1 lignes").arg(total).text();
}

namespace {

// The rows drawn in a grid of equal cells from 900 px on.
struct StockQuickKey {
    QString key;
    QRgb accent;
};
// The chips are created in this order and refreshChips finds each chip's key by position, so the
// list must stay fixed while a page lives. The empty key is the "Tous" chip, which clears the
// stock filter.
const QList<StockQuickKey>& stockQuickKeys() {
    static const QList<StockQuickKey> k = {{QString(), CorvantaRole::accent},
                                           {QStringLiteral("low"), CorvantaPalette::amber500},
                                           {QStringLiteral("out"), CorvantaPalette::red500},
                                           {QStringLiteral("expiry"), CorvantaRole::markWarning},
                                           {QStringLiteral("expired"), CorvantaRole::markDanger}};
    return k;
}

// The empty key has no count of its own and gives 0, which refreshChips shows as no number at all.
qint64 stockQuickBadge(const StockStats& s, const QString& key) {
    if (key == u"low") return s.lowStock;
    if (key == u"out") return s.outStock;
    if (key == u"expiry") return s.expirySoonCount;
    if (key == u"expired") return s.expiredCount;
    return 0;
}

// The colours go by the same three keys as StockLabels::status; a status unknown to both is a
// neutral pill with a dash.
Status stockStatusPill(const QString& status) {
    const QString label = StockLabels::status(AppLocalizations::current(), status);
    if (status == u"out") return Status::danger(label);
    if (status == u"low") return Status::warning(label);
    if (status == u"ok") return Status::success(label);
    return Status::neutral(label);
}

// Text passes as it is and a number is written out. Null, a missing field, an empty text or any
// other type gives the dash, so the card's subtitle has no blank part.
QString stockDash(const QJsonValue& v) {
    const QString t = v.isString() ? v.toString() : (v.isDouble() ? QString::number(v.toDouble()) : QString());
    return t.isEmpty() ? QStringLiteral("—") : t;
}

// The state the page keeps besides the list's rows.
class StockScreenState : public QObject {
public:
    StockScreenState() = default;

    // Null at first: the fetch callback sets it during the list's construction, since both
    // searchText and fetchFirst go through it.
    ListScreenBase* list_ = nullptr;
    // Between loads q is left empty here: the search field holds the text, and it is copied in for
    // each request.
    StockFilters filters;
    // Requested with the first page for as long as it is missing, then kept for the page's life.
    std::optional<StockMeta> meta;
    // Tells the two meanings of shop 0 apart: true when the user chose all shops, false when no
    // shop has been chosen and the default should apply.
    bool allShops = false;
    StockStats stats;
    // From the latest answer, further pages included; its total feeds the line count.
    ApiPage pagination;
    QString currency = QStringLiteral("€");
    QWidget* statsHost = nullptr;
    QWidget* shopRow = nullptr;
    QHBoxLayout* shopChips = nullptr;
    QList<KitChip*> quick;
    QWidget* activeHost = nullptr;
    WrapFlowLayout* activeFlow = nullptr;

    QString searchText() const { return list_->searchText(); }

    // Picking shop 0 sets allShops, or the next load would put the default shop back. With one
    // accessible shop the flag is left alone, as there is no such choice. The filters must be
    // written before refilter, which starts the load that reads them.
    void setShop(qint64 shopId) {
        filters.shopId = shopId;
        if (stockAccessibleShops(meta).size() > 1) allShops = shopId == 0;
        list_->refilter();
    }
    void setStock(const QString& key) {
        filters.stock = key;
        list_->refilter();
    }
    // Takes the sheet's choices but keeps the page's own q, and derives allShops as setShop does:
    // shop 0 chosen among several means all of them.
    void takeSheetFilters(const StockFilters& f) {
        const QString q = filters.q;
        filters = f;
        filters.q = q;
        if (stockAccessibleShops(meta).size() > 1) allShops = f.shopId == 0;
        list_->refilter();
    }

    // Loads page 1. The filters are copied into asked, so the answer is applied with what was
    // really requested even if a chip changes them meanwhile. Nothing on the page changes until an
    // answer arrives, and a failed one only reports its error: the figures and filters of the last
    // good answer remain.
    void fetchFirst(QObject* rx, PageDone<StockRow> done) {
        StockFilters asked = filters;
        asked.q = searchText();
        asked = stockWithDefaultShop(asked, meta, allShops);
        // The list's load number at the time of asking. If it has moved on when the answer comes,
        // the answer belongs to filters no longer wanted and is dropped without calling done.
        const int generation = list_->controller()->generation();
        // Page 1, with the options requested only while meta is still empty.
        StockListRequest r{asked, false, 1, !meta};
        QPointer<StockScreenState> self(this);
        StockApi::fetchStockListWithError(r, rx, [self, asked, generation, done](FetchResult<StockListResult> result) {
            if (!self || self->list_->controller()->generation() != generation) return; // a newer load runs
            if (!result.data) return done(PageResult<StockRow>::failure(result.error.value_or(QString())));
            StockListResult answer = *result.data;
            if (answer.meta) {
                self->meta = answer.meta;
                // Example: the first request goes out with shop 0, and the options then bring
                // shops 4 and 7 with 7 as the default. Resolved is 7, so that answer is dropped
                // and page 1 is asked again for shop 7. The second round cannot repeat this: its
                // shop is no longer 0, so stockWithDefaultShop returns it unchanged.
                const StockFilters resolved = stockWithDefaultShop(asked, self->meta, self->allShops);
                if (resolved.shopId != asked.shopId) {
                    // The default shop was only learnt now: ask again at once, show only that answer.
                    self->filters = resolved;
                    return self->fetchFirst(self->list_, done);
                }
            }
            // The state is updated before the rows are handed over, because the row cards read the
            // currency from it and the line count reads the total.
            self->apply(asked, answer);
            done(self->pageOf(answer));
        });
    }

    // Pages after the first use the filters page 1 left behind, its resolved shop included, so all
    // pages describe the same list. They ask for no options and leave the figures and chips alone;
    // only the pagination is replaced.
    void fetchMore(int page, QObject* rx, PageDone<StockRow> done) {
        StockFilters asked = filters;
        asked.q = searchText();
        QPointer<StockScreenState> self(this);
        StockApi::fetchStockListWithError(StockListRequest{asked, false, page, false}, rx,
                                          [self, done](FetchResult<StockListResult> result) {
                                              if (!self) return;
                                              if (!result.data)
                                                  return done(PageResult<StockRow>::failure(result.error.value_or(QString())));
                                              self->pagination = result.data->pagination;
                                              done(self->pageOf(*result.data));
                                          });
    }

    PageResult<StockRow> pageOf(const StockListResult& answer) const {
        PageResult<StockRow> p;
        for (const QJsonObject& line : answer.items) p.rows << StockRow::from(line);
        // Page 2 of 3 has more, page 3 of 3 has not, and neither has page 1 of an empty list with
        // 0 pages.
        p.hasMore = answer.pagination.page < answer.pagination.totalPages;
        return p;
    }

    // Makes the answered request the current one, so a default shop that was filled in becomes the
    // selected chip. The fields are set before the two refresh calls, which read them.
    void apply(const StockFilters& asked, const StockListResult& answer) {
        filters = asked;
        filters.q = QString();
        currency = answer.currencySymbol;
        stats = answer.stats;
        pagination = answer.pagination;
        refreshStats();
        refreshChips();
    }

    void refreshStats();
    void refreshChips();
};

// Rebuilds the tiles from scratch on each answer, since their number varies: four fixed ones, plus
// one for goods near expiry and one for expired goods, each only when its count is above 0.
void StockScreenState::refreshStats() {
    if (!statsHost) return;
    struct Tile {
        Tr3 label;
        QString value;
        Tr3 caption;
        QRgb color;
        char32_t icon;
    };
    QList<Tile> tiles = {
        {Tr3("StockScreen", "Produits"), QString::number(stats.totalProducts),
         Tr3("StockScreen", "Articles suivis"), CorvantaRole::catalogueEmerald, LucideIcons::package},
        {Tr3("StockScreen", "Qté totale"), StockFormat::whole(stats.totalStock),
         Tr3("StockScreen", "Tous dépôts"), CorvantaRole::catalogueSky, LucideIcons::boxes},
        {Tr3("StockScreen", "Sous seuil"), QString::number(stats.lowStock), Tr3("StockScreen", "Alertes"),
         CorvantaPalette::amber500, LucideIcons::trendingDown},
        {Tr3("StockScreen", "Rupture"), QString::number(stats.outStock), Tr3("StockScreen", "Produits"),
         CorvantaPalette::red500, LucideIcons::packageX}};
    if (stats.expirySoonCount > 0)
        tiles << Tile{Tr3("StockScreen", "Péremption"), QString::number(stats.expirySoonCount),
                      Tr3("StockScreen", "DLC proche"), CorvantaRole::markWarning, LucideIcons::clock};
    if (stats.expiredCount > 0)
        tiles << Tile{Tr3("StockScreen", "Périmés"), QString::number(stats.expiredCount),
                      Tr3("StockScreen", "À retirer"), CorvantaPalette::red500, LucideIcons::alertTriangle};
    QList<QWidget*> boxes;
    for (const Tile& t : tiles) {
        const QColor c = CorvantaRole::color(t.color);
        auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
        box->setObjectName(QStringLiteral("stockStatTile"));
        // The fixed height goes with the one-line limit on the three texts below: a long label
        // must not wrap in a tile that cannot grow.
        box->setFixedHeight(72);
        auto* square = new CorvantaBox(CorvantaDecoration::filled(corvantaAlpha(t.color, 0.12), 10));
        square->setLayout(columnLayout({corvantaIcon(t.icon, 18, c)}, 0, {8, 8, 8, 8}));
        square->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* label = new CorvantaText(t.label.text(), CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        auto* value = new CorvantaText(t.value, CorvantaType::font(TypeStyle::title3), c);
        value->setObjectName(QStringLiteral("stockStatValue"));
        auto* caption = new CorvantaText(t.caption.text(), CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textSubtle));
        for (CorvantaText* x : {label, value, caption}) x->setMaxLines(1);
        box->setLayout(rowLayout({square, layoutSpace(10), layoutItem(layoutHost(columnLayout({label, value, caption})), 1)}, 0, {10, 8, 10, 8}));
        boxes << box;
    }
    auto* grid = new AdaptiveWrapGrid(boxes, 160, 10, 10);
    // The host keeps its layout and only the content is swapped, because a widget accepts no
    // second layout while it has one. makeStockScreen therefore gives it an empty layout at the
    // start.
    if (QLayout* old = statsHost->layout()) {
        // takeAt hands the layout item to the caller but does not touch its widget, so both have
        // to be released: the widget through deleteLater, the item at once.
        while (QLayoutItem* it = old->takeAt(0)) {
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        old->addWidget(grid);
    }
}

// Brings the three chip groups in line with the filters and the last answer. Shop chips and
// removable chips are built anew because their number varies; the quick chips are fixed and only
// change label and selection. Does nothing until the chip rows have been made.
void StockScreenState::refreshChips() {
    if (!shopChips || !activeFlow) return;
    // Shop chips: only with several accessible shops.
    const QList<QJsonObject> shops = stockAccessibleShops(meta);
    // deleteLater rather than delete: a chip's click is what leads to a reload, and its handler
    // must be able to finish before the chip goes.
    while (QLayoutItem* it = shopChips->takeAt(0)) {
        if (it->widget()) it->widget()->deleteLater();
        delete it;
    }
    shopRow->setVisible(shops.size() > 1);
    if (shops.size() > 1) {
        // The entry with id 0 stands for all shops; setShop reads the same 0 as that choice.
        QList<std::pair<qint64, QString>> entries{{0, Tr3("StockScreen", "Toutes").text()}};
        for (const QJsonObject& s : shops) {
            const QString name = s.value(u"name").toString();
            entries << std::pair{ProductsParse::id(s.value(u"id")), name.isEmpty() ? Tr3("StockScreen", "Boutique").text() : name};
        }
        // A shop without a name gets a generic label, so its chip can still be seen and clicked.
        // The lambda copies the id because entries is gone when the click comes.
        for (const auto& [id, name] : entries) {
            auto* chip = new KitChip(Tr3::untranslated(name), [this, id = id] { setShop(id); }, CorvantaRole::accentAlt, KitChip::Look::outline);
            chip->setObjectName(QStringLiteral("stockShop_%1").arg(id));
            chip->setSelected(filters.shopId == id);
            shopChips->addWidget(chip);
        }
        shopChips->addStretch();
    }
    // Quick chips with the last answer's counts.
    for (int i = 0; i < quick.size(); ++i) {
        // Chip and key are paired by position. With 3 lines out of stock the chip reads "Rupture
        // 3"; with none it reads just "Rupture".
        const QString key = stockQuickKeys()[i].key;
        const qint64 n = stockQuickBadge(stats, key);
        QString label = StockLabels::stockFilterLabel(AppLocalizations::current(), key);
        if (n > 0) label += QStringLiteral("  ") + QString::number(n);
        quick[i]->setLabel(Tr3::untranslated(label));
        quick[i]->setSelected(filters.stock == key);
    }
    // Removable chips of the active filters.
    while (QLayoutItem* it = activeFlow->takeAt(0)) {
        if (it->widget()) it->widget()->deleteLater();
        delete it;
    }
    // Makes one chip that drops one filter. The clear step runs before refilter, since the new
    // load reads the filters. The capture is by value: the chip outlives this call.
    const auto removable = [this](const QString& name, const QString& text, std::function<void()> clear) {
        auto* chip = new KitChip(Tr3::untranslated(text + QStringLiteral("  ×")), [this, clear] {
                                                 clear();
                                                 list_->refilter();
                                             }, CorvantaRole::accent, KitChip::Look::outline);
        chip->setObjectName(QStringLiteral("stockActive_") + name);
        chip->setSelected(true);
        activeFlow->addWidget(chip);
    };
    // Stands in for the option lists while meta is empty; stockMetaName then shows the id, as in
    // "Cat. 12".
    const QList<QJsonObject> noList;
    if (filters.categoryId > 0)
        removable(QStringLiteral("category"),
                  Tr3("StockScreen", "Cat. %1").arg(stockMetaName(meta ? meta->categories : noList, filters.categoryId)).text(),
                  [this] { filters.categoryId = 0; });
    if (filters.brandId > 0)
        removable(QStringLiteral("brand"),
                  Tr3("StockScreen", "Marque: %1").arg(stockMetaName(meta ? meta->brands : noList, filters.brandId)).text(),
                  [this] { filters.brandId = 0; });
    if (shops.size() > 1 && filters.shopId > 0)
        removable(QStringLiteral("shop"), stockMetaName(shops, filters.shopId), [this] { filters.shopId = 0; });
    activeHost->setVisible(activeFlow->count() > 0);
    // Covers more than the removable chips: a stock key or a search text also counts as an active
    // filter. The shop counts only with several accessible shops, as with a single one it is no
    // choice of the user's.
    list_->setFiltersActive(filters.categoryId > 0 || filters.brandId > 0 || !filters.stock.isEmpty() ||
                            (shops.size() > 1 && filters.shopId > 0) || !searchText().isEmpty());
}

// The list is both the hero's parent and the widget that the two buttons open from.
QWidget* stockHero(QWidget* list, StockScreenState* state) {
    KitHero::Setup h;
    h.name = QStringLiteral("stock");
    // The brand's name as an overline: the overline type spaces its letters.
    h.overline = Tr3::untranslated(u"CORVANTA");
    h.title = Tr3("StockScreen", "Stock & inventaire");
    h.line = Tr3("StockScreen", "Suivi des stocks, alertes et inventaire.");
    h.gradient = CorvantaGradient::of({CorvantaPalette::slate900, CorvantaPalette::indigo900, CorvantaPalette::indigo600},
                                      CorvantaGradient::Direction::leftToRight);
    // White on the dark card, both.
    h.ink = CorvantaPalette::indigo950;
    h.actions = {
        {QStringLiteral("stockLogistics"), Tr3("StockScreen", "Logistique avancée"), LucideIcons::truck, false, [list] {
             if (StockScreenOpeners::logisticsSheet()) StockScreenOpeners::logisticsSheet()(list);
         }},
        {QStringLiteral("stockInventory"), Tr3("StockScreen", "Inventaire complet"), LucideIcons::clipboardList, false,
         [list, state = QPointer<StockScreenState>(state)] {
             // The guarded pointer is tested because the button may outlive the state. The search
             // text is copied into the filters here, as the stored q is kept empty, so the
             // inventory opens on what the list is showing.
             if (!state) return;
             StockFilters f = state->filters;
             f.q = state->searchText();
             if (StockScreenOpeners::inventory()) StockScreenOpeners::inventory()(list, f);
         }},
    };
    return new KitHero(std::move(h), list);
}

} // namespace

// Runs in a fixed order: the callbacks, then the state, then the list, then the widgets around it.
// The callbacks reach the state through a holder, since they are written before it exists.
QWidget* makeStockScreen(QWidget* parent) {
    ListScreen<StockRow>::Setup s;
    s.name = QStringLiteral("stock");
    s.showHeader = false;
    s.grid = true;
    s.search = Tr3("StockScreen", "Nom, SKU, code-barres…");
    s.searchOnType = false; // typing fetches nothing; Enter and the clear button do
    s.listHeader = Tr3("StockScreen", "Stock produits");
    s.emptyIcon = LucideIcons::package;
    s.emptyTitle = Tr3("StockScreen", "Aucun produit trouvé");
    s.loadError = Tr3("StockScreen", "Impossible de charger le stock.");
    // Shared by the callbacks and filled once the state is made. The inner guarded pointer turns
    // null when the state is destroyed, so each callback tests it before use.
    auto holder = std::make_shared<QPointer<StockScreenState>>();
    s.countText = [holder] { return *holder ? stockLineCount((*holder)->pagination.total) : QString(); };
    s.openFilters = [holder](ListScreenBase* list) {
        StockScreenState* st = *holder;
        // Opens nothing while another sheet or dialog is on top, so a second click cannot stack
        // two filter sheets.
        if (!st || CorvantaModalRoute::topmost(list->window())) return;
        StockMeta meta = st->meta.value_or(StockMeta{});
        QPointer<StockScreenState> self(st);
        // No value means the sheet was left without a choice, and the filters stay as they are.
        StockFiltersSheet::open(list, st->filters, meta, st->stats, [self](std::optional<StockFilters> f) {
            if (self && f) self->takeSheetFilters(*f);
        });
    };
    s.fetch = [holder](const ListQuery& q, QObject* rx, PageDone<StockRow> done) {
        StockScreenState* st = *holder;
        if (!st) return;
        // Here rx is the list itself, still under construction on the first call. The assignment
        // after the constructor would come too late, as fetchFirst already reads the search text
        // and the load number.
        if (!st->list_) st->list_ = dynamic_cast<ListScreenBase*>(rx); // the first load starts in the list's constructor
        if (q.page == 1) st->fetchFirst(rx, std::move(done));
        else st->fetchMore(q.page, rx, std::move(done));
    };
    // Example: SKU "A12", no barcode, category "Thé" and no brand give "A12 · Thé • —", followed
    // by the price. A barcode joins the SKU with a dot, and an expiry text comes last, only when
    // the line has an alert and the label is not empty.
    s.card = [holder](const StockRow& r) {
        RowCard c;
        c.title = r.name;
        QString sku = stockDash(r.map.value(u"sku"));
        const QString barcode = r.map.value(u"barcode").toString();
        if (!barcode.isEmpty()) sku += QStringLiteral(" • ") + barcode;
        QStringList parts{sku, stockDash(r.map.value(u"category_name")) + QStringLiteral(" • ") + stockDash(r.map.value(u"brand_name"))};
        const QString currency = *holder ? (*holder)->currency : QStringLiteral("€");
        parts << ProductsFormat::money(r.map.value(u"sale_price"), currency);
        if (ProductsFormat::hasExpiryAlert(r.map)) {
            const QString expiry = ProductsLabels::expiryStatusLabel(AppLocalizations::current(), r.map);
            if (!expiry.isEmpty()) parts << expiry;
        }
        c.subtitle = parts.join(QStringLiteral(" · "));
        c.trailing = StockFormat::quantity(r.qty);
        c.status = stockStatusPill(r.status);
        c.icon = LucideIcons::package;
        c.imageUrl = ApiService::resolveAssetUrl(r.map.value(u"image_url").toString());
        c.chevron = false;
        // The key "adjust" is what the action callback below compares with; the two must change
        // together.
        c.actions = {CardAction{QStringLiteral("adjust"), LucideIcons::slidersHorizontal,
                                Tr3("StockScreen", "Ajuster").text(), Tone::accent}};
        return c;
    };
    s.id = [](const StockRow& r) { return r.id; };
    s.open = [](ListScreenBase* list, const StockRow& r) { ScreenRegistry::open(list, Routes::productDetail, r.id); };
    s.action = [holder](ListScreenBase* list, const StockRow& r, const QString& key) {
        // Ignores any other action key, and a click while a sheet or dialog is already open.
        if (key != u"adjust" || CorvantaModalRoute::topmost(list->window())) return;
        StockScreenState* st = *holder;
        const QList<QJsonObject> shops = st && st->meta ? st->meta->shops : QList<QJsonObject>{};
        const QString name = r.name.isEmpty() ? Tr3("StockScreen", "Produit").text() : r.name;
        // The row shows one shop's stock: the adjustment starts on that shop, so
        // that the list shows it once back (the global stock is no shop's row).
        const qint64 shown = st ? stockWithDefaultShop(st->filters, st->meta, st->allShops).shopId : 0;
        // A shop of 0 means that no single shop's stock is shown, and is passed as no starting
        // shop. The list's own callback goes along so that it can reload after a saved adjustment.
        StockAdjustSheet::open(list, r.id, name, shops, r.qty, list->reloadWhenSaved(),
                               shown > 0 ? std::optional<qint64>(shown) : std::nullopt);
    };

    // The state must exist before the list's first load starts in its constructor.
    auto* state = new StockScreenState;
    *holder = state;
    auto* list = new ListScreen<StockRow>(std::move(s), parent);
    // The state was created without a parent because the list did not exist; from here on the list
    // owns it and deletes it.
    state->setParent(list);
    state->list_ = list;
    list->setObjectName(QStringLiteral("stockScreen"));

    list->addTopWidget(stockHero(list, state));
    state->statsHost = new QWidget(list->partsParent());
    state->statsHost->setObjectName(QStringLiteral("stockStats"));
    // This empty layout is needed: refreshStats only fills a layout that is already there, so
    // without it no figures would show.
    state->statsHost->setLayout(columnLayout({}));
    list->addTopWidget(state->statsHost);

    // Rows and chips are made where they show: one styled apart is styled again when moved in.
    auto* shopRow = new KitChipRow({}, list->partsParent());
    state->shopRow = shopRow;
    // The shop chips live in one inner widget, which enters the row as a single chip. refreshChips
    // can then empty and refill it without touching the row.
    auto* shopInner = new QWidget(shopRow->chipParent());
    state->shopChips = new QHBoxLayout(shopInner);
    state->shopChips->setContentsMargins(0, 0, 0, 0);
    state->shopChips->setSpacing(CorvantaSpace::sm);
    shopRow->addChip(shopInner);
    // Hidden until the options show more than one accessible shop.
    state->shopRow->hide();
    list->addBelowSearchWidget(state->shopRow);
    auto* quick = new KitChipRow({}, list->partsParent());
    // Appends in the order of stockQuickKeys, which refreshChips relies on. Each lambda copies its
    // key.
    for (const StockQuickKey& k : stockQuickKeys()) {
        auto* chip = new KitChip(Tr3::untranslated(StockLabels::stockFilterLabel(AppLocalizations::current(), k.key)), [state, key = k.key] { state->setStock(key); }, k.accent,
                                 KitChip::Look::filled, quick->chipParent());
        chip->setObjectName(QStringLiteral("stockQuick_") + (k.key.isEmpty() ? QStringLiteral("all") : k.key));
        // The page starts without a stock filter, so the chip with the empty key is the selected
        // one.
        chip->setSelected(k.key.isEmpty());
        state->quick << chip;
        quick->addChip(chip);
    }
    list->addBelowSearchWidget(quick);
    state->activeHost = new QWidget(list->partsParent());
    state->activeFlow = new WrapFlowLayout(6, 6, state->activeHost);
    state->activeHost->hide();
    list->addBelowSearchWidget(state->activeHost);

    // On a short window the hero keeps its title and buttons only, and the
    // figures go, so the lines keep room.
    struct StockShortWindow : QObject {
        QWidget* page;
        explicit StockShortWindow(QWidget* p) : QObject(p), page(p) {}
        // Watches the list's own resize events: at 679 px high the three parts are hidden, at 680
        // they show. Returning false lets the event go on to the list, and a part that is not
        // found is skipped.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() != QEvent::Resize) return false;
            const bool shortWindow = page->height() < 680;
            for (const char* name : {"stockHeroOverline", "stockHeroLine", "stockStats"})
                if (auto* w = page->findChild<QWidget*>(QLatin1String(name))) w->setVisible(!shortWindow);
            return false;
        }
    };
    // The filter is a child of the list it watches, so it is deleted with it.
    list->installEventFilter(new StockShortWindow(list));
    // Back from a product's adjustment or a transfer: the quantities shown are the records'.
    PosTillCatalogue::reloadWhenShownAfterWrites(list, [l = QPointer<ListScreen<StockRow>>(list)] { if (l) l->reload(); });
    return list;
}

// Fills the two opener slots and installs the page, the list screens, the form and the product
// routes. Until it has run, the hero's buttons do nothing.
void registerStockScreens() {
    registerStockLogisticsScreens();
    StockScreenOpeners::logisticsSheet() = [](QWidget* from) { StockLogisticsScreen::openSheet(from); };
    StockScreenOpeners::inventory() = [](QWidget* from, const StockFilters& f) { StockInventoryScreen::open(from, f); };
    ScreenRegistry::section(AppSection::stock, [](const SectionContext& ctx) { return makeStockScreen(ctx.parent); });
    ScreenRegistry::listScreen(QStringLiteral("stock"), [] { return makeStockScreen(); });
    ScreenRegistry::listScreen(QStringLiteral("transfers"), [] { return makeStockTransfersScreen(); });
    ScreenRegistry::form(QStringLiteral("stockAdjust"), [] { return StockAdjustSheet::form(1, Tr3("StockScreen", "Produit").text(), {}, 0); });
    // Opens the adjustment from a product id alone, fetching the rest first. If no detail comes,
    // the sheet still opens, with a generic name and no shops.
    ScreenRegistry::route(Routes::productStockAdjust, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              // The product's name, stock and shops come from its detail.
                              QPointer<QWidget> opener(from);
                              ProductsApi::fetchProductDetailRaw(id, from, [opener, id, done](std::optional<QJsonObject> detail) {
                                  // The answer comes later; if the opening widget has gone by
                                  // then, there is nothing to show the sheet over.
                                  if (!opener) return;
                                  const QJsonObject p = detail ? detail->value(u"product").toObject() : QJsonObject();
                                  QList<QJsonObject> shops;
                                  for (const QJsonValue& v : p.value(u"stock_by_shop").toArray()) {
                                      const QJsonObject s = v.toObject();
                                      // Rows without a numeric shop_id are left out. The others
                                      // are renamed to the shape of the options' shops: shop_id 4
                                      // and shop_name "Nord" become id 4 and name "Nord".
                                      if (s.value(u"shop_id").isDouble())
                                          shops << QJsonObject{{"id", s.value(u"shop_id")}, {"name", s.value(u"shop_name")}};
                                  }
                                  const QString name = p.value(u"name").toString();
                                  StockAdjustSheet::open(opener, id, name.isEmpty() ? Tr3("StockScreen", "Produit").text() : name,
                                                         shops, ProductsParse::decimal(p.value(u"stock")), done);
                              });
                          }));
    // Two requests in a row, the shops and then the product, as the sheet needs both. The opener
    // is checked after each, since it may close during either. The list request asks for the
    // options, whose shops are then narrowed to the accessible ones.
    ScreenRegistry::route(Routes::productStockTransfer, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              // The shops offered are those the user may give stock from (the list's options).
                              QPointer<QWidget> opener(from);
                              StockApi::fetchStockListWithError(
                                  StockListRequest{{}, false, 1, true}, from, [opener, id, done](FetchResult<StockListResult> r) {
                                      if (!opener) return;
                                      const QList<QJsonObject> shops = stockAccessibleShops(r.data ? r.data->meta : std::nullopt);
                                      ProductsApi::fetchProductDetailRaw(id, opener, [opener, id, shops, done](std::optional<QJsonObject> detail) {
                                          if (!opener) return;
                                          QJsonObject p = detail ? detail->value(u"product").toObject() : QJsonObject();
                                          // Set after the detail is read, so the sheet gets the
                                          // right product id even when the detail is missing. The
                                          // quantity to transfer starts at 0.
                                          p.insert(QStringLiteral("product_id"), id);
                                          p.insert(QStringLiteral("quantity"), 0);
                                          ProductStockTransferSheet::open(opener, {p}, shops, done);
                                      });
                                  });
                          }));
}
