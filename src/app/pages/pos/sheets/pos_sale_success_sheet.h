#pragma once

#include "app/kit/sheet_frame.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaModalRoute;
class CorvantaButton;
class CorvantaText;
class QBoxLayout;
class ThermalReceiptFormatLabel;
class ThermalReceiptPreview;
struct PosCompletedSale;

// What the success sheet shows of a recorded sale.
struct PosSaleSuccessInfo {
    qint64 saleId = 0;
    QString saleNumber;                   // empty when the backend gave none
    double total = 0;
    double amountPaid = 0;
    double change = 0;
    double remainingDue = 0;
    QString currencySymbol;
    std::optional<QString> paymentStatus; // "partial" for a part payment

    static PosSaleSuccessInfo from(const PosCompletedSale& sale, const QString& currencySymbol);
};

// The sheet shown once the backend recorded a sale:
//
//   PosSaleSuccessSheet::show(this, PosSaleSuccessInfo::from(sale, symbol), [this] { ...clear the cart... });
//
// It cannot be dismissed by a tap outside, a drag or Escape: "New sale" (or
// "View full screen") closes it, and onClosed runs then, once. Its only
// traffic is the sale's receipt, which it fetches once for the preview and
// which its print and share actions fetch again. The receipt shows in the
// shared receipt preview, fed with the fetched HTML once it is in.
class PosSaleSuccessSheet : public SheetFrame {
    Q_OBJECT
public:
    static CorvantaModalRoute* show(QWidget* context, const PosSaleSuccessInfo& info, std::function<void()> onClosed);

    // How "View full screen" opens the receipt viewer; without one a plain
    // full-window reading view of the receipt opens.
    using ReceiptViewerOpener = std::function<void(QWidget* context, qint64 saleId, const std::optional<QString>& saleNumber)>;
    static void setReceiptViewerOpener(ReceiptViewerOpener opener);

    PosSaleSuccessSheet(CorvantaModalRoute* route, QWidget* opener, const PosSaleSuccessInfo& info, QWidget* parent = nullptr);

    bool isPrinting() const { return printing_; }
    bool isSharing() const { return sharing_; }
    std::optional<QString> receiptHtml() const { return receiptHtml_; }
    bool actionsInRow() const;
    // None until the sheet's first frame was painted.
    ThermalReceiptPreview* preview() const { return preview_; }
    void printReceipt();
    void shareReceipt(const QRect& origin);

    // Without a frame painted, the preview is built after this long.
    static constexpr int kPreviewWithoutFrameMs = 150;

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void prefetchReceiptHtml();
    void buildPreview();
    void openFullScreen();

    CorvantaModalRoute* route_;
    QWidget* opener_;
    PosSaleSuccessInfo info_;
    bool printing_ = false;
    bool sharing_ = false;
    std::optional<QString> receiptHtml_;

    CorvantaButton* printButton_ = nullptr;
    CorvantaButton* shareButton_ = nullptr;
    QBoxLayout* actions_ = nullptr;
    QBoxLayout* previewSlot_ = nullptr;
    bool previewQueued_ = false;
    ThermalReceiptPreview* preview_ = nullptr; // built after the sheet's first frame
    ThermalReceiptFormatLabel* formatLabel_ = nullptr;
};
