/*
 * Tests the superadmin email campaign pages against a fake backend: address parsing, the compose
 * sheet with its recipients picker, the campaign detail sheet, the HTML preview and the campaign
 * list. The widget tests run on CommFixture: they register answers for kMailPath, drive widgets by
 * object name, then read back the recorded requests. Answers arrive asynchronously, so a test
 * waits for a visible state before it acts on it. Preview, contact and list requests share one
 * path, and handlers tell them apart by the resource query value. The EmailHtmlPreviewView tests
 * have no fixture and reset the environment themselves.
 */
#include "superadmin_communication/communication_fixture.h"

#include "app/widgets/preview_web_view_controller.h"
#include "superadmin/pages/communication/communication_values.h"
#include "superadmin/pages/communication/email_campaign_detail_sheet.h"
#include "superadmin/pages/communication/email_html_preview.h"
#include "superadmin/pages/communication/email_marketing_compose_sheet.h"
#include "superadmin/pages/communication/email_recipients_picker.h"
#include "superadmin/pages/communication/platform_email_marketing_screen.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "support/list_helpers.h"
#include "support/await.h"
#include "support/screenshot.h"
#include "support/test_environment.h"
#include "support/web_view_helpers.h"

#include <QClipboard>
#include <QJsonArray>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kMailPath = QStringLiteral("/api/platform-email-marketing.php");

TEST(EmailRecipients, WhatIsCountedIsWhatIsSentAndAPieceWithoutAtIsRefused) {
    const CommRecipients r = commRecipients("A@x.com; a@x.com ,b@y.com foo", {});
    EXPECT_EQ(r.addresses, (QStringList{"a@x.com", "b@y.com"}));
    EXPECT_EQ(commRecipientsRefusal("Sujet", r, 200), std::optional<QString>("Adresse invalide : foo"));
    EXPECT_EQ(commRecipients(" b@y.com ", {"B@Y.com", "c@z.com"}).addresses, (QStringList{"b@y.com", "c@z.com"}));
    QStringList many;
    // u0 to u200 make 201 distinct addresses, one over the limit. Taking the last one off leaves
    // exactly 200, which must pass, so the limit itself is allowed.
    for (int i = 0; i < 201; ++i) many << QStringLiteral("u%1@x.com").arg(i);
    EXPECT_EQ(commRecipientsRefusal("Sujet", commRecipients(many.join(","), {}), 200), std::optional<QString>("Maximum 200 destinataires"));
    many.removeLast();
    EXPECT_EQ(commRecipientsRefusal("Sujet", commRecipients(many.join(","), {}), 200), std::nullopt);
    // r still carries the invalid piece "foo", yet the answer is about the subject: a subject of
    // blanks counts as empty and is checked before the addresses.
    EXPECT_EQ(commRecipientsRefusal("   ", r, 200), std::optional<QString>("Sujet requis"));
    // Separators alone yield no piece, so there is nothing to call invalid. The refusal is then
    // for having no address.
    EXPECT_EQ(commRecipientsRefusal("Sujet", commRecipients(" ,; ", {}), 200), std::optional<QString>("Ajoutez au moins une adresse email valide"));
    EXPECT_EQ(commEmailConfirmText("Promo", 1), "Vous allez envoyer \"Promo\" à 1 destinataire.\n\nCette action est irréversible.");
    EXPECT_TRUE(commEmailConfirmText("Promo", 2).contains("à 2 destinataires."));
    EXPECT_EQ(EmailMarketingRecipientsPicker::headerText(1), "1 sélectionné");
    EXPECT_EQ(EmailMarketingRecipientsPicker::headerText(2), "2 sélectionnés");
    // Zero has its own wording, an invitation to pick, instead of a count of 0.
    EXPECT_EQ(EmailMarketingRecipientsPicker::headerText(0), "Choisir parmi les emails enregistrés");
}

class EmailWidgets : public CommFixture {
protected:
    // Filters the recorded GETs afresh at each call, so it can be polled inside a wait. The order
    // of gets() is kept, which lets a test read previews()[1] as the second preview.
    QList<RecordedRequest> previews() const {
        QList<RecordedRequest> out;
        for (const RecordedRequest& r : gets(kMailPath))
            if (r.queryValue("resource") == "preview") out << r;
        return out;
    }
};

