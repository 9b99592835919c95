// The invoicing vocabulary and arithmetic: labels, document names, the totals
// of the form with its lines and discount, the template preselection and the
// balance due.
#include "app/pages/invoicing/invoice_detail_screen.h"
#include "app/pages/invoicing/invoice_form_lines.h"
#include "app/pages/invoicing/invoice_form_sheet.h"
#include "app/pages/invoicing/invoice_payment_sheet.h"
#include "app/pages/invoicing/invoices_filters_sheet.h"
#include "app/pages/invoicing/invoices_labels.h"
#include "core/locale/locale_controller.h"
#include "l10n/app_localizations.h"
#include "support/test_environment.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// The language is held by a shared controller, so a test that switches it affects whatever runs
// next; TearDown puts French back. l() fetches the translations at the moment of the call instead
// of keeping them, so it has to be called after the switch.
class InvoicingValues : public ::testing::Test {
protected:
    void SetUp() override { resetTestEnvironment(); }
    void TearDown() override { LocaleController::instance().setFromApiCode("fr_FR", false); }
    static const AppLocalizations& l() { return AppLocalizations::current(); }
};

// Quantity, price and rate stay text, as in the form's fields, so that cases can hold input such
// as "2,5" or "abc" and leave the parsing to the code under test.
InvoiceLineDraft invoicingLine(const QString& qty, const QString& price, const QString& rate) {
    InvoiceLineDraft d;
    d.description = QStringLiteral("Article");
    d.quantity = qty;
    d.unitPrice = price;
    d.taxRate = rate;
    return d;
}

} // namespace

TEST_F(InvoicingValues, StatusAndTypeLabelsInEachLanguage) {
    struct Case {
        const char* lang;
        std::optional<QString> status;
        QString statusLabel;
        std::optional<QString> type;
        QString typeLabel;
    };
    // An absent type reads as the "All types" filter entry, whereas an absent or empty status
    // reads as a dash. Values outside the vocabulary, such as "archived" or "proforma", come back
    // unchanged rather than blank.
    const Case cases[] = {
        {"en_US", std::nullopt, "—", std::nullopt, "All types"},      // a document without status is no filter
        {"fr_FR", QString(), "—", QStringLiteral("quote"), "Devis"},
        {"tr_TR", QStringLiteral("paid"), "Ödendi", QStringLiteral("credit_note"), "Kredi notu"},
        {"tr_TR", QStringLiteral("overdue"), "Vadesi geçmiş", QStringLiteral("invoice"), "Fatura"},
        {"en_US", QStringLiteral("archived"), "archived", QStringLiteral("proforma"), "proforma"},
    };
    for (const Case& c : cases) {
        // The switch has to precede the label calls, since both take the translations current at
        // that moment.
        LocaleController::instance().setFromApiCode(c.lang, false);
        EXPECT_EQ(InvoicesLabels::statusLabel(l(), c.status), c.statusLabel) << c.lang;
        EXPECT_EQ(InvoicesLabels::typeLabel(l(), c.type), c.typeLabel) << c.lang;
    }
    LocaleController::instance().setFromApiCode("en_US", false);
    // The pickers keep their "no filter" entry.
    EXPECT_EQ(InvoicesLabels::statusOptions(l()).first(), InvoiceOption(QString(), "All statuses"));
    // The first element of an option is the value and the second its label; an empty value stands
    // for no filter.
    EXPECT_EQ(InvoicesLabels::paymentOptions(l()).first().first, QString());
    EXPECT_EQ(InvoicesLabels::recurrenceOptions(l()).size(), 5);
    // Recurrence differs from the filters here: its first entry carries the real value "none", not
    // an empty one.
    EXPECT_EQ(InvoicesLabels::recurrenceOptions(l()).first().first, "none");
    LocaleController::instance().setFromApiCode("tr_TR", false);
    EXPECT_EQ(InvoicesLabels::paymentLabel(l(), "paid"), "Ödendi");
    EXPECT_EQ(InvoicesLabels::paymentLabel(l(), "unpaid"), "Ödenmemiş");
}

