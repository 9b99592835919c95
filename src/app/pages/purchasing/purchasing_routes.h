#pragma once

// The purchasing pages other screens open.
#include "app/registry/screen_registry.h"

namespace PurchasingRoutes {
inline constexpr Route<qint64> purchaseDetail{"purchaseDetail", AppSection::purchases};
inline constexpr Route<qint64> supplierDetail{"supplierDetail", AppSection::suppliers};
// The supplier invoices as a page of their own (the finance hub opens it).
inline constexpr Route<NoArg> supplierInvoices{"supplierInvoices", AppSection::suppliers};
} // namespace PurchasingRoutes
