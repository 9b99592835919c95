#pragma once

// The page of the invoicing section: the enterprise's documents page by page
// with their statistics, the type chips, the search (on Enter), the filters
// sheet with its removable chips, the generation of invoices from
// point-of-sale sales, and the openers of the form and the detail. One to
// three columns at 900 and 1280 px.
//
// Object names: the list's (invoicesList, invoicesSearch, invoicesFilters,
// invoicesRetry, invoicesCreate, invoicesCount...), invoicesType_<all|invoice|
// quote|credit_note>, invoicesActive_<status|payment|customer>,
// invoicesSales (the generation section) with invoicesSalesHeader,
// invoicesSalesCount, invoicesSale_<id>, invoicesGenerate.

#include <QJsonObject>
#include <QString>

class QWidget;

struct InvoiceRow {
    qint64 id = 0;
    QJsonObject map;
    static InvoiceRow from(const QJsonObject& document);
};

QWidget* makeInvoicesScreen(QWidget* parent = nullptr);
void registerInvoicingScreens();
