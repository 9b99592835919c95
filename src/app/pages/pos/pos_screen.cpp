#include "app/pages/pos/pos_screen.h"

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

namespace {

// Long enough for the till's first frames, well before a cashier rings up.
constexpr int kLoadReceiptModulesAfterMs = 400;

using PosCheckout::invalidNumberText;
QColor col(QRgb v) { return CorvantaColors::color(v); }
QString asText(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble(), 'g', 15);
    return {};
}
QString inputStyle() {
    return CorvantaStyle::themed(QStringLiteral("QLineEdit,QComboBox{background:@white;border:1px solid @slate200;border-radius:12px;padding:@space.s @space.smPlus;"
        "color:@slate900;font-size:@font.label;} QLineEdit:focus,QComboBox:focus{border:1.5px solid @indigo600;}"
        "QComboBox::drop-down{border:none;width:22px;} QCheckBox{color:@slate900;font-size:@font.label;}"));
}
// The screen whose scan action the shell holds.
QPointer<PosScreen>& scanOwner() {
    static QPointer<PosScreen> owner;
    return owner;
}
} // namespace

// ---- Cart panel (wide layout) and cart sheet (narrow layout)

class PosCartView : public QWidget {
public:
    PosCartView(PosScreen* screen, bool sheet, CorvantaModalRoute* route = nullptr)
        : screen_(screen), sheet_(sheet), route_(route) {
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
        scroll_ = new QScrollArea;
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidgetResizable(true);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* inner = new QWidget;
        inner->setAutoFillBackground(false);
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
        });
        linesColumn_->addWidget(extras_);
        linesColumn_->addStretch(1);
        scroll_->setWidget(inner);
        scroll_->viewport()->setAutoFillBackground(false);
        inner->setStyleSheet(QStringLiteral("background:transparent;"));
        col->addWidget(scroll_, 1);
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
            connect(hold_, &QPushButton::clicked, this, [this] { screen_->holdSale(); });
            col->addWidget(hold_);
        }
    }

    void refresh() {
        const auto& cart = screen_->state_.cart;
        const QString sym = screen_->currencySymbol();
        const int n = static_cast<int>(cart.size());
        count_->setText(n == 0 ? QCoreApplication::translate("PosScreen", "Aucun article")
                        : n == 1 ? QCoreApplication::translate("PosScreen", "1 article")
                                 : QString::number(n) + QCoreApplication::translate("PosScreen", " articles"));
        clear_->setEnabled(n > 0);
        empty_->setVisible(n == 0);
        // A line's tile is built again only when what it shows changed; an
        // added line builds one tile, whatever the number of lines.
        const QVector<double> left = screen_->pricing_.availableStockOfLines(cart);
        std::vector<ShownLine> next;
        next.reserve(static_cast<size_t>(n));
        size_t j = 0;
        QWidget* built = nullptr;
        for (int i = 0; i < n; ++i) {
            ShownInputs in;
            in.line = cart[i];
            const qint64 pid = ProductsParse::id(in.line.value(u"product_id"));
            const QJsonObject* product = screen_->pricing_.product(pid);
            in.step = product ? ProductsUnitHelper::quantityStep(*product) : 1.0;
            in.symbol = sym;
            if (in.line.value(u"track_stock").toBool()) {
                in.stock = ProductsParse::decimal(in.line.value(u"stock"));
                in.available = left[i];
                if (*in.available >= 999999) in.available.reset();
            }
            const QJsonValue us = in.line.value(u"unit_symbol");
            if (!us.isUndefined() && !us.isNull()) in.unit = asText(us);
            if (screen_->priceErrors_.contains(i)) in.priceError = screen_->priceErrors_.value(i);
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
        // the cashier sees what the scanner just did. Once laid out, since the
        // new tile has no place yet: the column and the scrolled page around it
        // are laid out in turns of their own, which a long cart can leave
        // behind this one, so they are finished first (else the view stopped
        // at the cart's old end, the new line half out of sight).
        if (built) {
            QTimer::singleShot(0, scroll_, [scroll = scroll_, tile = QPointer<QWidget>(built)] {
                if (!tile || !tile->isVisible()) return;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                if (tile) scroll->ensureWidgetVisible(tile, 0, CorvantaSpace::sm);
            });
        }
        extras_->refresh();
        const auto& st = screen_->state_;
        const auto& pr = screen_->pricing_;
        const PosPricing::Totals sums = pr.totals(st);
        std::optional<QString> tax;
        if (screen_->posData_ && pr.taxSettings().enabled && pr.taxSettings().showTaxOnReceipt && sums.tax > 0)
            tax = screen_->formatPrice(sums.tax);
        totals_->setValues(screen_->formatPrice(sums.subtotal), screen_->formatPrice(sums.discount),
                           screen_->formatPrice(sums.total), st.discountType != u"none", tax);
        checkout_->setText(QCoreApplication::translate("PosScreen", "Encaisser ") + screen_->formatPrice(sums.total));
        checkout_->setEnabled(n > 0 && (sheet_ || screen_->registerSession_.has_value()) && !screen_->checkoutBusy_);
        if (receipt_) receipt_->setVisible(screen_->lastSale_.has_value());
        if (hold_) hold_->setEnabled(n > 0 && !screen_->completing_);
    }

private:
    // What a line's tile shows: a tile is kept while these stay the same.
    struct ShownInputs {
        QJsonObject line;
        double step = 1;
        QString symbol;
        std::optional<double> stock, available;
        std::optional<QString> unit, priceError;
        bool operator==(const ShownInputs&) const = default;
    };
    struct ShownLine {
        ShownInputs inputs;
        PosCartItemTile* tile = nullptr;
        std::shared_ptr<int> index; // the line's place in the cart, read when tapped
        int namedAt = -1;           // the place its object name says
    };

    ShownLine buildTile(ShownInputs in) {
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
    // A price typed and not confirmed is set back by any change of the cart, as a new tile would.
    static bool shows(const ShownLine& shown, const ShownInputs& in) {
        return shown.inputs == in && !shown.tile->priceField()->isModified();
    }
    // A tile may be the one whose button is being handled: it goes once control is back in the event loop.
    void dropTile(PosCartItemTile* tile) {
        tile->setObjectName(QString());
        tile->hide();
        tile->deleteLater();
    }

    PosScreen* screen_;
    std::vector<ShownLine> shown_;
    bool sheet_;
    CorvantaModalRoute* route_;
    QLabel* count_;
    QToolButton* clear_;
    QScrollArea* scroll_;
    QVBoxLayout* linesColumn_;
    PosCartLineColumn* lines_;
    QWidget* empty_;
    PosCartExtras* extras_;
    PosTotalsCard* totals_;
    CorvantaButton* checkout_;
    CorvantaButton* receipt_ = nullptr;
    CorvantaButton* hold_ = nullptr;
};

// ---- The cart panel's shadow: a soft edge on its left, drawn from a gradient.

class PosPanelShadow : public QWidget {
public:
    static constexpr int kWidth = 18;
    explicit PosPanelShadow(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* panel = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show ||
            event->type() == QEvent::Hide) {
            setVisible(panel->isVisible());
            setGeometry(panel->x() - kWidth, panel->y(), kWidth, panel->height());
            raise();
        }
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, CorvantaPalette::withAlpha(CorvantaPalette::slate900, 0));
        g.setColorAt(1, CorvantaPalette::withAlpha(CorvantaPalette::slate900, 22));
        p.fillRect(rect(), g);
    }
};

// ---- Screen

PosScreen::PosScreen(std::optional<qint64> pendingSaleId, std::function<void()> onPendingSaleHandled, QWidget* parent)
    : QWidget(parent), onPendingSaleHandled_(std::move(onPendingSaleHandled)) {
    setObjectName(QStringLiteral("posScreen"));
    if (pendingSaleId && *pendingSaleId > 0) pendingSaleId_ = pendingSaleId;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, col(CorvantaColors::pageBackground));
    setPalette(pal);
    // Measured by the page shown: the content, built while the load state is
    // up, must not stretch the window past a small screen.
    stack_ = new KitShownPageLayout(this);
    loadState_ = new LoadStateView(QStringLiteral("pos"));
    connect(loadState_, &LoadStateView::retryRequested, this, [this] { load(); });
    stack_->addWidget(loadState_);
    buildContent();

    // The shell's scan button runs this screen's scan. It replaces the action
    // of an older point-of-sale screen, never one another part installed.
    if (!ScreenRegistry::has(Routes::posScan) || scanOwner()) {
        scanOwner() = this;
        QPointer<PosScreen> self(this);
        ScreenRegistry::route(Routes::posScan, ScreenRegistry::Handler<NoArg>([self](QWidget*, const NoArg&, RouteDone done) {
                                  if (self) self->runPosScan();
                                  if (done) done(std::nullopt);
                              }));
    }
    // The live cart holding this till's last change is noted with the kept cart.
    PosCartSyncService::instance().setPushedHandler(this, [this](qint64 session, qint64 version) {
        if (session != sessionId()) return;
        noteLiveCart(session, version);
        persistCart(true);
    });
    QTimer::singleShot(0, this, [this] { load(); });
}

PosScreen::~PosScreen() {
    // What changed here (a customer created at the till) stays with the kept catalogue.
    if (posData_) PosTillCatalogue::update(PosTillCatalogue::keyFor(catalogueShop_), *posData_);
    PosCartSyncService::instance().stop();
    PosCartSyncService::instance().setHeld(false);
    // A newer point-of-sale screen keeps its own scan action.
    if (scanOwner() == this) {
        ScreenRegistry::unroute(Routes::posScan);
        scanOwner() = nullptr;
    }
}

