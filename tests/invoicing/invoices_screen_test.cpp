// The invoices page, its form, detail and payment sheet against the fake
// backend: what goes over the wire, what the user sees, and the reloads.
#include "invoicing/invoicing_fixture.h"

#include "app/pages/invoicing/invoice_detail_screen.h"
#include "app/pages/invoicing/invoice_form_sheet.h"
#include "app/widgets/corvanta_select_field.h"
#include "app/widgets/corvanta_box.h"
#include "support/screenshot.h"
#include "ui_kit/guarantee_support.h"
#include "support/language_texts.h"

#include <QDate>
#include <QToolButton>

namespace {

// Gives the tests one configurable GET route and helpers for the overlay on top. The route reads
// detail and saleList when a request arrives, so a test can assign them after serveList, even
// between two requests, and the next answer changes with them.
class InvoicesScreenTest : public InvoicingFixture {
protected:
    // Lists, details and customer searches share one path and are told apart by their query: id is
    // tested first, then customer_search, and whatever is left gets the list. Both arguments are
    // captured by value, so the documents stay fixed once the route is set.
    void serveList(const QJsonArray& documents, const QJsonArray& sales = {}) {
        backend.on("GET", kInvoicesPath, [this, documents, sales](const RecordedRequest& r) {
            if (r.query.hasQueryItem("id")) return FakeResponse::json(detail);
            if (r.query.hasQueryItem("customer_search")) return FakeResponse::json(customerSearchAnswer());
            const bool withMeta = r.queryValue("meta") == "1";
            // The options go out when the request asked for them with meta=1; otherwise the answer
            // is built without any. A non-empty saleList takes precedence over the sales argument,
            // so emptying saleList falls back to that argument, which is empty by default.
            return FakeResponse::json(listAnswer(documents, withMeta ? std::optional<QJsonObject>(meta(saleList.isEmpty() ? sales : saleList))
                                                                     : std::nullopt));
        });
    }
    // Null when no overlay is on top or when the top one holds no form, so tests assert on it
    // before using it.
    InvoiceFormSheet* sheet() const { return top() ? top()->findChild<InvoiceFormSheet*>() : nullptr; }
    // Opens a select field with a real click on its box and takes the option at the given index.
    // An ASSERT here ends this helper alone: the test is marked as failed but its body carries on
    // after the call.
    void choose(const QString& field, int option) {
        auto* f = find<CorvantaSelectFieldBase>(field);
        ASSERT_NE(f, nullptr) << field.toStdString();
        QTest::mouseClick(f->box(), Qt::LeftButton, {}, f->box()->rect().center());
        settle();
        // A searched picker lists its options once the search has answered.
        const QString name = QStringLiteral("selectOption%1").arg(option);
        ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>(name) != nullptr; }, 4000)) << name.toStdString();
        click(name);
    }
    // What the route answers to a request with an id, whatever that id is. Tests that need another
    // status, balance or payment assign it before opening the detail.
    QJsonObject detail = detailAnswer(document(7, "FAC-2026-0007", "invoice", "sent", 100));
    // Sales offered for invoicing in the next answer that carries the options.
    QJsonArray saleList;
};

} // namespace

// Follows three loads of the same page: the first with the options, the second narrowed by the
// quote chip and the pending search, the third with the type filter lifted again.
TEST_F(InvoicesScreenTest, FirstLoadAsksForTheOptionsOnceAndTheQuoteChipForQuotes) {
    serveList({document(1, "FAC-1"), document(2, "DEV-1", "quote", "draft")});
    auto* list = openInvoices();
    ASSERT_EQ(listRequests().size(), 1);
    EXPECT_EQ(listRequests()[0].queryValue("meta"), "1");
    EXPECT_EQ(listRequests()[0].queryValue("per_page"), "20");
    EXPECT_EQ(rowTitles(list->view()), (QStringList{"FAC-1", "DEV-1"}));
    const RowCard owed = list->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_EQ(owed.borderTone, Tone::danger) << "an unpaid document stands out";
    EXPECT_EQ(owed.trailing, "120,00 €");
    EXPECT_EQ(owed.status.label, "Envoyé");
    // A search typed but not submitted goes with the next load, whatever starts it.
    find<QLineEdit>("invoicesSearch")->setText("  DEV ");
    click("invoicesType_quote");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() == 2; }, 4000));
    const RecordedRequest quote = listRequests().last();
    EXPECT_EQ(quote.queryValue("type"), "quote");
    // The field holds "  DEV " and the wire carries "DEV": the spaces around the text are dropped
    // before sending.
    EXPECT_EQ(quote.queryValue("q"), "DEV");
    EXPECT_FALSE(quote.query.hasQueryItem("meta")) << "the options are asked once";
    EXPECT_TRUE(find<QPushButton>("invoicesType_quote")->isChecked());
    click("invoicesType_all");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() == 3; }, 4000));
    // The "all" chip leaves the type parameter out altogether instead of sending an empty one.
    EXPECT_FALSE(listRequests().last().query.hasQueryItem("type"));
}

