/*
 * Builds the sales page: a list of sale cards under statistics tiles, quick chips, removable
 * filter chips and a filters sheet. A state object, child of the list, holds the filters and what
 * the answers brought, and the list's callbacks reach it through a shared holder. A filter change
 * writes to the state and calls refilter(); the load then sends the filters with the search text,
 * and the answer updates the rows, the tiles and the count. The state has to exist before the
 * list, whose constructor starts the first load. An event filter picks the column count and the
 * tiles' layout from the width.
 */
#include "app/pages/sales/sales_screen.h"

#include "app/kit/card_delegate.h"
#include "app/kit/hero.h"
#include "app/kit/list_screen.h"
#include "app/kit/sheet.h"
#include "app/pages/sales/sale_detail_screen.h"
#include "app/pages/sales/sales_format.h"
#include "app/pages/sales/sales_labels.h"
#include "app/kit/chip.h"
#include "app/registry/document_routes.h"
#include "app/registry/screen_registry.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_date_field.h"
#include "app/widgets/corvanta_search_select_field.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/api_read.h"
#include "services/products/products_parse.h"
#include "services/values/money.h"

#include <QEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QDoubleValidator>
#include <memory>

namespace {

// Only the id is parsed ahead; the card and the receipt action read the other fields from the kept
// object.
struct SaleRow {
    qint64 id = 0;
    QJsonObject map;
    static SaleRow from(const QJsonObject& s) { return {ProductsParse::id(s.value(u"id")), s}; }
};

// Gives an empty string when the field holds no text, which the callers then replace by a dash, a
// symbol or a phrase of their own.
QString salesText(const QJsonObject& o, const char* key) {
    return ApiRead::text(o.value(QLatin1String(key))).value_or(QString());
}

// Cancelled, refunded, empty and unknown statuses all end up neutral. The comparison is exact, as
// in SalesLabels, so a code in another case gets the neutral tone beside its raw text.
Tone salesStatusTone(const QString& status) {
    if (status == u"completed") return Tone::success;
    if (status == u"pending") return Tone::warning;
    return Tone::neutral;
}

Tone salesPaymentTone(const QString& paymentStatus) {
    if (paymentStatus == u"paid") return Tone::accent;
    if (paymentStatus == u"partial") return Tone::warning;
    if (paymentStatus == u"unpaid") return Tone::danger;
    return Tone::neutral;
}

// The rows drawn in a grid of equal cells from 900 px on.
class SalesGridDelegate : public CardDelegate {
public:
    // The view is kept to ask for its mode and grid size at each call; the delegate does not own
    // it.
    explicit SalesGridDelegate(KitListView* view) : CardDelegate(view), view_(view) {}
    // In the grid an item takes the exact size of its cell, so the card fills it. In list mode, or
    // while no grid size is set, the base delegate decides.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (view_->viewMode() == QListView::IconMode && view_->gridSize().isValid()) return view_->gridSize();
        return CardDelegate::sizeHint(option, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        if (view_->viewMode() != QListView::IconMode) return CardDelegate::paint(painter, option, index);
        // The option is const, so a copy is narrowed. Taking 5 px from each side leaves 10 px
        // between two neighbouring cards, although the grid cells themselves touch.
        QStyleOptionViewItem o(option);
        o.rect.adjust(5, 0, -5, 0); // the gap between the columns
        CardDelegate::paint(painter, o, index);
    }

private:
    KitListView* view_;
};

// What the page keeps besides the list's rows.
class SalesScreenState : public QObject {
public:
    // Null until the first load, which runs inside the list's constructor and sets it;
    // makeSalesScreen sets it again once the constructor has returned.
    ListScreenBase* list = nullptr;
    std::function<void(qint64)> openPos;
    SalesFilters filters;
    // The shops and employees offered by the filters sheet. It is asked for with page 1 until an
    // answer brings it, then kept for the life of the page.
    std::optional<SalesFilterMeta> meta;
    std::optional<SalesStats> stats;
    // From the latest page answered; its total feeds the count text above the list.
    std::optional<ApiPage> pagination;
    QString currency = QStringLiteral("€");
    bool dense = false;
    bool statsWide = true; // the page is at least 640 wide
    QWidget* statsHost = nullptr;
    // In the order in which makeSalesScreen adds them, which refreshChips() relies on.
    QList<KitChip*> quick;
    QWidget* chipsHost = nullptr;
    WrapFlowLayout* chipsFlow = nullptr;

    // The search text is read from the field at each load and put in a copy, so the stored filters
    // do not carry a second version of it that could go stale.
    SalesFilters asked() const {
        SalesFilters f = filters;
        f.q = list ? list->searchText() : QString();
        return f;
    }
    // Leaves the payment status as it is, and setPaymentStatus() leaves this one: choosing
    // "pending" and then "unpaid" asks for the sales that are both.
    void setStatus(const QString& status) {
        filters.status = status;
        list->refilter();
    }
    void setPaymentStatus(const QString& paymentStatus) {
        filters.paymentStatus = paymentStatus;
        list->refilter();
    }
    void takeSheet(const SalesFilters& f) {
        filters = f;
        filters.q.clear(); // the search field gives it at every load
        list->refilter();
    }

