// A shop's day through the real client against the local test backend: the
// manager opens the register, sells by scan, by search and by quantity, with
// a discount, in cash with change, by card, split, on credit; refunds a return
// in cash, holds a sale and resumes it, receives stock in the back office,
// takes a debt payment and closes the register. After every step the till's
// stock, its cart, the customer's balance and the expected cash are held
// against the backend's own records.
#include "e2e/e2e_fixture.h"

#include "app/app_home_screen.h"
#include "app/pages/customers/customer_payment_sheet.h"
#include "app/pages/pos/pos_screen.h"
#include "app/pages/sales/sale_return_form_sheet.h"
#include "app/pages/stock/stock_adjust_sheet.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/api_service.h"
#include "services/pos/pos_cart.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QSet>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {
// Seeded codes: "Eau minérale 1,5 L" at 0.90 and "Jus d'orange 1 L" at 2.40.
const QString kDayWaterCode = QStringLiteral("3760001000016");
// The test looks both barcodes up in the backend's product list to learn the ids, so no product id
// is written down here.
const QString kDayJuiceCode = QStringLiteral("3760001000023");

// Rounds to whole cents, halves away from zero, so that the test's own arithmetic lands on a
// payable amount: (0.90 + 2 * 2.40) * 0.9 gives 5.13.
double dayCents(double amount) { return std::round(amount * 100.0) / 100.0; }