TEST_F(InvoicesScreenTest, GeneratingSendsTheSalesInTheOrderTickedAndAsksTheOptionsAgain) {
    // The ids are deliberately out of numeric order: ticking 5, 2, 9 must send [5, 2, 9], where a
    // set sorted by id would send [2, 5, 9]. VTE-3 is never ticked and is the one left at the end.
    saleList = {sale(5, "VTE-5", 10), sale(2, "VTE-2", 20), sale(9, "VTE-9", 30), sale(3, "VTE-3", 40)};
    serveList({document(1, "FAC-1")});
    // The delayed answer keeps the request pending, so the second click and the disabled check
    // below fall while it is still running.
    backend.on("POST", kInvoicesFromSalesPath, FakeResponse::json({{"success", true}, {"data", QJsonObject{{"count", 3}}}}).after(300));
    openInvoices();
    ASSERT_TRUE(find<QWidget>("invoicesSales")->isVisible());
    EXPECT_EQ(find<CorvantaText>("invoicesSalesCount")->text(), "4 ventes disponibles");
    tap("invoicesSalesHeader");
    auto* generate = find<CorvantaButton>("invoicesGenerate");
    EXPECT_FALSE(generate->isEnabled()) << "nothing selected";
    EXPECT_EQ(generate->text(), "Générer (0)");
    for (const char* id : {"5", "2", "9"}) tap(QStringLiteral("invoicesSale_") + id);
    generate = find<CorvantaButton>("invoicesGenerate");
    EXPECT_EQ(generate->text(), "Générer (3)");
    generate->click();
    // This second click must send nothing: a single POST is counted once the answer is in.
    generate->click();
    EXPECT_FALSE(generate->isEnabled()) << "disabled while its request runs";
    // The invoiced sales leave the section once the options are asked again.
    saleList = {sale(3, "VTE-3", 40)};
    // saleList was replaced while the POST was still pending, so the reload that follows the
    // success reads the shortened list. That gives the count of 1 checked below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Facture(s) générée(s)"; }, 6000));
    const auto posts = requestsWith("POST", kInvoicesFromSalesPath);
    ASSERT_EQ(posts.size(), 1);
    // Compares the whole body, so an extra field would fail as surely as a wrong order.
    EXPECT_EQ(posts[0].json(), (QJsonObject{{"sale_ids", QJsonArray{5, 2, 9}}}));
    EXPECT_EQ(listRequests().last().queryValue("meta"), "1");
    EXPECT_EQ(find<CorvantaText>("invoicesSalesCount")->text(), "1 vente disponible");
    EXPECT_EQ(find<CorvantaButton>("invoicesGenerate")->text(), "Générer (0)");
}

// With many sales on offer the rows keep their height on a short page: they
// scroll in the section, the documents keep their room, and a click ticks one.
TEST_F(InvoicesScreenTest, ManySalesOnOfferShowWholeRowsThatAClickTicks) {
    // Twelve sales exceed the eight rows the section shows, which puts the height limit and the
    // cut-off under test together.
    for (int i = 1; i <= 12; ++i) saleList.append(sale(i, QStringLiteral("VTE-%1").arg(i), 10.0 * i));
    QJsonArray docs;
    for (int i = 1; i <= 6; ++i) docs.append(document(i, QStringLiteral("FAC-%1").arg(i)));
    serveList(docs);
    // Each size opens a fresh page and pops it at the end, so no open section or ticked sale from
    // the first pass counts in the second: both expect "Générer (1)" after one click.
    for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
        nav->resize(size);
        auto* list = openInvoices();
        auto* header = list->findChild<CorvantaTapBox*>("invoicesSalesHeader");
        // A mouse click at the centre of the header, not a direct call, so the widget has to be
        // reachable where it is drawn. The same goes for the row clicked further down.
        QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
        settle();
        auto* first = list->findChild<CorvantaTapBox*>("invoicesSale_1");
        ASSERT_NE(first, nullptr);
        for (int i = 1; i <= 8; ++i) {
            auto* row = list->findChild<CorvantaTapBox*>(QStringLiteral("invoicesSale_%1").arg(i));
            ASSERT_NE(row, nullptr) << i;
            // A layout short of room may shrink a row below its size hint, which would cut its
            // text. Comparing with the row's own hint avoids fixing a pixel height that depends on
            // the font.
            EXPECT_GE(row->height(), row->sizeHint().height()) << size.width() << ": row " << i << " squeezed";
        }
        EXPECT_EQ(list->findChild<CorvantaTapBox*>("invoicesSale_9"), nullptr) << "the first eight only";
        EXPECT_GT(list->view()->height(), 120) << size.width() << ": the documents keep their room";
        QTest::mouseClick(first, Qt::LeftButton, {}, first->rect().center());
        settle();
        auto* generate = list->findChild<CorvantaButton*>("invoicesGenerate");
        EXPECT_EQ(generate->text(), "Générer (1)");
        EXPECT_TRUE(generate->isEnabled());
        saveScreenshot(nav.get(), QStringLiteral("invoices_sales_open_%1").arg(size.width()));
        nav->pop();
        settle();
    }
}

