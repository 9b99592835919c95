// The backend's PDFs read right: every letter of the three languages (and
// "€", "–", "Œ") is in the text a reader extracts, in a font embedded in the
// file, and an invoice comes in the language it is asked in.
#include "contract_backend.h"
#include "routes/report_pdf.h"
#include "services/printing/escpos_receipt_builder.h"
#include "services/printing/receipt_format_utils.h"
#include "support/pdf_text.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <gtest/gtest.h>

// Reads printable output back and looks for the words a person should find in it. The first test
// calls the PDF builders directly; the others start a ContractBackend and call route handlers with
// hand-built GET requests that carry the owner's session as a cookie and the language as "lang".
// PDF bodies pass through pdf_text before the search, while HTML bodies are searched as UTF-8
// text. The receipt goes one step further: its HTML is also turned into rich text and into a
// printer ticket.
TEST(BackendPdf, EveryLetterOfTheThreeLanguagesIsReadBackInAnEmbeddedFont) {
    const QString letters = QString::fromUtf8("Œuf – 12,50 € Şeker İnce ığdır Ğ Ç é è à ü ö");
    QStringList lines{letters};
    // With the letters these make 71 lines, more than one page holds, so text lost at the page
    // break is noticed.
    for (int i = 0; i < 70; ++i) lines << QStringLiteral("ligne %1").arg(i);
    for (const QByteArray& pdf : {textPdf(QString::fromUtf8("Facture – Primeur du Marché"), lines), reportTextPdf(lines)}) {
        const QString text = pdf_text::text(pdf);
        EXPECT_TRUE(text.contains(letters)) << text.left(200).toStdString();
        // The input holds no question mark, so one in the extracted text means a letter was
        // replaced.
        EXPECT_FALSE(text.contains(u'?'));
        EXPECT_TRUE(text.contains("ligne 69")) << "the last line, on the second page";
        const QStringList fonts = pdf_text::fonts(pdf);
        ASSERT_FALSE(fonts.isEmpty());
        // The word boundaries keep "yes" from matching inside a longer word, such as a font's
        // name.
        for (const QString& f : fonts) EXPECT_TRUE(f.contains(QRegularExpression("\\byes\\b"))) << f.toStdString();
    }
    // With no lines at all the title must still be written.
    EXPECT_TRUE(pdf_text::text(textPdf(QString::fromUtf8("Facture – Primeur du Marché"), {})).contains(
        QString::fromUtf8("Primeur du Marché")));
    // A title stands above the lines, larger.
    const auto words = pdf_text::words(textPdf(QStringLiteral("Titre"), {QStringLiteral("corps")}));
    // The heights are only compared with each other, so the font sizes can change as long as the
    // title stays the larger.
    EXPECT_GT(pdf_text::heightOf(words, "Titre"), pdf_text::heightOf(words, "corps"));
}

TEST(BackendPdf, AnInvoiceComesInTheLanguageItIsAskedIn) {
    ContractBackend b;
    ASSERT_TRUE(b.ready) << b.failure.toStdString();
    // Two at 6.25 without tax make 12.50, the amount looked for in the PDF. The description mixes
    // letters of French and Turkish.
    const QJsonObject line{{"description", QString::fromUtf8("Œufs bio – Şeker")}, {"quantity", 2}, {"unit_price", 6.25}, {"tax_rate", 0}};
    const ContractReply created = b.write("POST", "invoices", {{"action", "create"}, {"type", "invoice"}, {"status", "sent"},
                                                              {"customer_id", 0}, {"items", QJsonArray{line}}},
                                          b.ownOwner);
    // Stops here on a refusal, as the id read next would be 0 and the PDF checks would fail for
    // the wrong reason.
    ASSERT_EQ(created.status, 200) << created.json.value("error").toString().toStdString();
    const qint64 id = created.data().value("id").toInteger();
    // The handler is called directly, which gives the raw bytes of the PDF. EXPECT is needed
    // inside: ASSERT leaves with a bare return, which a lambda that returns text cannot do. A
    // wrong status is therefore noted and the text is still returned.
    const auto pdfIn = [&](const char* lang) {
        ApiRequest r;
        r.method = "GET";
        r.file = "invoice-pdf";
        r.query = QUrlQuery{{"invoice_id", QString::number(id)}, {"lang", lang}};
        r.headers.insert("cookie", QByteArray("PHPSESSID=") + b.ownOwner.toLatin1());
        const ApiReply reply = b.ctx.routes.value("invoice-pdf")(b.ctx, r);
        EXPECT_EQ(reply.status, 200);
        return pdf_text::text(reply.body);
    };
    struct Case {
        const char* lang;
        QStringList words;
    };
    for (const Case& c : {Case{"fr", {"Client :", "Sous-total :", "Payé :", "Reste dû :"}},
                          Case{"en", {"Customer:", "Subtotal:", "Paid:", "Balance due:"}},
                          Case{"tr", {"Müşteri:", "Ara toplam:", "Ödenen:", "Kalan borç:"}}}) {
        SCOPED_TRACE(c.lang);
        const QString text = pdfIn(c.lang);
        for (const QString& w : c.words) EXPECT_TRUE(text.contains(w)) << w.toStdString() << "\n" << text.toStdString();
        // The description is data, so it stays as typed in all three languages.
        EXPECT_TRUE(text.contains(QString::fromUtf8("Œufs bio – Şeker")));
        // The invoice writes a decimal point in French and Turkish too, unlike the receipt below
        // with its "10,00 €".
        EXPECT_TRUE(text.contains(QString::fromUtf8("12.50 €")));
    }
}

// The printable reports come in the language they are asked in.
TEST(BackendPdf, AReportComesInTheLanguageItIsAskedIn) {
    ContractBackend b;
    ASSERT_TRUE(b.ready) << b.failure.toStdString();
    // The file name serves twice, as the request's file and as the key of the handler in routes,
    // so the two cannot differ.
    const auto reportIn = [&](const char* file, const char* lang) {
        ApiRequest r;
        r.method = "GET";
        r.file = file;
        r.query = QUrlQuery{{"type", "sales_summary"}, {"lang", lang}};
        r.headers.insert("cookie", QByteArray("PHPSESSID=") + b.ownOwner.toLatin1());
        const ApiReply reply = b.ctx.routes.value(file)(b.ctx, r);
        EXPECT_EQ(reply.status, 200);
        return QString::fromUtf8(reply.body);
    };
    struct Case {
        const char* lang;
        const char* title;
    };
    for (const Case& c : {Case{"fr", "Ventes par jour"}, Case{"en", "Sales by day"}, Case{"tr", "Günlük satışlar"}}) {
        SCOPED_TRACE(c.lang);
        const QString html = reportIn("rapports-report-html", c.lang);
        EXPECT_TRUE(html.contains(QString::fromUtf8(c.title))) << html.left(600).toStdString();
        // The page must also declare its language in the lang attribute, which a translated title
        // alone would not show.
        EXPECT_TRUE(html.contains(QStringLiteral("lang=\"%1\"").arg(c.lang)));
    }
    // Called on the spot, so the reply can be const. The PDF is asked for in Turkish, whose "ı"
    // and "ş" lie outside Latin-1, so a font or encoding limited to Latin-1 would lose them.
    const ApiReply pdf = [&] {
        ApiRequest r;
        r.method = "GET";
        r.file = "rapports-report";
        r.query = QUrlQuery{{"type", "sales_summary"}, {"lang", "tr"}};
        r.headers.insert("cookie", QByteArray("PHPSESSID=") + b.ownOwner.toLatin1());
        return b.ctx.routes.value("rapports-report")(b.ctx, r);
    }();
    EXPECT_TRUE(pdf_text::text(pdf.body).contains(QString::fromUtf8("Günlük satışlar")));
}

