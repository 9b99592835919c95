#pragma once

#include "services/api/reports_api.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// The register reports as PDF documents. The reports need the session, so
// they are downloaded with it, checked to be a PDF and opened from a local
// file in the system's PDF viewer; the address itself never leaves the app.
class CashRegisterReportExport {
public:
    // The "PDF exports" sheet over `context`: one row per report type (maps
    // with "id" and "label"; no label shows the id). Picking a row downloads
    // that report for `filters` and opens it; the sheet then closes.
    static void open(QWidget* context, const QList<QJsonObject>& types, const ReportsFilters& filters);

    // The local file name of a report: only letters, digits, "-" and "_" of
    // the type and dates survive, so server data never shapes a path.
    static QString fileNameFor(const QString& type, const ReportsFilters& filters);

    // How a downloaded file is opened (the system viewer unless a test replaces it).
    using FileOpener = std::function<bool(const QString& path)>;
    static FileOpener& fileOpener();
};
