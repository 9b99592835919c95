// One sale's page: what it shows of the amounts, when it offers a return,
// the one print of its two print buttons, its receipt panel from 960 px, the
// return sheet's request and the returns list's requests.
#include "sales/sales_fixture.h"

#include "app/pages/printing/printing_pages.h"
#include "app/theme/accessible_names.h"
#include "app/pages/sales/sale_detail_screen.h"
#include "app/pages/sales/sale_return_form_sheet.h"
#include "app/pages/sales/sale_returns_screen.h"
#include "app/widgets/printing/print_share_actions.h"
#include "app/widgets/printing/receipt_rich_text_view.h"
#include "printing/receipt_qr_check.h"
#include "app/widgets/printing/receipt_viewer_screen.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "core/locale/locale_controller.h"
#include "printing/print_fakes.h"
#include "services/printing/printing_backend.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/printing/thermal_printer_service.h"
#include "support/test_environment.h"
#include "support/screenshot.h"

#include <QPushButton>
#include <QToolButton>

namespace {
const QString kSaleDetailPath = QStringLiteral("/api/sales.php");
// One path serves three uses here: the return sheet's GET carries a sale_id, the list's GET
// carries page and per_page, and the POST records a return. The tests tell them apart by method
// and query, so a new use of this path has to stay distinguishable in the same way.
const QString kReturnsPath = QStringLiteral("/api/sale-returns.php");
const char* kSaleReceipt = R"(<!DOCTYPE html><html><body><div class="receipt"><div class="center title">Boutique</div></div></body></html>)";

// The default amounts are chosen so that each figure on the page differs: 100 less 30 returned
// leaves 70 net, and 70 less 50 paid leaves 20 due. Changing one of them means changing the texts
// expected by the amounts test.
QJsonObject saleDetailAnswer(const QString& status, const QJsonObject& extra = {}) {
    QJsonObject sale{{"id", 7},           {"sale_number", "VTE-2026-000102"}, {"status", status}, {"payment_status", "partial"},
                     {"total", 100},      {"refunded_total", 30},             {"amount_paid", 50}, {"sold_at", "2024-03-05 09:07:00"},
                     {"customer_name", "Sophie Lefèvre"}, {"customer_phone", "+33 6 70 00 00 03"}, {"shop_name", "Boutique Centre"},
                     {"employee_name", "Inès Moreau"},    {"uuid", "4b8e"},                      {"discount_type", "none"}};
    // Inserted after the defaults, so a key present in both takes the value from extra.
    for (auto it = extra.begin(); it != extra.end(); ++it) sale.insert(it.key(), it.value());
    return {{"success", true},
            {"data", QJsonObject{{"currency_symbol", "€"},
                                 {"sale", sale},
                                 {"items", QJsonArray{QJsonObject{{"product_name", "Huile d'olive 75 cl"}, {"sku", "EPI-001"}, {"quantity", 2},
                                                                  {"unit_price", 8.9}, {"total", 17.8}}}},
                                 {"payments", QJsonArray{QJsonObject{{"payment_method", "card"}, {"amount", 50}, {"paid_at", "2024-03-05 09:08:00"}}}}}}};
}

// Opens the sale page against a canned server answer and a recording print platform. SetUp
// replaces several process-wide hooks (print platform, feedback presenter, cached receipt
// settings) and TearDown puts back those that would leak into the next test, including the URL
// opener and language that single tests change.
class SaleDetailTest : public SalesFixture {
protected:
    // The base runs first because the receipt route below is added to its backend. The receipt is
    // answered for every test here, since opening a sale wide enough for the panel fetches it
    // without any click.
    void SetUp() override {
        SalesFixture::SetUp();
        auto fake = std::make_unique<RecordingPrintPlatform>();
        // The raw pointer is taken before the move, as the unique_ptr is empty afterwards. The
        // fixture does not own the fake: the pointer is good only until TearDown replaces the
        // platform.
        platform = fake.get();
        PrintPlatform::setForTesting(std::move(fake));
        PrintingBackend::resetForTesting();
        clearCachedReceiptSettings();
        // An empty presenter swallows the print messages, so they put nothing on screen during a
        // test.
        setPrintFeedbackPresenter([](QWidget*, const QString&, int) {});
        backend.on("GET", "/api/pos-receipt.php", FakeResponse::raw(kSaleReceipt, "text/html"));
    }
    void TearDown() override {
        setPrintFeedbackPresenter(nullptr);
        PrintPlatform::setForTesting(nullptr);
        SaleDetailScreen::setUrlOpenerForTesting({});
        // Tests here expect French texts unless they set another language themselves, so the
        // language goes back to French even after a test that stopped at a failed assertion.
        LocaleController::instance().setFromApiCode("fr_FR", false);
        SalesFixture::TearDown();
    }
    // The answer is registered before the page exists, so the page's first request already finds
    // it. A timeout is recorded with EXPECT because the ASSERT macros cannot be used in a function
    // that returns a value; the page is then returned anyway, and the caller's own checks fail
    // after it.
    QWidget* openDetail(const QString& status = "completed", const QJsonObject& extra = {}) {
        backend.on("GET", kSaleDetailPath, FakeResponse::json(saleDetailAnswer(status, extra)));
        auto* page = SaleDetailScreen::create(7);
        nav->push(page);
        settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("saleDetailTotal") != nullptr; }, 8000));
        settle();
        return page;
    }
    RecordingPrintPlatform* platform = nullptr;
};

