// Point-of-sale operations: the sale post, held sales, register session, the
// live cart and the hardware-settings cache.
#include "sales_api_fixture.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <zlib.h>

namespace {
// An error page instead of JSON. The tests send it with status 500 or 502, as a body in which no
// success flag can be read.
const char* kHtml500 = "<html><body>Fatal error</body></html>";

// Mixes value types on purpose: price, stock and default_tax_rate_id are text while the ids are
// numbers, so a test using it also checks conversion. For example default_tax_rate_id "12" has to
// come out as the number 12, whereas a product's price stays the text "1,20".
QJsonObject realisticPosData() {
    return jsonObject(R"({"success":true,"data":{
        "products":[{"id":5,"name":"Pain","price":"1,20","stock":"12"}],
        "categories":[{"id":1,"name":"Boulangerie"}],
        "customers":[{"id":3,"first_name":"Ana"}],
        "shops":[{"id":1,"name":"Centre"}],
        "currency_symbol":"TL",
        "tax_settings":{"enabled":false,"default_tax_rate_id":"12"},
        "tax_rates":[{"id":12,"rate":"18"}],
        "pos_hardware_settings":{"scanner":{"input_mode":"hid"},
                                 "cash_drawer":{"enabled":true,"open_on":"every_sale","drawer_pin":5}}}})");
}
} // namespace

// Adds two point-of-sale helpers to the shared fixture, which provides the fake backend, the
// receiver for callbacks and the sign-in.
class PosTest : public SalesApiTest {
protected:
    // Turns the asynchronous call into a plain return value: awaitResult hands its own callback to
    // PosApi::completeSale, and value() unwraps what that callback was given. The defaults serve
    // tests in which neither the sale's content nor its reference matters.
    QJsonObject completeSale(const QJsonObject& sale = QJsonObject{{"items", QJsonArray()}},
                             const QString& reference = QStringLiteral("ref-7")) {
        return awaitResult<QJsonObject>([&](auto cb) { PosApi::completeSale(sale, reference, &receiver, cb); }).value();
    }
    // Points the client at a loopback port where no server is expected, so connections fail
    // instead of getting an HTTP error. The variable belongs to the whole process, so call this
    // before the request under test.
    void useUnreachableBackend() { qputenv("CORVANTA_API_BASE_URL", "http://127.0.0.1:1"); }
};

// Covers answers the client can read. Each one settles the sale at once, as data or as an error
// object, without the follow-up question used for lost answers.
TEST_F(PosTest, CompleteSaleAnswersAreReadOnceAndHonestly) {
    signedIn();
    struct Case {
        const char* name;
        FakeResponse answer;
        QJsonObject expected;
    };
    // Only the JSON value true counts as success. A refusal passes on the backend's error value
    // unchanged, even an object such as {"code":3}, and falls back to "Erreur vente" when there is
    // none. A confirmed sale without usable data gives an empty object, which callers can tell
    // from a refusal by the missing "error" key.
    const Case cases[] = {
        {"recorded sale",
         FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":88,"sale_number":"V-0088","total":42,
             "amount_paid":50,"change_amount":8,"payment_status":"paid"}})")),
         jsonObject(R"({"id":88,"sale_number":"V-0088","total":42,"amount_paid":50,"change_amount":8,
             "payment_status":"paid"})")},
        {"refused without text", FakeResponse::json(jsonObject(R"({"success":false})")),
         jsonObject(R"({"error":"Erreur vente"})")},
        {"refused with the backend's text", FakeResponse::json(jsonObject(R"({"success":false,"error":"Stock insuffisant"})"), 422),
         jsonObject(R"({"error":"Stock insuffisant"})")},
        {"the error value is kept as sent", FakeResponse::json(jsonObject(R"({"success":false,"error":{"code":3}})")),
         jsonObject(R"({"error":{"code":3}})")},
        {"success as text is a refusal", FakeResponse::json(jsonObject(R"({"success":"true","data":{"id":1}})")),
         jsonObject(R"({"error":"Erreur vente"})")},
        // The backend recorded the sale: it must not be offered again as a failure.
        {"confirmed without data", FakeResponse::json(jsonObject(R"({"success":true})")), QJsonObject{}},
        {"confirmed with data of another kind", FakeResponse::json(jsonObject(R"({"success":true,"data":[1]})")),
         QJsonObject{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forget the previous case's requests, or the count below would add up over the loop.
        backend.clearRequests();
        backend.on("POST", "/api/pos-sales.php", c.answer);
        EXPECT_EQ(completeSale(), c.expected);
        // The count is by path, whatever the method, so 1 also proves that no GET lookup followed
        // a readable answer.
        EXPECT_EQ(backend.countOf("/api/pos-sales.php"), 1); // sent once, never repeated
    }
}

TEST_F(PosTest, CompleteSaleSendsItsReferenceAsTheIdempotencyKey) {
    signedIn();
    backend.on("POST", "/api/pos-sales.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":5}})")));
    // The result is ignored here; only the header of the recorded request matters.
    completeSale(QJsonObject{{"items", QJsonArray()}}, QStringLiteral("6f1c-ref"));
    EXPECT_EQ(backend.last().header("idempotency-key"), QByteArray("6f1c-ref"));
    // A retry of the same sale is the same request, reference included.
    completeSale(QJsonObject{{"items", QJsonArray()}}, QStringLiteral("6f1c-ref"));
    EXPECT_EQ(backend.last().header("idempotency-key"), QByteArray("6f1c-ref"));
    // Two calls must differ, since the reference is what identifies a sale: a retry keeps the one
    // it has, and a new sale takes a fresh one.
    EXPECT_NE(PosApi::newSaleReference(), PosApi::newSaleReference());
}

