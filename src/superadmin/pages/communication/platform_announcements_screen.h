#pragma once

// The console's system announcements: four counters, a search sent on Enter,
// a row of flag chips and one of type chips from the answer, the paged list
// of cards with a copy button, the form sheet to write one and the detail
// sheet to open one; a save or a change reloads page 1.

#include "app/kit/list_screen.h"

#include <QJsonObject>
#include <QWidget>

class PlatformAnnouncementsScreen : public QWidget {
    Q_OBJECT
public:
    explicit PlatformAnnouncementsScreen(QWidget* parent = nullptr);
    ListScreen<QJsonObject>* list() const { return list_; }
    // The row card of one announcement.
    static RowCard card(const QJsonObject& announcement);
    // The text the copy button puts on the clipboard.
    static QString copyText(const QJsonObject& announcement);

private:
    void openCreate();
    void openDetail(const QJsonObject& item);
    ListScreen<QJsonObject>* list_;
};
