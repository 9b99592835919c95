/*
 * Checks the enterprise and alert pages, tabs and sheets against canned answers, and the small
 * text, date and colour helpers without any window. A test in the EnterpriseSheets fixture
 * registers an answer per method and path, shows the widget, waits for its load to end, presses
 * something, and then compares the recorded request with the exact body or query expected. Answers
 * must be registered before the widget asks, and registering the same method and path again
 * replaces the earlier answer, which is how failures and retries are played. Loads and dialogs
 * arrive through the event loop, so their results are polled and not read straight after a click.
 */
#include "superadmin/platform_fixture.h"
#include "app/kit/chip.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "superadmin/pages/alerts/create_platform_alert_sheet.h"
#include "superadmin/pages/alerts/platform_alerts_screen.h"
#include "superadmin/pages/enterprises/edit_enterprise_sheet.h"
#include "superadmin/pages/enterprises/enterprise_billing_alerts_tabs.h"
#include "superadmin/pages/enterprises/enterprise_detail_screen.h"
#include "superadmin/pages/enterprises/enterprise_health_screen.h"
#include "superadmin/pages/enterprises/enterprise_security_tab.h"
#include "superadmin/pages/enterprises/enterprise_shops_tab.h"
#include "superadmin/pages/enterprises/enterprise_ui.h"
#include "superadmin/pages/enterprises/enterprises_screen.h"
#include "superadmin/pages/enterprises/health_detail_sheet.h"
#include "support/shown_text.h"
#include "superadmin/registry/platform_routes.h"
#include "superadmin/widgets/platform_status.h"
#include "superadmin/pages/enterprises/platform_enterprise_employee_sheet.h"
#include "support/gtest_qtry.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"
#include "ui_kit/guarantee_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include "app/kit/card_column.h"
#include "app/kit/chip.h"
#include "app/kit/tab_bar.h"
#include "app/kit/chip.h"
#include "app/widgets/corvanta_box.h"
#include <QToolButton>
#include <QTimeZone>

namespace {

// Children added to a shown page appear on the next turn of the event loop.
void entShot(QWidget* w, const QString& name) {
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    saveScreenshot(w, name);
}

// Takes the window itself before its descendants, since findChild does not return the object it is
// called on. A null answer means that nothing of that name and type is there now, so the same call
// serves both to wait for a sheet to open and to check that it has gone.
template <class T>
T* entTestFind(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == name) {
            if (auto* t = qobject_cast<T*>(top)) return t;
        }
        if (auto* t = top->findChild<T*>(name)) return t;
    }
    return nullptr;
}

// A text without a zone is taken as local time and written back unchanged. One with a zone comes
// out in UTC: 10:00 with Z stays 10:00, while 10:00 at +01:00 becomes 09:00. A bare day means its
// midnight.
TEST(EnterpriseEndDates, ZonesDatesAndBadTextsReadAsTheyShould) {
    const auto local = editEnterpriseParseEndsAt("2025-03-01 10:00:00");
    ASSERT_TRUE(local);
    EXPECT_EQ(local->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(editEnterpriseFormatEndsAt(*local), "2025-03-01 10:00:00");
    const auto utc = editEnterpriseParseEndsAt("2025-03-01T10:00:00Z");
    ASSERT_TRUE(utc);
    EXPECT_EQ(editEnterpriseFormatEndsAt(*utc), "2025-03-01 10:00:00");
    const auto offset = editEnterpriseParseEndsAt("2025-03-01T10:00:00+01:00");
    ASSERT_TRUE(offset);
    EXPECT_EQ(editEnterpriseFormatEndsAt(*offset), "2025-03-01 09:00:00");
    const auto day = editEnterpriseParseEndsAt("2025-03-01");
    ASSERT_TRUE(day);
    EXPECT_EQ(editEnterpriseFormatEndsAt(*day), "2025-03-01 00:00:00");
    // A missing value, blanks, a word and an explicit null all give an empty optional, so callers
    // must test the result before formatting it.
    for (const QJsonValue v : {QJsonValue(), QJsonValue("  "), QJsonValue("demain"), QJsonValue(QJsonValue::Null)})
        EXPECT_FALSE(editEnterpriseParseEndsAt(v));
}

// The wording counts whole days of 86400 seconds. An end one second ago has expired, 23 hours
// ahead is zero whole days and reads as today, and 86400 + 60 seconds is one day. The extra minute
// keeps each case clear of its boundary. Two days left is still amber, eight is green.
TEST(EnterprisePeriodCard, LinesAndColoursByDaysLeft) {
    // The same instant builds the cases and is passed to the helper, so the time the loop takes
    // cannot push a case over a day boundary.
    const QDateTime now = QDateTime::currentDateTime();
    struct Case { std::optional<QDateTime> end; QString text; QRgb color; };
    const Case cases[] = {
        {std::nullopt, "Aucune date de fin — accès non limité dans le temps", 0xFFF59E0B},
        {now.addSecs(-1), "Période expirée", 0xFFEF4444},
        {now.addSecs(23 * 3600), "Expire aujourd'hui", 0xFFF59E0B},
        {now.addSecs(86400 + 60), "1 jour restant", 0xFFF59E0B},
        {now.addSecs(2 * 86400 + 60), "2 jours restants", 0xFFF59E0B},
        {now.addSecs(8 * 86400 + 60), "8 jours restants", 0xFF10B981},
    };
    for (const Case& c : cases) {
        const auto line = editEnterprisePeriodLine(c.end, now);
        EXPECT_EQ(line.text, c.text);
        EXPECT_EQ(line.color, c.color) << c.text.toStdString();
    }
}

TEST(EnterpriseReaders, ReadFlagsDecimalsCountsAndScores) {
    // The read flag may come as a number, a text or a boolean. A missing value counts as unread,
    // so an alert whose state is unknown still shows up.
    for (const QJsonValue v : {QJsonValue(1), QJsonValue("1"), QJsonValue(true)}) EXPECT_TRUE(enterpriseAlertIsRead(v));
    for (const QJsonValue v : {QJsonValue(0), QJsonValue("0"), QJsonValue(false), QJsonValue()}) EXPECT_FALSE(enterpriseAlertIsRead(v));
    // A decimal comma is accepted, as a French user types it; a text that is no number gives 0.
    EXPECT_DOUBLE_EQ(enterpriseEmployeeDecimal("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(enterpriseEmployeeDecimal("abc"), 0);
    EXPECT_TRUE(enterpriseEmployeeFlag("1", false));
    // The second argument is the answer for a missing value; a value that is present, such as "1"
    // above, wins over it.
    EXPECT_TRUE(enterpriseEmployeeFlag(QJsonValue(), true));
    // French uses the singular for zero, so the plural begins at 2.
    EXPECT_EQ(enterpriseShopsCountLine(0), "0 boutique");
    EXPECT_EQ(enterpriseShopsCountLine(1), "1 boutique");
    EXPECT_EQ(enterpriseShopsCountLine(2), "2 boutiques");
    EXPECT_EQ(enterpriseUnreadLine(1), "1 non lue");
    EXPECT_EQ(enterpriseUnreadLine(2), "2 non lues");
    // 63.6 is rounded to 64. The flag alone is not enough: with has_health_score set but no score,
    // the line says the score was not calculated and does not show 0.
    EXPECT_EQ(enterpriseHealthScoreLine({{"has_health_score", true}, {"health_score", 63.6}}), "Score 64%");
    EXPECT_EQ(enterpriseHealthScoreLine({{"has_health_score", true}}), "Score non calculé");
    EXPECT_EQ(enterpriseHealthActivityLine({}), "Activité non suivie");
    EXPECT_EQ(enterpriseHealthActivityLine({{"days_inactive", 12}}), "12 j inactif");
    EXPECT_EQ(enterpriseHealthScoreColor(50), 0xFFD97706);
    EXPECT_EQ(enterpriseHealthScoreColor(70), 0xFF059669);
}

TEST(EnterpriseContactLinks, PhonesAndMailsAreCheckedAndEncoded) {
    // The spaces are dropped and the leading plus is kept. A "?" makes the whole link empty; the
    // number is not cut down to its valid part.
    EXPECT_EQ(enterpriseTelUrl("+33 1 23 45 67 89"), "tel:+33123456789");
    EXPECT_EQ(enterpriseTelUrl("0123?body=x"), "");
    EXPECT_EQ(enterpriseMailtoUrl("jo@exemple.fr"), "mailto:jo@exemple.fr");
    // A "?", "&" or "%" stays part of the address and adds no header.
    EXPECT_EQ(enterpriseMailtoUrl("a?cc=b&x%@exemple.fr"), "mailto:a%3Fcc%3Db%26x%25@exemple.fr");
    EXPECT_EQ(enterpriseMailtoUrl("pas une adresse"), "");
}

// The confirmation text lists the filters that narrow the action, and without any it says that all
// unread alerts are meant, so the operator sees the reach before agreeing. Card dates that cannot
// be parsed are shown as they came, and a missing one is empty.
TEST(PlatformAlertsTexts, MarkAllNamesItsFiltersAndDatesShowLocally) {
    EXPECT_EQ(platformAlertsMarkAllText({}, {}), "Toutes les alertes non lues seront marquées comme lues.");
    EXPECT_TRUE(platformAlertsMarkAllText("Inactivité", "Élevée").contains("type « Inactivité » et sévérité « Élevée »"));
    EXPECT_EQ(platformAlertsCardDate("2024-05-01"), "01/05/2024 00:00");
    EXPECT_EQ(platformAlertsCardDate("abc"), "abc");
    EXPECT_EQ(platformAlertsCardDate("pas une date du tout"), "pas une date du tout");
    EXPECT_EQ(platformAlertsCardDate(QJsonValue()), "");
}

// Adds a signed-in session and still sheets to the platform fixture. The base SetUp runs before
// the session is set, and the base TearDown runs last, so open dialogs are closed while the
// fixture they may still talk to exists.
class EnterpriseSheets : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        signedInAs("PHPSESSID=op1");
        CorvantaModalRoute::setAnimationsEnabled(false);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QDialog*>(w)) w->close();
        PlatformFixture::TearDown();
    }
};