void PosScreen::buildContent() {
    content_ = new QWidget;
    auto* row = new QHBoxLayout(content_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new QWidget;
    auto* leftCol = new QVBoxLayout(left);
    leftCol->setContentsMargins(0, 0, 0, 0);
    leftCol->setSpacing(0);
    productArea_ = new QWidget;
    productColumn_ = new QVBoxLayout(productArea_);
    productColumn_->setSpacing(CorvantaSpace::md);
    header_ = new PosHeader([this] { openRegisterDialog(); }, [this] { closeRegisterDialog(); });
    const bool printers = ApiService::instance().hasPermission(QStringLiteral("hardware.printer"));
    std::function<void()> thermal, a4;
    if (printers && PosSheetCalls::thermalPrinterSettings()) thermal = [this] { PosSheetCalls::thermalPrinterSettings()(this); };
    if (printers && PosSheetCalls::a4PrinterSettings()) a4 = [this] { PosSheetCalls::a4PrinterSettings()(this); };
    quick_ = new PosQuickActions([this] { holdSale(); }, [this] { showPendingSales(); }, [this] { askNewSale(); }, thermal, a4);
    search_ = new PosSearchField;
    // Typed keys filter at once; a scanner's burst is handed over whole at its Enter.
    wedge_ = new PosWedgeInput(search_->edit());
    search_->onChanged = [this](const QString& t) {
        searchQuery_ = t;
        if (!wedge_->inBurst() && !quietText_) applyFilter();
    };
    wedge_->onTyped = [this] { applySearch(search_->edit()->text()); };
    wedge_->onScanned = [this](const QString& code) { scanned(code); };
    // A scan typed into any other field of the till or its sheets comes here too.
    router_ = new PosScanRouter(this, search_->edit());
    router_->listening = [this] { return stack_->currentWidget() == content_; };
    router_->scansEnabled = [this] { return hidScanEnabled(); };
    router_->takesStrayKey = [this] { return takeStrayKey(); };
    router_->onScanned = [this](const QString& code) { scanned(code); };
    // The success sheet of the last sale goes with Escape, also while the cursor stayed in the till.
    router_->onEscape = [this] {
        const QList<CorvantaModalRoute*> saleEnd = saleEndRoutes();
        QWidget* focus = QApplication::focusWidget();
        if (saleEnd.isEmpty() || (focus && saleEnd.last()->isAncestorOf(focus))) return false;
        saleEnd.last()->dismiss();
        return true;
    };
    search_->onSubmitted = [this](const QString& t) { submitSearch(t); };
    // The arrows go from the search to its results, and back up from the first row.
    search_->edit()->installEventFilter(this);
    search_->onScan = [this] { runPosScan(); };
    scanRow_ = new PosScanQuickRow([this] { runPosScanDirect(ScanCaptureMode::qr); },
                                   [this] { runPosScanDirect(ScanCaptureMode::barcode); });
    categoryScroll_ = new KitSideScroll;
    categoryScroll_->setObjectName(QStringLiteral("posCategories"));

    model_ = new PosProductModel(this);
    delegate_ = new PosProductDelegate(model_, this);
    model_->setAvailability([this](qint64 id) { return pricing_.availableStock(state_.cart, id); });
    grid_ = new QListView;
    grid_->setObjectName(QStringLiteral("posProductGrid"));
    grid_->setAccessibleName(QCoreApplication::translate("PosScreen", "Produits"));
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    grid_->setViewMode(QListView::IconMode);
    grid_->setMovement(QListView::Static);
    grid_->setResizeMode(QListView::Adjust);
    grid_->setUniformItemSizes(true);
    grid_->setLayoutMode(QListView::Batched);
    grid_->setBatchSize(200);
    grid_->setWrapping(true);
    grid_->setFlow(QListView::LeftToRight);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setMouseTracking(true);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grid_->verticalScrollBar()->setSingleStep(24);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // a steady width for the columns
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    grid_->viewport()->setAutoFillBackground(false);
    grid_->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    connect(&KitImageCache::instance(), &KitImageCache::ready, grid_->viewport(), [this] { grid_->viewport()->update(); });
    connect(model_, &PosProductModel::availabilityUpdated, grid_->viewport(), [this] { grid_->viewport()->update(); });
    auto tap = [this](const QModelIndex& index) {
        if (!index.isValid() || index.row() >= model_->rowCount()) return;
        if (!posData_) {
            // First rows only: the product goes to the cart once the catalogue (its prices, its stock) is in.
            if (loading_) waitingTaps_.append(model_->recordAt(index.row()).id);
            return;
        }
        const PosProductRecord& record = model_->recordAt(index.row());
        if (PosProductDelegate::isOutOfStock(record, model_->availableFor(record))) return;
        addToCart(model_->productAt(index.row()));
    };
    connect(grid_, &QListView::clicked, this, tap);
    connect(grid_, &QListView::activated, this, [this, tap](const QModelIndex& i) {
        // A click already added through clicked(); activation by the keyboard adds here.
        if (QApplication::mouseButtons() == Qt::NoButton && grid_->hasFocus()) tap(i);
    });
    gridStack_ = new QStackedWidget;
    gridStack_->addWidget(grid_);
    gridStack_->addWidget(new KitEmptyState(QStringLiteral("posEmptyProducts"), LucideIcons::package,
                                            Tr3("PosWidgets", "Aucun produit trouvé"),
                                            Tr3("PosWidgets", "Modifiez la recherche ou la catégorie")));

    productColumn_->addWidget(header_);
    // The chips scroll sideways when the printer chips make the row too long.
    auto* quickScroll = new KitSideScroll;
    quickScroll->setObjectName(QStringLiteral("posQuickActions"));
    quickScroll->setWidget(quick_);
    productColumn_->addWidget(quickScroll);
    productColumn_->addWidget(search_);
    productColumn_->addWidget(scanRow_);
    productColumn_->addWidget(categoryScroll_);
    productColumn_->addWidget(gridStack_, 1);
    leftCol->addWidget(productArea_, 1);
    cartBar_ = new PosCartBar([this] { openCartSheet(); }, [this] { openPaymentFlow(); });
    leftCol->addWidget(cartBar_);
    row->addWidget(left, 1);
    // The panel's shadow is painted beside it, not blurred again on every
    // repaint of the panel (which a scan causes).
    auto* panelBox = new CorvantaBox(CorvantaDecoration::filled(CorvantaPosColors::panelBackground, 0));
    panel_ = new PosCartView(this, false);
    panelBox->setLayout(columnLayout({layoutItem(panel_, 1)}));
    panelBox->setObjectName(QStringLiteral("posCartPanelBox"));
    row->addWidget(panelBox);
    auto* shadow = new PosPanelShadow(content_);
    panelBox->installEventFilter(shadow);
    stack_->addWidget(content_);
}

PosHardwareSettings PosScreen::hardwareSettings() const {
    if (posData_) return posData_->posHardwareSettings;
    if (const auto cached = PosApi::cachedPosHardwareSettings()) return *cached;
    return {};
}
bool PosScreen::cameraScanEnabled() const {
    const auto m = hardwareSettings().scanner.inputMode;
    return m == PosScannerInputMode::camera || m == PosScannerInputMode::both;
}
bool PosScreen::hidScanEnabled() const {
    const auto m = hardwareSettings().scanner.inputMode;
    return m == PosScannerInputMode::hid || m == PosScannerInputMode::both;
}
qint64 PosScreen::sessionId() const { return registerSession_ ? ProductsParse::id(registerSession_->value(u"id")) : 0; }
QString PosScreen::currencySymbol() const { return posData_ ? posData_->currencySymbol : QStringLiteral("€"); }
QString PosScreen::formatPrice(double value) const { return Money::text(value, Money::Style::grouped, currencySymbol()); }
int PosScreen::visibleProductCount() const { return model_->rowCount(); }
QAbstractItemView* PosScreen::productGrid() const { return grid_; }

void PosScreen::showSnack(const QString& text) {
    if (!isVisible() && !window()) return;
    CorvantaSnackBar::show(this, text);
}
void PosScreen::unavailable() {
    showSnack(QCoreApplication::translate("PosScreen", "Cette étape n'est pas encore disponible."));
}

// ---- Layout

void PosScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    applyLayout();
}

void PosScreen::applyLayout() {
    const int w = width();
    wide_ = w >= CorvantaPosMetrics::wideFrom;
    const int panelW = std::clamp(static_cast<int>(CorvantaPosMetrics::panelShare * w), CorvantaPosMetrics::panelMin,
                                  CorvantaPosMetrics::panelMax);
    const int a = wide_ ? w - panelW : w;
    if (auto* box = panel_->parentWidget()) {
        box->setVisible(wide_);
        box->setFixedWidth(panelW);
    }
    cartBar_->setVisible(!wide_);
    const int margin = a < 400 ? 12 : a < 560 ? 16 : 20;
    productColumn_->setContentsMargins(margin, margin, margin, 0);
    areaWidth_ = a;
    updateGridMetrics();
    // A short window (800x600 and its title bar) keeps the grid its height:
    // the register button on the title's line, no second row of scan
    // shortcuts (the search field's Scan stays), shorter tiles.
    const bool shortWindow = height() < CorvantaPosMetrics::compactBelowHeight && a >= 420;
    header_->setSingleLine(shortWindow);
    header_->setState(registerSession_.has_value(), a < 520 && !shortWindow);
    search_->setOptions(cameraScanEnabled(), a < 480);
    const auto sym = hardwareSettings().scanner.symbology;
    // Decided once: a row shown and hidden again in one pass resizes the grid
    // twice, which lays out every product again (on each change of the cart).
    if (cameraScanEnabled() && !shortWindow)
        scanRow_->setOptions(sym != PosScannerSymbology::barcode, sym != PosScannerSymbology::qr, a < 400);
    else
        scanRow_->setOptions(false, false, a < 400);
    cartBar_->setState(formatPrice(pricing_.total(state_)), static_cast<int>(state_.cart.size()),
                       !state_.cart.isEmpty() && registerSession_.has_value(), w < 400);
}

