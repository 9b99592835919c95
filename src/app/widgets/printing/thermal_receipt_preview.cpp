/*
 * Shows a sale's receipt in a card that sizes itself to the receipt, plus a small row naming the
 * receipt's format. A change of sale or HTML is queued until after a frame; load() then opens a
 * new generation, obtains the HTML from the caller or the backend and passes it to the rich-text
 * view or the web view. Both routes settle contentHeight_ and call applyState(), which picks card,
 * overlay or failure view and lets relayout() size the card. The asynchronous steps share
 * loading_, failed_ and generation_, which load() must reset before it asks for HTML, because the
 * answer can come within the same call.
 */
#include "app/widgets/printing/thermal_receipt_preview.h"

#include "app/kit/tr3.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/preview_web_view_controller.h"
#include "app/widgets/printing/receipt_preview_script.h"
#include "app/widgets/printing/receipt_rich_text_view.h"
#include "services/printing/printing_backend.h"
#include "services/printing/receipt_format_utils.h"
#include "services/printing/receipt_preview_html.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/printing/thermal_printer_service.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace {
const Tr3 kThermalPreviewLoading = Tr3("ThermalReceiptPreview", "Chargement du ticket…");
const Tr3 kThermalPreviewFailure = Tr3("ThermalReceiptPreview", "Impossible de charger le reçu.");
const Tr3 kThermalPreviewRetry = Tr3("ThermalReceiptPreview", "Réessayer");

// Held in a function-local static, so one override applies to all previews. load() reads it when
// it starts the timer, so a change affects later loads and not one already running.
std::optional<int>& thermalPreviewTimeoutOverride() {
    static std::optional<int> ms;
    return ms;
}

constexpr int kThermalPreviewAnimationMs = 200;
} // namespace

void ThermalReceiptPreview::setLoadTimeoutForTesting(std::optional<int> ms) { thermalPreviewTimeoutOverride() = ms; }

// Works from its arguments alone. A 302 px ticket with 320 px of content in a 1000 x 700 area,
// neither compact nor filling, gets w = 302 and wanted = 352, hence a 302 x 352 card.
ThermalReceiptPreview::Sizing ThermalReceiptPreview::sizeFor(bool a4, std::optional<int> width, std::optional<int> height,
                                                             double contentHeight, bool compact, bool fillWidth,
                                                             std::optional<double> maxWidth, int thermalWidth) {
    // At least 1, so the width bounds below stay positive.
    const double paper = std::max(1, thermalWidth);
    double w = width ? *width : (a4 ? 860.0 : paper);
    // With fillWidth the given width is taken as it is. Otherwise the inner min and max keep each
    // lower bound at or below its upper one, which std::clamp requires: paper of 200 px gives the
    // range 200 to 200, and a maxWidth of 250 gives 320 to 320 for A4.
    if (!fillWidth) {
        w = a4 ? std::clamp(w, 320.0, std::max(320.0, maxWidth.value_or(860.0))) : std::clamp(w, std::min(260.0, paper), paper);
    }
    // Without a height limit, a page may take 920 px and a ticket 680 px before the card stops
    // growing.
    const double available = height ? *height : (a4 ? 920.0 : 680.0);
    double wanted = 0;
    // The content gets 12 px of slack in the compact card and 32 px otherwise. The floors differ
    // too: 100 px of content wants 200 px on a compact ticket, 520 px on a compact page and 280 px
    // in the full preview.
    if (compact) wanted = a4 ? std::clamp(contentHeight + 12, 520.0, 3200.0) : std::clamp(contentHeight + 12, 200.0, 2400.0);
    else wanted = std::clamp(contentHeight + 32, 280.0, 3200.0);
    // The upper bound is itself kept at or above the lower one. With 150 px available, the compact
    // card gets the range 200 to 200 and the other card 280 to 280. With 2000 px available, the
    // non-compact card still stops at 1200.
    double h = 0;
    // Below 200 px of available height the compact card keeps 200 and scrolls.
    if (compact && !fillWidth) h = std::clamp(wanted, 200.0, std::max(200.0, available));
    else h = std::clamp(wanted, 280.0, std::clamp(available, 280.0, 1200.0));
    Sizing s;
    s.card = QSize(int(std::lround(w)), int(std::lround(h)));
    s.scrolls = !fillWidth && compact && (a4 || wanted > available);
    return s;
}

