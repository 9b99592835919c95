// The finance hub and its module pages against the fake backend: the
// shared readers, the bodies the forms send, the guards on row actions and
// the supplier's unpaid invoices read for the supplier chosen only.
#include "catalog_screens/catalog_fixture.h"

#include "app/kit/card_delegate.h"
#include "app/kit/chip.h"
#include "app/kit/list_screen.h"
#include "app/kit/tile_grid.h"
#include "app/pages/finance/advanced_finance_screen.h"
#include "app/pages/finance/finance_module_screens.h"
#include "app/widgets/printing/invoice_template_preview_sheet.h"
#include "app/theme/lucide_icons.h"
#include "core/json/api_read.h"
#include "core/locale/locale_controller.h"
#include "services/printing/invoice_template_catalog.h"
#include "support/list_helpers.h"
#include "app/widgets/corvanta_box.h"
#include "support/screenshot.h"

#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>

namespace {

// Shared ground for the screen tests below. The fixture gives the fake backend and the navigator;
// this class adds the permissions, a way to show a page once its list has loaded, pictures at
// three sizes, and clicks aimed at what a card paints.
class FinanceScreensTest : public CatalogFixture {
protected:
    // The base set-up runs first and the permissions are applied last, so a page pushed by a test
    // is built with accounting and supplier viewing already granted.
    void SetUp() override {
        CatalogFixture::SetUp();
        ApiService::instance().applyPermissions(QJsonObject{{"accounting.view", true}, {"suppliers.view", true}}, 1, false, std::nullopt);
    }
    // Pushes the page, then waits up to 8 seconds for its controller to stop loading. The wait
    // uses EXPECT because ASSERT cannot be used in a function that returns a value: a timeout is
    // recorded as a failure, yet the page still comes back. Register the backend answers before
    // calling it, since the first read starts here.
    ListScreenBase* show(ListScreenBase* page) {
        nav->push(page);
        settle();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->controller()->isLoading(); }, 8000));
        settle();
        return page;
    }
    // Saves one picture per window size, named after it: "advanced_finance" gives
    // advanced_finance_1280x720, then _800x600 and _400x760. Each resize is settled before the
    // picture so that the layout has caught up.
    void shoot(QWidget* page, const QString& name) {
        for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(400, 760)}) {
            nav->resize(size);
            settle();
            saveScreenshot(page, QStringLiteral("%1_%2x%3").arg(name).arg(size.width()).arg(size.height()));
        }
        // Back to the wide window: the steps after a picture click at positions computed from the
        // layout, and they should not inherit the 400-wide one.
        nav->resize(1280, 720);
        settle();
    }
    // Joins the texts of every descendant with "|", hidden ones included, so a search for a phrase
    // has to match inside one widget's text and not across two. The texts come grouped by widget
    // class, not in reading order, so it suits "contains" checks only. A null widget gives an
    // empty string, which lets a failed find show up as a failed expectation instead of a crash.
    static QString textsOf(QWidget* w) {
        QStringList out;
        if (w)
            for (auto* t : w->findChildren<CorvantaText*>()) out << t->text();
        for (auto* l : w ? w->findChildren<QLabel*>() : QList<QLabel*>{}) out << l->text();
        return out.join(u'|');
    }
    // Presses an action that is painted and not a widget. The target is worked out from the row's
    // visual rectangle by the delegate's own geometry, so the click lands where the action is
    // drawn. The action is a position in the card's list, 0 being the first; both row and action
    // must exist.
    void clickAction(KitListView* view, int row, int action) {
        const QModelIndex i = view->model()->index(row, 0);
        const RowCard card = i.data(RecordListModelBase::CardRole).value<RowCard>();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CardDelegate::actionRect(view->visualRect(i), card, action).center());
        settle();
    }
};

} // namespace

// The static readers, checked without a window or a backend. In the total, 1000, "500.00" and
// "12,5" add up to 1512.5, while "abc" and a row with no amount add nothing and do not spoil the
// sum.
TEST(FinanceModuleReaders, StatusTonesDatesAndTotals) {
    // "UNMATCHED" contains "matched", so a reader that looked for the good word first would paint
    // it green; the pair guards that order. The other cases cover mixed case, an accent, a French
    // phrase and an empty status, which stays neutral.
    const QList<QPair<QString, Tone>> tones{{"UNMATCHED", Tone::danger},    {"Unmatched", Tone::danger}, {"Matched", Tone::success},
                                            {"paid_partial", Tone::success}, {"Payée", Tone::success},    {"en attente", Tone::warning},
                                            {"cancelled", Tone::danger},     {"", Tone::neutral}};
    for (const auto& [status, tone] : tones) EXPECT_EQ(FinanceRead::statusTone(status), tone) << status.toStdString();
    // A stored date turns from year-month-day to day/month/year, with the time dropped by date and
    // kept to the minute by dateTime. Text that is no date, such as "hier", is shown as it came;
    // an empty or null value becomes a dash.
    EXPECT_EQ(FinanceRead::date(QJsonValue("2024-03-05")), "05/03/2024");
    EXPECT_EQ(FinanceRead::date(QJsonValue("2024-03-05 14:07:00")), "05/03/2024");
    EXPECT_EQ(FinanceRead::dateTime(QJsonValue("2024-03-05 14:07:00")), "05/03/2024 14:07");
    EXPECT_EQ(FinanceRead::date(QJsonValue("hier")), "hier");
    EXPECT_EQ(FinanceRead::date(QJsonValue("")), "—");
    EXPECT_EQ(FinanceRead::date(QJsonValue()), "—");
    // A decimal comma counts in the total.
    EXPECT_DOUBLE_EQ(SupplierPaymentsScreen::totalPaid({QJsonObject{{"amount", 1000}}, QJsonObject{{"amount", "500.00"}}, QJsonObject{{"amount", "12,5"}},
                                                        QJsonObject{{"amount", "abc"}}, QJsonObject{}}),
                     1512.5);
    // A known code gets its label, and an unknown one is shown as the raw code so that a new
    // method from the server still reads as something.
    EXPECT_EQ(SupplierPaymentsScreen::methodLabel("bank_transfer"), "Virement");
    EXPECT_EQ(SupplierPaymentsScreen::methodLabel("crypto"), "crypto");
    // The optional keeps "nothing readable" apart from a real 0, which is a valid current number.
    // With a plain integer, "12a" and "0" would be indistinguishable.
    struct NumberCase {
        const char* typed;
        std::optional<qint64> read;
    };
    // Surrounding spaces are accepted, so " 41 " reads as 41. A letter, a sign, a decimal point or
    // an empty field refuses the whole entry; no leading part is kept, so "12a" does not become
    // 12.
    for (const NumberCase& c : {NumberCase{" 41 ", 41}, NumberCase{"0", 0}, NumberCase{"12a", std::nullopt}, NumberCase{"", std::nullopt},
                                NumberCase{"-1", std::nullopt}, NumberCase{"4.5", std::nullopt}})
        EXPECT_EQ(InvoiceSequencesScreen::currentNumber(c.typed), c.read) << c.typed;
    // The decimal comma reads like a point, and an unreadable amount gives no value at all, which
    // the converter test further down relies on.
    EXPECT_EQ(ExchangeRatesScreen::amount("2,5"), std::optional<double>(2.5));
    EXPECT_EQ(ExchangeRatesScreen::amount("abc"), std::nullopt);
    // Numbers and flags may arrive as JSON text. Qt's own toInteger gives its default for a
    // string, so the id "12" needs this reader. The flag "0" matters most: it is a non-empty
    // string, and a test on emptiness would call it on.
    EXPECT_EQ(ApiRead::wholeNumber(QJsonObject{{"id", "12"}}.value("id")), 12);
    EXPECT_TRUE(ApiRead::flag(QJsonValue("1")));
    EXPECT_TRUE(ApiRead::flag(QJsonValue(1)));
    EXPECT_TRUE(ApiRead::flag(QJsonValue(true)));
    EXPECT_FALSE(ApiRead::flag(QJsonValue("0")));
}

