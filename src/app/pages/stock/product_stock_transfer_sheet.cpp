/*
 * Lets the user assign products to a shop, taking stock from the global stock or another shop.
 * Each added product becomes a line with its stock per location; the rules above the widgets work
 * out from the lines which sources and destinations are possible, and the sheet redraws from that.
 * Changes to the lines or the source go through sync(), which repairs both choices before
 * refresh() shows them. Submitting checks the rules, locks the sheet and sends one summed entry
 * per product. Network answers hold the sheet by a QPointer, since it may be gone when they
 * arrive.
 */
#include "app/pages/stock/product_stock_transfer_sheet.h"

#include "app/kit/sheet.h"
#include "app/navigation/scan_flow.h"
#include "app/navigation/scan_query_helper.h"
#include "app/kit/chip.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/layout_builders.h"
#include "app/widgets/scan_choice_sheet.h"
#include "services/api/api_service.h"
#include "services/api/codes_api.h"
#include "services/api/products_api.h"
#include "services/api/unresolved_writes.h"
#include "services/api/warehouses_api.h"
#include "services/products/products_parse.h"

#include <QCoreApplication>
#include <QLabel>
#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// ---------------------------------------------------------------- rules

StockTransferLocations StockTransferLocations::fromBreakdown(const QJsonValue& breakdown) {
    // Reads a product's stock entries into one global quantity and one quantity per shop. A value
    // that is no array reads as an empty one, which leaves the global stock as the only location.
    StockTransferLocations l;
    l.hasGlobal = false;
    bool anyShop = false;
    for (const QJsonValue& v : breakdown.toArray()) {
        if (!v.isObject()) continue;
        const QJsonObject e = v.toObject();
        const QJsonValue shop = e.value(u"shop_id");
        // An entry without a shop, or with a null one, counts as global even when it isn't flagged
        // so.
        const bool global = ProductsParse::flag(e.value(u"is_global")) || shop.isUndefined() || shop.isNull();
        const double q = ProductsParse::decimal(e.value(u"quantity"));
        if (global) {
            l.hasGlobal = true;
            // Assigned, not added: with several global entries the last one stands.
            l.global = q;
            continue;
        }
        const qint64 id = ProductsParse::integer(shop);
        // A shop id below 1 can't be a location, because 0 stands for the global stock throughout
        // the sheet. Such an entry is dropped and doesn't count as a shop.
        if (id < 1) continue;
        anyShop = true;
        bool replaced = false;
        // Keeps one entry per shop. Shop 4 listed with 2 and then with 5 ends up once in the list,
        // with 5.
        for (auto& s : l.shops)
            if (s.first == id) {
                s.second = q;
                replaced = true;
            }
        if (!replaced) l.shops << qMakePair(id, q);
    }
    if (!anyShop) l.hasGlobal = true; // no shop at all: held in the global stock
    return l;
}

// None means the product has no entry for that shop, which differs from an entry with quantity 0:
// the latter still makes the shop a possible source.
std::optional<double> StockTransferLocations::at(qint64 shopId) const {
    for (const auto& s : shops)
        if (s.first == shopId) return s.second;
    return std::nullopt;
}

// Global comes first as id 0, then the shops in the order of the breakdown. allowedSources() keeps
// this order, and sync() falls back on its first entry, so the global stock is preferred where a
// product has it.
QList<qint64> StockTransferLocations::sourceShopIds() const {
    QList<qint64> out;
    if (hasGlobal) out << 0;
    for (const auto& s : shops) out << s.first;
    return out;
}

namespace {
// Id 0 is the global stock. A shop that isn't in the list, or has no name, is shown by the generic
// word, so the result is never empty and the field doesn't fall back to its placeholder.
QString transferShopName(const QList<QJsonObject>& shops, qint64 id) {
    if (id == 0) return QCoreApplication::translate("ProductStockTransferSheet", "Stock global / entreprise");
    for (const QJsonObject& s : shops)
        if (ProductsParse::integer(s.value(u"id")) == id) {
            const QString n = s.value(u"name").toString();
            return n.isEmpty() ? QCoreApplication::translate("ProductStockTransferSheet", "Boutique") : n;
        }
    return QCoreApplication::translate("ProductStockTransferSheet", "Boutique");
}
} // namespace

// With 3 in the global stock and 2.5 in a shop named Nord, the text is "Stock : Global (3) · Nord
// (2.5)". A shop that isn't offered, or has no name, is shown by its number instead, such as
// "Boutique #7".
QString StockTransferLocations::label(const QList<QJsonObject>& offered) const {
    QStringList parts;
    if (hasGlobal) parts << QStringLiteral("Global (%1)").arg(StockTransferRules::quantityText(global));
    for (const auto& s : shops) {
        QString name;
        for (const QJsonObject& o : offered)
            if (ProductsParse::integer(o.value(u"id")) == s.first) name = o.value(u"name").toString();
        if (name.isEmpty()) name = QCoreApplication::translate("ProductStockTransferSheet", "Boutique #%1").arg(s.first);
        parts << QStringLiteral("%1 (%2)").arg(name, StockTransferRules::quantityText(s.second));
    }
    return QCoreApplication::translate("ProductStockTransferSheet", "Stock : ") + parts.join(QStringLiteral(" · "));
}

QString StockTransferRules::quantityText(double q) {
    if (std::fabs(q - std::round(q)) < 1e-9) return QString::number(qint64(std::llround(q)));
    return QString::number(q, 'g', 12);
}