    // Loads one page for the list and also refreshes what surrounds the rows. Page 1 replaces the
    // statistics and the currency; later pages add rows and update the pagination, so scrolling
    // down does not disturb the tiles.
    void fetch(const ListQuery& q, QObject* rx, PageDone<SaleRow> done) {
        // Noted when the request leaves. If it was 3 and a new filter has moved the controller to
        // 4 by the time the answer comes, the answer is dropped.
        const int generation = list->controller()->generation();
        const bool first = q.page == 1;
        // The page may be closed before the answer arrives; the pointer is then null and the
        // callback stops before touching the state.
        QPointer<SalesScreenState> self(this);
        SalesApi::fetchSalesList(asked(), q.page, first && !meta, rx,
                                 [self, first, page = q.page, generation, done](std::optional<SalesListResult> r) {
                                     // An answer of an earlier load never mixes into a later one.
                                     if (!self || self->list->controller()->generation() != generation) return;
                                     if (!r) return done(PageResult<SaleRow>::failure(QString()));
                                     if (first) {
                                         self->stats = r->stats;
                                         self->currency = r->currencySymbol;
                                         // Once the meta is held it is no longer asked for, so an
                                         // answer without it must not erase the stored one.
                                         if (r->meta) self->meta = r->meta;
                                     }
                                     self->pagination = r->pagination;
                                     PageResult<SaleRow> p;
                                     for (const QJsonObject& s : r->sales) p.rows << SaleRow::from(s);
                                     // With 3 total pages, pages 1 and 2 announce more and page 3
                                     // ends the list.
                                     p.hasMore = page < r->pagination.totalPages;
                                     done(p);
                                     if (first) self->refreshStats();
                                     // The count text reads the pagination stored above, so it is
                                     // written again after each page.
                                     self->list->refreshCount();
                                 });
    }

    void refreshStats();
    void refreshChips();
};

// Makes one statistics tile: icon at the top, then label, value and small line pushed to the
// bottom by the stretch. Its height is fixed at 108, a number that the scrolling strip in
// refreshStats() repeats.
QWidget* salesStatTile(const QString& name, char32_t icon, const Tr3& label, const QString& value, const QString& sub, QRgb accent) {
    const QColor c = QColor::fromRgba(accent);
    auto* box = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 16)
                                    .withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1)
                                    .withShadow(corvantaAlpha(accent, 0.12), 14, 4));
    box->setObjectName(QStringLiteral("salesStat_") + name);
    box->setFixedHeight(108);
    auto* l = new CorvantaText(label.text(), CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
    auto* v = new CorvantaText(value, CorvantaType::font(TypeStyle::title3), CorvantaRole::color(CorvantaRole::textPrimary));
    v->setObjectName(QStringLiteral("salesStatValue"));
    auto* s = new CorvantaText(sub, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textSubtle));
    s->setObjectName(QStringLiteral("salesStatSub"));
    // The height is fixed, so a long translation or amount must not wrap and push the other lines
    // out of the tile.
    for (CorvantaText* t : {l, v, s}) t->setMaxLines(1);
    box->setLayout(columnLayout({corvantaIcon(icon, 20, c), layoutStretch(), l, v, s}, 2, {14, 12, 14, 12}));
    return box;
}

