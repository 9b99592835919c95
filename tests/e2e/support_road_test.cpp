// The road of one support ticket: the demo manager reads the ticket the shop
// opened, the operator finds it open in the console, answers and resolves it,
// and the manager reads the answer on the resolved ticket.
#include "e2e/e2e_fixture.h"

#include "app/kit/list_screen.h"
#include "app/kit/row_card.h"
#include "app/registry/app_sections.h"
#include "app/pages/support/support_labels.h"
#include "app/pages/support/support_ticket_detail_screen.h"
#include "l10n/app_localizations.h"
#include "superadmin/navigation/super_admin_home_screen.h"
#include "superadmin/pages/platform_support_tickets_screen.h"
#include "support/list_helpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

using namespace demo_accounts;

namespace {

// Both lists are matched on this text and the console is searched with it, so the stored ticket
// must carry it in exactly this spelling and case.
const QString kSupportRoadSubject = QStringLiteral("Imprimante hors ligne");
const QString kSupportRoadReply = QStringLiteral("Redémarrez l'imprimante puis relancez la recherche dans Paramètres > Matériel.");

// The shop's list and the operator's list are both ListScreenBase pages whose rows carry a
// RowCard, which is why one pair of helpers serves both halves of the road.
class SupportRoad : public E2eFixture {
protected:
    // Searches the list and waits until it has settled on its answer.
    bool searchList(ListScreenBase* list, const QString& text) {
        // The search field is found by an object name built from the list's own name, so renaming
        // a list also moves its field.
        auto* field = list->findChild<QLineEdit*>(list->name() + "Search");
        if (!field) return false;
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
        // A load that has not begun yet looks the same as a finished one. The short pause lets it
        // start, or the wait below could end at once on the old rows.
        QTest::qWait(50);
        return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 15000);
    }
    // Gives the first row whose title or subtitle contains the text, or -1 for a null view, a view
    // without a model or no match. The card is written on a match alone and otherwise keeps its
    // former value. Rows are read afresh on every call, so it can be polled.
    static int rowWith(QListView* view, const QString& text, RowCard* card = nullptr) {
        if (!view || !view->model()) return -1;
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const RowCard c = view->model()->index(r, 0).data(RecordListModelBase::CardRole).value<RowCard>();
            if (c.title.contains(text) || c.subtitle.contains(text)) {
                if (card) *card = c;
                return r;
            }
        }
        return -1;
    }
    // The manager's support list, searched down to the demo ticket, and the ticket opened.
    SupportTicketDetailScreen* openTenantTicket() {
        // Works on the current session's home, so that pointer must be renewed after a new sign-in
        // before this is called again.
        home->selectSection(AppSection::support);
        ListScreenBase* list = nullptr;
        if (!QTest::qWaitFor([&] { return (list = app->findChild<ListScreenBase*>("supportScreen")) && list->isVisible(); }, 15000))
            return nullptr;
        if (!searchList(list, QStringLiteral("hors ligne"))) return nullptr;
        auto* view = list->findChild<QListView*>("supportList");
        int row = -1;
        // A missing list widget needs no check of its own: rowWith answers -1 for null, and the
        // wait then runs out.
        if (!QTest::qWaitFor([&] { return (row = rowWith(view, kSupportRoadSubject)) >= 0; }, 15000)) return nullptr;
        clickRow(view, row);
        SupportTicketDetailScreen* page = nullptr;
        // The first bubble is awaited along with the page, because a visible page may not have its
        // messages yet and the test reads them straight away.
        QTest::qWaitFor([&] { return (page = app->findChild<SupportTicketDetailScreen*>()) && page->isVisible() &&
                                     page->findChild<QWidget*>("supportTicketBubble0"); }, 15000);
        return page;
    }
};