// The sources that every line has in common and that the user is offered, 0 being the global
// stock. With one product held in 0 and 4 and another held only in 4, the result is just 4.
// Without lines there is nothing to restrict it, so global and all valid shops are returned.
QList<qint64> StockTransferRules::allowedSources(const QList<StockTransferLine>& lines, const QList<QJsonObject>& shops) {
    QList<qint64> offered{0};
    for (const QJsonObject& s : shops)
        if (const qint64 id = ProductsParse::integer(s.value(u"id")); id >= 1) offered << id;
    if (lines.isEmpty()) return offered;
    QList<qint64> out;
    // The first line's locations are enough as candidates, since a source missing there can't be
    // common to all lines.
    for (qint64 id : lines.first().locations.sourceShopIds()) {
        // Only a shop the user may give stock from is a source; the backend refuses the others.
        if (!offered.contains(id)) continue;
        bool everywhere = true;
        for (const StockTransferLine& l : lines) everywhere = everywhere && l.locations.sourceShopIds().contains(id);
        if (everywhere) out << id;
    }
    return out;
}

// Shops with a valid id, each once, without the source. For source 3 and shops 3, 5, 7, 5 the
// result is 5, 7; for source 0 no shop is left out. The global stock is never a destination.
QList<qint64> StockTransferRules::allowedDestinations(qint64 source, const QList<QJsonObject>& shops) {
    QList<qint64> out;
    for (const QJsonObject& s : shops) {
        const qint64 id = ProductsParse::integer(s.value(u"id"));
        if (id >= 1 && !(source >= 1 && id == source) && !out.contains(id)) out << id;
    }
    return out;
}

// Merges lines of the same product. Product 8 with 2, product 3 with 1 and product 8 with 1.5 give
// 3.5 of product 8, then 1 of product 3. A quantity of 0 stays in, because it attaches the product
// to the shop without moving stock.
QList<QJsonObject> StockTransferRules::payload(const QList<StockTransferLine>& lines) {
    // A QHash has no order of its own, so this list keeps the products in the order they first
    // appear.
    QList<qint64> order;
    QHash<qint64, double> sums;
    for (const StockTransferLine& l : lines) {
        if (!sums.contains(l.productId)) order << l.productId;
        sums[l.productId] += l.quantity;
    }
    QList<QJsonObject> out;
    for (qint64 id : order) out << QJsonObject{{"product_id", id}, {"quantity", sums.value(id)}};
    return out;
}

// Returns the first problem found, or none when the assignment may be sent. The source is tested
// before the quantities, as the available stock only has a meaning for a source that every line
// shares.
std::optional<QString> StockTransferRules::check(qint64 source, qint64 destination, const QList<StockTransferLine>& lines,
                                                 const QList<QJsonObject>& shops) {
    if (destination < 1) return QCoreApplication::translate("ProductStockTransferSheet", "Choisissez la boutique destination");
    if (lines.isEmpty()) return QCoreApplication::translate("ProductStockTransferSheet", "Ajoutez au moins un produit");
    if (!allowedSources(lines, shops).contains(source)) return QCoreApplication::translate("ProductStockTransferSheet", "Source invalide pour un ou plusieurs produits");
    for (const StockTransferLine& l : lines) {
        // Nothing is moved for such a line, so it needs no stock at the source.
        if (l.quantity <= 0) continue;
        const double available = source == 0 ? l.locations.global : l.locations.at(source).value_or(0);
        // The small margin absorbs rounding in decimal quantities: with 3 available, 3.00005
        // passes and 3.001 is refused.
        if (l.quantity > available + 0.0001)
            return QCoreApplication::translate("ProductStockTransferSheet", "Stock insuffisant pour « %1 » (dispo. %2)").arg(l.name, quantityText(available));
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- the sheet

namespace {

// A labelled box that looks like a select field but opens nothing itself: a tap runs the callback,
// and the sheet later writes the choice back with setValue().
class TransferShopField : public CorvantaTapBox {
public:
    TransferShopField(const QString& label, const QString& placeholder, bool required, std::function<void()> onTap)
        : placeholder_(placeholder), required_(required) {
        label_ = new CorvantaText(label, CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::textMuted));
        value_ = new CorvantaText({}, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
        value_->setMaxLines(1);
        box_ = new CorvantaBox;
        box_->setLayout(rowLayout({corvantaIcon(LucideIcons::store, 18, CorvantaRole::color(CorvantaRole::accent)), layoutSpace(10),
                                   layoutItem(value_, 1), corvantaIcon(LucideIcons::chevronDown, 16, CorvantaRole::color(CorvantaRole::textSubtle))},
                                  0, {12, 12, 12, 12}));
        setLayout(columnLayout({label_, layoutSpace(6), box_}));
        // enabled_ is tested here as well, so a click that still arrives on a disabled field does
        // nothing.
        connect(this, &CorvantaTapBox::clicked, this, [this, onTap = std::move(onTap)] {
            if (enabled_ && onTap) onTap();
        });
        // Shows the placeholder and the right border from the start, before the sheet sets a
        // value.
        setValue({});
    }
    // An empty text means no choice: the placeholder appears in a paler colour, and a required
    // field gets a red border.
    void setValue(const QString& v) {
        value_->setText(v.isEmpty() ? placeholder_ : v);
        value_->setColor(v.isEmpty() ? CorvantaRole::color(CorvantaRole::textSubtle) : CorvantaRole::color(CorvantaRole::textPrimary));
        const bool red = required_ && v.isEmpty();
        box_->setDecoration(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(red ? corvantaAlpha(CorvantaPalette::red500, 0.4)
                                                                                      : CorvantaPalette::color(CorvantaPalette::slate200),
                                                                                  1.2));
        // Exposes the red state as a property, so it can be read without looking at the border.
        setProperty("requiredEmpty", red);
    }
    void setFieldEnabled(bool e) {
        enabled_ = e;
        setTapEnabled(e);
    }
    QString shown() const { return value_->text(); }

private:
    QString placeholder_;
    bool required_;
    bool enabled_ = true;
    CorvantaText* label_;
    CorvantaText* value_;
    CorvantaBox* box_;
};

// A square button with an icon and a progress ring, of which one is visible at a time. The ring is
// hidden at first, matching busy_ being false.
class TransferIconButton : public CorvantaTapBox {
public:
    TransferIconButton(char32_t icon, const QString& tooltip, std::function<void()> onTap)
        : CorvantaTapBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::accent), 14)) {
        setFixedSize(48, 48);
        setToolTip(tooltip);
        icon_ = corvantaIcon(icon, 22, CorvantaPalette::color(CorvantaPalette::white));
        ring_ = new CorvantaProgressRing(20, 2, CorvantaPalette::color(CorvantaPalette::white));
        ring_->hide();
        setLayout(columnLayout({layoutItem(icon_, 0, Qt::AlignCenter), layoutItem(ring_, 0, Qt::AlignCenter)}));
        connect(this, &CorvantaTapBox::clicked, this, [this, onTap = std::move(onTap)] {
            if (!busy_ && onTap) onTap();
        });
    }
    // Swaps the icon for the ring and blocks taps until it is called again with false, so each
    // path that turns it on must also turn it off.
    void setBusy(bool b) {
        busy_ = b;
        icon_->setVisible(!b);
        ring_->setVisible(b);
        setTapEnabled(!b);
    }

private:
    bool busy_ = false;
    QWidget* icon_;
    CorvantaProgressRing* ring_;
};

