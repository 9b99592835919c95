#include "app/pages/purchasing/purchases_screen.h"

#include "app/kit/form_sheet.h"
#include "app/kit/list_screen.h"
#include "app/pages/purchasing/purchase_detail_screen.h"
#include "app/pages/purchasing/purchase_form_sheet.h"
#include "app/pages/purchasing/purchases_filters_sheet.h"
#include "app/pages/purchasing/purchases_format.h"
#include "app/pages/purchasing/purchasing_routes.h"
#include "app/pages/purchasing/supplier_detail_screen.h"
#include "app/pages/purchasing/supplier_form_sheet.h"
#include "app/pages/purchasing/supplier_invoices_screen.h"
#include "app/pages/purchasing/suppliers_screen.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"
#include "services/api/purchases_api.h"
#include "services/products/products_parse.h"

#include <memory>
#include <QPointer>
#include <QPushButton>

namespace {

// What the screen keeps between answers: the options (asked until one answer carried
// them), the currency and the total of the last first page.
struct PurchasesListState {
    std::optional<PurchasesMeta> meta;
    QString currency = QStringLiteral("€");
    qint64 total = 0;
};

Tone purchaseTone(const QJsonValue& status) {
    const QString s = status.toString();
    if (s == u"sent") return Tone::info;
    if (s == u"partial") return Tone::warning;
    if (s == u"received") return Tone::success;
    if (s == u"cancelled") return Tone::danger;
    return Tone::neutral;
}

PurchasesFilters purchasesFiltersOf(const ListQuery& q) {
    PurchasesFilters f;
    f.q = q.text;
    f.status = q.value(QStringLiteral("status"));
    f.supplierId = q.id(QStringLiteral("supplier_id")).value_or(0);
    f.shopId = q.id(QStringLiteral("shop_id")).value_or(0);
    f.employeeId = q.id(QStringLiteral("employee_id")).value_or(0);
    f.dateFrom = q.value(QStringLiteral("date_from"));
    f.dateTo = q.value(QStringLiteral("date_to"));
    f.minTotal = q.value(QStringLiteral("min_total"));
    f.maxTotal = q.value(QStringLiteral("max_total"));
    return f;
}

FilterValues purchasesValuesOf(const PurchasesFilters& f) {
    FilterValues v;
    v.set(QStringLiteral("status"), f.status);
    if (f.supplierId > 0) v.set(QStringLiteral("supplier_id"), QString::number(f.supplierId));
    if (f.shopId > 0) v.set(QStringLiteral("shop_id"), QString::number(f.shopId));
    if (f.employeeId > 0) v.set(QStringLiteral("employee_id"), QString::number(f.employeeId));
    v.set(QStringLiteral("date_from"), f.dateFrom);
    v.set(QStringLiteral("date_to"), f.dateTo);
    v.set(QStringLiteral("min_total"), f.minTotal);
    v.set(QStringLiteral("max_total"), f.maxTotal);
    return v;
}

QString purchasesCountText(qint64 n) {
    const AppLocalizations& l = AppLocalizations::current();
    return n == 1 ? l.pick(u"1 purchase", u"1 achat", u"1 satın alma işlemleri")
                  : l.pick(u"%1 purchases", u"%1 achats", u"%1 satın alma işlemleri").arg(n);
}

// Each tile's figure, with its note beside the label.
QList<ListKpi> purchasesKpis(const PurchasesStats& s, const QString& currency) {
    const qint64 n = s.totalCount;
    const Tr3 orders = n == 1 ? Tr3(u"Total purchases · 1 order", u"Total achats · 1 commande", u"Toplam satın almalar · 1 siparişler")
                              : Tr3(u"Total purchases · %1 orders", u"Total achats · %1 commandes", u"Toplam satın almalar · %1 siparişler").arg(n);
    return {{orders, PurchasesFormat::moneyCompact(s.totalAmount, currency), LucideIcons::shoppingCart, CorvantaPalette::emerald600},
            {Tr3(u"Average basket · All statuses", u"Panier moyen · Tous statuts", u"Ortalama sepet · Tüm durumlar"),
             PurchasesFormat::moneyCompact(s.avgAmount, currency), LucideIcons::barChart3, CorvantaPalette::indigo600},
            {Tr3(u"Received · Partial: %1", u"Reçus · Partiels: %1", u"Alındı · Kısmi: %1").arg(s.partial), QString::number(s.received),
             LucideIcons::packageCheck, CorvantaPalette::emerald500},
            {Tr3(u"In progress · Cancelled: %1", u"En cours · Annulés: %1", u"Devam ediyor · İptal edildi: %1").arg(s.cancelled),
             QString::number(s.draft + s.sent), LucideIcons::clock, CorvantaPalette::amber500}};
}

void purchasesOpenCreate(ListScreenBase* list, const std::shared_ptr<PurchasesListState>& state) {
    if (!state->meta || state->meta->suppliers.isEmpty()) {
        CorvantaSnackBar::show(list, AppLocalizations::text(u"No supplier available", u"Aucun fournisseur disponible", u"Tedarikçi yok"));
        return;
    }
    PurchaseFormSheet::openCreate(list, state->currency, *state->meta, list->reloadWhenSaved());
}

} // namespace

