// The dashboard against the fake backend: its states, sections, "See all"
// and indicator rules, and screenshots at three widths.
#include "dashboard/dashboard_fixture.h"

#include "app/registry/app_permissions.h"
#include "app/pages/dashboard/dashboard_screen.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>

namespace {
const char* const kDashboardAnswer = R"({"success":true,"data":{
  "currency_symbol":"€",
  "kpis":{"ca_jour":"120,5","ca_mois":3400,"ventes_jour":3,"ventes_mois":41,"encours_clients":12340,"nb_clients_dette":1,
          "encaissements_mois":2800,"nb_produits":45,"nb_clients":12,"nb_boutiques":2,"nb_employes":4,"evolution_ca_mois_pct":12.34,
          "evolution_ca_jour_pct":-5},
  "total_alertes":1,
  "recent_sales":[{"id":42,"sale_number":"V-42","shop_name":"Centre","total":"1250.75"},{"id":0,"sale_number":"V-0","total":3}],
  "recent_activity":[{"act":"login_success","first_name":"Yanis","created_at":"2026-12-15T09:00:00"}],
  "stock_alerts":[{"name":"Café","sku":"CAF","qty":3.9}],
  "expiry_alerts":[],
  "overdue_invoices":[],
  "customer_debts":[],
  "ca_trend_7d":[{"date":"2026-12-14","ca":1000,"label":"14/12"},{"date":"2026-12-15","ca":10,"label":"15/12"}]}})";

QStringList labelsOf(QWidget* root, const QString& name) {
    QStringList out;
    for (auto* l : root->findChildren<QLabel*>(name)) out << l->text();
    return out;
}
// The texts of the kit's text widgets named `name` (figure captions).
QStringList textsOf(QWidget* root, const QString& name) {
    QStringList out;
    for (auto* l : root->findChildren<CorvantaText*>(name)) out << l->text();
    return out;
}
} // namespace

class DashboardScreenTest : public DashboardFixture {
protected:
    DashboardScreen* open(std::function<void(AppSection)> navigate = {}, int width = 1280) {
        auto* screen = show(new DashboardScreen(navigate ? navigate : [this](AppSection s) { navigated << s; }), width);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
        settle();
        return screen;
    }
    // The answer with another month's revenue.
    static FakeResponse withMonth(const char* month) {
        return answer(QString::fromUtf8(kDashboardAnswer).replace("\"ca_mois\":3400", QStringLiteral("\"ca_mois\":%1").arg(month)).toUtf8().constData());
    }
    QList<AppSection> navigated;
};