// The body of the sheet. Its state is the lines, the two chosen ids and the two flags; the widgets
// are only a picture of it, drawn by refresh(). Methods that change the state therefore end in
// refresh(), directly or through sync() or setBusy().
class TransferSheetContent : public QWidget {
public:
    TransferSheetContent(CorvantaModalRoute* route, QList<QJsonObject> shops) : route_(route), shops_(std::move(shops)) {
        setObjectName(QStringLiteral("transferSheet"));
        auto* title = new CorvantaText(QCoreApplication::translate("ProductStockTransferSheet", "Transfert & affectation"), CorvantaType::font(TypeStyle::title2),
                                       CorvantaRole::color(CorvantaRole::textPrimary));
        auto* subtitle = new CorvantaText(QCoreApplication::translate("ProductStockTransferSheet", "Qté 0 = rattacher sans mouvement de stock"), CorvantaType::font(TypeStyle::caption),
                                          CorvantaRole::color(CorvantaRole::textMuted));
        count_ = new CorvantaText({}, CorvantaType::font(TypeStyle::label), CorvantaRole::color(CorvantaRole::accent));
        count_->setObjectName(QStringLiteral("transferCount"));
        auto* close = corvantaCloseButton();
        close->setObjectName(QStringLiteral("transferClose"));
        // The sheet stays open while an assignment is on its way, since its answer still has to be
        // shown here.
        connect(close, &QAbstractButton::clicked, this, [this] {
            if (!submitting_) route_->closeWithoutValue();
        });

        source_ = new TransferShopField(QCoreApplication::translate("ProductStockTransferSheet", "Source (optionnel)"), QCoreApplication::translate("ProductStockTransferSheet", "Choisir une source"), false, [this] { pickSource(); });
        source_->setObjectName(QStringLiteral("transferSource"));
        dest_ = new TransferShopField(QCoreApplication::translate("ProductStockTransferSheet", "Boutique destination *"), QCoreApplication::translate("ProductStockTransferSheet", "Sélectionner la boutique"), true,
                                      [this] { pickDestination(); });
        dest_->setObjectName(QStringLiteral("transferDestination"));
        summary_ = new CorvantaText({}, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::accent));
        summary_->setObjectName(QStringLiteral("transferSummary"));

        search_ = new QLineEdit;
        search_->setObjectName(QStringLiteral("transferSearch"));
        search_->setPlaceholderText(QCoreApplication::translate("ProductStockTransferSheet", "Nom, SKU, code-barres…"));
        search_->setStyleSheet(CorvantaStyle::searchField());
        // A keyboard-wedge scanner types the code and Enter: it is searched like a typed text.
        connect(search_, &QLineEdit::returnPressed, this, [this] { searchProducts(); });
        scan_ = new TransferIconButton(LucideIcons::scanBarcode, QStringLiteral("Scanner"), [this] { scanProduct(); });
        scan_->setObjectName(QStringLiteral("transferScan"));
        add_ = new TransferIconButton(LucideIcons::plus, QCoreApplication::translate("ProductStockTransferSheet", "Ajouter"), [this] { searchProducts(); });
        add_->setObjectName(QStringLiteral("transferAdd"));

        linesHost_ = new QWidget;
        linesHost_->setObjectName(QStringLiteral("transferLines"));
        linesColumn_ = new QVBoxLayout(linesHost_);
        linesColumn_->setContentsMargins(0, 0, 0, 0);
        linesColumn_->setSpacing(CorvantaSpace::sm);
        note_ = new QPlainTextEdit;
        // Tab moves on to the next field instead of writing a tab character into the note.
        note_->setTabChangesFocus(true);
        note_->setObjectName(QStringLiteral("transferNote"));
        note_->setPlaceholderText(QCoreApplication::translate("ProductStockTransferSheet", "Commentaire interne…"));
        note_->setFixedHeight(64);
        error_ = new CorvantaText({}, CorvantaType::font(TypeStyle::body), CorvantaRole::color(CorvantaRole::statusDangerFg));
        error_->setObjectName(QStringLiteral("transferError"));
        errorBox_ = new CorvantaBox(CorvantaDecoration::filled(CorvantaRole::color(CorvantaRole::statusDangerBg), 12));
        errorBox_->setLayout(columnLayout({error_}, 0, {12, 10, 12, 10}));
        errorBox_->hide();
        submit_ = new CorvantaButton(QCoreApplication::translate("ProductStockTransferSheet", "Valider l'affectation"), CorvantaButton::Look::filled,
                                     CorvantaRole::color(CorvantaRole::accent));
        submit_->setObjectName(QStringLiteral("transferSubmit"));
        submit_->setMetrics(54, 14, CorvantaFontSize::headline);
        connect(submit_, &QPushButton::clicked, this, [this] { submit(); });

