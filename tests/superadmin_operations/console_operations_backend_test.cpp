/*
 * Runs a real backend process and checks the operator console's endpoints over HTTP:
 * configuration, referentials and help articles. The suite starts the process once, logs in an
 * operator and a tenant manager, and shares both session cookies with its tests. Each test sends
 * requests with one of these sessions, or with none, then reads the data back to confirm what was
 * stored. Changes last from one request to the next, so tests delete the rows they create or
 * compare with counts read beforehand.
 */
#include "support/backend_harness.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// The process, client and cookies are static because GoogleTest builds a new fixture object for
// each test, and starting a backend every time would be slow.
class ConsoleOperationsBackend : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = std::make_unique<BackendProcess>();
        // A failed assertion leaves this function at once, so no client is made for a process that
        // did not start. The message carries the backend's own output.
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        client = std::make_unique<BackendClient>(backend->port());
        op = client->login(kOperator, kOperatorPassword).sessionCookie();
        tenant = client->login(kManager, kPassword).sessionCookie();
    }
    static void TearDownTestSuite() {
        // Released in the reverse order of creation: the client goes before the process it talks
        // to.
        client.reset();
        backend.reset();
    }
    void TearDown() override { releaseClient(); }
    // Finds one configuration row through the search. The search can return several rows, so the
    // key is compared exactly; only the first 40 hits are looked at. An empty object means the key
    // was not found, which callers test with isEmpty().
    static QJsonObject entry(const QString& key) {
        const auto r = client->get("platform-config", {{"resource", "list"}, {"q", key}, {"per_page", "40"}}, op);
        for (const QJsonValue& v : r.data().value("items").toArray())
            if (v["config_key"].toString() == key) return v.toObject();
        return {};
    }
    static QString stored(const QString& key) { return entry(key).value("config_value_display").toString(); }
    static inline std::unique_ptr<BackendProcess> backend;
    static inline std::unique_ptr<BackendClient> client;
    static inline QString op, tenant;
};

TEST_F(ConsoleOperationsBackend, ConfigIsForOperatorsAndNeverShowsASecret) {
    // No session gives 401, while a valid session of a tenant gives 403, for reading and for
    // writing alike.
    EXPECT_EQ(client->get("platform-config", {{"resource", "list"}}).status, 401);
    EXPECT_EQ(client->get("platform-config", {{"resource", "list"}}, tenant).status, 403);
    EXPECT_EQ(client->post("platform-config", {{"action", "create"}, {"config_key", "x"}}, tenant).status, 403);
    const auto list = client->get("platform-config", {{"resource", "list"}, {"per_page", "40"}}, op);
    ASSERT_TRUE(list.success()) << list.error().toStdString();
    EXPECT_GE(list.data()["stats"].toObject()["total"].toInt(), 10);
    EXPECT_FALSE(list.data()["filters"].toObject()["env_notice"].toString().isEmpty());
    // The raw body is searched and not one field, so a stored value appearing anywhere in the
    // answer fails the test.
    EXPECT_FALSE(list.body.contains("sk_live_stored"));
    EXPECT_FALSE(list.body.contains("whsec_demo_stored"));
    // A search does not find a secret by its stored value either.
    const auto probe = client->get("platform-config", {{"resource", "list"}, {"q", "whsec"}}, op);
    EXPECT_TRUE(probe.data().value("items").toArray().isEmpty());
    const QJsonObject secret = entry("webhook_signing_secret");
    EXPECT_EQ(secret["config_value_display"].toString(), "********");
    EXPECT_TRUE(secret["is_sensitive"].toBool());
}

