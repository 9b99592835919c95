// The API keys end to end, against the local test backend in its own process:
// the demo manager opens the security hub from the settings, creates a key,
// reads it once, tests it, closes its dialog and revokes it; the revoked key
// is then refused by the ping.
#include "e2e/e2e_fixture.h"

#include "app/kit/list_screen.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "support/list_helpers.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRegularExpression>

namespace {

// Drives the app as a user would, finding widgets by object name or caption. Each helper looks its
// widget up again on every call, because pages and dialogs come and go during the test.
class ApiKeysRoadTest : public E2eFixture {
protected:
    // Waits up to 10 s for the named widget to be visible and, if it is a button, up to 10 s more
    // for it to be enabled. A failed ASSERT leaves only this helper: the failure is recorded and
    // the test body goes on.
    void click(const QString& name) {
        QWidget* w = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (w = inTop<QWidget>(name)) && w->isVisible(); }, 10000)) << name.toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            ASSERT_TRUE(QTest::qWaitFor([b] { return b->isEnabled(); }, 10000)) << name.toStdString();
            b->click();
            return;
        }
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Searches the dialogs of the topmost route only, by exact caption. Gives null when no route
    // is open or no caption matches, so it can be polled until the dialog appears.
    CorvantaButton* dialogButton(const QString& caption) {
        auto* route = CorvantaModalRoute::topmost(app);
        if (!route) return nullptr;
        for (auto* d : route->findChildren<CorvantaModernDialog*>())
            for (CorvantaButton* b : d->actionButtons())
                if (b->caption() == caption) return b;
        return nullptr;
    }
    QString snack() {
        auto* s = CorvantaSnackBar::current(app);
        return s ? s->text() : QString();
    }
};

} // namespace

TEST_F(ApiKeysRoadTest, AKeyIsCreatedReadOnceTestedAndRevoked) {
    signInAsManager();
    click("navTile_settings");
    click("settingsQuick_securityIntegrations");
    ASSERT_NE(waitFor<QWidget>("securityIntegrations"), nullptr);
    click("securityHubQuick0");
    auto* list = waitFor<ListScreenBase>("apiKeysScreen");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading() && list->rowCount() > 0; }, 10000));
    const int before = list->rowCount();

    click("apiKeysCreate");
    auto* name = waitFor<QLineEdit>("apiKeyForm_name");
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, "Caisse de test");
    click("apiKeyFormSubmit");
    QLabel* shown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = inTop<QLabel>("apiKeyRaw")) != nullptr; }, 10000));
    const QRegularExpressionMatch m = QRegularExpression("(cv_live_[0-9a-f]+)").match(shown->text());
    ASSERT_TRUE(m.hasMatch()) << shown->text().toStdString();
    // Copied while the dialog is still open: its label is gone once it closes, and the last step
    // needs the key.
    const QString raw = m.captured(1);

    auto* test = dialogButton("Tester");
    ASSERT_NE(test, nullptr);
    test->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Auth OK"; }, 10000)) << snack().toStdString();
    dialogButton("Fermer")->click();
    // Waits for both the extra row and the end of loading, so that row 0 is the new key when it is
    // revoked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == before + 1 && !list->controller()->isLoading(); }, 10000));
    EXPECT_EQ(app->findChild<QLabel*>("apiKeyRaw"), nullptr);

    // The newest key comes first; revoke it.
    ASSERT_TRUE(clickRowAction(list->view(), 0, "revoke"));
    CorvantaButton* confirm = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (confirm = dialogButton("Révoquer")) != nullptr; }, 5000));
    confirm->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Clé révoquée"; }, 10000)) << snack().toStdString();

    // A separate client with no session, so the key in the header is the only credential the ping
    // gets.
    BackendClient client(backend.port());
    const HttpReply refused = client.get("api-ping", {}, {}, {{"X-Api-Key", raw.toUtf8()}});
    EXPECT_EQ(refused.status, 401);
    EXPECT_FALSE(refused.success());
}
