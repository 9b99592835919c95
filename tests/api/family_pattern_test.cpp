// A resource family written the way later families are: a class of static
// operations over the request patterns, a filters record and a list record.
#include "api_fixture.h"

#include <QJsonArray>

namespace {
// The test fills this record by position, as in {"lamp", "all", 4}, so the order of the fields is
// part of its use: search, then status, then shopId.
struct GadgetFilters {
    QString search;
    QString status = QStringLiteral("all");
    qint64 shopId = 0;
    // A status of "all" means no filter and does not reach the query: {"lamp", "all", 4} gives
    // search=lamp&shop_id=4. The order of the add calls is the order of the query text, which the
    // test compares as a whole.
    ApiQuery toQuery() const { return ApiQuery().addText("search", search).addText("status", status).addId("shop_id", shopId); }
};

struct GadgetsList {
    QStringList names;
    qint64 total = 0;
    static GadgetsList fromJson(const QJsonObject& answer) {
        GadgetsList l;
        for (const QJsonObject& g : ApiRead::objectList(ApiRead::data(answer), "items")) l.names << ApiRead::textOr(g, "name");
        // The total is read from "pagination", which stands beside "data" in the answer and not
        // inside it. It may come as text: "31" is read as 31.
        l.total = parseInt(ApiRead::objectOrEmpty(answer, "pagination").value("total"));
        return l;
    }
};

class GadgetsApi {
public:
    // The page is added after the filters, so it ends the query. The parser is handed over with
    // the call, and done receives either the parsed list or an error.
    static void fetchGadgetsWithError(const GadgetFilters& filters, int page, QObject* receiver,
                                      std::function<void(FetchResult<GadgetsList>)> done) {
        ApiService::instance().envelopeFetch(ApiCall::get("gadgets", filters.toQuery().add("page", page)),
                                             [](const QJsonObject& a) { return GadgetsList::fromJson(a); }, receiver,
                                             std::move(done));
    }
    // The success text is given here because the answer may carry none: {"success":true} alone
    // still ends with the message "Supprimé".
    static void deleteGadget(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done) {
        ApiService::instance().actionWrite(ApiCall::post("gadgets-crud", {{"action", "delete"}, {"id", id}}), receiver,
                                           std::move(done), {.successMessage = "Supprimé"});
    }
};
} // namespace

class FamilyPatternTest : public ApiFixture {};

TEST_F(FamilyPatternTest, AnOperationIsItsEndpointQueryAndParser) {
    withStoredCookie();
    backend.on("GET", "/api/gadgets.php",
               FakeResponse::json(QJsonObject{{"success", true},
                                              {"data", QJsonObject{{"items", QJsonArray{QJsonObject{{"name", "A"}}}}}},
                                              {"pagination", QJsonObject{{"total", "31"}}}}));
    backend.on("POST", "/api/gadgets-crud.php", FakeResponse::json(QJsonObject{{"success", true}}));

    auto list = awaitResult<FetchResult<GadgetsList>>(
        [&](auto cb) { GadgetsApi::fetchGadgetsWithError({"lamp", "all", 4}, 2, &receiver, cb); });
    // This stops the test when no result came or the reading failed, since the next lines
    // dereference both list and its data.
    ASSERT_TRUE(list && list->ok());
    EXPECT_EQ(list->data->names, QStringList({"A"}));
    EXPECT_EQ(list->data->total, 31);
    EXPECT_EQ(backend.last().query.query(), "search=lamp&shop_id=4&page=2");

    auto removed = awaitResult<ApiActionResult>([&](auto cb) { GadgetsApi::deleteGadget(9, &receiver, cb); });
    EXPECT_TRUE(removed->success);
    EXPECT_EQ(removed->message, QString("Supprimé"));
    EXPECT_EQ(backend.last().json(), (QJsonObject{{"action", "delete"}, {"id", 9}}));

    // A list item that is not an object fails the reading, not the program.
    backend.on("GET", "/api/gadgets.php",
               FakeResponse::json(QJsonObject{{"success", true}, {"data", QJsonObject{{"items", QJsonArray{1}}}}}));
    // Default filters are enough here, as only the reading of the answer matters. The answer says
    // success, yet the number 1 among the items leaves data empty and gives the general connection
    // error.
    list = awaitResult<FetchResult<GadgetsList>>(
        [&](auto cb) { GadgetsApi::fetchGadgetsWithError({}, 1, &receiver, cb); });
    EXPECT_EQ(list->error, QString("Connexion impossible. Vérifiez le serveur."));
    EXPECT_FALSE(list->data.has_value());
}
