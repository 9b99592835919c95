/*
 * Shows one invoice's PDF on a dark page with a bar of actions above a stack of three views:
 * spinner, error text and pages. Construction ends in reload(), which checks for a session cookie,
 * downloads the bytes, checks their prefix and hands them to the page renderer. The renderer's
 * status then comes back through documentStatus(), which picks the view that replaces the spinner.
 * The downloaded bytes are kept, so saving and printing need no second download, while sharing
 * passes on the document's URL. A request counter drops answers that a newer reload has overtaken.
 */
#include "superadmin/pages/platform_invoice_pdf_viewer.h"

#include "app/theme/corvanta_roles.h"

#include "app/kit/page_stack.h"
#include "app/theme/corvanta_fonts.h"
#include "app/theme/lucide_icons.h"
#include "app/widgets/corvanta_box.h"
#include "app/widgets/corvanta_progress_ring.h"
#include "app/widgets/layout_builders.h"
#include "services/api/api_service.h"
#include "superadmin/services/platform_api_client.h"
#include "app/kit/kit_card.h"
#include "app/widgets/corvanta_snack_bar.h"
#include "app/widgets/printing/pdf_pages.h"
#include "app/widgets/printing/print_share_actions.h"
#include "services/printing/a4_printer_service.h"
#include "services/printing/print_platform.h"
#include "services/printing/document_share_service.h"

#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QSaveFile>
#include <QShortcut>
#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {
using R = CorvantaRole;
constexpr QRgb pdfDark = CorvantaPalette::slate900;

// Held in a function-local static, so one target serves every viewer in the process and is built
// on first use.
PlatformInvoicePdfViewer::SaveTarget& pdfSaveTarget() {
    static PlatformInvoicePdfViewer::SaveTarget target;
    return target;
}
} // namespace

// The target stays in force until the next call; passing an empty function brings the system
// dialog back, because save() tests it before calling it.
void PlatformInvoicePdfViewer::setSaveTargetForTesting(SaveTarget target) { pdfSaveTarget() = std::move(target); }

// The name is cleaned before ".pdf" is added, so the extension is not touched by the cleaning. An
// empty invoice number goes in as "Facture", the fallback of titleFor().
QString PlatformInvoicePdfViewer::fileNameFor(const QString& invoiceNumber) {
    return DocumentShareService::safeFilename(titleFor(invoiceNumber)) + QStringLiteral(".pdf");
}

void PlatformInvoicePdfViewer::setActionsEnabled(bool enabled) {
    for (QPushButton* b : {save_, print_, share_})
        if (b) b->setEnabled(enabled);
}

// Asks for a path, then writes bytes_ as they were downloaded. An empty path means the user
// cancelled, and nothing is written or reported.
void PlatformInvoicePdfViewer::save() {
    if (bytes_.isEmpty()) return;
    const QString suggested = saveDialogStartPath(fileNameFor(invoiceNumber_));
    const QString path = pdfSaveTarget() ? pdfSaveTarget()(this, suggested)
                                         : QFileDialog::getSaveFileName(this, QStringLiteral("Enregistrer la facture"), suggested,
                                                                        QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return;
    // QSaveFile writes to a temporary file and replaces the target on commit(). If opening fails
    // or the write comes up short, the && chain never reaches commit(), so a file already at that
    // path keeps its old content.
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes_) == bytes_.size() && file.commit();
    CorvantaSnackBar::show(this, written ? QStringLiteral("Facture enregistrée : ") + QDir::toNativeSeparators(path)
                                         : QStringLiteral("Impossible d'enregistrer la facture"));
}

// printing_ blocks a second job while one is under way; the button itself stays enabled, so a
// click in the meantime simply does nothing.
void PlatformInvoicePdfViewer::print() {
    if (bytes_.isEmpty() || printing_) return;
    printing_ = true;
    QPointer<PlatformInvoicePdfViewer> self(this);
    A4PrinterService::instance().printPdfBytes(bytes_, titleFor(invoiceNumber_), this, [self](ReceiptPrintResult r) {
        // The answer can arrive after the page has been closed; the QPointer is null by then and
        // no member may be touched.
        if (!self) return;
        // Cleared before the cancelled check, otherwise cancelling once would block printing for
        // as long as the page lives.
        self->printing_ = false;
        if (r.cancelled) return;
        CorvantaSnackBar::show(self, r.success ? QStringLiteral("Facture envoyée à l'imprimante")
                                               : r.message.value_or(QStringLiteral("Impression impossible")));
    });
}

// The button's own enabled state marks a share in progress: it is switched off here and tested on
// entry, which also covers direct calls to share().
void PlatformInvoicePdfViewer::share() {
    if (bytes_.isEmpty() || !share_->isEnabled()) return;
    share_->setEnabled(false);
    QPointer<PlatformInvoicePdfViewer> self(this);
    DocumentShareService::instance().sharePdfFromUrl(
        documentUrl(invoiceId_), fileNameFor(invoiceNumber_), documentShareOriginFrom(share_), titleFor(invoiceNumber_), QString(), this,
        [self](DocumentShareResult r) {
            if (!self) return;
            // A reload may have emptied bytes_ while the share was running, so the button comes
            // back only if there is still a document to act on.
            self->share_->setEnabled(!self->bytes_.isEmpty());
            showDocumentShareFeedback(self, r, QStringLiteral("Impossible de partager la facture"));
        });
}

