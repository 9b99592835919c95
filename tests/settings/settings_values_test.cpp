/*
 * Checks the rules that turn settings data into usable values: ids, receipt width, logo pictures,
 * the port, tax rates, sector labels and the merge after a save. Most cases call a function with
 * literal input and compare the result, while the logo cases build their picture bytes with the
 * two helpers below. The language lives in one shared LocaleController, so tests that expect
 * translated text set it first and put French back at the end.
 */
#include "app/pages/settings/settings_labels.h"
#include "app/pages/settings/settings_values.h"
#include "core/locale/locale_controller.h"
#include "models/receipt_settings.h"
#include "support/test_environment.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

// Encodes a real picture in memory, so the result can be decoded and measured, unlike the padded
// bytes of settingsPngSized.
QByteArray settingsPngOf(int width, int height) {
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// A picture whose bytes start as a PNG and are padded to the given size.
QByteArray settingsPngSized(qint64 size) {
    // The size passed in must be at least 8, the length of this signature. For 2097152, the next
    // line adds 2097144 zero bytes.
    QByteArray bytes("\x89PNG\r\n\x1a\n", 8);
    bytes.append(QByteArray(size - bytes.size(), '\0'));
    return bytes;
}

} // namespace

TEST(SettingsValues, ReadsIdsAsWholeNumbersOnly) {
    const QList<QPair<QJsonValue, std::optional<int>>> cases = {
        {QJsonValue("12"), 12}, {QJsonValue(12), 12},        {QJsonValue("12.5"), std::nullopt},
        {QJsonValue(12.5), std::nullopt}, {QJsonValue(""), std::nullopt}, {QJsonValue("abc"), std::nullopt},
        {QJsonValue(QJsonValue::Null), std::nullopt},
    };
    for (const auto& [value, expected] : cases) {
        // A JSON document holds an array or an object at its top, so the single value is wrapped
        // in an array to be printed.
        SCOPED_TRACE(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString());
        EXPECT_EQ(SettingsValues::parseIntOrNull(value), expected);
    }
}

TEST(SettingsValues, ReceiptWidthIsHeldBetween58And80) {
    // Widths outside the range move to the nearest bound instead of being refused: 40 becomes 58
    // and 120 becomes 80, while 75 passes unchanged.
    for (const auto& [sent, shown] : QList<QPair<int, int>>{{40, 58}, {75, 75}, {120, 80}}) {
        SCOPED_TRACE(sent);
        EXPECT_EQ(ReceiptSettings::fromJson(QJsonObject{{"width_mm", sent}}).widthMm, shown);
    }
}

TEST(SettingsValues, LogoIsKeptUpTo2MbByItsBytes) {
    resetTestEnvironment();
    // The limit is inclusive: 2 * 1024 * 1024 = 2097152 bytes pass and one more is refused. These
    // bytes are no decodable picture, so a logo is kept even when it cannot be decoded for
    // scaling.
    const auto exact = SettingsLogo::prepare(PickedImage{settingsPngSized(2097152), QString()});
    ASSERT_TRUE(exact.dataUri);
    EXPECT_TRUE(exact.dataUri->startsWith("data:image/png;base64,"));
    const auto over = SettingsLogo::prepare(PickedImage{settingsPngSized(2097153), "image/png"});
    EXPECT_FALSE(over.dataUri);
    // The error was made before this switch and is read after it, so its wording has to follow the
    // language in force when text() is called.
    LocaleController::instance().setFromApiCode(QStringLiteral("en_US"), false);
    EXPECT_EQ(over.error.text(), "Logo max. 2 MB");
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);

    // The name and the reported type do not count: only the first bytes do.
    const auto fake = SettingsLogo::prepare(PickedImage{QByteArray("<svg onload=alert(1)>"), "image/png"});
    EXPECT_FALSE(fake.dataUri);
    EXPECT_FALSE(fake.error.isEmpty());
    EXPECT_FALSE(SettingsLogo::prepare(PickedImage{QByteArray("GIF89a....."), "image/gif"}).dataUri);
    // The length is given because the literal holds zero bytes; without it the array would end
    // after the fifth byte, before WEBP.
    EXPECT_EQ(SettingsLogo::mimeBySignature(QByteArray("RIFF\x10\0\0\0WEBPVP8 ", 16)), "image/webp");
    EXPECT_EQ(SettingsLogo::mimeBySignature(QByteArray("\xFF\xD8\xFF\xE0", 4)), "image/jpeg");
}

