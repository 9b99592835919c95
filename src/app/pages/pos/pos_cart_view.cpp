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
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <QCoreApplication>


using PosCheckout::invalidNumberText;
using PosScreenParts::asText;
using PosScreenParts::col;
using PosScreenParts::inputStyle;

namespace {
// A line's tile is some 200 KiB of small blocks. Freed, they stay with the
// allocator: a till that once rang up 200 lines held 40 MiB more for the rest
// of the day. Once a long cart's tiles are deleted, the pages nothing uses go
// back to the system, on a worker (the walk over the heap takes milliseconds).
constexpr int kGiveBackAfterTiles = 20;
constexpr int kGiveBackDelayMs = 100; // off the frame that showed the emptied cart
void giveBackFreedMemory() {
#if defined(__GLIBC__)
    QThreadPool::globalInstance()->start([] { malloc_trim(0); });
#endif
}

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
    giveBack_ = new QTimer(this);
    giveBack_->setSingleShot(true);
    giveBack_->setInterval(kGiveBackDelayMs);
    connect(giveBack_, &QTimer::timeout, this, [this] {
        released_->dropped = 0;
        giveBackFreedMemory();
    });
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
    lines_ = new PosCartLineColumn(CorvantaSpace::sm);
    linesColumn_->addWidget(lines_);
    extras_ = new PosCartExtras(screen, inputStyle(), [this] {
        // Opening or closing the extras shows the same state in every container.
        screen_->refreshCartViews();
    }, inner);
    linesColumn_->addWidget(extras_);
    linesColumn_->addStretch(1);
    scroll_->setWidget(inner);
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
    // A line's tile is built again only when what it shows changed; an
    // added line builds one tile, whatever the number of lines.
    const QVector<double> left = screen_->till_.pricing.availableStockOfLines(cart);
    std::vector<ShownLine> next;
    next.reserve(static_cast<size_t>(n));
    size_t j = 0;
    QWidget* built = nullptr;
    for (int i = 0; i < n; ++i) {
        ShownInputs in;
        in.line = cart[i];
        // A line shown before, of the same product record, shows the same
        // step, stock and unit: they are not read out of the records again
        // (reading them for every line was most of a scan's work in a long cart).
        const ShownInputs* was = nullptr;
        for (size_t k = j; k < std::min(j + 2, shown_.size()) && !was; ++k)
            if (shown_[k].inputs.line == in.line) was = &shown_[k].inputs;
        in.productId = was ? was->productId : ProductsParse::id(in.line.value(u"product_id"));
        if (const QJsonObject* product = screen_->till_.pricing.product(in.productId)) in.product = *product;
        if (was && was->product == in.product) {
            in.step = was->step;
            in.stock = was->stock;
            in.unit = was->unit;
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
        // The tile shown for this line before, also when the line before it was removed.
        if (j < shown_.size() && shows(shown_[j], in)) {
            next.push_back(std::move(shown_[j++]));
        } else if (j + 1 < shown_.size() && shows(shown_[j + 1], in)) {
            dropTile(shown_[j].tile);
            next.push_back(std::move(shown_[j + 1]));
            j += 2;
        } else {
            next.push_back(buildTile(std::move(in)));
            built = next.back().tile;
        }
        *next.back().index = i;
    }
    for (; j < shown_.size(); ++j) dropTile(shown_[j].tile);
    shown_ = std::move(next);
    std::vector<QWidget*> tiles;
    tiles.reserve(shown_.size());
    for (int i = 0; i < n; ++i) {
        ShownLine& shown = shown_[static_cast<size_t>(i)];
        if (shown.namedAt != i) shown.tile->setObjectName(QStringLiteral("posCartLine%1").arg(shown.namedAt = i));
        tiles.push_back(shown.tile);
    }
    lines_->setTiles(tiles);
    lines_->setVisible(n > 0);
    // A scanned or changed line comes into view, also below a long cart:
    // the cashier sees what the scanner just did.
    if (built) {
        if (built == tiles.back() && tiles.size() > 1) openRoomAtEnd(built, tiles[tiles.size() - 2]);
        kitBringIntoViewOnceLaidOut(built, scroll_);
    }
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

PosCartView::ShownLine PosCartView::buildTile(ShownInputs in) {
    ShownLine shown;
    shown.index = std::make_shared<int>(0);
    const double qty = ProductsParse::decimal(in.line.value(u"quantity"));
    const double step = in.step;
    PosCartItemTile::Actions a;
    QPointer<PosScreen> s(screen_);
    const std::shared_ptr<int> at = shown.index;
    a.onDecrement = [s, at, qty, step] { if (s) s->updateQty(*at, qty - step); };
    a.onIncrement = [s, at, qty, step] { if (s) s->updateQty(*at, qty + step); };
    a.onRemove = [s, at] { if (s) s->removeLine(*at); };
    a.onEditPrice = [s, at] { if (s) s->editPrice(*at); };
    a.onPriceSubmitted = [s, at](const QString& t) { if (s) s->updateUnitPrice(*at, t); };
    shown.tile = new PosCartItemTile(in.line, in.symbol, a, in.priceError, in.stock, in.available, in.unit);
    shown.inputs = std::move(in);
    return shown;
}
void PosCartView::openRoomAtEnd(QWidget* tile, QWidget* before) {
    // The line added at the end lies below the column's old end until the
    // layouts run; they then move the extras under it, and a view scrolled
    // after that repaints every line in it. Scrolled now, to where the line
    // will be brought into view, the view copies what it showed, and the
    // layouts paint the strip that opened at its foot.
    QWidget* inner = scroll_->widget();
    if (!inner || !inner->testAttribute(Qt::WA_OpaquePaintEvent) || !scroll_->isVisible()) return;
    // Lines added since the layouts last ran are placed where those will put them.
    if (before->geometry().bottom() >= lines_->height()) return;
    const int view = scroll_->viewport()->height();
    if (tile->height() + 2 * kitInViewMargin > view) return; // brought into view otherwise
    QScrollBar* bar = scroll_->verticalScrollBar();
    // As bringing into view does: a line wholly in view stays where it is.
    const int top = lines_->y() + tile->y(), bottom = top + tile->height();
    if (top >= bar->value() && bottom <= bar->value() + view) return;
    const int target = bottom + kitInViewMargin - view;
    if (target <= bar->value()) return;
    bar->setMaximum(std::max(bar->maximum(), target));
    bar->setValue(target);
}
bool PosCartView::shows(const ShownLine& shown, const ShownInputs& in) {
    return shown.inputs == in && !shown.tile->priceField()->isModified();
}
void PosCartView::dropTile(PosCartItemTile* tile) {
    ++released_->dropped;
    ++released_->pending;
    // The timer goes first when the view goes: its tiles' deletion then gives nothing back.
    connect(tile, &QObject::destroyed, giveBack_, [released = released_, timer = giveBack_] {
        if (--released->pending == 0 && released->dropped >= kGiveBackAfterTiles) timer->start();
    });
    tile->setObjectName(QString());
    tile->hide();
    tile->deleteLater();
}

