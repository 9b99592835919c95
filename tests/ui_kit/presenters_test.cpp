/*
 * Opens bottom sheets from a real window and checks their size, focus, result and ways of closing.
 * A content builder receives the route and closes it with a value; the opener's callback then gets
 * that value, or an empty optional after a dismissal. Opening and closing finish over several
 * event turns, so the tests call settle() before they look at the topmost route. The width rule,
 * height limit and delayed release of controllers are also tested without a sheet.
 */
#include "kit_test_support.h"

#include "app/widgets/corvanta_box.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "app/widgets/layout_builders.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {
// A small form: two fields and a button that closes with the first field's text.
QWidget* formContent(CorvantaModalRoute* route) {
    auto* w = new QWidget;
    auto* a = new QLineEdit;
    a->setObjectName("first");
    auto* b = new QLineEdit;
    b->setObjectName("second");
    auto* ok = new QPushButton("OK");
    ok->setObjectName("ok");
    // The route is the connection's context, so the connection ends with it. The text is read at
    // click time, not when the form is built.
    QObject::connect(ok, &QPushButton::clicked, route, [route, a] { route->close(a->text()); });
    w->setLayout(columnLayout({a, b, ok}, 8, {20, 20, 20, 20}));
    return w;
}
} // namespace

TEST_F(KitTest, BottomSheetWidthFollowsWindowClassAndLimit) {
    // With no limit given, 959 still fills the window while 960 switches to a 520 panel. A given
    // limit replaces that rule: 640 in a 700 window leaves space at the sides, but in a 600 window
    // the panel takes all 600 and counts as filling it.
    struct Case {
        double window;
        std::optional<double> maxWidth;
        double width;
        bool fills;
    } cases[] = {
        {400, {}, 400, true}, {1000, {}, 520, false}, {700, 640, 640, false}, {600, 640, 600, true}, {959, {}, 959, true},
        {960, {}, 520, false},
    };
    for (const Case& c : cases) {
        const CorvantaSheetWidth w = corvantaBottomSheetWidth(c.window, c.maxWidth);
        EXPECT_DOUBLE_EQ(w.width, c.width) << c.window;
        EXPECT_EQ(w.fillsWindow, c.fills) << c.window;
    }
}

TEST_F(KitTest, BottomSheetReturnsValueAndFocusesFirstField) {
    KitWindow win(1000, 700);
    std::optional<QString> result;
    bool called = false;
    showCorvantaBottomSheet<QString>(win.page, formContent, [&](std::optional<QString> v) {
        called = true;
        result = v;
    });
    win.settle();
    auto* route = win.top();
    ASSERT_NE(route, nullptr);
    // 520 wide, centred, resting on the bottom edge.
    EXPECT_EQ(route->panel()->width(), 520);
    // (1000 - 520) / 2 = 240 on either side.
    EXPECT_EQ(route->panel()->x(), 240);
    // QRect::bottom() is y + height - 1, hence 699 in a window 700 high.
    EXPECT_EQ(route->panel()->geometry().bottom(), 699);
    auto* first = win.find<QLineEdit>("first");
    EXPECT_TRUE(first->hasFocus());
    QTest::keyClicks(first, "abc");
    // Tab moves on to the next field and stays inside the sheet.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "second");
    // Two more tabs: from the second field to the button, then round to the first field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "first");
    clickWidget(win.find("ok"));
    EXPECT_TRUE(called);
    EXPECT_EQ(result, QString("abc"));
    win.settle();
    EXPECT_EQ(win.top(), nullptr);
}

