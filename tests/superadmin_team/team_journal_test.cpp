// The audit journal's list, advanced filters and entry sheet.
#include "superadmin_team/team_fixture.h"

#include "core/locale/locale_controller.h"
#include "superadmin/pages/team/journal/platform_activity_journal_screen.h"
#include "superadmin/services/platform_team_api.h"

#include <QClipboard>
#include <QComboBox>
#include <QJsonArray>

namespace {

// Checks how one journal entry's JSON becomes display text, then drives the journal screen against
// a fake backend. The value test calls PlatformJournalValues directly; the screen tests first
// register a handler for the one GET path, then show the screen, wait until its rows or sheet
// exist, act on widgets found by object name and read the recorded requests back. Since loads
// finish in the event loop, a request is inspected after a wait for the expected request count or
// for a widget the answer creates.
TEST(TeamJournalValues, ServerKeyOrderTwoSpacesSecretsMaskedAndPlainEquality) {
    const QByteArray entry = R"({"id":1,"new_values":{"zeta":1,"alpha":{"pin":"1234","shipping":"x"}},"metadata":{"zeta":1},
                                 "old_values":{"password":"hunter22","name":"Ann"}})";
    // The parser is given raw bytes because QJsonObject sorts its keys: once parsed into one,
    // alpha would come before zeta and the server's order would be lost.
    const auto v = PlatformJournalValues::fromEntryJson(entry);
    ASSERT_TRUE(v.newValues && v.oldValues && v.metadata);
    // Masking goes down into nested objects and replaces the whole value, so the mask does not
    // follow the length of "1234". The key shipping contains the letters pin and still keeps its
    // value.
    EXPECT_EQ(*v.newValues, "{\n  \"zeta\": 1,\n  \"alpha\": {\n    \"pin\": \"********\",\n    \"shipping\": \"x\"\n  }\n}");
    EXPECT_EQ(*v.oldValues, "{\n  \"password\": \"********\",\n  \"name\": \"Ann\"\n}");
    EXPECT_FALSE(v.metadataEqualsNew); // two objects are never equal
    // The copied JSON has its own block order, old_values, new_values, metadata, whatever order
    // the entry came in; here old_values arrives last and is copied first.
    EXPECT_TRUE(v.copyText.startsWith("{\n  \"old_values\": {\n    \"password\": \"********\""));
    EXPECT_FALSE(v.copyText.contains("hunter22"));
    EXPECT_LT(v.copyText.indexOf("\"new_values\""), v.copyText.indexOf("\"metadata\""));

    // A plain string is shown as JSON, with its quotes and escapes kept. Equal strings do set
    // metadataEqualsNew, but the copied text still holds the metadata block.
    const auto text = PlatformJournalValues::fromEntryJson(R"({"new_values":"a \"b\"","metadata":"a \"b\""})");
    EXPECT_TRUE(text.metadataEqualsNew);
    EXPECT_EQ(*text.newValues, R"("a \"b\"")");
    EXPECT_TRUE(text.copyText.contains("\"metadata\""));
    // An entry with none of the three value blocks gives an empty copy text, not an empty pair of
    // braces.
    EXPECT_TRUE(PlatformJournalValues::fromEntryJson(R"({"id":2})").copyText.isEmpty());
    // The word pin counts when it is the whole key or is set apart by an underscore or a dot, as
    // in pin_code and user.pin. Inside a longer word, as in opinion, it does not.
    for (const char* k : {"password", "api_token", "client_secret", "pin", "pin_code", "user.pin"})
        EXPECT_TRUE(PlatformJournalValues::secretKey(QString::fromLatin1(k))) << k;
    for (const char* k : {"shipping", "opinion", "name"}) EXPECT_FALSE(PlatformJournalValues::secretKey(QString::fromLatin1(k))) << k;
}

class TeamJournal : public TeamFixture {};

