#pragma once

#include "services/api/api_page.h"
#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct BrandsListStats {
    qint64 totalBrands = 0;
    qint64 totalProducts = 0;
    qint64 withLogo = 0;

    static BrandsListStats fromJson(const QJsonObject& json);
};

struct BrandsListResult {
    std::optional<QList<QJsonObject>> data; // none on failure
    std::optional<QString> error;
    std::optional<BrandsListStats> stats;   // none when the answer has none
    std::optional<ApiPage> pagination;      // none when the answer held the whole list
};

// One page of the brands list: "page", "per_page" and "meta" are sent when
// perPage is above 0 (the list screen pages), "q" when the search is not blank.
struct BrandsListRequest {
    QString search;
    int page = 1;
    int perPage = 0;
    bool withMeta = false;
};

class BrandsApi {
public:
    BrandsApi() = delete;

    static void fetchBrandsListWithError(const QString& search, QObject* receiver,
                                         std::function<void(BrandsListResult)> done);
    static void fetchBrandsListWithError(const BrandsListRequest& request, QObject* receiver,
                                         std::function<void(BrandsListResult)> done);
    static void fetchBrandDetail(qint64 id, QObject* receiver, std::function<void(std::optional<QJsonObject>)> done);
    // logoBase64: a new logo (data URL); removeLogo clears the stored one of an
    // existing brand when no new logo is given.
    static void saveBrand(std::optional<qint64> id, const QString& name, const std::optional<QString>& logoBase64,
                          bool removeLogo, QObject* receiver, std::function<void(ApiActionResult)> done);
    static void deleteBrand(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done);
};
