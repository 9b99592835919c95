// The money writes are safe to send again: each carries a key of its own,
// a retry of an unknown outcome sends the same key, and a lost answer is
// looked up under its key before anything is shown.
#include "api_fixture.h"

#include "services/api/customers_api.h"
#include "services/api/idempotent_write.h"
#include "services/api/invoices_api.h"
#include "services/api/sale_returns_api.h"
#include "services/api/warehouses_api.h"

#include <QJsonArray>
#include <QSet>
#include <QUuid>
#include <functional>
#include <utility>

namespace {
using IdemDone = std::function<void(ApiActionResult)>;

struct IdemWrite {
    const char* name;
    QString path;
    std::function<void(QObject*, IdemDone, MoneyWriteKey)> start;
    std::optional<QString> successMessage; // what a recorded write says
};

std::vector<IdemWrite> idemWrites() {
    return {
        {"customer payment", "/api/customers.php",
         [](QObject* r, IdemDone d, MoneyWriteKey k) { CustomersApi::recordCustomerPayment(7, "", 20, r, d, k); },
         QString("Paiement enregistré")},
        {"invoice payment", "/api/invoices.php",
         [](QObject* r, IdemDone d, MoneyWriteKey k) { InvoicesApi::recordInvoicePayment(5, 10, "cash", "", r, d, k); },
         QString("Paiement enregistré")},
        {"invoice creation", "/api/invoices.php",
         [](QObject* r, IdemDone d, MoneyWriteKey k) {
             InvoicesApi::saveInvoice(std::nullopt, QJsonObject{{"type", "invoice"}}, r, d, k);
         },
         QString("Document créé")},
        {"sale return", "/api/sale-returns.php",
         [](QObject* r, IdemDone d, MoneyWriteKey k) {
             SaleReturnsApi::createSaleReturn(8, "damaged", "", {QJsonObject{{"sale_item_id", 1}, {"quantity", 1}}},
                                              "cash", true, r, d, k);
         },
         std::nullopt},
        {"stock transfer", "/api/stock-transfers.php",
         [](QObject* r, IdemDone d, MoneyWriteKey k) {
             WarehousesApi::createStockTransfer(
                 {.fromShopId = 1, .items = QJsonArray{QJsonObject{{"product_id", 4}, {"quantity", 2}}}, .toShopId = 2},
                 r, d, k);
         },
         std::nullopt},
    };
}

const QString kIdemLookup = QStringLiteral("/api/idempotency.php");

FakeResponse idemRecorded() { return FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":41}})")); }
FakeResponse idemStored(int status, const QJsonObject& body) {
    return FakeResponse::json(QJsonObject{
        {"success", true}, {"data", QJsonObject{{"found", true}, {"status", status}, {"body", body}}}});
}
FakeResponse idemNothingStored() { return FakeResponse::json(jsonObject(R"({"success":true,"data":{"found":false}})")); }
// The write reaches the backend, its answer never reaches the client.
FakeResponse idemNeverAnswered() { return FakeResponse::connectionReset(); }

class IdempotentWriteTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        savedTimeout = std::exchange(IdempotentWrite::writeTimeoutMs, 5000);
        savedRetry = std::exchange(IdempotentWrite::lookupRetryMs, 20);
        signedInAs(QStringLiteral("PHPSESSID=till1"));
    }
    void TearDown() override {
        IdempotentWrite::writeTimeoutMs = savedTimeout;
        IdempotentWrite::lookupRetryMs = savedRetry;
        ApiFixture::TearDown();
    }
    ApiActionResult run(const IdemWrite& write, MoneyWriteKey key) {
        const auto r = awaitResult<ApiActionResult>([&](IdemDone d) { write.start(&receiver, std::move(d), key); });
        EXPECT_TRUE(r.has_value()) << write.name;
        return r.value_or(ApiActionResult::failure("no outcome"));
    }
    QList<QByteArray> keysSentTo(const QString& path) const {
        QList<QByteArray> keys;
        for (const RecordedRequest& r : backend.requestsTo(path))
            if (r.method == "POST") keys << r.header("idempotency-key");
        return keys;
    }
    int savedTimeout = 0, savedRetry = 0;
};
} // namespace

