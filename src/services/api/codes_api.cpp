/*
 * Sends scanned codes, barcode and QR contents and label batches to their endpoints and hands the
 * parsed answers to callbacks. The lookup reads the raw response itself through
 * detail::sendWithSession and picks a message for each kind of failure; the other requests leave
 * that to the ApiService patterns and supply at most a parser. Label batches share one endpoint
 * for list, detail, creation and PDF, and both reads unwrap the data part first.
 */
#include "services/api/codes_api.h"

#include "services/api/catalog_api_support.h"

#include <QJsonArray>
#include <memory>

namespace {
const QString kLabelBatches = QStringLiteral("label-batches.php");

// Used by both the list and the detail, so the two read templates in the same way.
QJsonObject templatesOf(const QJsonObject& data) { return ApiRead::objectOrEmpty(data, QStringLiteral("templates")); }
} // namespace

void CodesApi::fetchBarcodeLookup(const QString& scanned, QObject* receiver,
                                  std::function<void(FetchResult<QJsonObject>)> done) {
    using Result = FetchResult<QJsonObject>;
    // Two callbacks need done, one for a missing session and one for the answer, and it can be
    // moved into only one of them. The shared pointer lets both hold it; sendWithSession takes
    // just one of the two paths.
    auto d = std::make_shared<std::function<void(Result)>>(std::move(done));
    detail::sendWithSession(
        ApiCall::post(QStringLiteral("barcode-lookup.php"), {{QStringLiteral("raw"), scanned.trimmed()}})
            .headers(true, true),
        true, receiver, [d] { (*d)(Result::failure(ApiTexts::sessionExpiredRelogin())); },
        [d](const ApiResponse& r) {
            // The checks run from the outside in: transport, first character, JSON, then the
            // success flag. An HTML page fails the brace test and gives the invalid-response text,
            // while a body that starts with a brace but does not parse gives the connection text.
            if (r.transportFailed) return (*d)(Result::failure(QStringLiteral("Connexion impossible")));
            if (!r.beginsWithBrace()) return (*d)(Result::failure(ApiTexts::invalidServerResponse()));
            const auto answer = r.jsonObject();
            if (!answer) return (*d)(Result::failure(QStringLiteral("Connexion impossible")));
            // Anything not read as true falls through to the failure below, where the server's own
            // error text is preferred to the fixed one.
            if (ApiRead::isTrue(answer->value(u"success"))) return (*d)(Result(*answer));
            (*d)(Result::failure(
                ApiRead::text(answer->value(u"error")).value_or(QStringLiteral("Recherche impossible"))));
        });
}

void CodesApi::generateBarcode(const QString& value, QObject* receiver,
                               std::function<void(std::optional<QJsonObject>)> done) {
    // The parser passes the answer on unchanged, without unwrapping a data part.
    ApiService::instance().nullableFetch<QJsonObject>(
        ApiCall::post(QStringLiteral("generate-barcode.php"), {{QStringLiteral("value"), value}}),
        [](const QJsonObject& answer) { return answer; }, receiver, std::move(done), NullableVariant::noSessionTest);
}

void CodesApi::generateQrcode(const QString& content, QObject* receiver,
                              std::function<void(std::optional<QJsonObject>)> done) {
    // The content goes out under "data", where generateBarcode uses "value".
    ApiService::instance().nullableFetch<QJsonObject>(
        ApiCall::post(QStringLiteral("generate-qrcode.php"), {{QStringLiteral("data"), content}}),
        [](const QJsonObject& answer) { return answer; }, receiver, std::move(done), NullableVariant::noSessionTest);
}

void CodesApi::fetchLabelBatchesWithError(QObject* receiver, std::function<void(LabelBatchesResult)> done) {
    ApiService::instance().shortFetch<LabelBatchesResult>(
        ApiCall::get(kLabelBatches, {{QStringLiteral("limit"), QStringLiteral("40")}}),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            LabelBatchesResult r;
            r.items = ApiRead::objectList(data, QStringLiteral("items"));
            r.templates = templatesOf(data);
            return r;
        },
        receiver, std::move(done), ApiTexts::genericError());
}

void CodesApi::fetchLabelBatchDetail(qint64 id, QObject* receiver, std::function<void(LabelBatchDetailResult)> done) {
    ApiService::instance().shortFetch<LabelBatchDetailResult>(
        ApiCall::get(kLabelBatches, {{QStringLiteral("id"), QString::number(id)}}),
        [](const QJsonObject& answer) {
            const QJsonObject data = ApiRead::data(answer);
            LabelBatchDetailResult r;
            // Can be none even when no error is set, so test it before use.
            r.batch = ApiRead::object(data, QStringLiteral("batch"));
            r.items = ApiRead::objectList(data, QStringLiteral("items"));
            r.templates = templatesOf(data);
            return r;
        },
        receiver, std::move(done), ApiTexts::genericError());
}

void CodesApi::createLabelBatch(const QList<LabelBatchItem>& items, const QString& labelType,
                                const QString& templateId, QObject* receiver,
                                std::function<void(ApiActionResult)> done) {
    // Items keep their order and are not merged: the same product given twice makes two lines.
    // Quantities go out as given, and an empty list sends an empty array.
    QJsonArray lines;
    for (const LabelBatchItem& item : items)
        lines.append(QJsonObject{{QStringLiteral("product_id"), item.productId},
                                 {QStringLiteral("quantity"), item.quantity}});
    const QJsonObject body{{QStringLiteral("items"), lines},
                           {QStringLiteral("label_type"), labelType},
                           {QStringLiteral("template_id"), templateId}};
    ApiService::instance().envelopeWrite(ApiCall::post(kLabelBatches, body).headers(true, true), receiver,
                                         std::move(done));
}

QString CodesApi::labelBatchPdfUrl(qint64 id) {
    // Only builds the address; nothing is requested here. For id 7 the parameters are id=7 and
    // download=1.
    return ApiService::documentAddress(kLabelBatches,
                                       {{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("download"), "1"}});
}
