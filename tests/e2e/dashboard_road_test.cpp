// The manager's morning against the local test backend: a cash sale at the
// point of sale raises today's revenue on the dashboard and heads its recent
// sales, the reports on "7 jours" include it, and the activity log shows the
// sign-in of the day.
#include "e2e/e2e_fixture.h"

#include "app/pages/activity/activity_screen.h"
#include "app/pages/dashboard/dashboard_screen.h"
#include "app/pages/pos/pos_screen.h"
#include "app/pages/reports/reports_screen.h"
#include "app/widgets/corvanta_box.h"
#include "services/products/products_parse.h"
#include "support/screenshot.h"

#include <QDate>
#include <QLineEdit>

namespace {
// Makes one cash sale of 0.90 and follows it through three other screens: the dashboard, the
// reports and the activity log. Today's revenue is read before the sale, and the sale number is
// taken from the success sheet; both are then compared with what the dashboard and the reports
// load. The log check relies on the sign-in made at the start of the same test. Since the backend
// may hold other sales and sign-ins, totals are checked as a rise or a minimum, while the newest
// sale is checked exactly.
const QString kDashboardWaterCode = QStringLiteral("3760001000016"); // "Eau minérale 1,5 L" at 0.90

class DashboardRoadTest : public E2eFixture {
protected:
    // The ASSERT leaves this helper alone; the calling test carries on with the failure recorded,
    // so steps that depend on the click check its result themselves.
    void click(const QString& name) {
        auto* w = waitFor<QWidget>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
    // Waits for figures that have arrived with no load under way. It does not ask for the page to
    // be visible.
    DashboardScreen* dashboard() {
        DashboardScreen* d = nullptr;
        QTest::qWaitFor([&] { return (d = app->findChild<DashboardScreen*>()) && d->lastData() && !d->isLoading(); }, 10000);
        return d;
    }
};
} // namespace

TEST_F(DashboardRoadTest, ACashSaleShowsOnTheDashboardTheReportsAndTheSignInInTheJournal) {
    startApp();
    submitCredentials(demo_accounts::kManager, demo_accounts::kPassword);
    AppHomeScreen* home = waitForHome();
    ASSERT_NE(home, nullptr);
    DashboardScreen* board = dashboard();
    ASSERT_NE(board, nullptr);
    const double before = ProductsParse::decimal(board->lastData()->kpis.value(u"ca_jour"));

    // One product sold in cash at the point of sale.
    click("navTile_pos");
    PosScreen* pos = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (pos = app->findChild<PosScreen*>()) && pos->isVisible(); }, 10000));
    ASSERT_NE(waitFor<QLineEdit>("posSearchField"), nullptr);
    // An already open register shows no such button, and the block is skipped after a short wait.
    if (waitFor<QWidget>("posOpenRegister", 1500)) {
        click("posOpenRegister");
        auto* opening = waitFor<QLineEdit>("registerOpeningAmount");
        ASSERT_NE(opening, nullptr);
        opening->selectAll();
        QTest::keyClicks(opening, "50");
        click("registerOpenSubmit");
        ASSERT_NE(waitFor<QWidget>("posCloseRegister"), nullptr);
        // The opening sheet has to be gone before the scan, or it could still hold the focus and
        // cover the page.
        ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<QWidget*>("posOpenRegisterSheet") == nullptr; }, 5000));
    }
    auto* field = waitFor<QLineEdit>("posSearchField");
    field->setFocus();
    QTest::keyClicks(field, kDashboardWaterCode);
    QTest::keyClick(field, Qt::Key_Return);
    // Checkout is pressed only once the product has reached the cart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pos->cartState().cart.isEmpty(); }, 8000));
    click("posCheckout");
    ASSERT_NE(waitFor<QWidget>("posPaymentSheet"), nullptr);
    click("payMethod_cash");
    click("confirmPayment");
    ASSERT_NE(waitFor<QWidget>("posSaleSuccessSheet", 15000), nullptr);
    auto* number = waitFor<CorvantaText>("successSaleNumber");
    ASSERT_NE(number, nullptr);
    // Keeps the last word of the label, the number alone, in the form the dashboard and the
    // reports give it.
    const QString saleNumber = number->text().trimmed().section(u' ', -1);
    ASSERT_FALSE(saleNumber.isEmpty());
    // Closed if it is still open, so that no sheet is left over the screens visited next.
    if (CorvantaModalRoute* sheet = CorvantaModalRoute::topmost(app)) sheet->closeWithoutValue();

    // The dashboard, refreshed: today's revenue rose by the sale and the sale heads the list.
    home->selectSection(AppSection::dashboard);
    board = app->findChild<DashboardScreen*>();
    ASSERT_NE(board, nullptr);
    // The wait after it relies on refresh() marking the page as loading before it returns;
    // otherwise the figures from before the sale would satisfy it.
    board->refresh();
    board = dashboard();
    ASSERT_NE(board, nullptr);
    // The tolerance absorbs the rounding of binary fractions, far below one cent.
    EXPECT_NEAR(ProductsParse::decimal(board->lastData()->kpis.value(u"ca_jour")), before + 0.90, 0.001);
    ASSERT_FALSE(board->lastData()->recentSales.isEmpty());
    EXPECT_EQ(board->lastData()->recentSales.first().value(u"sale_number").toString(), saleNumber);
    saveScreenshot(app, "dashboard_home_demo_manager_1280x720");

    // Reports on "7 jours" include it.
    home->selectSection(AppSection::reports);
    ReportsScreen* reports = nullptr;
    // The first report has to be in before the period is changed, so that its arrival is not
    // mistaken for the answer to "7d".
    ASSERT_TRUE(QTest::qWaitFor([&] { return (reports = app->findChild<ReportsScreen*>()) && reports->report() && !reports->isLoading(); }, 10000));
    click("reportsPeriodChip_7d");
    // The charts load separately from the report, so both have to be finished, for the new period.
    ASSERT_TRUE(QTest::qWaitFor([&] { return reports->presetKey() == u"7d" && !reports->isLoading() && !reports->isChartsLoading(); }, 10000));
    ASSERT_TRUE(reports->report());
    // The start lies seven days back: on the 10th it is the 3rd.
    EXPECT_EQ(reports->filters().dateFrom, QDate::currentDate().addDays(-7).toString(Qt::ISODate));
    ASSERT_FALSE(reports->report()->latestSales.isEmpty());
    EXPECT_EQ(reports->report()->latestSales.first().value(u"sale_number").toString(), saleNumber);
    // A minimum, since other sales of the week count too.
    EXPECT_GE(reports->report()->stats.sales, 0.90);
    saveScreenshot(app, "reports_home_demo_manager_1280x720");

    // The journal holds today's sign-in of the manager.
    home->selectSection(AppSection::activity);
    ActivityScreen* journal = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (journal = app->findChild<ActivityScreen*>()) && !journal->isLoading() && journal->entryCount() > 0; }, 10000));
    // Narrows the log to the type that holds sign-ins, so that other entries do not crowd them
    // out.
    journal->setType(QStringLiteral("security"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !journal->isLoading(); }, 10000));
    EXPECT_GE(journal->stats().today, 1);
    EXPECT_GE(journal->stats().security, 1);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    bool found = false;
    // All three have to match in the same entry, wherever it stands in the list. The timestamp is
    // compared by its leading ISO date, so the time of day does not matter.
    for (const QJsonObject& e : journal->entries())
        found = found || (e.value(u"act").toString() == u"login_success" && e.value(u"email").toString() == demo_accounts::kManager &&
                          e.value(u"created_at").toString().startsWith(today));
    EXPECT_TRUE(found);
}
