/*
 * Builds the supplier list page by filling in the setup of a generic list screen, so paging,
 * filters and cards are supplied here as values and callbacks. A query goes through the fetch
 * callback to the suppliers API, and its answer comes back as a page of raw JSON rows that the
 * card callback turns into row cards. The callbacks share one small state object holding the
 * currency and the total. The answer for page 1 fills it before the page is handed on, and the
 * cards and the count text read it afterwards.
 */
#include "app/pages/purchasing/suppliers_screen.h"

#include "app/kit/list_screen.h"
#include "app/pages/customers/customers_labels.h"
#include "app/pages/purchasing/purchasing_routes.h"
#include "app/pages/purchasing/supplier_detail_screen.h"
#include "app/pages/purchasing/supplier_form_sheet.h"
#include "app/pages/purchasing/suppliers_labels.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/api/suppliers_api.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"

#include <memory>
#include <QPushButton>
#include <QCoreApplication>

namespace {

// Shared by the list's callbacks and written only by the answer for page 1. Until then amounts
// would use the euro sign and the count reads 0.
struct SuppliersListState {
    QString currency = QStringLiteral("€");
    qint64 total = 0;
};

// A missing key and a JSON null both give an empty string, as does a value ApiRead cannot read as
// text, so the card needs only one emptiness test.
QString suppliersText(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isNull() || v.isUndefined()) return {};
    return ApiRead::text(v).value_or(QString());
}

// Only exactly 1 takes the singular. The card calls this for 1 or more, so "0 achats" is not shown
// there.
QString suppliersPurchaseCount(qint64 n) {
    return n == 1 ? QCoreApplication::translate("SuppliersScreen", "1 achat")
                  : QCoreApplication::translate("SuppliersScreen", "%1 achats").arg(n);
}

// One look a line: the name, the code (else the phone) beside the e-mail,
// the contact when the record names one; the total, the purchase count and
// the status at the end. In the grid: the name beside the initials, the
// total at the foot, the phone beside the status under it.
RowCard suppliersCard(const QJsonObject& s, const QString& currency) {
    const AppLocalizations& l = AppLocalizations::current();
    // Keeps the two-part subtitle in shape when a part is missing: code "F12" without an e-mail
    // reads "F12 • —".
    const auto orDash = [](const QString& t) { return t.isEmpty() ? QStringLiteral("—") : t; };
    RowCard c;
    c.title = SuppliersLabels::displayName(l, s);
    const QString code = suppliersText(s, "code");
    const QString phone = suppliersText(s, "phone");
    // The phone takes part only when there is no code. With neither code nor e-mail, a phone
    // "0102" gives "— • 0102".
    c.subtitle = code.isEmpty() ? orDash(suppliersText(s, "email")) + QStringLiteral(" • ") + orDash(phone)
                                : code + QStringLiteral(" • ") + orDash(suppliersText(s, "email"));
    if (s.contains(u"contact_name") || s.contains(u"contact_person"))
        if (const QString contact = SuppliersLabels::contact(s); !contact.isEmpty()) c.subtitle += u'\n' + contact;
    // The choice goes by the key's presence, not its value: a null "purchases_count" still wins
    // over a filled "purchase_count". The total below follows the same rule.
    const QJsonValue count = s.contains(u"purchases_count") ? s.value(u"purchases_count") : s.value(u"purchase_count");
    // A count below 1 leaves the note unset, so a supplier without purchases shows only the
    // amount.
    if (const qint64 n = parseInt(count); n >= 1) c.trailingNote = suppliersPurchaseCount(n);
    const QJsonValue total = s.contains(u"purchases_total") ? s.value(u"purchases_total") : s.value(u"total_purchases");
    c.trailing = ProductsFormat::money(QJsonValue(ProductsParse::decimal(total)), currency);
    const bool active = SuppliersLabels::isActive(s);
    c.status = active ? Status::success(SuppliersLabels::statusLabel(l, s)) : Status::neutral(SuppliersLabels::statusLabel(l, s));
    // Taken from the title, which must be set first; this way the initials match the name shown,
    // and a nameless record's "—" gives "?".
    c.initials = SuppliersLabels::initials(c.title);
    c.tile = CardTile{true, orDash(phone)};
    return c;
}

} // namespace

