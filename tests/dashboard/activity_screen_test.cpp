// The activity journal against the fake backend: what its loads send, when
// it pages, its filters and its detail.
#include "dashboard/dashboard_fixture.h"

#include "app/pages/activity/activity_screen.h"
#include "app/kit/card_delegate.h"
#include "core/locale/locale_controller.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QUrl>
#include <QLineEdit>
#include <QScrollBar>

namespace {
// Builds one reply of the journal with ids from `from` to `from + count - 1`. Odd ids are security
// logins and even ids are product updates, so journalPage(1, 1, false) gives a single security
// entry with id 1. `more` is a QJsonValue so that a test can send "has_more" as a boolean or as a
// text.
QJsonObject journalPage(int from, int count, const QJsonValue& more, bool withStats = true) {
    QJsonArray logs;
    for (int i = from; i < from + count; ++i)
        logs.append(QJsonObject{{"id", i}, {"src", i % 2 ? "security" : "activity"}, {"act", i % 2 ? "login_success" : "product_update"},
                                {"success", 1}, {"first_name", "Yanis"}, {"created_at", "2026-12-15T09:00:00"}});
    QJsonObject data{{"logs", logs}, {"pagination", QJsonObject{{"has_more", more}}}};
    // Four different numbers, so a counter that shows the wrong field is noticed: 7 is the sum of
    // 4 and 3, and only failed_auth is 1.
    if (withStats) data.insert("stats", QJsonObject{{"today", 7}, {"activity_today", 4}, {"security_today", 3}, {"failed_auth", 1}});
    return QJsonObject{{"success", true}, {"data", data}};
}
} // namespace

class ActivityScreenTest : public DashboardFixture {
protected:
    // Shows the screen and waits up to 8 seconds for its first load. Permissions and backend
    // replies must be set before this call, because that load already uses them. The check is an
    // EXPECT because an ASSERT cannot be used in a function that returns a value.
    ActivityScreen* open() {
        auto* screen = show(new ActivityScreen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
        settle();
        return screen;
    }
    // The list follows the recorded requests, so after backend.clearRequests() first() is the
    // first journal request made since then.
    QList<RecordedRequest> journalGets() const { return requestsWith("GET", "/api/activity-journal.php"); }
};

TEST_F(ActivityScreenTest, SearchAndPagesSendTheirFilters) {
    grant({"activity.view"});
    backend.on("GET", "/api/activity-journal.php", [](const RecordedRequest& r) {
        // Page 2 continues with ids 25 to 49 and leaves the counters out, so any counters still
        // shown afterwards come from page 1.
        if (r.queryValue("page") == "2") return FakeResponse::json(journalPage(25, 25, QStringLiteral("true"), false));
        return FakeResponse::json(journalPage(0, 25, true));
    });
    ActivityScreen* screen = open();
    EXPECT_EQ(screen->stats().today, 7);
    EXPECT_EQ(find<QLabel>("activityCounterValue3")->text(), "1");
    // The first load: no type for "all", no "stats" (the counters come with it).
    RecordedRequest first = journalGets().first();
    EXPECT_EQ(first.queryValue("page"), "1");
    EXPECT_EQ(first.queryValue("per_page"), "25");
    EXPECT_FALSE(first.query.hasQueryItem("stats"));
    EXPECT_FALSE(first.query.hasQueryItem("type"));

    // Drops the request of the first load, so that first() below can only be one caused by the
    // search.
    backend.clearRequests();
    type("activitySearch", "login");
    QTest::keyClick(find<QLineEdit>("activitySearch"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading() && screen->entryCount() == 25; }, 8000));
    // Stops the test here if the search sent nothing, since first() must not be called on an empty
    // list.
    ASSERT_FALSE(journalGets().isEmpty());
    first = journalGets().first();
    EXPECT_EQ(first.queryValue("page"), "1");
    EXPECT_EQ(first.queryValue("per_page"), "25");
    EXPECT_EQ(first.queryValue("action"), "login");
    EXPECT_FALSE(first.query.hasQueryItem("stats"));
    EXPECT_FALSE(first.query.hasQueryItem("type"));

    // The next page: same action, without counters; "has_more" sent as a text ends the paging.
    screen->loadMore();
    // 25 entries from page 1 plus 25 from page 2: the new page is appended and does not replace
    // the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->entryCount() == 50; }, 8000));
    const RecordedRequest next = journalGets().last();
    EXPECT_EQ(next.queryValue("page"), "2");
    EXPECT_EQ(next.queryValue("stats"), "0");
    EXPECT_EQ(next.queryValue("action"), "login");
    EXPECT_FALSE(screen->hasMore());
    // With hasMore() false, another loadMore() must send nothing. settle() leaves time for a stray
    // request to show up before the counts are compared.
    const int before = int(journalGets().size());
    screen->loadMore();
    settle();
    EXPECT_EQ(int(journalGets().size()), before);
    EXPECT_EQ(screen->stats().today, 7); // counters only from first pages