// A lost answer is never a blind failure: the backend is asked whether the
// sale was recorded under its reference, in its register session.
TEST_F(PosTest, CompleteSaleResolvesALostAnswerByAskingForTheReference) {
    signedIn();
    // The session id is part of the sale because the lookup takes it from there: 9 in this object
    // becomes pos_session_id=9 in the query.
    const QJsonObject sale{{"items", QJsonArray()}, {"pos_session_id", 9}};
    const QJsonObject recorded = jsonObject(R"({"id":88,"sale_number":"VTE-88","total":42})");
    struct Case {
        const char* name;
        FakeResponse post;
        // An empty value is replaced by the HTML page when the GET route is set up below.
        std::optional<FakeResponse> lookup; // none: the lookup fails too (HTML page)
        QJsonObject expected;
        int lookups; // asked again while the backend cannot answer
    };
    // What matters is whether the lookup gives a definite answer. "data":null says that the sale
    // was not recorded, so one question is enough and the error is plain. An HTML page, or success
    // without any "data" key, says nothing either way, so the client asks three times and then
    // marks the error "unconfirmed".
    const Case cases[] = {
        {"HTML page, then recorded", FakeResponse::raw(kHtml500, "text/html", 500),
         FakeResponse::json(QJsonObject{{"success", true}, {"data", recorded}}), recorded, 1},
        {"empty body, then not recorded", FakeResponse::raw("", "text/plain", 502),
         FakeResponse::json(jsonObject(R"({"success":true,"data":null})")),
         jsonObject(R"({"error":"Erreur réseau. Réessayez."})"), 1},
        {"HTML page, lookup fails", FakeResponse::raw(kHtml500, "text/html", 500), std::nullopt,
         jsonObject(R"({"error":"Erreur réseau. Réessayez.","unconfirmed":true})"), 3},
        {"HTML page, lookup answers without data", FakeResponse::raw(kHtml500, "text/html", 500),
         FakeResponse::json(jsonObject(R"({"success":true})")),
         jsonObject(R"({"error":"Erreur réseau. Réessayez.","unconfirmed":true})"), 3},
    };
    // The delay between questions is a static shared by all tests in the process. It is cut to 20
    // so that cases with three lookups stay quick, and the old value is kept to be put back at the
    // end.
    const int savedRetry = std::exchange(PosApi::lostAnswerRetryMs, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on("POST", "/api/pos-sales.php", c.post);
        // The same path serves both methods: the POST records the sale, and this GET answers the
        // question about it.
        backend.on("GET", "/api/pos-sales.php", c.lookup.value_or(FakeResponse::raw(kHtml500, "text/html", 500)));
        EXPECT_EQ(completeSale(sale, QStringLiteral("ref-lost")), c.expected);
        // The post once, never repeated, and the questions.
        EXPECT_EQ(backend.countOf("/api/pos-sales.php"), 1 + c.lookups);
        // With the POST first and a GET last, the total above also shows that the client went from
        // sending to asking.
        EXPECT_EQ(backend.requestsTo("/api/pos-sales.php").first().method, "POST");
        // The last request is a lookup in each case, because each of these posts gets an
        // unreadable answer.
        const RecordedRequest lookup = backend.last();
        EXPECT_EQ(lookup.method, "GET");
        EXPECT_EQ(lookup.queryValue("reference"), "ref-lost");
        EXPECT_EQ(lookup.queryValue("pos_session_id"), "9");
    }
    // The checks above are EXPECT rather than ASSERT, so a failed one still reaches this line; an
    // ASSERT would return early and leave the short delay to later tests.
    PosApi::lostAnswerRetryMs = savedRetry;
}

// While the backend starts again it cannot answer; a little later it can.
TEST_F(PosTest, CompleteSaleAsksAgainUntilTheBackendAnswers) {
    signedIn();
    const int savedRetry = std::exchange(PosApi::lostAnswerRetryMs, 20);
    backend.on("POST", "/api/pos-sales.php", FakeResponse::raw(kHtml500, "text/html", 502));
    // Counts the lookups the handler has served. The handler holds it by reference, so it can be
    // checked after the sale completes.
    int asked = 0;
    backend.on("GET", "/api/pos-sales.php", [&asked](const RecordedRequest&) {
        // The counter rises before the comparison: the first lookup makes it 1 and gets the error
        // page, the second makes it 2 and gets the recorded sale.
        return ++asked < 2 ? FakeResponse::raw(kHtml500, "text/html", 502)
                           : FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":12}})"));
    });
    EXPECT_EQ(completeSale(), jsonObject(R"({"id":12})"));
    // Exactly two: the client asks again after an unreadable answer and stops at the first
    // readable one.
    EXPECT_EQ(asked, 2);
    PosApi::lostAnswerRetryMs = savedRetry;
}

// A slow post is treated like a lost one: once the write timeout has passed, the client asks for
// the sale instead of reporting a failure.
TEST_F(PosTest, CompleteSaleTimesOutAndThenAsks) {
    signedIn();
    const int saved = PosApi::saleWriteTimeoutMs;
    // Must stay well below the delay of the post's answer: at 300 against 3000 the client gives up
    // long before the answer is sent.
    PosApi::saleWriteTimeoutMs = 300;
    backend.on("POST", "/api/pos-sales.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":3}})")).after(3000));
    backend.on("GET", "/api/pos-sales.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":3}})")));
    EXPECT_EQ(completeSale(), jsonObject(R"({"id":3})"));
    // Put the shared timeout back, since it applies to later sales in the same process.
    PosApi::saleWriteTimeoutMs = saved;
}

