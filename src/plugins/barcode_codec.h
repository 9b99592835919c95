#pragma once

// The contract between the application and the barcode plug-in
// (src/plugins/barcodes), which alone links ZXing. Only Qt types cross it.

#include <QImage>
#include <QList>
#include <QString>
#include <QtPlugin>

// The symbologies the application draws or reads.
enum class BarcodeKind { qrCode, ean13, ean8, code128, code39, upcA, upcE, codabar, other };

struct DecodedBarcode {
    QString text;
    BarcodeKind kind = BarcodeKind::other;
};

class BarcodeCodec {
public:
    virtual ~BarcodeCodec() = default;
    // The code's modules, one pixel each (black set, white clear), without a
    // quiet zone; `height` rows for a linear code (0 for a two-dimensional one).
    // QR codes are encoded as UTF-8 with the error correction `eccLevel`
    // (0 lowest to 8 highest, -1 the symbology's default). A null image when
    // the text cannot be encoded.
    virtual QImage encode(BarcodeKind kind, const QString& text, int height, int eccLevel) const = 0;
    // The codes of the accepted kinds in one picture, in reading order. Safe on
    // any thread.
    virtual QList<DecodedBarcode> decode(const QImage& picture, const QList<BarcodeKind>& accepted) const = 0;
};

#define BarcodeCodec_iid "org.corvanta.BarcodeCodec/1"
Q_DECLARE_INTERFACE(BarcodeCodec, BarcodeCodec_iid)
