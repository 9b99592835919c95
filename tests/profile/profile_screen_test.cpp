// The profile against the fake backend: what it shows, the e-mail change with
// its code, the authenticator's QR code, and failures.
#include "profile_fixture.h"

#include "app/app_routes.h"
#include "app/kit/form_sheet.h"
#include "app/lifecycle/app_update_screen.h"
#include "app/lifecycle/desktop_install_prompt_service.h"
#include "app/pages/profile/companion_install_profile_section.h"
#include "core/prefs/preferences.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/kit/picture.h"
#include "app/pages/profile/profile_security_panel.h"
#include "app/widgets/auth/corv_otp_pin_input.h"
#include "app/widgets/auth/otp_code_dialog.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

#include <ZXing/ReadBarcode.h>

namespace {

// The tests drive the page through its object names and compare both the visible texts and the
// exact requests. Counts for /api/profil.php mix GET and POST, so the first load is always part of
// them until clearRequests() is called.
class ProfileScreenTest : public ProfileFixture {
protected:
    void tab(int i) { QTest::mouseClick(find<QPushButton>(QStringLiteral("profileTab_%1").arg(i)), Qt::LeftButton); }
    // Labels of hidden tabs stay in the widget tree, so isVisibleTo() keeps just those that would
    // show inside the navigator. The result therefore describes the current tab and what is shown
    // around it.
    QStringList texts(const char* name) const {
        QStringList out;
        for (auto* l : nav->findChildren<QLabel*>(QLatin1String(name)))
            if (l->isVisibleTo(nav.get())) out << l->text();
        return out;
    }
    // Looks in the topmost modal route only, so code boxes elsewhere on the page are not mistaken
    // for those of the dialog.
    CorvOtpPinInput* dialogPin() const {
        auto* route = CorvantaModalRoute::topmost(nav.get());
        return route ? route->findChild<CorvOtpPinInput*>() : nullptr;
    }
};

TEST_F(ProfileScreenTest, ShowsTheLoadedProfileWithFlagsReadTolerantly) {
    auto* screen = openProfile();
    EXPECT_EQ(find<QLabel>("profileName")->text(), "Amina Ba");
    EXPECT_EQ(find<QLabel>("profileCompany")->text(), "Boutique Lumière");
    // "is_active" sent as the text 1 is active.
    EXPECT_EQ(find<CorvantaBadge>("profileStatusBadge")->findChild<CorvantaText*>()->text(), "Active");
    EXPECT_EQ(find<QLineEdit>("profilePhone")->text(), "+221 77 000 00 00");
    // The answer holds the id as the text "34"; loading the profile turns it into a number and
    // passes it on to ApiService.
    EXPECT_EQ(ApiService::instance().employeeId, 34);
    saveScreenshot(nav.get(), "profile_info_1280x720");

    tab(1);
    EXPECT_EQ(screen->currentTab(), 1);
    // Dates are shown day first: the hire date 2024-03-05 becomes 05/03/2024, and the last login
    // loses its time of day.
    EXPECT_EQ(find<QLabel>("profileWork_3")->text(), "05/03/2024");
    EXPECT_EQ(find<QLabel>("profileWork_4")->text(), "2.5 %");
    EXPECT_EQ(find<QLabel>("profileWork_5")->text(), "31/01/2025");
    // Of the two shops just "Centre" has can_manage_stock 1, so one stock mark is expected.
    EXPECT_EQ(texts("profileShopStock").size(), 1);
    EXPECT_EQ(nav->findChildren<QWidget*>("profileRecentSale").size(), 4); // the first four of five
    saveScreenshot(nav.get(), "profile_work_1280x720");

    tab(3);
    const QStringList titles = texts("profileRowTitle");
    // Fatal on a mismatch, because the next lines index into the list.
    ASSERT_EQ(titles.size(), 2);
    // A long user agent is cut after 48 characters and gets an ellipsis, so "AppleWebKit" ends at
    // "AppleW".
    EXPECT_EQ(titles[0], QString("Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleW") + QChar(0x2026));
    EXPECT_EQ(titles[1], "Device");
    // The second session has neither an address nor a last activity: a dash stands in for the
    // first, and its creation time for the second.
    EXPECT_EQ(texts("profileRowLine"), (QStringList{"10.0.0.2 · 31/01/2025 10:00", "— · 30/01/2025 08:00"}));
    EXPECT_NE(find<QPushButton>("profileRevokeSession_5"), nullptr);
    // Session id 0 cannot be revoked and gets no button, so one button remains for two rows.
    EXPECT_EQ(nav->findChildren<QPushButton*>(QRegularExpression("^profileRevokeSession_")).size(), 1);
    saveScreenshot(nav.get(), "profile_sessions_1280x720");

    tab(4);
    // Without a device_type the title is built from the platform.
    EXPECT_EQ(texts("profileRowTitle"), (QStringList{"Pixel 8", "Device windows"}));
    // The second device has no last_used_at, so its updated_at is used: 2025-01-02 reads
    // 02/01/2025.
    EXPECT_EQ(texts("profileRowThird"), (QStringList{"Last activity: 31/01/2025", "Last activity: 02/01/2025"}));
    EXPECT_NE(find<QPushButton>("profileRevokeDevice_4"), nullptr); // "1" as text is active
    saveScreenshot(nav.get(), "profile_devices_1280x720");

    // Answers are kept per method, so scripting the POST leaves the GET answer that the reload
    // needs.
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}}));
    QTest::mouseClick(find<QPushButton>("profileRevokeDevice_3"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/profil.php"), 3, 8000); // the revocation, then the reload
    EXPECT_EQ(backend.requestsTo("/api/profil.php")[1].json(), (QJsonObject{{"action", "revoke_device"}, {"device_id", 3}}));
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 8000);
    // The reload rebuilds the data but must leave the reader on the tab where the button was
    // pressed.
    EXPECT_EQ(screen->currentTab(), 4);
    EXPECT_EQ(CorvantaSnackBar::current(nav.get())->text(), "Device disconnected");
}

