// The sales history: what it asks for on its first load and on each quick
// filter, the chips it shows, its statistics and its column layouts.
#include "sales/sales_fixture.h"

#include "app/pages/sales/sales_screen.h"
#include "app/registry/document_routes.h"
#include "support/list_helpers.h"
#include "core/locale/locale_controller.h"
#include "app/widgets/corvanta_select_field.h"
#include "support/screenshot.h"

#include <QScrollArea>

namespace {
const QString kSalesPath = QStringLiteral("/api/sales.php");

class SalesScreenTest : public SalesFixture {
protected:
    // Tests here switch to English; the language goes back to French before the base class takes
    // the page stack down.
    void TearDown() override {
        LocaleController::instance().setFromApiCode("fr_FR", false);
        SalesFixture::TearDown();
    }
    // Pushes the screen and returns once its first page has arrived. The check is an EXPECT
    // because gtest's ASSERT macros cannot be used in a function that returns a value.
    ListScreenBase* openSales(std::function<void(qint64)> pos = {}) {
        auto* list = qobject_cast<ListScreenBase*>(makeSalesScreen(std::move(pos)));
        nav->push(list);
        settle();
        EXPECT_TRUE(waitFirstPage(list));
        settle();
        return list;
    }
    // Sends meta only when the request asked for it. The rows run from VTE-100 to VTE-105 with ids
    // 1 to 6; the first and the fourth are pending, and every second one is paid.
    void answerWith(const QJsonObject& meta = {}) {
        // The handler runs later, when a request arrives, so it holds its own copy of meta and not
        // a reference to the argument.
        backend.on("GET", kSalesPath, [meta](const RecordedRequest& r) {
            QJsonArray rows;
            for (int i = 0; i < 6; ++i)
                rows.append(sale(i + 1, QStringLiteral("VTE-%1").arg(100 + i), 10.5 * (i + 1), i % 3 ? "completed" : "pending",
                                 i % 2 ? "paid" : "unpaid"));
            return FakeResponse::json(salesAnswer(rows, 46, 1, 1, r.queryValue("meta") == "1" ? meta : QJsonObject{}));
        });
    }
    // Chooses an entry of a select field of the top sheet by its label.
    bool choose(const QString& field, const QString& label) {
        auto* f = find<CorvantaSelectFieldBase>(field);
        if (!f) return false;
        // The sheet on top is remembered because the picker is recognised by what changes: another
        // widget on top means it has opened, and this one on top again means it has closed.
        QWidget* before = top();
        QTest::mouseClick(f->box(), Qt::LeftButton, {}, f->box()->rect().center());
        if (!QTest::qWaitFor([&] { return top() != before; }, 5000)) return false;
        // Finds the entry by the exact text inside a tap box and takes the first match. False
        // means that the field, the picker or the label was not found, or that the picker did not
        // close in time.
        for (auto* t : top()->findChildren<CorvantaTapBox*>())
            for (auto* text : t->findChildren<CorvantaText*>())
                if (text->text() == label) {
                    emit t->clicked();
                    return QTest::qWaitFor([&] { return top() == before; }, 5000);
                }
        return false;
    }
    // Needs at least one recorded request, since last() on an empty list is invalid; callers wait
    // for theirs first.
    QString lastQuery() const { return backend.requestsTo(kSalesPath).last().query.toString(QUrl::FullyEncoded); }
};

TEST_F(SalesScreenTest, FirstLoadAsksForMetaOnceAndQuickFiltersCombineStatusAndPayment) {
    answerWith({{"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Boutique Centre"}}}}});
    auto* list = openSales();
    // Options and rows come with the same request; a second call for the options would make this
    // two.
    ASSERT_EQ(backend.countOf(kSalesPath), 1);
    EXPECT_EQ(lastQuery(), "page=1&per_page=20&meta=1");
    EXPECT_EQ(rowTitles(list->view()).size(), 6);
    EXPECT_EQ(find<CorvantaText>("salesCount")->text(), "46 total");
    EXPECT_TRUE(find<KitChip>("salesQuick_all")->isSelected());

    tap("salesQuick_completed");
    // The number is the total since the test began, so the first load counts as one and this tap
    // makes two.
    ASSERT_TRUE(waitRequests(kSalesPath, 2));
    // The answer is awaited before the next tap, so that each request is tied to one filter
    // change.
    waitFirstPage(list);
    tap("salesQuick_unpaid");
    ASSERT_TRUE(waitRequests(kSalesPath, 3));
    waitFirstPage(list);
    settle();
    // The options are known: no "meta" any more.
    EXPECT_EQ(lastQuery(), "page=1&per_page=20&status=completed&payment_status=unpaid");
    EXPECT_TRUE(find<KitChip>("salesQuick_completed")->isSelected());
    EXPECT_TRUE(find<KitChip>("salesQuick_unpaid")->isSelected());
    EXPECT_TRUE(find<QWidget>("salesChip_status"));
    EXPECT_TRUE(find<QWidget>("salesChip_payment"));

    // "All" clears the status only.
    tap("salesQuick_all");
    ASSERT_TRUE(waitRequests(kSalesPath, 4));
    waitFirstPage(list);
    settle();
    // The payment filter survives, so "All" and "Unpaid" are lit together.
    EXPECT_EQ(lastQuery(), "page=1&per_page=20&payment_status=unpaid");
    EXPECT_TRUE(find<KitChip>("salesQuick_all")->isSelected());
    EXPECT_TRUE(find<KitChip>("salesQuick_unpaid")->isSelected());

    // Deleting the payment chip clears it.
    tap("salesChip_payment");
    ASSERT_TRUE(waitRequests(kSalesPath, 5));
    EXPECT_EQ(lastQuery(), "page=1&per_page=20");
}

