/*
 * Drives the operator console's widgets against a fake backend whose answers each test scripts.
 * The fixture signs in, registers the screens and owns the window; a test then opens the home
 * screen or a PDF viewer in it, finds widgets by object name and uses them with mouse and
 * keyboard. Answers arrive through the event loop, so results are awaited with the QTRY macros,
 * while fixed waits serve to show that something does not happen. Hooks and request counters let
 * tests watch when the console calls out and how often.
 */
#include "platform_fixture.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "superadmin/registry/platform_push_navigation.h"
#include "superadmin/navigation/platform_shell.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/pages/platform_dashboard_screen.h"
#include "superadmin/pages/platform_global_search_sheet.h"
#include "superadmin/pages/platform_invoice_pdf_viewer.h"
#include "app/widgets/printing/pdf_pages.h"
#include "core/platform/optional_module.h"
#include "superadmin/navigation/platform_placeholder_page.h"
#include "superadmin/platform_screens.h"
#include "app/widgets/corvanta_box.h"
#include "app/kit/card_column.h"
#include "support/list_helpers.h"
#include "support/page_styling_probe.h"
#include "support/gtest_qtry.h"
#include "support/screenshot.h"
#include "support/sheet_walk.h"
#include "core/locale/locale_controller.h"

#include <QFile>
#include <QTemporaryDir>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>

namespace {

// One answer for the whole dashboard, with mixed forms of data: a count written as text ("7"), a
// fractional count (2.9), a mean with two decimals and an empty list of recent enterprises. The
// dashboard test relies on the exact values, for example 72.46 and the revenue total of 12345, so
// a change here changes the texts it expects.
QJsonObject dashboardData() {
    return jsonObject(R"({
      "kpis": {"enterprises_active": 11, "enterprises_trial": "7", "alerts_unread": 3, "alerts_critical": 2,
               "health_avg_score": 72.46, "mrr_label": "1 234,00 €", "revenue_month_label": "456,00 €"},
      "charts": {"revenue": {"labels": ["juil.", "août", "sept."], "values": [600, 700, 500], "total": 12345},
                 "enterprises_status": {"labels": ["Actif", "Essai"], "values": [5, 2.9], "colors": ["#059669", "#2563EB"]},
                 "health_risk": {"labels": ["Bonne", "Critique"], "values": [3, 1], "colors": ["#059669", "#DC2626"]},
                 "sectors": {"labels": ["Commerce", "Mode"], "values": [4, 2]},
                 "payments_status": {"labels": ["Complété", "Échoué"], "values": [7, 1], "colors": ["#059669", "#DC2626"]},
                 "alerts_type": {"labels": ["Risque churn"], "values": [3], "colors": ["#7C3AED"]}},
      "recent": {"payments": [{"enterprise_name": "Café des Arts", "date": "2026-12-01 10:00:00", "amount_label": "49,00 €", "status": "completed"}],
                 "alerts": [{"title": "Paiement échoué", "enterprise_name": "Bistro", "type_label": "Paiement", "severity": "critical"}],
                 "enterprises": []},
      "generated_at": "2026-12-15 09:00:00"})");
}

// Holds the window of the current test. Widgets found in it belong to the window, so pointers to
// them are valid only until it is replaced or reset.
class PlatformConsole : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        CorvantaModalRoute::setAnimationsEnabled(false);
        // This is the cookie that the PDF test later expects to see on its request.
        signedInAs("PHPSESSID=op1");
        registerConsoleScreens();
    }
    void TearDown() override {
        // The window is destroyed before the base teardown, so its pages go while the fixture they
        // work against is still in place.
        window.reset();
        CorvantaModalRoute::setAnimationsEnabled(true);
        PlatformFixture::TearDown();
    }
    // Opens the console in a fresh window and returns the home screen, which the window owns
    // through its layout. A second call destroys the earlier window, so pointers from it must not
    // be used again. The margins are zero so that the console gets the full width asked for, on
    // which its layout depends.
    SuperAdminHomeScreen* openHome(int w = 1280, int h = 720) {
        window = std::make_unique<QWidget>();
        window->resize(w, h);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto* home = new SuperAdminHomeScreen;
        layout->addWidget(home);
        window->show();
        return home;
    }
    template <class T = QWidget>
    T* find(const QString& name) const { return window->findChild<T*>(name); }
    std::unique_ptr<QWidget> window;
};

