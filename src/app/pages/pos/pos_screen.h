#pragma once

#include "app/pages/pos/pos_sheet_calls.h"
#include "app/registry/leaving_warning.h"
#include "models/pos_hardware_settings.h"
#include "services/api/pos_api.h"
#include "services/pos/pos_cart.h"
#include "services/pos/pos_till.h"

#include <QJsonObject>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

class QAbstractItemView;
class PosProductGridView;
class QScrollArea;
class QStackedLayout;
class QStackedWidget;
class QTimer;
class QHBoxLayout;
class QVBoxLayout;
class PosHeader;
class PosQuickActions;
class PosSearchField;
class PosScanQuickRow;
class KitChip;
class KitSideScroll;
class LoadStateView;
class PosCartBar;
class PosProductModel;
class PosProductDelegate;
class PosCartView;
class PosCartExtras;
class PosWedgeInput;
class PosScanRouter;
class CorvantaModalRoute;
class KitShownPageLayout;

// The point-of-sale section: product grid, cart, scanning and checkout.
class PosScreen : public QWidget, public LeavingWarning {
    Q_OBJECT
public:
    PosScreen(std::optional<qint64> pendingSaleId, std::function<void()> onPendingSaleHandled,
              QWidget* parent = nullptr);
    ~PosScreen() override;
    // The catalogue is kept for the program and user while it is up to date; tests start afresh.
    static void forgetKeptCatalogueForTesting();

    // New parameters from the home: resumes a newly passed held sale.
    void setPendingSale(std::optional<qint64> pendingSaleId);

    // ---- State, read by the register sheets and tests.
    bool isLoading() const { return loading_; }
    bool hasLoadError() const { return loadError_; }
    const std::optional<PosData>& posData() const { return posData_; }
    const std::optional<QJsonObject>& registerSession() const { return registerSession_; }
    const PosCartState& cartState() const { return till_.state; }
    const PosPricing& pricing() const { return till_.pricing; }
    const std::optional<QJsonObject>& lastSale() const { return lastSale_; }
    bool isCheckoutBusy() const { return checkoutBusy_; }
    PosHardwareSettings hardwareSettings() const;

    // ---- Register hooks.
    // A register session was opened: adopt it, store the cart, start the live cart.
    void adoptRegisterSession(const QJsonObject& session, std::function<void()> done = {});
    // The register session was closed on the backend: stop and clear the live cart, forget the session.
    void registerSessionClosed(std::function<void()> done = {});
    // Reads the open register session again (after a sale, or when another screen changed it).
    void reloadRegisterSession(std::function<void()> done = {});

    // ---- Actions (the screen's buttons and the shell's scan).
    void load();
    // Shows loaded point-of-sale data (the end of load(), before the live cart starts).
    void applyLoadedData(const PosData& data, const std::optional<QJsonObject>& session);
    void afterDataLoaded(quint64 gen);
    // The first products of a catalogue still being read: shown, not yet sold or scanned.
    void showFirstRows(const PosProductList& rows);
    // Filters the grid now.
    void applySearch(const QString& text);
    void runPosScan();
    void runPosScanDirect(ScanCaptureMode mode);
    void handleHidScan(const QString& text);
    // A keyboard-wedge code, from the search field or any other field of the till.
    void scanned(const QString& code);
    // Enter typed in the search field.
    void submitSearch(const QString& text);
    void addToCart(const QJsonObject& product, std::optional<double> presetQty = std::nullopt,
                   std::optional<qint64> presetVariantId = std::nullopt, std::function<void()> done = {});
    void updateQty(int index, double quantity);
    void removeLine(int index);
    void clearCart();
    void updateUnitPrice(int index, const QString& text);
    void editPrice(int index);
    void repriceCart();
    void newSale();
    // "New sale" from the quick actions: asks first when the cart holds items.
    void askNewSale();
    void holdSale();
    void openPaymentFlow();
    void completeSale(const PosCheckoutPayment& payment, bool isHold, std::function<void()> done = {});
    void showPendingSales();
    void resumeSale(qint64 saleId, std::function<void()> done = {});
    void openReceipt();
    void openCartSheet();
    void openRegisterDialog();
    void closeRegisterDialog();
    // What leaving the till now leaves behind ("" when nothing): an open register, an unpaid cart.
    QString leavingWarning() const override;

