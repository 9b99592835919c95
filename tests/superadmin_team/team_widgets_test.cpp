// The operator team and support sessions against the fake backend.
#include "superadmin_team/team_fixture.h"

#include "app/kit/card_delegate.h"
#include "superadmin/pages/team/impersonation_sheets.h"
#include "superadmin/pages/team/platform_impersonation_screen.h"
#include "superadmin/pages/team/platform_support_ticket_sheet.h"
#include "superadmin/pages/team/platform_users_screen.h"
#include "ui_kit/guarantee_support.h"
#include "app/widgets/corvanta_box.h"

#include <QComboBox>

#include <QJsonArray>

namespace {

// Builds the "data" part of the list answer. `role` becomes "current_role", the viewer's own role,
// and leaves the two members as they are: id 1 is the viewer (is_self), id 2 is somebody else. The
// form tests also take its "filters" for their role choices.
QJsonObject teamUsersData(const QString& role, int totalPages = 1) {
    return {{"items", QJsonArray{QJsonObject{{"id", 1}, {"name", "Opérateur"}, {"email", "op@x.test"}, {"role", "super_admin"},
                                             {"is_self", true}, {"is_active", true}},
                                 QJsonObject{{"id", 2}, {"name", "Bea"}, {"email", "bea@x.test"}, {"role", "support"},
                                             {"is_active", true}, {"status_key", "active"}}}},
            {"pagination", QJsonObject{{"page", 1}, {"total_pages", totalPages}}},
            {"stats", QJsonObject{{"total_count", 2}, {"active_count", 2}}},
            {"filters", QJsonObject{{"roles", QJsonArray{QJsonObject{{"value", "super_admin"}, {"label", "Super Admin"}},
                                                         QJsonObject{{"value", "support"}, {"label", "Support"}}}},
                                    {"flags", QJsonArray{QJsonObject{{"value", "active"}, {"label", "Actifs"}}}}}},
            {"current_role", role}};
}

class TeamWidgets : public TeamFixture {};

// Each chip click must cause exactly one more list request, so the request count works as a step
// counter: 1 for the first load, 2 after the role chip, 3 after the flag chip, 4 once the role
// chip is clicked again. The query of the last request then tells which filters are in force.
TEST_F(TeamWidgets, TeamListAsksThirtyAPageAndChipsToggleTheirFilter) {
    backend.on("GET", "/api/platform-users.php", ok(teamUsersData("super_admin")));
    auto* screen = show(new PlatformUsersScreen);
    QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), 2, 5000);
    const auto first = gets("/api/platform-users.php").first();
    EXPECT_EQ(first.queryValue("page"), "1");
    EXPECT_EQ(first.queryValue("per_page"), "30");
    // With no chip chosen the parameter must be missing altogether, not sent empty.
    EXPECT_FALSE(first.query.hasQueryItem("role"));
    EXPECT_EQ(screen->currentRole().value_or(QString()), "super_admin");
    click("platformUsersChip_role_support");
    QTRY_COMPARE_WITH_TIMEOUT(gets("/api/platform-users.php").size(), 2, 5000);
    EXPECT_EQ(gets("/api/platform-users.php").last().queryValue("role"), "support");
    // A chip is looked up again after each reload instead of being kept from before, so the test
    // doesn't depend on the same widget surviving the answer.
    QTRY_VERIFY_WITH_TIMEOUT(find("platformUsersChip_flag_active"), 5000);
    click("platformUsersChip_flag_active");
    QTRY_COMPARE_WITH_TIMEOUT(gets("/api/platform-users.php").size(), 3, 5000);
    EXPECT_EQ(gets("/api/platform-users.php").last().queryValue("flag"), "active");
    // The two filters add up: choosing the flag keeps the role chosen earlier.
    EXPECT_EQ(gets("/api/platform-users.php").last().queryValue("role"), "support");
    QTRY_VERIFY_WITH_TIMEOUT(find("platformUsersChip_role_support"), 5000);
    click("platformUsersChip_role_support");
    QTRY_COMPARE_WITH_TIMEOUT(gets("/api/platform-users.php").size(), 4, 5000);
    EXPECT_FALSE(gets("/api/platform-users.php").last().query.hasQueryItem("role"));
    shoot("platform_users");
}

