// The accounting desk, its forms, the entry detail and the expenses list
// against the fake backend, driven through their rows, fields and buttons.
#include "catalog_screens/catalog_fixture.h"

#include "app/kit/chip.h"
#include "app/kit/card_delegate.h"
#include "app/kit/detail_page.h"
#include "app/pages/accounting/account_form_sheet.h"
#include "app/pages/accounting/accounting_screen.h"
#include "app/pages/accounting/expense_form_sheet.h"
#include "app/pages/accounting/expenses_screen.h"
#include "app/pages/accounting/journal_detail_screen.h"
#include "app/pages/accounting/journal_entry_form_sheet.h"
#include "app/widgets/corvanta_box.h"
#include "core/locale/locale_controller.h"
#include "support/await.h"
#include "support/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QJsonArray>
#include <QScrollBar>
#include <QTabBar>

namespace {

const QString kAccountingPath = QStringLiteral("/api/accounting.php");
const QString kExpensesPath = QStringLiteral("/api/expenses.php");

// Entry 1 is the one row with a reference type; the others carry empty text. Debit and credit are
// equal, so each row is a balanced entry.
QJsonObject accountingTestEntry(int i) {
    return {{"id", i}, {"entry_number", QStringLiteral("JE-%1").arg(i)}, {"journal_type", "general"}, {"entry_date", "2026-12-01"},
            {"total_debit", 10}, {"total_credit", 10}, {"description", "Entrée"}, {"reference_type", i == 1 ? "sale" : ""}};
}

// The order matters. Tests click these by position, row 0 being editable and row 2 a system
// account, and the simple entry form is submitted without picking accounts, which is expected to
// debit 4 and credit 7.
QJsonArray accountingTestAccounts() {
    return {QJsonObject{{"id", 4}, {"code", "613"}, {"name", "Loyers"}, {"type", "expense"}},
            QJsonObject{{"id", 7}, {"code", "512"}, {"name", "Banque"}, {"type", "asset"}},
            QJsonObject{{"id", 9}, {"code", "101"}, {"name", "Capital"}, {"type", "equity"}, {"is_system", 1}}};
}

// Fixture for the accounting screens on top of CatalogFixture. Permissions and backend answers are
// in place before a test opens a screen, because a screen sends its first request as soon as it is
// shown. A test may register its own handler for a path afterwards, and that one then answers.
class AccountingScreensTest : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        ApiService::instance().applyPermissions(QJsonObject{{"accounting.view", true}, {"expenses.manage", true}}, 1, false, std::nullopt);
        // One path serves two kinds of request: with an id it returns a single entry and its
        // lines, without one it returns a page of the dashboard. The handler runs at request time,
        // so it sees whatever the test has put in the accounts member by then.
        backend.on("GET", kAccountingPath, [this](const RecordedRequest& r) {
            if (r.query.hasQueryItem("id"))
                return FakeResponse::json(ok({{"data", QJsonObject{{"currency_symbol", "€"},
                                                                   {"entry", QJsonObject{{"id", 1}, {"entry_number", "JE-1"}, {"status", "posted"},
                                                                                         {"journal_type", "sales"}, {"reference_type", "sale"},
                                                                                         {"reference_id", 42}, {"entry_date", "2024-03-05"},
                                                                                         {"total_debit", "12,5"}, {"total_credit", 12.5}}},
                                                                   {"lines", QJsonArray{QJsonObject{{"account_code", "512"}, {"account_name", "Banque"},
                                                                                                    {"debit", "12,5"}, {"credit", 0}}}}}}}));
            const int page = r.queryValue("page").toInt();
            QJsonArray entries;
            // Ids run on from page to page: page 1 gives 1 to 20, page 2 starts at (2 - 1) * 20 +
            // 1 = 21. Repeated ids would make it impossible to tell appended rows from reloaded
            // ones.
            for (int i = 1; i <= 20; ++i) entries.append(accountingTestEntry((page - 1) * 20 + i));
            QJsonObject data{{"currency_symbol", "€"},
                             {"journal_entries", entries},
                             {"pagination", QJsonObject{{"page", page}, {"total_pages", 3}}}};
            // Figures, accounts, expenses and balances come with page 1 only; later pages hold
            // just the currency, the entries and the pagination.
            if (page == 1) {
                data.insert("stats", QJsonObject{{"sales", 1000}, {"expenses", 200}, {"net", 800}, {"customers_in_debt", 2}});
                data.insert("accounts", accounts);
                data.insert("expenses", QJsonArray{QJsonObject{{"category", "Assurance"}, {"amount", 320}, {"expense_date", "2026-12-01"}}});
                QJsonArray tb;
                // Twenty rows are more than the overview shows, which lets a test see the cut at
                // 15. The first balance is one cent below zero and the others are exactly zero,
                // the two values on either side of the colour change.
                for (int i = 0; i < 20; ++i)
                    tb.append(QJsonObject{{"code", QString::number(500 + i)}, {"name", "C"}, {"type", "asset"}, {"balance", i == 0 ? -0.01 : 0}});
                data.insert("trial_balance", tb);
                data.insert("customer_balances", QJsonArray{QJsonObject{{"last_name", "Durand"}, {"balance", 30}}});
            }
            // The meta is sent only on request, so a screen that never asked for it would have no
            // default currency for its forms.
            if (r.queryValue("meta") == u"1")
                data.insert("meta", QJsonObject{{"default_currency_id", 2}, {"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Centre"}}}}});
            return FakeResponse::json(ok({{"data", data}}));
        });
        backend.on("POST", kAccountingPath, FakeResponse::json(ok({{"message", "Écriture enregistrée"}})));
    }
    AccountingScreen* openScreen() {
        auto* screen = new AccountingScreen;
        nav->push(screen);
        settle();
        // This is an EXPECT because gtest's ASSERT macros return without a value and cannot be
        // used in a function that returns a pointer. Both conditions are needed: data may already
        // be there while a reload is still running.
        EXPECT_TRUE(QTest::qWaitFor([&] { return screen->data().has_value() && !screen->isLoading(); }, 8000));
        settle();
        return screen;
    }
    // Detail requests share the path and are told apart by their id parameter. Leaving them out
    // keeps the counts and positions of page loads stable once an entry has been opened.
    QList<RecordedRequest> dashboardRequests() const {
        QList<RecordedRequest> out;
        for (const auto& r : requestsWith("GET", kAccountingPath))
            if (!r.query.hasQueryItem("id")) out << r;
        return out;
    }
    // Takes the page at three window sizes, then restores 1280x720 so that the steps after it run
    // in the wide layout again.
    void shoot(QWidget* page, const QString& name) {
        for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(400, 760)}) {
            nav->resize(size);
            settle();
            saveScreenshot(page, QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
        nav->resize(1280, 720);
        settle();
    }
    // Joins the texts found under a widget with a bar. A null widget gives an empty string, so a
    // failed find shows up as a failed text check instead of a crash.
    static QString textsOf(QWidget* w) {
        QStringList out;
        if (w)
            for (auto* t : w->findChildren<CorvantaText*>()) out << t->text();
        return out.join(u'|');
    }
    // The wait also captures the button, since the dialog may open some time after the click that
    // asks for it. It returns false on timeout, which lets the caller stop with ASSERT_TRUE.
    bool confirmDialog() {
        QPushButton* button = nullptr;
        if (!QTest::qWaitFor([&] { return (button = find<QPushButton>("confirmButton")) != nullptr; }, 8000)) return false;
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
        return true;
    }
    // Copied into the page 1 answer when the request comes in, so a test that wants other accounts
    // must change it before it opens the screen.
    QJsonArray accounts = accountingTestAccounts();
};

} // namespace

