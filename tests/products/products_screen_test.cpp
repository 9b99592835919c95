// What the products list sends and shows, against the fake backend.
#include "products/products_fixture.h"

#include "app/registry/prompt_routes.h"
#include "app/widgets/corvanta_box.h"
#include "support/screenshot.h"

#include <QComboBox>

namespace {
// A user who sees shops 3 and 7 (not 9), with 7 as the default shop.
QJsonObject productsTwoShopMeta() {
    // Shop 9 is listed but missing from the allowed ids, so it must get no chip. Category 5 has
    // category 4 as its parent, so the filter sheet, which offers root categories, must leave it
    // out.
    return {{"shops", QJsonArray{QJsonObject{{"id", 3}, {"name", "Boutique Nord"}}, QJsonObject{{"id", 7}, {"name", "Boutique Sud"}},
                                 QJsonObject{{"id", 9}, {"name", "Dépôt"}}}},
            {"default_shop_id", 7},
            {"stock_allowed_shop_ids", QJsonArray{3, 7}},
            {"stock_manage_all_shops", false},
            {"categories", QJsonArray{QJsonObject{{"id", 4}, {"name", "Boissons"}}, QJsonObject{{"id", 5}, {"name", "Thés"}, {"parent_id", 4}}}},
            {"brands", QJsonArray{QJsonObject{{"id", 8}, {"name", "Clairval"}}}}};
}

// The fake list builds its answer from the request itself, so a row title shows which request the
// screen is displaying. For shop 7 with the stock filter "out", the single row reads "Boutique 7
// out 2"; without shop or filter the first row reads "Toutes tout 1". Tests set `total`, `meta`
// and `slowStock`, which the handler reads at each request.
class ProductsScreenTest : public ProductsFixture {
protected:
    void SetUp() override {
        ProductsFixture::SetUp();
        grant({"products.manage", "stock.manage", "stock.view"});
        backend.on("GET", kProductsPath, [this](const RecordedRequest& r) {
            // A missing page number converts to 0 and is raised to 1.
            const int page = qMax(1, r.queryValue("page").toInt());
            // Rows name what was asked: the shop, the stock filter and the page.
            const QString label = (r.query.hasQueryItem("shop_id") ? QStringLiteral("Boutique ") + r.queryValue("shop_id") : QStringLiteral("Toutes")) +
                                  u' ' + (r.queryValue("stock").isEmpty() ? QStringLiteral("tout") : r.queryValue("stock"));
            QJsonArray rows;
            // Pages hold 20 rows: a total of 45 gives 20, 20 and 5. Past the end the count is
            // negative and the loop adds nothing. The "out" filter has a single row whatever the
            // total.
            const int count = r.queryValue("stock") == u"out" ? 1 : qMin(20, total - (page - 1) * 20);
            for (int i = 0; i < count; ++i) {
                // Ids run on across pages, so page 2 starts at 21. The out-of-stock row is product
                // 2, the same product that is second in the unfiltered list; the selection test
                // relies on this.
                const int id = r.queryValue("stock") == u"out" ? 2 : (page - 1) * 20 + i + 1;
                rows.append(productRowJson(id, QStringLiteral("%1 %2").arg(label).arg(id)));
            }
            // The options go out only when the request asks with meta=1. The stats describe the
            // whole catalogue and stay the same under a filter, while the pagination total follows
            // the "out" filter.
            FakeResponse answer = FakeResponse::json(productsListJson(rows, r.queryValue("stock") == u"out" ? 1 : total, page,
                                                                      r.queryValue("meta") == u"1" ? meta : QJsonObject{},
                                                                      QJsonObject{{"total_products", total}, {"stock_value_sale", 1234567.8},
                                                                                  {"total_stock_units", 900}, {"out_of_stock_count", 2},
                                                                                  {"low_stock_count", 3}, {"expiry_soon_count", 1},
                                                                                  {"expired_count", 0}}));
            if (r.queryValue("stock") == slowStock) answer.after(500);
            return answer;
        });
    }
    ListScreenBase* openProducts() { return openList(QStringLiteral("products")); }
    QString text(const char* name) const {
        auto* t = find<CorvantaText>(QString::fromLatin1(name));
        return t ? t->text() : QStringLiteral("<none>");
    }
    int total = 3;
    QString slowStock;
    QJsonObject meta = productsTwoShopMeta();
};
} // namespace