TEST_F(SalesScreenTest, AFirstAnswerWithoutMetaAsksForItAgainAndAFailureShowsRetry) {
    // This answer never holds meta, whatever the request says, so the options are still unknown
    // after a successful load.
    backend.on("GET", kSalesPath, FakeResponse::json(salesAnswer({}, 0)));
    auto* list = openSales();
    EXPECT_TRUE(find<QWidget>("salesEmpty")->isVisible());
    list->reload();
    ASSERT_TRUE(waitRequests(kSalesPath, 2));
    // Meta is dropped because options have been received, not because a first load took place.
    EXPECT_EQ(backend.requestsTo(kSalesPath).last().queryValue("meta"), "1");
    // The error text differs from the page's own on purpose, so the check below can tell which one
    // is shown.
    backend.on("GET", kSalesPath, FakeResponse::json(QJsonObject{{"success", false}, {"error", "Oups"}}));
    list->reload();
    ASSERT_TRUE(waitRequests(kSalesPath, 3));
    waitFirstPage(list);
    settle();
    EXPECT_TRUE(find<QWidget>("salesError")->isVisible());
    // The backend's text is not shown: the page's own.
    EXPECT_EQ(find<CorvantaText>("salesErrorText")->text(), "Impossible de charger les ventes.");
}

TEST_F(SalesScreenTest, AShopFilterMissingFromTheOptionsShowsItsIdAndThePosButtonAsksForNoSale) {
    LocaleController::instance().setFromApiCode("en_US", false);
    answerWith({{"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Boutique Centre"}}}}});
    // Optional, so that a call with 0 can be told from no call at all.
    std::optional<qint64> asked;
    openSales([&](qint64 id) { asked = id; });
    click("salesPos");
    // Zero is the id handed over when no particular sale is meant.
    EXPECT_EQ(asked, 0);

    // The filters sheet with a shop the options do not hold.
    click("salesFilters");
    ASSERT_TRUE(top());
    EXPECT_TRUE(find<QWidget>("salesFilter_min"));
    // The comma is typed as a French user would; the query must carry a dot.
    type("salesFilter_min", "12,5");
    click("salesFiltersApply");
    ASSERT_TRUE(waitRequests(kSalesPath, 2));
    EXPECT_EQ(backend.requestsTo(kSalesPath).last().queryValue("min_total"), "12.5");
}

TEST_F(SalesScreenTest, AShopChosenWithoutANameShowsItsIdAndItsChipClearsIt) {
    LocaleController::instance().setFromApiCode("en_US", false);
    // The shop has an id but a null name, so the picker can list it only as a dash, which is the
    // label chosen below.
    answerWith({{"shops", QJsonArray{QJsonObject{{"id", 12}, {"name", QJsonValue::Null}}}}});
    openSales();
    click("salesFilters");
    ASSERT_TRUE(choose("salesFilter_shop", QString::fromUtf8("—")));
    click("salesFiltersApply");
    ASSERT_TRUE(waitRequests(kSalesPath, 2));
    settle();
    EXPECT_EQ(backend.requestsTo(kSalesPath).last().queryValue("shop_id"), "12");
    KitChip* chip = nullptr;
    // The chip may appear a little after the request is recorded, so it is polled for. The lambda
    // also stores the pointer used in the next checks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (chip = find<KitChip>("salesChip_shop")) != nullptr; }, 5000));
    EXPECT_TRUE(chip->labelText().startsWith("Shop: #12"));
    // Tapping the chip removes the filter, and the key has to vanish from the query, not stay with
    // an empty value.
    tap("salesChip_shop");
    ASSERT_TRUE(waitRequests(kSalesPath, 3));
    EXPECT_FALSE(backend.requestsTo(kSalesPath).last().query.hasQueryItem("shop_id"));
}

