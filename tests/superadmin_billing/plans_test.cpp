/*
 * These tests cover the screen of subscription plans: first the text helpers and the card built
 * from a plan's JSON, then the screen itself driven by mouse and keyboard. The widget tests
 * program a fake backend with replies for one path, show the screen, wait for its list to finish
 * loading and then read back the query or body that was sent. The replies must be in place before
 * the request they answer, and an empty last body serves as proof that no save went out. Forms and
 * the detail open as routes over the screen and are looked up again as the top route after each
 * opening or closing.
 */
#include "superadmin_billing/billing_test_support.h"
#include "app/kit/form_sheet.h"
#include "support/screenshot.h"
#include "superadmin/pages/billing/plan_form_sheet.h"
#include "superadmin/pages/billing/platform_subscription_plans_screen.h"

#include <QLabel>
#include <QLineEdit>
#include "support/list_helpers.h"
#include <QPlainTextEdit>

namespace {

// The list read (GET) and the plan actions (POST) share this path, so a request count taken on it
// covers both.
const QString kPlansPath = QStringLiteral("/api/platform-subscription-plans.php");

// Types over a field's text as the operator does (select all, erase, type),
// accented letters included.
void retype(QLineEdit* e, const QString& text) {
    // Selecting and erasing also works for an empty replacement text, which is how the tests blank
    // a field. Key events make QLineEdit emit textEdited, as real typing does; setText would not.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    // Each character travels as the text of the event with no key code of its own, so letters such
    // as "é" need no matching Qt key.
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Checks the plain text helpers with no widget or backend involved.
TEST(PlanTexts, SlugsSavingsCardPricesAndFeatureLines) {
    EXPECT_EQ(billingSlugify("Été Premium"), "ete-premium");
    // Outer blanks go, and the run of "+" and blank between the words becomes a single hyphen.
    EXPECT_EQ(billingSlugify("  Pro+ 2024 "), "pro-2024");
    // With no usable character left the slug is empty, not a lone hyphen.
    EXPECT_EQ(billingSlugify("%%%"), "");
    EXPECT_EQ(billingSlugify("Crème brûlée"), "creme-brulee");
    // Twelve months at 10 cost 120, so paying 100 saves 20 / 120 = 16.67 %, shown as 17.
    EXPECT_EQ(billingYearlySavingsPct("10", "100"), 17);
    // The saving is 3 / 120 = 2.5 %, which pins the rounding of halves: up to 3.
    EXPECT_EQ(billingYearlySavingsPct("10", "117"), 3);
    // A yearly price equal to twelve months gives no value at all rather than 0, so a caller can
    // tell there is nothing to announce.
    EXPECT_FALSE(billingYearlySavingsPct("10", "120").has_value());
    EXPECT_FALSE(billingYearlySavingsPct("", "100").has_value());
    // The forms take a comma as decimal mark, but a comma alone is still no number.
    EXPECT_FALSE(billingYearlySavingsPct(",", "100").has_value());
    EXPECT_EQ(billingPlanCardPrice(QJsonObject{{"price_monthly", 0}}, false), "Gratuit");
    // Whole euros on a card, halves up.
    EXPECT_EQ(billingPlanCardPrice(QJsonObject{{"price_monthly", 19}, {"price_yearly", 190}}, false), "19 €");
    EXPECT_EQ(billingPlanCardPrice(QJsonObject{{"price_monthly", 19.5}, {"price_yearly", 190}}, false), "20 €");
    EXPECT_EQ(billingPlanCardPrice(QJsonObject{{"price_monthly", 29.4}}, false), "29 €");
    // A price given as text is read too: "90.5" for the year rounds up to 91.
    EXPECT_EQ(billingPlanCardPrice(QJsonObject{{"price_monthly", 9}, {"price_yearly", "90.5"}}, true), "91 €");
    QJsonArray seven;
    for (int i = 0; i < 7; ++i) seven.append(QStringLiteral("f%1").arg(i));
    // Four features are listed on the card, so seven leave three to count; with exactly four, as
    // in the next check, the line is empty.
    EXPECT_EQ(billingPlanMoreFeatures(QJsonObject{{"features", seven}}), "+3 fonctionnalités");
    EXPECT_EQ(billingPlanMoreFeatures(QJsonObject{{"features", QJsonArray{"a", "b", "c", "d"}}}), "");
    EXPECT_EQ(billingPlanPerMonthLine(QJsonObject{{"price_yearly_per_month", 40.8}, {"yearly_savings_percent", 17}}), "≈ 41 €/mois · -17%");
    EXPECT_EQ(billingPlanPerMonthLine(QJsonObject{{"price_yearly_per_month", 0}}), "");
    // A whole price goes into the field without decimals, another one with two, and zero leaves
    // the field blank.
    EXPECT_EQ(PlanFormSheet::initialPrice(10.0), "10");
    EXPECT_EQ(PlanFormSheet::initialPrice(9.9), "9.90");
    EXPECT_EQ(PlanFormSheet::initialPrice(0), "");
    // Lines are trimmed and blank ones dropped, while order and duplicates are kept: "a" comes
    // back twice.
    EXPECT_EQ(billingParseFeatures(" a \n\n b\n a "), (QStringList{"a", "b", "a"}));
}

// Adds a small plan builder to the shared billing fixture, whose fake backend and request lookups
// the tests below use.
class PlansWidgets : public BillingWidgets {
protected:
    // The plan carries no yearly price, quotas or features, so tests that depend on those insert
    // them. The active flag is a number, 1 or 0, and the form has to turn it into a boolean when
    // saving.
    static QJsonObject plan(int id, const char* name, const char* slug, int active = 1) {
        return QJsonObject{{"id", id}, {"name", name}, {"slug", slug}, {"is_active", active}, {"price_monthly", 49}};
    }
};

// Builds cards straight from JSON through the static card(). The second argument picks the yearly
// cycle and the third adds the actions that change a plan.
TEST(PlanCards, PriceOfTheCycleQuotasPillsAndActions) {
    // Five features are one more than a card lists, so the pill counting the rest appears. The
    // per-month price and the percentage are given ready-made in the row.
    QJsonObject pro{{"id", 4}, {"name", "Pro"}, {"slug", "business"}, {"is_active", 1}, {"price_monthly", 49}, {"price_yearly", 490},
                    {"price_yearly_per_month", 40.8}, {"yearly_savings_percent", 17}, {"max_shops", 3}, {"max_employees", 10},
                    {"max_products", 500}, {"enterprises_count", 2}, {"active_subscriptions_count", 1},
                    {"features", QJsonArray{"a", "b", "c", "d", "e"}}};
    const RowCard monthly = PlatformSubscriptionPlansScreen::card(pro, false, false);
    EXPECT_EQ(monthly.trailing, "49 € / mois");
    // "Voir le détail" opens the card's detail, for every operator.
    ASSERT_EQ(monthly.actions.size(), 1);
    EXPECT_EQ(monthly.actions[0].key, "detail");
    EXPECT_EQ(monthly.actions[0].tooltip, "Voir le détail");
    EXPECT_EQ(monthly.subtitle, "3 boutiques · 10 emp. · 500 produits\n2 entreprises · 1 abonnement");
    EXPECT_EQ(monthly.status.label, "Populaire");
    ASSERT_EQ(monthly.pills.size(), 5); // four features, then the rest counted
    EXPECT_EQ(monthly.pills.last().label, "+1 fonctionnalités");
    QStringList keys;
    for (const CardAction& a : monthly.actions) keys << a.key;
    EXPECT_EQ(keys, QStringList{"detail"}) << "the price catalogue is the super administrator's: support reads it";
    // Same plan with both switches on: the yearly price replaces the monthly one, and the
    // per-month line goes above the quotas in the subtitle.
    const RowCard yearly = PlatformSubscriptionPlansScreen::card(pro, true, true);
    EXPECT_EQ(yearly.trailing, "490 € / an");
    EXPECT_TRUE(yearly.subtitle.startsWith("≈ 41 €/mois · -17%\n"));
    EXPECT_EQ(yearly.actions.last().key, "delete");
    // The same row read "Populaire" while active, so being inactive takes precedence in the status
    // label.
    pro.insert("is_active", 0);
    EXPECT_EQ(PlatformSubscriptionPlansScreen::card(pro, false, false).status.label, "Inactif");
}

// Follows the list through its filter, its price cycle and a reload, then checks which plan an
// action is posted for.
TEST_F(PlansWidgets, IncludeInactiveOffThenOnAndAnActionActsOnThePlanOfItsCard) {
    // The reply is set by method and path and does not depend on the query, so the filter is
    // checked through the query sent and not through the rows.
    backend.on("GET", kPlansPath, ok(QJsonObject{{"items", QJsonArray{plan(1, "Starter", "starter"), plan(2, "Business", "business", 0)}}}));
    backend.on("POST", kPlansPath, FakeResponse::json(QJsonObject{{"success", true}}));
    PlatformSubscriptionPlansScreen screen;
    screen.resize(1280, 720);
    screen.show();
    ListScreen<QJsonObject>* list = screen.list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    // Inactive plans are included from the start, and that default is sent as no parameter at all;
    // switching it off sends include_inactive=0.
    EXPECT_EQ(lastQueryOf(kPlansPath), "");
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Starter", "Business"}));
    QTest::mouseClick(screen.findChild<QWidget*>("plansIncludeInactive"), Qt::LeftButton);
    // This wait ends as soon as the list is not loading, so it relies on the click having started
    // the new read already. Otherwise the query checked next would still be the previous one.
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kPlansPath), "include_inactive=0");
    QTest::mouseClick(screen.findChild<QWidget*>("plansIncludeInactive"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kPlansPath), "");
    // The cycle changes the prices shown without asking again.
    const int asked = backend.countOf(kPlansPath);
    QTest::mouseClick(screen.findChild<QWidget*>("plansYearly"), Qt::LeftButton);
    EXPECT_TRUE(screen.yearly());
    // These plans have no yearly price, so the check looks at the suffix alone.
    EXPECT_TRUE(list->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>().trailing.endsWith("/ an"));
    EXPECT_EQ(backend.countOf(kPlansPath), asked);
    saveScreenshot(&screen, "billing_plans_list_1280");
    // After a reload that puts another plan first, the second card's action is that card's plan.
    backend.on("GET", kPlansPath, ok(QJsonObject{{"items", QJsonArray{plan(3, "Neuf", "neuf"), plan(1, "Starter", "starter")}}}));
    list->reload();
    // Waiting for the new first title as well makes sure the rows of the new reply are shown
    // before one of them is clicked.
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading() && rowTitles(list->view()).first() == "Neuf", 5000);
    // The second card was Business (id 2) before the reload and is Starter (id 1) now. An action
    // still bound to the old row would post id 2.
    ASSERT_TRUE(clickRowAction(list->view(), 1, "duplicate"));
    QTRY_VERIFY_WITH_TIMEOUT(!lastBodyOf(kPlansPath).isEmpty(), 5000);
    EXPECT_EQ(lastBodyOf(kPlansPath), (QJsonObject{{"action", "duplicate"}, {"id", 1}}));
}

