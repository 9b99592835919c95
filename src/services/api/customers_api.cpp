/*
 * Reads and writes customers, their loyalty points, their orders and marketing campaigns. A call
 * builds a query or a JSON body and passes it to one of the ApiService request patterns together
 * with the receiver and the callback; reads also supply a parser that turns the answer into a
 * result. Many posts share an endpoint and are told apart by the "action" field in the body.
 * Payments and point adjustments take another path, through IdempotentWrite with a key, because
 * repeating them would change a balance again.
 */
#include "services/api/customers_api.h"

#include "services/api/api_family_support.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"

namespace {
const QString kCustomersEndpoint = QStringLiteral("customers");
const QString kLoyalty = QStringLiteral("loyalty");
const QString kCustomerOrdersEndpoint = QStringLiteral("customer-orders");
const QString kCampaigns = QStringLiteral("marketing-campaigns");
} // namespace

// Leaves out each filter whose text is empty, so four empty texts give an empty query. Texts are
// not trimmed, so a q of one blank is still sent. The credit and balance filters are texts too:
// "0" is sent as a value, and only an empty text means no filter.
ApiQuery CustomersFilters::toQuery() const {
    ApiQuery query;
    if (!q.isEmpty()) query.add(QStringLiteral("q"), q);
    if (!status.isEmpty()) query.add(QStringLiteral("status"), status);
    if (!hasCredit.isEmpty()) query.add(QStringLiteral("has_credit"), hasCredit);
    if (!hasBalance.isEmpty()) query.add(QStringLiteral("has_balance"), hasBalance);
    return query;
}

// None keeps the current value, while an empty text replaces it and so removes that filter from
// toQuery. With status "active", passing none keeps "active" and passing "" lifts the filter. The
// balance filter has no parameter and is carried over unchanged.
CustomersFilters CustomersFilters::copyWith(std::optional<QString> newQ, std::optional<QString> newStatus,
                                            std::optional<QString> newHasCredit) const {
    CustomersFilters copy = *this;
    if (newQ) copy.q = *newQ;
    if (newStatus) copy.status = *newStatus;
    if (newHasCredit) copy.hasCredit = *newHasCredit;
    return copy;
}

CustomersStats CustomersStats::fromJson(const QJsonObject& json) {
    CustomersStats stats;
    stats.total = parseInt(json.value(u"total"));
    stats.active = parseInt(json.value(u"active"));
    stats.withCredit = parseInt(json.value(u"with_credit"));
    // The balance is read as a double, unlike the counts above, so its decimals are kept.
    stats.balanceTotal = parseDouble(json.value(u"balance_total"));
    return stats;
}

CustomersMeta CustomersMeta::fromJson(const QJsonObject& json) {
    CustomersMeta meta;
    meta.shops = ApiRead::objectList(json, QStringLiteral("shops"));
    meta.countries = ApiRead::objectList(json, QStringLiteral("countries"));
    return meta;
}

