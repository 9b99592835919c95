/*
 * Lists restocking suggestions from the backend, recalculates them on demand, and lets the user
 * accept or reject a pending one from a detail sheet. The status chip goes out with the fetch,
 * while source, urgency and search text are tested row by row on what came back. Chips, figures,
 * empty text and the floating button are all set by refresh() from the screen's fields, so a field
 * is changed first and refresh() follows. Recalculation and accept or reject share busy_, which
 * lets one of these requests run at a time, and a successful one ends in load().
 */
#include "app/pages/logistics/stock_reorder_screen.h"

#include "app/kit/chip.h"
#include "app/kit/list_screen.h"
#include "app/kit/sheet.h"
#include "app/kit/sheet_helpers.h"
#include "app/pages/stock/stock_format.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/layout_builders.h"
#include "core/locale/number_format.h"
#include "services/api/api_read.h"
#include "services/api/logistics_api.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {


// Reads a value that may come under either of two keys. Only a missing or null first key gives way
// to the second: with current_stock 0 and current_qty 5 the result is 0, because zero and empty
// text count as present.
QJsonValue reorderFirst(const QJsonObject& o, const char* key, const char* fallback) {
    const QJsonValue v = o.value(QLatin1String(key));
    return v.isUndefined() || v.isNull() ? o.value(QLatin1String(fallback)) : v;
}

// A value's text read as a number with a point; 0 when it is none.
double reorderNumber(const QJsonValue& v) {
    bool ok = false;
    const double d = ApiRead::text(v).value_or(QString()).trimmed().toDouble(&ok);
    return ok ? d : 0;
}

// A record whose source is missing or not text is treated as a purchase, which decides its icon,
// its badges and the wording of the questions asked about it.
QString reorderSource(const QJsonObject& s) { return s.value("source").isString() ? s.value("source").toString() : QStringLiteral("purchase"); }
// A missing status counts as pending, so such a record still gets the accept and reject buttons in
// openDetail().
QString reorderStatus(const QJsonObject& s) { return s.value("status").isString() ? s.value("status").toString() : QStringLiteral("pending"); }
QString reorderName(const QJsonObject& s) { return ApiRead::text(reorderFirst(s, "name", "product_name")).value_or(QString()); }

// Turns a suggestion into its list row. Empty names are left out of the subtitle, so no separator
// stands beside a blank: stock 2, minimum 5 and shop "Centre" read "Stock 2 / min 5 · Centre".
RowCard reorderCard(const QJsonObject& s) {
    const bool urgent = StockReorderScreen::isUrgent(s);
    const QString source = reorderSource(s), status = reorderStatus(s);
    RowCard c;
    c.title = reorderName(s);
    QStringList parts{QCoreApplication::translate("StockReorderScreen", "Stock %1 / min %2").arg(ApiRead::text(reorderFirst(s, "current_stock", "current_qty")).value_or(QString()),
                                                             ApiRead::text(reorderFirst(s, "min_threshold", "stock_min")).value_or(QString()))};
    if (const QString shop = ApiRead::textOr(s, "shop_name"); !shop.isEmpty()) parts << shop;
    // The partner named depends on the source: the giving shop for a transfer, the supplier for a
    // purchase. Any other source adds neither name, and takes the cart icon below.
    if (source == u"transfer") {
        if (const QString from = ApiRead::textOr(s, "source_shop_name"); !from.isEmpty()) parts << QStringLiteral("← ") + from;
    } else if (source == u"purchase") {
        if (const QString supplier = ApiRead::textOr(s, "supplier_name"); !supplier.isEmpty()) parts << supplier;
    }
    c.subtitle = parts.join(QStringLiteral(" · "));
    c.icon = source == u"transfer" ? LucideIcons::arrowLeftRight : LucideIcons::shoppingCart;
    c.trailing = StockReorderScreen::quantityBadge(s);
    // The first test that holds gives the row its one status, so the order matters. An urgent
    // transfer shows "Urgent" and is told apart by its icon; the source is named only for a
    // pending row that is not urgent.
    if (urgent) c.status = Status::danger(QCoreApplication::translate("StockReorderScreen", "Urgent"));
    else if (status == u"accepted") c.status = Status::success(QCoreApplication::translate("StockReorderScreen", "Acceptée"));
    else if (status != u"pending") c.status = Status::neutral(QCoreApplication::translate("StockReorderScreen", "Rejetée"));
    else if (source == u"transfer") c.status = Status::info(QCoreApplication::translate("StockReorderScreen", "Transfert"));
    else c.status = Status{QCoreApplication::translate("StockReorderScreen", "Achat"), Tone::accent};
    return c;
}