TEST_F(PlatformConsole, DrawerAndBottomBarMoveTheSectionAndItsSelection) {
    backend.on("GET", "/api/platform-dashboard.php", ok(dashboardData()));
    auto* home = openHome();
    auto* shell = home->shell();
    EXPECT_EQ(home->currentSection(), PlatformSection::dashboard);
    EXPECT_EQ(shell->bottomIndex(), 0);
    QTest::mouseClick(find("platformMenuButton"), Qt::LeftButton);
    ASSERT_NE(find("platformDrawer"), nullptr);
    // At 1280 wide the panel takes 300 pixels; the language test further down finds 320 in a
    // window 390 wide.
    EXPECT_EQ(find("platformDrawerPanel")->width(), 300);
    saveScreenshot(window.get(), "console_drawer_1280");
    for (const QSize& size : {QSize(800, 600), QSize(400, 720)}) {
        // The drawer is made for the window it opens over.
        QTest::keyClick(find("platformDrawer"), Qt::Key_Escape);
        QTRY_VERIFY(find("platformDrawer") == nullptr);
        window->resize(size);
        QApplication::processEvents();
        QTest::mouseClick(find("platformMenuButton"), Qt::LeftButton);
        ASSERT_NE(find("platformDrawer"), nullptr);
        EXPECT_EQ(find("platformDrawerPanel")->width(), platformDrawerWidth(window->width()));
        saveScreenshot(window.get(), QStringLiteral("console_drawer_%1").arg(size.width()));
    }
    window->resize(1280, 720);
    // Drawer entries are named after the number of their section. Choosing one closes the drawer
    // as well as changing the page.
    QTest::mouseClick(find(QStringLiteral("platformNav_%1").arg(int(PlatformSection::platformInvoices))), Qt::LeftButton);
    QTRY_VERIFY(find("platformDrawer") == nullptr);
    EXPECT_EQ(home->currentSection(), PlatformSection::platformInvoices);
    // The index is optional: the invoices section has no place in the bottom bar, so nothing is
    // selected there. Payments, chosen next, gives 2.
    EXPECT_FALSE(shell->bottomIndex());
    EXPECT_EQ(find<QLabel>("platformShellTitle")->text(), "Factures SaaS");
    ASSERT_NE(home->currentPage(), nullptr);
    EXPECT_EQ(home->currentPage()->objectName(), "invoicesScreen"); // the section's own page, no longer a placeholder
    QTest::mouseClick(find("platformBottom2"), Qt::LeftButton);
    EXPECT_EQ(home->currentSection(), PlatformSection::platformPayments);
    EXPECT_EQ(shell->bottomIndex(), 2);
    EXPECT_EQ(find<QLabel>("platformShellTitle")->text(), "Paiements licences");
    // Sections reached from the drawer show their own pages.
    home->selectSection(PlatformSection::help);
    EXPECT_EQ(home->currentPage()->objectName(), "platformHelpScreen");
    home->selectSection(PlatformSection::currenciesCountries);
    EXPECT_EQ(home->currentPage()->objectName(), "platformReferentialsScreen");
}

