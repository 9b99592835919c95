// A company joins and leaves, end to end against the local test backend: the
// sign-up of "Atelier Essai" (a taken name refused first), the administrator's
// sign-in, a phone change on the profile found again after a reload, and the
// account deletion with the e-mailed code, after which the same sign-in is refused.
#include "e2e/e2e_fixture.h"

#include "app/auth/auth_welcome_screen.h"
#include "app/auth/signup_screen.h"
#include "app/pages/profile/delete_account_screen.h"
#include "app/pages/profile/profile_screen.h"
#include "app/widgets/auth/corv_otp_pin_input.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// Drives the sign-up wizard, the profile and the login through widgets found by name. Steps that
// depend on the backend are polled for, and the deletion code is read from the backend's own
// output instead of a mailbox.
class SignupRoadTest : public E2eFixture {
protected:
    template <class T = QWidget>
    T* topmostChild(const QString& name) {
        if (auto* r = CorvantaModalRoute::topmost(app))
            if (auto* w = r->findChild<T*>(name)) return w;
        return waitFor<T>(name, 4000);
    }
    void type(const char* name, const QString& text) {
        // Typing adds to the field's text, so the test selects the old text itself wherever a
        // value is replaced.
        auto* e = waitFor<QLineEdit>(name);
        ASSERT_NE(e, nullptr) << name;
        e->setFocus();
        QTest::keyClicks(e, text);
    }
    void press(const char* name) {
        auto* b = waitFor<QPushButton>(name);
        ASSERT_NE(b, nullptr) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Looked up at each call and not stored, so it gives null once the wizard is gone; the end of
    // the sign-up is recognised by that.
    SignupWizard* wizard() { return app->findChild<SignupWizard*>(); }
    // The step number alone is not enough: waiting for the validation to end keeps the next press
    // from falling into a check still under way.
    bool atStep(int step) {
        return QTest::qWaitFor([&] { return wizard() && wizard()->step() == step && !wizard()->isValidating(); }, 10000);
    }
    // The last code of a type the backend "e-mailed" to an address.
    QString mailedCode(const QString& type, const QString& email) {
        // The address is escaped because its dots would otherwise match other characters too. The
        // one captured group is the six digits.
        const QRegularExpression re(QStringLiteral("Code \"%1\" for %2: (\\d{6})").arg(type, QRegularExpression::escape(email)));
        QString code;
        QTest::qWaitFor(
            [&] {
                // The whole output is searched again on each round and the loop runs to the last
                // match, so an older code for the same address gives way to the newest one found.
                // On a timeout the result is empty, which the caller catches by its length.
                auto it = re.globalMatch(backend.output());
                while (it.hasNext()) code = it.next().captured(1);
                return !code.isEmpty();
            },
            8000);
        return code;
    }
};

TEST_F(SignupRoadTest, AtelierEssaiJoinsChangesItsPhoneAndLeaves) {
    const QString admin = QStringLiteral("awa@atelier-essai.test");
    startApp();
    auto* footer = waitFor<QWidget>("authSignupFooter");
    ASSERT_NE(footer, nullptr);
    QTest::mouseClick(footer, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard() && wizard()->isVisible(); }, 10000));

    // A name already in use is refused with the backend's words.
    type("signupEntName", QStringLiteral("atelier second")); // the second demo company, in other letters
    type("signupEntEmail", QStringLiteral("contact@atelier-essai.test"));
    auto* sector = waitFor<QComboBox>("signupSector");
    sector->setCurrentIndex(0);
    // QComboBox emits activated() when a user picks an entry, not when the index is set from code,
    // so the signal is sent by hand.
    emit sector->activated(0);
    press("signupNext");
    // A refusal shows as an alert after the validation has ended; the wizard must then still be at
    // step 1 with the name field marked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wizard()->isValidating() && wizard()->alertMessage().has_value(); }, 10000));
    EXPECT_EQ(wizard()->step(), 1);
    EXPECT_EQ(wizard()->fieldStatus("ent_name"), SignupFieldStatus::error);
    auto* name = waitFor<QLineEdit>("signupEntName");
    // Replaces the refused name; the other fields of the step keep what was typed.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Atelier Essai"));
    press("signupNext");
    ASSERT_TRUE(atStep(2)) << wizard()->alertMessage().value_or("").toStdString();
    type("signupHqAddress", QStringLiteral("4 rue des Tisserands"));
    type("signupHqCity", QStringLiteral("Dakar"));
    press("signupNext");
    ASSERT_TRUE(atStep(3));
    type("signupAdminFirst", QStringLiteral("Awa"));
    type("signupAdminLast", QStringLiteral("Diop"));
    type("signupAdminEmail", admin);
    type("signupPassword", QStringLiteral("Atelier-2025!"));
    type("signupPasswordConfirm", QStringLiteral("Atelier-2025!"));
    press("signupNext");
    ASSERT_TRUE(atStep(4)) << wizard()->alertMessage().value_or("").toStdString();
    // The fourth step is passed as it stands, with nothing filled in.
    press("signupNext");
    ASSERT_TRUE(atStep(5));
    waitFor<QCheckBox>("signupTerms")->setChecked(true);
    saveScreenshot(app, "e2e_signup_summary_1280x720");
    press("signupNext");
    // The wizard closing is the sign of success. If it stays open, the message carries its alert.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wizard() == nullptr; }, 10000))
        << (wizard() ? wizard()->alertMessage().value_or("").toStdString() : std::string());

    // The new administrator signs in.
    submitCredentials(admin, QStringLiteral("Atelier-2025!"));
    AppHomeScreen* home = waitForHome();
    ASSERT_NE(home, nullptr);
    home->selectSection(AppSection::profile);
    ProfileScreen* profile = nullptr;
    // The screen exists before its data arrives, so the record is waited for as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (profile = app->findChild<ProfileScreen*>()) && profile->hasRecord(); }, 10000));
    EXPECT_EQ(waitFor<QLabel>("profileCompany")->text(), "Atelier Essai");
    auto* phone = waitFor<QLineEdit>("profilePhone");
    ASSERT_NE(phone, nullptr);
    phone->selectAll();
    QTest::keyClicks(phone, QStringLiteral("+221 77 555 12 12"));
    press("profileSave");
    ASSERT_TRUE(QTest::qWaitFor([&] { return profile->saveSucceeded() && !profile->isLoading(); }, 10000))
        << profile->saveMessage().value_or("").toStdString();
    // The field still shows what was typed, which proves nothing about the save. After a reload it
    // has to come from the stored record.
    profile->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !profile->isLoading() && profile->hasRecord(); }, 10000));
    EXPECT_EQ(waitFor<QLineEdit>("profilePhone")->text(), "+221 77 555 12 12");

    // The whole company goes, with the code e-mailed to the administrator.
    auto* tile = waitFor<QWidget>("profileDeleteAccount");
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    for (const char* box : {"deleteConfirmIrreversible", "deleteConfirmDataLoss", "deleteConfirmEnterpriseLoss"}) {
        auto* c = waitFor<QCheckBox>(box);
        ASSERT_NE(c, nullptr) << box;
        c->setChecked(true);
    }
    saveScreenshot(app, "e2e_delete_account_1280x720");
    press("deleteAccountConfirm");
    CorvOtpPinInput* pin = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* r = CorvantaModalRoute::topmost(app);
        // The code input is looked for in the topmost route, so the press must have opened a
        // dialog over the profile.
        return r && (pin = r->findChild<CorvOtpPinInput*>());
    }, 10000));
    const QString code = mailedCode(QStringLiteral("account_delete"), admin);
    ASSERT_EQ(code.size(), 6);
    // No button follows: entering the sixth digit is enough to send the code.
    QTest::keyClicks(pin, code);
    // Both conditions are needed, the welcome screen shown again and the profile gone, before the
    // session is checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return app->findChild<AuthWelcomeScreen*>() && !app->findChild<ProfileScreen*>(); }, 10000));
    EXPECT_FALSE(ApiService::instance().hasSessionCookie());

    // The same sign-in is refused now.
    submitCredentials(admin, QStringLiteral("Atelier-2025!"));
    auto* error = waitFor<QLabel>("loginError");
    // The label may be there with no text yet, so the wait is for its words and not just for the
    // widget.
    ASSERT_TRUE(QTest::qWaitFor([&] { return error && !error->text().isEmpty(); }, 10000));
    EXPECT_EQ(app->findChild<AppHomeScreen*>(), nullptr);
}

} // namespace