// Follows one sheet through several states and reads payload() after each. The rules it holds:
// untouched dates stay out, a blank counts once the operator typed it, the status decides which
// end date is sent, and a missing name stops the save.
TEST_F(EnterpriseSheets, EditSheetSendsOnlyChangedDatesAndBlanksAndRefusesMissingNames) {
    const QJsonObject e{{"id", 7}, {"name", "Acme SA"}, {"email", "a@acme.fr"}, {"subscription_status", "active"},
                        {"subscription_ends_at", "2025-03-01T10:00:00+01:00"}, {"phone", "0102"}};
    EditEnterpriseSheet sheet(e, QJsonObject{{"subscription_statuses", QJsonArray{QJsonObject{{"value", "trial"}, {"label", "Essai"}},
                                                                                 QJsonObject{{"value", "active"}, {"label", "Actif"}}}}},
                              nullptr);
    // Taken before anything is touched. The phone is sent although unchanged, while the stored end
    // date is left out. The record has no quotas and no plan, so 1 shop, 5 employees and a null
    // plan are what the sheet fills in.
    QJsonObject p = sheet.payload();
    EXPECT_FALSE(p.contains("subscription_ends_at")) << "an unchanged stored date is not written back";
    EXPECT_FALSE(p.contains("legal_name")) << "an empty text left alone is not written";
    EXPECT_EQ(p.value("phone"), "0102");
    EXPECT_EQ(p.value("max_shops"), 1);
    EXPECT_EQ(p.value("max_employees"), 5);
    EXPECT_TRUE(p.value("subscription_plan_id").isNull());
    // legal_name was empty and left alone, so it stays out of the payload; the phone had a value
    // that is now cleared, so its blank has to be sent or the old number would remain.
    sheet.findChild<QLineEdit*>("editEnterprisePhone")->setText("");
    // A picked day ends at 23:59:59, so the day itself still belongs to the subscription.
    sheet.pickDay(QDate(2027, 1, 15));
    p = sheet.payload();
    EXPECT_EQ(p.value("phone"), "") << "a blank the operator typed is written";
    EXPECT_EQ(p.value("subscription_ends_at"), "2027-01-15 23:59:59");
    // Moving to trial gives the sheet a trial end with 13 whole days left at the time of counting.
    // From then on trial_ends_at is sent and subscription_ends_at is not, even though a day was
    // picked for it just above.
    sheet.setStatus("trial");
    ASSERT_TRUE(sheet.trialEnd());
    EXPECT_EQ(editEnterpriseDaysRemaining(*sheet.trialEnd(), QDateTime::currentDateTime()), 13);
    EXPECT_EQ(sheet.findChild<QLabel*>("editEnterprisePeriodLine")->text(), "13 jours restants");
    EXPECT_TRUE(sheet.payload().contains("trial_ends_at"));
    EXPECT_FALSE(sheet.payload().contains("subscription_ends_at"));
    // A name made of spaces counts as missing. The save returns before it marks itself as running
    // and before any request, hence the count of 0.
    sheet.findChild<QLineEdit*>("editEnterpriseName")->setText("   ");
    sheet.save();
    EXPECT_FALSE(sheet.isSaving());
    EXPECT_EQ(backend.countOf("/api/platform-enterprises.php"), 0);
}

// A company's sector the referential does not list is shown as a word and kept.
TEST_F(EnterpriseSheets, AnUnlistedSectorIsShownAsAWordAndKept) {
    EditEnterpriseSheet sheet(QJsonObject{{"id", 7}, {"name", "Outils Martin"}, {"sector", "hardware"}},
                              QJsonObject{{"sectors", QJsonArray{QJsonObject{{"key", "retail"}, {"label", "Commerce de détail"}}}}}, nullptr);
    auto* sector = sheet.findChild<QComboBox*>("editEnterpriseSector");
    ASSERT_NE(sector, nullptr);
    // Neither the record nor the referential passed in holds this word, so the label comes from
    // the app. The payload keeps the raw key and not the label, or saving would overwrite the
    // stored sector.
    EXPECT_EQ(sector->currentText(), QStringLiteral("Quincaillerie"));
    EXPECT_EQ(sheet.payload().value("sector").toString(), QStringLiteral("hardware"));
}

TEST_F(EnterpriseSheets, SecurityTabTurnsMfaOffWithItsObligationAndRevertsAFailure) {
    backend.on("POST", "/api/platform-enterprises.php", ok(QJsonObject{}));
    int changed = 0;
    // Sets the obligation alone. The other values expected in the first request come from the
    // defaults of SecurityPolicy, so changing a default changes this test too.
    SecurityPolicy start;
    start.mfaRequired = true;
    EnterpriseSecurityTab tab(7, "Acme", start, [&] { ++changed; });
    tab.show();
    tab.findChild<QCheckBox*>("security_mfa_available")->click();
    QTRY_COMPARE_WITH_TIMEOUT(changed, 1, 5000);
    // One click on availability clears two fields, since a second factor cannot be required where
    // it is not available. The body carries the whole policy and not just the switch that moved.
    EXPECT_EQ(backend.last().json(),
              (QJsonObject{{"id", 7}, {"action", "update_security"},
                           {"security_policy", QJsonObject{{"login_otp_required", true}, {"email_change_otp_required", true},
                                                           {"password_change_otp_required", true}, {"login_alert_email", true},
                                                           {"mfa_available", false}, {"mfa_required", false}}}}));
    EXPECT_FALSE(tab.findChild<QCheckBox*>("security_mfa_required")->isEnabled());
    // From here the server refuses. The switch has already moved when the answer arrives, so the
    // tab must put both its policy and the checkbox back and show the server's text. The callback
    // does not run, so changed stays at 1.
    backend.on("POST", "/api/platform-enterprises.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Refusé"}}, 422));
    tab.findChild<QCheckBox*>("security_login_otp_required")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!tab.isSaving(), 5000);
    EXPECT_TRUE(tab.policy().loginOtpRequired) << "the switch goes back";
    EXPECT_TRUE(tab.findChild<QCheckBox*>("security_login_otp_required")->isChecked());
    EXPECT_EQ(tab.findChild<CorvantaText*>("securityMessage")->text(), "Refusé");
    EXPECT_EQ(changed, 1);
    // The button sends the whole policy as saved, once.
    backend.on("POST", "/api/platform-enterprises.php", ok(QJsonObject{}));
    // Counted before the two clicks, so the check below sees what they added: one request, as the
    // second click falls while the first save is running.
    const int posts = backend.countOf("/api/platform-enterprises.php");
    auto* save = tab.findChild<QPushButton*>("securitySave");
    ASSERT_TRUE(save);
    save->click();
    save->click();
    QTRY_COMPARE_WITH_TIMEOUT(changed, 2, 5000);
    EXPECT_EQ(backend.countOf("/api/platform-enterprises.php"), posts + 1);
    EXPECT_FALSE(backend.last().json().value("security_policy").toObject().value("mfa_available").toBool());
    EXPECT_TRUE(backend.last().json().value("security_policy").toObject().value("login_otp_required").toBool());
}

TEST_F(EnterpriseSheets, ShopMaintenanceWithABlankReasonSendsThePlatformReasonAndClosesTheSheet) {
    backend.on("POST", "/api/platform-enterprises.php", ok(QJsonObject{}));
    int changed = 0;
    QWidget host;
    host.resize(1280, 720);
    // The tab belongs to the host, which deletes it at the end of the test.
    auto* tab = new EnterpriseShopsTab(7, &host);
    tab->resize(1280, 720);
    tab->setData({{"max_shops", 3}}, {QJsonObject{{"id", 11}, {"name", "Centre"}, {"is_default", true}, {"city", "Lyon"}}},
                 {{"total", 1}, {"active", 1}}, [&] { ++changed; });
    host.show();
    EXPECT_EQ(tab->findChild<CorvantaText*>("shopsCountLine")->text(), "1 boutique");
    EXPECT_EQ(rowTitles(tab->findChild<QListView*>("shopsCards")), QStringList{"Centre"});
    // The shop carries is_default as the boolean true, and the filter looks for the number 1, so
    // the one shop drops out and the count line goes from 1 to 0.
    QTest::mouseClick(tab->findChild<QWidget*>("shopsFilter_default"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(tab->findChild<CorvantaText*>("shopsCountLine")->text(), QString("0 boutique"), 5000);
    EXPECT_TRUE(rowTitles(tab->findChild<QListView*>("shopsCards")).isEmpty()) << "only the number 1 marks the default shop";
    EXPECT_TRUE(static_cast<KitChip*>(tab->findChild<QWidget*>("shopsFilter_default"))->isSelected());
    // The filter is cleared before the shop is opened. The object passed in is complete enough for
    // the sheet by itself; it is not looked up in the list.
    tab->setFilter("all");
    tab->openShop(QJsonObject{{"id", 11}, {"name", "Centre"}, {"status", "active"}});
    QPushButton* maintenance = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((maintenance = entTestFind<QPushButton>("shopAction_maintenance")), 5000);
    entShot(maintenance->window(), "enterprise_shop_sheet_1280");
    maintenance->click();
    QDialog* dlg = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dlg = entTestFind<QDialog>("shopMaintenanceDialog")), 5000);
    // Spaces are trimmed to nothing, and the platform's own reason takes their place in the
    // request below. accept() ends the dialog as its confirming button would.
    dlg->findChild<QPlainTextEdit*>("shopMaintenanceReason")->setPlainText("   ");
    dlg->accept();
    QTRY_COMPARE_WITH_TIMEOUT(changed, 1, 5000);
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"id", 7}, {"action", "shop_set_maintenance"}, {"shop_id", 11}, {"maintenance_mode", 1},
                                                  {"maintenance_reason", "Maintenance plateforme"}}));
    QTRY_VERIFY_WITH_TIMEOUT(!entTestFind<QWidget>("shopDetailSheet"), 5000);
}

