// Goods receipts and put-away pages against the fake backend: what they
// count, what they send, and that a validation goes out once.
#include "logistics/logistics_fixture.h"

#include "app/pages/logistics/grn_screen.h"
#include "app/pages/logistics/logistics_routes.h"
#include "app/pages/logistics/putaway_screen.h"
#include "support/screenshot.h"

#include "app/widgets/corvanta_select_field.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {
// The handlers in SetUp and the request counts in the tests share these paths, so a path changed
// here moves both together.
const QString kGrnPath = QStringLiteral("/api/grn.php");
const QString kPurchasesPath = QStringLiteral("/api/purchases.php");
const QString kPutawayPath = QStringLiteral("/api/putaway.php");

// Fake server state for these pages. The handlers registered in SetUp read the members below when
// a request arrives, not when they are registered, so a test can assign detail or list before a
// screen loads and again between a write and the reload that follows it.
class GrnPutawayTest : public LogisticsFixture {
protected:
    void SetUp() override {
        LogisticsFixture::SetUp();
        // One path serves three reads, told apart by the query: purchase_order_id gives the lines
        // of an order to receive, id gives one receipt, and neither gives the list. The order is
        // tested first, so a request carrying both would get the order's lines.
        backend.on("GET", kGrnPath, [this](const RecordedRequest& r) {
            if (!r.queryValue("purchase_order_id").isEmpty()) return FakeResponse::json(answer(eligible));
            if (!r.queryValue("id").isEmpty()) return FakeResponse::json(answer(detail));
            return FakeResponse::json(answer({{"items", receipts}}));
        });
        // The answer and its delay are both read at request time, so a test sets writeAnswer or
        // writeDelay before it triggers the write.
        backend.on("POST", kGrnPath, [this](const RecordedRequest&) { return FakeResponse::json(writeAnswer).after(writeDelay); });
        // With an id the single list answers, without one the overview does. The members list and
        // lists differ by one letter and feed different screens.
        backend.on("GET", kPutawayPath, [this](const RecordedRequest& r) {
            if (!r.queryValue("id").isEmpty()) return FakeResponse::json(answer(list));
            return FakeResponse::json(answer({{"items", lists}}));
        });
        // This answer is fixed and changes no member: after a put-away action the reload shows the
        // same list as before unless the test assigns a new one.
        backend.on("POST", kPutawayPath, FakeResponse::json({{"success", true}, {"message", "OK"}}));
    }
    // Looks only inside the route on top and gives null when there is none or it holds no such
    // button, so tests can poll it to learn whether a confirmation is open.
    QPushButton* confirmButton() const {
        auto* route = top();
        return route ? route->findChild<QPushButton*>("confirmButton") : nullptr;
    }
    // Three shapes of receipt: complete text values, an order number sent as a JSON number, and
    // one with neither order nor status. The counters and the search test rely on these
    // differences.
    QJsonArray receipts{QJsonObject{{"id", 1}, {"grn_number", "GRN-1"}, {"order_number", "CF-9"}, {"supplier_name", "Clairval"},
                                    {"warehouse_name", "Réserve"}, {"status", "draft"}},
                        QJsonObject{{"id", 2}, {"grn_number", "GRN-2"}, {"order_number", 77}, {"status", "completed"}},
                        QJsonObject{{"id", 3}, {"grn_number", "GRN-3"}}};
    // The second line sends its id and quantity as strings on purpose; the creation request must
    // still carry them as the numbers 12 and 4.
    QJsonObject eligible{{"purchase_order", QJsonObject{{"order_number", "CF-9"}}},
                         {"items", QJsonArray{QJsonObject{{"purchase_order_item_id", 11}, {"product_name", "Riz"}, {"quantity_expected", 5}},
                                              QJsonObject{{"purchase_order_item_id", "12"}, {"product_name", "Miel"}, {"quantity_expected", "4"}}}},
                         {"warehouses", QJsonArray{QJsonObject{{"id", 4}, {"name", "Réserve Centre"}, {"code", "WH-01"}}}}};
    QJsonObject detail;
    QJsonObject writeAnswer{{"success", true}, {"message", "Réception validée"}, {"data", QJsonObject{{"putaway_list_id", 9}}}};
    // Milliseconds before a write is answered. Zero suits tests that don't look at the screen
    // while the write runs.
    int writeDelay = 0;
    QJsonArray lists;
    QJsonObject list;
};

