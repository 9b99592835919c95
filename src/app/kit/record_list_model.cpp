/*
 * Keeps the painted cards of a list and answers the view's questions about them by role. The typed
 * subclass updates its own rows first and then passes the matching cards here, so row and card
 * share one index once the view is notified.
 */
#include "app/kit/record_list_model.h"

QString RowCard::accessibleText() const {
    QStringList parts{title};
    // Empty texts are skipped so that the joined result has no stray commas; the title stays first
    // even when empty.
    for (const QString& p : {subtitle, subtitleNote, trailing, trailingNote, status.label, badge.label})
        if (!p.isEmpty()) parts << p;
    for (const Status& p : pills)
        if (!p.isEmpty()) parts << p.label;
    for (const QString& p : {footStart, footEnd, tile.on ? tile.note : QString()})
        if (!p.isEmpty()) parts << p;
    for (const CardButton& b : buttons) parts << b.label;
    return parts.join(QStringLiteral(", "));
}

QVariant RecordListModelBase::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= cards_.size()) return {};
    const RowCard& c = cards_.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return c.title;
    case Qt::AccessibleTextRole: return c.accessibleText();
    case Qt::ToolTipRole: return c.subtitle.isEmpty() ? QVariant() : QVariant(c.title);
    case CardRole: return QVariant::fromValue(c);
    default: return {};
    }
}

void RecordListModelBase::replaceCards(QList<RowCard> cards) {
    beginResetModel();
    cards_ = std::move(cards);
    endResetModel();
}

void RecordListModelBase::appendCards(QList<RowCard> cards) {
    if (cards.isEmpty()) return;
    // The last index is inclusive: 5 cards added to 20 announce rows 20 to 24. An empty list would
    // give a last row before the first, hence the early return.
    beginInsertRows({}, int(cards_.size()), int(cards_.size() + cards.size() - 1));
    cards_ += cards;
    endInsertRows();
}
