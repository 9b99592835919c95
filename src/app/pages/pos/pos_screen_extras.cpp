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

// What the cart holds beside its lines: customer, discount and the other extras.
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