// A draft with a surplus, a shortage without a product name, and an exact line. The quantities
// received are "8", 2 and 1, so the total is 11 only if the string is counted too. The putaway
// argument stands for the list attached to the receipt, null when there is none.
QJsonObject draftReceipt(const QJsonValue& putaway = QJsonValue::Null) {
    return {{"grn", QJsonObject{{"id", 1}, {"grn_number", "GRN-1"}, {"order_number", "CF-9"}, {"warehouse_name", "Réserve"},
                                {"status", "draft"}, {"received_date", "2026-12-15"}}},
            {"items", QJsonArray{QJsonObject{{"product_name", "Riz"}, {"quantity_expected", 5}, {"quantity_received", "8"}, {"quantity_variance", 3}},
                                 QJsonObject{{"quantity_expected", 4}, {"quantity_received", 2}, {"quantity_variance", -2}},
                                 QJsonObject{{"product_name", "Miel"}, {"quantity_expected", 1}, {"quantity_received", 1}, {"quantity_variance", 0}}}},
            {"putaway", putaway}};
}
} // namespace

TEST_F(GrnPutawayTest, ReceiptsAreCountedOverAllAndFilteredOnTextValuesOnly) {
    auto* screen = show(new GrnScreen);
    ASSERT_TRUE(idle(screen->page()));
    // Three receipts in all, one draft, one completed and three shown. GRN-3 has no status, so it
    // enters the total but neither status counter.
    EXPECT_EQ(statValues("grn"), (QStringList{"3", "1", "1", "3"}));
    // GRN-2 holds 77 as a number and no other receipt contains that text, so the last counter
    // falls to 0.
    type("grnSearch", "77");
    settle();
    EXPECT_EQ(statValues("grn").last(), "0") << "a number sent as JSON number is not searched";
    // Typed in lower case against "Clairval", so the match must ignore case.
    type("grnSearch", "clairval");
    settle();
    EXPECT_EQ(rowTitles(find<QListView>("grnList")), QStringList{"GRN-1"});
    // GRN-2 has no supplier, so the search is emptied before the chip that should show it is
    // tried.
    type("grnSearch", "");
    click("grnChip_completed");
    EXPECT_EQ(rowTitles(find<QListView>("grnList")), QStringList{"GRN-2"});
    click("grnChip_all");
    // With every receipt shown again, row 2 is GRN-3. Its missing order number reads as a dash and
    // its missing status keeps an empty label.
    const RowCard noStatus = find<QListView>("grnList")->model()->index(2, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_EQ(noStatus.subtitle, "Commande —");
    EXPECT_EQ(noStatus.status.tone, Tone::warning) << "no status is amber";
    EXPECT_TRUE(noStatus.status.label.isEmpty());
    saveScreenshot(nav.get(), "grn_1280x720");
    nav->resize(800, 600);
    saveScreenshot(nav.get(), "grn_800x600");
}

TEST_F(GrnPutawayTest, OnlySentOrPartialOrdersAreOffered) {
    // One order is too early and the other already received, so neither may be offered and the
    // screen must say so instead of opening an empty form.
    backend.on("GET", kPurchasesPath, FakeResponse::json({{"success", true}, {"data", QJsonObject{{"purchases", QJsonArray{
        QJsonObject{{"id", 1}, {"order_number", "CF-1"}, {"status", "draft"}},
        QJsonObject{{"id", 2}, {"order_number", "CF-2"}, {"status", "received"}}}}}}}));
    auto* screen = show(new GrnScreen);
    ASSERT_TRUE(idle(screen->page()));
    screen->create();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }, 5000));
    EXPECT_EQ(snack(), "Aucune commande fournisseur éligible (statut envoyé ou partiel)");
    EXPECT_EQ(backend.requestsTo(kPurchasesPath).first().queryValue("per_page"), "50");
    // The message replaces the form: no route may have been opened.
    EXPECT_EQ(top(), nullptr);
}

