// The sheets that write money keep one key per submit: a press again after a
// lost answer sends the same key (it can never pay twice, nor create a
// document twice), the sheet says what the lookup found, and a new sheet is a
// new write. (The transfer sheet's own case is with the transfers' tests.)
#include "api_fixture.h"

#include "app/kit/form_sheet.h"
#include "app/pages/customers/customer_payment_sheet.h"
#include "app/pages/invoicing/invoice_form_sheet.h"
#include "app/pages/invoicing/invoice_payment_sheet.h"
#include "app/pages/sales/sale_return_form_sheet.h"
#include "support/lost_answer_fixture.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace {
struct MoneySheet {
    const char* name;
    QString path;
    std::function<void(QWidget*, std::function<void(std::optional<bool>)>)> open;
    QString amountField, submitButton, errorText;
};

using MoneyWriteSheetsTest = FakeLostAnswerFixture<ApiFixture>;
} // namespace

const QList<MoneySheet>& moneySheets() {
    static const QList<MoneySheet> sheets = {
        {"customer payment", "/api/customers.php",
         [](QWidget* w, auto done) { CustomerPaymentSheet::open(w, 7, "Karim Benali", 45.5, std::move(done)); },
         "customerPaymentAmount", "customerPaymentSubmit", "customerPaymentError"},
        {"invoice payment", "/api/invoices.php",
         [](QWidget* w, auto done) { InvoicePaymentSheet::open(w, "€", "FAC-12", 5, 40, std::move(done)); },
         "invoicePayment_amount", "invoicePaymentSubmit", "invoicePaymentError"},
        // A new document: saved again after a lost answer, it is created once.
        {"new invoice", "/api/invoices.php",
         [](QWidget* w, auto done) { InvoiceFormSheet::open(w, InvoicesMeta{}, std::nullopt, {}, std::move(done)); },
         "invoiceForm_total", "invoiceFormSubmit", "invoiceFormError"},
    };
    return sheets;
}

TEST_F(MoneyWriteSheetsTest, APressAgainAfterALostAnswerSendsTheSameKey) {
    for (const MoneySheet& sheet : moneySheets()) {
        SCOPED_TRACE(sheet.name);
        backend.clearRequests();
        std::optional<std::optional<bool>> result;
        sheet.open(host.get(), [&](std::optional<bool> r) { result = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return inSheet<QLineEdit>(sheet.amountField) != nullptr; }, 5000));
        inSheet<QLineEdit>(sheet.amountField)->setText("12,50");

        // The answer is lost and nothing was recorded: the sheet says so and stays.
        backend.on("POST", sheet.path, FakeResponse::connectionReset());
        lookupFindsNothing();
        inSheet<QPushButton>(sheet.submitButton)->click();
        const auto shown = [&] {
            auto* error = inSheet<CorvantaText>(sheet.errorText);
            return error ? error->text() : QString();
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return shown() == IdempotentWrite::notRecordedText(); }, 8000))
            << shown().toStdString();
        EXPECT_FALSE(result.has_value());
        const QString shot = QString::fromLatin1(sheet.name).replace(u' ', u'_') + QStringLiteral("_lost_answer_");
        settle();
        saveScreenshot(host.get(), shot + QStringLiteral("1280x720"));
        host->resize(800, 600);
        settle();
        saveScreenshot(host.get(), shot + QStringLiteral("800x600"));
        host->resize(1280, 720);

        // Pressed again: the same write, under the same key, recorded once.
        backend.on("POST", sheet.path, FakeResponse::json(QJsonObject{{"success", true}}));
        inSheet<QPushButton>(sheet.submitButton)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
        EXPECT_EQ(*result, std::optional<bool>(true));
        const auto keys = postedKeys(sheet.path);
        ASSERT_GE(keys.size(), 2);
        EXPECT_FALSE(keys.first().isEmpty());
        EXPECT_EQ(QSet<QByteArray>(keys.cbegin(), keys.cend()).size(), 1);

        // A new sheet is a new payment.
        result.reset();
        sheet.open(host.get(), [&](std::optional<bool> r) { result = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return inSheet<QLineEdit>(sheet.amountField) != nullptr; }, 5000));
        inSheet<QLineEdit>(sheet.amountField)->setText("1");
        inSheet<QPushButton>(sheet.submitButton)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
        EXPECT_NE(postedKeys(sheet.path).last(), keys.first());
    }
}