// Every console page is built in the shell it shows in: neither the first
// page nor a section change moves a built tree into the shell, so each is
// styled once under the application's style sheet.
TEST_F(PlatformConsole, EverySectionsPageIsBuiltInTheShellAndStyledOnce) {
    backend.on("GET", "/api/platform-dashboard.php", ok(dashboardData()));
    // The window is built by hand here instead of through openHome, because the probe has to be
    // installed before the home screen is constructed, and the home screen must get its parent in
    // the constructor.
    window = std::make_unique<QWidget>();
    window->resize(1280, 720);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    PageStylingProbe first;
    // A filter on the application sees the events of every widget, including those created while
    // the home screen is being built.
    qApp->installEventFilter(&first);
    auto* home = new SuperAdminHomeScreen(window.get());
    layout->addWidget(home);
    window->show();
    // Waiting for exposure and then processing events lets the first styling happen while the
    // probe is still listening.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QCoreApplication::processEvents();
    qApp->removeEventFilter(&first);
    // Checks one page against the probe that watched it being built. The page must be a direct
    // child of the shell, must not have been moved there, and none of its widgets may have been
    // styled more than once. The ASSERT leaves only this lambda, not the test.
    const auto expectBuiltInPlace = [&](QWidget* page, const PageStylingProbe& styling) {
        ASSERT_TRUE(page && page->isVisible());
        EXPECT_EQ(page->parentWidget(), home->shell());
        EXPECT_FALSE(styling.wasMoved(page)) << "the page was moved into the shell after it was built";
        const int most = styling.mostStyled(page);
        EXPECT_LE(most, 1) << "the page's widgets were styled " << most << " times";
    };
    expectBuiltInPlace(home->currentPage(), first);
    for (int i = 0; i < platformSectionCount; ++i) {
        const auto section = static_cast<PlatformSection>(i);
        // The dashboard was the first page and has been checked above with its own probe.
        if (section == PlatformSection::dashboard) continue;
        SCOPED_TRACE(i);
        // Each section gets a new probe that watches only the change to it, so styling counts do
        // not add up from page to page.
        const auto styling = PageStylingProbe::during([&] { home->selectSection(section); });
        ASSERT_EQ(home->currentSection(), section);
        expectBuiltInPlace(home->currentPage(), *styling);
    }
}

TEST_F(PlatformConsole, TheSettingsTitleFollowsTheLanguageAndTheBellItsCount) {
    backend.on("GET", "/api/platform-dashboard.php", ok(dashboardData()));
    auto* home = openHome(390, 720);
    home->selectSection(PlatformSection::platformConfig);
    // The page stays open while the language changes, so the title has to be rewritten in place;
    // selecting the section again is not needed.
    LocaleController::instance().setFromApiCode("en_US", false);
    QTRY_COMPARE(find<QLabel>("platformShellTitle")->text(), QStringLiteral("Platform settings"));
    LocaleController::instance().setFromApiCode("tr_TR", false);
    QTRY_COMPARE(find<QLabel>("platformShellTitle")->text(), QStringLiteral("Platform ayarları"));
    auto* badge = find<QLabel>("platformBellBadge");
    EXPECT_TRUE(badge->isHidden());
    // The two sides of the limit: 99 is written out, 100 becomes "99+". The same label is kept and
    // updated, and it shows as soon as there is a count.
    for (const auto& [count, text] : {std::pair{99, "99"}, std::pair{100, "99+"}}) {
        PlatformInboxBadge::instance().setCount(count);
        EXPECT_EQ(badge->text(), QString::fromLatin1(text));
        EXPECT_FALSE(badge->isHidden());
    }
    QTest::mouseClick(find("platformMenuButton"), Qt::LeftButton);
    EXPECT_EQ(find("platformDrawerPanel")->width(), 320);
}

TEST_F(PlatformConsole, SignOutCancelledKeepsTheDrawerAndTheInboxRecountsOnClose) {
    backend.on("GET", "/api/platform-dashboard.php", ok(dashboardData()));
    int counts = 0;
    // Answers at once with a number that rises by one per call, so the badge text also tells how
    // many recounts there have been.
    PlatformConsoleHooks::instance().unreadCount = [&](QObject*, std::function<void(int)> done) { done(++counts); };
    std::function<void()> closeInbox;
    // Opens nothing and only keeps the callback. Calling it later plays the part of the user
    // closing the inbox.
    PlatformConsoleHooks::instance().openNotifications = [&](QWidget*, PlatformSelect, std::function<void()> closed) {
        closeInbox = closed;
    };
    auto* home = openHome();
    bool signedOut = false;
    QObject::connect(home, &SuperAdminHomeScreen::signedOut, &receiver, [&] { signedOut = true; });
    QTRY_COMPARE(counts, 1); // recounted when the console opens
    EXPECT_EQ(find<QLabel>("platformBellBadge")->text(), "1");
    QTest::mouseClick(find("platformBell"), Qt::LeftButton);
    ASSERT_TRUE(closeInbox);
    closeInbox(); // nothing read: recounted all the same
    EXPECT_EQ(counts, 2);
    QTest::mouseClick(find("platformMenuButton"), Qt::LeftButton);
    QTest::mouseClick(find("platformDrawerLogout"), Qt::LeftButton);
    QTRY_VERIFY(find("cancelButton") != nullptr);
    QTest::mouseClick(find("cancelButton"), Qt::LeftButton);
    QTRY_VERIFY(find("cancelButton") == nullptr);
    EXPECT_NE(find("platformDrawer"), nullptr);
    // The pause gives a late sign-out or logout request time to appear; without it the two checks
    // below could pass too early.
    QTest::qWait(100);
    EXPECT_FALSE(signedOut);
    EXPECT_EQ(backend.countOf("/api/logout.php"), 0);
}