// Rebuilds the tiles from the stored statistics, after a page 1 answer or when the width crosses
// 640. Both can happen before the other half is ready, so it returns at once while the host or the
// statistics are missing.
void SalesScreenState::refreshStats() {
    if (!statsHost || !stats) return;
    const SalesStats& st = *stats;
    // Labels with two counts are filled in two steps: the first arg() replaces %1, text() gives
    // the translated string, and the string's own arg() fills the remaining %2. With 4 pending and
    // 2 cancelled sales the line reads "4 attente · 2 annul.".
    const QList<QWidget*> tiles = {
        salesStatTile(QStringLiteral("revenue"), LucideIcons::trendingUp, Tr3("SalesScreen", "CA total"),
                      SalesListParts::statMoney(st.totalAmount, currency),
                      (st.totalSales == 1 ? Tr3("SalesScreen", "%1 vente") : Tr3("SalesScreen", "%1 ventes"))
                          .arg(st.totalSales)
                          .text(),
                      CorvantaPalette::emerald500),
        salesStatTile(QStringLiteral("average"), LucideIcons::shoppingBasket, Tr3("SalesScreen", "Panier moyen"),
                      SalesListParts::statMoney(st.avgAmount, currency), Tr3("SalesScreen", "Tous statuts").text(),
                      CorvantaPalette::indigo600),
        salesStatTile(QStringLiteral("statuses"), LucideIcons::listChecks, Tr3("SalesScreen", "Statuts"),
                      Tr3("SalesScreen", "%1 terminées").arg(st.completedCount).text(),
                      Tr3("SalesScreen", "%1 attente · %2 annul.")
                          .arg(st.pendingCount)
                          .text()
                          .arg(st.cancelledCount),
                      CorvantaPalette::amber500),
        salesStatTile(QStringLiteral("payments"), LucideIcons::wallet, Tr3("SalesScreen", "Paiements"),
                      Tr3("SalesScreen", "%1 payées").arg(st.paidCount).text(),
                      Tr3("SalesScreen", "%1 part. · %2 impay.").arg(st.partialCount).text().arg(st.unpaidCount),
                      CorvantaPalette::sky500),
    };
    QLayout* layout = statsHost->layout();
    // Deleting a layout item does not delete its widget, so both have to go; otherwise the old
    // tiles would stay visible under the new ones.
    while (QLayoutItem* it = layout->takeAt(0)) {
        if (it->widget()) it->widget()->deleteLater();
        delete it;
    }
    // From 640 px a grid of tiles; below, one line that scrolls sideways.
    if (statsWide) {
        layout->addWidget(new AdaptiveWrapGrid(tiles, 160, 10, 10));
    } else {
        auto* inner = new QWidget;
        auto* row = new QHBoxLayout(inner);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(CorvantaSpace::smPlus);
        for (QWidget* t : tiles) {
            // Four tiles of 168 make 672 px before spacing, wider than any page under 640, so the
            // strip has something to scroll instead of squeezing the tiles.
            t->setFixedWidth(168);
            row->addWidget(t);
        }
        auto* scroll = new QScrollArea;
        scroll->setObjectName(QStringLiteral("salesStatsStrip"));
        // Set after the row is filled, as QScrollArea wants the widget's layout in place by then.
        // The scroll area becomes the owner of the inner widget.
        scroll->setWidget(inner);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // 108 is the tiles' own fixed height from salesStatTile; change the two together.
        scroll->setFixedHeight(108 + 16);
        scroll->viewport()->setAutoFillBackground(false);
        layout->addWidget(scroll);
    }
    // The host is hidden at first and shows from the first statistics on, so no empty band stands
    // above the list before that.
    statsHost->setVisible(true);
}

// Brings both rows of chips in line with the filters, whatever changed them: a quick chip, a
// removable chip or the sheet. It runs once while the page is built and again each time a first
// page is shown.
void SalesScreenState::refreshChips() {
    const QStringList keys{QString(), QStringLiteral("completed"), QStringLiteral("pending"), QStringLiteral("unpaid")};
    // Chips 0 to 2 follow the status and chip 3 the payment status, so two can be lit together:
    // with no status and "unpaid", both "all" and "unpaid" are. With the status "cancelled" none
    // of the first three is.
    for (int i = 0; i < quick.size(); ++i)
        quick[i]->setSelected(i == 3 ? filters.paymentStatus == u"unpaid" : filters.status == keys[i]);
    while (QLayoutItem* it = chipsFlow->takeAt(0)) {
        // Deleted later rather than at once, because the chip whose click led to this refresh may
        // still be running its handler.
        if (it->widget()) it->widget()->deleteLater();
        delete it;
    }
    // A click empties one filter and loads again; the chip itself goes at the refresh that
    // follows. The label is already translated when it gets here, so it is wrapped as untranslated
    // text.
    const auto removable = [this](const QString& name, const QString& text, std::function<void()> clear) {
        auto* chip = new KitChip(Tr3::untranslated(text + QStringLiteral("  ×")), [this, clear] {
            clear();
            list->refilter();
        }, CorvantaRole::accent, KitChip::Look::outline);
        chip->setObjectName(QStringLiteral("salesChip_") + name);
        chip->setSelected(true);
        chipsFlow->addWidget(chip);
    };
    const AppLocalizations& l = AppLocalizations::current();
    if (!filters.status.isEmpty())
        removable(QStringLiteral("status"), SalesLabels::statusLabel(l, filters.status), [this] { filters.status.clear(); });
    if (!filters.paymentStatus.isEmpty())
        removable(QStringLiteral("payment"), SalesLabels::paymentStatusLabel(l, filters.paymentStatus),
                  [this] { filters.paymentStatus.clear(); });
    // Ids start above 0, and 0 means that no shop is chosen.
    if (filters.shopId > 0)
        removable(QStringLiteral("shop"), SalesListParts::shopChipLabel(meta, filters.shopId), [this] { filters.shopId = 0; });
    // The row shows for any active filter, even one without a chip (dates, totals...).
    chipsHost->setVisible(SalesListParts::hasActiveFilters(filters));
    list->setFiltersActive(SalesListParts::hasActiveFilters(filters));
}

QWidget* salesHero(QWidget* page, SalesScreenState* state) {
    KitHero::Setup h;
    h.name = QStringLiteral("sales");
    h.title = Tr3("SalesScreen", "Ventes");
    h.line = Tr3("SalesScreen", "Historique, filtres et suivi des paiements.");
    h.gradient = CorvantaGradient::of({CorvantaPalette::indigo950, CorvantaPalette::indigo700, CorvantaPalette::indigo500},
                                      CorvantaGradient::Direction::leftToRight);
    h.ink = CorvantaPalette::indigo900;
    // Opens the point of sale with 0 instead of a sale's id. The page can be made without an
    // openPos callback, so it is tested, and the guarded pointer covers a page already gone.
    h.actions = {{QStringLiteral("salesPos"), Tr3::untranslated(u"POS"), LucideIcons::shoppingCart, false, [state = QPointer<SalesScreenState>(state)] {
                      if (state && state->openPos) state->openPos(0);
                  }}};
    return new KitHero(std::move(h), page);
}

} // namespace

