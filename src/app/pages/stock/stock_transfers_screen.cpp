/*
 * Builds two pages around a ListScreen: the list of stock transfers and the detail of one
 * transfer. In both, the fetch callback returns the rows and also stores what came with them
 * (shops and warehouses, or the transfer itself) in the widget before it calls done. The rowsShown
 * signal then runs refresh(), which derives the figures, title and buttons from that stored state.
 * Creating, moving and receiving end in a reload instead of a local edit of the rows, while a
 * successful cancel closes the detail page.
 */
#include "app/pages/stock/stock_transfers_screen.h"
#include "core/text/search_fold.h"

#include "app/kit/record_list_model.h"
#include "app/pages/stock/logistics_labels.h"
#include "app/kit/chip.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/sheet_helpers.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/pages/stock/stock_format.h"
#include "app/pages/stock/stock_transfer_sheets.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "l10n/app_localizations.h"
#include "services/api/warehouses_api.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Colour of the status figure in the detail. A pending, empty or unknown status falls through to
// amber, so a new backend status still gets a colour. Keep the cases in step with
// stockTransferTone, which does the same for the list's cards.
QRgb stockTransferColour(const QString& status) {
    if (status == u"received") return CorvantaRole::catalogueEmerald;
    if (status == u"cancelled") return CorvantaRole::textMuted;
    if (status == u"in_transit") return CorvantaRole::catalogueSky;
    return CorvantaPalette::amber500;
}

Tone stockTransferTone(const QString& status) {
    if (status == u"received") return Tone::success;
    if (status == u"cancelled") return Tone::neutral;
    if (status == u"in_transit") return Tone::info;
    return Tone::warning;
}

// A missing, null or non-string value gives an empty text, so callers need a single isEmpty()
// test. A number is not converted: an id sent as 12 would read as empty here.
QString stockTextOf(const QJsonObject& o, const char* key) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

// A transfers page: the whole list with its chrome (pushed, hero in the transfers' indigo).
ListScreen<QJsonObject>::Setup stockTransfersPageSetup(const QString& name, const Tr3& title, const Tr3& subtitle, const Tr3& searchHint,
                                                        char32_t emptyIcon) {
    return WholeList::pushedPage(name, title, subtitle, {CorvantaPalette::indigo700, CorvantaPalette::indigo500, CorvantaPalette::indigo400},
                                 searchHint, emptyIcon);
}

} // namespace

// Keeps the incoming order. The status "all" switches the status test off, and a blank search
// switches the text test off. Any other status must match exactly, so a transfer without a status
// passes under "all" but not under "pending".
QList<QJsonObject> stockTransfersFiltered(const QList<QJsonObject>& transfers, const QString& status, const QString& search) {
    const QString q = search.trimmed();
    QList<QJsonObject> out;
    for (const QJsonObject& t : transfers) {
        if (status != u"all" && stockTextOf(t, "status") != status) continue;
        if (!q.isEmpty()) {
            QStringList hay;
            // The searched fields are joined into one text, so one query is tested against number,
            // shops and warehouses together. A null warehouse adds nothing to it.
            for (const char* k : {"transfer_number", "from_shop_name", "to_shop_name", "from_warehouse_name", "to_warehouse_name"})
                if (t.value(QLatin1String(k)).isString()) hay << t.value(QLatin1String(k)).toString();
            if (!searchMatches(hay.join(u' '), q)) continue;
        }
        out << t;
    }
    return out;
}

// First line is the shops, an optional second line the warehouses. The flag matters when just the
// destination has a warehouse: for shops A and B with warehouse W2 at B, true gives "A → B" and
// then "— → W2", while false gives "A → B" alone. A source warehouse brings the second line in
// both modes.
QString stockTransferRoute(const QJsonObject& t, bool warehouseLineWhenOnlyDestination) {
    QString s = stockTextOf(t, "from_shop_name") + QStringLiteral(" → ") + stockTextOf(t, "to_shop_name");
    const QString fw = stockTextOf(t, "from_warehouse_name"), tw = stockTextOf(t, "to_warehouse_name");
    const bool line = warehouseLineWhenOnlyDestination ? (!fw.isEmpty() || !tw.isEmpty()) : !fw.isEmpty();
    if (line)
        s += u'\n' + (fw.isEmpty() ? QStringLiteral("—") : fw) + QStringLiteral(" → ") + (tw.isEmpty() ? QStringLiteral("—") : tw);
    return s;
}