TEST_F(PlatformConsole, DashboardShowsTheFiguresAndAFailedReloadShowsRetry) {
    int calls = 0;
    // The answer depends on the call number: the first load succeeds, the second fails with status
    // 500 and the retry, as third call, succeeds again.
    backend.on("GET", "/api/platform-dashboard.php", [&](const RecordedRequest&) {
        ++calls;
        if (calls == 2) return FakeResponse::json(QJsonObject{{"success", false}, {"error", "Base indisponible"}}, 500);
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", dashboardData()}});
    });
    auto* home = openHome();
    auto* dash = qobject_cast<PlatformDashboardScreen*>(home->currentPage());
    ASSERT_NE(dash, nullptr);
    // The loading flag drops only after the answer is handled, so the tiles are read after this
    // wait.
    QTRY_VERIFY(!dash->isLoading());
    ASSERT_NE(find("platformKpi0"), nullptr);
    EXPECT_EQ(find("platformKpi0")->findChild<CorvantaText*>("platformKpiValue")->text(), "11");
    // The mean of 72.46 is rounded to one decimal and written 72,5.
    EXPECT_EQ(find("platformKpi3")->findChild<CorvantaText*>("platformKpiValue")->text(), "72,5") << "the decimal mark of the interface language";
    // The hero's figures: the estimate, then the month's revenue, as the answer wrote them.
    QStringList figures;
    for (auto* v : find("platformDashboardFigures")->findChildren<CorvantaText*>("recordFigureValue")) figures << v->text();
    EXPECT_EQ(figures, (QStringList{"1 234,00 €", "456,00 €"}));
    // The total of 12345 is shortened to thousands with one decimal, 12,3, and a no-break space
    // keeps the number and its unit on one line.
    EXPECT_EQ(find<QLabel>("platformRevenueBadge")->text(), QString("12,3") + QChar(0x00A0) + "k €");
    // The server's "2026-12-15 09:00:00" is shown day first and without seconds.
    EXPECT_TRUE(find<CorvantaText>("platformDashboardLive")->text().endsWith("15/12/2026 09:00"));
    EXPECT_NE(find("platformDashboardAlertsChip"), nullptr);
    // The empty list in the answer brings up a placeholder of its own instead of a blank card.
    EXPECT_NE(find("platformRecentEnterprisesEmpty"), nullptr);
    // The donut pair stands side by side where the content has the room, stacked where not.
    const auto donutDirection = [&] { return qobject_cast<QBoxLayout*>(find("platformDashboardDonuts")->layout())->direction(); };
    QTRY_COMPARE(donutDirection(), QBoxLayout::LeftToRight);
    saveScreenshot(window.get(), "console_dashboard_1280");
    saveScreenshot(find("platformDashboardChrome"), "console_dashboard_whole_1280");
    for (const QSize& s : {QSize(800, 600), QSize(400, 800)}) {
        window->resize(s);
        QTest::qWait(50); // the donut pair re-lays out after the resize
        saveScreenshot(window.get(), QStringLiteral("console_dashboard_%1").arg(s.width()));
    }
    QTRY_COMPARE(donutDirection(), QBoxLayout::TopToBottom);
    window->resize(1280, 720);
    dash->load();
    QTRY_VERIFY(!dash->isLoading());
    // A failed reload replaces the content with an error block that carries the server's own
    // message, and the stored data is emptied too, so stale figures cannot be read from the page.
    ASSERT_NE(find("platformDashboardError"), nullptr);
    EXPECT_TRUE(find("platformDashboardError")->isVisible());
    EXPECT_EQ(find<CorvantaText>("platformDashboardErrorText")->text(), "Base indisponible");
    EXPECT_FALSE(find("platformKpi0")->isVisible()); // the old figures are gone
    EXPECT_FALSE(dash->data().has_value());
    QTest::mouseClick(find("platformDashboardRetry"), Qt::LeftButton);
    QTRY_VERIFY(find("platformKpi0") != nullptr && find("platformKpi0")->isVisible());
    // One opening, one reload and one retry: the retry click sends a single request.
    EXPECT_EQ(calls, 3);
    // A tile moves the console to its section.
    QTest::mouseClick(find("platformKpi5"), Qt::LeftButton);
    EXPECT_EQ(home->currentSection(), PlatformSection::adminAlerts);
}

