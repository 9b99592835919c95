#pragma once

// The stock of an enterprise as every stock and logistics route changes it.
//
// Tables (all tenant tables, made by registerStockRoutes):
//   product_stock (built-in)   the quantity of a product in a shop: what the till sells from
//   warehouses                 id, shop_id (none: held by no shop), name, code, type (central, local,
//                              external, transit), address, is_active, created_at
//   warehouse_bins             id, warehouse_id, code, name, zone, sort_order, is_active
//   warehouse_stock            id, warehouse_id, product_id, bin_id (none: not in a bin), quantity;
//                              the part of the warehouse's shop stock kept there (never more than
//                              the shop holds; the rest is on the shop floor)
//   enterprise_stock           id, product_id, quantity: global stock, held by no shop
//   stock_movements            id, product_id, shop_id, warehouse_id, quantity (signed), type, reference,
//                              reason, employee_id, created_at: one row per change
//   stock_transfers            id, reference, type (transfer, internal_move, assign), from_shop_id,
//                              to_shop_id, from_warehouse_id, to_warehouse_id, status (pending,
//                              in_transit, received, cancelled), notes, created_by, created_at,
//                              received_at, cancelled_at
//   stock_transfer_items       id, transfer_id, product_id, quantity
//   stock_adjustment_reasons   id, name, affects_cost
//
// Every change goes through StockStore inside the route's one write
// transaction; a change that would leave any quantity below zero is refused
// and the caller answers with the error (the transaction then rolls back).

#include "tenant_scope.h"

#include <QString>
#include <optional>

class StockStore {
public:
    explicit StockStore(TenantScope& scope) : scope_(scope) {}

    // The product's quantity in a shop (0 when none is stored).
    double shopQuantity(qint64 productId, qint64 shopId);
    // What a warehouse holds of the product (all bins, or one bin).
    double warehouseQuantity(qint64 productId, qint64 warehouseId, std::optional<qint64> binId = std::nullopt);
    // The shop stock kept in none of the shop's warehouses.
    double floorQuantity(qint64 productId, qint64 shopId);
    double globalQuantity(qint64 productId);

    // Adds `delta` (negative: removes) to the shop's stock, and to the
    // warehouse (and bin) when one is given; records the movement. Refused,
    // with *error set, when a quantity would go below zero.
    bool changeShop(qint64 productId, qint64 shopId, std::optional<qint64> warehouseId, double delta, const QString& type,
                    const QString& reference, const QString& reason, QString* error,
                    std::optional<qint64> binId = std::nullopt);
    // The same for a warehouse held by no shop.
    bool changeWarehouseOnly(qint64 productId, qint64 warehouseId, double delta, const QString& type,
                             const QString& reference, QString* error, std::optional<qint64> binId = std::nullopt);
    bool changeGlobal(qint64 productId, double delta, const QString& type, const QString& reference, QString* error);
    // Moves inside one shop between two places (a warehouse, or the floor when none).
    bool moveWithinShop(qint64 productId, qint64 shopId, std::optional<qint64> fromWarehouse,
                        std::optional<qint64> toWarehouse, double quantity, const QString& reference, QString* error);

    // The warehouse's shop (0 when it belongs to none); none when it is not the enterprise's.
    std::optional<qint64> warehouseShop(qint64 warehouseId);

private:
    bool addToWarehouse(qint64 productId, qint64 warehouseId, std::optional<qint64> binId, double delta, QString* error);
    void record(qint64 productId, qint64 shopId, std::optional<qint64> warehouseId, double delta, const QString& type,
                const QString& reference, const QString& reason);
    TenantScope& scope_;
};

// Stock quantities are compared with this margin, so 2.9999999 of 3 is enough.
inline constexpr double kStockMargin = 0.0001;