QWidget* makePurchasesScreen() {
    auto state = std::make_shared<PurchasesListState>();
    const bool manage = ApiService::instance().hasPermission(QStringLiteral("purchases.manage"));
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("purchases");
    s.grid = true;
    s.title = Tr3(u"Purchases", u"Achats", u"Satın almalar");
    s.subtitle = Tr3(u"Orders, receipts and supplier tracking.", u"Commandes, réceptions et suivi fournisseurs.",
                     u"Siparişler, makbuzlar ve tedarikçi takibi.");
    s.search = Tr3(u"Order no., supplier…", u"N° commande, fournisseur…", u"Sipariş no., tedarikçi…");
    s.searchOnType = false; // Enter searches, as a wedge scanner's code does
    s.listHeader = Tr3(u"Supplier orders", u"Commandes fournisseurs", u"Tedarikçi siparişleri");
    s.emptyIcon = LucideIcons::shoppingCart;
    s.emptyTitle = Tr3(u"No supplier orders", u"Aucune commande fournisseur", u"Tedarikçi siparişi yok");
    s.emptyText = Tr3(u"Create your first order: scan, product search, photos.",
                      u"Créez votre première commande : scan, recherche produit, photos.",
                      u"İlk siparişinizi oluşturun: tarama, ürün arama, fotoğraflar.");
    s.loadError = Tr3(u"Unable to load purchases.", u"Impossible de charger les achats.", u"Satın alınanlar yüklenemiyor.");
    const QList<FilterOption> chips{{QStringLiteral("draft"), Tr3(u"Draft", u"Brouillon", u"Taslak")},
                                    {QStringLiteral("sent"), Tr3(u"Sent", u"Envoyé", u"Gönderildi")},
                                    {QStringLiteral("partial"), Tr3(u"Partial", u"Partiel", u"Kısmi")},
                                    {QStringLiteral("received"), Tr3(u"Received", u"Reçu", u"Alındı")},
                                    {QStringLiteral("cancelled"), Tr3(u"Cancelled", u"Annulé", u"İptal edildi")}};
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3(u"Status", u"Statut", u"Durum"), chips)};
    s.countText = [state] { return purchasesCountText(state->total); };
    if (manage)
        s.create = ListScreenBase::Create{Tr3(u"New", u"Nouveau", u"Yeni"), LucideIcons::plus,
                                          [state](ListScreenBase* list) { purchasesOpenCreate(list, state); }};
    s.openFilters = [state](ListScreenBase* list) {
        ListQuery q;
        q.filters = list->filterValues();
        PurchasesFilters current = purchasesFiltersOf(q);
        QPointer<ListScreenBase> self(list);
        PurchasesFiltersSheet::open(list, current, state->meta.value_or(PurchasesMeta{}), [self](std::optional<PurchasesFilters> f) {
            if (self && f) self->setFilterValues(purchasesValuesOf(*f));
        });
    };
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        PurchasesListRequest r;
        r.filters = purchasesFiltersOf(q);
        r.page = q.page;
        r.perPage = q.pageSize;
        // The options are asked for until one answer has carried them.
        r.withMeta = q.page == 1 && (q.withFilterOptions || !state->meta);
        PurchasesApi::fetchPurchasesListWithError(r, rx, [state, done, page = q.page](FetchResult<PurchasesListResult> res) {
            auto out = pageFrom(res, &PurchasesListResult::purchases, [](const QJsonObject& o) { return o; });
            if (res.data) {
                if (res.data->meta) state->meta = res.data->meta;
                if (page == 1) {
                    state->currency = res.data->currencySymbol;
                    state->total = res.data->pagination.total;
                    out.kpis = purchasesKpis(res.data->stats, state->currency);
                }
            }
            done(std::move(out));
        });
    };
    s.card = [state](const QJsonObject& p) {
        RowCard c;
        c.title = p.value(u"number").isString() ? p.value(u"number").toString() : p.value(u"order_number").toString();
        const QString supplier = p.value(u"supplier_name").toString();
        const QString shop = p.value(u"shop_name").toString();
        c.subtitle = (supplier.isEmpty() ? QStringLiteral("—") : supplier) + QStringLiteral(" · ") + (shop.isEmpty() ? QStringLiteral("—") : shop) +
                     QStringLiteral(" · ") + PurchasesFormat::dateTime(p.value(u"order_date"));
        const QString symbol = p.value(u"currency_symbol").isString() ? p.value(u"currency_symbol").toString() : state->currency;
        c.trailing = PurchasesFormat::money(ProductsParse::decimal(p.value(u"total")), symbol);
        c.status = Status{PurchasesLabels::status(AppLocalizations::current(), p.value(u"status")), purchaseTone(p.value(u"status"))};
        c.icon = LucideIcons::shoppingCart;
        return c;
    };
    s.id = [](const QJsonObject& p) { return ProductsParse::id(p.value(u"id")); };
    s.open = [](ListScreenBase* list, const QJsonObject& p) {
        QPointer<ListScreenBase> self(list);
        // The list reloads whatever happened on the detail page.
        PurchaseDetailScreen::open(list, ProductsParse::id(p.value(u"id")), [self](std::optional<bool>) {
            if (self) self->reload();
        });
    };
    auto* list = new ListScreen<QJsonObject>(std::move(s));
    // The empty view says whether the filters hid everything, and offers their reset or a first order.
    auto* reset = new CorvantaButton(AppLocalizations::text(u"Reset filters", u"Réinitialiser les filtres", u"Filtreleri sıfırla"),
                                     CorvantaButton::Look::outlined, CorvantaPalette::color(CorvantaPalette::emerald600));
    reset->setObjectName(QStringLiteral("purchasesEmptyReset"));
    QObject::connect(reset, &QPushButton::clicked, list, [list] {
        list->setSearchText(QString());
        list->setFilterValues(FilterValues{});
    });
    list->addEmptyWidget(reset);
    CorvantaButton* first = nullptr;
    if (manage) {
        first = new CorvantaButton(AppLocalizations::text(u"New order", u"Nouvelle commande", u"Yeni sipariş"), CorvantaButton::Look::filled,
                                   CorvantaPalette::color(CorvantaPalette::emerald600));
        first->setObjectName(QStringLiteral("purchasesEmptyCreate"));
        QObject::connect(first, &QPushButton::clicked, list, [list, state] { purchasesOpenCreate(list, state); });
        list->addEmptyWidget(first);
    }
    QObject::connect(list, &ListScreenBase::firstPageShown, list, [list, reset] {
        const bool filtered = !list->filterValues().isEmpty() || !list->searchText().trimmed().isEmpty();
        reset->setVisible(filtered);
        list->setEmptyTitle(filtered ? Tr3(u"No purchases for these criteria", u"Aucun achat pour ces critères", u"Bu kriterlere göre satın alma yok")
                                     : Tr3(u"No supplier orders", u"Aucune commande fournisseur", u"Tedarikçi siparişi yok"));
        list->setEmptyText(filtered ? Tr3(u"Change your search or filters.", u"Modifiez la recherche ou les filtres.",
                                          u"Aramanızı veya filtrelerinizi değiştirin.")
                                    : Tr3(u"Create your first order: scan, product search, photos.",
                                          u"Créez votre première commande : scan, recherche produit, photos.",
                                          u"İlk siparişinizi oluşturun: tarama, ürün arama, fotoğraflar."));
    });
    reset->hide();
    return list;
}

// ---------------------------------------------------------------- registration

void registerPurchasingScreens() {
    ScreenRegistry::section(AppSection::purchases, [](const SectionContext&) { return makePurchasesScreen(); });
    ScreenRegistry::section(AppSection::suppliers, [](const SectionContext& c) { return makeSuppliersScreen(c.navigate); });
    ScreenRegistry::listScreen(QStringLiteral("purchases"), [] { return makePurchasesScreen(); });
    ScreenRegistry::listScreen(QStringLiteral("suppliers"), [] { return makeSuppliersScreen({}); });
    ScreenRegistry::route(PurchasingRoutes::purchaseDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              PurchaseDetailScreen::open(from, id, std::move(done));
                          }));
    ScreenRegistry::route(PurchasingRoutes::supplierDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              SupplierDetailScreen::open(from, {}, id, std::move(done));
                          }));
    ScreenRegistry::route(PurchasingRoutes::supplierInvoices, ScreenRegistry::Handler<NoArg>([](QWidget* from, const NoArg&, RouteDone done) {
                              SupplierInvoicesScreen::open(from, std::move(done));
                          }));
    ScreenRegistry::form(QStringLiteral("supplierForm"), [] { return SupplierFormSheet::form(std::nullopt); });
}