TEST_F(ProductsScreenTest, TheFirstAnswerWithShopsIsDroppedAndTheDefaultShopIsAskedFor) {
    // 45 products make three pages, so scrolling down has something left to load.
    total = 45;
    auto* list = openProducts();
    ASSERT_TRUE(list);
    // Opening asks twice: once without a shop to learn the options, then for the default shop
    // found in them. Waiting for idle alone could stop between the two, so the number of requests
    // is checked as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() >= 2 && !list->controller()->isLoading(); }, 8000));
    const auto requests = listRequests();
    // Exactly these keys, in this order, and no shop yet.
    EXPECT_EQ(requests[0].query.toString(QUrl::FullyDecoded), QStringLiteral("page=1&per_page=20&meta=1&stats=1&sort=name"));
    // 7 is the default shop from the first answer. The options are known by now and are not asked
    // for again.
    EXPECT_EQ(requests[1].queryValue("shop_id"), "7");
    EXPECT_FALSE(requests[1].query.hasQueryItem("meta"));
    // "Toutes" here would mean that the rows of the first, shopless answer are on screen.
    EXPECT_TRUE(rowTitles(list->view()).first().startsWith("Boutique 7")) << rowTitles(list->view()).join(", ").toStdString();
    EXPECT_EQ(text("productsCatalogTitle"), QStringLiteral("Catalogue · Boutique Sud"));
    EXPECT_EQ(text("productsCatalogCount"), QStringLiteral("45 produits"));
    // The shops the user may see, "Tous" first; the depot is not one of them.
    EXPECT_NE(find<QPushButton>("productsShop_0"), nullptr);
    EXPECT_TRUE(find<QPushButton>("productsShop_7")->isChecked());
    EXPECT_EQ(find<QPushButton>("productsShop_9"), nullptr);
    // The default shop is not shown as a filter the user has set, so it has no chip to remove.
    EXPECT_EQ(find<QWidget>("productsChip_shop"), nullptr);
    EXPECT_EQ(find<CorvantaText>("productsTile_valueValue")->text(), QStringLiteral("1 234 568 €"));

    // The next page keeps the shop and asks for no options.
    list->view()->scrollToBottom();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowCount() > 20; }, 8000));
    EXPECT_EQ(listRequests().last().queryValue("page"), "2");
    EXPECT_EQ(listRequests().last().queryValue("shop_id"), "7");
    EXPECT_FALSE(listRequests().last().query.hasQueryItem("meta"));

    // "Tous" sends no shop, and stays so: the header says it, the filter button is lit, no shop chip.
    click("productsShop_0");
    ASSERT_TRUE(idle(list));
    EXPECT_FALSE(listRequests().last().query.hasQueryItem("shop_id"));
    EXPECT_TRUE(rowTitles(list->view()).first().startsWith("Toutes"));
    EXPECT_EQ(text("productsCatalogTitle"), QStringLiteral("Catalogue · Tous"));
    EXPECT_EQ(find<CorvantaButton>("productsFilters")->look(), CorvantaButton::Look::tonal);
    EXPECT_EQ(find<QWidget>("productsChip_shop"), nullptr);
    // A further filter must not bring the default shop back once "Tous" has been chosen.
    click("productsQuick_low");
    ASSERT_TRUE(idle(list));
    EXPECT_FALSE(listRequests().last().query.hasQueryItem("shop_id"));
    EXPECT_EQ(listRequests().last().queryValue("stock"), "low");
}

TEST_F(ProductsScreenTest, ASingleShopIsAlwaysChosenAndHasNoAllChip) {
    // The default shop 7 is not among the allowed ones, so the screen must fall back on shop 3,
    // the only one left.
    meta.insert("stock_allowed_shop_ids", QJsonArray{3});
    meta.insert("default_shop_id", 7);
    auto* list = openProducts();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() >= 2 && !list->controller()->isLoading(); }, 8000));
    EXPECT_EQ(listRequests().last().queryValue("shop_id"), "3");
    // Key 0 is the "Tous" chip, which makes no sense with a single shop.
    EXPECT_EQ(find<QPushButton>("productsShop_0"), nullptr);
    EXPECT_TRUE(find<QPushButton>("productsShop_3")->isChecked());
}

