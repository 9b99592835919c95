// The password reset: its three steps on the wire and the failure of each.
#include "auth_fixture.h"

#include "app/auth/forgot_password_screen.h"
#include "app/widgets/auth/corv_otp_pin_input.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "support/screenshot.h"

#include <QAbstractButton>
#include <QLabel>

// Opens the reset page over the welcome screen and collects its answers. English is set first
// because the tests compare the visible messages.
class ForgotPasswordTest : public AuthFixture {
protected:
    void SetUp() override {
        AuthFixture::SetUp();
        LocaleController::instance().setFromApiCode("en_US", false);
    }
    // The page is pushed from whatever is on top of the navigator. Its callback adds each answer
    // to results, so a list of one entry also proves that it answered just once.
    ForgotPasswordScreen* open(std::optional<QString> email = std::nullopt) {
        openWelcome({800, 600});
        screen = ForgotPasswordScreen::open(nav->top(), std::move(email), [this](bool ok) { results << ok; });
        settle();
        return screen;
    }
    // Gives the message only while the label's parent is visible, so text left in a hidden error
    // box counts as no error.
    QString error() const {
        auto* l = find<QLabel>("forgotError");
        return l && l->parentWidget()->isVisible() ? l->text() : QString();
    }
    void press() {
        QTest::mouseClick(find<QAbstractButton>("forgotPrimary"), Qt::LeftButton);
    }
    // Waits up to 8 seconds for the running request to end. It also fails if the page has been
    // deleted meanwhile, since screen is then null.
    bool idle() {
        return QTest::qWaitFor([&] { return screen && !screen->isLoading(); }, 8000);
    }
    CorvOtpPinInput* pin() const { return find<CorvOtpPinInput>("forgotCode"); }
    // Keys are added to what the field already holds, so a test that types into the same field
    // again clears it first.
    void type(const char* name, const QString& text) {
        auto* e = find<QLineEdit>(name);
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    // Turns null when the page is deleted, which lets idle() test it after the page has closed.
    QPointer<ForgotPasswordScreen> screen;
    QList<bool> results;
};

TEST_F(ForgotPasswordTest, ThreeStepsOnTheWire) {
    backend.on("POST", "/api/forgot-password.php", FakeResponse::json(QJsonObject{{"success", true}}));
    backend.on("POST", "/api/otp-verify.php", FakeResponse::json(QJsonObject{{"success", true}}));
    backend.on("POST", "/api/reset-password.php", FakeResponse::json(QJsonObject{{"success", true}}));
    withStoredCookie(); // a stored session is never sent by the reset
    open();
    saveScreenshot(nav.get(), "forgot_password_800x600_en");
    nav->resize(1280, 720);
    settle();
    saveScreenshot(nav.get(), "forgot_password_1280x720_en");
    nav->resize(800, 600);
    settle();
    // The spaces around the address are deliberate: both the first request and the later ones must
    // carry it trimmed.
    type("forgotEmail", " amina@lumiere.fr ");
    press();
    ASSERT_TRUE(idle());
    EXPECT_EQ(screen->step(), 1);
    saveScreenshot(nav.get(), "forgot_password_code_800x600_en");
    QTest::keyClicks(pin(), "482913"); // completing the code moves on by itself
    // Nothing is pressed here; the sixth digit alone must send the code and lead to step 2.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->step() == 2; }, 8000));
    type("forgotNewPassword", "n3w passw0rd");
    type("forgotConfirmPassword", "n3w passw0rd");
    press();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !results.isEmpty(); }, 8000));
    // One successful reset gives exactly one answer, true.
    EXPECT_EQ(results, QList<bool>{true});

    const auto sent = backend.requestsTo("/api/forgot-password.php");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].json()["email"].toString(), "amina@lumiere.fr");
    const auto verify = backend.requestsTo("/api/otp-verify.php");
    ASSERT_EQ(verify.size(), 1);
    // Whole objects are compared, so an additional field in the request fails the test as well as
    // a missing one.
    EXPECT_EQ(verify[0].json(), (QJsonObject{{"type", "password_reset"}, {"code", "482913"}, {"email", "amina@lumiere.fr"}}));
    EXPECT_TRUE(verify[0].header("cookie").isEmpty());
    const auto reset = backend.requestsTo("/api/reset-password.php");
    ASSERT_EQ(reset.size(), 1);
    // The code accepted in step 2 is the one sent with the new password, which goes untrimmed.
    EXPECT_EQ(reset[0].json(), (QJsonObject{{"email", "amina@lumiere.fr"},
                                            {"code", "482913"},
                                            {"new_password", "n3w passw0rd"},
                                            {"confirm_password", "n3w passw0rd"}}));
    EXPECT_TRUE(reset[0].header("cookie").isEmpty());
    auto* snack = CorvantaSnackBar::current(nav.get());
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), "Password updated");
    // Back on the page that opened it.
    EXPECT_NE(qobject_cast<AuthWelcomeScreen*>(nav->top()), nullptr);
}

