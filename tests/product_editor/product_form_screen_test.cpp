// The product form driven through its widgets against the fake backend.
#include "catalog_screens/catalog_fixture.h"

#include "app/kit/chip.h"
#include "app/pages/products/product_codes_display.h"
#include "app/pages/products/product_form_screen.h"
#include "app/registry/screen_registry.h"
#include "app/theme/accessible_names.h"
#include "app/widgets/corvanta_modern_dialog.h"
#include "support/screenshot.h"
#include "ui_kit/guarantee_support.h"

#include <QAccessible>
#include <QBuffer>
#include <QCheckBox>
#include <QMouseEvent>
#include <QComboBox>
#include <QListWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QTemporaryDir>

namespace {
// One path answers the SKU suggestion, the single product, the product search, the create (POST)
// and the save (PUT), so the handlers tell requests apart by method and query. Several tests
// register it again for GET after SetUp and rely on the later answer replacing the default one.
const QString kFormProductsPath = QStringLiteral("/api/products.php");

// Three shops, with one warehouse that belongs to shop 1. The single category and brand let a test
// name the ids it expects, such as brand 5 for Acme.
ProductsFilterMeta editorMeta(bool manageAll = true) {
    QJsonObject m{{"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Boutique Centre"}},
                                       QJsonObject{{"id", 2}, {"name", "Nord"}}, QJsonObject{{"id", 3}, {"name", "Sud"}}}},
                  {"warehouses", QJsonArray{QJsonObject{{"id", 10}, {"shop_id", 1}, {"name", "Réserve Centre"}, {"code", "RC"}}}},
                  {"default_shop_id", 1},
                  {"categories", QJsonArray{QJsonObject{{"id", 4}, {"name", "Boissons"}}}},
                  {"brands", QJsonArray{QJsonObject{{"id", 5}, {"name", "Acme"}}}}};
    // Rights are described only for the limited user; without these keys the form offers each
    // stock spread, as the radio button test shows. The limited user may set shop 2, while the
    // default shop stays 1, so the default is a shop this user cannot change.
    if (!manageAll) {
        m.insert("stock_manage_all_shops", false);
        m.insert("stock_can_global", false);
        m.insert("stock_allowed_shop_ids", QJsonArray{2});
    }
    return ProductsFilterMeta::fromJson(m);
}

// Shared ground for the form's tests: a fake backend with default answers, and the outcome of the
// form opened last, kept in `result` and `closed`.
class ProductFormScreenTest : public CatalogFixture {
protected:
    // The base sets up first because the handlers below are registered on its backend. The clock
    // is fixed so that whatever the form derives from the time comes out the same in each run.
    void SetUp() override {
        CatalogFixture::SetUp();
        ProductFormScreen::setClockForTesting([] { return qint64(1765800000000); });
        // A request with next_sku=1 gets a fixed suggestion. Other GETs get an empty list, so a
        // test that loads a product or searches for one has to register its own answer.
        backend.on("GET", kFormProductsPath, [](const RecordedRequest& r) {
            if (r.queryValue("next_sku") == "1") return FakeResponse::json({{"success", true}, {"sku", "PROD-00042"}});
            return FakeResponse::json({{"success", true}, {"data", QJsonArray{}}});
        });
        // The value sent is echoed back, so the barcode that ends up in the form is the text it
        // asked to have drawn and not one invented by the backend.
        backend.on("POST", "/api/generate-barcode.php", [](const RecordedRequest& r) {
            return FakeResponse::json({{"success", true}, {"value", r.json().value("value")}, {"url", "storage/barcodes/1.png"}});
        });
        backend.on("POST", "/api/generate-qrcode.php",
                   FakeResponse::json({{"success", true}, {"url", "storage/qr/1.png"}}));
    }
    // Both hooks are static and would outlive the test. The picker set in the images test also
    // captures a local list by reference, so it has to be gone before another test can call it.
    void TearDown() override {
        ProductFormScreen::setClockForTesting({});
        ProductFormScreen::setFilesPickerForTesting({});
        CatalogFixture::TearDown();
    }
    // Opens the form on the test's navigator and gives its events time to run. Both flags are
    // reset first, so a test can open several forms in turn without reading the previous one's
    // outcome.
    ProductFormScreen* openForm(ProductFormScreen::Options o) {
        result.reset();
        closed = false;
        auto* form = ProductFormScreen::open(nav.get(), std::move(o), [this](std::optional<bool> r) {
            result = r;
            closed = true;
        });
        settle();
        return form;
    }
    // A hidden label counts as no error, so text left over from an earlier message does not make a
    // check pass or fail.
    QString errorText() const {
        auto* l = find<QLabel>("productFormError");
        return l && l->isVisible() ? l->text() : QString();
    }
    // Empty both before the form closes and when it closes without saving; `closed` tells the two
    // apart.
    std::optional<bool> result;
    bool closed = false;
};
} // namespace

// The form's first frame waits only for the step it shows, built once: the
// four others are built on a turn of their own after it, or as one is shown.
TEST_F(ProductFormScreenTest, TheStepsNotShownAreBuiltAfterTheFirstFrame) {
    // Watches the application's events while the form opens. It notes which pages had content at
    // the form's first paint, and how many distinct name fields were polished.
    struct FirstPaint : QObject {
        QStringList builtAtFirstPaint;
        QSet<QObject*> namesMade;
        // Returns false throughout, so the probe watches events without holding one back.
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint && builtAtFirstPaint.isEmpty() && o->objectName() == u"productFormScreen") {
                // The marker goes in first so that the list is no longer empty and later paints
                // are ignored, even if no page had been built. It also makes the check fail when
                // the form was never painted.
                builtAtFirstPaint << QStringLiteral("painted");
                for (int i = 0; i < 5; ++i)
                    if (auto* page = o->findChild<QScrollArea*>(QStringLiteral("productFormPage%1").arg(i)); page && page->widget())
                        builtAtFirstPaint << page->objectName();
            }
            // Polish reaches a widget as it is first shown. Since the set holds objects, one field
            // counts once, while a rebuilt step would add a second field with the same name.
            if (e->type() == QEvent::Polish && o->objectName() == u"productFormName") namesMade.insert(o);
            return false;
        }
    } probe;
    // The filter sits on the application because the form does not exist yet, and its first paint
    // happens inside openForm.
    qApp->installEventFilter(&probe);
    openForm({editorMeta(), std::nullopt, std::nullopt, {}});
    qApp->removeEventFilter(&probe);
    // A page counts as built when its scroll area holds a widget, so pages 1 to 4 may exist as
    // empty scroll areas at this point.
    EXPECT_EQ(probe.builtAtFirstPaint, (QStringList{"painted", "productFormPage0"}));
    EXPECT_EQ(probe.namesMade.size(), 1) << "the first step was built more than once";
    // Then the others, with what the start-up filled in.
    QTRY_COMPARE(find<QLineEdit>("productFormSku")->text(), QString("PROD-00042"));
    for (int i = 1; i < 5; ++i) EXPECT_NE(find<QScrollArea>(QStringLiteral("productFormPage%1").arg(i))->widget(), nullptr) << i;
}