TEST_F(AccountingScreensTest, FirstShowAsksForEverythingThenTheJournalPagesOnItsOwn) {
    AccountingScreen* screen = openScreen();
    ASSERT_EQ(dashboardRequests().size(), 1);
    // The comparison is on the whole query string, so an extra parameter or a changed order fails
    // as well.
    EXPECT_EQ(dashboardRequests().first().query.toString(), "page=1&per_page=20&meta=1&trial_balance=1");
    // The overview: the first 15 rows of the trial balance, a negative one in red.
    auto* tb = find("accountingTrialBalance");
    ASSERT_NE(tb, nullptr);
    const auto amounts = tb->findChildren<CorvantaText*>("accountingRowAmount");
    ASSERT_EQ(amounts.size(), 15);
    EXPECT_EQ(amounts.first()->color(), QColor::fromRgba(0xFFEF4444));
    // A balance of exactly zero counts as not negative and takes the second colour.
    EXPECT_EQ(amounts.at(1)->color(), QColor::fromRgba(0xFF10B981));
    EXPECT_EQ(AccountingScreen::customerName(QJsonObject{{"last_name", "Durand"}}), "Durand");
    shoot(screen, "accounting_overview");

    // Scrolling the journal to its end asks for page 2 only, without figures or meta.
    screen->journalList()->verticalScrollBar()->setValue(screen->journalList()->verticalScrollBar()->maximum());
    settle();
    EXPECT_EQ(dashboardRequests().size(), 1) << "another tab than the journal fetches nothing";
    screen->tabBar()->setCurrentIndex(1);
    settle();
    shoot(screen, "accounting_journal");
    // The same scroll as before, but now with the journal tab current, is what triggers the next
    // page.
    screen->journalList()->scrollToBottom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->page() == 2; }, 8000));
    EXPECT_EQ(dashboardRequests().at(1).query.toString(), "page=2&per_page=20");
    // Page 2 is appended to page 1: 20 + 20 = 40 rows.
    EXPECT_EQ(screen->journalList()->model()->rowCount(), 40);
    // A full reload keeps the meta it has and starts again from page 1.
    screen->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 8000));
    EXPECT_EQ(dashboardRequests().last().query.toString(), "page=1&per_page=20&trial_balance=1");
    EXPECT_EQ(screen->page(), 1);
    // Page 1 replaces the 40 rows; appending it would give 60.
    EXPECT_EQ(screen->journalList()->model()->rowCount(), 20);

    // An entry opens its detail.
    screen->journalList()->scrollToTop();
    settle();
    clickRow(screen->journalList(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("journalDetailLine0") != nullptr; }, 8000))
        << requestsWith("GET", kAccountingPath).last().query.toString().toStdString();
    EXPECT_EQ(requestsWith("GET", kAccountingPath).last().queryValue("id"), "1");
    auto* date = find("journalDetailDate");
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(textsOf(date).contains("05/03/2024"));
    EXPECT_TRUE(textsOf(find("journalDetailReference")).contains("sale #42"));
    EXPECT_TRUE(textsOf(find("journalDetailLine0")).contains("D: 12,50 €"));
}

