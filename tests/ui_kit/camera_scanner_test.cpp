#include "kit_test_support.h"

#include "app/navigation/scan_camera_reader.h"
#include "app/navigation/scan_camera_scanner.h"
#include "app/navigation/scan_camera_screen.h"
#include "core/platform/optional_module.h"
#include "plugins/camera_feed.h"

#include <QPainter>
#include <QThread>
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#include <atomic>

namespace {
// A camera picture: the code drawn at 3 px a module on a grey desk, as a
// camera frame of 640 x 480 would hold it.
QImage frameOf(ZXing::BarcodeFormat format, const QString& text) {
    const bool square = format == ZXing::BarcodeFormat::QRCode;
    const ZXing::BitMatrix m = ZXing::MultiFormatWriter(format).setMargin(0).encode(text.toStdWString(), 0, square ? 0 : 1);
    const int module = 3;
    const int h = square ? m.height() * module : 120;
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(QColor(200, 200, 196));
    QPainter p(&frame);
    const QRect code((640 - m.width() * module) / 2, (480 - h) / 2, m.width() * module, h);
    p.fillRect(code.adjusted(-30, -30, 30, 30), Qt::white); // the quiet zone of the label
    for (int y = 0; y < (square ? m.height() : 1); ++y)
        for (int x = 0; x < m.width(); ++x)
            if (m.get(x, y)) p.fillRect(code.x() + x * module, code.y() + y * module, module, square ? module : h, Qt::black);
    return frame;
}

QImage blankFrame() {
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(QColor(200, 200, 196));
    return frame;
}

// Every code of every capture a reader reports, in order.
struct Reports {
    QList<QPair<QString, ScanCodeFormat>> codes;
    int captures = 0;
    explicit Reports(CameraCodeReader* reader) {
        QObject::connect(reader, &CameraCodeReader::detected, reader, [this](const QList<ScannedCode>& capture) {
            ++captures;
            for (const ScannedCode& c : capture) codes.append({c.rawValue.value_or(""), c.format});
        });
    }
};

// A camera without the camera module: frames come from the test, on a worker
// thread as the module sends them.
// What the test reads of a feed, also once the page has released it.
struct FeedLog {
    int starts = 0, stops = 0;
    bool active = false, torch = false, released = false;
};

class FakeFeed : public QWidget, public CameraFeed {
public:
    explicit FakeFeed(std::shared_ptr<FeedLog> log) : log_(std::move(log)) {}
    ~FakeFeed() override { log_->released = true; }
    QWidget* widget() override { return this; }
    void start() override { ++log_->starts, log_->active = true; }
    void stop() override { ++log_->stops, log_->active = false; }
    bool isActive() const override { return log_->active; }
    bool hasTorch() const override { return true; }
    void setTorch(bool on) override { log_->torch = on; }
    void setFrameReader(std::function<void(const QImage&)> r) override { reader = std::move(r); }
    QString errorText() const override { return {}; }
    // Sends a frame from another thread and waits until it has been read.
    void send(const QImage& image) {
        QThread* t = QThread::create([this, image] { reader(image); });
        t->start();
        t->wait();
        delete t;
    }
    std::function<void(const QImage&)> reader;

private:
    std::shared_ptr<FeedLog> log_;
};
} // namespace


TEST_F(KitTest, CameraReaderDecodesEveryAcceptedFormatOffTheUiThread) {
    struct Case {
        ZXing::BarcodeFormat format;
        const char* text;
        ScanCaptureMode mode;
        ScanCodeFormat expected;
        const char* read = nullptr; // when the reported text differs from the printed one
    } cases[] = {
        {ZXing::BarcodeFormat::QRCode, R"({"t":"sale","id":12})", ScanCaptureMode::qr, ScanCodeFormat::qrCode},
        {ZXing::BarcodeFormat::EAN13, "4006381333931", ScanCaptureMode::barcode, ScanCodeFormat::ean13},
        {ZXing::BarcodeFormat::EAN8, "96385074", ScanCaptureMode::barcode, ScanCodeFormat::ean8},
        {ZXing::BarcodeFormat::Code128, "SKU-12/A", ScanCaptureMode::barcode, ScanCodeFormat::code128},
        {ZXing::BarcodeFormat::Code39, "ABC-123", ScanCaptureMode::barcode, ScanCodeFormat::code39},
        {ZXing::BarcodeFormat::UPCA, "036000291452", ScanCaptureMode::barcode, ScanCodeFormat::upcA},
        {ZXing::BarcodeFormat::UPCE, "01234565", ScanCaptureMode::barcode, ScanCodeFormat::upcE},
        // Codabar's start and stop letters are not part of the code.
        {ZXing::BarcodeFormat::Codabar, "A40156B", ScanCaptureMode::barcode, ScanCodeFormat::codabar, "40156"},
    };
    for (const Case& c : cases) {
        CameraCodeReader reader(scanFormatsFor(c.mode), true);
        Reports spy(&reader);
        QThread* uiThread = QThread::currentThread();
        std::atomic<bool> offUi{false};
        // The reading itself, on the reader's worker.
        QThread* t = QThread::create([&] {
            offUi = QThread::currentThread() != uiThread;
            reader.readOnThisThread(frameOf(c.format, QString::fromLatin1(c.text)));
        });
        t->start();
        t->wait();
        delete t;
        ASSERT_TRUE(offUi);
        QTRY_COMPARE_WITH_TIMEOUT(spy.captures, 1, 3000);
        const auto got = spy.codes;
        ASSERT_EQ(got.size(), 1) << c.text;
        EXPECT_EQ(got[0].first, QString::fromLatin1(c.read ? c.read : c.text));
        EXPECT_EQ(got[0].second, c.expected) << c.text;
    }
}