TEST_F(GrnPutawayTest, TheQuantitiesSheetRefusesANegativeQuantityAndSendsEveryLineAsTyped) {
    auto* screen = show(new GrnScreen);
    ASSERT_TRUE(idle(screen->page()));
    // The faked answer carries no order id, so the 9 expected later in the request can only come
    // from this argument.
    screen->openCreateLines(9);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("grnCreateSheet") != nullptr; }, 5000));
    // The field name ends with the order line's id, and the field starts at the quantity expected,
    // 5.
    EXPECT_EQ(find<QLineEdit>("grnCreateReceived_11")->text(), "5");
    saveScreenshot(nav.get(), "grn_create_sheet_1280x720");
    nav->resize(400, 720);
    settle();
    saveScreenshot(nav.get(), "grn_create_sheet_400");
    nav->resize(1280, 720);
    settle();
    type("grnCreateReceived_11", "-2");
    click("grnCreateSubmit");
    // Checked straight after the click, with the sheet still open, so that the same fields can be
    // corrected and sent below.
    EXPECT_TRUE(requestsWith("POST", kGrnPath).isEmpty()) << "a negative quantity is refused before sending";
    EXPECT_TRUE(find<CorvantaText>("grnCreateError")->isVisible());
    type("grnCreateReceived_11", "3");
    // An emptied field is not an error: it is sent as a received quantity of 0, and its line is
    // not dropped.
    type("grnCreateReceived_12", "");
    click("grnCreateSubmit");
    // A second click straight after the first must not create a second receipt; the count below
    // stays at 1.
    click("grnCreateSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 5000));
    ASSERT_EQ(requestsWith("POST", kGrnPath).size(), 1);
    EXPECT_EQ(requestsWith("POST", kGrnPath).first().json(),
              (QJsonObject{{"action", "create"}, {"purchase_order_id", 9},
                           {"items", QJsonArray{QJsonObject{{"purchase_order_item_id", 11}, {"quantity_expected", 5}, {"quantity_received", 3}},
                                                QJsonObject{{"purchase_order_item_id", 12}, {"quantity_expected", 4}, {"quantity_received", 0}}}}}));
    // Four requests: the first list, the order's lines, the creation and the reloaded list.
    EXPECT_TRUE(waitRequests(kGrnPath, 4)) << "the list reloads after a creation";
}