TEST_F(EmailWidgets, TheSheetStartsWithOnePreviewAndTheOperatorsSubjectIsKept) {
    // This answer ignores the resource, so each GET on the path gets the same subject "Rendu". The
    // second preview therefore brings "Rendu" again, which is what puts the typed subject to the
    // test further down.
    backend.on("GET", kMailPath, answer({{"data", QJsonObject{{"subject", "Rendu"}, {"preview", "Bonjour"}, {"body_html", "<p>Bonjour</p>"}}}}));
    EmailMarketingComposeSheet::open(window.get(), QJsonObject{}, [](std::optional<bool>) {});
    // The pointer is tested before its text is read, since the wait starts polling as soon as the
    // sheet has been opened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLineEdit>("emailSubject") && find<QLineEdit>("emailSubject")->text() == "Rendu"; }, 8000));
    ASSERT_EQ(previews().size(), 1);
    // With empty filters the sheet falls back to this template and locale. The whole raw query is
    // compared, so an empty note must not add a custom_note parameter.
    EXPECT_EQ(platformRawQuery(previews()[0]), "resource=preview&template_key=presentation_commerce&locale=fr_FR");
    EXPECT_EQ(find<QLabel>("emailPreviewText")->text(), "Bonjour");
    type("emailSubject", "Mon sujet");
    // Three changes in a row stand for typing. They must end in a single request carrying the last
    // text, not in one request per change.
    for (const char* note : {"N", "No", "Note"}) type("emailNote", QString::fromLatin1(note));
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews().size() == 2; }, 8000));
    // Waits out one full preview delay plus 150 ms after the second request. A further preview
    // still scheduled by an earlier change would have left by then and raised the count to 3.
    QTest::qWait(EmailMarketingComposeSheet::previewDelayMs + 150);
    EXPECT_EQ(previews().size(), 2) << "one preview after the last change";
    EXPECT_EQ(previews()[1].queryValue("custom_note"), "Note");
    EXPECT_EQ(find<QLineEdit>("emailSubject")->text(), "Mon sujet") << "a subject the operator wrote stays";
    saveScreenshot(window.get(), "console_email_compose_1280x720");
}

// The note changes while the first preview is still coming: that earlier
// preview, arriving after the newer request left, is never shown.
TEST_F(EmailWidgets, AnEarlierPreviewArrivingLateIsNeverShown) {
    // Puts one text into the subject, the preview line and the body, so that both the label and
    // the subject field reveal which answer was applied.
    const auto preview = [](const char* text) {
        return answer({{"data", QJsonObject{{"subject", text}, {"preview", text}, {"body_html", QString("<p>%1</p>").arg(text)}}}});
    };
    // The handler counts on the current request already being recorded when it runs: a size of 1
    // means that this is the first preview. It shares previews() with the test body, so both see
    // the same count.
    backend.on("GET", kMailPath, [this, preview](const RecordedRequest& r) {
        if (r.queryValue("resource") != "preview") return preview("Nouveau");
        // The order is forced rather than left to timing. "Ancien" is held back until the second
        // request has been recorded, and "Nouveau" takes another 300 ms, so the outdated answer
        // comes in while the newer one is still under way.
        if (previews().size() == 1) return preview("Ancien").until([this] { return previews().size() >= 2; });
        return preview("Nouveau").after(300);
    });
    EmailMarketingComposeSheet::open(window.get(), QJsonObject{}, [](std::optional<bool>) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return previews().size() == 1 && find<QWidget>("emailNote"); }, 8000));
    type("emailNote", "Note");
    // Latched at each poll, because the final text alone would hide a moment in which "Ancien" was
    // on screen before "Nouveau" replaced it.
    bool earlierShown = false;
    ASSERT_TRUE(waitUntil([&] {
        auto* shown = find<QLabel>("emailPreviewText");
        earlierShown = earlierShown || (shown && shown->text() == "Ancien");
        return shown && shown->text() == "Nouveau";
    }, 8000));
    EXPECT_FALSE(earlierShown);
    // The operator typed a note but no subject, so the subject field still follows the preview.
    EXPECT_EQ(find<QLineEdit>("emailSubject")->text(), "Nouveau");
}

