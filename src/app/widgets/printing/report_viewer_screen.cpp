/*
 * Shows one report in a full page, as PDF pages where bytes can be had and as HTML in a web view
 * otherwise. load() asks for the HTML, hands it to the print service to resolve the PDF, then
 * passes the outcome to showPdf(), showHtml() or an error text. Every state change goes through
 * fields such as loading_, error_ and ready_, and refresh() turns them into the visible stack page
 * and the enabled buttons. A generation counter drops answers that belong to an earlier load.
 * Print and share build their source again from the report type, the filters and the HTML kept by
 * the last load.
 */
#include "app/widgets/printing/report_viewer_screen.h"

#include "app/kit/tr3.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/corvanta_tokens.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_page_route.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/preview_web_view_controller.h"
#include "app/widgets/printing/print_share_actions.h"
#include "app/widgets/printing/printing_backdrop.h"
#include "app/widgets/printing/pdf_pages.h"
#include "services/printing/printing_backend.h"
#include "services/printing/receipt_print_service.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace {
// Opaque slate in 0xAARRGGBB order: alpha FF, then red 30, green 41, blue 59. It paints the window
// behind the top bar and the bottom buttons.
constexpr QRgb kReportBar = 0xFF1E293B;
const Tr3 kReportLoadFailed = Tr3("ReportViewerScreen", "Impossible de charger les rapports.");
const Tr3 kReportShareFailed = Tr3("ReportViewerScreen", "Impossible de partager le document");
const Tr3 kReportPrintStarted = Tr3("ReportViewerScreen", "Impression lancée");

// The icon is a glyph of the icon font set as the button's text, so the style sheet's color rule
// tints it, in the disabled state too. The 40 px square with a 20 px radius makes the hover ground
// a circle. The button is returned without a parent; the layout it is added to gives it one.
QToolButton* reportBarButton(char32_t icon, const QString& tooltip, const QString& name) {
    auto* b = new QToolButton;
    b->setObjectName(name);
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setFont(corvantaIconFont(22));
    b->setText(lucideGlyph(icon));
    b->setFixedSize(40, 40);
    b->setStyleSheet(QStringLiteral("QToolButton { color: white; background: transparent; border: none; border-radius: 20px; }"
                                    "QToolButton:hover { background: rgba(255, 255, 255, 30); }"
                                    "QToolButton:disabled { color: rgba(255, 255, 255, 90); }"));
    return b;
}
} // namespace

ReportPdfSource reportPdfSourceFor(const QString& reportType, const ReportsFilters& filters, const ReportUrlBuilder& urlBuilder,
                                   const std::optional<QString>& html) {
    ReportPdfSource source;
    // An empty std::function tests false, so a caller that passes {} gets the reports' own PDF
    // endpoint.
    source.pdfUrl = urlBuilder ? urlBuilder(reportType, filters) : ReportsApi::reportsPdfUrl(reportType, filters);
    source.html = html;
    // The test is on the optional, not on its text: an empty string counts as HTML already fetched
    // and sets no fetchHtml. The lambda copies the type and filters because it can run after this
    // function has returned.
    if (!html) {
        // Print and share fetch the HTML themselves when the address gives no PDF.
        source.fetchHtml = [reportType, filters](QObject* receiver, std::function<void(std::optional<QString>)> done) {
            ReportsApi::fetchReportHtml(reportType, filters, receiver, std::move(done));
        };
    }
    return source;
}

void ReportViewerScreen::open(QWidget* context, const ReportsFilters& filters, ReportUrlBuilder urlBuilder,
                              const QString& reportType, const QString& title, std::function<void()> closed) {
    if (!context) return;
    CorvantaPageRoute::push(
        context,
        [=](CorvantaPageRoute* route) -> QWidget* {
            // The page builder captured its arguments by value, as it may run after open() has
            // returned. The screen itself knows nothing of the route: it emits closeRequested and
            // this connection closes the page.
            auto* screen = new ReportViewerScreen(filters, urlBuilder, reportType, title);
            // The route may be gone by the time the signal comes, so it is held by a QPointer and
            // checked before use.
            QPointer<CorvantaPageRoute> guard(route);
            connect(screen, &ReportViewerScreen::closeRequested, screen, [guard] {
                if (guard) guard->closePage();
            });
            return screen;
        },
        std::move(closed));
}

