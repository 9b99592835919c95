// The sign-up client against the test backend: what the wizard loads, checks
// and posts reads back as the wizard needs it.
#include "support/await.h"
#include "support/backend_harness.h"
#include "support/test_environment.h"

#include "services/api/api_service.h"
#include "services/api/inscription_api.h"
#include "services/secure_session_storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Binds every wait in these tests to one limit, 15000. The caller names T, the type of result it
// waits for, and start receives the receiver object and the callback to hand to the API call. The
// result comes back as an optional, to be tested before it is read.
template <class T, class Start>
std::optional<T> signupAwait(Start start) {
    return awaitForReceiver<T>(std::move(start), 15000);
}

class SignupClientTest : public ::testing::Test {
protected:
    // A failed ASSERT_TRUE leaves SetUp at once. GoogleTest then skips the test body but still
    // runs TearDown, so releaseClient can run without connectClientTo having been called.
    void SetUp() override {
        backend = std::make_unique<BackendProcess>();
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        connectClientTo(backend->port());
    }
    // TearDown runs before the fixture's members are destroyed, so the client is released while
    // the BackendProcess object still exists.
    void TearDown() override { releaseClient(); }
    static InscriptionCheckResult checkName(const QString& name) {
        return *signupAwait<InscriptionCheckResult>([&](QObject* rx, auto cb) {
            InscriptionApi::instance().checkUnique(QStringLiteral("enterprise_name"), name, rx, cb);
        });
    }
    std::unique_ptr<BackendProcess> backend;
};

TEST_F(SignupClientTest, LoadsChecksAndRegistersWithoutASession) {
    auto& api = InscriptionApi::instance();
    const auto currencies = signupAwait<FetchResult<QList<InscriptionCurrency>>>(
        [&](QObject* rx, auto cb) { api.fetchCurrencies(rx, cb); });
    ASSERT_TRUE(currencies && currencies->ok());
    // Stays empty when no currency is flagged as default, and the assertion after the loop then
    // ends the test before euro is dereferenced. With several flagged, the last one would win.
    std::optional<InscriptionCurrency> euro;
    for (const auto& c : *currencies->data)
        if (c.isDefault) euro = c;
    ASSERT_TRUE(euro);
    EXPECT_EQ(euro->label(), QStringLiteral("€ Euro (EUR)"));
    const auto countries = signupAwait<FetchResult<QList<InscriptionCountry>>>(
        [&](QObject* rx, auto cb) { api.fetchCountries(rx, cb); });
    ASSERT_TRUE(countries && countries->ok());
    ASSERT_FALSE(countries->data->isEmpty());
    const InscriptionCountry country = countries->data->first();
    EXPECT_TRUE(country.phoneCode.has_value());

    // The spaces around the name must not make it look new. Checking failed as well keeps a check
    // that went wrong from passing as a taken name.
    const InscriptionCheckResult taken = checkName(QStringLiteral(" Maison Corvanta Démo "));
    EXPECT_FALSE(taken.available);
    EXPECT_FALSE(taken.failed);
    EXPECT_TRUE(taken.message.has_value());
    EXPECT_TRUE(checkName(QStringLiteral("Atelier Essai")).available);
    const auto email = signupAwait<InscriptionCheckResult>(
        [&](QObject* rx, auto cb) { api.checkEmail(QStringLiteral("  ") + kManager.toUpper(), rx, cb); });
    EXPECT_FALSE(email->available);

    // The currency and country ids come from the lists loaded above, so the payload holds what the
    // backend itself offered. The administrator's email and password are used again for the
    // sign-in at the end.
    QJsonObject payload{
        {"entreprise", QJsonObject{{"name", "Atelier Essai"}, {"email", "Contact@Atelier.test"},
                                  {"sector", "retail"}, {"default_currency_id", euro->id},
                                  {"country_id", country.id}, {"timezone", "Europe/Paris"}, {"locale", "en_GB"}}},
        {"administrateur", QJsonObject{{"first_name", "Inès"}, {"last_name", "Durand"},
                                      {"email", "ines@atelier.test"}, {"password", "Atelier-2026!"},
                                      {"password_confirm", "Atelier-2026!"}}},
        {"boutique", QJsonObject{{"name", "Atelier"}, {"country_id", country.id}}},
        {"terms", true}};
    const auto done = signupAwait<InscriptionSubmitResult>([&](QObject* rx, auto cb) { api.submit(payload, rx, cb); });
    ASSERT_TRUE(done);
    EXPECT_TRUE(done->success) << done->error.value_or(QString()).toStdString();
    // The same name was available before the submit. Finding it taken now, in lower case, shows
    // that the registration was kept and that case is ignored.
    EXPECT_FALSE(checkName(QStringLiteral("atelier essai")).available);

    // Sends the identical payload a second time. A missing error becomes an empty string through
    // value_or, so a refusal without a reason fails the test.
    const auto again = signupAwait<InscriptionSubmitResult>([&](QObject* rx, auto cb) { api.submit(payload, rx, cb); });
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->success);
    EXPECT_FALSE(again->error.value_or(QString()).isEmpty());

    const auto signedIn = signupAwait<ApiLoginResult>([&](QObject* rx, auto cb) {
        ApiService::instance().login(QStringLiteral("ines@atelier.test"), QStringLiteral("Atelier-2026!"), {}, rx, cb);
    });
    ASSERT_TRUE(signedIn);
    EXPECT_TRUE(signedIn->success);
}

} // namespace