// Builds both views and the size animation before applyState(), since that call reaches
// relayout(), which uses the card and stops the animation. loading_ starts out true, so the
// overlay covers the card until the first load settles.
ThermalReceiptPreview::ThermalReceiptPreview(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("thermalReceiptPreview"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    timeout_ = new QTimer(this);
    timeout_->setSingleShot(true);

    stack_ = new QStackedWidget(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(stack_);

    // The card, centred in a scroll view that only scrolls when it is larger.
    scroll_ = new QScrollArea;
    scroll_->setFrameShape(QFrame::NoFrame);
    // The holder grows with the viewport, which gives the grid room to centre the card. The card's
    // fixed size sets the holder's minimum, so scroll bars appear once the card is larger than the
    // viewport.
    scroll_->setWidgetResizable(true);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    holder_ = new QWidget;
    auto* grid = new QGridLayout(holder_);
    grid->setContentsMargins(0, 0, 0, 0);
    card_ = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), 14)
                                .withBorder(CorvantaColors::color(CorvantaColors::line), 1)
                                .withShadow(QColor(0, 0, 0, 26), 20, 8));
    card_->setObjectName(QStringLiteral("thermalReceiptCard"));
    card_->installEventFilter(this); // its frames, to lay a receipt out after them
    auto* cardStack = new QStackedLayout(card_);
    // The receipt and the overlay share the same area and are shown together, so the overlay can
    // cover a view that is still loading.
    cardStack->setStackingMode(QStackedLayout::StackAll);
    // Leaves the 1 px border uncovered on each side. This is the 2 px that thermalCardWidth() adds
    // and that the rich-text widths subtract again.
    cardStack->setContentsMargins(1, 1, 1, 1);
    overlay_ = new CorvantaBox(CorvantaDecoration::filled(CorvantaColors::color(CorvantaColors::surface), 14));
    overlay_->setObjectName(QStringLiteral("thermalReceiptLoading"));
    auto* overlayColumn = new QVBoxLayout(overlay_);
    overlayColumn->addStretch();
    overlayColumn->addWidget(new CorvantaProgressRing(28, 3, CorvantaColors::color(CorvantaColors::indigo)), 0, Qt::AlignHCenter);
    overlayColumn->addSpacing(14);
    loadingText_ = new CorvantaText(kThermalPreviewLoading.text(), corvantaBodyFont(13, QFont::DemiBold),
                                    CorvantaColors::color(CorvantaColors::slate));
    loadingText_->setAlignment(Qt::AlignHCenter);
    overlayColumn->addWidget(loadingText_);
    overlayColumn->addStretch();
    cardStack->addWidget(overlay_);
    grid->addWidget(card_, 0, 0, Qt::AlignCenter);
    scroll_->setWidget(holder_);
    // Index 0 of the stack; the failure view becomes index 1. applyState() selects them by these
    // numbers, so the order of the two addWidget calls matters.
    stack_->addWidget(scroll_);

    // The failure view, in place of the card.
    auto* failure = new QWidget;
    failure->setObjectName(QStringLiteral("thermalReceiptFailure"));
    auto* fc = new QVBoxLayout(failure);
    fc->setContentsMargins(24, 24, 24, 24);
    fc->addStretch();
    fc->addWidget(corvantaIcon(LucideIcons::receipt, 40, CorvantaColors::color(CorvantaColors::slate)), 0, Qt::AlignHCenter);
    fc->addSpacing(10);
    failureText_ = new CorvantaText(kThermalPreviewFailure.text(), corvantaBodyFont(14, QFont::DemiBold),
                                    CorvantaColors::color(CorvantaColors::slate));
    failureText_->setAlignment(Qt::AlignHCenter);
    fc->addWidget(failureText_);
    auto* retry = new CorvantaButton(kThermalPreviewRetry.text(), CorvantaButton::Look::ghost,
                                     CorvantaColors::color(CorvantaColors::indigo));
    retry->setObjectName(QStringLiteral("thermalReceiptRetry"));
    // Retry calls load() directly, without the queue or the showsGivenReceipt() test, and the new
    // generation clears failed_.
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
    fc->addWidget(retry, 0, Qt::AlignHCenter);
    fc->addStretch();
    stack_->addWidget(failure);

    sizeAnimation_ = new QVariantAnimation(this);
    sizeAnimation_->setDuration(kThermalPreviewAnimationMs);
    sizeAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    // A fixed size makes the card's minimum and maximum equal, which relayout() takes as the sign
    // that the card has been sized before.
    connect(sizeAnimation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { card_->setFixedSize(v.toSize()); });

    applyState();
    scheduleLoad();
}

