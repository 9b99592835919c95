// Invoicing end to end, against the local test backend in its own process:
// the demo manager invoices Amélie Durand two products, opens the document,
// records a part payment and sees what remains due fall by that amount, then
// invoices a point-of-sale sale, which leaves the sales on offer.
#include "e2e/e2e_fixture.h"

#include "app/kit/list_screen.h"
#include "app/kit/record_list_model.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_select_field.h"
#include "services/values/money.h"
#include "support/list_helpers.h"
#include "support/screenshot.h"

#include <QPushButton>
#include <QRegularExpression>

namespace {
class InvoicingRoadTest : public E2eFixture {
protected:
    void SetUp() override {
        E2eFixture::SetUp();
        if (HasFatalFailure()) return;
        signInAsManager();
    }
    // "Reste dû : 12,34 €" as a number.
    static double balanceOf(const QString& text) {
        QString digits = text.section(u':', 1);
        digits.remove(QRegularExpression(QStringLiteral("[^0-9,.-]")));
        return digits.replace(u',', u'.').toDouble();
    }
    QStringList saleRows() const {
        QStringList ids;
        for (auto* t : app->findChildren<CorvantaTapBox*>())
            if (t->objectName().startsWith("invoicesSale_") && t->isVisible()) ids << t->objectName();
        return ids;
    }
};
} // namespace

TEST_F(InvoicingRoadTest, AnInvoiceIsCreatedPaidInPartAndASaleIsInvoicedOnce) {
    home->selectSection(AppSection::invoices);
    auto* list = waitFor<ListScreenBase>("invoicesScreen");
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading() && list->rowCount() > 0; }, 10000));
    saveScreenshot(app, "e2e_invoices_list");

    // A new invoice for Amélie Durand with two product lines.
    auto* create = waitFor<QPushButton>("invoicesCreate");
    ASSERT_NE(create, nullptr);
    create->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return inTop<QWidget>("invoiceForm") != nullptr; }, 5000));
    ASSERT_TRUE(choose("invoiceForm_customer_id", "Amélie Durand"));
    for (const char* chip : {"invoiceFormProduct_0", "invoiceFormProduct_1"}) {
        auto* b = inTop<QPushButton>(chip);
        ASSERT_NE(b, nullptr) << chip;
        b->click();
    }
    const double total = inTop<QLineEdit>("invoiceForm_total")->text().toDouble();
    ASSERT_GT(total, 1.0);
    CorvantaModalRoute* form = CorvantaModalRoute::topmost(app);
    inTop<QPushButton>("invoiceFormSubmit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return CorvantaModalRoute::topmost(app) != form; }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000));

    // The newest document comes first: open it.
    const RowCard first = list->view()->model()->index(0, 0).data(RecordListModelBase::CardRole).value<RowCard>();
    EXPECT_TRUE(first.subtitle.startsWith("Amélie Durand")) << first.subtitle.toStdString();
    EXPECT_EQ(first.trailing, Money::text(total));
    clickRow(list->view(), 0);
    auto* balance = waitFor<CorvantaText>("invoiceDetailBalance");
    ASSERT_NE(balance, nullptr);
    const double due = balanceOf(balance->text());
    EXPECT_DOUBLE_EQ(due, total);
    saveScreenshot(app, "e2e_invoice_detail");

    // A part payment of 1.25: what remains falls by exactly that.
    auto* pay = waitFor<QPushButton>("invoiceDetailPay");
    ASSERT_NE(pay, nullptr);
    pay->click();
    auto* amount = waitFor<QLineEdit>("invoicePayment_amount");
    ASSERT_NE(amount, nullptr);
    amount->selectAll();
    QTest::keyClicks(amount, "1,25");
    inTop<QPushButton>("invoicePaymentSubmit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* b = app->findChild<CorvantaText*>("invoiceDetailBalance");
        return b && b->isVisible() && std::abs(balanceOf(b->text()) - (due - 1.25)) < 0.001;
    }, 8000)) << "the balance shown did not fall by the payment";
    EXPECT_NE(app->findChild<QWidget*>("invoiceDetailPayment_0"), nullptr);

    // Back on the list, a point-of-sale sale is invoiced and leaves the section.
    auto* back = waitFor<QWidget>("invoiceDetailBack");
    ASSERT_NE(back, nullptr);
    QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
    auto* header = waitFor<CorvantaTapBox>("invoicesSalesHeader");
    ASSERT_NE(header, nullptr);
    emit header->clicked();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !saleRows().isEmpty(); }, 5000));
    const QStringList before = saleRows();
    auto* row = app->findChild<CorvantaTapBox*>(before.first());
    emit row->clicked();
    auto* generate = waitFor<QPushButton>("invoicesGenerate");
    ASSERT_NE(generate, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return generate->isEnabled(); }, 3000));
    generate->click();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QStringList now = saleRows();
        // The invoiced sale goes; the others stay (one more may come into view below them).
        bool othersStay = true;
        for (qsizetype i = 1; i < before.size(); ++i) othersStay = othersStay && now.contains(before[i]);
        return !now.contains(before.first()) && othersStay && !list->controller()->isLoading();
    }, 10000)) << "the invoiced sale is still offered: " << saleRows().join(", ").toStdString();
}
