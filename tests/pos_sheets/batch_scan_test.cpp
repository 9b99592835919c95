/*
 * Drives the batch scan screen through its widgets in a test window and compares the tally it
 * shows with the units it hands to the cart. Codes come in two ways: typed into the code field and
 * ended with Return, or passed to onDetect as a camera capture. An accepted code moves the
 * screen's lines and goes out through onAdd, which records the ids and answers with done, at once
 * or when the test chooses. Time is a number the tests set, so the repeat guard is checked without
 * waiting.
 */
#include "pos_sheets_support.h"

#include "app/pages/pos/sheets/pos_batch_scan_screen.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"

#include <QJsonArray>
#include <QLabel>

namespace {
// The records mix types on purpose of the checks below: a price as text with a comma, a recall
// flag as the number 1, and variant ids as both text and number. Variant 8 has no price and
// variant 9 a price of 0, so both fall back to the product's 9; product 20 has no name.
const QList<QJsonObject> kBatchScanProducts{
    {{"id", 1}, {"name", "Riz 5 kg"}, {"barcode", "3017620422003"}, {"sku", "RIZ5"}, {"sale_price", 12.5}},
    {{"id", 2}, {"name", "Huile"}, {"barcode", "5000112637922"}, {"sale_price", "3,90"}, {"is_recalled", 1}},
    {{"id", 12},
     {"name", "T-shirt"},
     {"type", "variable"},
     {"barcode", "TSHIRT"},
     {"sale_price", 9},
     {"variants", QJsonArray{QJsonObject{{"id", "7"}, {"name", "Rouge M"}, {"sale_price", 11}},
                             QJsonObject{{"id", 8}, {"name", ""}},
                             QJsonObject{{"id", 9}, {"name", "Bleu S"}, {"sale_price", 0}}}}},
    {{"id", 20}, {"barcode", "NONAME"}, {"sale_price", 1}},
};

// One open screen with what it reported back. The callbacks given to the screen capture this
// object's address, so it must stay where it was built for as long as the screen can call them.
struct OpenScan {
    SheetWindow win;
    QList<QPair<qint64, std::optional<qint64>>> added; // product id, variant id
    // Answers kept back while holdAdds is set; the screen waits for each before it gives the next
    // unit.
    QList<std::function<void()>> pendingDone;
    bool holdAdds = false;
    int closed = 0;
    // Milliseconds, read anew by the screen's clock at each call, so setting it between two
    // detections is enough to move time.
    qint64 now = 0;
    explicit OpenScan(ScanCaptureMode mode = ScanCaptureMode::barcode, int w = 800, int h = 600) : win(w, h) {
        PosBatchScanRequest request;
        request.currencySymbol = "€";
        request.mode = mode;
        request.products = kBatchScanProducts;
        request.onAdd = [this](const QJsonObject& p, std::optional<qint64> v, std::function<void()> done) {
            added << qMakePair(qint64(p.value("id").toInt()), v);
            if (holdAdds) pendingDone << done;
            else done();
        };
        PosBatchScanScreen::open(win.page, request, [this] { ++closed; });
        win.settle();
        screen()->setClockForTesting([this] { return now; });
    }
    PosBatchScanScreen* screen() const { return win.window->findChild<PosBatchScanScreen*>("posBatchScanScreen"); }
    QLineEdit* field() const { return win.window->findChild<QLineEdit*>("scanCodeField"); }
    // Takes the focus back first, since a click on a line's button may have left it elsewhere and
    // the keys go to the focused widget.
    void scan(const QString& code) {
        field()->setFocus();
        win.type(code);
        win.key(Qt::Key_Return);
    }
    // Keys are the product id, "_" and the variant id, which is empty for a plain product: "1_",
    // "12_7". An unknown code has "err_" and the code.
    QWidget* line(const QString& key) const { return win.window->findChild<QWidget*>("scanLine_" + key); }
    QString lineText(const QString& key, const QString& child) const {
        QWidget* l = line(key);
        auto* t = l ? l->findChild<CorvantaText*>(child) : nullptr;
        return t ? t->text() : QString("<none>");
    }
};
} // namespace