std::optional<QString> ThermalReceiptPreview::effectiveHtml() const {
    return options_.initialHtml ? options_.initialHtml : loadedHtml_;
}

QSize ThermalReceiptPreview::cardSize() const { return targetCard_; }

// Only stores the new values; what to show is decided when the queued work runs. Two calls in one
// turn therefore lead to a single load, with the values of the second.
void ThermalReceiptPreview::setSale(qint64 saleId, const std::optional<QString>& initialHtml) {
    if (saleId == options_.saleId && initialHtml == options_.initialHtml) return;
    options_.saleId = saleId;
    options_.initialHtml = initialHtml;
    scheduleLoad();
}

void ThermalReceiptPreview::scheduleLoad() {
    // After the next frame, so several changes in one turn load once.
    if (loadScheduled_) return;
    loadScheduled_ = true;
    afterNextFrame([this] {
        // Cleared before load(), so a change made from here on can queue another load.
        loadScheduled_ = false;
        if (!showsGivenReceipt()) load();
    });
}

// The first entry of a batch starts the fallback timer and later entries ride along with it.
// Whichever comes first, a paint or the 50 ms, releases the whole batch in the order it was
// queued.
void ThermalReceiptPreview::afterNextFrame(std::function<void()> work) {
    afterFrame_.push_back(std::move(work));
    if (afterFrame_.size() == 1) QTimer::singleShot(kNoFrameWaitMs, Qt::PreciseTimer, this, [this] { runAfterFrame(); });
}

void ThermalReceiptPreview::runAfterFrame() {
    // The fallback timer still fires after a paint has already released the batch, and then finds
    // nothing to do.
    if (afterFrame_.empty()) return;
    // A timer started now, in the frame: it falls due after the animation's
    // next tick, which was due before the frame began. A posted call would
    // run in the same pass as the frame.
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this, work = std::exchange(afterFrame_, {})] {
        // The batch was moved out of afterFrame_, so work that queues more work starts a new batch
        // and does not change the vector being walked here. With this widget as the timer's
        // context, the batch is dropped if the preview is destroyed first.
        for (const auto& w : work) w();
    });
}

bool ThermalReceiptPreview::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::Paint && !afterFrame_.empty()) runAfterFrame();
    return handled;
}

bool ThermalReceiptPreview::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the card's paint before the card handles it. That is early enough, because
    // runAfterFrame() only starts a timer and the work itself runs on a later turn.
    if (event->type() == QEvent::Paint && !afterFrame_.empty()) runAfterFrame();
    return QWidget::eventFilter(watched, event);
}

bool ThermalReceiptPreview::showsGivenReceipt() const {
    // The caller's copy of the receipt the preview's own fetch already shows
    // (the success sheet's fetch often lands second): laid out once only,
    // unless a load would now show it otherwise (on other paper, as a page).
    if (loading_ || failed_ || loadedSaleId_ != options_.saleId || !loadedHtml_ || !options_.initialHtml ||
        options_.initialHtml->trimmed() != *loadedHtml_)
        return false;
    // Tells whether load() would choose rich text for this HTML, by the same test it uses itself.
    // The next line then checks that rich text is what shows now, laid out for the paper width
    // currently set.
    const bool inRichText = !receiptPreviewIsA4Format(*loadedHtml_) || options_.compact;
    return inRichText && showsRichText() && paperWidthMm_ == thermalReceiptPaperWidthMm();
}

