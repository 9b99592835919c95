// Style sheets written with named colours, and the trend bars drawn from the
// theme: what a screen writes instead of a literal must give the same look.
#include "app/kit/trend_bars.h"
#include "app/theme/corvanta_roles.h"

#include <QApplication>
#include <QImage>
#include <gtest/gtest.h>

TEST(StyleTokens, SheetNamesBecomeTheirColours) {
    struct Case {
        const char* in;
        const char* out;
    };
    for (const Case& c : {
             Case{"color:@slate500;", "color:#64748b;"},
             Case{"background:@white/0.18;border:1px solid @slate200", "background:rgba(255,255,255,0.18);border:1px solid #e2e8f0"},
             Case{"stop:0 @indigo600,stop:1 @violet600", "stop:0 #4f46e5,stop:1 #7c3aed"},
             Case{"#card{background:@whiteA90}", "#card{background:#e6ffffff}"},
             Case{"font-size:@font.label;padding:@space.sm @space.md;", "font-size:13px;padding:8px 12px;"},
             Case{"font-size:@font.nosuch;", "font-size:@font.nosuch;"},
             // Role names and type styles, with an opacity too, in the same pass.
             Case{"color:@textMuted;font-size:@caption", "color:#64748b;font-size:12px"},
             Case{"background:@accent/0.1;border:1px solid @borderSubtle;color:@slate900", "background:rgba(79,70,229,0.1);border:1px solid #e2e8f0;color:#0f172a"},
             // Unknown names and object names stay as written.
             Case{"#reportsHero{color:@nosuch}", "#reportsHero{color:@nosuch}"},
             Case{"padding:4px 10px;", "padding:4px 10px;"},
         })
        EXPECT_EQ(CorvantaStyle::themed(QString::fromUtf8(c.in)).toStdString(), c.out) << c.in;
}

TEST(StyleTokens, TrendBarsStandOutOnlyForTheHighlightedBar) {
    EXPECT_EQ(KitTrendBars::barHeight(1000, 1000), 60);
    EXPECT_EQ(KitTrendBars::barHeight(10, 1000), 4);   // a quiet day still shows
    EXPECT_EQ(KitTrendBars::barHeight(500, 0), 60);    // no scale: the value against 1
    EXPECT_EQ(KitTrendBars::barHeight(250, 1000), 15);

    KitTrendBars bars({QStringLiteral("a"), QStringLiteral("b")}, {100, 100}, 1, [](double v) { return QString::number(v); });
    bars.resize(200, bars.height());
    QImage image(bars.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    bars.render(&image, QPoint(), QRegion(), QWidget::DrawChildren); // no window background under the bars
    // Both bars are full height; the middle of each tells the faint tint from the gradient.
    const int y = bars.height() - 14 - 4 - 30;
    const QColor faint = image.pixelColor(50, y);
    const QColor strong = image.pixelColor(150, y);
    EXPECT_LT(faint.alpha(), 160);
    EXPECT_EQ(strong.alpha(), 255);
}