// One line of the detail sheet: the label in grey, the value in bold.
QWidget* reorderDetailRow(const QString& label, const QString& value) {
    auto* l = new CorvantaText(label, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::textMuted));
    auto* v = new CorvantaText(value, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
    v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Both texts get the same stretch, so the values line up on the right from row to row whatever
    // the length of the label.
    auto* row = layoutHost(rowLayout({layoutItem(l, 1), layoutItem(v, 1)}, 8, {0, 0, 0, 8}));
    row->setObjectName(QStringLiteral("reorderDetailRow"));
    // The two texts are also kept as properties of the row, so they can be read from it without
    // reaching into its child widgets.
    row->setProperty("label", label);
    row->setProperty("value", value);
    return row;
}

} // namespace

// One of three signs is enough: the word "urgent", a priority of 100 or more, or a stock that is
// used up or unreadable. The minimum threshold plays no part: a stock of 1 with a minimum of 5 is
// not urgent by itself.
bool StockReorderScreen::isUrgent(const QJsonObject& s) {
    // The priority field can hold a word or a number. It is read as a word here only when urgency
    // is missing or null, and as a number below in every case, so urgency "low" with priority 120
    // is still urgent.
    const QJsonValue urgency = reorderFirst(s, "urgency", "priority");
    if (ApiRead::text(urgency).value_or(QString()).toLower() == u"urgent") return true;
    if (ApiRead::wholeNumber(s.value("priority")).value_or(0) >= 100) return true;
    // A stock is any number, 2.5 included; only 0 or less, or none, is urgent.
    bool ok = false;
    const double stock = ApiRead::text(reorderFirst(s, "current_stock", "current_qty")).value_or(QString()).trimmed().toDouble(&ok);
    return !ok || stock <= 0;
}

// Gives 0 when neither key holds a readable number, so the total in refresh() and the estimated
// cost need no special case.
double StockReorderScreen::suggestedQuantity(const QJsonObject& s) { return reorderNumber(reorderFirst(s, "suggested_quantity", "suggested_qty")); }

// Keeps the items that pass all three tests, in their given order. The source "all" lets every
// source through, and an urgency other than "urgent" narrows nothing. It uses only its arguments,
// which lets the list call it for a single row.
QList<QJsonObject> StockReorderScreen::filter(const QList<QJsonObject>& items, const QString& source, const QString& urgency,
                                              const QString& query) {
    QList<QJsonObject> out;
    for (const QJsonObject& s : items) {
        if (source != u"all" && ApiRead::textOr(s, "source") != source) continue;
        if (urgency == u"urgent" && !isUrgent(s)) continue;
        if (!WholeList::matches(s, {"name", "product_name", "sku", "supplier_name", "shop_name", "source_shop_name"}, query, true)) continue;
        out << s;
    }
    return out;
}

// Multiplies the unit cost by the suggested quantity: a cost of 12.5 and a quantity of 4 give 50,
// written with two decimals after the currency. A cost that is missing, unreadable, zero or
// negative gives empty text, and the detail sheet then leaves the row out.
QString StockReorderScreen::estimatedCost(const QJsonObject& s, const QString& currency) {
    const double cost = reorderNumber(s.value("cost_price"));
    if (cost <= 0) return {};
    return currency + u' ' + NumberFormat::fixed(cost * suggestedQuantity(s), 2, NumberFormat::localeFor(QStringLiteral("fr_FR")));
}

QString StockReorderScreen::quantityBadge(const QJsonObject& s) { return QStringLiteral("+") + StockFormat::whole(suggestedQuantity(s)); }

