#include "pos_sheets_support.h"

#include "app/pages/pos/sheets/pos_sale_success_sheet.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/preview_web_view_controller.h"
#include "app/widgets/printing/print_share_actions.h"
#include "app/widgets/printing/receipt_rich_text_view.h"
#include "printing/receipt_qr_check.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "services/printing/thermal_printer_service.h"
#include "printing/print_fakes.h"
#include "framework/moved_parts.h"
#include "support/gtest_qtry.h"
#include "support/web_view_helpers.h"

#include <QPointer>
#include <QTextBrowser>

namespace {
// Shaped like the service's tickets: label/value rows that its style sheet lays out as flex lines.
const QString kReceipt = QStringLiteral(
    "<!DOCTYPE html><html><head><style>.row{display:flex;justify-content:space-between}</style></head><body>"
    "<div class=\"receipt\"><div class=\"title\">Boutique Centre</div>"
    "<div class=\"row\"><span>Riz 5 kg</span><span>12,00 €</span></div>"
    "<div class=\"total-box\"><div class=\"row grand\"><strong>TOTAL</strong><strong>43,20 €</strong></div>"
    "<div class=\"row\"><span>Rendu</span><span>6,80 €</span></div></div></div></body></html>");

// Receipt fetches answer when the test says so.
struct ReceiptStub {
    QList<std::function<void(std::optional<QString>)>> pending;
    int fetches = 0;
    ReceiptStub() {
        // As the real fetch: an answer reaches only an asker still there.
        PrintingBackend::instance().fetchReceiptHtml = [this](qint64, QObject* context, auto done) {
            ++fetches;
            pending << [asker = QPointer<QObject>(context), done](std::optional<QString> html) {
                if (asker) done(html);
            };
        };
    }
    void answer(std::optional<QString> html) {
        auto all = pending;
        pending.clear();
        for (auto& d : all) d(html);
        for (int i = 0; i < 4; ++i) QApplication::processEvents();
    }
};

PosSaleSuccessInfo cashSale() { return {77, "V-2026-0042", 43.2, 50, 6.8, 0, "€", std::nullopt}; }

// The sheet's receipt preview, built once the sheet's first frame is painted.
ThermalReceiptPreview* previewOf(const SheetWindow& win) {
    auto* sheet = win.find<PosSaleSuccessSheet>("posSaleSuccessSheet");
    if (!sheet) return nullptr;
    (void)QTest::qWaitFor([sheet] { return sheet->preview() != nullptr; }, 2000);
    return sheet->preview();
}

QString formatLabelText(const SheetWindow& win) {
    auto* label = win.find<ThermalReceiptFormatLabel>("thermalReceiptFormatLabel");
    return label ? label->text() : QString("<none>");
}
} // namespace

TEST_F(PosSheetsTest, SuccessSheetShowsChangeAndPreview) {
    ReceiptStub stub;
    SheetWindow win;
    int closed = 0;
    PosSaleSuccessSheet::show(win.page, cashSale(), [&] { ++closed; });
    win.settle();
    EXPECT_EQ(win.find<CorvantaText>("successSaleNumber")->text(), "Receipt no. V-2026-0042");
    EXPECT_EQ(win.find<CorvantaText>("successTotal")->text(), "43.20 €");
    EXPECT_EQ(win.find<CorvantaText>("successChange")->text(), "Change given: 6.80 €");
    EXPECT_EQ(win.find<CorvantaText>("successNet")->text(), "Net in register: 43.20 €");
    EXPECT_EQ(win.find<QWidget>("successPartialBox"), nullptr);
    stub.answer(kReceipt);
    auto* sheet = win.find<PosSaleSuccessSheet>("posSaleSuccessSheet");
    ASSERT_TRUE(sheet->receiptHtml());
    EXPECT_EQ(formatLabelText(win), "Thermal format 80 mm");
    // Enter on "New sale" (focused) closes it.
    EXPECT_EQ(QApplication::focusWidget(), win.find<QWidget>("successNewSale"));
    win.key(Qt::Key_Return);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(win.top(), nullptr);
}

