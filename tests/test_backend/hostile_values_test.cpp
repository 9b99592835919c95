// Values from outside that no business allows: numbers that do not fit,
// fractions and negatives where counts are asked, control characters in
// body texts, and a Content-Length that is no length.
#include "contract_backend.h"
#include "support/backend_harness.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

class HostileValuesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(b.ready) << b.failure.toStdString(); }
    ContractBackend b;
};

struct BodyCase {
    const char* file;
    QJsonObject base;   // a body that is accepted
    const char* field;  // the field tried
    QJsonValue value;
    int status;         // 200 taken, 422 refused naming the field
};

// The sector records that used to store negative, fractional or wrapped-around
// numbers; each refusal names the field, each accepted value is stored as sent.
TEST_F(HostileValuesTest, SectorCountsAndTotalsKeepToWholeNonNegativeNumbers) {
    const QJsonObject picking{{"list_number", "PL-1"}}, medication{{"product_name", "Morphine"}}, bom{{"name", "Kit"}},
        order{{"order_number", "OF-1"}}, shipment{{"shipment_number", "EX-1"}};
    const QList<BodyCase> cases{
        {"picking-lists", picking, "items_count", 1e308, 422},
        {"picking-lists", picking, "items_count", 9223372036854775807.0, 422},
        {"picking-lists", picking, "items_count", QStringLiteral("9223372036854775807"), 422},
        {"picking-lists", picking, "items_count", -3, 422},
        {"picking-lists", picking, "items_count", 2.5, 422},
        {"picking-lists", picking, "items_count", 7, 200},
        {"controlled-medications", medication, "quantity", -1, 422},
        {"controlled-medications", medication, "quantity", 1.5, 422},
        {"controlled-medications", medication, "quantity", 12, 200},
        {"bill-of-materials", bom, "quantity", -2, 422},
        {"bill-of-materials", bom, "quantity", 4, 200},
        {"manufacturing-orders", order, "quantity_planned", 0.5, 422},
        {"manufacturing-orders", order, "quantity_produced", -1, 422},
        {"manufacturing-orders", order, "quantity_planned", 10, 200},
        {"shipments", shipment, "total", -10, 422},
        {"shipments", shipment, "total", 1e300, 422},
        {"shipments", shipment, "total", 12.5, 200},
    };
    int n = 0;
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.field + " " + QJsonDocument(QJsonObject{{"v", c.value}}).toJson().toStdString());
        QJsonObject body = c.base;
        for (auto it = body.begin(); it != body.end(); ++it) it.value() = it.value().toString() + QString::number(++n);
        body.insert(QLatin1String(c.field), c.value);
        const ContractReply r = b.write("POST", QLatin1String(c.file), body, b.ownOwner);
        EXPECT_EQ(r.status, c.status) << r.json.value("error").toString().toStdString();
        if (c.status == 422) {
            EXPECT_EQ(r.json.value("field").toString(), QLatin1String(c.field));
        } else {
            EXPECT_DOUBLE_EQ(r.data().value(QLatin1String(c.field)).toDouble(), c.value.toDouble());
        }
    }
}

TEST_F(HostileValuesTest, ExpiryAlertDaysAreAWholeNumberOfDaysWithinRange) {
    for (const QJsonValue& v : {QJsonValue(1e308), QJsonValue(9223372036854775807.0), QJsonValue(2.5), QJsonValue(0), QJsonValue(3651),
                                QJsonValue(QStringLiteral("99999999999999999999")), QJsonValue(QStringLiteral("deux"))}) {
        SCOPED_TRACE(QJsonDocument(QJsonObject{{"v", v}}).toJson().toStdString());
        EXPECT_EQ(b.write("POST", "expiry-alert-settings", {{"alert_days_before", v}}, b.ownOwner).status, 422);
    }
    // Saved without any address to notify: it used to answer "saved" and store nothing.
    ASSERT_EQ(b.write("POST", "expiry-alert-settings", {{"alert_days_before", "45"}}, b.ownOwner).status, 200);
    const ContractReply read = b.call("GET", "expiry-alert-settings", {}, b.ownOwner);
    EXPECT_EQ(read.list().at(0).toObject().value("alert_days_before").toInteger(), 45);
}

