#pragma once

// Support sessions inside a tenant employee's account. The backend keeps the
// session cookie and changes the identity behind it; start() and end() switch
// the identity ApiService holds to match, and the caller then replaces the
// whole navigation stack (tenant home, or console home).

#include "superadmin/services/platform_api_client.h"

using PlatformImpersonationListResult = PlatformListResult;

struct PlatformImpersonationDetailResult {
    QJsonObject log;
    static PlatformImpersonationDetailResult fromJson(const QJsonObject& data);
};

struct PlatformImpersonationEmployees {
    QList<QJsonObject> employees;
    static PlatformImpersonationEmployees fromJson(const QJsonObject& data);
};

class PlatformImpersonationApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-impersonation.php");
    static PlatformImpersonationApi& instance();

    void fetchList(int page, const QString& q, const QString& flag, QObject* receiver,
                   std::function<void(PlatformRead<PlatformImpersonationListResult>)> done);
    void fetchDetail(qint64 sessionId, QObject* receiver,
                     std::function<void(PlatformRead<PlatformImpersonationDetailResult>)> done);
    void fetchEmployees(qint64 enterpriseId, QObject* receiver,
                        std::function<void(PlatformRead<PlatformImpersonationEmployees>)> done);
    // "force_end" with the session id; the result's data is the whole answer.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

    // Starts acting as the employee. On success the client holds a tenant
    // employee's identity with none of the operator's rights: only what the
    // backend's identity answer grants. No device is registered and no
    // remember token issued while impersonating.
    void start(qint64 employeeId, qint64 enterpriseId, const QString& reason, QObject* receiver,
               PlatformActionDone done);
    // Returns to the console. Every tenant cache and the stored sale cart are
    // cleared; the role comes from the refreshed identity, else the role held
    // before start() (never a fixed one).
    void end(QObject* receiver, PlatformActionDone done);

    // The operator's role when the impersonation began, kept for end().
    const std::optional<QString>& roleBeforeStart() const { return roleBeforeStart_; }
    // The console section shown (the console's home tells each one): a support
    // session started from it opens the console on it again when it ends (taken once).
    void noteConsoleSection(int section) { consoleSection_ = section; }
    std::optional<int> takeReturnSection() { return std::exchange(returnSection_, std::nullopt); }
    void resetForTesting() {
        roleBeforeStart_.reset();
        returnSection_.reset();
        consoleSection_.reset();
    }

private:
    PlatformImpersonationApi() = default;
    std::optional<QString> roleBeforeStart_;
    std::optional<int> returnSection_;
    std::optional<int> consoleSection_;
};
