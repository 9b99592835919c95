// The dashboard's formatters, the chart set's geometry and colour tokens,
// and the journal's labels: pure functions checked against tables.
#include "app/pages/activity/activity_detail_sheet.h"
#include "app/pages/activity/activity_labels.h"
#include "app/pages/dashboard/dashboard_format.h"
#include "app/pages/dashboard/dashboard_screen.h"
#include "app/widgets/charts/chart_geometry.h"
#include "core/locale/locale_controller.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
// Malformed text gives an empty object, with no error, so a typo in a test's JSON shows up as a
// dash or an empty preview instead of a parse failure.
QJsonObject dashJson(const char* text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }
} // namespace

// Amounts may arrive as a number, as text or not at all: null and unreadable text count as 0, and
// a half rounds up, so 99.5 reads "100 €".
TEST(DashboardFormat, CurrencyReadsEveryAmountAndRounds) {
    struct Case {
        QJsonValue value;
        const char* expected;
    };
    const Case cases[] = {
        {12500.6, "12501 €"}, {QJsonValue(), "0 €"},   {QStringLiteral("abc"), "0 €"}, {99.5, "100 €"},
        {QStringLiteral("1250.75"), "1251 €"},
        // A decimal comma is an amount like any other, not 0.
        {QStringLiteral("1234,5"), "1235 €"},
    };
    for (const Case& c : cases) EXPECT_EQ(DashboardFormat::currency(c.value, QStringLiteral("€")), QString::fromUtf8(c.expected));
    // Counts drop their decimals instead of rounding, and do so toward zero: 12.7 gives 12 and
    // -3.9 gives -3, not -4.
    EXPECT_EQ(DashboardFormat::intText(QStringLiteral("12.7")), "12");
    EXPECT_EQ(DashboardFormat::intText(QJsonValue()), "0");
    EXPECT_EQ(DashboardFormat::intText(-3.9), "-3");
}

// The unit must be chosen from the rounded amount. 999999 is 999.999 thousands, which at one
// decimal would read "1000.0k", so it moves up to "1.0M"; likewise 999.6 rounds to 1000 and
// becomes "1.0k", while 999.4 stays "999".
TEST(DashboardFormat, CompactMoneyPicksItsUnitAfterRounding) {
    const std::pair<double, const char*> cases[] = {
        {2450000, "2.5M"}, {12340, "12.3k"}, {999999, "1.0M"}, {850.4, "850"},
        {1000000, "1.0M"}, {1000, "1.0k"},   {999.6, "1.0k"},  {999.4, "999"},
    };
    for (const auto& [amount, expected] : cases) EXPECT_EQ(DashboardFormat::formatCompactMoney(amount), expected) << amount;
}

// The sign and the direction come from the raw percentage: -0.04 rounds to 0.0 but keeps its minus
// and counts as down, while an exact 0 gets a plus and counts as up.
TEST(DashboardFormat, EvolutionBadgeSignComesBeforeRounding) {
    const std::tuple<double, const char*, bool> cases[] = {
        {12.34, "+12.3 %", true}, {-5, "-5.0 %", false}, {0, "+0.0 %", true}, {-0.04, "-0.0 %", false}};
    for (const auto& [pct, text, up] : cases) {
        EXPECT_EQ(DashboardFormat::evolutionText(pct), text);
        EXPECT_EQ(DashboardFormat::evolutionIsUp(pct), up) << pct;
    }
}