void PosScreen::updateGridMetrics() {
    const int a = areaWidth_;
    const int cols = a >= 1100 ? 6 : a >= 880 ? 5 : a >= 640 ? 4 : a >= 340 ? 3 : 2;
    const double ratio = height() < CorvantaPosMetrics::compactBelowHeight ? 1.0
                         : a >= 880                                     ? 0.84
                         : a >= 640                                     ? 0.82
                         : a >= 360                                     ? 0.78
                                                                        : 0.72;
    const int spacing = a >= 480 ? 12 : 8;
    // The cells share the viewport's real width, so the columns always fit.
    const int usable = std::max(160, grid_->viewport()->width() - 1);
    const int cellW = std::max(80, usable / cols);
    const int cellH = static_cast<int>((cellW - spacing) / ratio) + spacing;
    if (grid_->gridSize() == QSize(cellW, cellH)) return;
    delegate_->setSpacing(spacing);
    delegate_->setTileSize({cellW, cellH});
    grid_->setGridSize({cellW, cellH});
}

void PosScreen::buildCategories() {
    auto* host = new QWidget;
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, CorvantaSpace::xxs, 0, CorvantaSpace::xxs);
    row->setSpacing(CorvantaSpace::sm);
    categoryChips_.clear();
    auto add = [&](const Tr3& label, std::optional<qint64> id, const QString& name) {
        auto* chip = new KitChip(label, [this, id] {
            selectedCategoryId_ = id;
            for (auto* c : categoryChips_) {
                const QVariant v = c->property("categoryId");
                c->setSelected(v.isValid() ? id && v.toLongLong() == *id : !id);
            }
            applyFilter();
        });
        chip->setObjectName(name);
        chip->setProperty("categoryId", id ? QVariant(*id) : QVariant());
        row->addWidget(chip);
        categoryChips_.append(chip);
    };
    add(Tr3("PosScreen", "Tous"), std::nullopt, QStringLiteral("posCategoryAll"));
    if (posData_)
        for (const auto& c : posData_->categories) {
            const QString name = asText(c.value(u"name"));
            const qint64 id = ProductsParse::id(c.value(u"id"));
            add(name.isEmpty() ? Tr3("PosScreen", "Catégorie") : Tr3::untranslated(name), id,
                QStringLiteral("posCategory%1").arg(id));
        }
    row->addStretch(1);
    for (auto* c : categoryChips_) {
        const QVariant v = c->property("categoryId");
        c->setSelected(v.isValid() ? selectedCategoryId_ && v.toLongLong() == *selectedCategoryId_ : !selectedCategoryId_);
    }
    categoryScroll_->setWidget(host);
}

void PosScreen::applyFilter() {
    model_->setFilter(searchQuery_, selectedCategoryId_);
    gridStack_->setCurrentIndex(model_->rowCount() > 0 ? 0 : 1);
}

void PosScreen::applySearch(const QString& text) {
    searchQuery_ = text;
    applyFilter();
}

void PosScreen::refreshAll() {
    applyLayout();
    quick_->setCanHold(!state_.cart.isEmpty() && !completing_);
    // Only the cards whose stock left moved are painted again.
    if (QVector<std::pair<qint64, double>> taken = trackedQuantities(); taken != shownTrackedQuantities_) {
        QHash<qint64, QVector<double>> before, after;
        for (const auto& [id, qty] : std::as_const(shownTrackedQuantities_)) before[id].append(qty);
        for (const auto& [id, qty] : std::as_const(taken)) after[id].append(qty);
        QSet<qint64> moved;
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (after.value(it.key()) != it.value()) moved.insert(it.key());
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (before.value(it.key()) != it.value()) moved.insert(it.key());
        shownTrackedQuantities_ = std::move(taken);
        repaintCardsOf(moved);
    }
    refreshCartViews();
    emit cartChanged();
}

void PosScreen::repaintCardsOf(const QSet<qint64>& products) {
    if (products.isEmpty()) return;
    const QRect area = grid_->viewport()->rect();
    const QSize cell = grid_->gridSize();
    if (cell.isEmpty()) return model_->availabilityChanged(); // not laid out yet: every card
    // Cards go row by row, left to right: those in view run from the top
    // left one to the bottom right one, whatever the size of the catalogue.
    const int dx = std::max(1, cell.width() / 2), dy = std::max(1, cell.height() / 2);
    int first = -1, last = -1;
    for (int y = area.top(); y <= area.bottom() && first < 0; y += dy)
        for (int x = area.left(); x <= area.right() && first < 0; x += dx)
            if (const QModelIndex i = grid_->indexAt({x, y}); i.isValid()) first = i.row();
    for (int y = area.bottom(); y >= area.top() && last < 0; y -= dy)
        for (int x = area.right(); x >= area.left() && last < 0; x -= dx)
            if (const QModelIndex i = grid_->indexAt({x, y}); i.isValid()) last = i.row();
    for (int row = first; row >= 0 && row <= last; ++row)
        if (products.contains(model_->recordAt(row).id)) grid_->update(model_->index(row));
}

QVector<std::pair<qint64, double>> PosScreen::trackedQuantities() const {
    QVector<std::pair<qint64, double>> out;
    for (const QJsonObject& line : state_.cart) {
        const qint64 pid = ProductsParse::id(line.value(u"product_id"));
        const QJsonObject* product = pricing_.product(pid);
        if (product && ProductsParse::flag(product->value(u"track_stock")))
            out.append({pid, ProductsParse::decimal(line.value(u"quantity"))});
    }
    return out;
}

void PosScreen::refreshCartViews() {
    panel_->refresh();
    for (const auto& v : sheetViews_)
        if (v) v->refresh();
}

// ---- Keyboard-wedge input from anywhere in the till's window

void PosScreen::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    router_->setActive(true);
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
    // Shown again after the back office changed stock or products: read anew.
    if (!loading_ && posData_ && PosTillCatalogue::changes() != catalogueReadAt_) refreshCatalogue();
}
void PosScreen::hideEvent(QHideEvent* e) {
    router_->setActive(false);
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    QWidget::hideEvent(e);
}

QString PosScreen::leavingWarning() const {
    QStringList parts;
    if (registerSession_)
        parts << QCoreApplication::translate("PosScreen", "La caisse est encore ouverte : fermez-la pour compter le tiroir.");
    if (!state_.cart.isEmpty()) parts << unpaidCartText();
    return parts.join(u'\n');
}

bool PosScreen::askBeforeWindowCloses() {
    const QString warning = leavingWarning();
    if (warning.isEmpty() || windowCloseConfirmed_ || CorvantaModalRoute::topmost(window())) return false;
    QPointer<PosScreen> self(this);
    CorvantaConfirmOptions o;
    o.message = warning;
    showCorvantaConfirmDialog(this, QCoreApplication::translate("PosScreen", "Quitter la caisse ?"),
                              QCoreApplication::translate("PosScreen", "Quitter"),
                              [self](std::optional<bool> yes) {
                                  if (!self || !yes || !*yes) return;
                                  self->windowCloseConfirmed_ = true;
                                  self->window()->close();
                              },
                              o);
    return true;
}

