// The rules of the team pages that need no window: rights, the operator
// form's refusals and body, and the start sheet's choices and refusals.
#include "superadmin/pages/team/impersonation_sheets.h"
#include "superadmin/pages/team/platform_team_rights.h"
#include "superadmin/pages/team/platform_user_sheets.h"
#include "superadmin/pages/team/team_common.h"

#include <gtest/gtest.h>

namespace {

// Pins down the team pages' decisions by calling their static functions directly, with no window
// and no backend. Rights come from a role and a record, the form rules turn typed input into
// either a refusal text or a request body, and the start sheet's rules filter enterprises and
// check the chosen ids and reason. A refusal is an optional text, empty when the input is
// accepted, and the order of the checks decides which message the user sees first.
TEST(TeamRights, OnlySuperAdminGrantsAndNeverOnTheOwnRecord) {
    const QJsonObject other{{"id", 2}};
    const QJsonObject own{{"id", 1}, {"is_self", true}};
    // A missing role is nullopt. The toggle column stands for three rights that go together:
    // switching active, resetting the password and removing.
    struct Case {
        std::optional<QString> role;
        QJsonObject record;
        bool create, edit, toggle, switchShown, locked;
    };
    // On the own record a super_admin may still edit, but the role is locked and the switch
    // hidden. Others see the switch without being able to use it. Role names are compared with
    // case, so Super_Admin grants nothing.
    const Case cases[] = {
        {QStringLiteral("super_admin"), other, true, true, true, true, false},
        {QStringLiteral("super_admin"), own, true, true, false, false, true},
        {QStringLiteral("support"), other, false, false, false, true, false},
        {std::nullopt, other, false, false, false, true, false},
        {QStringLiteral("Super_Admin"), other, false, false, false, true, false},
    };
    for (const Case& c : cases) {
        const auto r = PlatformTeamRights::of(c.role, c.record);
        const std::string at = c.role.value_or("none").toStdString();
        EXPECT_EQ(r.create, c.create) << at;
        EXPECT_EQ(r.edit, c.edit) << at;
        EXPECT_EQ(r.toggleActive, c.toggle) << at;
        EXPECT_EQ(r.resetPassword, c.toggle) << at;
        EXPECT_EQ(r.remove, c.toggle) << at;
        EXPECT_EQ(r.activeSwitchShown, c.switchShown) << at;
        EXPECT_EQ(r.roleLockedToSuperAdmin, c.locked) << at;
    }
    // An is_self sent as 1 is not the own record.
    EXPECT_TRUE(PlatformTeamRights::of(QStringLiteral("super_admin"), {{"is_self", 1}}).remove);
}

TEST(TeamOperatorForm, RefusalsComeInOrderAndTheBodyIsTrimmedAndLowerCased) {
    const std::optional<QString> super = QStringLiteral("super_admin");
    using In = PlatformUserForm::Input;
    struct Case {
        bool create;
        std::optional<QString> role;
        In in;
        QString expected; // empty: accepted
    };
    // The order is rights, name, email, password length, then confirmation. The first row has
    // every text empty and still gets the rights message. When editing, an empty password means no
    // change, so the confirmation "something" is ignored; once a password is typed, both password
    // rules apply again.
    const Case cases[] = {
        {true, QStringLiteral("support"), In{"", "", "", "", "support"}, "Seuls les Super Admin peuvent ajouter des membres"},
        {false, std::nullopt, In{"A", "a@b", "", "", "support"}, "Seuls les Super Admin peuvent modifier"},
        {true, super, In{"   ", "", "", "", "support"}, "Nom requis"},
        {true, super, In{"Ann", "  ", "", "", "support"}, "Email requis"},
        {true, super, In{"Ann", "a@b", "1234567", "1234567", "support"}, "Mot de passe : 8 caractères minimum"},
        {true, super, In{"Ann", "a@b", "12345678", "12345679", "support"}, "Les mots de passe ne correspondent pas"},
        {true, super, In{"Ann", "a@b", "12345678", "12345678", "support"}, ""},
        {false, super, In{"Ann", "a@b", "", "something", "support"}, ""},
        {false, super, In{"Ann", "a@b", "short", "short", "support"}, "Mot de passe : 8 caractères minimum"},
        {false, super, In{"Ann", "a@b", "long enough", "long enough ", "support"}, "Les mots de passe ne correspondent pas"},
    };
    for (const Case& c : cases) {
        const auto r = PlatformUserForm::refusal(c.create, c.role, c.in);
        // An accepted input returns no value, which is turned into the empty text used in the
        // table.
        EXPECT_EQ(r.value_or(QString()), c.expected) << c.expected.toStdString();
    }
    // Building the body does not check it: the empty confirmation causes no refusal and is not
    // sent. The password keeps its outer spaces, because trimming would store something other than
    // what was typed.
    const QJsonObject body = PlatformUserForm::fields(true, In{"  Ann Lee ", "  Ann.LEE@Corvanta.Test ", " pass word ", "", "super_admin", false});
    EXPECT_EQ(body, (QJsonObject{{"name", "Ann Lee"}, {"email", "ann.lee@corvanta.test"}, {"role", "super_admin"},
                                 {"is_active", false}, {"password", " pass word "}}));
    EXPECT_FALSE(PlatformUserForm::fields(false, In{"Ann", "a@b", "", "typed", "support"}).contains("password"));
}

TEST(TeamImpersonationStart, ChoicesAndRefusals) {
    EXPECT_EQ(ImpersonationStartSheet::refusal(std::nullopt, 3, "abcde"), "Sélectionnez une entreprise");
    EXPECT_EQ(ImpersonationStartSheet::refusal(4, std::nullopt, "abcde"), "Sélectionnez un employé");
    // The reason is measured after trimming: "  abcd  " counts 4 characters and fails, " abcde "
    // counts 5 and passes.
    EXPECT_EQ(ImpersonationStartSheet::refusal(4, 3, "  abcd  "), "Motif requis (min. 5 caractères)");
    EXPECT_FALSE(ImpersonationStartSheet::refusal(4, 3, " abcde "));
    // Only the number 1 marks an employee as active; true and the text "1" do not, unlike the
    // flags elsewhere that must be booleans.
    for (const QJsonValue v : {QJsonValue(true), QJsonValue("1"), QJsonValue(0), QJsonValue()})
        EXPECT_FALSE(ImpersonationStartSheet::employeeActive({{"is_active", v}}));
    EXPECT_TRUE(ImpersonationStartSheet::employeeActive({{"is_active", 1}}));
    QList<QJsonObject> all;
    for (int i = 0; i < 30; ++i) all << QJsonObject{{"id", i + 1}, {"name", QStringLiteral("Boutique %1").arg(i + 1)}};
    all << QJsonObject{{"id", 99}, {"name", "Pharmacie du Parc"}};
    // At most 12 matches are returned. The empty search matches all 31 entries and the second one
    // 30, and both are cut to 12.
    EXPECT_EQ(ImpersonationStartSheet::matchingEnterprises(all, "").size(), 12);
    EXPECT_EQ(ImpersonationStartSheet::matchingEnterprises(all, "  BOUTIQUE ").size(), 12);
    const auto parc = ImpersonationStartSheet::matchingEnterprises(all, " parc");
    ASSERT_EQ(parc.size(), 1);
    EXPECT_EQ(parc[0]["id"].toInt(), 99);
    // Case and accents are folded on both sides.
    all << QJsonObject{{"id", 100}, {"name", "Boutique Démo Crème"}};
    // The 31 earlier names contain none of these words, so a single hit with id 100 shows that the
    // folding works whether the accents are typed or not.
    for (const char* typed : {"Demo", "DÉMO", "creme", "démo crème"}) {
        const auto demo = ImpersonationStartSheet::matchingEnterprises(all, QString::fromUtf8(typed));
        ASSERT_EQ(demo.size(), 1) << typed;
        EXPECT_EQ(demo[0]["id"].toInt(), 100) << typed;
    }
}

TEST(TeamValues, StatusColoursAndAvatarInitials) {
    EXPECT_EQ(teamStatus().tone(u""), Tone::success) << "no status reads as active";
    EXPECT_EQ(teamStatus().tone(u"active"), Tone::success);
    EXPECT_EQ(teamStatus().tone(u"inactive"), Tone::neutral);
    EXPECT_EQ(teamStatus().tone(u"pending"), Tone::info);
    // The initial is taken as a character and put in upper case with its accent, although é takes
    // two bytes in UTF-8. A record without a name falls back to a question mark.
    EXPECT_EQ(PlatformUserAvatar::initialOf({{"name", "émile"}}), "É");
    EXPECT_EQ(PlatformUserAvatar::initialOf({}), "?");
}

} // namespace
