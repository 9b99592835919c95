/*
 * Checks the enterprise quota, display and delete-confirmation helpers on plain values, then
 * drives the list and detail screens against a fake HTTP backend. A widget test registers an
 * answer for a method and path, shows the screen, polls until the asynchronous load has landed,
 * acts on children found by object name and inspects the recorded requests. Answers must be
 * registered before the show or click that asks for them, and a later registration for the same
 * method and path takes the place of the earlier one.
 */
#include "superadmin/platform_fixture.h"
#include "app/kit/chip.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprises_screen.h"
#include "support/gtest_qtry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

TEST(EnterpriseQuota, MaximaFallBackAndFillIsKeptWithinOne) {
    struct Case { QJsonValue max; int fallback; int expected; };
    // A missing or zero maximum gives way to the fallback, so 0 with fallback 5 yields 5, while
    // the string "3" is read as a number. The negative maximum ends at 1, which is also its
    // fallback.
    for (const Case& c : {Case{QJsonValue(), 1, 1}, Case{QJsonValue(), 5, 5}, Case{QJsonValue(0), 5, 5},
                          Case{QJsonValue("3"), 1, 3}, Case{QJsonValue(-2), 1, 1}})
        EXPECT_EQ(enterpriseQuotaMax(c.max, c.fallback), c.expected);
    // 7 of 5 would be 1.4 and is capped at 1.0; 2 of 5 stays at 0.4.
    EXPECT_DOUBLE_EQ(enterpriseQuotaFill(7, 5), 1.0);
    EXPECT_DOUBLE_EQ(enterpriseQuotaFill(2, 5), 0.4);
}

TEST(EnterpriseValues, InfoValuesNamesAndActiveFlags) {
    EXPECT_EQ(enterpriseInfoValue("   "), "—");
    // Zero is a real value and must not turn into the dash used for blank text.
    EXPECT_EQ(enterpriseInfoValue(0), "0");
    EXPECT_TRUE(enterpriseDeleteNameMatches(" Acme SA ", "Acme SA"));
    EXPECT_FALSE(enterpriseDeleteNameMatches("acme sa", "Acme SA"));
    // Two names that are both blank after trimming do not match, so an empty field cannot confirm
    // the deletion of an enterprise whose name is blank.
    EXPECT_FALSE(enterpriseDeleteNameMatches("", "  "));
    // A missing flag counts as active. When the flag is present the check is strict about type:
    // the number 1 passes, but true and the string "1" do not.
    EXPECT_TRUE(enterpriseEmployeeActive(QJsonObject{}));
    EXPECT_TRUE(enterpriseEmployeeActive(QJsonObject{{"is_active", 1}}));
    for (const QJsonValue v : {QJsonValue(0), QJsonValue(true), QJsonValue("1")})
        EXPECT_FALSE(enterpriseEmployeeActive(QJsonObject{{"is_active", v}}));
}

class EnterprisesWidgets : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        signedInAs("PHPSESSID=op1");
    }
    // The chips are named after the filter entries here: the status value "trial" gives
    // enterprisesChip_trial and the sector key "retail" gives enterprisesChip_sector_retail.
    // Changing either one breaks the lookups in the search test.
    static QJsonObject listData(int totalPages = 1) {
        return QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 7}, {"name", "Acme SA"}, {"unread_alerts", 2},
                                                           {"subscription_status", "trial"}}}},
                           {"pagination", QJsonObject{{"page", 1}, {"total_pages", totalPages}}},
                           {"stats", QJsonObject{{"total", 24}, {"active", 11}}},
                           {"filters", QJsonObject{{"statuses", QJsonArray{QJsonObject{{"value", "trial"}, {"label", "Essai"}}}},
                                                   {"sectors", QJsonArray{QJsonObject{{"key", "retail"}, {"label", "Commerce"}}}}}}};
    }
};