// Ids that no integer holds name nothing: the answer is a refusal, never
// a row found by a wrapped-around id.
TEST_F(HostileValuesTest, IdsBeyondTheIntegerRangeNameNothing) {
    for (const QJsonValue& id : {QJsonValue(1e308), QJsonValue(-1e308), QJsonValue(9223372036854775807.0), QJsonValue(1.5e19)}) {
        SCOPED_TRACE(id.toDouble());
        EXPECT_EQ(b.write("POST", "shops-crud", {{"action", "update"}, {"id", id}, {"name", "Renommée"}}, b.ownOwner).status, 404);
        EXPECT_EQ(b.write("POST", "stock-transfers", {{"from_shop_id", id}, {"to_shop_id", id}, {"items", QJsonArray{}}}, b.ownOwner).status,
                  422);
    }
}

// NUL and other control characters in body texts become U+FFFD, as in query
// values; line breaks and tabs stay, they belong to notes and addresses.
TEST_F(HostileValuesTest, ControlCharactersInBodyTextsAreReplacedNotStored) {
    const QString sent = QStringLiteral("A") + QChar(0) + u'B' + QChar(0x1b) + u'C' + QChar(0x7f) + QStringLiteral("\nD\tE");
    const QString kept = QStringLiteral("A\uFFFDB\uFFFDC\uFFFD\nD\tE");
    // A resource of the engine...
    const ContractReply brand = b.write("POST", "brands", {{"name", sent}}, b.ownOwner);
    ASSERT_EQ(brand.status, 200) << brand.json.value("error").toString().toStdString();
    EXPECT_EQ(brand.data().value("name").toString(), kept);
    // ...and a hand-written route, nested values included.
    const ContractReply shop = b.write("POST", "shops-crud", {{"action", "create"}, {"name", sent}, {"address", sent}}, b.ownOwner);
    ASSERT_EQ(shop.status, 200) << shop.json.value("error").toString().toStdString();
    const qint64 id = shop.data().value("id").toInteger();
    const QString stored = b.ctx.db.scalar(QStringLiteral("SELECT name FROM shops WHERE id = ?"), {id}).toString();
    EXPECT_EQ(stored, kept);
    EXPECT_FALSE(stored.contains(QChar(0)));
}

// The raw head of a request, as a hostile client would write it.
QByteArray rawExchange(quint16 port, const QByteArray& request) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(5000)) return {};
    socket.write(request);
    QByteArray answer;
    while (!answer.contains("\r\n\r\n") && socket.waitForReadyRead(5000)) answer += socket.readAll();
    return answer;
}

