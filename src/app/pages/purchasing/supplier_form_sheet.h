#pragma once

// Creates or edits a supplier. The countries and currencies are fetched
// first; a failed fetch opens the sheet without those two fields. Only the
// name is checked here.
#include "services/api/suppliers_api.h"

#include <QJsonObject>
#include <functional>
#include <optional>

struct FormSpec;
class QWidget;

class SupplierFormSheet {
public:
    SupplierFormSheet() = delete;
    static FormSpec form(const std::optional<QJsonObject>& supplier, const SuppliersFormMeta& meta = {});
    // Completes with true after a save, no value otherwise.
    static void open(QWidget* context, const std::optional<QJsonObject>& supplier, std::function<void(std::optional<bool>)> done);
    // The body the form posts (without "action" and "id").
    static QJsonObject payload(const QJsonObject& values);
};
