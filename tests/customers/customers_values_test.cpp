// How customer records, typed amounts and order steps are read.
#include "app/pages/customers/customer_detail_screen.h"
#include "app/pages/customers/customer_form_sheet.h"
#include "app/pages/customers/customer_orders_screen.h"
#include "app/pages/customers/customer_payment_sheet.h"
#include "app/pages/customers/customers_labels.h"
#include "app/pages/customers/loyalty_screen.h"
#include "app/kit/form_sheet.h"
#include "l10n/app_localizations.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// Text that fails to parse gives a null document, whose object() is empty, so a typo in a case's
// JSON reads as a customer without fields instead of stopping the test. For isActive that means
// active, so a row expecting true would still pass.
QJsonObject customerWith(const char* json) { return QJsonDocument::fromJson(json).object(); }
} // namespace

// A missing or null flag counts as active. A flag that is present must be 1, true or the text of
// either: 2 and "yes" are inactive. A filled deleted_at overrides even a true flag, while an empty
// or null one changes nothing.
TEST(CustomersLabels, ActiveFlagIsReadWithOneTolerantRuleAndDeletedAtWins) {
    struct Case {
        const char* json;
        bool active;
    } cases[] = {
        {R"({"is_active": 1})", true},        {R"({"is_active": 1.0})", true},     {R"({"is_active": "1"})", true},
        {R"({"is_active": true})", true},     {R"({"is_active": "true"})", true},  {R"({})", true},
        {R"({"is_active": null})", true},     {R"({"is_active": 0})", false},      {R"({"is_active": 2})", false},
        {R"({"is_active": "0"})", false},     {R"({"is_active": "yes"})", false},  {R"({"is_active": false})", false},
        {R"({"is_active": true, "deleted_at": "2026-01-02 10:00:00"})", false},
        {R"({"is_active": 1, "deleted_at": ""})", true},
        {R"({"deleted_at": null})", true},
    };
    for (const Case& c : cases) EXPECT_EQ(CustomersLabels::isActive(customerWith(c.json)), c.active) << c.json;
}

TEST(CustomersLabels, FullNameAndInitials) {
    EXPECT_EQ(CustomersLabels::fullName(customerWith(R"({"first_name": "Karim", "last_name": "Benali"})")), "Karim Benali");
    EXPECT_EQ(CustomersLabels::fullName(customerWith(R"({"first_name": "Karim"})")), "Karim");
    // A null or absent part takes its separating space with it, so neither name alone gets a
    // leading or trailing blank.
    EXPECT_EQ(CustomersLabels::fullName(customerWith(R"({"first_name": null, "last_name": "Benali"})")), "Benali");
    EXPECT_EQ(CustomersLabels::fullName(customerWith(R"({})")), "");
    EXPECT_EQ(CustomersLabels::fullName(customerWith(R"({"first_name": 12, "last_name": "B"})")), "12 B");
    EXPECT_EQ(CustomersLabels::initials(""), "?");
    // The double space must not count as an empty word, and the third word is left out: JP, not
    // JPS.
    EXPECT_EQ(CustomersLabels::initials("jean  paul sartre"), "JP");
    EXPECT_EQ(CustomersLabels::initials("émile"), "É");
}

TEST(CustomersLabels, OptionTablesHaveThreeEntriesInOrder) {
    // Fixes the language through the argument the option tables take, so the expected French
    // labels are tied to this object.
    struct Fr : AppLocalizations {
        QString localeName() const override { return "fr"; }
        Language language() const override { return Language::French; }
    } fr;
    const auto status = CustomersLabels::statusOptions(fr);
    // Stops the test here on a wrong size, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(status.size(), 3);
    EXPECT_EQ(status[0], (QPair<QString, QString>{"", "Tous"}));
    EXPECT_EQ(status[2], (QPair<QString, QString>{"inactive", "Inactifs"}));
    const auto credit = CustomersLabels::creditOptions(fr);
    ASSERT_EQ(credit.size(), 3);
    // The first of each pair is the option's code, not its position: index 1 holds "1", but index
    // 2 holds "0".
    EXPECT_EQ(credit[1], (QPair<QString, QString>{"1", "Avec crédit"}));
    EXPECT_EQ(credit[2], (QPair<QString, QString>{"0", "Sans crédit"}));
}

