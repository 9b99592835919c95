
/*
 * Checks the client side of the platform console's HTTP calls: how an answer body becomes either
 * JSON or one error text, how action bodies are built, and what goes over the wire. The first two
 * tests call the parser and the body builder directly, without a server. The rest run on a fixture
 * whose fake backend records each request, so a test signs in, sets a canned answer, makes one API
 * call, waits for its callback and then compares the recorded path, query, headers or body. The
 * sign-in has to come first, because a client without a session cookie reports an expired session
 * and sends no request.
 */
#include "platform_fixture.h"
#include "superadmin/services/platform_billing_api.h"
#include "superadmin/services/platform_communication_api.h"
#include "superadmin/services/platform_config_api.h"
#include "superadmin/services/platform_dashboard_api.h"
#include "superadmin/services/platform_enterprises_api.h"
#include "superadmin/services/platform_support_api.h"
#include "superadmin/services/platform_team_api.h"

namespace {

// One row of the parser table: the HTTP status and raw body go in, and the expected error text
// comes out. The name is printed when a row fails, since the rows share the same two checks.
struct ParseCase {
    const char* name;
    int status;
    QString body;
    std::optional<QString> error; // none: a success
};

TEST(PlatformTransport, ReadsEveryAnswerIntoDataOrOneFrenchText) {
    // Two forms of the byte order mark. The first is the single character U+FEFF; the second is
    // what its three UTF-8 bytes EF BB BF become when each byte is read as one Latin-1 character.
    const QString bom = QString(QChar(0xFEFF));
    const QString latinBom = QStringLiteral("\u00EF\u00BB\u00BF");
    const QString html = QStringLiteral("Erreur serveur (page HTML, HTTP 200). Déployez includes/platform_query_helpers.php sur app.corvanta.com.");
    // The body decides the outcome, not the status: true with a 500 is a success, while false with
    // a 200 is an error. Only a JSON true counts, so 1 and the string "true" both fail. The error
    // text comes from the "error" field; a lone "message" is not used and gives the generic text
    // with the status in it. Text around an object is skipped, which lets a PHP notice precede the
    // envelope.
    const QList<ParseCase> cases{
        {"blanks and marks", 502, QStringLiteral(" \n\t") + bom + bom + QStringLiteral("  "), QStringLiteral("Réponse vide (HTTP 502)")},
        {"latin-1 mark before the envelope", 200, latinBom + QStringLiteral(R"({"success":true,"data":{}})"), std::nullopt},
        {"unicode mark before the envelope", 200, bom + QStringLiteral(R"({"success":true})"), std::nullopt},
        {"notice before the object", 200, QStringLiteral(R"(Warning: x in y.php {"success":true,"data":{"a":1}} trailing)"), std::nullopt},
        {"array holding one object", 200, QStringLiteral(R"([{"success":true}])"), std::nullopt},
        {"doctype page", 200, QStringLiteral("<!DOCTYPE html><p>login</p>"), html},
        {"plain OK", 200, QStringLiteral("OK"), QStringLiteral("Réponse non JSON (HTTP 200)")},
        {"success 1 without error", 200, QStringLiteral(R"({"success":1})"), QStringLiteral("Erreur serveur (HTTP 200)")},
        {"success \"true\"", 200, QStringLiteral(R"({"success":"true","error":"Refusé"})"), QStringLiteral("Refusé")},
        {"false with only a message", 403, QStringLiteral(R"({"success":false,"message":"Pas ici"})"), QStringLiteral("Erreur serveur (HTTP 403)")},
        {"false with an error", 200, QStringLiteral(R"({"success":false,"error":"Plan inconnu"})"), QStringLiteral("Plan inconnu")},
        {"true with 500", 500, QStringLiteral(R"({"success":true})"), std::nullopt},
    };
    for (const ParseCase& c : cases) {
        const PlatformTransportResult r = PlatformApiClient::parseResponse(c.status, c.body);
        EXPECT_EQ(r.error, c.error) << c.name;
        // JSON and error exclude each other: a row that expects an error must have no JSON, and a
        // row that expects none must have it.
        EXPECT_EQ(r.json.has_value(), !c.error.has_value()) << c.name;
    }
    // The table only shows that the wrapped object is accepted. This reads a value out of it, so
    // cutting the object from between "x " and " y" must keep its nested data whole.
    EXPECT_EQ(PlatformApiClient::parseResponse(200, QStringLiteral(R"(x {"success":true,"data":{"a":1}} y)")).json->value("data")["a"].toInt(), 1);
}

TEST(PlatformTransport, ActionBodyKeepsTheActionAndTheCallersId) {
    PlatformActionArgs args;
    // The form fields below carry an action and an id of their own. The arguments win over both:
    // "update" replaces "delete" and 7 replaces 99, while the unrelated name passes through.
    // Otherwise a form field could turn an update into a delete of another record.
    args.id = QJsonValue(7);
    args.fields = {{"action", "delete"}, {"id", 99}, {"name", "Pro"}};
    EXPECT_EQ(platformActionBody("update", args), (QJsonObject{{"action", "update"}, {"id", 7}, {"name", "Pro"}}));
    // Without an id of the caller's, the form's own id is kept.
    EXPECT_EQ(platformActionBody("update", {std::nullopt, {{"id", 5}}}), (QJsonObject{{"action", "update"}, {"id", 5}}));
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class PlatformWire : public PlatformFixture {};

TEST_F(PlatformWire, SendsNothingWithoutACookie) {
    // No sign-in precedes this restart, so the client has no cookie to send.
    restartClient();
    auto r = awaitResult<PlatformRead<PlatformEnterprisesListResult>>(
        [&](auto cb) { PlatformEnterprisesApi::instance().fetchList({}, &receiver, cb); });
    ASSERT_TRUE(r);
    EXPECT_EQ(r->error, QStringLiteral("Session expirée. Reconnectez-vous."));
    // Reads and writes word the same condition differently: the read above also asks the user to
    // sign in again, the write gives the short text.
    auto w = awaitResult<ApiActionResult>([&](auto cb) { PlatformSubscriptionsApi::instance().postAction("cancel", {}, &receiver, cb); });
    EXPECT_EQ(w->error, QStringLiteral("Session expirée"));
    EXPECT_TRUE(backend.requests().isEmpty());
}

TEST_F(PlatformWire, AGetCarriesTheCookieAndAcceptOnlyAndTheQueryInOrder) {
    signedInAs("PHPSESSID=op1");
    // With a remember token stored, the checks below for empty remember and device headers show
    // that a GET leaves them out even when there is something to send.
    storeSecret(SecureSessionStorage::apiRememberTokenKey, "remember-1");
    restartClient();
    backend.on("GET", "/api/platform-enterprises.php", ok({{"items", QJsonArray{QJsonObject{{"name", "Maison"}}}}}));
    PlatformEnterprisesQuery q;
    q.perPage = 8;
    q.q = "ab";
    auto r = awaitResult<PlatformRead<PlatformEnterprisesListResult>>(
        [&](auto cb) { PlatformEnterprisesApi::instance().fetchList(q, &receiver, cb); });
    ASSERT_TRUE(r && r->data);
    EXPECT_EQ(r->data->items.size(), 1);
    const auto req = backend.last();
    // The page was not set on the query, so page=1 comes from its default. The comparison is on
    // raw bytes, which fixes the order of the parameters as well as their values.
    EXPECT_EQ(platformRawQuery(req), QByteArray("page=1&per_page=8&q=ab"));
    EXPECT_EQ(req.header("cookie"), QByteArray("PHPSESSID=op1"));
    EXPECT_EQ(req.header("accept"), QByteArray("application/json"));
    EXPECT_TRUE(req.header("x-corvanta-remember").isEmpty());
    EXPECT_TRUE(req.header("x-corvanta-device").isEmpty());
    EXPECT_TRUE(req.header("content-type").isEmpty());
}

TEST_F(PlatformWire, QueriesOfTheAreasLeaveEmptyFiltersOut) {
    signedInAs("PHPSESSID=op1");
    // Each path gets the same bare success, because this test looks only at what was asked. The
    // callbacks take any result and merely report that the call is over.
    backend.onUnmatched([](const RecordedRequest&) { return FakeResponse::json(QJsonObject{{"success", true}}); });
    // The calls return different result types, so each one is wrapped in a function that takes a
    // receiver and a plain completion callback. That lets them share one list and one loop.
    struct Case {
        std::function<void(QObject*, std::function<void()>)> call;
        QString path;
        QByteArray query;
    };
    auto done = [](auto) {};
    // Expected queries are in encoded form: the ids 3, 4, 5 are joined by commas that become %2C,
    // and "a b+" becomes a+b%2B, since a bare plus stands for a space. The support filter "all" is
    // left out like an empty one, but an empty config group is still sent as "group=".
    const QList<Case> cases{
        {[&](QObject* rx, std::function<void()> d) { PlatformPushMarketingApi::instance().fetchAudienceCount("enterprises", {3, 4, 5}, {}, rx, [d](auto) { d(); }); },
         "/api/platform-push-marketing.php", "resource=audience-count&audience=enterprises&enterprise_ids=3%2C4%2C5"},
        {[&](QObject* rx, std::function<void()> d) { PlatformSupportApi::instance().fetchList(1, {}, "all", rx, [d](auto) { d(); }); },
         "/api/platform-support.php", "page=1&per_page=20"},
        {[&](QObject* rx, std::function<void()> d) { PlatformSubscriptionPlansApi::instance().fetchList(true, {}, rx, [d](auto) { d(); }); },
         "/api/platform-subscription-plans.php", ""},
        {[&](QObject* rx, std::function<void()> d) { PlatformStorageApi::instance().fetchEnterprises(2, {}, {}, rx, [d](auto) { d(); }); },
         "/api/platform-storage.php", "resource=enterprises&page=2&per_page=30&sort=usage"},
        {[&](QObject* rx, std::function<void()> d) { PlatformActivityJournalApi::instance().fetchList({.page = 1, .q = "a b+"}, rx, [d](auto) { d(); }); },
         "/api/platform-activity-journal.php", "page=1&per_page=25&q=a+b%2B"},
        {[&](QObject* rx, std::function<void()> d) { PlatformConfigApi::instance().fetchGroup({}, rx, [d](auto) { d(); }); },
         "/api/platform-config.php", "resource=group&group="},
        {[&](QObject* rx, std::function<void()> d) { PlatformDashboardApi::instance().fetchOverview(rx, [d](auto) { d(); }); },
         "/api/platform-dashboard.php", ""},
    };
    Q_UNUSED(done);
    for (const Case& c : cases) {
        // Clearing the record first makes the size check below count this call alone: one API call
        // must be one request.
        backend.clearRequests();
        ASSERT_TRUE(awaitDone([&](std::function<void()> d) { c.call(&receiver, d); })) << c.path.toStdString();
        ASSERT_EQ(backend.requests().size(), 1);
        EXPECT_EQ(backend.last().path, c.path);
        EXPECT_EQ(platformRawQuery(backend.last()), c.query) << c.path.toStdString();
    }
}

TEST_F(PlatformWire, ImpersonationPostsItsExactBodies) {
    signedInAs("PHPSESSID=op1");
    backend.on("POST", "/api/platform-impersonation.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Non"}}));
    // The arguments are the employee and then the enterprise: 9 arrives as employee_id and 3 as
    // enterprise_id. Swapping them at a call site would still compile.
    auto r = awaitResult<ApiActionResult>([&](auto cb) { PlatformImpersonationApi::instance().start(9, 3, "Ticket 42", &receiver, cb); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->success);
    EXPECT_EQ(r->error, QStringLiteral("Non"));
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"action", "start"}, {"enterprise_id", 3}, {"employee_id", 9}, {"reason", "Ticket 42"}}));
    EXPECT_EQ(backend.last().header("content-type"), QByteArray("application/json"));
    awaitResult<ApiActionResult>([&](auto cb) { PlatformImpersonationApi::instance().end(&receiver, cb); });
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"action", "end"}}));
    for (const auto& req : backend.requests()) EXPECT_FALSE(req.json().contains("register_device"));
}