// A jump forward checks the steps it passes over and stops at the first one that fails, with its
// message. From step 0 the missing name stops the jump to step 4; once the name is there, the
// missing price stops the same jump at step 1.
TEST_F(ProductFormScreenTest, StepperJumpsStopOnTheFirstInvalidStepAndBackNeverValidates) {
    // With a meta from the caller nothing is fetched, and the enterprise's currency shows.
    ApiService::instance().currencySymbol = "FCFA";
    auto* form = openForm({editorMeta(), std::nullopt, std::nullopt, {}});
    EXPECT_EQ(form->state().currency, "FCFA");
    EXPECT_EQ(find<QLabel>("productFormTitle")->text(), "Nouveau produit");
    EXPECT_TRUE(find<QWidget>("productFormScan"));
    // The suggested SKU arrives at start-up.
    QTRY_COMPARE(find<QLineEdit>("productFormSku")->text(), QString("PROD-00042"));
    click("productFormStep4");
    EXPECT_EQ(form->step(), 0);
    EXPECT_EQ(errorText(), "Le nom du produit est obligatoire");
    type("productFormName", "Thé vert");
    // Enter in a field goes on to the next step, as the main button does.
    find<QLineEdit>("productFormName")->setFocus();
    QTRY_VERIFY(find<QLineEdit>("productFormName")->hasFocus());
    QTest::keyClick(find<QLineEdit>("productFormName"), Qt::Key_Return);
    settle();
    EXPECT_EQ(form->step(), 1);
    click("productFormStep4");
    EXPECT_EQ(form->step(), 1);
    EXPECT_EQ(errorText(), "Le prix de vente est obligatoire et doit être ≥ 0");
    EXPECT_EQ(find<QLabel>("productFormSubtitle")->text(), "Étape 2 / 5 · Prix");
    // The margin is taken on the sale price: (100 - 125) / 100 = -25 %. Taken on the cost it would
    // be -20 %. A loss is shown and not refused, as the next step is still reached.
    type("productFormSalePrice", "100");
    type("productFormCostPrice", "125");
    EXPECT_TRUE(find<QLabel>("productMarginLine")->text().startsWith("-25.0 % · +"));
    EXPECT_TRUE(find<QLabel>("productMarginLine")->text().endsWith("FCFA"));
    EXPECT_EQ(find<QLabel>("productMarginBadge")->text(), "-25%");
    // Stock: a new product with three shops starts per shop; a variable product needs a named variant.
    click("productFormNext");
    EXPECT_EQ(form->step(), 2);
    EXPECT_EQ(form->state().stockMode, "per_shop");
    click("productFormStep0");
    // The name and prices are already valid, so the missing variant is the one thing left to stop
    // the jump below.
    click("productFormType_variable");
    click("productFormStep4");
    // The error leads back to the first step, where the variants are edited.
    EXPECT_EQ(form->step(), 0);
    EXPECT_EQ(errorText(), "Ajoutez au moins une variante pour un produit variable");
    // Choosing the variable type brings one blank variant row by itself, without a press on Add. A
    // row without a name does not count as a variant, hence the error above.
    ASSERT_NE(find<QLineEdit>("productVariantName0"), nullptr);
    EXPECT_TRUE(find<QLineEdit>("productVariantName0")->isVisible());
    type("productVariantName0", "Boîte");
    // One press now crosses the four steps, because the prices typed earlier were kept while the
    // type changed.
    click("productFormStep4");
    EXPECT_EQ(form->step(), 4);
    EXPECT_EQ(errorText(), "");
    EXPECT_EQ(find<QPushButton>("productFormNext")->text(), "Créer le produit");
    click("productFormStep0");
    EXPECT_EQ(form->step(), 0);
    // On the first step the back arrow has no step to return to and closes the form. The empty
    // result tells the caller that nothing was saved.
    click("productFormBackArrow");
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, std::nullopt);
}

// Walks the five steps as a user would and checks the one body sent at the end, along with the
// codes the form asked the backend for on the way.
TEST_F(ProductFormScreenTest, CreatingAVariableProductFillsMissingCodesThenPostsTheBody) {
    auto* form = openForm({editorMeta(), std::nullopt, std::nullopt, {}});
    QTRY_COMPARE(find<QLineEdit>("productFormSku")->text(), QString("PROD-00042"));
    type("productFormName", "T-shirt");
    click("productFormType_variable");
    ASSERT_TRUE(find<QLineEdit>("productVariantName0"));
    type("productVariantName0", "M");
    click("productVariantAdd");
    type("productVariantName1", "L");
    // The comma is the French decimal sign: the body has to carry 12.5.
    type("productVariantPrice1", "12,5");
    click("productFormNext");
    type("productFormSalePrice", "12");
    type("productFormCostPrice", "8");
    click("productTiersSectionHeader");
    click("productTierAdd");
    // The upper bound is left blank and has to be sent as null, meaning no maximum, rather than as
    // 0.
    type("productTierMin0", "10");
    type("productTierPrice0", "8.00");
    click("productFormNext");
    // Shops 2 and 3 are left blank and get no line in the body, so a blank field is not sent as a
    // stock of 0.
    type("productShopStock_1", "5");
    type("productWarehouseStock_10", "2");
    click("productFormNext");
    click("productFormNext");
    // Registered before the last press, which starts the save. On the last step that press first
    // has the missing codes generated, then posts the product.
    backend.on("POST", kFormProductsPath, FakeResponse::json({{"success", true}, {"data", QJsonObject{{"id", 77}}}}));
    click("productFormNext");
    QTRY_VERIFY(closed);
    EXPECT_EQ(result, std::optional<bool>(true));
    const auto posts = requestsWith("POST", kFormProductsPath);
    ASSERT_EQ(posts.size(), 1);
    const QByteArray body = posts.first().body;
    // Compared as raw text because parsing would hide what is checked here: QJsonObject sorts its
    // keys and does not tell 5 from 5.0. The warehouse's line also carries the id of its shop, 1.
    EXPECT_TRUE(body.contains(R"("shop_stocks":[{"shop_id":1,"quantity":5.0},{"shop_id":1,"warehouse_id":10,"quantity":2.0}])"))
        << body.toStdString();
    EXPECT_TRUE(body.contains(R"("quantity_prices":[{"min_quantity":10,"max_quantity":null,"price":8.0}])"));
    const QJsonObject json = posts.first().json();
    EXPECT_EQ(json.value("variants").toArray().size(), 2);
    EXPECT_EQ(json.value("variants").toArray()[1].toObject().value("sale_price").toDouble(), 12.5);
    // The SKU is the barcode suggestion; the QR is the generated picture.
    EXPECT_EQ(json.value("barcode").toString(), "PROD-00042");
    EXPECT_EQ(json.value("qr_code").toString(), "storage/qr/1.png");
    // Whoever scans the label can read the QR text, so the cost price must stay out of it. A cost
    // of 8 was typed above, so there was a value that could have slipped in.
    EXPECT_FALSE(backend.requestsTo("/api/generate-qrcode.php").first().json().value("data").toString().contains("cost_price"));
    Q_UNUSED(form);
}

