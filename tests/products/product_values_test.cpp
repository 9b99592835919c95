// The small display values of the product pages: badges, tiles, counts, lot
// rows, shop quantities, margins, pictures and history keys.
#include "app/pages/catalog/product_activities_screen.h"
#include "app/pages/catalog/product_badges.h"
#include "app/pages/catalog/product_detail_screen.h"
#include "core/locale/locale_controller.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {
// The language lives in the shared LocaleController, so a test that switches it would change the
// texts of the tests after it. TearDown puts French back, even when an assertion has ended the
// test early.
class ProductValues : public ::testing::Test {
protected:
    void TearDown() override { LocaleController::instance().setFromApiCode(QStringLiteral("fr"), false); }
    static void language(const char* code) { LocaleController::instance().setFromApiCode(QString::fromLatin1(code), false); }
};
} // namespace

TEST_F(ProductValues, StockBadgeTextAndColourComeFromOneDecimalReading) {
    language("en");
    // The low-stock case needs both the alert and a quantity under the threshold: 4 against 5. An
    // untracked product with 0 in stock stays green, so tracking is settled before the quantity is
    // looked at.
    const struct {
        QJsonObject product;
        const char* text;
        QRgb colour;
    } cases[] = {
        // Half a unit is still in stock, and says so in the same colour.
        {{{"track_stock", true}, {"stock_quantity", 0.5}}, "0.5 in stock", 0xFF10B981},
        // 5.5 above a threshold of 5 is not low, whatever its whole part says.
        {{{"track_stock", true}, {"stock_quantity", 5.5}, {"alert_stock", true}, {"stock_min", 5}}, "5.5 in stock", 0xFF10B981},
        {{{"track_stock", true}, {"stock_quantity", 2.5}, {"unit_type", "weight"}}, "2.5 in stock", 0xFF10B981},
        {{{"track_stock", true}, {"stock_quantity", 4}, {"alert_stock", true}, {"stock_min", 5}}, "Low stock", 0xFFB45309},
        {{{"track_stock", true}, {"stock_quantity", 0}}, "Out of stock", 0xFFEF4444},
        {{{"track_stock", false}, {"stock_quantity", 0}}, "Not tracked", 0xFF10B981},
    };
    for (const auto& c : cases) {
        const ProductBadge b = ProductBadges::stock(c.product);
        EXPECT_EQ(b.text, QString::fromUtf8(c.text));
        EXPECT_EQ(b.foreground, c.colour) << c.text;
    }
}

TEST_F(ProductValues, ExpiryBadgeShowsTheDaysInTheLanguageAndExpiredInRed) {
    // "soon" needs the alert flag as well: the last case, three days from expiry but without the
    // flag, gives no badge. "expired" shows without the flag.
    const QJsonObject soon{{"expiry_alert", true}, {"expiry_status", "soon"}, {"days_until_expiry", 7}};
    language("fr");
    EXPECT_EQ(ProductBadges::expiry(soon).text, QStringLiteral("DLC J7"));
    EXPECT_EQ(ProductBadges::expiry(soon).foreground, 0xFFB45309u);
    // The same object now gives the English text, so the label is built at the call from the
    // current language.
    language("en");
    EXPECT_EQ(ProductBadges::expiry(soon).text, QStringLiteral("Use-by D7"));
    const ProductBadge expired = ProductBadges::expiry({{"expiry_status", "expired"}});
    EXPECT_EQ(expired.text, QStringLiteral("Expired"));
    EXPECT_EQ(expired.foreground, 0xFFEF4444u);
    // An alert with the state "ok" has no label, so no badge.
    EXPECT_TRUE(ProductBadges::expiry({{"expiry_alert", true}, {"expiry_status", "ok"}}).isEmpty());
    EXPECT_TRUE(ProductBadges::expiry({{"expiry_status", "soon"}, {"days_until_expiry", 3}}).isEmpty());
}