// Closed while its write's outcome is unknown, a sheet answers as a saved
// one, so that the screen it leaves reads the records again.
TEST_F(MoneyWriteSheetsTest, ASheetClosedOnAnUnknownOutcomeAnswersAsSaved) {
    for (const MoneySheet& sheet : moneySheets()) {
        SCOPED_TRACE(sheet.name);
        UnresolvedWrites::forgetForTesting();
        std::optional<std::optional<bool>> result;
        sheet.open(host.get(), [&](std::optional<bool> r) { result = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return inSheet<QLineEdit>(sheet.amountField) != nullptr; }, 5000));
        inSheet<QLineEdit>(sheet.amountField)->setText("12,50");
        backend.on("POST", sheet.path, FakeResponse::connectionReset());
        lookupDown();
        inSheet<QPushButton>(sheet.submitButton)->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownIn(sheet.errorText) == IdempotentWrite::unknownOutcomeText(); }, 8000))
            << shownIn(sheet.errorText).toStdString();
        // The user gives up on it.
        CorvantaModalRoute::topmost(host.get())->closeWithoutValue();
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        EXPECT_EQ(*result, std::optional<bool>(true));
    }
}

// A return whose answer was lost, outcome unknown: sent again, it is the same
// return, so the goods are never refunded and restocked twice.
TEST_F(MoneyWriteSheetsTest, AReturnSentAgainAfterAnUnknownOutcomeIsTheSameReturn) {
    const QString path = QStringLiteral("/api/sale-returns.php");
    backend.on("GET", path, FakeResponse::json(jsonObject(R"({"success":true,"data":{
        "sale":{"sale_number":"VTE-2026-000102","total":100,"refunded_total":0,"net_total":100,"remaining_due":0},
        "items":[{"sale_item_id":41,"product_name":"Huile d'olive 75 cl","quantity_sold":2,"quantity_remaining":2,"unit_refund":8.9}],
        "refund_methods":["cash"],"currency_symbol":"€"}})")));
    backend.on("POST", path, FakeResponse::connectionReset());
    // The backend cannot be asked either: the outcome is unknown.
    lookupDown();
    std::optional<bool> result;
    bool closed = false;
    SaleReturnFormSheet::open(host.get(), 7, [&](std::optional<bool> r) {
        result = r;
        closed = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return inSheet<QWidget>("saleReturnLine_41") != nullptr; }, 8000));
    settle();
    QTest::mouseClick(inSheet<QWidget>("saleReturnLine_41")->findChild<QToolButton*>("saleReturnPlus"), Qt::LeftButton);
    const auto send = [&] {
        emit inSheet<CorvantaButton>("saleReturnSubmit")->clicked();
        QPushButton* confirm = nullptr;
        if (!QTest::qWaitFor([&] { return (confirm = inSheet<QPushButton>("confirmButton")) != nullptr; }, 4000)) return false;
        QTest::mouseClick(confirm, Qt::LeftButton);
        return true;
    };
    ASSERT_TRUE(send());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* error = inSheet<CorvantaText>("saleReturnError");
        return error && error->text() == IdempotentWrite::unknownOutcomeText();
    }, 8000));
    EXPECT_FALSE(closed);
    settle();
    saveScreenshot(host.get(), QStringLiteral("sale_return_unknown_outcome_1280x720"));

    backend.on("POST", path, FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":3}})")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inSheet<QPushButton>("confirmButton") == nullptr; }, 4000));
    ASSERT_TRUE(send());
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed; }, 8000));
    EXPECT_EQ(result, std::optional<bool>(true));
    const auto keys = postedKeys(path);
    ASSERT_GE(keys.size(), 2);
    EXPECT_EQ(QSet<QByteArray>(keys.cbegin(), keys.cend()).size(), 1);
}