// The product comes with the options and is read again from the backend. The save is refused with
// a 422, which must leave the form open with the backend's own message.
TEST_F(ProductFormScreenTest, AnEditSavesWithPutAndASkuErrorLandsOnTheCodesStep) {
    // The sale price is text, the cost a number and track_stock a 1, so the form has to read
    // values in each of these shapes.
    const QJsonObject product{{"id", 7},          {"name", "Café"},   {"sku", "CAF-1"},  {"sale_price", "3"},
                              {"cost_price", 2},  {"type", "simple"}, {"track_stock", 1}, {"qr_code", "storage/qr/7.png"},
                              {"images", QJsonArray{QJsonObject{{"id", 31}, {"url", "storage/p/31.png"}}}},
                              {"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 1}, {"quantity", 4}}}}};
    // The currency appears only in this answer, not in the product handed to the form. Waiting for
    // FCFA further down therefore waits for the refresh to be applied.
    backend.on("GET", kFormProductsPath, FakeResponse::json({{"success", true}, {"data", product}, {"currency_symbol", "FCFA"}}));
    backend.on("PUT", kFormProductsPath, FakeResponse::json({{"success", false}, {"error", "Ce SKU existe déjà"}}, 422));
    auto* form = openForm({editorMeta(), product, 7, {}});
    EXPECT_EQ(find<QLabel>("productFormTitle")->text(), "Modifier le produit");
    EXPECT_FALSE(find<QWidget>("productFormScan"));
    EXPECT_FALSE(find<QWidget>("productFormScanCard"));
    QTRY_COMPARE(form->state().currency, QString("FCFA"));
    // The product's one stock line is in shop 1, the default shop. A new product opened with the
    // same meta starts on per_shop instead.
    EXPECT_EQ(form->state().stockMode, "default_shop");
    EXPECT_EQ(find<QLineEdit>("productFormName")->text(), "Café");
    // The loaded product is already valid on the first two steps, so the jump goes through without
    // typing.
    click("productFormStep2");
    click("productFormNext");
    click("productFormNext");
    EXPECT_EQ(form->step(), 4);
    EXPECT_EQ(find<QPushButton>("productFormNext")->text(), "Enregistrer");
    // Going back and then jumping forward again must not disturb the loaded values, which the body
    // below is checked for.
    click("productFormStep1");
    click("productFormStep4");
    click("productFormNext");
    QTRY_COMPARE(errorText(), QString("Ce SKU existe déjà"));
    // The SKU is typed on the first step, yet its error keeps the user on the last one and does
    // not send them back.
    EXPECT_EQ(form->step(), 4);
    EXPECT_FALSE(closed);
    const auto puts = requestsWith("PUT", kFormProductsPath);
    ASSERT_EQ(puts.size(), 1);
    const QByteArray body = puts.first().body;
    // The image that came with the product is kept by its id, 31, and is not uploaded again. With
    // nothing removed, its id has to be in this list.
    EXPECT_TRUE(body.endsWith(R"("keep_image_ids":[31],"id":7})")) << body.toStdString();
    // A simple product sends these lists empty instead of leaving them out.
    EXPECT_TRUE(body.contains(R"("variants":[],"bundle_items":[],"quantity_prices":[])"));
    EXPECT_TRUE(body.contains(R"("qr_code":"storage/qr/7.png")"));
    EXPECT_TRUE(body.contains(R"("replace_stock":true)"));
    EXPECT_TRUE(body.contains(R"("barcode":"CAF-1")")); // an empty barcode takes the SKU on edit
    // The barcode filled in from the SKU on an edit is sent as text; no picture is requested for
    // it.
    EXPECT_TRUE(backend.requestsTo("/api/generate-barcode.php").isEmpty());
}

// The same code is scanned twice to take both ways out of the dialog: the first press fills the
// form from the lookup, the second leaves it for the product that already exists.
TEST_F(ProductFormScreenTest, AScannedCodeOfAKnownProductOffersToOpenItOrToContinue) {
    // Tells the second answer from the first, since both lookups return the same content.
    int lookups = 0;
    backend.on("POST", "/api/barcode-lookup.php", [&lookups](const RecordedRequest&) {
        ++lookups;
        return FakeResponse::json({{"success", true},
                                   {"barcode", "5901234123457"},
                                   {"existing_product", QJsonObject{{"id", 12}, {"name", "Eau 1,5 L"}}},
                                   {"prefill", QJsonObject{{"name", "Eau minérale"}, {"brand_name", "ACME"}, {"sale_price", 12.5},
                                                           {"barcode", "5901234123457"}}},
                                   {"source_label", "Catalogue"},
                                   {"fields_found", QJsonArray{"name", "brand"}},
                                   {"hint", "Vérifiez le prix."}});
    });
    std::optional<qint64> openedDetail;
    // Takes the place of the detail screen and notes the id it is asked to show, so the test needs
    // no real detail page.
    ScreenRegistry::route(Routes::productDetail, ScreenRegistry::Handler<qint64>([&](QWidget*, const qint64& id, RouteDone) {
                              openedDetail = id;
                          }));
    auto* form = openForm({editorMeta(), std::nullopt, std::nullopt, {}});
    QTRY_COMPARE(find<QLineEdit>("productFormSku")->text(), QString("PROD-00042"));
    // The spaces around the code have to be gone from the `raw` value the backend receives.
    type("productFormScanCode", "  5901234123457 ");
    QTest::keyClick(find<QLineEdit>("productFormScanCode"), Qt::Key_Return);
    QTRY_VERIFY(top() && top()->findChild<CorvantaModernDialog*>());
    EXPECT_EQ(backend.requestsTo("/api/barcode-lookup.php").first().json().value("raw").toString(), "5901234123457");
    EXPECT_EQ(top()->findChild<QLabel*>("productDuplicateText")->text(),
              "Le code « 5901234123457 » correspond à « Eau 1,5 L ».\n\nOuvrir la fiche existante ou continuer un nouveau produit ?");
    auto buttons = top()->findChild<CorvantaModernDialog*>()->actionButtons();
    ASSERT_EQ(buttons.size(), 2);
    QTest::mouseClick(buttons[0], Qt::LeftButton); // continue with a new product
    QTRY_COMPARE(form->state().prefillSource, std::optional<QString>("Catalogue"));
    // The lookup gives the brand as ACME and the meta has Acme with id 5, so the match ignores
    // case. The price arrives as the number 12.5 and is held as text, like a typed one.
    EXPECT_EQ(find<QLineEdit>("productFormName")->text(), "Eau minérale");
    EXPECT_EQ(form->state().brandId, std::optional<qint64>(5));
    EXPECT_EQ(form->state().salePrice, "12.5");
    EXPECT_EQ(form->state().barcodeImageUrl, std::optional<QString>("storage/barcodes/1.png"));
    // The message is put together from three parts of the answer: the source label, the fields
    // found joined by commas, and the hint.
    EXPECT_EQ(snack(), "Catalogue : name, brand. Vérifiez le prix.");
    EXPECT_FALSE(closed);

    // The same code again, and this time the existing product is opened.
    type("productFormScanCode", "5901234123457");
    QTest::keyClick(find<QLineEdit>("productFormScanCode"), Qt::Key_Return);
    // Waiting for the count to reach 2 ties the dialog looked for next to the second answer.
    QTRY_COMPARE(lookups, 2);
    QTRY_VERIFY(top() && top()->findChild<CorvantaModernDialog*>());
    QTest::mouseClick(top()->findChild<CorvantaModernDialog*>()->actionButtons()[1], Qt::LeftButton);
    QTRY_VERIFY(closed);
    // Leaving for the existing product counts as closing without a save, so the caller gets an
    // empty result and not false.
    EXPECT_EQ(result, std::nullopt);
    EXPECT_EQ(openedDetail, std::optional<qint64>(12));
}

// The limited user has shop 2 out of three. The other shops stay visible but read-only, and the
// two spreads that reach beyond the user's own shops are not offered.
TEST_F(ProductFormScreenTest, AUserLimitedToOneShopOfThreeSetsOnlyThatShop) {
    auto* form = openForm({editorMeta(false), std::nullopt, std::nullopt, {}});
    form->lookupScannedCode(""); // nothing happens for a blank code
    type("productFormName", "Riz");
    click("productFormNext");
    type("productFormSalePrice", "2");
    type("productFormCostPrice", "1");
    click("productFormNext");
    EXPECT_EQ(form->step(), 2);
    EXPECT_TRUE(find<QWidget>("productStockAssignedNote"));
    EXPECT_TRUE(find<QWidget>("productStockMode_per_shop"));
    EXPECT_FALSE(find<QWidget>("productStockMode_all_shops"));
    EXPECT_FALSE(find<QWidget>("productStockMode_global"));
    EXPECT_TRUE(find<QLineEdit>("productShopStock_1")->isReadOnly());
    EXPECT_FALSE(find<QLineEdit>("productShopStock_2")->isReadOnly());
    EXPECT_TRUE(find<QLineEdit>("productShopStock_3")->isReadOnly());
    bool notAssigned = false;
    // The label is looked for by its text, among the labels of the stock step.
    for (auto* l : find<QWidget>("productFormPage2")->findChildren<QLabel*>())
        if (l->text() == "Rayon — Sud (non assignée)") notAssigned = true;
    EXPECT_TRUE(notAssigned);
    type("productShopStock_2", "6");
    EXPECT_EQ(form->state().shopStock.value(2), "6");
    const QJsonArray lines = QJsonDocument::fromJson(form->state().buildPayload()).object().value("shop_stocks").toArray();
    // Both sides are JSON values here, so 6 and 6.0 compare equal, unlike in the checks on the raw
    // body. Shops 1 and 3 give no line at all.
    EXPECT_EQ(lines, (QJsonArray{QJsonObject{{"shop_id", 2}, {"quantity", 6}}}));
}

// Eleven files are picked: one too large, then ten small ones. Eight are kept and the last two
// left out. The refused file comes first to show that it does not use up one of the eight places.
TEST_F(ProductFormScreenTest, ImagesAreLimitedToEightAndTooLargeFilesAreRefusedByName) {
    QTemporaryDir dir;
    QStringList files;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    for (int i = 0; i < 10; ++i) {
        const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
        img.save(path);
        files << path;
    }
    const QString big = dir.filePath("big.jpg");
    {
        // The file lives in its own block so that it is closed, and its bytes written to disk,
        // before the form reads it. It is one byte over the limit, the smallest size that must be
        // refused.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(ProductFormState::maxImageBytes + 1, 'x'));
    }
    QStringList batch{big};
    batch += files;
    // The picker answers at once with the batch instead of opening a dialog, so the images are in
    // the state as soon as the click returns.
    ProductFormScreen::setFilesPickerForTesting([&batch](QWidget*, auto done) { done(batch); });
    auto* form = openForm({editorMeta(), std::nullopt, std::nullopt, {}});
    // A name and both prices are needed before the jump, because the first two steps are checked
    // on the way to step 3.
    type("productFormName", "Photo");
    click("productFormNext");
    type("productFormSalePrice", "1");
    type("productFormCostPrice", "1");
    click("productFormStep3");
    ASSERT_EQ(form->step(), 3);
    // A desktop asks for a click, not a tap.
    ASSERT_NE(find<QLabel>("productImagesDropHint"), nullptr);
    EXPECT_EQ(find<QLabel>("productImagesDropHint")->text(), "Cliquez pour ajouter des photos");
    click("productImagesDrop");
    EXPECT_EQ(form->state().newImages.size(), 8);
    EXPECT_TRUE(form->state().newImages.first().data.startsWith("data:image/png;base64,"));
    EXPECT_EQ(snack(), "Image trop lourde (max 2 Mo) : big.jpg");
    // Rows count from 0, so 7 is the eighth image.
    EXPECT_TRUE(find<QWidget>("productNewImage7"));
    click("productNewImageRemove0");
    EXPECT_EQ(form->state().newImages.size(), 7);
}

// The address comes from the lookup's answer, so it is limited to absolute http and https URLs.
// QUrl lower-cases the scheme as it parses, which is why HTTP passes as well. A local file, inline
// data, ftp and a relative path are refused.
TEST_F(ProductFormScreenTest, PrefillPhotosComeOnlyFromWebAddresses) {
    EXPECT_TRUE(ProductFormScreen::isFetchablePhotoUrl(QUrl("https://images.example/p.jpg")));
    EXPECT_TRUE(ProductFormScreen::isFetchablePhotoUrl(QUrl("HTTP://images.example/p.jpg")));
    EXPECT_FALSE(ProductFormScreen::isFetchablePhotoUrl(QUrl("file:///etc/passwd")));
    EXPECT_FALSE(ProductFormScreen::isFetchablePhotoUrl(QUrl("data:image/png;base64,AAAA")));
    EXPECT_FALSE(ProductFormScreen::isFetchablePhotoUrl(QUrl("ftp://host/p.jpg")));
    EXPECT_FALSE(ProductFormScreen::isFetchablePhotoUrl(QUrl("/relative/p.jpg")));
}

// Three lookups give three photos: one that does not decode, one over the size limit and a real
// one. The good one comes last, which shows that the two failures neither add an image nor stop
// later lookups.
TEST_F(ProductFormScreenTest, PrefillPhotoIsKeptOnlyWhenItDecodesAndIsSentWithoutCookie) {
    QImage img(3, 3, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    // The content type carries a parameter, so a comparison with plain image/png would wrongly
    // refuse this picture.
    backend.on("GET", "/photo.png", FakeResponse::raw(png, "image/png; charset=binary"));
    // The header claims a PNG while the bytes are not one; the decoding decides, not the header.
    backend.on("GET", "/fake.png", FakeResponse::raw("not a picture", "image/png"));
    backend.on("GET", "/huge.png", FakeResponse::raw(QByteArray(ProductFormState::maxImageBytes + 10, 'x'), "image/png"));
    // Moves on by one with each lookup, so the loop below must run exactly as many times as there
    // are photos.
    int answer = 0;
    const QStringList photos{"/fake.png", "/huge.png", "/photo.png"};
    backend.on("POST", "/api/barcode-lookup.php", [&](const RecordedRequest&) {
        // There is no existing_product here, so no dialog interrupts the loop. The address is
        // built on base() because a relative one would be refused before being fetched.
        return FakeResponse::json({{"success", true},
                                   {"prefill", QJsonObject{{"name", "Bleu"}, {"image_url", base() + photos[answer++]}}},
                                   {"fields_found", QJsonArray{}}});
    });
    auto* form = openForm({editorMeta(), std::nullopt, std::nullopt, {}});
    for (int i = 0; i < 3; ++i) {
        form->lookupScannedCode("123");
        // Scanning lasts until the photo has been dealt with as well, which is why the images can
        // be counted right after the loop without another wait.
        QTRY_VERIFY(!form->isScanning());
    }
    ASSERT_EQ(form->state().newImages.size(), 1);
    EXPECT_TRUE(form->state().newImages.first().data.startsWith("data:image/png;base64,"));
    EXPECT_EQ(snack(), "Code enregistré — complétez les informations manuellement.");
    // A photo's address may point to another host, so its request must not carry the session
    // cookie, even here where the photo is served by the backend itself. The image kept above
    // shows that this request did take place.
    for (const auto& r : backend.requestsTo("/photo.png")) EXPECT_TRUE(r.header("cookie").isEmpty());
}

TEST_F(ProductFormScreenTest, ScreenshotsOfTheFiveSteps) {
    // Filled so that the steps have something to show: a variant, a price tier, a lot, and stock
    // in two shops and a warehouse. The twelve-digit barcode can be drawn as EAN-13.
    const QJsonObject product{{"id", 9},
                              {"name", "Thé vert Sencha"},
                              {"sku", "THE-9"},
                              {"type", "variable"},
                              {"sale_price", 12},
                              {"cost_price", 7.5},
                              {"barcode", "590123412345"},
                              {"track_lot", true},
                              {"variants", QJsonArray{QJsonObject{{"id", 1}, {"name", "100 g"}, {"sale_price", 12}, {"stock_quantity", 4}}}},
                              {"quantity_prices", QJsonArray{QJsonObject{{"id", 2}, {"min_quantity", 10}, {"price", 10}}}},
                              {"lots", QJsonArray{QJsonObject{{"id", 3}, {"lot_number", "L-24"}, {"expiry_date", "2026-03-05"}, {"quantity", 6}}}},
                              {"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 1}, {"quantity", 5}}, QJsonObject{{"shop_id", 2}, {"quantity", 3}},
                                                           QJsonObject{{"shop_id", 1}, {"warehouse_id", 10}, {"quantity", 2}}}}};
    backend.on("GET", kFormProductsPath, FakeResponse::json({{"success", true}, {"data", product}}));
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        nav->resize(size);
        auto* form = openForm({editorMeta(), product, 9, {}});
        // The form is ready when the loading view has gone; the name is then checked to be the
        // loaded one before the steps are visited.
        QTRY_VERIFY(!form->findChild<QWidget*>("productFormLoading")->isVisible());
        QTRY_COMPARE(form->state().name, QString("Thé vert Sencha"));
        // The expiry is stored year first and shown day first, followed by the quantity in units.
        EXPECT_EQ(find<QLabel>("productLotLine0")->text(), "L-24 · DLC 05/03/2026 · 6 u.");
        for (int i = 0; i < 5; ++i) {
            // Moving forward one step at a time has each step checked, so a product that became
            // invalid would stop here, with its message printed.
            click(QStringLiteral("productFormStep%1").arg(i));
            ASSERT_EQ(form->step(), i) << errorText().toStdString();
            saveScreenshot(nav.get(), QStringLiteral("product_form_step%1_%2x%3").arg(i).arg(size.width()).arg(size.height()));
        }
        EXPECT_TRUE(find<ProductCodesDisplay>("productCodesDisplay")->showsBarcodeCard());
        // Back and the back arrow both go down one step: from 4 to 3 with the button, then to 2, 1
        // and 0 with three presses of the arrow. The fourth press, on the first step, closes the
        // form.
        click("productFormBack");
        click("productFormBackArrow");
        click("productFormBackArrow");
        click("productFormBackArrow");
        click("productFormBackArrow");
        QTRY_VERIFY(closed);
    }
}

// Checks a loaded bundle row next to one added by hand: what the search sends, what it leaves out
// and how both rows end up in the body.
TEST_F(ProductFormScreenTest, BundleRowsPickTheirProductFromASearchThatLeavesOutTheEditedProduct) {
    const QJsonObject product{{"id", 7}, {"name", "Coffret"}, {"type", "bundle"}, {"sale_price", 9}, {"cost_price", 4},
                              {"bundle_items", QJsonArray{QJsonObject{{"id", 1}, {"product_id", 3}, {"product_name", "Café"}, {"quantity", "2"}}}}};
    backend.on("GET", kFormProductsPath, [product](const RecordedRequest& r) {
        // A request with an id is the form loading its product; one without is the picker's
        // search. The search deliberately returns product 7 itself, to show that the form removes
        // it and does not count on the backend to do so.
        if (!r.queryValue("id").isEmpty()) return FakeResponse::json({{"success", true}, {"data", product}});
        return FakeResponse::json({{"success", true},
                                   {"data", QJsonArray{QJsonObject{{"id", 7}, {"name", "Coffret"}, {"sku", "PCK"}},
                                                       QJsonObject{{"id", 4}, {"name", "Thé"}, {"sku", "THE-1"}}}}});
    });
    auto* form = openForm({editorMeta(), product, 7, {}});
    QTRY_VERIFY(backend.countOf(kFormProductsPath) >= 1 && !form->findChild<QWidget*>("productFormLoading")->isVisible());
    EXPECT_EQ(find<QPushButton>("productBundlePick0")->text(), "Café");
    click("productBundleAdd");
    EXPECT_EQ(find<QPushButton>("productBundlePick1")->text(), "Choisir un produit…");
    click("productBundlePick1");
    ASSERT_TRUE(top());
    // No search before OK.
    EXPECT_TRUE(requestsWith("GET", kFormProductsPath).size() <= 1);
    auto* search = top()->findChild<QLineEdit*>("productPickerSearch");
    ASSERT_TRUE(search);
    // The spaces around the text must not reach the query, which is checked to be exactly "th".
    QTest::keyClicks(search, " th ");
    QTest::keyClick(search, Qt::Key_Return);
    auto* list = top()->findChild<QListWidget*>("productPickerList");
    QTRY_COMPARE(list->count(), 1); // the edited product itself is left out
    const auto searches = requestsWith("GET", kFormProductsPath);
    EXPECT_EQ(searches.last().queryValue("q"), "th");
    EXPECT_EQ(searches.last().queryValue("sort"), "name");
    EXPECT_EQ(searches.last().queryValue("per_page"), "20");
    // The rows of a list are not widgets of their own, so the click goes to the viewport at the
    // middle of the first row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    // value(1) gives a blank row if the index does not exist, so the check can be repeated while
    // the choice is still being applied.
    QTRY_COMPARE(form->state().bundleItems.value(1).productId, std::optional<qint64>(4));
    EXPECT_EQ(find<QPushButton>("productBundlePick1")->text(), "Thé");
    EXPECT_EQ(form->state().bundleItems.value(1).quantity, "1");
    const QJsonArray sent = QJsonDocument::fromJson(form->state().buildPayload()).object().value("bundle_items").toArray();
    // The loaded row keeps its own id and sends its text quantity "2" as a number, without the
    // product's name. The added row has no id yet and takes the quantity 1.
    EXPECT_EQ(sent, (QJsonArray{QJsonObject{{"id", 1}, {"product_id", 3}, {"quantity", 2}},
                                QJsonObject{{"product_id", 4}, {"quantity", 1}}}));
}

// Goes through the registry instead of openForm, so it covers the registered handler as well as
// the form. The request is blank: no id, no meta and no product.
TEST_F(ProductFormScreenTest, TheRouteOpensANewProductThatAsksForItsOptions) {
    registerProductEditorScreens();
    auto* page = new QWidget;
    nav->push(page);
    settle();
    // The route is opened from a page already on the navigator, and the form then has to be found
    // on that same navigator.
    ASSERT_EQ(ScreenRegistry::open(page, Routes::productForm, ProductFormRequest{}), RouteOutcome::opened);
    auto* form = find<ProductFormScreen>("productFormScreen");
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->state().isEdit());
    // Without a meta from the caller the form asks for one product with its options.
    QTRY_VERIFY(!requestsWith("GET", kFormProductsPath).isEmpty());
    // Taken as the first request because the SKU suggestion is asked for on the same path.
    const auto first = requestsWith("GET", kFormProductsPath).first();
    EXPECT_EQ(first.queryValue("meta"), "1");
    EXPECT_EQ(first.queryValue("per_page"), "1");
    EXPECT_FALSE(first.query.hasQueryItem("stats"));
}

