#pragma once

// The home dashboard's figures, the reports screen's figures and charts, and
// the printable reports (HTML and PDF addresses).

#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct DashboardData {
    QString currencySymbol = QStringLiteral("€");
    QJsonObject kpis; // "ca_jour", "ca_mois", "ventes_jour", "evolution_ca_mois_pct"...
    qint64 totalAlertes = 0;
    QList<QJsonObject> recentSales;
    QList<QJsonObject> recentActivity;
    QList<QJsonObject> stockAlerts;
    QList<QJsonObject> expiryAlerts;
    QList<QJsonObject> overdueInvoices;
    QList<QJsonObject> customerDebts;
    QList<QJsonObject> caTrend7d;

    // The backend's changes in percent; none when it sends none.
    std::optional<double> evolutionCaJourPct() const;
    std::optional<double> evolutionCaMoisPct() const;

    static DashboardData fromJson(const QJsonObject& data);
};

// A report's date range ("yyyy-MM-dd", empty for no bound) and shop (0 for all).
struct ReportsFilters {
    QString dateFrom;
    QString dateTo;
    qint64 shopId = 0;

    ApiQuery toQuery() const;
};

struct ReportsStats {
    double sales = 0;
    double purchases = 0;
    double expenses = 0;
    double invoices = 0;
    double gross = 0;
    double stockValuation = 0;
    double net = 0;
    double salesCollected = 0;
    double salesRemaining = 0;
    double customerDebtTotal = 0;
    qint64 customersInDebt = 0;
    double netCash = 0;

    static ReportsStats fromJson(const std::optional<QJsonObject>& json);
};

struct ReportsMeta {
    QList<QJsonObject> shops; // {"id", "name"}

    static ReportsMeta fromJson(const std::optional<QJsonObject>& json);
};

struct ReportsDashboardResult {
    QString currencySymbol = QStringLiteral("€");
    ReportsStats stats;
    QList<QJsonObject> latestSales;
    QList<QJsonObject> latestPurchases;
    QList<QJsonObject> latestExpenses;
    QList<QJsonObject> customerBalances;
    QList<QJsonObject> pdfTypes; // "id" (the report type) and "label"
    std::optional<ReportsMeta> meta;

    static ReportsDashboardResult fromJson(const QJsonObject& data);
};

struct ReportHtmlResult {
    std::optional<QString> html;
    std::optional<QString> error;
};

class ReportsApi {
public:
    static void fetchDashboardWithError(QObject* receiver, std::function<void(FetchResult<DashboardData>)> done);
    static void fetchReportsDashboardWithError(const ReportsFilters& filters, bool withMeta, QObject* receiver,
                                               std::function<void(FetchResult<ReportsDashboardResult>)> done);
    // type: "sales_daily", "top_products_qty", "stock_status"... An answer the
    // backend refuses gives an empty chart; an unreadable one gives none.
    static void fetchReportChart(const QString& type, QObject* receiver,
                                 std::function<void(std::optional<ReportChartData>)> done);
    // The same for the report's period and shop ("date_from", "date_to", "shop_id"),
    // so that the charts belong to the figures they are shown with.
    static void fetchReportChart(const QString& type, const ReportsFilters& filters, QObject* receiver,
                                 std::function<void(std::optional<ReportChartData>)> done);
    static void fetchReportHtmlWithError(const QString& type, const ReportsFilters& filters, QObject* receiver,
                                         std::function<void(ReportHtmlResult)> done);
    static void fetchReportHtml(const QString& type, const ReportsFilters& filters, QObject* receiver,
                                std::function<void(std::optional<QString>)> done);
    // The documents need the session: download them with ApiService::fetchAuthenticatedBytes.
    static QString reportsHtmlUrl(const QString& type, const ReportsFilters& filters);
    static QString reportsPdfUrl(const QString& type, const ReportsFilters& filters);

    static inline const QString invalidServerAnswerText = QStringLiteral("Réponse invalide du serveur");
    static QString emptyAnswerText(int status) { return QStringLiteral("Réponse vide (%1)").arg(status); }
};

namespace detail {
// How a chart endpoint is read.
enum class ChartRules {
    reports,      // no first-character test; a refusal is an "error" text that is not empty
    organisation, // the body must begin with "{"; a refusal is any "error" that is not null
};
// The chart read shared by the report, shop and employee charts: none
// without a session or when the answer cannot be read, an empty chart when
// the backend refuses, else the chart.
void fetchChart(const ApiCall& call, ChartRules rules, QObject* receiver,
                std::function<void(std::optional<ReportChartData>)> done);
} // namespace detail
