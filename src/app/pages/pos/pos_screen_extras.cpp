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

// What the cart holds beside its lines: customer, discount and the other
// extras. The rules are the till model's (PosTill); the screen forwards the
// cashier's acts to it, then shows and stores the cart.

void PosScreen::setCustomer(std::optional<qint64> id) { updateCart([&] { till_.state.selectedCustomerId = id; }); }
void PosScreen::setDiscountType(const QString& type) {
    updateCart([&] { till_.chooseDiscountType(type); });
}
void PosScreen::setDiscountValueText(const QString& t) {
    // A refused text applies no discount, and the checkout waits for it.
    updateCart([&] { till_.typeDiscount(t); });
}
void PosScreen::setWholesale(bool on) {
    updateCart([&] {
        till_.state.isWholesale = on;
        repriceCart();
    });
}
void PosScreen::setPrescriptionText(const QString& t) {
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    updateCart([&] { till_.state.prescriptionId = ok ? std::optional<qint64>(v) : std::nullopt; });
}
void PosScreen::setPromoCodeText(const QString& t) { updateCart([&] { till_.state.promoCode = t.trimmed(); }); }
void PosScreen::setLoyaltyText(const QString& t) {
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    updateCart([&] { till_.state.loyaltyRedeemPoints = ok ? v : 0; });
}
void PosScreen::setCartExtrasExpanded(bool expanded) {
    cartExtrasExpanded_ = expanded;
    refreshCartViews();
}

std::optional<QString> PosScreen::selectedCustomerLabel() const {
    if (!posData_) return std::nullopt;
    return till_.customerLabel(posData_->customers);
}

// ---- The selected customer's record, kept with the cart
// The chooser searches the backend as the cashier types: the customer chosen
// is known to this till only by that answer. Its record is kept with the
// stored cart, so that the customer still shows by name after a sale, a
// catalogue read again or a restart; it goes with the live cart too, so that
// the other devices of the register (and this one after a sign-in) name it.

void PosScreen::rememberCustomer(const QList<QJsonObject>& customers, std::optional<qint64> id) {
    till_.rememberCustomer(customers, id);
}

QList<QJsonObject> PosScreen::knownCustomers() const {
    return till_.knownCustomers(posData_ ? posData_->customers : QList<QJsonObject>{});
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
    if (till_.knownCustomer && till_.state.selectedCustomerId && ProductsParse::id(till_.knownCustomer->value(u"id")) == *till_.state.selectedCustomerId)
        stored.insert(QStringLiteral("customer"), *till_.knownCustomer);
    return stored;
}

void PosScreen::adoptStoredCustomer(const QJsonObject& stored) { till_.adoptStoredCustomer(stored); }

void PosScreen::nameChosenCustomer() {
    const std::optional<qint64> id = till_.customerToName(posData_ ? posData_->customers : QList<QJsonObject>{});
    if (!id || customerNameAsked_ == id) return;
    customerNameAsked_ = id;
    QPointer<PosScreen> self(this);
    PosApi::fetchPosCustomer(*id, this, [self](std::optional<QJsonObject> customer) {
        if (!self || !customer || !self->till_.customerRead(*customer)) return;
        self->refreshAll();
        // Kept with the cart, so the next start names them at once.
        self->persistCart(true);
    });
}

QString PosScreen::cartExtrasSummary() const {
    return till_.extrasSummary(posData_ ? posData_->customers : QList<QJsonObject>{});
}