// Every money write sends a key of its own; an answer, a success or a
// refusal, ends it, and the next submit is a new write with a new key.
TEST_F(IdempotentWriteTest, EachWriteCarriesAKeyThatAnAnswerEnds) {
    for (const IdemWrite& write : idemWrites()) {
        SCOPED_TRACE(write.name);
        backend.clearRequests();
        MoneyWriteKey key;
        backend.on("POST", write.path, idemRecorded());
        EXPECT_TRUE(run(write, key).success);
        backend.on("POST", write.path, FakeResponse::json(jsonObject(R"({"success":false,"error":"Refusé"})"), 422));
        const ApiActionResult refused = run(write, key);
        EXPECT_FALSE(refused.success);
        EXPECT_EQ(refused.error, QString("Refusé"));
        EXPECT_FALSE(key.held());
        const auto keys = keysSentTo(write.path);
        ASSERT_EQ(keys.size(), 2);
        EXPECT_FALSE(QUuid::fromString(QString::fromLatin1(keys[0])).isNull()) << keys[0].toStdString();
        EXPECT_NE(keys[0], keys[1]);
        // Answered: never looked up.
        EXPECT_EQ(backend.countOf(kIdemLookup), 0);
    }
    // Without a key of the caller's, each call still sends one.
    backend.clearRequests();
    backend.on("POST", "/api/customers.php", idemRecorded());
    CustomersApi::recordCustomerPayment(7, "", 20, &receiver, {});
    ASSERT_TRUE(waitUntil([&] { return backend.countOf("/api/customers.php") == 1; }, 5000));
    EXPECT_FALSE(backend.last().header("idempotency-key").isEmpty());
    // An update of a document is no money write: sent twice, it changes nothing more.
    backend.on("POST", "/api/invoices.php", idemRecorded());
    awaitResult<ApiActionResult>([&](IdemDone d) { InvoicesApi::saveInvoice(12, {}, &receiver, d); });
    EXPECT_TRUE(backend.last().header("idempotency-key").isEmpty());
}

// A lost answer of each write is looked up under its key; the stored answer
// is the write's answer, read as the write reads it.
TEST_F(IdempotentWriteTest, ALostAnswerIsTheStoredAnswerWhenFound) {
    for (const IdemWrite& write : idemWrites()) {
        SCOPED_TRACE(write.name);
        backend.clearRequests();
        MoneyWriteKey key;
        backend.on("POST", write.path, idemNeverAnswered());
        backend.on("GET", kIdemLookup, idemStored(200, jsonObject(R"({"success":true,"data":{"id":41}})")));
        const ApiActionResult r = run(write, key);
        EXPECT_TRUE(r.success) << r.error.value_or("").toStdString();
        EXPECT_EQ(r.message, write.successMessage);
        EXPECT_FALSE(key.held());
        ASSERT_EQ(backend.countOf(kIdemLookup), 1);
        const RecordedRequest lookup = backend.requestsTo(kIdemLookup).first();
        EXPECT_EQ(lookup.method, "GET");
        EXPECT_EQ(lookup.queryValue("key").toUtf8(), keysSentTo(write.path).value(0));
        EXPECT_EQ(lookup.header("cookie"), QByteArray("PHPSESSID=till1"));
        // The network client may send a request again on a reset connection of
        // its own accord: always with the one key, so recorded once at most.
        const auto keys = keysSentTo(write.path);
        EXPECT_EQ(QSet<QByteArray>(keys.cbegin(), keys.cend()).size(), 1);
    }
}

