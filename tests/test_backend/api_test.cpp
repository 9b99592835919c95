// Settings, search, notifications and alerts of the test backend, the answers
// to calls without a session, and the separation of the two enterprises.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// The whole suite shares one backend process and three sessions, opened once. What a test writes
// therefore stays for the tests after it. Tests that touch values others rely on put them back, as
// with the language and the extra tax rate, and the two tests that count unread notifications use
// different accounts.
class ApiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = new BackendProcess();
        // Without a running process the cookies stay null. SetUp then fails on its first check,
        // before it would follow one of those pointers.
        if (!backend->started()) return;
        BackendClient c(backend->port());
        manager = new QString(c.login(kManager, kPassword).sessionCookie());
        cashier = new QString(c.login(kCashier, kPassword).sessionCookie());
        // This account gets a usable session from a single login, unlike the owner of the first
        // enterprise.
        second = new QString(c.login(kSecondOwner, kPassword).sessionCookie());
    }
    // Deleting a null pointer is harmless, so this also works when the process never started and
    // no cookie was stored.
    static void TearDownTestSuite() {
        delete backend;
        delete manager;
        delete cashier;
        delete second;
        backend = nullptr;
    }
    // Runs before each test. The process check must come first, because the cookies exist only if
    // the backend started.
    void SetUp() override {
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        ASSERT_FALSE(manager->isEmpty());
        ASSERT_FALSE(second->isEmpty());
    }
    // The session goes with each call as an argument, so one client can act for several accounts,
    // or for none, within a test.
    BackendClient client() const { return BackendClient(backend->port()); }

    static BackendProcess* backend;
    static QString* manager;
    static QString* cashier;
    static QString* second;
};
// Static members declared in the class need one definition outside it. Null marks what
// SetUpTestSuite has not filled.
BackendProcess* ApiTest::backend = nullptr;
QString* ApiTest::manager = nullptr;
QString* ApiTest::cashier = nullptr;
QString* ApiTest::second = nullptr;

// Keeps the order of the reply. A reply without a results array gives an empty list.
QStringList titles(const HttpReply& r) {
    QStringList out;
    for (const QJsonValue& v : r.json.value("results").toArray()) out << v.toObject().value("title").toString();
    return out;
}

HttpReply search(BackendClient& c, const QString& cookie, const QString& q, bool scan = false) {
    QUrlQuery query{{"q", q}};
    // The parameter is left out for a normal search, not sent as 0.
    if (scan) query.addQueryItem("scan", "1");
    query.addQueryItem("limit", "15");
    return c.get(QStringLiteral("global-search"), query, cookie);
}

TEST_F(ApiTest, CallsWithoutASessionAreRefusedWithJson) {
    BackendClient c = client();
    struct Case { const char* file; bool post; };
    // Some endpoints appear twice, because reading and writing must each be refused.
    const Case cases[] = {{"parametres-entreprise", false}, {"parametres-entreprise", true}, {"global-search", false},
                          {"notifications-crud", false},   {"notifications-crud", true},   {"alerts", false},
                          {"notifications-charts", false}, {"profil", true},               {"alert-ack", true}};
    // An invented session id must be treated just like no cookie at all.
    for (const QString& cookie : {QString(), QStringLiteral("PHPSESSID=forged000000000000000000000000000")}) {
        for (const Case& k : cases) {
            // The same body goes to each endpoint, even where it makes no sense, such as
            // alert-ack. The expected 401 means the session is checked before the content.
            const HttpReply r = k.post ? c.post(QString::fromLatin1(k.file), {{"action", "mark_all"}}, cookie)
                                       : c.get(QString::fromLatin1(k.file), {{"unread_count", "1"}}, cookie);
            EXPECT_EQ(r.status, 401) << k.file;
            EXPECT_TRUE(r.isJsonObject) << k.file;
            EXPECT_EQ(r.json.value("success"), QJsonValue(false)) << k.file;
            EXPECT_FALSE(r.error().isEmpty()) << k.file;
        }
    }
}

