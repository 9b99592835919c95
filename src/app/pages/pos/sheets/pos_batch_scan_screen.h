#pragma once

#include "app/widgets/scan_capture_mode.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>

class CameraScannerController;
class CorvantaButton;
class CorvantaText;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

// One line of the batch scan's tally.
struct PosScanLine {
    std::optional<QJsonObject> product;  // none on an error line
    std::optional<qint64> variantId;
    int quantity = 0;                    // units added on this screen; 0 on an error line
    std::optional<QString> rawCode;      // the scanned text of an error line
    std::optional<QString> error;        // "Produit introuvable" on an error line

    // "12_" or "12_7" for a product line, "err_" + the code for an error line.
    QString lineKey() const;
};

// Adds one unit of a product (with its variant) to the point-of-sale cart and
// calls done when the cart has taken it or refused it.
using PosBatchScanAdd =
    std::function<void(const QJsonObject& product, std::optional<qint64> variantId, std::function<void()> done)>;
// The point of sale's product lookup by scanned code.
using PosProductLookup = std::function<std::optional<QJsonObject>(const QList<QJsonObject>& products, const QString& code)>;

struct PosBatchScanRequest {
    QString currencySymbol;
    ScanCaptureMode mode = ScanCaptureMode::barcode;
    QList<QJsonObject> products;  // the loaded point-of-sale products
    PosBatchScanAdd onAdd;        // the only way the screen changes the cart
    PosProductLookup findProduct; // the point of sale's lookup; without one, exact barcode, SKU or id matches
};

// The full-screen batch scan: every recognised code adds one unit to the cart
// at once through onAdd, and the page keeps a tally of what was scanned. Codes
// come from the camera when the platform has one and from the code field
// (typed, or a keyboard-wedge scanner) followed by Enter.
//
//   PosBatchScanScreen::open(this, {symbol, mode, products, addOne, PosScanHelper::findProduct}, [] {});
//
// onClosed runs when the page was closed ("Terminer", the close button or
// Escape); it carries nothing, the cart was filled along the way. Adds run one
// after another, in scan order.
class PosBatchScanScreen : public QWidget {
    Q_OBJECT
public:
    static void open(QWidget* context, const PosBatchScanRequest& request, std::function<void()> onClosed);

    explicit PosBatchScanScreen(const PosBatchScanRequest& request, QWidget* parent = nullptr);
    ~PosBatchScanScreen() override;

    // A camera detection: the first code of an accepted format is handled,
    // at most once per 900 ms for the same text.
    void onDetect(const QList<ScannedCode>& codes);
    // A code typed into the field and confirmed with Enter.
    void handleTypedCode(const QString& code);
    void changeQty(const QString& lineKey, int delta);
    void removeLine(const QString& lineKey);

    const QList<PosScanLine>& lines() const { return lines_; }
    std::optional<QString> bannerText() const { return error_; }
    int totalQty() const;
    bool isPaused() const { return paused_; }
    bool isTorchOn() const { return torchOn_; }
    QList<ScanCodeFormat> formats() const;
    // Test seam: the clock of the repeat guard, in milliseconds.
    void setClockForTesting(std::function<qint64()> clock) { clock_ = std::move(clock); }

signals:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void handleRaw(const QString& code, bool throttled);
    void addProduct(const QJsonObject& product, std::optional<qint64> variantId);
    void pickVariant(const QJsonObject& product, std::function<void(std::optional<qint64>)> done);
    void pushLiveAdd(const QJsonObject& product, std::optional<qint64> variantId);
    void pumpAdds();
    void rebuild();
    QWidget* foundLine(const PosScanLine& line);
    QWidget* errorLine(const PosScanLine& line);
    QString linePrice(const PosScanLine& line) const;
    void loadImage(const QString& url);

    PosBatchScanRequest request_;
    CameraScannerController* controller_ = nullptr;
    QList<PosScanLine> lines_;
    QHash<QString, qint64> lastSeen_;
    bool torchOn_ = false;
    bool paused_ = false;
    std::optional<QString> error_;
    std::function<qint64()> clock_;
    std::deque<std::pair<QJsonObject, std::optional<qint64>>> pendingAdds_;
    bool adding_ = false;
    QHash<QString, QPixmap> images_;
    QHash<QString, bool> imageRequested_;

    QWidget* camera_ = nullptr;
    QWidget* cameraView_ = nullptr;
    QWidget* shade_ = nullptr;
    QWidget* cameraTop_ = nullptr;
    QWidget* frame_ = nullptr;
    QToolButton* torchButton_ = nullptr;
    QLineEdit* codeField_ = nullptr;
    QWidget* banner_ = nullptr;
    CorvantaText* bannerLabel_ = nullptr;
    CorvantaText* counter_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    CorvantaButton* finish_ = nullptr;
};
