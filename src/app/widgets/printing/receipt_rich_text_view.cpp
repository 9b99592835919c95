/*
 * Lays a receipt out in a fixed-width column and reports the resulting size, so the holder can fit
 * the view to its content. setReceiptHtml() moves the QR out of the HTML into qr_, and the
 * document asks for it back through loadResource(). The size methods describe the last receipt
 * laid out.
 */
#include "app/widgets/printing/receipt_rich_text_view.h"

#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_roles.h"
#include "services/printing/receipt_format_utils.h"
#include "services/printing/receipt_preview_html.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextDocument>
#include <QUrl>
#include <cmath>

namespace {
// The name that stands for the QR in the rewritten HTML; loadResource() must compare against the
// same one.
const QString kQrSource = QStringLiteral("corvanta-receipt:qr");
}

ReceiptRichTextView::ReceiptRichTextView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(QStringLiteral("receiptRichTextView"));
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setStyleSheet(CorvantaStyle::themed(QStringLiteral("QTextBrowser { background: @white; color: @textPrimary; border: none; border-radius: 0; "
                                                       "padding: 0; font-size: @caption; }")));
    document()->setDefaultFont(corvantaBodyFont(CorvantaFontSize::caption));
    document()->setDocumentMargin(CorvantaSpace::sm);
}

// Clamps to 48..210 mm before converting at 96 px per 25.4 mm: 58 mm gives 219 px, and 40 mm
// counts as 48 and gives 181.
int ReceiptRichTextView::paperWidthPx(int mm) { return int(std::lround(qBound(48, mm, 210) * 96.0 / 25.4)); }

void ReceiptRichTextView::setReceiptHtml(const QString& html, int widthPx) {
    // The lines wrap at the paper's width whatever the view's own.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setLineWrapColumnOrWidth(std::max(1, widthPx));
    // The QR handed to the document as it is: no picture file written only to be decoded.
    setHtml(receiptHtmlForRichText(receiptHtmlWithQrResource(html, kQrSource, &qr_)));
    // Sets the document's own width too, so contentHeight() measures lines wrapped at the paper's
    // width.
    document()->setTextWidth(std::max(1, widthPx));
    updateGeometry();
}

// Rounds up, so a fractional height does not cut the last line.
int ReceiptRichTextView::contentHeight() const { return int(std::ceil(document()->size().height())); }

QSize ReceiptRichTextView::sizeHint() const { return {lineWrapColumnOrWidth(), contentHeight()}; }
QSize ReceiptRichTextView::minimumSizeHint() const { return {1, 1}; }

QVariant ReceiptRichTextView::loadResource(int type, const QUrl& name) {
    // Only what the receipt carries in itself: its data: images.
    if (type != QTextDocument::ImageResource) return {};
    // A receipt without a QR leaves qr_ null, and an empty variant is returned in place of a null
    // image.
    if (name == QUrl(kQrSource)) return qr_.isNull() ? QVariant() : QVariant(qr_);
    const QImage image = imageFromDataUrl(name);
    return image.isNull() ? QVariant() : QVariant(image);
}
