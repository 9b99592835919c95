#pragma once

// A short list of painted cards inside a page that scrolls as a whole (a tab
// of a detail body, a sheet): the kit's list view and card delegate, as tall
// as its cards, with no scroll of its own, so the wheel scrolls the page
// around it. For bounded content only (the rows of one record's answer);
// backend-paged lists are ListScreen.
//
//   auto* shops = new CardColumn(QStringLiteral("shopsCards"));
//   shops->setCards(cards);             // one RowCard a row, in order
//   connect(shops, &KitListView::rowOpened, page, [=](int row) { ... });
//   connect(shops, &KitListView::actionTriggered, page, [=](int row, const QString& key) { ... });
//
// Object name: the name given. Tests drive it like any list
// (tests/support/list_helpers.h: clickRow, clickRowAction, rowTitles).

#include "app/kit/card_delegate.h"
#include "app/kit/record_list_model.h"

#include <QWheelEvent>

class CardColumn : public KitListView {
public:
    explicit CardColumn(const QString& name, QWidget* parent = nullptr)
        : KitListView(parent), model_(new RecordListModel<RowCard>([](const RowCard& c) { return c; }, {}, this)) {
        setObjectName(name);
        setModel(model_);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        fit();
    }
    void setCards(QList<RowCard> cards) {
        model_->replace(std::move(cards));
        fit();
    }
    int count() const { return model_->count(); }
    const RowCard& cardAt(int row) const { return model_->cardAt(row); }

protected:
    // Every card shows, so the wheel belongs to the page around the column.
    void wheelEvent(QWheelEvent* e) override { e->ignore(); }

private:
    void fit() {
        int h = 0;
        for (const RowCard& c : model_->rows()) h += CardDelegate::rowHeight(c);
        setFixedHeight(h + 2 * frameWidth());
    }
    RecordListModel<RowCard>* model_;
};