TEST_F(TeamWidgets, SupportOperatorIsRefusedTheCreateFormAndSeesNoActions) {
    backend.on("GET", "/api/platform-users.php", ok(teamUsersData("support")));
    // List and detail share one path and differ only by the "id" parameter, so the handler has to
    // branch on it. The detail answer holds the record under "user", while the list answer is the
    // whole payload.
    backend.on("GET", "/api/platform-users.php", [](const RecordedRequest& r) {
        if (r.query.hasQueryItem("id"))
            return FakeResponse::json({{"success", true}, {"data", QJsonObject{{"user", QJsonObject{{"id", 2}, {"name", "Bea"}}}}}});
        return FakeResponse::json({{"success", true}, {"data", teamUsersData("support")}});
    });
    auto* screen = show(new PlatformUsersScreen);
    QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), 2, 5000);
    // Opening is called on the screen directly, so the refusal is checked in openCreate() itself
    // and doesn't depend on a button being hidden. A snack must appear and no sheet may be on top.
    screen->openCreate();
    settle();
    EXPECT_TRUE(snackShown("Action réservée aux Super Admin"));
    EXPECT_EQ(top(), nullptr);
    clickRow(screen->list()->view(), 1);
    // Waiting for a field of the detail matters here: before the page is built, the two null
    // checks below would pass whatever the viewer's role.
    QTRY_VERIFY_WITH_TIMEOUT(find("platformUserDetailCreated"), 5000);
    EXPECT_EQ(find("platformUserEdit"), nullptr);
    EXPECT_EQ(find("platformUserDelete"), nullptr);
}