TEST_F(SupportRoad, TheOperatorsAnswerReachesTheShopOnTheResolvedTicket) {
    // The manager sees the ticket the shop opened, with the shop's own message.
    signInAsManager();
    SupportTicketDetailScreen* ticket = openTenantTicket();
    ASSERT_NE(ticket, nullptr);
    // "mine" is told from the reader's side: the shop wrote this message, so it is true for the
    // manager, while the console marks the same message with "staff" false.
    EXPECT_TRUE(ticket->findChild<QWidget*>("supportTicketBubble0")->property("mine").toBool());
    // Bubbles count from 0, so no bubble 1 means no answer yet. This makes the bubble 1 found at
    // the end proof of the operator's reply.
    EXPECT_EQ(ticket->findChild<QWidget*>("supportTicketBubble1"), nullptr);
    ASSERT_NE(ticket->findChild<QWidget*>("supportTicketResolve"), nullptr); // still open
    signOutFrom(home);
    // A fatal assertion inside a helper leaves that helper alone, so the test has to stop itself
    // here.
    if (HasFatalFailure()) return;

    // The operator finds it open among every tenant's tickets.
    submitCredentials(kOperator, kOperatorPassword);
    SuperAdminHomeScreen* console = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (console = app->findChild<SuperAdminHomeScreen*>()) != nullptr; }, 15000));
    console->selectSection(PlatformSection::supportTickets);
    PlatformSupportTicketsScreen* desk = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (desk = app->findChild<PlatformSupportTicketsScreen*>()) && desk->isVisible(); }, 15000));
    ASSERT_TRUE(searchList(desk->list(), kSupportRoadSubject));
    auto* view = desk->list()->findChild<QListView*>("platformTicketsList");
    RowCard card;
    int row = -1;
    // The poll that finds the row also fills the card, so the checks below read the row that is
    // about to be clicked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (row = rowWith(view, kSupportRoadSubject, &card)) >= 0; }, 15000))
        << rowTitles(view).join(" | ").toStdString();
    EXPECT_EQ(card.status.label, "Ouvert");
    EXPECT_TRUE(card.subtitle.contains("Maison Corvanta Démo")) << card.subtitle.toStdString();

    // Opened, answered, resolved.
    clickRow(view, row);
    // The console's bubble names have an underscore before the number, unlike the shop's.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop("platformTicketBubble_0") != nullptr; }, 15000));
    EXPECT_FALSE(inTop("platformTicketBubble_0")->property("staff").toBool());
    auto* reply = inTop<QPlainTextEdit>("platformTicketReply");
    ASSERT_NE(reply, nullptr);
    reply->setPlainText(kSupportRoadReply);
    QTest::mouseClick(inTop("platformTicketSend"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* b = inTop("platformTicketBubble_1"); return b && b->property("staff").toBool(); }, 15000));
    EXPECT_TRUE(textsOf(inTop("platformTicketBubble_1")).contains(kSupportRoadReply));
    QComboBox* picker = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (picker = inTop<QComboBox>("platformTicketStatus")) && picker->isEnabled(); }, 15000));
    // Looks up the status code held as item data, not the translated label; findData gives -1 when
    // it is absent.
    const int resolved = picker->findData(QStringLiteral("resolved"));
    ASSERT_GE(resolved, 0);
    EXPECT_EQ(picker->itemText(resolved), "Résolu");
    picker->setCurrentIndex(resolved);
    // Qt emits activated() for a user's choice but not for setCurrentIndex(), so the test emits it
    // by hand to act as the operator's pick.
    emit picker->activated(resolved);
    // The sheet reloads from the backend: the picker stands on the stored status.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The picker is looked up again on each try, since a reload may have replaced the earlier
        // widget.
        auto* p = inTop<QComboBox>("platformTicketStatus");
        return p && p->isEnabled() && p->currentData().toString() == u"resolved";
    }, 15000));
    // And the list behind follows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowWith(view, kSupportRoadSubject, &card) >= 0 && card.status.label == u"Résolu"; }, 15000));
    QTest::keyClick(CorvantaModalRoute::topmost(app), Qt::Key_Escape);
    // The sheet has to be gone before signing out, as a modal still on top would stand in the way
    // of the console.
    QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, 5000);
    signOutFrom(console);
    if (HasFatalFailure()) return;

    // The manager reads the answer as the support's, on a resolved ticket.
    submitCredentials(kManager, kPassword);
    // The first session's home is no longer the one on screen, and openTenantTicket() goes through
    // this pointer.
    home = waitForHome();
    ASSERT_NE(home, nullptr);
    ticket = openTenantTicket();
    ASSERT_NE(ticket, nullptr);
    QWidget* answer = nullptr;
    // openTenantTicket() waits for bubble 0, so the answer needs a wait of its own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (answer = ticket->findChild<QWidget*>("supportTicketBubble1")) != nullptr; }, 15000));
    EXPECT_FALSE(answer->property("mine").toBool());
    const QStringList said = textsOf(answer);
    EXPECT_TRUE(said.contains(kSupportRoadReply)) << said.join(" | ").toStdString();
    EXPECT_TRUE(said.contains("Support Corvanta")) << said.join(" | ").toStdString();
    EXPECT_EQ(ticket->findChild<QWidget*>("supportTicketResolve"), nullptr); // resolved: no "Résoudre" any more
    // The expected word comes from the program's own labels in the current language, so this check
    // does not depend on a fixed French text.
    const QString resolvedWord = SupportLabels::status(AppLocalizations::current(), QStringLiteral("resolved"));
    EXPECT_TRUE(textsOf(ticket).contains(resolvedWord)) << textsOf(ticket).join(" | ").toStdString();
}

} // namespace