TEST_F(EmailWidgets, PickedContactsAreSentOnceWithTheirLanguagesAndUntickingTakesThemOut) {
    // The three contacts cover three cases: an address with blanks and capitals plus a locale, an
    // address with neither name nor locale, and a name without an address.
    backend.on("GET", kMailPath, [&](const RecordedRequest& r) {
        if (r.queryValue("resource") == "recipients")
            return FakeResponse::json(QJsonObject{
                {"success", true},
                {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"email", " Ana@X.com "}, {"contact_name", "Ana"}, {"locale", "en_US"}},
                                                          QJsonObject{{"email", "bob@y.com"}}, QJsonObject{{"contact_name", "Sans adresse"}}}}}}});
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"subject", "Sujet T1"}}}});
    });
    // closed is kept apart from result because the callback may also deliver an empty optional,
    // which could not be told from a callback that has not run.
    std::optional<bool> result;
    bool closed = false;
    // The limit of 3 is exactly what the test ends with: one typed address and two picked ones.
    // The one template listed, t1, is the key expected in the posted body.
    const QJsonObject filters{{"templates", QJsonArray{QJsonObject{{"key", "t1"}}}}, {"max_recipients", 3}};
    EmailMarketingComposeSheet::open(window.get(), filters, [&](std::optional<bool> r) { result = r; closed = true; });
    auto* sheet = find<EmailMarketingComposeSheet>("emailCompose");
    ASSERT_TRUE(click("emailRecipientsHeader"));
    auto* list = find<KitListView>("emailRecipientsList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 3; }, 8000));
    auto* picker = find<EmailMarketingRecipientsPicker>("emailRecipientsPicker");
    // Keeps the last contacts request found. If there was none, asked stays default-constructed
    // and the comparison of its query fails.
    RecordedRequest asked;
    for (const RecordedRequest& r : gets(kMailPath))
        if (r.queryValue("resource") == "recipients") asked = r;
    EXPECT_EQ(platformRawQuery(asked), "resource=recipients&page=1&per_page=500");
    EXPECT_EQ(rowTitles(list), (QStringList{"Ana", "bob@y.com", "Sans adresse"}));
    clickRow(list, 2);
    EXPECT_FALSE(picker->isTicked(2)) << "a contact without an address cannot be ticked";
    EXPECT_TRUE(sheet->picked().isEmpty());
    clickRow(list, 0);
    EXPECT_EQ(sheet->picked(), QStringList{"ana@x.com"});
    EXPECT_TRUE(picker->isTicked(0));
    type("emailRecipients", find<QTextEdit>("emailRecipients")->toPlainText() + ", c@z.com");
    clickRow(list, 0);
    EXPECT_FALSE(picker->isTicked(0));
    EXPECT_EQ(find<QTextEdit>("emailRecipients")->toPlainText(), "c@z.com") << "what the picker wrote goes with its tick";
    clickRow(list, 0);
    clickRow(list, 1);
    EXPECT_TRUE(picker->isTicked(0) && picker->isTicked(1));
    EXPECT_EQ(find<QLabel>("emailRecipientsCount")->text(), "3 email(s)");
    saveScreenshot(window.get(), "console_email_recipients");
    saveScreenshot(picker, "console_email_recipients_picker");
    // The 300 ms delay keeps the POST under way long enough for the second press after the
    // confirmation to fall into it.
    backend.on("POST", kMailPath, answer({{"message", "Campagne envoyée à 3 destinataire(s)"}}).after(300));
    ASSERT_TRUE(click("emailSubmit"));
    find<QAbstractButton>("emailSubmit")->click(); // a second press while the question is open asks nothing more
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<CorvantaText>("dialogMessage"); }, 5000));
    EXPECT_EQ(find<CorvantaText>("dialogMessage")->text(),
              "Vous allez envoyer \"Sujet T1\" à 3 destinataires.\n\nCette action est irréversible.");
    ASSERT_TRUE(click("confirmButton"));
    // This press comes while the campaign is being sent. The single recorded POST shows that it
    // started no second campaign.
    find<QAbstractButton>("emailSubmit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
    EXPECT_EQ(result, std::optional<bool>(true));
    ASSERT_EQ(posts(kMailPath).size(), 1);
    const QJsonObject body = posts(kMailPath)[0].json();
    EXPECT_EQ(body.value("recipients"), "c@z.com, ana@x.com, bob@y.com");
    EXPECT_EQ(body.value("recipient_locales"), (QJsonObject{{"ana@x.com", "en_US"}, {"bob@y.com", "fr_FR"}}));
    EXPECT_EQ(body.value("template_key"), "t1");
    EXPECT_EQ(body.value("auto_recipient_locale"), true);
    EXPECT_EQ(snack(), "Campagne envoyée à 3 destinataire(s)");
}

