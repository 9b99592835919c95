/*
 * Calls the console's formatting, dashboard, chart, navigation and status helpers directly and
 * compares the text, numbers, tones and colours they return. Inputs are small JSON objects or
 * plain values built in place, with no backend behind them. Many cases sit on either side of a
 * limit or leave a field out, so the tables also record rounding and default values. The tests
 * share the interface language held by LocaleController: those that change it set it back to
 * French before they end, since later expectations are in French.
 */
#include "core/locale/locale_controller.h"
#include "superadmin/registry/platform_sections.h"
#include "app/theme/corvanta_roles.h"
#include "superadmin/navigation/platform_shell.h"
#include "superadmin/pages/platform_dashboard_screen.h"
#include "superadmin/services/platform_dashboard_api.h"
#include "superadmin/widgets/platform_charts.h"
#include "superadmin/widgets/platform_status.h"

#include <QJsonArray>
#include <tuple>
#include <gtest/gtest.h>

namespace {

// The unit changes at 1024 and at 1048576, and the choice is made before rounding: 1048575 / 1024
// is 1023.999, so it shows as "1024,0 Ko" and not as "1,00 Mo". Ko takes one decimal and Mo two. A
// whole number sent as text is read, while a fractional number or a missing value counts as 0 and
// a negative one stays in plain bytes.
TEST(PlatformPresentation, ByteSizes) {
    const QList<std::pair<QJsonValue, QString>> cases{
        {1023, "1023 o"},      {1024, "1,0 Ko"},     {1048575, "1024,0 Ko"}, {1048576, "1,00 Mo"},
        {QString("2048"), "2,0 Ko"}, {1234.5, "0 o"}, {QJsonValue(), "0 o"},   {-5, "-5 o"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(platformFmtBytes(in), out) << out.toStdString();
    // The units stay the console's French; the decimal mark is the interface language's.
    for (const auto& [lang, kilo, mega] : {std::tuple{"en_US", "1.5 Ko", "1.00 Mo"}, std::tuple{"tr_TR", "1,5 Ko", "1,00 Mo"}}) {
        // The language is switched before each group of calls because the decimal mark is looked
        // up when formatting: 1536 / 1024 gives "1.5 Ko" in English and "1,5 Ko" in Turkish.
        LocaleController::instance().setFromApiCode(QString::fromLatin1(lang), false);
        EXPECT_EQ(platformFmtBytes(1536), kilo) << lang;
        EXPECT_EQ(platformFmtBytes(1048576), mega) << lang;
        EXPECT_EQ(platformFmtBytes(500), "500 o") << lang;
    }
    // Puts French back for the tests that follow. The failed checks above do not leave the test,
    // so this line is still reached after a mismatch.
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
}

// A score of zero or below, an empty text or false shows a dash, as if there were no score. Others
// are rounded to one decimal, which is dropped for a whole number: 72.0 gives "72" and 72.44 gives
// "72,4". Text with a decimal comma is read too, so "72,46" gives "72,5".
TEST(PlatformPresentation, AverageHealthScore) {
    const QList<std::pair<QJsonValue, QString>> cases{
        {0, "—"},     {QString("0"), "—"}, {QString(""), "—"},      {false, "—"},  {-3, "—"},
        {80, "80"},   {72.0, "72"},        {QString("72,46"), "72,5"}, {72.44, "72,4"}};
    for (const auto& [in, out] : cases) {
        PlatformDashboardData d;
        d.kpis.insert("health_avg_score", in);
        EXPECT_EQ(d.kpiHealthScore(), out) << out.toStdString();
    }
    // With no health_avg_score key at all the result is the same dash.
    EXPECT_EQ(PlatformDashboardData{}.kpiHealthScore(), "—");
}

// Bad single values are replaced by defaults, but a wrong container is refused: the last check
// passes an array where the kpis object belongs and expects an exception.
TEST(PlatformPresentation, DashboardAccessorsReadTolerantly) {
    const auto d = PlatformDashboardData::fromJson(QJsonObject{
        {"kpis", QJsonObject{{"a", 12.9}, {"b", "7"}, {"blank", "  "}, {"padded", " 12 € "}, {"zero", 0}}},
        {"charts", QJsonObject{{"c", QJsonObject{{"values", QJsonArray{"3", 2, "x", QJsonValue(), "1,5"}},
                                                 {"labels", QJsonArray{"a", "b", "c"}}}}}},
        {"currency_symbol", ""}});
    // Counts are cut, not rounded, so 12.9 gives "12".
    EXPECT_EQ(d.kpiCount("a"), "12");
    EXPECT_EQ(d.kpiCount("b"), "7");
    EXPECT_EQ(d.kpiCount("missing"), "0");
    // Blank text counts as missing and takes the fallback, but text with content keeps its outer
    // spaces, as the padded value shows.
    EXPECT_EQ(d.kpiLabel("blank", "fb"), "fb");
    EXPECT_EQ(d.kpiLabel("padded"), " 12 € ");
    EXPECT_EQ(d.kpiLabel("zero"), "0");
    // Entries that cannot be read become 0 instead of being dropped, so all five stay and each
    // keeps its position. "1,5" is one of them: chart values do not accept the decimal comma that
    // the health score does.
    EXPECT_EQ(d.chartValues("c"), (QList<double>{3, 2, 0, 0, 0}));
    EXPECT_EQ(d.chartLabels("c").size(), 3);
    EXPECT_TRUE(d.chartColors("none").isEmpty());
    // An empty symbol sent by the backend is kept. The euro sign is used only when the key is
    // absent.
    EXPECT_EQ(d.currencySymbol, "");
    EXPECT_EQ(PlatformDashboardData::fromJson({}).currencySymbol, "€");
    EXPECT_THROW(PlatformDashboardData::fromJson(QJsonObject{{"kpis", QJsonArray{1}}}), std::exception);
}

TEST(PlatformPresentation, RevenueBadgeAndShortDates) {
    const QChar nb(0x00A0);
    // One decimal at most, and none when it would be zero: 12345 / 1000 gives "12,3" with k, while
    // 2000000000 gives "2" with Md. The space before the unit is a no-break space, so a plain
    // space in an expected value would fail.
    const QList<std::pair<double, QString>> compact{{980, "980"},
                                                    {12345, QString("12,3") + nb + "k"},
                                                    {1500000, QString("1,5") + nb + "M"},
                                                    {2000000000, QString("2") + nb + "Md"}};
    for (const auto& [v, t] : compact) EXPECT_EQ(platformCompactFrench(v), t);
    // Builds a dashboard with nothing but the revenue total, so the badge depends on that value
    // alone.
    auto badge = [](const QJsonValue& total) {
        PlatformDashboardData d;
        d.charts.insert("revenue", QJsonObject{{"total", total}});
        return platformRevenueBadge(d);
    };
    EXPECT_EQ(badge(12345), QString("12,3") + nb + "k €");
    EXPECT_EQ(badge(1500000), QString("1,5") + nb + "M €");
    // Zero and negative totals give no badge at all, not a badge reading "0 €".
    EXPECT_FALSE(badge(0));
    EXPECT_FALSE(badge(-4));
    // The limit is inclusive: 519 stacks the donuts and 520 puts them side by side.
    EXPECT_FALSE(platformDonutsSideBySide(519));
    EXPECT_TRUE(platformDonutsSideBySide(520));
}

TEST(PlatformPresentation, DonutArcsAndLegendShares) {
    // The total is 4, so the value 3 sweeps 3 / 4 of 360, or 270 degrees, and the value 1 starts
    // there. The zero gives no arc, which leaves two arcs for three values.
    const auto arcs = platformDonutArcs({3, 0, 1}, {"#ff0000", "#00ff00"});
    ASSERT_EQ(arcs.size(), 2);
    EXPECT_DOUBLE_EQ(arcs[0].sweepDegrees, 270);
    EXPECT_EQ(arcs[0].color, QColor("#ff0000"));
    EXPECT_DOUBLE_EQ(arcs[1].startDegrees, 270);
    // Colours go by the position of the value, not of the arc. This second arc is the third value,
    // and only two colours were given.
    EXPECT_EQ(arcs[1].color, QColor(108, 92, 231)); // the default token: fewer colours than values
    auto shares = [](const QList<double>& v) {
        QStringList out;
        for (const auto& e : platformLegendEntries({"a", "b", "c"}, v, {})) out << e.text;
        return out;
    };
    // Unlike the arcs, the legend keeps the zero entry, so the two lists can differ in length.
    EXPECT_EQ(shares({3, 0, 1}), (QStringList{"a (75%)", "b (0%)", "c (25%)"}));
    // Each share is rounded by itself and the sum is not corrected: three thirds add up to 99, and
    // in the next case 12.5 and 87.5 both round up, to 13 and 88, which makes 101. That case also
    // has three labels for two values, and the spare label is left out.
    EXPECT_EQ(shares({1, 1, 1}), (QStringList{"a (33%)", "b (33%)", "c (33%)"}));
    EXPECT_EQ(shares({1, 7}), (QStringList{"a (13%)", "b (88%)"}));
    // A total of zero gives no entries, so no share is ever worked out by dividing by it.
    EXPECT_TRUE(shares({0, 0}).isEmpty());
    EXPECT_TRUE(platformDonutArcs({}, {}).isEmpty());
    EXPECT_DOUBLE_EQ(platformDonutRadius(160), 65);
    EXPECT_EQ(platformChartColorFromToken("rgb(1, 2, 3)"), QColor(1, 2, 3));
}

TEST(PlatformPresentation, BellAndShellMeasures) {
    // Zero gives empty text, not "0". From 100 on the number is replaced by "99+", which keeps the
    // badge to three characters.
    EXPECT_EQ(platformBadgeText(0), "");
    EXPECT_EQ(platformBadgeText(99), "99");
    EXPECT_EQ(platformBadgeText(100), "99+");
    // The width does not simply grow with its argument: 390 gives 320, while the much larger 1280
    // gives 300. At 330 the drawer gets 283, short of the full width.
    EXPECT_EQ(platformDrawerWidth(390), 320);
    EXPECT_EQ(platformDrawerWidth(1280), 300);
    EXPECT_EQ(platformDrawerWidth(330), 283);
    EXPECT_EQ(platformSearchMargin(390), 16);
    EXPECT_EQ(platformSearchMargin(1280), 20);
}

TEST(PlatformPresentation, SectionsTables) {
    // These counts are fixed by hand, so adding or removing a navigation entry means changing them
    // here. The loop adds two rules: profile is not among the entries, and exactly one entry
    // stands outside a group.
    EXPECT_EQ(platformNavItems().size(), 20);
    int ungrouped = 0;
    for (const auto& item : platformNavItems()) {
        EXPECT_NE(item.section, PlatformSection::profile);
        if (!item.group) ++ungrouped;
    }
    EXPECT_EQ(ungrouped, 1);
    EXPECT_TRUE(platformSectionMeta(PlatformSection::help).tables.isEmpty());
    for (auto s : {PlatformSection::dashboard, PlatformSection::enterprises, PlatformSection::impersonation,
                   PlatformSection::currenciesCountries})
        EXPECT_EQ(platformSectionMeta(s).tables.size(), 4);
    // A section without a place in the bottom bar gives no value, which must not be confused with
    // index 0.
    EXPECT_FALSE(platformBottomIndex(PlatformSection::platformInvoices));
    EXPECT_EQ(platformBottomIndex(PlatformSection::platformPayments), 2);
    // Two sections share an icon, so an icon cannot be used to tell sections apart.
    EXPECT_EQ(platformSectionIcon(PlatformSection::adminAlerts), platformSectionIcon(PlatformSection::pushMarketing));
}

// The label comes from the backend if it sent one, then from the known word for the key, and last
// from the key itself: the unknown type "brand_new" is shown as it stands, with the accent tone.
// The tone follows the key, not the label. A missing key takes a default that depends on the chip:
// medium for a severity, inactive for an announcement, sent for a campaign.
TEST(PlatformPresentation, ChipsTakeTheLabelAndTheKeysTone) {
    struct Case {
        PlatformChipLook look;
        QString label;
        Tone tone;
    };
    // The chips are built here, before any language change, so their labels are already fixed when
    // the loop compares them. The language checks further down therefore call the helpers again.
    // Among the log rows, a failed security entry reads as a failure, while is_security sent as
    // the number 1 is not taken as true and gives the plain activity chip.
    const QList<Case> cases{
        {platformStatusChip({}), "", Tone::neutral},
        {platformStatusChip({{"subscription_status", "trial"}, {"subscription_status_label", "Essai"}}), "Essai", Tone::info},
        {platformSeverityChip({}), "Moyenne", Tone::warning},
        {platformSeverityChip({{"severity", "high"}}), "Élevée", Tone::caution},
        {platformSeverityChip({{"severity", "low"}, {"severity_label", "Basse"}}), "Basse", Tone::neutral},
        {platformAlertTypeChip({{"type", "inactive"}}), "Inactif", Tone::neutral},
        {platformAlertTypeChip({{"type", "payment_failed"}}), "Paiement", Tone::danger},
        {platformRiskChip({{"risk_level", "critical"}, {"risk_label", "Critique"}}), "Critique", Tone::danger},
        {platformAlertTypeChip({{"type", "brand_new"}}), "brand_new", Tone::accent},
        {platformAnnouncementStatusChip({}), "inactive", Tone::neutral},
        {platformAnnouncementStatusChip({{"status_key", "live"}}), "live", Tone::success},
        {platformEmailCampaignStatusChip({}), "sent", Tone::success},
        {platformLogStatusChip({{"is_security", true}, {"is_failed", true}}), "Échec", Tone::danger},
        {platformLogStatusChip({{"is_security", 1}}), "Activité", Tone::accent},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.look.label, c.label);
        EXPECT_EQ(c.look.tone, c.tone) << c.label.toStdString();
    }
    // Without the backend's label, a severity or a type reads as the console's French word in every language.
    for (const char* lang : {"en_US", "tr_TR"}) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(lang), false);
        EXPECT_EQ(platformSeverityChip({}).label, "Moyenne") << lang;
        EXPECT_EQ(platformAlertTypeChip({{"type", "inactive"}}).label, "Inactif") << lang;
        EXPECT_EQ(platformLogStatusChip({{"is_security", true}, {"is_failed", true}}).label, QString::fromUtf8("Échec")) << lang;
        EXPECT_EQ(platformLogStatusChip({}).label, QString::fromUtf8("Activité")) << lang;
    }
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
    // Failure outranks the log type, so a failed security entry is red in tone and not amber.
    EXPECT_EQ(platformLogTypeTone("security", true), Tone::danger);
    EXPECT_EQ(platformPaymentStatusColor("failed"), CorvantaRole::statusDangerFg) << "billing tints read the same tone";
    // The method is free text, not a fixed key: upper case and extra words still find an icon, and
    // an absent method has an icon of its own.
    EXPECT_EQ(platformPaymentMethodIcon(QString("VIREMENT SEPA")), char32_t(0xE23A));
    EXPECT_EQ(platformPaymentMethodIcon(QString("singpay card")), char32_t(0xE163));
    EXPECT_EQ(platformPaymentMethodIcon(std::nullopt), char32_t(0xE204));
    // Two names lead to the same icon, and an unknown name falls back to a default one.
    EXPECT_EQ(platformEmailTemplateIcon("refresh"), platformEmailTemplateIcon("refresh-cw"));
    EXPECT_EQ(platformEmailTemplateIcon("nope"), char32_t(0xE10F));
    // The tone is chosen from the exact score and the label from the rounded one. So 29.6 reads
    // "30" but stays in the danger band, while a true 30 is already caution.
    const auto g = platformHealthGaugeLook(29.6, false, 72);
    EXPECT_EQ(g.tone, Tone::danger);
    EXPECT_EQ(g.label, "30");
    EXPECT_EQ(g.stroke, 6);
    // Each lower limit belongs to its own band: 30 starts caution, 50 warning and 70 success.
    EXPECT_EQ(platformHealthGaugeLook(30).tone, Tone::caution);
    EXPECT_EQ(platformHealthGaugeLook(50).tone, Tone::warning);
    EXPECT_EQ(platformHealthGaugeLook(70).tone, Tone::success);
    EXPECT_EQ(platformHealthGaugeLook(std::nullopt, true).label, "NC");
    // The initial is put in upper case with its accent kept, and an empty name gives a question
    // mark instead of an empty avatar.
    EXPECT_EQ(PlatformEnterpriseAvatar::initialOf({{"name", "épicerie"}}), "É");
    EXPECT_EQ(PlatformEnterpriseAvatar::initialOf({{"name", ""}}), "?");
}

