/*
 * Declares the filters, the result types and the static calls for reading cash-register data. Each
 * call returns nothing itself: it takes a receiver and a callback, and the answer arrives through
 * the callback as one result struct. The overview and the session list share the same filters,
 * while the detail call needs only a session id. Result structs handed to a callback carry an
 * optional error beside their content, so look at the error before taking an empty list to mean
 * that there is no data.
 */
#pragma once

#include "services/api/api_request.h"
#include "services/api/reports_api.h" // ReportsMeta

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// Cash-register back office: the overview, the paged list of register
// sessions and one session's detail, all from one endpoint told apart by "action".

struct CashRegisterFilters {
    QString dateFrom; // yyyy-MM-dd
    QString dateTo;
    qint64 shopId = 0;
    QString status;

    ApiQuery toQuery() const;
    // Compares all four fields, so a change to either date, the shop or the status makes two
    // filters unequal.
    bool operator==(const CashRegisterFilters&) const = default;
};

struct CashRegisterStats {
    qint64 sessionsOpen = 0;
    qint64 sessionsClosed = 0;
    double totalSales = 0;
    qint64 totalSalesCount = 0;
    double openingCashSum = 0;
    double cashDifferenceSum = 0;
    qint64 cashDifferencePositive = 0;
    qint64 cashDifferenceNegative = 0;
    static CashRegisterStats fromJson(const QJsonObject& json);
};

struct CashRegisterOverviewResult {
    QString currencySymbol = QStringLiteral("€");
    CashRegisterStats stats;
    QList<QJsonObject> perShop;
    QList<QJsonObject> chartDays;
    QList<QJsonObject> openSessions;
    QList<QJsonObject> pdfTypes;
    std::optional<ReportsMeta> meta; // the shop filter's options; none unless asked for

    static CashRegisterOverviewResult fromJson(const QJsonObject& data);
};

// The parsed overview has no error field of its own, so the failure text sits beside it here.
struct CashRegisterOverviewFetch {
    std::optional<CashRegisterOverviewResult> data;
    std::optional<QString> error;
};

struct CashRegisterSessionsResult {
    std::optional<QString> error;
    QList<QJsonObject> items;
    QJsonObject pagination;
};

struct CashRegisterDetailResult {
    std::optional<QString> error;
    QList<QJsonObject> sales;
    QJsonObject salesSummary;
    std::optional<QJsonObject> session;
};

class CashRegisterApi {
public:
    static constexpr int pageSize = 20;

    static void fetchCashRegisterOverview(const CashRegisterFilters& filters, bool withMeta, QObject* receiver,
                                          std::function<void(CashRegisterOverviewFetch)> done);
    static void fetchCashRegisterSessions(const CashRegisterFilters& filters, int page, QObject* receiver,
                                          std::function<void(CashRegisterSessionsResult)> done);
    static void fetchCashRegisterDetail(qint64 sessionId, QObject* receiver,
                                        std::function<void(CashRegisterDetailResult)> done);
};
