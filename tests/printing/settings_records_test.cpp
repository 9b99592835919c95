/*
 * Checks how receipt, tax and till hardware settings are read from loose JSON and written back,
 * and how receipt HTML is then classified, measured and laid out. The record tests feed small JSON
 * texts through fromJson and compare the result with defaults, limits and round trips. The cache
 * test swaps in its own settings fetcher, and since cache and fetcher are shared by the whole
 * process, it has to clear both at the end. The layout tests pass HTML through
 * receiptHtmlForRichText into a Qt text document and measure where the text lands at paper width.
 */
#include "models/pos_hardware_settings.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/api/api_service.h"
#include "services/printing/receipt_format_utils.h"
#include "support/screenshot.h"
#include "support/test_environment.h"

#include <QJsonDocument>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QAbstractTextDocumentLayout>
#include <gtest/gtest.h>

namespace {
// Text that does not parse, or is not an object, gives an empty object. A typing mistake in a
// test's JSON therefore behaves like {} and shows up as default values, not as a parse error.
QJsonObject recordJson(const char* json) { return QJsonDocument::fromJson(json).object(); }
} // namespace

TEST(ReceiptSettingsRecord, TolerantReading) {
    struct Case {
        const char* json;
        int width;
        ReceiptOutputFormat format;
    };
    // Widths outside 58 to 80 are pulled to the nearer limit: 40 becomes 58 and "100" becomes 80,
    // while "72" is kept. Text that is no number falls back to 80. The format ignores case and
    // outer spaces, so " A4 " is a4, and an unknown word such as "pdf" means thermal.
    const QList<Case> cases{
        {R"({"width_mm": 40})", 58, ReceiptOutputFormat::thermal},
        {R"({"width_mm": "100"})", 80, ReceiptOutputFormat::thermal},
        {R"({"width_mm": "72"})", 72, ReceiptOutputFormat::thermal},
        {R"({"width_mm": 58.0})", 58, ReceiptOutputFormat::thermal}, // a whole number, however it is written
        {R"({"width_mm": "abc", "format": " A4 "})", 80, ReceiptOutputFormat::a4},
        {R"({"format": "pdf"})", 80, ReceiptOutputFormat::thermal},
        {R"({})", 80, ReceiptOutputFormat::thermal},
    };
    for (const Case& c : cases) {
        const auto s = ReceiptSettings::fromJson(recordJson(c.json));
        EXPECT_EQ(s.widthMm, c.width) << c.json;
        EXPECT_EQ(s.format, c.format) << c.json;
    }
    // Flags: absent is true; 1, "1" and "true" stay on (a later save must not switch them off).
    const auto f = ReceiptSettings::fromJson(recordJson(R"({"show_qr": 0, "show_logo": "1", "show_phone": null,
                                                    "show_email": "true", "show_website": false, "footer_message": 12})"));
    EXPECT_FALSE(f.showQr);
    EXPECT_TRUE(f.showLogo);
    // A key that is present with null counts as off, unlike a key that is absent.
    EXPECT_FALSE(f.showPhone);
    EXPECT_TRUE(f.showEmail);
    EXPECT_FALSE(f.showWebsite);
    // show_legal_name is not in the JSON above, so this is the absent case.
    EXPECT_TRUE(f.showLegalName);
    // A number where text is expected is turned into its text instead of being dropped.
    EXPECT_EQ(f.footerMessage, "12");
    // A value that is not an object at all gives the full set of defaults.
    EXPECT_EQ(ReceiptSettings::fromJson(QJsonValue()), ReceiptSettings{});

    ReceiptSettings s;
    s.format = ReceiptOutputFormat::a4;
    s.widthMm = 58;
    s.qrCaption = "Scan";
    s.showEmail = false;
    // The fields set above differ from what an empty record would give for format, width and
    // e-mail, so a field lost in writing or reading breaks the equality.
    EXPECT_EQ(ReceiptSettings::fromJson(s.toJson()), s);
    EXPECT_EQ(s.toJson().value("format").toString(), "a4");
    // Pins the number of keys written. A new setting has to be counted here as well.
    EXPECT_EQ(s.toJson().keys().size(), 12);
}

