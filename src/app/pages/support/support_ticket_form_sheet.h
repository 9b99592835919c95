#pragma once

// The sheet in which a ticket is opened (subject, priority, description) or
// its subject and priority changed. French in every interface language.
// Completes with true after a successful save, no value when closed.

#include "app/kit/form_sheet.h"

#include <QJsonObject>
#include <functional>
#include <optional>

class CorvantaModalRoute;

class SupportTicketFormSheet {
public:
    SupportTicketFormSheet() = delete;
    static CorvantaModalRoute* openCreate(QWidget* context, std::function<void(std::optional<bool>)> done);
    static CorvantaModalRoute* openEdit(QWidget* context, const QJsonObject& ticket,
                                        std::function<void(std::optional<bool>)> done);
    // The form as declared: no ticket for a creation.
    static FormSpec form(const std::optional<QJsonObject>& ticket);
};
