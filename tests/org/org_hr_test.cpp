// The HR and marketing tools against the fake backend.
#include "org_fixture.h"
#include "core/locale/locale_controller.h"

#include "app/pages/hr/hr_marketing_screen.h"
#include "app/kit/tile_grid.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "support/screenshot.h"

#include <QDate>
#include <QJsonArray>
#include <QLabel>

// Times without an offset keep their digits, with either a T or a space as separator. 14:07 at
// +02:00 is expected two hours earlier, as 12:07. Unreadable text and a null value both give the
// dash.
TEST(HrToolsValuesTest, ClockTextsAndTheNextCalendarDay) {
    struct Case {
        QJsonValue value;
        const char* expected;
    } cases[] = {{QStringLiteral("2024-03-05T14:07:00"), "05/03 14:07"},
                 {QStringLiteral("2024-03-05 08:30:00"), "05/03 08:30"},
                 {QStringLiteral("2024-03-05T14:07:00+02:00"), "05/03 12:07"},
                 {QStringLiteral("hier"), "—"},
                 {QJsonValue(), "—"}};
    for (const Case& c : cases) EXPECT_EQ(hr_tools::clockText(c.value), QString::fromUtf8(c.expected)) << c.value.toString().toStdString();
    EXPECT_EQ(hr_tools::nextDay(QDate(2026, 12, 31)), "2027-01-01");
    // The day the clocks change still gives the next day, not the same one.
    EXPECT_EQ(hr_tools::nextDay(QDate(2026, 10, 25)), "2026-10-26");
    // 29 March 2026 is the European spring change, a 23-hour day. 25 October lasts 25 hours, so
    // counting 24 hours from its midnight would stop at 23:00 on the 25th.
    EXPECT_EQ(hr_tools::nextDay(QDate(2026, 3, 29)), "2026-03-30");
}

class HrToolsTest : public OrgFixture {
protected:
    // Pushes an empty host page, opens the tool chosen by key from it, then looks the list up by
    // its object name and waits up to 8 seconds for loading to end. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value; a missing list comes back as null,
    // so callers assert on the result before using it.
    ListScreenBase* openTool(const QString& key, const QString& name) {
        auto* host = new QWidget;
        nav->push(host);
        HrMarketingScreen::openTool(host, key);
        settle();
        auto* list = nav->findChild<ListScreenBase*>(name);
        EXPECT_NE(list, nullptr) << name.toStdString();
        if (list) EXPECT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000));
        return list;
    }
};

TEST_F(HrToolsTest, LeaveApprovedSendsOnceAndReloads) {
    backend.on("GET", "/api/leave-requests.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"can_manage":true,"items":[{"id":5,"employee_name":"Inès Moreau","start_date":"2026-12-20","end_date":"2026-12-24","status":"pending"},
                   {"id":6,"employee_name":"Hugo","start_date":"2026-11-02","end_date":"2026-11-03","status":"approved"}]}})")));
    // The delay keeps the review unanswered while the presses below are tried; an immediate reply
    // could already have reloaded the list.
    backend.on("POST", "/api/leave-requests.php", FakeResponse::json(jsonObject(R"({"success":true,"message":"Demande approuvée"})")).after(150));
    auto* list = openTool("leave", "leaveRequests");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 2);
    ASSERT_TRUE(clickRowAction(list->view(), 0, "approve"));
    // While the review runs the row offers no second press.
    EXPECT_FALSE(clickRowAction(list->view(), 0, "approve"));
    // Row 1 is already approved, so it must not offer the press either.
    EXPECT_FALSE(clickRowAction(list->view(), 1, "approve"));
    // Three requests are the first load, the POST and the reload. Waiting for the third proves the
    // reload, and by then a second POST would have been recorded too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/leave-requests.php") >= 3; }, 8000));
    const QList<RecordedRequest> posts = requestsWith("POST", "/api/leave-requests.php");
    ASSERT_EQ(posts.size(), 1);
    // The whole body is compared, so an extra key or an id sent as text would fail.
    EXPECT_EQ(posts.first().json(), (QJsonObject{{"action", "approve"}, {"id", 5}}));
    // The text shown is the message from the POST reply.
    EXPECT_EQ(snack(), "Demande approuvée");
}