// Traces the default amounts to the screen: 100 − 30 gives the net of 70,00, and 70 − 50 paid
// gives the 20,00 still due. The labels follow the language while the amounts keep their decimal
// comma in English too.
TEST_F(SaleDetailTest, AmountsShowTheReturnsLineAndWhatIsStillDue) {
    LocaleController::instance().setFromApiCode("en_US", false);
    openDetail();
    ASSERT_TRUE(find<CorvantaText>("saleDetailReturnsLine"));
    // The sign before 30,00 is the typographic minus, not a hyphen, so retyping this text from the
    // keyboard breaks the comparison.
    EXPECT_EQ(find<CorvantaText>("saleDetailReturnsLine")->text(), QString::fromUtf8("Returns: −30,00 € · Net: 70,00 €"));
    ASSERT_TRUE(find<QWidget>("saleDetailDue"));
    EXPECT_EQ(find<QWidget>("saleDetailDue")->findChild<CorvantaText*>("saleAmountValue")->text(), "20,00 €");
    EXPECT_EQ(find<CorvantaText>("saleDetailTitle")->text(), "VTE-2026-000102");
    // The phone is asked for as a tel: address with the number as its path.
    QList<QUrl> opened;
    // The opener does two jobs: it records the address and, by returning false, plays a device
    // that cannot call, which is what brings up the message checked below.
    SaleDetailScreen::setUrlOpenerForTesting([&](const QUrl& u) {
        opened << u;
        return false;
    });
    click("saleDetailCall");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first().scheme(), "tel");
    EXPECT_EQ(snack(), "Unable to call this number");
    saveScreenshot(nav.get(), "sale_detail_with_panel_1280x720");
    // 900 is below the 960 px from which the receipt panel shows, so the two pictures cover both
    // layouts.
    nav->resize(900, 720);
    settle();
    saveScreenshot(nav.get(), "sale_detail_900x720");
}

