/*
 * Shows one sale's receipt between a top bar and the print and share buttons, and keeps the whole
 * screen in step with the receipt's format. The constructor builds the widgets, paints them from
 * the cached settings, then asks for the settings and the HTML; either answer leads back to
 * refresh(), which works out the format again and restyles everything. Printing, sharing and
 * opening in the browser each hold a flag while they run, so a second click is ignored. Callbacks
 * reach the screen through a QPointer, since it may be closed before they answer.
 */
#include "app/widgets/printing/receipt_viewer_screen.h"

#include "app/kit/tr3.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/adaptive/adaptive_responsive.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/print_share_actions.h"
#include "app/widgets/printing/printing_backdrop.h"
#include "app/widgets/printing/thermal_receipt_preview.h"
#include "core/platform/adaptive_breakpoint.h"
#include "services/printing/document_share_service.h"
#include "services/printing/local_document.h"
#include "services/printing/printing_backend.h"
#include "services/printing/receipt_documents_api.h"
#include "services/printing/receipt_format_utils.h"
#include "services/printing/receipt_preview_html.h"
#include "services/printing/receipt_settings_cache.h"
#include "services/printing/thermal_printer_service.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {
constexpr QRgb kViewerLightPage = 0xFFE2E8F0;
constexpr QRgb kViewerDarkBar = 0xFF1E293B;
constexpr QRgb kViewerInk = 0xFF0F172A;
const Tr3 kViewerShareFailed = Tr3("ReceiptViewerScreen", "Impossible de partager le document");
const Tr3 kViewerOpenFailed = Tr3("ReceiptViewerScreen", "Impossible d'ouvrir le reçu");

QToolButton* viewerBarButton(char32_t icon, const QString& tooltip, const QString& name) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setFont(corvantaIconFont(22));
    b->setText(lucideGlyph(icon));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(40, 40);
    return b;
}

// Kept apart from the button's creation because the ink follows the format: refresh() calls this
// again each time with the current colour.
void paintViewerBarButton(QToolButton* b, QColor color) {
    b->setStyleSheet(QStringLiteral("QToolButton { color: %1; background: transparent; border: none; border-radius: 20px; }"
                                    "QToolButton:hover { background: rgba(127, 127, 127, 40); }")
                         .arg(color.name()));
}
} // namespace

// Only a missing number gives the general title. A number such as A-12 fills the placeholder and
// gives "Ticket A-12" before translation.
QString ReceiptViewerScreen::titleFor(const std::optional<QString>& saleNumber) {
    if (!saleNumber) return Tr3("ReceiptViewerScreen", "Reçu vente").text();
    return Tr3("ReceiptViewerScreen", "Ticket %1").arg(*saleNumber).text();
}

void ReceiptViewerScreen::open(QWidget* context, qint64 saleId, const std::optional<QString>& saleNumber,
                               std::function<void()> closed) {
    // Without a context no page is pushed, and the closed callback is dropped without being
    // called.
    if (!context) return;
    CorvantaPageRoute::push(
        context,
        [saleId, saleNumber](CorvantaPageRoute* route) -> QWidget* {
            auto* screen = new ReceiptViewerScreen(saleId, saleNumber);
            // The screen knows nothing of its route: it emits closeRequested, and this connection
            // closes the page. The guard makes a request that comes after the route is gone do
            // nothing.
            QPointer<CorvantaPageRoute> guard(route);
            connect(screen, &ReceiptViewerScreen::closeRequested, screen, [guard] {
                if (guard) guard->closePage();
            });
            return screen;
        },
        std::move(closed));
}

