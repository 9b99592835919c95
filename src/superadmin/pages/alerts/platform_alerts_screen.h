#pragma once

// The console's platform alerts: counters by type, search on Enter, read and
// severity chips, cards paged by 20, one alert's sheet (read marks, delete,
// the enterprise's page) and the creation sheet. "Tout lire" names what it
// marks: the type and severity filters, or every alert.

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The question of "Tout lire" for the current filters (labels as the chips show them).
QString platformAlertsMarkAllText(const QString& typeLabel, const QString& severityLabel);
// The card's date: local "dd/MM/yyyy HH:mm", the text as sent when it is no date, none when absent.
QString platformAlertsCardDate(const QJsonValue& createdAt);

class PlatformAlertsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformAlertsScreen(QWidget* parent = nullptr);

    // One alert as a row: type icon and badge, severity pill, unread mark and its action.
    static RowCard card(const QJsonObject& alert);

    void load();
    bool isLoading() const { return list_->controller()->isLoading(); }
    const QList<QJsonObject>& items() const { return list_->model()->rows(); }
    ListScreen<QJsonObject>* list() const { return list_; }
    void tapTypeTile(const QString& type);
    void tapUnreadTile();
    void markAllRead();
    void markOneRead(const QJsonObject& alert);
    void openAlert(const QJsonObject& alert);
    void openCreate();

private:
    void showStats(const QJsonObject& stats);
    void showMarking();
    void setFilter(const QString& key, const QString& value);
    QString labelOf(const char* list, const QString& value) const;

    ListScreen<QJsonObject>* list_ = nullptr;
    QLabel* unreadPill_;
    QPushButton* markAll_;
    QHBoxLayout* tiles_;
    QJsonObject stats_;
    bool markingAll_ = false, creating_ = false;
};
