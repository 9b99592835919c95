#pragma once

// Which sales count in the enterprise's figures, and for how much: the one
// definition the dashboard, the register session, the reports and the list
// of sales still to invoice share. A partly refunded sale still counts, with
// what is left of it once its returns are taken off.
#include <QString>

namespace salefigures {

// `alias.status` of a sale that counts.
inline QString counted(const QString& alias = QStringLiteral("s")) {
    return QStringLiteral("%1.status IN ('completed', 'partially_refunded')").arg(alias);
}

// What the sale's recorded returns refunded.
inline QString refunded(const QString& alias = QStringLiteral("s")) {
    return QStringLiteral("(SELECT COALESCE(SUM(r.total_amount), 0) FROM sale_returns r WHERE r.sale_id = %1.id "
                          "AND r.enterprise_id = %1.enterprise_id)")
        .arg(alias);
}

// The start of a sum of what the returns of many sales refunded, read from the
// returns' side (they are few): "SELECT ... FROM sale_returns r CROSS JOIN
// sales <alias>", for a WHERE that picks the sales as `net` sums them.
inline QString refundsSummed(const QString& alias = QStringLiteral("s")) {
    return QStringLiteral("SELECT COALESCE(SUM(r.total_amount), 0) FROM sale_returns r CROSS JOIN sales %1 ON "
                          "%1.id = r.sale_id AND %1.enterprise_id = r.enterprise_id ")
        .arg(alias);
}

// The sale's total net of its returns.
inline QString net(const QString& alias = QStringLiteral("s")) {
    return QStringLiteral("(%1.total - %2)").arg(alias, refunded(alias));
}

} // namespace salefigures
