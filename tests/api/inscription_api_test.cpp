/*
 * Runs the sign-up client against the fixture's fake backend: the email and uniqueness checks, the
 * currency and country lists, and the registration itself. Each test sets an answer for a route,
 * makes the call through a helper that waits for the callback, then looks at the result or at the
 * request the backend recorded. Setting a route again changes what the next call receives, so the
 * order of the steps within a test matters. The cases without a reachable server come last in
 * their tests, because they point the client away from the fake backend.
 */
#include "api_fixture.h"

#include "services/api/inscription_api.h"

#include <QJsonArray>

namespace {

class InscriptionApiTest : public ApiFixture {
protected:
    // Waits for the callback and returns its result. If none arrives, the caller gets a
    // default-built result instead of reading an empty optional, so a timeout shows up as failed
    // expectations.
    InscriptionCheckResult checkEmail(const QString& email) {
        return awaitResult<InscriptionCheckResult>(
                   [&](auto cb) { InscriptionApi::instance().checkEmail(email, &receiver, cb); })
            .value_or(InscriptionCheckResult{});
    }
    InscriptionSubmitResult submit(const QJsonObject& payload) {
        return awaitResult<InscriptionSubmitResult>(
                   [&](auto cb) { InscriptionApi::instance().submit(payload, &receiver, cb); })
            .value_or(InscriptionSubmitResult{});
    }
    // A timeout becomes a failure with its own text, so the assertion that prints the error can
    // tell it from an error reported by the client.
    FetchResult<QList<InscriptionCurrency>> currencies() {
        return awaitResult<FetchResult<QList<InscriptionCurrency>>>(
                   [&](auto cb) { InscriptionApi::instance().fetchCurrencies(&receiver, cb); })
            .value_or(FetchResult<QList<InscriptionCurrency>>::failure("timed out"));
    }
};

TEST_F(InscriptionApiTest, ChecksGoOutWithoutTheSessionAndWithTheirValuesCleaned) {
    // A session has to be held for the empty Cookie checks below to prove anything: without one
    // there would be no cookie to leave out.
    signedInAs(QStringLiteral("PHPSESSID=held"));
    backend.on("GET", "/api/check-email.php", FakeResponse::json(jsonObject(R"({"available":true})")));
    backend.on("GET", "/api/check-unique.php", FakeResponse::json(jsonObject(R"({"available":true})")));

    EXPECT_TRUE(checkEmail(QStringLiteral(" A@B.com ")).available);
    // Keeps a copy of this request, as the next call changes what last() returns.
    const RecordedRequest email = backend.last();
    EXPECT_EQ(email.query.toString(QUrl::FullyEncoded), QStringLiteral("email=a%40b.com&type=both"));
    EXPECT_TRUE(email.header("Cookie").isEmpty());

    // The result is dropped because this step is about the request that was sent.
    awaitResult<InscriptionCheckResult>([&](auto cb) {
        InscriptionApi::instance().checkUnique(QStringLiteral("enterprise_name"), QStringLiteral("  Atelier Essai "),
                                               &receiver, cb);
    });
    const RecordedRequest unique = backend.last();
    EXPECT_EQ(unique.path, QStringLiteral("/api/check-unique.php"));
    // A name is trimmed but keeps its capitals, unlike an email, and its inner space is sent as a
    // plus sign.
    EXPECT_EQ(unique.query.toString(QUrl::FullyEncoded), QStringLiteral("type=enterprise_name&value=Atelier+Essai"));
    EXPECT_TRUE(unique.header("Cookie").isEmpty());
}

TEST_F(InscriptionApiTest, CheckAnswersAreReadStrictlyAndAnUnreadableOneIsAFailure) {
    // The failed field separates "taken" from "could not be read": available is false in both, so
    // a caller must look at failed as well.
    struct Case {
        const char* name;
        QByteArray body;
        bool available;
        std::optional<QString> message;
        bool failed;
    };
    // Only a JSON true counts as available; the text "true" and the number 1 do not. The message
    // falls back to "error" when "message" is absent. A body of null reads as an empty answer,
    // while a list or a text that is not JSON is a failure.
    const QList<Case> cases = {
        {"available", R"({"available":true,"message":"Libre"})", true, QStringLiteral("Libre"), false},
        {"text true is taken", R"({"available":"true"})", false, std::nullopt, false},
        {"one is taken", R"({"available":1,"error":"Pris"})", false, QStringLiteral("Pris"), false},
        {"message before error", R"({"available":false,"message":"M","error":"E"})", false, QStringLiteral("M"), false},
        {"null is an empty answer", "null", false, std::nullopt, false},
        {"not json", "<html>oops</html>", false, QStringLiteral("Connexion impossible."), true},
        {"a list", "[1,2]", false, QStringLiteral("Connexion impossible."), true},
    };
    for (const Case& c : cases) {
        // The status stays 200 throughout, so the differences between the cases come from the body
        // alone.
        backend.on("GET", "/api/check-email.php", FakeResponse::raw(c.body, "application/json", 200));
        const auto r = checkEmail(QStringLiteral("x@y.z"));
        EXPECT_EQ(r.available, c.available) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(r.failed, c.failed) << c.name;
    }

    // With no server to answer, the check must report a failure and must not pass the address off
    // as available. The base stays changed from here on, so checks that need the fake backend
    // belong above.
    useBase(QStringLiteral("http://127.0.0.1:1"));
    const auto unreachable = checkEmail(QStringLiteral("x@y.z"));
    EXPECT_TRUE(unreachable.failed);
    EXPECT_FALSE(unreachable.available);
}

TEST_F(InscriptionApiTest, ReferenceListsKeepOnlyUsableRecordsInOrder) {
    // Nine records go in and five come out. The ids 0, -2, 3.5 and the missing one are dropped,
    // while "12" and 3.0 are accepted as whole numbers. The default flag holds for true, 1 and
    // "1", but not for "true" or 2.
    backend.on("GET", "/api/currencies.php", FakeResponse::raw(R"([
        {"id":0,"code":"ZZZ","name":"Zero"},
        {"id":-2,"code":"NEG","name":"Negative"},
        {"code":"NON","name":"Missing"},
        {"id":3.5,"code":"HAL","name":"Half"},
        {"id":"12","code":"XOF","name":"Franc CFA","is_default":"1"},
        {"id":3.0,"code":"EUR","name":"Euro","symbol":" € ","is_default":true},
        {"id":4,"code":"USD","name":"Dollar","symbol":"  ","is_default":"true"},
        {"id":5,"code":"TRY","name":"Lira","is_default":2},
        {"id":6,"code":"GBP","name":"Pound","is_default":1}
    ])", "application/json"));
    const auto list = currencies();
    ASSERT_TRUE(list.ok()) << list.error->toStdString();
    QStringList seen;
    for (const auto& c : *list.data)
        seen << QStringLiteral("%1:%2:%3").arg(c.id).arg(c.label()).arg(c.isDefault ? "default" : "-");
    // The label puts the trimmed symbol before the name: " € " gives "€ Euro (EUR)", and the blank
    // symbol of the dollar leaves no gap. The order is that of the answer.
    EXPECT_EQ(seen, (QStringList{"12:Franc CFA (XOF):default", "3:€ Euro (EUR):default", "4:Dollar (USD):-",
                                 "5:Lira (TRY):-", "6:Pound (GBP):default"}));

    // An object in place of the list reads as an empty list and not as an error, even when it
    // holds records under "data".
    backend.on("GET", "/api/currencies.php", FakeResponse::raw(R"({"data":[{"id":1}]})", "application/json"));
    const auto object = currencies();
    ASSERT_TRUE(object.ok());
    EXPECT_TRUE(object.data->isEmpty());

    // The body is a usable list, but the status 201 is enough to make the reading fail.
    backend.on("GET", "/api/currencies.php", FakeResponse::raw(R"([{"id":1,"code":"EUR"}])", "application/json", 201));
    EXPECT_EQ(currencies().error, QStringLiteral("Exception: Impossible de charger les devises"));

    // The first two elements can be read, as the next answer shows; the text "x" alone makes the
    // difference.
    backend.on("GET", "/api/countries.php", FakeResponse::raw(R"([
        {"id":"7","name":"Sénégal","code":"SN","phone_code":"+221"}, {"id":8}, "x"
    ])", "application/json"));
    const auto broken = awaitResult<FetchResult<QList<InscriptionCountry>>>(
        [&](auto cb) { InscriptionApi::instance().fetchCountries(&receiver, cb); });
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->ok()); // an element that is not an object fails the whole list

