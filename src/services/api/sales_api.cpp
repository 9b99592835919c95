/*
 * Reads the sales history in two ways: a filtered page of sales, and one sale with its items and
 * payments. Both fetches build a query for the same "sales" resource and pass it to historyRead,
 * which sends it and lets the fromJson of the requested result type read the "data" object.
 * Filters become query items in SalesFilters::toQuery, where empty choices are left out so that
 * they restrict nothing. A failed read reaches the callback as none, never as an empty history.
 */
#include "services/api/sales_api.h"

#include "services/api/api_family_support.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"

#include <cmath>

namespace {
// Filter texts go out whenever they are not empty, exactly as the screen holds them.
void addSalesQueryItem(ApiQuery& query, const char* key, const QString& value) {
    if (!value.isEmpty()) query.add(QString::fromLatin1(key), value);
}
} // namespace

// Only filters that are set produce an item, so a default SalesFilters gives an empty query. The
// typed totals are converted first, since the other texts go out unchanged but these must be
// readable as numbers.
ApiQuery SalesFilters::toQuery() const {
    ApiQuery query;
    addSalesQueryItem(query, "q", q);
    addSalesQueryItem(query, "status", status);
    addSalesQueryItem(query, "payment_status", paymentStatus);
    query.addId(QStringLiteral("shop_id"), shopId);
    query.addId(QStringLiteral("customer_id"), customerId);
    query.addId(QStringLiteral("employee_id"), employeeId);
    addSalesQueryItem(query, "payment_method", paymentMethod);
    addSalesQueryItem(query, "date_from", dateFrom);
    addSalesQueryItem(query, "date_to", dateTo);
    if (const auto v = totalQueryValue(minTotal)) query.add(QStringLiteral("min_total"), *v);
    if (const auto v = totalQueryValue(maxTotal)) query.add(QStringLiteral("max_total"), *v);
    addSalesQueryItem(query, "source", source);
    return query;
}

std::optional<QString> SalesFilters::totalQueryValue(const QString& typed) {
    QString t = typed.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    // Fifteen significant digits hide binary rounding noise: 0.1 is written "0.1", not a longer
    // expansion.
    return QString::number(v, 'g', 15);
}

SalesFilterMeta SalesFilterMeta::fromJson(const QJsonObject& json) {
    SalesFilterMeta meta;
    meta.shops = ApiRead::objectList(json, QStringLiteral("shops"));
    meta.employees = ApiRead::objectList(json, QStringLiteral("employees"));
    return meta;
}

// Counts and totals are read leniently: one counter sent as text ("12") must
// not make the whole sales history unreadable.
SalesStats SalesStats::fromJson(const QJsonObject& json) {
    SalesStats stats;
    stats.totalSales = parseInt(json.value(u"total_sales"));
    stats.totalAmount = parseDouble(json.value(u"total_amount"));
    stats.avgAmount = parseDouble(json.value(u"avg_amount"));
    stats.completedCount = parseInt(json.value(u"completed_count"));
    stats.pendingCount = parseInt(json.value(u"pending_count"));
    stats.cancelledCount = parseInt(json.value(u"cancelled_count"));
    stats.paidCount = parseInt(json.value(u"paid_count"));
    stats.partialCount = parseInt(json.value(u"partial_count"));
    stats.unpaidCount = parseInt(json.value(u"unpaid_count"));
    return stats;
}

SalesListResult SalesListResult::fromJson(const QJsonObject& data) {
    SalesListResult result;
    result.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    result.sales = ApiRead::objectList(data, QStringLiteral("sales"));
    // Missing statistics or pagination are read from an empty object, so the sales themselves can
    // still be shown.
    result.stats = SalesStats::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("stats")));
    result.pagination = ApiPage::fromJson(ApiRead::objectOrEmpty(data, QStringLiteral("pagination")));
    // Meta stays none when the answer has no such object, so a caller can keep the filter options
    // it already has instead of replacing them with empty lists.
    if (const auto meta = ApiRead::object(data, QStringLiteral("meta"))) result.meta = SalesFilterMeta::fromJson(*meta);
    return result;
}

SalesDetailResult SalesDetailResult::fromJson(const QJsonObject& data) {
    SalesDetailResult result;
    result.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    // A missing sale gives an empty object, whereas a missing receipt stays none.
    result.sale = ApiRead::objectOrEmpty(data, QStringLiteral("sale"));
    result.items = ApiRead::objectList(data, QStringLiteral("items"));
    result.payments = ApiRead::objectList(data, QStringLiteral("payments"));
    result.receipt = ApiRead::object(data, QStringLiteral("receipt"));
    return result;
}

namespace {
// The history reads send "Content-Type" and no "Accept", go out without a
// session test, and give none for an error status or a "data" that is not an object.
template <class T>
void historyRead(ApiQuery query, QObject* receiver, std::function<void(std::optional<T>)> done) {
    // T must offer a static fromJson that takes the "data" object; this is the only link between
    // the shared read and the two result types.
    ApiService::instance().nullableFetch<T>(
        ApiCall::get(QStringLiteral("sales"), std::move(query)).headers(false, true),
        [](const QJsonObject& answer) -> std::optional<T> {
            const auto data = ApiRead::dataOrNone(answer);
            // Stops here because fromJson on an empty object would give a valid-looking result
            // with no sales in it.
            if (!data) return std::nullopt;
            return T::fromJson(*data);
        },
        receiver, std::move(done), NullableVariant::quiet);
}
} // namespace

void SalesApi::fetchSalesList(const SalesFilters& filters, int page, bool withMeta, QObject* receiver,
                              std::function<void(std::optional<SalesListResult>)> done) {
    // The filter query is passed to pageQuery along with the page, the page size and the wish for
    // meta, so all of them end up in one request.
    historyRead<SalesListResult>(detail::pageQuery(page, pageSize, withMeta, filters.toQuery()), receiver,
                                 std::move(done));
}

void SalesApi::fetchSaleDetail(qint64 saleId, QObject* receiver,
                               std::function<void(std::optional<SalesDetailResult>)> done) {
    // The "id" item alone asks for the detail; the resource is the one the list uses.
    historyRead<SalesDetailResult>(ApiQuery().add(QStringLiteral("id"), saleId), receiver, std::move(done));
}
