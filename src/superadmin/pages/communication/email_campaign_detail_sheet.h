#pragma once

// One e-mail campaign read afresh behind the loading sheet: its figures,
// subject, recipients (copied in one press), failures, an excerpt and the
// full HTML preview, and its deletion after a confirmation (one at a time; a
// failed one keeps the sheet open).

#include "app/kit/sheet_frame.h"

#include <QJsonObject>
#include <QPointer>
#include <functional>
#include <optional>

class QPushButton;

class EmailCampaignDetailSheet : public LoadingSheet {
    Q_OBJECT
public:
    EmailCampaignDetailSheet(CorvantaModalRoute* route, qint64 id, const QJsonObject& row, std::function<void()> changed,
                             QWidget* parent = nullptr);
    static CorvantaModalRoute* open(QWidget* from, qint64 id, const QJsonObject& row, std::function<void()> changed,
                                    std::function<void(std::optional<bool>)> done);
    void remove();
    void copyRecipients();
    QJsonObject campaign() const { return record().value_or(QJsonObject{}); }

private:
    void render(const QJsonObject& campaign);
    qint64 id_;
    std::function<void()> changed_;
    QPointer<QPushButton> delete_;
};
