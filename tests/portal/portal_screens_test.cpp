// The customer portal against the fake backend: sign-in on the wire, the
// resumed session that must belong to the page's customer, the home and its
// order sheet, and leaving it.
#include "auth/auth_fixture.h"

#include "app/pages/portal/portal_login_screen.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "services/api/portal_api.h"
#include "support/gtest_qtry.h"
#include "support/screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// The defaults are the customer and enterprise the tests open the page with, so a test changes one
// argument to get a session that belongs to someone else.
QJsonObject portalProfile(const QString& email = "amelie@client.test", qint64 enterprise = 12) {
    return QJsonObject{{"first_name", "Amélie"}, {"last_name", "Durand"}, {"email", email}, {"enterprise_id", enterprise},
                       {"enterprise_name", "Boutique Lumière"}, {"loyalty_points", 120}};
}

// The records are uneven on purpose: ids as number and as text, totals as text and as number, and
// a third order with id 0, no order number and an unreadable date. The list must still show all
// three.
QJsonObject portalOrders() {
    return jsonObject(R"({"success":true,"currency_symbol":"CFA","data":{"total":"3","items":[
        {"id":1,"order_number":"CMD-1","status":"ready","status_label":"Prête","created_at":"2025-03-07 09:05:00","shop_name":"Centre","total":"15.9"},
        {"id":"2","order_number":"CMD-2","status":"preparing","created_at":"2025-03-06","total":8.4},
        {"id":0,"created_at":"soon","total":1}]}})");
}

class PortalScreensTest : public AuthFixture {
protected:
    // The base set-up comes first, as the routes below are set on its backend. A test that needs
    // another reply sets the same route again afterwards. No GET reply for the sign-in address is
    // set here; tests that resume a session add their own.
    void SetUp() override {
        AuthFixture::SetUp();
        // English is fixed because the tests compare texts such as "Email and password required".
        LocaleController::instance().setFromApiCode("en_US", false);
        PortalApi::resetForTesting();
        // One address serves both the list and a single order; the presence of id in the query
        // tells them apart.
        backend.on("GET", "/api/portal-orders.php", [](const RecordedRequest& r) {
            if (r.query.hasQueryItem("id"))
                return FakeResponse::json(jsonObject(R"({"success":true,"currency_symbol":"CFA","data":{"id":1,"order_number":"CMD-1",
                    "status_label":"Prête","created_at":"2025-03-07 09:05:00","total":15.9,
                    "items":[{"product_name":"Café","quantity":2,"total":9},{"product_name":"Thé","total":6.9}]}})"));
            return FakeResponse::json(portalOrders());
        });
        // Any action but logout signs in and hands out a new cookie, whatever the password.
        // Refusals have to be set by the test.
        backend.on("POST", "/api/portal-auth.php", [](const RecordedRequest& r) {
            if (r.json()["action"] == "logout") return FakeResponse::json(QJsonObject{{"success", true}});
            return FakeResponse::json(QJsonObject{{"success", true}, {"logged_in", true}, {"data", portalProfile()}})
                .withHeader("Set-Cookie", "CORVPORTAL=fresh; path=/; HttpOnly");
        });
    }
    // Builds a new Navigator, which destroys that of an earlier call, so a test may open the page
    // several times. The plain widget pushed first gives the page something to open on and to
    // return to. The callback counts in closed how often the portal reports that it was left.
    PortalLoginScreen* open(const QString& email, qint64 enterprise, QSize size = {1280, 720}) {
        nav = std::make_unique<Navigator>();
        nav->resize(size);
        nav->push(new QWidget);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
        auto* page = PortalLoginScreen::open(nav->top(), email, enterprise, "Boutique Lumière", [this] { ++closed; });
        settle();
        return page;
    }
    // Looks the screen up afresh at each call, since it appears and goes as the test runs; null
    // means it is not open.
    PortalHomeScreen* home() const { return nav ? nav->findChild<PortalHomeScreen*>() : nullptr; }
    // Keeps the POSTs alone, because the session check is a GET to the same address and would
    // upset the counts.
    QList<QJsonObject> portalPosts() const {
        QList<QJsonObject> out;
        for (const auto& r : backend.requestsTo("/api/portal-auth.php"))
            if (r.method == "POST") out << r.json();
        return out;
    }
    int closed = 0;
};

