// Receiving end to end against the local test backend: the demo manager
// receives 10 units of a sent order into Boutique Centre's warehouse,
// validates once, shelves the line and completes the list, then counts the
// product 3 below the system figure and closes the count.
#include "e2e/e2e_fixture.h"

#include "app/kit/card_delegate.h"
#include "app/kit/form_sheet.h"
#include "app/pages/logistics/grn_screen.h"
#include "app/pages/logistics/logistics_routes.h"
#include "app/pages/logistics/putaway_screen.h"
#include "app/pages/logistics/stock_counts_screen.h"
#include "app/pages/logistics/warehouses_screen.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/record_page.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "support/list_helpers.h"

#include <QJsonArray>
#include <QPushButton>

namespace {
// Clicks through the app's own screens while a separate HTTP client reads the backend's stock, so
// what the pages show is checked against what was really booked. SetUp starts the app, submits the
// login form and keeps the home screen plus a cookie for the direct reads. The helpers find
// widgets by object name, topmost sheet first, and wait up to 8 seconds for sheets, dialogs and
// loads. The one test is a chain in which stock goes from 25 to 35 by the receipt and to 32 by the
// count, so its sections cannot be reordered.
class LogisticsRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so without this
        // check the app would be started on a broken setup.
        if (HasFatalFailure()) return;
        startApp();
        submitCredentials("manager@demo.corvanta.test", "demo-corvanta");
        home = waitForHome();
        ASSERT_NE(home, nullptr);
        // A login of its own, apart from the app's session, for reading the backend directly.
        BackendClient c(backend.port());
        cookie = c.login(QStringLiteral("manager@demo.corvanta.test"), QStringLiteral("demo-corvanta"), "dev-road").sessionCookie();
    }
    CorvantaModalRoute* top() const { return CorvantaModalRoute::topmost(app); }
    // Looks in the topmost sheet or dialog first and then in the whole app, so a widget in an open
    // sheet wins over one of the same name on the page beneath. A null result means it is in
    // neither, which is how the test sees that a sheet has closed.
    template <class T = QWidget>
    T* named(const QString& name) const {
        if (auto* r = top())
            if (auto* w = r->findChild<T*>(name)) return w;
        return app->findChild<T*>(name);
    }
    // A missing widget is reported as a fatal failure here, but that ends this helper only; the
    // caller carries on with its next line.
    void press(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    }
    // Picks the option of the open select sheet that shows `text`.
    bool pick(const QString& text) {
        if (!QTest::qWaitFor([&] { return named("selectSheet") != nullptr; }, 8000)) return false;
        // Options are numbered from 0 without gaps, so the first missing number ends the search
        // and means no option shows the text. The text has to match in full.
        for (int i = 0;; ++i) {
            auto* option = named(QStringLiteral("selectOption%1").arg(i));
            if (!option) return false;
            for (auto* t : option->findChildren<CorvantaText*>())
                if (t->text() == text) {
                    press(option);
                    return true;
                }
        }
    }
    // Confirms the dialog whose message starts with `message`.
    bool confirm(const QString& message) {
        QPushButton* button = nullptr;
        // Dialog, message and button are looked up again on each poll. Matching the start of the
        // message keeps the click from landing on another dialog that happens to be on top.
        const bool shown = QTest::qWaitFor([&] {
            auto* route = top();
            auto* text = route ? route->findChild<CorvantaText*>("dialogMessage") : nullptr;
            button = route ? route->findChild<QPushButton*>("confirmButton") : nullptr;
            return text && button && text->text().startsWith(message);
        }, 8000);
        if (!shown) return false;
        press(button);
        return true;
    }
    // Reads the stock from the backend, not from the app's pages. A missing shop gives -1, which
    // cannot be taken for a stock of 0.
    double centreStock(const QString& sku) {
        BackendClient c(backend.port());
        const qint64 id = c.get("products", {{"q", sku}}, cookie).json.value("data").toArray().first().toObject().value("id").toInteger();
        for (const QJsonValue& v : c.get("products", {{"id", QString::number(id)}}, cookie).data().value("stock_by_shop").toArray())
            if (v.toObject().value("shop_name") == "Boutique Centre") return v.toObject().value("quantity").toDouble();
        return -1;
    }
    // Both conditions are needed: a page that is not loading may still have no record to show.
    static bool idle(RecordPage* page) {
        return QTest::qWaitFor([&] { return !page->isLoading() && page->hasRecord(); }, 8000);
    }
    static bool idle(ListScreenBase* list) {
        return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000);
    }
    AppHomeScreen* home = nullptr;
    QString cookie;
};
} // namespace

