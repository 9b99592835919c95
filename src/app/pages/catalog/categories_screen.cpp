/*
 * Builds the list page for one level of the category tree and registers the routes that lead to
 * and from it. makeCategoriesScreen fills a ListScreen setup whose callbacks share one
 * CategoriesPageState: the fetch callback turns replies into rows, figures and a header, while the
 * create, edit and delete callbacks draw on the parent choices kept there. Opening a card's
 * children goes through the registry to categoryChildrenPage, which calls makeCategoriesScreen
 * again for the level below, so the page nests to any depth. registerCategoriesScreens has to run
 * before those routes are opened.
 */
#include "app/pages/catalog/categories_screen.h"

#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/pages/catalog/category_detail_screen.h"
#include "app/pages/catalog/category_form_sheet.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_service.h"
#include "services/api/categories_api.h"
#include "services/products/products_parse.h"

#include <QVBoxLayout>
#include <memory>

// The braces fill the struct by position, so the values must stay in the order in which
// CategoryRow declares its fields. Missing texts become empty strings, and a parent_id that is
// absent or null both make the row a root.
CategoryRow CategoryRow::from(const QJsonObject& c) {
    auto txt = [&c](const char* key) { return ApiRead::text(c.value(QLatin1String(key))).value_or(QString()); };
    return {ProductsParse::id(c.value(u"id")),
            txt("name"),
            txt("description"),
            ApiService::resolveAssetUrl(txt("image_url")),
            ProductsParse::integer(c.value(u"products_count")),
            ProductsParse::integer(c.value(u"subcategories_count")),
            !c.contains(u"parent_id") || c.value(u"parent_id").isNull(),
            c};
}

