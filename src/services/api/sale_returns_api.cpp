/*
 * Lists sale returns, reads what can still be returned from one sale, and records a new return,
 * all on a single endpoint. The two reads are told apart by their query: "page" asks for the list,
 * "sale_id" for the lines of that sale. Both pass the generic error text as a fallback and deliver
 * through shortFetch, while the creation goes through IdempotentWrite, because repeating it could
 * refund money twice.
 */
#include "services/api/sale_returns_api.h"

#include "services/api/api_read.h"
#include "services/api/api_service.h"

namespace {
const QString kSaleReturnsEndpoint = QStringLiteral("sale-returns");

// A count of the returns list: a number (3 or 3.0) or a text of digits, else the default.
qint64 countOr(const QJsonObject& data, const QString& key, qint64 fallback) {
    // With fallback 1, a missing value gives 1, the text "12" gives 12 and the number 3.0 gives 3.
    const QJsonValue value = data.value(key);
    if (value.isDouble()) return parseInt(value);
    return ApiRead::wholeNumber(value).value_or(fallback);
}
} // namespace

void SaleReturnsApi::fetchSaleReturnsListWithError(const QString& q, QObject* receiver,
                                                   std::function<void(SaleReturnsListResult)> done) {
    fetchSaleReturnsPage(q, 1, receiver, std::move(done));
}

void SaleReturnsApi::fetchSaleReturnsPage(const QString& q, int page, QObject* receiver,
                                          std::function<void(SaleReturnsListResult)> done) {
    // Pages count from 1, so 0 or a negative page is raised to 1 before it is sent.
    ApiQuery query{{QStringLiteral("page"), QString::number(qMax(1, page))}, {QStringLiteral("per_page"), QStringLiteral("20")}};
    if (!q.isEmpty()) query.add(QStringLiteral("q"), q);
    // A refusal without a text is still a failure, never an empty list.
    ApiService::instance().shortFetch<SaleReturnsListResult>(
        ApiCall::get(kSaleReturnsEndpoint, std::move(query)),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            SaleReturnsListResult result;
            result.items = ApiRead::objectList(data, QStringLiteral("items"));
            result.total = countOr(data, QStringLiteral("total"), 0);
            // Page and page count fall back to 1, not 0, so an answer without them still reads as
            // page 1 of 1.
            result.page = countOr(data, QStringLiteral("page"), 1);
            result.totalPages = countOr(data, QStringLiteral("total_pages"), 1);
            result.currencySymbol = ApiRead::textOr(data, QStringLiteral("currency_symbol"), QStringLiteral("€"));
            return result;
        },
        receiver, std::move(done), ApiTexts::genericError());
}

void SaleReturnsApi::fetchSaleReturnEligible(qint64 saleId, QObject* receiver,
                                             std::function<void(SaleReturnEligibleResult)> done) {
    // The "data" object is handed over as it came; its fields are not tested or converted here.
    ApiService::instance().shortFetch<SaleReturnEligibleResult>(
        ApiCall::get(kSaleReturnsEndpoint, ApiQuery().add(QStringLiteral("sale_id"), saleId)),
        [](const QJsonObject& answer) { return SaleReturnEligibleResult{ApiRead::data(answer), std::nullopt}; },
        receiver, std::move(done), ApiTexts::genericError());
}

void SaleReturnsApi::createSaleReturn(qint64 saleId, const QString& reason, const QString& notes,
                                      const QList<QJsonObject>& items, const QString& refundMethod, bool restock,
                                      QObject* receiver, std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    // The lines keep the order of the list, and an empty list is sent as an empty array.
    QJsonArray lines;
    for (const QJsonObject& item : items) lines.append(item);
    // The restock choice travels as the number 1 or 0, not as a JSON boolean. Reason and notes are
    // sent even when empty.
    const QJsonObject body{{QStringLiteral("sale_id"), saleId},
                           {QStringLiteral("reason"), reason},
                           {QStringLiteral("notes"), notes},
                           {QStringLiteral("items"), lines},
                           {QStringLiteral("refund_method"), refundMethod},
                           {QStringLiteral("restock"), restock ? 1 : 0}};
    // The key must be the same for each retry of one submit: a new key would make the retry look
    // like a separate return.
    IdempotentWrite::send(ApiCall::post(kSaleReturnsEndpoint, body), std::move(key), IdempotentWrite::Reading::action, {},
                          receiver, std::move(done));
}