TEST_F(DashboardScreenTest, ShowsTheBackendFiguresAndTogglesSections) {
    grant({"dashboard.view", "sales.view", "customers.view", "alerts.view", "stock.view", "products.view", "activity.view", "pos.access"});
    backend.on("GET", "/api/dashboard.php", answer(kDashboardAnswer));
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen->lastData());
    EXPECT_EQ(find<QLabel>("dashboardMonthRevenue")->text(), "3400 €");
    // "120,5" is an amount: 121 €, not 0 €.
    EXPECT_EQ(find<QLabel>("dashboardTodayRevenue")->text(), "121 €");
    // Each indicator card keeps its caption with its own value.
    QWidget* primary = find<QWidget>("dashboardPrimaryKpis");
    ASSERT_NE(primary, nullptr);
    const QStringList captions = textsOf(primary, "dashboardKpiLabel");
    const QStringList values = textsOf(primary, "dashboardKpiValue");
    ASSERT_EQ(captions.size(), values.size());
    EXPECT_EQ(captions.mid(0, 3), (QStringList{"Dettes", "Ventes mois", "CA jour"}));
    EXPECT_EQ(values.mid(1, 2), (QStringList{"41", "121 €"}));
    EXPECT_EQ(find<QLabel>("dashboardQuickLabel") != nullptr, true);
    EXPECT_TRUE(labelsOf(screen, "dashboardQuickLabel").contains("Dettes\n12.3k"));
    EXPECT_TRUE(labelsOf(screen, "dashboardEvolutionText").contains("+12.3 %"));
    EXPECT_TRUE(labelsOf(screen, "dashboardRowValue").contains("1251 €"));
    EXPECT_TRUE(labelsOf(screen, "dashboardRowValue").contains("Qty 3.9"));
    EXPECT_EQ(find<QLabel>("dashboardAlertTitle")->text(), "1 alerte à traiter");
    // The sale without an id cannot be opened.
    EXPECT_EQ(screen->findChildren<QLabel*>("dashboardRowChevron").size() >= 2, true);

    EXPECT_TRUE(screen->isSectionOpen("sales"));
    EXPECT_FALSE(screen->isSectionOpen("activity"));
    EXPECT_TRUE(labelsOf(screen, "dashboardRowTitle").contains("Vente V-42"));
    click("dashboardSectionToggle_sales");
    settle();
    EXPECT_FALSE(screen->isSectionOpen("sales"));
    EXPECT_FALSE(labelsOf(screen, "dashboardRowTitle").contains("Vente V-42"));
    click("dashboardSectionToggle_activity");
    settle();
    EXPECT_TRUE(screen->isSectionOpen("activity"));
    EXPECT_TRUE(labelsOf(screen, "dashboardRowTitle").contains("Connexion réussie"));

    // The debts list is empty but still offers "See all"; its summary names the outstanding amount.
    EXPECT_NE(find<QPushButton>("dashboardSeeAll_debts"), nullptr);
    EXPECT_EQ(find<QLabel>("dashboardDebtsSummary")->text(), "Encours total : 12340 € (1 client)");
    EXPECT_EQ(find<QPushButton>("dashboardSeeAll_expiry"), nullptr);
    saveScreenshot(nav.get(), "dashboard_wide_1280x720");
    auto* content = find<QScrollArea>("dashboardContent");
    content->verticalScrollBar()->setValue(content->verticalScrollBar()->maximum());
    settle();
    saveScreenshot(nav.get(), "dashboard_lists_1280x720");
    content->verticalScrollBar()->setValue(0);
    QPointer<QWidget> wideBody = find<QWidget>("dashboardPage");
    ASSERT_NE(wideBody, nullptr);
    nav->resize(800, 600);
    settle();
    // The narrower body is built anew in the same area and lets the page's backdrop through.
    QTRY_VERIFY(!wideBody);
    EXPECT_EQ(find<QScrollArea>("dashboardContent"), content);
    EXPECT_FALSE(content->widget()->autoFillBackground());
    ASSERT_NE(find<QWidget>("dashboardPage"), nullptr);
    EXPECT_FALSE(find<QWidget>("dashboardPage")->autoFillBackground());
    saveScreenshot(nav.get(), "dashboard_one_column_800x600");
    nav->resize(400, 720);
    settle();
    saveScreenshot(nav.get(), "dashboard_400_wide");
}

// An answer's page is painted before its list sections, below the fold, are
// built: the tap to the dashboard no longer waits for all of it in one turn.
// A section toggled builds them at once.
TEST_F(DashboardScreenTest, TheListsBelowTheFoldAreBuiltAfterThePageIsPainted) {
    grant({"dashboard.view", "sales.view", "customers.view", "alerts.view", "stock.view", "products.view", "activity.view"});
    backend.on("GET", "/api/dashboard.php", answer(kDashboardAnswer));
    struct FirstPaint : QObject {
        int sectionsAtFirstPaint = -1;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && sectionsAtFirstPaint < 0 && o->objectName() == u"dashboardPage")
                sectionsAtFirstPaint = int(o->findChildren<QWidget*>(QRegularExpression("^dashboardSection_")).size());
            return false;
        }
    } probe;
    qApp->installEventFilter(&probe);
    DashboardScreen* screen = open();
    qApp->removeEventFilter(&probe);
    EXPECT_EQ(probe.sectionsAtFirstPaint, 0) << "the list sections were built before the page's first paint";
    EXPECT_NE(find<QWidget>("dashboardSection_sales"), nullptr);
    EXPECT_TRUE(labelsOf(screen, "dashboardRowTitle").contains("Vente V-42"));
    click("dashboardSectionToggle_activity");
    EXPECT_TRUE(labelsOf(screen, "dashboardRowTitle").contains("Connexion réussie"));
}

