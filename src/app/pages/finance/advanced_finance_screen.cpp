/*
 * Builds a hub page that leads to seven finance modules, held in two fixed lists. The lists feed
 * the summary figures, the quick chips and the two tile grids, and a chip or tile passes its
 * module key to one static dispatcher that opens the matching screen. The constructor lays
 * everything out, then queues a load that asks the server for the size of the modules' lists.
 * While that load runs the spinner replaces the content, and the last reply swaps them back. A
 * generation number keeps the replies of an older load from touching the page.
 */
#include "app/pages/finance/advanced_finance_screen.h"

#include "app/kit/chip.h"
#include "app/kit/load_state.h"
#include "app/kit/tile_grid.h"
#include "app/pages/finance/finance_module_screens.h"
#include "app/pages/purchasing/purchasing_routes.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/resource_api.h"
#include "services/api/suppliers_api.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <memory>
#include <QCoreApplication>

namespace {

// One entry of the hub. The key ties several places together: openModule compares it exactly, the
// load stores its count under it, and a chip's object name ends with it. It must therefore be
// unique across both lists, and a new key needs its own branch in openModule.
struct FinanceHubModule {
    const char* key;
    char32_t icon;
    Tr3 title;
    Tr3 subtitle;
    QRgb colour;
    const char* resource; // counted with its list; none for the supplier invoices
};

// Built on the first call and shared afterwards, so callers copy it before adding to it. The order
// matters: the first two entries also become quick access chips.
const QList<FinanceHubModule>& financeHubBilling() {
    static const QList<FinanceHubModule> m = {
        {"supplier_invoices", LucideIcons::receipt, Tr3("AdvancedFinanceScreen", "Factures fournisseur"),
         Tr3("AdvancedFinanceScreen", "Dettes & échéances"), CorvantaPalette::emerald600, nullptr},
        {"supplier_payments", LucideIcons::banknote, Tr3("AdvancedFinanceScreen", "Paiements fournisseur"),
         Tr3("AdvancedFinanceScreen", "Règlements achats"), CorvantaPalette::emerald500, "supplier-payments.php"},
        {"invoice_templates", LucideIcons::layoutTemplate, Tr3("AdvancedFinanceScreen", "Modèles facture"),
         Tr3("AdvancedFinanceScreen", "PDF personnalisés"), CorvantaPalette::indigo600, "invoice-templates.php"},
        {"invoice_sequences", LucideIcons::listOrdered, Tr3("AdvancedFinanceScreen", "Numérotation"),
         Tr3("AdvancedFinanceScreen", "Séquences légales"), CorvantaPalette::violet600, "invoice-sequences.php"},
    };
    return m;
}

// Same rules as the billing list: the first two entries, exchange rates and reconciliation, also
// become chips, so reordering changes the quick row.
const QList<FinanceHubModule>& financeHubTreasury() {
    static const QList<FinanceHubModule> m = {
        {"exchange_rates", LucideIcons::arrowLeftRight, Tr3("AdvancedFinanceScreen", "Taux de change"),
         Tr3("AdvancedFinanceScreen", "Conversion multi-devises"), CorvantaPalette::sky500, "exchange-rates.php"},
        {"payment_reconciliations", LucideIcons::scale, Tr3("AdvancedFinanceScreen", "Rapprochement"),
         Tr3("AdvancedFinanceScreen", "Matching bancaire"), CorvantaPalette::emerald500, "payment-reconciliations.php"},
        {"integrations", LucideIcons::plug, Tr3("AdvancedFinanceScreen", "Intégrations"), Tr3("AdvancedFinanceScreen", "Shopify, WooCommerce…"),
         CorvantaPalette::amber500, "integrations.php"},
    };
    return m;
}

// The tiles of one group, as many columns as the width allows, at the tile proportion.
KitTileGrid* financeHubGrid(QWidget* from, const QList<FinanceHubModule>& modules) {
    QList<KitTile> tiles;
    for (const FinanceHubModule& m : modules) {
        const QString key = QLatin1String(m.key);
        // The key is captured by value because the action runs long after this loop; the raw
        // `from` must outlive the grid, which holds here since it is the screen containing the
        // grid.
        tiles << KitTile{key, m.icon, m.title, m.subtitle, m.colour, [from, key] { AdvancedFinanceScreen::openModule(from, key); }};
    }
    KitTileGrid::Shape shape;
    shape.columns = &AdvancedFinanceScreen::columnsFor;
    shape.widthOverHeight = &AdvancedFinanceScreen::ratioFor;
    // The width classes are the window's: three columns from a 1000-pixel window.
    shape.byWindowWidth = true;
    return new KitTileGrid(QStringLiteral("advancedFinanceTile"), tiles, shape);
}

} // namespace

