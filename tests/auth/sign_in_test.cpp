// The sign-in card driven through the real welcome screen against the fake backend.
#include "auth_fixture.h"

#include "app/app_home_screen.h"
#include "app/auth/auth_glass_card.h"
#include "app/auth/partners_carousel.h"
#include "app/session_gate.h"
#include "app/widgets/auth/corv_otp_pin_input.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <cstdio>
#include <optional>

namespace {
// The extra fields are inserted last, so one named "success" would replace the default true.
QJsonObject ok(QJsonObject extra = {}) {
    QJsonObject o{{"success", true}};
    for (auto it = extra.begin(); it != extra.end(); ++it) o.insert(it.key(), it.value());
    return o;
}
// Adds the session cookie that a completed sign-in hands out. The device registration test later
// expects its name and value back, without the attributes.
FakeResponse withCookie(const QJsonObject& body) {
    return FakeResponse::json(body).withHeader("Set-Cookie", "PHPSESSID=fresh42; path=/; HttpOnly");
}
} // namespace

class SignInTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        // This is a static setting that outlives the test, so TearDown sets it to 400 again.
        SessionPersistenceScope::setRetryDelayForTesting(40);
        LocaleController::instance().setFromApiCode("en_US", false);
    }
    void TearDown() override {
        SessionPersistenceScope::setRetryDelayForTesting(400);
        AuthFixture::TearDown();
    }
    QLineEdit* email() { return find<QLineEdit>("loginEmail"); }
    QLineEdit* password() { return find<QLineEdit>("loginPassword"); }
    // Returns null until a code step has been built. Both the e-mail code and the authenticator
    // code are typed through this lookup, and it is repeated on each call, so no pointer is kept
    // across a step change.
    CorvOtpPinInput* pin() { return find<CorvOtpPinInput>("loginCode"); }
    QAbstractButton* submit() { return find<QAbstractButton>("loginSubmit"); }
    // An error counts only while the label's parent is visible. The tests wait for this to become
    // non-empty to know that a refusal has arrived.
    QString error() {
        auto* l = find<QLabel>("loginError");
        return l && l->parentWidget()->isVisible() ? l->text() : QString();
    }
    AuthGlassCard* card() { return find<AuthGlassCard>("authGlassCard"); }
    // Adds to what the fields already hold, so a test that reuses a screen has to clear them
    // first. The keys are sent straight to each field, so the password needs no focus change.
    void typeCredentials(const QString& mail, const QString& pass) {
        email()->setFocus();
        QTest::keyClicks(email(), mail);
        QTest::keyClicks(password(), pass);
    }
    // Waits for loading to end as well as for the step, so that the caller can type at once. The
    // card is looked up on each try and may be missing while the page changes.
    bool waitForStep(AuthGlassCard::Step s) {
        return QTest::qWaitFor([&] { return card() && card()->step() == s && !card()->isLoading(); }, 8000);
    }
    // Reads what the fake backend received, so index 0 is the credentials request and later
    // indexes follow the steps of the test.
    QList<QJsonObject> loginBodies() {
        QList<QJsonObject> out;
        for (const auto& r : backend.requestsTo("/api/login.php")) out << r.json();
        return out;
    }
    bool waitForHome() {
        return QTest::qWaitFor([&] { return nav->findChild<AppHomeScreen*>() != nullptr; }, 8000);
    }
};

// The code steps are built when the backend first asks for a code, in the
// card where they show: the card's first frame builds none of them.
TEST_F(SignInTest, TheCodeStepIsBuiltWhenFirstAsked) {
    // The masked address in the answer, not the typed one, is what the code step must show.
    backend.on("POST", "/api/login.php", FakeResponse::json(ok({{"requires_otp", true}, {"email", "a***@b.fr"}})));
    openWelcome();
    ASSERT_NE(card(), nullptr);
    EXPECT_EQ(pin(), nullptr) << "built with the credentials";
    typeCredentials("a@b.fr", "pw");
    QTest::mouseClick(submit(), Qt::LeftButton);
    ASSERT_TRUE(waitForStep(AuthGlassCard::Step::emailCode));
    ASSERT_NE(pin(), nullptr);
    EXPECT_TRUE(pin()->isVisible());
    EXPECT_FALSE(email()->isVisible());
    EXPECT_EQ(find<QLabel>("loginOtpEmail")->text(), "a***@b.fr");
}

