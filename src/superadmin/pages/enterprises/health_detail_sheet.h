#pragma once

// One tenant's health: score, risk, figures, risk factors, recommendations,
// timeline, score history and related alerts, with the alerts to raise for
// the support team, a read mark, an e-mail to the client and the way to its
// page. The change callback (the list's reload) runs after each change.

#include "superadmin/services/platform_enterprises_api.h"

#include <QJsonObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class QVBoxLayout;

class HealthDetailSheet : public QWidget {
    Q_OBJECT
public:
    static void open(QWidget* from, qint64 enterpriseId, const QJsonObject& row, std::function<void()> changed);

    HealthDetailSheet(qint64 enterpriseId, const QJsonObject& row, std::function<void()> changed, CorvantaModalRoute* route,
                      QWidget* parent = nullptr);
    void load();
    void createAlert(const QString& type);
    void markAlertRead(qint64 alertId);
    bool isBusy() const { return busy_; }
    bool isLoading() const { return loading_; }
    const std::optional<PlatformHealthDetailResult>& record() const { return record_; }
    // The page the enterprise's detail is pushed over.
    void setOpener(QWidget* opener) { opener_ = opener; }

private:
    QJsonObject ent() const { return record_ ? record_->enterprise : row_; }
    void render();

    qint64 id_;
    QJsonObject row_;
    std::function<void()> changed_;
    CorvantaModalRoute* route_;
    std::optional<PlatformHealthDetailResult> record_;
    bool loading_ = true, busy_ = false;
    QVBoxLayout* body_;
    QPointer<QWidget> opener_;
};