TEST_F(ApiTest, MalformedBodiesAndUnknownEndpointsGetJsonFailures) {
    BackendClient c = client();
    // Two of these are valid JSON but not an object, the array and the string; the other two are
    // broken or cut short. The answer has to be 400 for both kinds.
    for (const QByteArray& body : {QByteArray("{bad"), QByteArray("[1,2]"), QByteArray("\"text\""), QByteArray("{\"a\":")}) {
        for (const char* file : {"login", "parametres-entreprise", "session-restore"}) {
            // The cookie is a valid one, so a missing session cannot be what stops the settings
            // call.
            const HttpReply r = c.postRaw(QString::fromLatin1(file), body, *manager);
            EXPECT_EQ(r.status, 400) << file << " " << body.toStdString();
            EXPECT_TRUE(r.isJsonObject);
            EXPECT_EQ(r.json.value("success"), QJsonValue(false));
        }
    }
    // The second name tries to reach an existing endpoint through a parent path and must be as
    // unknown as the first.
    for (const char* file : {"does-not-exist", "../login"}) {
        const HttpReply r = c.get(QString::fromLatin1(file), {}, *manager);
        EXPECT_EQ(r.status, 404) << file;
        EXPECT_TRUE(r.isJsonObject) << file;
        EXPECT_EQ(r.json.value("success"), QJsonValue(false));
    }
    // The endpoint exists but takes no GET, hence 405 and not 404.
    EXPECT_EQ(c.get(QStringLiteral("login")).status, 405);
}

TEST_F(ApiTest, SettingsReadCarriesTheFormAndItsChoiceLists) {
    BackendClient c = client();
    const HttpReply r = c.get(QStringLiteral("parametres-entreprise"), {}, *manager);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    const QJsonObject d = r.data();
    EXPECT_EQ(d.value("name").toString(), QStringLiteral("Maison Corvanta Démo"));
    EXPECT_EQ(d.value("currency_code").toString(), "EUR");
    EXPECT_EQ(d.value("currency_symbol").toString(), QStringLiteral("€"));
    EXPECT_EQ(d.value("locale").toString(), "fr_FR");
    EXPECT_TRUE(d.value("logo_url").isString());
    // The manager may edit settings but not the security policy. The flag says so, and the policy
    // itself is left out of the answer.
    EXPECT_EQ(d.value("can_manage_security"), QJsonValue(false));
    EXPECT_FALSE(d.contains("security_policy")) << "only for those who may manage it";
    EXPECT_TRUE(d.value("receipt_settings").toObject().contains("width_mm"));
    // A missing id reads as 0, so a positive number means that a default rate is really set.
    EXPECT_TRUE(d.value("tax_settings").toObject().value("default_tax_rate_id").toInt() > 0);
    // The number of rates is also checked in another test, which is why the test that creates a
    // rate deletes it again.
    EXPECT_EQ(d.value("tax_rates").toArray().size(), 3);
    EXPECT_EQ(d.value("shops_tax").toArray().size(), 2);
    EXPECT_TRUE(d.value("pos_hardware_settings").toObject().value("scanner").isObject());
    const QJsonObject meta = d.value("meta").toObject();
    for (const char* list : {"countries", "currencies", "sectors", "timezones"})
        EXPECT_FALSE(meta.value(list).toArray().isEmpty()) << list;
    EXPECT_TRUE(meta.value("currencies").toArray().first().toObject().contains("symbol"));

    // Every employee reads them: the client's session check depends on it.
    EXPECT_TRUE(c.get(QStringLiteral("parametres-entreprise"), {}, *cashier).success());
}