// Here both the post and the lookups fail to connect. The outcome is the same as for lookups
// without a usable answer: an error marked "unconfirmed", because nobody could say whether the
// sale was recorded.
TEST_F(PosTest, CompleteSaleWithNoBackendAtAllIsUnconfirmed) {
    signedIn();
    useUnreachableBackend();
    // Lookups that cannot connect are repeated too, so the wait between them is shortened as in
    // the tests above.
    const int savedRetry = std::exchange(PosApi::lostAnswerRetryMs, 20);
    EXPECT_EQ(completeSale(), jsonObject(R"({"error":"Erreur réseau. Réessayez.","unconfirmed":true})"));
    PosApi::lostAnswerRetryMs = savedRetry;
}

TEST_F(PosTest, QuickCustomerFailuresHaveTheirOwnText) {
    // An error of null counts as no text, so the fallback message for customers is expected rather
    // than null.
    backend.on("POST", "/api/pos-customers.php", FakeResponse::json(jsonObject(R"({"success":false,"error":null})")));
    const auto refused = awaitResult<QJsonObject>([&](auto cb) { PosApi::createPosCustomer({}, &receiver, cb); });
    EXPECT_EQ(refused, jsonObject(R"({"error":"Erreur création client"})"));
    // No session test: without a cookie the request still goes, without "Cookie".
    EXPECT_TRUE(backend.last().header("cookie").isEmpty());

    backend.on("POST", "/api/pos-customers.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":41,"first_name":"Ana"}})")));
    const auto created = awaitResult<QJsonObject>([&](auto cb) { PosApi::createPosCustomer({}, &receiver, cb); });
    // On success the caller gets the content of "data" itself, not the envelope around it.
    EXPECT_EQ(created->value("id").toInt(), 41);
}

// Checks how the values on the success sheet are chosen. No request is made: fromAnswer works only
// from the answer, the cart total and the amount given.
TEST_F(PosTest, SuccessSheetValuesFallBackToTheCart) {
    struct Case {
        const char* answer;
        // The cart total and the amount given stand in for "total" and "amount_paid" when the
        // answer leaves them out.
        double cartTotal, given;
        std::optional<qint64> id;
        double total, paid, change, due;
    };
    // In the first row the answer's 42 and 50 win over the cart's 40 and the given 60, and the
    // change is 50 - 42 = 8. In the second, 10 and 11.5 come from the cart and the customer, and
    // the text "1,50" is read as 1.5. In the third, all is derived: 20 given for 42 leaves no
    // change and 42 - 20 = 22 due.
    const Case cases[] = {
        {R"({"id":"88","sale_number":"V-88","total":"42","amount_paid":50})", 40, 60, 88, 42, 50, 8, 0},
        {R"({"id":3,"change_amount":"1,50","remaining_due":0})", 10, 11.5, 3, 10, 11.5, 1.5, 0},
        {R"({})", 42, 20, std::nullopt, 42, 20, 0, 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const PosCompletedSale sale = PosCompletedSale::fromAnswer(jsonObject(c.answer), c.cartTotal, c.given);
        EXPECT_EQ(sale.id, c.id);
        EXPECT_DOUBLE_EQ(sale.total, c.total);
        EXPECT_DOUBLE_EQ(sale.amountPaid, c.paid);
        EXPECT_DOUBLE_EQ(sale.change, c.change);
        EXPECT_DOUBLE_EQ(sale.remainingDue, c.due);
    }
    // A sale number sent as a JSON number is turned into text.
    EXPECT_EQ(PosCompletedSale::fromAnswer(jsonObject(R"({"sale_number":88})"), 0, 0).saleNumber, "88");
}

TEST_F(PosTest, PosDataIsReadAndCachesTheHardwareSettings) {
    signedIn();
    backend.on("GET", "/api/pos-data.php", FakeResponse::json(realisticPosData()));
    const auto data = awaitResult<std::optional<PosData>>([&](auto cb) { PosApi::fetchPosData(1, &receiver, cb); });
    // Two levels: the outer value says that the callback came, the inner one that the answer could
    // be read. ASSERT stops the test here, because the next line dereferences both.
    ASSERT_TRUE(data && *data);
    const PosData& pos = **data;
    EXPECT_EQ(pos.products.size(), 1);
    EXPECT_EQ(pos.products[0].value("price").toString(), "1,20"); // items stay as sent
    EXPECT_EQ(pos.shops[0].value("name").toString(), "Centre");
    EXPECT_EQ(pos.currencySymbol, "TL");
    EXPECT_FALSE(pos.taxSettings.enabled);
    // Sent as the text "12", so this checks the conversion; tax_rates carries the same id as a
    // number.
    EXPECT_EQ(pos.taxSettings.defaultTaxRateId, 12);
    EXPECT_EQ(pos.taxRates.size(), 1);
    EXPECT_EQ(pos.posHardwareSettings.scanner.inputMode, PosScannerInputMode::hid);
    EXPECT_TRUE(pos.posHardwareSettings.cashDrawer.enabled);
    EXPECT_EQ(pos.posHardwareSettings.cashDrawer.drawerPin, 5);
    // Reading the catalogue also fills the cache, so a later request for the hardware settings can
    // be met without the network.
    EXPECT_EQ(PosApi::cachedPosHardwareSettings(), pos.posHardwareSettings);
}

namespace {
// A backend that sends the point-of-sale answer in two parts, as a server
// writing it while it reads its rows would: the head and the first part at
// once, the rest only when told (`release`), framed by a length or chunked.
class PosTwoPartServer {
public:
    // Both parts must be non-empty. Each line in extraHead has to end with its own CRLF, since it
    // is put into the head as it stands.
    PosTwoPartServer(QByteArray first, QByteArray rest, bool chunked, QByteArray extraHead = {})
        : first_(std::move(first)), rest_(std::move(rest)), chunked_(chunked) {
        // Port 0 lets the system choose a free port, which port() then reports.
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this, extraHead] {
            // One newConnection signal can stand for several waiting connections, so the queue is
            // emptied each time.
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, extraHead] {
                    request_ += s->readAll();
                    // A request may come in pieces, so the bytes are gathered until the blank line
                    // that ends its head. Once socket_ is set nothing more is answered, which
                    // keeps the head and first part from being sent twice.
                    if (socket_ || !request_.contains("\r\n\r\n")) return;
                    socket_ = s;
                    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\n" + extraHead;
                    // The length counts both parts, so the client knows that more is to come after
                    // the first. In chunked form no total is given, and only the final chunk of
                    // size zero marks the end.
                    head += chunked_ ? QByteArray("Transfer-Encoding: chunked\r\n")
                                     : "Content-Length: " + QByteArray::number(first_.size() + rest_.size()) + "\r\n";
                    // The extra CRLF is the blank line between the head and the body.
                    s->write(head + "\r\n" + framed(first_));
                });
            }
        });
    }
    quint16 port() const { return server_.serverPort(); }
    // Call only after the request has been answered, because socket_ is null until then; the tests
    // first wait for the first rows or for request bytes. In chunked form the terminating "0"
    // chunk goes out with the rest.
    void release() {
        socket_->write(framed(rest_) + (chunked_ ? QByteArray("0\r\n\r\n") : QByteArray()));
        released_ = true;
    }
    bool released() const { return released_; }
    // Closes the connection at once without sending the rest. Like release(), it needs a request
    // to have arrived.
    void cut() { socket_->abort(); }
    const QByteArray& request() const { return request_; }

