/*
 * Sends the requests for configuration keys and for shared referentials, and parses their answers.
 * Both classes select a read through a "resource" value on a single path, then hand platformRead a
 * parser that fits the expected data. The overview and filters parsers serve both classes, so a
 * change to either affects both endpoints. Writes go through platformWrite and return the whole
 * answer; a referential write also names its resource in the body.
 */
#include "superadmin/services/platform_config_api.h"

PlatformConfigGroup PlatformConfigGroup::fromJson(const QJsonObject& d) {
    return {ApiRead::objectList(d, QStringLiteral("items"))};
}
// Takes "stats" alone from the data; other keys of an overview answer are dropped here.
PlatformOverviewRead PlatformOverviewRead::fromJson(const QJsonObject& d) {
    return {ApiRead::objectOrEmpty(d, QStringLiteral("stats"))};
}

namespace {
// PlatformFiltersRead has no fromJson, so this supplies a parser of the shape platformRead takes.
// It keeps the object whole and checks no key, which leaves callers to handle a missing filter.
PlatformFiltersRead configFilters(const QJsonObject& d) { return {d}; }
} // namespace

PlatformConfigApi& PlatformConfigApi::instance() {
    static PlatformConfigApi api;
    return api;
}

// For example, group "mail", page 2 and q "smtp" ask for resource "list", page 2, 40 per page,
// with "smtp" under "q" and "mail" under "config_group".
void PlatformConfigApi::fetchList(const QString& group, int page, const QString& q, QObject* receiver,
                                  std::function<void(PlatformRead<PlatformConfigListResult>)> done) {
    ApiQuery query;
    query.add("resource", "list").add("page", page).add("per_page", 40);
    platformAddText(query, "q", q);
    platformAddText(query, "config_group", group);
    platformRead<PlatformConfigListResult>(platformUri(path, query), &PlatformListResult::fromJson, receiver,
                                           std::move(done));
}

void PlatformConfigApi::fetchGroup(const QString& group, QObject* receiver,
                                   std::function<void(PlatformRead<PlatformConfigGroup>)> done) {
    // Unlike the list, this read has no paging or search, and the group travels under "group", not
    // "config_group". Keep each spelling with its resource.
    platformRead<PlatformConfigGroup>(platformUri(path, ApiQuery{}.add("resource", "group").add("group", group)),
                                      &PlatformConfigGroup::fromJson, receiver, std::move(done));
}

void PlatformConfigApi::fetchFilters(QObject* receiver, std::function<void(PlatformRead<PlatformFiltersRead>)> done) {
    platformRead<PlatformFiltersRead>(platformUri(path, ApiQuery{}.add("resource", "filters")), &configFilters,
                                      receiver, std::move(done));
}

void PlatformConfigApi::fetchOverview(QObject* receiver, std::function<void(PlatformRead<PlatformOverviewRead>)> done) {
    platformRead<PlatformOverviewRead>(platformUri(path, ApiQuery{}.add("resource", "overview")),
                                       &PlatformOverviewRead::fromJson, receiver, std::move(done));
}

// No resource is added to this body, unlike the referentials' postAction; only the action and its
// arguments are passed on.
void PlatformConfigApi::postAction(const QString& action, const PlatformActionArgs& args, QObject* receiver,
                                   PlatformActionDone done) {
    platformWrite(platformUri(path), platformActionBody(action, args), ActionData::wholeAnswer, receiver,
                  std::move(done));
}

PlatformReferentialsApi& PlatformReferentialsApi::instance() {
    static PlatformReferentialsApi api;
    return api;
}

// q and resource are both strings, so mind their order. resource must name a referential:
// "overview" and "filters" select the other reads on this path, whose answers are not parsed as
// lists.
void PlatformReferentialsApi::fetchList(int page, const QString& q, const QString& resource, QObject* receiver,
                                        std::function<void(PlatformRead<PlatformReferentialsListResult>)> done) {
    ApiQuery query;
    query.add("resource", resource).add("page", page).add("per_page", 30);
    platformAddText(query, "q", q);
    platformRead<PlatformReferentialsListResult>(platformUri(path, query), &PlatformListResult::fromJson, receiver,
                                                 std::move(done));
}

void PlatformReferentialsApi::fetchOverview(QObject* receiver,
                                            std::function<void(PlatformRead<PlatformOverviewRead>)> done) {
    platformRead<PlatformOverviewRead>(platformUri(path, ApiQuery{}.add("resource", "overview")),
                                       &PlatformOverviewRead::fromJson, receiver, std::move(done));
}

void PlatformReferentialsApi::fetchFilters(QObject* receiver,
                                           std::function<void(PlatformRead<PlatformFiltersRead>)> done) {
    platformRead<PlatformFiltersRead>(platformUri(path, ApiQuery{}.add("resource", "filters")), &configFilters,
                                      receiver, std::move(done));
}

void PlatformReferentialsApi::postAction(const QString& action, const QString& resource, const PlatformActionArgs& args,
                                         QObject* receiver, PlatformActionDone done) {
    QJsonObject body = platformActionBody(action, args);
    // Inserted after the body is built because QJsonObject::insert overwrites an existing key. If
    // args holds "resource" as "countries" and the parameter is "currencies", "currencies" is
    // sent; the reverse order could let the field win.
    body.insert(QStringLiteral("resource"), resource);
    platformWrite(platformUri(path), body, ActionData::wholeAnswer, receiver, std::move(done));
}