TEST_F(ProfileScreenTest, ScreenshotsAtEveryWidth) {
    for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(400, 720)}) {
        auto* screen = openProfile(sampleProfile(), size);
        const QString suffix = QStringLiteral("_%1x%2").arg(size.width()).arg(size.height());
        const QStringList names{"info", "work", "security", "sessions", "devices"};
        for (int i = 0; i < names.size(); ++i) {
            // Adds tab and size to any failure message, for instance "work_800x600", since the
            // same checks run fifteen times.
            SCOPED_TRACE((names[i] + suffix).toStdString());
            tab(i);
            // Every width reaches every tab, under the same hero.
            EXPECT_EQ(screen->currentTab(), i);
            EXPECT_EQ(texts("profileName"), QStringList{"Amina Ba"});
            if (i == 0) EXPECT_EQ(find<QLineEdit>("profilePhone")->text(), "+221 77 000 00 00");
            if (i == 1) EXPECT_EQ(nav->findChildren<QWidget*>("profileRecentSale").size(), 4);
            if (i == 3) EXPECT_EQ(texts("profileRowTitle").size(), 2);
            if (i == 4) EXPECT_EQ(texts("profileRowTitle"), (QStringList{"Pixel 8", "Device windows"}));
            saveScreenshot(nav.get(), "profile_" + names[i] + suffix);
        }
        // Takes the old window down before the next size builds a new one.
        nav.reset();
        settle();
    }
}

