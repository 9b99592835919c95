// The customer-portal client: its own cookie, kept apart from the employee's
// session in both directions, and its reads.
#include "sales_api_fixture.h"

#include "services/api/sales_api.h"

class PortalTest : public SalesApiTest {
protected:
    // An id of 0 stands for no enterprise chosen, and the key is then left out of the body. The
    // call is asynchronous; awaitResult turns its callback into a value that can be returned.
    PortalLoginResult login(qint64 enterpriseId = 0) {
        return awaitResult<PortalLoginResult>([&](auto cb) {
                   PortalApi::portalLogin("ana@example.com", enterpriseId, "pw", &receiver, cb);
               })
            .value();
    }
    PortalOrdersResult orders() {
        return awaitResult<PortalOrdersResult>([&](auto cb) { PortalApi::fetchPortalOrdersWithError(&receiver, cb); })
            .value();
    }
    // An empty argument means no Set-Cookie header at all, not one with an empty value. The
    // loyalty points are sent as text.
    void scriptLogin(const QByteArray& setCookie) {
        FakeResponse answer = FakeResponse::json(jsonObject(R"({"success":true,"logged_in":true,
            "data":{"first_name":"Ana","last_name":"Lima","enterprise_name":"Boulangerie","loyalty_points":"120"}})"));
        if (!setCookie.isEmpty()) answer.withHeader("Set-Cookie", setCookie);
        backend.on("POST", "/api/portal-auth.php", answer);
    }
    // The total comes as text here, which the client has to read as a number.
    void scriptOrders() {
        backend.on("GET", "/api/portal-orders.php",
                   FakeResponse::json(jsonObject(R"({"success":true,"currency_symbol":"TL",
                       "data":{"items":[{"id":1,"status":"ready"}],"total":"1"}})")));
    }
};

TEST_F(PortalTest, SignInSendsItsBodyWithoutTheEmployeeCookie) {
    // The employee signs in first, so that there is a cookie which could wrongly go along with the
    // portal's request.
    signedIn();
    scriptLogin("PHPSESSID=abc; path=/; HttpOnly");
    const PortalLoginResult none = login(0);
    EXPECT_TRUE(none.success);
    EXPECT_TRUE(none.loggedIn);
    EXPECT_EQ(none.data->value("enterprise_name").toString(), "Boulangerie");
    RecordedRequest rec = backend.last();
    // The whole body is compared, so an enterprise_id of 0 would fail here.
    EXPECT_EQ(rec.json(), jsonObject(R"({"action":"login","email":"ana@example.com","password":"pw"})"));
    // Sixteen characters are exactly "application/json", so a charset after it does not matter.
    EXPECT_EQ(rec.header("content-type").left(16), "application/json");
    EXPECT_EQ(rec.header("accept"), "application/json");
    EXPECT_TRUE(rec.header("cookie").isEmpty()); // no portal cookie yet, and never the employee's

    login(12);
    rec = backend.last();
    // With a real id the key is present, and as a number, not as text.
    EXPECT_EQ(rec.json().value("enterprise_id"), QJsonValue(12));
    EXPECT_EQ(rec.header("cookie"), "PHPSESSID=abc"); // the portal's own, captured by the first sign-in
}

TEST_F(PortalTest, CookiesNeverCross) {
    // The two sessions share one cookie name, so only their values, tenant1 and portal9, show
    // which was sent or stored.
    signedIn(QStringLiteral("PHPSESSID=tenant1"));
    scriptLogin("phpsessid=portal9; path=/");
    scriptOrders();
    backend.on("GET", "/api/sales.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{}})")));
    ASSERT_TRUE(login().success);
    // The name was sent in lower case and is stored in capitals; the attributes after the
    // semicolon are gone.
    EXPECT_EQ(storedSecret(SecureSessionStorage::portalCookieKey), QString("PHPSESSID=portal9"));

    orders();
    EXPECT_EQ(backend.last().path, "/api/portal-orders.php");
    EXPECT_EQ(backend.last().header("cookie"), "PHPSESSID=portal9");

    // An employee call right after a portal call: it must go back to tenant1, although portal9 was
    // the last cookie used.
    awaitResult<std::optional<SalesListResult>>(
        [&](auto cb) { SalesApi::fetchSalesList({}, 1, false, &receiver, cb); });
    EXPECT_EQ(backend.last().path, "/api/sales.php");
    EXPECT_EQ(backend.last().header("cookie"), "PHPSESSID=tenant1");
    // The portal's cookie did not replace the employee's session.
    EXPECT_EQ(storedSecret(SecureSessionStorage::apiCookieKey), QString("PHPSESSID=tenant1"));
}