TEST_F(DashboardScreenTest, SeeAllGoesToTheSectionTheHomeMayRefuse) {
    // Stock alerts show for "stock.view", but their "See all" asks for the alerts section.
    grant({"dashboard.view", "stock.view"});
    backend.on("GET", "/api/dashboard.php", answer(kDashboardAnswer));
    open();
    ASSERT_NE(find<QPushButton>("dashboardSeeAll_stock"), nullptr);
    EXPECT_EQ(find<QWidget>("dashboardSection_sales"), nullptr);
    EXPECT_EQ(find<QWidget>("dashboardQuick_pos"), nullptr);
    click("dashboardSeeAll_stock");
    ASSERT_EQ(navigated, QList<AppSection>{AppSection::alerts});
    EXPECT_FALSE(canAccessSection(AppSection::alerts));
    // Without "sales.view" there is no trend and the secondary cards are shops and employees.
    EXPECT_EQ(find<QWidget>("dashboardTrend"), nullptr);
    click("dashboardSecondaryToggle");
    settle();
    QWidget* more = find<QWidget>("dashboardSecondaryKpis");
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(textsOf(more, "dashboardKpiLabel"), (QStringList{"Boutiques", "Employés"}));
}

TEST_F(DashboardScreenTest, FailedRefreshReplacesTheContentWithItsError) {
    grant({"dashboard.view", "sales.view"});
    backend.onSequence("GET", "/api/dashboard.php",
                       {answer(kDashboardAnswer), answer(R"({"success":false,"error":"Connexion impossible."})"), answer(R"({"success":false,"error":""})")});
    DashboardScreen* screen = open();
    click("dashboardSectionToggle_sales");
    EXPECT_FALSE(screen->isSectionOpen("sales"));
    screen->refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    settle();
    EXPECT_TRUE(find<QWidget>("dashboardLoadError")->isVisible());
    EXPECT_EQ(find<CorvantaText>("dashboardLoadErrorTitle")->text(), "Impossible de charger le tableau de bord");
    EXPECT_EQ(find<CorvantaText>("dashboardLoadErrorText")->text(), "Connexion impossible.");
    // The next content starts from the defaults.
    EXPECT_TRUE(screen->isSectionOpen("sales"));
    click("dashboardLoadRetry");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    settle();
    EXPECT_EQ(find<CorvantaText>("dashboardLoadErrorText")->text(), "Vérifiez votre connexion ou tirez pour réessayer.");
}

TEST_F(DashboardScreenTest, ShownAgainItReloadsOnceAndOnlyTheLatestAnswerIsApplied) {
    grant({"dashboard.view", "sales.view"});
    backend.on("GET", "/api/dashboard.php", withMonth("3400"));
    DashboardScreen* screen = open();
    const auto loads = [&] { return backend.requestsTo("/api/dashboard.php").size(); };
    ASSERT_EQ(loads(), 1) << "the first showing is served by the first load";
    // Shown again (after a sale elsewhere): one new load.
    backend.on("GET", "/api/dashboard.php", withMonth("3500"));
    screen->hide();
    screen->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading() && find<QLabel>("dashboardMonthRevenue")->text() == "3500 €"; }, 8000));
    EXPECT_EQ(loads(), 2);
    // Two showings while a slow answer is on its way: the older answer, arriving last, is dropped.
    backend.on("GET", "/api/dashboard.php", withMonth("1111").after(700));
    screen->hide();
    screen->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads() == 3; }, 4000));
    backend.on("GET", "/api/dashboard.php", withMonth("2222"));
    screen->hide();
    screen->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loads() == 4 && !screen->isLoading(); }, 8000));
    EXPECT_EQ(find<QLabel>("dashboardMonthRevenue")->text(), "2222 €");
    // The slow answer comes within its 700 ms and must not replace the newer one.
    EXPECT_FALSE(QTest::qWaitFor([&] { return find<QLabel>("dashboardMonthRevenue")->text() == "1111 €"; }, 1500));
    EXPECT_EQ(loads(), 4) << "one load per showing, nothing more";
}

