// Point-of-sale and cash-register writes of the test backend: register
// sessions, sales with change and stock, held sales, the live cart, closing
// with a counted difference, tenant isolation and the sale receipt.
#include "support/backend_harness.h"

#include "services/printing/escpos_receipt_builder.h"
#include "services/printing/receipt_format_utils.h"

#include <QBuffer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <memory>

using namespace demo_accounts;

namespace {

// Drives the till's endpoints over HTTP as a cashier would, and follows the effect of each write
// through the other screens that show it. A test opens a register, looks up products by SKU,
// builds a body with item and sale, posts it, and then reads stock, session totals, history or
// reports back. Sales that are not held need the id of an open session, so openRegister comes
// first. The fixture keeps two sign-ins, the cashier's and that of another enterprise's owner, and
// the second is used to show that nothing crosses over.
class PosWriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fresh store per test, so every test starts from the seeded stock.
        backend_ = std::make_unique<BackendProcess>(QStringList{QStringLiteral("--password-iterations"), QStringLiteral("1000")});
        ASSERT_TRUE(backend_->started()) << backend_->output().toStdString();
        client_ = std::make_unique<BackendClient>(backend_->port());
        cashier_ = client_->login(kCashier, kPassword).sessionCookie();
        second_ = client_->login(kSecondOwner, kPassword).sessionCookie();
        // Both cookies are asserted here because many tests expect a refusal. With an empty cookie
        // the request could be refused for lack of a sign-in, which has nothing to do with the
        // rule being checked.
        ASSERT_FALSE(cashier_.isEmpty());
        ASSERT_FALSE(second_.isEmpty());
    }

    // PUT and DELETE carry a JSON body, which the shared client does not send.
    HttpReply send(const QByteArray& verb, const QString& file, const QJsonObject& body, const QString& cookie) {
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/api/%2.php").arg(backend_->port()).arg(file)));
        request.setRawHeader("Cookie", cookie.toLatin1());
        request.setRawHeader("Content-Type", "application/json");
        QNetworkReply* reply = nam_.sendCustomRequest(request, verb, QJsonDocument(body).toJson(QJsonDocument::Compact));
        // The network manager works asynchronously, so a local event loop turns the request into a
        // blocking call. Its finished signal is delivered while the loop runs, which is why
        // connecting after sending, but before exec(), is early enough.
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        HttpReply r;
        // If no HTTP response arrives the attribute is invalid and converts to 0, so a failed
        // connection shows up as status 0 in the caller's comparison.
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.body = reply->readAll();
        const QJsonDocument doc = QJsonDocument::fromJson(r.body);
        r.isJsonObject = doc.isObject();
        // A body that is not a JSON object gives an empty object here, with isJsonObject telling
        // the two cases apart. The cookie field is not filled in, so a sign-in has to go through
        // the shared client.
        r.json = doc.object();
        // Released only after status and body have been copied out, and through the event loop, as
        // Qt asks for network replies.
        reply->deleteLater();
        return r;
    }
    HttpReply get(const QString& file, const QUrlQuery& q, const QString& cookie) { return client_->get(file, q, cookie); }
    HttpReply post(const QString& file, const QJsonObject& body, const QString& cookie) { return client_->post(file, body, cookie); }

    // Opens the cashier's register in shop 1 and returns the session id. It checks with EXPECT
    // because a gtest ASSERT cannot be used in a function that returns a value; after a failure
    // the id is 0, which some callers assert against.
    qint64 openRegister(double cash) {
        const HttpReply r = post(QStringLiteral("pos-sessions"), {{"opening_cash", cash}, {"shop_id", 1}}, cashier_);
        EXPECT_TRUE(r.success()) << r.body.toStdString();
        return r.data().value("id").toInteger();
    }
    // Product id and stock in the centre shop, by SKU.
    QPair<qint64, double> product(const QString& sku) {
        // Fetches pos-data anew on each call, so calling it before and after a sale gives the two
        // stock figures to compare. An unknown SKU answers {0, 0}, which looks like a product
        // without stock; only the id tells them apart.
        for (const QJsonValue& v : get(QStringLiteral("pos-data"), {}, cashier_).data().value("products").toArray())
            if (v.toObject().value("sku").toString() == sku)
                return {v.toObject().value("id").toInteger(), v.toObject().value("stock").toDouble()};
        return {0, 0};
    }
    // One cart line without variant or discount. The name is left empty, so nothing in these tests
    // rests on a product name supplied by the till.
    static QJsonObject item(qint64 productId, double qty, double price) {
        return {{"product_id", productId}, {"variant_id", QJsonValue::Null}, {"product_name", QString()}, {"quantity", qty},
                {"unit_price", price}, {"discount_percent", 0}, {"discount_amount", 0}};
    }
    // The session is a QJsonValue and not a number so that a caller can pass Null for a sale
    // without a register, as held sales do.
    static QJsonObject sale(const QJsonArray& items, QJsonValue session, double paid, bool hold = false) {
        // The defaults describe a cash sale in shop 1 that is not on credit, so the amount paid
        // has to cover the total. Tests that need something else insert over these keys
        // afterwards.
        return {{"items", items},          {"shop_id", 1},           {"pos_session_id", session},
                {"payment_method", "cash"}, {"amount_paid", paid},     {"payment_reference", QJsonValue::Null},
                {"is_hold", hold},          {"is_credit", false},      {"customer_id", QJsonValue::Null},
                {"discount_type", "none"},  {"discount_value", 0}};
    }

    std::unique_ptr<BackendProcess> backend_;
    std::unique_ptr<BackendClient> client_;
    // Used by send() alone; get() and post() go through the shared client.
    QNetworkAccessManager nam_;
    // cashier_ belongs to the first enterprise, whose shops and products the tests use, and
    // second_ to the owner of another one.
    QString cashier_, second_;
};

