#pragma once

// The HTML side of the in-app receipt previews: which texts are receipts,
// root-relative asset addresses made absolute, and the screen styles a
// preview adds to a receipt or a sample document.

#include <QImage>
#include <QString>
#include <QUrl>
#include <optional>

// Whether the text can be shown as a receipt: trimmed, not a "<pre>" dump,
// naming a receipt or an A4 page, and a whole document ("<html" or
// "<!DOCTYPE", as written).
bool isValidReceiptHtml(const std::optional<QString>& html);

// Every quoted src and href value that begins with one "/" gets the base
// (without its trailing "/") in front; a value beginning with "//" gets only
// the base's scheme. Other values are left as they are.
QString resolveReceiptAssetUrls(const QString& html, const QString& apiBase);

// The HTML ready for a preview: absolute asset addresses (with a base), a
// viewport, the thermal or A4 screen styles and a width limit (302 px for a
// thermal receipt, 860 for an A4 one, unless given).
QString enhanceReceiptHtmlForMobilePreview(const QString& html, const QString& apiBase,
                                           std::optional<double> maxWidthPx = std::nullopt);

// The receipt with its QR code drawn: a receipt that names its QR number (a
// "qr-number" element) and carries no QR image gets one, a data: PNG of
// `sizePx` square, centred right above the number, as the printer prints it.
// Without a QR encoder, or without a number, the HTML is returned as it is.
QString receiptHtmlWithQrImage(const QString& html, int sizePx = 128);
// The same, with the QR handed back in `qr` (null when none is drawn) and
// named `source` in the HTML, for a view that answers that address with it:
// no picture file is written only to be read back.
QString receiptHtmlWithQrResource(const QString& html, const QString& source, QImage* qr, int sizePx = 128);

// The image a "data:…;base64," address carries; null for anything else.
QImage imageFromDataUrl(const QUrl& url);

// The two screen style sheets and the viewport content the previews use.
QString receiptPreviewThermalStyles();
QString receiptPreviewA4Styles();
inline constexpr const char* kReceiptPreviewViewport =
    "width=device-width, initial-scale=1.0, maximum-scale=1.0, user-scalable=no";
