// The kit's bar and segment charts: each bar or segment in its own tone, the
// chart's colour past the tones given, and a series' colour tokens as tones.
#include "app/kit/charts.h"
#include "app/theme/corvanta_roles.h"
#include "app/widgets/charts/chart_geometry.h"
#include "ui_kit/kit_test_support.h"

#include <QImage>
#include <QSet>

namespace {
using KitChartsPalette = CorvantaPalette;

// Every opaque colour the widget paints.
QSet<QRgb> kitChartsPaintedColours(QWidget* w) {
    // The fixed format makes each pixel a plain QRgb that compares with the palette values.
    // Blended edge pixels land in the set too, so a colour being present means at least one pixel
    // has it exactly.
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) out.insert(image.pixel(x, y));
    return out;
}

// The tones handed to a chart and the colours expected from it. painted needs three entries, as
// the tests read it at 0, 1 and 2.
struct KitChartsToneCase {
    const char* what;
    QList<QRgb> tones;
    QList<QRgb> painted; // bar by bar
};

// One list serves both the bar and the segment test, which pins them to the same rule: a tone by
// index, then the chart's colour from the first index without one.
const QList<KitChartsToneCase>& kitChartsToneCases() {
    static const QList<KitChartsToneCase> cases{
        {"no tones: the chart's colour", {}, {CorvantaRole::accent, CorvantaRole::accent, CorvantaRole::accent}},
        {"one tone a bar",
         {KitChartsPalette::emerald500, KitChartsPalette::amber500, KitChartsPalette::red500},
         {KitChartsPalette::emerald500, KitChartsPalette::amber500, KitChartsPalette::red500}},
        {"fewer tones than bars", {KitChartsPalette::emerald500}, {KitChartsPalette::emerald500, CorvantaRole::accent, CorvantaRole::accent}},
    };
    return cases;
}
} // namespace

TEST_F(KitTest, BarChartPaintsEachBarInItsToneAndTheRestInTheChartColour) {
    KitWindow w(400, 300);
    const QList<double> values{30, 20, 10};
    auto* chart = new KitBarChart({"ok", "bas", "rupture"}, values, CorvantaRole::accent, 140, Tr3("ReportsScreen", "Aucune donnée"), w.page);
    chart->setGeometry(0, 0, 300, 140);
    chart->show();
    for (const KitChartsToneCase& c : kitChartsToneCases()) {
        SCOPED_TRACE(c.what);
        // The same chart goes through all cases, so each call must replace the earlier tones
        // entirely.
        chart->setTones(c.tones);
        const QImage image = chart->grab().toImage();
        for (int i = 0; i < values.size(); ++i) {
            EXPECT_EQ(chart->barColor(i).rgba(), c.painted[i]) << "bar " << i;
            // barAt() works out a bar's rectangle from the chart's area and all the values, with
            // no need of the widget. The centre is sampled because the edges may be blended with
            // the background.
            const QPointF middle = KitBarChart::barAt(QRectF(chart->rect()), values, i).center();
            EXPECT_EQ(image.pixelColor(middle.toPoint()).rgba(), c.painted[i]) << "bar " << i;
        }
    }
    // New data keeps the tones; the fourth bar has none and takes the chart's colour.
    chart->setTones({KitChartsPalette::sky500});
    // The data grows from three bars to four while only one tone is set, so bars 1 to 3 have none.
    chart->setData({"a", "b", "c", "d"}, {1, 2, 3, 4});
    EXPECT_EQ(chart->barColor(0).rgba(), KitChartsPalette::sky500);
    EXPECT_EQ(chart->barColor(3).rgba(), CorvantaRole::accent);
    const QImage image = chart->grab().toImage();
    EXPECT_EQ(image.pixelColor(KitBarChart::barAt(QRectF(chart->rect()), {1, 2, 3, 4}, 0).center().toPoint()).rgba(), KitChartsPalette::sky500);
}

TEST_F(KitTest, SegmentChartPaintsEachSegmentInItsTone) {
    KitWindow w(400, 300);
    auto* chart = new KitSegmentChart({"Espèces", "Carte", "Virement"}, {1, 7, 2}, {}, CorvantaRole::accent, Tr3("ReportsScreen", "Aucune donnée"), w.page);
    chart->setFixedWidth(300);
    chart->move(0, 0);
    chart->show();
    // The shares are parts of the sum 1 + 7 + 2 = 10.
    EXPECT_EQ(chart->shareTexts(), (QStringList{"10%", "70%", "20%"}));
    for (const KitChartsToneCase& c : kitChartsToneCases()) {
        SCOPED_TRACE(c.what);
        // Unlike the bar chart above, the tones travel with the data in one call.
        chart->setData({"Espèces", "Carte", "Virement"}, {1, 7, 2}, c.tones);
        const QSet<QRgb> painted = kitChartsPaintedColours(chart);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(chart->segmentColor(i).rgba(), c.painted[i]) << "segment " << i;
            // The set shows that a colour was painted, not where. segmentColor() is what ties it
            // to the index.
            EXPECT_TRUE(painted.contains(c.painted[i])) << "segment " << i << " not painted in its tone";
        }
        if (c.tones.isEmpty()) EXPECT_FALSE(painted.contains(KitChartsPalette::emerald500));
    }
    // Without a share the chart shows its empty text, whatever its tones.
    chart->setData({"a"}, {0}, {KitChartsPalette::red500});
    // The only value is 0, so the sum is 0 and there is no share to draw.
    EXPECT_TRUE(chart->isEmptyState());
    EXPECT_FALSE(kitChartsPaintedColours(chart).contains(KitChartsPalette::red500));
}

TEST(KitChartTones, ASeriesColourTokensBecomeTones) {
    struct Case { QString token; QRgb tone; };
    // The parts 10, 20 and 30 are 0A, 14 and 1E in hex, under a full alpha of FF. Text that is no
    // colour and empty text both fall back to the default.
    const QList<Case> cases{
        {"#10B981", KitChartsPalette::emerald500},
        {"rgb(79,70,229)", chartDefaultColor},
        {"rgba(10, 20, 30, 0.5)", 0xFF0A141E}, // the alpha is not the series' to choose
        {"not a colour", chartDefaultColor},
        {"", chartDefaultColor},
    };
    QStringList tokens;
    QList<QRgb> expected;
    for (const Case& c : cases) {
        tokens << c.token;
        expected << c.tone;
    }
    // All tokens go in one call, so an unreadable one must keep its place: dropping it would shift
    // the tones after it onto the wrong series.
    EXPECT_EQ(kitChartTones(tokens), expected);
    EXPECT_TRUE(kitChartTones({}).isEmpty());
}
