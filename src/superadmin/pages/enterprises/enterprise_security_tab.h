#pragma once

// The tenant's security policy as six switches on the kit's settings panel:
// each flip is saved at once (all six keys, the switch going back when the
// save fails) and a button saves the whole policy again. Turning the
// authenticator off also turns its obligation off.
//
// Object names: security_<key> (the switches), securityMessage, securitySave.

#include "services/api/account_api.h"

#include <QWidget>
#include <functional>

class SettingsPanel;

class EnterpriseSecurityTab : public QWidget {
    Q_OBJECT
public:
    EnterpriseSecurityTab(qint64 enterpriseId, const QString& name, const SecurityPolicy& policy,
                          std::function<void()> changed, QWidget* parent = nullptr);
    // The policy last saved (or read).
    const SecurityPolicy& policy() const { return policy_; }
    bool isSaving() const;

private:
    qint64 id_;
    SecurityPolicy policy_;
    std::function<void()> changed_;
    SettingsPanel* panel_;
};
