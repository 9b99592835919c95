// The purchasing pages against the fake backend: an order raised, found by
// search and by scan, sent, partly received and cancelled; a supplier
// deactivated; a supplier invoice recorded. Each checks what went over the
// wire.
#include "purchasing/purchasing_fixture.h"

#include "app/kit/detail_page.h"
#include "app/navigation/scan_camera_screen.h"
#include "app/pages/purchasing/purchase_detail_screen.h"
#include "app/pages/purchasing/purchase_form_sheet.h"
#include "app/pages/purchasing/purchases_filters_sheet.h"
#include "app/pages/purchasing/supplier_detail_screen.h"
#include "app/pages/purchasing/supplier_invoices_screen.h"
#include "app/widgets/corvanta_select_field.h"
#include "core/locale/locale_controller.h"

#include <QDate>
#include <QLineEdit>
#include <QListWidget>

namespace {
const QString kProducts = QStringLiteral("/api/products.php");
const QString kPurchases = QStringLiteral("/api/purchases.php");
const QString kPurchasesCrud = QStringLiteral("/api/purchases-crud.php");
const QString kGrn = QStringLiteral("/api/grn.php");

// The choices handed straight to the order form and the filters sheet. Supplier 5 is the one the
// tests pick, and its id is what they expect to find in what is sent.
PurchasesMeta purchasingMeta() {
    PurchasesMeta m;
    m.suppliers = {{{"id", 5}, {"name", "Clairval SA"}, {"email", "ventes@clairval.test"}}};
    m.shops = {{{"id", 1}, {"name", "Boutique Centre"}, {"code", "CTR"}}};
    return m;
}

// A search result complete enough to become an order line by itself: it has its picture and its
// stock by shop. The cost of 10 and the rate of 20 feed the totals checked below; the stock of 5
// is just above the minimum of 4.
QJsonObject purchasingProduct(int id, const QString& name, const QString& barcode) {
    return {{"id", id}, {"name", name}, {"sku", QStringLiteral("SKU-%1").arg(id)}, {"barcode", barcode}, {"cost_price", 10},
            {"tax_rate", 20}, {"primary_image_url", "/uploads/p.png"}, {"track_stock", 1}, {"stock_quantity", 5}, {"stock_min", 4}, {"alert_stock", 1},
            {"stock_by_shop", QJsonArray{QJsonObject{{"shop_id", 1}, {"quantity", 5}}}}};
}

// Shared setup for the purchasing pages. The backend answers from the members below, so a test
// steers what a page reads by assigning them before the request is made.
class PurchasingScreensTest : public PurchasingFixture {
protected:
    void SetUp() override {
        // The base setup comes first, because the lines after it register answers on the backend
        // that the fixture provides.
        PurchasingFixture::SetUp();
        // A function rather than a fixed answer: products is read when the request arrives, so a
        // test can replace the list after SetUp.
        backend.on("GET", kProducts, [this](const RecordedRequest&) { return FakeResponse::json(QJsonObject{{"success", true}, {"data", products}}); });
        // Every write to this endpoint succeeds with id 9, whether it creates an order or changes
        // a status. The tests look at the request body, not at this answer.
        backend.on("POST", kPurchasesCrud, FakeResponse::json({{"success", true}, {"data", QJsonObject{{"id", 9}}}}));
        backend.on("DELETE", kPurchasesCrud, FakeResponse::json({{"success", true}, {"message", "Commande annulée"}}));
        // Also built at request time. Changing order between two requests is how a test plays a
        // status change made on the server.
        backend.on("GET", kPurchases, [this](const RecordedRequest&) { return FakeResponse::json(answer(order)); });
    }
    // Opens the creation form with its choices already supplied, and records in closedWith what
    // the form reports when it closes.
    CorvantaModalRoute* openForm() {
        auto* route = PurchaseFormSheet::openCreate(nav.get(), QStringLiteral("€"), purchasingMeta(), [this](std::optional<bool> r) { closedWith = r; });
        settle();
        return route;
    }
    // Must return void: a failed ASSERT returns from this helper only, and the calling test
    // carries on.
    void chooseSupplier() {
        click("selectFieldBox");
        ASSERT_TRUE(pick("Clairval SA"));
    }
    QJsonArray products{purchasingProduct(4, "Riz basmati", "3760000000001")};
    QJsonObject order;
    // Two levels: the outer optional is empty until the form has closed, the inner one is the
    // result it closed with. A form closed without a result can thus be told from one still open.
    std::optional<std::optional<bool>> closedWith;
};

// An order as the detail page reads it. It has 40 paid out of 100, an empty expected date, a first
// line with a fractional quantity and a second line without sku or received quantity, so that gaps
// in the data are shown too.
QJsonObject purchasingSentOrder(const QString& status) {
    return {{"purchase", QJsonObject{{"id", 7}, {"number", "CF-7"}, {"status", status}, {"supplier_name", "Clairval SA"}, {"shop_id", 1},
                                     {"shop_name", "Boutique Centre"}, {"order_date", "2026-12-10 09:30:00"}, {"expected_date", ""},
                                     {"total", 100}, {"amount_paid", 40}, {"subtotal", 90}, {"tax_total", 10}, {"notes", "Quai B"}}},
            {"items", QJsonArray{QJsonObject{{"product_name", "Riz"}, {"sku", "EPI-3"}, {"quantity", 2.5}, {"quantity_received", 2.5},
                                             {"unit_cost", 4}, {"total", 10}},
                                 QJsonObject{{"product_name", "Miel"}, {"quantity", 3}, {"unit_cost", 2}, {"total", 6}}}},
            {"currency_symbol", "€"}};
}
} // namespace

