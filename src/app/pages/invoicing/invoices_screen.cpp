/*
 * Builds the invoicing list: search, type chips, active filter chips, a section that generates
 * invoices from sales, and cards in one to three columns. A state object, child of the list, holds
 * the filters, the options, the figures and the ticked sales. The list's callbacks reach it
 * through a shared guarded pointer, since they are made before it exists. Each first page brings
 * new figures and, when asked, new options, and then redraws the chips and the sales section. The
 * state has to be in place before the list is constructed, because the first load starts there.
 */
#include "app/pages/invoicing/invoices_screen.h"

#include "app/kit/card_delegate.h"
#include "app/kit/list_screen.h"
#include "app/pages/invoicing/invoice_detail_screen.h"
#include "app/pages/invoicing/invoice_form_sheet.h"
#include "app/pages/invoicing/invoice_payment_sheet.h"
#include "app/pages/invoicing/invoices_filters_sheet.h"
#include "app/pages/invoicing/invoices_labels.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_service.h"
#include "services/api/invoices_api.h"
#include "services/pos/pos_till_catalogue.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>

// The whole document stays beside its id, and the card reads its fields from there when it is
// drawn.
InvoiceRow InvoiceRow::from(const QJsonObject& document) { return {ProductsParse::id(document.value(u"id")), document}; }

namespace {

// Asked again at each refresh of the sales section, but just once, while the screen is built, for
// the create button.
bool invoicesCanManage() { return ApiService::instance().hasPermission(QStringLiteral("invoices.manage")); }

// Label and tone are chosen apart: a draft, cancelled, unknown or absent status gets the neutral
// tone, an absent one with the label "—".
Status invoicesStatusPill(const std::optional<QString>& status) {
    const QString label = InvoicesLabels::statusLabel(AppLocalizations::current(), status);
    const QString s = status.value_or(QString());
    if (s == u"paid") return Status::success(label);
    if (s == u"partial") return Status::warning(label);
    if (s == u"overdue") return Status::danger(label);
    if (s == u"sent" || s == u"viewed") return Status::info(label);
    return Status::neutral(label);
}

char32_t invoicesTypeIcon(const QString& type) {
    if (type == u"quote") return LucideIcons::fileText;
    if (type == u"credit_note") return LucideIcons::fileMinus;
    // The empty key means all types and gets the icon of several files; a card whose document has
    // no type passes "invoice" instead.
    if (type.isEmpty()) return LucideIcons::files;
    return LucideIcons::receipt;
}

// Grid cells of equal size from 900 px on.
class InvoicesGridDelegate : public CardDelegate {
public:
    explicit InvoicesGridDelegate(KitListView* view) : CardDelegate(view), view_(view) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // In the grid the card fills its cell, whatever its content would ask for; in list mode
        // the base class measures the row.
        if (view_->viewMode() == QListView::IconMode && view_->gridSize().isValid()) return view_->gridSize();
        return CardDelegate::sizeHint(option, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (view_->viewMode() != QListView::IconMode) return CardDelegate::paint(painter, option, index);
        QStyleOptionViewItem o(option);
        // Works on a copy, as the option is const. Five pixels off each side leave a gap of ten
        // between neighbouring cards.
        o.rect.adjust(5, 0, -5, 0);
        CardDelegate::paint(painter, o, index);
    }

private:
    KitListView* view_;
};

// Everything the screen remembers between loads. It is a QObject so that it can be owned by the
// list, be the context of connections that end with it, and be watched by QPointer in late
// answers.
class InvoicesScreenState : public QObject {
public:
    // Null until the first load or the end of the list's construction, whichever sets it first.
    ListScreenBase* list = nullptr;
    // The search text in here is not the one sent: query() replaces it with the list's.
    InvoicesFilters filters;
    // Empty until a first page brings the options; afterwards the last ones received are kept.
    std::optional<InvoicesMeta> meta;
    bool askMeta = true; // the next first page asks for the options (at start and after a generation)
    InvoicesStats stats;
    // From the last page that arrived, whichever its number; the count text reads its total.
    ApiPage pagination;
    QString currency = QStringLiteral("€");
    // Index i here goes with key i in refreshTypes().
    QList<QPushButton*> typeChips;
    QWidget* activeHost = nullptr;
    WrapFlowLayout* activeFlow = nullptr;
    // The generation section.
    QWidget* sales = nullptr;
    // These pointers are filled by invoicesSalesSection(), and "sales" is assigned after it
    // returns. A non-null "sales" therefore means the others are set too.
    CorvantaText* salesCount = nullptr;
    QLabel* salesChevron = nullptr;
    QWidget* salesBody = nullptr;
    QScrollArea* salesScroll = nullptr;
    QVBoxLayout* salesRows = nullptr;
    CorvantaButton* generate = nullptr;
    bool salesExpanded = false;
    // True from the moment a generation is sent until its answer; it blocks a second one and keeps
    // the button busy.
    bool generating = false;
    // Ids of the ticked sales, in the order they were ticked. The rows are rebuilt from this list,
    // so ticks outlive a redraw or a collapsed section.
    QList<qint64> selected;