// Goes from an empty list through a refused entry to a saved one. The order matters: the refused
// "12a" is tried first, while the record of POST requests is still empty, so a single stray one
// would show.
TEST_F(FinanceScreensTest, ANumberIsSentWholeAndAnUnreadableOneNever) {
    backend.on("GET", "/api/invoice-sequences.php",
               FakeResponse::json(ok({{"data", QJsonArray{}}, {"meta", QJsonObject{{"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Centre"}}}}}}})));
    backend.on("POST", "/api/invoice-sequences.php", FakeResponse::json(ok({{"data", QJsonObject{{"id", 3}}}})));
    auto* page = show(InvoiceSequencesScreen::create());
    EXPECT_TRUE(find("sequencesEmpty")->isVisible());
    click("sequencesCreate");
    ASSERT_NE(form(), nullptr);
    // The rest of the form keeps its starting values, so the number is the only thing that can
    // hold the save back.
    type("sequenceForm_current_number", "12a");
    click("sequenceFormSubmit");
    // Settles before looking, so that a request wrongly sent by the press has had its chance to be
    // recorded.
    settle();
    EXPECT_TRUE(requestsWith("POST", "/api/invoice-sequences.php").isEmpty()) << "12a is never sent as 0";
    type("sequenceForm_current_number", " 41 ");
    click("sequenceFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", "/api/invoice-sequences.php").isEmpty(); }, 8000));
    // The whole body is compared, so an extra or missing key fails too. The number must be the
    // JSON number 41, not the text " 41 " that was typed, and the type and prefix come from the
    // form's starting values.
    EXPECT_EQ(requestsWith("POST", "/api/invoice-sequences.php").first().json(),
              (QJsonObject{{"action", "upsert"}, {"type", "invoice"}, {"prefix", "FAC-"}, {"current_number", 41}}));
    // Three requests to the address: the first read of the list, the save, and the read that
    // follows it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.countOf("/api/invoice-sequences.php") >= 3; }, 8000)) << "a save reloads";
    (void)page;
}

// Three writes in a row on one page: a match that the server refuses, the same match forced after
// the user agrees, then a new line. The counts 1, 2 and 3 along the way show that no step sent
// more than its own request.
TEST_F(FinanceScreensTest, AReconciliationLineIsCreatedAndAMatchRunsOnceWithItsForcedRetry) {
    // The first row is pending with an empty reference and the second is already matched, so the
    // two cards show the fallback title and the reduced set of actions.
    QJsonArray rows{QJsonObject{{"id", 12}, {"status", "pending"}, {"external_reference", ""}, {"type_label", "Banque"}, {"amount", 120.5}},
                    QJsonObject{{"id", 13}, {"status", "matched"}, {"status_label", "Rapproché"}, {"external_reference", "VIR-1"}}};
    // The answer captures the local rows by reference, which holds because the page is read only
    // while this test's body runs.
    backend.on("GET", "/api/payment-reconciliations.php", [&](const RecordedRequest&) {
        return FakeResponse::json(ok({{"data", rows}, {"currency_symbol", "€"}}));
    });
    // Only a match without "force" is refused, so the retry succeeds just because the key is
    // there. The 200 ms delay on the refusal keeps the first match pending while the second press
    // arrives.
    backend.on("POST", "/api/payment-reconciliations.php", [](const RecordedRequest& r) {
        const QJsonObject b = r.json();
        if (b.value("action").toString() == u"match" && !b.contains("force"))
            return FakeResponse::json({{"success", false}, {"error", "Aucune pièce correspondante"}}, 422).after(200);
        return FakeResponse::json(ok({{"message", "Rapproché"}, {"data", QJsonObject{{"id", 20}}}}));
    });
    auto* page = show(PaymentReconciliationsScreen::create());
    const RowCard first = page->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    // The external reference is empty, so the title falls back to the line's id; the subtitle
    // joins the type label and the amount with the currency sent beside the data.
    EXPECT_EQ(first.title, "Ligne #12");
    EXPECT_EQ(first.subtitle, "Banque · 120.5 €");
    const RowCard matched = page->view()->model()->index(1, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    // The size must be exact: a match still offered on this card would make it 2.
    ASSERT_EQ(matched.actions.size(), 1) << "a matched line offers only the delete";
    shoot(page, "finance_reconciliations");

    // A second press while the match runs sends nothing.
    clickAction(page->view(), 0, 0);
    clickAction(page->view(), 0, 0);
    // The 422 answer leads to a question, not to a plain error. Once it shows, the first request
    // has been answered, so a count of 1 proves the second press was ignored and not merely
    // delayed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") != nullptr; }, 8000));
    EXPECT_EQ(requestsWith("POST", "/api/payment-reconciliations.php").size(), 1);
    QTest::mouseClick(find<QPushButton>("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/payment-reconciliations.php").size() == 2; }, 8000));
    // The retry repeats the same action and id and only adds the force flag.
    EXPECT_EQ(requestsWith("POST", "/api/payment-reconciliations.php").last().json(), (QJsonObject{{"action", "match"}, {"id", 12}, {"force", true}}));

    click("reconciliationsCreate");
    ASSERT_NE(form(), nullptr);
    // The refusal is read from the form itself. That nothing was sent is shown further down: the
    // third write is the valid line, so "abc" cannot have produced one.
    type("reconciliationForm_amount", "abc");
    click("reconciliationFormSubmit");
    settle();
    EXPECT_EQ(form()->errorText(), "Montant invalide");
    type("reconciliationForm_amount", "12,50");
    click("reconciliationFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/payment-reconciliations.php").size() == 3; }, 8000));
    // "12,50" typed with a comma leaves as the number 12.5. The type and the status are the form's
    // starting choices, and the empty reference is sent as an empty text instead of being left
    // out.
    EXPECT_EQ(requestsWith("POST", "/api/payment-reconciliations.php").last().json(),
              (QJsonObject{{"action", "create"}, {"type", "bank"}, {"amount", 12.5}, {"external_reference", ""}, {"status", "pending"}}));
}