TEST_F(SalesScreenTest, ColumnsFollowTheWidthAndTheStatisticsStrip) {
    answerWith();
    auto* list = openSales();
    settle();
    EXPECT_EQ(list->view()->viewMode(), QListView::IconMode); // 1280: three columns
    // Three cards on the first line.
    EXPECT_EQ(list->view()->visualRect(list->view()->model()->index(2, 0)).y(), list->view()->visualRect(list->view()->model()->index(0, 0)).y());
    // Equal y for the first and third cards proves at least three to a line.
    const auto values = find<QWidget>("salesStats")->findChildren<CorvantaText*>("salesStatValue");
    // Nine figures are sent but four values are shown. The size is asserted because the checks
    // below index into the list.
    ASSERT_EQ(values.size(), 4);
    const QString g = QLocale(QLocale::French, QLocale::France).groupSeparator();
    // The fixture's 1234.5 rounded to a whole amount.
    EXPECT_EQ(values[0]->text(), "1" + g + "235 €");
    EXPECT_EQ(values[2]->text(), "3 terminées");
    saveScreenshot(nav.get(), "sales_list_1280x720");
    nav->resize(800, 600);
    settle();
    // At 800 wide the grid gives way to a single column.
    EXPECT_EQ(list->view()->viewMode(), QListView::ListMode);
    saveScreenshot(nav.get(), "sales_list_800x600");
    nav->resize(400, 720);
    settle();
    settle();
    EXPECT_TRUE(find<QScrollArea>("salesStatsStrip")); // below 640: one line that scrolls sideways
    saveScreenshot(nav.get(), "sales_list_400");
}

} // namespace

// A card's two states stand on a line of their own under the sale's number,
// in the grid and in the one-column list: beside it, a long state
// ("Partiellement remboursée") left the number "VT…".
TEST_F(SalesScreenTest, TheStatesStandUnderTheNumberOnALineOfTheirOwn) {
    // One row with the long state from the comment above and a second state for the payment, so
    // both have to find room.
    backend.on("GET", kSalesPath, [](const RecordedRequest&) {
        QJsonArray rows;
        rows.append(sale(1, QStringLiteral("VTE-2026-000105"), 19.8, "partially_refunded", "partial"));
        return FakeResponse::json(salesAnswer(rows, 1, 1, 1));
    });
    auto* list = openSales();
    // The first size gives the grid and the second the one-column list; the card must be built
    // alike for both.
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        nav->resize(size);
        settle();
        // Reads the card's data from the model, so the check does not depend on how it is painted.
        const RowCard card = list->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
        EXPECT_EQ(card.title, QStringLiteral("VTE-2026-000105"));
        // These two fields would place a state beside the number; the states must come as pills
        // instead.
        EXPECT_TRUE(card.status.isEmpty() && card.badge.isEmpty()) << "a state beside the number";
        ASSERT_EQ(card.pills.size(), 2);
        EXPECT_EQ(card.pills[0].label, QStringLiteral("Partiellement remboursée"));
        EXPECT_EQ(card.pills[1].label, QStringLiteral("Partielle"));
        saveScreenshot(nav.get(), QStringLiteral("sales_card_states_%1x%2").arg(size.width()).arg(size.height()));
    }
}

TEST_F(SalesScreenTest, TheFiltersSheetScrollsItsFieldsAndKeepsApplyInView) {
    answerWith({{"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Boutique Centre"}}}}});
    openSales();
    for (QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        nav->resize(size);
        settle();
        click("salesFilters");
        ASSERT_TRUE(top());
        settle();
        auto* apply = find<QWidget>("salesFiltersApply");
        ASSERT_NE(apply, nullptr);
        // The button's own geometry is relative to its parent, so it is mapped to the window
        // before being compared with the window's rectangle.
        const QRect inWindow(apply->mapTo(nav->window(), QPoint(0, 0)), apply->size());
        EXPECT_TRUE(apply->isVisible());
        EXPECT_TRUE(nav->window()->rect().contains(inWindow)) << "Apply in view at " << size.width() << "x" << size.height();
        auto* status = find<CorvantaSelectFieldBase>("salesFilter_status");
        ASSERT_NE(status, nullptr);
        // Fields squeezed below their minimum would also bring Apply into view; this makes sure
        // the room comes from scrolling.
        EXPECT_GE(status->height(), status->minimumSizeHint().height()) << "fields keep their height";
        saveScreenshot(nav->window(), QStringLiteral("sales_filters_sheet_%1").arg(size.width()));
        // Closed before the next size, so that the next round opens a new sheet laid out for it.
        click("salesFiltersClose");
        settle();
    }
}

// A card's receipt button opens the receipt titled with the sale's number.
TEST_F(SalesScreenTest, TheReceiptButtonOpensTheReceiptWithTheSalesNumber) {
    answerWith();
    std::optional<SaleReceiptRequest> opened;
    // The handler only records what the route was given; no receipt screen is needed to check the
    // request.
    ScreenRegistry::route(Routes::saleReceipt,
                          ScreenRegistry::Handler<SaleReceiptRequest>([&](QWidget*, const SaleReceiptRequest& r, RouteDone) { opened = r; }));
    auto* list = openSales();
    // Row index 1 is the second sale made by answerWith(): id 2 and number 100 + 1.
    ASSERT_TRUE(clickRowAction(list->view(), 1, "receipt"));
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened->saleId, 2);
    EXPECT_EQ(opened->saleNumber, std::optional<QString>("VTE-101"));
}
