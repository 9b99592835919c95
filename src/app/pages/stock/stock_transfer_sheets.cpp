/*
 * Builds two modal sheets: one asks for a stock transfer between two shops, the other moves stock
 * within one shop between its sales floor and its warehouses. Both take their frame, error line
 * and busy state from one base class and embed the same product line editor. On save, a sheet
 * checks its choices, turns the lines into JSON, locks itself, and submits under a named write
 * target. The answer unlocks it, then either closes the route with true or shows the error with
 * the entries kept. The open functions watch that same target name, so both spellings must stay
 * equal.
 */
#include "app/pages/stock/stock_transfer_sheets.h"

#include "app/kit/sheet.h"
#include "app/kit/tr3.h"
#include "app/kit/chip.h"
#include "app/pages/stock/stock_format.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "services/api/products_api.h"
#include "services/api/warehouses_api.h"
#include "services/api/unresolved_writes.h"
#include "services/products/products_parse.h"

#include <QLabel>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

// Keeps the input order and returns the shop's own warehouses plus those tied to no shop. For shop
// 3, warehouses with shop_id 3, null and 5 give the first two.
QList<QJsonObject> stockWarehousesForShop(const QList<QJsonObject>& warehouses, qint64 shopId) {
    QList<QJsonObject> out;
    // No shop chosen yet is 0 in the sheets. Without this return, the warehouses that have no shop
    // would be offered before a shop is picked.
    if (shopId <= 0) return out;
    for (const QJsonObject& w : warehouses) {
        const QJsonValue shop = w.value(u"shop_id");
        if (shop.isUndefined() || shop.isNull() || ProductsParse::integer(shop) == shopId) out << w;
    }
    return out;
}

namespace {

// The product lines and their search, shared by both sheets.
class StockMoveLines : public QWidget {
public:
    // The prefix goes in front of the object names, so the two sheets' widgets stay apart:
    // "transferForm" gives transferFormSearch, and a product with id 7 gives transferFormQty_7.
    // setError is called later, from search answers, so whatever it captures must live as long as
    // this widget.
    StockMoveLines(const QString& prefix, std::function<void(const QString&)> setError) : prefix_(prefix), setError_(std::move(setError)) {
        search_ = new QLineEdit;
        search_->setObjectName(prefix + QStringLiteral("Search"));
        search_->setPlaceholderText(Tr3("StockTransferSheets", "Rechercher un produit…").text());
        search_->setStyleSheet(CorvantaStyle::searchField());
        connect(search_, &QLineEdit::returnPressed, this, [this] { search(); });
        auto* go = corvantaIconButton(LucideIcons::search, 20, CorvantaPalette::color(CorvantaPalette::white), 44, CorvantaRole::color(CorvantaRole::accent), 12);
        go->setObjectName(prefix + QStringLiteral("SearchButton"));
        connect(go, &QToolButton::clicked, this, [this] { search(); });
        rows_ = new QVBoxLayout;
        rows_->setSpacing(CorvantaSpace::sm);
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(CorvantaSpace::smPlus);
        col->addLayout(rowLayout({layoutItem(search_, 1), go}, 8));
        col->addLayout(rows_);
    }

    // The lines as sent, or the first line whose quantity is not a number above 0.
    std::optional<QJsonArray> items(QString* problem) const {
        QJsonArray out;
        for (const Line& l : lines_) {
            const auto q = StockFormat::parse(l.qty->text());
            // Text that does not parse and a parsed 0 or negative number end the same way. Product
            // 7 with quantity 2 passes and is sent as product_id 7, quantity 2.
            if (!q || *q <= 0) {
                *problem = Tr3("StockTransferSheets", "Saisissez une quantité supérieure à 0 pour « %1 »")
                               .arg(l.name)
                               .text();
                return std::nullopt;
            }
            out.append(QJsonObject{{"product_id", l.productId}, {"quantity", *q}});
        }
        return out;
    }
    bool isEmpty() const { return lines_.isEmpty(); }

private:
    // Plain pointers into the widget tree, not owned here. The quantity field sits inside the card
    // and is destroyed with it, so an entry must leave lines_ whenever its card is deleted, or
    // items() would read a dead field.
    struct Line {
        qint64 productId;
        QString name;
        QWidget* card;
        QLineEdit* qty;
    };

