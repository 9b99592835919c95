/*
 * Edits receipt HTML as plain text, with searches and inserts and no parsed tree, so that a
 * preview can show it. One path makes root-relative addresses absolute, decides between A4 and
 * thermal, and puts a viewport and style block into the head. The other finds the receipt's QR
 * number, encodes it, draws the picture and inserts a block that names it, either as an inline PNG
 * or under an address the caller chose. The functions share no changing state. Add the QR before
 * the thermal styles, because those styles contain the very text that marks a receipt as already
 * having one.
 */
#include "services/printing/receipt_preview_html.h"

#include "core/platform/optional_module.h"
#include "plugins/barcode_codec.h"
#include "services/printing/receipt_format_utils.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <QUrl>
#include <utility>

namespace {

using PreviewRules = std::initializer_list<std::pair<const char*, const char*>>;

// One screen media block; every declaration is important except the text-size adjustment.
QString previewMediaBlock(PreviewRules rules) {
    // For example, ".muted" with "font-size: 12px" becomes ".muted { font-size: 12px !important;
    // }". The declarations are cut at every semicolon, so a value must not contain one, and the
    // last declaration is written without one because it is added here.
    QStringList blocks;
    for (const auto& [selector, declarations] : rules) {
        QStringList parts;
        for (const QString& d : QString::fromLatin1(declarations).split(u';', Qt::SkipEmptyParts)) {
            const QString t = d.trimmed();
            parts << (t.startsWith(u"-webkit-text-size-adjust") ? t : t + QStringLiteral(" !important"));
        }
        // The two-argument arg fills both places in one pass, so percent signs in the declarations
        // are not read as place markers.
        blocks << QStringLiteral("%1 { %2; }").arg(QString::fromLatin1(selector), parts.join(QStringLiteral("; ")));
    }
    return QStringLiteral("@media screen { ") + blocks.join(u' ') + QStringLiteral(" }");
}

// A whole number gets a decimal part: 302 gives "302.0", while 302.5 stays as it is. Text with an
// exponent is left alone, since ".0" after it would not be a number.
QString previewWidthText(double width) {
    QString t = QString::number(width, 'g', 15);
    if (!t.contains(u'.') && !t.contains(u'e')) t += QStringLiteral(".0");
    return t;
}

// Copies the document while replacing the matched attributes. The pattern wants the same quote at
// both ends and at least one character after the slash, so a bare "/" is left alone. Matching
// ignores case, but the attribute is written back as passed in: SRC= comes out as src=.
QString rewriteRootRelative(const QString& html, const QString& attribute, const QString& base) {
    static const QRegularExpression srcRe(QStringLiteral("src=([\"'])(/[^\"']+)\\1"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression hrefRe(QStringLiteral("href=([\"'])(/[^\"']+)\\1"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression& re = attribute == u"src" ? srcRe : hrefRe;
    const QString scheme = QUrl(base).scheme();
    QString out;
    out.reserve(html.size() + 64);
    // End of the source text already copied; each round adds the gap before its match, and the
    // rest follows after the loop.
    qsizetype last = 0;
    auto it = re.globalMatch(html);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(html).mid(last, m.capturedStart() - last);
        const QString quote = m.captured(1);
        const QString value = m.captured(2);
        QString absolute;
        if (value.startsWith(u"//")) {
            // A network-path reference names its own host: only the scheme is missing.
            absolute = scheme.isEmpty() ? value : scheme + u':' + value;
        } else {
            // The base must come without a closing slash, because the value brings its own.
            absolute = base + value;
        }
        out += attribute + u'=' + quote + absolute + quote;
        last = m.capturedEnd();
    }
    out += QStringView(html).mid(last);
    return out;
}

} // namespace

// The tests respect case and look anywhere in the text. "<html" has no closing bracket, so a tag
// with attributes such as a language counts too.
bool isValidReceiptHtml(const std::optional<QString>& html) {
    if (!html) return false;
    const QString t = html->trimmed();
    if (t.isEmpty() || t.startsWith(u"<pre>")) return false;
    if (!t.contains(u"receipt") && !t.contains(u"class=\"page\"")) return false;
    return t.contains(u"<html") || t.contains(u"<!DOCTYPE");
}

// All closing slashes go, not just one. A base that ends up empty changes no address, as both
// prefixes are then empty. The href pass works on the result of the src pass.
QString resolveReceiptAssetUrls(const QString& html, const QString& apiBase) {
    QString base = apiBase;
    while (base.endsWith(u'/')) base.chop(1);
    return rewriteRootRelative(rewriteRootRelative(html, QStringLiteral("src"), base), QStringLiteral("href"), base);
}

// The selectors must match the class names used in the receipt's HTML. Being important, these
// rules win over the receipt's ordinary declarations, inline ones included, and the screen media
// block keeps them out of print.
QString receiptPreviewThermalStyles() {
    return previewMediaBlock({
        {"html, body", "width: 100%; max-width: 100%; min-height: auto; height: auto; margin: 0; padding: 0; "
                       "background: #ffffff; overflow: visible; -webkit-text-size-adjust: 100%"},
        {"body", "font-size: 13px; line-height: 1.55"},
        {".receipt", "width: 100%; max-width: 100%; box-sizing: border-box; border: none; border-radius: 0; "
                     "padding: 14px 12px 22px; margin: 0"},
        {".logo", "width: 88px; height: 88px; border-radius: 16px"},
        {".title", "font-size: 17px; font-weight: 800"},
        {".muted", "font-size: 12px"},
        {".items th", "font-size: 11px; padding: 6px 0"},
        {".items td", "font-size: 13px; padding: 7px 0"},
        {".total-box", "font-size: 14px; padding: 12px; border-radius: 14px"},
        {".total-box .row:last-child", "font-size: 16px; margin-top: 4px"},
        {".signature", "font-size: 11px; margin-top: 12px"},
        {".divider", "margin: 10px 0"},
        {".qr-block", "margin-top: 12px; margin-bottom: 8px; padding: 12px; border-radius: 14px"},
        {".qr-img", "width: 128px; height: 128px"},
        {".qr-caption", "font-size: 11px"},
        {".qr-number", "font-size: 12px"},
    });
}

// The static position puts the bottom and footer rows back into the normal flow, so they follow
// the content instead of being pinned to a place on the page.
QString receiptPreviewA4Styles() {
    return previewMediaBlock({
        {"html, body", "width: 100%; max-width: 100%; min-height: auto; height: auto; margin: 0; padding: 0; "
                       "background: #f1f5f9; overflow: visible"},
        {".page", "width: 100%; max-width: 100%; min-height: auto; height: auto; overflow: visible; box-shadow: none; "
                  "border-radius: 0; margin: 0"},
        {".totals-card, .qr-frame", "box-shadow: none; background: #f8fafc"},
        {".bottom-row, .footer-row", "position: static; overflow: visible"},
        {".no-print", "display: none"},
    });
}

QString enhanceReceiptHtmlForMobilePreview(const QString& html, const QString& apiBase, std::optional<double> maxWidthPx) {
    QString out = apiBase.isEmpty() ? html : resolveReceiptAssetUrls(html, apiBase);
    const bool a4 = receiptHtmlIsA4(html);
    const double width = maxWidthPx.value_or(a4 ? 860.0 : 302.0);
    // Each arg call applies just to the literal it follows. The style sheets are joined in between
    // by concatenation, so their "100%" values are not searched for place markers.
    const QString block =
        QStringLiteral("<meta name=\"viewport\" content=\"%1\">\n").arg(QLatin1String(kReceiptPreviewViewport)) +
        QStringLiteral("<style id=\"corvanta-receipt-preview\">") + (a4 ? receiptPreviewA4Styles() : receiptPreviewThermalStyles()) +
        QStringLiteral("</style>\n") +
        QStringLiteral("<style id=\"corvanta-receipt-width\">@media screen { html { max-width: %1px; margin: 0 auto; } }</style>\n")
            .arg(previewWidthText(width));
    // The 6 is the length of "<head>", so the block lands before the receipt's own head content.
    // Later rules of equal weight would win over it, which is why the declarations need their
    // important mark. Without a plain "<head>", one is made after a plain "<html>"; failing that,
    // the block goes in front of everything.
    const qsizetype head = out.indexOf(u"<head>");
    if (head >= 0) return out.insert(head + 6, block);
    const qsizetype root = out.indexOf(u"<html>");
    if (root >= 0) return out.replace(root, 6, QStringLiteral("<html><head>") + block + QStringLiteral("</head>"));
    return block + out;
}

namespace {
// The QR the receipt's number asks for, and where its block goes; null when
// the receipt has one already, names no number, or no encoder is installed.
QImage receiptQr(const QString& html, int sizePx, qsizetype* at) {
    // The class must be exactly qr-number, and the element must hold text with no tag inside. The
    // back references demand the same closing quote and the same closing tag name.
    static const QRegularExpression number(
        QStringLiteral("<(div|p|span)\\b[^>]*class\\s*=\\s*([\"'])qr-number\\2[^>]*>([^<]*)</\\1>"),
        QRegularExpression::CaseInsensitiveOption);
    // A plain text search, so a style rule naming the class counts as well.
    // receiptPreviewThermalStyles has such a rule, so HTML that already went through
    // enhanceReceiptHtmlForMobilePreview as a thermal receipt gets no QR here.
    if (html.contains(QLatin1String("qr-img"))) return {};
    const auto m = number.match(html);
    if (!m.hasMatch()) return {};
    // The same bytes the printer encodes: the number as written, entities read.
    QString text = m.captured(3).trimmed();
    text.replace(QLatin1String("&amp;"), QLatin1String("&")).replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">")).replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    if (text.isEmpty()) return {};
    const auto* codec = OptionalModule::as<BarcodeCodec>(OptionalModule::barcodes);
    if (!codec) return {};
    const QImage matrix = codec->encode(BarcodeKind::qrCode, text, 0, -1);
    // The matrix is read as one pixel per module, so an empty or non-square result cannot be
    // drawn.
    const int n = matrix.width();
    if (n <= 0 || matrix.height() != n) return {};
    // Whole pixels per module and a quiet zone of four modules, as printed.
    const int cell = std::max(1, sizePx / (n + 8));
    // The side is a whole number of cells, so it can differ from sizePx: 25 modules at 128 give
    // 128 / 33 = 3 pixels per cell and a side of 99. When sizePx is below the module count, the
    // cell stays at 1 and the image is larger than asked.
    QImage image((n + 8) * cell, (n + 8) * cell, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The enclosing block ends the painter before the image is returned. Pixels darker than
        // mid-grey count as modules, shifted by four cells for the quiet zone.
        QPainter p(&image);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if (qGray(matrix.pixel(x, y)) < 128) p.fillRect((x + 4) * cell, (y + 4) * cell, cell, cell, Qt::black);
    }
    *at = m.capturedStart();
    // The position is written on this path alone, so callers must test the image for null before
    // using it.
    return image;
}

// The position is an offset into this same HTML; any edit made between finding and inserting would
// shift it.
QString withQrBlock(const QString& html, qsizetype at, int side, const QString& source) {
    // The source is filled in last, so percent sequences inside it are not taken for place
    // markers. The size is the drawn side, which shows each module in whole pixels.
    const QString img = QStringLiteral("<div class=\"qr-block\" align=\"center\" style=\"text-align:center\">"
                                       "<img class=\"qr-img\" alt=\"QR\" width=\"%1\" height=\"%1\" src=\"%2\"></div>")
                            .arg(side)
                            .arg(source);
    QString out = html;
    return out.insert(at, img);
}
} // namespace

QString receiptHtmlWithQrImage(const QString& html, int sizePx) {
    qsizetype at = 0;
    const QImage image = receiptQr(html, sizePx, &at);
    if (image.isNull()) return html;
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return html;
    // Base64 text has no character that needs escaping inside a quoted attribute, so it goes in as
    // it is.
    return withQrBlock(html, at, image.width(), QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
}

QString receiptHtmlWithQrResource(const QString& html, const QString& source, QImage* qr, int sizePx) {
    // The qr pointer must not be null: it is written in every case, which also clears an image
    // left from an earlier call.
    qsizetype at = 0;
    *qr = receiptQr(html, sizePx, &at);
    if (qr->isNull()) return html;
    // Escaped because it lands in a quoted attribute: an "&" in the address becomes "&amp;", which
    // the HTML reader turns back.
    return withQrBlock(html, at, qr->width(), source.toHtmlEscaped());
}

QImage imageFromDataUrl(const QUrl& url) {
    if (url.scheme() != QLatin1String("data")) return {};
    // The fully encoded form is plain ASCII, so the Latin-1 conversion below loses nothing.
    // Percent decoding must come before base64 decoding, as "+", "/" or "=" may arrive escaped.
    // Data that is no readable picture leaves the image null.
    const QString text = url.toString(QUrl::FullyEncoded);
    const qsizetype comma = text.indexOf(u',');
    if (comma < 0 || !text.left(comma).endsWith(QLatin1String(";base64"))) return {};
    QImage image;
    image.loadFromData(QByteArray::fromBase64(QByteArray::fromPercentEncoding(text.mid(comma + 1).toLatin1())));
    return image;
}