// Starts afresh whatever the preview was doing. Raising generation_ first turns the callbacks of
// the previous load into no-ops, so nothing has to be cancelled one by one.
void ThermalReceiptPreview::load() {
    const int generation = ++generation_;
    readyGeneration_.reset();
    timeout_->stop();
    loading_ = true;
    failed_ = false;
    // A provisional height until the receipt is measured; a non-compact ticket card stands at 352
    // px meanwhile if the area allows it.
    contentHeight_ = 320;
    loadedHtml_.reset();
    // Read once for each load, so the card and the text keep one width throughout.
    // showsGivenReceipt() later compares it with the current setting to notice a change of paper.
    paperWidthMm_ = thermalReceiptPaperWidthMm();
    applyState();

    // The timer is reused, so the previous load's handler is removed first; otherwise the handlers
    // would pile up with each load.
    timeout_->disconnect(this);
    connect(timeout_, &QTimer::timeout, this, [this, generation] {
        if (generation == generation_ && loading_) markLoadFailed();
    });
    // Started before the HTML is requested, because obtainHtml() can finish within the call and
    // showAsRichText() then has to find the timer running to stop it. The limit spans both fetch
    // attempts and the wait between them.
    timeout_->start(thermalPreviewTimeoutOverride().value_or(kLoadTimeoutMs));

    const QString base = PrintingBackend::instance().apiBaseUrl ? PrintingBackend::instance().apiBaseUrl() : QString();
    obtainHtml(generation, [this, generation, base](std::optional<QString> html) {
        // A load that already failed (its time-out) stays failed until Retry.
        if (generation != generation_ || failed_) return;
        if (!html) return markLoadFailed();
        // Kept as received, before any enhancement for the web view. The rich-text fallback lays
        // out this text, and showsGivenReceipt() compares the caller's copy with it.
        loadedHtml_ = html;
        loadedSaleId_ = options_.saleId;
        // The compact card (the success sheet, right after a sale) never
        // waits for a web engine either: the till goes on at once.
        if (!receiptPreviewIsA4Format(*html) || options_.compact) return showAsRichText(generation, *html);
        showInWebView(generation, enhanceReceiptHtmlForMobilePreview(*html, base), base);
    });
}

// Visibility is asked relative to the card, so the answer holds even while the preview itself is
// hidden or the failure view is in front.
bool ThermalReceiptPreview::showsRichText() const { return richText_ && richText_->isVisibleTo(card_); }

int ThermalReceiptPreview::thermalCardWidth() const {
    // The paper's printed width, with the card's border.
    return ReceiptRichTextView::paperWidthPx(paperWidthMm_) + 2;
}

// Finishes the load in one go: the layout is synchronous, so the height is known at once and no
// later measurement is needed. Also serves as the fallback for an A4 page when no web view could
// be created.
void ThermalReceiptPreview::showAsRichText(int generation, const QString& html) {
    if (generation != generation_ || failed_) return;
    timeout_->stop();
    if (!richText_) {
        // Made in the card it shows in: moved there, the view's own style
        // sheet was worked out once more, on the turn the receipt comes in.
        richText_ = new ReceiptRichTextView(card_);
        static_cast<QStackedLayout*>(card_->layout())->insertWidget(0, richText_);
    }
    // An earlier load may have left a page in the web view, which shares the card's area with the
    // text.
    if (controller_ && controller_->view()) controller_->view()->hide();
    richText_->show();
    // The width is settled before the height is known, which works because sizeFor() derives the
    // width without looking at the content height.
    richText_->setReceiptHtml(html, sizing().card.width() - 2);
    contentHeight_ = richText_->contentHeight();
    loading_ = false;
    applyState();
}

void ThermalReceiptPreview::showInWebView(int generation, const QString& html, const QString& base) {
    // Captures its values by copy, since it may run after this method has returned, when the
    // controller is created later.
    auto bind = [this, generation, html, base] {
        // Drops the connections of the previous generation, so that a reused controller reports to
        // this load only. The new ones are made before loadHtml(), so no signal of this page is
        // missed.
        controller_->disconnect(this);
        connect(controller_, &PreviewWebViewController::pageFinished, this, [this, generation] { onPageReady(generation); });
        connect(controller_, &PreviewWebViewController::loadFailed, this, [this, generation] {
            if (generation == generation_ && loading_) markLoadFailed();
        });
        controller_->loadHtml(html, base);
        relayout();
    };
    if (richText_) richText_->hide();
    if (controller_) {
        controller_->view()->show();
        return bind();
    }
    // The controller is created once and reused by later loads. If this load was replaced or has
    // failed in the meantime, the new controller has no owner here and is deleted; the check comes
    // before the null test, and deleting null does nothing.
    createPreviewWebViewController(this, {}, [this, generation, bind](PreviewWebViewController* controller) {
        if (generation != generation_ || failed_) {
            delete controller;
            return;
        }
        // No embedded web view here: the receipt in rich text, as printed.
        if (!controller) return showAsRichText(generation, loadedHtml_.value_or(QString()));
        controller_ = controller;
        static_cast<QStackedLayout*>(card_->layout())->insertWidget(0, controller_->view());
        overlay_->raise();
        bind();
    });
}