// Follows one payment from the supplier chosen by default to the save, then opens a second form to
// play out two overlapping invoice reads. The delays in the fake answers create the overlaps, so
// the waits below depend on them.
TEST_F(FinanceScreensTest, APaymentReadsTheChosenSuppliersUnpaidInvoicesAndIsRefusedWithoutAmount) {
    // The amounts come as text in two notations, "500.00" and "12,5"; the page's figure must read
    // both and show 512.50 €.
    backend.on("GET", "/api/supplier-payments.php",
               FakeResponse::json(ok({{"data", QJsonArray{QJsonObject{{"id", 1}, {"supplier_name", "Clairval"}, {"amount", "500.00"}, {"payment_method", "card"}},
                                                          QJsonObject{{"id", 2}, {"supplier_name", "Verger"}, {"amount", "12,5"}}}},
                                      {"currency_symbol", "€"}})));
    // The suppliers sit one level deeper than other lists, under data.suppliers. Clairval comes
    // first, and so is the one a new form starts on.
    backend.on("GET", "/api/suppliers.php",
               FakeResponse::json(ok({{"data", QJsonObject{{"suppliers", QJsonArray{QJsonObject{{"id", 5}, {"name", "Clairval"}},
                                                                                     QJsonObject{{"id", 6}, {"name", "Verger"}}}}}}})));
    backend.on("GET", "/api/supplier-invoices.php", [](const RecordedRequest& r) {
        // A request without a supplier reads as 0 here and gets an empty list, so a form that
        // forgot to name its supplier would offer no invoice.
        const qint64 supplier = r.queryValue("supplier_id").toLongLong();
        QJsonArray rows;
        if (supplier == 5)
            rows = {QJsonObject{{"id", 40}, {"supplier_id", 5}, {"invoice_number", "CLV-1"}, {"status", "partial"}, {"due_amount", 900}},
                    QJsonObject{{"id", 41}, {"supplier_id", 5}, {"invoice_number", "CLV-2"}, {"status", "paid"}}};
        // The second supplier's answer comes late: it must not fill the list of another.
        return FakeResponse::json(ok({{"data", rows}})).after(supplier == 6 ? 600 : 0);
    });
    // The 200 ms keep the save unanswered while the second press of the button arrives.
    backend.on("POST", "/api/supplier-payments.php", FakeResponse::json(ok({{"data", QJsonObject{{"id", 9}}}})).after(200));
    auto* page = show(SupplierPaymentsScreen::create());
    EXPECT_TRUE(textsOf(find("supplierPaymentsKpis")).contains("512.50 €")) << textsOf(find("supplierPaymentsKpis")).toStdString();
    shoot(page, "finance_supplier_payments");
    click("supplierPaymentsCreate");
    ASSERT_NE(form(), nullptr);
    auto* invoices = find<QComboBox>("supplierPaymentForm_supplier_invoice_id");
    // Two entries: one standing ahead of the invoices, then CLV-1. CLV-2 is paid and left out, so
    // a count of 3 would mean the status was not looked at.
    ASSERT_TRUE(QTest::qWaitFor([&] { return invoices->count() == 2; }, 8000)) << "only the unpaid invoice of the supplier chosen";
    EXPECT_EQ(backend.requestsTo("/api/supplier-invoices.php").first().queryValue("supplier_id"), "5");
    // Index 1 is CLV-1; the id 40 checked in the body below confirms it.
    invoices->setCurrentIndex(1);
    click("supplierPaymentFormSubmit");
    settle();
    EXPECT_TRUE(requestsWith("POST", "/api/supplier-payments.php").isEmpty()) << "no amount, nothing sent";
    type("supplierPaymentForm_amount", "100");
    // Pressed twice in a row on purpose: the second press falls inside the delay of the first
    // save.
    click("supplierPaymentFormSubmit");
    click("supplierPaymentFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", "/api/supplier-payments.php").isEmpty(); }, 8000));
    // Waits for the form to close before counting. The first request alone would satisfy the wait
    // above, and a second one could still be on its way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 8000));
    EXPECT_EQ(requestsWith("POST", "/api/supplier-payments.php").size(), 1) << "the save runs once";
    const QJsonObject body = requestsWith("POST", "/api/supplier-payments.php").first().json();
    EXPECT_EQ(body.value("supplier_invoice_id").toInteger(), 40);
    EXPECT_EQ(body.value("amount").toDouble(), 100);
    EXPECT_EQ(body.value("action").toString(), "create");

    // Switching supplier: a late answer for the earlier one is dropped.
    click("supplierPaymentsCreate");
    // A new form has new boxes, so both are looked up again; the pointer kept from the first form
    // must not be used once that form has closed.
    auto* suppliers = find<QComboBox>("supplierPaymentForm_supplier_id");
    invoices = find<QComboBox>("supplierPaymentForm_supplier_invoice_id");
    // Choosing the second supplier starts a read answered after 600 ms; going back to the first
    // starts one answered at once. The answers therefore arrive in the reverse order of the
    // requests.
    suppliers->setCurrentIndex(1);
    suppliers->setCurrentIndex(0);
    // Longer than the 600 ms delay, so the late answer has arrived by the time the list is
    // counted. Verger has no invoices: had its answer been taken, the unpaid one would be gone and
    // the count would not be 2.
    QTest::qWait(800);
    EXPECT_EQ(invoices->count(), 2);
}

// Two parts on one navigator: the converter first, then the hub with its reads failing. The
// converter page is popped in between so that the hub starts from a clean stack.
TEST_F(FinanceScreensTest, TheConverterSaysSoForAnUnreadableAmountAndTheHubOpensItsModules) {
    // One address serves both uses: with "convert" in the query it answers a conversion, otherwise
    // the list of rates with its currencies.
    backend.on("GET", "/api/exchange-rates.php", [](const RecordedRequest& r) {
        if (r.query.hasQueryItem("convert"))
            return FakeResponse::json(ok({{"data", QJsonObject{{"converted", 271.05}, {"rate", 1.0842}}}}));
        return FakeResponse::json(ok({{"data", QJsonArray{QJsonObject{{"id", 1}, {"from_code", "EUR"}, {"to_code", "USD"}, {"rate", 1.0842}}}},
                                      {"meta", QJsonObject{{"currencies", QJsonArray{QJsonObject{{"id", 1}, {"code", "EUR"}, {"symbol", "€"}},
                                                                                     QJsonObject{{"id", 3}, {"code", "USD"}, {"symbol", "$"}}}}}}}));
    });
    auto* page = show(ExchangeRatesScreen::create());
    type("exchangeAmount", "abc");
    click("exchangeConvert");
    // Read straight after the press, with no wait for an answer, because the refusal is decided on
    // the page.
    EXPECT_EQ(find<CorvantaText>("exchangeResult")->text(), "Montant invalide");
    // The last request is still the one that loaded the list, so the press sent nothing.
    EXPECT_FALSE(backend.requestsTo("/api/exchange-rates.php").last().query.hasQueryItem("convert")) << "1 is never converted in its place";
    type("exchangeAmount", "250");
    click("exchangeConvert");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<CorvantaText>("exchangeResult")->text().startsWith("250.0 → 271.05"); }, 8000));
    const auto convert = backend.requestsTo("/api/exchange-rates.php").last();
    // No currency was picked in the test: the converter starts from EUR, id 1, to USD, id 3, and
    // sends the ids, not the codes.
    EXPECT_EQ(convert.queryValue("from_currency_id"), "1");
    EXPECT_EQ(convert.queryValue("to_currency_id"), "3");
    shoot(page, "finance_exchange_rates");
    nav->pop();
    settle();

    // Any address without a registered answer now returns a 401, so the hub's own reads fail. It
    // has to be set before the hub is pushed, since loading starts with it.
    backend.onUnmatched([](const RecordedRequest&) { return FakeResponse::json({{"success", false}, {"error", "Session expirée."}}, 401); });
    auto* hub = new AdvancedFinanceScreen;
    nav->push(hub);
    // Loading must end even when every read is refused; a hub still waiting for a good answer
    // would time out here.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hub->isLoading(); }, 8000));
    settle();
    EXPECT_TRUE(find("advancedFinanceTile_integrations")->isVisible()) << "failed reads still show every tile";
    // One width from each class: 599 gives 2 columns, 1000 gives 3 and 1920 gives 4. The function
    // is static, so these need no page.
    EXPECT_EQ(AdvancedFinanceScreen::columnsFor(599), 2);
    EXPECT_EQ(AdvancedFinanceScreen::columnsFor(1000), 3);
    EXPECT_EQ(AdvancedFinanceScreen::columnsFor(1920), 4);
    shoot(hub, "advanced_finance");
    // The columns follow the window's width class, not the narrower grid beside the side panel.
    for (const auto& [size, columns] : {std::pair{QSize(1280, 720), 3}, std::pair{QSize(800, 600), 2}}) {
        nav->resize(size);
        settle();
        // Every grid on the hub must agree, and the width is added to the message to tell which of
        // the two sizes failed.
        for (auto* grid : hub->findChildren<KitTileGrid*>()) EXPECT_EQ(grid->columns(), columns) << size.width();
    }
    nav->resize(1280, 720);
    settle();
    // The chip is a second way into a module besides its tile; the reconciliations page is
    // recognised by its object name.
    click("advancedFinanceChip_payment_reconciliations");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find("reconciliationsScreen") != nullptr; }, 8000));
}

