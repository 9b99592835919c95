// Catalogue reads of the test backend: the paged product list with filters,
// statistics and options, one product, the next SKU, categories and brands.
#include "support/backend_harness.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace demo_accounts;

namespace {

// Runs read requests for products, categories and brands against one backend process shared by the
// whole suite, and checks counts, filters, order and access by session. The suite setup starts the
// process and signs in two accounts of different enterprises, whose session cookies the tests then
// pass with their requests. If the process does not start, the setup stops before the sign-ins,
// and the check before each test fails, so no test body dereferences a null cookie. The helpers
// fetch a product page and reduce it to its names in answer order.
class CatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = new BackendProcess();
        if (!backend->started()) return;
        BackendClient c(backend->port());
        manager = new QString(c.login(kManager, kPassword).sessionCookie());
        second = new QString(c.login(kSecondOwner, kPassword).sessionCookie());
    }
    static void TearDownTestSuite() {
        delete backend;
        delete manager;
        delete second;
        backend = nullptr;
    }
    // A fatal failure here makes GoogleTest skip the test body, which is what keeps the cookie
    // pointers from being used while they are null.
    void SetUp() override { ASSERT_TRUE(backend && backend->started()); }
    static HttpReply list(const QUrlQuery& query, const QString& cookie) {
        return BackendClient(backend->port()).get(QStringLiteral("products"), query, cookie);
    }
    // Keeps the order of the answer, so a comparison with a list checks sorting as well as
    // content. An answer without a data array gives an empty list.
    static QStringList names(const HttpReply& r) {
        QStringList out;
        for (const QJsonValue& v : r.json.value("data").toArray()) out << v.toObject().value("name").toString();
        return out;
    }
    static BackendProcess* backend;
    static QString* manager;
    static QString* second;
};
BackendProcess* CatalogueTest::backend = nullptr;
QString* CatalogueTest::manager = nullptr;
QString* CatalogueTest::second = nullptr;

TEST_F(CatalogueTest, ProductListPagesWithStatisticsAndOptions) {
    const HttpReply r = list({{"page", "1"}, {"per_page", "5"}, {"meta", "1"}, {"stats", "1"}, {"sort", "name"}}, *manager);
    ASSERT_TRUE(r.success()) << r.body.toStdString();
    ASSERT_TRUE(r.json.value("data").isArray());
    EXPECT_EQ(r.json.value("data").toArray().size(), 5);
    EXPECT_EQ(r.json.value("currency_symbol").toString(), QStringLiteral("€"));
    const QJsonObject pagination = r.json.value("pagination").toObject();
    EXPECT_EQ(pagination.value("total").toInt(), 45);
    // 45 products at 5 per page fill exactly 9 pages, with no shorter page at the end.
    EXPECT_EQ(pagination.value("total_pages").toInt(), 9);
    const QJsonObject stats = r.json.value("stats").toObject();
    EXPECT_EQ(stats.value("total_products").toInt(), 45);
    EXPECT_GT(stats.value("out_of_stock_count").toInt(), 0);
    EXPECT_GT(stats.value("stock_value_sale").toDouble(), 0);
    const QJsonObject meta = r.json.value("meta").toObject();
    EXPECT_EQ(meta.value("shops").toArray().size(), 2);
    EXPECT_EQ(meta.value("categories").toArray().size(), 4);
    EXPECT_EQ(meta.value("stock_allowed_shop_ids").toArray().size(), 2);

    const QJsonObject p = r.json.value("data").toArray().first().toObject();
    for (const char* key : {"id", "name", "sku", "barcode", "sale_price", "stock_quantity", "track_stock", "stock_by_shop",
                            "unit_symbol", "category_name"})
        EXPECT_TRUE(p.contains(key)) << key;
    // Comparing with a JSON value also checks the type: a number 1 or a text "true" would not be
    // equal.
    EXPECT_EQ(p.value("track_stock"), QJsonValue(true));

    // The ninth page holds the last five; without "stats" or "meta" neither is sent.
    const HttpReply last = list({{"page", "9"}, {"per_page", "5"}}, *manager);
    EXPECT_EQ(last.json.value("data").toArray().size(), 5);
    EXPECT_FALSE(last.json.contains("stats"));
    EXPECT_FALSE(last.json.contains("meta"));
}

