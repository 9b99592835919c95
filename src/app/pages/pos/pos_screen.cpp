#include "app/pages/pos/pos_screen.h"
#include "app/pages/pos/pos_cart_view.h"
#include "app/pages/pos/pos_screen_parts.h"

#include "app/lifecycle/lifecycle_prompt_gate.h"
#include "core/platform/session_ending.h"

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



namespace PosScreenParts {
QString inputStyle() {
    return CorvantaStyle::themed(QStringLiteral("QLineEdit,QComboBox{background:@white;border:1px solid @slate200;border-radius:@radius.pill;padding:@space.s @space.smPlus;"
        "color:@slate900;font-size:@font.label;} QLineEdit:focus,QComboBox:focus{border:1.5px solid @indigo600;}"
        "QComboBox::drop-down{border:none;width:22px;} QCheckBox{color:@slate900;font-size:@font.label;}"));
}
// The screen whose scan action the shell holds.
QPointer<PosScreen>& scanOwner() {
    static QPointer<PosScreen> owner;
    return owner;
}
} // namespace PosScreenParts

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
    // A sale being rung up holds the program's own prompts back.
    LifecyclePromptGate::holdWhile(this, [this] { return isVisible() && !till_.state.cart.isEmpty(); });
    if (pendingSaleId && *pendingSaleId > 0) pendingSaleId_ = pendingSaleId;
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, col(CorvantaColors::pageBackground));
    setPalette(pal);
    // Measured by the page shown: the content, built while the load state is
    // up, must not stretch the window past a small screen.
    stack_ = new KitShownPageLayout(this);
    loadState_ = new LoadStateView(QStringLiteral("pos"), this);
    connect(loadState_, &LoadStateView::retryRequested, this, [this] { load(); });
    stack_->addWidget(loadState_);
    // The catalogue is asked for before the screen is built: the backend's
    // answer is on its way while the till builds and paints its first frame.
    load();
    buildContent();

    // The shell's scan button runs this screen's scan. It replaces the action
    // of an older point-of-sale screen, never one another part installed.
    if (!ScreenRegistry::has(Routes::posScan) || PosScreenParts::scanOwner()) {
        PosScreenParts::scanOwner() = this;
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
}

PosScreen::~PosScreen() {
    // What changed here (a customer created at the till) stays with the kept catalogue.
    if (posData_) PosTillCatalogue::update(PosTillCatalogue::keyFor(catalogueShop_), *posData_);
    PosCartSyncService::instance().stop();
    PosCartSyncService::instance().setHeld(false);
    // A newer point-of-sale screen keeps its own scan action.
    if (PosScreenParts::scanOwner() == this) {
        ScreenRegistry::unroute(Routes::posScan);
        PosScreenParts::scanOwner() = nullptr;
    }
}

void PosScreen::buildContent() {
    // Each part is made under the widget it shows in: a part built apart and
    // moved in is styled once more, the whole tree of it.
    content_ = new QWidget(this);
    stack_->addWidget(content_);
    auto* row = new QHBoxLayout(content_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* left = new QWidget(content_);
    auto* leftCol = new QVBoxLayout(left);
    leftCol->setContentsMargins(0, 0, 0, 0);
    leftCol->setSpacing(0);
    productArea_ = new QWidget(left);
    productColumn_ = new QVBoxLayout(productArea_);
    productColumn_->setSpacing(CorvantaSpace::md);
    header_ = new PosHeader([this] { openRegisterDialog(); }, [this] { closeRegisterDialog(); }, productArea_);
    const bool printers = ApiService::instance().hasPermission(QStringLiteral("hardware.printer"));
    std::function<void()> thermal, a4;
    if (printers && PosSheetCalls::thermalPrinterSettings()) thermal = [this] { PosSheetCalls::thermalPrinterSettings()(this); };
    if (printers && PosSheetCalls::a4PrinterSettings()) a4 = [this] { PosSheetCalls::a4PrinterSettings()(this); };
    // Its chips scroll sideways when the printer chips make the row too long.
    quick_ = new PosQuickActions([this] { holdSale(); }, [this] { showPendingSales(); }, [this] { askNewSale(); }, thermal, a4,
                                 productArea_);
    quick_->setObjectName(QStringLiteral("posQuickActions"));
    PosTillKeys::install(this, [this] { if (!CorvantaModalRoute::topmost(window())) openPaymentFlow(); },
                         [this] { if (!CorvantaModalRoute::topmost(window())) holdSale(); },
                         [this] { if (!CorvantaModalRoute::topmost(window())) askNewSale(); });
    search_ = new PosSearchField(productArea_);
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
                                   [this] { runPosScanDirect(ScanCaptureMode::barcode); }, productArea_);
    categoryScroll_ = new KitSideScroll(productArea_);
    categoryScroll_->setObjectName(QStringLiteral("posCategories"));

    model_ = new PosProductModel(this);
    delegate_ = new PosProductDelegate(model_, this);
    model_->setCart([this]() -> const QList<QJsonObject>& { return till_.state.cart; });
    gridStack_ = new QStackedWidget(productArea_);
    grid_ = new PosProductGridView(gridStack_);
    grid_->setObjectName(QStringLiteral("posProductGrid"));
    grid_->setAccessibleName(QCoreApplication::translate("PosScreen", "Produits"));
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setMouseTracking(true);
    grid_->setFrameShape(QFrame::NoFrame);
    grid_->verticalScrollBar()->setSingleStep(24);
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
    gridStack_->addWidget(grid_);
    gridStack_->addWidget(new KitEmptyState(QStringLiteral("posEmptyProducts"), LucideIcons::package,
                                            Tr3("PosWidgets", "Aucun produit trouvé"),
                                            Tr3("PosWidgets", "Modifiez la recherche ou la catégorie"), gridStack_));

    productColumn_->addWidget(header_);
    productColumn_->addWidget(quick_);
    productColumn_->addWidget(search_);
    productColumn_->addWidget(scanRow_);
    productColumn_->addWidget(categoryScroll_);
    productColumn_->addWidget(gridStack_, 1);
    leftCol->addWidget(productArea_, 1);
    cartBar_ = new PosCartBar([this] { openCartSheet(); }, [this] { openPaymentFlow(); }, left);
    leftCol->addWidget(cartBar_);
    row->addWidget(left, 1);
    // The panel's shadow is painted beside it, not blurred again on every
    // repaint of the panel (which a scan causes).
    panelBox_ = new CorvantaBox(CorvantaDecoration::filled(CorvantaPosColors::panelBackground, 0), content_);
    panelBox_->setLayout(columnLayout({}));
    panelBox_->setObjectName(QStringLiteral("posCartPanelBox"));
    row->addWidget(panelBox_);
    auto* shadow = new PosPanelShadow(content_);
    panelBox_->installEventFilter(shadow);
    // The cart panel costs as much as the rest of the till: made in a turn of
    // its own once the tap's frame (the load state) is painted, so that the
    // two do not hold the window together; what needs it sooner makes it then.
    loadState_->installEventFilter(this);
}

