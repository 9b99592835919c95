// A widget brought into view once laid out: a line just added at the end of a
// long column shows whole, with the kit's margin, in the scroll area around
// it (the nearest one, or the one named); a widget gone or hidden by then
// moves nothing.
#include "app/kit/bring_into_view.h"
#include "ui_kit/kit_test_support.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
// A scroll area over a column of `lines` labels, each 60 px high, filling a window.
struct LongColumn {
    KitWindow w{400, 300};
    QScrollArea* area = new QScrollArea;
    QWidget* column = new QWidget;
    QVBoxLayout* lines = new QVBoxLayout(column);
    explicit LongColumn(int count) {
        for (int i = 0; i < count; ++i) lines->addWidget(line(i));
        area->setWidgetResizable(true);
        area->setWidget(column);
        auto* page = new QVBoxLayout(w.page);
        page->setContentsMargins(0, 0, 0, 0);
        page->addWidget(area);
        w.settle();
    }
    static QLabel* line(int i) {
        auto* l = new QLabel(QStringLiteral("Ligne %1").arg(i));
        l->setFixedHeight(60);
        return l;
    }
    // The widget's rectangle in the viewport.
    QRect shown(QWidget* widget) const { return {widget->mapTo(area->viewport(), QPoint(0, 0)), widget->size()}; }
};
} // namespace

TEST_F(KitTest, AWidgetJustAddedAtTheEndOfALongColumnComesWhollyIntoViewWithTheKitMargin) {
    struct Case {
        const char* what;
        bool nameTheArea;
    } cases[] = {{"the nearest scroll area", false}, {"the area named", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LongColumn page(30);
        ASSERT_EQ(page.area->verticalScrollBar()->value(), 0);
        // A line added, and the one before it grown: neither has its place yet.
        page.lines->itemAt(29)->widget()->setFixedHeight(120);
        QLabel* added = LongColumn::line(30);
        page.lines->addWidget(added);
        auto* spacer = LongColumn::line(31);
        page.lines->addWidget(spacer);
        kitBringIntoViewOnceLaidOut(added, c.nameTheArea ? page.area : nullptr);
        page.w.settle();
        const QRect r = page.shown(added);
        EXPECT_TRUE(page.area->viewport()->rect().contains(r)) << r.top() << ".." << r.bottom();
        EXPECT_GE(page.area->viewport()->height() - r.bottom() - 1, kitInViewMargin) << "the margin kept under it";
    }
}

TEST_F(KitTest, AWidgetGoneHiddenOrOutsideTheAreaNamedMovesNothing) {
    LongColumn page(30);
    QWidget* last = page.lines->itemAt(29)->widget();
    QScrollBar* bar = page.area->verticalScrollBar();

    // Gone before its turn.
    QPointer<QLabel> gone = LongColumn::line(30);
    page.lines->addWidget(gone);
    kitBringIntoViewOnceLaidOut(gone);
    delete gone;
    page.w.settle();
    EXPECT_EQ(bar->value(), 0);

    // Hidden before its turn.
    kitBringIntoViewOnceLaidOut(last);
    last->hide();
    page.w.settle();
    EXPECT_EQ(bar->value(), 0);
    last->show();

    // The area named does not hold it: the one that does stays too.
    QScrollArea other;
    other.setWidget(new QLabel(QStringLiteral("Ailleurs")));
    kitBringIntoViewOnceLaidOut(last, &other);
    page.w.settle();
    EXPECT_EQ(bar->value(), 0);

    // The inner of two areas is the nearest: a strip inside the column scrolls, the column does not.
    auto* strip = new QScrollArea;
    strip->setFixedHeight(80);
    auto* inner = new QWidget;
    auto* innerColumn = new QVBoxLayout(inner);
    for (int i = 0; i < 6; ++i) innerColumn->addWidget(LongColumn::line(100 + i));
    strip->setWidgetResizable(true);
    strip->setWidget(inner);
    page.lines->insertWidget(0, strip);
    page.w.settle();
    kitBringIntoViewOnceLaidOut(innerColumn->itemAt(5)->widget());
    page.w.settle();
    EXPECT_GT(strip->verticalScrollBar()->value(), 0);
    EXPECT_EQ(bar->value(), 0) << "the strip already shows at the column's top";
}