TEST_F(CatalogueTest, FiltersAndSortsNarrowTheList) {
    // The whole list is compared, so a third product out of stock or a different order fails as
    // well.
    EXPECT_EQ(names(list({{"stock", "out"}}, *manager)), (QStringList{QStringLiteral("Lentilles vertes 500 g"), QStringLiteral("Thé vert 20 sachets")}));
    EXPECT_TRUE(names(list({{"q", "savon"}}, *manager)).contains(QStringLiteral("Savon à l'huile d'olive")));
    // A percent sign is a wildcard in an SQL LIKE pattern. Here it has to be searched as a plain
    // character, which no product matches; taken as a wildcard it would return the catalogue.
    EXPECT_EQ(names(list({{"q", "%"}}, *manager)), QStringList{});
    // A shop's own stock: the shampoo is out only at the station shop.
    EXPECT_TRUE(names(list({{"stock", "out"}, {"shop_id", "2"}}, *manager)).contains(QStringLiteral("Shampooing doux 250 ml")));
    EXPECT_FALSE(names(list({{"stock", "out"}, {"shop_id", "1"}}, *manager)).contains(QStringLiteral("Shampooing doux 250 ml")));

    const QJsonArray byPrice = list({{"sort", "price_desc"}}, *manager).json.value("data").toArray();
    ASSERT_FALSE(byPrice.isEmpty());
    // Starts at 1 to compare each price with the one before it. Equal neighbours are allowed, and
    // the check for an empty list above keeps the loop from passing without a comparison.
    for (qsizetype i = 1; i < byPrice.size(); ++i)
        EXPECT_GE(byPrice[i - 1].toObject().value("sale_price").toDouble(), byPrice[i].toObject().value("sale_price").toDouble());
    // An unknown sort key is the default order, not an error.
    EXPECT_TRUE(list({{"sort", "name; DROP TABLE products"}}, *manager).success());
    EXPECT_EQ(list({}, *manager).json.value("pagination").toObject().value("total").toInt(), 45);
}

TEST_F(CatalogueTest, ProductDetailNextSkuCategoriesAndBrands) {
    BackendClient c(backend->port());
    // The id is looked up by search instead of being fixed in the test; the name check below
    // confirms that the right product was found.
    const int id = list({{"q", "Miel"}}, *manager).json.value("data").toArray().first().toObject().value("id").toInt();
    const HttpReply detail = c.get(QStringLiteral("products"), {{"id", QString::number(id)}}, *manager);
    ASSERT_TRUE(detail.success());
    EXPECT_EQ(detail.data().value("name").toString(), QStringLiteral("Miel de fleurs 500 g"));
    EXPECT_EQ(detail.json.value("currency_symbol").toString(), QStringLiteral("€"));
    EXPECT_EQ(detail.data().value("stock_by_shop").toArray().size(), 2);
    // Another enterprise's product does not exist for this session.
    EXPECT_EQ(c.get(QStringLiteral("products"), {{"id", QString::number(id)}}, *second).status, 404);
    // Only the prefix is compared, so the test does not depend on which number comes next.
    EXPECT_TRUE(c.get(QStringLiteral("products"), {{"next_sku", "1"}}, *manager).json.value("sku").toString().startsWith("PRD-"));

    const HttpReply cats = c.get(QStringLiteral("categories"), {}, *manager);
    ASSERT_TRUE(cats.success());
    EXPECT_EQ(cats.json.value("data").toArray().size(), 4);
    EXPECT_EQ(cats.json.value("stats").toObject().value("total_categories").toInt(), 4);
    EXPECT_EQ(c.get(QStringLiteral("categories"), {}, *second).json.value("data").toArray().size(), 1);
    // The search text is lower case while the brand is "Clairval", so the match has to ignore
    // case.
    const HttpReply brands = c.get(QStringLiteral("brands"), {{"q", "clair"}}, *manager);
    ASSERT_EQ(brands.json.value("data").toArray().size(), 1);
    EXPECT_EQ(brands.json.value("data").toArray().first().toObject().value("name").toString(), "Clairval");

    // The second enterprise's list holds only its own two products.
    EXPECT_EQ(list({}, *second).json.value("pagination").toObject().value("total").toInt(), 2);
    // No cookie is passed here, unlike in the calls above, so the request has no session and is
    // answered with 401.
    EXPECT_EQ(c.get(QStringLiteral("products")).status, 401);
}

} // namespace
