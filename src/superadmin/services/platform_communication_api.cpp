/*
 * Builds the requests for announcements, e-mail campaigns and push campaigns and turns the JSON
 * answers into result structs. A read assembles an ApiQuery, joins it to the endpoint path and
 * passes platformRead a parser, the receiver and the callback; a write sends an action body
 * through platformWrite. The e-mail and push classes inherit the list, detail, template, preview
 * and action calls, which work on the path given at construction, and add their own reads. The
 * preview read and the campaign action treat the answer's "data" themselves instead of leaving it
 * to the shared path.
 */
#include "superadmin/services/platform_communication_api.h"

namespace {
// A count: absent or null give 0, a whole number is taken, anything else fails.
qint64 communicationCount(const QJsonObject& d, const QString& key) {
    // The key is looked up once and kept as a value, so the tests below all judge the same thing.
    const QJsonValue v = d.value(key);
    if (v.isUndefined() || v.isNull()) return 0;
    // JSON numbers are read as doubles, so a whole number is recognised by a round trip through
    // qint64: 12.0 becomes 12 and compares equal, while 12.5 becomes 12 and does not. The text
    // "12" is not a double and fails as well.
    if (v.isDouble() && v.toDouble() == static_cast<double>(static_cast<qint64>(v.toDouble())))
        return static_cast<qint64>(v.toDouble());
    // The message names the key, as in "devices" n'est pas un nombre entier. The throw leaves
    // fromJson, so no half-filled audience count is returned.
    throw ApiReadError(QStringLiteral("\"%1\" n'est pas un nombre entier").arg(key));
}
} // namespace

// The braces fill the struct in field order. This also holds for the parsers below, several of
// which have neighbouring fields of one type, where a swap would compile unnoticed.
PlatformAnnouncementDetailResult PlatformAnnouncementDetailResult::fromJson(const QJsonObject& d) {
    return {ApiRead::objectOrEmpty(d, QStringLiteral("announcement"))};
}
PlatformCampaignDetail PlatformCampaignDetail::fromJson(const QJsonObject& d) {
    return {ApiRead::object(d, QStringLiteral("campaign")), ApiRead::object(d, QStringLiteral("filters"))};
}
PlatformCampaignTemplates PlatformCampaignTemplates::fromJson(const QJsonObject& d) {
    // filters comes before templates because the struct declares them so, although the templates
    // are what the request asks for.
    return {ApiRead::object(d, QStringLiteral("filters")), ApiRead::objectList(d, QStringLiteral("templates"))};
}
PlatformEmailRecipients PlatformEmailRecipients::fromJson(const QJsonObject& d) {
    return {ApiRead::objectList(d, QStringLiteral("items"))};
}
PlatformPushAudienceCount PlatformPushAudienceCount::fromJson(const QJsonObject& d) {
    // Braced initialisers run left to right, so with both counts malformed the error names
    // "devices".
    return {communicationCount(d, QStringLiteral("devices")), communicationCount(d, QStringLiteral("enterprises"))};
}
PlatformPushEnterprises PlatformPushEnterprises::fromJson(const QJsonObject& d) {
    return {ApiRead::objectList(d, QStringLiteral("items")), ApiRead::objectList(d, QStringLiteral("plans"))};
}

// ---------------------------------------------------------------- announcements

PlatformAnnouncementsApi& PlatformAnnouncementsApi::instance() {
    // Constructed on the first call and kept until the program ends; the language makes that first
    // construction happen once even with several threads.
    static PlatformAnnouncementsApi api;
    return api;
}

void PlatformAnnouncementsApi::fetchList(int page, const QString& q, const QString& type, const QString& flag,
                                         QObject* receiver,
                                         std::function<void(PlatformRead<PlatformAnnouncementsListResult>)> done) {
    ApiQuery query;
    query.add("page", page).add("per_page", 20);
    platformAddText(query, "q", q);
    platformAddText(query, "type", type);
    platformAddText(query, "flag", flag);
    // The list result is an alias of PlatformListResult, which is why that type's parser fits
    // here. A separate struct would need its own fromJson.
    platformRead<PlatformAnnouncementsListResult>(platformUri(path, query), &PlatformListResult::fromJson, receiver,
                                                  std::move(done));
}

void PlatformAnnouncementsApi::fetchDetail(qint64 id, QObject* receiver,
                                           std::function<void(PlatformRead<PlatformAnnouncementDetailResult>)> done) {
    platformRead<PlatformAnnouncementDetailResult>(platformUri(path, ApiQuery{}.add("id", id)),
                                                   &PlatformAnnouncementDetailResult::fromJson, receiver,
                                                   std::move(done));
}

void PlatformAnnouncementsApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                          PlatformActionDone done) {
    platformWrite(platformUri(path), platformActionBody(action, args), ActionData::wholeAnswer, receiver,
                  std::move(done));
}

// ---------------------------------------------------------------- campaigns

void PlatformCampaignApi::fetchList(int page, const QString& q, const QString& status, QObject* receiver,
                                    std::function<void(PlatformRead<PlatformListResult>)> done) {
    // The page size and "fr_FR" are fixed here, whereas the template and preview reads take their
    // locale from the caller.
    ApiQuery query;
    query.add("page", page).add("per_page", 20).add("locale", "fr_FR");
    platformAddText(query, "q", q);
    platformAddText(query, "status", status);
    platformRead<PlatformListResult>(platformUri(path_, query), &PlatformListResult::fromJson, receiver,
                                     std::move(done));
}

