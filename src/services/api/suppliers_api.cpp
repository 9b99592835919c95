/*
 * Sends the supplier requests and turns each JSON answer into a typed result for the caller's
 * callback. Reads build a query, go out through a fetch helper of ApiService and are parsed by the
 * fromJson builders; the form options take a hand-written path because their failure texts differ.
 * Supplier saves and deletes go to a resource of their own, while invoices and payments share
 * record(), which sends them under an idempotency key. No state is kept here between calls.
 */
#include "services/api/suppliers_api.h"

#include "services/api/api_family_support.h"
#include "services/api/catalog_api_support.h"
#include "services/api/resource_api.h"
#include "services/products/products_parse.h"

#include <memory>

namespace {
// Reads and writes of suppliers use two resources: this one answers the list, the detail and the
// form options, the next one takes saves and deletes.
const QString kSuppliers = QStringLiteral("suppliers.php");
const QString kSuppliersCrud = QStringLiteral("suppliers-crud.php");

// An empty value leaves the parameter out altogether, so the backend gets no filter instead of an
// empty one. The key is read as Latin-1, so callers pass plain ASCII literals.
void addSupplierQueryItem(ApiQuery& query, const char* key, const QString& value) {
    if (!value.isEmpty()) query.add(QString::fromLatin1(key), value);
}

// Every JSON answer is read whatever its status, as the other resource posts are.
void record(const QString& resource, const QJsonObject& payload, QObject* receiver,
            std::function<void(SupplierRecordResult)> done, MoneyWriteKey key) {
    WriteOptions options;
    // The callback below reads "data" out of the answer itself, so it needs the whole answer and
    // not a part already taken from it.
    options.data = ActionData::wholeAnswer;
    options.sessionTest = false;
    IdempotentWrite::send(ApiCall::post(resource, payload).headers(true, true), std::move(key), IdempotentWrite::Reading::action,
                          options, receiver, [done = std::move(done)](ApiActionResult r) {
                              // Two levels are unpacked: r.data is the whole answer and its "data"
                              // member holds the record. An answer
                              // {"success":true,"data":{"id":42}} ends as id 42.
                              const auto data = r.data ? ApiActionResult::mapData(r.data->value(u"data")) : std::nullopt;
                              // The id stays unset when there is no record to read it from. It is
                              // independent of success, so callers test success and not the id.
                              done(SupplierRecordResult{std::move(r.error), data ? ApiRead::wholeNumber(data->value(u"id")) : std::nullopt,
                                                        r.success});
                          });
}
} // namespace

// Only emptiness decides what is sent: q "bio" with hasEmail "0" gives q and has_email=0, since
// "0" is a value and asks for suppliers without an email.
ApiQuery SuppliersFilters::toQuery() const {
    ApiQuery query;
    addSupplierQueryItem(query, "q", q);
    addSupplierQueryItem(query, "status", status);
    addSupplierQueryItem(query, "has_email", hasEmail);
    addSupplierQueryItem(query, "has_phone", hasPhone);
    return query;
}

SuppliersStats SuppliersStats::fromJson(const QJsonObject& json) {
    SuppliersStats s;
    s.total = parseInt(json.value(u"total"));
    s.active = parseInt(json.value(u"active"));
    s.withContact = parseInt(json.value(u"with_contact"));
    // The purchases are an amount and may have decimals, so they are read as a decimal where the
    // counters above are whole numbers.
    s.totalPurchases = ProductsParse::decimal(json.value(u"total_purchases"));
    return s;
}

// Expects the object under the answer's "data", not the answer itself; the fetch below unwraps it
// first.
SuppliersListResult SuppliersListResult::fromJson(const QJsonObject& data) {
    SuppliersListResult r;
    r.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    r.stats = SuppliersStats::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("stats")));
    r.suppliers = ApiRead::objectList(data, QStringLiteral("suppliers"));
    // Without a pagination object the default ApiPage stays in place.
    if (const auto p = ApiRead::object(data, QStringLiteral("pagination"))) r.pagination = ApiPage::fromJson(*p);
    return r;
}