// ---------------------------------------------------------------- parts

QString SalesListParts::cardMoney(const QJsonObject& sale) {
    // The symbol comes from the sale itself, not from the page's currency, so each card shows its
    // own.
    QString symbol = salesText(sale, "currency_symbol");
    if (symbol.isEmpty()) symbol = QStringLiteral("€");
    return Money::text(ProductsParse::decimal(sale.value(u"total")), Money::Style::report, symbol);
}

QString SalesListParts::statMoney(double amount, const QString& symbol) {
    // Rounded before the decimals are cut at the comma: 1234.56 becomes 1235 first, so what is cut
    // away is zeros. Cutting alone would give 1234.
    return Money::number(std::round(amount), Money::Style::report).section(u',', 0, 0) + u' ' +
           (symbol.trimmed().isEmpty() ? QStringLiteral("€") : symbol);
}

// Reads "#12" in place of the name while the meta has not arrived, when the shop is not in its
// list or when it has no name, so an active filter still has a chip to remove it.
QString SalesListParts::shopChipLabel(const std::optional<SalesFilterMeta>& meta, qint64 shopId) {
    QString name;
    if (meta)
        for (const QJsonObject& s : meta->shops)
            if (ProductsParse::id(s.value(u"id")) == shopId) {
                name = ApiRead::text(s.value(u"name")).value_or(QString());
                break;
            }
    if (name.isEmpty()) name = QStringLiteral("#") + QString::number(shopId);
    return Tr3("SalesScreen", "Boutique : %1").arg(name).text();
}

// The search text is left out on purpose of the rule: a search alone does not count as a filter. A
// new field of SalesFilters has to be added here too, or the chip row and the filter mark would
// ignore it.
bool SalesListParts::hasActiveFilters(const SalesFilters& f) {
    return !f.status.isEmpty() || !f.paymentStatus.isEmpty() || !f.paymentMethod.isEmpty() || !f.dateFrom.isEmpty() ||
           !f.dateTo.isEmpty() || !f.minTotal.isEmpty() || !f.maxTotal.isEmpty() || !f.source.isEmpty() || f.shopId > 0 ||
           f.customerId > 0 || f.employeeId > 0;
}

// ---------------------------------------------------------------- filters sheet