TEST_F(ConsoleOperationsBackend, AnEmptyOrMaskedUpdateKeepsTheSecretAndEnvKeysStayLocked) {
    const QJsonObject secret = entry("maps_api_key");
    ASSERT_FALSE(secret.isEmpty());
    // The form receives the mask in place of the value and may send it back untouched. Both that
    // mask and an empty string must therefore mean "leave the secret alone", while the description
    // and group are still accepted.
    for (const QString& sent : {QString(), QStringLiteral("********")}) {
        const auto r = client->post("platform-config", {{"action", "update"}, {"id", secret["id"]}, {"config_value", sent},
                                                        {"description", "Cartes"}, {"config_group", "integrations"}}, op);
        ASSERT_TRUE(r.success()) << r.error().toStdString();
        EXPECT_EQ(stored("maps_api_key"), "********");
    }
    // This key takes its value from the environment, so the stored row cannot be deleted and the
    // request is answered with 409.
    const QJsonObject env = entry("mail_host");
    EXPECT_TRUE(env["env_overridden"].toBool());
    EXPECT_EQ(env["config_value_display"].toString(), "smtp.corvanta.test");
    EXPECT_EQ(client->post("platform-config", {{"action", "delete"}, {"id", env["id"]}}, op).status, 409);
    // A bulk update is not all or nothing. Of the two values sent, mail_port is stored as 465,
    // while mail_host is skipped, listed in skipped_env and keeps its environment value; the
    // request still succeeds.
    const auto bulk = client->post("platform-config", {{"action", "bulk_update"}, {"group", "mail"},
                                                       {"values", QJsonObject{{"mail_host", "evil"}, {"mail_port", "465"}}}}, op);
    ASSERT_TRUE(bulk.success());
    EXPECT_EQ(bulk.json["skipped_env"].toArray(), (QJsonArray{"mail_host"}));
    EXPECT_EQ(entry("mail_port")["config_value_display"].toString(), "465");
    EXPECT_EQ(entry("mail_host")["config_value_display"].toString(), "smtp.corvanta.test");
}

TEST_F(ConsoleOperationsBackend, CreateRefusesABadOrDuplicateKeyAndDeleteRemovesIt) {
    // A badly formed key gives 422, whereas a well-formed key that already exists gives 409 below.
    EXPECT_EQ(client->post("platform-config", {{"action", "create"}, {"config_key", "Bad Key"}}, op).status, 422);
    const auto made = client->post("platform-config", {{"action", "create"}, {"config_key", "support_fax"},
                                                       {"config_value", " +33 1 "}, {"config_group", "branding"}}, op);
    ASSERT_TRUE(made.success()) << made.error().toStdString();
    EXPECT_EQ(client->post("platform-config", {{"action", "create"}, {"config_key", "support_fax"}}, op).status, 409);
    // Values are stored exactly as sent, including the outer spaces.
    EXPECT_EQ(entry("support_fax")["config_value_display"].toString(), " +33 1 ");
    const auto gone = client->post("platform-config", {{"action", "delete"}, {"id", made.data()["id"]}}, op);
    EXPECT_TRUE(gone.success());
    EXPECT_TRUE(entry("support_fax").isEmpty());
}

