// The life-cycle prompts: the update check, the review rules and the
// companion-app invitation's once-a-day rule, with an injected clock.
#include "security_pages_fixture.h"

#include "app/lifecycle/app_review_service.h"
#include "app/lifecycle/app_update_screen.h"
#include "app/lifecycle/app_update_service.h"
#include "app/lifecycle/desktop_install_prompt_service.h"
#include "app/lifecycle/lifecycle_prompt_gate.h"
#include "app/registry/prompt_routes.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "support/screenshot.h"
#include "core/prefs/preferences.h"

namespace {

// Puts the two prompt services under the test's control. Both are singletons that outlive each
// test, so SetUp swaps in a movable clock, recording URL openers and short delays, and TearDown
// puts the real clocks and delays back.
class LifecycleTest : public SecurityPagesFixture {
protected:
    void SetUp() override {
        SecurityPagesFixture::SetUp();
        review().resetRunForTesting();
        install().resetRunForTesting();
        review().autoPromptsEnabled = true;
        install().launchPromptEnabled = true;
        // The lambdas read the clock member at each call, so a test moves time for both services
        // just by assigning to clock.
        review().now = [this] { return clock; };
        install().today = [this] { return clock.date(); };
        // Both openers record the address before answering, so opened counts failed attempts too.
        // Only the review opener can be made to fail, through storeOpens.
        review().openUrl = [this](const QUrl& u) { opened << u; return storeOpens; };
        install().urlOpener = [this](const QUrl& u) { opened << u; return true; };
        // At 10 ms, the 50 to 60 ms waits in the tests are long enough to show that a prompt does
        // not open.
        review().launchDelayMs = 10;
        review().actionDelayMs = 10;
        install().launchDelayMs = 10;
    }
    void TearDown() override {
        // The injected clocks capture this fixture, so they must be replaced before it is
        // destroyed.
        review().now = [] { return QDateTime::currentDateTime(); };
        install().today = [] { return QDate::currentDate(); };
        review().launchDelayMs = 60000;
        review().actionDelayMs = 700;
        install().launchDelayMs = 900;
        review().resetRunForTesting();
        install().resetRunForTesting();
        SecurityPagesFixture::TearDown();
    }
    static AppReviewService& review() { return AppReviewService::instance(); }
    static DesktopInstallPromptService& install() { return DesktopInstallPromptService::instance(); }
    // An unset preference reads as 0, so a counter never written and a counter at zero look the
    // same here.
    static qint64 pref(const char* key) { return Preferences::instance().getInt(QString::fromLatin1(key)).value_or(0); }
    // Skips hidden buttons with the same caption, and gives null when no route is open or nothing
    // matches.
    CorvantaButton* dialogButton(const QString& caption) const {
        if (auto* route = top())
            for (CorvantaButton* b : route->findChildren<CorvantaButton*>())
                if (b->caption() == caption && b->isVisible()) return b;
        return nullptr;
    }
    QDateTime clock = QDateTime(QDate(2026, 3, 7), QTime(9, 30));
    QList<QUrl> opened;
    bool storeOpens = true;
};

} // namespace

TEST(AppUpdate, TheDesktopCheckReportsCurrent) {
    struct Case { QString build; qint64 number; };
    // Blanks around the number are dropped, so " 7 " gives 7, but the rest must be a number as a
    // whole: "4a5" gives 0, not 4, and so does an empty build.
    for (const Case& c : QList<Case>{{"45", 45}, {"", 0}, {"4a5", 0}, {" 7 ", 7}}) {
        const AppUpdateCheckResult r = AppUpdateService::resultFor("1.2.3", c.build);
        EXPECT_EQ(r.currentBuildNumber, c.number) << c.build.toStdString();
        EXPECT_TRUE(r.upToDate);
        EXPECT_EQ(r.source, AppUpdateSource::none);
        EXPECT_EQ(r.message.value_or(""), "Mises à jour store non applicables sur Desktop.");
    }
}

TEST_F(LifecycleTest, TheGateShowsItsChildAndChecksAfterTheFirstFrame) {
    auto* child = new QWidget;
    AppUpdateGate gate(child);
    EXPECT_EQ(gate.child(), child);
    // The gate becomes the child's parent, so the child is deleted with the gate and needs no
    // delete here.
    EXPECT_EQ(child->parentWidget(), &gate);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gate.checksRun() == 1; }, 2000));
}