TEST_F(EnterpriseSheets, EmployeeSheetOffersNoSaveAfterAFailedLoadAndNeverSendsThePin) {
    // The sheet is given a first name from the list, yet after the failed read it offers Retry and
    // no Save. Saving from that partial data would send blanks for the fields that were not read.
    backend.on("GET", "/api/platform-enterprise-employees.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}}, 500));
    PlatformEnterpriseEmployeeSheet sheet(5, 7, "Acme", {}, {}, QJsonObject{{"first_name", "Inès"}}, nullptr);
    sheet.show();
    QTRY_VERIFY_WITH_TIMEOUT(sheet.findChild<QPushButton*>("employeeSheetRetry"), 5000);
    EXPECT_FALSE(sheet.findChild<QPushButton*>("employeeSave"));
    EXPECT_EQ(sheet.findChild<QLabel*>("employeeSheetError")->text(), "Panne");
    // The answer mixes types on purpose: the salary is a text, one flag is "1" and another is a
    // boolean. It also carries a pin, which must not come back out.
    backend.on("GET", "/api/platform-enterprise-employees.php",
               ok(QJsonObject{{"employee", QJsonObject{{"first_name", "Inès"}, {"last_name", "Martin"}, {"email", "i@m.fr"}, {"salary", "1800"},
                                                       {"pin_code", "1234"}, {"can_manage_stock", "1"}, {"is_active", true}}},
                              {"meta", QJsonObject{}}}));
    sheet.findChild<QPushButton*>("employeeSheetRetry")->click();
    QTRY_VERIFY_WITH_TIMEOUT(sheet.findChild<QPushButton*>("employeeSave"), 5000);
    // Flags come out as booleans and the salary as a number, whatever form they were read in.
    // Assignments are left out because the meta holds no shops, and an empty list would read as
    // taking all shops away.
    const QJsonObject p = sheet.payload();
    EXPECT_FALSE(p.contains("pin_code"));
    EXPECT_FALSE(p.contains("assign_shops")) << "without a shop list the assignment is left alone";
    EXPECT_FALSE(p.contains("assigned_shops"));
    EXPECT_TRUE(p.value("can_manage_stock").toBool());
    EXPECT_TRUE(p.value("is_active").toBool());
    EXPECT_DOUBLE_EQ(p.value("salary").toDouble(), 1800);
}

TEST_F(EnterpriseSheets, ANewEmployeesPasswordNeverReachesTheOperatorsScreen) {
    // The canned answer carries a temporary password next to its message, so the test can prove
    // that the sheet drops it.
    backend.on("POST", "/api/platform-enterprise-employees.php",
               ok(QJsonObject{{"employee_id", 9}, {"temp_password", "Tmp12345abcd"}, {"message", "Employé créé — mot de passe envoyé par email à ines@acme.fr"}}));
    int changed = 0;
    QWidget host;
    host.resize(800, 600);
    host.show();
    // Three states: empty while the sheet is open, then true or false as it closed. Waiting for
    // true therefore also waits for the close.
    std::optional<bool> result;
    // The first empty optional is the employee id, and leaving it out opens the sheet for a new
    // employee. This is why the request has the action create and no id.
    PlatformEnterpriseEmployeeSheet::open(&host, std::nullopt, 7, "Acme",
                                          QJsonObject{{"roles", QJsonArray{QJsonObject{{"id", 3}, {"name", "Caissier"}}}},
                                                      {"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Centre"}}}}},
                                          [&] { ++changed; }, std::nullopt, [&](std::optional<bool> r) { result = r; });
    QLineEdit* first = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((first = entTestFind<QLineEdit>("employeeFirstName")), 5000);
    QTest::keyClicks(first, "Ines");
    QTest::keyClicks(entTestFind<QLineEdit>("employeeLastName"), "Martin");
    QTest::keyClicks(entTestFind<QLineEdit>("employeeEmail"), "ines@acme.fr");
    // The number in the button's name is the shop id from the meta, and it comes back in
    // assigned_shops. can_sell is sent as true below although nothing was pressed for it.
    entTestFind<QPushButton>("employeeShop_1")->click();
    entTestFind<QPushButton>("employeeSave")->click();
    QTRY_COMPARE_WITH_TIMEOUT(result, std::optional<bool>(true), 5000);
    const QJsonObject body = backend.last().json();
    EXPECT_EQ(body.value("action"), "create");
    EXPECT_EQ(body.value("assigned_shops"), (QJsonArray{1}));
    EXPECT_TRUE(body.value("can_sell").toBool());
    EXPECT_FALSE(body.contains("id"));
    // Even an answer that carries one shows no password, in no window.
    QApplication::processEvents();
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QLabel* l : top->findChildren<QLabel*>()) EXPECT_FALSE(l->text().contains("Tmp12345abcd")) << l->objectName().toStdString();
    // The labels were searched above; the clipboard is the other place from which a password could
    // be carried off without being seen.
    EXPECT_NE(QGuiApplication::clipboard()->text(), "Tmp12345abcd");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(result, std::optional<bool>(true));
}