TEST_F(HrToolsTest, FailedLoadShowsTheErrorNotReadyToClockIn) {
    // A failed load knows nothing about an open entry, so the clock card must not appear as if no
    // session were running.
    backend.on("GET", "/api/time-entries.php", FakeResponse::json(jsonObject(R"({"success":false,"error":"Serveur indisponible"})"), 500));
    auto* list = openTool("time", "timeEntries");
    ASSERT_NE(list, nullptr);
    auto* error = find<QWidget>("timeEntriesError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    // The card is still in the widget tree, only hidden, so visibility is tested rather than
    // absence.
    EXPECT_FALSE(find<QWidget>("timeEntriesCard")->isVisible());
    EXPECT_NE(find<QWidget>("timeEntriesRetry"), nullptr);
}

TEST_F(HrToolsTest, ClockOutSendsTheOpenEntry) {
    // The open_entry object marks a running session: the state label says so, and the toggle must
    // clock out instead of in.
    backend.on("GET", "/api/time-entries.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"items":[{"id":3,"clock_in":"2026-12-15T09:00:00","status":"open"}],"open_entry":{"id":3,"clock_in":"2026-12-15T09:00:00"},"total":1}})")));
    backend.on("POST", "/api/time-entries.php", FakeResponse::json(jsonObject(R"({"success":true})")));
    auto* list = openTool("time", "timeEntries");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(find<QLabel>("timeEntriesState")->text(), "Session en cours");
    // Each size is settled before its picture so the layout has caught up. The loop leaves the
    // window at 800 by 600, and the toggle is then pressed at that size.
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        nav->resize(size);
        settle();
        saveScreenshot(nav.get(), QStringLiteral("hr_time_entries_%1x%2").arg(size.width()).arg(size.height()));
    }
    click("timeEntriesToggle");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/time-entries.php").size() == 1; }, 8000));
    // The entry_id matches the id in open_entry. No break was entered, and break_minutes is still
    // sent, as 0.
    EXPECT_EQ(requestsWith("POST", "/api/time-entries.php").first().json(), (QJsonObject{{"action", "clock_out"}, {"entry_id", 3}, {"break_minutes", 0}}));
}

TEST_F(HrToolsTest, SendingACampaignAsksFirst) {
    backend.on("GET", "/api/marketing-campaigns.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"items":[{"id":9,"name":"Soldes","type":"email","status":"draft"}]}})")));
    backend.on("POST", "/api/marketing-campaigns.php", FakeResponse::json(jsonObject(R"({"success":true})")));
    auto* list = openTool("campaigns", "campaigns");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(clickRowAction(list->view(), 0, "send"));
    settle();
    ASSERT_NE(top(), nullptr);
    // The row action alone must send nothing; the POST may leave only after the dialog is
    // confirmed.
    EXPECT_EQ(requestsWith("POST", "/api/marketing-campaigns.php").size(), 0);
    QPushButton* send = nullptr;
    // The confirm button is recognised by its French label, so this step relies on the interface
    // being in French. The search stays inside the dialog, which keeps buttons of the page below
    // out of it.
    for (auto* b : top()->findChildren<QPushButton*>())
        if (b->text() == "Envoyer") send = b;
    ASSERT_NE(send, nullptr);
    QTest::mouseClick(send, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/marketing-campaigns.php").size() == 1; }, 8000));
    EXPECT_EQ(requestsWith("POST", "/api/marketing-campaigns.php").first().json(), (QJsonObject{{"action", "send"}, {"id", 9}}));
}

namespace {
// Reads the card through the view's model and returns a copy. A copy does not follow a later
// reload or language change, so the tests call this again after each one.
RowCard cardOf(ListScreenBase* list, int row) {
    return list->view()->model()->index(row, 0).data(RecordListModelBase::CardRole).value<RowCard>();
}
} // namespace

