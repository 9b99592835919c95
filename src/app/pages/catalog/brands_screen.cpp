/*
 * Sets up the list of brands as a ListScreen: it turns list queries into API requests, JSON
 * objects into rows and rows into cards. Creating and editing go through BrandFormSheet, deletion
 * is confirmed and sent from here, and a tap on a card opens the detail page through the
 * ScreenRegistry. These paths lead back to a reload of the list when something was saved or
 * deleted. The registration function at the end makes the screen, the detail route and the form
 * known to the registry.
 */
#include "app/pages/catalog/brands_screen.h"

#include "app/kit/list_screen.h"
#include "app/pages/catalog/brand_detail_screen.h"
#include "app/pages/catalog/brand_form_sheet.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/api_service.h"
#include "services/api/brands_api.h"
#include "services/products/products_parse.h"

// Keeps the whole JSON object next to the values read from it, because the edit form needs the raw
// fields, such as logo_url before it is resolved. The values are listed in the order in which
// BrandRow declares its members.
BrandRow BrandRow::from(const QJsonObject& b) {
    return {ProductsParse::id(b.value(u"id")), ApiRead::text(b.value(u"name")).value_or(QString()),
            ApiService::resolveAssetUrl(ApiRead::text(b.value(u"logo_url")).value_or(QString())),
            ProductsParse::integer(b.value(u"products_count")), b};
}

