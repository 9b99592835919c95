// Label sheets against the fake backend: counters, the local search, dates,
// file names, the creation sheet's picks and request, one print at a time.
#include "logistics/logistics_fixture.h"

#include "app/pages/logistics/label_batches_screen.h"
#include "services/printing/a4_printer_service.h"
#include "services/printing/print_platform.h"
#include "support/screenshot.h"

#include <QLineEdit>
#include <QToolButton>

namespace {
// Prints and shares at once, counting what it was handed.
class LabelPrintPlatform : public PrintPlatform {
public:
    // The counter belongs to the test and is only pointed to, so it must outlive this object.
    explicit LabelPrintPlatform(int* printed) : printed_(printed) {}
    bool isPrintingAvailable() const override { return true; }
    // Answers before returning, so a print is over as soon as it is handed over. Only this method
    // counts; a share succeeds without touching the number.
    void printPdf(const QString&, const QByteArray&, const ReceiptPageFormat&, Answer done) override {
        ++*printed_;
        done(true);
    }
    void sharePdf(const QByteArray&, const QString&, Answer done) override { done(true); }
    void shareFile(const QString&, const QString&, const QString&, const QString&, Answer dismissed) override { dismissed(true); }

private:
    int* printed_;
};

const QString kBatchesPath = QStringLiteral("/api/label-batches.php");
const QString kLabelProductsPath = QStringLiteral("/api/products.php");

// Serves batches, templates and products from members read at request time. A test that needs its
// own templates assigns them before the screen loads.
class LabelBatchesTest : public LogisticsFixture {
protected:
    void SetUp() override {
        LogisticsFixture::SetUp();
        backend.on("GET", kBatchesPath, [this](const RecordedRequest& r) {
            // The PDF comes 300 ms late, which leaves time to see the screen busy and to try a
            // second print.
            if (r.queryValue("download") == "1") return FakeResponse::raw("%PDF-1.4\n%%EOF\n", "application/pdf").after(300);
            return FakeResponse::json(answer({{"items", batches}, {"templates", templates}}));
        });
        backend.on("POST", kBatchesPath, FakeResponse::json({{"success", true}, {"message", "Planche générée"}}));
        // Gives the same three products whatever is searched, so tests check the query sent and
        // not a narrowed result.
        backend.on("GET", kLabelProductsPath, [this](const RecordedRequest&) {
            return FakeResponse::json({{"success", true}, {"data", products}});
        });
    }
    // The counts come as a number, a string and a fraction, to show which of them enter the total
    // of labels.
    QJsonArray batches{QJsonObject{{"id", 1}, {"batch_number", "ETQ-1"}, {"label_type", "barcode"}, {"items_count", 12}, {"pdf_url", "/x.pdf"},
                                   {"created_at", "2026-03-05 14:07:00"}},
                       QJsonObject{{"id", 2}, {"batch_number", "ETQ-2"}, {"items_count", "12"}, {"pdf_url", ""}},
                       QJsonObject{{"id", 3}, {"batch_number", "ETQ-3"}, {"label_type", "qr"}, {"items_count", 12.5}}};
    // Empty unless a test fills it, which is the case where the server names no layout.
    QJsonObject templates;
    QJsonArray products{QJsonObject{{"id", 5}, {"name", "Riz"}, {"sku", "EPI-003"}}, QJsonObject{{"id", 2}, {"name", "Miel"}},
                        QJsonObject{{"id", 9}, {"name", "Thé"}, {"barcode", "376"}}};
};
} // namespace

TEST_F(LabelBatchesTest, CountsDatesNamesAndTheLocalSearch) {
    // Only whole numbers count, as a number or as plain digits. 12.5, "12.0" and a missing value
    // all give 0 rather than being rounded.
    const struct { QJsonValue count; qint64 labels; } counts[] = {{12, 12}, {"12", 12}, {12.5, 0}, {"12.0", 0}, {QJsonValue(), 0}};
    for (const auto& c : counts) EXPECT_EQ(LabelBatchesScreen::labelCount({{"items_count", c.count}}), c.labels) << c.count.toVariant().toString().toStdString();
    // Both separators between date and time are accepted. Text that isn't a date is shown as
    // received, and an empty or missing value becomes a dash.
    const struct { QJsonValue date; const char* shown; } dates[] = {
        {"2024-03-05T14:07:00", "05/03/2024 14:07"}, {"2024-03-05 14:07:00", "05/03/2024 14:07"}, {"yesterday", "yesterday"},
        {"", "—"}, {QJsonValue(), "—"}};
    for (const auto& d : dates) EXPECT_EQ(LabelBatchesScreen::formatDate(d.date), d.shown);
    // A missing number and an empty one are different cases with different file names.
    EXPECT_EQ(LabelBatchesScreen::shareFileName({}), "labels.pdf");
    EXPECT_EQ(LabelBatchesScreen::shareFileName({{"batch_number", ""}}), "etiquettes.pdf");
    EXPECT_EQ(LabelBatchesScreen::shareFileName({{"batch_number", "../ETQ/1"}}).contains('/'), false) << "server names are made safe";
    EXPECT_EQ(LabelBatchesScreen::typeLabel(QJsonValue()), "Prix");

    auto* screen = show(new LabelBatchesScreen);
    ASSERT_TRUE(idle(screen->page()));
    // Three batches and 12 + 12 + 0 = 24 labels, since the fraction counts for nothing.
    EXPECT_EQ(statValues("labelBatches"), (QStringList{"3", "24", "1"}));
    saveScreenshot(nav.get(), "label_batches_1280x720");
    nav->resize(800, 600);
    saveScreenshot(nav.get(), "label_batches_800x600");
    nav->resize(1280, 720);
    settle();
    // Upper case typed against the stored "barcode": the search ignores case and reads the value
    // sent by the server.
    type("labelBatchesSearch", "BARCODE");
    settle();
    EXPECT_EQ(rowTitles(find<QListView>("labelBatchesList")), QStringList{"ETQ-1"}) << "the raw type is searched";
    type("labelBatchesSearch", "Code-barres");
    settle();
    EXPECT_TRUE(rowTitles(find<QListView>("labelBatchesList")).isEmpty()) << "its label is not";
    // Spaces alone count as no search, so all three batches come back.
    type("labelBatchesSearch", "   ");
    settle();
    EXPECT_EQ(rowTitles(find<QListView>("labelBatchesList")).size(), 3);
}

TEST_F(LabelBatchesTest, PrintingTwiceFetchesOnce) {
    int printed = 0;
    // The printer service is shared by the whole process, so what an earlier test left in it is
    // cleared before this one counts.
    A4PrinterService::instance().resetForTesting();
    PrintPlatform::setForTesting(std::make_unique<LabelPrintPlatform>(&printed));
    auto* screen = show(new LabelBatchesScreen);
    ASSERT_TRUE(idle(screen->page()));
    // Three calls with no event loop between them: the first must mark the screen busy at once,
    // and the second print and the share must both be dropped.
    screen->printBatch(1, "ETQ-1");
    screen->printBatch(1, "ETQ-1");
    screen->shareBatch(1, "ETQ-1");
    EXPECT_TRUE(screen->isBusy());
    EXPECT_FALSE(find<QWidget>("labelBatchesFab")->isVisible()) << "no new sheet while printing";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy(); }, 8000));
    EXPECT_TRUE(find<QWidget>("labelBatchesFab")->isVisible()) << "offered again once the print is over";
    int downloads = 0;
    // The list is read from the same path, so only requests with download=1 are counted; each
    // comparison adds 0 or 1.
    for (const auto& r : requestsWith("GET", kBatchesPath)) downloads += r.queryValue("download") == "1";
    EXPECT_EQ(downloads, 1);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(snack(), "Impression lancée");
    // Removes the fake platform before the counter it points to goes out of scope.
    PrintPlatform::setForTesting(nullptr);
}

