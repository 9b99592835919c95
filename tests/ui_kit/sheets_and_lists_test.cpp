/*
 * Tests the notification detail sheet and the paged list. A notification record becomes a
 * NotificationSheetModel with the help of replaceable service hooks, and the sheet shows the
 * result; the hooks belong to one shared instance, so the test that changes them resets them. The
 * list controller sends out requests marked with a page and a generation, and takes each answer
 * back together with its request, which is how it can tell a late answer from a current one.
 */
#include "kit_test_support.h"

#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_notification_detail_sheet.h"
#include "app/widgets/paged_list_controller.h"
#include "core/locale/locale_controller.h"
#include "support/fake_backend.h"

#include <QBuffer>
#include <QJsonArray>
#include <QSignalSpy>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

TEST_F(KitTest, NotificationWithOnlyATitle) {
    KitWindow win(800, 700);
    LocaleController::instance().setFromApiCode("tr_TR", false);
    bool closed = false;
    // With only a title in the record, the type, message and button use their Turkish default
    // texts, while the date and the action get no widget at all.
    showCorvantaNotificationDetailSheet(win.page, 0xE0F9, CorvantaGradient::indigo(), QJsonObject{{"title", "Stok uyarısı"}},
                                        [&] { closed = true; });
    win.settle();
    EXPECT_EQ(win.find<CorvantaText>("notificationType")->text(), "Sistem");
    EXPECT_EQ(win.find<CorvantaText>("notificationMessage")->text(), "Ek ayrıntı yok.");
    EXPECT_NE(win.find("unreadPill"), nullptr);
    EXPECT_EQ(win.find("notificationDate"), nullptr);
    EXPECT_EQ(win.find("notificationAction"), nullptr);
    EXPECT_EQ(win.find<CorvantaButton>("notificationCloseButton")->caption(), "Kapat");
    clickWidget(win.find("notificationCloseButton"));
    win.settle();
    EXPECT_TRUE(closed);
}

TEST_F(KitTest, NotificationDateAndReadState) {
    // The time is shown as written: 09:07 stays 09:07 despite the Z, and the seconds are dropped.
    // A space instead of the T is accepted too.
    EXPECT_EQ(NotificationSheetModel::dateTextOf(QJsonValue("2026-01-05T09:07:00Z")), "05/01/2026 · 09:07");
    EXPECT_EQ(NotificationSheetModel::dateTextOf(QJsonValue("2026-01-05 23:59:10")), "05/01/2026 · 23:59");
    EXPECT_EQ(NotificationSheetModel::dateTextOf(QJsonValue("yesterday")), "");
    // 30 February has the right shape but is no real date, so it gives an empty text, just as
    // "yesterday" does.
    EXPECT_EQ(NotificationSheetModel::dateTextOf(QJsonValue("2026-02-30T10:00")), "");
    const auto read = NotificationSheetModel::from(QJsonObject{{"title", "x"}, {"read_at", "2026-01-01"}}, nullptr);
    EXPECT_FALSE(read.unread);
    EXPECT_EQ(NotificationSheetModel::from(QJsonObject{}, nullptr).title, "Notification");
}

TEST_F(KitTest, NotificationActionNeedsCaptionAndRoute) {
    // s refers to the shared instance, so the hooks set below apply to every sheet until the reset
    // at the end.
    auto& s = NotificationSheetServices::instance();
    const QJsonObject record{{"title", "Low stock"},
                             {"message", "Only 2 left"},
                             {"created_at", "2026-01-05T09:07:00"},
                             {"data", QJsonObject{{"route", "product_detail"}}}};
    QList<QJsonObject> navigated;
    s.uiType = [](const QJsonObject&) { return std::optional<QString>("stock"); };
    s.detailLines = [](const QJsonObject&) { return QStringList{"SKU AB-1", "Qté 2", "Min 5"}; };
    s.productName = [](const QJsonObject&) { return std::optional<QString>("Espresso beans"); };
    s.hasRoute = [](const QJsonObject& r) { return r.value("data").toObject().contains("route"); };
    s.actionLabel = [](const QWidget*, const QJsonObject&) { return std::optional<QString>("Voir le produit"); };
    s.navigate = [&](QWidget*, const QJsonObject& r) { navigated << r; };
    {
        // The inner block closes this window before the hooks change, so the sheets tested later
        // start from a fresh one.
        KitWindow win(800, 700);
        showCorvantaNotificationDetailSheet(win.page, 0xE129, CorvantaGradient::indigo(), record);
        win.settle();
        EXPECT_EQ(win.find<CorvantaText>("notificationType")->text(), "Stock");
        EXPECT_EQ(win.find<CorvantaText>("notificationDate")->text(), "05/01/2026 · 09:07");
        EXPECT_EQ(win.find("notificationDetailChip") != nullptr, true);
        saveScreenshot(win.window.get(), "notification_sheet_800x700");
        clickWidget(win.find("notificationAction"));
        win.settle();
        EXPECT_EQ(win.top(), nullptr);
        ASSERT_EQ(navigated.size(), 1);
    }
    // A caption without a route, or a route without a caption: no action button.
    s.actionLabel = [](const QWidget*, const QJsonObject&) { return std::optional<QString>(); };
    // hasRoute still says true at this point, so the missing caption alone removes the action.
    EXPECT_FALSE(NotificationSheetModel::from(record, nullptr).hasAction);
    s.actionLabel = [](const QWidget*, const QJsonObject&) { return std::optional<QString>("Voir"); };
    s.hasRoute = [](const QJsonObject&) { return false; };
    EXPECT_FALSE(NotificationSheetModel::from(record, nullptr).hasAction);
    // The opening screen gone: the action only closes the sheet.
    s.hasRoute = [](const QJsonObject&) { return true; };
    {
        KitWindow win(800, 700);
        // The sheet is opened from a child widget rather than the page, so that its opener can be
        // deleted while the window lives on.
        auto* opener = new QWidget(win.page);
        showCorvantaNotificationDetailSheet(opener, 0xE129, CorvantaGradient::indigo(), record);
        win.settle();
        auto* route = win.top();
        ASSERT_NE(route, nullptr);
        auto* action = win.find("notificationAction");
        QObject::connect(action, &QObject::destroyed, [] {});
        delete opener; // ends the sheet with it; nothing is navigated
        win.settle();
        // The one entry is from the first sheet; deleting the opener has added none.
        EXPECT_EQ(navigated.size(), 1);
    }
    // The navigate hook refers to the local list, so the default hooks must be back before that
    // list goes out of scope.
    s = NotificationSheetServices{};
}