// Both conditions are needed: the status must be completed or partially_refunded, and the user
// must hold the right. The third case has a good status without the right; the last three have the
// right with a status that refuses.
TEST_F(SaleDetailTest, RecordAReturnOnlyForReturnableSalesWithTheRight) {
    struct Case {
        const char* status;
        bool cancel;
        bool offered;
    };
    const Case cases[] = {{"completed", true, true},          {"partially_refunded", true, true}, {"completed", false, false},
                          {"pending", true, false},           {"cancelled", true, false},         {"refunded", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.status) + (c.cancel ? " with sales.cancel" : " without"));
        // The right is set before the page is built, so each page opens with the right of its own
        // case.
        grant(c.cancel);
        QWidget* page = openDetail(c.status);
        // The two return buttons disappear in different ways: the one among the sale's actions is
        // not created at all, while the header's always exists and is only hidden. That is why one
        // check is on the pointer and the other on visibility.
        EXPECT_EQ(page->findChild<QWidget*>("saleAction_return") != nullptr, c.offered);
        auto* header = page->findChild<QToolButton*>("saleDetailAction_return");
        ASSERT_TRUE(header);
        EXPECT_EQ(header->isVisible(), c.offered);
        EXPECT_TRUE(page->findChild<QToolButton*>("saleDetailAction_returns")->isVisible()); // the history always
        // Each case opens its own page, so the previous one is taken off before the next is
        // pushed.
        nav->removeHostedPage(page);
        settle();
    }
}

TEST_F(SaleDetailTest, PrintPressedTwiceFromEitherButtonPrintsOnce) {
    // Held prints keep the first job unfinished for as long as the test wants, so the repeated
    // presses surely land while it is running.
    platform->holdPrints = true;
    openDetail();
    ASSERT_TRUE(find<QWidget>("saleReceiptPanel")); // 1280 wide: the panel shows
    auto* card = find<CorvantaButton>("saleAction_print");
    auto* side = find<CorvantaButton>("saleSide_print");
    ASSERT_TRUE(card && side);
    // Emitting the signal reaches the handler even when the button is disabled, which a simulated
    // mouse click would not. The test therefore covers the guard behind the buttons and not just
    // their disabled look.
    emit card->clicked();
    // The extra presses wait until the first job has reached the platform. One comes from each
    // button, which shows that both share the same lock.
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform->jobs.size() == 1; }, 8000));
    emit card->clicked();
    emit side->clicked();
    settle();
    EXPECT_FALSE(side->isEnabled());
    EXPECT_EQ(platform->jobs.size(), 1);
    // Once the held job ends the lock must open again: the side button comes back and a new press
    // makes a second job. Without this part, a lock that never released would pass.
    platform->release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return side->isEnabled(); }, 8000));
    emit side->clicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform->jobs.size() == 2; }, 8000));
}

TEST_F(SaleDetailTest, TheReceiptPanelStandsBesideFrom960) {
    openDetail();
    // Checks both sides of the limit: 959 gives no panel and 960 gives one, so the limit itself
    // belongs to the wide layout. The page stays open, so the panel has to follow a resize as
    // well.
    nav->resize(959, 720);
    settle();
    EXPECT_FALSE(find<QWidget>("saleReceiptPanel"));
    nav->resize(960, 720);
    settle();
    EXPECT_TRUE(find<QWidget>("saleReceiptPanel"));
    // The prefetched receipt replaces the placeholder.
    EXPECT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("thermalReceiptPreview") != nullptr; }, 8000));
}