TEST_F(InvoicesScreenTest, TheOpenSalesSectionDrawsNoBlockOverAnotherNorCutsAText) {
    serveList({document(1, "FAC-1"), document(2, "FAC-2")});
    // Two sales fit within the eight visible rows and twelve go past them, so the section is
    // measured both in its short form and in its full one, at a wide and a narrow size.
    for (int sales : {2, 12}) {
        // Emptied before it is filled again; otherwise the second pass would append its twelve
        // sales to the two of the first and repeat the ids 1 and 2.
        saleList = {};
        for (int i = 1; i <= sales; ++i) saleList.append(sale(i, QStringLiteral("VTE-%1").arg(i), 10.0 * i));
        for (const QSize size : {QSize(1280, 720), QSize(800, 600)}) {
            SCOPED_TRACE(QStringLiteral("%1 sales at %2").arg(sales).arg(size.width()).toStdString());
            nav->resize(size);
            auto* list = openInvoices();
            auto* header = list->findChild<CorvantaTapBox*>("invoicesSalesHeader");
            QTest::mouseClick(header, Qt::LeftButton, {}, header->rect().center());
            settle();
            auto* second = list->findChild<CorvantaTapBox*>("invoicesSale_2");
            ASSERT_NE(second, nullptr);
            QTest::mouseClick(second, Qt::LeftButton, {}, second->rect().center());
            settle();
            saveScreenshot(nav.get(), QStringLiteral("invoices_sales_%1_%2x%3").arg(sales).arg(size.width()).arg(size.height()));
            // Each fault found is one string, so an empty list means a sound layout. The joined
            // text is printed on failure to name every fault at once.
            EXPECT_EQ(layoutFaults(list), QStringList()) << layoutFaults(list).join("\n").toStdString();
            nav->pop();
            settle();
        }
    }
}

// On a refusal the user can try again without ticking anew: the button still counts one sale, the
// server's own message is shown as it came, and the list is not asked again.
TEST_F(InvoicesScreenTest, AFailedGenerationKeepsTheSelectionAndSaysWhy) {
    saleList = {sale(5, "VTE-5", 10)};
    serveList({});
    backend.on("POST", kInvoicesFromSalesPath, FakeResponse::json({{"success", false}, {"error", "Vente déjà facturée : VTE-5"}}, 409));
    openInvoices();
    tap("invoicesSalesHeader");
    tap("invoicesSale_5");
    click("invoicesGenerate");
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Vente déjà facturée : VTE-5"; }, 6000));
    EXPECT_EQ(find<CorvantaButton>("invoicesGenerate")->text(), "Générer (1)");
    EXPECT_EQ(listRequests().size(), 1);
}

// The sales are served all the same, so what hides the section is the missing right and not an
// empty offer. The create button is not built at all, whereas the sales section exists but stays
// hidden; the two checks differ for that reason.
TEST_F(InvoicesScreenTest, WithoutTheManageRightThereIsNoCreationNorGeneration) {
    // Set before the page opens, since the page is expected to lack the create button from the
    // start.
    grant(false);
    saleList = {sale(5, "VTE-5", 10)};
    serveList({document(1, "FAC-1")});
    auto* list = openInvoices();
    EXPECT_EQ(list->findChild<QWidget*>("invoicesCreate"), nullptr);
    EXPECT_FALSE(find<QWidget>("invoicesSales")->isVisible());
    EXPECT_EQ(list->rowCount(), 1);
}