TEST_F(HrToolsTest, CampaignCardsNameTheirChannelAndStatusAsSent) {
    // The rows cover the fallbacks. Row 0 joins channel and subject with a bullet; row 1 has no
    // subject and so no bullet, and its "sms" is shown in capitals. Row 2 has no type and reads as
    // EMAIL. The statuses "sending" and "failed" are shown as sent, while draft and scheduled get
    // French labels.
    backend.on("GET", "/api/marketing-campaigns.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"items":[
        {"id":1,"name":"Soldes","type":"SMS","subject":"Hiver","status":"sending"},
        {"id":2,"name":"Rentrée","type":"sms","status":"failed"},
        {"id":3,"name":"Noël","status":"draft"},
        {"id":4,"name":"Été","type":"email","status":"scheduled"}]}})")));
    auto* list = openTool("campaigns", "campaigns");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 4);
    struct Case { const char* subtitle; const char* status; bool send; };
    const Case cases[] = {{"SMS • Hiver", "sending", false}, {"SMS", "failed", false}, {"EMAIL", "Brouillon", true}, {"EMAIL", "Planifiée", false}};
    for (int i = 0; i < 4; ++i) {
        const RowCard c = cardOf(list, i);
        EXPECT_EQ(c.subtitle, QString::fromUtf8(cases[i].subtitle)) << i;
        EXPECT_EQ(c.status.label, QString::fromUtf8(cases[i].status)) << i;
        // Of these four statuses only draft leaves an action on the card; a scheduled campaign has
        // none.
        EXPECT_EQ(!c.actions.isEmpty(), cases[i].send) << i;
    }
    // "SMS" in capitals is not the exact channel key: the e-mail icon.
    EXPECT_EQ(cardOf(list, 0).icon, LucideIcons::mail);
    // Rows 0 and 1 both display "SMS", yet only the lower-case key selects the message icon: the
    // icon follows the stored value, not the displayed one.
    EXPECT_EQ(cardOf(list, 1).icon, LucideIcons::messageSquare);
}

// The leave and campaign pages offer the creation from their empty state;
// the campaigns count themselves and those sent.
TEST_F(HrToolsTest, EmptyLeaveAndCampaignPagesOfferTheCreationAndCampaignsAreCounted) {
    backend.on("GET", "/api/leave-requests.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"items":[]}})")));
    backend.on("GET", "/api/marketing-campaigns.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"items":[]}})")));
    struct Case {
        const char* key;
        const char* list;
        const char* button;
        const char* form;
    };
    const Case cases[] = {{"leave", "leaveRequests", "Créer une demande", "leaveForm_start_date"},
                          {"campaigns", "campaigns", "Créer", "campaignForm_name"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ListScreenBase* list = openTool(QString::fromLatin1(c.key), QString::fromLatin1(c.list));
        ASSERT_NE(list, nullptr);
        // The button's object name is the list's name plus a suffix, for example
        // leaveRequestsEmptyAction.
        auto* create = find<QPushButton>(QString::fromLatin1(c.list) + "EmptyAction");
        ASSERT_NE(create, nullptr);
        EXPECT_TRUE(create->isVisible());
        EXPECT_EQ(create->text(), QString::fromUtf8(c.button));
        click(QString::fromLatin1(c.list) + "EmptyAction");
        EXPECT_NE(find<QWidget>(QString::fromLatin1(c.form)), nullptr);
        // A required field is marked once: the kit's mark, never a second star in its caption.
        int marks = 0;
        // Hidden texts are skipped. A visible text whose object name ends in "Required" counts as
        // a mark; any other visible text must not end with a star.
        for (auto* t : nav->findChildren<CorvantaText*>()) {
            if (!t->isVisible()) continue;
            if (t->objectName().endsWith(u"Required")) ++marks;
            else EXPECT_FALSE(t->text().endsWith(u'*')) << t->text().toStdString();
        }
        // Both forms have two required fields, so the same count serves each round.
        EXPECT_EQ(marks, 2);
        // Rebuilding the navigator drops the open form and the page below it, so the next round
        // cannot find widgets of the previous one. The session and the registered screens stay as
        // SetUp left them.
        nav.reset();
        nav = std::make_unique<Navigator>();
        nav->resize(1280, 720);
        nav->show();
        (void)QTest::qWaitForWindowExposed(nav.get());
    }
    // This answer takes over from the empty one given for the same path above. Campaigns 1 and 3
    // are sent, hence 3 in total and 2 sent.
    backend.on("GET", "/api/marketing-campaigns.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"items":[
        {"id":1,"name":"Soldes","status":"sent"},{"id":2,"name":"Noël","status":"draft"},{"id":3,"name":"Été","status":"sent"}]}})")));
    ListScreenBase* list = openTool("campaigns", "campaigns");
    ASSERT_NE(list, nullptr);
    const auto texts = [&](const char* name) {
        QStringList out;
        for (auto* t : list->findChildren<CorvantaText*>(QString::fromLatin1(name))) out << t->text();
        return out;
    };
    // The lists are compared in order, so labels and values must line up: Campagnes with 3,
    // Envoyées with 2.
    EXPECT_EQ(texts("listKpiLabel"), (QStringList{"Campagnes", "Envoyées"}));
    EXPECT_EQ(texts("listKpiValue"), (QStringList{"3", "2"}));
}

