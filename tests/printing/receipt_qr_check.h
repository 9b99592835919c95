#pragma once

#include <QImage>
#include <QRegularExpression>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

// Whether a rich-text receipt draws its QR: the QR's image in the document
// resolves to a black-and-white picture, whatever address the view gives it.
inline bool drawsReceiptQr(QTextEdit* view) {
    static const QRegularExpression qrImage(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    const auto m = qrImage.match(view->toHtml());
    if (!m.hasMatch()) return false;
    const QImage image = view->document()->resource(QTextDocument::ImageResource, QUrl(m.captured(1))).value<QImage>();
    if (image.width() < 21 || image.height() != image.width()) return false;
    bool dark = false, light = false;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) (qGray(image.pixel(x, y)) < 128 ? dark : light) = true;
    return dark && light;
}
