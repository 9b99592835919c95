// The request patterns on the wire: what each sends, and what each makes of
// every kind of answer.
#include "api_fixture.h"

#include <QJsonArray>
#include <QTcpServer>

namespace {
// Result type for the read patterns. A pattern fills error when it fails, while parseRec sets n
// and parsed, so parsed is the mark of success.
struct Rec {
    qint64 n = 0;
    bool parsed = false; // a refusal without error text leaves error none too
    std::optional<QString> error;
};

// Runs on the decoded answer. Without "data" n is 0, which the table shows as "ok:0"; a list under
// "data" makes ApiRead::data throw, and the pattern turns that into its own failure text.
Rec parseRec(const QJsonObject& answer) { return {parseInt(ApiRead::data(answer).value("n")), true, std::nullopt}; }

// Each value names one pattern together with its options. Failure messages print it as a number
// counted from 0, so envelope shows as 0.
enum class P { envelope, strict, signInPage, shortExc, noObject, shortFetch, shortFallback, nullable, action, actionData, envelopeWrite, resource };

QString outcome(const std::optional<QString>& error, bool ok, qint64 n) {
    if (ok) return QStringLiteral("ok:%1").arg(n);
    return error.value_or(QStringLiteral("<none>"));
}

// Runs one pattern against /api/t.php and describes its result.
QString run(P p, QObject* receiver) {
    // Reads share one GET and writes one POST to the same endpoint, so a single fake answer
    // registered for both methods serves every pattern.
    ApiService& api = ApiService::instance();
    const ApiCall get = ApiCall::get("t");
    const ApiCall post = ApiCall::post("t", {{"a", 1}});
    // The starter receives the callback and begins the call. An empty result from awaitResult
    // means the callback did not come, which is reported apart from a failure that did call back.
    auto viaRec = [&](auto start) {
        const auto r = awaitResult<Rec>(start);
        return r ? outcome(r->error, r->parsed, r->n) : QStringLiteral("<no callback>");
    };
    // n comes from the optional data, so "ok:0" can mean a success that carried no data as well as
    // an n of 0.
    auto viaAction = [&](auto start) {
        const auto r = awaitResult<ApiActionResult>(start);
        return r ? outcome(r->error, r->success, r->data ? r->data->value("n").toInt() : 0)
                 : QStringLiteral("<no callback>");
    };
    switch (p) {
    case P::envelope: return viaRec([&](auto cb) { api.envelopeFetch<Rec>(get, parseRec, receiver, cb); });
    case P::strict:
        return viaRec([&](auto cb) { api.envelopeFetch<Rec>(get, parseRec, receiver, cb, EnvelopeVariant::strictRead); });
    case P::signInPage:
        return viaRec([&](auto cb) {
            api.envelopeFetch<Rec>(get, parseRec, receiver, cb, EnvelopeVariant::strictRead | EnvelopeVariant::signInPageText);
        });
    case P::shortExc:
        return viaRec(
            [&](auto cb) { api.envelopeFetch<Rec>(get, parseRec, receiver, cb, EnvelopeVariant::shortExceptionText); });
    case P::noObject:
        return viaRec([&](auto cb) { api.envelopeFetch<Rec>(get, parseRec, receiver, cb, EnvelopeVariant::noObjectTest); });
    case P::shortFetch: return viaRec([&](auto cb) { api.shortFetch<Rec>(get, parseRec, receiver, cb); });
    case P::shortFallback:
        return viaRec([&](auto cb) { api.shortFetch<Rec>(get, parseRec, receiver, cb, ApiTexts::genericError()); });
    case P::resource: return viaRec([&](auto cb) { api.resourceCall<Rec>(get, parseRec, receiver, cb); });
    case P::nullable: {
        const auto r = awaitResult<std::optional<QJsonObject>>([&](auto cb) {
            api.nullableFetch<QJsonObject>(get, [](const QJsonObject& a) { return ApiRead::dataOrNone(a); }, receiver, cb);
        });
        if (!r) return QStringLiteral("<no callback>");
        return *r ? QStringLiteral("ok:%1").arg((*r)->value("n").toInt()) : QStringLiteral("<none>");
    }
    case P::action: return viaAction([&](auto cb) { api.actionWrite(post, receiver, cb, {.successMessage = "Fait"}); });
    case P::actionData:
        return viaAction([&](auto cb) { api.actionWrite(post, receiver, cb, {.data = ActionData::dataObject}); });
    case P::envelopeWrite: return viaAction([&](auto cb) { api.envelopeWrite(post, receiver, cb); });
    }
    // Every enumerator returns inside the switch; this gives the function a value on the path
    // after it.
    return {};
}

const QByteArray kJson = "application/json; charset=utf-8";
const QByteArray kHtml = "text/html";
} // namespace

