// The support desk: its words and tones, what the list and conversation
// send, and a ticket created, answered and resolved against a scripted
// backend that keeps its tickets.
#include "security_pages_fixture.h"

#include "app/kit/chip.h"
#include "app/pages/help/help_screen.h"
#include "app/pages/help/tutorial_video_section.h"
#include "app/pages/support/support_labels.h"
#include "app/pages/support/support_screen.h"
#include "app/pages/support/support_ticket_detail_screen.h"
#include "app/pages/support/support_ticket_form_sheet.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "services/api/support_api.h"

#include <QJsonArray>

namespace {

// Tickets and messages kept between requests, answered as the backend does.
struct SupportDesk {
    // Newest first, as creation puts a ticket in front. Tests may add tickets here directly, and
    // the next request sees them.
    QList<QJsonObject> tickets;
    // Conversations by ticket id, oldest message first. A ticket added by a test has no entry and
    // is answered with an empty conversation.
    QMap<qint64, QList<QJsonObject>> messages;
    // The id the next created ticket takes. Tickets a test adds by hand do not move it, so their
    // ids must be kept apart from those of created ones.
    qint64 next = 1;

    // One GET address serves both the single ticket and the list, and the POST address takes its
    // work from the action in the body. The handlers read and change the lists above, so a later
    // load shows what an earlier POST did.
    void install(FakeBackend& backend) {
        backend.on("GET", "/api/support.php", [this](const RecordedRequest& r) {
            // The presence of an id alone decides between one ticket with its messages and the
            // list.
            if (r.query.hasQueryItem("id")) {
                const qint64 id = r.queryValue("id").toLongLong();
                for (const QJsonObject& t : tickets)
                    if (t.value("id").toInteger() == id) {
                        QJsonArray ms;
                        for (const QJsonObject& m : messages.value(id)) ms.append(m);
                        // Ticket and messages sit beside the success flag here, not under a data
                        // entry.
                        return FakeResponse::json({{"success", true}, {"ticket", t}, {"messages", ms}});
                    }
                return FakeResponse::json({{"success", false}, {"error", "Ticket introuvable"}}, 404);
            }
            // The list leaves search, filters and page aside: it returns all tickets as page 1 of
            // 1. Tests of those parameters look at the request instead.
            QJsonArray rows;
            qint64 open = 0;
            for (const QJsonObject& t : tickets) {
                rows.append(t);
                // The comparison counts as 1 or 0, so this adds up the open tickets. The other
                // counters in the answer stay 0 whatever the tickets say.
                open += t.value("status") == QJsonValue("open");
            }
            return FakeResponse::json({{"success", true},
                                       {"stats", QJsonObject{{"total", rows.size()}, {"open", open}, {"in_progress", 0}, {"resolved", 0}, {"urgent", 0}}},
                                       {"pagination", QJsonObject{{"page", 1}, {"total", rows.size()}, {"total_pages", 1}}},
                                       {"tickets", rows}});
        });
        backend.on("POST", "/api/support-crud.php", [this](const RecordedRequest& r) {
            const QJsonObject b = r.json();
            const QString action = b.value("action").toString();
            if (action == "create") {
                // The number is taken before it is raised, so the first ticket is 1 and is shown
                // as TCK-1.
                const qint64 id = next++;
                tickets.prepend({{"id", id}, {"ticket_number", QStringLiteral("TCK-%1").arg(id)}, {"subject", b.value("subject")},
                                 {"status", "open"}, {"priority", b.value("priority")}, {"created_at", "2026-03-01 10:00:00"}});
                // The description becomes the first message, which is why a first reply is the
                // second bubble of the conversation.
                messages[id] << QJsonObject{{"sender_type", "employee"}, {"employee_name", "Yanis Bernard"}, {"message", b.value("message")}};
                return FakeResponse::json({{"success", true}, {"message", "Ticket créé"}, {"data", QJsonObject{{"id", id}}}});
            }
            const qint64 id = b.value("id").toInteger();
            // The loop variable is a reference, so a new status is written into the stored ticket
            // and not into a copy.
            for (QJsonObject& t : tickets) {
                if (t.value("id").toInteger() != id) continue;
                if (action == "status") t.insert("status", b.value("status"));
                if (action == "message")
                    messages[id] << QJsonObject{{"sender_type", "employee"}, {"employee_name", "Yanis Bernard"}, {"message", b.value("message")}};
                // An action other than status and message also gets this success, with nothing
                // changed in the ticket.
                return FakeResponse::json({{"success", true}, {"message", "OK"}});
            }
            return FakeResponse::json({{"success", false}, {"error", "Ticket introuvable"}}, 404);
        });
    }
};

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SupportPagesTest : public SecurityPagesFixture {};

} // namespace

