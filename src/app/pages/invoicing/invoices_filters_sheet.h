#pragma once

// Narrows the invoices list by status, payment status, customer, issue dates
// and totals. Edits a copy of the screen's filters and hands it back on
// Apply; the search text and the type pass through unchanged.
//
// Object names: invoicesFiltersSheet, invoicesFiltersSubtitle,
// invoicesFiltersStatus, invoicesFiltersPayment, invoicesFiltersCustomer,
// invoicesFiltersFrom, invoicesFiltersTo, invoicesFiltersMin,
// invoicesFiltersMax, invoicesFiltersReset, invoicesFiltersApply.

#include "services/api/invoices_api.h"

#include <QJsonObject>
#include <QList>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QWidget;

class InvoicesFiltersSheet {
public:
    InvoicesFiltersSheet() = delete;
    static CorvantaModalRoute* open(QWidget* context, const InvoicesFilters& filters,
                                    std::function<void(std::optional<InvoicesFilters>)> onResult);
    static int activeCount(const InvoicesFilters& f);
    static QString subtitle(int activeCount);
};
