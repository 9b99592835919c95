#include "backend_context.h"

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
    registerAccountRoutes(ctx);
    registerSalesRoutes(ctx);
    registerPosRoutes(ctx);
    registerRegisterRoutes(ctx);
}
