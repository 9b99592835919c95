#pragma once

// The receipt viewer reached with what the opener knows of the sale, apart
// from the screen registry's own list so that only its users depend on it.
#include "app/registry/screen_registry.h"

#include <QString>
#include <optional>

struct SaleReceiptRequest {
    qint64 saleId = 0;
    std::optional<QString> saleNumber; // the viewer's title names it; none: "Sale receipt"
    bool operator==(const SaleReceiptRequest&) const = default;
};

namespace Routes {
inline constexpr Route<SaleReceiptRequest> saleReceipt{"saleReceipt", std::nullopt};
} // namespace Routes