    // The filters as sent: a copy, so that the search text is read afresh for each request and the
    // stored filters stay untouched.
    InvoicesFilters query() const {
        InvoicesFilters f = filters;
        f.q = list->searchText().trimmed();
        return f;
    }
    // Type and search text don't count, as both already show in controls of their own. A customer
    // counts by id, not by name.
    bool hasFilters() const {
        return !filters.status.isEmpty() || !filters.paymentStatus.isEmpty() || !filters.dateFrom.isEmpty() || !filters.dateTo.isEmpty() ||
               !filters.minTotal.isEmpty() || !filters.maxTotal.isEmpty() || filters.customerId > 0;
    }

    void fetch(const ListQuery& q, PageDone<InvoiceRow> done) {
        const bool first = q.page == 1;
        // The options travel with a first page if none are held or a generation made them stale.
        // Page 2 never asks for them, nor does a first page once they have arrived and askMeta is
        // down.
        const bool withMeta = first && (askMeta || !meta);
        // The answer can come after the screen is closed; the guarded pointer is then null and the
        // callback stops there.
        QPointer<InvoicesScreenState> self(this);
        InvoicesApi::fetchInvoicesListWithError(query(), q.page, withMeta, list, [self, first, done](FetchResult<InvoicesListResult> r) {
            if (!self) return;
            // The service's own message is passed on if there is one, otherwise a general text, so
            // a failure never arrives without words.
            if (!r.data) {
                const QString e = r.error.value_or(QString());
                return done(PageResult<InvoiceRow>::failure(
                    e.isEmpty() ? Tr3("InvoicesScreen", "Impossible de charger la facturation.").text()
                                : e));
            }
            const InvoicesListResult& a = *r.data;
            PageResult<InvoiceRow> page;
            for (const QJsonObject& d : a.invoices) page.rows << InvoiceRow::from(d);
            page.hasMore = a.pagination.hasMore();
            self->pagination = a.pagination;
            // Figures, currency and options belong to the whole list, so a later page adds rows
            // and leaves them alone.
            if (first) {
                self->currency = a.currencySymbol;
                self->stats = a.stats;
                // An answer without options keeps the old ones and leaves askMeta up, so the next
                // first page asks again.
                if (a.meta) {
                    self->meta = a.meta;
                    self->askMeta = false;
                }
                // Needs the currency and figures stored just above, as it formats with both. The
                // sales section likewise reads the new options, so the refreshes come after all
                // the assignments.
                page.kpis = self->kpis();
                self->refreshActive();
                self->refreshSales();
            }
            done(page);
        });
    }

    QList<ListKpi> kpis() const {
        QList<ListKpi> k{{Tr3("InvoicesScreen", "Total CA"), Money::text(stats.totalAmount, Money::Style::whole, currency),
                          LucideIcons::trendingUp, InvoiceColors::green},
                         {Tr3("InvoicesScreen", "Panier moyen"), Money::text(stats.avgAmount, Money::Style::whole, currency),
                          LucideIcons::shoppingBasket, InvoiceColors::indigo},
                         {Tr3("InvoicesScreen", "Facture"), QString::number(stats.invoiceCount), LucideIcons::receipt, InvoiceColors::deepIndigo},
                         {Tr3("InvoicesScreen", "Devis / Avoirs"),
                          QStringLiteral("%1 / %2").arg(stats.quoteCount).arg(stats.creditCount), LucideIcons::fileText, InvoiceColors::sky}};
        // A fifth tile appears from one overdue document on; at zero there are four.
        if (stats.overdueCount >= 1)
            k << ListKpi{Tr3("InvoicesScreen", "En retard"), QString::number(stats.overdueCount), LucideIcons::alertTriangle,
                         InvoiceColors::red};
        return k;
    }