TEST_F(ProductsScreenTest, SearchIsSentAsTypedOnSubmitOnly) {
    auto* list = openProducts();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() >= 2 && !list->controller()->isLoading(); }, 8000));
    const int before = int(listRequests().size());
    // "+" and "&" have a meaning of their own in a query string, so the value read back below is
    // whole only if the screen encodes it.
    type("productsSearch", "a+b&c");
    // Leaves time for a delayed search-as-you-type request to show up, if there were one.
    QTest::qWait(400);
    EXPECT_EQ(listRequests().size(), before) << "typing alone loads nothing";
    QTest::keyClick(find<QLineEdit>("productsSearch"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() == before + 1; }, 4000));
    EXPECT_EQ(listRequests().last().queryValue("q"), "a+b&c");
    // A search keeps the shop that was in force.
    EXPECT_EQ(listRequests().last().queryValue("shop_id"), "7");
}

TEST_F(ProductsScreenTest, OfTwoQuickFilterTapsOnlyTheSecondAnswerIsShown) {
    auto* list = openProducts();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() >= 2 && !list->controller()->isLoading(); }, 8000));
    // Set after the screen has loaded: from here on the answer for "low" takes 500 ms, so it comes
    // in after the one for "out", which was asked for second.
    slowStock = QStringLiteral("low");
    click("productsQuick_low");
    click("productsQuick_out");
    ASSERT_TRUE(idle(list));
    // 700 ms outlasts the 500 ms delay. Checking at once would pass even if the late answer went
    // on to replace the rows.
    QTest::qWait(700); // the slow answer for "low" arrives meanwhile
    // One row, product 2 of shop 7: had the answer for "low" won, the titles would say "low" and
    // there would be three of them.
    EXPECT_EQ(rowTitles(list->view()), QStringList{"Boutique 7 out 2"});
    EXPECT_TRUE(find<QPushButton>("productsQuick_out")->isChecked());
    EXPECT_FALSE(find<QPushButton>("productsQuick_low")->isChecked());
    EXPECT_EQ(find<QWidget>("productsChip_stock")->isVisible(), true);
}

// The shop, the quick stock filter and the sheet's sort and type are one
// value each: radio buttons to a screen reader, the chosen one checked.
TEST_F(ProductsScreenTest, EachChipRowIsOneChoiceForAScreenReader) {
    auto* list = openProducts();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() >= 2 && !list->controller()->isLoading(); }, 8000));
    // heardChecked() also fails if the row has fewer than two chips or if one of them is not
    // announced as a radio button, so these lines check more than the chosen key.
    EXPECT_EQ(heardChecked("productsShop_"), QStringList{"7"});
    EXPECT_EQ(heardChecked("productsQuick_"), QStringList{"all"});
    click("productsQuick_low");
    ASSERT_TRUE(idle(list));
    EXPECT_EQ(heardChecked("productsQuick_"), QStringList{"low"});
    click("productsShop_3");
    ASSERT_TRUE(idle(list));
    EXPECT_EQ(heardChecked("productsShop_"), QStringList{"3"});
    click("productsFilters");
    // Says that exactly one sort is checked on opening, without fixing which.
    EXPECT_EQ(heardChecked("productsFilterSort_").size(), 1);
    click("productsFilterType_service");
    // The sheet is still open, so the choice must be heard before Apply is pressed.
    EXPECT_EQ(heardChecked("productsFilterType_"), QStringList{"service"});
    click("productsFilterSort_price_desc");
    EXPECT_EQ(heardChecked("productsFilterSort_"), QStringList{"price_desc"});
}

TEST_F(ProductsScreenTest, TheFilterSheetAppliesItsFourFiltersAndResetClearsEverything) {
    auto* list = openProducts();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() >= 2 && !list->controller()->isLoading(); }, 8000));
    // Set outside the sheet beforehand, to show further down that Apply does not lose it and that
    // Reset clears it.
    click("productsQuick_out");
    ASSERT_TRUE(idle(list));
    click("productsFilters");
    auto* category = find<QComboBox>("productsFilterCategory");
    ASSERT_NE(category, nullptr);
    // Root categories only.
    EXPECT_EQ(category->count(), 2);
    // findData() returns -1 for an unknown id, which would clear the choice and make the
    // category_id check below fail.
    category->setCurrentIndex(category->findData(qint64(4)));
    click("productsFilterSort_price_desc");
    click("productsFilterType_service");
    click("productsFiltersApply");
    ASSERT_TRUE(idle(list));
    const auto applied = listRequests().last();
    EXPECT_EQ(applied.queryValue("category_id"), "4");
    EXPECT_EQ(applied.queryValue("sort"), "price_desc");
    EXPECT_EQ(applied.queryValue("type"), "service");
    EXPECT_EQ(applied.queryValue("stock"), "out") << "Apply keeps the quick stock filter";
    EXPECT_EQ(applied.queryValue("shop_id"), "7");
    ASSERT_NE(find<QWidget>("productsChip_category"), nullptr);
    // Clicking the chip removes its own filter and reloads at once; the sort chosen in the same
    // sheet stays.
    click("productsChip_category");
    ASSERT_TRUE(idle(list));
    EXPECT_FALSE(listRequests().last().query.hasQueryItem("category_id"));
    EXPECT_EQ(listRequests().last().queryValue("sort"), "price_desc");

    click("productsFilters");
    // Reset reloads by itself, without Apply, and also clears the stock filter that was set
    // outside the sheet.
    click("productsFiltersReset");
    ASSERT_TRUE(idle(list));
    const auto reset = listRequests().last();
    EXPECT_FALSE(reset.query.hasQueryItem("stock"));
    EXPECT_FALSE(reset.query.hasQueryItem("type"));
    EXPECT_EQ(reset.queryValue("sort"), "name");
    EXPECT_EQ(reset.queryValue("shop_id"), "7") << "the default shop comes back";
}