int AdvancedFinanceScreen::columnsFor(int width) { return adaptiveGridColumns(width, 2, 3, AdaptiveGridCounts{2, 3, 4}); }

// Width divided by height, so a larger value gives a flatter tile. With 2 columns a tile 230 wide
// is 230 / 0.92 = 250 high; with 4 columns the same width gives about 209.
double AdvancedFinanceScreen::ratioFor(int columns) { return columns >= 4 ? 1.1 : columns == 3 ? 1.05 : 0.92; }

// Maps a module key to its screen, with `from` as the widget the opening starts from. The supplier
// invoices go through the screen registry by route, the others through their own static open. A
// key that matches no branch falls through to the "Bientôt disponible" message.
void AdvancedFinanceScreen::openModule(QWidget* from, const QString& key) {
    if (key == u"supplier_invoices") {
        ScreenRegistry::open(from, PurchasingRoutes::supplierInvoices);
        return;
    }
    if (key == u"supplier_payments") return SupplierPaymentsScreen::open(from);
    if (key == u"invoice_sequences") return InvoiceSequencesScreen::open(from);
    if (key == u"exchange_rates") return ExchangeRatesScreen::open(from);
    if (key == u"payment_reconciliations") return PaymentReconciliationsScreen::open(from);
    if (key == u"integrations") return FinanceIntegrationsScreen::open(from);
    if (key == u"invoice_templates") return InvoiceTemplatesScreen::open(from);
    CorvantaSnackBar::show(from, QCoreApplication::translate("AdvancedFinanceScreen", "Bientôt disponible"));
}

AdvancedFinanceScreen::AdvancedFinanceScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("advancedFinance"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // Each part made under the parent it shows in, so it is styled once.
    auto* scroll = new QScrollArea(this);
    // Lets the page follow the viewport's width, which the grids need to lay out their columns;
    // otherwise the page would keep its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* page = new QWidget(scroll->viewport());
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::lg, CorvantaSpace::xl);
    col->setSpacing(CorvantaSpace::md);
    // Set once the page has its layout, as QScrollArea requires for the widget to show; the scroll
    // area then owns the page.
    scroll->setWidget(page);
    col->addWidget(new CorvantaPremiumHero(QCoreApplication::translate("AdvancedFinanceScreen", "Finance avancée"),
                                           QCoreApplication::translate("AdvancedFinanceScreen", "Modèles, numérotation, devises, rapprochement et intégrations"),
                                           CorvantaGradient::of({CorvantaPalette::emerald600, CorvantaPalette::sky500})));
    // The counts never fail the page (a failed read counts none): the kit's spinner, no error state.
    auto* spinner = new LoadStateView(QStringLiteral("advancedFinance"));
    spinner->setObjectName(QStringLiteral("advancedFinanceSpinner"));
    spinner->showLoading();
    spinner_ = spinner;
    col->addWidget(spinner_);
    content_ = new QWidget(page);
    auto* cc = new QVBoxLayout(content_);
    cc->setContentsMargins(0, 0, 0, 0);
    cc->setSpacing(CorvantaSpace::md);
    const QString billing = QCoreApplication::translate("AdvancedFinanceScreen", "Facturation & fournisseurs");
    const QString treasury = QCoreApplication::translate("AdvancedFinanceScreen", "Trésorerie & connecteurs");
    // These figures are the lengths of the two static lists, 4 and 3, so they are ready before any
    // reply arrives.
    auto* stats = new KitFigureGrid({{Tr3("AdvancedFinanceScreen", "Facturation & fournisseurs"), QString::number(financeHubBilling().size()), CorvantaPalette::emerald600},
                                     {Tr3("AdvancedFinanceScreen", "Trésorerie & connecteurs"), QString::number(financeHubTreasury().size()), CorvantaPalette::sky500}});
    stats->setObjectName(QStringLiteral("advancedFinanceStats"));
    cc->addWidget(stats);
    auto* quickHead = new QHBoxLayout;
    quickHead->addWidget(corvantaIcon(LucideIcons::zap, 16, CorvantaRole::color(CorvantaRole::accent)));
    quickHead->addWidget(new CorvantaText(QCoreApplication::translate("AdvancedFinanceScreen", "Accès rapide"), CorvantaType::font(TypeStyle::headline),
                                          CorvantaRole::color(CorvantaRole::textPrimary)), 1);
    cc->addLayout(quickHead);
    // Two entries from each list, four chips in all: supplier invoices, supplier payments,
    // exchange rates and reconciliation. mid() returns what there is if a list gets shorter than
    // two.
    QList<FinanceHubModule> quick = financeHubBilling().mid(0, 2);
    quick += financeHubTreasury().mid(0, 2);
    // The chips are made in their row, where they show: one styled apart is styled again when moved in.
    auto* chips = new KitChipRow({}, content_);
    for (const FinanceHubModule& m : quick) {
        const QString key = QLatin1String(m.key);
        auto* chip = new KitChip(m.title, [this, key] { openModule(this, key); }, m.colour, KitChip::Look::outline, chips->chipParent());
        chip->setObjectName(QStringLiteral("advancedFinanceChip_") + key);
        chip->setIcon(m.icon);
        chips->addChip(chip);
    }
    cc->addWidget(chips);
    cc->addWidget(new CorvantaText(billing, CorvantaType::font(TypeStyle::title3), CorvantaRole::color(CorvantaRole::textPrimary)));
    cc->addWidget(financeHubGrid(this, financeHubBilling()));
    cc->addWidget(new CorvantaText(treasury, CorvantaType::font(TypeStyle::title3), CorvantaRole::color(CorvantaRole::textPrimary)));
    cc->addWidget(financeHubGrid(this, financeHubTreasury()));
    col->addWidget(content_);
    col->addStretch(1);
    // Applies the current loading flag to both widgets, so it has to come after spinner_ and
    // content_ are created.
    refresh();
    // Queued so the requests start from the event loop, after construction has finished. With the
    // screen as context object, the call is dropped if the screen is destroyed first.
    QMetaObject::invokeMethod(this, [this] { load(); }, Qt::QueuedConnection);
}

