// The client's money writes against a backend killed (SIGKILL) while each
// write is under way and started again on the same data: once the client has
// its answer, the backend holds exactly one record per key, and the answer
// the client shows is the one the backend stored.
//
// Two kills per write: one while the backend holds the answer of a write it
// has recorded (a scripted delay), one a few milliseconds after the client
// sent it, which falls before, in or after the write.
#include "support/await.h"
#include "support/backend_harness.h"
#include "support/killed_backend.h"

#include "services/api/accounting_api.h"
#include "services/api/api_service.h"
#include "services/api/customers_api.h"
#include "services/api/idempotent_write.h"
#include "services/api/invoices_api.h"
#include "services/api/purchases_api.h"
#include "services/api/sale_returns_api.h"
#include "services/api/stock_api.h"
#include "services/api/warehouses_api.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimer>
#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace demo_accounts;

namespace {
using KillDone = std::function<void(ApiActionResult)>;

struct KilledWrite {
    const char* name;
    QString file; // the endpoint file, for the scripted delay
    std::function<void(QObject*, KillDone, MoneyWriteKey)> send;
    std::function<qint64()> records; // how many records of its kind the backend holds
};

class MoneyWriteKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend.start();
        ASSERT_TRUE(backend.waitUntilUp());
        connectClientTo(backend.port());
        savedTimeout = std::exchange(IdempotentWrite::writeTimeoutMs, 5000);
        savedLookups = std::exchange(IdempotentWrite::lookups, 100);
        savedRetry = std::exchange(IdempotentWrite::lookupRetryMs, 100);
        const auto in = awaitForReceiver<ApiLoginResult>(
            [](QObject* r, auto done) { ApiService::instance().login(kManager, kPassword, {}, r, std::move(done)); }, 30000);
        ASSERT_TRUE(in && in->success);
        cookie = ApiService::instance().cookie().value_or(QString());
        client = std::make_unique<BackendClient>(backend.port());
    }
    void TearDown() override {
        IdempotentWrite::writeTimeoutMs = savedTimeout;
        IdempotentWrite::lookups = savedLookups;
        IdempotentWrite::lookupRetryMs = savedRetry;
        client.reset();
        releaseClient();
    }
    HttpReply get(const QString& file, const QUrlQuery& query = {}) { return client->get(file, query, cookie); }
    HttpReply post(const QString& file, const QJsonObject& body) { return client->post(file, body, cookie); }

    // The write, with the kill: `held` scripts a delay of the answer and
    // kills once the backend has done the write; otherwise the kill falls a
    // few milliseconds after the send. The user sends again, with the same
    // key, until the client shows an answer.
    void killDuring(const KilledWrite& write, bool held) {
        SCOPED_TRACE(std::string(write.name) + (held ? ", answer held" : ", at random"));
        ASSERT_TRUE(backend.waitUntilUp());
        const qint64 before = write.records();
        if (held) {
            const HttpReply fault = client->sendTo(
                "POST", QStringLiteral("/__test/faults"),
                QJsonDocument(QJsonObject{{"file", write.file}, {"method", "POST"}, {"mode", "delay"},
                                          {"delay_ms", 20000}, {"times", 1}})
                    .toJson());
            ASSERT_TRUE(fault.success()) << fault.body.toStdString();
        }
        QTimer killer;
        killer.setSingleShot(true);
        QObject::connect(&killer, &QTimer::timeout, [this] {
            backend.kill();
            ++kills;
            backend.start();
        });
        MoneyWriteKey key;
        std::optional<ApiActionResult> shown;
        for (int attempt = 1; attempt <= 20 && !(shown && shown->success); ++attempt) {
            if (attempt == 1 && !held) killer.start(int(QRandomGenerator::global()->bounded(0, 6)));
            const QString sentKey = key.current();
            auto result = std::make_shared<std::optional<ApiActionResult>>();
            QObject receiver;
            write.send(&receiver, [result](ApiActionResult r) { *result = std::move(r); }, key);
            QElapsedTimer timer;
            timer.start();
            bool killed = false;
            while (!*result && timer.elapsed() < 30000) {
                // Killed once the write is stored, its answer still held back.
                if (held && attempt == 1 && !killed && stored(sentKey)) {
                    killed = true;
                    ++kills;
                    backend.kill();
                    backend.start();
                }
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            ASSERT_TRUE(result->has_value()) << "no outcome";
            // Answered before the kill fell: this round has none.
            if (killer.isActive()) killer.stop();
            if (held && attempt == 1) EXPECT_TRUE(killed) << "the write was answered before the kill";
            shown = **result;
            if (shown->success) {
                EXPECT_FALSE(key.held());
                sameAsStored(sentKey, *shown);
                break;
            }
            // Not recorded, or not known: never success, and the key is kept for the retry.
            const QString error = shown->error.value_or(QString());
            ASSERT_TRUE(error == IdempotentWrite::notRecordedText() || error == IdempotentWrite::unknownOutcomeText())
                << error.toStdString();
            EXPECT_EQ(key.current(), sentKey);
            ASSERT_TRUE(backend.waitUntilUp());
        }
        ASSERT_TRUE(shown && shown->success) << shown->error.value_or(QString()).toStdString();
        ASSERT_TRUE(backend.waitUntilUp());
        EXPECT_EQ(write.records(), before + 1);
    }
    bool stored(const QString& key) {
        return get(QStringLiteral("idempotency"), {{"key", key}}).data().value("found").toBool();
    }
    // The answer the client showed is the answer stored under its key.
    void sameAsStored(const QString& key, const ApiActionResult& shown) {
        ASSERT_TRUE(backend.waitUntilUp());
        const HttpReply stored = get(QStringLiteral("idempotency"), {{"key", key}});
        ASSERT_TRUE(stored.success()) << stored.body.toStdString();
        ASSERT_TRUE(stored.data().value("found").toBool()) << "no record under the key";
        EXPECT_EQ(stored.data().value("body").toObject().value("success"), QJsonValue(true));
        const QJsonObject data = stored.data().value("body").toObject().value("data").toObject();
        // What the write's reading keeps of the data is what was stored.
        if (shown.data) {
            EXPECT_EQ(*shown.data, data) << QJsonDocument(*shown.data).toJson().toStdString();
        }
    }

    void prepare(std::vector<KilledWrite>& writes);

    KilledBackend backend{{QStringLiteral("--enable-faults")}};
    std::unique_ptr<BackendClient> client;
    QString cookie;
    int savedTimeout = 0, savedLookups = 0, savedRetry = 0;
    int kills = 0;
};