bool PosScreen::eventFilter(QObject* watched, QEvent* event) {
    // Closing the program with the register open or a cart not paid says so first.
    if (watched == watchedWindow_ && event->type() == QEvent::Close && isVisible() && askBeforeWindowCloses()) {
        event->ignore();
        return true;
    }
    if (watched == grid_->viewport() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, this, [this] { updateGridMetrics(); });
    if (event->type() == QEvent::KeyPress && (watched == search_->edit() || watched == grid_)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == search_->edit() && key == Qt::Key_Down && model_->rowCount() > 0) {
            grid_->setFocus(Qt::TabFocusReason);
            grid_->setCurrentIndex(model_->index(0));
            return true;
        }
        if (watched == grid_ && key == Qt::Key_Up && grid_->currentIndex().isValid() &&
            grid_->visualRect(grid_->currentIndex()).top() <= grid_->visualRect(model_->index(0)).top()) {
            search_->edit()->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---- Start-up

void PosScreen::load() {
    const quint64 gen = ++loadGeneration_;
    loading_ = true;
    loadError_ = false;
    loadState_->showLoading();
    stack_->setCurrentWidget(loadState_);
    // While the catalogue is on its way: its first frame then only draws.
    QTimer::singleShot(0, this, [] { PosProductDelegate::prepareGlyphs(); });
    QPointer<PosScreen> self(this);
    PosTillCatalogue::watchWrites();
    if (!catalogueListening_) {
        catalogueListening_ = true;
        // A return or a receipt written while the till stays on screen (a sheet over it): read anew, once per burst.
        PosTillCatalogue::onChange(this, [this] {
            if (catalogueRefreshQueued_ || !isVisible()) return;
            catalogueRefreshQueued_ = true;
            QTimer::singleShot(300, this, [this] {
                catalogueRefreshQueued_ = false;
                if (isVisible() && PosTillCatalogue::changes() != catalogueReadAt_) refreshCatalogue();
            });
        });
    }
    PosApi::fetchPosSession(std::nullopt, this, [this, gen](std::optional<QJsonObject> session) {
        if (gen != loadGeneration_) return;
        const qint64 shop = session ? ProductsParse::id(session->value(u"shop_id")) : 0;
        const QString key = PosTillCatalogue::keyFor(shop);
        if (const auto kept = PosTillCatalogue::current(key)) {
            catalogueShop_ = shop;
            catalogueReadAt_ = PosTillCatalogue::changes();
            applyLoadedData(*kept, session);
            afterDataLoaded(gen);
            return;
        }
        // Another shop's or user's catalogue, or one the back office changed,
        // is never shown again: it goes now, not once the new one is in, so
        // the two are not held at once.
        PosTillCatalogue::forget();
        const quint64 askedAt = PosTillCatalogue::changes();
        PosApi::fetchPosData(shop >= 1 ? std::optional<qint64>(shop) : std::nullopt, this,
                             [this, gen, session, shop, key, askedAt](std::optional<PosData> data) {
                                 if (gen != loadGeneration_) return;
                                 if (!data) {
                                     loading_ = false;
                                     loadError_ = true;
                                     openRegisterWhenLoaded_ = false;
                                     waitingTaps_.clear();
                                     loadState_->showError(
                                         QCoreApplication::translate("PosScreen", "Impossible de charger les données POS."));
                                     stack_->setCurrentWidget(loadState_);
                                     return;
                                 }
                                 PosTillCatalogue::keep(key, *data, askedAt);
                                 catalogueShop_ = shop;
                                 catalogueReadAt_ = askedAt;
                                 applyLoadedData(*data, session);
                                 afterDataLoaded(gen);
                             },
                             [this, gen](const PosProductList& firstRows) {
                                 if (gen == loadGeneration_) showFirstRows(firstRows);
                             });
    });
}

void PosScreen::refreshCatalogue() {
    if (loading_ || !posData_) return;
    const qint64 shop = registerSession_ ? ProductsParse::id(registerSession_->value(u"shop_id")) : 0;
    const quint64 askedAt = PosTillCatalogue::changes();
    const quint64 gen = ++catalogueGeneration_;
    QPointer<PosScreen> self(this);
    PosApi::fetchPosData(shop >= 1 ? std::optional<qint64>(shop) : std::nullopt, this,
                         [self, shop, askedAt, gen](std::optional<PosData> data) {
                             // A failed read keeps the catalogue shown; the next showing asks again.
                             if (!self || !data || gen != self->catalogueGeneration_) return;
                             PosTillCatalogue::keep(PosTillCatalogue::keyFor(shop), *data, askedAt);
                             self->catalogueShop_ = shop;
                             self->catalogueReadAt_ = askedAt;
                             self->waitingCatalogue_ = std::move(data);
                             self->applyWaitingCatalogue();
                         });
}

void PosScreen::applyWaitingCatalogue() {
    // What is paid is what was priced: a catalogue read during a checkout waits for its end.
    if (!waitingCatalogue_ || checkoutBusy_ || completing_ || !posData_) return;
    PosData data = std::move(*waitingCatalogue_);
    waitingCatalogue_.reset();
    data.customers = posData_->customers;
    applyLoadedData(data, registerSession_);
}

void PosScreen::afterDataLoaded(quint64 gen) {
    // The kept cart first, then the live cart's first pull, which is weighed
    // against it (applyRemoteCart), then the sale the kept cart waited on.
    auto afterSync = [this, gen] {
        firstPullPending_ = false;
        if (gen != loadGeneration_) return;
        confirmKeptSale([this, gen] {
            if (gen != loadGeneration_) return;
            tryResumePendingFromRoute([this] { emit loaded(); });
        });
    };
    auto afterRestore = [this, gen, afterSync] {
        if (gen != loadGeneration_) return;
        firstPullPending_ = true;
        startCartSyncIfNeeded(afterSync);
    };
    if (state_.cart.isEmpty()) restoreCart(afterRestore);
    else afterRestore();
}

void PosScreen::confirmKeptSale(std::function<void()> done) {
    if (!PosCartRecovery::waitsOnSale(state_)) return done();
    // Sent before the program stopped, answer unknown: asked for before
    // anything else, the cart frozen meanwhile, so it is never sold twice.
    checkoutBusy_ = true;
    PosCartSyncService::instance().setHeld(true);
    refreshAll();
    const qint64 sid = sessionId();
    QPointer<PosScreen> self(this);
    PosCartRecovery::lookUpSale(
        state_.saleReference, sid > 0 ? std::optional<qint64>(sid) : std::nullopt, PosApi::lostAnswerLookups,
        PosApi::lostAnswerRetryMs, this, [self, done](PosApi::RecordedSaleLookup found) {
            if (!self) return;
            self->checkoutBusy_ = false;
            PosCartSyncService::instance().setHeld(false);
            if (found && *found) {
                // Recorded: the sale is done, its cart goes as after its answer.
                const QJsonObject sale = **found;
                const bool held = sale.value(u"status").toString() == u"pending";
                self->state_.resetAfterSale();
                self->priceErrors_.clear();
                if (!held) self->lastSale_ = sale;
                self->refreshAll();
                self->persistCart();
                if (const qint64 s = self->sessionId(); s > 0) PosCartSyncService::instance().clearRemoteCart(s);
                self->showSnack(held ? QCoreApplication::translate("PosScreen", "Vente mise en attente")
                                     : QCoreApplication::translate("PosScreen", "Vente %1 enregistrée")
                                           .arg(asText(sale.value(u"sale_number"))));
                // The catalogue may have been read before the sale took its stock.
                self->refreshCatalogue();
            } else {
                // Not recorded, or not known yet: the cart stays with its
                // reference, which a retry of the same cart sends again.
                self->refreshAll();
            }
            done();
        });
}

void PosScreen::forgetKeptCatalogueForTesting() { PosTillCatalogue::forget(); }

void PosScreen::applyLoadedData(const PosData& data, const std::optional<QJsonObject>& session) {
    const qint64 shop = session ? ProductsParse::id(session->value(u"shop_id")) : 0;
    posData_ = data;
    pricing_ = PosPricing(posData_->products, posData_->taxSettings, posData_->taxRates);
    registerSession_ = session;
    state_.selectedShopId = shop >= 1 ? std::optional<qint64>(shop) : std::nullopt;
    loading_ = false;
    loadError_ = false;
    model_->setProducts(posData_->products);
    delegate_->setCurrencySymbol(posData_->currencySymbol);
    buildCategories();
    applyFilter();
    stack_->showPage(content_);
    refreshAll();
    // Codes scanned while the first rows were shown, now that every product can be found.
    const QStringList waiting = std::exchange(waitingScans_, {});
    for (const QString& code : waiting) handleHidScan(code);
    for (const qint64 id : std::exchange(waitingTaps_, {}))
        if (const QJsonObject* product = pricing_.product(id)) addToCart(*product);
    if (std::exchange(openRegisterWhenLoaded_, false) && !registerSession_)
        QTimer::singleShot(0, this, [this] { if (posData_ && !registerSession_) openRegisterDialog(); });
    // The receipt's QR encoder is a module loaded on first use: loaded now, a
    // moment after the till shows, the first sale's receipt does not wait on it.
    QTimer::singleShot(kLoadReceiptModulesAfterMs, this, [] { OptionalModule::instance(OptionalModule::barcodes); });
}

void PosScreen::showFirstRows(const PosProductList& rows) {
    if (!loading_ || posData_ || rows.isEmpty()) return;
    model_->setProducts(rows);
    applyFilter();
    stack_->showPage(content_);
    applyLayout();
}

void PosScreen::restoreCart(std::function<void()> done) {
    SecureSessionStorage::instance().posCartJson(this, [this, done](std::optional<QString> text) {
        if (!text || text->isEmpty() || !posData_) return done();
        const QJsonDocument doc = QJsonDocument::fromJson(text->toUtf8());
        if (!doc.isObject()) return done();
        // A cart left by another user (a session that ended without signing
        // out) is theirs, perhaps another company's: it goes, unseen. A cart
        // kept before its user was written in, and a start that could not ask
        // who is signed in (offline), keep it.
        const QString owner = doc.object().value(u"owner").toString();
        const QString me = signedInOwner();
        if (!owner.isEmpty() && !me.isEmpty() && owner != me) {
            SecureSessionStorage::instance().clearPosCart(this, [done](bool) { done(); });
            return;
        }
        keptOwner_ = owner;
        PosCart::applyStored(state_, doc.object(), pricing_);
        adoptStoredCustomer(doc.object());
        refreshAll();
        if (state_.resumedSaleId && *state_.resumedSaleId > 0) {
            PosApi::fetchPendingSale(*state_.resumedSaleId, this, [this, done](std::optional<QJsonObject> sale) {
                if (!sale) {
                    state_.resumedSaleId.reset();
                    persistCart(false);
                }
                done();
            });
            return;
        }
        done();
    });
}

void PosScreen::tryResumePendingFromRoute(std::function<void()> done) {
    if (pendingSaleId_ && *pendingSaleId_ > 0 && posData_) {
        const qint64 id = *pendingSaleId_;
        resumeSale(id, [this, done] {
            if (onPendingSaleHandled_) onPendingSaleHandled_();
            if (done) done();
        });
        return;
    }
    if (done) done();
}

void PosScreen::setPendingSale(std::optional<qint64> id) {
    if (!id || *id <= 0 || id == pendingSaleId_) return;
    pendingSaleId_ = id;
    if (!loading_ && posData_) tryResumePendingFromRoute();
}

// ---- Storing and the live cart

void PosScreen::persistCart(bool skipRemotePush, std::function<void()> done) {
    const qint64 sid = sessionId();
    // Until the live cart answers with it, this change exists only here.
    if (!skipRemotePush && sid > 0) state_.unpushedChange = true;
    // Written at once, as every change is: only the lines that changed are written anew.
    const QString json = QString::fromUtf8(storedText_.write(state_, keptCartExtras({})));
    SecureSessionStorage::instance().savePosCartJson(json, this, [done](bool) { if (done) done(); });
    if (skipRemotePush) return;
    // The payload is built when the push leaves, once for a burst of changes.
    QPointer<PosScreen> self(this);
    if (sid > 0)
        PosCartSyncService::instance().schedulePush(
            [self] { return self ? PosCartSyncService::buildPayload(self->state_) : QJsonObject(); }, sid);
}

void PosScreen::startCartSyncIfNeeded(std::function<void()> done) {
    const qint64 sid = sessionId();
    if (sid < 1 || !posData_) {
        PosCartSyncService::instance().stop();
        if (done) done();
        return;
    }
    QPointer<PosScreen> self(this);
    PosCartSyncService::instance().start(
        [self](const QJsonObject& payload) {
            if (self) self->applyRemoteCart(payload);
        },
        sid, this, std::move(done));
}

void PosScreen::applyRemoteCart(const QJsonObject& payload) {
    if (!posData_) return;
    const qint64 sid = sessionId();
    const qint64 version = PosCartSyncService::instance().lastVersion();
    if (std::exchange(firstPullPending_, false) &&
        PosCartRecovery::choose(state_, sid, version) == PosCartRecovery::StartCart::kept) {
        // The kept cart is the newer one: the live cart follows it, pushed
        // once this pull is over (no push leaves while it is applied).
        QTimer::singleShot(0, this, [this] { persistCart(); });
        return;
    }
    PosCart::applyRemote(state_, payload, pricing_);
    noteLiveCart(sid, version);
    refreshAll();
    persistCart(true);
}

void PosScreen::noteLiveCart(qint64 session, qint64 version) {
    state_.liveSessionId = session;
    state_.liveVersion = version;
    state_.unpushedChange = false;
}

void PosScreen::updateCart(const std::function<void()>& change) {
    change();
    refreshAll();
    persistCart();
}

// ---- Cart operations

void PosScreen::addToCart(const QJsonObject& product, std::optional<double> presetQty,
                          std::optional<qint64> presetVariantId, std::function<void()> done) {
    auto finish = [done] { if (done) done(); };
    if (checkoutBusy_) {
        // What is paid must be what is posted: the cart waits for the checkout.
        showSnack(QCoreApplication::translate("PosScreen", "Encaissement en cours"));
        return finish();
    }
    if (ProductsParse::flag(product.value(u"is_recalled"))) {
        showSnack(QCoreApplication::translate("PosScreen", "Produit rappelé — vente interdite"));
        return finish();
    }
    const QJsonArray variants = product.value(u"variants").toArray();
    if (!presetVariantId && asText(product.value(u"type")) == u"variable" && !variants.isEmpty()) {
        QPointer<PosScreen> self(this);
        PosScanHelper::pickVariant(this, QCoreApplication::translate("PosScreen", "Choisir une variante"),
                                   product, currencySymbol(), [self, product, presetQty, finish](std::optional<qint64> id) {
                                       if (!self || !id || *id < 1) return finish();
                                       self->continueAdd(product, presetQty, id, finish);
                                   });
        return;
    }
    continueAdd(product, presetQty, presetVariantId, finish);
}

void PosScreen::continueAdd(const QJsonObject& product, std::optional<double> presetQty,
                            std::optional<qint64> variantId, std::function<void()> done) {
    const bool tracked = ProductsParse::flag(product.value(u"track_stock"));
    const qint64 pid = ProductsParse::id(product.value(u"id"));
    const double left = pricing_.availableStock(state_.cart, pid);
    if (tracked && left <= CorvantaPosMetrics::stockEpsilon && asText(product.value(u"type")) != u"bundle") {
        showSnack(QCoreApplication::translate("PosScreen", "Produit en rupture de stock"));
        return done();
    }
    auto withQty = [this, product, presetQty, variantId, tracked, pid, left, done](double qty) {
        const int idx = PosCart::findLine(state_.cart, pid, variantId);
        if (idx < 0) {
            if (tracked && qty > left + CorvantaPosMetrics::stockEpsilon) {
                const QString l = ProductsFormat::qty(left);
                showSnack(QCoreApplication::translate("PosScreen", "Stock insuffisant (%1 dispo)").arg(l));
                return done();
            }
            const double price = pricing_.resolveUnitPrice(product, variantId, qty, state_.isWholesale);
            state_.cart.append(PosCart::newLine(product, variantId, qty, price));
            refreshAll();
            persistCart();
            return done();
        }
        // A product sold by weight grows by what was weighed; a unit product by one.
        const double inc = presetQty ? *presetQty : qty;
        updateQty(idx, ProductsParse::decimal(state_.cart[idx].value(u"quantity")) + inc);
        done();
    };
    if (presetQty) return withQty(*presetQty);
    if (ProductsUnitHelper::productUsesDecimalQuantity(product)) {
        QPointer<PosScreen> self(this);
        promptSaleQuantity(product, [self, withQty, done](std::optional<double> q) {
            if (!self || !q || *q <= 0) return done();
            withQty(*q);
        });
        return;
    }
    withQty(1);
}

void PosScreen::promptSaleQuantity(const QJsonObject& product, std::function<void(std::optional<double>)> done) {
    auto& sheet = PosSheetCalls::quantitySheet();
    if (!sheet) {
        unavailable();
        return done(std::nullopt);
    }
    sheet(this, product, std::move(done));
}

void PosScreen::updateQty(int index, double quantity) {
    if (index < 0 || index >= state_.cart.size() || checkoutBusy_) return;
    QJsonObject line = state_.cart[index];
    const qint64 pid = ProductsParse::id(line.value(u"product_id"));
    if (quantity > CorvantaPosMetrics::stockEpsilon && line.value(u"track_stock").toBool()) {
        const double left = pricing_.availableStock(state_.cart, pid, index);
        if (left <= CorvantaPosMetrics::stockEpsilon) {
            showSnack(QCoreApplication::translate("PosScreen", "Stock insuffisant"));
            return;
        }
        if (quantity > left + CorvantaPosMetrics::stockEpsilon) quantity = left;
    }
    if (quantity > CorvantaPosMetrics::stockEpsilon) {
        line.insert(QStringLiteral("quantity"), quantity);
        if (const QJsonObject* p = pricing_.product(pid)) {
            const QJsonValue v = line.value(u"variant_id");
            const std::optional<qint64> vid = v.isNull() || v.isUndefined() ? std::nullopt
                                                                             : std::optional<qint64>(ProductsParse::id(v));
            line.insert(QStringLiteral("unit_price"), pricing_.resolveUnitPrice(*p, vid, quantity, state_.isWholesale));
        }
        state_.cart[index] = line;
    } else {
        state_.cart.removeAt(index);
    }
    refreshAll();
    persistCart();
}

void PosScreen::removeLine(int index) {
    if (index < 0 || index >= state_.cart.size() || checkoutBusy_) return;
    updateCart([&] { state_.cart.removeAt(index); });
}

void PosScreen::clearCart() {
    if (checkoutBusy_) return;
    updateCart([&] { state_.cart.clear(); });
}

void PosScreen::updateUnitPrice(int index, const QString& text) {
    if (index < 0 || index >= state_.cart.size() || checkoutBusy_) return;
    const std::optional<double> typed = PosCart::parseTypedNumber(text);
    if (!typed || *typed < 0) {
        priceErrors_.insert(index, invalidNumberText());
        refreshAll();
        return;
    }
    const double v = *typed;
    const double min = PosPricing::minAllowedPrice(state_.cart[index]);
    if (v < min) {
        priceErrors_.insert(index, QCoreApplication::translate("PosScreen", "Prix min: ") + formatPrice(min));
        refreshAll();
        return;
    }
    priceErrors_.remove(index);
    updateCart([&] { state_.cart[index].insert(QStringLiteral("unit_price"), v); });
}

// A price as an amount field shows it, in the interface language's decimal
// mark; a price finer than the cent keeps its every decimal, so that
// confirming it unchanged changes nothing.
static QString priceFieldText(double price) {
    if (std::abs(price * 100 - std::round(price * 100)) < 1e-6) return Money::number(price, Money::Style::field);
    const QChar mark = Money::number(0, Money::Style::field).at(1);
    return QString::number(price, 'g', 15).replace(u'.', mark);
}

void PosScreen::editPrice(int index) {
    if (index < 0 || index >= state_.cart.size()) return;
    const double current = state_.cart[index].value(u"unit_price").toDouble();
    auto* content = new QWidget;
    content->setStyleSheet(inputStyle());
    auto* field = new QLineEdit(priceFieldText(current));
    field->setObjectName(QStringLiteral("posEditPriceField"));
    auto* err = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), CorvantaColors::color(CorvantaColors::danger));
    err->setObjectName(QStringLiteral("posEditPriceError"));
    err->hide();
    content->setLayout(columnLayout({kitLabel(QCoreApplication::translate("PosScreen", "Prix"), corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), CorvantaColors::color(CorvantaColors::slate)), field, err}, 6));
    QPointer<PosScreen> self(this);
    const QJsonObject lineAtOpen = state_.cart[index];
    QList<CorvantaDialogAction> actions{
        {QCoreApplication::translate("PosScreen", "Annuler"), [](CorvantaModalRoute* r) { r->closeWithoutValue(); }, false, false},
        {QCoreApplication::translate("PosScreen", "Confirmer"),
         [self, field, err, index, lineAtOpen](CorvantaModalRoute* r) {
             if (!self) return r->closeWithoutValue();
             const std::optional<double> typed = PosCart::parseTypedNumber(field->text());
             if (!typed || *typed < 0) {
                 err->setText(invalidNumberText());
                 err->show();
                 return;
             }
             const double v = *typed;
             const double min = PosPricing::minAllowedPrice(lineAtOpen);
             if (v < min) {
                 err->setText(QCoreApplication::translate("PosScreen", "Prix minimum: ") + self->formatPrice(min));
                 err->show();
                 return;
             }
             if (index < self->state_.cart.size())
                 self->updateCart([&] { self->state_.cart[index].insert(QStringLiteral("unit_price"), v); });
             r->close<bool>(true);
         },
         true, false}};
    showCorvantaModernDialog<bool>(this, QCoreApplication::translate("PosScreen", "Modifier le prix"), content, actions,
                                   LucideIcons::pencil, [](std::optional<bool>) {}, 400, CorvantaDialogTone::info);
    connect(field, &QLineEdit::returnPressed, field, [content] {
        for (auto* b : content->window()->findChildren<CorvantaButton*>())
            if (b->caption() == QCoreApplication::translate("PosScreen", "Confirmer")) return b->click();
    });
}