    // The chips are repainted at once, without waiting for the new page.
    void setType(const QString& type) {
        filters.type = type;
        refreshTypes();
        list->refilter();
    }
    void refreshTypes() {
        // Must keep the order in which makeInvoicesScreen() adds the chips, because they are
        // matched by position: a key inserted on one side alone would light the wrong chip.
        static const QStringList keys{QString(), QStringLiteral("invoice"), QStringLiteral("quote"), QStringLiteral("credit_note")};
        for (int i = 0; i < typeChips.size(); ++i) {
            const bool on = filters.type == keys[i];
            const QColor accent = QColor::fromRgba(InvoicesLabels::typeAccent(keys[i]));
            typeChips[i]->setChecked(on);
            // The chosen chip is filled with its type's accent, the others are white with accent
            // text. In the first style one arg() call fills both %1 markers.
            typeChips[i]->setStyleSheet(on ? CorvantaStyle::themed(QStringLiteral("QPushButton { background: %1; color: @white; border: 1px solid %1; border-radius: @radius.button; padding: @space.s @space.mdPlus; }"))
                                                 .arg(accent.name())
                                           : CorvantaStyle::themed(QStringLiteral("QPushButton { background: @white; color: %1; border: 1px solid %2; border-radius: @radius.button; padding: @space.s @space.mdPlus; }"))
                                                 .arg(accent.name(), CorvantaRole::css(CorvantaRole::borderSubtle)));
        }
    }