// Follows one member list through a create and then a delete. Both go to the same path as posts,
// so the create is found at index 0 and the delete at index 1.
TEST_F(TeamWidgets, CreateSendsTheEmailTrimmedAndLowerCasedAndDeleteConfirmsFirst) {
    backend.on("GET", "/api/platform-users.php", [](const RecordedRequest& r) {
        if (r.query.hasQueryItem("id"))
            return FakeResponse::json({{"success", true},
                                       {"data", QJsonObject{{"user", QJsonObject{{"id", 2}, {"name", "Bea"}, {"email", "bea@x.test"},
                                                                                 {"role", "support"}, {"is_active", true}}}}}});
        return FakeResponse::json({{"success", true}, {"data", teamUsersData("super_admin")}});
    });
    backend.on("POST", "/api/platform-users.php", done("Membre ajouté"));
    auto* screen = show(new PlatformUsersScreen);
    QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), 2, 5000);
    screen->openCreate();
    QTRY_VERIFY_WITH_TIMEOUT(find("platformUserForm_name"), 5000);
    type("platformUserForm_name", "  Zoé Martin ");
    type("platformUserForm_email", "  Zoe.MARTIN@Corvanta.test ");
    type("platformUserForm_password", "motdepasse");
    type("platformUserForm_confirm", "motdepasse");
    click("platformUserForm_role");
    click("platformUserFormRole_super_admin");
    shoot("platform_user_form");
    click("platformUserFormSubmit");
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-users.php").size(), 1, 5000);
    // The whole body is compared, so an extra key fails as well; the confirmation, for instance,
    // must not be sent. The order of keys doesn't matter to QJsonObject.
    EXPECT_EQ(posts("/api/platform-users.php")[0].json(),
              (QJsonObject{{"action", "create"}, {"name", "Zoé Martin"}, {"email", "zoe.martin@corvanta.test"},
                           {"role", "super_admin"}, {"is_active", true}, {"password", "motdepasse"}}));
    // After a successful create the sheet closes and the list is read again. The count of 2 has to
    // be checked before a row is clicked, since the detail request goes to the same path and would
    // be counted too.
    QTRY_VERIFY_WITH_TIMEOUT(top() == nullptr, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(gets("/api/platform-users.php").size(), 2, 5000);

    // The own record offers only "Modifier"; another's the four actions.
    QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), 2, 5000);
    // Row 1 is id 2, a member other than the viewer, which is why the delete button is expected.
    clickRow(screen->list()->view(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(find("platformUserDelete"), 5000);
    shoot("platform_user_detail");
    click("platformUserDelete");
    // Stops the test here if no question was opened, because the next step calls a method on
    // top().
    ASSERT_NE(top(), nullptr);
    // Dismissing the question sends nothing.
    top()->dismiss();
    // Lets pending work run first, so that a post wrongly caused by the dismissal would show up in
    // the count.
    settle();
    EXPECT_EQ(posts("/api/platform-users.php").size(), 1);
    click("platformUserDelete");
    // The question is answered through its visible label, so "Supprimer" must remain the exact
    // text of the confirming button.
    auto buttons = top()->findChildren<QAbstractButton*>();
    for (QAbstractButton* b : buttons)
        if (b->text() == "Supprimer") b->click();
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-users.php").size(), 2, 5000);
    EXPECT_EQ(posts("/api/platform-users.php")[1].json(), (QJsonObject{{"action", "delete"}, {"id", 2}}));
    // The detail has to go away after the delete, as the record it showed no longer exists.
    QTRY_VERIFY_WITH_TIMEOUT(find("platformUserDetailCreated") == nullptr, 5000);
}

// Opens the form directly on a plain host widget, without the list screen. The record is the
// viewer's own, which takes away the active switch and blocks a change of role, yet the update
// must still carry both values.
TEST_F(TeamWidgets, EditWithoutPasswordSendsNoPasswordAndKeepsTheOwnActiveFlag) {
    const QJsonObject own{{"id", 1}, {"name", "Opérateur"}, {"email", "op@x.test"}, {"role", "super_admin"},
                          {"is_self", true}, {"is_active", true}};
    backend.on("POST", "/api/platform-users.php", done());
    auto* host = show(new QWidget);
    QJsonObject filters = teamUsersData("super_admin")["filters"].toObject();
    PlatformUserForm::open(host, filters, own, QStringLiteral("super_admin"), [](std::optional<bool>) {});
    QTRY_VERIFY_WITH_TIMEOUT(find("platformUserForm_name"), 5000);
    // The switch is absent for the own record, so the "is_active": true expected in the post below
    // comes from the record and not from a widget.
    EXPECT_EQ(find("platformUserForm_is_active"), nullptr);
    // The other role is still listed, only disabled; the assertion guards the pointer used on the
    // next line.
    ASSERT_NE(find("platformUserFormRole_support"), nullptr);
    EXPECT_FALSE(find("platformUserFormRole_support")->isEnabled());
    // Only the confirmation is filled. With the password itself empty, the mismatch must neither
    // block the save nor add a "password" key.
    type("platformUserForm_confirm", "ignored!");
    click("platformUserFormSubmit");
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-users.php").size(), 1, 5000);
    EXPECT_EQ(posts("/api/platform-users.php")[0].json(),
              (QJsonObject{{"action", "update"}, {"id", 1}, {"name", "Opérateur"}, {"email", "op@x.test"},
                           {"role", "super_admin"}, {"is_active", true}}));
}

// Any role but super administrator reads an account: the banner, the fields
// disabled, no save; the password section is named for the mode.
TEST_F(TeamWidgets, TheOperatorFormIsReadOnlyForSupportAndNamesItsPasswordSection) {
    const QJsonObject bea{{"id", 2}, {"name", "Bea"}, {"email", "bea@x.test"}, {"role", "support"}, {"is_active", true}};
    auto* host = show(new QWidget);
    const QJsonObject filters = teamUsersData("support")["filters"].toObject();
    // The fourth argument is the viewer's role, not the role of the record. Here both happen to be
    // "support"; it is the viewer's that makes the form read-only.
    PlatformUserForm::open(host, filters, bea, QStringLiteral("support"), [](std::optional<bool>) {});
    QTRY_VERIFY_WITH_TIMEOUT(find("platformUserForm_name"), 5000);
    ASSERT_NE(find<QLabel>("platformUserForm_readOnly"), nullptr);
    EXPECT_EQ(find<QLabel>("platformUserForm_readOnly")->text(), QStringLiteral("Lecture seule — rôle support"));
    for (const char* field : {"platformUserForm_name", "platformUserForm_email", "platformUserForm_password", "platformUserForm_confirm"})
        EXPECT_FALSE(find(field)->isEnabled()) << field;
    // This record has no "is_self", so the active switch exists here, unlike in the test of the
    // own record, and has to be disabled like the fields.
    EXPECT_FALSE(find("platformUserForm_is_active")->isEnabled());
    // Either way of withholding the save is accepted: no button at all, or one that isn't visible.
    EXPECT_TRUE(find("platformUserFormSubmit") == nullptr || !find("platformUserFormSubmit")->isVisible());
    auto* heading = find<CorvantaText>("platformUserForm_passwordHeading");
    // The null guard turns a missing heading into a failed comparison instead of a crash.
    // "Optionnel" belongs to the edit mode, where an empty password is allowed.
    EXPECT_EQ(heading ? heading->text() : QString(), QStringLiteral("Nouveau mot de passe (optionnel)"));
    EXPECT_EQ(find("platformUserForm_password")->accessibleName(), QStringLiteral("Nouveau mot de passe"));
    EXPECT_TRUE(posts("/api/platform-users.php").isEmpty());
}

// The password and its confirmation each have an eye, for support too (the
// fields are read-only, the eyes are not); either shows or hides both.
TEST_F(TeamWidgets, EachPasswordFieldHasAnEyeThatShowsOrHidesBoth) {
    const QJsonObject bea{{"id", 2}, {"name", "Bea"}, {"email", "bea@x.test"}, {"role", "support"}, {"is_active", true}};
    const QJsonObject filters = teamUsersData("super_admin")["filters"].toObject();
    // Runs the same steps for both viewer roles on the same record; SCOPED_TRACE names the role in
    // any failure message.
    for (const char* role : {"super_admin", "support"}) {
        SCOPED_TRACE(role);
        auto* host = show(new QWidget);
        PlatformUserForm::open(host, filters, bea, QString::fromLatin1(role), [](std::optional<bool>) {});
        QTRY_VERIFY_WITH_TIMEOUT(find("platformUserForm_passwordEye"), 5000);
        auto* password = find<QLineEdit>("platformUserForm_password");
        auto* confirm = find<QLineEdit>("platformUserForm_confirm");
        ASSERT_TRUE(password && confirm);
        EXPECT_EQ(password->echoMode(), QLineEdit::Password);
        EXPECT_EQ(confirm->echoMode(), QLineEdit::Password);
        // The order of clicks proves that the two eyes share one state. The confirmation's eye
        // shows both fields, then the password's eye must hide both; if each eye kept its own
        // state, that second click would show the password instead. The third click shows both
        // again.
        for (const auto& [eye, shown] : {std::pair{"platformUserForm_confirmEye", true}, std::pair{"platformUserForm_passwordEye", false},
                                         std::pair{"platformUserForm_passwordEye", true}}) {
            ASSERT_NE(find(eye), nullptr) << eye;
            EXPECT_TRUE(find(eye)->isEnabled()) << eye;
            click(eye);
            EXPECT_EQ(password->echoMode() == QLineEdit::Normal, shown) << eye;
            EXPECT_EQ(confirm->echoMode() == QLineEdit::Normal, shown) << eye;
        }
        if (QString::fromLatin1(role) == u"super_admin") shoot("platform_user_form_eyes");
        // Closes the form and removes its host before the next role, as the lookups go by object
        // name and could otherwise find widgets of the previous round.
        top()->dismiss();
        settle();
        nav->pop();
        settle();
    }
}

// Builds the list answer for sessions. Session 5 is active and has neither an end date nor an
// e-mail, which the detail test relies on; session 4 is ended. The enterprises under "filters" are
// the choices of the start sheet, and "Atelier" has no sector.
QJsonObject teamSessionsData() {
    return {{"items", QJsonArray{QJsonObject{{"id", 5}, {"is_active", true}, {"status_key", "active"}, {"status_label", "En cours"},
                                             {"enterprise_name", "Maison"}, {"employee_name", "Caissière"}, {"started_at", "2025-03-04 09:15:00"}},
                                 QJsonObject{{"id", 4}, {"is_active", false}, {"status_key", "ended"}, {"enterprise_name", "Atelier"}}}},
            {"stats", QJsonObject{{"total_count", 2}, {"active_count", 1}}},
            {"filters", QJsonObject{{"flags", QJsonArray{QJsonObject{{"value", "active"}, {"label", "En cours"}}}},
                                    {"enterprises", QJsonArray{QJsonObject{{"id", 7}, {"name", "Maison Démo"}, {"sector", "Commerce"}},
                                                               QJsonObject{{"id", 8}, {"name", "Atelier"}}}}}}};
}

TEST_F(TeamWidgets, ForceEndAsksThenPostsTheSessionAndReloadsTheList) {
    // A request with an "id" gets a single session under "log", taken from the first item of the
    // list so that the two answers agree.
    backend.on("GET", "/api/platform-impersonation.php", [](const RecordedRequest& r) {
        if (r.query.hasQueryItem("id"))
            return FakeResponse::json({{"success", true},
                                       {"data", QJsonObject{{"log", teamSessionsData()["items"].toArray()[0].toObject()}}}});
        return FakeResponse::json({{"success", true}, {"data", teamSessionsData()}});
    });
    backend.on("POST", "/api/platform-impersonation.php", done());
    auto* screen = show(new PlatformImpersonationScreen);
    QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), 2, 5000);
    EXPECT_EQ(gets("/api/platform-impersonation.php")[0].queryValue("per_page"), "20");
    shoot("platform_impersonation");
    clickRow(screen->list()->view(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(find("impersonationForceEnd"), 5000);
    // Missing values are treated in two ways: the end date keeps its row and shows a dash, whereas
    // the e-mail gets no row at all.
    EXPECT_EQ(find<QLabel>("impersonationDetail_end")->text(), "—");
    EXPECT_EQ(find<QLabel>("impersonationDetail_start")->text(), "04/03/2025 09:15");
    EXPECT_EQ(find("impersonationDetail_email"), nullptr);
    shoot("impersonation_detail");
    // Taken after the detail has loaded, since list and detail reads are counted on the same path.
    // Closing the session must add at least two reads to this number.
    const int listLoads = int(gets("/api/platform-impersonation.php").size());
    click("impersonationForceEnd");
    for (QAbstractButton* b : top()->findChildren<QAbstractButton*>())
        if (b->text() == "Clôturer") b->click();
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-impersonation.php").size(), 1, 5000);
    EXPECT_EQ(posts("/api/platform-impersonation.php")[0].json(), (QJsonObject{{"action", "force_end"}, {"id", 5}}));
    QTRY_VERIFY_WITH_TIMEOUT(gets("/api/platform-impersonation.php").size() >= listLoads + 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(snackShown("Session clôturée"), 5000);
}

// Goes through the checks in the order the sheet makes them: enterprise first, then the reason.
// The backend finally refuses the start, so the test also covers the way back from an error.
TEST_F(TeamWidgets, StartChecksInOrderThenPostsAndLocksTheSheetUntilAnswered) {
    backend.on("GET", "/api/platform-impersonation.php", [](const RecordedRequest& r) {
        if (r.query.hasQueryItem("employees_only"))
            return FakeResponse::json({{"success", true},
                                       {"data", QJsonObject{{"employees", QJsonArray{
                                                                QJsonObject{{"id", 30}, {"name", "Ancien"}, {"is_active", 0}},
                                                                QJsonObject{{"id", 31}, {"name", "Caissière"}, {"email", "c@x"},
                                                                            {"role_name", "Caissier"}, {"is_active", 1}}}}}}});
        return FakeResponse::json({{"success", true}, {"data", teamSessionsData()}});
    });
    backend.on("POST", "/api/platform-impersonation.php",
               FakeResponse::json({{"success", false}, {"error", "Employé actif introuvable"}}, 404));
    auto* screen = show(new PlatformImpersonationScreen);
    QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), 2, 5000);
    screen->openStart();
    QTRY_VERIFY_WITH_TIMEOUT(find("impersonationStartSubmit"), 5000);
    // Submitting with nothing chosen must complain about the enterprise, before any word about the
    // reason.
    click("impersonationStartSubmit");
    EXPECT_TRUE(snackShown("Sélectionnez une entreprise"));
    click("impersonationStartEnterprise_7");
    QTRY_VERIFY_WITH_TIMEOUT(find("impersonationStartEmployee_31"), 5000);
    const auto employees = gets("/api/platform-impersonation.php").last();
    // Compares the encoded query as a whole, so the order of the parameters counts and no other
    // filter may slip in.
    EXPECT_EQ(employees.query.query(QUrl::FullyEncoded), "enterprise_id=7&employees_only=1");
    // An inactive employee is shown but can't be chosen. The flags come as the numbers 0 and 1
    // here, not as booleans.
    EXPECT_FALSE(find("impersonationStartEmployee_30")->isEnabled());
    // The one active employee is chosen at once; the short reason is refused.
    find<QPlainTextEdit>("impersonationStartReason")->setPlainText("  abcd  ");
    // The length is measured after trimming: "  abcd  " is 8 characters long but counts as 4,
    // under the minimum of 5. Further down, "  abcde " counts as 5 and passes.
    click("impersonationStartSubmit");
    EXPECT_TRUE(snackShown("Motif requis (min. 5 caractères)"));
    EXPECT_TRUE(posts("/api/platform-impersonation.php").isEmpty());
    shoot("impersonation_start");
    find<QPlainTextEdit>("impersonationStartReason")->setPlainText("  abcde ");
    click("impersonationStartSubmit");
    // While the start is in flight the sheet cannot be dismissed.
    ASSERT_NE(top(), nullptr);
    // Checked straight after the click, without a waiting step, because the lock is lifted once
    // the answer is in.
    EXPECT_TRUE(top()->isCloseLocked());
    top()->dismiss();
    EXPECT_FALSE(top()->isFinished());
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-impersonation.php").size(), 1, 5000);
    // Employee 31 was never clicked, so the id in the body proves the automatic choice.
    EXPECT_EQ(posts("/api/platform-impersonation.php")[0].json(),
              (QJsonObject{{"action", "start"}, {"enterprise_id", 7}, {"employee_id", 31}, {"reason", "abcde"}}));
    // The text shown is the backend's own "error" from the 404 answer. The sheet stays open and
    // unlocked, so the operator can try again.
    QTRY_VERIFY_WITH_TIMEOUT(snackShown("Employé actif introuvable"), 5000);
    ASSERT_NE(top(), nullptr);
    EXPECT_FALSE(top()->isCloseLocked());
    // A refused start must leave the application outside any support session.
    EXPECT_FALSE(ApiService::instance().isImpersonating);
}

} // namespace