TEST_F(PosWriteTest, CashSaleWithChangeReachesStockHistoryAndSessionTotals) {
    // Checks for an explicit null: a missing key would be Undefined in Qt, for which isNull() is
    // false. The data() shortcut would hide that difference.
    EXPECT_TRUE(get(QStringLiteral("pos-sessions"), {{"shop_id", "1"}}, cashier_).json.value("data").isNull());
    const qint64 session = openRegister(100);
    ASSERT_GT(session, 0);
    // Opening twice answers the session already open.
    EXPECT_EQ(openRegister(50), session);
    EXPECT_EQ(get(QStringLiteral("pos-sessions"), {{"shop_id", "1"}}, cashier_).data().value("id").toInteger(), session);
    // Shop 2 is not open to this cashier, and the refusal is 403 even though the amount and the
    // form of the request are in order.
    EXPECT_EQ(post(QStringLiteral("pos-sessions"), {{"opening_cash", 10}, {"shop_id", 2}}, cashier_).status, 403);

    // Read before the sale, because these pairs are the starting stock for the comparison further
    // down.
    const auto water = product(QStringLiteral("BOI-001"));
    const auto coffee = product(QStringLiteral("BOI-003"));
    const HttpReply r = post(QStringLiteral("pos-sales"),
                             sale({item(water.first, 2, 0.90), item(coffee.first, 1, 4.95)}, session, 10), cashier_);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    const QJsonObject d = r.data();
    // 2 x 0.90 + 4.95 = 6.75, and 10.00 handed over leaves 3.25 in change, so nothing remains due.
    EXPECT_DOUBLE_EQ(d.value("total").toDouble(), 6.75);
    EXPECT_DOUBLE_EQ(d.value("amount_paid").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(d.value("change_amount").toDouble(), 3.25);
    EXPECT_DOUBLE_EQ(d.value("remaining_due").toDouble(), 0.0);
    EXPECT_EQ(d.value("payment_status").toString(), "paid");
    const QString number = d.value("sale_number").toString();
    EXPECT_TRUE(number.startsWith(u"VTE-"));

    // product() asks the backend again, so this compares the stock now with the pair kept from
    // before the sale.
    EXPECT_DOUBLE_EQ(product(QStringLiteral("BOI-001")).second, water.second - 2);
    EXPECT_DOUBLE_EQ(product(QStringLiteral("BOI-003")).second, coffee.second - 1);

    // The sale is looked up by its number in the sales history, then opened by id, so the till's
    // write is checked through an endpoint other than the one that recorded it.
    const QJsonObject list = get(QStringLiteral("sales"), {{"q", number}}, cashier_).data();
    ASSERT_EQ(list.value("sales").toArray().size(), 1);
    EXPECT_DOUBLE_EQ(list.value("sales").toArray().first().toObject().value("remaining_due").toDouble(), 0.0);
    const QJsonObject detail = get(QStringLiteral("sales"), {{"id", QString::number(d.value("id").toInteger())}}, cashier_).data();
    EXPECT_EQ(detail.value("items").toArray().size(), 2);
    ASSERT_EQ(detail.value("payments").toArray().size(), 1);
    EXPECT_DOUBLE_EQ(detail.value("payments").toArray().first().toObject().value("amount").toDouble(), 6.75); // net of change

    const QJsonObject s = get(QStringLiteral("pos-sessions"), {{"shop_id", "1"}}, cashier_).data();
    // The session counts 6.75, not the 10.00 handed over, because the change left the drawer
    // again. With 100 at opening the drawer should hold 106.75; the 50 of the repeated opening is
    // not added.
    EXPECT_DOUBLE_EQ(s.value("total_sales").toDouble(), 6.75);
    EXPECT_EQ(s.value("total_sales_count").toInteger(), 1);
    EXPECT_DOUBLE_EQ(s.value("cash_sales_net").toDouble(), 6.75);
    EXPECT_DOUBLE_EQ(s.value("expected_cash_now").toDouble(), 106.75);

    // A second sale gets the next number.
    const HttpReply next = post(QStringLiteral("pos-sales"), sale({item(water.first, 1, 0.90)}, session, 0.90), cashier_);
    ASSERT_TRUE(next.success());
    EXPECT_NE(next.data().value("sale_number").toString(), number);
}

TEST_F(PosWriteTest, RefusedSalesChangeNothing) {
    const qint64 session = openRegister(20);
    const auto water = product(QStringLiteral("BOI-001"));
    const auto tea = product(QStringLiteral("BOI-004")); // none in stock
    struct Case { const char* what; QJsonObject body; int status; };
    // Each body breaks one rule. Two waters cost 1.80 against 1.00 paid, and the sale without a
    // register offers 5.00, so money is not the reason there. The cart with tea puts a water line
    // that is in stock first: were stock taken line by line without undoing it, the check after
    // the loop would find the water short by 2.
    const Case cases[] = {
        {"too little paid", sale({item(water.first, 2, 0.90)}, session, 1.0), 422},
        {"no register", sale({item(water.first, 2, 0.90)}, QJsonValue::Null, 5.0), 409},
        {"out of stock", sale({item(water.first, 2, 0.90), item(tea.first, 1, 3.20)}, session, 10.0), 409},
        {"empty cart", sale({}, session, 0), 422},
        {"foreign product", sale({item(999999, 1, 1.0)}, session, 1.0), 422},
    };
    // The status alone is not enough: the till needs a message to show, so an empty error text
    // fails too.
    for (const Case& c : cases) {
        const HttpReply r = post(QStringLiteral("pos-sales"), c.body, cashier_);
        EXPECT_EQ(r.status, c.status) << c.what << " " << r.body.toStdString();
        EXPECT_FALSE(r.error().isEmpty()) << c.what;
    }
    // Checked once after all the refusals, so a single one that left a trace in stock or in the
    // session's count is enough to fail.
    EXPECT_DOUBLE_EQ(product(QStringLiteral("BOI-001")).second, water.second);
    EXPECT_EQ(get(QStringLiteral("pos-sessions"), {{"shop_id", "1"}}, cashier_).data().value("total_sales_count").toInteger(), 0);
}

TEST_F(PosWriteTest, HeldSaleIsResumedAndCompletedOnce) {
    const qint64 session = openRegister(0);
    const auto oil = product(QStringLiteral("EPI-001"));
    // A hold needs neither a register nor a payment, hence the null session and the 0 paid.
    QJsonObject held = sale({item(oil.first, 2, 8.90)}, QJsonValue::Null, 0, true);
    held.insert("shop_id", 0); // a hold without a chosen shop lands in the cashier's shop
    const HttpReply h = post(QStringLiteral("pos-sales"), held, cashier_);
    ASSERT_TRUE(h.success()) << h.body.toStdString();
    const qint64 heldId = h.data().value("id").toInteger();
    EXPECT_DOUBLE_EQ(product(QStringLiteral("EPI-001")).second, oil.second); // holding takes no stock

    // Here data is an array, so it is taken from the JSON directly and not through the accessor
    // used for objects.
    const QJsonArray pending = get(QStringLiteral("pos-sales"), {{"pending", "1"}}, cashier_).json.value("data").toArray();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending.first().toObject().value("id").toInteger(), heldId);
    const QJsonObject one = get(QStringLiteral("pos-sales"), {{"id", QString::number(heldId)}}, cashier_).data();
    ASSERT_EQ(one.value("items").toArray().size(), 1);
    EXPECT_EQ(one.value("discount_type").toString(), "none");
    EXPECT_DOUBLE_EQ(one.value("items").toArray().first().toObject().value("quantity").toDouble(), 2.0);

    // Completed with 3 pieces where 2 were held: the cart sent now replaces the held one and is
    // not added to it. 3 x 8.90 = 26.70, and 30.00 paid gives 3.30 back.
    QJsonObject complete = sale({item(oil.first, 3, 8.90)}, session, 30);
    complete.insert("resumed_sale_id", heldId);
    const HttpReply done = post(QStringLiteral("pos-sales"), complete, cashier_);
    ASSERT_TRUE(done.success()) << done.body.toStdString();
    // Completing turns the held sale into the finished one, so id and number stay the same and no
    // second sale appears.
    EXPECT_EQ(done.data().value("id").toInteger(), heldId);
    EXPECT_EQ(done.data().value("sale_number").toString(), h.data().value("sale_number").toString());
    EXPECT_DOUBLE_EQ(done.data().value("change_amount").toDouble(), 3.30);
    // The same held sale cannot be completed a second time (another device, a resend).
    EXPECT_EQ(post(QStringLiteral("pos-sales"), complete, cashier_).status, 409);
    // Down by 3: not by 5, which would count the held lines as well, and not by 6, which would
    // mean the refused repeat had taken stock.
    EXPECT_DOUBLE_EQ(product(QStringLiteral("EPI-001")).second, oil.second - 3);
    EXPECT_TRUE(get(QStringLiteral("pos-sales"), {{"pending", "1"}}, cashier_).json.value("data").toArray().isEmpty());
    // The finished sale is no longer found through this lookup, so another device cannot pick it
    // up as a held one.
    EXPECT_EQ(get(QStringLiteral("pos-sales"), {{"id", QString::number(heldId)}}, cashier_).status, 404);
}