private:
    // A chunk is its size in hexadecimal, CRLF, the bytes, CRLF: 26 bytes are announced as "1a".
    // An empty part would be written as "0", which ends the body, so a part must never be empty in
    // chunked form. With a length, the bytes go out as they are.
    QByteArray framed(const QByteArray& part) const {
        return chunked_ ? QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n" : part;
    }
    QTcpServer server_;
    QByteArray first_, rest_, request_;
    bool chunked_;
    // A QPointer becomes null by itself when the socket is destroyed, so it never points at a
    // deleted one.
    QPointer<QTcpSocket> socket_;
    bool released_ = false;
};
} // namespace

// The first rows are shown while the rest of the catalogue is still on its
// way, and the whole catalogue read in parts is the one sent.
TEST_F(PosTest, PosDataFirstRowsArriveBeforeTheRestOfTheAnswer) {
    // More products than the first rows hold, so that part of the list is still unsent when they
    // are reported. The escaped quotes and the two-byte "é" check that reading in parts handles
    // escapes and UTF-8.
    QJsonArray products;
    for (int i = 1; i <= PosApi::firstRowsCount + 40; ++i)
        products.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Produit \"%1\" é").arg(i)}, {"barcode", QString::number(4000 + i)}});
    // The compact form matters: the search for the cut looks for "id":N, without spaces.
    // QJsonObject writes its keys in sorted order, so "id" comes after "barcode" and is followed
    // by a comma and "name".
    const QByteArray answer = QJsonDocument(QJsonObject{
        {"success", true},
        {"data", QJsonObject{{"products", products}, {"currency_symbol", "TL"},
                             {"pos_hardware_settings", QJsonObject{{"scanner", QJsonObject{{"input_mode", "hid"}}}}}}}})
                                  .toJson(QJsonDocument::Compact);
    // The cut falls inside the product after the first rows.
    const qsizetype cut = answer.indexOf(QStringLiteral("\"id\":%1,").arg(PosApi::firstRowsCount + 2).toUtf8()) + 3;
    for (const bool chunked : {false, true}) {
        SCOPED_TRACE(chunked ? "chunked" : "with a length");
        // The first part ends just after the letters id in the key of product firstRowsCount + 2,
        // so the reader is left in the middle of a key and has to resume there.
        PosTwoPartServer server(answer.left(cut), answer.mid(cut), chunked);
        useBase(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
        signedIn();
        std::optional<PosProductList> firstRows;
        // Starts as true, so only a callback that really ran before release() can make the check
        // below pass.
        bool releasedBeforeFirstRows = true;
        // The outer optional tells whether the callback has come, the inner one whether the read
        // succeeded; a failed read is a set value holding an empty one.
        std::optional<std::optional<PosData>> data;
        // The callbacks write into locals of this round, which is why the test waits for each
        // result before going on.
        PosApi::fetchPosData(
            1, &receiver, [&](std::optional<PosData> d) { data = std::move(d); },
            [&](const PosProductList& rows) {
                releasedBeforeFirstRows = server.released();
                firstRows = rows;
            });
        ASSERT_TRUE(QTest::qWaitFor([&] { return firstRows.has_value(); }, 8000));
        // Shows that the rows came from the first part alone, as the server had not yet sent the
        // second.
        EXPECT_FALSE(releasedBeforeFirstRows);
        EXPECT_FALSE(data.has_value()); // the rest is still to come
        // ASSERT, because the next line reads the last of these rows by index.
        ASSERT_EQ(firstRows->size(), PosApi::firstRowsCount);
        EXPECT_EQ(firstRows->at(PosApi::firstRowsCount - 1), products.at(PosApi::firstRowsCount - 1).toObject());
        // Only now does the server send the rest, so the final callback cannot have come earlier.
        server.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return data.has_value(); }, 8000));
        ASSERT_TRUE(data->has_value());
        const PosData& pos = **data;
        ASSERT_EQ(pos.products.size(), products.size());
        for (int i = 0; i < products.size(); ++i) EXPECT_EQ(pos.products.at(i), products.at(i).toObject()) << i;
        EXPECT_EQ(pos.currencySymbol, "TL");
        EXPECT_EQ(PosApi::cachedPosHardwareSettings()->scanner.inputMode, PosScannerInputMode::hid);
        // Empty the cache, so the next round has to fill it itself; otherwise the check above
        // could pass on settings left from this round.
        PosApi::setCachedPosHardwareSettings(std::nullopt);
    }
}