TEST_F(PosSheetsTest, BatchScanTypedCodesAddUnits) {
    OpenScan s;
    ASSERT_NE(s.screen(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), s.field());
    EXPECT_NE(s.win.window->findChild<QWidget*>("scanEmpty"), nullptr);
    s.scan("3017620422003");
    s.scan(" riz5 "); // the same product by its SKU, any case
    ASSERT_EQ(s.screen()->lines().size(), 1);
    EXPECT_EQ(s.screen()->lines().first().quantity, 2);
    EXPECT_EQ(s.lineText("1_", "scanLineQty"), "2");
    EXPECT_EQ(s.lineText("1_", "scanLineName"), "Riz 5 kg");
    EXPECT_EQ(s.added.size(), 2);
    EXPECT_TRUE(s.field()->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), s.field()); // ready for the next code
    EXPECT_EQ(s.win.window->findChild<CorvantaText*>("scanCounter")->text(), "2 items");
    EXPECT_EQ(s.win.window->findChild<QPushButton*>("scanFinish")->text(), "Finish (2)");
    // No picture: the placeholder stands in.
    EXPECT_TRUE(s.line("1_")->findChild<QLabel*>("scanLineImage")->property("placeholder").toBool());
}

TEST_F(PosSheetsTest, BatchScanQuantityButtonsAndRemoval) {
    OpenScan s;
    s.scan("RIZ5");
    // Plus adds one unit more to the cart; minus only lowers the tally.
    clickOn(s.line("1_")->findChild<QWidget*>("scanLinePlus"));
    EXPECT_EQ(s.screen()->lines().first().quantity, 2);
    EXPECT_EQ(s.added.size(), 2);
    clickOn(s.line("1_")->findChild<QWidget*>("scanLineMinus"));
    clickOn(s.line("1_")->findChild<QWidget*>("scanLineMinus"));
    EXPECT_TRUE(s.screen()->lines().isEmpty());
    // Two units went to the cart, one scanned and one by plus. Lowering the tally from 2 to 0
    // removes the line but calls onAdd no further.
    EXPECT_EQ(s.added.size(), 2);
    EXPECT_EQ(s.win.window->findChild<QPushButton*>("scanFinish")->text(), "Finish");
    s.scan("RIZ5");
    clickOn(s.line("1_")->findChild<QWidget*>("scanLineRemove"));
    EXPECT_TRUE(s.screen()->lines().isEmpty());
    // The third unit is the scan made after the line had gone; removing the line again takes
    // nothing back through onAdd.
    EXPECT_EQ(s.added.size(), 3);
    // Finishing closes the page.
    clickOn(s.win.window->findChild<QWidget*>("scanFinish"));
    EXPECT_EQ(s.closed, 1);
}

TEST_F(PosSheetsTest, BatchScanUnknownAndRecalledCodes) {
    OpenScan s;
    s.scan("999");
    s.scan("RIZ5");
    s.scan("999");
    ASSERT_EQ(s.screen()->lines().size(), 2);
    EXPECT_EQ(s.screen()->lines().first().lineKey(), "err_999"); // one error line, on top
    EXPECT_EQ(s.screen()->bannerText(), QString("Unknown code: 999"));
    EXPECT_FALSE(s.win.window->findChild<CorvantaText*>("scanCounter")->text().isEmpty());
    // Two lines stand but only the product's unit is counted: the error line adds nothing to the
    // counter.
    EXPECT_EQ(s.win.window->findChild<CorvantaText*>("scanCounter")->text(), "1 item");
    clickOn(s.line("err_999")->findChild<QWidget*>("scanErrorDismiss"));
    EXPECT_EQ(s.screen()->lines().size(), 1);
    // A recalled product ("is_recalled" 1) adds nothing.
    s.scan("5000112637922");
    EXPECT_EQ(s.screen()->bannerText(), QString("Product recalled — sale not allowed"));
    EXPECT_EQ(s.added.size(), 1);
    // A good scan clears the banner.
    s.scan("RIZ5");
    EXPECT_FALSE(s.screen()->bannerText());
}