StockReorderScreen::StockReorderScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reorderScreen"));
    auto s = WholeList::pushedPage(QStringLiteral("reorder"), Tr3("StockReorderScreen", "Réappro"), Tr3("StockReorderScreen", "Suggestions automatiques"),
                                   {CorvantaPalette::orange600, CorvantaPalette::orange500, CorvantaPalette::amber400},
                                   Tr3("StockReorderScreen", "Rechercher produit, SKU, fournisseur…"), LucideIcons::refreshCw);
    s.listHeader = Tr3("StockReorderScreen", "Suggestions");
    s.floating = ListScreenBase::Create{Tr3("StockReorderScreen", "Recalculer"), LucideIcons::refreshCw,
                                        [this](ListScreenBase*) { refreshSuggestions(); }};
    // The status is the backend's filter: a new one loads again, and only the latest answer fills the list.
    s.fetch = [this](const ListQuery&, QObject* rx, PageDone<QJsonObject> done) {
        // Reads shopId_ and status_ at the time of each call, so a chip has to set its field
        // before it asks for a new query.
        LogisticsApi::fetchStockReorderWithError(shopId_, status_, rx, [this, done](StockReorderResult r) {
            // A failed answer leaves the currency and shop as they were. A good one without a
            // symbol falls back to the euro sign, and a shop id above 0 is kept for the next fetch
            // and for the recalculation.
            if (!r.error) {
                currency_ = r.currencySymbol.isEmpty() ? QStringLiteral("€") : r.currencySymbol;
                if (r.shopId > 0) shopId_ = r.shopId;
            }
            // Called for success and failure alike, since this is how the list learns that its
            // request has ended.
            done(WholeList::answer(r.error, r.items));
        });
    };
    s.card = reorderCard;
    s.open = [this](ListScreenBase*, const QJsonObject& suggestion) { openDetail(suggestion); };
    // Runs the shared filter on a list of one: the row stays if it comes back. The chip fields are
    // read at each call, so changing one shows only once the list has filtered again.
    s.match = [this](const QJsonObject& suggestion, const QString& text, const FilterValues&) {
        return !filter({suggestion}, source_, urgency_, text).isEmpty();
    };
    // The setup is moved into the list here, so every callback must be set before this line and s
    // must not be used after it.
    list_ = new ListScreen<QJsonObject>(std::move(s));
    QList<QWidget*> statusRow;
    // The labels are only marked for translation in this table; the translated text is made when
    // each chip is built from its label.
    for (const auto& [key, label] : QList<QPair<QString, const char*>>{
             {"pending", QT_TRANSLATE_NOOP("StockReorderScreen", "En attente")},
             {"accepted", QT_TRANSLATE_NOOP("StockReorderScreen", "Acceptées")},
             {"rejected", QT_TRANSLATE_NOOP("StockReorderScreen", "Rejetées")},
             {"all", QT_TRANSLATE_NOOP("StockReorderScreen", "Toutes")}}) {
        // key = key copies the text into the callback: the click comes long after the loop and its
        // temporary table are gone, and C++17 does not let a structured binding be captured by
        // name alone.
        auto* chip = new KitChip(Tr3("StockReorderScreen", label), [this, key = key] {
            // The backend answers one status at a time: the previous status's rows go at once.
            status_ = key;
            // Runs after status_ is set and before the new query, so the chip lights up and the
            // empty text changes without waiting for the backend.
            refresh();
            list_->requery();
        }, CorvantaPalette::amber500);
        chip->setObjectName(QStringLiteral("reorderStatus_") + key);
        statusChips_ << qMakePair(key, chip);
        statusRow << chip;
    }
    QList<QWidget*> sourceRow;
    for (const auto& [key, label, color] : QList<std::tuple<QString, const char*, QRgb>>{
             {"all", QT_TRANSLATE_NOOP("StockReorderScreen", "Tous types"), CorvantaRole::accent},
             {"transfer", QT_TRANSLATE_NOOP("StockReorderScreen", "Transfert"), CorvantaRole::catalogueSky},
             {"purchase", QT_TRANSLATE_NOOP("StockReorderScreen", "Achat"), CorvantaRole::accentAlt}}) {
        auto* chip = new KitChip(Tr3("StockReorderScreen", label), [this, key = key] {
            source_ = key;
            // The source is tested on rows already received, so filtering again is enough and no
            // request is sent.
            list_->refilter();
        }, color);
        chip->setObjectName(QStringLiteral("reorderSource_") + key);
        sourceChips_ << qMakePair(key, chip);
        sourceRow << chip;
    }
    urgentChip_ = new KitChip(Tr3("StockReorderScreen", "Urgents"), [this] {
        // A switch of its own beside the source chips: a second tap turns it off, and it combines
        // with the chosen source, so "Transfert" with "Urgents" keeps only urgent transfers.
        urgency_ = urgency_ == u"urgent" ? QStringLiteral("all") : QStringLiteral("urgent");
        list_->refilter();
    }, CorvantaPalette::red500);
    urgentChip_->setObjectName(QStringLiteral("reorderUrgent"));
    sourceRow << urgentChip_;
    list_->addBelowSearchWidget(new KitChipRow(statusRow));
    list_->addBelowSearchWidget(new KitChipRow(sourceRow));
    setLayout(columnLayout({list_}));
    // The source and urgent chips do not call refresh() themselves; this signal brings their
    // selected state and the figures up to date once the rows have been shown.
    connect(list_, &ListScreenBase::rowsShown, this, &StockReorderScreen::refresh);
    // Comes last because refresh() uses the list, both sets of chips and the urgent chip, which
    // must all exist by now.
    refresh();
}