QWidget* makeSuppliersScreen(std::function<void(AppSection)> onNavigate, QWidget* parent) {
    // Held by shared pointer because the callbacks run long after this function has returned; each
    // one that captures it keeps it alive.
    auto state = std::make_shared<SuppliersListState>();
    ListScreen<QJsonObject>::Setup s;
    s.name = QStringLiteral("suppliers");
    s.grid = true;
    s.gridAspect = [](int width) { return width >= 1280 ? 1.55 : 1.35; };
    s.hero = true;
    s.heroOverline = Tr3::untranslated(u"CORVANTA");
    s.heroColors = {CorvantaPalette::indigo600, CorvantaPalette::sky500};
    s.kpiGrid = ListScreenBase::KpiGrid{};
    s.title = Tr3("SuppliersScreen", "Fournisseurs");
    s.subtitle = Tr3("SuppliersScreen", "Gestion des partenaires, contacts et historique d'achats.");
    s.search = Tr3("SuppliersScreen", "Nom, code, email, téléphone…");
    s.searchOnType = false;
    s.searchAloneBelow = 520;
    s.listHeader = Tr3("SuppliersScreen", "Liste fournisseurs");
    s.emptyIcon = LucideIcons::truck;
    s.emptyTitle = Tr3("SuppliersScreen", "Aucun fournisseur trouvé");
    s.loadError = Tr3("SuppliersScreen", "Impossible de charger les fournisseurs.");
    s.countText = [state] { return QString::number(state->total); };
    s.filtersTitle = Tr3("SuppliersScreen", "Filtres fournisseurs");
    // The status reads as the customers' does: the same values and labels, chips and sheet alike.
    s.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("SuppliersScreen", "Statut"), CustomersLabels::statusFilterOptions()),
                 FilterSpec::choice(QStringLiteral("has_email"), Tr3("SuppliersScreen", "Email"), SuppliersLabels::emailFilterOptions(), false),
                 FilterSpec::choice(QStringLiteral("has_phone"), Tr3("SuppliersScreen", "Téléphone"), SuppliersLabels::phoneFilterOptions(),
                                    false)};
    // These indexes follow the order of the list above: 0 status, 1 e-mail, 2 phone. A filter
    // inserted or moved there must be matched here, or it gets another one's label.
    s.filters[0].allLabel = CustomersLabels::allLabel();
    s.filters[1].allLabel = SuppliersLabels::allLabel();
    s.filters[2].allLabel = SuppliersLabels::allLabel();
    s.filtersWideApply = true;
    // Asked once, while the screen is being made. Without the permission the setup has no create
    // button at all, and a right granted later shows only when the screen is made again.
    if (ApiService::instance().hasPermission(QStringLiteral("suppliers.manage")))
        s.floating = ListScreenBase::Create{Tr3("SuppliersScreen", "Nouveau"), LucideIcons::plus,
                                            [](ListScreenBase* list) { SupplierFormSheet::open(list, std::nullopt, list->reloadWhenSaved()); }};
    // A compact page puts the button at the bottom left.
    s.floatingLeftBelow = 520;
    // Translates the list's query into the API's request. The keys read here must be the names
    // given to the filters above; for the two contact filters "1" means with, "0" without and an
    // empty value no restriction.
    s.fetch = [state](const ListQuery& q, QObject* rx, PageDone<QJsonObject> done) {
        SuppliersListRequest r;
        r.filters.q = q.text;
        r.filters.status = q.value(QStringLiteral("status"));
        r.filters.hasEmail = q.value(QStringLiteral("has_email"));
        r.filters.hasPhone = q.value(QStringLiteral("has_phone"));
        r.page = q.page;
        r.perPage = q.pageSize;
        r.withMeta = q.withFilterOptions;
        // The page number is copied into the callback, since the query is only a reference and may
        // be gone when the answer arrives.
        SuppliersApi::fetchSuppliersListWithError(r, rx, [state, done, page = q.page](FetchResult<SuppliersListResult> res) {
            auto out = pageFrom(res, &SuppliersListResult::suppliers, [](const QJsonObject& o) { return o; });
            // Figures, currency and total are taken from page 1 only. Later pages add rows and
            // leave them alone, and a failed answer keeps the values of the last good one.
            if (res.data && page == 1) {
                // Stored before the figures are built, because the purchases figure below formats
                // its amount with it.
                state->currency = res.data->currencySymbol;
                state->total = res.data->pagination.total;
                const SuppliersStats& st = res.data->stats;
                out.kpis = QList<ListKpi>{{Tr3("SuppliersScreen", "Total"), QString::number(st.total), LucideIcons::truck, CorvantaPalette::indigo600},
                                          {Tr3("SuppliersScreen", "Actifs"), QString::number(st.active), LucideIcons::circleCheck, CorvantaPalette::emerald500},
                                          {Tr3("SuppliersScreen", "Contact"), QString::number(st.withContact), LucideIcons::user, CorvantaPalette::sky500},
                                          {Tr3("SuppliersScreen", "Achats"),
                                           ProductsFormat::moneyCompact(st.totalPurchases, state->currency), LucideIcons::shoppingCart, CorvantaPalette::amber500}};
            }
            // Called for a failed answer as well as a good one, and after the state is updated, so
            // the cards and the count drawn from this page read the new values.
            done(std::move(out));
        });
    };
    s.card = [state](const QJsonObject& row) { return suppliersCard(row, state->currency); };
    s.id = [](const QJsonObject& row) { return parseInt(row.value(u"id")); };
    s.open = [onNavigate](ListScreenBase* list, const QJsonObject& row) {
        const qint64 id = parseInt(row.value(u"id"));
        // A row without a positive id has no detail to ask for, so a click on it does nothing.
        if (id <= 0) return;
        SupplierDetailScreen::open(list, onNavigate, id, list->reloadWhenSaved());
    };
    // The setup is moved into the list, so every field has to be filled in before this line.
    auto* list = new ListScreen<QJsonObject>(std::move(s), parent);
    // The supplier invoices are reachable from here until the finance hub opens them.
    auto* invoices = new CorvantaButton(QCoreApplication::translate("SuppliersScreen", "Factures fournisseur"),
                                        CorvantaButton::Look::tonal, CorvantaPalette::color(CorvantaPalette::indigo600), list->partsParent());
    invoices->setObjectName(QStringLiteral("suppliersInvoices"));
    invoices->setLeadingIcon(LucideIcons::receipt);
    // The list is the connection's context as well as the captured pointer, so the handler is
    // disconnected when the list is destroyed.
    QObject::connect(invoices, &QPushButton::clicked, list, [list] { ScreenRegistry::open(list, PurchasingRoutes::supplierInvoices, NoArg{}); });
    list->addSearchRowWidget(invoices);
    return list;
}
