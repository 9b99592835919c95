/*
 * Loads receipt HTML through a callback and shows it in a card, with a spinner while waiting and a
 * retry button on failure. Requests pass through a quiet timer to loadHtml, which sends thermal
 * receipts to a rich-text view and A4 pages to an embedded web view, or to rich text when there is
 * none. Each load takes a new generation number, and late answers carrying an older one are
 * dropped. The steps change the shared flags and then call applyState, which derives the visible
 * page, colours and height from them.
 */
#include "app/widgets/printing/receipt_html_preview.h"

#include "app/kit/tr3.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/preview_web_view_controller.h"
#include "app/widgets/printing/receipt_rich_text_view.h"
#include "services/printing/printing_backend.h"
#include "services/printing/receipt_format_utils.h"
#include "services/printing/receipt_preview_html.h"
#include "services/printing/thermal_printer_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr QRgb kHtmlPreviewDarkSlate = 0xFF1E293B;
QColor htmlPreviewWhite70() { return QColor(255, 255, 255, 179); }
} // namespace

ReceiptHtmlPreview::ReceiptHtmlPreview(Loader loader, int reloadKey, double height, bool isA4, QWidget* parent)
    : QWidget(parent), loader_(std::move(loader)), reloadKey_(reloadKey), height_(std::max(220.0, height)), isA4_(isA4) {
    setObjectName(QStringLiteral("receiptHtmlPreview"));
    quiet_ = new QTimer(this);
    quiet_->setSingleShot(true);
    // Single shot with a restart on each request: several changes in quick succession lead to one
    // load, kQuietMs after the last.
    quiet_->setInterval(kQuietMs);
    connect(quiet_, &QTimer::timeout, this, &ReceiptHtmlPreview::loadHtml);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    card_ = new CorvantaBox;
    card_->setObjectName(QStringLiteral("receiptHtmlPreviewCard"));
    outer->addWidget(card_);
    auto* column = new QVBoxLayout(card_);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    icon_ = new QLabel;
    header->addWidget(icon_);
    title_ = new CorvantaText(Tr3("ReceiptHtmlPreview", "Aperçu du ticket").text(),
                              corvantaBodyFont(13, QFont::Bold), Qt::white);
    header->addWidget(title_, 1);
    // One spinner per look: indigo on the light card, white on the dark one.
    headerSpinner_ = new CorvantaProgressRing(16, 2, htmlPreviewWhite70());
    headerSpinner_->setObjectName(QStringLiteral("receiptHtmlPreviewSpinner"));
    header->addWidget(headerSpinner_);
    headerSpinnerA4_ = new CorvantaProgressRing(16, 2, CorvantaColors::color(CorvantaColors::indigo));
    headerSpinnerA4_->setObjectName(QStringLiteral("receiptHtmlPreviewSpinnerA4"));
    header->addWidget(headerSpinnerA4_);
    column->addLayout(header);

    body_ = new QStackedWidget;
    body_->setObjectName(QStringLiteral("receiptHtmlPreviewBody"));
    spinnerBox_ = new QWidget;
    auto* sb = new QVBoxLayout(spinnerBox_);
    bodySpinner_ = new CorvantaProgressRing(28, 3, Qt::white);
    bodySpinnerA4_ = new CorvantaProgressRing(28, 3, CorvantaColors::color(CorvantaColors::indigo));
    sb->addWidget(bodySpinner_, 0, Qt::AlignCenter);
    sb->addWidget(bodySpinnerA4_, 0, Qt::AlignCenter);
    body_->addWidget(spinnerBox_);
    failureBox_ = new QWidget;
    failureBox_->setObjectName(QStringLiteral("receiptHtmlPreviewFailure"));
    auto* fb = new QVBoxLayout(failureBox_);
    fb->addStretch();
    failureText_ = new CorvantaText(Tr3("ReceiptHtmlPreview", "Impossible de charger le reçu.").text(),
                                    corvantaBodyFont(13, QFont::DemiBold), CorvantaColors::color(CorvantaColors::slate));
    failureText_->setAlignment(Qt::AlignHCenter);
    fb->addWidget(failureText_);
    auto* retry = new CorvantaButton(Tr3("ReceiptHtmlPreview", "Réessayer").text(), CorvantaButton::Look::ghost,
                                     CorvantaColors::color(CorvantaColors::indigo));
    retry->setObjectName(QStringLiteral("receiptHtmlPreviewRetry"));
    connect(retry, &QPushButton::clicked, this, &ReceiptHtmlPreview::scheduleLoad);
    fb->addWidget(retry, 0, Qt::AlignHCenter);
    fb->addStretch();
    body_->addWidget(failureBox_);
    column->addWidget(body_);

    applyState();
    // After the first frame.
    QTimer::singleShot(0, this, &ReceiptHtmlPreview::scheduleLoad);
}