// Submits the form untouched, so the body shows the defaults a new document starts from.
TEST_F(InvoicesScreenTest, CreatingSendsTheDocumentAndReloadsTheList) {
    serveList({document(1, "FAC-1")});
    backend.on("POST", kInvoicesPath, FakeResponse::json({{"success", true}, {"data", QJsonObject{{"id", 40}}}}));
    openInvoices();
    click("invoicesCreate");
    ASSERT_NE(sheet(), nullptr);
    saveScreenshot(top(), "invoice_form_1280");
    click("invoiceFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kInvoicesPath).size() == 1; }, 4000));
    const QJsonObject body = requestsWith("POST", kInvoicesPath)[0].json();
    EXPECT_EQ(body.value("action"), "create");
    // A creation carries neither a number nor an id; the answer above is what brings the id, 40.
    EXPECT_FALSE(body.contains("invoice_number"));
    EXPECT_FALSE(body.contains("id"));
    // No customer chosen goes as 0 and an unset date as an empty string: the keys stay in the body
    // instead of being left out.
    EXPECT_EQ(body.value("customer_id"), 0);
    EXPECT_EQ(body.value("issue_date"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(body.value("due_date"), "");
    EXPECT_EQ(body.value("next_invoice_date"), "");
    EXPECT_EQ(body.value("type"), "invoice");
    EXPECT_EQ(body.value("currency_id"), 1);
    EXPECT_EQ(body.value("template_id"), 3);
    // The totals must travel as JSON numbers. The form holds them as text, and a text value sent
    // as it stands would fail isDouble.
    for (const char* k : {"subtotal", "discount_total", "tax_total", "total"}) EXPECT_TRUE(body.value(k).isDouble()) << k;
    EXPECT_EQ(body.value("items"), QJsonArray{});
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() == 2; }, 4000)) << "the list reloads after a save";
    EXPECT_EQ(top(), nullptr);
}

// Walks one form through its refusals and its recalculation in sequence. Each step relies on the
// sheet staying open after a refused submit, so the order of the steps matters.
TEST_F(InvoicesScreenTest, TheFormRefusesAnUnreadableTotalAndSavesTheLinesWithTheDiscount) {
    serveList({});
    backend.on("POST", kInvoicesPath, FakeResponse::json(ok()));
    openInvoices();
    click("invoicesCreate");
    type("invoiceForm_total", "douze");
    click("invoiceFormSubmit");
    // An unreadable amount stops the submit in the form itself: the error is shown and no request
    // leaves.
    EXPECT_EQ(sheet()->errorText(), "Total invalide");
    EXPECT_TRUE(requestsWith("POST", kInvoicesPath).isEmpty());
    // A product chip adds a line at the product's price and rate.
    click("invoiceFormProduct_0");
    ASSERT_EQ(sheet()->lineCount(), 1);
    // One unit at 4.50 gives the subtotal, and the 0.90 of tax is 20 % of it, so the chip brings
    // both the price and the rate into the line.
    EXPECT_EQ(find<QLineEdit>("invoiceForm_subtotal")->text(), "4.50");
    EXPECT_EQ(find<QLineEdit>("invoiceForm_tax_total")->text(), "0.90");
    // The last line removed, nothing is left to sum.
    auto* line = find<QWidget>("invoiceFormLine_0");
    QTest::mouseClick(line->findChild<QToolButton*>("_remove"), Qt::LeftButton);
    settle();
    // Removing the last line must bring the totals back to zero; if the sum were skipped for an
    // empty list, the fields would keep 4.50 and 0.90.
    EXPECT_EQ(find<QLineEdit>("invoiceForm_subtotal")->text(), "0.00");
    EXPECT_EQ(find<QLineEdit>("invoiceForm_tax_total")->text(), "0.00");
    EXPECT_EQ(find<QLineEdit>("invoiceForm_total")->text(), "0.00");
    click("invoiceFormAddLine");
    // The earlier pointer belonged to the removed line, so the new one is looked up again. It
    // takes index 0 because no other line remains.
    line = find<QWidget>("invoiceFormLine_0");
    auto* price = line->findChild<QLineEdit*>("_unitPrice");
    // Selecting everything first makes the typed digits replace the field's default instead of
    // being added to it.
    price->selectAll();
    QTest::keyClicks(price, "100");
    auto* rate = line->findChild<QLineEdit*>("_taxRate");
    rate->selectAll();
    QTest::keyClicks(rate, "120");
    click("invoiceFormSubmit");
    // The rate of 120 is above the upper bound of 100. The sheet stays open with its line, so the
    // same field can be corrected and submitted again.
    EXPECT_EQ(sheet()->errorText(), "TVA % entre 0 et 100");
    rate->selectAll();
    QTest::keyClicks(rate, "20");
    // A discount typed after the last line edit is in the total that is saved.
    type("invoiceForm_discount_total", "10");
    click("invoiceFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kInvoicesPath).size() == 1; }, 4000));
    const QJsonObject body = requestsWith("POST", kInvoicesPath)[0].json();
    EXPECT_EQ(body.value("subtotal").toDouble(), 100.0);
    EXPECT_EQ(body.value("discount_total").toDouble(), 10.0);
    // The discount comes off before the tax: 100 - 10 = 90, 20 % of 90 is 18, and 90 + 18 = 108.
    // Taxing the full 100 would give 20 and a total of 110.
    EXPECT_EQ(body.value("tax_total").toDouble(), 18.0);
    EXPECT_EQ(body.value("total").toDouble(), 108.0);
    // The line's own tax reflects the document's discount too, 18 and not 20, so the lines add up
    // to the tax total.
    EXPECT_EQ(body.value("items").toArray().first().toObject().value("tax_amount").toDouble(), 18.0);
}

TEST_F(InvoicesScreenTest, TheTemplateFollowsTheTypeOfANewDocument) {
    QJsonObject m = meta();
    // Two invoice templates, the default one listed second, so taking the first match would give 2
    // instead of 3. The flag comes once as a number and once as the text "1", and both must count
    // as true.
    m.insert("templates", QJsonArray{QJsonObject{{"id", 1}, {"name", "A"}, {"type", "quote"}, {"is_default", 1}},
                                     QJsonObject{{"id", 2}, {"name", "B"}, {"type", "invoice"}},
                                     QJsonObject{{"id", 3}, {"name", "C"}, {"type", "invoice"}, {"is_default", "1"}}});
    // From here on this local hides the fixture's meta() function, which is why the raw options
    // were fetched into m beforehand.
    InvoicesMeta meta = InvoicesMeta::fromJson(m);
    InvoiceFormSheet::open(nav.get(), meta, std::nullopt, {}, [](std::optional<bool>) {});
    settle();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->templateId(), 3);
    sheet()->setType("quote");
    EXPECT_EQ(sheet()->templateId(), 1);
    sheet()->setType("delivery_note");
    // No template has the type delivery_note, so the choice is cleared instead of keeping the
    // quote's template, and the field shows its fallback text.
    EXPECT_EQ(sheet()->templateId(), std::nullopt);
    EXPECT_EQ(find<CorvantaSelectField<qint64>>("invoiceForm_template_id")->shownText(), "Par défaut entreprise");
}