TEST_F(IdempotentWriteTest, ALostAnswerSaysWhatTheLookupFound) {
    const IdemWrite payment = idemWrites().front();
    struct Case {
        const char* name;
        QList<FakeResponse> lookups; // in turn
        bool success;
        QString error;
        bool keyKept;
        int asked;
    };
    const QString unknown = IdempotentWrite::unknownOutcomeText();
    const QString html = QStringLiteral("<html>Bad gateway</html>");
    const Case cases[] = {
        {"stored refusal", {idemStored(422, jsonObject(R"({"success":false,"error":"Montant invalide"})"))}, false,
         "Montant invalide", false, 1},
        {"nothing stored", {idemNothingStored()}, false, IdempotentWrite::notRecordedText(), true, 1},
        {"backend starting again, then stored",
         {FakeResponse::raw(html.toUtf8(), "text/html", 502), idemStored(200, jsonObject(R"({"success":true})"))},
         true, "", false, 2},
        {"no lookup route", {FakeResponse::json(jsonObject(R"({"success":false,"error":"not found"})"), 404)}, false,
         unknown, true, IdempotentWrite::lookups},
        {"answer without found", {FakeResponse::json(jsonObject(R"({"success":true,"data":{}})"))}, false, unknown,
         true, IdempotentWrite::lookups},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        MoneyWriteKey key;
        backend.on("POST", payment.path, idemNeverAnswered());
        backend.onSequence("GET", kIdemLookup, c.lookups);
        const ApiActionResult r = run(payment, key);
        EXPECT_EQ(r.success, c.success);
        if (!c.success) EXPECT_EQ(r.error, c.error);
        EXPECT_EQ(key.held(), c.keyKept);
        EXPECT_EQ(backend.countOf(kIdemLookup), c.asked);
    }
}

// An answer that is too long in coming, or cut short on the way, is lost as
// well: the write is looked up, never reported failed nor sent as a new one.
TEST_F(IdempotentWriteTest, AWriteThatTimesOutIsLookedUp) {
    IdempotentWrite::writeTimeoutMs = 200;
    struct Case {
        const char* name;
        FakeResponse answer;
    };
    const Case cases[] = {
        {"timed out", idemRecorded().until([] { return false; })},
        {"cut short", FakeResponse::raw(R"({"success":true,"message":"Paiem)", "application/json", 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        MoneyWriteKey key;
        backend.on("POST", "/api/customers.php", c.answer);
        backend.on("GET", kIdemLookup, idemStored(200, jsonObject(R"({"success":true})")));
        const ApiActionResult r = run(idemWrites().front(), key);
        EXPECT_TRUE(r.success);
        EXPECT_EQ(backend.countOf(kIdemLookup), 1);
        EXPECT_FALSE(key.held());
    }
}

// While the outcome is unknown or the write was not recorded, a retry sends
// the same key, so that it can never be recorded twice; its answer ends the key.
TEST_F(IdempotentWriteTest, ARetryAfterALostAnswerSendsTheSameKey) {
    for (const IdemWrite& write : idemWrites()) {
        SCOPED_TRACE(write.name);
        backend.clearRequests();
        MoneyWriteKey key;
        backend.on("POST", write.path, idemNeverAnswered());
        backend.on("GET", kIdemLookup, FakeResponse::raw("<html>down</html>", "text/html", 502));
        EXPECT_EQ(run(write, key).error, IdempotentWrite::unknownOutcomeText());
        backend.on("GET", kIdemLookup, idemNothingStored());
        EXPECT_EQ(run(write, key).error, IdempotentWrite::notRecordedText());
        backend.on("POST", write.path, idemRecorded());
        EXPECT_TRUE(run(write, key).success);
        EXPECT_FALSE(key.held());
        const auto keys = keysSentTo(write.path);
        EXPECT_GE(keys.size(), 3);
        EXPECT_EQ(QSet<QByteArray>(keys.cbegin(), keys.cend()).size(), 1);
    }
}

TEST_F(IdempotentWriteTest, NothingIsSentWithoutASession) {
    signedInAs(QString());
    MoneyWriteKey key;
    const ApiActionResult r = run(idemWrites().front(), key);
    EXPECT_EQ(r.error, QString("Session expirée"));
    EXPECT_TRUE(backend.requests().isEmpty());
}
