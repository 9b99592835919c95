// The tab bar's pills look and the shape of a grid's cards.
#include "app/kit/card_delegate.h"
#include "app/kit/grid_shape.h"
#include "app/kit/tab_bar.h"
#include "ui_kit/kit_test_support.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QStandardItemModel>
#include <memory>

namespace {
// Covers two separate matters: the tab bar's pills look, with its sliding highlight, and the
// height a grid gives its cards. The pills tests share the bar built below and wait for its layout
// before reading geometry; the grid test drives a list view through columns and shapes and
// compares size hints with the plain row height. Animations are a global switch, so the sliding
// test turns them on for itself and off again at its end.
class TabPillsGridAspectTest : public KitTest {
protected:
    // A shown bar of two pills, "list" and "charts", 600 wide.
    static std::unique_ptr<KitTabBar> pillsBar(const char16_t* charts) {
        // The bar has no parent, so the returned pointer is its only owner and must outlive the
        // pills that a test looks up in it.
        auto bar = std::make_unique<KitTabBar>(QStringLiteral("page"),
                                               QList<KitTab>{KitTab{QStringLiteral("list"), Tr3::untranslated(u"Liste"), 0},
                                                             KitTab{QStringLiteral("charts"), Tr3::untranslated(charts), 0}});
        bar->setLook(KitTabBar::Look::pills);
        bar->resize(600, 60);
        bar->show();
        return bar;
    }
};
} // namespace

TEST_F(TabPillsGridAspectTest, PillsShareTheBarEquallyAndChooseByClickOrArrows) {
    auto shown = pillsBar(u"Analyses & chiffres");
    KitTabBar& bar = *shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    auto* list = bar.findChild<QPushButton*>("pageTab_list");
    auto* charts = bar.findChild<QPushButton*>("pageTab_charts");
    ASSERT_TRUE(list && charts);
    EXPECT_EQ(bar.findChildren<QPushButton*>().size(), 2) << "the tonal tabs are gone";
    // Waits for the layout: an equal share of 600 px is near 300, and 250 leaves room for margins.
    QTRY_VERIFY(list->width() > 250);
    EXPECT_LE(qAbs(list->width() - charts->width()), 1) << "two equal pills, whatever their texts";
    EXPECT_TRUE(list->property("selected").toBool());
    // A button reads a single & as a shortcut mark, so the bar must double it for one to be shown.
    EXPECT_EQ(charts->text(), "Analyses && chiffres") << "an & is shown, not a mnemonic";
    QSignalSpy changed(&bar, &KitTabBar::currentChanged);
    clickWidget(charts);
    EXPECT_EQ(bar.current(), 1);
    EXPECT_TRUE(charts->property("selected").toBool());
    EXPECT_FALSE(list->property("selected").toBool());
    bar.setFocus();
    QTest::keyClick(&bar, Qt::Key_Left);
    EXPECT_EQ(bar.current(), 0);
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(TabPillsGridAspectTest, GridCardsKeepTheirShapeAndOneCardALineKeepsItsHeight) {
    QStandardItemModel model;
    for (int i = 0; i < 6; ++i) model.appendRow(new QStandardItem(QStringLiteral("card %1").arg(i)));
    KitListView view;
    view.setModel(&model);
    view.resize(960, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    // The height of an empty row card is the floor for the checks that follow.
    const int lines = CardDelegate::rowHeight(RowCard{});
    view.setColumns(3);
    const int cell = view.cellWidth();
    ASSERT_GT(cell, 0);
    EXPECT_EQ(view.sizeHintForIndex(model.index(0, 0)).height(), lines) << "no shape asked: as tall as its lines";
    KitGridAspect::set(&view, 1.35);
    // Width over height: a cell 300 wide at 1.35 would be 222 high.
    EXPECT_EQ(view.sizeHintForIndex(model.index(0, 0)), QSize(cell, qRound(cell / 1.35)));
    QTRY_COMPARE(view.visualRect(model.index(0, 0)).height(), qRound(cell / 1.35));
    // Never shorter than the card's lines.
    KitGridAspect::set(&view, 40);
    // At 40, a 300 px cell would be only 8 high, so the height of the lines takes over.
    EXPECT_EQ(view.sizeHintForIndex(model.index(0, 0)).height(), lines);
    KitGridAspect::set(&view, 1.55);
    // The 1.55 shape is still set here; the single column is what overrules it.
    view.setColumns(1);
    EXPECT_EQ(view.sizeHintForIndex(model.index(0, 0)).height(), lines) << "one card a line keeps the row's height";
}

TEST_F(TabPillsGridAspectTest, TheChosenPillsGradientSlidesToTheNewPillUnlessAnimationsAreOff) {
    // A failed ASSERT leaves the test early, so the switch is put back by a destructor, which runs
    // on that path too.
    struct MotionOff {
        ~MotionOff() { CorvantaModalRoute::setAnimationsEnabled(false); }
    } restore;
    CorvantaModalRoute::setAnimationsEnabled(true);
    auto shown = pillsBar(u"Analyses");
    KitTabBar& bar = *shown;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    auto* list = bar.findChild<QPushButton*>("pageTab_list");
    auto* charts = bar.findChild<QPushButton*>("pageTab_charts");
    auto* gradient = bar.findChild<QWidget*>("pageTabHighlight");
    ASSERT_TRUE(list && charts && gradient);
    QTRY_VERIFY(list->width() > 250);
    // The highlight must rest on the first pill before the clock starts, or its first placement
    // could be taken for the slide.
    QTRY_COMPARE(gradient->geometry(), list->geometry());

    QElapsedTimer clock;
    clock.start();
    clickWidget(charts);
    EXPECT_EQ(bar.current(), 1) << "the choice is made at once; only the gradient travels";
    EXPECT_LT(gradient->x(), charts->x());
    // Has to catch the gradient strictly between the two pills, so a direct jump would time out
    // here.
    QTRY_VERIFY(gradient->x() > list->x() && gradient->x() < charts->x());
    QTRY_COMPARE(gradient->geometry(), charts->geometry());
    EXPECT_GE(clock.elapsed(), 150) << "about 220 ms, not a jump";

    // Chosen again halfway: it turns back from where it is.
    clickWidget(list);
    clickWidget(charts);
    // No waiting between the clicks, so each new choice meets a slide under way; the last one
    // decides where the gradient rests.
    clickWidget(list);
    QTRY_COMPARE(gradient->geometry(), list->geometry());

    CorvantaModalRoute::setAnimationsEnabled(false);
    bar.setFocus();
    QTest::keyClick(&bar, Qt::Key_Right);
    // Read without polling, since the move must be complete when the key press returns.
    EXPECT_EQ(gradient->geometry(), charts->geometry()) << "animations off: at the new pill at once";
    // A resize moves the pills without a new choice, and the gradient must follow the chosen one.
    bar.resize(420, 60);
    QTRY_COMPARE(gradient->geometry(), charts->geometry());
}