class ApiPatternsTest : public ApiFixture {};

TEST_F(ApiPatternsTest, EveryFixedTextWithTheAnswerThatCausesIt) {
    // One server answer and the texts it must produce. A row lists just the patterns worth
    // checking for that answer, so a pattern missing from it is not tested there.
    struct Case {
        int status;
        QByteArray body;
        QByteArray type;
        std::vector<std::pair<P, QString>> expect;
    };
    // The same answer fails at different stages. For HTML with status 500, envelope names the
    // status while strict says "Réponse invalide" whatever the status is. With status 200,
    // envelope says that too, but noObject goes on to the decoder and ends with the connection
    // text. JSON cut short passes the first look and fails in decoding, hence the connection texts
    // there as well.
    const Case cases[] = {
        {200, R"({"success":true,"data":{"n":5}})", kJson,
         {{P::envelope, "ok:5"}, {P::strict, "ok:5"}, {P::shortFetch, "ok:5"}, {P::resource, "ok:5"},
          {P::nullable, "ok:5"}, {P::action, "ok:0"}, {P::actionData, "ok:5"}, {P::envelopeWrite, "ok:5"}}},
        {200, "\n\n  {\"success\":true,\"data\":{\"n\":2}}  \n", kJson, {{P::envelope, "ok:2"}}},
        {200, R"({"success":true})", kJson,
         {{P::envelope, "ok:0"}, {P::shortFetch, "ok:0"}, {P::nullable, "<none>"}, {P::envelopeWrite, "ok:0"}}},
        {500, R"({"success":false,"error":"Stock insuffisant"})", kJson,
         {{P::envelope, "Stock insuffisant"}, {P::strict, "Stock insuffisant"}, {P::shortFetch, "Stock insuffisant"},
          {P::resource, "Stock insuffisant"}, {P::nullable, "<none>"}, {P::action, "Stock insuffisant"},
          {P::envelopeWrite, "Stock insuffisant"}}},
        {200, R"({"success":"true","error":null})", kJson,
         {{P::envelope, "Erreur serveur"}, {P::shortFetch, "<none>"}, {P::shortFallback, "Erreur"},
          {P::resource, "<none>"}, {P::nullable, "<none>"}, {P::action, "<none>"}}},
        {200, R"({"success":1,"error":42})", kJson, {{P::envelope, "42"}, {P::shortFetch, "42"}}},
        {200, "<html><body>Connexion</body></html>", kHtml,
         {{P::envelope, "Réponse invalide"}, {P::strict, "Réponse invalide"}, {P::signInPage, "Session invalide. Reconnectez-vous."},
          {P::noObject, "Connexion impossible. Vérifiez le serveur."},
          {P::shortFetch, "Erreur réseau"}, {P::resource, "Connexion impossible."}, {P::nullable, "<none>"},
          {P::action, "Erreur réseau"}, {P::envelopeWrite, "Réponse serveur invalide"}}},
        {500, "<html>Internal error</html>", kHtml,
         {{P::envelope, "Erreur serveur (500)"}, {P::strict, "Réponse invalide"}, {P::shortExc, "Erreur serveur (500)"},
          {P::envelopeWrite, "Erreur serveur (500)"}}},
        {404, "Not found", "text/plain",
         {{P::envelope, "Erreur serveur (404)"}, {P::strict, "Réponse invalide"}, {P::signInPage, "Réponse invalide"}}},
        {200, "Veuillez vous identifier : /connexion.php", "text/plain", {{P::signInPage, "Session invalide. Reconnectez-vous."}}},
        {200, "", kJson,
         {{P::envelope, "Réponse invalide"}, {P::shortFetch, "Erreur réseau"}, {P::envelopeWrite, "Réponse vide du serveur (200)"},
          {P::action, "Erreur réseau"}}},
        {503, "", kJson, {{P::envelope, "Erreur serveur (503)"}, {P::envelopeWrite, "Réponse vide du serveur (503)"}}},
        {200, "{\"success\":true,", kJson,
         {{P::envelope, "Connexion impossible. Vérifiez le serveur."}, {P::strict, "Connexion impossible."},
          {P::shortFetch, "Erreur réseau"}, {P::resource, "Connexion impossible."}, {P::envelopeWrite, "Erreur réseau"},
          {P::nullable, "<none>"}}},
        // A payload of the wrong shape is a failure of the reading, never a crash.
        {200, R"({"success":true,"data":[1,2]})", kJson,
         {{P::envelope, "Connexion impossible. Vérifiez le serveur."}, {P::strict, "Connexion impossible."},
          {P::shortFetch, "Erreur réseau"}, {P::resource, "Connexion impossible."}, {P::nullable, "<none>"},
          {P::actionData, "Erreur réseau"}, {P::envelopeWrite, "ok:0"}}},
    };
    // Without a session most patterns would stop before sending, and every row would show the
    // expired-session text instead of its own.
    withStoredCookie();
    for (const auto& c : cases) {
        // Each round replaces the answer of the one before. The "*" is needed because the reads
        // use GET and the writes use POST.
        backend.on("*", "/api/t.php", FakeResponse::raw(c.body, c.type, c.status));
        for (const auto& [pattern, expected] : c.expect)
            EXPECT_EQ(run(pattern, &receiver), expected)
                << "pattern " << int(pattern) << ", status " << c.status << ", body " << c.body.constData();
    }
}