    // Asks the backend for at most eight products sorted by name, then takes one of three paths:
    // none found shows a message, one is added at once, several open a picker. Fewer than two
    // characters after trimming sends nothing.
    void search() {
        const QString text = search_->text().trimmed();
        if (text.size() < 2) return;
        ProductsListRequest r;
        r.filters.q = text;
        r.filters.sort = QStringLiteral("name");
        r.perPage = 8;
        r.withStats = false;
        // The answer arrives later, when the sheet may already be closed. The guarded pointer
        // turns null in that case, and the callbacks test it before touching any member.
        QPointer<StockMoveLines> self(this);
        ProductsApi::fetchProductsListWithError(r, this, [self](FetchResult<ProductsListResult> result) {
            if (!self || !result.data) return; // a failed search says nothing and keeps the text
            const QList<QJsonObject> found = result.data->data;
            if (found.isEmpty()) {
                self->setError_(Tr3("StockTransferSheets", "Aucun produit trouvé").text());
                return;
            }
            if (found.size() == 1) {
                self->add(found.first());
                return;
            }
            // Several products: the user picks the one meant.
            QList<CorvantaSelectOption<int>> options;
            // The option value is the position in found, not the product id, so the picker's
            // answer leads straight back to the whole product object. The picker's callback holds
            // its own copy of found, which keeps that position valid.
            for (int i = 0; i < found.size(); ++i)
                options << CorvantaSelectOption<int>{i, found[i].value(u"name").toString(), found[i].value(u"sku").toString(), LucideIcons::package};
            showCorvantaSelectSheet<int>(self, CorvantaRole::color(CorvantaRole::accent), options, std::nullopt,
                                         Tr3("StockTransferSheets", "Choisir un produit").text(),
                                         [self, found](std::optional<int> i) {
                                             // Closing the picker without a choice gives no value,
                                             // and the lines stay as they were.
                                             if (self && i) self->add(found.at(*i));
                                         });
        });
    }