TEST_F(EmailWidgets, ARefusedAddressSendsNothingAndThePickerStopsAtTheMaximum) {
    backend.on("GET", kMailPath, [&](const RecordedRequest& r) {
        if (r.queryValue("resource") == "recipients")
            return FakeResponse::json(QJsonObject{{"success", true},
                                                  {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"email", "a@x.com"}}, QJsonObject{{"email", "b@x.com"}}}}}}});
        return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"subject", "S"}}}});
    });
    // A limit of 1 with two contacts on offer makes both selecting all and ticking one more run
    // into the maximum.
    EmailMarketingComposeSheet::open(window.get(), QJsonObject{{"max_recipients", 1}}, [](std::optional<bool>) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLineEdit>("emailSubject")->text() == "S"; }, 8000));
    // Holds two distinct addresses, already over the limit of 1, and one invalid piece. The
    // invalid piece is the one reported, so it is checked before the maximum.
    type("emailRecipients", "A@x.com; a@x.com ,b@y.com foo");
    ASSERT_TRUE(click("emailSubmit"));
    EXPECT_EQ(snack(), "Adresse invalide : foo");
    EXPECT_EQ(find<CorvantaText>("dialogMessage"), nullptr);
    // Cleared first, because typed addresses count towards the maximum too and would leave the
    // picker no room.
    type("emailRecipients", "");
    ASSERT_TRUE(click("emailRecipientsHeader"));
    auto* list = find<KitListView>("emailRecipientsList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount() == 2; }, 8000));
    // Selecting all stops at the limit: the first contact is taken and the second is left out.
    ASSERT_TRUE(click("emailRecipientsAll"));
    EXPECT_EQ(find<EmailMarketingComposeSheet>("emailCompose")->picked(), QStringList{"a@x.com"});
    clickRow(list, 1);
    EXPECT_EQ(snack(), "Maximum 1 destinataires");
    // The refused tick changes neither the picked list nor the row's own state, so the two stay in
    // step.
    EXPECT_EQ(find<EmailMarketingComposeSheet>("emailCompose")->picked(), QStringList{"a@x.com"});
    EXPECT_FALSE(find<EmailMarketingRecipientsPicker>("emailRecipientsPicker")->isTicked(1));
    ASSERT_TRUE(click("emailRecipientsClear"));
    EXPECT_EQ(find<QTextEdit>("emailRecipients")->toPlainText(), "") << "\"Effacer\" takes out what the picker wrote";
    EXPECT_TRUE(posts(kMailPath).isEmpty());
}

