#pragma once

#include "services/api/sales_api.h"

#include <QJsonObject>
#include <QString>
#include <QWidget>
#include <functional>

// The sales history: statistics of the filtered set, search, quick filters,
// removable chips, the advanced filters sheet and the paged list of sales
// (one column of full cards, or two or three of dense ones). A sale opens its
// detail; its receipt button opens the receipt viewer; "POS" goes to the till.
//
// Object names: salesScreen (the list is salesList, search salesSearch, ...),
// salesHero, salesPos, salesStats, salesStatValue, salesQuick_<all|completed|
// pending|unpaid>, salesChips, salesChip_<status|payment|shop>, salesFilters.
QWidget* makeSalesScreen(std::function<void(qint64 saleId)> openPos, QWidget* parent = nullptr);

// The pieces of the list that read a sale or the filters.
namespace SalesListParts {
// The card's amount: fr_FR grouping and decimals, then the sale's own symbol ("€" without one).
QString cardMoney(const QJsonObject& sale);
// The statistics' whole amounts, in fr_FR.
QString statMoney(double amount, const QString& symbol);
// "Shop: " and the shop's name from the filter options, or "#<id>".
QString shopChipLabel(const std::optional<SalesFilterMeta>& meta, qint64 shopId);
// Any filter but the search text is set.
bool hasActiveFilters(const SalesFilters& f);
} // namespace SalesListParts

// The advanced filters sheet: completes with the edited filters (Apply), empty
// filters (Reset), or none (dismissed). Object names: salesFiltersSheet,
// salesFilter_<status|payment|shop|seller|customer|method|source|from|to|min|max>,
// salesFiltersApply, salesFiltersReset.
class SalesFiltersSheet {
public:
    SalesFiltersSheet() = delete;
    static void open(QWidget* context, const SalesFilters& filters, const SalesFilterMeta& meta,
                     std::function<void(std::optional<SalesFilters>)> onResult);
};

// Installs the sales section, the sale detail route and the list for the contract suite.
void registerSalesScreens();