// A sale paid in two ways says how on its receipt, one row a payment, in the
// language asked, and the ticket the receipt printer gets from it keeps them.
TEST(BackendReceipt, ASplitSaleListsEachPaymentOnItsReceiptAndItsTicket) {
    ContractBackend b;
    ASSERT_TRUE(b.ready) << b.failure.toStdString();
    // Moves the last use and the expiry of the sessions ahead together by 86400 seconds, one day.
    b.ctx.db.run("UPDATE sessions SET last_seen_at = last_seen_at + 86400, expires_at = expires_at + 86400");
    // Runs a query whose only placeholder is the enterprise. No row found becomes 0, which the
    // check on the product below catches.
    const auto id = [&](const char* sql) { return b.ctx.db.scalar(QString::fromLatin1(sql), {b.ownEnterprise}).toLongLong(); };
    const qint64 shop = id("SELECT id FROM shops WHERE code = 'CTR' AND enterprise_id = ?");
    // The product needs at least 5 in stock in the CTR shop, as 3 are sold, and no variants, as
    // the sale line names none. The inner query takes the enterprise from p, so one bound value is
    // enough.
    const qint64 product =
        id("SELECT ps.product_id FROM product_stock ps JOIN products p ON p.id = ps.product_id AND p.enterprise_id = ? "
           "WHERE ps.shop_id = (SELECT id FROM shops WHERE code = 'CTR' AND enterprise_id = p.enterprise_id) AND ps.quantity >= 5 "
           "AND NOT EXISTS (SELECT 1 FROM product_variants v WHERE v.product_id = p.id) ORDER BY p.id LIMIT 1");
    ASSERT_GT(product, 0);
    // The sale names a cash session, so one must be opened first, in the same shop.
    const ContractReply session = b.write("POST", "pos-sessions", {{"opening_cash", 50}, {"shop_id", shop}}, b.ownOwner);
    ASSERT_EQ(session.status, 200) << session.json.value("error").toString().toStdString();
    // Three at 4.75 make 14.25, which the two payments cover exactly: 10.00 in cash and 4.25 by
    // card.
    const QJsonObject body{
        {"items", QJsonArray{QJsonObject{{"product_id", product}, {"quantity", 3}, {"unit_price", 4.75}}}},
        {"shop_id", shop}, {"pos_session_id", session.data().value("id")}, {"payment_method", "split"},
        {"is_hold", false}, {"is_credit", false}, {"customer_id", QJsonValue::Null}, {"discount_type", "none"}, {"discount_value", 0},
        {"payments", QJsonArray{QJsonObject{{"method", "cash"}, {"amount", 10}}, QJsonObject{{"method", "card"}, {"amount", 4.25}}}}};
    const ContractReply sold = b.write("POST", "pos-sales", body, b.ownOwner);
    ASSERT_EQ(sold.status, 200) << sold.json.value("error").toString().toStdString();
    const QString saleId = QString::number(sold.data().value("id").toInteger());

    struct Case {
        const char* lang;
        const char* cash;
        const char* card;
    };
    for (const Case& c : {Case{"fr", "Espèces", "Carte"}, Case{"en", "Cash", "Card"}, Case{"tr", "Nakit", "Kart"}}) {
        SCOPED_TRACE(c.lang);
        ApiRequest r;
        r.method = "GET";
        r.file = "pos-receipt";
        r.query = QUrlQuery{{"sale_id", saleId}, {"lang", c.lang}};
        r.headers.insert("cookie", QByteArray("PHPSESSID=") + b.ownOwner.toLatin1());
        const ApiReply reply = b.ctx.routes.value("pos-receipt")(b.ctx, r);
        ASSERT_EQ(reply.status, 200);
        const QString html = QString::fromUtf8(reply.body);
        // As the ticket reads: each label followed on its row by its amount.
        QTextDocument shown;
        // Plain text drops the tags between a label and its amount, so only white space is left to
        // match between them.
        shown.setHtml(receiptHtmlForRichText(html));
        // Amounts may hold a no-break space before the euro sign; made a plain space, both
        // spellings match "10,00 €".
        const QString plain = shown.toPlainText().replace(QChar(0x00A0), u' ');
        // Label and amount must follow each other with nothing but white space between, so an
        // amount beside the wrong label fails. Escaping keeps both texts literal in the pattern.
        for (const auto& [label, value] : {std::pair{c.cash, "10,00 €"}, std::pair{c.card, "4,25 €"}})
            EXPECT_TRUE(plain.contains(QRegularExpression(QStringLiteral("%1\\s*%2").arg(QRegularExpression::escape(QString::fromUtf8(label)),
                                                                                    QRegularExpression::escape(QString::fromUtf8(value))))))
                << label << "\n" << plain.toStdString();
        // The ticket is built from the receipt's HTML, not from the sale, so a payment row missing
        // there would be missing here too.
        const auto ticket = EscPosReceiptBuilder::build(html, 80);
        ASSERT_TRUE(ticket.has_value());
        // The two payments and their sum, 14,25, must all be printed.
        for (const char* amount : {"10,00", "4,25", "14,25"}) EXPECT_TRUE(ticket->contains(amount)) << amount;
        // The ticket is bytes for a printer, not UTF-8. "Carte", "Card" and "Kart" are plain
        // ASCII, so they compare the same in Latin-1; the "è" of "Espèces" would depend on the
        // ticket's encoding.
        EXPECT_TRUE(ticket->contains(QString::fromUtf8(c.card).toLatin1()));
    }
}