TEST_F(PurchasingScreensTest, AnOrderIsRaisedFromASearchWithWhatTheLinesSay) {
    auto* route = openForm();
    ASSERT_NE(route, nullptr);
    // Submitted empty first: the missing supplier is reported before the missing product, and
    // choosing one moves the message on to the next rule.
    click("purchaseFormSubmit");
    EXPECT_EQ(find<CorvantaText>("purchaseFormError")->text(), "Choisissez un fournisseur");
    chooseSupplier();
    click("purchaseFormSubmit");
    EXPECT_EQ(find<CorvantaText>("purchaseFormError")->text(), "Ajoutez au moins un produit");

    // A single character is under the minimum of two. The form has to say so by itself, without
    // sending a search.
    type("purchaseFormSearch", "r");
    QTest::keyClick(find<QLineEdit>("purchaseFormSearch"), Qt::Key_Return);
    EXPECT_EQ(find<CorvantaText>("purchaseFormError")->text(), "Saisissez au moins 2 caractères");
    EXPECT_EQ(backend.countOf(kProducts), 0);
    // A wedge scanner types the code and Enter into the same field.
    type("purchaseFormSearch", "3760000000001");
    // Enter starts the search at once; the scanned code must reach the backend whole, as the q
    // parameter.
    QTest::keyClick(find<QLineEdit>("purchaseFormSearch"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("purchaseFormResult_0") != nullptr; }, 8000));
    EXPECT_EQ(backend.requestsTo(kProducts).last().queryValue("q"), "3760000000001");
    click("purchaseFormResult_0");
    // The line's name ends in the product id, not in its position: this is product 4.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("purchaseFormLine_4") != nullptr; }, 8000));
    EXPECT_EQ(backend.countOf(kProducts), 1) << "a map with its picture and shop stock needs no detail";
    EXPECT_EQ(textsOf(find("purchaseFormLine_4")).count("Stock : 5"), 1);

    // The same product again: one line, its quantity kept.
    type("purchaseFormSearch", "riz");
    QTest::keyClick(find<QLineEdit>("purchaseFormSearch"), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("purchaseFormResult_0") != nullptr; }, 8000));
    // Choosing a product already on the order only shows a message; it neither adds a second line
    // nor raises the quantity.
    click("purchaseFormResult_0");
    EXPECT_EQ(snack(), "Produit déjà dans la commande");

    type("qty-4", "3");
    // The rate is capped at 100 in the field itself, so 150 is rewritten on screen and the user
    // sees the value that counts.
    type("tax-4", "150");
    EXPECT_EQ(find<QLineEdit>("tax-4")->text(), "100") << "the rate shown is the rate sent";
    type("tax-4", "20");
    // 3 × 10 plus 20 % is 36,00, of which 6,00 is tax. With a single line, the order's total
    // equals the line's.
    EXPECT_EQ(find<CorvantaText>("purchaseFormLineTotal_4")->text(), "Ligne : 36,00 €");
    EXPECT_EQ(find<CorvantaText>("purchaseFormTotal")->text(), "36,00 €");
    EXPECT_EQ(find<CorvantaText>("purchaseFormTax")->text(), "6,00 €");
    shoot(route, "purchase_form");

    click("purchaseFormSubmit");
    ASSERT_TRUE(waitRequests(kPurchasesCrud, 1));
    const QJsonObject body = requestsWith("POST", kPurchasesCrud).first().json();
    // The whole body is compared, not just a few keys, so an unexpected extra field also fails.
    // The order date is today's, which the form fills in without being asked.
    EXPECT_EQ(body, (QJsonObject{{"action", "create"},
                                 {"supplier_id", 5},
                                 {"order_date", QDate::currentDate().toString("yyyy-MM-dd")},
                                 {"items", QJsonArray{QJsonObject{{"product_id", 4}, {"quantity", 3.0}, {"unit_cost", 10.0}, {"tax_rate", 20.0}}}}}))
        << "no shop, expected date or notes when empty";
    // The form closes after the request has gone out, so the test waits for the callback. The
    // value true tells the opener that an order was created.
    ASSERT_TRUE(QTest::qWaitFor([&] { return closedWith.has_value(); }, 8000));
    EXPECT_EQ(*closedWith, std::optional<bool>(true));
}

TEST_F(PurchasingScreensTest, AScannedCodeAddsOnlyTheProductCarryingIt) {
    // The backend returns these three products whatever is searched. Finding the right one is
    // therefore up to the form, which must compare barcodes and not take the first result.
    products = {purchasingProduct(1, "Riz 1 kg", "111"), purchasingProduct(2, "Riz 5 kg", "222"), purchasingProduct(3, "Riz 10 kg", "376")};
    openForm();
    // Goes through the real scan button and the barcode choice, then hands the code directly to
    // the scan screen as a detection, so no camera is needed.
    const auto scan = [&](const QString& code) {
        click("purchaseFormScan");
        click("scanChoiceBarcode");
        ScanCameraScreen* camera = nullptr;
        // The assignment sits inside the condition so that the screen, once found, is kept for the
        // next line. If it does not appear, the ASSERT leaves the lambda before the pointer is
        // used.
        ASSERT_TRUE(QTest::qWaitFor([&] { return (camera = nav->findChild<ScanCameraScreen*>()) != nullptr; }, 8000));
        camera->onDetect({ScannedCode{code, ScanCodeFormat::ean13}});
        settle();
    };
    scan("376");
    // The line appears only after the search has been answered, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("purchaseFormLine_3") != nullptr; }, 8000)) << "the third product carries the code";
    EXPECT_EQ(find("purchaseFormLine_1"), nullptr);

    // "Riz" is in every name but no code: the user chooses, nothing is added.
    scan("Riz");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("selectSheet") != nullptr; }, 8000));
    // Checked while the choice is still open: the first result must not have been added in the
    // meantime.
    EXPECT_EQ(find("purchaseFormLine_1"), nullptr);
    ASSERT_TRUE(pick("Riz 5 kg"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("purchaseFormLine_2") != nullptr; }, 8000));
}

