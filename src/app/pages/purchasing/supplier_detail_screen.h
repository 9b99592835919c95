#pragma once

// One supplier: banner, purchases and contact figures, details, its latest
// orders, and "Modifier" / "Désactiver" for "suppliers.manage". "Voir tous
// les achats" switches the home to the purchases section.
#include "app/registry/app_sections.h"

#include <functional>
#include <optional>

class QWidget;

class SupplierDetailScreen {
public:
    SupplierDetailScreen() = delete;
    static QWidget* create(std::function<void(AppSection)> onNavigate, qint64 supplierId);
    // done: true after an edit or a deactivation.
    static void open(QWidget* context, std::function<void(AppSection)> onNavigate, qint64 supplierId,
                     std::function<void(std::optional<bool>)> done = {});
};
