#pragma once

// The console's e-mail campaigns: four counters, a search sent on Enter,
// status chips ("Tous" and the answer's statuses), the paged cards, the
// compose sheet (its options read first when the page has none yet) and the
// detail sheet.

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QWidget>


class PlatformEmailMarketingScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformEmailMarketingScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    static RowCard card(const QJsonObject& campaign);
    void openCompose();

private:
    void openDetail(const QJsonObject& item);
    ListScreen<QJsonObject>* list_;
    bool composing_ = false;
};