TEST_F(ProfileScreenTest, AChangedEmailIsSavedWithItsCodeAndOnePressSendsOneCode) {
    auto* screen = openProfile();
    // The delay of 300 ms keeps the first code request pending while the second press below
    // arrives.
    backend.on("POST", "/api/otp-send.php", FakeResponse::json(QJsonObject{{"success", true}}).after(300));
    backend.on("POST", "/api/otp-verify.php", FakeResponse::json(QJsonObject{{"success", true}}));
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}}));
    auto* email = find<QLineEdit>("profileEmail");
    email->clear();
    // The blanks around the address are typed deliberately: the request checked below carries it
    // trimmed.
    QTest::keyClicks(email, " amina.ba@lumiere.test ");
    QTest::mouseClick(find<QPushButton>("profileSave"), Qt::LeftButton);
    EXPECT_TRUE(screen->isSaving());
    // The second press comes while the page is already saving and must not start another code
    // request.
    QTest::mouseClick(find<QPushButton>("profileSave"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialogPin() != nullptr, 8000);
    EXPECT_EQ(backend.countOf("/api/otp-send.php"), 1);
    EXPECT_EQ(backend.requestsTo("/api/otp-send.php")[0].json()["email"], "amina.ba@lumiere.test");
    EXPECT_EQ(backend.requestsTo("/api/otp-send.php")[0].json()["type"], "email_change");
    QTest::keyClicks(dialogPin(), "482913");
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/profil.php"), 3, 8000); // load, save, reload
    // Index 0 is the first load, so index 1 is the save. It carries the code along with every
    // editable field, not just the one that changed.
    const QJsonObject saved = backend.requestsTo("/api/profil.php")[1].json();
    EXPECT_EQ(saved, (QJsonObject{{"first_name", "Amina"}, {"last_name", "Ba"}, {"email", "amina.ba@lumiere.test"},
                                  {"phone", "+221 77 000 00 00"}, {"otp_code", "482913"}}));
    EXPECT_EQ(backend.requestsTo("/api/otp-verify.php")[0].json(),
              (QJsonObject{{"type", "email_change"}, {"code", "482913"}, {"email", "amina.ba@lumiere.test"}}));
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading() && screen->hasRecord(), 8000);
    EXPECT_EQ(screen->saveMessage(), std::optional<QString>("Profile saved"));
    EXPECT_TRUE(screen->saveSucceeded());

    // The same address in other letters is no change: no code is asked for.
    backend.clearRequests();
    auto* again = find<QLineEdit>("profileEmail");
    again->clear();
    QTest::keyClicks(again, "AMINA@lumiere.test");
    QTest::mouseClick(find<QPushButton>("profileSave"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/profil.php"), 1, 8000);
    EXPECT_EQ(backend.countOf("/api/otp-send.php"), 0);
    EXPECT_FALSE(backend.requestsTo("/api/profil.php")[0].json().contains("otp_code"));
}

TEST_F(ProfileScreenTest, ClosingTheCodeDialogSavesNothing) {
    auto* screen = openProfile();
    backend.on("POST", "/api/otp-send.php", FakeResponse::json(QJsonObject{{"success", true}}));
    auto* email = find<QLineEdit>("profileEmail");
    email->clear();
    QTest::keyClicks(email, "new@lumiere.test");
    QTest::mouseClick(find<QPushButton>("profileSave"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialogPin() != nullptr, 8000);
    CorvantaModalRoute::topmost(nav.get())->closeWithoutValue();
    settle();
    // Just the first load is counted: neither a save nor a reload follows a closed dialog.
    EXPECT_EQ(backend.countOf("/api/profil.php"), 1);
    EXPECT_FALSE(screen->isSaving());
    // Giving up is not a failure, so no message is left on the form.
    EXPECT_EQ(screen->saveMessage(), std::nullopt);
}

TEST_F(ProfileScreenTest, TheAuthenticatorQrCodeDecodesToTheKeyUri) {
    // The at sign is percent-encoded as %40. The decoded text must match this string exactly, so
    // the page may not re-encode or shorten it.
    const QString uri = "otpauth://totp/Corvanta:amina%40lumiere.test?secret=JBFHX9CSUMMI2IFV&issuer=Corvanta";
    openProfile();
    tab(2);
    backend.on("POST", "/api/profil.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"secret", "JBFHX9CSUMMI2IFV"}, {"otpauth_url", uri}}}}));
    QTest::mouseClick(find<QCheckBox>("profileMfaSwitch"), Qt::LeftButton);
    QLabel* qr = nullptr;
    // The assignment sits inside the condition, so each poll looks the label up again and qr holds
    // the one that finally appeared.
    QTRY_VERIFY_WITH_TIMEOUT((qr = find<QLabel>("mfaQrCode")) != nullptr, 8000);
    EXPECT_EQ(backend.requestsTo("/api/profil.php").last().json(), (QJsonObject{{"action", "setup_2fa"}}));
    EXPECT_EQ(find<QLabel>("mfaManualKey")->text(), "JBFHX9CSUMMI2IFV");
    saveScreenshot(nav.get(), "profile_mfa_setup_1280x720");
    // One grey byte per pixel is what ZXing reads as Lum.
    const QImage image = qr->pixmap().toImage().convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(200, 200));
    // The view points into the image's own memory and copies nothing, so image has to outlive the
    // decoding. The row stride is passed because QImage may pad its rows.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum, int(image.bytesPerLine()));
    const ZXing::Result decoded = ZXing::ReadBarcode(view, ZXing::DecodeHints().setFormats(ZXing::BarcodeFormat::QRCode));
    ASSERT_TRUE(decoded.isValid());
    EXPECT_EQ(QString::fromStdWString(decoded.text()), uri);

    // A wrong first code keeps the sheet open with empty boxes; a right one closes it and reloads.
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Code authenticator incorrect"}}, 422));
    auto* pin = find<CorvOtpPinInput>("mfaCode");
    QTest::keyClicks(pin, "111111");
    QTRY_COMPARE_WITH_TIMEOUT(CorvantaSnackBar::current(nav.get()) ? CorvantaSnackBar::current(nav.get())->text() : QString(),
                              QString("Code authenticator incorrect"), 8000);
    // The refused digits are cleared so that the next six can be typed straight away.
    EXPECT_EQ(pin->value(), "");
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}}));
    backend.on("GET", "/api/profil.php", FakeResponse::json(sampleProfile()));
    // Taken after the refused attempt, so requests[loads] below is the next request whatever came
    // before it.
    const int loads = backend.requestsTo("/api/profil.php").size();
    QTest::keyClicks(find<CorvOtpPinInput>("mfaCode"), "222222");
    QTRY_VERIFY_WITH_TIMEOUT(find<QLabel>("mfaQrCode") == nullptr, 8000);
    // Two more requests are awaited: the confirmation and the reload after it.
    QTRY_VERIFY_WITH_TIMEOUT(backend.requestsTo("/api/profil.php").size() >= loads + 2, 8000);
    EXPECT_EQ(backend.requestsTo("/api/profil.php")[loads].json(), (QJsonObject{{"action", "confirm_2fa"}, {"totp_code", "222222"}}));
}