namespace {
// The text as one gzip member, as a server compressing its answer sends it.
QByteArray posGzip(const QByteArray& text) {
    // Zeroing the structure selects zlib's default allocator and must come before deflateInit2.
    z_stream zs{};
    // Adding 16 to the window bits asks for a gzip header and trailer instead of the zlib ones,
    // which is what "Content-Encoding: gzip" means.
    deflateInit2(&zs, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest possible output, so one deflate call with Z_FINISH can do all
    // the work without a loop.
    QByteArray out(qsizetype(deflateBound(&zs, uLong(text.size()))) + 64, Qt::Uninitialized);
    // The cast is needed because zlib declares its input pointer without const; deflate only reads
    // from it.
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    zs.avail_in = uInt(text.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    // avail_out now holds the unused space, so subtracting it trims the buffer to the bytes
    // written.
    out.resize(out.size() - qsizetype(zs.avail_out));
    deflateEnd(&zs);
    return out;
}
} // namespace

// The catalogue is asked compressed; sent so, in parts, it decodes as the
// plain answer does (its first rows too). A compressed answer cut short, or
// damaged, is no answer, though its HTTP body came whole.
TEST_F(PosTest, PosDataSentCompressedDecodesAsThePlainAnswer) {
    // Three thousand products beyond the first rows make the compressed body long enough to be
    // decoded over several reads. Each seventh price is the text "3,50" and the others are numbers
    // (7.5 for product 6), so both kinds must survive decoding.
    QJsonArray products;
    for (int i = 1; i <= PosApi::firstRowsCount + 3000; ++i)
        products.append(QJsonObject{{"id", i}, {"name", QStringLiteral("Çay \"%1\" é").arg(i)}, {"barcode", QString::number(9000 + i)},
                                    {"sale_price", i % 7 ? QJsonValue(i * 1.25) : QJsonValue(QStringLiteral("3,50"))}});
    const QByteArray answer = QJsonDocument(QJsonObject{
        {"success", true},
        {"data", QJsonObject{{"products", products}, {"currency_symbol", "TL"},
                             {"pos_hardware_settings", QJsonObject{{"scanner", QJsonObject{{"input_mode", "hid"}}}}}}}})
                                  .toJson(QJsonDocument::Compact);
    const QByteArray packed = posGzip(answer);
    // Makes sure the body really is compressed; otherwise the gzip cases would prove little.
    ASSERT_LT(packed.size(), answer.size() / 3);
    QByteArray damaged = packed;
    // Inverts 64 bytes in the middle. Inverting changes each of them for certain, while the gzip
    // header stays intact, so the damage is met only during decoding.
    for (qsizetype i = damaged.size() / 2; i < damaged.size() / 2 + 64; ++i) damaged[i] = char(~damaged[i]);
    // "whole" says whether the read has to succeed. The cut case drops the last 8 bytes, which in
    // gzip are the checksum and length: the compressed data itself is complete, yet the answer
    // must still be refused.
    const struct {
        const char* name;
        QByteArray body;
        bool compressed;
        bool whole;
    } cases[] = {
        {"plain", answer, false, true},
        {"gzip", packed, true, true},
        {"gzip cut short", packed.left(packed.size() - 8), true, false},
        {"gzip damaged", damaged, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cut by position in the body as sent, so for gzip the break falls inside the compressed
        // stream.
        const qsizetype cut = c.body.size() / 2;
        PosTwoPartServer server(c.body.left(cut), c.body.mid(cut), true,
                                c.compressed ? QByteArray("Content-Encoding: gzip\r\n") : QByteArray());
        useBase(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
        signedIn();
        std::optional<PosProductList> firstRows;
        std::optional<std::optional<PosData>> data;
        PosApi::fetchPosData(
            1, &receiver, [&](std::optional<PosData> d) { data = std::move(d); },
            [&](const PosProductList& rows) { firstRows = rows; });
        // The rest can be sent only on a connection that has made its request, so wait for that
        // first. Unlike the test above, this one does not wait for the first rows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server.request().isEmpty(); }, 8000));
        server.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return data.has_value(); }, 8000));
        // Header names ignore case, so the request is lowered before the search.
        EXPECT_TRUE(server.request().toLower().contains("\r\naccept-encoding: gzip")) << server.request().toStdString();
        // For a broken body only the failure is checked. Whether first rows were shown before it
        // is left open.
        if (!c.whole) {
            EXPECT_FALSE(data->has_value());
            continue;
        }
        ASSERT_TRUE(data->has_value());
        const PosData& pos = **data;
        ASSERT_EQ(pos.products.size(), products.size());
        // ASSERT stops at the first difference instead of reporting thousands of them.
        for (int i = 0; i < products.size(); ++i) ASSERT_EQ(pos.products.at(i), products.at(i).toObject()) << i;
        // name() counts from 0, so index 5 is the product with id 6.
        EXPECT_EQ(pos.products.name(5), QStringLiteral("Çay \"6\" é"));
        EXPECT_EQ(pos.currencySymbol, "TL");
        ASSERT_TRUE(firstRows.has_value());
        ASSERT_EQ(firstRows->size(), PosApi::firstRowsCount);
        EXPECT_EQ(firstRows->at(0), products.at(0).toObject());
        EXPECT_EQ(PosApi::cachedPosHardwareSettings()->scanner.inputMode, PosScannerInputMode::hid);
        PosApi::setCachedPosHardwareSettings(std::nullopt);
    }
}

// A catalogue of many megabytes is taken in as fast as it is read, a few
// megabytes ahead at most, and arrives whole; compressed too (its filler
// barely compresses, so that it is megabytes on the wire as well).
TEST_F(PosTest, PosDataLargerThanTheReadAheadArrivesWhole) {
    signedIn();
    QJsonArray products;
    // A fixed seed makes the filler, and with it the body size, the same on each run.
    quint32 seed = 7;
    for (int i = 1; i <= 24000; ++i) {
        QString filler(700, u'x');
        // The product wraps at 32 bits, and the shift keeps the top 5 bits, giving 0 to 31 above
        // "a". With about 5 random bits per character, 24000 x 700 characters should still need
        // roughly 10 MB after compression.
        for (QChar& c : filler) c = QChar(u'a' + int((seed = seed * 1103515245u + 12345u) >> 27));
        products.append(QJsonObject{{"id", i}, {"name", QStringLiteral("P%1").arg(i)}, {"description", filler}});
    }
    const QByteArray answer = QJsonDocument(QJsonObject{{"success", true}, {"data", QJsonObject{{"products", products}}}})
                                  .toJson(QJsonDocument::Compact);
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "gzip" : "plain");
        FakeResponse sent = FakeResponse::raw(compressed ? posGzip(answer) : answer, "application/json; charset=utf-8");
        if (compressed) sent.withHeader("Content-Encoding", "gzip");
        // Guards the purpose of the test: a body of 8 MiB (8388608 bytes) or less, after
        // compression too, stops it here.
        ASSERT_GT(sent.body.size(), 8 << 20);
        backend.on("GET", "/api/pos-data.php", sent);
        // A longer wait than usual, given the size of the body.
        const auto data = awaitResult<std::optional<PosData>>([&](auto cb) { PosApi::fetchPosData(1, &receiver, cb); }, 60000);
        ASSERT_TRUE(data && *data);
        ASSERT_EQ((*data)->products.size(), products.size());
        EXPECT_EQ((*data)->products.name(23999), "P24000");
        // One product from the middle and the last one stand for the rest; together with the size
        // they would show a lost or shifted part.
        EXPECT_EQ((*data)->products.at(12000), products.at(12000).toObject());
        EXPECT_EQ((*data)->products.at(23999), products.at(23999).toObject());
    }
}