    // Rebuilds the removable chips from the filters. Status, payment status and customer get one;
    // dates and totals show through the list's filter mark instead.
    void refreshActive() {
        // Null until the chip row is built, which happens after the list has already started
        // loading.
        if (!activeFlow) return;
        // A layout gives up ownership of the item it returns, and deleting the item leaves its
        // widget alive, so each is disposed of separately.
        while (QLayoutItem* it = activeFlow->takeAt(0)) {
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        const AppLocalizations& l = AppLocalizations::current();
        // A click empties its part of the filters and asks the list to filter again. The chip row
        // itself is redrawn by fetch() when the first page arrives.
        const auto chip = [this](const QString& name, const QString& text, std::function<void()> clear) {
            auto* b = new CorvantaButton(text + QStringLiteral("  ×"), CorvantaButton::Look::tonal, QColor::fromRgba(InvoiceColors::deepIndigo));
            b->setObjectName(QStringLiteral("invoicesActive_") + name);
            b->setMetrics(30, 15, CorvantaFontSize::caption, QFont::DemiBold);
            connect(b, &QPushButton::clicked, this, [this, clear] {
                clear();
                list->refilter();
            });
            activeFlow->addWidget(b);
        };
        if (!filters.status.isEmpty())
            chip(QStringLiteral("status"), InvoicesLabels::statusLabel(l, filters.status), [this] { filters.status.clear(); });
        if (!filters.paymentStatus.isEmpty())
            chip(QStringLiteral("payment"), InvoicesLabels::paymentLabel(l, filters.paymentStatus), [this] { filters.paymentStatus.clear(); });
        if (filters.customerId > 0) {
            // A customer known by id alone still gets a readable chip: id 42 shows as "#42".
            const QString name = filters.customerName.isEmpty() ? QStringLiteral("#%1").arg(filters.customerId) : filters.customerName;
            chip(QStringLiteral("customer"), Tr3("InvoicesScreen", "Client: ").text() + name, [this] {
                // Id and name go together, or a name without a customer would stay in the filters.
                filters.customerId = 0;
                filters.customerName.clear();
            });
        }
        // An empty row is hidden so that it takes no room under the search field.
        activeHost->setVisible(activeFlow->count() > 0);
        list->setFiltersActive(hasFilters());
    }

    void refreshSales();
    void generateFromSales();
};

// Redraws the whole section from meta, selected, salesExpanded and generating. Whoever changes one
// of these calls it afterwards; no widget here holds a state of its own.
void InvoicesScreenState::refreshSales() {
    if (!sales) return;
    // Without options there are no candidates, and the section stays hidden.
    const QList<QJsonObject> candidates = meta ? meta->sales : QList<QJsonObject>{};
    // Writing invoices needs the right, like every other write here.
    sales->setVisible(!candidates.isEmpty() && invoicesCanManage());
    // Counts all the candidates, not the rows drawn: with 12 sales the header says 12 while eight
    // rows are listed.
    const qint64 n = candidates.size();
    salesCount->setText(n == 1 ? Tr3("InvoicesScreen", "1 vente disponible").text()
                               : Tr3("InvoicesScreen", "%1 ventes disponibles").arg(n).text());
    setCorvantaIcon(salesChevron, salesExpanded ? LucideIcons::chevronUp : LucideIcons::chevronDown, 18, CorvantaRole::color(CorvantaRole::textMuted));
    salesBody->setVisible(salesExpanded);
    // Deferred deletion is needed here: a row's click handler calls this method, so the row may
    // still be emitting its signal while it is removed.
    while (QLayoutItem* it = salesRows->takeAt(0)) {
        if (it->widget()) it->widget()->deleteLater();
        delete it;
    }
    // Eight rows at most; with fewer candidates, as many as there are.
    for (int i = 0; i < qMin<qsizetype>(8, candidates.size()); ++i) {
        const QJsonObject& s = candidates[i];
        const qint64 id = ProductsParse::id(s.value(u"id"));
        // Looked up by id, since the row widgets are new at each redraw and remember nothing.
        const bool on = selected.contains(id);
        auto* row = new CorvantaTapBox(CorvantaDecoration::filled(on ? corvantaAlpha(InvoiceColors::deepIndigo, 0.08) : CorvantaPalette::color(CorvantaPalette::white), 12));
        row->setObjectName(QStringLiteral("invoicesSale_%1").arg(id));
        row->setProperty("selected", on);
        auto* check = corvantaIcon(on ? LucideIcons::squareCheck : LucideIcons::square, 20,
                                   on ? QColor::fromRgba(InvoiceColors::deepIndigo) : CorvantaRole::color(CorvantaRole::textSubtle));
        // A sale without a textual number is named by its id, such as "#57".
        const QJsonValue number = s.value(u"sale_number");
        auto* title = new CorvantaText(number.isString() ? number.toString() : QStringLiteral("#%1").arg(id), CorvantaType::font(TypeStyle::label),
                                       CorvantaRole::color(CorvantaRole::textPrimary));
        const QJsonValue customer = s.value(u"customer_name");
        auto* line = new CorvantaText((customer.isString() && !customer.toString().isEmpty() ? customer.toString() : QStringLiteral("—")) +
                                          QStringLiteral(" • ") + Money::text(ProductsParse::decimal(s.value(u"total")), Money::Style::grouped, currency),
                                      CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        row->setLayout(rowLayout({check, layoutSpace(10), layoutItem(layoutHost(columnLayout({title, line})), 1)}, 0, {12, 8, 12, 8}));
        // A row keeps its height: a short page scrolls the rows, it never squeezes them.
        row->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        connect(row, &CorvantaTapBox::clicked, this, [this, id] {
            if (selected.contains(id)) selected.removeAll(id);
            else selected << id;
            refreshSales();
        });
        salesRows->addWidget(row);
    }
    // Up to four rows and a half in view, so that the documents below keep their room.
    int rowsHeight = 0, shown = 0;
    // With rows of 50 px and a spacing of 8, the height grows 50, 108, 166, 224; the fifth adds 8
    // and half a row, giving 257, and the loop ends. The half row shows that there is more to
    // scroll. Three rows give 166, with nothing cut.
    for (int i = 0; i < salesRows->count(); ++i)
        if (QWidget* w = salesRows->itemAt(i)->widget()) {
            // The size hint is used because rows just added have not been laid out yet, so their
            // actual height says nothing.
            const int h = w->sizeHint().height();
            rowsHeight += (shown ? salesRows->spacing() : 0) + (shown < 4 ? h : (shown == 4 ? h / 2 : 0));
            ++shown;
            if (shown > 4) break;
        }
    salesScroll->setFixedHeight(rowsHeight);
    // The busy look first: leaving it puts back the button's first caption.
    generate->setBusy(generating);
    if (!generating) generate->setText(Tr3("InvoicesScreen", "Générer (%1)").arg(qint64(selected.size())).text());
    // Needs at least one ticked sale and no request under way.
    generate->setEnabled(!selected.isEmpty() && !generating);
}

// Sends the ticked sales to be invoiced, then reloads the list with fresh options. The success
// message waits for the reloaded first page, so it appears together with the new documents.
void InvoicesScreenState::generateFromSales() {
    // A second call during a request is dropped, or the same sales would be sent twice.
    if (generating) return;
    if (selected.isEmpty()) {
        CorvantaSnackBar::show(list, Tr3("InvoicesScreen", "Sélectionnez au moins une vente").text());
        return;
    }
    generating = true;
    // Puts the button in its busy look before the request leaves.
    refreshSales();
    QPointer<InvoicesScreenState> self(this);
    InvoicesApi::generateInvoicesFromSales(selected, list, [self](ApiActionResult r) {
        if (!self) return;
        self->generating = false;
        // The ticks survive a failure, so the user can try again without choosing the sales anew.
        // The flag is already down, which lets the refresh free the button.
        if (!r.success) {
            self->refreshSales();
            const QString e = r.error.value_or(QString());
            CorvantaSnackBar::show(self->list, e.isEmpty() ? Tr3("InvoicesScreen", "Erreur").text() : e,
                                   {5000, CorvantaRole::color(CorvantaRole::destructive)});
            return;
        }
        self->selected.clear();
        // The options are asked again, so the sales just invoiced leave the section.
        self->askMeta = true;
        // The handler has to disconnect itself, but its connection exists only after connect()
        // returns. The shared holder is captured first and filled afterwards. Connecting before
        // the reload below makes sure that the page it brings is not missed.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(self->list, &ListScreenBase::firstPageShown, self, [self, once] {
            QObject::disconnect(*once);
            if (self) CorvantaSnackBar::show(self->list, Tr3("InvoicesScreen", "Facture(s) générée(s)").text());
        });
        // Clears the ticks and the busy look right away; the sales just invoiced stay listed until
        // the new options arrive.
        self->refreshSales();
        self->list->reload();
    });
}

// Every part made under the one it shows in: a scroll area built apart has
// its bars styled there and again once moved in.
QWidget* invoicesSalesSection(InvoicesScreenState* st, QWidget* parent) {
    auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 16).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1), parent);
    box->setObjectName(QStringLiteral("invoicesSales"));
    auto* header = new CorvantaTapBox(CorvantaDecoration::filled(corvantaAlpha(InvoiceColors::indigo, 0.05), 16), box);
    header->setObjectName(QStringLiteral("invoicesSalesHeader"));
    auto* title = new CorvantaText(Tr3("InvoicesScreen", "Générer depuis ventes POS").text(),
                                   CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
    // Starts without text; refreshSales() writes the count.
    st->salesCount = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
    st->salesCount->setObjectName(QStringLiteral("invoicesSalesCount"));
    st->salesChevron = corvantaIcon(LucideIcons::chevronDown, 18, CorvantaRole::color(CorvantaRole::textMuted));
    header->setLayout(rowLayout({corvantaIcon(LucideIcons::shoppingCart, 20, QColor::fromRgba(InvoiceColors::deepIndigo)), layoutSpace(10),
                                 layoutItem(layoutHost(columnLayout({title, st->salesCount}), header), 1), st->salesChevron},
                                0, {14, 10, 14, 10}));
    // Flips the flag and leaves the chevron and the body's visibility to the redraw.
    QObject::connect(header, &CorvantaTapBox::clicked, st, [st] {
        st->salesExpanded = !st->salesExpanded;
        st->refreshSales();
    });
    st->salesBody = new QWidget(box);
    st->salesScroll = new QScrollArea(st->salesBody);
    auto* rowsHost = new QWidget(st->salesScroll->viewport());
    st->salesRows = new QVBoxLayout(rowsHost);
    st->salesRows->setContentsMargins(0, 0, 0, 0);
    st->salesRows->setSpacing(CorvantaSpace::s);
    st->salesScroll->setObjectName(QStringLiteral("invoicesSalesRows"));
    st->salesScroll->setFrameShape(QFrame::NoFrame);
    // The rows take the width of the viewport, which is why no horizontal bar is needed.
    st->salesScroll->setWidgetResizable(true);
    st->salesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Comes after the layout is set on the host: QScrollArea does not show a widget whose layout
    // is added later.
    st->salesScroll->setWidget(rowsHost);
    // setWidget() switches this fill on, so it is turned off after that call; the white box then
    // shows behind the rows.
    rowsHost->setAutoFillBackground(false);
    st->salesScroll->viewport()->setAutoFillBackground(false);
    corvantaStyleScrollBars(st->salesScroll);
    st->generate = new CorvantaButton({}, CorvantaButton::Look::filled, QColor::fromRgba(InvoiceColors::deepIndigo), st->salesBody);
    st->generate->setObjectName(QStringLiteral("invoicesGenerate"));
    QObject::connect(st->generate, &QPushButton::clicked, st, [st] { st->generateFromSales(); });
    auto* bodyCol = new QVBoxLayout(st->salesBody);
    bodyCol->setContentsMargins(CorvantaSpace::md, CorvantaSpace::sm, CorvantaSpace::md, CorvantaSpace::md);
    bodyCol->setSpacing(CorvantaSpace::sm);
    bodyCol->addWidget(st->salesScroll);
    bodyCol->addWidget(st->generate);
    box->setLayout(columnLayout({header, st->salesBody}));
    // Hidden until refreshSales() finds candidates and the right to invoice them.
    box->hide();
    return box;
}

} // namespace

