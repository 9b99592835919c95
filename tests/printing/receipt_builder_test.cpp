#include "escpos_test_util.h"
#include "services/printing/escpos_receipt_builder.h"
#include "services/printing/escpos_commands.h"

#include <QElapsedTimer>
#include <QSet>
#include <gtest/gtest.h>

using detail::extractReceiptPieces;
using detail::receiptSafeText;
using detail::ReceiptItem;
using detail::ReceiptRow;

namespace {
const QString L = QStringLiteral("1C 2E 1B 74 10");

QByteArray built(const QString& html, int paper) {
    const auto bytes = EscPosReceiptBuilder::build(html, paper);
    return bytes.value_or(QByteArray());
}

const char* kCentre = R"(<!DOCTYPE html><html><body><div class="receipt">
<div class="center title">Caf&eacute; &amp; Co</div>
<div class="center muted">Rue 1</div>
<div class="row"><span>Ticket</span><span class="brand">T-1</span></div>
<table class="items"><thead><tr><th>Article</th><th class="qty">Qt&#233;</th><th class="total">Total</th></tr></thead>
<tbody><tr><td>Pain</td><td class="qty">2</td><td class="total">3,00</td></tr></tbody></table>
<div class="total-box"><div class="row"><strong>TOTAL</strong><strong>3,00</strong></div></div>
<div class="signature">Merci</div></div></body></html>)";
} // namespace

TEST(EscPosReceipt, CentreLayoutByteExactOn58mm) {
    QString html = QString::fromUtf8(kCentre);
    html.replace("Caf&eacute;", QString::fromUtf8("Café")).replace("Qt&#233;", QString::fromUtf8("Qté"));
    const QString rule = QStringLiteral("1B 24 00 00 %1 '%2' 0A").arg(L, QString(32, '-'));
    const QStringList parts{
        "1B 40 1B 74 10",
        "1B 24 00 00 " + L + " 0A", // blank line
        // Title: bold, centred, double height, then a blank line in the default style.
        "1B 24 00 00 1B 61 31 1B 45 01 1D 21 01 " + L + " 'Caf' E9 ' & Co' 0A",
        "1B 24 00 00 1B 61 30 1B 45 00 1D 21 00 " + L + " 0A",
        "1B 24 00 00 1B 61 31 " + L + " 'Rue 1' 0A",
        "1B 24 00 00 1B 61 30 " + L + " 0A", rule,
        // Meta row: value right-justified and bold, ending at dot 378.
        "1B 24 00 00 " + L + " 'Ticket' 1B 24 56 01 1B 61 32 1B 45 01 " + L + " 'T-1' 0A",
        "1B 24 00 00 1B 61 30 1B 45 00 " + L + " 0A", rule,
        // Item header (bold, upper-cased) and the item on the 7 + 2 + 3 grid.
        "1B 24 00 00 1B 45 01 " + L + " 'ARTICLE' 1B 24 EB 00 1B 61 31 " + L + " 'QT' C9 1B 24 3E 01 1B 61 32 " + L + " 'TOTAL' 0A",
        "1B 24 00 00 1B 61 30 1B 45 00 " + L + " 'Pain' 1B 24 F7 00 1B 61 31 " + L + " '2' 1B 24 4A 01 1B 61 32 " + L + " '3,00' 0A",
        "1B 24 00 00 1B 61 30 " + L + " 0A", rule,
        // The single-row total box is found by the whole-document scan; a grand total is bold.
        "1B 24 00 00 1B 45 01 " + L + " 'TOTAL' 1B 24 4A 01 1B 61 32 " + L + " '3,00' 0A",
        "1B 24 00 00 1B 61 30 1B 45 00 " + L + " 0A", rule,
        "1B 24 00 00 1B 61 31 " + L + " 'Merci' 0A",
        "1B 64 02 0A 0A 0A 0A 0A 1D 56 30",
    };
    EXPECT_BYTES(built(html, 58), hexBytes(parts.join(' ')));
}

TEST(EscPosReceipt, BoldLayoutByteExactOn58mm) {
    const QString html = R"(<div data-cv-layout="a4_band"><div class="title">Shop</div><span class="badge">B-7</span>
      <div class="row"><span>Caisse</span><span>2</span></div>
      <table><tr><td>Tea</td><td class="qty">1</td><td class="total">2</td></tr></table>
      <div class="totals"><div class="row"><span>TOTAL</span><span>2</span></div></div>
      <div class="foot">Bye</div></div>)";
    const QString rule = QStringLiteral("1B 24 00 00 %1 '%2' 0A").arg(L, QString(32, '='));
    const QStringList parts{
        "1B 40 1B 74 10 1B 24 00 00 " + L + " 0A",
        // Reversed lines drop the double height.
        "1B 24 00 00 1B 61 31 1B 45 01 1D 42 01 " + L + " 'Shop' 0A",
        "1B 24 00 00 " + L + " 'TICKET CAISSE' 0A 1B 64 01",
        "1B 24 00 00 1D 42 00 " + L + " '*** B-7 ***' 0A",
        "1B 24 00 00 1B 61 30 1B 45 00 " + L + " 0A", rule,
        // The total row of the totals block is not an information row.
        "1B 24 00 00 " + L + " 'Caisse' 1B 24 6E 01 1B 61 32 1B 45 01 " + L + " '2' 0A",
        "1B 24 00 00 1B 61 30 1B 45 00 " + L + " 0A", rule,
        // Without a table head the default headers print.
        "1B 24 00 00 1B 45 01 " + L + " 'ARTICLE' 1B 24 EB 00 1B 61 31 " + L + " 'QTE' 1B 24 3E 01 1B 61 32 " + L + " 'TOTAL' 0A",
        "1B 24 00 00 1B 61 30 1B 45 00 " + L + " 'Tea' 1B 24 F7 00 1B 61 31 " + L + " '1' 1B 24 6E 01 1B 61 32 " + L + " '2' 0A",
        "1B 64 01",
        "1B 24 00 00 1B 61 31 1B 45 01 1D 42 01 " + L + " 'TOTAL 2' 0A 1B 64 01",
        "1B 24 00 00 1B 45 00 1D 42 00 " + L + " 'Bye' 0A",
        "1B 64 02 0A 0A 0A 0A 0A 1D 56 30",
    };
    EXPECT_BYTES(built(html, 58), hexBytes(parts.join(' ')));
}

