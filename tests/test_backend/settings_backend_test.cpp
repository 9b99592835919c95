// The enterprise settings of the test backend: every area a panel saves is
// stored and read back for its own enterprise only, the security policy only
// for those who may manage it, and the demo data that fills the panels.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// One backend process and two signed-in sessions serve the whole suite, so what one test saves is
// still there for the next. The accepted writes go to the second owner's enterprise; the manager's
// session reads, and sends writes that must be refused.
class SettingsBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = new BackendProcess();
        // Leaves both cookies null when the process did not start. SetUp asserts on started()
        // before it dereferences them, so a test then fails with the backend's output instead of
        // crashing.
        if (!backend->started()) return;
        BackendClient c(backend->port());
        manager = new QString(c.login(kManager, kPassword).sessionCookie());
        second = new QString(c.login(kSecondOwner, kPassword).sessionCookie());
    }
    static void TearDownTestSuite() {
        delete backend;
        delete manager;
        delete second;
        backend = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        ASSERT_FALSE(manager->isEmpty());
        ASSERT_FALSE(second->isEmpty());
    }
    BackendClient client() const { return BackendClient(backend->port()); }
    // No enterprise id is sent, so the cookie decides whose settings come back. The status is not
    // checked here; the expectations on the values have to catch a failed read.
    QJsonObject read(const QString& cookie) const { return client().get(file, {}, cookie).data(); }
    static inline const QString file = QStringLiteral("parametres-entreprise");
    static BackendProcess* backend;
    static QString* manager;
    static QString* second;
};
BackendProcess* SettingsBackendTest::backend = nullptr;
QString* SettingsBackendTest::manager = nullptr;
QString* SettingsBackendTest::second = nullptr;

} // namespace

TEST_F(SettingsBackendTest, DemoDataFillsTheTaxAndHardwarePanels) {
    const QJsonObject d = read(*manager);
    const QJsonArray rates = d.value("tax_rates").toArray();
    ASSERT_EQ(rates.size(), 3);
    for (const QJsonValue& r : rates) EXPECT_EQ(r.toObject().value("is_custom"), QJsonValue(true));
    int tenPercent = 0;
    for (const QJsonValue& r : rates)
        if (r.toObject().value("name").toString() == QStringLiteral("TVA 10 %")) tenPercent = r.toObject().value("id").toInt();
    // Stays false when the shop is missing from the list as well as when its rate is another one,
    // so one expectation covers both.
    bool overridden = false;
    for (const QJsonValue& s : d.value("shops_tax").toArray())
        if (s.toObject().value("name").toString() == QStringLiteral("Boutique Gare"))
            overridden = s.toObject().value("tax").toObject().value("default_tax_rate_id").toInt() == tenPercent;
    EXPECT_TRUE(overridden) << "Boutique Gare uses its own rate";
    const QJsonObject drawer = d.value("pos_hardware_settings").toObject().value("cash_drawer").toObject();
    EXPECT_EQ(drawer.value("open_on").toString(), "cash_sale");
    EXPECT_EQ(drawer.value("network_host").toString(), "192.168.1.60");
}

