// A hub's module tiles (columns and shape by width, a tap opens, texts follow
// the language) and its figure cards (wrapping when the width is short).
#include "app/kit/tile_grid.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive_content_frame.h"
#include "app/widgets/corvanta_box.h"
#include "support/language_texts.h"
#include "ui_kit/kit_test_support.h"

#include <QVBoxLayout>
#include <tuple>

namespace {
// Every tile adds its index to the caller's `opened` list when tapped, so that list has to outlive
// the grid; the tests declare it before the window for this reason.
class TileGridTest : public KitTest {
protected:
    static QList<KitTile> tiles(int count, QList<int>* opened) {
        QList<KitTile> out;
        // The number is the tile's id, and the tests find the widget by the grid's name and that
        // number: tile 1 of "hub" is "hub_1".
        for (int i = 0; i < count; ++i)
            out << KitTile{QString::number(i), LucideIcons::boxes, testTr3(u"Transfers", u"Transferts", u"Transferler"),
                           Tr3::untranslated(u"Inter-boutiques"), CorvantaRole::accent, [opened, i] { *opened << i; }};
        return out;
    }
};
} // namespace

TEST_F(TileGridTest, TilesTakeTheColumnsAndShapeOfTheWidthAndATapOpensItsModule) {
    QList<int> opened;
    KitTileGrid::Shape shape;
    // The two cases fall on either side of 960: 800 gives 2 columns of ratio 0.92, 1200 gives 3 of
    // ratio 1.05.
    shape.columns = [](int width) { return width < 960 ? 2 : 3; };
    shape.widthOverHeight = [](int columns) { return columns == 3 ? 1.05 : 0.92; };
    struct Case { int width; int columns; double shape; };
    for (const Case c : {Case{800, 2, 0.92}, Case{1200, 3, 1.05}}) {
        SCOPED_TRACE(c.width);
        KitWindow w(c.width, 900);
        auto* grid = new KitTileGrid(QStringLiteral("hub"), tiles(5, &opened), shape);
        auto* col = new QVBoxLayout(w.page);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(grid);
        col->addStretch();
        QTRY_COMPARE(grid->columns(), c.columns);
        // The gaps come off before the width is shared out: (800 - 12) / 2 = 394 and (1200 - 24) /
        // 3 = 392. The heights then follow from the ratio, about 428 and 373, and whole pixels are
        // why the checks allow a difference of 1.
        const double tileW = (c.width - 12.0 * (c.columns - 1)) / c.columns;
        auto* first = w.find<CorvantaTapBox>("hub_0");
        auto* next = w.find<CorvantaTapBox>("hub_1");
        ASSERT_TRUE(first && next);
        EXPECT_NEAR(first->width(), tileW, 1);
        EXPECT_NEAR(first->height(), tileW / c.shape, 1) << "the tile keeps its shape";
        EXPECT_EQ(next->x(), first->width() + 12) << "side by side, 12 apart";
        auto* lastRow = w.find<CorvantaTapBox>("hub_4");
        // Integer division gives the row of tile 4: 4 / 2 = 2, the third row, and 4 / 3 = 1, the
        // second.
        EXPECT_EQ(lastRow->y(), (4 / c.columns) * (first->height() + 12));
        // The grid is as tall as its rows.
        QTRY_VERIFY(grid->height() >= lastRow->geometry().bottom());
        // The list is shared by both widths, so it is emptied first; the click and the Return key
        // then add one entry each, both for tile 1.
        opened.clear();
        clickWidget(next);
        next->setFocus(Qt::TabFocusReason);
        QTest::keyClick(next, Qt::Key_Return);
        EXPECT_EQ(opened, (QList<int>{1, 1}));
    }
}