// An answer cut off halfway fails the read, even after its first rows were shown.
TEST_F(PosTest, PosDataCutOffAfterItsFirstRowsFails) {
    QJsonArray products;
    for (int i = 1; i <= PosApi::firstRowsCount + 10; ++i) products.append(QJsonObject{{"id", i}, {"name", "P"}});
    const QByteArray answer =
        QJsonDocument(QJsonObject{{"success", true}, {"data", QJsonObject{{"products", products}}}}).toJson(QJsonDocument::Compact);
    // Leaves out the last 40 bytes: the closing brackets and the end of the list. The ten extra
    // products keep this cut well behind the first rows, so those can still be reported.
    const qsizetype cut = answer.size() - 40;
    // Sent with a length that counts the missing bytes too, so the client can tell that the body
    // is incomplete.
    PosTwoPartServer server(answer.left(cut), answer.mid(cut), false);
    useBase(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    signedIn();
    bool firstRows = false;
    std::optional<std::optional<PosData>> data;
    PosApi::fetchPosData(
        1, &receiver, [&](std::optional<PosData> d) { data = std::move(d); }, [&](const PosProductList&) { firstRows = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return firstRows; }, 8000));
    server.cut(); // the connection drops before the rest
    ASSERT_TRUE(QTest::qWaitFor([&] { return data.has_value(); }, 8000));
    // The callback does come, with an empty value: callers must be ready for a failure after they
    // have already shown rows.
    EXPECT_FALSE(data->has_value());
}

TEST_F(PosTest, PosDataFailuresAndDefaults) {
    struct Case {
        const char* name;
        FakeResponse answer;
        bool readable;
        QString currency;
    };
    // Missing parts get defaults: an empty "data" is readable and its currency is "€". Parts of
    // the wrong kind are not excused: products given as an object or a number fail the whole read.
    // Success must be the JSON value true, and an error status outweighs a body that claims
    // success.
    const Case cases[] = {
        {"no currency, no hardware", FakeResponse::json(jsonObject(R"({"success":true,"data":{}})")), true, "€"},
        {"currency as a number", FakeResponse::json(jsonObject(R"({"success":true,"data":{"currency_symbol":5}})")),
         true, "5"},
        {"products as an object", FakeResponse::json(jsonObject(R"({"success":true,"data":{"products":{"a":1}}})")),
         false, ""},
        {"products as a number", FakeResponse::json(jsonObject(R"({"success":true,"data":{"products":3}})")), false, ""},
        {"data missing", FakeResponse::json(jsonObject(R"({"success":true})")), false, ""},
        {"error status with a success body",
         FakeResponse::json(jsonObject(R"({"success":true,"data":{}})"), 500), false, ""},
        {"success as the number 1", FakeResponse::json(jsonObject(R"({"success":1,"data":{}})")), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/pos-data.php", c.answer);
        const auto data =
            awaitResult<std::optional<PosData>>([&](auto cb) { PosApi::fetchPosData(std::nullopt, &receiver, cb); });
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->has_value(), c.readable);
        // The currency is checked only for readable answers, since the inner value is empty
        // otherwise.
        if (c.readable) EXPECT_EQ((*data)->currencySymbol, c.currency);
    }
}