TEST_F(PlatformConsole, SearchWaitsForThePauseAndAsksTheThreeAreasInTurn) {
    backend.on("GET", "/api/platform-dashboard.php", ok(dashboardData()));
    QList<QString> order;
    for (const char* path : {"/api/platform-enterprises.php", "/api/platform-payments.php", "/api/platform-invoices.php"})
        backend.on("GET", path, [&order, path](const RecordedRequest&) {
            order << QString::fromLatin1(path);
            return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"items", QJsonArray{}}}}});
        });
    auto* home = openHome();
    QTest::mouseClick(find("platformSearchBar"), Qt::LeftButton);
    auto* field = find<QLineEdit>("platformSearchField");
    ASSERT_NE(field, nullptr);
    // Drops what opening the console has sent, so the search's requests are the ones left to
    // examine.
    backend.clearRequests();
    QTest::keyClicks(field, "a");
    // Waits past the full pause after a single letter: no request goes out, so one letter is too
    // short to search for.
    QTest::qWait(PlatformGlobalSearchSheet::debounceMs + 150);
    EXPECT_TRUE(order.isEmpty());
    QTest::keyClicks(field, "b");
    // The second letter starts a new pause, and this check falls 200 ms before its end. Only after
    // that do the three requests arrive, one area after another.
    QTest::qWait(PlatformGlobalSearchSheet::debounceMs - 200);
    EXPECT_TRUE(order.isEmpty()); // still inside the pause
    QTRY_COMPARE(order.size(), 3);
    EXPECT_EQ(order, (QList<QString>{"/api/platform-enterprises.php", "/api/platform-payments.php", "/api/platform-invoices.php"}));
    for (const auto& r : backend.requests())
        if (r.path != u"/api/platform-dashboard.php") EXPECT_EQ(r.queryValue("per_page"), "8") << r.path.toStdString();
    auto* sheet = find<PlatformGlobalSearchSheet>("platformGlobalSearch");
    QTRY_VERIFY(!sheet->isLoading());
    EXPECT_TRUE(find("platformSearchMessage")->isVisible());
    // The message appears once all three areas have come back empty, and it quotes the text that
    // was searched for.
    EXPECT_EQ(find<CorvantaText>("platformSearchMessage")->text(), QStringLiteral("Aucun résultat pour « ab »"));
    EXPECT_FALSE(find("platformSearchSpinner")->isVisible());
    saveScreenshot(window.get(), "console_search_1280");
    Q_UNUSED(home);
}

TEST_F(PlatformConsole, OnlyTheLatestSearchAppliesAndAHitGoesToItsSection) {
    backend.on("GET", "/api/platform-dashboard.php", ok(dashboardData()));
    backend.on("GET", "/api/platform-enterprises.php", [](const RecordedRequest& r) {
        const QString q = r.queryValue("q");
        // The query becomes part of the name, so a row tells which search it came from.
        QJsonArray items{QJsonObject{{"name", "Ent " + q}, {"email", "x@y.test"}}};
        // The first search answers last.
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"items", items}}}}).after(q == "ab" ? 600 : 0);
    });
    for (const char* path : {"/api/platform-payments.php", "/api/platform-invoices.php"})
        backend.on("GET", path, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Indisponible"}}));
    auto* home = openHome();
    QTest::mouseClick(find("platformSearchBar"), Qt::LeftButton);
    auto* field = find<QLineEdit>("platformSearchField");
    auto* sheet = find<PlatformGlobalSearchSheet>("platformGlobalSearch");
    QTest::keyClicks(field, "ab");
    // Waits until the first request is really out. Typing "c" sooner would fall within the pause
    // and leave only one search.
    QTRY_VERIFY(backend.countOf("/api/platform-enterprises.php") == 1);
    QTest::keyClicks(field, "c");
    auto* hits = find<CardColumn>("platformSearchEnterprises");
    ASSERT_NE(hits, nullptr);
    QTRY_VERIFY(!sheet->isLoading() && hits->count() > 0);
    // The wait is longer than the 600 ms delay, so a stale answer that was wrongly applied would
    // already have replaced the row.
    QTest::qWait(800); // the stale answer arrives and is dropped
    EXPECT_EQ(rowTitles(hits), QStringList{"Ent abc"});
    EXPECT_FALSE(find("platformSearchPaymentsGroup")->isVisible()); // an area that failed shows no group
    EXPECT_FALSE(find("platformSearchMessage")->isVisible()); // results shown: the error is not
    clickRow(hits, 0);
    QTRY_VERIFY(find("platformGlobalSearch") == nullptr);
    EXPECT_EQ(home->currentSection(), PlatformSection::enterprises);
    EXPECT_EQ(home->shell()->bottomIndex(), 1);
}