TEST_F(ProfileScreenTest, AnAccountWithMfaOnIsNeverOfferedANewSetUp) {
    QJsonObject answer = sampleProfile();
    // toObject() returns a copy, so each changed level has to be written back into its parent,
    // innermost first.
    QJsonObject data = answer["data"].toObject();
    QJsonObject employee = data["employee"].toObject();
    employee["two_factor_enabled"] = "1";
    data["employee"] = employee;
    // Both states are set at once: protection that is on outranks a pending set-up, so no pending
    // code boxes may appear.
    data["two_factor_pending"] = true;
    answer["data"] = data;
    openProfile(answer);
    tab(2);
    EXPECT_TRUE(find<QCheckBox>("profileMfaSwitch")->isChecked());
    EXPECT_EQ(find<QLabel>("profileMfaState")->text(), "Protection active");
    EXPECT_EQ(find<CorvOtpPinInput>("profileMfaPendingCode"), nullptr);
    // Pressing the switch while protection is on leads to turning it off, and a code is asked for
    // before anything is sent.
    QTest::mouseClick(find<QCheckBox>("profileMfaSwitch"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(find<CorvOtpPinInput>("totpCode") != nullptr, 8000);
    EXPECT_EQ(backend.countOf("/api/profil.php"), 1); // only the load: no set-up was asked for
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}}));
    QTest::keyClicks(find<CorvOtpPinInput>("totpCode"), "123456");
    // At least two, because the reload may already have followed the request by the time of a
    // poll.
    QTRY_VERIFY_WITH_TIMEOUT(backend.countOf("/api/profil.php") >= 2, 8000);
    EXPECT_EQ(backend.requestsTo("/api/profil.php")[1].json(), (QJsonObject{{"action", "disable_2fa"}, {"totp_code", "123456"}}));
    // Turned off: said so, and the profile is read again to show the new state.
    QTRY_VERIFY_WITH_TIMEOUT(CorvantaSnackBar::current(nav.get()) && CorvantaSnackBar::current(nav.get())->text() == "MFA disabled", 8000);
    QTRY_COMPARE_WITH_TIMEOUT(backend.requestsTo("/api/profil.php").last().method, QByteArray("GET"), 8000);
}