ReportViewerScreen::ReportViewerScreen(const ReportsFilters& filters, ReportUrlBuilder urlBuilder, const QString& reportType,
                                       const QString& title, QWidget* parent)
    : QWidget(parent), filters_(filters), urlBuilder_(std::move(urlBuilder)), reportType_(reportType), title_(title) {
    setObjectName(QStringLiteral("reportViewerScreen"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, CorvantaColors::color(kReportBar));
    setPalette(pal);

    // Top bar.
    auto* bar = new QWidget;
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 12, 8);
    barRow->setSpacing(8);
    QToolButton* back = reportBarButton(LucideIcons::arrowLeft, Tr3("ReportViewerScreen", "Retour").text(),
                                        QStringLiteral("reportViewerBack"));
    connect(back, &QToolButton::clicked, this, &ReportViewerScreen::closeRequested);
    barRow->addWidget(back);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleText = new CorvantaText(title_, corvantaTitleFont(18, QFont::ExtraBold), Qt::white);
    titleText->setObjectName(QStringLiteral("reportViewerTitle"));
    titleText->setMaxLines(1);
    texts->addWidget(titleText);
    texts->addWidget(new CorvantaText(Tr3("ReportViewerScreen", "Format A4").text(), corvantaBodyFont(12, QFont::DemiBold),
                                      QColor(255, 255, 255, 190)));
    barRow->addLayout(texts, 1);
    QPointer<ReportViewerScreen> self(this);
    // The top share goes straight to shareReportAction() and reports to the button's own callback.
    // It does not touch sharing_, which belongs to the bottom share button.
    auto* topShare = new DocumentShareIconButton(
        [self](const QRect& origin, std::function<void(DocumentShareResult)> done) {
            if (self) self->shareReportAction(origin, std::move(done));
        },
        Tr3("ReportViewerScreen", "Partager").text(), LucideIcons::share2, 20, Qt::white);
    topShare->setObjectName(QStringLiteral("reportViewerTopShare"));
    barRow->addWidget(topShare);
    auto* topPrint = reportBarButton(LucideIcons::printer, Tr3("ReportViewerScreen", "Imprimer A4").text(),
                                     QStringLiteral("reportViewerTopPrint"));
    connect(topPrint, &QToolButton::clicked, this, &ReportViewerScreen::printReport);
    // Kept as a field so that refresh() can disable it while a load runs.
    topPrint_ = topPrint;
    barRow->addWidget(topPrint);

    // The report on its ruled backdrop.
    area_ = new PrintingBackdrop;
    area_->setObjectName(QStringLiteral("reportViewerArea"));
    auto* areaLayout = new QVBoxLayout(area_);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget;
    areaLayout->addWidget(stack_);
    spinner_ = new QWidget;
    auto* sl = new QVBoxLayout(spinner_);
    sl->addWidget(new CorvantaProgressRing(32, 3, Qt::white), 0, Qt::AlignCenter);
    stack_->addWidget(spinner_);

    errorView_ = new QWidget;
    errorView_->setObjectName(QStringLiteral("reportViewerErrorView"));
    auto* el = new QVBoxLayout(errorView_);
    el->setContentsMargins(24, 24, 24, 24);
    el->addStretch();
    el->addWidget(corvantaIcon(LucideIcons::fileWarning, 40, QColor(255, 255, 255, 180)), 0, Qt::AlignHCenter);
    // Created empty: refresh() writes error_ into it just before the error view is shown.
    errorLabel_ = new CorvantaText(QString(), corvantaBodyFont(14, QFont::DemiBold), Qt::white);
    errorLabel_->setObjectName(QStringLiteral("reportViewerError"));
    errorLabel_->setAlignment(Qt::AlignHCenter);
    el->addSpacing(10);
    el->addWidget(errorLabel_);
    auto* retry = new CorvantaButton(Tr3("ReportViewerScreen", "Réessayer").text(), CorvantaButton::Look::outlined, Qt::white);
    retry->setObjectName(QStringLiteral("reportViewerRetry"));
    // Retry runs the same load() as the first display, which clears the earlier result and takes a
    // new generation.
    connect(retry, &QPushButton::clicked, this, &ReportViewerScreen::load);
    el->addSpacing(10);
    el->addWidget(retry, 0, Qt::AlignHCenter);
    el->addStretch();
    stack_->addWidget(errorView_);

    // Share and print.
    shareButton_ = new CorvantaButton(Tr3("ReportViewerScreen", "Partager PDF").text(), CorvantaButton::Look::outlined,
                                      CorvantaColors::color(CorvantaColors::indigo));
    shareButton_->setObjectName(QStringLiteral("reportViewerShare"));
    shareButton_->setMetrics(52, 14, 15, QFont::ExtraBold);
    shareButton_->setLeadingIcon(LucideIcons::share2, 18);
    // The origin is worked out at the click, when the button has its final place on screen, not
    // while the layout is being built.
    connect(shareButton_, &QPushButton::clicked, this, [this] { shareReport(documentShareOriginFrom(shareButton_)); });
    printButton_ = new CorvantaButton(Tr3("ReportViewerScreen", "Imprimer PDF").text(), CorvantaButton::Look::filled,
                                      CorvantaColors::color(CorvantaColors::indigo));
    printButton_->setObjectName(QStringLiteral("reportViewerPrint"));
    printButton_->setMetrics(52, 14, 15, QFont::ExtraBold);
    printButton_->setLeadingIcon(LucideIcons::printer, 18);
    connect(printButton_, &QPushButton::clicked, this, &ReportViewerScreen::printReport);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(20, 8, 20, 16);
    buttons->setSpacing(10);
    buttons->addWidget(shareButton_, 1);
    buttons->addWidget(printButton_, 2);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(area_, 1);
    column->addLayout(buttons);

    // refresh() uses the stack, the spinner and the three buttons without null checks, so it must
    // come after all of them are built. With loading_ true from the start it shows the spinner.
    refresh();
    // The load starts from the event loop, once the constructor has returned. With this as
    // context, the call is dropped if the screen is destroyed first.
    QTimer::singleShot(0, this, &ReportViewerScreen::load);
}