TEST_F(DashboardScreenTest, AnAnswerLandingWhileHiddenIsBuiltOnlyOnceShownAgain) {
    grant({"dashboard.view", "sales.view"});
    backend.on("GET", "/api/dashboard.php", withMonth("3400"));
    DashboardScreen* screen = open();
    QPointer<QLabel> built = find<QLabel>("dashboardMonthRevenue");
    ASSERT_TRUE(built);
    // The user leaves while a refresh is on its way; its answer lands on the hidden page.
    backend.on("GET", "/api/dashboard.php", withMonth("3500").after(200));
    screen->refresh();
    screen->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    settle();
    ASSERT_TRUE(screen->lastData());
    EXPECT_EQ(screen->lastData()->kpis.value(u"ca_mois").toInt(), 3500) << "the answer is kept";
    ASSERT_TRUE(built) << "nothing is rebuilt while hidden";
    EXPECT_EQ(built->text(), "3400 €");
    // Shown again: the kept answer is built at once, while the showing's own (slow) load runs.
    backend.on("GET", "/api/dashboard.php", withMonth("3600").after(600));
    screen->show();
    EXPECT_TRUE(screen->isLoading());
    settle();
    EXPECT_FALSE(built) << "the old content was replaced";
    EXPECT_EQ(find<QLabel>("dashboardMonthRevenue")->text(), "3500 €");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    settle();
    EXPECT_EQ(find<QLabel>("dashboardMonthRevenue")->text(), "3600 €");
}

TEST_F(DashboardScreenTest, AnEmptyAnswerShowsEachListsPlaceholderAndNoDebt) {
    grant({"dashboard.view", "sales.view", "customers.view", "alerts.view", "invoices.view", "activity.view"});
    backend.on("GET", "/api/dashboard.php", answer(R"({"success":true,"data":{"kpis":{}}})"));
    DashboardScreen* screen = open();
    ASSERT_TRUE(screen->lastData());
    EXPECT_EQ(find<QLabel>("dashboardMonthRevenue")->text(), "0 €");
    // Nothing outstanding: the debts chip is the bare word and the strip ends on "Encaissé".
    EXPECT_TRUE(labelsOf(screen, "dashboardQuickLabel").contains("Dettes"));
    EXPECT_EQ(textsOf(find<QWidget>("dashboardPrimaryKpis"), "dashboardKpiLabel").last(), "Encaissé");
    EXPECT_EQ(find<QWidget>("dashboardAlertSummary"), nullptr);
    EXPECT_EQ(find<QWidget>("dashboardTrend"), nullptr);
    // Activity and expiry start closed; the open lists show their placeholder, debts its summary.
    click("dashboardSectionToggle_activity");
    click("dashboardSectionToggle_expiry");
    QTRY_COMPARE(labelsOf(screen, "dashboardEmptyText"),
                 (QStringList{"Aucune vente récente.", "Aucune activité récente.", "Aucune alerte stock.", "Aucune alerte expiration.",
                              "Aucune facture en attente."}));
    EXPECT_EQ(find<QLabel>("dashboardDebtsSummary")->text(), "Aucune dette client enregistrée.");
    EXPECT_TRUE(screen->findChildren<QLabel*>("dashboardSectionCount").isEmpty());
    EXPECT_EQ(find<QPushButton>("dashboardSeeAll_sales"), nullptr);
    EXPECT_NE(find<QPushButton>("dashboardSeeAll_debts"), nullptr);
    saveScreenshot(nav.get(), "dashboard_empty_1280x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "dashboard_empty_800x600");
    auto* content = find<QScrollArea>("dashboardContent");
    content->verticalScrollBar()->setValue(content->verticalScrollBar()->maximum());
    settle();
    saveScreenshot(nav.get(), "dashboard_empty_lists_800x600");
}

TEST_F(DashboardScreenTest, TheSkeletonHoldsThePlaceUntilAnAnswerAndTheErrorFollowsTheLanguage) {
    grant({"dashboard.view", "sales.view"});
    backend.on("GET", "/api/dashboard.php", answer(R"({"success":false,"error":""})").after(400));
    auto* screen = show(new DashboardScreen([](AppSection) {}));
    ASSERT_TRUE(screen->isLoading());
    EXPECT_TRUE(find<QWidget>("dashboardLoading")->isVisible()) << "nothing held yet: the page's skeleton";
    EXPECT_FALSE(find<QWidget>("dashboardContent")->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    settle();
    ASSERT_TRUE(find<QWidget>("dashboardLoadError")->isVisible());
    // Never loaded with success: the error's title and hint still change with the language.
    switchLanguageTo("en_US");
    EXPECT_EQ(find<CorvantaText>("dashboardLoadErrorTitle")->text(), "Unable to load dashboard");
    EXPECT_EQ(find<CorvantaText>("dashboardLoadErrorText")->text(), "Check your connection or pull to retry.");
}