TEST_F(ConsoleOperationsBackend, ReferentialsImportActivateAndDeleteWithTheirTaxes) {
    // Asks the backend again at each call, so every use sees the current counts. It needs no
    // capture because client and op are static members.
    const auto stats = [] { return client->get("platform-referentials", {{"resource", "overview"}}, op).data()["stats"].toObject(); };
    const QJsonObject before = stats();
    EXPECT_GE(before["currencies_count"].toInt(), 6);
    // At least one country must start inactive, otherwise the import could not be seen to activate
    // anything.
    EXPECT_LT(before["countries_active"].toInt(), before["countries_count"].toInt());
    // The resource must be one of the names the endpoint knows; other text is refused with 422.
    EXPECT_EQ(client->get("platform-referentials", {{"resource", "users; DROP TABLE countries"}}, op).status, 422);
    EXPECT_EQ(client->get("platform-referentials", {{"resource", "countries"}}, tenant).status, 403);
    const auto imported = client->post("platform-referentials", {{"action", "import_activate_all"}, {"resource", "countries"}}, op);
    ASSERT_TRUE(imported.success()) << imported.error().toStdString();
    const QJsonObject afterImport = stats();
    EXPECT_GT(afterImport["countries_count"].toInt(), before["countries_count"].toInt());
    // The import adds countries and also activates those already present, so both counts end up
    // equal.
    EXPECT_EQ(afterImport["countries_active"].toInt(), afterImport["countries_count"].toInt());
    ASSERT_TRUE(client->post("platform-referentials", {{"action", "activate_all"}, {"resource", "tax_rates"}}, op).success());
    // Once all rates are active, every active country must have a tax, which shows that the import
    // brought rates along with the countries.
    EXPECT_EQ(stats()["countries_with_tax"].toInt(), afterImport["countries_active"].toInt());

    const auto germany = client->get("platform-referentials", {{"resource", "countries"}, {"q", "Allemagne"}}, op);
    const QJsonArray found = germany.data().value("items").toArray();
    // Exactly one match is required before found[0] is used as the row to delete.
    ASSERT_EQ(found.size(), 1);
    const int taxesBefore = stats()["tax_rates_count"].toInt();
    ASSERT_TRUE(client->post("platform-referentials", {{"action", "delete"}, {"resource", "countries"}, {"id", found[0]["id"]}}, op).success());
    // Deleting the country also removes its single tax rate, so the total falls by exactly one.
    EXPECT_EQ(stats()["tax_rates_count"].toInt(), taxesBefore - 1);
    // A rate outside 0 to 100 is refused rather than stored.
    EXPECT_EQ(client->post("platform-referentials", {{"action", "create"}, {"resource", "tax_rates"}, {"country_id", 1},
                                                     {"name", "TVA"}, {"rate", 150}}, op).status, 422);
}

TEST_F(ConsoleOperationsBackend, HelpIsReadBySupportAndWrittenOnlyBySuperAdmins) {
    // A third account is needed here because op may write, and this test needs a role that can
    // only read.
    const auto support = client->login(QStringLiteral("support@corvanta.test"), kOperatorPassword).sessionCookie();
    const auto list = client->get("platform-help", {{"page", "1"}, {"per_page", "30"}}, support);
    ASSERT_TRUE(list.success()) << list.error().toStdString();
    EXPECT_EQ(list.data()["stats"].toObject()["current_role"].toString(), "support");
    EXPECT_GE(list.data()["items"].toArray().size(), 5);
    EXPECT_EQ(client->post("platform-help", {{"action", "create"}, {"title", "T"}, {"content", "C"}}, support).status, 403);
    const auto made = client->post("platform-help", {{"action", "create"}, {"title", "Clôturer une caisse"}, {"content", "Étapes"},
                                                     {"category", "procedure"}, {"is_published", false}}, op);
    ASSERT_TRUE(made.success()) << made.error().toStdString();
    const qint64 id = made.data()["id"].toInteger();
    const auto detail = client->get("platform-help", {{"id", QString::number(id)}}, op).data()["article"].toObject();
    // No slug was sent, so the backend derives it from the title: lower case, accents removed and
    // spaces turned into hyphens.
    EXPECT_EQ(detail["slug"].toString(), "cloturer-une-caisse");
    EXPECT_FALSE(detail["is_published"].toBool());
    // The article was created unpublished, so one toggle must publish it.
    ASSERT_TRUE(client->post("platform-help", {{"action", "toggle_published"}, {"id", id}}, op).success());
    EXPECT_TRUE(client->get("platform-help", {{"id", QString::number(id)}}, op).data()["article"].toObject()["is_published"].toBool());
    // The new article is published by now, so it must not come back under the draft filter; every
    // row returned has to be unpublished.
    const auto drafts = client->get("platform-help", {{"flag", "draft"}}, op).data()["items"].toArray();
    for (const QJsonValue& a : drafts) EXPECT_FALSE(a["is_published"].toBool());
    ASSERT_TRUE(client->post("platform-help", {{"action", "delete"}, {"id", id}}, op).success());
    EXPECT_EQ(client->get("platform-help", {{"id", QString::number(id)}}, op).status, 404);
}

} // namespace