TEST(SupportLabels, WordsAndTones) {
    LocaleController::instance().setFromApiCode("fr_FR", false);
    const AppLocalizations& fr = AppLocalizations::current();
    struct Case { QString value; QString status; QString priority; };
    // Each value goes through both functions. "open" is a known status but not a priority, so the
    // second gives it back as it is; "low" is the reverse. An empty value is a dash in both, and
    // "Open" with a capital matches nothing.
    const QList<Case> cases = {
        {"open", "Ouvert", "open"},          {"in_progress", "En cours", "in_progress"}, {"waiting", "En attente", "waiting"},
        {"resolved", "Résolu", "resolved"}, {"closed", "Fermé", "closed"},              {"", "—", "—"},
        {"Open", "Open", "Open"},            {"low", "low", "Basse"},                    {"urgent", "urgent", "Urgente"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SupportLabels::status(fr, c.value), c.status) << c.value.toStdString();
        EXPECT_EQ(SupportLabels::priority(fr, c.value), c.priority) << c.value.toStdString();
    }
    // A status is a tone, never a colour; matching is exact and anything else is neutral.
    struct ToneCase { QString value; Tone status; Tone priority; };
    // The two sets do not share their words: "urgent" is danger as a priority and neutral as a
    // status, "waiting" is accent as a status and neutral as a priority.
    const QList<ToneCase> tones = {
        {"open", Tone::info, Tone::neutral},       {"in_progress", Tone::warning, Tone::neutral},
        {"waiting", Tone::accent, Tone::neutral},  {"resolved", Tone::success, Tone::neutral},
        {"closed", Tone::neutral, Tone::neutral},  {"Open", Tone::neutral, Tone::neutral},
        {"low", Tone::neutral, Tone::neutral},     {"medium", Tone::neutral, Tone::accent},
        {"high", Tone::neutral, Tone::warning},    {"urgent", Tone::neutral, Tone::danger},
        {"anything", Tone::neutral, Tone::neutral},
    };
    for (const ToneCase& c : tones) {
        EXPECT_EQ(SupportLabels::statuses().tone(c.value), c.status) << c.value.toStdString();
        EXPECT_EQ(SupportLabels::priorities().tone(c.value), c.priority) << c.value.toStdString();
        // The label kept with the tones must be the same word as the function gives, or a chip and
        // a text could differ for one status.
        EXPECT_EQ(SupportLabels::statuses().label(c.value), SupportLabels::status(fr, c.value)) << c.value.toStdString();
    }
    // The texts are asked for again through current() after the switch, as the reference taken
    // above was for French.
    LocaleController::instance().setFromApiCode("tr_TR", false);
    EXPECT_EQ(SupportLabels::status(AppLocalizations::current(), "closed"), "Kapalı");
    EXPECT_EQ(SupportLabels::priority(AppLocalizations::current(), "high"), "Yüksek");
    // The language is shared by the whole process, so French is put back for the tests that
    // compare it.
    LocaleController::instance().setFromApiCode("fr_FR", false);
}