TEST_F(InvoicingValues, Colours) {
    EXPECT_EQ(InvoicesLabels::statusColor("sent"), InvoicesLabels::statusColor("viewed"));
    // Draft, empty and unknown statuses share one neutral grey, so a status the app does not know
    // still gets a colour.
    for (const char* s : {"draft", "", "whatever"}) EXPECT_EQ(InvoicesLabels::statusColor(s), 0xFF64748Bu) << s;
    EXPECT_EQ(InvoicesLabels::statusColor("overdue"), 0xFFEF4444u);
    EXPECT_EQ(InvoicesLabels::typeAccent("quote"), 0xFF0EA5E9u);
    // An empty type falls back to an accent of its own, not to the grey used for unknown statuses
    // and payments.
    EXPECT_EQ(InvoicesLabels::typeAccent(""), 0xFF4F46E5u);
    EXPECT_EQ(InvoicesLabels::paymentColor("unpaid"), 0xFFEF4444u);
    EXPECT_EQ(InvoicesLabels::paymentColor("refunded"), 0xFF64748Bu);
}

TEST_F(InvoicingValues, DocumentNumberAndCustomer) {
    LocaleController::instance().setFromApiCode("en_US", false);
    struct Case {
        const char* json;
        QString number;
        QString customer;
    };
    // Only null or a missing key moves on from invoice_number to number. An empty string counts as
    // present, so the last case gives "" although number holds "X". A numeric 1042 becomes text,
    // and a customer name is trimmed before it is judged blank.
    const Case cases[] = {
        {R"({"invoice_number": 1042, "customer_name": " Amélie Durand "})", "1042", "Amélie Durand"},
        {R"({"number": "DEV-7", "customer_name": "   "})", "DEV-7", "Customer —"},
        {R"({"invoice_number": null, "number": null})", "—", "Customer —"},
        {R"({"invoice_number": "", "number": "X"})", "", "Customer —"},
    };
    for (const Case& c : cases) {
        const QJsonObject doc = QJsonDocument::fromJson(c.json).object();
        EXPECT_EQ(InvoicesLabels::docNumber(l(), doc), c.number) << c.json;
        EXPECT_EQ(InvoicesLabels::customerName(l(), doc), c.customer) << c.json;
    }
    LocaleController::instance().setFromApiCode("fr_FR", false);
    // An empty object takes the same fallback as a blank name, in the current language.
    EXPECT_EQ(InvoicesLabels::customerName(l(), {}), "Client —");
}

// Amounts go in and come out as text, so the comparisons also pin the formatting: computed amounts
// have two decimals, while the discount is handed back exactly as typed, "15" and not "15.00".
TEST_F(InvoicingValues, TotalsFromLinesAndByHand) {
    struct Case {
        const char* name;
        QList<InvoiceLineDraft> lines;
        InvoiceAmounts typed;
        InvoiceAmounts want;
    };
    // With lines, the typed subtotal and tax are overwritten: 3 × 10 gives 30.00, 20 % of it 6.00,
    // total 36.00. An unreadable quantity still counts as a line, so the typed 9s become 0.00.
    // Without lines the typed subtotal and tax stand and only the total is worked out: 100 - 10 +
    // 20 = 110.00.
    const Case cases[] = {
        {"one line at 20 %", {invoicingLine("3", "10", "20")}, {"0", "0", "0", "0"}, {"30.00", "0", "6.00", "36.00"}},
        {"no lines: typed amounts stay", {}, {"100", "10", "20", "0"}, {"100", "10", "20", "110.00"}},
        {"comma as decimal mark", {invoicingLine("2,5", "4", "0")}, {"0", "0", "0", "0"}, {"10.00", "0", "0.00", "10.00"}},
        {"unreadable quantity counts 0", {invoicingLine("abc", "4", "20")}, {"9", "0", "9", "0"}, {"0.00", "0", "0.00", "0.00"}},
        // 15 off 150 spreads as 10 and 5: the tax is 20 % of 90, not of 100.
        {"discount over a 20 % and a 0 % line", {invoicingLine("1", "100", "20"), invoicingLine("1", "50", "0")}, {"0", "15", "0", "0"},
         {"150.00", "15", "18.00", "153.00"}},
        {"cents, not floating error", {invoicingLine("3", "0.1", "0"), invoicingLine("1", "43.2", "0")}, {"0", "0.01", "0", "0"},
         {"43.50", "0.01", "0.00", "43.49"}},
    };
    for (const Case& c : cases) {
        const InvoiceAmounts got = InvoiceFormMath::recalc(c.lines, c.typed);
        EXPECT_EQ(got.subtotal, c.want.subtotal) << c.name;
        EXPECT_EQ(got.discount, c.want.discount) << c.name;
        EXPECT_EQ(got.tax, c.want.tax) << c.name;
        EXPECT_EQ(got.total, c.want.total) << c.name;
    }
}

