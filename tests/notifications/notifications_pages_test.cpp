// The notifications page and the expiry journal against the fake backend.
#include "app/pages/notifications/expiry_alert_logs_screen.h"
#include "app/pages/notifications/notifications_screen.h"
#include "app/kit/record_list_model.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/corvanta_box.h"
#include "catalog_screens/catalog_fixture.h"
#include "core/locale/locale_controller.h"

#include <QJsonArray>
#include <QPushButton>

namespace {

// The texts of a list's figure tiles of one part ("listKpiLabel", "listKpiValue"), in order.
QStringList figureTexts(const QWidget* in, const char* name) {
    QStringList out;
    for (auto* t : in->findChildren<CorvantaText*>(QString::fromLatin1(name))) out << t->text();
    return out;
}

// Builds page number page with ids that run on from 9: page 1 holds 9 to 28, page 2 holds 29 to
// 48. The ids are text, as the screen must accept them in that form.
QJsonObject notificationsPageOf(int page, int pages, int perPage = 20) {
    QJsonArray items;
    for (int i = 0; i < perPage; ++i) {
        const int id = (page - 1) * perPage + i + 9;
        items.append(QJsonObject{{"id", QString::number(id)}, {"title", QStringLiteral("N%1").arg(id)}, {"message", "m"},
                                 {"type", "stock"}, {"read_at", QJsonValue::Null}, {"created_at", "2026-01-01 10:00:00"}});
    }
    // The 3 differs on purpose from the 5 that the status chart reports, so a test can tell which
    // of the two a counter shows.
    return {{"success", true}, {"data", QJsonObject{{"items", items}, {"unread", 3}, {"total_pages", pages}}}};
}

// Serves the list, both charts and the mark-as-read call to a screen running in English. Tests set
// pages to decide whether a further page exists.
class NotificationsPagesTest : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        LocaleController::instance().setFromApiCode("en_US", false);
        // Looks at pages when the request arrives, so a test can change it after SetUp but before
        // pushing the screen.
        backend.on("GET", "/api/notifications-crud.php", [this](const RecordedRequest& r) {
            return FakeResponse::json(notificationsPageOf(r.queryValue("page").toInt(), pages));
        });
        backend.on("GET", "/api/notifications-charts.php", [](const RecordedRequest& r) {
            // The status chart has two values, unread and read; any other type gets a single bar.
            const bool status = r.queryValue("type") == "status";
            return FakeResponse::json(QJsonObject{
                {"success", true},
                {"labels", status ? QJsonArray{"Non lues", "Lues"} : QJsonArray{"stock"}},
                {"datasets", QJsonArray{QJsonObject{{"data", status ? QJsonArray{5, 7} : QJsonArray{12}}}}}});
        });
        backend.on("POST", "/api/notifications-crud.php", FakeResponse::json(QJsonObject{{"success", true}}));
    }
    void TearDown() override {
        // The locale is shared by the whole process, so French is put back for the tests that
        // follow.
        LocaleController::instance().setFromApiCode("fr_FR", false);
        CatalogFixture::TearDown();
    }
    int pages = 2;
};

TEST_F(NotificationsPagesTest, OpensWithPageOneAndBothChartsThenPageTwoWithoutSync) {
    ListScreenBase* list = createNotificationsScreen();
    nav->push(list);
    ASSERT_TRUE(waitFirstPage(list));
    ASSERT_TRUE(waitRequests("/api/notifications-charts.php", 2));
    const RecordedRequest first = backend.requestsTo("/api/notifications-crud.php").first();
    // The first page asks the server to sync the inventory; the check on page two below shows that
    // this is not repeated while scrolling.
    EXPECT_EQ(first.query.toString(), "page=1&per_page=20&sync_inventory=1");
    const QList<RecordedRequest> charts = backend.requestsTo("/api/notifications-charts.php");
    EXPECT_EQ(charts[0].queryValue("type"), "types");
    EXPECT_EQ(charts[1].queryValue("type"), "status");
    // The counters: the first read-state value, and the sum of that chart.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("notificationsStats")->isVisible(); }, 5000));
    EXPECT_EQ(find<CorvantaText>("notificationsStatsUnread")->text(), "5");
    EXPECT_EQ(find<CorvantaText>("notificationsStatsTotal")->text(), "12");

    // Reaching the end of the list is what loads the next page; nothing else asks for it here.
    list->view()->scrollToBottom();
    ASSERT_TRUE(waitRequests("/api/notifications-crud.php", 2));
    const RecordedRequest second = backend.requestsTo("/api/notifications-crud.php").at(1);
    EXPECT_EQ(second.queryValue("page"), "2");
    EXPECT_FALSE(second.query.hasQueryItem("sync_inventory"));
}

