#pragma once

// The PDF of one SaaS invoice, full screen. The document is downloaded with
// the session (to the backend's own host only), checked to be a PDF and drawn
// here; a failure shows its text and "Réessayer", never an endless spinner.

#include "app/kit/latest_request.h"

#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class PdfPagesView;
class QPushButton;
class QStackedLayout;

class PlatformInvoicePdfViewer : public QWidget {
    Q_OBJECT
public:
    PlatformInvoicePdfViewer(qint64 invoiceId, const QString& invoiceNumber, QWidget* parent = nullptr);
    ~PlatformInvoicePdfViewer() override;
    // Pushes the page over `from`; `closed` runs once it has been closed.
    static void open(QWidget* from, qint64 invoiceId, const QString& invoiceNumber, std::function<void()> closed = {});

    static QString documentUrl(qint64 invoiceId);
    static QString titleFor(const QString& invoiceNumber) { return invoiceNumber.isEmpty() ? QStringLiteral("Facture") : invoiceNumber; }
    // Whether the bytes are a PDF document (they start with "%PDF").
    static bool looksLikePdf(const QByteArray& bytes);

    // Where "Enregistrer" writes the PDF: asked with the system's dialog;
    // a test answers it (an empty path cancels).
    using SaveTarget = std::function<QString(QWidget* parent, const QString& suggestedName)>;
    static void setSaveTargetForTesting(SaveTarget target);
    static QString fileNameFor(const QString& invoiceNumber);

    void save();
    void print();
    void share();

    bool isLoading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    int pageCount() const;
    void reload();

private:
    void showError(const QString& text, bool retry);
    void documentStatus(int status);

    void setActionsEnabled(bool enabled);

    qint64 invoiceId_;
    QString invoiceNumber_;
    QByteArray bytes_; // the document shown, saved, printed and shared as downloaded
    QPushButton* save_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* share_ = nullptr;
    bool printing_ = false;
    bool loading_ = true;
    std::optional<QString> error_;
    QStackedLayout* stack_;
    QWidget* spinner_;
    QWidget* errorView_;
    QLabel* errorText_;
    QPushButton* retry_;
    QPushButton* refresh_;
    // The PDF's pages (null without the documents module) and their widget.
    PdfPagesView* pages_ = nullptr;
    QWidget* view_ = nullptr;
    LatestRequest latest_;
};
