// Catalogue reads (products, categories) of the signed-in enterprise.
#include "backend_context.h"

void registerCatalogueRoutes(BackendContext& ctx) { Q_UNUSED(ctx); }