TEST_F(EnterpriseSheets, HealthTileTwiceSendsTheRiskThenNone) {
    // The figures are chosen to be told apart in their sums: critical 2 plus high 3 gives 5 at
    // risk, with medium absent and counted as 0, and unread counters of 1 and 2 give a badge of 3.
    // The 30-day figure is absent as well and shows as 0.
    backend.on("GET", "/api/platform-enterprise-health.php",
               ok(QJsonObject{{"items", QJsonArray{QJsonObject{{"enterprise_id", 4}, {"name", "Acme"}, {"has_health_score", true}, {"health_score", 63.6},
                                                               {"risk_level", "high"}, {"churn_alerts_unread", 1}, {"health_alerts_unread", 2}}}},
                              {"stats", QJsonObject{{"critical", 2}, {"high", 3}, {"avg_score", 50}, {"inactive_7d", 4}}},
                              {"filters", QJsonObject{{"risk_levels", QJsonArray{QJsonObject{{"value", "critical"}, {"label", "Critique"}}}},
                                                      {"sort", QJsonArray{QJsonObject{{"value", "risk"}, {"label", "Risque"}},
                                                                          QJsonObject{{"value", "score"}, {"label", "Score"}}}}}}}));
    EnterpriseHealthScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading() && screen.items().size() == 1, 5000);
    // Looks the chip up on every call and keeps no pointer, so a tile rebuilt by a reload is still
    // the one that is asked.
    const auto tile = [&](const char* key) { return screen.findChild<KitChip*>(QStringLiteral("healthTile_") + QLatin1String(key)); };
    EXPECT_EQ(tile("at_risk")->labelText(), "5  À risque") << "critical + high + an absent medium";
    EXPECT_EQ(tile("inactive30")->labelText(), "0  Inactif 30j+");
    const RowCard card = screen.list()->model()->index(0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_TRUE(card.subtitle.contains("Score 64%")) << card.subtitle.toStdString();
    EXPECT_EQ(card.badge.label, "3") << "both unread counters";
    EXPECT_EQ(screen.findChild<QPushButton*>("healthSort")->text(), "Risque");
    entShot(&screen, "enterprise_health_1280");
    QTest::mouseClick(tile("critical"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    // The raw query is compared as text, so the order of the parameters counts as well as their
    // values.
    EXPECT_EQ(platformRawQuery(backend.last()), "page=1&per_page=20&risk=critical&sort=risk");
    EXPECT_TRUE(tile("critical")->isSelected());
    EXPECT_FALSE(tile("at_risk")->isSelected());
    // The same tile again clears the risk: the parameter vanishes from the query and is not sent
    // empty.
    QTest::mouseClick(tile("critical"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(platformRawQuery(backend.last()), "page=1&per_page=20&sort=risk");
    EXPECT_FALSE(tile("critical")->isSelected());
    // The inactivity tiles move one filter and leave the risk as it is.
    screen.toggleRisk("good");
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    QTest::mouseClick(tile("inactive7"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    // Both inactivity tiles write one value, so 30 replaces 7 and does not join it. The query
    // keeps risk=good, which shows the two groups are independent.
    QTest::mouseClick(tile("inactive30"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    EXPECT_EQ(platformRawQuery(backend.last()), "page=1&per_page=20&risk=good&inactive_days=30&sort=risk");
    EXPECT_FALSE(tile("inactive7")->isSelected());
    EXPECT_TRUE(tile("inactive30")->isSelected());
    screen.resize(800, 600);
    entShot(&screen, "enterprise_health_800");
}

// The sort menu reloads page 1 with the chosen key and names it; a row the
// backend sent without an enterprise id opens nothing.
TEST_F(EnterpriseSheets, HealthSortChoiceReloadsAndARowWithoutAnIdOpensNothing) {
    // The sort options hold no "risk", the key the screen starts with, so the button falls back to
    // its plain caption until a listed option is chosen.
    backend.on("GET", "/api/platform-enterprise-health.php",
               ok(QJsonObject{{"items", QJsonArray{QJsonObject{{"name", "Sans id"}}}},
                              {"filters", QJsonObject{{"sort", QJsonArray{QJsonObject{{"value", "score"}, {"label", "Score"}},
                                                                          QJsonObject{{"value", "inactive"}, {"label", "Inactivité"}}}}}}}));
    EnterpriseHealthScreen screen;
    screen.resize(1000, 700);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading() && screen.items().size() == 1, 5000);
    auto* sort = screen.findChild<QPushButton*>("healthSort");
    EXPECT_EQ(sort->text(), "Tri") << "no option carries the key in use";
    ASSERT_TRUE(sort->menu());
    // QList::value returns null past the end, so a menu that is too short fails at the assertion
    // below and does not crash.
    QAction* inactive = sort->menu()->actions().value(1);
    ASSERT_TRUE(inactive);
    inactive->trigger();
    // The query is part of the condition because isLoading() by itself could be false before the
    // reload has begun.
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading() && platformRawQuery(backend.last()) == "page=1&per_page=20&sort=inactive", 5000);
    EXPECT_EQ(sort->text(), "Inactivité");
    EXPECT_TRUE(sort->menu()->actions().value(1)->isChecked());
    clickRow(screen.list()->view(), 0);
    QApplication::processEvents();
    // Checks both effects a click could have: no sheet lies over the screen, and the last request
    // is still a list read without an enterprise id.
    EXPECT_EQ(CorvantaModalRoute::topmost(&screen), nullptr);
    EXPECT_EQ(backend.requestsTo("/api/platform-enterprise-health.php").last().queryValue("enterprise_id"), QString());
}

TEST_F(EnterpriseSheets, CreateAlertSheetSendsTheTickedIdsInOrderAndTheAllModeNamesEveryActiveEnterprise) {
    backend.on("POST", "/api/platform-admin-alerts.php", ok(QJsonObject{}));
    // The last row has no id. A missing id reads as 0, so toggle(0) below aims at it, and its
    // checkbox is found under the name ending in 0.
    const QList<QJsonObject> list{QJsonObject{{"id", 4}, {"name", "A"}}, QJsonObject{{"id", 9}, {"name", "B"}}, QJsonObject{{"name", "Sans id"}}};
    // The second type has an empty value, the kind of entry that means no filter in a list. An
    // alert needs a real type, and the body below carries churn_risk.
    const QList<QJsonObject> types{QJsonObject{{"value", "churn_risk"}, {"label", "Churn"}}, QJsonObject{{"value", ""}, {"label", "Tous"}}};
    const QList<QJsonObject> sev{QJsonObject{{"value", "medium"}, {"label", "Moyenne"}}};
    CreatePlatformAlertSheet sheet(list, sev, types, std::nullopt, nullptr);
    sheet.show();
    EXPECT_EQ(sheet.submitLabel(), "Créer pour toutes les entreprises actives");
    // Choosing the selected mode with nothing ticked blocks the save before any request; otherwise
    // an alert would go out with no target.
    sheet.setMode(CreatePlatformAlertSheet::Mode::selected);
    sheet.save();
    EXPECT_EQ(backend.countOf("/api/platform-admin-alerts.php"), 0) << "nothing ticked";
    sheet.toggle(0);
    EXPECT_TRUE(sheet.selected().isEmpty()) << "a row without an id cannot be ticked";
    EXPECT_FALSE(sheet.findChild<QCheckBox*>("createAlertEnterprise_0")->isEnabled());
    // Ticked as 4 then 9, which is the order of enterprise_ids in the body. The caption follows
    // the number ticked.
    sheet.toggle(4);
    sheet.toggle(9);
    EXPECT_EQ(sheet.submitLabel(), "Créer pour 2 entreprises");
    sheet.findChild<QLineEdit*>("createAlertTitle")->setText(" T ");
    sheet.findChild<QCheckBox*>("createAlertEmail")->setChecked(false);
    sheet.save();
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/platform-admin-alerts.php"), 1, 5000);
    // The title " T " arrives trimmed and the empty message is still sent as an empty text. The
    // whole body is compared, so an extra field would fail the test too.
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"action", "create"}, {"target_mode", "selected"}, {"type", "churn_risk"}, {"severity", "medium"},
                                                  {"title", "T"}, {"message", ""}, {"send_email", false}, {"enterprise_ids", QJsonArray{4, 9}}}));
}

TEST_F(EnterpriseSheets, AlertsTabMarksAllForTheEnterpriseAndTheDetailShowsEveryTab) {
    // One answer feeds all the tabs. The alerts carry is_read as texts, "0" and "1", because a
    // non-empty text could easily be taken as true.
    backend.on("GET", "/api/platform-enterprises.php",
               ok(QJsonObject{{"enterprise", QJsonObject{{"id", 7}, {"name", "Acme SA"}, {"subscription_status", "trial"}}},
                              {"alerts", QJsonArray{QJsonObject{{"id", 1}, {"is_read", "0"}, {"title", "A"}},
                                                    QJsonObject{{"id", 2}, {"is_read", "1"}, {"title", "B"}}}},
                              {"shops", QJsonArray{QJsonObject{{"id", 11}, {"name", "Centre"}, {"maintenance_mode", 1}, {"maintenance_reason", "Travaux"}}}},
                              {"shop_stats", QJsonObject{{"total", 1}, {"maintenance", 1}}}}));
    backend.on("POST", "/api/platform-admin-alerts.php", ok(QJsonObject{}));
    EnterpriseDetailScreen page(7);
    page.resize(1280, 720);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(page.detail().has_value() && !page.isLoading(), 5000);
    auto* tabs = page.findChild<KitTabBar*>("enterpriseDetailTabs");
    ASSERT_TRUE(tabs);
    ASSERT_EQ(tabs->count(), 6);
    EXPECT_EQ(page.findChild<CorvantaButton*>("enterpriseDetailTab_security")->caption(), "Sécurité");
    EXPECT_EQ(page.findChild<QWidget*>("alertsTabMarkAll"), nullptr) << "a tab's page is built when first chosen";
    // Goes through every tab at both window sizes and saves a picture of each. By the end all the
    // pages have been built, so the lookups after the loop find them.
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        page.resize(size);
        entShot(&page, QStringLiteral("enterprise_detail_%1").arg(size.width()));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrent(i);
            // The page scrolled to its tab bar, so the shot shows the tab.
            QCoreApplication::processEvents();
            QScrollArea* area = nullptr;
            // Climbs from the tab bar to the nearest scroll area around it; area stays null when
            // there is none, and both uses below allow for that.
            for (QWidget* w = tabs->parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
            // mapTo gives the bar's place inside the scrolled content, which does not depend on
            // the present scroll position, so it can be used directly as the scroll value.
            if (area) area->verticalScrollBar()->setValue(tabs->mapTo(area->widget(), QPoint(0, 0)).y());
            entShot(&page, QStringLiteral("enterprise_tab_%1_%2").arg(i).arg(size.width()));
            if (area) area->verticalScrollBar()->setValue(0);
        }
    }
    tabs->setCurrent(4);
    EXPECT_EQ(page.findChild<CorvantaText*>("alertsTabUnread")->text(), "1 non lue");
    auto* alertCards = page.findChild<CardColumn*>("alertsTabCards");
    ASSERT_TRUE(alertCards);
    ASSERT_EQ(alertCards->count(), 2);
    EXPECT_EQ(alertCards->cardAt(0).actions.size(), 1) << "\"0\" reads as unread: it offers its mark";
    EXPECT_TRUE(alertCards->cardAt(1).actions.isEmpty()) << "\"1\" reads as read";
    // Row 1 is the alert already read. Clicking it must cost no request, or each look at an old
    // alert would write to the server.
    clickRow(alertCards, 1);
    EXPECT_EQ(backend.countOf("/api/platform-admin-alerts.php"), 0) << "a read alert sends nothing";
    page.findChild<QPushButton*>("alertsTabMarkAll")->click();
    QTRY_VERIFY_WITH_TIMEOUT(page.changed(), 5000);
    EXPECT_EQ(backend.requestsTo("/api/platform-admin-alerts.php").last().json(), (QJsonObject{{"action", "mark_all_read"}, {"enterprise_id", 7}}));
    // The tab bar is looked up again after the reload, as the earlier pointer may belong to
    // widgets that were rebuilt.
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading() && page.findChild<KitTabBar*>("enterpriseDetailTabs"), 5000);
    EXPECT_EQ(page.findChild<KitTabBar*>("enterpriseDetailTabs")->current(), 4) << "the tab survives the reload";
    // The unread alert's mark sends its own read.
    ASSERT_TRUE(clickRowAction(page.findChild<CardColumn*>("alertsTabCards"), 0, "mark_read"));
    // Waits on the body itself. The previous request to this endpoint was mark_all_read, so the
    // condition turns true when the new one has been recorded.
    QTRY_VERIFY_WITH_TIMEOUT(backend.requestsTo("/api/platform-admin-alerts.php").last().json() ==
                                 (QJsonObject{{"action", "mark_read"}, {"id", 1}}), 5000);
    // Without the billing back office the creation buttons stay hidden.
    EXPECT_FALSE(page.findChild<QPushButton*>("billingCreate_payments"));
    // The record has no trial end, so the summary shows a dash in its place.
    EXPECT_EQ(page.findChild<QLabel*>("billingSummary_Fin essai")->text(), "—");
}

