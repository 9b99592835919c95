/*
 * Tests the subscription part of billing at two levels. The plain tests pass small JSON rows to
 * static functions and compare the texts, tones and request fields they return. The widget tests
 * register canned answers for a path in `backend`, show a real screen or sheet, press widgets
 * found by object name, and then check the recorded queries and bodies. An answer has to be
 * registered before the action that asks for it, and loading has to end before a result is read,
 * so most steps are followed by a timed wait.
 */
#include "services/values/money.h"
#include "app/kit/chip.h"
#include "app/kit/form_sheet.h"
#include "superadmin_billing/billing_test_support.h"
#include "superadmin/pages/billing/create_subscription_sheet.h"
#include "superadmin/pages/billing/platform_subscriptions_screen.h"
#include "app/widgets/corvanta_box.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QLabel>
#include <QLineEdit>

namespace {

// List reads, the detail read, creation, update and cancellation share this path. They differ by
// method, by an `id` in the query or by `action` in the body, so a count of requests to it mixes
// GET and POST.
const QString kSubsPath = QStringLiteral("/api/platform-subscriptions.php");

// The status decides first: 3 days give "3 j" on an active row but nothing on a past_due one.
// Among the running rows 3 days are shown as danger and 12 as neutral, and a negative count such
// as -2 becomes "Expiré" instead of a number.
TEST(SubscriptionRows, DaysLeftOnlyForRunningRows) {
    // An empty `text` means that no value at all is expected; the tone of such a case is then not
    // compared.
    struct Case { const char* status; QJsonValue days; std::optional<QString> text; Tone tone; };
    for (const Case& c : {Case{"active", 3, "3 j", Tone::danger}, Case{"trialing", 12, "12 j", Tone::neutral},
                          Case{"active", -2, "Expiré", Tone::danger}, Case{"past_due", 3, std::nullopt, Tone::neutral},
                          Case{"active", QJsonValue(), std::nullopt, Tone::neutral}}) {
        QJsonObject row{{"status", c.status}};
        // A default QJsonValue is null, not undefined, so the last case puts an explicit null
        // under the key instead of leaving the key out.
        if (!c.days.isUndefined()) row.insert("days_until_end", c.days);
        const auto d = billingDaysLeft(row);
        // Stops the test on a mismatch, which is what makes `*c.text` valid below: once `d` holds
        // a value, the expected text does too.
        ASSERT_EQ(d.has_value(), c.text.has_value()) << c.status;
        if (d) {
            EXPECT_EQ(d->text, *c.text);
            EXPECT_EQ(d->tone, c.tone);
        }
    }
}

TEST(SubscriptionEdit, AmountIsReadWithACommaAndAnUnreadableOneIsRefused) {
    // The result is a variant: the fields to send, or an error text. std::get throws when the
    // other alternative is held, so asking for the object also checks that the input was accepted.
    // "12,5" becomes the number 12.5, and the chosen day is extended to its last second, 23:59:59.
    const auto typed = EditSubscriptionSheet::fieldsFor("active", "monthly", "12,5", "2025-12-31");
    EXPECT_EQ(std::get<QJsonObject>(typed), (QJsonObject{{"status", "active"}, {"billing_cycle", "monthly"}, {"amount", 12.5},
                                                         {"ends_at", "2025-12-31 23:59:59"}}));
    // The two empty inputs are treated differently: an empty amount is sent as an explicit null,
    // while an empty end date leaves its key out of the fields.
    const auto empty = std::get<QJsonObject>(EditSubscriptionSheet::fieldsFor("trialing", "yearly", "", ""));
    EXPECT_TRUE(empty.value("amount").isNull());
    EXPECT_FALSE(empty.contains("ends_at"));
    EXPECT_EQ(std::get<QString>(EditSubscriptionSheet::fieldsFor("active", "monthly", "douze", "")), "Montant invalide");
}

TEST(SubscriptionCreate, FieldsLeaveAnUnreadableAmountToThePlanAndSuccessNamesTheAddress) {
    // The comma is read as in the edit form, but the result is a plain object: creation has no
    // error alternative here, and the next check shows what happens to a bad amount instead.
    EXPECT_EQ(CreateSubscriptionSheet::fieldsFor(9, 2, "active", "yearly", false, "12,5"),
              (QJsonObject{{"enterprise_id", 9}, {"plan_id", 2}, {"status", "active"}, {"billing_cycle", "yearly"},
                           {"notify_owner", false}, {"amount", 12.5}}));
    EXPECT_FALSE(CreateSubscriptionSheet::fieldsFor(9, 2, "active", "monthly", true, "abc").contains("amount"));
    // The price is looked up for the cycle asked. A plan with only a monthly price gives no value
    // for "yearly", neither 0 nor the monthly 29, so a caller can tell a missing price from a free
    // plan.
    EXPECT_FALSE(CreateSubscriptionSheet::planPrice(QJsonObject{{"price_monthly", 29}}, "yearly").has_value());
    EXPECT_EQ(CreateSubscriptionSheet::planPrice(QJsonObject{{"price_monthly", 29}}, "monthly"), 29.0);
    // With the e-mail sent, the text is built from `email_to` on a second line, without any
    // message in the answer. With `email_sent` false the address is ignored although it is
    // present, and the answer's own message is used.
    ApiActionResult r;
    r.success = true;
    r.data = QJsonObject{{"email_sent", true}, {"email_to", "a@b.test"}};
    EXPECT_EQ(CreateSubscriptionSheet::successText(r), "Abonnement créé\nEmail envoyé à a@b.test");
    r.data = QJsonObject{{"email_sent", false}, {"email_to", "a@b.test"}};
    r.message = "Créé";
    EXPECT_EQ(CreateSubscriptionSheet::successText(r), "Créé");
}

class SubscriptionsWidgets : public BillingWidgets {
protected:
    // A list answer with one row, two figures and the filter choices. The second plan has no id on
    // purpose: tests below check that neither the plan menu nor the creation sheet offers it.
    // There is no "cycles" filter either; the test that needs one adds it to its own copy.
    static QJsonObject listData() {
        return page(QJsonArray{QJsonObject{{"id", 5}, {"enterprise_name", "Acme"}, {"enterprise_id", 9}, {"status", "active"},
                                           {"billing_cycle", "monthly"}, {"amount", 49}, {"ends_at", "2025-06-30 23:59:59"},
                                           {"is_expired", true}, {"is_expiring_soon", true}}},
                    QJsonObject{{"active", 4}, {"mrr_estimate", 1530.5}},
                    QJsonObject{{"statuses", QJsonArray{QJsonObject{{"value", "active"}, {"label", "Actif"}}}},
                                {"plans", QJsonArray{QJsonObject{{"id", 2}, {"name", "Business"}, {"price_monthly", 49}},
                                                     QJsonObject{{"name", "sans id"}}}}});
    }
};

TEST(SubscriptionCards, FiguresAndTheRowsLinesBorderAndDays) {
    // Without statistics the tiles still exist and read "0". The estimate is the exception: its
    // tile is added at the end only when the value is present, which takes the count from five to
    // six.
    const QList<ListKpi> none = PlatformSubscriptionsScreen::figures({});
    ASSERT_EQ(none.size(), 5); // no MRR figure without an estimate
    for (const ListKpi& k : none) EXPECT_EQ(k.value, "0");
    const QList<ListKpi> some = PlatformSubscriptionsScreen::figures(QJsonObject{{"active", 4}, {"mrr_estimate", 1530.5}});
    ASSERT_EQ(some.size(), 6);
    EXPECT_EQ(some.first().value, "4");
    EXPECT_EQ(some.last().value, Money::text(1530.5, Money::Style::whole));
    // `border` and `pills` are the expected edge tone and number of pills; the rows differ in just
    // the keys that drive them.
    struct Case {
        QJsonObject row;
        QString subtitle, trailing;
        Tone border;
        int pills;
    };
    // Expired wins over expiring soon: the first row has both flags and gets a danger border, the
    // second has only the latter and gets a warning. The second also has 3 days left, but being
    // past_due it shows no pill. Missing parts become "—" in the subtitle, while a missing amount
    // leaves the trailing text empty. An amount keeps only the decimals it has (49, 12.5), and "€"
    // stands in when the row brings no currency symbol.
    const Case cases[] = {
        {QJsonObject{{"enterprise_name", "Acme"}, {"status", "active"}, {"amount", 49}, {"ends_at", "2025-06-30 23:59:59"},
                     {"is_expired", true}, {"is_expiring_soon", true}, {"days_until_end", 3}},
         "— · Fin 30/06/2025", "49 €", Tone::danger, 1},
        {QJsonObject{{"enterprise_name", "Bijoux"}, {"plan_name", "Pro"}, {"status", "past_due"}, {"is_expiring_soon", true},
                     {"days_until_end", 3}, {"currency_symbol", "XAF"}, {"amount", 12.5}},
         "Pro · Fin —", "12.5 XAF", Tone::warning, 0},
        {QJsonObject{{"enterprise_name", "Cara"}}, "— · Fin —", "", Tone::neutral, 0},
        {QJsonObject{{"enterprise_name", "Dune"}, {"billing_cycle", "yearly"}, {"billing_cycle_label", "Annuel"}}, "— · Fin —", "", Tone::neutral, 1},
    };
    for (const Case& c : cases) {
        const RowCard card = PlatformSubscriptionsScreen::card(c.row);
        EXPECT_EQ(card.subtitle, c.subtitle) << card.title.toStdString();
        EXPECT_EQ(card.trailing, c.trailing) << card.title.toStdString();
        EXPECT_EQ(card.borderTone, c.border) << card.title.toStdString();
        EXPECT_EQ(card.pills.size(), c.pills) << card.title.toStdString();
        for (const Status& pill : card.pills) EXPECT_FALSE(pill.label.isEmpty()) << card.title.toStdString() << ": no blank pill";
    }
}

// Follows one screen through a chain of filter changes and reads each state from the query of the
// last request, so a filter that is highlighted but not sent, or sent but no longer chosen, is
// noticed.
TEST_F(SubscriptionsWidgets, ExpiringTileTogglesTheFlagAndClearsTheStatus) {
    backend.on("GET", kSubsPath, ok(listData()));
    PlatformSubscriptionsScreen screen;
    screen.resize(1280, 720);
    screen.show();
    ListScreenBase* list = screen.list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    // Finds the widget by name at each press instead of keeping a pointer, because a reload can
    // rebuild the chips. It then waits for loading to end, so the caller can read the query at
    // once.
    auto tap = [&](const char* name) {
        QWidget* w = screen.findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        if (w) QTest::mouseClick(w, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    };
    struct Step { const char* widget; const char* query; };
    // The steps form one sequence, each starting from the state the previous one left, so their
    // order matters. Status and flag replace each other in the query. Pressing the active tile
    // twice removes the status, while pressing the active chip twice keeps it.
    for (const Step& s : {Step{"subscriptionsTile_active", "page=1&per_page=20&status=active"},
                          Step{"subscriptionsTile_expiring", "page=1&per_page=20&flag=expiring"},
                          Step{"subscriptionsTile_active", "page=1&per_page=20&status=active"}, // the flag goes
                          Step{"subscriptionsTile_active", "page=1&per_page=20"},               // a toggle
                          Step{"subscriptionsTile_expiring", "page=1&per_page=20&flag=expiring"},
                          Step{"subscriptionsStatus_active", "page=1&per_page=20&status=active"}, // a status chip clears the flag
                          Step{"subscriptionsStatus_active", "page=1&per_page=20&status=active"}}) { // and chosen again keeps it
        tap(s.widget);
        EXPECT_EQ(lastQueryOf(kSubsPath), s.query) << s.widget;
    }
    // The chain ends with status "active" and no flag, which is why the plan queries further down
    // still carry `status=active`.
    EXPECT_EQ(screen.statusFilter(), "active");
    EXPECT_TRUE(screen.flagFilter().isEmpty());
    // One plan chip, its menu "Tous plans" and the plans with an id; choosing
    // one asks for it and the chip reads its name.
    EXPECT_FALSE(screen.findChild<QWidget*>("subscriptionsChip_plan_id_2")) << "the plans are the menu's, not chips";
    auto* planChip = screen.findChild<KitChip*>("subscriptionsChip_plan_id_menu");
    ASSERT_NE(planChip, nullptr);
    EXPECT_EQ(planChip->labelText(), "Plan");
    // Opens the chip's menu, compares its complete entries and triggers one action. `planChip` is
    // captured by reference, so the caller has to point it at the current chip before each call.
    const auto choosePlan = [&](const char* action) {
        QTest::mouseClick(planChip, Qt::LeftButton);
        auto* menu = planChip->findChild<QMenu*>("subscriptionsMenu_plan_id");
        ASSERT_NE(menu, nullptr);
        QStringList texts;
        for (QAction* a : menu->actions()) texts << a->text();
        // The exact comparison also shows that the plan without an id is missing from the menu.
        EXPECT_EQ(texts, (QStringList{"Tous plans", "Business"}));
        auto* a = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(a, nullptr) << action;
        a->trigger();
        menu->close();
        // Runs the deleteLater() calls queued so far, so that an object already given up is not
        // found again under its name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    };
    choosePlan("subscriptionsMenu_plan_id_2");
    EXPECT_EQ(lastQueryOf(kSubsPath), "page=1&per_page=20&status=active&plan_id=2");
    // The chip row is rebuilt by the reload that the choice caused, so the earlier pointer must
    // not be used any more.
    planChip = screen.findChild<KitChip*>("subscriptionsChip_plan_id_menu");
    ASSERT_NE(planChip, nullptr);
    EXPECT_EQ(planChip->labelText(), "Business");
    // The wider label takes effect only once the layout has run, hence a retry instead of a single
    // check.
    QTRY_VERIFY(planChip->width() >= planChip->sizeHint().width()); // the name whole, not cut
    saveScreenshot(&screen, "billing_subscriptions_plan_chosen_1280");
    choosePlan("subscriptionsMenu_plan_id_all");
    EXPECT_EQ(lastQueryOf(kSubsPath), "page=1&per_page=20&status=active");
    planChip = screen.findChild<KitChip*>("subscriptionsChip_plan_id_menu");
    ASSERT_NE(planChip, nullptr);
    EXPECT_EQ(planChip->labelText(), "Plan");
    // The setter leads to the same query as the menu entry, and 0 takes the plan out again:
    // `plan_id` disappears instead of being sent as 0.
    screen.setPlanFilter(2);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kSubsPath), "page=1&per_page=20&status=active&plan_id=2");
    screen.setPlanFilter(0);
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    EXPECT_EQ(lastQueryOf(kSubsPath), "page=1&per_page=20&status=active");
    saveScreenshot(&screen, "billing_subscriptions_list_1280");
}

// The cycle row is the answer's cycles, its own "all" entry first: the screen
// adds no "Tous" of its own; the plan chip ends the row.
TEST_F(SubscriptionsWidgets, TheCycleRowIsTheAnswersCyclesWithNoAllChipOfItsOwn) {
    // toObject() returns a copy, so the changed filters have to be inserted back into `data`;
    // without that the answer would still have no cycles.
    QJsonObject data = listData();
    QJsonObject filters = data.value("filters").toObject();
    filters.insert("cycles", QJsonArray{QJsonObject{{"value", ""}, {"label", "Tous cycles"}}, QJsonObject{{"value", "monthly"}, {"label", "Mensuel"}},
                                        QJsonObject{{"value", "yearly"}, {"label", "Annuel"}}});
    data.insert("filters", filters);
    backend.on("GET", kSubsPath, ok(data));
    PlatformSubscriptionsScreen screen;
    screen.resize(1280, 720);
    screen.show();
    ListScreenBase* list = screen.list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    QWidget* row = screen.findChild<QWidget*>("subscriptionsChips_billing_cycle");
    ASSERT_NE(row, nullptr);
    QStringList labels;
    for (KitChip* chip : row->findChildren<KitChip*>()) labels << chip->labelText();
    // Compares order as well as content: a second "all" entry or a plan chip placed before the
    // cycles would both fail here.
    EXPECT_EQ(labels, (QStringList{"Tous cycles", "Mensuel", "Annuel", "Plan"}));
    // The entry with the empty value gets the name suffix "all", and it starts selected because no
    // cycle has been chosen yet.
    auto* all = screen.findChild<KitChip*>("subscriptionsChip_all");
    ASSERT_NE(all, nullptr);
    EXPECT_TRUE(all->isSelected());
    // "yearly" adds `billing_cycle` to the query; the entry with the empty value removes the key
    // instead of sending it empty. The second press starts from the state left by the first.
    for (const auto& [chip, query] : {std::pair{"subscriptionsChip_yearly", "page=1&per_page=20&billing_cycle=yearly"},
                                      std::pair{"subscriptionsChip_all", "page=1&per_page=20"}}) {
        QWidget* w = screen.findChild<QWidget*>(QString::fromLatin1(chip));
        ASSERT_NE(w, nullptr) << chip;
        QTest::mouseClick(w, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
        EXPECT_EQ(lastQueryOf(kSubsPath), query) << chip;
    }
    // The row is built anew with each first page: the plan chip ends it, on screen.
    QTRY_VERIFY(screen.findChild<KitChip*>("subscriptionsChip_plan_id_menu") &&
                screen.findChild<KitChip*>("subscriptionsChip_plan_id_menu")->isVisible());
    saveScreenshot(&screen, "billing_subscriptions_cycles_1280");
    screen.resize(800, 600);
    saveScreenshot(&screen, "billing_subscriptions_cycles_800");
}

// The first load succeeds and a later one fails, so there are old figures to keep. The answers are
// swapped between the steps: good, then a 500, then good again before the retry.
TEST_F(SubscriptionsWidgets, AFailedReloadKeepsTheFiguresAndSaysSoAndRetryReloads) {
    backend.on("GET", kSubsPath, ok(listData()));
    PlatformSubscriptionsScreen screen;
    screen.show();
    ListScreenBase* list = screen.list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    // Replaces the answer for the requests that follow; the list already loaded is untouched until
    // reload() asks again.
    backend.on("GET", kSubsPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}, {"debug_message", "db"}}, 500));
    list->reload();
    QTRY_VERIFY_WITH_TIMEOUT(screen.findChild<QWidget*>("subscriptionsReloadRetry") &&
                                 screen.findChild<QWidget*>("subscriptionsReloadRetry")->isVisible(), 5000);
    // The text is the error followed by the debug message in parentheses.
    EXPECT_EQ(screen.findChild<CorvantaText*>("subscriptionsReloadErrorText")->text(), "Panne (db)");
    QStringList figures;
    // Gathers the texts inside the figures' container; the "4" can only come from the `active`
    // count of the first, successful answer.
    for (CorvantaText* t : screen.findChild<QWidget*>("subscriptionsKpis")->findChildren<CorvantaText*>()) figures << t->text();
    EXPECT_TRUE(figures.contains("4")) << figures.join(", ").toStdString();
    backend.on("GET", kSubsPath, ok(listData()));
    // Taken after the failed reload, so the comparison below counts the request of the retry
    // button alone.
    const int before = backend.countOf(kSubsPath);
    QTest::mouseClick(screen.findChild<QWidget*>("subscriptionsReloadRetry"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf(kSubsPath), before + 1, 5000);
    // The retry button stays findable after a good answer and is only hidden, so its visibility is
    // checked and not its existence.
    QTRY_VERIFY_WITH_TIMEOUT(!screen.findChild<QWidget*>("subscriptionsReloadRetry")->isVisible(), 5000);
    EXPECT_EQ(list->rowCount(), 1);
}