TEST_F(PlatformWire, TheCookieNeverFollowsARedirectToAnotherOrigin) {
    signedInAs("PHPSESSID=op1");
    // The target uses the backend's own port under the name localhost, so a followed redirect
    // would come back to this backend and be counted under /stolen.
    const QByteArray elsewhere = QStringLiteral("http://localhost:%1/stolen").arg(backend.port()).toUtf8();
    backend.on("GET", "/api/platform-dashboard.php", FakeResponse::raw({}, "text/plain", 302).withHeader("Location", elsewhere));
    backend.on("GET", "/stolen", FakeResponse::json(QJsonObject{{"success", true}}));
    auto r = awaitResult<PlatformRead<PlatformDashboardData>>([&](auto cb) { PlatformDashboardApi::instance().fetchOverview(&receiver, cb); });
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->data);
    EXPECT_EQ(backend.countOf("/stolen"), 0);
    // One recorded request, with its cookie, shows that the first call was sent normally and that
    // the client stopped at the 302.
    ASSERT_EQ(backend.requests().size(), 1);
    EXPECT_EQ(backend.last().header("cookie"), QByteArray("PHPSESSID=op1"));
}

TEST_F(PlatformWire, ReadsBuildRecordsOrSayTheDataIsInvalid) {
    signedInAs("PHPSESSID=op1");
    // Sets a new answer for the same route and fetches the detail again, so each call below must
    // see the latest answer.
    auto detail = [&](const FakeResponse& answer) {
        backend.on("GET", "/api/platform-enterprises.php", answer);
        return *awaitResult<PlatformRead<PlatformEnterpriseDetailResult>>(
            [&](auto cb) { PlatformEnterprisesApi::instance().fetchDetail(3, &receiver, cb); });
    };
    // A success without "data" is a valid, empty record, not an error.
    const auto missing = detail(FakeResponse::json(QJsonObject{{"success", true}}));
    ASSERT_TRUE(missing.data);
    EXPECT_TRUE(missing.data->shops.isEmpty());
    EXPECT_TRUE(missing.data->meta.isEmpty());
    // Data of the wrong shape is an error, at the top level (a list where an object belongs) and
    // one level down (shops as an object). Only the prefix is compared, as the rest holds the
    // detail of the mismatch.
    const auto list = detail(FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonArray{1}}}));
    EXPECT_FALSE(list.data);
    ASSERT_TRUE(list.error);
    EXPECT_TRUE(list.error->startsWith(QStringLiteral("Données invalides ("))) << list.error->toStdString();
    const auto wrongPart = detail(ok({{"shops", QJsonObject{{"a", 1}}}}));
    EXPECT_TRUE(wrongPart.error && wrongPart.error->startsWith(QStringLiteral("Données invalides (")));
    EXPECT_EQ(platformRawQuery(backend.last()), QByteArray("id=3"));
}