// The active flag is checked in its raw forms first, then through a page: one action pressed
// twice, and an edit that leaves the key alone. The delay on the POST answer lets the two presses
// overlap.
TEST_F(FinanceScreensTest, ConnectorsReadTheirFlagAlikeSendTheirCredentialsOnlyWhenTypedAndRunOneActionARow) {
    for (const QJsonValue& v : {QJsonValue(true), QJsonValue(1), QJsonValue("1")})
        EXPECT_TRUE(FinanceIntegrationsScreen::isActive(QJsonObject{{"is_active", v}}));
    // The last value is a null JSON value, so a connector whose flag is null counts as off.
    for (const QJsonValue& v : {QJsonValue(false), QJsonValue(0), QJsonValue("0"), QJsonValue()})
        EXPECT_FALSE(FinanceIntegrationsScreen::isActive(QJsonObject{{"is_active", v}}));
    // The list row carries no settings; only the detail, asked for with an id, has the shop's
    // address. That difference lets the form check below prove where its value came from.
    backend.on("GET", "/api/integrations.php", [](const RecordedRequest& r) {
        if (r.query.hasQueryItem("id"))
            return FakeResponse::json(ok({{"data", QJsonObject{{"id", 4}, {"settings", QJsonObject{{"store_url", "https://shop.example"}}}}}}));
        return FakeResponse::json(ok({{"data", QJsonArray{QJsonObject{{"id", 4}, {"name", "Boutique"}, {"type", "woocommerce"}, {"type_label", "WooCommerce"},
                                                                      {"is_active", "1"}}}}}));
    });
    backend.on("POST", "/api/integrations.php", FakeResponse::json(ok({{"message", "Connexion vérifiée"}})).after(300));
    auto* page = show(FinanceIntegrationsScreen::create());
    EXPECT_TRUE(textsOf(find("integrationsKpis")).contains("Actifs")) << textsOf(find("integrationsKpis")).toStdString();
    const RowCard card = page->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_EQ(card.status.label, "Active") << "the text \"1\" reads as on";
    clickAction(page->view(), 0, 0);
    clickAction(page->view(), 0, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", "/api/integrations.php").isEmpty(); }, 8000));
    // Waits past the 300 ms of the first answer. A second request that had only been queued behind
    // the first would have been recorded by then.
    QTest::qWait(500);
    EXPECT_EQ(requestsWith("POST", "/api/integrations.php").size(), 1) << "a second test of the row waits for the first";
    EXPECT_EQ(requestsWith("POST", "/api/integrations.php").first().json(), (QJsonObject{{"action", "test"}, {"id", 4}}));

    // Editing keeps the stored key when its field stays empty, and sends the address read with the detail.
    clickRow(page->view(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form() != nullptr; }, 8000));
    // The address can only come from the detail read, because the list row has no settings at all.
    EXPECT_EQ(find<QLineEdit>("integrationForm_store_url")->text(), "https://shop.example");
    shoot(top(), "finance_integration_form");
    click("integrationFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return requestsWith("POST", "/api/integrations.php").size() == 2; }, 8000));
    // The settings hold the address and nothing else: a key field left empty adds no entry, not
    // even an empty one, so the server has nothing to overwrite the stored key with. The flag read
    // as the text "1" goes back as a real true.
    EXPECT_EQ(requestsWith("POST", "/api/integrations.php").last().json(),
              (QJsonObject{{"action", "update"}, {"id", 4}, {"type", "woocommerce"}, {"name", "Boutique"}, {"is_active", true},
                           {"settings", QJsonObject{{"store_url", "https://shop.example"}}}}));
}

// Covers two things that could damage stored templates: editing one whose detail failed to load,
// and installing the library without asking.
TEST_F(FinanceScreensTest, ATemplateWhoseDesignCannotBeReadNeverOpensAndTheLibraryAsksFirstAndCountsFailures) {
    // The list loads but each detail fails with a 500, so the row can be clicked while its design
    // stays unreadable.
    backend.on("GET", "/api/invoice-templates.php", [](const RecordedRequest& r) {
        if (r.query.hasQueryItem("id")) return FakeResponse::json({{"success", false}, {"error", "Modèle illisible"}}, 500);
        return FakeResponse::json(ok({{"data", QJsonArray{QJsonObject{{"id", 7}, {"name", "Maison"}, {"type", "invoice"}, {"is_default", 1}}}}}));
    });
    // Counts the writes and also decides their outcome: the answer below captures it by reference,
    // so the 1st succeeds, the 2nd fails, the 3rd succeeds and so on.
    int posts = 0;
    backend.on("POST", "/api/invoice-templates.php", [&](const RecordedRequest&) {
        // Every second install fails.
        return ++posts % 2 == 0 ? FakeResponse::json({{"success", false}, {"error", "Refusé"}}, 422) : FakeResponse::json(ok({{"data", QJsonObject{{"id", 50}}}}));
    });
    auto* page = show(InvoiceTemplatesScreen::create());
    shoot(page, "finance_templates");
    clickRow(page->view(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Modèle illisible"; }, 8000));
    // Checked only after the error message is up: before that, the form would be absent simply
    // because the read had not ended.
    EXPECT_EQ(form(), nullptr) << "the default design never replaces a template's own";

    click("templatesInstall");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") != nullptr; }, 8000));
    EXPECT_EQ(posts, 0) << "nothing is installed before the user agrees";
    QTest::mouseClick(find<QPushButton>("confirmButton"), Qt::LeftButton);
    // The long wait covers a whole library of writes. The final message must mention failures even
    // though some designs were installed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack().contains("échec"); }, 30000)) << snack().toStdString();
    // The first refusal is the second write, so a message about failures needs at least two.
    EXPECT_GT(posts, 1);
}

// A page, its cards, figures and forms in the interface language, and the
// connector types' own names read whole (an accent once came out garbled).
TEST_F(FinanceScreensTest, ThePagesCardsAndFormsSpeakTheInterfaceLanguage) {
    backend.on("GET", "/api/supplier-payments.php",
               FakeResponse::json(ok({{"data", QJsonArray{QJsonObject{{"id", 1}, {"supplier_name", "Clairval"}, {"amount", "50.00"},
                                                                      {"payment_method", "bank_transfer"}}}},
                                      {"currency_symbol", "€"}})));
    // No supplier at all, so pressing create has to answer with a message in place of a form.
    backend.on("GET", "/api/suppliers.php", FakeResponse::json(ok({{"data", QJsonObject{{"suppliers", QJsonArray{}}}}})));
    backend.on("GET", "/api/integrations.php", FakeResponse::json(ok({{"data", QJsonArray{}}})));
    struct Case {
        const char* lang;
        const char* title;
        const char* method;
        const char* total;
        const char* custom;
        const char* hint;
        const char* noSupplier;
    };
    // The page is built anew for each language, so every text is checked from its first display.
    // French comes last in the list and is also spelled out, as any other language.
    for (const Case& c : {Case{"en", "Supplier payments", "Bank transfer", "Total paid", "Custom", "Custom HTTP webhook: URL + optional API key.", "No supplier available"},
                          Case{"tr", "Tedarikçi ödemeleri", "Havale", "Toplam ödenen", "Özel", "Özel HTTP webhook: URL + isteğe bağlı API anahtarı.", "Kullanılabilir tedarikçi yok"},
                          Case{"fr", "Paiements fournisseur", "Virement", "Total versé", "Personnalisé",
                               "Webhook HTTP personnalisé : URL + clé API optionnelle.", "Aucun fournisseur disponible"}}) {
        // The language is set before the page is created. The codes are plain ASCII; the expected
        // texts go through fromUtf8 because a letter such as "Ö" takes two bytes, which fromLatin1
        // would turn into two wrong characters.
        LocaleController::instance().setFromApiCode(QString::fromLatin1(c.lang), false);
        auto* page = show(SupplierPaymentsScreen::create());
        EXPECT_TRUE(textsOf(find("supplierPaymentsHero")).contains(QString::fromUtf8(c.title))) << c.lang;
        EXPECT_TRUE(textsOf(find("supplierPaymentsKpis")).contains(QString::fromUtf8(c.total))) << c.lang;
        const RowCard card = page->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
        // The backend sends the code bank_transfer in every round, so the words on the card are
        // the page's own translation.
        EXPECT_EQ(card.status.label, QString::fromUtf8(c.method)) << c.lang;
        click("supplierPaymentsCreate");
        EXPECT_TRUE(QTest::qWaitFor([&] { return snack() == QString::fromUtf8(c.noSupplier); }, 4000)) << "no supplier, no form: " << c.lang;
        nav->pop();
        settle();

        show(FinanceIntegrationsScreen::create());
        click("integrationsCreate");
        auto* type = find<QComboBox>("integrationForm_type");
        ASSERT_NE(type, nullptr) << c.lang;
        // Looked up by its stored code, which does not change with the language. If the entry were
        // missing, findData would give -1 and the text would be empty, failing the next line.
        const int custom = type->findData("custom");
        EXPECT_EQ(type->itemText(custom), QString::fromUtf8(c.custom)) << c.lang;
        // Choosing the type is what brings up its hint, so the hint is read after the change.
        type->setCurrentIndex(custom);
        EXPECT_EQ(find<CorvantaText>("integrationHint")->text(), QString::fromUtf8(c.hint)) << c.lang;
        // The form is closed and gone before the page is popped, so the next language starts with
        // no sheet left open.
        top()->closeWithoutValue();
        ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 4000));
        nav->pop();
        settle();
    }
    // The locale controller is one shared instance that outlives this test, so the language set
    // here would otherwise carry over to the tests that follow.
    LocaleController::instance().resetForTesting();
}

namespace {
// The gallery opened from the templates screen's hero action, over an enterprise with no template.
class TemplateGalleryTest : public FinanceScreensTest {
protected:
    // Registers an empty list of templates, shows the page and presses its create action. The
    // result is null if the gallery did not open, so callers assert on it before use.
    InvoiceTemplateGallery* openGallery() {
        backend.on("GET", "/api/invoice-templates.php", [](const RecordedRequest&) { return FakeResponse::json(ok({{"data", QJsonArray{}}})); });
        show(InvoiceTemplatesScreen::create());
        click("templatesCreate");
        return find<InvoiceTemplateGallery>("templateGallery");
    }
    // Flattens the gallery into one category per design, list after list. The models hold
    // positions in the catalogue, not designs, so each one is looked up there. The cast is
    // unchecked: every list of the gallery must carry a model of int rows.
    static QStringList categoriesShown(InvoiceTemplateGallery* g) {
        QStringList out;
        for (KitListView* list : g->lists()) {
            auto* model = static_cast<RecordListModel<int>*>(list->model());
            for (int i : model->rows()) out << invoiceTemplateCatalog().at(i).category;
        }
        return out;
    }
};
} // namespace

// Walks the gallery through its states in order: everything, one category pressed twice, then
// everything again. Expected values are built from the catalogue itself, so adding designs does
// not break the test.
TEST_F(TemplateGalleryTest, EveryDesignUnderItsCategoryHeadingAndOneCategoryAtATimeWithoutHeadings) {
    InvoiceTemplateGallery* g = openGallery();
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(textsOf(g).contains(QStringLiteral("Galerie · %1 modèles").arg(invoiceTemplateCatalogCount())));
    shoot(top(), "finance_template_gallery");

    // Every design in catalogue order, a heading over each run of one category.
    const QList<InvoiceTemplatePreset>& catalog = invoiceTemplateCatalog();
    // One entry per design in catalogue order. Comparing this list whole catches a missing design,
    // a repeated one and a changed order at once.
    QStringList all;
    for (const auto& p : catalog) all << p.category;
    EXPECT_EQ(categoriesShown(g), all);
    settle();
    for (KitListView* list : g->lists()) {
        // The list's name is a prefix of 20 characters followed by the category key; the same key
        // ends the name of its heading. Renaming the list with a prefix of another length would
        // break this link.
        const QString key = list->objectName().mid(20);
        auto* heading = g->findChild<QWidget*>("templateGalleryHeading_" + key);
        ASSERT_NE(heading, nullptr) << key.toStdString();
        EXPECT_LT(heading->geometry().top(), list->geometry().top());
    }

    // One chip per category that has designs, after "Tous".
    const auto groups = invoiceTemplatesGroupedByCategory();
    // The prefix "templateGalleryChip_" is 20 characters long, so "templateGalleryChip_all" leaves
    // "all". The names are gathered in child order and compared as a list, which also checks the
    // order of the chips.
    QStringList chips;
    for (auto* b : g->findChildren<KitChip*>())
        if (b->objectName().startsWith("templateGalleryChip_")) chips << b->objectName().mid(20);
    QStringList expected{"all"};
    for (const auto& group : groups) expected << group.first;
    EXPECT_EQ(chips, expected);
    // Each category's chip shows its icon; "Tous" has none.
    for (const auto& group : groups) EXPECT_NE(find<KitChip>("templateGalleryChip_" + group.first)->icon(), 0u) << group.first.toStdString();
    EXPECT_EQ(find<KitChip>("templateGalleryChip_all")->icon(), 0u);
    EXPECT_EQ(find<KitChip>("templateGalleryChip_all")->labelText(), "Tous");
    // Goes through every known category, including those no design uses, and makes sure the unused
    // ones are absent from the row.
    for (const QString& key : InvoiceTemplateCategory::keys())
        if (!all.contains(key)) EXPECT_FALSE(chips.contains(key)) << "no designs, no chip: " << key.toStdString();

    // A category alone: only its designs, no heading; its chip again keeps it; "Tous" shows all again.
    const QString key = groups.at(1).first;
    // The second group is used, so the catalogue needs at least two categories.
    auto* chip = find<KitChip>("templateGalleryChip_" + key);
    ASSERT_NE(chip, nullptr);
    EXPECT_TRUE(chip->isVisible());
    // A widget without a parent would open as a window of its own and still count as visible, so
    // visibility alone is not enough.
    EXPECT_TRUE(chip->isWindow() == false && chip->window() == nav->window()) << "the chips show inside the sheet";
    // The visible region is what remains after the parents have clipped the chip; a row too low
    // would cut it below its full height.
    EXPECT_GE(chip->visibleRegion().boundingRect().height(), chip->height()) << "the row is as tall as its chips";
    // More chips than the sheet is wide: the row scrolls sideways, no label is cut short.
    for (KitChip* c : g->findChildren<KitChip*>())
        EXPECT_GE(c->width(), c->sizeHint().width()) << c->labelText().toStdString();
    // The second round presses a chip that is already selected: the choice must hold and not
    // toggle back to everything.
    for (int tap = 0; tap < 2; ++tap) {
        click("templateGalleryChip_" + key);
        EXPECT_EQ(g->selectedCategory(), key);
        EXPECT_TRUE(chip->isSelected());
        // The expected list repeats the key once per design of the group, so both the number of
        // designs and their category are checked.
        EXPECT_EQ(categoriesShown(g), QStringList(groups.at(1).second.size(), key));
        settle();
        EXPECT_EQ(g->findChildren<QWidget*>(QRegularExpression("^templateGalleryHeading_")).size(), 0);
    }
    click("templateGalleryChip_all");
    EXPECT_EQ(g->selectedCategory(), QString());
    EXPECT_EQ(categoriesShown(g), all);
}

// Tells apart the three ways out of the gallery: the preview, which returns to it, the card, which
// moves on to the form, and the close button, which leads nowhere.
TEST_F(TemplateGalleryTest, APreviewChoosesNothingACardChoosesItsDesignAndDismissingOpensNoForm) {
    InvoiceTemplateGallery* g = openGallery();
    ASSERT_NE(g, nullptr);
    // Kept to recognise the same gallery when the preview above it is closed, instead of accepting
    // just any open sheet.
    CorvantaModalRoute* gallery = top();
    KitListView* first = g->lists().first();
    auto* model = static_cast<RecordListModel<int>*>(first->model());
    ASSERT_TRUE(clickRowAction(first, 0, "a4"));
    settle();
    ASSERT_NE(find<QWidget>("templatePreviewSheet"), nullptr);
    EXPECT_EQ(CorvantaModalRoute::openRoutes(nav.get()).size(), 2) << "the preview opens over the gallery";
    top()->closeWithoutValue();
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == gallery; }, 4000));
    EXPECT_EQ(form(), nullptr);

    // The row is turned into its catalogue position before the click, while the gallery is still
    // open. The first list needs at least two designs for row 1 to exist.
    const InvoiceTemplatePreset& chosen = invoiceTemplateCatalog().at(model->rowAt(1));
    clickRow(first, 1);
    settle();
    ASSERT_NE(form(), nullptr) << "the card chooses its design";
    EXPECT_EQ(form()->values().text("name"), chosen.name);
    top()->closeWithoutValue();
    // With the form closed no sheet is left, so the gallery had already gone when the card was
    // chosen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 4000));

    click("templatesCreate");
    ASSERT_NE(find<InvoiceTemplateGallery>("templateGallery"), nullptr);
    EXPECT_EQ(find<InvoiceTemplateGallery>("templateGallery")->selectedCategory(), QString()) << "each opening starts at Tous";
    click("templateGalleryClose");
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 4000));
    EXPECT_EQ(form(), nullptr) << "a dismissed gallery opens no form";
}