TEST_F(GrnPutawayTest, ValidatingAsksFirstSendsOnceAndOffersThePutawayList) {
    detail = draftReceipt();
    // Keeps the validation in flight long enough for the second click and the disabled button to
    // be seen before the answer arrives.
    writeDelay = 300;
    auto* screen = show(new GrnDetailScreen(1));
    ASSERT_TRUE(idle(screen->page()));
    // Three lines and 8 + 2 + 1 = 11 received, followed by the status label and the reception
    // date.
    EXPECT_EQ(statValues("grnLines"), (QStringList{"3", "11", "Brouillon", "2026-12-15"}));
    // Reads the badges from the model rather than from painted rows, so the result doesn't depend
    // on what is scrolled into view.
    const QStringList badges = [&] {
        QStringList out;
        auto* view = find<QListView>("grnLinesList");
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, 0).data(RecordListModelBase::CardRole).value<RowCard>().status.label;
        return out;
    }();
    // A surplus carries a plus sign, a shortage its minus, and a variance of 0 no badge at all.
    EXPECT_EQ(badges, (QStringList{"+3", "-2", ""}));
    EXPECT_EQ(rowTitles(find<QListView>("grnLinesList")).at(1), "Article #—");
    // The draft has no put-away list attached, so there is nothing to open yet.
    EXPECT_FALSE(find<QWidget>("grnDetailOpenPutaway")->isVisible());
    saveScreenshot(nav.get(), "grn_detail_1280x720");

    click("grnDetailValidate");
    ASSERT_NE(confirmButton(), nullptr) << "validation is confirmed first";
    EXPECT_TRUE(requestsWith("POST", kGrnPath).isEmpty());
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    settle();
    // Pressed again while the first validation still waits for its answer; the request count
    // further down proves that nothing more was sent.
    click("grnDetailValidate");
    EXPECT_FALSE(find<QPushButton>("grnDetailValidate")->isEnabled()) << "inactive while the validation runs";
    // Swapped while the write is delayed, so the reload after it finds a completed receipt with
    // list 9. Assigned after the reload, it would leave the page showing the draft.
    detail = draftReceipt(QJsonObject{{"id", 9}});
    detail.insert("grn", QJsonObject{{"grn_number", "GRN-1"}, {"status", "completed"}});
    // The first dialog was already answered, so a confirm button appearing now belongs to the
    // offer to open the put-away list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return confirmButton() != nullptr; }, 5000)) << "the put-away list is offered";
    EXPECT_EQ(requestsWith("POST", kGrnPath).size(), 1);
    EXPECT_EQ(requestsWith("POST", kGrnPath).first().json(), (QJsonObject{{"action", "complete"}, {"id", 1}}));
    EXPECT_FALSE(find<QWidget>("grnDetailValidate")->isVisible()) << "a validated receipt has no validation button";
    int opened = 0;
    // Stands in for the real detail page and records only the id it is given. It must be
    // registered before the click that opens the route.
    ScreenRegistry::route(LogisticsRoutes::putawayDetail, ScreenRegistry::Handler<qint64>([&](QWidget*, const qint64& id, RouteDone) {
        opened = int(id);
    }));
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    settle();
    EXPECT_EQ(opened, 9);
}

TEST_F(GrnPutawayTest, AValidationWhoseAnswerNamesListZeroOffersNothing) {
    detail = draftReceipt();
    // The answer names list 0 and carries no message, so the text expected at the end of the test
    // is the screen's own.
    writeAnswer = {{"success", true}, {"data", QJsonObject{{"putaway_list_id", 0}}}};
    auto* screen = show(new GrnDetailScreen(1));
    ASSERT_TRUE(idle(screen->page()));
    click("grnDetailValidate");
    // The reloaded receipt does have list 5. This separates the two sources: the button on the
    // page follows the receipt, while the offer follows the id in the write's answer.
    detail = draftReceipt(QJsonObject{{"id", 5}});
    QTest::mouseClick(confirmButton(), Qt::LeftButton);
    // The button becoming visible shows that the reload is over; only then does the absence of a
    // dialog mean something.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("grnDetailOpenPutaway")->isVisible(); }, 5000));
    settle();
    EXPECT_EQ(top(), nullptr) << "no dialog for list 0";
    EXPECT_EQ(snack(), "Réception validée");
}