// Twenty-four long hits at a small and a large window: the sheet stays inside
// the window and its hits scroll within it.
TEST_F(PlatformConsole, TheSearchSheetWithManyHitsStaysInsideTheWindow) {
    backend.on("GET", "/api/platform-dashboard.php", ok(dashboardData()));
    QJsonArray items;
    for (int i = 0; i < 8; ++i)
        items.append(QJsonObject{{"id", i + 1}, {"name", QStringLiteral("Entreprise au nom très long numéro %1 — Boulangerie & Pâtisserie du Centre").arg(i)},
                                 {"email", QStringLiteral("contact%1@exemple-tres-long.test").arg(i)}, {"reference", QStringLiteral("PAY-2026-%1").arg(i)},
                                 {"invoice_number", QStringLiteral("INV-2026-%1").arg(i)}, {"enterprise_name", "Café des Arts"},
                                 {"amount", 49}, {"status", "completed"}});
    for (const char* path : {"/api/platform-enterprises.php", "/api/platform-payments.php", "/api/platform-invoices.php"})
        backend.on("GET", path, ok(QJsonObject{{"items", items}}));
    for (const QSize size : {QSize(800, 600), QSize(1280, 720)}) {
        // A new window for each size, so the sheet is laid out for that size when it opens and is
        // not resized from the previous one.
        openHome(size.width(), size.height());
        QTest::mouseClick(find("platformSearchBar"), Qt::LeftButton);
        auto* field = find<QLineEdit>("platformSearchField");
        ASSERT_NE(field, nullptr);
        QTest::keyClicks(field, "caf");
        auto* sheet = find<PlatformGlobalSearchSheet>("platformGlobalSearch");
        ASSERT_NE(sheet, nullptr);
        // Invoices are the last area to be asked, so eight rows there, with loading finished, mean
        // that the whole list is in place.
        QTRY_VERIFY(!sheet->isLoading() && find<CardColumn>("platformSearchInvoices") && find<CardColumn>("platformSearchInvoices")->count() == 8);
        QApplication::processEvents();
        auto* frame = find("platformGlobalSearchFrame");
        ASSERT_NE(frame, nullptr);
        // The helper returns a list of faults. Comparing it with an empty list makes a failure
        // print what does not fit.
        EXPECT_EQ(sheet_walk::fitFaults(sheet_walk::Opened{"search", frame, window.get()}), QStringList()) << size.width();
        saveScreenshot(window.get(), QStringLiteral("console_search_hits_%1").arg(size.width()));
    }
}

