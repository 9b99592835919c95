// The scrolling page column lets the backdrop show through, never scrolls
// sideways and keeps a centred column within its maximum width; the sign-in
// pages' raised card takes its fill and padding from the theme.
#include "app/kit/glass_card.h"
#include "app/kit/scroll_column.h"
#include "app/theme/corvanta_roles.h"
#include "ui_kit/kit_test_support.h"

#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <memory>

TEST_F(KitTest, ScrollColumnCentresItsColumnScrollsOnlyUpAndDownAndPaintsNoBackground) {
    // Wider than the maximum: the column keeps its maximum, centred; narrower:
    // it takes the viewport's width inside the margins, with no sideways overflow.
    for (const int width : {1280, 400}) {
        SCOPED_TRACE(width);
        KitWindow w(width, 600);
        auto* column = new QWidget;
        auto* col = new QVBoxLayout(column);
        auto* tall = new QLabel(QStringLiteral("Contenu"));
        tall->setMinimumHeight(1500);
        col->addWidget(tall);
        auto* scroll = KitScrollColumn::centred(column, 520, {16, 24, 16, 32});
        auto* page = new QVBoxLayout(w.page);
        page->setContentsMargins(0, 0, 0, 0);
        page->addWidget(scroll);
        QTRY_VERIFY(column->isVisible() && column->width() > 0);

        // Narrower than the maximum, the column takes nearly all the room (the
        // stretches beside it keep a sliver).
        const int room = scroll->viewport()->width() - 2 * 16;
        if (room >= 520) EXPECT_EQ(column->width(), 520);
        else EXPECT_TRUE(column->width() <= room && column->width() >= room * 0.95) << column->width() << " of " << room;
        const int left = column->mapTo(scroll->viewport(), QPoint(0, 0)).x();
        const int right = scroll->viewport()->width() - left - column->width();
        EXPECT_LE(std::abs(left - right), 1) << "centred";
        EXPECT_EQ(scroll->horizontalScrollBar()->maximum(), 0);
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the tall content scrolls";
        // Whatever lies under the area (a page's backdrop) shows beside the column.
        const QColor backdrop = CorvantaRole::color(CorvantaRole::statusDangerBg);
        QImage shot(scroll->size(), QImage::Format_ARGB32);
        shot.fill(backdrop);
        scroll->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_EQ(shot.pixelColor(2, 300), backdrop);
    }
}

TEST_F(KitTest, GlassCardWearsTheCardRoleAndTheSpacingScale) {
    const AuthSurface::Style look = KitGlassCard::look();
    EXPECT_EQ(look.fill, CorvantaRole::color(CorvantaRole::surfaceCard));
    EXPECT_TRUE(look.strip);
    EXPECT_TRUE(look.shadow);
    EXPECT_EQ(look.padding, QMargins(CorvantaSpace::xl, CorvantaSpace::lgPlus, CorvantaSpace::xl, CorvantaSpace::xl));

    KitWindow w(400, 300);
    auto* card = new KitGlassCard(w.page);
    auto* text = new QLabel(QStringLiteral("Connexion"));
    card->body()->addWidget(text);
    card->setGeometry(20, 20, 300, 200);
    card->show();
    QTRY_VERIFY(text->isVisible());
    // The body starts inside the padding, below the strip.
    EXPECT_GE(text->x(), CorvantaSpace::xl);
    EXPECT_GE(text->y(), CorvantaSpace::lgPlus + CorvantaAuthMetrics::strip);
    const QImage shot = card->grab().toImage();
    const QPoint inside(card->width() / 2, int(card->cardRect().center().y()) + 40);
    EXPECT_EQ(shot.pixelColor(inside).rgb(), CorvantaRole::color(CorvantaRole::surfaceCard).rgb());
}

// A body rebuilt in place: the old content comes back to its owner, the new
// one shows and lets the backdrop through like the first.
TEST_F(KitTest, ScrollColumnReplacedContentStillShowsTheBackdrop) {
    KitWindow w(600, 400);
    auto* first = new QLabel(QStringLiteral("Avant"));
    auto* scroll = new KitScrollColumn(first);
    auto* page = new QVBoxLayout(w.page);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);
    QTRY_VERIFY(first->isVisible());

    auto* second = new QLabel(QStringLiteral("Après"));
    std::unique_ptr<QWidget> old(scroll->replaceContent(second));
    EXPECT_EQ(old.get(), first);
    EXPECT_EQ(scroll->widget(), second);
    QTRY_VERIFY(second->isVisible());
    EXPECT_FALSE(second->autoFillBackground());
    const QColor backdrop = CorvantaRole::color(CorvantaRole::statusDangerBg);
    QImage shot(scroll->size(), QImage::Format_ARGB32);
    shot.fill(backdrop);
    scroll->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(shot.pixelColor(scroll->width() - 3, scroll->height() - 3), backdrop);
}
