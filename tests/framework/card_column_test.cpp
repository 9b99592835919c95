// The card column: painted cards inside a page that scrolls as a whole. It is
// as tall as its cards (taller cards make it taller), a click opens a row and
// an action icon reports its key, and the wheel over it scrolls the page.
#include "app/kit/card_column.h"
#include "support/list_helpers.h"
#include "ui_kit/guarantee_support.h"
#include "ui_kit/kit_test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

TEST_F(KitTest, CardColumnIsAsTallAsItsCardsOpensRowsAndLeavesTheWheelToThePage) {
    KitWindow w(800, 400);
    auto* scroll = new QScrollArea(w.page);
    scroll->setGeometry(0, 0, 800, 400);
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* col = new QVBoxLayout(content);
    auto* cards = new CardColumn(QStringLiteral("demoCards"));
    col->addWidget(cards);
    col->addStretch();
    scroll->setWidget(content);
    scroll->show();

    QList<RowCard> rows;
    for (int i = 0; i < 12; ++i) {
        RowCard c{QStringLiteral("Boutique %1").arg(i), QStringLiteral("Lyon")};
        if (i == 3) c.actions = {CardAction{QStringLiteral("mark"), 0x2713, QStringLiteral("Lu")}};
        rows << c;
    }
    cards->setCards(rows);
    w.settle();
    EXPECT_EQ(cards->count(), 12);
    EXPECT_EQ(cards->height(), 12 * CardDelegate::rowHeight(rows.first())) << "every card shows, none is cut";
    EXPECT_EQ(rowTitles(cards).first(), "Boutique 0");

    // A card with a second line of subtitle makes the column taller by it.
    const int before = cards->height();
    rows[0].subtitle = QStringLiteral("Lyon\nOuverte");
    cards->setCards(rows);
    EXPECT_EQ(cards->height() - before, CardDelegate::rowHeight(rows[0]) - CardDelegate::rowHeight(rows[1]));
    EXPECT_GT(cards->height(), before);

    int opened = -1;
    QString action;
    QObject::connect(cards, &KitListView::rowOpened, cards, [&](int r) { opened = r; });
    QObject::connect(cards, &KitListView::actionTriggered, cards, [&](int r, const QString& k) { action = QStringLiteral("%1:%2").arg(r).arg(k); });
    clickRow(cards, 1);
    EXPECT_EQ(opened, 1);
    ASSERT_TRUE(clickRowAction(cards, 3, QStringLiteral("mark")));
    EXPECT_EQ(action, "3:mark");

    // The page scrolls under the wheel; the column itself never does.
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0);
    wheelTurn(cards, -2, QPoint(40, 40));
    EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
    EXPECT_EQ(cards->verticalScrollBar()->value(), 0);

    cards->setCards({});
    EXPECT_EQ(cards->height(), 0) << "an empty column takes no room";
}