// The session test comes before any sending. The texts differ between patterns, down to the full
// stop after "Session expirée", so each is compared exactly.
TEST_F(ApiPatternsTest, WithoutSessionNothingIsSent) {
    const std::pair<P, QString> cases[] = {
        {P::envelope, "Session expirée. Reconnectez-vous."}, {P::strict, "Session expirée. Reconnectez-vous."},
        {P::shortFetch, "Session expirée"},                  {P::resource, "Session expirée."},
        {P::nullable, "<none>"},                             {P::action, "Session expirée"},
        {P::envelopeWrite, "Session expirée"},
    };
    // The backend would answer with success, so a request that slipped out would show up as "ok:0"
    // and not as some other failure.
    backend.on("*", "/api/t.php", FakeResponse::json(QJsonObject{{"success", true}}));
    for (const auto& [pattern, expected] : cases) EXPECT_EQ(run(pattern, &receiver), expected) << int(pattern);
    // A cookie held as the empty text is no session either.
    storeSecret(SecureSessionStorage::apiCookieKey, QString());
    // The client has already looked for a cookie, so it must start over to read the one just
    // stored.
    restartClient();
    EXPECT_EQ(run(P::envelope, &receiver), "Session expirée. Reconnectez-vous.");
    // Covers the table and the empty cookie together, as no request has been expected up to here.
    EXPECT_EQ(backend.requests().size(), 0);

    // The variants without a session test do send, without a cookie.
    auto quiet = awaitResult<std::optional<QJsonObject>>([&](auto cb) {
        api().nullableFetch<QJsonObject>(ApiCall::get("t"), [](const QJsonObject& a) { return ApiRead::data(a); },
                                         &receiver, cb, NullableVariant::quiet);
    });
    // The first test is for the callback, the second for the value it delivered.
    ASSERT_TRUE(quiet && *quiet);
    auto write = awaitResult<ApiActionResult>(
        [&](auto cb) { api().actionWrite(ApiCall::post("t", {}), &receiver, cb, {.sessionTest = false}); });
    EXPECT_TRUE(write->success);
    // Must stop the test if it fails: with an empty list the loop below would pass without
    // checking anything.
    ASSERT_EQ(backend.requests().size(), 2);
    for (const auto& r : backend.requests()) EXPECT_TRUE(r.header("cookie").isEmpty());
}