    backend.clearRequests();
    click("activityChip_security");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    EXPECT_EQ(journalGets().first().queryValue("type"), "security");
    click("activityChip_all");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    // The requests were not cleared between the two chips, so the one for "all" is last() and no
    // longer first().
    EXPECT_FALSE(journalGets().last().query.hasQueryItem("type"));
    saveScreenshot(nav.get(), "activity_journal");
}

TEST_F(ActivityScreenTest, FailedFirstPageShowsItsErrorAndRetries) {
    grant({"activity.view"});
    // The replies are served in order: the first load gets the error, the retry gets a successful
    // page without entries, which brings up the empty label.
    backend.onSequence("GET", "/api/activity-journal.php",
                       {FakeResponse::json(QJsonObject{{"success", false}, {"error", "Erreur serveur"}}), FakeResponse::json(journalPage(0, 0, false))});
    ActivityScreen* screen = open();
    EXPECT_EQ(find<QLabel>("activityError")->text(), "Erreur serveur");
    click("activityRetry");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    settle();
    EXPECT_TRUE(find<QLabel>("activityEmpty")->isVisible());
    // A language change retranslates the page in place.
    switchLanguageTo("en_US");
    EXPECT_EQ(find<QLabel>("activityEmpty")->text(), "No activity recorded");
    EXPECT_EQ(find<QPushButton>("activityChip_security")->text(), "Security");
}

TEST_F(ActivityScreenTest, DetailFallsBackToTheListEntry) {
    grant({"activity.view"});
    backend.on("GET", "/api/activity-journal.php", [](const RecordedRequest& r) {
        // List and detail share one address, and only the "id" parameter tells them apart. The
        // detail fails with a 404, so what is shown below has to come from the list entry.
        if (r.query.hasQueryItem("id")) return FakeResponse::json(QJsonObject{{"success", false}, {"error", "Entrée introuvable"}}, 404);
        return FakeResponse::json(journalPage(1, 1, false));
    });
    ActivityScreen* screen = open();
    ASSERT_EQ(screen->entryCount(), 1);
    auto* list = find<KitListView>("activityList");
    ASSERT_NE(list, nullptr);
    // Emits the list's signal directly, so the test does not depend on where the row is drawn.
    emit list->rowOpened(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLabel>("activityDetailTitle") != nullptr; }, 8000));
    EXPECT_EQ(find<QLabel>("activityDetailTitle")->text(), "Connexion réussie");
    const RecordedRequest detail = requestsWith("GET", "/api/activity-journal.php").last();
    EXPECT_EQ(detail.queryValue("id"), "1");
    // Id 1 is odd, so journalPage made it a security entry; the detail request must pass that
    // source along with the id.
    EXPECT_EQ(detail.queryValue("src"), "security");
    EXPECT_EQ(find<QLabel>("activityDetailOutcome")->text(), "Succès");
    // The entry from journalPage has no address field, so the label shows a dash.
    EXPECT_EQ(find<QLabel>("activityDetailIp")->text(), "—");
}

namespace {
// Receives the file the journal export opens, instead of the desktop.
class JournalOpenedFiles : public QObject {
    Q_OBJECT
public slots:
    // Called by name through QDesktopServices, so it must stay a slot that takes a QUrl.
    void open(const QUrl& url) { urls << url; }

public:
    QList<QUrl> urls;
};
} // namespace

TEST_F(ActivityScreenTest, PdfIsDownloadedWithTheSessionAndOpenedLocally) {
    grant({"activity.view"});
    backend.on("GET", "/api/activity-journal.php", FakeResponse::json(journalPage(0, 0, false)));
    backend.on("GET", "/api/activity-journal-pdf.php", FakeResponse::raw("%PDF-1.4 journal", "application/pdf"));
    JournalOpenedFiles opened;
    // From here on, opening a "file" link calls the slot of `opened` and starts no desktop viewer.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    ActivityScreen* screen = open();
    // No Return key follows here, yet the export must still carry the typed text as its action.
    type("activitySearch", "login");
    screen->setType(QStringLiteral("security"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    click("activityPdf");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.urls.isEmpty(); }, 8000));
    // The handler applies to the whole process, so it is removed before `opened` goes out of scope
    // and before other tests run.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const RecordedRequest pdf = requestsWith("GET", "/api/activity-journal-pdf.php").last();
    EXPECT_TRUE(pdf.header("cookie").contains("PHPSESSID=sess1"));
    EXPECT_EQ(pdf.queryValue("action"), "login");
    EXPECT_EQ(pdf.queryValue("type"), "security");
    // What gets opened is the downloaded copy, not the server's address.
    ASSERT_TRUE(opened.urls.first().isLocalFile());
    QFile file(opened.urls.first().toLocalFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF"));
    // Deletes the downloaded copy so that no file stays behind; QFile closes it first.
    file.remove();
}

#include "activity_screen_test.moc"