TEST_F(PosTest, HardwareSettingsOfAFailedReadAreStillCached) {
    // The expected value is the defaults with one change, so the comparison also checks that
    // settings the answer leaves out keep their defaults.
    PosHardwareSettings drawerOn;
    drawerOn.cashDrawer.enabled = true;
    backend.on("GET", "/api/pos-data.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"products":5,
                   "pos_hardware_settings":{"cash_drawer":{"enabled":true}}}})")));
    const auto data = awaitResult<std::optional<PosData>>([&](auto cb) { PosApi::fetchPosData(2, &receiver, cb); });
    EXPECT_FALSE(data.value().has_value());
    EXPECT_EQ(PosApi::cachedPosHardwareSettings(), drawerOn);

    // An answer without hardware settings caches the defaults; resolving then asks nothing.
    backend.on("GET", "/api/pos-data.php", FakeResponse::json(jsonObject(R"({"success":true,"data":{}})")));
    // Run only for its effect on the cache: the defaults replace the settings with the drawer
    // enabled.
    awaitResult<std::optional<PosData>>([&](auto cb) { PosApi::fetchPosData(2, &receiver, cb); });
    const auto resolved =
        awaitResult<PosHardwareSettings>([&](auto cb) { PosApi::resolvePosHardwareSettings(&receiver, cb); });
    EXPECT_EQ(resolved, PosHardwareSettings{});
    // Cached defaults count as a cached value, unlike an empty cache, so the enterprise settings
    // are not requested.
    EXPECT_EQ(backend.countOf("/api/parametres-entreprise.php"), 0);
}

TEST_F(PosTest, ResolvingHardwareSettings) {
    signedIn();
    // Enterprise settings unavailable: the defaults, and nothing cached.
    backend.on("GET", "/api/parametres-entreprise.php", FakeResponse::raw("<html></html>", "text/html", 500));
    EXPECT_EQ(awaitResult<PosHardwareSettings>([&](auto cb) { PosApi::resolvePosHardwareSettings(&receiver, cb); }),
              PosHardwareSettings{});
    // The defaults returned after a failure are not kept, so the next call asks the backend again,
    // as the following step relies on.
    EXPECT_FALSE(PosApi::cachedPosHardwareSettings().has_value());

    // Settings with a hardware object: read, cached and returned; the next call asks nothing.
    backend.on("GET", "/api/parametres-entreprise.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"name":"Boulangerie",
                   "pos_hardware_settings":{"cash_drawer":{"enabled":true,"network_host":"10.0.0.9"}}}})")));
    const auto resolved =
        awaitResult<PosHardwareSettings>([&](auto cb) { PosApi::resolvePosHardwareSettings(&receiver, cb); });
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->cashDrawer.networkHost, "10.0.0.9");
    EXPECT_EQ(PosApi::cachedPosHardwareSettings(), resolved);
    // Clears the record so that the zero below covers only the second call.
    backend.clearRequests();
    EXPECT_EQ(awaitResult<PosHardwareSettings>([&](auto cb) { PosApi::resolvePosHardwareSettings(&receiver, cb); }),
              resolved);
    EXPECT_EQ(backend.requests().size(), 0);
}

// The settings belong to the signed-in session, so they must not carry over to whoever signs in
// next.
TEST_F(PosTest, SignOutForgetsTheCachedHardwareSettings) {
    signedIn();
    PosHardwareSettings previous;
    previous.cashDrawer.enabled = true;
    // Fills the cache directly, without a request, so the test depends only on what logout does to
    // it.
    PosApi::setCachedPosHardwareSettings(previous);
    bool done = false;
    ApiService::instance().logout(&receiver, [&done] { done = true; });
    // Logout finishes through a callback, so the event loop has to run before the cache is
    // checked.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 8000));
    EXPECT_FALSE(PosApi::cachedPosHardwareSettings().has_value());
}

TEST_F(PosTest, RegisterSessionReads) {
    struct Case {
        const char* name;
        FakeResponse answer;
        std::optional<QJsonObject> expected;
    };
    // No open session, an unreadable success flag and an error status all give the same empty
    // result, so a caller cannot tell them apart from it.
    const Case cases[] = {
        {"open session", FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":9,"shop_id":"1"}})")),
         jsonObject(R"({"id":9,"shop_id":"1"})")},
        {"no open session", FakeResponse::json(jsonObject(R"({"success":true,"data":null})")), std::nullopt},
        {"success as text", FakeResponse::json(jsonObject(R"({"success":"true","data":{"id":9}})")), std::nullopt},
        {"error status", FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":9}})"), 403), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/pos-sessions.php", c.answer);
        const auto session = awaitResult<std::optional<QJsonObject>>(
            [&](auto cb) { PosApi::fetchPosSession(1, &receiver, cb); });
        EXPECT_EQ(session.value(), c.expected);
    }
    // Opening is not tested on its status: the answer decides.
    backend.on("POST", "/api/pos-sessions.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":10}})"), 500));
    // The answer carries status 500 and still opens the register, whereas an error status on the
    // read above gives none.
    const auto opened =
        awaitResult<std::optional<QJsonObject>>([&](auto cb) { PosApi::openPosRegister(1, 100, &receiver, cb); });
    EXPECT_EQ(opened.value(), jsonObject(R"({"id":10})"));
    backend.on("PUT", "/api/pos-sessions.php", FakeResponse::json(jsonObject(R"({"success":true,"data":[]})")));
    const auto closed = awaitResult<std::optional<QJsonObject>>(
        [&](auto cb) { PosApi::closePosRegister(10, 80, "", &receiver, cb); });
    EXPECT_EQ(closed.value(), QJsonObject{}); // PHP's empty map
}