    // Adds a card and its entry for one product. The search text is cleared first, so it also goes
    // away when the product turns out to be listed already or has no usable id.
    void add(const QJsonObject& p) {
        search_->clear();
        const qint64 id = ProductsParse::id(p.value(u"id"));
        if (id < 1) return;
        // Keeps a product to one line, so the array sent holds each product_id once. The remove
        // button relies on this too, since it finds its line by id and stops at the first match.
        for (const Line& l : lines_)
            if (l.productId == id) return; // already a line: its quantity stays
        auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
        const QString name = p.value(u"name").toString();
        auto* title = new CorvantaText(name, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
        title->setMaxLines(2);
        // Starts at 1, a value items() accepts, so a line left untouched can be sent as it is.
        auto* qty = new QLineEdit(QStringLiteral("1"));
        qty->setObjectName(prefix_ + QStringLiteral("Qty_%1").arg(id));
        qty->setFixedWidth(72);
        qty->setAlignment(Qt::AlignCenter);
        auto* remove = corvantaIconButton(LucideIcons::trash2, 18, CorvantaRole::color(CorvantaRole::statusDangerFg), 36,
                                          CorvantaRole::color(CorvantaRole::statusDangerBg), 10);
        remove->setObjectName(prefix_ + QStringLiteral("Remove_%1").arg(id));
        // Captures the id and not the position, because removals shift the later lines. With
        // products 5, 8 and 9, removing 5 moves 9 from position 2 to 1, and its button still finds
        // it.
        connect(remove, &QToolButton::clicked, this, [this, id] {
            for (int i = 0; i < lines_.size(); ++i)
                if (lines_[i].productId == id) {
                    // The clicked button is a child of this card, so the card must outlive the
                    // click signal. deleteLater() waits for the event loop, while the entry leaves
                    // lines_ at once and is no longer sent.
                    lines_[i].card->deleteLater();
                    lines_.removeAt(i);
                    return;
                }
        });
        auto* qtyLabel = new CorvantaText(Tr3("StockTransferSheets", "Qté").text(), CorvantaType::font(TypeStyle::caption),
                                          CorvantaRole::color(CorvantaRole::textMuted));
        card->setLayout(rowLayout({layoutItem(title, 1), layoutSpace(8), qtyLabel, layoutSpace(6), qty, layoutSpace(6), remove}, 0,
                                  {12, 8, 8, 8}));
        rows_->addWidget(card);
        lines_ << Line{id, name, card, qty};
    }

    QString prefix_;
    std::function<void(const QString&)> setError_;
    QLineEdit* search_;
    QVBoxLayout* rows_;
    QList<Line> lines_;
};

QList<CorvantaSelectOption<qint64>> stockShopOptions(const QList<QJsonObject>& shops) {
    QList<CorvantaSelectOption<qint64>> out;
    for (const QJsonObject& s : shops) out << CorvantaSelectOption<qint64>{ProductsParse::integer(s.value(u"id")), s.value(u"name").toString(), {}, LucideIcons::store};
    return out;
}

// Builds a picker with nothing preselected. The caller's own field therefore keeps its starting
// value until changed runs with the user's choice.
CorvantaSelectField<qint64>* stockSelect(const QString& name, const Tr3& label, const Tr3& title, QRgb accent,
                                         QList<CorvantaSelectOption<qint64>> options, std::function<void(qint64)> changed) {
    CorvantaSelectFieldBase::Look look;
    look.label = label.text();
    look.sheetTitle = title.text();
    look.accentColor = CorvantaRole::color(accent);
    auto* f = new CorvantaSelectField<qint64>(look, std::move(options), std::nullopt, std::move(changed));
    f->setObjectName(name);
    return f;
}

// The frame both sheets share: header, scrolling fields, error and button.
class StockMoveSheet : public QWidget {
public:
    StockMoveSheet(CorvantaModalRoute* route, const QString& prefix, const Tr3& title, const Tr3& subtitle, char32_t icon, QRgb accent,
                   const Tr3& saveLabel, const Tr3& savingLabel)
        : route_(route), prefix_(prefix), saveLabel_(saveLabel), savingLabel_(savingLabel) {
        setObjectName(prefix + QStringLiteral("Sheet"));
        auto* square = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(accent), 14));
        square->setLayout(columnLayout({corvantaIcon(icon, 22, CorvantaPalette::color(CorvantaPalette::white))}, 0, {10, 10, 10, 10}));
        square->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        auto* t = new CorvantaText(title.text(), CorvantaType::font(TypeStyle::title2), CorvantaRole::color(CorvantaRole::textPrimary));
        auto* head = columnLayout({t});
        // The transfer form passes an empty subtitle; skipping the label avoids a blank line under
        // its title.
        if (!subtitle.isEmpty())
            head->addWidget(new CorvantaText(subtitle.text(), CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted)));
        auto* close = corvantaCloseButton();
        close->setObjectName(prefix + QStringLiteral("Close"));
        connect(close, &QAbstractButton::clicked, this, [this] {
            // The close button obeys the same flag as the save button, so a click on it during a
            // request does nothing.
            if (!saving_) route_->closeWithoutValue();
        });
        fields_ = new QVBoxLayout;
        fields_->setSpacing(CorvantaSpace::md);
        error_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), CorvantaPalette::color(CorvantaPalette::red500));
        error_->setObjectName(prefix + QStringLiteral("Error"));
        error_->hide();
        save_ = new CorvantaButton(saveLabel.text(), CorvantaButton::Look::filled, CorvantaRole::color(accent));
        save_->setObjectName(prefix + QStringLiteral("Save"));
        save_->setMetrics(52, 14, CorvantaFontSize::headline);
        auto* body = new QWidget;
        auto* col = new QVBoxLayout(body);
        col->setContentsMargins(CorvantaSpace::lgPlus, 0, CorvantaSpace::lgPlus, CorvantaSpace::lg);
        col->setSpacing(CorvantaSpace::md);
        // The fields have a nested layout of their own, so whatever a subclass adds later still
        // lands above the error line and the save button.
        col->addLayout(fields_);
        col->addWidget(error_);
        col->addWidget(save_);
        // Takes up the spare height, so a short form stays at the top instead of spreading its
        // fields apart.
        col->addStretch();
        auto* scroll = new QScrollArea;
        scroll->setWidget(body);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, CorvantaSpace::lg, 0, 0);
        // The header is laid out beside the scroll area and not inside it, so the title and the
        // close button stay in view while the fields scroll.
        outer->addLayout(rowLayout({square, layoutSpace(12), layoutItem(layoutHost(head), 1), close}, 0, {20, 0, 16, 12}));
        outer->addWidget(scroll, 1);
        setMinimumHeight(520);
    }
    void addField(QWidget* w) { fields_->addWidget(w); }
    // An empty text hides the label as well, so clearing the error leaves no gap above the button.
    void setError(const QString& e) {
        error_->setText(e);
        error_->setVisible(!e.isEmpty());
    }
    // The one busy guard: while the request runs the button sends nothing and the sheet stays.
    bool begin() {
        if (saving_) return false;
        saving_ = true;
        save_->setEnabled(false);
        save_->setText(savingLabel_.text());
        route_->setCloseLocked(true);
        setError({});
        return true;
    }
    // Undoes what begin() locked, but leaves the error line alone. It has to run on success and on
    // failure alike, or the sheet would stay locked.
    void end() {
        saving_ = false;
        save_->setEnabled(true);
        save_->setText(saveLabel_.text());
        route_->setCloseLocked(false);
    }
    CorvantaButton* saveButton() const { return save_; }
    CorvantaModalRoute* route() const { return route_; }