TEST_F(ProfileScreenTest, APasswordChangeRefusedWithoutTextShowsErreurInTheForm) {
    // Set before the page is built, so the fallback text checked below comes in French.
    LocaleController::instance().setFromApiCode("fr_FR", false);
    openProfile();
    tab(2);
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", false}}, 422));
    QTest::mouseClick(find<QWidget>("profileChangePassword"), Qt::LeftButton);
    QLineEdit* current = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((current = find<QLineEdit>("passwordForm_current_password")) != nullptr, 8000);
    EXPECT_EQ(current->echoMode(), QLineEdit::Password);
    // The blanks must reach the backend untouched: a password is sent as typed, unlike the e-mail
    // address, which is trimmed.
    QTest::keyClicks(current, " old ");
    QTest::keyClicks(find<QLineEdit>("passwordForm_new_password"), "n3w-passw0rd");
    QTest::keyClicks(find<QLineEdit>("passwordForm_confirm_password"), "n3w-passw0rd");
    QTest::mouseClick(find<QPushButton>("passwordFormSubmit"), Qt::LeftButton);
    // The load and the refused change make two; a refusal does not reload the profile.
    QTRY_VERIFY_WITH_TIMEOUT(backend.countOf("/api/profil.php") == 2, 8000);
    auto* sheet = FormSheet::of(CorvantaModalRoute::topmost(nav.get()));
    ASSERT_NE(sheet, nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!sheet->isSaving(), 8000);
    EXPECT_EQ(sheet->errorText(), "Erreur");
    // otp_code is part of the body even though the sample's policy has
    // password_change_otp_required set to false.
    EXPECT_EQ(backend.requestsTo("/api/profil.php")[1].json(),
              (QJsonObject{{"action", "change_password"}, {"current_password", " old "}, {"new_password", "n3w-passw0rd"},
                           {"confirm_password", "n3w-passw0rd"}, {"otp_code", ""}}));
}

