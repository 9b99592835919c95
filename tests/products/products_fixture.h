#pragma once

// The product pages against the fake backend, inside a real page stack.
#include "catalog_screens/catalog_fixture.h"

#include "core/locale/locale_controller.h"
#include "services/api/api_service.h"

#include <QAccessible>
#include <QJsonArray>

inline const QString kProductsPath = QStringLiteral("/api/products.php");
inline const QString kActivitiesPath = QStringLiteral("/api/product-activities.php");

inline QJsonObject productRowJson(int id, const QString& name, double stock = 12, double salePrice = 4.95) {
    return {{"id", id},
            {"name", name},
            {"sku", QStringLiteral("SKU-%1").arg(id)},
            {"sale_price", salePrice},
            {"cost_price", 2.6},
            {"stock_quantity", stock},
            {"track_stock", true},
            {"alert_stock", true},
            {"stock_min", 5},
            {"category_name", "Boissons"}};
}

// A list answer: the rows, a total, and the meta and stats when given.
inline QJsonObject productsListJson(const QJsonArray& rows, int total, int page = 1, const QJsonObject& meta = {},
                                    const QJsonObject& stats = {}) {
    QJsonObject o{{"success", true},
                  {"data", rows},
                  {"currency_symbol", "€"},
                  {"pagination", QJsonObject{{"page", page}, {"per_page", 20}, {"total", total}, {"total_pages", (total + 19) / 20}}}};
    if (!meta.isEmpty()) o.insert("meta", meta);
    if (!stats.isEmpty()) o.insert("stats", stats);
    return o;
}

class ProductsFixture : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        LocaleController::instance().setFromApiCode(QStringLiteral("fr"), false);
    }
    static void grant(std::initializer_list<const char*> rights) {
        QJsonObject p{{"products.view", true}};
        for (const char* r : rights) p.insert(QString::fromLatin1(r), true);
        ApiService::instance().applyPermissions(p, 1, false, std::nullopt);
    }
    QList<RecordedRequest> listRequests() const {
        QList<RecordedRequest> out;
        for (const auto& r : backend.requestsTo(kProductsPath))
            if (r.method == "GET" && r.query.hasQueryItem("page")) out << r;
        return out;
    }
    bool idle(ListScreenBase* list) {
        return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000);
    }
    // The keys of the chips named `prefix` + key that a screen reader hears
    // checked; every one of them must be heard as a radio button (one value
    // of the row at a time).
    QStringList heardChecked(const QString& prefix) {
        settle(); // chips a rebuild replaced are gone
        QStringList checked;
        int seen = 0;
        for (QPushButton* b : nav->findChildren<QPushButton*>()) {
            if (!b->objectName().startsWith(prefix)) continue;
            ++seen;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
            EXPECT_EQ(iface->role(), QAccessible::RadioButton) << b->objectName().toStdString();
            if (iface->state().checked) checked << b->objectName().mid(prefix.size());
        }
        EXPECT_GT(seen, 1) << prefix.toStdString();
        return checked;
    }
};
