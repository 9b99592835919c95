#pragma once

// One system announcement read afresh behind the loading sheet: message,
// targeting, dates and author, and its actions (copy, edit, switch on or off,
// duplicate, delete after a confirmation). One action at a time under the
// sheet's busy guard; every success runs the opener's change callback and
// reads the announcement again; a failed deletion keeps the sheet open with
// its error.

#include "app/kit/sheet_frame.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <functional>
#include <optional>

class QPushButton;

class AnnouncementDetailSheet : public LoadingSheet {
    Q_OBJECT
public:
    AnnouncementDetailSheet(CorvantaModalRoute* route, qint64 id, const QJsonObject& row, QJsonObject filters,
                            std::function<void()> changed, QWidget* parent = nullptr);
    static CorvantaModalRoute* open(QWidget* from, qint64 id, const QJsonObject& row, const QJsonObject& filters,
                                    std::function<void()> changed, std::function<void(std::optional<bool>)> done);

    void action(const QString& name);
    void confirmDelete();
    void edit();
    void copyMessage();
    QJsonObject shown() const { return record().value_or(QJsonObject{}); }

private:
    void render(const QJsonObject& announcement);
    void post(const QString& name, std::function<void(bool ok)> after);
    void setActionsEnabled(bool enabled);

    qint64 id_;
    QJsonObject filters_;
    std::function<void()> changed_;
    QList<QPointer<QPushButton>> actions_;
    bool asking_ = false;
};
