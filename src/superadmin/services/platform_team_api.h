#pragma once

// The console's own administration: the operator team, the signed-in
// operator's profile, storage by enterprise and the audit journal.

#include "superadmin/services/platform_api_client.h"

struct PlatformUsersListResult {
    QList<QJsonObject> items;
    QJsonObject pagination, stats, filters;
    std::optional<QString> currentRole; // the signed-in operator's role
    static PlatformUsersListResult fromJson(const QJsonObject& data);
};
struct PlatformUserDetailResult {
    QJsonObject user;
    static PlatformUserDetailResult fromJson(const QJsonObject& data);
};
struct PlatformProfileData {
    QJsonObject user, stats;
    QList<QJsonObject> recentActivity, recentImpersonations;
    static PlatformProfileData fromJson(const QJsonObject& data);
};
using PlatformStorageListResult = PlatformListResult;
struct PlatformStorageFilesResult {
    QList<QJsonObject> items;
    QJsonObject pagination, enterprise;
    static PlatformStorageFilesResult fromJson(const QJsonObject& data);
};
using PlatformActivityJournalListResult = PlatformListResult;
// A journal entry's old values, new values and metadata as two-space JSON in
// the server's own key order, values under a secret-looking key (password,
// token, secret, pin) shown as "********".
struct PlatformJournalValues {
    std::optional<QString> oldValues, newValues, metadata;
    // Plain value equality: two objects or two arrays never count as equal.
    bool metadataEqualsNew = false;
    // The three present values in one object, to copy; empty when none is present.
    QString copyText;
    // From an entry's JSON text (its keys in the order written).
    static PlatformJournalValues fromEntryJson(const QByteArray& entry);
    static bool secretKey(const QString& key);
};
struct PlatformActivityJournalDetailResult {
    QJsonObject entry;
    std::optional<PlatformJournalValues> values; // from the answer's own text
    static PlatformActivityJournalDetailResult fromJson(const QJsonObject& data);
};

class PlatformUsersApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-users.php");
    static PlatformUsersApi& instance();
    void fetchList(int page, const QString& q, const QString& role, const QString& flag, QObject* receiver,
                   std::function<void(PlatformRead<PlatformUsersListResult>)> done);
    void fetchDetail(qint64 userId, QObject* receiver, std::function<void(PlatformRead<PlatformUserDetailResult>)> done);
    // create, update, delete, reset_password, toggle_active; data: the whole answer.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

private:
    PlatformUsersApi() = default;
};

struct PlatformProfileUpdate {
    std::optional<QString> name, email, locale;
};

class PlatformProfileApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-profile.php");
    static PlatformProfileApi& instance();
    void fetchProfile(QObject* receiver, std::function<void(PlatformRead<PlatformProfileData>)> done);
    void updateProfile(const PlatformProfileUpdate& update, QObject* receiver, PlatformActionDone done);
    // The passwords go as typed, blanks included.
    void changePassword(const QString& current, const QString& next, const QString& confirm, QObject* receiver,
                        PlatformActionDone done);

private:
    PlatformProfileApi() = default;
};

class PlatformStorageApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-storage.php");
    static PlatformStorageApi& instance();
    void fetchEnterprises(int page, const QString& q, const QString& flag, QObject* receiver,
                          std::function<void(PlatformRead<PlatformStorageListResult>)> done);
    void fetchFiles(qint64 enterpriseId, int page, const QString& q, const QString& entityType, QObject* receiver,
                    std::function<void(PlatformRead<PlatformStorageFilesResult>)> done);
    // recalc_all, recalc_enterprise (enterpriseId), delete (id of the file).
    void postAction(const QString& action, std::optional<qint64> id, std::optional<qint64> enterpriseId,
                    QObject* receiver, PlatformActionDone done);

private:
    PlatformStorageApi() = default;
};

struct PlatformJournalQuery {
    int page = 1;
    QString q, type, flag, dateFrom, dateTo;
    std::optional<qint64> enterpriseId;
};

class PlatformActivityJournalApi {
public:
    static inline const QString path = QStringLiteral("/api/platform-activity-journal.php");
    static PlatformActivityJournalApi& instance();
    void fetchList(const PlatformJournalQuery& query, QObject* receiver,
                   std::function<void(PlatformRead<PlatformActivityJournalListResult>)> done);
    // The entry, with its values read in the server's key order.
    void fetchDetail(qint64 entryId, const QString& source, QObject* receiver,
                     std::function<void(PlatformRead<PlatformActivityJournalDetailResult>)> done);

private:
    PlatformActivityJournalApi() = default;
};
