#pragma once

// How the contract suites answer the lists they run over: per registered list
// screen, the endpoint its rows come from and the answer shape of its family.
// A list screen registered without an entry here fails the suite until it
// gets one.
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <functional>

struct ListWire {
    QString path;
    // One page of `total` rows in all, named after the request's search text.
    std::function<QJsonObject(int page, int perPage, int total, const QString& search)> answer;
};

inline QJsonObject contractCatalogueAnswer(int page, int perPage, int total, const QString& search) {
    QJsonArray rows;
    for (int i = (page - 1) * perPage; i < qMin(total, page * perPage); ++i)
        rows.append(QJsonObject{{"id", i + 1}, {"name", QStringLiteral("%1 %2").arg(search.isEmpty() ? QStringLiteral("Row") : search).arg(i + 1)},
                                {"products_count", 1}});
    const int pages = qMax(1, (total + perPage - 1) / perPage);
    return {{"success", true}, {"data", rows},
            {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total}, {"total_pages", pages}}}};
}

// The stock list: its rows and paging inside "data".
inline QJsonObject contractStockAnswer(int page, int perPage, int total, const QString& search) {
    QJsonArray rows;
    for (int i = (page - 1) * perPage; i < qMin(total, page * perPage); ++i)
        rows.append(QJsonObject{{"id", i + 1}, {"name", QStringLiteral("%1 %2").arg(search.isEmpty() ? QStringLiteral("Row") : search).arg(i + 1)},
                                {"qty", 3}, {"stock_status", "ok"}});
    const int pages = qMax(1, (total + perPage - 1) / perPage);
    return {{"success", true},
            {"data", QJsonObject{{"items", rows},
                                 {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total}, {"total_pages", pages}}}}}};
}

// The customers and debtors lists: the customers, stats and paging inside "data".
inline QJsonObject contractCustomersAnswer(int page, int perPage, int total, const QString& search) {
    QJsonArray rows;
    for (int i = (page - 1) * perPage; i < qMin(total, page * perPage); ++i)
        rows.append(QJsonObject{{"id", i + 1}, {"first_name", search.isEmpty() ? QStringLiteral("Row") : search},
                                {"last_name", QString::number(i + 1)}, {"balance", 1.5}});
    const int pages = qMax(1, (total + perPage - 1) / perPage);
    return {{"success", true},
            {"data", QJsonObject{{"customers", rows},
                                 {"stats", QJsonObject{{"total", total}}},
                                 {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total}, {"total_pages", pages}}}}}};
}

// The invoices list: its documents, paging and figures inside "data".
inline QJsonObject contractInvoicesAnswer(int page, int perPage, int total, const QString& search) {
    QJsonArray rows;
    for (int i = (page - 1) * perPage; i < qMin(total, page * perPage); ++i)
        rows.append(QJsonObject{{"id", i + 1}, {"invoice_number", QStringLiteral("%1 %2").arg(search.isEmpty() ? QStringLiteral("Row") : search).arg(i + 1)},
                                {"type", "invoice"}, {"status", "sent"}, {"total", 10}});
    const int pages = qMax(1, (total + perPage - 1) / perPage);
    return {{"success", true},
            {"data", QJsonObject{{"invoices", rows},
                                 {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total}, {"total_pages", pages}}}}}};
}

inline const QMap<QString, ListWire>& contractListWires() {
    static const QMap<QString, ListWire> wires{
        {QStringLiteral("brands"), {QStringLiteral("/api/brands.php"), contractCatalogueAnswer}},
        {QStringLiteral("categories"), {QStringLiteral("/api/categories.php"), contractCatalogueAnswer}},
        {QStringLiteral("stock"), {QStringLiteral("/api/stock.php"), contractStockAnswer}},
        {QStringLiteral("products"), {QStringLiteral("/api/products.php"), contractCatalogueAnswer}},
        {QStringLiteral("customers"), {QStringLiteral("/api/customers.php"), contractCustomersAnswer}},
        {QStringLiteral("debts"), {QStringLiteral("/api/customers.php"), contractCustomersAnswer}},
        {QStringLiteral("invoices"), {QStringLiteral("/api/invoices.php"), contractInvoicesAnswer}},
    };
    return wires;
}