TEST_F(LifecycleTest, ReviewRules) {
    review().recordAppLaunch();
    clock = clock.addSecs(3600);
    review().recordAppLaunch();
    EXPECT_EQ(pref("app_review_launches"), 2);
    // The second launch, an hour later, raises the count to 2 but leaves the first-launch time at
    // 09:30.
    EXPECT_EQ(pref("app_review_first_launch_ms"), QDateTime(QDate(2026, 3, 7), QTime(9, 30)).toMSecsSinceEpoch());
    // Only a start ever qualifies.
    EXPECT_TRUE(review().shouldShowAutoPrompt(AppReviewTrigger::appLaunch));
    EXPECT_FALSE(review().shouldShowAutoPrompt(AppReviewTrigger::saleCompleted));
    EXPECT_FALSE(review().shouldShowAutoPrompt(AppReviewTrigger::productSaved));
    // These actions never qualify for a prompt, yet each still moves its own counter.
    review().recordPositiveAction(AppReviewTrigger::saleCompleted);
    review().recordPositiveAction(AppReviewTrigger::productSaved);
    EXPECT_EQ(pref("app_review_sales_count"), 1);
    EXPECT_EQ(pref("app_review_products_count"), 1);
    // Once a run.
    review().markPromptShown();
    EXPECT_EQ(pref("app_review_last_prompt_ms"), clock.toMSecsSinceEpoch());
    EXPECT_FALSE(review().shouldShowAutoPrompt(AppReviewTrigger::appLaunch));
    // Clears the once-a-run mark but not the stored preferences: the sales count recorded above is
    // still 1 at the end of the test.
    review().resetRunForTesting();
    // A store listing that did not open is no rating.
    storeOpens = false;
    EXPECT_FALSE(review().requestNativeReview());
    EXPECT_FALSE(review().hasRated());
    EXPECT_TRUE(review().shouldShowAutoPrompt(AppReviewTrigger::appLaunch));
    storeOpens = true;
    // The same request as before, now with an opener that succeeds: this is what sets the rating,
    // and from here on even a launch no longer qualifies.
    EXPECT_TRUE(review().requestNativeReview());
    EXPECT_TRUE(review().hasRated());
    EXPECT_FALSE(review().shouldShowAutoPrompt(AppReviewTrigger::appLaunch));
    review().recordPositiveAction(AppReviewTrigger::saleCompleted);
    EXPECT_EQ(pref("app_review_sales_count"), 1) << "rated: counters stop";
}

TEST_F(LifecycleTest, TheLaunchPromptOpensOnceAndLaterCountsTwice) {
    auto* home = new QWidget;
    nav->push(home);
    review().scheduleLaunchReviewPrompt(home);
    // Scheduled twice on purpose: the two calls must end in a single dialog.
    review().scheduleLaunchReviewPrompt(home);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("appReviewModal") != nullptr; }, 3000));
    // Five times the launch delay, so a second dialog would have had time to open before the
    // routes are counted.
    QTest::qWait(50);
    EXPECT_EQ(CorvantaModalRoute::openRoutes(nav.get()).size(), 1);
    EXPECT_EQ(find<CorvantaText>("appReviewMessage")->text(), AppReviewModal::message(AppReviewTrigger::appLaunch));
    // The main choice shows its whole caption.
    CorvantaButton* rate = dialogButton("Noter l’application");
    ASSERT_NE(rate, nullptr);
    EXPECT_GE(rate->width(), rate->sizeHint().width()) << "caption cut";
    saveScreenshot(nav.get(), "app_review_prompt");
    dialogButton("Plus tard")->click();
    settle();
    // One opening answered with "Plus tard" leaves the count at 2, so this preference is not the
    // number of dialogs shown.
    EXPECT_EQ(pref("app_review_prompt_count"), 2);
    EXPECT_FALSE(review().hasRated());
    // A sale never opens it.
    review().resetRunForTesting();
    // The run was reset and the user has not rated, so neither of those rules can be what keeps
    // the dialog away: the sale trigger itself is.
    review().maybeShowPromptAfterAction(home, AppReviewTrigger::saleCompleted);
    QTest::qWait(60);
    EXPECT_EQ(find("appReviewModal"), nullptr);
}

