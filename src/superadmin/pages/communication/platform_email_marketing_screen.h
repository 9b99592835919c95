#pragma once

// The console's e-mail campaigns: four counters, a search sent on Enter,
// status chips ("Toutes" and the answer's statuses; the chosen one tapped
// again clears it), the paged cards, the compose sheet (its options fetched
// first when the page has none yet) and the detail sheet.

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QWidget>

class CommChipRow;

class PlatformEmailMarketingScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformEmailMarketingScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    static RowCard card(const QJsonObject& campaign);
    void openCompose();

private:
    void renderChips();
    void openDetail(const QJsonObject& item);
    ListScreen<QJsonObject>* list_;
    CommChipRow* chips_;
    bool composing_ = false;
};