// The pages go here and not with the other child widgets, because Qt deletes children in the base
// destructor, after this class's fields are gone. The view's status listener calls applyZoom() on
// this object, which needs those fields. Deleting the widget also takes it out of the stack, so it
// is not deleted twice; with no PDF shown the pointer is null and nothing happens.
ReportViewerScreen::~ReportViewerScreen() {
    // The page view holds the document and its bytes.
    delete pages_;
    pages_ = nullptr;
    pdfPages_ = nullptr;
}

// From 720 up the page has a fixed width of 680. Below that it follows the screen, so 719 gives
// 703 and 400 gives 384, and a width under 16 gives 0 rather than a negative number.
int ReportViewerScreen::pageWidthFor(int screenWidth) { return screenWidth >= 720 ? 680 : std::max(0, screenWidth - 16); }

int ReportViewerScreen::pageWidth() const { return pageWidthFor(width()); }

int ReportViewerScreen::pageCount() const { return pdfPages_ ? pdfPages_->pageCount() : 0; }

// Starts from a clean state, then chains two asynchronous steps: the HTML, then the PDF bytes
// resolved from the address or that HTML. Each step checks the generation before it touches the
// screen. html_ is not cleared here, but print and share are refused while loading_ is true, and
// the answer replaces it.
void ReportViewerScreen::load() {
    // Each load gets its own number, and callbacks carry the number they were started with. If
    // load 1 fails and a retry takes number 2, a late signal carrying 1 no longer matches and is
    // ignored.
    const int generation = ++generation_;
    loading_ = true;
    error_.reset();
    pdf_.reset();
    ready_ = false;
    // Deleting the controller clears the QPointer by itself, so refresh() cannot switch to the web
    // view of the previous load.
    delete htmlController_;
    refresh();
    QPointer<ReportViewerScreen> self(this);
    ReportsApi::fetchReportHtmlWithError(reportType_, filters_, this, [self, generation](ReportHtmlResult r) {
        if (!self || generation != self->generation_) return;
        const ReportPdfSource source = reportPdfSourceFor(self->reportType_, self->filters_, self->urlBuilder_, r.html);
        DocumentPrintService::instance().resolveReportPdfBytes(
            source, self, [self, generation, r](std::optional<QByteArray> pdf) {
                if (!self || generation != self->generation_) return;
                // Stored whichever way the report ends up being shown, so that print and share can
                // reuse this HTML instead of fetching it. It is empty when the fetch failed.
                self->html_ = r.html;
                if (pdf && !pdf->isEmpty()) {
                    self->loading_ = false;
                    self->pdf_ = *pdf;
                    // ready_ means that PDF bytes are there, even when no page view can show them.
                    // In that case error_ is set as well, and refresh() puts the error before the
                    // pages.
                    self->ready_ = true;
                    self->showPdf(*pdf);
                    // No documents module: the bytes are kept for printing and sharing.
                    if (!self->pdfPages_) self->error_ = pdfPagesUnavailableText();
                } else if (r.html && !r.html->trimmed().isEmpty()) {
                    // No PDF to be had: the HTML itself, in a web view where there is one.
                    return self->showHtml(generation, *r.html);
                } else {
                    self->loading_ = false;
                    // The fetch's own error text comes first; the general message stands in when
                    // the fetch gave none, for instance when it succeeded with blank HTML and no
                    // PDF came of it.
                    self->error_ = r.error.value_or(kReportLoadFailed.text());
                }
                self->refresh();
            });
    });
}

