#pragma once

// The delegate of an item view whose rows are ticked (ItemIsUserCheckable):
// rows are drawn as the default delegate draws them, their tick boxes as the
// theme's check boxes. A view inside the kit's scroll areas has a transparent
// background, which the style sheet engine makes by emptying the view's base
// brush; the style fills tick boxes with that brush and rims them with its
// window colour, so every box came out black, ticked or not.

#include <QStyledItemDelegate>

class KitCheckItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