TEST_F(EnterpriseSheets, AlertsPageMarkAllSendsOnlyTypeAndSeverity) {
    backend.on("GET", "/api/platform-admin-alerts.php",
               ok(QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 1}, {"type", "inactive"}, {"title", "Inactif"}, {"is_read", 0},
                                                               {"created_at", "2024-05-01"}}}},
                              {"stats", QJsonObject{{"unread", 1}}},
                              {"filters", QJsonObject{{"severities", QJsonArray{QJsonObject{{"value", "high"}, {"label", "Élevée"}}}},
                                                      {"read_states", QJsonArray{QJsonObject{{"value", "unread"}, {"label", "Non lues"}}}}}}}));
    backend.on("POST", "/api/platform-admin-alerts.php", ok(QJsonObject{}));
    PlatformAlertsScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    entShot(&screen, "platform_alerts_1280");
    screen.resize(800, 600);
    entShot(&screen, "platform_alerts_800");
    // Each filter is pressed after the load before it has ended, so the last request holds all of
    // them: type from the tile, severity and read state from the chips.
    screen.findChild<QPushButton*>("alertsTile_inactive")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    QTest::mouseClick(screen.findChild<KitChip*>("alertsChip_severity_high"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    QTest::mouseClick(screen.findChild<KitChip*>("alertsChip_unread"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 5000);
    // Typed just before the check: the last request is still the one from the unread chip and has
    // no search text.
    screen.findChild<QLineEdit*>("alertsSearch")->setText("x");
    EXPECT_EQ(platformRawQuery(backend.last()), "page=1&per_page=20&type=inactive&severity=high&read=unread");
    screen.markAllRead();
    QPushButton* confirm = nullptr;
    // Tries the active window first and then every visible button in any window, since a test
    // platform may report no active window. The result goes to confirm, which the click below
    // uses.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (QPushButton* b : QApplication::activeWindow() ? QApplication::activeWindow()->findChildren<QPushButton*>()
                                                                                    : QList<QPushButton*>{})
                                     if (b->text() == "Confirmer") confirm = b;
                                 if (!confirm)
                                     for (QWidget* top : QApplication::topLevelWidgets())
                                         for (QPushButton* b : top->findChildren<QPushButton*>())
                                             if (b->text() == "Confirmer" && b->isVisible()) confirm = b;
                                 return confirm != nullptr;
                             }()),
                             5000);
    confirm->click();
    // Four reads came first, the opening load and one for each of the three filters, so the mark
    // is at least the fifth request.
    QTRY_VERIFY_WITH_TIMEOUT(backend.countOf("/api/platform-admin-alerts.php") >= 5, 5000);
    bool found = false;
    for (const auto& r : backend.requests())
        if (r.method == "POST") {
            // The read state and the search text are not in the body, so the action covers every
            // unread alert of that type and severity, not just the rows in view.
            EXPECT_EQ(r.json(), (QJsonObject{{"action", "mark_all_read"}, {"type", "inactive"}, {"severity", "high"}}));
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(EnterpriseSheets, AlertsListPagesItsCardsAndACardActionMarksItsAlertRead) {
    int pages = 0;
    // A backend with two pages. Page 1 has the unread alert and ids 10 to 28, that is 1 + 19 = 20
    // rows; page 2 adds one more, for 21. The counter shows later that page 1 was read again.
    backend.on("GET", "/api/platform-admin-alerts.php", [&](const RecordedRequest& r) {
        ++pages;
        if (r.query.queryItemValue("page") == "2")
            return ok(QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 3}, {"type", "inactive"}, {"title", "Dormante"}, {"is_read", 1}}}},
                                  {"pagination", QJsonObject{{"page", 2}, {"total_pages", 2}}}});
        QJsonArray items{QJsonObject{{"id", 1}, {"type", "payment_failed"}, {"severity", "high"}, {"severity_label", "Élevée"},
                                     {"title", "Paiement refusé"}, {"enterprise_name", "Acme"}, {"is_read", 0}}};
        for (int i = 10; i < 29; ++i) items.append(QJsonObject{{"id", i}, {"type", "inactive"}, {"title", "Inactive"}, {"is_read", 1}});
        return ok(QJsonObject{{"items", items}, {"stats", QJsonObject{{"unread", 1}, {"payment_failed", 1}}},
                              {"pagination", QJsonObject{{"page", 1}, {"total_pages", 2}}}});
    });
    backend.on("POST", "/api/platform-admin-alerts.php", ok(QJsonObject{}));
    PlatformAlertsScreen screen;
    screen.resize(800, 600);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading() && screen.items().size() == 20, 5000);
    EXPECT_EQ(screen.findChild<QLabel*>("alertsUnreadPill")->text(), "1");
    EXPECT_EQ(screen.findChild<QPushButton*>("alertsTile_payment_failed")->text(), "1\nPaiement");
    // The card is built by a static function from the row alone, so its tone and actions can be
    // checked without painting the list.
    const RowCard unread = PlatformAlertsScreen::card(screen.items().first());
    EXPECT_EQ(unread.status.label, "Élevée");
    EXPECT_EQ(unread.status.tone, Tone::caution) << "a high severity reads between warning and danger";
    EXPECT_EQ(unread.badge.tone, Tone::danger);
    ASSERT_EQ(unread.actions.size(), 1);
    EXPECT_TRUE(PlatformAlertsScreen::card(screen.items().at(1)).actions.isEmpty()) << "a read alert offers no read mark";
    // The next page follows the scroll, through the kit's pager.
    auto* view = screen.findChild<QListView*>("alertsList");
    ASSERT_NE(view, nullptr);
    // Reaching the end of the list is what asks for page 2; the rows are added to those already
    // there, giving 21.
    view->scrollToBottom();
    QTRY_COMPARE_WITH_TIMEOUT(screen.items().size(), qsizetype(21), 5000);
    view->scrollToTop();
    ASSERT_TRUE(clickRowAction(view, 0, "mark_read"));
    // Filled by the poll below from the recorded requests. It stays empty until a POST has been
    // sent, because reads to the same path are passed over.
    QJsonObject posted;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (const auto& r : backend.requestsTo("/api/platform-admin-alerts.php"))
                                     if (r.method == "POST") posted = r.json();
                                 return !posted.isEmpty();
                             }()),
                             5000);
    EXPECT_EQ(posted, (QJsonObject{{"action", "mark_read"}, {"id", 1}}));
    // The mark reloads page 1: the second page's row goes.
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading() && screen.items().size() == 20, 5000);
    // Page 1, page 2 and page 1 again make three reads. More are allowed, as the pager may ask
    // once more.
    EXPECT_GE(pages, 3);
}