TEST_F(PortalTest, CookieCapture) {
    struct Case {
        const char* name;
        QByteArray setCookie;
        std::optional<QString> stored;
    };
    // The order matters: the first case stores the session, and the next two show that it is still
    // there after an answer which brings none. Run alone, they would have nothing to keep.
    const Case cases[] = {
        {"session cookie with attributes", "PHPSESSID=abc; path=/; HttpOnly", QString("PHPSESSID=abc")},
        // Only the session cookie by its name is a session: another cookie never replaces it.
        {"other cookies only keep the held session", "lang=fr; path=/", QString("PHPSESSID=abc")},
        {"no Set-Cookie keeps the held one", "", QString("PHPSESSID=abc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptLogin(c.setCookie);
        // The result is not looked at, since the cases differ only in what ends up in the store.
        login();
        EXPECT_EQ(storedSecret(SecureSessionStorage::portalCookieKey), c.stored);
    }
    // A failed sign-in that sets a cookie still replaces the held one.
    backend.on("POST", "/api/portal-auth.php",
               FakeResponse::json(jsonObject(R"({"success":false,"error":"Mot de passe incorrect"})"))
                   .withHeader("Set-Cookie", "PHPSESSID=fresh"));
    const PortalLoginResult refused = login();
    EXPECT_FALSE(refused.success);
    EXPECT_EQ(refused.error, QString("Mot de passe incorrect"));
    // The cookie is taken from the answer whatever its JSON says, so the refusal has replaced abc
    // with fresh.
    EXPECT_EQ(storedSecret(SecureSessionStorage::portalCookieKey), QString("PHPSESSID=fresh"));
}

TEST_F(PortalTest, SignInAnswers) {
    backend.on("POST", "/api/portal-auth.php",
               FakeResponse::json(jsonObject(R"({"success":false,"requires_enterprise_id":1,"error":"Choisissez"})")));
    const PortalLoginResult ask = login();
    EXPECT_FALSE(ask.success);
    // The flag comes as the number 1 and still counts as true.
    EXPECT_TRUE(ask.requiresEnterpriseId); // flags are read tolerantly
    EXPECT_FALSE(ask.data.has_value());

    backend.on("POST", "/api/portal-auth.php", FakeResponse::json(jsonObject(R"({"success":"true","data":{}})")));
    // The text "true" would pass a tolerant reading, but for success it has to fail.
    EXPECT_FALSE(login().success); // success itself stays the JSON value true

    // An HTML page with status 502 cannot be read as an answer: every flag stays false and the
    // client gives its own network error text.
    backend.on("POST", "/api/portal-auth.php", FakeResponse::raw("<html>oops</html>", "text/html", 502));
    const PortalLoginResult broken = login();
    EXPECT_FALSE(broken.success || broken.loggedIn || broken.requiresEnterpriseId);
    EXPECT_EQ(broken.error, QString("Erreur réseau"));
}

TEST_F(PortalTest, MeResumesAStoredSessionAndFollowsARenewal) {
    // Without a portal cookie nothing is sent.
    const auto anonymous = awaitResult<PortalMeResult>([&](auto cb) { PortalApi::portalMe(&receiver, cb); });
    EXPECT_FALSE(anonymous->loggedIn);
    // Having no session is an ordinary state, so it is reported as not logged in and without an
    // error.
    EXPECT_FALSE(anonymous->error.has_value());
    EXPECT_EQ(backend.requests().size(), 0);

    // A session kept from an earlier run is read from the store and renewed.
    storeSecret(SecureSessionStorage::portalCookieKey, "PHPSESSID=old");
    // Drops what the client holds in memory; without it the cookie just written to the store might
    // not be noticed.
    PortalApi::resetForTesting();
    backend.on("GET", "/api/portal-auth.php",
               FakeResponse::json(jsonObject(R"({"logged_in":true,"data":{"first_name":"Ana"}})"))
                   .withHeader("Set-Cookie", "PHPSESSID=renewed; path=/"));
    const auto me = awaitResult<PortalMeResult>([&](auto cb) { PortalApi::portalMe(&receiver, cb); });
    EXPECT_TRUE(me->loggedIn);
    EXPECT_EQ(me->data->value("first_name").toString(), "Ana");
    // The request goes out with the old cookie, and its answer brings the new one, which is
    // stored.
    EXPECT_EQ(backend.last().header("cookie"), "PHPSESSID=old");
    EXPECT_EQ(storedSecret(SecureSessionStorage::portalCookieKey), QString("PHPSESSID=renewed"));
    // A second call shows that the renewed cookie is used for sending too, not only written to the
    // store.
    orders();
    EXPECT_EQ(backend.last().header("cookie"), "PHPSESSID=renewed");
}

TEST_F(PortalTest, PortalSignOut) {
    // Without a portal session: nothing sent, nothing stored.
    bool done = false;
    // The lambda holds a reference to the local flag, so the test waits for it before going on.
    // The callback must come even when there is nothing to sign out from.
    PortalApi::portalLogout(&receiver, [&done] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 8000));
    EXPECT_EQ(backend.requests().size(), 0);
    EXPECT_FALSE(storedSecret(SecureSessionStorage::portalCookieKey).has_value());

    scriptLogin("PHPSESSID=abc");
    login();
    // The server fails with an empty body, which must not keep the local session alive.
    backend.on("POST", "/api/portal-auth.php", FakeResponse::raw("", "text/plain", 500));
    // Cleared again, or the wait below would end at once on the first call's result.
    done = false;
    PortalApi::portalLogout(&receiver, [&done] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 8000));
    EXPECT_EQ(backend.last().json(), jsonObject(R"({"action":"logout"})"));
    EXPECT_EQ(backend.last().header("cookie"), "PHPSESSID=abc");
    EXPECT_FALSE(storedSecret(SecureSessionStorage::portalCookieKey).has_value()); // erased despite the failure
    // With the cookie erased, a read ends with the client's fixed text.
    EXPECT_EQ(orders().error, QString("Session portail expirée"));
}

