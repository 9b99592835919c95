/*
 * Decodes pictures into accepted codes on a worker thread and passes each non-empty capture to the
 * reader's own thread. Both entry points, submit() and readOnThisThread(), go through read(),
 * which uses only members set at construction. lastReported_ is touched by the queued report()
 * alone, so it needs no lock.
 */
#include "app/navigation/scan_camera_reader.h"

#include "core/platform/optional_module.h"
#include "plugins/barcode_codec.h"

namespace {
// The two lists name the same symbologies in the same order.
BarcodeKind kindOf(ScanCodeFormat f) { return static_cast<BarcodeKind>(static_cast<int>(f)); }
ScanCodeFormat scanFormat(BarcodeKind k) { return static_cast<ScanCodeFormat>(static_cast<int>(k)); }
// The casts need equal numbering: a shift of either value in only one list stops the build.
static_assert(int(BarcodeKind::codabar) == int(ScanCodeFormat::codabar) && int(BarcodeKind::other) == int(ScanCodeFormat::other));
} // namespace

CameraCodeReader::CameraCodeReader(QList<ScanCodeFormat> formats, bool noDuplicates, QObject* parent)
    : QObject(parent), formats_(std::move(formats)), noDuplicates_(noDuplicates),
      codec_(OptionalModule::as<BarcodeCodec>(OptionalModule::barcodes)) {
    pool_.setMaxThreadCount(1);
}

// Queued tasks hold a bare `this`, so they must finish before the members go.
CameraCodeReader::~CameraCodeReader() { pool_.waitForDone(); }

QList<ScannedCode> CameraCodeReader::read(const QImage& image) const {
    QList<ScannedCode> codes;
    if (!codec_ || image.isNull()) return codes;
    QList<BarcodeKind> wanted;
    // `other` is not asked of the codec, yet a result of that kind is kept when formats_ lists it.
    for (ScanCodeFormat f : formats_)
        if (f != ScanCodeFormat::other) wanted.append(kindOf(f));
    for (const DecodedBarcode& code : codec_->decode(image, wanted)) {
        const ScanCodeFormat format = scanFormat(code.kind);
        // A refused format never leaves the reader.
        if (!formats_.contains(format)) continue;
        codes.append({code.text, format});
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
    // Order counts, formats do not: A, B followed by B, A is reported again.
    if (noDuplicates_ && texts == lastReported_) return;
    lastReported_ = texts;
    emit detected(codes);
}
