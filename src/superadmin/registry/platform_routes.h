#pragma once

// Console sheets that one area opens and another installs, through the screen
// registry (see app/registry/screen_registry.h). An opener checks
// ScreenRegistry::has(route) and hides its button while nobody installed it.

#include "app/registry/screen_registry.h"
#include "superadmin/registry/platform_sections.h"

#include <QJsonObject>

// What a console sheet is opened on: the enterprise it is preset to (0: none
// chosen), the enterprise map and the detail answer's meta as the enterprise
// detail carries them, and the row it shows (detail sheets).
struct PlatformSheetRequest {
    qint64 enterpriseId = 0;
    QJsonObject enterprise;
    QJsonObject meta;
    QJsonObject row;
};

namespace PlatformRoutes {
// The billing back office's sheets (installed by the billing screens; the
// enterprise billing tab opens them). done(true): something was written.
inline constexpr Route<PlatformSheetRequest> createSubscription{"platformCreateSubscription", std::nullopt};
inline constexpr Route<PlatformSheetRequest> createInvoice{"platformCreateInvoice", std::nullopt};
inline constexpr Route<PlatformSheetRequest> invoiceDetail{"platformInvoiceDetail", std::nullopt};
inline constexpr Route<PlatformSheetRequest> createPayment{"platformCreatePayment", std::nullopt};
inline constexpr Route<PlatformSheetRequest> paymentDetail{"platformPaymentDetail", std::nullopt};
// The operator's own password sheet (installed by the profile screen; the
// console settings page opens it).
inline constexpr Route<NoArg> profilePassword{"platformProfilePassword", std::nullopt};
// The shell's search bar: the sheet that looks across the console's areas; a
// hit switches the section through the argument.
inline constexpr Route<PlatformSelect> globalSearch{"platformGlobalSearch", std::nullopt};
// An enterprise's detail page by its id (installed by the enterprises area;
// the push links open it).
inline constexpr Route<qint64> enterpriseDetail{"platformEnterpriseDetail", std::nullopt};
} // namespace PlatformRoutes