// For A4 the given height is kept within 520 to 860, so 1000 becomes 860. For a ticket the content
// decides: unmeasured it is 280 + 16 = 296, and a measured 700 with a height of 500 gives 716, cut
// to 500. The inner max keeps the upper bound from falling below 220, which std::clamp requires.
int ReceiptHtmlPreview::bodyHeightFor(bool a4, double height, std::optional<double> measured) {
    if (a4) return int(std::clamp(height, 520.0, 860.0));
    return int(std::clamp(measured.value_or(280.0) + 16, 220.0, std::max(220.0, height)));
}

int ReceiptHtmlPreview::bodyHeight() const {
    // Once an A4 page has been measured and a web view exists, its own height counts instead of
    // the configured one, within 520 to 1400.
    if (controller_ && isA4_ && measured_) return int(std::clamp(*measured_, 520.0, 1400.0));
    return bodyHeightFor(isA4_, height_, measured_);
}

void ReceiptHtmlPreview::configure(int reloadKey, double height, bool isA4) {
    // Compared before the fields are overwritten, otherwise no change would be seen. A change of
    // height alone only resizes the box and does not fetch the receipt again.
    const bool reload = reloadKey != reloadKey_ || isA4 != isA4_;
    reloadKey_ = reloadKey;
    height_ = std::max(220.0, height);
    isA4_ = isA4;
    applyState();
    if (reload) scheduleLoad();
}

void ReceiptHtmlPreview::scheduleLoad() { quiet_->start(); }

void ReceiptHtmlPreview::loadHtml() {
    // Taking a new number makes the callbacks of every earlier load stale, including those still
    // waiting for a web view or a measurement.
    const int generation = ++generation_;
    loading_ = true;
    failed_ = false;
    applyState();
    // A missing loader is treated as a failed load, so the retry page appears instead of an
    // endless spinner.
    if (!loader_) {
        loading_ = false;
        failed_ = true;
        return applyState();
    }
    loader_(this, [this, generation](std::optional<QString> html) {
        if (generation != generation_) return;
        if (!isValidReceiptHtml(html)) {
            loading_ = false;
            failed_ = true;
            return applyState();
        }
        // Kept because applyState chooses the page from it, and because the rich-text fallback
        // needs the text before it was enhanced for the web view.
        html_ = html->trimmed();
        // The HTML itself decides which view is used; isA4_ only governs the card's look and the
        // height rules.
        if (!receiptHtmlIsA4(*html_)) return showAsRichText(*html_);
        const QString base = PrintingBackend::instance().apiBaseUrl ? PrintingBackend::instance().apiBaseUrl() : QString();
        showInWebView(generation, enhanceReceiptHtmlForMobilePreview(*html_, base), base);
    });
}

void ReceiptHtmlPreview::showAsRichText(const QString& html) {
    if (!richText_) {
        // The receipt on its paper, centred, scrolling when taller than the box.
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        richText_ = new ReceiptRichTextView;
        column->addWidget(richText_, 0, Qt::AlignHCenter | Qt::AlignTop);
        column->addStretch();
        scroll->setWidget(holder);
        richTextBox_ = scroll;
        body_->addWidget(richTextBox_);
    }
    // This can be true here when no web view could be created. A 600 px body then gives a width of
    // 576, and a 300 px one is held at 320.
    const bool a4 = receiptHtmlIsA4(html);
    // The settings being edited name their paper in the sample; else the printer's.
    const int width = a4 ? std::max(320, body_->width() - 24)
                         : ReceiptRichTextView::paperWidthPx(receiptHtmlPaperWidthMm(html).value_or(thermalReceiptPaperWidthMm()));
    richText_->setReceiptHtml(html, width);
    // The content height depends on the width, so it is read after the HTML has been set at that
    // width. The fixed size lets the surrounding area scroll instead of squeezing the receipt.
    richText_->setFixedSize(width, richText_->contentHeight());
    measured_ = richText_->contentHeight();
    loading_ = false;
    applyState();
}