// Sets up a race: page 2 is asked for and held back 300 ms, and meanwhile the list is reloaded.
// Page 2 carries a single row with id 99, so accepting it late would make 21 rows instead of 20.
TEST_F(SubscriptionsWidgets, TheNextPageIsAskedOnceAndAPageOfAReloadedListIsDropped) {
    QJsonArray many;
    for (int i = 1; i <= 20; ++i) many.append(QJsonObject{{"id", i}, {"enterprise_name", QStringLiteral("E%1").arg(i)}});
    // The handler captures `many` by reference, so the array has to outlive the screen's requests.
    // Only page 2 is delayed; the new first page therefore arrives before it.
    backend.on("GET", kSubsPath, [&](const RecordedRequest& r) {
        FakeResponse answer = ok(page(r.queryValue("page") == "2" ? QJsonArray{QJsonObject{{"id", 99}}} : many, {}, {}, 3));
        if (r.queryValue("page") == "2") answer.after(300);
        return answer;
    });
    PlatformSubscriptionsScreen screen;
    screen.resize(800, 600);
    screen.show();
    ListScreenBase* list = screen.list();
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    auto* bar = list->view()->verticalScrollBar();
    // The scroll range grows only after layout. Scrolling earlier would act on a range that is
    // still too short and would not bring the view to the real end.
    QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 500, 5000); // the 20 cards laid out
    bar->setValue(bar->maximum());
    bar->setValue(bar->maximum() - 1); // still near the end while page 2 runs: no second request
    // Counts requests as recorded, not answers taken over, so a page whose answer is later dropped
    // still counts. Each comparison adds 1 or 0.
    const auto pageTwos = [&] {
        int n = 0;
        for (const auto& r : backend.requestsTo(kSubsPath)) n += r.queryValue("page") == "2";
        return n;
    };
    // Makes sure page 2 is really under way before the reload; otherwise there would be no late
    // answer to drop.
    QTRY_COMPARE_WITH_TIMEOUT(pageTwos(), 1, 5000);
    list->view()->scrollToTop(); // so that the new first page asks for no further one
    list->reload();              // a new first page while page 2 is on its way
    QTRY_VERIFY_WITH_TIMEOUT(!list->controller()->isLoading(), 5000);
    QTest::qWait(500); // past the delayed page 2: nothing signals an answer that is dropped
    EXPECT_EQ(list->rowCount(), 20);
    EXPECT_EQ(pageTwos(), 1);
}

