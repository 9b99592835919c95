// The account deletion: its confirmations, the e-mailed code and the request,
// then nothing left but the welcome screen.
#include "profile_fixture.h"

#include "app/auth/auth_welcome_screen.h"
#include "app/pages/profile/delete_account_screen.h"
#include "app/widgets/auth/corv_otp_pin_input.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "support/screenshot.h"

#include <QCheckBox>

namespace {

// The endpoints the deletion touches are scripted to succeed in SetUp, so a test overrides just
// the answer it wants refused. Data then runs one way: open() shows the page, tick() sets boxes, a
// click on the button asks for a code, and dialogPin() reaches the boxes that take it.
class DeleteAccountTest : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // toWelcome() hands back a reference to a replaceable function. This one builds the
        // welcome page and swaps the whole stack for it, which the depth check at the end of the
        // first test relies on.
        DeleteAccountScreen::toWelcome() = [](QWidget* from) {
            QWidget* w = AppRoutes::welcomeScreen();
            AppRoutes::replaceStack(from, w);
            return w;
        };
        backend.on("POST", "/api/otp-send.php", FakeResponse::json(QJsonObject{{"success", true}}));
        backend.on("POST", "/api/otp-verify.php", FakeResponse::json(QJsonObject{{"success", true}}));
        backend.on("POST", "/api/account-delete.php", FakeResponse::json(QJsonObject{{"success", true}}));
        backend.on("POST", "/api/logout.php", FakeResponse::json(QJsonObject{{"success", true}}));
    }
    void TearDown() override {
        // The hook is reached through a static call, so it would outlive this test and act in the
        // next one if it were not emptied here.
        DeleteAccountScreen::toWelcome() = {};
        ProfileFixture::TearDown();
    }
    DeleteAccountScreen* open(const AccountDeleteInfo& info, QSize size = {1280, 720}) {
        nav = std::make_unique<Navigator>();
        nav->resize(size);
        // open() below starts from nav->top(), so there must already be a page on the stack.
        nav->push(new QWidget);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
        // The address given here is the one expected later in the body sent to otp-verify.php.
        screen = DeleteAccountScreen::open(nav->top(), info, QStringLiteral("amina@lumiere.test"));
        settle();
        return screen;
    }
    // setChecked(true) leaves a box that is already ticked as it is, where a simulated click would
    // untick it.
    void tick(const char* name) { find<QCheckBox>(name)->setChecked(true); }
    // Null means either no modal route or a route without code boxes, so the same call serves to
    // wait for the dialog and to prove that none is open.
    CorvOtpPinInput* dialogPin() const {
        auto* route = CorvantaModalRoute::topmost(nav.get());
        return route ? route->findChild<CorvOtpPinInput*>() : nullptr;
    }
    // A QPointer turns null when the screen is destroyed, which matters because a successful
    // deletion replaces the stack the screen lives on.
    QPointer<DeleteAccountScreen> screen;
};

AccountDeleteInfo infoOf(const char* scope, const QString& name = {}, QStringList warnings = {}) {
    AccountDeleteInfo i;
    i.scope = QString::fromLatin1(scope);
    i.enterpriseName = name;
    i.warnings = warnings;
    return i;
}

TEST_F(DeleteAccountTest, EmployeeScopeOnTheWireThenOnlyTheWelcomeScreenIsLeft) {
    open(infoOf("employee"), {800, 600});
    saveScreenshot(nav.get(), "delete_account_800x600");
    // The company box is not built at all for this scope, so two ticks are enough to enable the
    // button.
    EXPECT_EQ(find<QCheckBox>("deleteConfirmEnterpriseLoss"), nullptr);
    auto* confirm = find<QPushButton>("deleteAccountConfirm");
    EXPECT_FALSE(confirm->isEnabled());
    tick("deleteConfirmIrreversible");
    EXPECT_FALSE(confirm->isEnabled());
    tick("deleteConfirmDataLoss");
    EXPECT_TRUE(confirm->isEnabled());
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialogPin() != nullptr, 8000);
    // Busy lasts while the dialog waits for its code, not just while the code request is under
    // way.
    EXPECT_TRUE(screen->isBusy());
    EXPECT_EQ(backend.requestsTo("/api/otp-send.php")[0].json()["type"], "account_delete");
    // The code request leaves the address out, while the verification checked below does carry it.
    EXPECT_FALSE(backend.requestsTo("/api/otp-send.php")[0].json().contains("email"));
    // The sixth digit is enough to go on: no button is pressed between typing and the requests
    // that follow.
    QTest::keyClicks(dialogPin(), "123456");
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf("/api/account-delete.php"), 1, 8000);
    // The whole body is compared, so a missing or an extra field fails. The company confirmation
    // is sent as false for an employee, not left out.
    EXPECT_EQ(backend.requestsTo("/api/account-delete.php")[0].json(),
              jsonObject(R"({"otp_code":"123456","confirm_irreversible":true,"confirm_data_loss":true,"confirm_enterprise_loss":false})"));
    EXPECT_EQ(backend.requestsTo("/api/otp-verify.php")[0].json(),
              (QJsonObject{{"type", "account_delete"}, {"code", "123456"}, {"email", "amina@lumiere.test"}}));

    QTRY_VERIFY_WITH_TIMEOUT(nav->depth() == 1 && qobject_cast<AuthWelcomeScreen*>(nav->top()), 8000);
    // The session has to be gone from both places: the stored cookie here and the one ApiService
    // holds in memory on the next line.
    EXPECT_EQ(storedSecret(SecureSessionStorage::apiCookieKey), std::nullopt);
    EXPECT_FALSE(ApiService::instance().hasSessionCookie());
    ASSERT_NE(CorvantaSnackBar::current(nav.get()), nullptr);
    EXPECT_EQ(CorvantaSnackBar::current(nav.get())->text(), "Account deleted");
}

