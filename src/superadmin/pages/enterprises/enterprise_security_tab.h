#pragma once

// The tenant's security policy as six switches: each flip is saved at once
// (all six keys, the switch going back when the save fails) and a button
// saves the whole policy again. Turning the authenticator off also turns its
// obligation off.

#include "services/api/account_api.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class CorvantaButton;

class EnterpriseSecurityTab : public QWidget {
    Q_OBJECT
public:
    EnterpriseSecurityTab(qint64 enterpriseId, const QString& name, const SecurityPolicy& policy,
                          std::function<void()> changed, QWidget* parent = nullptr);
    const SecurityPolicy& policy() const { return policy_; }
    bool isSaving() const { return saving_; }
    // The row's flag flipped by the operator (rows 0..5 in the table's order).
    void flip(int row, bool on);
    void saveAll();

private:
    void apply(const SecurityPolicy& next, const QString& title);
    void refresh();

    qint64 id_;
    SecurityPolicy policy_;
    std::function<void()> changed_;
    bool saving_ = false;
    std::optional<bool> succeeded_;
    QString message_;
    QList<QCheckBox*> switches_;
    QLabel* messageBox_;
    CorvantaButton* saveButton_;
};
