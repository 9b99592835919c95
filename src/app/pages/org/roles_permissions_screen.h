#pragma once

// The enterprise's roles with one switch per permission key, saved one role
// at a time. Keys and labels come from the backend; a key held as true, 1 or
// "1" is granted. A save refreshes the signed-in user's own permissions at
// once. A role without a usable id is never saved.
//
// Object names: rolesPermissions (kit names below it), rolesRole_<id> (a
// card's header), rolesSwitch_<id>_<key>, rolesSave_<id>, rolesMessage.

#include "app/kit/detail_page.h"
#include "services/api/roles_api.h"

#include <QMap>
#include <memory>
#include <optional>

struct RolesPermissionsState {
    QMap<qint64, QMap<QString, bool>> working; // per role id, the switches being edited
    std::optional<qint64> expanded;
    bool saving = false;
    QString message;
    bool messageSuccess = false;
};

class RolesPermissionsScreen : public DetailPage<RolesListData> {
    Q_OBJECT
public:
    RolesPermissionsScreen();
    static void open(QWidget* from, std::function<void(std::optional<bool>)> done = {});

    // A permission value that grants: true, the number 1 or the text "1".
    static bool grants(const QJsonValue& value);
    // The working copy of a role: each granted key set to true.
    static QMap<QString, bool> workingCopy(const QJsonObject& role);
    const RolesPermissionsState& state() const { return *state_; }
    void toggle(qint64 roleId, const QString& key, bool on);
    void saveRole(qint64 roleId);
    void expand(qint64 roleId);

private:
    static Setup setup(RolesPermissionsScreen* self);
    void build(DetailBody& body, const RolesListData& data);
    void rebuildLater();
    std::shared_ptr<RolesPermissionsState> state_ = std::make_shared<RolesPermissionsState>();
};