TEST_F(ApiPatternsTest, QuietReadDropsErrorStatusesBeforeDecoding) {
    // The body is a complete success with data, so the status 500 is the one thing that can make a
    // read fail.
    backend.on("GET", "/api/t.php", FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"n", 1}}}}, 500));
    auto get = [&](NullableVariant v) {
        return awaitResult<std::optional<QJsonObject>>([&](auto cb) {
            api().nullableFetch<QJsonObject>(ApiCall::get("t"), [](const QJsonObject& a) { return ApiRead::data(a); },
                                             &receiver, cb, v);
        });
    };
    // Runs before a cookie is stored, since the quiet variant needs none; the standard one below
    // would otherwise fail for lack of a session and prove nothing about the status.
    EXPECT_FALSE(get(NullableVariant::quiet)->has_value());
    withStoredCookie();
    restartClient();
    EXPECT_TRUE(get(NullableVariant::standard)->has_value()); // without the status test the JSON counts
}

TEST_F(ApiPatternsTest, RequestsCarryExactlyTheirHeadersQueryAndBody) {
    withStoredCookie("PHPSESSID=abc");
    // Puts a remember token in the store so that the checks for an absent x-corvanta-remember
    // header mean something; with no token held they would pass trivially.
    storeSecret(SecureSessionStorage::apiRememberTokenKey, "rt-never-here");
    // Cookies the server sets on ordinary answers are neither kept nor sent back.
    backend.on("*", "/api/t.php", FakeResponse::json(QJsonObject{{"success", true}}).withHeader("Set-Cookie", "tracker=1"));
    // Waits for the answer, so the request is on record when backend.last() is read. The result
    // itself does not matter here.
    auto action = [&](const ApiCall& call) {
        return awaitResult<ApiActionResult>([&](auto cb) { api().actionWrite(call, &receiver, cb); });
    };

    ASSERT_TRUE(awaitResult<Rec>([&](auto cb) {
        api().envelopeFetch<Rec>(ApiCall::get("t", ApiQuery().add("search", "a+b c").add("page", 2)), parseRec, &receiver, cb);
    }));
    // A copy, to be examined while later calls add to the record; it is assigned afresh after each
    // call whose details are checked.
    RecordedRequest r = backend.last();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/api/t.php");
    // Compared in encoded form, because decoding would hide whether the plus was sent as %2B and
    // the blank as "+".
    EXPECT_EQ(r.query.query(QUrl::FullyEncoded), "search=a%2Bb+c&page=2");
    EXPECT_EQ(r.header("cookie"), "PHPSESSID=abc");
    EXPECT_EQ(r.header("accept"), "application/json");
    EXPECT_TRUE(r.header("content-type").isEmpty());
    EXPECT_TRUE(r.header("x-corvanta-remember").isEmpty());
    EXPECT_EQ(r.header("accept-language"), "*"); // not the system's languages

    action(ApiCall::post("t", {{"name", "Café"}, {"id", 7}, {"active", 1}}));
    r = backend.last();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.header("content-type"), "application/json; charset=utf-8");
    // A write sends no Accept unless asked to; the call with headers(true, true) further down is
    // the one that does.
    EXPECT_TRUE(r.header("accept").isEmpty());
    EXPECT_EQ(r.json(), (QJsonObject{{"name", "Café"}, {"id", 7}, {"active", 1}}));
    EXPECT_TRUE(r.body.contains("Caf\xc3\xa9")); // UTF-8 on the wire

    action(ApiCall::put("t", {{"id", 7}}));
    EXPECT_EQ(backend.last().method, "PUT");

    // Here the id travels in the query and the body stays empty, whereas delWithBody sends its
    // values as JSON and therefore needs a content type.
    action(ApiCall::del("t", {{"id", "7"}}));
    r = backend.last();
    EXPECT_EQ(r.method, "DELETE");
    EXPECT_EQ(r.queryValue("id"), "7");
    EXPECT_EQ(r.header("accept"), "application/json");
    EXPECT_TRUE(r.body.isEmpty());

    action(ApiCall::delWithBody("t", {{"ids", QJsonArray{1, 2}}}));
    r = backend.last();
    EXPECT_EQ(r.method, "DELETE");
    EXPECT_EQ(r.json().value("ids").toArray().size(), 2);
    EXPECT_EQ(r.header("content-type"), "application/json; charset=utf-8");

    action(ApiCall::post("t", {}).headers(true, true));
    EXPECT_EQ(backend.last().header("accept"), "application/json");
    // Looks back over all requests of this test. By then the server has set tracker=1 several
    // times, and the exact comparison fails if it was added to the session cookie.
    for (const auto& req : backend.requests()) {
        EXPECT_EQ(req.header("cookie"), "PHPSESSID=abc");
        EXPECT_TRUE(req.header("x-corvanta-remember").isEmpty());
    }
}