// Reached with loading_ still true: the spinner stays until the controller is delivered, and this
// callback is what ends the loading.
void ReportViewerScreen::showHtml(int generation, const QString& html) {
    createPreviewWebViewController(this, {}, [this, generation, html](PreviewWebViewController* controller) {
        // A newer load has begun while the web view was being made. No field holds this controller
        // yet, so it is deleted here and the newer load's state is left alone.
        if (generation != generation_) {
            delete controller;
            return;
        }
        loading_ = false;
        if (!controller) {
            error_ = kReportLoadFailed.text();
            return refresh();
        }
        htmlController_ = controller;
        controller->view()->setObjectName(QStringLiteral("reportViewerHtml"));
        stack_->addWidget(controller->view());
        // A failure can come after the HTML is already on screen. Setting error_ is enough to
        // replace it, since refresh() looks at the error before the web view.
        connect(controller, &PreviewWebViewController::loadFailed, this, [this, generation] {
            if (generation != generation_) return;
            error_ = kReportLoadFailed.text();
            refresh();
        });
        const auto& backend = PrintingBackend::instance();
        // apiBaseUrl is a function that may be unset; an empty base is passed then.
        controller->loadHtml(html, backend.apiBaseUrl ? backend.apiBaseUrl() : QString());
        refresh();
    });
}

// The page view is created once and reused by later loads, which only give it new bytes. When
// createPdfPages() returns null, pdfPages_ stays null, and load() reads that as having no viewer.
void ReportViewerScreen::showPdf(const QByteArray& bytes) {
    if (!pdfPages_) {
        PdfPagesLook look;
        // Fitting to width is off because applyZoom() sets the zoom itself, from pageWidth().
        look.fitToWidth = false;
        look.documentMargins = QMargins(8, 8, 8, 8);
        look.pageSpacing = 8;
        look.frame = false;
        look.horizontalScrollBar = false;
        // The backdrop's slate around the pages.
        look.ground = CorvantaColors::color(PrintingBackdrop::kDarkPage);
        pdfPages_ = createPdfPages(look);
        if (!pdfPages_) return;
        // The page count and size may not be known right after load(bytes), and applyZoom() then
        // returns without effect. Running it again at each status change sets the zoom once the
        // pages are there.
        pdfPages_->setStatusListener([this](PdfPagesView::Status) { applyZoom(); });
        pages_ = pdfPages_->widget();
        pages_->setObjectName(QStringLiteral("reportViewerPages"));
        stack_->addWidget(pages_);
    }
    pdfPages_->load(bytes);
    applyZoom();
}