// A reload while the first load runs: the first answer, arriving while the
// reload is in flight, is never shown.
TEST_F(AccountingScreensTest, AnAnswerToAnEarlierLoadIsNeverShown) {
    // The two answers differ only in their currency symbol, which therefore tells which of them
    // the screen has taken.
    const auto answer = [](const char* symbol) {
        return FakeResponse::json(ok({{"data", QJsonObject{{"currency_symbol", symbol},
                                                           {"journal_entries", QJsonArray{}},
                                                           {"pagination", QJsonObject{{"page", 1}, {"total_pages", 1}}}}}}));
    };
    // The first request finds a count of 1, and its answer is held back until a second request
    // exists. The second answer waits 300 ms more, so the first one lands while the reload is
    // still in flight. Without that delay the reload could finish first and the order under test
    // would not occur.
    backend.on("GET", kAccountingPath, [this, answer](const RecordedRequest&) {
        if (dashboardRequests().size() == 1) return answer("£").until([this] { return dashboardRequests().size() >= 2; });
        return answer("€").after(300);
    });
    auto* screen = new AccountingScreen;
    nav->push(screen);
    // The reload must start only once the first request is out, otherwise the two loads would not
    // overlap.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboardRequests().size() == 1; }, 8000));
    screen->load();
    // The flag stays set once "£" has been seen during the polling. A check made only at the end
    // would miss a symbol that was shown briefly and then replaced by "€".
    bool earlierShown = false;
    ASSERT_TRUE(waitUntil([&] {
        earlierShown = earlierShown || (screen->data() && screen->data()->currencySymbol == u"£");
        return screen->data() && screen->data()->currencySymbol == u"€";
    }, 8000));
    EXPECT_FALSE(earlierShown);
    // Dropping the earlier answer must not leave the screen waiting for it.
    EXPECT_FALSE(screen->isLoading());
}

