#pragma once

// Click-and-collect orders: pending, confirmed, preparing, ready, picked up.
// A tap moves an order one step on; its card stays inactive until that
// step's answer arrives. An order without a status counts as pending.

#include <QJsonObject>
#include <QString>
#include <optional>

struct CustomerOrderRow {
    qint64 id = 0;
    QString number;
    QString subtitle;
    double total = 0;
    QString status; // "pending" when the order has none
    QString statusLabel;
    QString currency;
    QJsonObject map;
    static CustomerOrderRow from(const QJsonObject& order);
};

class CustomerOrderSteps {
public:
    CustomerOrderSteps() = delete;
    // The step after `status`, none after "ready" and for "picked_up", "cancelled" or another value.
    static std::optional<QString> next(const QString& status);
};