TEST_F(NotificationsPagesTest, ATapMarksTheRowReadThenShowsItsDetail) {
    // With a single page no further load can mix with the requests made by the tap.
    pages = 1;
    ListScreenBase* list = createNotificationsScreen();
    nav->push(list);
    ASSERT_TRUE(waitFirstPage(list));
    clickRow(list->view(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", "/api/notifications-crud.php").isEmpty(); }, 5000));
    // Row 0 has the id "9" as text; it is sent back as the number 9.
    EXPECT_EQ(requestsWith("POST", "/api/notifications-crud.php").first().json(), (QJsonObject{{"action", "mark_read"}, {"id", 9}}));
    // The detail is built after the tap, so its title does not exist at first and has to be
    // awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("notificationTitle") != nullptr; }, 5000));
}

TEST_F(NotificationsPagesTest, AnEmptyFilteredResultKeepsTheFilterRowAbove) {
    pages = 1;
    ListScreenBase* list = createNotificationsScreen();
    nav->push(list);
    ASSERT_TRUE(waitFirstPage(list));
    // Replaced after the first load, so the list starts full and the filtered reload is the one
    // that comes back empty.
    backend.on("GET", "/api/notifications-crud.php", FakeResponse::json(QJsonObject{
        {"success", true}, {"data", QJsonObject{{"items", QJsonArray{}}, {"unread", 0}, {"total_pages", 1}}}}));
    FilterValues f;
    f.set("status", "read");
    list->setFilterValues(f);
    ASSERT_TRUE(waitRequests("/api/notifications-crud.php", 2));
    // The second request having been sent does not mean its answer is shown; this waits for the
    // reloaded page itself.
    ASSERT_TRUE(waitFirstPage(list));
    settle();
    EXPECT_EQ(backend.requestsTo("/api/notifications-crud.php").last().queryValue("status"), "read");
    EXPECT_TRUE(find<QWidget>("notificationsEmpty")->isVisible());
    EXPECT_TRUE(find<QWidget>("notificationsChips")->isVisible()) << "the way back to the other filters stays";
}

TEST(NotificationsCount, SingularOnlyForOne) {
    LocaleController::instance().setFromApiCode("tr_TR", false);
    // No fixture sets the locale here, so the test switches it itself and returns to French at the
    // end.
    EXPECT_EQ(notificationsCountText(1), "1 mesajı");
    EXPECT_EQ(notificationsCountText(2), "2 mesaj"); // no plural after a number
    LocaleController::instance().setFromApiCode("en_US", false);
    // Zero takes the plural in English; only 1 has the singular.
    EXPECT_EQ(notificationsCountText(0), "0 messages");
    EXPECT_EQ(notificationsCountText(1), "1 message");
    LocaleController::instance().setFromApiCode("fr_FR", false);
}

TEST(ExpiryLogTexts, CountdownReadsDaysTolerantly) {
    struct Case { QJsonValue days; QString text; };
    // Text and fractions are accepted, and a fraction is cut, not rounded: 2.7 gives 2 days. A
    // negative number becomes days past, so -2 reads as 2. Missing or unreadable values give an
    // empty text.
    const QList<Case> cases = {{-2, "Expiré depuis 2 j"}, {0, "Expire aujourd’hui"}, {"3", "Dans 3 j"},
                               {"3.0", "Dans 3 j"},       {2.7, "Dans 2 j"},           {QJsonValue::Undefined, ""},
                               {"abc", ""}};
    for (const Case& c : cases) {
        QJsonObject e;
        // An undefined value stands for a missing key, so nothing is inserted.
        if (!c.days.isUndefined()) e.insert("days_until_expiry", c.days);
        EXPECT_EQ(expiryLogCountdown(e), c.text) << c.text.toStdString();
    }
    // The parts come in a fixed order and are joined by a dot; those without a value are left out.
    EXPECT_EQ(expiryLogSubtitle({{"lot_number", "L1"}, {"sku", "S"}, {"days_until_expiry", 1}, {"created_at", "2026-03-05T14:30:00"}}),
              "Lot L1 · SKU S · Dans 1 j · 05/03/2026 14:30");
    // With nothing to show, a dash takes the place of the whole line.
    EXPECT_EQ(expiryLogSubtitle({{"notified_at", ""}}), "—");
    // The search ignores case and surrounding blanks and looks into the notes too; a blank search
    // matches every event.
    EXPECT_TRUE(expiryLogMatches({{"notes", "Retrait du RAYON"}}, "  rayon "));
    EXPECT_FALSE(expiryLogMatches({{"product_name", "Yaourt"}}, "lait"));
    EXPECT_TRUE(expiryLogMatches({{"product_name", "Yaourt"}}, "   "));
}

TEST_F(NotificationsPagesTest, ExpiryJournalChipsAskTheBackendAndTheSearchStaysLocal) {
    backend.on("GET", "/api/expiry-alert-logs.php", FakeResponse::json(QJsonObject{
        {"success", true},
        {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"product_name", "Yaourt"}, {"event_type", "email_sent"}},
                                                  QJsonObject{{"product_id", 7}, {"notes", "rayon"}}}},
                             {"stats", QJsonObject{{"alert_created", "3.0"}, {"email_sent", "2"}}},
                             {"total", 2}}}}));
    ListScreenBase* list = createExpiryAlertLogsScreen();
    nav->push(list);
    ASSERT_TRUE(waitFirstPage(list));
    // Without a chosen chip the request carries no event_type.
    EXPECT_EQ(backend.last().query.toString(), "page=1&per_page=40");
    // French in every language: the journal is an English interface's too.
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Yaourt", "Produit #7"}));
    type("expiryLogsSearch", "rayon");
    // "rayon" stands in the notes of the second event alone; the rows already loaded are filtered.
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"Produit #7"}));
    click("expiryLogsKind_email_sent");
    ASSERT_TRUE(waitRequests("/api/expiry-alert-logs.php", 2));
    EXPECT_EQ(backend.last().queryValue("event_type"), "email_sent");
    // A second click on the same chip must still send a request, the third in all.
    click("expiryLogsKind_email_sent");
    EXPECT_TRUE(waitRequests("/api/expiry-alert-logs.php", 3)) << "the chosen chip reloads too";
}