TEST_F(HrToolsTest, CommissionsShowTheirSaleAndAPendingOneIsPaidFromItsButton) {
    // Ids and amounts come both as text and as numbers, as in "4" beside 5, and the list has to
    // accept either. Only the first row has a sale number, and only it is pending.
    backend.on("GET", "/api/commissions.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"items":[
        {"id":"4","employee_name":"Inès","sale_number":"V-0042","amount":"12.5","status":"pending"},
        {"id":5,"employee_name":"Hugo","amount":3,"status":"paid"},
        {"id":6,"employee_name":"Léa","amount":1,"status":"cancelled"}],
        "stats":{"pending":"12.5"},"currency_symbol":"€"}})")));
    backend.on("POST", "/api/commissions.php", FakeResponse::json(jsonObject(R"({"success":true,"message":"Commission payée"})")));
    auto* list = openTool("commissions", "commissions");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(cardOf(list, 0).subtitle, "Vente V-0042");
    // Without a sale number the subtitle keeps its word and shows a dash in place of the number.
    EXPECT_EQ(cardOf(list, 1).subtitle, "Vente —");
    EXPECT_TRUE(cardOf(list, 1).actions.isEmpty());
    EXPECT_TRUE(cardOf(list, 2).actions.isEmpty());
    // The unknown status falls back to the warning tone and, having no label of its own, to its
    // stored text. Like the paid row, it offers no action.
    EXPECT_EQ(cardOf(list, 2).status.tone, Tone::warning);
    EXPECT_EQ(cardOf(list, 1).status.tone, Tone::success);
    EXPECT_EQ(cardOf(list, 0).status.label, "En attente");
    EXPECT_EQ(cardOf(list, 2).status.label, "cancelled") << "a status the list does not know shows as stored";
    // The sale and the status read in the interface language.
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    // The change of language may reach the cards later, so the first check polls; once it holds,
    // the others read at once.
    QTRY_VERIFY(cardOf(list, 0).subtitle == u"Sale V-0042");
    EXPECT_EQ(cardOf(list, 0).status.label, "Pending");
    EXPECT_EQ(cardOf(list, 1).status.label, "Paid");
    LocaleController::instance().resetForTesting();
    ASSERT_TRUE(clickRowAction(list->view(), 0, "pay"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/commissions.php").size() == 1; }, 8000));
    // The id arrived as the text "4" and must leave as the number 4, since JSON equality tells the
    // two apart. The body carries no action key.
    EXPECT_EQ(requestsWith("POST", "/api/commissions.php").first().json(), (QJsonObject{{"id", 4}}));
    // The request is recorded before its reply has been handled, so the message needs a wait of
    // its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Commission payée"; }, 8000));
}

TEST_F(HrToolsTest, TheHubOpensAToolFromItsTile) {
    // The leave page opened from the tile at the end loads from this answer.
    backend.on("GET", "/api/leave-requests.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"items":[]}})")));
    auto* hub = new HrMarketingScreen;
    nav->push(hub);
    settle();
    EXPECT_NE(find<QWidget>("hrMarketingHero"), nullptr) << "a hero banner above the tiles";
    // The tiles are a grid by the page's width, not a column of buttons.
    for (const auto& [size, columns] : QList<QPair<QSize, int>>{{QSize(1280, 720), 3}, {QSize(800, 600), 2}}) {
        nav->resize(size);
        settle();
        auto* grid = nav->findChild<KitTileGrid*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->columns(), columns) << size.width();
        saveScreenshot(nav.get(), QStringLiteral("hr_hub_%1x%2").arg(size.width()).arg(size.height()));
    }
    // The kit's tile shows its texts literally: one ampersand, never two.
    auto* leave = find<QWidget>("hrTile_leave");
    ASSERT_NE(leave, nullptr);
    QStringList texts;
    for (auto* t : leave->findChildren<CorvantaText*>()) texts << t->text();
    EXPECT_TRUE(texts.contains(u"Congés")) << texts.join(u'|').toStdString();
    // contains compares whole strings, so a doubled ampersand, the usual Qt escape in button
    // texts, would fail here.
    EXPECT_TRUE(texts.contains(u"Demandes & validation")) << texts.join(u'|').toStdString();
    click("hrTile_leave");
    EXPECT_NE(nav->findChild<ListScreenBase*>("leaveRequests"), nullptr);
}