TEST_F(ApiTest, SettingsWritesValidateAndNeedTheRight) {
    BackendClient c = client();
    const QString file = QStringLiteral("parametres-entreprise");
    // The language alone changes nothing else.
    ASSERT_TRUE(c.post(file, {{"locale", "en_US"}}, *manager).success());
    // Reads the settings back instead of trusting the reply to the write. The name must have
    // survived a body that did not mention it.
    QJsonObject d = c.get(file, {}, *manager).data();
    EXPECT_EQ(d.value("locale").toString(), "en_US");
    EXPECT_EQ(d.value("name").toString(), QStringLiteral("Maison Corvanta Démo"));
    // Goes back to French because the backend is shared and the read test expects fr_FR.
    EXPECT_TRUE(c.post(file, {{"locale", "fr_FR"}}, *manager).success());

    // One row is one refused request, with the status it must get. The name is printed when a
    // check fails, to tell which row it was.
    struct Bad { const char* name; QJsonObject body; int status; };
    // 422 stands for a value that is wrong whoever sends it, 403 for a valid request from someone
    // without the right. A body with no known key is refused too, not accepted as an empty save.
    const Bad bad[] = {
        {"empty name", {{"name", "  "}}, 422},
        {"unknown language", {{"locale", "de_DE"}}, 422},
        {"unknown country", {{"country_id", 999}}, 422},
        {"unknown sector", {{"sector", "casino"}}, 422},
        {"logo that is no picture", {{"logo_base64", "data:text/html;base64,PGI+"}}, 422},
        {"nothing to save", {{"unrelated", 1}}, 422},
        {"tax rate above 100", {{"tax_rate_action", QJsonObject{{"action", "create"}, {"name", "X"}, {"rate", 150}}}}, 422},
        {"security policy without the right", {{"security_policy", QJsonObject{{"login_otp_required", true}}}}, 403},
    };
    for (const Bad& b : bad) {
        const HttpReply r = c.post(file, b.body, *manager);
        EXPECT_EQ(r.status, b.status) << b.name;
        EXPECT_FALSE(r.success()) << b.name;
        EXPECT_FALSE(r.error().isEmpty()) << b.name;
    }
    // The cashier can read these settings but not write them.
    EXPECT_EQ(c.post(file, {{"name", "Pris"}}, *cashier).status, 403);
    // None of the refused writes may have left a trace in the name.
    EXPECT_EQ(c.get(file, {}, *manager).data().value("name").toString(), QStringLiteral("Maison Corvanta Démo"));

    // A new default tax rate replaces the old default.
    const HttpReply created = c.post(
        file, {{"tax_rate_action", QJsonObject{{"action", "create"}, {"name", "TVA 2,1 %"}, {"rate", 2.1},
                                                {"type", "vat"}, {"is_default", true}}}}, *manager);
    ASSERT_TRUE(created.success()) << created.body.toStdString();
    EXPECT_EQ(created.json.value("tax_rate").toObject().value("rate").toDouble(), 2.1);
    int defaults = 0;
    // Adds 1 for each rate marked as default. A sum of 2 would mean that the old default had kept
    // its mark.
    for (const QJsonValue& v : created.json.value("tax_rates").toArray()) defaults += v.toObject().value("is_default").toBool();
    EXPECT_EQ(defaults, 1);
    // The created rate is removed again, even though it is the default at this point, so that the
    // list returns to its three rates.
    const int id = created.json.value("tax_rate").toObject().value("id").toInt();
    EXPECT_TRUE(c.post(file, {{"tax_rate_action", QJsonObject{{"action", "delete"}, {"id", id}}}}, *manager).success());

    // Receipt settings are kept in their sound form.
    ASSERT_TRUE(c.post(file, {{"receipt_settings", QJsonObject{{"format", " A4 "}, {"width_mm", 120}}}}, *manager).success());
    // The answer to look at is the stored one: " A4 " comes back trimmed and in lower case, and a
    // width of 120 comes back as 80. Such values are adjusted, not refused.
    const QJsonObject receipt = c.get(file, {}, *manager).data().value("receipt_settings").toObject();
    EXPECT_EQ(receipt.value("format").toString(), "a4");
    EXPECT_EQ(receipt.value("width_mm").toInt(), 80);
}

