#pragma once

#include "backend_clock.h"
#include "backend_config.h"
#include "database.h"
#include "http_types.h"
#include "one_time_codes.h"
#include "rate_window.h"
#include "session_manager.h"

#include <QHash>
#include <QString>
#include <functional>
#include <optional>

struct BackendContext;
using RouteHandler = std::function<ApiReply(BackendContext&, const ApiRequest&)>;

// Everything a route handler needs: the store, the sessions and the settings.
struct BackendContext {
    BackendConfig config;
    Database db;
    BackendClock clock{db};
    SessionManager sessions{db, config, clock};
    OneTimeCodes codes{db, config};
    QHash<QString, RouteHandler> routes; // keyed by endpoint file, "auth-me"
    // The same handlers as registered, before route() puts them in their
    // transaction: for a family that extends another's route.
    QHash<QString, RouteHandler> handlers;
    // Answers that say whether an address is known (the sign-up's e-mail
    // check), per client address: enough for a person typing, not for a list.
    RateWindow addressLookups{20, 60};

    // A write (any method but GET) runs in one transaction: kept when it is
    // answered with success, undone when it is refused (unless what the
    // refusal wrote must stay: Database::keepThroughRefusal) or when the store
    // could not keep one of its statements or its commit (503 for the disk,
    // else 500).
    // A write sent with an Idempotency-Key by an employee is stored with its
    // answer; the same key again replays that answer, on another write 409.
    void route(const QString& file, RouteHandler handler);

    // The signed-in employee of the request, or the failure answer to send:
    // 401 without a session, 403 for an operator or a missing permission.
    std::optional<Identity> requireEmployee(const ApiRequest& request, ApiReply* failure,
                                            const QString& permission = {});
};

// Writes the activity journal's line for a sign-in, failed sign-in or write
// once its answer is known (journal_routes.cpp).
ApiReply journalAfterWrite(BackendContext& ctx, const ApiRequest& request, const std::optional<Identity>& before, ApiReply reply);

// The answer stored for an Idempotency-Key of the enterprise: route, status, body.
std::optional<QJsonObject> storedIdempotentAnswer(BackendContext& ctx, qint64 enterpriseId, const QString& key);
// Whether a stored answer may be replayed to this employee: only to its sender.
bool answerIsForCaller(const QJsonObject& stored, qint64 userId);

// Counts one answer that would tell whether an address is known (the sign-up's
// check, the profile's e-mail change, an employee's creation or new address)
// against the one cap they share: per client address, and per signed-in user
// when there is one. Past it, the 429 to send, which tells nothing.
std::optional<ApiReply> addressLookupRefusal(BackendContext& ctx, const ApiRequest& request, const Identity* who = nullptr);

// Shared by the session and account routes.
ApiReply registerDevice(BackendContext& ctx, const ApiRequest& request, const Identity& who);

// Every route family below, as the backend serves them.
void registerAllRoutes(BackendContext& ctx);

// Route families, one file each.
void registerSessionRoutes(BackendContext& ctx);
void registerSettingsRoutes(BackendContext& ctx);
void registerSearchRoutes(BackendContext& ctx);
void registerNotificationRoutes(BackendContext& ctx);
void registerCatalogueRoutes(BackendContext& ctx);
void registerProductEditorRoutes(BackendContext& ctx); // after the catalogue: it extends products
void registerAccountRoutes(BackendContext& ctx);
void registerSalesRoutes(BackendContext& ctx);
void registerPosRoutes(BackendContext& ctx);
void registerIdempotencyRoutes(BackendContext& ctx);
void registerRegisterRoutes(BackendContext& ctx);
void registerReportsRoutes(BackendContext& ctx);
void registerJournalRoutes(BackendContext& ctx);
void registerSignupRoutes(BackendContext& ctx);
void registerStockRoutes(BackendContext& ctx);
void registerLogisticsRoutes(BackendContext& ctx);
void registerPurchasesRoutes(BackendContext& ctx);
void registerPortalRoutes(BackendContext& ctx);
void registerCustomersRoutes(BackendContext& ctx);
void registerProductHistoryRoutes(BackendContext& ctx);
void registerInvoicesRoutes(BackendContext& ctx);
void registerPlatformRoutes(BackendContext& ctx);
void registerSupportRoutes(BackendContext& ctx);
void registerSecurityRoutes(BackendContext& ctx);
void registerPlatformCommunicationRoutes(BackendContext& ctx);
void registerPlatformEnterprisesRoutes(BackendContext& ctx);
void registerPlatformBillingRoutes(BackendContext& ctx);
void registerPlatformOperationsRoutes(BackendContext& ctx);
void registerAccountingRoutes(BackendContext& ctx);
void registerFinanceRoutes(BackendContext& ctx);
void registerOrgRoutes(BackendContext& ctx);
void registerHrRoutes(BackendContext& ctx);
void registerSectorRoutes(BackendContext& ctx);
void registerPlatformTeamRoutes(BackendContext& ctx);
void registerPlatformTeamRoutes(BackendContext& ctx);
void registerPlatformEnterprisesRoutes(BackendContext& ctx);
void registerPlatformBillingRoutes(BackendContext& ctx);
void registerPlatformOperationsRoutes(BackendContext& ctx);
// is_impersonating, impersonation_log_id and impersonator_name of a session, or nothing.
QJsonObject platformImpersonationState(BackendContext& ctx, const QString& sessionDigest);
