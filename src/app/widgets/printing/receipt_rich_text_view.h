#pragma once

#include <QImage>
#include <QString>
#include <QTextBrowser>

// A receipt laid out by Qt's rich-text engine, the one the system print
// dialog and the shared PDF print it with: label/value rows set apart, the QR
// code drawn, on a column of the paper's width. Nothing is fetched (images
// come only from data: addresses the HTML carries, and the QR the view draws
// itself), no link is followed, and
// it never scrolls itself: it is as tall as the receipt, for its holder to
// place in a scroll view. Starting it costs no web engine.
//
//   auto* view = new ReceiptRichTextView;
//   view->setReceiptHtml(html, ReceiptRichTextView::paperWidthPx(58));
//   card->setFixedSize(view->sizeHint());
//
// Object name: receiptRichTextView.
class ReceiptRichTextView : public QTextBrowser {
    Q_OBJECT
public:
    explicit ReceiptRichTextView(QWidget* parent = nullptr);

    // Lays the receipt out `widthPx` wide, whatever the view's own width.
    void setReceiptHtml(const QString& html, int widthPx);
    // The laid-out receipt's height, in pixels.
    int contentHeight() const;
    // The printed width of paper `mm` wide, in screen pixels (96 per inch).
    static int paperWidthPx(int mm);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QImage qr_; // the receipt's QR, drawn here rather than carried in the HTML
};