TEST_F(EmailWidgets, DetailShowsTheCampaignItsHtmlAndAFailedDeletionKeepsItOpen) {
    // A partly sent campaign: two recipients, one sent and one failed. The failures section and
    // both counters in the titles depend on these values.
    backend.on("GET", kMailPath, answer({{"data", QJsonObject{{"campaign", QJsonObject{
        {"id", 3}, {"subject", "Promo"}, {"status", "partial"}, {"status_label", "Partielle"}, {"recipients_count", 2}, {"sent_count", 1},
        {"failed_count", 1}, {"recipients", QJsonArray{"a@x.com", "b@y.com"}}, {"failed_emails", QJsonArray{"b@y.com"}},
        {"body_html", "<h1>Promo</h1><script>alert(1)</script>"}}}}}}));
    int changed = 0;
    bool closed = false;
    // The row handed over holds just the id, so the recipients and failures checked below have to
    // come from the GET.
    EmailCampaignDetailSheet::open(window.get(), 3, QJsonObject{{"id", 3}}, [&] { ++changed; }, [&](std::optional<bool>) { closed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLabel>("emailCampaignFailuresText"); }, 8000));
    EXPECT_EQ(find<QLabel>("emailCampaignFailuresTitle")->text(), "Échecs (1)");
    EXPECT_EQ(find<QLabel>("emailCampaignRecipientsTitle")->text(), "Destinataires (2)");
    ASSERT_TRUE(click("emailCampaignCopy"));
    // The addresses are joined with a comma and a space, a form the compose sheet's address field
    // can split again.
    EXPECT_EQ(QApplication::clipboard()->text(), "a@x.com, b@y.com");
    ASSERT_TRUE(click("emailCampaignOpenHtml"));
    // No web view in this test: the preview's own fallback.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QLabel>("emailHtmlPreviewError") && find<QLabel>("emailHtmlPreviewError")->isVisible(); }, 5000));
    EXPECT_EQ(find<QLabel>("emailHtmlPreviewError")->text(), "Impossible de charger l'aperçu");
    saveScreenshot(window.get(), "console_email_html_preview_1280x720");
    ASSERT_TRUE(click("emailHtmlPreviewPageClose"));
    // The 200 ms delay leaves the deletion under way when the button is checked, so that it is
    // seen disabled. The 409 then carries the text expected in the snack.
    backend.on("POST", kMailPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Verrou"}}, 409).after(200));
    ASSERT_TRUE(click("emailCampaignDelete"));
    ASSERT_TRUE(click("confirmButton"));
    EXPECT_FALSE(find<QAbstractButton>("emailCampaignDelete")->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Verrou"; }, 8000));
    // After a refusal the sheet stays open and the change callback has not run, so the list behind
    // it is not told of a deletion that did not happen.
    EXPECT_FALSE(closed);
    EXPECT_EQ(changed, 0);
    // Registered over the 409, so the second attempt succeeds. This one runs the change callback
    // once and closes the sheet.
    backend.on("POST", kMailPath, answer({}));
    ASSERT_TRUE(click("emailCampaignDelete"));
    ASSERT_TRUE(click("confirmButton"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
    EXPECT_EQ(changed, 1);
    // last() is needed because the refused deletion was recorded as well.
    EXPECT_EQ(posts(kMailPath).last().json(), (QJsonObject{{"action", "delete"}, {"id", 3}}));
}

TEST(EmailHtmlPreviewView, EmptyAndUnavailableViewsShowTheirTexts) {
    resetTestEnvironment(); // no web view module
    EmailHtmlPreview empty(QString{});
    // Without HTML there is nothing to load, so the text is there straight after construction,
    // before the event loop has run.
    EXPECT_EQ(empty.errorText(), "Aucun contenu HTML");
    EmailHtmlPreview none(QStringLiteral("<p>x</p>"));
    // With HTML the missing web view is reported later, from the event loop. Directly after
    // construction the view is still loading.
    EXPECT_TRUE(none.isLoading()) << "the spinner first";
    QTRY_COMPARE(none.errorText(), "Impossible de charger l'aperçu");
    // Retry runs the same steps and ends on the same text.
    auto* retry = none.findChild<QPushButton*>("emailHtmlPreviewRetry");
    ASSERT_NE(retry, nullptr);
    retry->click();
    // Retry clears the old text at once. Without this check, the wait below could be met by the
    // first failure's text and prove nothing about the second run.
    EXPECT_EQ(none.errorText(), QString());
    QTRY_COMPARE(none.errorText(), "Impossible de charger l'aperçu");
}

TEST(EmailHtmlPreviewView, ShowsTheMailInTheWebViewWithoutItsScriptsOrOtherHosts) {
    if (!webEngineRuns()) GTEST_SKIP() << kNoWebEngineReason;
    resetTestEnvironment();
    // Has to follow the reset, which leaves the environment without a web view module.
    useOptionalModules();
    QWidget window;
    window.resize(700, 500);
    auto* layout = new QVBoxLayout(&window);
    // Each unwanted part leaves a trace to check: the script would change the document's title,
    // and the image asks for a host that is not the mail's own.
    const QString html = QStringLiteral("<html><body><h1>Promo</h1><img src=\"https://tracker.example.net/open.gif\">"
                                        "<script>document.title = 'ran';</script></body></html>");
    auto* preview = new EmailHtmlPreview(html);
    // The layout belongs to window, so adding the preview makes window its parent. It is destroyed
    // along with window at the end of the test.
    layout->addWidget(preview);
    window.show();
    QTRY_VERIFY_WITH_TIMEOUT(!preview->isLoading(), 20000);
    ASSERT_NE(preview->controller(), nullptr);
    EXPECT_EQ(preview->errorText(), QString());
    EXPECT_TRUE(previewText(preview->controller()).contains("Promo"));
    EXPECT_NE(evaluateInPreview(preview->controller(), "document.title").toString(), "ran") << "the mail's script never runs";
    // Shows that the image was asked for and turned down, which a missing picture alone would not
    // prove.
    EXPECT_TRUE(preview->controller()->refusedRequests().contains("https://tracker.example.net/open.gif"));
    // The same HTML again does not reload.
    auto* controller = preview->controller();
    preview->setHtml(html);
    // The same controller pointer is the sign that the view was kept instead of being built anew.
    EXPECT_EQ(preview->controller(), controller);
    saveScreenshot(&window, "console_email_html_preview_700x500");
}

TEST_F(EmailWidgets, TheListShowsStatusChipsAndComposeFetchesItsOptionsFirstWhenItHasNone) {
    // Counts the GETs that are not previews. The first, the screen's own load, fails; the second
    // fetches the options for the compose sheet; the later ones load the list. failAgain is
    // captured by reference, so setting it mid-test makes the next load fail.
    int lists = 0;
    bool failAgain = false;
    backend.on("GET", kMailPath, [&](const RecordedRequest& r) {
        if (r.queryValue("resource") == "preview") return FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{}}});
        ++lists;
        if (lists == 1 || failAgain) return FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}}, 500);
        return FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 1}, {"subject", "Promo"}}}},
                                 {"filters", QJsonObject{{"statuses", QJsonArray{QJsonObject{{"value", "sent"}, {"label", "Envoyée"}}}},
                                                         {"default_locale", "tr_TR"}}}}}});
    });
    auto* screen = new PlatformEmailMarketingScreen(window.get());
    screen->resize(window->size());
    screen->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* e = find("emailCampaignsError"); return e && e->isVisible(); }, 8000));
    screen->openCompose();
    // Checked without any wait after openCompose(), so the route must exist before the request for
    // the options is answered.
    ASSERT_NE(CorvantaModalRoute::topmost(window.get()), nullptr) << "the sheet opens at once, before its options are read";
    EXPECT_NE(find("emailComposeSheetLoading"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("emailCompose"); }, 8000));
    // The screen's first load failed and brought no filters, and tr_TR occurs just in the list
    // answer. The locale can therefore come only from the sheet's own fetch.
    EXPECT_EQ(find<EmailMarketingComposeSheet>("emailCompose")->locale(), "tr_TR") << "the options fetched for the sheet";
    ASSERT_TRUE(click("emailComposeSheetClose"));
    ASSERT_TRUE(click("emailCampaignsRetry"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1; }, 8000));
    // The item has neither counts nor a date: the counts read as 0/0 and nothing follows the dot.
    EXPECT_EQ(PlatformEmailMarketingScreen::card(screen->list()->model()->rowAt(0)).subtitle, "0/0 envoyés · ");
    EXPECT_EQ(PlatformEmailMarketingScreen::card(screen->list()->model()->rowAt(0)).borderTone, Tone::success) << "no status reads as sent";
    ASSERT_TRUE(click("emailCampaignsChip_sent"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return gets(kMailPath).last().queryValue("status") == "sent"; }, 8000));
    // Waits for the filtered rows and looks the chip up again before the next tap, so that the tap
    // does not land in the middle of a reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("emailCampaignsChip_sent") && screen->list()->rowCount() == 1; }, 8000));
    ASSERT_TRUE(click("emailCampaignsChip_all"));
    // The chip for all drops the status parameter from the query instead of sending it empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !gets(kMailPath).last().query.hasQueryItem("status"); }, 8000));
    // One row alone could still belong to the former query, so the end of loading is awaited too.
    // The failures below then start from a settled list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->list()->rowCount() == 1 && !screen->list()->controller()->isLoading(); }, 8000));
    saveScreenshot(window.get(), "console_email_marketing_1280x720");
    failAgain = true;
    // The query is unchanged, so the row on screen is still valid: it stays, and the error is
    // shown in addition.
    screen->list()->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* e = find("emailCampaignsReloadError"); return e && e->isVisible(); }, 8000))
        << "a failed reload of the same query says so above its rows";
    EXPECT_EQ(screen->list()->rowCount(), 1);
    // Here the query changes, and the old row would answer a different question. It is dropped and
    // the full error takes its place.
    ASSERT_TRUE(click("emailCampaignsChip_sent"));
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* e = find("emailCampaignsError"); return e && e->isVisible(); }, 8000))
        << "a failed reload shows its error, not the rows of the former filter";
    EXPECT_EQ(screen->list()->rowCount(), 0);
    window->resize(800, 600);
    screen->resize(window->size());
    saveScreenshot(window.get(), "console_email_marketing_800x600");
}

} // namespace
