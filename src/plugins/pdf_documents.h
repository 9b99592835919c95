#pragma once

// The contract between the application and the documents plug-in
// (src/plugins/documents), which alone links Qt PDF, Qt PDF Widgets and Qt
// Print Support. Only Qt types and plain callbacks cross it.

#include <QByteArray>
#include <QColor>
#include <QMargins>
#include <QPageLayout>
#include <QSizeF>
#include <QString>
#include <QtPlugin>
#include <functional>
#include <optional>

class QWidget;
class QPagedPaintDevice;

struct PdfPagesLook {
    // Every page one under the other, fitted to the view's width (false: the
    // zoom the caller sets).
    bool fitToWidth = true;
    QMargins documentMargins{6, 6, 6, 6};
    int pageSpacing = 3;
    bool frame = true;
    bool horizontalScrollBar = true;
    // The ground around the pages; invalid keeps the style's.
    QColor ground;
};

// A view of a PDF document's pages. The view is the widget: deleting widget()
// releases the document.
class PdfPagesView {
public:
    enum class Status { empty, loading, ready, error };
    virtual ~PdfPagesView() = default;
    virtual QWidget* widget() = 0;
    // Shows these bytes in place of the document shown so far.
    virtual void load(const QByteArray& pdf) = 0;
    virtual Status status() const = 0;
    virtual int pageCount() const = 0;
    virtual QSizeF pagePointSize(int page) const = 0;
    virtual void setZoomFactor(double factor) = 0;
    // Called on every change of status.
    virtual void setStatusListener(std::function<void(Status)> listener) = 0;
};

class PdfDocuments {
public:
    virtual ~PdfDocuments() = default;
    // A new view, not yet parented.
    virtual PdfPagesView* createView(const PdfPagesLook& look) = 0;
    // Whether the system can print at all.
    virtual bool canPrint() const = 0;
    // The system's print dialog over the active window for these PDF bytes,
    // printed on `page` whatever the dialog proposed; done(true) printed,
    // false dismissed, nothing when printing failed.
    virtual void printWithDialog(const QString& jobName, const QByteArray& pdf, const QPageLayout& page,
                                 std::function<void(std::optional<bool>)> done) = 0;
    // The same dialog; the document is drawn on the printer by `paint` (text
    // stays text), on `page`; paint answering false is a failure.
    virtual void printPaintedWithDialog(const QString& jobName, const QPageLayout& page,
                                        std::function<bool(QPagedPaintDevice&)> paint,
                                        std::function<void(std::optional<bool>)> done) = 0;
};

#define PdfDocuments_iid "org.corvanta.PdfDocuments/2"
Q_DECLARE_INTERFACE(PdfDocuments, PdfDocuments_iid)
