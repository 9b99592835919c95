#include "app/pages/pos/pos_cart_view.h"

#include "app/pages/pos/pos_screen.h"
#include "app/pages/pos/pos_screen_parts.h"

#include "app/kit/bring_into_view.h"
#include "app/kit/card_column.h"
#include "app/kit/chip.h"
#include "app/kit/empty_state.h"
#include "app/kit/image_cache.h"
#include "app/kit/kit_card.h"
#include "app/kit/load_state.h"
#include "app/kit/side_scroll.h"
#include "app/kit/step_stack.h"

#include "app/registry/prompt_routes.h"
#include "app/registry/screen_registry.h"
#include "app/pages/pos/pos_cart_extras.h"
#include "app/pages/pos/pos_checkout.h"
#include "app/pages/pos/pos_product_grid.h"
#include "app/pages/pos/pos_scan_helper.h"
#include "app/pages/pos/pos_scan_router.h"
#include "app/pages/pos/pos_wedge_input.h"
#include "app/pages/pos/pos_widgets.h"
#include "app/pages/pos/sheets/pos_quick_customer_sheet.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"
#include "core/platform/optional_module.h"
#include "services/api/api_service.h"
#include "services/pos/pos_cart_recovery.h"
#include "services/pos/pos_cart_sync_service.h"
#include "services/pos/pos_till_catalogue.h"
#include "services/printing/thermal_printer_service.h"
#include "services/products/products_format.h"
#include "services/products/products_parse.h"
#include "services/products/products_unit_helper.h"
#include "services/secure_session_storage.h"
#include "services/values/money.h"

#include <algorithm>
#include <memory>
#include <vector>
#include <QApplication>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <QCoreApplication>


using PosCheckout::invalidNumberText;
using PosScreenParts::asText;
using PosScreenParts::col;
using PosScreenParts::inputStyle;

namespace {
// What scrolls in the cart: its lines and extras. Over a colour of its own
// (the panel's, the same as behind it) it is opaque, and Qt then scrolls it
// by moving what it showed: a line added under a long cart paints that line,
// not again every line in view. Without a colour it is see-through.
class PosCartScrolled : public QWidget {
public:
    PosCartScrolled(std::optional<QColor> background, QWidget* parent) : QWidget(parent), background_(background) {
        setAttribute(Qt::WA_OpaquePaintEvent, background.has_value());
    }

protected:
    bool event(QEvent* e) override {
        const bool handled = QWidget::event(e);
        // Styling it (its style sheet makes what it holds see-through) takes the attribute off.
        if (e->type() == QEvent::Polish || e->type() == QEvent::StyleChange)
            setAttribute(Qt::WA_OpaquePaintEvent, background_.has_value());
        return handled;
    }
    void paintEvent(QPaintEvent* e) override {
        if (!background_) return;
        QPainter p(this);
        p.fillRect(e->rect(), *background_);
    }

private:
    std::optional<QColor> background_;
};
} // namespace