qint64 killInt(const QJsonValue& v) { return v.toVariant().toLongLong(); }
// The records the writes need (a debtor, a document, a sale to return one
// by one, stock, a supplier) and the writes themselves.
void MoneyWriteKillTest::prepare(std::vector<KilledWrite>& writes) {
    // A debtor; a document to pay; a sale of ten to return one by one; stock to move.
    const HttpReply debtors = get(QStringLiteral("customers"), {{"has_balance", "1"}, {"per_page", "5"}});
    ASSERT_TRUE(debtors.success()) << debtors.body.toStdString();
    const QJsonArray customers = debtors.data().value("customers").toArray();
    ASSERT_FALSE(customers.isEmpty());
    const qint64 customerId = killInt(customers.first().toObject().value("id"));

    const HttpReply invoice = post(QStringLiteral("invoices"), {{"action", "create"}, {"type", "invoice"}, {"status", "sent"},
                                                                {"total", 100.0}, {"customer_id", customerId}});
    ASSERT_TRUE(invoice.success()) << invoice.body.toStdString();
    const qint64 invoiceId = killInt(invoice.data().value("id"));

    const HttpReply opened = post(QStringLiteral("pos-sessions"), {{"opening_cash", 50.0}, {"shop_id", 1}});
    ASSERT_TRUE(opened.success()) << opened.body.toStdString();
    const HttpReply pos = get(QStringLiteral("pos-data"), {{"shop_id", "1"}});
    ASSERT_TRUE(pos.success());
    QJsonObject product;
    for (const QJsonValue& v : pos.data().value("products").toArray())
        if (v.toObject().value("stock").toDouble() > product.value("stock").toDouble()) product = v.toObject();
    ASSERT_GE(product.value("stock").toDouble(), 20.0);
    const qint64 productId = killInt(product.value("id"));
    const QJsonObject line{{"product_id", productId}, {"variant_id", QJsonValue::Null}, {"product_name", ""}, {"quantity", 10.0},
                           {"unit_price", product.value("sale_price").toDouble()}, {"discount_percent", 0.0},
                           {"discount_amount", 0.0}};
    const HttpReply sale = post(QStringLiteral("pos-sales"),
                                {{"items", QJsonArray{line}}, {"shop_id", 1}, {"pos_session_id", opened.data().value("id")},
                                 {"payment_method", "cash"}, {"amount_paid", 10000.0}, {"is_hold", false}, {"is_credit", false},
                                 {"customer_id", QJsonValue::Null}, {"discount_type", "none"}, {"discount_value", 0.0}});
    ASSERT_TRUE(sale.success()) << sale.body.toStdString();
    const qint64 saleId = killInt(sale.data().value("id"));
    const HttpReply eligible = get(QStringLiteral("sale-returns"), {{"sale_id", QString::number(saleId)}});
    ASSERT_TRUE(eligible.success()) << eligible.body.toStdString();
    const qint64 saleItemId = killInt(eligible.data().value("items").toArray().first().toObject().value("sale_item_id"));
    ASSERT_GT(saleItemId, 0);

    const HttpReply suppliers = get(QStringLiteral("suppliers"), {{"per_page", "50"}});
    ASSERT_TRUE(suppliers.success()) << suppliers.body.toStdString();
    qint64 supplierId = 0;
    for (const QJsonValue& v : suppliers.data().value("suppliers").toArray())
        if (!supplierId && v.toObject().value("is_active").toVariant().toBool()) supplierId = killInt(v.toObject().value("id"));
    ASSERT_GT(supplierId, 0);
    // The product's stock in shop 1, as the till reads it.
    const auto shopStock = [this, productId] {
        for (const QJsonValue& v : get(QStringLiteral("pos-data"), {{"shop_id", "1"}}).data().value("products").toArray())
            if (killInt(v.toObject().value("id")) == productId) return qint64(std::llround(v.toObject().value("stock").toDouble()));
        return qint64(-1);
    };

    const auto total = [this](const QString& file, const char* key = "total") {
        const HttpReply r = get(file, {{"per_page", "1"}});
        EXPECT_TRUE(r.success()) << file.toStdString() << " " << r.body.toStdString();
        const QJsonObject data = r.data();
        return killInt(data.contains("pagination") ? data.value("pagination").toObject().value(key) : data.value(key));
    };
    writes = {
        {"customer payment", "customers",
         [customerId](QObject* r, KillDone d, MoneyWriteKey k) { CustomersApi::recordCustomerPayment(customerId, "", 1.0, r, d, k); },
         [this, customerId] {
             qint64 n = 0;
             const HttpReply r = get(QStringLiteral("customers"), {{"id", QString::number(customerId)}});
             for (const QJsonValue& v : r.data().value("balance_history").toArray())
                 if (v.toObject().value("type").toString() == u"payment") ++n;
             return n;
         }},
        {"invoice payment", "invoices",
         [invoiceId](QObject* r, KillDone d, MoneyWriteKey k) { InvoicesApi::recordInvoicePayment(invoiceId, 1.0, "cash", "", r, d, k); },
         [this, invoiceId] {
             return qint64(get(QStringLiteral("invoices"), {{"id", QString::number(invoiceId)}}).data().value("payments").toArray().size());
         }},
        {"invoice creation", "invoices",
         [](QObject* r, KillDone d, MoneyWriteKey k) {
             InvoicesApi::saveInvoice(std::nullopt, {{"type", "invoice"}, {"status", "draft"}, {"total", 12.5}}, r, d, k);
         },
         [total] { return total(QStringLiteral("invoices")); }},
        {"sale return", "sale-returns",
         [saleId, saleItemId](QObject* r, KillDone d, MoneyWriteKey k) {
             SaleReturnsApi::createSaleReturn(saleId, "customer_request", "", {QJsonObject{{"sale_item_id", saleItemId}, {"quantity", 1}}},
                                              "cash", true, r, d, k);
         },
         [total] { return total(QStringLiteral("sale-returns")); }},
        {"stock transfer", "stock-transfers",
         [productId](QObject* r, KillDone d, MoneyWriteKey k) {
             WarehousesApi::createStockTransfer(
                 {.fromShopId = 1, .items = QJsonArray{QJsonObject{{"product_id", productId}, {"quantity", 1}}}, .toShopId = 2}, r,
                 d, k);
         },
         [total] { return total(QStringLiteral("stock-transfers")); }},
        {"expense", "expenses",
         [](QObject* r, KillDone d, MoneyWriteKey k) {
             AccountingApi::saveExpense({{"category", "Fournitures"}, {"amount", 4.2},
                                         {"expense_date", QDate::currentDate().toString(Qt::ISODate)}, {"description", ""}},
                                        r, d, k);
         },
         [total] { return total(QStringLiteral("expenses")); }},
        // One unit added per adjustment: the stock counts them.
        {"stock adjustment", "stock-adjust",
         [productId](QObject* r, KillDone d, MoneyWriteKey k) {
             StockApi::adjustStock({.productId = productId, .mode = "add", .value = 1, .reason = "", .shopId = 1}, r, d, k);
         },
         shopStock},
        {"purchase order", "purchases-crud",
         [supplierId, productId](QObject* r, KillDone d, MoneyWriteKey k) {
             PurchasesApi::createPurchaseOrder(
                 {.items = QJsonArray{QJsonObject{{"product_id", productId}, {"quantity", 3}, {"unit_cost", 2.5}, {"tax_rate", 0}}},
                  .orderDate = QDate::currentDate().toString(Qt::ISODate),
                  .supplierId = supplierId},
                 r, d, k);
         },
         [total] { return total(QStringLiteral("purchases")); }},
    };
}
} // namespace

