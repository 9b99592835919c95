#pragma once

// The operator detail sheet (facts and, for a super administrator, edit,
// activate or deactivate, password reset and delete) and the operator form
// sheet (create or edit). Both report a change to the team list.

#include <QJsonObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

struct FormSpec;

class CorvantaModalRoute;

class PlatformUserDetailSheet : public QWidget {
    Q_OBJECT
public:
    // Completes with true after a deletion; `onChanged` runs after every successful change.
    static CorvantaModalRoute* open(QWidget* from, qint64 userId, const QJsonObject& user, const QJsonObject& filters,
                                    const std::optional<QString>& currentRole, std::function<void()> onChanged,
                                    std::function<void(std::optional<bool>)> done);
    PlatformUserDetailSheet(CorvantaModalRoute* route, qint64 userId, const QJsonObject& user, const QJsonObject& filters,
                            const std::optional<QString>& currentRole, std::function<void()> onChanged);
    const QJsonObject& shown() const { return loaded_ ? *loaded_ : user_; }
    void load();
    void runAction(const QString& action, const QJsonObject& fields = {});

private:
    void render();
    void edit();
    void resetPassword();
    void confirmDelete();

    CorvantaModalRoute* route_;
    qint64 userId_;
    QJsonObject user_, filters_;
    std::optional<QString> currentRole_;
    std::function<void()> onChanged_;
    std::optional<QJsonObject> loaded_;
    bool loading_ = true;
    bool busy_ = false;
    std::optional<QString> error_;
    int generation_ = 0;
    QWidget* header_;
    QWidget* body_;
};

// Create (no record) or edit. Completes with true after a successful save.
struct PlatformUserForm {
    static CorvantaModalRoute* open(QWidget* from, const QJsonObject& filters, const std::optional<QJsonObject>& user,
                                    const std::optional<QString>& currentRole,
                                    std::function<void(std::optional<bool>)> done);
    static FormSpec form(const QJsonObject& filters, const std::optional<QJsonObject>& user,
                         const std::optional<QString>& currentRole);
    // The request fields of a save, or the refusal shown instead (checked in order).
    struct Input {
        QString name, email, password, confirm, role;
        bool active = true;
    };
    static std::optional<QString> refusal(bool createMode, const std::optional<QString>& currentRole, const Input& in);
    static QJsonObject fields(bool createMode, const Input& in);
};