TEST_F(AccountingScreensTest, TabsShowExpensesAndAccountsAndSystemAccountsStayClosed) {
    AccountingScreen* screen = openScreen();
    screen->tabBar()->setCurrentIndex(2);
    settle();
    EXPECT_TRUE(find("accountingExpensesList")->isVisible());
    shoot(screen, "accounting_expenses");
    screen->tabBar()->setCurrentIndex(3);
    settle();
    shoot(screen, "accounting_accounts");
    // Row 2 is account 9, the one marked is_system.
    clickRow(screen->accountsList(), 2);
    EXPECT_EQ(top(), nullptr) << "a system account opens nothing";
    EXPECT_FALSE(AccountFormSheet::editable(QJsonObject{{"code", "5"}})) << "a row without an id cannot be edited";
    // The same click on an ordinary row does open the form, which shows that the empty result
    // above came from the account and not from a click that missed.
    clickRow(screen->accountsList(), 0);
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->form().name, "accountForm");
}

TEST_F(AccountingScreensTest, ASimpleEntryOfTwelveFiftyGoesOutBalancedAndAnUnbalancedOneNever) {
    AccountingScreen* screen = openScreen();
    screen->openJournal();
    ASSERT_NE(form(), nullptr);
    type("journalEntryAmount", "12,50");
    type("journalEntryForm_description", "x");
    click("journalEntryFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kAccountingPath).isEmpty(); }, 8000));
    const QJsonObject body = requestsWith("POST", kAccountingPath).first().json();
    // The comparison covers the whole body, so an extra key fails too. The test sets only the
    // amount and the description: "12,50" becomes 12.5 on both lines, the accounts are the form's
    // own choice, and currency 2 is the default_currency_id of the meta answer.
    EXPECT_EQ(body, (QJsonObject{{"entry_date", QDate::currentDate().toString(Qt::ISODate)},
                                 {"journal_type", "general"},
                                 {"description", "x"},
                                 {"status", "posted"},
                                 {"lines", QJsonArray{QJsonObject{{"account_id", 4}, {"debit", 12.5}, {"credit", 0}, {"description", "x"}},
                                                      QJsonObject{{"account_id", 7}, {"debit", 0}, {"credit", 12.5}, {"description", "x"}}}},
                                 {"currency_id", 2},
                                 {"action", "journal"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dashboardRequests().size() == 2; }, 8000)) << "a saved entry reloads once";

    screen->openJournal();
    // Multi-line mode starts without rows. The button creates the first ones and then hides, so
    // the line fields can be typed into only after this click.
    find<QCheckBox>("journalEntryMulti")->setChecked(true);
    click("journalEntryInitLines");
    ASSERT_NE(find("journalEntryLine1"), nullptr);
    EXPECT_FALSE(find("journalEntryInitLines")->isVisible());
    type("journalEntryLine0_debit", "100");
    type("journalEntryLine1_credit", "90");
    shoot(top(), "journal_entry_form");
    click("journalEntryFormSubmit");
    settle();
    // The one request counted here is the simple entry sent earlier.
    EXPECT_EQ(requestsWith("POST", kAccountingPath).size(), 1) << "100 against 90 is never sent";
    EXPECT_TRUE(form()->errorText().startsWith("Écriture déséquilibrée")) << form()->errorText().toStdString();
    // The refused form stays open with its content, so correcting 90 to 100 is enough to send it.
    type("journalEntryLine1_credit", "100");
    click("journalEntryFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kAccountingPath).size() == 2; }, 8000));
    EXPECT_EQ(requestsWith("POST", kAccountingPath).last().json().value("lines").toArray().size(), 2);
}

TEST_F(AccountingScreensTest, AJournalEntryNeedsAccountsFirst) {
    // This has to come before openScreen, because the page 1 answer takes the accounts at that
    // moment.
    accounts = {};
    AccountingScreen* screen = openScreen();
    EXPECT_TRUE(find("accountingAccountsEmpty") != nullptr);
    screen->openJournal();
    EXPECT_EQ(top(), nullptr);
    EXPECT_EQ(snack(), "Créez d'abord des comptes dans le plan comptable");
}

TEST_F(AccountingScreensTest, TheAccountFormSavesRefusesAndKeepsWhatItDoesNotKnow) {
    // An absent account opens the form for creation, a present one for editing.
    struct Case {
        const char* what;
        std::optional<QJsonObject> account;
        QJsonObject expected; // empty: nothing is sent
        QString code;
    };
    // In the edit case the account has no is_active and goes out with 1, while its type "income"
    // and its parent_id 7 come back as they were. If the form sent only what it can show, saving
    // would lose them. The id and account_update appear in that case alone; a creation sends
    // account_create.
    const QList<Case> cases{
        {"a new account", std::nullopt,
         {{"code", "627"}, {"name", "Frais"}, {"type", "expense"}, {"subtype", ""}, {"is_active", 1}, {"action", "account_create"}}, "627"},
        {"blank code", std::nullopt, {}, "   "},
        {"an account without is_active edits as active, its odd type kept", QJsonObject{{"id", 12}, {"code", "999"}, {"name", "Frais"}, {"type", "income"}, {"parent_id", 7}},
         {{"code", "999"}, {"name", "Frais"}, {"type", "income"}, {"subtype", ""}, {"parent_id", 7}, {"is_active", 1}, {"action", "account_update"}, {"id", 12}},
         "999"},
    };
    for (const Case& c : cases) {
        // Requests of the previous case are dropped, so that first() below is the one sent by this
        // case.
        backend.clearRequests();
        // Holds a value only when the sheet closes with a result; closing without one leaves it
        // empty. The callback refers to this local, so each case must have its sheet closed before
        // the loop moves on.
        std::optional<bool> closed;
        // The inner lambda is called on the spot and only turns the JSON array into the list of
        // objects that open expects.
        AccountFormSheet::open(nav.get(), c.account, [] {
            QList<QJsonObject> out;
            for (const QJsonValue& v : accountingTestAccounts()) out << v.toObject();
            return out;
        }(), [&](std::optional<bool> r) { closed = r; });
        ASSERT_NE(form(), nullptr) << c.what;
        // The form keeps the flag as a boolean, while the request carries it as 1.
        if (c.account) EXPECT_EQ(form()->value("is_active"), QJsonValue(true)) << c.what;
        type("accountForm_code", c.code);
        if (!c.account) type("accountForm_name", "Frais");
        click("accountFormSubmit");
        if (c.expected.isEmpty()) {
            settle();
            EXPECT_TRUE(requestsWith("POST", kAccountingPath).isEmpty()) << c.what;
            // Three blanks count as no code, and the refusal appears at the field itself.
            EXPECT_TRUE(find("accountForm_codeError")->isVisible()) << c.what;
            // The refused sheet is still open and must go, or the next case would find two forms.
            top()->closeWithoutValue();
            settle();
            continue;
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed.has_value(); }, 8000)) << c.what;
        EXPECT_EQ(requestsWith("POST", kAccountingPath).first().json(), c.expected) << c.what;
    }
}

// With no currency to fall back on, the form refuses in the interface's language and sends nothing.
TEST_F(AccountingScreensTest, AnExpenseWithoutACurrencyIsRefusedInTheInterfaceLanguage) {
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    std::optional<bool> closed;
    // An empty meta has neither a default currency nor a list to take one from.
    ExpenseFormSheet::open(nav.get(), AccountingMeta{}, std::nullopt, [&](std::optional<bool> r) { closed = r; });
    ASSERT_NE(form(), nullptr);
    type("expenseForm_amount", "12,5");
    click("expenseFormSubmit");
    settle();
    EXPECT_EQ(form()->errorText(), "Currency required");
    EXPECT_TRUE(requestsWith("POST", kExpensesPath).isEmpty());
    // A refusal must not run the callback, since the caller would take that for a saved expense.
    EXPECT_FALSE(closed.has_value());
    top()->closeWithoutValue();
    settle();
    // The other tests of this fixture expect French texts, so the language is set back here.
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
}

TEST_F(AccountingScreensTest, AnExpenseGoesOutWithoutActionAndIsDeletedOnlyOnceConfirmed) {
    backend.on("POST", kExpensesPath, FakeResponse::json(ok({{"message", "Dépense enregistrée"}})));
    std::optional<bool> closed;
    AccountingMeta meta;
    // With no default set and a single currency listed, the form is expected to send its id, 3.
    meta.currencies = {QJsonObject{{"id", 3}, {"code", "EUR"}, {"symbol", "€"}}};
    ExpenseFormSheet::open(nav.get(), meta, std::nullopt, [&](std::optional<bool> r) { closed = r; });
    ASSERT_NE(form(), nullptr);
    // The amounts typed in turn reach different checks. "1.234,56" has two separators and cannot
    // be read, which marks the field. "0" can be read but is refused by the form as a whole. "4a"
    // is cut to "4" while typing. "12,5" goes out as 12.5.
    type("expenseForm_amount", "1.234,56");
    click("expenseFormSubmit");
    settle();
    EXPECT_TRUE(find("expenseForm_amountError")->isVisible()) << "1.234,56 reads as no amount";
    type("expenseForm_amount", "0");
    click("expenseFormSubmit");
    settle();
    EXPECT_EQ(form()->errorText(), "Montant et date requis");
    type("expenseForm_amount", "4a");
    EXPECT_EQ(find<QLineEdit>("expenseForm_amount")->text(), "4") << "letters do not go in";
    type("expenseForm_amount", "12,5");
    shoot(top(), "expense_form");
    click("expenseFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.has_value(); }, 8000));
    EXPECT_EQ(requestsWith("POST", kExpensesPath).first().json(),
              (QJsonObject{{"category", "Repas & restauration"}, {"amount", 12.5}, {"expense_date", QDate::currentDate().toString(Qt::ISODate)},
                           {"description", ""}, {"receipt_url", ""}, {"currency_id", 3}}))
        << "the one listed currency, and no action key";

    // The list: deleting asks first; "Annuler" sends nothing.
    backend.on("GET", kExpensesPath, [](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{{"success", true},
                                              {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"id", 5}, {"category", "Assurance"}, {"amount", 320},
                                                                                                   {"expense_date", "2024-03-05 10:00:00"}},
                                                                                       QJsonObject{{"category", "Sans id"}, {"amount", 1}}}},
                                                                   {"stats", QJsonObject{{"total_count", 2}, {"month_total", 321},
                                                                                         {"by_category", QJsonArray{QJsonObject{{"category", "Assurance"}, {"total", 320}}}}}},
                                                                   {"categories", QJsonArray{"Assurance", "Électricité & eau"}}}}});
    });
    backend.on("DELETE", kExpensesPath, FakeResponse::json(ok({{"message", "Dépense supprimée"}})));
    auto* list = openList("expenses");
    ASSERT_NE(list, nullptr);
    QStringList chips;
    // The chip shows a shortened label, "Électricité" for the category "Électricité & eau".
    for (auto* c : find("expensesCategoryChips")->findChildren<KitChip*>()) chips << c->labelText();
    EXPECT_TRUE(chips.contains("Électricité")) << chips.join(", ").toStdString();
    shoot(list, "expenses");
    auto* view = list->view();
    // The delete action has no widget to look up, so its place is worked out from the row's
    // rectangle and its card. Both clicks below use the same values, which holds because the
    // cancelled attempt leaves the list as it was.
    const QRect row = view->visualRect(view->model()->index(0, 0));
    const RowCard card = view->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_TRUE(card.subtitle.contains("05/03/2024"));
    EXPECT_TRUE(view->model()->index(1, 0).data(RecordListModelBase::CardRole).value<RowCard>().actions.isEmpty())
        << "a row without an id offers no delete";
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CardDelegate::actionRect(row, card, 0).center());
    settle();
    ASSERT_NE(top(), nullptr);
    // Closing the dialog without a value stands for a refusal, and no DELETE may follow.
    top()->closeWithoutValue();
    settle();
    EXPECT_TRUE(requestsWith("DELETE", kExpensesPath).isEmpty());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CardDelegate::actionRect(row, card, 0).center());
    ASSERT_TRUE(confirmDialog());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("DELETE", kExpensesPath).isEmpty(); }, 8000));
    // The id travels in the query string; it is that of the first row.
    EXPECT_EQ(requestsWith("DELETE", kExpensesPath).first().queryValue("id"), "5");
    // The text shown is the message of the DELETE answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Dépense supprimée"; }, 8000));
}