PosCartView::PosCartView(PosScreen* screen, bool sheet, CorvantaModalRoute* route, QWidget* parent)
    : QWidget(parent), screen_(screen), sheet_(sheet), route_(route) {
    setObjectName(sheet ? QStringLiteral("posCartSheet") : QStringLiteral("posCartPanel"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(sheet ? 16 : 16, sheet ? 6 : 16, 16, 16);
    col->setSpacing(CorvantaSpace::smPlus);
    if (sheet) col->addWidget(corvantaDragHandle(CorvantaKitMetrics::dragHandleWidth, CorvantaKitMetrics::dragHandleHeight), 0, Qt::AlignHCenter);
    auto* badge = new KitIconTile(LucideIcons::shoppingCart, CorvantaRole::color(CorvantaRole::accent),
                                  CorvantaRole::color(CorvantaRole::accentSoft), 40);
    count_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption), CorvantaColors::color(CorvantaColors::slate));
    count_->setObjectName(QStringLiteral("posCartCount"));
    clear_ = corvantaIconButton(LucideIcons::trash2, 16, ::col(CorvantaPosColors::clear), 34,
                                CorvantaColors::withOpacity(CorvantaPosColors::clear, 0.1), 10);
    clear_->setObjectName(QStringLiteral("posClearCart"));
    clear_->setToolTip(QCoreApplication::translate("PosScreen", "Vider le panier"));
    connect(clear_, &QToolButton::clicked, this, [this] { screen_->clearCart(); });
    col->addLayout(rowLayout({badge,
                              layoutItem(layoutHost(columnLayout({kitLabel(QCoreApplication::translate("PosScreen", "Panier"), corvantaTitleFont(CorvantaFontSize::figure, QFont::Bold), CorvantaColors::color(CorvantaColors::ink)), count_}, 0)), 1),
                              clear_},
                             10));
    // In place before its content is measured (and so styled) in it.
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The panel stands on its own colour; a sheet's colour is the sheet's.
    auto* inner = new PosCartScrolled(sheet ? std::nullopt : std::optional<QColor>(::col(CorvantaPosColors::panelBackground)), scroll_->viewport());
    inner->setAutoFillBackground(false);
    // Its sheet before its content: set after, it styles every field of the extras once more.
    inner->setStyleSheet(QStringLiteral("background:transparent;"));
    inner->setAttribute(Qt::WA_StaticContents); // a longer cart paints what it adds
    linesColumn_ = new QVBoxLayout(inner);
    linesColumn_->setContentsMargins(0, 0, CorvantaSpace::xs, 0);
    linesColumn_->setSpacing(CorvantaSpace::sm);
    empty_ = new KitEmptyState(QStringLiteral("posCartEmpty"), LucideIcons::shoppingCart, Tr3("PosScreen", "Panier vide"),
                               sheet ? Tr3("PosScreen", "Ajoutez des produits depuis la caisse", "Add products from the register")
                                     : Tr3());
    empty_->setContentsMargins(0, CorvantaSpace::lg, 0, CorvantaSpace::md);
    linesColumn_->addWidget(empty_);
    lines_ = new PosCartLineColumn(
        CorvantaSpace::sm,
        {[this](QWidget* parent) { return buildTile(parent); },
         [this](QWidget* tile, int line) {
             const ShownInputs& in = shown_[size_t(line)];
             static_cast<PosCartItemTile*>(tile)->showLine({in.line, in.symbol, in.priceError, in.stock, in.available, in.unit});
         },
         [](QWidget* tile, int line) {
             const QString name = line < 0 ? QString() : QStringLiteral("posCartLine%1").arg(line);
             if (tile->objectName() != name) tile->setObjectName(name);
         }},
        inner);
    linesColumn_->addWidget(lines_);
    extras_ = new PosCartExtras(screen, inputStyle(), [this] {
        // Opening or closing the extras shows the same state in every container.
        screen_->refreshCartViews();
    }, inner);
    linesColumn_->addWidget(extras_);
    linesColumn_->addStretch(1);
    scroll_->setWidget(inner);
    lines_->setScrollArea(scroll_);
    scroll_->viewport()->setAutoFillBackground(false);
    col->addWidget(scroll_, 1);
    // The customer the sale goes to (kept from the last sale too), in view over the totals.
    customer_ = kitLabel({}, corvantaBodyFont(CorvantaFontSize::label, QFont::DemiBold), CorvantaColors::color(CorvantaColors::indigo));
    customer_->setObjectName(QStringLiteral("posCartCustomer"));
    customer_->setWordWrap(true);
    customer_->hide();
    col->addWidget(customer_);
    totals_ = new PosTotalsCard;
    col->addWidget(totals_);
    if (sheet) {
        receipt_ = new CorvantaButton(QCoreApplication::translate("PosScreen", "Voir le reçu"), CorvantaButton::Look::outlined, ::col(CorvantaColors::indigo));
        receipt_->setObjectName(QStringLiteral("posViewReceipt"));
        receipt_->setLeadingIcon(LucideIcons::receipt);
        receipt_->setMetrics(42, 12, CorvantaFontSize::body);
        connect(receipt_, &QPushButton::clicked, this, [this] { screen_->openReceipt(); });
        col->addWidget(receipt_);
    }
    checkout_ = new CorvantaButton({}, CorvantaButton::Look::filled, ::col(CorvantaPosColors::pay));
    checkout_->setObjectName(QStringLiteral("posCheckout"));
    checkout_->setLeadingIcon(LucideIcons::creditCard);
    checkout_->setMetrics(52, 14, CorvantaFontSize::lead);
    PosTillKeys::showKeyInToolTip(checkout_, QCoreApplication::translate("PosScreen", "Encaisser"), PosTillKeys::pay());
    connect(checkout_, &QPushButton::clicked, this, [this] {
        QPointer<PosScreen> s(screen_);
        if (route_) route_->closeWithoutValue();
        if (s) s->openPaymentFlow();
    });
    col->addWidget(checkout_);
    if (sheet) {
        hold_ = new CorvantaButton(QCoreApplication::translate("PosScreen", "En attente"), CorvantaButton::Look::outlined, ::col(CorvantaKitColors::slateDark));
        hold_->setObjectName(QStringLiteral("posSheetHold"));
        hold_->setLeadingIcon(LucideIcons::pause);
        hold_->setMetrics(42, 12, CorvantaFontSize::body);
        PosTillKeys::showKeyInToolTip(hold_, QCoreApplication::translate("PosScreen", "Mettre la vente en attente"), PosTillKeys::hold());
        connect(hold_, &QPushButton::clicked, this, [this] { screen_->holdSale(); });
        col->addWidget(hold_);
    }
}