TEST_F(PosTest, HeldSales) {
    // The list and the single held sale share one path, and pending=1 marks the list. The handler
    // answers by the query, so each call must send the right one to get its result.
    backend.on("GET", "/api/pos-sales.php", [](const RecordedRequest& r) {
        if (r.queryValue("pending") == "1") return FakeResponse::json(jsonObject(R"({"success":true,"data":null})"));
        return FakeResponse::json(jsonObject(R"({"success":true,"data":{"id":31,"sale_number":"H-31",
            "items":[{"product_id":5,"quantity":"2"}],"discount_type":"none"}})"));
    });
    // A null list is read as an empty one.
    EXPECT_EQ(awaitResult<QList<QJsonObject>>([&](auto cb) { PosApi::fetchPendingSales(&receiver, cb); })->size(), 0);
    const auto held =
        awaitResult<std::optional<QJsonObject>>([&](auto cb) { PosApi::fetchPendingSale(31, &receiver, cb); });
    EXPECT_EQ(held.value()->value("sale_number").toString(), "H-31");

    backend.on("GET", "/api/pos-sales.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":[{"id":31},{"id":32}]})")));
    EXPECT_EQ(awaitResult<QList<QJsonObject>>([&](auto cb) { PosApi::fetchPendingSales(&receiver, cb); })->size(), 2);
    backend.on("GET", "/api/pos-sales.php", FakeResponse::raw(kHtml500, "text/html", 500));
    // A failed read also gives an empty list, not an error, so it looks the same as having no held
    // sales.
    EXPECT_EQ(awaitResult<QList<QJsonObject>>([&](auto cb) { PosApi::fetchPendingSales(&receiver, cb); })->size(), 0);
}

TEST_F(PosTest, LiveCartPushPullAndClear) {
    signedIn();
    // This object has a "cart" key of its own, so in the request body the items end up under
    // cart.cart.
    const QJsonObject cart = jsonObject(R"({"cart":[{"product_id":5,"quantity":2}],"discountType":"none"})");
    backend.on("PUT", "/api/pos-cart-sync.php", [&](const RecordedRequest& r) {
        // The device's cart goes under "cart", beside the session and device.
        EXPECT_EQ(r.json(), (QJsonObject{{"session_id", 4}, {"device_id", "pos-a"}, {"cart", cart}}));
        // The backend answers with a different, empty cart, so the check on the state below shows
        // that it is taken from the answer and not from what was pushed.
        return FakeResponse::json(jsonObject(R"({"success":true,"data":{"version":"7","cart":{"cart":[]}}})"));
    });
    const auto pushed = awaitResult<std::optional<QJsonObject>>(
        [&](auto cb) { PosApi::pushPosLiveCart(cart, "pos-a", 4, &receiver, cb); });
    ASSERT_TRUE(pushed && *pushed);
    const PosLiveCartState state = PosLiveCartState::fromJson(**pushed);
    EXPECT_EQ(state.version, 7); // sent as text
    EXPECT_EQ(state.cart, jsonObject(R"({"cart":[]})"));

    // A conflict status gives none even with a success body.
    backend.on("PUT", "/api/pos-cart-sync.php",
               FakeResponse::json(jsonObject(R"({"success":true,"data":{"version":8}})"), 409));
    EXPECT_EQ(awaitResult<std::optional<QJsonObject>>(
                  [&](auto cb) { PosApi::pushPosLiveCart(cart, "pos-a", 4, &receiver, cb); })
                  .value(),
              std::nullopt);

    struct PullCase {
        const char* name;
        FakeResponse answer;
        std::optional<QJsonObject> expected;
    };
    // Only an object under "data" with a good status gives a state. Null, text and an error status
    // all give none.
    const PullCase pulls[] = {
        {"newer cart", FakeResponse::json(jsonObject(R"({"success":true,"data":{"version":9,"cart":{}}})")),
         jsonObject(R"({"version":9,"cart":{}})")},
        {"no cart yet", FakeResponse::json(jsonObject(R"({"success":true,"data":null})")), std::nullopt},
        {"data of another kind", FakeResponse::json(jsonObject(R"({"success":true,"data":"x"})")), std::nullopt},
        {"error status", FakeResponse::json(jsonObject(R"({"success":true,"data":{}})"), 500), std::nullopt},
    };
    for (const PullCase& c : pulls) {
        SCOPED_TRACE(c.name);
        backend.on("GET", "/api/pos-cart-sync.php", c.answer);
        EXPECT_EQ(awaitResult<std::optional<QJsonObject>>([&](auto cb) { PosApi::fetchPosLiveCart(4, &receiver, cb); })
                      .value(),
                  c.expected);
    }
    // A version that is not a number becomes 0 rather than an error.
    EXPECT_EQ(PosLiveCartState::fromJson(jsonObject(R"({"version":"x"})")).version, 0);

    struct ClearCase {
        const char* name;
        FakeResponse answer;
        bool cleared;
    };
    // Clearing needs both the JSON value true and a good status: the number 1 is not enough, nor
    // is true with a 404.
    const ClearCase clears[] = {
        {"cleared", FakeResponse::json(jsonObject(R"({"success":true})")), true},
        {"success as 1", FakeResponse::json(jsonObject(R"({"success":1})")), false},
        {"not found", FakeResponse::json(jsonObject(R"({"success":true})"), 404), false},
    };
    for (const ClearCase& c : clears) {
        SCOPED_TRACE(c.name);
        backend.clearRequests();
        backend.on("DELETE", "/api/pos-cart-sync.php", c.answer);
        EXPECT_EQ(awaitResult<bool>([&](auto cb) { PosApi::clearPosLiveCart(4, &receiver, cb); }), c.cleared);
        // The session to clear goes in the JSON body of the DELETE request.
        EXPECT_EQ(backend.last().json(), jsonObject(R"({"session_id":4})"));
    }
}