TEST_F(PurchasingScreensTest, AnOrderIsSentPartlyReceivedAndCancelled) {
    // Set before the page opens, because the first load already reads it.
    order = purchasingSentOrder("draft");
    PurchaseDetailScreen::open(nav.get(), 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("purchaseSend") != nullptr; }, 8000));
    EXPECT_EQ(find("purchaseCreateGrn"), nullptr) << "a draft is not received";
    EXPECT_NE(find("purchaseExpectedDate"), nullptr) << "an empty expected date still has its row";
    click("purchaseSend");
    ASSERT_TRUE(waitRequests(kPurchasesCrud, 1));
    // Sending is a status change on the existing order, posted to the same endpoint as a creation
    // but with another action.
    EXPECT_EQ(requestsWith("POST", kPurchasesCrud).last().json(), (QJsonObject{{"action", "status"}, {"id", 7}, {"status", "sent"}}));

    // Switched before the page reads the order again. The reload then finds it sent, which is what
    // brings up the receipt button awaited below.
    order = purchasingSentOrder("sent");
    // What the receipt sheet needs: the lines still expected, and the warehouses. The one
    // warehouse belongs to shop 1, the shop of the order.
    backend.on("GET", kGrn, FakeResponse::json(answer(
                                {{"items", QJsonArray{QJsonObject{{"purchase_order_item_id", 11}, {"product_name", "Riz"}, {"quantity_expected", 10}},
                                                      QJsonObject{{"purchase_order_item_id", 12}, {"product_name", "Miel"}, {"quantity_expected", 3}}}},
                                 {"warehouses", QJsonArray{QJsonObject{{"id", 4}, {"name", "Réserve Centre"}, {"shop_id", 1}}}}})));
    // One address serves both steps of a receipt. The action tells them apart: creation returns
    // the id 31, and the other request gets a plain confirmation.
    backend.on("POST", kGrn, [](const RecordedRequest& r) {
        return FakeResponse::json(r.json().value("action") == "create" ? QJsonObject{{"success", true}, {"data", QJsonObject{{"id", 31}}}}
                                                                       : QJsonObject{{"success", true}, {"message", "Réception validée"}});
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("purchaseCreateGrn") != nullptr; }, 8000));
    // Kept for the rest of the test: the same page is used for its texts, its screenshot and the
    // loading check after the receipt.
    auto* page = find("purchaseDetail");
    EXPECT_TRUE(textsOf(page).contains("Qté 2.50 · Reçu 2.50")) << "received as ordered, never rounded";
    EXPECT_NE(find("purchaseRest"), nullptr) << "100 with 40 paid leaves 60";
    shoot(page, "purchase_detail");

    click("purchaseCreateGrn");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("purchaseGrnSheet") != nullptr; }, 8000));
    EXPECT_EQ(requestsWith("POST", kGrn).size(), 0) << "nothing is sent before the quantities are confirmed";
    // Each quantity starts at what is expected, so receiving everything takes no typing. Only the
    // second line is changed here, from 3 to 1, to make the receipt partial.
    EXPECT_EQ(find<QLineEdit>("purchaseGrnQty_0")->text(), "10");
    type("purchaseGrnQty_1", "1");
    click("purchaseGrnConfirm");
    // One confirmation sends two requests in order: the receipt is created, then completed.
    // Waiting for both keeps first() and last() from meaning the same request.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kGrn).size() == 2; }, 8000));
    const QJsonObject created = requestsWith("POST", kGrn).first().json();
    EXPECT_EQ(created.value("warehouse_id"), 4);
    // Both lines are sent, each with what was expected and what was received, so the difference of
    // 2 on the second line is visible to the backend.
    EXPECT_EQ(created.value("items").toArray(),
              (QJsonArray{QJsonObject{{"purchase_order_item_id", 11}, {"quantity_expected", 10}, {"quantity_received", 10.0}},
                          QJsonObject{{"purchase_order_item_id", 12}, {"quantity_expected", 3}, {"quantity_received", 1.0}}}));
    // The id 31 comes from the answer to the creation, so the second request cannot leave before
    // the first has been answered.
    EXPECT_EQ(requestsWith("POST", kGrn).last().json(), (QJsonObject{{"action", "complete"}, {"id", 31}})) << "validated once";

    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "GRN créé et validé"; }, 8000)) << snack().toStdString();
    auto* detail = qobject_cast<DetailPageBase*>(page);
    // The page may be loading again after the receipt. Cancelling waits until it is idle and holds
    // a record; the leading check covers a page that is not a DetailPageBase.
    ASSERT_TRUE(QTest::qWaitFor([&] { return detail && !detail->isLoading() && detail->hasRecord(); }, 8000));
    settle();
    click("purchaseCancel");
    // Cancelling asks first, and the request goes out only once the dialog is confirmed.
    ASSERT_TRUE(confirmDialog());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("DELETE", kPurchasesCrud).isEmpty(); }, 8000));
    // The order's id travels in the body of the DELETE, whereas a supplier's goes in the query.
    EXPECT_EQ(requestsWith("DELETE", kPurchasesCrud).first().json(), (QJsonObject{{"id", 7}}));
}

TEST_F(PurchasingScreensTest, WithoutTheRightAnOrderIsOnlyShown) {
    // The right is withdrawn before the page opens, so the page is built without it.
    grant(false);
    // A sent order is the telling case: with the right, it offers both the receipt and the
    // cancellation.
    order = purchasingSentOrder("sent");
    PurchaseDetailScreen::open(nav.get(), 7);
    // Waiting for a line proves that the order has loaded; otherwise the two missing buttons could
    // just mean that the page was still empty.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("purchaseLine_0") != nullptr; }, 8000));
    EXPECT_EQ(find("purchaseCreateGrn"), nullptr);
    EXPECT_EQ(find("purchaseCancel"), nullptr);
}

TEST_F(PurchasingScreensTest, ASupplierIsDeactivatedAndTheListReloads) {
    // Values that are easy to misread: the active flag as text, a payment term of 0, and a contact
    // under contact_person only.
    QJsonObject supplier{{"id", 3}, {"name", "Clairval SA"}, {"code", "CLV"}, {"is_active", "1"}, {"contact_person", "Ana"},
                         {"payment_terms", 0}, {"notes", ""}};
    // Captures by reference, so supplier has to stay alive for as long as the page may load it.
    backend.on("GET", "/api/suppliers.php", [&](const RecordedRequest&) {
        return FakeResponse::json(answer({{"supplier", supplier}, {"purchases", QJsonArray{}}, {"purchase_stats", QJsonObject{{"count", 0}}}}));
    });
    backend.on("DELETE", "/api/suppliers-crud.php", FakeResponse::json(QJsonObject{{"success", true}}));
    // The outer level says that the page has closed, the inner one carries its result.
    std::optional<std::optional<bool>> closed;
    SupplierDetailScreen::open(nav.get(), {}, 3, [&](std::optional<bool> r) { closed = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supplierDeactivate") != nullptr; }, 8000)) << "\"1\" reads as active";
    const QString shown = textsOf(find("supplierDetail"));
    EXPECT_TRUE(shown.contains("Ana")) << "the contact falls back to contact_person";
    // A term of 0 is a real value and is shown as such, not as a missing one.
    EXPECT_TRUE(shown.contains("0 jours"));
    shoot(find("supplierDetail"), "supplier_detail");
    click("supplierDeactivate");
    ASSERT_TRUE(confirmDialog());
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.has_value(); }, 8000));
    // Closing with true is the signal for the list behind the page to load again.
    EXPECT_EQ(*closed, std::optional<bool>(true));
    EXPECT_EQ(requestsWith("DELETE", "/api/suppliers-crud.php").first().queryValue("id"), "3");
}

