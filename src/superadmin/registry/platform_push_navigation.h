#pragma once

#include "superadmin/registry/platform_sections.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>

// Follows a notification's payload inside the console. The only destination
// is a support ticket ("platform_support_ticket" or "support_ticket" with
// "route_params.ticket_id"): the console switches to "Tickets support" and,
// 280 ms later, opens the ticket's sheet. `done(true)` once that sheet has
// closed; false for anything else (nothing is shown to the operator).
void navigateFromPlatformPush(QWidget* from, const QJsonObject& payload, PlatformSelect onSelect,
                              std::function<void(bool)> done);

// The ticket id a payload names, or 0 (a decimal text or number; 12.5 gives 0).
qint64 platformPushTicketId(const QJsonObject& payload);
