// The sign-up wizard against the fake backend: the delayed checks, the guard
// on "Continue", checks without an answer, and the registration on the wire.
#include "services/api/api_request.h"
#include "signup_fixture.h"

#include "app/kit/step_stack.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "support/screenshot.h"
#include "ui_kit/guarantee_support.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>

namespace {

class SignupScreenTest : public SignupFixture {};

TEST_F(SignupScreenTest, ReferencesLoadAndPickTheirDefaults) {
    auto* w = openSignup();
    // France and XOF come first in their lists, so the expected ids 7 and 3 show that the defaults
    // are picked by country code and default flag, not by position.
    const SignupDraft d = w->draft();
    EXPECT_EQ(d.currencyId, 3);   // the default one, sent as 3.0
    EXPECT_EQ(d.countryId, 7);    // the one coded SN
    EXPECT_EQ(d.shopCountryId, 7);
    EXPECT_EQ(d.locale, "en_US");
    EXPECT_EQ(find<QComboBox>("signupCurrency")->currentText(), "€ Euro (EUR)");
    EXPECT_EQ(find<QLabel>("signupHqCountryName")->text(), "Sénégal");
    // A new language redraws the wizard's own texts.
    switchLanguage("fr_FR");
    EXPECT_EQ(find<QPushButton>("signupNext")->text(), "Continuer");
    EXPECT_EQ(find<QLabel>("signupStepLine")->text(), QString("Étape 1/5  ·  Entreprise"));
}

TEST_F(SignupScreenTest, AFailedLoadShowsItsTextAndRetryRecovers) {
    // The first request fails with a 500 and the second succeeds, so the retry gets a usable list.
    // That list has no country coded SN, and the wizard must open all the same.
    backend.onSequence("GET", "/api/countries.php",
                       {FakeResponse::json(QJsonObject{}, 500),
                        FakeResponse::raw(R"([{"id":1,"name":"France","code":"FR"}])", "application/json")});
    // openSignup is not used here because it waits for a visible wizard, which cannot appear while
    // the load has failed.
    openWelcome();
    QTest::mouseClick(find<QWidget>("authSignupFooter"), Qt::LeftButton);
    auto* error = find<QWidget>("signupError");
    QTRY_VERIFY_WITH_TIMEOUT(error && error->isVisible(), 8000);
    EXPECT_EQ(find<CorvantaText>("signupErrorText")->text(), "Exception: Impossible de charger les pays");
    saveScreenshot(nav.get(), "signup_load_error_1280x720");
    QTest::mouseClick(find<QPushButton>("signupRetry"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(nav->findChild<SignupWizard*>() && nav->findChild<SignupWizard*>()->isVisible(), 8000);
}

TEST_F(SignupScreenTest, OneNameCheck400msAfterTheLastKey) {
    auto* w = openSignup();
    type("signupEntName", "A");
    // One character breaks the local rule, so the message appears at once without asking the
    // backend.
    EXPECT_EQ(find<QLabel>("signupEntNameError")->text(), "Minimum 2 characters");
    type("signupEntName", "telier");
    // Started only after the last key has been handled, so the measured time can fall a little
    // short of the 400 ms delay; the check below therefore accepts 380.
    QElapsedTimer sinceLastKey;
    sinceLastKey.start();
    EXPECT_EQ(backend.countOf("/api/check-unique.php"), 0);
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/check-unique.php"), 1, 8000);
    EXPECT_GE(sinceLastKey.elapsed(), 380);
    EXPECT_EQ(backend.last().queryValue("type"), "enterprise_name");
    EXPECT_EQ(backend.last().queryValue("value"), "Atelier");
    QTRY_COMPARE_WITH_TIMEOUT(w->fieldStatus("ent_name"), SignupFieldStatus::success, 8000);
    // The shop name followed the company name once.
    EXPECT_EQ(edit("signupShopName")->text(), "Atelier - Head office");

    // A phone of five digits is never sent; six digits are.
    type("signupEntPhone", "+221 77");
    // Waiting 600 ms outlasts the 400 ms delay, so an unchanged count proves that no request was
    // pending.
    QTest::qWait(600);
    EXPECT_EQ(backend.countOf("/api/check-unique.php"), 1);
    // The digit is appended, giving "+221 771" with six digits. In the query the plus becomes %2B
    // and the space becomes a plus.
    type("signupEntPhone", "1");
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/check-unique.php"), 2, 8000);
    EXPECT_EQ(backend.last().queryValue("type"), "phone");
    // Sent as typed, form-encoded.
    EXPECT_EQ(backend.last().query.toString(QUrl::FullyEncoded), "type=phone&value=%2B221+771");
    // While it is still the suggestion it follows the name as typed, a key at a
    // time, so the first letters are never left behind.
    for (const QString& key : {" ", "N", "o", "r", "d"}) {
        // Settling after each key lets the suggestion catch up before the next one. Typed in one
        // go, the keys would not show that the field still counts as a suggestion after every
        // single update.
        type("signupEntName", key);
        settle();
    }
    EXPECT_EQ(edit("signupShopName")->text(), "Atelier Nord - Head office");
    // Once written by hand, the company name no longer changes it.
    type("signupShopName", "!");
    type("signupEntName", " Sud");
    settle();
    EXPECT_EQ(edit("signupShopName")->text(), "Atelier Nord - Head office!");
}

TEST(SignupButtons, TheCaptionSetBeforeOrDuringTheSpinnerComesBack) {
    CorvantaButton button(QString(), CorvantaButton::Look::filled, QColor(Qt::blue));
    button.setText(QStringLiteral("Continuer"));
    // While busy the button reports an empty text, so the caption has to be remembered elsewhere
    // to come back afterwards.
    button.setBusy(true);
    EXPECT_TRUE(button.text().isEmpty());
    button.setBusy(false);
    EXPECT_EQ(button.text(), "Continuer");
    // A caption changed while busy (the next step's) shows once the spinner stops.
    button.setBusy(true);
    button.setText(QStringLiteral("Créer mon compte"));
    // This second call finds the button already busy. It must keep the caption set just before and
    // not store the empty text shown during the spinner.
    button.setBusy(true);
    EXPECT_TRUE(button.text().isEmpty());
    button.setBusy(false);
    EXPECT_EQ(button.text(), "Créer mon compte");
}

TEST_F(SignupScreenTest, ASecondContinueWhileTheChecksRunNeverSkipsAStep) {
    // Holding the e-mail reply back for 500 ms keeps validation running while the extra clicks
    // arrive. It replaces the fixture's immediate reply and has to be in place before typing
    // starts the check.
    backend.on("GET", "/api/check-email.php", FakeResponse::json(QJsonObject{{"available", true}}).after(500));
    auto* w = openSignup();
    fillStep1();
    pressNext();
    EXPECT_TRUE(w->isValidating());
    EXPECT_FALSE(find<QPushButton>("signupNext")->isEnabled());
    // The button is disabled now, so Qt drops these clicks; had they been queued, the wizard would
    // run past step 2.
    pressNext();
    pressNext();
    ASSERT_TRUE(waitStep(w, 2));
    // Leaves time for a late second advance to show before the step is read again.
    settle(10);
    EXPECT_EQ(w->step(), 2);
    // The work e-mail went to its check trimmed and in lower case.
    EXPECT_EQ(backend.requestsTo("/api/check-email.php").last().queryValue("email"), "contact@atelier.test");
}

TEST_F(SignupScreenTest, ACheckWithoutAReadableAnswerEndsNeutralAndBlocksTheStep) {
    // An HTML page with status 502 carries no verdict, so the name is neither free nor taken.
    backend.on("GET", "/api/check-unique.php", FakeResponse::raw("<html>down</html>", "text/html", 502));
    auto* w = openSignup();
    fillStep1();
    // The alert comes from the delayed check alone; "Continue" has not been pressed yet.
    QTRY_COMPARE_WITH_TIMEOUT(w->alertMessage(), std::optional<QString>(ApiTexts::connectionImpossible()), 8000);
    EXPECT_EQ(w->fieldStatus("ent_name"), SignupFieldStatus::neutral);
    pressNext();
    // The step reads 1 both during and after validation, so only the end of validation makes the
    // next check meaningful.
    QTRY_VERIFY_WITH_TIMEOUT(!w->isValidating(), 8000);
    EXPECT_EQ(w->step(), 1);
    EXPECT_EQ(w->alertMessage(), std::optional<QString>(ApiTexts::connectionImpossible()));
    EXPECT_EQ(find<QLabel>("signupAlert")->text(), ApiTexts::connectionImpossible());
    EXPECT_TRUE(find<QPushButton>("signupNext")->isEnabled());

    // A taken name blocks it with the backend's own words.
    backend.on("GET", "/api/check-unique.php",
               FakeResponse::json(QJsonObject{{"available", false}, {"message", "Ce nom est déjà pris"}}));
    // The name has not been edited since the failed check, yet the backend must be asked again: an
    // unanswered check is not kept as a result.
    pressNext();
    QTRY_COMPARE_WITH_TIMEOUT(w->alertMessage(), std::optional<QString>("Ce nom est déjà pris"), 8000);
    EXPECT_EQ(w->step(), 1);
    EXPECT_EQ(w->fieldStatus("ent_name"), SignupFieldStatus::error);
}

TEST_F(SignupScreenTest, TheWholeRegistrationOnTheWire) {
    backend.on("POST", "/api/inscription.php", FakeResponse::json(QJsonObject{{"success", true}}));
    withStoredCookie(); // a stored session is never sent by the sign-up
    auto* w = openSignup({800, 600});
    saveScreenshot(nav.get(), "signup_step1_800x600");
    fillStep1();
    pressNext();
    ASSERT_TRUE(waitStep(w, 2));
    type("signupHqAddress", "12 rue Haute");
    type("signupHqCity", "Dakar");
    saveScreenshot(nav.get(), "signup_step2_800x600");
    pressNext();
    ASSERT_TRUE(waitStep(w, 3));
    // Seven characters block the step.
    type("signupAdminFirst", "Awa");
    type("signupAdminLast", "Diop");
    type("signupAdminEmail", "awa@atelier.test");
    type("signupPassword", "Abcdef1");
    type("signupPasswordConfirm", "Abcdef1");
    // Seven characters with mixed case and a digit score 2, shown as Medium. The meter does not
    // decide whether the step passes; the minimum length is a separate rule and blocks it below.
    EXPECT_EQ(find<SignupStrengthMeter>("signupStrength")->caption(), "Strength: Medium");
    pressNext();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isValidating(), 8000);
    EXPECT_EQ(w->step(), 3);
    EXPECT_EQ(find<QLabel>("signupPasswordError")->text(), "Minimum 8 characters");
    // Appended to both fields, this gives "Abcdef1!" with eight characters, which meets the
    // minimum and still matches.
    type("signupPassword", "!");
    type("signupPasswordConfirm", "!");
    saveScreenshot(nav.get(), "signup_step3_800x600");
    pressNext();
    ASSERT_TRUE(waitStep(w, 4));
    saveScreenshot(nav.get(), "signup_step4_800x600");
    // Nobody has typed in this field: its text was derived from the company name given in step 1.
    EXPECT_EQ(edit("signupShopName")->text(), "Atelier Essai - Head office");
    pressNext();
    ASSERT_TRUE(waitStep(w, 5));
    pressNext(); // the terms are not ticked yet
    QTRY_VERIFY_WITH_TIMEOUT(!w->isValidating(), 8000);
    EXPECT_EQ(find<QLabel>("signupTermsError")->text(), "You must accept the terms.");
    // Without the ticked terms, the press must end in the wizard and send no registration.
    EXPECT_EQ(backend.countOf("/api/inscription.php"), 0);
    find<QCheckBox>("signupTerms")->setChecked(true);
    // The summary shows the sector's translated label, while the body below carries its code,
    // "retail".
    EXPECT_TRUE(find<QLabel>("signupRecap")->text().contains("Atelier Essai (Retail)"));
    saveScreenshot(nav.get(), "signup_step5_800x600");
    pressNext();
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/inscription.php"), 1, 8000);

    const RecordedRequest sent = backend.requestsTo("/api/inscription.php").first();
    EXPECT_TRUE(sent.header("cookie").isEmpty());
    const QJsonObject body = sent.json();
    // QJsonObject returns its keys sorted, hence this order. The top-level locale is not in the
    // body that SignupRules::payload is tested for, so it is added on the way to the wire.
    EXPECT_EQ(body.keys(), (QStringList{"administrateur", "boutique", "entreprise", "locale", "terms"}));
    EXPECT_EQ(body["locale"], "en_US");
    EXPECT_EQ(body["terms"], true);
    // Compared as a whole object, so the phone and website left blank must be absent. The e-mail
    // keeps its capitals here, although its availability check was sent in lower case.
    EXPECT_EQ(body["entreprise"].toObject(),
              jsonObject(R"({"name":"Atelier Essai","email":"Contact@Atelier.test","address":"12 rue Haute","city":"Dakar",
                             "country_id":7,"sector":"retail","default_currency_id":3,"timezone":"Europe/Paris","locale":"en_US"})"));
    EXPECT_EQ(body["boutique"].toObject(),
              jsonObject(R"({"name":"Atelier Essai - Head office","address":"12 rue Haute","city":"Dakar","country_id":7})"));
    EXPECT_EQ(body["administrateur"].toObject(),
              jsonObject(R"({"first_name":"Awa","last_name":"Diop","email":"awa@atelier.test",
                             "password":"Abcdef1!","password_confirm":"Abcdef1!"})"));

    // The page closes and the welcome screen confirms.
    QTRY_VERIFY_WITH_TIMEOUT(nav->findChild<SignupWizard*>() == nullptr, 8000);
    // Read only after the wizard is gone, because the message belongs to the welcome screen under
    // nav and must outlive the page that caused it.
    auto* snack = CorvantaSnackBar::current(nav.get());
    ASSERT_NE(snack, nullptr);
    EXPECT_EQ(snack->text(), "Registration successful! Sign in with your email.");
    saveScreenshot(nav.get(), "signup_confirmed_800x600");
    nav->resize(1280, 720);
    // The welcome page lays itself out again on the next turns of the event loop.
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    if (nav->layout()) nav->layout()->activate();
    // The message has to survive the resize, during which the welcome page lays itself out again.
    QTRY_VERIFY_WITH_TIMEOUT(CorvantaSnackBar::current(nav.get()) != nullptr, 2000);
    saveScreenshot(nav.get(), "signup_confirmed_1280x720");
}

TEST_F(SignupScreenTest, ARefusedRegistrationKeepsEverythingAndEndsBusy) {
    // A 500 with an HTML body cannot be read as an answer to the registration, so the alert is the
    // invalid response text and not a message from the backend.
    backend.on("POST", "/api/inscription.php", FakeResponse::raw("<html>oops</html>", "text/html", 500));
    auto* w = openSignup({400, 720});
    fillStep1();
    pressNext();
    ASSERT_TRUE(waitStep(w, 2));
    // Nothing was typed in step 2: the head office address is optional and the preselected country
    // is enough to go on.
    pressNext();
    ASSERT_TRUE(waitStep(w, 3));
    fillStep3();
    pressNext();
    ASSERT_TRUE(waitStep(w, 4));
    pressNext();
    ASSERT_TRUE(waitStep(w, 5));
    find<QCheckBox>("signupTerms")->setChecked(true);
    pressNext();
    QTRY_COMPARE_WITH_TIMEOUT(w->alertMessage(), std::optional<QString>(ApiTexts::invalidServerResponse()), 8000);
    // The refusal must end the busy state and leave the user on step 5 with the button enabled, so
    // the same data can be sent again.
    EXPECT_FALSE(w->isSubmitting());
    EXPECT_TRUE(find<QPushButton>("signupNext")->isEnabled());
    EXPECT_EQ(w->step(), 5);
    saveScreenshot(nav.get(), "signup_step5_refused_400x720");
}

TEST_F(SignupScreenTest, ScreenshotsOfEveryStepAtTheWideAndNarrowWidths) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(400, 720)}) {
        SCOPED_TRACE(size.width());
        auto* w = openSignup(size);
        const QString suffix = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        fillStep1();
        settle();
        saveScreenshot(nav.get(), "signup_step1" + suffix);
        pressNext();
        ASSERT_TRUE(waitStep(w, 2));
        settle();
        saveScreenshot(nav.get(), "signup_step2" + suffix);
        pressNext();
        ASSERT_TRUE(waitStep(w, 3));
        fillStep3();
        settle();
        saveScreenshot(nav.get(), "signup_step3" + suffix);
        pressNext();
        ASSERT_TRUE(waitStep(w, 4));
        // Unticking the box brings up the shop's own address fields, the taller form of this step.
        find<QCheckBox>("signupSameAddress")->setChecked(false);
        settle();
        saveScreenshot(nav.get(), "signup_step4" + suffix);
        // The shop's address is still blank here, and the step passes without it.
        pressNext();
        ASSERT_TRUE(waitStep(w, 5));
        settle();
        saveScreenshot(nav.get(), "signup_step5" + suffix);
        // Destroys this pass's window, so that openSignup starts the next size from a new welcome
        // screen and cannot find the old wizard.
        nav.reset();
        settle();
    }
}

