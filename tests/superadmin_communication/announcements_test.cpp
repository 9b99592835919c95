/*
 * Tests announcements from their value helpers up to the form, the detail sheet and the list
 * screen. The value tests compare pure functions with fixed results. The widget tests register
 * answers in `backend`, press widgets by object name, and check the recorded GETs and POSTs, the
 * snack text and the closing callbacks. Several handlers or delays are installed only just before
 * the press they serve, so the order of the steps is part of each test.
 */
#include "superadmin_communication/communication_fixture.h"

#include "app/kit/list_screen.h"
#include "superadmin/pages/communication/announcement_detail_sheet.h"
#include "superadmin/pages/communication/announcement_form_sheet.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/pages/communication/platform_announcements_screen.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QJsonArray>

namespace {
// Reads and writes share this path, so the tests separate them with `gets` and `posts` before
// indexing into the requests.
const QString kAnnPath = QStringLiteral("/api/platform-announcements.php");

// Seconds are dropped and the "T" becomes a space. A day without a complete time gets 00:00, so
// "2025-03-01 08" loses its lone hour. Text that does not have the padded date form, such as
// "2025-3-1", comes back unchanged, and null gives an empty text.
TEST(AnnouncementValues, StoredDatesBecomeTheScheduleText) {
    const struct { QJsonValue in; const char* out; } cases[] = {
        {"2025-03-01T08:30:00", "2025-03-01 08:30"}, {"2025-03-01 08:30:00", "2025-03-01 08:30"},
        {"2025-03-01", "2025-03-01 00:00"},          {"2025-03-01 08", "2025-03-01 00:00"},
        {"2025-3-1", "2025-3-1"},                    {QJsonValue(), ""},
        {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(commFmtInput(c.in), QString::fromUtf8(c.out)) << c.in.toString().toStdString();
}

// Checks both directions together: what the field shows for a stored value, and what is sent back
// for the text now in the field.
TEST(AnnouncementValues, AZonedScheduleShowsLocalTimeAndGoesBackAsStoredWhenLeftAlone) {
    const QJsonValue stored("2025-03-01T08:30:00+01:00");
    // The expected text is worked out in the time zone of the machine running the test, so the
    // comparison does not depend on where that is.
    const QString local = QDateTime::fromString("2025-03-01T08:30:00+01:00", Qt::ISODate).toLocalTime().toString("yyyy-MM-dd HH:mm");
    EXPECT_EQ(commScheduleShown(stored), local);
    // Surrounding spaces are ignored when the text is compared with what was shown. Sending the
    // stored value back keeps its offset, which the local text no longer contains.
    EXPECT_EQ(commScheduleSent(" " + local + " ", stored), stored) << "unchanged: the stored value, offset and all";
    EXPECT_EQ(commScheduleSent("2025-03-02 09:00", stored), QJsonValue("2025-03-02 09:00"));
    // A blank field means no date and is sent as null, even though a value was stored.
    EXPECT_TRUE(commScheduleSent("  ", stored).isNull());
    EXPECT_EQ(commScheduleShown("2025-03-01 08:30:00"), "2025-03-01 08:30");
    EXPECT_EQ(commScheduleSent("2025-04-01 10:00", QJsonValue()), QJsonValue("2025-04-01 10:00"));
}

TEST(AnnouncementValues, ActiveFlagsSummariesAndThePreviewCut) {
    // Null counts as active, so a record without the flag is not treated as switched off.
    // Otherwise true, 1 and "1" are accepted, and a word such as "oui" is not.
    for (const QJsonValue on : {QJsonValue(), QJsonValue(true), QJsonValue(1), QJsonValue("1")}) EXPECT_TRUE(commIsActive(on));
    for (const QJsonValue off : {QJsonValue(false), QJsonValue(0), QJsonValue("0"), QJsonValue("oui")}) EXPECT_FALSE(commIsActive(off));
    const QJsonObject answer{{"notifications", QJsonObject{{"inserted", 5}, {"push_sent", 2}, {"enterprises", 3}}}};
    // A message from the server wins. Without one, or with an empty one, the sentence is built
    // from the counts, and missing counts read 0. The text for an update carries no counts.
    EXPECT_EQ(commAnnouncementSummary(std::nullopt, answer, true), "Annonce créée — 5 notif., 2 push (3 entreprises)");
    EXPECT_EQ(commAnnouncementSummary(QString(), QJsonObject{}, true), "Annonce créée — 0 notif., 0 push (0 entreprises)");
    EXPECT_EQ(commAnnouncementSummary(QString("Publiée"), answer, true), "Publiée");
    EXPECT_EQ(commAnnouncementSummary(std::nullopt, answer, false), "Annonce mise à jour");
    // 140 characters still fit and stay whole. At 141 the text is cut to 137 characters plus the
    // ellipsis, which makes 138.
    EXPECT_EQ(commPreviewCut(QString(140, 'a')), QString(140, 'a'));
    EXPECT_EQ(commPreviewCut(QString(141, 'a')), QString(137, 'a') + "…");
}

// Filter choices shared by the widget tests. Two entries are odd on purpose: a plan without an id,
// and a template whose target "nowhere" is not among the targets offered.
QJsonObject annFilters() {
    return {{"types", QJsonArray{QJsonObject{{"value", "info"}, {"label", "Information"}}, QJsonObject{{"value", "urgent"}, {"label", "Urgent"}}}},
            {"targets", QJsonArray{QJsonObject{{"value", "all"}, {"label", "Tous"}}, QJsonObject{{"value", "specific_plans"}, {"label", "Plans"}}}},
            {"plans", QJsonArray{QJsonObject{{"id", 1}, {"name", "Starter"}}, QJsonObject{{"id", 3}, {"name", "Business"}},
                                 QJsonObject{{"name", "Sans identifiant"}}}},
            {"flags", QJsonArray{QJsonObject{{"value", "live"}, {"label", "En ligne"}}}},
            {"templates", QJsonArray{QJsonObject{{"key", "t1"}, {"label", "Maintenance"}, {"title", "Coupure"}, {"message", "Ce soir"},
                                                 {"type", "urgent"}, {"target", "nowhere"}}}},
            {"push_enabled", true}};
}

class AnnouncementWidgets : public CommFixture {};

TEST_F(AnnouncementWidgets, ChosenPlansGoOutInTheirOrderAndOnePressSavesOnce) {
    // `closed` is kept beside `result` because the sheet may close without a value, which `result`
    // alone could not tell from still being open.
    std::optional<bool> result;
    bool closed = false;
    AnnouncementFormSheet::open(window.get(), annFilters(), std::nullopt, [&](std::optional<bool> r) { result = r; closed = true; });
    ASSERT_TRUE(find("announcementForm"));
    EXPECT_TRUE(find("announcementPushBanner")->isVisible());
    // The template fills the title and also the type, "urgent", which is offered by the filters
    // and is still in the body posted at the end.
    ASSERT_TRUE(click("announcementTemplate_t1"));
    EXPECT_EQ(find<QLineEdit>("announcementTitle")->text(), "Coupure");
    auto* form = find<AnnouncementFormSheet>("announcementForm");
    EXPECT_EQ(form->type(), "urgent");
    EXPECT_EQ(form->target(), "all") << "a target the filters do not offer is not taken";
    type("announcementTitle", "Maintenance dimanche");
    type("announcementMessage", "Coupure de 3 h à 4 h.");
    ASSERT_TRUE(click("announcementTarget_specific_plans"));
    // The target asks for plans and none is chosen yet, so the form stops with a message before
    // anything is sent.
    ASSERT_TRUE(click("announcementSubmit"));
    EXPECT_EQ(snack(), "Sélectionnez au moins un plan");
    EXPECT_TRUE(posts(kAnnPath).isEmpty());
    EXPECT_FALSE(find<QAbstractButton>("announcementPlan_0")->isEnabled()) << "a plan without id can never be sent as 0";
    // Plan 3 is pressed before plan 1, against their order in the filters; `plan_ids` must come
    // out as [3, 1], the order of choosing.
    ASSERT_TRUE(click("announcementPlan_3"));
    ASSERT_TRUE(click("announcementPlan_1"));
    // The 300 ms delay keeps the first save running while the button is pressed again; with an
    // instant answer the second press might find the form already closed.
    backend.on("POST", kAnnPath,
               answer({{"notifications", QJsonObject{{"inserted", 5}, {"push_sent", 2}, {"enterprises", 3}}}}).after(300));
    find<QAbstractButton>("announcementSubmit")->click();
    find<QAbstractButton>("announcementSubmit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
    EXPECT_EQ(result, std::optional<bool>(true));
    ASSERT_EQ(posts(kAnnPath).size(), 1);
    // The schedule fields left empty are sent as explicit nulls, not left out.
    EXPECT_EQ(posts(kAnnPath)[0].json(),
              (QJsonObject{{"action", "create"}, {"title", "Maintenance dimanche"}, {"message", "Coupure de 3 h à 4 h."},
                           {"type", "urgent"}, {"target", "specific_plans"}, {"plan_ids", QJsonArray{3, 1}},
                           {"starts_at", QJsonValue::Null}, {"ends_at", QJsonValue::Null}, {"is_active", true}}));
    EXPECT_EQ(snack(), "Annonce créée — 5 notif., 2 push (3 entreprises)");
}

TEST_F(AnnouncementWidgets, EditingKeepsTheFlagAndTheStoredScheduleAndAFailureKeepsTheInput) {
    // The flag arrives as the text "1" and has to leave as a boolean true. The start has an offset
    // and the end has none, and only the end is edited below, so the start must return exactly as
    // stored.
    const QJsonObject a{{"id", 9}, {"title", "Info"}, {"message", "Texte"}, {"type", "info"}, {"target", "all"}, {"is_active", "1"},
                        {"starts_at", "2025-03-01T08:30:00+01:00"}, {"ends_at", "2025-03-02 10:00:00"}};
    bool closed = false;
    AnnouncementFormSheet::open(window.get(), annFilters(), a, [&](std::optional<bool>) { closed = true; });
    EXPECT_FALSE(find("announcementTemplates")->isVisible()) << "editing offers no templates";
    EXPECT_TRUE(find<QCheckBox>("announcementActive")->isChecked());
    type("announcementEnd", "2025-03-05 10:00");
    // The refusal comes from the server this time, so a POST is recorded; its body is examined
    // afterwards although the save failed.
    backend.on("POST", kAnnPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Date de fin invalide"}}, 422));
    ASSERT_TRUE(click("announcementSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Date de fin invalide"; }, 8000));
    EXPECT_FALSE(closed);
    EXPECT_EQ(find<QLineEdit>("announcementEnd")->text(), "2025-03-05 10:00");
    const QJsonObject body = posts(kAnnPath)[0].json();
    EXPECT_EQ(body.value("action"), "update");
    EXPECT_EQ(body.value("id"), 9);
    EXPECT_EQ(body.value("is_active"), true);
    EXPECT_EQ(body.value("starts_at"), "2025-03-01T08:30:00+01:00");
    EXPECT_EQ(body.value("ends_at"), "2025-03-05 10:00");
    // The same open form is submitted again without retyping, which shows that a failure leaves it
    // ready for another try.
    backend.on("POST", kAnnPath, answer({}));
    ASSERT_TRUE(click("announcementSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
    EXPECT_EQ(snack(), "Annonce mise à jour");
}

TEST_F(AnnouncementWidgets, DetailTogglesReloadsAndAFailedDeletionKeepsTheSheetOpen) {
    // Shared by the GET and POST handlers: the toggle sets it to 0, and the next read reports the
    // new state, so the button's text can change from "Désactiver" to "Activer".
    int active = 1;
    backend.on("GET", kAnnPath, [&](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"announcement", QJsonObject{{"id", 4}, {"title", "Maintenance"}, {"message", "Coupure"}, {"is_active", active},
                                                              {"plan_names", QJsonArray{}}, {"target_label", "Tous"}}}}}});
    });
    // Counts the calls that tell the opener its list is out of date. It should rise after a
    // successful toggle or deletion, and not after a refusal.
    int changed = 0;
    std::optional<bool> result;
    bool closed = false;
    AnnouncementDetailSheet::open(window.get(), 4, QJsonObject{{"id", 4}, {"title", "Maintenance"}}, annFilters(), [&] { ++changed; },
                                  [&](std::optional<bool> r) { result = r; closed = true; });
    // The button is looked up again on each poll and checked for null, since it may not exist yet
    // or may be replaced when the record is read.
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* b = find<QAbstractButton>("announcementActionToggle"); return b && b->text().startsWith("Désactiver"); }, 8000));
    EXPECT_EQ(find("announcementInfo_Plans"), nullptr) << "no plans, no row";
    backend.on("POST", kAnnPath, [&](const RecordedRequest&) {
        active = 0;
        return FakeResponse::json(QJsonObject{{"success", true}, {"message", "Annonce désactivée"}});
    });
    ASSERT_TRUE(click("announcementActionToggle"));
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* b = find<QAbstractButton>("announcementActionToggle"); return b && b->text().startsWith("Activer"); }, 8000));
    EXPECT_EQ(posts(kAnnPath)[0].json(), (QJsonObject{{"action", "toggle_active"}, {"id", 4}}));
    EXPECT_EQ(changed, 1);

    // The delay leaves time to see the delete button disabled while the request is still running.
    backend.on("POST", kAnnPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Suppression refusée"}}, 409).after(200));
    ASSERT_TRUE(click("announcementActionDelete"));
    ASSERT_TRUE(click("confirmButton"));
    EXPECT_FALSE(find<QAbstractButton>("announcementActionDelete")->isEnabled()) << "one deletion at a time";
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Suppression refusée"; }, 8000));
    EXPECT_FALSE(closed);
    EXPECT_EQ(changed, 1);
    backend.on("POST", kAnnPath, answer({{"message", "Annonce supprimée"}}));
    ASSERT_TRUE(click("announcementActionDelete"));
    ASSERT_TRUE(click("cancelButton"));
    // The two requests so far are the toggle and the refused deletion; the new success answer is
    // registered but has not been used yet.
    EXPECT_EQ(posts(kAnnPath).size(), 2) << "a cancelled question sends nothing";
    ASSERT_TRUE(click("announcementActionDelete"));
    ASSERT_TRUE(click("confirmButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
    EXPECT_EQ(result, std::optional<bool>(true));
    // One for the toggle and one for the deletion that succeeded.
    EXPECT_EQ(changed, 2);
}

TEST_F(AnnouncementWidgets, ChipsToggleTheirFilterAndCopyTakesTheMessageWhenNoExcerpt) {
    // The row has a message but no excerpt, which makes the copy action fall back to the full
    // message. Its `is_live` is the number 1, not true, so the card's border stays neutral.
    backend.on("GET", kAnnPath, answer({{"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 1}, {"title", "A"}, {"message", "Texte entier"},
                                                                                              {"is_live", 1}}}},
                                                             {"pagination", QJsonObject{{"page", 1}, {"total_pages", 1}}},
                                                             {"stats", QJsonObject{{"live_count", 2}}},
                                                             {"filters", QJsonObject{{"flags", annFilters()["flags"]}, {"types", annFilters()["types"]}}}}}}));
    // The window is the parent and therefore deletes the screen, so the test does not.
    auto* screen = new PlatformAnnouncementsScreen(window.get());
    screen->resize(window->size());
    screen->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1 && find<QWidget>("announcementsChip_live"); }, 8000));
    EXPECT_EQ(PlatformAnnouncementsScreen::card(screen->list()->model()->rowAt(0)).borderTone, Tone::neutral) << "only true marks a card live";
    ASSERT_TRUE(click("announcementsChip_type_urgent"));
    // Each press should cause one more read, so the waits count requests: the first load is index
    // 0, the type filter 1, the flag 2 and its removal 3.
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets(kAnnPath).size() == 2; }, 8000));
    ASSERT_TRUE(click("announcementsChip_live"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets(kAnnPath).size() == 3; }, 8000));
    EXPECT_EQ(gets(kAnnPath)[2].queryValue("flag"), "live");
    EXPECT_EQ(gets(kAnnPath)[2].queryValue("type"), "urgent") << "the two filters combine";
    ASSERT_TRUE(click("announcementsChip_all"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets(kAnnPath).size() == 4; }, 8000));
    EXPECT_FALSE(gets(kAnnPath)[3].query.hasQueryItem("flag")) << "\"Tous\" clears its row's filter";
    EXPECT_EQ(gets(kAnnPath)[3].queryValue("type"), "urgent") << "and only that one";
    // Waits until the last reload has put the row back, because the action below is pressed on row
    // 0.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1; }, 8000));
    ASSERT_TRUE(clickRowAction(screen->list()->view(), 0, "copy"));
    EXPECT_EQ(QApplication::clipboard()->text(), "Texte entier");
    EXPECT_EQ(snack(), "Texte copié");
    saveScreenshot(window.get(), "console_announcements_1280x720");
    window->resize(800, 600);
    screen->resize(window->size());
    saveScreenshot(window.get(), "console_announcements_800x600");
}

} // namespace