TEST_F(PortalScreensTest, SignInWithoutAnEnterpriseSendsNoEnterpriseIdAndOnlyThePortalCookie) {
    signedInAs("PHPSESSID=employee"); // the employee's session is never sent to the portal
    auto* page = open("  amelie@client.test ", 0);
    saveScreenshot(nav.get(), "portal_login_1280x720");
    // Only spaces: nothing is sent.
    auto* email = find<QLineEdit>("portalEmail");
    email->setText("   ");
    QTest::keyClicks(find<QLineEdit>("portalPassword"), " pass ");
    QTest::mouseClick(find<QPushButton>("portalLoginSubmit"), Qt::LeftButton);
    EXPECT_EQ(page->error(), std::optional<QString>("Email and password required"));
    EXPECT_TRUE(portalPosts().isEmpty());

    // The password typed above is still in its field, so this second try changes the e-mail alone.
    email->setText(" amelie@client.test ");
    QTest::mouseClick(find<QPushButton>("portalLoginSubmit"), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(home() != nullptr, 8000);
    const RecordedRequest login = backend.requestsTo("/api/portal-auth.php").last();
    // The e-mail is trimmed but the password keeps its spaces, as they may be part of it. With
    // enterprise 0 there is no enterprise_id in the body, not one with the value 0.
    EXPECT_EQ(login.json(), (QJsonObject{{"action", "login"}, {"email", "amelie@client.test"}, {"password", " pass "}}));
    EXPECT_TRUE(login.header("cookie").isEmpty());
    // The home can exist before its orders are asked for, so the request is awaited before first()
    // reads it.
    QTRY_VERIFY_WITH_TIMEOUT(backend.countOf("/api/portal-orders.php") >= 1, 8000);
    // Just the name and value of Set-Cookie are sent back and stored; path and HttpOnly are cut
    // off.
    EXPECT_EQ(backend.requestsTo("/api/portal-orders.php").first().header("cookie"), "CORVPORTAL=fresh");
    EXPECT_EQ(storedSecret(SecureSessionStorage::portalCookieKey), std::optional<QString>("CORVPORTAL=fresh"));
}

// Enter twice in the password, or a double click on the button, signs in
// once: the second press comes while the first is on its way or after it
// succeeded, while the page leaves.
TEST_F(PortalScreensTest, EnterTwiceOrADoubleClickSignsInOnce) {
    for (const bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "double click");
        // Both rounds share one backend, so the recorded requests are cleared to let each round
        // count its own sign-ins.
        backend.clearRequests();
        PortalApi::resetForTesting();
        open("amelie@client.test", 12);
        // A successful sign-in removes the page, so these pointers may outlive their widgets.
        // QPointer turns null then, and press can skip what is gone.
        QPointer<QLineEdit> password = find<QLineEdit>("portalPassword");
        QPointer<QPushButton> button = find<QPushButton>("portalLoginSubmit");
        QTest::keyClicks(password, "secret");
        const auto press = [&] {
            if (enter && password) QTest::keyClick(password, Qt::Key_Return);
            if (enter || !button) return;
            // A double click as it comes: a click, then a press read as a double click, and its release.
            QTest::mouseClick(button, Qt::LeftButton);
            // The button is checked again before each event, because the one before it may have
            // led to its deletion.
            if (button) QTest::mouseDClick(button, Qt::LeftButton);
            if (button) QTest::mouseRelease(button, Qt::LeftButton);
        };
        press();
        press();
        QTRY_VERIFY_WITH_TIMEOUT(home() != nullptr, 8000);
        press(); // the signed-in page on its way out
        // Leaves time for a wrong second sign-in to reach the backend before the count.
        settle();
        int logins = 0;
        for (const QJsonObject& p : portalPosts()) logins += p.value("action") == "login" ? 1 : 0;
        EXPECT_EQ(logins, 1);
    }
}