// Each status word in its own colour, an unlisted one in the table's last.
TEST(PlatformPresentation, EveryStatusWordHasItsColour) {
    // The leading FF of each value is the alpha byte of a QRgb, so the colours are fully opaque.
    constexpr QRgb green = 0xFF059669, blue = 0xFF2563EB, amber = 0xFFD97706, orange = 0xFFEA580C, red = 0xFFDC2626, slate = 0xFF64748B,
                   lightSlate = 0xFF94A3B8, violet = 0xFF7C3AED, darkAmber = 0xFFB45309, pink = 0xFFDB2777, indigo = 0xFF4F46E5,
                   softIndigo = 0xFF6366F1;
    using Colour = QRgb (*)(const QString&);
    // Each table holds a name for the failure message, the function under test and its status
    // words. Words such as "x", "other" or the empty text are there to reach the fallback, which
    // is not the same everywhere: an unknown alert type is indigo, while an unknown risk is slate.
    const QList<std::tuple<const char*, Colour, QList<std::pair<const char*, QRgb>>>> tables{
        {"enterprise", platformStatusColor, {{"active", green}, {"trial", blue}, {"suspended", amber}, {"expired", red}, {"cancelled", slate}, {"", slate}}},
        {"risk", platformRiskColor, {{"critical", red}, {"high", orange}, {"medium", amber}, {"good", green}, {"churned", slate}, {"x", slate}}},
        {"severity", platformSeverityColor, {{"critical", red}, {"high", orange}, {"medium", amber}, {"low", slate}, {"x", slate}}},
        {"alert type", platformAlertTypeColor, {{"churn_risk", violet}, {"quota_exceeded", blue}, {"payment_failed", red}, {"inactive", slate},
                                                {"dispute_escalated", darkAmber}, {"health_score_low", pink}, {"other", indigo}}},
        {"subscription", platformSubscriptionStatusColor, {{"active", green}, {"trialing", blue}, {"past_due", red}, {"cancelled", slate}}},
        {"announcement", platformAnnouncementStatusColor, {{"live", green}, {"scheduled", blue}, {"expired", slate}, {"inactive", lightSlate}, {"x", slate}}},
        {"invoice", platformInvoiceStatusColor, {{"paid", green}, {"sent", blue}, {"overdue", red}, {"draft", slate}, {"cancelled", lightSlate}, {"x", slate}}},
        {"payment", platformPaymentStatusColor, {{"completed", green}, {"pending", amber}, {"failed", red}, {"refunded", slate}}},
        {"promo", platformPromoStatusColor, {{"active", green}, {"scheduled", blue}, {"expired", red}, {"exhausted", amber}, {"inactive", slate}}},
        {"campaign", platformEmailCampaignStatusColor, {{"sent", green}, {"partial", amber}, {"failed", red}, {"sending", blue}, {"draft", slate}}},
        {"impersonation", platformImpersonationStatusColor, {{"active", green}, {"ended", slate}}}};
    // Colours are compared by name, as #rrggbb text, which makes a mismatch readable but leaves
    // the alpha byte out of the comparison.
    for (const auto& [name, colour, rows] : tables)
        for (const auto& [status, expected] : rows)
            EXPECT_EQ(QColor::fromRgba(colour(QString::fromLatin1(status))).name(), QColor::fromRgba(expected).name()) << name << " " << status;
    // A chip carries its status's colour; a missing status takes its default's.
    EXPECT_EQ(platformAnnouncementStatusChip({}).colour, lightSlate);
    // A campaign without a status counts as sent, hence green, and a severity left out counts as
    // medium, hence amber.
    EXPECT_EQ(platformEmailCampaignStatusChip({}).colour, green);
    EXPECT_EQ(platformSeverityChip({}).colour, amber);
    EXPECT_EQ(platformAlertTypeChip({{"type", "health_score_low"}}).colour, pink);
    EXPECT_EQ(platformBillingCycleChip({{"billing_cycle", "monthly"}}).colour, slate);
    // The number 1 is not read as true, so this entry takes the activity colours and not those of
    // a security entry.
    const PlatformChipLook activity = platformLogStatusChip({{"is_security", 1}});
    EXPECT_EQ(activity.colour, softIndigo);
    EXPECT_EQ(activity.fill, QRgb(0xFFEEF2FF));
    // For a security entry the second argument decides: red when it failed, amber when it did not.
    EXPECT_EQ(platformLogTypeColor("security", true), red);
    EXPECT_EQ(platformLogTypeColor("security", false), amber);
    EXPECT_EQ(platformLogTypeColor("activity", false), softIndigo);
    // The gauge in the same colours, light slate without a score.
    EXPECT_EQ(platformHealthGaugeLook(29.6).colour, red);
    // The colours change at the same limits as the tones, 30 and 50 included. A score above the
    // top of the scale, such as 120, still takes the highest band's green.
    EXPECT_EQ(platformHealthGaugeLook(30).colour, orange);
    EXPECT_EQ(platformHealthGaugeLook(50).colour, amber);
    EXPECT_EQ(platformHealthGaugeLook(120).colour, green);
    EXPECT_EQ(platformHealthGaugeLook(std::nullopt, true).colour, lightSlate);
    // A card's pill is the chip in the same colour.
    EXPECT_EQ(platformPromoStatusChip({{"status_key", "exhausted"}}).pill().accent, amber);
}