// ---------------------------------------------------------------- the list

namespace {

// Holds the page's list plus the shops and warehouses that came with it, which both sheets need as
// input.
class StockTransfersScreen : public QWidget {
public:
    StockTransfersScreen() {
        setObjectName(QStringLiteral("transfersScreen"));
        auto setup = stockTransfersPageSetup(QStringLiteral("transfers"), Tr3("StockTransfersScreen", "Transferts"),
                                             Tr3("StockTransfersScreen", "Mouvements de stock inter-boutiques et entrepôts."),
                                             Tr3("StockTransfersScreen", "Rechercher un transfert…"), LucideIcons::arrowLeftRight);
        setup.listHeader = Tr3("StockTransfersScreen", "Mouvements");
        // There is no choice for cancelled transfers: they show up while no status is chosen,
        // since the match below then tests against "all".
        setup.filters = {FilterSpec::choice(QStringLiteral("status"), Tr3("StockTransfersScreen", "Statut"),
                                            {{QStringLiteral("pending"), Tr3("StockTransfersScreen", "En attente")},
                                             {QStringLiteral("in_transit"), Tr3("StockTransfersScreen", "En transit")},
                                             {QStringLiteral("received"), Tr3("StockTransfersScreen", "Reçus")}})};
        setup.floating = ListScreenBase::Create{Tr3("StockTransfersScreen", "Nouveau transfert"), LucideIcons::arrowLeftRight,
                                                [this](ListScreenBase*) { openCreate(); }};
        setup.emptyText = Tr3("StockTransfersScreen", "Aucun transfert");
        setup.emptyAction = ListScreenBase::Create{Tr3("StockTransfersScreen", "Créer"), LucideIcons::plus,
                                                   [this](ListScreenBase*) { openCreate(); }};
        // The query is ignored: each load asks for the whole list, and setup.match does the
        // narrowing on this side.
        setup.fetch = [this](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
            WarehousesApi::fetchStockTransfersWithError(rx, [this, done](StockTransfersResult r) {
                // An empty list leaves the former one in place, so an answer without shops does
                // not take away what the sheets need. Both are stored before done, so that the
                // refresh() following the rows counts the new values.
                if (!r.shops.isEmpty()) shops_ = r.shops;
                if (!r.warehouses.isEmpty()) warehouses_ = r.warehouses;
                done(WholeList::answer(r.error, r.items));
            });
        };
        setup.card = [](const QJsonObject& t) {
            RowCard c;
            c.title = stockTextOf(t, "transfer_number");
            // The card's subtitle is one text, so the line break of the route becomes a dot: "A →
            // B · — → W2".
            c.subtitle = stockTransferRoute(t, true).replace(u'\n', QStringLiteral(" · "));
            const QString status = stockTextOf(t, "status");
            c.status = {LogisticsLabels::transferStatus(AppLocalizations::current(), status), stockTransferTone(status)};
            c.icon = LucideIcons::arrowLeftRight;
            return c;
        };
        setup.open = [this](ListScreenBase*, const QJsonObject& t) {
            StockTransferDetailScreen::open(this, ProductsParse::id(t.value(u"id")));
        };
        // Runs the list filter on a single row, so the page and stockTransfersFiltered cannot
        // disagree. No chosen status arrives as an empty text and must become "all"; passed on as
        // it is, it would keep just the rows that have no status.
        setup.match = [](const QJsonObject& t, const QString& text, const FilterValues& filters) {
            const QString status = filters.value(QStringLiteral("status"));
            return !stockTransfersFiltered({t}, status.isEmpty() ? QStringLiteral("all") : status, text).isEmpty();
        };
        // The setup is moved away here, so every field has to be set before this line.
        list_ = new ListScreen<QJsonObject>(std::move(setup));

        // The move inside a shop is an action beside the search, not a filter.
        auto* move = new KitChip(Tr3("StockTransfersScreen", "↔ Rayon / entrepôt"), [this] { openInternalMove(); }, CorvantaRole::accentAlt, KitChip::Look::outline,
                                 list_->partsParent());
        move->setObjectName(QStringLiteral("transfersMove"));
        list_->addSearchRowWidget(move);

        setLayout(columnLayout({list_}));
        connect(list_, &ListScreenBase::rowsShown, this, [this] { refresh(); });
        // Shows the figures once before the first answer arrives.
        refresh();
    }

private:
    void load() { list_->reload(); }

