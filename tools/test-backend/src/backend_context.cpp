#include "backend_context.h"

#include "tenant_scope.h"

void BackendContext::route(const QString& file, RouteHandler handler) {
    routes.insert(file, [handler = std::move(handler)](BackendContext& ctx, const ApiRequest& request) {
        if (request.method == "GET" || request.method == "HEAD") return handler(ctx, request);
        WriteTransaction write(ctx.db);
        const auto before = ctx.sessions.identify(request);
        ApiReply reply = journalAfterWrite(ctx, request, before, handler(ctx, request));
        if (!write.commit()) return ApiReply::fail(500, QStringLiteral("Enregistrement impossible"));
        return reply;
    });
}

std::optional<Identity> BackendContext::requireEmployee(const ApiRequest& request, ApiReply* failure,
                                                        const QString& permission) {
    auto identity = sessions.identify(request);
    if (!identity) {
        *failure = replies::notAuthenticated();
        return std::nullopt;
    }
    if (!identity->isEmployee() || (!permission.isEmpty() && !identity->can(permission))) {
        *failure = replies::forbidden();
        return std::nullopt;
    }
    return identity;
}

void registerAllRoutes(BackendContext& ctx) {
    registerSessionRoutes(ctx);
    registerSettingsRoutes(ctx);
    registerSearchRoutes(ctx);
    registerNotificationRoutes(ctx);
    registerCatalogueRoutes(ctx);
    registerProductEditorRoutes(ctx);
    registerAccountRoutes(ctx);
    registerSalesRoutes(ctx);
    registerPosRoutes(ctx);
    registerRegisterRoutes(ctx);
    registerReportsRoutes(ctx);
    registerJournalRoutes(ctx);
    registerSignupRoutes(ctx);
    registerStockRoutes(ctx);
    registerLogisticsRoutes(ctx);
    registerPurchasesRoutes(ctx);
    registerPortalRoutes(ctx);
    registerCustomersRoutes(ctx);
    registerInvoicesRoutes(ctx);
    registerPlatformRoutes(ctx);
    registerSupportRoutes(ctx);
    registerSecurityRoutes(ctx);
    registerPlatformCommunicationRoutes(ctx);
    registerPlatformEnterprisesRoutes(ctx);
    registerPlatformBillingRoutes(ctx); // replaces the core's billing files: after it
    registerPlatformOperationsRoutes(ctx); // replaces the console core's placeholders: after it
    registerAccountingRoutes(ctx);
    registerFinanceRoutes(ctx);
    registerOrgRoutes(ctx);
    registerHrRoutes(ctx);
    registerSectorRoutes(ctx);
    registerPlatformTeamRoutes(ctx); // after the core: replaces its team and support-session routes
    registerProductHistoryRoutes(ctx); // wraps the products and media routes: after them
}