TEST_F(ProfileScreenTest, AFailedReloadShowsTheErrorNotTheOlderProfile) {
    auto* screen = openProfile();
    backend.on("GET", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Erreur serveur"}}, 500));
    QTest::mouseClick(find<QWidget>("profileAction_refresh"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 8000);
    // The failed reload drops the record it had, so stale data cannot be taken for the current
    // state.
    EXPECT_FALSE(screen->hasRecord());
    EXPECT_TRUE(find<QWidget>("profileError")->isVisible());
    EXPECT_EQ(find<CorvantaText>("profileErrorText")->text(), "Erreur serveur");
    // The retry button must bring the page back without it being opened anew.
    backend.on("GET", "/api/profil.php", FakeResponse::json(sampleProfile()));
    QTest::mouseClick(find<QPushButton>("profileRetry"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen->hasRecord(), 8000);
}

} // namespace

namespace {
TEST_F(ProfileScreenTest, ANewLanguageRedrawsThePageAndKeepsWhatWasTyped) {
    auto* screen = openProfile();
    auto* phone = find<QLineEdit>("profilePhone");
    // Typing replaces a selection, so the sample number is gone and just the typed one is left.
    phone->selectAll();
    QTest::keyClicks(phone, "+221 70 000");
    switchLanguage("fr_FR");
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading() && screen->hasRecord(), 8000);
    QTRY_COMPARE_WITH_TIMEOUT(find<QPushButton>("profileTab_1")->text(), QString("Travail"), 8000);
    // The field is looked up again because the redraw may have replaced the widget that phone
    // points to. The typed number wins over the one in the reloaded answer.
    EXPECT_EQ(find<QLineEdit>("profilePhone")->text(), "+221 70 000");
}
} // namespace

namespace {
// Swaps the session list inside the full sample and writes the changed copy back, leaving all
// other parts of the answer as they were.
QJsonObject profileWithSessions(QJsonArray sessions) {
    QJsonObject answer = sampleProfile();
    QJsonObject data = answer["data"].toObject();
    data["sessions"] = sessions;
    answer["data"] = data;
    return answer;
}
} // namespace

TEST_F(ProfileScreenTest, ASessionIsRevokedFromItsButtonAndTheOthersInOnePress) {
    // Session 6 is the one in use. Session 7 has no is_current at all and must count as another
    // session, just like 5, which says false.
    auto* screen = openProfile(profileWithSessions(QJsonArray{
        QJsonObject{{"id", "5"}, {"user_agent", "Firefox"}, {"is_current", false}},
        QJsonObject{{"id", 6}, {"user_agent", "Corvanta · this one"}, {"is_current", true}},
        QJsonObject{{"id", 7}, {"user_agent", "Chrome"}}}));
    tab(3);
    backend.on("POST", "/api/profil.php", FakeResponse::json(QJsonObject{{"success", true}}));
    // One session from its own button.
    QTest::mouseClick(find<QPushButton>("profileRevokeSession_7"), Qt::LeftButton);
    // Load, revocation and reload make three.
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/profil.php"), 3, 8000);
    EXPECT_EQ(backend.requestsTo("/api/profil.php")[1].json(), (QJsonObject{{"action", "revoke_session"}, {"session_id", 7}}));
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 8000);
    EXPECT_EQ(CorvantaSnackBar::current(nav.get())->text(), "Session revoked");
    EXPECT_EQ(screen->currentTab(), 3);

    // Every other session, never the one in use, then one reload.
    auto* others = find<QPushButton>("profileRevokeOtherSessions");
    ASSERT_NE(others, nullptr);
    saveScreenshot(nav.get(), "profile_sessions_others_1280x720");
    QTest::mouseClick(others, Qt::LeftButton);
    // Three from before, one revocation each for sessions 5 and 7, and a single reload make six.
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/profil.php"), 6, 8000);
    const auto requests = backend.requestsTo("/api/profil.php");
    // The id came as the text "5" and goes out as a number. Session 6 is skipped, so 7 follows
    // directly.
    EXPECT_EQ(requests[3].json(), (QJsonObject{{"action", "revoke_session"}, {"session_id", 5}}));
    EXPECT_EQ(requests[4].json(), (QJsonObject{{"action", "revoke_session"}, {"session_id", 7}}));
    EXPECT_EQ(requests[5].method, "GET");
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 8000);
    EXPECT_EQ(CorvantaSnackBar::current(nav.get())->text(), "Other sessions signed out");
}

TEST_F(ProfileScreenTest, OnlyTheSessionInUseOffersNoSignOutOfTheOthers) {
    // The flag arrives as the text "1" and still marks the session in use, which leaves no others
    // to sign out.
    openProfile(profileWithSessions(QJsonArray{QJsonObject{{"id", 6}, {"is_current", "1"}}}));
    tab(3);
    EXPECT_EQ(find<QPushButton>("profileRevokeOtherSessions"), nullptr);
}