// Usable HTML from the caller is passed on within this call, with no request to the backend. Both
// routes deliver trimmed text, which showsGivenReceipt() relies on when it compares.
void ThermalReceiptPreview::obtainHtml(int generation, std::function<void(std::optional<QString>)> done) {
    if (isValidReceiptHtml(options_.initialHtml)) return done(options_.initialHtml->trimmed());
    fetchOnce(generation, false, std::move(done));
}

// Makes at most two attempts. A missing or invalid answer to the first leads to a second one 450
// ms later, and only when that fails too does done receive nullopt. If the load has been replaced,
// done is not called at all.
void ThermalReceiptPreview::fetchOnce(int generation, bool second, std::function<void(std::optional<QString>)> done) {
    const auto& fetch = PrintingBackend::instance().fetchReceiptHtml;
    if (!fetch) return done(std::nullopt);
    fetch(options_.saleId, this, [this, generation, second, done](std::optional<QString> html) {
        if (generation != generation_ || failed_) return;
        if (isValidReceiptHtml(html)) {
            // Laid out on a turn of its own: the answer often arrives beside the
            // repaint of the sheet that asked for it, and both in one pass would
            // hold the screen for more than a frame.
            afterNextFrame([this, generation, done, text = html->trimmed()] {
                // Checked again because a frame has passed since the answer came, and a new load
                // or the time-out may have intervened.
                if (generation == generation_ && !failed_) done(text);
            });
            return;
        }
        if (second) return done(std::nullopt);
        QTimer::singleShot(kSecondFetchDelayMs, this, [this, generation, done] {
            if (generation == generation_) fetchOnce(generation, true, done);
        });
    });
}

// Leaves generation_ unchanged, so an answer still under way carries a current number. That is why
// the steps that deliver HTML test failed_ as well as the generation.
void ThermalReceiptPreview::markLoadFailed() {
    timeout_->stop();
    loading_ = false;
    failed_ = true;
    applyState();
}

// Takes only the first page-finished signal of a generation. The order then is style, measure,
// reveal: the style script can change the height, so measuring comes after it, and the overlay
// stays until the first measurement has returned.
void ThermalReceiptPreview::onPageReady(int generation) {
    if (generation != generation_ || readyGeneration_ == generation || !controller_) return;
    readyGeneration_ = generation;
    timeout_->stop();
    const bool a4 = receiptPreviewIsA4Format(effectiveHtml().value_or(QString()));
    controller_->runScript(receiptPreviewStyleScript(a4), [this, generation](const QVariant&) {
        if (generation != generation_) return;
        measure(generation, [this, generation] {
            if (generation != generation_) return;
            loading_ = false;
            applyState();
            // The height may still change after the page is revealed, so it is measured three more
            // times. A measurement that finds the same height leaves the card alone.
            for (int delay : {200, 600, 1500}) {
                QTimer::singleShot(delay, this, [this, generation] { measure(generation); });
            }
        });
    });
}

void ThermalReceiptPreview::measure(int generation, std::function<void()> then) {
    if (generation != generation_ || !controller_) return;
    controller_->measureContentHeight([this, generation, then = std::move(then)](int h) {
        if (generation != generation_) return;
        // Zero or a negative height counts as no result and keeps the last one. The continuation
        // below still runs, so a failed measurement does not leave the overlay up.
        if (h > 0 && h != int(contentHeight_)) {
            contentHeight_ = h;
            relayout();
        }
        if (then) then();
    });
}

void ThermalReceiptPreview::applyState() {
    stack_->setCurrentIndex(failed_ ? 1 : 0);
    overlay_->setVisible(loading_ && !failed_);
    if (loading_) overlay_->raise();
    relayout();
}