// Walks through creation from the button to the reload: the enterprises are read first, then the
// sheet opens, is refused while empty, is filled and is saved once.
TEST_F(SubscriptionsWidgets, ASubscriptionIsCreatedFromTheScreenAndTheListReloads) {
    backend.on("GET", kSubsPath, ok(listData()));
    backend.on("GET", "/api/platform-enterprises.php",
               ok(page(QJsonArray{QJsonObject{{"id", 9}, {"name", "Acme"}, {"email", "owner@acme.test"}}})));
    backend.on("POST", kSubsPath, FakeResponse::json(QJsonObject{{"success", true}, {"id", 41}, {"email_sent", true},
                                                                 {"email_to", "owner@acme.test"}}));
    PlatformSubscriptionsScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.list()->controller()->isLoading(), 5000);
    screen.openCreate();
    screen.openCreate(); // pressed again while the enterprises are read: no second read, no second sheet
    QTRY_VERIFY_WITH_TIMEOUT(FormSheet::of(billingTopRoute(&screen)), 5000);
    EXPECT_EQ(lastQueryOf("/api/platform-enterprises.php"), "page=1&per_page=50");
    EXPECT_EQ(backend.countOf("/api/platform-enterprises.php"), 1);
    // Gives a second sheet the chance to appear if one had been queued, so that the count of one
    // on the next line means something.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(CorvantaModalRoute::openRoutes(screen.window()).size(), 1);
    FormSheet* sheet = FormSheet::of(billingTopRoute(&screen));
    EXPECT_EQ(sheet->objectName(), "createSubscription");
    EXPECT_FALSE(sheet->findChild<QWidget*>("createSubscriptionPlan_0")); // the plan without an id is not offered
    // The one request counted next is the list read from the start of the test, so a refused form
    // leaves the count at 1. The error is shown at the plan field.
    sheet->submit();
    EXPECT_EQ(backend.countOf(kSubsPath), 1); // nothing chosen: nothing posted
    EXPECT_TRUE(sheet->findChild<QWidget*>("createSubscription_plan_idError")->isVisible());
    // The enterprise chosen in its drop-down, then a plan tile pressed.
    sheet->setValue("enterprise_id", 9);
    // The value is set from code, so the test reports the change itself; the notice with the
    // enterprise's address is read after that.
    sheet->fieldChanged("enterprise_id");
    EXPECT_EQ(sheet->findChild<QLabel*>("createSubscription_notice")->text(), "Notification : owner@acme.test");
    // Pressing the tile chooses the plan and also fills in its price for the current cycle: the
    // monthly 49 is written as "49.00".
    sheet->findChild<QPushButton*>("createSubscriptionPlan_2")->click();
    EXPECT_EQ(sheet->value("amount").toString(), "49.00");
    EXPECT_TRUE(sheet->findChild<QLabel*>("createSubscription_summary")->isVisible());
    sheet->setValue("billing_cycle", "yearly"); // the plan has no yearly price: the monthly one must not stay
    sheet->fieldChanged("billing_cycle");
    // An empty amount field is what keeps `amount` out of the posted body further down, so no
    // monthly price goes out with a yearly cycle.
    EXPECT_EQ(sheet->value("amount").toString(), "");
    // Taken just before saving. One creation plus one list reload gives `before + 2`; a second
    // creation caused by the double press would give one more.
    const int before = backend.countOf(kSubsPath);
    sheet->findChild<QPushButton*>("createSubscriptionSubmit")->click();
    sheet->findChild<QPushButton*>("createSubscriptionSubmit")->click(); // a second press while saving sends nothing
    QTRY_VERIFY_WITH_TIMEOUT(!FormSheet::of(billingTopRoute(&screen)), 5000);
    // The status and the notification were never touched, so "active" and true are the sheet's
    // starting values.
    EXPECT_EQ(lastBodyOf(kSubsPath), (QJsonObject{{"action", "create"}, {"enterprise_id", 9}, {"plan_id", 2}, {"status", "active"},
                                                  {"billing_cycle", "yearly"}, {"notify_owner", true}}));
    QTRY_COMPARE_WITH_TIMEOUT(backend.countOf(kSubsPath), before + 2, 5000); // the creation, then the reload
}