        auto* body = new QWidget;
        auto* col = new QVBoxLayout(body);
        col->setContentsMargins(CorvantaSpace::lgPlus, 0, CorvantaSpace::lgPlus, CorvantaSpace::lgPlus);
        col->setSpacing(CorvantaSpace::md);
        col->addWidget(source_);
        col->addWidget(dest_);
        col->addWidget(summary_);
        col->addWidget(new CorvantaText(QCoreApplication::translate("ProductStockTransferSheet", "Ajouter des produits"), CorvantaType::font(TypeStyle::bodyStrong),
                                        CorvantaRole::color(CorvantaRole::textPrimary)));
        col->addLayout(rowLayout({layoutItem(search_, 1), scan_, add_}, 8));
        col->addWidget(linesHost_);
        col->addWidget(new CorvantaText(QCoreApplication::translate("ProductStockTransferSheet", "Note (optionnel)"), CorvantaType::font(TypeStyle::label),
                                        CorvantaRole::color(CorvantaRole::textMuted)));
        col->addWidget(note_);
        col->addWidget(errorBox_);
        col->addWidget(submit_);
        auto* scroll = new QScrollArea;
        scroll->setWidget(body);
        // The body follows the width of the sheet, which suits the horizontal scroll bar being
        // switched off.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, CorvantaSpace::lg, 0, 0);
        outer->addLayout(rowLayout({layoutItem(layoutHost(columnLayout({title, subtitle})), 1), count_, layoutSpace(8), close}, 0,
                                   {20, 0, 16, 8}));
        // Only the body scrolls; the title, the count and the close button stay in view above it.
        outer->addWidget(scroll, 1);
        setMinimumHeight(560);
        // Must stay at the end, because refresh() writes to both fields, the count, the summary,
        // the search field, the submit button and the column of lines.
        refresh();
    }

    // Adds the starting products in sequence. Each step hands itself to addProduct() as the
    // follow-up, so a product whose details must be fetched holds back the next one and the lines
    // keep the order given.
    void start(const QList<QJsonObject>& products) {
        // The given products first, one after the other; then the only shop becomes the destination.
        auto queue = std::make_shared<QList<QJsonObject>>(products);
        auto next = std::make_shared<std::function<void()>>();
        QPointer<TransferSheetContent> self(this);
        *next = [self, queue, next] {
            // The sheet may have been closed while a product's details were being fetched.
            if (!self) return;
            if (queue->isEmpty()) {
                // Matters above all when no line was added, since sync() has then not picked a
                // destination. With no products and shop 9 as the only shop, the source is 0 and
                // the destination becomes 9. If shop 9 is itself the source, it isn't allowed and
                // stays unset.
                if (self->shops_.size() == 1 && self->dest_id_ < 1) {
                    const qint64 only = ProductsParse::integer(self->shops_.first().value(u"id"));
                    if (StockTransferRules::allowedDestinations(self->source_id_, self->shops_).contains(only)) self->dest_id_ = only;
                }
                self->refresh();
                return;
            }
            const QJsonObject p = queue->takeFirst();
            // Added silently: a product given twice is skipped without a message.
            self->addProduct(p, true, [next] { (*next)(); });
        };
        (*next)();
    }