// Expects the unwrapped data part, not the whole answer. Stats, pagination and meta are set only
// when their objects are present; otherwise the result keeps the defaults of its type.
CustomersListResult CustomersListResult::fromJson(const QJsonObject& json) {
    CustomersListResult result;
    // The euro sign is the fallback when the answer has no usable symbol.
    result.currencySymbol = ApiRead::textOr(json, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    if (const auto stats = ApiRead::object(json, QStringLiteral("stats"))) result.stats = CustomersStats::fromJson(*stats);
    result.customers = ApiRead::objectList(json, QStringLiteral("customers"));
    if (const auto pagination = ApiRead::object(json, QStringLiteral("pagination")))
        result.pagination = ApiPage::fromJson(*pagination);
    if (const auto meta = ApiRead::object(json, QStringLiteral("meta"))) result.meta = CustomersMeta::fromJson(*meta);
    return result;
}

CustomerDetailResult CustomerDetailResult::fromJson(const QJsonObject& json) {
    CustomerDetailResult result;
    result.currencySymbol = ApiRead::textOr(json, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    // A missing customer part gives an empty object and not a failure, so a result alone does not
    // prove that a customer was found.
    result.customer = ApiRead::objectOrEmpty(json, QStringLiteral("customer"));
    result.sales = ApiRead::objectList(json, QStringLiteral("sales"));
    result.balanceHistory = ApiRead::objectList(json, QStringLiteral("balance_history"));
    return result;
}

// ---------------------------------------------------------------- customers

void CustomersApi::fetchCustomersListWithError(const CustomersFilters& filters, int page, QObject* receiver,
                                               std::function<void(FetchResult<CustomersListResult>)> done,
                                               int perPage, bool withMeta) {
    // pageQuery combines the paging values with the filters' own query. The parser unwraps data
    // first because CustomersListResult::fromJson looks for its keys at the top level of what it
    // is given.
    ApiService::instance().envelopeFetch<FetchResult<CustomersListResult>>(
        ApiCall::get(kCustomersEndpoint, detail::pageQuery(page, perPage, withMeta, filters.toQuery())),
        [](const QJsonObject& answer) { return CustomersListResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done));
}

// The endpoint is a parameter, so the same search can run against any endpoint that understands
// customer_search and answers with data.customers. The typed text is sent as it stands, even when
// empty.
void CustomersApi::searchCustomersVia(const QString& endpoint, const QString& typed, QObject* receiver,
                                      std::function<void(std::optional<QList<QJsonObject>>)> done) {
    ApiService::instance().nullableFetch<QList<QJsonObject>>(
        ApiCall::get(endpoint, ApiQuery().add(QStringLiteral("customer_search"), typed)),
        [](const QJsonObject& answer) -> std::optional<QList<QJsonObject>> {
            // Keeps two cases apart: no data part gives none, while a data part without matches
            // gives an empty list.
            const auto data = ApiRead::dataOrNone(answer);
            if (!data) return std::nullopt;
            return ApiRead::objectList(*data, QStringLiteral("customers"));
        },
        receiver, std::move(done), NullableVariant::quiet);
}

void CustomersApi::fetchCustomerDetail(qint64 customerId, QObject* receiver,
                                       std::function<void(std::optional<CustomerDetailResult>)> done) {
    // This parser returns a result for whatever answer it is given, so a none in the callback
    // comes from nullableFetch and not from the parsing.
    ApiService::instance().nullableFetch<CustomerDetailResult>(
        ApiCall::get(kCustomersEndpoint, ApiQuery().add(QStringLiteral("id"), customerId)),
        [](const QJsonObject& answer) { return CustomerDetailResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done));
}

void CustomersApi::saveCustomer(std::optional<qint64> id, const QJsonObject& fields, QObject* receiver,
                                std::function<void(ApiActionResult)> done) {
    // Only the message depends on this flag. Creating and updating are both a POST to the same
    // endpoint, and saveBody gets the same id to build the body, unlike categories, where an
    // update is a PUT.
    const bool update = detail::isUpdate(id);
    ApiService::instance().actionWrite(
        ApiCall::post(kCustomersEndpoint, detail::saveBody(id, fields)), receiver, std::move(done),
        {.successMessage = update ? QStringLiteral("Client mis à jour") : QStringLiteral("Client créé"),
         .data = ActionData::dataObject});
}

void CustomersApi::recordCustomerPayment(qint64 customerId, const QString& note, double amount, QObject* receiver,
                                         std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    // The amount goes out as given, with no rounding or range applied here.
    const QJsonObject body{{QStringLiteral("action"), QStringLiteral("payment")},
                           {QStringLiteral("customer_id"), customerId},
                           {QStringLiteral("amount"), amount},
                           {QStringLiteral("note"), note}};
    // A payment booked twice would count twice, so it goes out with a key that identifies the
    // operation. Sending it through actionWrite like the other customer writes would lose that
    // key.
    IdempotentWrite::send(ApiCall::post(kCustomersEndpoint, body), std::move(key), IdempotentWrite::Reading::envelope,
                          {.successMessage = QStringLiteral("Paiement enregistré")}, receiver, std::move(done));
}

void CustomersApi::deleteCustomer(qint64 customerId, QObject* receiver, std::function<void(ApiActionResult)> done) {
    // The id travels in the query, as in fetchCustomerDetail; only the HTTP method tells the two
    // requests apart.
    ApiService::instance().actionWrite(ApiCall::del(kCustomersEndpoint, ApiQuery().add(QStringLiteral("id"), customerId)),
                                       receiver, std::move(done));
}

void CustomersApi::customerPortalAction(qint64 customerId, const QString& password, QObject* receiver,
                                        std::function<void(ApiActionResult)> done) {
    // Despite the general method name, the one action sent is set_password. It goes to its own
    // customer-portal endpoint and not to the customers one, with the password in the body and not
    // in the address.
    const QJsonObject body{{QStringLiteral("action"), QStringLiteral("set_password")},
                           {QStringLiteral("customer_id"), customerId},
                           {QStringLiteral("password"), password}};
    ApiService::instance().envelopeWrite(ApiCall::post(QStringLiteral("customer-portal"), body).withAccept(),
                                         receiver, std::move(done));
}

// ---------------------------------------------------------------- loyalty

void CustomersApi::fetchLoyaltyWithError(QObject* receiver, std::function<void(LoyaltyResult)> done) {
    ApiService::instance().shortFetch<LoyaltyResult>(
        ApiCall::get(kLoyalty),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            LoyaltyResult result;
            // Stays none when the answer has no program object, so a missing program can be told
            // from one with empty fields. The transactions are read independently of it.
            result.program = ApiRead::object(data, QStringLiteral("program"));
            result.transactions = ApiRead::objectList(data, QStringLiteral("transactions"));
            return result;
        },
        receiver, std::move(done));
}

// The path for loyalty writes that need no key. The body must already hold its action, since
// nothing is added here. Point adjustments bypass it because they have a key to pass on.
void CustomersApi::loyaltyPost(const QJsonObject& body, QObject* receiver, std::function<void(ApiActionResult)> done) {
    ApiService::instance().actionWrite(ApiCall::post(kLoyalty, body), receiver, std::move(done));
}

void CustomersApi::adjustLoyaltyPoints(qint64 customerId, qint64 points, const QString& description,
                                       QObject* receiver, std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    // Points are signed and passed on unchanged: -50 is sent as -50.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("adjust_points")},
                     {QStringLiteral("customer_id"), customerId},
                     {QStringLiteral("points"), points}};
    // An empty description leaves the key out altogether instead of sending an empty text.
    if (!description.isEmpty()) body.insert(QStringLiteral("description"), description);
    // Uses the same keyed path as recordCustomerPayment, since a repeated adjustment would move
    // the points twice. The options are left at their defaults, so no success message is set here.
    IdempotentWrite::send(ApiCall::post(kLoyalty, body), std::move(key), IdempotentWrite::Reading::envelope, {}, receiver,
                          std::move(done));
}