// A code the backend sends without a word of its own reads as the console's
// French word, in every interface language; a label the backend sent wins.
TEST(PlatformPresentation, SectorsAndNotificationTypesReadAsFrenchWords) {
    // The table is held by reference, so it must outlive the list of cases. An empty labelKey
    // means that this kind of item has no label field to look up.
    struct Case {
        const StatusTable& table;
        QJsonObject item;
        const char* key;
        const char* labelKey;
        const char* shown;
    };
    // A label that only repeats the code does not count as a label: hardware sent with the label
    // "hardware" still reads "Quincaillerie". A real label is used as sent, and a code the table
    // does not know, such as space_travel, is shown unchanged.
    const QList<Case> cases{
        {PlatformStatus::sector(), {{"sector", "hardware"}, {"sector_label", "hardware"}}, "sector", "sector_label", "Quincaillerie"},
        {PlatformStatus::sector(), {{"sector", "bakery"}}, "sector", "sector_label", "Boulangerie"},
        {PlatformStatus::sector(), {{"sector", "fashion"}}, "sector", "sector_label", "Mode & habillement"},
        {PlatformStatus::sector(), {{"sector", "retail"}, {"sector_label", "Commerce de détail"}}, "sector", "sector_label", "Commerce de détail"},
        {PlatformStatus::sector(), {{"sector", "space_travel"}}, "sector", "sector_label", "space_travel"},
        {PlatformStatus::notificationType(), {{"notification_type", "promo"}}, "notification_type", "", "Promotion"},
        {PlatformStatus::notificationType(), {{"notification_type", "update"}}, "notification_type", "", "Mise à jour"},
        {PlatformStatus::notificationType(), {{"notification_type", "info"}}, "notification_type", "", "Information"},
        {PlatformStatus::notificationType(), {{"notification_type", "marketing"}}, "notification_type", "", "Marketing"},
    };
    for (const char* lang : {"fr_FR", "en_US", "tr_TR"}) {
        // The language is set before the labels are worked out, and they are worked out anew on
        // each pass. The same expected words in all three languages show that these labels do not
        // follow the interface language.
        LocaleController::instance().setFromApiCode(QString::fromLatin1(lang), false);
        for (const Case& c : cases)
            EXPECT_EQ(platformCodeLabel(c.table, c.item, QString::fromLatin1(c.key), QString::fromLatin1(c.labelKey)), QString::fromUtf8(c.shown))
                << lang << " " << c.item.value(QLatin1String(c.key)).toString().toStdString();
    }
    // The last pass leaves Turkish active, so French is restored for whatever test runs next.
    LocaleController::instance().setFromApiCode(QStringLiteral("fr_FR"), false);
}

} // namespace