// A width or height of zero is passed as no limit, so the defaults of sizeFor() apply and the card
// does not shrink to its minimum.
ThermalReceiptPreview::Sizing ThermalReceiptPreview::sizing() const {
    const bool a4 = receiptPreviewIsA4Format(effectiveHtml());
    const QSize area = size();
    return sizeFor(a4, area.width() > 0 ? std::optional<int>(area.width()) : std::nullopt,
                   area.height() > 0 ? std::optional<int>(area.height()) : std::nullopt, contentHeight_,
                   options_.compact, options_.fillWidth, options_.maxWidth, thermalCardWidth());
}

void ThermalReceiptPreview::relayout() {
    Sizing s = sizing();
    // A page in rich text follows the card's width: laid out again, it may
    // change its height.
    if (showsRichText() && richText_->lineWrapColumnOrWidth() != s.card.width() - 2) {
        richText_->setLineWrapColumnOrWidth(std::max(1, s.card.width() - 2));
        // One more pass is enough: the new wrap width can change the height, but the height does
        // not feed back into the card's width.
        contentHeight_ = richText_->contentHeight();
        s = sizing();
    }
    // Compared with the target and not the card's present size, so repeated calls during an
    // animation do not restart it.
    if (s.card == targetCard_) return;
    // In the middle of an animation this is the intermediate size, so a new target continues
    // smoothly from there.
    const QSize from = card_->size();
    targetCard_ = s.card;
    sizeAnimation_->stop();
    // Jumps straight to the size when there is nothing to animate from: the preview is hidden, the
    // card is empty, or its minimum and maximum still differ because it has had no fixed size yet.
    if (!isVisible() || from.isEmpty() || card_->minimumSize() != card_->maximumSize()) {
        card_->setFixedSize(s.card);
        return;
    }
    sizeAnimation_->setStartValue(from);
    sizeAnimation_->setEndValue(s.card);
    sizeAnimation_->start();
}

void ThermalReceiptPreview::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    relayout();
}

void ThermalReceiptPreview::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    relayout();
}

// ---------------------------------------------------------------- format label

ThermalReceiptFormatLabel::ThermalReceiptFormatLabel(const std::optional<QString>& html, QWidget* parent)
    : QWidget(parent), html_(html) {
    setObjectName(QStringLiteral("thermalReceiptFormatLabel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addStretch();
    icon_ = corvantaIcon(LucideIcons::receipt, 16, CorvantaColors::color(CorvantaColors::slate));
    row->addWidget(icon_);
    text_ = new CorvantaText(QString(), corvantaBodyFont(13, QFont::Bold), CorvantaColors::color(CorvantaKitColors::slateDark));
    row->addWidget(text_);
    row->addStretch();
    // Comes last because it fills the icon and the text created above.
    setHtml(html);
}

// The HTML and the cached settings together decide between page and ticket, with default settings
// when none are cached. A ticket on 80 mm paper gives "Format thermique 80 mm".
QString ThermalReceiptFormatLabel::textFor(const std::optional<QString>& html) {
    const ReceiptSettings settings = cachedReceiptSettings().value_or(ReceiptSettings{});
    if (receiptPreviewIsA4Format(html, settings)) return Tr3("ThermalReceiptPreview", "Format A4").text();
    // The paper the receipt comes out on: the receipt printer's own when one is set up.
    return Tr3("ThermalReceiptPreview", "Format thermique %1 mm").arg(thermalReceiptPaperWidthMm()).text();
}

// Settings and paper width are read at this moment, so the row reflects a later change only when
// it is called again. The icon repeats the test made in textFor() with the same inputs, so the two
// agree.
void ThermalReceiptFormatLabel::setHtml(const std::optional<QString>& html) {
    html_ = html;
    const ReceiptSettings settings = cachedReceiptSettings().value_or(ReceiptSettings{});
    const bool a4 = receiptPreviewIsA4Format(html, settings);
    setCorvantaIcon(icon_, a4 ? LucideIcons::fileText : LucideIcons::receipt, 16, CorvantaColors::color(CorvantaColors::slate));
    text_->setText(textFor(html));
}

QString ThermalReceiptFormatLabel::text() const { return text_->text(); }
