#pragma once

#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Generic resources: the smaller finance and sector resources that need no
// typed record. A resource is named by its file under "/api/" (".php"
// included); only the resources listed in knownResources() are served, any
// other name fails at once and sends nothing.

struct ResourceBundleResult {
    std::optional<QString> currency;
    std::optional<QList<QJsonObject>> data;
    std::optional<QString> error;
    std::optional<QJsonObject> meta;
};

struct ResourceListResult {
    std::optional<QList<QJsonObject>> data;
    std::optional<QString> error;
};

struct ResourceDetailResult {
    std::optional<QJsonObject> data;
    std::optional<QString> error;
};

struct ResourcePostResult {
    std::optional<QJsonObject> data;
    std::optional<QString> error;
    std::optional<qint64> id; // the "id" of data, when it is a whole number
    std::optional<QString> message;
    bool success = false;
};

struct ResourceDeleteResult {
    std::optional<QString> error;
    bool success = false;
};

struct ExchangeRateConversionResult {
    std::optional<QJsonObject> data;
    std::optional<QString> error;
};

class ResourceApi {
public:
    ResourceApi() = delete;

    static const QStringList& knownResources();
    static bool isKnownResource(const QString& resource);

    // query: its pairs in order, when given.
    static void fetchLot2ResourceBundle(const QString& resource, QObject* receiver,
                                        std::function<void(ResourceBundleResult)> done,
                                        std::optional<ApiQuery> query = std::nullopt);
    static void fetchLot2ResourceList(const QString& resource, QObject* receiver,
                                      std::function<void(ResourceListResult)> done);
    static void fetchLot2ResourceDetail(const QString& resource, qint64 id, QObject* receiver,
                                        std::function<void(ResourceDetailResult)> done);
    // Sent without a session test; the backend decides.
    static void postLot2Resource(const QString& resource, const QJsonObject& body, QObject* receiver,
                                 std::function<void(ResourcePostResult)> done);
    static void deleteLot2Resource(const QString& resource, qint64 id, QObject* receiver,
                                   std::function<void(ResourceDeleteResult)> done);
    static void convertExchangeRate(qint64 fromCurrencyId, qint64 toCurrencyId, double amount, QObject* receiver,
                                    std::function<void(ExchangeRateConversionResult)> done);

    // The shortest text that reads back as the same number, "100.0" for 100.
    static QString amountText(double amount);

    // The generic write's reading, shared with the workflow operations that
    // post to a resource file: every JSON answer is read whatever its status.
    static void postResourceCall(const ApiCall& call, bool sessionTest, QObject* receiver,
                                 std::function<void(ResourcePostResult)> done);
};