TEST_F(ForgotPasswordTest, EachStepShowsItsFailure) {
    // The first request is refused without an "error" text and the second accepted, which lets one
    // test cover both the failure and the way forward.
    backend.onSequence("POST", "/api/forgot-password.php",
                       {FakeResponse::json(QJsonObject{{"success", false}}),
                        FakeResponse::json(QJsonObject{{"success", true}})});
    backend.onSequence("POST", "/api/otp-verify.php",
                       {FakeResponse::json(QJsonObject{{"success", false}, {"error", "Code expiré"}}),
                        FakeResponse::json(QJsonObject{{"success", true}})});
    backend.on("POST", "/api/reset-password.php",
               FakeResponse::json(QJsonObject{{"success", false}, {"error", "Lien expiré"}}));
    open(QString("amina@lumiere.fr"));
    // Step 0: an empty field and a refused request.
    find<QLineEdit>("forgotEmail")->clear();
    press();
    // The empty address is caught on the page, so the request count below is still 0.
    EXPECT_EQ(error(), "Invalid email");
    EXPECT_EQ(backend.countOf("/api/forgot-password.php"), 0);
    type("forgotEmail", "amina@lumiere.fr");
    press();
    ASSERT_TRUE(idle());
    // The refusal carried no text of its own, so the page shows its general message. The refused
    // code further down has an "error" text, which is shown as received.
    EXPECT_EQ(error(), "Error while sending");
    EXPECT_EQ(screen->step(), 0);
    // The address is still in the field, so pressing again is enough to send the second request.
    press();
    ASSERT_TRUE(idle());
    ASSERT_EQ(screen->step(), 1);
    // Step 1: four digits, then a refused code.
    QTest::keyClicks(pin(), "1234");
    press();
    EXPECT_EQ(error(), "Incomplete code (6 digits)");
    EXPECT_EQ(backend.countOf("/api/otp-verify.php"), 0);
    // Completes 1234 to 123456, which is sent without a press and meets the refusal scripted
    // first.
    QTest::keyClicks(pin(), "56");
    ASSERT_TRUE(QTest::qWaitFor([&] { return error() == "Code expiré"; }, 8000));
    // The refused digits are cleared, so the next attempt can start with six new ones.
    EXPECT_TRUE(pin()->value().isEmpty());
    EXPECT_EQ(screen->step(), 1);
    // Resend keeps step 1 and sends the e-mail again.
    QTest::mouseClick(find<QAbstractButton>("forgotResend"), Qt::LeftButton);
    ASSERT_TRUE(idle());
    // The refused request, the accepted one and the resend make three; the empty address sent
    // none.
    EXPECT_EQ(backend.countOf("/api/forgot-password.php"), 3);
    EXPECT_EQ(screen->step(), 1);
    QTest::keyClicks(pin(), "654321");
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->step() == 2; }, 8000));
    // Step 2: the local rules, then the backend's refusal.
    const struct {
        QString password, confirmation, message;
    } cases[] = {{"1234567", "1234567", "Minimum 8 characters"},
                 {"12345678", "12345679", "Passwords do not match"},
                 {" 234567 ", " 234567", "Passwords do not match"},
                 {"12345678", "12345678", "Lien expiré"}};
    // The cases run in order against the same page. The third has 8 characters against 7 without
    // the last space, and it must count as a mismatch, so spaces are compared as typed. Only the
    // last case satisfies the local rules and reaches the backend.
    for (const auto& c : cases) {
        find<QLineEdit>("forgotNewPassword")->clear();
        find<QLineEdit>("forgotConfirmPassword")->clear();
        type("forgotNewPassword", c.password);
        type("forgotConfirmPassword", c.confirmation);
        press();
        ASSERT_TRUE(idle());
        EXPECT_EQ(error(), c.message) << c.password.toStdString();
    }
    // The three cases stopped by the local rules must not have sent anything.
    EXPECT_EQ(backend.countOf("/api/reset-password.php"), 1);
    // A refused reset leaves the page open and unanswered, so the user can try again.
    EXPECT_TRUE(results.isEmpty());
    // Closing without a reset answers false.
    QTest::mouseClick(find<QAbstractButton>("forgotBack"), Qt::LeftButton);
    settle();
    EXPECT_EQ(results, QList<bool>{false});
}

TEST_F(ForgotPasswordTest, SignInCardLinkOpensTheResetWithoutEmail) {
    openWelcome({1280, 720});
    // Typed on the card before following the link, to show that the address is not carried over to
    // the reset page.
    find<QLineEdit>("loginEmail")->setText("typed@lumiere.fr");
    QTest::mouseClick(find<QAbstractButton>("loginForgotPassword"), Qt::LeftButton);
    settle();
    // The link opened this page and not the fixture's open(), so screen is null and the page is
    // taken from the navigator.
    auto* page = qobject_cast<ForgotPasswordScreen*>(nav->top());
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->findChild<QLineEdit*>("forgotEmail")->text().isEmpty());
    QTest::mouseClick(page->findChild<QAbstractButton*>("forgotBack"), Qt::LeftButton);
    settle();
    // The card keeps its state.
    EXPECT_EQ(find<QLineEdit>("loginEmail")->text(), "typed@lumiere.fr");
}
