#pragma once

#include "services/api/api_action_result.h"
#include "services/api/idempotent_write.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Sale returns: the returns list, the lines of a sale that can still be
// returned, and the creation of a return.

struct SaleReturnsListResult {
    std::optional<QString> error; // a refused answer without text gives "Erreur"
    QString currencySymbol = QStringLiteral("€");
    QList<QJsonObject> items;
    qint64 page = 1;
    qint64 total = 0;
    qint64 totalPages = 1;
};

// data carries "items" (the returnable lines) and "refund_methods".
struct SaleReturnEligibleResult {
    std::optional<QJsonObject> data;
    std::optional<QString> error;
};

class SaleReturnsApi {
public:
    // The first page; the screen trims q.
    static void fetchSaleReturnsListWithError(const QString& q, QObject* receiver,
                                              std::function<void(SaleReturnsListResult)> done);
    // Any page of 20 ("q" only when not empty).
    static void fetchSaleReturnsPage(const QString& q, int page, QObject* receiver,
                                     std::function<void(SaleReturnsListResult)> done);
    static void fetchSaleReturnEligible(qint64 saleId, QObject* receiver,
                                        std::function<void(SaleReturnEligibleResult)> done);
    // items: one {"sale_item_id", "quantity"} per returned line. A money
    // write (services/api/idempotent_write.h): `key` is the submit's own,
    // kept by the sheet across retries; without one, a fresh key.
    static void createSaleReturn(qint64 saleId, const QString& reason, const QString& notes,
                                 const QList<QJsonObject>& items, const QString& refundMethod, bool restock,
                                 QObject* receiver, std::function<void(ApiActionResult)> done, MoneyWriteKey key = {});
};
