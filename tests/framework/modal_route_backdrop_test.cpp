// A sheet fading in or out does not paint the window under it again on every
// frame: its frames show that window as it was when the fade began, and what
// changed under it meanwhile is on screen once the fade is over. A sheet
// closed once still fades from the window as last shown, painting none of it.
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "ui_kit/kit_test_support.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVariantAnimation>

namespace {
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    QColor colour{0x22, 0x88, 0x44};

protected:
    void paintEvent(QPaintEvent*) override {
        ++paints;
        QPainter(this).fillRect(rect(), colour);
    }
};

// What the window shows, read off its backing store rather than painted anew.
QRgb shownAt(QWidget* window, QPoint at) {
    return window->screen()->grabWindow(window->winId()).toImage().pixel(at);
}

bool redder(QRgb c) { return qRed(c) > qGreen(c); }
bool bluer(QRgb c) { return qBlue(c) > qGreen(c) && qBlue(c) > qRed(c); }

// The route's fade, driven frame by frame so that a slow machine cannot run past it.
QVariantAnimation* heldFade(CorvantaModalRoute* route) {
    auto* fade = route->findChild<QVariantAnimation*>();
    if (fade) fade->pause();
    return fade;
}

void frameAt(QVariantAnimation* fade, int ms) {
    fade->setCurrentTime(ms);
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QTest::qWait(5);
    }
}
} // namespace

TEST_F(KitTest, AFadingSheetShowsTheWindowUnderItAsItWasAndItsChangesOnceStill) {
    CorvantaModalRoute::setAnimationsEnabled(true);
    {
        KitWindow w(640, 480);
        auto* under = new PaintCounter(w.page);
        under->setGeometry(w.page->rect());
        under->show();
        w.settle();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        const QPoint corner(8, 8); // under the barrier, away from the panel

        CorvantaModalRoute::Options options;
        options.presentation = CorvantaModalRoute::Presentation::dialog;
        const auto open = [&] {
            return CorvantaModalRoute::open(
                w.page, options, [](CorvantaModalRoute*) { return new QLabel(QStringLiteral("Vente enregistrée")); },
                [](std::optional<std::any>) {});
        };
        // A first sheet in a window of this size fades as it goes, while the pictures are made.
        QPointer<CorvantaModalRoute> route = open();
        ASSERT_TRUE(route);
        route->closeWithoutValue();
        QTRY_VERIFY_WITH_TIMEOUT(route.isNull(), 5000);
        w.settle();

        route = open();
        ASSERT_TRUE(route);
        QVariantAnimation* fade = heldFade(route);
        ASSERT_NE(fade, nullptr);
        frameAt(fade, 20); // the first frame paints the window under it once more
        const int paintsAtStart = under->paints;
        for (int ms : {60, 100, 140}) frameAt(fade, ms);
        EXPECT_EQ(under->paints, paintsAtStart) << "the fade's frames paint only the sheet";

        under->colour = QColor(0xcc, 0x22, 0x22);
        under->update();
        frameAt(fade, 180);
        EXPECT_FALSE(redder(shownAt(w.window.get(), corner))) << "a frame of the fade shows the window as it was";
        fade->resume();
        QTRY_VERIFY_WITH_TIMEOUT(fade->state() == QAbstractAnimation::Stopped, 5000);
        w.settle();
        EXPECT_TRUE(redder(shownAt(w.window.get(), corner))) << "once still, the change under the sheet is shown";
        EXPECT_GT(under->paints, paintsAtStart);

        // Still, the window under the sheet is live, and the sheet keeps its
        // picture up with it: the close fades from the window as last painted,
        // without painting it once more.
        under->colour = QColor(0x22, 0x22, 0xcc);
        under->update();
        w.settle();
        EXPECT_TRUE(bluer(shownAt(w.window.get(), corner))) << "a change under the open sheet is shown at once";
        const int paintsAtClose = under->paints;
        route->closeWithoutValue();
        fade = heldFade(route);
        ASSERT_NE(fade, nullptr);
        for (int ms : {20, 60, 100, 140}) frameAt(fade, ms);
        EXPECT_EQ(under->paints, paintsAtClose) << "the close's frames paint only the sheet";
        EXPECT_TRUE(bluer(shownAt(w.window.get(), corner))) << "the close fades from the window as it was last shown";
        fade->resume();
        QTRY_VERIFY_WITH_TIMEOUT(route.isNull(), 5000);
        w.settle();
        EXPECT_EQ(shownAt(w.window.get(), corner), QColor(0x22, 0x22, 0xcc).rgb()) << "the barrier is gone";

        // Closed while it still fades in, it fades out from the window as it is then.
        route = open();
        ASSERT_TRUE(route);
        fade = heldFade(route);
        ASSERT_NE(fade, nullptr);
        frameAt(fade, 60);
        under->colour = QColor(0xcc, 0x22, 0x22);
        under->update();
        route->closeWithoutValue();
        fade = heldFade(route);
        ASSERT_NE(fade, nullptr);
        frameAt(fade, 20);
        EXPECT_TRUE(redder(shownAt(w.window.get(), corner)));
        fade->resume();
        QTRY_VERIFY_WITH_TIMEOUT(route.isNull(), 5000);
    }
    CorvantaModalRoute::setAnimationsEnabled(false);
}