namespace {
struct ListFixture {
    // With these settings, 20 rows make a full page and leave more to load, while 7 rows end the
    // list.
    PagedListController controller{20, 200};
    QList<PagedListController::PageRequest> requests;
    QStringList rows;
    ListFixture() {
        // The fetch only records the request; the test answers it later through answer(), in
        // whatever order it needs.
        controller.setFetch([this](const PagedListController::PageRequest& r) { requests << r; });
    }
    void answer(int index, int count, std::optional<QString> error = {}) {
        // The request is copied, so it stays valid even if the list of requests grows during
        // deliver().
        const auto r = requests[index];
        // The row changes are passed as a function, which the controller runs only for an answer
        // it accepts. Page 1 replaces the rows and later pages add to them; the first row of the
        // second reload is named g2p1r0.
        controller.deliver(r, {error, count, std::nullopt}, [this, r, count] {
            if (r.page == 1) rows.clear();
            for (int i = 0; i < count; ++i) rows << QString("g%1p%2r%3").arg(r.generation).arg(r.page).arg(i);
        });
    }
};
} // namespace

TEST_F(KitTest, PagedListDropsAStalePage) {
    ListFixture f;
    f.controller.reload();
    f.controller.reload(); // a new filter before the first answer came
    ASSERT_EQ(f.requests.size(), 2);
    EXPECT_TRUE(f.requests[0].withFilterOptions);
    EXPECT_EQ(f.requests[1].page, 1);
    // The 20 rows of the second generation are taken, and the 5 of the first must not replace
    // them.
    f.answer(1, 20);
    f.answer(0, 5); // the older generation arrives last: dropped
    EXPECT_EQ(f.rows.size(), 20);
    EXPECT_TRUE(f.rows[0].startsWith("g2"));
    EXPECT_EQ(f.controller.state(), PagedListController::State::ready);
    EXPECT_TRUE(f.controller.hasMore());
    f.controller.loadMore();
    f.controller.loadMore(); // already loading: no second request
    ASSERT_EQ(f.requests.size(), 3);
    EXPECT_EQ(f.requests[2].page, 2);
    EXPECT_FALSE(f.requests[2].withFilterOptions);
    f.answer(2, 7);
    EXPECT_EQ(f.rows.size(), 27);
    EXPECT_FALSE(f.controller.hasMore()); // a short page is the last
    f.controller.loadMore();
    EXPECT_EQ(f.requests.size(), 3);
}

TEST_F(KitTest, PagedListErrorEmptyAndRetry) {
    ListFixture f;
    QWidget host;
    // host is declared after f, so it is destroyed first and takes the view with it while the
    // controller still exists.
    auto* view = new PagedListStateView(&f.controller, 0xE129, "No products", "Réessayer", &host);
    host.setLayout(new QVBoxLayout);
    host.layout()->addWidget(view);
    host.resize(400, 400);
    // The host must be shown, since isVisible() below is false for a child of a hidden window.
    host.show();
    f.controller.reload();
    EXPECT_TRUE(view->findChildren<QWidget*>().size() > 0);
    f.answer(0, 0, QString("Erreur serveur"));
    EXPECT_EQ(f.controller.state(), PagedListController::State::error);
    EXPECT_TRUE(view->findChild<QWidget*>("pagedListError")->isVisible());
    EXPECT_EQ(view->findChild<CorvantaText*>("pagedListErrorText")->text(), "Erreur serveur");
    EXPECT_TRUE(f.rows.isEmpty()); // a failed load never shows as an empty list
    clickWidget(view->findChild<QWidget*>("pagedListRetry"));
    ASSERT_EQ(f.requests.size(), 2);
    EXPECT_EQ(f.requests[1].page, 1);
    // No rows and no error is the empty state, kept apart from the failed load above.
    f.answer(1, 0);
    EXPECT_EQ(f.controller.state(), PagedListController::State::empty);
    EXPECT_TRUE(view->findChild<QWidget*>("pagedListEmpty")->isVisible());
}

TEST_F(KitTest, PagedListLoadsMoreNearTheEndOfTheScroll) {
    ListFixture f;
    QScrollArea area;
    auto* inner = new QWidget;
    // An inner height of 2000 in an area of 400 leaves about 1600 pixels to scroll, so the top is
    // far from the end.
    inner->setFixedHeight(2000);
    area.setWidget(inner);
    area.resize(300, 400);
    area.show();
    f.controller.attachScrollArea(&area);
    f.controller.reload();
    f.answer(0, 20);
    // Pending events run first, so a page request queued by the answer would show up in the count.
    QApplication::processEvents();
    EXPECT_EQ(f.requests.size(), 1); // far from the end
    // setValue() signals the change before it returns, so the request for page 2 can be checked on
    // the next line.
    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum() - 150);
    EXPECT_EQ(f.requests.size(), 2);
    EXPECT_EQ(f.requests[1].page, 2);
}
