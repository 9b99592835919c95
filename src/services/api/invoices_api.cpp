/*
 * Builds the requests of the invoice screens and turns the JSON answers into typed results. A read
 * hands ApiService a call and a small parser, which unwraps the answer with ApiRead::data and
 * passes it to the matching fromJson; the result then goes to the caller's callback. Writes take
 * two paths: updates, cancellations and generation from sales go straight to actionWrite, while
 * creations and payments go through IdempotentWrite with the caller's key. The two address
 * builders send nothing. No state is kept here between calls.
 */
#include "services/api/invoices_api.h"

#include "services/api/api_family_support.h"
#include "services/api/api_read.h"
#include "services/api/api_service.h"
#include "services/printing/receipt_documents_api.h"

namespace {
// The list, detail, save, payment and cancel calls share this endpoint, so the HTTP method, the
// query and the body are what tell them apart.
const QString kInvoicesEndpoint = QStringLiteral("invoices");

// The document language of every document address: "tr", "en" or "fr".
QString documentLang() { return ReceiptDocumentsApi::receiptLangCode(); }

// Leaves an empty value out altogether, so an unset filter does not go out as a bare "status=".
// The key is read as Latin-1, so it must stay within that character set.
void addNonEmpty(ApiQuery& query, const char* key, const QString& value) {
    if (!value.isEmpty()) query.add(QString::fromLatin1(key), value);
}
} // namespace

// Dates and totals go out as the exact text held in the filter; whoever fills the fields decides
// their format. With only status set to "paid", the text filters add just status=paid.
ApiQuery InvoicesFilters::toQuery() const {
    ApiQuery query;
    addNonEmpty(query, "q", q);
    addNonEmpty(query, "type", type);
    addNonEmpty(query, "status", status);
    addNonEmpty(query, "payment_status", paymentStatus);
    query.addId(QStringLiteral("customer_id"), customerId);
    addNonEmpty(query, "date_from", dateFrom);
    addNonEmpty(query, "date_to", dateTo);
    addNonEmpty(query, "min_total", minTotal);
    addNonEmpty(query, "max_total", maxTotal);
    return query;
}

// A missing key does not stop the reading: it reaches parseDouble or parseInt as an undefined
// value, and the other figures are still read.
InvoicesStats InvoicesStats::fromJson(const QJsonObject& json) {
    InvoicesStats stats;
    stats.totalAmount = parseDouble(json.value(u"total_amount"));
    stats.avgAmount = parseDouble(json.value(u"avg_amount"));
    stats.invoiceCount = parseInt(json.value(u"invoice_count"));
    stats.quoteCount = parseInt(json.value(u"quote_count"));
    stats.creditCount = parseInt(json.value(u"credit_count"));
    stats.overdueCount = parseInt(json.value(u"overdue_count"));
    return stats;
}

InvoicesMeta InvoicesMeta::fromJson(const QJsonObject& json) {
    InvoicesMeta meta;
    meta.shops = ApiRead::objectList(json, QStringLiteral("shops"));
    meta.currencies = ApiRead::objectList(json, QStringLiteral("currencies"));
    meta.templates = ApiRead::objectList(json, QStringLiteral("templates"));
    meta.products = ApiRead::objectList(json, QStringLiteral("products"));
    meta.sales = ApiRead::objectList(json, QStringLiteral("sales"));
    meta.defaultCurrencyId = parseInt(json.value(u"default_currency_id"));
    return meta;
}