TEST(ReceiptSettingsRecord, TaxRecords) {
    // An id of 0 means that no rate is chosen, so it reads as an empty optional; "12" below is
    // taken as the number 12.
    EXPECT_FALSE(TaxSettings::fromJson(recordJson(R"({"default_tax_rate_id": "0"})")).defaultTaxRateId);
    EXPECT_EQ(TaxSettings::fromJson(recordJson(R"({"default_tax_rate_id": "12"})")).defaultTaxRateId, 12);
    const auto t = TaxSettings::fromJson(recordJson(R"({"enabled": false})"));
    EXPECT_FALSE(t.enabled);
    // Switching one flag off leaves the absent ones at their default of true.
    EXPECT_TRUE(t.pricesIncludeTax && t.showTaxOnReceipt && t.showTaxBreakdown);
    EXPECT_EQ(TaxSettings::fromJson(QJsonValue()), TaxSettings{});
    const QJsonObject j = TaxSettings{}.toJson();
    EXPECT_EQ(j.size(), 5);
    // An unset rate is written as an explicit null and still counts among the five keys.
    EXPECT_TRUE(j.value("default_tax_rate_id").isNull());
    EXPECT_TRUE(TaxSettings{}.toJson(QJsonArray{QJsonObject{{"shop_id", 1}}}).contains("shop_overrides"));

    // For a shop, enabled has three states. Absent must stay distinguishable from false, so it
    // reads as an empty optional.
    EXPECT_FALSE(ShopTaxSettings::fromJson(recordJson("{}")).enabled.has_value());
    // An empty optional does not equal false, so this passes only if 0 was really read as a value.
    EXPECT_EQ(ShopTaxSettings::fromJson(recordJson(R"({"enabled": 0})")).enabled, false);
    // On writing, an unset enabled is left out, whereas the rate key is written even when it has
    // no value.
    EXPECT_FALSE(ShopTaxSettings{}.toJson().contains("enabled"));
    EXPECT_TRUE(ShopTaxSettings{}.toJson().contains("default_tax_rate_id"));
}

TEST(ReceiptSettingsRecord, CacheIsClearedWithTheTenant) {
    ReceiptSettings a4;
    a4.format = ReceiptOutputFormat::a4;
    setCachedReceiptSettings(a4);
    EXPECT_TRUE(receiptPreviewIsA4Format());
    // Clearing the tenant's caches must take the receipt settings along. The preview check without
    // arguments relies on them and goes back to thermal when none are cached.
    ApiService::instance().clearTenantCaches();
    EXPECT_FALSE(cachedReceiptSettings());
    EXPECT_FALSE(receiptPreviewIsA4Format());

    // Resolve: the fetched settings are cached; a failed refresh keeps the last known ones.
    QObject receiver;
    setEnterpriseSettingsFetcher([](QObject*, std::function<void(std::optional<QJsonObject>)> done) {
        QTimer::singleShot(0, [done] { done(QJsonObject{{"receipt_settings", QJsonObject{{"width_mm", 58}}}}); });
    });
    std::optional<ReceiptSettings> got;
    resolveReceiptSettings(&receiver, [&](ReceiptSettings s) { got = s; });
    // qWaitFor runs the event loop, which the timer needs in order to fire, and gives up after 2
    // seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 2000));
    // 58 differs from the default width of 80, so it can only come from the fetched record.
    EXPECT_EQ(got->widthMm, 58);
    setEnterpriseSettingsFetcher([](QObject*, std::function<void(std::optional<QJsonObject>)> done) {
        QTimer::singleShot(0, [done] { done(std::nullopt); });
    });
    // Emptied so that the next wait cannot succeed on the earlier answer.
    got.reset();
    // The last argument asks for a fresh fetch although settings are cached. That fetch yields
    // nothing, and the callback must still be called, with the cached 58 and not the default 80.
    resolveReceiptSettings(&receiver, [&](ReceiptSettings s) { got = s; }, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return got.has_value(); }, 2000));
    EXPECT_EQ(got->widthMm, 58);
    // Fetcher and cache outlive this test. Left in place, they would decide the results of later
    // tests that read the cached settings.
    setEnterpriseSettingsFetcher(nullptr);
    clearCachedReceiptSettings();
}

TEST(PosHardwareSettingsRecord, ReadingAndDrawerRule) {
    EXPECT_EQ(PosHardwareSettings::fromJson(recordJson("{}")), PosHardwareSettings{});
    EXPECT_EQ(PosHardwareSettings::fromJson(QJsonValue()), PosHardwareSettings{});
    struct Pin {
        const char* json;
        int pin;
    };
    // Only pins 2 and 5 come out of these cases. The text "5" is accepted, while 3, the
    // half-numeric "5x" and a missing key all give 2.
    for (const Pin& p : QList<Pin>{{R"({"drawer_pin": 5})", 5}, {R"({"drawer_pin": "5"})", 5}, {R"({"drawer_pin": 3})", 2},
                                   {R"({"drawer_pin": "5x"})", 2}, {R"({})", 2}})
        EXPECT_EQ(PosCashDrawerSettings::fromJson(recordJson(p.json)).drawerPin, p.pin) << p.json;
    struct Port {
        const char* json;
        int port;
    };
    // Numbers out of range are limited, so 0 becomes 1 and 70000 becomes 65535. Text that is no
    // number gives the default 9100 instead.
    for (const Port& p : QList<Port>{{R"({"network_port": 0})", 1}, {R"({"network_port": 70000})", 65535},
                                     {R"({"network_port": "abc"})", 9100}, {R"({"network_port": "9101"})", 9101}})
        EXPECT_EQ(PosCashDrawerSettings::fromJson(recordJson(p.json)).networkPort, p.port) << p.json;
    EXPECT_TRUE(PosCashDrawerSettings::fromJson(recordJson(R"({"enabled": 1})")).enabled);
    EXPECT_TRUE(PosCashDrawerSettings::fromJson(recordJson(R"({"enabled": "1"})")).enabled); // tolerant flag
    EXPECT_FALSE(PosCashDrawerSettings::fromJson(recordJson("{}")).enabled);
    // The defaults differ: adding a scanned article to the cart is on when the key is absent,
    // while the drawer above is off.
    EXPECT_TRUE(PosScannerSettings::fromJson(recordJson("{}")).autoAddToCart);
    EXPECT_FALSE(PosScannerSettings::fromJson(recordJson(R"({"auto_add_to_cart": 0})")).autoAddToCart);
    // Case and outer spaces are ignored in the choice names, and an unknown word falls back to
    // cashSale.
    EXPECT_EQ(PosCashDrawerSettings::fromJson(recordJson(R"({"open_on": " EVERY_SALE "})")).openOn, PosCashDrawerOpenOn::everySale);
    EXPECT_EQ(PosCashDrawerSettings::fromJson(recordJson(R"({"open_on": "sometimes"})")).openOn, PosCashDrawerOpenOn::cashSale);
    EXPECT_EQ(PosScannerSettings::fromJson(recordJson(R"({"input_mode": "HID", "symbology": "qr"})")).inputMode, PosScannerInputMode::hid);

    PosHardwareSettings s;
    s.scanner.symbology = PosScannerSymbology::barcode;
    s.cashDrawer.enabled = true;
    s.cashDrawer.drawerPin = 5;
    s.cashDrawer.networkHost = "  10.0.0.5 ";
    const auto back = PosHardwareSettings::fromJson(s.toJson());
    // The spaces around the host are gone after one write and read. The drawer record as a whole
    // is therefore not equal to the original, which is why its fields are compared singly while
    // the scanner is compared whole.
    EXPECT_EQ(back.cashDrawer.networkHost, "10.0.0.5");
    EXPECT_EQ(back.scanner, s.scanner);
    EXPECT_EQ(back.cashDrawer.drawerPin, 5);

    PosCashDrawerSettings d;
    d.enabled = true;
    // openOn is still at its default here, which opens the drawer when cash may be involved: cash,
    // split and mixed payments, in any case and with outer spaces, but not card.
    EXPECT_TRUE(d.shouldOpenForPayment("CASH"));
    EXPECT_TRUE(d.shouldOpenForPayment(" split "));
    EXPECT_TRUE(d.shouldOpenForPayment("mixed"));
    EXPECT_FALSE(d.shouldOpenForPayment("card"));
    d.openOn = PosCashDrawerOpenOn::everySale;
    EXPECT_TRUE(d.shouldOpenForPayment("card"));
    d.openOn = PosCashDrawerOpenOn::never;
    EXPECT_FALSE(d.shouldOpenForPayment("cash"));
    // The enabled switch is stronger than the rule: even everySale does not open a drawer that is
    // switched off.
    d.enabled = false;
    d.openOn = PosCashDrawerOpenOn::everySale;
    EXPECT_FALSE(d.shouldOpenForPayment("cash"));
}

TEST(ReceiptFormats, MarkersPagesAndHeights) {
    const QString a4Meta = R"(<meta name="corvanta-receipt-format" content="a4"><div>x</div>)";
    ReceiptSettings thermal;
    ReceiptSettings a4;
    a4.format = ReceiptOutputFormat::a4;
    // A marker in the HTML outranks the settings, here an A4 marker against thermal settings.
    EXPECT_TRUE(receiptPreviewIsA4Format(a4Meta, thermal)) << "the meta name contains receipt: the HTML decides";
    // The page class alone is not enough for A4; it takes the doc-badge as well, as the next check
    // shows. Here the A4 settings do not help either.
    EXPECT_FALSE(receiptPreviewIsA4Format(QString(R"(<div class="page">x</div>)"), a4)) << "page without doc-badge";
    EXPECT_TRUE(receiptHtmlIsA4(R"(<div class="page"><span class="doc-badge">F</span></div>)"));
    EXPECT_TRUE(receiptPreviewIsA4Format(QString("<p>plain</p>"), a4)) << "no marker: the settings decide";
    // Without arguments the cached settings are used, so this expects the cache to be empty at
    // this point.
    EXPECT_FALSE(receiptPreviewIsA4Format());
    EXPECT_TRUE(receiptUsesEscPos(QString("<div class=\"receipt\"></div>"), a4));

    auto rows = [](int n) {
        QString s;
        for (int i = 0; i < n; ++i) s += "<tr>";
        return s;
    };
    // The estimate is 130 mm plus 7 mm for each row beyond two, and at least 180. Three rows would
    // give 137, so they are raised to 180.
    EXPECT_DOUBLE_EQ(estimateReceiptHeightMm(rows(1)), 180);
    EXPECT_DOUBLE_EQ(estimateReceiptHeightMm(rows(3)), 180);
    // Ten rows give 130 + 7 * 8 = 186, and the QR block adds 52, which makes 238.
    EXPECT_DOUBLE_EQ(estimateReceiptHeightMm(rows(10) + "qr-block"), 238);
    // Sixty rows with a QR image would come to 130 + 7 * 58 + 52 = 588, so the upper limit of 420
    // applies.
    EXPECT_DOUBLE_EQ(estimateReceiptHeightMm(rows(60) + "qr-img"), 420);
    // A row with attributes counts too: 20 plain rows and this one make 21, so 19 are charged.
    EXPECT_DOUBLE_EQ(estimateReceiptHeightMm(rows(20) + "<tr class=\"x\">"), 130 + 7 * 19);

    const ReceiptPageFormat a4Page = a4PageFormat();
    // A4 is 210 by 297 mm, and a millimetre is 72 / 25.4 points: 210 * 72 / 25.4 = 595.2756. The
    // left margin of 56.69 points is 20 mm.
    EXPECT_NEAR(a4Page.sizePt.width(), 595.275590551181, 1e-9);
    EXPECT_NEAR(a4Page.sizePt.height(), 841.8897637795275, 1e-9);
    EXPECT_NEAR(a4Page.marginsPt.left(), 56.69291338582677, 1e-9);
    ReceiptSettings w57;
    w57.widthMm = 57;
    // The page format applies the same width limits to a record filled in by hand, without
    // fromJson: 57 becomes 58 here, and 100 becomes 80 below.
    EXPECT_NEAR(receiptPageFormatFor(rows(3), w57).sizePt.width(), 58 * kPointsPerMm, 1e-9);
    EXPECT_NEAR(thermalReceiptPrintFormat(100, 200).sizePt.width(), 80 * kPointsPerMm, 1e-9);
    EXPECT_NEAR(thermalReceiptPrintFormat(80, 200).marginsPt.top(), 5.669291338582678, 1e-9);
    // The marker also decides the page: A4 HTML gets the A4 format although the settings say
    // thermal.
    EXPECT_EQ(receiptPageFormatFor(a4Meta, thermal), a4Page);
}

namespace {
// What Qt's rich-text engine shows of some receipt HTML.
QString receiptPlainTextAsShown(const QString& html) {
    QTextDocument doc;
    doc.setHtml(receiptHtmlForRichText(html));
    return doc.toPlainText();
}
} // namespace

TEST(ReceiptRichText, LabelAndValueOfEachRowStayApart) {
    // The class name must match as a whole word: "rows" is not a row, so its two spans stay inline
    // and run together as "XY". The third case has single quotes, an extra class and a line break
    // between the cells, and must still be recognised.
    const struct {
        const char* html;
        const char* shown;    // the plain text as shown, lines joined by "|"
    } cases[] = {
        {R"(<div class="row"><span>Received</span><span>20,00 €</span></div>)", "Received|20,00 €"},
        {R"(<div class="row grand"><strong>TOTAL</strong><strong>16,50 €</strong></div>)", "TOTAL|16,50 €"},
        {R"(<div class='row'> <span class="k">Change</span>
            <b>3,50 €</b> </div>)", "Change|3,50 €"},
        // A row of another shape is left alone and never joined to the next one.
        {R"(<div class="row"><span>Only</span></div><div class="row"><span>A</span><span>1</span></div>)", "Only|A|1"},
        {R"(<div class="rows"><span>X</span><span>Y</span></div>)", "XY"},
        {R"(<p>Merci</p>)", "Merci"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.html);
        QStringList lines = receiptPlainTextAsShown(QString::fromUtf8(c.html)).split(u'\n', Qt::SkipEmptyParts);
        for (QString& l : lines) l = l.trimmed();
        // Lines that held nothing but spaces are empty after trimming. They are dropped so that
        // they add no extra "|" to the joined text.
        lines.removeAll(QString());
        EXPECT_EQ(lines.join(u'|'), QString::fromUtf8(c.shown));
    }
    // The right-hand value is aligned right.
    QTextDocument doc;
    doc.setHtml(receiptHtmlForRichText(R"(<div class="row"><span>Total</span><span>9</span></div>)"));
    // Positions in toPlainText() match positions in the document, so the index of the digit leads
    // to the block holding the value.
    const QTextBlock value = doc.findBlock(doc.toPlainText().indexOf(u'9'));
    EXPECT_TRUE(value.blockFormat().alignment() & Qt::AlignRight);
}

namespace {
// Where the text of the block holding `needle` is drawn, in document coordinates.
QRectF drawnTextRect(QTextDocument& doc, const QString& needle) {
    const qsizetype at = doc.toPlainText().indexOf(needle);
    // Text that is not found gives a null rectangle, which callers can test with isNull().
    if (at < 0) return {};
    const QTextBlock block = doc.findBlock(int(at));
    // Asking for the bounding rectangle makes the document lay the block out. It has to come
    // before lineAt(0), which has no line to give until then.
    const QRectF box = doc.documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineAt(0);
    // naturalTextRect covers just the glyphs, not the whole width of the cell, and is relative to
    // the block. Moving it by the block's corner makes rectangles from different cells comparable.
    return line.naturalTextRect().translated(box.topLeft());
}
} // namespace

TEST(ReceiptRichText, ItemQuantityAndTotalStayApartAt58And80mm) {
    // Two items at 4,60 € must never read "29,20 €".
    const QString html = QString::fromUtf8(
        "<html><head><style>table.items{width:100%;border-collapse:collapse}.qty,.total{text-align:right}</style></head>"
        "<body><div class=\"receipt\"><table class=\"items\"><thead><tr><th>Article</th><th class=\"qty\">Qté</th>"
        "<th class=\"total\">Total</th></tr></thead><tbody><tr><td>Pain</td><td class=\"qty\">2</td>"
        "<td class=\"total\">9,20 €</td></tr></tbody></table></div></body></html>");
    for (const int mm : {58, 80}) {
        SCOPED_TRACE(mm);
        QTextDocument doc;
        doc.setHtml(receiptHtmlForRichText(html));
        // Millimetres to pixels at 96 dpi: 58 mm is about 219 pixels and 80 mm about 302.
        doc.setTextWidth(mm * 96.0 / 25.4);
        // Finds the first "2" in the text. That is the quantity, because neither the headings nor
        // the article name contains one and the price comes later.
        const QRectF qty = drawnTextRect(doc, QStringLiteral("2"));
        const QRectF total = drawnTextRect(doc, QString::fromUtf8("9,20 €"));
        ASSERT_FALSE(qty.isNull());
        ASSERT_FALSE(total.isNull());
        // The right edge of the quantity and the left edge of the total must be at least 5 pixels
        // apart, enough to read them as two numbers.
        EXPECT_GE(total.left() - qty.right(), 5.0) << "qty ends at " << qty.right() << ", total starts at " << total.left();
        EXPECT_GT(total.right(), doc.textWidth() * 0.8); // the table spans the ticket
    }
}

