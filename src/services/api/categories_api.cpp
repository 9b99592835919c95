/*
 * Builds the requests for the categories endpoint and turns its JSON answers into typed results.
 * Reads and writes share that one endpoint and differ by HTTP method; the id travels in the query
 * for detail and delete, but in the body for an update. Requests go through the shared ApiService,
 * which takes the receiver and the callback, while the lambdas here only parse an answer.
 */
#include "services/api/categories_api.h"

#include "services/api/catalog_api_support.h"

#include <QJsonValue>
#include <memory>

namespace {
const QString kCategories = QStringLiteral("categories.php");

// Trims before testing, so a text of blanks alone is sent as null and not as an empty string.
QJsonValue textOrNull(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(t);
}
} // namespace

CategoriesListStats CategoriesListStats::fromJson(const QJsonObject& json) {
    CategoriesListStats s;
    s.totalCategories = parseInt(json.value(u"total_categories"));
    s.rootCategories = parseInt(json.value(u"root_categories"));
    s.totalProducts = parseInt(json.value(u"total_products"));
    return s;
}

void CategoriesApi::fetchCategoriesListWithError(const CategoriesListRequest& request, QObject* receiver,
                                                 std::function<void(CategoriesListResult)> done) {
    ApiQuery query;
    // Paging is opt-in: with perPage at 0, page, per_page and meta are all left out, so withMeta
    // has an effect only on paged requests. With perPage 20 and page 0, qMax raises the page sent
    // to 1.
    if (request.perPage > 0) {
        query.add(QStringLiteral("page"), qMax(1, request.page)).add(QStringLiteral("per_page"), request.perPage);
        query.addOption(QStringLiteral("meta"), request.withMeta);
    }
    query.addOption(QStringLiteral("all"), request.all);
    if (request.parentId) query.add(QStringLiteral("parent_id"), *request.parentId);
    if (const QString q = request.search.trimmed(); !q.isEmpty()) query.add(QStringLiteral("q"), q);
    ApiService::instance().envelopeFetch<CategoriesListResult>(
        ApiCall::get(kCategories, query),
        [](const QJsonObject& answer) {
            CategoriesListResult r;
            r.data = ApiRead::objectList(answer, QStringLiteral("data"));
            if (const auto stats = ApiRead::object(answer, QStringLiteral("stats")))
                r.stats = CategoriesListStats::fromJson(*stats);
            // A pagination part of another shape is no paging, never a failed list.
            if (const QJsonValue page = answer.value(u"pagination"); page.isObject())
                r.pagination = ApiPage::fromJson(page.toObject());
            return r;
        },
        receiver, std::move(done));
}

void CategoriesApi::fetchCategories(QObject* receiver, std::function<void(QList<QJsonObject>)> done) {
    // The default request carries no paging, parent or search. The error is dropped here, so a
    // caller that must tell a failure from an empty list needs fetchCategoriesListWithError.
    fetchCategoriesListWithError({}, receiver, [done = std::move(done)](CategoriesListResult r) {
        done(r.data.value_or(QList<QJsonObject>{}));
    });
}

void CategoriesApi::fetchCategoryDetail(qint64 id, QObject* receiver,
                                        std::function<void(std::optional<QJsonObject>)> done) {
    ApiService::instance().nullableFetch<QJsonObject>(
        ApiCall::get(kCategories, {{QStringLiteral("id"), QString::number(id)}}),
        [](const QJsonObject& answer) { return ApiRead::dataOrNone(answer); }, receiver, std::move(done));
}

void CategoriesApi::saveCategory(const CategorySave& c, QObject* receiver, std::function<void(ApiActionResult)> done) {
    // An id of 0 or below counts as no id and creates a category. This one flag picks the verb,
    // the id field and the message, which keeps the three in step.
    const bool update = c.id && *c.id >= 1;
    // These keys are present in each save. A parent below 1 becomes null, as do a blank
    // description and a blank slug.
    QJsonObject body{
        {QStringLiteral("name"), c.name.trimmed()},
        {QStringLiteral("parent_id"),
         c.parentId && *c.parentId >= 1 ? QJsonValue(*c.parentId) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("description"), textOrNull(c.description)},
        {QStringLiteral("slug"), textOrNull(c.slug)},
        {QStringLiteral("sort_order"), c.sortOrder},
    };
    // A new image wins over removeImage. An empty string is sent only when an update asks for
    // removal; otherwise the key is left out, so that a plain edit does not look like a removal.
    if (c.imageBase64 && !c.imageBase64->isEmpty())
        body.insert(QStringLiteral("image_base64"), *c.imageBase64);
    else if (update && c.removeImage)
        body.insert(QStringLiteral("image_base64"), QString());
    if (update) body.insert(QStringLiteral("id"), *c.id);
    ApiService::instance().actionWrite(
        update ? ApiCall::put(kCategories, body) : ApiCall::post(kCategories, body), receiver, std::move(done),
        detail::writeOptions(update ? QStringLiteral("Catégorie mise à jour") : QStringLiteral("Catégorie créée"),
                             ActionData::dataObject));
}

void CategoriesApi::deleteCategory(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done) {
    ApiService::instance().actionWrite(ApiCall::del(kCategories, {{QStringLiteral("id"), QString::number(id)}}),
                                       receiver, std::move(done));
}