void PosScreen::repriceCart() {
    if (!posData_) return;
    for (auto& line : state_.cart) {
        const QJsonObject* p = pricing_.product(ProductsParse::id(line.value(u"product_id")));
        if (!p) continue;
        const QJsonValue v = line.value(u"variant_id");
        const std::optional<qint64> vid = v.isNull() || v.isUndefined() ? std::nullopt : std::optional<qint64>(ProductsParse::id(v));
        line.insert(QStringLiteral("unit_price"),
                    pricing_.resolveUnitPrice(*p, vid, ProductsParse::decimal(line.value(u"quantity")), state_.isWholesale));
    }
}

// ---- Extras

void PosScreen::setCustomer(std::optional<qint64> id) { updateCart([&] { state_.selectedCustomerId = id; }); }
void PosScreen::setDiscountType(const QString& type) {
    updateCart([&] {
        state_.discountType = type.isEmpty() ? QStringLiteral("none") : type;
        discountError_.clear();
        if (state_.discountType == u"none") state_.discountValue = 0;
        // An amount kept from "fixed" that is no percentage is not taken as one.
        if (!PosCheckout::discountFits(state_.discountType, state_.discountValue)) {
            state_.discountValue = 0;
            discountError_ = PosCheckout::percentageRangeText();
        }
    });
}
void PosScreen::setDiscountValueText(const QString& t) {
    // A refused text keeps the last value and says why.
    const PosDiscountEntry entry = PosCheckout::readDiscount(state_.discountType, t);
    discountError_ = entry.error;
    if (!entry.value) return refreshCartViews();
    updateCart([&] { state_.discountValue = *entry.value; });
}
void PosScreen::setWholesale(bool on) {
    updateCart([&] {
        state_.isWholesale = on;
        repriceCart();
    });
}
void PosScreen::setPrescriptionText(const QString& t) {
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    updateCart([&] { state_.prescriptionId = ok ? std::optional<qint64>(v) : std::nullopt; });
}
void PosScreen::setPromoCodeText(const QString& t) { updateCart([&] { state_.promoCode = t.trimmed(); }); }
void PosScreen::setLoyaltyText(const QString& t) {
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    updateCart([&] { state_.loyaltyRedeemPoints = ok ? v : 0; });
}
void PosScreen::setCartExtrasExpanded(bool expanded) {
    cartExtrasExpanded_ = expanded;
    refreshCartViews();
}