    // Cart extras.
    void setCustomer(std::optional<qint64> id);
    void setDiscountType(const QString& type);
    void setDiscountValueText(const QString& text);
    void setWholesale(bool on);
    void setPrescriptionText(const QString& text);
    void setPromoCodeText(const QString& text);
    void setLoyaltyText(const QString& text);
    std::optional<QString> selectedCustomerLabel() const;
    // The customers this till knows by name: the loaded ones and the one selected.
    QList<QJsonObject> knownCustomers() const;
    QString cartExtrasSummary() const;
    bool cartExtrasExpanded() const { return cartExtrasExpanded_; }
    void setCartExtrasExpanded(bool expanded);
    const QMap<int, QString>& priceErrors() const { return till_.priceErrors; }
    const QString& discountError() const { return till_.discount.error; }
    const PosTill& till() const { return till_; }

    QString formatPrice(double value) const;
    void showSnack(const QString& text);
    // The grid's visible product count (after search and category).
    int visibleProductCount() const;
    QAbstractItemView* productGrid() const;

    // Applies a pulled live cart (one state update, stored without a push).
    void applyRemoteCart(const QJsonObject& payload);

signals:
    void cartChanged();
    void loaded();
    void saleCompleted(const QJsonObject& sale);

protected:
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The sheets opened by the end of the last sale and still open (bottom first).
    QList<CorvantaModalRoute*> saleEndRoutes() const;

private:
    friend class PosCartView;
    friend class PosCartExtras;
    void buildContent();
    // The cart panel beside the products, once.
    void buildCartPanel();
    void buildCategories();
    void applyLayout();
    void updateGridMetrics();
    void applyFilter();
    void refreshAll();
    void refreshCartViews();
    // The cart's quantities of products whose stock is tracked, in line order.
    QVector<std::pair<qint64, double>> trackedQuantities() const;
    // Paints again the cards in view of these products (their stock left moved).
    void repaintCardsOf(const QSet<qint64>& products);
    void persistCart(bool skipRemotePush = false, std::function<void()> done = {});
    void startCartSyncIfNeeded(std::function<void()> done = {});
    void restoreCart(std::function<void()> done);
    // A kept cart whose sale was sent without an answer: the backend is asked
    // whether it was recorded before the cart can change or be paid again.
    void confirmKeptSale(std::function<void()> done);
    // The cart is the live cart of that session at that version.
    void noteLiveCart(qint64 session, qint64 version);
    void tryResumePendingFromRoute(std::function<void()> done = {});
    void openCloseRegisterSheet();
    // The window is being closed: whether the till asks first (and keeps it open meanwhile).
    bool askBeforeWindowCloses();
    QString unpaidCartText() const;
    void rememberCustomer(const QList<QJsonObject>& customers, std::optional<qint64> id);
    // What the kept cart holds beside its lines: its customer as shown, its user.
    QJsonObject keptCartExtras(QJsonObject stored) const;
    // Who is signed in, as written with the kept cart; empty while unknown.
    static QString signedInOwner();
    void adoptStoredCustomer(const QJsonObject& stored);
    // A chosen customer known only by number (a cart brought back without
    // their record) is read by id, once, and shown by name.
    void nameChosenCustomer();
    void openBatchScan(std::optional<ScanCaptureMode> mode);
    void updateCart(const std::function<void()>& change);
    void promptSaleQuantity(const QJsonObject& product, std::function<void(std::optional<double>)> done);
    // What an act on the lines came to: its refusal told, the cart shown and kept when it changed.
    void showLineOutcome(const PosLineOutcome& outcome);
    void continueAdd(const QJsonObject& product, std::optional<double> presetQty, std::optional<qint64> variantId,
                     std::function<void()> done);
    void resolveResumedSaleIdForCheckout(std::function<void(std::optional<qint64>)> done);
    void finishCheckout();
    // A typed character with no field under the cursor: whether it may go to the search field.
    bool takeStrayKey();
    bool cameraScanEnabled() const;
    bool hidScanEnabled() const;
    qint64 sessionId() const;
    QString currencySymbol() const;
    void unavailable();
    // Reads the catalogue again in the background (the register's shop), for
    // the back office's changes; shown once no checkout runs.
    void refreshCatalogue();
    void applyWaitingCatalogue();