// Opens a stored document with no options loaded. Ids the form cannot show must survive the round
// trip, or a simple save would detach the document from its shop, sale or template.
TEST_F(InvoicesScreenTest, EditingWithoutOptionsSendsTheStoredIdsBack) {
    // The values mix the shapes the form must accept: a whole number, a text amount with a decimal
    // comma, a status that is not among the options and a date with a time.
    const QJsonObject stored{{"id", 9},          {"type", "quote"},      {"status", "archived"}, {"customer_id", 4}, {"shop_id", 2},
                             {"sale_id", 8},     {"currency_id", 3},     {"template_id", 6},     {"subtotal", 120}, {"total", "99,5"},
                             {"issue_date", "2026-02-03 10:00:00"}};
    backend.on("POST", kInvoicesPath, FakeResponse::json(ok()));
    InvoiceFormSheet::open(nav.get(), InvoicesMeta{}, stored, {QJsonObject{{"description", "Café"}, {"quantity", 2}, {"unit_price", 12.5}}},
                           [](std::optional<bool>) {});
    settle();
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(find<QWidget>("invoiceForm_shop_id"), nullptr);
    EXPECT_EQ(find<QWidget>("invoiceForm_template_id"), nullptr);
    // Until something is recalculated the form shows the stored amounts: 120 reads "120.0" and
    // "99,5" reads "99.5", although the single line is worth 25.
    EXPECT_EQ(find<QLineEdit>("invoiceForm_subtotal")->text(), "120.0");
    EXPECT_EQ(find<QLineEdit>("invoiceForm_total")->text(), "99.5");
    // Read before submitting, so this is the body as opened. It keeps the status and the ids, and
    // cuts the issue date down to its day.
    const QJsonObject body = sheet()->payload();
    EXPECT_EQ(body.value("status"), "archived") << "a stored status outside the options is kept";
    EXPECT_EQ(body.value("issue_date"), "2026-02-03");
    for (const auto& [k, v] : {std::pair{"customer_id", 4}, {"shop_id", 2}, {"sale_id", 8}, {"currency_id", 3}, {"template_id", 6}})
        EXPECT_EQ(body.value(k), v) << k;
    click("invoiceFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kInvoicesPath).size() == 1; }, 4000));
    const QJsonObject sent = requestsWith("POST", kInvoicesPath)[0].json();
    EXPECT_EQ(sent.value("action"), "update");
    EXPECT_EQ(sent.value("id"), 9);
    // Submitting sums the lines again: 2 × 12.5 = 25, with no tax rate on the line, replaces the
    // stored 99.5.
    EXPECT_EQ(sent.value("total").toDouble(), 25.0) << "with lines, the totals are the lines'";
}

// Takes one partly paid invoice through its detail, a payment and a cancellation, counting the
// requests to tell which action reloads the detail and which reloads the list.
TEST_F(InvoicesScreenTest, OpenPayAndCancelADocument) {
    detail = detailAnswer(QJsonObject{{"id", 7},          {"invoice_number", "FAC-2026-0007"}, {"type", "invoice"}, {"status", "partial"},
                                      {"total", 100},     {"amount_paid", 40},                 {"customer_name", "Amélie Durand"},
                                      {"customer_phone", QJsonValue::Null}, {"customer_email", ""}, {"due_date", "2026-04-01"}},
                          {QJsonObject{{"description", "Café"}, {"quantity", 2}, {"unit_price", 12.5}, {"total", 25}}},
                          {QJsonObject{{"payment_method", "card"}, {"paid_at", "2026-03-02 10:00:00"}, {"amount", 40}}});
    serveList({document(7, "FAC-2026-0007")});
    backend.on("POST", kInvoicesPath, FakeResponse::json({{"success", true}, {"message", "Paiement enregistré"}}));
    backend.on("DELETE", kInvoicesPath, FakeResponse::json(ok()));
    auto* list = openInvoices();
    clickRow(list->view(), 0);
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* b = find<CorvantaText>("invoiceDetailBalance"); return b && b->isVisible(); }, 4000));
    // The balance is the total less what was paid: 100 - 40 = 60.
    EXPECT_EQ(find<CorvantaText>("invoiceDetailBalance")->text(), "Reste dû : 60,00 €");
    EXPECT_EQ(find<QWidget>("invoiceDetailRow_phone"), nullptr) << "a null phone has no row";
    EXPECT_NE(find<QWidget>("invoiceDetailRow_email"), nullptr) << "an empty e-mail keeps its row";
    EXPECT_NE(find<QWidget>("invoiceDetailBadge_status"), nullptr);
    auto* line = find<QWidget>("invoiceDetailLine_0");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->findChild<CorvantaText*>("invoiceDetailEntryLine")->text(), "2.0 × 12,50 €");
    EXPECT_EQ(find<QWidget>("invoiceDetailPayment_0")->findChild<CorvantaText*>("invoiceDetailEntryAmount")->text(), "40,00 €");
    saveScreenshot(nav.get(), "invoice_detail_1280");

    click("invoiceDetailPay");
    ASSERT_NE(form(), nullptr);
    // The payment sheet proposes the whole balance of 60; the test replaces it with a smaller
    // amount to show that a part payment goes through.
    EXPECT_EQ(find<QLineEdit>("invoicePayment_amount")->text(), "60.00");
    type("invoicePayment_amount", "12,50");
    click("invoicePaymentSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", kInvoicesPath).size() == 1; }, 4000));
    // The comma typed in "12,50" arrives as the number 12.5. The method and the note are defaults,
    // since the test fills in the amount alone.
    EXPECT_EQ(requestsWith("POST", kInvoicesPath)[0].json(),
              (QJsonObject{{"action", "payment"}, {"invoice_id", 7}, {"amount", 12.5}, {"payment_method", "cash"}, {"note", "Paiement facture"}}));
    // The three GETs are the list, the detail, and the detail again after the payment. The list
    // count below stays at 1 because requests for a detail are not counted in it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("GET", kInvoicesPath).size() == 3; }, 4000)) << "the detail reloads after a payment";
    EXPECT_EQ(listRequests().size(), 1) << "a payment does not reload the list";

    settle();
    click("invoiceDetailAction_cancel");
    // The cancellation goes through a confirmation first; the DELETE checked below carries the id
    // in its query and not in a body.
    click("confirmButton");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() == 2; }, 4000)) << "a cancellation reloads the list";
    const auto deletes = requestsWith("DELETE", kInvoicesPath);
    ASSERT_EQ(deletes.size(), 1);
    EXPECT_EQ(deletes[0].queryValue("id"), "7");
}