TEST_F(ProductFormScreenTest, GenerateAutomaticallyNeedsANameReplacesBothCodesAndIgnoresASecondPress) {
    auto* form = openForm({editorMeta(), std::nullopt, std::nullopt, {}});
    QTRY_COMPARE(find<QLineEdit>("productFormSku")->text(), QString("PROD-00042"));
    // With the SKU cleared and the suggestion refused below, the barcode has to be made from the
    // name.
    type("productFormSku", ""); // without a SKU the suggestion is made from the name
    // Straight to the codes step is refused without a name.
    click("productFormStep4");
    EXPECT_EQ(form->step(), 0);
    type("productFormName", "Café au lait 250g");
    click("productFormNext");
    type("productFormSalePrice", "3");
    type("productFormCostPrice", "2");
    click("productFormStep4");
    ASSERT_EQ(form->step(), 4);
    // A barcode typed by hand is in place, so the checks below show that generating replaces it.
    type("productFormBarcode", "TYPED");
    // Both answers are delayed so that the form is still busy when the test looks at it and
    // presses a second time.
    backend.on("GET", kFormProductsPath, FakeResponse::json(QJsonObject{{"success", false}}).after(300)); // no SKU comes back
    backend.on("POST", "/api/generate-qrcode.php", FakeResponse::json(QJsonObject{{"success", true}, {"url", "storage/qr/9.png"}}).after(300));
    click("productCodesGenerate");
    EXPECT_TRUE(form->isSaving());
    // The main button is blocked as well, so the product cannot be posted while its codes are
    // still being made.
    EXPECT_FALSE(find<QPushButton>("productFormNext")->isEnabled());
    click("productCodesGenerate"); // ignored while the first runs
    QTRY_VERIFY(!form->isSaving());
    EXPECT_EQ(backend.requestsTo("/api/generate-barcode.php").size(), 1);
    EXPECT_EQ(backend.requestsTo("/api/generate-qrcode.php").size(), 1);
    const QString barcode = form->state().barcode;
    // The barcode is CV followed by ten characters of the name, then a dash. "Café au lait 250g"
    // in capitals loses its spaces and its accented letter, which gives CAFAULAIT250G, and the
    // first ten characters are CAFAULAIT2. The accented letter is dropped, not turned into an E.
    EXPECT_TRUE(barcode.startsWith("CVCAFAULAIT2-")) << barcode.toStdString();
    EXPECT_EQ(find<QLineEdit>("productFormBarcode")->text(), barcode);
    EXPECT_EQ(form->state().storedQrCode, std::optional<QString>("storage/qr/9.png"));
    // The box shows the text that was encoded while the state holds the picture's address. The
    // blank SKU is still written, and the price stays text as it was typed.
    EXPECT_EQ(find<QPlainTextEdit>("productFormQr")->toPlainText(),
              R"({"name":"Café au lait 250g","sku":"","sale_price":"3"})");
    EXPECT_TRUE(find<QLabel>("productRecapCodes")->text().endsWith("Codes OK"));
}

