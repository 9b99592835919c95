// A customer payment whose answer was lost is looked up under its key before
// the same customer can be paid again from a new sheet, and the screens behind
// the sheet read the balance again.
#include "api/api_fixture.h"

#include "app/pages/customers/customer_payment_sheet.h"
#include "support/lost_answer_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSet>

namespace {
const QString kPath = QStringLiteral("/api/customers.php");

class CustomerPaymentLostAnswer : public FakeLostAnswerFixture<ApiFixture> {
protected:
    QString error() const { return shownIn("customerPaymentError"); }
    QList<QByteArray> postedKeys() const { return FakeLostAnswerFixture::postedKeys(kPath); }
    // Pays 5 € in a sheet whose answer is lost and whose outcome cannot be
    // verified, then closes it; returns what the sheet answered.
    std::optional<bool> payAndLoseTheAnswer() {
        std::optional<std::optional<bool>> result;
        CustomerPaymentSheet::open(host.get(), 7, "Karim Benali", 45.5, [&](std::optional<bool> r) { result = r; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return inSheet<QLineEdit>("customerPaymentAmount") != nullptr; }, 5000));
        inSheet<QLineEdit>("customerPaymentAmount")->setText("5");
        backend.on("POST", kPath, FakeResponse::connectionReset());
        lookupDown();
        inSheet<QPushButton>("customerPaymentSubmit")->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return error() == IdempotentWrite::unknownOutcomeText(); }, 8000)) << error().toStdString();
        // The cashier gives up on this sheet: "l'opération a peut-être été enregistrée".
        if (auto* close = inSheet<QWidget>("customerPaymentClose")) QTest::mouseClick(close, Qt::LeftButton);
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
        return result.value_or(std::nullopt);
    }
};
} // namespace

TEST_F(CustomerPaymentLostAnswer, ANewSheetFindsThePaymentRecordedAndPaysNothing) {
    // Closed with its outcome unknown, the sheet answers as a saved one: the debts list reads the balance again.
    EXPECT_EQ(payAndLoseTheAnswer(), std::optional<bool>(true));
    ASSERT_FALSE(postedKeys().isEmpty());
    const QByteArray key = postedKeys().first();
    EXPECT_FALSE(key.isEmpty());
    for (const QByteArray& k : postedKeys()) EXPECT_EQ(k, key); // a retry of the client is the same write

    // The backend did record it: the new sheet asks under the same key first.
    backend.clearRequests();
    backend.on("GET", kLookup, FakeResponse::json(QJsonObject{
                                   {"success", true},
                                   {"data", QJsonObject{{"found", true}, {"status", 200},
                                                        {"body", QJsonObject{{"success", true}, {"message", "Paiement enregistré"}}}}}}));
    backend.on("POST", kPath, FakeResponse::json(QJsonObject{{"success", true}}));
    std::optional<std::optional<bool>> result;
    CustomerPaymentSheet::open(host.get(), 7, "Karim Benali", 45.5, [&](std::optional<bool> r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return error().startsWith("Le paiement précédent a bien été enregistré"); }, 8000))
        << error().toStdString();
    ASSERT_FALSE(backend.requestsTo(kLookup).isEmpty());
    EXPECT_EQ(backend.requestsTo(kLookup).first().queryValue("key").toUtf8(), key);
    // Nothing can be paid again from it: the payment was that one.
    inSheet<QLineEdit>("customerPaymentAmount")->setText("5");
    inSheet<QPushButton>("customerPaymentSubmit")->click();
    QTest::qWait(100);
    EXPECT_TRUE(postedKeys().isEmpty());
    if (auto* close = inSheet<QWidget>("customerPaymentClose")) QTest::mouseClick(close, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 5000));
    EXPECT_EQ(*result, std::optional<bool>(true));

    // Resolved: the next sheet is a new payment under a new key.
    result.reset();
    CustomerPaymentSheet::open(host.get(), 7, "Karim Benali", 40.5, [&](std::optional<bool> r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return inSheet<QLineEdit>("customerPaymentAmount") != nullptr; }, 5000));
    EXPECT_TRUE(error().isEmpty());
    inSheet<QLineEdit>("customerPaymentAmount")->setText("2");
    inSheet<QPushButton>("customerPaymentSubmit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
    ASSERT_EQ(postedKeys().size(), 1);
    EXPECT_NE(postedKeys().first(), key);
}

TEST_F(CustomerPaymentLostAnswer, NotFoundThePaymentFromANewSheetGoesUnderTheSameKey) {
    payAndLoseTheAnswer();
    const QByteArray key = postedKeys().first();
    backend.clearRequests();
    lookupFindsNothing();
    backend.on("POST", kPath, FakeResponse::json(QJsonObject{{"success", true}}));
    std::optional<std::optional<bool>> result;
    CustomerPaymentSheet::open(host.get(), 7, "Karim Benali", 45.5, [&](std::optional<bool> r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.requestsTo(kLookup).isEmpty(); }, 8000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return inSheet<QPushButton>("customerPaymentSubmit")->isEnabled(); }, 8000));
    inSheet<QLineEdit>("customerPaymentAmount")->setText("5");
    inSheet<QPushButton>("customerPaymentSubmit")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 8000));
    // Should the first write still land, the backend takes this one for it.
    ASSERT_EQ(postedKeys().size(), 1);
    EXPECT_EQ(postedKeys().first(), key);
    // Another customer's sheet is not held by it.
    backend.clearRequests();
    result.reset();
    CustomerPaymentSheet::open(host.get(), 8, "Amélie Durand", 10, [&](std::optional<bool> r) { result = r; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return inSheet<QLineEdit>("customerPaymentAmount") != nullptr; }, 5000));
    EXPECT_TRUE(backend.requestsTo(kLookup).isEmpty());
}
