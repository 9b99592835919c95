#pragma once

#include "models/receipt_settings.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <optional>

// A PDF page: size and margins in points.
struct ReceiptPageFormat {
    QSizeF sizePt;
    QMarginsF marginsPt;

    QPageLayout pageLayout() const;
    bool operator==(const ReceiptPageFormat&) const = default;
};

inline constexpr double kPointsPerMm = 72.0 / 25.4;

ReceiptPageFormat a4PageFormat();
ReceiptPageFormat thermalReceiptPrintFormat(int widthMm, double heightMm);

ReceiptOutputFormat receiptFormatFromHtml(const QString& html);
bool receiptHtmlIsA4(const QString& html);
// The HTML decides when it looks like a receipt; else the given settings,
// the cached ones, or the defaults (thermal).
bool receiptPreviewIsA4Format(const std::optional<QString>& html = std::nullopt,
                              const std::optional<ReceiptSettings>& settings = std::nullopt);
bool saleReceiptUsesThermal(const std::optional<QString>& html, const std::optional<ReceiptSettings>& settings);
bool receiptUsesEscPos(const std::optional<QString>& html, const std::optional<ReceiptSettings>& settings);
double estimateReceiptHeightMm(const QString& html);
// The paper width a thermal receipt's own styles name (its first "width: NNmm"),
// 48 to 80 mm, or nothing.
std::optional<int> receiptHtmlPaperWidthMm(const QString& html);
// The receipt HTML for Qt's rich-text engine, which lays out no flex boxes:
// every label/value row (a "row" div of two spans or strong elements) becomes
// a two-cell full-width table, the value aligned right, so label and value
// stay apart ("TOTAL   16,50 €", never "TOTAL16,50 €"). Anything else is left
// as it is.
QString receiptHtmlForRichText(const QString& html);
ReceiptPageFormat receiptPageFormatFor(const QString& html, const ReceiptSettings& settings);