TEST(DashboardFormat, DatesNamesAndQuantities) {
    // The short date is the first ten characters, not a parsed date: a shorter text passes
    // unchanged, and the eleven-digit number below loses its last digit.
    EXPECT_EQ(DashboardFormat::dateShort(QStringLiteral("2024-05-06 14:32:10")), "2024-05-06");
    EXPECT_EQ(DashboardFormat::dateShort(QStringLiteral("2024-5-6")), "2024-5-6");
    EXPECT_EQ(DashboardFormat::dateShort(QJsonValue()), "—");
    EXPECT_EQ(DashboardFormat::dateShort(12345678901.0), "1234567890");
    // A blank last name leaves no trailing space. The e-mail stands in when there is no name, and
    // the dash when there is neither.
    EXPECT_EQ(DashboardFormat::fullName(dashJson(R"({"first_name":"Ana","last_name":" "})")), "Ana");
    EXPECT_EQ(DashboardFormat::fullName(dashJson(R"({"email":"a@b.c"})")), "a@b.c");
    EXPECT_EQ(DashboardFormat::fullName({}), "—");
    // A stock quantity keeps its decimals.
    EXPECT_EQ(DashboardFormat::quantity(3.9), "3.9");
    EXPECT_EQ(DashboardFormat::quantity(QStringLiteral("2")), "2");
    // The highest value fills 60 pixels and the rest scale to it, with a floor of 4: 10 of 1000
    // would be 0.6 pixels and is raised to 4. A maximum of 0 also gives the floor.
    EXPECT_EQ(DashboardScreen::trendBarHeight(1000, 1000), 60);
    EXPECT_EQ(DashboardScreen::trendBarHeight(10, 1000), 4);
    EXPECT_EQ(DashboardScreen::trendBarHeight(0, 0), 4);
}

// Hex tokens count with exactly six digits, in either case; the three- and eight-digit forms fall
// back to the indigo 4F46E5. Otherwise three numbers are read from the text, whatever precedes
// them, and an alpha is dropped. A component above 255 keeps its low byte: 300 - 256 = 44, which
// is 0x2C.
TEST(ChartGeometry, ColourTokens) {
    const std::pair<const char*, QRgb> cases[] = {
        {"#4f46e5", 0xFF4F46E5},  {"#4F46E5", 0xFF4F46E5}, {"#FFF", 0xFF4F46E5}, {"#AABBCCDD", 0xFF4F46E5},
        {"rgba(10, 20, 30, 0.5)", 0xFF0A141E}, {"rgb(300,0,0)", 0xFF2C0000}, {"rgb(79,70,229)", 0xFF4F46E5},
        {"", 0xFF4F46E5}, {"#GGGGGG", 0xFF4F46E5}, {"color: 1 ,2, 3", 0xFF010203},
    };
    for (const auto& [token, rgb] : cases) EXPECT_EQ(chartColorFromToken(QString::fromLatin1(token)).rgba(), rgb) << token;
    // Missing tokens are the indigo.
    EXPECT_EQ(chartColorAt({QStringLiteral("#10B981")}, 2).rgba(), 0xFF4F46E5u);
}

