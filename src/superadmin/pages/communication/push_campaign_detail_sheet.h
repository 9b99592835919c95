#pragma once

// One push campaign as recorded: status, what was pushed, the delivery
// counts, audience, template, type, date, author and the recipients (20
// shown), and its deletion after a confirmation (one at a time; a failure
// keeps the sheet open).

#include "app/kit/latest_request.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

class CommSheetFrame;
class CorvantaModalRoute;
class QPushButton;

class PushCampaignDetailSheet : public QWidget {
    Q_OBJECT
public:
    PushCampaignDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, std::function<void()> changed,
                            QWidget* parent = nullptr);
    static CorvantaModalRoute* open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed,
                                    std::function<void(std::optional<bool>)> done);
    void load();
    void remove();
    const QJsonObject& campaign() const { return campaign_; }

private:
    void render();
    CorvantaModalRoute* route_;
    qint64 id_;
    std::function<void()> changed_;
    CommSheetFrame* frame_;
    QPushButton* delete_;
    QJsonObject campaign_;
    bool loading_ = true;
    bool deleting_ = false;
    std::optional<QString> error_;
    LatestRequest latest_;
};
