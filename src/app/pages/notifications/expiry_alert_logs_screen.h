#pragma once

// The expiry watcher's journal: the first 40 events of the chosen kind
// (alert created, e-mail sent, stock adjusted) with the counts of each kind,
// searched locally by product, batch, SKU and notes. Read only; its texts
// are French in every language. Installed as Routes::expiryAlertLog.
//
// Object names: expiryLogs (a ListScreen: expiryLogsList, expiryLogsSearch...),
// expiryLogsKind_<all|alert_created|email_sent|stock_adjusted>.

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

class ListScreenBase;

struct ExpiryLogRow {
    QJsonObject event;
    qint64 uid = 0;
};

// "Expiré depuis n j", "Expire aujourd’hui", "Dans n j"; none without a day count.
QString expiryLogCountdown(const QJsonObject& event);
// An integer sent as a number or a text, "3.0" included; none when absent or unreadable.
std::optional<qint64> expiryLogWhole(const QJsonValue& value);
QString expiryLogSubtitle(const QJsonObject& event);
bool expiryLogMatches(const QJsonObject& event, const QString& search);

ListScreenBase* createExpiryAlertLogsScreen();
void registerExpiryAlertLogsScreen();
