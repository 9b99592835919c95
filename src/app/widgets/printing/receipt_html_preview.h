#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaBox;
class CorvantaProgressRing;
class CorvantaText;
class PreviewWebViewController;
class ReceiptRichTextView;
class QLabel;
class QStackedWidget;
class QTimer;

// The live preview of the enterprise's receipt layout while its settings are
// edited: the caller's loader renders a sample receipt, and a new reload key
// (or format) loads it again after 350 ms of quiet, so a burst of edits
// loads once. Reports nothing back. A thermal receipt shows in rich text, as
// the system dialog prints it, on the paper's width; an A4 one in the embedded
// web view, or in rich text where there is none.
//
//   auto* p = new ReceiptHtmlPreview(loader, editCount, a4 ? 820 : 420, a4);
//   p->configure(++editCount, a4 ? 820 : 420, a4);
//
// Object names: receiptHtmlPreview, receiptHtmlPreviewBody, receiptHtmlPreviewSpinner,
// receiptHtmlPreviewFailure, receiptHtmlPreviewRetry.
class ReceiptHtmlPreview : public QWidget {
    Q_OBJECT
public:
    using Loader = std::function<void(QObject* receiver, std::function<void(std::optional<QString>)> done)>;
    ReceiptHtmlPreview(Loader loader, int reloadKey, double height, bool isA4, QWidget* parent = nullptr);

    // A reload key or format that differs from the last one schedules a load;
    // a new height alone only resizes.
    void configure(int reloadKey, double height, bool isA4);

    bool isLoading() const { return loading_; }
    bool hasFailed() const { return failed_; }
    bool isA4() const { return isA4_; }
    int bodyHeight() const;
    static int bodyHeightFor(bool a4, double height, std::optional<double> measured);
    static constexpr int kQuietMs = 350;

private:
    void scheduleLoad();
    void loadHtml();
    void showInWebView(int generation, const QString& html, const QString& base);
    void showAsRichText(const QString& html);
    void measureHeight(int generation);
    void applyState();

    Loader loader_;
    int reloadKey_ = 0;
    double height_ = 420;
    bool isA4_ = false;
    bool loading_ = true;
    bool failed_ = false;
    std::optional<double> measured_;
    int generation_ = 0;
    QTimer* quiet_ = nullptr;
    CorvantaBox* card_ = nullptr;
    QLabel* icon_ = nullptr;
    CorvantaText* title_ = nullptr;
    CorvantaProgressRing* headerSpinner_ = nullptr;
    CorvantaProgressRing* headerSpinnerA4_ = nullptr;
    CorvantaProgressRing* bodySpinner_ = nullptr;
    CorvantaProgressRing* bodySpinnerA4_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QWidget* spinnerBox_ = nullptr;
    CorvantaText* failureText_ = nullptr;
    QWidget* failureBox_ = nullptr;
    PreviewWebViewController* controller_ = nullptr;
    ReceiptRichTextView* richText_ = nullptr;
    QWidget* richTextBox_ = nullptr;
    std::optional<QString> html_;
};