std::optional<QString> PosScreen::selectedCustomerLabel() const {
    if (!state_.selectedCustomerId || *state_.selectedCustomerId <= 0 || !posData_) return std::nullopt;
    const qint64 id = *state_.selectedCustomerId;
    for (const auto& c : knownCustomers())
        if (ProductsParse::id(c.value(u"id")) == id) return posCustomerName(c);
    return posCustomerName({{QStringLiteral("id"), id}});
}

// ---- The selected customer's record, kept with the cart
// The chooser searches the backend as the cashier types: the customer chosen
// is known to this till only by that answer. Its record is kept with the
// stored cart, so that the customer still shows by name after a sale, a
// catalogue read again or a restart.

void PosScreen::rememberCustomer(const QList<QJsonObject>& customers, std::optional<qint64> id) {
    if (!id || *id <= 0) return;
    for (const auto& c : customers)
        if (ProductsParse::id(c.value(u"id")) == *id) knownCustomer_ = c;
}

QList<QJsonObject> PosScreen::knownCustomers() const {
    QList<QJsonObject> out = posData_ ? posData_->customers : QList<QJsonObject>{};
    if (!knownCustomer_) return out;
    const qint64 id = ProductsParse::id(knownCustomer_->value(u"id"));
    const bool listed = std::any_of(out.cbegin(), out.cend(), [id](const QJsonObject& c) { return ProductsParse::id(c.value(u"id")) == id; });
    if (!listed) out.append(*knownCustomer_);
    return out;
}

QString PosScreen::signedInOwner() {
    const ApiService& api = ApiService::instance();
    if (!api.enterpriseId) return {};
    return QStringLiteral("%1:%2:%3").arg(*api.enterpriseId).arg(api.employeeId).arg(api.userType.value_or(QString()));
}

QJsonObject PosScreen::keptCartExtras(QJsonObject stored) const {
    // Whose cart it is, so that no other user is ever shown it.
    if (const QString owner = signedInOwner(); !owner.isEmpty() || !keptOwner_.isEmpty())
        stored.insert(QStringLiteral("owner"), owner.isEmpty() ? keptOwner_ : owner);
    if (knownCustomer_ && state_.selectedCustomerId && ProductsParse::id(knownCustomer_->value(u"id")) == *state_.selectedCustomerId)
        stored.insert(QStringLiteral("customer"), *knownCustomer_);
    return stored;
}

void PosScreen::adoptStoredCustomer(const QJsonObject& stored) {
    const QJsonObject c = stored.value(u"customer").toObject();
    if (state_.selectedCustomerId && ProductsParse::id(c.value(u"id")) == *state_.selectedCustomerId) knownCustomer_ = c;
}

QString PosScreen::cartExtrasSummary() const {
    QStringList parts;
    if (state_.selectedCustomerId && posData_) {
        // A customer the program never loaded (a cart brought back) still counts.
        if (const auto name = selectedCustomerLabel()) parts << *name;
    }
    if (state_.discountType == u"percentage") parts << QCoreApplication::translate("PosScreen", "Remise %");
    else if (state_.discountType == u"fixed") parts << QCoreApplication::translate("PosScreen", "Remise fixe");
    if (state_.isWholesale) parts << QCoreApplication::translate("PosScreen", "Gros");
    if (!state_.promoCode.trimmed().isEmpty()) parts << QCoreApplication::translate("PosScreen", "Promo");
    if (state_.loyaltyRedeemPoints > 0) parts << QCoreApplication::translate("PosScreen", "Fidélité");
    if (state_.prescriptionId && *state_.prescriptionId > 0) parts << QCoreApplication::translate("PosScreen", "Ordonnance");
    if (parts.isEmpty())
        return QCoreApplication::translate("PosScreen", "Client, remise, promo, fidélité…");
    return parts.join(QStringLiteral(" · "));
}

// ---- New sale, hold and checkout

void PosScreen::newSale() {
    if (checkoutBusy_) return;
    state_.cart.clear();
    // A new sale is never taken for the previous one, even with the same lines.
    state_.saleReference.clear();
    state_.saleReferenceDigest.clear();
    state_.discountType = QStringLiteral("none");
    state_.discountValue = 0;
    discountError_.clear();
    state_.resumedSaleId.reset();
    state_.selectedCustomerId.reset();
    // The points to redeem belong to the customer that was just cleared.
    state_.loyaltyRedeemPoints = 0;
    refreshAll();
    persistCart();
    if (const qint64 sid = sessionId(); sid > 0) PosCartSyncService::instance().clearRemoteCart(sid);
}