    void refresh() {
        const QList<QJsonObject>& transfers = list_->heldRows();
        qint64 pending = 0;
        for (const QJsonObject& t : transfers) {
            const QString s = stockTextOf(t, "status");
            // Each comparison adds 0 or 1. Rows that are pending, in transit and received give 2,
            // so this figure can be higher than the number of rows under the filter of the same
            // name, which matches "pending" alone.
            pending += s == u"pending" || s == u"in_transit";
        }
        list_->setStats({{Tr3("StockTransfersScreen", "Transferts"), QString::number(transfers.size()), LucideIcons::arrowLeftRight, CorvantaRole::accent},
                         {Tr3("StockTransfersScreen", "En attente"), QString::number(pending), LucideIcons::clock, CorvantaPalette::amber500},
                         {Tr3("StockTransfersScreen", "Boutiques"), QString::number(shops_.size()), LucideIcons::store, CorvantaRole::accentAlt},
                         {Tr3("StockTransfersScreen", "Entrepôts"), QString::number(warehouses_.size()), LucideIcons::warehouse, CorvantaRole::catalogueSky}});
    }

    // Needs two shops, as source and destination. Before the first answer shops_ is still empty,
    // so an early press gets the same message.
    void openCreate() {
        if (shops_.size() < 2) {
            CorvantaSnackBar::show(this, Tr3("StockTransfersScreen", "Au moins 2 boutiques pour un transfert inter-boutiques")
                                             .text());
            return;
        }
        // A sheet already open in this window blocks a second one, for instance after a quick
        // double press.
        if (CorvantaModalRoute::topmost(window())) return;
        // The screen may be destroyed while the sheet is open, so the result goes through a
        // guarded pointer. Closing without saving (no value) or with false does not reload.
        QPointer<StockTransfersScreen> self(this);
        StockTransferSheets::openTransferForm(this, shops_, warehouses_, [self](std::optional<bool> saved) {
            if (self && saved && *saved) self->load();
        });
    }

    // One shop is enough here, because the goods move between places inside it. The guards and the
    // reload follow openCreate().
    void openInternalMove() {
        if (shops_.isEmpty()) {
            CorvantaSnackBar::show(this, Tr3("StockTransfersScreen", "Aucune boutique disponible").text());
            return;
        }
        if (CorvantaModalRoute::topmost(window())) return;
        QPointer<StockTransfersScreen> self(this);
        StockTransferSheets::openInternalMove(this, shops_, warehouses_, [self](std::optional<bool> saved) {
            if (self && saved && *saved) self->load();
        });
    }