// The sheet comes right after "Confirm": every part of it (its figures, a
// part payment's box, the change, the actions, then the receipt's view) is
// made where it shows, none built apart and moved in, which styled it all a
// second time on those turns.
TEST_F(PosSheetsTest, TheSuccessSheetIsMadeInPlace) {
    ReceiptStub stub;
    for (const PosSaleSuccessInfo& sale : {cashSale(), PosSaleSuccessInfo{78, "V-2026-0043", 100, 30, 0, 70, "€", QString("partial")}}) {
        SCOPED_TRACE(sale.saleNumber.toStdString());
        SheetWindow win;
        const MovedParts moved;
        PosSaleSuccessSheet::show(win.page, sale, [] {});
        auto* sheet = win.find<PosSaleSuccessSheet>("posSaleSuccessSheet");
        ASSERT_NE(sheet, nullptr);
        EXPECT_NE(win.find<QWidget>(sale.change > 0 ? "successChange" : "successDebt"), nullptr);
        EXPECT_EQ(moved.under(sheet), QStringList());
        // The receipt, once in, is shown in a view made in its card too.
        ThermalReceiptPreview* preview = previewOf(win);
        ASSERT_NE(preview, nullptr);
        stub.answer(kReceipt);
        QTRY_VERIFY(!preview->isLoading());
        ASSERT_NE(preview->findChild<QWidget*>("receiptRichTextView"), nullptr);
        EXPECT_EQ(moved.under(preview, [](const QWidget* w) { return w->objectName() == "receiptRichTextView"; }), QStringList());
        win.settle();
    }
}

// The sheet's first frame is the sale's figures alone: the receipt preview,
// built in the same turn, held that frame past one right after "Confirm".
TEST_F(PosSheetsTest, TheSuccessSheetsFirstFrameComesBeforeItsReceiptPreview) {
    ReceiptStub stub;
    SheetWindow win;
    struct FirstPaint : QObject {
        bool painted = false, previewBuilt = false;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (e->type() == QEvent::Paint && !painted && watched->objectName() == "posSaleSuccessSheet") {
                painted = true;
                previewBuilt = static_cast<PosSaleSuccessSheet*>(watched)->preview() != nullptr;
            }
            return false;
        }
    } watch;
    qApp->installEventFilter(&watch);
    PosSaleSuccessSheet::show(win.page, cashSale(), [] {});
    QTRY_VERIFY(watch.painted);
    qApp->removeEventFilter(&watch);
    EXPECT_FALSE(watch.previewBuilt);
    EXPECT_TRUE(win.find<QWidget>("successTotal")->isVisible());
    ThermalReceiptPreview* preview = previewOf(win);
    ASSERT_NE(preview, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(stub.fetches, 2, 2000);
    stub.answer(kReceipt);
    QTRY_VERIFY(!preview->isLoading());
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->effectiveHtml(), kReceipt);
}

TEST_F(PosSheetsTest, EscapeLeavesTheSuccessSheetAsNewSaleDoes) {
    ReceiptStub stub;
    SheetWindow win;
    int closed = 0;
    PosSaleSuccessSheet::show(win.page, cashSale(), [&] { ++closed; });
    win.settle();
    ASSERT_NE(win.top(), nullptr);
    win.key(Qt::Key_Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(win.top(), nullptr);
}

TEST_F(PosSheetsTest, SuccessSheetPartialBoxRule) {
    struct Case {
        std::optional<QString> status;
        double remaining;
        bool box;
    } cases[] = {{QString("partial"), 70, true}, {std::nullopt, 70, false}, {QString("partial"), 0.005, false},
                 {QString("paid"), 70, false}, {QString("unpaid"), 70, true}}; // unpaid: a sale on credit
    for (const Case& c : cases) {
        ReceiptStub stub;
        SheetWindow win;
        PosSaleSuccessSheet::show(win.page, {5, "", 100, 30, 0, c.remaining, "€", c.status}, [] {});
        win.settle();
        EXPECT_EQ(win.find<QWidget>("successPartialBox") != nullptr, c.box) << c.remaining;
        // What is owed is said, the whole amount for a sale on credit.
        if (c.box) EXPECT_EQ(win.find<CorvantaText>("successDebt")->text(), "Debt remaining: 70.00 €");
        // An empty number still reads "Receipt no. ".
        EXPECT_EQ(win.find<CorvantaText>("successSaleNumber")->text(), "Receipt no. ");
        EXPECT_EQ(win.find<QWidget>("successChange"), nullptr);
    }
}

TEST_F(PosSheetsTest, SuccessSheetPrintHasABusyGuardAndRecovers) {
    ReceiptStub stub;
    QStringList feedback;
    setPrintFeedbackPresenter([&](QWidget*, const QString& text, int) { feedback << text; });
    SheetWindow win;
    PosSaleSuccessSheet::show(win.page, cashSale(), [] {});
    win.settle();
    stub.answer(std::nullopt); // the prefetch failed: printing fetches the receipt itself
    auto* sheet = win.find<PosSaleSuccessSheet>("posSaleSuccessSheet");
    EXPECT_FALSE(sheet->receiptHtml());
    auto* print = win.find<CorvantaButton>("successPrint");
    clickOn(print);
    ASSERT_TRUE(sheet->isPrinting());
    EXPECT_TRUE(print->isBusy());
    const int fetchesAfterFirst = stub.fetches;
    sheet->printReceipt();
    clickOn(print);
    EXPECT_EQ(stub.fetches, fetchesAfterFirst); // the second tap started nothing
    stub.answer(std::nullopt);                  // the print fetch fails: reported, button back
    ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet->isPrinting(); }, 3000));
    EXPECT_FALSE(print->isBusy());
    EXPECT_TRUE(print->isEnabled());
    EXPECT_EQ(feedback.size(), 1);
    setPrintFeedbackPresenter({});
}

