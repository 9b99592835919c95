#pragma once

// One purchase order: status, supplier, dates, amounts, notes and lines; for
// "purchases.manage" its status moves, its cancellation and its goods receipt.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

class QWidget;

class PurchaseDetailScreen {
public:
    PurchaseDetailScreen() = delete;
    static QWidget* create(qint64 purchaseId);
    // done runs when the page closes (true: the order changed).
    static void open(QWidget* context, qint64 purchaseId, std::function<void(std::optional<bool>)> done = {});
    // "2.50" for 2.5, "3" for 3: the quantity of a line.
    static QString quantityText(double quantity);
    // The receipt lines as sent: each eligible line with the confirmed quantity.
    static QJsonArray grnItems(const QList<QJsonObject>& eligible, const QList<double>& received);
};