namespace {
// What one categories page keeps beside its rows.
struct CategoriesPageState {
    // The level whose children are listed, also handed to the create form as the default parent.
    // Without a value the page shows the roots.
    std::optional<qint64> parentId;
    QString parentName;
    std::optional<CategoriesListStats> stats; // once known, only ever replaced
    QList<QJsonObject> roots;                 // the parent choices of the form
    // Becomes null when the page is destroyed. Dialogs and requests hold the state by shared_ptr
    // and can outlive the page, so their callbacks test this pointer before they touch the list.
    QPointer<ListScreenBase> list;
};

QList<ListKpi> categoryKpis(const CategoriesListStats& s) {
    return {{Tr3("CategoriesScreen", "Catégories"), QString::number(s.totalCategories), LucideIcons::folderTree,
             CorvantaRole::accent},
            {Tr3("CategoriesScreen", "Racines"), QString::number(s.rootCategories), LucideIcons::folder, CorvantaRole::catalogueSky},
            {Tr3("CategoriesScreen", "Produits liés"), QString::number(s.totalProducts), LucideIcons::package,
             CorvantaRole::catalogueEmerald}};
}

// Figures of search results that came without any.
CategoriesListStats categoryStatsOf(const QList<QJsonObject>& rows) {
    // Counts just the rows it is given. Three rows with 4, 0 and 7 products, one of them without a
    // parent_id, give 3 categories, 1 root and 11 products.
    CategoriesListStats s;
    s.totalCategories = rows.size();
    for (const QJsonObject& r : rows) {
        if (!r.contains(u"parent_id") || r.value(u"parent_id").isNull()) ++s.rootCategories;
        s.totalProducts += ProductsParse::integer(r.value(u"products_count"));
    }
    return s;
}

// Replaces the parent choices as a whole once the reply arrives; until then the form is offered
// the previous ones, or none on a fresh page. Runs when the page is made and again after a create
// or a delete.
void categoryLoadRoots(const std::shared_ptr<CategoriesPageState>& state) {
    if (!state->list) return;
    CategoriesApi::fetchCategories(state->list, [state](QList<QJsonObject> roots) { state->roots = std::move(roots); });
}

// Drops the category being edited, so that it cannot be chosen as its own parent, along with rows
// that have no usable id. Roots 3, 5 and 0 with except 5 leave only 3. Passing 0 excludes nothing
// further, which is what creating needs.
QList<QJsonObject> categoryCandidates(const CategoriesPageState& state, qint64 except) {
    QList<QJsonObject> out;
    for (const QJsonObject& r : state.roots) {
        const qint64 id = ProductsParse::id(r.value(u"id"));
        if (id != 0 && id != except) out << r;
    }
    return out;
}

// Asks first, then deletes, then refreshes. The row is only a reference here while the answer
// comes later, so the callbacks take the id by value and the result texts are made up front.
void categoryConfirmDelete(const std::shared_ptr<CategoriesPageState>& state, const CategoryRow& c) {
    ListScreenBase* list = state->list;
    if (!list) return;
    const QString deleted = Tr3("CategoriesScreen", "Catégorie supprimée").text();
    const QString failed = Tr3("CategoriesScreen", "Erreur").text();
    CorvantaConfirmOptions o;
    o.message = Tr3("CategoriesScreen", "Supprimer « %1 » ? Les produits seront décategorisés.")
                    .arg(c.name)
                    .text();
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    showCorvantaConfirmDialog(list, Tr3("CategoriesScreen", "Supprimer ?").text(), Tr3("CategoriesScreen", "Supprimer").text(),
                              [state, id = c.id, deleted, failed](std::optional<bool> yes) {
                                  // No answer and an explicit no are treated alike: nothing is
                                  // deleted.
                                  if (!state->list || !yes || !*yes) return;
                                  CategoriesApi::deleteCategory(id, state->list, [state, deleted, failed](ApiActionResult r) {
                                      // Tested again, since the page may have been closed while
                                      // the request was running.
                                      if (!state->list) return;
                                      if (!r.success) {
                                          // The error may be missing or empty; both fall back to
                                          // the general text, so the snack bar is not blank.
                                          const QString e = r.error.value_or(QString());
                                          CorvantaSnackBar::show(state->list, e.isEmpty() ? failed : e,
                                                                 {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
                                          return;
                                      }
                                      // The rows and the parent choices come from separate
                                      // requests, and the deleted category may have been in both.
                                      state->list->reload();
                                      categoryLoadRoots(state);
                                      CorvantaSnackBar::show(state->list, deleted);
                                  });
                              },
                              o);
}

// A subcategory page: the breadcrumb bar over the level's list; the bar closes it.
QWidget* categoryChildrenPage(const CategoryLevel& level) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("categoryChildrenPage"));
    // The cast relies on makeCategoriesScreen returning a ListScreen behind its QWidget pointer; a
    // change of what it returns must be carried over here. The list is made without a parent and
    // gets one when the layout below takes it in.
    auto* list = static_cast<ListScreenBase*>(makeCategoriesScreen(level.parentId, level.parentName));
    // Made where it shows: a bar styled apart is styled again when moved in.
    auto* crumb = new CorvantaTapBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::surfaceCard), CorvantaShape::control), list->partsParent());
    crumb->setObjectName(QStringLiteral("categoriesBreadcrumb"));
    auto* name = new CorvantaText(level.parentName.isEmpty() ? Tr3("CategoriesScreen", "Sous-catégories").text()
                                                             : level.parentName,
                                  CorvantaType::font(TypeStyle::headline), CorvantaRole::color(CorvantaRole::textPrimary), crumb);
    name->setMaxLines(1);
    // The name has the only stretch factor, so it takes the spare width and pushes the back label
    // to the right edge.
    crumb->setLayout(rowLayout({corvantaIcon(LucideIcons::arrowLeft, 18, CorvantaRole::color(CorvantaRole::accent)), layoutSpace(8),
                                layoutItem(name, 1),
                                new CorvantaText(Tr3("CategoriesScreen", "Retour").text(), CorvantaType::font(TypeStyle::label),
                                                 CorvantaRole::color(CorvantaRole::accent))},
                               0, {14, 10, 14, 10}));
    // The page is the context object, so the connection ends with it and the captured pointer is
    // not used after that.
    QObject::connect(crumb, &CorvantaTapBox::clicked, page, [page] { PageStack::pop(page); });
    list->addTopWidget(crumb);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list);
    return page;
}
} // namespace