TEST_F(ProfileScreenTest, TheShortcutsOpenTheUpdateAndRatingPagesAndTheTutorialIsCompact) {
    AppRoutes::registerTenantScreens();
    // The same permissions are also put into the answer below, because the sample itself grants
    // dashboard.view alone.
    ApiService::instance().applyPermissions(QJsonObject{{"dashboard.view", true}, {"hardware.printer", true}}, 1, false, std::nullopt);
    QJsonObject answer = sampleProfile();
    QJsonObject data = answer.value("data").toObject();
    data.insert("permissions", QJsonObject{{"dashboard.view", true}, {"hardware.printer", true}});
    answer.insert("data", data);
    openProfile(answer);
    auto* tutorial = find<TutorialVideoSection>("tutorialVideoSection");
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isCompact());
    const auto saved = AppUpdateScreen::urlOpener();
    AppUpdateScreen::urlOpener() = [](const QUrl&) { return true; };
    auto* update = find<QPushButton>("profileShortcutUpdate");
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->text(), "Update");
    QTest::mouseClick(update, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(find<QWidget>("appUpdateScreen") != nullptr, 8000);
    EXPECT_EQ(find<CorvantaText>("appUpdateTitle")->text(), "You're up to date");
    AppUpdateScreen::urlOpener() = saved;
    // The update page has to be closed first, so that the profile's shortcuts can be reached
    // again.
    QTest::mouseClick(find<QWidget>("appUpdateClose"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(find<QWidget>("appUpdateScreen") == nullptr, 8000);
    auto* rate = find<QPushButton>("profileShortcutRate");
    ASSERT_NE(rate, nullptr);
    // A thin line parts the two rows of chips.
    QWidget* firstRow = nullptr;
    // Takes the first of these chips that exists, so the check does not depend on which one leads
    // the row.
    for (const char* name : {"profileShortcutSettings", "profileShortcutSupport", "profileShortcutThermal"})
        if (!firstRow) firstRow = find<QWidget>(name);
    auto* divider = find<QWidget>("profileShortcutsDivider");
    ASSERT_NE(firstRow, nullptr);
    ASSERT_NE(divider, nullptr);
    auto* card = find<QWidget>("profileShortcuts");
    // Chips and divider may have different parents, so their tops are all measured from the card
    // before being compared.
    const auto top = [card](QWidget* w) { return w->mapTo(card, QPoint()).y(); };
    EXPECT_GE(top(divider), top(firstRow) + firstRow->height());
    EXPECT_LE(top(divider) + divider->height(), top(rate));
    QTest::mouseClick(rate, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(find<QWidget>("appReviewScreen") != nullptr, 8000);
}

TEST_F(ProfileScreenTest, TheCompanionAppCardOpensTheStoresAndOnceInstalledStaysHiddenHereAndAtStartUp) {
    // The dismissal is a stored preference, so one left by an earlier run would hide the card from
    // the start.
    Preferences::instance().remove(CompanionInstallProfileSection::dismissedKey);
    QList<QUrl> opened;
    const auto saved = CompanionInstallProfileSection::urlOpener();
    // The function captures a local list by reference, so the former opener has to be put back
    // before this test returns.
    CompanionInstallProfileSection::urlOpener() = [&](const QUrl& u) { opened << u; return true; };
    openProfile();
    auto* section = find<QWidget>("companionInstallSection");
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isVisible());
    QTest::mouseClick(find<QWidget>("companionAppStore"), Qt::LeftButton);
    QTest::mouseClick(find<QWidget>("companionGooglePlay"), Qt::LeftButton);
    QTest::mouseClick(find<QWidget>("companionDownloadPage"), Qt::LeftButton);
    // Compares order as well as content: each button opens its own address, exactly once.
    EXPECT_EQ(opened, (QList<QUrl>{CompanionInstallProfileSection::appStoreUrl(), CompanionInstallProfileSection::googlePlayUrl(),
                                   CompanionInstallProfileSection::downloadPageUrl()}));
    EXPECT_TRUE(opened.last().toString().endsWith("/download/index.php"));
    // "Already installed": hidden at once, and the start-up invitation keeps quiet too.
    QTest::mouseClick(find<QWidget>("companionAlreadyInstalled"), Qt::LeftButton);
    EXPECT_FALSE(section->isVisible());
    // The start-up invitation respects the choice made on the card, without being dismissed
    // itself.
    EXPECT_FALSE(DesktopInstallPromptService::instance().shouldShow());
    CompanionInstallProfileSection::urlOpener() = saved;
    // The page is built again to show that the choice was stored and does not live in the widget
    // alone.
    nav.reset();
    settle();
    openProfile();
    // The section is still created when dismissed, merely hidden, so looking it up by name keeps
    // working.
    EXPECT_FALSE(find<QWidget>("companionInstallSection")->isVisible());
    // Removes the stored choice so that later tests find the card visible.
    Preferences::instance().remove(CompanionInstallProfileSection::dismissedKey);
}