// Tolerates a partial answer: without a "stats" or "pagination" object the member keeps its
// default value, and a missing currency symbol becomes the euro sign.
InvoicesListResult InvoicesListResult::fromJson(const QJsonObject& json) {
    InvoicesListResult result;
    result.currencySymbol = ApiRead::textOr(json, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    if (const auto stats = ApiRead::object(json, QStringLiteral("stats"))) result.stats = InvoicesStats::fromJson(*stats);
    result.invoices = ApiRead::objectList(json, QStringLiteral("invoices"));
    if (const auto pagination = ApiRead::object(json, QStringLiteral("pagination")))
        result.pagination = ApiPage::fromJson(*pagination);
    // Stays unset when the answer has no "meta" object, so a page without form data can be told
    // from one whose lists are merely empty.
    if (const auto meta = ApiRead::object(json, QStringLiteral("meta"))) result.meta = InvoicesMeta::fromJson(*meta);
    return result;
}

// An answer without an "invoice" object still gives a result, with an empty invoice, so callers
// should test the invoice itself and not only that a result came.
InvoiceDetailResult InvoiceDetailResult::fromJson(const QJsonObject& json) {
    InvoiceDetailResult result;
    result.currencySymbol = ApiRead::textOr(json, QStringLiteral("currency_symbol"), QStringLiteral("€"));
    result.invoice = ApiRead::objectOrEmpty(json, QStringLiteral("invoice"));
    result.items = ApiRead::objectList(json, QStringLiteral("items"));
    result.payments = ApiRead::objectList(json, QStringLiteral("payments"));
    return result;
}

// The filters are turned into a query before this returns, so the caller may change or drop them
// while the request is under way.
void InvoicesApi::fetchInvoicesListWithError(const InvoicesFilters& filters, int page, bool withMeta,
                                             QObject* receiver,
                                             std::function<void(FetchResult<InvoicesListResult>)> done) {
    ApiService::instance().envelopeFetch<FetchResult<InvoicesListResult>>(
        ApiCall::get(kInvoicesEndpoint, detail::pageQuery(page, pageSize, withMeta, filters.toQuery())),
        [](const QJsonObject& answer) { return InvoicesListResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done));
}

// The callback gets a bare optional, with no error text to show; the list fetch above reports
// through a FetchResult instead.
void InvoicesApi::fetchInvoiceDetail(qint64 invoiceId, QObject* receiver,
                                     std::function<void(std::optional<InvoiceDetailResult>)> done) {
    ApiService::instance().nullableFetch<InvoiceDetailResult>(
        ApiCall::get(kInvoicesEndpoint, ApiQuery().add(QStringLiteral("id"), invoiceId)),
        [](const QJsonObject& answer) { return InvoiceDetailResult::fromJson(ApiRead::data(answer)); }, receiver,
        std::move(done));
}

// The id settles the body, the success message and the sending path together. For example, id 12
// updates and reports "Document mis à jour", while no id, or id 0, creates and reports "Document
// créé". ActionData::dataObject is asked for in both cases.
void InvoicesApi::saveInvoice(std::optional<qint64> id, const QJsonObject& fields, QObject* receiver,
                              std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    const bool update = detail::isUpdate(id);
    const WriteOptions options{
        .successMessage = update ? QStringLiteral("Document mis à jour") : QStringLiteral("Document créé"),
        .data = ActionData::dataObject};
    ApiCall call = ApiCall::post(kInvoicesEndpoint, detail::saveBody(id, fields));
    // An update sent twice changes nothing more; a creation sent twice would be two documents.
    if (update) return ApiService::instance().actionWrite(call, receiver, std::move(done), options);
    IdempotentWrite::send(std::move(call), std::move(key), IdempotentWrite::Reading::action, options, receiver,
                          std::move(done));
}

// Goes to the same endpoint as a save, so the "action" entry with the value "payment" is what
// marks the body as a payment. It has no unkeyed path: a payment sent twice would count twice, so
// a retry has to pass the same key again.
void InvoicesApi::recordInvoicePayment(qint64 invoiceId, double amount, const QString& paymentMethod,
                                       const QString& note, QObject* receiver,
                                       std::function<void(ApiActionResult)> done, MoneyWriteKey key) {
    const QJsonObject body{{QStringLiteral("action"), QStringLiteral("payment")},
                           {QStringLiteral("invoice_id"), invoiceId},
                           {QStringLiteral("amount"), amount},
                           {QStringLiteral("payment_method"), paymentMethod},
                           {QStringLiteral("note"), note}};
    IdempotentWrite::send(ApiCall::post(kInvoicesEndpoint, body), std::move(key), IdempotentWrite::Reading::envelope,
                          {.successMessage = QStringLiteral("Paiement enregistré")}, receiver, std::move(done));
}

// Shares its endpoint and "id" query with the detail read; only ApiCall::del in place of
// ApiCall::get makes it a cancellation.
void InvoicesApi::deleteInvoice(qint64 invoiceId, QObject* receiver, std::function<void(ApiActionResult)> done) {
    ApiService::instance().actionWrite(ApiCall::del(kInvoicesEndpoint, ApiQuery().add(QStringLiteral("id"), invoiceId)),
                                       receiver, std::move(done),
                                       {.successMessage = QStringLiteral("Document annulé")});
}

// The ids are sent in list order with duplicates kept, and an empty list still sends an empty
// array. For example, 4 and 9 give {"sale_ids": [4, 9]}.
void InvoicesApi::generateInvoicesFromSales(const QList<qint64>& saleIds, QObject* receiver,
                                            std::function<void(ApiActionResult)> done) {
    QJsonArray ids;
    for (const qint64 id : saleIds) ids.append(id);
    ApiService::instance().actionWrite(
        ApiCall::post(QStringLiteral("invoices-from-sales"), QJsonObject{{QStringLiteral("sale_ids"), ids}}),
        receiver, std::move(done),
        {.successMessage = QStringLiteral("Facture(s) générée(s)"), .data = ActionData::dataObject});
}

// The language is read at the moment of the call, so build the address when it is needed: one kept
// from earlier still carries the former language.
QString InvoicesApi::invoicePdfUrl(qint64 invoiceId) {
    return ApiService::documentAddress(QStringLiteral("invoice-pdf"), ApiQuery()
                                                                         .add(QStringLiteral("invoice_id"), invoiceId)
                                                                         .add(QStringLiteral("lang"), documentLang()));
}

// Takes the same two parameters as the PDF address; only the endpoint differs.
QString InvoicesApi::invoiceReceiptUrl(qint64 invoiceId) {
    return ApiService::documentAddress(QStringLiteral("invoice-receipt"),
                                       ApiQuery()
                                           .add(QStringLiteral("invoice_id"), invoiceId)
                                           .add(QStringLiteral("lang"), documentLang()));
}
