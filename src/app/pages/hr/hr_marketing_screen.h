#pragma once

// The HR & Marketing hub: time tracking, leave, commissions, loyalty and
// campaigns, as the section's page and as a sheet (from the employees and
// profile screens). A tile opens its tool over the page; from the sheet the
// sheet closes first.
//
// Object names: hrMarketing (the page), hrMarketingSheet, hrTile_<key>.

#include <QDate>
#include <QJsonValue>
#include <QString>
#include <QWidget>

class HrMarketingScreen : public QWidget {
    Q_OBJECT
public:
    explicit HrMarketingScreen(QWidget* parent = nullptr);
    static void openSheet(QWidget* context);
    // Opens one tool over `from`: "time", "leave", "commissions", "loyalty", "campaigns".
    static void openTool(QWidget* from, const QString& key);
};

// The four staff tools, each a pushed page with a back button. A failed load
// shows the error with Retry, never an empty list.
namespace hr_tools {
QWidget* timeEntries();
QWidget* leaveRequests();
QWidget* commissions();
QWidget* campaigns();
// "dd/MM HH:mm" of an ISO date-time as written (a zone designator moves it to UTC); "—" when it does not read.
QString clockText(const QJsonValue& value);
// The day after `day`, by the calendar (never 86 400 s later).
QString nextDay(const QDate& day);
}

void registerHrScreens();