TEST_F(ProductsScreenTest, ASelectionThatLeavesTheListPassesOnlyListedProducts) {
    QList<qint64> transferred;
    ScreenRegistry::route(Routes::productStockTransfer, ScreenRegistry::Handler<qint64>([&](QWidget*, const qint64& id, RouteDone done) {
                              transferred << id;
                              done(true);
                          }));
    auto* list = openProducts();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() >= 2 && !list->controller()->isLoading(); }, 8000));
    click("productsListView");
    click("productsSelectMode");
    // The row is scrolled into view first, since a click needs it inside the viewport, and pending
    // events are handled so that its position is settled.
    const auto tap = [&](int row) {
        list->view()->scrollTo(list->view()->model()->index(row, 0));
        QApplication::processEvents();
        clickRow(list->view(), row);
    };
    // Rows 0 and 2 are products 1 and 3: with a total of 3 the ids follow the rows.
    tap(0);
    tap(2);
    EXPECT_EQ(find<CorvantaText>("productsSelectionCount")->text(), QStringLiteral("2 sélectionnés"));
    EXPECT_TRUE(find<QWidget>("productsSelectionBar")->isVisible());
    // listRequests() counts the GETs that carry a page number. A detail page opened by a tap would
    // ask the same path without one, and the two counts would differ.
    EXPECT_TRUE(backend.requestsTo(QStringLiteral("/api/products.php")).size() == listRequests().size()) << "taps select, they open nothing";
    // Only product 2 is out of stock: 1 and 3 leave the list, 2 was never chosen.
    click("productsQuick_out");
    ASSERT_TRUE(idle(list));
    // The selection outlives the filter: both products still count although neither is listed.
    EXPECT_EQ(find<CorvantaText>("productsSelectionCount")->text(), QStringLiteral("2 sélectionnés"));
    click("productsTransfer");
    // A transfer takes what is selected and listed, here nothing, so the page must not open.
    EXPECT_TRUE(transferred.isEmpty()) << "no selected product is listed";
    click("productsQuick_all");
    ASSERT_TRUE(idle(list));
    tap(1); // product 2
    // Products 1 and 3 were still selected when they came back into the list, so tapping product 2
    // makes three.
    EXPECT_EQ(find<CorvantaText>("productsSelectionCount")->text(), QStringLiteral("3 sélectionnés")) << rowTitles(list->view()).join(",").toStdString();
    click("productsQuick_out");
    ASSERT_TRUE(idle(list));
    const int before = int(listRequests().size());
    click("productsTransfer");
    // Three are selected but the "out" list holds product 2 alone, so that is the one passed on.
    EXPECT_EQ(transferred, QList<qint64>{2});
    // A completed transfer ends the selection and reloads.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() > before; }, 4000));
    EXPECT_FALSE(find<QWidget>("productsSelectionBar")->isVisible());
}