// Swaps visibility from loading_ and fetches nothing; load() is what reads the counts again.
void AdvancedFinanceScreen::refresh() {
    spinner_->setVisible(loading_);
    content_->setVisible(!loading_);
}

// Sends one request per module and waits for all seven replies before showing the content. A
// second call while one is running starts a new generation, and the older replies are then
// ignored.
void AdvancedFinanceScreen::load() {
    loading_ = true;
    refresh();
    const int g = ++generation_;
    QList<FinanceHubModule> all = financeHubBilling();
    all += financeHubTreasury();
    // Set to the full total before any request goes out, so an early reply can't bring it to zero
    // while others are still to be sent. The counter and the hash are shared pointers because the
    // callbacks outlive this function.
    auto pending = std::make_shared<int>(int(all.size()));
    auto counts = std::make_shared<QHash<QString, int>>();
    QPointer<AdvancedFinanceScreen> self(this);
    const auto finished = [self, g, pending, counts] {
        // The decrement comes first so that every reply is counted. Going from 7, six replies stop
        // here and the seventh goes on, provided the screen still exists and no newer load has
        // begun.
        if (--*pending > 0 || !self || g != self->generation_) return;
        // The counts are published together, so counts_ never holds a half-finished load.
        self->counts_ = *counts;
        self->loading_ = false;
        self->refresh();
    };
    for (const FinanceHubModule& m : all) {
        const QString key = QLatin1String(m.key);
        // A module without a resource name has its count read through the suppliers API instead;
        // the null pointer must not reach the generic call below.
        if (!m.resource) {
            SuppliersApi::fetchSupplierInvoicesWithError(this, [counts, key, finished](SupplierInvoicesResult r) {
                // A failed read is stored as 0 and still calls finished(). Skipping that call on
                // any path would leave the counter above zero and the spinner showing.
                counts->insert(key, r.data ? int(r.data->size()) : 0);
                finished();
            });
            continue;
        }
        ResourceApi::fetchLot2ResourceList(QLatin1String(m.resource), this, [counts, key, finished](ResourceListResult r) {
            counts->insert(key, r.data ? int(r.data->size()) : 0);
            finished();
        });
    }
}

// Registers a factory: a new screen is made on each call, owned by the parent the context
// supplies.
void registerFinanceScreens() {
    ScreenRegistry::section(AppSection::advancedFinance, [](const SectionContext& ctx) -> QWidget* { return new AdvancedFinanceScreen(ctx.parent); });
}