    ListScreen<QJsonObject>* list_;
    // The last non-empty lists received, not necessarily those of the latest answer.
    QList<QJsonObject> shops_, warehouses_;
};

// ---------------------------------------------------------------- the detail

class StockTransferDetail : public QWidget {
public:
    // The id is fixed for the life of the page; the transfer's own data arrives with each load of
    // its lines.
    explicit StockTransferDetail(qint64 id) : id_(id) {
        setObjectName(QStringLiteral("transferDetailScreen"));
        receive_ = new CorvantaButton(QCoreApplication::translate("StockTransfersScreen", "Marquer reçu"), CorvantaButton::Look::filled, CorvantaRole::color(CorvantaRole::catalogueEmerald));
        receive_->setObjectName(QStringLiteral("transferDetailReceive"));
        receive_->setLeadingIcon(LucideIcons::check, 18);
        cancel_ = new CorvantaButton(QCoreApplication::translate("StockTransfersScreen", "Annuler"), CorvantaButton::Look::outlined, CorvantaRole::color(CorvantaRole::textMuted));
        cancel_->setObjectName(QStringLiteral("transferDetailCancel"));
        cancel_->setLeadingIcon(LucideIcons::x, 18);
        connect(receive_, &QPushButton::clicked, this, [this] { step(QStringLiteral("receive")); });
        connect(cancel_, &QPushButton::clicked, this, [this] { confirmCancel(); });
        // Both buttons share one host, so refresh() can hide them and the margin below them in one
        // call.
        actions_ = layoutHost(rowLayout({layoutItem(receive_, 1), layoutItem(cancel_, 1)}, CorvantaSpace::smPlus, {0, 0, 0, CorvantaSpace::md}));
        // The transfer's lines are the list; the transfer itself comes with them.
        auto setup = stockTransfersPageSetup(QStringLiteral("transferLines"), Tr3("StockTransfersScreen", "Transfert"), {}, {},
                                             LucideIcons::package);
        setup.listHeader = Tr3("StockTransfersScreen", "Articles transférés");
        setup.emptyText = Tr3("StockTransfersScreen", "Aucun article");
        setup.clearOnError = true; // a transfer that failed to load shows its error, never its former lines
        setup.fetch = [this](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
            // Taken before the request goes out, so the answer can tell whether a newer load has
            // started since.
            const ListScreenBase::LoadTicket asking(rx);
            WarehousesApi::fetchStockTransferDetail(id_, rx, [this, done, asking](StockTransferDetailResult r) {
                // A transfer that was found is stored even if its answer is late, but a failure
                // clears the stored one only when it belongs to the latest load. If load 1 fails
                // after load 2 has succeeded, the transfer from load 2 stays.
                if (r.transfer || asking.isLatest()) transfer_ = r.transfer;
                // Success is judged by the transfer being there. Without one, a missing error
                // becomes an empty text and not nullopt, so the answer still counts as a failure.
                done(WholeList::answer(r.transfer ? std::nullopt : std::optional<QString>(r.error.value_or(QString())), r.items,
                                       QCoreApplication::translate("StockTransfersScreen", "Transfert introuvable")));
            });
        };
        setup.card = [](const QJsonObject& l) {
            const QString name = stockTextOf(l, "product_name");
            const QString sku = stockTextOf(l, "sku");
            RowCard c;
            c.title = name.isEmpty() ? QCoreApplication::translate("StockTransfersScreen", "Produit") : name;
            c.subtitle = sku.isEmpty() ? QStringLiteral("—") : QStringLiteral("SKU ") + sku;
            c.trailing = QStringLiteral("× ") + StockFormat::quantity(ProductsParse::decimal(l.value(u"quantity")));
            c.icon = LucideIcons::package;
            // This setup has no open action, so a line shows no arrow.
            c.chevron = false;
            return c;
        };
        lines_ = new ListScreen<QJsonObject>(std::move(setup));
        lines_->addBelowSearchWidget(actions_);
        setLayout(columnLayout({lines_}));
        connect(lines_, &ListScreenBase::rowsShown, this, [this] { refresh(); });
        // refresh() uses lines_, actions_ and both buttons, so it must not run before all of them
        // exist. This first call hides the buttons, as no transfer is loaded yet.
        refresh();
    }

private:
    void load() { lines_->reload(); }

    void refresh() {
        const QString status = transfer_ ? stockTextOf(*transfer_, "status") : QString();
        const QString number = transfer_ ? stockTextOf(*transfer_, "transfer_number") : QString();
        const QString title = number.isEmpty() ? QCoreApplication::translate("StockTransfersScreen", "Transfert") : number;
        const QString subtitle = transfer_ ? stockTransferRoute(*transfer_, false) : QString();
        // Number and route are data, so they bypass translation; the fallback title has already
        // been translated above.
        lines_->setTitle(Tr3::untranslated(title), Tr3::untranslated(subtitle));
        // Received and cancelled transfers are final here: the buttons exist for the two open
        // statuses only.
        actions_->setVisible(transfer_ && (status == u"pending" || status == u"in_transit"));
        receive_->setEnabled(!busy_);
        cancel_->setEnabled(!busy_);
        // Without a transfer the title is reset and the buttons are hidden, but the figures are
        // left as they were.
        if (!transfer_) return;
        const QList<QJsonObject>& items = lines_->heldRows();
        double total = 0;
        // Sums quantities while the first figure counts lines: lines of 2.5 and 1 give 2 articles
        // and a quantity of 3.5.
        for (const QJsonObject& l : items) total += ProductsParse::decimal(l.value(u"quantity"));
        // The part before the first space is shown: "2024-05-03 14:20" becomes "2024-05-03". A
        // value without a space is shown whole.
        const QString created = stockTextOf(*transfer_, "created_at");
        lines_->setStats({{Tr3("StockTransfersScreen", "Articles"), QString::number(items.size()), LucideIcons::package, CorvantaRole::accent},
                          {Tr3("StockTransfersScreen", "Quantité"), StockFormat::quantity(total), LucideIcons::boxes, CorvantaRole::accentAlt},
                          {Tr3("StockTransfersScreen", "Statut"), LogisticsLabels::transferStatus(AppLocalizations::current(), status),
                           LucideIcons::arrowLeftRight, stockTransferColour(status)},
                          {Tr3("StockTransfersScreen", "Créé"), created.isEmpty() ? QStringLiteral("—") : created.section(u' ', 0, 0),
                           LucideIcons::calendar, CorvantaRole::catalogueSky}});
    }

