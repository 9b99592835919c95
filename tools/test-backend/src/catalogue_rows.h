#pragma once

#include <QJsonObject>
#include <QString>

struct BackendContext;

// Product rows as the catalogue and the point of sale send them.
// productSelect() is "SELECT <columns> FROM products p LEFT JOIN ..." to be
// followed by a WHERE on p.enterprise_id; each row then goes through
// productWithStock, which adds the stock per shop and the totals.
QString productSelect();
// The product's type ("simple", "variable"…) as SQL over the products row `alias`.
QString productTypeOf(const QString& alias);
QJsonObject productWithStock(BackendContext& ctx, QJsonObject row, qint64 shopId);
