/*
 * Gives generic list, detail, create and delete access to a fixed set of backend resources, plus
 * currency conversion on top of the list read. The public calls that take a resource name check it
 * against knownResources before anything is sent, and an unknown one is refused through the event
 * loop. Reads go through ApiService::resourceCall with a parser that accepts several shapes of
 * "data"; writes go through detail::sendWithSession and read the answer here.
 * fetchLot2ResourceList and convertExchangeRate both build on fetchLot2ResourceBundle, so a change
 * to its parsing reaches them too.
 */
#include "services/api/resource_api.h"

#include "services/api/catalog_api_support.h"

#include <QJsonArray>
#include <QLocale>
#include <QTimer>
#include <cmath>
#include <memory>

namespace {
const QString kUnknownResource = QStringLiteral("Ressource inconnue");

// Failure is told apart from an empty success even when the backend refuses
// without an error text.
template <class R>
void requireError(R& r) {
    // An error that is already set is kept. An empty list counts as data, because the optional
    // itself is set.
    if (!r.data && !r.error) r.error = ApiTexts::genericError();
}

// R needs a default constructor and an error field that takes a text. Without a receiver,
// ApiService stands in as the timer's context.
template <class R>
void refuseUnknown(QObject* receiver, std::function<void(R)> done) {
    // Answer later, like every other outcome, and only to a living receiver.
    QTimer::singleShot(0, receiver ? receiver : &ApiService::instance(), [done = std::move(done)] {
        R r;
        r.error = kUnknownResource;
        done(std::move(r));
    });
}
} // namespace

// The list of resources that may be called; a new one must be added here first. It is built on the
// first call and lives until the program ends, so the returned reference stays valid.
const QStringList& ResourceApi::knownResources() {
    static const QStringList names = {
        QStringLiteral("invoice-templates.php"),     QStringLiteral("invoice-sequences.php"),
        QStringLiteral("exchange-rates.php"),        QStringLiteral("payment-reconciliations.php"),
        QStringLiteral("integrations.php"),          QStringLiteral("supplier-payments.php"),
        QStringLiteral("supplier-invoices.php"),     QStringLiteral("expiry-alert-settings.php"),
        QStringLiteral("prescriptions.php"),         QStringLiteral("controlled-medications.php"),
        QStringLiteral("product-recalls.php"),       QStringLiteral("bill-of-materials.php"),
        QStringLiteral("picking-lists.php"),         QStringLiteral("shipments.php"),
        QStringLiteral("manufacturing-orders.php"),
    };
    return names;
}

// The match is exact, including case and ending: "shipments.php" is known, "shipments" and
// "Shipments.php" are not.
bool ResourceApi::isKnownResource(const QString& resource) { return knownResources().contains(resource); }

QString ResourceApi::amountText(double amount) {
    // Infinity and NaN have no plain decimal form, so they are sent as zero.
    if (!std::isfinite(amount)) return QStringLiteral("0.0");
    // Writes the fewest digits that read back as the same double, without an exponent. 12.5 gives
    // "12.5"; 100 gives "100", which the next step turns into "100.0".
    QString s = QString::number(amount, 'f', QLocale::FloatingPointShortest);
    if (!s.contains(u'.')) s += QStringLiteral(".0");
    return s;
}

void ResourceApi::fetchLot2ResourceBundle(const QString& resource, QObject* receiver,
                                          std::function<void(ResourceBundleResult)> done,
                                          std::optional<ApiQuery> query) {
    if (!isKnownResource(resource)) return refuseUnknown(receiver, std::move(done));
    ApiService::instance().resourceCall<ResourceBundleResult>(
        ApiCall::get(resource, query.value_or(ApiQuery{})),
        [](const QJsonObject& answer) {
            ResourceBundleResult r;
            // One object becomes a list of one. In a list, entries that are not objects are
            // skipped, so an object, a 3 and another object give two items. A missing or null
            // "data" gives an empty list, and any other value throws.
            const QJsonValue data = answer.value(u"data");
            QList<QJsonObject> items;
            if (data.isObject()) {
                items << data.toObject();
            } else if (data.isArray()) {
                for (const QJsonValue& e : data.toArray())
                    if (e.isObject()) items << e.toObject();
            } else if (!data.isUndefined() && !data.isNull()) {
                throw ApiReadError(QStringLiteral("data is neither an object nor a list"));
            }
            // Set even when the list is empty; otherwise requireError would turn a valid empty
            // answer into a failure.
            r.data = items;
            // PHP writes an empty array as [], even where an object is meant, so an empty list is
            // read as an empty object. Other shapes leave the meta unset.
            const QJsonValue meta = answer.value(u"meta");
            if (meta.isObject())
                r.meta = meta.toObject();
            else if (meta.isArray() && meta.toArray().isEmpty())
                r.meta = QJsonObject{};
            r.currency = ApiRead::text(answer.value(u"currency_symbol"));
            return r;
        },
        receiver, [done = std::move(done)](ResourceBundleResult r) {
            requireError(r);
            done(std::move(r));
        });
}

// Drops the meta and the currency of the bundle. The name is not checked here because the bundle
// call does it.
void ResourceApi::fetchLot2ResourceList(const QString& resource, QObject* receiver,
                                        std::function<void(ResourceListResult)> done) {
    fetchLot2ResourceBundle(resource, receiver, [done = std::move(done)](ResourceBundleResult r) {
        done(ResourceListResult{std::move(r.data), std::move(r.error)});
    });
}