// Tiles of a fixed size for the measured width wrap, as many a line as the grid holds.
TEST_F(TileGridTest, FixedSizeTilesWrapAsManyALineAsTheGridHolds) {
    QList<int> opened;
    KitTileGrid::Shape shape;
    // From 720 up the tile is (560 - 50) / 2 = 255 wide, since the window counts for at most 560.
    // Below that the empty size hands the choice back to the columns and the ratio.
    shape.tileSize = [](int window) { return window >= 720 ? QSize((qMin(window, 560) - 50) / 2, 148) : QSize(); };
    // One column at ratio 3 matches none of the fixed-size results in size, so a grid that wrongly
    // fell back to these two would be noticed.
    shape.columns = [](int) { return 1; };
    shape.widthOverHeight = [](int) { return 3.0; };
    shape.byWindowWidth = true;
    shape.spacing = 10;
    struct Case {
        int window;
        int gridWidth;
        int perLine;
        int tileWidth;
    } cases[] = {{800, 760, 2, 255}, {1280, 1240, 4, 255}, {800, 300, 1, 255}, {720, 530, 2, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gridWidth);
        KitWindow w(c.window, 900);
        auto* grid = new KitTileGrid(QStringLiteral("hub"), tiles(5, &opened), shape);
        auto* col = new QVBoxLayout(w.page);
        // The right margin narrows the grid without narrowing the window, so the tile size (from
        // the window) and the number a line (from the grid) are tested apart.
        col->setContentsMargins(0, 0, c.window - c.gridWidth, 0);
        col->addWidget(grid);
        col->addStretch();
        // The layout settles in the event loop, so this waits for it; the plain checks that follow
        // rely on that.
        QTRY_COMPARE(grid->tile(0)->size(), QSize(c.tileWidth, 148));
        EXPECT_EQ(grid->columns(), c.perLine);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(grid->tile(i)->size(), QSize(c.tileWidth, 148)) << i;
            // The step down is 148 + 10 = 158. With four a line, tile 4 starts the second line at
            // (0, 158).
            EXPECT_EQ(grid->tile(i)->pos(), QPoint((i % c.perLine) * (c.tileWidth + 10), (i / c.perLine) * 158)) << i;
        }
        // Lines are rounded up and the last has no gap under it: two a line gives (5 + 1) / 2 = 3
        // lines and 3 * 158 - 10 = 464 pixels.
        QTRY_COMPARE(grid->height(), ((5 + c.perLine - 1) / c.perLine) * 158 - 10);
    }
    // A narrower window has no fixed size: the columns and shape decide.
    KitWindow w(600, 900);
    auto* grid = new KitTileGrid(QStringLiteral("hub"), tiles(2, &opened), shape);
    auto* col = new QVBoxLayout(w.page);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(grid);
    col->addStretch();
    // 600 is under the 720 limit, so one column takes the full width and ratio 3 makes it 600 / 3
    // = 200 high.
    QTRY_COMPARE(grid->tile(0)->width(), 600);
    EXPECT_EQ(grid->tile(0)->height(), 200);
}

// A page in the shell's content frame is offered the frame's width, before its padding.
TEST_F(TileGridTest, APageInTheContentFrameIsOfferedTheFramesWidth) {
    KitWindow w(1000, 700);
    auto* page = new QWidget;
    auto* frame = new AdaptiveContentFrame(page);
    auto* col = new QVBoxLayout(w.page);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(frame);
    // Waits until the padding has made the page narrower than its frame; were the two equal, the
    // next check could not tell which width was returned.
    QTRY_VERIFY(page->width() > 0 && page->width() < frame->width());
    EXPECT_EQ(KitTileGrid::offeredWidthOf(page), frame->width());
    auto* alone = new QWidget(w.page);
    alone->resize(640, 100);
    // With no content frame around it a widget is offered its own width, and no widget at all
    // gives 0.
    EXPECT_EQ(KitTileGrid::offeredWidthOf(alone), 640);
    EXPECT_EQ(KitTileGrid::offeredWidthOf(nullptr), 0);
}

