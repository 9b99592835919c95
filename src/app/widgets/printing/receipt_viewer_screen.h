#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaText;
class DocumentShareIconButton;
class PrintingBackdrop;
class QLabel;
class QToolButton;
class ThermalReceiptPreview;

// One sale's receipt, full screen, on a thermal-paper or A4 backdrop, with
// print, share and "open in the browser". Reads the receipt and the receipt
// settings; changes nothing on the backend. The browser gets a local copy
// downloaded with the session, never the receipt's address.
//
//   ReceiptViewerScreen::open(this, saleId, saleNumber);
//
// Object names: receiptViewerScreen, receiptViewerBack, receiptViewerTitle,
// receiptViewerFormat, receiptViewerBrowser, receiptViewerShare, receiptViewerPrint.
class ReceiptViewerScreen : public QWidget {
    Q_OBJECT
public:
    static void open(QWidget* context, qint64 saleId, const std::optional<QString>& saleNumber = std::nullopt,
                     std::function<void()> closed = {});

    ReceiptViewerScreen(qint64 saleId, const std::optional<QString>& saleNumber, QWidget* parent = nullptr);

    bool isA4() const;
    bool isPrinting() const { return printing_; }
    bool isSharing() const { return sharing_; }
    std::optional<QString> prefetchedHtml() const { return prefetched_; }
    static QString titleFor(const std::optional<QString>& saleNumber);

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void prefetchReceiptHtml();
    void printReceipt();
    void shareReceipt(const QRect& origin);
    void openInBrowser();
    void refresh();
    void placePreview();
    int horizontalMargin() const;

    qint64 saleId_ = 0;
    std::optional<QString> saleNumber_;
    std::optional<QString> prefetched_;
    bool printing_ = false;
    bool sharing_ = false;
    bool opening_ = false;
    QWidget* bar_ = nullptr;
    QToolButton* back_ = nullptr;
    QToolButton* browser_ = nullptr;
    DocumentShareIconButton* topShare_ = nullptr;
    CorvantaText* title_ = nullptr;
    CorvantaText* format_ = nullptr;
    PrintingBackdrop* area_ = nullptr;
    QWidget* previewBox_ = nullptr;
    ThermalReceiptPreview* preview_ = nullptr;
    QWidget* buttons_ = nullptr;
    CorvantaButton* shareButton_ = nullptr;
    CorvantaButton* printButton_ = nullptr;
};