TEST_F(PlatformConsole, ATicketPayloadSelectsSupportThenOpensItsSheet) {
    backend.on("GET", "/api/platform-dashboard.php", ok(dashboardData()));
    backend.on("GET", "/api/platform-support.php",
               ok({{"ticket", QJsonObject{{"id", 42}, {"subject", "Caisse"}}}, {"messages", QJsonArray{}}}));
    std::optional<qint64> opened;
    QJsonObject openedTicket;
    std::function<void()> closeSheet;
    // Records what the console passes on and keeps the closing callback, so the test decides when
    // the sheet counts as closed.
    PlatformConsoleHooks::instance().openSupportTicket = [&](QWidget*, qint64 id, QJsonObject ticket, std::function<void()> closed) {
        opened = id;
        openedTicket = ticket;
        closeSheet = closed;
    };
    auto* home = openHome();
    std::optional<bool> result;
    // The ticket id comes as the text "42" and is accepted like a number; the hook receives it as
    // the integer 42.
    navigateFromPlatformPush(home, jsonObject(R"({"route": "support_ticket", "route_params": {"ticket_id": "42"}})"),
                             [home](PlatformSection s) { home->selectSection(s); }, [&](bool v) { result = v; });
    EXPECT_EQ(home->currentSection(), PlatformSection::supportTickets);
    // The section changes within the call, but the sheet waits until the ticket has been fetched
    // from the backend.
    EXPECT_FALSE(opened);
    QTRY_VERIFY(opened.has_value());
    EXPECT_EQ(*opened, 42);
    EXPECT_EQ(openedTicket.value("subject").toString(), "Caisse");
    EXPECT_EQ(backend.last().queryValue("id"), "42");
    // The navigation reports its result only when the sheet closes: it is still empty here and
    // becomes true after closeSheet.
    EXPECT_FALSE(result);
    closeSheet();
    EXPECT_EQ(result, true);

    struct Case {
        const char* payload;
    };
    // Payloads that must be turned down: an id of zero, parameters given as an array instead of an
    // object, a fractional id, and a route that is not a ticket's even though it carries a usable
    // id.
    for (const char* payload : {R"({"route": "platform_support_ticket", "route_params": {"ticket_id": 0}})",
                                R"({"route": "support_ticket", "route_params": [42]})",
                                R"({"route": "support_ticket", "route_params": {"ticket_id": 12.5}})",
                                R"({"route": "invoices", "route_params": {"ticket_id": 4}})"}) {
        // Starts each case from the dashboard, so that a wrong change of section would show.
        home->selectSection(PlatformSection::dashboard);
        std::optional<bool> r;
        navigateFromPlatformPush(home, jsonObject(payload), [home](PlatformSection s) { home->selectSection(s); },
                                 [&](bool v) { r = v; });
        // The refusal is reported within the call itself, with no request to wait for.
        EXPECT_EQ(r, false) << payload;
        EXPECT_EQ(home->currentSection(), PlatformSection::dashboard) << payload;
    }
}

TEST_F(PlatformConsole, InvoicePdfIsCheckedAndAFailureOffersRetry) {
    // The smallest document the viewer needs here: a catalog, a page tree and one page of 200 by
    // 200, which is where the page count of 1 below comes from.
    const QByteArray pdf = "%PDF-1.4\n1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
                           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
                           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >> endobj\n"
                           "trailer << /Root 1 0 R >>\n%%EOF\n";
    int calls = 0;
    backend.on("GET", "/api/platform-invoice-pdf.php", [&](const RecordedRequest&) {
        ++calls;
        // The first answer is a web page in place of the document, as a login redirect would give;
        // the second is the real PDF.
        return calls == 1 ? FakeResponse::raw("<html>login</html>", "text/html") : FakeResponse::raw(pdf, "application/pdf");
    });
    window = std::make_unique<QWidget>();
    // The viewer is placed straight into the window, without the home screen. There is no layout,
    // so it is given the window's size by hand.
    auto* viewer = new PlatformInvoicePdfViewer(42, {}, window.get());
    window->resize(800, 600);
    viewer->resize(800, 600);
    window->show();
    EXPECT_EQ(PlatformInvoicePdfViewer::titleFor({}), "Facture");
    EXPECT_TRUE(PlatformInvoicePdfViewer::documentUrl(42).endsWith("/api/platform-invoice-pdf.php?id=42"));
    QTRY_VERIFY(!viewer->isLoading());
    // A successful download is not enough: content that is not a PDF ends in an error, with retry
    // offered and nothing to save.
    EXPECT_EQ(viewer->error(), QStringLiteral("Le document reçu n'est pas un PDF."));
    EXPECT_FALSE(find("platformPdfRetry")->isHidden());
    EXPECT_FALSE(find("platformPdfSave")->isEnabled()); // nothing to keep yet
    EXPECT_EQ(backend.last().header("cookie"), QByteArray("PHPSESSID=op1"));
    QTest::mouseClick(find("platformPdfRetry"), Qt::LeftButton);
    QTRY_VERIFY(!viewer->isLoading());
    EXPECT_FALSE(viewer->error()) << viewer->error().value_or(QString()).toStdString();
    EXPECT_EQ(viewer->pageCount(), 1);
    saveScreenshot(window.get(), "console_invoice_pdf_800");

    // The document read is the one saved, under the invoice's name, without another download.
    QTemporaryDir dir;
    QString suggested;
    // The hook supplies the path to save to and records the file name the viewer proposes. With no
    // invoice number, that name ends in "Facture.pdf".
    PlatformInvoicePdfViewer::setSaveTargetForTesting([&](QWidget*, const QString& name) {
        suggested = name;
        return dir.filePath(QStringLiteral("facture.pdf"));
    });
    ASSERT_TRUE(find("platformPdfSave")->isEnabled());
    EXPECT_TRUE(find("platformPdfPrint")->isEnabled());
    EXPECT_TRUE(find("platformPdfShare")->isEnabled());
    QTest::mouseClick(find("platformPdfSave"), Qt::LeftButton);
    // Cleared right after the click, because the hook refers to variables of this test that are
    // gone once it ends.
    PlatformInvoicePdfViewer::setSaveTargetForTesting({});
    QFile saved(dir.filePath(QStringLiteral("facture.pdf")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved file must match the received document byte for byte. The call count stays at 2,
    // one failed and one good download, so saving used the bytes already held.
    EXPECT_EQ(saved.readAll(), pdf);
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("Facture.pdf"))) << suggested.toStdString();
    EXPECT_EQ(calls, 2);
}

