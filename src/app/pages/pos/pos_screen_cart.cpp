/*
 * Carries out the cashier's changes to the cart: adding a product, changing a quantity or a price,
 * removing a line, emptying the cart. Adding runs in stages, since a sheet may have to be answered
 * in between: addToCart settles the variant, continueAdd the quantity, and till_ then makes the
 * line. Adds, quantity changes and removals end in showLineOutcome, which tells the cashier,
 * redraws and stores; clearing and the price dialog go through updateCart. checkoutBusy_, set by
 * the checkout, is looked at again after a sheet closes, because it may have changed during the
 * wait.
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

// The cart's lines as the cashier acts on them; the rules are the till's
// (PosTill, services/pos/pos_till_lines.cpp): the screen asks what it needs
// asked (a variant, a weight), forwards, and shows what came of it.
// ---- Cart operations

void PosScreen::showLineOutcome(const PosLineOutcome& outcome) {
    // Refusal and change are tested separately, so an outcome that carries both shows its message
    // and still redraws and stores the cart.
    if (!outcome.refusal.isEmpty()) showSnack(outcome.refusal);
    // The stock the till holds may be behind the shop's: what changed is read again.
    if (outcome.stockRefused) refreshCatalogue();
    if (!outcome.changed) return;
    refreshAll();
    persistCart();
}

// `done` marks the end of the attempt, not its success: it also runs after a refusal or a
// cancelled choice, so a caller waiting on it is not left hanging. A preset variant skips the
// picker.
void PosScreen::addToCart(const QJsonObject& product, std::optional<double> presetQty,
                          std::optional<qint64> presetVariantId, std::function<void()> done) {
    // Calling an empty std::function throws, and continueAdd calls its `done` without a test, so
    // this wrapper is what gets passed on.
    auto finish = [done] { if (done) done(); };
    if (checkoutBusy_) {
        // What is paid must be what is posted: the cart waits for the checkout.
        showSnack(QCoreApplication::translate("PosScreen", "Encaissement en cours"));
        return finish();
    }
    // Asked before the picker opens, so that nobody chooses a variant of a product the till then
    // turns down.
    if (const PosLineOutcome refused = till_.refuseProduct(product); !refused.refusal.isEmpty()) {
        showLineOutcome(refused);
        return finish();
    }
    const QJsonArray variants = product.value(u"variants").toArray();
    // A "variable" product whose variant list is empty has nothing to pick from and goes on
    // without a variant id.
    if (!presetVariantId && asText(product.value(u"type")) == u"variable" && !variants.isEmpty()) {
        QPointer<PosScreen> self(this);
        PosScanHelper::pickVariant(this, QCoreApplication::translate("PosScreen", "Choisir une variante"),
                                   product, currencySymbol(), [self, product, presetQty, finish](std::optional<qint64> id) {
                                       // A closed picker gives no id; that, like an id below 1,
                                       // adds nothing.
                                       if (!self || !id || *id < 1) return finish();
                                       self->continueAdd(product, presetQty, id, finish);
                                   });
        return;
    }
    continueAdd(product, presetQty, presetVariantId, finish);
}

void PosScreen::continueAdd(const QJsonObject& product, std::optional<double> presetQty,
                            std::optional<qint64> variantId, std::function<void()> done) {
    QPointer<PosScreen> self(this);
    // The preset, the typed and the default quantity all meet here. `done` runs even when the
    // screen is gone or a checkout has begun, in which case nothing is added.
    auto withQty = [self, product, presetQty, variantId, done](double qty) {
        // Asked while a sheet was open: the cart may have changed meanwhile.
        if (self && !self->checkoutBusy_)
            self->showLineOutcome(self->till_.addProduct(product, variantId, qty, presetQty.value_or(qty)));
        done();
    };
    // A preset quantity wins over the question, even for a product sold in decimals.
    if (presetQty) return withQty(*presetQty);
    if (ProductsUnitHelper::productUsesDecimalQuantity(product)) {
        promptSaleQuantity(product, [self, withQty, done](std::optional<double> q) {
            if (!self || !q || *q <= 0) return done();
            withQty(*q);
        });
        return;
    }
    withQty(1);
}

// With no quantity sheet installed the answer is nullopt, which continueAdd treats like a
// cancelled sheet, so its `done` still runs.
void PosScreen::promptSaleQuantity(const QJsonObject& product, std::function<void(std::optional<double>)> done) {
    auto& sheet = PosSheetCalls::quantitySheet();
    if (!sheet) {
        unavailable();
        return done(std::nullopt);
    }
    sheet(this, product, std::move(done));
}

void PosScreen::updateQty(int index, double quantity) {
    if (checkoutBusy_) return;
    showLineOutcome(till_.setQuantity(index, quantity));
}

void PosScreen::removeLine(int index) {
    if (checkoutBusy_) return;
    showLineOutcome(till_.removeLine(index));
}

void PosScreen::clearCart() {
    if (checkoutBusy_) return;
    // Price errors belong to the lines being dropped, so they go together. The customer, the
    // discount and the resumed sale id are not touched by this step.
    updateCart([&] {
        till_.state.cart.clear();
        till_.priceErrors.clear();
        till_.pricing.forgetDecoded();
    });
}

void PosScreen::updateUnitPrice(int index, const QString& text) {
    if (index < 0 || index >= till_.state.cart.size() || checkoutBusy_) return;
    // Both results need a redraw, a refusal to show its message, but only an accepted price leaves
    // something new to store.
    const PosLineOutcome outcome = till_.typeUnitPrice(index, text, currencySymbol());
    // A refused price stays under its line, not in a snackbar.
    if (!outcome.changed) return refreshAll();
    refreshAll();
    persistCart();
}

// A price as an amount field shows it, in the interface language's decimal
// mark; a price finer than the cent keeps its every decimal, so that
// confirming it unchanged changes nothing.
static QString priceFieldText(double price) {
    // The tolerance absorbs binary rounding: 19.99 * 100 may land just off 1999 and still counts
    // as whole cents, while 12.345 gives 1234.5 and takes the longer form below.
    if (std::abs(price * 100 - std::round(price * 100)) < 1e-6) return Money::number(price, Money::Style::field);
    // The mark is read from a formatted zero, as the character after its first digit.
    const QChar mark = Money::number(0, Money::Style::field).at(1);
    // QString::number writes a dot whatever the language, hence the swap: 12.345 becomes "12,345"
    // where the mark is a comma. Fifteen significant digits keep binary noise out of the field.
    return QString::number(price, 'g', 15).replace(u'.', mark);
}

void PosScreen::editPrice(int index) {
    if (index < 0 || index >= till_.state.cart.size()) return;
    const double current = till_.state.cart[index].value(u"unit_price").toDouble();
    auto* content = new QWidget;
    content->setStyleSheet(inputStyle());
    auto* field = new QLineEdit(priceFieldText(current));
    field->setObjectName(QStringLiteral("posEditPriceField"));
    auto* err = kitLabel({}, corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), CorvantaColors::color(CorvantaColors::danger));
    err->setObjectName(QStringLiteral("posEditPriceError"));
    err->hide();
    content->setLayout(columnLayout({kitLabel(QCoreApplication::translate("PosScreen", "Prix"), corvantaBodyFont(CorvantaFontSize::caption, QFont::DemiBold), CorvantaColors::color(CorvantaColors::slate)), field, err}, 6));
    QPointer<PosScreen> self(this);
    // Copied by value, so judging the typed price needs no access to a cart that may change while
    // the dialog is open.
    const QJsonObject lineAtOpen = till_.state.cart[index];
    QList<CorvantaDialogAction> actions{
        {QCoreApplication::translate("PosScreen", "Annuler"), [](CorvantaModalRoute* r) { r->closeWithoutValue(); }, false, false},
        {QCoreApplication::translate("PosScreen", "Confirmer"),
         [self, field, err, index, lineAtOpen](CorvantaModalRoute* r) {
             if (!self) return r->closeWithoutValue();
             const PosPriceCheck check = PosTill::judgeUnitPrice(lineAtOpen, field->text(), self->currencySymbol(), true);
             // A refusal leaves the dialog open with the typed text in place, ready to be
             // corrected.
             if (!check.price) {
                 err->setText(check.refusal);
                 err->show();
                 return;
             }
             const double v = *check.price;
             if (index < self->till_.state.cart.size())
                 self->updateCart([&] { self->till_.state.cart[index].insert(QStringLiteral("unit_price"), v); });
             r->close<bool>(true);
         },
         true, false}};
    // The result handler is empty because Confirm has already written the price before closing.
    showCorvantaModernDialog<bool>(this, QCoreApplication::translate("PosScreen", "Modifier le prix"), content, actions,
                                   LucideIcons::pencil, [](std::optional<bool>) {}, 400, CorvantaDialogTone::info);
    // Enter clicks the confirm button, so it passes the same price check. The button is found by
    // its translated caption, which must stay identical to the one given in `actions`.
    connect(field, &QLineEdit::returnPressed, field, [content] {
        for (auto* b : content->window()->findChildren<CorvantaButton*>())
            if (b->caption() == QCoreApplication::translate("PosScreen", "Confirmer")) return b->click();
    });
}

// Without loaded POS data the lines keep their prices. Redrawing and storing are left to the
// caller.
void PosScreen::repriceCart() {
    if (posData_) till_.repriceLines();
}
