#include "app/kit/check_item_delegate.h"

#include <QApplication>

void KitCheckItemDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // The box's fill and rim come from these two roles: the theme's, as a
    // check box's anywhere else.
    const QPalette& theme = QApplication::palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Window})
            option->palette.setBrush(group, role, theme.brush(group, role));
}