void PosScreen::askNewSale() {
    if (checkoutBusy_) return;
    if (state_.cart.isEmpty()) return newSale();
    // A filled cart is emptied only once the cashier says so.
    if (CorvantaModalRoute::topmost(window())) return;
    QPointer<PosScreen> self(this);
    showCorvantaConfirmDialog(this, QCoreApplication::translate("PosScreen", "Commencer une nouvelle vente ?"),
                              QCoreApplication::translate("PosScreen", "Nouvelle vente"),
                              [self](std::optional<bool> yes) {
                                  if (self && yes && *yes) self->newSale();
                              },
                              {QCoreApplication::translate("PosScreen", "Les articles du panier seront retirés."),
                               {}, true});
}

void PosScreen::holdSale() {
    if (state_.cart.isEmpty() || checkoutBusy_) return;
    checkoutBusy_ = true;
    PosCartSyncService::instance().setHeld(true);
    refreshAll();
    QPointer<PosScreen> self(this);
    completeSale(PosCheckoutPayment{}, true, [self] {
        if (self) self->finishCheckout();
    });
}

void PosScreen::finishCheckout() {
    checkoutBusy_ = false;
    PosCartSyncService::instance().setHeld(false);
    refreshAll();
    applyWaitingCatalogue();
}

void PosScreen::openPaymentFlow() {
    if (state_.cart.isEmpty() || checkoutBusy_) return;
    if (!registerSession_) {
        showSnack(QCoreApplication::translate("PosScreen", "Ouvrez la caisse avant d'encaisser"));
        return;
    }
    auto& sheet = PosSheetCalls::paymentSheet();
    if (!sheet) return unavailable();
    // From here until the sale is posted the cart does not change: no pull is
    // applied and the cart controls refuse, so the amount paid is the amount posted.
    checkoutBusy_ = true;
    PosCartSyncService::instance().setHeld(true);
    refreshAll();
    paymentSheetOpen_ = true;
    QPointer<PosScreen> self(this);
    sheet(this, state_.selectedCustomerId.has_value(), currencySymbol(), selectedCustomerLabel(), pricing_.total(state_),
          [self](std::optional<PosCheckoutPayment> result) {
              if (!self) {
                  PosCartSyncService::instance().setHeld(false);
                  return;
              }
              self->paymentSheetOpen_ = false;
              if (!result) return self->finishCheckout();
              self->completeSale(*result, false, [self] {
                  if (self) self->finishCheckout();
              });
          });
}

void PosScreen::resolveResumedSaleIdForCheckout(std::function<void(std::optional<qint64>)> done) {
    if (!state_.resumedSaleId || *state_.resumedSaleId <= 0) return done(std::nullopt);
    const qint64 id = *state_.resumedSaleId;
    QPointer<PosScreen> self(this);
    PosApi::fetchPendingSale(id, this, [self, id, done](std::optional<QJsonObject> sale) {
        if (sale) return done(id);
        if (self) {
            self->state_.resumedSaleId.reset();
            self->persistCart();
        }
        done(std::nullopt);
    });
}

void PosScreen::completeSale(const PosCheckoutPayment& pay, bool isHold, std::function<void()> done) {
    auto finish = [done] { if (done) done(); };
    // One request at a time, and none while the payment sheet is still asking how the sale is paid.
    if (completing_ || paymentSheetOpen_ || state_.cart.isEmpty()) return finish();
    qint64 shop = state_.selectedShopId.value_or(0);
    if (!state_.selectedShopId && posData_ && !posData_->shops.isEmpty())
        shop = ProductsParse::id(posData_->shops.first().value(u"id"));
    if (!isHold && shop == 0) {
        showSnack(QCoreApplication::translate("PosScreen", "Choisissez une boutique"));
        return finish();
    }
    if (pay.isCredit && !state_.selectedCustomerId) {
        showSnack(QCoreApplication::translate("PosScreen", "Client requis pour vente à crédit"));
        return finish();
    }
    completing_ = true;
    refreshAll();
    QPointer<PosScreen> self(this);
    resolveResumedSaleIdForCheckout([self, pay, isHold, shop, finish](std::optional<qint64> resumed) {
        if (!self) return finish();
        PosCart::SaleArgs a;
        a.shopId = shop;
        if (const qint64 sid = self->sessionId(); sid > 0) a.sessionId = sid;
        a.paymentMethod = pay.paymentMethod;
        a.amountPaid = pay.amountPaid;
        a.paymentReference = isHold ? std::nullopt : pay.paymentReference;
        a.payments = pay.payments;
        a.isHold = isHold;
        a.isCredit = pay.isCredit;
        a.resumedSaleId = resumed;
        const QJsonObject payload = PosCart::salePayload(self->state_, a);
        const double cartTotal = self->pricing_.total(self->state_);
        const qint64 sessionId = self->sessionId();
        const qint64 sessionShop = self->registerSession_ ? ProductsParse::id(self->registerSession_->value(u"shop_id")) : 0;
        const PosHardwareSettings hw = self->hardwareSettings();
        const QString symbol = self->currencySymbol();
        // One reference per sale, stored with the cart before the sale leaves,
        // so that a retry, even after a restart, is recognised by the backend.
        const QString reference = self->state_.ensureSaleReference(&PosApi::newSaleReference);
        // What the sale takes from the stock shown, also when the screen closed before its answer.
        const PosSoldStock sold{self->posData_ ? self->posData_->products : PosProductList(), self->state_.cart};
        self->persistCart(true, [self, payload, reference, pay, isHold, cartTotal, sessionId, sessionShop, hw, symbol,
                                 sold, finish] {
            // The answer must reach us even when the screen closed meanwhile: a
            // recorded sale still empties the stored and live carts.
            PosApi::completeSale(payload, reference, &PosCartSyncService::instance(),
                                 [self, pay, isHold, cartTotal, sessionId, sessionShop, hw, symbol, sold,
                                  finish](QJsonObject answer) {
                if (self) self->completing_ = false;
                if (answer.contains(u"error")) {
                    if (self) {
                        if (answer.value(u"unconfirmed").toBool())
                            // Neither recorded nor refused as far as we know: the cart and its reference stay.
                            self->showSnack(QCoreApplication::translate("PosScreen", "Connexion perdue : la vente n'est pas confirmée. Réessayez, elle ne sera "
                                                "pas enregistrée deux fois."));
                        else
                            self->showSnack(PosCheckout::saleRefusalText(answer));
                        self->refreshAll();
                    }
                    return finish();
                }
                // The sale is recorded: the cart is emptied and stored at once, so
                // that no later failure or restart can post it a second time.
                if (!isHold) PosTillCatalogue::takeSold(sold.products, sold.lines);
                if (self) {
                    self->state_.resetAfterSale();
                    self->priceErrors_.clear();
                    if (!isHold) self->lastSale_ = answer;
                    self->refreshAll();
                    self->persistCart();
                } else {
                    SecureSessionStorage::instance().clearPosCart();
                }
                if (sessionId > 0) PosCartSyncService::instance().clearRemoteCart(sessionId);
                if (isHold) {
                    if (self) self->showSnack(QCoreApplication::translate("PosScreen", "Vente mise en attente"));
                    return finish();
                }
                // A split payment opens the drawer when any of its methods would.
                QString drawerMethod = pay.paymentMethod;
                if (pay.payments)
                    for (const auto& p : *pay.payments) {
                        const QString m = asText(p.toObject().value(u"method"));
                        if (hw.cashDrawer.shouldOpenForPayment(m)) {
                            drawerMethod = m;
                            break;
                        }
                    }
                CashDrawerService::instance().openIfConfigured(drawerMethod, hw, &PosCartSyncService::instance(), [](bool) {});
                if (self) emit self->saleCompleted(answer);
                const PosCompletedSale sale = PosCompletedSale::fromAnswer(answer, cartTotal, pay.amountPaid);
                auto showSuccess = [self, sale, symbol, finish] {
                    if (!self || !sale.id) return finish();
                    auto& sheet = PosSheetCalls::successSheet();
                    PosSuccessInfo info{symbol, sale.paymentStatus, *sale.id, sale.saleNumber, sale.amountPaid,
                                        sale.change, sale.remainingDue, sale.total};
                    if (!sheet) {
                        self->showSnack(QCoreApplication::translate("PosScreen", "Vente ") + sale.saleNumber + u' ' + self->formatPrice(sale.total));
                        return finish();
                    }
                    // What opens from here until the success sheet closes belongs to the
                    // sale just ended: the next customer's first scan closes it.
                    self->routesBeforeSaleEnd_.clear();
                    for (CorvantaModalRoute* r : CorvantaModalRoute::openRoutes(self->window())) self->routesBeforeSaleEnd_ << r;
                    self->saleEndSheetsOpen_ = true;
                    sheet(self, info, [self, finish] {
                        if (self) self->saleEndSheetsOpen_ = false;
                        finish();
                        // A completed sale counts towards the rating prompt, once its sheet has closed.
                        if (self) ScreenRegistry::openIfInstalled(self.data(), Routes::positiveAction, PositiveAction::saleCompleted);
                    });
                };
                // The sheet is built on a turn of its own, after the frame of the till's
                // refresh: the two together would hold the screen for more than a frame.
                // The program-wide context keeps `finish` called whatever closes.
                auto showSuccessNext = [showSuccess] {
                    QTimer::singleShot(1, Qt::PreciseTimer, &PosCartSyncService::instance(), showSuccess);
                };
                if (self && sessionId > 0) {
                    PosApi::fetchPosSession(sessionShop, self, [self, showSuccessNext](std::optional<QJsonObject> s) {
                        if (self && s) {
                            self->registerSession_ = s;
                            self->refreshAll();
                        }
                        showSuccessNext();
                    });
                    return;
                }
                showSuccessNext();
            });
        });
    });
}

