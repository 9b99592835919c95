#pragma once

// The list view of every framework list and the one delegate that paints its
// rows (RowCard from RecordListModelBase::CardRole): icon tile or picture,
// title, subtitle, trailing text, status pill, action icons, chevron; hover,
// press and focus looks. A click or Enter/Space on a row reports rowOpened, a
// click on an action icon or a labelled button actionTriggered.
//
// Tests drive rows through the view (tests/support/list_helpers.h: clickRow,
// clickRowAction on visualRect and CardDelegate::actionRect).

#include "app/kit/row_card.h"

#include <QListView>
#include <QStyledItemDelegate>

class KitListView;

class CardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CardDelegate(KitListView* view);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The rectangle of the card's action `i` inside a row's rectangle.
    static QRect actionRect(const QRect& row, const RowCard& card, int i);
    // The action under a point of the row, or -1.
    static int actionAt(const QRect& row, const RowCard& card, const QPoint& pos);
    // The rectangle of the card's button `i` inside a row's rectangle, and the button under a point, or -1.
    static QRect buttonRect(const QRect& row, const RowCard& card, int i);
    static int buttonAt(const QRect& row, const RowCard& card, const QPoint& pos);
    // A card is as tall as its lines: the subtitle's lines ("\n") each get their own.
    static int rowHeight(const RowCard& card);
    // The least height of a card's grid look (CardTile): tile and title, then amount, then note and status.
    static int tileHeight();
    // Whether the card is drawn in its grid look: it asks for one and stands in a grid's cell.
    bool drawsTile(const RowCard& card) const;
    // Whether a card given more height than its lines (a grid's cell shaped by
    // KitGridAspect) stacks: the head (tile, title, subtitle, extra pills) at
    // the top with the icons and chevron level with it, the status and badge on
    // a line of their own under it, rather than the one-line look centred in
    // the cell. A card without status or badge never stacks.
    static bool stacks(const QRect& row, const RowCard& card);

private:
    KitListView* view_;
};

class KitListView : public QListView {
    Q_OBJECT
public:
    explicit KitListView(QWidget* parent = nullptr);
    int pressedRow() const { return pressedRow_; }
    // Cards side by side in `columns` columns (1 to 6) of equal width, 10 px apart
    // (1: one card a line, as wide as the view). Arrow keys move in both directions.
    void setColumns(int columns);
    int columns() const { return columns_; }
    // A card's width in the grid; 0 with one column (the view's width).
    int cellWidth() const;
    CardDelegate* cardDelegate() const { return delegate_; }

signals:
    void rowOpened(int row);
    void actionTriggered(int row, const QString& key);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    CardDelegate* delegate_;
    int pressedRow_ = -1;
    int columns_ = 1;
};