TEST_F(SaleDetailTest, TheReturnSheetPostsTheChosenLinesOnce) {
    backend.on("GET", kReturnsPath, FakeResponse::json(jsonObject(R"({"success":true,"data":{
        "sale":{"sale_number":"VTE-2026-000102","total":100,"refunded_total":0,"net_total":100,"remaining_due":0},
        "items":[{"sale_item_id":41,"product_name":"Huile d'olive 75 cl","quantity_sold":2,"quantity_remaining":2,"unit_refund":8.9},
                 {"sale_item_id":42,"product_name":"Miel","quantity_sold":1,"quantity_remaining":0,"unit_refund":7.5}],
        "refund_methods":["cash","card","no_refund"],"currency_symbol":"€"}})")));
    // The 150 ms delay keeps the save running long enough for the second press further down to
    // arrive during it.
    backend.on("POST", kReturnsPath, FakeResponse::json(QJsonObject{{"success", true}}).after(150));
    nav->resize(400, 720);
    std::optional<bool> result;
    bool closed = false;
    SaleReturnFormSheet::open(nav.get(), 7, [&](std::optional<bool> r) {
        result = r;
        closed = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("saleReturnLine_41") != nullptr; }, 8000));
    settle();
    auto* line = find<QWidget>("saleReturnLine_41");
    auto* empty = find<QWidget>("saleReturnLine_42");
    EXPECT_FALSE(find<CorvantaButton>("saleReturnSubmit")->isEnabled()); // nothing chosen yet
    EXPECT_FALSE(empty->findChild<QToolButton*>("saleReturnPlus")->isEnabled());
    // Taking the maximum of a line with nothing remaining gives 0, not the quantity sold.
    QTest::mouseClick(empty->findChild<QPushButton*>("saleReturnMax"), Qt::LeftButton);
    EXPECT_EQ(empty->findChild<CorvantaText*>("saleReturnQty")->text(), "0");
    auto* plus = line->findChild<QToolButton*>("saleReturnPlus");
    // Two presses reach the quantity remaining, so the plus button turns off at 2.
    QTest::mouseClick(plus, Qt::LeftButton);
    QTest::mouseClick(plus, Qt::LeftButton);
    EXPECT_FALSE(plus->isEnabled());
    // The recap counts product lines, not pieces: two pieces of one product are still "1 ligne".
    EXPECT_EQ(find<CorvantaText>("saleReturnRecapItems")->text(), "1 ligne");
    tap("saleReturnMethod_card");
    // 2 × 8.9 = 17.8, shown with two decimals.
    EXPECT_EQ(find<CorvantaText>("saleReturnRecapAmount")->text(), "17,80 €");
    saveScreenshot(nav.get(), "sale_return_sheet_400");
    auto* submit = find<CorvantaButton>("saleReturnSubmit");
    emit submit->clicked();
    emit submit->clicked(); // the question is already asked
    // Nothing is recorded before the cashier confirms.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") != nullptr; }, 4000));
    EXPECT_TRUE(find<QWidget>("dialogMessage")) << "the confirmation says what will be refunded";
    settle();
    // Checked after the question has settled on screen, so a request sent along with the question
    // would be caught.
    EXPECT_TRUE(requestsWith("POST", kReturnsPath).isEmpty());
    QTest::mouseClick(find<QPushButton>("confirmButton"), Qt::LeftButton);
    // The signal is emitted directly, so a disabled button alone would not stop it: the sheet
    // itself has to ignore the press. The single POST counted below is the proof.
    emit submit->clicked(); // a second press while saving sends nothing
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
    EXPECT_EQ(result, true);
    const auto posts = requestsWith("POST", kReturnsPath);
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts.first().json(),
              jsonObject(R"({"sale_id":7,"reason":"customer_request","notes":"","items":[{"sale_item_id":41,"quantity":2.0}],"refund_method":"card","restock":1})"));
    // The first request on this path is the sheet's own GET, which must name the sale it was
    // opened for.
    EXPECT_EQ(backend.requestsTo(kReturnsPath).first().queryValue("sale_id"), "7");
}