// Empty text reads as zero, while text that is no number gives nullopt, so a caller can tell a
// blank field from a mistyped one.
TEST(CustomerForm, PayloadReadingsRefuseWhatIsNotANumber) {
    EXPECT_EQ(CustomerFormSheet::readCreditLimit("1,5"), 1.5);
    EXPECT_EQ(CustomerFormSheet::readCreditLimit(" 200.00 "), 200.0);
    EXPECT_EQ(CustomerFormSheet::readCreditLimit(""), 0.0);
    EXPECT_EQ(CustomerFormSheet::readCreditLimit("abc"), std::nullopt);
    EXPECT_EQ(CustomerFormSheet::readPoints("-5"), -5);
    EXPECT_EQ(CustomerFormSheet::readPoints(""), 0);
    // Points are whole: a fraction is refused rather than cut to 12.
    EXPECT_EQ(CustomerFormSheet::readPoints("12.5"), std::nullopt);
    EXPECT_EQ(CustomerFormSheet::birthDateOf(QJsonValue("1990-05-17 00:00:00")), "1990-05-17");
    EXPECT_EQ(CustomerFormSheet::birthDateOf(QJsonValue("bientôt")), "");
    // Whole amounts keep one decimal, so 1500 becomes "1500.0".
    EXPECT_EQ(CustomerFormSheet::creditText(0), "0.0");
    EXPECT_EQ(CustomerFormSheet::creditText(1500), "1500.0");
    EXPECT_EQ(CustomerFormSheet::creditText(12.5), "12.5");
}

TEST(CustomerPayment, AmountsAndTheBalanceLine) {
    EXPECT_EQ(CustomerPaymentSheet::parseAmount("12,5"), 12.5);
    EXPECT_EQ(CustomerPaymentSheet::parseAmount("12.50"), 12.5);
    // A single dot is the decimal separator even before three digits, so this is one, not a
    // thousand.
    EXPECT_EQ(CustomerPaymentSheet::parseAmount("1.000"), 1.0);
    for (const char* refused : {"1 000", "1.000,50", "0", "-3", "abc", "", "inf", "nan"})
        EXPECT_EQ(CustomerPaymentSheet::parseAmount(refused), std::nullopt) << refused;
    EXPECT_EQ(CustomerPaymentSheet::balanceText(-3.5), "Solde actuel : -3.50");
    EXPECT_EQ(CustomerPaymentSheet::balanceText(0), "Solde actuel : 0.00");
    EXPECT_EQ(CustomerPaymentSheet::balanceText(1234.5), "Solde actuel : 1234.50");
}

TEST(CustomerOrders, StepsMoveOneAtATimeAndAnOrderWithoutStatusIsPending) {
    EXPECT_EQ(CustomerOrderSteps::next("pending"), "confirmed");
    EXPECT_EQ(CustomerOrderSteps::next("confirmed"), "preparing");
    EXPECT_EQ(CustomerOrderSteps::next("preparing"), "ready");
    EXPECT_EQ(CustomerOrderSteps::next("ready"), "picked_up");
    // Final, unknown and empty statuses alike have no next step.
    for (const char* last : {"picked_up", "cancelled", "lost", ""}) EXPECT_EQ(CustomerOrderSteps::next(last), std::nullopt) << last;
    const CustomerOrderRow row = CustomerOrderRow::from(customerWith(R"({"id": "9", "total": 12})"));
    EXPECT_EQ(row.id, 9);
    EXPECT_EQ(row.status, "pending");
    EXPECT_EQ(row.number, "—");
    // The default status fills in only the code; the label is not derived from it and stays empty.
    EXPECT_EQ(row.statusLabel, "");
}