// Opens the sheet the way a page does, so closing and its result are covered along with the
// request. The first save is stopped by an empty quota; the second goes through in a single
// update.
TEST_F(EnterpriseSheets, EditSheetSavesInOneUpdateAndClosesWithTrue) {
    backend.on("POST", "/api/platform-enterprises.php", ok(QJsonObject{}));
    QWidget host;
    host.resize(1280, 720);
    host.show();
    std::optional<bool> result;
    EditEnterpriseSheet::open(&host, QJsonObject{{"id", 7}, {"name", "Acme SA"}, {"email", "a@acme.fr"}, {"subscription_status", "trial"},
                                                 {"subscription_status_label", "Essai"}, {"subscription_plan_id", 0}},
                              QJsonObject{{"plans", QJsonArray{QJsonObject{{"id", 2}, {"name", "Business"}}}}},
                              [&](std::optional<bool> r) { result = r; });
    QWidget* sheet = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((sheet = entTestFind<QWidget>("editEnterpriseSheet")), 5000);
    entShot(sheet->window(), "enterprise_edit_1280");
    host.resize(800, 600);
    entShot(sheet->window(), "enterprise_edit_800");
    // An emptied quota is no quota: the field says so, nothing is sent and the sheet stays open.
    entTestFind<QLineEdit>("editEnterpriseMaxShops")->setText("");
    // Zero is a valid quota, unlike an empty field. Its error label exists but stays hidden, and 0
    // is what the request carries.
    entTestFind<QLineEdit>("editEnterpriseMaxEmployees")->setText("0");
    entTestFind<QPushButton>("editEnterpriseSave")->click();
    QApplication::processEvents();
    EXPECT_FALSE(result.has_value());
    EXPECT_TRUE(backend.requestsTo("/api/platform-enterprises.php").isEmpty());
    auto* error = entTestFind<QLabel>("editEnterpriseMaxShopsError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "Saisissez un nombre entier (0 ou plus)");
    EXPECT_FALSE(entTestFind<QLabel>("editEnterpriseMaxEmployeesError")->isVisible());
    entShot(sheet->window(), "enterprise_edit_quota_error_800");
    entTestFind<QLineEdit>("editEnterpriseMaxShops")->setText("3");
    entTestFind<QPushButton>("editEnterpriseSave")->click();
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
    EXPECT_EQ(*result, true);
    const QJsonObject body = backend.last().json();
    EXPECT_EQ(body.value("action"), "update");
    EXPECT_EQ(body.value("id"), 7);
    EXPECT_EQ(body.value("max_shops"), 3);
    // A stored plan id of 0 means no plan and is sent as null. The record has no sector, so the
    // sheet sends retail, and without a trial date none is written.
    EXPECT_EQ(body.value("max_employees"), 0);
    EXPECT_TRUE(body.value("subscription_plan_id").isNull());
    EXPECT_EQ(body.value("sector"), "retail");
    EXPECT_FALSE(body.contains("trial_ends_at"));
}

TEST_F(EnterpriseSheets, BillingTabOpensTheBackOfficeSheetsAndCancelsASubscription) {
    // Collects what the tab hands to the payment route. The handler registered next stands in for
    // the back office sheet and reports success at once, so the test needs no real one.
    QList<PlatformSheetRequest> asked;
    ScreenRegistry::route(PlatformRoutes::createPayment, ScreenRegistry::Handler<PlatformSheetRequest>(
                                                             [&](QWidget*, const PlatformSheetRequest& r, RouteDone done) {
                                                                 asked << r;
                                                                 done(true); // a payment link
                                                             }));
    // The payment filters fail to load on purpose, so the tab has to open the payment sheet with
    // the plans it got in its own meta.
    backend.on("GET", "/api/platform-payments.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}}, 500));
    backend.on("GET", "/api/platform-subscriptions.php",
               ok(QJsonObject{{"subscription", QJsonObject{{"plan_name", "Business"}, {"status", "active"}, {"amount", 99}}}}));
    backend.on("POST", "/api/platform-subscriptions.php", ok(QJsonObject{}));
    int changed = 0;
    // The record has a trial end but no subscription end, and the summary shows the former. The
    // payment list has one row and the invoice list none, which gives the count of 0 in the
    // invoice title.
    EnterpriseBillingTab tab(7, QJsonObject{{"subscription_status", "active"}, {"trial_ends_at", "2025-01-02 10:00:00"}},
                             QJsonObject{{"plans", QJsonArray{}}}, {QJsonObject{{"id", 3}, {"plan_name", "Business"}}},
                             {QJsonObject{{"id", 4}, {"amount", 10}, {"reference", "PAY-1"}, {"payment_method_label", "Carte"}}}, {},
                             [&] { ++changed; });
    tab.resize(800, 600);
    tab.show();
    EXPECT_EQ(tab.findChild<QLabel*>("billingSummary_Fin abonnement")->text(), "02/01/2025") << "falls back to the trial end";
    EXPECT_EQ(tab.findChild<CorvantaText*>("billingSectionTitle_invoices")->text(), "Factures SaaS (0)");
    EXPECT_FALSE(tab.findChild<QPushButton*>("billingCreate_invoices")) << "no invoice sheet installed";
    auto* paymentRows = tab.findChild<CardColumn*>("billingRows_payments");
    ASSERT_TRUE(paymentRows);
    ASSERT_EQ(paymentRows->count(), 1);
    // The amount is shown with its currency sign, and the method and reference are joined by a
    // dot.
    EXPECT_EQ(paymentRows->cardAt(0).title, "10 €");
    EXPECT_EQ(paymentRows->cardAt(0).subtitle, "Carte · PAY-1");
    tab.findChild<QPushButton*>("billingAdd_payments")->click();
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 5000);
    EXPECT_EQ(asked[0].enterpriseId, 7);
    EXPECT_TRUE(asked[0].meta.contains("plans")) << "the detail's meta stands in for the failed filters";
    EXPECT_EQ(changed, 1) << "a payment link reloads the detail too";
    // The row passed in has no amount, so a Montant row with 99 can come from the subscription
    // read alone. Waiting for it tells that the sheet has its full record.
    tab.openSubscription(QJsonObject{{"id", 3}, {"plan_name", "Business"}});
    QPushButton* cancel = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((cancel = entTestFind<QPushButton>("subscriptionCancel")), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(entTestFind<QLabel>("subscriptionRow_Montant") &&
                                 entTestFind<QLabel>("subscriptionRow_Montant")->text().contains("99"), 5000);
    // Looked up again after the record arrived, because the button found above may have been
    // replaced when the sheet filled itself.
    cancel = entTestFind<QPushButton>("subscriptionCancel");
    entShot(cancel->window(), "enterprise_subscription_sheet_800");
    cancel->click();
    QPushButton* yes = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (QWidget* top : QApplication::topLevelWidgets())
                                     for (QPushButton* b : top->findChildren<QPushButton*>())
                                         if (b->text() == "Oui" && b->isVisible()) yes = b;
                                 return yes != nullptr;
                             }()),
                             5000);
    yes->click();
    // The first change came from the payment link, the second is the cancellation. The id in the
    // request is that of the subscription, 3, not of the enterprise, 7.
    QTRY_COMPARE_WITH_TIMEOUT(changed, 2, 5000);
    EXPECT_EQ(backend.requestsTo("/api/platform-subscriptions.php").last().json(), (QJsonObject{{"action", "cancel"}, {"id", 3}}));
}

// Tenant and server texts are shown as written, never read as markup.
TEST_F(EnterpriseSheets, HealthSheetShowsServerTextsAsWritten) {
    // Every text uses markup of its own and goes into another field, so a failure names the field
    // that read it as rich text. Even the shop count is sent as a text with a tag.
    const QStringList texts{"<i>Acme</i> & co", "<b>risque</b>", "<u>titre</u>", "<s>détail</s>", "<img src='x'>alerte", "<b>message</b>", "<em>3</em>"};
    backend.on("GET", "/api/platform-enterprise-health.php",
               ok(QJsonObject{{"enterprise", QJsonObject{{"name", texts[0]}, {"shops_count", texts[6]}, {"has_health_score", false}}},
                              {"risk_factors", QJsonArray{QJsonObject{{"icon", "alert"}, {"text", texts[1]}}}},
                              {"insights", QJsonArray{QJsonObject{{"priority", "high"}, {"title", texts[2]}, {"detail", texts[3]}}}},
                              {"alerts", QJsonArray{QJsonObject{{"id", 6}, {"is_read", 0}, {"title", texts[4]}, {"message", texts[5]}}}}}));
    HealthDetailSheet sheet(4, QJsonObject{{"name", "Acme"}}, [] {}, nullptr);
    sheet.resize(640, 900);
    sheet.show();
    QTRY_VERIFY_WITH_TIMEOUT(sheet.record().has_value() && sheet.findChild<QWidget*>("healthInsight"), 5000);
    // The texts sit in two kinds of widget, so the labels and the CorvantaText items are gathered
    // into one string before the search. A text shown as markup would have lost its tags there.
    QStringList texts_shown = labelsShownText(&sheet);
    for (const CorvantaText* t : sheet.findChildren<CorvantaText*>()) texts_shown << t->text();
    const QString shown = texts_shown.join(" | ");
    for (const QString& t : texts) EXPECT_TRUE(shown.contains(t)) << t.toStdString() << " in " << shown.toStdString();
}

TEST_F(EnterpriseSheets, HealthSheetShowsTwelveScoresAndRaisesALowHealthAlertAsMedium) {
    QJsonArray history;
    // Twenty scores come in and twelve bars go out. The first is 104, out of the usual range, and
    // its caption shows the value as it is.
    for (int i = 0; i < 20; ++i) history.append(QJsonObject{{"score", i == 0 ? 104 : 50}, {"calculated_at", "2025-01-01 10:00:00"}});
    backend.on("GET", "/api/platform-enterprise-health.php",
               ok(QJsonObject{{"enterprise", QJsonObject{{"name", "Acme"}, {"has_health_score", false}}}, {"history", history},
                              {"alerts", QJsonArray{QJsonObject{{"id", 5}, {"is_read", "1"}, {"title", "Lue"}},
                                                    QJsonObject{{"id", 6}, {"is_read", 0}, {"title", "Non lue"}}}}}));
    backend.on("POST", "/api/platform-enterprise-health.php", ok(QJsonObject{}));
    int changed = 0;
    HealthDetailSheet sheet(4, QJsonObject{{"name", "Acme"}}, [&] { ++changed; }, nullptr);
    sheet.resize(640, 900);
    sheet.show();
    QTRY_VERIFY_WITH_TIMEOUT(sheet.record().has_value(), 5000);
    // Without a score the gauge reads NC and does not show a zero, which would look like the worst
    // health.
    EXPECT_EQ(sheet.findChild<PlatformHealthGauge*>("healthSheetGauge")->look().label, "NC");
    EXPECT_EQ(sheet.findChildren<QWidget*>("healthHistoryBar").size(), 12);
    EXPECT_EQ(sheet.findChildren<CorvantaText*>("healthHistoryValue").first()->text(), "104%");
    EXPECT_EQ(sheet.findChildren<QPushButton*>("healthAlertMarkRead").size(), 1) << "\"1\" reads as read";
    entShot(&sheet, "enterprise_health_sheet");
    // The severity is not passed in: the sheet picks medium for a low health score, as the body
    // below shows.
    sheet.createAlert("health_score_low");
    QPushButton* create = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (QWidget* top : QApplication::topLevelWidgets())
                                     for (QPushButton* b : top->findChildren<QPushButton*>())
                                         if (b->text() == "Créer" && b->isVisible()) create = b;
                                 return create != nullptr;
                             }()),
                             5000);
    create->click();
    QTRY_COMPARE_WITH_TIMEOUT(changed, 1, 5000);
    // The sheet reloads itself after the change.
    QTRY_VERIFY_WITH_TIMEOUT(backend.requestsTo("/api/platform-enterprise-health.php").last().method == "GET", 5000);
    bool posted = false;
    for (const auto& r : backend.requestsTo("/api/platform-enterprise-health.php"))
        if (r.method == "POST") {
            posted = true;
            EXPECT_EQ(r.json(), (QJsonObject{{"action", "create_churn_alert"}, {"enterprise_id", 4}, {"alert_type", "health_score_low"},
                                             {"severity", "medium"}}));
        }
    EXPECT_TRUE(posted);
}