// Takes one edit through a series of refused values to a save that goes out, all in the same open
// sheet.
TEST_F(PlansWidgets, APlanIsEditedWithItsSlugKeptAndNegativeValuesAreRefused) {
    backend.on("GET", kPlansPath, ok(QJsonObject{{"items", QJsonArray{}}}));
    backend.on("POST", kPlansPath, FakeResponse::json(QJsonObject{{"success", true}, {"message", "Plan mis à jour"}}));
    PlatformSubscriptionPlansScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.list()->controller()->isLoading(), 5000);
    QJsonObject edited = plan(4, "Pro", "pro");
    edited.insert("price_monthly", 0);
    edited.insert("features", QJsonArray{"Caisse"});
    screen.openForm(edited);
    FormSheet* sheet = FormSheet::of(billingTopRoute(&screen));
    ASSERT_TRUE(sheet);
    // The stored price of 0 shows as a blank field, and the save at the end turns the blank back
    // into 0.
    EXPECT_EQ(sheet->findChild<QLineEdit*>("planForm_price_monthly")->text(), "");
    retype(sheet->findChild<QLineEdit*>("planForm_name"), "Pro Max");
    // An existing plan keeps its slug when renamed; the name drives the slug of a new plan only
    // until one is typed.
    EXPECT_EQ(sheet->findChild<QLineEdit*>("planForm_slug")->text(), "pro");
    retype(sheet->findChild<QLineEdit*>("planForm_price_yearly"), "-5");
    sheet->submit();
    EXPECT_TRUE(lastBodyOf(kPlansPath).isEmpty());
    EXPECT_TRUE(sheet->findChild<QWidget*>("planForm_price_yearlyError")->isVisible());
    // The comma is accepted as decimal mark: "199,90" is posted as the number 199.9. Mending this
    // field first leaves the quota as the one refused value of the next attempt.
    retype(sheet->findChild<QLineEdit*>("planForm_price_yearly"), "199,90");
    retype(sheet->findChild<QLineEdit*>("planForm_max_shops"), "-2");
    sheet->submit();
    EXPECT_TRUE(lastBodyOf(kPlansPath).isEmpty());
    EXPECT_TRUE(sheet->findChild<QWidget*>("planForm_max_shopsError")->isVisible());
    // Letters are no price and an emptied or broken quota is no quota: each field says so, nothing is sent.
    for (const auto& [field, typed] : {std::pair{"planForm_max_shops", "12.5"}, std::pair{"planForm_max_shops", ""},
                                       std::pair{"planForm_price_monthly", "abc"}}) {
        // Each pass breaks one field, so the refusal and the error label can be put down to that
        // field.
        retype(sheet->findChild<QLineEdit*>(field), typed);
        sheet->submit();
        EXPECT_TRUE(lastBodyOf(kPlansPath).isEmpty()) << field << " " << typed;
        EXPECT_TRUE(sheet->findChild<QWidget*>(QString::fromLatin1(field) + "Error")->isVisible()) << field << " " << typed;
        // Puts back a valid value for the next pass: 12 for the quota, and blank for the price,
        // which counts as 0. The string_view compares the text; comparing the bare pointers would
        // compare addresses.
        retype(sheet->findChild<QLineEdit*>(field), field == std::string_view("planForm_max_shops") ? "12" : "");
    }
    sheet->findChild<QPushButton*>("planFormSubmit")->click();
    // The sheet closes once the save has succeeded, so its disappearance marks the point where the
    // message and the body can be read.
    QTRY_VERIFY_WITH_TIMEOUT(!FormSheet::of(billingTopRoute(&screen)), 5000);
    EXPECT_EQ(CorvantaSnackBar::current(&screen)->text(), "Plan mis à jour");
    // The whole body is compared, so an extra or missing key fails too. The plan had no employee
    // or product quota, so 5 and 500 come from the form's own defaults, and the active flag 1 is
    // sent as true.
    EXPECT_EQ(lastBodyOf(kPlansPath),
              (QJsonObject{{"action", "update"}, {"id", 4}, {"name", "Pro Max"}, {"slug", "pro"}, {"description", ""},
                           {"price_monthly", 0}, {"price_yearly", 199.9}, {"max_shops", 12}, {"max_employees", 5},
                           {"max_products", 500}, {"sort_order", 0}, {"is_active", true}, {"features", QJsonArray{"Caisse"}}}));
}