// The warehouse names no shop and has a blank code, and the meta gives no default shop.
TEST_F(ProductFormScreenTest, RowsRenumberWhenOneGoesAndASharedWarehouseShowsOneValue) {
    QJsonObject m{{"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "A"}}, QJsonObject{{"id", 2}, {"name", "B"}}}},
                  {"warehouses", QJsonArray{QJsonObject{{"id", 30}, {"name", "Commun"}, {"code", "  "}}}}};
    auto* form = openForm({ProductsFilterMeta::fromJson(m), std::nullopt, std::nullopt, {}});
    type("productFormName", "Pull");
    click("productFormType_variable");
    // The variable type already brought row 0, so this adds row 1.
    click("productVariantAdd");
    type("productVariantName1", "Second");
    click("productVariantRemove0");
    // The second variant moves to index 0: its title and its widgets' names follow the new
    // position, while the typed name stays with it. A row left under its old number would be found
    // by the next check.
    EXPECT_EQ(find<QLabel>("productVariantTitle0")->text(), "Variante 1");
    EXPECT_EQ(find<QLineEdit>("productVariantName0")->text(), "Second");
    EXPECT_FALSE(find<QWidget>("productVariantCard1"));
    click("productVariantRemove0");
    EXPECT_TRUE(form->state().variants.isEmpty());
    ASSERT_NE(find<KitChip>("productVariantsSectionBadge"), nullptr);
    EXPECT_EQ(find<KitChip>("productVariantsSectionBadge")->labelText(), "0");
    // Without a variant a variable product stays on this step; a simple one goes on.
    click("productFormNext");
    EXPECT_EQ(form->step(), 0);
    click("productFormType_simple");
    click("productFormNext");
    type("productFormSalePrice", "1");
    type("productFormCostPrice", "1");
    click("productFormNext");
    ASSERT_EQ(form->step(), 2);
    // The warehouse without a shop is listed under both shops, labelled without its blank code.
    const auto fields = find<QWidget>("productFormPage2")->findChildren<QLineEdit*>("productWarehouseStock_30");
    ASSERT_EQ(fields.size(), 2);
    // Both fields stand for the same stock, so typing in one has to update the other at once.
    type("productWarehouseStock_30", "4");
    EXPECT_EQ(fields[0]->text(), "4");
    EXPECT_EQ(fields[1]->text(), "4");
    bool plainLabel = false;
    for (auto* l : find<QWidget>("productFormPage2")->findChildren<QLabel*>()) plainLabel = plainLabel || l->text() == "Commun";
    EXPECT_TRUE(plainLabel);
    const QJsonArray lines = QJsonDocument::fromJson(form->state().buildPayload()).object().value("shop_stocks").toArray();
    // The shared stock is sent once, under the first shop. Sending it from both fields would turn
    // 4 units into 8.
    EXPECT_EQ(lines, (QJsonArray{QJsonObject{{"shop_id", 1}, {"warehouse_id", 30}, {"quantity", 4}}}));
}

TEST_F(ProductFormScreenTest, AnEditWhoseProductFailsToLoadShowsTheErrorWithRetryAndNeverSaves) {
    // Captured by reference, so the same handler starts to succeed once the test changes it.
    bool failing = true;
    const QJsonObject product{{"id", 7}, {"name", "Café"}, {"sku", "CAF-1"}, {"sale_price", "3"}, {"type", "simple"}};
    backend.on("GET", kFormProductsPath, [&](const RecordedRequest&) {
        if (failing) return FakeResponse::json({{"success", false}, {"error", "Serveur indisponible"}}, 500);
        return FakeResponse::json({{"success", true}, {"data", product}});
    });
    // An id without a product: the form has nothing to show until the backend answers. Were an
    // empty form shown instead, a save could overwrite the real product with blanks.
    auto* form = openForm({editorMeta(), std::nullopt, 7, {}});
    QTRY_VERIFY(find<QWidget>("productFormLoadError") && find<QWidget>("productFormLoadError")->isVisible());
    EXPECT_FALSE(find<QWidget>("productFormNext")->isVisible()) << "no Save over a product that was not read";
    EXPECT_FALSE(find<QWidget>("productFormPages")->isVisible()) << "never an empty form in its place";
    EXPECT_TRUE(requestsWith("PUT", kFormProductsPath).isEmpty());

    failing = false;
    click("productFormLoadRetry");
    QTRY_VERIFY(find<QWidget>("productFormNext")->isVisible());
    EXPECT_FALSE(find<QWidget>("productFormLoadError")->isVisible());
    EXPECT_EQ(find<QLineEdit>("productFormName")->text(), "Café");
    // The SKU is read from the state to show that the retry filled what a save would send, not
    // just the visible field.
    EXPECT_EQ(form->state().sku, "CAF-1");
}

// The opposite of a load with nothing in hand: the caller passed the product it was showing, so a
// failed refresh reports an error but leaves the form filled, with its main button in place.
TEST_F(ProductFormScreenTest, AnEditorOpenedWithTheShownProductStartsFromItAndKeepsItWhenTheRefreshFails) {
    backend.on("GET", kFormProductsPath, FakeResponse::json({{"success", false}, {"error", "Serveur indisponible"}}, 500));
    const QJsonObject product{{"id", 7}, {"name", "Café"}, {"sku", "CAF-1"}, {"sale_price", "3"}, {"type", "simple"}};
    registerProductEditorScreens();
    auto* page = new QWidget;
    nav->push(page);
    settle();
    bool done = false;
    ASSERT_EQ(ScreenRegistry::open(page, Routes::productForm, ProductFormRequest{7, {}, product}, [&](std::optional<bool>) { done = true; }),
              RouteOutcome::opened);
    settle();
    // The error is what tells that the refresh has failed; the checks that follow would mean
    // nothing before it.
    QTRY_VERIFY(!errorText().isEmpty());
    EXPECT_EQ(find<QLineEdit>("productFormName")->text(), "Café");
    EXPECT_TRUE(find<QWidget>("productFormNext")->isVisible());
    EXPECT_FALSE(find<QWidget>("productFormLoadError")->isVisible());
    // A failed refresh must not close the form or report back to the page that opened it.
    EXPECT_FALSE(done);
}

TEST_F(ProductFormScreenTest, TheWheelOverTheBrandWhileScrollingTheFormLeavesTheBrand) {
    const QJsonObject product{{"id", 7}, {"name", "Café"}, {"sku", "CAF-1"}, {"sale_price", "3"}, {"type", "simple"}, {"brand_id", 5}};
    backend.on("GET", kFormProductsPath, FakeResponse::json({{"success", true}, {"data", product}}));
    auto* form = openForm({editorMeta(), product, 7, {}});
    // The refresh's answer rebuilds the step: the field turned is the one it leaves.
    QTRY_VERIFY(backend.countOf(kFormProductsPath) >= 1 && !form->isLoadingProduct());
    settle();
    // A QPointer, so it becomes null and does not dangle if the step is rebuilt and this field
    // deleted.
    QPointer<QComboBox> brand = find<QComboBox>("productFormBrand");
    ASSERT_TRUE(brand);
    ASSERT_EQ(form->state().brandId, std::optional<qint64>(5));
    // One turn one way and two the other, so that turns which did change the brand would not
    // simply cancel out.
    wheelTurn(brand, -1);
    wheelTurn(brand, 1);
    wheelTurn(brand, 1);
    settle();
    EXPECT_EQ(form->state().brandId, std::optional<qint64>(5));
    EXPECT_EQ(brand->currentText(), "Acme");
}

// A new product and an edit open with the focus in the name, so typing goes
// there (never to the back arrow, whose Space closed the form); Tab then reads
// the step's fields before its button.
TEST_F(ProductFormScreenTest, TheFormOpensInItsNameAndTabReadsTheFieldsBeforeSuivant) {
    const QJsonObject product{{"id", 7}, {"name", "Café"}, {"sku", "CAF-1"}, {"sale_price", "3"}, {"type", "simple"}};
    backend.on("GET", kFormProductsPath, FakeResponse::json({{"success", true}, {"data", product}}));
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edit" : "new");
        auto* form = openForm(edit ? ProductFormScreen::Options{editorMeta(), product, 7, {}}
                                   : ProductFormScreen::Options{editorMeta(), std::nullopt, std::nullopt, {}});
        // An edit's refresh rebuilds the fields when it answers: type into those it leaves.
        if (edit) QTRY_VERIFY(backend.countOf(kFormProductsPath) >= 1 && !form->isLoadingProduct());
        // Looked up again at each call, because a refresh replaces the field and an older pointer
        // would be stale.
        const auto nameField = [form] { return form->findChild<QLineEdit*>("productFormName"); };
        // The focus is read from the navigator and not from the application, so the check does not
        // depend on the window being the active one.
        ASSERT_TRUE(QTest::qWaitFor([&] { return nameField() && nav->focusWidget() == nameField(); }, 3000))
            << "focus on " << (nav->focusWidget() ? nav->focusWidget()->objectName().toStdString() : std::string("nothing"));
        settle();
        QLineEdit* name = nameField();
        // Checked again after the events have run, since a late rebuild could have moved the focus
        // elsewhere.
        ASSERT_EQ(nav->focusWidget(), name);
        name->clear();
        // The keys go to whatever holds the focus, not to the name field directly; that is what
        // proves where typing lands.
        QTest::keyClicks(nav->focusWidget(), "Savon noir");
        EXPECT_EQ(name->text(), "Savon noir");
        EXPECT_FALSE(closed);
        // Tab from the top of the page: the step's fields come before "Suivant".
        QWidget* top = form->findChild<QWidget*>("productFormBackArrow");
        ASSERT_NE(top, nullptr);
        QStringList order;
        // The focus chain is a ring, so the walk ends when it is back at the arrow; the cap on
        // entries bounds the list. Hidden or disabled widgets and those that do not take Tab are
        // skipped, as Tab itself skips them.
        for (QWidget* w = top->nextInFocusChain(); w && w != top && order.size() < 300; w = w->nextInFocusChain())
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) order << w->objectName();
        const qsizetype next = order.indexOf("productFormNext"), first = order.indexOf("productFormName"),
                        sku = order.indexOf("productFormSku");
        // indexOf gives -1 for a name that is not there, and -1 would pass a "comes before" check.
        // The button and the SKU are therefore required to be present first.
        ASSERT_GE(next, 0);
        ASSERT_GE(sku, 0);
        EXPECT_LT(first, next) << order.join(", ").toStdString();
        EXPECT_LT(sku, next) << order.join(", ").toStdString();
        // Each pass removes its form, so that lookups by name in the second pass cannot find the
        // first one.
        nav->pop();
        settle();
    }
}