TEST_F(PosSheetsTest, BatchScanVariantPicker) {
    OpenScan s;
    s.scan("TSHIRT");
    ASSERT_TRUE(s.screen()->isPaused());
    ASSERT_NE(s.win.top(), nullptr);
    // Detections are ignored while the picker is open.
    s.screen()->onDetect({ScannedCode{QString("RIZ5"), ScanCodeFormat::ean13}});
    EXPECT_TRUE(s.screen()->lines().isEmpty());
    // Leaving the picker without a choice resumes scanning and adds nothing.
    s.win.key(Qt::Key_Escape);
    EXPECT_FALSE(s.screen()->isPaused());
    EXPECT_TRUE(s.added.isEmpty());
    // The same variant is picked twice, so both picks must end in one line with quantity 2.
    for (int i = 0; i < 2; ++i) {
        s.scan("TSHIRT");
        auto* row = s.win.top()->findChild<QWidget*>("variantRow_7");
        ASSERT_NE(row, nullptr);
        if (i == 0) {
            // Each row shows the price its cart line will take: a variant without its own, the product's.
            const auto price = [&](const char* rowName) {
                auto* t = s.win.top()->findChild<QWidget*>(rowName)->findChild<CorvantaText*>("variantRowPrice");
                return t ? t->text() : QString("<none>");
            };
            EXPECT_TRUE(price("variantRow_7").startsWith("11")) << price("variantRow_7").toStdString();
            EXPECT_TRUE(price("variantRow_8").startsWith("9")) << price("variantRow_8").toStdString();
            EXPECT_TRUE(price("variantRow_9").startsWith("9")) << price("variantRow_9").toStdString();
            saveScreenshot(s.win.window.get(), "pos_batch_scan_variant_800");
        }
        row->setFocus();
        s.win.key(Qt::Key_Return);
    }
    ASSERT_EQ(s.screen()->lines().size(), 1);
    EXPECT_EQ(s.screen()->lines().first().lineKey(), "12_7");
    EXPECT_EQ(s.screen()->lines().first().quantity, 2);
    EXPECT_EQ(s.lineText("12_7", "scanLineVariant"), "Rouge M");
    // The variant id stored as the text "7" arrives as the number 7.
    EXPECT_EQ(s.added, (QList<QPair<qint64, std::optional<qint64>>>{{12, 7}, {12, 7}}));
    // A variant without a price shows the product's; one without a name shows no variant line.
    s.scan("TSHIRT");
    s.win.top()->findChild<QWidget*>("variantRow_8")->setFocus();
    // Space picks the focused row just as Return does above.
    s.win.key(Qt::Key_Space);
    EXPECT_EQ(s.lineText("12_8", "scanLineVariant"), "<none>");
    EXPECT_TRUE(s.lineText("12_8", "scanLinePrice").startsWith("9"));
    EXPECT_TRUE(s.lineText("12_7", "scanLinePrice").startsWith("11"));
    saveScreenshot(s.win.window.get(), "pos_batch_scan_800");
}

TEST_F(PosSheetsTest, BatchScanCameraRepeatGuardAndFormats) {
    OpenScan s;
    const ScannedCode riz{QString("3017620422003"), ScanCodeFormat::ean13};
    s.now = 0;
    s.screen()->onDetect({riz});
    s.now = 300;
    s.screen()->onDetect({riz});
    s.now = 950;
    s.screen()->onDetect({riz});
    // Of the detections at 0, 300 and 950 ms, the one at 300 is dropped as a repeat and the other
    // two count.
    EXPECT_EQ(s.screen()->lines().first().quantity, 2);
    EXPECT_EQ(s.added.size(), 2);
    // Another code 100 ms later is handled; a QR code in barcode mode is not.
    s.now = 1050;
    s.screen()->onDetect({ScannedCode{QString("RIZ5"), ScanCodeFormat::code128}});
    s.screen()->onDetect({ScannedCode{QString("NONAME"), ScanCodeFormat::qrCode}});
    EXPECT_EQ(s.added.size(), 3);
    EXPECT_EQ(s.line("20_"), nullptr);
    // A capture with two codes: only the first acceptable one.
    s.now = 5000;
    s.screen()->onDetect({ScannedCode{QString("NONAME"), ScanCodeFormat::qrCode}, ScannedCode{QString("NONAME"), ScanCodeFormat::ean8},
                          ScannedCode{QString("RIZ5"), ScanCodeFormat::ean8}});
    // The QR entry is passed over for its format, the EAN-8 "NONAME" is taken, and "RIZ5" behind
    // it is dropped: one unit more, from 3 to 4.
    EXPECT_EQ(s.added.size(), 4);
    EXPECT_EQ(s.lineText("20_", "scanLineName"), "Product");
    OpenScan qr(ScanCaptureMode::qr);
    EXPECT_EQ(qr.screen()->formats(), QList<ScanCodeFormat>{ScanCodeFormat::qrCode});
    qr.screen()->onDetect({ScannedCode{QString("RIZ5"), ScanCodeFormat::ean13}});
    EXPECT_TRUE(qr.screen()->lines().isEmpty());
}