void ReceiptHtmlPreview::showInWebView(int generation, const QString& html, const QString& base) {
    // Captures copies of the HTML and base address, since it may run later, when the controller
    // has been created.
    auto bind = [this, generation, html, base] {
        // The controller is reused between loads; without this, each load would add another pair
        // of handlers next to those of the previous ones.
        controller_->disconnect(this);
        connect(controller_, &PreviewWebViewController::pageFinished, this, [this, generation] {
            if (generation != generation_) return;
            loading_ = false;
            measureHeight(generation);
        });
        connect(controller_, &PreviewWebViewController::loadFailed, this, [this, generation] {
            // Errors reported after the page has finished are ignored, so a page already shown is
            // not replaced by the failure box.
            if (generation != generation_ || !loading_) return;
            loading_ = false;
            failed_ = true;
            applyState();
        });
        // Loading starts after both handlers are connected, so a signal sent at once is not
        // missed.
        controller_->loadHtml(html, base);
        applyState();
    };
    if (controller_) return bind();
    createPreviewWebViewController(this, {}, [this, generation, bind](PreviewWebViewController* controller) {
        // A newer load has started meanwhile and asks for its own controller, so this one is
        // discarded rather than stored.
        if (generation != generation_) {
            delete controller;
            return;
        }
        // No embedded web view here: the receipt in rich text.
        if (!controller) return showAsRichText(html_.value_or(QString()));
        controller_ = controller;
        body_->addWidget(controller_->view());
        bind();
    });
}

void ReceiptHtmlPreview::measureHeight(int generation) {
    if (generation != generation_ || !controller_) return;
    controller_->measureContentHeight([this, generation](int h) {
        if (generation != generation_) return;
        // A height of zero or less is no measurement: the previous value stays, but the state is
        // still applied so the finished page appears.
        if (h > 0) measured_ = h;
        applyState();
    });
}

void ReceiptHtmlPreview::applyState() {
    // Light card for an A4 format, dark slate for a thermal one.
    const QColor fill = isA4_ ? CorvantaColors::color(CorvantaKitColors::mist) : CorvantaColors::color(kHtmlPreviewDarkSlate);
    const QColor border = isA4_ ? CorvantaColors::color(CorvantaColors::line) : QColor(255, 255, 255, 30);
    card_->setDecoration(CorvantaDecoration::filled(fill, 18).withBorder(border, 1));
    card_->setProperty("dark", !isA4_);
    setCorvantaIcon(icon_, isA4_ ? LucideIcons::fileText : LucideIcons::receipt, 18,
                    isA4_ ? CorvantaColors::color(CorvantaColors::slate) : htmlPreviewWhite70());
    title_->setColor(isA4_ ? CorvantaColors::color(CorvantaColors::ink) : QColor(Qt::white));
    failureText_->setColor(isA4_ ? CorvantaColors::color(CorvantaColors::slate) : htmlPreviewWhite70());
    headerSpinner_->setVisible(loading_ && !isA4_);
    headerSpinnerA4_->setVisible(loading_ && isA4_);
    bodySpinner_->setVisible(!isA4_);
    bodySpinnerA4_->setVisible(isA4_);
    // Both views persist once created, so existence alone cannot choose between them. A ticket
    // uses rich text even if a web view remains from an earlier A4 page; an A4 page uses it only
    // when there is no controller.
    const bool richText = richText_ && html_ && (!receiptHtmlIsA4(*html_) || !controller_);
    // Failure comes first. During a reload an existing web view is shown instead of the spinner
    // page, and the ring in the header marks the progress.
    if (failed_) body_->setCurrentWidget(failureBox_);
    else if (!loading_ && richText) body_->setCurrentWidget(richTextBox_);
    else if (controller_) body_->setCurrentWidget(controller_->view());
    else body_->setCurrentWidget(spinnerBox_);
    // Set last, since the height depends on the format, the measurement and whether a controller
    // exists.
    body_->setFixedHeight(bodyHeight());
}