TEST_F(LifecycleTest, TheRatePageThanksOnlyWhenTheStoreOpened) {
    storeOpens = false;
    ASSERT_EQ(ScreenRegistry::open(nav.get(), Routes::appReview), RouteOutcome::opened);
    settle();
    click("appReviewRateButton");
    EXPECT_NE(find("appReviewRateButton"), nullptr) << "not rated: the rate button stays";
    EXPECT_NE(snack(), "Merci pour votre soutien !");
    storeOpens = true;
    click("appReviewRateButton");
    settle();
    EXPECT_NE(find("appReviewRatedBox"), nullptr);
    EXPECT_EQ(snack(), "Merci pour votre soutien !");
    // Two clicks, two addresses: the attempt that failed is recorded as well.
    EXPECT_EQ(opened.size(), 2);
}

TEST_F(LifecycleTest, TheInstallInvitationComesOnceADay) {
    EXPECT_EQ(DesktopInstallPromptService::dayText(QDate(2025, 3, 7)), "2025-03-07");
    auto* home = new QWidget;
    nav->push(home);
    install().scheduleLaunchPrompt(home);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("installPrompt") != nullptr; }, 3000));
    // The day is stored when the invitation opens, before it is closed, and comes from the
    // injected clock.
    EXPECT_EQ(Preferences::instance().getString("companion_install_last_shown_day").value_or(""), "2026-03-07");
    click("installPromptClose");
    settle();
    // Closing without ticking the box only ends today's invitation and is not kept as a refusal.
    EXPECT_FALSE(install().hasDismissed());
    // Same run, and a new run the same day: nothing.
    install().scheduleLaunchPrompt(home);
    // A reset stands for a new run, so from here only the stored day can hold the invitation back.
    install().resetRunForTesting();
    install().scheduleLaunchPrompt(home);
    QTest::qWait(60);
    EXPECT_EQ(find("installPrompt"), nullptr);
    // The next day it comes again; ticking the box and closing silences it for good.
    clock = clock.addDays(1);
    // No reset comes between the refused attempt on the 7th and this one on the 8th, so an attempt
    // that shows nothing does not use up the run.
    install().scheduleLaunchPrompt(home);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("installPrompt") != nullptr; }, 3000));
    EXPECT_FALSE(find("installPromptConfirm")->isVisible());
    // The confirm button appears only once the box is ticked. The test then closes without
    // pressing it, and the refusal is kept all the same.
    find<QCheckBox>("installPromptAlready")->setChecked(true);
    EXPECT_TRUE(find("installPromptConfirm")->isVisible());
    click("installPromptClose");
    settle();
    EXPECT_TRUE(install().hasDismissed());
    clock = clock.addDays(1);
    // A new day and a new run lift both earlier limits, so only the stored refusal can explain
    // that nothing opens.
    install().resetRunForTesting();
    install().scheduleLaunchPrompt(home);
    QTest::qWait(60);
    EXPECT_EQ(find("installPrompt"), nullptr);
}

TEST(DesktopInstallTexts, KeysByLanguageWithFrenchFallback) {
    struct Case { QString key; QString language; QString text; };
    // A language without texts, here "de", falls back to French, while an unknown key comes back
    // as it is. The download texts also carry the version, which must agree with the installer
    // name checked below.
    for (const Case& c : QList<Case>{{"close", "tr", "Kapat"},
                                     {"close", "de", "Fermer"},
                                     {"nothing", "en", "nothing"},
                                     {"win", "en", "Download for Windows (v1.0.2)"},
                                     {"mac", "tr", "macOS için indir (v1.0.2)"},
                                     {"win", "fr", "Télécharger pour Windows (v1.0.2)"}})
        EXPECT_EQ(DesktopInstallPromptService::t(c.key, c.language), c.text) << c.key.toStdString() << c.language.toStdString();
    // The three trailing slashes must be dropped, so that the paths below start with a single one.
    qputenv("CORVANTA_API_BASE_URL", "http://127.0.0.1:8080///");
    EXPECT_EQ(DesktopInstallPromptService::downloadPageUrl().toString(), "http://127.0.0.1:8080/download/index.php");
    EXPECT_EQ(DesktopInstallPromptService::windowsDownloadUrl().toString(), "http://127.0.0.1:8080/download/releases/Corvanta-Setup-1.0.2.exe");
    // The environment belongs to the whole process, so the variable is removed before other tests
    // run.
    qunsetenv("CORVANTA_API_BASE_URL");
}