TEST(ReceiptRichText, TwoLineReceiptPreviewsAt58And80mm) {
    const QString html = QString::fromUtf8(
        "<html><head><style>.title{text-align:center;font-weight:700}table.items{width:100%;border-collapse:collapse}"
        ".qty,.total{text-align:right}</style></head><body><div class=\"receipt\"><div class=\"title\">Boutique Centre</div>"
        "<div class=\"row\"><span>Ticket</span><span>VTE-2026-000102</span></div>"
        "<table class=\"items\"><thead><tr><th>Article</th><th class=\"qty\">Qté</th><th class=\"total\">Total</th></tr></thead>"
        "<tbody><tr><td>Eau minérale 1,5 L</td><td class=\"qty\">2</td><td class=\"total\">9,20 €</td></tr>"
        "<tr><td>Café moulu 250 g</td><td class=\"qty\">12</td><td class=\"total\">118,80 €</td></tr></tbody></table>"
        "<div class=\"row grand\"><strong>TOTAL</strong><strong>128,00 €</strong></div></div></body></html>");
    for (const int mm : {58, 80}) {
        QTextBrowser view;
        view.setObjectName("receiptPreviewBrowser");
        view.setFrameShape(QFrame::NoFrame);
        view.setHtml(receiptHtmlForRichText(html));
        // The paper width in whole pixels plus 8 more for the widget: 227 for 58 mm and 310 for 80
        // mm.
        view.resize(int(mm * 96.0 / 25.4) + 8, 260);
        view.show();
        // Lets the shown widget process its pending events before it is captured and measured.
        QCoreApplication::processEvents();
        EXPECT_FALSE(saveScreenshot(&view, QStringLiteral("receipt_two_lines_%1mm").arg(mm)).isEmpty());
        // The search takes the first "12" in the receipt, so the ticket number and the first
        // article line must not contain those two digits in a row.
        const QRectF qty = drawnTextRect(*view.document(), QStringLiteral("12"));
        const QRectF total = drawnTextRect(*view.document(), QString::fromUtf8("118,80 €"));
        EXPECT_GE(total.left() - qty.right(), 5.0) << mm;
    }
}

// On 58 mm paper the ticket number and the date stay on one line beside
// their labels, in the preview's font; a long name still wraps.
TEST(ReceiptRichText, TicketNumberAndDateStayOnOneLineAt58mm) {
    const QString html = QString::fromUtf8(
        "<div class=\"receipt\"><div class=\"row\"><span>Numéro du ticket</span><span>T-2026-000123</span></div>"
        "<div class=\"row\"><span>Date de la vente</span><span>17/12/2026 14:37</span></div>"
        "<div class=\"row\"><span>Client</span><span>Ayşe Gül Işıkçı-Öztürk et Françoise Lefèvre-Çağlar</span></div></div>");
    QTextDocument doc;
    // The font is fixed because the number of lines depends on glyph widths.
    doc.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 13));
    doc.setHtml(receiptHtmlForRichText(html));
    // 58 mm is about 219 pixels; less 16 this leaves some 203 for a label and its value together.
    doc.setTextWidth(58 * 96.0 / 25.4 - 16);
    auto lines = [&](const QString& needle) {
        const qsizetype at = doc.toPlainText().indexOf(needle);
        EXPECT_GE(at, 0) << needle.toStdString();
        // Returning 0 for text that is not found makes the caller's comparison fail too, and
        // avoids looking up a block at a negative position.
        if (at < 0) return 0;
        const QTextBlock block = doc.findBlock(int(at));
        // The rectangle is not used; the call forces the layout, without which lineCount() would
        // have no lines to count.
        doc.documentLayout()->blockBoundingRect(block); // laid out
        return block.layout()->lineCount();
    };
    EXPECT_EQ(lines("T-2026-000123"), 1);
    EXPECT_EQ(lines("17/12/2026 14:37"), 1);
    // The long name cannot fit beside its label, so it must break. This guards against keeping
    // values on one line by forbidding wrapping everywhere.
    EXPECT_GT(lines(QString::fromUtf8("Ayşe")), 1);
}
