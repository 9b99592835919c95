#pragma once

// The enterprise's support desk: its tickets, 12 a page, with counters,
// search (on Enter), status chips, a filters sheet, PDF exports, a ticket's
// conversation and a new ticket. The tenant section "support", also pushed
// from the help page.

#include "app/kit/list_screen.h"

#include <QJsonObject>

struct SupportTicketRow {
    qint64 id = 0;
    QJsonObject record;
    static SupportTicketRow from(const QJsonObject& record);
};

// "dd/MM/yy HH:mm"; nothing when absent; the text itself when it does not parse.
QString supportListDate(const QJsonValue& createdAt);
RowCard supportTicketCard(const SupportTicketRow& row);

ListScreen<SupportTicketRow>* createSupportScreen(QWidget* parent = nullptr);
// Pushes the support page with a back button (the help page's "Support" link).
void openSupportPage(QWidget* from, std::function<void()> closed = {});
void registerSupportScreens();