void CustomersApi::saveLoyaltyProgram(const QString& name, double pointsPerCurrency, double currencyValuePerPoint,
                                      QObject* receiver, std::function<void(ApiActionResult)> done) {
    // All three settings go out on each save, so a caller that changes one must also pass the
    // current values of the others.
    loyaltyPost({{QStringLiteral("action"), QStringLiteral("save_program")},
                 {QStringLiteral("name"), name},
                 {QStringLiteral("points_per_currency"), pointsPerCurrency},
                 {QStringLiteral("currency_value_per_point"), currencyValuePerPoint}},
                receiver, std::move(done));
}

// ---------------------------------------------------------------- customer orders

void CustomersApi::fetchCustomerOrdersWithError(const QString& search, const std::optional<QString>& status,
                                                QObject* receiver, std::function<void(CustomerOrdersResult)> done) {
    // The page is fixed at 1 and there is no page parameter, so callers reach other orders by
    // narrowing the search or the status.
    ApiQuery query{{QStringLiteral("page"), QStringLiteral("1")}};
    if (!search.isEmpty()) query.add(QStringLiteral("q"), search);
    // None and an empty text both mean that no status filter is sent.
    if (status && !status->isEmpty()) query.add(QStringLiteral("status"), *status);
    ApiService::instance().resourceCall<CustomerOrdersResult>(
        ApiCall::get(kCustomerOrdersEndpoint, std::move(query)),
        [](const QJsonObject& answer) {
            CustomerOrdersResult result;
            // Here the list itself sits under data and the currency symbol beside it, so both are
            // read from the whole answer. Unwrapping data as an object, as the other parsers do,
            // would not fit this shape.
            result.data = ApiRead::objectList(answer, QStringLiteral("data"));
            // No euro fallback here, unlike the customer list: the currency stays none when the
            // answer has no readable symbol, and the caller decides what to show.
            result.currency = ApiRead::text(answer.value(u"currency_symbol"));
            return result;
        },
        receiver, std::move(done));
}