TEST_F(PlatformWire, WritesKeepWhatTheirAreaSays) {
    signedInAs("PHPSESSID=op1");
    // One answer serves three areas, so the differences below come from the client: invoices keep
    // the whole envelope, employees keep only the inner data, and enterprises keep no data.
    const QJsonObject answer{{"success", true}, {"message", "Envoyé"}, {"data", QJsonObject{{"temp_password", "x1"}}}};
    backend.onUnmatched([answer](const RecordedRequest&) { return FakeResponse::json(answer); });
    auto whole = awaitResult<ApiActionResult>([&](auto cb) { PlatformInvoicesApi::instance().postAction("send_email", {QJsonValue(4), {}}, &receiver, cb); });
    EXPECT_EQ(whole->data, answer);
    EXPECT_EQ(whole->message, QStringLiteral("Envoyé"));
    auto inner = awaitResult<ApiActionResult>([&](auto cb) {
        PlatformEnterpriseEmployeesApi::instance().postAction("set_password", std::nullopt, 3, {{"notify_email", 1}}, &receiver, cb);
    });
    EXPECT_EQ(inner->data, (QJsonObject{{"temp_password", "x1"}}));
    // An absent id leaves the key out of the body altogether; it is not sent as null.
    EXPECT_FALSE(backend.last().json().contains("id"));
    auto none = awaitResult<ApiActionResult>([&](auto cb) { PlatformEnterprisesApi::instance().postAction("suspend", 3, {}, &receiver, cb); });
    EXPECT_FALSE(none->data);
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"action", "suspend"}, {"id", 3}}));
}

} // namespace