TEST_F(PortalScreensTest, ARefusedSignInShowsTheBackendsWords) {
    // Replaces the reply from SetUp, so this sign-in is refused.
    backend.on("POST", "/api/portal-auth.php",
               FakeResponse::json(QJsonObject{{"success", false}, {"error", "E-mail ou mot de passe portail incorrect"}}, 401));
    auto* page = open("amelie@client.test", 12, {400, 720});
    QTest::keyClicks(find<QLineEdit>("portalPassword"), "wrong");
    QTest::keyClick(find<QLineEdit>("portalPassword"), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(page->error(), std::optional<QString>("E-mail ou mot de passe portail incorrect"), 8000);
    // A known enterprise is sent along, unlike the 0 of the first test.
    EXPECT_EQ(backend.requestsTo("/api/portal-auth.php").last().json()["enterprise_id"], 12);
    // The page must be free again after a refusal, or the customer could not try once more.
    EXPECT_FALSE(page->isBusy());
    saveScreenshot(nav.get(), "portal_login_refused_400x720");
    nav->resize(800, 600);
    settle();
    saveScreenshot(nav.get(), "portal_login_refused_800x600");
}

TEST_F(PortalScreensTest, AStoredSessionOfAnotherCustomerIsEndedAndTheFormStays) {
    // Stored before the page opens, since opening it is what starts the check of a kept session.
    storeSecret(SecureSessionStorage::portalCookieKey, "CORVPORTAL=someone-else");
    backend.on("GET", "/api/portal-auth.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"logged_in", true}, {"data", portalProfile("karim@client.test", 12)}}));
    auto* page = open("amelie@client.test", 12);
    QTRY_COMPARE_WITH_TIMEOUT(portalPosts().size(), 1, 8000);
    // The enterprise is the same, 12, but the e-mail differs, which is enough to refuse the
    // session. The one POST is a logout, so no sign-in was tried.
    EXPECT_EQ(portalPosts().first(), (QJsonObject{{"action", "logout"}}));
    // The logout has to carry the cookie of the session it ends, so the cookie may be removed from
    // storage only after it was read for this request.
    EXPECT_EQ(backend.requestsTo("/api/portal-auth.php").last().header("cookie"), "CORVPORTAL=someone-else");
    // Without this wait the missing home would prove little, as it might still be about to open.
    settle();
    EXPECT_EQ(home(), nullptr);
    EXPECT_TRUE(page->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(storedSecret(SecureSessionStorage::portalCookieKey), std::optional<QString>(), 8000);

    // The same customer in another enterprise is another session too.
    storeSecret(SecureSessionStorage::portalCookieKey, "CORVPORTAL=other-shop");
    // The first half left its own logout behind; with it still recorded, the wait for exactly one
    // POST would not fit.
    PortalApi::resetForTesting();
    backend.clearRequests();
    backend.on("GET", "/api/portal-auth.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"logged_in", true}, {"data", portalProfile("amelie@client.test", 99)}}));
    open("amelie@client.test", 12);
    QTRY_COMPARE_WITH_TIMEOUT(portalPosts().size(), 1, 8000);
    EXPECT_EQ(home(), nullptr);
}

TEST_F(PortalScreensTest, TheOwnSessionResumesAndLeavingTheHomeEndsIt) {
    storeSecret(SecureSessionStorage::portalCookieKey, "CORVPORTAL=mine");
    // The e-mail differs from that of the page in its capitals alone, and still counts as the same
    // customer.
    backend.on("GET", "/api/portal-auth.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"logged_in", true}, {"data", portalProfile("Amelie@Client.test", 12)}}));
    open("amelie@client.test", 12, {800, 600});
    // Two things are awaited: the home on screen and its data loaded. The order of the condition
    // matters, as home() may be null.
    QTRY_VERIFY_WITH_TIMEOUT(home() && home()->hasRecord(), 8000);
    EXPECT_EQ(nav->findChildren<PortalLoginScreen*>().size(), 0);
    EXPECT_EQ(home()->currencySymbol(), "CFA");
    const auto cards = nav->findChildren<QWidget*>("portalOrder");
    ASSERT_EQ(cards.size(), 3);
    saveScreenshot(nav.get(), "portal_home_800x600");
    // After the switch the home must again hold its record and have finished loading before the
    // French label is checked.
    switchLanguage("fr_FR");
    QTRY_VERIFY_WITH_TIMEOUT(home()->hasRecord() && !home()->isLoading(), 8000);
    QTRY_COMPARE_WITH_TIMEOUT(find<QPushButton>("portalLeave")->text(), QString("Quitter"), 8000);

    // Leaving by the back control signs the portal out.
    QTest::mouseClick(find<QWidget>("portalHomeBack"), Qt::LeftButton);
    // The session was resumed without a sign-in, so the logout is the first and sole POST.
    QTRY_COMPARE_WITH_TIMEOUT(portalPosts().size(), 1, 8000);
    EXPECT_EQ(portalPosts().first(), (QJsonObject{{"action", "logout"}}));
    QTRY_COMPARE_WITH_TIMEOUT(closed, 1, 8000);
    QTRY_COMPARE_WITH_TIMEOUT(storedSecret(SecureSessionStorage::portalCookieKey), std::optional<QString>(), 8000);
}

TEST_F(PortalScreensTest, OrderSheetShowsTheDetailAndALeaveSignsOut) {
    auto* page = open("amelie@client.test", 12, {1280, 720});
    QTest::keyClicks(find<QLineEdit>("portalPassword"), "secret");
    page->submit();
    QTRY_VERIFY_WITH_TIMEOUT(home() && home()->hasRecord(), 8000);
    saveScreenshot(nav.get(), "portal_home_1280x720");
    nav->resize(400, 720);
    settle();
    saveScreenshot(nav.get(), "portal_home_400x720");
    nav->resize(1280, 720);
    settle();
    // An id that is 0 or not a number opens nothing. The single request counted below is the list
    // loaded by the home.
    home()->openOrder(QJsonObject{{"id", "0"}});
    home()->openOrder(QJsonObject{{"id", "abc"}});
    settle();
    EXPECT_EQ(backend.requestsTo("/api/portal-orders.php").size(), 1);
    home()->openOrder(QJsonObject{{"id", "1"}});
    QLabel* number = nullptr;
    // The label is looked up inside the condition so that each retry searches again; the sheet
    // appears once its reply has come.
    QTRY_VERIFY_WITH_TIMEOUT((number = find<QLabel>("portalOrderNumber")) != nullptr, 8000);
    EXPECT_EQ(backend.requestsTo("/api/portal-orders.php").last().queryValue("id"), "1");
    EXPECT_EQ(number->text(), "CMD-1");
    EXPECT_TRUE(find<QLabel>("portalOrderTotal")->text().contains("CFA"));
    QStringList items;
    // Searching the topmost route alone keeps labels elsewhere in the window out of the list.
    for (auto* l : CorvantaModalRoute::topmost(nav.get())->findChildren<QLabel*>("portalOrderItem")) items << l->text();
    EXPECT_EQ(items, (QStringList{"Café", "Thé"}));
    saveScreenshot(nav.get(), "portal_order_1280x720");
    // The sheet is closed first, so that the click below goes to the home and not to a page
    // covered by a modal.
    CorvantaModalRoute::topmost(nav.get())->closeWithoutValue();
    settle();
    QTest::mouseClick(find<QPushButton>("portalLeave"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(closed, 1, 8000);
    // A sign-in came first in this test, so the logout is the last POST here, not the first.
    EXPECT_EQ(portalPosts().last(), (QJsonObject{{"action", "logout"}}));
}

TEST(PortalValuesTest, DatesAndStatusColours) {
    EXPECT_EQ(PortalHomeScreen::fmtDate("2025-03-07 09:05:00"), "07/03/2025 09:05");
    // A date that cannot be read is shown as it came, while a null value becomes a dash.
    EXPECT_EQ(PortalHomeScreen::fmtDate("soon"), "soon");
    EXPECT_EQ(PortalHomeScreen::fmtDate(QJsonValue()), "—");
    // A time marked Z is converted to local time, unlike the unmarked one above, which is shown as
    // sent. The expected text is computed, so the test holds in any time zone.
    EXPECT_EQ(PortalHomeScreen::fmtDate("2025-03-07T09:05:00Z"),
              QDateTime(QDate(2025, 3, 7), QTime(9, 5), Qt::UTC).toLocalTime().toString("dd/MM/yyyy HH:mm"));
    // The empty status and the unknown waiting share one fallback colour, so a status new to the
    // client still gets one. The values are written as alpha, red, green and blue.
    const QList<QPair<QString, QRgb>> colours = {{"ready", 0xFF10B981}, {"picked_up", 0xFF10B981}, {"cancelled", 0xFFEF4444},
                                                 {"preparing", 0xFF0EA5E9}, {"confirmed", 0xFF0EA5E9}, {"", 0xFFF59E0B},
                                                 {"waiting", 0xFFF59E0B}};
    for (const auto& c : colours) EXPECT_EQ(PortalHomeScreen::statusColor(c.first), c.second) << c.first.toStdString();
}

} // namespace