TEST_F(PurchasingScreensTest, AFailedSupplierLoadOffersRetry) {
    // The answer carries both an HTTP error status and a message; the page must show the message
    // from the body.
    backend.on("GET", "/api/suppliers.php", FakeResponse::json({{"success", false}, {"error", "Fournisseur introuvable"}}, 404));
    SupplierDetailScreen::open(nav.get(), {}, 3);
    // Existence alone is not enough: the retry button may already be there, hidden, while the page
    // loads.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supplierDetailRetry") && find("supplierDetailRetry")->isVisible(); }, 8000));
    EXPECT_EQ(find<CorvantaText>("supplierDetailErrorText")->text(), "Fournisseur introuvable");
}

TEST_F(PurchasingScreensTest, ASupplierInvoiceIsRecordedFromCommaAmounts) {
    backend.on("GET", "/api/suppliers.php", FakeResponse::json(answer(
                                                {{"suppliers", QJsonArray{QJsonObject{{"id", 5}, {"name", "Clairval SA"}}}},
                                                 {"pagination", QJsonObject{{"page", 1}, {"total", 1}, {"total_pages", 1}}}})));
    // The list of invoices is refused on purpose. The page must show an error, and recording an
    // invoice must still be possible from it.
    backend.on("GET", "/api/supplier-invoices.php", FakeResponse::json(QJsonObject{{"success", false}}));
    backend.on("POST", "/api/supplier-invoices.php", FakeResponse::json({{"success", true}, {"data", QJsonObject{{"id", 8}}}}));
    SupplierInvoicesScreen::open(nav.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supplierInvoicesError") && find("supplierInvoicesError")->isVisible(); }, 8000))
        << "a refused answer is an error, not zero figures";
    click("supplierInvoicesCreate");
    ASSERT_TRUE(QTest::qWaitFor([&] { return form() != nullptr; }, 8000));
    // The invoice date starts as today's, in ISO form.
    EXPECT_EQ(form()->value("invoice_date").toString(), QDate::currentDate().toString(Qt::ISODate));
    // The supplier is chosen in a separate list that loads its rows from the backend, so the click
    // only opens it.
    click("supplierInvoiceForm_supplier_id");
    QListWidget* list = nullptr;
    // Waits for the row as well as the list, since the list can be on screen before its answer
    // arrives.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (list = find<QListWidget>("supplierInvoiceSupplierList")) && list->count() == 1; }, 8000));
    // Only active suppliers are asked for, so a deactivated one is not offered for a new invoice.
    EXPECT_EQ(backend.requestsTo("/api/suppliers.php").last().queryValue("status"), "active");
    // An item view takes its mouse events on the viewport, and visualItemRect gives the row's
    // place in those same coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    settle();
    // The form has to be back in place before its other fields can be typed into.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form() != nullptr; }, 8000));
    type("supplierInvoiceForm_invoice_number", "F-12");
    type("supplierInvoiceForm_amount", "12,50");
    // A negative tax stops the submission before any request; the form stays open, so the same
    // field can be corrected and submitted again.
    type("supplierInvoiceForm_tax_amount", "-1");
    click("supplierInvoiceFormSubmit");
    EXPECT_EQ(requestsWith("POST", "/api/supplier-invoices.php").size(), 0) << "a negative tax is refused";
    type("supplierInvoiceForm_tax_amount", "2,5");
    click("supplierInvoiceFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", "/api/supplier-invoices.php").isEmpty(); }, 8000));
    const QJsonObject body = requestsWith("POST", "/api/supplier-invoices.php").first().json();
    EXPECT_EQ(body.value("supplier_id"), 5);
    // Amounts typed with a comma are sent as numbers: "12,50" as 12.5 and "2,5" as 2.5. The total
    // is worked out by the form, 12.5 + 2.5 = 15.
    EXPECT_EQ(body.value("amount"), 12.5);
    EXPECT_EQ(body.value("tax_amount"), 2.5);
    EXPECT_EQ(body.value("total"), 15.0);
    EXPECT_EQ(body.value("action"), "create");
}

TEST_F(PurchasingScreensTest, RecordingASupplierInvoiceNeedsTheRight) {
    grant(false);
    backend.on("GET", "/api/supplier-invoices.php", FakeResponse::json({{"success", true}, {"data", QJsonArray{}}}));
    SupplierInvoicesScreen::open(nav.get());
    // The empty state marks the end of a successful load, so the missing button below is due to
    // the right and not to timing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supplierInvoicesEmpty") && find("supplierInvoicesEmpty")->isVisible(); }, 8000));
    EXPECT_EQ(find("supplierInvoicesCreate"), nullptr);
}

