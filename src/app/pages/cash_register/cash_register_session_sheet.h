#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

// The detail of one register session of the back office: status, revenue,
// cashier, times, cash figures, notes, linked sales and the export of the
// session's day report. It changes nothing on the backend.
class CashRegisterSessionSheet {
public:
    // Shows the sheet over `context` for the session; `onClosed` runs when it
    // closes (close button, drag, tap outside or the export), while `context`
    // still exists. The export opens its report list over `context`.
    static void open(QWidget* context, const QString& currencySymbol, qint64 sessionId, std::function<void()> onClosed);
};