// The "active" switch answers the keyboard (a screen reader's toggle) as the
// tile answers a click: Space on it changes the product, and the focus stays
// on the switch of the rebuilt step, which reads as the tile's title.
TEST_F(ProductFormScreenTest, TheActiveSwitchTogglesFromTheKeyboardAndKeepsItsName) {
    auto* form = openForm({editorMeta(), std::nullopt, std::nullopt, {}});
    ASSERT_TRUE(form->state().isActive);
    auto* toggle = find<QCheckBox>("productFormActiveSwitch");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(spokenAccessibleName(toggle), "Produit actif");
    toggle->setFocus(Qt::TabFocusReason);
    QTest::keyClick(toggle, Qt::Key_Space);
    settle();
    EXPECT_FALSE(form->state().isActive);
    // The change rebuilds the step, so the switch is found again instead of using the earlier
    // pointer.
    auto* rebuilt = find<QCheckBox>("productFormActiveSwitch");
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FALSE(rebuilt->isChecked());
    EXPECT_EQ(nav->focusWidget(), rebuilt);
    // The second press works on the rebuilt switch without giving it the focus again, so a
    // keyboard user can switch back and forth in place.
    QTest::keyClick(rebuilt, Qt::Key_Space);
    settle();
    EXPECT_TRUE(form->state().isActive);
}