TEST_F(InvoicesScreenTest, ACancelledDocumentOffersNoPaymentEditNorCancel) {
    detail = detailAnswer(QJsonObject{{"id", 8}, {"invoice_number", "FAC-8"}, {"status", "cancelled"}, {"total", 50}});
    serveList({});
    InvoiceDetailScreen::open(nav.get(), 8);
    // Waits for the button to be visible because the detail is filled once its answer has come.
    // Payment stays on show but disabled, while the edit, cancel and payment actions are built and
    // hidden; printing remains available.
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* b = find<QWidget>("invoiceDetailPay"); return b && b->isVisible(); }, 4000));
    EXPECT_FALSE(find<QWidget>("invoiceDetailPay")->isEnabled());
    for (const char* key : {"edit", "cancel", "payment"})
        EXPECT_FALSE(find<QWidget>(QStringLiteral("invoiceDetailAction_") + key)->isVisible()) << key;
    EXPECT_TRUE(find<QWidget>("invoiceDetailAction_print")->isVisible());
}

TEST_F(InvoicesScreenTest, AFailedDetailShowsNotFoundWithRetry) {
    int calls = 0;
    backend.on("GET", kInvoicesPath, [&](const RecordedRequest&) {
        // The first request fails and each later one succeeds, so the same route serves both the
        // error and the retry.
        return ++calls == 1 ? FakeResponse::json({{"success", false}, {"error", "Erreur"}}, 500) : FakeResponse::json(detail);
    });
    InvoiceDetailScreen::open(nav.get(), 7);
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* e = find<QWidget>("invoiceDetailRetry"); return e && e->isVisible(); }, 4000));
    // The screen shows its own text for a failed load, not the "Erreur" sent by the server.
    EXPECT_EQ(find<CorvantaText>("invoiceDetailErrorText")->text(), "Document introuvable");
    click("invoiceDetailRetry");
    ASSERT_TRUE(QTest::qWaitFor([&] { auto* b = find<QWidget>("invoiceDetailNumber"); return b && b->isVisible(); }, 4000));
}