TEST(SupportPages, CardsAndConversationTexts) {
    LocaleController::instance().setFromApiCode("en_US", false);
    // A row without status or priority is shown as open and medium, and a date that cannot be read
    // is shown as it came.
    const RowCard bare = supportTicketCard(SupportTicketRow::from({{"id", "4"}, {"ticket_number", "TCK-4"}, {"created_at", "soon"}}));
    EXPECT_EQ(bare.status.label, "Open");
    EXPECT_EQ(bare.badge.label, "Medium");
    EXPECT_EQ(bare.trailing, "soon");
    // An id that is not a number becomes 0 instead of failing.
    EXPECT_EQ(SupportTicketRow::from({{"id", "x"}}).id, 0);
    // The list leaves a missing date blank and shortens the year to two digits; the conversation
    // writes a dash and the full year.
    EXPECT_EQ(supportListDate(QJsonValue()), "");
    EXPECT_EQ(supportListDate("2026-03-04 09:05:00"), "04/03/26 09:05");
    EXPECT_EQ(SupportTicketDetailScreen::formatDate(QJsonValue()), "—");
    EXPECT_EQ(SupportTicketDetailScreen::formatDate("2026-03-04 09:05:00"), "04/03/2026 09:05");
    EXPECT_EQ(SupportTicketDetailScreen::formatDate("hier"), "hier");
    struct Case { QJsonObject m; QString label; };
    // A given sender_label comes first, then the employee's name. With neither, support gets the
    // desk's name and another type is shown as it stands, so "bot" stays "bot".
    const QList<Case> cases = {
        {{{"sender_type", "support"}}, "Support Corvanta"},
        {{{"sender_type", "support"}, {"employee_name", "Léa"}}, "Léa"},
        {{{"sender_type", "bot"}}, "bot"},
        {{{"sender_type", "employee"}, {"sender_label", "Moi"}, {"employee_name", "Léa"}}, "Moi"},
        {{}, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SupportTicketDetailScreen::senderLabel(c.m), c.label);
}

TEST_F(SupportPagesTest, TheListSendsItsSearchAndFiltersTwelveAPage) {
    // The answer has neither stats nor pagination, and the result must still carry data.
    backend.on("GET", "/api/support.php", FakeResponse::json({{"success", true}, {"tickets", QJsonArray{}}}));
    SupportFilters f;
    f.q = "x";
    f.status = "open";
    const auto r = awaitResult<FetchResult<SupportListResult>>(
        [&](auto cb) { SupportApi::fetchSupportListWithError(f, 1, &receiver, cb); });
    ASSERT_TRUE(r && r->data);
    // The whole query is compared as text, so the order counts and an extra parameter would fail.
    EXPECT_EQ(backend.last().query.toString(QUrl::FullyEncoded), "q=x&status=open&page=1&per_page=12");
}

TEST_F(SupportPagesTest, TheSearchWaitsForEnterAndTheEmptyListOffersANewTicket) {
    SupportDesk desk;
    desk.install(backend);
    auto* list = createSupportScreen();
    nav->push(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000));
    EXPECT_NE(find("supportEmptyAction"), nullptr);
    // The first load has already been counted, so the checks below are made against this number.
    const int before = backend.countOf("/api/support.php");
    auto* search = find<QLineEdit>("supportSearch");
    ASSERT_NE(search, nullptr);
    QTest::keyClicks(search, "imprimante");
    // Long enough for a search started by a typing delay to show itself; the count must not have
    // moved.
    QTest::qWait(400);
    EXPECT_EQ(backend.countOf("/api/support.php"), before);
    QTest::keyClick(search, Qt::Key_Return);
    // Exactly one more request: Enter must not start the search twice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/support.php") == before + 1; }, 5000));
    EXPECT_EQ(backend.last().queryValue("q"), "imprimante");
}