// Each step's card is as tall as that step's own content, not as the tallest
// step's (the company step), on a usual and a small window and in every
// language: the summary ends with its terms, not with a blank half a window
// high. Nothing in the wizard is drawn over anything else or cut.
TEST_F(SignupScreenTest, EachStepsCardIsOnlyAsTallAsItsOwnContent) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        for (const char* language : {"fr_FR", "en_US", "tr_TR"}) {
            SCOPED_TRACE(QStringLiteral("%1x%2 %3").arg(size.width()).arg(size.height()).arg(language).toStdString());
            // Set before the wizard is opened, and again on each pass, because SetUp chose English
            // only once.
            LocaleController::instance().setFromApiCode(language, false);
            auto* w = openSignup(size);
            ASSERT_NE(w, nullptr);
            // Must return void, since ASSERT_NE leaves the enclosing function with a plain return.
            // A failure there ends this helper, not the whole test.
            const auto holdsItsStep = [&](int step) {
                settle();
                auto* card = find<QWidget>("signupCard");
                auto* steps = dynamic_cast<KitStepStack*>(find<QWidget>("signupSteps"));
                ASSERT_NE(steps, nullptr);
                QWidget* content = steps->currentWidget();
                const QMargins m = card->layout()->contentsMargins();
                // Wrapped text grows taller as it gets narrower, so the height is asked for at the
                // real width; content that does not depend on its width uses its size hint.
                const int own = content->hasHeightForWidth() ? content->heightForWidth(content->width())
                                                             : content->sizeHint().height();
                // The content never goes below its minimum height, and the card adds its margins.
                // For example, a height of 300 with a minimum of 320 and margins of 24 above and
                // below needs 368.
                const int need = qMax(own, content->minimumSizeHint().height()) + m.top() + m.bottom();
                // The delayed checks of the step's fields may still change their marks.
                QTest::qWaitFor([&] { return qAbs(card->height() - need) <= 2; }, 2000);
                // Two pixels of tolerance match the wait above, so a card that settled within it
                // also passes here.
                EXPECT_NEAR(card->height(), need, 2) << "step " << step << ": " << card->height() << " px for "
                                                     << need << " px of content";
                EXPECT_EQ(layoutFaults(w), QStringList()) << "step " << step << ": " << layoutFaults(w).join("\n").toStdString();
            };
            fillStep1();
            holdsItsStep(1);
            pressNext();
            ASSERT_TRUE(waitStep(w, 2));
            holdsItsStep(2);
            pressNext();
            ASSERT_TRUE(waitStep(w, 3));
            fillStep3();
            holdsItsStep(3);
            pressNext();
            ASSERT_TRUE(waitStep(w, 4));
            holdsItsStep(4);
            find<QCheckBox>("signupSameAddress")->setChecked(false); // the shop's own address grows the step
            holdsItsStep(4);
            pressNext();
            ASSERT_TRUE(waitStep(w, 5));
            holdsItsStep(5);
            saveScreenshot(nav.get(), QStringLiteral("signup_step5_%1_%2x%3").arg(language).arg(size.width()).arg(size.height()));
            // Back to the tallest step: the card grows to it again.
            for (int step = 4; step >= 1; --step) {
                // Each click is awaited before the next, so that every one acts on the step it is
                // meant for. Going back keeps what was typed.
                QTest::mouseClick(find<QPushButton>("signupBack"), Qt::LeftButton);
                ASSERT_TRUE(waitStep(w, step));
            }
            holdsItsStep(1);
            nav.reset();
            settle();
        }
    }
}