TEST_F(EnterprisesWidgets, SearchAndChipsGoOutTrimmedWithPageOneAndAFailureOffersRetry) {
    backend.on("GET", "/api/platform-enterprises.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}}, 500));
    EnterprisesScreen screen;
    screen.resize(800, 600);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.findChild<QWidget*>("enterprisesError")->isVisible(), 5000);
    // Replaces the failing answer before Retry is clicked, so the second load succeeds.
    backend.on("GET", "/api/platform-enterprises.php", ok(listData()));
    screen.findChild<QPushButton*>("enterprisesRetry")->click();
    // The chips depend on the filters in the list answer, so the lookup is polled until one
    // exists.
    QTRY_VERIFY_WITH_TIMEOUT(screen.findChild<KitChip*>("enterprisesChip_trial"), 5000);
    EXPECT_EQ(screen.findChild<QWidget*>("enterprisesStat_total")->findChild<QLabel*>("statValue")->text(), "24");
    screen.findChild<QLineEdit*>("enterprisesSearch")->setText(" acme ");
    QTest::mouseClick(screen.findChild<KitChip*>("enterprisesChip_trial"), Qt::LeftButton);
    // Waiting here lets the search and status load finish before the sector is added, so the last
    // recorded request is the one that carries all three filters.
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    QTest::mouseClick(screen.findChild<KitChip*>("enterprisesChip_sector_retail"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(platformRawQuery(backend.last()), "page=1&per_page=20&q=acme&status=trial&sector=retail");
    ASSERT_EQ(screen.items().size(), 1);
    const RowCard card = EnterprisesScreen::card(screen.items().first());
    EXPECT_EQ(card.badge.label, "2") << "the unread alerts beside the status";
    EXPECT_EQ(card.badge.tone, Tone::danger);
    EXPECT_EQ(card.status.tone, Tone::info) << "a trial";
    EXPECT_EQ(card.initials, "A");
}

TEST_F(EnterprisesWidgets, DetailHardDeletePostsTheTrimmedNameOnlyWhenTypedExactly) {
    // The stored name has outer spaces on purpose: the confirmation must post it trimmed. Seven
    // shops against a maximum of five put the quota over its limit.
    backend.on("GET", "/api/platform-enterprises.php",
               ok(QJsonObject{{"enterprise", QJsonObject{{"id", 7}, {"name", " Acme SA "}, {"shops_count", 7}, {"max_shops", 5}}},
                              {"employees", QJsonArray{QJsonObject{{"id", 3}, {"first_name", "Inès"}, {"is_active", "1"}}}}}));
    backend.on("POST", "/api/platform-enterprises.php", ok(QJsonObject{}));
    EnterpriseDetailScreen page(7);
    page.resize(1280, 720);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.detail().has_value(), 5000);
    auto* bar = page.findChild<QWidget*>("heroQuotaShops");
    ASSERT_TRUE(bar);
    // The label keeps the true figures even over the limit, and the bar's "over" property marks
    // the excess.
    EXPECT_EQ(bar->findChild<QLabel*>("quotaFigures")->text(), "7 / 5");
    EXPECT_TRUE(bar->findChild<QWidget*>("quotaBar")->property("over").toBool());
    page.confirmHardDelete();
    auto* field = page.findChild<QLineEdit*>("enterpriseHardDeleteName");
    ASSERT_TRUE(field);
    field->setText("acme sa");
    page.findChild<QPushButton*>("enterpriseHardDeleteConfirm")->click();
    EXPECT_EQ(backend.countOf("/api/platform-enterprises.php") , 1); // the detail read only
    // The wrong case sends nothing and leaves the dialog open, so the same field can be corrected
    // and submitted again.
    EXPECT_TRUE(page.findChild<QLineEdit*>("enterpriseHardDeleteName"));
    field->setText(" Acme SA ");
    page.findChild<QPushButton*>("enterpriseHardDeleteConfirm")->click();
    // The read and the delete share one path, so the count goes from 1 to 2 when the POST arrives.
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/platform-enterprises.php"), 2, 5000);
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"action", "hard_delete"}, {"id", 7}, {"confirm_name", "Acme SA"}}));
}

} // namespace
