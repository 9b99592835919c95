// The public sign-up endpoints: reference lists, checks and the registration.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// GoogleTest builds a new fixture for each test, so each one starts its own backend process and an
// enterprise registered by one test can't make a name taken in another.
class SignupBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<BackendProcess>();
        ASSERT_TRUE(backend->started()) << backend->output().toStdString();
        client = std::make_unique<BackendClient>(backend->port());
    }
    // Qt gives an empty array when the body is not valid JSON or its top level is not an array, so
    // the callers' isEmpty assertions also catch an error object sent in place of the list.
    QJsonArray list(const QString& file) { return QJsonDocument::fromJson(client->get(file).body).array(); }
    QJsonObject check(const QString& file, const QList<QPair<QString, QString>>& items) {
        QUrlQuery q;
        q.setQueryItems(items);
        return client->get(file, q).json;
    }
    // Builds a complete registration in which only the company name and the administrator's email
    // vary. A test that wants a refusal changes one thing in it, so the refusal can be put down to
    // that change.
    QJsonObject registration(const QString& company, const QString& adminEmail) {
        return {{"entreprise", QJsonObject{{"name", company},
                                          {"email", "contact@atelier.test"},
                                          {"phone", "+33 1 40 00 00 99"},
                                          {"address", "3 rue des Arts"},
                                          {"city", "Lyon"},
                                          {"country_id", 1},
                                          {"sector", "retail"},
                                          {"default_currency_id", 1},
                                          {"timezone", "Europe/Paris"},
                                          {"locale", "fr_FR"}}},
                {"administrateur", QJsonObject{{"first_name", "Inès"},
                                              {"last_name", "Durand"},
                                              {"email", adminEmail},
                                              {"password", "Atelier-2026!"},
                                              {"password_confirm", "Atelier-2026!"}}},
                {"boutique", QJsonObject{{"name", "Atelier Lyon"}, {"address", "3 rue des Arts"}, {"city", "Lyon"}}},
                {"terms", true},
                {"locale", "fr_FR"}};
    }
    std::unique_ptr<BackendProcess> backend;
    // Declared after backend, so it is destroyed first, while the process it talks to is still
    // held.
    std::unique_ptr<BackendClient> client;
};

TEST_F(SignupBackendTest, ReferenceListsAndChecksNeedNoSession) {
    const QJsonArray currencies = list(QStringLiteral("currencies"));
    ASSERT_FALSE(currencies.isEmpty());
    // Sums the is_default numbers: rows of 0, 1, 0 give 1, and a second flagged row would give 2.
    // toInt returns 0 for a missing value or a JSON true, so the flag has to arrive as a number.
    int defaults = 0;
    for (const QJsonValue& v : currencies) {
        EXPECT_GT(v.toObject().value("id").toInteger(), 0);
        defaults += v.toObject().value("is_default").toInt();
    }
    EXPECT_EQ(defaults, 1);
    const QJsonArray countries = list(QStringLiteral("countries"));
    ASSERT_FALSE(countries.isEmpty());
    // Stays false if FR is not in the list, and also if its phone code is a JSON number or is
    // written "+33", since only the string "33" matches.
    bool france = false;
    for (const QJsonValue& v : countries)
        if (v.toObject().value("code").toString() == u"FR") france = v.toObject().value("phone_code").toString() == u"33";
    EXPECT_TRUE(france);

    struct Case {
        const char* file;
        QList<QPair<QString, QString>> query;
        bool available;
    };
    // Refusals cover both values already in use and input that can't be accepted, such as an
    // unknown type or a malformed address; available is false for either. The name with outer
    // spaces and the upper-case email show that spacing and case don't make a value new.
    const QList<Case> cases = {
        {"check-unique", {{"type", "enterprise_name"}, {"value", " maison corvanta démo "}}, false},
        {"check-unique", {{"type", "enterprise_name"}, {"value", "Atelier Essai"}}, true},
        {"check-unique", {{"type", "phone"}, {"value", "+33611223344"}}, false}, // the demo owner's, spaced otherwise
        {"check-unique", {{"type", "phone"}, {"value", "+33 7 99 99 99 99"}}, true},
        {"check-unique", {{"type", "other"}, {"value", "x"}}, false},
        {"check-email", {{"email", kManager.toUpper()}, {"type", "both"}}, false},
        {"check-email", {{"email", "operator@corvanta.test"}, {"type", "both"}}, false},
        {"check-email", {{"email", "ines@atelier.test"}, {"type", "both"}}, true},
        {"check-email", {{"email", "not an address"}, {"type", "both"}}, false},
    };
    for (const Case& c : cases) {
        const QJsonObject answer = check(QString::fromLatin1(c.file), c.query);
        // Compares JSON values rather than calling toBool, because a missing key would read as
        // false there and pass the refused cases. An undefined value is not equal to false, so it
        // fails here.
        EXPECT_EQ(answer.value("available"), QJsonValue(c.available)) << c.file << " " << c.query.last().second.toStdString();
        // Either key may carry the reason; the check fails only when both are missing or empty.
        if (!c.available) EXPECT_FALSE(answer.value("message").toString().isEmpty() && answer.value("error").toString().isEmpty());
    }
}

