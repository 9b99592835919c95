#pragma once

// The customer section pages: the customers list, the debtors and the
// click-and-collect orders, and the registration of every customer screen.

class QWidget;

// Customers a page of 20 at a time with status chips, the status and credit
// filters, statistics, "New" (customers.manage) and the loyalty programme.
QWidget* makeCustomersScreen(QWidget* parent = nullptr);
// Customers who owe money, 30 a page, with a payment from each card.
QWidget* makeDebtsScreen(QWidget* parent = nullptr);
// Click-and-collect orders moved one step at a time.
QWidget* makeCustomerOrdersScreen(QWidget* parent = nullptr);

// Sections, the customer detail route and the lists and forms of the contract suites.
void registerCustomersScreens();