void PosScreen::buildCartPanel() {
    if (panel_) return;
    panel_ = new PosCartView(this, false, nullptr, panelBox_);
    static_cast<QBoxLayout*>(panelBox_->layout())->addWidget(panel_, 1);
    // Styled now, while the content is still hidden, not in the turn that shows it.
    panel_->ensurePolished();
    // Then, a turn each while the catalogue is on its way, the cards' fonts
    // (the first frame with products then only draws) and the search's clear button.
    QTimer::singleShot(1, this, [this] {
        PosProductDelegate::prepareGlyphs();
        QTimer::singleShot(1, this, [this] { search_->showClearButton(); });
    });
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
    panelBox_->setVisible(wide_);
    panelBox_->setFixedWidth(panelW);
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
    cartBar_->setState(formatPrice(till_.pricing.total(till_.state)), static_cast<int>(till_.state.cart.size()),
                       !till_.state.cart.isEmpty() && registerSession_.has_value() && till_.checkoutRefusal().isEmpty(),
                       w < 400);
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
    auto* host = new QWidget(categoryScroll_->viewport());
    auto* row = new QHBoxLayout(host);
    row->setContentsMargins(0, CorvantaSpace::xxs, 0, CorvantaSpace::xxs);
    row->setSpacing(CorvantaSpace::sm);
    categoryChips_.clear();
    auto add = [&](const Tr3& label, std::optional<qint64> id, const QString& name) {
        auto pick = [this, id] {
            selectedCategoryId_ = id;
            for (auto* c : categoryChips_) {
                const QVariant v = c->property("categoryId");
                c->setSelected(v.isValid() ? id && v.toLongLong() == *id : !id);
            }
            applyFilter();
        };
        auto* chip = new KitChip(label, pick, CorvantaRole::accent, KitChip::Look::filled, host);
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
    quick_->setCanHold(!till_.state.cart.isEmpty() && !completing_);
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
    nameChosenCustomer();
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
    for (const QJsonObject& line : till_.state.cart) {
        const qint64 pid = ProductsParse::id(line.value(u"product_id"));
        const QJsonObject* product = till_.pricing.product(pid);
        if (product && ProductsParse::flag(product->value(u"track_stock")))
            out.append({pid, ProductsParse::decimal(line.value(u"quantity"))});
    }
    return out;
}

void PosScreen::refreshCartViews() {
    buildCartPanel();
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
    // Shown again: the catalogue is read anew behind the one shown, so that
    // stock changed here or on another device is what the till sells.
    if (!loading_ && posData_) refreshCatalogue();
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
    if (!till_.state.cart.isEmpty()) parts << unpaidCartText();
    return parts.join(u'\n');
}

bool PosScreen::askBeforeWindowCloses() {
    const QString warning = leavingWarning();
    // The desktop session ending asks nobody: the cart is kept, the program ends.
    if (warning.isEmpty() || windowCloseConfirmed_ || desktopSessionEnding() || CorvantaModalRoute::topmost(window()))
        return false;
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
    if (watched == loadState_ && event->type() == QEvent::Paint && !panel_) {
        loadState_->removeEventFilter(this);
        QTimer::singleShot(1, this, [this] { buildCartPanel(); });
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

// ---- Registration with the tenant home

void registerPosPages() {
    PosSheetCalls::installMissingDefaults();
    ScreenRegistry::section(AppSection::pos, [](const SectionContext& ctx) -> QWidget* {
        return new PosScreen(ctx.pendingSale, ctx.clearPendingSale, ctx.parent);
    });
}