// The order matters: refresh() uses the bar, the backdrop, the preview and both buttons without
// null checks, so all of them must exist before its first call. The two requests come last because
// their answers call refresh() as well.
ReceiptViewerScreen::ReceiptViewerScreen(qint64 saleId, const std::optional<QString>& saleNumber, QWidget* parent)
    : QWidget(parent), saleId_(saleId), saleNumber_(saleNumber) {
    setObjectName(QStringLiteral("receiptViewerScreen"));
    setAutoFillBackground(true);

    // Top bar: back, title and format, share, browser.
    bar_ = new QWidget;
    bar_->setObjectName(QStringLiteral("receiptViewerBar"));
    bar_->setAutoFillBackground(true);
    auto* barRow = new QHBoxLayout(bar_);
    barRow->setContentsMargins(8, 8, 12, 8);
    barRow->setSpacing(8);
    back_ = viewerBarButton(LucideIcons::arrowLeft, Tr3("ReceiptViewerScreen", "Retour").text(), QStringLiteral("receiptViewerBack"));
    connect(back_, &QToolButton::clicked, this, &ReceiptViewerScreen::closeRequested);
    barRow->addWidget(back_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // White is only a starting colour; refresh() sets the real ink before the constructor ends.
    title_ = new CorvantaText(titleFor(saleNumber_), corvantaTitleFont(18, QFont::ExtraBold), Qt::white);
    title_->setObjectName(QStringLiteral("receiptViewerTitle"));
    title_->setMaxLines(1);
    format_ = new CorvantaText(QString(), corvantaBodyFont(12, QFont::DemiBold), Qt::white);
    format_->setObjectName(QStringLiteral("receiptViewerFormat"));
    texts->addWidget(title_);
    texts->addWidget(format_);
    barRow->addLayout(texts, 1);
    browser_ = viewerBarButton(LucideIcons::globe, Tr3("ReceiptViewerScreen", "Navigateur").text(),
                               QStringLiteral("receiptViewerBrowser"));
    connect(browser_, &QToolButton::clicked, this, &ReceiptViewerScreen::openInBrowser);
    barRow->addWidget(browser_);

    // The receipt on its backdrop.
    area_ = new PrintingBackdrop;
    area_->setObjectName(QStringLiteral("receiptViewerArea"));
    // previewBox_ is a child of the backdrop but in no layout, so nothing moves it when the
    // backdrop is resized. The event filter catches the resize and places it.
    area_->installEventFilter(this);
    previewBox_ = new QWidget(area_);
    auto* boxLayout = new QVBoxLayout(previewBox_);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    preview_ = new ThermalReceiptPreview({saleId_, false, std::nullopt});
    boxLayout->addWidget(preview_);

    // Share and print.
    shareButton_ = new CorvantaButton(Tr3("ReceiptViewerScreen", "Partager").text(), CorvantaButton::Look::outlined,
                                      CorvantaColors::color(CorvantaColors::indigo));
    shareButton_->setObjectName(QStringLiteral("receiptViewerShare"));
    shareButton_->setMetrics(52, 14, 15, QFont::ExtraBold);
    shareButton_->setLeadingIcon(LucideIcons::share2, 18);
    connect(shareButton_, &QPushButton::clicked, this, [this] { shareReceipt(documentShareOriginFrom(shareButton_)); });
    printButton_ = new CorvantaButton(Tr3("ReceiptViewerScreen", "Imprimer le ticket").text(),
                                      CorvantaButton::Look::filled, CorvantaColors::color(CorvantaColors::indigo));
    printButton_->setObjectName(QStringLiteral("receiptViewerPrint"));
    printButton_->setMetrics(52, 14, 15, QFont::ExtraBold);
    printButton_->setLeadingIcon(LucideIcons::printer, 18);
    connect(printButton_, &QPushButton::clicked, this, &ReceiptViewerScreen::printReceipt);
    buttons_ = new AdaptiveButtonBar({shareButton_, printButton_}, 560, 10);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar_);
    column->addWidget(area_, 1);
    auto* bottom = new QWidget;
    bottom->setObjectName(QStringLiteral("receiptViewerButtons"));
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(18, 8, 18, 16);
    bottomLayout->addWidget(buttons_);
    column->addWidget(bottom);

    // Paints at once from whatever the cache holds, so the screen has a look before any answer
    // arrives. The format may still change afterwards.
    refresh();
    // The settings fill the cache; the receipt is fetched once for the format.
    QPointer<ReceiptViewerScreen> self(this);
    if (const auto& resolve = PrintingBackend::instance().resolveReceiptSettings) {
        // The settings handed to the callback are not read here: refresh() gets them from the
        // cache through isA4().
        resolve(this, [self](ReceiptSettings) {
            if (self) self->refresh();
        });
    }
    prefetchReceiptHtml();
}

void ReceiptViewerScreen::prefetchReceiptHtml() {
    const auto& fetch = PrintingBackend::instance().fetchReceiptHtml;
    // With no fetcher prefetched_ stays empty, and the format is decided with the settings alone.
    if (!fetch) return;
    QPointer<ReceiptViewerScreen> self(this);
    fetch(saleId_, this, [self](std::optional<QString> html) {
        // An answer that is no receipt is dropped: the preview loads by itself.
        if (!self || !isValidReceiptHtml(html)) return;
        // Stored before refresh(), because isA4() reads prefetched_ to decide the format the
        // screen is painted in.
        self->prefetched_ = html->trimmed();
        self->preview_->setSale(self->saleId_, self->prefetched_);
        self->refresh();
    });
}