TEST(CustomerDetail, ContactAddressesCarryTheValuePercentEncoded) {
    EXPECT_EQ(CustomerDetailScreen::contactUrl("tel", "+33 6 70 00 00 02").toString(QUrl::FullyEncoded), "tel:+33%206%2070%2000%2000%2002");
    // Left unencoded, the question mark would end the address and start mailto header fields, here
    // a cc.
    EXPECT_EQ(CustomerDetailScreen::contactUrl("mailto", "karim@benali.test?cc=x").toString(QUrl::FullyEncoded),
              "mailto:karim@benali.test%3Fcc%3Dx");
    EXPECT_EQ(CustomerDetailScreen::readPointsBalance(" 120 "), 120);
    EXPECT_EQ(CustomerDetailScreen::readPointsBalance("12.5"), std::nullopt);
    EXPECT_EQ(CustomerDetailScreen::readPointsBalance("abc"), std::nullopt);
    EXPECT_EQ(LoyaltyScreen::readPositive("2,5"), 2.5);
    for (const char* refused : {"0", "-1", "abc", ""}) EXPECT_EQ(LoyaltyScreen::readPositive(refused), std::nullopt) << refused;
}

TEST(CustomerDetail, DatesAndAddress) {
    using namespace customer_detail;
    // The last argument is what a null value shows; text that is no date, like "demain" below, is
    // shown as it stands instead.
    EXPECT_EQ(dateText(QJsonValue("2026-03-04 09:05:00"), "dd/MM/yyyy HH:mm", ""), "04/03/2026 09:05");
    EXPECT_EQ(dateText(QJsonValue("1990-05-17"), "dd/MM/yyyy", "—"), "17/05/1990");
    EXPECT_EQ(dateText(QJsonValue("demain"), "dd/MM/yyyy", "—"), "demain");
    EXPECT_EQ(dateText(QJsonValue(), "dd/MM/yyyy", "—"), "—");
    // Only the parts present are joined, so the missing street leaves no leading comma.
    EXPECT_EQ(addressText(customerWith(R"({"postal_code": "69001", "city": "Lyon"})")), "69001, Lyon");
    EXPECT_EQ(addressText(customerWith(R"({"address": ""})")), "—");
}

TEST(CustomerForm, AStoredBirthDateTheFieldCannotShowGoesBackAsStored) {
    FormValues v;
    v.set("first_name", "Karim");
    v.set("birth_date", QJsonValue(QJsonValue::Null));
    v.set("is_active", true);
    // The stored date is not in year-month-day form, so the null from the form means the field
    // could not show it, not that the user cleared it. The shop's text "4" goes out as a number.
    const QJsonObject unreadable = CustomerFormSheet::payload(v, customerWith(R"({"birth_date": "17/05/1990", "shop_id": "4"})"));
    EXPECT_EQ(unreadable.value("birth_date"), "17/05/1990");
    EXPECT_EQ(unreadable.value("shop_id"), 4) << "a stored shop without a drop-down goes back unchanged";
    EXPECT_EQ(unreadable.value("country_id"), 0);
    // Only three values were set, yet the payload has its full set of keys; adding or removing a
    // key changes this count.
    EXPECT_EQ(unreadable.size(), 19);
    EXPECT_EQ(CustomerFormSheet::payload(v, customerWith(R"({"birth_date": "1990-05-17"})")).value("birth_date"), "")
        << "a date the field showed and the user cleared is sent empty";
    v.set("birth_date", "2001-02-03");
    // A date entered in the form wins over the unreadable stored one.
    EXPECT_EQ(CustomerFormSheet::payload(v, customerWith(R"({"birth_date": "17/05/1990"})")).value("birth_date"), "2001-02-03");
}
