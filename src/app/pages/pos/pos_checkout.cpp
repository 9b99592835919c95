/*
 * Builds the sentences the till shows about a cart discount and about a sale the backend refused.
 * The discount text starts from the amounts the pricing object computes, while the refusal text
 * reduces the answer to one field name and picks a sentence by it. No cart or screen state is kept
 * here, so the functions can be called in any order.
 */
#include "app/pages/pos/pos_checkout.h"

#include "services/values/money.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace PosCheckout {

QString invalidNumberText() {
    return QCoreApplication::translate("PosScreen", "Saisissez un nombre valide, ex. 12,50");
}

QString discountTakenText(const PosCartState& state, const PosPricing& pricing, const QString& currencySymbol) {
    const double taken = pricing.discountTotal(state);
    if (state.discountType == u"none" || taken <= 0) return {};
    const QString amount = Money::text(taken, Money::Style::grouped, currencySymbol);
    // A fixed discount of 50 on a subtotal of 30 is announced as capped; at exactly 30 it reads as
    // a plain applied discount.
    if (state.discountType == u"fixed" && state.discountValue > pricing.subtotal(state))
        return QCoreApplication::translate("PosCheckout", "Remise plafonnée au sous-total : %1")
            .arg(amount);
    return QCoreApplication::translate("PosCheckout", "Remise appliquée : %1").arg(amount);
}

QString saleRefusalText(const QJsonObject& answer) {
    const QString error = answer.value(u"error").toString().trimmed();
    // The backend names the field it refused, in the answer or at the end of its message.
    QString field = answer.value(u"field").toString();
    if (field.isEmpty()) {
        // The name must end the message: "invalid value: unit_price" yields unit_price. The
        // underscore marks most wire names, so the ones without it have to be listed by hand.
        static const QRegularExpression named(QStringLiteral("\\s*:\\s*([a-z][a-z0-9_]*)$"));
        // A wire name, not the end of a sentence naming a product ("... : pain").
        if (const auto m = named.match(error); m.hasMatch() &&
            (m.captured(1).contains(u'_') || m.captured(1) == u"quantity" || m.captured(1) == u"amount" ||
             m.captured(1) == u"payments"))
            field = m.captured(1);
    }
    if (field == u"discount_value" || field == u"discount_type")
        return QCoreApplication::translate("PosCheckout", "La remise du panier n'est pas valide : un pourcentage va de 0 à 100, un montant ne dépasse pas le sous-total.");
    if (field == u"quantity")
        return QCoreApplication::translate("PosCheckout", "Une quantité du panier n'est pas valide.");
    if (field == u"unit_price")
        return QCoreApplication::translate("PosCheckout", "Un prix du panier n'est pas valide.");
    if (field == u"discount_percent" || field == u"discount_amount")
        return QCoreApplication::translate("PosCheckout", "Une remise de ligne du panier n'est pas valide.");
    if (field == u"amount_paid" || field == u"payments" || field == u"amount")
        return QCoreApplication::translate("PosCheckout", "Le montant payé n'est pas valide.");
    if (field == u"loyalty_redeem_points")
        return QCoreApplication::translate("PosCheckout", "Les points fidélité saisis ne sont pas valides.");
    // An unlisted field still gets a sentence, so its wire name is not put before the cashier.
    if (!field.isEmpty())
        return QCoreApplication::translate("PosCheckout", "Une valeur de la vente n'est pas valide.");
    // Only an answer that names no field shows the backend's own message.
    return error.isEmpty() ? QCoreApplication::translate("PosScreen", "Erreur vente") : error;
}

} // namespace PosCheckout