TEST_F(SignInTest, EmailCodeStepLandsInTenantHome) {
    scriptSignedInBackend();
    // The first answer asks for the code and the second signs the user in. The shop warning in the
    // second must not keep the user from reaching the home.
    backend.onSequence("POST", "/api/login.php",
                       {FakeResponse::json(ok({{"requires_otp", true}, {"email", "a***@lumiere.fr"}})),
                        withCookie(ok({{"user_type", "employee"}, {"role_slug", "manager"},
                                       {"shop_assignment_warning", true},
                                       {"shop_assignment_message", "Aucune boutique assignée"}}))});
    openWelcome();
    // The spaces around both values are deliberate: the request checks below expect them gone from
    // the e-mail and kept in the password.
    typeCredentials("  amina@lumiere.fr ", " s3cret pass");
    QTest::mouseClick(submit(), Qt::LeftButton);
    ASSERT_TRUE(waitForStep(AuthGlassCard::Step::emailCode));
    EXPECT_EQ(find<QLabel>("loginOtpEmail")->text(), "a***@lumiere.fr");
    EXPECT_EQ(find<QLabel>("loginSubtitle")->text(), "Step 2 of 2 · Email verification");
    // This step needs no button, because the sixth digit sends the code.
    EXPECT_FALSE(submit()->isVisible());

    QTest::keyClicks(pin(), "123456");
    ASSERT_TRUE(waitForHome());
    const auto bodies = loginBodies();
    ASSERT_EQ(bodies.size(), 2);
    // The e-mail is trimmed, the password sent exactly as typed.
    EXPECT_EQ(bodies[0]["email"].toString(), "amina@lumiere.fr");
    EXPECT_EQ(bodies[0]["password"].toString(), " s3cret pass");
    EXPECT_FALSE(bodies[0].contains("code"));
    EXPECT_EQ(bodies[1]["code"].toString(), "123456");
    // No authenticator was asked for, so the field must be absent, not merely empty.
    EXPECT_FALSE(bodies[1].contains("totp"));
    EXPECT_GE(backend.countOf("/api/auth-me.php"), 1);
    // The welcome page was replaced, not covered.
    EXPECT_EQ(nav->findChild<AuthWelcomeScreen*>(), nullptr);
}

TEST_F(SignInTest, AuthenticatorThroughEmailCodeSendsBothCodesAndOpensConsole) {
    scriptSignedInBackend("platform_user");
    // Both flags in the first answer announce three steps. The second answer asks for the
    // authenticator alone, which means the e-mail code was accepted.
    backend.onSequence("POST", "/api/login.php",
                       {FakeResponse::json(ok({{"requires_otp", true}, {"requires_totp", true}})),
                        FakeResponse::json(ok({{"requires_totp", true}}))});
    openWelcome();
    typeCredentials("ops@corvanta.com", "pw");
    // Return in the password field submits just as the button does.
    QTest::keyClick(password(), Qt::Key_Return);
    ASSERT_TRUE(waitForStep(AuthGlassCard::Step::emailCode));
    EXPECT_EQ(find<QLabel>("loginSubtitle")->text(), "Step 2 of 3");
    EXPECT_EQ(find<QLabel>("loginOtpHint")->text(), "Then you will verify with Authenticator.");
    settle();
    saveScreenshot(nav.get(), "welcome_email_code_1280x720_en");
    // No address in the answer: the typed one is named.
    EXPECT_EQ(find<QLabel>("loginOtpEmail")->text(), "ops@corvanta.com");

    QTest::keyClicks(pin(), "111222");
    ASSERT_TRUE(waitForStep(AuthGlassCard::Step::authenticator));
    EXPECT_EQ(find<QLabel>("loginTitle")->text(), "Authenticator");
    // Both steps use the same lookup name, so this makes sure the e-mail code does not show up in
    // the authenticator's boxes.
    EXPECT_TRUE(pin()->value().isEmpty());
    // Back keeps the accepted e-mail code and returns to its step; forward again.
    QTest::mouseClick(find<QAbstractButton>("loginBack"), Qt::LeftButton);
    EXPECT_EQ(card()->step(), AuthGlassCard::Step::emailCode);
    // Scripted before typing, because the last digit sends the request immediately.
    backend.onSequence("POST", "/api/login.php", {FakeResponse::json(ok({{"requires_totp", true}}))});
    QTest::keyClicks(pin(), "111222");
    ASSERT_TRUE(waitForStep(AuthGlassCard::Step::authenticator));
    backend.onSequence("POST", "/api/login.php",
                       {withCookie(ok({{"user_type", "platform_user"}, {"role_slug", "super_admin"}}))});
    QTest::keyClicks(pin(), "654321");
    ASSERT_TRUE(QTest::qWaitFor([&] { return nav->findChild<QWidget*>("consoleHome") != nullptr; }, 8000));
    const auto bodies = loginBodies();
    // The four requests are the credentials, the e-mail code, the same code again after going
    // back, and finally both codes together.
    ASSERT_EQ(bodies.size(), 4);
    EXPECT_EQ(bodies[3]["code"].toString(), "111222");
    EXPECT_EQ(bodies[3]["totp"].toString(), "654321");
    // The platform user lands in the console, so the tenant home must not have been opened as
    // well.
    EXPECT_EQ(nav->findChild<AppHomeScreen*>(), nullptr);
}