// The card is built by a static function from a preset alone, so each format can be checked
// without opening the gallery.
TEST(TemplateGalleryCards, ThumbnailAndPillsOfADesignInItsOwnAccent) {
    struct Case {
        const char* format;
        const char* badge;
        char32_t icon;
    };
    // An accent of E11D48 is opaque, so rgba gives FFE11D48. The cards hold the colour in that
    // form, where 0 stands for no accent.
    const QColor accent(0xE1, 0x1D, 0x48);
    for (const Case& c : {Case{"dual", "80 mm · A4", LucideIcons::printer}, Case{"thermal", "80 mm", LucideIcons::printer},
                          Case{"a4", "A4", LucideIcons::fileText}}) {
        InvoiceTemplatePreset p;
        p.name = "Maison";
        p.description = "Commerce · moderne";
        p.category = "retail";
        p.format = c.format;
        // The layout code loses its underscores on the way to its pill: "ticket_center_bold" is
        // shown as "ticket center bold".
        p.layout = "ticket_center_bold";
        p.accent = accent;
        const RowCard card = InvoiceTemplateGallery::card(p);
        EXPECT_EQ(card.thumbnail.accent, accent.rgba()) << c.format;
        EXPECT_EQ(card.thumbnail.icon, c.icon) << c.format << ": a printer for a ticket, a page for A4";
        ASSERT_EQ(card.pills.size(), 3) << c.format;
        // The category and the layout in the design's accent, the format in grey.
        EXPECT_EQ(card.pills[0].label, InvoiceTemplateCategory::label("retail"));
        EXPECT_EQ(card.pills[0].accent, accent.rgba());
        EXPECT_EQ(card.pills[1].label, c.badge);
        EXPECT_EQ(card.pills[1].tone, Tone::neutral);
        EXPECT_EQ(card.pills[1].accent, 0u);
        EXPECT_EQ(card.pills[2].label, "ticket center bold");
        EXPECT_EQ(card.pills[2].accent, accent.rgba());
        EXPECT_EQ(card.subtitle, "Commerce · moderne") << "the layout is a pill, not a line";
        EXPECT_TRUE(card.status.isEmpty() && card.badge.isEmpty());
        EXPECT_EQ(card.actions.size(), 2);
    }
}