TEST_F(KitTest, DismissalsGiveNoValue) {
    KitWindow win(800, 600);
    enum class How { barrier, escape, drag };
    for (How how : {How::barrier, How::escape, How::drag}) {
        bool called = false;
        // Starts with a value, so an empty result proves that the callback assigned it.
        std::optional<QString> result = QString("unset");
        showCorvantaBottomSheet<QString>(win.page, formContent, [&](std::optional<QString> v) {
            called = true;
            result = v;
        });
        win.settle();
        auto* route = win.top();
        ASSERT_NE(route, nullptr);
        // At 800 wide the sheet fills the window's width, so the barrier is reachable just above
        // the panel, not beside it.
        if (how == How::barrier) QTest::mouseClick(route, Qt::LeftButton, {}, QPoint(10, 10));
        if (how == How::escape) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (how == How::drag) {
            // The press lands 4 px below the panel's top edge. The moves are built by hand so that
            // each reports the left button as held, as in a real drag.
            const QPoint start(route->panel()->geometry().center().x(), route->panel()->y() + 4);
            QTest::mousePress(route, Qt::LeftButton, {}, start);
            for (int dy = 10; dy <= 300; dy += 10) {
                QMouseEvent move(QEvent::MouseMove, QPointF(start + QPoint(0, dy)), route->mapToGlobal(QPointF(start + QPoint(0, dy))),
                                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(route, &move);
            }
            QTest::mouseRelease(route, Qt::LeftButton, {}, start + QPoint(0, 300));
        }
        win.settle();
        EXPECT_TRUE(called) << int(how);
        EXPECT_FALSE(result.has_value()) << int(how);
        EXPECT_EQ(win.top(), nullptr);
    }
}

TEST_F(KitTest, NonDismissibleSheetIgnoresBarrierAndEscape) {
    KitWindow win(800, 600);
    bool called = false;
    showCorvantaBottomSheet<QString>(win.page, formContent, [&](std::optional<QString>) { called = true; },
                                     CorvantaBottomSheetOptions{false, false, {}});
    win.settle();
    QTest::mouseClick(win.top(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    win.settle();
    EXPECT_FALSE(called);
    ASSERT_NE(win.top(), nullptr);
    // The callback is checked with no settle() in between, so it must run within this call.
    win.top()->closeWithoutValue();
    EXPECT_TRUE(called);
}

TEST_F(KitTest, OpenerGoneMeansNoCallback) {
    KitWindow win(800, 600);
    // A child of the page stands in as opener, so it can be deleted while the window lives on. Its
    // sheet must go too, without calling back into what the opener may have owned.
    auto* opener = new QWidget(win.page);
    bool called = false;
    showCorvantaBottomSheet<QString>(opener, formContent, [&](std::optional<QString>) { called = true; });
    win.settle();
    delete opener;
    win.settle();
    EXPECT_FALSE(called);
    EXPECT_EQ(win.top(), nullptr);
}

TEST_F(KitTest, PanelHeightLimitHandlesKeyboardAndTinyWindows) {
    // 800 * 0.92 = 736, less a keyboard of 300, gives 436. With 650 only 86 would remain, so the
    // floor of 180 applies.
    EXPECT_DOUBLE_EQ(KeyboardAdaptiveSheet::heightLimitFor(800, 0.92, 300), 436);
    EXPECT_DOUBLE_EQ(KeyboardAdaptiveSheet::heightLimitFor(800, 0.92, 650), 180);
    EXPECT_DOUBLE_EQ(KeyboardAdaptiveSheet::heightLimitFor(800, 0.92, 0), 736);
    // Under 180 px the window itself is the bound (the two bounds would cross).
    EXPECT_DOUBLE_EQ(KeyboardAdaptiveSheet::heightLimitFor(150, 0.92, 0), 150);
}

TEST_F(KitTest, PanelCornersRoundAllRoundWhenNarrowerThanWindow) {
    // At 400 the sheet spans the window and keeps the top corners it was given; at 1000 it is 520
    // wide, so its lower corners show and are rounded too.
    for (int w : {400, 1000}) {
        KitWindow win(w, 700);
        QPointer<KeyboardAdaptiveSheet> sheet;
        showCorvantaBottomSheet<int>(win.page, [&](CorvantaModalRoute*) {
            CorvantaDecoration d = CorvantaDecoration::filled(Qt::white, 28);
            d.corners = CorvantaCorners::top(28);
            auto* body = new QWidget;
            body->setMinimumHeight(200);
            sheet = new KeyboardAdaptiveSheet(body, 0, 0.92, {}, d);
            return sheet.data();
        }, nullptr);
        win.settle();
        ASSERT_TRUE(sheet);
        if (w == 400) EXPECT_EQ(sheet->effectiveCorners(), CorvantaCorners::top(28));
        else EXPECT_EQ(sheet->effectiveCorners(), CorvantaCorners::all(28));
        win.top()->closeWithoutValue();
    }
}

TEST_F(KitTest, ReleasingControllersSkipsOnesAlreadyGone) {
    auto* a = new QObject;
    auto* b = new QObject;
    QPointer<QObject> pa(a), pb(b);
    QList<QPointer<QObject>> list{pa, pb};
    safeDisposeTextControllers(list);
    delete a; // its owner released it first
    // The pending release must not depend on the caller's list, which is emptied before the delay
    // is over.
    list.clear();
    QTest::qWait(50);
    EXPECT_TRUE(pb); // not yet: 400 ms after the frame
    QTRY_VERIFY_WITH_TIMEOUT(pb.isNull(), 2000);
}
