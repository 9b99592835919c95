#pragma once

// Driving framework lists the way a user does: through the view's rows.
#include "app/kit/card_delegate.h"
#include "app/kit/record_list_model.h"

#include <QApplication>
#include <QListView>
#include <QTest>

// A left click on a row's title area.
inline void clickRow(QListView* view, int row) {
    const QRect r = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(r.left() + r.width() / 4, r.center().y()));
    QApplication::processEvents();
}

// A left click on the row's action icon with this key; false when the row has none.
// Clicks the card's labelled button `key` (a preview pair under a card).
inline bool clickRowButton(QListView* view, int row, const QString& key) {
    const QModelIndex i = view->model()->index(row, 0);
    const RowCard card = i.data(RecordListModelBase::CardRole).value<RowCard>();
    for (int b = 0; b < card.buttons.size(); ++b) {
        if (card.buttons[b].key != key) continue;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CardDelegate::buttonRect(view->visualRect(i), card, b).center());
        QApplication::processEvents();
        return true;
    }
    return false;
}

inline bool clickRowAction(QListView* view, int row, const QString& key) {
    const QModelIndex i = view->model()->index(row, 0);
    const RowCard card = i.data(RecordListModelBase::CardRole).value<RowCard>();
    for (int a = 0; a < card.actions.size(); ++a) {
        if (card.actions[a].key != key) continue;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          CardDelegate::actionRect(view->visualRect(i), card, a).center());
        QApplication::processEvents();
        return true;
    }
    return false;
}

// The titles the list shows, in order.
inline QStringList rowTitles(QListView* view) {
    QStringList out;
    if (!view || !view->model()) return out;
    for (int r = 0; r < view->model()->rowCount(); ++r) out << view->model()->index(r, 0).data().toString();
    return out;
}