TEST_F(ApiTest, SearchFindsProductsCustomersAndSales) {
    BackendClient c = client();
    // The typed text stops before the accent, so it is a plain prefix of "Café".
    const HttpReply r = search(c, *manager, QStringLiteral("caf"));
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    EXPECT_EQ(r.json.value("currency_symbol").toString(), QStringLiteral("€"));
    EXPECT_EQ(r.json.value("scan"), QJsonValue(false));
    const QJsonArray hits = r.json.value("results").toArray();
    ASSERT_GE(hits.size(), 2);
    // Products have to come before customers, as the rest of the test takes the first hit for the
    // product.
    const QJsonObject product = hits.first().toObject();
    EXPECT_EQ(product.value("entity").toString(), "product");
    EXPECT_EQ(product.value("title").toString(), QStringLiteral("Café moulu 250 g"));
    EXPECT_GT(product.value("id").toInt(), 0);
    EXPECT_DOUBLE_EQ(product.value("sale_price").toDouble(), 4.95);
    EXPECT_TRUE(titles(r).contains(QStringLiteral("Julie Garnier"))); // customer "Café Garnier"

    const HttpReply sale = search(c, *manager, QStringLiteral("VTE-2026-000103"));
    // A complete sale number must find that sale and nothing else.
    ASSERT_EQ(sale.json.value("results").toArray().size(), 1);
    EXPECT_EQ(sale.json.value("results").toArray().first().toObject().value("entity").toString(), "sale");

    // A scanned barcode puts its product first.
    const QString barcode = product.value("barcode").toString();
    const HttpReply scanned = search(c, *manager, barcode, true);
    EXPECT_EQ(scanned.json.value("scan"), QJsonValue(true));
    ASSERT_FALSE(scanned.json.value("results").toArray().isEmpty());
    // Compares ids, since titles need not be unique.
    EXPECT_EQ(scanned.json.value("results").toArray().first().toObject().value("id"), product.value("id"));

    // Wildcards typed by the user are plain characters; blanks find nothing.
    for (const QString& q : {QStringLiteral("%"), QStringLiteral("_"), QStringLiteral("   ")}) {
        const HttpReply none = search(c, *manager, q);
        // Finding nothing is a success with an empty list, not an error.
        EXPECT_TRUE(none.success()) << q.toStdString();
        EXPECT_TRUE(none.json.value("results").toArray().isEmpty()) << q.toStdString();
    }
    // A "+" in the query is a space, as in form encoding.
    EXPECT_TRUE(titles(c.get(QStringLiteral("global-search"), QUrlQuery(QStringLiteral("q=Julie+Garnier")), *manager))
                    .contains(QStringLiteral("Julie Garnier")));
}

TEST_F(ApiTest, UnreadCountFollowsMarkingRead) {
    BackendClient c = client();
    const QString file = QStringLiteral("notifications-crud");
    // Asks the backend again at each call, so it can be used before and after a change.
    const auto unread = [&] { return c.get(file, {{"unread_count", "1"}}, *cashier).data().value("unread").toInt(); };
    // The test compares with this starting count, so the demo data can change its number of
    // notifications. It needs at least one unread.
    const int before = unread();
    ASSERT_GT(before, 0);

    const HttpReply page = c.get(file, {{"page", "1"}, {"per_page", "20"}, {"status", "unread"}}, *cashier);
    ASSERT_TRUE(page.success()) << page.body.toStdString();
    const QJsonArray items = page.data().value("items").toArray();
    // Holds only while the unread notifications fit on the one page of 20 asked for.
    ASSERT_EQ(items.size(), before);
    EXPECT_EQ(page.data().value("unread").toInt(), before);
    EXPECT_EQ(page.data().value("total_pages").toInt(), 1);
    for (const QJsonValue& v : items) EXPECT_TRUE(v.toObject().value("read_at").isNull());

    const int id = items.first().toObject().value("id").toInt();
    EXPECT_TRUE(c.post(file, {{"action", "mark_read"}, {"id", id}}, *cashier).success());
    // Exactly one less: marking a single entry must not touch its neighbours.
    EXPECT_EQ(unread(), before - 1);
    // Marking it again changes nothing.
    EXPECT_TRUE(c.post(file, {{"action", "mark_read"}, {"id", id}}, *cashier).success());
    EXPECT_EQ(unread(), before - 1);
    // An unknown id is an error, whereas an entry already read is not.
    EXPECT_EQ(c.post(file, {{"action", "mark_read"}, {"id", 999999}}, *cashier).status, 404);

    EXPECT_TRUE(c.post(file, {{"action", "mark_all"}}, *cashier).success());
    EXPECT_EQ(unread(), 0);
    const HttpReply read = c.get(file, {{"page", "1"}, {"status", "read"}}, *cashier);
    // With 3 unread at the start, 4 must be listed as read now.
    EXPECT_EQ(read.data().value("items").toArray().size(), items.size() + 1); // the welcome was read already

    const HttpReply chart = c.get(QStringLiteral("notifications-charts"), {{"type", "status"}}, *cashier);
    ASSERT_TRUE(chart.success());
    EXPECT_EQ(chart.json.value("labels").toArray().size(), 2);
    // The first figure is the unread one. After mark_all nothing is unread, while the read entries
    // are certainly more than zero.
    EXPECT_EQ(chart.json.value("datasets").toArray().first().toObject().value("data").toArray().first().toInt(), 0);
}