    std::optional<qint64> pendingSaleId_;
    std::function<void()> onPendingSaleHandled_;
    std::optional<PosData> posData_;
    std::optional<QJsonObject> registerSession_;
    PosTill till_; // the till's rules: cart, extras, customer, discount, what may be paid
    PosCartStoredText storedText_; // the kept cart's text, line by line
    std::optional<QJsonObject> lastSale_;
    bool saleEndSheetsOpen_ = false; // the success sheet of the last sale is open
    QList<QPointer<CorvantaModalRoute>> routesBeforeSaleEnd_;
    std::optional<qint64> selectedCategoryId_;
    QString searchQuery_;
    bool loading_ = true;
    bool loadError_ = false;
    bool cartExtrasExpanded_ = false;
    bool checkoutBusy_ = false;  // payment sheet open or a sale being posted
    bool completing_ = false;    // a sale or hold request in flight
    bool paymentSheetOpen_ = false; // only the sheet's own answer may complete the sale
    quint64 loadGeneration_ = 0;
    QString keptOwner_; // the kept cart's user, while the signed-in one is not known
    QList<qint64> waitingTaps_; // products tapped while only the first rows were there
    bool openRegisterWhenLoaded_ = false; // "Ouvrir la caisse" pressed while only the first rows were there
    qint64 catalogueShop_ = 0;      // the shop the shown catalogue was read for
    quint64 catalogueReadAt_ = 0;   // PosTillCatalogue::changes() when it was asked for
    quint64 catalogueGeneration_ = 0;
    bool catalogueRefreshQueued_ = false; // a write elsewhere while the till is on screen
    bool catalogueListening_ = false;
    std::optional<PosData> waitingCatalogue_; // read during a checkout
    bool firstPullPending_ = false; // the start's first live-cart pull is weighed against the kept cart
    std::optional<qint64> customerNameAsked_; // the customer whose record was asked for

    KitShownPageLayout* stack_ = nullptr;
    LoadStateView* loadState_ = nullptr; // loading, and the error with Retry
    QWidget* content_ = nullptr;
    QWidget* productArea_ = nullptr;
    QVBoxLayout* productColumn_ = nullptr;
    PosHeader* header_ = nullptr;
    PosQuickActions* quick_ = nullptr;
    PosSearchField* search_ = nullptr;
    PosScanQuickRow* scanRow_ = nullptr;
    KitSideScroll* categoryScroll_ = nullptr;
    QList<KitChip*> categoryChips_;
    QStackedWidget* gridStack_ = nullptr;
    PosProductGridView* grid_ = nullptr;
    PosProductModel* model_ = nullptr;
    PosProductDelegate* delegate_ = nullptr;
    QVector<std::pair<qint64, double>> shownTrackedQuantities_; // what the cards' stock lines were painted for
    QWidget* panelBox_ = nullptr;
    PosCartView* panel_ = nullptr;
    PosCartBar* cartBar_ = nullptr;
    QList<QPointer<PosCartView>> sheetViews_;
    PosWedgeInput* wedge_ = nullptr;
    PosScanRouter* router_ = nullptr;
    QPointer<QWidget> watchedWindow_; // its closing is asked about
    bool windowCloseConfirmed_ = false;
    bool quietText_ = false; // the field's text is being set by the screen: no filter pass
    bool wide_ = true;
    int areaWidth_ = 0;
};

// Installs the point of sale as the tenant home's section page (once, at start).
void registerPosPages();