// Worked out at each call and never stored, so the answer can change when the HTML or the settings
// arrive. Whatever changes either must call refresh() to bring the colours and the layout along.
bool ReceiptViewerScreen::isA4() const { return receiptPreviewIsA4Format(prefetched_, cachedReceiptSettings()); }

// The side margin shared by the preview and the bottom buttons, which keeps their edges in line on
// narrow screens: 18, 28 or 32 px as the window class grows.
int ReceiptViewerScreen::horizontalMargin() const {
    switch (AdaptiveMetrics::of(this).breakpoint) {
    case AdaptiveBreakpoint::compact: return 18;
    case AdaptiveBreakpoint::medium: return 28;
    default: return 32;
    }
}

// Brings every format-dependent and busy-dependent part in line with the current state. It holds
// no state of its own and may run any number of times, so code that changes a flag, the HTML or
// the settings just calls it afterwards.
void ReceiptViewerScreen::refresh() {
    const bool a4 = isA4();
    const QColor page = CorvantaColors::color(a4 ? kViewerLightPage : kViewerDarkBar);
    const QColor ink = a4 ? CorvantaColors::color(kViewerInk) : QColor(Qt::white);
    QPalette pal = palette();
    // The screen and its bar both fill their background from the palette's Window colour, so both
    // are given the same one.
    pal.setColor(QPalette::Window, page);
    setPalette(pal);
    bar_->setPalette(pal);
    title_->setColor(ink);
    format_->setColor(a4 ? CorvantaColors::color(CorvantaColors::slate) : QColor(255, 255, 255, 190));
    format_->setText(a4 ? Tr3("ReceiptViewerScreen", "Format A4").text()
                        : Tr3("ReceiptViewerScreen", "Format thermique %1 mm")
                              .arg(thermalReceiptPaperWidthMm()) // the paper it prints on
                              .text());
    paintViewerBarButton(back_, ink);
    paintViewerBarButton(browser_, ink);
    // The share button keeps its colour for life: a new look gets a new one.
    if (!topShare_ || topShare_->property("a4").toBool() != a4 || !topShare_->property("a4").isValid()) {
        auto* layout = static_cast<QHBoxLayout*>(bar_->layout());
        if (topShare_) {
            layout->removeWidget(topShare_);
            // Deleted later rather than at once, so a refresh that runs inside one of the button's
            // own handlers does not destroy it under them.
            topShare_->deleteLater();
        }
        // Looked up after the old button has left the layout. With back, texts, share and browser,
        // the browser button moves from 3 to 2, and inserting at 2 puts the new share button
        // before it again; the earlier index would put it after.
        const int at = layout->indexOf(browser_);
        const qint64 id = saleId_;
        const std::optional<QString> number = saleNumber_;
        QPointer<ReceiptViewerScreen> self(this);
        topShare_ = new DocumentShareIconButton(
            [self, id, number](const QRect& origin, std::function<void(DocumentShareResult)> done) {
                DocumentShareService::instance().shareSaleReceipt(id, number, origin, self, done);
            },
            Tr3("ReceiptViewerScreen", "Partager").text(), LucideIcons::share2, 20, ink);
        topShare_->setObjectName(QStringLiteral("receiptViewerTopShare"));
        topShare_->setProperty("a4", a4);
        layout->insertWidget(at, topShare_);
    }
    area_->setLook(CorvantaColors::color(a4 ? kViewerLightPage : PrintingBackdrop::kDarkPage), !a4);
    area_->setProperty("a4", a4);
    const int margin = horizontalMargin();
    // The buttons' parent is the bottom strip, which took them over when they joined its layout.
    // This is why refresh() cannot run before the constructor has built that strip.
    buttons_->parentWidget()->layout()->setContentsMargins(margin, 8, margin, 16);
    shareButton_->setEnabled(!sharing_);
    shareButton_->setBusy(sharing_);
    printButton_->setEnabled(!printing_);
    printButton_->setBusy(printing_);
    placePreview();
}

// Centres the preview in the backdrop. On a wide window with a 1000 px area and 32 px margins, 936
// px are left: A4 is capped at 860 and starts at x = 70, thermal is capped at 420 and starts at x
// = 290. On compact and medium windows a thermal receipt takes all the width between the margins.
void ReceiptViewerScreen::placePreview() {
    const bool a4 = isA4();
    const int margin = horizontalMargin();
    const int areaW = area_->width();
    const int areaH = area_->height();
    const AdaptiveBreakpoint bp = AdaptiveMetrics::of(this).breakpoint;
    int maxW = areaW - 2 * margin;
    if (a4) maxW = std::min(maxW, 860);
    else if (bp != AdaptiveBreakpoint::compact && bp != AdaptiveBreakpoint::medium) maxW = std::min(maxW, 420);
    // An area narrower than its margins would give a negative width: 30 px with 18 px margins
    // leaves -6, which becomes 0.
    const int w = std::max(0, maxW);
    const int h = std::max(0, std::min(areaH - 32, areaH - 48));
    previewBox_->setGeometry((areaW - w) / 2, (areaH - h) / 2, w, h);
}

