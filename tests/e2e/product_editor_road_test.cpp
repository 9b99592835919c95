// The product editor end to end, against the local test backend in its own
// process: the demo manager creates a variable product with two variants, a
// quantity price and stock in a shop and its warehouse, and the backend then
// holds exactly that, with generated codes.
#include "e2e/e2e_fixture.h"

#include "app/pages/products/product_form_screen.h"
#include "app/registry/screen_registry.h"
#include "services/api/products_api.h"

#include <QPushButton>

namespace {
// Fills in the product form by widget name, as a user would, then checks the result through
// ProductsApi and in a second form opened for editing. SetUp signs in and keeps the home screen,
// from which both forms are opened. click() and typeInto() wait for their widget, so steps can
// follow each other without pauses, and idNamed() finds the ids that the stock field names carry.
// Answers arrive through callbacks into optionals while the test runs the event loop. The order
// matters: ids before stock, and the form closed before the backend is asked.
class ProductEditorRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the app would start on a failed fixture.
        if (HasFatalFailure()) return;
        startApp();
        submitCredentials("manager@demo.corvanta.test", "demo-corvanta");
        home = waitForHome();
        ASSERT_NE(home, nullptr);
    }
    void click(const QString& name) {
        auto* w = waitFor<QWidget>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    }
    void typeInto(const QString& name, const QString& text) {
        auto* e = waitFor<QLineEdit>(name);
        ASSERT_NE(e, nullptr) << name.toStdString();
        // Select and Backspace clear the field through key events, so the line edit emits
        // textEdited as it does for a user; setText would not.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        for (const QChar c : text) {
            if (c.unicode() < 128) QTest::keyClick(e, c.toLatin1());
            else {
                // keyClick takes a plain char, so a character from 128 up, such as é (233), is
                // sent as a key press with no key code that carries the character as its text.
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
                QApplication::sendEvent(e, &press);
            }
        }
    }
    static qint64 idNamed(const QList<QJsonObject>& maps, const QString& name) {
        for (const QJsonObject& m : maps)
            if (m.value("name").toString() == name) return m.value("id").toInteger();
        // 0 stands for "not found"; the caller checks for an id above 0, so a missing shop fails
        // there and not later on a field named with id 0.
        return 0;
    }
    AppHomeScreen* home = nullptr;
};
} // namespace

