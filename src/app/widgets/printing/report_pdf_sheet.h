#pragma once

#include "app/widgets/printing/report_viewer_screen.h"

#include <QJsonObject>
#include <QList>
#include <QWidget>

class CorvantaModalRoute;

// "PDF exports": the reports a screen offers as A4 PDF documents, each with
// a preview in the app, a print and a share. Stateless: several prints or
// shares may run at once; the preview closes the sheet first.
//
//   ReportPdfSheet::open(this, overview.pdfTypes, filters);
//
// A type is a map with "id" (the report type sent) and "label" (the id when absent).
// Object names: reportPdfSheet, reportPdfClose, reportPdfRow<i>, reportPdfPreview<i>,
// reportPdfShare<i>, reportPdfPrint<i>.
class ReportPdfSheet : public QWidget {
    Q_OBJECT
public:
    static CorvantaModalRoute* open(QWidget* context, const QList<QJsonObject>& types, const ReportsFilters& filters = {},
                                    ReportUrlBuilder urlBuilder = {});

    ReportPdfSheet(CorvantaModalRoute* route, const QList<QJsonObject>& types, const ReportsFilters& filters,
                   ReportUrlBuilder urlBuilder);

    static QString typeId(const QJsonObject& type);
    static QString typeLabel(const QJsonObject& type);

private:
    void openInApp(const QString& id, const QString& label);
    void printPdf(const QString& id, const QString& label);
    void sharePdf(QWidget* anchor, const QString& id, const QString& label);

    CorvantaModalRoute* route_ = nullptr;
    QPointer<QWidget> opener_;
    ReportsFilters filters_;
    ReportUrlBuilder urlBuilder_;
};