TEST_F(PurchasingScreensTest, BothListsShowTheirRowsFiguresAndCounts) {
    // Replaces the answer registered in SetUp. The row names its own currency, and the list of
    // suppliers in meta is left empty for the check on creation further down.
    backend.on("GET", kPurchases, FakeResponse::json(answer(
                                      {{"purchases", QJsonArray{QJsonObject{{"id", 7}, {"number", "CF-7"}, {"status", "partial"},
                                                                            {"supplier_name", "Clairval SA"}, {"order_date", "2026-12-10 09:30:00"},
                                                                            {"total", 1234.5}, {"currency_symbol", "$"}}}},
                                       {"stats", QJsonObject{{"total_amount", 1234.5}, {"total_count", 1}, {"partial", 1}}},
                                       {"pagination", QJsonObject{{"page", 1}, {"total", 1}, {"total_pages", 1}}},
                                       {"meta", QJsonObject{{"suppliers", QJsonArray{}}}}})));
    auto* purchases = openList("purchases");
    ASSERT_NE(purchases, nullptr);
    EXPECT_EQ(find<CorvantaText>("purchasesCount")->text(), "1 achat");
    // The card is read from the model through its role, which checks what the row says without
    // depending on how it is painted.
    const RowCard card = purchases->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_TRUE(card.trailing.endsWith(" $")) << "a row's own currency";
    EXPECT_EQ(card.status.label, "Partiel");
    // The first request asks for the filter and form choices along with the rows.
    EXPECT_EQ(backend.requestsTo(kPurchases).first().queryValue("meta"), "1");
    shoot(purchases, "purchases_list");
    // Without a supplier an order cannot be raised, so the button answers with a message and opens
    // nothing on top of the list.
    click("purchasesCreate");
    EXPECT_EQ(snack(), "Aucun fournisseur disponible") << "the options named no supplier";
    EXPECT_EQ(top(), nullptr);

    backend.on("GET", "/api/suppliers.php", FakeResponse::json(answer(
                                                {{"suppliers", QJsonArray{QJsonObject{{"id", 3}, {"name", "Clairval SA"}, {"code", "CLV"}, {"is_active", 1},
                                                                                      {"purchases_total", 89.2}, {"purchases_count", 2}},
                                                                          QJsonObject{{"id", 4}, {"name", "Ancien Nord"}, {"is_active", 0}}}},
                                                 {"stats", QJsonObject{{"total", 2}, {"active", 1}}},
                                                 {"pagination", QJsonObject{{"page", 1}, {"total", 2}, {"total_pages", 1}}}})));
    auto* suppliers = openList("suppliers");
    ASSERT_NE(suppliers, nullptr);
    // The rows keep the order of the answer, and the inactive supplier stays in the list with a
    // status saying so.
    EXPECT_EQ(rowTitles(suppliers->view()), (QStringList{"Clairval SA", "Ancien Nord"}));
    const RowCard inactive = suppliers->view()->model()->index(1, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_EQ(inactive.status.label, "Inactif");
    shoot(suppliers, "suppliers_list");
}

TEST_F(PurchasingScreensTest, AllOfASuppliersPurchasesIsTheirSectionAndNoReload) {
    // An inactive supplier, to check which actions remain: editing does, deactivating does not.
    QJsonObject supplier{{"id", 3}, {"name", "Ancien Nord"}, {"is_active", 0}};
    backend.on("GET", "/api/suppliers.php", [&](const RecordedRequest&) {
        return FakeResponse::json(answer({{"supplier", supplier},
                                          {"purchases", QJsonArray{QJsonObject{{"number", "CF-3"}, {"purchased_at", "hier"}, {"total", 12}}}},
                                          {"purchase_stats", QJsonObject{{"count", 1}, {"total", 12}}}}));
    });
    std::optional<AppSection> went;
    std::optional<std::optional<bool>> closed;
    // The second argument is called with the section to go to, the last one with the result of
    // closing. Both are recorded, since the link has to do both.
    SupplierDetailScreen::open(nav.get(), [&](AppSection s) { went = s; }, 3, [&](std::optional<bool> r) { closed = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supplierAllPurchases") != nullptr; }, 8000));
    EXPECT_EQ(find("supplierDeactivate"), nullptr) << "an inactive supplier is not deactivated again";
    EXPECT_NE(find("supplierEdit"), nullptr);
    // The purchase date here is a word. It is shown as it came, while the amount beside it is
    // still formatted.
    EXPECT_TRUE(textsOf(find("supplierPurchase_0")).contains("hier · 12,00 €")) << "a date that is no date, as received";
    click("supplierAllPurchases");
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.has_value(); }, 8000));
    EXPECT_EQ(went, AppSection::purchases);
    // Closed, but with an empty result, unlike the true of a deactivation: nothing has changed, so
    // nothing needs loading again.
    EXPECT_EQ(*closed, std::nullopt) << "the list does not reload";
}

TEST_F(PurchasingScreensTest, AnEmptyFilteredListOffersTheResetAndAFirstOrder) {
    backend.on("GET", kPurchases, FakeResponse::json(answer({{"purchases", QJsonArray{}},
                                                             {"pagination", QJsonObject{{"page", 1}, {"total", 0}, {"total_pages", 1}}}})));
    auto* list = openList("purchases");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(find<CorvantaText>("purchasesCount")->text(), "0 achats");
    // Without a filter there is nothing to reset, so an empty list offers a first order instead.
    EXPECT_FALSE(find("purchasesEmptyReset")->isVisible());
    EXPECT_TRUE(find("purchasesEmptyCreate")->isVisible());
    FilterValues sent;
    sent.set("status", "sent");
    list->setFilterValues(sent);
    // Changing the filters starts a new load; the checks below need its answer, not the previous
    // one.
    ASSERT_TRUE(waitFirstPage(list));
    settle();
    EXPECT_EQ(backend.requestsTo(kPurchases).last().queryValue("status"), "sent");
    EXPECT_TRUE(textsOf(find("purchasesEmpty")).contains("Aucun achat pour ces critères"));
    ASSERT_TRUE(find("purchasesEmptyReset")->isVisible());
    // Counted before the click, because the reset itself triggers the request that is awaited.
    const int before = backend.countOf(kPurchases);
    click("purchasesEmptyReset");
    ASSERT_TRUE(waitRequests(kPurchases, before + 1));
    // The key must be absent from the query, not present with an empty value.
    EXPECT_FALSE(backend.requestsTo(kPurchases).last().query.hasQueryItem("status")) << "All sends no status";
}