TEST_F(ProductEditorRoadTest, TheManagerCreatesAVariableProductWithATierAndStockInAShopAndItsWarehouse) {
    // The outer optional tells whether the screen has closed, the inner one is the result it
    // closed with. A close without a result therefore still ends the wait, and then fails the
    // check for true.
    std::optional<std::optional<bool>> closed;
    ASSERT_EQ(ScreenRegistry::open(home, Routes::productForm, ProductFormRequest{},
                                   [&](std::optional<bool> saved) { closed = saved; }),
              RouteOutcome::opened);
    auto* form = waitFor<ProductFormScreen>("productFormScreen");
    ASSERT_NE(form, nullptr);
    // The meta and the suggested SKU come from the backend.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->state().meta.has_value() && !form->state().sku.isEmpty(); }, 10000));
    const QString sku = form->state().sku;
    const qint64 centre = idNamed(form->state().meta->shops, "Boutique Centre");
    const qint64 reserve = idNamed(form->state().meta->warehouses, "Réserve Centre");
    ASSERT_GT(centre, 0);
    ASSERT_GT(reserve, 0);

    typeInto("productFormName", "Sweat capuche");
    click("productFormType_variable");
    typeInto("productVariantName0", "M");
    typeInto("productVariantPrice0", "29.9");
    click("productVariantAdd");
    typeInto("productVariantName1", "L");
    // The comma is deliberate: the first variant's price is typed with a point and this one with a
    // comma, and the backend must hold 31.5 for it.
    typeInto("productVariantPrice1", "31,5");
    click("productFormNext");
    typeInto("productFormSalePrice", "29.9");
    typeInto("productFormCostPrice", "14");
    click("productTiersSectionHeader");
    click("productTierAdd");
    typeInto("productTierMin0", "10");
    typeInto("productTierPrice0", "8.00");
    click("productFormNext");
    // Two presses of Next have led to step 2. Checking it here makes a form held back on an
    // earlier step fail at once, not later on a stock field that never appears.
    ASSERT_EQ(form->step(), 2);
    EXPECT_EQ(form->state().stockMode, "per_shop");
    // The field name ends in the shop's id, so an id of 7 would give productShopStock_7. The
    // warehouse field below is named the same way.
    typeInto(QStringLiteral("productShopStock_%1").arg(centre), "5");
    typeInto(QStringLiteral("productWarehouseStock_%1").arg(reserve), "2");
    click("productFormNext");
    click("productFormNext");
    ASSERT_EQ(form->step(), 4);
    // On step 4 the same button saves and closes the form. If nothing closes it within 15 seconds,
    // the form's own error is printed.
    click("productFormNext");
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.has_value(); }, 15000)) << form->error().value_or("").toStdString();
    EXPECT_EQ(*closed, std::optional<bool>(true));

    // What the backend now holds.
    ProductsListRequest find;
    find.filters.q = "Sweat capuche";
    std::optional<FetchResult<ProductsListResult>> listed;
    QObject rx;
    ProductsApi::fetchProductsListWithError(find, &rx, [&](FetchResult<ProductsListResult> r) { listed = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return listed.has_value(); }, 8000));
    ASSERT_TRUE(listed->data);
    // Exactly one match is required, so that first() below is the product just created and not
    // another with a similar name.
    ASSERT_EQ(listed->data->data.size(), 1);
    const qint64 id = listed->data->data.first().value("id").toInteger();
    // Two levels again: the outer optional is set once the answer is in, the inner one is empty if
    // it brought no product. Hence the two assertions before the double dereference.
    std::optional<std::optional<QJsonObject>> detail;
    ProductsApi::fetchProductDetailRaw(id, &rx, [&](std::optional<QJsonObject> d) { detail = d; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail.has_value(); }, 8000));
    ASSERT_TRUE(detail->has_value());
    const QJsonObject p = (**detail).value("product").toObject();
    EXPECT_EQ(p.value("type").toString(), "variable");
    const QJsonArray variants = p.value("variants").toArray();
    ASSERT_EQ(variants.size(), 2);
    EXPECT_EQ(variants[0].toObject().value("name").toString(), "M");
    EXPECT_EQ(variants[0].toObject().value("sale_price").toDouble(), 29.9);
    EXPECT_EQ(variants[1].toObject().value("name").toString(), "L");
    EXPECT_EQ(variants[1].toObject().value("sale_price").toDouble(), 31.5);
    const QJsonArray tiers = p.value("quantity_prices").toArray();
    ASSERT_EQ(tiers.size(), 1);
    EXPECT_EQ(tiers[0].toObject().value("min_quantity").toInteger(), 10);
    // isNull() is true for a JSON null but false for a missing key, so the backend must send
    // max_quantity explicitly as null for a tier without an upper limit.
    EXPECT_TRUE(tiers[0].toObject().value("max_quantity").isNull());
    EXPECT_EQ(tiers[0].toObject().value("price").toDouble(), 8.0);
    QList<QPair<qint64, double>> shelf, warehouse;
    for (const QJsonValue& v : p.value("stock_by_shop").toArray()) {
        const QJsonObject l = v.toObject();
        // Stock lines are split by is_warehouse. Shop lines with a quantity of zero are dropped,
        // so other shops may be listed empty, while a warehouse line counts even at zero and would
        // fail the comparison below.
        if (l.value("is_warehouse").toBool()) warehouse.append({l.value("warehouse_id").toInteger(), l.value("quantity").toDouble()});
        else if (l.value("quantity").toDouble() != 0) shelf.append({l.value("shop_id").toInteger(), l.value("quantity").toDouble()});
    }
    EXPECT_EQ(shelf, (QList<QPair<qint64, double>>{{centre, 5.0}}));
    EXPECT_EQ(warehouse, (QList<QPair<qint64, double>>{{reserve, 2.0}}));
    // The codes were generated at creation: the SKU as barcode, the product's data as QR code.
    EXPECT_EQ(p.value("sku").toString(), sku);
    EXPECT_EQ(p.value("barcode").toString(), sku);
    // The QR code field is a string that itself holds JSON. Text that does not parse gives an
    // empty object, which the name check below catches.
    const QJsonObject qr = QJsonDocument::fromJson(p.value("qr_code").toString().toUtf8()).object();
    EXPECT_EQ(qr.value("name").toString(), "Sweat capuche");
    EXPECT_EQ(qr.value("sku").toString(), sku);
    // The cost price of 14 was typed in the form but must not be readable from the code. An empty
    // object would pass this line too, so it counts only together with the two checks above.
    EXPECT_FALSE(qr.contains("cost_price"));

    // Opened again for editing, the form shows what was saved.
    std::optional<std::optional<bool>> closedAgain;
    // A request with an id opens the form on that product; the empty request at the start of the
    // test opened it for a new one.
    ScreenRegistry::open(home, Routes::productForm, ProductFormRequest{id, {}},
                         [&](std::optional<bool> saved) { closedAgain = saved; });
    ProductFormScreen* edit = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // The form is picked by its state, not by its object name, because the first form has the
        // same name and could still be in the widget tree. Waiting for the product name also waits
        // for the saved data to load.
        for (auto* f : app->findChildren<ProductFormScreen*>())
            if (f->state().isEdit() && f->state().name == "Sweat capuche") edit = f;
        return edit != nullptr;
    }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->state().variants.size() == 2; }, 10000));
    // The form keeps stock as text, so the backend's 5.0 must come back as "5", just as it was
    // typed.
    EXPECT_EQ(edit->state().shopStock.value(centre), "5");
    EXPECT_EQ(edit->state().warehouseStock.value(reserve), "2");
    EXPECT_EQ(edit->state().qtyPrices.size(), 1);
}
