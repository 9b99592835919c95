#pragma once

// The enterprise's devices registered for push notifications, this device's
// notification diagnostic, and a test send to any device holding a push
// token. French texts in every language. Installed as Routes::pushDevices
// (the security hub opens it).
//
// Object names: pushDevices (a ListScreen: pushDevicesList...), pushDiagnostic,
// pushDiagnosticLine_<n>.

#include <QJsonObject>
#include <QString>
#include <QStringList>

class ListScreenBase;

struct PushDeviceRow {
    QJsonObject device;
    qint64 id = 0; // 0 when "id" does not read as a positive integer
    bool hasToken = false;
    static PushDeviceRow from(const QJsonObject& device);
};

QString pushDeviceTitle(const QJsonObject& device);
// "platform · dd/MM HH:mm" ("—" for a missing platform or date).
QString pushDeviceSubtitle(const QJsonObject& device);
// The diagnostic card's lines, each "✓ " or "✗ " then the label and the detail.
QStringList pushDiagnosticLines(const QJsonObject& diagnostic, qint64 devicesWithPush);
bool pushDiagnosticHealthy(const QJsonObject& diagnostic);

ListScreenBase* createPushNotificationsScreen();
void registerPushNotificationsScreen();
