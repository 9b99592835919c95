/*
 * Runs the AccountApi calls against a scripted backend and checks both sides: the request that
 * leaves the client and the result built from the answer. The first test feeds a table to
 * runWireTable, which scripts a reply, runs the call and compares the one recorded request. The
 * others script replies by hand to probe lenient parsing, fallback texts and session rules. The
 * calls report through callbacks, so the tests wait for them through await or act. Where a test
 * drops the session it does so as its last phase, since the client stays signed out afterwards.
 */
#include "org_api_fixture.h"

#include "services/api/account_api.h"

namespace {

using Action = std::function<void(ApiActionResult)>;

class AccountApiTest : public OrgApiTest {
protected:
    // Fixes the callback type, so the lambdas in the action tests can name a plain Action
    // parameter instead of being generic; the callback from await is converted to it.
    ApiActionResult act(const std::function<void(Action)>& start) { return await<ApiActionResult>(start); }
};

// The row lambdas capture by reference and run inside runWireTable, while this body is still
// active. An ASSERT inside a lambda leaves that lambda alone, so the request of the row is still
// compared afterwards. Each call must send exactly one request.
TEST_F(AccountApiTest, EveryOperationSendsItsRequestAndReadsItsAnswer) {
    const QList<WireCase> table = {
        {"profile read", Wire::read("/api/profil.php"),
         answer(R"({"success":true,"data":{"employee":{"id":4,"first_name":"Ada"},"currency_symbol":"TL"}})"),
         [&] {
             auto r = await<FetchResult<EmployeeProfileData>>(
                 [&](auto cb) { AccountApi::fetchProfileWithError(&receiver, cb); });
             // Stops the lambda before the optional is dereferenced below; the same guard stands
             // before the other reads through data.
             ASSERT_TRUE(r.data);
             EXPECT_EQ(r.data->employee.value("first_name").toString(), "Ada");
             EXPECT_EQ(r.data->currencySymbol, "TL");
         }},
        {"profile save", Wire::write("/api/profil.php", obj(R"({"first_name":"Ada","email":"a@x.fr"})")).alsoAccept(),
         answer(R"({"success":true,"avatar_url":"storage/uploads/a.png","warning":"Vérifiez l'e-mail"})"),
         [&] {
             auto r = await<SaveProfileResult>([&](auto cb) {
                 AccountApi::saveProfile(obj(R"({"first_name":"Ada","email":"a@x.fr"})"), &receiver, cb);
             });
             EXPECT_TRUE(r.success);
             EXPECT_EQ(r.avatarUrl, "storage/uploads/a.png");
             EXPECT_EQ(r.warning, "Vérifiez l'e-mail");
             // A warning travels beside a success: the save went through with a remark, so error
             // has to stay empty.
             EXPECT_FALSE(r.error);
         }},
        {"code sending with a new address",
         Wire::write("/api/otp-send.php", obj(R"({"type":"email_change","email":"new@x.fr","locale":"fr_FR"})")),
         answer(R"({"success":true,"message":"Code envoyé","expires_in":600})"),
         [&] {
             // The locale in the expected body is not an argument here; sendProfileOtp adds fr_FR
             // by itself.
             auto r = act([&](Action cb) { AccountApi::sendProfileOtp("email_change", "new@x.fr", &receiver, cb); });
             EXPECT_TRUE(r.success);
             EXPECT_EQ(r.message, "Code envoyé");
             ASSERT_TRUE(r.data);
             // For an action result, data gives access to the answer's own top-level fields, so
             // the 600 next to success is found without an inner data object.
             EXPECT_EQ(r.data->value("expires_in").toInt(), 600);
         }},
        {"code sending without an address", Wire::write("/api/otp-send.php", obj(R"({"type":"password_change","locale":"fr_FR"})")),
         answer(R"({"success":false,"error":"Trop de demandes"})"),
         [&] {
             // An empty address drops the email key from the body altogether. The body is compared
             // as a whole object, so sending "email":"" would fail this row.
             auto r = act([&](Action cb) { AccountApi::sendProfileOtp("password_change", "", &receiver, cb); });
             EXPECT_FALSE(r.success);
             EXPECT_EQ(r.error, "Trop de demandes");
         }},
        {"code verification of the account",
         Wire::write("/api/otp-verify.php", obj(R"({"type":"email_change","code":"123456","email":"new@x.fr"})")),
         answer(R"({"success":true})"),
         [&] {
             // The result is an optional error text: no value means the code was accepted, and a
             // value is the message to show.
             auto r = await<std::optional<QString>>(
                 [&](auto cb) { AccountApi::verifyOtpCode("123456", "new@x.fr", "email_change", &receiver, cb); });
             EXPECT_FALSE(r);
         }},
        {"authenticator set-up", Wire::write("/api/profil.php", obj(R"({"action":"setup_2fa"})")),
         answer(R"({"success":true,"data":{"secret":"JBSWY3DP","otpauth_url":"otpauth://totp/x"}})"),
         [&] {
             auto r = await<ProfileTwoFactorSetup>([&](auto cb) { AccountApi::setupProfile2fa(&receiver, cb); });
             ASSERT_TRUE(r.data);
             // Here data is the inner object of the answer, so secret is read directly and not
             // through another data level.
             EXPECT_EQ(r.data->value("secret").toString(), "JBSWY3DP");
             EXPECT_FALSE(r.error);
         }},
        {"authenticator confirmation", Wire::write("/api/profil.php", obj(R"({"action":"confirm_2fa","totp_code":"654321"})")),
         answer(R"({"success":true,"message":"Activé"})"),
         [&] {
             auto r = act([&](Action cb) { AccountApi::confirmProfile2fa("654321", &receiver, cb); });
             EXPECT_TRUE(r.success);
             EXPECT_EQ(r.message, "Activé");
         }},
        {"authenticator removal", Wire::write("/api/profil.php", obj(R"({"action":"disable_2fa","totp_code":"000111"})")),
         answer(R"({"success":false,"error":"Code faux","message":"x"})"),
         [&] {
             // The code travels as a string, which keeps the leading zeros of 000111. The answer
             // holds both an error and a message, and the refusal text must come from error.
             auto r = act([&](Action cb) { AccountApi::disableProfile2fa("000111", &receiver, cb); });
             EXPECT_FALSE(r.success);
             EXPECT_EQ(r.error, "Code faux");
         }},
        {"password change",
         Wire::write("/api/profil.php",
                     obj(R"({"action":"change_password","current_password":"old","new_password":"n3w!","confirm_password":"n3w!","otp_code":""})")),
         answer(R"({"success":true,"message":"ignored"})"),
         [&] {
             // The empty last argument still goes out as "otp_code":"", unlike the empty address
             // of sendProfileOtp, which is left out.
             auto r = act([&](Action cb) { AccountApi::changeProfilePassword("old", "n3w!", "n3w!", "", &receiver, cb); });
             EXPECT_TRUE(r.success);
             // The backend's text is dropped on purpose of the contract checked here: the answer
             // says "ignored" and the result must carry no message.
             EXPECT_FALSE(r.message);
         }},
        {"session revocation", Wire::write("/api/profil.php", obj(R"({"action":"revoke_session","session_id":17})")),
         answer(R"({"success":true,"message":"ignored"})"),
         [&] {
             auto r = act([&](Action cb) { AccountApi::revokeProfileSession(17, &receiver, cb); });
             EXPECT_TRUE(r.success);
             // Session revocation drops the backend's message as the password change does, while
             // the device revocation in the next row passes it on.
             EXPECT_FALSE(r.message);
         }},
        {"device revocation", Wire::write("/api/profil.php", obj(R"({"action":"revoke_device","device_id":3})")),
         answer(R"({"success":true,"message":"Appareil retiré"})"),
         [&] {
             auto r = act([&](Action cb) { AccountApi::revokeProfileDevice(3, &receiver, cb); });
             EXPECT_EQ(r.message, "Appareil retiré");
         }},
        {"refused account deletion",
         Wire::write("/api/account-delete.php",
                     obj(R"({"otp_code":"999000","confirm_irreversible":true,"confirm_data_loss":true,"confirm_enterprise_loss":false})")),
         answer(R"({"success":false,"error":"Code invalide"})"),
         [&] {
             // The three flags fill confirm_irreversible, confirm_data_loss and
             // confirm_enterprise_loss in that order. A false one does not stop the call on the
             // client: the request goes out and the backend answers.
             auto r = act([&](Action cb) { AccountApi::deleteAccount(true, true, false, "999000", &receiver, cb); });
             EXPECT_FALSE(r.success);
             EXPECT_EQ(r.error, "Code invalide");
             EXPECT_TRUE(api().hasSessionCookie()) << "a refused deletion keeps the session";
         }},
        {"security policy save",
         Wire::write("/api/parametres-entreprise.php",
                     obj(R"({"security_policy":{"login_otp_required":false,"email_change_otp_required":true,"password_change_otp_required":true,"login_alert_email":true,"mfa_available":true,"mfa_required":true}})")),
         answer(R"({"success":true,"message":"Politique enregistrée"})"),
         [&] {
             // Two flags are moved away from their defaults. The expected body lists all six, so a
             // save sends the whole policy and not just what changed.
             SecurityPolicy p;
             p.loginOtpRequired = false;
             p.mfaRequired = true;
             auto r = act([&](Action cb) { AccountApi::saveEnterpriseSecurityPolicy(p, &receiver, cb); });
             EXPECT_EQ(r.message, "Politique enregistrée");
         }},
    };
    runWireTable(table);
}

// The answer mixes the loose forms the reader has to accept: numbers as text, flags as 0 or "1",
// null and [] for missing parts. Display data and policy flags are read leniently, while rights
// follow stricter rules, so the same spelling can give different results in the two groups.
TEST_F(AccountApiTest, ProfileIsReadTolerantlyExceptForRights) {
    backend.on("GET", "/api/profil.php", answer(R"({"success":true,"data":{
        "employee":{"id":"4","email":"ada@x.fr"},
        "enterprise":{"name":"Boutique Ada"},
        "assigned_shops":[{"id":1,"name":"Centre"}],
        "kpis":[],
        "sessions":[{"id":9,"current":true}],
        "recent_sales":null,
        "security_policy":{"login_otp_required":0,"mfa_available":null,"email_change_otp_required":"1"},
        "two_factor_pending":"1",
        "can_manage_roles":"true",
        "permissions":{"sales.view":true,"sales.cancel":1,"stock.edit":"1","hr.view":false,"pos.use":2},
        "role_slug":"manager",
        "devices":[{"id":3,"platform":"windows"}],
        "account_delete":{"scope":"enterprise","enterprise_name":"Boutique Ada","warnings":["","Toutes les ventes"]}
    }})"));
    auto r = await<FetchResult<EmployeeProfileData>>([&](auto cb) { AccountApi::fetchProfileWithError(&receiver, cb); });
    // On failure this prints the error text from the result, which tells a parse failure from a
    // refused or unsent request.
    ASSERT_TRUE(r.data) << r.error.value_or("").toStdString();
    const EmployeeProfileData& p = *r.data;
    EXPECT_EQ(p.enterprise.value("name").toString(), "Boutique Ada");
    EXPECT_EQ(p.assignedShops.size(), 1);
    EXPECT_TRUE(p.kpis.isEmpty()) << "PHP's [] stands for an empty object";
    EXPECT_EQ(p.sessions.size(), 1);
    // A null list reads as an empty one. An object in place of a list is different:
    // ProfileReadFailures expects the whole read to fail then.
    EXPECT_TRUE(p.recentSales.isEmpty());
    // The answer holds no currency_symbol, so this is the fallback.
    EXPECT_EQ(p.currencySymbol, "€");
    EXPECT_FALSE(p.securityPolicy.loginOtpRequired);
    EXPECT_TRUE(p.securityPolicy.mfaAvailable) << "null reads as absent: the secure default";
    // The text "1" counts as true for a policy flag. The next two checks cover absent keys: the
    // password flag falls back to true and mfaRequired to false.
    EXPECT_TRUE(p.securityPolicy.emailChangeOtpRequired);
    EXPECT_TRUE(p.securityPolicy.passwordChangeOtpRequired);
    EXPECT_FALSE(p.securityPolicy.mfaRequired);
    // A pending state is an ordinary flag, so "1" is enough here; the check below refuses the text
    // "true" for a right.
    EXPECT_TRUE(p.twoFactorPending);
    EXPECT_FALSE(p.canManageRoles) << "a right is granted only by true";
    // Of the five entries, true and the number 1 grant the permission; the text "1", false and the
    // number 2 do not. The keys are expected in sorted order, not in the order of the answer.
    EXPECT_EQ(p.permissions.keys(), (QList<QString>{"sales.cancel", "sales.view"}));
    EXPECT_EQ(p.roleSlug, "manager");
    EXPECT_EQ(p.devices.size(), 1);
    EXPECT_TRUE(p.accountDelete.deletesEnterprise());
    EXPECT_EQ(p.accountDelete.enterpriseName, "Boutique Ada");
    // The blank first warning is filtered out, so the screen gets one line and not an empty one
    // before it.
    EXPECT_EQ(p.accountDelete.warnings, QStringList{"Toutes les ventes"});
}

// Checks the policy conversion without any request. An absent or null flag takes its default,
// which is true for five flags and false for mfaRequired; a value that is present replaces it,
// whether boolean, number or text.
TEST_F(AccountApiTest, SecurityPolicyFlags) {
    struct Case {
        const char* json;
        SecurityPolicy expected;
    };
    // The six booleans are positional and must follow the member order of SecurityPolicy; two
    // swapped arguments would still compile.
    auto policy = [](bool login, bool email, bool password, bool alert, bool available, bool required) {
        return SecurityPolicy{login, email, password, alert, available, required};
    };
    // In the fifth row "true" and "1" read as true and "0" as false, so only the third argument,
    // the password flag, turns false. Reading any non-empty text as true would break that row.
    const QList<Case> cases = {
        {R"({})", policy(true, true, true, true, true, false)},
        {R"({"login_otp_required":0,"mfa_available":null})", policy(false, true, true, true, true, false)},
        {R"({"login_otp_required":null,"mfa_required":null})", policy(true, true, true, true, true, false)},
        {R"({"mfa_required":1})", policy(true, true, true, true, true, true)},
        {R"({"mfa_required":"true","login_alert_email":"1","password_change_otp_required":"0"})",
         policy(true, true, false, true, true, true)},
        {R"({"email_change_otp_required":false,"mfa_required":false})", policy(true, false, true, true, true, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(SecurityPolicy::fromJson(obj(c.json)), c.expected);
    }
    // A missing policy object gives the same result as an empty one: the defaults of the struct.
    EXPECT_EQ(SecurityPolicy::fromJson(std::nullopt), SecurityPolicy{});
    EXPECT_EQ(SecurityPolicy{}.toJson(),
              obj(R"({"login_otp_required":true,"email_change_otp_required":true,"password_change_otp_required":true,"login_alert_email":true,"mfa_available":true,"mfa_required":false})"));
    // The values alternate, so swapping two neighbouring flags in just one direction of the
    // conversion would break the round trip.
    const SecurityPolicy odd = policy(false, true, false, true, false, true);
    EXPECT_EQ(SecurityPolicy::fromJson(odd.toJson()), odd);
    EXPECT_FALSE(AccountDeleteInfo::fromJson(obj("{}")).deletesEnterprise());
    // Without a scope the narrower "employee" applies, which is why the empty object above does
    // not count as deleting the enterprise.
    EXPECT_EQ(AccountDeleteInfo::fromJson(std::nullopt).scope, "employee");
}

// Sorts the failures of one read by the text they give. A sign-in page or a redirect to it means a
// lost session; other text is an invalid answer; a refusal shows its own text or a fallback.
// Broken JSON and values of the wrong shape share the connection text.
TEST_F(AccountApiTest, ProfileReadFailures) {
    struct Case {
        const char* name;
        FakeResponse reply;
        QString error;
    };
    const QList<Case> cases = {
        {"sign-in page", html("<!DOCTYPE html><html><form action=\"connexion.php\"></form></html>"),
         "Session invalide. Reconnectez-vous."},
        {"redirect target text", FakeResponse::raw("Location: /connexion.php", "text/plain"),
         "Session invalide. Reconnectez-vous."},
        {"plain text", FakeResponse::raw("maintenance", "text/plain", 503), "Réponse invalide"},
        {"refusal with a text", answer(R"({"success":false,"error":"Compte suspendu"})"), "Compte suspendu"},
        {"refusal without a text", answer(R"({"success":false})"), "Erreur serveur"},
        {"a list where an object belongs", answer(R"({"success":true,"data":{"sessions":{"id":1}}})"),
         "Connexion impossible."},
        {"an object where a list of objects belongs", answer(R"({"success":true,"data":{"devices":[1,2]}})"),
         "Connexion impossible."},
        {"broken JSON", answer(R"({"success":true,)"), "Connexion impossible."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Scripting the same route again replaces the former reply, which lets one loop walk
        // through all cases.
        backend.on("GET", "/api/profil.php", c.reply);
        auto r = await<FetchResult<EmployeeProfileData>>(
            [&](auto cb) { AccountApi::fetchProfileWithError(&receiver, cb); });
        EXPECT_FALSE(r.data);
        EXPECT_EQ(r.error, c.error);
    }

    withoutSession();
    // Drops the requests recorded by the loop, so the empty list below speaks for the signed-out
    // call alone.
    backend.clearRequests();
    auto r = await<FetchResult<EmployeeProfileData>>([&](auto cb) { AccountApi::fetchProfileWithError(&receiver, cb); });
    EXPECT_EQ(r.error, "Session expirée. Reconnectez-vous.");
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(AccountApiTest, CodeVerificationSessionRulesAndTexts) {
    // The password reset goes without the session, even when one is held.
    backend.on("POST", "/api/otp-verify.php", answer(R"({"success":false})"));
    auto refused = await<std::optional<QString>>(
        [&](auto cb) { AccountApi::verifyOtpCode("111111", "ada@x.fr", "password_reset", &receiver, cb); });
    // The refusal carries no error text, so the call supplies its own. A value here means failure,
    // even though the request itself was answered.
    EXPECT_EQ(refused, "Code invalide ou expiré");
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_TRUE(backend.last().header("Cookie").isEmpty());
    EXPECT_EQ(backend.last().json(), obj(R"({"type":"password_reset","code":"111111","email":"ada@x.fr"})"));

    backend.on("POST", "/api/otp-verify.php", html("<html>500</html>", 500));
    auto broken = await<std::optional<QString>>(
        [&](auto cb) { AccountApi::verifyOtpCode("1", "", "password_change", &receiver, cb); });
    EXPECT_EQ(broken, "Erreur réseau. Réessayez.");
    // The empty address is left out of this body, while the reset above sent its address along.
    EXPECT_EQ(backend.last().json(), obj(R"({"type":"password_change","code":"1"})"));

    withoutSession();
    backend.clearRequests();
    auto noSession = await<std::optional<QString>>(
        [&](auto cb) { AccountApi::verifyOtpCode("1", "", "account_delete", &receiver, cb); });
    EXPECT_EQ(noSession, "Session expirée");
    // Gives a request that was queued by mistake time to arrive; without the pause the list could
    // be empty merely because it was checked too early.
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
}

// The same failure gives a different text depending on the call, so these fallbacks are checked
// one by one and cannot be merged without changing what users see.
TEST_F(AccountApiTest, WritesFailWithTheirOwnTexts) {
    backend.on("POST", "/api/profil.php", answer(R"({"success":false})"));
    auto refused = await<SaveProfileResult>([&](auto cb) { AccountApi::saveProfile(obj("{}"), &receiver, cb); });
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.error, "Erreur");

    backend.on("POST", "/api/profil.php", html("<html>Fatal error</html>", 500));
    auto broken = await<SaveProfileResult>([&](auto cb) { AccountApi::saveProfile(obj("{}"), &receiver, cb); });
    EXPECT_EQ(broken.error, "Erreur réseau");
    // Still answered by the HTML page with status 500 scripted for the save above.
    auto setup = await<ProfileTwoFactorSetup>([&](auto cb) { AccountApi::setupProfile2fa(&receiver, cb); });
    EXPECT_FALSE(setup.data);
    EXPECT_EQ(setup.error, "Erreur réseau");

    backend.on("POST", "/api/profil.php", answer(R"({"success":false})"));
    setup = await<ProfileTwoFactorSetup>([&](auto cb) { AccountApi::setupProfile2fa(&receiver, cb); });
    EXPECT_FALSE(setup.data);
    // A refusal without a text leaves neither data nor error here, where saveProfile falls back to
    // "Erreur". Code using the set-up result has to test data and not rely on error.
    EXPECT_FALSE(setup.error);

    withoutSession();
    backend.clearRequests();
    auto noSession = await<SaveProfileResult>([&](auto cb) { AccountApi::saveProfile(obj("{}"), &receiver, cb); });
    EXPECT_EQ(noSession.error, "Session expirée");
    auto action = act([&](Action cb) { AccountApi::revokeProfileDevice(1, &receiver, cb); });
    EXPECT_EQ(action.error, "Session expirée");
    settle();
    EXPECT_TRUE(backend.requests().isEmpty());
}

// A confirmed deletion triggers a second request, the logout, and drops the local session cookie.
TEST_F(AccountApiTest, ConfirmedDeletionSignsOut) {
    backend.on("POST", "/api/account-delete.php", answer(R"({"success":true,"message":"Compte supprimé","deleted":"enterprise"})"));
    // The logout is sent by deleteAccount itself, so its route needs a reply although the test
    // does not call it.
    backend.on("POST", "/api/logout.php", answer(R"({"success":true})"));
    auto r = act([&](Action cb) { AccountApi::deleteAccount(true, true, true, "123123", &receiver, cb); });
    EXPECT_TRUE(r.success);
    EXPECT_EQ(r.message, "Compte supprimé");
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->value("deleted").toString(), "enterprise");
    EXPECT_FALSE(api().hasSessionCookie());
    EXPECT_EQ(backend.countOf("/api/logout.php"), 1);
    // Two requests in all, with the deletion first: the logout follows the backend's confirmation.
    // The refused deletion in the table sends one request and keeps the cookie.
    ASSERT_EQ(backend.requests().size(), 2);
    EXPECT_EQ(backend.requests().first().path, "/api/account-delete.php");
}

} // namespace
