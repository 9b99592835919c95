// The score gauge a card carries in its tile's place: the arc in its tone
// for the share given and none beyond it, the avatar on its edge, and the
// card's own look (title, hit testing) untouched.
#include "app/kit/gauge_card.h"
#include "app/kit/record_list_model.h"
#include "app/kit/status_table.h"
#include "app/theme/corvanta_roles.h"
#include "support/list_helpers.h"
#include "ui_kit/kit_test_support.h"

#include <QImage>
#include <QSignalSpy>

namespace {
class GaugeCardTest : public KitTest {
protected:
    // One card with a gauge, painted alone; the gauge's square in `gaugeArea`.
    QImage painted(const CardGauge& gauge, QRect* gaugeArea = nullptr) {
        view = std::make_unique<KitListView>();
        RowCard card{QStringLiteral("Acme"), QStringLiteral("Score 64%")};
        card.icon = 0xe038;
        auto* model = new RecordListModel<int>([card](const int&) { return card; }, {}, view.get());
        model->replace({1});
        view->setModel(model);
        view->setItemDelegate(new GaugeCardDelegate(view.get(), [gauge](int) { return gauge; }));
        view->resize(600, CardDelegate::rowHeight(card) + 4);
        view->show();
        QApplication::processEvents();
        if (gaugeArea) *gaugeArea = GaugeCardDelegate::gaugeRect(view->visualRect(model->index(0)));
        QImage image(view->viewport()->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        view->viewport()->render(&image);
        return image;
    }
    static bool near(QColor a, QColor b, int tolerance) {
        return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
               std::abs(a.blue() - b.blue()) <= tolerance;
    }
    static bool holds(const QImage& image, const QRect& area, QColor colour, int tolerance = 24) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.rect().contains(x, y) && near(image.pixelColor(x, y), colour, tolerance)) return true;
        return false;
    }
    std::unique_ptr<KitListView> view;
};
} // namespace

TEST_F(GaugeCardTest, TheArcCoversItsShareInItsToneFromTwelveOClock) {
    const QColor tone = CorvantaRole::color(toneRoles(Tone::success).fg);
    QRect g;
    // A quarter: the arc runs from the top to the right; the left half shows the track only.
    const QImage quarter = painted(CardGauge{0.25, QStringLiteral("25"), Tone::success}, &g);
    const QRect topRight(g.center().x() + 4, g.top(), g.width() / 2 - 4, 6);
    const QRect leftEdge(g.left(), g.top() + 8, 6, g.height() - 16);
    EXPECT_TRUE(holds(quarter, topRight, tone)) << "the arc starts at the top and runs clockwise";
    EXPECT_FALSE(holds(quarter, leftEdge, tone)) << "no arc past its share";
    EXPECT_TRUE(holds(quarter, leftEdge, CorvantaRole::color(CorvantaRole::borderSubtle), 8)) << "the track";
    EXPECT_FALSE(holds(quarter, g, CorvantaRole::color(CorvantaRole::accentSoft), 2)) << "the tile gives way to the gauge";
    // Full: the arc all round, the left edge included.
    EXPECT_TRUE(holds(painted(CardGauge{1.4, QStringLiteral("104"), Tone::success}, &g), leftEdge, tone)) << "a share over 1 is a full ring";
    // No share: the track alone, with its label in the tone.
    const QImage none = painted(CardGauge{std::nullopt, QStringLiteral("—"), Tone::neutral}, &g);
    EXPECT_FALSE(holds(none, topRight, CorvantaRole::color(toneRoles(Tone::neutral).fg), 8));
}

TEST_F(GaugeCardTest, TheAvatarSitsOnTheLowerRightEdgeAndTheCardStaysTappable) {
    QRect g;
    const QRect corner = [&] {
        painted(CardGauge{0.5, QStringLiteral("50"), Tone::warning}, &g);
        return QRect(g.right() - 8, g.bottom() - 8, 8, 8);
    }();
    const QColor soft = CorvantaRole::color(CorvantaRole::accentSoft);
    EXPECT_FALSE(holds(painted(CardGauge{0.5, QStringLiteral("50"), Tone::warning}), corner, soft, 2)) << "no avatar without initials";
    const QImage with = painted(CardGauge{0.5, QStringLiteral("50"), Tone::warning, QStringLiteral("A")});
    EXPECT_TRUE(holds(with, corner, soft, 2)) << "the avatar's disc";
    QSignalSpy opened(view.get(), &KitListView::rowOpened);
    clickRow(view.get(), 0);
    EXPECT_EQ(opened.count(), 1);
}
