#pragma once

// The signed-in operator's role and what it may do. Support does the day's
// work; what destroys a tenant's or the platform's data, takes over an
// account, sets the price catalogue or touches the platform's credentials is
// reserved to super administrators: the console does not offer it to a
// support operator, and the backend refuses it (403) whatever is sent.

#include "services/api/api_service.h"

#include <QString>

inline bool platformIsSuperAdmin() {
    const auto& role = ApiService::instance().roleSlug;
    return role && *role == u"super_admin";
}

// The actions reserved to super administrators (every other action is open to support).
enum class PlatformReserved {
    deleteEnterprise,      // an enterprise deleted for good
    deleteTenantFile,      // a tenant's stored file
    setEmployeePassword,   // a password set or regenerated for a shop's employee
    editPlans,             // the price catalogue: create, edit, duplicate, switch on or off, delete
    deletePromoCode,
    deleteSentCommunication, // an announcement published, an e-mail or push campaign sent
    deleteReferential,     // a currency, country, exchange rate or tax rate
    secretSettings,        // the mail and integrations groups and every key named or flagged as a secret
    deleteConfigKey,
    team,                  // the operator accounts
    helpCentre,            // the help articles' writes
};

inline bool platformMay(PlatformReserved) { return platformIsSuperAdmin(); }

// Group and key names as anyone types them: case and blanks (no-break and
// zero-width ones included) make no other name.
inline QString platformFoldedName(const QString& name) {
    QString t;
    for (const QChar c : name)
        if (!c.isSpace() && c.category() != QChar::Other_Format) t += c.toLower();
    return t;
}

// The configuration groups that hold the platform's credentials.
inline bool platformConfigGroupIsSecret(const QString& group) {
    const QString g = platformFoldedName(group);
    return g == u"mail" || g == u"integrations";
}

// A key named like a credential holds one.
inline bool platformConfigKeyIsSecret(const QString& key) {
    const QString k = platformFoldedName(key);
    for (const char* word : {"pass", "secret", "apikey", "api_key", "token", "private", "credential", "smtp_auth", "smtpauth"})
        if (k.contains(QLatin1String(word))) return true;
    return false;
}

// The settings support may write: the general and branding groups, no key
// named or flagged like a secret (the backend's list holds the same).
inline bool platformMayWriteConfigGroup(const QString& group) {
    if (platformIsSuperAdmin()) return true;
    const QString g = platformFoldedName(group);
    return g.isEmpty() || g == u"general" || g == u"branding";
}