// The receipt shows in the shared receipt preview: fed with the sheet's own
// fetch once it is in, fetching it itself until then, with Retry after a failure.
TEST_F(PosSheetsTest, SuccessSheetShowsTheReceiptThroughTheSharedPreview) {
    {
        ReceiptStub stub;
        SheetWindow win;
        PosSaleSuccessSheet::show(win.page, cashSale(), [] {});
        win.settle();
        auto* sheet = win.find<PosSaleSuccessSheet>("posSaleSuccessSheet");
        ASSERT_NE(sheet, nullptr);
        ThermalReceiptPreview* preview = previewOf(win);
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(sheet->isAncestorOf(preview));
        EXPECT_TRUE(preview->isLoading());
        // The preview asks once the sheet's first frame is painted.
        QTRY_COMPARE_WITH_TIMEOUT(stub.fetches, 2, 2000); // the sheet and its preview each ask, neither waits for the other
        stub.answer(kReceipt);
        QTRY_VERIFY(!preview->isLoading());
        EXPECT_EQ(preview->effectiveHtml(), kReceipt) << "the preview shows the receipt the sheet fetched";
        EXPECT_EQ(formatLabelText(win), "Thermal format 80 mm");
    }
    ReceiptStub stub;
    SheetWindow win;
    PosSaleSuccessSheet::show(win.page, cashSale(), [] {});
    win.settle();
    auto* preview = previewOf(win);
    ASSERT_NE(preview, nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(stub.fetches, 2, 2000);
    stub.answer(std::nullopt);
    QTRY_VERIFY(!stub.pending.isEmpty()); // the preview asks a second time
    stub.answer(std::nullopt);
    QTRY_VERIFY(preview->hasFailed());
    auto* retry = preview->findChild<QWidget*>("thermalReceiptRetry");
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isVisible());
    clickOn(retry);
    QTRY_VERIFY(!stub.pending.isEmpty());
    stub.answer(kReceipt);
    QTRY_VERIFY(!preview->isLoading());
    EXPECT_EQ(preview->loadedHtml(), kReceipt);
}

// The sheet's fetch and the preview's bring the same receipt: whichever lands
// first is laid out, the other changes nothing (a second layout is a second
// stall of the screen right after the sale).
TEST_F(PosSheetsTest, TheSameReceiptFromBothFetchesIsLaidOutOnce) {
    for (bool previewFirst : {false, true}) {
        SCOPED_TRACE(previewFirst ? "the preview's fetch first" : "the sheet's fetch first");
        ReceiptStub stub;
        SheetWindow win;
        PosSaleSuccessSheet::show(win.page, cashSale(), [] {});
        win.settle();
        auto* sheet = win.find<PosSaleSuccessSheet>("posSaleSuccessSheet");
        ThermalReceiptPreview* preview = previewOf(win);
        QTRY_COMPARE_WITH_TIMEOUT(stub.pending.size(), 2, 2000);
        auto answers = stub.pending; // the sheet's, then the preview's
        stub.pending.clear();
        if (previewFirst) std::swap(answers[0], answers[1]);
        answers[0](kReceipt);
        QTRY_VERIFY(!preview->isLoading());
        auto* view = preview->findChild<ReceiptRichTextView*>();
        ASSERT_NE(view, nullptr);
        QSignalSpy laidOut(view, &QTextEdit::textChanged);
        answers[1](kReceipt);
        win.settle();
        EXPECT_EQ(laidOut.count(), 0);
        EXPECT_FALSE(preview->isLoading());
        EXPECT_EQ(stub.fetches, 2) << "no fetch again";
        EXPECT_TRUE(view->isVisibleTo(preview));
        EXPECT_TRUE(view->toPlainText().contains("Boutique Centre"));
        EXPECT_EQ(sheet->receiptHtml(), kReceipt);
    }
}

