/*
 * Drives the invoices screen through a fake backend: it grants rights, builds JSON answers, opens
 * the screen and reads back the requests it sent. The builders nest, with documents going into a
 * list or detail answer and sales into the optional meta block of a list answer. Opening the
 * screen waits for its first page, so the answer to that request has to be in place beforehand.
 */
#pragma once

// Invoicing screens against the fake backend, inside a real page stack, with
// the invoicing rights.
#include "catalog_screens/catalog_fixture.h"

#include "app/pages/invoicing/invoices_screen.h"

#include <QJsonArray>

// Lists, single documents and the customer search share this path and differ only in their query,
// which is why listRequests() looks at the query items.
inline const QString kInvoicesPath = QStringLiteral("/api/invoices.php");
inline const QString kInvoicesFromSalesPath = QStringLiteral("/api/invoices-from-sales.php");

class InvoicingFixture : public CatalogFixture {
protected:
    void SetUp() override {
        // The base setup comes first, so the rights below are applied on top of the state it
        // prepares.
        CatalogFixture::SetUp();
        grant(true);
    }
    // Without manage, the key is left out of the object rather than set to false.
    static void grant(bool manage) {
        QJsonObject rights{{"invoices.view", true}};
        if (manage) rights.insert("invoices.manage", true);
        ApiService::instance().applyPermissions(rights, 1, false, std::nullopt);
    }
    // The payment fields do not follow the status: a document built as "paid" still says unpaid
    // with 0 paid, unless the test changes those keys in the returned object.
    static QJsonObject document(int id, const QString& number, const QString& type = QStringLiteral("invoice"),
                                const QString& status = QStringLiteral("sent"), double total = 120) {
        return {{"id", id},           {"invoice_number", number}, {"type", type},
                {"status", status},   {"payment_status", "unpaid"}, {"customer_name", "Amélie Durand"},
                {"total", total},     {"amount_paid", 0}};
    }
    static QJsonObject sale(int id, const QString& number, double total) {
        return {{"id", id}, {"sale_number", number}, {"customer_name", "Karim Benali"}, {"total", total}};
    }
    // The ids tie together: default_currency_id 1 points at the EUR entry, and template 3 is the
    // default for invoices.
    static QJsonObject meta(const QJsonArray& sales = {}) {
        return {{"shops", QJsonArray{QJsonObject{{"id", 1}, {"name", "Boutique Centre"}}}},
                {"currencies", QJsonArray{QJsonObject{{"id", 1}, {"code", "EUR"}, {"symbol", "€"}}}},
                {"templates", QJsonArray{QJsonObject{{"id", 3}, {"name", "Classique"}, {"type", "invoice"}, {"is_default", 1}}}},
                {"products", QJsonArray{QJsonObject{{"id", 11}, {"name", "Café moulu"}, {"selling_price", 4.5}, {"tax_rate", 20}}}},
                {"sales", sales},
                {"default_currency_id", 1}};
    }
    // What the customer pickers' search answers.
    static QJsonObject customerSearchAnswer() {
        return {{"success", true},
                {"data", QJsonObject{{"customers", QJsonArray{QJsonObject{{"id", 1}, {"first_name", "Amélie"}, {"last_name", "Durand"},
                                                                          {"name", "Amélie Durand"}}}}}}};
    }
    // The stats are fixed figures, not sums over the documents; only the overdue count can be
    // chosen. Pagination is always a single page whose total is the number of documents passed.
    static QJsonObject listAnswer(const QJsonArray& documents, const std::optional<QJsonObject>& withMeta = std::nullopt,
                                  int overdue = 0) {
        QJsonObject data{{"invoices", documents},
                         {"currency_symbol", "€"},
                         {"stats", QJsonObject{{"total_amount", 1234.5}, {"avg_amount", 61.7}, {"invoice_count", 9}, {"quote_count", 2},
                                               {"credit_count", 1}, {"overdue_count", overdue}}},
                         {"pagination", QJsonObject{{"page", 1}, {"per_page", 20}, {"total", documents.size()}, {"total_pages", 1}}}};
        // Without a meta argument the key is absent, not null.
        if (withMeta) data.insert("meta", *withMeta);
        return {{"success", true}, {"data", data}};
    }
    static QJsonObject detailAnswer(const QJsonObject& invoice, const QJsonArray& items = {}, const QJsonArray& payments = {}) {
        return {{"success", true},
                {"data", QJsonObject{{"invoice", invoice}, {"items", items}, {"payments", payments}, {"currency_symbol", "€"}}}};
    }
    ListScreenBase* openInvoices() {
        auto* list = qobject_cast<ListScreenBase*>(makeInvoicesScreen());
        nav->push(list);
        settle();
        // EXPECT is used because an ASSERT returns nothing from its function, which does not
        // compile in one that returns a pointer.
        EXPECT_TRUE(waitFirstPage(list));
        settle();
        return list;
    }
    // Keeps only list loads: a GET with id=5 or with customer_search is skipped, so counts are not
    // disturbed by details or the customer pickers.
    QList<RecordedRequest> listRequests() const {
        QList<RecordedRequest> out;
        for (const auto& r : requestsWith("GET", kInvoicesPath))
            if (!r.query.hasQueryItem("id") && !r.query.hasQueryItem("customer_search")) out << r;
        return out;
    }
    // Taps a kit tap box by name.
    void tap(const QString& name) {
        auto* w = find<CorvantaTapBox>(name);
        // A failed ASSERT leaves only this helper; the calling test carries on after it.
        ASSERT_NE(w, nullptr) << name.toStdString();
        // The signal is emitted directly, without a mouse event, so the position and visibility of
        // the box play no part.
        emit w->clicked();
        settle();
    }
};
