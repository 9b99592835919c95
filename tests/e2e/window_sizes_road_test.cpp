// Signing in on a usual and a small screen, through the program's own window
// against the local test backend: what the user needs next (the sections, the
// way out "Déconnexion", the till's pay button) lies inside the screen, not
// past its edge.
#include "e2e/e2e_fixture.h"

#include "main.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {
class WindowSizesRoadTest : public E2eFixture, public ::testing::WithParamInterface<QSize> {
protected:
    void startAppAt(QSize size) {
        app = new CorvantaApp;
        app->resize(size);
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app));
    }
    // Shown whole within `area` of the window, and not cut by a scrolled or clipped parent.
    bool wholeWithin(QWidget* w, const QRect& area) const {
        if (!w || !w->isVisible() || w->width() <= 0 || w->height() <= 0) return false;
        return area.contains(QRect(w->mapTo(app, QPoint()), w->size())) && w->visibleRegion().boundingRect() == w->rect();
    }
    bool wholeInWindow(QWidget* w) const { return wholeWithin(w, app->rect()); }
    bool wholeOnScreen(QWidget* w) const { return wholeWithin(w, QRect(QPoint(), GetParam())); }
    // Where the widget lies, for the failure message.
    std::string placeOf(QWidget* w) const {
        if (!w) return "absent";
        const QPoint at = w->mapTo(app, QPoint());
        return QStringLiteral("%1x%2 at %3,%4 in a window of %5x%6 on a screen of %7x%8%9")
            .arg(w->width()).arg(w->height()).arg(at.x()).arg(at.y()).arg(app->width()).arg(app->height())
            .arg(GetParam().width()).arg(GetParam().height())
            .arg(w->isVisible() ? QString() : QStringLiteral(", hidden"))
            .toStdString();
    }
    QWidget* shown(const QString& name) const {
        for (auto* w : app->findChildren<QWidget*>(name))
            if (w->isVisible()) return w;
        return nullptr;
    }
    QString sizeName() const { return QStringLiteral("%1x%2").arg(GetParam().width()).arg(GetParam().height()); }
    // "Déconnexion": in the sidebar, or in the drawer the menu button opens on a narrow window.
    QWidget* reachSignOut() {
        if (QWidget* out = shown("drawerLogout"); wholeInWindow(out)) return out;
        QWidget* menu = shown("appBarMenu");
        if (!wholeInWindow(menu)) return nullptr;
        QTest::mouseClick(menu, Qt::LeftButton);
        QWidget* out = nullptr;
        QTest::qWaitFor([&] { return wholeInWindow(out = shown("drawerLogout")); }, kBackendPatienceMs);
        return out;
    }
    // The manager's home: the sections, then the way out.
    void checkHome(const std::function<bool(QWidget*)>& inside) {
        startAppAt(GetParam());
        submitCredentials(demo_accounts::kManager, demo_accounts::kPassword);
        home = waitForHome();
        ASSERT_NE(home, nullptr);
        EXPECT_FALSE(saveScreenshot(app, "e2e_signed_in_home_" + sizeName()).isEmpty());
        // The sections: the bottom bar on a narrow window, else the sidebar's first entry, once laid out.
        QWidget* sections = nullptr;
        QTest::qWaitFor([&] {
            sections = shown("bottomNav");
            if (!sections) sections = shown("navTile_dashboard");
            return inside(sections);
        }, 10000);
        EXPECT_TRUE(inside(sections)) << "sections " << placeOf(sections);
        // The dashboard's figures, once they came, in place of its placeholder.
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown("dashboardContent") != nullptr; }, kBackendPatienceMs));
        EXPECT_FALSE(saveScreenshot(app, "e2e_signed_in_dashboard_" + sizeName()).isEmpty());
        QWidget* out = reachSignOut();
        EXPECT_TRUE(inside(out)) << "sign-out " << placeOf(out);
    }
    // The cashier's till: the pay button (beside the cart, or the bar's on a narrow window).
    void checkTill(const std::function<bool(QWidget*)>& inside) {
        startAppAt(GetParam());
        submitCredentials(demo_accounts::kCashier, demo_accounts::kPassword);
        home = waitForHome();
        ASSERT_NE(home, nullptr);
        ASSERT_NE(waitFor<QLineEdit>("posSearchField"), nullptr) << "the cashier's home is the till";
        QWidget* pay = nullptr;
        QTest::qWaitFor([&] {
            pay = shown("posCheckout");
            if (!pay) pay = shown("posPayButton");
            return wholeInWindow(pay);
        }, kBackendPatienceMs);
        EXPECT_FALSE(saveScreenshot(app, "e2e_signed_in_till_" + sizeName()).isEmpty());
        EXPECT_TRUE(inside(pay)) << "pay button " << placeOf(pay);
    }
};
} // namespace

TEST_P(WindowSizesRoadTest, SignedInHomeShowsItsSectionsAndSignOutInTheWindow) {
    checkHome([this](QWidget* w) { return wholeInWindow(w); });
}

TEST_P(WindowSizesRoadTest, TillShowsItsPayButtonInTheWindow) {
    checkTill([this](QWidget* w) { return wholeInWindow(w); });
}

// A window grows to its pages' minimum height and stays taller than the
// screen after, so the bottom bar, the sign-out and the pay button would lie
// past the screen's edge. The home's pages (the dashboard, its loading
// placeholder) scroll instead of asking more height than the screen has.
TEST_P(WindowSizesRoadTest, SignedInHomeKeepsTheScreensSize) {
    checkHome([this](QWidget* w) { return wholeOnScreen(w); });
    EXPECT_EQ(app->size(), GetParam());
}

// The same for the cashier, whose home is the till: its content, built while
// its load state is up, asked 605 px and grew the window to 737 px.
TEST_P(WindowSizesRoadTest, TillKeepsTheScreensSize) {
    checkTill([this](QWidget* w) { return wholeOnScreen(w); });
    EXPECT_EQ(app->size(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowSizesRoadTest, ::testing::Values(QSize(1280, 720), QSize(800, 600)),
                         [](const ::testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });
