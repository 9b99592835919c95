#pragma once

#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>
#include <optional>

class CorvantaBox;
class CorvantaText;
class PreviewWebViewController;
class ReceiptRichTextView;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVariantAnimation;

// A sale's receipt as the backend renders it, in a card sized to the
// receipt: a strip of the paper's width for a thermal ticket, a page for an
// A4 receipt. A thermal ticket is laid out by the rich-text engine that also
// prints it through the system dialog (no web engine to start, so the first
// sale never waits for one); an A4 page shows in the embedded web view, or in
// rich text where there is none or in the compact card.
// Every load has a generation: a step of an older load (a late answer, its
// time-out, its measurements) does nothing.
//
//   auto* preview = new ThermalReceiptPreview({saleId, false, prefetchedHtml});
//
// Object names: thermalReceiptPreview, thermalReceiptCard, thermalReceiptLoading,
// thermalReceiptFailure, thermalReceiptRetry.
class ThermalReceiptPreview : public QWidget {
    Q_OBJECT
public:
    struct Options {
        qint64 saleId = 0;
        bool compact = false;
        std::optional<QString> initialHtml; // HTML the caller already fetched
        std::optional<double> maxWidth;
        bool fillWidth = false;
    };
    explicit ThermalReceiptPreview(Options options, QWidget* parent = nullptr);

    // A new sale or initial HTML (compared by value) starts a new load.
    void setSale(qint64 saleId, const std::optional<QString>& initialHtml);

    bool isLoading() const { return loading_; }
    bool hasFailed() const { return failed_; }
    int generation() const { return generation_; }
    double contentHeight() const { return contentHeight_; }
    std::optional<QString> loadedHtml() const { return loadedHtml_; }
    // initialHtml when given, else the loaded HTML.
    std::optional<QString> effectiveHtml() const;
    QSize cardSize() const;

    // The card for a parent that allows W x H (none: unbounded).
    struct Sizing {
        QSize card;
        bool scrolls = false; // centred in a scroll view limited to the width and the available height
    };
    // thermalWidth: the card of a thermal ticket, the paper's printed width.
    static Sizing sizeFor(bool a4, std::optional<int> width, std::optional<int> height, double contentHeight,
                          bool compact, bool fillWidth, std::optional<double> maxWidth, int thermalWidth = 302);
    // Whether the receipt shows in rich text (else in the web view).
    bool showsRichText() const;

    static constexpr int kSecondFetchDelayMs = 450;
    static constexpr int kLoadTimeoutMs = 25'000;
    // Test seam: the load time-out (nullopt restores 25 s).
    static void setLoadTimeoutForTesting(std::optional<int> ms);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void scheduleLoad();
    // Runs `work` on a turn of its own once the next frame that paints the
    // preview is over, or shortly when no frame does (hidden, scrolled away):
    // a receipt's layout takes milliseconds, and added to a sheet's first
    // frame it would hold the screen for more than one.
    void afterNextFrame(std::function<void()> work);
    void runAfterFrame();
    bool showsGivenReceipt() const;
    void obtainHtml(int generation, std::function<void(std::optional<QString>)> done);
    void fetchOnce(int generation, bool second, std::function<void(std::optional<QString>)> done);
    void markLoadFailed();
    void showInWebView(int generation, const QString& html, const QString& base);
    void showAsRichText(int generation, const QString& html);
    int thermalCardWidth() const;
    Sizing sizing() const;
    void onPageReady(int generation);
    void measure(int generation, std::function<void()> then = {});
    void applyState();
    void relayout();

    Options options_;
    bool loading_ = true;
    bool failed_ = false;
    double contentHeight_ = 320;
    int generation_ = 0;
    std::optional<int> readyGeneration_;
    std::optional<QString> loadedHtml_;
    qint64 loadedSaleId_ = 0; // the sale loadedHtml_ is the receipt of
    QTimer* timeout_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* holder_ = nullptr;
    CorvantaBox* card_ = nullptr;
    QWidget* overlay_ = nullptr;
    CorvantaText* loadingText_ = nullptr;
    CorvantaText* failureText_ = nullptr;
    PreviewWebViewController* controller_ = nullptr;
    ReceiptRichTextView* richText_ = nullptr;
    int paperWidthMm_ = 80;
    QVariantAnimation* sizeAnimation_ = nullptr;
    QSize targetCard_;
    bool loadScheduled_ = false;
    std::vector<std::function<void()>> afterFrame_;
    static constexpr int kNoFrameWaitMs = 50;
};

// The row naming a receipt's format: "A4 format", or "Thermal format 80 mm"
// with the width of the paper it prints on (the receipt printer's, else the
// cached receipt settings', 80 mm when none are cached).
class ThermalReceiptFormatLabel : public QWidget {
    Q_OBJECT
public:
    explicit ThermalReceiptFormatLabel(const std::optional<QString>& html = std::nullopt, QWidget* parent = nullptr);
    void setHtml(const std::optional<QString>& html);
    QString text() const;
    static QString textFor(const std::optional<QString>& html);

private:
    QLabel* icon_ = nullptr;
    CorvantaText* text_ = nullptr;
    std::optional<QString> html_;
};
