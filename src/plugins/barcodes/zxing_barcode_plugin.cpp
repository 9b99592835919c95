// Barcodes drawn and read with ZXing, behind BarcodeCodec.
#include "plugins/barcode_codec.h"

#include <QObject>

#include <ZXing/BarcodeFormat.h>
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>
#include <ZXing/ReadBarcode.h>

#include <exception>

namespace {

// Draws one barcode as an image and finds the barcodes in a picture, keeping ZXing's own types out
// of the interface. Kinds become ZXing formats here on the way in, for drawing and reading alike,
// and a read code's format is turned back into a kind on the way out. Standard exceptions raised
// by ZXing end inside the plug-in, as a null image or an empty list. The plug-in class has no
// fields of its own, so calls share nothing through it.
ZXing::BarcodeFormat zxingFormat(BarcodeKind kind) {
    switch (kind) {
    case BarcodeKind::qrCode: return ZXing::BarcodeFormat::QRCode;
    case BarcodeKind::ean13: return ZXing::BarcodeFormat::EAN13;
    case BarcodeKind::ean8: return ZXing::BarcodeFormat::EAN8;
    case BarcodeKind::code128: return ZXing::BarcodeFormat::Code128;
    case BarcodeKind::code39: return ZXing::BarcodeFormat::Code39;
    case BarcodeKind::upcA: return ZXing::BarcodeFormat::UPCA;
    case BarcodeKind::upcE: return ZXing::BarcodeFormat::UPCE;
    case BarcodeKind::codabar: return ZXing::BarcodeFormat::Codabar;
    case BarcodeKind::other: break;
    }
    return ZXing::BarcodeFormat::None;
}

// Not a full inverse of zxingFormat: a format without a kind here becomes other, and other maps to
// None, not back to that format.
BarcodeKind kindOf(ZXing::BarcodeFormat f) {
    switch (f) {
    case ZXing::BarcodeFormat::QRCode: return BarcodeKind::qrCode;
    case ZXing::BarcodeFormat::EAN13: return BarcodeKind::ean13;
    case ZXing::BarcodeFormat::EAN8: return BarcodeKind::ean8;
    case ZXing::BarcodeFormat::Code128: return BarcodeKind::code128;
    case ZXing::BarcodeFormat::Code39: return BarcodeKind::code39;
    case ZXing::BarcodeFormat::UPCA: return BarcodeKind::upcA;
    case ZXing::BarcodeFormat::UPCE: return BarcodeKind::upcE;
    case ZXing::BarcodeFormat::Codabar: return BarcodeKind::codabar;
    default: return BarcodeKind::other;
    }
}

// The decoded text, whichever string type this ZXing version returns.
[[maybe_unused]] QString decodedText(const std::string& text) { return QString::fromStdString(text); }
// The type of r.text() selects one of the two overloads; the other goes unused, hence maybe_unused
// on both.
[[maybe_unused]] QString decodedText(const std::wstring& text) { return QString::fromStdWString(text); }

} // namespace

class ZXingBarcodePlugin : public QObject, public BarcodeCodec {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID BarcodeCodec_iid FILE "barcodes.json")
    Q_INTERFACES(BarcodeCodec)
public:
    QImage encode(BarcodeKind kind, const QString& text, int height, int eccLevel) const override {
        const ZXing::BarcodeFormat format = zxingFormat(kind);
        // BarcodeKind::other has no format, so it is refused here, before a writer is made.
        if (format == ZXing::BarcodeFormat::None || text.isEmpty()) return {};
        try {
            ZXing::MultiFormatWriter writer(format);
            // The margin would be drawn as part of the bitmap; with 0 the image holds modules only
            // and the caller leaves the blank border.
            writer.setMargin(0);
            if (kind == BarcodeKind::qrCode) writer.setEncoding(ZXing::CharacterSet::UTF8);
            if (eccLevel >= 0) writer.setEccLevel(eccLevel);
            // Size 0: one bit per module.
            const ZXing::BitMatrix m = writer.encode(text.toStdWString(), 0, height);
            if (m.width() <= 0 || m.height() <= 0) return {};
            QImage image(m.width(), m.height(), QImage::Format_Grayscale8);
            for (int y = 0; y < m.height(); ++y) {
                // QImage pads rows to 4 bytes, so each row is fetched anew: a code 21 modules wide
                // fills 21 bytes of a 24-byte row.
                uchar* row = image.scanLine(y);
                for (int x = 0; x < m.width(); ++x) row[x] = m.get(x, y) ? 0 : 255;
            }
            return image;
        } catch (const std::exception&) {
            return {};
        }
    }

    QList<DecodedBarcode> decode(const QImage& picture, const QList<BarcodeKind>& accepted) const override {
        ZXing::BarcodeFormats wanted;
        // other adds None, which sets no flag, so a list holding nothing else leaves the set
        // empty.
        for (BarcodeKind k : accepted) wanted |= zxingFormat(k);
        QList<DecodedBarcode> codes;
        // ZXing takes an empty set of formats as all formats; returning here keeps an empty list
        // from accepting everything.
        if (picture.isNull() || wanted == ZXing::BarcodeFormats()) return codes;
        try {
            const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
            // The view borrows the pixels of grey, which must live until ReadBarcodes is done. The
            // stride is passed because rows may be padded.
            const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                        int(grey.bytesPerLine()));
            ZXing::DecodeHints hints;
            hints.setFormats(wanted);
            hints.setTryHarder(true);
            hints.setTryRotate(true);
            for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints)) {
                if (!r.isValid()) continue;
                codes.append({decodedText(r.text()), kindOf(r.format())});
            }
        } catch (const std::exception&) {
            // Codes already collected are dropped too: the answer is the full list or an empty
            // one.
            return {};
        }
        return codes;
    }
};

#include "zxing_barcode_plugin.moc"
