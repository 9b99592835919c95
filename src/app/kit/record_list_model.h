#pragma once

// The model of every framework list: plain rows and, beside each, the card
// the delegate paints. Rows are replaced by page 1 and appended by later
// pages; nothing is rebuilt per row.
//
//   RecordListModel<BrandRow> model([](const BrandRow& b) { return RowCard{b.name, ...}; });
//   model.replace(rows);  model.append(more);  model.rowAt(3);  model.indexOfId(42);

#include "app/kit/row_card.h"

#include <QAbstractListModel>
#include <QList>
#include <functional>
#include <optional>

class RecordListModelBase : public QAbstractListModel {
    Q_OBJECT
public:
    enum Roles { CardRole = Qt::UserRole + 1 };
    explicit RecordListModelBase(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(cards_.size()); }
    // Display: the title; accessible text: title, subtitle, trailing, status;
    // CardRole: the RowCard.
    QVariant data(const QModelIndex& index, int role) const override;
    const RowCard& cardAt(int row) const { return cards_.at(row); }
    int count() const { return int(cards_.size()); }
    // Drops every row.
    virtual void clear() = 0;

protected:
    void replaceCards(QList<RowCard> cards);
    void appendCards(QList<RowCard> cards);

private:
    QList<RowCard> cards_;
};

template <class Row>
class RecordListModel : public RecordListModelBase {
public:
    using CardOf = std::function<RowCard(const Row&)>;
    using IdOf = std::function<qint64(const Row&)>;
    explicit RecordListModel(CardOf card, IdOf id = {}, QObject* parent = nullptr)
        : RecordListModelBase(parent), card_(std::move(card)), id_(std::move(id)) {}

    void replace(QList<Row> rows) {
        rows_ = std::move(rows);
        replaceCards(cardsOf(rows_, 0));
    }
    void append(const QList<Row>& rows) {
        if (rows.isEmpty()) return;
        const qsizetype from = rows_.size();
        rows_ += rows;
        appendCards(cardsOf(rows_, from));
    }
    void clear() override { replace({}); }
    const Row& rowAt(int row) const { return rows_.at(row); }
    const QList<Row>& rows() const { return rows_; }
    // The row holding this id, or -1 (needs the id function).
    int indexOfId(qint64 id) const {
        if (!id_) return -1;
        for (qsizetype i = 0; i < rows_.size(); ++i)
            if (id_(rows_[i]) == id) return int(i);
        return -1;
    }

private:
    QList<RowCard> cardsOf(const QList<Row>& rows, qsizetype from) const {
        QList<RowCard> out;
        out.reserve(rows.size() - from);
        for (qsizetype i = from; i < rows.size(); ++i) out << (card_ ? card_(rows[i]) : RowCard{});
        return out;
    }
    QList<Row> rows_;
    CardOf card_;
    IdOf id_;
};