TEST_F(LogisticsRoadTest, AReceiptIsBookedOnceShelvedThenCountedAndClosed) {
    const double before = centreStock("EPI-003");
    // The later figures rest on this start: 25 + 10 = 35 after the receipt, and 35 - 3 = 32 after
    // the count.
    ASSERT_EQ(before, 25);
    ScreenRegistry::open(home, LogisticsRoutes::goodsReceipts);
    auto* receipts = waitFor<GrnScreen>("grnScreen");
    ASSERT_NE(receipts, nullptr);
    ASSERT_TRUE(idle(receipts->page()));

    // The order, the warehouse, the quantities.
    press(named("grnFab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return named("grnCreateForm_purchase_order_id") != nullptr; }, 8000));
    press(named("grnCreateForm_purchase_order_id")->findChild<QWidget*>("selectFieldBox"));
    ASSERT_TRUE(pick("CF-2026-0001")) << (CorvantaSnackBar::current(app) ? CorvantaSnackBar::current(app)->text().toStdString() : "no message");
    press(named("grnCreateFormSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return named("grnCreateSheet") != nullptr; }, 8000));
    press(named("grnCreateWarehouse")->findChild<QWidget*>("selectFieldBox"));
    ASSERT_TRUE(pick("RES-CTR")) << "Boutique Centre's warehouse with bins";
    // The received fields share a name prefix, so they are gathered by it. The order has two
    // lines, and the rice line comes first.
    QList<QLineEdit*> fields;
    for (auto* e : named("grnCreateSheet")->findChildren<QLineEdit*>())
        if (e->objectName().startsWith("grnCreateReceived_")) fields << e;
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0]->text(), "10") << "rice, as ordered";
    // Nothing is received for the second line, so the receipt brings in the 10 units of rice
    // alone.
    fields[1]->setText("0");
    press(named("grnCreateSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return named("grnCreateSheet") == nullptr; }, 8000));
    auto* list = named<QListView>("grnList");
    // The new draft makes two rows, and it is expected on top, as row 0 is opened next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(list).size() == 2; }, 8000)) << rowTitles(list).join(",").toStdString();
    EXPECT_EQ(centreStock("EPI-003"), before) << "a draft receipt books nothing";

    // Validated once, however often it is pressed.
    clickRow(list, 0);
    auto* receipt = waitFor<GrnDetailScreen>("grnDetailScreen");
    ASSERT_NE(receipt, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return receipt->receipt().has_value(); }, 8000));
    press(named("grnDetailValidate"));
    ASSERT_TRUE(confirm("Les quantités reçues"));
    // Validation is asked for again at once, by a direct call and by another press, without
    // waiting for the first answer. Stock must still rise by 10 and not by 20 or 30.
    receipt->complete();
    press(named("grnDetailValidate"));
    // Accepting this offer is what opens the put-away page that the next section waits for.
    ASSERT_TRUE(confirm("Ouvrir la mise en rayon")) << "the put-away list is offered";
    EXPECT_EQ(centreStock("EPI-003"), before + 10);

    // Shelved and completed.
    auto* putaway = waitFor<PutawayDetailScreen>("putawayDetailScreen");
    ASSERT_NE(putaway, nullptr);
    ASSERT_TRUE(idle(putaway->page()));
    clickRow(named<QListView>("putawayLinesList"), 0);
    // Clicking the row shelves its line. The button is looked up again on each poll, and the page
    // must no longer be busy before completion is pressed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return named("putawayDetailComplete") && named("putawayDetailComplete")->isVisible() &&
                                             !putaway->isBusy(); }, 8000));
    press(named("putawayDetailComplete"));
    // The button disappears once the list is completed, which serves here as the sign of success.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !named("putawayDetailComplete")->isVisible() && !putaway->isBusy(); }, 8000));
    EXPECT_EQ(centreStock("EPI-003"), before + 10) << "shelving moves no shop stock";

    // Counted 3 below the system figure and closed.
    ScreenRegistry::open(home, LogisticsRoutes::stockCounts);
    auto* counts = waitFor<StockCountsScreen>("stockCountsScreen");
    ASSERT_NE(counts, nullptr);
    ASSERT_TRUE(idle(counts->page()));
    press(named("stockCountsFab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FormSheet::of(top()) != nullptr; }, 8000));
    // If the field is missing, null is passed on so that press reports it instead of the test
    // crashing on the child lookup.
    press(named("stockCountForm_shop_id") ? named("stockCountForm_shop_id")->findChild<QWidget*>("selectFieldBox") : nullptr);
    ASSERT_TRUE(pick("Boutique Centre"));
    press(named("stockCountFormSubmit"));
    // The sheet closes when the count is accepted. If it stays open, its error text goes into the
    // failure message.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 8000))
        << (FormSheet::of(top()) ? FormSheet::of(top())->errorText().toStdString() : std::string("another sheet is on top"));
    auto* countList = named<QListView>("stockCountsList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(countList).size() == 3; }, 8000));
    clickRow(countList, 0);
    auto* count = waitFor<StockCountDetailScreen>("stockCountDetailScreen");
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(idle(count));
    QLineEdit* rice = nullptr;
    // Line cards are named by id, which the test does not know, so the right one is found through
    // the lower-case search text it carries.
    for (auto* card : count->findChildren<QWidget*>())
        if (card->objectName().startsWith("stockCountLine_") && card->property("search").toString().contains("epi-003"))
            rice = card->findChild<QLineEdit*>();
    ASSERT_NE(rice, nullptr);
    // With nothing counted yet, the field starts at the system quantity, 25 + 10 = 35.
    EXPECT_EQ(rice->text(), "35");
    rice->setText("32");
    // The typed 32 is not saved separately: closing has to send it before it closes the count.
    press(named("stockCountDetailClose"));
    ASSERT_TRUE(confirm("Les quantités comptées"));
    // The app saves and closes in its own time, so the stock is polled until it reads 32.
    ASSERT_TRUE(QTest::qWaitFor([&] { return centreStock("EPI-003") == 32; }, 8000)) << centreStock("EPI-003");
    BackendClient c(backend.port());
    const QJsonArray levels = c.get("stock", {{"q", "EPI-003"}, {"shop_id", "1"}}, cookie).data().value("items").toArray();
    ASSERT_FALSE(levels.isEmpty());
    EXPECT_EQ(levels.first().toObject().value("qty").toDouble(), 32) << "the stock list shows the counted figure";

    // The count's page closes once it is closed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return named("stockCountDetailScreen") == nullptr; }, 8000));

    // The warehouse that took the receipt, on its record page: a bin added
    // from it is in the figures and the rows after the page's reload, and back
    // closes the page.
    ScreenRegistry::open(home, LogisticsRoutes::warehouses);
    auto* warehouses = waitFor<WarehousesScreen>("warehousesScreen");
    ASSERT_NE(warehouses, nullptr);
    ASSERT_TRUE(idle(warehouses->page()));
    // The search is by code, while the row's title shows the warehouse's name.
    warehouses->list()->search("RES-CTR");
    auto* warehouseList = named<QListView>("warehousesList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rowTitles(warehouseList) == QStringList{"Réserve Centre"}; }, 8000))
        << rowTitles(warehouseList).join(",").toStdString();
    clickRow(warehouseList, 0);
    auto* warehouse = waitFor<WarehouseDetailScreen>("warehouseDetailScreen");
    ASSERT_NE(warehouse, nullptr);
    ASSERT_TRUE(idle(warehouse));
    // Reads the labels afresh on each call, as the reload changes them. value(0) gives an empty
    // string when there are no figures, so polling during a reload does not go out of range.
    auto figures = [&] {
        QStringList out;
        for (auto* v : named("warehouseDetailFigures")->findChildren<CorvantaText*>("recordFigureValue")) out << v->text();
        return out;
    };
    EXPECT_EQ(named<CorvantaText>("warehouseDetailTitle")->text(), "Réserve Centre");
    EXPECT_EQ(figures().value(0), "3");
    EXPECT_EQ(rowTitles(named<QListView>("warehouseBinsList")), (QStringList{"A-01", "A-02", "B-01"}));
    press(named("warehouseDetailFab"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return FormSheet::of(top()) != nullptr; }, 8000));
    FormSheet::of(top())->setValue("code", "C-01");
    press(named("warehouseBinFormSubmit"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 8000))
        << (FormSheet::of(top()) ? FormSheet::of(top())->errorText().toStdString() : std::string("another sheet is on top"));
    // The figure goes from 3 bins to 4 after the reload, without the page being reopened.
    ASSERT_TRUE(QTest::qWaitFor([&] { return figures().value(0) == "4"; }, 8000)) << figures().join(",").toStdString();
    EXPECT_TRUE(rowTitles(named<QListView>("warehouseBinsList")).contains("C-01"));
    press(named("warehouseDetailBack"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return named("warehouseDetailScreen") == nullptr; }, 8000));
}
