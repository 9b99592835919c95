// The kit's value pieces: the money formatter, the page record, the page
// adapter and the filter values.
#include "app/kit/list_query.h"
#include "core/locale/locale_controller.h"
#include "services/api/api_page.h"
#include "services/api/api_service.h"
#include "services/values/money.h"
#include "support/test_environment.h"

#include <QJsonDocument>
#include <limits>
#include <gtest/gtest.h>

namespace {
// Checks value conversions that need no widget: amounts to text and whole cents, JSON to a page
// record, a fetch result to converted rows, and filters to query pairs. Most checks list inputs
// beside the exact result expected. The fixture resets the test environment on both sides of each
// test, because the money test writes a currency symbol and a language into shared singletons.
class KitValuesTest : public ::testing::Test {
protected:
    void SetUp() override { resetTestEnvironment(); }
    void TearDown() override { resetTestEnvironment(); }
};

struct KitValuesRecord {
    QList<QJsonObject> items;
    ApiPage pagination;
    std::optional<QJsonObject> meta;
};
} // namespace

// The order of the checks counts: those expecting € or a decimal comma must run before the symbol
// and the language are changed further down.
TEST_F(KitValuesTest, MoneyStylesAndSymbols) {
    struct Case {
        double amount;
        Money::Style style;
        const char* symbol;
        const char* text;
    };
    // French number locale (the fallback language): narrow no-break space grouping, comma decimals.
    const QString fr1234 = Money::number(1234.5);
    EXPECT_TRUE(fr1234.endsWith(",50")) << fr1234.toStdString();
    // Halves round away from zero on the decimal value as written: 1.005 is stored slightly below
    // itself, yet must give 1.01, and -0.005 gives -0.01. An amount that rounds to nothing loses
    // its minus, so -0.001 reads 0.00. Spaces around a symbol are trimmed, and an empty symbol
    // falls back to the current one.
    for (const Case& c : {Case{43.195, Money::Style::plain, "", "43.20 €"}, Case{-0.005, Money::Style::plain, "$", "-0.01 $"},
                          Case{1234.5, Money::Style::plain, " CFA ", "1234.50 CFA"}, Case{12, Money::Style::plain, "", "12.00 €"},
                          Case{-0.001, Money::Style::plain, "", "0.00 €"}, Case{1.005, Money::Style::plain, "F", "1.01 F"},
                          Case{0.1 + 0.2, Money::Style::plain, "", "0.30 €"}})
        EXPECT_EQ(Money::text(c.amount, c.style, c.symbol), QString::fromUtf8(c.text)) << c.amount;
    // Text amounts may carry a decimal comma or a point; the plain style writes a point either
    // way.
    EXPECT_EQ(Money::text(QJsonValue("12,5"), Money::Style::plain), "12.50 €") << "a number sent as text";
    EXPECT_EQ(Money::text(QJsonValue("7.5"), Money::Style::plain, "€"), "7.50 €");
    // Whole cents: what the till and the register add, compare and write back into fields.
    EXPECT_EQ(Money::cents(43.195), 4320);
    // Half a cent below zero becomes -1, the same rounding as the text, and a value that is not a
    // number counts as 0.
    EXPECT_EQ(Money::cents(-0.005), -1);
    EXPECT_EQ(Money::cents(std::numeric_limits<double>::quiet_NaN()), 0);
    // Cents are padded to two digits, so 7 gives 0.07, and the sign stands before the whole part.
    EXPECT_EQ(Money::plainCents(-1205), "-12.05");
    EXPECT_EQ(Money::plainCents(7), "0.07");
    // Shown amounts follow the interface language; fields use its decimal mark without grouping.
    EXPECT_EQ(Money::centsText(250000, "TL"), Money::number(2500.0) + " TL");
    // Only the start is compared, which leaves the spacing before the symbol open.
    EXPECT_TRUE(Money::centsText(1650, "€").startsWith("16,50")) << Money::centsText(1650, "€").toStdString();
    EXPECT_EQ(Money::number(4.6, Money::Style::field), "4,60");
    EXPECT_EQ(Money::number(1234.5, Money::Style::field), "1234,50");
    // From here a call without a symbol shows TRY.
    ApiService::instance().currencySymbol = QStringLiteral("TRY");
    EXPECT_EQ(Money::text(3.0, Money::Style::plain), "3.00 TRY");
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    EXPECT_EQ(Money::text(1234.5), "1,234.50 TRY");
    // The whole style rounds the half up, 1234.5 to 1,235, and keeps the grouping.
    EXPECT_EQ(Money::text(1234.5, Money::Style::whole), "1,235 TRY");
    EXPECT_EQ(Money::number(1234.5, Money::Style::field), "1234.50");
}