namespace {

// Edits its own copy of the filters. The page learns of the changes when the route closes with a
// value: "apply" gives the copy, "reset" gives default filters, and the close button gives
// nothing, which leaves the page as it was.
class SalesFiltersContent : public QWidget {
public:
    SalesFiltersContent(CorvantaModalRoute* route, SalesFilters filters, SalesFilterMeta meta)
        : route_(route), f_(std::move(filters)), meta_(std::move(meta)) {
        setObjectName(QStringLiteral("salesFiltersSheet"));
        const AppLocalizations& l = AppLocalizations::current();
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(CorvantaSpace::lg + CorvantaSpace::xs, CorvantaSpace::lg, CorvantaSpace::lg + CorvantaSpace::xs,
                                CorvantaSpace::lg);
        col->setSpacing(CorvantaSpace::md);
        // The fields scroll when the window is shorter than the sheet; the title and the actions stay in view.
        QList<QWidget*> fields;
        auto* title = new CorvantaText(Tr3("SalesScreen", "Filtres avancés").text(),
                                       CorvantaType::font(TypeStyle::title2), CorvantaRole::color(CorvantaRole::textPrimary));
        auto* close = corvantaCloseButton();
        close->setObjectName(QStringLiteral("salesFiltersClose"));
        connect(close, &QAbstractButton::clicked, this, [this] { route_->closeWithoutValue(); });
        col->addLayout(rowLayout({layoutItem(title, 1), close}));

        // The empty code comes first and means no restriction; SalesLabels shows it as a dash. The
        // refunded statuses have labels for the cards but are not offered here.
        const QStringList statuses{QString(), QStringLiteral("completed"), QStringLiteral("pending"), QStringLiteral("cancelled")};
        const QStringList payments{QString(), QStringLiteral("paid"), QStringLiteral("partial"), QStringLiteral("unpaid")};
        // Taken from the label table, so a payment method added there appears in this list without
        // a change here.
        QStringList methods{QString()};
        methods << SalesLabels::paymentMethodCodes();
        fields << (choice(QStringLiteral("status"), Tr3("SalesScreen", "Statut vente"), statuses,
                              [&l](const QString& c) { return SalesLabels::statusLabel(l, c); }, f_.status,
                              [this](const QString& v) { f_.status = v; }));
        fields << (choice(QStringLiteral("payment"), Tr3("SalesScreen", "Statut paiement"), payments,
                              [&l](const QString& c) { return SalesLabels::paymentStatusLabel(l, c); }, f_.paymentStatus,
                              [this](const QString& v) { f_.paymentStatus = v; }));
        fields << (idChoice(QStringLiteral("shop"), Tr3("SalesScreen", "Boutique"), meta_.shops, f_.shopId,
                                [this](qint64 v) { f_.shopId = v; }));
        fields << (idChoice(QStringLiteral("seller"), Tr3("SalesScreen", "Vendeur"), meta_.employees, f_.employeeId,
                                [this](qint64 v) { f_.employeeId = v; }));
        fields << customerChoice();
        fields << (choice(QStringLiteral("method"), Tr3("SalesScreen", "Moyen de paiement"), methods,
                              [&l](const QString& c) { return SalesLabels::paymentMethodLabel(l, c); }, f_.paymentMethod,
                              [this](const QString& v) { f_.paymentMethod = v; }));
        fields << (choice(QStringLiteral("source"), Tr3("SalesScreen", "Source"), {QString(), QStringLiteral("pos")},
                              [](const QString& c) {
                                  return c.isEmpty() ? Tr3("SalesScreen", "Toutes").text() : QStringLiteral("POS");
                              },
                              f_.source, [this](const QString& v) { f_.source = v; }));
        fields << (date(QStringLiteral("from"), Tr3("SalesScreen", "Date début"), f_.dateFrom,
                            [this](const QString& v) { f_.dateFrom = v; }));
        fields << (date(QStringLiteral("to"), Tr3("SalesScreen", "Date fin"), f_.dateTo,
                            [this](const QString& v) { f_.dateTo = v; }));
        auto* min = total(QStringLiteral("min"), Tr3("SalesScreen", "Total min"), f_.minTotal,
                          [this](const QString& v) { f_.minTotal = v; });
        auto* max = total(QStringLiteral("max"), Tr3("SalesScreen", "Total max"), f_.maxTotal,
                          [this](const QString& v) { f_.maxTotal = v; });
        fields << (new AdaptiveButtonBar({min, max}, 480, 10));
        auto* body = new KeyboardAdaptiveScrollBody(fields, {}, 0);
        body->setObjectName(QStringLiteral("salesFiltersBody"));
        body->column()->setSpacing(CorvantaSpace::md);
        // The stretch gives the scrolling body the height left between the title and the actions.
        col->addWidget(body, 1);
        const QColor indigo = CorvantaRole::color(CorvantaRole::accent);
        auto* reset = new CorvantaButton(Tr3("SalesScreen", "Réinitialiser").text(), CorvantaButton::Look::outlined, indigo);
        reset->setObjectName(QStringLiteral("salesFiltersReset"));
        // Closes at once with default filters, so the reset applies straight away instead of only
        // emptying the fields.
        connect(reset, &QPushButton::clicked, this, [this] { route_->close(SalesFilters{}); });
        auto* apply = new CorvantaButton(Tr3("SalesScreen", "Appliquer").text(), CorvantaButton::Look::filled, indigo);
        apply->setObjectName(QStringLiteral("salesFiltersApply"));
        connect(apply, &QPushButton::clicked, this, [this] { route_->close(f_); });
        col->addWidget(new AdaptiveButtonBar({reset, apply}, 640, 10));
    }

private:
    // The text function is called while the options are built and not kept, which is why callers
    // may capture by reference there. The set function moves into the field and runs later, so it
    // must capture only what lives as long as the sheet.
    QWidget* choice(const QString& name, const Tr3& label, const QStringList& codes, const std::function<QString(const QString&)>& text,
                    const QString& value, std::function<void(const QString&)> set) {
        CorvantaSelectFieldBase::Look look;
        look.label = label.text();
        look.sheetTitle = label.text();
        look.accentColor = CorvantaPalette::color(CorvantaPalette::indigo600);
        QList<CorvantaSelectOption<QString>> options;
        for (const QString& c : codes) options << CorvantaSelectOption<QString>{c, text(c)};
        auto* field = new CorvantaSelectField<QString>(look, options, value, [set = std::move(set)](QString v) { set(v); });
        field->setObjectName(QStringLiteral("salesFilter_") + name);
        return field;
    }
    // The same field for lists that carry numeric ids. Option 0 stands for "all", the value that
    // hasActiveFilters() and the chips read as no filter.
    QWidget* idChoice(const QString& name, const Tr3& label, const QList<QJsonObject>& list, qint64 value,
                      std::function<void(qint64)> set) {
        CorvantaSelectFieldBase::Look look;
        look.label = label.text();
        look.sheetTitle = label.text();
        // Eight entries are shown without a search box, nine bring one.
        look.searchable = list.size() > 8;
        look.accentColor = CorvantaPalette::color(CorvantaPalette::indigo600);
        QList<CorvantaSelectOption<qint64>> options{{0, Tr3("SalesScreen", "Tous").text()}};
        for (const QJsonObject& o : list) {
            const QString n = ApiRead::text(o.value(u"name")).value_or(QString());
            options << CorvantaSelectOption<qint64>{ProductsParse::id(o.value(u"id")), n.isEmpty() ? QStringLiteral("—") : n};
        }
        auto* field = new CorvantaSelectField<qint64>(look, options, value, [set = std::move(set)](qint64 v) { set(v); });
        field->setObjectName(QStringLiteral("salesFilter_") + name);
        return field;
    }
    // Customers are searched as the user types: the enterprise may have
    // far too many to list; the chosen one keeps its name.
    QWidget* customerChoice() {
        const Tr3 label = Tr3("SalesScreen", "Clients");
        CorvantaSelectFieldBase::Look look;
        look.label = label.text();
        look.sheetTitle = label.text();
        look.accentColor = CorvantaPalette::color(CorvantaPalette::indigo600);
        const CorvantaFoundOption all{0, Tr3("SalesScreen", "Tous").text(), {}};
        // The meta holds no customers, so the name travels in the filters beside the id when the
        // sheet opens again. Without a name, customer 42 shows as "#42".
        const CorvantaFoundOption chosen =
            f_.customerId > 0
                ? CorvantaFoundOption{f_.customerId, f_.customerName.isEmpty() ? QStringLiteral("#%1").arg(f_.customerId) : f_.customerName, {}}
                : all;
        auto* field = new CorvantaSearchSelectField(look, {all}, chosen, corvantaCustomerSearch(QStringLiteral("sales")),
                                                    [this](const CorvantaFoundOption& o) {
                                                        f_.customerId = o.id;
                                                        // The name is kept for a real customer only;
                                                        // otherwise the label of the "all" option would be
                                                        // stored as if it were a name.
                                                        f_.customerName = o.id > 0 ? o.label : QString();
                                                    });
        field->setObjectName(QStringLiteral("salesFilter_customer"));
        return field;
    }
    QWidget* date(const QString& name, const Tr3& label, const QString& value, std::function<void(const QString&)> set) {
        CorvantaDateField::Look look;
        look.label = label.text();
        look.hint = Tr3("SalesScreen", "Choisir une date").text();
        // The calendar runs from the start of 2020 to 365 days from now.
        look.firstDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0));
        look.lastDate = QDateTime::currentDateTime().addDays(365);
        auto* field = new CorvantaDateField(look, value, [set = std::move(set)](QString v) { set(v); });
        field->setObjectName(QStringLiteral("salesFilter_") + name);
        return field;
    }
    QWidget* total(const QString& name, const Tr3& label, const QString& value, std::function<void(const QString&)> set) {
        auto* caption = new CorvantaText(label.text(), CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
        auto* edit = new QLineEdit(value);
        edit->setObjectName(QStringLiteral("salesFilter_") + name);
        edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        edit->setMinimumHeight(44);
        // Each change of the text goes straight into the copy of the filters, so "apply" has no
        // field to read. The input hint above only suggests a keyboard layout on touch devices.
        connect(edit, &QLineEdit::textChanged, this, [set = std::move(set)](const QString& t) { set(t); });
        return layoutHost(columnLayout({caption, layoutSpace(4), edit}));
    }

    CorvantaModalRoute* route_;
    // The working copy that the fields write to, handed back when "apply" closes the route.
    SalesFilters f_;
    SalesFilterMeta meta_;
};

} // namespace