TEST_F(LifecycleTest, TheUpdatePageShowsTheCheckAndOpensTheStore) {
    QList<QUrl> urls;
    // urlOpener() hands out a reference to a shared function, so the old one is saved here and put
    // back once the click is checked: the replacement refers to the local urls list.
    const auto saved = AppUpdateScreen::urlOpener();
    AppUpdateScreen::urlOpener() = [&](const QUrl& u) { urls << u; return true; };
    ASSERT_EQ(ScreenRegistry::open(nav.get(), LifecycleRoutes::appUpdate), RouteOutcome::opened);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("appUpdateScreen") != nullptr; }, 3000));
    EXPECT_EQ(find<CorvantaText>("appUpdateTitle")->text(), "Vous êtes à jour");
    EXPECT_EQ(find<CorvantaText>("appUpdateSource")->text(), "Source : Store");
    EXPECT_EQ(find("appUpdateFailedBanner"), nullptr);
    click("appUpdatePrimary");
    ASSERT_EQ(urls.size(), 1);
    EXPECT_EQ(urls[0].toString(), AppUpdateService::storeUrl());
    AppUpdateScreen::urlOpener() = saved;
    AppUpdateCheckResult failed = AppUpdateService::resultFor("1.0.0", "3");
    // Turns a normal result into a failed one: not up to date and without a message, which brings
    // up the banner that the page opened above must not show.
    failed.upToDate = false;
    failed.message.reset();
    AppUpdateScreen page(failed);
    // This page is never pushed on the navigator, so the banner is looked up under the page
    // itself.
    EXPECT_NE(page.findChild<QWidget*>("appUpdateFailedBanner"), nullptr);
}

TEST_F(LifecycleTest, ASaleOrANewProductReportedByItsScreenIsCounted) {
    // Compared with the counts read here, each must rise by exactly 1. If either action moved both
    // counters, both would end 2 higher.
    const qint64 sales = pref("app_review_sales_count");
    const qint64 products = pref("app_review_products_count");
    ASSERT_EQ(ScreenRegistry::open(nav.get(), Routes::positiveAction, PositiveAction::saleCompleted), RouteOutcome::opened);
    ASSERT_EQ(ScreenRegistry::open(nav.get(), Routes::positiveAction, PositiveAction::productSaved), RouteOutcome::opened);
    EXPECT_EQ(pref("app_review_sales_count"), sales + 1);
    EXPECT_EQ(pref("app_review_products_count"), products + 1);
}

// Neither prompt opens over a sale being rung up: each waits while the till
// has a cart (or a sheet is up) and opens once the sale is done.
TEST_F(LifecycleTest, PromptsWaitUntilTheSaleInProgressIsDone) {
    // The retry interval is static and shared with other tests, so it is saved here and restored
    // at the end. At 20 ms, a held prompt tries again many times within the waits below.
    const int keptRetry = LifecyclePromptGate::retryMs;
    LifecyclePromptGate::retryMs = 20;
    auto* till = new QWidget;
    nav->push(till);
    // Shared with the hold condition, which keeps its own reference and stays valid to call even
    // after this function has returned.
    auto cartHasLines = std::make_shared<bool>(true);
    LifecyclePromptGate::holdWhile(till, [cartHasLines] { return *cartHasLines; });
    review().scheduleLaunchReviewPrompt(till);
    install().scheduleLaunchPrompt(till);
    // Covers the 10 ms launch delays and about fifteen retries, so both prompts have had their
    // chance and were held.
    QTest::qWait(300);
    EXPECT_EQ(find("appReviewModal"), nullptr) << "the rating prompt opened over the sale";
    EXPECT_TRUE(CorvantaModalRoute::openRoutes(nav.get()).isEmpty());
    *cartHasLines = false; // paid: the till is free
    // Accepts whichever prompt comes first: the test does not depend on the order of the two.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !CorvantaModalRoute::openRoutes(nav.get()).isEmpty(); }, 3000));
    // One at a time: the second waits behind the first.
    QTest::qWait(100);
    // The 100 ms before this check are about five retries, time enough for the second prompt to
    // open on top if nothing held it back.
    EXPECT_EQ(CorvantaModalRoute::openRoutes(nav.get()).size(), 1);
    LifecyclePromptGate::retryMs = keptRetry;
}