TEST_F(SettingsBackendTest, EachAreaIsStoredAndReadBackForItsEnterpriseOnly) {
    BackendClient c = client();
    const QJsonObject receipt{{"format", "a4"}, {"width_mm", 58}, {"footer_message", "À bientôt"}, {"show_qr", false}};
    ASSERT_TRUE(c.post(file, {{"receipt_settings", receipt}}, *second).success());
    // A partial object, compared whole further down: the backend must hand back these keys and
    // values and add no defaults of its own to them.
    const QJsonObject hardware{{"scanner", QJsonObject{{"input_mode", "camera"}}},
                               {"cash_drawer", QJsonObject{{"enabled", true}, {"drawer_pin", 5}, {"network_port", 9101}}}};
    ASSERT_TRUE(c.post(file, {{"pos_hardware_settings", hardware}}, *second).success());
    // The shop and rate ids come from this enterprise's own lists, since ids of another enterprise
    // are answered with 422, as the end of the test shows.
    const QJsonObject shop = read(*second).value("shops_tax").toArray().first().toObject();
    const int rate = read(*second).value("tax_rates").toArray().first().toObject().value("id").toInt();
    // The tax is off for the enterprise but on for one shop. The override is sent inside
    // tax_settings and read back from that shop's entry in shops_tax.
    const QJsonObject tax{{"enabled", false}, {"default_tax_rate_id", rate}, {"prices_include_tax", false},
                          {"shop_overrides", QJsonArray{QJsonObject{{"shop_id", shop.value("id")}, {"enabled", true}, {"default_tax_rate_id", rate}}}}};
    ASSERT_TRUE(c.post(file, {{"tax_settings", tax}}, *second).success());
    const QJsonObject policy{{"login_otp_required", false}, {"email_change_otp_required", true}, {"password_change_otp_required", true},
                             {"login_alert_email", false}, {"mfa_available", true}, {"mfa_required", true}};
    ASSERT_TRUE(c.post(file, {{"security_policy", policy}}, *second).success());

    const QJsonObject d = read(*second);
    EXPECT_EQ(d.value("receipt_settings").toObject().value("format").toString(), "a4");
    EXPECT_EQ(d.value("receipt_settings").toObject().value("footer_message").toString(), QStringLiteral("À bientôt"));
    // Compared as a JSON value because toBool() also gives false for a missing key, which would
    // hide a flag that was not stored.
    EXPECT_EQ(d.value("receipt_settings").toObject().value("show_qr"), QJsonValue(false));
    EXPECT_EQ(d.value("pos_hardware_settings").toObject(), hardware);
    EXPECT_EQ(d.value("tax_settings").toObject().value("enabled"), QJsonValue(false));
    EXPECT_EQ(d.value("tax_settings").toObject().value("default_tax_rate_id").toInt(), rate);
    EXPECT_EQ(d.value("shops_tax").toArray().first().toObject().value("tax").toObject().value("default_tax_rate_id").toInt(), rate);
    EXPECT_EQ(d.value("security_policy").toObject(), policy);
    EXPECT_EQ(d.value("can_manage_security"), QJsonValue(true));

    // The other enterprise keeps its own.
    const QJsonObject first = read(*manager);
    EXPECT_EQ(first.value("receipt_settings").toObject().value("format").toString(), "thermal");
    EXPECT_NE(first.value("pos_hardware_settings").toObject(), hardware);
    // A rate or shop of another enterprise is refused.
    EXPECT_EQ(c.post(file, {{"tax_settings", QJsonObject{{"default_tax_rate_id", rate}}}}, *manager).status, 422);
    // The override holds nothing but the foreign shop's id, so the refusal cannot come from a rate
    // sent with it.
    EXPECT_EQ(c.post(file, {{"tax_settings", QJsonObject{{"shop_overrides", QJsonArray{QJsonObject{{"shop_id", shop.value("id")}}}}}}}, *manager)
                  .status, 422);
}

TEST_F(SettingsBackendTest, SecurityPolicyOnlyForThoseWhoMayManageIt) {
    BackendClient c = client();
    const QJsonObject d = read(*manager);
    EXPECT_EQ(d.value("can_manage_security"), QJsonValue(false));
    // The key must be absent, not just empty, for a session without the right.
    EXPECT_FALSE(d.contains("security_policy"));
    // The value itself is valid, so the answer is 403 for the missing right and not the 422 given
    // to bad values.
    EXPECT_EQ(c.post(file, {{"security_policy", QJsonObject{{"login_otp_required", false}}}}, *manager).status, 403);
    // A null flag keeps its secure default.
    ASSERT_TRUE(c.post(file, {{"security_policy", QJsonObject{{"login_otp_required", QJsonValue::Null}}}}, *second).success());
    // In file order an earlier test has stored false for this flag in the same enterprise, so
    // reading true shows that null does not leave the old value in place.
    EXPECT_EQ(read(*second).value("security_policy").toObject().value("login_otp_required"), QJsonValue(true));
}

// The data URL is well formed and its base64 decodes, so the refusal has to come from looking at
// the decoded bytes. The reply must also carry an error text.
TEST_F(SettingsBackendTest, LogoIsAcceptedByItsBytesOnly) {
    BackendClient c = client();
    // A PNG label on bytes that are no picture.
    const QString fake = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(QByteArray("<svg onload=alert(1)>").toBase64());
    const HttpReply refused = c.post(file, {{"logo_base64", fake}}, *second);
    EXPECT_EQ(refused.status, 422);
    EXPECT_FALSE(refused.json.value("error").toString().isEmpty());
}