// The hub's entries in the three languages; the sheet's tiles two a row from 720 px, 255 by 148, one a row below.
TEST_F(HrToolsTest, TheHubSpeaksEachLanguageAndItsSheetLaysTwoTilesARowOnWideWindows) {
    struct Case {
        const char* code;
        const char* commissions;
        const char* campaignsSubtitle;
        const char* leave;
    };
    const Case cases[] = {{"fr_FR", "Commissions", "SMS & email", "Congés"},
                          {"en_US", "Commissions", "SMS & email", "Leave"},
                          {"tr_TR", "Komisyonlar", "SMS ve e-posta", "Ayrıl"}};
    // A missing tile gives an empty list, so the check on it fails with a message instead of
    // dereferencing null.
    const auto textsOf = [&](const char* name) {
        QStringList texts;
        if (auto* tile = find<QWidget>(name))
            for (auto* t : tile->findChildren<CorvantaText*>()) texts << t->text();
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The language is set before the hub is built, so each round checks the texts a new hub
        // starts with.
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.code), false);
        auto* hub = new HrMarketingScreen;
        nav->push(hub);
        settle();
        EXPECT_TRUE(textsOf("hrTile_commissions").contains(QString::fromUtf8(c.commissions))) << textsOf("hrTile_commissions").join(u'|').toStdString();
        EXPECT_TRUE(textsOf("hrTile_campaigns").contains(QString::fromUtf8(c.campaignsSubtitle)));
        EXPECT_TRUE(textsOf("hrTile_leave").contains(QString::fromUtf8(c.leave)));
        // The hub is removed before the next round, otherwise a lookup by tile name could meet the
        // tiles of the earlier language.
        nav->pop();
        settle();
    }
    // The sheet part below runs in the default language again.
    LocaleController::instance().resetForTesting();
    // The widths sit on both sides of the 720 limit: 1280 and 800 give two columns, 600 gives one.
    for (const auto& [size, columns] : QList<QPair<QSize, int>>{{QSize(1280, 720), 2}, {QSize(800, 600), 2}, {QSize(600, 720), 1}}) {
        nav->resize(size);
        auto* host = new QWidget;
        nav->push(host);
        settle();
        HrMarketingScreen::openSheet(host);
        settle();
        auto* sheet = nav->findChild<QWidget*>("hrMarketingSheet");
        ASSERT_NE(sheet, nullptr);
        auto* grid = sheet->findChild<KitTileGrid*>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->columns(), columns) << size.width();
        // From a 720-pixel window each tile is half a 560-pixel sheet less 50, and 148 high.
        if (size.width() >= 720)
            for (int i = 0; i < 5; ++i) EXPECT_EQ(grid->tile(i)->size(), QSize(255, 148)) << size.width() << " tile " << i;
        if (size.width() == 800) saveScreenshot(nav.get(), "hr_hub_sheet_800x600");
        click("hrTile_time");
        // The sheet closes over several event rounds, so its absence is polled before the tool's
        // list is looked up.
        QTRY_VERIFY(nav->findChild<QWidget*>("hrMarketingSheet") == nullptr);
        EXPECT_NE(nav->findChild<ListScreenBase*>("timeEntries"), nullptr) << "the sheet closes, then the tool opens";
        // The first pop removes the tool page and the second the host. Leaving either would let
        // the next size find the old timeEntries list.
        nav->pop();
        nav->pop();
        settle();
    }
}