// For invoice 42 the address is the base URL followed by "/api/platform-invoice-pdf.php?id=42".
// Both the download and the share build it here, so they name the same document.
QString PlatformInvoicePdfViewer::documentUrl(qint64 invoiceId) {
    return PlatformApiClient::baseUrl() + QStringLiteral("/api/platform-invoice-pdf.php?id=") + QString::number(invoiceId);
}

// The match is exact and at the first byte: "%PDF-1.7" passes, while an HTML or JSON error body,
// an empty answer or a PDF with anything ahead of its header fails.
bool PlatformInvoicePdfViewer::looksLikePdf(const QByteArray& bytes) { return bytes.startsWith("%PDF"); }

// The constructor has already started loading by the time the page is pushed.
void PlatformInvoicePdfViewer::open(QWidget* from, qint64 invoiceId, const QString& invoiceNumber,
                                    std::function<void()> closed) {
    PageStack::push(from, new PlatformInvoicePdfViewer(invoiceId, invoiceNumber), std::move(closed));
}

PlatformInvoicePdfViewer::PlatformInvoicePdfViewer(qint64 invoiceId, const QString& invoiceNumber, QWidget* parent)
    : QWidget(parent), invoiceId_(invoiceId), invoiceNumber_(invoiceNumber) {
    setObjectName(QStringLiteral("platformInvoicePdf"));
    // A plain QWidget paints the palette's Window colour only with auto-fill on, so the dark
    // colour set below depends on this.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(pdfDark));
    setPalette(pal);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The bar's buttons are the kit's, filled in the accent over the dark page.
    const QColor accent = R::color(R::accent);
    auto* back = new CorvantaButton({}, CorvantaButton::Look::ghost, R::color(R::textOnAccent));
    back->setObjectName(QStringLiteral("platformPdfBack"));
    back->setLeadingIcon(LucideIcons::arrowLeft, 20);
    back->setAccessibleName(QStringLiteral("Retour"));
    connect(back, &QPushButton::clicked, this, [this] { PageStack::pop(this); });
    auto* title = new CorvantaText(titleFor(invoiceNumber), CorvantaType::font(TypeStyle::title3), R::color(R::textOnAccent));
    title->setObjectName(QStringLiteral("platformPdfTitle"));
    auto* refresh = new CorvantaButton(QStringLiteral("Actualiser"), CorvantaButton::Look::filled, accent);
    refresh->setLeadingIcon(LucideIcons::refreshCw, 16);
    refresh->setObjectName(QStringLiteral("platformPdfRefresh"));
    // Stays hidden until reload() has found a session cookie.
    refresh->hide();
    refresh_ = refresh;
    connect(refresh_, &QPushButton::clicked, this, &PlatformInvoicePdfViewer::reload);
    auto* row = rowLayout({back, layoutItem(title, 1, Qt::AlignVCenter), refresh}, CorvantaSpace::sm,
                          {CorvantaSpace::md, CorvantaSpace::smPlus, CorvantaSpace::md, CorvantaSpace::smPlus});
    // What one does with an invoice once read: keep it, print it, send it on.
    auto action = [&](const char* name, const QString& label, char32_t icon, void (PlatformInvoicePdfViewer::*run)()) {
        auto* b = new CorvantaButton(label, CorvantaButton::Look::filled, accent);
        b->setObjectName(QLatin1String(name));
        b->setLeadingIcon(icon, 16);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, run);
        row->addWidget(b);
        return b;
    };
    save_ = action("platformPdfSave", QStringLiteral("Enregistrer"), LucideIcons::download, &PlatformInvoicePdfViewer::save);
    print_ = action("platformPdfPrint", QStringLiteral("Imprimer"), LucideIcons::printer, &PlatformInvoicePdfViewer::print);
    share_ = action("platformPdfShare", QStringLiteral("Partager"), LucideIcons::share2, &PlatformInvoicePdfViewer::share);
    auto* bar = layoutHost(row, this);
    // Escape leaves the page as its back arrow does, wherever the focus is in the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { PageStack::pop(this); });
    col->addWidget(bar);

    auto* body = new QWidget(this);
    stack_ = new QStackedLayout(body);
    spinner_ = new QWidget(body);
    auto* sc = new QVBoxLayout(spinner_);
    auto* ring = new CorvantaProgressRing(36, 3.5, QColor(CorvantaRole::textOnAccent), spinner_);
    ring->setObjectName(QStringLiteral("platformPdfSpinner"));
    sc->addWidget(ring, 0, Qt::AlignCenter);
    stack_->addWidget(spinner_);
    errorView_ = new QWidget(body);
    auto* ec = new QVBoxLayout(errorView_);
    ec->addStretch(1);
    errorText_ = kitLabel({}, CorvantaType::font(TypeStyle::body), corvantaAlpha(R::textOnAccent, 0.7), errorView_);
    errorText_->setObjectName(QStringLiteral("platformPdfError"));
    errorText_->setAlignment(Qt::AlignCenter);
    errorText_->setWordWrap(true);
    ec->addWidget(errorText_);
    retry_ = new CorvantaButton(QStringLiteral("Réessayer"), CorvantaButton::Look::filled, accent, errorView_);
    retry_->setObjectName(QStringLiteral("platformPdfRetry"));
    connect(retry_, &QPushButton::clicked, this, &PlatformInvoicePdfViewer::reload);
    ec->addWidget(retry_, 0, Qt::AlignHCenter);
    ec->addStretch(1);
    stack_->addWidget(errorView_);
    pages_ = createPdfPages({});
    // Without a renderer an empty widget takes its place, so view_ is never null and the stack
    // keeps its three views. reload() then shows an explanation instead of pages.
    if (pages_) {
        view_ = pages_->widget();
        pages_->setStatusListener([this](PdfPagesView::Status s) { documentStatus(static_cast<int>(s)); });
    } else {
        view_ = new QWidget;
    }
    view_->setParent(body);
    view_->setObjectName(QStringLiteral("platformPdfView"));
    stack_->addWidget(view_);
    col->addWidget(body, 1);
    // Must come last: reload() uses the action buttons, the refresh button, the stack and the
    // spinner, all created above.
    reload();
}

