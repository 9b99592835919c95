#pragma once

// One journal entry in full: what was done, by whom, when, from where, on
// which record, and the values written and replaced. Read-only.

#include <QJsonObject>
#include <QJsonValue>
#include <QWidget>

class CorvantaModalRoute;

class ActivityDetailSheet : public QWidget {
    Q_OBJECT
public:
    static void open(QWidget* context, const QJsonObject& entry);
    ActivityDetailSheet(CorvantaModalRoute* route, const QJsonObject& entry);

    // A map or list as JSON indented by two spaces; any other value as its text; empty for none.
    static QString prettyText(const QJsonValue& value);
    // "dd/MM/yyyy HH:mm:ss" (a zone-less time kept as written, a zoned one in UTC), the text when unreadable.
    static QString dateText(const QJsonValue& createdAt);
    // Whether "success" means success: the number 1 or true.
    static bool isSuccess(const QJsonValue& success);
    static QString userName(const QJsonObject& entry);
};