TEST(ChartGeometry, BarsLinesAndSegments) {
    // The largest value takes 80 % of the height, 140 * 0.8 = 112, and 5 of 10 takes half of that,
    // 56. Zero and negative values still get a 4-pixel bar.
    EXPECT_DOUBLE_EQ(ChartGeometry::barHeight({10, 5}, 0, 140), 112);
    EXPECT_DOUBLE_EQ(ChartGeometry::barHeight({10, 5}, 1, 140), 56);
    EXPECT_DOUBLE_EQ(ChartGeometry::barHeight({0, 0}, 0, 140), 4);
    EXPECT_DOUBLE_EQ(ChartGeometry::barHeight({-5, 10}, 0, 140), 4);
    // Two bars share 200 pixels, so the second slot starts at 100; 2 pixels off either side give x
    // 102 and width 96. The bar's foot is at 56 + 56 = 112, which leaves 28 pixels under it.
    const QRectF bar = ChartGeometry::barRect({10, 5}, 1, 200, 140);
    EXPECT_EQ(bar, QRectF(102, 56, 96, 56));

    // Points spread from edge to edge, the middle one at 150. The peak sits at 8 and zero at 136,
    // so 5 of 10 falls halfway, at 72.
    const QList<double> line{0, 10, 5};
    EXPECT_EQ(ChartGeometry::linePoint(line, 0, 300, 160), QPointF(0, 136));
    EXPECT_EQ(ChartGeometry::linePoint(line, 1, 300, 160), QPointF(150, 8));
    EXPECT_EQ(ChartGeometry::linePoint(line, 2, 300, 160), QPointF(300, 72));

    // Percentages are rounded one by one, so they need not add up to 100: 12.5 and 87.5 become 13
    // and 88. A zero total gives an empty list, and the fraction stays unrounded.
    EXPECT_EQ(ChartGeometry::segmentPercents({1, 7}), (QList<int>{13, 88}));
    EXPECT_EQ(ChartGeometry::segmentPercents({1, 2}), (QList<int>{33, 67}));
    EXPECT_TRUE(ChartGeometry::segmentPercents({0, 0}).isEmpty());
    EXPECT_DOUBLE_EQ(ChartGeometry::segmentFraction({1, 2}, 1), 2.0 / 3);

    // No label for a sum of zero, whether from an empty list or from values that cancel out. The
    // assertion guards the dereference that follows, which checks the currency suffix but not how
    // the digits are grouped.
    EXPECT_FALSE(chartSumLabel({}, QStringLiteral("€")));
    EXPECT_FALSE(chartSumLabel({5, -5}, QStringLiteral("€")));
    ASSERT_TRUE(chartSumLabel({1200, 34.4}, QStringLiteral("€")));
    EXPECT_TRUE(chartSumLabel({1200, 34.4}, QStringLiteral("€"))->endsWith(QStringLiteral(" €")));
}

TEST(ActivityLabels, ActionsSourcesAndIcons) {
    // The locale controller is shared by the whole process, so the language is set here instead of
    // relying on what an earlier test left.
    LocaleController::instance().setFromApiCode("en_US", false);
    EXPECT_EQ(ActivityLabels::action({}), "—");
    // A code without a label of its own is shown with its underscores turned into spaces; an
    // upper-case code is not folded and comes back as it is.
    EXPECT_EQ(ActivityLabels::action(QStringLiteral("stock_transfer_done")), "stock transfer done");
    EXPECT_EQ(ActivityLabels::action(QStringLiteral("login_failed")), "Sign-in failed");
    EXPECT_EQ(ActivityLabels::action(QStringLiteral("inscription_failed")), ActivityLabels::action(QStringLiteral("registration_failed")));
    EXPECT_EQ(ActivityLabels::action(QStringLiteral("LOGIN")), "LOGIN");
    EXPECT_EQ(ActivityLabels::source(QStringLiteral("security")), "Security");
    EXPECT_EQ(ActivityLabels::source({}), "Activity");
    EXPECT_EQ(ActivityLabels::iconFor(QStringLiteral("logout"), {}), ActivityLabels::iconFor(QStringLiteral("login_failed"), {}));
    // The product match wins over the stock one: "product_stock_move" holds both words and takes
    // the product icon, while "stock_adjust" has a different one.
    EXPECT_EQ(ActivityLabels::iconFor(QStringLiteral("product_stock_move"), {}), ActivityLabels::iconFor(QStringLiteral("product_update"), {}));
    EXPECT_NE(ActivityLabels::iconFor(QStringLiteral("stock_adjust"), {}), ActivityLabels::iconFor(QStringLiteral("product_update"), {}));
    // The security source outweighs the action, so a product update from it has the same icon as
    // an unknown action.
    EXPECT_EQ(ActivityLabels::iconFor(QStringLiteral("product_update"), QStringLiteral("security")),
              ActivityLabels::iconFor(QStringLiteral("anything"), QStringLiteral("security")));
}