TEST_F(PurchasingScreensTest, AWaitingDraftReceiptIsValidatedRatherThanRaisedTwice) {
    order = purchasingSentOrder("partial");
    // The same address answers two questions. With a purchase_order_id it gives the lines still to
    // receive; without one it gives a list of receipts.
    backend.on("GET", kGrn, [](const RecordedRequest& r) {
        if (!r.queryValue("purchase_order_id").isEmpty())
            return FakeResponse::json(answer({{"items", QJsonArray{QJsonObject{{"purchase_order_item_id", 11}, {"quantity_expected", 10}}}}}));
        // Both receipts are drafts, but only 44 belongs to order 7. Picking a draft without
        // comparing the order would complete 45, the receipt of another order.
        return FakeResponse::json(answer({{"items", QJsonArray{QJsonObject{{"id", 44}, {"purchase_order_id", 7}, {"status", "draft"}},
                                                               QJsonObject{{"id", 45}, {"purchase_order_id", 8}, {"status", "draft"}}}}}));
    });
    backend.on("POST", kGrn, FakeResponse::json({{"success", true}, {"message", "Réception validée"}}));
    PurchaseDetailScreen::open(nav.get(), 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("purchaseCreateGrn") != nullptr; }, 8000));
    click("purchaseCreateGrn");
    // The existing draft brings up a confirmation in place of the quantities, and confirming
    // completes it.
    ASSERT_TRUE(confirmDialog());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kGrn).isEmpty(); }, 8000));
    EXPECT_EQ(requestsWith("POST", kGrn).first().json(), (QJsonObject{{"action", "complete"}, {"id", 44}}));
    // Leaves time for a stray second request to go out before the count is taken.
    settle();
    EXPECT_EQ(requestsWith("POST", kGrn).size(), 1) << "no second receipt for the same lines";
}

TEST_F(PurchasingScreensTest, SupplierInvoicesShowTheirFiguresStatusesAndDetail) {
    // One complete invoice, one with a status the page does not know but a label it can show, and
    // one with almost nothing, to show how each gap is filled.
    const QJsonArray invoices{QJsonObject{{"id", 1}, {"invoice_number", "CLV-1"}, {"supplier_name", "Clairval SA"}, {"invoice_date", "2026-12-01"},
                                          {"due_date", "2027-01-15"}, {"status", "partial"}, {"status_label", "Partiel"}, {"total", 1500},
                                          {"paid_amount", 600}, {"due_amount", 900}},
                              QJsonObject{{"id", 2}, {"invoice_number", "X-2"}, {"status", "disputed"}, {"status_label", "Litige"}},
                              QJsonObject{{"id", 3}, {"status", "paid"}, {"invoice_date", "demain"}}};
    backend.on("GET", "/api/supplier-invoices.php", FakeResponse::json(QJsonObject{
                                                        {"success", true}, {"data", invoices}, {"currency_symbol", "€"},
                                                        {"stats", QJsonObject{{"count", 3}, {"total", 1500}, {"paid", 600}, {"due", 900}}}}));
    SupplierInvoicesScreen::open(nav.get());
    auto* list = find<ListScreenBase>("supplierInvoicesScreen");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitFirstPage(list));
    settle();
    // Reads a row's card from the model, so subtitles and tones are compared as data and not as
    // pixels.
    const auto card = [&](int row) { return list->view()->model()->index(row, 0).data(RecordListModelBase::CardRole).value<RowCard>(); };
    EXPECT_EQ(card(0).subtitle, "Clairval SA · 01/12/2026");
    // A partly paid invoice takes the info tone, from its status key.
    EXPECT_EQ(card(0).status.tone, Tone::info);
    EXPECT_EQ(card(1).status.tone, Tone::accent) << "an unknown status keeps its label, in indigo";
    EXPECT_TRUE(card(2).status.isEmpty()) << "no label, no badge";
    EXPECT_EQ(card(2).title, "—");
    // The parts are replaced one by one: the missing supplier by a dash, the unreadable date by
    // its own text.
    EXPECT_EQ(card(2).subtitle, "— · demain");
    shoot(find("supplierInvoicesPage"), "supplier_invoices");
    clickRow(list->view(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("supplierInvoiceDetail") != nullptr; }, 8000));
    // The detail's values are numbered by position. The amount due is 1500 less the 600 paid, and
    // the value after it was not in the record.
    EXPECT_EQ(find<CorvantaText>("supplierInvoiceDetailValue_7")->text(), "900,00 €");
    EXPECT_EQ(find<CorvantaText>("supplierInvoiceDetailValue_8")->text(), "—");

    // The status chip sends its key; "All" sends none.
    click("supplierInvoiceDetailClose");
    FilterValues paid;
    paid.set("status", "paid");
    // Applied to the list behind the detail, once the detail has been closed.
    list->setFilterValues(paid);
    ASSERT_TRUE(waitFirstPage(list));
    EXPECT_EQ(backend.requestsTo("/api/supplier-invoices.php").last().queryValue("status"), "paid");
}

TEST_F(PurchasingScreensTest, TheFiltersSheetAppliesWhatIsChosenAndTypedTrimmedOrResetsEverything) {
    PurchasesMeta meta = purchasingMeta();
    meta.suppliers << QJsonObject{{"id", "12.0"}, {"name", "Point décimal"}};
    // The first employee has only an e-mail address, which then serves as the name. With no name
    // and no address at all the result is empty, as checked below.
    meta.employees = {QJsonObject{{"id", 3}, {"email", "sans.nom@x.test"}}, QJsonObject{{"id", 4}, {"first_name", " Inès "}, {"last_name", "Moreau"}}};
    EXPECT_EQ(PurchasesFiltersSheet::employeeName(meta.employees[0]), "sans.nom@x.test");
    EXPECT_EQ(PurchasesFiltersSheet::employeeName(QJsonObject{{"id", 5}}), "");
    // The sheet starts from these filters: a search text it has no field for, and a status missing
    // from its options.
    PurchasesFilters start;
    start.q = "riz";
    start.status = "no-such-status";
    // Three outcomes: unset while the sheet is open, set but empty when it is dismissed, and set
    // with filters when it is applied or reset.
    std::optional<std::optional<PurchasesFilters>> result;
    const auto open = [&] {
        // Cleared on each opening, otherwise the outcome of the previous round would pass for the
        // new one.
        result.reset();
        PurchasesFiltersSheet::open(nav.get(), start, meta, [&](std::optional<PurchasesFilters> f) { result = f; });
        settle();
    };
    open();
    ASSERT_NE(find("purchasesFiltersSheet"), nullptr);
    // The fields share the inner name selectFieldBox, so the box is looked up inside its own field
    // and not on the whole page.
    QTest::mouseClick(find("purchasesFiltersSupplier")->findChild<QWidget*>("selectFieldBox"), Qt::LeftButton);
    ASSERT_TRUE(pick("Clairval SA"));
    QTest::mouseClick(find("purchasesFiltersEmployee")->findChild<QWidget*>("selectFieldBox"), Qt::LeftButton);
    ASSERT_TRUE(pick("sans.nom@x.test"));
    // Spaces around a value are dropped. The second date is not in ISO form and is passed on as
    // typed, not corrected or refused.
    for (const auto& [name, text] : {std::pair<const char*, const char*>{"purchasesFiltersFrom", " 2026-12-01 "}, {"purchasesFiltersTo", "07/12/2026"},
                                     {"purchasesFiltersMin", " 10 "}, {"purchasesFiltersMax", "250"}})
        QTest::keyClicks(find<QLineEdit>(name), text);
    saveScreenshot(nav.get(), "purchases_filters_1280x720");
    click("purchasesFiltersApply");
    // Both levels are checked before the double dereference below.
    ASSERT_TRUE(result.has_value() && result->has_value());
    const PurchasesFilters applied = **result;
    EXPECT_EQ(applied.q, "riz"); // the search stays as it came
    EXPECT_EQ(applied.status, ""); // an unknown status starts on "All"
    EXPECT_EQ(applied.supplierId, 5);
    EXPECT_EQ(applied.employeeId, 3);
    EXPECT_EQ(applied.dateFrom, "2026-12-01");
    EXPECT_EQ(applied.dateTo, "07/12/2026"); // left to the backend
    EXPECT_EQ(applied.minTotal, "10");
    EXPECT_EQ(applied.maxTotal, "250");

    open();
    // Reset closes the sheet at once with default filters. The search text goes too: the result
    // equals a fresh PurchasesFilters, although the sheet was opened with "riz".
    click("purchasesFiltersReset");
    ASSERT_TRUE(result.has_value() && result->has_value());
    EXPECT_EQ(**result, PurchasesFilters{});
    // Dismissed: nothing comes back.
    open();
    click("purchasesFiltersClose");
    ASSERT_TRUE(result.has_value());
    // An empty result, not default filters: the caller can leave the current filters as they are.
    EXPECT_FALSE(result->has_value());
}