// The product's type and its stock's spread are one choice each: a screen
// reader hears radio buttons, the chosen one checked, and the check follows a press.
TEST_F(ProductFormScreenTest, TheTypeAndTheStockSpreadAreEachOneChoiceForAScreenReader) {
    auto* form = openForm({editorMeta(), std::nullopt, std::nullopt, {}});
    // Returns the keys of the tiles that report themselves checked. Comparing that list with a
    // single key proves both that the right tile is checked and that no other one is.
    const auto checkedOf = [&](const QString& prefix, const QStringList& keys) {
        QStringList checked;
        for (const QString& k : keys) {
            auto* w = find<QWidget>(prefix + k);
            if (!w) {
                // A fatal ASSERT cannot be used in a function that returns a value, so a missing
                // tile is recorded as a failure and skipped before its null pointer is used.
                ADD_FAILURE() << (prefix + k).toStdString() << " missing";
                continue;
            }
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            EXPECT_EQ(iface->role(), QAccessible::RadioButton) << k.toStdString();
            EXPECT_TRUE(iface->state().checkable) << k.toStdString();
            if (iface->state().checked) checked << k;
        }
        return checked;
    };
    const QStringList types{"simple", "variable", "weighed", "dimension", "bundle", "service"};
    EXPECT_EQ(checkedOf("productFormType_", types), QStringList{"simple"});
    click("productFormType_weighed");
    EXPECT_EQ(checkedOf("productFormType_", types), QStringList{"weighed"});
    type("productFormName", "Riz");
    click("productFormNext");
    type("productFormSalePrice", "2");
    type("productFormCostPrice", "1");
    click("productFormNext");
    ASSERT_EQ(form->step(), 2);
    const QStringList modes{"default_shop", "per_shop", "all_shops", "global"};
    const QStringList before = checkedOf("productStockMode_", modes);
    // The starting spread is compared with the form's own state, so the check holds whichever mode
    // the form begins in.
    EXPECT_EQ(before, QStringList{form->state().stockMode});
    click("productStockMode_all_shops");
    EXPECT_EQ(checkedOf("productStockMode_", modes), QStringList{"all_shops"});
}