TEST_F(ApiTest, InventorySyncAddsOneStockNotificationPerLowProduct) {
    BackendClient c = client();
    const QString file = QStringLiteral("notifications-crud");
    // Uses the manager's notifications, because the test before may have marked all of the
    // cashier's as read.
    const auto unread = [&] { return c.get(file, {{"unread_count", "1"}}, *manager).data().value("unread").toInt(); };
    const int before = unread();
    // The page itself is ignored. The parameter makes this read also create notifications, and the
    // unread count shows the effect.
    c.get(file, {{"page", "1"}, {"per_page", "20"}, {"sync_inventory", "1"}}, *manager);
    const int afterFirst = unread();
    // Only growth is asked for, so the number of low products in the demo data is free to change.
    EXPECT_GT(afterFirst, before);
    c.get(file, {{"page", "1"}, {"per_page", "20"}, {"sync_inventory", "1"}}, *manager);
    // A second run finds the same low products and must not announce them again.
    EXPECT_EQ(unread(), afterFirst);
}

TEST_F(ApiTest, AlertsListLowOutAndExpiringStock) {
    BackendClient c = client();
    const HttpReply r = c.get(QStringLiteral("alerts"), {{"meta", "1"}}, *manager);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    const QJsonObject stats = r.json.value("stats").toObject();
    // The counter and the list come from the same reply and must agree.
    EXPECT_EQ(stats.value("low").toInt(), r.json.value("low").toArray().size());
    // At least one product has to be out of stock, since one is acknowledged further down.
    EXPECT_GT(stats.value("out").toInt(), 0);
    EXPECT_GT(stats.value("expiry").toInt(), 0);
    EXPECT_EQ(r.json.value("meta").toObject().value("shops").toArray().size(), 2);
    // A window of 0 days keeps only the lot already past its date, not those that expire in days or weeks.
    EXPECT_EQ(c.get(QStringLiteral("alerts"), {{"type", "expiry"}, {"days", "0"}}, *manager)
                  .json.value("expiry").toArray().size(), 1);

    // Taken from the first reply, which was read before anything was acknowledged.
    const int productId = r.json.value("out").toArray().first().toObject().value("product_id").toInt();
    const HttpReply ack = c.post(QStringLiteral("alert-ack"), {{"type", "out"}, {"product_id", productId}}, *manager);
    EXPECT_TRUE(ack.success());
    // Acknowledging takes the product out of the count for later reads as well, so this comparison
    // uses the old figure less one.
    EXPECT_EQ(c.get(QStringLiteral("alerts"), {}, *manager).json.value("stats").toObject().value("out").toInt(),
              stats.value("out").toInt() - 1);
    // The cashier's role has no alerts right.
    EXPECT_EQ(c.get(QStringLiteral("alerts"), {}, *cashier).status, 403);
}

