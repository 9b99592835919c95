/*
 * Turns brand reads and writes into calls on one endpoint, which are told apart by HTTP verb and
 * parameters. Reads and deletes carry their choices in the query, a save carries them in a JSON
 * body. The fetch, save and delete methods hand the call to the shared ApiService along with the
 * receiver and the caller's callback, so nothing is kept here between calls and results come
 * through the callback alone.
 */
#include "services/api/brands_api.h"

#include "services/api/catalog_api_support.h"

namespace {
const QString kBrands = QStringLiteral("brands.php");
}

BrandsListStats BrandsListStats::fromJson(const QJsonObject& json) {
    BrandsListStats s;
    s.totalBrands = parseInt(json.value(u"total_brands"));
    s.totalProducts = parseInt(json.value(u"total_products"));
    s.withLogo = parseInt(json.value(u"with_logo"));
    return s;
}

// perPage keeps its default of 0 on this path, so the list is asked for without paging parameters.
void BrandsApi::fetchBrandsListWithError(const QString& search, QObject* receiver,
                                         std::function<void(BrandsListResult)> done) {
    fetchBrandsListWithError(BrandsListRequest{search}, receiver, std::move(done));
}

void BrandsApi::fetchBrandsListWithError(const BrandsListRequest& request, QObject* receiver,
                                         std::function<void(BrandsListResult)> done) {
    ApiQuery query;
    // A page below 1 is raised to 1: page 0 with perPage 50 goes out as page 1, per_page 50. With
    // perPage 0, both page and withMeta are ignored.
    if (request.perPage > 0) {
        query.add(QStringLiteral("page"), qMax(1, request.page)).add(QStringLiteral("per_page"), request.perPage);
        query.addOption(QStringLiteral("meta"), request.withMeta);
    }
    if (const QString q = request.search.trimmed(); !q.isEmpty()) query.add(QStringLiteral("q"), q);
    ApiService::instance().envelopeFetch<BrandsListResult>(
        ApiCall::get(kBrands, query),
        [](const QJsonObject& answer) {
            BrandsListResult r;
            r.data = ApiRead::objectList(answer, QStringLiteral("data"));
            if (const auto stats = ApiRead::object(answer, QStringLiteral("stats")))
                r.stats = BrandsListStats::fromJson(*stats);
            // A pagination part of another shape is no paging, never a failed list.
            if (const QJsonValue page = answer.value(u"pagination"); page.isObject())
                r.pagination = ApiPage::fromJson(page.toObject());
            return r;
        },
        receiver, std::move(done));
}

void BrandsApi::fetchBrandDetail(qint64 id, QObject* receiver, std::function<void(std::optional<QJsonObject>)> done) {
    ApiService::instance().nullableFetch<QJsonObject>(
        ApiCall::get(kBrands, {{QStringLiteral("id"), QString::number(id)}}),
        [](const QJsonObject& answer) { return ApiRead::dataOrNone(answer); }, receiver, std::move(done));
}

void BrandsApi::saveBrand(std::optional<qint64> id, const QString& name, const std::optional<QString>& logoBase64,
                          bool removeLogo, QObject* receiver, std::function<void(ApiActionResult)> done) {
    // An id of 0 or below counts as no id: 0 creates with POST and sends no id, while 7 updates
    // brand 7 with PUT.
    const bool update = id && *id >= 1;
    // A new logo wins over removeLogo, and removeLogo has no effect on a creation. When neither
    // applies, the logo key is left out of the body altogether.
    QJsonObject body{{QStringLiteral("name"), name.trimmed()}};
    if (logoBase64 && !logoBase64->isEmpty())
        body.insert(QStringLiteral("logo_base64"), *logoBase64);
    else if (update && removeLogo)
        body.insert(QStringLiteral("logo_base64"), QString());
    if (update) body.insert(QStringLiteral("id"), *id);
    ApiService::instance().actionWrite(
        update ? ApiCall::put(kBrands, body) : ApiCall::post(kBrands, body), receiver, std::move(done),
        detail::writeOptions(update ? QStringLiteral("Marque mise à jour") : QStringLiteral("Marque créée"),
                             ActionData::dataObject));
}

void BrandsApi::deleteBrand(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done) {
    ApiService::instance().actionWrite(ApiCall::del(kBrands, {{QStringLiteral("id"), QString::number(id)}}), receiver,
                                       std::move(done));
}
