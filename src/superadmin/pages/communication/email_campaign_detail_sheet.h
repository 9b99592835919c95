#pragma once

// One e-mail campaign as the server reports it: counts, subject, every
// recipient (copied on demand), the failures, an excerpt and the full HTML,
// and its deletion after a confirmation (one at a time; a failure keeps the
// sheet open).

#include "app/kit/latest_request.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

class CommSheetFrame;
class CorvantaModalRoute;

class EmailCampaignDetailSheet : public QWidget {
    Q_OBJECT
public:
    EmailCampaignDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, std::function<void()> changed,
                             QWidget* parent = nullptr);
    static CorvantaModalRoute* open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed,
                                    std::function<void(std::optional<bool>)> done);
    void load();
    void remove();
    void copyRecipients();
    const QJsonObject& campaign() const { return campaign_; }
    bool isDeleting() const { return deleting_; }

private:
    void render();
    CorvantaModalRoute* route_;
    qint64 id_;
    std::function<void()> changed_;
    CommSheetFrame* frame_;
    QJsonObject campaign_;
    bool loading_ = true;
    bool deleting_ = false;
    std::optional<QString> error_;
    LatestRequest latest_;
};