// The state is held by the callbacks stored in the list and by pending requests, and is freed with
// the last of them. It refers to the list weakly in turn, so neither keeps the other alive in a
// circle.
QWidget* makeCategoriesScreen(std::optional<qint64> parentId, const QString& parentName, QWidget* parent) {
    auto state = std::make_shared<CategoriesPageState>();
    state->parentId = parentId;
    state->parentName = parentName;
    // Either an id or a name is enough to make this a sub page. It only decides the header text;
    // what is fetched depends on parentId alone.
    const bool subPage = parentId.has_value() || !parentName.isEmpty();

    ListScreen<CategoryRow>::Setup s;
    s.name = QStringLiteral("categories");
    s.title = Tr3("CategoriesScreen", "Catégories");
    s.subtitle = Tr3("CategoriesScreen", "Organisez vos produits : images, hiérarchie, ordre.");
    s.search = Tr3("CategoriesScreen", "Rechercher une catégorie…");
    s.searchOnType = false;
    s.listHeader = subPage ? Tr3("CategoriesScreen", "Sous-catégories")
                           : Tr3("CategoriesScreen", "Catégories racines");
    s.emptyIcon = LucideIcons::folderTree;
    s.emptyTitle = Tr3("CategoriesScreen", "Aucune catégorie");
    s.emptyText = Tr3("CategoriesScreen", "Créez des catégories pour organiser vos produits");
    s.loadError = Tr3("CategoriesScreen", "Impossible de charger les catégories.");
    // A new category starts under the level shown. The candidates are read when the button is
    // pressed, not when the page is built, so they include roots that arrived in between.
    s.create = ListScreenBase::Create{Tr3("CategoriesScreen", "Nouvelle"), LucideIcons::plus, [state](ListScreenBase* list) {
                                          CategoryFormSheet::open(list, categoryCandidates(*state, 0), std::nullopt, state->parentId,
                                                                  [state](std::optional<bool> saved) {
                                                                      if (!state->list || !saved || !*saved) return;
                                                                      state->list->reload();
                                                                      categoryLoadRoots(state);
                                                                  });
                                      }};
    // Loads one page of rows and decides which figures and header go with it. A reply runs through
    // finish either directly or, when a level has no figures yet, after a second request for the
    // totals.
    s.fetch = [state, subPage](const ListQuery& q, QObject* rx, PageDone<CategoryRow> done) {
        const bool searching = !q.text.isEmpty();
        CategoriesListRequest request;
        request.page = q.page;
        request.perPage = q.pageSize;
        request.withMeta = q.withFilterOptions;
        // A search looks through every level; else the page's own level.
        if (searching) {
            request.all = true;
            request.search = q.text;
        } else {
            request.parentId = state->parentId;
        }
        // The page number is copied because q is a reference that need not last until the reply.
        CategoriesApi::fetchCategoriesListWithError(request, rx, [state, rx, done, searching, subPage, page = q.page](CategoriesListResult r) {
            // Shared by both paths below so that done is called at one place, whichever request
            // ends last.
            auto finish = [state, done, searching, subPage, page](const CategoriesListResult& r) {
                auto out = pageFrom(r, CategoryRow::from);
                // Only a first page sets the figures; later pages carry none, as they belong to
                // the same list. Figures sent with the reply come first, then for a search those
                // counted from its rows, and otherwise the ones kept from before are shown again.
                if (!out.error && page == 1) {
                    if (r.stats) state->stats = r.stats;
                    else if (searching) state->stats = categoryStatsOf(*r.data);
                    if (state->stats) out.kpis = categoryKpis(*state->stats);
                }
                // The header changes with the reply, not while the user types, so it matches the
                // rows on screen. A failed first page still changes it, while a failed later page
                // leaves it alone because the earlier rows stay.
                if (state->list && (!out.error || page == 1))
                    state->list->setListHeader(searching ? Tr3("CategoriesScreen", "Résultats")
                                               : subPage ? Tr3("CategoriesScreen", "Sous-catégories")
                                                         : Tr3("CategoriesScreen", "Catégories racines"));
                done(std::move(out));
            };
            // The first figures of a level come from one request over every level.
            if (r.data && !searching && page == 1 && !state->stats && !r.stats) {
                // Only the stats of this reply are used; its rows are dropped. Once state->stats
                // is set the request is not repeated.
                CategoriesListRequest all;
                all.all = true;
                // The level's own reply is copied into the callback, since it is gone by the time
                // the totals arrive. If they bring no stats, the rows are still delivered, just
                // without figures.
                CategoriesApi::fetchCategoriesListWithError(all, rx, [state, r, finish](CategoriesListResult totals) {
                    if (totals.stats) state->stats = totals.stats;
                    finish(r);
                });
                return;
            }
            finish(r);
        });
    };
    s.card = [](const CategoryRow& c) {
        RowCard card;
        card.title = c.name;
        // The two numbers are filled in turn: the first arg takes %1, and the second, on the
        // finished text, takes the %2 that is left. With 12 products and 3 subcategories the line
        // reads "12 prod. · 3 sous-cat.", preceded by the description and a dot when there is one.
        const QString counts = Tr3("CategoriesScreen", "%1 prod. · %2 sous-cat.")
                                   .arg(c.products)
                                   .text()
                                   .arg(c.children);
        card.subtitle = c.description.isEmpty() ? counts : c.description + QStringLiteral(" · ") + counts;
        card.icon = LucideIcons::folderTree;
        card.imageUrl = c.imageUrl;
        // Offered only when there is a level below to show. The key must match the one tested in
        // the action callback.
        if (c.children >= 1) card.actions << CardAction{QStringLiteral("children"), LucideIcons::folderTree, QString(), Tone::accent};
        card.actions << CardAction::edit() << CardAction::remove();
        return card;
    };
    s.id = [](const CategoryRow& c) { return c.id; };
    s.open = [](ListScreenBase* list, const CategoryRow& c) {
        ScreenRegistry::open(list, Routes::categoryDetail, c.id, list->reloadWhenSaved());
    };
    s.action = [state](ListScreenBase* list, const CategoryRow& c, const QString& key) {
        if (key == u"children") {
            // The lower level may be left after this list is gone, hence the guarded pointer. Its
            // route completes without a value, so the list reloads on every return: counts may
            // have changed down there.
            QPointer<ListScreenBase> self(list);
            ScreenRegistry::open(list, Routes::categoryChildren, CategoryLevel{c.id, c.name}, [self](std::optional<bool>) {
                if (self) self->reload();
            });
        } else if (key == u"edit") {
            // The form gets the map as received, from which it reads the current parent; that is
            // why no default parent is passed.
            CategoryFormSheet::open(list, categoryCandidates(*state, c.id), c.map, std::nullopt, list->reloadWhenSaved());
        } else if (key == u"delete") {
            categoryConfirmDelete(state, c);
        }
    };
    auto* list = new ListScreen<CategoryRow>(std::move(s), parent);
    // Has to come before categoryLoadRoots, which returns at once while the list is null. The
    // callbacks were given the state earlier, before the list existed.
    state->list = list;
    categoryLoadRoots(state);
    return list;
}

void registerCategoriesScreens() {
    ScreenRegistry::section(AppSection::categories, [](const SectionContext& ctx) { return makeCategoriesScreen(std::nullopt, {}, ctx.parent); });
    ScreenRegistry::listScreen(QStringLiteral("categories"), [] { return makeCategoriesScreen(); });
    ScreenRegistry::route(Routes::categoryDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              CategoryDetailScreen::open(from, id, std::move(done));
                          }));
    // The payload type here must be the one passed to ScreenRegistry::open, a CategoryLevel, as
    // the list and the detail page both do.
    ScreenRegistry::route(Routes::categoryChildren,
                          ScreenRegistry::Handler<CategoryLevel>([](QWidget* from, const CategoryLevel& level, RouteDone done) {
                              // A subcategory page has no result of its own, so the caller is told
                              // only that it ended.
                              PageStack::push(from, categoryChildrenPage(level), [done] {
                                  if (done) done(std::nullopt);
                              });
                          }));
    // Registered as an empty create form, with no parent to choose but the root.
    ScreenRegistry::form(QStringLiteral("categoryForm"), [] { return CategoryFormSheet::form({}, std::nullopt); });
}
