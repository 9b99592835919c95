// Letters typed where a console form wants a number: the SaaS invoice's tax,
// a promo code's cap, a help article's order. Each is refused under its field
// and nothing is sent; the tax field says it takes an amount.
#include "app/kit/form_sheet.h"
#include "app/widgets/corvanta_box.h"
#include "superadmin/pages/billing/platform_invoices_screen.h"
#include "superadmin/pages/billing/platform_promo_codes_screen.h"
#include "superadmin/pages/operations/help_sheets.h"
#include "superadmin_billing/billing_test_support.h"

#include <QJsonArray>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class ConsoleNumberFields : public BillingWidgets {};

// `form` is the prefix of the widget names. With "createInvoice" and "tax_amount" the test looks
// for "createInvoice_tax_amount", "createInvoice_tax_amountError" and "createInvoiceSubmit", so a
// new case must follow the same naming.
struct NumberCase {
    const char* form;
    const char* field;
    std::function<FormSpec(QWidget*)> make;
    std::function<void(FormSheet*)> fill; // the required fields, valid
};

TEST_F(ConsoleNumberFields, LettersInANumberAreRefusedAndNothingIsSent) {
    const QJsonObject enterprise{{"id", 7}, {"name", "Maison"}};
    // Each `fill` completes the other required fields, which leaves the letters as the only reason
    // for the form to refuse.
    const QList<NumberCase> cases{
        {"createInvoice", "tax_amount",
         [&](QWidget* w) { return CreateInvoiceSheet::form(w, QJsonObject{{"enterprises", QJsonArray{enterprise}}}, 7, enterprise); },
         [](FormSheet* s) { s->findChild<QLineEdit*>("createInvoice_amount")->setText("100"); }},
        {"promoForm", "max_discount", [](QWidget* w) { return PromoCodeFormSheet::form(w, {}, std::nullopt); },
         [](FormSheet* s) {
             s->findChild<QLineEdit*>("promoForm_codeInput")->setText("ETE");
             s->findChild<QLineEdit*>("promoForm_value")->setText("15");
         }},
        {"helpArticleForm", "sort_order", [](QWidget* w) { return HelpArticleFormSheet::form(w, {}, std::nullopt, "super_admin"); },
         [](FormSheet* s) {
             s->findChild<QLineEdit*>("helpArticleForm_title")->setText("Caisse");
             s->findChild<QPlainTextEdit*>("helpArticleForm_content")->setPlainText("Ouvrir la caisse");
         }},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.form);
        QWidget host;
        host.resize(1280, 720);
        host.show();
        // The backend log is shared by the three cases, so the check starts from its length before
        // this form opens. Only POSTs are forbidden after that point, as a form may still read
        // data while opening.
        const qsizetype before = backend.requests().size();
        FormSheet::open(&host, c.make(&host), [](std::optional<bool>) {});
        auto* sheet = billingTopSheet<FormSheet>(&host);
        ASSERT_TRUE(sheet);
        c.fill(sheet);
        const QString name = QLatin1String(c.form) + u'_' + QLatin1String(c.field);
        auto* field = sheet->findChild<QLineEdit*>(name);
        ASSERT_NE(field, nullptr) << name.toStdString();
        field->setText(QStringLiteral("vingt"));
        sheet->findChild<QPushButton*>(QLatin1String(c.form) + QStringLiteral("Submit"))->click();
        // The absence of a request cannot be awaited, so a short fixed pause gives a wrongly sent
        // one time to reach the log.
        QTest::qWait(50);
        for (qsizetype i = before; i < backend.requests().size(); ++i) EXPECT_NE(backend.requests().at(i).method, "POST");
        auto* error = sheet->findChild<CorvantaText*>(name + QStringLiteral("Error"));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        EXPECT_TRUE(error->text().startsWith(QStringLiteral("Saisissez un nombre"))) << error->text().toStdString();
        if (QLatin1String(c.field) == u"tax_amount") {
            EXPECT_TRUE(field->placeholderText().contains(QStringLiteral("Montant"))) << "the tax is an amount, not a rate";
            EXPECT_FALSE(field->placeholderText().isEmpty());
        }
        // `host` is destroyed at the end of each turn. The sheet is closed first and the event
        // loop runs once more, so pending work is handled while the host still exists and the next
        // case starts without an open route.
        if (auto* r = CorvantaModalRoute::topmost(&host)) r->closeWithoutValue();
        QTest::qWait(0);
    }
}

} // namespace
