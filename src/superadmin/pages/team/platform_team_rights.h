#pragma once

// What the signed-in operator may do to an operator record. Only the role
// "super_admin" grants anything; any other role, or none before the first
// answer, counts as support. The backend checks the same rules itself.

#include <QJsonObject>
#include <QString>
#include <optional>

struct PlatformTeamRights {
    bool create = false;
    bool edit = false;
    bool toggleActive = false;
    bool resetPassword = false;
    bool remove = false;
    bool activeSwitchShown = true;     // "Compte actif" in the form
    bool roleLockedToSuperAdmin = false; // own record: the role cannot leave super_admin

    static PlatformTeamRights of(const std::optional<QString>& currentRole, const QJsonObject& record = {});
};