    // busy_ is tested before asking, and step() tests it again on confirmation, since time passes
    // while the question is open.
    void confirmCancel() {
        if (busy_) return;
        askToConfirm(this,
                     KitQuestion{QCoreApplication::translate("StockTransfersScreen", "Annuler le transfert ?"),
                                 QCoreApplication::translate("StockTransfersScreen", "Le transfert sera annulé ; aucun stock ne bouge."),
                                 QCoreApplication::translate("StockTransfersScreen", "Annuler le transfert"),
                                 QCoreApplication::translate("StockTransfersScreen", "Retour"), true},
                     [this] { step(QStringLiteral("cancel")); });
    }

    // Sends "receive" or "cancel" for this transfer. busy_ is set before refresh() so that the
    // buttons are disabled during the request, and it is cleared first thing in the answer,
    // whatever the outcome.
    void step(const QString& action) {
        if (busy_) return; // one request at a time: a second press sends nothing
        busy_ = true;
        refresh();
        QPointer<StockTransferDetail> self(this);
        WarehousesApi::stockTransferAction(action, id_, this, [self, action](ApiActionResult r) {
            if (!self) return;
            self->busy_ = false;
            if (!r.success) {
                // A missing or empty error text falls back to a general one. The transfer is not
                // reloaded after a failure; refresh() just enables the buttons again for another
                // try.
                const QString e = r.error.value_or(QString());
                CorvantaSnackBar::show(self, e.isEmpty() ? QCoreApplication::translate("ApiTexts", "Erreur") : e,
                                       {CorvantaSnackBar::standardDurationMs, CorvantaPalette::color(CorvantaPalette::red500)});
                self->refresh();
                return;
            }
            const QString m = r.message.value_or(QString());
            // The success message is shown on the window and not on this page, because a cancel
            // removes the page right after it.
            QWidget* around = self->window();
            CorvantaSnackBar::show(around, m.isEmpty() ? QStringLiteral("OK") : m,
                                   {CorvantaSnackBar::standardDurationMs, CorvantaRole::color(CorvantaRole::catalogueEmerald)});
            if (action == u"cancel") return PageStack::pop(PageStack::pushedPageOf(self));
            // After a receive, the reload brings the new status, and the refresh() that follows
            // hides the buttons once the transfer is no longer open.
            self->load();
        });
    }

    qint64 id_;
    QWidget* actions_;
    CorvantaButton* receive_;
    CorvantaButton* cancel_;
    ListScreen<QJsonObject>* lines_ = nullptr;
    // Empty until a load succeeds, and again after the latest load fails; refresh() takes that as
    // nothing to act on.
    std::optional<QJsonObject> transfer_;
    bool busy_ = false;
};

} // namespace

// The widget is created without a parent, so the caller has to place it in a parent or delete it.
QWidget* makeStockTransfersScreen() { return new StockTransfersScreen; }

QWidget* StockTransferDetailScreen::make(qint64 transferId) { return new StockTransferDetail(transferId); }

// Pushes a new detail page on each call, and passes onClosed on to the page stack.
void StockTransferDetailScreen::open(QWidget* from, qint64 transferId, std::function<void()> onClosed) {
    PageStack::push(from, make(transferId), std::move(onClosed));
}