// The visible button with this text in any window (the confirmation dialogs).
QPushButton* entTestButtonWithText(const QString& text) {
    // Stops at the first visible match in any window, whichever dialog it belongs to. Null tells
    // callers that no such question is open.
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QPushButton* b : top->findChildren<QPushButton*>())
            if (b->text() == text && b->isVisible()) return b;
    return nullptr;
}

// A sheet whose record did not load offers nothing to act on; Retry reads it
// again, and the header then names the enterprise and its plan.
TEST_F(EnterpriseSheets, HealthSheetOffersNoActionOverARecordItCouldNotRead) {
    backend.on("GET", "/api/platform-enterprise-health.php", FakeResponse::json({{"success", false}, {"error", "Serveur indisponible"}}, 500));
    HealthDetailSheet sheet(4, QJsonObject{{"name", "Acme"}}, [] {}, nullptr);
    sheet.resize(640, 800);
    sheet.show();
    QTRY_VERIFY_WITH_TIMEOUT(sheet.findChild<QWidget*>("healthDetailSheetLoadError") &&
                                 sheet.findChild<QWidget*>("healthDetailSheetLoadError")->isVisible(), 5000);
    EXPECT_FALSE(sheet.record().has_value());
    // A button may be missing or merely hidden at this point; both count as not offered, so the
    // check accepts either.
    for (const char* name : {"healthViewEnterprise", "healthAction_churn_risk", "healthAction_email"}) {
        const auto* b = sheet.findChild<QPushButton*>(name);
        EXPECT_TRUE(!b || !b->isVisible()) << name;
    }
    // Replaces the failing answer before Retry is pressed. The name is now "Acme SA", not the
    // "Acme" passed in, so the title proves that the header took the record over the row it was
    // opened with.
    backend.on("GET", "/api/platform-enterprise-health.php",
               ok(QJsonObject{{"enterprise", QJsonObject{{"name", "Acme SA"}, {"plan_name", "Pro"}, {"sector_label", "Mode"}}}}));
    QTest::mouseClick(sheet.findChild<QWidget*>("healthDetailSheetLoadRetry"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(sheet.record().has_value(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(sheet.findChild<QPushButton*>("healthViewEnterprise") && sheet.findChild<QPushButton*>("healthViewEnterprise")->isVisible(), 5000);
    EXPECT_EQ(sheet.findChild<CorvantaText*>("sheetTitle")->text(), "Acme SA");
    // The subtitle joins the plan and the sector.
    EXPECT_EQ(sheet.findChild<CorvantaText*>("sheetSubtitle")->text(), "Pro · Mode");
}

// While a read mark is on its way every action waits: a second press sends nothing.
TEST_F(EnterpriseSheets, HealthSheetSendsOneWriteAtATime) {
    backend.on("GET", "/api/platform-enterprise-health.php",
               ok(QJsonObject{{"enterprise", QJsonObject{{"name", "Acme"}}},
                              {"alerts", QJsonArray{QJsonObject{{"id", 6}, {"is_read", 0}, {"title", "Non lue"}}}}}));
    // The 400 ms delay keeps the first write unanswered long enough for the calls below to meet a
    // busy sheet.
    backend.on("POST", "/api/platform-enterprise-health.php", FakeResponse::json(QJsonObject{{"success", true}}).after(400));
    int changed = 0;
    HealthDetailSheet sheet(4, QJsonObject{{"name", "Acme"}}, [&] { ++changed; }, nullptr);
    sheet.resize(640, 900);
    sheet.show();
    QTRY_VERIFY_WITH_TIMEOUT(sheet.findChild<QPushButton*>("healthAlertMarkRead"), 5000);
    QTest::mouseClick(sheet.findChild<QPushButton*>("healthAlertMarkRead"), Qt::LeftButton);
    EXPECT_TRUE(sheet.isBusy());
    EXPECT_FALSE(sheet.findChild<QPushButton*>("healthAction_churn_risk")->isEnabled());
    // Called directly, past the disabled buttons, so the methods themselves must refuse while a
    // write is running.
    sheet.markAlertRead(6);
    sheet.createAlert("churn_risk");
    QTRY_COMPARE_WITH_TIMEOUT(changed, 1, 5000);
    // Reads and writes share this path, so the method has to be checked; each comparison adds 0 or
    // 1.
    int posts = 0;
    for (const auto& r : backend.requestsTo("/api/platform-enterprise-health.php")) posts += r.method == "POST";
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(entTestButtonWithText("Créer"), nullptr) << "no confirmation while busy";
}

TEST_F(EnterpriseSheets, SuspendAndRestoreFromTheDetailReloadTheListOnReturn) {
    const QJsonObject row{{"id", 7}, {"name", "Acme SA"}, {"subscription_status", "active"}};
    // One handler serves both reads: with an id it gives the record, without one the list. The
    // record keeps its deletion date through both actions, so both suspend and restore are there
    // to be pressed.
    backend.on("GET", "/api/platform-enterprises.php", [&](const RecordedRequest& r) {
        if (r.query.hasQueryItem("id"))
            return ok(QJsonObject{{"enterprise", QJsonObject{{"id", 7}, {"name", "Acme SA"}, {"deleted_at", "2025-01-01 10:00:00"}}}});
        return ok(QJsonObject{{"items", QJsonArray{row}}});
    });
    backend.on("POST", "/api/platform-enterprises.php", ok(QJsonObject{}));
    EnterprisesScreen list;
    list.resize(800, 600);
    list.show();
    QTRY_VERIFY_WITH_TIMEOUT(!list.isLoading() && list.items().size() == 1, 5000);
    QCoreApplication::processEvents();
    clickRow(list.findChild<QListView*>("enterprisesList"), 0);
    EnterpriseDetailScreen* page = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((page = entTestFind<EnterpriseDetailScreen>("enterpriseDetail")) && page->detail().has_value() && !page->isLoading(), 5000);
    EXPECT_TRUE(page->findChild<QPushButton*>("enterpriseAction_restore"));
    EXPECT_FALSE(page->findChild<QPushButton*>("enterpriseAction_hard_delete"));
    // Every pass finds its button again, because the page reloads after each action and may have
    // rebuilt the row of buttons.
    for (const char* action : {"suspend", "restore"}) {
        page->findChild<QPushButton*>(QStringLiteral("enterpriseAction_") + action)->click();
        QPushButton* confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = entTestButtonWithText("Confirmer")), 5000);
        confirm->click();
        // Searches all recorded requests, since the page's own reload may already have followed
        // the POST.
        const auto sent = [&] {
            for (const auto& r : backend.requestsTo("/api/platform-enterprises.php"))
                if (r.method == "POST" && r.json() == QJsonObject{{"id", 7}, {"action", action}}) return true;
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(sent(), 5000);
        // The last request being a read shows that the reload was sent, and isLoading() that it
        // has ended, before the next button is looked up.
        QTRY_VERIFY_WITH_TIMEOUT(backend.requestsTo("/api/platform-enterprises.php").last().method == "GET" && !page->isLoading(), 5000);
    }
    EXPECT_TRUE(page->changed());
    // Counts the reads without an id, which are those of the list, so the detail's reloads do not
    // blur the result. Going back adds exactly one because the page reports a change.
    const auto listReads = [&] {
        int n = 0;
        for (const auto& r : backend.requestsTo("/api/platform-enterprises.php")) n += r.method == "GET" && !r.query.hasQueryItem("id");
        return n;
    };
    const int before = listReads();
    page->findChild<QToolButton*>("enterpriseDetailBack")->click();
    QTRY_COMPARE_WITH_TIMEOUT(listReads(), before + 1, 5000);
}

TEST_F(EnterpriseSheets, AnAlertIsMarkedReadThenDeletedFromItsSheet) {
    // The two flags are the state of a small backend: writes set them and the next reads answer
    // from them, so the screen shows a change after it has read it again.
    bool read = false, deleted = false;
    backend.on("GET", "/api/platform-admin-alerts.php", [&](const RecordedRequest& r) {
        // The e-mail is blank and the metadata is a text where an object is expected, to check
        // that neither leaves an empty row in the sheet.
        const QJsonObject alert{{"id", 1}, {"type", "inactive"}, {"title", "Inactif"}, {"is_read", read ? 1 : 0}, {"enterprise_id", 4},
                                {"enterprise_name", "Acme"}, {"enterprise_email", "  "}, {"metadata", "texte"}};
        if (r.query.hasQueryItem("id")) return ok(QJsonObject{{"alert", alert}});
        return ok(QJsonObject{{"items", deleted ? QJsonArray{} : QJsonArray{alert}}});
    });
    backend.on("POST", "/api/platform-admin-alerts.php", [&](const RecordedRequest& r) {
        if (r.json().value("action") == "mark_read") read = true;
        if (r.json().value("action") == "delete") deleted = true;
        return ok(QJsonObject{});
    });
    PlatformAlertsScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading() && screen.items().size() == 1, 5000);
    screen.openAlert(screen.items().first());
    QPushButton* mark = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((mark = entTestFind<QPushButton>("alertDetailMarkRead")), 5000);
    EXPECT_FALSE(entTestFind<QLabel>("alertDetailRow_Email")) << "a blank e-mail shows no row";
    EXPECT_FALSE(entTestFind<QLabel>("alertDetailMetadata")) << "metadata that is no object shows nothing";
    EXPECT_TRUE(entTestFind<QPushButton>("alertDetailEnterprise"));
    mark->click();
    // Once read, the sheet offers the opposite action and shows a badge, both drawn from the new
    // state.
    QTRY_VERIFY_WITH_TIMEOUT(entTestFind<QPushButton>("alertDetailMarkUnread") && entTestFind<QLabel>("alertDetailReadBadge"), 5000);
    entTestFind<QPushButton>("alertDetailDelete")->click();
    QPushButton* confirm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((confirm = entTestButtonWithText("Supprimer")), 5000);
    confirm->click();
    // Waits for the request and for the sheet to close; the list is checked next and must then
    // have been read again without the alert.
    QTRY_VERIFY_WITH_TIMEOUT(deleted && !entTestFind<QWidget>("alertDetailSheet"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading() && screen.items().isEmpty(), 5000);
}

} // namespace

TEST_F(EnterpriseSheets, ScrollingTheEditSheetWithTheWheelChangesNoChoice) {
    backend.on("POST", "/api/platform-enterprises.php", ok(QJsonObject{}));
    QWidget host;
    host.resize(800, 600);
    host.show();
    std::optional<bool> result;
    // Status and plan each stand on the first of two options, so a notch that got through to the
    // box would move them to the second and show in the saved body.
    EditEnterpriseSheet::open(&host, QJsonObject{{"id", 7}, {"name", "Acme SA"}, {"email", "a@acme.fr"}, {"subscription_status", "active"},
                                                 {"subscription_plan_id", 2}, {"sector", "retail"}},
                              QJsonObject{{"plans", QJsonArray{QJsonObject{{"id", 2}, {"name", "Pro"}}, QJsonObject{{"id", 3}, {"name", "Enterprise"}}}},
                                          {"subscription_statuses", QJsonArray{QJsonObject{{"value", "active"}, {"label", "Actif"}},
                                                                               QJsonObject{{"value", "suspended"}, {"label", "Suspendu"}}}}},
                              [&](std::optional<bool> r) { result = r; });
    QTRY_VERIFY_WITH_TIMEOUT(entTestFind<QWidget>("editEnterpriseSheet"), 5000);
    for (const char* name : {"editEnterpriseStatus", "editEnterpriseSector", "editEnterprisePlan"}) {
        auto* box = entTestFind<QComboBox>(name);
        ASSERT_NE(box, nullptr) << name;
        // Turned three times in the same direction, so one change could not be undone by the next.
        for (int notch : {-1, -1, -1}) wheelTurn(box, notch);
    }
    entTestFind<QPushButton>("editEnterpriseSave")->click();
    QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 5000);
    const QJsonObject body = backend.last().json();
    EXPECT_EQ(body.value("subscription_status"), "active");
    EXPECT_EQ(body.value("subscription_plan_id"), 2);
    EXPECT_EQ(body.value("sector"), "retail");
}

TEST_F(EnterpriseSheets, CreateAlertSheetShowsAnEnterpriseNameWithItsAmpersand) {
    const QList<QJsonObject> list{QJsonObject{{"id", 4}, {"name", "Fleurs & Co"}, {"email", "a&b@fleurs.fr"}}};
    CreatePlatformAlertSheet sheet(list, {QJsonObject{{"value", "medium"}, {"label", "Moyenne"}}},
                                   {QJsonObject{{"value", "churn_risk"}, {"label", "Churn"}}}, std::nullopt, nullptr);
    sheet.show();
    sheet.setMode(CreatePlatformAlertSheet::Mode::selected);
    auto* box = sheet.findChild<QCheckBox*>("createAlertEnterprise_4");
    ASSERT_NE(box, nullptr);
    // Qt takes a single "&" in a button text as the mark of a shortcut key and does not draw it.
    // The text is therefore compared as it is shown, for the name and the e-mail on the second
    // line.
    EXPECT_EQ(shownButtonText(box->text()), "Fleurs & Co\na&b@fleurs.fr");
}

// Each status lists which of the two moves makes sense: an active enterprise cannot be activated,
// a suspended one cannot be suspended, and trial or expired ones can go either way.
TEST_F(EnterpriseSheets, OnlyTheMovesTheStatusAllowsAreOffered) {
    struct Case {
        const char* status;
        bool activate, suspend;
    };
    for (const Case& c : {Case{"active", false, true}, Case{"suspended", true, false}, Case{"trial", true, true}, Case{"expired", true, true}}) {
        backend.on("GET", "/api/platform-enterprises.php",
                   ok(QJsonObject{{"enterprise", QJsonObject{{"id", 7}, {"name", "Acme SA"}, {"subscription_status", c.status}}}}));
        EnterpriseDetailScreen page(7);
        page.resize(1280, 720);
        page.show();
        // The edit button is offered for every status here, so its presence tells that the actions
        // have been built and that a missing one is really not offered.
        QTRY_VERIFY_WITH_TIMEOUT(page.detail().has_value() && page.findChild<QPushButton*>("enterpriseAction_edit"), 5000);
        EXPECT_EQ(page.findChild<QPushButton*>("enterpriseAction_activate") != nullptr, c.activate) << c.status;
        EXPECT_EQ(page.findChild<QPushButton*>("enterpriseAction_suspend") != nullptr, c.suspend) << c.status;
        if (QLatin1String(c.status) == u"active") entShot(&page, "enterprise_detail_active_1280");
    }
}

// First the read fails and the page offers nothing but its error and Retry. Then a good answer
// replaces it, and a double press on suspend must lead to one question and one request.
TEST_F(EnterpriseSheets, AFailedReadShowsItsErrorWithRetryAndAnActionIsAskedOnce) {
    backend.on("GET", "/api/platform-enterprises.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}}, 500));
    EnterpriseDetailScreen page(7);
    page.resize(800, 600);
    page.show();
    QTRY_VERIFY_WITH_TIMEOUT(!page.isLoading(), 5000);
    EXPECT_FALSE(page.detail().has_value());
    EXPECT_EQ(page.findChild<CorvantaText*>("enterpriseDetailErrorText")->text(), "Panne");
    EXPECT_FALSE(page.findChild<QPushButton*>("enterpriseAction_suspend")) << "nothing to act on without the record";
    // This button exists from the start and is hidden, while the one checked above is not created
    // at all; hence the two kinds of check.
    EXPECT_FALSE(page.findChild<QToolButton*>("enterpriseDetailAction_edit")->isVisible());
    entShot(&page, "enterprise_detail_error_800");
    backend.on("GET", "/api/platform-enterprises.php",
               ok(QJsonObject{{"enterprise", QJsonObject{{"id", 7}, {"name", "Acme SA"}, {"subscription_status", "active"}}}}));
    backend.on("POST", "/api/platform-enterprises.php", ok(QJsonObject{}));
    page.findChild<QPushButton*>("enterpriseDetailRetry")->click();
    QPushButton* suspend = nullptr;
    // The button is looked up after the detail has a value, and the assignment keeps it for the
    // two presses below.
    QTRY_VERIFY_WITH_TIMEOUT(page.detail().has_value() && (suspend = page.findChild<QPushButton*>("enterpriseAction_suspend")), 5000);
    EXPECT_EQ(page.findChild<CorvantaText*>("enterpriseDetailTitle")->text(), "Acme SA");
    // A second press while the first question is open asks nothing more.
    suspend->click();
    suspend->click();
    QPushButton* confirm = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((confirm = entTestButtonWithText("Confirmer")), 5000);
    // Counts the open questions over all windows. Finding one button would not be enough, as a
    // second dialog could lie behind the first.
    int asked = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        for (QPushButton* b : top->findChildren<QPushButton*>()) asked += b->text() == "Confirmer" && b->isVisible();
    EXPECT_EQ(asked, 1);
    confirm->click();
    QTRY_VERIFY_WITH_TIMEOUT(page.changed() && !page.isLoading(), 5000);
    int posts = 0;
    for (const auto& r : backend.requestsTo("/api/platform-enterprises.php")) posts += r.method == "POST";
    EXPECT_EQ(posts, 1);
}
