#pragma once

// The franchise network of the enterprise: its members and role, a new
// network, franchisees added by e-mail and removed after a question, and the
// network's consolidated sales per period.
//
// Object names: franchise, franchiseBack, franchiseError, franchiseRetry,
// franchiseCreate, franchiseAdd, franchiseStatsLink, franchiseMember<i>,
// franchiseRemove<i>; franchiseStats, franchiseStatsPeriod_<key>,
// franchiseStatsKpi<i>, franchiseStatsRow<i>, franchiseStatsNotice.

#include "app/kit/latest_request.h"
#include "services/api/franchise_api.h"

#include <QWidget>
#include <functional>

class QVBoxLayout;

// "Franchiseur" for the franchisor, "Franchisé" for any other role, in the interface language.
QString franchiseRoleLabel(const QString& role);
QString franchisePeriodLabel(const QString& period);

class FranchiseScreen : public QWidget {
    Q_OBJECT
public:
    explicit FranchiseScreen(QWidget* parent = nullptr);
    static void open(QWidget* from, std::function<void()> closed = {});

private:
    void load();
    void render();
    void createNetwork();
    void addMember();
    void removeMember(const QJsonObject& member);

    LatestRequest latest_;
    bool loading_ = true;
    bool busy_ = false;
    FranchiseResult data_;
    QVBoxLayout* body_;
};

class FranchiseStatsScreen : public QWidget {
    Q_OBJECT
public:
    explicit FranchiseStatsScreen(QWidget* parent = nullptr);
    static void open(QWidget* from, std::function<void()> closed = {});
    QString period() const { return period_; }

private:
    void load();
    void render();

    LatestRequest latest_;
    bool loading_ = true;
    QString period_ = QStringLiteral("month");
    FranchiseStatsResult data_;
    QVBoxLayout* body_;
};
