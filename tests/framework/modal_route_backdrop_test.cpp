// A sheet fading in or out does not paint the window under it again on every
// frame: its frames show that window as it was when the fade began, and what
// changed under it meanwhile is on screen once the fade is over. A sheet
// closed once still fades from the window as last shown, painting none of it.
#include "app/kit/sheet.h"
#include "app/widgets/keyboard_adaptive_sheet.h"
#include "ui_kit/kit_test_support.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QVariantAnimation>

namespace {
class PaintCounter : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    QList<QRect> painted; // the rectangle of each paint
    QColor colour{0x22, 0x88, 0x44};

protected:
    void paintEvent(QPaintEvent* e) override {
        ++paints;
        painted << e->rect();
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
        // Painted again a band a frame once the fade is over.
        QTRY_VERIFY_WITH_TIMEOUT(redder(shownAt(w.window.get(), corner)), 2000);
        QTest::qWait(120);
        w.settle();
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

// A sheet's fade starts from the window as last put on screen, without
// painting it again; once the sheet has faded in, the window under it is
// painted again for what changed during the fade, a band a frame: in one go, that repaint of a busy
// screen (the till under its success sheet) held the screen past a frame as
// the sheet settled. Around its panel the sheet shows the window and the
// barrier, the panel's rounded corners included.
TEST_F(KitTest, ASheetFadesInOverTheWindowAsShownAndOnceStillPaintsItAgainABandAFrame) {
    CorvantaModalRoute::setAnimationsEnabled(true);
    {
        KitWindow w(1100, 640); // a dialog: its panel has the kit's opaque surface
        auto* under = new PaintCounter(w.page);
        under->setGeometry(w.page->rect());
        under->show();
        w.settle();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.window.get()));
        const auto open = [&] {
            return Sheet::open<bool>(
                w.page, Sheet::Kind::confirm, [](CorvantaModalRoute*) { return new QLabel(QStringLiteral("Vente enregistrée")); },
                [](std::optional<bool>) {});
        };
        QPointer<CorvantaModalRoute> route = open(); // the pictures are made while this one fades
        ASSERT_TRUE(route);
        route->closeWithoutValue();
        QTRY_VERIFY_WITH_TIMEOUT(route.isNull(), 5000);
        w.settle();

        const int paintsBefore = under->paints;
        route = open();
        ASSERT_TRUE(route);
        QVariantAnimation* fade = heldFade(route);
        ASSERT_NE(fade, nullptr);
        for (int ms : {20, 60, 100, 140}) frameAt(fade, ms);
        // The fade starts from the window as it is on screen, painting none of it again.
        EXPECT_EQ(under->paints, paintsBefore) << "the window under the sheet was painted again as it opened";
        under->colour = QColor(0xcc, 0x22, 0x22);
        under->update(); // a change under the fading sheet
        frameAt(fade, 180);
        under->painted.clear();
        fade->resume();
        QTRY_VERIFY_WITH_TIMEOUT(fade->state() == QAbstractAnimation::Stopped, 5000);
        const int band = w.window->height() / 4 + 1;
        const auto repainted = [&] {
            QRegion r;
            for (const QRect& p : under->painted) r += p;
            return r;
        };
        QTRY_VERIFY_WITH_TIMEOUT(QRegion(under->rect()).subtracted(repainted()).isEmpty(), 5000);
        for (const QRect& p : under->painted) EXPECT_LE(p.height(), band) << "a repaint of the window under the sheet in one go";
        const QRect panel = route->panel()->geometry();
        for (const QPoint at : {QPoint(8, 8), QPoint(8, w.window->height() - 8), panel.topLeft() + QPoint(1, 1),
                                panel.bottomRight() - QPoint(1, 1)}) {
            SCOPED_TRACE(QStringLiteral("%1,%2").arg(at.x()).arg(at.y()).toStdString());
            const QRgb shown = shownAt(w.window.get(), at);
            EXPECT_TRUE(redder(shown)) << "the window under the barrier, as it is now";
            EXPECT_LT(qRed(shown), 0xcc) << "under the barrier";
        }
        route->closeWithoutValue();
        QTRY_VERIFY_WITH_TIMEOUT(route.isNull(), 5000);
    }
    CorvantaModalRoute::setAnimationsEnabled(false);
}