TEST_F(SupportPagesTest, ATicketIsCreatedAnsweredAndResolved) {
    SupportDesk desk;
    desk.install(backend);
    auto* list = createSupportScreen();
    nav->push(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000));

    // The header button opens the same kind of form the empty list offers.
    click("supportCreate");
    ASSERT_NE(find("supportTicketForm"), nullptr);
    // A blank subject stops the form before anything is sent.
    type("supportTicketForm_subject", "   ");
    click("supportTicketFormSubmit");
    EXPECT_TRUE(requestsWith("POST", "/api/support-crud.php").isEmpty());
    type("supportTicketForm_subject", "Tiroir-caisse bloque");
    auto* description = find<QPlainTextEdit>("supportTicketForm_message");
    ASSERT_NE(description, nullptr);
    QTest::keyClicks(description, "Il ne s'ouvre plus a l'encaissement.");
    click("supportTicketFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() == 1; }, 5000));
    // value(0) gives an empty request if there is none, so the comparison below fails with a
    // message instead of ending the program.
    const QJsonObject created = requestsWith("POST", "/api/support-crud.php").value(0).json();
    // The priority was not touched, so the form has to send its starting value, medium.
    EXPECT_EQ(created, (QJsonObject{{"action", "create"}, {"subject", "Tiroir-caisse bloque"},
                                    {"message", "Il ne s'ouvre plus a l'encaissement."}, {"priority", "medium"}}));
    screenshots("support_list");

    clickRow(list->view(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supportTicketNumber") != nullptr; }, 5000));
    EXPECT_NE(find("supportTicketInProgress"), nullptr);
    auto* input = find<QPlainTextEdit>("supportTicketInput");
    ASSERT_NE(input, nullptr);
    // Spaces only: nothing is sent and the spaces stay.
    QTest::keyClicks(input, "   ");
    click("supportTicketSend");
    // The one request is the creation from before; the blank reply has added none.
    EXPECT_EQ(requestsWith("POST", "/api/support-crud.php").size(), 1);
    EXPECT_EQ(input->toPlainText(), "   ");
    // Replaces the three spaces, which were left in the field.
    input->setPlainText("Toujours bloqué ce matin.");
    click("supportTicketSend");
    // Bubble 0 is the description given at creation, so bubble 1 is this reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supportTicketBubble1") != nullptr; }, 5000));
    // The field is looked up again rather than read through the earlier pointer, so the check also
    // holds if the composer was rebuilt.
    EXPECT_TRUE(find<QPlainTextEdit>("supportTicketInput")->toPlainText().isEmpty());
    screenshots("support_conversation");

    click("supportTicketResolve");
    // First waits for the desk to have the new status, then for the screen to follow. The second
    // wait asks for the ticket number too, because a missing Resolve button alone could also mean
    // that the ticket is not being shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return desk.tickets.value(0).value("status") == QJsonValue("resolved"); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supportTicketNumber") != nullptr && find("supportTicketResolve") == nullptr; }, 5000));
    // A resolved ticket can still be taken up again.
    EXPECT_NE(find("supportTicketInProgress"), nullptr);

    // Back on the list, it loads again from page 1.
    const int loads = backend.countOf("/api/support.php");
    click("supportTicketBack");
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/support.php") > loads; }, 5000));
    EXPECT_EQ(backend.last().queryValue("page"), "1");
}

TEST_F(SupportPagesTest, AnUnknownTicketShowsItsErrorWithRetryAndNoEditAction) {
    // The desk is empty, so ticket 1 is answered with the 404 and its text.
    SupportDesk desk;
    desk.install(backend);
    SupportTicketDetailScreen::open(nav.get(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* e = find<CorvantaText>("supportTicketErrorText"); return e && !e->text().isEmpty(); }, 5000));
    EXPECT_EQ(find<CorvantaText>("supportTicketErrorText")->text(), "Ticket introuvable");
    // The button and the composer exist but are hidden, which the same names confirm again after
    // the retry.
    EXPECT_FALSE(find("supportTicketAction_edit")->isVisible());
    EXPECT_FALSE(find("supportTicketComposer")->isVisible());
    screenshots("support_ticket_error");

    // Once the ticket exists, Retry reads it again and shows it.
    desk.tickets << QJsonObject{{"id", 1}, {"ticket_number", "TCK-1"}, {"subject", "Imprimante"}, {"status", "open"}};
    click("supportTicketRetry");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supportTicketNumber") != nullptr; }, 5000));
    EXPECT_EQ(find<CorvantaText>("supportTicketNumber")->text(), "TCK-1");
    EXPECT_TRUE(find("supportTicketAction_edit")->isVisible());
    EXPECT_TRUE(find("supportTicketComposer")->isVisible());
}

TEST_F(SupportPagesTest, TheTicketShowsItsChipsAndAStatusPressedTwiceSendsOnce) {
    SupportDesk desk;
    desk.install(backend);
    // Added directly to the desk, to start from a status and a priority that the form does not
    // give a new ticket.
    desk.tickets << QJsonObject{{"id", 3}, {"ticket_number", "TCK-3"}, {"subject", "Caisse"}, {"status", "waiting"}, {"priority", "urgent"}};
    SupportTicketDetailScreen::open(nav.get(), 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supportTicketResolve") != nullptr; }, 5000));
    EXPECT_EQ(find<CorvantaText>("supportTicketStatusText")->text(), "En attente");
    EXPECT_EQ(find<CorvantaText>("supportTicketPriorityText")->text(), "Urgente");
    EXPECT_NE(find("supportTicketInProgress"), nullptr);
    click("supportTicketResolve");
    // The second press comes with no wait in between, before the test has checked that the first
    // was answered.
    click("supportTicketResolve");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supportTicketNumber") != nullptr && find("supportTicketResolve") == nullptr; }, 5000));
    // Counted once the screen shows the resolved ticket, so the first request has been through its
    // whole course.
    EXPECT_EQ(requestsWith("POST", "/api/support-crud.php").size(), 1);
    EXPECT_EQ(find<CorvantaText>("supportTicketStatusText")->text(), "Résolu");
}

TEST_F(SupportPagesTest, EditingATicketWithoutPriorityKeepsMedium) {
    // The row has no priority and its id is text; the form has to fill in the first and send the
    // second as a number.
    const FormSpec f = SupportTicketFormSheet::form(QJsonObject{{"id", "5"}, {"subject", "Export"}});
    ASSERT_EQ(f.fields.size(), 2); // no description when editing
    EXPECT_EQ(f.fields[1].initial, QJsonValue("medium"));
    EXPECT_EQ(f.title.text(), "Modifier ticket");
    backend.on("POST", "/api/support-crud.php", FakeResponse::json(QJsonObject{{"success", true}}));
    FormValues v;
    v.set("subject", "Export");
    v.set("priority", "medium");
    // Submits without showing the sheet: the values are set under the field names, while the
    // action and the id come from the form itself.
    awaitResult<ApiActionResult>([&](auto cb) { f.submit(v, &receiver, cb); });
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"action", "update"}, {"id", 5}, {"subject", "Export"}, {"priority", "medium"}}));
}