TEST_F(TileGridTest, ByTheWindowsWidthTextsFollowTheLanguageAndFiguresWrap) {
    QList<int> opened;
    KitWindow w(1280, 900);
    KitTileGrid::Shape shape;
    shape.columns = [](int width) { return width >= 1200 ? 4 : 2; };
    shape.widthOverHeight = [](int) { return 1.0; };
    shape.byWindowWidth = true;
    auto* grid = new KitTileGrid(QStringLiteral("hub"), tiles(2, &opened), shape);
    auto* figures = new KitFigureGrid({{testTr3(u"Modules", u"Modules", u"Modüller"), QStringLiteral("8"), CorvantaPalette::teal700},
                                       {testTr3(u"Flow", u"Flux", u"Akış"), QStringLiteral("Stock"), CorvantaRole::accent}},
                                      200);
    auto* narrow = new QWidget; // a grid half the window wide still counts the window
    auto* narrowCol = new QVBoxLayout(narrow);
    // The margin leaves the grid about 640 of the 1280 pixels. Counted by its own width it would
    // have 2 columns, so the 4 awaited below can only come from the window.
    narrowCol->setContentsMargins(0, 0, 640, 0);
    narrowCol->addWidget(grid);
    auto* col = new QVBoxLayout(w.page);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(figures);
    col->addWidget(narrow);
    col->addStretch();
    QTRY_COMPARE(grid->columns(), 4);

    // This pointer is kept through both language changes, so the label has to change its text in
    // place; a grid that rebuilt its tiles would leave it dangling.
    auto* open = grid->tile(0)->findChild<CorvantaText*>("kitTileOpen");
    ASSERT_NE(open, nullptr);
    for (const auto& [lang, text, title] : {std::tuple{"en_US", "Open", "Transfers"}, std::tuple{"fr_FR", "Ouvrir", "Transferts"}}) {
        LocaleController::instance().setFromApiCode(QString::fromLatin1(lang), false);
        QTRY_COMPARE(open->text(), QString::fromUtf8(text));
        QStringList shown;
        // The title is looked for among all the tile's texts, so the check does not depend on its
        // object name or position.
        for (auto* t : grid->tile(0)->findChildren<CorvantaText*>()) shown << t->text();
        EXPECT_TRUE(shown.contains(QString::fromUtf8(title))) << lang;
    }
    QStringList labels, values;
    for (auto* card : figures->findChildren<CorvantaBox*>("miniStat")) {
        auto* value = card->findChild<CorvantaText*>("miniStatValue");
        ASSERT_NE(value, nullptr);
        values << value->text();
        // Whatever text is not the value counts as the label, so a third text on the card would
        // show up in the list compared below.
        for (auto* t : card->findChildren<CorvantaText*>())
            if (t != value) labels << t->text();
    }
    EXPECT_EQ(values, (QStringList{"8", "Stock"}));
    // The language loop ended in French, hence "Flux" and not "Flow"; changing the order of its
    // cases changes what is expected here.
    EXPECT_EQ(labels, (QStringList{"Modules", "Flux"}));
    EXPECT_EQ(figures->findChildren<CorvantaText*>("miniStatValue").first()->color(), CorvantaPalette::color(CorvantaPalette::teal700));
    const auto cards = figures->findChildren<CorvantaBox*>("miniStat");
    // At the full width both cards share a line. This is checked before the window narrows, so
    // that the wrap below is seen to come from the resize.
    QTRY_COMPARE(cards.at(0)->y(), cards.at(1)->y());
    w.window->resize(300, 900);
    w.page->resize(300, 900);
    // Two 200 px cards do not fit side by side in 300 px; the window narrowed, so did the tiles' columns.
    QTRY_VERIFY(cards.at(1)->y() > cards.at(0)->y());
    // 300 is under the 1200 limit of the columns rule, which gives 2.
    QTRY_COMPARE(grid->columns(), 2);
}