TEST_F(KitValuesTest, PageRecordReadsTolerantlyAndSaysWhetherMoreFollow) {
    struct Case {
        const char* json;
        qint64 page, total, pages;
        bool more;
    };
    // Numbers may come as text, current_page stands in for page, and a missing page reads as 1.
    // Zero or missing total_pages becomes 1, so page 2 of "0" has nothing after it.
    for (const Case& c : {Case{R"({"page":1,"per_page":20,"total":45,"total_pages":3})", 1, 45, 3, true},
                          Case{R"({"page":"3","total":"45","total_pages":"3"})", 3, 45, 3, false},
                          Case{R"({"current_page":2,"total_pages":0})", 2, 0, 1, false}, Case{R"({})", 1, 0, 1, false}}) {
        const ApiPage p = ApiPage::fromJson(QJsonDocument::fromJson(c.json).object());
        EXPECT_EQ(p.page, c.page) << c.json;
        EXPECT_EQ(p.total, c.total) << c.json;
        EXPECT_EQ(p.totalPages, c.pages) << c.json;
        EXPECT_EQ(p.hasMore(), c.more) << c.json;
    }
}

TEST_F(KitValuesTest, PageFromTakesRowsPagingAndOptionsAndKeepsTheError) {
    // Page 1 of 3, so the adapter must report that more follow; the meta object comes out as the
    // options.
    KitValuesRecord rec{{QJsonObject{{"name", "A"}}, QJsonObject{{"name", "B"}}}, ApiPage{1, 2, 5, 3}, QJsonObject{{"shops", QJsonArray{}}}};
    const auto ok = pageFrom(FetchResult<KitValuesRecord>(rec), &KitValuesRecord::items,
                             [](const QJsonObject& o) { return o.value("name").toString(); });
    EXPECT_EQ(ok.rows, (QList<QString>{"A", "B"}));
    EXPECT_EQ(ok.hasMore, std::optional<bool>(true));
    ASSERT_TRUE(ok.options);
    EXPECT_FALSE(ok.error);
    // A failed fetch keeps its message and yields no rows.
    const auto failed = pageFrom(FetchResult<KitValuesRecord>::failure("Erreur réseau"), &KitValuesRecord::items,
                                 [](const QJsonObject& o) { return o.value("name").toString(); });
    EXPECT_EQ(failed.error, std::optional<QString>("Erreur réseau"));
    EXPECT_TRUE(failed.rows.isEmpty());
}

TEST_F(KitValuesTest, AllAndEmptyFilterValuesAreNoFilter) {
    FilterValues v;
    v.set("status", "active");
    v.set("shop_id", "all");
    v.set("q", "");
    // Three values were set, but "all" and the empty text are left out of the query.
    EXPECT_EQ(v.toApiQuery().items(), (QList<QPair<QString, QString>>{{"status", "active"}}));
    // Setting a key again replaces its value; with only "all" and empty values left, the whole set
    // counts as empty.
    v.set("status", "all");
    EXPECT_TRUE(v.isEmpty());
    ListQuery q;
    q.page = 2;
    q.pageSize = 50;
    q.text = "milk";
    q.filters.set("shop_id", "3");
    // Lists are compared, so the order is checked too: paging, then the search text, then the
    // filters.
    EXPECT_EQ(q.toApiQuery().items(), (QList<QPair<QString, QString>>{{"page", "2"}, {"per_page", "50"}, {"q", "milk"}, {"shop_id", "3"}}));
    EXPECT_EQ(q.id("shop_id"), std::optional<qint64>(3));
}