// Cash handed back comes out of the drawer: where the drawer opens on cash, a
// cash refund pulses it through the receipt printer, a card refund does not.
TEST_F(SaleDetailTest, ACashRefundOpensTheDrawerSetToOpenOnCashACardRefundDoesNot) {
    backend.on("GET", kReturnsPath, FakeResponse::json(jsonObject(R"({"success":true,"data":{
        "sale":{"sale_number":"VTE-2026-000102","total":100,"refunded_total":0,"net_total":100,"remaining_due":0},
        "items":[{"sale_item_id":41,"product_name":"Huile d'olive 75 cl","quantity_sold":2,"quantity_remaining":2,"unit_refund":8.9}],
        "refund_methods":["cash","card"],"currency_symbol":"€"}})")));
    backend.on("POST", kReturnsPath, FakeResponse::json(QJsonObject{{"success", true}}));
    // The drawer is enabled and set to open on cash, so the refund method is the only thing that
    // differs between the two cases.
    backend.on("GET", "/api/parametres-entreprise.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"name":"Boutique",
        "pos_hardware_settings":{"cash_drawer":{"enabled":true,"open_on":"cash_sale","drawer_pin":2}}}})")));
    nav->resize(400, 720);
    const struct {
        const char* method;
        bool pulsed;
    } cases[] = {{"card", false}, {"cash", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // A new printer for each case starts with no bytes received and no connection closed, so
        // nothing carries over from the case before.
        LoopbackReceiptPrinter printer;
        printer.use();
        bool closed = false;
        SaleReturnFormSheet::open(nav.get(), 7, [&](std::optional<bool>) { closed = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("saleReturnLine_41") != nullptr; }, 8000));
        settle();
        QTest::mouseClick(find<QWidget>("saleReturnLine_41")->findChild<QToolButton*>("saleReturnPlus"), Qt::LeftButton);
        tap(QStringLiteral("saleReturnMethod_%1").arg(c.method));
        emit find<CorvantaButton>("saleReturnSubmit")->clicked();
        ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") != nullptr; }, 4000));
        QTest::mouseClick(find<QPushButton>("confirmButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
        const QByteArray pulse = QByteArray::fromHex("1B401B70303330"); // ESC @, ESC p on pin 2
        if (c.pulsed) {
            // Waiting for the connection to close means all its bytes are in. The comparison is
            // exact, so anything printed along with the pulse would fail it.
            ASSERT_TRUE(QTest::qWaitFor([&] { return printer.closed == 1; }, 5000));
            EXPECT_EQ(printer.received, pulse);
        } else {
            // Given the time a pulse takes on loopback, nothing reaches the printer.
            settle();
            QTest::qWait(150);
            EXPECT_TRUE(printer.received.isEmpty()) << printer.received.toHex().toStdString();
        }
        EXPECT_EQ(requestsWith("POST", kReturnsPath).last().json().value("refund_method").toString(), c.method);
        // Clears the recorded requests so that the next case sees only its own POST.
        backend.clearRequests();
        // The old question must be gone first, or the next round's wait would find its button at
        // once and click a dialog that is closing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") == nullptr; }, 4000));
    }
}

TEST_F(SaleDetailTest, AReturnCancelledAtTheQuestionSendsNothingAndAFailedOneLeavesTheSheetReady) {
    backend.on("GET", kReturnsPath, FakeResponse::json(jsonObject(R"({"success":true,"data":{
        "sale":{"sale_number":"VTE-2026-000102","total":100,"refunded_total":0,"net_total":100,"remaining_due":0},
        "items":[{"sale_item_id":41,"product_name":"Huile d'olive 75 cl","quantity_sold":2,"quantity_remaining":2,"unit_refund":8.9}],
        "refund_methods":["cash"],"currency_symbol":"€"}})")));
    // The refusal carries its own text, and the sheet is expected to show that text as it came.
    backend.on("POST", kReturnsPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Stock verrouillé"}}, 409));
    nav->resize(400, 720);
    bool closed = false;
    SaleReturnFormSheet::open(nav.get(), 7, [&](std::optional<bool>) { closed = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("saleReturnLine_41") != nullptr; }, 8000));
    settle();
    QTest::mouseClick(find<QWidget>("saleReturnLine_41")->findChild<QToolButton*>("saleReturnPlus"), Qt::LeftButton);
    auto* submit = find<CorvantaButton>("saleReturnSubmit");
    // Presses submit and waits for the question to appear. It returns false on a timeout, so the
    // caller can stop there with ASSERT_TRUE.
    auto ask = [&] {
        emit submit->clicked();
        return QTest::qWaitFor([&] { return find<QPushButton>("cancelButton") != nullptr; }, 4000);
    };
    // Cancelling ends only the question: no POST leaves and the sheet stays open with the chosen
    // quantity, which the attempts below reuse without choosing again.
    ASSERT_TRUE(ask());
    QTest::mouseClick(find<QPushButton>("cancelButton"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(requestsWith("POST", kReturnsPath).isEmpty());
    EXPECT_FALSE(closed);
    // Two rounds are needed because the second shows that a failure leaves nothing locked. The
    // count of POSTs must equal the attempt number, so the second press really sends a new
    // request.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        // Lets the previous question disappear, the cancelled one on the first round, so that
        // ask() waits for a new one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") == nullptr; }, 4000));
        ASSERT_TRUE(ask());
        QTest::mouseClick(find<QPushButton>("confirmButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kReturnsPath).size() == attempt; }, 8000));
        // The failure is said and the sheet is ready for another try: nothing stays busy.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !submit->isBusy() && submit->isEnabled(); }, 8000));
        EXPECT_FALSE(closed);
        EXPECT_EQ(find<CorvantaText>("saleReturnError")->text(), "Stock verrouillé");
        EXPECT_TRUE(find<QWidget>("saleReturnLine_41")->findChild<QToolButton*>("saleReturnMinus")->isEnabled());
    }
}

TEST_F(SaleDetailTest, TheReturnsListSearchesAsTypedAndAFailureWithoutTextIsAnError) {
    // The second return has only an id, to show what a row falls back to: the title "Retour", an
    // empty second line and date, and the amount 0 in the answer's currency.
    backend.on("GET", kReturnsPath, FakeResponse::json(jsonObject(R"({"success":true,"data":{"items":[
        {"id":3,"return_number":"RET-1","sale_number":"VTE-9","shop_name":"Gare","total_amount":1234.5,"created_at":"2024-03-05 09:07:00"},
        {"id":4}],"page":1,"total_pages":1,"total":2,"currency_symbol":"F CFA"}})")));
    auto* list = qobject_cast<ListScreenBase*>(SaleReturnsScreen::create());
    nav->push(list);
    settle();
    ASSERT_TRUE(waitFirstPage(list));
    settle();
    // The full query is compared, so an empty search must send no q parameter at all.
    EXPECT_EQ(backend.requestsTo(kReturnsPath).first().query.toString(QUrl::FullyEncoded), "page=1&per_page=20");
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"RET-1", "Retour"}));
    // Three lines: the number, the sale and shop, then the amount at the left with the date at the right.
    const struct {
        int row;
        const char *subtitle, *amount, *date;
    } lines[] = {{0, "Vente VTE-9 · Gare", "1234.50 F CFA", "05/03/2024 09:07"}, {1, "", "0 F CFA", ""}};
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        nav->resize(size);
        settle();
        saveScreenshot(nav.get(), QStringLiteral("sale_returns_%1x%2").arg(size.width()).arg(size.height()));
    }
    for (const auto& l : lines) {
        // The card is read from the model, so these checks cover the texts handed to the row and
        // do not depend on the window size left by the screenshots.
        const RowCard card = list->view()->model()->index(l.row, 0).data(RecordListModelBase::CardRole).value<RowCard>();
        EXPECT_EQ(card.subtitle, QString::fromUtf8(l.subtitle)) << l.row;
        EXPECT_EQ(card.footStart, QString::fromUtf8(l.amount)) << l.row;
        EXPECT_EQ(card.footEnd, QString::fromUtf8(l.date)) << l.row;
        EXPECT_TRUE(card.trailing.isEmpty()) << l.row;
    }
    // One form in every language: two decimals after a point, no grouping, "0" when none is named.
    for (const char* language : {"fr_FR", "en_US", "tr_TR"}) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(language), false);
        EXPECT_EQ(SaleReturnsScreen::cardAmount(QJsonObject{{"total_amount", 1234.5}}, "F CFA"), "1234.50 F CFA") << language;
        EXPECT_EQ(SaleReturnsScreen::cardAmount(QJsonObject{{"total_amount", 12}}, "€"), "12.00 €") << language;
        EXPECT_EQ(SaleReturnsScreen::cardAmount(QJsonObject{}, "€"), "0 €") << language;
    }
    // Back to French, because the pieces below and the later "Rechercher" and "Erreur" are
    // expected in that language.
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
    // Only what the return names: no "Vente" without its number, no dangling separator.
    const struct {
        // A missing key, an empty text, a blank text and a JSON null must all count as not named.
        // For example, a shop name of one space leaves "Vente VTE-9" with no separator after it.
        QJsonObject ret;
        const char* subtitle;
    } pieces[] = {{{{"sale_number", "VTE-9"}, {"shop_name", "Gare"}}, "Vente VTE-9 · Gare"},
                  {{{"sale_number", "VTE-9"}}, "Vente VTE-9"},
                  {{{"sale_number", "VTE-9"}, {"shop_name", " "}}, "Vente VTE-9"},
                  {{{"shop_name", "Gare"}}, "Gare"},
                  {{{"sale_number", ""}, {"shop_name", "Gare"}}, "Gare"},
                  {{{"sale_number", QJsonValue::Null}, {"shop_name", QJsonValue::Null}}, ""},
                  {{}, ""}};
    for (const auto& p : pieces)
        EXPECT_EQ(SaleReturnsScreen::cardSubtitle(p.ret), QString::fromUtf8(p.subtitle)) << p.subtitle;
    list->search("+33 6");
    // The count includes the first page's request, so the search is the second.
    ASSERT_TRUE(waitRequests(kReturnsPath, 2));
    // As typed: the "+" stays a plus, the space goes form-style.
    EXPECT_EQ(backend.requestsTo(kReturnsPath).last().query.toString(QUrl::FullyEncoded), "page=1&per_page=20&q=%2B33+6");
    // The button at the field's end searches for what the field holds, by name for a screen reader.
    list->setSearchText(" RET-1 ");
    auto* findButton = find<CorvantaButton>("saleReturnsFind");
    ASSERT_NE(findButton, nullptr);
    EXPECT_EQ(spokenAccessibleName(findButton), "Rechercher");
    QTest::mouseClick(findButton, Qt::LeftButton);
    ASSERT_TRUE(waitRequests(kReturnsPath, 3));
    // The field held " RET-1 " with a space on each side; the request carries it trimmed.
    EXPECT_EQ(backend.requestsTo(kReturnsPath).last().query.toString(QUrl::FullyEncoded), "page=1&per_page=20&q=RET-1");
    // The first list is removed before the second is opened, so the lookups by name below can find
    // only the new list's widgets.
    nav->removeHostedPage(list);
    settle();
    // This answer takes the place of the list above. It says the request failed but gives no error
    // text, so the screen must use its general word instead of showing an empty error or an empty
    // list.
    backend.on("GET", kReturnsPath, FakeResponse::json(QJsonObject{{"success", false}}));
    list = qobject_cast<ListScreenBase*>(SaleReturnsScreen::create());
    nav->push(list);
    settle();
    ASSERT_TRUE(waitFirstPage(list));
    settle();
    EXPECT_TRUE(find<QWidget>("saleReturnsError")->isVisible());
    EXPECT_EQ(find<CorvantaText>("saleReturnsErrorText")->text(), "Erreur");
}

} // namespace