TEST_F(SignupScreenTest, TermsLinksOpenTheirPagesWithoutTicking) {
    QList<QUrl> opened;
    const SignupScreen::UrlOpener saved = SignupScreen::urlOpener();
    // Written through the reference that urlOpener() returns, so the wizard's links land in this
    // list and no browser starts. Returning true reports the page as opened.
    SignupScreen::urlOpener() = [&opened](const QUrl& u) {
        opened << u;
        return true;
    };
    auto* w = openSignup();
    fillStep1();
    pressNext();
    ASSERT_TRUE(waitStep(w, 2));
    pressNext();
    ASSERT_TRUE(waitStep(w, 3));
    fillStep3();
    pressNext();
    ASSERT_TRUE(waitStep(w, 4));
    pressNext();
    ASSERT_TRUE(waitStep(w, 5));
    // The label carries relative paths, and the expected addresses show that the server's base is
    // put in front. Emitting the signal follows a link without clicking the label, so the draft's
    // terms must stay unticked.
    emit find<QLabel>("signupTermsText")->linkActivated("/cgu.php");
    emit find<QLabel>("signupTermsText")->linkActivated("/confidentialite.php");
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(base() + "/cgu.php"), QUrl(base() + "/confidentialite.php")}));
    EXPECT_FALSE(w->draft().termsAccepted);
    SignupScreen::urlOpener() = saved;
}

} // namespace