TEST_F(MoneyWriteKillTest, EachMoneyWriteIsRecordedOnceThroughKills) {
    std::vector<KilledWrite> writes;
    prepare(writes);
    if (HasFatalFailure()) return;
    for (const KilledWrite& write : writes) {
        for (const bool held : {true, false}) {
            killDuring(write, held);
            if (HasFatalFailure()) return;
        }
    }
    // Every held answer was killed; a random kill may come after the answer.
    EXPECT_GE(kills, int(std::size(writes)));
    std::cout << "[ info ] " << kills << " kills during " << 2 * std::size(writes) << " money writes" << std::endl;
}

// A day of money writes in a random order through the client, the backend
// killed during each, the user sending again until the client shows an
// answer: after every write one record more of its kind, and the customer's
// balance and the shop's stock as the writes made them. SHOP_DAY_SEED sets
// the seed (80 by default, "random" draws one), SHOP_DAY_KILL_STEPS the
// number of writes (12 by default).
TEST_F(MoneyWriteKillTest, ARandomDayOfWritesThroughKillsKeepsTheBooks) {
    std::vector<KilledWrite> writes;
    prepare(writes);
    if (HasFatalFailure()) return;
    const QByteArray seedText = qgetenv("SHOP_DAY_SEED");
    const quint32 seed = seedText == "random" ? QRandomGenerator::global()->generate() : seedText.isEmpty() ? 80u : seedText.toUInt();
    const int steps = qEnvironmentVariableIsSet("SHOP_DAY_KILL_STEPS") ? qEnvironmentVariableIntValue("SHOP_DAY_KILL_STEPS") : 12;
    QRandomGenerator rng(seed);
    const auto find = [&](const char* name) {
        for (const KilledWrite& w : writes)
            if (std::string(w.name) == name) return &w;
        return static_cast<const KilledWrite*>(nullptr);
    };
    const KilledWrite* payment = find("customer payment");
    const KilledWrite* adjustment = find("stock adjustment");
    const KilledWrite* giveBack = find("sale return");
    ASSERT_TRUE(payment && adjustment && giveBack);
    const qint64 customerId = killInt(get(QStringLiteral("customers"), {{"has_balance", "1"}, {"per_page", "5"}})
                                          .data().value("customers").toArray().first().toObject().value("id"));
    const auto balance = [&] {
        return get(QStringLiteral("customers"), {{"id", QString::number(customerId)}}).data().value("customer").toObject().value("balance").toDouble();
    };
    double expectedBalance = balance();
    qint64 expectedStock = adjustment->records();
    int returns = 0;
    std::string replay = "seed " + std::to_string(seed) + " (SHOP_DAY_SEED=" + std::to_string(seed) + "), writes:";
    for (int n = 1; n <= steps; ++n) {
        const KilledWrite* w = &writes.at(size_t(rng.bounded(int(writes.size()))));
        // The sale holds ten units to give back.
        if (w == giveBack && returns >= 9) w = payment;
        const bool held = rng.bounded(2) == 0;
        replay += "\n  " + std::to_string(n) + ". " + w->name + (held ? ", answer held" : ", killed at random");
        SCOPED_TRACE(replay);
        killDuring(*w, held);
        if (HasFatalFailure()) return;
        if (w == payment) expectedBalance = std::round((expectedBalance - 1.0) * 100) / 100;
        if (w == adjustment) ++expectedStock;
        if (w == giveBack) {
            ++returns;
            ++expectedStock; // given back to the shelf
        }
        ASSERT_NEAR(balance(), expectedBalance, 0.005) << "the customer's balance after write " << n;
        ASSERT_EQ(adjustment->records(), expectedStock) << "the shop's stock after write " << n;
    }
    std::cout << "[ info ] " << steps << " writes through " << kills << " kills, seed " << seed << std::endl;
}
