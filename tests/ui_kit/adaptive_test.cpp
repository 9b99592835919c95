/*
 * Checks the widths, gaps and positions that the adaptive helpers and widgets pick for a given
 * size, and the painting of the sign-in backdrop. Plain functions are called with widths on both
 * sides of a switch point. Widgets get a fixed geometry inside a host, are shown, and are measured
 * only after pending events have run, because their children are placed by then. The backdrop test
 * reads a draw counter just before painting and compares the difference afterwards.
 */
#include "kit_test_support.h"

#include "app/widgets/adaptive/adaptive_auth_background.h"
#include "app/widgets/adaptive/adaptive_page_shell.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/adaptive/adaptive_split_layout.h"

#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

TEST_F(KitTest, DetailPaddingByWidth) {
    struct Case {
        // The side padding is not a plain step function. At 1400 the content box stops at 1280, so
        // each side gets (1400 - 1280) / 2 = 60 plus a 24 px gutter, 84 in all; at 2000 it is 360
        // + 24 = 384. The pair 400 and 401 pins the first switch.
        double width, side;
    } cases[] = {{360, 16}, {400, 16}, {401, 20}, {641, 20.5}, {800, 36}, {1000, 44}, {1400, 84}, {2000, 384}};
    for (const Case& c : cases) {
        const DetailPadding p = detailHorizontalPadding(c.width, 16, 24);
        // Sides can be fractional, as 20.5 at 641 shows, so they are compared with a tolerance,
        // while top and bottom come back exactly as passed.
        EXPECT_NEAR(p.left, c.side, 1e-9) << c.width;
        EXPECT_NEAR(p.right, c.side, 1e-9) << c.width;
        EXPECT_EQ(p.top, 16);
        EXPECT_EQ(p.bottom, 24);
    }
    // The content width stops growing at 1232 (1280 less two 24 px gutters).
    for (double w : {1400.0, 2000.0}) {
        const DetailPadding p = detailHorizontalPadding(w);
        EXPECT_NEAR(w - p.left - p.right, 1232, 1e-9);
    }
    // A width that is zero, infinite or not a number must not leak into the padding: the maximum
    // falls back to 1280 and the inset to 0.
    for (double w : {0.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_EQ(detailEffectiveMaxWidth(w), 1280);
        EXPECT_EQ(detailSideInset(w), 0);
    }
}

TEST_F(KitTest, GridColumnsByWidthClass) {
    // A zero or negative width still gives one column, so a caller never has to lay out in none.
    EXPECT_EQ(adaptiveGridColumns(0, 2, 3), 1);
    EXPECT_EQ(adaptiveGridColumns(-5, 2, 3), 1);
    EXPECT_EQ(adaptiveGridColumns(1000, 2, 3), 3);
    // Neither count passed here is 4, so the widest class brings its own default; the braced list
    // two lines down yields 5 at 2000 instead.
    EXPECT_EQ(adaptiveGridColumns(1500, 2, 3), 4);
    EXPECT_EQ(adaptiveGridColumns(600, 2, 3), 2);
    EXPECT_EQ(adaptiveGridColumns(2000, 2, 3, {2, 3, 5}), 5);
}

TEST_F(KitTest, WrapGridTilesAndNoChildren) {
    // The columns are as many 300 px tiles with 12 px gaps as fit: (700 + 12) / (300 + 12) = 2.28,
    // so 2. The tiles then share what the gap leaves, (700 - 12) / 2 = 344.
    EXPECT_EQ(adaptiveWrapGridMetrics(700, 300, 12, 5).columns, 2);
    EXPECT_DOUBLE_EQ(adaptiveWrapGridMetrics(700, 300, 12, 5).tileWidth, 344);
    // Narrower than one minimum tile: the count stays at 1 and the tile shrinks to the 200 px
    // there are.
    EXPECT_EQ(adaptiveWrapGridMetrics(200, 300, 12, 5).columns, 1);
    EXPECT_DOUBLE_EQ(adaptiveWrapGridMetrics(200, 300, 12, 5).tileWidth, 200);
    EXPECT_EQ(adaptiveWrapGridMetrics(1000, 300, 12, 2).columns, 2); // never more than the children
    EXPECT_EQ(adaptiveWrapGridMetrics(1000, 300, 12, 0).columns, 0); // no children: nothing, no crossed clamp

    // The real widget lays its tiles out at those widths.
    QWidget host;
    QList<QWidget*> tiles;
    for (int i = 0; i < 5; ++i) {
        auto* t = new QWidget;
        t->setMinimumHeight(40);
        tiles << t;
    }
    auto* grid = new AdaptiveWrapGrid(tiles, 300, 12, 10, &host);
    grid->setGeometry(0, 0, 700, 400);
    host.resize(700, 400);
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(tiles[0]->width(), 344);
    // The second tile starts after the first and the 12 px column gap, 344 + 12. The third wraps
    // to a new row, where the separate 10 px row gap applies.
    EXPECT_EQ(tiles[1]->x(), 356);
    EXPECT_EQ(tiles[2]->y(), tiles[0]->height() + 10);
}

TEST_F(KitTest, RowColumnAndButtonBarSwitchAtTheirMinimum) {
    // The minimum is inclusive: at 520 both widgets form a row, one pixel less stacks them.
    for (int width : {519, 520}) {
        QWidget host;
        auto* a = new QWidget;
        a->setMinimumSize(100, 30);
        auto* b = new QWidget;
        b->setMinimumSize(100, 30);
        auto* rc = new AdaptiveRowColumn({a, b}, 520, 8, &host);
        auto* c = new QWidget;
        c->setMinimumHeight(40);
        auto* d = new QWidget;
        d->setMinimumHeight(40);
        auto* bar = new AdaptiveButtonBar({c, d}, 520, 10, &host);
        rc->setGeometry(0, 0, width, 200);
        bar->setGeometry(0, 220, width, 200);
        host.resize(width, 440);
        host.show();
        QApplication::processEvents();
        EXPECT_EQ(rc->isRow(), width == 520);
        EXPECT_EQ(bar->isRow(), width == 520);
        if (width == 520) {
            EXPECT_EQ(a->y(), b->y());
            EXPECT_EQ(c->width(), d->width());
            // Two equal shares of the row without its gap: (520 - 10) / 2 = 255.
            EXPECT_EQ(c->width(), 255);
            EXPECT_EQ(d->x() - c->width(), 10);
        } else {
            EXPECT_EQ(a->width(), width); // stacked, full width
            EXPECT_EQ(b->y(), a->height() + 8);
            EXPECT_EQ(d->y(), c->height() + 10);
        }
    }
}

TEST_F(KitTest, PageShellPaddingAndSplitLayout) {
    {
        AdaptivePageShell shell(new QWidget, AdaptiveMetrics::forSize(1200, 800), false);
        const QRect r = shell.childRectFor(QSize(1200, 800));
        EXPECT_EQ(r.width(), 1128 - 72);
        EXPECT_EQ(r.x(), 36 + 36); // the 1128 px box is centred, the child 36 px inside it
    }
    {
        AdaptivePageShell full(new QWidget, AdaptiveMetrics::forSize(1200, 800), true);
        EXPECT_EQ(full.childRectFor(QSize(1200, 800)), QRect(0, 0, 1200, 800));
        // The full flag is set here too, yet at 400 the child keeps 18 px on each side: 400 - 36 =
        // 364.
        AdaptivePageShell compact(new QWidget, AdaptiveMetrics::forSize(400, 800), true);
        EXPECT_EQ(compact.childRectFor(QSize(400, 800)), QRect(18, 0, 364, 800));
    }
    // The split turns at 960. Side by side the trailing pane is 400 wide after a 32 px gap, which
    // leaves 960 - 400 - 32 = 528 for the leading one; below that they stack 20 px apart.
    for (int w : {959, 960}) {
        QWidget host;
        auto* lead = new QWidget;
        lead->setMinimumHeight(100);
        auto* trail = new QWidget;
        auto* split = new AdaptiveSplitLayout(lead, trail, AdaptiveMetrics::forSize(w, 700), 11, &host);
        split->setGeometry(0, 0, w, 700);
        host.resize(w, 700);
        host.show();
        QApplication::processEvents();
        if (w == 959) {
            EXPECT_FALSE(split->isSideBySide());
            EXPECT_EQ(trail->y() - (lead->y() + lead->height()), 20);
            EXPECT_EQ(trail->width(), 959);
        } else {
            EXPECT_TRUE(split->isSideBySide());
            EXPECT_EQ(trail->width(), 400);
            EXPECT_EQ(trail->x() - lead->width(), 32);
        }
    }
}

TEST_F(KitTest, DetailPageLayoutBuildsOnceAndFollowsTheWidth) {
    int builds = 0;
    QMargins given;
    double givenWidth = 0;
    QWidget host;
    // The builder records what it was given, then puts the padding on a layout inside a scroll
    // area. The page has to reach that inner layout itself on a later resize, since the builder is
    // not run again.
    auto* page = new DetailPageLayout(
        [&](QWidget*, QMargins padding, double contentWidth) -> QWidget* {
            ++builds;
            given = padding;
            givenWidth = contentWidth;
            auto* scroll = new QScrollArea;
            auto* inner = new QWidget;
            inner->setLayout(new QVBoxLayout);
            inner->layout()->setContentsMargins(padding);
            scroll->setWidget(inner);
            return scroll;
        },
        16, 24, &host);
    page->setGeometry(0, 0, 1400, 800);
    host.resize(1400, 800);
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(given, QMargins(84, 16, 84, 24));
    EXPECT_NEAR(givenWidth, 1232, 1e-9);
    page->setGeometry(0, 0, 800, 800);
    QApplication::processEvents();
    EXPECT_EQ(builds, 1); // built once; the padding moves
    // The recorded margins still hold the values for 1400, so the new ones are read from the page
    // and from the built layout.
    EXPECT_EQ(page->currentPadding(), QMargins(36, 16, 36, 24));
    auto* scroll = qobject_cast<QScrollArea*>(page->body());
    EXPECT_EQ(scroll->widget()->layout()->contentsMargins(), QMargins(36, 16, 36, 24));
}

// The sign-in backdrop drawn ahead on a worker thread is the one the widget
// would have drawn itself, and the widget takes it instead of drawing; one of
// another size is left unused.
TEST_F(KitTest, AuthBackdropDrawnAheadIsTheOneDrawnInPlace) {
    // Paints the widget into an image of its own size, with no need to show a window.
    const auto rendered = [](AdaptiveAuthBackground& widget) {
        QImage shown(widget.size(), QImage::Format_ARGB32_Premultiplied);
        widget.render(&shown);
        return shown;
    };
    for (const QSize size : {QSize(1280, 720), QSize(800, 600), QSize(333, 611)}) {
        SCOPED_TRACE(size.width());
        AdaptiveAuthBackground widget(nullptr);
        widget.resize(size);
        QObject owner;
        AdaptiveAuthBackground::prepare(size, widget.devicePixelRatioF(), &owner);
        // The counter is static and goes on across widgets, so only its change during this render
        // says anything.
        const int drawn = AdaptiveAuthBackground::drawnWhilePaintingForTesting();
        const QImage shown = rendered(widget);
        EXPECT_EQ(AdaptiveAuthBackground::drawnWhilePaintingForTesting(), drawn) << "drawn again in place";
        // QImage equality also compares the pixel format, hence the conversion first.
        EXPECT_EQ(shown, AdaptiveAuthBackground::draw(size, widget.devicePixelRatioF()).convertToFormat(shown.format()));
    }
    // Prepared for another size: drawn in place, the same.
    AdaptiveAuthBackground widget(nullptr);
    widget.resize(800, 600);
    QObject owner;
    AdaptiveAuthBackground::prepare(QSize(640, 480), widget.devicePixelRatioF(), &owner);
    const int drawn = AdaptiveAuthBackground::drawnWhilePaintingForTesting();
    const QImage shown = rendered(widget);
    EXPECT_EQ(AdaptiveAuthBackground::drawnWhilePaintingForTesting(), drawn + 1);
    EXPECT_EQ(shown, AdaptiveAuthBackground::draw(QSize(800, 600), widget.devicePixelRatioF()));
}