// Paired fields sit side by side from a 520-pixel window, one above the other
// below it, and follow the window both ways.
TEST_F(SignupScreenTest, PairedFieldsSwitchAt520PixelsOfWindowWidth) {
    SignupWizard* w = openSignup({519, 720});
    ASSERT_NE(w, nullptr);
    // Collected anew on each call and limited to visible rows, because rows on the other steps'
    // pages are not on display.
    const auto rows = [&] {
        QList<SignupResponsiveRow*> shown;
        // The row class has no meta-object of its own: found by its C++ type.
        for (auto* c : w->findChildren<QWidget*>())
            if (auto* r = dynamic_cast<SignupResponsiveRow*>(c); r && r->isVisible()) shown << r;
        return shown;
    };
    // With no rows at all, the check below would be true for either arrangement, so at least one
    // must be on display first.
    ASSERT_FALSE(rows().isEmpty());
    const auto all = [&](bool side) {
        for (auto* r : rows())
            if (r->isSideBySide() != side) return false;
        return true;
    };
    EXPECT_TRUE(all(false)) << "519: one above the other";
    // 520 and 519 cross the limit by a single pixel in each direction; 1280 and 519 then repeat
    // the switch with a wide jump.
    for (const int width : {520, 519, 1280, 519}) {
        nav->resize(width, 720);
        // The rows may rearrange only on later turns of the event loop, so the new state is polled
        // for up to two seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return all(width >= 520); }, 2000)) << width;
    }
}
