#pragma once

// The service's configuration keys (grouped: mail, branding, integrations,
// general) and the shared referentials (currencies, countries, exchange rates,
// tax rates), each endpoint choosing its read by a "resource" key.

#include "superadmin/services/platform_api_client.h"

using PlatformConfigListResult = PlatformListResult;
using PlatformReferentialsListResult = PlatformListResult;

struct PlatformConfigGroup {
    QList<QJsonObject> items;
    static PlatformConfigGroup fromJson(const QJsonObject& data);
};
struct PlatformFiltersRead {
    QJsonObject filters; // the whole "data"
};
struct PlatformOverviewRead {
    QJsonObject stats;
    static PlatformOverviewRead fromJson(const QJsonObject& data);
};

class PlatformConfigApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-config.php");
    static PlatformConfigApi& instance();
    void fetchList(const QString& group, int page, const QString& q, QObject* receiver,
                   std::function<void(PlatformRead<PlatformConfigListResult>)> done);
    void fetchGroup(const QString& group, QObject* receiver, std::function<void(PlatformRead<PlatformConfigGroup>)> done);
    void fetchFilters(QObject* receiver, std::function<void(PlatformRead<PlatformFiltersRead>)> done);
    void fetchOverview(QObject* receiver, std::function<void(PlatformRead<PlatformOverviewRead>)> done);
    // create, update, delete, bulk_update, test_mail.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

private:
    PlatformConfigApi() = default;
};

class PlatformReferentialsApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-referentials.php");
    static PlatformReferentialsApi& instance();
    void fetchList(int page, const QString& q, const QString& resource, QObject* receiver,
                   std::function<void(PlatformRead<PlatformReferentialsListResult>)> done);
    void fetchOverview(QObject* receiver, std::function<void(PlatformRead<PlatformOverviewRead>)> done);
    void fetchFilters(QObject* receiver, std::function<void(PlatformRead<PlatformFiltersRead>)> done);
    // The body carries "resource" too; a field never replaces it.
    void postAction(const QString& action, const QString& resource, const PlatformActionArgs& args, QObject* receiver,
                    PlatformActionDone done);

private:
    PlatformReferentialsApi() = default;
};