namespace {

TEST(TeamTicketValues, DatesAndSenders) {
    EXPECT_EQ(PlatformSupportTicketDetailSheet::formatDate("2025-03-04 09:05:00"), "04/03/2025 09:05");
    // The offset is not applied: 09:05 at +03:00 is shown as 09:05, the time as written.
    EXPECT_EQ(PlatformSupportTicketDetailSheet::formatDate("2025-03-04T09:05:00+03:00"), "04/03/2025 09:05");
    // Text that can't be read as a date comes back unchanged, and a null value gives a dash.
    EXPECT_EQ(PlatformSupportTicketDetailSheet::formatDate("hier"), "hier");
    EXPECT_EQ(PlatformSupportTicketDetailSheet::formatDate(QJsonValue()), "—");
    // The sender type "support" is enough even when "is_platform" is false, while a "client"
    // message with 1 there is not from staff.
    EXPECT_TRUE(PlatformSupportTicketDetailSheet::fromStaff({{"is_platform", false}, {"sender_type", "support"}}));
    EXPECT_FALSE(PlatformSupportTicketDetailSheet::fromStaff({{"is_platform", 1}, {"sender_type", "client"}}));
}

class TeamTicket : public TeamFixture {};

TEST_F(TeamTicket, ReplyIsTrimmedAndResolvedIsSentOnceThenTheSheetReloads) {
    // The values are picked for their edge cases: a status the picker doesn't know, a priority
    // shown as it was sent, and an empty e-mail that must give no row.
    const QJsonObject ticket{{"id", 9}, {"ticket_number", "TCK-00009"}, {"subject", "Caisse bloquée"}, {"status", "pending_review"},
                             {"priority", "high"}, {"employee_email", ""}, {"created_at", "2025-03-04 09:05:00"}};
    backend.on("GET", "/api/platform-support.php",
               ok({{"ticket", ticket},
                   {"messages", QJsonArray{QJsonObject{{"is_platform", false}, {"sender_type", "support"}, {"message", "Bonjour"}},
                                           QJsonObject{{"sender_type", "client"}, {"message", "Merci"}}}}}));
    backend.on("POST", "/api/platform-support.php", done());
    int changes = 0;
    auto* host = show(new QWidget);
    // The callback counts the changes reported to the opener: one for the reply and one for the
    // status, hence the 2 expected at the end.
    PlatformSupportTicketDetailSheet::open(host, 9, ticket, [&changes] { ++changes; });
    QTRY_VERIFY_WITH_TIMEOUT(find("platformTicketBubble_1"), 5000);
    EXPECT_TRUE(find("platformTicketBubble_0")->property("staff").toBool());
    EXPECT_FALSE(find("platformTicketBubble_1")->property("staff").toBool());
    EXPECT_EQ(find<QLabel>("platformTicketPriority")->text(), "high");
    EXPECT_EQ(find<QLabel>("platformTicketCreated")->text(), "04/03/2025 09:05");
    EXPECT_EQ(find("platformTicketEmail"), nullptr);
    auto* picker = find<QComboBox>("platformTicketStatus");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->currentData().toString(), "open"); // an unknown status shows "Ouvert"
    shoot("platform_support_ticket");

