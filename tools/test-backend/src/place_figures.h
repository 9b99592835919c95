#pragma once

// The catalogue's stock figures kept as products and their stock are written:
// one row per product and place (shop 0: every shop together, else one shop)
// in product_place_state, refreshed by triggers from products and
// product_stock, and one row of sums per enterprise and place in
// place_figures that follows each state row going in or out. The stock and
// products lists read their unfiltered figures there, so the first opening
// costs what the next does, whatever the catalogue's size.
#include "tenant_scope.h"

#include <QSqlQuery>
#include <optional>

// The sums over the enterprise's active products at one place. A product with
// no stock row at a shop holds nothing there (it counts as out of stock).
struct PlaceFigures {
    qint64 products = 0;          // active products
    double quantity = 0;          // their stock at the place
    double saleValue = 0;         // stock times sale price
    qint64 positive = 0;          // stock above 0
    qint64 low = 0;               // stock above 0 and at or under the minimum
    qint64 aboveMargin = 0;       // stock above the stock margin
    qint64 lowWithinMargin = 0;   // above the margin and at or under the minimum plus the margin
};

// Creates the tables and their triggers; `fill` computes them once for a store
// made before them (the triggers keep them from then on).
bool preparePlaceFigures(QSqlQuery& q, bool fill);

// The figures of `shopId` (0: every shop) for the scope's enterprise.
PlaceFigures placeFigures(TenantScope& scope, qint64 shopId);
