#pragma once

// The tickets the tenants' employees opened, across every enterprise: pages
// of 20 with counters, a search sent on Enter and status chips; a ticket
// opens in the support-ticket sheet, whose accepted changes reload the list.

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QWidget>

class QLabel;

class PlatformSupportTicketsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformSupportTicketsScreen(QWidget* parent = nullptr);

    ListScreen<QJsonObject>* list() const { return list_; }
    static QRgb statusColor(const QString& status);
    // "dd/MM/yy HH:mm" of an ISO date or date-time; "—" when absent; an unreadable text as it is.
    static QString formatDate(const QJsonValue& value);
    static RowCard card(const QJsonObject& ticket);
    void openDetail(const QJsonObject& ticket);

private:
    void showStats(const QJsonObject& stats);
    ListScreen<QJsonObject>* list_ = nullptr;
    QList<QLabel*> statValues_;
};