TEST_F(SubscriptionsWidgets, CancelIsAskedFirstThenPostedAndTheSheetOffersReactivate) {
    // Both handlers capture this object by reference: the POST changes its status and a later
    // detail read returns it changed, so the backend behaves as if it had stored the cancellation.
    QJsonObject sub{{"id", 5}, {"enterprise_name", "Acme"}, {"status", "active"}};
    backend.on("GET", kSubsPath, [&](const RecordedRequest& r) {
        // A request with an id is the detail read and gets the record with its history; the others
        // get the list.
        if (r.queryValue("id") == "5") return ok(QJsonObject{{"subscription", sub}, {"history", QJsonArray{}}});
        return ok(listData());
    });
    backend.on("POST", kSubsPath, [&](const RecordedRequest&) {
        sub.insert("status", "cancelled");
        return FakeResponse::json(QJsonObject{{"success", true}, {"message", "Abonnement annulé"}});
    });
    PlatformSubscriptionsScreen screen;
    screen.resize(1280, 720);
    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(!screen.list()->controller()->isLoading(), 5000);
    // Opens the sheet from the loaded list row, as the row model gives it; the buttons are waited
    // for separately because they depend on what the sheet has read.
    screen.openDetail(screen.list()->model()->rowAt(0));
    QTRY_VERIFY_WITH_TIMEOUT(billingTopSheet<SubscriptionDetailSheet>(&screen), 5000);
    auto* sheet = billingTopSheet<SubscriptionDetailSheet>(&screen);
    QTRY_VERIFY_WITH_TIMEOUT(sheet->findChild<QPushButton*>("subscriptionCancel"), 5000);
    sheet->findChild<QPushButton*>("subscriptionCancel")->click();
    ASSERT_TRUE(billingPressDialog(&screen, "Non"));
    // An empty body means that no POST has gone out: answering "Non" leaves the subscription alone
    // and the cancel button usable for the next press.
    EXPECT_TRUE(lastBodyOf(kSubsPath).isEmpty());
    sheet->findChild<QPushButton*>("subscriptionCancel")->click();
    ASSERT_TRUE(billingPressDialog(&screen, "Oui"));
    QTRY_VERIFY_WITH_TIMEOUT(sheet->findChild<QPushButton*>("subscriptionReactivate"), 5000);
    EXPECT_EQ(lastBodyOf(kSubsPath), (QJsonObject{{"action", "cancel"}, {"id", 5}}));
}