TEST_F(ApiTest, TheSecondEnterpriseSeesOnlyItsOwnData) {
    BackendClient c = client();
    // First makes sure that the second cookie really belongs to the other enterprise; otherwise
    // the checks below would prove little.
    const HttpReply me = c.get(QStringLiteral("auth-me"), {}, *second);
    EXPECT_EQ(me.json.value("enterprise_name").toString(), QStringLiteral("Atelier Second"));
    EXPECT_EQ(c.get(QStringLiteral("parametres-entreprise"), {}, *second).data().value("name").toString(),
              QStringLiteral("Atelier Second"));

    // Both enterprises sell a ground coffee; each finds only its own.
    const QStringList mine = titles(search(c, *second, QStringLiteral("Café")));
    EXPECT_TRUE(mine.contains(QStringLiteral("Café moulu maison 250 g")));
    EXPECT_FALSE(mine.contains(QStringLiteral("Café moulu 250 g")));
    // This customer is found when the manager searches, so an empty list here comes from the
    // separation and not from a bad search text.
    EXPECT_TRUE(titles(search(c, *second, QStringLiteral("Garnier"))).isEmpty());
    // This is the beginning of VTE-2026-000103, a sale of the first enterprise that another test
    // finds by its full number.
    EXPECT_TRUE(titles(search(c, *second, QStringLiteral("VTE-2026-0001"))).isEmpty());
    EXPECT_FALSE(titles(search(c, *manager, QStringLiteral("Café"))).contains(QStringLiteral("Café moulu maison 250 g")));

    // The first enterprise's notifications, products and rates are out of reach.
    const QJsonArray firstItems =
        c.get(QStringLiteral("notifications-crud"), {{"page", "1"}}, *manager).data().value("items").toArray();
    ASSERT_FALSE(firstItems.isEmpty());
    // A real id from the other enterprise. It has to get the same 404 as an id that does not
    // exist, so the answer does not reveal that the entry is there.
    const int foreignNotification = firstItems.first().toObject().value("id").toInt();
    EXPECT_EQ(c.post(QStringLiteral("notifications-crud"), {{"action", "mark_read"}, {"id", foreignNotification}}, *second)
                  .status, 404);
    const int foreignProduct =
        search(c, *manager, QStringLiteral("Café moulu 250 g")).json.value("results").toArray().first().toObject().value("id").toInt();
    // The product exists, but for the second enterprise it must look unknown.
    EXPECT_EQ(c.post(QStringLiteral("alert-ack"), {{"type", "low"}, {"product_id", foreignProduct}}, *second).status, 404);
    const int foreignRate = c.get(QStringLiteral("parametres-entreprise"), {}, *manager)
                                .data().value("tax_rates").toArray().first().toObject().value("id").toInt();
    EXPECT_EQ(c.post(QStringLiteral("parametres-entreprise"),
                     {{"tax_rate_action", QJsonObject{{"action", "delete"}, {"id", foreignRate}}}}, *second).status, 404);
    // Counts from the owner's side, to show that the refused deletion removed nothing. The count
    // of three also relies on the settings test having deleted its extra rate.
    EXPECT_EQ(c.get(QStringLiteral("parametres-entreprise"), {}, *manager).data().value("tax_rates").toArray().size(), 3);
    const HttpReply alerts = c.get(QStringLiteral("alerts"), {{"meta", "1"}}, *second);
    // One shop, against the two that the manager sees in the same list.
    EXPECT_EQ(alerts.json.value("meta").toObject().value("shops").toArray().size(), 1);
    for (const QJsonValue& v : alerts.json.value("low").toArray() + alerts.json.value("out").toArray())
        EXPECT_NE(v.toObject().value("name").toString(), QStringLiteral("Thé vert 20 sachets"));
}