// Checks the live parts of a new plan's form: the slug, the preview and the estimated saving.
TEST_F(PlansWidgets, ANewPlanSlugFollowsTheNameUntilTyped) {
    backend.on("GET", kPlansPath, ok(QJsonObject{{"items", QJsonArray{}}}));
    PlatformSubscriptionPlansScreen screen;
    screen.show();
    screen.openForm(std::nullopt);
    FormSheet* sheet = FormSheet::of(billingTopRoute(&screen));
    ASSERT_TRUE(sheet);
    auto* name = sheet->findChild<QLineEdit*>("planForm_name");
    auto* slug = sheet->findChild<QLineEdit*>("planForm_slug");
    retype(name, "Crème brûlée");
    EXPECT_EQ(slug->text(), "creme-brulee");
    retype(slug, "mine");
    retype(name, "Autre");
    EXPECT_EQ(slug->text(), "mine");
    // Emptying the slug hands it back to the name, so the next name typed fills it again.
    retype(slug, "");
    retype(name, "Autre nom");
    EXPECT_EQ(slug->text(), "autre-nom");
    auto* preview = sheet->findChild<QLabel*>("planForm_preview");
    EXPECT_TRUE(preview->text().contains("Autre nom"));
    auto* savings = sheet->findChild<QLabel*>("planForm_savings");
    // With no prices typed there is nothing to compare, so the line stays hidden.
    EXPECT_FALSE(savings->isVisible());
    retype(sheet->findChild<QLineEdit*>("planForm_price_monthly"), "10");
    retype(sheet->findChild<QLineEdit*>("planForm_price_yearly"), "100");
    // Twelve times 10 is 120 and 100 saves 16.67 %, shown as 17, the same result as the helper
    // gives.
    EXPECT_EQ(savings->text(), "Économie annuelle estimée : 17 % vs 12× mensuel");
    EXPECT_TRUE(savings->isVisible());
}