namespace {
// The templates page over a held list of templates; the backend answers each
// template's detail with its design and records every write.
class TemplatesScreenTest : public FinanceScreensTest {
protected:
    // Fill this before calling open. The answer reads it anew at each list request, so later
    // changes would show at the next reload.
    QJsonArray rows;
    ListScreenBase* page = nullptr;
    void open() {
        // A request with an id gets the same small design whatever the id, which is only echoed
        // back; without one it gets the held rows. Templates listed without HTML can thus still be
        // previewed.
        backend.on("GET", "/api/invoice-templates.php", [this](const RecordedRequest& r) {
            if (r.query.hasQueryItem("id"))
                return FakeResponse::json(ok({{"data", QJsonObject{{"id", r.query.queryItemValue("id").toInt()}, {"html_content", "<p>{{company}}</p>"},
                                                                   {"css_content", "p{}"}, {"footer_text", "Pied"}}}}));
            return FakeResponse::json(ok({{"data", rows}}));
        });
        backend.on("POST", "/api/invoice-templates.php", FakeResponse::json(ok({{"data", QJsonObject{{"id", 90}}}})));
        page = show(InvoiceTemplatesScreen::create());
    }
    // Valid only after open: until then the page is null.
    RowCard card(int row) const { return page->view()->model()->index(row, 0).data(RecordListModelBase::CardRole).value<RowCard>(); }
    static QStringList keys(const QList<CardButton>& buttons) {
        QStringList out;
        for (const CardButton& b : buttons) out << b.key;
        return out;
    }
    // Tries the six known entries in a fixed order and keeps those present. The result tells which
    // entries the menu offers, not the order they stand in on screen.
    QStringList menuShown() const {
        QStringList out;
        for (const char* key : {"thermal", "a4", "default", "system", "edit", "delete"})
            if (find<QWidget>(QStringLiteral("templateMenu_") + QString::fromLatin1(key))) out << QString::fromLatin1(key);
        return out;
    }
    // The recorded bodies in the order they were received, so first and last refer to the order of
    // sending.
    QList<QJsonObject> posts() const {
        QList<QJsonObject> out;
        for (const RecordedRequest& r : requestsWith("POST", "/api/invoice-templates.php")) out << r.json();
        return out;
    }
    // Closes the topmost sheet and waits until it is gone, content and all.
    void closeTop() {
        // The guarded pointer turns null when the route is destroyed, which is a stronger sign
        // than its no longer being on top. Without that, a search by name just after could still
        // find the old sheet's widgets, such as an entry of the previous menu.
        QPointer<CorvantaModalRoute> shown(top());
        shown->closeWithoutValue();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // Deletion asked for with deleteLater waits as a posted event; delivering those events
            // here lets the sheet really go during the wait.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return shown.isNull();
        }, 4000));
    }
};
} // namespace

