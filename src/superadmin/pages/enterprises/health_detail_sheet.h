#pragma once

// One tenant's health, on the kit's loading sheet: score, risk, figures, risk
// factors, recommendations, timeline, score history and related alerts, with
// the alerts to raise for the support team, a read mark, an e-mail to the
// client and the way to its page. The header names the enterprise, and its
// plan once the record is read. The change callback (the list's reload) runs
// after each change; the sheet then reads the record again.

#include "app/kit/sheet_frame.h"
#include "superadmin/services/platform_enterprises_api.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

class HealthDetailSheet : public LoadingSheet {
    Q_OBJECT
public:
    static void open(QWidget* from, qint64 enterpriseId, const QJsonObject& row, std::function<void()> changed);

    HealthDetailSheet(qint64 enterpriseId, const QJsonObject& row, std::function<void()> changed, CorvantaModalRoute* route,
                      QWidget* parent = nullptr);
    void createAlert(const QString& type);
    void markAlertRead(qint64 alertId);
    // The record last shown, in its parts; none before one was read.
    const std::optional<PlatformHealthDetailResult>& detail() const { return detail_; }
    // The page the enterprise's detail is pushed over.
    void setOpener(QWidget* opener) { opener_ = opener; }

private:
    QJsonObject ent() const { return detail_ ? detail_->enterprise : row_; }
    void render(const QJsonObject& record);
    void setActionsEnabled(bool enabled);
    // A write under the busy guard; on success the list reloads and so does the sheet.
    void post(const std::function<void(QObject* receiver, std::function<void(ApiActionResult)> done)>& send,
              const QString& doneText);

    qint64 id_;
    QJsonObject row_;
    std::function<void()> changed_;
    std::optional<PlatformHealthDetailResult> detail_;
    QList<QPointer<QPushButton>> actions_;
    QPointer<QWidget> opener_;
};
