// The operator's own profile and its two sheets against the fake backend.
#include "superadmin_team/team_fixture.h"

#include "app/registry/screen_registry.h"
#include "superadmin/registry/platform_routes.h"
#include "superadmin/pages/team/profile/platform_profile_screen.h"
#include "superadmin/platform_screens.h"

#include <QClipboard>
#include <QJsonArray>

namespace {

// Covers the profile page's static rules, then the page and its two sheets with canned answers.
// The fixture's profile() builds the GET payload; a test registers it, shows the screen and
// compares labels, callbacks and recorded POST bodies with it. The edit sheet is opened from the
// screen and the password sheet through the screen registry, which has to be reset and filled
// before the route is opened and is reset again at the end.
TEST(TeamProfileValues, ShortcutsCountsAndRefusals) {
    struct Case { QString role; int count; };
    for (const Case& c : {Case{"support", 3}, Case{"super_admin", 4}, Case{"", 3}}) {
        const auto s = PlatformProfileScreen::shortcuts(c.role);
        ASSERT_EQ(s.size(), c.count) << c.role.toStdString();
        if (c.count == 4) EXPECT_EQ(s.last().section, PlatformSection::platformUsers);
    }
    EXPECT_EQ(PlatformProfileScreen::entriesText(1), "1 entrée");
    EXPECT_EQ(PlatformProfileScreen::entriesText(5), "5 entrées");
    EXPECT_EQ(PlatformProfileScreen::visibleCount(5, false), 3);
    EXPECT_EQ(PlatformProfileScreen::visibleCount(5, true), 5);
    EXPECT_EQ(PlatformProfileScreen::visibleCount(3, false), 3);
    EXPECT_EQ(ProfileEditSheet::refusal("   ", "a@b"), "Nom requis");
    EXPECT_EQ(ProfileEditSheet::refusal("Ann", "ab"), "Email invalide");
    EXPECT_FALSE(ProfileEditSheet::refusal("Ann", "word@"));
    EXPECT_EQ(ProfilePasswordSheet::refusal("", "", ""), "Mot de passe actuel requis");
    EXPECT_FALSE(ProfilePasswordSheet::refusal("   ", "12345678", "12345678"));
    EXPECT_EQ(ProfilePasswordSheet::refusal("x", "1234567", "1234567"), "Nouveau mot de passe : 8 caractères minimum");
    EXPECT_EQ(ProfilePasswordSheet::refusal("x", "Password", "password"), "Les mots de passe ne correspondent pas");
    EXPECT_EQ(ProfilePasswordSheet::refusal("x", "Password", "Password "), "Les mots de passe ne correspondent pas");
}

class TeamProfile : public TeamFixture {
protected:
    // Builds the profile answer with the given number of activity rows, the first marked as
    // failed, and the given count of running sessions. It leaves out the last login and the help
    // article count, so the page's fallbacks for missing values can be checked. One running
    // session is always listed, whatever the count says.
    static QJsonObject profile(int activity, int running) {
        QJsonArray entries;
        for (int i = 0; i < activity; ++i)
            entries.append(QJsonObject{{"action_label", QStringLiteral("Action %1").arg(i + 1)}, {"failed", i == 0}, {"created_at", "2025-01-31 10:20:00"}});
        return {{"user", QJsonObject{{"name", "Opérateur"}, {"email", "op@corvanta.test"}, {"role", "super_admin"},
                                     {"role_label", "Super Admin"}, {"created_at", "2024-11-02T08:00:00Z"}}},
                {"stats", QJsonObject{{"impersonation_count", 12}, {"active_impersonation_count", running}}},
                {"recent_activity", entries},
                {"recent_impersonations", QJsonArray{QJsonObject{{"enterprise_name", "Maison"}, {"employee_name", "Caissière"},
                                                                 {"started_at", "2025-03-04 09:15:00"}, {"active", true}}}}};
    }
};

TEST_F(TeamProfile, ShowsTheAccountAndItsBlocksAndTheBannerSelectsTheSessions) {
    // Five rows go past the three that a collapsed block shows, and two running sessions bring up
    // the banner.
    backend.on("GET", "/api/platform-profile.php", ok(profile(5, 2)));
    // An empty optional tells a callback that was not called from one called with some section.
    std::optional<PlatformSection> selected;
    int logouts = 0;
    auto* screen = show(new PlatformProfileScreen([&](PlatformSection s) { selected = s; }, [&] { ++logouts; }));
    QTRY_VERIFY_WITH_TIMEOUT(find("profileName"), 5000);
    EXPECT_EQ(find<QLabel>("profileCreated")->text(), "02/11/2024");
    // The payload has no last login, which reads as a dash, while the missing help article count
    // below reads as 0.
    EXPECT_EQ(find<QLabel>("profileLastLogin")->text(), "—");
    EXPECT_EQ(find<QWidget>("profileStat_impersonation_count")->findChild<QLabel*>("profileStatValue")->text(), "12");
    EXPECT_EQ(find<QWidget>("profileStat_help_articles_count")->findChild<QLabel*>("profileStatValue")->text(), "0");
    // Shortcuts are numbered from 0, so number 3 is the fourth one, which the super_admin role
    // adds.
    EXPECT_NE(find("profileShortcut_3"), nullptr);
    EXPECT_NE(find("profileActivityRow_2"), nullptr);
    EXPECT_EQ(find("profileActivityRow_3"), nullptr);
    // The button counts the hidden rows: 5 entries less the 3 shown leaves 2.
    EXPECT_EQ(find<QAbstractButton>("profileActivityMore")->text(), "Afficher 2 de plus");
    EXPECT_EQ(find<QLabel>("profileImpersonationDate")->text(), "En cours · 04/03/2025");
    shoot("platform_profile");
    click("profileActivityMore");
    EXPECT_NE(find("profileActivityRow_4"), nullptr);
    EXPECT_EQ(find<QAbstractButton>("profileActivityMore")->text(), "Masquer");
    // The banner takes its number from the stats, 2 here, and not from the session list, which
    // holds a single row.
    EXPECT_EQ(find<QAbstractButton>("profileActiveBanner")->text(), "2 session(s) active(s)");
    click("profileActiveBanner");
    // The screen does not open the section itself; it hands the choice to the callback given to
    // its constructor.
    EXPECT_EQ(selected, PlatformSection::impersonation);
    screen->copyEmail();
    EXPECT_EQ(QApplication::clipboard()->text(), "op@corvanta.test");
    EXPECT_TRUE(snackShown("Email copié"));
    click("profileLogout");
    EXPECT_EQ(logouts, 1);
    // A reload collapses the block again.
    screen->load();
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 5000);
    EXPECT_EQ(find("profileActivityRow_4"), nullptr);
}