TEST_F(ProductValues, TilesAreFourOrSixAndTheStockValueIsGroupedTheFrenchWay) {
    ProductsStats s;
    s.totalProducts = 42;
    s.stockValueSale = 1234567.8;
    s.totalStockUnits = 900;
    // With both expiry counts at zero their tiles are left out. Once they are set, the two tiles
    // come last, so the positions of the first four do not move.
    EXPECT_EQ(ProductsListTexts::tiles(s, QStringLiteral("€")).size(), 4);
    s.expirySoonCount = 2;
    s.expiredCount = 1;
    const auto six = ProductsListTexts::tiles(s, QStringLiteral("€"));
    ASSERT_EQ(six.size(), 6);
    EXPECT_EQ(six[4].key, QStringLiteral("soon"));
    EXPECT_EQ(six[5].key, QStringLiteral("expired"));
    for (const char* code : {"en", "fr", "tr"}) {
        language(code);
        // 1234567.8 is rounded to a whole 1 234 568, and the grouping stays the same in the three
        // languages: it does not follow the locale.
        EXPECT_EQ(ProductsListTexts::tiles(s, QStringLiteral("€"))[1].value, QStringLiteral("1 234 568 €")) << code;
    }
}

TEST_F(ProductValues, CountLabelSaysOneProductAndZeroProducts) {
    language("en");
    EXPECT_EQ(ProductsListTexts::countLabel(1), QStringLiteral("1 product"));
    // Zero takes the plural; 1 is the singular case.
    EXPECT_EQ(ProductsListTexts::countLabel(0), QStringLiteral("0 products"));
    language("fr");
    EXPECT_EQ(ProductsListTexts::countLabel(12), QStringLiteral("12 produits"));
}

TEST_F(ProductValues, LotRowsCountDaysFromTodayAndHighlightWithinTheWindow) {
    language("en");
    // A fixed day is passed in, so the day counts do not depend on the clock.
    const QDate today(2026, 3, 10);
    const auto lot = [](const QString& date) { return QJsonObject{{"lot_number", "L1"}, {"expiry_date", date}, {"quantity", 4}}; };
    // From 10 March to 30 March is 20 days: inside a window of 30, outside one of 10. Day 0 still
    // counts as soon and the day before as expired. The time in "2026-03-09 18:00:00" plays no
    // part; whole days are compared.
    const struct {
        QString date;
        int window;
        const char* status;
        ProductLotRow::Tone tone;
    } cases[] = {
        {QStringLiteral("2026-03-10"), 30, "Expires today", ProductLotRow::Tone::soon},
        {QStringLiteral("2026-03-09 18:00:00"), 30, "Expired", ProductLotRow::Tone::expired},
        {QStringLiteral("2026-03-30"), 30, "D-20", ProductLotRow::Tone::soon},
        // Outside a 10-day window the row is neutral, its D-20 still shown.
        {QStringLiteral("2026-03-30"), 10, "D-20", ProductLotRow::Tone::neutral},
    };
    for (const auto& c : cases) {
        const ProductLotRow r = ProductDetailTexts::lotRow(lot(c.date), c.window, today);
        EXPECT_EQ(r.status, QString::fromUtf8(c.status)) << c.date.toStdString();
        EXPECT_EQ(r.tone, c.tone) << c.date.toStdString();
    }
    // A day-first date is no date: no status line, "—" in place of the date.
    const ProductLotRow dayFirst = ProductDetailTexts::lotRow(lot(QStringLiteral("01/03/2025")), 30, today);
    EXPECT_TRUE(dayFirst.status.isEmpty());
    EXPECT_EQ(dayFirst.line, QStringLiteral("Use-by — · Qty 4"));
    language("fr");
    // The date is read in ISO form and written day first in French; only the ISO form is accepted
    // as input.
    EXPECT_EQ(ProductDetailTexts::lotRow(lot(QStringLiteral("2026-03-30")), 30, today).line, QStringLiteral("DLC 30/03/2026 · Qté 4"));
    EXPECT_EQ(ProductDetailTexts::lotRow(lot(QStringLiteral("2026-03-30")), 30, today).status, QStringLiteral("J-20"));
    // Without the field the window is 30 days, and a number sent as a string is accepted.
    EXPECT_EQ(ProductDetailTexts::lotWindow({}), 30);
    EXPECT_EQ(ProductDetailTexts::lotWindow({{"expiry_alert_days", "10"}}), 10);
}

