#pragma once

// Stock screens against the fake backend, inside a real page stack, with the
// stock rights.
#include "catalog_screens/catalog_fixture.h"

#include "app/kit/chip.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/record_page.h"
#include "app/widgets/corvanta_premium_ui.h"

class StockFixture : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        ApiService::instance().applyPermissions(QJsonObject{{"stock.view", true}, {"stock.manage", true}, {"products.view", true}}, 1,
                                                false, std::nullopt);
    }
    // Clicks a kit chip or tap box by name.
    void tap(const QString& name) {
        auto* w = find<CorvantaTapBox>(name);
        ASSERT_NE(w, nullptr) << name.toStdString();
        emit w->clicked();
        settle();
    }
    static QJsonObject shop(int id, const QString& name) { return {{"id", id}, {"name", name}, {"code", name.left(3).toUpper()}}; }
};