// Opens the detail directly on a given plan; the list behind it is empty, so the form can only
// take its values from that plan.
TEST_F(PlansWidgets, TheDetailShowsThePriceOfTheChosenCycleAndEditOpensTheFormOnThatPlan) {
    backend.on("GET", kPlansPath, ok(QJsonObject{{"items", QJsonArray{}}}));
    PlatformSubscriptionPlansScreen screen;
    screen.resize(800, 600);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.list()->controller()->isLoading(), 5000);
    QJsonObject pro = plan(4, "Pro", "pro");
    pro.insert("price_yearly", 490);
    pro.insert("features", QJsonArray{"<b>Caisse</b>"});
    // The cycle is chosen before the detail opens, which then shows the yearly price.
    screen.setYearly(true);
    screen.openDetail(pro);
    CorvantaModalRoute* route = billingTopRoute(&screen);
    ASSERT_TRUE(route);
    // The detail writes the price with its cents, where the card rounds to whole euros.
    EXPECT_EQ(route->findChild<QLabel*>("planDetailPrice")->text(), "490,00 € / an");
    bool literal = false;
    // Both halves matter: QLabel's default format would detect the tags and render them in bold,
    // although text() would still return them as written.
    for (QLabel* l : route->findChildren<QLabel*>()) literal = literal || (l->text() == "✓ <b>Caisse</b>" && l->textFormat() == Qt::PlainText);
    EXPECT_TRUE(literal) << "a feature is shown as written";
    saveScreenshot(&screen, "billing_plan_detail_800");
    route->findChild<QPushButton*>("planDetailEdit")->click();
    // The top route is looked up afresh, because after the click it is the form and no longer the
    // detail held in "route".
    QTRY_VERIFY_WITH_TIMEOUT(FormSheet::of(billingTopRoute(&screen)), 5000);
    EXPECT_EQ(FormSheet::of(billingTopRoute(&screen))->findChild<QLineEdit*>("planForm_name")->text(), "Pro");
}

} // namespace
