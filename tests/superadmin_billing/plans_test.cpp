#include "superadmin_billing/billing_test_support.h"
#include "app/kit/form_sheet.h"
#include "support/screenshot.h"
#include "superadmin/pages/billing/plan_form_sheet.h"
#include "superadmin/pages/billing/platform_subscription_plans_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

const QString kPlansPath = QStringLiteral("/api/platform-subscription-plans.php");

// Types over a field's text as the operator does (select all, erase, type),
// accented letters included.
void retype(QLineEdit* e, const QString& text) {
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    for (const QChar c : text) QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

TEST(PlanTexts, SlugsSavingsCardPricesAndFeatureLines) {
    EXPECT_EQ(billingSlugify("Été Premium"), "ete-premium");
    EXPECT_EQ(billingSlugify("  Pro+ 2024 "), "pro-2024");
    EXPECT_EQ(billingSlugify("%%%"), "");
    EXPECT_EQ(billingSlugify("Crème brûlée"), "creme-brulee");
    EXPECT_EQ(billingYearlySavingsPct("10", "100"), 17);
    EXPECT_EQ(billingYearlySavingsPct("10", "117"), 3);
    EXPECT_FALSE(billingYearlySavingsPct("10", "120").has_value());
    EXPECT_FALSE(billingYearlySavingsPct("", "100").has_value());
    EXPECT_FALSE(billingYearlySavingsPct(",", "100").has_value());
    EXPECT_EQ(billingPlanCardPrice(QJsonObject{{"price_monthly", 0}}, false), "Gratuit");
    EXPECT_EQ(billingPlanCardPrice(QJsonObject{{"price_monthly", 19.5}, {"price_yearly", 190}}, false), "19,50 €");
    EXPECT_EQ(billingPlanCardPrice(QJsonObject{{"price_monthly", 29.9}}, false), "29,90 €");
    EXPECT_EQ(billingPlanCardPrice(QJsonObject{{"price_monthly", 9}, {"price_yearly", "90.5"}}, true), "90,50 €");
    QJsonArray seven;
    for (int i = 0; i < 7; ++i) seven.append(QStringLiteral("f%1").arg(i));
    EXPECT_EQ(billingPlanMoreFeatures(QJsonObject{{"features", seven}}), "+3 fonctionnalités");
    EXPECT_EQ(billingPlanMoreFeatures(QJsonObject{{"features", QJsonArray{"a", "b", "c", "d"}}}), "");
    EXPECT_EQ(billingPlanPerMonthLine(QJsonObject{{"price_yearly_per_month", 40.8}, {"yearly_savings_percent", 17}}), "≈ 41 €/mois · -17%");
    EXPECT_EQ(billingPlanPerMonthLine(QJsonObject{{"price_yearly_per_month", 0}}), "");
    EXPECT_EQ(PlanFormSheet::initialPrice(10.0), "10");
    EXPECT_EQ(PlanFormSheet::initialPrice(9.9), "9.90");
    EXPECT_EQ(PlanFormSheet::initialPrice(0), "");
    EXPECT_EQ(billingParseFeatures(" a \n\n b\n a "), (QStringList{"a", "b", "a"}));
}

class PlansWidgets : public BillingWidgets {
protected:
    static QJsonObject plan(int id, const char* name, const char* slug, int active = 1) {
        return QJsonObject{{"id", id}, {"name", name}, {"slug", slug}, {"is_active", active}, {"price_monthly", 49}};
    }
};

TEST_F(PlansWidgets, IncludeInactiveOffThenOnAndActionsKeepTheirPlanAcrossAReload) {
    backend.on("GET", kPlansPath, ok(QJsonObject{{"items", QJsonArray{plan(1, "Starter", "starter"), plan(2, "Business", "business", 0)}}}));
    backend.on("POST", kPlansPath, FakeResponse::json(QJsonObject{{"success", true}}));
    PlatformSubscriptionPlansScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kPlansPath), "");
    EXPECT_TRUE(screen.findChild<BillingCard*>("planCard_2")->findChild<QLabel*>("planInactiveBadge"));
    screen.findChild<QPushButton*>("plansIncludeInactive")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kPlansPath), "include_inactive=0");
    screen.findChild<QPushButton*>("plansIncludeInactive")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kPlansPath), "");
    // The second card's menu, then a reload that puts another plan in its place.
    QMenu* menu = screen.findChild<BillingCard*>("planCard_2")->findChild<QToolButton*>("planMenu")->menu();
    backend.on("GET", kPlansPath, ok(QJsonObject{{"items", QJsonArray{plan(3, "Neuf", "neuf"), plan(1, "Starter", "starter")}}}));
    screen.load();
    menu->actions().at(2)->trigger(); // "Dupliquer"
    QTRY_VERIFY_WITH_TIMEOUT(!lastBodyOf(kPlansPath).isEmpty(), 5000);
    EXPECT_EQ(lastBodyOf(kPlansPath), (QJsonObject{{"action", "duplicate"}, {"id", 2}}));
}