    // A reply of spaces only is empty once trimmed, so nothing may be posted.
    find<QPlainTextEdit>("platformTicketReply")->setPlainText("   ");
    click("platformTicketSend");
    EXPECT_TRUE(posts("/api/platform-support.php").isEmpty());
    find<QPlainTextEdit>("platformTicketReply")->setPlainText("  Nous regardons.  ");
    click("platformTicketSend");
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-support.php").size(), 1, 5000);
    EXPECT_EQ(posts("/api/platform-support.php")[0].json(), (QJsonObject{{"action", "message"}, {"id", 9}, {"message", "Nous regardons."}}));
    QTRY_VERIFY_WITH_TIMEOUT(snackShown("Réponse envoyée"), 5000);
    EXPECT_TRUE(find<QPlainTextEdit>("platformTicketReply")->toPlainText().isEmpty());

    // The reply makes the sheet load again, so the picker is waited for until it is present and
    // enabled, then fetched anew instead of using the earlier pointer.
    QTRY_VERIFY_WITH_TIMEOUT(find<QComboBox>("platformTicketStatus") && find<QComboBox>("platformTicketStatus")->isEnabled(), 5000);
    picker = find<QComboBox>("platformTicketStatus");
    const int resolved = picker->findData("resolved");
    picker->setCurrentIndex(resolved);
    // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex(),
    // so the test emits it itself.
    emit picker->activated(resolved);
    settle();
    // Exactly two posts in all: setting the index and emitting the signal must together send the
    // status once.
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-support.php").size(), 2, 5000);
    EXPECT_EQ(posts("/api/platform-support.php")[1].json(), (QJsonObject{{"action", "status"}, {"id", 9}, {"status", "resolved"}}));
    QTRY_COMPARE_WITH_TIMEOUT(changes, 2, 5000);
    // One read for opening, one after the reply and one after the status change.
    QTRY_VERIFY_WITH_TIMEOUT(gets("/api/platform-support.php").size() >= 3, 5000);
}

} // namespace