namespace {
QList<ListKpi> brandKpis(const std::optional<BrandsListStats>& s) {
    if (!s) return {}; // an answer without counters removes the strip
    return {{Tr3("BrandsScreen", "Marques"), QString::number(s->totalBrands), LucideIcons::tag, CorvantaRole::catalogueBrand},
            {Tr3("BrandsScreen", "Avec logo"), QString::number(s->withLogo), LucideIcons::image, CorvantaRole::catalogueVioletDeep},
            {Tr3("BrandsScreen", "Produits liés"), QString::number(s->totalProducts), LucideIcons::package,
             CorvantaRole::catalogueEmerald}};
}

// Asks, deletes and then reloads the list. The callbacks take a copy of the id rather than the
// row, since the reference `b` need not outlive this call while the dialog is still open.
void brandConfirmDelete(ListScreenBase* list, const BrandRow& b) {
    // The texts of the language in force when the deletion starts.
    const QString deleted = Tr3("BrandsScreen", "Marque supprimée").text();
    const QString failed = Tr3("BrandsScreen", "Erreur").text();
    CorvantaConfirmOptions o;
    o.message = Tr3("BrandsScreen", "Supprimer « %1 » ?").arg(b.name).text();
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<ListScreenBase> self(list);
    showCorvantaConfirmDialog(list, Tr3("BrandsScreen", "Supprimer ?").text(), Tr3("BrandsScreen", "Supprimer").text(),
                              [self, id = b.id, deleted, failed](std::optional<bool> yes) {
                                  // Closing the dialog without an answer counts as a no, and a
                                  // list that has gone in the meantime ends the deletion before
                                  // any request is sent.
                                  if (!self || !yes || !*yes) return;
                                  BrandsApi::deleteBrand(id, self, [self, deleted, failed](ApiActionResult r) {
                                      if (!r.success) {
                                          const QString e = r.error.value_or(QString());
                                          // An error without text falls back to the general
                                          // message, so the snack bar is not blank.
                                          CorvantaSnackBar::show(self, e.isEmpty() ? failed : e,
                                                                 {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
                                          return;
                                      }
                                      // The list is fetched again rather than having the row taken
                                      // out locally, so what it shows comes from the server's
                                      // answer.
                                      self->reload();
                                      CorvantaSnackBar::show(self, deleted);
                                  });
                              },
                              o);
}
} // namespace

// Fills in the setup and hands it to a new ListScreen. The lambdas capture nothing from this
// function; they get the list, the row or the query as arguments, so they stay valid after it
// returns.
QWidget* makeBrandsScreen(QWidget* parent) {
    ListScreen<BrandRow>::Setup s;
    s.name = QStringLiteral("brands");
    s.title = Tr3("BrandsScreen", "Marques");
    s.subtitle = Tr3("BrandsScreen", "Logos, noms et produits associés à chaque marque.");
    s.search = Tr3("BrandsScreen", "Rechercher une marque…");
    s.searchOnType = false; // only Enter and the clear button search
    s.listHeader = Tr3("BrandsScreen", "Catalogue marques");
    s.emptyIcon = LucideIcons::tag;
    s.emptyTitle = Tr3("BrandsScreen", "Aucune marque");
    s.emptyText = Tr3("BrandsScreen", "Créez des marques pour organiser vos produits");
    s.loadError = Tr3("BrandsScreen", "Impossible de charger les marques.");
    // Passing no brand opens the form empty, for creation.
    s.create = ListScreenBase::Create{Tr3("BrandsScreen", "Nouvelle"), LucideIcons::plus, [](ListScreenBase* list) {
                                          BrandFormSheet::open(list, std::nullopt, list->reloadWhenSaved());
                                      }};
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<BrandRow> done) {
        BrandsApi::fetchBrandsListWithError(BrandsListRequest{q.text, q.page, q.pageSize, q.withFilterOptions}, rx,
                                            [done, page = q.page](BrandsListResult r) {
                                                auto out = pageFrom(r, BrandRow::from);
                                                // Counters are taken only from a first page that
                                                // loaded without error. For page 2 and later, `kpis`
                                                // stays as pageFrom left it, which is not the same
                                                // as the empty list that brandKpis returns for a
                                                // first page without counters.
                                                if (page == 1 && !out.error) out.kpis = brandKpis(r.stats);
                                                done(std::move(out));
                                            });
    };
    // The subtitle is turned into text while the card is built, so it is in the language in force
    // at that moment.
    s.card = [](const BrandRow& b) {
        RowCard c;
        c.title = b.name;
        c.subtitle = Tr3("BrandsScreen", "%1 produit(s)").arg(b.products).text();
        c.icon = LucideIcons::tag;
        c.imageUrl = b.logoUrl;
        c.actions = {CardAction::edit(), CardAction::remove()};
        return c;
    };
    s.id = [](const BrandRow& b) { return b.id; };
    // The page is reached by its route, so registerBrandsScreens() must have run before a card is
    // opened.
    s.open = [](ListScreenBase* list, const BrandRow& b) {
        // Only a deletion on the detail reloads the list.
        ScreenRegistry::open(list, Routes::brandDetail, b.id, list->reloadWhenSaved());
    };
    s.action = [](ListScreenBase* list, const BrandRow& b, const QString& key) {
        // The form gets the stored JSON object, not the row's derived values. The keys compared
        // here have to match those of the card's edit and remove actions; any other key does
        // nothing.
        if (key == u"edit") BrandFormSheet::open(list, b.map, list->reloadWhenSaved());
        else if (key == u"delete") brandConfirmDelete(list, b);
    };
    return new ListScreen<BrandRow>(std::move(s), parent);
}

// Has to run before the registry is asked for these entries. The list is registered twice, as a
// section that supplies a parent and as a list screen that is made without one.
void registerBrandsScreens() {
    ScreenRegistry::section(AppSection::brands, [](const SectionContext& ctx) { return makeBrandsScreen(ctx.parent); });
    ScreenRegistry::listScreen(QStringLiteral("brands"), [] { return makeBrandsScreen(); });
    // The handler's argument type, qint64, is that of the id which the list passes when it opens
    // this route.
    ScreenRegistry::route(Routes::brandDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              BrandDetailScreen::open(from, id, std::move(done));
                          }));
    // Registers the creation variant of the form, as there is no brand to edit at this point.
    ScreenRegistry::form(QStringLiteral("brandForm"), [] { return BrandFormSheet::form(std::nullopt); });
}