void StockReorderScreen::load() { list_->reload(); }

// Sends no request and changes none of the screen's own fields, so it can be called after any
// change of state, as often as needed.
void StockReorderScreen::refresh() {
    for (const auto& [key, chip] : statusChips_) chip->setSelected(key == status_);
    for (const auto& [key, chip] : sourceChips_) chip->setSelected(key == source_);
    urgentChip_->setSelected(urgency_ == u"urgent");
    // Recalculating is suggested only while pending suggestions are asked for. The text follows
    // the status alone, not the source or urgent chips.
    list_->setEmptyText((status_ == u"pending" ? Tr3("StockReorderScreen", "Aucune suggestion — appuyez sur Recalculer") : Tr3("StockReorderScreen", "Aucune suggestion pour ce filtre")));
    const QList<QJsonObject>& held = list_->heldRows();
    qint64 urgent = 0, transfers = 0;
    double quantity = 0;
    // The counts overlap: an urgent transfer adds to both. Quantities are summed before
    // formatting, so 4, 2.5 and an unreadable one make 6.5.
    for (const QJsonObject& s : held) {
        if (isUrgent(s)) ++urgent;
        if (ApiRead::textOr(s, "source") == u"transfer") ++transfers;
        quantity += suggestedQuantity(s);
    }
    list_->setStats({{Tr3("StockReorderScreen", "Suggestions"), QString::number(held.size()), LucideIcons::refreshCw, CorvantaPalette::amber500},
                     {Tr3("StockReorderScreen", "Urgents"), QString::number(urgent), LucideIcons::alertTriangle, CorvantaPalette::red500},
                     {Tr3("StockReorderScreen", "Transferts"), QString::number(transfers), LucideIcons::arrowLeftRight, CorvantaRole::catalogueSky},
                     {Tr3("StockReorderScreen", "Qté suggérée"), StockFormat::whole(quantity), LucideIcons::package, CorvantaRole::accent}});
    // One recalculation at a time: the button comes back with its answer.
    list_->setFloatingHidden(busy_);
}

void StockReorderScreen::refreshSuggestions() {
    if (busy_) return;
    // Set before refresh(), which hides the floating button from this field; the test above also
    // stops a call made while an accept or reject is under way.
    busy_ = true;
    refresh();
    // The answer may come after the screen has been closed; the guarded pointer is then null and
    // the callback stops before touching it.
    QPointer<StockReorderScreen> self(this);
    // A recalculation concerns no single suggestion, so the id is left out. The shop is sent only
    // when it is 1 or more, otherwise the argument stays empty.
    LogisticsApi::stockReorderAction(QStringLiteral("refresh"), this, [self](ApiActionResult r) {
        if (!self) return;
        // Cleared on success and failure alike, and before refresh(), or the floating button would
        // stay hidden. Only a success fetches the list again.
        self->busy_ = false;
        self->refresh();
        (r.success ? Snack::success : Snack::failure)(self, r.success ? r.message.value_or(QCoreApplication::translate("StockReorderScreen", "Suggestions mises à jour")) : r.error.value_or(QCoreApplication::translate("ApiTexts", "Erreur")));
        if (r.success) self->load();
    }, std::nullopt, shopId_ >= 1 ? std::optional<qint64>(shopId_) : std::nullopt);
}