// A date at the start of the text is shown as day/month/year, whether a blank, a T or nothing
// follows it. Text that is no such date is shown unchanged, and null or empty gives the dash.
TEST(AccountingDates, DetailAndExpenseDatesReadIsoOrStayAsTheyAre) {
    struct Case {
        QJsonValue value;
        const char* shown;
    };
    const QList<Case> cases{{"2024-03-05", "05/03/2024"}, {"2024-03-05 10:00:00", "05/03/2024"}, {"2024-03-05T10:00:00", "05/03/2024"},
                            {"5 mars", "5 mars"}, {QJsonValue(), "—"}, {"", "—"}};
    for (const Case& c : cases) EXPECT_EQ(JournalDetailScreen::dateText(c.value), c.shown) << c.shown;
    EXPECT_EQ(ExpensesScreen::formatDate(QJsonValue("2024-03-05 10:00:00")), "05/03/2024");
    EXPECT_EQ(ExpensesScreen::formatDate(QJsonValue()), "—");
    EXPECT_EQ(ExpensesScreen::chipLabel(QStringLiteral("Repas & restauration")), "Repas");
    EXPECT_EQ(JournalDetailScreen::statusColor(QJsonValue("draft")), 0xFF64748Bu);
    // A missing status has a colour of its own and is not treated as a draft.
    EXPECT_EQ(JournalDetailScreen::statusColor(QJsonValue()), 0xFF94A3B8u);
}

