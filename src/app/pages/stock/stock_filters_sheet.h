#pragma once

#include "services/api/stock_api.h"

#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

// The stock filters sheet: status, category, brand and (with several
// accessible shops) shop, on a working copy of the filters. Completes with
// the copy ("Apply"), empty filters ("Reset") or no value (closed). The
// search text travels unchanged. Fetches nothing.
//
// Object names: stockFiltersSheet, stockFiltersStatus_<key> ("all" for the
// empty key), stockFiltersCategory, stockFiltersBrand, stockFiltersShop,
// stockFiltersApply, stockFiltersReset, stockFiltersClose, stockFiltersSubtitle.
class StockFiltersSheet {
public:
    StockFiltersSheet() = delete;
    // The inventory's form writes a status count as " (n)" and its button without a count.
    enum class Form { stockLevels, inventory };
    static CorvantaModalRoute* open(QWidget* context, const StockFilters& filters, const StockMeta& meta,
                                    const StockStats& stats, std::function<void(std::optional<StockFilters>)> onResult,
                                    Form form = Form::stockLevels);
    // The set filters among status, category, brand and shop.
    static int activeCount(const StockFilters& f);
    // "Apply", or "Apply (n)" with n set filters.
    static QString applyLabel(int activeCount);
};