TEST_F(ApiPatternsTest, AnswersAreReadInTheirCharacterSet) {
    withStoredCookie();
    // 0xE9 is é in Latin-1 but not valid UTF-8 on its own, so the name comes out right only if the
    // declared character set is used. It is appended as a char to keep it a single byte.
    const QByteArray latin1Json = QByteArray("{\"success\":true,\"data\":{\"name\":\"Caf") + char(0xE9) + "\"}}";
    auto name = [&] {
        auto r = awaitResult<FetchResult<QString>>([&](auto cb) {
            api().envelopeFetch<FetchResult<QString>>(
                ApiCall::get("t"), [](const QJsonObject& a) { return ApiRead::textOr(ApiRead::data(a), "name"); },
                &receiver, cb);
        });
        // Any failure becomes "<err>", which cannot be mistaken for the expected name.
        return r && r->data ? *r->data : QString("<err>");
    };
    backend.on("GET", "/api/t.php", FakeResponse::raw(latin1Json, "application/json; charset=ISO-8859-1"));
    EXPECT_EQ(name(), QString::fromUtf8("Café"));
    // The same name as two UTF-8 bytes: JSON that declares no character set is read as UTF-8.
    backend.on("GET", "/api/t.php", FakeResponse::raw(QByteArray("{\"success\":true,\"data\":{\"name\":\"Caf\xc3\xa9\"}}"),
                                                      "application/json"));
    EXPECT_EQ(name(), QString::fromUtf8("Café"));
    // Without a character set, a non-JSON answer is Latin-1.
    backend.on("GET", "/api/t.php", FakeResponse::raw(latin1Json, "text/plain"));
    EXPECT_EQ(name(), QString::fromUtf8("Café"));
}