TEST_F(GrnPutawayTest, PutawayListsCountAllAndTheDetailSendsEachActionItsBody) {
    // The second list lacks its counts and the third has zero items, so the overview must cope
    // with both. The cancelled list still counts in the total of 3.
    lists = {QJsonObject{{"id", 1}, {"list_number", "PUT-1"}, {"warehouse_name", "Dépôt Gare"}, {"status", "pending"},
                         {"done_count", 0}, {"item_count", 2}},
             QJsonObject{{"id", 2}, {"list_number", "PUT-2"}, {"status", "cancelled"}},
             QJsonObject{{"id", 3}, {"list_number", "PUT-3"}, {"status", "completed"}, {"item_count", 0}}};
    // From here the name lists means the screen and hides the fixture's array, which therefore has
    // to be filled above this line.
    auto* lists = show(new PutawayScreen);
    ASSERT_TRUE(idle(lists->page()));
    EXPECT_EQ(statValues("putaway"), (QStringList{"3", "0", "1"}));
    EXPECT_EQ(find<QListView>("putawayList")->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>().subtitle,
              "Dépôt Gare · 0 / 2");
    click("putawayChip_pending");
    EXPECT_EQ(rowTitles(find<QListView>("putawayList")), QStringList{"PUT-1"});

    list = {{"list", QJsonObject{{"id", 1}, {"list_number", "PUT-1"}, {"status", "pending"}}},
            {"items", QJsonArray{QJsonObject{{"id", 21}, {"product_name", "Riz"}, {"quantity", 10}, {"is_putaway", 0},
                                             {"destination_bin_id", 5}, {"bin_code", "A-01"}},
                                 QJsonObject{{"id", 22}, {"product_name", "Miel"}, {"quantity", 2}, {"is_putaway", "1"}}}},
            {"bins", QJsonArray{QJsonObject{{"id", 5}, {"code", "A-01"}}, QJsonObject{{"id", 6}, {"code", "A-02"}, {"name", "Haut"}}}},
            {"progress", QJsonObject{{"done_lines", 2}, {"total_lines", 2}}}};
    auto* detailPage = show(new PutawayDetailScreen(1));
    ASSERT_TRUE(idle(detailPage->page()));
    EXPECT_TRUE(find<QWidget>("putawayDetailStart")->isVisible());
    EXPECT_TRUE(find<QWidget>("putawayDetailComplete")->isVisible()) << "pending with every line done shows both";
    settle(); // the hero named after the list shows once the events ran
    saveScreenshot(nav.get(), "putaway_detail_1280x720");
    nav->resize(800, 600);
    saveScreenshot(nav.get(), "putaway_detail_800x600");
    nav->resize(1280, 720);
    settle();
    // The line already put away comes first, while the request count is still 0, so a request it
    // sent by mistake could not be confused with the next one.
    clickRow(find<QListView>("putawayLinesList"), 1);
    EXPECT_TRUE(requestsWith("POST", kPutawayPath).isEmpty()) << "a line put away ignores taps";
    clickRow(find<QListView>("putawayLinesList"), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kPutawayPath).size() == 1; }, 5000));
    EXPECT_EQ(requestsWith("POST", kPutawayPath).last().json(), (QJsonObject{{"action", "put_item"}, {"id", 1}, {"item_id", 21}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detailPage->isBusy(); }, 5000));
    settle();
    click("putawayDetailStart");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kPutawayPath).size() == 2; }, 5000));
    EXPECT_EQ(requestsWith("POST", kPutawayPath).last().json(), (QJsonObject{{"action", "start"}, {"id", 1}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detailPage->isBusy(); }, 5000));
    settle();
    detailPage->changeBin(0);
    ASSERT_NE(top(), nullptr) << "the bin sheet";
    // Closes the sheet with the index of the choice, as a tap on it would. Index 1 is bin 6, while
    // the line currently points to bin 5.
    top()->close(1); // the second bin
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kPutawayPath).size() == 3; }, 5000));
    EXPECT_EQ(requestsWith("POST", kPutawayPath).last().json(),
              (QJsonObject{{"action", "reassign_bin"}, {"id", 1}, {"item_id", 21}, {"destination_bin_id", 6}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !detailPage->isBusy(); }, 5000));
    settle();
    click("putawayDetailComplete");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kPutawayPath).size() == 4; }, 5000));
    EXPECT_EQ(requestsWith("POST", kPutawayPath).last().json(), (QJsonObject{{"action", "complete"}, {"id", 1}}));
}