void SalesFiltersSheet::open(QWidget* context, const SalesFilters& filters, const SalesFilterMeta& meta,
                             std::function<void(std::optional<SalesFilters>)> onResult) {
    // Filters and meta are copied into the factory, so the sheet does not depend on the caller's
    // objects while it is open. onResult gets an empty optional when the sheet closes without a
    // value.
    Sheet::open<SalesFilters>(
        context, Sheet::Kind::picker, 640,
        [filters, meta](CorvantaModalRoute* route) -> QWidget* { return new SalesFiltersContent(route, filters, meta); },
        std::move(onResult));
}

// ---------------------------------------------------------------- screen

QWidget* makeSalesScreen(std::function<void(qint64)> openPos, QWidget* parent) {
    ListScreen<SaleRow>::Setup s;
    s.name = QStringLiteral("sales");
    s.showHeader = false;
    s.search = Tr3("SalesScreen", "N°, client, vendeur…");
    s.searchOnType = false; // Enter searches; typing alone does not
    s.listHeader = Tr3("SalesScreen", "Liste des ventes");
    s.emptyIcon = LucideIcons::receipt;
    s.emptyTitle = Tr3("SalesScreen", "Aucune vente trouvée");
    s.loadError = Tr3("SalesScreen", "Impossible de charger les ventes.");
    // The callbacks below are written before the state exists and move into the list, so they
    // share this box and find the state in it later. The guarded pointer inside turns null when
    // the state dies with the list, hence the test in each callback.
    auto holder = std::make_shared<QPointer<SalesScreenState>>();
    s.countText = [holder] {
        SalesScreenState* st = *holder;
        if (!st) return QString();
        // The backend's total when an answer has come, else the number of rows loaded so far.
        const qint64 n = st->pagination ? st->pagination->total : st->list->rowCount();
        return QString::number(n) + Tr3("SalesScreen", " total").text();
    };
    s.openFilters = [holder](ListScreenBase* list) {
        SalesScreenState* st = *holder;
        // Nothing opens while another modal already covers the window, so a second press does not
        // stack two sheets. Before the meta has come, the shop and seller fields offer only their
        // "all" option.
        if (!st || CorvantaModalRoute::topmost(list->window())) return;
        QPointer<SalesScreenState> self(st);
        SalesFiltersSheet::open(list, st->filters, st->meta.value_or(SalesFilterMeta{}), [self](std::optional<SalesFilters> f) {
            // Empty when the sheet was closed without a choice: the filters stay and nothing is
            // loaded again.
            if (self && f) self->takeSheet(*f);
        });
    };
    s.fetch = [holder](const ListQuery& q, QObject* rx, PageDone<SaleRow> done) {
        SalesScreenState* st = *holder;
        if (!st) return;
        // On that first load the receiver is the list itself. It has to be taken from there,
        // because the state's fetch() uses the list for its generation and search text before
        // makeSalesScreen can set it.
        if (!st->list) st->list = dynamic_cast<ListScreenBase*>(rx); // the first load starts in the list's constructor
        st->fetch(q, rx, std::move(done));
    };
    s.card = [holder](const SaleRow& r) {
        const AppLocalizations& l = AppLocalizations::current();
        // Read each time a card is made, so a change of column count shows once the rows are
        // replaced.
        const bool dense = *holder && (*holder)->dense;
        RowCard c;
        const QString number = salesText(r.map, "sale_number");
        c.title = number.isEmpty() ? QStringLiteral("—") : number;
        const QString status = salesText(r.map, "status");
        c.trailing = SalesListParts::cardMoney(r.map);
        const QString payment = salesText(r.map, "payment_status");
        // The sale's state first, its payment state beside it, on a line of
        // their own under the number: beside it they left the number "VT…"
        // in a grid's card.
        c.pills = {Status{SalesLabels::statusLabel(l, status), salesStatusTone(status)},
                   Status{SalesLabels::paymentStatusLabel(l, payment), salesPaymentTone(payment)}};
        QStringList parts;
        if (!dense) {
            const QString seller = salesText(r.map, "employee_name").trimmed();
            const QString customer = salesText(r.map, "customer_name").trimmed();
            const QString shop = salesText(r.map, "shop_name");
            const QJsonValue at = r.map.value(u"sold_at");
            // A date that is absent or not a string becomes empty text, which dateTime() shows as
            // a dash.
            parts << SalesFormat::dateTime(at.isString() ? at.toString() : QString())
                  << (seller.isEmpty() ? QStringLiteral("—") : seller)
                  << (shop.isEmpty() ? QStringLiteral("—") : shop) + QStringLiteral(" · ") +
                         (customer.isEmpty() ? Tr3("SalesScreen", "Sans client").text() : customer);
        }
        // Dense cards show the seller, time, shop and customer nowhere.
        c.subtitle = dense ? QString() : parts.join(QStringLiteral(" · "));
        c.icon = LucideIcons::receiptText;
        c.chevron = !dense;
        // The key "receipt" is the one that the action callback tests; rename both together.
        c.actions = {CardAction{QStringLiteral("receipt"), LucideIcons::receipt, Tr3("SalesScreen", "Reçu").text(), Tone::accent}};
        return c;
    };
    s.id = [](const SaleRow& r) { return r.id; };
    s.open = [holder](ListScreenBase* list, const SaleRow& r) {
        if (r.id <= 0) return; // a sale without a readable id cannot be opened
        QPointer<ListScreenBase> self(list);
        SalesScreenState* st = *holder;
        // The detail page gets the same openPos callback as this one, or an empty one when the
        // state is gone.
        SaleDetailScreen::open(list, r.id, st ? st->openPos : std::function<void(qint64)>{}, [self](std::optional<bool>) {
            // Back from a sale's detail, page 1 again whatever happened there.
            if (self) self->reload();
        });
    };
    s.action = [](ListScreenBase* list, const SaleRow& r, const QString& key) {
        // The viewer's title names the sale.
        if (key == u"receipt" && r.id > 0) {
            const QString number = salesText(r.map, "sale_number");
            // A sale without a number passes no number at all rather than an empty one.
            ScreenRegistry::open(list, Routes::saleReceipt,
                                 SaleReceiptRequest{r.id, number.isEmpty() ? std::nullopt : std::optional<QString>(number)});
        }
    };

    // The state must exist before the list's first load starts in its constructor.
    auto* state = new SalesScreenState;
    *holder = state;
    state->openPos = std::move(openPos);
    auto* list = new ListScreen<SaleRow>(std::move(s), parent);
    // From here the list owns the state and deletes it with itself; until this line nothing does.
    state->setParent(list);
    state->list = list;
    list->setObjectName(QStringLiteral("salesScreen"));

    list->addTopWidget(salesHero(list, state));
    state->statsHost = new QWidget(list->partsParent());
    state->statsHost->setObjectName(QStringLiteral("salesStats"));
    // An empty layout is needed at once, since refreshStats() takes the host's layout without
    // testing it.
    state->statsHost->setLayout(columnLayout({}));
    state->statsHost->hide();
    list->addTopWidget(state->statsHost);

    // The chips are made in their row, where they show: one styled apart is styled again when moved in.
    auto* quick = new KitChipRow({}, list->partsParent());
    // The order must match the keys in refreshChips(), which finds each chip by its position and
    // takes the fourth as the payment one.
    const QList<std::pair<QString, Tr3>> quickKeys = {
        {QStringLiteral("all"), Tr3("SalesScreen", "Toutes")},
        {QStringLiteral("completed"), Tr3("SalesScreen", "Terminées")},
        {QStringLiteral("pending"), Tr3("SalesScreen", "En attente")},
        {QStringLiteral("unpaid"), Tr3("SalesScreen", "Impayées")}};
    for (const auto& [key, label] : quickKeys) {
        // The key is copied into the handler, which runs long after the loop and its variables are
        // gone.
        auto* chip = new KitChip(label, [state, key = key] {
            // "All" clears only the status; "Unpaid" sets only the payment status.
            if (key == u"all") state->setStatus(QString());
            else if (key == u"unpaid") state->setPaymentStatus(key);
            else state->setStatus(key);
        }, CorvantaRole::accent, KitChip::Look::filled, quick->chipParent());
        chip->setObjectName(QStringLiteral("salesQuick_") + key);
        state->quick << chip;
        quick->addChip(chip);
    }
    list->addBelowSearchWidget(quick);
    state->chipsHost = new QWidget(list->partsParent());
    state->chipsHost->setObjectName(QStringLiteral("salesChips"));
    state->chipsFlow = new WrapFlowLayout(6, 6, state->chipsHost);
    state->chipsHost->hide();
    list->addBelowSearchWidget(state->chipsHost);
    // Lights the "all" chip before any answer has come.
    state->refreshChips();
    // The state is the connection's context, so the connection ends with it.
    QObject::connect(list, &ListScreenBase::firstPageShown, state, [state] { state->refreshChips(); });

    // One to three columns by the width the page is given; dense cards in the grid.
    KitListView* view = list->view();
    view->setItemDelegate(new SalesGridDelegate(view));
    // Watches the resizes of the page, the view and its viewport and adapts the layout. It is a
    // child of the view, and it keeps the last tile mode so that the tiles are rebuilt on a change
    // and not at every pixel.
    struct SalesColumns : QObject {
        KitListView* view;
        ListScreen<SaleRow>* page;
        SalesScreenState* state;
        // Neither 0 nor 1, so the first layout counts as a change and passes the real width mode
        // to the state.
        int statsWide = -1;
        SalesColumns(KitListView* v, ListScreen<SaleRow>* p, SalesScreenState* s) : QObject(v), view(v), page(p), state(s) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize) layout();
            // The resize is only observed; returning true would keep it from the widget.
            return false;
        }
        void layout() {
            const int w = page->width();
            const int wide = w >= 640 ? 1 : 0;
            if (wide != statsWide) {
                statsWide = wide;
                state->statsWide = wide == 1;
                state->refreshStats();
            }
            // Measured on the page, not on the view: 800 gives one column, 1000 two and 1300
            // three.
            const int columns = w >= 1280 ? 3 : (w >= 900 ? 2 : 1);
            const bool dense = columns > 1;
            if (dense != state->dense) {
                state->dense = dense;
                // Gives the model its own rows again so that the cards are made anew. The dense
                // flag is set just before because the card callback reads it.
                page->model()->replace(page->model()->rows());
            }
            if (columns == 1) {
                view->setViewMode(QListView::ListMode);
                // Clearing the grid size matters as much as the mode: a grid left from a wide
                // layout would still force its cells on the list.
                view->setGridSize({});
                return;
            }
            view->setViewMode(QListView::IconMode);
            // Icon mode lets items be dragged around by default; static movement pins the cards in
            // their cells.
            view->setMovement(QListView::Static);
            view->setResizeMode(QListView::Adjust);
            view->setFlow(QListView::LeftToRight);
            view->setWrapping(true);
            // The view keeps room for a vertical scroll bar when it wraps: the cells leave it out.
            const int room = view->viewport()->width() - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) - 2;
            // With a viewport of 1000 and a scroll bar of 15, the room is 983 and two columns get
            // 491 each. The division rounds down, so the columns fit side by side. The 10 px added
            // to the height separate the rows.
            view->setGridSize({room / columns, CorvantaShape::listRow + 10});
        }
    };
    auto* columns = new SalesColumns(view, list, state);
    // The page's width decides the number of columns and the viewport's width that of the cells,
    // and the two can change apart, so each widget is watched.
    list->installEventFilter(columns);
    view->installEventFilter(columns);
    view->viewport()->installEventFilter(columns);
    return list;
}

// Registers the page twice: as the section, with the context's resumeSale callback and parent, and
// as a standalone list with neither. The detail screens are registered along with it because the
// cards open them.
void registerSalesScreens() {
    ScreenRegistry::section(AppSection::sales, [](const SectionContext& ctx) { return makeSalesScreen(ctx.resumeSale, ctx.parent); });
    ScreenRegistry::listScreen(QStringLiteral("sales"), [] { return makeSalesScreen({}); });
    registerSaleDetailScreens();
}