TEST_F(InvoicesScreenTest, ScreenshotsAtThreeWidths) {
    saleList = {sale(5, "VTE-2026-000104", 7.2), sale(2, "VTE-2026-000105", 19.8)};
    QJsonArray docs;
    for (int i = 1; i <= 7; ++i)
        docs.append(document(i, QStringLiteral("FAC-2026-000%1").arg(i), i % 3 == 0 ? "quote" : "invoice", i % 2 ? "paid" : "overdue", 40.0 * i));
    serveList(docs);
    for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(400, 760)}) {
        nav->resize(size);
        auto* list = openInvoices();
        tap("invoicesSalesHeader");
        settle();
        EXPECT_EQ(list->rowCount(), 7);
        saveScreenshot(nav.get(), QStringLiteral("invoices_list_%1").arg(size.width()));
        clickRow(list->view(), 0);
        QTest::qWaitFor([&] { auto* b = find<QWidget>("invoiceDetailNumber"); return b && b->isVisible(); }, 4000);
        settle();
        saveScreenshot(nav.get(), QStringLiteral("invoice_detail_%1").arg(size.width()));
        nav->pop();
        settle();
        click("invoicesCreate");
        settle();
        saveScreenshot(nav.get(), QStringLiteral("invoice_form_%1").arg(size.width()));
        // Each pass undoes what it opened, first the form and then the page, so the next width
        // starts from the same stack.
        top()->closeWithoutValue();
        settle();
        nav->pop();
        settle();
    }
}

// Separates what is chosen in the sheet from what is applied: choices count in the subtitle at
// once, but reach the list with the apply button, and a reset that is dismissed changes nothing.
TEST_F(InvoicesScreenTest, TheFiltersSheetNarrowsTheListAndItsChipsRemoveAFilter) {
    serveList({document(1, "FAC-1")});
    auto* list = openInvoices();
    find<QLineEdit>("invoicesSearch")->setText("FAC");
    list->filtersButton()->click();
    settle();
    ASSERT_NE(find<QWidget>("invoicesFiltersSheet"), nullptr);
    EXPECT_EQ(find<CorvantaText>("invoicesFiltersSubtitle")->text(), "Affinez vos documents");
    choose("invoicesFiltersStatus", 4); // paid
    EXPECT_EQ(find<CorvantaText>("invoicesFiltersSubtitle")->text(), "1 filtre actif");
    choose("invoicesFiltersCustomer", 1);
    // The customers were searched on the backend, not carried by the meta.
    bool searched = false;
    for (const auto& r : requestsWith("GET", kInvoicesPath)) searched = searched || r.query.hasQueryItem("customer_search");
    EXPECT_TRUE(searched);
    type("invoicesFiltersMin", " 12,5 ");
    click("invoicesFiltersApply");
    // The three filters go out in a single load. The customer search made while choosing uses the
    // same path but is not counted among the list requests.
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() == 2; }, 4000));
    const RecordedRequest asked = listRequests().last();
    EXPECT_EQ(asked.queryValue("status"), "paid");
    EXPECT_EQ(asked.queryValue("customer_id"), "1");
    // The spaces around the amount are dropped, but the decimal comma is sent as typed and not
    // turned into a point.
    EXPECT_EQ(asked.queryValue("min_total"), "12,5");
    EXPECT_EQ(asked.queryValue("q"), "FAC") << "the search passes through";
    EXPECT_FALSE(asked.query.hasQueryItem("payment_status"));
    ASSERT_TRUE(waitFirstPage(list));
    settle();
    ASSERT_NE(find<QWidget>("invoicesActive_customer"), nullptr);
    // The request carries just the customer's id, so the chip's name has to be kept from the
    // option that was picked.
    EXPECT_EQ(find<QPushButton>("invoicesActive_customer")->text(), "Client: Amélie Durand  ×");
    click("invoicesActive_status");
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() == 3; }, 4000));
    // Removing one chip reloads the list without that filter and leaves the customer filter in
    // place.
    EXPECT_FALSE(listRequests().last().query.hasQueryItem("status"));
    EXPECT_EQ(listRequests().last().queryValue("customer_id"), "1");
    // Reset then dismiss leaves the filters as they were.
    list->filtersButton()->click();
    settle();
    click("invoicesFiltersReset");
    top()->dismiss();
    settle();
    // Dismissing the sheet sends nothing by itself, so a reload is forced to see which filters are
    // still applied.
    list->reload();
    ASSERT_TRUE(QTest::qWaitFor([&] { return listRequests().size() == 4; }, 4000));
    EXPECT_EQ(listRequests().last().queryValue("customer_id"), "1");
}