// The receipt shows whole in the sheet on the paper the receipt printer
// takes, with its QR code, in the rich text it prints with, whether or not
// the web-view module is there: the first sale never starts a web engine.
TEST_F(PosSheetsTest, SuccessSheetShowsTheWholeReceiptOnItsPaperWithOrWithoutTheWebView) {
    const QString withQr = QString(kReceipt).replace(
        "</div></div></body>", "</div><div class=\"qr-caption\">Scannez</div><div class=\"qr-number\">V-2026-0042</div></div></body>");
    for (bool module : {false, true}) {
        if (module) useOptionalModules();
        for (int paper : {58, 80}) {
            setReceiptPrinterPaper(paper);
            for (QSize size : {QSize(800, 600), QSize(1280, 720)}) {
                SCOPED_TRACE(QString("%1 mm %2x%3 %4").arg(paper).arg(size.width()).arg(size.height()).arg(module ? "module" : "none").toStdString());
                ReceiptStub stub;
                SheetWindow win(size.width(), size.height());
                PosSaleSuccessSheet::show(win.page, cashSale(), [] {});
                win.settle();
                stub.answer(withQr);
                auto* preview = previewOf(win);
                ASSERT_NE(preview, nullptr);
                QTRY_VERIFY(!preview->isLoading());
                ASSERT_FALSE(preview->hasFailed());
                EXPECT_EQ(preview->findChild<PreviewWebViewController*>(), nullptr) << "no web engine for a thermal receipt";
                EXPECT_TRUE(preview->showsRichText());
                auto* view = preview->findChild<ReceiptRichTextView*>();
                ASSERT_NE(view, nullptr);
                EXPECT_TRUE(view->toPlainText().contains("Boutique Centre"));
                EXPECT_TRUE(view->toPlainText().contains(QString::fromUtf8("43,20 €")));
                EXPECT_TRUE(drawsReceiptQr(view)) << "the QR code";
                EXPECT_EQ(preview->cardSize().width(), ReceiptRichTextView::paperWidthPx(paper) + 2);
                EXPECT_EQ(formatLabelText(win), QString("Thermal format %1 mm").arg(paper));
                QTRY_COMPARE(preview->findChild<QWidget*>("thermalReceiptCard")->size(), preview->cardSize());
                EXPECT_TRUE(win.find<QWidget>("successNewSale")->visibleRegion().boundingRect() ==
                            win.find<QWidget>("successNewSale")->rect())
                    << "the actions stay in view under the receipt";
                saveScreenshot(win.window.get(), QString("pos_success_receipt_%1mm_%2x%3%4")
                                                     .arg(paper).arg(size.width()).arg(size.height())
                                                     .arg(module ? "_webview" : ""));
            }
        }
    }
    // An A4 receipt too: no web engine for the sheet right after a sale.
    ReceiptStub stub;
    SheetWindow win(1280, 720);
    PosSaleSuccessSheet::show(win.page, cashSale(), [] {});
    win.settle();
    stub.answer(QStringLiteral("<!DOCTYPE html><html><head><meta name=\"corvanta-receipt-format\" content=\"a4\"></head>"
                               "<body><div class=\"page\">Facture V-2026-0042</div></body></html>"));
    auto* preview = previewOf(win);
    ASSERT_NE(preview, nullptr);
    QTRY_VERIFY(!preview->isLoading());
    EXPECT_EQ(preview->findChild<PreviewWebViewController*>(), nullptr);
    EXPECT_TRUE(preview->showsRichText());
    ThermalPrinterService::instance().saveConfig(ThermalPrinterConfig{});
}

TEST_F(PosSheetsTest, SuccessSheetActionsStackWhenNarrow) {
    ReceiptStub stub;
    SheetWindow narrow(360, 640);
    PosSaleSuccessSheet::show(narrow.page, cashSale(), [] {});
    narrow.settle();
    auto* print = narrow.find<QWidget>("successPrint");
    auto* share = narrow.find<QWidget>("successShare");
    EXPECT_FALSE(narrow.find<PosSaleSuccessSheet>("posSaleSuccessSheet")->actionsInRow());
    EXPECT_LT(print->y(), share->y());
    SheetWindow wide(800, 600);
    PosSaleSuccessSheet::show(wide.page, cashSale(), [] {});
    wide.settle();
    auto* wp = wide.find<QWidget>("successPrint");
    auto* ws = wide.find<QWidget>("successShare");
    EXPECT_EQ(wp->y(), ws->y());
    EXPECT_GT(wp->x(), ws->x());
    EXPECT_GT(wp->width(), ws->width());
}

