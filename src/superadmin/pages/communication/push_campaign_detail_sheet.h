#pragma once

// One push campaign read afresh behind the loading sheet: status, what was
// pushed, the delivery counts, audience, template, type, date, author and the
// recipients (20 shown), and its deletion after a confirmation (one at a
// time; a failure keeps the sheet open).

#include "app/kit/sheet_frame.h"

#include <QJsonObject>
#include <QPointer>
#include <functional>
#include <optional>

class QPushButton;

class PushCampaignDetailSheet : public LoadingSheet {
    Q_OBJECT
public:
    PushCampaignDetailSheet(CorvantaModalRoute* route, qint64 id, std::function<void()> changed, QWidget* parent = nullptr);
    static CorvantaModalRoute* open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed,
                                    std::function<void(std::optional<bool>)> done);
    void remove();
    QJsonObject campaign() const { return record().value_or(QJsonObject{}); }

private:
    void render(const QJsonObject& campaign);
    qint64 id_;
    std::function<void()> changed_;
    QPointer<QPushButton> delete_;
};