TEST_F(DeleteAccountTest, EnterpriseScopeNeedsAllThreeAndShowsTheBackendsWarnings) {
    open(infoOf("enterprise", "Boutique Lumière", {"Tout sera fermé."}), {400, 720});
    EXPECT_TRUE(find<CorvantaText>("deleteAccountMessage")->text().contains("“Boutique Lumière”"));
    // The labels are collected into a list first, so that the two checks below can look for a text
    // without depending on its position.
    const QStringList warnings = [&] {
        QStringList out;
        for (auto* l : find<QWidget>("deleteAccountWarnings")->findChildren<CorvantaText*>()) out << l->text();
        return out;
    }();
    EXPECT_TRUE(warnings.contains("Tout sera fermé."));
    // A warning from the backend takes the place of this general sentence; the two are not shown
    // together.
    EXPECT_FALSE(warnings.contains("The company and all data will be archived."));
    saveScreenshot(nav.get(), "delete_account_enterprise_400x720");
    nav->resize(1280, 720);
    settle();
    saveScreenshot(nav.get(), "delete_account_enterprise_1280x720");
    auto* confirm = find<QPushButton>("deleteAccountConfirm");
    tick("deleteConfirmIrreversible");
    tick("deleteConfirmDataLoss");
    EXPECT_FALSE(confirm->isEnabled());
    tick("deleteConfirmEnterpriseLoss");
    EXPECT_TRUE(confirm->isEnabled());
    // Unticking one box disables the button again, so it follows the present state of all three
    // and not the fact that they were once ticked.
    find<QCheckBox>("deleteConfirmDataLoss")->setChecked(false);
    EXPECT_FALSE(confirm->isEnabled());
    tick("deleteConfirmDataLoss");

    // A refused code request: its error, no dialog, busy ends.
    backend.on("POST", "/api/otp-send.php", FakeResponse::json(QJsonObject{{"success", false}}, 429));
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isBusy(), 8000);
    // value_or turns a missing error into an empty text, so this one check demands both that an
    // error is set and that it says something.
    EXPECT_FALSE(screen->error().value_or("").isEmpty());
    EXPECT_EQ(dialogPin(), nullptr);

    // Leaving the dialog without a code sends nothing and shows no error.
    backend.on("POST", "/api/otp-send.php", FakeResponse::json(QJsonObject{{"success", true}}));
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialogPin() != nullptr, 8000);
    CorvantaModalRoute::topmost(nav.get())->closeWithoutValue();
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isBusy(), 8000);
    // The refused request above had left an error, so this also shows that a new attempt clears
    // the old one.
    EXPECT_EQ(screen->error(), std::nullopt);
    EXPECT_EQ(backend.countOf("/api/account-delete.php"), 0);

    // A refused deletion keeps the page with its boxes ticked.
    backend.on("POST", "/api/account-delete.php", FakeResponse::json(QJsonObject{{"success", false}, {"error", "Code invalide ou expiré"}}, 422));
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialogPin() != nullptr, 8000);
    QTest::keyClicks(dialogPin(), "654321");
    // otp-verify.php still answers with success, so the refusal comes from the deletion request
    // itself, and its text is shown unchanged.
    QTRY_COMPARE_WITH_TIMEOUT(screen->error(), std::optional<QString>("Code invalide ou expiré"), 8000);
    // Index 0 is this attempt, since the count above showed that no deletion had been sent before
    // it.
    EXPECT_EQ(backend.requestsTo("/api/account-delete.php")[0].json()["confirm_enterprise_loss"], true);
    EXPECT_TRUE(screen->allRequiredChecked());
    // The session ends with a successful deletion only; after a refusal the person stays signed
    // in.
    EXPECT_TRUE(ApiService::instance().hasSessionCookie());
}

} // namespace
