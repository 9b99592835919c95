// The sheets that write money keep one key per submit: a press again after a
// lost answer sends the same key (it can never pay twice), the sheet says
// what the lookup found, and a new sheet is a new write.
#include "api_fixture.h"

#include "app/kit/form_sheet.h"
#include "app/pages/customers/customer_payment_sheet.h"
#include "app/pages/invoicing/invoice_payment_sheet.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "services/api/idempotent_write.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>

namespace {
struct MoneySheet {
    const char* name;
    QString path;
    std::function<void(QWidget*, std::function<void(std::optional<bool>)>)> open;
    QString amountField, submitButton, errorText;
};

class MoneyWriteSheetsTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        CorvantaModalRoute::setAnimationsEnabled(false);
        savedRetry = std::exchange(IdempotentWrite::lookupRetryMs, 20);
        signedInAs(QStringLiteral("PHPSESSID=desk1"));
        host = std::make_unique<QWidget>();
        host->resize(1280, 720);
        host->show();
        (void)QTest::qWaitForWindowExposed(host.get());
    }
    void TearDown() override {
        host.reset();
        IdempotentWrite::lookupRetryMs = savedRetry;
        CorvantaModalRoute::setAnimationsEnabled(true);
        ApiFixture::TearDown();
    }
    template <class T = QWidget>
    T* inSheet(const QString& name) const {
        auto* r = CorvantaModalRoute::topmost(host.get());
        return r ? r->findChild<T*>(name) : nullptr;
    }
    static void settle() {
        for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
    }
    QList<QByteArray> keysTo(const QString& path) const {
        QList<QByteArray> keys;
        for (const RecordedRequest& r : backend.requestsTo(path))
            if (r.method == "POST") keys << r.header("idempotency-key");
        return keys;
    }
    std::unique_ptr<QWidget> host;
    int savedRetry = 0;
};
} // namespace

TEST_F(MoneyWriteSheetsTest, APressAgainAfterALostAnswerSendsTheSameKey) {
    const MoneySheet sheets[] = {
        {"customer payment", "/api/customers.php",
         [](QWidget* w, auto done) { CustomerPaymentSheet::open(w, 7, "Karim Benali", 45.5, std::move(done)); },
         "customerPaymentAmount", "customerPaymentSubmit", "customerPaymentError"},
        {"invoice payment", "/api/invoices.php",
         [](QWidget* w, auto done) { InvoicePaymentSheet::open(w, "€", "FAC-12", 5, 40, std::move(done)); },
         "invoicePayment_amount", "invoicePaymentSubmit", "invoicePaymentError"},
    };
    for (const MoneySheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        backend.clearRequests();
        std::optional<std::optional<bool>> result;
        sheet.open(host.get(), [&](std::optional<bool> r) { result = r; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return inSheet<QLineEdit>(sheet.amountField) != nullptr; }, 5000));
        inSheet<QLineEdit>(sheet.amountField)->setText("12,50");

        // The answer is lost and nothing was recorded: the sheet says so and stays.
        backend.on("POST", sheet.path, FakeResponse::connectionReset());
        backend.on("GET", "/api/idempotency.php", FakeResponse::json(QJsonObject{
                                                      {"success", true}, {"data", QJsonObject{{"found", false}}}}));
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
        const auto keys = keysTo(sheet.path);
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
        EXPECT_NE(keysTo(sheet.path).last(), keys.first());
    }
}