TEST_F(KitTest, CameraReaderReportsACodeOnceAndIgnoresRefusedFormats) {
    const QImage ean = frameOf(ZXing::BarcodeFormat::EAN13, "4006381333931");
    const QImage other = frameOf(ZXing::BarcodeFormat::Code128, "SKU-9");
    const QImage qr = frameOf(ZXing::BarcodeFormat::QRCode, "https://shop.test/p?sku=9");
    {
        // Without duplicates: a code held in front of the camera (with frames
        // between that show nothing) is reported once; another code, then the
        // first one again, are new.
        CameraCodeReader reader(scanFormatsFor(ScanCaptureMode::barcode), true);
        Reports spy(&reader);
        for (const QImage& f : {ean, ean, blankFrame(), ean, qr, other, other, ean}) reader.submit(f);
        QTRY_COMPARE_WITH_TIMEOUT(spy.captures, 3, 8000);
        const auto got = spy.codes;
        ASSERT_EQ(got.size(), 3);
        EXPECT_EQ(got[0].first, "4006381333931");
        EXPECT_EQ(got[1].first, "SKU-9") << "the QR code is not read in barcode mode";
        EXPECT_EQ(got[2].first, "4006381333931");
    }
    {
        // The normal speed reports each picture, for the batch scan's own throttle.
        CameraCodeReader reader(scanFormatsFor(ScanCaptureMode::qr), false);
        Reports spy(&reader);
        for (const QImage& f : {qr, ean, qr}) reader.submit(f);
        QTRY_COMPARE_WITH_TIMEOUT(spy.captures, 2, 8000);
        for (const auto& [text, format] : spy.codes) {
            EXPECT_EQ(text, "https://shop.test/p?sku=9");
            EXPECT_EQ(format, ScanCodeFormat::qrCode);
        }
    }
}

TEST_F(KitTest, CameraPageReadsACodeFromTheFeedAndFollowsTheApplicationState) {
    KitWindow win(800, 600);
    auto log = std::make_shared<FeedLog>();
    auto* feed = new FakeFeed(log);
    setCameraScannerFactory([feed](const QList<ScanCodeFormat>& formats, bool noDuplicates, QObject* parent) {
        return createCameraScannerOnFeed(feed, formats, noDuplicates, parent);
    });
    std::optional<QString> got;
    bool closed = false;
    ScanCameraScreen::open(win.page, ScanCaptureMode::barcode, [&](std::optional<QString> c) {
        closed = true;
        got = c;
    });
    win.settle();
    setCameraScannerFactory({});
    auto* page = win.window->findChild<ScanCameraScreen*>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<QWidget*>("scannerErrorDisplay"), nullptr);
    // The camera runs while its view is shown and the application is active.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QTRY_VERIFY(log->active);
    // To the background and back.
    emit qApp->applicationStateChanged(Qt::ApplicationSuspended);
    EXPECT_FALSE(log->active);
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(log->active);
    EXPECT_EQ(log->starts, 2);
    clickWidget(page->findChild<QWidget*>("scanTorch"));
    EXPECT_TRUE(log->torch);
    EXPECT_TRUE(page->isTorchOn());
    feed->send(frameOf(ZXing::BarcodeFormat::QRCode, "https://qr.test"));
    feed->send(frameOf(ZXing::BarcodeFormat::UPCA, "036000291452"));
    QTRY_VERIFY(closed);
    EXPECT_EQ(got, QString("036000291452"));
    QTRY_VERIFY(log->released);
    EXPECT_EQ(log->stops, 2) << "the camera stops with its page";
    EXPECT_FALSE(log->active);
}

TEST_F(KitTest, CameraModuleWithoutACameraShowsTheScannersErrorDisplay) {
    useOptionalModules();
    // This machine has no camera: the module loads and finds none.
    CameraScannerController* c = createCameraScanner(scanFormatsFor(ScanCaptureMode::qr), true, nullptr);
    std::unique_ptr<CameraScannerController> owned(c);
    EXPECT_FALSE(c->isAvailable());
    QWidget host;
    EXPECT_EQ(c->createView(&host)->objectName(), "scannerErrorDisplay");
    EXPECT_TRUE(OptionalModule::isLoaded(OptionalModule::camera) ||
                !QFileInfo::exists(OptionalModule::directory() + "/corvanta_camera.so"));
}