// The pages are a child: QWidget deletes them after this class is gone, and
// closing them reports a status change that must not reach this page any more.
PlatformInvoicePdfViewer::~PlatformInvoicePdfViewer() {
    if (pages_) pages_->setStatusListener(nullptr);
}

// Settles a load once. The status travels as an int because the header only forward-declares
// PdfPagesView, whose nested Status cannot be named there. Ready with 3 pages shows the document,
// ready with 0 pages counts as unreadable, and any other status but error leaves the spinner up.
void PlatformInvoicePdfViewer::documentStatus(int status) {
    // Once a load has settled, later reports must not swap the view, for instance replacing an
    // error already on screen.
    if (!loading_) return;
    const auto s = static_cast<PdfPagesView::Status>(status);
    if (s == PdfPagesView::Status::ready && pages_->pageCount() > 0) {
        loading_ = false;
        stack_->setCurrentWidget(view_);
    } else if (s == PdfPagesView::Status::error || (s == PdfPagesView::Status::ready && pages_->pageCount() <= 0)) {
        showError(QStringLiteral("Le PDF de la facture est illisible."), true);
    }
}

int PlatformInvoicePdfViewer::pageCount() const { return pages_ ? pages_->pageCount() : 0; }

// Ends the load and shows the text. bytes_ is left alone, so a PDF that arrived but cannot be
// drawn can still be saved, printed or shared.
void PlatformInvoicePdfViewer::showError(const QString& text, bool retry) {
    loading_ = false;
    error_ = text;
    errorText_->setText(text);
    retry_->setVisible(retry);
    stack_->setCurrentWidget(errorView_);
}

void PlatformInvoicePdfViewer::reload() {
    loading_ = true;
    error_.reset();
    // Emptied together with disabling the actions, so save(), print() and share() cannot act on
    // the previous document while the new one loads.
    bytes_.clear();
    setActionsEnabled(false);
    stack_->setCurrentWidget(spinner_);
    // Both callbacks below compare this number with the latest one. If "Actualiser" is pressed
    // twice, the first request's late answer is dropped and cannot overwrite the second's.
    const int g = latest_.start();
    PlatformApiClient::instance().cookieHeader(this, [this, g](std::optional<QString> cookie) {
        if (!latest_.isCurrent(g)) return;
        // Only the cookie's presence matters here; its value is not handed to the download call.
        // Without one, neither refresh nor retry is offered.
        if (!cookie) {
            refresh_->hide();
            return showError(QStringLiteral("Session expirée"), false);
        }
        refresh_->show();
        // The cookie goes only to the backend's own origin, never through a redirect elsewhere.
        ApiService::instance().fetchAuthenticatedBytes(documentUrl(invoiceId_), this, [this, g](std::optional<QByteArray> bytes) {
            if (!latest_.isCurrent(g)) return;
            if (!bytes) return showError(QStringLiteral("Impossible de charger le PDF de la facture."), true);
            if (!looksLikePdf(*bytes)) return showError(QStringLiteral("Le document reçu n'est pas un PDF."), true);
            bytes_ = *bytes;
            // Enabled before the renderer is checked, so the actions work even where pages cannot
            // be drawn.
            setActionsEnabled(true);
            if (!pages_) return showError(pdfPagesUnavailableText(), false);
            pages_->load(*bytes);
            // Asks for the status directly in case it was settled without a report to the
            // listener. If the listener has already ended the load, loading_ is false and this
            // call does nothing.
            documentStatus(static_cast<int>(pages_->status()));
        });
    });
}