bool ReceiptViewerScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) {
        placePreview();
        // The window class may have changed with the size, so the button margins are read again
        // together with the preview's place.
        const int margin = horizontalMargin();
        buttons_->parentWidget()->layout()->setContentsMargins(margin, 8, margin, 16);
    }
    // The resize is only observed: it goes on to the backdrop as usual.
    return QWidget::eventFilter(watched, event);
}

void ReceiptViewerScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // refresh() rewrites the format line but not the title, so the title is translated again
        // here.
        title_->setText(titleFor(saleNumber_));
        refresh();
    }
}

void ReceiptViewerScreen::printReceipt() {
    if (printing_) return;
    // Set before the call, since finish may run before the call returns. The refresh that follows
    // disables the button and shows it busy.
    printing_ = true;
    refresh();
    QPointer<ReceiptViewerScreen> self(this);
    // The one way out of the busy state, for success and failure alike; the result itself is not
    // used here.
    auto finish = [self](bool) {
        if (!self) return;
        self->printing_ = false;
        self->refresh();
    };
    try {
        printSaleReceiptWithFeedback(this, saleId_, saleNumber_, finish);
    } catch (const std::exception& e) {
        // Nothing escapes a click: the button comes back and the failure is shown.
        qWarning("receipt print failed: %s", e.what());
        CorvantaSnackBar::show(this, Tr3("ReceiptViewerScreen", "Échec impression").text());
        finish(false);
    }
}

void ReceiptViewerScreen::shareReceipt(const QRect& origin) {
    if (sharing_) return;
    sharing_ = true;
    refresh();
    QPointer<ReceiptViewerScreen> self(this);
    // Gives the feedback and frees the button. The catch below sends its error through here as
    // well, so a thrown failure is reported in the same way as a returned one.
    auto finish = [self](DocumentShareResult r) {
        if (!self) return;
        showDocumentShareFeedback(self, r, kViewerShareFailed.text());
        self->sharing_ = false;
        self->refresh();
    };
    try {
        DocumentShareService::instance().shareSaleReceipt(saleId_, saleNumber_, origin, this, finish);
    } catch (const std::exception& e) {
        qWarning("receipt share failed: %s", e.what());
        finish(DocumentShareResult::failure(QString::fromUtf8(e.what())));
    }
}

// Downloads the receipt, checks it, writes it to a temporary file and opens that file. A failure
// at any of these steps ends in the same message.
void ReceiptViewerScreen::openInBrowser() {
    // The receipt needs the session: a local copy goes to the browser, never the address.
    if (opening_) return;
    const auto& fetch = PrintingBackend::instance().fetchAuthenticatedBytes;
    if (!fetch) return;
    // Set only once a fetcher is known to exist; set earlier, the return above would leave it on
    // and block later clicks. The callback clears it first, whatever the answer.
    opening_ = true;
    const qint64 id = saleId_;
    QPointer<ReceiptViewerScreen> self(this);
    fetch(ReceiptDocumentsApi::receiptUrl(id), this, [self, id](std::optional<QByteArray> bytes) {
        if (!self) return;
        self->opening_ = false;
        // No bytes and a refused body both leave html empty, so no file is written and path stays
        // empty too.
        const auto html = bytes ? ReceiptDocumentsApi::acceptReceiptBody(QString::fromUtf8(*bytes)) : std::nullopt;
        std::optional<QString> path;
        if (html) {
            const QString base = PrintingBackend::instance().apiBaseUrl ? PrintingBackend::instance().apiBaseUrl() : QString();
            // The copy is opened from disk, where relative image addresses would no longer lead to
            // the server, so they are resolved against the API base first. Sale 42 is saved as
            // recu_42.html.
            path = saveTemporaryDocument(resolveReceiptAssetUrls(*html, base).toUtf8(), QStringLiteral("corvanta-receipts"),
                                         QStringLiteral("recu_%1.html").arg(id));
        }
        if (!path || !openLocalDocument(*path)) {
            // If the screen is hidden by the time the answer comes, the failure is not announced.
            if (self->isVisible()) CorvantaSnackBar::show(self, kViewerOpenFailed.text());
        }
    });
}