TEST_F(PosSheetsTest, BatchScanAddsRunOneAfterAnother) {
    OpenScan s;
    s.holdAdds = true;
    s.scan("RIZ5");
    s.scan("RIZ5");
    clickOn(s.line("1_")->findChild<QWidget*>("scanLinePlus"));
    // The tally moves at once; the cart is given one unit at a time.
    EXPECT_EQ(s.screen()->lines().first().quantity, 3);
    EXPECT_EQ(s.added.size(), 1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(s.pendingDone.size(), 1);
        // Taken out of the list before it is called, because answering makes the screen hand over
        // the next unit, which appends a new answer to this same list.
        auto done = s.pendingDone.takeFirst();
        done();
        // If the second call counted, two units would be handed over at once and the size check at
        // the top of the next round would fail.
        done(); // a second answer moves nothing on
    }
    EXPECT_EQ(s.added.size(), 3);
    EXPECT_TRUE(s.pendingDone.isEmpty());
}

TEST_F(PosSheetsTest, BatchScanScreenshots) {
    OpenScan s(ScanCaptureMode::barcode, 1280, 720);
    s.scan("RIZ5");
    s.scan("RIZ5");
    s.scan("NONAME");
    s.scan("404404");
    // The unknown code on top of the products scanned, each with its tally.
    ASSERT_EQ(s.screen()->lines().size(), 3);
    // The unknown code was scanned last and stands first.
    EXPECT_EQ(s.screen()->lines().first().lineKey(), "err_404404");
    EXPECT_EQ(s.screen()->bannerText(), QString("Unknown code: 404404"));
    EXPECT_EQ(s.lineText("1_", "scanLineQty"), "2");
    EXPECT_EQ(s.lineText("20_", "scanLineQty"), "1");
    EXPECT_EQ(s.lineText("20_", "scanLineName"), "Product") << "a product without a name is still named";
    // 2 of product 1 and 1 of product 20; the unknown code is left out.
    EXPECT_EQ(s.win.window->findChild<CorvantaText*>("scanCounter")->text(), "3 items");
    for (const char* key : {"err_404404", "1_", "20_"}) {
        ASSERT_NE(s.line(key), nullptr) << key;
        EXPECT_TRUE(s.line(key)->isVisible()) << key;
    }
    saveScreenshot(s.win.window.get(), "pos_batch_scan_1280");
    // A second window beside the first: lookups start from its own window, so the lines scanned
    // above don't show up here.
    OpenScan empty(ScanCaptureMode::qr, 800, 600);
    ASSERT_NE(empty.win.window->findChild<QWidget*>("scanEmpty"), nullptr);
    EXPECT_TRUE(empty.win.window->findChild<QWidget*>("scanEmpty")->isVisible());
    EXPECT_TRUE(empty.screen()->lines().isEmpty());
    EXPECT_EQ(empty.win.window->findChild<QPushButton*>("scanFinish")->text(), "Finish");
    saveScreenshot(empty.win.window.get(), "pos_batch_scan_empty_qr_800");
}