TEST_F(ApiPatternsTest, TransportFailuresGiveTheFixedTexts) {
    // Listening on port 0 makes the system pick a free port. Closing it again leaves an address
    // that refuses connections at once, so the test need not wait for a timeout.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close(); // nothing listens there any more
    useBase(QStringLiteral("http://127.0.0.1:%1").arg(port));
    // The cookie is required even though nobody answers; without it the patterns would report an
    // expired session before trying to connect.
    withStoredCookie();
    EXPECT_EQ(run(P::envelope, &receiver), "Connexion impossible. Vérifiez le serveur.");
    EXPECT_EQ(run(P::strict, &receiver), "Connexion impossible.");
    EXPECT_EQ(run(P::shortFetch, &receiver), "Erreur réseau");
    EXPECT_EQ(run(P::resource, &receiver), "Connexion impossible.");
    EXPECT_EQ(run(P::nullable, &receiver), "<none>");
    EXPECT_EQ(run(P::action, &receiver), "Erreur réseau");
    EXPECT_EQ(run(P::envelopeWrite, &receiver), "Erreur réseau");
    auto bytes = awaitResult<std::optional<QByteArray>>([&](auto cb) {
        api().fetchAuthenticatedBytes(ApiService::endpointUrl("doc"), &receiver, cb);
    });
    // The callback must come even on failure; only the bytes inside it are missing.
    ASSERT_TRUE(bytes);
    EXPECT_FALSE(bytes->has_value());
}

// Callbacks are tied to the life of their receiver. Both lambdas write to calls, so a call after
// the delete would be counted here; in a real screen it would touch freed memory.
TEST_F(ApiPatternsTest, ADestroyedReceiverIsNeverCalledBack) {
    withStoredCookie();
    backend.on("GET", "/api/t.php", FakeResponse::json(QJsonObject{{"success", true}}));
    backend.on("POST", "/api/t.php", FakeResponse::json(QJsonObject{{"success", true}}));
    int calls = 0;
    // Held by a plain pointer because the test itself destroys it while the requests are under
    // way.
    auto* screen = new QObject;
    api().envelopeFetch<Rec>(ApiCall::get("t"), parseRec, screen, std::function<void(Rec)>([&](Rec) { ++calls; }));
    api().actionWrite(ApiCall::post("t", {}), screen, [&](ApiActionResult) { ++calls; });
    // Nothing is ever delivered synchronously, so the screen is gone before any answer.
    delete screen;
    // The wait runs the event loop, which is what lets the requests leave. Both still reach the
    // server: losing the receiver stops the callback, not the request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requests().size() == 2; }, 5000));
    // Both answers were written when their requests arrived; a later request's
    // answer comes after them, so once it is in they have been handled.
    bool called = false;
    api().envelopeFetch<Rec>(ApiCall::get("t"), parseRec, &receiver, std::function<void(Rec)>([&](Rec) { called = true; }));
    // Checked before the event loop runs again, which shows that delivery waits for it.
    EXPECT_FALSE(called);
    EXPECT_TRUE(QTest::qWaitFor([&] { return called; }, 5000));
    // Leaves a little more time for a late callback before the count is taken.
    QTest::qWait(100);
    EXPECT_EQ(calls, 0);
}