// Opens the edit form on a bare widget, without a list, and tries a bad amount before a good one,
// so that one test covers refusal, correction and the final body.
TEST_F(SubscriptionsWidgets, AnEditRefusesAnUnreadableAmountUnderItsFieldAndPostsTheChoices) {
    backend.on("POST", kSubsPath, FakeResponse::json(QJsonObject{{"success", true}}));
    QWidget host;
    host.resize(1280, 720);
    host.show();
    // The outer optional says whether the sheet has closed, the inner one carries its result. With
    // a single optional, closing without a result would look the same as not having closed.
    std::optional<std::optional<bool>> closed;
    FormSheet::open(&host,
                    EditSubscriptionSheet::form(QJsonObject{{"id", 5}, {"status", "past_due"}, {"billing_cycle", "yearly"}, {"amount", 49},
                                                            {"ends_at", "2025-06-30 23:59:59"}}),
                    [&](std::optional<bool> r) { closed = r; });
    FormSheet* sheet = FormSheet::of(billingTopRoute(&host));
    ASSERT_TRUE(sheet);
    auto* amount = sheet->findChild<QLineEdit*>("subscriptionEditSheet_amount");
    // The stored number is shown without added decimals, "49", and the end date without its time;
    // the time comes back when the form is posted.
    EXPECT_EQ(amount->text(), "49");
    EXPECT_EQ(sheet->findChild<QLineEdit*>("subscriptionEditSheet_ends_at")->text(), "2025-06-30");
    // Selects the old text so that the typed keys replace it; otherwise "douze" would be added to
    // "49".
    amount->selectAll();
    QTest::keyClicks(amount, "douze");
    sheet->submit();
    EXPECT_TRUE(lastBodyOf(kSubsPath).isEmpty()); // the stored amount is not erased
    EXPECT_TRUE(sheet->findChild<QWidget*>("subscriptionEditSheet_amountError")->isVisible());
    amount->selectAll();
    QTest::keyClicks(amount, "59,5");
    sheet->findChild<QPushButton*>("subscriptionEditSheetSubmit")->click();
    QTRY_VERIFY_WITH_TIMEOUT(closed.has_value(), 5000);
    EXPECT_EQ(*closed, std::optional<bool>(true));
    // "59,5" is sent as 59.5, the untouched choices go out as they were loaded, and the day shown
    // gets its 23:59:59 back, so saving does not shift the end date.
    EXPECT_EQ(lastBodyOf(kSubsPath), (QJsonObject{{"action", "update"}, {"id", 5}, {"status", "past_due"}, {"billing_cycle", "yearly"},
                                                  {"amount", 59.5}, {"ends_at", "2025-06-30 23:59:59"}}));
}