TEST_F(GrnPutawayTest, AClosedListShowsNoButtonsAndItsLinesIgnoreGestures) {
    // The line is not put away and would react on an open list, so the silence checked below comes
    // from the completed status alone.
    list = {{"list", QJsonObject{{"id", 1}, {"list_number", "PUT-1"}, {"status", "completed"}}},
            {"items", QJsonArray{QJsonObject{{"id", 21}, {"product_name", "Riz"}, {"quantity", 10}, {"is_putaway", 0}}}},
            {"bins", QJsonArray{QJsonObject{{"id", 5}, {"code", "A-01"}}}},
            {"progress", QJsonObject{{"done_lines", 0}, {"total_lines", 0}}}};
    auto* page = show(new PutawayDetailScreen(1));
    ASSERT_TRUE(idle(page->page()));
    EXPECT_FALSE(find<QWidget>("putawayDetailStart")->isVisible());
    EXPECT_FALSE(find<QWidget>("putawayDetailComplete")->isVisible());
    const RowCard card = find<QListView>("putawayLinesList")->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_FALSE(card.subtitle.contains("Tap")) << "no hint on a closed list";
    clickRow(find<QListView>("putawayLinesList"), 0);
    // Called directly, past any gesture handling, so the method itself must refuse a closed list.
    page->changeBin(0);
    settle();
    EXPECT_TRUE(requestsWith("POST", kPutawayPath).isEmpty());
    EXPECT_EQ(top(), nullptr);
    list = {};
    // Replaces the handler from SetUp with an answer that holds no list, so the next load fails on
    // a page that already shows lines.
    backend.on("GET", kPutawayPath, FakeResponse::json(answer({})));
    page->load();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("putawayLinesError")->isVisible(); }, 5000));
    EXPECT_EQ(find<CorvantaText>("putawayLinesErrorText")->text(), "Liste introuvable");
    EXPECT_TRUE(rowTitles(find<QListView>("putawayLinesList")).isEmpty()) << "never the former lines under the error";
}

// "Nouveau GRN" opens the form of the order to receive: Continue without an
// order stays; with one, the quantities sheet of that order follows.
TEST_F(GrnPutawayTest, ANewReceiptStartsWithTheFormOfItsOrder) {
    // A single order with the status sent, so the first option of the field is known to be order
    // 9.
    backend.on("GET", kPurchasesPath, FakeResponse::json({{"success", true}, {"data", QJsonObject{{"purchases", QJsonArray{
        QJsonObject{{"id", 9}, {"order_number", "CF-9"}, {"supplier_name", "Clairval"}, {"status", "sent"}}}}}}}));
    auto* screen = show(new GrnScreen);
    ASSERT_TRUE(idle(screen->page()));
    screen->create();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("grnCreateForm_purchase_order_id") != nullptr; }, 5000));
    auto* title = top()->findChild<CorvantaText*>("sheetTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "Nouvelle réception GRN");
    auto* submit = top()->findChild<QAbstractButton*>("grnCreateFormSubmit");
    ASSERT_NE(submit, nullptr);
    EXPECT_EQ(submit->text(), "Continuer");
    submit->click();
    // A fixed wait, because there is no change to poll for when nothing should happen.
    QTest::qWait(100);
    EXPECT_NE(find<QWidget>("grnCreateForm_purchase_order_id"), nullptr) << "no order chosen: the form stays";
    // The list request made when the screen opened has no order in its query; a request for an
    // order's lines would be the last one and would carry it.
    EXPECT_TRUE(backend.requestsTo(kGrnPath).isEmpty() ||
                backend.requestsTo(kGrnPath).last().queryValue("purchase_order_id").isEmpty());
    auto* order = find<CorvantaSelectField<qint64>>("grnCreateForm_purchase_order_id");
    ASSERT_NE(order, nullptr);
    QTest::mouseClick(order->box(), Qt::LeftButton);
    QWidget* option = nullptr;
    // The pointer is set inside the condition, so the click below uses the very option found
    // visible.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (option = find<QWidget>("selectOption0")) && option->isVisible(); }, 5000));
    QTest::mouseClick(option, Qt::LeftButton);
    // The choice must have reached the field before Continue is pressed, or the form would stay
    // open as it did above.
    ASSERT_TRUE(QTest::qWaitFor([&] { return order->value() == std::optional<qint64>(9); }, 3000));
    top()->findChild<QAbstractButton*>("grnCreateFormSubmit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("grnCreateSheet") != nullptr; }, 5000));
    // The order chosen in the form is the one whose lines are fetched.
    EXPECT_EQ(backend.requestsTo(kGrnPath).last().queryValue("purchase_order_id"), "9");
}