// The cookie belongs to one origin, meaning scheme, host and port together. The second backend
// plays a foreign server that differs only in its port.
TEST_F(ApiPatternsTest, DocumentsAndRedirectsNeverLeakTheSession) {
    FakeBackend other;
    ASSERT_TRUE(other.start());
    withStoredCookie("PHPSESSID=secret");
    other.on("*", "/steal", FakeResponse::json(QJsonObject{{"success", true}}));
    backend.on("GET", "/api/t.php",
               FakeResponse::raw("", "text/plain", 302).withHeader("Location", other.baseUrl().toString().toUtf8() + "/steal"));
    backend.on("GET", "/doc.pdf", FakeResponse::raw("%PDF-1.4 data", "application/pdf"));
    other.on("GET", "/doc.pdf", FakeResponse::raw("%PDF-1.4 other", "application/pdf"));

    // A redirect to another origin is not followed, so nothing reaches it.
    EXPECT_EQ(run(P::envelope, &receiver), "Réponse invalide");
    // Gives a stray request time to arrive; counting at once could miss it.
    QTest::qWait(100);
    EXPECT_EQ(other.requests().size(), 0);

    auto fetch = [&](const QString& url) {
        return awaitResult<std::optional<QByteArray>>([&](auto cb) { api().fetchAuthenticatedBytes(url, &receiver, cb); });
    };
    auto mine = fetch(backend.baseUrl().toString() + "/doc.pdf");
    ASSERT_TRUE(mine && *mine);
    EXPECT_EQ(**mine, "%PDF-1.4 data");
    // Documents of the backend itself need the session, so here the cookie must be present.
    EXPECT_EQ(backend.last().header("cookie"), "PHPSESSID=secret");
    EXPECT_TRUE(backend.last().header("accept").isEmpty());

    // Same loopback address, another port: another server, so no cookie.
    auto theirs = fetch(other.baseUrl().toString() + "/doc.pdf");
    ASSERT_TRUE(theirs && *theirs);
    // Exactly one request: the document just fetched, and still none for /steal.
    EXPECT_EQ(other.requests().size(), 1);
    EXPECT_TRUE(other.last().header("cookie").isEmpty());

    // A body does arrive with the 404, but it is an error page and must not be handed over as the
    // document.
    backend.on("GET", "/missing.pdf", FakeResponse::raw("no", "text/plain", 404));
    auto missing = fetch(backend.baseUrl().toString() + "/missing.pdf");
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->has_value());
}

// Nothing is sent here: isBackendUrl is asked directly, against one base after another.
TEST_F(ApiPatternsTest, CookieGoesOnlyOverHttpsOrLoopback) {
    useBase("https://shop.example");
    EXPECT_TRUE(ApiService::isBackendUrl(QUrl("https://shop.example/api/x.php")));
    // The www form of the host counts as the same backend. Another scheme, another port, or a host
    // that merely begins with the backend's name does not.
    EXPECT_TRUE(ApiService::isBackendUrl(QUrl("https://www.shop.example/doc.pdf")));
    EXPECT_FALSE(ApiService::isBackendUrl(QUrl("http://shop.example/doc.pdf")));
    EXPECT_FALSE(ApiService::isBackendUrl(QUrl("https://shop.example:8443/doc.pdf")));
    EXPECT_FALSE(ApiService::isBackendUrl(QUrl("https://evil.example/doc.pdf")));
    EXPECT_FALSE(ApiService::isBackendUrl(QUrl("https://shop.example.evil.net/doc.pdf")));
    useBase("http://127.0.0.1:8080/");
    EXPECT_TRUE(ApiService::isBackendUrl(QUrl("http://127.0.0.1:8080/x")));
    // Being the configured base is not enough. Plain http is accepted for loopback, not for an
    // address in the local network, where the cookie would travel unencrypted.
    useBase("http://192.168.1.20");
    EXPECT_FALSE(ApiService::isBackendUrl(QUrl("http://192.168.1.20/x")));
}

// Clearing is reached by three routes: the direct call, taking on a login identity, and logout.
// Each must run the registered function exactly once, so the count goes 1, 2, 3.
TEST_F(ApiPatternsTest, TenantCachesAreClearedThroughTheRegistry) {
    int cleared = 0;
    // The function refers to a local variable, so it has to be unregistered before the test
    // returns; a later clearing would otherwise write to a variable that no longer exists.
    const int id = ApiService::registerTenantCacheClear([&] { ++cleared; });
    api().clearTenantCaches();
    EXPECT_EQ(cleared, 1);
    api().applyLoginIdentity(QString("employee"));
    EXPECT_EQ(cleared, 2);
    ASSERT_TRUE(awaitDone([&](auto cb) { api().logout(&receiver, cb); }));
    EXPECT_EQ(cleared, 3);
    ApiService::unregisterTenantCacheClear(id);
    // Clears once more after the removal: the count staying at 3 shows that the id took out the
    // right entry.
    api().clearTenantCaches();
    EXPECT_EQ(cleared, 3);
}
