#include "app/kit/qr_code.h"

#include "core/platform/optional_module.h"
#include "plugins/barcode_codec.h"

#include <QPainter>

namespace {
// Whether a module lies in one of the three 7x7 finder patterns.
bool qrInFinder(int x, int y, int n) {
    const auto in = [](int v, int from) { return v >= from && v < from + 7; };
    return (in(x, 0) && in(y, 0)) || (in(x, n - 7) && in(y, 0)) || (in(x, 0) && in(y, n - 7));
}
} // namespace

QImage KitQrCode::render(const QString& text, const Look& look) {
    if (text.isEmpty() || look.size <= 2 * look.margin) return {};
    const auto* codec = OptionalModule::as<BarcodeCodec>(OptionalModule::barcodes);
    if (!codec) return {};
    // One pixel per module, drawn below at the image's scale.
    const QImage matrix = codec->encode(BarcodeKind::qrCode, text, 0, -1);
    const int n = matrix.width();
    if (n <= 0 || matrix.height() != n) return {};
    QImage image(look.size, look.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(Qt::NoPen);
    const double cell = double(look.size - 2 * look.margin) / n;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (qGray(matrix.pixel(x, y)) >= 128) continue;
            p.setBrush(QColor::fromRgba(qrInFinder(x, y, n) ? look.finders : look.modules));
            // Cells meet exactly: each spans from its own edge to the next one's.
            const double x0 = look.margin + x * cell, y0 = look.margin + y * cell;
            p.drawRect(QRectF(x0, y0, cell, cell).adjusted(0, 0, 0.5, 0.5));
        }
    return image;
}