// The rows are left empty, so this is the page as a new enterprise sees it, followed by the form
// for a template written by hand.
TEST_F(TemplatesScreenTest, NoTemplateOffersTheGalleryInstallAndNoSystemButton) {
    open();
    // The count is taken from the catalogue, so the expected texts follow its size.
    const QString count = QString::number(invoiceTemplateCatalogCount());
    EXPECT_TRUE(find("templatesEmpty")->isVisible());
    EXPECT_TRUE(textsOf(page).contains("Aucun modèle — installez la galerie (" + count + ") ou créez le vôtre"));
    EXPECT_EQ(find<QPushButton>("templatesEmptyAction")->text(), "Installer les " + count + " modèles");
    EXPECT_EQ(find<QPushButton>("templatesInstall")->text(), "Installer les " + count + " modèles");
    EXPECT_FALSE(find("templatesSystem")->isVisible()) << "no default, no way back to the system template";
    EXPECT_TRUE(find("templatesScratch")->isVisible());
    const QString figures = textsOf(find("templatesKpis"));
    EXPECT_TRUE(figures.contains("Galerie") && figures.contains(count)) << figures.toStdString();
    shoot(page, "finance_templates_empty");

    // "Créer from scratch" opens the new template on the starting design.
    click("templatesScratch");
    ASSERT_NE(form(), nullptr);
    EXPECT_EQ(form()->values().text("footer_text"), "Merci pour votre confiance — Corvanta");
    EXPECT_EQ(form()->values().text("html_content"), InvoiceTemplatesScreen::defaultHtml());
    EXPECT_TRUE(InvoiceTemplatesScreen::defaultCss().startsWith("body { font-family: system-ui, sans-serif; color: #0f172a; margin: 32px; }\n"));
    EXPECT_EQ(InvoiceTemplatesScreen::defaultCss().count(u'\n'), 10);
    const QString sheet = textsOf(top());
    for (const char* text : {"Nouveau modèle", "HTML/CSS avec placeholders", "Texte de pied de page", "Pour ce type de document", "Contenu HTML", "CSS",
                             "Aperçu & impression"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(find<QPushButton>("templateFormSubmit")->text(), "Créer le modèle");
    saveScreenshot(top(), "finance_template_form");
    // The form's previews show what is being typed, before anything is saved.
    form()->setValue("html_content", "<h1>Essai</h1>");
    // The preview is asked for while the form is unsaved. The empty list of writes at the end
    // shows that previewing does not store anything first.
    click("templateFormThermal");
    auto* preview = find<InvoiceTemplatePreviewSheet>("templatePreviewSheet");
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->format(), InvoiceTemplatePreviewFormat::thermal);
    EXPECT_TRUE(posts().isEmpty());
}

// Setting and clearing the default. The backend goes on answering with the same rows whatever is
// sent, so the first template still looks like the default after the clear, and the second keeps
// its "default" button for the last step.
TEST_F(TemplatesScreenTest, TheDefaultTemplateLeadsBackToTheSystemOnlyOnceConfirmed) {
    // The default flag comes as the number 1 on one row and as false on the other, and only the
    // first has a type label.
    rows = {QJsonObject{{"id", 4}, {"name", "Maison"}, {"type", "invoice"}, {"type_label", "Facture"}, {"is_default", 1}},
            QJsonObject{{"id", 5}, {"name", "Devis clair"}, {"type", "quote"}, {"is_default", false}}};
    open();
    EXPECT_EQ(card(0).status.label, "Par défaut");
    EXPECT_EQ(keys(card(0).buttons), (QStringList{"thermal", "a4"})) << "the default has no \"Utiliser partout\"";
    EXPECT_EQ(keys(card(1).buttons), (QStringList{"thermal", "a4", "default"}));
    EXPECT_EQ(card(1).subtitle, "Devis") << "no type label: the type's own";
    EXPECT_TRUE(find("templatesSystem")->isVisible());
    shoot(page, "finance_templates");

    ASSERT_TRUE(clickRowAction(page->view(), 0, "menu"));
    settle();
    // "system" stands where the other row has "default": a template that is already the default
    // can only be given up, not set again.
    EXPECT_EQ(menuShown(), (QStringList{"thermal", "a4", "system", "edit", "delete"}));
    closeTop();
    ASSERT_TRUE(clickRowAction(page->view(), 1, "menu"));
    settle();
    EXPECT_EQ(menuShown(), (QStringList{"thermal", "a4", "default", "edit", "delete"}));
    closeTop();

    // Cancelled, nothing is sent; confirmed, the enterprise default is cleared.
    click("templatesSystem");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") != nullptr; }, 4000));
    EXPECT_TRUE(textsOf(top()).contains("Revenir au modèle système ?"));
    EXPECT_EQ(find<QPushButton>("confirmButton")->text(), "Rétablir le système");
    closeTop();
    // Time for a wrongly sent write to be recorded before the list is checked.
    settle();
    EXPECT_TRUE(posts().isEmpty()) << "a dismissed question clears nothing";
    click("templatesSystem");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") != nullptr; }, 4000));
    QTest::mouseClick(find<QPushButton>("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posts().isEmpty(); }, 8000));
    // No id goes with it: the default of the enterprise is cleared as a whole, not taken off one
    // template.
    EXPECT_EQ(posts().first(), (QJsonObject{{"action", "clear_default"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Modèle système rétabli"; }, 8000));

    ASSERT_TRUE(clickRowButton(page->view(), 1, "default"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Modèle appliqué partout (A4 + thermique)"; }, 8000));
    EXPECT_EQ(posts().last(), (QJsonObject{{"action", "set_default"}, {"id", 5}}));
}

TEST_F(TemplatesScreenTest, ThePreviewPairShowsTheStoredDesignInEachFormat) {
    // The first row has no design, so its preview needs the detail. The second carries its own,
    // with HTML made of one space.
    rows = {QJsonObject{{"id", 4}, {"name", "Maison"}, {"type", "invoice"}}, QJsonObject{{"id", 6}, {"name", "Vide"}, {"html_content", " "}, {"css_content", "x"}}};
    open();
    for (const auto& [key, format] : {std::pair{"thermal", InvoiceTemplatePreviewFormat::thermal}, std::pair{"a4", InvoiceTemplatePreviewFormat::a4}}) {
        ASSERT_TRUE(clickRowButton(page->view(), 0, key));
        ASSERT_TRUE(QTest::qWaitFor([&] { return find<InvoiceTemplatePreviewSheet>("templatePreviewSheet") != nullptr; }, 8000)) << key;
        EXPECT_EQ(find<InvoiceTemplatePreviewSheet>("templatePreviewSheet")->format(), format) << key;
        // The sheet is fully gone before the next format, so the next search cannot return the
        // thermal one.
        closeTop();
    }
    EXPECT_FALSE(requestsWith("GET", "/api/invoice-templates.php").isEmpty());
    // A row holding its design is shown without a read; blank HTML is said.
    ASSERT_TRUE(clickRowButton(page->view(), 1, "thermal"));
    // A detail read would have returned real HTML for this id, so this message also proves that
    // the row's own blank text was used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == "Ce modèle n'a pas encore de HTML"; }, 4000));
    EXPECT_EQ(find<QWidget>("templatePreviewSheet"), nullptr);
}

// The catalogue is installed over one template that already bears a design's name. Names are
// matched without regard to case: that one is rewritten under its id, and the rest are created.
TEST_F(TemplatesScreenTest, TheInstallCreatesWhatIsMissingAndRewritesSameNamedDesignsKeepingTheirOwnFlags) {
    const QList<InvoiceTemplatePreset>& catalog = invoiceTemplateCatalog();
    // Two designs at least, so that there is one to rewrite and one to create.
    ASSERT_GE(catalog.size(), 2);
    // The first design held under another case, default, with its own logo.
    rows = {QJsonObject{{"id", 31}, {"name", catalog.at(0).name.toUpper()}, {"is_default", 1}, {"logo_url", "https://logo.test/a.png"}}};
    open();
    click("templatesInstall");
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QPushButton>("confirmButton") != nullptr; }, 4000));
    QTest::mouseClick(find<QPushButton>("confirmButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack().contains("designs mis à jour"); }, 60000)) << snack().toStdString();
    // Names are compared in lower case, so designs that differ only in case count once, as they
    // should for the number of writes.
    QSet<QString> names;
    for (const InvoiceTemplatePreset& p : catalog) names.insert(p.name.toLower());
    const QList<QJsonObject> sent = posts();
    ASSERT_EQ(sent.size(), names.size()) << "one write per distinct design name";
    const QJsonObject update = sent.first();
    EXPECT_EQ(update.value("action"), "update");
    EXPECT_EQ(update.value("id"), 31);
    // The row held the number 1 and the update sends a true. The flag comes from the stored
    // template, so a reinstall does not take the default away from it.
    EXPECT_EQ(update.value("is_default"), true) << "the template's own default flag";
    EXPECT_EQ(update.value("logo_url"), "https://logo.test/a.png");
    // The row held the name in capitals; the update puts back the catalogue's spelling.
    EXPECT_EQ(update.value("name"), catalog.at(0).name);
    for (int i = 1; i < sent.size(); ++i) {
        EXPECT_EQ(sent.at(i).value("action"), "create");
        EXPECT_FALSE(sent.at(i).contains("logo_url"));
    }
    // All names but one are created: with 3 distinct names it would read "2 installés · 1 designs
    // mis à jour".
    EXPECT_EQ(snack(), QString::number(names.size() - 1) + " installés · 1 designs mis à jour");
}

// A stored type outside the four shows the invoice entry; saved untouched it
// keeps its own, chosen it is the one chosen.
TEST_F(TemplatesScreenTest, ATypeOutsideTheFourIsKeptUntilAnotherIsChosen) {
    // The row holds its design already, so the form can be filled from it.
    rows = {QJsonObject{{"id", 8}, {"name", "Reçu"}, {"type", "receipt"}, {"html_content", "<p>x</p>"}, {"css_content", "p{}"}}};
    open();
    clickRow(page->view(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form() != nullptr; }, 8000));
    EXPECT_EQ(form()->values().text("type"), "invoice") << "the invoice entry is shown";
    click("templateFormSubmit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !posts().isEmpty(); }, 8000));
    EXPECT_EQ(posts().last().value("type"), "receipt");
}

// The templates page speaks French in every interface language, its form too, and
// lays its cards in a grid of tiles at least 300 wide.
TEST_F(TemplatesScreenTest, TheTemplatesPageIsFrenchInEveryLanguageAndItsCardsStandInAGrid) {
    for (int i = 1; i <= 5; ++i)
        rows.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Modèle %1").arg(i)}, {"type", "quote"}, {"is_default", i == 1}});
    for (const char* lang : {"en", "tr"}) {
        // Adds the language to every failure inside the loop, since both rounds run the same
        // checks.
        SCOPED_TRACE(lang);
        LocaleController::instance().setFromApiCode(QString::fromLatin1(lang), false);
        // Called once per language: the answers are registered again and a new page is built under
        // the language just set.
        open();
        const QString hero = textsOf(find("templatesHero"));
        EXPECT_TRUE(hero.contains("Modèles facture") && hero.contains("Défaut = A4 + thermique partout · sinon modèle système Corvanta"))
            << hero.toStdString();
        const QString figures = textsOf(find("templatesKpis"));
        for (const char* label : {"Modèles", "Par défaut", "Galerie"}) EXPECT_TRUE(figures.contains(QString::fromUtf8(label))) << label;
        EXPECT_EQ(find<QPushButton>("templatesScratch")->text(), "Créer from scratch");
        EXPECT_EQ(find<QPushButton>("templatesSystem")->text(), "Modèle système");
        EXPECT_EQ(card(0).status.label, "Par défaut");
        EXPECT_EQ(card(0).subtitle, "Devis");
        EXPECT_EQ(card(1).buttons.last().label, "Utiliser partout");
        // With tiles at least 300 wide, 1280 holds at most 4 and 800 at most 2, since three would
        // need 900.
        for (const auto& [size, columns] : {std::pair{QSize(1280, 720), 4}, std::pair{QSize(800, 600), 2}}) {
            nav->resize(size);
            settle();
            // Retries until the count matches, because the columns follow the resize only once the
            // view has been laid out again.
            QTRY_COMPARE(page->view()->columns(), columns);
            if (QLatin1String(lang) == QLatin1String("en"))
                saveScreenshot(nav.get(), QStringLiteral("finance_templates_grid_%1x%2").arg(size.width()).arg(size.height()));
        }
        nav->resize(1280, 720);
        settle();
        click("templatesScratch");
        ASSERT_NE(form(), nullptr);
        const QString sheet = textsOf(top());
        for (const char* text : {"Nouveau modèle", "HTML/CSS avec placeholders", "Pour ce type de document", "Contenu HTML", "Aperçu & impression"})
            EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text;
        EXPECT_EQ(find<QPushButton>("templateFormSubmit")->text(), "Créer le modèle");
        // The form goes before the page under it, so the next language finds neither of them by
        // name.
        closeTop();
        nav->pop();
        settle();
    }
    LocaleController::instance().resetForTesting();
}
