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
    // The query key asking for the filter options with page 1; empty: the list asks none.
    QString optionsParam = QStringLiteral("meta");
    // One request answers every row and the backend searches and filters (no paging).
    bool oneAnswer = false;
    // The rows the list shows for `answered` rows of the answer (a list that adds section rows); none: as many.
    std::function<int(int answered)> shownRows;
    int shown(int answered) const { return shownRows ? shownRows(answered) : answered; }
    // Other reads the list makes before a sheet opens (the choices of a creation), by path: the answer.
    QMap<QString, QJsonObject> also;
    // The shown rows that head a section or stand for an empty one, for `answered` rows.
    std::function<QList<int>(int answered)> headRows;
};

// A console list page: the rows, paging and filter options inside "data", the
// title under every key the console's records are named by.
inline QJsonObject contractConsoleAnswer(int page, int perPage, int total, const QString& search) {
    QJsonArray rows;
    for (int i = (page - 1) * perPage; i < qMin(total, page * perPage); ++i) {
        const QString title = QStringLiteral("%1 %2").arg(search.isEmpty() ? QStringLiteral("Row") : search).arg(i + 1);
        QJsonObject row{{"id", i + 1}, {"status", "open"}};
        for (const char* key : {"config_key", "name", "code", "title", "ticket_number", "subject", "enterprise_name", "invoice_number"}) row.insert(QLatin1String(key), title);
        rows.append(row);
    }
    const int pages = qMax(1, (total + perPage - 1) / perPage);
    return {{"success", true},
            {"data", QJsonObject{{"items", rows},
                                 {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total}, {"total_pages", pages}}}}}};
}

// The help centre's page answers the operator's role with its figures: a
// super admin, to whom the create action is offered.
inline QJsonObject contractHelpAnswer(int page, int perPage, int total, const QString& search) {
    QJsonObject answer = contractConsoleAnswer(page, perPage, total, search);
    QJsonObject data = answer.value("data").toObject();
    data.insert("stats", QJsonObject{{"current_role", "super_admin"}});
    answer.insert("data", data);
    return answer;
}

// The team's page names the operator's role beside the rows: a super admin,
// to whom the create action is offered.
inline QJsonObject contractSuperAdminAnswer(int page, int perPage, int total, const QString& search) {
    QJsonObject answer = contractConsoleAnswer(page, perPage, total, search);
    QJsonObject data = answer.value("data").toObject();
    data.insert("current_role", "super_admin");
    answer.insert("data", data);
    return answer;
}

// The console's health list: its rows name the enterprise they stand for.
inline QJsonObject contractHealthAnswer(int page, int perPage, int total, const QString& search) {
    QJsonObject answer = contractConsoleAnswer(page, perPage, total, search);
    QJsonObject data = answer.value("data").toObject();
    QJsonArray rows;
    for (const QJsonValue& v : data.value("items").toArray()) {
        QJsonObject row = v.toObject();
        row.insert("enterprise_id", row.value("id"));
        rows.append(row);
    }
    data.insert("items", rows);
    answer.insert("data", data);
    return answer;
}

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

// A whole logistics list in one answer: its rows inside "data"."items", the
// title under every key the families name a record by.
inline QJsonObject contractWholeListAnswer(int, int, int total, const QString& search) {
    QJsonArray rows;
    for (int i = 0; i < total; ++i) {
        const QString title = QStringLiteral("%1 %2").arg(search.isEmpty() ? QStringLiteral("Row") : search).arg(i + 1);
        QJsonObject row{{"id", i + 1}, {"status", "pending"}};
        for (const char* key : {"name", "grn_number", "list_number", "count_number", "batch_number", "product_name", "transfer_number"})
            row.insert(QLatin1String(key), title);
        rows.append(row);
    }
    return {{"success", true}, {"data", QJsonObject{{"items", rows}}}};
}

