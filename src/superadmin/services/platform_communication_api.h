/*
 * Declares the result structs and request classes for announcements and for the two kinds of
 * campaign. PlatformCampaignApi holds an endpoint path and the calls common to both kinds; the
 * e-mail and push classes derive from it, supply their path and add reads for recipients or for
 * the push audience. Announcements stand apart with a static path and their own calls. Results
 * arrive through the done callback, and the classes keep nothing from one call to the next except
 * the path.
 */
#pragma once

// Communication with the tenants: system announcements, e-mail campaigns and
// push campaigns. Composing, counting and sending are the server's; these
// classes only carry the requests.

#include "superadmin/services/platform_api_client.h"

using PlatformAnnouncementsListResult = PlatformListResult;
using PlatformEmailMarketingListResult = PlatformListResult;
using PlatformPushMarketingListResult = PlatformListResult;

struct PlatformAnnouncementDetailResult {
    QJsonObject announcement;
    static PlatformAnnouncementDetailResult fromJson(const QJsonObject& data);
};
// optional lets a caller tell a missing object from an empty one, which the plain QJsonObject of
// PlatformAnnouncementDetailResult cannot express. Test each field before dereferencing it.
struct PlatformCampaignDetail {
    std::optional<QJsonObject> campaign, filters;
    static PlatformCampaignDetail fromJson(const QJsonObject& data);
};
// Field order matters: fromJson fills the struct by position, filters first.
struct PlatformCampaignTemplates {
    std::optional<QJsonObject> filters;
    QList<QJsonObject> templates;
    static PlatformCampaignTemplates fromJson(const QJsonObject& data);
};
struct PlatformCampaignPreview {
    std::optional<QJsonObject> templateData; // the whole "data"; none when absent
};
struct PlatformEmailRecipients {
    QList<QJsonObject> items;
    static PlatformEmailRecipients fromJson(const QJsonObject& data);
};
// The two counts have the same type and are filled by position, so keep devices before enterprises
// or change fromJson along with them.
struct PlatformPushAudienceCount {
    qint64 devices = 0;
    qint64 enterprises = 0;
    static PlatformPushAudienceCount fromJson(const QJsonObject& data);
};
struct PlatformPushEnterprises {
    QList<QJsonObject> items, plans;
    static PlatformPushEnterprises fromJson(const QJsonObject& data);
};

class PlatformAnnouncementsApi {
public:
    // Static because this class serves one endpoint. The campaign classes keep theirs in the
    // object, since the shared base methods must reach a different address for each subclass.
    static inline const QString path = QStringLiteral("/api/platform-announcements.php");
    static PlatformAnnouncementsApi& instance();
    void fetchList(int page, const QString& q, const QString& type, const QString& flag, QObject* receiver,
                   std::function<void(PlatformRead<PlatformAnnouncementsListResult>)> done);
    void fetchDetail(qint64 id, QObject* receiver,
                     std::function<void(PlatformRead<PlatformAnnouncementDetailResult>)> done);
    // create, update, toggle_active, duplicate, delete; data: the whole answer.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

private:
    PlatformAnnouncementsApi() = default;
};

// The reads both campaign classes share; the list always asks in "fr_FR".
class PlatformCampaignApi {
public:
    // explicit keeps a bare string from turning into an API object by accident. The path is taken
    // by value and moved into place.
    explicit PlatformCampaignApi(QString path) : path_(std::move(path)) {}
    // The way for subclasses to reach the path, since path_ is private to the base; their own
    // reads build their addresses with it.
    const QString& path() const { return path_; }
    // None of these methods is virtual. A subclass method of the same name would hide the base
    // version, not replace it for calls made through a PlatformCampaignApi reference.
    void fetchList(int page, const QString& q, const QString& status, QObject* receiver,
                   std::function<void(PlatformRead<PlatformListResult>)> done);
    void fetchDetail(qint64 id, QObject* receiver, std::function<void(PlatformRead<PlatformCampaignDetail>)> done);
    void fetchTemplates(const QString& locale, QObject* receiver,
                        std::function<void(PlatformRead<PlatformCampaignTemplates>)> done);
    void fetchPreview(const QString& templateKey, const QString& locale, const QString& customNote, QObject* receiver,
                      std::function<void(PlatformRead<PlatformCampaignPreview>)> done);
    // send, delete; data: the answer's "data" when it is an object, else the whole answer.
    void postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver, PlatformActionDone done);

private:
    QString path_;
};

// Differs from the push class in its path and its extra read; lists, previews and actions run
// through the base code.
class PlatformEmailMarketingApi : public PlatformCampaignApi {
public:
    static PlatformEmailMarketingApi& instance();
    void fetchRecipients(const QString& q, QObject* receiver,
                         std::function<void(PlatformRead<PlatformEmailRecipients>)> done);

private:
    PlatformEmailMarketingApi() : PlatformCampaignApi(QStringLiteral("/api/platform-email-marketing.php")) {}
};

class PlatformPushMarketingApi : public PlatformCampaignApi {
public:
    static PlatformPushMarketingApi& instance();
    // enterpriseIds and planIds have the same type and sit side by side, so a swapped call
    // compiles and counts the wrong audience.
    void fetchAudienceCount(const QString& audience, const QList<qint64>& enterpriseIds, const QList<qint64>& planIds,
                            QObject* receiver, std::function<void(PlatformRead<PlatformPushAudienceCount>)> done);
    void fetchEnterprises(const QString& q, QObject* receiver,
                          std::function<void(PlatformRead<PlatformPushEnterprises>)> done);
    // "3,4,5": the decimal ids joined by commas, no blanks.
    static QString joinIds(const QList<qint64>& ids);

private:
    PlatformPushMarketingApi() : PlatformCampaignApi(QStringLiteral("/api/platform-push-marketing.php")) {}
};