// A double click on "Créer le produit": the first press creates the product
// and closes the form, the second lands where the list lay under it and opens
// nothing there.
TEST_F(ProductFormScreenTest, ADoubleClickOnCreateCreatesOnceAndOpensNothingUnderneath) {
    // The page under the form is one button without margins, so whichever point the second press
    // hits is on that button.
    auto* list = new QWidget;
    auto* row = new QPushButton(QStringLiteral("Autre produit"), list);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(row);
    // A push button keeps a fixed height by default and would leave most of the page empty; it has
    // to grow in both directions.
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    int opened = 0;
    QObject::connect(row, &QPushButton::clicked, [&opened] { ++opened; });
    nav->push(list);
    settle();
    auto* form = openForm({editorMeta(), std::nullopt, std::nullopt, {}});
    QTRY_COMPARE(find<QLineEdit>("productFormSku")->text(), QString("PROD-00042"));
    type("productFormName", "Savon");
    click("productFormNext");
    type("productFormSalePrice", "3");
    type("productFormCostPrice", "2");
    // Prices, stock and images: three presses lead to the last step.
    for (int i = 0; i < 3; ++i) click("productFormNext");
    ASSERT_EQ(form->step(), 4) << errorText().toStdString();
    // A slow answer: the page closes long after the press, and the second
    // press, made by the hand within the double-click time, still waits in line.
    backend.on("POST", kFormProductsPath, FakeResponse::json({{"success", true}, {"data", QJsonObject{{"id", 77}}}}).after(600));
    auto* create = find<QWidget>("productFormNext");
    ASSERT_NE(create, nullptr);
    ASSERT_EQ(qobject_cast<QPushButton*>(create)->text(), "Créer le produit");
    // The position is kept in the navigator's coordinates because the button is gone once the form
    // has closed.
    const QPoint at = nav->mapFromGlobal(create->mapToGlobal(create->rect().center()));
    QTest::mouseClick(create, Qt::LeftButton, {}, create->rect().center());
    QTRY_VERIFY(closed);
    settle();
    // The double click's second press, where the first one was, as the window
    // system sends it (press, double click, release on the events' clock): the
    // list's row is there now.
    QWidget* under = nav->childAt(at);
    // Makes sure the press would really land on the row. If it hit something else, a count of 0
    // openings would prove nothing.
    ASSERT_TRUE(under && (under == row || row->isAncestorOf(under)));
    // QTest moves its mouse clock forward by a double-click interval after a click, so that two
    // clicks in a row do not read as a double one. Taking the interval off gives back the time of
    // the first press.
    const ulong pressed = ulong(QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval);
    const QPointF local = under->mapFrom(nav.get(), at);
    // The second press comes 120 ms after the first and its release at 180 ms, within the
    // double-click time on the events' clock, although the page closed much later on the wall
    // clock.
    for (const auto& [type, stamp] : {std::pair{QEvent::MouseButtonPress, pressed + 120}, std::pair{QEvent::MouseButtonDblClick, pressed + 120},
                                      std::pair{QEvent::MouseButtonRelease, pressed + 180}}) {
        // A release reports the buttons still held, and by then there are none.
        QMouseEvent e(type, local, under->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(stamp);
        // Marks the event as coming from the window system. It is then passed to notify directly,
        // because sendEvent would clear that mark.
        QSpontaneKeyEvent::setSpontaneous(&e);
        qApp->notify(under, &e);
    }
    settle();
    EXPECT_EQ(opened, 0);
    // The second press must not have created the product again either.
    EXPECT_EQ(requestsWith("POST", kFormProductsPath).size(), 1);
    EXPECT_EQ(result, std::optional<bool>(true));
}