TEST_F(PlansWidgets, DeleteIsAskedFirst) {
    backend.on("GET", kPlansPath, ok(QJsonObject{{"items", QJsonArray{plan(1, "Starter", "starter")}}}));
    backend.on("POST", kPlansPath, FakeResponse::json(QJsonObject{{"success", true}}));
    PlatformSubscriptionPlansScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    screen.remove(1);
    ASSERT_TRUE(billingPressDialog(&screen, "Annuler"));
    EXPECT_TRUE(lastBodyOf(kPlansPath).isEmpty());
    screen.remove(1);
    ASSERT_TRUE(billingPressDialog(&screen, "Confirmer"));
    QTRY_COMPARE_WITH_TIMEOUT(lastBodyOf(kPlansPath), (QJsonObject{{"action", "delete"}, {"id", 1}}), 5000);
}

TEST_F(PlansWidgets, APlanIsEditedWithItsSlugKeptAndNegativeValuesAreRefused) {
    backend.on("GET", kPlansPath, ok(QJsonObject{{"items", QJsonArray{}}}));
    backend.on("POST", kPlansPath, FakeResponse::json(QJsonObject{{"success", true}, {"message", "Plan mis à jour"}}));
    PlatformSubscriptionPlansScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    QJsonObject edited = plan(4, "Pro", "pro");
    edited.insert("price_monthly", 0);
    edited.insert("features", QJsonArray{"Caisse"});
    screen.openForm(edited);
    FormSheet* sheet = FormSheet::of(billingTopRoute(&screen));
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit*>("planForm_price_monthly")->text(), "");
    retype(sheet->findChild<QLineEdit*>("planForm_name"), "Pro Max");
    EXPECT_EQ(sheet->findChild<QLineEdit*>("planForm_slug")->text(), "pro");
    retype(sheet->findChild<QLineEdit*>("planForm_price_yearly"), "-5");
    sheet->submit();
    EXPECT_TRUE(lastBodyOf(kPlansPath).isEmpty());
    EXPECT_TRUE(sheet->findChild<QWidget*>("planForm_price_yearlyError")->isVisible());
    retype(sheet->findChild<QLineEdit*>("planForm_price_yearly"), "199,90");
    retype(sheet->findChild<QLineEdit*>("planForm_max_shops"), "-2");
    sheet->submit();
    EXPECT_TRUE(lastBodyOf(kPlansPath).isEmpty());
    EXPECT_TRUE(sheet->findChild<QWidget*>("planForm_max_shopsError")->isVisible());
    retype(sheet->findChild<QLineEdit*>("planForm_max_shops"), "12.5");
    sheet->findChild<QPushButton*>("planFormSubmit")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!FormSheet::of(billingTopRoute(&screen)), 5000);
    EXPECT_EQ(CorvantaSnackBar::current(&screen)->text(), "Plan mis à jour");
    EXPECT_EQ(lastBodyOf(kPlansPath),
              (QJsonObject{{"action", "update"}, {"id", 4}, {"name", "Pro Max"}, {"slug", "pro"}, {"description", ""},
                           {"price_monthly", 0}, {"price_yearly", 199.9}, {"max_shops", 1}, {"max_employees", 5},
                           {"max_products", 500}, {"sort_order", 0}, {"is_active", true}, {"features", QJsonArray{"Caisse"}}}));
}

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
    retype(slug, "");
    retype(name, "Autre nom");
    EXPECT_EQ(slug->text(), "autre-nom");
    auto* preview = sheet->findChild<QLabel*>("planForm_preview");
    EXPECT_TRUE(preview->text().contains("Autre nom"));
    auto* savings = sheet->findChild<QLabel*>("planForm_savings");
    EXPECT_FALSE(savings->isVisible());
    retype(sheet->findChild<QLineEdit*>("planForm_price_monthly"), "10");
    retype(sheet->findChild<QLineEdit*>("planForm_price_yearly"), "100");
    EXPECT_EQ(savings->text(), "Économie annuelle estimée : 17 % vs 12× mensuel");
    EXPECT_TRUE(savings->isVisible());
}

TEST_F(PlansWidgets, TheDetailShowsThePriceOfTheChosenCycleAndEditOpensTheFormOnThatPlan) {
    backend.on("GET", kPlansPath, ok(QJsonObject{{"items", QJsonArray{}}}));
    PlatformSubscriptionPlansScreen screen;
    screen.resize(800, 600);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    QJsonObject pro = plan(4, "Pro", "pro");
    pro.insert("price_yearly", 490);
    pro.insert("features", QJsonArray{"<b>Caisse</b>"});
    screen.setYearly(true);
    screen.openDetail(pro);
    CorvantaModalRoute* route = billingTopRoute(&screen);
    ASSERT_TRUE(route);
    EXPECT_EQ(route->findChild<QLabel*>("planDetailPrice")->text(), "490.00 € / an");
    bool literal = false;
    for (QLabel* l : route->findChildren<QLabel*>()) literal = literal || (l->text() == "✓ <b>Caisse</b>" && l->textFormat() == Qt::PlainText);
    EXPECT_TRUE(literal) << "a feature is shown as written";
    saveScreenshot(&screen, "billing_plan_detail_800");
    route->findChild<QPushButton*>("planDetailEdit")->click();
    QTRY_VERIFY_WITH_TIMEOUT(FormSheet::of(billingTopRoute(&screen)), 5000);
    EXPECT_EQ(FormSheet::of(billingTopRoute(&screen))->findChild<QLineEdit*>("planForm_name")->text(), "Pro");
}

} // namespace