// The sheet already holds the list row when its own read fails, so it keeps showing that row
// instead of an error.
TEST_F(SubscriptionsWidgets, AFailedReadOfTheDetailIsSilentAndShowsTheRow) {
    backend.on("GET", kSubsPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Panne"}}, 500));
    QWidget host;
    host.resize(800, 600);
    host.show();
    const QJsonObject row{{"id", 5}, {"enterprise_name", "Fleurs & Co"}, {"status", "cancelled"}, {"plan_name", "Pro"}};
    SubscriptionDetailSheet::open(&host, 5, row, [] {});
    auto* sheet = billingTopSheet<SubscriptionDetailSheet>(&host);
    ASSERT_TRUE(sheet);
    // The flag turns true after a failed read as well: it says that the attempt has ended, not
    // that a record arrived.
    QTRY_VERIFY_WITH_TIMEOUT(sheet->recordRead(), 5000);
    EXPECT_EQ(sheet->shown(), row);
    // The button follows from the row's "cancelled" status alone, since no record could be read.
    EXPECT_TRUE(sheet->findChild<QPushButton*>("subscriptionReactivate"));
    EXPECT_FALSE(sheet->findChild<QWidget*>("subscriptionDetailLoadError")->isVisible());
    saveScreenshot(&host, "billing_subscription_detail_800");
}

} // namespace