TEST_F(SignInTest, DirectAuthenticatorStepCarriesNoEmailCodeAndGoesBackToCredentials) {
    // The first answer asks for the authenticator without an e-mail code, so that step is skipped.
    // The second is a refusal with no error text, which makes the card fall back on its own.
    backend.onSequence("POST", "/api/login.php",
                       {FakeResponse::json(ok({{"requires_totp", true}})),
                        FakeResponse::json(QJsonObject{{"success", false}})});
    openWelcome();
    typeCredentials("amina@lumiere.fr", "pw");
    QTest::mouseClick(submit(), Qt::LeftButton);
    ASSERT_TRUE(waitForStep(AuthGlassCard::Step::authenticator));
    EXPECT_EQ(find<QLabel>("loginSubtitle")->text(), "Step 3 of 3 · 2FA");
    settle();
    saveScreenshot(nav.get(), "welcome_authenticator_1280x720_en");
    // There is no e-mailed code to send again on this step.
    EXPECT_FALSE(find<QWidget>("loginResendCode")->isVisible());
    QTest::keyClicks(pin(), "000111");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error().isEmpty(); }, 8000));
    // A refusal without a text: the card's own; the boxes are emptied and in error.
    EXPECT_EQ(error(), "Incorrect authenticator code");
    EXPECT_TRUE(pin()->value().isEmpty());
    EXPECT_TRUE(pin()->hasError());
    const auto bodies = loginBodies();
    ASSERT_EQ(bodies.size(), 2);
    // With no e-mail step there is no code to carry along, so the field must be missing from the
    // request.
    EXPECT_FALSE(bodies[1].contains("code"));
    EXPECT_EQ(bodies[1]["totp"].toString(), "000111");
    // Typing again clears the message.
    QTest::keyClicks(pin(), "1");
    EXPECT_TRUE(error().isEmpty());
    QTest::mouseClick(find<QAbstractButton>("loginBack"), Qt::LeftButton);
    // No e-mail step came before this one, so Back leads to the credentials, unlike in the test
    // above where it led to the e-mail code.
    EXPECT_EQ(card()->step(), AuthGlassCard::Step::credentials);
    EXPECT_EQ(email()->text(), "amina@lumiere.fr");
}