TEST_F(InvoicesScreenTest, TheFormShowsTheChosenClientShopAndSale) {
    InvoicesMeta m = InvoicesMeta::fromJson(meta(QJsonArray{sale(8, "VTE-8", 30)}));
    InvoiceFormSheet::open(nav.get(), m, std::nullopt, {}, [](std::optional<bool>) {});
    settle();
    ASSERT_NE(sheet(), nullptr);
    // Does the work of choose() without waiting for the options: these lists come with the meta
    // passed to the form, so the row must be there as soon as the popup has settled.
    const auto pick = [this](const QString& field, int option) {
        auto* f = find<CorvantaSelectFieldBase>(field);
        ASSERT_NE(f, nullptr) << field.toStdString();
        QTest::mouseClick(f->box(), Qt::LeftButton, {}, f->box()->rect().center());
        settle();
        QWidget* row = find<QWidget>(QStringLiteral("selectOption%1").arg(option));
        ASSERT_NE(row, nullptr) << field.toStdString();
        QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
        settle();
    };
    // The client is searched as the user types (its own test); shop and sale are chosen from their lists.
    pick("invoiceForm_shop_id", 1);
    // The meta holds a single sale, yet it is taken at index 1, so option 0 is not a sale.
    pick("invoiceForm_sale_id", 1);
    EXPECT_EQ(find<CorvantaSelectFieldBase>("invoiceForm_shop_id")->shownText(), "Boutique Centre");
    EXPECT_EQ(find<CorvantaSelectFieldBase>("invoiceForm_sale_id")->shownText(), "VTE-8");
    ASSERT_NE(sheet(), nullptr);
    const QJsonObject body = sheet()->payload();
    EXPECT_EQ(body.value("shop_id"), 1);
    EXPECT_EQ(body.value("sale_id"), 8);
}

// The figures in a grid of 150 px tiles 84 px tall from a 640 px page; a
// narrower one scrolls them sideways, 148 px tiles 8 px apart.
TEST_F(InvoicesScreenTest, TheFiguresStandInAGridOnAWidePageAndInAStripOnANarrowOne) {
    serveList({document(1, "FAC-1")});
    nav->resize(1280, 720);
    // The page is opened once and then resized in place, so the switch from grid to strip must
    // happen on a live page and not just when it is built.
    ASSERT_NE(openInvoices(), nullptr);
    for (const int width : {1280, 600}) {
        SCOPED_TRACE(width);
        nav->resize(width, 720);
        settle();
        const bool wide = width >= 640;
        QWidget* grid = find<QWidget>("invoicesKpiGrid");
        QWidget* strip = find<QWidget>("invoicesKpis");
        // Both containers exist at each width and their visibility alone tells which is in use, so
        // a null here is a failure and not the other layout.
        ASSERT_TRUE(grid && strip);
        EXPECT_EQ(grid->isVisible(), wide);
        EXPECT_EQ(strip->isVisible(), !wide);
        // Direct children only, so a widget of the same name nested deeper would not be counted as
        // a tile.
        QList<QWidget*> tiles = (wide ? grid : strip)->findChildren<QWidget*>("listKpi", Qt::FindDirectChildrenOnly);
        ASSERT_GE(tiles.size(), 4);
        // findChildren follows the order of the children and not their place on screen. The gaps
        // are measured between neighbours, so the tiles are first put from left to right.
        std::sort(tiles.begin(), tiles.end(), [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
        for (int i = 0; i < tiles.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(tiles[i]->height(), 84);
            // All tiles share the first one's top edge, so the grid too must fit them on a single
            // row at 1280.
            EXPECT_EQ(tiles[i]->y(), tiles[0]->y());
            if (wide) EXPECT_GE(tiles[i]->width(), 150 - 10);
            else EXPECT_EQ(tiles[i]->width(), 148);
            // QRect::right() is the last pixel inside the tile, hence the extra 1: a tile at 0
            // that is 148 wide ends at 147, the next starts at 156, and 156 - 147 - 1 = 8.
            if (!wide && i > 0) EXPECT_EQ(tiles[i]->x() - tiles[i - 1]->geometry().right() - 1, 8);
        }
        saveScreenshot(nav.get(), QStringLiteral("invoices_figures_%1").arg(width));
    }
}