TEST_F(TeamJournal, FiltersGoOutAsTypedAndTheEntrySheetCopiesItsJson) {
    // The answer carries the awkward cases on purpose: a flag sent as the number 1, a company name
    // that also opens the summary, a type with an empty value and an enterprise with id 0.
    const QJsonObject list{{"items", QJsonArray{QJsonObject{{"id", 3}, {"action_label", "Membre modifié"}, {"is_failed", 1},
                                                             {"actor_name", "Op"}, {"enterprise_name", "Maison"},
                                                             {"summary", "Maison : rôle changé"}, {"created_at", "2025-03-04 09:07:00"}}}},
                           {"stats", QJsonObject{{"total_count", 1}}},
                           {"filters", QJsonObject{{"types", QJsonArray{QJsonObject{{"value", ""}, {"label", "Tous"}},
                                                                        QJsonObject{{"value", "security"}, {"label", "Sécurité"}}}},
                                                   {"flags", QJsonArray{QJsonObject{{"value", "failed"}, {"label", "Échecs"}}}},
                                                   {"enterprises", QJsonArray{QJsonObject{{"id", 7}, {"name", "Maison"}},
                                                                              QJsonObject{{"id", 0}, {"name", "Aucune"}}}}}}};
    // List and single entry share one path, and an id in the query tells them apart. The entry is
    // answered as raw text because a QJsonObject would already have sorted zeta behind alpha, and
    // the order check on the sheet would then prove nothing.
    backend.on("GET", "/api/platform-activity-journal.php", [list](const RecordedRequest& r) {
        if (r.query.hasQueryItem("id"))
            return FakeResponse::raw(R"({"success":true,"data":{"entry":{"id":3,"src":"activity","action_label":"Membre modifié",
                "model_type":"platform_user","new_values":{"zeta":1,"alpha":2},"old_values":{"token":"abc"}}}})", "application/json");
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", list}});
    });
    auto* screen = show(new PlatformActivityJournalScreen);
    // The rows arrive through the event loop, so this wait must come before the first recorded
    // request or row is read.
    QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), 1, 5000);
    EXPECT_EQ(gets("/api/platform-activity-journal.php")[0].queryValue("per_page"), "25");
    {
        // The line shows the time of day, and the company once.
        const RowCard card = screen->list()->model()->index(0).data(RecordListModelBase::CardRole).value<RowCard>();
        EXPECT_TRUE(card.subtitle.contains("04/03/2025 09:07")) << card.subtitle.toStdString();
        // The company comes in enterprise_name and again at the head of the summary, so simply
        // joining the two would print Maison twice.
        EXPECT_EQ(card.subtitle.count("Maison"), 1) << card.subtitle.toStdString();
    }
    EXPECT_EQ(find("platformJournalChip_type_"), nullptr); // a type without a value gets no chip
    ASSERT_NE(find("platformJournalChip_type_security"), nullptr);
    shoot("platform_activity_journal");

    screen->openFilters();
    QTRY_VERIFY_WITH_TIMEOUT(find("platformJournalDateFrom"), 5000);
    type("platformJournalDateFrom", " 04/03/2025 ");
    // The combo has an entry of its own at index 0, so index 1 is Maison with id 7 and index 2 is
    // the enterprise with id 0.
    find<QComboBox>("platformJournalEnterprise")->setCurrentIndex(2); // id 0: none sent
    click("platformJournalFiltersSubmit");
    // The opening load was the first request and Apply makes the second. Without this wait, last()
    // could still return the opening load.
    QTRY_COMPARE_WITH_TIMEOUT(gets("/api/platform-activity-journal.php").size(), 2, 5000);
    auto q = gets("/api/platform-activity-journal.php").last();
    // The date loses its outer spaces but keeps the day-first form the user typed; the client does
    // not turn it into another format.
    EXPECT_EQ(q.queryValue("date_from"), "04/03/2025");
    EXPECT_FALSE(q.query.hasQueryItem("enterprise_id"));
    // A date field left blank is left out of the query, not sent as an empty value.
    EXPECT_FALSE(q.query.hasQueryItem("date_to"));
    // A choice made and dismissed stays for the next load.
    screen->openFilters();
    QTRY_VERIFY_WITH_TIMEOUT(find("platformJournalEnterprise"), 5000);
    find<QComboBox>("platformJournalEnterprise")->setCurrentIndex(1);
    top()->dismiss();
    settle();
    // The chip starts the third load, which must carry both its own flag and the enterprise picked
    // in the dismissed sheet.
    click("platformJournalChip_flag_failed");
    QTRY_COMPARE_WITH_TIMEOUT(gets("/api/platform-activity-journal.php").size(), 3, 5000);
    q = gets("/api/platform-activity-journal.php").last();
    EXPECT_EQ(q.queryValue("enterprise_id"), "7");
    EXPECT_EQ(q.queryValue("flag"), "failed");

    // The chip started a new load, so the row is awaited again before it is clicked.
    QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), 1, 5000);
    clickRow(screen->list()->view(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(find("platformLogDetailJson_new"), 5000);
    // The list row has no src, so the value activity in this request is filled in on the client
    // side.
    EXPECT_EQ(gets("/api/platform-activity-journal.php").last().queryValue("src"), "activity");
    EXPECT_EQ(find<QPlainTextEdit>("platformLogDetailJson_new")->toPlainText(), "{\n  \"zeta\": 1,\n  \"alpha\": 2\n}");
    // The entry has a model_type but no model id, so the label ends at the hash sign.
    EXPECT_EQ(find<QLabel>("platformLogDetail_model")->text(), "platform_user #");
    EXPECT_EQ(find("platformLogDetailJson_metadata"), nullptr);
    shoot("platform_log_detail");
    click("platformLogDetailCopy");
    // The entry sent new_values first, yet old_values leads in the clipboard, and the token is
    // masked there as well as on screen.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "{\n  \"old_values\": {\n    \"token\": \"********\"\n  },\n  \"new_values\": {\n    \"zeta\": 1,\n    \"alpha\": 2\n  }\n}");
    EXPECT_TRUE(snackShown("JSON copié"));
}

TEST_F(TeamJournal, TheFiltersSheetKeepsItsFieldsWholeAndApplyInViewAt800x600) {
    backend.on("GET", "/api/platform-activity-journal.php", [](const RecordedRequest&) {
        return ok(QJsonObject{{"items", QJsonArray{}}, {"filters", QJsonObject{{"enterprises", QJsonArray{QJsonObject{{"id", 7}, {"name", "Maison"}}}}}}});
    });
    // The window shrinks before the screen is shown, so the sheet gets its first layout at the
    // small size.
    nav->resize(800, 600);
    auto* screen = show(new PlatformActivityJournalScreen);
    // The list is empty here, so there is no row to wait for; the end of loading is awaited
    // instead.
    QTRY_VERIFY_WITH_TIMEOUT(!screen->list()->controller()->isLoading(), 5000);
    screen->openFilters();
    QTRY_VERIFY_WITH_TIMEOUT(find("platformJournalFiltersSubmit"), 5000);
    settle();
    auto* apply = find<QAbstractButton>("platformJournalFiltersSubmit");
    QWidget* window = nav->window();
    // The button's corner is mapped into window coordinates, since rect() of the window can only
    // be compared with a rectangle in the same system.
    const QRect applyRect(apply->mapTo(window, QPoint(0, 0)), apply->size());
    EXPECT_TRUE(apply->isVisible());
    EXPECT_TRUE(window->rect().contains(applyRect)) << "Apply is in view without scrolling";
    for (const char* name : {"platformJournalDateFrom", "platformJournalDateTo", "platformJournalEnterprise"}) {
        auto* field = find(QString::fromLatin1(name));
        ASSERT_NE(field, nullptr) << name;
        // A layout short of room can press a field below its minimum size hint, which cuts its
        // text; the height is therefore compared with that hint.
        EXPECT_GE(field->height(), field->minimumSizeHint().height()) << name << " keeps its height";
    }
    saveScreenshot(window, "console_journal_filters_800x600");
    nav->resize(1280, 720);
    settle();
    saveScreenshot(window, "console_journal_filters_1280x720");
    find<QComboBox>("platformJournalEnterprise")->setCurrentIndex(1);
    QTest::mouseClick(apply, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(gets("/api/platform-activity-journal.php").size(), 2, 5000);
    EXPECT_EQ(gets("/api/platform-activity-journal.php").last().queryValue("enterprise_id"), "7");
    EXPECT_EQ(top(), nullptr) << "Apply closes the sheet";
}

// The backend names each act in French; the console is French, so the lines
// read as sent in every interface language, a composed "area — act" name
// included, and an entry without a name shows its key.
TEST_F(TeamJournal, TheActsReadAsTheBackendNamesThemInEveryLanguage) {
    const std::vector<const char*> sent{"Entreprise — sécurité de connexion modifiée", "Code promo — compteur d'utilisations remis à zéro",
                                        "Profil modifié", "Échec de connexion", "Import manuel — Lot 4"};
    QJsonArray items;
    for (const char* name : sent)
        items.append(QJsonObject{{"id", items.size() + 1}, {"src", "security"}, {"is_security", true}, {"is_failed", true},
                                 {"action_label", QString::fromUtf8(name)}});
    // This entry has an action key but no action_label, so the key itself must become the title.
    items.append(QJsonObject{{"id", 99}, {"action", "custom_action"}});
    backend.on("GET", "/api/platform-activity-journal.php", [items](const RecordedRequest&) { return ok(QJsonObject{{"items", items}}); });
    for (const char* code : {"fr_FR", "en_US", "tr_TR"}) {
        SCOPED_TRACE(code);
        LocaleController::instance().setFromApiCode(QString::fromLatin1(code), false);
        auto* screen = show(new PlatformActivityJournalScreen);
        QTRY_COMPARE_WITH_TIMEOUT(screen->list()->model()->count(), int(sent.size()) + 1, 5000);
        for (int i = 0; i < int(sent.size()); ++i) {
            const RowCard card = screen->list()->model()->index(i).data(RecordListModelBase::CardRole).value<RowCard>();
            EXPECT_EQ(card.title, QString::fromUtf8(sent[i])) << i;
            // The status word stays French under en_US and tr_TR too. These entries are both
            // security events and failures, and the failure decides the label.
            EXPECT_EQ(card.status.label, QString::fromUtf8("Échec")) << i;
        }
        EXPECT_EQ(screen->list()->model()->index(int(sent.size())).data(RecordListModelBase::CardRole).value<RowCard>().title, "custom_action");
        // The screen is popped before the next round, so the next language is tested on a newly
        // built one.
        nav->pop();
        settle();
    }
    // The locale controller is a single shared instance, so the last language of the loop would
    // otherwise carry over into tests that run later in this process.
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
}

} // namespace
