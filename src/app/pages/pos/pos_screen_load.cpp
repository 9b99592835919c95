#include "app/pages/pos/pos_screen.h"
#include "app/pages/pos/pos_cart_view.h"
#include "app/pages/pos/pos_screen_parts.h"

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

// The till's start: the catalogue (kept, or read anew), the kept cart and the
// live cart of the register session.
// ---- Start-up

void PosScreen::load() {
    const quint64 gen = ++loadGeneration_;
    loading_ = true;
    loadError_ = false;
    loadState_->showLoading();
    stack_->setCurrentWidget(loadState_);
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
            // The kept copy shows at once; behind it the catalogue is read
            // again, for what another device changed (goods received, prices).
            refreshCatalogue();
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
                                     till_.waitingScans.clear();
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

namespace {
// Whether a copy read for `copyAsked` (0: no shop asked) holds the stock of
// `shop` (0: none asked, the backend's choice): read for it, or answered for
// it. A register opened in the shop the catalogue was answered for changes
// nothing of it.
bool posCopyHoldsShop(const PosData& copy, qint64 copyAsked, qint64 shop) {
    return copyAsked == shop || (shop >= 1 && copy.stockShopId == shop);
}
} // namespace

void PosScreen::refreshCatalogue() {
    if (loading_ || !posData_) return;
    const qint64 shop = registerSession_ ? ProductsParse::id(registerSession_->value(u"shop_id")) : 0;
    const quint64 askedAt = PosTillCatalogue::changes();
    const quint64 gen = ++catalogueGeneration_;
    QPointer<PosScreen> self(this);
    const std::optional<qint64> shopAsked = shop >= 1 ? std::optional<qint64>(shop) : std::nullopt;
    // What is shown, or what waits to be: the copy the changes are read against.
    const PosData& shown = waitingCatalogue_ ? *waitingCatalogue_ : *posData_;
    auto arrived = [self, shop, askedAt, gen](std::optional<PosData> data) {
        // A failed read keeps the catalogue shown; the next showing asks again.
        if (!self || !data || gen != self->catalogueGeneration_ || !self->posData_) return;
        const PosData& base = self->waitingCatalogue_ ? *self->waitingCatalogue_ : *self->posData_;
        const bool sameShop = posCopyHoldsShop(base, self->catalogueShop_, shop);
        const bool nothingNew = sameShop && (data->changesOnly ? !PosTillCatalogue::changesAnything(*data)
                                                               : data->products.sameAs(base.products));
        PosData fresh = sameShop ? PosTillCatalogue::withChanges(base, *data) : std::move(*data);
        PosTillCatalogue::keep(PosTillCatalogue::keyFor(shop), fresh, askedAt);
        self->catalogueShop_ = shop;
        self->catalogueReadAt_ = askedAt;
        if (nothingNew) {
            // Nothing changed: the grid and the cart stay as they are shown.
            if (self->waitingCatalogue_) self->waitingCatalogue_->catalogueVersion = fresh.catalogueVersion;
            else self->posData_->catalogueVersion = fresh.catalogueVersion;
            return;
        }
        self->waitingCatalogue_ = std::move(fresh);
        self->applyWaitingCatalogue();
    };
    // The copy shown knows the version it was read at: only what changed
    // since is read, not the whole catalogue again.
    if (posCopyHoldsShop(shown, catalogueShop_, shop) && shown.catalogueVersion) {
        PosApi::fetchPosChanges(shopAsked, *shown.catalogueVersion, this, std::move(arrived));
        return;
    }
    PosApi::fetchPosData(shopAsked, this, std::move(arrived));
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
    if (till_.state.cart.isEmpty()) restoreCart(afterRestore);
    else afterRestore();
}

void PosScreen::confirmKeptSale(std::function<void()> done) {
    if (!PosCartRecovery::waitsOnSale(till_.state)) return done();
    // Sent before the program stopped, answer unknown: asked for before
    // anything else, the cart frozen meanwhile, so it is never sold twice.
    checkoutBusy_ = true;
    PosCartSyncService::instance().setHeld(true);
    refreshAll();
    const qint64 sid = sessionId();
    QPointer<PosScreen> self(this);
    PosCartRecovery::lookUpSale(
        till_.state.saleReference, sid > 0 ? std::optional<qint64>(sid) : std::nullopt, PosApi::lostAnswerLookups,
        PosApi::lostAnswerRetryMs, this, [self, done](PosApi::RecordedSaleLookup found) {
            if (!self) return;
            self->checkoutBusy_ = false;
            PosCartSyncService::instance().setHeld(false);
            if (found && *found) {
                // Recorded: the sale is done, its cart goes as after its answer.
                const QJsonObject sale = **found;
                const bool held = sale.value(u"status").toString() == u"pending";
                self->till_.saleRecorded();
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
    till_.pricing = PosPricing(posData_->products, posData_->taxSettings, posData_->taxRates);
    registerSession_ = session;
    till_.state.selectedShopId = shop >= 1 ? std::optional<qint64>(shop) : std::nullopt;
    loading_ = false;
    loadError_ = false;
    model_->setProducts(posData_->products);
    delegate_->setCurrencySymbol(posData_->currencySymbol);
    buildCategories();
    applyFilter();
    stack_->showPage(content_);
    refreshAll();
    // Codes scanned while the first rows were shown, now that every product can be found.
    const QStringList waiting = till_.takeWaitingScans();
    for (const QString& code : waiting) handleHidScan(code);
    for (const qint64 id : std::exchange(waitingTaps_, {}))
        if (const QJsonObject* product = till_.pricing.product(id)) addToCart(*product);
    if (std::exchange(openRegisterWhenLoaded_, false) && !registerSession_)
        QTimer::singleShot(0, this, [this] { if (posData_ && !registerSession_) openRegisterDialog(); });
    // The receipt's QR encoder is a module loaded on first use: loaded now, a
    // moment after the till shows, the first sale's receipt does not wait on it.
    QTimer::singleShot(PosScreenParts::kLoadReceiptModulesAfterMs, this, [] { OptionalModule::instance(OptionalModule::barcodes); });
}

void PosScreen::showFirstRows(const PosProductList& rows) {
    if (!loading_ || posData_ || rows.isEmpty()) return;
    buildCartPanel();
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
        PosCart::applyStored(till_.state, doc.object(), till_.pricing);
        adoptStoredCustomer(doc.object());
        refreshAll();
        if (till_.state.resumedSaleId && *till_.state.resumedSaleId > 0) {
            PosApi::fetchPendingSale(*till_.state.resumedSaleId, this, [this, done](std::optional<QJsonObject> sale) {
                if (!sale) {
                    till_.state.resumedSaleId.reset();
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
    if (!skipRemotePush && sid > 0) till_.state.unpushedChange = true;
    // Written at once, as every change is: only the lines that changed are written anew.
    const QString json = QString::fromUtf8(storedText_.write(till_.state, keptCartExtras({})));
    SecureSessionStorage::instance().savePosCartJson(json, this, [done](bool) { if (done) done(); });
    if (skipRemotePush) return;
    // The payload is built when the push leaves, once for a burst of changes.
    QPointer<PosScreen> self(this);
    if (sid > 0)
        PosCartSyncService::instance().schedulePush(
            [self] {
                if (!self) return QJsonObject();
                QJsonObject payload = PosCartSyncService::buildPayload(self->till_.state);
                // The customer's record goes along: the other devices name them.
                const PosTill& till = self->till_;
                if (till.knownCustomer && till.state.selectedCustomerId &&
                    ProductsParse::id(till.knownCustomer->value(u"id")) == *till.state.selectedCustomerId)
                    payload.insert(QStringLiteral("customer"), *till.knownCustomer);
                return payload;
            },
            sid);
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
        PosCartRecovery::choose(till_.state, sid, version) == PosCartRecovery::StartCart::kept) {
        // The kept cart is the newer one: the live cart follows it, pushed
        // once this pull is over (no push leaves while it is applied).
        QTimer::singleShot(0, this, [this] { persistCart(); });
        return;
    }
    PosCart::applyRemote(till_.state, payload, till_.pricing);
    till_.adoptStoredCustomer(payload);
    noteLiveCart(sid, version);
    refreshAll();
    persistCart(true);
}

void PosScreen::noteLiveCart(qint64 session, qint64 version) {
    till_.state.liveSessionId = session;
    till_.state.liveVersion = version;
    till_.state.unpushedChange = false;
}

void PosScreen::updateCart(const std::function<void()>& change) {
    change();
    refreshAll();
    persistCart();
}
