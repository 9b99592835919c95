/*
 * Grants the sales and point-of-sale rights before a test runs, and builds the JSON that a test
 * scripts as the backend's answer. sale() makes one row, and salesAnswer() wraps rows with
 * statistics and pagination.
 */
#pragma once

// Sales screens against the fake backend, inside a real page stack, with the
// sales rights.
#include "catalog_screens/catalog_fixture.h"

#include "app/kit/chip.h"

#include <QJsonArray>

class SalesFixture : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        grant(true);
    }
    // Without cancel the "sales.cancel" key is left out, not sent as false.
    static void grant(bool cancel) {
        QJsonObject rights{{"sales.view", true}, {"pos.access", true}};
        if (cancel) rights.insert("sales.cancel", true);
        ApiService::instance().applyPermissions(rights, 1, false, std::nullopt);
    }
    // Emits the signal itself, with no mouse event. A missing widget ends tap() but not the
    // calling test, which goes on.
    void tap(const QString& name) {
        auto* w = find<CorvantaTapBox>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        emit w->clicked();
        settle();
    }
    // The total and page counts are taken as given, not computed from the rows, so six rows can
    // claim 46 sales. An empty meta leaves its key out.
    static QJsonObject salesAnswer(const QJsonArray& sales, int total, int page = 1, int pages = 1, const QJsonObject& meta = {}) {
        QJsonObject data{{"currency_symbol", "€"},
                         {"sales", sales},
                         {"stats", QJsonObject{{"total_sales", total}, {"total_amount", 1234.5}, {"avg_amount", 61.7}, {"completed_count", 3},
                                               {"pending_count", 1}, {"cancelled_count", 0}, {"paid_count", 2}, {"partial_count", 1},
                                               {"unpaid_count", 1}}},
                         {"pagination", QJsonObject{{"page", page}, {"per_page", 20}, {"total", total}, {"total_pages", pages}}}};
        if (!meta.isEmpty()) data.insert("meta", meta);
        return {{"success", true}, {"data", data}};
    }
    static QJsonObject sale(int id, const QString& number, double total, const QString& status = "completed",
                            const QString& payment = "paid") {
        return {{"id", id},          {"sale_number", number},          {"total", total},
                {"status", status},  {"payment_status", payment},     {"sold_at", "2024-03-05 09:07:00"},
                {"shop_name", "Boutique Centre"}, {"employee_name", "Inès Moreau"}, {"currency_symbol", "€"}};
    }
};
