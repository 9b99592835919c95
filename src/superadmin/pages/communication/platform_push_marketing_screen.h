#pragma once

// The console's push campaigns: three counters, a search sent on Enter,
// status chips ("Tous" and the answer's statuses, shown only when there are
// some), the paged cards, the compose sheet (its options fetched first when
// the page has none yet) and the detail sheet.

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QWidget>

class CorvantaText;

class PlatformPushMarketingScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformPushMarketingScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    static RowCard card(const QJsonObject& campaign);
    // "<n> templates · FCM · ciblage avancé", 200 when the answer names no count.
    static QString heroLine(const QJsonObject& filters);
    void openCompose();

private:
    void openDetail(const QJsonObject& item);
    ListScreen<QJsonObject>* list_;
    CorvantaText* hero_;
    bool composing_ = false;
};