TEST_F(InvoicingValues, LineJsonCarriesNumbersAndTheTaxAfterTheDiscount) {
    // The stored price arrives as the text "10" and has to leave as a number. The line's total is
    // 3 × 10 = 30 before tax, with the 6 of tax in its own key.
    const QJsonArray one = InvoiceFormMath::itemsJson({InvoiceLineDraft::fromItem(
                                                          QJsonObject{{"quantity", 3}, {"unit_price", "10"}, {"tax_rate", 20}, {"description", "Café"}})},
                                                      "0");
    ASSERT_EQ(one.size(), 1);
    const QJsonObject line = one.first().toObject();
    EXPECT_EQ(line, (QJsonObject{{"description", "Café"}, {"quantity", 3.0}, {"unit_price", 10.0}, {"tax_rate", 20.0}, {"tax_amount", 6.0}, {"total", 30.0}}));
    EXPECT_TRUE(line.value("quantity").isDouble());
    // The discount of 15 is shared by line amount: the first line bears 100/150 of it, 10, and is
    // taxed on 90, giving 18. The second bears 5, but its rate is 0.
    const QJsonArray two = InvoiceFormMath::itemsJson({invoicingLine("1", "100", "20"), invoicingLine("1", "50", "0")}, "15");
    EXPECT_EQ(two[0].toObject().value("tax_amount").toDouble(), 18.0);
    EXPECT_EQ(two[1].toObject().value("tax_amount").toDouble(), 0.0);
    // A stored line with an unreadable product id has none in its JSON, and neither has a free line.
    const QJsonObject unreadable = InvoiceFormMath::itemsJson({InvoiceLineDraft::fromItem({{"product_id", "x"}, {"quantity", 1}})}, "0")[0].toObject();
    // The key itself must be absent; a null or 0 product id would fail this check.
    EXPECT_FALSE(unreadable.contains("product_id"));
    EXPECT_FALSE(InvoiceFormMath::itemsJson({InvoiceLineDraft::freeLine()}, "0")[0].toObject().contains("product_id"));
}

TEST_F(InvoicingValues, ProductLinesTakeThePriceAndTheRateOfTheOptions) {
    struct Case {
        QJsonObject product;
        QString price;
        QString rate;
        QString description;
    };
    // selling_price wins over price, so the first case gives 3.5 and not 9. Price alone is used
    // when selling_price is missing, and its text "2,40" is read with a decimal comma. A product
    // with only an id gets zero price and rate and a generic description.
    const Case cases[] = {
        {{{"id", 4}, {"name", "Thé"}, {"selling_price", 3.5}, {"price", 9}, {"tax_rate", 5.5}}, "3.5", "5.5", "Thé"},
        {{{"id", 5}, {"name", "Riz"}, {"price", "2,40"}}, "2.4", "0.0", "Riz"},
        {{{"id", 6}}, "0.0", "0.0", "Article"},
    };
    for (const Case& c : cases) {
        const InvoiceLineDraft d = InvoiceLineDraft::fromProduct(c.product);
        EXPECT_EQ(d.unitPrice, c.price);
        EXPECT_EQ(d.taxRate, c.rate);
        EXPECT_EQ(d.description, c.description);
        EXPECT_EQ(d.quantity, "1.0");
    }
    // shortDecimal keeps at least one decimal, the form in which a product's price and rate enter
    // a line; twoDecimals is the padded form for amounts.
    EXPECT_EQ(InvoiceFormMath::shortDecimal(120), "120.0");
    EXPECT_EQ(InvoiceFormMath::shortDecimal(99.5), "99.5");
    EXPECT_EQ(InvoiceFormMath::twoDecimals(1234.5), "1234.50");
}

