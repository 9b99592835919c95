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

// New sale, hold and checkout; the held sales; the receipt and the cart sheet.
// ---- New sale, hold and checkout

void PosScreen::newSale() {
    if (checkoutBusy_) return;
    till_.newSale();
    refreshAll();
    persistCart();
    if (const qint64 sid = sessionId(); sid > 0) PosCartSyncService::instance().clearRemoteCart(sid);
}

void PosScreen::askNewSale() {
    if (checkoutBusy_) return;
    if (till_.state.cart.isEmpty()) return newSale();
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
    if (till_.state.cart.isEmpty() || checkoutBusy_) return;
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
    if (till_.state.cart.isEmpty() || checkoutBusy_) return;
    if (!registerSession_) {
        showSnack(QCoreApplication::translate("PosScreen", "Ouvrez la caisse avant d'encaisser"));
        return;
    }
    // A discount the field refused is never paid for as if it were another.
    if (const QString refusal = till_.checkoutRefusal(); !refusal.isEmpty()) return showSnack(refusal);
    auto& sheet = PosSheetCalls::paymentSheet();
    if (!sheet) return unavailable();
    // From here until the sale is posted the cart does not change: no pull is
    // applied and the cart controls refuse, so the amount paid is the amount posted.
    checkoutBusy_ = true;
    PosCartSyncService::instance().setHeld(true);
    refreshAll();
    paymentSheetOpen_ = true;
    QPointer<PosScreen> self(this);
    sheet(this, till_.checkoutSummary(posData_ ? posData_->customers : QList<QJsonObject>{}), currencySymbol(),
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
    if (!till_.state.resumedSaleId || *till_.state.resumedSaleId <= 0) return done(std::nullopt);
    const qint64 id = *till_.state.resumedSaleId;
    QPointer<PosScreen> self(this);
    PosApi::fetchPendingSale(id, this, [self, id, done](std::optional<QJsonObject> sale) {
        if (sale) return done(id);
        if (self) {
            self->till_.state.resumedSaleId.reset();
            self->persistCart();
        }
        done(std::nullopt);
    });
}

void PosScreen::completeSale(const PosCheckoutPayment& pay, bool isHold, std::function<void()> done) {
    auto finish = [done] { if (done) done(); };
    // One request at a time, and none while the payment sheet is still asking how the sale is paid.
    if (completing_ || paymentSheetOpen_ || till_.state.cart.isEmpty()) return finish();
    qint64 shop = till_.state.selectedShopId.value_or(0);
    if (!till_.state.selectedShopId && posData_ && !posData_->shops.isEmpty())
        shop = ProductsParse::id(posData_->shops.first().value(u"id"));
    if (!isHold && shop == 0) {
        showSnack(QCoreApplication::translate("PosScreen", "Choisissez une boutique"));
        return finish();
    }
    if (pay.isCredit && !till_.state.selectedCustomerId) {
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
        const QJsonObject payload = PosCart::salePayload(self->till_.state, a);
        const double cartTotal = self->till_.pricing.total(self->till_.state);
        const qint64 sessionId = self->sessionId();
        const qint64 sessionShop = self->registerSession_ ? ProductsParse::id(self->registerSession_->value(u"shop_id")) : 0;
        const PosHardwareSettings hw = self->hardwareSettings();
        const QString symbol = self->currencySymbol();
        // One reference per sale, stored with the cart before the sale leaves,
        // so that a retry, even after a restart, is recognised by the backend.
        const QString reference = self->till_.state.ensureSaleReference(&PosApi::newSaleReference);
        // What the sale takes from the stock shown, also when the screen closed before its answer.
        const PosSoldStock sold{self->posData_ ? self->posData_->products : PosProductList(), self->till_.state.cart};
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
                        else {
                            self->showSnack(PosCheckout::saleRefusalText(answer));
                            // A line refused (its stock, its price) is read again, as the shop has it now.
                            self->refreshCatalogue();
                        }
                        self->refreshAll();
                    }
                    return finish();
                }
                // The sale is recorded: the cart is emptied and stored at once, so
                // that no later failure or restart can post it a second time.
                PosTillCatalogue::saleRecorded(sold, isHold);
                if (self) {
                    self->till_.saleRecorded();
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
                // The register's figures are read again beside the sheet, not before
                // it: that read queues behind the live cart's clearing on the
                // backend, whose commit waits for its disk, and the sheet shows
                // nothing of the register.
                if (self && sessionId > 0) {
                    PosApi::fetchPosSession(sessionShop, self, [self](std::optional<QJsonObject> s) {
                        if (self && s) {
                            self->registerSession_ = s;
                            self->refreshAll();
                        }
                    });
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
            lines.append(PosCart::resumedLine(item, self->till_.pricing.product(ProductsParse::id(item.value(u"product_id")))));
        }
        auto& s = self->till_.state;
        s.cart = lines;
        const QJsonValue dt = sale->value(u"discount_type");
        s.discountType = dt.isString() ? dt.toString() : QStringLiteral("none");
        s.discountValue = ProductsParse::decimal(sale->value(u"discount_value"));
        s.selectedCustomerId = PosCart::readId(sale->value(u"customer_id"));
        // The held sale names its customer: shown by name, not by number.
        if (const QString name = sale->value(u"customer_name").toString().trimmed(); s.selectedCustomerId && !name.isEmpty())
            self->till_.knownCustomer = QJsonObject{{QStringLiteral("id"), *s.selectedCustomerId}, {QStringLiteral("name"), name}};
        s.resumedSaleId = saleId;
        self->till_.priceErrors.clear();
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
