// The products pages end to end, against the local test backend in its own
// process: the demo manager opens the catalogue on the default shop, narrows
// it to low stock, opens a product with its stock per shop and its barcode,
// reads its history, changes its price and deletes a product.
#include "e2e/e2e_fixture.h"

#include "app/kit/card_delegate.h"
#include "app/kit/image_cache.h"
#include "app/kit/list_screen.h"
#include "app/pages/catalog/products_screen.h"
#include "app/pages/products/product_codes_display.h"
#include "app/pages/products/product_form_screen.h"
#include "app/registry/screen_registry.h"
#include "app/widgets/corvanta_box.h"
#include "services/api/products_api.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QPushButton>

namespace {
// Walks through the catalogue with mouse and keyboard events on named widgets and reads the
// results from labels and from the list's model. openProducts() returns the list screen, which the
// whole test keeps using: detail, history and editor open from it and lead back to it. After an
// action that reloads the list, settled() must run before rows are read, or the old rows may be
// seen. rowOf() and tapRow() work on row numbers, which are valid only until the next reload.
// await() turns a callback call of the API into a plain return value.
class ProductsRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        if (HasFatalFailure()) return;
        startApp();
        submitCredentials("manager@demo.corvanta.test", "demo-corvanta");
        ASSERT_NE(waitForHome(), nullptr);
    }
    // Returns null when the tile or the screen is not found, so callers check it first. The
    // condition assigns the pointer on each try, because the screen is looked up again until it
    // exists and is visible.
    ListScreenBase* openProducts() {
        auto* tile = waitFor<QWidget>("navTile_products");
        EXPECT_NE(tile, nullptr);
        if (!tile) return nullptr;
        QTest::mouseClick(tile, Qt::LeftButton);
        ListScreenBase* list = nullptr;
        (void)QTest::qWaitFor([&] { return (list = app->findChild<ListScreenBase*>("productsScreen")) && list->isVisible(); }, 8000);
        if (list) settled(list);
        return list;
    }
    // The default shop is applied by a second page 1: wait for the list to be quiet.
    static bool settled(ListScreenBase* list) {
        // The short pause lets the second load start. Without it isLoading() could be false
        // between the two loads and the wait would end on the first page.
        QTest::qWait(100);
        return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000);
    }
    // The title must match exactly. A missing title gives -1, which is why callers assert a row of
    // at least 0 before tapping.
    static int rowOf(ListScreenBase* list, const QString& title) { return int(rowTitles(list->view()).indexOf(title)); }
    void tapRow(ListScreenBase* list, int row) {
        // The row is brought into the viewport first, and the events processed, so that the click
        // lands on a row that is laid out and visible.
        list->view()->scrollTo(list->view()->model()->index(row, 0));
        QApplication::processEvents();
        clickRow(list->view(), row);
    }
    // A label that is not there yet gives an empty string, so this can be polled while a page is
    // still being built.
    QString text(const QString& name) {
        auto* t = app->findChild<CorvantaText*>(name);
        return t ? t->text() : QString();
    }
    // R has to be named at the call, as in await<ApiActionResult>, because it cannot be deduced
    // from a lambda. The result is empty if no answer comes within 8 seconds.
    template <class R>
    std::optional<R> await(std::function<void(QObject*, std::function<void(R)>)> call) {
        std::optional<R> out;
        // Declared after out, so it is destroyed before the variable the callback writes to.
        QObject rx;
        call(&rx, [&](R r) { out = std::move(r); });
        (void)QTest::qWaitFor([&] { return out.has_value(); }, 8000);
        return out;
    }
};
} // namespace