TEST_F(SaleDetailTest, TheReceiptViewerOpenedFromTheSaleNamesItsNumber) {
    // The pages are registered before the press, which has to end in a receipt viewer.
    registerPrintingPages();
    openDetail();
    auto* view = find<CorvantaButton>("saleAction_receipt");
    ASSERT_NE(view, nullptr);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().center());
    ReceiptViewerScreen* viewer = nullptr;
    // The wait also stores the viewer it finds, so the pointer is set once the assertion has
    // passed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (viewer = nav->findChild<ReceiptViewerScreen*>()) != nullptr; }, 8000));
    QStringList texts;
    for (auto* t : viewer->findChildren<CorvantaText*>()) texts << t->text();
    // The expected title comes from titleFor, so a change of wording does not break the test; what
    // it holds to is the sale's number. On failure, the texts that were found are printed.
    EXPECT_TRUE(texts.contains(ReceiptViewerScreen::titleFor(QStringLiteral("VTE-2026-000102")))) << texts.join(" | ").toStdString();
}

// The receipt panel beside the sale: the receipt whole, on the paper the
// receipt printer takes, with its QR, whether or not the web-view module is there.
TEST_F(SaleDetailTest, TheReceiptPanelShowsTheWholeReceiptOnThePrintersPaper) {
    // A fuller receipt than the fixture's: the total stands near the end and the caption and
    // number of the QR come after it, so a receipt cut short would be noticed.
    const QString receipt = QString::fromUtf8(
        "<!DOCTYPE html><html><body><div class=\"receipt\"><div class=\"title\">Boutique Centre</div>"
        "<div class=\"row\"><span>Ticket</span><span>VTE-2026-000102</span></div>"
        "<div class=\"row\"><span>Client</span><span>Sophie Lefèvre</span></div>"
        "<table class=\"items\"><tbody><tr><td>Huile d'olive 75 cl</td><td class=\"qty\">2</td><td class=\"total\">17,80 €</td></tr>"
        "</tbody></table><div class=\"total-box\"><div class=\"row\"><strong>TOTAL</strong><strong>100,00 €</strong></div></div>"
        "<div class=\"qr-caption\">Scannez pour retrouver votre ticket</div><div class=\"qr-number\">VTE-2026-000102</div>"
        "</div></body></html>");
    // Takes the place of the receipt registered in SetUp, and must do so before a page opens and
    // fetches it.
    backend.on("GET", "/api/pos-receipt.php", FakeResponse::raw(receipt.toUtf8(), "text/html; charset=utf-8"));
    // Nothing in the loop turns the optional modules off again, so the run without them has to
    // come first.
    for (bool module : {false, true}) {
        if (module) useOptionalModules();
        for (int paper : {58, 80}) {
            SCOPED_TRACE(QString("%1 mm %2").arg(paper).arg(module ? "web view module" : "no module").toStdString());
            // The paper is set before the page opens, so the preview is built for that width.
            setReceiptPrinterPaper(paper);
            // At 1280 the page is wide enough for the panel, which holds the preview looked for
            // below.
            nav->resize(1280, 720);
            QWidget* page = openDetail();
            ThermalReceiptPreview* preview = nullptr;
            // Looks inside this page only, and waits for loading to end as well, since the preview
            // can exist before its receipt has arrived.
            ASSERT_TRUE(QTest::qWaitFor([&] { return (preview = page->findChild<ThermalReceiptPreview*>()) && !preview->isLoading(); }, 8000));
            EXPECT_FALSE(preview->hasFailed());
            // Expected in both runs: the panel draws the receipt as rich text even when the web
            // view module is present.
            EXPECT_TRUE(preview->showsRichText());
            // The card follows the paper, two pixels wider than the paper itself, so 58 and 80 mm
            // must give different widths.
            EXPECT_EQ(preview->cardSize().width(), ReceiptRichTextView::paperWidthPx(paper) + 2);
            auto* view = preview->findChild<ReceiptRichTextView*>();
            ASSERT_NE(view, nullptr);
            EXPECT_TRUE(view->toPlainText().contains(QString::fromUtf8("100,00 €")));
            EXPECT_TRUE(drawsReceiptQr(view));
            settle();
            saveScreenshot(nav.get(), QString("sale_detail_receipt_%1mm_1280x720%2").arg(paper).arg(module ? "_webview" : ""));
            // Each of the four combinations opens its own page, so this one is closed before the
            // paper or the module changes.
            nav->pop();
            settle();
        }
    }
}