TEST_F(SignInTest, WrongEmailCodeStaysOnStepAndResendRenewsIt) {
    // One answer for each request in turn: the credentials, a refused code, the resend, and a
    // second code. The last has success true but asks for a code again, so the card has to treat
    // it as a refusal and use its own text.
    backend.onSequence("POST", "/api/login.php",
                       {FakeResponse::json(ok({{"requires_otp", true}, {"email", "a@b.fr"}})),
                        FakeResponse::json(QJsonObject{{"success", false}, {"error", "Code expiré"}}),
                        FakeResponse::json(ok({{"requires_otp", true}, {"email", "renew@b.fr"}})),
                        // Asked for a code again after a code: a wrong code.
                        FakeResponse::json(ok({{"requires_otp", true}}))});
    openWelcome();
    typeCredentials("amina@lumiere.fr", "pw");
    QTest::mouseClick(submit(), Qt::LeftButton);
    ASSERT_TRUE(waitForStep(AuthGlassCard::Step::emailCode));
    QTest::keyClicks(pin(), "999999");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error().isEmpty(); }, 8000));
    EXPECT_EQ(error(), "Code expiré");
    EXPECT_TRUE(pin()->value().isEmpty());
    EXPECT_EQ(card()->step(), AuthGlassCard::Step::emailCode);

    QTest::mouseClick(find<QAbstractButton>("loginResendCode"), Qt::LeftButton);
    // The new address is the sign that the resend was answered; the step itself does not change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLabel>("loginOtpEmail")->text() == "renew@b.fr"; }, 8000));
    EXPECT_TRUE(error().isEmpty());
    // A resend is a sign-in request without a code, sent to the same endpoint.
    EXPECT_FALSE(loginBodies()[2].contains("code"));

    QTest::keyClicks(pin(), "123123");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error().isEmpty(); }, 8000));
    EXPECT_EQ(error(), "Invalid or expired code");
    EXPECT_EQ(card()->step(), AuthGlassCard::Step::emailCode);
}

TEST_F(SignInTest, RefusalsShowTheirTextAndKeepTheEmail) {
    struct Case {
        const char* name;
        FakeResponse answer;
        QString expected;
    };
    // A text from the backend is shown as it is, even with status 401, and JSON without a text
    // gives the card's general message. An answer that is not JSON gives the network text, whether
    // its status is 200 or 500.
    const QList<Case> cases = {
        {"wrong password", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Mot de passe incorrect"}}, 401),
         "Mot de passe incorrect"},
        {"refusal without text", FakeResponse::json(QJsonObject{{"success", false}}), "Sign-in error"},
        {"html answer", FakeResponse::raw("<html><body>Maintenance</body></html>", "text/html", 200),
         "Network error. Try again."},
        {"server error page", FakeResponse::raw("<pre>Fatal error</pre>", "text/html", 500), "Network error. Try again."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the screen opens, so that each case meets its own answer.
        backend.on("POST", "/api/login.php", c.answer);
        openWelcome();
        typeCredentials("amina@lumiere.fr", "pw");
        QTest::mouseClick(submit(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !error().isEmpty(); }, 8000));
        EXPECT_EQ(error(), c.expected);
        // The name is a plain C string; wrapping it compares the characters instead of the
        // pointers.
        if (QByteArray(c.name) == "wrong password") {
            settle();
            saveScreenshot(nav.get(), "welcome_error_1280x720_en");
        }
        EXPECT_EQ(email()->text(), "amina@lumiere.fr");
        EXPECT_EQ(card()->step(), AuthGlassCard::Step::credentials);
        EXPECT_TRUE(submit()->isEnabled());
        // Drops the screen so the next case starts with a new one. Otherwise the old message could
        // end the next wait before the new answer came.
        nav.reset();
    }
}

// No answer at all must read the same as an unusable one, so the text is the one the HTML cases
// above expect.
TEST_F(SignInTest, ServerDownShowsTheNetworkText) {
    // A port on loopback that nothing listens on.
    useBase(QStringLiteral("http://127.0.0.1:1"));
    openWelcome();
    typeCredentials("amina@lumiere.fr", "pw");
    QTest::mouseClick(submit(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error().isEmpty(); }, 10000));
    EXPECT_EQ(error(), "Network error. Try again.");
    EXPECT_EQ(email()->text(), "amina@lumiere.fr");
}