    backend.on("GET", "/api/countries.php", FakeResponse::raw(R"([
        {"id":"7","name":"Sénégal","code":"SN","phone_code":"+221"}, {"id":8}
    ])", "application/json"));
    const auto countries = awaitResult<FetchResult<QList<InscriptionCountry>>>(
        [&](auto cb) { InscriptionApi::instance().fetchCountries(&receiver, cb); });
    // Both the result and its data are dereferenced below, so the test stops here if either is
    // absent.
    ASSERT_TRUE(countries && countries->ok());
    ASSERT_EQ(countries->data->size(), 2);
    const InscriptionCountry& sn = countries->data->at(0);
    EXPECT_EQ(sn.id, 7);
    EXPECT_EQ(sn.name, QStringLiteral("Sénégal"));
    EXPECT_EQ(sn.code, QStringLiteral("SN"));
    EXPECT_EQ(sn.phoneCode, QStringLiteral("+221"));
    // A country with just an id is kept: its name is empty, while its code has no value at all.
    EXPECT_EQ(countries->data->at(1).name, QString());
    EXPECT_FALSE(countries->data->at(1).code.has_value());
}

TEST_F(InscriptionApiTest, RegistrationCarriesItsLocaleAndReadsTheAnswer) {
    signedInAs(QStringLiteral("PHPSESSID=held"));
    backend.on("POST", "/api/inscription.php", FakeResponse::json(jsonObject(R"({"success":true,"message":"Bienvenue"})")));
    const QJsonObject payload = jsonObject(R"({"entreprise":{"nom":"Atelier Essai","locale":"en_GB"},
        "administrateur":{"email":"a@b.c"},"boutique":{"nom":"Atelier"},"terms":true})");
    const auto ok = submit(payload);
    EXPECT_TRUE(ok.success);
    EXPECT_EQ(ok.message, QStringLiteral("Bienvenue"));
    EXPECT_FALSE(ok.error);
    const RecordedRequest sent = backend.last();
    EXPECT_EQ(sent.header("Content-Type"), QByteArray("application/json; charset=utf-8"));
    EXPECT_TRUE(sent.header("Cookie").isEmpty());
    // The sent body is the payload plus a "locale" at the top level. The nested en_GB is turned
    // into en_US there but stays as it was inside "entreprise". Working on a copy leaves payload
    // unchanged for the calls further down.
    QJsonObject expected = payload;
    expected.insert("locale", "en_US");
    EXPECT_EQ(sent.json(), expected);

    struct LocaleCase {
        const char* payload;
        const char* locale;
    };
    // The nested locale comes first: "tr" becomes tr_TR. A blank one gives way to the top-level
    // value, here en_US. When neither is usable the result is fr_FR. A nested locale that is not
    // supported, such as de_DE, also gives fr_FR and does not fall back to the top-level en_US.
    for (const LocaleCase& c : QList<LocaleCase>{
             {R"({"entreprise":{"locale":"tr"}})", "tr_TR"},
             {R"({"entreprise":{"locale":"  "},"locale":"en_US"})", "en_US"},
             {R"({"entreprise":{},"locale":null})", "fr_FR"},
             {R"({"entreprise":"x"})", "fr_FR"},
             {R"({"entreprise":{"locale":"de_DE"},"locale":"en_US"})", "fr_FR"},
         })
        EXPECT_EQ(InscriptionApi::withLocale(jsonObject(c.payload)).value("locale").toString(), c.locale)
            << c.payload;

    struct AnswerCase {
        QByteArray body;
        std::optional<QString> error;
    };
    // A success of 1 is not true, so it is a refusal, and its "message" is shown neither as
    // message nor as error. The server's own "error" text is passed on; without one a general text
    // is used, and a body that is not JSON has a text of its own.
    for (const AnswerCase& c : QList<AnswerCase>{
             {R"({"success":1,"message":"x"})", QStringLiteral("Erreur lors de l'inscription")},
             {R"({"success":false,"error":"Nom déjà utilisé"})", QStringLiteral("Nom déjà utilisé")},
             {"null", QStringLiteral("Erreur lors de l'inscription")},
             {"Fatal error", QStringLiteral("Réponse serveur invalide")},
         }) {
        // Each of these bodies comes with status 500, and the body is still read for its error
        // text.
        backend.on("POST", "/api/inscription.php", FakeResponse::raw(c.body, "application/json", 500));
        const auto r = submit(payload);
        EXPECT_FALSE(r.success) << c.body.constData();
        EXPECT_EQ(r.error, c.error) << c.body.constData();
        EXPECT_FALSE(r.message) << c.body.constData();
    }

    // No answer at all gives the connection error, distinct from the text for an unreadable
    // answer.
    useBase(QStringLiteral("http://127.0.0.1:1"));
    const auto unreachable = submit(payload);
    EXPECT_FALSE(unreachable.success);
    EXPECT_EQ(unreachable.error, QStringLiteral("Connexion impossible."));
}

} // namespace