TEST_F(ProductValues, ShopQuantitiesMarginsAndPictures) {
    // Whole quantities have no decimals, the others exactly two, so 0.5 is padded to "0.50".
    EXPECT_EQ(ProductDetailTexts::shopQuantity(3.0), QStringLiteral("3"));
    EXPECT_EQ(ProductDetailTexts::shopQuantity(1.25), QStringLiteral("1.25"));
    EXPECT_EQ(ProductDetailTexts::shopQuantity(0.5), QStringLiteral("0.50"));
    // The sale price comes first, the cost second, and the result is a share of the sale price:
    // (100 - 75) / 100 = 25 %. A cost of 125 gives a negative margin. A sale price of 0 gives 0.0
    // % instead of a division by zero.
    EXPECT_EQ(ProductDetailTexts::margin(100, 75), QStringLiteral("25.0 %"));
    EXPECT_EQ(ProductDetailTexts::margin(100, 125), QStringLiteral("-25.0 %"));
    EXPECT_EQ(ProductDetailTexts::margin(0, 10), QStringLiteral("0.0 %"));
    // An empty "images" list wins over the primary picture.
    EXPECT_TRUE(ProductDetailScreen::pictureUrls({{"images", QJsonArray{}}, {"primary_image_url", "storage/uploads/e1/a.png"}}).isEmpty());
    // The 3 is not an object and is skipped; the pictures around it keep their order.
    EXPECT_EQ(ProductDetailScreen::pictureUrls({{"images", QJsonArray{QJsonObject{{"url", "a.png"}}, 3, QJsonObject{{"url", "b.png"}}}}}),
              (QStringList{"a.png", "b.png"}));
    // The primary picture is used when the "images" key is absent, not when its list is empty.
    EXPECT_EQ(ProductDetailScreen::pictureUrls({{"primary_image_url", "c.png"}}), QStringList{"c.png"});
}

TEST_F(ProductValues, HistoryKeysDetailsSalesAndDates) {
    // Without an id, the key is the place in the whole answer, never in a filtered view.
    EXPECT_EQ(ProductActivitiesScreen::eventKey({{"id", 12}}, 3), QStringLiteral("12"));
    // The "#" keeps positions apart from ids: an event at place 12 without an id gets "#12" and
    // cannot clash with the event whose id is 12.
    EXPECT_EQ(ProductActivitiesScreen::eventKey({{"source", "sale"}}, 3), QStringLiteral("#3"));
    EXPECT_NE(ProductActivitiesScreen::eventKey({}, 0), ProductActivitiesScreen::eventKey({{"id", 0}}, 5));
    // Two spaces of indent and no newline at the end, where QJsonDocument's indented output has
    // four spaces and a final newline.
    EXPECT_EQ(ProductActivitiesScreen::detailsText(QJsonObject{{"sale_id", 9}}), QStringLiteral("{\n  \"sale_id\": 9\n}"));
    EXPECT_EQ(ProductActivitiesScreen::detailsText(QJsonValue(QStringLiteral("texte"))), QStringLiteral("texte"));
    EXPECT_EQ(ProductActivitiesScreen::detailsText(QJsonValue()), QString());
    EXPECT_EQ(ProductActivitiesScreen::saleIdOf({{"details", QJsonObject{{"sale_id", "41"}}}}), 41);
    // 0 means "no sale", so a stored id of 0 and details without an id look the same to the
    // caller. Digits inside plain text are not picked out either, as the next case shows.
    EXPECT_EQ(ProductActivitiesScreen::saleIdOf({{"details", QJsonObject{{"sale_id", 0}}}}), 0);
    EXPECT_EQ(ProductActivitiesScreen::saleIdOf({{"details", "sale_id 4"}}), 0);
    EXPECT_EQ(ProductActivitiesScreen::dateText(QJsonValue()), QStringLiteral("—"));
    // Text that is not a date is shown unchanged rather than replaced by the dash, which stands
    // for a missing value.
    EXPECT_EQ(ProductActivitiesScreen::dateText(QStringLiteral("hier")), QStringLiteral("hier"));
    // Only the start and the end are compared, which leaves the rest of the month name and the
    // year open.
    EXPECT_EQ(ProductActivitiesScreen::dateText(QStringLiteral("2026-01-05 14:30:00")).left(6), QStringLiteral("05 jan"));
    EXPECT_TRUE(ProductActivitiesScreen::dateText(QStringLiteral("2026-01-05 14:30:00")).endsWith(QStringLiteral("• 14:30")));
}