TEST_F(SignInTest, LocalChecksSendNothing) {
    struct Case {
        QString email, password, emailError, passwordError;
    };
    // Each row expects one message at most. With both fields empty only the e-mail is reported,
    // and "amina@lumiere" fails for want of a dot in its domain. An empty password is reported in
    // the last row, where the e-mail passes.
    const QList<Case> cases = {
        {"", "", "This field is required", ""},
        {"amina@lumiere", "", "Invalid email", ""}, // the password is checked only once the e-mail passes
        {"ami na@lumiere.fr", "pw", "Invalid email", ""},
        {"@lumiere.fr", "pw", "Invalid email", ""},
        {"amina@lumiere.fr", "", "", "This field is required"},
    };
    openWelcome();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        // All rows share one screen and typing adds to the fields, so the previous row's text has
        // to go first.
        email()->clear();
        password()->clear();
        typeCredentials(c.email, c.password);
        QTest::mouseClick(submit(), Qt::LeftButton);
        settle();
        // Messages are found by their text among the card's visible labels. Comparing whole lists
        // also catches a message shown twice or for the wrong field.
        const auto fields = card()->findChildren<QLabel*>();
        QStringList shown;
        for (QLabel* l : fields)
            if (l->isVisible() && (l->text() == "This field is required" || l->text() == "Invalid email")) shown << l->text();
        QStringList expected;
        if (!c.emailError.isEmpty()) expected << c.emailError;
        if (!c.passwordError.isEmpty()) expected << c.passwordError;
        EXPECT_EQ(shown, expected);
    }
    // Checked after the loop, so it covers all the rows together.
    EXPECT_EQ(backend.countOf("/api/login.php"), 0);
}

TEST_F(SignInTest, BusyCardSendsOneRequestForRepeatedPresses) {
    // The delay keeps the request pending while the further clicks and the Return key below
    // arrive.
    backend.on("POST", "/api/login.php",
               FakeResponse::json(QJsonObject{{"success", false}, {"error", "Refusé"}}).after(400));
    AuthWelcomeScreen* screen = openWelcome();
    typeCredentials("amina@lumiere.fr", "pw");
    QTest::mouseClick(submit(), Qt::LeftButton);
    QTest::mouseDClick(submit(), Qt::LeftButton);
    QTest::keyClick(password(), Qt::Key_Return);
    EXPECT_FALSE(submit()->isEnabled());
    // The page's own animations wait while the card waits on the service.
    EXPECT_TRUE(screen->carousel()->isHeld());
    EXPECT_FALSE(screen->carousel()->isTicking());
    saveScreenshot(nav.get(), "welcome_busy_1280x720_en");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error().isEmpty(); }, 8000));
    // Counted after the answer has come, so a request sent by any of the extra presses would show
    // up too.
    EXPECT_EQ(backend.countOf("/api/login.php"), 1);
    EXPECT_TRUE(submit()->isEnabled());
    EXPECT_FALSE(screen->carousel()->isHeld());
}

TEST_F(SignInTest, FailedSessionCheckAfterSignInKeepsTheWelcomePage) {
    // The login itself succeeds and sets a cookie, but the session check then says nobody is
    // logged in. The home must open on the second answer, not on the first alone.
    backend.on("POST", "/api/login.php", withCookie(ok({{"user_type", "employee"}})));
    backend.on("GET", "/api/auth-me.php", FakeResponse::json(QJsonObject{{"logged_in", false}}));
    openWelcome();
    typeCredentials("amina@lumiere.fr", "pw");
    QTest::mouseClick(submit(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !error().isEmpty(); }, 8000));
    EXPECT_EQ(error(), "The session could not be opened. Please try again.");
    EXPECT_NE(nav->findChild<AuthWelcomeScreen*>(), nullptr);
    EXPECT_EQ(nav->findChild<AppHomeScreen*>(), nullptr);
}

TEST_F(SignInTest, LanguageChangeKeepsTypedCredentials) {
    // Each switch happens with the fields filled in, so the texts of the card must change without
    // losing what was typed.
    openWelcome();
    typeCredentials("amina@lumiere.fr", "pw");
    switchLanguage("tr_TR");
    EXPECT_EQ(find<QLabel>("loginTitle")->text(), "Oturum aç");
    EXPECT_EQ(email()->text(), "amina@lumiere.fr");
    EXPECT_EQ(password()->text(), "pw");
    switchLanguage("fr_FR");
    EXPECT_EQ(find<QLabel>("loginTitle")->text(), "Connexion");
}

