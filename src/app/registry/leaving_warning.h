#pragma once

// A section page that holds what signing out would leave behind (the till
// with its register open or a cart not paid) says so: the home asks it
// before signing out, without knowing the page.

#include <QString>

class LeavingWarning {
public:
    virtual ~LeavingWarning() = default;
    // Empty when nothing would be left behind.
    virtual QString leavingWarning() const = 0;
};
