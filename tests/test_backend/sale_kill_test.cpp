// The till's own sale code against a backend that is killed (SIGKILL) at
// random moments and started again on the same data folder. Once the till has
// resolved every lost answer, every sale is recorded exactly once, none twice,
// none lost, the stock moved by exactly what was sold, and the till showed
// success only for sales that are recorded.
//
// CI runs a short version; CORVANTA_KILL_TEST_FULL=1 runs 200 sales.
#include "support/backend_harness.h"
#include "support/killed_backend.h"
#include "support/test_environment.h"

#include "services/api/api_service.h"
#include "services/api/pos_api.h"
#include "services/secure_session_storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace demo_accounts;

namespace {

template <class T, class Start>
std::optional<T> awaitClient(Start start, int ms = 30000) {
    auto result = std::make_shared<std::optional<T>>();
    QObject receiver;
    start(&receiver, [result](T value) { *result = std::move(value); });
    QElapsedTimer timer;
    timer.start();
    while (!*result && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return *result;
}

struct TillSale {
    QString reference;
    qint64 productId = 0;
    std::optional<qint64> shownId; // the sale the till showed as recorded
    int attempts = 0;
};

TEST(SaleKillTest, EverySaleIsRecordedExactlyOnceThroughKills) {
    const bool full = qEnvironmentVariableIntValue("CORVANTA_KILL_TEST_FULL") == 1;
    const int saleCount = full ? 200 : 40;
    const int killCount = full ? 40 : 6;

    KilledBackend backend;
    backend.start();
    ASSERT_TRUE(backend.waitUntilUp());
    connectClientTo(backend.port());
    const int savedTimeout = std::exchange(PosApi::saleWriteTimeoutMs, 3000);
    const int savedRetry = std::exchange(PosApi::lostAnswerRetryMs, 100);

    const auto in = awaitClient<ApiLoginResult>(
        [](QObject* r, auto done) { ApiService::instance().login(kCashier, kPassword, {}, r, std::move(done)); });
    ASSERT_TRUE(in && in->success);
    const auto opened = awaitClient<std::optional<QJsonObject>>(
        [](QObject* r, auto done) { PosApi::openPosRegister(1, 20.0, r, std::move(done)); });
    ASSERT_TRUE(opened && *opened);
    const qint64 session = (**opened).value(u"id").toInteger();
    const auto pos = awaitClient<std::optional<PosData>>([](QObject* r, auto done) { PosApi::fetchPosData(1, r, std::move(done)); });
    ASSERT_TRUE(pos && *pos);
    QHash<qint64, double> stockBefore, price;
    for (int i = 0; i < (*pos)->products.size(); ++i) {
        const QJsonObject p = (*pos)->products.at(i);
        stockBefore.insert(p.value(u"id").toInteger(), p.value(u"stock").toDouble());
        price.insert(p.value(u"id").toInteger(), p.value(u"sale_price").toDouble());
    }

    // One unit a sale, from the product with the most stock left, so that no
    // sale is refused for stock.
    QHash<qint64, double> left = stockBefore;
    QList<TillSale> sales;
    for (int i = 0; i < saleCount; ++i) {
        qint64 best = 0;
        for (auto it = left.cbegin(); it != left.cend(); ++it)
            if (best == 0 || it.value() > left.value(best)) best = it.key();
        ASSERT_GT(left.value(best), 0);
        left[best] -= 1;
        sales.append({PosApi::newSaleReference(), best, std::nullopt, 0});
    }

    // The killer: at random sales, a few milliseconds after the till sent it,
    // so that the kill falls before, in or after the write and its answer.
    auto* rng = QRandomGenerator::global();
    QSet<int> killAt;
    while (killAt.size() < killCount) killAt.insert(int(rng->bounded(saleCount)));
    int kills = 0;
    QTimer killer;
    killer.setSingleShot(true);
    QObject::connect(&killer, &QTimer::timeout, [&] {
        backend.kill();
        ++kills;
        backend.start();
    });

    int unconfirmedSeen = 0, resolvedByAsking = 0;
    for (int i = 0; i < int(sales.size()); ++i) {
        TillSale& sale = sales[i];
        const QJsonObject line{{"product_id", sale.productId}, {"variant_id", QJsonValue::Null}, {"product_name", ""},
                               {"quantity", 1.0}, {"unit_price", price.value(sale.productId)},
                               {"discount_percent", 0.0}, {"discount_amount", 0.0}};
        const QJsonObject payload{{"items", QJsonArray{line}}, {"shop_id", 1}, {"pos_session_id", session},
                                  {"payment_method", "cash"}, {"amount_paid", 100.0}, {"payment_reference", QJsonValue::Null},
                                  {"is_hold", false}, {"is_credit", false}, {"customer_id", QJsonValue::Null},
                                  {"discount_type", "none"}, {"discount_value", 0.0}};
        // The cashier tries again until the till shows the sale as recorded:
        // always the same sale, so always the same reference.
        while (!sale.shownId && sale.attempts < 50) {
            ++sale.attempts;
            if (sale.attempts == 1 && killAt.contains(i)) killer.start(int(rng->bounded(0, 6)));
            const auto answer = awaitClient<QJsonObject>([&](QObject* r, auto done) {
                PosApi::completeSale(payload, sale.reference, r, std::move(done));
            });
            ASSERT_TRUE(answer.has_value()) << "no outcome for " << sale.reference.toStdString();
            if (!answer->contains(u"error")) {
                ASSERT_TRUE(answer->value(u"id").toInteger() > 0) << QJsonDocument(*answer).toJson().toStdString();
                sale.shownId = answer->value(u"id").toInteger();
                break;
            }
            // Not recorded, or not known: the till says so, never success.
            const QString error = answer->value(u"error").toString();
            ASSERT_TRUE(error == ApiTexts::networkErrorRetry()) << error.toStdString();
            ASSERT_TRUE(backend.waitUntilUp());
            if (!answer->value(u"unconfirmed").toBool()) continue; // known not to be recorded: sell again
            ++unconfirmedSeen;
            // Unknown: once the backend answers again, the till asks before selling again.
            const auto found = awaitClient<PosApi::RecordedSaleLookup>([&](QObject* r, auto done) {
                PosApi::findRecordedSale(sale.reference, session, r, std::move(done));
            });
            ASSERT_TRUE(found.has_value());
            if (*found && **found) {
                sale.shownId = (**found)->value(u"id").toInteger();
                ++resolvedByAsking;
            }
        }
        ASSERT_TRUE(sale.shownId.has_value()) << sale.reference.toStdString();
    }
    killer.stop();
    ASSERT_TRUE(backend.waitUntilUp());
    const int questions = backend.questionsAnswered();
    PosApi::saleWriteTimeoutMs = savedTimeout;
    PosApi::lostAnswerRetryMs = savedRetry;
    // A kill point whose sale was answered before the kill fell in the next sale.
    EXPECT_GE(kills, 1);

    // What the backend holds, read over its API with the till's session.
    BackendClient client(backend.port());
    const QString cookie = ApiService::instance().cookie().value_or(QString());
    const HttpReply detail = client.get(QStringLiteral("pos-cash-register"),
                                        {{"action", "detail"}, {"id", QString::number(session)}}, cookie);
    ASSERT_TRUE(detail.success()) << detail.body.toStdString();
    QSet<qint64> recorded;
    for (const QJsonValue& v : detail.data().value("sales").toArray()) recorded.insert(v.toObject().value("id").toInteger());
    QSet<qint64> shown;
    for (const TillSale& sale : sales) {
        const HttpReply found = client.get(QStringLiteral("pos-sales"),
                                           {{"reference", sale.reference}, {"pos_session_id", QString::number(session)}}, cookie);
        ASSERT_TRUE(found.success());
        // Recorded, and what the till showed is that very sale.
        ASSERT_TRUE(found.json.value("data").isObject()) << "lost: " << sale.reference.toStdString();
        EXPECT_EQ(found.json.value("data").toObject().value("id").toInteger(), *sale.shownId);
        shown.insert(*sale.shownId);
    }
    // None twice: as many sales in the session as the till made, each shown once.
    EXPECT_EQ(shown.size(), sales.size());
    EXPECT_EQ(recorded, shown);
    // The stock moved by exactly one unit per sale.
    const HttpReply after = client.get(QStringLiteral("pos-data"), {{"shop_id", "1"}}, cookie);
    for (const QJsonValue& v : after.data().value("products").toArray()) {
        const qint64 id = v.toObject().value("id").toInteger();
        EXPECT_DOUBLE_EQ(v.toObject().value("stock").toDouble(), left.value(id)) << "product " << id;
    }
    int retried = 0;
    for (const TillSale& sale : sales) retried += sale.attempts > 1 ? 1 : 0;
    std::cout << "[ info ] " << sales.size() << " sales, " << kills << " kills, " << questions
              << " questions about lost answers answered, " << unconfirmedSeen
              << " answers the till could not confirm at once (" << resolvedByAsking
              << " found recorded when asked), " << retried << " sales tried again" << std::endl;
    releaseClient();
}

} // namespace