namespace {
// Notes when the first widget of the home receives a paint event.
class SignInHomePaintWatch : public QObject {
public:
    // Empty until the home is first painted. The filter also uses it to ignore later paints, so
    // the first time is kept.
    std::optional<qint64> paintedAtMs;
    // Started by the test just before Return is pressed, so the recorded time includes the sign-in
    // requests.
    QElapsedTimer clock;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !paintedAtMs) {
            // A paint event goes to a single widget, often a child of the home, so the parents are
            // walked until the home is found or none is left.
            for (auto* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget())
                if (qobject_cast<AppHomeScreen*>(w)) {
                    paintedAtMs = clock.elapsed();
                    break;
                }
        }
        // Lets the event through; returning true would stop the widget from being painted.
        return false;
    }
};
} // namespace

TEST_F(SignInTest, HomeIsPaintedBeforeDeviceRegistrationAndUnreadCountAnswer) {
    // Neither decides the first screen: the home must not wait for them.
    scriptSignedInBackend();
    // This delay is longer than the 2500 ms allowed below, so a home that waited for this answer
    // would fail the test.
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}}).after(3000));
    backend.on("POST", "/api/login.php", withCookie(ok({{"user_type", "employee"}, {"role_slug", "manager"}})));
    openWelcome();
    typeCredentials("amina@lumiere.fr", "pw");
    SignInHomePaintWatch watch;
    // On the application object the filter sees the events of widgets that do not exist yet, which
    // the home needs, as it is created during the sign-in.
    qApp->installEventFilter(&watch);
    watch.clock.start();
    QTest::keyClick(password(), Qt::Key_Return);
    const bool painted = QTest::qWaitFor([&] { return watch.paintedAtMs.has_value(); }, 8000);
    // Removed before the assertion, so this also happens when the wait ran out.
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(painted);
    RecordProperty("enter_to_home_painted_ms", static_cast<int>(*watch.paintedAtMs));
    std::printf("Enter to home painted: %lld ms\n", static_cast<long long>(*watch.paintedAtMs));
    EXPECT_LT(*watch.paintedAtMs, 2500);
    // The registration still goes out, once, with the fresh session.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/profil.php") == 1; }, 8000));
    // The request must carry the cookie set by the login answer, which shows that the registration
    // runs under the new session.
    EXPECT_EQ(backend.requestsTo("/api/profil.php").first().header("cookie"), "PHPSESSID=fresh42");
    EXPECT_EQ(backend.requestsTo("/api/profil.php").first().json().value("action").toString(), "register_device");
}

// A click anywhere in a field's box (its lower part, beside the icon) puts
// the caret in its line, and what is typed next lands there.
TEST_F(SignInTest, AClickAnywhereInAFieldsBoxFocusesItsLine) {
    openWelcome();
    for (const char* name : {"loginEmail", "loginPassword"}) {
        SCOPED_TRACE(name);
        QLineEdit* line = find<QLineEdit>(name);
        ASSERT_NE(line, nullptr);
        QWidget* box = line->parentWidget();
        // Three points near the edges: the middle of the bottom, the left side and the top right
        // corner. They are in the box's own coordinates, as is the line's geometry they are
        // compared with.
        for (const QPoint at : {QPoint(box->width() / 2, box->height() - 4), QPoint(4, box->height() / 2),
                                QPoint(box->width() - 4, 3)}) {
            // Packs the point into one number for the failure message: x 4 and y 20 become 4020.
            SCOPED_TRACE(at.x() * 1000 + at.y());
            // Takes the focus away first, so that a line still focused from the previous click
            // cannot pass the check.
            submit()->setFocus(Qt::OtherFocusReason);
            if (line->geometry().contains(at)) continue; // on the line itself: Qt's own click
            QTest::mouseClick(box, Qt::LeftButton, {}, at);
            EXPECT_TRUE(line->hasFocus());
        }
        line->clear();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() - 4));
        // Typed into whatever has the focus, not into the line directly, so the text arrives there
        // only if the click moved the focus.
        QTest::keyClicks(QApplication::focusWidget(), "ab");
        EXPECT_EQ(line->text(), "ab");
    }
}