// The sales history: sales, statistics and paging inside "data".
inline QJsonObject contractSalesAnswer(int page, int perPage, int total, const QString& search) {
    QJsonArray rows;
    for (int i = (page - 1) * perPage; i < qMin(total, page * perPage); ++i)
        rows.append(QJsonObject{{"id", i + 1}, {"sale_number", QStringLiteral("%1 %2").arg(search.isEmpty() ? QStringLiteral("Row") : search).arg(i + 1)},
                                {"total", 10}, {"status", "completed"}, {"payment_status", "paid"}});
    const int pages = qMax(1, (total + perPage - 1) / perPage);
    return {{"success", true},
            {"data", QJsonObject{{"sales", rows}, {"stats", QJsonObject{{"total_sales", total}}},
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

// Purchase orders and suppliers: the rows under their own key inside "data", with the paging.
inline QJsonObject contractPurchasingAnswer(const char* key, int page, int perPage, int total, const QString& search) {
    QJsonArray rows;
    for (int i = (page - 1) * perPage; i < qMin(total, page * perPage); ++i)
        rows.append(QJsonObject{{"id", i + 1}, {"number", QStringLiteral("%1 %2").arg(search.isEmpty() ? QStringLiteral("Row") : search).arg(i + 1)},
                                {"name", QStringLiteral("%1 %2").arg(search.isEmpty() ? QStringLiteral("Row") : search).arg(i + 1)},
                                {"status", "draft"}, {"total", 10}});
    const int pages = qMax(1, (total + perPage - 1) / perPage);
    return {{"success", true},
            {"data", QJsonObject{{QLatin1String(key), rows},
                                 {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total}, {"total_pages", pages}}}}}};
}

// Shops and employees: the rows under their own key inside "data", with the
// counters and the paging; a shop is titled by its name, a person by first and last name.
inline QJsonObject contractOrgAnswer(const char* key, int page, int perPage, int total, const QString& search) {
    QJsonArray rows;
    const QString prefix = search.isEmpty() ? QStringLiteral("Row") : search;
    for (int i = (page - 1) * perPage; i < qMin(total, page * perPage); ++i)
        rows.append(QJsonObject{{"id", i + 1}, {"name", QStringLiteral("%1 %2").arg(prefix).arg(i + 1)}, {"first_name", prefix},
                                {"last_name", QString::number(i + 1)}, {"type", "boutique"}, {"is_active", 1}});
    const int pages = qMax(1, (total + perPage - 1) / perPage);
    return {{"success", true},
            {"data", QJsonObject{{QLatin1String(key), rows},
                                 {"stats", QJsonObject{{"total", total}}},
                                 {"pagination", QJsonObject{{"page", page}, {"per_page", perPage}, {"total", total}, {"total_pages", pages}}}}}};
}

// The stock alerts: every alert in one answer, the entries under their section
// ("low" here, "out" and "expiry" empty), the counters beside them.
inline QJsonObject contractAlertsAnswer(int, int, int total, const QString& search) {
    QJsonArray rows;
    for (int i = 0; i < total; ++i)
        rows.append(QJsonObject{{"id", i + 1}, {"name", QStringLiteral("%1 %2").arg(search.isEmpty() ? QStringLiteral("Row") : search).arg(i + 1)},
                                {"qty", 1}, {"stock_min", 5}});
    return {{"success", true}, {"stats", QJsonObject{{"low", total}, {"out", 0}, {"expiry", 0}}}, {"low", rows},
            {"out", QJsonArray{}}, {"expiry", QJsonArray{}}};
}

inline const QMap<QString, ListWire>& contractListWires() {
    static const QMap<QString, ListWire> wires{
        {QStringLiteral("brands"), {QStringLiteral("/api/brands.php"), contractCatalogueAnswer}},
        {QStringLiteral("categories"), {QStringLiteral("/api/categories.php"), contractCatalogueAnswer}},
        {QStringLiteral("stock"), {QStringLiteral("/api/stock.php"), contractStockAnswer}},
        {QStringLiteral("products"), {QStringLiteral("/api/products.php"), contractCatalogueAnswer}},
        {QStringLiteral("warehouses"), {QStringLiteral("/api/warehouses.php"), contractWholeListAnswer}},
        {QStringLiteral("grn"), {QStringLiteral("/api/grn.php"), contractWholeListAnswer}},
        {QStringLiteral("putaway"), {QStringLiteral("/api/putaway.php"), contractWholeListAnswer}},
        {QStringLiteral("stockCounts"), {QStringLiteral("/api/stock-counts.php"), contractWholeListAnswer}},
        {QStringLiteral("reorder"), {QStringLiteral("/api/stock-reorder.php"), contractWholeListAnswer}},
        {QStringLiteral("labelBatches"), {QStringLiteral("/api/label-batches.php"), contractWholeListAnswer}},
        {QStringLiteral("transfers"), {QStringLiteral("/api/stock-transfers.php"), contractWholeListAnswer}},
        {QStringLiteral("expiryLogs"), {QStringLiteral("/api/expiry-alert-logs.php"), contractWholeListAnswer}},
        {QStringLiteral("sales"), {QStringLiteral("/api/sales.php"), contractSalesAnswer}},
        {QStringLiteral("customers"), {QStringLiteral("/api/customers.php"), contractCustomersAnswer}},
        {QStringLiteral("debts"), {QStringLiteral("/api/customers.php"), contractCustomersAnswer}},
        {QStringLiteral("invoices"), {QStringLiteral("/api/invoices.php"), contractInvoicesAnswer}},
        {QStringLiteral("purchases"), {QStringLiteral("/api/purchases.php"), [](int p, int n, int t, const QString& s) {
             return contractPurchasingAnswer("purchases", p, n, t, s);
         }}},
        {QStringLiteral("suppliers"), {QStringLiteral("/api/suppliers.php"), [](int p, int n, int t, const QString& s) {
             return contractPurchasingAnswer("suppliers", p, n, t, s);
         }}},
        {QStringLiteral("shops"), {QStringLiteral("/api/shops.php"), [](int p, int n, int t, const QString& s) {
             return contractOrgAnswer("shops", p, n, t, s);
         }}},
        {QStringLiteral("employees"), {QStringLiteral("/api/employees.php"), [](int p, int n, int t, const QString& s) {
             return contractOrgAnswer("employees", p, n, t, s);
         }}},
        // Each section opens with its header row; an empty one shows its header and its note.
        {QStringLiteral("alerts"), {QStringLiteral("/api/alerts.php"), contractAlertsAnswer, QStringLiteral("meta"), true,
                                    [](int answered) { return answered > 0 ? answered + 5 : 0; }, {},
                                    // "low" and its entries, "out" and its note, "expiry" and its note.
                                    [](int answered) { return answered > 0 ? QList<int>{0, answered + 1, answered + 2, answered + 3, answered + 4}
                                                                           : QList<int>{}; }}},
        {QStringLiteral("expenses"), {QStringLiteral("/api/expenses.php"), [](int p, int n, int t, const QString& s) {
             // An expense is titled by its category.
             QJsonObject answer = contractPurchasingAnswer("items", p, n, t, s);
             QJsonObject data = answer.value("data").toObject();
             QJsonArray rows;
             for (const QJsonValue& v : data.value("items").toArray()) {
                 QJsonObject row = v.toObject();
                 row.insert("category", row.value("name"));
                 rows.append(row);
             }
             data.insert("items", rows);
             answer.insert("data", data);
             return answer;
         }}},
        {QStringLiteral("platformConfig"), {QStringLiteral("/api/platform-config.php"), contractConsoleAnswer, {}}},
        {QStringLiteral("referentials"), {QStringLiteral("/api/platform-referentials.php"), contractConsoleAnswer, {}}},
        {QStringLiteral("platformTickets"), {QStringLiteral("/api/platform-support.php"), contractConsoleAnswer, {}}},
        {QStringLiteral("platformHelp"), {QStringLiteral("/api/platform-help.php"), contractHelpAnswer, {}}},
        {QStringLiteral("impersonation"), {QStringLiteral("/api/platform-impersonation.php"), contractConsoleAnswer, {}}},
        {QStringLiteral("platformStorage"), {QStringLiteral("/api/platform-storage.php"), contractConsoleAnswer, {}}},
        {QStringLiteral("announcements"), {QStringLiteral("/api/platform-announcements.php"), contractConsoleAnswer, {}}},
        {QStringLiteral("emailCampaigns"), {QStringLiteral("/api/platform-email-marketing.php"), contractConsoleAnswer, {}}},
        {QStringLiteral("pushCampaigns"), {QStringLiteral("/api/platform-push-marketing.php"), contractConsoleAnswer, {}}},
        {QStringLiteral("platformUsers"), {QStringLiteral("/api/platform-users.php"), contractSuperAdminAnswer, {}}},
        {QStringLiteral("platformInvoices"), {QStringLiteral("/api/platform-invoices.php"), contractConsoleAnswer, {}}},
        {QStringLiteral("platformPayments"), {QStringLiteral("/api/platform-payments.php"), contractConsoleAnswer, {}}},
        // The console's health list.
        {QStringLiteral("health"), {QStringLiteral("/api/platform-enterprise-health.php"), contractHealthAnswer, {}}},
        {QStringLiteral("promoCodes"), {QStringLiteral("/api/platform-promo-codes.php"), contractConsoleAnswer, {}}},
        // A creation first reads the enterprises it offers.
        {QStringLiteral("subscriptions"), {QStringLiteral("/api/platform-subscriptions.php"), contractConsoleAnswer, {}, false, {},
                                           {{QStringLiteral("/api/platform-enterprises.php"), contractConsoleAnswer(1, 50, 2, {})}}}},
        // Every plan in one answer, searched by the backend.
        {QStringLiteral("plans"), {QStringLiteral("/api/platform-subscription-plans.php"), contractConsoleAnswer, {}, true}},
    };
    return wires;
}
