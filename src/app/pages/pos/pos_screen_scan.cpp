#include "app/pages/pos/pos_screen.h"

#include "app/kit/step_stack.h"
#include "app/pages/pos/pos_product_grid.h"
#include "app/pages/pos/pos_scan_helper.h"
#include "app/pages/pos/pos_widgets.h"
#include "app/widgets/keyboard_adaptive_sheet.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QStackedLayout>

// The till's scanning: the shell's and the search field's scan actions, the
// camera batch scan, and the keyboard-wedge codes the search field and the scan
// router hand over, wherever the cursor was.

void PosScreen::submitSearch(const QString& text) {
    const QString t = text.trimmed();
    // Typed words that leave one product: Enter adds it, as a tap on its card would.
    // A code of a product is still read as a code (its quantity rules, its variant).
    if (posData_ && !t.isEmpty() && model_->rowCount() == 1 && PosScanHelper::findExactIndex(posData_->products, t) < 0) {
        const PosProductRecord& record = model_->recordAt(0);
        if (PosProductDelegate::isOutOfStock(record, model_->availableFor(record)))
            return showSnack(QCoreApplication::translate("PosScreen", "Produit en rupture de stock"));
        QPointer<PosScreen> self(this);
        addToCart(model_->productAt(0), std::nullopt, std::nullopt, [self] {
            if (!self) return;
            self->quietText_ = true;
            self->search_->edit()->clear();
            self->quietText_ = false;
            self->applySearch(QString());
        });
        return;
    }
    if (hidScanEnabled()) handleHidScan(text);
}

bool PosScreen::takeStrayKey() {
    // A sheet or dialog has the keyboard, except the sheets the last sale left open.
    const QList<CorvantaModalRoute*> saleEnd = saleEndRoutes();
    if (CorvantaModalRoute::topmost(window()) && saleEnd.isEmpty()) return false;
    // The first key of the next sale closes what the last one left open (topmost
    // first), so the whole code, Enter included, reaches the search field.
    for (qsizetype i = saleEnd.size() - 1; i >= 0; --i) saleEnd.at(i)->dismiss();
    return true;
}

QList<CorvantaModalRoute*> PosScreen::saleEndRoutes() const {
    QList<CorvantaModalRoute*> out;
    if (!saleEndSheetsOpen_) return out;
    for (CorvantaModalRoute* r : CorvantaModalRoute::openRoutes(window())) {
        const bool before = std::any_of(routesBeforeSaleEnd_.cbegin(), routesBeforeSaleEnd_.cend(),
                                        [r](const QPointer<CorvantaModalRoute>& p) { return p == r; });
        if (!before) out << r;
        else if (!out.isEmpty()) return {}; // an older sheet sits above them: it has the keyboard
    }
    return out;
}

// ---- Scanning

void PosScreen::runPosScan() {
    if (!posData_) return;
    if (!registerSession_) {
        showSnack(QCoreApplication::translate("PosScreen", "Ouvrez la caisse avant de scanner"));
        return;
    }
    if (cameraScanEnabled()) {
        const auto sym = hardwareSettings().scanner.symbology;
        openBatchScan(sym == PosScannerSymbology::qr        ? std::optional<ScanCaptureMode>(ScanCaptureMode::qr)
                      : sym == PosScannerSymbology::barcode ? std::optional<ScanCaptureMode>(ScanCaptureMode::barcode)
                                                            : std::nullopt);
        return;
    }
    if (hardwareSettings().scanner.focusSearchOnScan) search_->edit()->setFocus(Qt::OtherFocusReason);
}

void PosScreen::runPosScanDirect(ScanCaptureMode mode) {
    if (!posData_) return;
    if (!registerSession_) {
        showSnack(QCoreApplication::translate("PosScreen", "Ouvrez la caisse avant de scanner"));
        return;
    }
    if (cameraScanEnabled()) return openBatchScan(mode);
    if (hardwareSettings().scanner.focusSearchOnScan) search_->edit()->setFocus(Qt::OtherFocusReason);
}

void PosScreen::openBatchScan(std::optional<ScanCaptureMode> mode) {
    QPointer<PosScreen> self(this);
    if (!mode) {
        auto& choice = PosSheetCalls::scanModeChoice();
        if (!choice) return unavailable();
        choice(this, [self](std::optional<ScanCaptureMode> m) {
            if (self && m) self->openBatchScan(m);
        });
        return;
    }
    auto& scan = PosSheetCalls::batchScan();
    if (!scan) return unavailable();
    scan(this, currencySymbol(), *mode, posData_->products,
         [self](const QJsonObject& product, std::optional<qint64> variant, std::function<void()> added) {
             if (!self) return added ? added() : void();
             self->addToCart(product, std::nullopt, variant, added);
         },
         [] {});
}

void PosScreen::scanned(const QString& code) {
    // Only the burst's own characters: a code left in the field is not glued to it.
    quietText_ = true;
    search_->edit()->setText(code);
    quietText_ = false;
    if (hidScanEnabled()) handleHidScan(code);
    else applySearch(code);
}

void PosScreen::handleHidScan(const QString& text) {
    if (!posData_) {
        // The catalogue is on its way (its first rows shown or not yet): the
        // code waits for it, and is looked up once it is in.
        if (loading_) till_.scanBeforeCatalogue(text);
        return;
    }
    if (!registerSession_) {
        showSnack(QCoreApplication::translate("PosScreen", "Ouvrez la caisse avant de scanner"));
        return;
    }
    const QString code = text.trimmed();
    if (code.isEmpty()) return;
    if (!hardwareSettings().scanner.autoAddToCart) {
        searchQuery_ = code;
        applyFilter();
        return;
    }
    QPointer<PosScreen> self(this);
    PosScanHelper::resolveScannedCode(this, currencySymbol(), posData_->products, code, [self, code](PosScanResolveResult r) {
        if (!self) return;
        auto clearField = [self] {
            if (!self) return;
            self->quietText_ = true; // one filter pass below, not one more for the emptied field
            self->search_->edit()->clear();
            self->quietText_ = false;
            self->searchQuery_.clear();
            self->applyFilter();
        };
        if (r.product) {
            self->addToCart(*r.product, std::nullopt, r.variantId, clearField);
            return;
        }
        if (r.isSaleDocument && r.saleId) {
            auto& viewer = PosSheetCalls::receiptViewer();
            if (!viewer) return self->unavailable();
            viewer(self, *r.saleId, std::nullopt, clearField);
            return;
        }
        if (r.searchText) {
            // Not an exact code: the matching products are shown for the cashier to pick.
            self->searchQuery_ = *r.searchText;
            self->applyFilter();
            return;
        }
        if (r.message && !r.message->isEmpty()) self->showSnack(*r.message);
        // The code stays for the cashier to correct, selected, so that the
        // next scan or key replaces it instead of being glued to it.
        if (self->search_->edit()->text().trimmed() == code) self->search_->edit()->selectAll();
    });
}