// Keeps a ledger of its own beside the till and the backend: the test moves expectedStock,
// expectedBalance and expectedCash by hand after an operation, then checkBooks() holds both sides
// against them. The product and customer ids and the starting figures must be filled in before the
// first checkBooks(), and so must sessionId, which backendCart() sends to name the register.
class ShopDayRoadTest : public E2eFixture {
protected:
    // A failed ASSERT in a helper leaves the helper but not the test that called it, so steps that
    // depend on the click are followed by a wait of their own in the test.
    void click(const QString& name) {
        auto* w = waitFor<QWidget>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Polls instead of looking once, because a sheet may still be opening when the step begins.
    // The lambda assigns w on each round, so the click goes to the widget found last, the one seen
    // visible.
    void clickInTop(const QString& name) {
        QWidget* w = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (w = inTop<QWidget>(name)) && w->isVisible(); }, 10000)) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Selecting the text first makes the typed keys replace whatever the sheet filled in; without
    // it, "20" would be added to a proposed amount.
    void typeInTop(const QString& name, const QString& text) {
        QLineEdit* field = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (field = inTop<QLineEdit>(name)) != nullptr; }, 10000)) << name.toStdString();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    // Waits until the named widget has left the object tree. A sheet that is merely hidden still
    // counts as present.
    bool sheetGone(const QString& name, int ms = 15000) {
        return QTest::qWaitFor([&] { return app->findChild<QWidget*>(name) == nullptr; }, ms);
    }
    // Stricter than sheetGone(): no modal route of whatever name may be left, so the next click
    // reaches the till itself.
    bool noSheet(int ms = 15000) {
        return QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) == nullptr; }, ms);
    }

    // ---- The backend's records, read over its routes with the till's session.
    HttpReply get(const QString& file, const QUrlQuery& query = {}) {
        // The client is built at the first request and reused. The cookie is read again at each
        // call, so the request carries the session the app holds at that moment, or an empty
        // string when it has none.
        if (!client) client = std::make_unique<BackendClient>(backend.port());
        return client->get(file, query, ApiService::instance().cookie().value_or(QString()));
    }
    // Searches the product list of shop 1. A product missing from it gives -1, which fails the
    // minimum stock asserted at the start of the day instead of passing for an empty shelf.
    double backendStock(qint64 productId) {
        for (const QJsonValue& v : get(QStringLiteral("pos-data"), {{"shop_id", "1"}}).data().value("products").toArray())
            if (v.toObject().value("id").toInteger() == productId) return v.toObject().value("stock").toDouble();
        return -1;
    }
    double backendBalance(qint64 customerId) {
        return get(QStringLiteral("customers"), {{"id", QString::number(customerId)}})
            .data().value("customer").toObject().value("balance").toDouble();
    }
    QJsonObject backendSession() { return get(QStringLiteral("pos-sessions"), {{"shop_id", "1"}}).data(); }
    // The cart the backend holds for the register: product id -> quantity.
    QMap<qint64, double> backendCart() {
        // Quantities are added up per product, so two lines of one water equal one line of two
        // waters. The lines sit two levels deep in the reply, in a "cart" array inside a "cart"
        // object.
        QMap<qint64, double> lines;
        const QJsonObject data = get(QStringLiteral("pos-cart-sync"), {{"session_id", QString::number(sessionId)}}).data();
        for (const QJsonValue& v : data.value("cart").toObject().value("cart").toArray())
            lines[v.toObject().value("product_id").toInteger()] += v.toObject().value("quantity").toDouble();
        return lines;
    }
    // Built in the same way as backendCart(), so that comparing the two maps checks products and
    // quantities without regard to the order or the splitting of lines.
    QMap<qint64, double> tillCart() const {
        QMap<qint64, double> lines;
        for (const QJsonObject& line : pos->cartState().cart)
            lines[line.value(u"product_id").toInteger()] += line.value(u"quantity").toDouble();
        return lines;
    }
    // Reads the till's own copy of the catalogue, the one its pricing works from, and gives -1 for
    // a product the till does not know.
    double tillStock(qint64 productId) const {
        const QJsonObject* p = pos->pricing().product(productId);
        return p ? p->value(u"stock").toDouble() : -1;
    }

    // After every step: the till and the backend agree on the stock, the cart,
    // the customer's balance and the expected cash, and the backend's figures
    // are the day's own arithmetic.
    void checkBooks(const char* step) {
        // Adds the step's name to the failures reported below, which would otherwise look alike
        // for the whole day.
        SCOPED_TRACE(step);
        for (const qint64 id : {waterId, juiceId}) {
            // The backend has to be right at once, since the operation was already seen to finish.
            EXPECT_DOUBLE_EQ(backendStock(id), expectedStock.value(id)) << "backend stock of product " << id;
            // The till gets three seconds to follow. Exact equality of doubles serves here because
            // the day moves stock by whole units.
            EXPECT_TRUE(QTest::qWaitFor([&] { return tillStock(id) == expectedStock.value(id); }, 3000))
                << "till stock of product " << id << ": " << tillStock(id) << ", backend " << expectedStock.value(id);
        }
        // Each round asks the backend again and reads the till's cart afresh, which leaves a cart
        // sync up to five seconds to arrive.
        EXPECT_TRUE(QTest::qWaitFor([&] { return backendCart() == tillCart(); }, 5000))
            << "cart: till " << tillCart().size() << " lines, backend " << backendCart().size();
        // Amounts such as 4.80 have no exact binary form, so sums of them are compared within a
        // tenth of a cent, well under the smallest real difference.
        EXPECT_NEAR(backendBalance(customerId), expectedBalance, 0.001) << "customer balance";
        const QJsonObject session = backendSession();
        EXPECT_NEAR(session.value("expected_cash").toDouble(), expectedCash, 0.001) << "expected cash";
    }

    // ---- The till.
    void scan(const QString& code) {
        auto* field = waitFor<QLineEdit>("posSearchField");
        ASSERT_NE(field, nullptr);
        // The units are counted before typing, and the scan is done when there is exactly one
        // more. This holds whether the product gets a new line or raises an existing one: two
        // juices scanned in a row go from 0 to 1 to 2.
        const double before = units();
        field->setFocus();
        // The keys are added to what the field already holds, so it must be empty when a scan
        // begins. Return then ends the code.
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return units() == before + 1; }, 8000)) << code.toStdString();
    }
    // Counts pieces, not lines: one water and two juices make 3.
    double units() const {
        double n = 0;
        for (const QJsonObject& line : pos->cartState().cart) n += line.value(u"quantity").toDouble();
        return n;
    }
    void openPayment() {
        click("posCheckout");
        ASSERT_NE(waitFor<QWidget>("posPaymentSheet"), nullptr);
    }
    // Confirms the sheet, waits for the sale and closes the success sheet; the sale's id.
    qint64 confirmSale(const QString& button = QStringLiteral("confirmPayment")) {
        // Taken before the button is pressed, so that the record of the previous sale is not
        // mistaken for the new one.
        const auto before = pos->lastSale();
        clickInTop(button);
        qint64 id = 0;
        // The first sale of the day has nothing to compare with, so its record is accepted as soon
        // as it has an id. EXPECT is used because ASSERT cannot leave a function that returns a
        // value; on a timeout the id stays 0 and the callers assert that it is greater.
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto& last = pos->lastSale();
            if (!last || (before && *last == *before)) return false;
            id = last->value(u"id").toInteger();
            return id > 0;
        }, 15000));
        EXPECT_NE(waitFor<QWidget>("posSaleSuccessSheet", 15000), nullptr);
        // The success sheet has to be closed before the next step, which works on the till beneath
        // it.
        click("successNewSale");
        EXPECT_TRUE(noSheet());
        return id;
    }
    // Moves the stock alone. Cash and balance are adjusted by the test, since they depend on how
    // the sale was paid.
    void sold(qint64 productId, double quantity) { expectedStock[productId] -= quantity; }

    std::unique_ptr<BackendClient> client;
    // A QPointer turns null if the screen is destroyed, as may happen when the app switches
    // section; the test checks for that and looks the screen up again.
    QPointer<PosScreen> pos;
    // Zero stands for not found yet; the product and customer ids are asserted to be above it
    // before use.
    qint64 sessionId = 0, waterId = 0, juiceId = 0, customerId = 0;
    QString customerName;
    QMap<qint64, double> expectedStock;
    double expectedBalance = 0, expectedCash = 0;
};
} // namespace

