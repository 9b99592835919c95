#pragma once

// One system announcement fetched afresh: message, targeting, dates and
// author, and its actions (copy, edit, switch on or off, duplicate, delete
// after a confirmation). One action at a time; every success runs the
// opener's change callback and reloads; a failed deletion keeps the sheet
// open with its error.

#include "app/kit/latest_request.h"
#include "superadmin/services/platform_communication_api.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>
#include <optional>

class CommSheetFrame;
class CorvantaModalRoute;
class QLabel;
class QPushButton;
class QVBoxLayout;

class AnnouncementDetailSheet : public QWidget {
    Q_OBJECT
public:
    AnnouncementDetailSheet(CorvantaModalRoute* route, qint64 id, QJsonObject row, QJsonObject filters,
                            std::function<void()> changed, QWidget* parent = nullptr);
    static CorvantaModalRoute* open(QWidget* from, qint64 id, const QJsonObject& row, const QJsonObject& filters,
                                    std::function<void()> changed, std::function<void(std::optional<bool>)> done);

    void load();
    void action(const QString& name);
    void confirmDelete();
    void edit();
    void copyMessage();
    const QJsonObject& shown() const { return shown_; }
    bool isBusy() const { return busy_; }
    bool isLoading() const { return loading_; }

private:
    void render();
    void post(const QString& name, std::function<void(bool ok)> after);

    CorvantaModalRoute* route_;
    qint64 id_;
    QJsonObject row_;
    QJsonObject filters_;
    std::function<void()> changed_;
    CommSheetFrame* frame_;
    QJsonObject shown_;
    bool loaded_ = false;
    bool loading_ = true;
    bool busy_ = false;
    std::optional<QString> error_;
    LatestRequest latest_;
};