TEST_F(PosWriteTest, LiveCartBetweenTwoDevices) {
    const qint64 session = openRegister(0);
    // Stores a cart of the given number of lines under a device name. The outer "cart" is the
    // object the endpoint stores and the inner one its list of lines; the reading side below
    // unwraps them in the same way. The product ids are simply 1, 2 and so on.
    const auto push = [&](const char* device, int lines) {
        QJsonArray cart;
        for (int i = 0; i < lines; ++i) cart.append(QJsonObject{{"product_id", i + 1}, {"quantity", 1.0}});
        return send("PUT", QStringLiteral("pos-cart-sync"),
                    {{"session_id", session}, {"device_id", QString::fromLatin1(device)}, {"cart", QJsonObject{{"cart", cart}}}},
                    cashier_);
    };
    const HttpReply a = push("desk_a", 1);
    ASSERT_TRUE(a.success()) << a.body.toStdString();
    EXPECT_EQ(a.data().value("version").toInteger(), 1);
    // The version belongs to the session and not to the device: desk_b's first push gets 2 because
    // desk_a's already took 1.
    const HttpReply b = push("desk_b", 2);
    EXPECT_EQ(b.data().value("version").toInteger(), 2);

    const QJsonObject pulled = get(QStringLiteral("pos-cart-sync"), {{"session_id", QString::number(session)}}, cashier_).data();
    // The last push replaces the cart whole. Had the two been merged, there would be three lines
    // here and not desk_b's two.
    EXPECT_EQ(pulled.value("version").toInteger(), 2);
    EXPECT_EQ(pulled.value("device_id").toString(), "desk_b");
    EXPECT_EQ(pulled.value("cart").toObject().value("cart").toArray().size(), 2);

    ASSERT_TRUE(send("DELETE", QStringLiteral("pos-cart-sync"), {{"session_id", session}}, cashier_).success());
    // A cleared cart reads as null and not as 404, because the session itself still exists.
    EXPECT_TRUE(get(QStringLiteral("pos-cart-sync"), {{"session_id", QString::number(session)}}, cashier_).json.value("data").isNull());
    // Versions keep rising across a clear, so the other device takes the next cart.
    EXPECT_GT(push("desk_a", 1).data().value("version").toInteger(), 2);

    // The session is valid here, so the 422 comes from the cart being a number where an object is
    // required.
    EXPECT_EQ(send("PUT", QStringLiteral("pos-cart-sync"), {{"session_id", session}, {"device_id", "x"}, {"cart", 5}}, cashier_).status, 422);
    EXPECT_EQ(get(QStringLiteral("pos-cart-sync"), {{"session_id", "424242"}}, cashier_).status, 404);
}