TEST(EscPosReceipt, LayoutDetection) {
    const QList<QPair<QString, QString>> cases{
        {"", "ticket_center"},
        {R"(<div data-cv-layout="a4_header">)", "ticket_bold"},
        {R"(<div data-cv-layout=" a4_band ">)", "ticket_bold"},
        {R"(<div data-cv-layout='a4_split'>)", "ticket_dense"},
        {R"(<div data-cv-layout="a4_minimal">)", "ticket_dense"},
        {R"(<div data-cv-layout="a4_stripe">)", "ticket_mono"},
        {R"(<div data-cv-layout="ticket_card">)", "ticket_card"},
        {R"(<div data-cv-layout="ticket_wide">)", "ticket_wide"},
        {R"(<div data-cv-layout="classic">)", "ticket_center"},
        {R"(<p data-cv-layout="a4_stripe"></p><div data-cv-layout="a4_band">)", "ticket_mono"},
    };
    for (const auto& [html, layout] : cases) EXPECT_EQ(EscPosReceiptBuilder::detectLayout(html), layout) << html.toStdString();
    // An unknown ticket_ name prints the centre layout.
    EXPECT_EQ(built(R"(<div data-cv-layout="ticket_wide"><div class="title">A</div></div>)", 80),
              built(R"(<div class="title">A</div>)", 80));
}