void PosCartView::refresh() {
    const auto& cart = screen_->till_.state.cart;
    const QString sym = screen_->currencySymbol();
    const int n = static_cast<int>(cart.size());
    count_->setText(n == 0 ? QCoreApplication::translate("PosScreen", "Aucun article")
                    : n == 1 ? QCoreApplication::translate("PosScreen", "1 article")
                             : QString::number(n) + QCoreApplication::translate("PosScreen", " articles"));
    clear_->setEnabled(n > 0);
    empty_->setVisible(n == 0);
    // A line's tile is filled again only when what it shows changed; an
    // added line fills one tile, whatever the number of lines.
    const QVector<double> left = screen_->till_.pricing.availableStockOfLines(cart);
    std::vector<ShownInputs> next;
    next.reserve(static_cast<size_t>(n));
    std::vector<PosCartLineColumn::Was> was;
    was.reserve(static_cast<size_t>(n));
    size_t j = 0;
    int changed = -1;
    std::vector<std::pair<int, int>> changedAt; // a line changed or new, and the place shown before it stood at
    for (int i = 0; i < n; ++i) {
        ShownInputs in;
        in.line = cart[i];
        // A line shown before, of the same product record, shows the same
        // step, stock and unit: they are not read out of the records again
        // (reading them for every line was most of a scan's work in a long cart).
        const ShownInputs* before = nullptr;
        for (size_t k = j; k < std::min(j + 2, shown_.size()) && !before; ++k)
            if (shown_[k].line == in.line) before = &shown_[k];
        in.productId = before ? before->productId : ProductsParse::id(in.line.value(u"product_id"));
        if (const QJsonObject* product = screen_->till_.pricing.product(in.productId)) in.product = *product;
        if (before && before->product == in.product) {
            in.step = before->step;
            in.stock = before->stock;
            in.unit = before->unit;
        } else {
            in.step = in.product.isEmpty() ? 1.0 : ProductsUnitHelper::quantityStep(in.product);
            if (in.line.value(u"track_stock").toBool()) in.stock = ProductsParse::decimal(in.line.value(u"stock"));
            const QJsonValue us = in.line.value(u"unit_symbol");
            if (!us.isUndefined() && !us.isNull()) in.unit = asText(us);
        }
        in.symbol = sym;
        if (in.stock) { // the stock left depends on the other lines of the product
            in.available = left[i];
            if (*in.available >= 999999) in.available.reset();
        }
        if (screen_->till_.priceErrors.contains(i)) in.priceError = screen_->till_.priceErrors.value(i);
        // The line shown here before, also when the line before it was removed;
        // else its tile shows the line now.
        if (j < shown_.size() && shows(int(j), in)) {
            was.push_back({int(j++), true});
        } else if (j + 1 < shown_.size() && shows(int(j + 1), in)) {
            was.push_back({int(j + 1), true});
            j += 2;
        } else {
            // The line shown at its place, if no other line keeps it, is the one that changed.
            was.push_back({-1, false});
            changedAt.push_back({i, int(j)});
            changed = i;
        }
        next.push_back(std::move(in));
    }
    // A line changed where it stands fills the tile that showed it (which
    // keeps the keyboard's focus); one inserted fills another.
    std::vector<bool> kept(shown_.size(), false);
    for (const PosCartLineColumn::Was& w : was)
        if (w.from >= 0) kept[size_t(w.from)] = true;
    for (const auto& [line, place] : changedAt)
        if (size_t(place) < shown_.size() && !kept[size_t(place)]) {
            was[size_t(line)].from = place;
            kept[size_t(place)] = true;
        }
    shown_ = std::move(next);
    lines_->setLines(was);
    lines_->setVisible(n > 0);
    // A scanned or changed line comes into view, also below a long cart:
    // the cashier sees what the scanner just did.
    if (changed >= 0) lines_->bringIntoView(changed);
    extras_->refresh();
    const std::optional<QString> customer = screen_->selectedCustomerLabel();
    customer_->setText(customer ? QCoreApplication::translate("PosScreen", "Client : %1").arg(*customer) : QString());
    customer_->setVisible(customer.has_value());
    const auto& st = screen_->till_.state;
    const auto& pr = screen_->till_.pricing;
    const PosPricing::Totals sums = pr.totals(st);
    std::optional<QString> tax;
    if (screen_->posData_ && pr.taxSettings().enabled && pr.taxSettings().showTaxOnReceipt && sums.tax > 0)
        tax = screen_->formatPrice(sums.tax);
    totals_->setValues(screen_->formatPrice(sums.subtotal), screen_->formatPrice(sums.discount),
                       screen_->formatPrice(sums.total), st.discountType != u"none", tax);
    checkout_->setText(QCoreApplication::translate("PosScreen", "Encaisser ") + screen_->formatPrice(sums.total));
    // A refused discount holds the checkout: what would be paid is not what was typed.
    checkout_->setEnabled(n > 0 && (sheet_ || screen_->registerSession_.has_value()) && !screen_->checkoutBusy_ &&
                          screen_->till_.checkoutRefusal().isEmpty());
    if (receipt_) receipt_->setVisible(screen_->lastSale_.has_value());
    if (hold_) hold_->setEnabled(n > 0 && !screen_->completing_);
}