void ResourceApi::fetchLot2ResourceDetail(const QString& resource, qint64 id, QObject* receiver,
                                          std::function<void(ResourceDetailResult)> done) {
    if (!isKnownResource(resource)) return refuseUnknown(receiver, std::move(done));
    ApiService::instance().resourceCall<ResourceDetailResult>(
        ApiCall::get(resource, {{QStringLiteral("id"), QString::number(id)}}),
        [](const QJsonObject& answer) {
            ResourceDetailResult r;
            // An empty list is an empty record, for the same reason as the meta above. Everything
            // else, including a missing "data", gives the error text instead of an exception.
            const QJsonValue data = answer.value(u"data");
            if (data.isObject())
                r.data = data.toObject();
            else if (data.isArray() && data.toArray().isEmpty())
                r.data = QJsonObject{};
            else
                r.error = QStringLiteral("Détail invalide");
            return r;
        },
        receiver, [done = std::move(done)](ResourceDetailResult r) {
            requireError(r);
            done(std::move(r));
        });
}

void ResourceApi::postResourceCall(const ApiCall& call, bool sessionTest, QObject* receiver,
                                   std::function<void(ResourcePostResult)> done) {
    // Both the failure path and the answer handler need the callback; sharing it lets their
    // lambdas be copied without copying what the callback holds.
    auto d = std::make_shared<std::function<void(ResourcePostResult)>>(std::move(done));
    auto fail = [d](const QString& error) {
        ResourcePostResult r;
        r.error = error;
        (*d)(std::move(r));
    };
    detail::sendWithSession(
        call, sessionTest, receiver, [fail] { fail(ApiTexts::sessionExpiredDot()); },
        [d, fail](const ApiResponse& response) {
            // A failed transfer and a body that is not a JSON object end the same way, with the
            // connection error.
            const auto answer = response.transportFailed ? std::nullopt : response.jsonObject();
            if (!answer) return fail(ApiTexts::connectionImpossible());
            ResourcePostResult r;
            // Success comes from the body alone, and the HTTP status is not looked at. Error and
            // message are passed on as sent, so either may be missing.
            r.success = ApiRead::isTrue(answer->value(u"success"));
            r.error = ApiRead::text(answer->value(u"error"));
            r.message = ApiRead::text(answer->value(u"message"));
            r.data = ApiActionResult::mapData(answer->value(u"data"));
            // The id is looked for only inside "data", so an answer without it leaves the id unset
            // even when the write succeeded.
            if (r.data) r.id = ApiRead::wholeNumber(r.data->value(u"id"));
            (*d)(std::move(r));
        });
}

void ResourceApi::postLot2Resource(const QString& resource, const QJsonObject& body, QObject* receiver,
                                   std::function<void(ResourcePostResult)> done) {
    if (!isKnownResource(resource)) return refuseUnknown(receiver, std::move(done));
    postResourceCall(ApiCall::post(resource, body).headers(true, true), false, receiver, std::move(done));
}

void ResourceApi::deleteLot2Resource(const QString& resource, qint64 id, QObject* receiver,
                                     std::function<void(ResourceDeleteResult)> done) {
    // Checked before the callback is moved into shared storage, since the refusal needs to take it
    // over.
    if (!isKnownResource(resource)) return refuseUnknown(receiver, std::move(done));
    auto d = std::make_shared<std::function<void(ResourceDeleteResult)>>(std::move(done));
    detail::sendWithSession(
        ApiCall::del(resource, {{QStringLiteral("id"), QString::number(id)}}), false, receiver, [] {},
        [d](const ApiResponse& response) {
            const auto answer = response.transportFailed ? std::nullopt : response.jsonObject();
            ResourceDeleteResult r;
            if (!answer) {
                r.error = ApiTexts::connectionImpossible();
            } else {
                // No text is filled in for a refusal without one, so callers go by success and not
                // by the presence of an error.
                r.success = ApiRead::isTrue(answer->value(u"success"));
                r.error = ApiRead::text(answer->value(u"error"));
            }
            (*d)(std::move(r));
        });
}

void ResourceApi::convertExchangeRate(qint64 fromCurrencyId, qint64 toCurrencyId, double amount, QObject* receiver,
                                      std::function<void(ExchangeRateConversionResult)> done) {
    // A conversion is a read of the exchange-rates resource with convert=1. An amount of 100 is
    // sent as "100.0".
    const ApiQuery query{{QStringLiteral("convert"), QStringLiteral("1")},
                         {QStringLiteral("from_currency_id"), QString::number(fromCurrencyId)},
                         {QStringLiteral("to_currency_id"), QString::number(toCurrencyId)},
                         {QStringLiteral("amount"), amountText(amount)}};
    fetchLot2ResourceBundle(
        QStringLiteral("exchange-rates.php"), receiver,
        [done = std::move(done)](ResourceBundleResult r) {
            ExchangeRateConversionResult out;
            // The error is looked at first. The bundle reader has already wrapped a single object
            // in a list, so the conversion is its first item. An empty list leaves both fields
            // unset, and callers test for that too.
            if (r.error) {
                out.error = r.error;
            } else if (r.data && !r.data->isEmpty()) {
                out.data = r.data->first();
            }
            done(std::move(out));
        },
        query);
}