TEST_F(ProductsScreenTest, NewNeedsTheManageRightAndTheEditor) {
    std::optional<ProductFormRequest> opened;
    // Starts without the editor page, so the first check is about the missing route and the later
    // ones about the right.
    ScreenRegistry::unroute(Routes::productForm);
    {
        grant({});
        auto* list = openProducts();
        ASSERT_TRUE(list);
        // Without the editor installed the button is not offered at all.
        EXPECT_FALSE(list->findChild<QWidget*>("productsNew")->isVisible());
        nav->pop();
        settle();
    }
    // The editor now exists but the manage right is still missing: the button is shown, disabled.
    ScreenRegistry::route(Routes::productForm, ScreenRegistry::Handler<ProductFormRequest>([&](QWidget*, const ProductFormRequest& r, RouteDone) {
                              opened = r;
                          }));
    auto* list = openProducts();
    ASSERT_TRUE(list);
    auto* create = list->findChild<QPushButton*>("productsNew");
    EXPECT_TRUE(create->isVisible());
    EXPECT_FALSE(create->isEnabled());
    EXPECT_FALSE(list->findChild<QWidget*>("productsSelectMode")->isVisible()) << "no selection without the stock right";
    grant({"products.manage"});
    // The screen is closed and opened again after the new right is granted; the test does not ask
    // an open screen to follow the change.
    nav->pop();
    settle();
    list = openProducts();
    ASSERT_TRUE(list);
    create = list->findChild<QPushButton*>("productsNew");
    ASSERT_TRUE(create->isEnabled());
    QTest::mouseClick(create, Qt::LeftButton);
    ASSERT_TRUE(opened.has_value());
    // Product id 0 asks the editor for a new product, just as the encoded save treats id 0 as a
    // creation.
    EXPECT_EQ(opened->productId, 0);
}

TEST_F(ProductsScreenTest, OneProductAndNoProducts) {
    total = 1;
    auto* list = openProducts();
    ASSERT_TRUE(list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() >= 2 && !list->controller()->isLoading(); }, 8000));
    EXPECT_EQ(text("productsCatalogCount"), QStringLiteral("1 produit"));
    // The handler reads `total` at request time, so the reload finds an empty catalogue without a
    // new handler.
    total = 0;
    list->reload();
    ASSERT_TRUE(idle(list));
    // Zero takes the plural in French as well: "0 produits", against "1 produit" above.
    EXPECT_EQ(text("productsCatalogCount"), QStringLiteral("0 produits"));
    EXPECT_TRUE(find<QWidget>("productsEmpty")->isVisible());
}

TEST_F(ProductsScreenTest, ScreenshotsOfTheGridAndTheList) {
    total = 8;
    meta.insert("stock_manage_all_shops", true);
    const struct {
        int w, h;
        const char* name;
    } sizes[] = {{1280, 720, "1280x720"}, {800, 600, "800x600"}, {400, 720, "400"}};
    // The window is resized before the screen opens, so each screenshot shows a layout built at
    // that width. The screen is popped at the end of a round to let the next one start with a
    // fresh one.
    for (const auto& s : sizes) {
        nav->resize(s.w, s.h);
        auto* list = openProducts();
        ASSERT_TRUE(list);
        ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() >= 2 && !list->controller()->isLoading(); }, 8000));
        settle();
        saveScreenshot(nav.get(), QStringLiteral("products_grid_") + QString::fromLatin1(s.name));
        QTest::mouseClick(list->findChild<QWidget*>("productsListView"), Qt::LeftButton);
        settle();
        saveScreenshot(nav.get(), QStringLiteral("products_list_") + QString::fromLatin1(s.name));
        EXPECT_GT(list->view()->gridSize().width(), 0);
        nav->pop();
        settle();
    }
}

TEST_F(ProductsScreenTest, TheEmptyListAddsAProductAndANewProductCountsTowardsTheRatingPrompt) {
    int forms = 0;
    QList<PositiveAction> counted;
    // `done` may be empty, hence the test before the call. Answering true at once plays an editor
    // that has saved its product.
    ScreenRegistry::route(Routes::productForm, ScreenRegistry::Handler<ProductFormRequest>([&](QWidget*, const ProductFormRequest&, RouteDone done) {
                              ++forms;
                              if (done) done(true);
                          }));
    // The rating count is announced through a route as well, so a handler here is enough to record
    // it.
    ScreenRegistry::route(Routes::positiveAction, ScreenRegistry::Handler<PositiveAction>([&](QWidget*, const PositiveAction& a, RouteDone) {
                              counted << a;
                          }));
    total = 0;
    auto* list = openProducts();
    ASSERT_TRUE(list);
    ASSERT_TRUE(idle(list));
    auto* add = list->findChild<QWidget*>("productsEmptyAction");
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(add->isVisible());
    EXPECT_TRUE(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton, {}, add->rect().center());
    // One click opens one form, and its success counts as one saved product; a second entry would
    // mean that the same save was counted twice.
    EXPECT_EQ(forms, 1);
    EXPECT_EQ(counted, QList<PositiveAction>{PositiveAction::productSaved});
}
