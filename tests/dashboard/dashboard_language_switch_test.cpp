// A language switch while the dashboard is shown: every text it shows then is
// the text the same dashboard shows when opened in that language (its quick
// actions, captions, titles and lists), in English and in Turkish.
#include "dashboard/dashboard_fixture.h"

#include "app/pages/dashboard/dashboard_screen.h"
#include "support/shown_text.h"

#include <QAbstractButton>
#include <QLabel>

namespace {
// Filled and empty lists are mixed so that both rows and placeholders can be compared, and the two
// alerts call for a plural title.
const char* const kSwitchDashboardAnswer = R"({"success":true,"data":{
  "currency_symbol":"€",
  "kpis":{"ca_jour":"120,5","ca_mois":3400,"ventes_jour":3,"ventes_mois":41,"encours_clients":12340,"nb_clients_dette":1,
          "encaissements_mois":2800,"nb_produits":45,"nb_clients":12,"nb_boutiques":2,"nb_employes":4,"evolution_ca_mois_pct":12.34,
          "evolution_ca_jour_pct":-5},
  "total_alertes":2,
  "recent_sales":[{"id":42,"sale_number":"V-42","shop_name":"Centre","total":"1250.75"}],
  "recent_activity":[{"act":"login_success","first_name":"Yanis","created_at":"2026-12-15T09:00:00"}],
  "stock_alerts":[{"name":"Café","sku":"CAF","qty":3.9}],
  "expiry_alerts":[],"overdue_invoices":[],"customer_debts":[],
  "ca_trend_7d":[{"date":"2026-12-14","ca":1000,"label":"14/12"},{"date":"2026-12-15","ca":10,"label":"15/12"}]}})";

// What the page shows a person: its labels' and buttons' texts, in order.
QStringList dashboardShownTexts(const QWidget* root) {
    QStringList out;
    // Visibility is judged relative to the root, so texts in closed parts are left out. The object
    // name goes in front so that the same word in another place counts as a different text, as in
    // "dashboardQuickLabel=Scanner".
    for (const QLabel* l : root->findChildren<QLabel*>())
        if (l->isVisibleTo(root) && !l->text().trimmed().isEmpty()) out << l->objectName() + u'=' + labelShownText(l);
    // Buttons follow all the labels, so the list is not in screen order; the test below compares
    // by membership and does not depend on it.
    for (const QAbstractButton* b : root->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(root) && !b->text().trimmed().isEmpty()) out << b->objectName() + u'=' + b->text();
    return out;
}
} // namespace

class DashboardLanguageSwitch : public DashboardFixture {
protected:
    // The wait uses EXPECT because ASSERT cannot be used in a function that returns a value; a
    // timeout is recorded and the test goes on. Settling afterwards lets the list sections, built
    // after the first paint, appear before texts are read.
    DashboardScreen* openDashboard() {
        auto* screen = show(new DashboardScreen([](AppSection) {}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
        settle();
        return screen;
    }
};

TEST_F(DashboardLanguageSwitch, EveryTextFollowsALiveSwitchAsAFreshDashboardShowsIt) {
    // Sections without their right are not built, and their texts would then escape the
    // comparison.
    grant({"dashboard.view", "sales.view", "customers.view", "alerts.view", "stock.view", "products.view", "activity.view", "pos.access",
           "debts.view"});
    backend.on("GET", "/api/dashboard.php", answer(kSwitchDashboardAnswer));
    for (const char* lang : {"en_US", "tr_TR"}) {
        SCOPED_TRACE(lang);
        switchLanguageTo(lang);
        // The reference is a dashboard opened in the target language, kept as strings so that the
        // page can be removed before the live one opens.
        DashboardScreen* fresh = openDashboard();
        const QStringList expected = dashboardShownTexts(fresh);
        nav->remove(fresh);
        settle();

        switchLanguageTo("fr_FR");
        DashboardScreen* live = openDashboard();
        const QStringList french = dashboardShownTexts(live);
        // Proves that the live page really started in French; otherwise the switch could pass
        // without changing anything.
        ASSERT_TRUE(french.contains(QStringLiteral("dashboardQuickLabel=Scanner"))) << french.join(u'|').toStdString();
        switchLanguageTo(lang);
        const QStringList shown = dashboardShownTexts(live);
        // Compared both ways: "left" catches texts that stayed in the old language, "missing"
        // those that did not appear. Order and repeated texts are not compared.
        QStringList left, missing;
        for (const QString& t : shown)
            if (!expected.contains(t)) left << t;
        for (const QString& t : expected)
            if (!shown.contains(t)) missing << t;
        EXPECT_TRUE(left.isEmpty()) << "shown after the switch only: " << left.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(missing.isEmpty()) << "missing after the switch: " << missing.join(QStringLiteral(" | ")).toStdString();
        nav->remove(live);
        settle();
    }
    // The language is process-wide, and other dashboard tests expect French texts.
    switchLanguageTo("fr_FR");
}