void PosScreen::showPendingSales() {
    QPointer<PosScreen> self(this);
    PosApi::fetchPendingSales(this, [self](QList<QJsonObject> sales) {
        if (!self) return;
        QWidget* content = nullptr;
        CardColumn* rows = nullptr;
        if (sales.isEmpty()) {
            content = new KitEmptyState(QStringLiteral("posPendingEmpty"), LucideIcons::clock,
                                        Tr3("PosScreen", "Aucune vente en attente."), Tr3());
        } else {
            QList<RowCard> cards;
            for (const QJsonObject& s : sales) {
                const QString customer = s.value(u"customer_name").isString() ? s.value(u"customer_name").toString() : QString();
                RowCard card;
                card.title = QCoreApplication::translate("PosScreen", "Vente ") + asText(s.value(u"sale_number"));
                card.subtitle = customer.isEmpty() ? QCoreApplication::translate("PosScreen", "Client —") : customer;
                card.trailing = Money::text(s.value(u"total"), Money::Style::grouped, self->currencySymbol());
                card.icon = LucideIcons::receipt;
                card.chevron = false;
                cards << card;
            }
            rows = new CardColumn(QStringLiteral("posPendingSales"));
            rows->setCards(cards);
            content = rows;
        }
        QList<CorvantaDialogAction> actions{
            {QCoreApplication::translate("PosScreen", "Fermer"), [](CorvantaModalRoute* r) { r->closeWithoutValue(); }, true, false}};
        auto* route = showCorvantaModernDialog<qint64>(
            self, QCoreApplication::translate("PosScreen", "Ventes en attente"), content, actions, LucideIcons::clock,
            [self](std::optional<qint64> id) {
                if (self && id) self->resumeSale(*id);
            },
            CorvantaPosMetrics::pendingDialogMaxWidth);
        if (rows)
            QObject::connect(rows, &KitListView::rowOpened, route, [route, sales](int row) {
                if (row >= 0 && row < sales.size()) route->close<qint64>(ProductsParse::id(sales[row].value(u"id")));
            });
    });
}

void PosScreen::resumeSale(qint64 saleId, std::function<void()> done) {
    auto finish = [done] { if (done) done(); };
    if (!posData_) {
        showSnack(QCoreApplication::translate("PosScreen", "POS non chargé"));
        return finish();
    }
    QPointer<PosScreen> self(this);
    PosApi::fetchPendingSale(saleId, this, [self, saleId, finish](std::optional<QJsonObject> sale) {
        if (!self) return finish();
        if (!sale) {
            self->showSnack(QCoreApplication::translate("PosScreen", "Vente introuvable ou déjà finalisée"));
            return finish();
        }
        const QJsonArray items = sale->value(u"items").toArray();
        if (items.isEmpty()) {
            self->showSnack(QCoreApplication::translate("PosScreen", "Cette vente en attente ne contient aucun article"));
            return finish();
        }
        QList<QJsonObject> lines;
        for (const auto& it : items) {
            const QJsonObject item = it.toObject();
            lines.append(PosCart::resumedLine(item, self->pricing_.product(ProductsParse::id(item.value(u"product_id")))));
        }
        auto& s = self->state_;
        s.cart = lines;
        const QJsonValue dt = sale->value(u"discount_type");
        s.discountType = dt.isString() ? dt.toString() : QStringLiteral("none");
        s.discountValue = ProductsParse::decimal(sale->value(u"discount_value"));
        s.selectedCustomerId = PosCart::readId(sale->value(u"customer_id"));
        s.resumedSaleId = saleId;
        self->priceErrors_.clear();
        self->refreshAll();
        self->persistCart();
        const QString number = asText(sale->value(u"sale_number"));
        self->showSnack(QCoreApplication::translate("PosScreen", "Vente %1 reprise dans le panier").arg(number));
        finish();
    });
}

void PosScreen::openReceipt() {
    if (!lastSale_ || ProductsParse::id(lastSale_->value(u"id")) < 1) return;
    auto& viewer = PosSheetCalls::receiptViewer();
    if (!viewer) return unavailable();
    const QJsonValue n = lastSale_->value(u"sale_number");
    viewer(this, ProductsParse::id(lastSale_->value(u"id")),
           n.isUndefined() || n.isNull() ? std::nullopt : std::optional<QString>(asText(n)), [] {});
}

void PosScreen::openCartSheet() {
    QPointer<PosScreen> self(this);
    CorvantaBottomSheetOptions o;
    o.maxWidth = CorvantaPosMetrics::cartSheetMaxWidth;
    showCorvantaBottomSheet<bool>(
        this,
        [self](CorvantaModalRoute* route) -> QWidget* {
            auto* view = new PosCartView(self, true, route);
            view->setMinimumHeight(std::min(620, static_cast<int>(self->window()->height() * 0.9)));
            self->sheetViews_.append(view);
            view->refresh();
            return new KeyboardAdaptiveSheet(view, 0, 0.92);
        },
        [](std::optional<bool>) {}, o);
}

// ---- Register

void PosScreen::openRegisterDialog() {
    // The first rows show before the shops are in: the press is kept, not lost.
    if (!posData_) {
        openRegisterWhenLoaded_ = loading_;
        return;
    }
    if (posData_->shops.isEmpty()) {
        showSnack(QCoreApplication::translate("PosScreen", "Aucune boutique configurée"));
        return;
    }
    auto& sheet = PosSheetCalls::openRegisterSheet();
    if (!sheet) return unavailable();
    QPointer<PosScreen> self(this);
    sheet(this, posData_->shops, currencySymbol(), state_.selectedShopId, [self](std::optional<QJsonObject> session) {
        if (!self) return;
        if (session) return self->adoptRegisterSession(*session);
        // A request the cashier walked away from may still have opened the register.
        self->reloadRegisterSession([self] {
            if (!self || !self->registerSession_) return;
            self->refreshCatalogue();
            self->startCartSyncIfNeeded();
        });
    });
}

void PosScreen::adoptRegisterSession(const QJsonObject& session, std::function<void()> done) {
    registerSession_ = session;
    state_.selectedShopId = PosCart::readId(session.value(u"shop_id"));
    refreshAll();
    persistCart();
    // The register's shop, and what the back office received since the last read.
    refreshCatalogue();
    QPointer<PosScreen> self(this);
    startCartSyncIfNeeded([self, done] {
        if (self) self->showSnack(QCoreApplication::translate("PosScreen", "Caisse ouverte"));
        if (done) done();
    });
}

QString PosScreen::unpaidCartText() const {
    const int n = static_cast<int>(state_.cart.size());
    return n == 1 ? QCoreApplication::translate("PosScreen", "Le panier contient 1 ligne non encaissée.")
                  : QCoreApplication::translate("PosScreen", "Le panier contient %1 lignes non encaissées.")
                        .arg(n);
}

void PosScreen::closeRegisterDialog() {
    if (!registerSession_) return;
    if (!PosSheetCalls::closeRegisterSheet()) return unavailable();
    if (state_.cart.isEmpty()) return openCloseRegisterSheet();
    // Lines not yet paid stay in the cart; the cashier closes knowing it.
    QPointer<PosScreen> self(this);
    CorvantaConfirmOptions o;
    o.message = unpaidCartText();
    showCorvantaConfirmDialog(this,
                              QCoreApplication::translate("PosScreen", "Fermer la caisse avec un panier non encaissé ?"),
                              QCoreApplication::translate("PosRegisterSheets", "Fermer la caisse"),
                              [self](std::optional<bool> yes) {
                                  if (self && yes && *yes) self->openCloseRegisterSheet();
                              },
                              o);
}

void PosScreen::openCloseRegisterSheet() {
    auto& sheet = PosSheetCalls::closeRegisterSheet();
    if (!registerSession_ || !sheet) return;
    QPointer<PosScreen> self(this);
    sheet(this, currencySymbol(), *registerSession_, [self](std::optional<bool> closed) {
        if (!self) return;
        if (closed && *closed) return self->registerSessionClosed();
        self->reloadRegisterSession();
    });
}

void PosScreen::registerSessionClosed(std::function<void()> done) {
    const qint64 sid = sessionId();
    PosCartSyncService::instance().stop();
    QPointer<PosScreen> self(this);
    auto after = [self, done] {
        if (self) {
            self->registerSession_.reset();
            self->refreshAll();
            self->persistCart();
            self->showSnack(QCoreApplication::translate("PosScreen", "Caisse fermée"));
        }
        if (done) done();
    };
    if (sid > 0) PosCartSyncService::instance().clearRemoteCart(sid, this, after);
    else after();
}

void PosScreen::reloadRegisterSession(std::function<void()> done) {
    const qint64 shop = registerSession_ ? ProductsParse::id(registerSession_->value(u"shop_id")) : 0;
    QPointer<PosScreen> self(this);
    PosApi::fetchPosSession(shop > 0 ? std::optional<qint64>(shop) : std::nullopt, this,
                            [self, done](std::optional<QJsonObject> s) {
                                if (self && s) {
                                    self->registerSession_ = s;
                                    self->refreshAll();
                                }
                                if (done) done();
                            });
}

// ---- Registration with the tenant home

void registerPosPages() {
    PosSheetCalls::installMissingDefaults();
    ScreenRegistry::section(AppSection::pos, [](const SectionContext& ctx) -> QWidget* {
        return new PosScreen(ctx.pendingSale, ctx.clearPendingSale);
    });
}