TEST_F(ShopDayRoadTest, AWholeDayKeepsTheTillAndTheBooksTogether) {
    signInAsManager();
    ASSERT_NE(home, nullptr);
    click("navTile_pos");
    ASSERT_TRUE(QTest::qWaitFor([&] { return (pos = app->findChild<PosScreen*>()) && pos->isVisible(); }, 10000));
    ASSERT_NE(waitFor<QLineEdit>("posSearchField"), nullptr);
    // The catalogue must be loaded before the first scan, or the till could not match the code to
    // a product.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->posData().has_value() && !pos->isLoading(); }, 15000));

    // The day's products and customer, as the backend holds them.
    for (const QJsonValue& v : get(QStringLiteral("pos-data"), {{"shop_id", "1"}}).data().value("products").toArray()) {
        const QJsonObject p = v.toObject();
        if (p.value("barcode").toString() == kDayWaterCode) waterId = p.value("id").toInteger();
        if (p.value("barcode").toString() == kDayJuiceCode) juiceId = p.value("id").toInteger();
    }
    ASSERT_GT(waterId, 0);
    ASSERT_GT(juiceId, 0);
    expectedStock[waterId] = backendStock(waterId);
    expectedStock[juiceId] = backendStock(juiceId);
    // The starting stock is read, not assumed. Ten is ample: the day takes 3 waters and 6 juices
    // before anything is received.
    ASSERT_GE(expectedStock.value(waterId), 10);
    ASSERT_GE(expectedStock.value(juiceId), 10);
    for (const QJsonValue& v : get(QStringLiteral("customers"), {{"per_page", "50"}}).data().value("customers").toArray()) {
        const QJsonObject c = v.toObject();
        // Takes the first customer with at least 20 of unused credit, the limit less the balance,
        // which leaves ample room for the 4.80 sale below. The check on customerId keeps later
        // matches from replacing the first.
        if (c.value("credit_limit").toDouble() - c.value("balance").toDouble() >= 20 && customerId == 0) {
            customerId = c.value("id").toInteger();
            customerName = c.value("first_name").toString() + u' ' + c.value("last_name").toString();
            expectedBalance = c.value("balance").toDouble();
        }
    }
    ASSERT_GT(customerId, 0) << "a customer who may buy on credit";

    // Opening the register with 50.00.
    click("posOpenRegister");
    typeInTop("registerOpeningAmount", "50");
    clickInTop("registerOpenSubmit");
    ASSERT_NE(waitFor<QWidget>("posCloseRegister"), nullptr);
    ASSERT_TRUE(sheetGone("posOpenRegisterSheet"));
    ASSERT_TRUE(pos->registerSession().has_value());
    // Needed before the first checkBooks(), which asks for the backend's cart by this id.
    sessionId = pos->registerSession()->value(u"id").toInteger();
    // The opening amount counts as cash in the drawer, so every later figure builds on 50.
    expectedCash = 50;
    checkBooks("register opened");

    // By scan, by search, and one more by quantity.
    scan(kDayWaterCode);
    checkBooks("scanned");
    auto* search = waitFor<QLineEdit>("posSearchField");
    ASSERT_NE(search, nullptr);
    search->setFocus();
    QTest::keyClicks(search, "Jus d'orange");
    auto* grid = waitFor<QListView>("posProductGrid");
    ASSERT_NE(grid, nullptr);
    // The click below goes to row 0, so the filter must first have narrowed the grid to a single
    // product; otherwise it could add another one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return grid->model()->rowCount() == 1; }, 5000)) << grid->model()->rowCount();
    const QModelIndex found = grid->model()->index(0, 0);
    // visualRect() is in viewport coordinates, hence the click on the viewport and not on the list
    // itself.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(found).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tillCart().value(juiceId) == 1; }, 5000));
    // scan() does not clear the field, so a leftover search would end up in front of the next
    // code.
    search->clear();
    auto* plus = waitFor<QWidget>("posLinePlus");
    ASSERT_NE(plus, nullptr);
    QList<QWidget*> pluses = pos->findChildren<QWidget*>("posLinePlus");
    ASSERT_EQ(pluses.size(), 2);
    // The juice was added after the water, so its button is expected last; the wait on the juice's
    // quantity confirms that the right line was raised.
    QTest::mouseClick(pluses.last(), Qt::LeftButton, {}, pluses.last()->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tillCart().value(juiceId) == 2; }, 5000));
    checkBooks("searched and quantity");

    // 10 % off, paid in cash with a 20 note: the change goes back out of the drawer.
    pos->setDiscountType(QStringLiteral("percentage"));
    // A percentage is 0 to 100: 150 % is refused with a word and gives nothing away.
    pos->setDiscountValueText(QStringLiteral("150"));
    EXPECT_FALSE(pos->discountError().isEmpty()) << "150 % taken without a word";
    EXPECT_GT(pos->pricing().total(pos->cartState()), 0.0) << "150 % gives the goods away";
    pos->setDiscountValueText(QStringLiteral("10"));
    EXPECT_TRUE(pos->discountError().isEmpty()) << pos->discountError().toStdString();
    // One water and two juices make 5.70, and 10 % off leaves 5.13.
    const double discounted = dayCents((0.90 + 2 * 2.40) * 0.9);
    EXPECT_NEAR(pos->pricing().total(pos->cartState()), discounted, 0.001);
    openPayment();
    clickInTop("payMethod_cash");
    typeInTop("paymentAmount", "20");
    // The id is kept for the return further down, which refunds a water of this very sale.
    const qint64 cashSale = confirmSale();
    ASSERT_GT(cashSale, 0);
    sold(waterId, 1);
    sold(juiceId, 2);
    // The drawer gains the 5.13 of the sale, not the 20 handed over, because 14.87 goes back as
    // change.
    expectedCash += discounted;
    checkBooks("discount, cash with change");

    // By card: the drawer does not move.
    scan(kDayJuiceCode);
    openPayment();
    clickInTop("payMethod_card");
    ASSERT_GT(confirmSale(), 0);
    sold(juiceId, 1);
    checkBooks("card");

    // Split: 1.30 in cash, the rest by card.
    scan(kDayWaterCode);
    scan(kDayJuiceCode);
    openPayment();
    clickInTop("payMethod_cash");
    auto* split = inTop<QCheckBox>("splitSwitch");
    ASSERT_NE(split, nullptr);
    split->setChecked(true);
    // The sale is 0.90 + 2.40 = 3.30, so 1.30 in cash leaves 2.00 for the card, and the two
    // amounts must add up to the total.
    typeInTop("paymentAmount", "1.30");
    clickInTop("payMethod2_card");
    typeInTop("paymentAmount2", "2.00");
    ASSERT_GT(confirmSale(), 0);
    sold(waterId, 1);
    sold(juiceId, 1);
    expectedCash += 1.30;
    checkBooks("split");

    // On credit: the customer owes the whole sale.
    pos->setCustomer(customerId);
    scan(kDayJuiceCode);
    scan(kDayJuiceCode);
    openPayment();
    // This sale is confirmed by its own button with no payment method chosen, so confirmSale() is
    // given that button's name.
    ASSERT_GT(confirmSale(QStringLiteral("fullCredit")), 0);
    sold(juiceId, 2);
    // Two juices at 2.40. The cash stays as it was, since nothing was paid in.
    expectedBalance += 4.80;
    // Takes the customer off the till so that the sales that follow are not made in their name;
    // customerId stays, and checkBooks() goes on watching the balance.
    pos->setCustomer(std::nullopt);
    checkBooks("credit");

    // A water of the cash sale comes back, refunded in cash and put back on the shelf.
    bool returned = false;
    // A sheet closed without a result hands over an empty optional, which counts as not returned.
    SaleReturnFormSheet::open(app, cashSale, [&](std::optional<bool> r) { returned = r.value_or(false); });
    QWidget* waterLine = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The sale holds a water line and a juice line. The line widgets are found by the start of
        // their name, and the water's by its text.
        for (auto* line : app->findChildren<QWidget*>()) {
            if (!line->objectName().startsWith(u"saleReturnLine_")) continue;
            for (auto* t : line->findChildren<CorvantaText*>())
                if (t->text().contains(u"Eau")) waterLine = line;
        }
        return waterLine != nullptr;
    }, 10000));
    auto* more = waterLine->findChild<QWidget*>("saleReturnPlus");
    ASSERT_NE(more, nullptr);
    QTest::mouseClick(more, Qt::LeftButton, {}, more->rect().center());
    clickInTop("saleReturnMethod_cash");
    clickInTop("saleReturnSubmit");
    // Submitting the form raises a confirmation, and the return is waited for after this second
    // press.
    clickInTop("confirmButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return returned; }, 15000));
    const QJsonArray returns = get(QStringLiteral("sale-returns"), {{"per_page", "1"}}).data().value("items").toArray();
    ASSERT_EQ(returns.size(), 1);
    const double refund = returns.first().toObject().value("total_amount").toDouble();
    // A water at 0.90 less the sale's 10 % is 0.81. The tolerance lets the backend's rounding
    // differ by one cent.
    EXPECT_NEAR(refund, dayCents(0.90 * 0.9), 0.011);
    // The recorded refund is subtracted, not the computed 0.81, so a cent of rounding accepted
    // above does not upset the later cash checks.
    expectedCash -= refund;
    expectedStock[waterId] += 1;
    checkBooks("cash refund");

    // A sale held, then resumed and paid in cash, the exact amount.
    const auto heldIds = [this] {
        QSet<qint64> ids;
        // This route's "data" is itself an array, so it is read from the raw JSON and not through
        // data(), which gives an object.
        for (const QJsonValue& v : get(QStringLiteral("pos-sales"), {{"pending", "1"}}).json.value("data").toArray())
            ids.insert(v.toObject().value("id").toInteger());
        return ids;
    };
    const QSet<qint64> heldBefore = heldIds();
    scan(kDayWaterCode);
    click("posHoldChip");
    ASSERT_TRUE(QTest::qWaitFor([&] { return pos->cartState().cart.isEmpty(); }, 10000));
    // Other sales may already be on hold, so the new one is found as the difference between the
    // two sets of ids.
    const QSet<qint64> held = heldIds() - heldBefore;
    ASSERT_EQ(held.size(), 1);
    // The ledger has not moved since the refund, so this checks that holding a sale takes neither
    // stock nor cash, and that both carts are empty.
    checkBooks("held");
    pos->resumeSale(*held.begin());
    ASSERT_TRUE(QTest::qWaitFor([&] { return tillCart().value(waterId) == 1; }, 10000));
    checkBooks("resumed");
    openPayment();
    clickInTop("payMethod_cash");
    typeInTop("paymentAmount", "0.90");
    ASSERT_GT(confirmSale(), 0);
    sold(waterId, 1);
    // The full 0.90 is expected, so the 10 % of the first sale must not have carried over.
    expectedCash += 0.90;
    checkBooks("resumed and paid");

    // Twelve juices received in the back office, then back at the till.
    home->selectSection(AppSection::stock);
    // The screen may be destroyed or just hidden when the section changes; both count as having
    // left the till.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pos || !pos->isVisible(); }, 10000));
    const QJsonArray shops = get(QStringLiteral("pos-data"), {{"shop_id", "1"}}).data().value("shops").toArray();
    QList<QJsonObject> shopList;
    for (const QJsonValue& s : shops) shopList << s.toObject();
    bool received = false;
    StockAdjustSheet::open(app, juiceId, QStringLiteral("Jus d'orange 1 L"), shopList, expectedStock.value(juiceId),
                           [&](std::optional<bool> r) { received = r.value_or(false); }, 1);
    clickInTop("stockAdjustMode_add");
    typeInTop("stockAdjust_value", "12");
    QWidget* reason = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* top = CorvantaModalRoute::topmost(app);
        if (!top) return false;
        // Whichever reason is offered will do. The loop does not stop at a match, so the last one
        // found is pressed.
        for (auto* w : top->findChildren<QWidget*>())
            if (w->objectName().startsWith(u"stockAdjustReason_")) reason = w;
        return reason != nullptr;
    }, 10000));
    QTest::mouseClick(reason, Qt::LeftButton, {}, reason->rect().center());
    clickInTop("stockAdjustSubmit");
    // On a timeout the message lists the texts of the top sheet, which would include an error
    // shown there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return received; }, 15000)) << textsOf(CorvantaModalRoute::topmost(app)).join(" | ").toStdString();
    expectedStock[juiceId] += 12;
    home->selectSection(AppSection::pos);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Looked up again because the earlier screen may be gone. The wait also requires an open
        // register session, so leaving the till must not have closed the register.
        pos = app->findChild<PosScreen*>();
        return pos && pos->isVisible() && !pos->isLoading() && pos->registerSession().has_value();
    }, 15000));
    checkBooks("stock received");

    // The customer pays the credit back.
    bool paid = false;
    CustomerPaymentSheet::open(app, customerId, customerName, expectedBalance, [&](std::optional<bool> r) { paid = r.value_or(false); });
    typeInTop("customerPaymentAmount", "4.80");
    clickInTop("customerPaymentSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return paid; }, 15000));
    // The payment undoes the credit sale, so the balance is back where the day began. The ledger's
    // cash is left alone: this payment is not expected to enter the drawer.
    expectedBalance -= 4.80;
    checkBooks("debt paid");

    // Closing: the sheet expects what the backend expects, and the drawer holds it.
    click("posCloseRegister");
    ASSERT_NE(waitFor<QWidget>("posCloseRegisterSheet"), nullptr);
    auto* expectedRow = waitFor<QWidget>("registerSummaryExpected");
    ASSERT_NE(expectedRow, nullptr);
    const QString shown = expectedRow->findChild<CorvantaText*>("registerSummaryValue")
                              ? expectedRow->findChild<CorvantaText*>("registerSummaryValue")->text()
                              : QString();
    // The sheet writes amounts with a decimal comma. With a refund of 0.81 the day comes to 50 +
    // 5.13 + 1.30 - 0.81 + 0.90 = 56.52, looked for as "56,52".
    const QString expectedText = QString::number(expectedCash, 'f', 2).replace(u'.', u',');
    EXPECT_TRUE(shown.contains(expectedText)) << shown.toStdString() << " for " << expectedText.toStdString();
    // Counting exactly the expected amount is what makes the recorded difference 0 below.
    typeInTop("registerCounted", QString::number(expectedCash, 'f', 2));
    clickInTop("registerCloseSubmit");
    ASSERT_TRUE(sheetGone("posCloseRegisterSheet"));
    const QJsonObject closed = get(QStringLiteral("pos-cash-register"), {{"action", "detail"}, {"id", QString::number(sessionId)}}).data();
    // Accepts the session either nested under "session" or as the data itself.
    const QJsonObject record = closed.value("session").toObject().isEmpty() ? closed : closed.value("session").toObject();
    EXPECT_EQ(record.value("status").toString(), "closed") << QJsonDocument(closed).toJson().toStdString();
    EXPECT_NEAR(record.value("expected_cash").toDouble(), expectedCash, 0.001);
    EXPECT_NEAR(record.value("cash_difference").toDouble(), 0.0, 0.001);
}
