#pragma once

// Logistics pages against the fake backend inside a real page stack, with
// a role that may see and move stock.
#include "catalog_screens/catalog_fixture.h"

#include "app/kit/record_page.h"
#include "app/kit/list_screen.h"
#include "app/kit/page_stack.h"
#include "app/kit/record_page.h"
#include "app/widgets/corvanta_premium_ui.h"
#include "app/widgets/corvanta_box.h"

#include <QJsonArray>

class LogisticsFixture : public CatalogFixture {
protected:
    void SetUp() override {
        CatalogFixture::SetUp();
        ApiService::instance().applyPermissions(
            QJsonObject{{"stock.view", true}, {"stock.manage", true}, {"purchases.view", true}, {"products.view", true}}, 1,
            false, std::nullopt);
    }
    // Shows a page as the hub would and lets its first load finish.
    template <class Page>
    Page* show(Page* page) {
        nav->push(page);
        settle();
        return page;
    }
    // A record's page: its load is over and the record shows.
    static bool idle(RecordPage* page) {
        return QTest::qWaitFor([&] { return !page->isLoading() && page->hasRecord(); }, 8000);
    }
    // A page on the kit's list: its load is over.
    static bool idle(ListScreenBase* list) {
        return QTest::qWaitFor([&] { return !list->controller()->isLoading(); }, 8000);
    }
    // The statistic values a page shows, in order (a record's page, or the figure strip of a list).
    QStringList statValues(const QString& name) const {
        QStringList out;
        settle();
        if (auto* figures = find<QWidget>(name + "Figures"))
            for (auto* value : figures->findChildren<CorvantaText*>("recordFigureValue")) out << value->text();
        else if (auto* strip = find<QWidget>(name + "Kpis"))
            for (auto* value : strip->findChildren<CorvantaText*>("listKpiValue")) out << value->text();
        return out;
    }
    static QJsonObject answer(const QJsonObject& data) { return {{"success", true}, {"data", data}}; }
};
