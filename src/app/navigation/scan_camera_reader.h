#pragma once

#include "app/widgets/scan_capture_mode.h"

#include <QImage>
#include <QObject>
#include <QThreadPool>

class BarcodeCodec;

// Reads the codes in camera pictures with the barcode module, off the UI thread, and
// reports each picture's capture on the UI thread. Only the accepted formats
// are looked for. With noDuplicates, a capture holding the same codes as the
// last one reported is not reported again (pictures without a code change
// nothing: a code held in front of the camera is reported once).
class CameraCodeReader : public QObject {
    Q_OBJECT
public:
    CameraCodeReader(QList<ScanCodeFormat> formats, bool noDuplicates, QObject* parent = nullptr);
    ~CameraCodeReader() override;

    // The codes of one picture, in reading order. Safe on any thread.
    QList<ScannedCode> read(const QImage& image) const;
    // Reads a picture on the calling (worker) thread and reports it on the UI
    // thread. The caller keeps the reader alive until it returns.
    void readOnThisThread(const QImage& image);
    // Reads a picture on the reader's own worker.
    void submit(const QImage& image);

signals:
    // One capture per picture holding at least one accepted code.
    void detected(const QList<ScannedCode>& codes);

private:
    void report(const QList<ScannedCode>& codes);
    const QList<ScanCodeFormat> formats_;
    const bool noDuplicates_;
    // Null when the barcode module is missing: no code is ever read.
    const BarcodeCodec* codec_;
    QList<QString> lastReported_;
    QThreadPool pool_;
};