TEST(EscPosReceipt, TextCleaning) {
    const QList<QPair<QString, QString>> cases{
        {"&amp;lt;b&amp;gt;Bold&amp;lt;/b&amp;gt;", "Bold"}, // doubly encoded tag removed
        {QString::fromUtf8("A \u2014 B \u2013 C \u2212 D"), "A - B - C - D"},
        {QString::fromUtf8("\u00ABQuote\u00BB \u201Cx\u201D \u2018y\u2019 \u2022 wait\u2026"), "\"Quote\" \"x\" 'y' - wait..."},
        {QString::fromUtf8("  tab\there\nnew\r  line\u00A0 "), "tab here new line"},
        {QString::fromUtf8("Caf\u00E9 \U0001F600 \u4E2D"), QString::fromUtf8("Caf\u00E9")},
        {QString::fromUtf8("ESC\x1B@ cut\x1DV0"), "ESC@ cutV0"}, // control characters never reach the printer
        {QString::fromUtf8("Prix 5\u20AC"), QString::fromUtf8("Prix 5\u20AC")}, // euro kept on Windows-1252
        {"a <> b < c", "a <> b < c"},
        {"&quot;q&quot; &#39;s&#39; x&nbsp;y", "\"q\" 's' x y"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(receiptSafeText(in), out) << in.toStdString();
    // Turkish letters survive on the Turkish page; on Windows-1252 each
    // prints as its nearest letter, never as nothing.
    const QString tr = QString::fromUtf8("Şeker ığdır İş");
    EXPECT_EQ(receiptSafeText(tr, EscPosCodePage::cp857()), tr);
    EXPECT_EQ(receiptSafeText(tr), QString::fromUtf8("Seker igdir Is"));
    EXPECT_EQ(receiptSafeText(QString::fromUtf8("Œuf 5 €"), EscPosCodePage::cp857()).left(3), QString::fromUtf8("OEu"));
}

TEST(EscPosReceipt, TurkishReceiptOnTheTurkishCodePage) {
    const QString html = QString::fromUtf8(R"(<div class="title">Güneş Şarküteri</div>)");
    const auto bytes = EscPosReceiptBuilder::build(html, 80, {}, EscPosCodePage::cp857());
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith(hexBytes("1B 40 1B 74 0D")));
    EXPECT_TRUE(bytes->contains(hexBytes("1C 2E 1B 74 0D 'G' 81 'ne' 9F ' ' 9E 'ark' 81 'teri' 0A")));
}

TEST(EscPosReceipt, PiecesOfAFullReceipt) {
    const QString html = R"(<div class="receipt">
      <div class="brand-name">Shop</div>
      <div class="meta">Caisse 2 - 10:00</div>
      <div class="row"><span>Vendeur</span><span>Ana</span></div>
      <div class="row"><span>Sous-total</span><span>10</span></div>
      <div class="row"><span>TVA</span><span>2</span></div>
      <div class="row x"><span>Client</span><span>Bob</span></div>
      <div class="row"><span>A</span><span>1</span></div><div class="row"><span>B</span><span>2</span></div>
      <div class="row"><span>C</span><span>3</span></div><div class="row"><span>D</span><span>4</span></div>
      <div class="row"><span>E</span><span>5</span></div>
      <table><thead><tr><th>Produit</th><th class="num">Qt</th><th class="num">PU</th><th>Montant</th></tr></thead>
      <tr><td class="item-name">Lait</td><td class="num">2</td><td class="num">1,00</td><td class="num">2,00</td></tr>
      <tr><td class="item-name">Pain</td><td class="num">1</td><td class="num">0,50</td><td class="num">0,50</td></tr></table>
      <div class="totals-card"><div class="row"><span>Sous-total</span><span>10</span></div>
        <div class="row grand"><strong>Total</strong><strong>12</strong></div></div>
      <div class="foot">Merci</div><div class="foot">Merci</div><div class="thanks">A bientot</div>
      <div class="foot">)" + QString(121, 'x') + R"(</div><div class="thanks">Line 3</div><div class="thanks">Line 4</div>
      <div class="signature">Sig</div><div class="qr-caption">Scan</div><div class="qr-number">V-77</div>
      <span class="pill">P-1</span> FAC-2024-0042
    </div>)";
    const auto p = extractReceiptPieces(html);
    EXPECT_EQ(p.title, "Shop");
    EXPECT_EQ(p.compactMeta, "Caisse 2 - 10:00");
    // Sub-total and tax rows are not information rows; only six are kept.
    QList<ReceiptRow> meta{{"Vendeur", "Ana"}, {"Client", "Bob"}, {"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}};
    EXPECT_EQ(p.metaRows, meta);
    EXPECT_EQ(p.tableHeaders, QStringList({"PRODUIT", "QT", "PU"}));
    EXPECT_EQ(p.items, (QList<ReceiptItem>{{"Lait", "2", "2,00"}, {"Pain", "1", "0,50"}}));
    EXPECT_EQ(p.totalRows, (QList<ReceiptRow>{{"Sous-total", "10"}, {"Total", "12"}}));
    EXPECT_EQ(p.grandTotal, "12");
    EXPECT_EQ(p.badge, "P-1");
    EXPECT_EQ(p.invoiceNumber, "P-1");
    // Repeated and over-long footers are dropped; at most three.
    EXPECT_EQ(p.footerLines, QStringList({"Merci", "A bientot", "Line 3"}));
    EXPECT_EQ(p.signature, "Sig");
    EXPECT_EQ(p.qrNumber, "V-77");
    EXPECT_EQ(p.qrCaption, "Scan");
}

TEST(EscPosReceipt, TotalsFallbacks) {
    // A label/amount pair when no row names a total.
    EXPECT_EQ(extractReceiptPieces(R"(<div class="label">Net</div><b class="amt"></b><b class="amt">9,90</b>)").totalRows,
              (QList<ReceiptRow>{{"TOTAL", "9,90"}}));
    // A total line of two spans.
    EXPECT_EQ(extractReceiptPieces(R"(<p class="big total-line"> <span>Due</span> <span class="v">5</span></p>)").totalRows,
              (QList<ReceiptRow>{{"Due", "5"}}));
    EXPECT_TRUE(extractReceiptPieces("<p>nothing</p>").totalRows.isEmpty());
    // The invoice number from the text when there is no badge.
    EXPECT_EQ(extractReceiptPieces("<p>Facture fac-2024-0042.</p>").invoiceNumber, "fac-2024-0042");
}

TEST(EscPosReceipt, QrFooterAndItsAbsence) {
    const QString withQr = R"(<div class="title">S</div><div class="signature">Sig</div><div class="qr-caption">Scan</div><div class="qr-number">V-1</div>)";
    const QByteArray bytes = built(withQr, 80);
    const QString tail = "1B 24 00 00 1B 61 31 " + L + " 'Sig' 0A" +                      // signature
                         " 1B 24 00 00 1B 61 30 " + L + " 0A 1B 24 00 00 " + L + " '" + QString(48, '-') + "' 0A" + // rule
                         " 1B 24 00 00 1B 61 31 1B 45 01 " + L + " 'Scan' 0A" +            // caption
                         " 1B 45 00 " + L + " 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 1D 28 6B 06 00 31 50 30 'V-1' 1D 28 6B 03 00 31 51 30" +
                         " 1B 24 00 00 " + L + " 'V-1' 0A 1B 64 02 0A 0A 0A 0A 0A 1D 56 30";
    EXPECT_TRUE(bytes.endsWith(hexBytes(tail))) << hexDump(bytes.right(200));
    const QByteArray without = built(R"(<div class="title">S</div><div class="signature">Sig</div>)", 80);
    EXPECT_FALSE(without.contains(hexBytes("1D 28 6B")));
    EXPECT_TRUE(without.endsWith(hexBytes("'Sig' 0A 1B 64 02 0A 0A 0A 0A 0A 1D 56 30")));
}

TEST(EscPosReceipt, FiveLayoutsFromTheirFixtures) {
    const QString body = R"(<div class="title">Shop</div><div class="row"><span>Ticket</span><span>T-9</span></div>
      <table><thead><tr><th>Art</th><th>Q</th><th>T</th></tr></thead><tr><td>Item</td><td class="qty">1</td><td class="total">5</td></tr></table>
      <div class="total-box"><div class="row"><span>Sous-total</span><span>4</span></div><div class="row"><span>TOTAL</span><span>5</span></div></div>
      <p>FAC-2024-0042</p>)";
    auto layout = [&](const char* name) {
        return built(QStringLiteral("<div data-cv-layout=\"%1\">").arg(name) + body + "</div>", 58);
    };
    // Bold: reversed title and "TICKET CAISSE", the number between stars, "=" rules, reversed grand total.
    const QByteArray bold = layout("a4_header");
    EXPECT_TRUE(bold.contains(hexBytes("1B 24 00 00 1B 61 31 1B 45 01 1D 42 01 " + L + " 'Shop' 0A 1B 24 00 00 " + L + " 'TICKET CAISSE' 0A 1B 64 01")));
    EXPECT_TRUE(bold.contains(hexBytes("1D 42 00 " + L + " '*** FAC-2024-0042 ***' 0A")));
    EXPECT_TRUE(bold.contains(hexBytes("'" + QString(32, '=') + "'")));
    EXPECT_TRUE(bold.contains(hexBytes("1B 64 01 1B 24 00 00 1B 61 31 1B 45 01 1D 42 01 " + L + " 'Sous-total 4' 0A 1B 24 00 00 " + L + " 'TOTAL 5' 0A")));
    // Card: framed, number in brackets, reversed.
    const QByteArray card = layout("ticket_card");
    EXPECT_TRUE(card.contains(hexBytes("'+------------------------------+'")));
    EXPECT_TRUE(card.contains(hexBytes(L + " '[ FAC-2024-0042 ]' 0A")));
    // Mono: upper-cased title, dashes, "TOTAL  " + grand total reversed.
    const QByteArray mono = layout("a4_stripe");
    EXPECT_TRUE(mono.contains(hexBytes(L + " 'SHOP' 0A")));
    EXPECT_TRUE(mono.contains(hexBytes(L + " '*** FAC-2024-0042 ***' 0A")));
    EXPECT_TRUE(mono.contains(hexBytes(L + " 'TOTAL 5' 0A")));
    // Dense: title left-justified and normal height; a sub-total counts as a total and prints reversed (the line's spaces are collapsed).
    const QByteArray dense = layout("a4_split");
    EXPECT_TRUE(dense.contains(hexBytes("1B 24 00 00 1B 45 01 " + L + " 'Shop' 0A")));
    EXPECT_TRUE(dense.contains(hexBytes("1D 42 01 " + L + " 'Sous-total 4' 0A")));
    EXPECT_FALSE(dense.contains(hexBytes("1D 21 01")));
    // Centre: title double height.
    EXPECT_TRUE(layout("ticket_center").contains(hexBytes("1D 21 01 " + L + " 'Shop' 0A")));
    for (const char* name : {"a4_header", "ticket_card", "a4_stripe", "a4_split", "ticket_center"}) {
        const QByteArray b = layout(name);
        EXPECT_TRUE(b.startsWith(hexBytes("1B 40 1B 74 10"))) << name;
        EXPECT_TRUE(b.endsWith(hexBytes("1B 64 02 0A 0A 0A 0A 0A 1D 56 30"))) << name;
        EXPECT_TRUE(b.contains(hexBytes(L + " 'Item'"))) << name;
    }
}

TEST(EscPosReceipt, LongItemNameContinuesOn58mm) {
    const QString html = R"(<table><tr><td>ABCDEFGHIJKLMNOPQRSTUVWXYZ1234</td><td class="qty">1</td><td class="total">5</td></tr></table>)";
    const QByteArray b = built(html, 58);
    // The whole name: 18 letters on the row, the rest on the continuation row.
    EXPECT_TRUE(b.contains(hexBytes(L + " 'ABCDEFGHIJKLMNOPQR' 1B 24")));
    EXPECT_TRUE(b.contains(hexBytes(L + " 'STUVWXYZ1234' 1B 24")));
    // 80 mm holds 27 letters of it on the row: more than the 22 it was cut to.
    const QByteArray wide = built(html, 80);
    EXPECT_TRUE(wide.contains(hexBytes(L + " 'ABCDEFGHIJKLMNOPQRSTUVWXYZ1' 1B 24")));
    EXPECT_TRUE(wide.contains(hexBytes(L + " '234' 1B 24")));
}

TEST(EscPosReceipt, HostileAndLargeInputCompletes) {
    // 2 MB of nesting, unclosed quotes and stray brackets: a single linear pass.
    QString nested;
    nested.reserve(2'200'000);
    for (int i = 0; i < 100'000; ++i) nested += QStringLiteral("<div class=\"row\"><span>");
    nested += QStringLiteral("<div class=\"total-box\">");
    for (int i = 0; i < 50'000; ++i) nested += QStringLiteral("<div class=\"title\">x<");
    nested += QStringLiteral("<img class=\"logo\" src=\"");
    nested += QString(100'000, u'<');
    const auto bytes = EscPosReceiptBuilder::build(nested, 80);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(bytes->startsWith(hexBytes("1B 40")));

    QString tags;
    for (int i = 0; i < 200'000; ++i) tags += QStringLiteral("<a class='");
    EXPECT_TRUE(EscPosReceiptBuilder::build(tags, 58).has_value());
    EXPECT_EQ(receiptSafeText(QString(1'000'000, u'<') + "x"), QString(1'000'000, u'<') + "x");
}

TEST(EscPosReceipt, ItemQuantityAndTotalNeverTouchOn58And80mm) {
    // Three items at 4,60: "3" then "13,80", never "313,80".
    const QString html = R"(<table class="items"><tr><td>Pain</td><td class="qty">3</td><td class="total">13,80</td></tr></table>)";
    for (const int paper : {58, 80}) {
        SCOPED_TRACE(paper);
        const QByteArray b = built(html, paper);
        const qsizetype name = b.indexOf("Pain");
        ASSERT_GE(name, 0);
        // Each cell is placed by ESC $ nL nH (a dot position) before its text.
        auto placedBefore = [&](const QByteArray& text) {
            const qsizetype at = b.indexOf(text, name);
            const qsizetype esc = b.lastIndexOf("\x1B\x24", at);
            return quint8(b.at(esc + 2)) + 256 * quint8(b.at(esc + 3));
        };
        const int qtyStart = placedBefore("3"), totalStart = placedBefore("13,80");
        const int qtyEnd = qtyStart + EscPosCommandBuilder::kCharWidth;
        EXPECT_GE(totalStart - qtyEnd, EscPosCommandBuilder::kCharWidth) << "qty ends at dot " << qtyEnd << ", total starts at " << totalStart;
    }
}

// On 58 mm a value never breaks: a date, a 16-letter name or an amount with
// its sign takes the label's room, or a row of its own; a caption too long
// for a line breaks between words; rows that fit print as they always did.
TEST(EscPosReceipt, ValuesStayWholeOn58mm) {
    const QString html = QString::fromUtf8(R"(<div class="receipt">
      <div class="row"><span>Ticket</span><span>T-1</span></div>
      <div class="row"><span>Date</span><span>16/12/2026 20:34</span></div>
      <div class="row"><span>Client</span><span>Sophie Marchetti-Roux</span></div>
      <div class="row"><span>Mode de paiement choisi</span><span>Carte bancaire 12</span></div>
      <table class="items"><tr><td>Pain</td><td class="qty">2</td><td class="total">3,00</td></tr>
      <tr><td>Cafetière</td><td class="qty">1</td><td class="total">129,00 €</td></tr></table>
      <div class="qr-caption">Scannez pour retrouver votre ticket</div><div class="qr-number">T-1</div></div>)");
    const QByteArray b = built(html, 58);
    // Fits: as before, the value at the right half's edge.
    EXPECT_TRUE(b.contains(hexBytes("1B 24 00 00 " + L + " 'Ticket' 1B 24 56 01 1B 61 32 1B 45 01 " + L + " 'T-1' 0A")));
    EXPECT_TRUE(b.contains(hexBytes("1B 24 00 00 1B 61 30 1B 45 00 " + L + " 'Pain' 1B 24 F7 00 1B 61 31 " + L + " '2' 1B 24 4A 01 1B 61 32 " + L + " '3,00' 0A")));
    // Whole, on the label's row.
    for (const char* value : {"16/12/2026 20:34", "Sophie Marchetti-Roux"}) {
        SCOPED_TRACE(value);
        const qsizetype at = b.indexOf(value);
        ASSERT_GE(at, 0);
        EXPECT_EQ(b.at(at + qsizetype(qstrlen(value))), '\n') << "the value ends its row";
    }
    // A label and a value too long for one row: the label whole, the value on a row of its own.
    EXPECT_TRUE(b.contains(hexBytes("'Mode de paiement choisi' 0A")));
    EXPECT_TRUE(b.contains(hexBytes("'Carte bancaire 12' 0A")));
    // The amount keeps its euro sign (Windows-1252 80).
    EXPECT_TRUE(b.contains(hexBytes("'129,00 ' 80 0A")));
    EXPECT_FALSE(b.contains(hexBytes("'129,00 ' 0A")));
    // The caption in two lines broken between words.
    EXPECT_TRUE(b.contains(hexBytes("'Scannez pour retrouver votre' 0A")));
    EXPECT_TRUE(b.contains(hexBytes("'ticket' 0A")));
}

// The builder the printer service keeps gives every receipt the bytes a new
// builder gives it, whatever it built before (longer or shorter, another
// layout, paper, code page or logo), and a stream still held (being sent)
// stays as it was while the next receipts are built.
TEST(EscPosReceipt, KeptBuilderGivesEachReceiptItsOwnBytes) {
    QString longReceipt = QStringLiteral("<div class=\"receipt\"><div class=\"title\">Primeur du March\u00E9</div>"
                                         "<div class=\"row\"><span>Ticket</span><span>T-9</span></div><table class=\"items\">");
    for (int i = 0; i < 40; ++i)
        longReceipt += QStringLiteral("<tr><td>Article num\u00E9ro %1 au nom long</td><td class=\"qty\">%2</td>"
                                      "<td class=\"total\">%3,50\u00A0\u20AC</td></tr>")
                           .arg(i)
                           .arg(i % 4 + 1)
                           .arg(i * 3);
    longReceipt += QStringLiteral("</table><div class=\"total-box\"><div class=\"row\"><span>TVA</span><span>1</span></div>"
                                  "<div class=\"row grand\"><strong>TOTAL</strong><strong>99,00\u00A0\u20AC</strong></div></div>"
                                  "<div class=\"foot\">Merci de votre visite et \u00E0 bient\u00F4t</div>"
                                  "<div class=\"qr-caption\">Scannez</div><div class=\"qr-number\">T-9</div></div>");
    const QString turkish = QString::fromUtf8(
        "<div data-cv-layout=\"a4_band\"><div class=\"title\">Şeker Dükkânı</div><span class=\"badge\">S-1</span>"
        "<div class=\"row\"><span>Müşteri</span><span>İlkay Ağaoğlu</span></div>"
        "<div class=\"totals\"><div class=\"row\"><span>TOPLAM</span><span>12,50 ₺</span></div></div></div>");
    struct Receipt {
        const char* name;
        QString html;
        int paper;
        const EscPosCodePage& page;
        QByteArray logo;
    };
    const Receipt receipts[] = {
        {"long 58", longReceipt, 58, EscPosCodePage::cp1252(), {}},
        {"short centre", QString::fromUtf8(kCentre), 80, EscPosCodePage::cp1252(), {}},
        {"Turkish bold with logo", turkish, 80, EscPosCodePage::cp857(), hexBytes("1B 2A 21 01 00 FF FF FF 0A")},
        {"long 80 on PC857", longReceipt, 80, EscPosCodePage::cp857(), {}},
    };
    EscPosReceiptBuilder kept;
    std::optional<QByteArray> held;
    QByteArray heldAlone;
    // Every receipt after every other one, and after itself.
    for (const Receipt& before : receipts) {
        for (const Receipt& r : receipts) {
            SCOPED_TRACE(std::string(r.name) + " after " + before.name);
            ASSERT_TRUE(kept.encode(before.html, before.paper, before.logo, before.page).has_value());
            const auto alone = EscPosReceiptBuilder::build(r.html, r.paper, r.logo, r.page);
            const auto again = kept.encode(r.html, r.paper, r.logo, r.page);
            ASSERT_TRUE(alone && again);
            EXPECT_BYTES(*again, *alone);
            if (held) EXPECT_BYTES(*held, heldAlone) << "a stream being sent is never written over";
            held = again;
            heldAlone = *alone;
        }
    }
}

// The code page of a receipt is read from its text alone, as the text with
// its markup removed gives it, without copying the document.
TEST(EscPosReceipt, CodePageOfTheHtmlReadsItsTextOnly) {
    const QStringList cases{
        QString::fromUtf8("<div class=\"title\">Şeker Dükkânı</div>"),
        QString::fromUtf8("<div class=\"title\">Primeur du Marché</div><p>12,50 €</p>"),
        QString::fromUtf8("<div title=\"Şişli ğğğ\">Marché</div>"),  // letters inside a tag do not count
        QString::fromUtf8("a <> ş ğ <b>é</b>"),                      // "<>" is text
        QString::fromUtf8("é < ş ğ ı"),                              // a "<" without ">" keeps the rest
        QString::fromUtf8("<!-- ş --> é"),
        QString::fromUtf8("ş é ğ € ı œ"),                            // a tie stays on Windows-1252
        QString(),
    };
    for (const QString& html : cases) {
        SCOPED_TRACE(html.toStdString());
        EXPECT_EQ(EscPosCodePage::forHtml(html).name(), EscPosCodePage::forText(detail::removeMarkup(html)).name());
    }
    EXPECT_EQ(&EscPosCodePage::forHtml(cases[0]), &EscPosCodePage::receipt(EscPosCodePage::cp857()));
    EXPECT_EQ(&EscPosCodePage::forHtml(cases[2]), &EscPosCodePage::receipt(EscPosCodePage::cp1252()));
}

// A class means what its own text says wherever it comes: classes that look
// alike (same length, same first and last letters), letter case, and a
// class coming back after many others in between.
TEST(EscPosReceipt, EachClassKeepsItsOwnMeaning) {
    QString html = QStringLiteral("<div class=\"rxw\"><span>A</span><span>1</span></div>"
                                  "<div class=\"row\"><span>B</span><span>2</span></div>"
                                  "<div class=\"rxw\"><span>C</span><span>3</span></div>");
    for (int i = 0; i < 40; ++i) html += QStringLiteral("<i class=\"c%1\">x</i>").arg(i);
    html += QStringLiteral("<div class=\"ROW\"><span>D</span><span>4</span></div>"
                           "<table><tr><td>Pain</td><td class=\"qsy\">1</td><td class=\"total\">2</td></tr>"
                           "<tr><td>Lait</td><td class=\"qty\">3</td><td class=\"tidal\">4</td></tr>"
                           "<tr><td>Miel</td><td class=\"QTY\">5</td><td class=\"total\">6</td></tr></table>");
    const auto p = extractReceiptPieces(html);
    EXPECT_EQ(p.metaRows, (QList<ReceiptRow>{{"B", "2"}, {"D", "4"}}));
    EXPECT_EQ(p.items, (QList<ReceiptItem>{{"Miel", "5", "6"}}));
}

namespace {
// One sale as the server writes its receipt in each interface language: the
// same customer, cashier, products and amounts, the labels translated.
struct SaleLabels {
    const char* language;
    const char *customer, *cashier, *item, *qty, *total, *subtotal, *tax, *grand;
};
const SaleLabels kSaleLabels[] = {
    {"fr", "Client", "Caissier", "ARTICLE", "QTE", "TOTAL", "Sous-total HT", "TVA", "TOTAL"},
    {"en", "Customer", "Cashier", "ITEM", "QTY", "TOTAL", "Subtotal (excl. VAT)", "VAT", "TOTAL"},
    {"tr", "Müşteri", "Kasiyer", "ÜRÜN", "ADET", "TUTAR", "Ara toplam (KDV hariç)", "KDV", "TOPLAM"},
};
const char* const kSaleNames[] = {"Épicerie Şahin & Noël", "Ayşe Gül Işıkçı-Öztürk", "Françoise Lefèvre-Çağlar",
                                  "Türk kahvesi", "Pot en verre avec son couvercle", "Biscuits sablés 150 g",
                                  "Bûche de Noël à l'œuf"};
const char* const kSaleAmounts[] = {"7,00 €", "12,40 €", "3,20 €", "1 234,56 €", "1 047,63 €", "209,53 €", "1 257,16 €"};

QString saleReceipt(const SaleLabels& l, const QString& layout = {}) {
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    const auto nb = [&](const char* s) { return u(s).replace(u' ', QChar(0xA0)); }; // amounts as the server sends them
    QString html = QStringLiteral("<div class=\"receipt\"%1>").arg(layout.isEmpty() ? QString() : " data-cv-layout=\"" + layout + "\"");
    html += "<div class=\"center title\">" + u(kSaleNames[0]) + "</div>";
    html += "<div class=\"row\"><span>Ticket</span><span>T-2026-000123</span></div>";
    html += QStringLiteral("<div class=\"row\"><span>%1</span><span>%2</span></div>").arg(u(l.customer), u(kSaleNames[1]));
    html += QStringLiteral("<div class=\"row\"><span>%1</span><span>%2</span></div>").arg(u(l.cashier), u(kSaleNames[2]));
    html += QStringLiteral("<table class=\"items\"><thead><tr><th>%1</th><th class=\"qty\">%2</th><th class=\"total\">%3</th></tr></thead><tbody>")
                .arg(u(l.item), u(l.qty), u(l.total));
    for (int i = 0; i < 4; ++i)
        html += QStringLiteral("<tr><td>%1</td><td class=\"qty\">%2</td><td class=\"total\">%3</td></tr>")
                    .arg(u(kSaleNames[3 + i]), QString::number(i + 1), nb(kSaleAmounts[i]));
    html += QStringLiteral("</tbody></table><div class=\"total-box\"><div class=\"row\"><span>%1</span><span>%2</span></div>"
                           "<div class=\"row\"><span>%3</span><span>%4</span></div>"
                           "<div class=\"row grand\"><strong>%5</strong><strong>%6</strong></div></div>")
                .arg(u(l.subtotal), nb(kSaleAmounts[4]), u(l.tax), nb(kSaleAmounts[5]), u(l.grand), nb(kSaleAmounts[6]));
    html += "<div class=\"qr-number\">T-2026-000123</div></div>";
    return html;
}

// Whether `words`, split at spaces, each print whole in some column.
QStringList wordsNotWhole(const DecodedReceipt& r, const QString& words) {
    QSet<QString> printed;
    for (const QString& cell : r.cells())
        for (const QString& w : cell.split(u' ', Qt::SkipEmptyParts)) printed.insert(w);
    QStringList missing;
    for (const QString& w : words.split(u' ', Qt::SkipEmptyParts))
        if (!printed.contains(w)) missing += w;
    return missing;
}
} // namespace

// The same sale in every interface language, on both papers and in the
// layouts that print items and totals: every letter of the French and
// Turkish names and every euro sign as the printer decodes them (ESC t
// switching pages within a line where one page lacks a letter), amounts
// whole in one column, names broken between words only.
TEST(EscPosReceipt, EveryLetterAndAmountPrintsInEveryInterfaceLanguage) {
    for (const SaleLabels& l : kSaleLabels) {
        for (const char* layout : {"", "ticket_bold", "ticket_dense", "ticket_card", "ticket_mono"}) {
            for (const int paper : {58, 80}) {
                SCOPED_TRACE(std::string(l.language) + " " + layout + " " + std::to_string(paper) + " mm");
                const QString html = saleReceipt(l, QString::fromLatin1(layout));
                const auto bytes = EscPosReceiptBuilder::build(html, paper, {}, EscPosCodePage::forHtml(html));
                ASSERT_TRUE(bytes);
                const DecodedReceipt r = decodeEscPos(*bytes);
                ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
                const QString all = r.cells().join(u'\n');
                EXPECT_FALSE(all.contains("EUR")) << all.toStdString();
                for (const char* name : kSaleNames) {
                    if (std::string(layout) == "ticket_mono" && name == kSaleNames[0]) continue; // upper-cased there
                    // The dense layout prints no information rows.
                    if (std::string(layout) == "ticket_dense" && (name == kSaleNames[1] || name == kSaleNames[2])) continue;
                    EXPECT_EQ(wordsNotWhole(r, QString::fromUtf8(name)), QStringList()) << name << "\n" << r.text().toStdString();
                }
                // Mono prints the grand total alone, not the other total rows.
                const bool mono = std::string(layout) == "ticket_mono";
                for (const char* amount : kSaleAmounts) {
                    if (mono && (amount == kSaleAmounts[4] || amount == kSaleAmounts[5])) continue;
                    EXPECT_TRUE(all.contains(QString::fromUtf8(amount))) << amount << "\n" << r.text().toStdString();
                }
                if (!mono)
                    EXPECT_EQ(wordsNotWhole(r, QString::fromUtf8(l.subtotal)), QStringList()) << r.text().toStdString();
            }
        }
    }
}

// Upper-cased texts (the mono layout's title, every layout's table headers)
// follow the rules of the receipt's language: the Turkish dotted capital İ.
TEST(EscPosReceipt, UpperCaseFollowsTheReceiptsLanguage) {
    const QLocale before;
    const QString html = QString::fromUtf8("<div class=\"receipt\" data-cv-layout=\"ticket_mono\"><div class=\"center title\">Çiçekçi Şahin</div>"
                                           "<table class=\"items\"><thead><tr><th>Ürün adı</th><th class=\"qty\">Adet</th>"
                                           "<th class=\"total\">Birim fiyatı</th></tr></thead><tbody><tr><td>Simit</td>"
                                           "<td class=\"qty\">1</td><td class=\"total\">5,00 TL</td></tr></tbody></table>"
                                           "<div class=\"total-box\"><div class=\"row grand\"><strong>TOPLAM</strong><strong>5,00 TL</strong></div></div></div>");
    const struct {
        QLocale::Language language;
        const char* title;
        const char* header;
    } cases[] = {{QLocale::Turkish, "ÇİÇEKÇİ ŞAHİN", "BİRİM FİYATI"}, {QLocale::French, "ÇIÇEKÇI ŞAHIN", "BIRIM FIYATI"}};
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(c.language));
        for (const char* layout : {"ticket_mono", "ticket_bold"}) {
            SCOPED_TRACE(std::string(c.title) + " " + layout);
            QString receipt = html;
            receipt.replace(QStringLiteral("ticket_mono"), QString::fromLatin1(layout));
            const auto bytes = EscPosReceiptBuilder::build(receipt, 80, {}, EscPosCodePage::forHtml(receipt));
            ASSERT_TRUE(bytes);
            const DecodedReceipt r = decodeEscPos(*bytes);
            ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
            const QString all = r.cells().join(u'\n');
            if (std::string(layout) == "ticket_mono") EXPECT_TRUE(all.contains(QString::fromUtf8(c.title))) << all.toStdString();
            EXPECT_TRUE(all.contains(QString::fromUtf8(c.header))) << all.toStdString();
        }
    }
    QLocale::setDefault(before);
}

// Where Windows-1252 (or PC857) holds every letter, the receipt's bytes are
// those of that page alone: no switch is sent.
TEST(EscPosReceipt, ReceiptOneCodePageHoldsIsAsOnThatPageAlone) {
    const QString turkishNoEuro = QString::fromUtf8(
        "<div class=\"title\">Şeker Dükkânı</div><div class=\"row\"><span>Müşteri</span><span>İlkay Ağaoğlu</span></div>"
        "<div class=\"totals\"><div class=\"row\"><span>TOPLAM</span><span>12,50 TL</span></div></div>");
    for (const QString& html : {QString::fromUtf8(kCentre), saleReceipt(kSaleLabels[0]).replace(QString::fromUtf8("ş"), "s")
                                    .replace(QString::fromUtf8("ğ"), "g").replace(QString::fromUtf8("ı"), "i").replace(QString::fromUtf8("Ş"), "S")}) {
        for (const int paper : {58, 80}) {
            const auto mixed = EscPosReceiptBuilder::build(html, paper, {}, EscPosCodePage::forHtml(html));
            const auto alone = EscPosReceiptBuilder::build(html, paper, {}, EscPosCodePage::cp1252());
            ASSERT_TRUE(mixed && alone);
            EXPECT_BYTES(*mixed, *alone);
            EXPECT_EQ(*mixed, EscPosReceiptBuilder::build(html, paper).value());
        }
    }
    const auto mixed = EscPosReceiptBuilder::build(turkishNoEuro, 80, {}, EscPosCodePage::forHtml(turkishNoEuro));
    const auto alone = EscPosReceiptBuilder::build(turkishNoEuro, 80, {}, EscPosCodePage::cp857());
    ASSERT_TRUE(mixed && alone);
    EXPECT_BYTES(*mixed, *alone);
}

// The page switch inside a column: the euro sign on a PC857 line, a Turkish
// letter on a Windows-1252 line, and back.
TEST(EscPosReceipt, CodePageSwitchesInsideALine) {
    const EscPosCodePage& western = EscPosCodePage::receipt();
    EscPosCommandBuilder b(80, western);
    QByteArray out;
    b.appendText(out, QString::fromUtf8("Işık 5 €"));
    EXPECT_BYTES(out, hexBytes("1B 24 00 00 1C 2E 1B 74 10 'I' 1B 74 0D 9F 8D 'k 5 ' 1B 74 10 80 0A"));
    EscPosCommandBuilder t(80, EscPosCodePage::receipt(EscPosCodePage::cp857()));
    out.clear();
    t.appendText(out, QString::fromUtf8("5 € ş"));
    EXPECT_BYTES(out, hexBytes("1B 24 00 00 1C 2E 1B 74 0D '5 ' 1B 74 10 80 ' ' 1B 74 0D 9F 0A"));
    // A letter neither page has is left out, as before; printed lengths count what prints.
    EXPECT_EQ(western.printedLength(QString::fromUtf8("aş€\u4E2D")), 3);
}

// A long name continues between words, on 58 mm as on 80 mm.
TEST(EscPosReceipt, LongNamesBreakBetweenWords) {
    const QString html = QString::fromUtf8(R"(<table class="items"><tr><td>Biscuits sablés 150 g</td><td class="qty">1</td><td class="total">3,20 €</td></tr>
        <tr><td>Pot en verre avec son couvercle</td><td class="qty">2</td><td class="total">1 234,56 €</td></tr></table>
        <div class="total-box"><div class="row"><span>Ara toplam (KDV hariç)</span><span>1 047,63 €</span></div>
        <div class="row"><span>KDV</span><span>209,53 €</span></div></div>)");
    const DecodedReceipt r = decodeEscPos(built(html, 58));
    ASSERT_TRUE(r.error.isEmpty());
    const QStringList cells = r.cells();
    EXPECT_TRUE(cells.contains(QString::fromUtf8("Biscuits sablés"))) << r.text().toStdString();
    EXPECT_TRUE(cells.contains("150 g")) << r.text().toStdString();
    EXPECT_TRUE(cells.contains("Ara toplam (KDV")) << r.text().toStdString();
    EXPECT_TRUE(cells.contains(QString::fromUtf8("hariç)"))) << r.text().toStdString();
    EXPECT_TRUE(cells.contains(QString::fromUtf8("1 234,56 €"))) << r.text().toStdString();
}