// A non-empty description wins over the new values. Among those, a page is shown alone; otherwise
// the first three filled fields are joined, so null "b" and empty "c" are skipped and "f" is cut
// off. New values that are plain text are shown as they are.
TEST(ActivityLabels, DetailsPreview) {
    LocaleController::instance().setFromApiCode("en_US", false);
    const std::pair<const char*, const char*> cases[] = {
        {R"({"description":"","new_values":{"page":"/sales","name":"x"}})", "Page: /sales"},
        {R"({"description":"Prix modifié","new_values":{"page":"/x"}})", "Prix modifié"},
        {R"({"new_values":{"a":1,"b":null,"c":"","d":2,"e":3,"f":4}})", "a: 1 • d: 2 • e: 3"},
        {R"({"new_values":{"amount":"12,50"}})", "Amount: 12,50"},
        {R"({"new_values":{}})", ""},
        {R"({"new_values":"texte libre"})", "texte libre"},
        {R"({})", ""},
    };
    for (const auto& [entry, expected] : cases) EXPECT_EQ(ActivityLabels::detailsPreview(dashJson(entry)), QString::fromUtf8(expected)) << entry;
    // The limit is 80 characters plus the ellipsis: 81 are cut, exactly 80 are left whole.
    const QString long81(81, u'x');
    EXPECT_EQ(ActivityLabels::detailsPreview({{"new_values", long81}}), QString(80, u'x') + QStringLiteral("…"));
    EXPECT_EQ(ActivityLabels::detailsPreview({{"new_values", QString(80, u'y')}}), QString(80, u'y'));
    // French typography puts a space before the colon, so the separator has to follow the language
    // as well as the label.
    LocaleController::instance().setFromApiCode("fr_FR", false);
    EXPECT_EQ(ActivityLabels::detailsPreview(dashJson(R"({"new_values":{"page":"/sales"}})")), "Page : /sales");
}

TEST(ActivityDetail, PrettyTextDatesAndOutcome) {
    // Nested values are indented by two spaces, where Qt's own indented JSON uses four. A plain
    // string is returned without quotes, even when it looks like an object.
    EXPECT_EQ(ActivityDetailSheet::prettyText(QJsonObject{{"price", 10}}), "{\n  \"price\": 10\n}");
    EXPECT_EQ(ActivityDetailSheet::prettyText(QJsonObject{}), "{}");
    EXPECT_EQ(ActivityDetailSheet::prettyText(QJsonArray{1, QJsonObject{{"a", "b"}}}), "[\n  1,\n  {\n    \"a\": \"b\"\n  }\n]");
    EXPECT_EQ(ActivityDetailSheet::prettyText(QStringLiteral("{raw}")), "{raw}");
    EXPECT_EQ(ActivityDetailSheet::prettyText(QJsonValue()), "");
    EXPECT_EQ(ActivityDetailSheet::dateText(QStringLiteral("2024-03-05 14:07:09")), "05/03/2024 14:07:09");
    // A time with an offset is shown in UTC, 14:07:09 at +02:00 being 12:07:09; the one without an
    // offset above keeps its clock time. Unreadable text is returned unchanged.
    EXPECT_EQ(ActivityDetailSheet::dateText(QStringLiteral("2024-03-05T14:07:09+02:00")), "05/03/2024 12:07:09");
    EXPECT_EQ(ActivityDetailSheet::dateText(QStringLiteral("hier")), "hier");
    EXPECT_EQ(ActivityDetailSheet::dateText(QJsonValue()), "—");
    EXPECT_TRUE(ActivityDetailSheet::isSuccess(1));
    EXPECT_TRUE(ActivityDetailSheet::isSuccess(true));
    EXPECT_TRUE(ActivityDetailSheet::isSuccess(QStringLiteral("1"))); // read tolerantly, as every flag
    // The text "0" must read as false, so a mere check for non-empty text would not do.
    for (const QJsonValue& v : {QJsonValue(0), QJsonValue(false), QJsonValue(QStringLiteral("0"))}) EXPECT_FALSE(ActivityDetailSheet::isSuccess(v));
}