TEST_F(PosWriteTest, ClosingWithACountedDifferenceAndTheBackOffice) {
    // The figures that follow come from these two lines: 100.00 at opening plus 5 x 0.90 = 4.50
    // net makes 104.50 expected. The 10.00 handed over and the 5.50 in change cancel out down to
    // that 4.50.
    const qint64 session = openRegister(100);
    const auto water = product(QStringLiteral("BOI-001"));
    ASSERT_TRUE(post(QStringLiteral("pos-sales"), sale({item(water.first, 5, 0.90)}, session, 10), cashier_).success());

    const HttpReply closed = send("PUT", QStringLiteral("pos-sessions"),
                                  {{"session_id", session}, {"closing_cash", 102.0}, {"notes", "  pièce perdue "}}, cashier_);
    ASSERT_TRUE(closed.success()) << closed.body.toStdString();
    const QJsonObject c = closed.data();
    EXPECT_EQ(c.value("status").toString(), "closed");
    // 102.00 counted against 104.50 expected gives -2.50: a shortage is negative, a surplus would
    // be positive.
    EXPECT_DOUBLE_EQ(c.value("expected_cash").toDouble(), 104.5);
    EXPECT_DOUBLE_EQ(c.value("cash_difference").toDouble(), -2.5);
    // The note was sent with spaces at both ends and comes back trimmed, with its accent intact.
    EXPECT_EQ(c.value("notes").toString(), QStringLiteral("pièce perdue"));
    // Closing is final: a second count is refused with 409 and does not overwrite the first.
    EXPECT_EQ(send("PUT", QStringLiteral("pos-sessions"), {{"session_id", session}, {"closing_cash", 1.0}, {"notes", ""}}, cashier_).status,
              409);
    EXPECT_TRUE(get(QStringLiteral("pos-sessions"), {{"shop_id", "1"}}, cashier_).json.value("data").isNull());
    // Sales need an open register again.
    EXPECT_EQ(post(QStringLiteral("pos-sales"), sale({item(water.first, 1, 0.90)}, session, 1), cashier_).status, 409);

    const QJsonObject overview = get(QStringLiteral("pos-cash-register"), {{"action", "overview"}, {"meta", "1"}}, cashier_).data();
    // The fresh store holds just the one session opened above, so these counts can be exact. The
    // short drawer adds 1 to cash_difference_negative, which counts sessions and not money.
    const QJsonObject stats = overview.value("stats").toObject();
    EXPECT_EQ(stats.value("sessions_closed").toInteger(), 1);
    EXPECT_EQ(stats.value("sessions_open").toInteger(), 0);
    EXPECT_EQ(stats.value("cash_difference_negative").toInteger(), 1);
    EXPECT_DOUBLE_EQ(stats.value("total_sales").toDouble(), 4.5);
    EXPECT_EQ(overview.value("per_shop").toArray().size(), 1);
    EXPECT_FALSE(overview.value("pdf_types").toArray().isEmpty());
    EXPECT_TRUE(overview.value("meta").toObject().value("shops").isArray());

    const QJsonObject list = get(QStringLiteral("pos-cash-register"),
                                 {{"action", "list"}, {"page", "1"}, {"per_page", "20"}, {"status", "closed"}}, cashier_).data();
    ASSERT_EQ(list.value("items").toArray().size(), 1);
    EXPECT_EQ(list.value("pagination").toObject().value("total").toInteger(), 1);
    // The same list with the opposite filter must be empty, which shows that the status parameter
    // is applied.
    EXPECT_TRUE(get(QStringLiteral("pos-cash-register"), {{"action", "list"}, {"status", "open"}}, cashier_)
                    .data().value("items").toArray().isEmpty());

    const QJsonObject detail = get(QStringLiteral("pos-cash-register"), {{"action", "detail"}, {"id", QString::number(session)}},
                                   cashier_).data();
    EXPECT_EQ(detail.value("session").toObject().value("id").toInteger(), session);
    ASSERT_EQ(detail.value("sales").toArray().size(), 1);
    const QJsonObject s = detail.value("sales").toArray().first().toObject();
    // The sale keeps all three figures: 10.00 received, 5.50 given back and 4.50 that stayed in
    // the drawer. The summary has to add up the last of them.
    EXPECT_DOUBLE_EQ(s.value("amount_paid").toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(s.value("change_amount").toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(s.value("cash_net").toDouble(), 4.5);
    EXPECT_DOUBLE_EQ(detail.value("sales_summary").toObject().value("cash").toDouble(), 4.5);

    // The session report of the opening day, as the export asks for it.
    const QString day = c.value("opened_at").toString().left(10);
    // Not const, because QBuffer reads from a pointer to a modifiable byte array. The reply also
    // has to live as long as the buffer does.
    HttpReply pdf = get(QStringLiteral("rapports-report"),
                        {{"type", "pos_sessions"}, {"date_from", day}, {"date_to", day}, {"shop_id", "1"}}, cashier_);
    ASSERT_EQ(pdf.status, 200);
    ASSERT_TRUE(pdf.body.startsWith("%PDF-"));
    // Declared before the document, so it is destroyed after it; the document reads from the
    // buffer and must not outlast it.
    QBuffer buffer(&pdf.body);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument doc;
    doc.load(&buffer);
    ASSERT_EQ(doc.status(), QPdfDocument::Status::Ready);
    // Only the first page is read, so the title and the difference both have to stand there. The
    // amount is looked for with a decimal comma, "-2,50", as the French report prints it.
    const QString text = doc.getAllText(0).text();
    EXPECT_TRUE(text.contains(QStringLiteral("Sessions de caisse"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("-2,50"))) << text.toStdString();
    EXPECT_EQ(get(QStringLiteral("rapports-report"), {{"type", "pos_sessions"}}, second_).body.contains("Boutique Centre"), false);
    EXPECT_EQ(get(QStringLiteral("rapports-report"), {{"type", "nope"}}, cashier_).status, 404);

    // The manager reviews every till; another cashier's session stays out of a cashier's view.
    const QString manager = client_->login(kManager, kPassword).sessionCookie();
    // The manager opens a till in the same shop and gets a session of their own. The enterprise
    // then has two, the cashier's closed one and this open one, which explains the 2 and the 1
    // below.
    const HttpReply other = post(QStringLiteral("pos-sessions"), {{"opening_cash", 10}, {"shop_id", 1}}, manager);
    ASSERT_TRUE(other.success());
    EXPECT_EQ(get(QStringLiteral("pos-cash-register"), {{"action", "list"}}, manager).data().value("items").toArray().size(), 2);
    EXPECT_EQ(get(QStringLiteral("pos-cash-register"), {{"action", "list"}}, cashier_).data().value("items").toArray().size(), 1);
    // Asking for the manager's session by id must be refused too; filtering the list alone would
    // still leave it readable to a cashier who knows the number.
    EXPECT_EQ(get(QStringLiteral("pos-cash-register"),
                  {{"action", "detail"}, {"id", QString::number(other.data().value("id").toInteger())}}, cashier_).status,
              404);
}

TEST_F(PosWriteTest, AnotherEnterpriseSeesNoneOfIt) {
    // The first enterprise gets an open session, a finished sale and a held one, so the lookups
    // below aim at records that do exist and an empty answer means something.
    const qint64 session = openRegister(100);
    const auto water = product(QStringLiteral("BOI-001"));
    const HttpReply sold = post(QStringLiteral("pos-sales"), sale({item(water.first, 1, 0.90)}, session, 1), cashier_);
    ASSERT_TRUE(sold.success());
    const QString saleId = QString::number(sold.data().value("id").toInteger());
    QJsonObject held = sale({item(water.first, 1, 0.90)}, QJsonValue::Null, 0, true);
    const qint64 heldId = post(QStringLiteral("pos-sales"), held, cashier_).data().value("id").toInteger();
    const QString sid = QString::number(session);

    // Lists answer empty and lookups by id answer 404, as though the records did not exist.
    EXPECT_TRUE(get(QStringLiteral("pos-cash-register"), {{"action", "list"}}, second_).data().value("items").toArray().isEmpty());
    EXPECT_EQ(get(QStringLiteral("pos-cash-register"), {{"action", "overview"}}, second_).data().value("stats").toObject()
                  .value("sessions_open").toInteger(), 0);
    EXPECT_EQ(get(QStringLiteral("pos-cash-register"), {{"action", "detail"}, {"id", sid}}, second_).status, 404);
    EXPECT_EQ(get(QStringLiteral("pos-sales"), {{"id", QString::number(heldId)}}, second_).status, 404);
    EXPECT_TRUE(get(QStringLiteral("pos-sales"), {{"pending", "1"}}, second_).json.value("data").toArray().isEmpty());
    EXPECT_EQ(get(QStringLiteral("pos-cart-sync"), {{"session_id", sid}}, second_).status, 404);
    // The empty cart object is of the accepted type, so the 404 comes from the session and not
    // from the check on the cart.
    EXPECT_EQ(send("PUT", QStringLiteral("pos-cart-sync"), {{"session_id", session}, {"device_id", "x"}, {"cart", QJsonObject{}}}, second_).status,
              404);
    // Writing is bound to the enterprise as well: without it, another owner could close this
    // register by guessing its number.
    EXPECT_EQ(send("PUT", QStringLiteral("pos-sessions"), {{"session_id", session}, {"closing_cash", 0.0}, {"notes", ""}}, second_).status,
              404);
    EXPECT_EQ(get(QStringLiteral("pos-receipt"), {{"sale_id", saleId}, {"lang", "fr"}}, second_).status, 404);
    EXPECT_EQ(get(QStringLiteral("sales"), {{"id", saleId}}, second_).status, 404);
    // Its own products cannot be sold against the first enterprise's register.
    QJsonObject foreign = sale({item(water.first, 1, 0.90)}, session, 1);
    EXPECT_EQ(post(QStringLiteral("pos-sales"), foreign, second_).status, 403);
}

TEST_F(PosWriteTest, ReceiptHtmlIsOneTheReceiptPrinterReads) {
    const qint64 session = openRegister(0);
    const auto water = product(QStringLiteral("BOI-001"));
    const HttpReply sold = post(QStringLiteral("pos-sales"), sale({item(water.first, 3, 0.90)}, session, 5), cashier_);
    ASSERT_TRUE(sold.success());
    const QString number = sold.data().value("sale_number").toString();
    const HttpReply r = get(QStringLiteral("pos-receipt"), {{"sale_id", QString::number(sold.data().value("id").toInteger())}, {"lang", "en"}},
                            cashier_);
    ASSERT_EQ(r.status, 200);
    const QString html = QString::fromUtf8(r.body);
    EXPECT_TRUE(html.contains(u"receipt"));
    EXPECT_TRUE(html.startsWith(u"<!DOCTYPE"));
    // The printer code recognises the receipt's layout from the HTML itself, so a change to the
    // markup on the backend can break printing without an error on either side.
    EXPECT_EQ(EscPosReceiptBuilder::detectLayout(html), "ticket_center");
    EXPECT_EQ(receiptFormatFromHtml(html), ReceiptOutputFormat::thermal);
    // Shown by Qt's rich-text engine, each label keeps apart from its value.
    QTextDocument shown;
    // The HTML goes through receiptHtmlForRichText first, as Qt's rich-text engine supports only a
    // subset of HTML and CSS. The check is therefore on the converted text and not on the raw
    // page.
    shown.setHtml(receiptHtmlForRichText(html));
    const QString plain = shown.toPlainText();
    for (const char* label : {"TOTAL", "Received", "Change"}) {
        EXPECT_TRUE(plain.contains(QString::fromUtf8(label))) << label;
        // Looks for a label with a digit directly behind it: "Change2,30" fails, while a space or
        // a line break between the two passes.
        EXPECT_FALSE(plain.contains(QRegularExpression(QString::fromUtf8(label) + QStringLiteral("\\d")))) << plain.toStdString();
    }

    // The result is an optional, so it is asserted before the bytes are used; dereferencing it
    // when empty would be undefined behaviour.
    const auto bytes = EscPosReceiptBuilder::build(html, 80);
    ASSERT_TRUE(bytes.has_value());
    // The printer's bytes hold é as the single byte E9 and not as the two bytes of UTF-8. In these
    // literals the letter after \xe9 must not be a hex digit, or it would join the escape; "m" and
    // "r" are not.
    EXPECT_TRUE(bytes->contains("Maison Corvanta D\xe9mo"));
    EXPECT_TRUE(bytes->contains(QByteArray("Eau min\xe9rale 1,5 L")));
    // 3 x 0.90 = 2.70, printed with a decimal comma although the labels are English.
    EXPECT_TRUE(bytes->contains("2,70"));   // the total
    EXPECT_TRUE(bytes->contains("Change")); // English labels
    EXPECT_TRUE(bytes->contains(number.toLatin1()));

    EXPECT_EQ(get(QStringLiteral("pos-receipt"), {{"sale_id", "999999"}}, cashier_).status, 404);
}

} // namespace

namespace {
// Sends the key as a header and leaves the body untouched, so the same body can be posted under
// several keys. It is no fixture member, which is why the client is handed in.
HttpReply postWithKey(BackendClient& client, const QJsonObject& body, const QString& cookie, const QByteArray& key) {
    return client.post(QStringLiteral("pos-sales"), body, cookie, {{"Idempotency-Key", key}});
}
} // namespace

// A sale posted again under its key (a retry after a lost answer) is answered
// with the sale first recorded; nothing is recorded or taken from stock twice.
TEST_F(PosWriteTest, TheSameKeyIsTheSameSale) {
    const qint64 session = openRegister(50);
    // The stock is a copy taken before the first sale, and the comparisons below all count from
    // it.
    const auto [productId, stock] = product(QStringLiteral("EPI-002"));
    ASSERT_GT(productId, 0);
    // 2 x 1.50 = 3.00 against 5.00 paid, a sale that would go through each time it is posted
    // without a key to hold it back.
    const QJsonObject body = sale({item(productId, 2, 1.5)}, session, 5);
    const HttpReply first = postWithKey(*client_, body, cashier_, "6a1f0c2e-retry-1");
    ASSERT_TRUE(first.success()) << first.body.toStdString();
    const HttpReply again = postWithKey(*client_, body, cashier_, "6a1f0c2e-retry-1");
    ASSERT_TRUE(again.success()) << again.body.toStdString();
    EXPECT_EQ(again.data(), first.data()); // the same sale, the same figures
    // Even with another cart: the key names the sale that was recorded.
    EXPECT_EQ(postWithKey(*client_, sale({item(productId, 9, 1.5)}, session, 20), cashier_, "6a1f0c2e-retry-1").data(),
              first.data());
    // Three posts have been answered by now, for 2, 2 and 9 pieces, but the stock is down by 2 and
    // not by 13.
    EXPECT_DOUBLE_EQ(product(QStringLiteral("EPI-002")).second, stock - 2);

    // Another key is another sale.
    const HttpReply other = postWithKey(*client_, body, cashier_, "6a1f0c2e-retry-2");
    ASSERT_TRUE(other.success());
    // The id, the number and the stock are all compared: the same body under a new key must be
    // recorded in full, for 2 + 2 = 4 pieces in total.
    EXPECT_NE(other.data().value("id"), first.data().value("id"));
    EXPECT_NE(other.data().value("sale_number"), first.data().value("sale_number"));
    EXPECT_DOUBLE_EQ(product(QStringLiteral("EPI-002")).second, stock - 4);

    // The till asks for a key after a lost answer: the sale, or null; never another enterprise's.
    const auto lookup = [&](const QString& key, const QString& cookie) {
        return get(QStringLiteral("pos-sales"), {{"reference", key}, {"pos_session_id", QString::number(session)}}, cookie);
    };
    EXPECT_EQ(lookup(QStringLiteral("6a1f0c2e-retry-1"), cashier_).json.value("data").toObject(), first.data());
    const HttpReply unknown = lookup(QStringLiteral("never-sent"), cashier_);
    EXPECT_TRUE(unknown.success());
    EXPECT_TRUE(unknown.json.value("data").isNull());
    // The other enterprise gets the same null as for a key that was never sent, so the answer does
    // not reveal that the key is in use.
    EXPECT_TRUE(lookup(QStringLiteral("6a1f0c2e-retry-1"), second_).json.value("data").isNull());
    // A refused sale keeps no key: once it can be paid, the same key records it.
    ASSERT_EQ(postWithKey(*client_, sale({item(productId, 1, 1.5)}, session, 0), cashier_, "k-later").status, 422);
    EXPECT_TRUE(lookup(QStringLiteral("k-later"), cashier_).json.value("data").isNull());
    EXPECT_TRUE(postWithKey(*client_, sale({item(productId, 1, 1.5)}, session, 2), cashier_, "k-later").success());
    // This body has already been accepted under two other keys, so the form of the key is all that
    // can be refused here.
    EXPECT_EQ(postWithKey(*client_, body, cashier_, "bad key with spaces").status, 422);
}

// Every amount and quantity of a sale is a finite number of a sane size.
TEST_F(PosWriteTest, NumbersThatAreNoAmountsAreRefused) {
    const qint64 session = openRegister(50);
    const auto [productId, stock] = product(QStringLiteral("EPI-002"));
    struct Case {
        const char* name;
        const char* field; // of the line, or of the sale when it starts with "sale."
        QJsonValue value;
    };
    // JSON has no literal for NaN or infinity, so these travel as text, which a lenient number
    // parser would accept. 1e300 is finite but would overflow later sums, and 1e-9 is above zero
    // yet no real quantity. They are sent partly as numbers and partly as text because both forms
    // are read.
    const Case cases[] = {
        {"nan quantity", "quantity", "nan"},
        {"inf price", "unit_price", "inf"},
        {"minus infinity price", "unit_price", "-inf"},
        {"huge quantity", "quantity", 1e300},
        {"huge price as text", "unit_price", "1e300"},
        {"tiny quantity", "quantity", 1e-9},
        {"not a number", "quantity", "deux"},
        {"nan line discount", "discount_amount", "NaN"},
        {"nan sale discount", "sale.discount_value", "nan"},
        {"inf amount paid", "sale.amount_paid", "Infinity"},
        {"huge amount paid", "sale.amount_paid", 1e300},
        {"an object as quantity", "quantity", QJsonObject{{"a", 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The untouched line costs 1.50 and 5.00 is paid, so without the altered field the sale
        // would be in order and the field is the one cause of the refusal.
        QJsonObject line = item(productId, 1, 1.5);
        QJsonObject body = sale({}, session, 5);
        const QString field = QString::fromLatin1(c.field);
        if (field.startsWith(u"sale.")) {
            // Cuts off the five characters of "sale.", so "sale.amount_paid" sets amount_paid on
            // the sale itself.
            body.insert(field.mid(5), c.value);
            // The default type is "none", under which the value might never be looked at; with
            // "fixed" it has to be read as an amount.
            if (field == u"sale.discount_value") body.insert("discount_type", "fixed");
        } else {
            line.insert(field, c.value);
        }
        // The line goes in last, after it has been altered. Left out, the cart would be empty,
        // which is refused with 422 as well, and the cases would pass without checking anything.
        body.insert("items", QJsonArray{line});
        const HttpReply r = post(QStringLiteral("pos-sales"), body, cashier_);
        EXPECT_EQ(r.status, 422) << r.body.toStdString();
        EXPECT_FALSE(r.error().isEmpty());
    }
    // Compared once for all the cases: a sale recorded by mistake in one of them would have
    // changed this stock.
    EXPECT_DOUBLE_EQ(product(QStringLiteral("EPI-002")).second, stock);
    // Numbers sent as text still read.
    QJsonObject line = item(productId, 1, 1.5);
    line.insert("quantity", "1");
    // The decimal comma is accepted in text, so "1,50" reads as 1.50 and a strict number parser
    // would be too narrow here.
    line.insert("unit_price", "1,50");
    EXPECT_TRUE(post(QStringLiteral("pos-sales"), sale({line}, session, 5), cashier_).success());
    // The other amounts of the till.
    EXPECT_EQ(post(QStringLiteral("pos-customers"), {{"first_name", "Ana"}, {"credit_limit", "inf"}}, cashier_).status, 422);
    EXPECT_EQ(post(QStringLiteral("pos-customers"), {{"first_name", "Ana"}, {"credit_limit", 1e300}}, cashier_).status, 422);
    // The session is still open at this point, so the refusal is about the amount and the register
    // is not closed by it.
    EXPECT_EQ(send("PUT", QStringLiteral("pos-sessions"), {{"session_id", session}, {"closing_cash", "nan"}}, cashier_).status, 422);
}

TEST_F(PosWriteTest, APartlyReturnedSaleCountsWithItsNetAmountEverywhere) {
    const QString owner = client_->login(kManager, kPassword).sessionCookie();
    ASSERT_FALSE(owner.isEmpty());
    const auto dashboardToday = [&] { return get(QStringLiteral("dashboard"), {}, owner).data().value("kpis").toObject().value("ca_jour").toDouble(); };
    // Taken before the sale, because the seeded data may already hold sales of today. Only the
    // difference is compared later.
    const double before = dashboardToday();
    const qint64 session = openRegister(0);
    const auto water = product(QStringLiteral("BOI-001"));
    const auto coffee = product(QStringLiteral("BOI-003"));
    // Paid to the cent, 2 x 0.90 + 4.95 = 6.75, so no change enters the figures that follow.
    const HttpReply r = post(QStringLiteral("pos-sales"), sale({item(water.first, 2, 0.90), item(coffee.first, 1, 4.95)}, session, 6.75), cashier_);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    const qint64 saleId = r.data().value("id").toInteger();
    qint64 waterLine = 0;
    // A return names the line of the sale and not the product, so the line id is searched in the
    // sale's detail. It stays 0 if the product is not found, and the assertion stops there.
    for (const QJsonValue& v : get(QStringLiteral("sales"), {{"id", QString::number(saleId)}}, owner).data().value("items").toArray())
        if (v.toObject().value("product_id").toInteger() == water.first) waterLine = v.toObject().value("id").toInteger();
    ASSERT_GT(waterLine, 0);
    // One of the two waters comes back: 0.90 is refunded in cash and the piece is restocked. The
    // coffee is untouched, which makes the return a partial one.
    const HttpReply back = post(QStringLiteral("sale-returns"),
                                {{"sale_id", saleId}, {"reason", "customer_request"}, {"notes", ""}, {"refund_method", "cash"}, {"restock", 1},
                                 {"items", QJsonArray{QJsonObject{{"sale_item_id", waterLine}, {"quantity", 1}}}}},
                                owner);
    ASSERT_TRUE(back.success()) << back.body.toStdString();
    ASSERT_EQ(get(QStringLiteral("sales"), {{"id", QString::number(saleId)}}, owner).data().value("sale").toObject().value("status").toString(),
              "partially_refunded");

    // 6.75 sold, 0.90 given back: 5.85 in every figure, the sale still counted once.
    EXPECT_NEAR(dashboardToday() - before, 5.85, 1e-9);
    const QJsonObject s = get(QStringLiteral("pos-sessions"), {{"shop_id", "1"}}, cashier_).data();
    // The refund lowers the amount but not the count: a sale returned in part is still one sale.
    EXPECT_DOUBLE_EQ(s.value("total_sales").toDouble(), 5.85);
    EXPECT_EQ(s.value("total_sales_count").toInteger(), 1);
    const QJsonObject detail = get(QStringLiteral("pos-cash-register"), {{"action", "detail"}, {"id", QString::number(session)}}, owner).data();
    // Asserted before the sum, because a query that takes only fully paid sales would drop this
    // one and leave the register without it.
    ASSERT_EQ(detail.value("sales").toArray().size(), 1) << "the register session lists it";
    EXPECT_DOUBLE_EQ(detail.value("sales_summary").toObject().value("total").toDouble(), 5.85);
    QJsonObject offered;
    // The invoice form's meta data holds the sales it offers, and the one from this test is picked
    // out by id. If it is not offered, the object stays empty and the next check says so.
    for (const QJsonValue& v : get(QStringLiteral("invoices"), {{"meta", "1"}}, owner).data().value("meta").toObject().value("sales").toArray())
        if (v.toObject().value("id").toInteger() == saleId) offered = v.toObject();
    ASSERT_FALSE(offered.isEmpty()) << "a partly returned sale can still be invoiced";
    EXPECT_DOUBLE_EQ(offered.value("total").toDouble(), 5.85);
    // Its invoice holds what was kept: one water and the coffee.
    const HttpReply invoiced = post(QStringLiteral("invoices-from-sales"), {{"sale_ids", QJsonArray{saleId}}}, owner);
    ASSERT_TRUE(invoiced.success()) << invoiced.body.toStdString();
    const qint64 invoiceId = invoiced.data().value("invoice_ids").toArray().first().toInteger();
    const QJsonObject invoice = get(QStringLiteral("invoices"), {{"id", QString::number(invoiceId)}}, owner).data();
    // 1 x 0.90 + 4.95 = 5.85. An invoice built from the lines as first sold would come to 6.75.
    EXPECT_DOUBLE_EQ(invoice.value("invoice").toObject().value("total").toDouble(), 5.85) << QJsonDocument(invoice).toJson().toStdString();
}

TEST_F(PosWriteTest, AVariableProductSaysSoAndCarriesItsVariants) {
    // Both products are picked out in one pass over a single answer. Objects that were not found
    // stay empty.
    QJsonObject shirt, water;
    for (const QJsonValue& v : get(QStringLiteral("pos-data"), {}, cashier_).data().value("products").toArray()) {
        if (v.toObject().value("sku").toString() == u"TEX-001") shirt = v.toObject();
        if (v.toObject().value("sku").toString() == u"BOI-001") water = v.toObject();
    }
    ASSERT_FALSE(shirt.isEmpty());
    EXPECT_EQ(shirt.value("type").toString(), "variable");
    EXPECT_EQ(shirt.value("product_type").toString(), "variable");
    // The count is asserted before position 2 is read. The variants must also keep their order,
    // since "L" is expected as the third, with a price of its own.
    ASSERT_EQ(shirt.value("variants").toArray().size(), 3);
    EXPECT_EQ(shirt.value("variants").toArray().at(2).toObject().value("name").toString(), "L");
    EXPECT_DOUBLE_EQ(shirt.value("variants").toArray().at(2).toObject().value("sale_price").toDouble(), 21.9);
    EXPECT_EQ(water.value("type").toString(), "simple");
    // A simple product has no variants key at all; an empty array there would fail this check.
    EXPECT_FALSE(water.contains("variants"));
    // The catalogue's "Variable" filter finds it, and only such products.
    const QString owner = client_->login(kManager, kPassword).sessionCookie();
    const QJsonArray variable = get(QStringLiteral("products"), {{"type", "variable"}}, owner).json.value("data").toArray();
    ASSERT_FALSE(variable.isEmpty());
    for (const QJsonValue& v : variable) EXPECT_EQ(v.toObject().value("type").toString(), "variable") << v.toObject().value("sku").toString().toStdString();
    // The loop above only shows that nothing else slipped through the filter. This one makes sure
    // that the shirt itself was not filtered out.
    bool found = false;
    for (const QJsonValue& v : variable) found = found || v.toObject().value("sku").toString() == u"TEX-001";
    EXPECT_TRUE(found);
}

TEST_F(PosWriteTest, TheDashboardCountsTheAlertsTheAlertsScreenLists) {
    const QString owner = client_->login(kManager, kPassword).sessionCookie();
    // Reads both figures one after the other so that they can be compared as a pair. They sit in
    // different places: the dashboard's under data, the alerts screen's under stats at the top
    // level.
    const auto counts = [&] {
        const qint64 dashboard = get(QStringLiteral("dashboard"), {}, owner).json.value("data").toObject().value("total_alertes").toInteger();
        const qint64 listed = get(QStringLiteral("alerts"), {}, owner).json.value("stats").toObject().value("total").toInteger();
        return std::make_pair(dashboard, listed);
    };
    const auto [dashboard, listed] = counts();
    // Without this, two zeros would agree and the comparison would prove nothing.
    EXPECT_GT(listed, 0) << "the demo data has alerts";
    EXPECT_EQ(dashboard, listed);
    // An alert dealt with on the alerts screen leaves both.
    const QJsonArray out = get(QStringLiteral("alerts"), {{"type", "out"}}, owner).json.value("out").toArray();
    ASSERT_FALSE(out.isEmpty());
    // Acknowledges the first out-of-stock alert, passing its product id on just as it was
    // received.
    ASSERT_TRUE(post(QStringLiteral("alert-ack"), {{"type", "out"}, {"product_id", out.first().toObject().value("id")}}, owner).success());
    const auto [dashboardAfter, listedAfter] = counts();
    // Lower by exactly one, so acknowledging removes that alert alone. The dashboard is then held
    // against the new figure and not the old one, which shows that it honours acknowledgements
    // too.
    EXPECT_EQ(listedAfter, listed - 1);
    EXPECT_EQ(dashboardAfter, listedAfter);
}
