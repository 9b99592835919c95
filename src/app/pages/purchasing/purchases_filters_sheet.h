#pragma once

// Every filter of the purchase order list at once: status, supplier, shop,
// employee, dates and totals. Completes with the new filters ("Apply", or
// the empty set on "Reset"), or none when dismissed; it sends nothing.
#include "services/api/purchases_api.h"

#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

class PurchasesFiltersSheet {
public:
    PurchasesFiltersSheet() = delete;
    static CorvantaModalRoute* open(QWidget* context, const PurchasesFilters& filters, const PurchasesMeta& meta,
                                    std::function<void(std::optional<PurchasesFilters>)> onResult);
    // An employee's name in the list: first and last name, else the e-mail.
    static QString employeeName(const QJsonObject& employee);
};