TEST_F(TeamProfile, EditSendsNameAndEmailOnlyAndTheSheetsRefuseBeforeSending) {
    QJsonObject bare = profile(0, 0);
    // The helper always lists one session, so the list is emptied by hand to check that the whole
    // block goes away.
    bare["recent_impersonations"] = QJsonArray{};
    backend.on("GET", "/api/platform-profile.php", ok(bare));
    // A wrong current password is refused with 422 and a message. Other posts succeed after 300
    // ms, which leaves time to look at the sheet while its request is still open.
    backend.on("POST", "/api/platform-profile.php", [](const RecordedRequest& r) {
        if (r.json()["action"] == "change_password" && r.json()["current_password"] != "ancien mdp")
            return FakeResponse::json(QJsonObject{{"success", false}, {"error", "Mot de passe actuel incorrect"}}, 422);
        FakeResponse slow = FakeResponse::json(QJsonObject{{"success", true}});
        slow.after(300);
        return slow;
    });
    auto* screen = show(new PlatformProfileScreen({}, {}));
    QTRY_VERIFY_WITH_TIMEOUT(find("profileName"), 5000);
    // With no data the activity block shows a placeholder, whereas the sessions block and the
    // banner are not built at all.
    EXPECT_NE(find("profileActivityEmpty"), nullptr);
    EXPECT_EQ(find("profileImpersonations"), nullptr);
    EXPECT_EQ(find("profileActiveBanner"), nullptr);
    screen->openEdit();
    QTRY_VERIFY_WITH_TIMEOUT(find("profileEdit_name"), 5000);
    // Only the email is typed, so the name in the body below must come from the loaded profile.
    // The email loses its outer spaces but keeps its capitals.
    type("profileEdit_email", "  OP@corvanta.test ");
    shoot("profile_edit_sheet");
    click("profileEditSubmit");
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-profile.php").size(), 1, 5000);
    EXPECT_EQ(posts("/api/platform-profile.php")[0].json(),
              (QJsonObject{{"action", "update_profile"}, {"name", "Opérateur"}, {"email", "OP@corvanta.test"}}));
    QTRY_VERIFY_WITH_TIMEOUT(snackShown("Profil mis à jour"), 5000);
    // A saved edit makes the screen fetch the profile again, hence the second GET.
    QTRY_COMPARE_WITH_TIMEOUT(gets("/api/platform-profile.php").size(), 2, 5000);

    // The password sheet through the console's route (the settings page opens it so).
    ScreenRegistry::resetForTesting();
    registerConsoleScreens();
    std::optional<bool> changed;
    ScreenRegistry::open(screen, PlatformRoutes::profilePassword, [&](std::optional<bool> r) { changed = r; });
    QTRY_VERIFY_WITH_TIMEOUT(find("profilePassword_current"), 5000);
    shoot("profile_password_sheet");
    // All three fields are empty, so the sheet's own check stops the submit and the count stays at
    // the 1 post left by the edit.
    click("profilePasswordSubmit");
    EXPECT_EQ(posts("/api/platform-profile.php").size(), 1);
    // The new password is long enough and matches its confirmation, so this try passes the local
    // rules and the refusal has to come from the backend.
    type("profilePassword_current", "faux");
    type("profilePassword_next", "nouveau-mdp");
    type("profilePassword_confirm", "nouveau-mdp");
    click("profilePasswordSubmit");
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-profile.php").size(), 2, 5000);
    // The error text is read once saving has ended. The sheet is tested for null first because
    // top() may have no form to return.
    QTRY_VERIFY_WITH_TIMEOUT(FormSheet::of(top()) && !FormSheet::of(top())->isSaving(), 5000);
    EXPECT_EQ(FormSheet::of(top())->errorText(), "Mot de passe actuel incorrect");
    // Only the wrong field is typed again; the next body shows that the other two kept their text
    // after the refusal.
    type("profilePassword_current", "ancien mdp");
    click("profilePasswordSubmit");
    // While the change is under way the sheet cannot be closed, so a saved change is never hidden.
    ASSERT_NE(top(), nullptr);
    // The delayed answer is still pending here, so the lock can be seen and dismiss() must leave
    // the sheet unfinished.
    EXPECT_TRUE(top()->isCloseLocked());
    top()->dismiss();
    EXPECT_FALSE(top()->isFinished());
    QTRY_COMPARE_WITH_TIMEOUT(posts("/api/platform-profile.php").size(), 3, 5000);
    // The three posts are the edit, the refused change and this one, so index 2 is the accepted
    // change.
    EXPECT_EQ(posts("/api/platform-profile.php")[2].json(),
              (QJsonObject{{"action", "change_password"}, {"current_password", "ancien mdp"}, {"new_password", "nouveau-mdp"},
                           {"confirm_password", "nouveau-mdp"}}));
    // The route's callback gets its value when the sheet closes, and true means the password was
    // changed.
    QTRY_VERIFY_WITH_TIMEOUT(changed.has_value(), 5000);
    EXPECT_TRUE(*changed);
    ScreenRegistry::resetForTesting();
}

} // namespace