TEST_F(SignupBackendTest, RegistrationCreatesAnEnterpriseWhoseAdministratorSignsIn) {
    const QString admin = QStringLiteral("ines@atelier.test");
    // Refused without creating anything: a taken name, terms not accepted, passwords that differ.
    QJsonObject taken = registration(QStringLiteral("Maison Corvanta Démo"), admin);
    QJsonObject noTerms = registration(QStringLiteral("Atelier Essai"), admin);
    noTerms.insert("terms", false);
    QJsonObject mismatch = registration(QStringLiteral("Atelier Essai"), admin);
    // toObject returns a copy, so the changed administrator has to be inserted back into mismatch
    // for the new password_confirm to be sent.
    QJsonObject a = mismatch.value("administrateur").toObject();
    a.insert("password_confirm", "autre-chose");
    mismatch.insert("administrateur", a);
    // Here the company name is free and only the administrator's email, the demo manager's, is
    // already in use.
    QJsonObject takenEmail = registration(QStringLiteral("Atelier Essai"), kManager);
    for (const QJsonObject& body : {taken, noTerms, mismatch, takenEmail}) {
        const HttpReply r = client->post(QStringLiteral("inscription"), body);
        EXPECT_FALSE(r.success());
        EXPECT_FALSE(r.error().isEmpty());
    }
    // Two of the refused bodies carried this administrator and the free company name together. A
    // failed sign-in and a name that is still available show that neither was left half created.
    // Both checks must come before the real registration below, which uses the same values.
    EXPECT_FALSE(client->login(admin, QStringLiteral("Atelier-2026!")).success());
    EXPECT_EQ(check(QStringLiteral("check-unique"), {{"type", "enterprise_name"}, {"value", "Atelier Essai"}})
                  .value("available"),
              QJsonValue(true));

    const HttpReply created = client->post(QStringLiteral("inscription"), registration(QStringLiteral("Atelier Essai"), admin));
    ASSERT_TRUE(created.success()) << created.body.toStdString();
    EXPECT_FALSE(created.json.value("message").toString().isEmpty());
    // The same registration again is refused: the name is now taken.
    EXPECT_FALSE(client->post(QStringLiteral("inscription"), registration(QStringLiteral("atelier essai"), "b@atelier.test")).success());

    const HttpReply signedIn = client->login(admin, QStringLiteral("Atelier-2026!"));
    ASSERT_TRUE(signedIn.success()) << signedIn.body.toStdString();
    // The session is passed by hand: the requests below act as the new administrator only because
    // this cookie goes with them.
    const QString cookie = signedIn.sessionCookie();
    const HttpReply me = client->get(QStringLiteral("auth-me"), {}, cookie);
    EXPECT_TRUE(me.body.contains("Atelier Essai")) << me.body.toStdString();
    const HttpReply brands = client->get(QStringLiteral("brands"), {}, cookie);
    // The status is checked first because a reply without data would also read as an empty array,
    // so the next line alone could pass on an error.
    EXPECT_EQ(brands.status, 200);
    EXPECT_TRUE(brands.json.value("data").toArray().isEmpty()); // a new enterprise sees none of the demo's rows
}

} // namespace
