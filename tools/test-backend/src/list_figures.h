#pragma once

// The unfiltered figures of the customers, sales and invoices lists, kept by
// triggers as their rows are written: one row of sums per enterprise (and shop
// for sales and invoices), moved by what each row brings in and takes out. The
// first opening of a list then reads a few rows instead of counting the whole
// table, whatever its size. Amounts are summed in millionths as whole numbers,
// so a row taken out takes away exactly what it brought.
//
// A filtered list (a search, a status...) still counts its matching rows.
#include "tenant_scope.h"

#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QSqlQuery>

// Creates the figures tables and their triggers; each table made now is filled
// once from the rows already stored (the triggers keep it from then on).
bool prepareListFigures(Database& db, QSqlQuery& q);

// The customers list's stats over every customer of the scope's enterprise:
// total, active, with_credit (counts) and balance_total (not rounded).
QJsonObject customerListFigures(TenantScope& scope);

// The sales list's stats over the sales of `shops` (of existing shops only, as
// the list joins them): total_sales, total_amount, avg_amount and the counts by
// status and payment status, as the list's own count gives them.
QJsonObject saleListFigures(TenantScope& scope, const QList<qint64>& shops);

// The invoices list's figures over the documents with no shop or of `shops`:
// matched, total_amount, avg_amount, invoice_count, quote_count, credit_count
// and overdue_count as of `today` (read from the unsettled documents' index).
QJsonObject invoiceListFigures(TenantScope& scope, const QList<qint64>& shops, const QString& today);

// The counted sales (completed or partly refunded) of `shops` on each day from
// `from` to `to` that has any: how many, and their totals in millionths before
// their returns, day by day in order.
struct CountedSalesDay {
    QDate day;
    qint64 count = 0;
    qint64 totalMicro = 0;
};
QList<CountedSalesDay> countedSalesByDay(TenantScope& scope, const QList<qint64>& shops, const QDate& from, const QDate& to);