SuppliersFormMeta SuppliersFormMeta::fromJson(const QJsonObject& json) {
    // Filled by position, in the order the struct declares its fields. Both lists have the same
    // type, so swapping the fields there would swap countries and currencies without a compile
    // error.
    return {ApiRead::objectList(json, QStringLiteral("countries")),
            ApiRead::objectList(json, QStringLiteral("currencies"))};
}

// Like the list, this takes the object under "data". A missing supplier is read as an empty
// object, so the result alone does not say that one was found.
SupplierDetailResult SupplierDetailResult::fromJson(const QJsonObject& data) {
    SupplierDetailResult r;
    r.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    r.supplier = ApiRead::objectOrEmpty(data, QStringLiteral("supplier"));
    r.purchases = ApiRead::objectList(data, QStringLiteral("purchases"));
    r.purchaseStats = ApiRead::objectOrEmpty(data, QStringLiteral("purchase_stats"));
    return r;
}

void SuppliersApi::fetchSuppliersListWithError(const SuppliersListRequest& request, QObject* receiver,
                                               std::function<void(FetchResult<SuppliersListResult>)> done) {
    ApiQuery query;
    // Paging comes from the request and the filters are appended after it; SuppliersFilters itself
    // knows nothing of pages.
    query.add(QStringLiteral("page"), request.page).add(QStringLiteral("per_page"), request.perPage);
    query.addOption(QStringLiteral("meta"), request.withMeta);
    query.append(request.filters.toQuery());
    ApiService::instance().envelopeFetch<FetchResult<SuppliersListResult>>(
        ApiCall::get(kSuppliers, query),
        [](const QJsonObject& answer) { return SuppliersListResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done), EnvelopeVariant::strictRead);
}

void SuppliersApi::fetchSupplierDetailWithError(qint64 id, QObject* receiver,
                                                std::function<void(FetchResult<SupplierDetailResult>)> done) {
    // Uses the short fetch with the generic error text, unlike the list, which goes through the
    // envelope fetch with a strict read.
    ApiService::instance().shortFetch<FetchResult<SupplierDetailResult>>(
        ApiCall::get(kSuppliers, {{QStringLiteral("id"), QString::number(id)}}),
        [](const QJsonObject& answer) { return SupplierDetailResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done), ApiTexts::genericError());
}

void SuppliersApi::fetchSuppliersFormMeta(QObject* receiver, std::function<void(SuppliersFormMetaResult)> done) {
    using Result = SuppliersFormMetaResult;
    // Both the session callback and the answer callback must be able to report, so they share one
    // done through this pointer instead of each holding its own copy.
    auto d = std::make_shared<std::function<void(Result)>>(std::move(done));
    auto fail = [d](std::optional<QString> error) {
        Result r;
        r.error = std::move(error);
        (*d)(std::move(r));
    };
    // Its own failure text after sending: "Connexion impossible" without a stop.
    detail::sendWithSession(
        ApiCall::get(kSuppliers, {{QStringLiteral("meta"), QStringLiteral("1")}}), true, receiver,
        [fail] { fail(ApiTexts::sessionExpired()); },
        [d, fail](const ApiResponse& response) {
            const QString failed = QStringLiteral("Connexion impossible");
            // A lost connection and a body that is not a JSON object both end as no answer, and so
            // get the same text.
            const auto answer = response.transportFailed ? std::nullopt : response.jsonObject();
            if (!answer) return fail(failed);
            // The backend refused: its own error text wins, and the generic one stands in when it
            // gave none.
            if (!ApiRead::isTrue(answer->value(u"success")))
                return fail(ApiRead::text(answer->value(u"error")).value_or(ApiTexts::genericError()));
            // Only the parsing is inside the try. The callback runs after it, so an exception
            // thrown by the caller's own code is not taken for a bad answer and done is not called
            // a second time.
            Result r;
            try {
                // The options stand under "meta", beside "success", and not under "data" as in the
                // list and the detail.
                r.meta = SuppliersFormMeta::fromJson(ApiRead::objectOrEmpty(*answer, QStringLiteral("meta")));
            } catch (const std::exception&) {
                return fail(failed);
            }
            (*d)(std::move(r));
        });
}

