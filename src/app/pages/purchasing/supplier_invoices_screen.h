#pragma once

// The invoices suppliers sent: four figures, a search, status chips and the
// list; a tap shows one invoice, "New" (for "suppliers.manage") records one.
// Payments are recorded elsewhere; each invoice keeps what was paid and its
// balance. A page of its own with a back button; it takes no parameters.
#include <QJsonObject>
#include <QRgb>
#include <functional>
#include <optional>

struct FormSpec;
class QWidget;

class SupplierInvoicesScreen {
public:
    SupplierInvoicesScreen() = delete;
    // The list page (withBack: a back button that closes it).
    static QWidget* create(bool withBack = true);
    static void open(QWidget* from, std::function<void(std::optional<bool>)> done = {});
    static FormSpec createForm();
    static QRgb statusColor(const QJsonValue& status);
};