// Makes the first page pageWidth() pixels wide; the same factor then applies to the whole
// document. It does nothing until a page with a positive width exists, so it can be called at any
// moment, from a resize or a status change alike.
void ReportViewerScreen::applyZoom() {
    if (!pdfPages_ || pdfPages_->pageCount() < 1) return;
    const double pointWidth = pdfPages_->pagePointSize(0).width();
    if (pointWidth <= 0) return;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // A point is 1/72 inch, so at 96 dots per inch one point takes 1.333 pixels. A page 595 points
    // wide is then 793 pixels at zoom 1, and a target of 680 gives a factor of about 0.857.
    const double perPoint = (screen ? screen->logicalDotsPerInch() : 96.0) / 72.0;
    pdfPages_->setZoomFactor(pageWidth() / (pointWidth * perPoint));
}

void ReportViewerScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    applyZoom();
}

// The order of the tests is the rule: loading hides everything else, an error hides any content,
// and PDF pages come before HTML. Print and share depend on loading_ and not on error_, so they
// stay usable after a failed load and can fetch for themselves.
void ReportViewerScreen::refresh() {
    if (loading_) stack_->setCurrentWidget(spinner_);
    else if (error_) {
        errorLabel_->setText(*error_);
        stack_->setCurrentWidget(errorView_);
    } else if (ready_ && pages_) stack_->setCurrentWidget(pages_);
    else if (htmlController_) stack_->setCurrentWidget(htmlController_->view());
    topPrint_->setEnabled(!loading_);
    printButton_->setEnabled(!loading_);
    shareButton_->setEnabled(!loading_ && !sharing_);
    shareButton_->setBusy(sharing_);
}

void ReportViewerScreen::printReport() {
    // Every press prints: there is no print flag, only the wait for the load.
    if (loading_) return;
    QPointer<ReportViewerScreen> self(this);
    // Nothing is shown when the screen is gone or hidden, or when the user cancelled. The print
    // service receives a copy of this lambda, so the catch below can still call it.
    auto done = [self](ReceiptPrintResult r) {
        if (!self || !self->isVisible() || r.cancelled) return;
        CorvantaSnackBar::show(self, r.success ? kReportPrintStarted.text() : r.message.value_or(QCoreApplication::translate("ReportViewerScreen", "Échec impression")));
    };
    try {
        DocumentPrintService::instance().printReport(reportPdfSourceFor(reportType_, filters_, urlBuilder_, html_), title_, this,
                                                     done);
    } catch (const std::exception& e) {
        qWarning("report print failed: %s", e.what());
        done(ReceiptPrintResult::failure(QCoreApplication::translate("ReportViewerScreen", "Échec impression")));
    }
}

void ReportViewerScreen::shareReportAction(const QRect& origin, std::function<void(DocumentShareResult)> done) {
    if (loading_) {
        // Answered on the next turn of the event loop, so the callback does not run inside the
        // caller's own call. It is dropped if the screen is destroyed before that.
        QTimer::singleShot(0, this, [done] { done(DocumentShareResult::failure(kReportLoadFailed.text())); });
        return;
    }
    DocumentShareService::instance().shareReport(reportPdfSourceFor(reportType_, filters_, urlBuilder_, html_), origin, title_,
                                                 this, std::move(done));
}

// The share of the bottom button: one at a time, with sharing_ keeping the button busy until
// finish runs. Each way out, success, failure or exception, has to go through finish, or the
// button would stay disabled.
void ReportViewerScreen::shareReport(const QRect& origin) {
    if (sharing_ || loading_) return;
    sharing_ = true;
    refresh();
    QPointer<ReportViewerScreen> self(this);
    auto finish = [self](DocumentShareResult r) {
        if (!self) return;
        showDocumentShareFeedback(self, r, kReportShareFailed.text());
        self->sharing_ = false;
        self->refresh();
    };
    try {
        // finish is copied into the call, not moved, because the catch below still needs it when
        // the call throws.
        shareReportAction(origin, finish);
    } catch (const std::exception& e) {
        qWarning("report share failed: %s", e.what());
        finish(DocumentShareResult::failure(kReportShareFailed.text()));
    }
}