TEST_F(PortalTest, EmployeeSignOutEndsThePortalSession) {
    // Both sessions are open here; signing out the employee has to close the portal's as well.
    signedIn();
    scriptLogin("PHPSESSID=abc");
    scriptOrders();
    ASSERT_TRUE(login().success);
    bool done = false;
    ApiService::instance().logout(&receiver, [&done] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 8000));
    EXPECT_FALSE(storedSecret(SecureSessionStorage::portalCookieKey).has_value());

    // Forgets the sign-in and sign-out requests, so the count of zero below covers the read alone.
    backend.clearRequests();
    const PortalOrdersResult after = orders();
    EXPECT_EQ(after.error, QString("Session portail expirée"));
    EXPECT_EQ(backend.requests().size(), 0);
}

TEST_F(PortalTest, OrderReads) {
    // No portal session: the fixed text and no request.
    const PortalOrdersResult expired = orders();
    EXPECT_EQ(expired.error, QString("Session portail expirée"));
    EXPECT_EQ(expired.currencySymbol, "€");
    EXPECT_EQ(backend.requests().size(), 0);

    // Puts a session in the store directly, with no sign-in, so the reads below have a cookie to
    // send.
    storeSecret(SecureSessionStorage::portalCookieKey, "PHPSESSID=abc");
    PortalApi::resetForTesting(); // as after a restart: the store is read again
    struct Case {
        const char* name;
        const char* answer;
        std::optional<QString> error;
        qsizetype items;
        qint64 total;
        QString currency;
    };
    // A missing list reads as empty, and a total may be text or a decimal: "12" gives 12 and 3.0
    // gives 3. Entries that are not objects spoil the whole answer and give the network error. A
    // refusal has the euro even when it sends TL, because only a successful answer's symbol is
    // used.
    const Case cases[] = {
        {"realistic page", R"({"success":true,"currency_symbol":"TL","data":{"items":[{"id":1},{"id":2}],"total":"12"}})",
         std::nullopt, 2, 12, "TL"},
        {"total as text, empty list", R"({"success":true,"data":{"items":[],"total":"3"}})", std::nullopt, 0, 3, "€"},
        {"total as a decimal", R"({"success":true,"data":{"total":3.0}})", std::nullopt, 0, 3, "€"},
        {"refused without text", R"({"success":false})", QString("Erreur"), 0, 0, "€"},
        {"refused with text", R"({"success":false,"error":"Session expirée","currency_symbol":"TL"})",
         QString("Session expirée"), 0, 0, "€"},
        {"items not objects", R"({"success":true,"data":{"items":[1,2]}})", QString("Erreur réseau"), 0, 0, "€"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/portal-orders.php", FakeResponse::json(jsonObject(c.answer)));
        const PortalOrdersResult r = orders();
        EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(r.items.size(), c.items);
        EXPECT_EQ(r.total, c.total);
        EXPECT_EQ(r.currencySymbol, c.currency);
        // The test gives no page, so the client must ask for the first one by itself.
        EXPECT_EQ(backend.last().queryValue("page"), "1");
    }

    // Here data is a list where an object is expected: the detail then has neither an order nor an
    // error, so a caller must be ready for both to be missing.
    backend.on("GET", "/api/portal-orders.php", FakeResponse::json(jsonObject(R"({"success":true,"data":[1]})")));
    auto detail =
        awaitResult<PortalOrderDetailResult>([&](auto cb) { PortalApi::fetchPortalOrderDetail(5, &receiver, cb); });
    // The id is the whole query; the detail uses the same path as the list and is told apart by
    // this key.
    EXPECT_EQ(backend.last().query.query(), "id=5");
    EXPECT_FALSE(detail->order.has_value());
    EXPECT_FALSE(detail->error.has_value());
    backend.on("GET", "/api/portal-orders.php",
               FakeResponse::json(jsonObject(R"({"success":true,"currency_symbol":"$","data":{"id":5,"lines":[]}})")));
    detail = awaitResult<PortalOrderDetailResult>([&](auto cb) { PortalApi::fetchPortalOrderDetail(5, &receiver, cb); });
    EXPECT_EQ(detail->order->value("id").toInt(), 5);
    EXPECT_EQ(detail->currencySymbol, "$");
}

TEST_F(PortalTest, AnotherIdentityDoesNotInheritThePortalSession) {
    storeSecret(SecureSessionStorage::portalCookieKey, "PHPSESSID=previous");
    ApiService::instance().applyLoginIdentity(QString("employee"));
    // The erasure may finish after applyLoginIdentity has returned, so the store is polled. Asking
    // portalMe earlier could still find the previous session.
    ASSERT_TRUE(QTest::qWaitFor([] { return !storedSecret(SecureSessionStorage::portalCookieKey).has_value(); }, 8000));
    const auto me = awaitResult<PortalMeResult>([&](auto cb) { PortalApi::portalMe(&receiver, cb); });
    EXPECT_FALSE(me->loggedIn);
    // Nothing was sent, so the previous person's cookie never reached the server under the new
    // identity.
    EXPECT_EQ(backend.requests().size(), 0);
}
