#pragma once

#include "services/api/reports_api.h"
#include "services/printing/document_share_service.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class CorvantaButton;
class CorvantaText;
class PreviewWebViewController;
class PrintingBackdrop;
class PdfPagesView;
class QStackedWidget;

// The address of a report's PDF for a type and filters (a caller's own
// endpoint); none: the reports' PDF endpoint.
using ReportUrlBuilder = std::function<QString(const QString& reportType, const ReportsFilters& filters)>;
ReportPdfSource reportPdfSourceFor(const QString& reportType, const ReportsFilters& filters, const ReportUrlBuilder& urlBuilder,
                                   const std::optional<QString>& html);

// One backend report as A4 PDF pages, with print and share. The HTML is
// asked first; the PDF comes from its address, or from that HTML converted
// when the address gives no PDF. A report that only exists as HTML is shown
// in the read-only HTML view. The PDF page view lives only in this screen.
//
//   ReportViewerScreen::open(this, filters, {}, "pos_sessions", "Sessions de caisse");
//
// Object names: reportViewerScreen, reportViewerBack, reportViewerTitle, reportViewerTopShare,
// reportViewerTopPrint, reportViewerError, reportViewerRetry, reportViewerPages,
// reportViewerHtml, reportViewerShare, reportViewerPrint.
class ReportViewerScreen : public QWidget {
    Q_OBJECT
public:
    static void open(QWidget* context, const ReportsFilters& filters, ReportUrlBuilder urlBuilder, const QString& reportType,
                     const QString& title, std::function<void()> closed = {});

    ReportViewerScreen(const ReportsFilters& filters, ReportUrlBuilder urlBuilder, const QString& reportType,
                       const QString& title, QWidget* parent = nullptr);
    ~ReportViewerScreen() override;

    bool isLoading() const { return loading_; }
    bool isReady() const { return ready_; }
    bool isSharing() const { return sharing_; }
    std::optional<QString> errorText() const { return error_; }
    std::optional<QByteArray> pdfBytes() const { return pdf_; }
    std::optional<QString> html() const { return html_; }
    int pageCount() const;
    // The width a page is shown at: 680 from a 720-wide screen, else the width less 16.
    int pageWidth() const;
    static int pageWidthFor(int screenWidth);

signals:
    void closeRequested();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void load();
    void showHtml(int generation, const QString& html);
    void printReport();
    void shareReport(const QRect& origin);
    void shareReportAction(const QRect& origin, std::function<void(DocumentShareResult)> done);
    void showPdf(const QByteArray& bytes);
    void refresh();
    void applyZoom();

    ReportsFilters filters_;
    ReportUrlBuilder urlBuilder_;
    QString reportType_;
    QString title_;
    bool loading_ = true;
    bool sharing_ = false;
    bool ready_ = false;
    std::optional<QByteArray> pdf_;
    std::optional<QString> html_;
    std::optional<QString> error_;
    int generation_ = 0;
    PrintingBackdrop* area_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* spinner_ = nullptr;
    QWidget* errorView_ = nullptr;
    CorvantaText* errorLabel_ = nullptr;
    // The PDF's pages, from the documents module; pages_ is its widget.
    QWidget* pages_ = nullptr;
    PdfPagesView* pdfPages_ = nullptr;
    QPointer<PreviewWebViewController> htmlController_;
    QWidget* topPrint_ = nullptr;
    CorvantaButton* shareButton_ = nullptr;
    CorvantaButton* printButton_ = nullptr;
};