TEST(HostileHeadsTest, AContentLengthThatIsNoCountIsRefusedAndTheBackendGoesOn) {
    BackendProcess backend({QStringLiteral("--password-iterations"), QStringLiteral("1000")});
    ASSERT_TRUE(backend.started()) << backend.output().toStdString();
    for (const QByteArray length : {QByteArray("9223372036854775807"), QByteArray("99999999999999999999999"), QByteArray("-1"),
                                    QByteArray("+5"), QByteArray("1e3"), QByteArray("12 34")}) {
        SCOPED_TRACE(length.toStdString());
        const QByteArray answer =
            rawExchange(backend.port(), "POST /api/auth-me.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + length + "\r\n\r\n{}");
        EXPECT_TRUE(answer.startsWith("HTTP/1.1 400")) << answer.left(200).toStdString();
    }
    // A length over the limit is still a 413 from the head, and the backend still answers.
    EXPECT_TRUE(rawExchange(backend.port(), "POST /api/auth-me.php HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 999999999999\r\n\r\n")
                    .startsWith("HTTP/1.1 413"));
    BackendClient client(backend.port());
    EXPECT_EQ(client.get(QStringLiteral("auth-me")).json.value("logged_in"), QJsonValue(false));
}


// The hostile-input probe, over the router's own table so that a new route is
// probed too: every write of every route, under the usual actions, with a
// body whose usual fields all hold one hostile value (null, a list, an
// object, numbers no business stores, a huge or control-laden text), then
// with a sound body but for one group of fields (a single name, the
// amounts, the ids...). No answer is a server error: each is a success or a
// refusal that says why.
TEST_F(HostileValuesTest, NoRouteAnswersAServerErrorToAHostileBody) {
    const QList<QStringList> groups{
        {"first_name"}, {"last_name"}, {"name"}, {"email", "phone"},
        {"amount", "quantity", "price", "unit_price", "sale_price", "value", "total", "discount_value", "credit_limit",
         "expiry_alert_days", "sort_order"},
        {"id", "customer_id", "product_id", "shop_id", "sale_id", "invoice_id", "role_id"},
        {"items", "lines", "permissions"},
        {"status", "type", "notes", "date", "reason", "payment_method", "refund_method"},
    };
    // A body every field of which is plausible.
    QJsonObject sound{{"first_name", "Ali"}, {"last_name", "Kaya"}, {"name", "Nom sain"}, {"email", "sain@probe.test"},
                      {"phone", "0600000000"}, {"items", QJsonArray{}}, {"lines", QJsonArray{}}, {"permissions", QJsonObject{}},
                      {"status", "draft"}, {"type", "simple"}, {"notes", "note"}, {"date", "2026-01-15"}, {"reason", "other"},
                      {"payment_method", "cash"}, {"refund_method", "cash"}};
    for (const QString& f : groups.at(4)) sound.insert(f, 1);
    for (const QString& f : groups.at(5)) sound.insert(f, 1);
    const QList<QJsonValue> values{QJsonValue::Null, QJsonArray{1, "x"}, QJsonObject{{"x", 1}}, 1e308, -9999999, 1e15,
                                   QString(5000, u'x'), QStringLiteral("A") + QChar(0) + QStringLiteral("B")};
    const QList<QJsonValue> actions{QJsonValue::Undefined, "create", "payment"};
    QStringList files = b.ctx.routes.keys();
    files.sort();
    int probed = 0;
    QString owner;
    const auto probe = [&](const QByteArray& method, const QString& file, const QJsonObject& body, const QJsonValue& value) {
        const ContractReply r = b.write(method, file, body, owner, {{"id", value.isDouble() ? QString::number(value.toDouble()) : QStringLiteral("x")}});
        EXPECT_NE(r.status, 401) << file.toStdString() << ": the probe was signed out";
        ++probed;
        EXPECT_LT(r.status, 500) << file.toStdString() << ' ' << method.constData() << ' '
                                 << QJsonDocument(body).toJson(QJsonDocument::Compact).left(160).toStdString() << ": "
                                 << r.json.value("error").toString().toStdString();
    };
    for (const QString& file : files) {
        // Public routes and the platform's are probed by their own suites.
        if (file.startsWith(u"platform-") || file == u"logout" || file == u"login" || file == u"session-restore") continue;
        for (const QByteArray method : {QByteArray("POST"), QByteArray("PUT"), QByteArray("DELETE")}) {
            // Afresh for each write: a probe may sign its caller out.
            owner = b.sessionOf(QString::fromLatin1(demo::kOwnerEmail));
            if (b.call(method, file, {}, owner, "{}").status == 405) continue;
            for (const QJsonValue& action : actions)
                for (const QJsonValue& value : values) {
                    QJsonObject body;
                    for (const QString& f : sound.keys()) body.insert(f, value);
                    if (!action.isUndefined()) body.insert("action", action);
                    probe(method, file, body, value);
                }
            for (const QJsonValue& action : {QJsonValue(QJsonValue::Undefined), QJsonValue("create")})
                for (const QStringList& group : groups)
                    for (const QJsonValue& value : values.mid(0, 3)) {
                        QJsonObject body = sound;
                        for (const QString& f : group) body.insert(f, value);
                        if (!action.isUndefined()) body.insert("action", action);
                        probe(method, file, body, value);
                    }
        }
    }
    EXPECT_GT(probed, 1000);
}

} // namespace