TEST_F(NotificationsPagesTest, ExpiryJournalTextsAreFrenchInEveryLanguage) {
    backend.on("GET", "/api/expiry-alert-logs.php", FakeResponse::json(QJsonObject{
        {"success", true},
        {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"product_id", 4}, {"event_type", "stock_adjusted"}, {"days_until_expiry", -3}}}},
                             {"total", 1}}}}));
    // Gives an empty text when the chip or its label is missing, so the comparison fails instead
    // of the test crashing on a null pointer.
    const auto chipText = [](ListScreenBase* list) {
        auto* chip = list->findChild<QWidget*>("expiryLogsKind_stock_adjusted");
        auto* text = chip ? chip->findChild<CorvantaText*>() : nullptr;
        return text ? text->text() : QString();
    };
    for (const char* code : {"en_US", "tr_TR", "fr_FR"}) {
        SCOPED_TRACE(code);
        // Set before the screen is created, so that texts chosen during construction are checked
        // as well.
        LocaleController::instance().setFromApiCode(QString::fromLatin1(code), false);
        ListScreenBase* list = createExpiryAlertLogsScreen();
        nav->push(list);
        ASSERT_TRUE(waitFirstPage(list));
        EXPECT_EQ(chipText(list), "Ajustements");
        EXPECT_EQ(figureTexts(list, "listKpiLabel"), (QStringList{"Alertes", "Emails", "Ajustements", "Affichés"}));
        EXPECT_EQ(rowTitles(list->view()), QStringList{"Produit #4"});
        const RowCard card = list->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
        EXPECT_EQ(card.status.label, "Ajustement stock");
        // The event has neither lot nor SKU, so the countdown comes first: -3 gives 3 days past.
        // The missing date shows as a dash.
        EXPECT_EQ(card.subtitle, "Expiré depuis 3 j · —");
        // Removes the screen before the next language pushes its own.
        nav->pop();
    }
}

