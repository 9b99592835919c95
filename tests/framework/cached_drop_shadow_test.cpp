// A box's drop shadow is blurred once per shape and reused: the picture must
// stay the one Qt's own drop shadow paints, through repaints, new content and
// new sizes, and a repaint or a twin box must cost no new blur.
#include "app/widgets/cached_drop_shadow.h"
#include "app/widgets/corvanta_box.h"
#include "ui_kit/kit_test_support.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPaintEngine>
#include <QPainter>
#include <QVBoxLayout>

namespace {
struct ShadowSceneCase {
    const char* name;
    QColor fill;
    double radius, blur, dy;
    QColor shadow;
    int newTextBlurs; // a see-through box shows its text in its alpha: new text, new shadow
    QColor border = Qt::transparent;
    double borderWidth = 0;
};

// A light page holding one decorated box with a line of text; `plain` gives the box Qt's own drop shadow.
struct ShadowScene {
    QWidget page;
    CorvantaBox* box;
    QLabel* text;
    ShadowScene(const ShadowSceneCase& c, bool plain) {
        page.resize(260, 160);
        page.setAutoFillBackground(true);
        QPalette pal = page.palette();
        pal.setColor(QPalette::Window, QColor(0xf1, 0xf5, 0xf9));
        page.setPalette(pal);
        box = new CorvantaBox(
            CorvantaDecoration::filled(c.fill, c.radius).withShadow(c.shadow, c.blur, c.dy).withBorder(c.border, c.borderWidth),
            &page);
        box->setGeometry(30, 24, 180, 90);
        text = new QLabel(QStringLiteral("1 250 €"), box);
        (new QVBoxLayout(box))->addWidget(text);
        if (plain) {
            auto* own = new QGraphicsDropShadowEffect;
            own->setColor(c.shadow);
            own->setBlurRadius(c.blur);
            own->setOffset(0, c.dy);
            box->setGraphicsEffect(own);
        }
    }
    QImage picture() { return page.grab().toImage(); }
};

// The largest difference of one colour channel between two pictures of one size (-1 when the sizes differ).
int largestDifference(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return -1;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32), y = b.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            most = std::max({most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return most;
}
} // namespace

TEST_F(KitTest, ABoxShadowPaintsAsQtsOwnAndBlursOncePerShape) {
    const QList<ShadowSceneCase> cases{
        {"tile", Qt::white, 16, 12, 4, QColor(15, 23, 42, 14), 0},
        {"strong, square", Qt::white, 0, 24, 8, QColor(15, 23, 42, 90), 0},
        {"see-through fill", QColor(255, 255, 255, 120), 12, 18, 6, QColor(79, 70, 229, 160), 2},
        {"no blur, only moved", Qt::white, 8, 0, 3, QColor(0, 0, 0, 60), 0},
        {"see-through border", Qt::white, 14, 16, 5, QColor(15, 23, 42, 70), 0, QColor(79, 70, 229, 90), 3},
    };
    for (const ShadowSceneCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShadowScene cached(c, false), plain(c, true);
        ASSERT_NE(qobject_cast<CachedDropShadowEffect*>(cached.box->graphicsEffect()), nullptr);
        const int difference = largestDifference(cached.picture(), plain.picture());
        if (c.borderWidth > 0) {
            // A see-through border is laid on the page directly, not on a picture of the box first: the
            // same blend in another order, one step of rounding apart.
            ASSERT_TRUE(difference >= 0 && difference <= 1) << "first painting, off by " << difference;
            continue;
        }
        ASSERT_EQ(difference, 0) << "first painting";

        // A repaint, and a repaint with new text: the same shadow, taken from the cache.
        const int blurs = CachedDropShadowEffect::blurCount();
        ASSERT_EQ(cached.picture(), plain.picture()) << "repainted";
        cached.text->setText(QStringLiteral("98 €"));
        plain.text->setText(QStringLiteral("98 €"));
        ASSERT_EQ(cached.picture(), plain.picture()) << "new text";
        // A second box of the same shape shares it.
        ShadowScene twin(c, false);
        twin.text->setText(QStringLiteral("7 ventes"));
        (void)twin.picture();
        EXPECT_EQ(CachedDropShadowEffect::blurCount(), blurs + c.newTextBlurs) << "a repaint or a twin blurs nothing";

        // A new size is a new shape: blurred anew, still Qt's picture.
        cached.box->resize(150, 110);
        plain.box->resize(150, 110);
        ASSERT_EQ(cached.picture(), plain.picture()) << "resized";
        EXPECT_EQ(CachedDropShadowEffect::blurCount(), blurs + c.newTextBlurs + 1);
    }
}

namespace {
// Where its painting lands: the window's picture, or a picture of the box first.
class DeviceProbe : public QWidget {
public:
    using QWidget::QWidget;
    QSize target;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QPaintDevice* d = p.paintEngine()->paintDevice();
        target = QSize(d->width(), d->height());
    }
};
} // namespace

// A box with an opaque fill has its shadow from its shape, so its content paints
// straight into the window; a see-through box still shows its content's alpha.
TEST_F(KitTest, AnOpaqueBoxPaintsItsContentStraightUnderItsShadow) {
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque ? "opaque" : "see-through");
        ShadowScene scene({"probe", opaque ? QColor(Qt::white) : QColor(255, 255, 255, 120), 16, 12, 4, QColor(15, 23, 42, 40), 0},
                          false);
        auto* probe = new DeviceProbe(scene.box);
        probe->setGeometry(20, 20, 40, 20);
        const QImage picture = scene.picture();
        EXPECT_EQ(probe->target == picture.size(), opaque);
    }
}