private:
    // An empty text hides the whole box, which is how callers clear an earlier message.
    void setError(const QString& e) {
        error_->setText(e);
        errorBox_->setVisible(!e.isEmpty());
    }
    // Marks a product search or code lookup as running. Both icon buttons show their ring, and
    // refresh() disables the search field and the submit button.
    void setBusy(bool b) {
        busy_ = b;
        scan_->setBusy(b);
        add_->setBusy(b);
        refresh();
    }

    // Turns a product record into a line, fetching the details when the record lacks its stock or
    // its image. `then` runs once the product is added or skipped, so a chain of additions goes on
    // past a bad or duplicate record; it doesn't run if the sheet has gone meanwhile.
    void addProduct(const QJsonObject& map, bool silent, std::function<void()> then = {}) {
        // A record may carry both keys; "product_id" wins, because "id" may then belong to
        // something other than the product.
        const qint64 id = ProductsParse::id(map.contains(u"product_id") ? map.value(u"product_id") : map.value(u"id"));
        const auto finish = [then] {
            if (then) then();
        };
        if (id < 1) return finish();
        // Keeps one line per product. The quantity fields, the remove buttons and their object
        // names all find a line by its product id.
        for (const StockTransferLine& l : lines_)
            if (l.productId == id) {
                if (!silent) CorvantaSnackBar::show(this, QCoreApplication::translate("ProductStockTransferSheet", "Produit déjà dans la liste"));
                return finish();
            }
        StockTransferLine line;
        line.productId = id;
        line.name = map.value(u"name").toString();
        if (line.name.isEmpty()) line.name = QCoreApplication::translate("ProductStockTransferSheet", "Produit #%1").arg(id);
        line.sku = map.value(u"sku").toString();
        line.imageUrl = map.value(u"primary_image_url").toString();
        line.quantity = ProductsParse::decimal(map.value(u"quantity"));
        const QJsonValue own = map.value(u"stock_by_shop");
        // An empty array tells nothing about where the stock is, so it counts as missing and the
        // details are fetched.
        const bool ownBreakdown = own.isArray() && !own.toArray().isEmpty();
        if (ownBreakdown && !line.imageUrl.isEmpty()) {
            line.locations = StockTransferLocations::fromBreakdown(own);
            append(line);
            return finish();
        }
        QPointer<TransferSheetContent> self(this);
        // The half-filled line travels into the callback and is completed there, which is why the
        // lambda is mutable.
        ProductsApi::fetchProductDetailRaw(id, this, [self, line, own, ownBreakdown, finish](std::optional<QJsonObject> detail) mutable {
            if (!self) return;
            const QJsonObject p = detail ? detail->value(u"product").toObject() : QJsonObject();
            const QJsonValue theirs = p.value(u"stock_by_shop");
            // The record's own breakdown goes first, then the fetched one. If neither has entries,
            // or the request failed, the empty array makes the global stock the line's only
            // source.
            line.locations = StockTransferLocations::fromBreakdown(ownBreakdown ? own
                                                                                : (theirs.isArray() && !theirs.toArray().isEmpty() ? theirs : QJsonValue(QJsonArray{})));
            if (line.imageUrl.isEmpty()) line.imageUrl = p.value(u"primary_image_url").toString();
            // A second answer for the same product (two searches at once) adds nothing.
            for (const StockTransferLine& l : self->lines_)
                if (l.productId == line.productId) return finish();
            self->append(line);
            finish();
        });
    }

    // A new line can remove sources that were possible until now, so the choices are settled again
    // through sync().
    void append(const StockTransferLine& line) {
        lines_ << line;
        setError({});
        sync();
    }

    // Repairs the source and the destination after a change of lines or source, then redraws. The
    // source goes first, since the allowed destinations depend on it.
    void sync() {
        const QList<qint64> sources = StockTransferRules::allowedSources(lines_, shops_);
        // A source that is no longer common gives way to the first common one. If the source is 0
        // and a product held only in shop 4 is added, the source becomes 4. With no common source
        // it is set to 0, which check() then refuses.
        if (!sources.contains(source_id_)) source_id_ = sources.isEmpty() ? 0 : sources.first();
        const QList<qint64> dests = StockTransferRules::allowedDestinations(source_id_, shops_);
        // A destination that is still allowed is kept, so the user's choice survives adding a
        // product. Otherwise the lowest allowed id is taken: source 3 with shops 7, 3 and 5 gives
        // 5. It stays 0 when no shop is left.
        if (!(dest_id_ >= 1 && dests.contains(dest_id_) && (source_id_ == 0 || dest_id_ != source_id_))) {
            dest_id_ = 0;
            for (qint64 d : dests)
                if (d != source_id_ && (dest_id_ == 0 || d < dest_id_)) dest_id_ = d;
        }
        refresh();
    }

    // Redraws everything from the state without changing either choice. The rows are rebuilt too,
    // so whatever was typed in them must already be stored in lines_.
    void refresh() {
        source_->setValue(transferShopName(shops_, source_id_));
        dest_->setValue(dest_id_ >= 1 ? transferShopName(shops_, dest_id_) : QString());
        // With a single shop that is also the source there is nothing to choose, and the field
        // can't be tapped.
        dest_->setFieldEnabled(!StockTransferRules::allowedDestinations(source_id_, shops_).isEmpty());
        count_->setText(lines_.isEmpty() ? QString() : QCoreApplication::translate("ProductStockTransferSheet", "%1 produit(s)").arg(lines_.size()));
        const QList<qint64> sources = StockTransferRules::allowedSources(lines_, shops_);
        summary_->setVisible(!lines_.isEmpty());
        // No shared source means these products can't be assigned together; the red text says so
        // before the user tries to submit.
        if (sources.isEmpty()) {
            summary_->setText(QCoreApplication::translate("ProductStockTransferSheet", "Aucune source commune entre les produits sélectionnés."));
            summary_->setColor(CorvantaPalette::color(CorvantaPalette::red500));
        } else {
            QStringList names;
            for (qint64 s : sources) names << transferShopName(shops_, s);
            summary_->setText(QStringLiteral("Sources possibles : ") + names.join(QStringLiteral(", ")));
            summary_->setColor(CorvantaRole::color(CorvantaRole::accent));
        }
        search_->setEnabled(!submitting_ && !busy_);
        submit_->setEnabled(!submitting_ && !busy_);
        rebuildLines();
    }

    // Throws the rows away and makes them anew from lines_, or shows a hint when there are none.
    void rebuildLines() {
        while (QLayoutItem* it = linesColumn_->takeAt(0)) {
            // Deleted later, not at once: the rebuild can be started by a click on a remove button
            // inside one of these rows, and that button must outlive its own signal. The layout
            // item is separate from its widget and can be deleted right away.
            if (it->widget()) it->widget()->deleteLater();
            delete it;
        }
        if (lines_.isEmpty()) {
            auto* hint = new CorvantaText(QCoreApplication::translate("ProductStockTransferSheet", "Scannez un code-barres ou recherchez un produit pour l'ajouter à la liste."),
                                          CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
            hint->setObjectName(QStringLiteral("transferEmpty"));
            linesColumn_->addWidget(hint);
            return;
        }
        for (const StockTransferLine& l : lines_) {
            auto* card = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::white), 14).withBorder(CorvantaRole::color(CorvantaRole::borderSubtle), 1));
            card->setObjectName(QStringLiteral("transferLine_%1").arg(l.productId));
            auto* name = new CorvantaText(l.name, CorvantaType::font(TypeStyle::bodyStrong), CorvantaRole::color(CorvantaRole::textPrimary));
            name->setMaxLines(2);
            auto* where = new CorvantaText(l.locations.label(shops_), CorvantaType::font(TypeStyle::caption),
                                           CorvantaRole::color(CorvantaRole::textMuted));
            where->setMaxLines(2);
            where->setObjectName(QStringLiteral("transferWhere_%1").arg(l.productId));
            auto* info = columnLayout({name});
            if (!l.sku.isEmpty())
                info->addWidget(new CorvantaText(l.sku, CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textSubtle)));
            info->addWidget(where);
            auto* qty = new QLineEdit(StockTransferRules::quantityText(l.quantity));
            qty->setObjectName(QStringLiteral("transferQty_%1").arg(l.productId));
            qty->setAlignment(Qt::AlignCenter);
            qty->setFixedWidth(64);
            // Accepts digits with one comma or dot, so no minus sign can be typed. An empty field
            // is accepted as well and is read as 0 below.
            qty->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^\\d*[.,]?\\d*$")), qty));
            const qint64 id = l.productId;
            // textEdited fires for the user's typing only. The handler stores the number without a
            // redraw, which would replace the field under the cursor. It looks the line up by id,
            // because a pointer into lines_ could go stale when the list changes.
            connect(qty, &QLineEdit::textEdited, this, [this, id](const QString& t) {
                bool ok = false;
                const double v = QString(t).replace(u',', u'.').toDouble(&ok);
                for (StockTransferLine& line : lines_)
                    if (line.productId == id) line.quantity = ok ? v : 0;
            });
            auto* remove = corvantaIconButton(LucideIcons::trash2, 18, CorvantaRole::color(CorvantaRole::statusDangerFg), 36,
                                              CorvantaRole::color(CorvantaRole::statusDangerBg), 10);
            remove->setObjectName(QStringLiteral("transferRemove_%1").arg(id));
            connect(remove, &QToolButton::clicked, this, [this, id] {
                // The rows stay clickable during a submission, so the removal is refused here.
                if (submitting_) return;
                lines_.erase(std::remove_if(lines_.begin(), lines_.end(), [id](const StockTransferLine& x) { return x.productId == id; }),
                             lines_.end());
                // With one product fewer, more sources may be shared, and the destination may have
                // to change with the source.
                sync();
            });
            auto* thumb = new CorvantaBox(CorvantaDecoration::filled(CorvantaPalette::color(CorvantaPalette::slate100), 12));
            thumb->setFixedSize(48, 48);
            thumb->setLayout(columnLayout({layoutItem(corvantaIcon(LucideIcons::package, 22, CorvantaRole::color(CorvantaRole::textSubtle)), 0,
                                                      Qt::AlignCenter)}));
            auto* qtyLabel = new CorvantaText(QCoreApplication::translate("ProductStockTransferSheet", "Qté"), CorvantaType::font(TypeStyle::caption), CorvantaRole::color(CorvantaRole::textMuted));
            card->setLayout(rowLayout({thumb, layoutSpace(10), layoutItem(layoutHost(info), 1), layoutSpace(8),
                                       layoutHost(columnLayout({qtyLabel, qty})), layoutSpace(6), remove},
                                      0, {10, 10, 10, 10}));
            linesColumn_->addWidget(card);
        }
    }

    // Offers the shared sources only. Each option shows the stock held there when a single product
    // is listed, else the shop's code.
    void pickSource() {
        const QList<qint64> allowed = StockTransferRules::allowedSources(lines_, shops_);
        if (allowed.isEmpty()) return setError(QCoreApplication::translate("ProductStockTransferSheet", "Aucune source commune pour ces produits"));
        QList<CorvantaSelectOption<qint64>> options;
        for (qint64 id : allowed) {
            const QString hint = qtyHint(id);
            if (id == 0)
                options << CorvantaSelectOption<qint64>{0, QCoreApplication::translate("ProductStockTransferSheet", "Stock global / entreprise"),
                                                        hint.isEmpty() ? QCoreApplication::translate("ProductStockTransferSheet", "Stock non rattaché à une boutique") : hint,
                                                        LucideIcons::globe};
            else options << CorvantaSelectOption<qint64>{id, transferShopName(shops_, id), hint.isEmpty() ? shopCode(id) : hint, LucideIcons::store};
        }
        // A source of 0 is marked as current only if the global stock is really on offer;
        // otherwise the list opens with nothing selected.
        const std::optional<qint64> current = source_id_ >= 1 ? std::optional<qint64>(source_id_)
                                                               : (allowed.contains(0) ? std::optional<qint64>(0) : std::nullopt);
        QPointer<TransferSheetContent> self(this);
        showCorvantaSelectSheet<qint64>(this, CorvantaRole::color(CorvantaRole::accent), options, current, QCoreApplication::translate("ProductStockTransferSheet", "Source du stock"),
                                        [self](std::optional<qint64> id) {
                                            // None means the list was closed without a choice,
                                            // which leaves the source as it was.
                                            if (!self || !id) return;
                                            self->source_id_ = *id;
                                            self->setError({});
                                            // sync() and not just refresh(): the new source may be
                                            // the current destination, which then has to move to
                                            // another shop.
                                            self->sync();
                                        });
    }

    // The options already leave out the source, so the two can't become the same shop here.
    void pickDestination() {
        QList<CorvantaSelectOption<qint64>> options;
        for (qint64 id : StockTransferRules::allowedDestinations(source_id_, shops_)) {
            const QString hint = qtyHint(id);
            options << CorvantaSelectOption<qint64>{id, transferShopName(shops_, id), hint.isEmpty() ? shopCode(id) : hint, LucideIcons::store};
        }
        QPointer<TransferSheetContent> self(this);
        showCorvantaSelectSheet<qint64>(this, CorvantaRole::color(CorvantaRole::accent), options,
                                        dest_id_ >= 1 ? std::optional<qint64>(dest_id_) : std::nullopt,
                                        QCoreApplication::translate("ProductStockTransferSheet", "Boutique destination"), [self](std::optional<qint64> id) {
                                            if (!self || !id || *id < 1) return;
                                            self->dest_id_ = *id;
                                            self->setError({});
                                            // The allowed sources don't depend on the destination,
                                            // so a redraw is enough.
                                            self->refresh();
                                        });
    }

    QString shopCode(qint64 id) const {
        for (const QJsonObject& s : shops_)
            if (ProductsParse::integer(s.value(u"id")) == id) return s.value(u"code").toString();
        return {};
    }
    // Stock quantities are shown for a single line only, as several products would each have their
    // own. An empty result makes the callers fall back on the shop code or, for the global stock,
    // on a general text.
    QString qtyHint(qint64 id) const {
        if (lines_.size() != 1) return {};
        const StockTransferLocations& l = lines_.first().locations;
        if (id == 0 && l.hasGlobal) return QCoreApplication::translate("ProductStockTransferSheet", "Stock global : ") + StockTransferRules::quantityText(l.global);
        if (const auto q = l.at(id)) return QCoreApplication::translate("ProductStockTransferSheet", "Stock ici : ") + StockTransferRules::quantityText(*q);
        return {};
    }

    // Searches for the typed text, from Enter or the add button. One match is added at once,
    // several are offered for a choice.
    void searchProducts() {
        // Enter can arrive while a search is still running, and a second search must not start
        // then.
        if (submitting_ || busy_) return;
        const QString text = search_->text().trimmed();
        // Blanks around the text are already removed, so " a " counts as one character and is
        // refused.
        if (text.size() < 2) return setError(QCoreApplication::translate("ProductStockTransferSheet", "Saisissez au moins 2 caractères"));
        setError({});
        setBusy(true);
        ProductsListRequest r;
        r.filters.q = text;
        r.filters.sort = QStringLiteral("name");
        r.perPage = 8;
        r.withStats = false;
        QPointer<TransferSheetContent> self(this);
        ProductsApi::fetchProductsListWithError(r, this, [self](FetchResult<ProductsListResult> result) {
            if (!self) return;
            // Released before the result is looked at, so each way out below leaves the sheet
            // usable.
            self->setBusy(false);
            const QList<QJsonObject> found = result.data ? result.data->data : QList<QJsonObject>{};
            if (found.isEmpty()) return self->setError(QCoreApplication::translate("ProductStockTransferSheet", "Aucun produit trouvé"));
            if (found.size() == 1) {
                self->search_->clear();
                self->addProduct(found.first(), false);
                return;
            }
            // Several products: the user picks the one meant, instead of adding them all.
            QList<CorvantaSelectOption<int>> options;
            // The option's value is the index into `found`, which the callback holds as its own
            // copy, so the index still fits when the user chooses.
            for (int i = 0; i < found.size(); ++i)
                options << CorvantaSelectOption<int>{i, found[i].value(u"name").toString(), found[i].value(u"sku").toString(), LucideIcons::package};
            showCorvantaSelectSheet<int>(self, CorvantaRole::color(CorvantaRole::accent), options, std::nullopt,
                                         QCoreApplication::translate("ProductStockTransferSheet", "Choisir un produit"), [self, found](std::optional<int> i) {
                                             if (!self || !i) return;
                                             self->search_->clear();
                                             self->addProduct(found.at(*i), false);
                                         });
        });
    }

    // Asks how to scan, then scans, then looks the code up. Leaving either step without an answer
    // ends the chain quietly, and the sheet is checked again after each one because both take
    // time.
    void scanProduct() {
        if (submitting_ || busy_) return;
        QPointer<TransferSheetContent> self(this);
        ScanChoiceSheet::show(this, [self](std::optional<ScanCaptureMode> mode) {
            if (!self || !mode) return;
            ScanFlow::scanWithMode(self, *mode, [self](std::optional<QString> code) {
                if (!self || !code || code->trimmed().isEmpty()) return;
                self->resolveCode(code->trimmed());
            });
        });
    }

    // Looks for the product behind a scanned code in two steps: the product list first, then the
    // barcode lookup if the list gives nothing. The list is searched with the text drawn from the
    // code, while exact comparison and lookup use the code itself.
    void resolveCode(const QString& code) {
        const QString query = ScanQueryHelper::fromScannedValue(code);
        if (query.isEmpty()) return setError(QCoreApplication::translate("ProductStockTransferSheet", "Code scanné invalide"));
        setError({});
        setBusy(true);
        ProductsListRequest r;
        r.filters.q = query;
        r.filters.sort = QStringLiteral("name");
        r.perPage = 10;
        r.withStats = false;
        QPointer<TransferSheetContent> self(this);
        ProductsApi::fetchProductsListWithError(r, this, [self, code](FetchResult<ProductsListResult> result) {
            if (!self) return;
            const QList<QJsonObject> found = result.data ? result.data->data : QList<QJsonObject>{};
            if (!found.isEmpty()) {
                // The list may hold near matches, so a product whose barcode or SKU equals the
                // code replaces the first one. If a scan finds A and B and only B carries the
                // code, B is taken; with no exact match it is A.
                QJsonObject chosen = found.first();
                for (const QJsonObject& p : found)
                    if (p.value(u"barcode").toString() == code || p.value(u"sku").toString() == code) chosen = p;
                self->setBusy(false);
                self->added(chosen);
                return;
            }
            // The sheet stays busy during this second request, so no other search can start
            // between the two.
            CodesApi::fetchBarcodeLookup(code, self, [self](FetchResult<QJsonObject> lookup) {
                if (!self) return;
                self->setBusy(false);
                // The lookup's own error text is preferred; the general message only fills in when
                // there is none.
                if (!lookup.data) return self->setError(lookup.error.value_or(QCoreApplication::translate("ProductStockTransferSheet", "Aucun produit trouvé pour ce code")));
                const QJsonObject p = lookup.data->value(u"existing_product").toObject();
                // The lookup can succeed without knowing a product of the user's, so a record
                // without an id is treated as not found.
                if (p.isEmpty() || !p.contains(u"id")) return self->setError(QCoreApplication::translate("ProductStockTransferSheet", "Aucun produit trouvé pour ce code"));
                self->added(p);
            });
        });
    }

    // Last step shared by both ways of resolving a scan. The search field is emptied, ready for
    // the next code.
    void added(const QJsonObject& p) {
        search_->clear();
        addProduct(p, false);
        const QString name = p.value(u"name").toString();
        CorvantaSnackBar::show(this, QCoreApplication::translate("ProductStockTransferSheet", "Ajouté : %1").arg(name.isEmpty() ? QCoreApplication::translate("ProductStockTransferSheet", "Produit") : name));
    }

    // Checks the choices, locks the sheet, sends the assignment and handles its answer. Nothing is
    // locked until the check has passed, so a refused attempt leaves the sheet ready for
    // correction.
    void submit() {
        if (submitting_ || busy_) return; // one assignment per press
        if (const auto problem = StockTransferRules::check(source_id_, dest_id_, lines_, shops_)) return setError(*problem);
        setError({});
        // Set before refresh(), which reads the flag to disable the search field and the submit
        // button.
        submitting_ = true;
        submit_->setBusy(true);
        route_->setCloseLocked(true);
        refresh();
        QJsonArray items;
        // The entries are built once, before sending. A quantity edited while the request is under
        // way changes its line but not what is sent.
        for (const QJsonObject& o : StockTransferRules::payload(lines_)) items.append(o);
        QPointer<TransferSheetContent> self(this);
        // An assignment sent again after a lost answer, in this sheet or a new one, moves the stock once.
        auto send = [from = source_id_, items, note = note_->toPlainText().trimmed(), to = dest_id_,
                     rx = this](MoneyWriteKey key, std::function<void(ApiActionResult)> answered) {
            // Source, destination, entries and note were copied when the lambda was made, so
            // calling it again with a key sends the same content whatever the sheet shows by then.
            WarehousesApi::assignProductsToShop(from, items, note, to, rx, std::move(answered), key);
        };
        // The target name must stay the same as the one used in open(), as both refer to the same
        // pending write.
        UnresolvedWrites::submitOn(MoneyWriteTarget::newDocument("stock-assignment"), this, send, [self](ApiActionResult r) {
            if (!self) return;
            // The flag, the button and the close lock are all released before the outcome is
            // looked at: success closes the route, and failure needs a sheet that works again.
            self->submitting_ = false;
            self->submit_->setBusy(false);
            self->route_->setCloseLocked(false);
            // The value true tells whoever opened the sheet that the assignment was saved.
            if (r.success) return self->route_->close(true);
            const QString e = r.error.value_or(QString());
            self->setError(e.isEmpty() ? QCoreApplication::translate("ProductStockTransferSheet", "Erreur lors de l'affectation") : e);
            // Runs after submitting_ is cleared, otherwise the submit button would stay disabled
            // and the user couldn't try again.
            self->refresh();
        });
    }

    CorvantaModalRoute* route_;
    // The shops on offer, as raw records. Both fields choose from them, and names and codes are
    // looked up here by id.
    QList<QJsonObject> shops_;
    // At most one line per product; addProduct() checks this before adding and again after
    // fetching details.
    QList<StockTransferLine> lines_;
    // 0 is the global stock, a real choice and not a missing one.
    qint64 source_id_ = 0;
    // Here 0 means that no shop is chosen, which check() refuses.
    qint64 dest_id_ = 0;
    // True from sending an assignment until its answer; it also blocks closing and removing lines.
    bool submitting_ = false;
    // True while a search or code lookup runs. Fetching the details of a product being added
    // doesn't set it.
    bool busy_ = false;
    TransferShopField* source_;
    TransferShopField* dest_;
    CorvantaText* summary_;
    CorvantaText* count_;
    QLineEdit* search_;
    TransferIconButton* scan_;
    TransferIconButton* add_;
    QWidget* linesHost_;
    QVBoxLayout* linesColumn_;
    QPlainTextEdit* note_;
    CorvantaText* error_;
    CorvantaBox* errorBox_;
    CorvantaButton* submit_;
};

} // namespace

