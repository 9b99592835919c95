/*
 * Drives an operator's switch into a tenant and back against a fake backend, and checks what the
 * session state read through api() holds after each step. Set-up signs in a support operator with
 * one permission, then stubs the identity, settings and impersonation endpoints. Each test then
 * calls start, and one of them also end, waits for the callback and compares the role,
 * permissions, flags, caches and stored secrets. The identity endpoint answers 503 throughout, so
 * the results have to come from the switch itself and not from a fresh identity answer.
 */
#include "platform_fixture.h"
#include "services/printing/receipt_settings_cache.h"

namespace {

class PlatformIdentity : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        // Stored before sign-in so that the tests can tell whether the operator's remember token
        // survives a switch in both directions.
        storeSecret(SecureSessionStorage::apiRememberTokenKey, "remember-op");
        signedInAs("PHPSESSID=op1");
        awaitDone([&](auto d) { api().loadCookie(&receiver, d); });
        // Has to follow signedInAs, which sets roleSlug to super_admin. Applied earlier, "support"
        // would be overwritten and the return to the operator's own role could not be told from a
        // fixed one.
        api().applyLoginIdentity(QStringLiteral("platform_user"), QStringLiteral("support"));
        // This single permission is the marker: it must be gone after a successful start and still
        // there after a refused one.
        api().applyPermissions(QJsonObject{{"sales.view", true}}, 0, true, QStringLiteral("support"));
        // The identity answer fails throughout: nothing may be kept from the operator.
        backend.on("GET", "/api/auth-me.php", FakeResponse::raw("busy", "text/plain", 503));
        backend.on("GET", "/api/parametres-entreprise.php", FakeResponse::raw("busy", "text/plain", 503));
        // Start and end post to the same path, so this one success answer serves both. A test that
        // needs a refusal registers the same method and path again.
        backend.on("POST", "/api/platform-impersonation.php",
                   FakeResponse::json(QJsonObject{{"success", true}, {"message", "ok"}, {"enterprise_name", "Boutique Lumière"}}));
    }
};

TEST_F(PlatformIdentity, StartKeepsNoneOfTheOperatorsRightsAndRegistersNoDevice) {
    auto r = awaitResult<ApiActionResult>([&](auto cb) { PlatformImpersonationApi::instance().start(9, 3, "Ticket 42", &receiver, cb); });
    ASSERT_TRUE(r && r->success);
    EXPECT_EQ(api().userType, QStringLiteral("employee"));
    EXPECT_TRUE(api().permissions.isEmpty());
    EXPECT_FALSE(api().canManageRoles);
    EXPECT_TRUE(api().isImpersonating);
    EXPECT_EQ(api().enterpriseName, QStringLiteral("Boutique Lumière"));
    QTest::qWait(50); // whatever the session check sends after its first screen
    // Both counts are read after the wait, so a request sent late by the session check would be
    // seen too.
    EXPECT_EQ(backend.countOf("/api/platform-profile.php"), 0);
    EXPECT_EQ(backend.countOf("/api/profil.php"), 0);
    EXPECT_EQ(storedSecret(SecureSessionStorage::apiRememberTokenKey), QStringLiteral("remember-op"));
}

TEST_F(PlatformIdentity, EndGivesBackTheOperatorsOwnRoleAndClearsTheTenantsData) {
    ASSERT_TRUE(awaitResult<ApiActionResult>([&](auto cb) { PlatformImpersonationApi::instance().start(9, 3, "Ticket 42", &receiver, cb); })->success);
    // The receipt settings and the cart are planted after start has finished, so finding them gone
    // later shows that end cleared them, not start.
    setCachedReceiptSettings(ReceiptSettings{});
    storeSecret(SecureSessionStorage::posCartKey, R"({"items":[{"id":1}]})");
    auto r = awaitResult<ApiActionResult>([&](auto cb) { PlatformImpersonationApi::instance().end(&receiver, cb); });
    ASSERT_TRUE(r && r->success);
    EXPECT_EQ(api().userType, QStringLiteral("platform_user"));
    EXPECT_EQ(api().roleSlug, QStringLiteral("support")); // never a fixed "super_admin"
    EXPECT_FALSE(api().isImpersonating);
    EXPECT_FALSE(api().enterpriseName);
    EXPECT_FALSE(cachedReceiptSettings());
    EXPECT_FALSE(storedSecret(SecureSessionStorage::posCartKey));
    EXPECT_EQ(storedSecret(SecureSessionStorage::apiRememberTokenKey), QStringLiteral("remember-op"));
    // Other requests may follow the end call, so the last request overall is used only if it went
    // to this path. Otherwise the last one sent to the path is taken, which is the end and not the
    // earlier start.
    EXPECT_EQ(backend.last().path == "/api/platform-impersonation.php" ? backend.last().json() : backend.requestsTo("/api/platform-impersonation.php").last().json(),
              (QJsonObject{{"action", "end"}}));
}

TEST_F(PlatformIdentity, AFailedStartChangesNothing) {
    // Replaces the success answer from set-up. The body carries no message, so the error text is
    // built from the status: 422 gives "Erreur serveur (HTTP 422)".
    backend.on("POST", "/api/platform-impersonation.php", FakeResponse::json(QJsonObject{{"success", false}}, 422));
    auto r = awaitResult<ApiActionResult>([&](auto cb) { PlatformImpersonationApi::instance().start(9, 3, "Ticket 42", &receiver, cb); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->success);
    EXPECT_EQ(r->error, QStringLiteral("Erreur serveur (HTTP 422)"));
    EXPECT_EQ(api().userType, QStringLiteral("platform_user"));
    EXPECT_TRUE(api().hasPermission("sales.view"));
}

} // namespace