QWidget* PosCartView::buildTile(QWidget* parent) {
    auto tile = std::make_shared<PosCartItemTile*>(nullptr);
    QPointer<PosCartView> self(this);
    const auto does = [self, tile](Act what) {
        return [self, tile, what] { if (self && *tile) self->act(*tile, what); };
    };
    PosCartItemTile::Actions a;
    a.onDecrement = does(Act::decrement);
    a.onIncrement = does(Act::increment);
    a.onRemove = does(Act::remove);
    a.onEditPrice = does(Act::editPrice);
    a.onPriceSubmitted = [self, tile](const QString& t) {
        if (!self || !*tile) return;
        const int at = self->lines_->lineOf(*tile);
        if (at >= 0) self->screen_->updateUnitPrice(at, t);
    };
    *tile = new PosCartItemTile(a, parent);
    return *tile;
}

void PosCartView::act(const PosCartItemTile* tile, Act what) {
    const int at = lines_->lineOf(tile);
    if (at < 0 || size_t(at) >= shown_.size()) return;
    const ShownInputs& in = shown_[size_t(at)];
    const double qty = ProductsParse::decimal(in.line.value(u"quantity"));
    switch (what) {
    case Act::decrement: return screen_->updateQty(at, qty - in.step);
    case Act::increment: return screen_->updateQty(at, qty + in.step);
    case Act::remove: return screen_->removeLine(at);
    case Act::editPrice: return screen_->editPrice(at);
    }
}

bool PosCartView::shows(int shownAt, const ShownInputs& in) const {
    if (!(shown_[size_t(shownAt)] == in)) return false;
    const auto* tile = static_cast<PosCartItemTile*>(lines_->tileOf(shownAt));
    return !tile || !tile->priceField()->isModified();
}