TEST_F(PlatformConsole, InvoicePdfWithoutThePdfModuleSaysSoAndStillSavesTheDocument) {
    // The program's way of finding the module, in a folder without it.
    QTemporaryDir empty;
    // Points the module lookup at an empty folder, so loading the PDF support fails in the
    // ordinary way.
    OptionalModule::setDirectoryForTesting(empty.path());
    // A header and an end mark are enough, since no page gets drawn in this test.
    const QByteArray pdf = "%PDF-1.4\n%%EOF\n";
    backend.on("GET", "/api/platform-invoice-pdf.php", FakeResponse::raw(pdf, "application/pdf"));
    window = std::make_unique<QWidget>();
    auto* viewer = new PlatformInvoicePdfViewer(42, "FAC-1", window.get());
    window->show();
    QTRY_VERIFY(!viewer->isLoading());
    EXPECT_EQ(viewer->error(), pdfPagesUnavailableText());
    // Downloading again would not bring the module back, so no retry is offered. The document
    // itself has arrived, which is why saving stays possible although the page count is 0.
    EXPECT_TRUE(find("platformPdfRetry")->isHidden());
    EXPECT_EQ(viewer->pageCount(), 0);
    QTemporaryDir dir;
    PlatformInvoicePdfViewer::setSaveTargetForTesting(
        [&](QWidget*, const QString&) { return dir.filePath(QStringLiteral("facture.pdf")); });
    ASSERT_TRUE(find("platformPdfSave")->isEnabled());
    QTest::mouseClick(find("platformPdfSave"), Qt::LeftButton);
    PlatformInvoicePdfViewer::setSaveTargetForTesting({});
    QFile saved(dir.filePath(QStringLiteral("facture.pdf")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), pdf);
}

TEST_F(PlatformConsole, InvoicePdfWithoutASessionSaysSoAtOnce) {
    // Undoes the sign-in from SetUp: both the running client and the stored session are reset, so
    // the viewer finds no cookie in either.
    restartClient();
    SecureSessionStorage::instance().resetForTesting();
    window = std::make_unique<QWidget>();
    auto* viewer = new PlatformInvoicePdfViewer(42, "FAC-1", window.get());
    window->show();
    QTRY_VERIFY(!viewer->isLoading());
    EXPECT_EQ(viewer->error(), QStringLiteral("Session expirée"));
    // Neither button could succeed without a session, so both are hidden.
    EXPECT_TRUE(find("platformPdfRefresh")->isHidden());
    EXPECT_TRUE(find("platformPdfRetry")->isHidden());
    // The missing session is noticed before anything is sent: the backend has seen no request at
    // all.
    EXPECT_TRUE(backend.requests().isEmpty());
}

} // namespace