// The events in a grid of cards at least 300 wide; the counts of the answer and
// of the events the search lets through; after a failed first load, the error and no counts.
TEST_F(NotificationsPagesTest, ExpiryJournalLaysItsEventsInAGridAndCountsWhatItShows) {
    // Seven events with alternating SKUs: i = 2, 4 and 6 get "IMPAIR", the other four "PAIR".
    QJsonArray items;
    for (int i = 1; i <= 7; ++i)
        items.append(QJsonObject{{"product_name", QStringLiteral("Produit %1").arg(i)}, {"lot_number", QStringLiteral("L%1").arg(i)},
                                 {"sku", i % 2 ? "PAIR" : "IMPAIR"}, {"event_type", "alert_created"}, {"days_until_expiry", i}});
    // Captured by reference; setting it later makes the same handler answer with an error.
    bool fail = false;
    backend.on("GET", "/api/expiry-alert-logs.php", [&](const RecordedRequest&) {
        if (fail) return FakeResponse::json(QJsonObject{{"success", false}, {"error", "Base indisponible"}});
        return FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"items", items}, {"stats", QJsonObject{{"alert_created", "7"}, {"email_sent", 2}, {"stock_adjusted", "x"}}}, {"total", 7}}}});
    });
    ListScreenBase* list = createExpiryAlertLogsScreen();
    nav->push(list);
    ASSERT_TRUE(waitFirstPage(list));
    // The first three figures come from the answer's stats, where the unreadable "x" counts as 0.
    // The fourth is the number of events shown.
    EXPECT_EQ(figureTexts(list, "listKpiValue"), (QStringList{"7", "2", "0", "7"}));
    type("expiryLogsSearch", "impair");
    // Only the events 2, 4 and 6 contain "impair", as "PAIR" is shorter than the search text. The
    // three figures from the server do not move.
    EXPECT_EQ(figureTexts(list, "listKpiValue"), (QStringList{"7", "2", "0", "3"}));
    // An empty search brings all seven events back before the layout is measured.
    type("expiryLogsSearch", "");
    ASSERT_NE(list->findChild<QWidget*>("expiryLogsHero"), nullptr) << "the title on its gradient card";
    // Four columns need 1200 to 1499 of usable width and two need 600 to 899, which these window
    // sizes give once the margins are taken off.
    for (const auto& [size, columns] : {std::pair{QSize(1280, 720), 4}, std::pair{QSize(800, 600), 2}}) {
        SCOPED_TRACE(size.width());
        nav->resize(size);
        settle();
        // The new column count follows the resize with a delay, so the comparison is repeated
        // until it holds.
        QTRY_COMPARE(list->view()->columns(), list->columnsFor(list->width()));
        EXPECT_EQ(list->columnsFor(list->width()), std::max(1, (list->width() - 2 * CorvantaSpace::xl) / 300));
        // The gap between cards is taken out of the 300, hence the allowance.
        EXPECT_GE(list->view()->cellWidth(), 300 - CorvantaSpace::md) << "no card narrower than its tile";
        EXPECT_EQ(list->view()->columns(), columns) << list->width();
        saveScreenshot(nav.get(), QStringLiteral("expiry_journal_%1x%2").arg(size.width()).arg(size.height()));
    }
    nav->pop();
    // A first load that fails: its error in place of the events, and no counts.
    fail = true;
    // A new screen is needed, since the failure has to hit a first load, with no earlier events to
    // fall back on.
    ListScreenBase* failed = createExpiryAlertLogsScreen();
    nav->push(failed);
    ASSERT_TRUE(waitFirstPage(failed));
    // The error widget is looked up without a null check, so it has to exist, hidden, as soon as
    // the screen is built.
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed->findChild<QWidget*>("expiryLogsError")->isVisible(); }, 4000));
    EXPECT_EQ(failed->findChild<CorvantaText*>("expiryLogsErrorText")->text(), "Base indisponible");
    // With no answer to count from, all four figures are zero, the number shown included.
    EXPECT_EQ(figureTexts(failed, "listKpiValue"), (QStringList{"0", "0", "0", "0"}));
    EXPECT_EQ(failed->rowCount(), 0);
}

} // namespace