TEST_F(LabelBatchesTest, TheCreationSheetKeepsPicksInOrderWithinOneToAHundred) {
    // Neither key is the usual a4_3x8. A QJsonObject keeps its keys sorted, so the first is
    // a4_2x7.
    templates = {{"a4_2x7", QJsonObject{{"label", "A4 — 2×7"}}}, {"a4_4x10", QJsonObject{{"label", "A4 — 4×10"}}}};
    // With no templates from the server the sheet falls back to layouts of its own, led by a4_3x8.
    EXPECT_EQ(CreateLabelBatchSheet::layouts({}).first().first, "a4_3x8");
    auto* screen = show(new LabelBatchesScreen);
    ASSERT_TRUE(idle(screen->page()));
    screen->openCreate();
    settle();
    auto* sheet = find<CreateLabelBatchSheet>("labelBatchCreate");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->templateId(), "a4_2x7") << "a map without the default takes its first key";
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QWidget>("labelResult_9") != nullptr; }, 5000));
    EXPECT_EQ(backend.requestsTo(kLabelProductsPath).first().queryValue("per_page"), "30");
    EXPECT_FALSE(find<QPushButton>("labelBatchGenerate")->isEnabled()) << "nothing picked";
    // The picking order 5, 2, 9 is not the order of the ids, so the request below shows that picks
    // aren't sorted.
    for (const char* id : {"labelResult_5", "labelResult_2", "labelResult_9"}) click(id);
    // A pick starts at 1, so two presses bring product 5 to 3.
    for (int i = 0; i < 2; ++i) click("labelPickPlus_5");
    // 1 + 120 would be 121; the quantity must stop at 100.
    for (int i = 0; i < 120; ++i) sheet->changeQuantity(9, 1);
    // Already at 1, so minus changes nothing and doesn't remove the pick.
    click("labelPickMinus_2");
    EXPECT_EQ(find<CorvantaText>("labelPickQuantity_9")->text(), "100");
    EXPECT_EQ(find<CorvantaText>("labelPickQuantity_2")->text(), "1");
    saveScreenshot(nav.get(), "label_batch_create_1280x720");
    nav->resize(400, 720);
    settle();
    saveScreenshot(nav.get(), "label_batch_create_400");
    nav->resize(1280, 720);
    settle();
    // Opening the sheet has already searched once, so the count is taken now and only what typing
    // adds is measured.
    const int searches = int(backend.requestsTo(kLabelProductsPath).size());
    QTest::keyClicks(find<QLineEdit>("labelBatchSearch"), "riz");
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.requestsTo(kLabelProductsPath).size() > searches; }, 3000));
    // Waits on after the first request, so that a late second search from the earlier keys would
    // be caught.
    QTest::qWait(350);
    EXPECT_EQ(backend.requestsTo(kLabelProductsPath).size(), searches + 1) << "one search after the last key";
    EXPECT_EQ(backend.requestsTo(kLabelProductsPath).last().queryValue("q"), "riz");
    click("labelType_qr");
    click("labelBatchGenerate");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !requestsWith("POST", kBatchesPath).isEmpty(); }, 5000));
    // The items keep the picking order and the limited quantities, although a search was made
    // after picking. The layout is the one the sheet chose by itself.
    EXPECT_EQ(requestsWith("POST", kBatchesPath).first().json(),
              (QJsonObject{{"items", QJsonArray{QJsonObject{{"product_id", 5}, {"quantity", 3}}, QJsonObject{{"product_id", 2}, {"quantity", 1}},
                                                QJsonObject{{"product_id", 9}, {"quantity", 100}}}},
                           {"label_type", "qr"}, {"template_id", "a4_2x7"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return top() == nullptr; }, 5000));
}

TEST_F(LabelBatchesTest, OnlyABatchWithAnIdOpensItsDetail) {
    // Replaces the handler from SetUp to add the detail read by id; its single item has no
    // quantity on purpose.
    backend.on("GET", kBatchesPath, [this](const RecordedRequest& r) {
        if (!r.queryValue("id").isEmpty())
            return FakeResponse::json(answer({{"batch", QJsonObject{{"batch_number", "ETQ-12"}, {"label_type", "shelf"}}},
                                              {"items", QJsonArray{QJsonObject{{"product_name", "Riz"}, {"sku", "EPI-003"}}}}}));
        return FakeResponse::json(answer({{"items", batches}, {"templates", templates}}));
    });
    auto* screen = show(new LabelBatchesScreen);
    ASSERT_TRUE(idle(screen->page()));
    // Zero, a missing id and text that isn't a number must all leave the list as it is.
    for (const QJsonValue& id : {QJsonValue(0), QJsonValue(), QJsonValue("abc")}) {
        screen->openDetail({{"id", id}});
        settle();
        EXPECT_EQ(top(), nullptr) << id.toVariant().toString().toStdString();
    }
    // A fractional id is cut, not rounded: 12.7 asks for batch 12.
    screen->openDetail({{"id", 12.7}, {"batch_number", "ETQ-12"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<CorvantaText>("labelBatchItemQuantity") != nullptr; }, 5000));
    EXPECT_EQ(requestsWith("GET", kBatchesPath).last().queryValue("id"), "12");
    EXPECT_EQ(find<CorvantaText>("labelBatchItemQuantity")->text(), "× 1") << "no quantity reads 1";
}