TEST(SettingsValues, WideLogoIsBroughtDownTo800Pixels) {
    resetTestEnvironment();
    // Halving 1600 to 800 also halves 400 to 200, so the proportions are kept.
    const auto p = SettingsLogo::prepare(PickedImage{settingsPngOf(1600, 400), "image/png"});
    ASSERT_TRUE(p.dataUri);
    ASSERT_TRUE(p.dataUri->startsWith("data:image/png;base64,"));
    // Base64 data starts after the comma; decoding it measures the picture actually sent.
    const QImage sent = QImage::fromData(QByteArray::fromBase64(p.dataUri->mid(p.dataUri->indexOf(',') + 1).toLatin1()));
    EXPECT_EQ(sent.width(), 800);
    EXPECT_EQ(sent.height(), 200);
    // A picture narrower than 800 is not enlarged.
    const auto small = SettingsLogo::prepare(PickedImage{settingsPngOf(300, 100), QString()});
    ASSERT_TRUE(small.dataUri);
    EXPECT_EQ(QImage::fromData(QByteArray::fromBase64(small.dataUri->mid(small.dataUri->indexOf(',') + 1).toLatin1())).width(), 300);
}

TEST(SettingsValues, DrawerPortAndTaxRateAreReadOrRefused) {
    // Spaces around the number are dropped, but one inside it, as in "91 01", makes it invalid.
    EXPECT_EQ(SettingsValues::parsePort(" 9101 "), 9101);
    EXPECT_EQ(SettingsValues::parsePort("1"), 1);
    EXPECT_EQ(SettingsValues::parsePort("65535"), 65535);
    for (const char* bad : {"", "abc", "0", "-1", "70000", "9.5", "91 01"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SettingsValues::parsePort(bad));
    }
    // A decimal comma is read like a point, and both ends of the range, 0 and 100, are accepted.
    EXPECT_EQ(SettingsValues::parseTaxRate(" 12,5 "), 12.5);
    EXPECT_EQ(SettingsValues::parseTaxRate("0"), 0.0);
    EXPECT_EQ(SettingsValues::parseTaxRate("100"), 100.0);
    for (const char* bad : {"100.01", "-1", "abc", ""}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SettingsValues::parseTaxRate(bad));
    }
}

TEST(SettingsValues, TaxRatesAreCustomByFlagOrSourceAndLabelledWithDefaults) {
    LocaleController::instance().setFromApiCode("en_US", false);
    // Either key is enough. The flag may be the number 1 but not the text "yes", and the source
    // must match in exact case.
    EXPECT_TRUE(SettingsValues::isTaxRateCustom(QJsonObject{{"is_custom", 1}}));
    EXPECT_TRUE(SettingsValues::isTaxRateCustom(QJsonObject{{"source", "enterprise"}}));
    EXPECT_FALSE(SettingsValues::isTaxRateCustom(QJsonObject{{"source", "Enterprise"}}));
    EXPECT_FALSE(SettingsValues::isTaxRateCustom(QJsonObject{{"is_custom", "yes"}}));
    // An empty object falls back to the name TVA, a rate of 0 and the reference wording.
    EXPECT_EQ(SettingsValues::taxRateLabel(QJsonObject{}), "TVA (0 %) · reference");
    EXPECT_EQ(SettingsValues::taxRateLabel(QJsonObject{{"name", "Réduit"}, {"rate", 5.5}, {"is_custom", true}}), "Réduit (5.5 %) · custom");
    LocaleController::instance().setFromApiCode("fr_FR", false);
}

TEST(SettingsValues, SectorLabelsTranslateExactCodesOnly) {
    LocaleController::instance().setFromApiCode("fr_FR", false);
    EXPECT_EQ(SettingsLabels::sector(""), "—");
    EXPECT_EQ(SettingsLabels::sector("retail"), "Commerce détail");
    EXPECT_EQ(SettingsLabels::sector("wholesale"), "Gros / VPC");
    // A code without an exact match comes back untouched, with neither case nor trailing space
    // corrected.
    EXPECT_EQ(SettingsLabels::sector("Retail"), "Retail");
    EXPECT_EQ(SettingsLabels::sector("retail "), "retail ");
    LocaleController::instance().setFromApiCode("tr_TR", false);
    EXPECT_EQ(SettingsLabels::sector("manufacturing"), "İmalat");
    LocaleController::instance().setFromApiCode("fr_FR", false);
}

TEST(SettingsValues, CopyAfterSaveTakesTheFieldsButNotTheLogoData) {
    EnterpriseSettingsData d;
    d.settings = QJsonObject{{"name", "Avant"}, {"logo_url", "old.png"}, {"tax_rates", QJsonArray{}}};
    // Updated fields replace old ones and the rest survive, as tax_rates does. The logo address
    // comes from the third argument, and the uploaded data is left out of the copy.
    const auto c = SettingsValues::copyWithEnterpriseUpdates(d, {{"name", "Après"}, {"logo_base64", "data:..."}}, QString("new.png"));
    EXPECT_EQ(c.settings.value("name").toString(), "Après");
    EXPECT_EQ(c.settings.value("logo_url").toString(), "new.png");
    EXPECT_FALSE(c.settings.contains("logo_base64"));
    EXPECT_TRUE(c.settings.contains("tax_rates"));
}
