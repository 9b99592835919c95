#pragma once

#include "services/api/api_service.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The label batches, at most 40, in the backend's order.
struct LabelBatchesResult {
    std::optional<QString> error;
    QList<QJsonObject> items;
    QJsonObject templates; // template key -> {"label", ...}
};

struct LabelBatchDetailResult {
    std::optional<QJsonObject> batch;
    std::optional<QString> error;
    QList<QJsonObject> items;
    QJsonObject templates;
};

// One line of a label batch to create.
struct LabelBatchItem {
    qint64 productId = 0;
    qint64 quantity = 0;
};

// Scanned codes, generated barcodes and QR codes, and label batches.
class CodesApi {
public:
    CodesApi() = delete;

    // data: the whole answer ("prefill", "existing_product", "barcode", ...).
    static void fetchBarcodeLookup(const QString& scanned, QObject* receiver,
                                   std::function<void(FetchResult<QJsonObject>)> done);
    // The whole answer ("value", "url"), or none.
    static void generateBarcode(const QString& value, QObject* receiver,
                                std::function<void(std::optional<QJsonObject>)> done);
    static void generateQrcode(const QString& content, QObject* receiver,
                               std::function<void(std::optional<QJsonObject>)> done);
    static void fetchLabelBatchesWithError(QObject* receiver, std::function<void(LabelBatchesResult)> done);
    static void fetchLabelBatchDetail(qint64 id, QObject* receiver, std::function<void(LabelBatchDetailResult)> done);
    // labelType: "price", "barcode", "qr" or "shelf"; templateId e.g. "a4_3x8".
    static void createLabelBatch(const QList<LabelBatchItem>& items, const QString& labelType,
                                 const QString& templateId, QObject* receiver,
                                 std::function<void(ApiActionResult)> done);
    // The sheet's PDF; download it with ApiService::fetchAuthenticatedBytes.
    static QString labelBatchPdfUrl(qint64 id);
};
