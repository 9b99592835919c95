/*
 * Checks two texts PosCheckout writes for the cashier, with no screen or backend: what a discount
 * takes off the cart, and what a refused sale's answer becomes. Both tests call static functions
 * on hand-built input and compare French wording, so they depend on the locale the fixture sets
 * first.
 */
#include "app/pages/pos/pos_checkout.h"
#include "core/locale/locale_controller.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {
class PosCheckoutRules : public ::testing::Test {
protected:
    // The locale controller is one shared instance, so it is set before each test; the expected
    // words and decimal commas need French.
    void SetUp() override { LocaleController::instance().setFromApiCode("fr_FR", false); }
};
} // namespace

TEST_F(PosCheckoutRules, TheCartSaysWhatTheDiscountTakes) {
    PosCartState s;
    s.cart = {QJsonObject{{"product_id", 1}, {"quantity", 2}, {"unit_price", 17.2}}}; // 34,40 €
    const PosPricing pricing;
    EXPECT_EQ(PosCheckout::discountTakenText(s, pricing, "€"), "");
    s.discountType = "fixed";
    // Above the 34.40 subtotal, so the text gives the capped amount, not 50.
    s.discountValue = 50;
    EXPECT_EQ(PosCheckout::discountTakenText(s, pricing, "€"), QString::fromUtf8("Remise plafonnée au sous-total : 34,40 €"));
    s.discountValue = 4.4;
    EXPECT_EQ(PosCheckout::discountTakenText(s, pricing, "€"), QString::fromUtf8("Remise appliquée : 4,40 €"));
    s.discountType = "percentage";
    // 10 % of 34.40 is 3.44.
    s.discountValue = 10;
    EXPECT_EQ(PosCheckout::discountTakenText(s, pricing, "€"), QString::fromUtf8("Remise appliquée : 3,44 €"));
}

TEST_F(PosCheckoutRules, ARefusalNamingAFieldBecomesASentence) {
    const struct {
        QJsonObject answer;
        // Only the start of the sentence: startsWith below accepts longer text.
        const char* said;
    } cases[] = {
        {{{"error", "Valeur numérique invalide : discount_value"}}, "La remise du panier n'est pas valide"},
        {{{"error", "Remise hors limites"}, {"field", "discount_value"}}, "La remise du panier n'est pas valide"},
        {{{"error", "Valeur numérique invalide : quantity"}}, "Une quantité du panier n'est pas valide."},
        {{{"error", "Valeur numérique invalide : credit_limit"}}, "Une valeur de la vente n'est pas valide."},
        {{{"error", "Stock insuffisant : Beurre doux"}}, "Stock insuffisant : Beurre doux"},
        {{{"error", "Ligne de vente invalide : pain"}}, "Ligne de vente invalide : pain"},
        {{{"error", ""}}, "Erreur vente"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        EXPECT_TRUE(PosCheckout::saleRefusalText(c.answer).startsWith(QString::fromUtf8(c.said)))
            << PosCheckout::saleRefusalText(c.answer).toStdString();
    }
}