void CustomersApi::updateCustomerOrderStatus(qint64 orderId, const QString& status, QObject* receiver,
                                             std::function<void(CustomerOrderStatusResult)> done) {
    // The status text is passed on unchecked, so its accepted values are settled by the endpoint.
    const QJsonObject body{{QStringLiteral("action"), QStringLiteral("update_status")},
                           {QStringLiteral("id"), orderId},
                           {QStringLiteral("status"), status}};
    // The parser ignores the content of the answer: being called at all means the update went
    // through, so it returns no error and true. Failures are left to resourceCall.
    ApiService::instance().resourceCall<CustomerOrderStatusResult>(
        ApiCall::post(kCustomerOrdersEndpoint, body).withAccept(),
        [](const QJsonObject&) { return CustomerOrderStatusResult{std::nullopt, true}; }, receiver,
        std::move(done), false);
}

// ---------------------------------------------------------------- marketing campaigns

void CustomersApi::fetchMarketingCampaignsWithError(QObject* receiver,
                                                    std::function<void(MarketingCampaignsResult)> done) {
    ApiService::instance().shortFetch<MarketingCampaignsResult>(
        ApiCall::get(kCampaigns),
        [](const QJsonObject& answer) {
            MarketingCampaignsResult result;
            // The campaigns sit one level deeper than the orders above, under data.items, so data
            // is unwrapped first.
            result.items = ApiRead::objectList(ApiRead::data(answer), QStringLiteral("items"));
            return result;
        },
        receiver, std::move(done));
}

// Shared by creating and sending. The body's action alone decides which of the two happens, so
// each caller must set it.
void CustomersApi::marketingPost(const QJsonObject& body, QObject* receiver,
                                 std::function<void(ApiActionResult)> done) {
    ApiService::instance().actionWrite(ApiCall::post(kCampaigns, body), receiver, std::move(done));
}

void CustomersApi::createMarketingCampaign(const QString& name, const QString& type, const QString& content,
                                           const QString& subject, QObject* receiver,
                                           std::function<void(ApiActionResult)> done) {
    // This only creates the campaign; sending it takes a separate marketingCampaignAction call
    // with the campaign's id. Name, type and content are sent even when empty.
    QJsonObject body{{QStringLiteral("action"), QStringLiteral("create")},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("type"), type},
                     {QStringLiteral("content"), content}};
    // The subject is optional: when empty, its key is left out.
    if (!subject.isEmpty()) body.insert(QStringLiteral("subject"), subject);
    marketingPost(body, receiver, std::move(done));
}

void CustomersApi::marketingCampaignAction(qint64 campaignId, QObject* receiver,
                                           std::function<void(ApiActionResult)> done) {
    // The only action this method can send is "send", despite its general name, so calling it asks
    // the server to send the campaign out. Any confirmation by the user has to come before this
    // call.
    marketingPost({{QStringLiteral("action"), QStringLiteral("send")}, {QStringLiteral("id"), campaignId}}, receiver,
                  std::move(done));
}
