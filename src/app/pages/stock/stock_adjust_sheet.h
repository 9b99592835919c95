#pragma once

#include "app/kit/form_sheet.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

// Corrects one product's stock: set, add or remove a quantity, for one shop or
// the global stock, with one of the enterprise's adjustment reasons and a
// note. Completes with true after the backend accepted the adjustment, with
// no value when closed otherwise.
//
// Object names: the form's (stockAdjust, stockAdjust_value, stockAdjustSubmit...),
// stockAdjustMode_<mode>, stockAdjustReason_<id>, stockAdjustCurrent.
class StockAdjustSheet {
public:
    StockAdjustSheet() = delete;
    static CorvantaModalRoute* open(QWidget* context, qint64 productId, const QString& productName,
                                    const QList<QJsonObject>& shops, double currentQuantity,
                                    std::function<void(std::optional<bool>)> onResult,
                                    std::optional<qint64> initialShopId = std::nullopt);
    // The form itself (the contract suite opens it on its own).
    static FormSpec form(qint64 productId, const QString& productName, const QList<QJsonObject>& shops,
                         double currentQuantity, std::optional<qint64> initialShopId = std::nullopt);
};
