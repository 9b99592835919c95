#pragma once

// The transfers page of the logistics hub: every transfer in one load,
// filtered on the client by status and search, the new-transfer and
// internal-move sheets, and the detail page where a transfer is received or
// cancelled.
//
// Object names: transfersPage (the kit's names with the prefix "transfers"),
// transfersList, transfersEmpty, transfersChip_<status>, transfersMove;
// transferDetailPage (prefix "transferDetail"), transferDetailReceive,
// transferDetailCancel, transferDetailLines.

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The transfers that pass a status ("all" or a status) and a search text
// (in the number, shop and warehouse names).
QList<QJsonObject> stockTransfersFiltered(const QList<QJsonObject>& transfers, const QString& status, const QString& search);
// The two lines under a transfer card's number.
QString stockTransferRoute(const QJsonObject& t, bool warehouseLineWhenOnlyDestination);

QWidget* makeStockTransfersScreen();

class StockTransferDetailScreen {
public:
    StockTransferDetailScreen() = delete;
    static QWidget* make(qint64 transferId);
    // Pushes the page; onClosed runs when it has gone.
    static void open(QWidget* from, qint64 transferId, std::function<void()> onClosed = {});
};