void PlatformCampaignApi::fetchDetail(qint64 id, QObject* receiver,
                                      std::function<void(PlatformRead<PlatformCampaignDetail>)> done) {
    platformRead<PlatformCampaignDetail>(platformUri(path_, ApiQuery{}.add("id", id)), &PlatformCampaignDetail::fromJson,
                                         receiver, std::move(done));
}

// List, detail, templates and preview share one path. The query tells them apart: "id" for a
// detail, "resource" for templates or preview, and neither for the list.
void PlatformCampaignApi::fetchTemplates(const QString& locale, QObject* receiver,
                                         std::function<void(PlatformRead<PlatformCampaignTemplates>)> done) {
    platformRead<PlatformCampaignTemplates>(platformUri(path_, ApiQuery{}.add("resource", "templates").add("locale", locale)),
                                            &PlatformCampaignTemplates::fromJson, receiver, std::move(done));
}

void PlatformCampaignApi::fetchPreview(const QString& templateKey, const QString& locale, const QString& customNote,
                                       QObject* receiver,
                                       std::function<void(PlatformRead<PlatformCampaignPreview>)> done) {
    ApiQuery query;
    query.add("resource", "preview").add("template_key", templateKey).add("locale", locale);
    platformAddText(query, "custom_note", customNote);
    // platformReadAnswer gives the parser the whole answer rather than its "data". The lambda
    // needs that to see whether "data" is there at all.
    platformReadAnswer<PlatformCampaignPreview>(platformUri(path_, query),
                                                [](const QJsonObject& answer) {
                                                    const QJsonValue d = answer.value(u"data");
                                                    // A missing or null "data" is not an error here: the
                                                    // read yields a preview whose templateData is empty.
                                                    // Other values go on to platformEnvelopeData.
                                                    if (d.isUndefined() || d.isNull()) return PlatformCampaignPreview{};
                                                    return PlatformCampaignPreview{detail::platformEnvelopeData(answer)};
                                                },
                                                receiver, std::move(done));
}

void PlatformCampaignApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                     PlatformActionDone done) {
    // The caller's callback is wrapped so that the result can be reshaped before it is delivered.
    // It is moved into the lambda, so the parameter must not be used after this statement.
    platformWrite(platformUri(path_), platformActionBody(action, args), ActionData::wholeAnswer, receiver,
                  [done = std::move(done)](ApiActionResult r) {
                      // Without data there is nothing to unwrap, and the test must come before the
                      // dereference below.
                      if (r.data) {
                          const QJsonValue d = r.data->value(u"data");
                          // {"ok":true,"data":{"sent":12}} is reduced to {"sent":12}; with an
                          // array, a null or no "data" the whole answer stays. d is a value of its
                          // own, so replacing r.data does not disturb it.
                          if (d.isObject()) r.data = d.toObject();
                      }
                      // Stands outside the tests so that the caller hears of the result whether or
                      // not it carried data.
                      done(std::move(r));
                  });
}

PlatformEmailMarketingApi& PlatformEmailMarketingApi::instance() {
    static PlatformEmailMarketingApi api;
    return api;
}

void PlatformEmailMarketingApi::fetchRecipients(const QString& q, QObject* receiver,
                                                std::function<void(PlatformRead<PlatformEmailRecipients>)> done) {
    ApiQuery query;
    // Asks for a single page of 500, and the signature has no page argument. A longer list has to
    // be narrowed through q.
    query.add("resource", "recipients").add("page", "1").add("per_page", "500");
    platformAddText(query, "q", q);
    platformRead<PlatformEmailRecipients>(platformUri(path(), query), &PlatformEmailRecipients::fromJson, receiver,
                                          std::move(done));
}

PlatformPushMarketingApi& PlatformPushMarketingApi::instance() {
    static PlatformPushMarketingApi api;
    return api;
}

// The separator goes between items only, so one id gives "3" and an empty list gives an empty
// string. QString::number ignores the locale, which keeps 12000 free of grouping marks that could
// be taken for separators.
QString PlatformPushMarketingApi::joinIds(const QList<qint64>& ids) {
    QStringList parts;
    for (qint64 id : ids) parts << QString::number(id);
    return parts.join(u',');
}

void PlatformPushMarketingApi::fetchAudienceCount(const QString& audience, const QList<qint64>& enterpriseIds,
                                                  const QList<qint64>& planIds, QObject* receiver,
                                                  std::function<void(PlatformRead<PlatformPushAudienceCount>)> done) {
    ApiQuery query;
    query.add("resource", "audience-count").add("audience", audience);
    // An empty list leaves its key out instead of sending an empty value. The lists are not
    // checked against audience, so both go out when both are filled.
    if (!enterpriseIds.isEmpty()) query.add("enterprise_ids", joinIds(enterpriseIds));
    if (!planIds.isEmpty()) query.add("plan_ids", joinIds(planIds));
    platformRead<PlatformPushAudienceCount>(platformUri(path(), query), &PlatformPushAudienceCount::fromJson, receiver,
                                            std::move(done));
}

void PlatformPushMarketingApi::fetchEnterprises(const QString& q, QObject* receiver,
                                                std::function<void(PlatformRead<PlatformPushEnterprises>)> done) {
    ApiQuery query;
    // Like the recipients read, one fixed page, here of 50, with q as the means to narrow it.
    query.add("resource", "enterprises").add("page", "1").add("per_page", "50");
    platformAddText(query, "q", q);
    platformRead<PlatformPushEnterprises>(platformUri(path(), query), &PlatformPushEnterprises::fromJson, receiver,
                                          std::move(done));
}