TEST_F(InvoicingValues, TemplatePreselection) {
    // The default flag comes as a number, a text and a boolean, and the last template has no type,
    // so the list covers the spellings the selection must accept.
    const QList<QJsonObject> templates{{{"id", 1}, {"name", "A"}, {"type", "quote"}, {"is_default", 1}},
                                       {{"id", 2}, {"name", "B"}, {"type", "invoice"}},
                                       {{"id", 3}, {"name", "C"}, {"type", "invoice"}, {"is_default", "1"}},
                                       {{"id", 4}, {"name", "Untyped"}, {"is_default", true}}};
    // Template 2 comes earlier and also fits invoices, but 3 carries the default flag and wins.
    EXPECT_EQ(InvoiceFormSheet::defaultTemplateIdFor(templates, "invoice"), 3);
    EXPECT_EQ(InvoiceFormSheet::defaultTemplateIdFor(templates, "quote"), 1);
    // The untyped template 4 is flagged as default, yet it is not picked for a type that has no
    // template of its own.
    EXPECT_EQ(InvoiceFormSheet::defaultTemplateIdFor(templates, "delivery_note"), std::nullopt);
    EXPECT_EQ(InvoiceFormSheet::defaultTemplateIdFor({}, "invoice"), std::nullopt);
    // mid(1, 1) leaves only template 2, which has no default flag: a matching template is still
    // preselected when none is flagged.
    EXPECT_EQ(InvoiceFormSheet::defaultTemplateIdFor(templates.mid(1, 1), "invoice"), 2);
    // A template without type is offered for invoices, never preselected; a type without any offers all.
    EXPECT_EQ(InvoiceFormSheet::templatesFor(templates, "invoice").size(), 3);
    // mid(0, 3) drops the untyped template, so nothing fits a delivery note and all three are
    // offered.
    EXPECT_EQ(InvoiceFormSheet::templatesFor(templates.mid(0, 3), "delivery_note").size(), 3);
}

TEST_F(InvoicingValues, BalanceDueAndThePaymentAmount) {
    struct Case {
        QJsonObject invoice;
        double balance;
        QString amount;
    };
    // A balance_due that is present wins even at 0, so the third case owes nothing although 100 -
    // 40 is 60. When it is null or missing, the balance is total less amount_paid, never below
    // zero: 100 - 120 gives 0. A missing amount_paid counts as 0, and "1250,5" is read with a
    // decimal comma.
    const Case cases[] = {
        {{{"total", 100}, {"amount_paid", 40}}, 60, "60.00"},
        {{{"total", 100}, {"amount_paid", 120}}, 0, ""},
        {{{"total", 100}, {"amount_paid", 40}, {"balance_due", 0}}, 0, ""},
        {{{"total", "1250,5"}, {"balance_due", QJsonValue::Null}}, 1250.5, "1250.50"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(InvoiceDetailScreen::balanceDue(c.invoice), c.balance);
        // A zero balance prefills an empty field, not "0.00".
        EXPECT_EQ(InvoicePaymentSheet::initialAmount(InvoiceDetailScreen::balanceDue(c.invoice)), c.amount);
    }
    // The time is dropped and the day comes first; null gives a dash, and text that is no date is
    // shown as it stands.
    EXPECT_EQ(InvoiceDetailScreen::dateText(QJsonValue("2026-03-04 10:00:00")), "04/03/2026");
    EXPECT_EQ(InvoiceDetailScreen::dateText(QJsonValue()), "—");
    EXPECT_EQ(InvoiceDetailScreen::dateText(QJsonValue("bientôt")), "bientôt");
}

TEST_F(InvoicingValues, FiltersSubtitleCountsTheActiveFilters) {
    InvoicesFilters f;
    // The search text and the document type are set first to show that neither counts as an active
    // filter.
    f.q = "ignored";
    f.type = "quote";
    EXPECT_EQ(InvoicesFiltersSheet::activeCount(f), 0);
    f.status = "paid";
    f.customerId = 3;
    // A minimum of spaces only is treated as unset, so the count of 2 comes from the status and
    // the customer.
    f.minTotal = "  ";
    EXPECT_EQ(InvoicesFiltersSheet::activeCount(f), 2);
    LocaleController::instance().setFromApiCode("en_US", false);
    // Zero, one and several have separate wordings, so the three counts check the branches one by
    // one.
    EXPECT_EQ(InvoicesFiltersSheet::subtitle(0), "Refine your documents");
    EXPECT_EQ(InvoicesFiltersSheet::subtitle(1), "1 active filter");
    EXPECT_EQ(InvoicesFiltersSheet::subtitle(2), "2 active filters");
    // subtitle() takes no translations argument and follows the current language, so the switch
    // must come before the call.
    LocaleController::instance().setFromApiCode("tr_TR", false);
    EXPECT_EQ(InvoicesFiltersSheet::subtitle(1), "1 etkin filtre");
}