TEST_F(PurchasingScreensTest, SupplierCardsShowTheirInitialsAndTheFiltersSheetSpeaksTheListsWords) {
    // Set before the list opens, so its cards and the sheet are built in Turkish from the start.
    LocaleController::instance().setFromApiCode(QStringLiteral("tr_TR"), false);
    backend.on("GET", "/api/suppliers.php", FakeResponse::json(answer(
                                                {{"suppliers", QJsonArray{QJsonObject{{"id", 3}, {"name", "Clairval SA"}, {"purchases_count", 2}},
                                                                          QJsonObject{{"id", 4}, {"name", "   "}},
                                                                          QJsonObject{{"id", 5}, {"name", "bois  du nord"}, {"purchases_count", 1}}}},
                                                 {"pagination", QJsonObject{{"page", 1}, {"total", 3}, {"total_pages", 1}}}})));
    auto* list = openList("suppliers");
    ASSERT_NE(list, nullptr);
    const auto card = [&](int row) { return list->view()->model()->index(row, 0).data(RecordListModelBase::CardRole).value<RowCard>(); };
    // The blank name falls back to "?", and the double space in the third is not taken for a word,
    // so the letters come from the first two words.
    const QList<std::pair<int, QString>> initials{{0, "CS"}, {1, "?"}, {2, "BD"}};
    for (const auto& [row, expected] : initials) EXPECT_EQ(card(row).initials, expected) << card(row).title.toStdString();
    // The Turkish count reads the same for one purchase as for several.
    EXPECT_EQ(card(0).trailingNote, "2 satın alma işlemleri");
    EXPECT_EQ(card(2).trailingNote, "1 satın alma işlemleri");

    click("suppliersFilters");
    ASSERT_NE(find("suppliersFiltersSheet"), nullptr);
    // Each of the three fields starts on its "all" choice and must name it with the same Turkish
    // word.
    for (const char* field : {"suppliersFilter_status", "suppliersFilter_has_email", "suppliersFilter_has_phone"})
        EXPECT_EQ(find<CorvantaSelectFieldBase>(field)->shownText(), "Hepsi") << field;
    saveScreenshot(nav.get(), "suppliers_filters_tr_1280x720");
    auto* reset = find("suppliersFiltersReset");
    auto* apply = find("suppliersFiltersApply");
    // A few pixels are allowed, as the widths are whole numbers and the row may not divide evenly.
    EXPECT_NEAR(apply->width(), 2 * reset->width(), 3) << "Apply twice the width of Reset";
}