// In an English interface the stored categories read as they are, on the chips
// (their first word) and in the month's breakdown; the cards stand in one to three
// columns by width, the breakdown side by side from 640 px, and a description has
// its own line above the date.
TEST_F(AccountingScreensTest, ExpensesShowTheStoredCategoriesAndLayTheirCardsByWidth) {
    LocaleController::instance().setFromApiCode("en_US", false);
    QJsonArray items;
    // The amounts run from 10 to 70 and add up to the 280 given as month_total below. Only the
    // first item has a description, so the others have no such line to show.
    for (int i = 1; i <= 7; ++i)
        items.append(QJsonObject{{"id", i}, {"category", "Repas & restauration"}, {"amount", 10 * i}, {"expense_date", "2024-03-05"},
                                 {"description", i == 1 ? "Déjeuner client" : ""}, {"shop_name", "Gare"}});
    QJsonArray byCategory;
    // Five categories are sent, one more than the breakdown shows, so the cut at four can be seen.
    for (const char* c : {"Repas & restauration", "Électricité & eau", "Loyer", "Transport", "Assurance"})
        byCategory.append(QJsonObject{{"category", c}, {"total", 12}});
    // The handler refers to items and byCategory, so both must stay declared in the test body for
    // as long as the list may ask for its data.
    backend.on("GET", kExpensesPath, [&](const RecordedRequest&) {
        return FakeResponse::json(QJsonObject{
            {"success", true},
            {"data", QJsonObject{{"items", items},
                                 {"stats", QJsonObject{{"total_count", 7}, {"month_total", 280}, {"by_category", byCategory}}},
                                 {"categories", QJsonArray{"Repas & restauration", "Électricité & eau", "Loyer", "Transport", "Assurance", "Divers", "Banque"}}}}});
    });
    auto* list = openList("expenses");
    ASSERT_NE(list, nullptr);
    QStringList chips;
    for (auto* c : find("expensesCategoryChips")->findChildren<KitChip*>()) chips << c->labelText();
    // Seven categories are sent, but after "All" only the first six get a chip, so "Banque" is
    // left out.
    EXPECT_EQ(chips, (QStringList{"All", "Repas", "Électricité", "Loyer", "Transport", "Assurance", "Divers"}));
    QStringList breakdown;
    // The loop looks for a fifth row on purpose: if one were built, the count would go past the 8
    // texts expected from four rows of two.
    for (int i = 0; i < 5; ++i)
        if (auto* row = find(QStringLiteral("expensesBreakdownRow%1").arg(i)))
            for (auto* t : row->findChildren<CorvantaText*>()) breakdown << t->text();
    ASSERT_EQ(breakdown.size(), 8) << "the first four categories, each with its total";
    EXPECT_EQ(breakdown.at(0), "Repas & restauration");
    EXPECT_EQ(breakdown.at(2), "Électricité & eau");
    const RowCard first = list->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_EQ(first.title, "Repas & restauration");
    // The description comes first, then a line break, then the date and the shop. Without a
    // description the first line would have to go.
    EXPECT_EQ(first.subtitle, "Déjeuner client\n05/03/2024 • Gare");
    struct Step {
        QSize size;
        int columns;
        bool breakdownSideBySide;
    };
    // The widths fall on both sides of each change: three columns at 1280, two at 1000, one at
    // 800. The breakdown is still side by side at 800 and stacked at 600, so its change does not
    // coincide with that of the cards.
    for (const Step& s : {Step{QSize(1280, 720), 3, true}, Step{QSize(1000, 720), 2, true}, Step{QSize(800, 600), 1, true}, Step{QSize(600, 700), 1, false}}) {
        SCOPED_TRACE(s.size.width());
        nav->resize(s.size);
        settle();
        // The column count may settle only after the resize has been processed, so this retries
        // until it matches or times out.
        QTRY_COMPARE(list->view()->columns(), s.columns);
        // A change of width may leave several widgets of the same name in the tree, so the visible
        // one is taken and not simply the first.
        const auto shown = [&](const char* name) -> QWidget* {
            for (QWidget* w : find("expensesBreakdown")->findChildren<QWidget*>(QString::fromLatin1(name)))
                if (w->isVisible()) return w;
            return nullptr;
        };
        QWidget* a = shown("expensesBreakdownRow0");
        QWidget* b = shown("expensesBreakdownRow1");
        ASSERT_TRUE(a && b);
        // Two rows are side by side when their tops have the same height on screen. Global
        // positions are used because the rows need not share a parent.
        QTRY_COMPARE(a->mapToGlobal(QPoint()).y() == b->mapToGlobal(QPoint()).y(), s.breakdownSideBySide);
        int titles = 0;
        for (auto* t : find("expensesBreakdown")->findChildren<CorvantaText*>())
            titles += t->isVisible() && t->text() == u"Monthly breakdown";
        EXPECT_EQ(titles, 1) << "the breakdown once, however often the width rebuilt it";
        saveScreenshot(nav.get(), QStringLiteral("expenses_english_%1x%2").arg(s.size.width()).arg(s.size.height()));
    }
    LocaleController::instance().setFromApiCode("fr_FR", false);
}
