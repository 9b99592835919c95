#pragma once

#include "services/api/api_page.h"
#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct CategoriesListStats {
    qint64 totalCategories = 0;
    qint64 rootCategories = 0;
    qint64 totalProducts = 0;

    static CategoriesListStats fromJson(const QJsonObject& json);
};

struct CategoriesListResult {
    std::optional<QList<QJsonObject>> data; // none on failure
    std::optional<QString> error;
    std::optional<CategoriesListStats> stats;
    std::optional<ApiPage> pagination; // none when the answer held the whole list
};

struct CategoriesListRequest {
    bool all = false;
    std::optional<qint64> parentId; // sent whenever given, 0 included
    QString search;
    // Paging, sent when perPage is above 0 (the list screen pages).
    int page = 1;
    int perPage = 0;
    bool withMeta = false;
};

struct CategorySave {
    std::optional<qint64> id; // 1 or more updates
    QString name;
    std::optional<qint64> parentId;
    QString description;
    QString slug;
    qint64 sortOrder = 0;
    std::optional<QString> imageBase64;
    bool removeImage = false;
};

class CategoriesApi {
public:
    CategoriesApi() = delete;

    static void fetchCategoriesListWithError(const CategoriesListRequest& request, QObject* receiver,
                                             std::function<void(CategoriesListResult)> done);
    // The root level; an empty list on any failure.
    static void fetchCategories(QObject* receiver, std::function<void(QList<QJsonObject>)> done);
    static void fetchCategoryDetail(qint64 id, QObject* receiver,
                                    std::function<void(std::optional<QJsonObject>)> done);
    static void saveCategory(const CategorySave& category, QObject* receiver,
                             std::function<void(ApiActionResult)> done);
    static void deleteCategory(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done);
};
