#pragma once

// The signed-in operator's role. The permanent deletions (enterprise, plan,
// promo code, help article, configuration key), the secret settings (mail
// server, integrations, keys flagged sensitive) and the team are reserved to
// super administrators: the console does not offer them to a support
// operator, and the backend refuses them (403) whatever is sent.

#include "services/api/api_service.h"

#include <QString>

inline bool platformIsSuperAdmin() {
    const auto& role = ApiService::instance().roleSlug;
    return role && *role == u"super_admin";
}

// The configuration groups that hold the platform's credentials.
inline bool platformConfigGroupIsSecret(const QString& group) { return group == u"mail" || group == u"integrations"; }