TEST_F(PosSheetsTest, SuccessSheetViewFullScreenClosesThenOpensTheViewer) {
    ReceiptStub stub;
    SheetWindow win;
    int closed = 0;
    qint64 openedId = 0;
    std::optional<QString> openedNumber;
    PosSaleSuccessSheet::setReceiptViewerOpener([&](QWidget*, qint64 id, const std::optional<QString>& number) {
        openedId = id;
        openedNumber = number;
    });
    PosSaleSuccessSheet::show(win.page, cashSale(), [&] { ++closed; });
    win.settle();
    clickOn(win.find<QWidget>("successViewFull"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(openedId, 77);
    EXPECT_EQ(openedNumber, QString("V-2026-0042"));
    PosSaleSuccessSheet::setReceiptViewerOpener({});
    // Without a viewer installed, the reading view opens over the window.
    PosSaleSuccessSheet::show(win.page, cashSale(), [] {});
    win.settle();
    clickOn(win.find<QWidget>("successViewFull"));
    EXPECT_EQ(CorvantaPageRoute::openPages(win.window.get()).size(), 1);
    stub.answer(kReceipt);
    auto* browser = win.window->findChild<QTextBrowser*>("receiptViewBrowser");
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("Boutique Centre"));
    // Label and value stay apart in both previews.
    for (QTextBrowser* shown : win.window->findChildren<QTextBrowser*>()) {
        const QString text = shown->toPlainText();
        if (!text.contains("TOTAL")) continue;
        EXPECT_FALSE(text.contains("TOTAL43")) << text.toStdString();
        EXPECT_FALSE(text.contains("Rendu6")) << text.toStdString();
        EXPECT_TRUE(text.contains("43,20 €"));
    }
}

TEST_F(PosSheetsTest, SuccessSheetScreenshots) {
    struct Words {
        const char* lang;
        const char* number;
        const char* debt;
        const char* change;
    };
    for (const Words& w : {Words{"fr", "Ticket n° ", "Reste en dette : ", "Monnaie rendue : "},
                           Words{"en", "Receipt no. ", "Debt remaining: ", "Change given: "},
                           Words{"tr", "Fiş no. ", "Kalan borç: ", "Verilen para üstü: "}}) {
        SCOPED_TRACE(w.lang);
        setLanguage(w.lang);
        const auto textOf = [](const SheetWindow& win, const char* name) {
            auto* t = win.find<CorvantaText>(name);
            return t ? t->text() : QString("<none>");
        };
        for (QSize size : {QSize(800, 600), QSize(1280, 720)}) {
            ReceiptStub stub;
            SheetWindow win(size.width(), size.height());
            PosSaleSuccessSheet::show(win.page, {77, "V-2026-0042", 100, 30, 0, 70, "€", QString("partial")}, [] {});
            win.settle();
            stub.answer(kReceipt);
            // A part payment: the number, the debt left and no change, in the sheet's language.
            EXPECT_EQ(textOf(win, "successSaleNumber"), QString::fromUtf8(w.number) + "V-2026-0042");
            ASSERT_NE(win.find<QWidget>("successPartialBox"), nullptr);
            QStringList box;
            for (auto* t : win.find<QWidget>("successPartialBox")->findChildren<CorvantaText*>()) box << t->text();
            EXPECT_TRUE(box.join('|').contains(QString::fromUtf8(w.debt))) << box.join('|').toStdString();
            EXPECT_EQ(win.find<QWidget>("successChange"), nullptr);
            ASSERT_NE(previewOf(win), nullptr);
            EXPECT_EQ(previewOf(win)->effectiveHtml(), kReceipt);
            saveScreenshot(win.window.get(), QString("pos_success_partial_%1_%2").arg(w.lang).arg(size.width()));
        }
        ReceiptStub stub;
        SheetWindow win(800, 600);
        PosSaleSuccessSheet::show(win.page, cashSale(), [] {});
        win.settle();
        stub.answer(kReceipt);
        EXPECT_TRUE(textOf(win, "successChange").startsWith(QString::fromUtf8(w.change))) << textOf(win, "successChange").toStdString();
        EXPECT_EQ(win.find<QWidget>("successPartialBox"), nullptr);
        saveScreenshot(win.window.get(), QString("pos_success_cash_%1_800").arg(w.lang));
    }
}
