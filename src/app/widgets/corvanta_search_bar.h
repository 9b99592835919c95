#pragma once

#include "app/widgets/scan_capture_mode.h"

#include <QWidget>
#include <optional>

class QLineEdit;
class CorvantaBox;
class CorvantaText;
class QLabel;
class QVariantAnimation;

// The entry point of the global search: a field with a go button, a scan pill
// and two quick-scan chips. Keyboard-wedge scanners type into the field and
// press Enter, which searches like a typed query. The bar only reports what
// was asked: a query (searchRequested) or a camera scan in a mode
// (scanRequested); the shell runs the scan and opens the results.
class CorvantaSearchBar : public QWidget {
    Q_OBJECT
public:
    // compactText: the first fixed setting (off at its use: the regular text
    // sizes); showQuickScans: the chip row (on at its use).
    explicit CorvantaSearchBar(bool compactText = false, bool showQuickScans = true, QWidget* parent = nullptr);
    QLineEdit* field() const { return field_; }
    bool isFocusedLook() const { return focused_; }

    void submitSearch();
    void openScanSheet();
    void runScan(ScanCaptureMode mode);

signals:
    // A typed query (scan false), or a scanned code with the scan's label and,
    // when the query was cut out of it, the raw scanned text.
    void searchRequested(const QString& query, bool scan, const std::optional<QString>& scanLabel,
                         const std::optional<QString>& rawScan);
    // The scan pill's sheet or a quick-scan chip picked a mode.
    void scanRequested(ScanCaptureMode mode);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void setFocusedLook(bool focused);
    void openResults(const QString& query, bool scan, std::optional<QString> label, std::optional<QString> raw);
    QLineEdit* field_;
    CorvantaBox* ring_;
    CorvantaBox* card_;
    QLabel* searchIcon_;
    CorvantaText* pillText_ = nullptr;
    CorvantaText* qrText_ = nullptr;
    CorvantaText* barcodeText_ = nullptr;
    QVariantAnimation* focusAnim_;
    bool focused_ = false;
    double focusT_ = 0;
};