// Builds the sheet from copies taken now: the callback captures by value, so the suggestion shown
// stays the same even if the list reloads behind it.
void StockReorderScreen::openDetail(const QJsonObject& s) {
    const bool pending = reorderStatus(s) == u"pending";
    const bool urgent = isUrgent(s);
    const QString source = reorderSource(s);
    const QString currency = currency_;
    QPointer<StockReorderScreen> self(this);
    // The state of busy_ when the sheet is opened. It only decides whether the two buttons start
    // enabled; act() tests the live field again at the click.
    const bool busyNow = busy_;
    Sheet::open<bool>(this, Sheet::Kind::form, [=](CorvantaModalRoute* route) -> QWidget* {
        auto* body = new QWidget;
        body->setObjectName(QStringLiteral("reorderDetail"));
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(CorvantaSpace::lgPlus, CorvantaSpace::md, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        column->setSpacing(CorvantaSpace::smPlus);
        const QString sku = ApiRead::textOr(s, "sku");
        column->addWidget(corvantaSheetHeader(reorderName(s), sku.isEmpty() ? QString() : QStringLiteral("SKU ") + sku,
                                              urgent ? LucideIcons::alertTriangle : LucideIcons::refreshCw,
                                              [route] { route->closeWithoutValue(); }, CorvantaPalette::color(CorvantaPalette::amber500)));
        auto* badges = new QHBoxLayout;
        badges->setSpacing(CorvantaSpace::s);
        if (urgent) badges->addWidget(new CorvantaBadge(QCoreApplication::translate("StockReorderScreen", "Urgent"), CorvantaPalette::color(CorvantaPalette::red500)));
        badges->addWidget(source == u"transfer" ? new CorvantaBadge(QCoreApplication::translate("StockReorderScreen", "Transfert"), CorvantaRole::color(CorvantaRole::catalogueSky))
                                                : new CorvantaBadge(QCoreApplication::translate("StockReorderScreen", "Achat"), CorvantaRole::color(CorvantaRole::accentAlt)));
        badges->addWidget(new CorvantaBadge(reorderStatus(s).toUpper(), CorvantaPalette::color(CorvantaPalette::amber500)));
        badges->addStretch(1);
        column->addLayout(badges);
        column->addWidget(reorderDetailRow(QCoreApplication::translate("StockReorderScreen", "Stock actuel"), ApiRead::text(reorderFirst(s, "current_stock", "current_qty")).value_or(QString())));
        column->addWidget(reorderDetailRow(QCoreApplication::translate("StockReorderScreen", "Seuil min"), ApiRead::text(reorderFirst(s, "min_threshold", "stock_min")).value_or(QString())));
        column->addWidget(reorderDetailRow(QCoreApplication::translate("StockReorderScreen", "Qté suggérée"), StockFormat::whole(suggestedQuantity(s))));
        // Optional rows appear only when they have text, and the giving shop or the supplier only
        // for the matching source, as in the list row.
        if (const QString shop = ApiRead::textOr(s, "shop_name"); !shop.isEmpty())
            column->addWidget(reorderDetailRow(QCoreApplication::translate("StockReorderScreen", "Boutique"), shop));
        if (source == u"transfer")
            if (const QString from = ApiRead::textOr(s, "source_shop_name"); !from.isEmpty())
                column->addWidget(reorderDetailRow(QCoreApplication::translate("StockReorderScreen", "Depuis"), from));
        if (source == u"purchase")
            if (const QString supplier = ApiRead::textOr(s, "supplier_name"); !supplier.isEmpty())
                column->addWidget(reorderDetailRow(QCoreApplication::translate("StockReorderScreen", "Fournisseur"), supplier));
        if (const QString cost = estimatedCost(s, currency); !cost.isEmpty())
            column->addWidget(reorderDetailRow(QCoreApplication::translate("StockReorderScreen", "Coût estimé"), cost));
        // An accepted or rejected suggestion opens as a plain reading sheet, with no buttons.
        if (pending) {
            auto* rejectButton = new CorvantaButton(QCoreApplication::translate("StockReorderScreen", "Rejeter"), CorvantaButton::Look::outlined, CorvantaPalette::color(CorvantaPalette::red500));
            rejectButton->setObjectName(QStringLiteral("reorderReject"));
            rejectButton->setLeadingIcon(LucideIcons::x);
            auto* acceptButton = new CorvantaButton(source == u"transfer" ? QCoreApplication::translate("StockReorderScreen", "Créer transfert") : QCoreApplication::translate("StockReorderScreen", "Créer commande"),
                                                    CorvantaButton::Look::filled, CorvantaPalette::color(CorvantaPalette::amber500));
            acceptButton->setObjectName(QStringLiteral("reorderAccept"));
            acceptButton->setLeadingIcon(source == u"transfer" ? LucideIcons::arrowLeftRight : LucideIcons::shoppingCart);
            rejectButton->setEnabled(!busyNow);
            acceptButton->setEnabled(!busyNow);
            // With body as the context object, the connection ends when the sheet's content is
            // destroyed; self covers the other case, a screen that goes first.
            QObject::connect(rejectButton, &QPushButton::clicked, body, [self, s, route] {
                if (self) self->reject(s, route);
            });
            QObject::connect(acceptButton, &QPushButton::clicked, body, [self, s, route] {
                if (self) self->accept(s, route);
            });
            // The stretches 1 and 2 share the width so that accepting gets about twice the room of
            // rejecting.
            column->addLayout(rowLayout({layoutItem(rejectButton, 1), layoutItem(acceptButton, 2)}, 10));
        }
        return body;
    }, std::function<void(std::optional<bool>)>());
}

void StockReorderScreen::accept(const QJsonObject& s, CorvantaModalRoute* sheet) { act(QStringLiteral("accept"), s, sheet); }
void StockReorderScreen::reject(const QJsonObject& s, CorvantaModalRoute* sheet) { act(QStringLiteral("reject"), s, sheet); }

// Asks for confirmation, sends the action, then reports the result. The sheet stays open behind
// the question and closes only after a success, so a refusal or an error leaves the suggestion in
// view.
void StockReorderScreen::act(const QString& action, const QJsonObject& s, CorvantaModalRoute* sheet) {
    const qint64 id = ApiRead::wholeNumber(s.value("id")).value_or(0);
    // A missing or unreadable id becomes 0 and ends here without a message, since the request
    // names the suggestion by its id.
    if (id <= 0 || busy_) return;
    const bool accepting = action == u"accept";
    const bool transfer = reorderSource(s) == u"transfer";
    // The question says what accepting will create, which depends on the source: a transfer from
    // the giving shop or a draft supplier order. A rejection reads the same for both.
    const QString title = accepting ? (transfer ? QCoreApplication::translate("StockReorderScreen", "Créer un transfert ?") : QCoreApplication::translate("StockReorderScreen", "Créer une commande ?"))
                                    : QCoreApplication::translate("StockReorderScreen", "Rejeter la suggestion ?");
    const QString text = accepting ? (transfer ? QCoreApplication::translate("StockReorderScreen", "Un transfert de stock sera créé depuis la boutique source.")
                                               : QCoreApplication::translate("StockReorderScreen", "Une commande fournisseur brouillon sera créée."))
                                   : QCoreApplication::translate("StockReorderScreen", "Cette suggestion sera marquée comme rejetée.");
    QPointer<StockReorderScreen> self(this);
    // The sheet can be closed on its own while the question or the request is pending, so it is
    // guarded separately from the screen.
    QPointer<CorvantaModalRoute> route(sheet);
    askToConfirm(this,
                 KitQuestion{title, text,
                             accepting ? QCoreApplication::translate("StockReorderScreen", "Accepter") : QCoreApplication::translate("StockReorderScreen", "Rejeter"),
                             QCoreApplication::translate("StockReorderScreen", "Annuler"), !accepting},
                 [self, route, action, id, accepting] {
                     // Tested again because time passes while the question is open: the screen may
                     // have gone, or another request may have started since the first test.
                     if (!self || self->busy_) return;
                     self->busy_ = true;
                     self->refresh();
                     LogisticsApi::stockReorderAction(action, self, [self, route, accepting](ApiActionResult r) {
                         if (!self) return;
                         // Freed before the result is looked at, so a failed action can be tried
                         // again from the same sheet.
                         self->busy_ = false;
                         self->refresh();
                         (r.success ? Snack::success : Snack::failure)(self, r.success ? r.message.value_or(accepting ? QCoreApplication::translate("StockReorderScreen", "Accepté") : QCoreApplication::translate("StockReorderScreen", "Rejeté"))
                                                        : r.error.value_or(QCoreApplication::translate("ApiTexts", "Erreur")));
                         if (!r.success) return;
                         // The route may be gone, or still exist but already be finished; in both
                         // cases closing is skipped and the list is still loaded again.
                         if (route && !route->isFinished()) route->closeWithoutValue();
                         self->load();
                     }, id);
                 });
}