TEST_F(SupportPagesTest, HelpLinksFaqAndTheTutorialFallback) {
    LocaleController::instance().setFromApiCode("tr_TR", false);
    QList<QUrl> opened;
    // The opener is shared by the whole process, so it is kept here and put back below, before the
    // list that the replacement writes to goes away.
    const auto savedOpener = HelpScreen::urlOpener();
    HelpScreen::urlOpener() = [&](const QUrl& u) { opened << u; return true; };
    ASSERT_EQ(ScreenRegistry::open(nav.get(), Routes::help), RouteOutcome::opened);
    settle();
    ASSERT_NE(find("helpScreen"), nullptr);
    // The page is opened in Turkish so that the French texts checked later can only come from the
    // language switch, not from the way it was built.
    EXPECT_EQ(find<KitChip>("helpSupportLink")->labelText(), "Destek");
    EXPECT_EQ(find<KitChip>("helpEmailLink")->labelText(), "E-posta");
    EXPECT_EQ(find<CorvantaText>("helpFaqAnswer0")->text(), "Evet. Corvanta, POS, stok, faturalama ve raporlarla perakende, eczane, toptan satış, restoran ve hizmetleri kapsar.");
    click("helpEmailLink");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].scheme(), "mailto");
    LocaleController::instance().setFromApiCode("fr_FR", false);
    // As the application object sends it on a language switch: to the window, which hands it to every child.
    QEvent change(QEvent::LanguageChange);
    QApplication::sendEvent(nav.get(), &change);
    settle();
    EXPECT_EQ(find<KitChip>("helpEmailLink")->labelText(), "Email");
    EXPECT_EQ(find<CorvantaText>("helpScreenTitle")->text(), "Aide & FAQ");
    EXPECT_EQ(find<CorvantaText>("helpFaqAnswer0")->text(), "Oui. Corvanta couvre retail, pharmacie, grossiste, restauration et services — avec POS, stock, facturation et rapports.");

    // Opens the third question; its neighbours on both sides must stay closed.
    click("helpFaq2");
    EXPECT_TRUE(find("helpFaqAnswer2")->isVisibleTo(nav.get()));
    EXPECT_FALSE(find("helpFaqAnswer1")->isVisibleTo(nav.get()));
    EXPECT_FALSE(find("helpFaqAnswer3")->isVisibleTo(nav.get()));
    screenshots("help");

    // The watch address is refused: the embed address is opened; both failing tells the user.
    QList<QUrl> videos;
    auto saved = CorvantaTutorial::platform();
    // The first function refuses without recording and the second records what it is given. One
    // entry equal to the embed address shows that the refused try was followed by one other.
    CorvantaTutorial::platform() = {[](const QUrl&) { return false; }, [&](const QUrl& u) { videos << u; return true; }};
    click("tutorialVideoWatch");
    ASSERT_EQ(videos.size(), 1);
    EXPECT_EQ(videos[0], CorvantaTutorial::embedUrl());
    // With this one refusing as well, no way to open the video is left, and the user has to be
    // told.
    CorvantaTutorial::platform().openExternal = [](const QUrl&) { return false; };
    click("tutorialVideoWatch");
    EXPECT_EQ(snack(), "Impossible d'ouvrir la vidéo tutoriel");
    // Both replacements are undone before the last step, which goes to a screen inside the
    // application and needs neither.
    CorvantaTutorial::platform() = saved;
    HelpScreen::urlOpener() = savedOpener;

    click("helpSupportLink");
    EXPECT_NE(find("supportScreen"), nullptr);
}