void SuppliersApi::saveSupplier(std::optional<qint64> id, const QJsonObject& payload, QObject* receiver,
                                std::function<void(ApiActionResult)> done) {
    // Creating and updating use the same POST. The id decides what saveBody makes of the payload
    // and which success text is reported: 7 gives "Fournisseur mis à jour", no id gives
    // "Fournisseur créé".
    const bool update = detail::isUpdate(id);
    ApiService::instance().actionWrite(
        ApiCall::post(kSuppliersCrud, detail::saveBody(id, payload)), receiver, std::move(done),
        detail::writeOptions(update ? QStringLiteral("Fournisseur mis à jour") : QStringLiteral("Fournisseur créé"),
                             ActionData::dataObject));
}

void SuppliersApi::deleteSupplier(qint64 id, QObject* receiver, std::function<void(ApiActionResult)> done) {
    // The id travels in the query string; no body is built for the delete.
    ApiService::instance().actionWrite(ApiCall::del(kSuppliersCrud, {{QStringLiteral("id"), QString::number(id)}}),
                                       receiver, [done = std::move(done)](ApiActionResult r) {
                                           // The message is dropped whatever the outcome, so the
                                           // caller words a successful delete itself; an error
                                           // text is left as it is.
                                           r.message.reset();
                                           done(std::move(r));
                                       });
}

void SuppliersApi::fetchSupplierInvoicesWithError(QObject* receiver, std::function<void(SupplierInvoicesResult)> done,
                                                  const std::optional<QString>& q,
                                                  const std::optional<QString>& status) {
    // Asks for the first page only, and the result has no pagination, so further invoices are not
    // reachable through this call.
    ApiQuery query{{QStringLiteral("page"), QStringLiteral("1")}};
    // No value and an empty value come to the same: the parameter is not sent.
    if (q) addSupplierQueryItem(query, "q", *q);
    if (status) addSupplierQueryItem(query, "status", *status);
    ApiService::instance().resourceCall<SupplierInvoicesResult>(
        ApiCall::get(QStringLiteral("supplier-invoices.php"), query),
        [](const QJsonObject& answer) {
            // Here "data" is itself the list, with the stats and the currency beside it, so the
            // parser works on the whole answer.
            SupplierInvoicesResult r;
            r.data = ApiRead::objectList(answer, QStringLiteral("data"));
            r.stats = ApiRead::object(answer, QStringLiteral("stats"));
            r.currency = ApiRead::text(answer.value(u"currency_symbol"));
            return r;
        },
        receiver, [done = std::move(done)](SupplierInvoicesResult r) {
            // A refusal without its own text is still a failure.
            if (!r.data && !r.error) r.error = ApiTexts::genericError();
            done(std::move(r));
        });
}

// Differs from saveSupplierPayment in the resource alone: both go through record(), so their keys,
// options and answers are handled alike.
void SuppliersApi::saveSupplierInvoice(const QJsonObject& payload, QObject* receiver,
                                       std::function<void(SupplierRecordResult)> done, MoneyWriteKey key) {
    record(QStringLiteral("supplier-invoices.php"), payload, receiver, std::move(done), std::move(key));
}

void SuppliersApi::saveSupplierPayment(const QJsonObject& payload, QObject* receiver,
                                       std::function<void(SupplierRecordResult)> done, MoneyWriteKey key) {
    record(QStringLiteral("supplier-payments.php"), payload, receiver, std::move(done), std::move(key));
}