TEST_F(ApiTest, LogoUploadIsServedToItsOwnEnterpriseOnly) {
    BackendClient c = client();
    const QString png = QStringLiteral(
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
    // The picture is sent as a data URL inside the JSON body, and the second enterprise uploads
    // it, so the first one keeps its logo.
    const HttpReply saved = c.post(QStringLiteral("parametres-entreprise"), {{"logo_base64", png}}, *second);
    ASSERT_TRUE(saved.success()) << saved.body.toStdString();
    // The backend chooses the stored path. The test uses what it returns and checks only the
    // folder at its start.
    const QString path = saved.json.value("logo_url").toString();
    EXPECT_TRUE(path.startsWith(QStringLiteral("storage/uploads/"))) << path.toStdString();
    EXPECT_EQ(c.get(QStringLiteral("parametres-entreprise"), {}, *second).data().value("logo_url").toString(), path);

    const HttpReply image = c.get(QStringLiteral("media"), {{"path", path}}, *second);
    EXPECT_EQ(image.status, 200);
    // A PNG file begins with byte 0x89 and the letters PNG. The escape ends by itself before the
    // P, which is not a hexadecimal digit.
    EXPECT_TRUE(image.body.startsWith("\x89PNG"));
    EXPECT_EQ(image.contentType, "image/png");
    // Another enterprise gets 404, as if the file did not exist, while a caller without a session
    // gets 401.
    EXPECT_EQ(c.get(QStringLiteral("media"), {{"path", path}}, *manager).status, 404);
    EXPECT_EQ(c.get(QStringLiteral("media"), {{"path", path}}).status, 401);
    // A path that climbs out of the upload folder, a bare file name and an absolute path. Each is
    // asked for with a valid session, so the path alone must cause the 404.
    for (const QString& bad : {QStringLiteral("storage/uploads/../backend.sqlite"), QStringLiteral("backend.sqlite"),
                               QStringLiteral("/etc/passwd")})
        EXPECT_EQ(c.get(QStringLiteral("media"), {{"path", bad}}, *second).status, 404) << bad.toStdString();
}

TEST_F(ApiTest, ReceiptPreviewRendersTheUnsavedSettings) {
    BackendClient c = client();
    // The footer holds markup and an ampersand to test the escaping, and the phone line is
    // switched off to show that the posted settings are the ones rendered.
    const QJsonObject settings{{"format", "thermal"}, {"width_mm", 58}, {"footer_message", "<b>Merci</b> & à bientôt"},
                               {"show_phone", false}};
    // The reply here is a page and not JSON, so the test reads the raw body and the content type.
    HttpReply r = c.post(QStringLiteral("receipt-preview"), {{"receipt_settings", settings}}, *manager,
                         {{"Accept", "text/html"}});
    ASSERT_EQ(r.status, 200);
    EXPECT_TRUE(r.contentType.startsWith("text/html"));
    const QString html = QString::fromUtf8(r.body);
    EXPECT_TRUE(html.contains(QStringLiteral("class=\"page")));
    EXPECT_TRUE(html.contains(QStringLiteral("receipt")));
    // The tags and the ampersand must appear as text: "<b>" becomes "&lt;b&gt;" and "&" becomes
    // "&amp;", while the accented letters stay as they are.
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;b&gt;Merci&lt;/b&gt; &amp; à bientôt")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>Merci")));
    // The number must be absent because show_phone is false in the posted settings.
    EXPECT_FALSE(html.contains(QStringLiteral("+33 1 23 45 67 89")));
    EXPECT_EQ(c.post(QStringLiteral("receipt-preview"), {{"receipt_settings", settings}}).status, 401);
}

TEST_F(ApiTest, AnEmployeeWithoutAShopIsWarned) {
    BackendClient c = client();
    // Having no shop does not block the sign-in; it only adds a warning and a message to a
    // successful answer.
    const HttpReply r = c.login(kUnassigned, kPassword);
    ASSERT_TRUE(r.success());
    EXPECT_EQ(r.json.value("shop_assignment_warning"), QJsonValue(true));
    EXPECT_FALSE(r.json.value("shop_assignment_message").toString().isEmpty());
    // The warning is repeated for an open session, so a client that did not keep the login answer
    // can still show it.
    const HttpReply me = c.get(QStringLiteral("auth-me"), {}, r.sessionCookie());
    EXPECT_EQ(me.json.value("shop_assignment_warning"), QJsonValue(true));
    EXPECT_TRUE(me.json.value("shops").toArray().isEmpty());
}

} // namespace