// One a line, a supplier's card reads the code (else the phone) beside the
// e-mail, then the contact the record names; the total, the purchase count
// and the status stand at its end. In the grid the name sits beside the
// initials, the total at the foot with the phone and the status under it,
// the cells shaped 1.55 wide to 1 high from 1280 px, 1.35 below.
TEST_F(PurchasingScreensTest, SupplierCardsReadTheirLinesAsTheLayoutGivesThem) {
    // The first supplier has the usual keys. The second uses the alternative ones, total_purchases
    // and purchase_count, with numbers as text and an empty contact_name. The third has neither
    // code, phone nor contact.
    backend.on("GET", "/api/suppliers.php",
               FakeResponse::json(answer(
                   {{"suppliers",
                     QJsonArray{QJsonObject{{"id", 3}, {"name", "Clairval SA"}, {"code", "CLV"}, {"email", "ventes@clairval.test"},
                                            {"phone", "01 23 45 67 89"}, {"contact_name", "Marie Dupont"}, {"purchases_total", 89.2},
                                            {"purchases_count", 2}, {"is_active", 1}},
                                QJsonObject{{"id", 4}, {"name", "Ancien Nord"}, {"phone", ""}, {"contact_name", ""}, {"contact_person", "Paul Morel"},
                                            {"total_purchases", "12,5"}, {"purchase_count", "1"}, {"is_active", 0}},
                                QJsonObject{{"id", 5}, {"name", "Sans Contact"}, {"email", "info@sans.test"}, {"purchases_count", 0}}}},
                    {"stats", QJsonObject{{"total", 3}, {"active", 2}}},
                    {"pagination", QJsonObject{{"page", 1}, {"total", 3}, {"total_pages", 1}}}})));
    auto* list = openList("suppliers");
    ASSERT_NE(list, nullptr);
    const auto card = [&](int row) { return list->view()->model()->index(row, 0).data(RecordListModelBase::CardRole).value<RowCard>(); };
    struct Expected {
        QString subtitle, note, phone;
    };
    // An empty phone counts as missing, and so does an empty contact_name, which lets
    // contact_person through. With no code or phone the e-mail moves to the front. No contact
    // means no second line, and no purchases means no note.
    const QList<Expected> expected{{"CLV • ventes@clairval.test\nMarie Dupont", "2 achats", "01 23 45 67 89"},
                                   {"— • —\nPaul Morel", "1 achat", "—"},
                                   {"info@sans.test • —", "", "—"}};
    for (int row = 0; row < expected.size(); ++row) {
        // Adds the row to any failure message, since the same checks run for each row.
        SCOPED_TRACE(row);
        const RowCard c = card(row);
        EXPECT_EQ(c.subtitle, expected[row].subtitle);
        EXPECT_EQ(c.trailingNote, expected[row].note) << "the count under the total, never in the subtitle";
        EXPECT_TRUE(c.tile.on);
        // The grid's tile carries the phone as its note, with a dash when there is none,
        // separately from the subtitle used one a line.
        EXPECT_EQ(c.tile.note, expected[row].phone);
    }
    // Only the start is compared, which leaves the currency out. The second total came as the text
    // "12,5" and must still be read as 12.5.
    EXPECT_TRUE(card(0).trailing.startsWith("89,20")) << card(0).trailing.toStdString();
    EXPECT_TRUE(card(1).trailing.startsWith("12,50")) << card(1).trailing.toStdString();

    struct Layout {
        QSize window;
        int columns;
        double aspect;
    };
    // One window for each layout. The single column has no shape to keep; its aspect of 0 is a
    // filler that the check below skips.
    for (const Layout& l : {Layout{{1280, 720}, 3, 1.55}, Layout{{1000, 700}, 2, 1.35}, Layout{{800, 600}, 1, 0}}) {
        SCOPED_TRACE(l.window.width());
        nav->resize(l.window);
        settle();
        // ASSERT, because the shape measured below means nothing if the number of columns is
        // wrong.
        ASSERT_EQ(list->view()->columns(), l.columns);
        // The same card data serves both layouts; the delegate draws it as a tile only when there
        // is more than one column.
        EXPECT_EQ(list->view()->cardDelegate()->drawsTile(card(0)), l.columns > 1);
        if (l.columns > 1) {
            const QRect cell = list->view()->visualRect(list->view()->model()->index(0, 0));
            // The small margin covers the rounding of cell sizes to whole pixels.
            EXPECT_NEAR(double(cell.width()) / cell.height(), l.aspect, 0.02) << cell.width() << "x" << cell.height();
        }
        if (l.window.width() != 1000) saveScreenshot(nav.get(), QStringLiteral("suppliers_cards_%1x%2").arg(l.window.width()).arg(l.window.height()));
    }
    // The page's chrome: the hero's overline and "New" floating over the cards.
    EXPECT_EQ(textsOf(find("suppliersHero")).split(u'|').value(0), "CORVANTA");
    EXPECT_NE(find("suppliersFab"), nullptr);
    // Creating is offered by the floating button alone; a second button in the page would
    // duplicate it.
    EXPECT_EQ(find("suppliersCreate"), nullptr);
    // The language changes while the list is open. The cards must follow without a new request
    // being asked for here, and English tells one purchase from two.
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    settle();
    EXPECT_EQ(card(0).trailingNote, "2 purchases");
    EXPECT_EQ(card(1).trailingNote, "1 purchase");
}

// Both lists' figures: a grid from a 640 px page, tiles as tall as the list
// asks; narrower, one sideways strip of fixed tiles 8 px apart.
TEST_F(PurchasingScreensTest, TheFiguresStandInAGridOnAWidePageAndInAStripOnANarrowOne) {
    // Only one figure is supplied; the number of tiles checked below does not depend on the others
    // being present.
    backend.on("GET", "/api/suppliers.php", FakeResponse::json(answer({{"suppliers", QJsonArray{}}, {"stats", QJsonObject{{"total", 2}}}})));
    struct Case {
        const char* list;
        int height, stripTile;
    };
    // The tile height differs from one list to the other, the strip's tile width does not.
    for (const Case& c : {Case{"purchases", 108, 168}, Case{"suppliers", 72, 168}}) {
        SCOPED_TRACE(c.list);
        // Back to the wide size first, since the previous list left the window at 600.
        nav->resize(1280, 720);
        ASSERT_NE(openList(c.list), nullptr);
        // One width on each side of the 640 px limit, tried on the same open list so that the
        // switch itself is tested.
        for (const int width : {1280, 600}) {
            SCOPED_TRACE(width);
            nav->resize(width, 720);
            settle();
            const bool wide = width >= 640;
            QWidget* grid = find<QWidget>(QString::fromLatin1(c.list) + "KpiGrid");
            QWidget* strip = find<QWidget>(QString::fromLatin1(c.list) + "Kpis");
            // Both containers exist at either width; the page only changes which of the two is
            // visible.
            ASSERT_TRUE(grid && strip);
            EXPECT_EQ(grid->isVisible(), wide);
            EXPECT_EQ(strip->isVisible(), !wide);
            // Direct children of the visible container only, so that each tile is counted where it
            // is laid out.
            const QList<QWidget*> tiles = (wide ? grid : strip)->findChildren<QWidget*>("listKpi", Qt::FindDirectChildrenOnly);
            ASSERT_EQ(tiles.size(), 4);
            for (QWidget* t : tiles) {
                EXPECT_EQ(t->height(), c.height);
                EXPECT_EQ(t->y(), tiles[0]->y()) << "four tiles on one line";
                // The strip's tiles have a fixed width. The grid shares out the page's width, so
                // its tiles may differ by the odd pixel left over.
                if (!wide) EXPECT_EQ(t->width(), c.stripTile);
                else EXPECT_NEAR(t->width(), tiles[0]->width(), 1) << "tiles of equal width";
            }
            saveScreenshot(nav.get(), QStringLiteral("%1_figures_%2").arg(QString::fromLatin1(c.list)).arg(width));
        }
        // Closes this list before the next one opens, so that lookups by name do not run over two
        // pages.
        nav->pop();
        settle();
    }
}