private:
    CorvantaModalRoute* route_;
    QString prefix_;
    Tr3 saveLabel_, savingLabel_;
    bool saving_ = false;
    QVBoxLayout* fields_;
    CorvantaText* error_;
    CorvantaButton* save_;
};

// Shops are required and warehouses optional. An id of 0 means no shop chosen, and an empty
// optional means no warehouse named.
class TransferFormSheet : public StockMoveSheet {
public:
    TransferFormSheet(CorvantaModalRoute* route, QList<QJsonObject> shops, QList<QJsonObject> warehouses)
        : StockMoveSheet(route, QStringLiteral("transferForm"), Tr3("StockTransferSheets", "Nouveau transfert"), {},
                         LucideIcons::arrowLeftRight, CorvantaRole::accent,
                         Tr3("StockTransferSheets", "Créer le transfert"), Tr3("StockTransferSheets", "Création…")),
          shops_(std::move(shops)), warehouses_(std::move(warehouses)) {
        addField(stockSelect(QStringLiteral("transferFormFrom"), Tr3("StockTransferSheets", "Boutique source"),
                             Tr3("StockTransferSheets", "Source"), CorvantaRole::accent, stockShopOptions(shops_), [this](qint64 v) {
                                 from_ = v;
                                 // A warehouse picked for the former shop must not be sent with
                                 // the new one. It is dropped before the picker is rebuilt, since
                                 // the new picker also starts with nothing selected.
                                 fromWh_.reset();
                                 rebuildWarehouse(true);
                             }));
        // An empty slot placed now keeps the warehouse picker's position between the two shop
        // pickers, though the picker itself appears only after a shop is chosen.
        fromSlot_ = new QVBoxLayout;
        auto* fromHost = new QWidget;
        fromHost->setLayout(fromSlot_);
        fromSlot_->setContentsMargins(0, 0, 0, 0);
        addField(fromHost);
        addField(stockSelect(QStringLiteral("transferFormTo"), Tr3("StockTransferSheets", "Boutique destination"),
                             Tr3("StockTransferSheets", "Destination"), CorvantaRole::accentAlt, stockShopOptions(shops_), [this](qint64 v) {
                                 to_ = v;
                                 toWh_.reset();
                                 rebuildWarehouse(false);
                             }));
        toSlot_ = new QVBoxLayout;
        auto* toHost = new QWidget;
        toHost->setLayout(toSlot_);
        toSlot_->setContentsMargins(0, 0, 0, 0);
        addField(toHost);
        lines_ = new StockMoveLines(QStringLiteral("transferForm"), [this](const QString& e) { setError(e); });
        addField(lines_);
        notes_ = new QPlainTextEdit;
        // Tab moves on to the next field instead of typing a tab character into the notes.
        notes_->setTabChangesFocus(true);
        notes_->setObjectName(QStringLiteral("transferFormNotes"));
        notes_->setPlaceholderText(Tr3("StockTransferSheets", "Notes (optionnel)").text());
        notes_->setFixedHeight(64);
        addField(notes_);
        connect(saveButton(), &QPushButton::clicked, this, [this] { save(); });
    }

private:
    // Replaces the warehouse picker of one side, using that side's current shop. The caller sets
    // the shop id and resets the warehouse first, because this method reads the one and leaves the
    // other alone.
    void rebuildWarehouse(bool source) {
        QVBoxLayout* slot = source ? fromSlot_ : toSlot_;
        // takeAt() hands the layout item over to the caller, and deleting the item does not delete
        // its widget. Both are released here, or the old picker would stay on screen.
        while (QLayoutItem* it = slot->takeAt(0)) {
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        QList<CorvantaSelectOption<qint64>> options;
        for (const QJsonObject& w : stockWarehousesForShop(warehouses_, source ? from_ : to_)) {
            const QString name = w.value(u"name").toString();
            options << CorvantaSelectOption<qint64>{ProductsParse::integer(w.value(u"id")),
                                                    name.isEmpty() ? Tr3("StockTransferSheets", "Entrepôt").text() : name,
                                                    w.value(u"type").toString(), LucideIcons::warehouse};
        }
        // A shop with no warehouse to offer shows no picker at all, and its warehouse stays unset.
        if (options.isEmpty()) return;
        const Tr3 label = source ? Tr3("StockTransferSheets", "Entrepôt source (optionnel)")
                                 : Tr3("StockTransferSheets", "Entrepôt destination (optionnel)");
        // The callback's conditional yields the member itself, so the choice is written into
        // fromWh_ or toWh_ according to the side captured here.
        slot->addWidget(stockSelect(source ? QStringLiteral("transferFormFromWarehouse") : QStringLiteral("transferFormToWarehouse"), label,
                                    label, source ? CorvantaRole::accent : CorvantaRole::accentAlt, options, [this, source](qint64 v) {
                                        (source ? fromWh_ : toWh_) = v;
                                    }));
    }

    // The checks run from the shops to the lines to the quantities, and the first failure is the
    // one shown. Shops 4 and 4 are refused, as is a side still at 0.
    void save() {
        if (from_ == 0 || to_ == 0 || from_ == to_)
            return setError(Tr3("StockTransferSheets", "Choisissez 2 boutiques différentes").text());
        if (lines_->isEmpty()) return setError(Tr3("StockTransferSheets", "Ajoutez au moins un produit").text());
        QString problem;
        const auto items = lines_->items(&problem);
        if (!items) return setError(problem);
        // Comes after the checks, because a refusal past this point would leave the sheet locked
        // with no answer coming to unlock it.
        if (!begin()) return;
        // A snapshot of the form. The sending function holds it by value, so what goes out is what
        // was checked, whenever that function runs.
        StockTransferFields f;
        f.fromShopId = from_;
        f.toShopId = to_;
        f.fromWarehouseId = fromWh_;
        f.toWarehouseId = toWh_;
        f.items = *items;
        f.notes = notes_->toPlainText().trimmed();
        QPointer<TransferFormSheet> self(this);
        // A transfer left with its outcome unknown, in this sheet or one closed
        // since, is asked about first and its key reused: the stock never moves twice.
        UnresolvedWrites::submitOn(
            MoneyWriteTarget::newDocument("stock-transfer"), this,
            [f, rx = this](MoneyWriteKey key, std::function<void(ApiActionResult)> answered) {
                WarehousesApi::createStockTransfer(f, rx, std::move(answered), key);
            },
            [self](ApiActionResult r) {
                if (!self) return;
                // Lifts the close lock before the route is asked to close. On failure it gives the
                // button back, with the shops, lines and notes still in place for another try.
                self->end();
                if (r.success) return self->route()->close(true);
                self->setError(r.error.value_or(QString()));
            });
    }

    QList<QJsonObject> shops_, warehouses_;
    qint64 from_ = 0, to_ = 0;
    std::optional<qint64> fromWh_, toWh_;
    QVBoxLayout* fromSlot_;
    QVBoxLayout* toSlot_;
    StockMoveLines* lines_;
    QPlainTextEdit* notes_;
};

// The sales floor's own value in the location pickers; it stands for no warehouse.
constexpr qint64 kStockSalesFloor = -1;

// One shop and two places inside it. An empty optional stands for the sales floor, in the members
// and in the request, so a place picker left untouched counts as the sales floor too.
class InternalMoveSheet : public StockMoveSheet {
public:
    InternalMoveSheet(CorvantaModalRoute* route, QList<QJsonObject> shops, QList<QJsonObject> warehouses, QPointer<QWidget> opener)
        : StockMoveSheet(route, QStringLiteral("internalMove"), Tr3("StockTransferSheets", "Mouvement interne"),
                         Tr3("StockTransferSheets", "Rayon ↔ entrepôt (instantané)"), LucideIcons::move,
                         CorvantaRole::accentAlt, Tr3("StockTransferSheets", "Déplacer maintenant"),
                         Tr3("StockTransferSheets", "En cours…")),
          shops_(std::move(shops)), warehouses_(std::move(warehouses)), opener_(std::move(opener)) {
        addField(stockSelect(QStringLiteral("internalMoveShop"), Tr3("StockTransferSheets", "Boutique"), Tr3("StockTransferSheets", "Boutique"),
                             CorvantaRole::accent, stockShopOptions(shops_), [this](qint64 v) {
                                 shop_ = v;
                                 // Both places go back to the sales floor, because a warehouse of
                                 // the former shop may not belong to the new one.
                                 from_.reset();
                                 to_.reset();
                                 rebuildLocations();
                             }));
        locations_ = new QVBoxLayout;
        locations_->setContentsMargins(0, 0, 0, 0);
        auto* host = new QWidget;
        host->setLayout(locations_);
        addField(host);
        // Runs once with no shop chosen, so both pickers are there from the start with the sales
        // floor as their one option.
        rebuildLocations();
        lines_ = new StockMoveLines(QStringLiteral("internalMove"), [this](const QString& e) { setError(e); });
        addField(lines_);
        connect(saveButton(), &QPushButton::clicked, this, [this] { save(); });
    }

private:
    // Rebuilds both place pickers from one shared option list: the sales floor first, then the
    // shop's warehouses. It doesn't reset from_ and to_; the shop picker's callback does that
    // before calling.
    void rebuildLocations() {
        while (QLayoutItem* it = locations_->takeAt(0)) {
            // The spacing between the two pickers is a layout item without a widget, hence the
            // test.
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        QList<CorvantaSelectOption<qint64>> options{
            {kStockSalesFloor, Tr3("StockTransferSheets", "Rayon (vente directe)").text(), {}, LucideIcons::store}};
        for (const QJsonObject& w : stockWarehousesForShop(warehouses_, shop_)) {
            const QString name = w.value(u"name").toString();
            options << CorvantaSelectOption<qint64>{ProductsParse::integer(w.value(u"id")),
                                                    name.isEmpty() ? Tr3("StockTransferSheets", "Entrepôt").text() : name,
                                                    w.value(u"code").toString(), LucideIcons::warehouse};
        }
        // Makes the callback for one picker. The reference is bound to the member passed in, from_
        // or to_, so it stays valid after this method returns. The picker's -1 becomes an empty
        // optional, while warehouse 12 is stored as 12.
        const auto pick = [](std::optional<qint64>& place) {
            return [&place](qint64 v) { place = v == kStockSalesFloor ? std::nullopt : std::optional<qint64>(v); };
        };
        locations_->addWidget(stockSelect(QStringLiteral("internalMoveFrom"), Tr3("StockTransferSheets", "Depuis"),
                                          Tr3("StockTransferSheets", "Emplacement source"), CorvantaPalette::amber500, options,
                                          pick(from_)));
        locations_->addSpacing(CorvantaSpace::md);
        locations_->addWidget(stockSelect(QStringLiteral("internalMoveTo"), Tr3("StockTransferSheets", "Vers"),
                                          Tr3("StockTransferSheets", "Emplacement destination"), CorvantaRole::catalogueEmerald,
                                          options, pick(to_)));
    }

    void save() {
        if (shop_ == 0) return setError(Tr3("StockTransferSheets", "Choisissez une boutique").text());
        // Compares optionals, so two empty ones are equal: sales floor to sales floor is refused,
        // like warehouse 12 to 12. Sales floor to 12 passes.
        if (from_ == to_)
            return setError(Tr3("StockTransferSheets", "Source et destination doivent différer")
                                .text());
        if (lines_->isEmpty()) return setError(Tr3("StockTransferSheets", "Ajoutez au moins un produit").text());
        QString problem;
        const auto items = lines_->items(&problem);
        if (!items) return setError(problem);
        if (!begin()) return;
        QPointer<InternalMoveSheet> self(this);
        // The answer's callback needs the opener after this sheet has closed, so it carries its
        // own guarded copy instead of reading the member.
        QPointer<QWidget> opener = opener_;
        // A move sent again after a lost answer, in this sheet or a new one, moves the stock once.
        UnresolvedWrites::submitOn(
            MoneyWriteTarget::newDocument("internal-move"), this,
            [from = from_, items = *items, shop = shop_, to = to_, rx = this](MoneyWriteKey key, std::function<void(ApiActionResult)> answered) {
                WarehousesApi::createStockInternalMove(from, items, shop, to, rx, std::move(answered), key);
            },
            [self, opener](ApiActionResult r) {
                if (!self) return;
                self->end();
                if (!r.success) return self->setError(r.error.value_or(QString()));
                const QString message = r.message.value_or(QString());
                // The sheet is on its way out from here, so the confirmation is shown on the
                // widget that opened it, provided that widget still exists. The backend's message
                // is used when there is one, else a fixed text.
                self->route()->close(true);
                if (opener)
                    CorvantaSnackBar::show(opener, message.isEmpty() ? Tr3("StockTransferSheets", "Mouvement enregistré").text() : message);
            });
    }

    QList<QJsonObject> shops_, warehouses_;
    QPointer<QWidget> opener_;
    qint64 shop_ = 0;
    std::optional<qint64> from_, to_;
    QVBoxLayout* locations_;
    StockMoveLines* lines_;
};

} // namespace

CorvantaModalRoute* StockTransferSheets::openTransferForm(QWidget* context, const QList<QJsonObject>& shops,
                                                          const QList<QJsonObject>& warehouses,
                                                          std::function<void(std::optional<bool>)> onResult) {
    // Closed while the transfer's outcome is unknown, the sheet answers as
    // after a saved one: the transfers behind are read again.
    return Sheet::open<bool>(
        context, Sheet::Kind::form,
        [shops, warehouses](CorvantaModalRoute* route) -> QWidget* { return new TransferFormSheet(route, shops, warehouses); },
        UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::newDocument("stock-transfer"), std::move(onResult)));
}

CorvantaModalRoute* StockTransferSheets::openInternalMove(QWidget* context, const QList<QJsonObject>& shops,
                                                          const QList<QJsonObject>& warehouses,
                                                          std::function<void(std::optional<bool>)> onResult) {
    // Guarded because the page behind may be destroyed while the sheet is open; the sheet then
    // skips its confirmation.
    QPointer<QWidget> opener(context);
    // Closed while the move's outcome is unknown, the sheet answers as after
    // a saved one: the stock behind is read again.
    return Sheet::open<bool>(
        context, Sheet::Kind::form,
        [shops, warehouses, opener](CorvantaModalRoute* route) -> QWidget* { return new InternalMoveSheet(route, shops, warehouses, opener); },
        UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::newDocument("internal-move"), std::move(onResult)));
}
