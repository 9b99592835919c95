#include "app/navigation/scan_camera_reader.h"

#include <ZXing/ReadBarcode.h>

namespace {
ZXing::BarcodeFormat zxingFormat(ScanCodeFormat f) {
    switch (f) {
    case ScanCodeFormat::qrCode: return ZXing::BarcodeFormat::QRCode;
    case ScanCodeFormat::ean13: return ZXing::BarcodeFormat::EAN13;
    case ScanCodeFormat::ean8: return ZXing::BarcodeFormat::EAN8;
    case ScanCodeFormat::code128: return ZXing::BarcodeFormat::Code128;
    case ScanCodeFormat::code39: return ZXing::BarcodeFormat::Code39;
    case ScanCodeFormat::upcA: return ZXing::BarcodeFormat::UPCA;
    case ScanCodeFormat::upcE: return ZXing::BarcodeFormat::UPCE;
    case ScanCodeFormat::codabar: return ZXing::BarcodeFormat::Codabar;
    case ScanCodeFormat::other: break;
    }
    return ZXing::BarcodeFormat::None;
}

// The decoded text, whichever string type this ZXing version returns.
QString decodedText(const std::string& text) { return QString::fromStdString(text); }
QString decodedText(const std::wstring& text) { return QString::fromStdWString(text); }

ScanCodeFormat scanFormat(ZXing::BarcodeFormat f) {
    switch (f) {
    case ZXing::BarcodeFormat::QRCode: return ScanCodeFormat::qrCode;
    case ZXing::BarcodeFormat::EAN13: return ScanCodeFormat::ean13;
    case ZXing::BarcodeFormat::EAN8: return ScanCodeFormat::ean8;
    case ZXing::BarcodeFormat::Code128: return ScanCodeFormat::code128;
    case ZXing::BarcodeFormat::Code39: return ScanCodeFormat::code39;
    case ZXing::BarcodeFormat::UPCA: return ScanCodeFormat::upcA;
    case ZXing::BarcodeFormat::UPCE: return ScanCodeFormat::upcE;
    case ZXing::BarcodeFormat::Codabar: return ScanCodeFormat::codabar;
    default: return ScanCodeFormat::other;
    }
}
} // namespace

CameraCodeReader::CameraCodeReader(QList<ScanCodeFormat> formats, bool noDuplicates, QObject* parent)
    : QObject(parent), formats_(std::move(formats)), noDuplicates_(noDuplicates) {
    pool_.setMaxThreadCount(1);
}

CameraCodeReader::~CameraCodeReader() { pool_.waitForDone(); }

QList<ScannedCode> CameraCodeReader::read(const QImage& image) const {
    ZXing::BarcodeFormats wanted;
    for (ScanCodeFormat f : formats_) wanted |= zxingFormat(f);
    QList<ScannedCode> codes;
    if (image.isNull() || wanted == ZXing::BarcodeFormats()) return codes;
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum,
                                int(grey.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(wanted);
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    for (const ZXing::Result& r : ZXing::ReadBarcodes(view, hints)) {
        if (!r.isValid()) continue;
        const ScanCodeFormat format = scanFormat(r.format());
        // A refused format never leaves the reader.
        if (!formats_.contains(format)) continue;
        codes.append({decodedText(r.text()), format});
    }
    return codes;
}

void CameraCodeReader::readOnThisThread(const QImage& image) {
    const QList<ScannedCode> codes = read(image);
    if (codes.isEmpty()) return;
    // Posted to the reader: dropped when it is gone before the UI thread runs it.
    QMetaObject::invokeMethod(this, [this, codes] { report(codes); }, Qt::QueuedConnection);
}

void CameraCodeReader::submit(const QImage& image) {
    pool_.start([this, image] { readOnThisThread(image); });
}

void CameraCodeReader::report(const QList<ScannedCode>& codes) {
    QList<QString> texts;
    for (const ScannedCode& c : codes) texts.append(c.rawValue.value_or(QString()));
    if (noDuplicates_ && texts == lastReported_) return;
    lastReported_ = texts;
    emit detected(codes);
}
