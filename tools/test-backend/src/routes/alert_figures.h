#pragma once

// The enterprise's stock and expiry alerts, counted in one place: the alerts
// screen lists them and the dashboard's alert count reads the same figures.
#include "tenant_scope.h"

#include <QJsonObject>
#include <QList>
#include <QString>

struct EnterpriseAlertsQuery {
    QString q;    // name or SKU
    QString type; // "low", "out", "expiry"; empty or "all": every kind
    qint64 categoryId = 0, brandId = 0, shopId = 0;
    qint64 days = 90; // lots expiring within this many days
    bool countOnly = false; // the stats only, counted in SQL (no rows read out)
};

// {"stats": {low, out, expiry, total}, "low": [...], "out": [...], "expiry": [...]};
// acknowledged alerts are left out.
QJsonObject enterpriseAlerts(TenantScope& scope, const EnterpriseAlertsQuery& query);

// Whether `shops` holds every shop of the enterprise: a product's stock over
// them is then the one product_quantities keeps (joined on the product's id),
// read in place of summing each product's shops.
bool countsEveryShop(TenantScope& scope, const QList<qint64>& shops);
