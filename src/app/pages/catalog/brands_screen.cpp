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

BrandRow BrandRow::from(const QJsonObject& b) {
    return {ProductsParse::id(b.value(u"id")), ApiRead::text(b.value(u"name")).value_or(QString()),
            ApiService::resolveAssetUrl(ApiRead::text(b.value(u"logo_url")).value_or(QString())),
            ProductsParse::integer(b.value(u"products_count")), b};
}

namespace {
QList<ListKpi> brandKpis(const std::optional<BrandsListStats>& s) {
    if (!s) return {}; // an answer without counters removes the strip
    return {{Tr3(u"Brands", u"Marques", u"Markalar"), QString::number(s->totalBrands), LucideIcons::tag, CorvantaRole::catalogueBrand},
            {Tr3(u"With logo", u"Avec logo", u"Logolu"), QString::number(s->withLogo), LucideIcons::image, CorvantaRole::catalogueVioletDeep},
            {Tr3(u"Linked products", u"Produits liés", u"Bağlantılı ürünler"), QString::number(s->totalProducts), LucideIcons::package,
             CorvantaRole::catalogueEmerald}};
}

void brandConfirmDelete(ListScreenBase* list, const BrandRow& b) {
    // The texts of the language in force when the deletion starts.
    const QString deleted = Tr3(u"Brand deleted", u"Marque supprimée", u"Marka silindi").text();
    const QString failed = Tr3(u"Error", u"Erreur", u"Hata").text();
    CorvantaConfirmOptions o;
    o.message = Tr3(u"Delete « %1 »?", u"Supprimer « %1 » ?", u"« %1 » silinsin mi?").arg(b.name).text();
    o.destructive = true;
    o.tone = CorvantaDialogTone::danger;
    QPointer<ListScreenBase> self(list);
    showCorvantaConfirmDialog(list, Tr3(u"Delete?", u"Supprimer ?", u"Silinsin mi?").text(), Tr3(u"Delete", u"Supprimer", u"Sil").text(),
                              [self, id = b.id, deleted, failed](std::optional<bool> yes) {
                                  if (!self || !yes || !*yes) return;
                                  BrandsApi::deleteBrand(id, self, [self, deleted, failed](ApiActionResult r) {
                                      if (!r.success) {
                                          const QString e = r.error.value_or(QString());
                                          CorvantaSnackBar::show(self, e.isEmpty() ? failed : e,
                                                                 {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::destructive)});
                                          return;
                                      }
                                      self->reload();
                                      CorvantaSnackBar::show(self, deleted);
                                  });
                              },
                              o);
}
} // namespace

QWidget* makeBrandsScreen() {
    ListScreen<BrandRow>::Setup s;
    s.name = QStringLiteral("brands");
    s.title = Tr3(u"Brands", u"Marques", u"Markalar");
    s.subtitle = Tr3(u"Logos, names and products linked to each brand.", u"Logos, noms et produits associés à chaque marque.",
                     u"Her markayla bağlantılı logolar, isimler ve ürünler.");
    s.search = Tr3(u"Search for a brand…", u"Rechercher une marque…", u"Bir marka arayın…");
    s.searchOnType = false; // only Enter and the clear button search
    s.listHeader = Tr3(u"Brand catalog", u"Catalogue marques", u"Marka kataloğu");
    s.emptyIcon = LucideIcons::tag;
    s.emptyTitle = Tr3(u"No brands", u"Aucune marque", u"Marka yok");
    s.emptyText = Tr3(u"Create brands to organize your products", u"Créez des marques pour organiser vos produits",
                      u"Ürünlerinizi düzenlemek için markalar oluşturun");
    s.loadError = Tr3(u"Unable to load brands.", u"Impossible de charger les marques.", u"Markalar yüklenemiyor.");
    s.create = ListScreenBase::Create{Tr3(u"New", u"Nouvelle", u"Yeni"), LucideIcons::plus, [](ListScreenBase* list) {
                                          BrandFormSheet::open(list, std::nullopt, list->reloadWhenSaved());
                                      }};
    s.fetch = [](const ListQuery& q, QObject* rx, PageDone<BrandRow> done) {
        BrandsApi::fetchBrandsListWithError(BrandsListRequest{q.text, q.page, q.pageSize, q.withFilterOptions}, rx,
                                            [done, page = q.page](BrandsListResult r) {
                                                auto out = pageFrom(r, BrandRow::from);
                                                if (page == 1 && !out.error) out.kpis = brandKpis(r.stats);
                                                done(std::move(out));
                                            });
    };
    s.card = [](const BrandRow& b) {
        RowCard c;
        c.title = b.name;
        c.subtitle = Tr3(u"%1 product(s)", u"%1 produit(s)", u"%1 ürün(ler)").arg(b.products).text();
        c.icon = LucideIcons::tag;
        c.imageUrl = b.logoUrl;
        c.actions = {CardAction::edit(), CardAction::remove()};
        return c;
    };
    s.id = [](const BrandRow& b) { return b.id; };
    s.open = [](ListScreenBase* list, const BrandRow& b) {
        // Only a deletion on the detail reloads the list.
        ScreenRegistry::open(list, Routes::brandDetail, b.id, list->reloadWhenSaved());
    };
    s.action = [](ListScreenBase* list, const BrandRow& b, const QString& key) {
        if (key == u"edit") BrandFormSheet::open(list, b.map, list->reloadWhenSaved());
        else if (key == u"delete") brandConfirmDelete(list, b);
    };
    return new ListScreen<BrandRow>(std::move(s));
}

void registerBrandsScreens() {
    ScreenRegistry::section(AppSection::brands, [](const SectionContext&) { return makeBrandsScreen(); });
    ScreenRegistry::listScreen(QStringLiteral("brands"), [] { return makeBrandsScreen(); });
    ScreenRegistry::route(Routes::brandDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              BrandDetailScreen::open(from, id, std::move(done));
                          }));
    ScreenRegistry::form(QStringLiteral("brandForm"), [] { return BrandFormSheet::form(std::nullopt); });
}
