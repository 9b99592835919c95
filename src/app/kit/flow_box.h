#pragma once

// A wrapping row of widgets: items are laid out left to right in the order
// they were added and carried onto a further line when the next one would not
// fit. Its height follows its width (heightForWidth), so a layout gives it
// exactly the lines it needs; an item is never wider than the box. Use it for
// groups of choice tiles, tags or actions whose count is not known in advance
// (a chip row that must stay on screen rather than scroll sideways: KitChipRow
// scrolls instead).
//
//   auto* flow = new KitFlowBox(CorvantaSpace::sm, CorvantaSpace::sm, parent);
//   for (...) flow->addItem(new KitChip(...));

#include <QList>
#include <QWidget>

class KitFlowBox : public QWidget {
    Q_OBJECT
public:
    KitFlowBox(int hSpacing, int vSpacing, QWidget* parent = nullptr);
    // Takes `w` as a child and places it after the items already there.
    void addItem(QWidget* w);
    QList<QWidget*> items() const { return items_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void childEvent(QChildEvent*) override;

private:
    int place(int width, bool apply) const;
    QList<QWidget*> items_;
    int h_, v_;
};
