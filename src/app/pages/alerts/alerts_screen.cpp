/*
 * Builds the alerts screen on the generic ListScreen: a hero, a search field, filters, counters
 * and one flat list holding up to three sections. A load goes from the list's query through
 * alertsFiltersOf to NotificationsApi, and the answer comes back through alertsRowsOf as headers,
 * notes and entries. A shared AlertsScreenState, held by the callbacks, keeps the filter choices,
 * the bulk request's busy flag and guarded pointers to widgets. Acknowledging an alert, or coming
 * back from a product's page, reloads the list rather than editing rows in place. The chips for
 * active filters are rebuilt each time a first page is shown.
 */
#include "app/pages/alerts/alerts_screen.h"

#include "app/kit/hero.h"
#include "app/kit/list_screen.h"
#include "app/pages/alerts/alert_cards.h"
#include "app/registry/screen_registry.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_read.h"
#include "services/api/notifications_api.h"
#include "services/products/products_parse.h"

#include <QJsonArray>
#include <QPointer>
#include <limits>
#include <memory>

namespace {

// One row of the flat list. The type decides which fields count: a header uses count, an entry
// uses its JSON, and a message needs no more than its kind.
struct AlertRow {
    enum class Type { header, message, entry };
    Type type = Type::entry;
    AlertKind kind = AlertKind::low;
    QJsonObject entry;
    int count = 0;
    qint64 uid = 0;
};

// The fixed wording and icon of one section, shared by its header and by the note shown when it
// has no entries.
struct AlertsSection {
    AlertKind kind;
    Tr3 title;
    Tr3 emptyText;
    char32_t icon;
};

// The order must follow the AlertKind enum, because the card builder looks a section up by the
// kind's integer value. It is also the order of the sections on screen.
const QList<AlertsSection>& alertsSections() {
    static const QList<AlertsSection> s = {
        {AlertKind::low, Tr3("AlertsScreen", "Sous le seuil"),
         Tr3("AlertsScreen", "Aucune alerte de seuil."), LucideIcons::trendingDown},
        {AlertKind::out, Tr3("AlertsScreen", "Ruptures"),
         Tr3("AlertsScreen", "Aucune rupture."), LucideIcons::packageX},
        {AlertKind::expiry, Tr3("AlertsScreen", "Péremption proche"),
         Tr3("AlertsScreen", "Aucune alerte de péremption."), LucideIcons::calendarClock},
    };
    return s;
}

// What the screen keeps between loads: the filter choices once an answer carried them.
struct AlertsScreenState {
    // While this is empty, each fetch asks the server for the choices too; once set, later
    // requests leave them out.
    std::optional<AlertsMeta> meta;
    bool acknowledgingAll = false;
    QPointer<CorvantaButton> markAll;
    // The search field's text is sent at every reload, searched for or not.
    QPointer<ListScreenBase> list;
};

// The three keys must equal the names given to FilterSpec::fromMeta below, or a filter would find
// no choices.
QJsonObject alertsMetaOptions(const AlertsMeta& meta) {
    const auto list = [](const QList<QJsonObject>& rows) {
        QJsonArray a;
        for (const QJsonObject& o : rows) a.append(o);
        return a;
    };
    return {{"categories", list(meta.categories)}, {"brands", list(meta.brands)}, {"shops", list(meta.shops)}};
}

void alertsSnack(QWidget* where, const QString& text, bool error) {
    CorvantaSnackBar::Options o;
    o.background = QColor(error ? CorvantaPalette::red500 : CorvantaPalette::emerald500);
    CorvantaSnackBar::show(where, text, o);
}

// The hero: the centre's name and line, the expiry log and "all seen".
QWidget* alertsHero(ListScreenBase* list, const std::shared_ptr<AlertsScreenState>& state) {
    KitHero::Setup h;
    h.name = QStringLiteral("alerts");
    // The brand's name as an overline: the overline type spaces its letters.
    h.overline = Tr3::untranslated(u"CORVANTA");
    h.title = Tr3("AlertsScreen", "Centre d'alertes");
    h.line = Tr3("AlertsScreen", "Ruptures, seuils et péremptions.");
    h.gradient = CorvantaGradient::of({CorvantaPalette::amber500, CorvantaPalette::orange500, CorvantaPalette::rose500});
    h.ink = CorvantaPalette::orange700;
    h.actions = {
        {QStringLiteral("alertsJournal"), Tr3("AlertsScreen", "Journal DLC"), LucideIcons::history, false,
         [list] { ScreenRegistry::open(list, Routes::expiryAlertLog, NoArg{}); }},
        {QStringLiteral("alertsMarkAll"), Tr3("AlertsScreen", "Tout vu"), LucideIcons::checkCheck, true, [list, state] {
             // One request at a time, however fast the taps come.
             if (state->acknowledgingAll) return;
             // Set before the request starts, so a second tap finds it already true and returns.
             state->acknowledgingAll = true;
             if (state->markAll) state->markAll->setBusy(true);
             // The answer may come after the screen is gone, so the callback tests this pointer
             // before it shows a message or reloads.
             QPointer<ListScreenBase> guard(list);
             NotificationsApi::acknowledgeAllAlerts(list, [guard, state](ApiActionResult r) {
                 // The flag and the button are released before the checks below, so a failed
                 // request also leaves the action usable again.
                 state->acknowledgingAll = false;
                 if (state->markAll) state->markAll->setBusy(false);
                 if (!guard) return;
                 if (!r.success) return alertsSnack(guard, r.error.value_or(Tr3("AlertsScreen", "Erreur").text()), true);
                 alertsSnack(guard, r.message.value_or(Tr3("AlertsScreen", "Toutes les alertes ont été enregistrées.").text()), false);
                 guard->reload();
             });
         }},
    };
    auto* hero = new KitHero(std::move(h), list);
    state->markAll = hero->action(QStringLiteral("alertsMarkAll"));
    // The button is hidden when no screen is registered for the log's route, since a tap would
    // have nowhere to go.
    hero->action(QStringLiteral("alertsJournal"))->setVisible(ScreenRegistry::has(Routes::expiryAlertLog));
    return hero;
}

// The filters that differ from their defaults, each a chip whose × resets it.
// The type has its own chips above and none here.
void alertsRefreshActiveChips(ListScreenBase* list, const std::shared_ptr<AlertsScreenState>& state, QWidget* host) {
    QLayout* flow = host->layout();
    // Taking an item out of the layout does not delete its widget, so both are disposed of. The
    // widget goes through deleteLater because a chip may still be inside the click that led to
    // this rebuild.
    while (QLayoutItem* item = flow->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    const FilterValues values = list->filterValues();
    // Before any choices have arrived the lists are empty and the chips show ids in place of
    // names.
    const AlertsMeta meta = state->meta.value_or(AlertsMeta{});
    struct Active {
        QString key;
        QString label;
    };
    QList<Active> active;
    const auto idOf = [&](const char* key) { return values.value(QLatin1String(key)).toLongLong(); };
    // Ids of 0 or less count as no filter, which matches the 0 that alertsFiltersOf puts in for a
    // missing choice.
    if (idOf("category_id") > 0)
        active.append({QStringLiteral("category_id"), Tr3("AlertsScreen", "Cat. %1").arg(alertMetaName(meta.categories, idOf("category_id"))).text()});
    if (idOf("brand_id") > 0)
        active.append({QStringLiteral("brand_id"), Tr3("AlertsScreen", "Marque: %1").arg(alertMetaName(meta.brands, idOf("brand_id"))).text()});
    if (idOf("shop_id") > 0)
        active.append({QStringLiteral("shop_id"),
                       Tr3("AlertsScreen", "Boutique %1").arg(alertMetaName(meta.shops, idOf("shop_id"))).text()});
    const QString days = values.value(QStringLiteral("days"));
    // 90 is the default window, so it gets no chip; this value must stay equal to the default in
    // the filter's definition and in alertsFiltersOf.
    if (!days.isEmpty() && days != u"90") active.append({QStringLiteral("days"), Tr3("AlertsScreen", "%1 j").arg(days).text()});
    QPointer<ListScreenBase> guard(list);
    for (const Active& a : active) {
        auto* chip = new CorvantaTapBox(CorvantaDecoration::filled(QColor(CorvantaPalette::orange50), 14).withBorder(QColor(CorvantaPalette::orange500), 1));
        chip->setObjectName(QStringLiteral("alertsActive_") + a.key);
        auto* text = new CorvantaText(a.label + QStringLiteral("  ×"), CorvantaType::font(TypeStyle::label), QColor(CorvantaPalette::orange700));
        chip->setLayout(rowLayout({text}, 0, {10, 5, 10, 5}));
        QObject::connect(chip, &CorvantaTapBox::clicked, list, [guard, key = a.key] {
            if (!guard) return;
            // The values are read again at the click rather than captured, so changes made since
            // the chip was built are kept and just this key is cleared.
            FilterValues v = guard->filterValues();
            v.clear(key);
            guard->setFilterValues(v);
        });
        flow->addWidget(chip);
    }
    host->setVisible(!active.isEmpty());
}

// Translates the list's query into the API's filters. A blank type becomes "all" and a missing id
// becomes 0.
AlertsFilters alertsFiltersOf(const ListQuery& q) {
    AlertsFilters f;
    f.q = q.text;
    f.type = q.value(QStringLiteral("type")).isEmpty() ? QStringLiteral("all") : q.value(QStringLiteral("type"));
    f.categoryId = q.id(QStringLiteral("category_id")).value_or(0);
    f.brandId = q.id(QStringLiteral("brand_id")).value_or(0);
    f.shopId = q.id(QStringLiteral("shop_id")).value_or(0);
    bool ok = false;
    const int days = q.value(QStringLiteral("days")).toInt(&ok);
    // Text that is no number, zero and negative values all fall back to 90: "30" gives 30, while
    // "abc" and "0" both give 90.
    f.days = ok && days > 0 ? days : 90;
    return f;
}

// Flattens the answer into rows, section by section. With type "all", two low entries, no out and
// one expiry, the rows are header, entry, entry, header, message, header, entry, with uids 1 to 7.
// The uids restart at every load, so they identify a position within one answer and not an alert
// across reloads.
QList<AlertRow> alertsRowsOf(const AlertsListResult& r, const QString& type) {
    QList<AlertRow> rows;
    qint64 uid = 0;
    bool anyEntry = false;
    for (const AlertsSection& s : alertsSections()) {
        // A skipped section does not count towards anyEntry either, so choosing "out" with no out
        // entries gives the empty state even when the answer holds low ones.
        if (type != u"all" && type != alertKindKey(s.kind)) continue;
        const QList<QJsonObject>& entries = s.kind == AlertKind::low ? r.low : (s.kind == AlertKind::out ? r.out : r.expiry);
        anyEntry = anyEntry || !entries.isEmpty();
        rows << AlertRow{AlertRow::Type::header, s.kind, {}, int(entries.size()), ++uid};
        if (entries.isEmpty()) rows << AlertRow{AlertRow::Type::message, s.kind, {}, 0, ++uid};
        for (const QJsonObject& e : entries) rows << AlertRow{AlertRow::Type::entry, s.kind, e, 0, ++uid};
    }
    // Nothing in any section shown: the empty state, without headers.
    if (!anyEntry) rows.clear();
    return rows;
}

// Acknowledges a single alert and reloads on success; on failure the list stays as it is and the
// error is shown.
void alertsAcknowledge(ListScreenBase* list, const AlertRow& row) {
    const qint64 productId = alertProductId(row.entry, row.kind);
    if (productId < 1) return;
    // An expiry alert names its batch, 0 when the entry has none.
    std::optional<qint64> lotId;
    // For low and out the lot stays unset, which is distinct from the 0 an expiry entry without a
    // batch may send.
    if (row.kind == AlertKind::expiry) lotId = ProductsParse::id(row.entry.value(u"lot_id"));
    QPointer<ListScreenBase> guard(list);
    NotificationsApi::acknowledgeAlert(alertKindKey(row.kind), productId, lotId, list, [guard](ApiActionResult r) {
        if (!guard) return;
        if (!r.success) return alertsSnack(guard, r.error.value_or(Tr3("AlertsScreen", "Erreur").text()), true);
        alertsSnack(guard, r.message.value_or(Tr3("AlertsScreen", "Alerte enregistrée.").text()), false);
        guard->reload();
    });
}

} // namespace

// Puts the screen together: the setup is filled first, then moved into the list, and the widgets
// that need the list are added afterwards. The callbacks share the state by shared_ptr, so it
// outlives this function.
ListScreenBase* createAlertsScreen(QWidget* parent) {
    auto state = std::make_shared<AlertsScreenState>();
    ListScreen<AlertRow>::Setup s;
    s.name = QStringLiteral("alerts");
    s.grid = true;
    s.showHeader = false;
    s.search = Tr3("AlertsScreen", "Nom, SKU, code-barres…");
    s.searchOnType = false;
    // The order matters: the loop below gives the first four filters their clearing label by
    // index, and "days", a number without such an entry, must stay after them. The keys are the
    // ones read by alertsFiltersOf and by the active chips.
    s.filters = {
        FilterSpec::choice(QStringLiteral("type"), Tr3("AlertsScreen", "Type d'alerte"),
                           {{QStringLiteral("low"), Tr3("AlertsScreen", "Sous seuil")},
                            {QStringLiteral("out"), Tr3("AlertsScreen", "Rupture")},
                            {QStringLiteral("expiry"), Tr3("AlertsScreen", "DLC proche")}}),
        FilterSpec::fromMeta(QStringLiteral("category_id"), Tr3("AlertsScreen", "Catégorie"), QStringLiteral("categories")),
        FilterSpec::fromMeta(QStringLiteral("brand_id"), Tr3("AlertsScreen", "Marque"), QStringLiteral("brands")),
        FilterSpec::fromMeta(QStringLiteral("shop_id"), Tr3("AlertsScreen", "Boutique"), QStringLiteral("shops")),
        // Any window of a day or more: a year and beyond is a valid question.
        FilterSpec::number(QStringLiteral("days"), Tr3("AlertsScreen", "Jours (fenêtre péremption)"),
                           1, std::numeric_limits<int>::max(), QStringLiteral("90"), Tr3::untranslated(u"90")),
    };
    // The entry that clears a choice, in the screen's own words.
    for (int i = 0; i < 4; ++i) s.filters[i].allLabel = Tr3("AlertsScreen", "Tous");
    s.filtersSubtitle = Tr3("AlertsScreen", "Type, catégorie, marque, boutique, péremption.");
    s.emptyIcon = LucideIcons::shieldCheck;
    s.emptyTitle = Tr3("AlertsScreen", "Aucune alerte");
    s.emptyText = Tr3("AlertsScreen", "Stock, ruptures et péremptions sont sous contrôle.");
    s.loadError = Tr3("AlertsScreen", "Impossible de charger les alertes.");
    s.pageSize = 500;
    // Headers and notes have no product id, and one product may appear in several sections, so the
    // generated uid identifies a row.
    s.id = [](const AlertRow& r) { return r.uid; };
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<AlertRow> done) {
        AlertsFilters filters = alertsFiltersOf(q);
        // Replaces the query's text with what the field holds now, since typing alone does not
        // start a search. The pointer is set after the list is constructed, so a fetch made before
        // that keeps the query's text.
        if (state->list) filters.q = state->list->searchText().trimmed();
        // The type is captured from this request, so the rows are built for the filter that was
        // asked for, even if the user has changed it since.
        NotificationsApi::fetchAlertsWithError(filters, !state->meta, rx, [state, done, type = filters.type](FetchResult<AlertsListResult> r) {
            if (!r.data) return done(PageResult<AlertRow>::failure(r.error.value_or(QString())));
            PageResult<AlertRow> out;
            out.rows = alertsRowsOf(*r.data, type);
            // Each answer is treated as the complete list, so no further page is requested.
            out.hasMore = false;
            // When the answer carries no choices, the stored ones are kept and options is left
            // untouched.
            if (r.data->meta) {
                state->meta = r.data->meta;
                out.options = alertsMetaOptions(*state->meta);
            }
            // The counters come from the server's statistics, not from the rows, so they need not
            // equal the number of entries shown under a type filter.
            const AlertsStats& st = r.data->stats;
            out.kpis = QList<ListKpi>{
                {Tr3("AlertsScreen", "Sous seuil"), QString::number(st.low), LucideIcons::trendingDown, CorvantaPalette::amber500},
                {Tr3("AlertsScreen", "Ruptures"), QString::number(st.out), LucideIcons::packageX, CorvantaPalette::red500},
                {Tr3("AlertsScreen", "DLC proche"), QString::number(st.expiry), LucideIcons::calendarClock, CorvantaPalette::sky500},
            };
            done(std::move(out));
        });
    };
    s.card = [](const AlertRow& r) {
        if (r.type == AlertRow::Type::entry) return alertEntryCard(r.entry, r.kind);
        // Works because alertsSections lists its sections in the order of the enum's values.
        const AlertsSection& sec = alertsSections().at(int(r.kind));
        RowCard c;
        c.chevron = false;
        // A section's heading and its note stand above its entries, across the grid.
        c.wholeLine = true;
        if (r.type == AlertRow::Type::header) {
            c.title = sec.title.text();
            c.icon = sec.icon;
            c.trailing = alertSectionCount(r.count);
        } else {
            c.title = sec.emptyText.text();
        }
        return c;
    };
    s.open = [](ListScreenBase* list, const AlertRow& r) {
        if (r.type != AlertRow::Type::entry) return;
        const qint64 id = alertProductId(r.entry, r.kind);
        // A tap is ignored while a modal route is open over this window, so a quick second tap
        // does not stack another page on it.
        if (id < 1 || CorvantaModalRoute::topmost(list->window())) return;
        QPointer<ListScreenBase> guard(list);
        // The returned value is ignored: the list reloads however the product page was left, as
        // its stock may have changed there.
        ScreenRegistry::open(list, Routes::productDetail, id, [guard](std::optional<bool>) {
            if (guard) guard->reload();
        });
    };
    s.action = [state](ListScreenBase* list, const AlertRow& r, const QString& key) {
        if (r.type != AlertRow::Type::entry) return;
        if (key == u"mark") return alertsAcknowledge(list, r);
        // Adjusting is refused for expiry entries, whose cards do not offer it, and while a modal
        // route is open; acknowledging, handled above, has no such limit.
        if (key != u"adjust" || r.kind == AlertKind::expiry || CorvantaModalRoute::topmost(list->window())) return;
        const qint64 id = alertProductId(r.entry, r.kind);
        if (id < 1) return;
        const QList<QJsonObject> shops = state->meta ? state->meta->shops : QList<QJsonObject>{};
        // The shop chosen in the filter is passed on as the preselected one. An absent filter
        // gives no value, and a stored id below 1 is turned into none when the request is built,
        // so the form never receives 0 as a shop.
        const std::optional<qint64> shop = list->filterValues().has(QStringLiteral("shop_id"))
                                               ? std::optional<qint64>(list->filterValues().value(QStringLiteral("shop_id")).toLongLong())
                                               : std::nullopt;
        ScreenRegistry::open(list, Routes::stockAdjust,
                             StockAdjustRequest{id, ApiRead::text(r.entry.value(u"name")).value_or(QString()), shops,
                                                ProductsParse::decimal(r.entry.value(u"qty")),
                                                shop && *shop >= 1 ? shop : std::nullopt},
                             list->reloadWhenSaved());
    };
    auto* list = new ListScreen<AlertRow>(std::move(s), parent);
    list->setObjectName(QStringLiteral("alertsScreen"));
    // From here on, fetches read the live search text. The pointer is a QPointer, so the state
    // does not keep the list alive and no ownership cycle arises.
    state->list = list;
    list->addTopWidget(alertsHero(list, state));
    // The strip starts hidden and is shown by the refresh once a filter differs from its default.
    // Its flow layout must exist before that, because the refresh works on the host's layout.
    auto* active = new QWidget(list->partsParent());
    active->setObjectName(QStringLiteral("alertsActiveFilters"));
    new WrapFlowLayout(6, 6, active);
    active->hide();
    list->addBelowSearchWidget(active);
    // Refreshing after the first page, rather than at the filter change, means that choices
    // carried by that answer are already in the state and can supply the names. With the strip as
    // context, the connection ends when it is destroyed.
    QObject::connect(list, &ListScreenBase::firstPageShown, active, [list, state, active] { alertsRefreshActiveChips(list, state, active); });
    return list;
}

// Registers the same factory twice: as the content of the alerts section, with the section's
// parent, and under the list name "alerts", where it is created without a parent.
void registerAlertsScreens() {
    ScreenRegistry::section(AppSection::alerts, [](const SectionContext& ctx) { return createAlertsScreen(ctx.parent); });
    ScreenRegistry::listScreen(QStringLiteral("alerts"), [] { return createAlertsScreen(); });
}