TEST_F(ProductsRoadTest, LowStockCoffeeItsShopsBarcodeAndSalesThenAPriceChangeAndADeletion) {
    auto* list = openProducts();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text("productsCatalogTitle"), QStringLiteral("Catalogue · Boutique Centre"));
    // The demo pictures come through the media route once asked for.
    (void)QTest::qWaitFor([&] { return KitImageCache::instance().pixmap(ApiService::resolveAssetUrl(
                                           static_cast<ListScreen<ProductRow>*>(list)->model()->rowAt(0).map.value("primary_image_url").toString())) != nullptr; },
                          4000);
    // The wait for the picture is not asserted: a picture that does not come changes the
    // screenshot, not the result. The pause gives the grid time to repaint.
    QTest::qWait(200);
    saveScreenshot(app, "products_demo_grid_1280x720");
    QTest::mouseClick(list->findChild<QWidget*>("productsListView"), Qt::LeftButton);
    QTest::mouseClick(list->findChild<QWidget*>("productsQuick_low"), Qt::LeftButton);
    // The filter starts a new load, so the row number is taken only when that load is done.
    ASSERT_TRUE(settled(list));
    int coffee = rowOf(list, QStringLiteral("Café moulu 250 g"));
    ASSERT_GE(coffee, 0) << rowTitles(list->view()).join(", ").toStdString();

    tapRow(list, coffee);
    // The wait compares the name, not just the page's presence, so the stock labels below are read
    // once this product is shown.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("productDetailName") == QStringLiteral("Café moulu 250 g"); }, 8000));
    EXPECT_EQ(text("productDetailShopName0"), QStringLiteral("Boutique Centre"));
    EXPECT_EQ(text("productDetailShopQty0"), QStringLiteral("4"));
    EXPECT_EQ(text("productDetailShopName1"), QStringLiteral("Boutique Gare"));
    EXPECT_EQ(text("productDetailShopQty1"), QStringLiteral("3"));
    auto* codes = app->findChild<ProductCodesDisplay*>("productCodes");
    ASSERT_NE(codes, nullptr);
    EXPECT_TRUE(codes->showsBarcodeCard());
    saveScreenshot(app, "product_demo_detail_1280x720");

    QTest::mouseClick(app->findChild<QWidget*>("productDetailHistoryTeaser"), Qt::LeftButton);
    QStringList titles;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // Emptied on every try, or titles from an earlier pass would be collected twice. Hidden
        // tiles are skipped below, as they are not on the page the user sees.
        titles.clear();
        for (auto* t : app->findChildren<CorvantaText*>())
            if (t->objectName().startsWith(u"historyTileTitle_") && t->isVisible()) titles << t->text();
        return !titles.isEmpty();
    }, 8000));
    EXPECT_TRUE(titles.contains(QStringLiteral("Vente VTE-2026-000101"))) << titles.join(", ").toStdString();
    QTest::mouseClick(app->findChild<QWidget*>("productHistoryBack"), Qt::LeftButton);
    // The pointer is tested before isVisible(), because the detail may be absent on some tries.
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* d = app->findChild<QWidget*>("productDetail"); return d && d->isVisible(); }, 8000));

    QTest::mouseClick(app->findChild<QWidget*>("productDetailBack"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 8000));
    ASSERT_TRUE(settled(list));

    // A product made for the test is deleted from its page and leaves the list.
    const auto made = await<ApiActionResult>([&](QObject* rx, std::function<void(ApiActionResult)> done) {
        ProductsApi::saveProduct(std::nullopt, {{"name", "Produit éphémère"}, {"sku", "TMP-001"}, {"sale_price", 1.0}}, rx, std::move(done));
    });
    // This only says that an answer came. Whether the product was really created is read from
    // success just below.
    ASSERT_TRUE(made.has_value());
    // Without product writes in the backend yet, a demo product goes instead.
    const QString doomed = made->success ? QStringLiteral("Produit éphémère") : QStringLiteral("Panier en osier");
    // The low stock filter from the first part is lifted, since it would still narrow the search
    // for the product to delete.
    QTest::mouseClick(list->findChild<QWidget*>("productsQuick_all"), Qt::LeftButton);
    ASSERT_TRUE(settled(list));
    auto* search = list->findChild<QLineEdit*>("productsSearch");
    search->setText(doomed);
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(settled(list));
    // The search must leave this one row and no other, because row 0 is opened and deleted next.
    ASSERT_EQ(rowTitles(list->view()), QStringList{doomed});
    tapRow(list, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("productDetailName") == doomed; }, 8000));
    QTest::mouseClick(app->findChild<QWidget*>("productDetailAction_delete"), Qt::LeftButton);
    auto* confirm = waitFor<QPushButton>("confirmButton");
    ASSERT_NE(confirm, nullptr);
    QTest::mouseClick(confirm, Qt::LeftButton);
    // All three conditions are needed: a list that is still loading can have no rows for a moment.
    // The search text is still in place, so zero rows means that the product is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible() && list->rowCount() == 0 && !list->controller()->isLoading(); }, 8000));
    EXPECT_TRUE(list->findChild<QWidget*>("productsEmpty")->isVisible());

    // The sale price changes; the detail and, once back, the list show it.
    search->setText(QString());
    // The search still names the deleted product. It is emptied and sent with Return, or the
    // coffee would not be in the list.
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(settled(list));
    coffee = rowOf(list, QStringLiteral("Café moulu 250 g"));
    ASSERT_GE(coffee, 0);
    tapRow(list, coffee);
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("productDetailName") == QStringLiteral("Café moulu 250 g"); }, 8000));
    // Through the product editor, from the detail's edit action.
    QTest::mouseClick(app->findChild<QWidget*>("productDetailAction_edit"), Qt::LeftButton);
    auto* form = waitFor<ProductFormScreen>("productFormScreen");
    ASSERT_NE(form, nullptr);
    // The form fills in asynchronously. A suggested or loaded SKU together with the meta shows
    // that it is ready, so the price typed below is not put into a half-loaded form.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->state().meta.has_value() && !form->state().sku.isEmpty(); }, 10000));
    QTest::mouseClick(waitFor<QWidget>("productFormNext"), Qt::LeftButton);
    auto* price = waitFor<QLineEdit>("productFormSalePrice");
    ASSERT_NE(price, nullptr);
    price->selectAll();
    QTest::keyClick(price, Qt::Key_Backspace);
    QTest::keyClicks(price, "5.20");
    // Presses Next once per remaining step; from step 1 that is four presses, at 1, 2, 3 and 4,
    // the last of which saves. The loop ends early if the form has closed or its button is hidden,
    // so it does not click a widget that is gone.
    for (int step = form->step(); step <= 4 && app->findChild<ProductFormScreen*>("productFormScreen"); ++step) {
        auto* next = app->findChild<QWidget*>("productFormNext");
        if (!next || !next->isVisible()) break;
        QTest::mouseClick(next, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Saved, the editor closes and the detail reloads.
    ASSERT_TRUE(QTest::qWaitFor([&] { return text("productDetailPrice") == QStringLiteral("5,20 €"); }, 8000)) << text("productDetailPrice").toStdString();
    QTest::mouseClick(app->findChild<QWidget*>("productDetailBack"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 8000));
    ASSERT_TRUE(settled(list));
    // The row is looked up again, since the reload may have put the product in another place.
    const int again = rowOf(list, QStringLiteral("Café moulu 250 g"));
    ASSERT_GE(again, 0);
    // The price is read from the card data in the model, so the check does not depend on what the
    // view has painted. "5.20" was typed, and the card shows it with a comma and the currency.
    EXPECT_EQ(list->view()->model()->index(again, 0).data(RecordListModelBase::CardRole).value<RowCard>().trailing, QStringLiteral("5,20 €"));
}