TEST_F(TeamTicket, AWheelTurnOverTheStatusWhileScrollingSendsNothing) {
    const QJsonObject ticket{{"id", 9}, {"ticket_number", "TCK-00009"}, {"subject", "Caisse bloquée"}, {"status", "open"}};
    backend.on("GET", "/api/platform-support.php", ok({{"ticket", ticket}, {"messages", QJsonArray{}}}));
    backend.on("POST", "/api/platform-support.php", done());
    auto* host = show(new QWidget);
    PlatformSupportTicketDetailSheet::open(host, 9, ticket, [] {});
    QTRY_VERIFY_WITH_TIMEOUT(find<QComboBox>("platformTicketStatus"), 5000);
    auto* picker = find<QComboBox>("platformTicketStatus");
    // The turns don't cancel out, two going one way and one back, so a picker that followed the
    // wheel isn't simply brought back by an equal number of opposite turns.
    for (int notch : {-1, -1, 1}) wheelTurn(picker, notch);
    QApplication::processEvents();
    EXPECT_EQ(picker->currentData().toString(), "open");
    // Looks through every recorded request on any path, and prints the body of an unexpected post.
    for (const auto& r : backend.requests()) EXPECT_NE(r.method, "POST") << r.body.toStdString();
}

TEST_F(TeamWidgets, TheStartSheetShowsAnEnterpriseNameWithItsAmpersand) {
    QJsonObject data = teamSessionsData();
    // QJsonObject works by value: `filters` is a copy, so it has to be put back into `data` after
    // the change or the answer would keep the old enterprises.
    QJsonObject filters = data.value("filters").toObject();
    filters.insert("enterprises", QJsonArray{QJsonObject{{"id", 7}, {"name", "Fleurs & Co"}, {"sector", "Fleurs & plantes"}}});
    data.insert("filters", filters);
    backend.on("GET", "/api/platform-impersonation.php", FakeResponse::json({{"success", true}, {"data", data}}));
    auto* screen = show(new PlatformImpersonationScreen);
    QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), 2, 5000);
    screen->openStart();
    QTRY_VERIFY_WITH_TIMEOUT(find<QPushButton>("impersonationStartEnterprise_7"), 5000);
    // Qt buttons read a single "&" as a shortcut marker, so the comparison is made on the text as
    // displayed, not on the raw string. Name and sector are on two lines.
    EXPECT_EQ(shownButtonText(find<QPushButton>("impersonationStartEnterprise_7")->text()), "Fleurs & Co\nFleurs & plantes");
}
