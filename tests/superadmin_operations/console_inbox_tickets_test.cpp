/*
 * Checks the operator's support ticket list and notification inbox. Static helpers for dates,
 * colours, icons and the unread flag are called directly, while the widget tests sign in and drive
 * the real screens. Tickets come from a scripted backend answer, and each filter change is
 * followed through to the query of the latest request. Inbox entries come from
 * PushNotificationInbox, which the test fills before it builds the page.
 */
#include "superadmin/platform_fixture.h"
#include "app/kit/list_screen.h"
#include "services/notifications/push_notification_inbox.h"
#include "superadmin/pages/platform_notifications_screen.h"
#include "superadmin/pages/platform_support_tickets_screen.h"
#include "support/gtest_qtry.h"

#include <QAbstractButton>
#include <QPushButton>

namespace {

TEST(ConsoleTickets, DatesAndStatusColours) {
    // A missing date gives a dash and unreadable text is returned unchanged, so a row never shows
    // an invented date.
    EXPECT_EQ(PlatformSupportTicketsScreen::formatDate(QJsonValue()), "—");
    EXPECT_EQ(PlatformSupportTicketsScreen::formatDate("2026-03-05 14:07:00"), "05/03/2026 14:07");
    // The hour stays 14:07 despite the Z: ticket dates are not moved to local time, unlike the
    // inbox dates tested below.
    EXPECT_EQ(PlatformSupportTicketsScreen::formatDate("2026-03-05T14:07:00Z"), "05/03/2026 14:07");
    EXPECT_EQ(PlatformSupportTicketsScreen::formatDate("hier"), "hier");
    EXPECT_EQ(PlatformSupportTicketsScreen::statusColor("open"), 0xFF0EA5E9u);
    EXPECT_EQ(PlatformSupportTicketsScreen::statusColor("waiting"), 0xFF8B5CF6u);
    EXPECT_EQ(PlatformSupportTicketsScreen::statusColor("closed"), 0xFF64748Bu);
    // A ticket without a status reads as open; without updated_at its creation date shows.
    const RowCard c = PlatformSupportTicketsScreen::card(QJsonObject{{"subject", "Imprimante"}, {"created_at", "2026-01-02 09:05:00"}});
    EXPECT_EQ(c.status.label, "open");
    EXPECT_TRUE(c.subtitle.endsWith("02/01/2026 09:05"));
}

TEST(ConsoleInbox, IconsUnreadAndDates) {
    // Wraps the fields under "data", the place where iconFor looks for the type.
    const auto icon = [](QJsonObject data) { return PlatformNotificationsScreen::iconFor(QJsonObject{{"data", data}}); };
    // The kind can come from type or ui_type. Alert shares the urgent icon, and an unknown type
    // such as "other" gets the same icon as an entry with no type.
    EXPECT_NE(icon({{"type", "urgent"}}), icon({{"ui_type", "warning"}}));
    EXPECT_EQ(icon({{"type", "alert"}}), icon({{"type", "urgent"}}));
    EXPECT_EQ(icon({{"type", "other"}}), icon({}));
    EXPECT_NE(icon({{"type", "system"}}), icon({}));
    EXPECT_TRUE(PlatformNotificationsScreen::isUnread(QJsonObject{}));
    EXPECT_TRUE(PlatformNotificationsScreen::isUnread(QJsonObject{{"is_read", "1"}}));
    EXPECT_FALSE(PlatformNotificationsScreen::isUnread(QJsonObject{{"is_read", 1}}));
    // A missing date gives an empty string here, where the ticket list gives a dash.
    EXPECT_EQ(PlatformNotificationsScreen::formatDate(QJsonValue()), "");
    EXPECT_EQ(PlatformNotificationsScreen::formatDate("pas une date"), "pas une date");
    // The expected text is itself converted to local time, so the check holds in whatever time
    // zone the machine uses.
    EXPECT_EQ(PlatformNotificationsScreen::formatDate("2026-03-05T14:07:00Z"),
              QDateTime(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC).toLocalTime().toString("dd/MM/yyyy HH:mm"));
}

class ConsoleInboxWidgets : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        signedInAs("PHPSESSID=op1");
    }
};

TEST_F(ConsoleInboxWidgets, AnEmptyInboxOffersTheAlertsAndATapMarksTheEntryRead) {
    std::optional<PlatformSection> selected;
    {
        // This page lives in its own scope and is destroyed before an entry is added, so the
        // second page starts with a filled inbox.
        PlatformNotificationsScreen page([&](PlatformSection s) { selected = s; });
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QWidget*>("platformInboxEmpty")->isVisible(), 5000);
        // The empty state's button does not navigate by itself; it hands the section to the
        // callback given to the constructor.
        page.findChild<QPushButton*>("platformInboxEmptyAction")->click();
        EXPECT_EQ(selected, PlatformSection::adminAlerts);
    }
    PushNotificationInbox::add("Nouvelle réponse", "Ticket #12", QJsonObject{});
    PlatformNotificationsScreen page([](PlatformSection) {});
    page.show();
    QTRY_COMPARE_WITH_TIMEOUT(page.items().size(), qsizetype(1), 5000);
    EXPECT_TRUE(page.findChild<QPushButton*>("platformInboxMarkAll")->isVisible());
    page.openItem(page.items().first());
    // The emptiness check comes first because the list may be refilled after the tap, and first()
    // must not be called on an empty list.
    QTRY_VERIFY_WITH_TIMEOUT(!page.items().isEmpty() && !PlatformNotificationsScreen::isUnread(page.items().first()), 5000);
    // With only read entries there is nothing left to mark.
    EXPECT_FALSE(page.findChild<QPushButton*>("platformInboxMarkAll")->isVisible());
}

TEST_F(ConsoleInboxWidgets, TicketChipsSendTheirStatusAndAllSendsNone) {
    backend.on("GET", "/api/platform-support.php",
               ok(QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 3}, {"subject", "Imprimante hors ligne"}}}},
                              {"stats", QJsonObject{{"total", 1}, {"open", 1}}}}));
    PlatformSupportTicketsScreen screen;
    screen.resize(1000, 700);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(screen.list()->rowCount() == 1, 5000);
    // With no filter chosen the status parameter is absent, not sent empty.
    EXPECT_EQ(platformRawQuery(backend.last()), "page=1&per_page=20");
    FilterValues v;
    v.set("status", "in_progress");
    screen.list()->setFilterValues(v);
    QTRY_COMPARE_WITH_TIMEOUT(platformRawQuery(backend.last()), QByteArray("page=1&per_page=20&status=in_progress"), 5000);
    // A waiting or closed ticket can be found by its status too.
    for (const char* status : {"waiting", "closed"}) {
        auto* chip = screen.findChild<QWidget*>(QStringLiteral("platformTicketsChip_") + QLatin1String(status));
        ASSERT_NE(chip, nullptr) << status;
        QTest::mouseClick(chip, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(platformRawQuery(backend.last()), QByteArray("page=1&per_page=20&status=") + status, 5000);
    }
}

} // namespace
