// The product save with a body whose bytes the form wrote: sent as written,
// "id" appended last on an update.
#include "api/api_fixture.h"

#include "services/api/products_api.h"

namespace {
// The fake backend gives POST and PUT the same success answer, so a case proves its point through
// the recorded request, compared byte for byte with the expected body.
class ProductsApiEncodedTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        withStoredCookie();
        restartClient();
        backend.on("*", "/api/products.php", FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"id", 5}}}}));
    }
    // Waits for the callback before reading backend.last(), so the request returned is the one
    // this call sent.
    RecordedRequest save(std::optional<qint64> id, const QByteArray& body) {
        const auto r = awaitResult<ApiActionResult>(
            [&](auto cb) { ProductsApi::saveProductEncoded(id, body, &receiver, cb); });
        EXPECT_TRUE(r && r->success);
        return backend.last();
    }
};
} // namespace

TEST_F(ProductsApiEncodedTest, BodiesGoAsWrittenWithTheIdLastOnAnUpdate) {
    // No id and id 0 both mean a new product: POST, body untouched. With 9 the id goes in before
    // the closing brace, after a comma unless the object is empty. Parsing and rewriting with
    // QJsonDocument would turn 12.0 into 12.
    const struct {
        std::optional<qint64> id;
        QByteArray body;
        QByteArray method;
        QByteArray sent;
    } cases[] = {
        {std::nullopt, R"({"name":"A","sale_price":12.0})", "POST", R"({"name":"A","sale_price":12.0})"},
        {0, R"({"name":"A"})", "POST", R"({"name":"A"})"},
        {9, R"({"name":"A","quantity":5.0})", "PUT", R"({"name":"A","quantity":5.0,"id":9})"},
        {9, "{}", "PUT", R"({"id":9})"},
    };
    for (const auto& c : cases) {
        const RecordedRequest r = save(c.id, c.body);
        EXPECT_EQ(r.method, c.method) << c.body.constData();
        EXPECT_EQ(r.body, c.sent) << c.body.constData();
        EXPECT_TRUE(r.header("content-type").startsWith("application/json"));
        EXPECT_EQ(r.header("cookie"), "PHPSESSID=sess1");
    }
}
