#pragma once

// The purchases section: purchase orders with statistics, status chips, a
// search, the filters sheet and paging; "New" raises an order, a card opens
// its detail.
class QWidget;

QWidget* makePurchasesScreen(QWidget* parent = nullptr);
// Installs the purchases and suppliers sections, their routes and, for the
// contract suites, their lists and forms.
void registerPurchasingScreens();
