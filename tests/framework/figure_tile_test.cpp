// The figure tile's hint line and share bar: shown only when given, the bar
// clamped to 0-1 and drawn in the figure's colour, both kept across updates
// in either shape.
#include "app/kit/figure_tile.h"
#include "app/theme/lucide_icons.h"
#include "ui_kit/kit_test_support.h"

#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace {
class FigureTileTest : public KitTest {};

// A missing widget and one of another type both give null, so callers check the result before
// using it.
KitFigureBar* barOf(QWidget* root, const QString& name) { return dynamic_cast<KitFigureBar*>(root->findChild<QWidget*>(name)); }
} // namespace

TEST_F(FigureTileTest, HintAndShareShowOnlyWhenGivenAndTheShareIsClampedInTheFiguresColour) {
    // Each shape gets its own window and tile and goes through the same steps, so nothing carries
    // over from one to the other.
    for (const bool stacked : {false, true}) {
        SCOPED_TRACE(stacked);
        KitWindow w(400, 300);
        auto* tile = new KitFigureTile({QStringLiteral("metric"), 160, {}, true, stacked}, w.page);
        auto* col = new QVBoxLayout(w.page);
        col->addWidget(tile);
        col->addStretch();
        tile->show(ListKpi{Tr3::untranslated(u"Collected"), QStringLiteral("7.6k"), LucideIcons::coins, CorvantaPalette::emerald500});
        w.settle();
        auto* hint = w.window->findChild<CorvantaText*>(QStringLiteral("metricHint"));
        KitFigureBar* bar = barOf(w.window.get(), QStringLiteral("metricProgress"));
        ASSERT_NE(hint, nullptr);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(w.window->findChild<CorvantaText*>(QStringLiteral("metricLabel"))->text(), "Collected");
        EXPECT_FALSE(hint->isVisible()) << "no hint given: no empty line";
        EXPECT_FALSE(bar->isVisible()) << "no share given: no bar";

        tile->setHint(QStringLiteral("76 % collected"));
        tile->setProgress(0.76);
        w.settle();
        EXPECT_TRUE(hint->isVisible());
        EXPECT_EQ(hint->text(), "76 % collected");
        EXPECT_TRUE(bar->isVisible());
        EXPECT_DOUBLE_EQ(bar->share(), 0.76);
        // setProgress() is given no colour: the bar takes it from the figure shown last, here the
        // emerald one.
        EXPECT_EQ(bar->colour(), QColor::fromRgba(CorvantaPalette::emerald500));
        EXPECT_GT(hint->geometry().top(), w.window->findChild<QWidget*>(QStringLiteral("metricValue"))->geometry().top())
            << "the hint sits under the figure";

        // A new figure in another colour repaints the bar it already has.
        tile->show(ListKpi{Tr3::untranslated(u"Debts"), QStringLiteral("1.2k"), LucideIcons::users, CorvantaPalette::red500});
        // The colour is read with no settle() in between, so show() itself must hand it to the
        // bar.
        EXPECT_EQ(bar->colour(), QColor::fromRgba(CorvantaPalette::red500));
        EXPECT_TRUE(hint->isVisible()) << "an update of the figure keeps its hint";

        struct Case { double given; double shown; };
        // 1.7 is cut to 1 and -0.2 raised to 0. NaN needs a case of its own because every ordering
        // comparison with it is false, so a plain minimum and maximum may let it through; it must
        // come out as 0.
        for (const Case c : {Case{1.7, 1.0}, Case{-0.2, 0.0}, Case{std::numeric_limits<double>::quiet_NaN(), 0.0}, Case{0.0, 0.0}}) {
            tile->setProgress(c.given);
            EXPECT_DOUBLE_EQ(bar->share(), c.shown) << c.given;
        }
        // An empty text and nullopt take back what was given, and both widgets must hide again as
        // they were before the first hint and share.
        tile->setHint({});
        tile->setProgress(std::nullopt);
        w.settle();
        EXPECT_FALSE(hint->isVisible());
        EXPECT_FALSE(bar->isVisible());
        // Each shape saves under its own name, so the second pass does not overwrite the picture
        // of the first.
        saveScreenshot(tile, stacked ? QStringLiteral("figure_tile_stacked") : QStringLiteral("figure_tile_row"));
    }
}