namespace {
// Every region a widget is asked to paint.
class PaintedRegions : public QObject {
public:
    explicit PaintedRegions(QWidget* watched) { watched->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
};

// A sheet whose content counts its paints, in a window whose page does too;
// the first sheet of a window of this size is opened and closed once, so that
// the pictures the fades use are made.
struct FadeBench {
    KitWindow w;
    PaintCounter* under;
    explicit FadeBench(QSize size) : w(size.width(), size.height()) {
        under = new PaintCounter(w.page);
        under->setGeometry(w.page->rect());
        under->show();
        w.settle();
        QPointer<CorvantaModalRoute> first = open(new PaintCounter);
        first->closeWithoutValue();
        (void)QTest::qWaitFor([&] { return first.isNull(); }, 5000);
        w.settle();
    }
    CorvantaModalRoute* open(PaintCounter* content) {
        content->setMinimumSize(300, 120);
        return Sheet::open<bool>(w.page, Sheet::Kind::confirm, [content](CorvantaModalRoute*) { return content; },
                                 [](std::optional<bool>) {});
    }
    // Opened and still, the window under it live again.
    bool openStill(QPointer<CorvantaModalRoute>& route, PaintCounter* content) {
        route = open(content);
        if (!route) return false;
        QVariantAnimation* fade = route->findChild<QVariantAnimation*>();
        if (!QTest::qWaitFor([&] { return fade->state() == QAbstractAnimation::Stopped; }, 5000)) return false;
        QTest::qWait(150);
        w.settle();
        return true;
    }
};

// The window sizes where a sheet is a centred dialog and a bottom sheet.
const QList<QSize> kFadeWindows{{1100, 640}, {640, 480}};
} // namespace

// A closing sheet fades its panel as it was last shown: none of its frames
// paints the sheet's content or the window under it again; faded out, it lets
// the window show through a band a frame, each painted anew.
TEST_F(KitTest, AClosingSheetFadesAPictureOfItsPanelAndPaintsNothingOfItAgain) {
    CorvantaModalRoute::setAnimationsEnabled(true);
    for (const QSize size : kFadeWindows) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        FadeBench bench(size);
        auto* content = new PaintCounter;
        content->colour = QColor(0x22, 0x44, 0xcc);
        QPointer<CorvantaModalRoute> route;
        ASSERT_TRUE(bench.openStill(route, content));
        const QRect panel = route->panel()->geometry();
        const int contentPaints = content->paints, underPaints = bench.under->paints;
        route->closeWithoutValue();
        QVariantAnimation* fade = heldFade(route);
        ASSERT_NE(fade, nullptr);
        for (int ms : {20, 60, 100, 140, 180}) {
            frameAt(fade, ms);
            // Still in place early in the close: the panel shows as it was.
            if (ms == 20) EXPECT_EQ(shownAt(bench.w.window.get(), panel.center()), content->colour.rgb());
        }
        EXPECT_EQ(content->paints, contentPaints) << "a frame of the close painted the sheet's content again";
        EXPECT_EQ(bench.under->paints, underPaints) << "a frame of the close painted the window under the sheet";
        // Faded out, the window under it is painted anew a band a frame.
        bench.under->painted.clear();
        fade->resume();
        QTRY_VERIFY_WITH_TIMEOUT(route.isNull(), 5000);
        bench.w.settle();
        QRegion repainted;
        for (const QRect& p : bench.under->painted) {
            repainted += p;
            EXPECT_LE(p.height(), size.height() / 4 + 1) << "the window under the closed sheet painted in one go";
        }
        EXPECT_TRUE(QRegion(bench.under->rect()).subtracted(repainted).isEmpty());
    }
    CorvantaModalRoute::setAnimationsEnabled(false);
}

// A sheet opened as the one before it closes (a sale's receipt after its
// payment) takes that one's place: one barrier, as dark as before, and its
// frames repaint its own panel's rectangle, not the whole window.
TEST_F(KitTest, ASheetOpenedAsAnotherClosesTakesItsPlaceAndRepaintsOnlyItsPanel) {
    CorvantaModalRoute::setAnimationsEnabled(true);
    for (const QSize size : kFadeWindows) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        FadeBench bench(size);
        QPointer<CorvantaModalRoute> first;
        ASSERT_TRUE(bench.openStill(first, new PaintCounter));
        const QPoint corner(8, 8); // under the barrier, away from the panels
        const QRgb barrierShown = shownAt(bench.w.window.get(), corner);
        const QRect firstPanel = first->panel()->geometry();
        const int underPaints = bench.under->paints;

        first->closeWithoutValue();
        QPointer<CorvantaModalRoute> next = bench.open(new PaintCounter);
        ASSERT_TRUE(next);
        EXPECT_TRUE(first.isNull() || !first->isVisible()) << "the closed sheet fades on under the new one";
        QVariantAnimation* fade = heldFade(next);
        ASSERT_NE(fade, nullptr);
        frameAt(fade, 20); // its first frame paints it whole
        PaintedRegions painted(next);
        for (int ms : {60, 100, 140, 180}) {
            frameAt(fade, ms);
            EXPECT_EQ(shownAt(bench.w.window.get(), corner), barrierShown) << "one barrier, as dark as the first sheet's";
        }
        // Its panel's rectangle on the fade's way in, with where the first one stood.
        const QRect target = next->panel()->geometry();
        const QRegion own = QRegion(firstPanel) + QRect(target.left(), target.top(), target.width(), size.height() - target.top());
        EXPECT_TRUE(painted.painted.subtracted(own).isEmpty())
            << "painted beyond its panel: " << painted.painted.boundingRect().width() << "x" << painted.painted.boundingRect().height();
        EXPECT_EQ(bench.under->paints, underPaints) << "the window under the sheets was painted again";
        fade->resume();
        QTRY_VERIFY_WITH_TIMEOUT(fade->state() == QAbstractAnimation::Stopped, 5000);
        next->closeWithoutValue();
        QTRY_VERIFY_WITH_TIMEOUT(next.isNull(), 5000);
    }
    CorvantaModalRoute::setAnimationsEnabled(false);
}
