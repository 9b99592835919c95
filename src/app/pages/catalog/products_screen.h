#pragma once

#include "services/api/products_api.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

// One product of the catalogue list: its id and the product map as sent.
struct ProductRow {
    qint64 id = 0;
    QJsonObject map;
    static ProductRow from(const QJsonObject& product);
};

// Which shops the list may show and which it starts on.
class ProductsShopScope {
public:
    ProductsShopScope() = delete;
    // All of the meta's shops when it may manage them all, else those it is allowed.
    static QList<QJsonObject> accessibleShops(const std::optional<ProductsFilterMeta>& meta);
    // 0 without a shop; the only shop; else the default shop when accessible, else the first.
    static qint64 defaultShopId(const std::optional<ProductsFilterMeta>& meta);
};

// The products list: a page of 20 at a time, scoped to a shop or to all.
QWidget* makeProductsScreen(QWidget* parent = nullptr);

// The advanced filters: category, brand, type and sort; "Reset" gives the default filters.
class ProductsFiltersSheet {
public:
    ProductsFiltersSheet() = delete;
    static void open(QWidget* context, const ProductsFilters& filters, const ProductsFilterMeta& meta,
                     std::function<void(std::optional<ProductsFilters>)> onResult);
};

// Installs the products section, its list for the contract suite, and the product detail and history routes.
void registerProductsScreens();