// Opens the sheet with the given products already queued as lines. The result is null when there
// is no shop to choose, so a caller has to test it before use.
CorvantaModalRoute* ProductStockTransferSheet::open(QWidget* context, const QList<QJsonObject>& products, const QList<QJsonObject>& shops,
                                                    std::function<void(std::optional<bool>)> onResult) {
    if (shops.isEmpty()) {
        CorvantaSnackBar::show(context, QCoreApplication::translate("ProductStockTransferSheet", "Aucune boutique disponible"), CorvantaSnackBar::Options{4000, {}});
        // The callback gets its answer here too, so a caller waiting for one isn't left hanging
        // when no sheet opens.
        if (onResult) onResult(false);
        return nullptr;
    }
    // Closed while the assignment's outcome is unknown, the sheet answers as
    // after a saved one: the stock behind is read again.
    return Sheet::open<bool>(
        context, Sheet::Kind::form,
        [products, shops](CorvantaModalRoute* route) -> QWidget* {
            auto* content = new TransferSheetContent(route, shops);
            // Called once the content is fully built, because products that need no fetch are
            // added and drawn during this call.
            content->start(products);
            return content;
        },
        UnresolvedWrites::savedWhenUnresolved(MoneyWriteTarget::newDocument("stock-assignment"), std::move(onResult)));
}
