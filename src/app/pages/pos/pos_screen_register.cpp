/*
 * Takes the till's cash register from closed to open and back, through sheets that answer by
 * callback. Opening runs from openRegisterDialog to adoptRegisterSession; closing runs from
 * closeRegisterDialog, past a question when the cart still holds lines, to openCloseRegisterSheet
 * and registerSessionClosed. They share registerSession_: set means open, empty means closed. When
 * a sheet ends without a clear result, reloadRegisterSession asks the API for the session. The
 * callbacks hold a QPointer and test it, as the screen may be gone when they run.
 */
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

// Opening and closing the register from the till.
// ---- Register

void PosScreen::openRegisterDialog() {
    // The first rows show before the shops are in: the press is kept, not lost.
    if (!posData_) {
        // Kept only while a load is under way; with no data and no load running, the flag is false
        // and the press is dropped.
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
    // The selected shop is passed as the sheet's starting choice. The answer is a session when the
    // register was opened, and empty otherwise.
    sheet(this, posData_->shops, currencySymbol(), till_.state.selectedShopId, [self](std::optional<QJsonObject> session) {
        if (!self) return;
        if (session) return self->adoptRegisterSession(*session);
        // A request the cashier walked away from may still have opened the register.
        self->reloadRegisterSession([self] {
            // The reload also comes back here when it found no session, so the catalogue and the
            // cart sync start only if one is now held.
            if (!self || !self->registerSession_) return;
            self->refreshCatalogue();
            self->startCartSyncIfNeeded();
        });
    });
}

// The session and its shop are stored before anything else, because the refresh, the saved cart
// and the catalogue read that follow work from them. The snack bar and `done` wait for the cart
// sync's callback; `done` runs there even if the screen is gone.
void PosScreen::adoptRegisterSession(const QJsonObject& session, std::function<void()> done) {
    registerSession_ = session;
    till_.state.selectedShopId = PosCart::readId(session.value(u"shop_id"));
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

// Counts cart lines, not pieces: one line with quantity 3 still reads as 1 line.
QString PosScreen::unpaidCartText() const {
    const int n = static_cast<int>(till_.state.cart.size());
    return n == 1 ? QCoreApplication::translate("PosScreen", "Le panier contient 1 ligne non encaissée.")
                  : QCoreApplication::translate("PosScreen", "Le panier contient %1 lignes non encaissées.")
                        .arg(n);
}

void PosScreen::closeRegisterDialog() {
    if (!registerSession_) return;
    // Checked before the question below, so that the cashier is not asked to confirm a step that
    // cannot follow.
    if (!PosSheetCalls::closeRegisterSheet()) return unavailable();
    if (till_.state.cart.isEmpty()) return openCloseRegisterSheet();
    // Lines not yet paid stay in the cart; the cashier closes knowing it.
    QPointer<PosScreen> self(this);
    CorvantaConfirmOptions o;
    o.message = unpaidCartText();
    showCorvantaConfirmDialog(this,
                              QCoreApplication::translate("PosScreen", "Fermer la caisse avec un panier non encaissé ?"),
                              QCoreApplication::translate("PosRegisterSheets", "Fermer la caisse"),
                              [self](std::optional<bool> yes) {
                                  // Empty (no answer) and false both leave the register open; only
                                  // an explicit yes goes on.
                                  if (self && yes && *yes) self->openCloseRegisterSheet();
                              },
                              o);
}

void PosScreen::openCloseRegisterSheet() {
    auto& sheet = PosSheetCalls::closeRegisterSheet();
    // Tested again, since the session may have gone while the confirmation was on screen.
    if (!registerSession_ || !sheet) return;
    QPointer<PosScreen> self(this);
    sheet(this, currencySymbol(), *registerSession_, [self](std::optional<bool> closed) {
        if (!self) return;
        if (closed && *closed) return self->registerSessionClosed();
        self->reloadRegisterSession();
    });
}

// Runs once the sheet reports the register closed. The cart sync stops first, then the remote cart
// of that session is cleared, and only then is the local session dropped. The cart's own lines are
// not touched here; persistCart saves them without a session.
void PosScreen::registerSessionClosed(std::function<void()> done) {
    // Read before `after` resets registerSession_. With no id above 0 there is no remote cart to
    // clear, and `after` runs at once.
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
    // An id of 0 stands for no known shop; the request then names none.
    const qint64 shop = registerSession_ ? ProductsParse::id(registerSession_->value(u"shop_id")) : 0;
    QPointer<PosScreen> self(this);
    PosApi::fetchPosSession(shop > 0 ? std::optional<qint64>(shop) : std::nullopt, this,
                            [self, done](std::optional<QJsonObject> s) {
                                // An empty answer changes nothing: the session held before stays,
                                // and `done` still runs.
                                if (self && s) {
                                    self->registerSession_ = s;
                                    self->refreshAll();
                                }
                                if (done) done();
                            });
}