// Describes the list through callbacks, creates the state, then the list, and last the parts under
// the search field. Those parts come late because they need the list's partsParent(); the refresh
// methods cope with their absence until then.
QWidget* makeInvoicesScreen(QWidget* parent) {
    ListScreen<InvoiceRow>::Setup s;
    s.name = QStringLiteral("invoices");
    // Four or five figures: 150 px tiles from a 640 px page, 84 px tall.
    s.kpiGrid = ListScreenBase::KpiGrid{.minTile = 150, .tileHeight = 84, .stripTile = 148};
    s.title = Tr3("InvoicesScreen", "Facturation");
    s.subtitle = Tr3("InvoicesScreen", "Factures, devis, avoirs et paiements.");
    s.search = Tr3("InvoicesScreen", "N° facture, devis…");
    s.searchOnType = false;
    s.listHeader = Tr3("InvoicesScreen", "Documents");
    s.emptyIcon = LucideIcons::fileText;
    s.emptyTitle = Tr3("InvoicesScreen", "Aucun document trouvé");
    s.loadError = Tr3("InvoicesScreen", "Impossible de charger la facturation.");
    // The callbacks copy this holder while it is still empty and see the state once it is put in.
    // The QPointer inside turns null when the state is destroyed, so each callback checks it
    // before use.
    auto holder = std::make_shared<QPointer<InvoicesScreenState>>();
    s.countText = [holder] { return *holder ? QString::number((*holder)->pagination.total) : QString(); };
    s.openFilters = [holder](ListScreenBase* list) {
        InvoicesScreenState* st = *holder;
        // Does nothing while a modal is open on this window, so a repeated click can't stack a
        // second sheet.
        if (!st || CorvantaModalRoute::topmost(list->window())) return;
        QPointer<InvoicesScreenState> self(st);
        InvoicesFiltersSheet::open(list, st->filters,
                                   [self](std::optional<InvoicesFilters> f) {
                                       // No result means the sheet closed without applying, and
                                       // the current filters stay.
                                       if (!self || !f) return;
                                       self->filters = *f;
                                       self->list->reload();
                                   });
    };
    s.fetch = [holder](const ListQuery& q, QObject* rx, PageDone<InvoiceRow> done) {
        InvoicesScreenState* st = *holder;
        if (!st) return;
        // query() reads the search text through this pointer, so it has to be set before the
        // request is built.
        if (!st->list) st->list = dynamic_cast<ListScreenBase*>(rx); // the first load starts in the list's constructor
        st->fetch(q, std::move(done));
    };
    // Maps one document to its card. The subtitle joins customer, type and payment status, the
    // last left out when empty, because its label would then read "Tous paiements".
    s.card = [holder](const InvoiceRow& r) {
        const AppLocalizations& l = AppLocalizations::current();
        RowCard c;
        c.title = InvoicesLabels::docNumber(l, r.map);
        const QString type = r.map.value(u"type").toString();
        QStringList sub{InvoicesLabels::customerName(l, r.map), InvoicesLabels::typeLabel(l, type)};
        const QString payment = r.map.value(u"payment_status").toString();
        if (!payment.isEmpty()) sub << InvoicesLabels::paymentLabel(l, payment);
        // A document still owed stands out.
        if (payment == u"unpaid" || payment == u"partial") c.borderTone = Tone::danger;
        c.subtitle = sub.join(QStringLiteral(" · "));
        const QJsonValue status = r.map.value(u"status");
        // A status that isn't text counts as absent and shows a neutral "—".
        c.status = invoicesStatusPill(status.isString() ? std::optional<QString>(status.toString()) : std::nullopt);
        // The document's own currency symbol wins; a missing or blank one gives way to the list's.
        const QString own = r.map.value(u"currency_symbol").toString();
        c.trailing = Money::text(ProductsParse::decimal(r.map.value(u"total")), Money::Style::grouped,
                                 own.trimmed().isEmpty() ? (*holder ? (*holder)->currency : QString()) : own);
        // A document without a type gets the invoice icon, not the one that stands for all types.
        c.icon = invoicesTypeIcon(type.isEmpty() ? QStringLiteral("invoice") : type);
        return c;
    };
    s.id = [](const InvoiceRow& r) { return r.id; };
    s.open = [holder](ListScreenBase* list, const InvoiceRow& r) {
        InvoicesScreenState* st = *holder;
        // The detail screen receives the options already loaded, if any. The list reloads just
        // when it reports a change: no answer or "false" leaves the rows as they are.
        InvoiceDetailScreen::open(list, r.id, st ? st->meta : std::nullopt, [list = QPointer<ListScreenBase>(list)](std::optional<bool> changed) {
            if (list && changed && *changed) list->reload();
        });
    };
    // Without the right, no create action is set at all.
    if (invoicesCanManage())
        s.create = ListScreenBase::Create{Tr3("InvoicesScreen", "Nouveau"), LucideIcons::plus, [holder](ListScreenBase* list) {
                                              if (CorvantaModalRoute::topmost(list->window())) return;
                                              InvoicesScreenState* st = *holder;
                                              // Before the first options have arrived the form
                                              // opens with empty ones.
                                              InvoiceFormSheet::open(list, st && st->meta ? *st->meta : InvoicesMeta{}, std::nullopt, {},
                                                                     list->reloadWhenSaved());
                                          }};

    // The state must exist before the list's first load starts in its constructor.
    auto* state = new InvoicesScreenState;
    *holder = state;
    auto* list = new ListScreen<InvoiceRow>(std::move(s), parent);
    // From here the list owns the state and destroys it along with itself. It could not be a child
    // earlier, as the list did not exist yet.
    state->setParent(list);
    state->list = list;
    list->setObjectName(QStringLiteral("invoicesScreen"));

    // Type chips.
    // Made where they show: one styled apart is styled again when moved in.
    auto* typeRow = new QWidget(list->partsParent());
    auto* types = new QHBoxLayout(typeRow);
    types->setContentsMargins(0, 0, 0, 0);
    types->setSpacing(CorvantaSpace::sm);
    // Each key comes with a name for the object name, since the first key is empty. The order is
    // the one refreshTypes() expects.
    const QList<std::pair<QString, QString>> typeKeys{{QString(), QStringLiteral("all")},
                                                      {QStringLiteral("invoice"), QStringLiteral("invoice")},
                                                      {QStringLiteral("quote"), QStringLiteral("quote")},
                                                      {QStringLiteral("credit_note"), QStringLiteral("credit_note")}};
    for (const auto& [key, name] : typeKeys) {
        auto* chip = new QPushButton(InvoicesLabels::typeLabel(AppLocalizations::current(), key), typeRow);
        chip->setObjectName(QStringLiteral("invoicesType_") + name);
        chip->setCheckable(true);
        chip->setCursor(Qt::PointingHandCursor);
        // The key is copied under its own name because C++17 lambdas can't capture a structured
        // binding directly.
        QObject::connect(chip, &QPushButton::clicked, state, [state, key = key] { state->setType(key); });
        state->typeChips << chip;
        types->addWidget(chip);
    }
    types->addStretch();
    // Runs once all the chips exist and lights the one for the initial type.
    state->refreshTypes();
    list->addBelowSearchWidget(typeRow);
    state->activeHost = new QWidget(list->partsParent());
    state->activeFlow = new WrapFlowLayout(6, 6, state->activeHost);
    state->activeHost->hide();
    list->addBelowSearchWidget(state->activeHost);
    state->sales = invoicesSalesSection(state, list->partsParent());
    list->addBelowSearchWidget(state->sales);
    // Brings the new section in line with the state, as any earlier refresh returned before
    // touching it.
    state->refreshSales();

    // One to three columns by the page's width.
    KitListView* view = list->view();
    view->setItemDelegate(new InvoicesGridDelegate(view));
    // Recomputes the columns on each resize. As a child of the view it lives as long as the view
    // does.
    struct InvoicesColumns : QObject {
        KitListView* view;
        QWidget* page;
        InvoicesColumns(KitListView* v, QWidget* p) : QObject(v), view(v), page(p) {}
        // Returning false lets the resize go on to the widget; this filter just watches.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize) layout();
            return false;
        }
        void layout() {
            // The page's width chooses the number of columns, the view's width sizes them.
            const int w = page->width();
            // 899 px gives one column, 900 gives two, 1280 gives three.
            const int columns = w >= 1280 ? 3 : (w >= 900 ? 2 : 1);
            if (columns == 1) {
                view->setViewMode(QListView::ListMode);
                // An invalid size switches the grid off, so rows take their height from the
                // delegate again.
                view->setGridSize({});
                return;
            }
            view->setViewMode(QListView::IconMode);
            // Icon mode lets items be dragged about by default; static movement pins the cards.
            view->setMovement(QListView::Static);
            view->setResizeMode(QListView::Adjust);
            view->setFlow(QListView::LeftToRight);
            view->setWrapping(true);
            // Room for the scroll bar that a full grid shows, so the last column never wraps.
            const int room = view->width() - view->frameWidth() * 2 - view->verticalScrollBar()->sizeHint().width() - 16;
            // A view 1300 px wide with no frame and a 12 px bar leaves 1272, so three columns of
            // 424. Integer division rounds down, so the columns together never exceed the room.
            view->setGridSize({room / columns, CorvantaShape::listRow + 12});
        }
    };
    auto* columns = new InvoicesColumns(view, list);
    // Both are watched, because the layout depends on both widths and the view can change size
    // without the page doing so.
    list->installEventFilter(columns);
    view->installEventFilter(columns);
    // Back from a payment or a new document made elsewhere: the balances shown are the records'.
    PosTillCatalogue::reloadWhenShownAfterWrites(list, [l = QPointer<ListScreen<InvoiceRow>>(list)] { if (l) l->reload(); });
    return list;
}

// Registers the ways into invoicing: the section and the list screen by name, the route to one
// document, and the payment form.
void registerInvoicingScreens() {
    ScreenRegistry::section(AppSection::invoices, [](const SectionContext& ctx) { return makeInvoicesScreen(ctx.parent); });
    ScreenRegistry::listScreen(QStringLiteral("invoices"), [] { return makeInvoicesScreen(); });
    // A document opened by route comes without the list's options, hence nullopt; the caller's
    // callback is passed on to the detail screen.
    ScreenRegistry::route(Routes::invoiceDetail, ScreenRegistry::Handler<qint64>([](QWidget* from, const qint64& id, RouteDone done) {
                              InvoiceDetailScreen::open(from, id, std::nullopt, std::move(done));
                          }));
    // Built from fixed values, with no document behind it.
    ScreenRegistry::form(QStringLiteral("invoicePayment"), [] { return InvoicePaymentSheet::form(QStringLiteral("€"), QStringLiteral("FAC-1"), 1, 0); });
}
