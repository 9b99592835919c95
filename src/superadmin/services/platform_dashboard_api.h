#pragma once

// The console dashboard's one answer: service-wide indicators, six chart
// series and three short lists of recent events, all computed by the server.
// The client only counts, sums and formats.

#include "superadmin/services/platform_api_client.h"

#include <QStringList>

struct PlatformDashboardData {
    QJsonObject kpis;
    QJsonObject charts;
    QJsonObject recent;
    QString currencySymbol = QStringLiteral("€");
    std::optional<QString> generatedAt;

    // "kpis", "charts" or "recent" of the wrong kind fail the reading.
    static PlatformDashboardData fromJson(const QJsonObject& data);

    qint64 kpiInt(const QString& key) const;
    QString kpiCount(const QString& key) const;
    // The value's text when present and not blank (untrimmed), else the fallback.
    QString kpiLabel(const QString& key, const QString& fallback = {}) const;
    // The average health score: "—" when absent, empty, false or not above 0;
    // the integer for a whole number, else one decimal ("72.5").
    QString kpiHealthScore() const;
    QJsonObject chart(const QString& key) const;
    QStringList chartLabels(const QString& key) const;
    QList<double> chartValues(const QString& key) const;
    QStringList chartColors(const QString& key) const;
    // The recent list under the key; a non-list is empty, non-objects are skipped.
    QList<QJsonObject> recentList(const QString& key) const;
};

class PlatformDashboardApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-dashboard.php");
    static PlatformDashboardApi& instance();
    void fetchOverview(QObject* receiver, std::function<void(PlatformRead<PlatformDashboardData>)> done);

private:
    PlatformDashboardApi() = default;
};
