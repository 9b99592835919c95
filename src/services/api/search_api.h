#pragma once

// The global search across the enterprise's data, for a typed query or a scanned code.

#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

struct GlobalSearchHit {
    QString type;
    QString title;
    QString subtitle;
    std::optional<QString> entity;
    qint64 id = 0;
    std::optional<QString> meta;
    std::optional<QString> imageUrl; // a media path for ApiService::resolveAssetUrl
    std::optional<double> salePrice;

    static GlobalSearchHit fromJson(const QJsonObject& json);
};

struct GlobalSearchResult {
    bool scan = false;
    QList<GlobalSearchHit> results;
    std::optional<QString> currencySymbol;
    std::optional<QString> currencyCode;

    // The whole answer; throws ApiReadError when a hit is not an object.
    static GlobalSearchResult fromJson(const QJsonObject& answer);
};

class SearchApi {
public:
    // A blank query gives the empty result without asking the backend. A
    // currency named by the answer becomes the application's currency.
    static void fetchGlobalSearchWithError(const QString& query, bool scan, int limit, QObject* receiver,
                                           std::function<void(FetchResult<GlobalSearchResult>)> done);
};
