#pragma once

// The franchise network the enterprise heads or belongs to, its members and
// their consolidated sales.

#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct FranchiseResult {
    std::optional<QJsonObject> network; // none: the enterprise belongs to no network
    QList<QJsonObject> members;
    std::optional<QString> role; // "franchisor" or "franchisee"
    bool isOwner = false;
    std::optional<QString> error;
};

struct FranchiseStatsResult {
    std::optional<QJsonObject> network;
    QList<QJsonObject> members;
    QJsonObject totals;
    QJsonObject period;
    bool sameCurrency = true; // false: no network total can be shown
    QString currencySymbol = QStringLiteral("€");
    std::optional<QString> error;
};

// The named arguments of a membership action; each is sent only when given.
struct FranchiseActionFields {
    std::optional<QString> name;            // "create_network"
    std::optional<QString> enterpriseEmail; // "add_member"
    std::optional<qint64> memberId;         // "remove_member"
};

class FranchiseApi {
public:
    static void fetchFranchiseWithError(QObject* receiver, std::function<void(FranchiseResult)> done);
    // period: "today", "week", "month" or "year".
    static void fetchFranchiseStatsWithError(const QString& period, QObject* receiver,
                                             std::function<void(FranchiseStatsResult)> done);
    // action: "create_network", "add_member" or "remove_member".
    static void franchiseAction(const QString& action, const FranchiseActionFields& fields, QObject* receiver,
                                std::function<void(ApiActionResult)> done);
};
